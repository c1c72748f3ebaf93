#include "app/ui/ComboHistoryBox.h"

#include "app/AppCore.h"

namespace tp {
namespace {

void Fill(QComboBox* box, const std::vector<std::string>& entries) {
    box->clear();
    for (const std::string& e : entries) box->addItem(QString::fromStdString(e));
}

}  // namespace

QComboBox* NewHistoryCombo(QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Without a completer the box neither completes inline nor, on losing the focus, swaps the text for
    // an entry that differs only in case.
    box->setCompleter(nullptr);
    return box;
}

void LoadCombo(QComboBox* box, const std::string& name, std::string_view def, bool selectFirst) {
    Fill(box, TheApp().LoadCombo(name, def));
    box->setCurrentIndex(selectFirst && box->count() > 0 ? 0 : -1);
}

std::string SaveCombo(QComboBox* box, const std::string& name) {
    std::string text = box->currentText().toStdString();
    std::vector<std::string> entries;
    for (int i = 0; i < box->count(); ++i) entries.push_back(box->itemText(i).toStdString());
    TheApp().SaveCombo(name, entries, text);
    Fill(box, entries);
    box->setCurrentIndex(0);
    return text;
}

}  // namespace tp
