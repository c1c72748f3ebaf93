#pragma once
// What a panel gives the sources it makes: the texts they show, the workers they read on, the type names
// of their items, and a copy of the options they read (renewed by the panel when the options change), so
// that a source reads no settings object and reaches for no global.

#include "app/COptions.h"
#include "app/Texts.h"
#include "platform/WorkerService.h"

namespace tp {

class TypeNames;

// The options a source reads while it lists, copied when the panel hands them over.
struct SourceOptions {
    bool showHidden = false;  // dot names are listed
    bool showIcons = true;    // items show their own icons (a changed file's icon is looked up again)
    // How long opening a folder waits for its read on a worker before the folder is shown with what has
    // arrived and the rest follows in batches. Below 0 the folder is read on the calling thread.
    int readWaitMs = -1;

    static SourceOptions From(const COptions& options) {
        return {options.IsSet(opt::kShowHidden), options.IsSet(opt::kShowIcons), -1};
    }
};

struct SourceContext {
    const Texts& texts;
    WorkerService& workers;
    TypeNames& typeNames;
};

}  // namespace tp
