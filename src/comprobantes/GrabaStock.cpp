#include "comprobantes/GrabaStock.h"
#include "cmncptes/ClsCmnCptes.h"
#include "data/GActualizarDatoScript.h"
#include "data/LoteSentencias.h"
#include "data/SqlText.h"
#include "posting/ActualizaStockParametros.h"
#include <algorithm>

namespace kvo::comprobantes {
namespace {

std::string ocho(const std::string& numero)
{
    const std::string n = sqltext::trim(numero);
    return n.size() >= 8 ? n : std::string(8 - n.size(), '0') + n;
}

} // namespace

GrabacionStock grabaStock(ClsCmnCptes& cmn, GridModel& articulos, const PedidoStock& pedido)
{
    GrabacionStock g;
    g.comprobante = "0001" + ocho(pedido.numero) + pedido.letra;
    ParametrosActualizaStock p;
    p.tc = sqltext::trim(pedido.tc);
    p.SucNroLetra = g.comprobante;
    p.Fecha = pedido.fecha;
    p.IdDeposito = pedido.deposito;
    p.IdDepositoDestino = pedido.destino;
    p.EsTransferencia = !sqltext::trim(pedido.destino).empty();
    p.GeneraSentenciaSQL = pedido.lote;
    p.MuestraCartel = true;
    cmn.ActualizaStock(articulos, p);
    const std::string cpte = p.tc + " " + g.comprobante;
    if (p.HayError) {
        g.mensaje = "Stock no grabado: " + cpte + ".";
        return g;
    }
    if (pedido.lote) {
        LoteSentencias lote;
        lote.agrega(p.SQLTemp);
        bool falla = false;
        long nativo = 0;
        std::string textoLote;
        std::string textoError;
        GActualizarDatoScript(lote, falla, nativo, false, false, textoLote, textoError, true);
        if (falla) {
            g.mensaje = "Stock no grabado: " + cpte + " (lote).\n" + textoError;
            return g;
        }
    }
    g.grabado = true;
    g.mensaje = "Stock grabado: " + cpte + (pedido.lote ? " (lote)." : ".");
    return g;
}

std::string sentenciaMovimientosStock(const std::string& tc, const std::string& comprobante)
{
    return "SELECT Secuencia, IdArticulo, Cantidad, IdUnidad, NroLote, NroSerie, IdDeposito, IDDEPOSITO_DESTINO AS "
           "Destino, IdMotivoStock AS Motivo, Descripcion FROM V_MV_STOCK WHERE TC = " +
           sqltext::quoted(sqltext::trim(tc)) + " AND IDCOMPROBANTE = " + sqltext::quoted(comprobante);
}

std::string sentenciaInsumosStock(const std::string& tc, const std::string& comprobante)
{
    return "SELECT Secuencia, IdArticulo, NroLote, Cantidad, IdUnidad, IdDeposito, IdComprobante AS Insumos, "
           "ControladoPor AS Articulo, Costo, Descripcion FROM V_MV_STOCK WHERE TC = 'PE' AND Tc_Origen = " +
           sqltext::quoted(sqltext::trim(tc)) + " AND IdComprobante_Origen = " + sqltext::quoted(comprobante);
}

std::string sentenciaAsientoStock(const std::string& tc, const std::string& comprobante)
{
    // Branch, number and letter: the first four characters, the middle and the last one.
    const size_t n = comprobante.size();
    const std::string sucursal = comprobante.substr(0, std::min<size_t>(4, n));
    const std::string numero = n > 5 ? comprobante.substr(4, n - 5) : std::string();
    const std::string letra = n > 4 ? comprobante.substr(n - 1) : std::string();
    return "SELECT Secuencia, Cuenta, [DEBE-HABER] AS Lado, Importe, [Numero Asiento] AS Asiento, CABImporte, "
           "Detalle, Mes_Operativo AS Mes, Tipo_Reg FROM MV_ASIENTOS WHERE TC = " +
           sqltext::quoted(sqltext::trim(tc)) + " AND SUCURSAL = " + sqltext::quoted(sucursal) +
           " AND NUMERO = " + sqltext::quoted(numero) + " AND LETRA = " + sqltext::quoted(letra);
}

} // namespace kvo::comprobantes
