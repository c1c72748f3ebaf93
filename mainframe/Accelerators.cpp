/*
 * Holds the program's key bindings as one constant table of key, modifiers and command, hands that
 * table out as a span, and builds the text a binding is shown with. KeyText puts the modifiers
 * first in a fixed order and KeyName names the key; both work from a binding's values alone.
 */
#include "mainframe/Accelerators.h"

#include <array>

#include "res/ids.h"

namespace tp {
namespace {

using namespace ids;
using namespace keymod;

// No modifier held: the binding fires on the bare key.
constexpr uint8_t kNone = 0;

// A command may have several bindings (Ctrl+A and Ctrl+Num+ both select all), but no pair of key
// and modifiers appears twice. Alt+0 to Alt+9 map to consecutive command ids from
// kCmdFavoriteFirst, so Alt+3 gives kCmdFavoriteFirst + 3. The array's type and length are deduced
// from its elements, so adding a line needs no count changed.
constexpr std::array kAccelerators = {
    // Alt+0 ... Alt+9: the first ten favorites
    Accelerator{CharKey('0'), kAlt, kCmdFavoriteFirst + 0},
    Accelerator{CharKey('1'), kAlt, kCmdFavoriteFirst + 1},
    Accelerator{CharKey('2'), kAlt, kCmdFavoriteFirst + 2},
    Accelerator{CharKey('3'), kAlt, kCmdFavoriteFirst + 3},
    Accelerator{CharKey('4'), kAlt, kCmdFavoriteFirst + 4},
    Accelerator{CharKey('5'), kAlt, kCmdFavoriteFirst + 5},
    Accelerator{CharKey('6'), kAlt, kCmdFavoriteFirst + 6},
    Accelerator{CharKey('7'), kAlt, kCmdFavoriteFirst + 7},
    Accelerator{CharKey('8'), kAlt, kCmdFavoriteFirst + 8},
    Accelerator{CharKey('9'), kAlt, kCmdFavoriteFirst + 9},
    Accelerator{Key::F8, kNone, kCmdDelete},
    Accelerator{Key::F5, kNone, kCmdCopy},
    Accelerator{Key::F4, kNone, kCmdEdit},
    Accelerator{Key::F3, kNone, kCmdView},
    Accelerator{Key::F6, kNone, kCmdMove},
    Accelerator{Key::Enter, kAlt, kCmdAttributes},
    Accelerator{Key::F2, kNone, kCmdRename},
    Accelerator{Key::F6, kShift, kCmdRename},
    Accelerator{Key::F1, kShift, kCmdPack},
    Accelerator{Key::F2, kShift, kCmdExtract},
    Accelerator{CharKey('P'), kCtrl, kCmdPrint},
    Accelerator{Key::F5, kShift, kCmdCopyHere},
    Accelerator{Key::F7, kNone, kCmdNewFolder},
    Accelerator{CharKey('R'), kCtrl, kCmdReread},
    Accelerator{CharKey('D'), kCtrl, kCmdDrive},
    Accelerator{CharKey('T'), kCtrl, kCmdChangeFolder},
    Accelerator{Key::Left, kAlt, kCmdGoBack},
    Accelerator{CharKey('I'), kCtrl, kCmdInvertSelection},
    Accelerator{Key::Enter, kCtrl, kCmdInsertName},
    Accelerator{CharKey('S'), kCtrl, kCmdPanelSetup},
    Accelerator{Key::Home, kCtrl, kCmdGoRoot},
    Accelerator{CharKey('\\'), kCtrl, kCmdGoRoot},
    Accelerator{CharKey('G'), kCtrl, kCmdFolderSize},
    Accelerator{CharKey('O'), kCtrl, kCmdOptions},
    Accelerator{Key::Right, kCtrl, kCmdOpenInRight},
    Accelerator{Key::Left, kCtrl, kCmdOpenInLeft},
    Accelerator{CharKey('L'), kCtrl, kCmdMakeFileList},
    Accelerator{Key::F1, kAlt, kCmdLeftDrive},
    Accelerator{Key::F2, kAlt, kCmdRightDrive},
    Accelerator{CharKey('['), kCtrl, kCmdInsertLeftPath},
    Accelerator{CharKey(']'), kCtrl, kCmdInsertRightPath},
    Accelerator{CharKey('A'), kCtrl, kCmdSelectAll},
    Accelerator{Key::NumPlus, kCtrl, kCmdSelectAll},
    Accelerator{CharKey('A'), kCtrl | kShift, kCmdUnselectAll},
    Accelerator{Key::NumMinus, kCtrl, kCmdUnselectAll},
    Accelerator{CharKey('W'), kCtrl, kCmdSelectSameType},
    Accelerator{Key::NumPlus, kAlt, kCmdSelectSameType},
    Accelerator{CharKey('W'), kCtrl | kShift, kCmdUnselectSameType},
    Accelerator{Key::NumMinus, kAlt, kCmdUnselectSameType},
    Accelerator{CharKey('Q'), kCtrl, kCmdSelectGroup},
    Accelerator{CharKey('Q'), kCtrl | kShift, kCmdUnselectGroup},
    Accelerator{Key::Backspace, kAlt, kCmdFolderHistory},
    Accelerator{CharKey('H'), kCtrl, kCmdComparePanels},
    Accelerator{CharKey('E'), kCtrl, kCmdOlderCommand},
    Accelerator{Key::Down, kCtrl, kCmdOlderCommand},
    Accelerator{Key::Up, kCtrl, kCmdNewerCommand},
    Accelerator{Key::F8, kAlt, kCmdCommandHistory},
    Accelerator{Key::Delete, kShift, kCmdDeletePermanently},
    Accelerator{Key::F8, kShift, kCmdDeletePermanently},
    Accelerator{Key::Enter, kCtrl | kShift, kCmdInsertPath},
    Accelerator{Key::Tab, kCtrl, kCmdToggleCommandLineFocus},
    Accelerator{Key::PageUp, kCtrl, kCmdGoUp},
    Accelerator{CharKey('U'), kCtrl, kCmdSwapPanels},
    Accelerator{Key::F7, kAlt, kCmdSearch},
    Accelerator{CharKey('F'), kCtrl, kCmdSearch},
    Accelerator{Key::Escape, kNone, kCmdStop},
    Accelerator{CharKey('C'), kCtrl | kShift, kCmdNamesToClipboard},
    Accelerator{CharKey(']'), kCtrl | kShift, kCmdRightPathToClipboard},
    Accelerator{CharKey('['), kCtrl | kShift, kCmdLeftPathToClipboard},
    Accelerator{Key::F4, kCtrl, kCmdCloseResultView},
    Accelerator{Key::F4, kShift, kCmdEditNewFile},
    Accelerator{Key::Enter, kShift, kCmdOpenContainingFolder},
    Accelerator{CharKey('B'), kCtrl, kCmdUnusedCtrlB},
    Accelerator{Key::Delete, kCtrl, kCmdUnusedCtrlDelete},
    Accelerator{CharKey('C'), kCtrl, kCmdClipboardCopy},
    Accelerator{Key::Insert, kCtrl, kCmdClipboardCopy},
    Accelerator{CharKey('X'), kCtrl, kCmdClipboardCut},
    Accelerator{CharKey('V'), kCtrl, kCmdClipboardPaste},
    Accelerator{Key::Insert, kShift, kCmdClipboardPaste},
    Accelerator{CharKey('Z'), kCtrl, kCmdUndo},
    Accelerator{Key::F10, kNone, kCmdExit},
    Accelerator{CharKey('X'), kAlt, kCmdExit},
    Accelerator{Key::F1, kNone, kCmdHelpContents},
    Accelerator{Key::Tab, kNone, kCmdNextPane},
    Accelerator{Key::Escape, kShift, kCmdMinimize},
    Accelerator{Key::Pause, kNone, kCmdMinimize},
};

// Keys with a name of their own come first; any other key falls to the two rules after the switch.
std::string KeyName(Key key) {
    switch (key) {
        case Key::Enter: return "Enter";
        case Key::Escape: return "Esc";
        case Key::Tab: return "Tab";
        case Key::Backspace: return "Backspace";
        case Key::Delete: return "Delete";
        case Key::Insert: return "Insert";
        case Key::Home: return "Home";
        case Key::PageUp: return "PageUp";
        case Key::Left: return "Left";
        case Key::Right: return "Right";
        case Key::Up: return "Up";
        case Key::Down: return "Down";
        case Key::Pause: return "Pause";
        case Key::NumPlus: return "Num+";
        case Key::NumMinus: return "Num-";
        // Anything not named here goes on to the function-key range and then to the character
        // rule.
        default: break;
    }
    // Treats F1 to F10 as a run of codes: a key four past F1 is shown as "F5".
    const auto code = static_cast<unsigned>(key);
    if (code >= static_cast<unsigned>(Key::F1) && code <= static_cast<unsigned>(Key::F10))
        return "F" + std::to_string(code - static_cast<unsigned>(Key::F1) + 1);
    // Any other key is shown as the one character its code holds, so a character binding reads as
    // that character, as with "P" after "Ctrl+".
    return std::string(1, static_cast<char>(code));
}

}  // namespace

// The span views the static table, so it stays valid for the life of the program.
std::span<const Accelerator> MainAccelerators() { return kAccelerators; }

// Modifiers always come in the order Ctrl, Shift, Alt, whichever bits are set: kCtrl | kShift with
// 'A' gives "Ctrl+Shift+A", and kAlt with F1 gives "Alt+F1".
std::string KeyText(const Accelerator& a) {
    std::string text;
    if (a.modifiers & kCtrl) text += "Ctrl+";
    if (a.modifiers & kShift) text += "Shift+";
    if (a.modifiers & kAlt) text += "Alt+";
    // A binding without modifiers is just the key's name, so F10 alone gives "F10".
    return text + KeyName(a.key);
}

}  // namespace tp
