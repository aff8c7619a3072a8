#include "HostFixture.h"
#include "app/SessionValues.h"
#include "data/ConfigValues.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "numbering/Talonarios.h"
#include "support/DemoDatabase.h"

namespace kvo::test {

void HostDb::SetUp()
{
    releaseSharedObjects();
    resetSessionValues();
    resetConfigValues();
    ast::mTalonario = 0;
    file_ = demoDatabaseCopy(testName() + ".db");
    StartupHooks h = StartupHooks::real();
    h.executableName = [] { return std::string("comprobantes"); };
    h.nombrePC = [] { return std::string("CAJA01"); };
    h.endProgram = [this](const std::string& reason) { ended_.push_back(reason); };
    hooks_.emplace(std::move(h));
}

void HostDb::TearDown()
{
    hooks_.reset();
    releaseSharedObjects();
}

void HostDb::connect(const std::string& usuario, const std::string& clave)
{
    setSqliteLogin(*gDB, file_, usuario, clave);
    gDB->OpenServerADODB();
    ASSERT_TRUE(gDB->gOpenFlag);
    gUsuarioLogeado = usuario;
}



} // namespace kvo::test
