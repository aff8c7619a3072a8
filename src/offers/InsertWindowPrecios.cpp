// Offer pricing of the Insert window: markups, list prices and the offer by discount.
#include "offers/InsertWindow.h"
#include "offers/OfertaPorDescuento.h"
#include "offers/PrecioLinea.h"

namespace kvo {

// Built afresh from the window's members on each call, so a change of price class, decimals or tax
// rate reaches the next calculation.
AjustesPrecio InsertWindow::ajustesPrecio() const
{
    return AjustesPrecio{mClasePrecioVenta, mDecimalesArticulos, mTasaIVA};
}

// The kvo:: qualifier reaches the free function; without it the name would find this member again.
Amount InsertWindow::CalPorcUtilidad(Amount pBase, Amount pUtilidad, Amount pFinal, bool pCalUtilidad, bool VentaCIVA,
                                     bool Exento, double TasaIVA) const
{
    return kvo::CalPorcUtilidad(ajustesPrecio(), pBase, pUtilidad, pFinal, pCalUtilidad, VentaCIVA, Exento, TasaIVA);
}

Amount InsertWindow::BuscaPrecioEnGrupo(const std::string& IdArticulo, std::string& Grupo)
{
    return kvo::BuscaPrecioEnGrupo(ajustesPrecio(), mTotales, IdArticulo, Grupo, dpdLista.Text());
}

// Lines still waiting for a quotation are told to the user whatever the result; true means at
// least one line was completed, and FinalizarInsert then reloads the grid's pages.
bool InsertWindow::completaLineasSinPrecio()
{
    const LineasCompletadas r = CompletaLineasSinPrecio(ajustesPrecio(), mTotales, numeroInsert(), dpdLista.Text(), ChkConIVa);
    avisaSinCotizacion(r.esperan);
    return r.completadas > 0;
}

// One warning covers one currency, the first entry's: with entries in currencies A, B, A it names
// the first and third articles, and B is left out.
void InsertWindow::avisaSinCotizacion(const std::vector<EsperaCotizacion>& esperan)
{
    // front() below needs at least one entry.
    if (esperan.empty())
        return;
    std::vector<std::string> articulos;
    for (const EsperaCotizacion& e : esperan)
        if (e.moneda == esperan.front().moneda)
            articulos.push_back(e.articulo);
    avisa(AvisoSinCotizacion(esperan.front().moneda, articulos));
}

void InsertWindow::CmdDescuento_Click()
{
    if (avisaSiOcupada() || avisaSiFinalizadaGuardada())
        return;
    // The grid is loaded again only when the generation reports true.
    if (GeneraOfertaPorDescuento(ajustesPrecio(), mTotales, caja("IDINSERT").Text, ChkConIVa, lblFinalizadaVisible))
        AsignarDatos();
}

} // namespace kvo
