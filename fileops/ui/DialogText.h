#pragma once
// Texts of the file operation dialogs: by number from the table, and names or paths shown so that no
// character in them can hide or fake text.

#include <QString>
#include <string>
#include <string_view>

class QBoxLayout;
class QDialog;
class QPushButton;
class QWidget;

namespace tp {

class CColorStatic;

// The text with number `id`.
QString TextOf(unsigned id);
// A control's text: its own number's text, else (controls whose text is new on this system) the text
// `fallbackId`.
QString ControlText(unsigned ctlId, unsigned fallbackId = 0);
// A message that may hold names: its line breaks stay, every other control character shows as a mark.
QString DisplayText(std::string_view bytes);
// The bytes a user typed into a field that was filled with QString::fromUtf8(`original`): while the text
// still begins with what was shown for `original`, those bytes are kept, so a name that is not UTF-8
// survives the round trip through the field.
std::string BytesFromField(const QString& typed, const std::string& original);
// The line at the top of an operation's dialog that names what it works on ("Copy 'a.txt'"), fitted to the
// dialog's width.
CColorStatic* OperationTitleLine(QWidget* parent, const std::string& title);
// The OK and Cancel buttons at the bottom right of `layout`, accepting and rejecting `dialog`; returns OK.
QPushButton* AddOkCancel(QDialog& dialog, QBoxLayout* layout);

}  // namespace tp
