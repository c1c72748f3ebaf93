#pragma once
// The command line: start paths for the two panels and the switches m, x, n, s, r and t.
//
// Only "-" starts a switch ("/" begins an absolute path) and "--" ends the switches. A switch's first
// letter, in either case, decides: m starts minimised, x maximised, n allows a new instance beside a
// running one, s hides the splash window; r and t take a value (the right panel's path, the text-check
// mode) and so does any other letter, whose value is dropped. The letter stays pending until the next
// switch; the rest of a switch behind its letter and every other parameter is a value for the pending
// letter, or the left panel's path when nothing is pending. A later value replaces an earlier one. A path
// may come as a "file://" URI, as desktops pass folders.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tp {

class CMyCmdLineInfo {
public:
    // Parses the parameters (without the program name).
    void ParseCommandLine(const std::vector<std::string>& args);
    // One parameter; `isSwitch` when it started with "-", which has been taken off.
    void ParseParam(std::string_view param, bool isSwitch);

    // The show state asked for: 2 minimised, 3 maximised; none when no switch asked.
    std::optional<int> ShowState() const { return showState_; }
    bool ShowSplash() const { return showSplash_; }
    bool NewInstance() const { return newInstance_; }
    const std::string& LeftPath() const { return fileName_; }
    const std::string& RightPath() const { return rightPath_; }
    int TextCheckMode() const { return textCheckMode_; }

private:
    void TakeValue(std::string_view value);

    char pending_ = 0;
    std::optional<int> showState_;
    bool showSplash_ = true;
    bool newInstance_ = false;
    std::string fileName_;
    std::string rightPath_;
    int textCheckMode_ = 0;
};

// Drops one pair of double quotes that encloses the whole value; quotes inside a name are kept.
std::string Unquote(std::string_view value);
// A "file://" URI of a local path (no host or "localhost") as that path, its "%XX" escapes decoded to
// the bytes they stand for; any other value as it is.
std::string LocalPathOfUri(std::string_view value);

}  // namespace tp
