#pragma once
// The General page: the option bits below 0x10000 (the confirmations and what a single click opens) and
// the language, chosen from the language files there are.

#include <QComboBox>
#include <QLabel>
#include <string>
#include <vector>

#include "options/ui/CMyPropPage.h"
#include "options/ui/PageControls.h"

namespace tp {

class COptionSheet;

class CGeneralPage : public CMyPropPage {
    Q_OBJECT
public:
    // `languageFolders`: where the language files are looked for, the user's first; `otherLanguagesUrl`:
    // where the "Other languages" link leads (none: no link).
    CGeneralPage(COptionSheet& sheet, std::vector<std::string> languageFolders, std::string otherLanguagesUrl,
                 QWidget* parent = nullptr);

    // The sheet's interface word keeps its bits from 0x10000 up and takes the page's; the sheet's language
    // becomes the chosen one (empty for the built-in texts).
    bool OnApply() override;
    // The texts again, and the language list, whose first entry and the link speak the new language.
    void Translate() override;

private:
    void FillLanguages();

    COptionSheet& sheet_;
    std::vector<std::string> languageFolders_;
    std::string otherLanguagesUrl_;
    std::vector<FlagBox> flags_;
    QComboBox* language_;
    QLabel* otherLanguages_;
};

}  // namespace tp
