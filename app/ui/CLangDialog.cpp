/*
 * Translates the program's dialogs from the string table. The constructor sets the caption. On
 * first show, TranslateDialog walks every descendant widget tagged with a nonzero ctlId, setting
 * its text, checking its access keys and giving it a tool tip. accept and reject end the dialog
 * with kIdOk and kIdCancel, the result numbers callers compare against.
 */
#include "app/ui/CLangDialog.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include "app/AccessKeyCheck.h"
#include "app/AppCore.h"
#include "platform/Questions.h"
#include "res/ids.h"

namespace tp {
namespace {

// The first 79 characters fit a tool tip; a longer given text is not shown.
constexpr int kMaxTipLength = 79;

}  // namespace

CLangDialog::CLangDialog(unsigned dialogId, QWidget* parent, unsigned captionId)
    : QDialog(parent), dialogId_(dialogId), captionId_(captionId ? captionId : dialogId) {
    setObjectName(QString("dialog%1").arg(dialogId));
    // A missing or empty caption text leaves the window title as it is.
    if (auto caption = TheApp().Strings().Find(captionId_); caption && !caption->empty())
        setWindowTitle(QString::fromStdString(*caption));
}

void CLangDialog::accept() { done(kIdOk); }

void CLangDialog::reject() { done(kIdCancel); }

void CLangDialog::showEvent(QShowEvent* event) {
    if (!translated_) {
        translated_ = true;
        // Caption 0 is passed because the constructor has already set the title.
        TranslateDialog(this, 0, tips_);
    }
    QDialog::showEvent(event);
}

void TranslateDialog(QWidget* dialog, unsigned captionId, const std::map<unsigned, unsigned>& tips) {
    const Texts& texts = TheApp().Strings();
    if (captionId)
        if (auto caption = texts.Find(captionId)) dialog->setWindowTitle(QString::fromStdString(*caption));
    const auto* langDialog = qobject_cast<const CLangDialog*>(dialog);
    // The report context names the dialog number, or 0 for a widget that is not a CLangDialog.
    AccessKeyCheck keys(texts, "\nin dialog " + std::to_string(langDialog ? langDialog->DialogId() : 0));
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        bool ok = false;
        const unsigned id = child->property("ctlId").toUInt(&ok);
        // Untagged widgets, and tags that are not numbers, are skipped.
        if (!ok || id == 0) continue;
        const std::optional<std::string> text = texts.Find(id);
        // The access-key check runs on the text actually shown, so a control without a translation
        // is checked with its own text.
        auto apply = [&](auto* w) {
            if (text) w->setText(QString::fromStdString(*text));
            keys.Check(w->text().toStdString(), id);
        };
        if (auto* label = qobject_cast<QLabel*>(child)) {
            apply(label);
        } else if (auto* button = qobject_cast<QAbstractButton*>(child)) {
            // Icon buttons show no text; their number's text is their tool tip.
            if (button->icon().isNull())
                apply(button);
            else if (text)
                button->setToolTip(QString::fromStdString(*text));
        } else if (auto* box = qobject_cast<QGroupBox*>(child)) {
            if (text) box->setTitle(QString::fromStdString(*text));
            keys.Check(box->title().toStdString(), id);
        }
        // A tool tip from `tips` wins; otherwise only the browse button gets a default one.
        unsigned tipId = 0;
        if (auto it = tips.find(id); it != tips.end())
            tipId = it->second;
        else if (id == ids::kCtlBrowse)
            tipId = ids::kCtlBrowse;
        if (tipId) {
            std::string tip = texts.Get(tipId);
            // A tip that is empty or longer than kMaxTipLength is dropped, and the control keeps
            // any tip it had.
            if (!tip.empty() && static_cast<int>(tip.size()) <= kMaxTipLength)
                child->setToolTip(QString::fromStdString(tip));
        }
    }
}

}  // namespace tp
