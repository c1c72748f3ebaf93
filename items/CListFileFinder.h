#pragma once
// The source of a panel showing the entries of a list file (Enter on a ".lst" file). It reads the file
// once, checks every line, resolves it to an existing file or folder, settles lines that name the same
// item or an item inside another listed folder (asking the user), and fills the panel with what is left.
// The lines it could not use come back to the user together after reading (the list check). Nothing is
// read again later: a list view shows the list as it was read.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/LocationKinds.h"
#include "items/CFinder.h"
#include "platform/Questions.h"

namespace tp {

// The lines of a list file that named no item.
struct ListFileProblems {
    std::vector<std::string> badLines;                    // holding a character no name can hold there
    std::vector<std::pair<std::string, int>> duplicates;  // a line, and how often its item was named (2+)
    std::vector<std::string> missing;                     // naming nothing that exists

    bool Empty() const { return badLines.empty() && duplicates.empty() && missing.empty(); }
};

// How a list-file source reaches the user while it reads. Runs on the UI thread.
class ListFileQuestions {
public:
    virtual ~ListFileQuestions() = default;
    // The question with "Apply for all" (dialog 309); a confirm:: result.
    virtual int Confirm(const ConfirmQuestion& question) = 0;
    // The list check: the lines that were not used.
    virtual void ShowProblems(const ListFileProblems& problems) = 0;
};

class CListFileFinder : public CFinder {
public:
    // `listFile`: the list file's full path. Without `questions` a conflict keeps what was listed first
    // and nothing is reported.
    CListFileFinder(PanelHost* host, ItemList* list, const SourceContext& context,
                    ListFileQuestions* questions, std::string listFile,
                    PanelView view = DefaultPanelView(kLocationListFile));
    ~CListFileFinder() override;

    // Reads the list file `path` (empty: the current one again) and fills the list. Fails when the file
    // cannot be read (the reason comes back) or the user aborts a question (no reason: nothing to tell);
    // the list is then left as it was.
    OpenResult Open(const std::string& path) override;
    // The items are local files and folders: a folder among them is walked as a local one (sizes, the
    // files below it for a list file or an archive).
    Walker MakeWalker() const override;
    // A list view shows the list as it was read: nothing to do.
    bool Refresh(bool) override { return true; }
    // The volume of the folder holding the list file.
    std::string GetRoot() const override;
    // A list view has no navigation root: it is a root itself.
    std::string GetRootOf(const std::string& path) const override { return path; }

    // What the last Open could not use.
    const ListFileProblems& Problems() const { return problems_; }

private:
    struct Node;
    struct Reading;
    // Adds the item `path` (described by `st`) named by line number `line` to the tree; false when the
    // user aborted.
    bool AddEntry(Reading& reading, size_t line, const std::string& path, const fs::FileStat& st);
    // Asks `text` about `path` under the reading's answer memory; without questions, `unasked`.
    int Ask(Reading& reading, const std::string& path, const std::string& text, int unasked);

    ListFileQuestions* questions_;
    ListFileProblems problems_;
};

}  // namespace tp
