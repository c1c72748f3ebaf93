#pragma once
// The Search dialog: the name masks, the folders to search (";" between them, "..." adds one), whether to
// go into subfolders and list folders too, and a text the files must hold. The three text fields keep
// their histories (Settings\Filters, SearchPathes and TextFilters, 25 entries each).

#include <string>

#include "app/ui/CLangDialog.h"

class QCheckBox;
class QComboBox;
class QPushButton;

namespace tp {

class CSearchDlg : public CLangDialog {
    Q_OBJECT
public:
    // `folder`: the panel's current folder, the start text of the folder field.
    CSearchDlg(QWidget* parent, const std::string& folder);

    // What Start took; each text is then at the front of its history.
    const std::string& Masks() const { return masks_; }
    const std::string& Folders() const { return folders_; }
    const std::string& FindText() const { return findText_; }
    bool Recursive() const;
    bool FoldersAlso() const;
    bool CaseSensitive() const;
    bool WholeWords() const;

    // "...": appends `folder` to the folder field, after a ";" unless the text already ends with one.
    void AppendFolder(const std::string& folder);

    QComboBox* MaskBox() const { return maskBox_; }
    QComboBox* FolderBox() const { return folderBox_; }
    QComboBox* TextBox() const { return textBox_; }
    QPushButton* BrowseButton() const { return browse_; }

    void accept() override;

private:
    void Browse();

    std::string startFolder_;
    QComboBox* maskBox_;
    QComboBox* folderBox_;
    QPushButton* browse_;
    QCheckBox* recursive_;
    QCheckBox* foldersAlso_;
    QComboBox* textBox_;
    QCheckBox* caseSensitive_;
    QCheckBox* wholeWords_;
    std::string masks_, folders_, findText_;
};

}  // namespace tp
