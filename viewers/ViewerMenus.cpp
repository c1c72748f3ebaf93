/*
 * Holds the viewer menus as constant tables. Shared items such as the separator, Reload, Edit,
 * Close and Help are defined once and reused across the text, AVI and image bars. Each bar is an
 * array of pop-ups whose items are spans over the item arrays. ViewerMenuBar picks a bar by menu
 * number, TrackingMenuItems gives the two file-tracking items, and ViewerMenuText lets a
 * language's text replace an entry's built-in text.
 */
#include "viewers/ViewerMenus.h"

#include <array>

#include "app/Texts.h"
#include "res/ids.h"

namespace tp {
namespace {

using namespace ids;

// A separator is an item with command 0 and no text.
constexpr ViewerMenuItem kSeparator{0, {}};
constexpr ViewerMenuItem kReload{kCmdReload, "&Reload\tR"};
constexpr ViewerMenuItem kEdit{kCmdViewerEdit, "&Edit\tF4"};
constexpr ViewerMenuItem kClose{kCmdCloseViewer, "&Close\tESC"};
// Help sits on the bar itself: its id is a command and its item list is empty, so it acts as a
// command rather than a pop-up.
constexpr ViewerPopup kHelp{kCmdHelpContents, "&Help", {}};

constexpr std::array kTextFile = {
    kReload,
    kEdit,
    kSeparator,
    ViewerMenuItem{kCmdViewerPrint, "&Print\tP"},
    ViewerMenuItem{kCmdPrintSetup, "Print &Setup..."},
    kSeparator,
    kClose,
};
constexpr std::array kTextEdit = {
    ViewerMenuItem{kCmdClipboardCopy, "&Copy\tCtrl + C"},
    ViewerMenuItem{kCmdViewerSelectAll, "&Select All\tCtrl + A"},
    kSeparator,
    ViewerMenuItem{kCmdFind, "&Find...\tCtrl + F"},
    ViewerMenuItem{kCmdFindNext, "Find &Next\tF3"},
};
constexpr std::array kTextOptions = {
    ViewerMenuItem{kCmdWrap, "&Wrap\tW"},
    kSeparator,
    ViewerMenuItem{kCmdOemCharSet, "OEM/&DOS\tD"},
    ViewerMenuItem{kCmdAnsiCharSet, "&ANSI/Windows\tA"},
    kSeparator,
    ViewerMenuItem{kCmdAutoScroll, "Auto scrol&l\tL"},
};
constexpr std::array kText = {
    ViewerPopup{kPopupViewerFile, "&File", kTextFile},
    ViewerPopup{kPopupViewerEdit, "&Edit", kTextEdit},
    ViewerPopup{kPopupViewerOptions, "&Options", kTextOptions},
    kHelp,
};

// The AVI and image viewers share this shorter File pop-up, which has no print entries.
constexpr std::array kPlainFile = {kReload, kEdit, kSeparator, kClose};
constexpr std::array kAviControl = {
    ViewerMenuItem{kCmdAviPlay, "&Play\tP"},
    ViewerMenuItem{kCmdAviStop, "&Stop\tS"},
};
constexpr std::array kAvi = {
    ViewerPopup{kPopupViewerFile, "&File", kPlainFile},
    ViewerPopup{kPopupViewerControl, "&Control", kAviControl},
    kHelp,
};

constexpr std::array kImageOptions = {ViewerMenuItem{kCmdFitToWindow, "&Fit to Window\tF"}};
constexpr std::array kImage = {
    ViewerPopup{kPopupViewerFile, "&File", kPlainFile},
    ViewerPopup{kPopupViewerOptions, "&Options", kImageOptions},
    kHelp,
};

constexpr std::array kTracking = {
    ViewerMenuItem{kCmdCheckChanges, "&Check file changes\tB"},
    ViewerMenuItem{kCmdAutoReload, "A&uto reload\tU"},
};

}  // namespace

// Any number other than the three viewer menus yields an empty span, so there is no bar for it.
std::span<const ViewerPopup> ViewerMenuBar(unsigned menu) {
    switch (menu) {
        case kMenuTextViewer: return kText;
        case kMenuAviViewer: return kAvi;
        case kMenuImageViewer: return kImage;
        default: return {};
    }
}

std::span<const ViewerMenuItem> TrackingMenuItems() { return kTracking; }

// Returns the translated text when Texts has one for this menu and id; otherwise it returns a copy
// of builtIn, so a missing translation falls back to the built-in text.
std::string ViewerMenuText(const Texts& texts, unsigned menu, unsigned id, std::string_view builtIn) {
    if (auto translated = texts.MenuText(menu, id)) return *translated;
    return std::string(builtIn);
}

}  // namespace tp
