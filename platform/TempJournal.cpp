#include "platform/TempJournal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <vector>

#include "platform/Paths.h"

namespace tp::fs {
namespace {

constexpr std::string_view kJournalPrefix = "ops-";
constexpr std::string_view kNewJournalPrefix = "open-";  // made, not yet locked and named

std::string Hex(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        out += kDigits[c >> 4];
        out += kDigits[c & 15];
    }
    return out;
}

bool FromHex(std::string_view hex, std::string& out) {
    if (hex.size() % 2) return false;
    auto digit = [](char c) {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    };
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = digit(hex[i]), lo = digit(hex[i + 1]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
    }
    return true;
}

std::string FolderPart(const Dir& folder, const std::string& folderPath, std::string_view name) {
    return std::to_string(folder.Device()) + " " + std::to_string(folder.Inode()) + " " + std::string(name) +
           " " + Hex(folderPath);
}

// One record read back: "T fdev fino name path" (about to be created) or "C fdev fino name path dev
// ino" (created).
struct Record {
    bool created = false;
    uint64_t folderDev = 0, folderIno = 0, dev = 0, ino = 0;
    std::string name;
    std::string folderPath;
};

bool Parse(const std::string& line, Record& r) {
    std::istringstream in(line);
    std::string kind, hexPath;
    if (!(in >> kind >> r.folderDev >> r.folderIno >> r.name >> hexPath)) return false;
    if (kind == "C") {
        if (!(in >> r.dev >> r.ino)) return false;
        r.created = true;
    } else if (kind != "T") {
        return false;
    }
    return IsHiddenCopyName(r.name) && FromHex(hexPath, r.folderPath) && !r.folderPath.empty();
}

// Deletes the copy a record names while it still is that copy. `last`: a record of a copy about to be
// created that nothing followed (the program ended between creating and recording it): only an empty
// file of this user is taken then.
bool DeleteRecorded(const Record& r, bool last) {
    if (!r.created && !last) return false;
    Dir folder;
    if (Dir::Open(r.folderPath, folder) != 0 || folder.Device() != r.folderDev ||
        folder.Inode() != r.folderIno)
        return false;
    FileStat st;
    if (folder.Stat(r.name, st) != 0 || st.uid != ::geteuid()) return false;
    const bool same = r.created ? (st.isRegular || st.isLink) && st.dev == r.dev && st.ino == r.ino
                                : st.isRegular && !st.isLink && st.size == 0 && st.dev == r.folderDev;
    return same && folder.Remove(r.name) == 0;
}

size_t CleanJournal(int dirFd, const char* name) {
    int fd = ::openat(dirFd, name, O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return 0;
    size_t removed = 0;
    // Locked: its program still runs.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        std::string text;
        char buf[64 * 1024];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
        std::vector<Record> records;
        size_t start = 0;
        while (start < text.size()) {
            size_t nl = text.find('\n', start);
            if (nl == std::string::npos) break;  // a record cut short was never acted on
            Record r;
            if (Parse(text.substr(start, nl - start), r)) records.push_back(std::move(r));
            start = nl + 1;
        }
        for (size_t i = 0; i < records.size(); ++i)
            if (DeleteRecorded(records[i], i + 1 == records.size())) ++removed;
        (void)::unlinkat(dirFd, name, 0);
    }
    ::close(fd);
    return removed;
}

}  // namespace

bool IsHiddenCopyName(std::string_view name) {
    if (name.size() != kHiddenCopyPrefix.size() + 6 || !name.starts_with(kHiddenCopyPrefix)) return false;
    for (char c : name.substr(kHiddenCopyPrefix.size()))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

std::unique_ptr<TempJournal> TempJournal::Create(const std::string& folder, int& err) {
    err = 0;
    if (!MakeFolders(folder)) {
        err = errno;
        return nullptr;
    }
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::string path = folder + std::string(kNewJournalPrefix) + "XXXXXX";
        int fd = ::mkostemp(path.data(), O_APPEND | O_CLOEXEC);
        if (fd < 0) {
            err = errno;
            return nullptr;
        }
        // Locked before it gets the name the clean-up looks at; a clean-up that took the new file first
        // removed it, and the rename fails.
        std::string named = folder + std::string(kJournalPrefix) + path.substr(path.size() - 6);
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::rename(path.c_str(), named.c_str()) == 0)
            return std::unique_ptr<TempJournal>(new TempJournal(fd, std::move(named)));
        err = errno;
        ::close(fd);
    }
    return nullptr;
}

TempJournal::~TempJournal() {
    (void)::unlink(path_.c_str());
    ::close(fd_);
}

void TempJournal::Append(const std::string& record) {
    // A record that cannot be written costs only the later clean-up of that copy.
    (void)!::write(fd_, record.data(), record.size());
    empty_ = false;
}

void TempJournal::Creating(const Dir& folder, const std::string& folderPath, std::string_view name) {
    Append("T " + FolderPart(folder, folderPath, name) + "\n");
}

void TempJournal::Created(const Dir& folder, const std::string& folderPath, std::string_view name,
                          const FileStat& st) {
    Append("C " + FolderPart(folder, folderPath, name) + " " + std::to_string(st.dev) + " " +
           std::to_string(st.ino) + "\n");
}

void TempJournal::Clear() {
    if (empty_) return;
    (void)::ftruncate(fd_, 0);  // O_APPEND: the next record starts the file again
    empty_ = true;
}

std::string JournalFolder() { return StateFolder() + "copies/"; }

size_t CleanStrandedCopies(const std::string& folder) {
    DIR* d = ::opendir(folder.c_str());
    if (!d) return 0;
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d)) {
        std::string_view n = e->d_name;
        if (n.starts_with(kJournalPrefix) || n.starts_with(kNewJournalPrefix)) names.emplace_back(n);
    }
    size_t removed = 0;
    for (const std::string& n : names) removed += CleanJournal(::dirfd(d), n.c_str());
    ::closedir(d);
    return removed;
}

}  // namespace tp::fs
