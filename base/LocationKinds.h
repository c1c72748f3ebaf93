#pragma once
// The kinds of location a panel's source can serve, one bit each. A source declares the kinds it serves
// as a bit word; a panel keeps its source for a new path whose kind shares a bit with that word.

#include <cstdint>

namespace tp {

constexpr uint32_t kLocationDrivePath = 0x001;      // a local path ("/...")
constexpr uint32_t kLocationNetwork = 0x004;        // the whole network, or one server
constexpr uint32_t kLocationFtp = 0x008;            // an ftp location: no source serves it
constexpr uint32_t kLocationShareFolder = 0x020;    // a folder on a share of a server
constexpr uint32_t kLocationListFile = 0x040;       // the entries of a list file
constexpr uint32_t kLocationSearchResults = 0x080;  // the results of a search

}  // namespace tp
