#pragma once
// Accelerator table 99: the main window's keys and the commands they give.

#include <cstdint>
#include <span>
#include <string>

namespace tp {

// A key independent of any toolkit. Letters and digits are their upper-case characters; "[", "]" and
// "\\" are those characters.
enum class Key : uint16_t {
    F1 = 0x101,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    Enter = 0x120,
    Escape,
    Tab,
    Backspace,
    Delete,
    Insert,
    Home,
    PageUp,
    Left,
    Right,
    Up,
    Down,
    Pause,
    NumPlus = 0x140,  // on the keypad
    NumMinus,
};
constexpr Key CharKey(char c) { return static_cast<Key>(static_cast<unsigned char>(c)); }

namespace keymod {
constexpr uint8_t kCtrl = 1;
constexpr uint8_t kShift = 2;
constexpr uint8_t kAlt = 4;
}  // namespace keymod

struct Accelerator {
    Key key;
    uint8_t modifiers;  // keymod bits
    unsigned command;
};

std::span<const Accelerator> MainAccelerators();

// "Ctrl+Shift+[" and the like, for messages.
std::string KeyText(const Accelerator& accelerator);

}  // namespace tp
