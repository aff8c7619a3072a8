// The header of the Insert window: the price-list combo, the header boxes' events and lookups.
#include "offers/InsertWindow.h"
#include "app/SharedObjects.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "lookup/Lib_ClsCons3.h"
#include "offers/ArticulosGrid.h"
#include "offers/ItemLista.h"
#include "platform/UiService.h"
#include <algorithm>
#include <stdexcept>

namespace kvo {
namespace {

namespace col = edicion::col;

constexpr unsigned kCian = 0xFFFF00;
constexpr unsigned kBlanco = 0xFFFFFF;
constexpr int kEnter = 13;

std::string texto(ado::Recordset& rs, const char* campo)
{
    return gFunciones->ValorCampo(rs.Fields(campo).Value()).toText();
}

} // namespace

void InsertWindow::CargaComboListas()
{
    dpdLista.Clear();
    ado::Recordset rs;
    gDB->AbrirRecordset("SELECT IdLista, nombre, Grupo FROM v_ma_PreciosCab WHERE TIPOLISTA= 'V' and "
                        "(GRUPO IS NULL OR GRUPO = '')",
                        rs);
    while (rs.State() == ado::adStateOpen && !rs.Eof()) {
        dpdLista.items.push_back(itemlista::lista(texto(rs, "nombre"), texto(rs, "IdLista")));
        rs.MoveNext();
    }
    gDB->CierraRecordset(rs);
    gDB->AbrirRecordset("SELECT GRUPO FROM V_MA_PrecioSCab WHERE NOT GRUPO IS NULL AND GRUPO <>'' GROUP BY GRUPO", rs);
    if (rs.State() == ado::adStateOpen && !rs.Eof()) {
        dpdLista.items.push_back(itemlista::separador());
        for (; !rs.Eof(); rs.MoveNext())
            dpdLista.items.push_back(itemlista::grupo(texto(rs, "GRUPO")));
    }
    gDB->CierraRecordset(rs);
    if (dpdLista.items.empty())
        throw std::out_of_range("Valor de propiedad no válido: no hay listas de precios de venta");
    seleccionaLista(0);
}

void InsertWindow::seleccionaLista(int indice)
{
    dpdLista.ListIndex = indice;
    dpdLista_Click();
}

void InsertWindow::dpdLista_Click()
{
    const std::string item = dpdLista.Text();
    const itemlista::Tipo tipo = item.empty() ? itemlista::Tipo::Separador : itemlista::tipo(item);
    if (tipo == itemlista::Tipo::Grupo) {
        ChkConIVa = grupoConIva(itemlista::nombreGrupo(item));
        return;
    }
    if (tipo != itemlista::Tipo::Lista) {
        ChkConIVa = false;
        return;
    }
    ado::Recordset rs;
    gDB->AbrirRecordset("select top 1 ConIva from v_ma_precios where idlista=" + sqltext::quoted(itemlista::codigoLista(item))
                            + " ",
                        rs);
    if (rs.State() == ado::adStateOpen && !rs.Eof())
        ChkConIVa = rs.Fields("ConIva").Value().toBool();
    gDB->CierraRecordset(rs);
}

bool InsertWindow::grupoConIva(const std::string& grupo)
{
    ado::Recordset rs;
    gDB->AbrirRecordset("SELECT MIN(CONIVA) AS Minimo, MAX(CONIVA) AS Maximo FROM V_MA_PRECIOSCAB WHERE GRUPO = "
                            + sqltext::quoted(grupo),
                        rs);
    bool alguna = false, todas = false;
    if (rs.State() == ado::adStateOpen && !rs.Eof()) {
        todas = gFunciones->ValorCampo(rs.Fields("Minimo").Value()).toBool();
        alguna = gFunciones->ValorCampo(rs.Fields("Maximo").Value()).toBool();
    }
    gDB->CierraRecordset(rs);
    // The same offer goes into every list of the group: where some include VAT and some do not,
    // its markup and margin are taken with VAT included, the lower ones, and the user is told.
    if (alguna && !todas)
        ui().msgBox("Las listas del grupo " + grupo + " no coinciden: algunas tienen los precios con IVA incluido y otras "
                    "no.\r\nLa oferta se publica con el mismo importe en todas; el markup y la rentabilidad se calculan "
                    "con IVA incluido, los menores que da en las listas del grupo.",
                    mb::Information, "Aviso al Usuario");
    return alguna;
}

void InsertWindow::dpdLista_KeyPress(int& KeyAscii)
{
    if (KeyAscii != kEnter)
        return;
    ProponeUNegocioDeLista();
    mueveFoco(kEnter, 0, "dpdLista");
}

void InsertWindow::ProponeUNegocioDeLista()
{
    ado::Recordset rs;
    gDB->AbrirRecordset(sentencias::unidadesDeLista(itemlista::claveUNegocio(dpdLista.Text())), rs);
    if (rs.State() == ado::adStateOpen && !rs.Eof())
        caja("UNEGOCIO").Text = texto(rs, "UNegocio");
    gDB->CierraRecordset(rs);
}

// ---- Header boxes ------------------------------------------------------------------------

void InsertWindow::TxtFields_GotFocus(int Index)
{
    TextBox& c = txtFields.at(static_cast<size_t>(Index));
    porValidar_[static_cast<size_t>(Index)] = true;
    mTextoActivo = &c;
    c.BackColor = kCian;
    c.SelStart = 0;
    c.SelLength = static_cast<int>(c.Text.size());
}

void InsertWindow::TxtFields_KeyDown(int Index, int& KeyCode, int Shift)
{
    if (!gCamposForm->EsTeclaSalida(KeyCode))
        return;
    TextBox& c = txtFields.at(static_cast<size_t>(Index));
    CampoValida(c, true);
    porValidar_[static_cast<size_t>(Index)] = false;
    if (!mHayError)
        mueveFoco(KeyCode, Shift, nombreCaja(Index));
    KeyCode = 0;   // the key has done its work here; the box does not move the focus again
}

void InsertWindow::TxtFields_KeyPress(int Index, int& KeyAscii)
{
    // The business units are codes separated by commas: anything else is refused, and said.
    if (Index == campo::UNegocio && KeyAscii >= 32 && !(KeyAscii >= '0' && KeyAscii <= '9') && KeyAscii != ','
        && KeyAscii != ' ') {
        KeyAscii = 0;
        avisa("Las unidades de negocio se informan con sus códigos separados por comas (por ejemplo 1,2).");
        return;
    }
    gCamposForm->FiltraTecla(txtFields.at(static_cast<size_t>(Index)), KeyAscii);
    if (KeyAscii == kEnter)
        KeyAscii = 0;
}

void InsertWindow::TxtFields_Validate(int Index)
{
    if (!porValidar_.at(static_cast<size_t>(Index)))
        return;
    // The focus is leaving for where the user sent it: a reset of the document on the way (a new
    // number typed) does not pull it back.
    const std::string foco = foco_;
    const int pedidos = pedidosFoco_;
    CampoValida(txtFields[static_cast<size_t>(Index)], true);
    foco_ = foco;
    pedidosFoco_ = pedidos;
}

void InsertWindow::TxtFields_LostFocus(int Index)
{
    txtFields.at(static_cast<size_t>(Index)).BackColor = kBlanco;
}

void InsertWindow::TxtFields_MouseDown(int Index, int Button, int Shift)
{
    mTextoActivo = &txtFields.at(static_cast<size_t>(Index));
    if (Button == 2)
        cmdConsultar();
}

// ---- Focus -------------------------------------------------------------------------------

std::vector<std::string> InsertWindow::ordenDeFoco() const
{
    return {nombreCaja(campo::Numero),        nombreCaja(campo::FechaCarga), nombreCaja(campo::VigenciaDesde),
            nombreCaja(campo::VigenciaHasta), nombreCaja(campo::Observaciones), "dpdLista",
            nombreCaja(campo::UNegocio),      "cmdFiltrar"};
}

bool InsertWindow::puedeFoco(const std::string& control) const
{
    if (control == "dpdLista")
        return dpdLista.Enabled;
    if (control == "cmdFiltrar")
        return cmdFiltrarEnabled;
    for (const TextBox& c : txtFields)
        if (nombreCaja(c.Index) == control)
            return c.Visible && c.Enabled;
    return false;
}

void InsertWindow::mueveFoco(int KeyCode, int Shift, const std::string& desde)
{
    const std::vector<std::string> orden = ordenDeFoco();
    std::vector<bool> puede;
    for (const std::string& c : orden)
        puede.push_back(puedeFoco(c));
    const int actual = static_cast<int>(std::find(orden.begin(), orden.end(), desde) - orden.begin());
    const int destino = gCamposForm->MueveFoco(KeyCode, Shift, puede, actual < static_cast<int>(orden.size()) ? actual : -1);
    if (destino >= 0 && destino < static_cast<int>(orden.size()) && destino != actual)
        pideFoco(orden[static_cast<size_t>(destino)]);
    else if (!puedeFoco(desde))
        pideFoco("KvoDbGrid1");   // the header was closed (an Insert opened): the lines come next
}

// ---- Lookups -----------------------------------------------------------------------------

void InsertWindow::cmdConsultar()
{
    if (!mTextoActivo)
        return;
    TextBox& activo = *mTextoActivo;
    const std::string tag = sqltext::trim(activo.Tag);
    if (tag.empty())
        return;
    // Only a line's code and the business units are looked up; anywhere else the lookup leaves
    // the box and the cell as they are, what was typed in them too.
    if (sqltext::equalsNoCase(tag, "V_MA_ARTICULOS"))
        return consultaArticulo();
    if (sqltext::equalsNoCase(tag, "V_TA_UNEGOCIO"))
        return consultaUNegocio(activo);
}

void InsertWindow::consultaUNegocio(TextBox& c)
{
    Lib_ClsCons3& consultas = *gConsultas;
    consultas.Checks = true;
    consultas.CampoDevuelto = "Codigo";
    // The units the box already holds start ticked.
    std::string marcadas = c.Text;
    std::replace(marcadas.begin(), marcadas.end(), ',', '|');
    consultas.ConsultaSearch("V_TA_UNIDADNEGOCIO", nullptr, {}, nullptr, nullptr, {}, false, marcadas);
    if (!consultas.Valores.empty()) {
        std::string unidades;
        for (const Variant& v : consultas.Valores)
            unidades += (unidades.empty() ? "" : ",") + sqltext::trim(v.toText());
        c.Text = unidades;
    }
    enterTrasConsulta(c);
}

void InsertWindow::consultaArticulo()
{
    GridModel& g = KvoDbGrid1.MsFlexGrid();
    // A code is looked up for a line of the grid that has none.
    if (g.Row() >= g.Rows() || g.Cols() <= col::Articulo
        || !sqltext::trim(g.TextMatrix(g.Row(), col::Articulo)).empty())
        return;
    if (avisaSiFinalizada())
        return;
    // From the description, presentation or brand, the code found goes into its own cell.
    g.setCol(col::Articulo);
    TextPropiedades(TxtEdit, col::Articulo);
    Lib_ClsCons3& consultas = *gConsultas;
    consultas.CampoDevuelto = "IdArticulo";
    consultas.ConsultaSearch("V_MA_ARTICULOS", &consultas.CmpsDevueltos);
    const std::string elegido = consultas.ValorDevuelto.toText();
    // A lookup left without a choice leaves the line as it was.
    if (sqltext::trim(elegido).empty())
        return;
    TxtEdit.Text = sqltext::trim(elegido);
    const std::string codigo = gFunciones->FormatoClave(Variant(elegido), 25);
    if (gDB->ExisteEnTabla("V_MV_Volanda", codigo, "IDARTICULO", nullptr, 8,
                              "IDARTICULO= " + sqltext::quoted(codigo) + " AND IDINsert =" + std::to_string(numeroInsert()))) {
        ui().msgBox("El articulo Informado ya existe en el Insert actual", mb::Information, "Aviso al Operador");
        if (g.Rows() > g.Row() && g.Cols() > 1)
            g.setTextMatrix(g.Row(), 1, "");
        TxtEdit.Text.clear();
        return;
    }
    enterTrasConsulta(TxtEdit);
}

void InsertWindow::enterTrasConsulta(TextBox& c)
{
    int tecla = kEnter;
    if (sqltext::equalsNoCase(c.Name, "txtfields"))
        TxtFields_KeyDown(c.Index, tecla, 0);
    else if (sqltext::equalsNoCase(c.Name, "TxtEdit1"))
        txtEditKeyDown(tecla, 0);
}

} // namespace kvo
