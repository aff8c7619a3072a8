#pragma once
#include "data/Consulta.h"
#include "data/ParCampoValor.h"
#include "posting/MovimientoLigado.h"
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>

namespace kvo {

class GridModel;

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

// Each column of the row in column order, the empty optional columns left out, as
// f(column, literal, width): `width` the characters the table declares for a text column, 0 for
// the others. Every movement passes here: nothing is copied.
template <class F>
void recorreMovimientoStock(const MovimientoStock& m, F&& f)
{
    auto opcional = [&](const char* campo, const std::optional<std::string>& valor, int largo) {
        if (valor)
            f(campo, *valor, largo);
    };
    f("TC", m.TC, 4);
    f("IdComprobante", m.IdComprobante, 13);
    opcional("IdComplemento", m.IdComplemento, 0);
    f("Secuencia", m.Secuencia, 0);
    f("Fecha", m.Fecha, 0);
    opcional("IdCaja", m.IdCaja, 4);
    f("IdDeposito", m.IdDeposito, 4);
    opcional("IDDEPOSITO_DESTINO", m.IDDEPOSITO_DESTINO, 4);
    f("IdArticulo", m.IdArticulo, 25);
    f("Descripcion", m.Descripcion, 100);
    f("NroLote", m.NroLote, 25);
    f("ControladoPor", m.ControladoPor, 25);
    opcional("IdOrigen", m.IdOrigen, 4);
    f("NroSerie", m.NroSerie, 25);
    f("IdUnidad", m.IdUnidad, 4);
    f("Cantidad", m.Cantidad, 0);
    if (m.CantidadUD && m.IdUnidadBase) {
        f("CantidadUD", *m.CantidadUD, 0);
        f("IdUnidadBase", *m.IdUnidadBase, 4);
    }
    opcional("CuentaProveedor", m.CuentaProveedor, 20);
    f("IdMotivoStock", m.IdMotivoStock, 4);
    f("PrecioVenta", m.PrecioVenta, 0);
    f("Importe_S_Iva", m.Importe_S_Iva, 0);
    f("Costo", m.Costo, 0);
    f("Impuestos", m.Impuestos, 0);
    f("DtoItem", m.DtoItem, 0);
    f("Tc_Origen", m.Tc_Origen, 4);
    f("IdComprobante_Origen", m.IdComprobante_Origen, 13);
    f("Id_Origen", m.Id_Origen, 0);
    f("IVARI", m.IVARI, 0);
    f("IVARNI", m.IVARNI, 0);
    opcional("IdTecnico", m.IdTecnico, 4);
    f("EQUIV_UDBASE", m.EQUIV_UDBASE, 0);
    f("IDINSERT", m.IDINSERT, 0);
    f("IDCOMPULSA", m.IDCOMPULSA, 0);
    f("Oferta", m.Oferta, 0);
    f("IdVendedor", m.IdVendedor, 4);
    f("Importe_Ud", m.Importe_Ud, 0);
    f("Ud_Pr", m.Ud_Pr, 4);
    f("UNEGOCIO", m.UNEGOCIO, 4);
    f("ARTMONEDA", m.ARTMONEDA, 4);
    f("ARTCOTIZACION", m.ARTCOTIZACION, 0);
    f("EnComodato", m.EnComodato, 0);
}

// The row's column/value pairs in column order, the empty optional columns left out.
ParesCampoValor paresMovimientoStock(const MovimientoStock& m);

// "INSERT INTO V_MV_STOCK(columns) VALUES (literals)".
std::string sentenciaMovimientoStock(const MovimientoStock& m);
// The same with its values bound to "?" markers where their literals allow (the date stays written
// in), as a direct posting runs it: the texts of a posting's movements are then one, prepared once.
Consulta movimientoStockLigado(const MovimientoStock& m);
// The same made by `ligado`, which a posting keeps for all its movements: the text made for the
// movement before is kept when it serves this one.
const Consulta& movimientoStockLigado(const MovimientoStock& m, MovimientoLigado& ligado);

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
    int nroItem = 1;           // the item's number within the line, from 1
    bool pideSerie = false;    // column 19 reads true
    bool entradaTransferencia = false;   // the incoming pass of a transfer
    bool parteDeLinea = false;   // cantidadItem is the item's share of an incoming line
};

