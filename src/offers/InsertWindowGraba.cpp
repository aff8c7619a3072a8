// Storing each edited cell of the articles grid into its Insert line, the ID column and the
// duplicate test over the page shown.
#include "offers/InsertWindow.h"
#include "app/SessionValues.h"
#include "app/SharedObjects.h"
#include "data/ErrorResume.h"
#include "data/GActualizarDatoScript.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "data/StatementBuilder.h"
#include "offers/ArticulosGrid.h"
#include "offers/ItemLista.h"
#include "offers/SitioGuardado.h"
#include "platform/Trim.h"
#include <algorithm>
#include <array>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

namespace kvo {
namespace {

namespace col = edicion::col;

bool es(const std::string& campo, const char* nombre) { return sqltext::equalsNoCase(campo, nombre); }

// The partner cell that validation recomputed: 0 when blank, Null when it could not be computed
// because the line's cost waits for a quotation.
Variant pareja(const GridModel& g, int r, int c)
{
    const std::string texto = g.TextMatrix(r, c);
    if (sqltext::trim(texto).empty() && sqltext::trim(g.TextMatrix(r, col::Costo)).empty())
        return Variant::null();
    return sentencias::valorCampo("Costo", texto);
}

// The line's ID from its cell; none for a line never stored (an empty cell) or a cell holding
// anything but a whole number.
std::optional<int64_t> idDeCelda(std::string_view texto)
{
    const std::string_view t = trimmed(texto, " ");
    if (t.empty() || t.size() > 18 || t.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int64_t id = 0;
    std::from_chars(t.data(), t.data() + t.size(), id);
    return id;
}

} // namespace

int InsertWindow::IdKvoGrid(int) { return KvoDbGrid1.MsFlexGrid().Cols() - 1; }

std::optional<int64_t> InsertWindow::idGuardado(int Row) { return idDeCelda(KvoDbGrid1.MsFlexGrid().TextMatrix(Row, IdKvoGrid(Row))); }

bool InsertWindow::ExisteArticuloEnGrid(const std::string& codigo, int Row, int& encontrada)
{
    const GridModel& g = KvoDbGrid1.MsFlexGrid();
    const std::string buscado = sqltext::trim(codigo);
    for (int i = 1; i < g.Rows(); ++i) {
        if (i == Row)
            continue;
        if (sqltext::equalsNoCase(buscado, sqltext::trim(g.TextMatrix(i, col::Articulo)))) {
            encontrada = i;
            return true;
        }
    }
    return false;
}

void InsertWindow::PaginaCargada(long)
{
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    if (g.Cols() > 0)
        g.setColWidth(g.Cols() - 1, 0);
    anchosCargados_.clear();
    for (int c = 0; c < g.Cols(); ++c)
        anchosCargados_.push_back(g.ColWidth(c));
    ajustaColumnas();
}

void InsertWindow::ajustaColumnas()
{
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    if (static_cast<int>(anchosCargados_.size()) != g.Cols() || g.Width() <= 0)
        return;
    // Description, presentation and brand give up width, down to a minimum each, so that the
    // prices and every business unit's quantity fit the grid when they can; past that, the grid
    // scrolls.
    constexpr int kMinimo = 900;
    const int textos[] = {col::Descripcion, col::Presentacion, col::Marca};
    int total = 0;
    for (int w : anchosCargados_)
        total += w;
    int cedible = 0;
    for (int c : textos)
        if (c < g.Cols())
            cedible += std::max(0, anchosCargados_[static_cast<size_t>(c)] - kMinimo);
    // Each column's width in pixels is rounded: a few twips a column are kept in hand.
    const int falta = std::min(std::max(0, total + 15 * g.Cols() - g.Width()), cedible);
    for (int c : textos) {
        if (c >= g.Cols())
            continue;
        const int natural = anchosCargados_[static_cast<size_t>(c)];
        const int cede = cedible > 0 ? static_cast<int>(static_cast<int64_t>(falta) * std::max(0, natural - kMinimo) / cedible) : 0;
        g.setColWidth(c, natural - cede);
    }
    for (int c = g.FixedCols(); c < g.Cols() - 1; ++c)
        if (auto elegido = anchosElegidos_.find(g.TextMatrix(0, c)); elegido != anchosElegidos_.end())
            g.setColWidth(c, elegido->second);
}

void InsertWindow::MsFlexGridColResized(int Col)
{
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    if (Col >= g.FixedCols() && Col < g.Cols() && g.Rows() > 0)
        anchosElegidos_[g.TextMatrix(0, Col)] = g.ColWidth(Col);
}

bool InsertWindow::UpdateaCampo(TextBox& Texto)
{
    // Whatever path gets here, a finalised Insert is never written: its offers are published.
    if (avisaSiFinalizada()) {
        mHayError = true;
        return false;
    }
    finalizadaPorOtro_ = false;
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    // Copies, trimmed: a box below may let the editor move to another cell.
    const std::string f(trimmed(Texto.DataField, " "));
    const std::string v(trimmed(Texto.Text, " "));
    const bool esCodigo = es(f, "IDARTICULO");
    const int r = g.Row();
    // Completar's value stores the same at every row: its number, value and update are made once.
    Copia* copia = copiaEn(Texto);
    if (copia && !copia->guardado) {
        copia->numero = numeroInsert();
        copia->guardado = sentencias::valorCampo(f, v);
    }
    const int64_t n = copia ? *copia->numero : numeroInsert();
    // The code goes in as the whole article's values, read from the line's cells: no value of its own.
    const Variant valor = copia ? *copia->guardado : esCodigo ? Variant() : sentencias::valorCampo(f, v);

    bool para = false;
    bool insertada = false;
    // The line was deleted by someone else after it was found: its UPDATE touched no row.
    bool ausente = false;
    std::optional<int64_t> id;
    // The values, then the line's ID and the Insert's number: one text for every line.
    auto actualiza = [&](std::initializer_list<std::string> campos, std::initializer_list<Variant> valores) {
        std::vector<Variant> todos;
        todos.reserve(valores.size() + 2);
        todos.insert(todos.end(), valores.begin(), valores.end());
        todos.push_back(Variant(static_cast<long long>(*id)));
        todos.push_back(Variant(static_cast<long long>(n)));
        std::string propio;
        const std::string& texto = !copia                    ? (propio = sentencias::actualizaCampos(campos))
                                 : copia->actualiza.empty() ? (copia->actualiza = sentencias::actualizaCampos(campos))
                                                             : copia->actualiza;
        ausente = gDB->EjecutaSentencia(texto, std::span<const Variant>(todos)).recordsAffected == 0;
    };
    // What was typed went in, or waits in the grid for the line's code.
    bool tomado = false;
    runSteps(
        {[&] {
             id = idDeCelda(g.TextMatrix(r, IdKvoGrid(r)));
             if (id) {
                 const Variant linea[] = {Variant(static_cast<long long>(*id)), Variant(static_cast<long long>(n))};
                 if (!gDB->ExisteEnTabla("V_MV_VOLANDA", sentencias::kCondicionLineaMarcada, linea))
                     id.reset();
             }
             // A line is stored once it has its article: what is typed before the code waits in
             // the grid and goes in with the whole line.
             if (!id && !esCodigo && sqltext::blank(g.TextMatrix(r, col::Articulo))) {
                 g.setText(Texto.Text);
                 para = true;
                 tomado = true;
             }
         },
         [&] {
             if (para || !esCodigo)
                 return;
             // The code at its stored width, the Insert and the line, bound: one text for every article.
             SitioGuardado sitio(clavesExiste_, clavesExisteEnUso_);
             std::array<Variant, 3>& valores = *sitio;
             gFunciones->FormatoClaveTexto(g.TextMatrix(r, col::Articulo), 25, valores[0].makeText());
             valores[1] = Variant(static_cast<long long>(n));
             valores[2] = Variant(static_cast<long long>(id.value_or(0)));
             // The line itself is no other line of the Insert.
             const char* enEsteInsert = id ? "IDARTICULO= ? AND IDINsert =? AND ID <> ?" : "IDARTICULO= ? AND IDINsert =?";
             if (gDB->ExisteEnTabla("V_MV_VOLANDA", enEsteInsert, std::span<const Variant>(valores).first(id ? 3 : 2))) {
                 avisa("El articulo " + v + " Informado ya existe en el Insert actual");
                 g.setTextMatrix(r, col::Articulo, "");
                 Texto.Text.clear();
                 para = true;
                 return;
             }
             // Another open Insert: this one's own line, its code confirmed again, is none.
             if (gDB->ExisteEnTabla("Vt_MV_VOLANDA_abierto", "IDARTICULO= ? AND IDInsert <> ?",
                                    std::span<const Variant>(valores).first(2))) {
                 // Bulk adding keeps its progress window; a typed article opens none.
                 const bool habiaProgreso = gProgreso->abierto();
                 gProgreso->CierraProgreso();
                 avisa("El articulo " + v + " se encuentra en un Insert Abierto");
                 if (habiaProgreso)
                     gProgreso->MuestraProgreso("Asignando Datos!!!", true);
             }
         },
         [&] {
             if (para || !id)
                 return;
             // The code of a stored line brings the whole article, as it does to a new line; an
             // offer and its markup go in one statement, so that neither is stored without the other.
             if (esCodigo)
                 ausente = gDB->EjecutaSentencia(actualizaArticulo(r, *id)).recordsAffected == 0;
             else if (es(f, "PrecioOferta"))
                 actualiza({f, "MUPACTUAL"}, {valor, pareja(g, r, col::MupActual)});
             else if (es(f, "MupActual"))
                 actualiza({f, "PRECIOOFERTA"}, {valor, pareja(g, r, col::PrecioOferta)});
             else
                 actualiza({f}, {valor});
             tomado = !ausente;
             // Closed at once: the focus it loses before the line leaves the grid must not store
             // the text again, as a new line.
             if (ausente)
                 Texto.Visible = false;
         },
         [&] {
             if (para || id)
                 return;
             g.setText(Texto.Text);
             insertada = insertaLinea(r, n);
             tomado = insertada;
         },
         [&] {
             // A bulk run and Completar number the rows once, when they end.
             if (!para && !agregando_ && !copia_)
                 KvoDbGrid1.AsignarOrdinal();
         }},
        [&](const ErrorInfo& e) {
            gProgreso->CierraProgreso();
            if (e.Number == 381)
                return Resume::Leave;
            // Refused because another program finalised the Insert meanwhile: the act that stores
            // says so in words.
            if (finalizadaGuardada(n) == true) {
                finalizadaPorOtro_ = true;
                return Resume::Leave;
            }
            return resumeFor(gFunciones->DialogoError(e, mb::AbortRetryIgnore + mb::Critical, "UpdateaCampo"));
        });
    lineaQuitada_ = ausente;
    if (ausente)
        quitaLineaAusente(r);
    // Refused, failed or given up: the caller puts back what is stored.
    mHayError = !tomado;
    return insertada;
}

void InsertWindow::quitaLineaAusente(int r)
{
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    ui().msgBox("La línea del articulo " + sqltext::trim(g.TextMatrix(r, col::Articulo))
                    + " ya no está en el Insert: otro usuario la borró. No se grabó.",
                mb::Critical, "Aviso al Usuario");
    // What is stored is no line: the grid shows none. The page's only row stays, emptied, to type a new one.
    // The editor goes first: the row's leaving must not store the typed text into the line below.
    TxtEdit.Visible = false;
    if (g.Rows() > g.FixedRows() + 1)
        g.RemoveItem(r);
    else
        g.ClearRow(r);
    if (!agregando_ && !copia_)
        KvoDbGrid1.AsignarOrdinal();
}

void InsertWindow::valoresArticulo(int r, std::span<Variant, kValoresArticulo> valores)
{
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    auto celda = [&](int c) -> const std::string& { return g.TextMatrix(r, c); };
    // An amount the bulk run wrote is taken as written, not read back from its text.
    auto importe = [&](int c) { return Variant(importesEscritos_.importe(celda(c))); };
    // The code fills cost, price and previous markup: one left empty waits for a quotation and is
    // stored without a value, as is the offer or markup that would be computed from a missing cost.
    auto conocido = [&](int c) { return sqltext::blank(celda(c)) ? Variant::null() : importe(c); };
    const bool sinCosto = sqltext::blank(celda(col::Costo));
    auto par = [&](int c) { return sinCosto ? conocido(c) : importe(c); };
    // The texts are written into the values' own room, which a line's values kept from the last line have.
    gFunciones->FormatoClaveTexto(celda(col::Articulo), 25, valores[0].makeText());
    valores[1].makeText().assign(trimmed(celda(col::Descripcion), " "));
    valores[2].makeText().assign(celda(col::Presentacion));
    valores[3].makeText().assign(celda(col::Marca));
    valores[4] = conocido(col::Costo);
    valores[5] = conocido(col::Precio);
    valores[6] = conocido(col::MupAnterior);
    valores[7] = par(col::PrecioOferta);
    valores[8] = par(col::MupActual);
}

std::string InsertWindow::actualizaArticulo(int r, int64_t id)
{
    std::array<Variant, kValoresArticulo> valores;
    valoresArticulo(r, valores);
    const std::vector<std::string>& nombres = sentencias::columnasLinea();
    ParesCampoValor pares;
    for (size_t i = 0; i < valores.size(); ++i)
        AgregaCampoValor(pares, nombres[i], valores[i], kMarcasArticulo[i], i == 0);
    LoteSentencias lote;
    ArmaSentenciaSQL(pares, lote, mTablaActiva, true, sentencias::condicionLinea(id, numeroInsert()), false);
    std::string sql;
    for (const std::string& s : lote)
        if (!sqltext::trim(s).empty())
            sql = s;
    return sql;
}

bool InsertWindow::insertaLinea(int r, int64_t numero)
{
    // A new line carries the header, checked again (a bulk run checked it when it started); a
    // line written to a deleted Insert would bring back a part of it.
    if ((!agregando_ && !encabezadoParaEscribir()) || avisaSiBorrado()) {
        mHayError = true;
        return false;
    }
    // Nor to one another program finalised meanwhile (a bulk run read it when it started).
    if (!agregando_ && finalizadaGuardada(numero) == true) {
        finalizadaPorOtro_ = true;
        mHayError = true;
        return false;
    }
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    const itemlista::Claves& lista = itemlista::claves(dpdLista.textoVisto(), clavesLista_);
    const itemlista::Tipo tipo = lista.item.empty() ? itemlista::Tipo::Separador : lista.tipo;

    const std::vector<std::string>& nombres = sentencias::columnasLinea();
    std::optional<LineaNueva> propia;
    const bool enUso = std::exchange(lineaNuevaEnUso_, true);
    LineaNueva& linea = enUso ? propia.emplace() : lineaNueva_ ? *lineaNueva_ : lineaNueva_.emplace();
    struct Devuelve {
        bool& enUso;
        bool antes;
        ~Devuelve() { enUso = antes; }
    } devuelve{lineaNuevaEnUso_, enUso};
    // The boxes by their place: a search by name compares each box's name without case, per line.
    const std::string_view fechas[] = {trimmed(txtFields[campo::FechaCarga].Text, " "),
                                       trimmed(txtFields[campo::VigenciaDesde].Text, " "),
                                       trimmed(txtFields[campo::VigenciaHasta].Text, " ")};
    // The values bound, in their columns' order but for the dates, which are written in (see
    // esFechaLinea); each made as its marker binds it (valorMarcado): amounts, trimmed texts, Null.
    // Each is written over the last line's value, a text into that value's room.
    std::vector<Variant>& ligados = linea.lote.valores();
    ligados.resize(nombres.size() - std::size(fechas));
    valoresArticulo(r, std::span(ligados).first<kValoresArticulo>());
    size_t i = kValoresArticulo;
    // The texts below are the same for most lines of a run (observations, list, user): a text
    // already in its value's room is left there.
    auto texto = [&](std::string_view t) {
        std::string& en = ligados[i++].makeText();
        if (en != t)
            en.assign(t);
    };
    auto nulo = [&] { ligados[i++] = Variant::null(); };
    // Each stored quantity from its unit's column: a unit the Insert does not have gets 0.
    int columnaDe[11];
    std::fill(std::begin(columnaDe), std::end(columnaDe), -1);
    const int columnaId = IdKvoGrid(r);
    for (int k = col::PrimeraCantidad; k < columnaId; ++k)
        if (const int u = cantidadDeColumna(k); u >= 1 && u <= 10)
            columnaDe[u] = k;
    for (int u = 1; u <= 10; ++u)
        ligados[i++] = columnaDe[u] >= 0 ? importesEscritos_.importe(g.TextMatrix(r, columnaDe[u])) : Amount();
    ligados[i++] = Amount::fromInt(numero);   // as its "@" marker binds it: an amount
    texto(trimmed(txtFields[campo::Observaciones].Text, " "));
    if (tipo == itemlista::Tipo::Lista)
        texto(lista.codigoLista);
    else
        nulo();
    if (tipo == itemlista::Tipo::Grupo)
        texto(lista.nombreGrupo);
    else
        nulo();
    // Only finalisation marks lines finalised: a new line of an open Insert is always open.
    texto("0");
    texto(trimmed(gUsuarioLogeado, " "));
    // The text reads only the table, set when the window loads, and the dates: it is built again
    // only when a date changed since the last line.
    std::string& clave = linea.clave;
    clave.clear();
    for (std::string_view f : fechas)
        (clave += '\n') += f;
    if (clave != linea.fechas) {
        ParesCampoValor pares;
        const std::string_view* fecha = fechas;
        for (const std::string& n : nombres)
            if (sentencias::esFechaLinea(n))
                AgregaCampoValor(pares, n, Variant(*fecha++), "'", false);
            else
                pares.push_back({n, "?"});
        LoteSentencias armada;
        ArmaSentenciaSQL(pares, armada, mTablaActiva, false, "", false);
        LoteSentencias nueva;
        nueva.agrega(std::move(armada[1]));
        nueva.valores() = std::move(ligados);
        linea.lote = std::move(nueva);
        linea.fechas.swap(clave);
    }
    long nativo = 0;
    int64_t identidad = 0;
    // Refused because another program finalised the Insert after it was read: the act that stores
    // says so in its own words (a bulk run stops there), so the database's refusal gets no box.
    GActualizarDatoScript(linea.lote, mHayError, nativo, false, false, linea.textoLote, linea.textoError, true,
                          &identidad, [&] { return finalizadaPorOtro_ = finalizadaGuardada(numero) == true; });
    // The ID this very insert got; a failed insert leaves the line without one.
    const bool hecha = !mHayError && identidad > 0;
    // The ID and the zeros below are one change for the view.
    GridModel::RowWrites escritas(g, r);
    char id[24];
    escritas.set(columnaId, hecha ? std::string_view(id, std::to_chars(id, id + sizeof id, identidad).ptr)
                                  : std::string_view());
    // The line shows what it stored: an amount left empty went in as 0, and only one that waits
    // for a quotation stays empty (empty is what says so).
    const int hasta = std::min(col::PrimeraCantidad + static_cast<int>(mCantidadUNegocios), columnaId);
    for (int c = col::PrecioOferta; hecha && c < hasta; ++c) {
        // Quantities stand at their stored column's place among the values, all before the dates.
        const int cantidad = cantidadDeColumna(c);
        const int v = c < col::PrimeraCantidad ? c - 1 : cantidad > 0 ? col::PrimeraCantidad - 2 + cantidad : -1;
        if (sqltext::blank(g.TextMatrix(r, c)) && v >= 0 && !linea.lote.valores()[static_cast<size_t>(v)].isNull())
            escritas.set(c, "0");
    }
    return hecha;
}

} // namespace kvo
