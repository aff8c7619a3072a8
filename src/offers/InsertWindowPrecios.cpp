// Offer pricing of the Insert window: markups, list prices and the offer by discount.
#include "offers/InsertWindow.h"
#include "offers/OfertaPorDescuento.h"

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

void InsertWindow::CmdDescuento_Click()
{
    if (avisaSiOcupada())
        return;
    if (GeneraOfertaPorDescuento(ajustesPrecio(), mTotales, caja("IDINSERT").Text, ChkConIVa, lblFinalizadaVisible))
        AsignarDatos();
}

} // namespace kvo
