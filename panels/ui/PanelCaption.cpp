// The caption bar and the information lines.

#include "app/AppCore.h"
#include "app/SizeText.h"
#include "base/PathRules.h"
#include "options/ui/CColorStatic.h"
#include "panels/ui/CPanel.h"
#include "panels/ui/CPanelList.h"
#include "panels/ui/CToolBarCtrlEx.h"
#include "panels/ui/CaptionImages.h"
#include "panels/ui/PanelFrame.h"
#include "platform/ui/IconRegistry.h"
#include "platform/ui/VisibleText.h"
#include "res/ids.h"

namespace tp {
namespace {

// The caption buttons' tool tips: the tip part of the command's own text, or a text of ours where the
// table has none.
QString CaptionTip(unsigned command) {
    const Texts& texts = TheApp().Strings();
    if (std::optional<std::string> text = texts.Find(command)) {
        const size_t newline = text->find('\n');
        return QString::fromStdString(newline == std::string::npos ? *text : text->substr(newline + 1));
    }
    unsigned own = 0;
    switch (command) {
        case ids::kCmdDrive: own = ids::kStrTipDrive; break;
        case ids::kCmdStop: own = ids::kStrTipStop; break;
        case ids::kCmdGoUp: own = ids::kStrTipGoUp; break;
        case ids::kCmdGoRoot: own = ids::kStrTipGoRoot; break;
        case ids::kCmdSaveResult: own = ids::kStrTipSaveResult; break;
        case ids::kCmdCloseResultView: own = ids::kStrTipCloseResultView; break;
        case ids::kCmdOpenContainingFolder: own = ids::kStrTipOpenContainingFolder; break;
        default: return {};
    }
    return QString::fromStdString(texts.Get(own));
}

}  // namespace

// Both strings are filled by the source, but only the title is returned; with no source the result
// is empty.
std::string CPanel::CaptionTitle() const {
    std::string caption, title;
    if (source_) source_->GetCaption(caption, title);
    return title;
}

// The path button shows the caption as text and the title, passed through VisibleText, as its tip.
void CPanel::UpdateCaption() {
    if (!source_) return;
    std::string caption, title;
    source_->GetCaption(caption, title);
    caption_->SetButtonText(ids::kCmdPathButton, caption);
    caption_->SetButtonTip(ids::kCmdPathButton, VisibleText(title));
    // A screen reader names the list by its side and folder, and reads the caption's whole path.
    caption_->setAccessibleName(VisibleText(title));
    // Side 0 takes the left panel's name and any other side the right one's; the loaded text is
    // formatted with the title, so the list's accessible name carries the folder.
    const unsigned name = side_ == 0 ? ids::kStrLeftPanelName : ids::kStrRightPanelName;
    list_->setAccessibleName(VisibleText(FormatText(TheApp().Strings().LoadText(name, "s"), title)));
    // The command line follows the active panel only.
    if (frame_ && active_) frame_->SetCommandPrompt(path_, title);
}

void CPanel::ResetCaptionButtons() {
    // The source's own buttons are rebuilt after the first two and then get their tips and enabled
    // states. Unlike the other caption methods this one reads source_ without checking it, so a
    // source must be set.
    caption_->RemoveButtonsFrom(2);
    for (const CaptionButton& b : source_->View().buttons)
        caption_->AddButton({b.command, CaptionImage(b.image), {}, {}, b.enabled, b.hidden, false});
    ResetCaptionTips();
    UpdateCaptionButtons();
}

// Each of the seven commands gets its tip from CaptionTip.
void CPanel::ResetCaptionTips() {
    for (unsigned command : {ids::kCmdDrive, ids::kCmdStop, ids::kCmdGoUp, ids::kCmdGoRoot,
                             ids::kCmdSaveResult, ids::kCmdCloseResultView, ids::kCmdOpenContainingFolder})
        caption_->SetButtonTip(command, CaptionTip(command));
}

void CPanel::UpdateCaptionButtons() {
    if (!source_) return;
    // The drive button is enabled through IsCommandEnabled, which answers false for kCmdDrive, so
    // it stays disabled. Each of the source's buttons follows its own command.
    caption_->SetButtonEnabled(ids::kCmdDrive, IsCommandEnabled(ids::kCmdDrive));
    for (const CaptionButton& b : source_->View().buttons)
        caption_->SetButtonEnabled(b.command, IsCommandEnabled(b.command));
}

void CPanel::UpdateDriveButton(const std::string& root) {
    // The icon is loaded again when the root changed or the drive button has no icon yet. The
    // drive button must exist, since FindButton's result is dereferenced.
    if (root == driveRoot_ && !caption_->FindButton(ids::kCmdDrive)->icon.isNull()) return;
    driveRoot_ = root;
    // The source knows its volume: no need to read the mount table again.
    IconRegistry::Drive kind = IconRegistry::Drive::Network;
    if (!root.empty() && source_) {
        const uint32_t flags = source_->GetDriveFlags();
        // The remote check comes first, then the flags. A volume with both the CD-ROM and
        // removable bits set shows as optical.
        kind = source_->IsRemoteVolume()       ? IconRegistry::Drive::Remote
               : (flags & kDriveCdRom)         ? IconRegistry::Drive::Optical
               : (flags & kDriveRemovableDisk) ? IconRegistry::Drive::Removable
                                               : IconRegistry::Drive::HardDisk;
    }
    IconRegistry& icons = IconRegistry::Instance();
    caption_->SetButtonIcon(ids::kCmdDrive, icons.Icon(icons.DriveIcon(kind)));
}

// `which` is a bit mask. A line is rewritten only when it is both asked for and shown.
void CPanel::UpdateInfoLines(unsigned which, const FileInfo* item) {
    if (!source_) return;
    const uint32_t shown = ShownLines();
    const Texts& texts = TheApp().Strings();
    if ((which & kViewDriveLine) && (shown & kViewDriveLine)) {
        const std::string root = source_->GetRoot();
        if (root != driveRoot_) UpdateDriveButton(root);
        // An empty optional, meaning no known free space, is shown as "?".
        const std::optional<uint64_t> free = freeSpace_.Query(root, source_->IsRemoteVolume());
        // The volume text is the root without its trailing slash plus a space and the volume name
        // when there is one.
        std::string volume = WithoutTrailingSlash(root);
        if (!source_->GetVolumeName().empty()) volume += " " + source_->GetVolumeName();
        const std::string text = FormatNumbered(
            texts.LoadText(ids::kStrFreeSpace, "12"),
            {free ? FormatSize(*free, -1, true, texts.Get(ids::kStrByteUnit)) : std::string("?"), volume});
        driveLine_->setText(VisibleText(text));
        // The tip repeats the line so that a text too wide for the label can still be read whole.
        driveLine_->setToolTip(driveLine_->text());
    }
    // While the folder is read, the line says so until the read ends.
    if ((which & kViewCurrentItemLine) && (shown & kViewCurrentItemLine) && !ReadsFolder()) {
        // An item passed in wins over the focused one. With neither, the line is emptied.
        const FileInfo* f = item ? item : list_->GetFocusedItem();
        const QString name = f ? VisibleText(f->name) : QString();
        itemLine_->setText(name);
        itemLine_->setToolTip(name);
    }
}

}  // namespace tp
