#pragma once
// The options sheet: the pages in tabs over copies of the two option words and the language, with OK,
// Cancel, Apply and Help. OK and Apply let every page that has been shown write its part (a page may
// refuse, which keeps the sheet open on it), then hand the copies and the update flags the pages
// gathered to the options' Apply; OK then saves all settings. After an Apply the sheet offers Close in
// place of OK and Cancel; what an Apply did stays.

#include <QPushButton>
#include <QTabWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/CLangDialog.h"

namespace tp {

class CMyPropPage;
class COptions;

class COptionSheet : public CLangDialog {
    Q_OBJECT
public:
    struct Actions {
        // Takes the sheet's words, language and update flags (COptions::Apply and what follows it).
        std::function<void(uint32_t interfaceWord, uint32_t systemWord, const std::string& language,
                           uint32_t updateFlags)>
            apply;
        // Writes all settings after OK.
        std::function<void()> saveAll;
        // Shows the help of a page.
        std::function<void(unsigned pageId)> help;
    };

    COptionSheet(const COptions& options, Actions actions, QWidget* parent = nullptr);

    // Adds a page as the next tab; the sheet owns it.
    void AddPage(CMyPropPage* page);
    void SetActivePage(int index);
    CMyPropPage* ActivePage() const;
    CMyPropPage* Page(int index) const;
    int PageCount() const { return static_cast<int>(pages_.size()); }

    // The copies the pages fill.
    uint32_t& InterfaceWord() { return interfaceWord_; }
    uint32_t& SystemWord() { return systemWord_; }
    std::string& Language() { return language_; }
    // PanelUpdate flags for the panels, gathered from the pages since the last apply.
    void AddUpdateFlags(uint32_t flags) { updateFlags_ |= flags; }

    QTabWidget* Tabs() const { return tabs_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* ApplyButton() const { return applyButton_; }
    QPushButton* HelpButton() const { return helpButton_; }

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Every shown page writes its part; false (with that page made active) when one refuses.
    bool ApplyPages();
    void OnApply();
    void UpdateApplyButton();
    // The sheet's own texts and the pages' in the language now in use.
    void TranslateSheet();

    Actions actions_;
    QTabWidget* tabs_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* applyButton_;
    QPushButton* helpButton_;
    std::vector<CMyPropPage*> pages_;
    uint32_t updateFlags_ = 0;
    uint32_t systemWord_;
    uint32_t interfaceWord_;
    std::string language_;
};

}  // namespace tp
