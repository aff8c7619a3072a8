#pragma once
#include <optional>
#include <string>

namespace kvo {

// The environment variable that may carry the command text instead of the arguments: what a
// process has in its arguments every user of the machine can read (ps, /proc/PID/cmdline), its
// environment only its own user.
inline constexpr const char* kCommandTextVariable = "KVO_COMANDO";

// Takes the program's own command line (commandLineOf: the command text of the suite's menu
// program) and at once blanks its passwords in the arguments (blankPasswords). Without arguments
// the command text is taken from KVO_COMANDO; the variable is taken out of the environment either
// way, so that no program this one starts inherits it. The start-up then reads the copy taken
// here. Called first thing in main, before anything else reads or rearranges the arguments.
void takeCommandLine(int argc, char** argv);

// The command line taken; nullopt when takeCommandLine was never called.
std::optional<std::string> takenCommandLine();

// The arguments after the program's name, joined by blanks.
std::string commandLineOf(int argc, char* const* argv);

// Overwrites with "x" the value of every "@Password" item of the command line in the arguments'
// own memory, which is what the system shows of the process to every user (ps,
// /proc/PID/cmdline), as database clients do with a password argument. The "=" and ";" around
// the value stay.
void blankPasswords(int argc, char** argv);

} // namespace kvo
