#pragma once
// Ends what a test's session left behind: the main connection closed, the shared objects released
// and the configuration cache emptied, so the next test starts with none. Header-only: only test
// programs that link the application library include it.
#include "app/SharedObjects.h"
#include "data/ConfigValues.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "support/DemoDatabase.h"

namespace kvo::test {

inline void cierraSesion()
{
    if (gDB.exists() && gDB->gOpenFlag) {
        try {
            gDB->gCnn.Close();
        } catch (...) {
        }
    }
    releaseSharedObjects();
    gFunciones.release();
    resetConfigValues();
}

} // namespace kvo::test
