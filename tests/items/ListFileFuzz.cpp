// Feeds the list-file reader random list files for a while, under the sanitizers: every input must be read
// without a crash, a leak or undefined behaviour, whatever the questions are answered. Not part of the test
// run (it takes as long as it is given); run it by hand after changing the reader:
//
//   build/test/bin/list_file_fuzz [seconds (default 60)] [seed]

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "app/Texts.h"
#include "items/CListFileFinder.h"
#include "items/TypeNames.h"

namespace {

// Pieces that reach the reader's every branch: names that exist, quotes, blanks, CR, NUL, a BOM, "~/",
// "." and "..", absolute paths, a folder and an item inside it.
const std::vector<std::string> kPieces = {
    "a.txt",        "sub",  "sub/s1", "sub/s2", "../",
    "./",           "~/",   "/",      "\"",     " ",
    "\t",           "\r",   "\n",     "\r\n",   std::string(1, '\0'),
    "\xEF\xBB\xBF", "\xff", "..",     ".",      "//",
    "missing",      "sub/", "\\",     "~",
};

class RandomAnswers : public tp::ListFileQuestions {
public:
    explicit RandomAnswers(std::mt19937& random) : random_(random) {}
    int Confirm(const tp::ConfirmQuestion&) override {
        static const int kAnswers[] = {tp::confirm::kYes, tp::confirm::kNo, tp::confirm::kYesToAll,
                                       tp::confirm::kNoToAll, tp::confirm::kAbort};
        return kAnswers[std::uniform_int_distribution<int>(0, 4)(random_)];
    }
    void ShowProblems(const tp::ListFileProblems&) override {}

private:
    std::mt19937& random_;
};

std::string RandomList(std::mt19937& random) {
    std::string text;
    const int pieces = std::uniform_int_distribution<int>(0, 64)(random);
    for (int i = 0; i < pieces; ++i) {
        if (std::uniform_int_distribution<int>(0, 5)(random) == 0)
            text += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
        else
            text += kPieces[std::uniform_int_distribution<size_t>(0, kPieces.size() - 1)(random)];
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 60;
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::atoi(argv[2])) : std::random_device{}();
    std::mt19937 random(seed);
    char folder[] = "/tmp/list-fuzz-XXXXXX";
    if (!::mkdtemp(folder)) return 1;
    const std::string w = std::string(folder) + "/";
    ::mkdir((w + "sub").c_str(), 0755);
    for (const char* f : {"a.txt", "sub/s1", "sub/s2"}) std::fclose(std::fopen((w + f).c_str(), "w"));
    const std::string list = w + "fuzz.lst";

    tp::Texts texts;
    tp::SyncUiQueue ui;
    tp::WorkerService workers(ui);
    tp::TypeNames typeNames(texts);
    RandomAnswers answers(random);
    long rounds = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        const std::string text = RandomList(random);
        std::FILE* f = std::fopen(list.c_str(), "wb");
        if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size()) return 1;
        std::fclose(f);
        tp::ItemList items;
        tp::CListFileFinder source(nullptr, &items, tp::SourceContext{texts, workers, typeNames}, &answers,
                                   list);
        (void)source.Open(list);
        ++rounds;
    }
    std::printf("seed %u: %ld list files read\n", seed, rounds);
    for (const char* f : {"fuzz.lst", "a.txt", "sub/s1", "sub/s2"}) ::unlink((w + f).c_str());
    ::rmdir((w + "sub").c_str());
    ::rmdir(folder);
    return 0;
}
