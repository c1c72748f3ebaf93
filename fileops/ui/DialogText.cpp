/*
 * Builds the texts and small widgets shared by the file operation dialogs. Texts come from the
 * application's string table by number, and names or paths pass through VisibleText so that
 * control characters show as marks. BytesFromField maps a field's edited text back to bytes,
 * keeping the original bytes of any unchanged leading part. OperationTitleLine and AddOkCancel
 * create widgets with the given parent or dialog as their Qt parent.
 */
#include "fileops/ui/DialogText.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

#include "app/AppCore.h"
#include "app/ui/CLangDialog.h"
#include "options/ui/CColorStatic.h"
#include "platform/ui/VisibleText.h"
#include "res/ids.h"

namespace tp {

QString TextOf(unsigned id) { return QString::fromStdString(TheApp().Strings().Get(id)); }

// If the control's own number has no text, the fallback number is used; with fallbackId 0 the
// result is an empty QString.
QString ControlText(unsigned ctlId, unsigned fallbackId) {
    if (auto text = TheApp().Strings().Find(ctlId)) return QString::fromStdString(*text);
    return fallbackId ? TextOf(fallbackId) : QString();
}

// Each piece between '\n' characters goes through VisibleText on its own, so the breaks themselves
// are never turned into marks. Example: "a\nb" gives VisibleText("a"), '\n', VisibleText("b"); a
// trailing '\n' adds an empty last piece.
QString DisplayText(std::string_view bytes) {
    QString out;
    size_t start = 0;
    for (;;) {
        size_t nl = bytes.find('\n', start);
        out += VisibleText(
            bytes.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start));
        if (nl == std::string_view::npos) return out;
        out += '\n';
        start = nl + 1;
    }
}

std::string BytesFromField(const QString& typed, const std::string& original) {
    // The longest leading part of `original`, cut at a "/" or at its end, that still begins the text.
    for (size_t cut = original.size();; cut = original.rfind('/', cut - 1)) {
        // The loop also ends at a "/" in position 0, so a lone root slash is never kept. An empty
        // original ends here at once, and everything typed is then taken as UTF-8. Example:
        // original "/home/u/x.txt", typed "/home/u/y.txt": the whole original is not a prefix, cut
        // 7 gives "/home/u", which is, so the result is "/home/u" + "/y.txt".
        if (cut == std::string::npos || cut == 0) break;
        const std::string head = original.substr(0, cut);
        const QString headShown = QString::fromUtf8(head);
        if (typed.startsWith(headShown)) return head + typed.mid(headShown.size()).toUtf8().toStdString();
    }
    return typed.toUtf8().toStdString();
}

CColorStatic* OperationTitleLine(QWidget* parent, const std::string& title) {
    auto* line = new CColorStatic(parent);
    line->setObjectName("titleLine");
    line->SetTransparent(true);
    line->SetElideMode(Qt::ElideMiddle);
    line->setText(VisibleText(title));
    line->setToolTip(line->text());
    // Ignored horizontally: the title's length does not set the dialog's width. The middle is
    // elided instead, and the tooltip keeps the whole text.
    line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    return line;
}

QPushButton* AddOkCancel(QDialog& dialog, QBoxLayout* layout) {
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = CLangDialog::Tag(new QPushButton(ControlText(ids::kCtlOk, ids::kStrOk), &dialog), ids::kCtlOk);
    // Only OK has a fallback text, and only OK is the default button, so Enter accepts.
    auto* cancel = CLangDialog::Tag(new QPushButton(ControlText(ids::kCtlCancel), &dialog), ids::kCtlCancel);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return ok;
}

}  // namespace tp
