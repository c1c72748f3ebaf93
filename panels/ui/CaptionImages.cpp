/*
 * Maps caption image numbers 11 to 16 to an icon, preferring the named theme icon and falling back
 * to one of the style's standard pixmaps. Any other number gives a null icon.
 */
#include "panels/ui/CaptionImages.h"

#include <QApplication>
#include <QStyle>

#include "platform/ui/IconRegistry.h"

namespace tp {

QIcon CaptionImage(int image) {
    struct Picture {
        int image;
        const char* theme;
        QStyle::StandardPixmap fallback;
    };
    static constexpr Picture kPictures[] = {
        {11, "process-stop", QStyle::SP_BrowserStop},
        {12, "go-top", QStyle::SP_DirHomeIcon},
        {13, "go-up", QStyle::SP_FileDialogToParent},
        {14, "window-close", QStyle::SP_DialogCloseButton},
        {15, "document-save", QStyle::SP_DialogSaveButton},
        {16, "folder-open", QStyle::SP_DirOpenIcon},
    };
    IconRegistry::Instance();  // sets up the icon theme when the session has none
    for (const Picture& p : kPictures) {
        if (p.image != image) continue;
        QIcon icon = QIcon::fromTheme(QString::fromLatin1(p.theme));
        // A null theme icon means the theme has no picture under that name.
        return icon.isNull() ? QApplication::style()->standardIcon(p.fallback) : icon;
    }
    return {};
}

}  // namespace tp
