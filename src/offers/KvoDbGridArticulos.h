/*
 * Declares an adapter that lets code written against the ArticulosGrid interface drive a
 * KvoDbGrid, with control() as the way back to the control itself.
 */
#pragma once
#include "offers/ArticulosGrid.h"

namespace kvo {

// A forward declaration is enough here because only a reference is kept; the source file includes
// the full type.
class KvoDbGrid;

// The articles grid of the Insert window over the paged grid control.
class KvoDbGridArticulos : public ArticulosGrid {
public:
    explicit KvoDbGridArticulos(KvoDbGrid& grilla) : g_(grilla) {}

    void setConString(const std::string& texto) override;
    void setPrimaryKey(const std::string& clave) override;
    std::string SQL() const override;
    void setSQL(const std::string& sql) override;
    void setOcultarOrdenar(bool valor) override;
    long PageSize() const override;
    void setPageSize(long valor) override;
    void LoadKvoDBGrid() override;
    void AsignarOrdinal() override;
    void CargarPaginas() override;
    void CargarPagina(long cual) override;
    long PaginaActual() const override;
    long UltimaPagina() const override;
    GridModel& MsFlexGrid() override;
    bool MsFlexGridEnabled() const override;
    void setMsFlexGridEnabled(bool habilitada) override;
    void limpiaMsFlexGrid() override;

    KvoDbGrid& control() { return g_; }

private:
    // Not owned: the control must outlive this object.
    KvoDbGrid& g_;
};

} // namespace kvo