// The signed quantity of the movement. `anotaCantidadUD` tells whether an outgoing movement takes
// the item's quantity, which then goes into the line's AuxCantidadUD cell.
double cantidadMovimiento(const CantidadLinea& linea, int signo, bool* anotaCantidadUD = nullptr);
// A line in a unit other than its base one, whose coefficient is not 1: going out, its only item
// moves the line's quantity, whatever quantity its list gives.
bool enOtraUnidad(const std::string& unidad, const std::string& unidadBase, const std::string& coeficiente);

// ---- One movement of the posting ----

// Everything of the posting that the row reads, as the driver prepared it before the first line.
// Members named as the posting's parameters and run state; the row rewrites the ones marked so,
// and the driver hands those back to its caller.
struct ContextoMovimiento {
    // Parameters of the posting.
    std::string tc;
    std::string SucNroLetra;              // the voucher's 13-character id, used as given
    std::string IdComplemento;            // a whole number; blank counts as 0
    std::string Fecha;                    // used as given
    bool EsTransferencia = false;
    std::string Aduana;
    std::string LoteOrigen;
    int16_t SignoRemota = 0;
    // Prepared literals: a key between apostrophes, NULL, or "ELDELGRID" for the line's warehouse.
    std::string IdDeposito;
    std::string IdDepositoDestino;
    std::string Cuenta = "PorDefault";    // "PorDefault": each article's own supplier account
    std::string IdMotivoStock;            // prepared literal or NULL; rewritten by every row
    bool MotivoDelGrid = false;
    std::string TcOrigen = "NULL";        // prepared literal or NULL; rewritten by every row
    bool TcOrigenDelGrid = false;
    std::string ComprobanteOrigen = "NULL";   // prepared literal or NULL; rewritten with the mark
    bool ComprobanteOrigenDelGrid = false;
    std::string IdTecnico = "Null";       // "Null" in any case: no technician
    std::string IdVendedor;

    // Run state.
    int16_t Pasada = 1;
    int16_t Signo = 1;
    int32_t Secuencia = 0;                // the movement's number, raised by the driver
    bool EsSistemaCompras = false;        // the voucher type's SISTEMA is COMPRAS
    bool UsaUDEquiv = false;              // ConfirmaUDEquiv reads SI
    int gLenDesc = 100;                   // ClsCmnCptes::gLenDesc
    double PIVA = 0;                      // ClsCmnCptes::alicuotaIVA()

    // Written by every row.
    double CantidadFila = 0;              // the line's quantity; the next-item rule reads it
    std::string CuentaMov;                // the supplier account of the last movement ("NULL": none)
    bool HayComodato = false;             // some line went out on loan
    // The warehouse literal each line left from in the first pass, for the incoming rows of a
    // transfer.
    std::map<int, std::string> DepositoPasada1;
};

// One lot or serial item of a line, as the item loop hands it over.
struct ItemMovimiento {
    std::string lote;         // key width 25, blank when none
    std::string serie;        // key width 25, blank when none
    double cantidadItem = 0;  // the item's quantity
    int cantItems = 1;        // the line's number of items
    int nroItem = 1;          // this item's number, from 1
    bool parteDeLinea = false;   // the lists give no quantity: cantidadItem is the item's share of the line
    bool talle = false;       // a size-code item: `lote` is the size
    double antes = 0;         // what the line's items before this one move
};

// The V_MV_STOCK row of one item of grid line `fila`, or the message that refuses the line
// (no warehouse, a complement that is no whole number, a text longer than its column). On a
// refusal nothing is written back to the grid. Otherwise the grid's cells 61 (an empty one on an
// outgoing line, as "0"), 74 (an outgoing item's quantity, but never on a weighable line, whose
// weight stays as the line gives it), 9, 76 and 8 are written back, `gCaja` loses its apostrophes
// and the context's rewritten members are updated.
using MovimientoOMensaje = std::variant<MovimientoStock, std::string>;
MovimientoOMensaje armaMovimiento(ContextoMovimiento& ctx, GridModel& grilla, int fila, const ItemMovimiento& item);

} // namespace kvo
