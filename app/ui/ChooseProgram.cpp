/*
 * Runs a modal file dialog for one existing file, preset from the caller's path, and writes the
 * choice back in the file system's byte form. A chosen file that FindProgram cannot resolve is
 * still returned as chosen, after a warning box.
 */
#include "app/ui/ChooseProgram.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include "app/AppCore.h"
#include "platform/ProcessLauncher.h"
#include "res/ids.h"

namespace tp {

bool ChooseProgram(QWidget* parent, std::string& path) {
    const Texts& texts = TheApp().Strings();
    QFileDialog dialog(parent, QString::fromStdString(texts.Get(ids::kStrSelectProgram)));
    dialog.setObjectName("chooseProgram");
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilter(QString::fromStdString(texts.Get(ids::kStrAllFilesFilter)));
    // A name without a folder is looked up the way it would be started.
    const std::string current = ProcessLauncher::FindProgram(path).value_or(path);
    if (!current.empty()) {
        const QString shown = QFile::decodeName(QByteArray::fromStdString(current));
        // Only a path with a slash sets the starting folder; a bare name that FindProgram did not
        // resolve is only preselected.
        if (current.find('/') != std::string::npos) dialog.setDirectory(QFileInfo(shown).absolutePath());
        dialog.selectFile(shown);
    }
    // On Cancel, or with no file selected, `path` is left untouched.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
    // encodeName turns the dialog's QString into the file system's bytes, the reverse of the
    // decodeName above.
    const QByteArray chosen = QFile::encodeName(dialog.selectedFiles().front());
    path.assign(chosen.constData(), static_cast<size_t>(chosen.size()));
    if (!ProcessLauncher::FindProgram(path))
        TheApp().Ask().MessageBox(FormatText(TheApp().LoadText(ids::kStrNotExecutable, "s"), path),
                                  texts.Get(ids::kStrProgramName), mb::kOk | mb::kIconWarning);
    return true;
}

}  // namespace tp
