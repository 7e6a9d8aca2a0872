/*
 * Readies the application for another run once the windows are gone, and chooses main-menu items
 * by sending their command to the main window.
 */
#include "RunningProgram.h"

#include "win/Application.h"

namespace vps::test {

RunningProgram::ReadyForTheNextRun::~ReadyForTheNextRun() { win::Application::resumeAfterTermination(); }

void RunningProgram::pressMenu(const char* name) const {
    // Sent rather than posted, so the item's handler has finished by the time this returns.
    SendMessageA(main().handle(), WM_COMMAND, MAKEWPARAM(main().MainMenu1.item(name).id(), 0), 0);
}

}  // namespace vps::test
