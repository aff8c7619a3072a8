/*
 * Defines the shared database holders; constinit forbids initialising them at run time.
 */
#include "data/Globales.h"

namespace kvo {

constinit FirstUse<DB_Dll> gDB;
constinit FirstUse<DB_Dll> gDBEstadisticas;
constinit FirstUse<DB_Dll> gDB2;

} // namespace kvo
