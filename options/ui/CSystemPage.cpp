/*
 * Builds the System page's check boxes from pairs of a control and an option bit, shows the
 * sheet's copy of the system word in them when the page is built, and on apply merges the boxes
 * back into that copy. The FlagBox list is what the PageControls helpers read and write, and the
 * sheet's copy is the only state the page changes.
 */
#include "options/ui/CSystemPage.h"

#include <QVBoxLayout>

#include "app/OptionIds.h"
#include "options/ui/COptionSheet.h"
#include "res/ids.h"

namespace tp {

CSystemPage::CSystemPage(COptionSheet& sheet, QWidget* parent)
    : CMyPropPage(ids::kDlgSystemPage, parent), sheet_(sheet) {
    auto* layout = new QVBoxLayout(this);
    const std::pair<unsigned, uint32_t> boxes[] = {
        {ids::kCtlBeep, opt::kBeepAfterFileOperation},
        {ids::kCtlExplorerDialogs, opt::kUseExplorerDialogs},
        {ids::kCtlRecycleBin, opt::kDeleteToRecycleBin},
        {ids::kCtlClearCdReadOnly, opt::kClearReadOnlyFromCd},
        {ids::kCtlAutoRefresh, opt::kAutoRefresh},
        {ids::kCtlCountFolderSize, opt::kCountFolderSizeOnSelect},
        {ids::kCtlMultipleInstances, opt::kAllowMultipleInstances},
        {ids::kCtlHighlightFollowsMouse, opt::kHighlightFollowsMouse},
        {ids::kCtlAutoHideCommandLine, opt::kAutoHideCommandLine},
        {ids::kCtlSaveWindowPosition, opt::kSaveWindowPosition},
    };
    for (auto [id, flag] : boxes) {
        QCheckBox* b = NewCheckBox(this, id);
        layout->addWidget(b);
        // An odd identifier's bit 0 only says "system word"; the box shows the rest.
        flags_.push_back({b, flag & ~1u});
        connect(b, &QCheckBox::clicked, this, [this] { SetModified(); });
    }
    layout->addStretch(1);
    ShowFlags(flags_, sheet.SystemWord());
    // The program always uses its own file operation dialogs here; the bit is kept as it is stored.
    findChild<QCheckBox*>("ctl1043")->setEnabled(false);
    SetControlTip(ids::kCtlExplorerDialogs, ids::kStrNotOnThisSystem);
    setFocusProxy(flags_.front().box);
}

bool CSystemPage::OnApply() {
    // Only the bits some box shows are cleared, so bits no box covers pass through unchanged; the
    // checked boxes then put theirs back, and bit 0 is always set in the result.
    const uint32_t kept = sheet_.SystemWord() & ~ShownFlags(flags_);
    sheet_.SystemWord() = kept | CheckedFlags(flags_) | 1u;
    return CMyPropPage::OnApply();
}

}  // namespace tp
