#pragma once
// The program-wide options: two flag words, the viewer word and a few texts and numbers, kept in the
// settings store under Settings and Viewer.

#include <cstdint>
#include <ctime>
#include <functional>
#include <string>

#include "app/OptionIds.h"

namespace tp {

class SettingsStore;

class COptions {
public:
    bool IsSet(uint32_t id) const;
    void SetOption(uint32_t id);
    void ClearOption(uint32_t id);
    bool IsViewerSet(uint32_t bits) const { return (viewerFlags_ & bits) != 0; }
    uint32_t GetSysFlags() const { return sysFlags_; }
    uint32_t GetIntFlags() const { return intFlags_; }
    uint32_t GetViewerFlags() const { return viewerFlags_; }
    void SetViewerFlags(uint32_t flags) { viewerFlags_ = flags; }

    void LoadFlags(const SettingsStore& s);
    void Load(const SettingsStore& s);
    void Save(SettingsStore& s) const;

    // Takes the words of an accepted options sheet and returns the PanelUpdate flags that follow from
    // the changes (plus `update`, the pages' own). `loadLanguage` is asked only when the name differs
    // and returns whether the language could be loaded.
    uint32_t Apply(uint32_t newInt, uint32_t newSys, const std::string& language, uint32_t update,
                   const std::function<bool(const std::string&)>& loadLanguage);

    // A date-time in the user's locale with the time format ("%x %X" unless changed).
    std::string FormatTime(std::time_t t) const;

    // The delay before the highlight follows a resting pointer, in milliseconds.
    int HoverDelay() const { return hoverDelay_ < 0 ? -hoverDelay_ : hoverDelay_; }
    int StoredHoverTime() const { return hoverDelay_; }
    const std::string& TimeFormat() const { return timeFormat_; }
    void SetTimeFormat(std::string f) { timeFormat_ = std::move(f); }
    const std::string& DefaultPacker() const { return defaultPacker_; }
    void SetDefaultPacker(std::string p) { defaultPacker_ = std::move(p); }
    const std::string& DefaultEditor() const { return defaultEditor_; }
    void SetDefaultEditor(std::string e) { defaultEditor_ = std::move(e); }
    const std::string& Language() const { return language_; }
    void SetLanguage(std::string l) { language_ = std::move(l); }
    const std::string& TempFolder() const { return tempFolder_; }
    void SetTempFolder(std::string f) { tempFolder_ = std::move(f); }
    int TextCheckMode() const { return textCheckMode_; }
    void SetTextCheckMode(int m) { textCheckMode_ = m; }
    bool IsReady() const { return ready_; }
    void SetReady(bool r) { ready_ = r; }

private:
    int hoverDelay_ = 250;
    std::string timeFormat_ = "%x %X";
    uint32_t viewerFlags_ = 0;
    uint32_t sysFlags_ = opt::kDefaultSysFlags;
    uint32_t intFlags_ = opt::kDefaultIntFlags;
    bool ready_ = false;
    std::string defaultPacker_ = "rar";
    std::string defaultEditor_;
    std::string language_;
    std::string tempFolder_;
    int textCheckMode_ = 0;
};

}  // namespace tp
