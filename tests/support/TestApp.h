#pragma once
// An application over stand-ins (memory settings, synchronous UI queue, scripted questions), installed
// as TheApp() for the length of a test.

#include "app/AppCore.h"
#include "tests/support/FakeQuestions.h"

namespace tp::test {

struct TestApp {
    SettingsStore store;
    SyncUiQueue ui;
    FakeQuestions questions;
    AppCore app{store, ui, questions};

    TestApp() { InstallApp(&app); }
    ~TestApp() { InstallApp(nullptr); }
};

}  // namespace tp::test
