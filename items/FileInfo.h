#pragma once
// One item shown in a panel: a file, a folder, "..", a search hit or a list-file entry. Names and
// folders are byte strings; a name that is not UTF-8 survives every operation unchanged.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "items/ItemName.h"
#include "platform/FileSystem.h"

namespace tp {

class Texts;
using fs::FileTime;

// Item kinds
constexpr uint32_t kKindArchive = 0x1;
constexpr uint32_t kKindExecutable = 0x4;

// The attribute word, with the bit values the walks, filters and questions test.
namespace attr {
constexpr uint32_t kReadOnly = 0x1;
constexpr uint32_t kHidden = 0x2;
constexpr uint32_t kSystem = 0x4;
constexpr uint32_t kDirectory = 0x10;
constexpr uint32_t kArchive = 0x20;
constexpr uint32_t kReparsePoint = 0x400;  // a symbolic link
constexpr uint32_t kCompressed = 0x800;
}  // namespace attr

// Shell attributes the program tests
constexpr uint32_t kShellLink = 0x10000;
constexpr uint32_t kShellShared = 0x20000;
constexpr uint32_t kShellFileSystem = 0x40000000;

// List state, kept equal to the row's state by the panel list
constexpr uint32_t kStateFocused = 0x1;
constexpr uint32_t kStateSelected = 0x2;

// Icon index sentinels; other values come from the icon registry
constexpr int kIconUnresolved = -99;
constexpr int kIconParent = -2;
constexpr int kIconNone = -3;
constexpr int kIconArchive = -9;

// What UpdateFrom found changed; the bits equal the ids of the columns that show them.
namespace changed {
constexpr uint32_t kName = 0x1;
constexpr uint32_t kSize = 0x4;
constexpr uint32_t kWriteTime = 0x10;
constexpr uint32_t kAccessTime = 0x20;
constexpr uint32_t kCreationTime = 0x40;
constexpr uint32_t kAttributes = 0x80;
}  // namespace changed

// What the column texts need besides the item.
struct ColumnTexts {
    std::string folder;                // a folder's unknown size shows "<" this ">" ("Folder")
    std::string timeFormat = "%x %X";  // the strftime format of the time columns
};

// The folder path the items of one listing share, so that each item does not keep its own copy.
using SharedFolder = std::shared_ptr<const std::string>;

// The record is kept small (a panel may list hundreds of thousands): the name inline where it fits, the
// folder shared, the times without padding, and the texts few items carry (type name, comment) out of line.
class FileInfo {
public:
    uint64_t size = 0;
    ItemName name;
    uint32_t kind = 0;
    uint32_t shellAttributes = 0;
    uint32_t listState = 0;
    int iconIndex = kIconUnresolved;
    uint32_t attributes = 0;
    uint32_t mode = 0;  // POSIX type and permission bits
    uint32_t uid = 0;
    uint32_t gid = 0;
    bool sizeKnown = false;

private:
    // Here rather than below, beside the flag above: the record stays 8 bytes smaller.
    uint16_t extensionSize_ = 0;   // bytes of the name after its extension's dot
    uint8_t timesValid_ = 0;       // bit per TimeSlot
    bool modeExecutable_ = false;  // an execute bit on a volume with real permissions

public:
    FileInfo() = default;
    // An item for the entry `name` in `folder` as the file system describes it (links followed, so a link
    // to a folder is a folder). `posixModes`: the volume keeps real permission bits, so an execute bit
    // makes a file executable.
    static FileInfo FromStat(std::string_view name, SharedFolder folder, const fs::FileStat& st,
                             bool posixModes);
    static FileInfo FromStat(std::string_view name, std::string folder, const fs::FileStat& st,
                             bool posixModes);
    // The ".." entry of a folder.
    static FileInfo Parent(std::string folder);

    // Sets the name and recomputes the extension and the kinds that follow from it.
    void SetName(ItemName newName);
    // Stores a counted size (folders) and marks it known.
    void SetSize(uint64_t bytes);

    bool IsFolder() const { return (attributes & attr::kDirectory) != 0; }
    bool IsArchive() const { return (kind & kKindArchive) != 0; }
    bool IsExecutable() const { return (kind & kKindExecutable) != 0; }
    bool IsShared() const { return IsFolder() && (shellAttributes & kShellShared) != 0; }
    bool IsLink() const { return (attributes & attr::kReparsePoint) != 0; }
    // A link whose target cannot be reached: the item describes the link itself.
    bool IsBrokenLink() const { return IsLink() && (mode & fs::mode::kTypeMask) == fs::mode::kLink; }
    bool IsParent() const { return name == ".."; }
    bool IsSelected() const { return (listState & kStateSelected) != 0; }
    // The extension as the name writes it ("TXT" in "case.TXT"), without the dot; what the Ext column
    // shows, so that names differing only there stay apart.
    std::string_view WrittenExtension() const { return name.view().substr(name.size() - extensionSize_); }
    // The extension without the dot, ASCII letters in lower case (for look-ups by type); "" for a folder.
    std::string Extension() const;

