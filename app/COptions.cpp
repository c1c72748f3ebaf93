#include "app/COptions.h"

#include "app/PanelUpdateFlags.h"
#include "platform/Locale.h"
#include "platform/Paths.h"
#include "platform/ProcessLauncher.h"
#include "platform/SettingsStore.h"

namespace tp {
namespace {

constexpr const char* kSettings = "Settings";

std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n\f\v";
    auto b = s.find_first_not_of(ws);
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

// Before any packer was chosen: 7-Zip when it is installed (as "7z" or "7zz"), else "rar".
std::string FirstStartPacker() {
    return ProcessLauncher::FindProgram("7z") || ProcessLauncher::FindProgram("7zz") ? "7z" : "rar";
}

}  // namespace

bool COptions::IsSet(uint32_t id) const {
    if (id & 1) return (sysFlags_ & id & ~1u) != 0;
    return (intFlags_ & id) != 0;
}

void COptions::SetOption(uint32_t id) {
    if (id & 1)
        sysFlags_ |= id;
    else
        intFlags_ |= id;
}

void COptions::ClearOption(uint32_t id) {
    if (id & 1)
        sysFlags_ = (sysFlags_ & ~id) | 1u;
    else
        intFlags_ &= ~id;
}

void COptions::LoadFlags(const SettingsStore& s) {
    intFlags_ = s.GetDword(kSettings, "IntOptions", opt::kDefaultIntFlags);
    // The system word is never even, whatever was stored.
    sysFlags_ = s.GetDword(kSettings, "SysOptions", opt::kDefaultSysFlags) | 1u;
}

void COptions::Load(const SettingsStore& s) {
    timeFormat_ = Trim(s.GetString(kSettings, "TimeFormat", "%x %X"));
    if (timeFormat_.empty()) timeFormat_ = "%x %X";
    // The temp folder stands for Windows' TMP/TEMP; stored with a trailing "/".
    tempFolder_ = s.GetString(kSettings, "TEMPDir", tp::TempFolder());
    // The desktop offers no hover time to ask for, so a stored negative value (follow the system)
    // falls back to the fixed delay.
    int hover = static_cast<int32_t>(s.GetDword(kSettings, "MouseHoverTime", static_cast<uint32_t>(-1)));
    hoverDelay_ = hover < 0 ? 250 : hover;
    viewerFlags_ = s.GetDword("Viewer", "Options", 0);
    // Empty means: find the desktop's editor when one is needed.
    defaultEditor_ = s.GetString(kSettings, "DefaultEditor", "");
    defaultPacker_ = s.ReadString(kSettings, "DefaultPacker").value_or(FirstStartPacker());
}

void COptions::Save(SettingsStore& s) const {
    s.SetDword(kSettings, "IntOptions", intFlags_);
    s.SetDword(kSettings, "SysOptions", sysFlags_);
    s.SetString(kSettings, "Language", language_);
    s.SetString(kSettings, "TEMPDir", tempFolder_);
    s.SetDword(kSettings, "MouseHoverTime", static_cast<uint32_t>(hoverDelay_));
    s.SetString(kSettings, "TimeFormat", timeFormat_);
    s.SetDword("Viewer", "Options", viewerFlags_);
    s.SetString(kSettings, "DefaultEditor", defaultEditor_);
    s.SetString(kSettings, "DefaultPacker", defaultPacker_);
}

uint32_t COptions::Apply(uint32_t newInt, uint32_t newSys, const std::string& language, uint32_t update,
                         const std::function<bool(const std::string&)>& loadLanguage) {
    auto changed = [](uint32_t a, uint32_t b, uint32_t bits) { return ((a ^ b) & bits) != 0; };
    if (changed(intFlags_, newInt, opt::kShowIcons | opt::kOwnIcons)) update += upd::kIcons;
    if (changed(intFlags_, newInt, opt::kShowHidden)) update += upd::kReread;
    if (changed(intFlags_, newInt, opt::kExecutablesFirst | opt::kArchivesFirst)) update += upd::kResort;
    if (changed(sysFlags_, newSys, opt::kCountFolderSizeOnSelect & ~1u)) update += upd::kRecountSizes;
    intFlags_ = newInt;
    sysFlags_ = newSys | 1u;
    if (language != language_ && loadLanguage && loadLanguage(language)) {
        language_ = language;
        update |= upd::kTexts;
    }
    return update;
}

std::string COptions::FormatTime(std::time_t t) const { return FormatLocalTime(t, timeFormat_); }

}  // namespace tp
