// Bulk adding of articles: the load filters dialog or another finalised Insert chooses them, and
// each one priced in the Insert's list becomes a new line through the per-cell write, as if typed.
#include "offers/InsertWindow.h"
#include "app/SharedObjects.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "data/ado/ErrorKind.h"
#include "data/ado/FieldsByPlace.h"
#include "lookup/Lib_ClsCons3.h"
#include "offers/ArmaWhereFiltros.h"
#include "offers/ArticulosGrid.h"
#include "offers/BanderaAlzada.h"
#include "offers/CotizacionesLeidas.h"
#include "offers/ResultadoAgregado.h"
#include "offers/FrmFiltrosCarga.h"
#include "offers/ItemLista.h"
#include "offers/PrecioLinea.h"
#include "platform/Trim.h"
#include "platform/UiService.h"
#include <array>
#include <charconv>
#include <iterator>

namespace kvo {
namespace {

namespace col = edicion::col;

// The Tag of each button of the CmdOpcion array; only the first two are shown.
std::string tagDe(int Index)
{
    switch (Index) {
    case 0: return "Filtros";
    case 1: return "IdTipo";
    case 2: return "TodosLosArticulos";
    case 3: return "OtroINsert";
    case 6: return "Proveedor";
    case 7: return "idFamilia";
    default: return {};
    }
}

std::string selectArticulos(const std::string& clasePrecioVenta)
{
    return "select idarticulo,v_ma_articulos.descripcion,presentacion, v_ta_tipoarticulo.descripcion as marca, Utilidad, "
           "isnull(Costo,0)as costo, Precio"
         + clasePrecioVenta
         + " as Precio , exento,tasaiva, v_ma_articulos.Moneda  from v_ma_articulos left join v_ta_tipoarticulo on v_ma_articulos.idtipo = "
           "v_ta_tipoarticulo.idtipo ";
}

const std::string kSelectCopia =
    std::string("SELECT  V_MV_VOLANDA.IDARTICULO, V_MV_VOLANDA.DescripcionArticulo AS descripcion, V_MV_VOLANDA.Presentacion, "
                "V_MV_VOLANDA.Marca, ")
    + " V_MV_VOLANDA.MUPanterior AS utilidad, V_MV_VOLANDA.Costo AS costo, V_MV_VOLANDA.Precio, "
      "V_MV_VOLANDA.PrecioOferta,"
    + " V_MV_VOLANDA.MUPactual , V_MA_ARTICULOS.Exento, V_MA_ARTICULOS.TasaIVA "
    + " FROM V_MV_VOLANDA INNER JOIN V_MA_ARTICULOS ON V_MV_VOLANDA.IDARTICULO = V_MA_ARTICULOS.IDARTICULO ";

const char* const kFinalizados =
    "SELECT distinct IdInsert,FechaCarga, Finalizado, Usuario, Idlista,Grupo FROM v_mv_VOlanda where finalizado=1";

// The fields an article's line is made of, read by place: every row of a run has them at the same places.
enum CampoArticulo : size_t { IdArticulo, Descripcion, Presentacion, Marca, Costo, Moneda, Exento, TasaIVA };
constexpr std::array<const char*, 8> kCamposArticulo = {"IdArticulo", "Descripcion", "Presentacion", "Marca",
                                                        "Costo",      "Moneda",      "Exento",       "TasaIVA"};

// The Insert number chosen in the lookup, when it is one.
std::optional<int64_t> numeroElegido(const std::string& texto)
{
    const std::string t = sqltext::trim(texto);
    if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoll(t);
}

} // namespace

void InsertWindow::CmdOpcion_Click(int Index)
{
    if (avisaSiOcupada())
        return;
    // A finalised Insert is read-only, and before an Insert is loaded there is nothing to add to.
    if (avisaSiFinalizadaGuardada() || !KvoDbGrid1.MsFlexGridEnabled())
        return;
    // The lines carry the header, checked again; nor are they added to an Insert another user
    // deleted meanwhile.
    if (!encabezadoParaEscribir() || avisaSiBorrado())
        return;
    if (KvoDbGrid1.PaginaActual() != KvoDbGrid1.UltimaPagina()) {
        ui().msgBox("Para agregar artículos a la lista deberá moverse al final de la misma.\r\nUna vez allí vuelva a "
                    "intentarlo.",
                    mb::Information, "Aviso al Usuario");
        return;
    }
    Ocupada ocupada(*this);
    KvoDbGrid1.MsFlexGrid().setCol(col::Articulo);
    const std::string tag = tagDe(Index);
    if (sqltext::equalsNoCase(tag, "Filtros")) {
        if (!frmFiltrosCarga)
            frmFiltrosCarga = std::make_unique<FrmFiltrosCarga>();
        FrmFiltrosCarga& f = *frmFiltrosCarga;
        f.SinComodato = true;
        f.muestra();
        // A cancelled dialog is kept as it was left, and shown that way the next time.
        if (f.Cancelar)
            return;
        const std::string condicion = calificaIdTipo(f.Where);
        frmFiltrosCarga.reset();
        // The class names a column of the SELECT: only 1 to 8 are columns.
        const int clase = claseVentaValida(ajustesPrecio());
        if (clase == 0)
            return;
        agregaArticulos(selectArticulos(std::to_string(clase)) + condicion);
    } else if (sqltext::equalsNoCase(tag, "OtroINsert")) {
        Lib_ClsCons3& consultas = *gConsultas;
        consultas.CampoDevuelto = "IdINsert";
        consultas.ConsultaSearch(kFinalizados);
        const std::optional<int64_t> otro = numeroElegido(consultas.ValorDevuelto.toText());
        if (!otro)
            return;
        agregaArticulos(kSelectCopia + " WHERE IDINsert =" + std::to_string(*otro));
    }
}

void InsertWindow::agregaArticulos(const std::string& sql)
{
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    ResultadoAgregado resultado;
    bool hayFilas = false;
    int barra = 0;
    bool cancelado = false;
    bool sale = false;
    // A failure that will repeat (the file gone, the disk full ...) stops the run at the article it
    // met, and the closing message says it once.
    std::optional<ado::BulkAct> acto;
    auto alError = [&](const ErrorInfo& e) {
        gProgreso->CierraProgreso();
        const Resume r = resumeFor(gFunciones->DialogoError(e, mb::AbortRetryIgnore + mb::Critical, ""));
        sale = r == Resume::Leave && !(acto && acto->stopped());
        return r;
    };
    // The progress texts, written twice an article, are kept for the whole run: the title is made
    // again only when the count it gives changed, the bar grows by its new mark or starts again.
    std::string titulo;
    long tituloDe = -1;
    std::string barras;
    auto progreso = [&](const std::string& articulo) {
        if (resultado.agregados != tituloDe) {
            char cuenta[24];
            titulo.assign("Agregando ").append(cuenta, std::to_chars(cuenta, std::end(cuenta), resultado.agregados).ptr);
            titulo.append(" Articulos");
            tituloDe = resultado.agregados;
        }
        barras.resize(static_cast<size_t>(barra), '|');
        gProgreso->ActualizaProgreso(cancelado, titulo, articulo, barras);
    };

    ado::Recordset rs;
    gDB->AbrirRecordset(sql, rs);
    // The layer has told the user why the articles could not be read.
    if (rs.State() != ado::adStateOpen)
        return;
    acto.emplace();
    ado::FieldsByPlace<kCamposArticulo.size()> campos(kCamposArticulo);
    auto leido = [&](CampoArticulo c) { return gFunciones->ValorCampo(campos(rs, c).Value()); };
    // A text field goes into its cell as the row holds it; any other value as its text.
    auto escribe = [&](GridModel::RowWrites& linea, int columna, CampoArticulo c) {
        const Variant& valor = campos(rs, c).Value();
        if (const std::string* texto = valor.textPtr())
            linea.set(columna, *texto);
        else
            linea.set(columna, gFunciones->ValorCampo(valor).toText());
    };
    // A master's row says its cost's currency; a copied line has none.
    const bool conMoneda = rs.fieldIndex("Moneda") >= 0;
    // The price settings are read when an Insert is started, never while the window is busy: one
    // copy serves the whole run.
    const AjustesPrecio ajustes = ajustesPrecio();
    gProgreso->MuestraProgreso("Asignando Datos!!!", true);
    const BanderaAlzada agregando(agregando_);
    runSteps({[&] {
                  g.setRows(g.Rows() + 1);
                  g.setRow(g.Rows() - 1);
              }},
             alError);
    hayFilas = !rs.Eof();
    // Cancelled by the user, or the Insert finalised by another program: no article after it is tried.
    bool termina = false;
    // The selected list item, copied for each article into room kept for the run.
    std::string item;
    while (!sale && !termina && !acto->stopped() && !rs.Eof()) {
        // The article's price and cost in another currency are converted at one reading of the day's
        // quotation, as a typed code's are.
        const CotizacionesLeidas unaVez;
        std::string codigo;
        Amount precio;
        // The currency the article's list price waits a quotation of, when it has no price for that.
        std::string monedaPrecio;
        bool seAgrega = false;
        runSteps(
            {[&] {
                 if (++barra == 40)
                     barra = 0;
             },
             [&] {
                 if (!cancelado)
                     return;
                 gProgreso->CierraProgreso();
                 // An Enter typed ahead goes on: only a deliberate Yes cancels.
                 if (ui().msgBox("Desea Cancelar el Proceso?", mb::YesNo + mb::Question + mb::DefaultButton2, "Atención!")
                     == mb::Yes) {
                     termina = true;
                     return;
                 }
                 cancelado = false;
                 gProgreso->MuestraProgreso("Agregando Articulos", true);
             },
             [&] {
                 if (termina)
                     return;
                 // The code trimmed where the row holds it; a code of another kind from its text.
                 if (const std::string* texto = campos(rs, IdArticulo).Value().textPtr())
                     codigo.assign(trimmed(*texto, " "));
                 else
                     codigo = sqltext::trim(leido(IdArticulo).toText());
                 ui().processEvents();
                 // The selected item, copied once for the article: its keys (kept while the item
                 // stays, as the line's store reads them), its group's lists and the currency of a
                 // missing price are all read from it.
                 item.assign(dpdLista.textoVisto());
                 std::string lista = itemlista::claves(item, clavesLista_).codigoLista;
                 precio = kvo::BuscaPrecioEnGrupo(ajustes, mTotales, codigo, lista, item);
                 // A price of 0 is the list's, unless its currency has no quotation today: then the
                 // line comes waiting for it, as a typed code does.
                 if (precio <= Amount())
                     monedaPrecio = MonedaDePrecioSinCotizacion(codigo, item);
                 seAgrega = precio > Amount() || !monedaPrecio.empty();
                 if (!seAgrega)
                     resultado.sinPrecio.push_back(codigo);
                 ui().processEvents();
             },
             [&] {
                 if (!termina)
                     progreso(codigo);
             },
             [&] {
                 if (termina || !seAgrega)
                     return;
                 // The line's cells are one change for the view.
                 GridModel::RowWrites linea(g, g.Rows() - 1);
                 importesEscritos_.olvida();
                 // No key goes into the ID cell: an empty ID is what makes the write insert the line.
                 linea.set(col::Articulo, codigo);
                 escribe(linea, col::Descripcion, Descripcion);
                 escribe(linea, col::Presentacion, Presentacion);
                 escribe(linea, col::Marca, Marca);
                 // A price waiting for its quotation stays empty, and so does the markup over it.
                 linea.set(col::Precio, monedaPrecio.empty() ? importesEscritos_.texto(precio) : std::string_view());
                 // A master's cost in another currency goes in pesos, as its price does (a copied
                 // line's cost already is): its currency's text where the row holds it, a value of
                 // another kind as its text.
                 std::string otraMoneda;
                 const std::string* moneda = &otraMoneda;
                 if (conMoneda) {
                     const Variant& valor = campos(rs, Moneda).Value();
                     moneda = valor.textPtr();
                     if (!moneda)
                         moneda = &(otraMoneda = gFunciones->ValorCampo(valor).toText());
                 }
                 // A cost waiting for the day's quotation (a master's in another currency, or a copied
                 // line's that waited) stays empty, and so does the markup over it: neither is a 0.
                 const Variant& costo = campos(rs, Costo).Value();
                 const bool sinCosto = costo.isNull() || costo.isEmpty();
                 const std::optional<Amount> enPesos =
                     sinCosto ? std::nullopt : aLocal(ajustes, costo.toAmount(), *moneda);
                 linea.set(col::Costo, enPesos ? importesEscritos_.texto(*enPesos) : std::string_view());
                 linea.set(col::MupAnterior, enPesos && monedaPrecio.empty()
                                                 ? importesEscritos_.texto(kvo::CalPorcUtilidad(
                                                       ajustes, *enPesos, {}, precio, true, ChkConIVa,
                                                       campos(rs, Exento).Value().toBool(),
                                                       campos(rs, TasaIVA).Value().toDouble()))
                                                 : std::string_view());
             },
             [&] {
                 if (termina || !seAgrega)
                     return;
                 TxtEdit.Text = g.TextMatrix(g.Rows() - 1, col::Articulo);
                 mTextoActivo = &TxtEdit;
                 g.setRow(g.Rows() - 1);
                 TxtEdit.DataField = "IDARTICULO";
             },
             [&] {
                 if (termina || !seAgrega)
                     return;
                 // Only a line the write really inserted counts. An article already in the Insert
                 // is refused with its code cell emptied; any other refusal was told by its box.
                 if (UpdateaCampo(TxtEdit)) {
                     ++resultado.agregados;
                     if (!monedaPrecio.empty())
                         resultado.esperanPrecio.push_back({codigo, monedaPrecio});
                 } else if (finalizadaPorOtro_) {
                     termina = true;
                 } else if (sqltext::trim(g.TextMatrix(g.Rows() - 1, col::Articulo)).empty()) {
                     resultado.yaEstaban.push_back(codigo);
                 } else {
                     resultado.noGrabados.push_back(codigo);
                 }
             },
             [&] {
                 if (termina || !seAgrega)
                     return;
                 ui().processEvents();
                 g.setRows(g.Rows() + 1);
                 progreso(codigo);
             },
             [&] {
                 if (!termina)
                     rs.MoveNext();
             }},
            alError);
    }
    gDB->CierraRecordset(rs);
    importesEscritos_.olvida();
    gProgreso->CierraProgreso();
    // The act is the loop's: a failure after it (the lines that wait, the grid read again) is told
    // by its own box.
    const bool detenido = acto->stopped();
    if (detenido)
        resultado.detenido = acto->notice({});
    acto.reset();
    if (sale)
        return;
    // Finalised by another program meanwhile: said once, with the lines that went in before it, and
    // the window shows the Insert as stored.
    if (finalizadaPorOtro_) {
        const std::string antes = std::to_string(resultado.agregados);
        muestraFinalizadaPorOtro(numeroInsert(),
                                 resultado.agregados == 0 ? std::string()
                                 : resultado.agregados == 1
                                     ? "Se agregó 1 artículo antes de que se finalizara."
                                     : "Se agregaron " + antes + " artículos antes de que se finalizara.");
        return;
    }

    resultado.cancelado = termina;
    if (hayFilas)
        ui().msgBox(MensajeAgregado(resultado),
                    resultado.agregados > 0 && resultado.detenido.empty() ? mb::Question : mb::Critical,
                    "Aviso al Operador");
    else
        ui().msgBox("No existen Items, con los criterios seleccionados", mb::Question, "Aviso al Operador");

    // The lines that wait get what today's quotations allow, and the status line names those that
    // still wait; after a failure that repeats nothing more is written, and they stay waiting.
    // Its failure is told, and the grid is read again all the same.
    if (!detenido)
        runSteps({[&] { completaLineasSinPrecio(); }}, alError);
    runSteps({[&] {
                  KvoDbGrid1.setSQL(sentencias::grillaInsert(numeroInsert(), sentencias::aliasCantidades(unidadesGrilla_)));
              },
              [&] { KvoDbGrid1.CargarPaginas(); }},
             alError);
    PaginaCargada(KvoDbGrid1.PaginaActual());
}

} // namespace kvo
