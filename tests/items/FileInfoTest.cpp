/*
 * Checks how FileInfo records are built from fs::FileStat values: the folded extension and kind,
 * attributes and mode text, column texts, full paths and argv expansion of command templates, the
 * change mask that UpdateFrom reports, and the ItemName storage of names of any length or bytes.
 * Most records come from the synthetic stats that FileStatOf makes; the last test reads a
 * non-UTF-8 name from a real folder through fs::ListFolder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include <sys/stat.h>

#include "app/Texts.h"
#include "base/Columns.h"
#include "items/FileInfo.h"
#include "tests/support/TempDir.h"

namespace tp {
namespace {

// Only mode, size and the two type flags are filled in; every other stat field keeps its default,
// so times, owners and link flags start out empty.
fs::FileStat FileStatOf(uint32_t mode, uint64_t size = 0) {
    fs::FileStat st;
    st.mode = mode;
    st.size = size;
    st.isDir = S_ISDIR(mode);
    st.isRegular = S_ISREG(mode);
    return st;
}

TEST(FileInfo, ExtensionsAndKinds) {
    // Archive extensions are global state; the second set, {"r"}, is matched as a volume letter
    // followed by digits ("r01") or standing alone. The set is reset at the end of the test so
    // later tests are not affected.
    SetArchiveExtensions({"zip", "7z"}, {"r"});
    struct Case {
        const char* name;
        uint32_t mode;
        bool posixModes;
        const char* ext;
        uint32_t kind;
    } cases[] = {
        {".profile", S_IFREG | 0644, true, "", 0},
        {"archive.tar.gz", S_IFREG | 0644, true, "gz", 0},
        {"README", S_IFREG | 0644, true, "", 0},
        {"Setup.EXE", S_IFREG | 0644, true, "exe", kKindExecutable},
        {"data.R01", S_IFREG | 0644, true, "r01", kKindArchive},
        {"x.zip", S_IFREG | 0644, true, "zip", kKindArchive},
        {"data.r", S_IFREG | 0644, true, "r", kKindArchive},  // the volume letter alone
        {"x.001", S_IFREG | 0644, true, "001", 0},            // digits alone name no packer
        {"x.r01x", S_IFREG | 0644, true, "r01x", 0},
        {"run.sh", S_IFREG | 0755, true, "sh", kKindExecutable},
        {"run.sh", S_IFREG | 0755, false, "sh", 0},  // vfat marks everything executable
        {"dir.zip", S_IFDIR | 0755, true, "", 0},    // folders have neither
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fourth argument says whether the file system's mode bits can be trusted; with false,
        // an execute bit does not make run.sh executable.
        FileInfo f = FileInfo::FromStat(c.name, "/d/", FileStatOf(c.mode), c.posixModes);
        EXPECT_EQ(f.Extension(), c.ext);
        EXPECT_EQ(f.kind, c.kind);
        // The Ext column shows the extension as the name writes it; look-ups use the folded one.
        EXPECT_EQ(f.GetColumnText(kColumnExt, {}),
                  std::string(c.name).substr(std::strlen(c.name) - f.Extension().size()));
    }
    SetArchiveExtensions({}, {});
}

TEST(FileInfo, AttributesFromTheFileSystem) {
    fs::FileStat st = FileStatOf(S_IFREG | 0444);
    // Mode 0444 has no write bit, which gives read-only; the leading dot gives hidden.
    EXPECT_EQ(FileInfo::FromStat(".hidden", "/", st, true).attributes, attr::kReadOnly | attr::kHidden);
    EXPECT_EQ(FileInfo::FromStat("plain", "/", FileStatOf(S_IFREG | 0644), true).attributes, 0u);
    st = FileStatOf(S_IFDIR | 0755);
    st.isLink = true;
    FileInfo link = FileInfo::FromStat("to-dir", "/", st, true);
    // A link that leads to a folder counts as both a directory and a reparse point, and also
    // carries the shell link flag.
    EXPECT_EQ(link.attributes, attr::kDirectory | attr::kReparsePoint);
    EXPECT_TRUE(link.shellAttributes & kShellLink);
    EXPECT_FALSE(link.sizeKnown) << "a folder's size is unknown until counted";
    EXPECT_EQ(ModeText(S_IFDIR | 0755), "drwxr-xr-x");
    // ModeText follows the ls layout: setuid shows as 's' in the owner's execute slot, and the
    // sticky bit shows as 't' in the others' slot.
    EXPECT_EQ(ModeText(S_IFREG | S_ISUID | 0755), "-rwsr-xr-x");
    EXPECT_EQ(ModeText(S_IFDIR | S_ISVTX | 0777), "drwxrwxrwt");
    EXPECT_EQ(ModeText(S_IFLNK | 0777), "lrwxrwxrwx");
}

TEST(FileInfo, ColumnTexts) {
    const ColumnTexts texts{"Folder", "%Y-%m-%d %H:%M"};
    ::setenv("TZ", "UTC", 1);
    ::tzset();
    fs::FileStat st = FileStatOf(S_IFREG | 0640, 1234567);
    // Times are held in nanoseconds together with a validity flag, hence the multiplication of the
    // seconds value.
    st.mtime = {int64_t(1700000000) * 1000000000, true};
    FileInfo f = FileInfo::FromStat("report.doc", "/d/", st, true);
    EXPECT_EQ(f.GetColumnText(kColumnName, texts), "report.doc");
    EXPECT_EQ(f.GetColumnText(kColumnExt, texts), "doc");
    EXPECT_EQ(f.GetColumnText(kColumnSize, texts), "1,234,567");
    EXPECT_EQ(f.GetColumnText(kColumnModified, texts), "2023-11-14 22:13");
    // A time without its validity flag, here the creation time that FileStatOf never sets, gives
    // empty text.
    EXPECT_EQ(f.GetColumnText(kColumnCreated, texts), "") << "no creation time is shown as empty";
    EXPECT_EQ(f.GetColumnText(kColumnAttrib, texts), "-rw-r-----");
    EXPECT_EQ(f.GetColumnText(kColumnPath, texts), "/d/");
    EXPECT_EQ(f.GetColumnText(0x100, texts), "");
    FileInfo dir = FileInfo::FromStat("sub", "/d/", FileStatOf(S_IFDIR | 0755), true);
    // A folder shows the caller's folder label in the size column until SetSize gives it a counted
    // size.
    EXPECT_EQ(dir.GetColumnText(kColumnSize, texts), "<Folder>");
    dir.SetSize(10);
    EXPECT_EQ(dir.GetColumnText(kColumnSize, texts), "10");
    const Texts builtin;
    EXPECT_EQ(ColumnHeaderText(kColumnFileType, builtin), "File Type");
    EXPECT_EQ(ColumnHeaderText(0x100, builtin), "");
}

TEST(FileInfo, FullPathsAndCommandExpansion) {
    FileInfo f = FileInfo::FromStat("my file.txt", "", FileStatOf(S_IFREG | 0644), true);
    // The record's own folder is empty, so the base folder is used, and a missing separator is
    // added after "/tmp".
    EXPECT_EQ(f.GetFullPath("/tmp"), "/tmp/my file.txt");
    EXPECT_EQ(f.GetFullPath("/tmp/", true), "\"/tmp/my file.txt\"");
    // The last argument drops that many leading bytes from the path; "/tmp/" is 5 bytes, which
    // leaves only the name.
    EXPECT_EQ(f.GetFullPath("/tmp/", false, 5), "my file.txt");
    using Argv = std::vector<std::string>;
    EXPECT_EQ(f.ExpandCommand("a -r %f", "/my dir/"), (Argv{"a", "-r", "/my dir/my file.txt"}));
    // A quoted program path stays one argument, double spaces produce no empty argument, and "%%x"
    // is passed on unchanged.
    EXPECT_EQ(f.ExpandCommand("\"/opt/my tool\" -o%n  %%x", "/t/"),
              (Argv{"/opt/my tool", "-omy file.txt", "%%x"}));
    EXPECT_EQ(f.ExpandCommand("a %f", "/t/", 3), (Argv{"a", "my file.txt"})) << "leading bytes dropped";
    // A name holding "%f" is inserted once, never expanded again.
    FileInfo tricky = FileInfo::FromStat("x%f%n", "/t/", FileStatOf(S_IFREG | 0644), true);
    // The name, with its own "%f" and "%n", is inserted once and the inserted text is never
    // expanded again.
    EXPECT_EQ(tricky.ExpandCommand("%n %f", ""), (Argv{"x%f%n", "/t/x%f%n"}));
    // A name never turns into an option, nor into two arguments, nor into shell syntax.
    FileInfo dash = FileInfo::FromStat("-rf $(x); y", "", FileStatOf(S_IFREG | 0644), true);
    // When %n forms a whole argument, "./" is put in front of it so a leading '-' is not read as
    // an option; inside "--name=%n" the name is left as it is.
    EXPECT_EQ(dash.ExpandCommand("rm %n --name=%n", ""), (Argv{"rm", "./-rf $(x); y", "--name=-rf $(x); y"}));
}

TEST(FileInfo, UpdateFromReportsWhatChanged) {
    fs::FileStat st = FileStatOf(S_IFREG | 0644, 10);
    st.mtime = {1000, true};
    FileInfo f = FileInfo::FromStat("a.txt", "/d/", st, true);
    f.listState = kStateSelected;
    // Identical stats give an empty change mask.
    EXPECT_EQ(f.UpdateFrom(FileInfo::FromStat("a.txt", "/d/", st, true)), 0u);
    st.size = 20;
    st.mtime = {2000, true};
    st.mode = S_IFREG | 0444;
    uint32_t c = f.UpdateFrom(FileInfo::FromStat("A.TXT", "/d/", st, true));
    // Each changed aspect sets its own bit; the read-only mode counts as an attribute change, and
    // "A.TXT" counts as a name change.
    EXPECT_EQ(c, changed::kSize | changed::kWriteTime | changed::kAttributes | changed::kName);
    EXPECT_EQ(f.name, "A.TXT");
    EXPECT_EQ(f.Extension(), "txt");
    EXPECT_EQ(f.size, 20u);
    // UpdateFrom leaves listState as it was, so a selected row stays selected across a refresh.
    EXPECT_EQ(f.listState, kStateSelected) << "the list state is the list's, not the file's";
}

// Refresh compares what it reads with the record before building one: the answer must be the one a fresh
// record gives, for every kind of change.
TEST(FileInfo, UpdateFromTheEntryAgreesWithUpdateFromAFreshRecord) {
    fs::FileStat base = FileStatOf(S_IFREG | 0644, 10);
    base.mtime = {1000, true};
    base.atime = {900, true};
    const std::function<void(fs::FileStat&)> changes[] = {
        [](fs::FileStat&) {},
        [](fs::FileStat& st) { st.size = 11; },
        [](fs::FileStat& st) { st.mtime.ns += 1; },
        [](fs::FileStat& st) { st.atime = {}; },
        [](fs::FileStat& st) {
            st.btime = {5, true};
        },
        [](fs::FileStat& st) { st.mode = S_IFREG | 0755; },  // executable now
        [](fs::FileStat& st) { st.uid = 7; },
        [](fs::FileStat& st) { st.gid = 7; },
        [](fs::FileStat& st) { st.isLink = true; },
        [](fs::FileStat& st) { st.compressed = true; },
        [](fs::FileStat& st) { st = FileStatOf(S_IFDIR | 0755); },  // replaced by a folder
    };
    for (size_t i = 0; i < std::size(changes); ++i) {
        fs::FileStat now = base;
        changes[i](now);
        // viaRecord and viaEntry start as identical copies; one is updated from a new record, the
        // other directly from the stat, and both the change masks and every derived field must
        // then agree.
        FileInfo viaRecord = FileInfo::FromStat("run.sh", "/d/", base, true);
        FileInfo viaEntry = viaRecord;
        const uint32_t expected = viaRecord.UpdateFrom(FileInfo::FromStat("run.sh", "/d/", now, true));
        EXPECT_EQ(viaEntry.UpdateFrom(now, true), expected) << "change " << i;
        for (uint32_t column : {kColumnName, kColumnExt, kColumnSize, kColumnModified, kColumnAccessed,
                                kColumnCreated, kColumnAttrib})
            EXPECT_EQ(viaEntry.GetColumnText(column, {}), viaRecord.GetColumnText(column, {}))
                << "change " << i;
        EXPECT_EQ(viaEntry.kind, viaRecord.kind) << "change " << i;
        EXPECT_EQ(viaEntry.attributes, viaRecord.attributes) << "change " << i;
        EXPECT_EQ(viaEntry.shellAttributes, viaRecord.shellAttributes) << "change " << i;
        EXPECT_EQ(viaEntry.Folder(), "/d/");
    }
}

// Names up to 36 bytes live in the record, longer ones on the heap; any bytes survive copies, moves and
// assignments across that line, and a part of a name assigned back to it.
TEST(FileInfo, NamesOfAnyLengthAndBytesSurviveCopiesAndMoves) {
    // The length constructor keeps the embedded NUL, which a C string would cut off, and the 0xff
    // byte is not valid UTF-8.
    const std::string nul("a\0b\xff", 4);
    // The lengths cover empty, 1, 36 (the longest kept inside the record), 37 (the shortest on the
    // heap), and 255.
    for (const std::string& text : {std::string(), std::string("a"), std::string(36, 'x'),
                                    std::string(37, 'y'), std::string(255, '\xe9'), nul}) {
        ItemName name(text);
        EXPECT_EQ(name.view(), text);
        ItemName copy = name;
        ItemName moved = std::move(name);
        EXPECT_EQ(copy, moved);
        EXPECT_EQ(moved.str(), text);
        // The targets start out both inside the record ("short") and on the heap (40 bytes), so
        // assignment is tried across every pairing of the two storages.
        for (const std::string& other : {std::string("short"), std::string(40, 'z')}) {
            ItemName target(other);
            target = copy;
            EXPECT_EQ(target.view(), text);
            target = ItemName(other);
            EXPECT_EQ(target.view(), other);
            // The source of this assignment is a part of the target's own bytes.
            target = target.substr(1);
            EXPECT_EQ(target.view(), other.substr(1));
        }
        moved = std::move(copy);
        EXPECT_EQ(moved.view(), text);
    }
    FileInfo f = FileInfo::FromStat(std::string(50, 'n') + ".TXT", "/d/", FileStatOf(S_IFREG | 0644), true);
    EXPECT_EQ(f.Extension(), "txt");
    // Extension gives the folded form and WrittenExtension the bytes as the name writes them, even
    // for a name held on the heap.
    EXPECT_EQ(f.WrittenExtension(), "TXT");
}

TEST(FileInfo, NamesThatAreNotUtf8SurviveFromTheFileSystem) {
    test::TempDir dir;
    // 0xe9 and 0xff are not valid UTF-8, so the name has to pass through as raw bytes.
    std::string name = "caf\xe9 \xff.TXT";
    test::WriteFile(dir / name, "x");
    std::vector<FileInfo> found;
    // The callback returns true to go on listing, and ListFolder returns 0 when the listing
    // succeeds.
    ASSERT_EQ(fs::ListFolder(dir.path(),
                             [&](const fs::DirEntry& e) {
                                 found.push_back(FileInfo::FromStat(e.name, dir.path(), e.stat, true));
                                 return true;
                             }),
              0);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].name, name);
    EXPECT_EQ(found[0].Extension(), "txt");
    EXPECT_EQ(found[0].GetFullPath(""), dir / name);
}

}  // namespace
}  // namespace tp
