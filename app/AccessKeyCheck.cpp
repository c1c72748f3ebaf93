/*
 * Checks the access keys of one dialog or menu level. Each Check call scans one text and keeps the
 * first key of each text in keys_, under its FoldAscii form. Through Send it reports a second key
 * in the same text, or a key that an earlier text already holds, so one object must see every text
 * of that level.
 */
#include "app/AccessKeyCheck.h"

#include "app/Texts.h"
#include "base/Ascii.h"
#include "res/StringTable.h"
#include "res/ids.h"

namespace tp {

void AccessKeyCheck::Send(const std::string& report) const {
    // The log line names the checker and the language; the box shows the report alone.
    texts_.Report(report + context_, false, "MnemonicChecker: in " + texts_.LanguageName() + ": ");
}

void AccessKeyCheck::Check(const std::string& text, unsigned number) {
    if (!texts_.CheckMode()) return;
    // A text containing "->" is reported as not translated, and its keys are still checked.
    if (text.find("->") != std::string::npos)
        texts_.Report(FormatText(BuiltinText(ids::kTextNotTranslated).value_or(""), text), true);
    bool hadKey = false;
    // The scan stops one short of the end, so a trailing '&' is ignored; "&&" is skipped as a
    // literal ampersand.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        const char c = FoldAscii(text[i + 1]);
        const std::string num = std::to_string(number);
        if (hadKey) {
            Send(FormatText(BuiltinText(ids::kTextMoreMnemonics).value_or(""), {num, text}));
        } else if (auto it = keys_.find(c); it != keys_.end()) {
            Send(FormatText(
                BuiltinText(ids::kTextDuplicateMnemonics).value_or(""),
                {std::string(1, c), num, text, std::to_string(it->second.number), it->second.text}));
        } else {
            keys_.emplace(c, Holder{text, number});
        }
        hadKey = true;
    }
}

}  // namespace tp
