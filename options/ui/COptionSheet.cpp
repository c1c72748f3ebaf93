/*
 * Holds copies of the system word, the interface word and the language, which the pages edit, and
 * passes them to the apply action. Pages are tabs in the order they were added. Apply runs OnApply
 * on each page that has been shown, in that order, and stops at the first refusal. Apply is
 * enabled while any page is modified. After an Apply the sheet cannot be cancelled, and a language
 * change translates the sheet and its shown pages again.
 */
#include "options/ui/COptionSheet.h"

#include <QDialogButtonBox>
#include <QShortcut>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/AppCore.h"
#include "app/COptions.h"
#include "options/ui/CMyPropPage.h"
#include "res/ids.h"

namespace tp {

COptionSheet::COptionSheet(const COptions& options, Actions actions, QWidget* parent)
    : CLangDialog(ids::kStrOptions, parent),
      actions_(std::move(actions)),
      systemWord_(options.GetSysFlags()),
      interfaceWord_(options.GetIntFlags()),
      language_(options.Language()) {
    setObjectName("optionSheet");
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName("pages");
    // Hot tracking: a tab under the pointer lights up.
    tabs_->tabBar()->setAttribute(Qt::WA_Hover);
    // Every tab stays in sight: the sheet grows to the tab bar instead of hiding tabs behind arrows.
    tabs_->setUsesScrollButtons(false);
    layout->addWidget(tabs_, 1);
    // Ctrl+Tab turns the page whichever control has the focus: an editable box or a list on a page
    // would otherwise keep the key and leave a keyboard user on that page.
    auto turn = [this](int step) {
        const int count = tabs_->count();
        // Wraps in both directions. Example: with 5 tabs, going back from index 0 gives (0 - 1 +
        // 5) % 5 = 4.
        if (count > 0) tabs_->setCurrentIndex((tabs_->currentIndex() + step + count) % count);
    };
    for (QKeyCombination keys : {Qt::CTRL | Qt::Key_Tab, Qt::CTRL | Qt::Key_PageDown})
        connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this, [turn] { turn(1); });
    for (QKeyCombination keys : {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, Qt::CTRL | Qt::SHIFT | Qt::Key_Tab,
                                 Qt::CTRL | Qt::Key_PageUp})
        connect(new QShortcut(QKeySequence(keys), this), &QShortcut::activated, this, [turn] { turn(-1); });

    auto* buttons = new QDialogButtonBox(this);
    const Texts& texts = TheApp().Strings();
    auto add = [&](unsigned textId, QDialogButtonBox::ButtonRole role, unsigned controlId) {
        // Each button takes the text of its own control number, except OK, whose text comes from
        // kStrOk.
        return Tag(buttons->addButton(QString::fromStdString(texts.Get(textId)), role), controlId);
    };
    ok_ = add(ids::kStrOk, QDialogButtonBox::AcceptRole, ids::kCtlOk);
    cancel_ = add(ids::kCtlCancel, QDialogButtonBox::RejectRole, ids::kCtlCancel);
    applyButton_ = add(ids::kCtlApply, QDialogButtonBox::ApplyRole, ids::kCtlApply);
    helpButton_ = add(ids::kCtlHelp, QDialogButtonBox::HelpRole, ids::kCtlHelp);
    ok_->setDefault(true);
    applyButton_->setEnabled(false);
    layout->addWidget(buttons);
    connect(ok_, &QPushButton::clicked, this, &COptionSheet::accept);
    connect(cancel_, &QPushButton::clicked, this, &COptionSheet::reject);
    connect(applyButton_, &QPushButton::clicked, this, &COptionSheet::OnApply);
    connect(helpButton_, &QPushButton::clicked, this, [this] {
        if (actions_.help && ActivePage()) actions_.help(ActivePage()->PageId());
    });
    // Help is shown only when a help action was given.
    helpButton_->setVisible(static_cast<bool>(actions_.help));
}

void COptionSheet::AddPage(CMyPropPage* page) {
    pages_.push_back(page);
    tabs_->addTab(page, page->Caption());
    connect(page, &CMyPropPage::ModifiedChanged, this, &COptionSheet::UpdateApplyButton);
}

void COptionSheet::SetActivePage(int index) {
    if (index >= 0 && index < PageCount()) tabs_->setCurrentIndex(index);
}

CMyPropPage* COptionSheet::ActivePage() const { return Page(tabs_->currentIndex()); }

CMyPropPage* COptionSheet::Page(int index) const {
    return index >= 0 && index < PageCount() ? pages_[static_cast<size_t>(index)] : nullptr;
}

void COptionSheet::showEvent(QShowEvent* event) {
    CLangDialog::showEvent(event);
    // The keyboard starts in the page, not on a button.
    if (CMyPropPage* page = ActivePage()) page->setFocus(Qt::OtherFocusReason);
}

void COptionSheet::UpdateApplyButton() {
    bool modified = false;
    for (const CMyPropPage* page : pages_) modified = modified || page->IsModified();
    applyButton_->setEnabled(modified);
}

// Pages before a refusing page have already written their part; the sheet then switches to the
// refusing page and stops.
bool COptionSheet::ApplyPages() {
    for (CMyPropPage* page : pages_) {
        if (!page->WasShown()) continue;
        if (!page->OnApply()) {
            tabs_->setCurrentWidget(page);
            return false;
        }
    }
    return true;
}

void COptionSheet::OnApply() {
    if (!ApplyPages()) return;
    // Applied changes cannot be cancelled any more: Cancel goes, OK becomes Close.
    cancel_->setEnabled(false);
    ok_->setText(QString::fromStdString(TheApp().Strings().Get(ids::kCtlClose)));
    // The language is read before the apply action, so a change that the action makes is detected
    // after it.
    const std::string before = TheApp().Options().Language();
    if (actions_.apply) actions_.apply(interfaceWord_, systemWord_, language_, updateFlags_);
    // The flags are cleared once they have been handed on, so the next apply starts again from 0.
    updateFlags_ = 0;
    if (TheApp().Options().Language() != before) TranslateSheet();
    UpdateApplyButton();
}

void COptionSheet::TranslateSheet() {
    // Painting is held back while every text is replaced and resumes at the end.
    setUpdatesEnabled(false);
    if (auto caption = TheApp().Strings().Find(ids::kStrOptions))
        setWindowTitle(QString::fromStdString(*caption));
    TranslateDialog(this, 0);
    ok_->setText(QString::fromStdString(TheApp().Strings().Get(ids::kCtlClose)));
    for (int i = 0; i < PageCount(); ++i) {
        tabs_->setTabText(i, Page(i)->Caption());
        // Pages never shown are left alone, because they translate themselves when first shown.
        if (Page(i)->WasShown()) Page(i)->Translate();
    }
    setUpdatesEnabled(true);
}

void COptionSheet::accept() {
    // A refusal keeps the sheet open; otherwise everything is applied, saved if a save action was
    // given, and the sheet closes.
    if (!ApplyPages()) return;
    if (actions_.apply) actions_.apply(interfaceWord_, systemWord_, language_, updateFlags_);
    updateFlags_ = 0;
    if (actions_.saveAll) actions_.saveAll();
    CLangDialog::accept();
}

void COptionSheet::reject() {
    // Every page gets OnCancel, whether or not it was ever shown.
    for (CMyPropPage* page : pages_) page->OnCancel();
    CLangDialog::reject();
}

}  // namespace tp
