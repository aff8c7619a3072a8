// The checks, counts and control totals of the entry grids on the common voucher object.
#include "cmncptes/ClsCmnCptes.h"
#include "vouchers/ChequeosGrilla.h"
#include "vouchers/TotalesControl.h"

namespace kvo {

// Offers the line limits, item counts, detail panels, control totals, painting and duplicate
// searches of the grids as const members that use no object state. Where the kvo function works on
// plain variables and the member takes optional pointers, the method runs the call on locals and
// copies back through the pointers that are not null. ArticuloRepetido and OtrosConceptosRepetidos
// both go through TareaRepetida, so the three searches behave alike. The remaining methods pass
// their arguments straight on.
bool ClsCmnCptes::ValidaCantidadLineasCpte(const std::string& tc, const std::string& Letra,
                                           const GridModel* MSFlexGrid1, const GridModel* MSFlexGrid2,
                                           const GridModel* MSFlexGrid3, int16_t* CantLineas,
                                           int16_t* CantLineasUsadas, int32_t Agragarle,
                                           int16_t LineasAnteriores) const
{
    // Both counts go in as well as out: a caller holding 20 in CantLineas sends 20, while a null
    // pointer sends 0 and its result is dropped.
    int16_t lineas = CantLineas ? *CantLineas : int16_t(0);
    int16_t usadas = CantLineasUsadas ? *CantLineasUsadas : int16_t(0);
    const bool entran = kvo::ValidaCantidadLineasCpte(tc, Letra, MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, lineas,
                                                      usadas, Agragarle, LineasAnteriores);
    // The counts are copied back whether or not the lines fit, so a caller that gets false can
    // still report them.
    if (CantLineas)
        *CantLineas = lineas;
    if (CantLineasUsadas)
        *CantLineasUsadas = usadas;
    return entran;
}

int32_t ClsCmnCptes::CuentaItems(const GridModel* MSFlexGrid1, const GridModel* MSFlexGrid2,
                                 const GridModel* MSFlexGrid3, int32_t* CantTareas, int32_t* CantArticulos,
                                 int32_t* CantOtrosConceptos, int32_t* TotUnidades) const
{
    // Unlike the counts of ValidaCantidadLineasCpte, these start at 0 whatever the caller's
    // variables held. A caller that wants just the articles passes null for the other three and
    // still receives the total as the return value.
    int32_t t = 0, a = 0, o = 0, u = 0;
    const int32_t total = kvo::CuentaItems(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, t, a, o, u);
    if (CantTareas)
        *CantTareas = t;
    if (CantArticulos)
        *CantArticulos = a;
    if (CantOtrosConceptos)
        *CantOtrosConceptos = o;
    if (TotUnidades)
        *TotUnidades = u;
    return total;
}

void ClsCmnCptes::MuestraDetalleTareas(GridModel& MSFlexGrid1, StatusPanels& StatB) const
{
    kvo::MuestraDetalleTareas(MSFlexGrid1, StatB);
}

void ClsCmnCptes::MuestraDetalleArticulos(GridModel& MSFlexGrid2, StatusPanels& StatB, int32_t Columna) const
{
    kvo::MuestraDetalleArticulos(MSFlexGrid2, StatB, Columna);
}

void ClsCmnCptes::MuestraDetalleOtrosConceptos(GridModel& MSFlexGrid3, StatusPanels& StatB) const
{
    kvo::MuestraDetalleOtrosConceptos(MSFlexGrid3, StatB);
}

void ClsCmnCptes::MuestraDetalle(const std::string& Detalle, StatusPanels& StatB, int32_t Columna) const
{
    kvo::MuestraDetalle(Detalle, StatB, Columna);
}

void ClsCmnCptes::TotalizadorControl(GridModel* MSFlexGrid1, GridModel* MSFlexGrid2, GridModel* MSFlexGrid3,
                                     GridModel& MSFlexGrid4, const Pestanas& SSTab1, bool AbiertoPorRubro,
                                     bool AbiertoPorTipo) const
{
    // The first three grids may be passed as null pointers, but MSFlexGrid4 is a reference and
    // must exist.
    kvo::TotalizadorControl(MSFlexGrid1, MSFlexGrid2, MSFlexGrid3, MSFlexGrid4, SSTab1, AbiertoPorRubro,
                            AbiertoPorTipo);
}

void ClsCmnCptes::PintarFila(int32_t Fila, GridModel& MsFlexGrid, int32_t Color) const
{
    // The colour arrives as a plain int32_t and is converted without a range check.
    kvo::PintarFila(Fila, MsFlexGrid, static_cast<OleColor>(Color));
}

void ClsCmnCptes::PintarColuma(int32_t Columna, GridModel& MsFlexGrid, int32_t FilaDesde, int32_t FilaHasta,
                               int32_t Color) const
{
    // The row limits are passed on as given, with no check here that FilaDesde comes before
    // FilaHasta.
    kvo::PintarColuma(Columna, MsFlexGrid, FilaDesde, FilaHasta, static_cast<OleColor>(Color));
}

bool ClsCmnCptes::TareaRepetida(const GridModel* MSFlexGrid1, const std::string& Tarea, int32_t FilaIgnorar,
                                int32_t* FilaEncontrada) const
{
    // The search starts from the caller's value, or from -1 without a pointer. If codigoRepetido
    // leaves fila alone, that same value is what the caller gets back, so the returned bool is
    // what tells a hit from a miss.
    int32_t fila = FilaEncontrada ? *FilaEncontrada : -1;
    const bool hallado = codigoRepetido(MSFlexGrid1, Tarea, FilaIgnorar, fila);
    if (FilaEncontrada)
        *FilaEncontrada = fila;
    return hallado;
}

bool ClsCmnCptes::ArticuloRepetido(const GridModel* MSFlexGrid2, const std::string& Articulo, int32_t FilaIgnorar,
                                   int32_t* FilaEncontrada) const
{
    // Only the grid and the code differ from the task search, so a change to TareaRepetida reaches
    // the articles too.
    return TareaRepetida(MSFlexGrid2, Articulo, FilaIgnorar, FilaEncontrada);
}

bool ClsCmnCptes::OtrosConceptosRepetidos(const GridModel* MSFlexGrid3, const std::string& OtroConcepto,
                                          int32_t FilaIgnorar, int32_t* FilaEncontrada) const
{
    return TareaRepetida(MSFlexGrid3, OtroConcepto, FilaIgnorar, FilaEncontrada);
}

bool ClsCmnCptes::NumeroEsFraccion(const Variant& Numero) const
{
    return kvo::NumeroEsFraccion(Numero);
}

} // namespace kvo
