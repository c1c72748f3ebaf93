/*
 * Fixed key tables for the text, AVI and image viewers, each ending with F1 for help, looked up by
 * table id. A key matches only when its key code is the same and the held modifiers, keypad flag
 * aside, equal the entry's modifiers exactly, so Ctrl+Shift+C does not match Ctrl+C. An unknown
 * table gives an empty span and so command 0.
 */
#include "viewers/ui/ViewerKeys.h"

#include <array>

#include "res/ids.h"

namespace tp {
namespace {

using namespace ids;

constexpr int kNone = 0;
constexpr int kCtrl = Qt::ControlModifier;

constexpr ViewerKey kHelpKey{Qt::Key_F1, kNone, kCmdHelpContents};

// A plain letter and its Ctrl form are separate entries; e.g. A alone and Ctrl+A lead to different
// commands.
constexpr std::array kTextKeys = {
    ViewerKey{Qt::Key_P, kNone, kCmdViewerPrint},
    ViewerKey{Qt::Key_C, kCtrl, kCmdClipboardCopy},
    ViewerKey{Qt::Key_Insert, kCtrl, kCmdClipboardCopy},
    ViewerKey{Qt::Key_A, kCtrl, kCmdViewerSelectAll},
    ViewerKey{Qt::Key_F, kCtrl, kCmdFind},
    ViewerKey{Qt::Key_F7, kNone, kCmdFind},
    ViewerKey{Qt::Key_F3, kNone, kCmdFindNext},
    ViewerKey{Qt::Key_W, kNone, kCmdWrap},
    ViewerKey{Qt::Key_F2, kNone, kCmdWrap},
    ViewerKey{Qt::Key_D, kNone, kCmdOemCharSet},
    ViewerKey{Qt::Key_A, kNone, kCmdAnsiCharSet},
    ViewerKey{Qt::Key_L, kNone, kCmdAutoScroll},
    kHelpKey,
};

constexpr std::array kAviKeys = {
    ViewerKey{Qt::Key_P, kNone, kCmdAviPlay},
    ViewerKey{Qt::Key_S, kNone, kCmdAviStop},
    kHelpKey,
};

constexpr std::array kImageKeys = {
    ViewerKey{Qt::Key_F, kNone, kCmdFitToWindow},
    kHelpKey,
};

}  // namespace

std::span<const ViewerKey> ViewerAccelerators(unsigned table) {
    switch (table) {
        case kAccelTextViewer: return kTextKeys;
        case kAccelAviViewer: return kAviKeys;
        case kAccelImageViewer: return kImageKeys;
        default: return {};
    }
}

unsigned ViewerKeyCommand(unsigned table, const QKeyEvent& event) {
    // The keypad's flag says where a key is, not what it means.
    const int held = (event.modifiers() & ~Qt::KeypadModifier).toInt();
    for (const ViewerKey& k : ViewerAccelerators(table))
        if (k.key == event.key() && k.modifiers == held) return k.command;
    return 0;
}

}  // namespace tp
