/*
 * Works out the amounts of single voucher lines, reading them from the text cells of a grid row
 * and writing the results back to it. The steps of a line run in order through StepErrors, and
 * later ones read cells that earlier ones wrote; a LeaveProcedure ends the line with the cells
 * written so far. Letter B means amounts shown with VAT, other letters net ones, and the default
 * rate and the final-price mode come from the shared state m_. Two helpers apply the same letter
 * rule to a loose amount, and the last method shows a total on screen.
 */
#include "app/Formato.h"
#include "app/Horas.h"
#include "app/SharedObjects.h"
#include "data/ConfigValues.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "totals/PercentAmounts.h"
#include "totals/StepErrors.h"
#include "totals/TotalsEngine.h"
#include "totals/TotalsText.h"
#include <cmath>
#include <stdexcept>

namespace kvo {
namespace {

// The three line methods all hand this one name to StepErrors, tasks and other concepts included.
const char* const kRutinaLinea = "TotalizarLineaArticulos";

// The line methods take the letter trimmed; the VAT helpers and the letter forcing do not.
bool esLetraB(const std::string& letra)
{
    return igualSinMayusculas(recorta(letra), "B");
}

int32_t minutosDe(double minutos)
{
    const double redondeado = std::nearbyint(minutos);
    // Written as a negated range so that NaN, which fails every comparison, is refused too. The
    // cast below is only defined for values that fit.
    if (!(redondeado >= INT32_MIN && redondeado <= INT32_MAX))
        throw std::overflow_error("Desbordamiento: la cantidad de horas excede el rango permitido");
    return static_cast<int32_t>(redondeado);
}

} // namespace

// A rate of 0 in the cell also means the default rate, so a line free of VAT has to be told by its
// exempt flag, not by its rate.
double TotalsEngine::lineRate(const std::string& celda) const
{
    const double r = gFunciones->TextoADoble(celda);
    return r != 0 ? r : m_.gAlicIVA;
}

void TotalsEngine::TotalizaLineaTareas(GridModel& g, int32_t L, std::string& Letra, const std::string& IdTarea,
                                       bool TotalFinal, bool EsExentoDeIvaServicios)
{
    using namespace GrillaTareas;
    const ClsFunciones& fn = *gFunciones;
    auto celda = [&](int c) -> const std::string& { return g.TextMatrix(L, c); };
    StepErrors paso(kRutinaLinea);
    ado::Recordset tarea;
    try {
        double r = 0;
        paso([&] { r = lineRate(celda(AuxTasaIVA)); });
        // A totals-only pass skips the task query and keeps the hourly value already shown; only
        // the total is worked out again from the hours.
        if (!TotalFinal) {
            Amount p;
            paso([&] { p = fn.TextoAMoneda(celda(ImporteSinIVA)); });
            paso([&] {
                gDB->AbrirRecordset("SELECT * FROM V_TA_TAREAS  with(nolock)  WHERE IDTAREA = "
                                        + sqltext::quoted(fn.FormatoClave(std::string(recorta(IdTarea)), 4)),
                                    tarea, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
            });
            paso([&] { g.setTextMatrix(L, ImporteSinIVA, plainText(p)); });
            paso([&] { g.setTextMatrix(L, AuxEsExento, tarea.Fields("Exento").Value().toBool() ? "1" : "0"); });
            paso([&] {
                // A task whose flag is not set shows its price without VAT.
                const Variant exento = tarea.Fields("Exento").Value();
                // VAT is added only if all four conditions hold: a net of 100 at 21 % then shows
                // 121, otherwise 100.
                const bool conIva = esLetraB(Letra) && !exento.isNull() && !exento.toBool() && !EsExentoDeIvaServicios;
                g.setTextMatrix(L, ValorHora, formatted(conIva ? ImporteConIva(p, r) : p, -1));
            });
        }
        int32_t minutos = 0;
        paso([&] { minutos = minutosDe(HoraAMinutos(recorta(celda(HorasEstimadas)), "HHHH", "MM", true)); });
        paso([&] {
            // The hourly value is multiplied by minutes and then divided by 60: 1200 for 90
            // minutes gives 108000, then 1800. The product passes through the money type first, so
            // that type's range and precision apply to it as well.
            const Amount porMinutos = amountOf(fn.TextoAMoneda(celda(ValorHora)).toDouble() * minutos);
            g.setTextMatrix(L, Total, formatted(amountOf(porMinutos.toDouble() / 60), -1));
        });
    } catch (const LeaveProcedure&) {
    }
    // Outside the try, so a line left early closes the recordset too.
    gDB->CierraRecordset(tarea);
}

void TotalsEngine::TotalizaLineaArticulos(GridModel& g, int32_t L, std::string& Letra, const std::string&,
                                          bool TotalFinal, const Variant&, bool EsExentoDeIvaArticulos,
                                          bool Redondear)
{
    using namespace GrillaArticulos;
    const ClsFunciones& fn = *gFunciones;
    const int d = Redondear ? -1 : -3;
    auto celda = [&](int c) -> const std::string& { return g.TextMatrix(L, c); };
    auto escribe = [&](int c, std::string texto) { g.setTextMatrix(L, c, std::move(texto)); };
    StepErrors paso(kRutinaLinea);
    try {
        double r = 0;
        paso([&] { r = lineRate(celda(AuxTasaIVA)); });
        // Letra is a reference: with final prices the caller's letter becomes B as well.
        if (m_.mPreciosFinales && !igualSinMayusculas(Letra, "B"))
            Letra = "B";
        const bool b = esLetraB(Letra);

        // A totals-only pass reads the line as a full one does: it must leave a totalled line as it is.
        Amount p, u;
        double q = 0;
        bool x = false;
        paso([&] { p = fn.TextoAMoneda(celda(AuxPrecioSinIVA)); });
        // u is the discount on one unit, without VAT: a price of 100 with 10 % gives 10. It is
        // multiplied by the quantity further down.
        paso([&] { u = ImportePorcentajeDto(p, fn.TextoADoble(celda(PorcDtoArticulo))); });
        paso([&] { q = fn.TextoADoble(celda(Cantidad)); });
        paso([&] { x = fn.TextoADoble(celda(AuxEsExento)) != 0; });

        if (!TotalFinal) {
            // The order of the cases decides the price shown: net for another letter, an exempt
            // line or an exempt customer, then the list's own price with VAT, and only as a last
            // resort the net plus VAT.
            paso([&] {
                std::string mostrado;
                if (!b)
                    mostrado = plainText(p);
                else if (x)
                    mostrado = plainText(p);
                else if (EsExentoDeIvaArticulos)
                    mostrado = formatted(p, d);
                else if (igualSinMayusculas(celda(AuxListaConIVA), "-1"))
                    mostrado = celda(AuxPrecioConIVA);
                else
                    mostrado = plainText(ImporteConIva(p, r));
                escribe(ArtImporte, std::move(mostrado));
            });
            // These steps reread the cell just written and round what is shown; p keeps the value
            // read before, so the VAT and discount below do not start from the rounded text.
            if (!gMaderera) {
                paso([&] { escribe(ArtImporte, FmtMoneda(celda(ArtImporte), d)); });
                if (!b)
                    paso([&] { escribe(AuxPrecioSinIVA, FmtMoneda(celda(AuxPrecioSinIVA), d)); });
            }
        }

        // With final prices the shown price holds the per-unit taxes once a full pass has run.
        Amount precio;
        // Must follow the writing of ArtImporte, since the total is built on the price shown and
        // not on p.
        paso([&] {
            precio = fn.TextoAMoneda(celda(ArtImporte));
            if (TotalFinal && m_.mPreciosFinales)
                precio -= fn.TextoAMoneda(celda(Impuestos)) + fn.TextoAMoneda(celda(ITC));
        });

        // An exempt line carries no VAT in its discount either.
        if (b && !EsExentoDeIvaArticulos && !x) {
            // With a net price of 100, 10 % discount, quantity 2 and 21 % VAT, the discount is 20
            // plus VAT, 24.20, and the total is 121 x 2 - 24.20 = 217.80.
            paso([&] { escribe(AuxImporteDescuentoArticulo, plainText(ImporteConIva(amountOf(u.toDouble() * q), r))); });
            paso([&] {
                if (!u.isZero())
                    escribe(Total, plainText(amountOf(precio.toDouble() * q) - ImporteConIva(amountOf(u.toDouble() * q), r)));
                else
                    escribe(Total, plainText(precio.toDouble() * q));
            });
        } else {
            // Here everything stays net: the same line gives a discount of 20 and a total of 180.
            paso([&] { escribe(AuxImporteDescuentoArticulo, plainText(u.toDouble() * q)); });
            paso([&] { escribe(Total, plainText(precio.toDouble() * q - u.toDouble() * q)); });
            // The price with VAT at the line's rate, the default one when the line has none.
            paso([&] {
                // A list price that came with VAT is kept while there is no discount. With one it
                // no longer holds and is computed from the discounted net: 90 at 21 % gives
                // 108.90.
                if (!igualSinMayusculas(celda(AuxListaConIVA), "-1") || u > Amount())
                    escribe(AuxPrecioConIVA, plainText(ImporteConIva(p - u, r)));
            });
            paso([&] { escribe(AuxPrecioConIVA, plainText(fn.TextoAMoneda(celda(AuxPrecioConIVA)))); });
        }
        // Impuestos and ITC are per unit, so each is multiplied by the quantity: 3 and 2 on two
        // units add 10 to the line total.
        paso([&] {
            const Amount total = fn.TextoAMoneda(celda(Total))
                + amountOf(fn.TextoAMoneda(celda(Impuestos)).toDouble() * q)
                + amountOf(fn.TextoAMoneda(celda(ITC)).toDouble() * q);
            escribe(TotalConImpuestos, formatted(total, d));
        });
        // Only a full pass adds the unit taxes to the price: 121 with taxes of 3 and 2 shows 126.
        // A later totals-only pass takes the 5 off before multiplying, so the total does not
        // change.
        if (m_.mPreciosFinales && !TotalFinal)
            paso([&] {
                escribe(ArtImporte, formatted(precio + fn.TextoAMoneda(celda(Impuestos)) + fn.TextoAMoneda(celda(ITC)), d));
            });
    } catch (const LeaveProcedure&) {
    }
}

void TotalsEngine::TotalizaLineaOtrosConceptos(GridModel& g, int32_t L, const std::string&, bool TotalFinal,
                                               const Variant&, bool ExentoIva)
{
    using namespace GrillaOtrosConceptos;
    // Nothing is recomputed in a totals-only pass: the row keeps what the full pass wrote.
    if (TotalFinal)
        return;
    const ClsFunciones& fn = *gFunciones;
    StepErrors paso(kRutinaLinea);
    try {
        Amount p;
        paso([&] { p = fn.TextoAMoneda(g.TextMatrix(L, OCImporteSinIva)); });
        paso([&] { g.setTextMatrix(L, OCImporteSinIva, formatted(p, -1)); });
        // Uses the default rate, as no rate is read from the row, and starts from p rather than
        // from the net cell just formatted.
        paso([&] { g.setTextMatrix(L, OCImporte, formatted(ExentoIva ? p : ImporteConIva(p, m_.gAlicIVA), -1)); });
    } catch (const LeaveProcedure&) {
    }
}

// Takes the VAT out of an amount that carries it: 121 at 21 % gives 100. An Alic of 0 means the
// default rate, and Letra may be changed to B for the caller.
Amount TotalsEngine::ImporteSinIvaSegunLetra(Amount Importe, std::string& Letra, bool Exento, bool ClienteExento,
                                             double Alic)
{
    const double r = Alic != 0 ? Alic : m_.gAlicIVA;
    if (m_.mPreciosFinales && !igualSinMayusculas(Letra, "B"))
        Letra = "B";
    if (!igualSinMayusculas(Letra, "B"))
        return Importe;
    // An exempt customer's amount is taken as net only outside final-price mode; within it the
    // amount still includes VAT, which has to come out.
    if (Exento || (ClienteExento && !m_.mPreciosFinales))
        return Importe;
    return ImporteSinAlicIva(Importe, r);
}

// Adds VAT under letter B, but neither forces the letter nor looks at the final-price mode. For an
// exempt customer in that mode it therefore does not undo ImporteSinIvaSegunLetra.
Amount TotalsEngine::ImporteConIvaSegunLetra(Amount Importe, const std::string& Letra, bool Exento,
                                             bool ClienteExentoIVA, double Alic)
{
    const double r = Alic != 0 ? Alic : m_.gAlicIVA;
    if (igualSinMayusculas(Letra, "B") && !Exento && !ClienteExentoIVA)
        return ImporteConIva(Importe, r);
    return Importe;
}

// Either target may be null and is then skipped. A status bar without panels throws before the
// label is touched.
void TotalsEngine::MuestraImporte(const std::string& Importe, StatusPanels* StatB, AmountLabel* LblBlack)
{
    if (StatB) {
        std::vector<StatusPanel>& paneles = StatB->Panels;
        if (paneles.empty())
            throw std::out_of_range("La barra de estado no tiene paneles");
        paneles.back().Text = FmtMoneda(Importe, -1);
        for (StatusPanel& panel : paneles) {
            if (igualSinMayusculas(panel.Key, "M3"))
                panel.Text = "M3: " + formatted(m_.mTotalM3, -1);
            else if (igualSinMayusculas(panel.Key, "BL"))
                panel.Text = "BL: " + formatted(m_.mTotalBL, -1);
            else if (igualSinMayusculas(panel.Key, "KG"))
                panel.Text = "KG: " + formatted(m_.mTotalKG, -1);
        }
        // Written again because the last panel may itself be keyed M3, BL or KG, and the loop
        // would have replaced the amount with that total.
        paneles.back().Text = FmtMoneda(Importe, -1);
    }
    if (LblBlack)
        LblBlack->Caption = FmtMoneda(Importe, -1);
}

} // namespace kvo
