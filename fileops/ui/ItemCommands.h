#pragma once
// The panel's naming commands on its source: new folder (F7), new file (Shift+F4), attributes
// (Alt+Enter, F4 on a folder) and the volume label. Each runs on the UI thread and asks through a modal
// dialog owned by `parent`.

#include <QString>
#include <functional>
#include <string>

class QWidget;

namespace tp {

class CFinder;
class ItemList;

// Asks for a name and creates the folder in the source's folder; the new folder gets the focus. False
// when nothing was created (cancelled, a name taken, an error; each told to the user).
bool NewFolder(CFinder& source, ItemList& list, QWidget* parent);

// Opens a new file for editing: `path` is the file, `folder` the panel's folder.
using OpenNewFile = std::function<void(const std::string& path, const std::string& folder)>;
// Asks for a name, creates the empty file (never over an existing one), focuses it and opens it.
bool NewFile(CFinder& source, ItemList& list, QWidget* parent, const OpenNewFile& open);

// The permissions and times of the selected items, or of the focused one; false when cancelled or there
// is nothing to change.
bool ChangeItemAttributes(CFinder& source, ItemList& list, QWidget* parent);

// Whether Set volume label can run for the source's volume, and when not, the tool tip saying why (empty
// when the command simply does not apply there).
struct VolumeLabelState {
    bool enabled = false;
    QString tip;
};
VolumeLabelState CheckVolumeLabel(const CFinder& source);
// Shows the volume's label and sets a new one with the file system's labelling program; its failure is
// reported when the program ends.
void SetVolumeLabel(const CFinder& source, QWidget* parent);

}  // namespace tp
