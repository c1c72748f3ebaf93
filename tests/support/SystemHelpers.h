#pragma once
// What tests of failures need from the system: listing a folder, a small tmpfs of their own, and
// running a step as an unprivileged user.

#include <functional>
#include <string>
#include <vector>

namespace tp::test {

// The names in `dir` without "." and "..", sorted.
std::vector<std::string> Entries(const std::string& dir);

// Mounts a tmpfs with `options` at `path` in a mount namespace of this process alone; false (with the
// reason) where that is not possible (not root, no mounts allowed).
bool MountTmpfs(const std::string& path, const std::string& options, std::string& why);

// Runs `body` as the unprivileged user 65534 in a child process; returns its failure text, empty when it
// succeeded.
std::string RunAsNobody(const std::function<std::string()>& body);

}  // namespace tp::test
