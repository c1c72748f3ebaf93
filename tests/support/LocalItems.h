#pragma once
// The items of a real folder as a panel's local source lists them, for tests of what commands do with a
// panel's items.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "items/CLocalFinder.h"
#include "tests/items/SourceTestSupport.h"

namespace tp::test {

class LocalItems {
public:
    explicit LocalItems(const std::string& folder) : source_(&host_, &list_, env_.context, folder, "") {
        source_.Open(folder);
    }
    // The listed items of these names, in this order (a name that is not listed fails the test).
    std::vector<const FileInfo*> Pick(const std::vector<std::string>& names) const {
        std::vector<const FileInfo*> items;
        for (const std::string& name : names) {
            const int row = list_.FindItemByName(name, true);
            EXPECT_GE(row, 0) << name;
            if (row >= 0) items.push_back(list_.Items()[static_cast<size_t>(row)].get());
        }
        return items;
    }
    // Every listed item but "..", in the listing's order.
    std::vector<const FileInfo*> All() const {
        std::vector<const FileInfo*> items;
        for (const auto& item : list_.Items())
            if (!item->IsParent()) items.push_back(item.get());
        return items;
    }
    // The source's collection of the files below a folder.
    void Collect(const std::string& folder, std::vector<std::unique_ptr<FileInfo>>& out) {
        source_.CollectSubItems(folder, out);
    }

private:
    SourceEnv env_;
    RecordingHost host_;
    ItemList list_;
    CLocalFinder source_;
};

}  // namespace tp::test
