/*
 * The overwrite question, built on CConfirmDlg. The base gets the target's path, the overwrite
 * question text, and whether "Apply for all" is offered. A grid adds the target's icon, size and
 * modification time, the source's path elided in the middle, and then the source's own side. Older
 * ends with kOlderToAll or kOlder, depending on apply-to-all. Rename opens a two-command menu and
 * asks for a name through CNameDlg. It then ends with the chosen command's id, with the name in
 * newName_. Cancelling either step returns to the question.
 */
#include "fileops/ui/COverwriteDlg.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>

#include "app/AppCore.h"
#include "app/SizeText.h"
#include "base/Columns.h"
#include "fileops/ui/CNameDlg.h"
#include "fileops/ui/DialogText.h"
#include "options/ui/CColorStatic.h"
#include "platform/ui/IconRegistry.h"
#include "platform/ui/VisibleText.h"
#include "res/ids.h"

namespace tp {
namespace {

ConfirmQuestion BaseQuestion(const OverwriteQuestion& q) {
    return ConfirmQuestion{q.target.GetFullPath(""), TheApp().Strings().Get(ids::kStrOverwriteQuestion),
                           q.applyForAllEnabled};
}

// Folders get the folder icon, files without an extension are looked up by their full name, and
// all other files by their extension.
QIcon ItemIcon(const FileInfo& item) {
    IconRegistry& icons = IconRegistry::Instance();
    int index = item.IsFolder()            ? icons.FolderIcon()
                : item.Extension().empty() ? icons.IconForName(item.name)
                                           : icons.IconForExtension(item.Extension());
    return icons.Icon(index);
}

QLabel* PlainLabel(const QString& text, QWidget* parent, unsigned valueId = 0) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    // Named "ctl" plus the id, so the value can be found by name without being tagged for
    // translation.
    if (valueId) label->setObjectName(QString("ctl%1").arg(valueId));
    return label;
}

// One side: its icon, then "Size:" and "Last modified:" with the item's values.
void AddSide(QGridLayout* grid, int row, const FileInfo& item, unsigned iconId, unsigned sizeLabelId,
             unsigned sizeId, unsigned timeLabelId, unsigned timeId, QWidget* parent) {
    // The icon spans both of the side's rows.
    auto* icon = CLangDialog::Tag(new QLabel(parent), iconId);
    icon->setPixmap(ItemIcon(item).pixmap(32, 32));
    icon->setFixedSize(36, 36);
    grid->addWidget(icon, row, 0, 2, 1, Qt::AlignTop);
    const std::string size = FormatSize(item.size, 0, true, TheApp().Strings().Get(ids::kStrByteUnit));
    auto* sizeLabel = CLangDialog::Tag(PlainLabel(TextOf(ids::kStrSizeLabel), parent), sizeLabelId);
    auto* timeLabel = CLangDialog::Tag(PlainLabel(TextOf(ids::kStrLastModified), parent), timeLabelId);
    grid->addWidget(sizeLabel, row, 1);
    // The values are named, not tagged: no table text may replace them.
    grid->addWidget(PlainLabel(QString::fromStdString(size), parent, sizeId), row, 2);
    grid->addWidget(timeLabel, row + 1, 1);
    // The modification time is formatted as the Modified column, using the folder word and the
    // options' time format.
    const ColumnTexts texts{TheApp().Strings().Get(ids::kStrFolder), TheApp().Options().TimeFormat()};
    grid->addWidget(
        PlainLabel(QString::fromStdString(item.GetColumnText(kColumnModified, texts)), parent, timeId),
        row + 1, 2);
}

}  // namespace

COverwriteDlg::COverwriteDlg(const OverwriteQuestion& question, QWidget* parent)
    : CConfirmDlg(ids::kDlgOverwrite, BaseQuestion(question), parent), question_(question) {
    auto* grid = new QGridLayout;
    grid->setColumnStretch(2, 1);
    AddSide(grid, 0, question.target, ids::kCtlTargetIcon, ids::kCtlSizeLabel1, ids::kCtlTargetSize,
            ids::kCtlTimeLabel1, ids::kCtlTargetTime, this);
    // The full source path, elided in the middle, with the whole path in its tooltip.
    auto* source = new CColorStatic(this);
    source->setObjectName("sourcePath");
    source->SetElideMode(Qt::ElideMiddle);
    source->SetTransparent(true);
    source->setText(VisibleText(question.source.GetFullPath("")));
    source->setToolTip(source->text());
    // Ignored width, so a long path cannot widen the dialog.
    source->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    grid->addWidget(source, 2, 0, 1, 3);
    AddSide(grid, 3, question.source, ids::kCtlSourceIcon, ids::kCtlSizeLabel2, ids::kCtlSourceSize,
            ids::kCtlTimeLabel2, ids::kCtlSourceTime, this);
    Body()->addSpacing(6);
    Body()->addLayout(grid);

    older_ = Tag(new QPushButton(ControlText(ids::kCtlOlder), this), ids::kCtlOlder);
    rename_ = Tag(new QPushButton(ControlText(ids::kCtlRenameButton, ids::kStrRenameButton), this),
                  ids::kCtlRenameButton);
    AddButton(older_);
    AddButton(rename_);
    connect(older_, &QPushButton::clicked, this,
            [this] { done(ApplyToAll() ? confirm::kOlderToAll : confirm::kOlder); });
    connect(rename_, &QPushButton::clicked, this, &COverwriteDlg::OnRename);
}

void COverwriteDlg::OnRename() {
    const Texts& texts = TheApp().Strings();
    QMenu menu(this);
    menu.setObjectName("renameMenu");
    for (auto [command, fallback] : {std::pair{ids::kCmdRenameTarget, ids::kStrRenameTarget},
                                     std::pair{ids::kCmdUseDifferentName, ids::kStrUseDifferentName}}) {
        // The menu table's text is used when it has one; otherwise the fallback string is used.
        std::string text = texts.MenuText(ids::kMenuOverwriteRename, command).value_or(texts.Get(fallback));
        // The command id rides on the action and later becomes the dialog's result.
        menu.addAction(QString::fromStdString(text))->setData(command);
    }
    // The menu opens at the Rename button's top-left corner.
    QAction* chosen = menu.exec(rename_->mapToGlobal(QPoint(0, 0)));
    if (!chosen) return;
    const unsigned command = chosen->data().toUInt();
    const std::string target = question_.target.GetFullPath("");
    const unsigned promptId =
        command == ids::kCmdRenameTarget ? ids::kStrRenameTargetPrompt : ids::kStrDifferentNamePrompt;
    // The prompt is set below. The name may not be empty, must differ from the target's current
    // name, and is checked against the question's forbidden characters.
    CNameDlg names(0, 0, this, false, true, question_.forbiddenChars);
    // The menu's mnemonic ampersand is removed before the text is used as the caption.
    names.SetCaption(chosen->text().remove('&'));
    names.SetPrompt(FormatText(texts.LoadText(promptId, "s"), target));
    names.SetName(question_.target.name);
    if (names.exec() != kIdOk) return;  // back to the question
    newName_ = names.Name();
    // The result is the menu command id, so the caller can tell "rename target" from "use
    // different name".
    done(static_cast<int>(command));
}

}  // namespace tp
