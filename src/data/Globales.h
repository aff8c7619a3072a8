#pragma once
#include "data/DB_Dll.h"
#include "data/FirstUse.h"

namespace kvo {

// The shared database-access objects, each created on first use.
extern FirstUse<DB_Dll> gDB;              // the main connection
extern FirstUse<DB_Dll> gDBEstadisticas;  // the statistics database
extern FirstUse<DB_Dll> gDB2;             // a second object that nothing in the program connects

} // namespace kvo
