/*
 * Turns the column/value pairs of one stock row into its V_MV_STOCK insert text.
 */
#include "posting/ColumnasMovimiento.h"
#include "data/StatementBuilder.h"

namespace kvo {

std::string sentenciaInsertMovimiento(ParesCampoValor pares)
{
    std::string sql = "INSERT INTO V_MV_STOCK";
    ArmaListaInsert(sql, pares, true);
    return sql;
}

} // namespace kvo
