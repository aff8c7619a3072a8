#include "app/ConfigRules.h"
#include "app/Formato.h"
#include "app/SessionValues.h"
#include "app/SharedObjects.h"
#include "data/Cfg.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "totals/PercentAmounts.h"
#include "totals/StepErrors.h"
#include "totals/TotalsEngine.h"
#include "totals/TotalsText.h"
#include <algorithm>
#include <cctype>
#include <optional>

namespace kvo {
namespace {

struct FilaPercepcion {
    Variant Percepcion;
    Variant MinimoNoImponible;
};

std::optional<FilaPercepcion> leePercepcion(const std::string& id)
{
    ado::Recordset rs;
    gDB->AbrirRecordset("Select * from V_Ta_Percepcion  with(nolock)  where IdPercepcion = "
                            + sqltext::quoted(gFunciones->FormatoClave(std::string(recorta(id)), 4)),
                        rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
    std::optional<FilaPercepcion> fila;
    if (rs.State() == ado::adStateOpen && !rs.Eof())
        fila = FilaPercepcion{rs.Fields("Percepcion").Value(), rs.Fields("MinimoNoImponible").Value()};
    gDB->CierraRecordset(rs);
    return fila;
}

// A branch number in the form "0000"; a text that is not a number stays as it is.
std::string cuatroDigitos(const std::string& texto)
{
    const std::string_view t = recorta(texto);
    if (t.empty() || !std::all_of(t.begin(), t.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return texto;
    std::string digitos(t.substr(std::min(t.find_first_not_of('0'), t.size())));
    if (digitos.size() < 4)
        digitos.insert(0, 4 - digitos.size(), '0');
    return digitos;
}

} // namespace

void TotalsEngine::CalculaPercepciones(const std::string& IDPercIB, const std::string& IDPercIVA,
                                       const std::string& Sucursal, StepErrors& paso)
{
    paso([&] {
        m_.mTotal = a_.TotIVA + a_.TotIVARec + a_.TotNetoGravado + a_.TotNetoNoGravado + a_.TotImpuestoInterno
            + a_.TotImpuestoITC;
    });
    if (m_.mEsProveedores)
        return;
    const TotalsAccumulators pases = a_;
    auto impuestos = [&] { return a_.TotImpuestoInterno + a_.TotImpuestoITC; };
    Amount minimo;
    std::optional<double> derivadoIva;

    if (!recorta(IDPercIVA).empty()) {
        std::optional<FilaPercepcion> fila;
        paso([&] { fila = leePercepcion(IDPercIVA); });
        if (fila) {
            double porcentaje = 0;
            paso([&] {
                porcentaje = fila->Percepcion.toDouble();
                if (porcentaje > 0) {
                    minimo = fila->MinimoNoImponible.toAmount();
                    a_.TotPercepcionIVA += amountOf((a_.TotNetoGravado + impuestos()).toDouble() * porcentaje / 100);
                }
            });
            paso([&] {
                if (a_.TotNetoGravado > minimo) {
                    m_.mPorcentajeRetIVA = amountOf(porcentaje);
                    if (m_.mPreciosFinales) {
                        derivadoIva = porcentaje;
                        deriveNet(derivadoIva, std::nullopt, pases);
                    }
                } else {
                    a_.TotPercepcionIVA = Amount();
                }
            });
        }
    }

    if (!recorta(IDPercIB).empty()) {
        std::optional<FilaPercepcion> fila;
        Amount porcentaje;
        paso([&] { fila = leePercepcion(IDPercIB); });
        paso([&] {
            if (!fila)
                return;
            // The on-line percent is a setting, the row's values the database's: neither is typed text.
            porcentaje = !gPorcPercepcionOnLine.empty() ? ConfigRules::amount(gPorcPercepcionOnLine).value_or(Amount())
                                                         : fila->Percepcion.toAmount();
            if (porcentaje > Amount()) {
                minimo = fila->MinimoNoImponible.toAmount();
                a_.TotPercepcionIBrutos += ((a_.TotNetoGravado + impuestos()) * porcentaje) / Amount::fromInt(100);
            }
        });
        paso([&] {
            if (!(a_.TotNetoGravado > minimo)) {
                a_.TotPercepcionIBrutos = Amount();
            } else if (fila) {
                m_.mPorcentajeRetIB = porcentaje;
                if (m_.mPreciosFinales && cuatroDigitos(Sucursal) != cuatroDigitos(Cfg("PuntoVentaRentas")))
                    deriveNet(derivadoIva, porcentaje.toDouble(), pases);
            }
        });
    }

    paso([&] {
        const int s = configuredDecimals();
        a_.TotPercepcionIBrutos = roundedTo(a_.TotPercepcionIBrutos, s);
        a_.TotPercepcionIVA = roundedTo(a_.TotPercepcionIVA, s);
    });
}

// Final prices: the total stands and the taxed net is derived back from it. The VAT perception is
// charged on the net and the taxes, the gross-income one on the net alone; when both are charged
// the net is derived once with both, so that the two together still add up to the total. What
// lies outside the first rate slot (the untaxed net, the surcharge, the lines at other rates) keeps
// its amount and its perceptions; only the first slot's net and VAT are derived, at its rate.
void TotalsEngine::deriveNet(std::optional<double> percentIva, std::optional<double> percentIb,
                             const TotalsAccumulators& passes)
{
    const Amount impuestos = passes.TotImpuestoInterno + passes.TotImpuestoITC;
    const Amount otrosNetos = passes.TotNetoGravado - passes.NetoGravado1;
    const Amount fuera =
        passes.TotNetoNoGravado + passes.TotIVARec + otrosNetos + (passes.TotIVA - passes.ImporteIVA1);
    const double tasa = passes.AlicIVA1 != 0 ? static_cast<double>(passes.AlicIVA1) : m_.gAlicIVA;
    const Amount cien = Amount::fromInt(100);

    Amount neto = m_.mTotal - fuera - impuestos;
    double divisor = 1 + tasa / 100;
    if (percentIva) {
        neto -= amountOf((otrosNetos + impuestos).toDouble() * *percentIva / 100);
        divisor += *percentIva / 100;
    }
    if (percentIb) {
        neto -= (otrosNetos * amountOf(*percentIb)) / cien;
        divisor += *percentIb / 100;
    }
    neto = amountOf(neto.toDouble() / divisor);
    const Amount cambio = neto - passes.NetoGravado1;
    const Amount iva = amountOf(neto.toDouble() * (tasa / 100 + 1)) - neto;

    a_.TotNetoGravado = passes.TotNetoGravado + cambio;
    a_.TotParcial = passes.TotParcial + cambio;
    a_.TotRepuestosSinIVA = passes.TotRepuestosSinIVA + cambio;
    a_.TotIVA = passes.TotIVA - passes.ImporteIVA1 + iva;
    a_.ImporteIVA1 = iva;
    a_.NetoGravado1 = neto;
    if (percentIva)
        a_.TotPercepcionIVA = amountOf((a_.TotNetoGravado + impuestos).toDouble() * *percentIva / 100);
    if (percentIb)
        a_.TotPercepcionIBrutos = (amountOf(*percentIb) * a_.TotNetoGravado) / cien;
}

} // namespace kvo
