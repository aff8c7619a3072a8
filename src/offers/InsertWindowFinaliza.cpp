// Finalisation: the Insert's offers written into the price lists, and the Insert marked.
#include "offers/InsertWindow.h"
#include "offers/ArticulosGrid.h"
#include "offers/FinalizacionInsert.h"
#include "platform/UiService.h"

namespace kvo {

void InsertWindow::ChkFinalizar_Click()
{
    // Values given to the box while the window loads start nothing.
    if (!mCargado)
        return;
    if (avisaSiOcupada()) {
        ChkFinalizar = !ChkFinalizar;   // the click is refused
        return;
    }
    if (avisaSiFinalizada())
        return;
    const std::string numero = caja("IDINSERT").Text;
    if (!ChkFinalizar)
        return;
    // Before the load button there is no Insert to publish: its mark would show a finalised
    // document that holds nothing.
    if (cmdFiltrarEnabled) {
        ui().msgBox("Cargue el Insert antes de finalizarlo.", mb::Information, "ATENCIÓN");
        ChkFinalizar = false;
        return;
    }
    if (!encabezadoParaEscribir() || avisaSiBorrado()) {
        ChkFinalizar = false;
        return;
    }
    if (ui().msgBox("¿Está seguro que desea Finalizar El Insert: " + numero
                        + " ?\r\nSe actualizara el Precio Oferta de\r\nLa lista de Precios para los articulos Seleccionados",
                    mb::YesNo + mb::Question, "ATENCIÓN")
        == mb::Yes)
        FinalizarInsert();
}

bool InsertWindow::avisaSiFinalizada()
{
    if (!finalizada())
        return false;
    ui().msgBox("El Insert: " + caja("IDINSERT").Text + " Ya esta finalizado\r\nNO puede modificar", mb::Critical,
                "ATENCIÓN");
    return true;
}

void InsertWindow::FinalizarInsert()
{
    if (avisaSiOcupada())
        return;
    // Checked once more after the question: meanwhile another program may have finalised it.
    if (!estadoParaFinalizar(numeroInsert())) {
        ChkFinalizar = false;
        return;
    }
    Ocupada ocupada(*this);
    // Lines that waited for a quotation are completed first, and shown so.
    if (completaLineasSinPrecio())
        KvoDbGrid1.CargarPaginas();
    DatosFinalizacion d;
    d.numeroTexto = caja("IDINSERT").Text;
    d.numero = numeroInsert();
    d.desde = caja("vigenciadesde").Text;
    d.hasta = caja("vigenciaHasta").Text;
    d.itemLista = dpdLista.Text();
    d.claseOferta = mClaseOferta;
    d.clasePrecioVenta = mClasePrecioVenta;
    d.tamPagina = KvoDbGrid1.PageSize();
    if (FinalizaInsert(d) == FinFinalizacion::Finalizada)
        lblFinalizadaVisible = true;
}

} // namespace kvo
