#pragma once
// The System page: the system option bits. Bits the page does not show (the copy dialog's free-space
// check, for one) survive its apply.

#include <vector>

#include "options/ui/CMyPropPage.h"
#include "options/ui/PageControls.h"

namespace tp {

class COptionSheet;

class CSystemPage : public CMyPropPage {
    Q_OBJECT
public:
    explicit CSystemPage(COptionSheet& sheet, QWidget* parent = nullptr);

    bool OnApply() override;

private:
    COptionSheet& sheet_;
    std::vector<FlagBox> flags_;
};

}  // namespace tp
