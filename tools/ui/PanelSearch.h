#pragma once
// The Search command: the Search dialog for a panel, then a new result source in that panel that searches
// on its worker while the rows arrive. Esc stops it; the rows found stay.

#include <string>

namespace tp {

class CPanel;
struct WalkSpec;

namespace PanelSearch {

// Asks what to search and starts the search in `panel`; Cancel changes nothing.
void Run(CPanel& panel);
// Starts searching `folders` (";" between them) with `spec` in `panel`, replacing what it shows; the panel's
// folder is the folder the result view returns to.
void Start(CPanel& panel, const std::string& folders, const WalkSpec& spec);

}  // namespace PanelSearch
}  // namespace tp
