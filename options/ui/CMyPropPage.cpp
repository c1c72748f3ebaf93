/*
 * Gives each page its object name, its tab caption and its modified state, and translates its
 * controls on first show and again on request. The tool-tip map passed to TranslateDialog combines
 * the page's own tips with the picture buttons, whose control numbers are also their text numbers.
 */
#include "options/ui/CMyPropPage.h"

#include "app/AppCore.h"
#include "app/ui/CLangDialog.h"
#include "app/ui/CMyButton.h"
#include "res/ids.h"

namespace tp {
namespace {

// The picture buttons whose own number's text is their tool tip.
constexpr unsigned kPictureButtons[] = {ids::kCtlAddItem,  ids::kCtlDeleteItem, ids::kCtlMoveDown,
                                        ids::kCtlEditItem, ids::kCtlMoveUp,     ids::kCtlBrowse};

}  // namespace

CMyPropPage::CMyPropPage(unsigned pageId, QWidget* parent) : QWidget(parent), pageId_(pageId) {
    setObjectName(QString("page%1").arg(pageId));
}

QString CMyPropPage::Caption() const { return QString::fromStdString(TheApp().Strings().Get(pageId_)); }

void CMyPropPage::SetModified(bool modified) {
    // The signal is sent only when the state really changes.
    if (modified_ == modified) return;
    modified_ = modified;
    emit ModifiedChanged(modified);
}

void CMyPropPage::Translate() {
    // A copy is used so that the page's own map stays unchanged; emplace leaves a tip set by
    // SetControlTip in place for a picture button.
    std::map<unsigned, unsigned> tips = tips_;
    for (unsigned id : kPictureButtons) tips.emplace(id, id);
    TranslateDialog(this, 0, tips);
    // A picture button is read out by its tool tip.
    for (CMyButton* button : findChildren<CMyButton*>())
        if (!button->icon().isNull()) button->setAccessibleName(button->toolTip());
}

bool CMyPropPage::OnApply() {
    SetModified(false);
    return true;
}

void CMyPropPage::showEvent(QShowEvent* event) {
    // Only the first show translates; later changes of language come through Translate calls from
    // the sheet.
    if (!shown_) {
        shown_ = true;
        Translate();
    }
    QWidget::showEvent(event);
}

}  // namespace tp
