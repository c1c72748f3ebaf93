// Viewing and editing files with the associated programs, the default editor or the program's viewers.

#include "app/AppCore.h"
#include "platform/ProcessLauncher.h"
#include "res/ids.h"

namespace tp {

AutoEditor AppCore::ResolveDefaultEditor() const {
    EditorContext context{DesktopEnvironment::FromProcess(), std::nullopt, ProcessLauncher::FindProgram};
    context.terminal = ChooseTerminal(settings_, context.env.terminal, context.find);
    return ResolveAutoEditor(context);
}

ViewEditContext AppCore::MakeViewEditContext() {
    InternalViewer viewer = internalViewer_;
    // Without the program's own viewers a file without a viewer association is not viewed: say so rather
    // than let F3 do nothing.
    if (!viewer)
        viewer = [this](const std::string&, const FindTextRecord*) {
            const std::string text = texts_.Get(ids::kStrNotAvailable);
            questions_.MessageBox(text.substr(0, text.find('\n')), texts_.Get(ids::kStrProgramName),
                                  mb::kOk | mb::kIconInformation);
            return false;
        };
    return ViewEditContext{
        viewers_,
        editors_,
        options_.DefaultEditor(),
        [this] { return ResolveDefaultEditor(); },
        [this](const std::vector<std::string>& argv, const std::string& folder) {
            CommandRuns runs;
            runs.runs.push_back(argv);
            runs.folder = folder;
            return StartTracked(std::move(runs));
        },
        [this](const std::string& program, int error) {
            const ErrorCode code = ErrorFromErrno(error, program);
            // The system's own texts do not name the program: it goes first.
            ShowErrorMessage(program, code, code.code == ErrorCode::kSystem ? program + "\n" : std::string());
        },
        std::move(viewer),
        [this](const std::string& path) { viewedFiles_.Add(path); },
        [this](const std::string& path) { editedFiles_.Add(path); },
    };
}

bool AppCore::View(const std::string& path, const std::string& folder, const std::string& extension,
                   const FindTextRecord* find) {
    return ViewFile(MakeViewEditContext(), path, folder, extension, find);
}

bool AppCore::Edit(const std::string& path, const std::string& folder, const std::string& extension) {
    return EditFile(MakeViewEditContext(), path, folder, extension);
}

}  // namespace tp
