#pragma once
#include "platform/TextBox.h"
#include "platform/UiService.h"
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kvo {

class FiltrosCargaVentana;

// "Filtros de Carga": the modal dialog in which the user chooses which articles of the master a
// bulk load takes, by lists of families, brands, suppliers and rubros (optionally articles and a
// special column). The caller sets the inputs, shows it, reads Cancelar and then Where. All of its
// state lives here; FiltrosCargaVentana only shows it and hands the user's keys and clicks back,
// so tests play the user on this class through the UI service.
class FrmFiltrosCarga : public ModalDialog {
public:
    FrmFiltrosCarga();
    ~FrmFiltrosCarga() override;
    FrmFiltrosCarga(const FrmFiltrosCarga&) = delete;
    FrmFiltrosCarga& operator=(const FrmFiltrosCarga&) = delete;

    // ---- Public fields, in the order the callers know them ------------------------------
    std::string Where;             // out: " where ..." on acceptance; empty when cancelled
    bool FiltrosFamilias = false;  // in: show "&Proponer Familias"; out: closed with it
    bool FiltroEspecial = false;   // in: show the Especial frame
    std::string EspecialName;      // in: the column the Especial list is matched against
    bool Cancelar = false;         // out: closed with "&Cancelar"
    bool SinComodato = false;      // in: leave out the articles on loan
    bool FiltroArticulos = false;  // in: show the articles box

    // ---- Controls -------------------------------------------------------------------------
    // The boxes by index: the five rows (families, brands, suppliers, rubros, articles), then the
    // special box.
    std::vector<TextBox> txtFields;
    bool frmEspecialVisible = false;
    bool lblArticulosVisible = false;
    bool cmdFiltrosFliasVisible = false;
    int Height = 2910;   // twips
    int Width = 3810;
    bool Visible = false;

    // The control that should have the focus: a box's index, or one of the buttons below; and a
    // count of the requests, so that the view applies each once.
    enum Boton : int { Aceptar = 100, Consultar, CancelarBoton, ProponerFamilias };
    int foco() const { return foco_; }
    int pedidosDeFoco() const { return pedidosFoco_; }

    TextBox& caja(const std::string& dataField);

    // ---- Events ---------------------------------------------------------------------------
    // Runs once, at the first show; the inputs are read here only.
    void Form_Load();
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void cmdFiltrosFlias_Click();
    void cmdConsultar_Click();
    // Every key of the dialog, before the control that has it.
    void Form_KeyDown(int& KeyCode, int Shift);
    void TxtFields_GotFocus(int Index);
    // A key in a box; a key that moved the focus comes back as 0.
    void TxtFields_KeyDown(int Index, int& KeyCode, int Shift);
    // A button got the focus (the focus left the boxes).
    void botonConFoco(int boton);

    // Builds Where from the boxes; the articles box takes part only when `conArticulos`.
    void ArmaWhereFiltros(bool conArticulos);

    // Loads the dialog when it was not yet loaded and shows it modally through the UI service.
    void muestra();
    bool cargado() const { return cargado_; }

    std::string dialogName() const override { return "FrmFiltrosCarga"; }
    void execModal() override;   // the Qt window, kept between shows

    // The view's hooks: it shows the state again after a lookup changed it.
    std::function<void()> alCambiar;

private:
    void pideFoco(int destino);
    // The tab order: boxes by index and the buttons, each with whether it can take the focus.
    std::vector<int> ordenDeFoco() const;
    bool puedeFoco(int control) const;
    void oculta();

    int activa_ = -1;                // the box that last had the focus
    bool mProponerFamilias = false;
    bool cargado_ = false;
    int foco_ = -1;
    int pedidosFoco_ = 0;
    struct BorraVentana {
        void operator()(FiltrosCargaVentana* v) const;
    };
    std::unique_ptr<FiltrosCargaVentana, BorraVentana> ventana_;
};

// The indexes of the dialog's boxes.
namespace filtro {
enum : int { Familias = 0, Marcas, Proveedores, Rubros, Articulos, Especial };
}

} // namespace kvo
