#pragma once
// A dialog combo box that keeps its typed texts in the settings (Settings\Filters, TextFilters,
// SearchPathes). What the user types stays exactly as typed: the box never completes it from the history
// nor changes its letter case to match an entry (a mask "*.TXT" with "Case sensitive" means what it says).

#include <QComboBox>
#include <string>
#include <string_view>

namespace tp {

// An editable combo box for a history: no inline completion, no case matching, Enter takes the text as
// shown.
QComboBox* NewHistoryCombo(QWidget* parent);

// Fills the box from Settings\<name> (`def` when missing); with `selectFirst` the first entry is chosen.
void LoadCombo(QComboBox* box, const std::string& name, std::string_view def, bool selectFirst);
// Moves the box's text to the top of its list, stores the history and returns the text.
std::string SaveCombo(QComboBox* box, const std::string& name);

}  // namespace tp
