// The mask matcher on long names and on masks that make a backtracking matcher retry every split of the
// name. Times should grow with the name length, not explode with the number of stars.

#include <benchmark/benchmark.h>
#include <fnmatch.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/MaskMatcher.h"

namespace {

// One long name of "a"s against a mask; range(0) is the name length.
void RunOnRunOfA(benchmark::State& state, const std::string& mask, const std::string& tail) {
    const std::string name = std::string(static_cast<size_t>(state.range(0)), 'a') + tail;
    const tp::CompiledMask compiled(mask, false);
    for (auto _ : state) benchmark::DoNotOptimize(compiled.Match(name));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(name.size()));
    state.SetComplexityN(state.range(0));
}

// Every star but the last one matches at once; the last retries at every position and fails.
void BM_StarsThatCannotMatch(benchmark::State& state) { RunOnRunOfA(state, "*a*a*a*a*a*b", ""); }
void BM_StarsThatMatchAtTheEnd(benchmark::State& state) { RunOnRunOfA(state, "*a*a*a*a*a*b", "b"); }
// Ending in a star, the mask has no tail to test first: the whole name is walked.
void BM_StarsUpToALastStar(benchmark::State& state) { RunOnRunOfA(state, "*a*a*a*a*a*b*", ""); }
void BM_StarsAndQuestionMarks(benchmark::State& state) { RunOnRunOfA(state, "*?*?*?*?*?*?*?*?*b", ""); }
void BM_SetsAfterAStar(benchmark::State& state) { RunOnRunOfA(state, "*[a-c][^x][a-]a[ab]b", ""); }
// "[" without "]": a plain character, found without a scan of the rest of the mask.
void BM_UnclosedBrackets(benchmark::State& state) { RunOnRunOfA(state, "*[[[[[[[[[[[[[[[[[[[[b", ""); }
void BM_ManyStars(benchmark::State& state) { RunOnRunOfA(state, std::string(200, '*') + "b", ""); }
// The bound: each retry of the last star may walk the rest of the mask, here 32 characters.
void BM_LongTextAfterAStar(benchmark::State& state) {
    RunOnRunOfA(state, "*" + std::string(32, 'a') + "b", "");
}

constexpr int64_t kShortest = 1 << 8;
constexpr int64_t kLongest = 1 << 16;
BENCHMARK(BM_StarsThatCannotMatch)->RangeMultiplier(4)->Range(kShortest, kLongest)->Complexity();
BENCHMARK(BM_StarsThatMatchAtTheEnd)->RangeMultiplier(4)->Range(kShortest, kLongest)->Complexity();
BENCHMARK(BM_StarsUpToALastStar)->RangeMultiplier(4)->Range(kShortest, kLongest)->Complexity();
BENCHMARK(BM_StarsAndQuestionMarks)->RangeMultiplier(4)->Range(kShortest, kLongest)->Complexity();
BENCHMARK(BM_SetsAfterAStar)->RangeMultiplier(4)->Range(kShortest, kLongest)->Complexity();
BENCHMARK(BM_UnclosedBrackets)->RangeMultiplier(4)->Range(kShortest, kLongest)->Complexity();
BENCHMARK(BM_ManyStars)->RangeMultiplier(4)->Range(kShortest, kLongest)->Complexity();
BENCHMARK(BM_LongTextAfterAStar)->RangeMultiplier(4)->Range(kShortest, kLongest)->Complexity();

// A panel filter over a folder of ordinary names, parsed once as the panel does: the common case must
// stay cheap.
void BM_FilterOverAFolder(benchmark::State& state) {
    std::vector<std::string> names;
    const char* exts[] = {"txt", "doc", "cpp", "h", "png", "tar.gz", "md"};
    for (int i = 0; i < 10000; ++i)
        names.push_back("File Name " + std::to_string(i * 7919) + "." + exts[i % 7]);
    const tp::CompiledMaskList filter("*.TXT;*.doc;*.[ch]*;README*", false);
    for (auto _ : state) {
        int matched = 0;
        for (const auto& name : names) matched += filter.Match(name);
        benchmark::DoNotOptimize(matched);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(names.size()));
}
BENCHMARK(BM_FilterOverAFolder);

// The same filter against glibc's fnmatch on the same patterns (one call per mask, case folded), timed
// in the same iterations, turn about: ratio_to_fnmatch should be at most 1.2.
void BM_FilterAgainstFnmatch(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    std::vector<std::string> names;
    const char* exts[] = {"txt", "doc", "cpp", "h", "png", "tar.gz", "md"};
    for (int i = 0; i < 10000; ++i)
        names.push_back("File Name " + std::to_string(i * 7919) + "." + exts[i % 7]);
    const tp::CompiledMaskList filter("*.TXT;*.doc;*.[ch]*;README*", false);
    const char* patterns[] = {"*.TXT", "*.doc", "*.[ch]*", "README*"};
    Clock::duration ours{}, theirs{};
    int mismatches = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        int matched = 0;
        for (const auto& name : names) matched += filter.Match(name);
        auto middle = Clock::now();
        int glibc = 0;
        for (const auto& name : names) {
            bool any = false;
            for (const char* p : patterns) any = any || ::fnmatch(p, name.c_str(), FNM_CASEFOLD) == 0;
            glibc += any;
        }
        ours += middle - start;
        theirs += Clock::now() - middle;
        mismatches += matched != glibc;
        benchmark::DoNotOptimize(matched);
    }
    const double n = static_cast<double>(state.iterations()) * static_cast<double>(names.size());
    state.counters["ns_per_name"] = std::chrono::duration<double, std::nano>(ours).count() / n;
    state.counters["fnmatch_ns_per_name"] = std::chrono::duration<double, std::nano>(theirs).count() / n;
    state.counters["ratio_to_fnmatch"] =
        std::chrono::duration<double>(ours).count() / std::chrono::duration<double>(theirs).count();
    state.counters["aim"] = 1.2;
    if (mismatches) state.SkipWithError("the matchers disagree");
}
BENCHMARK(BM_FilterAgainstFnmatch);

}  // namespace
