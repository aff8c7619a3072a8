#pragma once
#include "dbgrid/GridModel.h"
#include "offers/clsTotales.h"
#include "platform/Amount.h"
#include "totals/StatusPanels.h"
#include "totals/TotalsAccumulators.h"
#include <string>
#include <vector>

namespace kvo::comprobantes {

// The voucher of the page "Comprobante de prueba": its header values and its three entry grids
// (services, articles, other concepts, laid out by the voucher-grid column numbers), and what the
// page does to them through the totals class. The services of later pages work on this same
// voucher.
class ComprobantePrueba {
public:
    // Rows of each grid, the title row included.
    static constexpr int kFilasTareas = 7;
    static constexpr int kFilasArticulos = 11;
    static constexpr int kFilasOtros = 5;

    ComprobantePrueba();

    std::string Letra = "B";
    std::string CondicionIVA = "1";   // the buyer's VAT condition
    std::string IDPercIVA;            // perception codes of V_Ta_Percepcion; blank: none
    std::string IDPercIB;
    bool ExIvaServicios = false;      // a whole grid exempt of VAT
    bool ExIvaArticulos = false;
    bool ExIvaOtros = false;

    GridModel tareas;
    GridModel articulos;
    GridModel otros;
    clsTotales totales;   // its settings are read when the voucher is made
    // The voucher being made from stored ones since the grids were last emptied or laid out: its
    // type, and the vouchers loaded into it (type, number, and complement or supplier), none twice.
    struct Carga {
        std::string destino;
        std::vector<std::string> origenes;
    };
    Carga carga;

    // A sample voucher of the demo data: two tasks, four articles (one exempt), a freight.
    void cargaEjemplo();
    // The three grids back to their first number of rows and the sample's columns, every row
    // emptied (nothing loaded): a new voucher.
    void vacia();
    // A new voucher: the totals dialog kept with the last voucher's payments goes with them.
    void olvidaPagos();

    // The article typed in a row of the articles grid: description, price, VAT rate, exemption,
    // internal taxes, stock flags and unit from the article master (a weighable one's weight in
    // kilos as its second unit), and a quantity of 1 when none is given. False when there is no
    // such article (the row is left as it is).
    bool tomaArticulo(int fila);
    // The refusal of a text typed into a cell: a column of amounts, rates or quantities takes a
    // number within the money type's range, or nothing. "" when the text is taken.
    std::string rechazoCelda(const GridModel& grilla, int fila, int columna, const std::string& texto) const;
    // The refusal of a text typed into a line's unit, lots or serials that would leave it carrying
    // a serial in a unit that holds another number of the article's (a serial is one unit of it),
    // naming the line, the article, the serial and the unit. "" when the text is taken.
    std::string rechazoSerieEnUnidad(int fila, int columna, const std::string& texto) const;
    // A line's unit (or second unit) was typed: a blank unit is the article's own, and the second
    // unit and its quantity are proposed again (a blank second unit: the line has none).
    void cambiaUnidad(int fila, int columna);
    // How a cell of one of the three grids shows its text: the amounts the totals keep with four
    // decimals in the money format, as the other amounts; the cell keeps its text.
    std::string textoMostrado(const GridModel& grilla, int columna, const std::string& texto) const;
    // A row's article was typed over with another: every cell of the former goes (source, cost,
    // units, lots, serials, prices), its quantity and warehouse stay.
    void cambiaArticulo(int fila);
    // A row's quantity changed from `anterior`: a second-unit quantity still holding the one
    // proposed for the former quantity is proposed again for the new one (a weight, say); one the
    // user typed stays.
    void sigueCantidad(int fila, const std::string& anterior);
    // The line total of a row of one of the three grids.
    void totalizaLinea(GridModel& grilla, int fila);
    void totalizaLineas();

    // The voucher's total without the dialog, and what the run gathered.
    struct Totales {
        Amount total;
        TotalsAccumulators acumulados;
    };
    Totales totaliza();
    // The totals as captions and amounts: nets, VAT by rate, taxes, perceptions and the total.
    struct LineaResumen {
        std::string rotulo;
        std::string importe;
    };
    std::vector<LineaResumen> resumen(const Totales& t) const;
    // The amount and the unit totals in a status bar with panels keyed "M3", "BL" and "KG".
    void muestraImporte(const Totales& t, StatusPanels& barra);

    // How the totals dialog sees the voucher ("Totales…").
    struct OpcionesTotales {
        bool compra = false;            // a purchase: the supplier's cascading discounts apply
        bool facturaContado = false;
        bool sinMediosDePago = false;   // the dialog without its payments tab
        bool totalManual = false;
        bool ocultarTotales = false;    // the dialog without its totals tab
        std::string proveedor;          // blank: none
        std::string condicionCompra;
        Amount aCobrar;
        Amount anticipo;
        std::string fecha;              // the voucher's date, day first; blank: none
    };
    OpcionesTotales opciones;
    // Totalizar with the dialog, and what came back (only the answer when it was cancelled), the
    // payments entered last.
    std::vector<LineaResumen> totalizaConDialogo();
    // The entered rows of a payment grid: code and description (a cheque: bank code and number),
    // amount; below, a cheque's due date and a card's coupon and instalments when its coupon was
    // asked.
    static std::vector<LineaResumen> pagos(const GridModel& grilla);

private:
    // Why a unit typed in a line's unit or second-unit cell is not taken: no equivalence between it
    // and the article's unit (the line's unit, for the second unit). Empty when it is taken.
    std::string rechazoUnidad(int fila, int columna, const std::string& texto) const;
    // The sample's columns, titles, widths and alignments in the three grids.
    void disponeEjemplo();

    // Whose payments the kept dialog holds: a sale, or a purchase and its supplier.
    std::string duenioPagos_;
};

} // namespace kvo::comprobantes
