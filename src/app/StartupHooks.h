#pragma once
#include "platform/DateTime.h"
#include <functional>
#include <string>

namespace kvo {

// What the start-up and the session rows ask of the world outside the database. The program uses
// the real ones; tests put their own in place for a scope (StartupHooksScope) to play another
// workstation, another executable, another time, or a failure at a given step.
struct StartupHooks {
    std::function<std::string()> commandLine;      // the program's own command line, as one text
    std::function<std::string()> executableName;   // without folder and extension
    std::function<std::string()> nombrePC;         // the workstation
    std::function<std::string()> usuarioRed;       // the user logged in to it
    std::function<DateTime()> now;
    // Called before each numbered step of the start-up (1 to 16); a test throws from it.
    std::function<void(int step)> beforeStep;
    // Called when the start-up or the access check ends the program. The real one ends the
    // process there and then (no window, no unload), so no caller can go on past a refusal;
    // a test's returns, and the callers then return false all the way up.
    std::function<void(const std::string& reason)> endProgram;

    // The real ones.
    static StartupHooks real();
};

StartupHooks& startupHooks();

// Puts other hooks in place and the previous ones back when it ends.
class StartupHooksScope {
public:
    explicit StartupHooksScope(StartupHooks hooks);
    ~StartupHooksScope();
    StartupHooksScope(const StartupHooksScope&) = delete;
    StartupHooksScope& operator=(const StartupHooksScope&) = delete;

private:
    StartupHooks previous_;
};

} // namespace kvo
