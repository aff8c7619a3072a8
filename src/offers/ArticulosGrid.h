#pragma once
#include <string>

namespace kvo {

class GridModel;

// What the Insert window drives of its paged articles grid: the grid's host contract (its
// properties, methods and flex grid). The program gives it the paged grid control; the window's
// logic knows only this.
class ArticulosGrid {
public:
    virtual ~ArticulosGrid() = default;

    virtual void setConString(const std::string& texto) = 0;
    virtual void setPrimaryKey(const std::string& clave) = 0;
    virtual std::string SQL() const = 0;
    virtual void setSQL(const std::string& sql) = 0;
    virtual void setOcultarOrdenar(bool valor) = 0;
    virtual long PageSize() const = 0;
    virtual void setPageSize(long valor) = 0;
    virtual void LoadKvoDBGrid() = 0;
    virtual void AsignarOrdinal() = 0;
    virtual void CargarPaginas() = 0;
    virtual void CargarPagina(long cual) = 0;
    virtual long PaginaActual() const = 0;
    virtual long UltimaPagina() const = 0;
    virtual GridModel& MsFlexGrid() = 0;

    // The flex grid takes the user's input, or not.
    virtual bool MsFlexGridEnabled() const = 0;
    virtual void setMsFlexGridEnabled(bool habilitada) = 0;
    // Leaves the grid without cells, columns, rows or pages bound to a statement.
    virtual void limpiaMsFlexGrid() = 0;
};

} // namespace kvo
