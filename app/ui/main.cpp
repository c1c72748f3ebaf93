#include <cstdio>
#include <cstdlib>

#include "app/ui/CDuopanApp.h"

int main(int argc, char** argv) {
    tp::CDuopanApp app(argc, argv);
    const int rc = app.Run();
    // A worker stuck in a system call (a dead network mount) was left running: the process ends without
    // the destructors, which that worker might otherwise outlive. Everything was saved before.
    if (app.AbandonedWorkers() > 0) {
        std::fflush(nullptr);
        std::_Exit(rc);
    }
    return rc;
}
