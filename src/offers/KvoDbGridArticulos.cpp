/*
 * Passes the calls of the articles grid on to one paged grid control, which holds all the state:
 * the SQL, the page size and the current page read here are the control's own, whoever set them.
 * Nothing is cached or checked on the way, so any order of calls the control needs is left to the
 * caller.
 */
#include "offers/KvoDbGridArticulos.h"
#include "dbgrid/GridView.h"
#include "dbgrid/KvoDbGrid.h"

namespace kvo {

void KvoDbGridArticulos::setConString(const std::string& texto) { g_.setConString(texto); }
void KvoDbGridArticulos::setPrimaryKey(const std::string& clave) { g_.setPrimaryKey(clave); }
std::string KvoDbGridArticulos::SQL() const { return g_.SQL(); }
void KvoDbGridArticulos::setSQL(const std::string& sql) { g_.setSQL(sql); }
void KvoDbGridArticulos::setOcultarOrdenar(bool valor) { g_.setOcultarOrdenar(valor); }
long KvoDbGridArticulos::PageSize() const { return g_.PageSize(); }
void KvoDbGridArticulos::setPageSize(long valor) { g_.setPageSize(valor); }
void KvoDbGridArticulos::LoadKvoDBGrid() { g_.LoadKvoDBGrid(); }
void KvoDbGridArticulos::AsignarOrdinal() { g_.AsignarOrdinal(); }
void KvoDbGridArticulos::CargarPaginas() { g_.CargarPaginas(); }
void KvoDbGridArticulos::CargarPagina(long cual) { g_.CargarPagina(cual); }
long KvoDbGridArticulos::PaginaActual() const { return g_.PaginaActual(); }
long KvoDbGridArticulos::UltimaPagina() const { return g_.UltimaPagina(); }
GridModel& KvoDbGridArticulos::MsFlexGrid() { return g_.MsFlexGrid(); }
// Being enabled belongs to the view, not to the model that MsFlexGrid() hands out, so both of
// these calls go through MsFlexGridView().
bool KvoDbGridArticulos::MsFlexGridEnabled() const { return g_.MsFlexGridView().isEnabled(); }
void KvoDbGridArticulos::setMsFlexGridEnabled(bool habilitada) { g_.MsFlexGridView().setEnabled(habilitada); }

void KvoDbGridArticulos::limpiaMsFlexGrid() { g_.Vaciar(); }

} // namespace kvo
