/*
 * Prints the Insert's two reports, the plain one and the profitability one. Both build a selection
 * text from the Insert's number and pass it to one shared helper, which adds the company's name,
 * address and locality and calls the report service. The profitability report checks its header
 * fields first, and is started from the toolbar, where its errors are handled.
 */
#include "app/SessionValues.h"
#include "app/SharedObjects.h"
#include "data/ErrorResume.h"
#include "data/SqlText.h"
#include "offers/FormulasReporte.h"
#include "offers/InsertWindow.h"
#include "offers/ReportesInsert.h"
#include "platform/UiService.h"

namespace kvo {
namespace {

// The report service's call, its twelve arguments in their order.
void imprime(std::string reporte, std::string seleccion)
{
    // Runs before every print, ahead of the service call that takes the report by name.
    registraReportesInsert();
    std::vector<std::string> arreglo(2);
    arreglo[0] = "";
    const FormulasEmpresa f = leeFormulasEmpresa();
    Variant nombre(f.nombre), direccion(f.direccion), localidad(f.localidad);
    std::optional<Variant> sinValor1, sinValor2;
    std::string vacio1, vacio2, vacio3;
    gReportes->ImprimeReporte(reporte, arreglo, seleccion, gConexionReportes, nombre, direccion, localidad, sinValor1,
                              sinValor2, vacio1, vacio2, vacio3);
}

} // namespace

void InsertWindow::ReporteInsert()
{
    imprime("RP_Insert", seleccionInsert(numeroInsert()));
}

// Needs the business units and both validity dates; if one is missing, the user is told and
// nothing is printed.
void InsertWindow::ReporteRentabilidad()
{
    const std::string unidades = caja("UNegocio").Text;
    // Blanks alone count as empty, but the selection below receives the text untrimmed.
    if (sqltext::trim(unidades).empty()) {
        ui().msgBox("Para poder usar este reporte debe estar informado el campo Unidad de Negocio\r\n"
                    "Está vacío probablemente porque el insert seleccionado se cargó con anterioridad a la "
                    "actualización",
                    mb::Information, "Aviso al Usuario");
        return;
    }
    const std::string desde = gFunciones->FechaFormula(caja("VigenciaDesde").Text);
    const std::string hasta = gFunciones->FechaFormula(caja("VigenciaHasta").Text);
    // The test is on the converted dates, so an empty conversion result stops the report too.
    if (desde.empty() || hasta.empty()) {
        ui().msgBox("Para poder usar este reporte la vigencia del Insert debe tener sus dos fechas.", mb::Information,
                    "Aviso al Usuario");
        return;
    }
    imprime("RP_InsertRentabilidad", seleccionRentabilidad(numeroInsert(), desde, hasta, unidades));
}

void InsertWindow::Toolbar1_ButtonClick(const std::string& key)
{
    // The key is compared in upper case, so "Rentabilidad" matches as well; other buttons do
    // nothing here.
    if (sqltext::upper(key) != "RENTABILIDAD")
        return;
    // A report that fails is told with the standard error dialog rather than ending the program.
    runSteps({[&] { ReporteRentabilidad(); }},
             [](const ErrorInfo& e) {
                 // The user's answer to the dialog, abort, retry or ignore, becomes the way
                 // runSteps goes on.
                 return resumeFor(gFunciones->DialogoError(e, mb::AbortRetryIgnore + mb::Critical, "ReporteRentabilidad"));
             });
}

} // namespace kvo
