#pragma once
// What the services need from the running GUI besides the main window. Logic tests run without one:
// the clipboard is then left alone and commits happen at once.

#include <string>

namespace tp {

class GuiServices {
public:
    virtual ~GuiServices() = default;
    virtual void CopyTextToClipboard(const std::string& text) = 0;
    // Commits the settings (AppCore::CommitSettings) within two seconds; requests made until then are
    // served by the same commit.
    virtual void ScheduleCommit() = 0;
};

}  // namespace tp
