#pragma once
// The Appearance page: the thirteen parts of the program and the per-type entries, each drawn in its own
// colours and font, edited with the Text and Background colour buttons and the font controls, and saved
// to or loaded from palette files. The page works on copies; its apply puts them in place of the
// program's entries and has the panels redraw.

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

#include "options/ColourScheme.h"
#include "options/PaletteFile.h"
#include "options/ui/CMyPropPage.h"

namespace tp {

class Appearances;
class CColorButton;
class CColorList;
class CMyButton;
class COptionSheet;
class SettingsStore;

class CColorPage : public CMyPropPage {
    Q_OBJECT
public:
    // `store` holds the colour dialog's custom colours, which are written back when the page goes.
    CColorPage(COptionSheet& sheet, Appearances& scheme, SettingsStore& store, QWidget* parent = nullptr);
    ~CColorPage() override;

    bool OnApply() override;
    // The parts' names follow the language.
    void Translate() override;

    CColorList* Parts() const { return parts_; }
    CColorList* Types() const { return types_; }
    // The page's copies as they stand.
    PageScheme Scheme() const;
    // Saves the copies to `path` ("" asks for the file); a failure is shown. Whether it was saved.
    bool SavePalette(std::string path = {});
    // Loads `path` over the copies ("" asks for the file); a refusal is shown. Whether it was loaded.
    bool LoadPalette(std::string path = {});
    // Where the palette file dialogs start: the user's colour folder when it exists, else the program's.
    static std::string PaletteFolder();

private:
    // The entry the controls edit: the types list's selected row while that list is the active one and
    // the row is a type, else the selected part. nullptr when there is none.
    Appearance* EditedEntry() const;
    CColorList* EditedList() const;
    int EditedRow() const;
    void ShowEntry();
    void EntryChanged();
    void SetListBackgrounds();
    void ChooseColor(bool background);
    void FillLists(const PageScheme& scheme);
    int SelectedPart() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    COptionSheet& sheet_;
    Appearances& scheme_;
    SettingsStore& store_;
    CustomColors customColors_;
    CColorList* parts_;
    CColorList* types_;
    bool typesActive_ = false;
    CColorButton* text_;
    CColorButton* background_;
    QToolButton* bold_;
    QToolButton* italic_;
    QToolButton* underline_;
    QComboBox* face_;
    CMyButton* add_;
    CMyButton* edit_;
    CMyButton* delete_;
    bool showing_ = false;
};

}  // namespace tp
