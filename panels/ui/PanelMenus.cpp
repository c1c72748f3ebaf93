/*
 * Builds the items of three pop-up menus from fixed tables of command ids and built-in texts,
 * replacing each text with the loaded language's text for that menu and command when one exists.
 */
#include "panels/ui/PanelMenus.h"

#include "app/AppCore.h"
#include "res/ids.h"

namespace tp {
namespace {

struct BuiltinItem {
    unsigned command;
    const char* text;
};

constexpr BuiltinItem kInfoLinesMenu[] = {
    {ids::kCmdToggleItemInfo, "&Current item info"},
    {ids::kCmdToggleSelectionInfo, "&Selection info"},
    {ids::kCmdToggleDriveInfo, "&Drive info"},
};

constexpr BuiltinItem kCaptionBarMenu[] = {
    {ids::kCmdGoUp, "&Up"},        {ids::kCmdChangeFolder, "&Tree..."},
    {ids::kCmdDrive, "&Drive..."}, {ids::kCmdReread, "&Reread"},
    {ids::kCmdGoRoot, "&Go root"}, {ids::kCmdPanelSetup, "&Setup Panel..."},
};

constexpr BuiltinItem kColumnsMenu[] = {
    {ids::kCmdColumnSize, "Size"},
    {ids::kCmdColumnFileType, "File Type"},
    {ids::kCmdColumnModified, "Modified Time"},
    {ids::kCmdColumnAccessed, "Access Time"},
    {ids::kCmdColumnCreated, "Created Time"},
    {ids::kCmdColumnAttributes, "Attributes"},
    {ids::kCmdColumnExtension, "Extension"},
    {ids::kCmdColumnPath, "Path"},
    {ids::kCmdColumnComment, "Comment"},
};

// Keeps the table's order, and falls back to the built-in text when the language gives none.
template <size_t N>
std::vector<PanelMenuItem> Items(unsigned menu, const BuiltinItem (&items)[N]) {
    const Texts& texts = TheApp().Strings();
    std::vector<PanelMenuItem> out;
    for (const BuiltinItem& item : items)
        out.push_back({item.command, texts.MenuText(menu, item.command).value_or(item.text)});
    return out;
}

}  // namespace

std::vector<PanelMenuItem> PanelMenuItems(unsigned menu) {
    if (menu == ids::kMenuInfoLines) return Items(menu, kInfoLinesMenu);
    if (menu == ids::kMenuCaptionBar) return Items(menu, kCaptionBarMenu);
    if (menu == ids::kMenuColumns) return Items(menu, kColumnsMenu);
    // Any other menu id gives an empty list.
    return {};
}

}  // namespace tp
