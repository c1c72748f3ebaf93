#include "app/ui/CDuopanApp.h"

int main(int argc, char** argv) {
    tp::CDuopanApp app(argc, argv);
    return app.Run();
}
