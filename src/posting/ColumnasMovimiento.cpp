#include "posting/ColumnasMovimiento.h"
#include "data/SqlText.h"
#include "data/StatementBuilder.h"
#include "posting/LiteralLigado.h"

namespace kvo {

std::string sentenciaInsertMovimiento(ParesCampoValor pares)
{
    std::string sql = "INSERT INTO V_MV_STOCK";
    ArmaListaInsert(sql, pares, true);
    return sql;
}

Consulta insertMovimientoLigado(const ParesCampoValor& pares)
{
    Consulta c;
    c.texto.reserve(64 + 24 * pares.size());
    c.valores.reserve(pares.size());
    c.texto += "INSERT INTO V_MV_STOCK(";
    for (size_t i = 0; i < pares.size(); ++i) {
        if (i)
            c.texto += ',';
        c.texto += pares[i].Campo;
    }
    c.texto += ") VALUES (";
    for (size_t i = 0; i < pares.size(); ++i) {
        if (i)
            c.texto += ',';
        // A date goes in as the engine reads a written one into its date column.
        if (sqltext::equalsNoCase(pares[i].Campo, "Fecha"))
            c.texto += pares[i].Valor;
        else
            agregaLiteral(c, pares[i].Valor);
    }
    c.texto += ')';
    return c;
}

} // namespace kvo
