#pragma once
// The key tables of the viewer kinds (accelerator tables 208 text, 209 AVI, 210 image): the keys that
// reach them after the keys every viewer window handles itself.

#include <QKeyEvent>
#include <span>

namespace tp {

struct ViewerKey {
    int key;        // Qt::Key
    int modifiers;  // Qt::KeyboardModifier bits that must be held, and no others
    unsigned command;
};

std::span<const ViewerKey> ViewerAccelerators(unsigned table);

// The command of `event` in `table`, or 0.
unsigned ViewerKeyCommand(unsigned table, const QKeyEvent& event);

}  // namespace tp
