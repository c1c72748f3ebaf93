#pragma once
// The list-file commands of a panel: Make file list (Ctrl+L) writes the panel's chosen items into a list
// file; Save result writes what a result view shows; and the questions and the list check of a list file
// being read, shown as dialogs over the main window.

#include <QPointer>
#include <QWidget>

#include "items/CListFileFinder.h"

namespace tp {

class CPanel;
class PanelFrame;

namespace PanelListFiles {

// Make file list: with nothing selected the Select files dialog first, again after each OK until it is
// cancelled; then the Make list file dialog, and on OK the list file of the selected items (or the
// focused one), each unselected as it is taken. The folder of the list file is then read again wherever
// it is shown.
void MakeFileList(CPanel& panel, PanelFrame& frame);
// Save result: a search's results go to a list file of the user's choosing (full paths); a list view's
// items are written back to its own list file.
void SaveResult(CPanel& panel, PanelFrame& frame);

}  // namespace PanelListFiles

// The questions of a list file being read (dialog 309) and its list check (dialog 222), owned by `owner`.
class QtListFileQuestions : public ListFileQuestions {
public:
    explicit QtListFileQuestions(QWidget* owner) : owner_(owner) {}
    int Confirm(const ConfirmQuestion& question) override;
    void ShowProblems(const ListFileProblems& problems) override;

private:
    QPointer<QWidget> owner_;
};

}  // namespace tp
