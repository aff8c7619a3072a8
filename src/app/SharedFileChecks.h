#pragma once
#include <string>

namespace kvo {

// What the start-up looks at among the files that the users of one installation share a machine
// and a program folder with. Each thing found and what was done about it is a line in the user's
// error log.
//
// Before the connection: the user's own cipher key file, and a key that an earlier version kept in
// the program folder's "insertos.ini", made his alone when they are his and others could read
// them, and left unused when they are not his; the installation's lookup files (lookup masks,
// column widths) made by him but closed to the other users (as an earlier version made them) are
// opened to them for reading.
void checkSharedFiles();

// After the connections, for each embedded database (the main one, the statistics one): its file is
// reported when users outside the installation's group (the program folder's group) can read it
// (the administrator decides; the program leaves the file as it is), and a statistics database
// refused for having other names on the disk, whose refusal shows no message, is reported too.
void reportDatabaseFiles();

} // namespace kvo
