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
// reason) where that is not possible (not root, not even of a user namespace; no mounts allowed). The
// tests that call it run through tests/support/in_namespace.sh, so a developer who is not root runs them
// too.
bool MountTmpfs(const std::string& path, const std::string& options, std::string& why);

// Whether this process ignores file permissions (root), so that a test of a refused access must run its
// step as another user.
bool IgnoresPermissions();
// Why RunAsNobody cannot work here ("" when it can): the user 65534 must exist in this process's user
// namespace (in_namespace.sh maps it when newuidmap and /etc/subuid allow).
std::string NobodyMissing();
// Runs `body` as the unprivileged user 65534 in a child process; returns its failure text, empty when it
// succeeded.
std::string RunAsNobody(const std::function<std::string()>& body);

}  // namespace tp::test
