#pragma once
// A fresh folder for one test, removed with everything in it when the test ends.

#include <string>

namespace tp::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The folder, with a trailing "/".
    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + name; }

private:
    std::string path_;
};

// Small file helpers for fixtures.
void WriteFile(const std::string& path, const std::string& data);
std::string ReadFile(const std::string& path);
bool Exists(const std::string& path);
// Removes a tree without following links (tests may have made it read-only).
void RemoveTree(const std::string& path);

}  // namespace tp::test
