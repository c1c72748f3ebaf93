// The main window's menus: menu 99 from its data in the current language, the favorites and history
// menus, the button bar's texts, and the enabling, check marks and prompts of every command.

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

#include "app/AccessKeyCheck.h"
#include "app/AppCore.h"
#include "mainframe/MainMenu.h"
#include "mainframe/MenuTexts.h"
#include "mainframe/ui/CMainFrame.h"
#include "mainframe/ui/CToolBarEx.h"
#include "panels/ui/CPanel.h"
#include "platform/ui/VisibleText.h"
#include "res/ids.h"

namespace tp {
namespace {

using namespace ids;

// Property set on each popup's menu action to hold its popup id; UpdateMenu reads it back to find
// the two history pop-ups among the submenus.
constexpr const char* kPopupProperty = "popupId";

// The menu text of a list entry whose text holds a tab before its key: the entry is shown with its
// control characters visible, the key part as it is.
QString EntryText(const std::string& text) {
    // Only the part before the first tab goes through VisibleText: for "a\tb" the result is
    // VisibleText("a"), a tab, then "b" unchanged.
    const size_t tab = text.find('\t');
    if (tab == std::string::npos) return VisibleText(text);
    return VisibleText(std::string_view(text).substr(0, tab)) + QLatin1Char('\t') +
           QString::fromStdString(text.substr(tab + 1));
}

// Actions carry their command id as data. An action whose data is no unsigned number, such as a
// submenu's action, gives 0, which UpdateMenu skips.
unsigned CommandOf(const QAction* action) {
    bool ok = false;
    const unsigned id = action->data().toUInt(&ok);
    return ok ? id : 0;
}

// The text of a menu item without its access key and key name, for tool tips.
QString PlainItemText(const std::string& text) {
    // For "&Copy && Move\tF5" the cut at the tab leaves "&Copy && Move". The doubled ampersand is
    // parked as \x01 so the removal of single ampersands spares it, and the result is "Copy &
    // Move".
    QString plain = QString::fromStdString(text.substr(0, text.find('\t')));
    plain.replace(QLatin1String("&&"), QLatin1String("\x01"));
    plain.remove(QLatin1Char('&'));
    plain.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return plain;
}

}  // namespace

// Null when the last RebuildMenus built no popup with that id.
QMenu* CMainFrame::PopupMenu(unsigned popupId) const {
    auto it = popups_.find(popupId);
    return it == popups_.end() ? nullptr : it->second;
}

// Holds only the command items BuildPopup made; favorites and history items added later are not
// stored here.
QAction* CMainFrame::MenuAction(unsigned command) const {
    auto it = menuActions_.find(command);
    return it == menuActions_.end() ? nullptr : it->second;
}

QAction* CMainFrame::ToolBarAction(unsigned command) const {
    auto it = toolActions_.find(command);
    return it == toolActions_.end() ? nullptr : it->second;
}

// Both maps are emptied first because BuildPopup refills them for the new bar; the pointers they
// held belonged to the old one.
void CMainFrame::RebuildMenus() {
    popups_.clear();
    menuActions_.clear();
    // The old bar goes with its menus.
    auto* bar = new QMenuBar(this);
    bar->setObjectName("menuBar");
    setMenuBar(bar);
    const Texts& texts = TheApp().Strings();
    // Context text for access-key reports. BuildPopup appends " > " and each popup title, so a
    // nested item's report names its whole path.
    const std::string context = "\nin menu " + std::to_string(kMenuMain);
    // This checker compares the top-level titles with each other; every popup gets its own checker
    // for its items.
    AccessKeyCheck keys(texts, context);
    for (const MenuEntry& popup : MainMenu()) {
        QMenu* menu = BuildPopup(popup, bar, context);
        keys.Check(menu->title().toStdString(), popup.id);
        bar->addMenu(menu);
    }
    // Needs the new popups_ entry for the favorites popup, so it runs after the bar is built.
    RebuildFavoritesMenu();
    // Texts of the toolbar's commands follow the language too.
    for (auto& [command, action] : toolActions_) {
        // Each toolbar action names, in its textFrom property, the menu item whose text it takes;
        // with no such item its text is emptied.
        const MenuEntry* item = FindMenuItem(action->property("textFrom").toUInt());
        action->setText(item ? PlainItemText(MenuItemText(texts, *item)) : QString());
    }
}

QMenu* CMainFrame::BuildPopup(const MenuEntry& popup, QWidget* parent, const std::string& context) {
    const Texts& texts = TheApp().Strings();
    // The popup is registered in popups_ before its items, and submenus are built recursively with
    // the title path extended.
    auto* menu = new QMenu(QString::fromStdString(MenuItemText(texts, popup)), parent);
    menu->menuAction()->setProperty(kPopupProperty, popup.id);
    popups_[popup.id] = menu;
    const std::string inner = context + " > " + MenuItemText(texts, popup);
    AccessKeyCheck keys(texts, inner);
    for (const MenuEntry& entry : popup.items) {
        switch (entry.kind) {
            case MenuEntry::Kind::Separator: menu->addSeparator(); break;
            case MenuEntry::Kind::Command: {
                const std::string text = MenuItemText(texts, entry);
                keys.Check(text, entry.id);
                menuActions_[entry.id] = AddCommandItem(menu, QString::fromStdString(text), entry.id);
                break;
            }
            case MenuEntry::Kind::Popup: {
                QMenu* sub = BuildPopup(entry, menu, inner);
                keys.Check(sub->title().toStdString(), entry.id);
                menu->addMenu(sub);
                break;
            }
        }
    }
    // Enabling, checks and prompts are recomputed each time the menu opens; on closing, the idle
    // prompt returns to the status bar.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] { UpdateMenu(menu); });
    connect(menu, &QMenu::aboutToHide, this, &CMainFrame::ShowIdlePrompt);
    menu->installEventFilter(this);
    // Qt runs aboutToShow slots in connection order, so UpdateMenu first runs on the old items;
    // FillHistoryMenu then rebuilds them and calls UpdateMenu itself.
    if (popup.id == kPopupViewHistory || popup.id == kPopupEditHistory) {
        const DynamicList list =
            popup.id == kPopupViewHistory ? DynamicList::ViewHistory : DynamicList::EditHistory;
        connect(menu, &QMenu::aboutToShow, this, [this, menu, list] { FillHistoryMenu(menu, list); });
    }
    return menu;
}

// With a null before, the action is appended. The menu owns the action, and triggering it
// dispatches id.
QAction* CMainFrame::AddCommandItem(QMenu* menu, const QString& text, unsigned id, QAction* before) {
    auto* action = new QAction(text, menu);
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { Dispatch(id); });
    menu->insertAction(before, action);
    return action;
}

