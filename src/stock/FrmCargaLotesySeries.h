#pragma once
#include "stock/DialogoCaptura.h"
#include <optional>
#include <string>

namespace kvo {

// The lots and series dialog of an article line. Entry mode (incoming stock): one row per unit of
// the quantity, where the user types its lot, serial or size-colour-sex value (an article by lots
// and serials: its lot and its serial, the lot typed in row 1 carried to the rows below). Choice mode
// (outgoing stock): the article's lots and serials with stock in the warehouse, less what the
// voucher's other lines take, with a proposal of how much to take from each that the user
// corrects. Results come back as packed lists in Lotes and Series; its drivers are
// ClsCmnCptes::PideSerieLote and PideSerieLote_Salidas.
class FrmCargaLotesySeries : public DialogoCaptura {
public:
    FrmCargaLotesySeries();

    // --- Fields the drivers set and read -------------------------------------------------
    std::string Deposito;                  // at its 4-character key
    bool MostrarForm = false;              // choice mode: the acceptance runs without a window
    bool EsConsultaDeSerieLote = false;    // choice mode
    bool EsSerie = false;
    bool EsLote = false;
    bool EsSerieYLote = false;             // computed by CargaDatos
    bool EsTalle = false;                  // size-colour-sex values in place of lots
    double Cantidad = 0;
    std::string IdDeposito;                // written by the cell check; nothing reads it
    std::string Articulo;
    std::string ArticuloDescripcion;
    std::string SeriesAnteriores;          // entry mode: received, not shown
    std::string LotesAnteriores;
    std::string SeriesOtrasLineas;         // entry mode: serials the voucher's other lines bring in
    std::string Series;                    // results (choice mode: the earlier ones on input)
    std::string Lotes;
    std::string SeriesExistentes;          // choice mode: taken by the voucher's other lines
    std::string LotesExistentes;
    bool aceptado = false;                 // the acceptance wrote the lists
    bool mFormatoSerieAsterisco = false;   // serials typed as serial "*" quantity

    // --- Operations --------------------------------------------------------------------------
    void CmdAceptar_Click() override;
    void CargaDatos();
    void InicializaGrid();
    void VerificaAnteriores();
    void VerificaExistenciasEnGrilla();
    void CompletaCantidades();
    void CampoValida(TextBox& Texto) override;
    double SumaFilas(long MenosCual = -1) const;
    bool ValidaCantidadCantidadPedida();
    void Form_KeyDown(int& KeyCode) override;
    void AjustaAnchoColumnasSerie() { ajustaAnchoColumnas(); }
    void ProponeCantidadesSerie();
    void RecortaAnteriores();

    void ajustaAnchos() override { AjustaAnchoColumnasSerie(); }
    std::string captionAceptar() const override { return "F2 &Aceptar"; }
    std::vector<std::string> botonesBarra() const override;
    std::string dialogName() const override { return "FrmCargaLotesySeries"; }

    // The most rows entry mode builds: a larger quantity is refused with a message.
    static constexpr int kFilasMaximas = 10000;
    bool cantidadExcesiva = false;

    // Entry mode's lot (or size) column and serial column; -1 where the dialog has none.
    int columnaLoteEntrada() const;
    int columnaSerieEntrada() const;

private:
    void Form_Load();
    int columnaEnter() const;
    std::optional<std::string> listaColumna(int c) const;
    std::optional<std::string> tallesYCantidades(std::optional<std::string>& cantidades) const;
    std::string clave(int fila) const;
    std::string serieDe(const std::string& texto) const;
    int filaConSerie(const std::string& texto, int menosFila) const;
    bool entradaCompleta();
    std::optional<std::string> rechazoEntrada(const std::string& texto) const;
    std::optional<std::string> rechazoSerie(int fila, double cantidad) const;
    std::optional<std::string> rechazoLote(int fila, double cantidad) const;
    // Sizes stand in the lot column and go out from their stock as lots do.
    bool porLote() const { return EsLote || (EsTalle && !EsSerie); }
};

} // namespace kvo
