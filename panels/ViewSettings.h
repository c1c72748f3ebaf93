#pragma once
// A view record's settings form, under its key: "Sort" (dword, sort + 4096), "Flags" (dword), "Columns"
// (binary, the shown column ids, 4 bytes each, little-endian, in order) and "Widths" (binary, pairs of a
// column id and the width the user gave it, 4 bytes each, little-endian; builds that do not know it ignore
// it). The panel reads a source's view before it gives it to the source and writes it back when the source
// goes.

#include <string_view>

#include "base/PanelView.h"

namespace tp {

class SettingsStore;

// Reads `view` from `store` under `key`, which becomes the view's key. A missing value keeps the current
// one. A stored sort that is neither 0 nor the id (or negated id) of Name, Ext, Size, File Type,
// Modified, Accessed, Created or Path falls back to Ext, ascending. A stored column list is taken as it
// is (4 bytes an id; trailing bytes short of an id are ignored); stored widths outside 1..32767 pixels are
// dropped. An empty key reads nothing.
void LoadView(const SettingsStore& store, std::string_view key, PanelView& view);
// Writes "Flags", "Columns", "Sort" and "Widths" under the view's key; a view without a key writes nothing.
void SaveView(SettingsStore& store, const PanelView& view);

}  // namespace tp