void CMainFrame::RebuildFavoritesMenu() {
    QMenu* menu = PopupMenu(kPopupFavorites);
    if (!menu) return;
    // Everything above the fixed separator, Add and Edit goes.
    QList<QAction*> actions = menu->actions();
    // The last three actions are the fixed separator, Add and Edit: with eight actions, i runs
    // from 0 to 4 and deletes the five favorites.
    for (qsizetype i = 0; i + 3 < actions.size(); ++i) delete actions[i];
    const CRecentFileListEx& favorites = TheApp().Favorites();
    // Each new item is inserted before this first remaining action, which keeps the favorites in
    // list order above it.
    QAction* first = menu->actions().value(0);
    // Capped by the favorite command id range, so favorites beyond it get no item.
    const size_t count = std::min<size_t>(favorites.Size(), kCmdFavoriteLast - kCmdFavoriteFirst + 1);
    for (size_t i = 0; i < count; ++i) {
        QAction* action = AddCommandItem(menu, EntryText(FavoriteMenuText(favorites.GetName(i), i)),
                                         kCmdFavoriteFirst + static_cast<unsigned>(i), first);
        action->setStatusTip(
            VisibleText(DynamicPrompt(TheApp().Strings(), DynamicList::Favorites, favorites.GetPath(i))));
    }
}

void CMainFrame::FillHistoryMenu(QMenu* menu, DynamicList list) {
    menu->clear();
    const CRecentFileList& files =
        list == DynamicList::ViewHistory ? TheApp().ViewedFiles() : TheApp().EditedFiles();
    const unsigned first = list == DynamicList::ViewHistory ? kCmdViewHistoryFirst : kCmdEditHistoryFirst;
    // The list is read until its first empty entry, and item i gets command first + i.
    for (size_t i = 0; i < files.Size() && !files.Get(i).empty(); ++i) {
        QAction* action =
            AddCommandItem(menu, VisibleText(HistoryMenuText(files.Get(i), files.DisplayLength())),
                           first + static_cast<unsigned>(i));
        action->setStatusTip(VisibleText(DynamicPrompt(TheApp().Strings(), list, files.Get(i))));
        action->setToolTip(VisibleText(files.Get(i)));
    }
    // The tips hold the full path, and menus hide tips unless told otherwise.
    menu->setToolTipsVisible(true);
    UpdateMenu(menu);
}

