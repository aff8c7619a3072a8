#include "numbering/Cheques.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "numbering/NumberingSql.h"
#include "numbering/StepGuard.h"
#include "platform/ClsFunciones.h"
#include "platform/NumberText.h"
#include "platform/UiService.h"
#include <algorithm>
#include <optional>

namespace kvo::ast {

namespace {

std::string texto(ado::Recordset& rs, const char* columna)
{
    return ClsFunciones().ValorCampo(rs.Fields(columna).Value()).toText();
}

void avisa(const std::string& mensaje)
{
    ui().msgBox(mensaje, mb::OkOnly + mb::Information, "Atención!");
}

// A cheque number's digits without leading zeros ("0" for zero); none when it is no digit string.
std::optional<std::string> digitos(const std::string& numero)
{
    const std::string t = sqltext::trim(numero);
    if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const size_t primero = t.find_first_not_of('0');
    return primero == std::string::npos ? std::string("0") : t.substr(primero);
}

// Digit strings without leading zeros compared as the numbers they are: negative, 0 or positive.
int comparaDigitos(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// A chequebook's end as a digit string; none for a Null or a value that is no whole number.
std::optional<std::string> limite(const Variant& v)
{
    if (v.isNull())
        return std::nullopt;
    const std::optional<NumberText> n = NumberText::exact(ClsFunciones().ValorCampo(v).toText());
    if (!n || n->negative() || !n->fraction().empty())
        return std::nullopt;
    return n->whole().empty() ? std::string("0") : n->whole();
}

struct SerieNumero {
    std::string serie;
    std::string numero;
};

// A cheque's identity "series-number" split at its last "-"; none without one.
std::optional<SerieNumero> separaCheque(const std::string& cheque)
{
    const size_t guion = cheque.rfind('-');
    if (guion == std::string::npos)
        return std::nullopt;
    return SerieNumero{sqltext::trim(cheque.substr(0, guion)), sqltext::trim(cheque.substr(guion + 1))};
}

// The identity, as stored in the rows `sql` reads (their NroComprobanteBancario), of the cheque
// given; empty when none of them is that cheque.
std::string chequeGuardado(const std::string& sql, const SerieNumero& buscado)
{
    ado::Recordset rs;
    abreConsulta(sql, rs);
    std::string guardado;
    while (guardado.empty() && hayFila(rs)) {
        const std::string t = sqltext::trim(texto(rs, "NroComprobanteBancario"));
        const std::optional<SerieNumero> p = separaCheque(t);
        if (p && sqltext::equalsNoCase(p->serie, buscado.serie) && MismoNumeroCheque(p->numero, buscado.numero))
            guardado = t;
        rs.MoveNext();
    }
    gDB->CierraRecordset(rs);
    return guardado;
}

} // namespace

bool EsNumeroCheque(const std::string& Numero)
{
    return digitos(Numero).has_value();
}

bool MismoNumeroCheque(const std::string& a, const std::string& b)
{
    const std::optional<std::string> x = digitos(a);
    const std::optional<std::string> y = digitos(b);
    if (x && y)
        return *x == *y;
    return sqltext::equalsNoCase(sqltext::trim(a), sqltext::trim(b));
}

bool ValidaChequera(const std::string& IdBanco, const std::string& Serie, const std::string& Numero,
                    bool MuestraMensaje)
{
    const std::optional<std::string> numero = digitos(Numero);
    ado::Recordset rs;
    abreConsulta(numsql::chequerasBancoSerie(IdBanco, Serie), rs);
    if (hayFila(rs)) {
        // Every range of the series, in the order read: the user sees where the number may go.
        std::string rangos;
        while (hayFila(rs)) {
            const Variant d = rs.Fields("Numero_Desde").Value();
            const Variant h = rs.Fields("Numero_Hasta").Value();
            rangos += "\r\nSerie: " + texto(rs, "SERIE") + " Desde: " + ClsFunciones().ValorCampo(d).toText()
                + " Hasta: " + ClsFunciones().ValorCampo(h).toText();
            const std::optional<std::string> dd = limite(d);
            const std::optional<std::string> hh = limite(h);
            if (numero && dd && hh && comparaDigitos(*dd, *numero) <= 0 && comparaDigitos(*numero, *hh) <= 0) {
                gDB->CierraRecordset(rs);
                return true;
            }
            rs.MoveNext();
        }
        gDB->CierraRecordset(rs);
        if (MuestraMensaje)
            avisa("Rangos Habilitados: " + rangos);
        return false;
    }

    abreConsulta(numsql::chequerasBanco(IdBanco), rs);
    if (!hayFila(rs)) {
        gDB->CierraRecordset(rs);
        avisa("No hay Chequeras Habilitadas ");
        return false;
    }
    std::string lista;
    while (hayFila(rs)) {
        lista = "Serie: " + texto(rs, "SERIE") + " Desde: " + texto(rs, "Numero_Desde") + " Hasta: "
            + texto(rs, "Numero_Hasta") + "\r\n" + lista;
        rs.MoveNext();
    }
    gDB->CierraRecordset(rs);
    avisa("Chequeras Habilitadas:\r\n" + lista);
    return false;
}

bool ExisteChequeFirmado(const std::string& Cuenta, const Variant& NroComprobanteBancario)
{
    const std::string cheque = sqltext::trim(NroComprobanteBancario.toText());
    ado::Recordset rs;
    const std::optional<SerieNumero> partes = separaCheque(cheque);
    if (!partes) {
        abreConsulta(numsql::chequeFirmado(Cuenta, cheque), rs);
        const bool hay = hayFila(rs);
        gDB->CierraRecordset(rs);
        return hay;
    }
    return !chequeGuardado(numsql::chequesFirmadosSerie(Cuenta, partes->serie), *partes).empty();
}

bool ExisteChequeEnCartera(const std::string& IdBanco, const Variant& NroComprobanteBancario, ado::Recordset& Cheques)
{
    std::string cheque = sqltext::trim(NroComprobanteBancario.toText());
    if (const std::optional<SerieNumero> partes = separaCheque(cheque)) {
        // The cheque as the portfolio holds it, so that the rows read are its own.
        const std::string guardado = chequeGuardado(numsql::chequesEnCarteraSerie(IdBanco, partes->serie), *partes);
        if (!guardado.empty())
            cheque = guardado;
    }
    abreConsulta(numsql::chequeEnCartera(IdBanco, cheque), Cheques);
    return hayFila(Cheques);
}

} // namespace kvo::ast
