#pragma once
#include <string>

namespace kvo {

// The folder of the files the program keeps beside itself (error log, lookup masks, column widths,
// help): KVO_PROGRAM_DIR when set, else the executable's folder when writable, else
// $XDG_DATA_HOME/insertos (~/.local/share/insertos). Created when missing. Ends without a separator.
std::string programFolder();
// A file in the program folder.
std::string programFile(const std::string& name);
// The folder of the user's own files (error log, cipher key): $XDG_DATA_HOME/insertos, else
// ~/.local/share/insertos. Made when missing and kept the user's alone (0700). Empty when there is
// none to be had (no home, or the folder there is not the user's).
std::string userFolder();
// A file in the user's folder; empty when there is no such folder.
std::string userFile(const std::string& name);
// The folder of the running executable (empty when it cannot be told), whether writable or not.
std::string executableFolder();
// Forgets the folder found, so the next call looks again (tests change KVO_PROGRAM_DIR).
void resetProgramFolder();

} // namespace kvo
