/*
 * Builds archiver argument vectors from a CPacker's fields and the dialog's choices. A field may
 * hold several words; SplitCommandWords turns each word into its own element, while paths and the
 * password argument stay single elements. PackHead and PackRuns together give the pack commands:
 * each run starts with a copy of the head, and the file paths are spread over the runs by byte
 * count. ExtractArgv builds a single extract or test command.
 */
#include "archivers/ArchiverCommand.h"

#include "app/Texts.h"
#include "base/CommandWords.h"

namespace tp {
namespace {

void AddWords(Argv& argv, std::string_view text) {
    for (std::string& word : SplitCommandWords(text)) argv.push_back(std::move(word));
}

// With askPassword, the bare switch goes in and the archiver prompts for the password. Otherwise
// the switch and the password form one element, and with no password nothing is added. A packer
// without a Password switch gets neither.
void AddPassword(Argv& argv, const CPacker& packer, const std::string& password, bool ask) {
    if (packer[CPacker::kPassword].empty()) return;
    if (ask)
        argv.push_back(packer[CPacker::kPassword]);
    else if (!password.empty())
        argv.push_back(PasswordArgument(packer, password));
}

// Each argument counts one extra byte for its separator, so {"7z","a"} counts 5.
size_t ArgumentBytes(const Argv& argv) {
    size_t bytes = 0;
    for (const std::string& a : argv) bytes += a.size() + 1;
    return bytes;
}

}  // namespace

std::string ArchiverPathArgument(const std::string& path) {
    // "-x.txt" becomes "./-x.txt"; an absolute path begins with '/' and is left unchanged.
    if (!path.empty() && (path.front() == '-' || path.front() == '@')) return "./" + path;
    return path;
}

bool SpecialCanBeKept(const CPacker& packer, std::string_view special) {
    if (special.find('|') != std::string_view::npos) return false;
    const std::string& password = packer[CPacker::kPassword];
    if (password.empty()) return true;
    // Any word that starts with the switch counts as holding a password; with switch "-p", the
    // word "-psecret" matches.
    for (const std::string& word : SplitCommandWords(special))
        if (word.compare(0, password.size(), password) == 0) return false;
    return true;
}

std::string PasswordArgument(const CPacker& packer, const std::string& password) {
    if (packer[CPacker::kPassword].empty() || password.empty()) return {};
    return packer[CPacker::kPassword] + password;
}

Argv PackHead(const CPacker& packer, const PackChoices& choices) {
    Argv argv{TrimBlanks(packer[CPacker::kProgram])};
    // Move replaces Add instead of being added to it.
    AddWords(argv, packer[choices.move ? CPacker::kMove : CPacker::kAdd]);
    if (choices.sfx) AddWords(argv, packer[CPacker::kSfx]);
    if (choices.volumes) AddWords(argv, packer[CPacker::kVolume]);
    AddPassword(argv, packer, choices.password, choices.askPassword);
    AddWords(argv, choices.special);
    const bool maximum = !packer[CPacker::kMaximum].empty();
    // Choice 1 uses Maximum when the packer has one, else Fast; choice 2 always uses Fast; choice
    // 0 adds neither.
    if (choices.compression == 1) AddWords(argv, packer[maximum ? CPacker::kMaximum : CPacker::kFast]);
    if (choices.compression == 2) AddWords(argv, packer[CPacker::kFast]);
    // The target ends the head, so PackRuns can append the files right after it.
    argv.push_back(ArchiverPathArgument(choices.target));
    return argv;
}

std::vector<Argv> PackRuns(const Argv& head, const std::string& listArgument,
                           const std::vector<std::string>& paths, size_t limit) {
    std::vector<Argv> runs;
    Argv run = head;
    if (!listArgument.empty()) run.push_back(listArgument);
    size_t bytes = ArgumentBytes(run);
    // holdsFiles marks a run that already carries the list or a path. Only such a run is closed
    // when the limit would be passed, so a path too long for any run still goes in, alone in a
    // fresh run.
    bool holdsFiles = !listArgument.empty();
    for (const std::string& path : paths) {
        std::string argument = ArchiverPathArgument(path);
        // With limit 20, a head of 10 bytes, and paths of 6 and 8 bytes: the first path brings the
        // count to 10+7=17. The second would bring it to 17+9=26 > 20, so it opens a second run at
        // 10+9=19.
        if (holdsFiles && bytes + argument.size() + 1 > limit) {
            runs.push_back(std::move(run));
            run = head;
            bytes = ArgumentBytes(run);
        }
        bytes += argument.size() + 1;
        run.push_back(std::move(argument));
        holdsFiles = true;
    }
    // With no list and no paths, the result is empty, which StartPack treats as nothing to do.
    if (holdsFiles) runs.push_back(std::move(run));
    return runs;
}

Argv ExtractArgv(const CPacker& packer, const ExtractChoices& choices, const std::string& archive) {
    Argv argv{TrimBlanks(packer[CPacker::kProgram])};
    // Test takes precedence over the with-path choice.
    const CPacker::Field command = choices.test       ? CPacker::kTest
                                   : choices.withPath ? CPacker::kExtractWithPath
                                                      : CPacker::kExtract;
    AddWords(argv, packer[command]);
    AddPassword(argv, packer, choices.password, choices.askPassword);
    argv.push_back(ArchiverPathArgument(archive));
    return argv;
}

}  // namespace tp
