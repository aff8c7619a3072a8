#pragma once
#include "data/ParCampoValor.h"
#include <optional>
#include <string>

namespace kvo {

// One V_MV_STOCK row as finished SQL literals, in the order of its columns. The optional columns
// are left out of the statement when empty.
struct MovimientoStock {
    std::string TC;
    std::string IdComprobante;
    std::optional<std::string> IdComplemento;       // none on purchase vouchers
    std::string Secuencia;
    std::string Fecha;
    std::optional<std::string> IdCaja;              // none without a cash desk
    std::string IdDeposito;
    std::optional<std::string> IDDEPOSITO_DESTINO;  // transfers only
    std::string IdArticulo;
    std::string Descripcion;
    std::string NroLote;
    std::string ControladoPor;
    std::optional<std::string> IdOrigen;            // none without an origin code
    std::string NroSerie;
    std::string IdUnidad;
    std::string Cantidad;
    // CantidadUD and IdUnidadBase go together: both or neither.
    std::optional<std::string> CantidadUD;
    std::optional<std::string> IdUnidadBase;
    std::optional<std::string> CuentaProveedor;     // none when the supplier account is NULL
    std::string IdMotivoStock;
    std::string PrecioVenta;
    std::string Importe_S_Iva;
    std::string Costo;
    std::string Impuestos;
    std::string DtoItem;
    std::string Tc_Origen;
    std::string IdComprobante_Origen;
    std::string Id_Origen;
    std::string IVARI;
    std::string IVARNI;
    std::optional<std::string> IdTecnico;           // none when no technician is given
    std::string EQUIV_UDBASE;
    std::string IDINSERT;
    std::string IDCOMPULSA;
    std::string Oferta;
    std::string IdVendedor;
    std::string Importe_Ud;
    std::string Ud_Pr;
    std::string UNEGOCIO;
    std::string ARTMONEDA;
    std::string ARTCOTIZACION;
    std::string EnComodato;
};

// The row's column/value pairs in column order, the empty optional columns left out.
ParesCampoValor paresMovimientoStock(const MovimientoStock& m);

// "INSERT INTO V_MV_STOCK(columns) VALUES (literals)".
std::string sentenciaMovimientoStock(const MovimientoStock& m);

// ---- Value rules of the leading columns ----

// A text value between apostrophes, inner apostrophes doubled.
std::string literalTexto(const std::string& valor);
// A number as a decimal with a point, unquoted, four decimals at most ("-2.5", "10", "0").
std::string literalImporte(const std::string& valor);
std::string literalImporte(double valor);

// The description trimmed, cut to `largo` characters, then without apostrophes.
std::string descripcionMovimiento(const std::string& celda, int largo);
// The line's control reference: its own cell as given (trimmed), else its customs lot, else the
// call's customs reference, the last two without apostrophes.
std::string controladoPorMovimiento(const std::string& celdaControladoPor, const std::string& celdaLoteAduana,
                                    const std::string& Aduana);
// The origin code of the line's cell, else of the call; none when both are blank.
std::optional<std::string> origenMovimiento(const std::string& celdaLoteOrigen, const std::string& LoteOrigen);
// A lot or serial: NULL when blank, else the key as it came.
std::string loteOSerieMovimiento(const std::string& valor);
// The line's unit at key width 4, NULL when blank.
std::string unidadMovimiento(const std::string& celdaUnidad);

// What decides the quantity of one movement of a grid line.
struct CantidadLinea {
    std::string cantidad;      // column 7
    std::string unidad;        // column 5
    std::string unidadBase;    // column 41
    std::string coeficiente;   // column 8
    std::string pideTalle;     // column 61
    std::string lote;          // the item's lot
    std::string serie;         // the item's serial
    double cantidadItem = 0;   // the item's quantity
    int cantItems = 1;         // the line's number of items
};

// The signed quantity of the movement. `anotaCantidadUD` tells whether an outgoing movement takes
// the item's quantity, which then goes into the line's AuxCantidadUD cell.
double cantidadMovimiento(const CantidadLinea& linea, int signo, bool* anotaCantidadUD = nullptr);

} // namespace kvo
