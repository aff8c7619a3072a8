#include "posting/AsientoStockLineas.h"
#include "app/SharedObjects.h"
#include "data/SqlText.h"
#include "data/StatementBuilder.h"

namespace kvo {
namespace {

std::string texto(const std::string& valor)
{
    return sqlLiteral(Variant(valor), "'");
}

std::string importe(Amount valor)
{
    return sqlLiteral(Variant(valor), "@");
}

std::string lado(const LineaAsiento& linea)
{
    return linea.debe ? "D" : "H";
}

} // namespace

std::vector<LineaAsiento> lineasAsientoStock(const std::string& cuentaContra, bool esDebito,
                                             const std::vector<CuentaAsiento>& cuentas, int16_t& Secuencia)
{
    std::vector<LineaAsiento> lineas;
    int16_t numero = Secuencia;
    // The contra line is on the `esDebito` side and the accounts on the other; whatever is below
    // zero changes side, so debits and credits stay equal.
    auto agrega = [&](const std::string& cuenta, Amount monto, bool debe) {
        if (monto < Amount())
            lineas.push_back({cuenta, numero, -monto, !debe});
        else if (monto > Amount())
            lineas.push_back({cuenta, numero, monto, debe});
        ++numero;
    };
    Amount total;
    for (const CuentaAsiento& c : cuentas)
        total += c.importe;
    agrega(cuentaContra, total, esDebito);
    for (const CuentaAsiento& c : cuentas)
        agrega(c.cuenta, c.importe, !esDebito);
    Secuencia = numero;
    return lineas;
}

ParesCampoValor paresLineaAsiento(const LineaAsiento& linea, const CabeceraAsiento& cab)
{
    ParesCampoValor p;
    p.reserve(26);
    auto par = [&p](const char* campo, std::string valor) { p.push_back({campo, std::move(valor)}); };
    par("Cuenta", texto(linea.cuenta));
    par("Secuencia", texto(std::to_string(linea.secuencia)));
    par("Mes_Operativo", texto(std::to_string(cab.mesOperativo)));
    par("[Numero Asiento]", texto(std::to_string(cab.numeroAsiento)));
    par("Fecha", texto(cab.fecha));
    par("FechaSubDiario", texto(cab.fecha));
    par("Detalle", texto(cab.detalle));
    par("TC", texto(cab.tc));
    par("SUCURSAL", texto(cab.sucursal));
    par("NUMERO", texto(cab.numero));
    par("LETRA", texto(cab.letra));
    par("PERIODO", texto(cab.periodo));
    par("Tipo_Reg", texto(cab.tipoReg));
    par("[DEBE-HABER]", texto(lado(linea)));
    par("FechaHora_Grabacion", sqlLiteral(Variant(cab.fechaHora), "'"));
    par("USUARIO_LOGEADO", texto(cab.usuario));
    par("Importe", importe(linea.importe));
    par("Moneda", "'   1'");
    par("Cotizacion", "1");
    par("CABImporte", importe(cab.total));
    par("CABCuenta", texto(sqltext::trim(cab.cuentaContra)));
    par("CABNombre", texto(cab.motivo));
    // The word Null stands for no business unit and goes in bare.
    par("Unegocio", sqltext::equalsNoCase(cab.unegocio, "Null") ? cab.unegocio : texto(cab.unegocio));
    par("IdCajas", sqltext::trim(cab.caja).empty()
                       ? std::string("NULL")
                       : texto(gFunciones->FormatoClave(Variant(sqltext::trim(cab.caja)), 4)));
    if (cab.tcOrigen)
        par("TC_ORIGEN", texto(gFunciones->FormatoClave(Variant(sqltext::trim(*cab.tcOrigen)), 4)));
    if (cab.cpteOrigen)
        par("CPTE_ORIGEN", texto(*cab.cpteOrigen));
    return p;
}

std::string insertLineaAsiento(const LineaAsiento& linea, const CabeceraAsiento& cab)
{
    std::string sql = "INSERT INTO MV_ASIENTOS ";
    ParesCampoValor pares = paresLineaAsiento(linea, cab);
    ArmaListaInsert(sql, pares, true);
    return sql;
}

namespace {

// The values of the check's and the update's markers, in the order of their condition.
std::vector<Variant> valoresLineaAsiento(const CabeceraAsiento& cab, const LineaAsiento& linea)
{
    return {Variant(gFunciones->FormatoClave(Variant(cab.tc), 4)), Variant(cab.sucursal), Variant(cab.numero),
            Variant(cab.letra), Variant(linea.cuenta), Variant(lado(linea))};
}

constexpr const char* kCondicionLineaLigada =
    "TC = ? AND SUCURSAL = ? AND NUMERO = ? AND LETRA = ? AND CUENTA = ? AND [DEBE-HABER] = ?";

// A batch is one text, so its statements carry their values written in; run one by one they are
// bound, one text for every line, prepared once.
Consulta enSuForma(Consulta ligada, bool ligado)
{
    if (ligado)
        return ligada;
    return {conValoresEscritos(ligada.texto, ligada.valores), {}};
}

} // namespace

Consulta selectLineaAsiento(const CabeceraAsiento& cab, const LineaAsiento& linea)
{
    // Bound, the check is one text for every line, prepared once. The compared columns are CI_AI,
    // as the literals were made by the adaptation.
    return {std::string("SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE ") + kCondicionLineaLigada,
            valoresLineaAsiento(cab, linea)};
}

Consulta updateLineaAsiento(const CabeceraAsiento& cab, const LineaAsiento& linea, bool ligada)
{
    Consulta c{std::string("UPDATE MV_ASIENTOS SET IMPORTE = IMPORTE + ? WHERE ") + kCondicionLineaLigada,
               {Variant(linea.importe)}};
    for (Variant& v : valoresLineaAsiento(cab, linea))
        c.valores.push_back(std::move(v));
    return enSuForma(std::move(c), ligada);
}

Consulta updateTotalAsiento(const CabeceraAsiento& cab, bool ligado)
{
    const char* comprobante = "TC = ? AND SUCURSAL = ? AND NUMERO = ? AND LETRA = ?";
    const Variant tc(gFunciones->FormatoClave(Variant(cab.tc), 4));
    return enSuForma({std::string("UPDATE MV_ASIENTOS SET CABImporte = (SELECT SUM(IMPORTE) FROM MV_ASIENTOS WHERE ")
                          + comprobante + " AND [DEBE-HABER] = 'D') WHERE " + comprobante,
                      {tc, Variant(cab.sucursal), Variant(cab.numero), Variant(cab.letra), tc, Variant(cab.sucursal),
                       Variant(cab.numero), Variant(cab.letra)}},
                     ligado);
}

} // namespace kvo
