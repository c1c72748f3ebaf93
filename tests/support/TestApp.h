#pragma once
// An application over stand-ins (memory settings, a UI queue of the test's choice, scripted questions),
// installed as TheApp() for the length of a test.

#include "app/AppCore.h"
#include "tests/support/FakeQuestions.h"

namespace tp::test {

template <class Queue>
struct TestAppWith {
    SettingsStore store;
    Queue ui;
    FakeQuestions questions;
    AppCore app{store, ui, questions};

    TestAppWith() { InstallApp(&app); }
    ~TestAppWith() { InstallApp(nullptr); }
};

// Everything posted to the UI runs at once.
using TestApp = TestAppWith<SyncUiQueue>;

}  // namespace tp::test
