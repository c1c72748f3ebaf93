#pragma once
// The free space the drive line shows. A local volume is asked at once. A remote one is asked on a
// worker, since a dead server blocks the call: the line shows the last answer (or nothing yet) and is
// drawn again when the answer arrives. While a call is pending for a volume it is not made again.
// Used on the UI thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/WorkerService.h"

namespace tp {

class FreeSpaceProbe {
public:
    // `onAnswer` runs on the UI thread when a remote volume's answer has arrived.
    FreeSpaceProbe(WorkerService& workers, std::function<void()> onAnswer);
    // Answers still on their way are dropped.
    ~FreeSpaceProbe();
    FreeSpaceProbe(const FreeSpaceProbe&) = delete;
    FreeSpaceProbe& operator=(const FreeSpaceProbe&) = delete;

    // The bytes free on the volume `root`; none when they cannot be told (yet).
    std::optional<uint64_t> Query(const std::string& root, bool remote);

private:
    struct Call {
        WorkerHandle worker;
        bool answered = false;  // the answer is in `last_`; the next query asks again
    };
    std::optional<uint64_t> Last(const std::string& root) const;

    WorkerService& workers_;
    std::function<void()> onAnswer_;
    std::map<std::string, Call> pending_;
    std::map<std::string, uint64_t> last_;  // the last answer per remote volume
};

}  // namespace tp
