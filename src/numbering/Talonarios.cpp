/*
 * Picks the book that supplies a voucher's next number, and provides the date, flag and integer
 * readers that the other numbering code uses. The search first settles letter and branch, then
 * opens the books that fit and walks them until one is usable. One recordset and the flags for a
 * chosen and a used-up book carry the state between guarded steps, so the order of those steps
 * matters. The outputs are filled from the chosen book, or from fixed defaults when no book is
 * found.
 */
#include "numbering/Talonarios.h"
#include "app/Formato.h"
#include "app/SessionValues.h"
#include "data/Globales.h"
#include "data/SharedQueries.h"
#include "data/SqlText.h"
#include "numbering/ClaveComprobante.h"
#include "numbering/NumberingSql.h"
#include "numbering/StepGuard.h"
#include "platform/ClsFunciones.h"
#include "platform/NumberText.h"
#include "platform/UiService.h"
#include <algorithm>
#include <stdexcept>

namespace kvo::ast {

using sqltext::trim;

DateTime fechaDe(const Variant& valor)
{
    if (valor.isDate())
        return valor.toDate();
    const std::string texto = trim(valor.toText());
    // Day-first comes before ISO, so "03/04/2024" is taken as 3 April.
    if (auto d = DateTime::parseDayFirst(texto))
        return *d;
    if (auto d = DateTime::parseIso(texto))
        return *d;
    throw std::runtime_error("No coinciden los tipos: '" + texto + "' no es una fecha");
}

bool banderaLibro(const Variant& valor)
{
    // Null has to leave here, before the conversion below applies its default of yes.
    if (valor.isNull())
        return false;
    return TextoABooleano(ClsFunciones().ValorCampo(valor).toText(), Variant(true));
}

int64_t valorEntero(const Variant& valor)
{
    // A value of the database: a number, or text it wrote, never read as the user types.
    if (const std::string* texto = valor.textPtr())
        return storedAmount(*texto).toInt();
    return valor.toAmount().toInt();
}

namespace {

std::string quitaAsterisco(const std::string& texto, bool& forzado)
{
    const std::string t = trim(texto);
    // Needs at least one character after the asterisk: "*0003" gives "0003" and forces it, while
    // "*" alone comes back unchanged and unforced.
    forzado = t.size() > 1 && t[0] == '*';
    return forzado ? t.substr(1) : texto;
}

// Work orders without a branch take the user's work-order branch and letter, forced.
void valoresOrdenDeTrabajo(std::string& Sucursal, std::string& Letra)
{
    ClsFunciones fn;
    ado::Recordset usuario;
    if (ExisteRegistro("TA_Usuarios", trim(gUsuarioLogeado), "Nombre", &usuario, Variant(8), "", true)) {
        const std::string sucot = trim(fn.ValorCampo(usuario.Fields("sucot").Value()).toText());
        // A branch of "0000" counts as not configured, just like a blank one, and leaves both
        // arguments alone.
        if (!sucot.empty() && sucot != "0000") {
            // The asterisk makes the caller treat the branch as forced: "0002" becomes "*0002".
            // The letter gets no asterisk of its own and is taken as stored.
            Sucursal = "*" + sucot;
            Letra = fn.ValorCampo(usuario.Fields("letot").Value()).toText();
        }
    }
    gDB->CierraRecordset(usuario);
}

bool contieneSinMayusculas(const std::string& texto, const std::string& parte)
{
    return sqltext::containsNoCase(texto, parte);
}

} // namespace

bool Obtener_Nro_Comprobante_Contable(const std::string& TC, std::string& Sucursal, std::string& Numero,
                                      std::string& Letra, bool& ModificaNumeracion, const std::string& Fecha,
                                      const std::string& UNegocio, std::string& NroHasta, int16_t* Talonario)
{
    const StepGuard paso("Obtener_Nro_Comprobante_Contable");
    ClsFunciones fn;
    ado::Recordset rs;
    bool elegido = false;
    bool agotado = false;
    try {
        paso([&] {
            if (sqltext::equalsNoCase(trim(TC), "OT") && trim(Sucursal).empty())
                valoresOrdenDeTrabajo(Sucursal, Letra);
        });

        bool letraForzada = false;
        const std::string letra = quitaAsterisco(trim(Letra).empty() ? std::string("X") : Letra, letraForzada);
        const std::optional<std::string> valida = letraNumeracion(letra);
        if (!valida) {
            // The letter names columns and enters the book filter: anything else stops here.
            Letra = trim(letra);
            Numero.clear();
            ui().msgBox(mensajeLetraInvalida(), mb::OkOnly + mb::Exclamation, "Aviso al Operador");
            return false;
        }
        Letra = *valida;
        std::string filtro = letraForzada ? numsql::filtroLetra(Letra) : std::string();

        bool sucursalForzada = false;
        std::string sucursal = quitaAsterisco(Sucursal, sucursalForzada);
        if (sucursalForzada) {
            Sucursal = sucursal;
            filtro = numsql::filtroSucursal(Sucursal);
            paso([&] {
                abreConsulta(numsql::sondeoSucursal(TC, filtro), rs);
                // When no book matches the forced branch, the filter is dropped, so the type's
                // other books can still supply a number.
                if (!hayFila(rs))
                    filtro.clear();
            });
        }

        const bool conUnidad = !trim(UNegocio).empty();
        paso([&] {
            abreConsulta(conUnidad ? numsql::talonariosUnidad(TC, UNegocio, filtro) : numsql::talonarios(TC, filtro), rs);
        });
        // A unit without matching books falls back on the books of the type, this time with
        // neither the unit nor the filter applied.
        if (conUnidad)
            paso([&] {
                if (!hayFila(rs))
                    abreConsulta(numsql::talonariosTodos(TC), rs);
            });

        // In this case NroHasta, Talonario and ModificaNumeracion keep the values the caller
        // passed.
        if (!hayFila(rs)) {
            // No book: the first number of branch 1, zero-filled like any proposal, so that the
            // duplicate control and the ids built from it keep their widths.
            Sucursal = "0001";
            Numero = "00000001";
            Letra = "X";
            elegido = true;
        }
        while (!elegido && hayFila(rs)) {
            // Reading a book and moving to the next are separate steps: a retry reads the same row
            // again, and skipping a book that fails goes on to the following one.
            paso([&] {
                const Variant letras = rs.Fields("Letras").Value();
                // A book that does not list the wanted letter imposes its own first one: with
                // Letras "ABC", a wanted "X" becomes "A".
                if (!letras.isNull() && !contieneSinMayusculas(letras.toText(), trim(Letra))) {
                    Letra = letras.toText().substr(0, 1);
                    // An empty Letras would otherwise leave no letter to build the column names
                    // from.
                    if (trim(Letra).empty())
                        Letra = "X";
                }
                const std::string l = trim(Letra);
                const Variant ultimo = fn.ValorCampo(rs.Fields(l + "_ULTIMO_NRO").Value());
                const Variant hasta = fn.ValorCampo(rs.Fields(l + "_NRO_HASTA").Value());
                // A book not yet used starts at its first number, which the validation asks for.
                const int64_t proximo =
                    std::max<int64_t>({valorEntero(ultimo), valorEntero(rs.Fields(l + "_NRO_DESDE").Value()), 1});
                // For a range of 100 to 150, a stored 120 proposes 120 and a stored 0 proposes
                // 100; a stored 150 marks the book as used up, as does a blank last number or
                // range end.
                if (trim(ultimo.toText()).empty() || trim(hasta.toText()).empty()
                    || !(valorEntero(ultimo) < valorEntero(hasta)) || proximo > valorEntero(hasta)) {
                    agotado = true;
                    return;
                }
                const Variant vence = fn.ValorCampo(rs.Fields("Vence" + l).Value());
                // Only the dates are compared, without the time, so a book still serves on its
                // expiry day. An expired book does not set agotado, and so does not by itself
                // bring up the used-up message.
                if (!trim(Fecha).empty() && !trim(vence.toText()).empty()
                    && fechaDe(Variant(Fecha)).datePart() > fechaDe(vence).datePart())
                    return;
                // Branch, number and range end are written only after the book has passed its
                // tests, so a rejected book leaves no partial proposal.
                Sucursal = rellenaCeros(valorEntero(rs.Fields(l + "_SUC_DEFAULT").Value()), 4);
                Numero = rellenaCeros(proximo, 8);
                NroHasta = rellenaCeros(valorEntero(hasta), 8);
                if (Talonario)
                    *Talonario = static_cast<int16_t>(valorEntero(rs.Fields("TALONARIO").Value()));
                ModificaNumeracion =
                    TextoABooleano(fn.ValorCampo(rs.Fields("Modificanumeracion").Value()).toText(), Variant(true));
                agotado = false;
                elegido = true;
            });
            if (!elegido)
                paso([&] { rs.MoveNext(); });
        }

        Letra = trim(Letra);
        if (!elegido && agotado)
            ui().msgBox("Todos los talonarios del comprobante " + TC
                            + " se encuentran utilizados, debe dar de alta un nuevo talonario para el comprobante " + TC,
                        mb::OkOnly, {});
    } catch (const StepGuard::Left&) {
        elegido = false;
    }
    // Reached after a normal end and after Left alike, so the recordset is closed in both cases.
    gDB->CierraRecordset(rs);
    if (!elegido)
        Numero.clear();
    return elegido;
}

} // namespace kvo::ast
