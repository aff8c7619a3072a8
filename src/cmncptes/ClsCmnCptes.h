#pragma once
#include "platform/Amount.h"
#include "platform/Variant.h"
#include "posting/ComunPosting.h"
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kvo {

class GridModel;
struct TextBox;
struct ParametrosCarga;
class VentanaCargosReales;
struct StatusPanels;
class Pestanas;
struct ParametrosActualizaStock;

// The common voucher object that the voucher windows call: packed lists of series, lots and
// positions, stock balances, voucher grids and the loading of a source voucher, stock posting and
// its accounting entry. It keeps three settings read when it is created and the last entry number.
//
// Its operations are plain functions of three libraries, stock, vouchers and posting; the object
// stands above them and holds what they share (its settings, the state of its stock entries), so
// each of them builds and links without it.
class ClsCmnCptes {
public:
    // Reads PIVA, AsientosXStock and LenDescripcion once.
    ClsCmnCptes();

    bool DebitoProveedor = false;   // set by the caller for a supplier's debit note
    int16_t gLenDesc = 100;         // longest article description that stock posting writes
    std::string NPP_Cliente;        // account of an order too long for the destination voucher's sheet
    std::string NPP_IDCpte;         // that order's IdComprobante

    // ---- Packed lists of series, lots and positions (see stock/PipeList.h) ----
    std::string StrSerieLote(const std::string& Serie_Lote) const;
    void DescomponeSerieLote(const std::string& Serie_Lote, std::vector<std::string>& arreglo) const;
    void DescomponePosicionCantidadLote(const std::string& Posicion_Lote, const std::string& PIPELotes,
                                        std::vector<std::string>& ArrPosiciones, std::vector<std::string>& ArrCantidades,
                                        std::vector<std::string>& ArrLote) const;
    int32_t Cuenta_Series_Lotes(const std::string& PipeSeries, const std::string& PIPELotes,
                                bool SinConsolidar = false) const;
    std::string ExtraeSerieLote(const std::string& Serie_Lote, int32_t QuePosicion) const;
    int32_t Cantidad_Series_Lotes(const std::string& Pipes) const;
    std::string InsertaCHR255(const std::string& iPipe) const;

    // ---- Stock balances (see stock/SaldosStock.h) ----
    // UdBase comes back as the article's unit when it was empty.
    void ObtieneStockxEquiv(const std::string& IdDeposito, const std::string& IdArticulo, std::string& UdBase,
                            const std::string& udEquivBuscada, double& StockUdBase, double& StockEquiv) const;
    double ObtieneStockLOTE(const std::string& IdArticulo, const std::string& IdDeposito,
                            const std::string& NroLote) const;
    // A null IdDeposito or IdUnidad is "Ignorar". In the balance by unit the two given variables
    // come back holding the default warehouse and the article's unit.
    double ObtieneStock(const std::string& IdArticulo, std::string* IdDeposito = nullptr,
                        const std::string& NroLote = "Ignorar", const std::string& NroSerie = "Ignorar",
                        const std::string& IdPosicion = "Ignorar", std::string* IdUnidad = nullptr) const;
    int32_t Busca_Lotes_Series(const std::string& PipeSeriesLotes, const std::string& QueSerieLote) const;

    // ---- Entry grids, audit rows, related vouchers and loading a source voucher (library vouchers;
    // see vouchers/GrillasLayout.h, Auditoria.h, ConsultasComprobante.h, CargaComprobante.h) ----
    void InicializaGrids(GridModel* MSFlexGrid1, GridModel* MSFlexGrid2, GridModel* MSFlexGrid3, TextBox* TxtEdit,
                         TextBox* txtEdit2, TextBox* txtEdit3, const std::function<int(const std::string&)>& Obj,
                         const std::string& tc = {}, GridModel* MSFlexGrid4 = nullptr) const;
    void TextPropiedades(TextBox& Texto, int Columna) const;
    // Returns whether the row was written when executing; true when only the text was asked.
    bool ActualizaBuchon(const std::string& tc, const std::string& SucNroLetra, const std::string& IdComplemento,
                         bool lEsAlta, bool lEsModificacion, bool GeneraSentencia = true,
                         std::string* SentenciaSQL = nullptr, const std::string& NroAsiento = {}) const;
    void ConsultaComprobante(const std::string& tc, std::string& Respuesta,
                             const std::optional<std::string>& Filtro = std::nullopt,
                             std::string* IdComplemento = nullptr, std::string* Proveedor = nullptr) const;
    bool EstaRelacionadoAOtroComprobante(const std::string& tc, const std::string& SucNroLetra,
                                         const std::string& Complemento = "0",
                                         bool TenerEnCuentaAnulados = false) const;
    Amount ObtieneImporteCptesAsociados(const std::string& tc, const std::string& SucNroLetra) const;
    Amount ImporteCargosReales(const std::string& Cuenta) const;
    void ControlDeCargosReales(VentanaCargosReales& FrmCtrlCargosReales, const std::string& Cliente,
                               const std::string& Matricula = {}) const;
    double CantRepartoPend(const std::string& tc, const std::string& SucNroLetra, const std::string& IdArticulo) const;
    void AsignarDatosComprobante(const std::string& tc, const std::string& SucNroLetra,
                                 const std::string& IdComplemento, GridModel& MSFlexGrid1, GridModel& MSFlexGrid2,
                                 GridModel& MSFlexGrid3, ParametrosCarga& opciones);

    // ---- Capture of the series, lots and positions of an article line (ClsCmnCptesCaptura.cpp) ----
    // Each asks the user through its dialog and returns whether the lists were accepted. On a
    // cancel, or a hidden acceptance that could not cover the quantity, the outputs are the line's
    // previous lists and the quantity stays as it was.
    // Incoming stock: one lot, serial or size per unit of Cantidad (an article by lots and serials:
    // parallel lists of the units' lots and serials). Cantidad 0 empties both lists. The warehouse
    // the stock comes into is shown in the caption.
    bool PideSerieLote(const std::string& Articulo, double Cantidad, const std::string& SerieAnt,
                       const std::string& LoteAnt, std::string& SerieNvo, std::string& LoteNvo, bool Serie = false,
                       bool Lote = false, bool Talle = false, const std::string& Deposito = {},
                       const std::string& SeriesOtrasLineas = {}) const;
    // Outgoing stock: the lots and serials to take Cantidad from, in the warehouse (the default one,
    // written back, when it is empty), less what the grid's other lines of the article take.
    // SeriesLoteNvo gets "lot ÿ serial" items, CantidadesNvo their quantities; acceptance may change
    // Cantidad. MostrarForm false accepts the dialog's own proposal without showing it.
    bool PideSerieLote_Salidas(const GridModel& Grilla, const std::string& Articulo, const std::string& Descripcion,
                               double& Cantidad, const std::string& SeriesLoteAnt, const std::string& CantidadANT,
                               std::string& SeriesLoteNvo, std::string& CantidadesNvo, bool Lote, bool Serie,
                               bool Talle, std::string& Deposito, bool MostrarForm = true) const;
    // The lots (column 21) and quantities (column 22) that the grid's rows of the article hold,
    // paired item by item within each row, leaving out FilaExcluida (the line being edited). With a
    // Deposito, a row that names another warehouse (column 6) takes nothing from this one's lots.
    void CuentaLotesEnGrilla(const GridModel& Grilla, const std::string& Articulo, std::string& LotesEnGrid,
                             std::string& CantidadesEnGrid, int FilaExcluida = -1,
                             const std::string& Deposito = {}) const;
    // The positions ("position*quantity" items) and their lots that Cantidad of IdUnidad is taken
    // from in the warehouse; acceptance may change Cantidad. Cantidad 0 empties both lists.
    bool PidePosicionLote(const std::string& Articulo, const std::string& IdUnidad, double& Cantidad,
                          const std::string& Deposito, const std::string& PosicionAnt, const std::string& LoteAnt,
                          std::string& PosicionNVO, std::string& LoteNvo, bool Posicion = true, bool Lote = false) const;

    // ---- Stock posting (library posting; see posting/ActualizaStock.h) ----
    void ActualizaStock(GridModel& MSFlexGrid2, ParametrosActualizaStock& p);

    // ---- Voucher signs and stock-movement tests (library posting; see posting/SignoComprobante.h) ----
    // +1 or -1: the stock sign, or with LibroIVA the VAT-book sign (DebitoProveedor decides an "ND").
    // 0 after the user was told that the type is not in V_TA_CPTE.
    int16_t ObtieneSignoComprobante(const std::string& tc, bool LibroIVA = false) const;
    bool TieneSPNL(const std::string& Tcp, const std::string& IdCptep) const;
    // The next automatic lot (see posting/ItemsLinea.h).
    std::string ObtieneLoteAutomatico() const;

    // ---- Stock accounting entry (library posting; see posting/AsientoStock.h) ----
    // The statements of the MV_ASIENTOS lines, each after CR LF; empty when nothing is posted.
    // SoloRegistro 0 takes the whole grid, n only row n, adding to the entry of the posting's
    // earlier rows. Secuencia is the first line's number and comes back as the one after the last.
    std::string GeneraAsientoStock(GridModel& Grid, std::string& eMotivoStock, std::string& tc, std::string& Suc,
                                   std::string& Nro, std::string& Letra, const std::string& Fecha, bool& EsDebito,
                                   int16_t TipoMov, int32_t SoloRegistro = 0, int16_t* Secuencia = nullptr);
    // A posting starts: its first row-by-row entry call takes a fresh entry number, and adds
    // nothing when the voucher already has an entry.
    void beginStockEntry() { mAsientoStock.comprobante.clear(); }

    // The settings read at creation, for the operations of stock posting and for checks.
    double alicuotaIVA() const { return mAlicuotaIVA; }
    bool asientosXStock() const { return mAsientosXStock; }
    double ultimoNroAsiento() const { return mAsientoStock.ultimoNro; }
    // The last GeneraAsientoStock call met an error the user left or went past: its text may miss
    // lines, and a posting must not go on with it.
    bool asientoFallido() const { return mAsientoStock.fallido; }

    // ---- Checks, counts and control totals of the entry grids (library vouchers; see
    // vouchers/ChequeosGrilla.h and TotalesControl.h). A grid given as none counts as empty; status-bar
    // panels are numbered from 1. ----
    bool ValidaCantidadLineasCpte(const std::string& tc, const std::string& Letra, const GridModel* MSFlexGrid1,
                                  const GridModel* MSFlexGrid2, const GridModel* MSFlexGrid3,
                                  int16_t* CantLineas = nullptr, int16_t* CantLineasUsadas = nullptr,
                                  int32_t Agragarle = 0, int16_t LineasAnteriores = 0) const;
    int32_t CuentaItems(const GridModel* MSFlexGrid1, const GridModel* MSFlexGrid2, const GridModel* MSFlexGrid3,
                        int32_t* CantTareas = nullptr, int32_t* CantArticulos = nullptr,
                        int32_t* CantOtrosConceptos = nullptr, int32_t* TotUnidades = nullptr) const;
    void MuestraDetalleTareas(GridModel& MSFlexGrid1, StatusPanels& StatB) const;
    void MuestraDetalleArticulos(GridModel& MSFlexGrid2, StatusPanels& StatB, int32_t Columna = 4) const;
    void MuestraDetalleOtrosConceptos(GridModel& MSFlexGrid3, StatusPanels& StatB) const;
    void MuestraDetalle(const std::string& Detalle, StatusPanels& StatB, int32_t Columna = 4) const;
    void TotalizadorControl(GridModel* MSFlexGrid1, GridModel* MSFlexGrid2, GridModel* MSFlexGrid3,
                            GridModel& MSFlexGrid4, const Pestanas& SSTab1, bool AbiertoPorRubro = false,
                            bool AbiertoPorTipo = false) const;
    void PintarFila(int32_t Fila, GridModel& MsFlexGrid, int32_t Color = 0x00FFFF) const;
    void PintarColuma(int32_t Columna, GridModel& MsFlexGrid, int32_t FilaDesde = -1, int32_t FilaHasta = -1,
                      int32_t Color = 0x00FFFF) const;
    bool TareaRepetida(const GridModel* MSFlexGrid1, const std::string& Tarea, int32_t FilaIgnorar = -1,
                       int32_t* FilaEncontrada = nullptr) const;
    bool ArticuloRepetido(const GridModel* MSFlexGrid2, const std::string& Articulo, int32_t FilaIgnorar = -1,
                          int32_t* FilaEncontrada = nullptr) const;
    bool OtrosConceptosRepetidos(const GridModel* MSFlexGrid3, const std::string& OtroConcepto,
                                 int32_t FilaIgnorar = -1, int32_t* FilaEncontrada = nullptr) const;
    bool NumeroEsFraccion(const Variant& Numero) const;

private:
    double mAlicuotaIVA = 0;         // PIVA, in percent
    bool mAsientosXStock = false;    // AsientosXStock is "SI"
    EstadoAsientoStock mAsientoStock;
};

// LenDescripcion as a description length: the number it begins with, rounded and held to the
// 16-bit range; 100 when that is 0.
int16_t largoDescripcion(const std::string& valor);

} // namespace kvo
