#pragma once

#include <string>

#include "app/AppWindows.h"

namespace vps::test {

// Settings that keep the cheat-sheet card away: it would take the front at every activation,
// and only the card's own tests want it.
inline const std::string kNoCheatSheet = "[ShowCheatSheet1]\r\nChecked=0\r\n";

// The whole program's windows for one test, made over the settings file as it stands (a fixture
// keeps a FreshSettingsFile declared before it, so the file outlives the windows). Destroying
// the windows ends the application's run, so it is made ready for the next test's windows.
class RunningProgram {
public:
    RunningProgram() = default;
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    TfmKestrelPrintScreen& main() const { return *fmKestrelPrintScreen; }
    AppWindows& windows() { return windows_; }
    // The menu item `name`, chosen as the user chooses it.
    void pressMenu(const char* name) const;

private:
    // Declared first, so it ends last: once the windows are gone.
    struct ReadyForTheNextRun {
        ~ReadyForTheNextRun();
    } ready_;
    AppWindows windows_;
};

}  // namespace vps::test
