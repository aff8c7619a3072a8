#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace kvo {

class GridModel;

// The rules of a stock posting that need neither the database nor the run: how the parameters are
// prepared before the first line, the passes and their signs, which lines are posted, the
// statements the posting builds itself, and the movement type of the accounting entry.

// The texts a posting shows.
namespace textosPosting {
inline constexpr const char* kSinUnidadNegocio =
    "ERROR EN ASIGNACION DE UNIDAD DE NEGOCIO\r\nVerifique si el usuario tiene asignado una unidad de negocio";
inline constexpr const char* kTituloSinUnidadNegocio = "Atencion!";
inline constexpr const char* kTituloError = "Aviso al operador";
inline constexpr const char* kAsientoFallido = "No se pudo generar el asiento del stock. No se grabó el stock.";
inline std::string itemsNoSuman(int fila, std::string_view articulo)
{
    return "La línea " + std::to_string(fila) + " (artículo " + std::string(articulo) +
           "): las cantidades de sus lotes, series o talles no suman la cantidad de la línea.\r\n"
           "Elija de nuevo sus lotes y series. No se grabó el stock.";
}
inline std::string yaGrabado(std::string_view tc, std::string_view comprobante)
{
    return "El comprobante " + std::string(tc) + " " + std::string(comprobante) +
           " ya tiene grabado su stock: no se graba dos veces. No se grabó el stock.";
}
// A production order's stage posts new lines; a line partly posted by an earlier stage is changed.
inline std::string etapaCambiaLinea(int fila, std::string_view articulo, std::string_view tc,
                                    std::string_view comprobante)
{
    return "La línea " + std::to_string(fila) + " (artículo " + std::string(articulo) + ") del comprobante " +
           std::string(tc) + " " + std::string(comprobante) +
           " no coincide con lo que grabaron sus etapas anteriores: una etapa agrega líneas nuevas y no cambia las "
           "ya grabadas. No se grabó el stock.";
}
// Stock is never posted without its entry.
inline std::string asientoExistente(std::string_view tc, std::string_view comprobante)
{
    return "El comprobante " + std::string(tc) + " " + std::string(comprobante) +
           " ya tiene su asiento de stock. No se grabó el stock.";
}
// A transfer takes goods from one warehouse to another.
std::string transferenciaAlMismoDeposito(int fila, std::string_view articulo, std::string_view deposito);
inline constexpr const char* kCartelInicio = "Grabando Stock....";
inline constexpr const char* kCartelLinea = "Grabando Stock...";
inline constexpr const char* kRutina = "ActualizaStock";
inline constexpr const char* kDelGrid = "ELDELGRID";
} // namespace textosPosting

// "ELDELGRID", blanks around and case ignored: the value comes from each grid line.
bool esDelGrid(std::string_view valor);

// Two warehouse literals of a movement that name the same warehouse (blanks, apostrophes and case
// aside); NULL or a blank names none.
bool mismoDeposito(std::string_view deposito, std::string_view destino);

// ---- Parameters as the lines find them ----
// Each gives the prepared text; `delGrid`, when given, tells whether the marker was met.

// The source type: the marker as it stands (trimmed), "NULL" when blank, else its key between
// apostrophes.
std::string tcOrigenPreparado(const std::string& TcOrigen, bool* delGrid = nullptr);
// The source voucher id: the marker, "NULL" when blank, else the id as given between apostrophes.
std::string comprobanteOrigenPreparado(const std::string& ComprobanteOrigen, bool* delGrid = nullptr);
// The warehouse: the marker unchanged, the key between apostrophes, or the default warehouse's key
// between apostrophes when blank (a blank default gives the blank key, never NULL).
std::string depositoPreparado(const std::string& IdDeposito, const std::string& DepositoDefault);
// The motive: the marker unchanged; else without apostrophes, its key between apostrophes, the
// default motive's when empty, NULL when only blanks.
std::string motivoPreparado(const std::string& IdMotivoStock, const std::string& MotivoStockDefault,
                            bool* delGrid = nullptr);
// The destination warehouse: its key between apostrophes, NULL when blank.
std::string depositoDestinoPreparado(const std::string& IdDepositoDestino);

// ---- Passes and signs ----
bool esOrdenProduccion(std::string_view tc);
int16_t cantidadPasadas(bool EsTransferencia, bool EsOP, bool HaySPNL);
// The sign of a pass: a transfer leaves in pass 1 and enters in pass 2; a production order enters
// its produced articles in pass 1 and takes out the rest in pass 2 (this rule prevails).
int16_t signoPasada(int16_t Pasada, int16_t Signo, bool EsTransferencia, bool EsOP);

// ---- Lines ----
// Whether the line is posted in the pass: a quantity other than 0 and a code that is not blank;
// a production order posts its produced articles (column 28 "-1") in pass 1 and the others after.
bool lineaSePosta(const GridModel& grilla, int Fila, bool EsOP, int16_t Pasada);

// ---- Statements ----
// Whether the posting records the reception of the purchase order it comes from.
bool registraRecepcion(std::string_view tc, std::string_view TcOrigen, bool IrObligatorio);
// IR_Oblig as a flag: set and not "NO".
bool irObligatorio(const std::string& valor);
// Sets the reception date of the source order when it has none; the ids as prepared literals.
std::string sentenciaFechaRecepcion(const std::string& TcOrigen, const std::string& ComprobanteOrigen,
                                    const std::string& Fecha);
// The greatest sequence stored for the voucher.
std::string sentenciaMaxSecuencia(const std::string& tc, const std::string& SucNroLetra);
// What the voucher's stored movements moved of each article, coming in (1) and going out (-1):
// article, direction, quantity without sign.
std::string sentenciaArticulosGrabados(const std::string& tc, const std::string& SucNroLetra);

// ---- Accounting entry ----
// The movement type handed to the entry of a batch: 5 reception of a purchase order, 4 transfer
// reception, 2 delivery on loan, 3 delivery to the distribution centre, 1 delivery note, else 0.
int16_t tipoMovimiento(std::string_view tc, std::string_view TipoOrigen, bool HayComodato,
                       std::string_view CuentaMov, std::string_view CuentaCtroDist);

} // namespace kvo
