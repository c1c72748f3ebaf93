/*
 * Polls the tracked processes without waiting, hands back each one that ended with its exit
 * status, and lists the temporary files still held by running ones.
 */
#include "app/ProcessList.h"

#include "platform/ProcessLauncher.h"

namespace tp {

std::vector<EndedProcess> ProcessList::CollectEnded() {
    std::vector<EndedProcess> ended;
    for (size_t i = 0; i < processes_.size();) {
        ProcessState state = ProcessLauncher::Poll(processes_[i].pid);
        if (state.running) {
            // The index moves on only when the entry stays; an erase shifts the next entry into
            // slot i.
            ++i;
            continue;
        }
        ended.push_back({std::move(processes_[i]), state.exitStatus});
        processes_.erase(processes_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return ended;
}

std::vector<std::string> ProcessList::TempFilesInUse() const {
    std::vector<std::string> files;
    for (const auto& p : processes_)
        if (!p.rest.tempFile.empty()) files.push_back(p.rest.tempFile);
    return files;
}

}  // namespace tp
