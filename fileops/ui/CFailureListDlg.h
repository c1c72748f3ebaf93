#pragma once
// The list an operation that skipped anything shows at its end: each item it could not handle and why,
// one line each, selectable and copied whole by "Copy list". Not modal.

#include <QPlainTextEdit>
#include <vector>

#include "app/ui/CLangDialog.h"
#include "fileops/OperationHost.h"

namespace tp {

class CFailureListDlg : public CLangDialog {
    Q_OBJECT
public:
    CFailureListDlg(const std::vector<FailedItem>& failures, QWidget* parent);

    QPlainTextEdit* List() const { return list_; }

private:
    QPlainTextEdit* list_;
};

}  // namespace tp
