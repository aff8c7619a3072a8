#include "stock/FrmCargaLotesySeries.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/Cfg.h"
#include "data/DB_Dll.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "dbgrid/CellText.h"
#include "platform/Caracter255.h"
#include "stock/PipeList.h"
#include "stock/SentenciasStock.h"
#include <cmath>

namespace kvo {
namespace {

// Choice mode's columns; entry mode has only the hidden column 0 and column 1.
enum Columna : int { Lote = 0, Serie = 1, CantStock = 2, Cant = 3 };

constexpr const char* kAviso = "Aviso al Operador";
constexpr int kTeclaF2 = 113;

std::string recortado(const std::string& s)
{
    return std::string(recorta(s));
}

std::string texto(const Variant& v)
{
    return recortado(gFunciones->ValorCampo(v).toText());
}

} // namespace

FrmCargaLotesySeries::FrmCargaLotesySeries() : DialogoCaptura("Numeros de Serie", 2, 2)
{
    PoliticaEdicion p;
    p.columnaRelleno = 1;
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
    // One row per unit of the quantity, halves to even.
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
    if (EsSerie) {
        g.setTextMatrix(0, 1, "Número de Serie");
        g.setColWidth(1, anchoDeX(25));
    }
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
        if (g.Row() == 1) {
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
            if (EsLote)
                serie = "Ignorar";
            if (EsSerie)
                lote = "Ignorar";
        }
        const Amount stock = gFunciones->TextoAMoneda(g.TextMatrix(g.Row(), CantStock));
        if (!lote.empty() && igualSinMayusculas(serie, "ignorar") && cuatroDecimales(q) > stock.toDouble())
            mensaje = "La Cantidad supera a la cantidad disponible en Stock";
    }},
             tratamientoErrores("CampoValida"));
    if (mensaje.empty())
        return;
    mCampoInvalido = true;
    ui().msgBox(mensaje, mb::OkOnly + mb::Critical, kAviso);
}

void FrmCargaLotesySeries::CmdAceptar_Click()
{
    edicion().confirma();
    if (EsConsultaDeSerieLote) {
        if (!ValidaCantidadCantidadPedida()
            && !sumaAjustaCantidad(Cantidad, SumaFilas(-1), MostrarForm, "El Stock es Menor a la cantidad solicitada "))
            return;
        Lotes = listaPares();
        Series = listaColumna(Cant);
    } else {
        CompletaTodoIgual();
        if (EsSerie && mFormatoSerieAsterisco) {
            for (int r = 1; r < MSFlexGrid1.Rows(); ++r) {
                const std::string t = recortado(MSFlexGrid1.TextMatrix(r, 1));
                if (!t.empty() && t.find('*') == std::string::npos) {
                    ui().msgBox("Segun configuracion del sistema, debe informar NRODESERIE * CANTIDAD \r\n"
                                "Verifique la configuracion del sistema - Stock / Otros",
                                mb::OkOnly, "");
                    return;
                }
            }
        }
        if (!EsSerieYLote && EsLote) {
            Lotes = listaColumna(1);
            Series.clear();
        } else {
            Lotes.clear();
            Series = listaColumna(1);
        }
    }
    aceptado = true;
    oculta();
}

// "|" and one item per data row; a list of no rows is the empty text.
std::string FrmCargaLotesySeries::listaColumna(int c) const
{
    std::string s = "|";
    for (int r = 1; r < MSFlexGrid1.Rows(); ++r) {
        const std::string t = recortado(MSFlexGrid1.TextMatrix(r, c));
        s += (t.empty() ? std::string("-") : t) + "|";
    }
    return s == "|" ? std::string() : s;
}

std::string FrmCargaLotesySeries::listaPares() const
{
    std::string s = "|";
    for (int r = 1; r < MSFlexGrid1.Rows(); ++r)
        s += clave(r) + "|";
    return s == "|" ? std::string() : s;
}

} // namespace kvo
