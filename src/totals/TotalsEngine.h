#pragma once
#include "platform/Amount.h"
#include "platform/Variant.h"
#include "totals/StatusPanels.h"
#include "totals/TotalsAccumulators.h"
#include "totals/TotalsMembers.h"
#include <cstdint>
#include <optional>
#include <string>

namespace kvo {

class GridModel;
class StepErrors;

// The voucher totals engine of the totals class: the line totals a voucher window runs while the
// user edits a line, the VAT helpers, and Totalizar, which totals the voucher's three grids
// (services, articles, other concepts; null when the voucher has none) and hands the result to the
// totals dialog or, for totals only, to the members. It works on the members it is given; the
// grids are read and written by the column numbers of GrillasComprobante.h.
class TotalsEngine {
public:
    explicit TotalsEngine(TotalsMembers& miembros) : m_(miembros) {}

    // --- Line totals ---------------------------------------------------------------------
    // Row Linea of the services grid: the hourly value shown by the letter and the task's
    // exemption (read from V_TA_Tareas), and the line total. TotalFinal: only the total.
    void TotalizaLineaTareas(GridModel& MSFlexGrid1, int32_t Linea, std::string& Letra, const std::string& IdTarea,
                             bool TotalFinal = false, bool EsExentoDeIvaServicios = false);
    // Row Linea of the articles grid: the unit price shown, the discount, the line total and the
    // total with taxes. Final prices make the caller's letter "B". Redondear false keeps every decimal.
    void TotalizaLineaArticulos(GridModel& MSFlexGrid2, int32_t Linea, std::string& Letra,
                                const std::string& IdArticulo, bool TotalFinal = false, const Variant& Compras = false,
                                bool EsExentoDeIvaArticulos = false, bool Redondear = true);
    // Row Linea of the other-concepts grid: the amount without and with VAT.
    void TotalizaLineaOtrosConceptos(GridModel& MSFlexGrid3, int32_t Linea, const std::string& Letra,
                                     bool TotalFinal = false, const Variant& Compras = false, bool ExentoIva = false);
    // An amount without the VAT its letter shows (final prices make the letter "B").
    Amount ImporteSinIvaSegunLetra(Amount Importe, std::string& Letra, bool Exento = false,
                                   bool ClienteExento = false, double Alic = 0);
    // An amount with the VAT its letter shows.
    Amount ImporteConIvaSegunLetra(Amount Importe, const std::string& Letra, bool Exento = false,
                                   bool ClienteExentoIVA = false, double Alic = 0);
    // The formatted amount in the last panel and the label, and the unit totals in the keyed panels.
    void MuestraImporte(const std::string& Importe, StatusPanels* StatB = nullptr, AmountLabel* LblBlack = nullptr);

    // --- VAT of an amount ----------------------------------------------------------------
    // Importe x rate / 100, the rate TasaIVA or the default one; not rounded.
    double ImporteIVA(Amount Importe, double TasaIVA = 0) const;
    // The VAT surcharge of a buyer of condition "2" or "6" (the condition of the run in progress;
    // 0 outside a run), at AlicuotaIREC or the default surcharge rate.
    Amount ImporteIVAREC(Amount Importe, Amount AlicuotaIREC = {}) const;
    // The perceptions and the income-tax retention shared out over the lines with a positive total.
    Amount ImporteProporcionalPercep(GridModel* MSFlexGrid1, GridModel* MSFlexGrid2, GridModel* MSFlexGrid3) const;

    // --- The run -------------------------------------------------------------------------
    void Totalizar(GridModel* MSFlexGrid1, GridModel* MSFlexGrid2, GridModel* MSFlexGrid3,
                   const std::string& CondivaCliente, const std::string& Letra, bool ExIvaServicios = false,
                   bool ExIvaArticulos = false, bool ExIvaOtros = false, bool MuestraFormTotales = true,
                   const std::string& Proveedor = "NOENVIADO", const std::string& CondicionCpra = "",
                   bool SoloTotalizar = false, const std::string& IDPercIB = "", const std::string& IDPercIVA = "",
                   bool Totalmanual = false, const std::string& TcCtrol = "", const std::string& Sucursal = "");
    // The voucher's total with its perceptions, without the dialog.
    Amount ObtieneImporte(GridModel* MSFlexGrid1, GridModel* MSFlexGrid2, GridModel* MSFlexGrid3,
                          const std::string& CondivaCliente = "", const std::string& Letra = "",
                          const std::string& IDPercIB = "", const std::string& IDPercIVA = "",
                          bool ExIvaServicios = false, bool ExIvaArticulos = false, bool ExIvaOtros = false);

    // What the last run gathered (the run keeps nothing of it for the next one).
    const TotalsAccumulators& accumulators() const { return a_; }

private:
    void RecorreTareas(GridModel* grilla, bool exento, StepErrors& paso);
    void RecorreArticulos(GridModel* grilla, bool exento, StepErrors& paso);
    void RecorreOtrosConceptos(GridModel* grilla, bool exento, StepErrors& paso);
    void AcumulaAlicuota(float AlicLinea, Amount IvaLinea, Amount NetoLinea);
    bool paysSurcharge() const;
    double lineRate(const std::string& celda) const;   // the line's own VAT rate, else the default one
    void CalculaPercepciones(const std::string& IDPercIB, const std::string& IDPercIVA, const std::string& Sucursal,
                             StepErrors& paso);
    void deriveNet(std::optional<double> percentIva, std::optional<double> percentIb,
                   const TotalsAccumulators& passes);
    void DescuentosProveedor(const std::string& Proveedor, const std::string& CondicionCpra, StepErrors& paso);
    void endDialog(bool shown);

    TotalsMembers& m_;
    TotalsAccumulators a_;
    std::optional<std::string> runCondition_;   // the buyer's condition while a run is in progress
};

} // namespace kvo
