/*
 * Builds the page for the low 16 bits of the interface word and for the language. Each check box
 * is kept together with its option bit in flags_, which is used to show the sheet's word and to
 * read it back on apply. The language list is filled from the language files that open correctly,
 * and it is filled again when the page is translated so that the built-in entry's text follows the
 * new language. Every click or choice marks the page modified, and apply writes into the sheet's
 * copies.
 */
#include "options/ui/CGeneralPage.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/AppCore.h"
#include "app/OptionIds.h"
#include "app/ui/CLangDialog.h"
#include "options/LanguageList.h"
#include "options/ui/COptionSheet.h"
#include "platform/Paths.h"
#include "res/ids.h"

namespace tp {
namespace {

constexpr uint32_t kGeneralPageBits = 0xFFFF;

}  // namespace

CGeneralPage::CGeneralPage(COptionSheet& sheet, std::vector<std::string> languageFolders,
                           std::string otherLanguagesUrl, QWidget* parent)
    : CMyPropPage(ids::kDlgGeneralPage, parent),
      sheet_(sheet),
      languageFolders_(std::move(languageFolders)),
      otherLanguagesUrl_(std::move(otherLanguagesUrl)) {
    auto* layout = new QVBoxLayout(this);
    // Makes one titled group holding a column of check boxes and records each box with its bit in
    // flags_, in the order given.
    auto group = [&](unsigned textId, std::initializer_list<std::pair<unsigned, uint32_t>> boxes) {
        auto* g = CLangDialog::Tag(new QGroupBox(this), textId);
        auto* column = new QVBoxLayout(g);
        for (auto [id, flag] : boxes) {
            QCheckBox* b = NewCheckBox(g, id);
            column->addWidget(b);
            flags_.push_back({b, flag});
        }
        layout->addWidget(g);
    };
    group(ids::kStrConfirmationsGroup, {{ids::kCtlConfirmOverwrite, opt::kConfirmOverwrite},
                                        {ids::kCtlConfirmReadOnly, opt::kConfirmReadOnly},
                                        {ids::kCtlConfirmDragDrop, opt::kConfirmDragDrop},
                                        {ids::kCtlConfirmSystem, opt::kConfirmSystem},
                                        {ids::kCtlConfirmExit, opt::kConfirmExit},
                                        {ids::kCtlConfirmNonEmptyFolder, opt::kConfirmNonEmptyFolder}});
    group(ids::kStrSingleClickGroup, {{ids::kCtlClickOpensFiles, opt::kSingleClickOpensFiles},
                                      {ids::kCtlClickOpensFolders, opt::kSingleClickOpensFolders}});

    auto* languageRow = new QHBoxLayout;
    auto* label = CLangDialog::Tag(new QLabel(this), ids::kStrLanguageLabel);
    language_ = new QComboBox(this);
    language_->setObjectName("ctl1107");
    label->setBuddy(language_);
    languageRow->addWidget(label);
    languageRow->addWidget(language_, 1);
    layout->addLayout(languageRow);
    otherLanguages_ = new QLabel(this);
    otherLanguages_->setObjectName("ctl1225");
    otherLanguages_->setTextFormat(Qt::RichText);
    otherLanguages_->setOpenExternalLinks(false);
    otherLanguages_->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    layout->addWidget(otherLanguages_, 0, Qt::AlignRight);
    layout->addStretch(1);

    ShowFlags(flags_, sheet.InterfaceWord());
    FillLanguages();
    // flags_ cannot be empty here, because both groups above have already added their boxes.
    setFocusProxy(flags_.front().box);
    for (const FlagBox& f : flags_) connect(f.box, &QCheckBox::clicked, this, [this] { SetModified(); });
    connect(language_, &QComboBox::activated, this, [this] { SetModified(); });
    // External links are not opened by the label; the "#" link only reports the click, and the
    // page then runs xdg-open with the configured URL.
    connect(otherLanguages_, &QLabel::linkActivated, this, [this] {
        TheApp().RunCommand({"xdg-open", otherLanguagesUrl_}, HomeFolder(), "xdg-open");
    });
}

void CGeneralPage::FillLanguages() {
    AppCore& app = TheApp();
    // The choice in the list, else the language in use, stays chosen.
    const std::string chosen =
        language_->count() ? ToBytes(language_->currentData().toString()) : sheet_.Language();
    language_->clear();
    // The built-in entry carries empty data, which is what OnApply stores when it is chosen; it is
    // also the current item whenever no file name matches the choice.
    language_->addItem(QString::fromStdString(app.Strings().Get(ids::kStrBuiltInLanguage)), QString());
    for (const std::string& name : LanguageFileNames(languageFolders_)) {
        // A file that fails the checks is not offered.
        std::optional<LanguageTables> tables = app.OpenLanguageLibrary(name, true, languageFolders_);
        if (!tables) continue;
        auto own = tables->strings.find(ids::kStrLanguageName);
        // A file that gives no name for itself is shown under its file name.
        const std::string text = own != tables->strings.end() && !own->second.empty() ? own->second : name;
        language_->addItem(FromBytes(text), FromBytes(name));
        if (name == chosen) language_->setCurrentIndex(language_->count() - 1);
    }
    // With no usable language files only the built-in entry is left, so the list is disabled.
    language_->setEnabled(language_->count() > 1);
    otherLanguages_->setVisible(app.Strings().LanguageName().empty() && !otherLanguagesUrl_.empty());
}

void CGeneralPage::Translate() {
    CMyPropPage::Translate();
    // The translated text is HTML-escaped so that it is shown as plain words inside the link
    // markup.
    otherLanguages_->setText(
        QString("<a href=\"#\">%1</a>")
            .arg(QString::fromStdString(TheApp().Strings().Get(ids::kCtlOtherLanguages)).toHtmlEscaped()));
    FillLanguages();
}

bool CGeneralPage::OnApply() {
    // Example: a word of 0x00230005 with page bits 0x0012 becomes (0x00230005 & ~0xFFFF) | 0x0012
    // = 0x00230012.
    sheet_.InterfaceWord() = (sheet_.InterfaceWord() & ~kGeneralPageBits) | CheckedFlags(flags_);
    sheet_.Language() = ToBytes(language_->currentData().toString());
    return CMyPropPage::OnApply();
}

}  // namespace tp
