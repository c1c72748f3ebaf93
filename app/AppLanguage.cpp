// Loading the texts of a language file.

#include <cerrno>

#include "app/AppCore.h"
#include "app/MainFrameHooks.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "res/Version.h"
#include "res/ids.h"

namespace tp {

std::optional<LanguageTables> AppCore::OpenLanguageLibrary(const std::string& name, bool silent) {
    // The user's own files come first.
    return OpenLanguageLibrary(name, silent, {DataHomeFolder() + "language/", DataFolder() + "language/"});
}

std::optional<LanguageTables> AppCore::OpenLanguageLibrary(const std::string& name, bool silent,
                                                           const std::vector<std::string>& folders) {
    std::string path;
    std::string text;
    bool read = false;
    // Searches the folders in order and stops at the first file read, or at any error other than
    // ENOENT. path keeps the last one tried, so the message names the file that failed or, when
    // none exists, the one in the last folder.
    for (const std::string& folder : folders) {
        path = folder + name + ".lng";
        int err = 0;
        read = ReadWholeFile(path, text, err);
        if (read || err != ENOENT) break;  // a file that is there but unreadable is not passed over
    }
    auto refuse = [&](unsigned textId) {
        if (!silent)
            questions_.MessageBox(FormatText(LoadText(textId, "s"), path), texts_.Get(ids::kStrProgramName),
                                  mb::kOk | mb::kIconWarning);
        return std::nullopt;
    };
    if (!read) return refuse(ids::kStrCannotLoadLanguage);
    // The parser checks the header and compares the file's version with one derived from
    // kProductVersionMS; a mismatch gets its own message.
    ParsedLanguage parsed = ParseLanguageFile(text, LanguageVersion(kProductVersionMS));
    switch (parsed.status) {
        case ParsedLanguage::Status::BadHeader: return refuse(ids::kStrCannotLoadLanguage);
        case ParsedLanguage::Status::OtherVersion: return refuse(ids::kStrLanguageVersion);
        case ParsedLanguage::Status::Ok: break;
    }
    return std::move(parsed.tables);
}

bool AppCore::LoadLanguage(const std::string& name) {
    if (name.empty()) {
        // An empty name returns to the built-in texts without reading any file, so it cannot fail.
        texts_.SetLanguage({}, LanguageTables{});
    } else {
        std::optional<LanguageTables> tables = OpenLanguageLibrary(name, false);
        if (!tables) return false;
        texts_.SetLanguage(name, std::move(*tables));
    }
    // The name is stored and the window reloads its texts only once the new tables are in place; a
    // failed load returns earlier and keeps the old language.
    options_.SetLanguage(name);
    if (frame_) frame_->ReloadTexts();
    return true;
}

}  // namespace tp
