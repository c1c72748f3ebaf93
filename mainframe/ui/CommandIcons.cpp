/*
 * Gives each toolbar or button-bar command its icon by scanning a fixed table of command rows. A
 * matching row's theme names go to the icon registry as one list, and the style's standard picture
 * for that row is used when the registry returns a null icon. A command with no row gets a null
 * QIcon, which callers can test with isNull().
 */
#include "mainframe/ui/CommandIcons.h"

#include <QApplication>
#include <QStyle>
#include <initializer_list>

#include "platform/ui/IconRegistry.h"
#include "res/ids.h"

namespace tp {
namespace {

struct IconChoice {
    unsigned command;
    std::initializer_list<const char*> themeNames;  // the first the theme has
    QStyle::StandardPixmap fallback;
};

// Rows may share a fallback picture; the theme names in each row are listed in order of
// preference.
const IconChoice kChoices[] = {
    {ids::kCmdGoBack, {"go-previous"}, QStyle::SP_ArrowBack},
    {ids::kCmdCopy, {"edit-copy"}, QStyle::SP_FileIcon},
    {ids::kCmdMove, {"edit-cut", "go-jump"}, QStyle::SP_ArrowForward},
    {ids::kCmdDelete, {"edit-delete", "user-trash"}, QStyle::SP_TrashIcon},
    {ids::kCmdView, {"document-preview", "view-reveal", "zoom-original"}, QStyle::SP_FileDialogContentsView},
    {ids::kCmdEdit, {"document-edit", "accessories-text-editor"}, QStyle::SP_FileDialogDetailedView},
    {ids::kCmdRename, {"edit-rename", "insert-text"}, QStyle::SP_FileLinkIcon},
    {ids::kCmdNewFolder, {"folder-new"}, QStyle::SP_FileDialogNewFolder},
    {ids::kCmdSearch, {"edit-find", "system-search"}, QStyle::SP_FileDialogContentsView},
    {ids::kCmdPack, {"package-x-generic", "archive-insert"}, QStyle::SP_DriveFDIcon},
    {ids::kCmdExtract, {"archive-extract", "document-open"}, QStyle::SP_DialogOpenButton},
    {ids::kCmdMapNetworkDrive, {"folder-remote", "network-server"}, QStyle::SP_DriveNetIcon},
    {ids::kCmdDisconnectNetworkDrive, {"network-offline", "network-error"}, QStyle::SP_DriveNetIcon},
    {ids::kCmdInvertSelection, {"edit-select-invert", "object-flip-horizontal"}, QStyle::SP_BrowserReload},
    {ids::kCmdSelectAll, {"edit-select-all"}, QStyle::SP_DialogApplyButton},
    {ids::kCmdUnselectAll, {"edit-select-none", "edit-clear"}, QStyle::SP_DialogResetButton},
    {ids::kCmdSelectGroup, {"edit-select", "list-add"}, QStyle::SP_DialogYesButton},
    {ids::kCmdComparePanels, {"view-dual", "view-split-left-right"}, QStyle::SP_FileDialogListView},
    {ids::kCmdReread, {"view-refresh"}, QStyle::SP_BrowserReload},
    {ids::kCmdChangeFolder, {"view-list-tree", "folder-open", "folder"}, QStyle::SP_DirIcon},
    {ids::kCmdOptions,
     {"preferences-system", "document-properties", "emblem-system"},
     QStyle::SP_FileDialogDetailedView},
    {ids::kCmdAbout, {"help-about"}, QStyle::SP_MessageBoxInformation},
    {ids::kCmdExit, {"application-exit", "system-log-out"}, QStyle::SP_DialogCloseButton},
};

}  // namespace

QIcon CommandIcon(unsigned command) {
    // The scan is linear and returns at the first row whose command matches.
    for (const IconChoice& choice : kChoices) {
        if (choice.command != command) continue;
        // The names are passed as a whole, so the registry makes the choice among them.
        if (QIcon icon = IconRegistry::Instance().ActionIcon(choice.themeNames); !icon.isNull()) return icon;
        return QApplication::style()->standardIcon(choice.fallback);
    }
    // A command missing from the table gets a null icon.
    return {};
}

}  // namespace tp
