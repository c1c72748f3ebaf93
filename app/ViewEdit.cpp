/*
 * Plans and starts the View and Edit launches of a file. FillDefaults completes the folder and
 * extension, the viewer or editor associations are looked up by that extension, and Start runs the
 * chosen argument vector through the context's start callback. View falls back to the internal
 * viewer when no association matches. Edit falls back first to the default editor setting and then
 * to the automatically chosen editor. A file enters the viewed or edited history only after its
 * launch succeeded.
 */
#include "app/ViewEdit.h"

#include "base/PathRules.h"

namespace tp {
namespace {

constexpr const char* kXdgOpen = "xdg-open";

// Only empty arguments are filled, so a folder or extension given by the caller wins over the
// path's.
void FillDefaults(const std::string& path, std::string& folder, std::string& extension) {
    const std::string pathFolder = FolderOfPath(path);
    if (folder.empty()) folder = pathFolder;
    // The name's own rule: a "." in a folder name makes no extension.
    if (extension.empty()) extension = ExtensionOfName(std::string_view(path).substr(pathFolder.size()));
}

// The associated program with the file, or the desktop's application for an empty program.
ProgramLaunch Associated(const Association& a, const std::string& path, const std::string& folder) {
    // The program name is kept apart from argv for the failure report, so an association with an
    // empty program reports xdg-open.
    const std::string program = a.program.empty() ? kXdgOpen : a.program;
    return {{program, PathArgument(path)}, folder, program};
}

bool Start(const ViewEditContext& context, const ProgramLaunch& launch) {
    // A nonzero result is the errno. The report callback may be empty, and then the launch fails
    // without a message.
    if (const int error = context.start(launch.argv, launch.folder)) {
        if (context.reportStartFailure) context.reportStartFailure(launch.program, error);
        return false;
    }
    return true;
}

}  // namespace

std::optional<ProgramLaunch> PlanView(const ViewEditContext& context, const std::string& path,
                                      std::string folder, std::string extension) {
    FillDefaults(path, folder, extension);
    if (const Association* a = FindAssociation(context.viewers, extension))
        return Associated(*a, path, folder);
    return std::nullopt;
}

ProgramLaunch PlanEdit(const ViewEditContext& context, const std::string& path, std::string folder,
                       std::string extension) {
    FillDefaults(path, folder, extension);
    if (const Association* a = FindAssociation(context.editors, extension))
        return Associated(*a, path, folder);
    // The default editor setting counts only when no editor association matched the extension.
    if (!context.defaultEditor.empty())
        return {{context.defaultEditor, PathArgument(path)}, folder, context.defaultEditor};
    // The automatic choice is resolved only here, when neither an association nor the setting
    // gives a program.
    const AutoEditor editor = context.resolveAutoEditor();
    return {AutoEditorCommand(editor, PathArgument(path)), folder, AutoEditorProgram(editor)};
}

bool ViewFile(const ViewEditContext& context, const std::string& path, const std::string& folder,
              const std::string& extension, const FindTextRecord* find) {
    if (const std::optional<ProgramLaunch> launch = PlanView(context, path, folder, extension)) {
        if (!Start(context, *launch)) return false;
    } else if (!context.internalViewer || !context.internalViewer(path, find)) {
        return false;
    }
    if (context.addViewed) context.addViewed(path);
    return true;
}

bool EditFile(const ViewEditContext& context, const std::string& path, const std::string& folder,
              const std::string& extension) {
    if (!Start(context, PlanEdit(context, path, folder, extension))) return false;
    if (context.addEdited) context.addEdited(path);
    return true;
}

}  // namespace tp
