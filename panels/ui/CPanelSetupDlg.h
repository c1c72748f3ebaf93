#pragma once
// Panel setup (Ctrl+S): the columns shown, the sort column and direction, case-sensitive sorting, the name
// filter and the information lines of the panel's view, with a header above that previews the chosen
// columns and the sort mark. The dialog edits copies; the panel applies what changed after OK.

#include <cstdint>
#include <string>
#include <vector>

#include "app/ui/CLangDialog.h"
#include "base/PanelView.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QStandardItemModel;

namespace tp {

class CMyHeader;

class CPanelSetupDlg : public CLangDialog {
    Q_OBJECT
public:
    CPanelSetupDlg(QWidget* parent, const PanelView& view, const std::string& filter);

    // The choices (valid after OK; while open, as chosen so far).
    const std::vector<uint32_t>& Columns() const { return columns_; }
    bool ColumnsChanged() const { return columnsChanged_; }
    int Sort() const { return sort_; }
    uint32_t Flags() const { return flags_; }
    // The mask list; "*" and "*.*" come back empty.
    const std::string& Mask() const { return mask_; }

    QListWidget* ColumnList() const { return columnList_; }
    QComboBox* SortBox() const { return sortBox_; }
    QCheckBox* DescendingBox() const { return descending_; }
    QCheckBox* CaseBox() const { return caseSensitive_; }
    QLineEdit* MaskEdit() const { return maskEdit_; }
    // The box of line bit kViewCurrentItemLine, kViewSelectionLine or kViewDriveLine.
    QCheckBox* LineBox(uint32_t bit) const;
    CMyHeader* Preview() const { return preview_; }

    void accept() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillColumns(const PanelView& view);
    void FillSort(const PanelView& view);
    void OnColumnChecked();
    void OnSortChosen(int index);
    void OnDescendingToggled(bool on);
    void OnPreviewClicked(int section);
    void UpdatePreview();

    QListWidget* columnList_;
    QComboBox* sortBox_;
    QCheckBox* descending_;
    QCheckBox* caseSensitive_;
    QLineEdit* maskEdit_;
    QCheckBox* itemLine_;
    QCheckBox* selectionLine_;
    QCheckBox* driveLine_;
    CMyHeader* preview_;
    QStandardItemModel* previewModel_;

    std::vector<uint32_t> columns_;
    bool columnsChanged_ = false;
    int sort_ = 0;
    uint32_t flags_ = 0;
    std::string mask_;
};

}  // namespace tp
