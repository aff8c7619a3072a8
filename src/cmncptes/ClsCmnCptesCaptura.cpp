// The drivers of the capture dialogs: each fills a fresh dialog, lets it load, shows it through
// the UI service (or accepts it unseen) and reads its lists.
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "cmncptes/ClsCmnCptes.h"
#include "data/Cfg.h"
#include "data/ErrorResume.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "stock/FrmCargaLotesySeries.h"
#include "stock/FrmLoteyPosicion.h"
#include "stock/PipeList.h"

namespace kvo {
namespace {

std::string recortado(const std::string& s)
{
    return std::string(recorta(s));
}

} // namespace

// After the steps have run, f.aceptado alone decides the result, so a dialog that was never
// accepted, for whatever reason, ends like a cancel. The lists are read from the dialog only after
// that test.
bool ClsCmnCptes::PideSerieLote(const std::string& Articulo, double Cantidad, const std::string& SerieAnt,
                                const std::string& LoteAnt, std::string& SerieNvo, std::string& LoteNvo, bool Serie,
                                bool Lote, bool Talle, const std::string& Deposito,
                                const std::string& SeriesOtrasLineas) const
{
    // Nothing to capture counts as accepted: a line whose quantity went to 0 loses its old lists
    // without a dialog.
    if (Cantidad == 0) {
        SerieNvo.clear();
        LoteNvo.clear();
        return true;
    }
    FrmCargaLotesySeries f;
    runSteps({[&] {
                  // The inputs have to be in place before the next step, since CargaDatos()
                  // prepares the dialog for them.
                  f.Cantidad = Cantidad;
                  f.EsSerie = Serie;
                  f.EsLote = Lote;
                  f.EsTalle = Talle;
                  f.Articulo = Articulo;
                  f.SeriesAnteriores = SerieAnt;
                  f.LotesAnteriores = LoteAnt;
                  f.SeriesOtrasLineas = SeriesOtrasLineas;
                  // A blank warehouse is not sent through FormatoClave; the dialog then keeps the
                  // value it was created with.
                  if (!recorta(Deposito).empty())
                      f.Deposito = gFunciones->FormatoClave(Variant(recortado(Deposito)), 4);
              },
              [&] { f.CargaDatos(); },
              [&] { f.lblArticulo = Articulo; },
              [&] {
                  // With cantidadExcesiva set once the data is loaded, the dialog is not shown, so
                  // the user has no chance to accept and the previous lists go back to the caller.
                  if (!f.cantidadExcesiva)
                      ui().showModal(f);
              }},
             tratamientoErrores("PideSerieLote"));
    if (!f.aceptado) {
        // The outputs are filled on this path too, so a caller that stores them regardless of the
        // result keeps the line as it was.
        SerieNvo = SerieAnt;
        LoteNvo = LoteAnt;
        return false;
    }
    SerieNvo = recortado(f.Series);
    LoteNvo = recortado(f.Lotes);
    return true;
}

// Here the dialog's two lists have other contents than in PideSerieLote(): f.Lotes carries the
// packed lot and serial items and f.Series their quantities, both going in and coming out.
// Swapping them would pair quantities with the wrong meaning.
bool ClsCmnCptes::PideSerieLote_Salidas(const GridModel& Grilla, const std::string& Articulo,
                                        const std::string& Descripcion, double& Cantidad,
                                        const std::string& SeriesLoteAnt, const std::string& CantidadANT,
                                        std::string& SeriesLoteNvo, std::string& CantidadesNvo, bool Lote, bool Serie,
                                        bool Talle, std::string& Deposito, bool MostrarForm) const
{
    // Written to the caller's variable ahead of the quantity test, so the default warehouse comes
    // back even when the call then returns false.
    if (Deposito.empty())
        Deposito = recortado(Cfg("DepositoDefault"));
    // Differs from the other two capture methods: 0 gives false here and leaves both output lists
    // untouched, so the caller must not take them as emptied.
    if (Cantidad == 0)
        return false;
    FrmCargaLotesySeries f;
    runSteps({[&] {
                  f.Cantidad = Cantidad;
                  f.Articulo = Articulo;
                  f.EsConsultaDeSerieLote = true;
                  f.EsLote = Lote;
                  f.EsSerie = Serie;
                  f.EsTalle = Talle;
                  f.Deposito = gFunciones->FormatoClave(Variant(recortado(Deposito)), 4);
                  f.Lotes = SeriesLoteAnt;
                  f.Series = CantidadANT;
              },
              [&] {
                  // Runs before CargaDatos() so that the dialog already knows what the other lines
                  // take. The current row is left out because its own lots went in as
                  // SeriesLoteAnt; counting them here too would take the same stock twice.
                  std::string lotes, cantidades;
                  CuentaLotesEnGrilla(Grilla, Articulo, lotes, cantidades, Grilla.Row(), Deposito);
                  f.LotesExistentes = lotes;
                  f.SeriesExistentes = cantidades;
              },
              [&] { f.CargaDatos(); },
              [&] {
                  f.lblArticulo = Articulo + " - " + Descripcion;
                  f.MostrarForm = MostrarForm;
              },
              [&] {
                  // The unseen route calls the accept handler directly, and whether it took the
                  // proposal is still read from f.aceptado below.
                  if (MostrarForm)
                      ui().showModal(f);
                  else
                      f.CmdAceptar_Click();
              }},
             tratamientoErrores("PideSerieLote"));
    if (!f.aceptado) {
        SeriesLoteNvo = SeriesLoteAnt;
        CantidadesNvo = CantidadANT;
        return false;
    }
    SeriesLoteNvo = f.Lotes;
    CantidadesNvo = f.Series;
    Cantidad = f.Cantidad;
    return true;
}

// Collects items without adding them up. A row with lots A and B and quantities 2 and 3, followed
// by a row with lot A and quantity 1, gives the lots A, B, A and the quantities 2, 3, 1. An item's
// place in one list is its only tie to the other, so both must keep the same order and length.
void ClsCmnCptes::CuentaLotesEnGrilla(const GridModel& Grilla, const std::string& Articulo, std::string& LotesEnGrid,
                                      std::string& CantidadesEnGrid, int FilaExcluida, const std::string& Deposito) const
{
    namespace A = GrillaArticulos;
    // Cleared before the first return, so a grid that is too narrow or has no matching row gives
    // empty lists and not the caller's old contents.
    LotesEnGrid.clear();
    CantidadesEnGrid.clear();
    // The quantities are in column 22, so the grid needs at least 23 columns; a narrower one has
    // no pairs to read.
    if (Grilla.Cols() <= A::AuxNroSerie)
        return;
    std::vector<std::string> lotes, cantidades;
    for (int r = 1; r < Grilla.Rows(); ++r) {
        // Row 0 is not visited, and the default FilaExcluida of -1 matches no row, so then each
        // row of the article counts.
        if (r == FilaExcluida || !igualSinMayusculas(Grilla.TextMatrix(r, A::IdArticulo), Articulo))
            continue;
        // A row without a warehouse of its own goes out of the voucher's, which may be this one.
        const std::string_view deposito = recorta(Grilla.TextMatrix(r, A::IdDepositoArt));
        // A row is passed over only when both warehouses are named and differ apart from case.
        // With a blank Deposito the rows of all warehouses count.
        if (!recorta(Deposito).empty() && !deposito.empty() && !igualSinMayusculas(deposito, recorta(Deposito)))
            continue;
        const std::vector<std::string> l = pipelist::DescomponeSerieLote(Grilla.TextMatrix(r, A::AuxNroLote));
        const std::vector<std::string> q = pipelist::DescomponeSerieLote(Grilla.TextMatrix(r, A::AuxNroSerie));
        // Only items that have their pair: a row whose lists differ in length adds no stray item.
        for (size_t i = 0; i < l.size() && i < q.size(); ++i) {
            lotes.push_back(l[i]);
            cantidades.push_back(q[i]);
        }
    }
    // Items read from lists hold no bar, so both lists are made.
    if (!lotes.empty()) {
        LotesEnGrid = pipelist::ArmaLista(lotes).lista;
        CantidadesEnGrid = pipelist::ArmaLista(cantidades).lista;
    }
}

// Runs like PideSerieLote(), but the quantity is also an output: it goes in as f.Cantidad1 and is
// read back from there after acceptance.
bool ClsCmnCptes::PidePosicionLote(const std::string& Articulo, const std::string& IdUnidad, double& Cantidad,
                                   const std::string& Deposito, const std::string& PosicionAnt,
                                   const std::string& LoteAnt, std::string& PosicionNVO, std::string& LoteNvo,
                                   bool Posicion, bool Lote) const
{
    if (Cantidad == 0) {
        PosicionNVO.clear();
        LoteNvo.clear();
        return true;
    }
    FrmLoteyPosicion f;
    runSteps({[&] {
                  f.Cantidad1 = Cantidad;
                  // True when the line already holds positions or lots, false for a first capture,
                  // where both previous lists are empty.
                  f.EsConsultaDePosicionLote = !PosicionAnt.empty() || !LoteAnt.empty();
                  f.EsPosicion = Posicion;
                  f.EsLote = Lote;
                  f.IUNIDAD = IdUnidad;
                  f.Articulo = Articulo;
                  f.Deposito = Deposito;
                  f.PosicionesAnteriores = PosicionAnt;
                  f.LotesAnteriores = LoteAnt;
              },
              [&] { f.CargaDatos(); },
              [&] { f.lblArticulo = Articulo; },
              [&] {
                  // With no stock in the warehouse's positions nor outside them there is nothing to
                  // spread the quantity over: said, rather than an empty grid that cannot be accepted.
                  if (f.MSFlexGrid1.Rows() <= f.MSFlexGrid1.FixedRows())
                      ui().msgBox("El artículo " + recortado(Articulo) + " no tiene stock en posiciones del depósito "
                                      + recortado(Deposito) + ": no hay posiciones para elegir.",
                                  mb::OkOnly + mb::Information, "Posiciones");
                  else
                      ui().showModal(f);
              }},
             tratamientoErrores("PideSerieLote"));
    // Also reached after the message that there are no positions to choose from: the dialog was
    // not shown, so the line keeps its previous lists and its quantity.
    if (!f.aceptado) {
        PosicionNVO = PosicionAnt;
        LoteNvo = LoteAnt;
        return false;
    }
    PosicionNVO = recortado(f.Posiciones);
    LoteNvo = recortado(f.Lotes);
    // Assigned only past the acceptance test, so the quantity and the lists change together or not
    // at all.
    Cantidad = f.Cantidad1;
    return true;
}

} // namespace kvo
