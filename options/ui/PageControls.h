#pragma once
// What the options pages share: check boxes that show bits of an option word, picture buttons, and the
// conversion of names between their bytes and the text a field shows.

#include <QCheckBox>
#include <QIcon>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace tp {

class CMyButton;

// A check box showing one option bit.
struct FlagBox {
    QCheckBox* box;
    uint32_t flag;
};

// A check box with control number `controlId` (its text comes from the table when the page is shown).
QCheckBox* NewCheckBox(QWidget* parent, unsigned controlId);
// A small picture button: the icon `iconId`, and `pressedIconId` while held down (0: the same).
CMyButton* NewPictureButton(QWidget* parent, unsigned controlId, unsigned iconId, unsigned pressedIconId = 0);

void ShowFlags(const std::vector<FlagBox>& boxes, uint32_t word);
// The bits of the checked boxes.
uint32_t CheckedFlags(const std::vector<FlagBox>& boxes);
// Every bit the boxes show.
uint32_t ShownFlags(const std::vector<FlagBox>& boxes);

QString FromBytes(const std::string& bytes);
std::string ToBytes(const QString& text);

}  // namespace tp
