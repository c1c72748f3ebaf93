#pragma once
// Make list file (dialog 318): the list file's name (proposed: the folder's name with ".lst"; "..." picks
// an existing list file), whether folders stand for every file below them, whether to append, whether to
// store full paths, and a prefix and a suffix that make each line a command.

#include <string>

#include "app/ui/CLangDialog.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace tp {

class CFileListDlg : public CLangDialog {
    Q_OBJECT
public:
    // `folder`: the panel's folder (with a trailing "/"), where a bare name goes; `name`: the proposed name.
    CFileListDlg(QWidget* parent, std::string folder, std::string name);

    // The list file's full path: a name without "/" in the panel's folder, "~/..." in the home folder,
    // any other relative name below the panel's folder too.
    std::string FilePath() const;
    bool Recursive() const;
    bool Append() const;
    bool FullPaths() const;
    std::string Prefix() const;
    std::string Suffix() const;

    // What "..." does with a chosen file: only its name when it lies in the panel's folder, else its path.
    void TakeChosenFile(const std::string& path);

    QLineEdit* NameEdit() const { return name_; }
    QPushButton* BrowseButton() const { return browse_; }
    QCheckBox* RecursiveBox() const { return recursive_; }
    QCheckBox* AppendBox() const { return append_; }
    QCheckBox* FullPathBox() const { return fullPaths_; }
    QLineEdit* PrefixEdit() const { return prefix_; }
    QLineEdit* SuffixEdit() const { return suffix_; }

private:
    void Browse();

    std::string folder_;
    std::string shownName_;  // the name's bytes as last put into the field
    QLineEdit* name_;
    QPushButton* browse_;
    QCheckBox* recursive_;
    QCheckBox* append_;
    QCheckBox* fullPaths_;
    QLineEdit* prefix_;
    QLineEdit* suffix_;
};

}  // namespace tp
