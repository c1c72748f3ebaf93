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
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    QFont font = QApplication::font();
    font.setPixelSize(kSize - 2);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QApplication::palette().color(QPalette::ButtonText));
    p.drawText(pixmap.rect(), Qt::AlignCenter, sign);
    return QIcon(pixmap);
}

QIcon Themed(std::initializer_list<const char*> names, const QString& sign) {
    QIcon icon = IconRegistry::Instance().ActionIcon(names);
    return icon.isNull() ? SignIcon(sign) : icon;
}

}  // namespace

QIcon PictureIcon(unsigned iconId) {
    switch (iconId) {
        case ids::kIconAddItem:
        case ids::kIconAddItemPressed: return Themed({"list-add"}, QStringLiteral("+"));
        case ids::kIconDeleteItem:
        case ids::kIconDeleteItemPressed:
            return Themed({"list-remove", "edit-delete"}, QStringLiteral("\u2212"));
        case ids::kIconEditItem: return Themed({"document-edit", "edit-rename"}, QStringLiteral("\u270E"));
        case ids::kIconBrowse: return Themed({"document-open", "folder-open"}, QStringLiteral("\u2026"));
        default: return {};
    }
}

}  // namespace tp
