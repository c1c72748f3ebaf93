/*
 * Maps the resource numbers of picture buttons to icons. Each case gives theme icon names in order
 * of preference and a fallback character. ThemedIcon asks the IconRegistry for an icon by those
 * names. If the result is null, it renders the character into a 16-pixel pixmap through SignIcon.
 */
#include "app/ui/PictureIcons.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <initializer_list>

#include "platform/ui/IconRegistry.h"
#include "res/ids.h"

namespace tp {
namespace {

constexpr int kSize = 16;

// A sign drawn in the palette's text colour, for desktops whose theme has no such icon.
QIcon SignIcon(const QString& sign) {
    QPixmap pixmap(kSize, kSize);
    // A transparent fill, so only the glyph shows on the button face.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    QFont font = QApplication::font();
    // Two pixels smaller than the pixmap, so the glyph fits within the 16 pixels.
    font.setPixelSize(kSize - 2);
    font.setBold(true);
    p.setFont(font);
    // The colour is read when the icon is built, so the pixmap keeps it even if the palette
    // changes later.
    p.setPen(QApplication::palette().color(QPalette::ButtonText));
    p.drawText(pixmap.rect(), Qt::AlignCenter, sign);
    return QIcon(pixmap);
}

}  // namespace

QIcon ThemedIcon(std::initializer_list<const char*> names, const QString& sign) {
    QIcon icon = IconRegistry::Instance().ActionIcon(names);
    return icon.isNull() ? SignIcon(sign) : icon;
}

QIcon PictureIcon(unsigned iconId) {
    switch (iconId) {
        case ids::kIconAddItem:
        // The pressed forms map to the same icon as the normal ones.
        case ids::kIconAddItemPressed: return ThemedIcon({"list-add"}, QStringLiteral("+"));
        case ids::kIconDeleteItem:
        case ids::kIconDeleteItemPressed:
            return ThemedIcon({"list-remove", "edit-delete"}, QStringLiteral("\u2212"));
        case ids::kIconEditItem:
            return ThemedIcon({"document-edit", "edit-rename"}, QStringLiteral("\u270E"));
        case ids::kIconBrowse: return ThemedIcon({"document-open", "folder-open"}, QStringLiteral("\u2026"));
        case ids::kIconBold: return ThemedIcon({"format-text-bold"}, QStringLiteral("B"));
        case ids::kIconItalic: return ThemedIcon({"format-text-italic"}, QStringLiteral("I"));
        case ids::kIconUnderline: return ThemedIcon({"format-text-underline"}, QStringLiteral("U"));
        case ids::kIconListProblem: return ThemedIcon({"dialog-warning"}, QStringLiteral("!"));
        case ids::kIconListDuplicate: return ThemedIcon({"edit-copy"}, QStringLiteral("="));
        // Any other number gives a null QIcon, which callers can test with isNull.
        default: return {};
    }
}

}  // namespace tp
