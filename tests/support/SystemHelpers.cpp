/*
 * Thin wrappers over POSIX calls for tests of failures. They list a folder in sorted order, mount
 * a tmpfs inside a mount namespace private to this process, check whether user 65534 is mapped in
 * this user namespace, and run a callback in a forked child that has dropped to 65534. The child
 * hands back its failure text through a pipe. MountTmpfs and RunAsNobody need an effective uid of
 * 0, which a user namespace can provide.
 */
#include "tests/support/SystemHelpers.h"

#include <dirent.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace tp::test {

std::vector<std::string> Entries(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        ::closedir(d);
    }
    // Sorted, so callers never depend on readdir's order.
    std::sort(names.begin(), names.end());
    return names;
}

bool MountTmpfs(const std::string& path, const std::string& options, std::string& why) {
    // An effective uid of 0 also counts inside a user namespace mapped to root.
    if (::geteuid() != 0) {
        why = "mounting a tmpfs needs root or a user namespace, and neither is available here";
        return false;
    }
    // A private mount namespace keeps the mount away from the rest of the machine and ends with the test.
    if (::unshare(CLONE_NEWNS) == 0) ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr);
    if (::mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        why = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
        return false;
    }
    return true;
}

bool IgnoresPermissions() { return ::geteuid() == 0; }

std::string NobodyMissing() {
    // Each line of uid_map: the first id inside, the first outside, how many.
    std::ifstream map("/proc/self/uid_map");
    unsigned long inside = 0, outside = 0, count = 0;
    // Each line holds a range: "0 100000 65536" starts inside at 0 with 65536 ids, and 65534 - 0 =
    // 65534 < 65536, so 65534 is mapped.
    while (map >> inside >> outside >> count)
        if (inside <= 65534 && 65534 - inside < count) return {};
    return "no user 65534 in this user namespace (in_namespace.sh maps one with newuidmap and /etc/subuid)";
}

std::string RunAsNobody(const std::function<std::string()>& body) {
    int pipefd[2];
    // A failure before the fork returns the name of the call that failed.
    if (::pipe(pipefd) != 0) return "pipe";
    pid_t pid = ::fork();
    if (pid < 0) return "fork";
    if (pid == 0) {
        ::close(pipefd[0]);
        std::string failure;
        // Groups go first, then the gid, then the uid: once the uid is dropped the process may no
        // longer change its groups.
        if (::setgroups(0, nullptr) != 0 || ::setresgid(65534, 65534, 65534) != 0 ||
            ::setresuid(65534, 65534, 65534) != 0)
            failure = "cannot drop privileges";
        else
            failure = body();
        // The child reports through the pipe only when something failed, and exits 1 in that case.
        if (!failure.empty()) (void)!::write(pipefd[1], failure.data(), failure.size());
        ::_exit(failure.empty() ? 0 : 1);
    }
    ::close(pipefd[1]);
    // The parent closed its write end, so the read loop ends when the child exits.
    std::string out;
    char buf[512];
    ssize_t n;
    while ((n = ::read(pipefd[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
    ::close(pipefd[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that failed or died without writing anything still gives a non-empty result.
    if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0) && out.empty()) out = "child failed";
    return out;
}

}  // namespace tp::test
