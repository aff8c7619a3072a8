#pragma once
#include "platform/FormulaSeleccion.h"
#include "platform/ReportePdf.h"
#include "platform/Variant.h"
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kvo {

// What a report layout is asked to draw: the selection read from its formula, the company texts
// from theirs, and the PDF file to write.
struct PedidoReporte {
    std::string nombre;
    std::vector<TerminoSeleccion> seleccion;
    EmpresaReporte empresa;
    std::vector<std::string> arreglo;
    std::string archivo;
};

// A layout reads its rows from the program's open connection, writes the PDF and gives back the
// texts it drew, one a line; it throws what went wrong.
using DisposicionReporte = std::function<std::string(const PedidoReporte&)>;

// The reports of the program: each a layout in code, found by its name.
class ClsReportes {
public:
    // Kept for the callers that set it; the layouts are code, so nothing is read from it.
    std::string CarpetaReportes;

    // Makes a layout known by its name (case ignored); a second one under a name replaces the first.
    static void registra(const std::string& nombre, DisposicionReporte disposicion);

    // Writes the named report as a PDF ("<name>_<selected values>.pdf", mode 0600) in the run's own
    // folder inside the temporary folder (runFolder), replacing the run's earlier one, and opens it with the desktop's program through the UI service. `Seleccion` is read as a
    // selection formula and the three formulas (Variants holding texts) as the company's
    // NombreEmpresa, Direccion and Localidad. The connection text is accepted as callers pass it
    // but never read: the rows come from the program's open connection, and the text, which
    // holds a password, goes nowhere. The arguments after the third formula are not used.
    // An unknown report, a formula it cannot read or a file it cannot write throws
    // std::runtime_error with a message for the user.
    void ImprimeReporte(std::string& Reporte, std::vector<std::string>& Arreglo, std::string& Seleccion,
                        std::string& Conexion, Variant& Formula1, Variant& Formula2, Variant& Formula3,
                        std::optional<Variant>& Opcional1, std::optional<Variant>& Opcional2, std::string& Texto1,
                        std::string& Texto2, std::string& Texto3);

    // The file of the last report written, and the texts drawn in it.
    const std::string& ultimoArchivo() const { return ultimoArchivo_; }
    const std::string& ultimoTexto() const { return ultimoTexto_; }

private:
    std::string ultimoArchivo_;
    std::string ultimoTexto_;
};

} // namespace kvo
