/*
 * Keeps a process-wide table of report layouts and runs one on request. Layouts are entered under
 * their uppercased names, which has to happen before a report is asked for. A request is then
 * built from the selection formula, the company texts and an output path, and handed to the
 * layout, which writes the PDF. The texts it returns and the path are kept in the object, and the
 * file is opened for the user.
 */
#include "platform/ClsReportes.h"
#include "platform/PrivateFile.h"
#include "platform/UiService.h"
#include <QDir>
#include <cctype>
#include <map>
#include <stdexcept>

namespace kvo {
namespace {

std::string upper(std::string s)
{
    // The cast matters: toupper is undefined for a negative char, which a byte outside ASCII can
    // be.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::map<std::string, DisposicionReporte>& disposiciones()
{
    // Built on first call, so a layout registered during static initialisation finds the table
    // ready.
    static std::map<std::string, DisposicionReporte> d;
    return d;
}

// The file is named after the report and the values it was selected by ("RP_Insert_45.pdf").
std::string nombreArchivo(const std::string& reporte, const std::vector<TerminoSeleccion>& seleccion)
{
    std::string nombre = reporte;
    // Terms with another operator leave no trace in the name; dates go in as ISO, whose hyphens
    // survive the replacement below.
    for (const TerminoSeleccion& t : seleccion)
        if (t.operador == "=")
            nombre += "_" + (t.valores.front().kind() == Variant::Kind::Date ? t.valores.front().toDate().toIsoDate()
                                                                              : t.valores.front().toText());
    // A value such as "A/5" becomes "A_5", so no value can add a folder to the path.
    for (char& c : nombre)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            c = '_';
    return nombre + ".pdf";
}

} // namespace

void ClsReportes::registra(const std::string& nombre, DisposicionReporte disposicion)
{
    disposiciones()[upper(nombre)] = std::move(disposicion);
}

void ClsReportes::ImprimeReporte(std::string& Reporte, std::vector<std::string>& Arreglo, std::string& Seleccion,
                                 std::string& /*Conexion*/, Variant& Formula1, Variant& Formula2, Variant& Formula3,
                                 std::optional<Variant>&, std::optional<Variant>&, std::string&, std::string&,
                                 std::string&)
{
    const auto disposicion = disposiciones().find(upper(Reporte));
    if (disposicion == disposiciones().end())
        throw std::runtime_error("No existe el reporte " + Reporte + ".");
    PedidoReporte pedido;
    pedido.nombre = Reporte;
    pedido.seleccion = leeSeleccion(Seleccion);
    pedido.arreglo = Arreglo;
    // The name inside each formula decides where its text goes, not its position; an empty or Null
    // one leaves that company field as it was.
    for (Variant* formula : {&Formula1, &Formula2, &Formula3}) {
        if (formula->isEmpty() || formula->isNull())
            continue;
        const FormulaTexto f = leeFormulaTexto(formula->toText());
        if (f.nombre == "NOMBREEMPRESA")
            pedido.empresa.nombre = f.valor;
        else if (f.nombre == "DIRECCION")
            pedido.empresa.direccion = f.valor;
        else if (f.nombre == "LOCALIDAD")
            pedido.empresa.localidad = f.valor;
    }
    // In the run's own folder: a name anyone could guess in the shared temporary folder would let
    // another user put a link there and have the report written onto a file of his.
    pedido.archivo = QDir(QString::fromStdString(runFolder()))
                         .filePath(QString::fromStdString(nombreArchivo(Reporte, pedido.seleccion)))
                         .toStdString();
    // If the layout throws, both members still describe the previous report.
    ultimoTexto_ = disposicion->second(pedido);
    ultimoArchivo_ = pedido.archivo;
    if (!ui().openDocument(pedido.archivo))
        ui().msgBox("El reporte quedó en " + pedido.archivo + ", pero no se pudo abrir.", mb::Information,
                    "Aviso al Usuario");
}

} // namespace kvo
