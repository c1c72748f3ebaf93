#pragma once
// A dialog combo box that keeps its typed texts in the settings (Settings\Filters, TextFilters,
// SearchPathes).

#include <QComboBox>
#include <string>
#include <string_view>

namespace tp {

// Fills the box from Settings\<name> (`def` when missing); with `selectFirst` the first entry is chosen.
void LoadCombo(QComboBox* box, const std::string& name, std::string_view def, bool selectFirst);
// Moves the box's text to the top of its list, stores the history and returns the text.
std::string SaveCombo(QComboBox* box, const std::string& name);

}  // namespace tp
