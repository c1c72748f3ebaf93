/*
 * Helpers the option pages use to create tagged controls and to move option bits between a word
 * and its check boxes.
 */
#include "options/ui/PageControls.h"

#include "app/ui/CLangDialog.h"
#include "app/ui/CMyButton.h"
#include "app/ui/PictureIcons.h"

namespace tp {

QCheckBox* NewCheckBox(QWidget* parent, unsigned controlId) {
    auto* box = CLangDialog::Tag(new QCheckBox(parent), controlId);
    // The object name "ctl" plus the control number lets a page find the box again with findChild.
    box->setObjectName(QString("ctl%1").arg(controlId));
    return box;
}

CMyButton* NewPictureButton(QWidget* parent, unsigned controlId, unsigned iconId, unsigned pressedIconId) {
    auto* button = CLangDialog::Tag(new CMyButton(parent), controlId);
    button->setObjectName(QString("ctl%1").arg(controlId));
    button->SetIcons(PictureIcon(iconId), pressedIconId ? PictureIcon(pressedIconId) : QIcon());
    return button;
}

void ShowFlags(const std::vector<FlagBox>& boxes, uint32_t word) {
    // A box is checked only when every bit of its flag is set: a flag of 0x6 over a word of 0x4
    // leaves it clear.
    for (const FlagBox& b : boxes) b.box->setChecked((word & b.flag) == b.flag);
}

uint32_t CheckedFlags(const std::vector<FlagBox>& boxes) {
    uint32_t word = 0;
    for (const FlagBox& b : boxes)
        if (b.box->isChecked()) word |= b.flag;
    return word;
}

uint32_t ShownFlags(const std::vector<FlagBox>& boxes) {
    uint32_t word = 0;
    for (const FlagBox& b : boxes) word |= b.flag;
    return word;
}

// FromBytes and ToBytes both use UTF-8, so a name round-trips unchanged.
QString FromBytes(const std::string& bytes) {
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string ToBytes(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

}  // namespace tp
