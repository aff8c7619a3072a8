/*
 * Adapts a statement according to gDB's connection text, so gDB must be set before the first call.
 */
#include "data/AdaptaSQLOracle.h"
#include "data/Globales.h"
#include "data/OracleDicc.h"

namespace kvo {

std::string AdaptaSQLOracle(const std::string& sql)
{
    if (!OracleDicc::esOracle(gDB->gConnString))
        return sql;
    return OracleDicc::adaptaTopLen(sql);
}

} // namespace kvo
