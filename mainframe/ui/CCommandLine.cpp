#include "mainframe/ui/CCommandLine.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

#include "app/CommandHistory.h"
#include "mainframe/CommandLineEdit.h"
#include "options/ui/AppearanceQt.h"
#include "res/ids.h"

namespace tp {
namespace {

constexpr int kFontHeight = 14;
constexpr int kFontWeight = 600;
constexpr int kShownEntries = 5;  // the drop-down's 90 pixels of 16-pixel rows

QFont LineFont() {
    Appearance face;
    face.height = kFontHeight;
    face.weight = kFontWeight;
    return AppearanceFont(face);
}

// Byte offset in the UTF-8 form of `text` of the character position `pos`.
size_t Utf8Offset(const QString& text, int pos) {
    return static_cast<size_t>(text.left(pos).toUtf8().size());
}

bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }

// The keys the line takes before the window's shortcuts: Tab, Enter (not with Ctrl or Alt) and Esc.
bool IsLineKey(const QKeyEvent* key) {
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    if (key->key() == Qt::Key_Tab) return !(mods & Qt::ControlModifier);
    if (IsEnter(key)) return !(mods & (Qt::ControlModifier | Qt::AltModifier));
    if (key->key() == Qt::Key_Escape) return mods == Qt::NoModifier;
    return false;
}

}  // namespace

CCommandLine::CCommandLine(CommandLineHost* host, QWidget* parent) : QComboBox(parent), host_(host) {
    setObjectName("commandLine");
    setEditable(true);
    // Enter is the line's own: the box neither adds the text nor completes it from the history.
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    setMaxVisibleItems(kShownEntries);
    setFont(LineFont());
}

std::vector<std::string> CCommandLine::History() const {
    std::vector<std::string> commands;
    for (int i = 0; i < count(); ++i) commands.push_back(itemText(i).toUtf8().toStdString());
    return commands;
}

void CCommandLine::SetHistory(const std::vector<std::string>& commands) {
    const QString text = currentText();
    clear();
    for (const std::string& c : commands)
        addItem(QString::fromUtf8(c.data(), static_cast<qsizetype>(c.size())));
    setCurrentIndex(-1);
    setEditText(text);
}

// Selection and insertion

void CCommandLine::SaveSelection() {
    const QLineEdit* edit = lineEdit();
    if (edit->hasSelectedText()) {
        savedStart_ = edit->selectionStart();
        savedEnd_ = edit->selectionEnd();
    } else {
        savedStart_ = savedEnd_ = edit->cursorPosition();
    }
}

void CCommandLine::RestoreSelection() {
    QLineEdit* edit = lineEdit();
    const int size = static_cast<int>(edit->text().size());
    const int start = std::min(savedStart_, size);
    const int end = std::min(std::max(savedEnd_, start), size);
    if (end > start)
        edit->setSelection(start, end - start);
    else
        edit->setCursorPosition(start);
}

void CCommandLine::InsertText(const std::string& text) {
    if (hasFocus()) SaveSelection();
    const QString current = lineEdit()->text();
    const std::string bytes = current.toUtf8().toStdString();
    const LineText result =
        InsertIntoLine(bytes, Utf8Offset(current, savedStart_), Utf8Offset(current, savedEnd_), text);
    const QString shown = QString::fromUtf8(result.text.data(), static_cast<qsizetype>(result.text.size()));
    savedStart_ = savedEnd_ =
        static_cast<int>(QString::fromUtf8(result.text.data(), static_cast<qsizetype>(result.caret)).size());
    lineEdit()->setText(shown);
    setFocus();
    RestoreSelection();
}

// History

void CCommandLine::StepOlder() {
    if (currentIndex() < count() - 1) setCurrentIndex(currentIndex() + 1);
    setFocus();
}

void CCommandLine::StepNewer() {
    if (currentIndex() > 0) setCurrentIndex(currentIndex() - 1);
    setFocus();
}

void CCommandLine::DropHistory() {
    setFocus();
    showPopup();
}

// Keys

bool CCommandLine::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (IsLineKey(key)) {
            event->accept();
            return true;
        }
        if (windowKeys_.contains(QKeySequence(key->keyCombination()))) {
            event->ignore();
            return true;
        }
    }
    // Tab would move the focus before the key reaches keyPressEvent.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && IsLineKey(key)) {
            CompleteLastWord();
            return true;
        }
    }
    return QComboBox::event(event);
}

void CCommandLine::keyPressEvent(QKeyEvent* event) {
    if (IsEnter(event) && IsLineKey(event) && !view()->isVisible()) {
        // A held Enter runs the command once.
        if (!event->isAutoRepeat()) RunTypedText();
        return;
    }
    if (event->key() == Qt::Key_Escape && IsLineKey(event)) {
        Escape();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void CCommandLine::CompleteLastWord() {
    const std::string text = lineEdit()->text().toUtf8().toStdString();
    const std::string completed =
        tp::CompleteLastWord(text, [this](const std::string& word) { return host_->CompleteName(word); });
    lineEdit()->setText(QString::fromUtf8(completed.data(), static_cast<qsizetype>(completed.size())));
    lineEdit()->end(false);
}

void CCommandLine::RunTypedText() {
    const std::string command = currentText().trimmed().toUtf8().toStdString();
    if (!command.empty()) {
        std::vector<std::string> commands = History();
        AddCommand(commands, command);
        SetHistory(commands);
    }
    host_->ExecuteCommand(command);
    setCurrentIndex(-1);
    clearEditText();
    savedStart_ = savedEnd_ = 0;
    if (isVisible()) setFocus();
}

void CCommandLine::Escape() {
    clearEditText();
    savedStart_ = savedEnd_ = 0;
    host_->ShowCommandLine(false);
    // The key goes on: Esc also stops what the active panel is reading.
    host_->RunCommand(ids::kCmdStop);
}

// Focus

void CCommandLine::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    RestoreSelection();
    host_->CommandLineFocused();
}

void CCommandLine::focusOutEvent(QFocusEvent* event) {
    SaveSelection();
    QComboBox::focusOutEvent(event);
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) return;
    // An empty line that the user left for another place in the window goes away (with auto-hide). Its
    // own drop-down list is a window of its own, but part of the line.
    QWidget* now = QApplication::focusWidget();
    if (!now || now == window()) return;
    for (QWidget* w = now; w; w = w->parentWidget())
        if (w == this) return;
    if (currentText().trimmed().isEmpty()) host_->ShowCommandLine(false);
}

}  // namespace tp
