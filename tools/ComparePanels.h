#pragma once
// Compare panels: pairs the items of the two panels by name and compares each pair in the properties the
// user chose. The result is one mark per row of each panel, '1' for a row that ends up selected and '0'
// for one that ends up unselected; nothing on disk changes.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <stop_token>
#include <string>

#include "items/FileInfo.h"

namespace tp {

// Which rows end up selected: the values of the dialog's radio group.
enum class CompareSelect { Difference = 0, Match = 1 };

// What the Compare dialog asks.
struct CompareChoice {
    bool size = false;
    bool modifiedTime = false;
    bool content = false;
    bool accessTime = false;
    bool creationTime = false;
    bool attributes = false;
    bool caseSensitive = false;  // names pair byte for byte; else ASCII letters fold
    CompareSelect select = CompareSelect::Difference;
};

// The bits of a pair's difference value, one per chosen property that differs.
namespace difference {
constexpr uint32_t kContent = 1;
constexpr uint32_t kSize = 4;
constexpr uint32_t kModifiedTime = 16;
constexpr uint32_t kAccessTime = 32;
constexpr uint32_t kCreationTime = 64;
constexpr uint32_t kAttributes = 128;
}  // namespace difference

// Whether two files, given by their full paths, hold the same bytes. A file that cannot be read counts as
// different; reporting it is the function's business.
using ContentEquals = std::function<bool(const std::string& a, const std::string& b)>;

// The difference value of two items of one name and kind (0: they match). Folders are never compared by
// size or content; the size test runs whenever Size or Content is chosen. Times compare their validity and
// their whole seconds, the precision the columns show, so a copy that kept only seconds still matches.
// Attributes compare the attribute word and the permission bits. The content, the one costly test, is read
// last and only when nothing else differs, so bit 1 is set only then.
uint32_t DifferenceOf(const FileInfo& a, const FileInfo& b, const CompareChoice& choice,
                      const ContentEquals& equals);

struct CompareMarks {
    std::string active;  // one mark per row of the active panel
    std::string other;   // one mark per row of the other panel
};

// Compares the rows of the active panel with those of the other. The panel with fewer rows is walked (the
// active one when both have as many), and each of its rows pairs with the first row of the same name in
// the other panel. A row without a partner of its kind counts as a difference. None when `stop` was
// requested before the end.
std::optional<CompareMarks> ComparePanels(std::span<const FileInfo> active, std::span<const FileInfo> other,
                                          const CompareChoice& choice, const ContentEquals& equals,
                                          std::stop_token stop = {});

}  // namespace tp
