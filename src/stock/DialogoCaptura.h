#pragma once
#include "dbgrid/GridModel.h"
#include "platform/TextBox.h"
#include "platform/UiService.h"
#include "stock/EdicionCaptura.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvo {

class VentanaCaptura;

// What the two capture dialogs of an article line share: the window's caption and article label,
// the grid with its in-cell editor and tool bar, the accept and cancel buttons, and the modal
// show through the UI service over a thin Qt window (VentanaCaptura). Accept and cancel only hide
// the dialog; its driver reads the result fields afterwards.
class DialogoCaptura : public ModalDialog {
public:
    ~DialogoCaptura() override;

    std::string Caption;
    std::string lblArticulo = "Artículo-Descripción";
    GridModel MSFlexGrid1;
    TextBox TxtEdit;
    bool Visible = false;
    bool mCampoInvalido = false;
    // Width in twips of a text in the window's font. Until a window shows the dialog, a fixed
    // width per character; the window puts its own measure here and fits the columns again.
    std::function<int(const std::string&)> anchoTexto;

    virtual void CmdAceptar_Click() = 0;
    virtual void CmdCancelar_Click() { oculta(); }
    // The window sees every key first.
    virtual void Form_KeyDown(int& /*KeyCode*/) {}
    virtual void CampoValida(TextBox& Texto) = 0;
    // The column widths from the longest text of each column.
    virtual void ajustaAnchos() = 0;

    // The captions of the window: the accept button and the tool buttons' tips, in index order.
    virtual std::string captionAceptar() const = 0;
    virtual std::vector<std::string> botonesBarra() const = 0;

    EdicionCaptura& edicion() { return *edicion_; }
    void CompletaTodoIgual() { edicion_->CompletaTodoIgual(); }
    void Text_Propiedades(TextBox& Texto, int Col) const { edicion_->Text_Propiedades(Texto, Col); }
    void EditKeyCode(int KeyCode, int Shift = 0) { edicion_->EditKeyCode(KeyCode, Shift); }
    void MsflexGridEdt(int KeyAscii) { edicion_->MsflexGridEdt(KeyAscii); }
    void TxtEdit_KeyDown(int KeyCode, int Shift = 0) { edicion_->TxtEdit_KeyDown(KeyCode, Shift); }
    void MSFlexGrid1_GotFocus() { edicion_->confirma(); }
    void Toolbar1_ButtonClick(int indice) { edicion_->Toolbar1_ButtonClick(indice); }

    void execModal() override;
    // The Qt window, made on first use and kept until the dialog goes.
    VentanaCaptura& ventana();

    // The window syncs on a change and closes its modal loop on hiding.
    std::function<void()> alCambiar;
    std::function<void()> alOcultar;

protected:
    DialogoCaptura(std::string caption, int filas, int columnas);
    // Made by the dialog's constructor, once its policy can read its flags.
    void preparaEdicion(PoliticaEdicion politica);
    // The editor's check: the list separator is refused in any cell, then the dialog's own check.
    void validaCelda(TextBox& Texto);
    // The first step of an acceptance: a value still open in the editor is checked and written; a
    // refused one stays in the editor as typed, and the acceptance stops (false).
    bool cierraEdicion() { return edicion_->confirmaAntesDeAceptar(); }
    // The packed list of `items`, as the dialogs hand their results over. An item that cannot go
    // in a list (it holds the list's separator, as a lot stored by another program may) is refused
    // with a message naming it: nothing then.
    std::optional<std::string> listaDe(const std::vector<std::string>& items) const;
    void oculta();
    void avisa() const
    {
        if (alCambiar)
            alCambiar();
    }
    // The sum of a column over the data rows but `menosCual` (-1 leaves out none).
    double sumaColumna(int col, long menosCual) const;
    // First fit in grid order: each row's quantity cell takes up to its stock cell (nothing when
    // that is below zero) until `cantidad` is covered; one data row takes it all.
    void proponeEnOrden(double cantidad, int colStock, int colCantidad);
    // The acceptance's check of the quantities' sum against the requested quantity, which is off:
    // above it, the user may raise the quantity to the sum; below it, lower it when the dialog is
    // shown (`mostrado`), else `avisoSinVentana` is all he gets. False when the dialog stays open.
    bool sumaAjustaCantidad(double& cantidad, double suma, bool mostrado, const std::string& avisoSinVentana) const;
    // Each column as wide as its longest text in letters "X"; a column without text keeps its width.
    void ajustaAnchoColumnas();
    // A number of a cell, read as the user types numbers.
    double numero(int fila, int col) const;
    void ponNumero(int fila, int col, double valor);
    int anchoDeX(int n) const;

private:
    std::unique_ptr<EdicionCaptura> edicion_;
    std::unique_ptr<VentanaCaptura> ventana_;
};

// The quantity rounded at four decimals, as quantities are compared and carried over.
double cuatroDecimales(double valor);

} // namespace kvo
