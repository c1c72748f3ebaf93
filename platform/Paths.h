#pragma once
// Where the program keeps things: the XDG base folders, the program and data folders, temp and home.
// Every folder is returned with a trailing "/".

#include <string>

namespace tp {

std::string HomeFolder();
std::string CurrentFolder();   // the process's working folder; "/" when it cannot be told
std::string ConfigFolder();    // $XDG_CONFIG_HOME/twinpane/
std::string DataHomeFolder();  // $XDG_DATA_HOME/twinpane/ (user additions: language, colours)
std::string StateFolder();     // $XDG_STATE_HOME/twinpane/ (log, process logs, pending temp files)
std::string RuntimeFolder();   // $XDG_RUNTIME_DIR/, else a private twinpane-<uid>/ in the temp folder
std::string TempFolder();      // $TMPDIR, else P_tmpdir
std::string ProgramFolder();   // the folder of the running executable
std::string DataFolder();      // <bindir>/../share/twinpane/ (in the build tree as when installed)
std::string HelperFolder();    // <bindir>/../libexec/twinpane/: programs that only Twinpane starts

// Creates the folder and its missing parents; false with errno set when it cannot.
bool MakeFolders(const std::string& path, unsigned mode = 0700);

}  // namespace tp
