// Offer pricing of the Insert window: markups, list prices and the offer by discount.
#include "offers/InsertWindow.h"
#include "offers/OfertaPorDescuento.h"
#include "offers/PrecioLinea.h"

namespace kvo {

AjustesPrecio InsertWindow::ajustesPrecio() const
{
    return AjustesPrecio{mClasePrecioVenta, mDecimalesArticulos, mTasaIVA};
}

Amount InsertWindow::CalPorcUtilidad(Amount pBase, Amount pUtilidad, Amount pFinal, bool pCalUtilidad, bool VentaCIVA,
                                     bool Exento, double TasaIVA) const
{
    return kvo::CalPorcUtilidad(ajustesPrecio(), pBase, pUtilidad, pFinal, pCalUtilidad, VentaCIVA, Exento, TasaIVA);
}

Amount InsertWindow::BuscaPrecioEnGrupo(const std::string& IdArticulo, std::string& Grupo)
{
    return kvo::BuscaPrecioEnGrupo(ajustesPrecio(), mTotales, IdArticulo, Grupo, dpdLista.Text());
}

bool InsertWindow::completaLineasSinPrecio()
{
    const LineasCompletadas r = CompletaLineasSinPrecio(ajustesPrecio(), mTotales, numeroInsert(), dpdLista.Text(), ChkConIVa);
    if (!r.esperan.empty()) {
        std::vector<std::string> articulos;
        for (const EsperaCotizacion& e : r.esperan)
            if (e.moneda == r.esperan.front().moneda)
                articulos.push_back(e.articulo);
        avisa(AvisoSinCotizacion(r.esperan.front().moneda, articulos));
    }
    return r.completadas > 0;
}

void InsertWindow::CmdDescuento_Click()
{
    if (avisaSiOcupada())
        return;
    if (GeneraOfertaPorDescuento(ajustesPrecio(), mTotales, caja("IDINSERT").Text, ChkConIVa, lblFinalizadaVisible))
        AsignarDatos();
}

} // namespace kvo
