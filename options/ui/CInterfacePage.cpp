/*
 * Builds the page for the high 16 bits of the interface word and for the temporary folder. Check
 * boxes are paired with their bits in flags_, masked so that they can only touch the high half,
 * and the two radio buttons give the quick search bit. Enabling cascades from Icons to Own icons
 * to Not on floppy, and the folder field and its browse button follow the drive-list box. Apply
 * merges the bits into the sheet's copy and writes the folder to the options at once.
 */
#include "options/ui/CInterfacePage.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/AppCore.h"
#include "app/COptions.h"
#include "app/OptionIds.h"
#include "app/Paths.h"
#include "app/ui/CLangDialog.h"
#include "app/ui/CMyButton.h"
#include "base/PathRules.h"
#include "options/ui/COptionSheet.h"
#include "panels/ui/BrowseForFolder.h"
#include "res/ids.h"

namespace tp {
namespace {

constexpr uint32_t kInterfacePageBits = 0xFFFF0000;
// Pixels of left indent for each nesting level of a dependent control.
constexpr int kIndent = 20;

QHBoxLayout* Indented(QWidget* widget, int levels) {
    auto* row = new QHBoxLayout;
    row->addSpacing(kIndent * levels);
    row->addWidget(widget, 1);
    return row;
}

}  // namespace

CInterfacePage::CInterfacePage(COptionSheet& sheet, COptions& options, QWidget* parent)
    : CMyPropPage(ids::kDlgInterfacePage, parent), sheet_(sheet), options_(options) {
    auto* layout = new QVBoxLayout(this);
    auto box = [&](unsigned id, uint32_t flag) {
        QCheckBox* b = NewCheckBox(this, id);
        // The mask keeps any flag on this page out of the low 16 bits that belong to the General
        // page.
        flags_.push_back({b, flag & kInterfacePageBits});
        return b;
    };
    layout->addWidget(box(ids::kCtlExecutablesFirst, opt::kExecutablesFirst));
    layout->addWidget(box(ids::kCtlArchivesFirst, opt::kArchivesFirst));
    layout->addWidget(box(ids::kCtlHiddenItems, opt::kShowHidden));
    icons_ = box(ids::kCtlIcons, opt::kShowIcons);
    layout->addWidget(icons_);
    ownIcons_ = box(ids::kCtlOwnIcons, opt::kOwnIcons);
    layout->addLayout(Indented(ownIcons_, 1));
    notOnFloppy_ = box(ids::kCtlNotOnFloppy, opt::kOwnIconsNotOnFloppy);
    layout->addLayout(Indented(notOnFloppy_, 2));
    layout->addWidget(box(ids::kCtlPathInCaption, opt::kPathInCaption));

    tempInDriveList_ = box(ids::kCtlTempInDriveList, opt::kTempInDriveList);
    layout->addWidget(tempInDriveList_);
    tempBytes_ = options.TempFolder();
    tempFolder_ = new QLineEdit(FromBytes(tempBytes_), this);
    tempFolder_->setObjectName("ctl1066");
    tempFolder_->setProperty("ctlId", ids::kCtlTempFolder);
    tempFolder_->setAccessibleName(QString::fromStdString(TheApp().Strings().Get(ids::kStrTempFolderName)));
    browse_ = NewPictureButton(this, ids::kCtlBrowse, ids::kIconBrowse);
    auto* tempRow = new QHBoxLayout;
    tempRow->addSpacing(kIndent);
    tempRow->addWidget(tempFolder_, 1);
    tempRow->addWidget(browse_);
    layout->addLayout(tempRow);

    auto* quickSearch = CLangDialog::Tag(new QGroupBox(this), ids::kStrQuickSearchGroup);
    auto* radios = new QVBoxLayout(quickSearch);
    letterOnly_ = CLangDialog::Tag(new QRadioButton(quickSearch), ids::kCtlLetterOnly);
    letterOnly_->setObjectName("ctl1188");
    ctrlAltLetter_ = CLangDialog::Tag(new QRadioButton(quickSearch), ids::kCtlCtrlAltLetter);
    ctrlAltLetter_->setObjectName("ctl1189");
    auto* group = new QButtonGroup(this);
    group->addButton(letterOnly_);
    group->addButton(ctrlAltLetter_);
    radios->addWidget(letterOnly_);
    radios->addWidget(ctrlAltLetter_);
    layout->addWidget(quickSearch);
    layout->addStretch(1);

    const uint32_t word = sheet.InterfaceWord();
    ShowFlags(flags_, word);
    (word & opt::kQuickSearchLetterOnly ? letterOnly_ : ctrlAltLetter_)->setChecked(true);
    UpdateEnabling();
    setFocusProxy(flags_.front().box);

    for (const FlagBox& f : flags_)
        connect(f.box, &QCheckBox::clicked, this, [this] {
            UpdateEnabling();
            SetModified();
        });
    // Checking Icons brings Own icons and Not on floppy with it; unchecking takes them away.
    connect(icons_, &QCheckBox::clicked, this, &CInterfacePage::OnIconsClicked);
    connect(letterOnly_, &QRadioButton::clicked, this, [this] { SetModified(); });
    connect(ctrlAltLetter_, &QRadioButton::clicked, this, [this] { SetModified(); });
    connect(tempFolder_, &QLineEdit::textEdited, this, [this] { SetModified(); });
    connect(browse_, &CMyButton::clicked, this, &CInterfacePage::OnBrowse);
}

void CInterfacePage::OnIconsClicked() {
    ownIcons_->setChecked(icons_->isChecked());
    notOnFloppy_->setChecked(ownIcons_->isChecked());
    UpdateEnabling();
}

// A disabled dependent box is also unchecked, so apply never stores a bit whose parent option is
// off.
void CInterfacePage::UpdateEnabling() {
    ownIcons_->setEnabled(icons_->isChecked());
    if (!ownIcons_->isEnabled()) ownIcons_->setChecked(false);
    notOnFloppy_->setEnabled(ownIcons_->isChecked());
    if (!notOnFloppy_->isEnabled()) notOnFloppy_->setChecked(false);
    tempFolder_->setEnabled(tempInDriveList_->isChecked());
    browse_->setEnabled(tempInDriveList_->isChecked());
}

void CInterfacePage::OnBrowse() {
    std::string folder;
    // The dialog starts in the field's folder; cancelling leaves the field and the stored bytes as
    // they were.
    if (!BrowseForFolder(this, folder, ToBytes(tempFolder_->text()))) return;
    // The chosen folder's bytes are kept, so the field then matches FromBytes(tempBytes_) and
    // apply uses these bytes unchanged.
    tempBytes_ = folder;
    tempFolder_->setText(FromBytes(folder));
    SetModified();
}

bool CInterfacePage::OnApply() {
    uint32_t word = CheckedFlags(flags_);
    // Example: checked boxes giving 0x00050000 plus Letter only give the merged word (old &
    // 0xFFFF) | 0x00050000 | the quick search bit.
    if (letterOnly_->isChecked()) word |= opt::kQuickSearchLetterOnly;
    sheet_.InterfaceWord() = (sheet_.InterfaceWord() & ~kInterfacePageBits) | word;
    // While the drive-list box is unchecked, the stored folder is left as it was.
    if (tempInDriveList_->isChecked()) {
        // A field left as it was keeps the folder's own bytes, whatever their encoding.
        const std::string typed =
            tempFolder_->text() == FromBytes(tempBytes_) ? tempBytes_ : ToBytes(tempFolder_->text());
        // An empty field stays empty, and anything else gets a trailing "/" added.
        options_.SetTempFolder(typed.empty() ? typed : WithTrailingSlash(typed));
        // The field is refreshed from what the options really stored, so the next comparison is
        // made against that.
        tempBytes_ = options_.TempFolder();
        tempFolder_->setText(FromBytes(tempBytes_));
    }
    return CMyPropPage::OnApply();
}

}  // namespace tp
