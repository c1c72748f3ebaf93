/*
 * Shows the items an operation skipped, under a heading that counts them. Each item is one line:
 * its visible path, a tab, and a one-line reason, in a read-only text field with no wrapping. Copy
 * list puts the field's whole text on the clipboard. Close accepts, and the window deletes itself
 * when closed.
 */
#include "fileops/ui/CFailureListDlg.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/AppCore.h"
#include "fileops/ui/DialogText.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/VisibleText.h"
#include "res/ids.h"

namespace tp {
namespace {

// Why an item failed, on one line: the system's own text where there is one (the line names the item).
QString Reason(const FailedItem& f) {
    // For system errors, the stored message is used, or the errno's text when that message is
    // empty. Other codes go through the app's error text, which is given the path.
    std::string text = f.error.code == ErrorCode::kSystem
                           ? (f.error.message.empty() ? SystemErrorText(f.error.sysErrno) : f.error.message)
                           : TheApp().ErrorText(f.path, f.error);
    // Line breaks become spaces so each failure stays on a single tab-separated line.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return QString::fromUtf8(text);
}

}  // namespace

CFailureListDlg::CFailureListDlg(const std::vector<FailedItem>& failures, QWidget* parent)
    : CLangDialog(ids::kStrFailuresTitle, parent, ids::kStrFailuresTitle) {
    setObjectName("failureList");
    // The window deletes itself when closed, so the caller need not keep a pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QString::fromUtf8(FormatText(TheApp().LoadText(ids::kStrFailuresHeading, "s"),
                                                            std::to_string(failures.size()))),
                               this);
    heading->setTextFormat(Qt::PlainText);
    layout->addWidget(heading);
    list_ = new QPlainTextEdit(this);
    list_->setObjectName("failures");
    list_->setReadOnly(true);
    // No wrapping, so each failure keeps to one visual line however long its path.
    list_->setLineWrapMode(QPlainTextEdit::NoWrap);
    QStringList lines;
    for (const FailedItem& f : failures) lines << VisibleText(f.path) + QStringLiteral("\t") + Reason(f);
    list_->setPlainText(lines.join('\n'));
    list_->setMinimumSize(640, 240);
    // The heading's shortcut moves the focus into the list.
    heading->setBuddy(list_);
    layout->addWidget(list_, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* copy = Tag(new QPushButton(ControlText(ids::kStrCopyList), this), ids::kStrCopyList);
    auto* close = Tag(new QPushButton(ControlText(ids::kCtlClose), this), ids::kCtlClose);
    close->setDefault(true);
    buttons->addWidget(copy);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(copy, &QPushButton::clicked, this,
            [this] { CopyTextToClipboard(list_->toPlainText().toStdString()); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace tp
