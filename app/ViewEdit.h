#pragma once
// View (F3) and Edit (F4) of a file: the associated program, the desktop's own application or the default
// editor, or for viewing the program's own viewers. Every program gets an argument vector, the file as
// one element, and starts in the file's folder; no shell ever sees the name.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Associations.h"
#include "app/DefaultEditor.h"
#include "base/FindTextRecord.h"

namespace tp {

// Opens a file in the program's own viewers, hands the viewer the find request of a search (or none) and
// brings it forward; false when no viewer opened it.
using InternalViewer = std::function<bool(const std::string& path, const FindTextRecord* find)>;

// What View and Edit need from the application.
struct ViewEditContext {
    const AssociationList& viewers;
    const AssociationList& editors;
    // Settings\DefaultEditor: a program, or empty for the automatic choice, resolved when needed.
    const std::string& defaultEditor;
    std::function<AutoEditor()> resolveAutoEditor;
    // Starts argv in `folder` and keeps track of it; 0, or the errno when it could not start.
    std::function<int(const std::vector<std::string>& argv, const std::string& folder)> start;
    // Tells the user that `program` could not start.
    std::function<void(const std::string& program, int error)> reportStartFailure;
    InternalViewer internalViewer;  // may be empty: then there is none
    std::function<void(const std::string& path)> addViewed;
    std::function<void(const std::string& path)> addEdited;
};

// A program to start for a file: the command, its folder and the name a failure names.
struct ProgramLaunch {
    std::vector<std::string> argv;
    std::string folder;
    std::string program;
};

// The launches of View and Edit for `path` (`folder` and `extension` empty: taken from the path). View
// gives none when the file goes to the internal viewers.
std::optional<ProgramLaunch> PlanView(const ViewEditContext& context, const std::string& path,
                                      std::string folder, std::string extension);
ProgramLaunch PlanEdit(const ViewEditContext& context, const std::string& path, std::string folder,
                       std::string extension);

// Views the file; true when a program started or a viewer opened it, which puts it in the viewed-files
// history.
bool ViewFile(const ViewEditContext& context, const std::string& path, const std::string& folder = {},
              const std::string& extension = {}, const FindTextRecord* find = nullptr);
// Edits the file; true when the editor started, which puts it in the edited-files history.
bool EditFile(const ViewEditContext& context, const std::string& path, const std::string& folder = {},
              const std::string& extension = {});

}  // namespace tp
