// The load filters dialog's logic: its boxes, the lookups by Tag, the keys and the condition.
#include "offers/FrmFiltrosCarga.h"
#include "app/SharedObjects.h"
#include "data/SqlText.h"
#include "dbgrid/KeyCodes.h"
#include "lookup/Lib_ClsCons3.h"
#include "offers/ArmaWhereFiltros.h"
#include <stdexcept>

namespace kvo {
namespace {

// Function key codes are consecutive, so F5 lies four past F1.
constexpr int kF5 = keys::F1 + 4;

struct DisenoCaja {
    const char* dataField;
    const char* tag;
};

// The constructor numbers the boxes by position here, so the order must match the filtro enum that
// indexes txtFields. The empty tag of Especial matches no lookup.
constexpr DisenoCaja kCajas[] = {
    {"Familias", "FAMILIAS"}, {"Marcas", "MARCAS"},       {"Proveedores", "PROVEEDORES"},
    {"Rubros", "RUBROS"},     {"Articulos", "ARTICULOS"}, {"Especial", ""},
};

// What the lookup of a box's Tag searches and how the chosen codes are joined.
struct Consulta {
    const char* tag;
    const char* campoDevuelto;
    const char* busqueda;
    bool arbol;
    const char* union_;
};

// The ARTICULOS query has no condition and ends in a blank, because cmdConsultar_Click appends
// Where to it.
constexpr Consulta kConsultas[] = {
    {"FAMILIAS", "IDFAMILIA", "SELECT IDFAMILIA, DESCRIPCION FROM V_TA_FAMILIAS ORDER BY IDFAMILIA ", true, ", "},
    {"MARCAS", "IdTipo", "V_TA_TIPOARTICULO", false, ","},
    {"PROVEEDORES", "CODIGO", "VT_PROVEEDORES", false, ","},
    {"RUBROS", "IdRubro", "V_TA_RUBROS", false, ","},
    {"ARTICULOS", "IdArticulo", "SELECT DESCRIPCION, IDARTICULO FROM V_MA_ARTICULOS ", false, ","},
};

} // namespace

FrmFiltrosCarga::FrmFiltrosCarga()
{
    int i = 0;
    for (const DisenoCaja& d : kCajas) {
        TextBox c;
        c.Name = "txtFields";
        c.Index = i++;
        c.DataField = d.dataField;
        c.Tag = d.tag;
        txtFields.push_back(c);
    }
    txtFields[filtro::Articulos].Visible = false;
    txtFields[filtro::Especial].Visible = false;
}

TextBox& FrmFiltrosCarga::caja(const std::string& dataField)
{
    const int i = gCamposForm->IndiceCampo(dataField, txtFields);
    if (i < 0)
        throw std::out_of_range("No hay un campo " + dataField);
    return txtFields[static_cast<size_t>(i)];
}

void FrmFiltrosCarga::Form_Load()
{
    // Set first, so muestra() does not load again: later shows keep the boxes' texts and the
    // visibility decided here.
    cargado_ = true;
    if (FiltrosFamilias) {
        cmdFiltrosFliasVisible = true;
        Height = 3615;
    }
    frmEspecialVisible = FiltroEspecial;
    txtFields[filtro::Especial].Visible = FiltroEspecial;
    lblArticulosVisible = FiltroArticulos;
    txtFields[filtro::Articulos].Visible = FiltroArticulos;
    // Needs frmEspecialVisible already set: the order then starts with the Especial box, otherwise
    // with Familias.
    pideFoco(ordenDeFoco().front());
}

void FrmFiltrosCarga::muestra()
{
    if (!cargado_)
        Form_Load();
    Visible = true;
    ui().showModal(*this);
    Visible = false;
}

void FrmFiltrosCarga::oculta() { Visible = false; }

void FrmFiltrosCarga::ArmaWhereFiltros(bool conArticulos)
{
    Where.clear();
    // Clears the mark of an earlier cancelled show, since the dialog object is reused.
    Cancelar = false;
    CajasFiltro c;
    c.filtroEspecial = FiltroEspecial;
    c.especialName = EspecialName;
    c.especial = txtFields[filtro::Especial].Text;
    c.familias = txtFields[filtro::Familias].Text;
    c.marcas = txtFields[filtro::Marcas].Text;
    c.proveedores = txtFields[filtro::Proveedores].Text;
    c.rubros = txtFields[filtro::Rubros].Text;
    c.filtroArticulos = FiltroArticulos;
    c.articulos = txtFields[filtro::Articulos].Text;
    c.sinComodato = SinComodato;
    // Qualified because this method hides the free function of the same name.
    Where = kvo::ArmaWhereFiltros(c, conArticulos);
    // The family box shows the list as it was used, without blanks.
    txtFields[filtro::Familias].Text = c.familias;
    // Only cmdFiltrosFlias_Click sets mProponerFamilias, so a plain acceptance as first close
    // comes back with FiltrosFamilias false.
    if (!mProponerFamilias)
        FiltrosFamilias = false;
}

void FrmFiltrosCarga::CmdAceptar_Click()
{
    ArmaWhereFiltros(true);
    oculta();
}

void FrmFiltrosCarga::cmdFiltrosFlias_Click()
{
    // Both flags go before the acceptance, whose ArmaWhereFiltros would otherwise clear
    // FiltrosFamilias.
    FiltrosFamilias = true;
    mProponerFamilias = true;
    CmdAceptar_Click();
}

void FrmFiltrosCarga::CmdCancelar_Click()
{
    // The boxes keep their texts; only the results and the mode flags are reset.
    Cancelar = true;
    Where.clear();
    FiltrosFamilias = false;
    FiltroEspecial = false;
    mProponerFamilias = false;
    oculta();
}

void FrmFiltrosCarga::cmdConsultar_Click()
{
    // Before any box had the focus there is nothing to look up.
    if (activa_ < 0)
        return;
    TextBox& c = txtFields[static_cast<size_t>(activa_)];
    const Consulta* consulta = nullptr;
    for (const Consulta& k : kConsultas)
        if (sqltext::equalsNoCase(c.Tag, k.tag))
            consulta = &k;
    if (!consulta)
        return;

    Lib_ClsCons3& servicio = *gConsultas;
    servicio.Checks = true;
    servicio.CampoDevuelto = consulta->campoDevuelto;
    std::string busqueda = consulta->busqueda;
    // The articles box is left out of the condition because it is the one being chosen. This
    // overwrites Where, which CmdAceptar_Click builds again with the articles included.
    if (sqltext::equalsNoCase(c.Tag, "ARTICULOS")) {
        // Only the articles that pass the other boxes are offered.
        ArmaWhereFiltros(false);
        busqueda += Where;
    }
    std::string campoBusqueda, where;
    servicio.ConsultaSearch(busqueda, nullptr, {}, &campoBusqueda, &where, {}, consulta->arbol, c.Text);
    // With no values returned the box keeps its text. Otherwise the codes replace it, trimmed and
    // joined: "1 " and "2" become "1, 2" for families and "1,2" for brands.
    if (!servicio.Valores.empty()) {
        c.Text.clear();
        for (size_t i = 0; i < servicio.Valores.size(); ++i) {
            if (i > 0)
                c.Text += consulta->union_;
            c.Text += sqltext::trim(servicio.Valores[i].toText());
        }
    }
    // The focus goes back to the box first, then a Return passes through the same handler as a
    // typed one, so that a finished lookup can move on to the next control. The key needs a
    // variable because the handler may set it to 0.
    pideFoco(activa_);
    int enter = keys::Return;
    TxtFields_KeyDown(activa_, enter, 0);
    if (alCambiar)
        alCambiar();
}

void FrmFiltrosCarga::Form_KeyDown(int& KeyCode, int Shift)
{
    if (KeyCode == kF5 && Shift == 0) {
        // Zeroed before the lookup opens, to mark the key as used.
        KeyCode = 0;
        cmdConsultar_Click();
    }
}

void FrmFiltrosCarga::TxtFields_GotFocus(int Index)
{
    activa_ = Index;
    foco_ = Index;
}

// activa_ stays as it was, so that pressing the Consultar button still looks up the box the user
// came from.
void FrmFiltrosCarga::botonConFoco(int boton) { foco_ = boton; }

void FrmFiltrosCarga::TxtFields_KeyDown(int Index, int& KeyCode, int Shift)
{
    // MueveFoco works with positions in the tab order, not control numbers. With the Especial
    // frame shown the order is 5, 0, 1, 2, 3, 4, 100 and on, so Familias (0) is at position 1.
    // When the position does not change, KeyCode is left intact for the box.
    const std::vector<int> orden = ordenDeFoco();
    std::vector<bool> puede;
    int actual = -1;
    for (size_t i = 0; i < orden.size(); ++i) {
        puede.push_back(puedeFoco(orden[i]));
        if (orden[i] == Index)
            actual = static_cast<int>(i);
    }
    const int destino = gCamposForm->MueveFoco(KeyCode, Shift, puede, actual);
    if (destino == actual)
        return;
    KeyCode = 0;
    pideFoco(orden[static_cast<size_t>(destino)]);
}

// Controls that are hidden are listed too; puedeFoco decides which of them can be reached.
std::vector<int> FrmFiltrosCarga::ordenDeFoco() const
{
    std::vector<int> orden;
    // The Especial box comes first when its frame is shown.
    if (frmEspecialVisible)
        orden.push_back(filtro::Especial);
    for (int i = filtro::Familias; i <= filtro::Articulos; ++i)
        orden.push_back(i);
    if (!frmEspecialVisible)
        orden.push_back(filtro::Especial);
    for (int b : {Aceptar, Consultar, CancelarBoton, ProponerFamilias})
        orden.push_back(b);
    return orden;
}

bool FrmFiltrosCarga::puedeFoco(int control) const
{
    // Tested before the general button case, which would also take it: buttons number from 100,
    // above the box indexes, and this is the only one that can be hidden.
    if (control == ProponerFamilias)
        return cmdFiltrosFliasVisible;
    if (control >= Aceptar)
        return true;
    const TextBox& c = txtFields[static_cast<size_t>(control)];
    // The Especial frame lies over the first rows: while it shows, they cannot be reached.
    if (frmEspecialVisible && control != filtro::Especial && control != filtro::Articulos)
        return false;
    return c.Visible && c.Enabled;
}

void FrmFiltrosCarga::pideFoco(int destino)
{
    // The count grows even when the same control is asked for again, which foco_ alone would not
    // show.
    foco_ = destino;
    ++pedidosFoco_;
}

} // namespace kvo