    // The folder holding the item, with a trailing "/"; may be empty.
    const std::string& Folder() const;
    const SharedFolder& FolderShared() const { return folder_; }
    void SetFolder(SharedFolder folder) { folder_ = std::move(folder); }
    void SetFolder(std::string folder);

    const std::string& TypeName() const;
    void SetTypeName(std::string text);
    const std::string& Comment() const;
    void SetComment(std::string text);

    // const, so that an assignment to the copy meant as a change does not compile
    const FileTime WriteTime() const { return Time(kWrite); }
    const FileTime AccessTime() const { return Time(kAccess); }
    const FileTime CreationTime() const { return Time(kCreation); }
    void SetWriteTime(FileTime t) { SetTime(kWrite, t); }
    void SetAccessTime(FileTime t) { SetTime(kAccess, t); }
    void SetCreationTime(FileTime t) { SetTime(kCreation, t); }

    // Takes over what changed in `fresh` (the same entry read again) and returns the change bits.
    uint32_t UpdateFrom(const FileInfo& fresh);
    // The same for the entry's data as read again (its name unchanged); builds no record when nothing
    // changed, which is most entries of a refreshed folder.
    uint32_t UpdateFrom(const fs::FileStat& st, bool posixModes);

    // folder (or `defaultFolder` when empty) + name; `dropCount` leading bytes of the folder dropped;
    // with `quote` the result follows the quoting rule.
    std::string GetFullPath(std::string_view defaultFolder, bool quote = false, size_t dropCount = 0) const;
    // The argument vector of a command template for this item: the template is split into words first
    // (SplitCommandWords), then "%n" becomes the name and "%f" the full path (GetFullPath with
    // `defaultFolder` and `dropCount`) in one left-to-right pass per word, so a name is always one
    // argument and text a replacement inserted is never expanded again. A word that starts with an
    // inserted relative path beginning with "-" gets "./" before it, so that no name becomes an option.
    std::vector<std::string> ExpandCommand(std::string_view templ, std::string_view defaultFolder,
                                           size_t dropCount = 0) const;
    // The text of a column for this item (column ids of base/Columns.h).
    std::string GetColumnText(uint32_t column, const ColumnTexts& texts) const;

private:
    enum TimeSlot : uint8_t { kWrite, kAccess, kCreation };
    struct Notes {
        std::string typeName;
        std::string comment;
    };
    // Owns the notes and copies them with the record.
    class NotesBox {
    public:
        NotesBox() = default;
        NotesBox(const NotesBox& o) : p_(o.p_ ? std::make_unique<Notes>(*o.p_) : nullptr) {}
        NotesBox(NotesBox&&) noexcept = default;
        NotesBox& operator=(const NotesBox& o) {
            if (this != &o) p_ = o.p_ ? std::make_unique<Notes>(*o.p_) : nullptr;
            return *this;
        }
        NotesBox& operator=(NotesBox&&) noexcept = default;
        const Notes* get() const { return p_.get(); }
        Notes& Make() {
            if (!p_) p_ = std::make_unique<Notes>();
            return *p_;
        }

    private:
        std::unique_ptr<Notes> p_;
    };

    const FileTime Time(TimeSlot slot) const { return {timeNs_[slot], (timesValid_ & (1u << slot)) != 0}; }
    void SetTime(TimeSlot slot, FileTime t) {
        timeNs_[slot] = t.ns;
        timesValid_ =
            static_cast<uint8_t>(t.valid ? timesValid_ | (1u << slot) : timesValid_ & ~(1u << slot));
    }
    void ComputeKinds();

    int64_t timeNs_[3] = {0, 0, 0};
    SharedFolder folder_;
    NotesBox notes_;
};

// Replaces "%n" by `name` and "%f" by `path` in one left-to-right pass.
std::string ExpandNameAndPath(std::string_view templ, std::string_view name, std::string_view path);

// The symbolic mode, "drwxr-xr-x", as the Attrib column shows it.
std::string ModeText(uint32_t mode);
// The header text of a column; "" for an id that names no column.
std::string ColumnHeaderText(uint32_t column, const Texts& texts);

// The extensions (lower case) of archives, which the packer table gives: a packer's name, or a volume
// letter followed by any number of digits ("r", "r00" and "r99" are volumes of rar).
void SetArchiveExtensions(std::vector<std::string> names, std::vector<std::string> volumeLetters);
bool IsArchiveExtension(std::string_view extension);
// An extension less its trailing digits, which a volume letter must match.
std::string_view VolumeStem(std::string_view extension);

}  // namespace tp
