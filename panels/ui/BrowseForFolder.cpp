#include "panels/ui/BrowseForFolder.h"

#include <QFile>
#include <QFileDialog>

#include "app/AppCore.h"
#include "base/PathRules.h"
#include "res/ids.h"

namespace tp {

bool BrowseForFolder(QWidget* parent, std::string& folder, const std::string& start) {
    const QString title = QString::fromStdString(TheApp().Strings().Get(ids::kStrSelectFolder));
    const QString chosen = QFileDialog::getExistingDirectory(parent, title, QFile::decodeName(start.c_str()),
                                                             QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty()) return false;
    // The chooser speaks QString; the file system's own encoding gives the name's bytes back.
    const QByteArray bytes = QFile::encodeName(chosen);
    folder = WithTrailingSlash(std::string(bytes.constData(), size_t(bytes.size())));
    return true;
}

}  // namespace tp
