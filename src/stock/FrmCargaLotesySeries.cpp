#include "stock/FrmCargaLotesySeries.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/Cfg.h"
#include "data/DB_Dll.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "dbgrid/CellText.h"
#include "platform/Caracter255.h"
#include "platform/Trim.h"
#include "stock/PipeList.h"
#include "stock/SentenciasStock.h"
#include <algorithm>
#include <cmath>
#include <optional>

namespace kvo {
namespace {

// Choice mode's columns. Entry mode has the hidden column 0 and one column per kind asked: the lot
// (or size) column 1 and, with lots and serials both, the serial column 2.
enum Columna : int { Lote = 0, Serie = 1, CantStock = 2, Cant = 3 };

constexpr const char* kAviso = "Aviso al Operador";
constexpr int kTeclaF2 = 113;

// Without blanks of any kind at either end: a lot or serial pasted with a no-break space is the
// same lot or serial.
std::string recortado(const std::string& s)
{
    return std::string(trimmedBlanks(s));
}

std::string texto(const Variant& v)
{
    return recortado(gFunciones->ValorCampo(v).toText());
}

// A list of no rows is the empty text.
std::string sinFilas(const std::string& lista)
{
    return lista == "|" ? std::string() : lista;
}

} // namespace

FrmCargaLotesySeries::FrmCargaLotesySeries() : DialogoCaptura("Numeros de Serie", 2, 2)
{
    PoliticaEdicion p;
    // Only a lot or size typed in row 1 is carried to the blank rows below: a serial is one unit's.
    p.columnaRelleno = [this] { return columnaLoteEntrada(); };
    p.abreEditor = [this](int col) { return !(col == CantStock && EsConsultaDeSerieLote); };
    p.propiedadesAntesDeLaGuarda = true;
    p.esCantidad = [this](int col) { return EsConsultaDeSerieLote && (col == CantStock || col == Cant); };
    p.columnaEnter = [this] { return columnaEnter(); };
    p.alFinalAceptar = false;
    p.columnaTrasFila = [this] { return EsSerieYLote ? int(CantStock) : -1; };
    p.avanzaColumna = [this] { return EsSerieYLote; };
    p.avanceHastaUltima = true;
    p.columnaForzada = [this] { return EsConsultaDeSerieLote ? int(Cant) : -1; };
    preparaEdicion(std::move(p));
    Form_Load();
}

void FrmCargaLotesySeries::Form_Load()
{
    mFormatoSerieAsterisco = igualSinMayusculas(Cfg("ART_FormatoSerieAsterisco"), "SI");
}

std::vector<std::string> FrmCargaLotesySeries::botonesBarra() const
{
    return {"Llenar las demas celdas con el valor de las seleccionadas",
            "Blanquear las Celdas a partir de la celda seleccionada"};
}

// Each later rule overrides the ones before it.
int FrmCargaLotesySeries::columnaEnter() const
{
    int destino = 2;
    if (EsSerieYLote)
        destino = 3;
    if (EsConsultaDeSerieLote)
        destino = 3;
    if (EsSerie)
        destino = 2;
    if (MSFlexGrid1.Cols() == 2)
        destino = 1;
    return destino;
}

void FrmCargaLotesySeries::Form_KeyDown(int& KeyCode)
{
    if (KeyCode == kTeclaF2) {
        KeyCode = 0;
        CmdAceptar_Click();
    }
}

void FrmCargaLotesySeries::CargaDatos()
{
    EsSerieYLote = EsSerie && EsLote;
    const std::string deposito = " (Deposito: " + Deposito + ")";
    if (EsTalle) {
        Caption = "Talles, Colores, Sexo" + deposito;
        if (EsSerieYLote)
            EsSerieYLote = EsLote = false;
    } else if (EsSerieYLote) {
        Caption = "Números de Lote y Serie" + deposito;
    } else if (EsSerie) {
        Caption = "Números de Serie" + deposito;
    } else if (EsLote) {
        Caption = "Números de Lote" + deposito;
    }
    lblArticulo = nombrePropio(ArticuloDescripcion);
    resumeNext([&] { InicializaGrid(); });
    resumeNext([&] { VerificaAnteriores(); });
    resumeNext([&] { VerificaExistenciasEnGrilla(); });
    resumeNext([&] { RecortaAnteriores(); });
    resumeNext([&] { AjustaAnchoColumnasSerie(); });
    resumeNext([&] {
        if (MSFlexGrid1.Rows() > 1)
            MSFlexGrid1.setCurrentCell(1, EsConsultaDeSerieLote ? int(Cant) : 1);
    });
    avisa();
}

void FrmCargaLotesySeries::InicializaGrid()
{
    GridModel& g = MSFlexGrid1;
    g.Clear();
    if (EsConsultaDeSerieLote) {
        g.setCols(4);
        g.setFixedCols(2);
        g.setTextMatrix(0, Lote, EsTalle ? "TALLE-COLOR-SEXO" : "LOTE");
        g.setTextMatrix(0, Serie, "SERIE");
        g.setTextMatrix(0, CantStock, "CANT. STOCK");
        g.setTextMatrix(0, Cant, "CANT. ");
        g.setColWidth(Lote, anchoDeX(18));
        g.setColWidth(Serie, anchoDeX(25));
        g.setColWidth(CantStock, anchoDeX(12));
        g.setColWidth(Cant, anchoDeX(25));
        g.setRows(1);
        if (!EsSerie)
            g.setColWidth(Serie, 0);
        if (!EsLote)
            g.setColWidth(Lote, 0);
        g.setColAlignment(Serie, gridalign::CenterTop);
        g.setColAlignment(Lote, gridalign::CenterTop);
        return;
    }
    // One row per unit of the quantity, halves to even; an article by lots and serials takes the
    // lot and the serial of each unit.
    g.setCols(EsSerieYLote ? 3 : 2);
    const double filas = std::nearbyint(Cantidad + 1);
    cantidadExcesiva = filas - 1 > kFilasMaximas;
    if (cantidadExcesiva) {
        g.setRows(1);
        ui().msgBox("No se pueden cargar más de " + std::to_string(kFilasMaximas)
                        + " series o lotes en una línea: revise la cantidad.",
                    mb::OkOnly + mb::Critical, kAviso);
        return;
    }
    g.setRows(filas < 1 ? 1 : static_cast<int>(filas));
    g.setColWidth(0, 0);
    // Sizes take the column whatever else is asked. Every column is titled: the fitting of the
    // widths makes it as wide as its title, never the grid's narrow design column.
    if (EsTalle) {
        g.setTextMatrix(0, 1, "Talle-Color-Sexo");
    } else if (EsSerieYLote) {
        g.setTextMatrix(0, 1, "Número de Lote");
        g.setColWidth(1, anchoDeX(18));
        g.setTextMatrix(0, 2, "Número de Serie");
        g.setColWidth(2, anchoDeX(25));
    } else if (EsSerie) {
        g.setTextMatrix(0, 1, "Número de Serie");
        g.setColWidth(1, anchoDeX(25));
    } else if (EsLote) {
        g.setTextMatrix(0, 1, "Número de Lote");
    }
}

int FrmCargaLotesySeries::columnaLoteEntrada() const
{
    return !EsConsultaDeSerieLote && (EsLote || EsTalle) ? 1 : -1;
}

int FrmCargaLotesySeries::columnaSerieEntrada() const
{
    if (EsConsultaDeSerieLote || EsTalle)
        return -1;
    if (EsSerieYLote)
        return 2;
    return EsSerie ? 1 : -1;
}

// A serial as it names its unit: with the "serial*quantity" form, the part before "*".
std::string FrmCargaLotesySeries::serieDe(const std::string& texto) const
{
    std::string serie = recortado(texto);
    if (mFormatoSerieAsterisco)
        serie = recortado(serie.substr(0, serie.find('*')));
    return serie;
}

// The other row of the serial column that holds the serial of `texto`; -1 when none does.
int FrmCargaLotesySeries::filaConSerie(const std::string& texto, int menosFila) const
{
    const int c = columnaSerieEntrada();
    const std::string serie = serieDe(texto);
    if (c < 0 || serie.empty())
        return -1;
    for (int r = 1; r < MSFlexGrid1.Rows(); ++r)
        if (r != menosFila && igualSinMayusculas(serieDe(MSFlexGrid1.TextMatrix(r, c)), serie))
            return r;
    return -1;
}

// The lot, the character 255 and the serial of a row: one key per stock row, so an item of a
// list names one row whether it carries a serial or not.
std::string FrmCargaLotesySeries::clave(int fila) const
{
    return recortado(MSFlexGrid1.TextMatrix(fila, Lote)) + std::string(kCaracter255)
        + recortado(MSFlexGrid1.TextMatrix(fila, Serie));
}

void FrmCargaLotesySeries::VerificaAnteriores()
{
    if (!EsConsultaDeSerieLote)
        return;
    GridModel& g = MSFlexGrid1;
    const auto filaDe = [&](const std::string& k) {
        for (int r = 1; r < g.Rows(); ++r)
            if (igualSinMayusculas(clave(r), k))
                return r;
        return -1;
    };
    // The stock rows, one per lot and serial: rows that differ only by position are added up.
    bool huboStock = false;
    ado::Recordset rs;
    gDB->AbrirRecordset(SentenciasStock::seriesYLotesConStock(Articulo, Deposito), rs);
    while (!rs.Eof()) {
        const std::string lote = texto(rs.Fields("NroLote").Value());
        const std::string serie = texto(rs.Fields("NroSerie").Value());
        const Variant cantidad = gFunciones->ValorCampo(rs.Fields("Cantidad").Value());
        const int r = filaDe(lote + std::string(kCaracter255) + serie);
        if (r > 0) {
            ponNumero(r, CantStock, numero(r, CantStock) + gFunciones->TextoADoble(cantidad));
        } else {
            g.setRows(g.Rows() + 1);
            const int n = g.Rows() - 1;
            g.setTextMatrix(n, Lote, lote);
            g.setTextMatrix(n, Serie, serie);
            g.setTextMatrix(n, CantStock, cellText(cantidad));
        }
        huboStock = true;
        rs.MoveNext();
    }
    gDB->CierraRecordset(rs);

    // Items chosen before whose stock is gone are listed again, without stock.
    for (const std::string& item : pipelist::DescomponeSerieLote(Lotes)) {
        if (item == kCaracter255 || filaDe(item) > 0)
            continue;
        const size_t corte = item.find(kCaracter255);
        g.setRows(g.Rows() + 1);
        const int n = g.Rows() - 1;
        g.setTextMatrix(n, Lote, corte == std::string::npos ? item : item.substr(0, corte));
        g.setTextMatrix(n, Serie, corte == std::string::npos ? std::string() : item.substr(corte + kCaracter255.size()));
        g.setTextMatrix(n, CantStock, "0");
        g.setTextMatrix(n, Cant, "0");
    }

    if (!huboStock)
        return;
    g.setRows(g.Rows() + 1);   // a blank row for a lot or serial typed by hand
    if (recorta(Lotes).empty()) {
        CompletaCantidades();
        return;
    }
    for (int r = 1; r < g.Rows(); ++r) {
        const int32_t pos = pipelist::Busca_Lotes_Series(Lotes, clave(r));
        if (pos != 0)
            ponNumero(r, Cant, gFunciones->TextoADoble(pipelist::ExtraeSerieLote(Series, pos)));
    }
}

void FrmCargaLotesySeries::VerificaExistenciasEnGrilla()
{
    if (!EsConsultaDeSerieLote)
        return;
    GridModel& g = MSFlexGrid1;
    if (!recorta(LotesExistentes).empty()) {
        const std::vector<std::string> items = pipelist::DescomponeSerieLote(LotesExistentes);
        const std::vector<std::string> cantidades = pipelist::DescomponeSerieLote(SeriesExistentes);
        for (size_t k = 0; k < items.size(); ++k) {
            const double tomada = k < cantidades.size() ? gFunciones->TextoADoble(cantidades[k]) : 0.0;
            for (int r = 1; r < g.Rows(); ++r) {
                if (igualSinMayusculas(clave(r), items[k])) {
                    resumeNext([&] { ponNumero(r, CantStock, numero(r, CantStock) - tomada); });
                    break;
                }
            }
        }
    }
    if (recorta(Lotes).empty()) {
        for (int r = 1; r < g.Rows(); ++r)
            g.setTextMatrix(r, Cant, "0");
        resumeNext([&] { ProponeCantidadesSerie(); });
    }
}

// An earlier choice put back takes no more than each row now holds: what went out since (the line
// posted, another line taking it) is not offered again. The user is told what was lowered, and the
// rest is proposed from the stock that is there.
void FrmCargaLotesySeries::RecortaAnteriores()
{
    if (!EsConsultaDeSerieLote || recorta(Lotes).empty())
        return;
    std::string avisos;
    for (int r = 1; r < MSFlexGrid1.Rows(); ++r) {
        const double antes = numero(r, Cant);
        if (!rechazoSerie(r, antes) && !rechazoLote(r, antes))
            continue;
        const std::string serie = recortado(MSFlexGrid1.TextMatrix(r, Serie));
        double queda = std::max(0.0, numero(r, CantStock));
        if (EsSerie && !serie.empty() && !mFormatoSerieAsterisco)
            queda = std::min(queda, 1.0);
        ponNumero(r, Cant, queda);
        const std::string nombre = EsSerie && !serie.empty()
            ? "La serie " + serie
            : (EsTalle ? "El talle " : "El lote ") + recortado(MSFlexGrid1.TextMatrix(r, Lote));
        avisos += "\r\n" + nombre + " tiene " + cellText(Variant(queda)) + " en stock en el depósito "
            + recortado(Deposito) + ": se toma " + cellText(Variant(queda)) + " en lugar de "
            + cellText(Variant(antes)) + ".";
    }
    if (avisos.empty())
        return;
    // What was lowered is proposed again from the rows that still hold stock, in their order.
    double resto = cuatroDecimales(Cantidad - SumaFilas(-1));
    for (int r = 1; r < MSFlexGrid1.Rows() && resto > 0; ++r) {
        const double cant = numero(r, Cant);
        double tope = std::max(0.0, numero(r, CantStock));
        if (EsSerie && !recortado(MSFlexGrid1.TextMatrix(r, Serie)).empty() && !mFormatoSerieAsterisco)
            tope = std::min(tope, 1.0);
        const double mas = std::min(resto, cuatroDecimales(tope - cant));
        if (mas > 0) {
            ponNumero(r, Cant, cant + mas);
            resto = cuatroDecimales(resto - mas);
        }
    }
    ui().msgBox("Lo elegido antes para la línea ya no está en stock:" + avisos, mb::OkOnly + mb::Information, kAviso);
}

// Stock less what other lines take may fall below zero: such a row takes nothing.
void FrmCargaLotesySeries::ProponeCantidadesSerie()
{
    proponeEnOrden(Cantidad, CantStock, Cant);
}

void FrmCargaLotesySeries::CompletaCantidades()
{
    double resto = Cantidad;
    for (int r = 1; r < MSFlexGrid1.Rows(); ++r) {
        double q = numero(r, CantStock);
        if (q > resto)
            q = resto;
        if (q == 0 && resto > 0)
            q = resto;
        resto = cuatroDecimales(resto - q);
        ponNumero(r, Cant, q);
        if (!(resto > 0))
            break;
    }
}

double FrmCargaLotesySeries::SumaFilas(long MenosCual) const
{
    return sumaColumna(Cant, MenosCual);
}

bool FrmCargaLotesySeries::ValidaCantidadCantidadPedida()
{
    bool igual = false;
    runSteps({[&] { igual = cuatroDecimales(SumaFilas(-1)) == cuatroDecimales(Cantidad); }}, tratamientoErrores(""));
    return igual;
}

void FrmCargaLotesySeries::CampoValida(TextBox& Texto)
{
    mCampoInvalido = false;
    const std::string valor = recortado(Texto.Text);
    GridModel& g = MSFlexGrid1;
    if (!igualSinMayusculas(recorta(Texto.DataField), "Cantidad")) {
        if (g.Col() == columnaSerieEntrada()) {
            if (const int otra = filaConSerie(valor, g.Row()); otra > 0) {
                mCampoInvalido = true;
                ui().msgBox("La serie " + serieDe(valor) + " ya figura en la fila " + std::to_string(otra)
                                + ": cada unidad lleva su propia serie.",
                            mb::OkOnly + mb::Critical, kAviso);
                return;
            }
        }
        if (g.Col() == columnaSerieEntrada()) {
            if (const std::optional<std::string> rechazo = rechazoEntrada(valor)) {
                mCampoInvalido = true;
                ui().msgBox(*rechazo, mb::OkOnly + mb::Critical, kAviso);
                return;
            }
        }
        if (g.Row() == 1 && g.Col() == edicion().columnaRelleno()) {
            g.setTextMatrix(1, g.Col(), valor);
            CompletaTodoIgual();
        }
        return;
    }
    std::string mensaje;
    runSteps({[&] {
        const double q = gFunciones->TextoADoble(valor);
        if (!(q >= 0)) {
            mensaje = "La Cantidad no puede ser Menor a Cero";
            return;
        }
        // Whole numbers of any size: the check never overflows.
        if (q != std::nearbyint(q)) {
            mensaje = "No Puede Informase Cantidades que no Sean Enteras";
            return;
        }
        if (!recorta(Deposito).empty())
            IdDeposito = Deposito;
        else if (recorta(IdDeposito).empty())
            IdDeposito = "Ignorar";
        std::string lote = g.TextMatrix(g.Row(), Lote);
        std::string serie = g.Cols() > Serie ? g.TextMatrix(g.Row(), Serie) : std::string();
        if (!EsSerieYLote) {
            if (porLote())
                serie = "Ignorar";
            if (EsSerie)
                lote = "Ignorar";
        }
        const Amount stock = gFunciones->TextoAMoneda(g.TextMatrix(g.Row(), CantStock));
        if (!lote.empty() && igualSinMayusculas(serie, "ignorar") && cuatroDecimales(q) > stock.toDouble())
            mensaje = "La Cantidad supera a la cantidad disponible en Stock";
        if (EsConsultaDeSerieLote && g.Col() == Cant)
            mensaje = rechazoSerie(g.Row(), q).value_or(mensaje);
    }},
             tratamientoErrores("CampoValida"));
    if (mensaje.empty())
        return;
    mCampoInvalido = true;
    ui().msgBox(mensaje, mb::OkOnly + mb::Critical, kAviso);
}

// A serial names one unit (with the "serial*quantity" form, the units its stock holds): it goes
// out once, from the stock left after the voucher's other lines. Why `cantidad` of the row's serial
// cannot go out; none when it can or the row has no serial.
std::optional<std::string> FrmCargaLotesySeries::rechazoSerie(int fila, double cantidad) const
{
    const GridModel& g = MSFlexGrid1;
    const std::string serie = recortado(g.TextMatrix(fila, Serie));
    if (!EsSerie || serie.empty() || !(cantidad > 0))
        return std::nullopt;
    const std::string nombre = "La serie " + serie;
    if (!mFormatoSerieAsterisco && cantidad > 1)
        return nombre + " es una sola unidad: su cantidad es 1 (0 para no llevarla).";
    const double stock = numero(fila, CantStock);
    if (!(cuatroDecimales(cantidad) > cuatroDecimales(stock)))
        return std::nullopt;
    double otras = 0;
    const std::vector<std::string> items = pipelist::DescomponeSerieLote(LotesExistentes);
    const std::vector<std::string> cantidades = pipelist::DescomponeSerieLote(SeriesExistentes);
    for (size_t k = 0; k < items.size() && k < cantidades.size(); ++k)
        if (igualSinMayusculas(items[k], clave(fila)))
            otras += gFunciones->TextoADoble(cantidades[k]);
    const std::string deposito = " en el depósito " + recortado(Deposito);
    if (otras > 0 && !(stock > 0))
        return nombre + " ya sale en otra línea del comprobante: una serie no sale dos veces.";
    if (!(stock > 0))
        return nombre + " no está en stock" + deposito + ": no puede salir.";
    return nombre + " tiene " + cellText(Variant(stock)) + " en stock" + deposito
        + (otras > 0 ? " (sin lo que sale en otras líneas)" : "") + ": no pueden salir " + cellText(Variant(cantidad))
        + ".";
}

// A lot goes out only from the stock left after the voucher's other lines, as its cell checks;
// an earlier choice put back on a lot that went out since must not take it again. Why `cantidad`
// cannot go out of the row's lot; none when it can.
std::optional<std::string> FrmCargaLotesySeries::rechazoLote(int fila, double cantidad) const
{
    const std::string lote = recortado(MSFlexGrid1.TextMatrix(fila, Lote));
    const double stock = numero(fila, CantStock);
    if (EsSerieYLote || !porLote() || lote.empty() || !(cuatroDecimales(cantidad) > cuatroDecimales(stock)))
        return std::nullopt;
    return std::string(EsTalle ? "El talle " : "El lote ") + lote + " tiene " + cellText(Variant(stock)) + " en stock en el depósito " + recortado(Deposito)
        + ": no pueden salir " + cellText(Variant(cantidad)) + ".";
}

void FrmCargaLotesySeries::CmdAceptar_Click()
{
    if (!cierraEdicion())
        return;
    if (EsConsultaDeSerieLote) {
        // What the grid holds may come from an earlier choice whose stock is gone; a serial listed
        // under two lots goes out from one of them.
        const GridModel& g = MSFlexGrid1;
        const auto serieQueSale = [&](int r) { return numero(r, Cant) > 0 ? recortado(g.TextMatrix(r, Serie)) : ""; };
        for (int r = 1; r < g.Rows(); ++r) {
            std::optional<std::string> rechazo = rechazoSerie(r, numero(r, Cant));
            if (!rechazo)
                rechazo = rechazoLote(r, numero(r, Cant));
            for (int otra = r + 1; EsSerie && !rechazo && !serieQueSale(r).empty() && otra < g.Rows(); ++otra)
                if (igualSinMayusculas(serieQueSale(r), serieQueSale(otra)))
                    rechazo = "La serie " + serieQueSale(r) + " figura en las filas " + std::to_string(r) + " y "
                        + std::to_string(otra) + ": una serie no sale dos veces.";
            if (rechazo) {
                ui().msgBox(*rechazo, mb::OkOnly + mb::Critical, kAviso);
                return;
            }
        }
        if (!ValidaCantidadCantidadPedida()
            && !sumaAjustaCantidad(Cantidad, SumaFilas(-1), MostrarForm, "El Stock es Menor a la cantidad solicitada "))
            return;
        // Every row is listed, with its quantity; a stock row whose lot or serial holds the list's
        // separator (stored by another program) can only be left out, when it takes nothing.
        std::vector<std::string> pares, cantidades;
        for (int r = 1; r < MSFlexGrid1.Rows(); ++r) {
            const std::string cantidad = recortado(MSFlexGrid1.TextMatrix(r, Cant));
            const bool nada = gFunciones->TextoADoble(cantidad) == 0;
            if (clave(r).find('|') != std::string::npos && nada)
                continue;
            // The blank row left for typing, untouched, is no lot nor serial.
            if (clave(r) == kCaracter255 && nada)
                continue;
            pares.push_back(clave(r));
            cantidades.push_back(cantidad.empty() ? std::string("-") : cantidad);
        }
        const std::optional<std::string> lotes = listaDe(pares);
        const std::optional<std::string> series = lotes ? listaDe(cantidades) : std::nullopt;
        if (!lotes || !series)
            return;
        Lotes = sinFilas(*lotes);
        Series = sinFilas(*series);
    } else {
        // What the grid shows is what the line gets: rows left blank stay blank ("-").
        if (!entradaCompleta())
            return;
        // Lots and serials: two parallel lists; lots alone: the lots; sizes: each size once in the
        // lots with its units in the quantities, as stock posting reads a line by sizes; otherwise
        // the one column goes in Series.
        std::optional<std::string> listaLotes = std::string(), listaSeries = std::string();
        if (EsTalle) {
            listaLotes = tallesYCantidades(listaSeries);
        } else if (EsSerieYLote) {
            listaLotes = listaColumna(columnaLoteEntrada());
            listaSeries = listaColumna(columnaSerieEntrada());
        } else if (EsLote) {
            listaLotes = listaColumna(1);
        } else {
            listaSeries = listaColumna(1);
        }
        if (!listaLotes || !listaSeries)
            return;
        Lotes = *listaLotes;
        Series = *listaSeries;
    }
    aceptado = true;
    oculta();
}

// The entry's checks before its lists are made; false (after a message) when one refuses.
bool FrmCargaLotesySeries::entradaCompleta()
{
    const GridModel& g = MSFlexGrid1;
    // Only serials take the "*quantity": a size article's sizes are taken as typed.
    const int series = columnaSerieEntrada();
    if (series >= 0 && mFormatoSerieAsterisco) {
        for (int r = 1; r < g.Rows(); ++r) {
            const std::string t = recortado(g.TextMatrix(r, series));
            if (!t.empty() && t.find('*') == std::string::npos) {
                ui().msgBox("Segun configuracion del sistema, debe informar NRODESERIE * CANTIDAD \r\n"
                            "Verifique la configuracion del sistema - Stock / Otros",
                            mb::OkOnly, "");
                return false;
            }
        }
    }
    for (int r = 1; series >= 0 && r < g.Rows(); ++r) {
        if (const int otra = filaConSerie(g.TextMatrix(r, series), r); otra > r) {
            ui().msgBox("La serie " + serieDe(g.TextMatrix(r, series)) + " figura en las filas " + std::to_string(r)
                            + " y " + std::to_string(otra) + ": cada unidad lleva su propia serie.",
                        mb::OkOnly + mb::Critical, kAviso);
            return false;
        }
    }
    for (int r = 1; series >= 0 && r < g.Rows(); ++r) {
        if (const std::optional<std::string> rechazo = rechazoEntrada(g.TextMatrix(r, series))) {
            ui().msgBox(*rechazo, mb::OkOnly + mb::Critical, kAviso);
            return false;
        }
    }
    const int lotes = columnaLoteEntrada();
    if (EsLote && !EsTalle) {
        bool hayLote = false;
        for (int r = 1; r < g.Rows(); ++r) {
            const bool conLote = !recorta(g.TextMatrix(r, lotes)).empty();
            hayLote = hayLote || conLote;
            if (EsSerieYLote && !conLote && !recorta(g.TextMatrix(r, series)).empty()) {
                ui().msgBox("La serie " + recortado(g.TextMatrix(r, series)) + " de la fila " + std::to_string(r)
                                + " no tiene lote: informe el lote de cada unidad.",
                            mb::OkOnly + mb::Critical, kAviso);
                return false;
            }
        }
        if (!hayLote && g.Rows() > 1) {
            ui().msgBox("Informe el número de lote: el artículo se lleva por lotes.", mb::OkOnly + mb::Critical,
                        kAviso);
            return false;
        }
    }
    return true;
}

// A serial coming in is a unit no warehouse holds yet, brought by no other line of the
// voucher. Why the serial of `texto` cannot come in; none when it can. With the "serial*quantity"
// form a serial names a stack, which may grow.
std::optional<std::string> FrmCargaLotesySeries::rechazoEntrada(const std::string& texto) const
{
    const std::string serie = serieDe(texto);
    if (columnaSerieEntrada() < 0 || serie.empty() || mFormatoSerieAsterisco)
        return std::nullopt;
    for (const std::string& otra : pipelist::DescomponeSerieLote(SeriesOtrasLineas))
        if (igualSinMayusculas(recortado(otra), serie))
            return "La serie " + serie + " ya entra en otra línea del comprobante: cada unidad lleva su propia serie.";
    // One unit of goods: held in any warehouse, it cannot come into this one too.
    std::string donde;
    ado::Recordset rs;
    gDB->AbrirRecordset(SentenciasStock::saldoSerie(Articulo, serie), rs);
    if (!rs.Eof())
        donde = recortado(gFunciones->ValorCampo(rs.Fields("IdDeposito").Value()).toText());
    gDB->CierraRecordset(rs);
    if (!donde.empty())
        return "La serie " + serie + " ya está en stock en el depósito " + donde + ": no puede entrar otra vez.";
    return std::nullopt;
}

// The sizes of the rows, each once in the order first typed (a row left blank is "-"), as a list;
// the units of each in `cantidades`, a parallel list. Nothing when a size cannot go in a list.
std::optional<std::string> FrmCargaLotesySeries::tallesYCantidades(std::optional<std::string>& cantidades) const
{
    std::vector<std::string> talles;
    std::vector<int> unidades;
    for (int r = 1; r < MSFlexGrid1.Rows(); ++r) {
        std::string t = recortado(MSFlexGrid1.TextMatrix(r, 1));
        if (t.empty())
            t = "-";
        size_t k = 0;
        while (k < talles.size() && !igualSinMayusculas(talles[k], t))
            ++k;
        if (k == talles.size()) {
            talles.push_back(t);
            unidades.push_back(0);
        }
        ++unidades[k];
    }
    std::vector<std::string> textos;
    for (int u : unidades)
        textos.push_back(std::to_string(u));
    std::optional<std::string> lista = listaDe(talles);
    cantidades = lista ? listaDe(textos) : std::nullopt;
    if (lista)
        *lista = sinFilas(*lista);
    if (cantidades)
        *cantidades = sinFilas(*cantidades);
    return lista;
}

// One item per data row, the cell trimmed or "-" when blank; the empty text for a grid without
// data rows; nothing when an item cannot go in a list (said to the user).
std::optional<std::string> FrmCargaLotesySeries::listaColumna(int c) const
{
    std::vector<std::string> items;
    for (int r = 1; r < MSFlexGrid1.Rows(); ++r) {
        const std::string t = recortado(MSFlexGrid1.TextMatrix(r, c));
        items.push_back(t.empty() ? std::string("-") : t);
    }
    std::optional<std::string> lista = listaDe(items);
    if (lista)
        *lista = sinFilas(*lista);
    return lista;
}

} // namespace kvo
