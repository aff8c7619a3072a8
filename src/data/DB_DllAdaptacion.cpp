// DB_Dll: the adaptation of statement texts to the user and the engine.
#include "data/DB_Dll.h"

namespace kvo {

std::string DB_Dll::SS_TSinonimos(const std::string& SQL)
{
    return SQL;
}

std::string DB_Dll::ORACLE_Dicc(const std::string& Valor)
{
    return Valor;
}

std::string& DB_Dll::DescartaSentenciaNoOracle(std::string& Sentencia)
{
    return Sentencia;
}

void DB_Dll::EjecutaScriptOracle(std::string& Script, long& RecordsAffected)
{
    long afectados = 0;
    gCnn.Execute(Script, &afectados);
    if (afectados > 0)
        RecordsAffected += afectados;
    Script.clear();
}

} // namespace kvo
