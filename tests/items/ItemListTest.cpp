/*
 * Checks how ItemList orders, inserts and tracks FileInfo rows. A SortOrder gives a signed column
 * (negative means descending), a case rule and flags that put executables or archives first.
 * Before is the comparison that the full sort of FillList or SortItems, one-by-one AddItem and
 * batch AddItems must all match. The list also keeps a focused row and a count of selected rows,
 * and these must follow their items through re-sorting, removal and replacement of the item set.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <random>

#include "base/Columns.h"
#include "items/ItemList.h"

namespace tp {
namespace {

// Every item gets the folder "/d/"; tests that need other folders set them afterwards.
std::unique_ptr<FileInfo> Item(const std::string& name, uint64_t size = 0, bool folder = false) {
    fs::FileStat st;
    st.mode = folder ? (S_IFDIR | 0755) : (S_IFREG | 0644);
    st.isDir = folder;
    st.isRegular = !folder;
    st.size = size;
    auto f = std::make_unique<FileInfo>(FileInfo::FromStat(name, "/d/", st, true));
    return f;
}

std::vector<std::string> Names(const ItemList& list) {
    std::vector<std::string> names;
    for (const auto& f : list.Items()) names.push_back(f->name);
    return names;
}

class ItemListTest : public ::testing::Test {
protected:
    // The elements of an initializer_list are const, so a unique_ptr cannot be moved out of them;
    // each item is copied into a new one instead.
    void Fill(std::initializer_list<std::unique_ptr<FileInfo>> items) {
        for (auto& i : items) list.Append(std::make_unique<FileInfo>(*i));
    }
    ItemList list;
};

TEST_F(ItemListTest, ParentAndFoldersLeadInBothDirections) {
    // The parent ".." must come first and folders right after it, for every key in both
    // directions; the order between the two folders is left open because some keys tie them.
    for (int sort : {1, -1, 4, -4, 2, -2, 16, -16}) {
        SCOPED_TRACE(sort);
        ItemList l;
        l.SetOrder({sort});
        l.Append(Item("b.txt", 5));
        l.Append(Item("zdir", 0, true));
        l.Append(std::make_unique<FileInfo>(FileInfo::Parent("/d/")));
        l.Append(Item("a.txt", 7));
        l.Append(Item("adir", 0, true));
        l.FillList();
        auto n = Names(l);
        EXPECT_EQ(n[0], "..");
        EXPECT_TRUE((n[1] == "adir" && n[2] == "zdir") || (n[1] == "zdir" && n[2] == "adir"));
    }
}

TEST_F(ItemListTest, SortKeys) {
    struct Case {
        int sort;
        SortOrder extra;
        std::vector<std::string> expected;
    } cases[] = {
        {4, {}, {"b", "c", "a", "d"}},   // by size, names break ties
        {-4, {}, {"d", "a", "c", "b"}},  // descending: the tie order reverses too
        {1, {}, {"a", "b", "c", "d"}},
        {-1, {}, {"d", "c", "b", "a"}},
    };
    for (const auto& c : cases) {
        ItemList l;
        SortOrder o = c.extra;
        o.sort = c.sort;
        l.SetOrder(o);
        l.Append(Item("c", 1));
        l.Append(Item("a", 2));
        l.Append(Item("b", 1));
        l.Append(Item("d", 3));
        l.FillList();
        EXPECT_EQ(Names(l), c.expected) << c.sort;
    }
}

TEST_F(ItemListTest, ExecutablesAndArchivesFirst) {
    SetArchiveExtensions({"zip"}, {});
    for (bool execFirst : {true, false}) {
        ItemList l;
        // The fourth field puts archives first; with the third also set, executables go ahead of
        // archives.
        l.SetOrder({2, false, execFirst, true});
        l.Append(Item("a.txt"));
        l.Append(Item("setup.exe"));
        l.Append(Item("pack.zip"));
        l.FillList();
        using V = std::vector<std::string>;
        V expected = execFirst ? V{"setup.exe", "pack.zip", "a.txt"} : V{"pack.zip", "setup.exe", "a.txt"};
        EXPECT_EQ(Names(l), expected);
    }
    SetArchiveExtensions({}, {});
}

TEST_F(ItemListTest, CaseRuleOfTheView) {
    for (bool cs : {false, true}) {
        ItemList l;
        l.SetOrder({1, cs});
        l.Append(Item("b"));
        l.Append(Item("B"));
        l.Append(Item("a"));
        l.FillList();
        using V = std::vector<std::string>;
        // Case-sensitive order puts the upper-case "B" ahead of both lower-case names, while the
        // case-insensitive order keeps "b" ahead of "B".
        V expected = cs ? V{"B", "a", "b"} : V{"a", "b", "B"};
        EXPECT_EQ(Names(l), expected);
    }
}

TEST_F(ItemListTest, UnsortedKeepsSourceOrder) {
    // Sort 0 keeps the source order, and AddItem appends at the end without sorting.
    list.SetOrder({0});
    list.Append(Item("z"));
    list.Append(Item("a"));
    list.FillList();
    list.AddItem(Item("m"));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"z", "a", "m"}));
}

// The order must stay a strict weak ordering with many equal keys in both directions: inserting one
// by one lands where a full sort puts an item.
TEST_F(ItemListTest, InsertionAgreesWithSortingOnEqualKeys) {
    // With a fixed seed, names are drawn from 5 letters and 3 extensions and sizes from 0 to 3, so
    // equal keys are common in every order.
    std::mt19937 rng(7);
    for (int sort : {4, -4, 2, -2, 1, -1}) {
        ItemList a, b;
        a.SetOrder({sort});
        b.SetOrder({sort});
        for (int i = 0; i < 300; ++i) {
            std::string name = std::string(1, static_cast<char>('a' + rng() % 5)) + "." +
                               std::string(1, static_cast<char>('x' + rng() % 3));
            uint64_t size = rng() % 4;
            bool folder = rng() % 7 == 0;
            a.Append(Item(name, size, folder));
            b.AddItem(Item(name, size, folder));
        }
        a.FillList();
        for (int i = 0; i < a.Count(); ++i) {
            // Before must never call an item earlier than itself, and no row may come before the
            // row above it, both after FillList (list a) and after one-by-one AddItem (list b).
            EXPECT_FALSE(a.Before(*a.GetItem(i), *a.GetItem(i)));
            if (i) {
                EXPECT_FALSE(a.Before(*a.GetItem(i), *a.GetItem(i - 1))) << sort << " at " << i;
            }
        }
        for (int i = 1; i < b.Count(); ++i) EXPECT_FALSE(b.Before(*b.GetItem(i), *b.GetItem(i - 1))) << sort;
    }
}

// Items that sort equal (one name in several folders, as search results are) keep the order they
// arrived in, after the equal ones already listed, however they come: one by one, in a small batch, or
// in a batch large enough to be merged.
TEST_F(ItemListTest, EqualItemsKeepTheirArrivalOrder) {
    // The batch sizes cover a single item, a small batch and a batch large enough to be merged;
    // every item has the same name in a different folder.
    for (size_t batch : {size_t(1), size_t(3), size_t(300)}) {
        ItemList l;
        l.SetOrder({static_cast<int>(kColumnName)});
        std::vector<std::string> arrived;
        auto make = [&](size_t i) {
            auto item = Item("same.txt");
            item->SetFolder("/" + std::to_string(i) + "/");
            arrived.push_back(item->Folder());
            return item;
        };
        l.AddItem(make(0));
        std::vector<std::unique_ptr<FileInfo>> items;
        for (size_t i = 1; i <= batch; ++i) items.push_back(make(i));
        l.AddItems(std::move(items));
        std::vector<std::string> shown;
        for (const auto& f : l.Items()) shown.push_back(f->Folder());
        EXPECT_EQ(shown, arrived) << "batch of " << batch;
    }
}

TEST_F(ItemListTest, FocusFollowsItsItemThroughRefillsAndRemovals) {
    list.SetOrder({1});
    Fill({Item("c"), Item("a"), Item("b")});
    list.FillList();
    EXPECT_EQ(list.FocusIndex(), 0);
    std::string b = "b";
    // FocusItemByName returns the row it focused; in ascending order b is row 1.
    EXPECT_EQ(list.FocusItemByName(&b, true), 1);
    list.SetOrder({-1});
    // Reversed, the order is c, b, a, so b is still on row 1, and the focus moves with the item
    // rather than staying on a row.
    list.FillList();
    EXPECT_EQ(list.GetFocusedItem()->name, "b");
    EXPECT_EQ(list.FocusIndex(), 1);
    list.RemoveItem(0);  // "c"
    EXPECT_EQ(list.GetFocusedItem()->name, "b");
    std::string missing = "zz";
    // A name not in the list puts the focus on row 0 and returns 0.
    EXPECT_EQ(list.FocusItemByName(&missing, true), 0);
    EXPECT_FALSE(list.FocusItem(99)) << "a row outside the list focuses row 0";
    EXPECT_EQ(list.FocusIndex(), 0);
    // Removing a row outside the list returns nullptr.
    EXPECT_EQ(list.RemoveItem(5), nullptr);
}

TEST_F(ItemListTest, ParentIsNeverSelected) {
    list.Append(std::make_unique<FileInfo>(FileInfo::Parent("/d/")));
    list.Append(Item("a"));
    list.FillList();
    // The parent row cannot be marked at all.
    EXPECT_FALSE(list.SetSelected(0, true));
    EXPECT_FALSE(list.IsSelected(0));
    EXPECT_FALSE(list.SetSelected(1, true));
    // The return value matches the mark the row had before the call: false the first time, true
    // once the row is already selected.
    EXPECT_TRUE(list.SetSelected(1, true));
    EXPECT_EQ(list.SelectedCount(), 1);
}

// The keyed sort and the batch merge give exactly the order of Before, item for item, over texts that
// agree in their first 16 bytes, letters that differ in case only, invalid and negative times, and
// every order and flag.
TEST_F(ItemListTest, KeyedSortAndMergeKeepTheOrderOfBefore) {
    std::mt19937 rng(11);
    // Some stems share more than 16 bytes and differ only after that; others differ only in case,
    // or are non-ASCII UTF-8.
    const std::string stems[] = {"document 000123 report",  "Document 000123 Report", "a", "B", "_x", "[y",
                                 "document 000123 reportz", "\xc3\xa9t\xc3\xa9"};
    const std::string exts[] = {"", ".txt", ".TXT", ".tar.gz", ".sh", ".zip", ".a_very_long_extension_x"};
    SetArchiveExtensions({"zip", "gz"}, {});
    std::vector<std::unique_ptr<FileInfo>> pool;
    for (int i = 0; i < 520; ++i) {
        const bool folder = rng() % 6 == 0;
        auto item = Item(stems[rng() % 8] + std::to_string(rng() % 3) + exts[rng() % 7], rng() % 3, folder);
        if (rng() % 5 == 0) item->kind |= kKindExecutable;
        // Write times run from -2 to 2, about a quarter of them flagged invalid, so negative times
        // and invalid ones both meet the comparison.
        item->SetWriteTime({static_cast<int64_t>(rng() % 5) - 2, rng() % 4 != 0});
        item->SetAccessTime({static_cast<int64_t>(rng() % 3), rng() % 2 != 0});
        item->SetTypeName(rng() % 2 ? "Text" : "text");
        item->SetComment(stems[rng() % 8]);
        item->SetFolder(rng() % 2 ? "/d/" : "/D/");
        pool.push_back(std::move(item));
    }
    pool.push_back(std::make_unique<FileInfo>(FileInfo::Parent("/d/")));
    auto copies = [&pool] {
        std::vector<std::unique_ptr<FileInfo>> out;
        // Every order starts from a deep copy of the same pool, so each variant sorts identical
        // input in the same arrival order.
        for (const auto& item : pool) out.push_back(std::make_unique<FileInfo>(*item));
        return out;
    };
    auto names = [](const std::vector<std::unique_ptr<FileInfo>>& items) {
        std::vector<std::string> out;
        for (const auto& item : items)
            out.push_back(item->GetFullPath("") + "|" + std::to_string(item->size));
        return out;
    };
    for (int column : {1, 2, 4, 8, 16, 32, 64, 128, 512, 1024})
        for (int sign : {1, -1})
            for (int flags : {0, 1, 6, 7}) {
                const SortOrder order{sign * column, (flags & 1) != 0, (flags & 2) != 0, (flags & 4) != 0};
                SCOPED_TRACE(testing::Message() << "sort " << order.sort << " flags " << flags);
                ItemList reference;
                reference.SetOrder(order);
                auto expected = copies();
                // std::stable_sort keeps the pool order among items that Before calls equal, so
                // SortItems and the merge must keep arrival order for those items too.
                std::stable_sort(expected.begin(), expected.end(),
                                 [&](const auto& a, const auto& b) { return reference.Before(*a, *b); });
                ItemList sorted;
                sorted.SetOrder(order);
                for (auto& item : copies()) sorted.Append(std::move(item));
                sorted.SortItems();
                EXPECT_EQ(names(sorted.Items()), names(expected));
                // Arriving in two large batches, unsorted, the items end up in the same order.
                ItemList merged;
                merged.SetOrder(order);
                auto all = copies();
                const auto half = all.begin() + static_cast<std::ptrdiff_t>(all.size() / 2);
                // The pool is split into two unsorted halves that arrive as separate batches, so
                // the second batch has to be merged into the first, already sorted one.
                merged.AddItems({std::make_move_iterator(all.begin()), std::make_move_iterator(half)});
                merged.AddItems({std::make_move_iterator(half), std::make_move_iterator(all.end())});
                EXPECT_EQ(names(merged.Items()), names(expected));
            }
    SetArchiveExtensions({}, {});
}

// The kept count must equal the marks through every way items enter and leave the list.
TEST_F(ItemListTest, SelectedCountFollowsEveryChange) {
    auto marked = [](const std::string& name) {
        auto item = Item(name);
        // The mark is set on the item before it enters the list, so the list has to count it as it
        // arrives.
        item->listState |= kStateSelected;
        return item;
    };
    auto counted = [this] {
        int n = 0;
        for (int row = 0; row < list.Count(); ++row) n += list.IsSelected(row);
        return n;
    };
    list.SetOrder({1});
    list.Append(marked("a"));
    list.Append(Item("b"));
    list.FillList();
    EXPECT_EQ(list.SelectedCount(), 1);
    list.AddItem(marked("c"));
    EXPECT_EQ(list.SelectedCount(), 2);
    std::vector<std::unique_ptr<FileInfo>> batch;
    // Rows where i % 3 is 0 are marked: 0, 3, ..., 297, which is 100 items; together with a and c
    // that gives the 102 checked below.
    for (int i = 0; i < 300; ++i)
        batch.push_back(i % 3 ? Item("n" + std::to_string(i)) : marked("m" + std::to_string(i)));
    list.AddItems(std::move(batch));
    EXPECT_EQ(list.SelectedCount(), 102);
    list.SetSelected(1, !list.IsSelected(1));
    EXPECT_EQ(list.SelectedCount(), counted());
    list.RemoveItem(0);
    EXPECT_EQ(list.SelectedCount(), counted());
    // TakeItems empties the list and resets the count; SetItems then has to count the returned
    // marks again.
    auto items = list.TakeItems();
    EXPECT_EQ(list.SelectedCount(), 0);
    list.SetItems(std::move(items));
    EXPECT_EQ(list.SelectedCount(), counted());
    list.ClearItems();
    EXPECT_EQ(list.SelectedCount(), 0);
}

}  // namespace
}  // namespace tp
