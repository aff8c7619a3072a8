/*
 * Converts between bank codes and bank accounts using the digit layout of the chart of accounts.
 * The two Carga functions fill the global level arrays from the settings, and DigitosBanco reads
 * them to find how many digits a bank takes under a heading, so both loads must come first. A
 * chequebook that names the account or bank takes precedence over the code worked out from the
 * digits.
 */
#include "numbering/PlanCuentas.h"
#include "data/Cfg.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "numbering/NumberingSql.h"
#include "numbering/StepGuard.h"
#include "platform/ClsFunciones.h"
#include "platform/NumberText.h"
#include "platform/UiService.h"
#include <QString>
#include <limits>

namespace kvo::ast {

using sqltext::trim;

std::array<int16_t, 7> DigitosNivel{};
std::array<int16_t, 7> PosicionNivel{};

namespace {

// Clamps instead of wrapping, so an oversized setting such as 40000 becomes 32767 and not a
// negative number.
int16_t a16(int64_t v)
{
    if (v > std::numeric_limits<int16_t>::max())
        return std::numeric_limits<int16_t>::max();
    if (v < std::numeric_limits<int16_t>::min())
        return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(v);
}

int64_t digitos(const char* clave)
{
    return NumberText::leading(Cfg(clave)).toIntSaturated();
}

// Counts UTF-16 units, not the bytes of the UTF-8 text: "ñ" counts as one although it takes two
// bytes.
size_t largo(const std::string& texto)
{
    return static_cast<size_t>(QString::fromStdString(texto).size());
}

bool hayChequera(const std::string& sql, std::string* campo = nullptr, const char* columna = nullptr)
{
    ado::Recordset rs;
    abreConsulta(sql, rs);
    const bool hay = hayFila(rs);
    // Only the first row's column is copied; without a row the caller's text stays unchanged.
    if (hay && campo)
        *campo = ClsFunciones().ValorCampo(rs.Fields(columna).Value()).toText();
    gDB->CierraRecordset(rs);
    return hay;
}

// The bank code zero-padded to `n` digits: a code of digits keeps its last n; any other numeric text
// is written whole with at least n digits; a text that is no number stays as it is, trimmed.
std::string bancoConCeros(const std::string& idBanco, int16_t n)
{
    ClsFunciones fn;
    const size_t ancho = n > 0 ? static_cast<size_t>(n) : 0;
    if (fn.SoloDigitos(idBanco)) {
        // Zeros go in front first, so taking the last digits works for any length: with n = 3, "7"
        // gives "007" and "12345" gives "345".
        const std::string t = std::string(ancho, '0') + trim(idBanco);
        return t.substr(t.size() - ancho);
    }
    const auto numero = NumberText::exact(idBanco);
    if (!numero)
        return trim(idBanco);
    const int64_t v = numero->toIntSaturated();
    std::string d = std::to_string(v < 0 ? -v : v);
    if (d.size() < ancho)
        d.insert(0, ancho - d.size(), '0');
    // The sign stays outside the width: "-7" with n = 3 gives "-007".
    return v < 0 ? "-" + d : d;
}

} // namespace

void CargaDigitosPlanCuentas()
{
    const char* claves[] = {"Digitos_Capitulo", "Digitos_SubCapitulo", "Digitos_Rubro",
                            "Digitos_SubRubro", "Digitos_Cuenta",      "Digitos_SubCuenta"};
    for (int nivel = 1; nivel <= 6; ++nivel)
        DigitosNivel[nivel] = a16(digitos(claves[nivel - 1]));
}

void CargaPosicionesPlanCuentas()
{
    const char* claves[] = {"DIGITOS_CAPITULO", "DIGITOS_SUBCAPITULO", "DIGITOS_RUBRO",
                            "DIGITOS_SUBRUBRO", "DIGITOS_CUENTA",      "DIGITOS_SUBCUENTA"};
    PosicionNivel[1] = a16(digitos(claves[0]));
    // Each position adds to the one before, so the levels must be filled in ascending order:
    // digits 1, 1, 2 give positions 1, 2, 4.
    for (int nivel = 2; nivel <= 6; ++nivel)
        PosicionNivel[nivel] = a16(digitos(claves[nivel - 1]) + PosicionNivel[nivel - 1]);
}

int16_t DigitosBanco(const std::string& titulo)
{
    const size_t h = largo(titulo);
    // Stops at level 5 because the answer is the next level's digits. With positions 1, 2, 4, a
    // heading of 4 characters ends at level 3 and gets DigitosNivel[4]. A negative position is
    // skipped, since as size_t it would become a huge length.
    for (int nivel = 1; nivel <= 5; ++nivel)
        if (PosicionNivel[nivel] >= 0 && h == static_cast<size_t>(PosicionNivel[nivel]))
            return DigitosNivel[nivel + 1];
    ui().msgBox("Incoherencia en la configuracion del Total de Digitos del Plan de Cuentas!, detectado al intentar "
                "asignar la cuenta Banco",
                mb::OkOnly + mb::Critical, "Atención");
    return 0;
}

std::string ObtieneBancoDeCuenta(const Variant& Cuenta, const std::string& /*Reservado*/, bool /*Reservado2*/)
{
    const std::string titulo = Cfg("TituloBancos");
    CargaDigitosPlanCuentas();
    CargaPosicionesPlanCuentas();
    // When the heading fits no level the message has been shown and n is 0, yet the chequebook
    // search below still runs.
    const int16_t n = DigitosBanco(titulo);

    const std::string cuenta = ClsFunciones().ValorCampo(Cuenta).toText();
    const QString entera = QString::fromStdString(cuenta);
    const qsizetype largoRecortado = QString::fromStdString(trim(cuenta)).size();
    if (largoRecortado < n)
        return cuenta;
    // With n = 4, account "11100012" leaves "0012" and then "12"; a part made only of zeros ends
    // up empty.
    QString banco = entera.mid(largoRecortado - n);
    while (banco.startsWith(QLatin1Char('0')))
        banco.remove(0, 1);

    std::string idBanco;
    if (hayChequera(numsql::chequerasDeCuenta(cuenta), &idBanco, "IdBanco"))
        return idBanco;
    return banco.toStdString();
}

std::string ObtieneCuentaBanco(const std::string& IdBanco, bool Diferido, bool EsCuenta)
{
    std::string titulo = Cfg("TituloBancos");
    // The length is measured against the ordinary heading even when Diferido is set, so this test
    // must stay before titulo is replaced.
    if (EsCuenta || largo(trim(IdBanco)) > largo(trim(titulo)))
        return hayChequera(numsql::chequerasDeCuentaBanco(IdBanco)) ? IdBanco : std::string();

    if (Diferido)
        titulo = Cfg("TITULOBANCOSDIFERIDO");
    CargaDigitosPlanCuentas();
    CargaPosicionesPlanCuentas();
    const int16_t n = DigitosBanco(titulo);
    const std::string banco = bancoConCeros(IdBanco, n);

    std::string cuenta;
    // Searches with the code as given, not the padded one, and answers with the chequebook's
    // account even if that field is empty.
    if (hayChequera(numsql::chequerasDeBanco(IdBanco), &cuenta, Diferido ? "CuentaBancoDiferido" : "CuentaBanco"))
        return cuenta;
    // Without a bank part the heading alone is no bank's account.
    if (n <= 0)
        return {};
    // Heading "1110" with n = 3 and bank 7 gives "1110007".
    return titulo + banco;
}

} // namespace kvo::ast
