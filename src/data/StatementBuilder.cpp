/*
 * Writes values as SQL literals and joins them into INSERT and UPDATE texts. A literal is made
 * when its pair is added: AgregaCampoValor stores the finished text, and ArmaSentenciaSQL and
 * ArmaListaInsert only string the pairs together. Column names, table names and conditions go in
 * as given, so they must already be valid SQL. valorMarcado prepares values for "?" markers
 * instead, and conValoresEscritos writes bound values back into a text.
 */
#include "data/StatementBuilder.h"
#include "data/SqlScan.h"
#include "data/SqlText.h"
#include "platform/NumberText.h"
#include <stdexcept>
#include <utility>

namespace kvo {
namespace {

// The value as text the way a statement carries it: dates day first, numbers with a point.
std::string valueText(const Variant& valor)
{
    if (valor.isDate()) {
        const DateTime d = valor.toDate();
        return d.hasTime() ? d.toDayFirstWithTime() : d.toDayFirst();
    }
    return valor.toText();
}

// Typed amounts come in the workstation's form ("1.234,56"); numbers are taken as they are.
Amount amountOf(const Variant& valor)
{
    if (const std::string* texto = valor.textPtr())
        return typedAmount(*texto);
    return valor.toAmount();
}

void checkPairs(const ParesCampoValor& pares)
{
    if (pares.empty())
        throw std::invalid_argument("no hay campos para armar la sentencia");
    for (const ParCampoValor& p : pares)
        if (sqltext::trim(p.Campo).empty())
            throw std::invalid_argument("hay un valor sin nombre de campo");
}

std::string columnList(const ParesCampoValor& pares)
{
    std::string out = "(";
    for (size_t i = 0; i < pares.size(); ++i)
        out += (i ? "," : "") + pares[i].Campo;
    return out + ")";
}

// Walks the pairs in the same order as columnList; a column and its value are matched by position
// alone.
std::string valueList(const ParesCampoValor& pares)
{
    std::string out = " VALUES (";
    for (size_t i = 0; i < pares.size(); ++i)
        out += (i ? "," : "") + pares[i].Valor;
    return out + ")";
}

} // namespace

std::string sqlLiteral(const Variant& valor, const std::string& tipo)
{
    // Tested before the general Null case, because a Null amount is written as 0 and not as NULL.
    // A typed "1.234,56" comes out as 1234.56.
    if (tipo == "@")
        return valor.isNull() ? "0" : amountOf(valor).toPlainString();
    if (valor.isNull())
        return "NULL";
    if (tipo == "'")
        return sqltext::quoted(valueText(valor));
    return valueText(valor);
}

std::string conValoresEscritos(std::string_view texto, std::span<const Variant> valores)
{
    std::vector<SqlScan::Piece> piezas = SqlScan::scan(texto);
    size_t siguiente = 0;
    // Each marker is replaced inside its own piece and the result is not scanned again, so a "?"
    // within a written value does not use up the next one.
    for (SqlScan::Piece& p : piezas)
        if (p.is('?') && siguiente < valores.size()) {
            const Variant& v = valores[siguiente++];
            p.text = sqlLiteral(v, v.isText() || v.isDate() ? "'" : "");
        }
    return SqlScan::join(piezas);
}

void AgregaCampoValor(ParesCampoValor& pares, const std::string& campo, const Variant& valor,
                      const std::string& tipo, bool iniciar)
{
    if (iniciar)
        pares.clear();
    // Null is settled before sqlLiteral is asked, so a Null with "@" gives Null here, where
    // sqlLiteral alone would give 0.
    pares.push_back({campo, valor.isNull() ? std::string("Null") : sqlLiteral(valor, tipo)});
}

Variant valorMarcado(const Variant& valor, std::string_view tipo)
{
    if (valor.isNull())
        return Variant::null();
    if (tipo == "@")
        return Variant(amountOf(valor));
    return valor.isText() ? valor : Variant(valueText(valor));
}

Variant valorMarcado(Variant&& valor, std::string_view tipo)
{
    if (tipo != "@" && valor.isText())
        return std::move(valor);
    return valorMarcado(std::as_const(valor), tipo);
}

void ArmaSentenciaSQL(ParesCampoValor& pares, LoteSentencias& lote, const std::string& tabla, bool actualiza,
                      std::string& condicion, bool mantienePares)
{
    // Runs before anything is changed, so a refused list leaves `lote` and `condicion` as they
    // were.
    checkPairs(pares);
    std::string sentencia;
    if (actualiza) {
        std::string asignaciones;
        for (size_t i = 0; i < pares.size(); ++i)
            asignaciones += (i ? "," : "") + pares[i].Campo + " = " + pares[i].Valor;
        // "Id = 5" becomes " WHERE Id = 5" in the caller's variable; passing that variable again
        // finds the word and adds nothing.
        if (!sqltext::containsNoCase(condicion, "WHERE"))
            condicion = " WHERE " + condicion;
        sentencia = "UPDATE " + tabla + " SET " + asignaciones + " " + condicion;
    } else {
        sentencia = "INSERT INTO " + tabla + " " + columnList(pares) + valueList(pares);
    }
    lote.push_back(std::move(sentencia));
    lote.push_back(std::string());
    if (!mantienePares)
        pares.clear();
}

void ArmaSentenciaSQL(ParesCampoValor& pares, LoteSentencias& lote, const std::string& tabla, bool actualiza,
                      std::string&& condicion, bool mantienePares)
{
    ArmaSentenciaSQL(pares, lote, tabla, actualiza, condicion, mantienePares);
}

void ArmaListaInsert(std::string& texto, ParesCampoValor& pares, bool limpia)
{
    checkPairs(pares);
    // `texto` must already hold the INSERT INTO and the table: pairs A = 1 and B = 'x' add only
    // (A,B) VALUES (1,'x').
    texto += columnList(pares) + valueList(pares);
    if (limpia)
        pares.clear();
}

std::string ArmaCondicionLista(const std::string& columna, const std::string& operador,
                               const std::vector<std::string>& valores, const std::string& conector,
                               const std::string& comilla, bool incluyeNulos, bool saltaBlancos)
{
    if (valores.empty())
        throw std::invalid_argument("no hay valores para armar la condición");
    auto term = [&](const std::string& v) {
        // Doubling needs a one-character quote: O'Hara becomes 'O''Hara'. With an empty `comilla`
        // the value goes in unchanged.
        const std::string dentro = comilla.size() == 1 ? sqltext::doubled(v, comilla[0]) : v;
        return columna + operador + comilla + dentro + comilla;
    };
    // The first value is written even when blank, so the text never starts with a connector.
    std::string out = term(valores[0]);
    for (size_t i = 1; i < valores.size(); ++i) {
        if (saltaBlancos && sqltext::trim(valores[i]).empty())
            continue;
        out += conector + term(valores[i]);
    }
    // The result has no parentheses of its own; a caller that joins it to other conditions with
    // AND must add them when `conector` is OR.
    if (incluyeNulos)
        out += conector + columna + " is null ";
    return out;
}

} // namespace kvo
