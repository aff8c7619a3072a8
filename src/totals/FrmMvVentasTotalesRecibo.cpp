#include "app/Formato.h"
#include "data/Cfg.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "data/ErrorResume.h"
#include "numbering/Letra.h"
#include "totals/FrmMvVentasTotales.h"
#include "totals/PercentAmounts.h"
#include <algorithm>

namespace kvo {

void FrmMvVentasTotales::BlanqueaFila(GridModel& MsFlexGrid, int Fila, int Desde)
{
    for (int c = Desde; c < MsFlexGrid.Cols(); ++c)
        MsFlexGrid.setTextMatrix(Fila, c, "");
}

std::string FrmMvVentasTotales::ObtieneEQCpteCont(const std::string& tc)
{
    const std::string_view t = recorta(tc);
    for (const char* tipo : {"FC", "NC", "ND", "CB"})
        if (igualSinMayusculas(t, tipo))
            return std::string(recorta(Cfg(std::string("EQU_") + tipo)));
    return {};
}

std::string FrmMvVentasTotales::ObtieneTipoRegCont() { return Cfg("TIPOREGFACTURACION"); }

std::string FrmMvVentasTotales::NumerarEnBaseA(const std::string& tc) { return ast::ObtieneTCNumeracion(tc); }

bool FrmMvVentasTotales::EsBiendeUso(const std::string& QueCuenta, std::string* CDAcum, std::string* CdEjer)
{
    std::string codigo = QueCuenta;
    codigo.erase(std::remove(codigo.begin(), codigo.end(), '\0'), codigo.end());
    codigo = std::string(recorta(codigo));
    bool bien = false;
    std::string acum, ejer;
    ado::Recordset rs;
    runSteps({[&] {
                  gDB->AbrirRecordset("SELECT BIENES, Codigo_Deprec_Acumulada, Codigo_Deprec_Ejercicio FROM MA_CUENTAS "
                                      "WHERE CODIGO = "
                                          + sqltext::quoted(codigo),
                                      rs);
              },
              [&] {
                  if (rs.State() != ado::adStateOpen || rs.Eof())
                      return;
                  bien = rs.Fields("BIENES").Value().toBool();
                  acum = rs.Fields("Codigo_Deprec_Acumulada").Value().toText();
                  ejer = rs.Fields("Codigo_Deprec_Ejercicio").Value().toText();
              }},
             tratamientoErrores("UsaBienesDeUso"));
    gDB->CierraRecordset(rs);
    if (CDAcum)
        *CDAcum = acum;
    if (CdEjer)
        *CdEjer = ejer;
    return bien;
}

Amount FrmMvVentasTotales::ImportePorcentajeDto(Amount Importe, double PorcDto)
{
    return kvo::ImportePorcentajeDto(Importe, PorcDto);
}

Amount FrmMvVentasTotales::ImporteMenosPorcDto(Amount Importe, double PorcDto)
{
    return kvo::ImporteMenosPorcDto(Importe, PorcDto);
}

} // namespace kvo
