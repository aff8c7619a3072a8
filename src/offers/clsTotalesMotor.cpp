// The totals engine's operations of the totals class, run on the class's members.
#include "offers/clsTotalesMotor.h"

namespace kvo {

// Forwards the totals class's operations to a TotalsEngine built for that one call.
// clsTotalesMotor::corre copies the object's TotalsMembers, the lambda calls the engine method of
// the same name on that copy, and the copy is assigned back as corre ends. Successive calls
// therefore build on each other, since one has written back before the next copies. Code that
// changes the same object's members during a run loses those changes to the write-back.
Amount clsTotales::ObtieneImporte(GridModel* MSFlexGrid1, GridModel* MSFlexGrid2, GridModel* MSFlexGrid3,
                                  const std::string& CondivaCliente, const std::string& Letra,
                                  const std::string& IDPercIB, const std::string& IDPercIVA, bool ExIvaServicios,
                                  bool ExIvaArticulos, bool ExIvaOtros)
{
    return clsTotalesMotor::corre(*this, [&](TotalsEngine& e) {
        return e.ObtieneImporte(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, CondivaCliente, Letra, IDPercIB, IDPercIVA,
                                ExIvaServicios, ExIvaArticulos, ExIvaOtros);
    });
}

double clsTotales::ImporteIVA(Amount Importe, double TasaIVA)
{
    // The result is built before the write-back runs, so the caller receives it with the members
    // already updated.
    return clsTotalesMotor::corre(*this, [&](TotalsEngine& e) { return e.ImporteIVA(Importe, TasaIVA); });
}

Amount clsTotales::ImporteProporcionalPercep(GridModel* MSFlexGrid1, GridModel* MSFlexGrid2, GridModel* MSFlexGrid3)
{
    return clsTotalesMotor::corre(
        *this, [&](TotalsEngine& e) { return e.ImporteProporcionalPercep(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3); });
}

Amount clsTotales::ImporteIVAREC(Amount Importe, Amount AlicuotaIREC)
{
    return clsTotalesMotor::corre(*this, [&](TotalsEngine& e) { return e.ImporteIVAREC(Importe, AlicuotaIREC); });
}

// The three exemption flags come before the perception ids here but after them in ObtieneImporte.
// Neighbouring bools or strings that are swapped still compile, so check the order when copying a
// call.
void clsTotales::Totalizar(GridModel* MSFlexGrid1, GridModel* MSFlexGrid2, GridModel* MSFlexGrid3,
                           const std::string& CondivaCliente, const std::string& Letra, bool ExIvaServicios,
                           bool ExIvaArticulos, bool ExIvaOtros, bool MuestraFormTotales, const std::string& Proveedor,
                           const std::string& CondicionCpra, bool SoloTotalizar, const std::string& IDPercIB,
                           const std::string& IDPercIVA, bool Totalmanual, const std::string& TcCtrol,
                           const std::string& Sucursal)
{
    // The lambda returns nothing, so corre returns void too. The grids are reached through the
    // caller's pointers, not copied: a throw half way undoes nothing already written to them.
    clsTotalesMotor::corre(*this, [&](TotalsEngine& e) {
        e.Totalizar(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, CondivaCliente, Letra, ExIvaServicios, ExIvaArticulos,
                    ExIvaOtros, MuestraFormTotales, Proveedor, CondicionCpra, SoloTotalizar, IDPercIB, IDPercIVA,
                    Totalmanual, TcCtrol, Sucursal);
    });
}

// Called once per line, this copies the members in and out each time: ten lines make ten copies
// each way.
void clsTotales::TotalizaLineaTareas(GridModel& MSFlexGrid1, int32_t Linea, std::string& Letra,
                                     const std::string& IdTarea, bool TotalFinal, bool EsExentoDeIvaServicios)
{
    clsTotalesMotor::corre(*this, [&](TotalsEngine& e) {
        e.TotalizaLineaTareas(MSFlexGrid1, Linea, Letra, IdTarea, TotalFinal, EsExentoDeIvaServicios);
    });
}

// Letra is the caller's own string and no part of the copied members, so a change the engine makes
// to it is seen at once, without waiting for the write-back.
void clsTotales::TotalizaLineaArticulos(GridModel& MSFlexGrid2, int32_t Linea, std::string& Letra,
                                        const std::string& IdArticulo, bool TotalFinal, const Variant& Compras,
                                        bool EsExentoDeIvaArticulos, bool Redondear)
{
    clsTotalesMotor::corre(*this, [&](TotalsEngine& e) {
        e.TotalizaLineaArticulos(MSFlexGrid2, Linea, Letra, IdArticulo, TotalFinal, Compras, EsExentoDeIvaArticulos,
                                 Redondear);
    });
}

// Letra is const here, unlike in the task and article versions, so the caller's letter stays as it
// was.
void clsTotales::TotalizaLineaOtrosConceptos(GridModel& MSFlexGrid3, int32_t Linea, const std::string& Letra,
                                             bool TotalFinal, const Variant& Compras, bool ExentoIva)
{
    clsTotalesMotor::corre(*this, [&](TotalsEngine& e) {
        e.TotalizaLineaOtrosConceptos(MSFlexGrid3, Linea, Letra, TotalFinal, Compras, ExentoIva);
    });
}

Amount clsTotales::ImporteSinIvaSegunLetra(Amount Importe, std::string& Letra, bool Exento, bool ClienteExento,
                                           double Alic)
{
    // Capturing by reference is sound because corre runs the lambda before it returns and does not
    // keep it.
    return clsTotalesMotor::corre(
        *this, [&](TotalsEngine& e) { return e.ImporteSinIvaSegunLetra(Importe, Letra, Exento, ClienteExento, Alic); });
}

Amount clsTotales::ImporteConIvaSegunLetra(Amount Importe, const std::string& Letra, bool Exento,
                                           bool ClienteExentoIVA, double Alic)
{
    return clsTotalesMotor::corre(*this, [&](TotalsEngine& e) {
        return e.ImporteConIvaSegunLetra(Importe, Letra, Exento, ClienteExentoIVA, Alic);
    });
}

void clsTotales::MuestraImporte(const std::string& Importe, StatusPanels* StatB, AmountLabel* LblBlack)
{
    clsTotalesMotor::corre(*this, [&](TotalsEngine& e) { e.MuestraImporte(Importe, StatB, LblBlack); });
}

} // namespace kvo
