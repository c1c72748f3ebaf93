#pragma once
// Resource numbers: texts, commands, menus, dialogs and controls keep the numbers of the original
// resources, which language files and tests key on.

namespace tp::ids {

// Texts
constexpr unsigned kStrProgramName = 99;          // "Twinpane"
constexpr unsigned kStrCannotLoadLanguage = 1504;
constexpr unsigned kStrVersionFormat = 1596;
constexpr unsigned kStrIdlePrompt = 57345;

// Texts added on Linux
constexpr unsigned kTextNotTranslated = 40001;
constexpr unsigned kTextMissingSpecifiers = 40002;
constexpr unsigned kStrSettingsDamaged = 40003;
constexpr unsigned kStrSettingsNotSaved = 40004;
constexpr unsigned kStrError = 40005;              // caption of the error box

}  // namespace tp::ids