void CMainFrame::FillFolderHistoryMenu(QMenu* menu) {
    menu->clear();
    const CRecentFileList& folders = TheApp().FolderHistory();
    const size_t count = std::min<size_t>(folders.Size(), kCmdFolderHistoryLast - kCmdFolderHistoryFirst + 1);
    // Capped by the folder history command range and stopped at the first empty entry.
    for (size_t i = 0; i < count && !folders.Get(i).empty(); ++i) {
        QAction* action =
            AddCommandItem(menu, VisibleText(HistoryMenuText(folders.Get(i), folders.DisplayLength())),
                           kCmdFolderHistoryFirst + static_cast<unsigned>(i));
        action->setStatusTip(
            VisibleText(DynamicPrompt(TheApp().Strings(), DynamicList::FolderHistory, folders.Get(i))));
        // The item is shortened; its tip has the whole folder.
        action->setToolTip(VisibleText(folders.Get(i)));
    }
    menu->setToolTipsVisible(true);
}

void CMainFrame::ShowFolderHistoryMenu(QPoint globalPos, CPanel* panel) {
    // The menu lives on the stack: exec blocks until it closes, and its items go with it.
    QMenu menu(this);
    menu.setObjectName("folderHistoryMenu");
    FillFolderHistoryMenu(&menu);
    menu.installEventFilter(this);
    // Set before exec, since a chosen item's Dispatch runs while exec is still running.
    historyPanel_ = panel;
    connect(&menu, &QMenu::aboutToHide, this, &CMainFrame::ShowIdlePrompt);
    menu.exec(globalPos);
}

void CMainFrame::UpdateMenu(QMenu* menu) {
    const Texts& texts = TheApp().Strings();
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        if (QMenu* sub = action->menu()) {
            // The history pop-ups are disabled while their list is empty.
            const unsigned popup = sub->menuAction()->property(kPopupProperty).toUInt();
            if (popup == kPopupViewHistory) action->setEnabled(!TheApp().ViewedFiles().Get(0).empty());
            if (popup == kPopupEditHistory) action->setEnabled(!TheApp().EditedFiles().Get(0).empty());
            continue;
        }
        const unsigned id = CommandOf(action);
        if (!id) continue;
        const bool enabled = IsCommandEnabled(id);
        const bool checked = IsCommandChecked(id);
        action->setEnabled(enabled);
        // Only checked items are checkable, so that no item shows an empty box.
        action->setCheckable(checked);
        action->setChecked(checked);
        // Items of dynamic ranges keep the prompt set when their list was filled. Others get the
        // command prompt, with the reason from WhyDisabled when disabled and 0 otherwise.
        if (!FindDynamicRange(id))
            action->setStatusTip(
                QString::fromStdString(CommandPrompt(texts, id, enabled ? 0 : WhyDisabled(id)).prompt));
    }
}

void CMainFrame::UpdateCommandStates() {
    // Without a toolbar, neither the toolbar actions nor the button bar are updated.
    if (!toolBar_) return;
    const Texts& texts = TheApp().Strings();
    for (auto& [command, action] : toolActions_) {
        const bool enabled = IsCommandEnabled(command);
        action->setEnabled(enabled);
        const CommandPromptText prompt = CommandPrompt(texts, command, enabled ? 0 : WhyDisabled(command));
        action->setStatusTip(QString::fromStdString(prompt.prompt));
        // Without a tip of its own a button is named by its menu text.
        action->setToolTip(prompt.tip.empty() ? action->text() : QString::fromStdString(prompt.tip));
    }
    // Buttons are updated by index; a button's tip is the prompt's tip even when that is empty.
    for (int i = 0; i < buttonBar_->ButtonCount(); ++i) {
        const unsigned command = buttonBar_->Command(i);
        const bool enabled = IsCommandEnabled(command);
        const CommandPromptText prompt = CommandPrompt(texts, command, enabled ? 0 : WhyDisabled(command));
        QWidget* button = buttonBar_->Button(i);
        button->setEnabled(enabled);
        button->setStatusTip(QString::fromStdString(prompt.prompt));
        button->setToolTip(QString::fromStdString(prompt.tip));
    }
}

void CMainFrame::SetButtonBarTexts() {
    const Texts& texts = TheApp().Strings();
    // Holds the button texts separated by tabs, one part per button in button order; parts beyond
    // the last button are ignored.
    const std::string all = texts.Get(kStrButtonBarTexts);
    size_t start = 0;
    for (int i = 0; i < buttonBar_->ButtonCount(); ++i) {
        const size_t tab = all.find('\t', start);
        const std::string part =
            all.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        buttonBar_->SetButtonText(i, QString::fromStdString(part),
                                  QString::fromStdString(CommandPrompt(texts, buttonBar_->Command(i)).tip));
        // After the last part, start moves to the end, so further buttons get empty text: for
        // "A\tB" and three buttons, the texts are "A", "B" and "".
        start = tab == std::string::npos ? all.size() : tab + 1;
    }
}

}  // namespace tp
