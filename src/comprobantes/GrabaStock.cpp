/*
 * Posts the articles of a grid to stock as a voucher and builds the queries that show what the
 * posting left. grabaStock checks the request, fills the parameters, has ClsCmnCptes post them
 * and, in batch mode, runs the gathered statements afterwards. Its result carries the voucher's
 * key, which the query functions take. That key is branch, number and letter joined, and
 * sentenciaAsientoStock cuts it up again by position, so both must agree on its layout.
 */
#include "comprobantes/GrabaStock.h"
#include "cmncptes/ClsCmnCptes.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/DB_Dll.h"
#include "data/GActualizarDatoScript.h"
#include "data/Globales.h"
#include "data/LoteSentencias.h"
#include "data/SqlText.h"
#include "data/ado/Recordset.h"
#include "dbgrid/CellText.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "platform/UiService.h"
#include "posting/ActualizaStockParametros.h"
#include "posting/ActualizaStockReglas.h"
#include "stock/PipeList.h"
#include <algorithm>

namespace kvo::comprobantes {
namespace {

// Pads with zeros on the left to eight characters: "12" gives "00000012". The length is tested
// first because 8 - n.size() is unsigned and would wrap round to a huge count for a longer text.
std::string ocho(const std::string& numero)
{
    const std::string n = sqltext::trim(numero);
    return n.size() >= 8 ? n : std::string(8 - n.size(), '0') + n;
}

bool existeDeposito(const std::string& deposito)
{
    return !gFunciones->ValorCampo(gDB->DatosTabla("V_TA_DEPOSITO", deposito, "IdDeposito", "IdDeposito"))
                .toText()
                .empty();
}

// Why the request cannot be posted; empty when it can. The number becomes part of the voucher's
// key and the warehouses are written into every movement: neither may be anything but what it says,
// and a transfer's two must differ.
std::string rechazo(const PedidoStock& pedido)
{
    const std::string numero = sqltext::trim(pedido.numero);
    // One to eight digits, at least one of them not zero: " 15 " passes, while "", "123456789",
    // "12A" and "000" are refused. The limit of eight keeps the key's length fixed.
    if (numero.empty() || numero.size() > 8 || !std::all_of(numero.begin(), numero.end(), [](char c) {
            return c >= '0' && c <= '9';
        }) || numero.find_first_not_of('0') == std::string::npos)
        return "El número de comprobante \"" + pedido.numero + "\" no es válido: escriba un número de 1 a 99999999.";
    for (const std::string* d : {&pedido.deposito, &pedido.destino}) {
        const std::string deposito = sqltext::trim(*d);
        // A blank warehouse is let through: a blank destination means that the voucher is no
        // transfer.
        if (!deposito.empty() && !existeDeposito(deposito))
            return "No existe el depósito \"" + deposito + "\".";
    }
    if (mismoDeposito(pedido.destino, pedido.deposito))
        return "Una transferencia no puede salir del depósito " + sqltext::trim(pedido.destino) +
               " y entrar en el mismo: elija otro depósito de destino.";
    return {};
}

// Null and empty are ruled out before the conversion and count as no; a value other than zero
// counts as yes, so 1 and -1 mean the same.
bool marcado(const Variant& v)
{
    return !v.isNull() && !v.isEmpty() && v.toDouble() != 0;
}

// The posted lines of articles kept by lots, serials or sizes that carry none (their choice was
// cancelled or never made): they post all the same, as a voucher may, but the article's stock is
// then no longer the sum of its lots or serials, which the user is told line by line.
std::string sinLotesNiSeries(const GridModel& articulos)
{
    namespace A = GrillaArticulos;
    std::string aviso;
    for (int r = articulos.FixedRows(); r < articulos.Rows(); ++r) {
        const std::string articulo = sqltext::trim(articulos.TextMatrix(r, A::IdArticulo));
        if (articulo.empty() || gFunciones->TextoAMoneda(articulos.TextMatrix(r, A::Cantidad)) == Amount())
            continue;
        // One item that is not blank, in either the lot or the serial column, is enough to leave
        // the line out of the notice and spare it the query below.
        bool conLista = false;
        for (int col : {A::AuxNroLote, A::AuxNroSerie})
            for (const std::string& item : pipelist::DescomponeSerieLote(articulos.TextMatrix(r, col)))
                conLista = conLista || !pipelist::EnBlanco(item);
        if (conLista)
            continue;
        ado::Recordset rs;
        gDB->AbrirRecordset("SELECT USASERIE, USALOTE, USATALLE FROM V_MA_ARTICULOS WHERE IDARTICULO = " +
                                sqltext::quoted(articulo),
                            rs);
        // Without an open recordset holding a row the three flags stay false and the line gives no
        // notice; the && also keeps Fields from being read then.
        const bool hay = rs.State() == ado::adStateOpen && !rs.Eof();
        const bool serie = hay && marcado(rs.Fields("USASERIE").Value());
        const bool lote = hay && marcado(rs.Fields("USALOTE").Value());
        const bool talle = hay && marcado(rs.Fields("USATALLE").Value());
        gDB->CierraRecordset(rs);
        if (!serie && !lote && !talle)
            continue;
        // Serials and lots together are tested first, then serials, then lots; the size is named
        // when neither is set. USASERIE with USATALLE is thus reported as "serie".
        const std::string falta = serie && lote ? "lote ni serie" : serie ? "serie" : lote ? "lote" : "talle";
        const std::string por = serie && lote ? "lotes y series" : serie ? "series" : lote ? "lotes" : "talles";
        aviso += "\nLínea " + std::to_string(r) + ", " + articulo + ": se grabó sin " + falta +
                 ", aunque el artículo se lleva por " + por + "; su stock ya no es la suma de sus " + por + ".";
    }
    return aviso;
}

} // namespace

// A refusal, a posting error and a failed batch return early with grabado false and the reason in
// mensaje. After a refusal comprobante is still empty, but after the other two it holds the key
// that was tried, so callers must go by grabado.
GrabacionStock grabaStock(ClsCmnCptes& cmn, GridModel& articulos, const PedidoStock& pedido)
{
    GrabacionStock g;
    if (const std::string motivo = rechazo(pedido); !motivo.empty()) {
        ui().msgBox(motivo, mb::Exclamation | mb::OkOnly, "Aviso al Operador");
        g.mensaje = "Stock no grabado. " + motivo;
        return g;
    }
    // Number "12" with letter "A" gives "000100000012A": four characters of branch, eight of
    // number, then the letter.
    g.comprobante = "0001" + ocho(pedido.numero) + pedido.letra;
    ParametrosActualizaStock p;
    p.tc = sqltext::trim(pedido.tc);
    p.SucNroLetra = g.comprobante;
    p.Fecha = pedido.fecha;
    p.IdDeposito = pedido.deposito;
    p.IdDepositoDestino = pedido.destino;
    p.EsTransferencia = !sqltext::trim(pedido.destino).empty();
    // Each line names the voucher it was loaded from, if any.
    p.TcOrigen = p.ComprobanteOrigen = "ELDELGRID";
    p.GeneraSentenciaSQL = pedido.lote;
    p.MuestraCartel = true;
    const std::string aviso = sinLotesNiSeries(articulos);
    cmn.ActualizaStock(articulos, p);
    const std::string cpte = p.tc + " " + g.comprobante;
    // p carries the outcome back as well: HayError is read after the call, and in batch mode it
    // stops the gathered statements from being run.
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
    g.mensaje = "Stock grabado: " + cpte + (pedido.lote ? " (lote)." : ".") + aviso;
    return g;
}

std::string sentenciaMovimientosStock(const std::string& tc, const std::string& comprobante)
{
    return "SELECT Secuencia, IdArticulo, Cantidad, IdUnidad, CantidadUD AS [2ª unidad], IdUnidadBase AS [Ud. 2ª], "
           "NroLote, NroSerie, IdDeposito, IDDEPOSITO_DESTINO AS Destino, IdMotivoStock AS Motivo, Descripcion FROM "
           "V_MV_STOCK WHERE TC = " +
           sqltext::quoted(sqltext::trim(tc)) + " AND IDCOMPROBANTE = " + sqltext::quoted(comprobante);
}

// Runs two queries and joins their rows as text under one heading, which is returned even when
// neither finds a row. Both must call their main table S, since the shared condition refers to it.
// EXISTS, unlike a join, keeps a balance row single when the voucher moved the article several
// times, so the sums are not inflated. The second query adds its lot and serial conditions before
// closing the parenthesis.
std::string saldosDelComprobante(const std::string& tc, const std::string& comprobante)
{
    // A balance row S of an article in a warehouse the voucher moved (its condition still open).
    const std::string movida = "EXISTS (SELECT 1 FROM V_MV_STOCK M WHERE M.TC = " + sqltext::quoted(sqltext::trim(tc)) +
                               " AND M.IDCOMPROBANTE = " + sqltext::quoted(comprobante) +
                               " AND M.IdArticulo = S.IDARTICULO AND M.IdDeposito = S.IDDEPOSITO";
    auto lineas = [](const std::string& sql, auto&& linea) {
        std::string texto;
        ado::Recordset rs;
        gDB->AbrirRecordset(sql, rs);
        for (; rs.State() == ado::adStateOpen && !rs.Eof(); rs.MoveNext())
            texto += linea(rs);
        gDB->CierraRecordset(rs);
        return texto;
    };
    auto campo = [](ado::Recordset& rs, const char* nombre) {
        return std::string(recorta(cellText(rs.Fields(nombre).Value())));
    };
    std::string texto = "Saldos de sus artículos en sus depósitos:";
    texto += lineas("SELECT S.IDARTICULO, S.IDDEPOSITO, S.EQUIVALENCIA, S.STOCK, K.CantidadUd FROM STK_SALDOS_UNIDADES S "
                    "LEFT JOIN STK_STOCK_UDKG K ON K.IDARTICULO = S.IDARTICULO AND K.IDDEPOSITO = S.IDDEPOSITO WHERE " +
                        movida + ") ORDER BY S.IDARTICULO, S.IDDEPOSITO, S.EQUIVALENCIA",
                    [&](ado::Recordset& rs) {
                        // The LEFT JOIN keeps balances that have no row in STK_STOCK_UDKG; an
                        // empty second quantity drops its part of the line.
                        const std::string segunda = campo(rs, "CantidadUd");
                        return "\n" + campo(rs, "IDARTICULO") + " en " + campo(rs, "IDDEPOSITO") + ": " +
                               campo(rs, "STOCK") + " " + campo(rs, "EQUIVALENCIA") +
                               (segunda.empty() ? std::string() : ", 2ª unidad " + segunda);
                    });
    // A lot or serial as it now stands: its rows in every position added up.
    texto += lineas("SELECT S.IDARTICULO, S.IdDeposito, S.NroLote, S.NroSerie, SUM(S.CANTIDAD) AS CANTIDAD FROM "
                    "STK_SERIES_Y_LOTES S WHERE " + movida + " AND ISNULL(M.NroLote, '') = ISNULL(S.NroLote, '') AND "
                    "ISNULL(M.NroSerie, '') = ISNULL(S.NroSerie, '')) GROUP BY S.IDARTICULO, S.IdDeposito, S.NroLote, "
                    "S.NroSerie ORDER BY S.IDARTICULO, S.IdDeposito, S.NroLote, S.NroSerie",
                    [&](ado::Recordset& rs) {
                        // ISNULL on both sides makes a missing lot or serial equal to a blank one,
                        // where a plain = would not match nulls. Rows of 3 and 5 for the same lot
                        // give one line with 8.
                        const std::string lote = campo(rs, "NroLote"), serie = campo(rs, "NroSerie");
                        return "\n" + campo(rs, "IDARTICULO") + " en " + campo(rs, "IdDeposito") +
                               (lote.empty() ? std::string() : " lote " + lote) +
                               (serie.empty() ? std::string() : " serie " + serie) + ": " + campo(rs, "CANTIDAD");
                    });
    return texto;
}

// Finds the rows by their origin columns, not by their own key, which is shown as Insumos.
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
    // "000100000012A" is cut into "0001", "00000012" and "A". The length tests keep substr from
    // starting past the end and n - 5 from wrapping below zero, so an empty key, as after a
    // refused request, gives three empty strings.
    const std::string sucursal = comprobante.substr(0, std::min<size_t>(4, n));
    const std::string numero = n > 5 ? comprobante.substr(4, n - 5) : std::string();
    const std::string letra = n > 4 ? comprobante.substr(n - 1) : std::string();
    return "SELECT Secuencia, Cuenta, [DEBE-HABER] AS Lado, Importe, [Numero Asiento] AS Asiento, CABImporte, "
           "Detalle, Mes_Operativo AS Mes, Tipo_Reg FROM MV_ASIENTOS WHERE TC = " +
           sqltext::quoted(sqltext::trim(tc)) + " AND SUCURSAL = " + sqltext::quoted(sucursal) +
           " AND NUMERO = " + sqltext::quoted(numero) + " AND LETRA = " + sqltext::quoted(letra);
}

} // namespace kvo::comprobantes
