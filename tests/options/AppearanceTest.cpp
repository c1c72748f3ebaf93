/*
 * Checks the Appearances table in three ways. It checks the defaults SetDefaults derives from a
 * set of system colours and the range SetLineBackgrounds paints. It checks how ForItem picks an
 * entry for a file from its folder flag, extension, archive and executable state. Per-type entries
 * are pushed straight into TypeEntries and reach ForItem and ExtMap only after MapTypeEntries, so
 * every test maps after adding. The archive extension list is process-wide, set by
 * SetArchiveExtensions.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "items/FileInfo.h"
#include "options/Appearance.h"

namespace tp {
namespace {

// Builds a FileInfo under /d/ from a made-up stat: folders get the directory type bit with 0755,
// files the given permission bits, so passing 0755 makes a file executable by its mode while the
// default 0644 does not.
FileInfo Item(const std::string& name, bool folder = false, uint32_t perms = 0644) {
    fs::FileStat st;
    st.mode = folder ? (S_IFDIR | 0755) : (S_IFREG | perms);
    st.isDir = folder;
    st.isRegular = !folder;
    return FileInfo::FromStat(name, "/d/", st, true);
}

// Asks ForItem with the same four properties of the item, so a test can compare the returned
// address with a table entry.
const Appearance& EntryOf(const Appearances& a, const FileInfo& f) {
    return a.ForItem(f.IsFolder(), f.Extension(), f.IsArchive(), f.IsExecutable());
}

// Appends an owned per-type entry named by its dot-separated extension list and returns a raw
// pointer to it; the unique_ptr keeps the object in place when the vector grows, so the pointer
// stays valid while the entry is in the list.
Appearance* AddTypeEntry(Appearances& a, const std::string& extensions, uint32_t text) {
    auto e = std::make_unique<Appearance>();
    e->name = extensions;
    e->text = text;
    a.TypeEntries().push_back(std::move(e));
    return a.TypeEntries().back().get();
}

TEST(Appearance, DefaultsFollowTheTableAndTheSystemColours) {
    SystemColors sys;
    // Each system colour gets its own value, so each expectation below shows which system colour
    // an entry took.
    sys.window = 0x111111;
    sys.windowText = 0x222222;
    sys.highlight = 0x333333;
    sys.highlightText = 0x444444;
    sys.infoBackground = 0x555555;
    sys.infoText = 0x666666;
    sys.grayText = 0x777777;
    Appearances a;
    a.SetDefaults(sys);
    using namespace appearance;

    EXPECT_EQ(a.Entry(kArchive), Appearance{.name = "Archive"});
    EXPECT_EQ(a.Entry(kExecutable).text, 130u);
    EXPECT_EQ(a.Entry(kSelected).text, 0xFFFFFFu);
    EXPECT_EQ(a.Entry(kSelected).background, 0x808040u);
    EXPECT_EQ(a.Entry(kDefault).text, 0x222222u);
    EXPECT_EQ(a.Entry(kDefault).background, 0x111111u);
    EXPECT_EQ(a.Entry(kFocused).text, 0x444444u);
    EXPECT_EQ(a.Entry(kFocused).background, 0x333333u);
    EXPECT_EQ(a.Entry(kTooltip).text, 0x666666u);
    EXPECT_EQ(a.Entry(kTooltip).background, 0x555555u);
    // The viewer starts as a copy of Default, under its own name.
    Appearance viewer = a.Entry(kDefault);
    viewer.name = "Viewer";
    EXPECT_EQ(a.Entry(kViewer), viewer);

    const Appearance& caption = a.Entry(kCaption);
    EXPECT_EQ(caption.weight, 700);
    EXPECT_EQ(caption.italic, 1);
    EXPECT_EQ(caption.height, 16);
    EXPECT_EQ(caption.background, 0x333333u);
    const Appearance& inactive = a.Entry(kInactiveCaption);
    EXPECT_EQ(inactive.text, 0x777777u);
    EXPECT_EQ(inactive.shadow, 0xFFFFFFu);
    EXPECT_EQ(inactive.weight, 700);
    EXPECT_EQ(inactive.background, 0x333333u);

    EXPECT_EQ(a.Entry(kDriveLine).text, 0xFF0000u);  // blue
    EXPECT_EQ(a.Entry(kDriveLine).weight, 700);
    EXPECT_EQ(a.Entry(kFocusedLine).face, "Times New Roman");
    EXPECT_EQ(a.Entry(kFocusedLine).italic, 1);
    EXPECT_EQ(a.Entry(kSelectedLine).weight, 700);
    EXPECT_EQ(a.Entry(kCommandLine).text, 0u);
    EXPECT_EQ(a.Entry(kButtonBar).height, 14);
    EXPECT_EQ(a.Entry(kButtonBar).background, kNoColor);
    // Every program entry keeps the name ProgramEntry gives its index, across all kCount entries.
    for (int i = 0; i < kCount; ++i) EXPECT_EQ(a.Entry(i).name, ProgramEntry(i).name);

    // SetLineBackgrounds covers only the index range kInactiveCaption through kCommandLine:
    // Caption keeps its highlight background and ButtonBar keeps kNoColor.
    a.SetLineBackgrounds(0xABCDEF);
    for (int i = kInactiveCaption; i <= kCommandLine; ++i) EXPECT_EQ(a.Entry(i).background, 0xABCDEFu) << i;
    EXPECT_EQ(a.Entry(kCaption).background, 0x333333u);
    EXPECT_EQ(a.Entry(kButtonBar).background, kNoColor);
}

TEST(Appearance, EntryForAnItem) {
    // The archive extensions are global, so they are emptied again at the end of the test for the
    // tests that follow.
    SetArchiveExtensions({"zip", "rar"}, {});
    Appearances a;
    Appearance* text = AddTypeEntry(a, "txt.log", 0x0000FF);
    Appearance* rar = AddTypeEntry(a, "RAR", 0x00FF00);
    Appearance* py = AddTypeEntry(a, "py", 0xFF0000);
    a.MapTypeEntries();
    using namespace appearance;

    struct Case {
        FileInfo item;
        const Appearance* expected;
    } cases[] = {
        {Item("report.TXT"), text},                // the extension is compared in lower case
        {Item("trace.log"), text},                 // the second extension of the entry
        {Item("x.txt", true), &a.Entry(kFolder)},  // folders never take a per-type entry
        {Item("backup.rar"), rar},                 // the per-type entry beats the archive entry
        {Item("backup.zip"), &a.Entry(kArchive)},
        {Item("setup.exe"), &a.Entry(kExecutable)},
        {Item("LINK.LNK"), &a.Entry(kExecutable)},
        {Item("run.sh", false, 0755), &a.Entry(kExecutable)},  // executable by its mode
        {Item("tool.py", false, 0755), py},                    // a per-type entry still wins
        {Item("run.sh"), &a.Entry(kDefault)},
        {Item("notes.md"), &a.Entry(kDefault)},
        {Item("README"), &a.Entry(kDefault)},
        {Item(".txt"), &a.Entry(kDefault)},  // a leading dot starts no extension
    };
    // Addresses are compared, so each case checks which entry was picked, not merely that its
    // colours match.
    for (const auto& c : cases) EXPECT_EQ(&EntryOf(a, c.item), c.expected) << c.item.name;
    SetArchiveExtensions({}, {});
}

TEST(Appearance, WhenEntriesShareAnExtensionTheOneMappedLastKeepsIt) {
    Appearances a;
    Appearance* first = AddTypeEntry(a, "doc.txt", 1);
    Appearance* second = AddTypeEntry(a, "txt", 2);
    Appearance* exe = AddTypeEntry(a, "exe", 3);

    a.MapTypeEntries();
    EXPECT_EQ(a.ExtMap().Find("txt"), second);  // the last in the list wins
    EXPECT_EQ(a.ExtMap().Find("doc"), first);
    EXPECT_EQ(a.ExtMap().Find("exe"), exe);  // over the Executable entry
    // bat has no per-type entry, so it still resolves to the Executable entry.
    EXPECT_EQ(a.ExtMap().Find("bat"), &a.Entry(appearance::kExecutable));

    a.TypeEntries().clear();
    a.MapTypeEntries();
    // Mapping again after clearing the list leaves five extensions that need no type entry, and
    // txt is gone, so each call rebuilds the map rather than adding to it.
    EXPECT_EQ(a.ExtMap().Size(), 5u);
    EXPECT_EQ(a.ExtMap().Find("txt"), nullptr);
}

TEST(Appearance, EmptyPiecesOfAnExtensionListMapNothing) {
    Appearances a;
    AddTypeEntry(a, ".txt..log.", 1);
    a.MapTypeEntries();
    // ".txt..log." splits into pieces of which only txt and log are non-empty, so the map grows
    // from five to seven and the empty piece maps nothing.
    EXPECT_EQ(a.ExtMap().Size(), 7u);
    EXPECT_EQ(a.ExtMap().Find(""), nullptr);
}

}  // namespace
}  // namespace tp
