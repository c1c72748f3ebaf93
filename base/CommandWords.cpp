/*
 * Splits a command into words in one pass, where a double quote toggles whether blanks and tabs
 * split.
 */
#include "base/CommandWords.h"

namespace tp {

std::vector<std::string> SplitCommandWords(std::string_view command) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (char c : command) {
        if (c == '"') {
            // A quote can open or close in the middle of a word: a"b c"d gives the single word "ab
            // cd".
            quoted = !quoted;
            inWord = true;  // "" is an empty word
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) words.push_back(std::move(word));
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word is kept even without a trailing blank, and an empty "" is kept too.
    if (inWord) words.push_back(std::move(word));
    return words;
}

}  // namespace tp
