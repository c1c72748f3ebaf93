#include "tools/ComparePanels.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "base/Ascii.h"
#include "items/ItemList.h"

namespace tp {
namespace {

constexpr int64_t kNsPerSecond = 1'000'000'000;

int64_t WholeSeconds(int64_t ns) {
    // Floor division: a time before 1970 belongs to the second that began before it.
    return ns / kNsPerSecond - (ns % kNsPerSecond < 0 ? 1 : 0);
}

bool SameTime(const FileTime& a, const FileTime& b) {
    return a.valid == b.valid && (!a.valid || WholeSeconds(a.ns) == WholeSeconds(b.ns));
}

constexpr uint32_t kPermissionBits = 07777;

// The first row of each name, found in constant time, so the pairing stays linear in the rows: an open
// table of hashes and rows, which a large panel's lookups walk with few cache misses.
class NameIndex {
public:
    NameIndex(std::span<const FileInfo> items, bool caseSensitive)
        : items_(items), caseSensitive_(caseSensitive) {
        size_t capacity = 16;
        while (capacity < items.size() * 2) capacity <<= 1;
        mask_ = capacity - 1;
        slots_.assign(capacity, Slot{});
        for (size_t row = 0; row < items.size(); ++row) {
            const uint64_t hash = Hash(items[row].name);
            Slot& slot = slots_[Probe(items[row].name, hash)];
            if (slot.row == kEmpty) slot = {hash, row};  // else the name has an earlier row, which stays
        }
    }
    // The row, or -1.
    ptrdiff_t Find(std::string_view name) const {
        const Slot& slot = slots_[Probe(name, Hash(name))];
        return slot.row == kEmpty ? -1 : static_cast<ptrdiff_t>(slot.row);
    }

private:
    static constexpr size_t kEmpty = SIZE_MAX;
    struct Slot {
        uint64_t hash = 0;
        size_t row = kEmpty;
    };

    uint64_t Hash(std::string_view name) const { return HashName(name, !caseSensitive_); }
    // The slot holding the name, else the empty one where it would go.
    size_t Probe(std::string_view name, uint64_t hash) const {
        for (size_t i = hash & mask_;; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (slot.row == kEmpty ||
                (slot.hash == hash && CompareNames(items_[slot.row].name, name, caseSensitive_) == 0))
                return i;
        }
    }

    std::span<const FileInfo> items_;
    bool caseSensitive_;
    size_t mask_ = 0;
    std::vector<Slot> slots_;
};

}  // namespace

uint32_t DifferenceOf(const FileInfo& a, const FileInfo& b, const CompareChoice& choice,
                      const ContentEquals& equals) {
    namespace d = difference;
    uint32_t value = 0;
    const bool files = !a.IsFolder();
    if ((choice.size || choice.content) && files && a.size != b.size) value |= d::kSize;
    if (choice.accessTime && !SameTime(a.AccessTime(), b.AccessTime())) value |= d::kAccessTime;
    if (choice.modifiedTime && !SameTime(a.WriteTime(), b.WriteTime())) value |= d::kModifiedTime;
    if (choice.creationTime && !SameTime(a.CreationTime(), b.CreationTime())) value |= d::kCreationTime;
    if (choice.attributes &&
        (a.attributes != b.attributes || (a.mode & kPermissionBits) != (b.mode & kPermissionBits)))
        value |= d::kAttributes;
    if (value == 0 && choice.content && files && !equals(a.GetFullPath({}), b.GetFullPath({})))
        value |= d::kContent;
    return value;
}

std::optional<CompareMarks> ComparePanels(std::span<const FileInfo> active, std::span<const FileInfo> other,
                                          const CompareChoice& choice, const ContentEquals& equals,
                                          std::stop_token stop) {
    const bool matches = choice.select == CompareSelect::Match;
    CompareMarks marks{std::string(active.size(), matches ? '0' : '1'),
                       std::string(other.size(), matches ? '0' : '1')};
    const bool walkActive = active.size() <= other.size();
    const std::span<const FileInfo> walked = walkActive ? active : other;
    const std::span<const FileInfo> searched = walkActive ? other : active;
    std::string& walkedMarks = walkActive ? marks.active : marks.other;
    std::string& searchedMarks = walkActive ? marks.other : marks.active;

    const NameIndex index(searched, choice.caseSensitive);
    for (size_t i = 0; i < walked.size(); ++i) {
        if (stop.stop_requested()) return std::nullopt;
        const FileInfo& a = walked[i];
        const ptrdiff_t j = index.Find(a.name);
        if (j < 0) continue;
        const FileInfo& b = searched[static_cast<size_t>(j)];
        if (a.IsFolder() != b.IsFolder()) continue;
        if (DifferenceOf(a, b, choice, equals) != 0) continue;
        walkedMarks[i] = searchedMarks[static_cast<size_t>(j)] = matches ? '1' : '0';
    }
    // A content comparison cut short by the stop counts the pair as different: that result must not show.
    if (stop.stop_requested()) return std::nullopt;
    return marks;
}

}  // namespace tp
