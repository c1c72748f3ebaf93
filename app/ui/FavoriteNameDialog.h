#pragma once
// Asks for the menu text of a new favorite (caption "Add to Favorites", label "Menu text:").

#include <QWidget>
#include <optional>
#include <string>

namespace tp {

// The entered name, or none when cancelled.
std::optional<std::string> AskFavoriteNameDialog(QWidget* parent, const std::string& proposed);

}  // namespace tp
