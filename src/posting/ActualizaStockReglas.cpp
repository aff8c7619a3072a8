/*
 * Turns the raw parameters of a posting into SQL literals, settles passes, signs and posted lines,
 * and builds statement text without running any of it. Prepared values feed later steps:
 * sentenciaFechaRecepcion expects the source type and id already as literals, while the two
 * queries on stored movements quote their own. The number of passes, the sign and the choice of
 * lines form one rule, so signoPasada and lineaSePosta have to be asked with the same pass and the
 * same order flag.
 */
#include "posting/ActualizaStockReglas.h"
#include "app/SharedObjects.h"
#include "data/SqlText.h"
#include "dbgrid/GridModel.h"
#include "platform/Amount.h"
#include "platform/GrillasComprobante.h"
#include "posting/LiteralLigado.h"
#include <optional>

namespace kvo {
namespace {

using sqltext::equalsNoCase;
using sqltext::trim;

std::string clave4(const std::string& texto)
{
    return gFunciones->FormatoClave(trim(texto), 4);
}

} // namespace

bool esDelGrid(std::string_view valor)
{
    return equalsNoCase(trim(valor), textosPosting::kDelGrid);
}

bool mismoDeposito(std::string_view deposito, std::string_view destino)
{
    // Once the first side is known to name a warehouse, an empty second side cannot equal it, so
    // one check covers both.
    const std::string d = textoDeLiteral(deposito);
    return !d.empty() && equalsNoCase(d, textoDeLiteral(destino));
}

std::string textosPosting::transferenciaAlMismoDeposito(int fila, std::string_view articulo, std::string_view deposito)
{
    return "La línea " + std::to_string(fila) + " (artículo " + std::string(articulo) + "): la transferencia sale del "
           "depósito " + textoDeLiteral(deposito) + " y entra en el mismo depósito.\r\nElija otro depósito de destino. "
           "No se grabó el stock.";
}

std::string tcOrigenPreparado(const std::string& TcOrigen, bool* delGrid)
{
    // The marker is recognised before the key form, which could otherwise cut or pad it.
    const bool marca = esDelGrid(TcOrigen);
    if (delGrid)
        *delGrid = marca;
    if (marca)
        return trim(TcOrigen);
    if (trim(TcOrigen).empty())
        return "NULL";
    return sqltext::quoted(clave4(TcOrigen));
}

std::string comprobanteOrigenPreparado(const std::string& ComprobanteOrigen, bool* delGrid)
{
    const bool marca = esDelGrid(ComprobanteOrigen);
    if (delGrid)
        *delGrid = marca;
    if (marca)
        return ComprobanteOrigen;
    if (trim(ComprobanteOrigen).empty())
        return "NULL";
    // Unlike the type, the id is neither trimmed nor made into a key: blanks in it stay inside the
    // literal.
    return sqltext::quoted(ComprobanteOrigen);
}

std::string depositoPreparado(const std::string& IdDeposito, const std::string& DepositoDefault)
{
    if (esDelGrid(IdDeposito))
        return IdDeposito;
    if (!trim(IdDeposito).empty())
        return sqltext::quoted(clave4(IdDeposito));
    return sqltext::quoted(gFunciones->FormatoClave(DepositoDefault, 4));
}

std::string motivoPreparado(const std::string& IdMotivoStock, const std::string& MotivoStockDefault, bool* delGrid)
{
    const bool marca = esDelGrid(IdMotivoStock);
    if (delGrid)
        *delGrid = marca;
    if (marca)
        return IdMotivoStock;
    // Apostrophes go first, so a motive already quoted by an earlier posting is not quoted twice.
    // The empty test below sees the stripped text: "''" takes the default just as "" does, while
    // "' '" keeps its blank and ends as NULL.
    const std::string motivo = gFunciones->QuitaCaracteres(IdMotivoStock, "'");
    if (!trim(motivo).empty())
        return sqltext::quoted(gFunciones->FormatoClave(motivo, 4));
    if (motivo.empty())
        return sqltext::quoted(gFunciones->FormatoClave(MotivoStockDefault, 4));
    return "NULL";
}

std::string depositoDestinoPreparado(const std::string& IdDepositoDestino)
{
    if (trim(IdDepositoDestino).empty())
        return "NULL";
    return sqltext::quoted(clave4(IdDepositoDestino));
}

bool esOrdenProduccion(std::string_view tc)
{
    return equalsNoCase(tc, "OP");
}

int16_t cantidadPasadas(bool EsTransferencia, bool EsOP, bool HaySPNL)
{
    int16_t n = 1;
    if (EsTransferencia)
        n = 2;
    // Overrides the transfer count. With HaySPNL the order stops after pass 1, so only its
    // produced articles are posted and the pass that takes out the others is not run.
    if (EsOP)
        n = HaySPNL ? 1 : 2;
    return n;
}

int16_t signoPasada(int16_t Pasada, int16_t Signo, bool EsTransferencia, bool EsOP)
{
    // The incoming Signo survives only when neither flag is set; pass 2 of a transfer gives 1,
    // pass 2 of an order gives -1.
    if (EsTransferencia)
        Signo = Pasada == 1 ? -1 : 1;
    if (EsOP)
        Signo = Pasada == 1 ? 1 : -1;
    return Signo;
}

bool lineaSePosta(const GridModel& grilla, int Fila, bool EsOP, int16_t Pasada)
{
    using namespace GrillaArticulos;
    // Compared as an amount, not as text, so the way a zero is written does not matter. A negative
    // quantity is not zero and goes on.
    if (gFunciones->TextoAMoneda(grilla.TextMatrix(Fila, Cantidad)) == Amount())
        return false;
    // A code of blanks only is no article: the other grid services do not count such a line either.
    if (trim(grilla.TextMatrix(Fila, IdArticulo)).empty())
        return false;
    if (EsOP) {
        // Each line of an order belongs to exactly one pass; a blank cell counts as not produced
        // and waits for pass 2.
        const bool producido = trim(grilla.TextMatrix(Fila, AuxCantidadInsumo)) == "-1";
        return Pasada == 1 ? producido : !producido;
    }
    return true;
}

bool registraRecepcion(std::string_view tc, std::string_view TcOrigen, bool IrObligatorio)
{
    // Compares with the bare type, so it needs TcOrigen as it was before tcOrigenPreparado put
    // apostrophes around it.
    return (equalsNoCase(tc, "FCC") || equalsNoCase(tc, "RMC")) && equalsNoCase(trim(TcOrigen), "OC") &&
           !IrObligatorio;
}

bool irObligatorio(const std::string& valor)
{
    return !trim(valor).empty() && !equalsNoCase(valor, "NO");
}

std::string sentenciaFechaRecepcion(const std::string& TcOrigen, const std::string& ComprobanteOrigen,
                                    const std::string& Fecha)
{
    // The null test keeps a later posting from replacing a reception date already stored. Only
    // Fecha is quoted here, since the ids arrive as literals.
    return "if exists(select * from c_mv_cpte  with(nolock)  where TC=" + TcOrigen + " and IDCOMPROBANTE=" +
           ComprobanteOrigen + " and fecharecepcion is null) " + " UPDATE c_mv_cpte set FechaRecepcion=" +
           sqltext::quoted(Fecha) + " where TC=" + TcOrigen + " and IDCOMPROBANTE=" + ComprobanteOrigen;
}

std::string sentenciaMaxSecuencia(const std::string& tc, const std::string& SucNroLetra)
{
    // MAX without GROUP BY gives one row even when the voucher has no movements; its value is then
    // null.
    return "SELECT MAX(SECUENCIA) AS MAX_SECUENCIA FROM V_MV_STOCK WHERE TC = " + sqltext::quoted(clave4(tc)) +
           " AND IDCOMPROBANTE = " + sqltext::quoted(SucNroLetra);
}

std::string sentenciaArticulosGrabados(const std::string& tc, const std::string& SucNroLetra)
{
    // Grouping by direction keeps entries and exits from cancelling out: movements of 3, 2 and -4
    // give 5 for direction 1 and 4 for direction -1, not a net 1. Two columns have no alias, so
    // they are read by position.
    return "SELECT IdArticulo, CASE WHEN Cantidad > 0 THEN 1 ELSE -1 END, SUM(ABS(Cantidad)) FROM V_MV_STOCK "
           "WHERE TC = " + sqltext::quoted(clave4(tc)) + " AND IDCOMPROBANTE = " + sqltext::quoted(SucNroLetra) +
           " GROUP BY IdArticulo, CASE WHEN Cantidad > 0 THEN 1 ELSE -1 END";
}

int16_t tipoMovimiento(std::string_view tc, std::string_view TipoOrigen, bool HayComodato, std::string_view CuentaMov,
                       std::string_view CuentaCtroDist)
{
    const std::string origen = trim(TipoOrigen);
    if (equalsNoCase(tc, "IR") && equalsNoCase(origen, "OC"))
        return 5;
    if (equalsNoCase(tc, "RMC"))
        return 5;
    if (equalsNoCase(tc, "IR") && equalsNoCase(origen, "RM"))
        return 4;
    if (equalsNoCase(tc, "RM")) {
        // Tested before the account, so a loan delivered to the distribution centre is 2, not 3.
        if (HayComodato)
            return 2;
        if (equalsNoCase(CuentaMov, CuentaCtroDist))
            return 3;
        return 1;
    }
    return 0;
}

} // namespace kvo
