#include "app/ui/ProgramIcon.h"

// Outside any namespace, as the resource system wants it.
static void InitAppResources() { Q_INIT_RESOURCE(app); }

namespace tp {

QIcon ProgramIcon() {
    InitAppResources();
    return QIcon::fromTheme(QString::fromLatin1(kDesktopEntryId),
                            QIcon(QStringLiteral(":/app/twinpane.svg")));
}

}  // namespace tp
