#pragma once
#include <optional>
#include <string>

namespace kvo {

// Takes the program's own command line (commandLineOf: the command text of the suite's menu
// program) and at once blanks its passwords in the arguments (blankPasswords). The start-up then
// reads the copy taken here. Called first thing in main, before anything else reads or
// rearranges the arguments.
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
