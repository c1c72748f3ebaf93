#pragma once
// The Qt key sequences of an accelerator. One key of the table may need several: Enter is the main
// Return key or the keypad's Enter, and with Shift "[" arrives as "{" on most layouts. The keypad's "+" and
// "-" have none: the panel list handles them with their modifiers.

#include <QKeySequence>
#include <QList>

#include "mainframe/Accelerators.h"

namespace tp {

QList<QKeySequence> KeySequences(const Accelerator& accelerator);

}  // namespace tp
