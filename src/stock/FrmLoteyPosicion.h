#pragma once
#include "stock/DialogoCaptura.h"
#include <string>
#include <vector>

namespace kvo {

// The positions and lots dialog: the user spreads an article line's quantity over the storage
// positions of one warehouse (and their lots) that hold stock, and gets the choice back as two
// parallel packed lists, "position*quantity" items in Posiciones and the rows' lots in Lotes.
// Its driver is ClsCmnCptes::PidePosicionLote.
class FrmLoteyPosicion : public DialogoCaptura {
public:
    FrmLoteyPosicion();

    // --- Fields the driver sets and reads ------------------------------------------------
    std::string Deposito;
    std::string IUNIDAD;                   // the line's unit; DISPONIBLE is converted into it
    bool MostrarForm = false;              // a sum short of Cantidad1 may lower it (else refused)
    bool EsConsultaDePosicionLote = false; // the previous lists are loaded into CANT.
    bool EsPosicion = false;
    bool EsSerie = false;                  // not used by the dialog
    bool EsLote = false;
    bool EsPosicionYLote = false;          // computed by CargaDatos
    double Cantidad1 = 0;
    std::string IdDeposito;                // not used by the dialog
    std::string Articulo;
    std::string ArticuloDescripcion;
    std::string PosicionesAnteriores;
    std::string LotesAnteriores;
    std::string Posiciones;                // results
    std::string Lotes;
    bool aceptado = false;                 // the acceptance packed the lists

    // The row standing for the stock outside any position; -1 when the grid has none.
    int filaDeposito = -1;

    // --- Operations --------------------------------------------------------------------------
    void CmdAceptar_Click() override;
    void CargaDatos();
    void InicializaGrid();
    void VerificaAnteriores();
    void CampoValida(TextBox& Texto) override;
    double SumaFilas(long MenosCual = -1) const;
    bool ValidaCantidadCantidadPedida();
    void AjustaAnchoColumnasPosicion() { ajustaAnchoColumnas(); }
    void ProponeCantidadesPosicion();
    // The previous lists as parallel arrays: the positions and quantities of the "position*
    // quantity" items, and the lots.
    void Cuenta_Series_Y_Lotes(const std::string& posicionesAnt, const std::string& lotesAnt,
                               std::vector<std::string>& posiciones, std::vector<std::string>& cantidades,
                               std::vector<std::string>& lotes);

    void ajustaAnchos() override { AjustaAnchoColumnasPosicion(); }
    std::string captionAceptar() const override { return "&Aceptar"; }
    std::vector<std::string> botonesBarra() const override;
    std::string dialogName() const override { return "FrmLoteyPosicion"; }

private:
    void filasDeConsulta(bool conLote);
    void agregaFilaDeposito();
    void mezclaAnteriores(bool conLote);
    std::vector<std::string> items(int columna, bool conCantidades) const;
};

} // namespace kvo
