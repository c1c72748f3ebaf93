/*
 * Turns an accelerator into Qt key sequences in two steps. QtKeys gives the bare key combinations
 * for the table's key, possibly several or none. KeySequences adds the accelerator's Ctrl, Shift
 * and Alt to each of them. An empty result means no Qt shortcut should be made for that key.
 */
#include "mainframe/ui/KeySequences.h"

namespace tp {
namespace {

using Combos = QList<QKeyCombination>;

QKeyCombination Keypad(Qt::Key key) { return QKeyCombination(Qt::KeypadModifier, key); }

Combos QtKeys(Key key, bool shift) {
    switch (key) {
        // Enter matches both the main Return key and the keypad Enter, which carries the keypad
        // modifier.
        case Key::Enter: return {Qt::Key_Return, Keypad(Qt::Key_Enter)};
        case Key::Escape: return {Qt::Key_Escape};
        case Key::Tab: return {Qt::Key_Tab};
        case Key::Backspace: return {Qt::Key_Backspace};
        case Key::Delete: return {Qt::Key_Delete};
        case Key::Insert: return {Qt::Key_Insert};
        case Key::Home: return {Qt::Key_Home};
        case Key::PageUp: return {Qt::Key_PageUp};
        case Key::Left: return {Qt::Key_Left};
        case Key::Right: return {Qt::Key_Right};
        case Key::Up: return {Qt::Key_Up};
        case Key::Down: return {Qt::Key_Down};
        case Key::Pause: return {Qt::Key_Pause};
        // A shortcut on a keypad key never fires in Qt 6.4: the panel list takes them as keys.
        case Key::NumPlus:
        case Key::NumMinus: return {};
        default: break;
    }
    const auto code = static_cast<unsigned>(key);
    // F-keys map by offset, so Key::F5 gives Qt::Key_F1 plus 4, which is Qt::Key_F5.
    if (code >= static_cast<unsigned>(Key::F1) && code <= static_cast<unsigned>(Key::F10))
        return {Qt::Key(Qt::Key_F1 + static_cast<int>(code - static_cast<unsigned>(Key::F1)))};
    const char c = static_cast<char>(code);
    // Qt's letter and digit keys run in order, so 'C' gives Qt::Key_A plus 2, which is Qt::Key_C.
    if (c >= 'A' && c <= 'Z') return {Qt::Key(Qt::Key_A + (c - 'A'))};
    if (c >= '0' && c <= '9') return {Qt::Key(Qt::Key_0 + (c - '0'))};
    if (c == '\\') return {Qt::Key_Backslash};
    // With Shift, the brace that the layout produces is accepted alongside the bracket.
    if (c == '[') return shift ? Combos{Qt::Key_BracketLeft, Qt::Key_BraceLeft} : Combos{Qt::Key_BracketLeft};
    if (c == ']')
        return shift ? Combos{Qt::Key_BracketRight, Qt::Key_BraceRight} : Combos{Qt::Key_BracketRight};
    // Any other key gets no sequence.
    return {};
}

}  // namespace

QList<QKeySequence> KeySequences(const Accelerator& a) {
    Qt::KeyboardModifiers modifiers;
    if (a.modifiers & keymod::kCtrl) modifiers |= Qt::ControlModifier;
    if (a.modifiers & keymod::kShift) modifiers |= Qt::ShiftModifier;
    if (a.modifiers & keymod::kAlt) modifiers |= Qt::AltModifier;
    QList<QKeySequence> sequences;
    for (QKeyCombination combo : QtKeys(a.key, (a.modifiers & keymod::kShift) != 0))
        sequences.append(QKeySequence(QKeyCombination(modifiers | combo.keyboardModifiers(), combo.key())));
    return sequences;
}

}  // namespace tp
