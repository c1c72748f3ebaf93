/*
 * Builds and refreshes the record of one listed item from file status, and turns it into column
 * text and command arguments. FromStat derives attributes, times, size and whether the item runs
 * by mode; SetName then works out its kinds from the extension, so the name has to be set last.
 * UpdateFrom compares against a fresh record or status field by field and returns change bits,
 * which callers turn into repaints or re-sorting. The archive-extension and volume-letter sets are
 * shared by the whole process: they are replaced under an exclusive lock and read under a shared
 * one.
 */
#include "items/FileInfo.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <shared_mutex>

#include "app/SizeText.h"
#include "app/Texts.h"
#include "base/Ascii.h"
#include "base/Columns.h"
#include "base/CommandWords.h"
#include "base/PathRules.h"
#include "platform/Locale.h"
#include "res/ids.h"

namespace tp {
namespace {

std::shared_mutex g_archiveMutex;
std::set<std::string, std::less<>> g_archiveNames;
std::set<std::string, std::less<>> g_volumeLetters;

bool IsWindowsExecutableExtension(std::string_view ext) {
    static constexpr std::string_view kList = ".pif.lnk.exe.com.bat.";
    // The probe wraps the extension in dots so only whole entries match: "exe" finds ".exe.", but
    // "ex" does not; an extension holding a dot is refused because "exe.com" would otherwise match
    // across two entries.
    if (ext.empty() || ext.find('.') != std::string_view::npos) return false;
    std::string probe = "." + std::string(ext) + ".";
    return kList.find(probe) != std::string_view::npos;
}

bool SameTime(const FileTime& a, const FileTime& b) {
    // Two invalid times are equal whatever their ns, and a valid time never equals an invalid one.
    return a.valid == b.valid && (!a.valid || a.ns == b.ns);
}

// A regular file with an execute bit, on a volume whose permission bits are real.
bool ExecutableByMode(const fs::FileStat& st, bool posixModes) {
    return posixModes && st.isRegular && (st.mode & fs::mode::kAnyExec) != 0;
}

// The size an item shows before anything is counted: none for a folder.
uint64_t ShownSize(const fs::FileStat& st) { return st.isDir ? 0 : st.size; }

uint32_t AttributesFrom(std::string_view name, const fs::FileStat& st) {
    uint32_t a = 0;
    if (!(st.mode & fs::mode::kOwnerWrite)) a |= attr::kReadOnly;
    // A dot name is hidden; the size check leaves out "." and the compare leaves out "..".
    if (name.size() > 1 && name[0] == '.' && name != "..") a |= attr::kHidden;
    if (st.isDir) a |= attr::kDirectory;
    if (st.isLink) a |= attr::kReparsePoint;
    if (st.compressed) a |= attr::kCompressed;
    return a;
}

}  // namespace

void SetArchiveExtensions(std::vector<std::string> names, std::vector<std::string> volumeLetters) {
    std::unique_lock lock(g_archiveMutex);
    // Both sets are replaced whole under the exclusive lock; lookups hold the shared lock, so they
    // never see a half-built set.
    g_archiveNames = std::set<std::string, std::less<>>(names.begin(), names.end());
    g_volumeLetters = std::set<std::string, std::less<>>(volumeLetters.begin(), volumeLetters.end());
}

std::string_view VolumeStem(std::string_view extension) {
    size_t end = extension.size();
    while (end > 0 && extension[end - 1] >= '0' && extension[end - 1] <= '9') --end;
    return extension.substr(0, end);
}

bool IsArchiveExtension(std::string_view extension) {
    if (extension.empty()) return false;
    std::shared_lock lock(g_archiveMutex);
    const std::string_view stem = VolumeStem(extension);
    // An extension matches when it is listed itself, or when its stem without the digits is a
    // volume letter: with "r" among the letters, "r00" and "r17" both count as archives.
    return g_archiveNames.count(extension) || (!stem.empty() && g_volumeLetters.count(stem));
}

FileInfo FileInfo::FromStat(std::string_view name, std::string folder, const fs::FileStat& st,
                            bool posixModes) {
    // Wraps the folder in a new shared string; callers building many items of one folder can pass
    // one shared string to the other overload.
    return FromStat(name, std::make_shared<const std::string>(std::move(folder)), st, posixModes);
}

FileInfo FileInfo::FromStat(std::string_view name, SharedFolder folder, const fs::FileStat& st,
                            bool posixModes) {
    FileInfo f;
    f.attributes = AttributesFrom(name, st);
    f.mode = st.mode;
    f.uid = st.uid;
    f.gid = st.gid;
    f.SetAccessTime(st.atime);
    f.SetCreationTime(st.btime);
    f.SetWriteTime(st.mtime);
    f.folder_ = std::move(folder);
    f.shellAttributes = kShellFileSystem | (st.isLink ? kShellLink : 0);
    // A folder's size is unknown until it is counted, so it shows 0 and the size column shows the
    // folder text.
    f.sizeKnown = !st.isDir;
    f.size = ShownSize(st);
    f.modeExecutable_ = ExecutableByMode(st, posixModes);
    // SetName comes last because ComputeKinds reads the attributes and the mode-executable flag
    // set above.
    f.SetName(name);
    return f;
}

FileInfo FileInfo::Parent(std::string folder) {
    FileInfo f;
    f.name = "..";
    f.SetFolder(std::move(folder));
    f.attributes = attr::kDirectory;
    // The parent row is built by hand, not from status: it gets a fixed folder mode and icon, and
    // its kinds are not worked out.
    f.mode = fs::mode::kFolder | 0755;
    f.iconIndex = kIconParent;
    f.shellAttributes = kShellFileSystem;
    return f;
}

void FileInfo::SetName(ItemName newName) {
    name = std::move(newName);
    ComputeKinds();
}

std::string FileInfo::Extension() const { return FoldedAscii(WrittenExtension()); }

namespace {
const std::string kNoText;
}  // namespace

const std::string& FileInfo::Folder() const { return folder_ ? *folder_ : kNoText; }
void FileInfo::SetFolder(std::string folder) {
    folder_ = std::make_shared<const std::string>(std::move(folder));
}
const std::string& FileInfo::TypeName() const { return notes_.get() ? notes_.get()->typeName : kNoText; }
void FileInfo::SetTypeName(std::string text) { notes_.Make().typeName = std::move(text); }
const std::string& FileInfo::Comment() const { return notes_.get() ? notes_.get()->comment : kNoText; }
void FileInfo::SetComment(std::string text) { notes_.Make().comment = std::move(text); }

void FileInfo::ComputeKinds() {
    kind = 0;
    extensionSize_ = 0;
    // The link bit is rebuilt from the attributes each time, so a renamed item does not keep a
    // stale pif or lnk flag.
    shellAttributes &= ~kShellLink;
    if (attributes & attr::kReparsePoint) shellAttributes |= kShellLink;
    // Folders get no extension and no kinds, even with a dot in the name.
    if (IsFolder()) return;
    const std::string extension = ExtensionOfName(name);
    extensionSize_ = static_cast<uint16_t>(extension.size());
    if (IsArchiveExtension(extension)) kind |= kKindArchive;
    // An item is executable by its execute bits on a volume with real permission bits, or by a
    // listed extension on any volume.
    if (modeExecutable_ || IsWindowsExecutableExtension(extension)) kind |= kKindExecutable;
    if (extension == "pif" || extension == "lnk") shellAttributes |= kShellLink;
}

void FileInfo::SetSize(uint64_t bytes) {
    size = bytes;
    sizeKnown = true;
}

uint32_t FileInfo::UpdateFrom(const FileInfo& fresh) {
    uint32_t c = 0;
    // Attributes, mode and owners share one change bit and are copied together.
    if (attributes != fresh.attributes || mode != fresh.mode || uid != fresh.uid || gid != fresh.gid) {
        c |= changed::kAttributes;
        attributes = fresh.attributes;
        mode = fresh.mode;
        uid = fresh.uid;
        gid = fresh.gid;
    }
    if (!SameTime(AccessTime(), fresh.AccessTime())) {
        c |= changed::kAccessTime;
        SetAccessTime(fresh.AccessTime());
    }
    if (!SameTime(CreationTime(), fresh.CreationTime())) {
        c |= changed::kCreationTime;
        SetCreationTime(fresh.CreationTime());
    }
    if (!SameTime(WriteTime(), fresh.WriteTime())) {
        c |= changed::kWriteTime;
        SetWriteTime(fresh.WriteTime());
    }
    if (size != fresh.size) {
        c |= changed::kSize;
        size = fresh.size;
    }
    // The known-size and mode-executable flags are copied without a change bit of their own.
    sizeKnown = fresh.sizeKnown;
    modeExecutable_ = fresh.modeExecutable_;
    if (name != fresh.name) {
        c |= changed::kName;
        SetName(fresh.name);
    } else {
        // The same name: the fresh record has worked out the kinds already.
        kind = fresh.kind;
        extensionSize_ = fresh.extensionSize_;
        // Only the link bit of the shell attributes comes from the fresh record; the other bits
        // stay.
        shellAttributes = (shellAttributes & ~kShellLink) | (fresh.shellAttributes & kShellLink);
    }
    return c;
}

uint32_t FileInfo::UpdateFrom(const fs::FileStat& st, bool posixModes) {
    // Fast path: when every field FromStat would set already matches, no record is built and 0 is
    // returned.
    if (attributes == AttributesFrom(name, st) && mode == st.mode && uid == st.uid && gid == st.gid &&
        SameTime(AccessTime(), st.atime) && SameTime(CreationTime(), st.btime) &&
        SameTime(WriteTime(), st.mtime) && size == ShownSize(st) && sizeKnown == !st.isDir &&
        modeExecutable_ == ExecutableByMode(st, posixModes))
        return 0;
    // The fresh record shares this item's folder string instead of making a new one.
    return UpdateFrom(FromStat(name, folder_, st, posixModes));
}

std::string FileInfo::GetFullPath(std::string_view defaultFolder, bool quote, size_t dropCount) const {
    std::string path(Folder().empty() ? defaultFolder : std::string_view(Folder()));
    path = WithTrailingSlash(std::move(path));
    // dropCount cuts that many leading characters off the folder: with folder "/home/a/" and
    // dropCount 6, the result is "a/" plus the name; the cut is clamped to the folder's length.
    path.erase(0, std::min(dropCount, path.size()));
    path += name;
    return quote ? QuoteIfBlank(path) : path;
}

std::vector<std::string> FileInfo::ExpandCommand(std::string_view templ, std::string_view defaultFolder,
                                                 size_t dropCount) const {
    std::vector<std::string> argv;
    for (const std::string& word : SplitCommandWords(templ)) {
        std::string out;
        for (size_t i = 0; i < word.size(); ++i) {
            // Only %n (the name) and %f (the full path) are replaced; any other "%", and a "%" at
            // the end of a word, is copied as it is.
            if (word[i] == '%' && i + 1 < word.size() && (word[i + 1] == 'n' || word[i + 1] == 'f')) {
                std::string value =
                    word[i + 1] == 'n' ? name.str() : GetFullPath(defaultFolder, false, dropCount);
                // A value that starts a word and begins with "-" gets "./" in front, so a file
                // named "-rf" reaches the program as "./-rf" and is not taken as an option.
                if (out.empty() && value.starts_with('-')) value = "./" + value;
                out += value;
                ++i;
            } else {
                out += word[i];
            }
        }
        argv.push_back(std::move(out));
    }
    return argv;
}

std::string ExpandNameAndPath(std::string_view templ, std::string_view name, std::string_view path) {
    std::string out;
    for (size_t i = 0; i < templ.size(); ++i) {
        if (templ[i] == '%' && i + 1 < templ.size() && (templ[i + 1] == 'n' || templ[i + 1] == 'f')) {
            // Unlike ExpandCommand, this works on one string and puts no "./" before a leading
            // dash.
            out += templ[i + 1] == 'n' ? name : path;
            ++i;
        } else {
            out += templ[i];
        }
    }
    return out;
}

namespace {

std::string TimeText(const FileTime& t, const std::string& format) {
    if (!t.valid) return {};
    int64_t seconds = t.ns / 1000000000;
    // Division truncates toward zero, so a negative time with a fraction is stepped back one
    // second: -1.5 s gives -2, not -1.
    if (t.ns < 0 && t.ns % 1000000000 != 0) --seconds;  // round toward the past
    return FormatLocalTime(static_cast<std::time_t>(seconds), format);
}

}  // namespace

std::string FileInfo::GetColumnText(uint32_t column, const ColumnTexts& texts) const {
    switch (column) {
        case kColumnName: return name;
        case kColumnExt: return std::string(WrittenExtension());
        case kColumnSize:
            if (sizeKnown) return FormatSize(size, 0, false);
            // A size not yet known (a folder) shows the folder text in angle brackets.
            return "<" + texts.folder + ">";
        case kColumnFileType: return TypeName();
        case kColumnModified: return TimeText(WriteTime(), texts.timeFormat);
        case kColumnAccessed: return TimeText(AccessTime(), texts.timeFormat);
        case kColumnCreated: return TimeText(CreationTime(), texts.timeFormat);
        case kColumnAttrib: return ModeText(mode);
        case kColumnPath: return Folder();
        case kColumnComment: return Comment();
        default: return {};
    }
}

std::string ModeText(uint32_t mode) {
    std::string s = "----------";
    // The file type goes into the first letter; a regular file, or any type not listed, keeps '-'.
    switch (mode & fs::mode::kTypeMask) {
        case fs::mode::kFolder: s[0] = 'd'; break;
        case fs::mode::kLink: s[0] = 'l'; break;
        case fs::mode::kFifo: s[0] = 'p'; break;
        case fs::mode::kSocket: s[0] = 's'; break;
        case fs::mode::kCharDevice: s[0] = 'c'; break;
        case fs::mode::kBlockDevice: s[0] = 'b'; break;
        default: break;
    }
    static constexpr uint32_t kBits[9] = {
        fs::mode::kOwnerRead,  fs::mode::kOwnerWrite,  fs::mode::kOwnerExec,
        fs::mode::kGroupRead,  fs::mode::kGroupWrite,  fs::mode::kGroupExec,
        fs::mode::kOthersRead, fs::mode::kOthersWrite, fs::mode::kOthersExec};
    static constexpr char kLetters[] = "rwxrwxrwx";
    for (int i = 0; i < 9; ++i)
        if (mode & kBits[i]) s[1 + i] = kLetters[i];
    // A special bit replaces the x of its triplet, in lower case when x was set and in upper case
    // when it was not: mode 04755 reads "-rwsr-xr-x" and 04644 reads "-rwSr--r--".
    auto special = [&](int pos, uint32_t bit, char withX, char withoutX) {
        if (mode & bit) s[pos] = s[pos] == 'x' ? withX : withoutX;
    };
    special(3, fs::mode::kSetUid, 's', 'S');
    special(6, fs::mode::kSetGid, 's', 'S');
    special(9, fs::mode::kSticky, 't', 'T');
    return s;
}

std::string ColumnHeaderText(uint32_t column, const Texts& texts) {
    unsigned id = 0;
    switch (column) {
        case kColumnName: id = ids::kStrColumnName; break;
        case kColumnExt: id = ids::kStrColumnExt; break;
        case kColumnSize: id = ids::kStrColumnSize; break;
        case kColumnFileType: id = ids::kStrColumnFileType; break;
        case kColumnModified: id = ids::kStrColumnModified; break;
        case kColumnAccessed: id = ids::kStrColumnAccessed; break;
        case kColumnCreated: id = ids::kStrColumnCreated; break;
        case kColumnAttrib: id = ids::kStrColumnAttrib; break;
        case kColumnPath: id = ids::kStrColumnPath; break;
        case kColumnComment: id = ids::kStrColumnComment; break;
        // A column with no header text of its own gives an empty header.
        default: return {};
    }
    return texts.Get(id);
}

}  // namespace tp
