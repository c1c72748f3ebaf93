#pragma once
// The free space the drive line shows. A local volume is asked at once. A remote one is asked on a worker
// and waited for at most a second, since a dead server blocks the call; while such a call is pending for a
// volume it is not made again, and its answer, when it comes later, is announced through `onLate` (on the
// UI thread) so that the line can show it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tp {

class FreeSpaceProbe {
public:
    explicit FreeSpaceProbe(std::function<void()> onLate);
    ~FreeSpaceProbe();
    FreeSpaceProbe(const FreeSpaceProbe&) = delete;
    FreeSpaceProbe& operator=(const FreeSpaceProbe&) = delete;

    // The bytes free on the volume `root`; none when they cannot be told (yet).
    std::optional<uint64_t> Query(const std::string& root, bool remote);

private:
    struct Call;
    struct Link;
    std::optional<uint64_t> Take(const std::string& root, Call& call);

    std::map<std::string, std::shared_ptr<Call>> pending_;
    std::map<std::string, uint64_t> last_;  // the last answer per remote volume
    std::shared_ptr<Link> link_;
};

}  // namespace tp
