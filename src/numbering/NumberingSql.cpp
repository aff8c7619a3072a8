/*
 * Builds the SQL text of the numbering, account, register and cheque queries; nothing is run here,
 * each function returns a string to its caller. Values placed between quotes have their
 * apostrophes doubled, often after being brought to key width, and series searches go through
 * likeText. Table names, letters used as column prefixes, filters and unquoted numbers are joined
 * in as they come, so callers must pass only checked text for them. Statements with nolock read
 * without shared locks and may see rows not yet committed.
 */
#include "numbering/NumberingSql.h"
#include "data/SqlText.h"
#include "platform/ClsFunciones.h"

namespace kvo::numsql {

using sqltext::doubled;
using sqltext::trim;

namespace {

// The width is applied before the apostrophes are doubled, so the added ones do not count towards
// the 4 characters: "O'B" becomes "O'B " and then "O''B ".
std::string clave4(const std::string& texto)
{
    return doubled(ClsFunciones().FormatoClave(Variant(texto), 4));
}

// Fixes the type, branch and letter of an id but leaves characters 5 to 12, the number, free, so
// that a MAX over the matching rows picks the highest number. SUBSTRING counts from 1, unlike
// substr in C++.
std::string idCondicion(const std::string& tc, const std::string& sucursal, const std::string& letra)
{
    return "TC = '" + doubled(tc) + "' AND SUBSTRING(IDCOMPROBANTE,1,4)= '" + doubled(sucursal)
        + "' AND SUBSTRING(IDCOMPROBANTE,13,1) = '" + doubled(letra) + "'";
}

} // namespace

std::string claveTipo(const std::string& tc)
{
    return clave4(trim(tc));
}

// Starts with " AND", as filtroSucursal does, so that it can follow a finished WHERE condition.
// LIKE with % on both sides accepts a book whose LETRAs holds the letter among others: "B" matches
// "ABC".
std::string filtroLetra(const std::string& letra)
{
    return " AND (LETRAs LIKE('%" + doubled(letra) + "%')) ";
}

std::string filtroSucursal(const std::string& sucursal)
{
    return " AND A_SUC_DEFAULT = '" + doubled(sucursal) + "'";
}

std::string sondeoSucursal(const std::string& tc, const std::string& filtro)
{
    return "SELECT * FROM V_TA_CPTE  WHERE CODIGO = '" + claveTipo(tc) + "' " + filtro;
}

// The filter follows the closing quote directly, so a filter that is not empty must bring its own
// leading space and AND; an empty one leaves the statement valid.
std::string talonarios(const std::string& tc, const std::string& filtro)
{
    return "SELECT * FROM V_TA_CPTE   WHERE CODIGO = '" + claveTipo(tc) + "'" + filtro + " ORDER BY TALONARIO";
}

// Only the type is trimmed before it is brought to key width; the business unit is formatted as
// given.
std::string talonariosUnidad(const std::string& tc, const std::string& unegocio, const std::string& filtro)
{
    return "SELECT * FROM V_TA_CPTE WHERE  CODIGO = '" + claveTipo(tc) + "' AND UNEGOCIO = '" + clave4(unegocio) + "'"
        + filtro + "  ORDER BY TALONARIO";
}

std::string talonariosTodos(const std::string& tc)
{
    return "SELECT * FROM V_TA_CPTE  WHERE CODIGO = '" + claveTipo(tc) + "' ORDER BY TALONARIO";
}

// The letter forms a column name, where doubling apostrophes would protect nothing, so it must
// have passed letraNumeracion. The branch value is not quoted either and must be a complete SQL
// value: letter "B" and value "3" give "B_SUC_DEFAULT = 3".
std::string talonariosSucursal(const std::string& tc, const std::string& letra, const std::string& sucursalValor)
{
    return "Select * from v_ta_cpte  with(nolock)  where codigo = '" + claveTipo(tc) + "' and " + letra
        + "_SUC_DEFAULT = " + sucursalValor;
}

std::string talonariosSistemaSucursal(const std::string& tc, const std::string& sistema, const std::string& letra,
                                      const std::string& sucursalValor)
{
    return "SELECT * FROM TA_Comprobantes WHERE CODIGO = '" + claveTipo(tc) + "' AND SISTEMA = '"
        + doubled(trim(sistema)) + "' AND " + letra + "_SUC_DEFAULT = " + sucursalValor;
}

std::string talonarioActual(const std::string& tc, int talonario)
{
    return "SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = '" + claveTipo(tc) + "' and Talonario = "
        + std::to_string(talonario);
}

std::string talonarioParaGrabar(const std::string& tc, int talonario)
{
    return "SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = '" + claveTipo(tc) + "' AND TALONARIO ="
        + std::to_string(talonario);
}

// TA_Comprobantes is searched by SISTEMA as well as by type and book, a condition the V_TA_CPTE
// queries do not have.
std::string talonarioSistema(const std::string& tc, const std::string& sistema, int talonario)
{
    return "SELECT * FROM TA_Comprobantes WHERE CODIGO = '" + claveTipo(tc) + "' AND SISTEMA = '"
        + doubled(trim(sistema)) + "' AND TALONARIO = " + std::to_string(talonario);
}

std::string talonariosTipo(const std::string& tc)
{
    return "SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO = '" + claveTipo(tc) + "'";
}

std::string avanzaTalonario(const std::string& letra, const std::string& numero, const std::string& tc, int talonario,
                            const std::string& sistema, const std::string& fechaHora)
{
    const std::string columna = letra + "_ULTIMO_NRO";
    // An empty sistema selects the view here and also leaves out the SISTEMA condition below; both
    // tests must stay alike, or the UPDATE would filter the wrong table.
    std::string sql = std::string(" UPDATE ") + (sistema.empty() ? "V_TA_CPTE" : "TA_Comprobantes") + " SET " + columna
        + " = " + numero;
    if (!fechaHora.empty())
        sql += ", fechahora_modificacion = '" + doubled(fechaHora) + "'";
    sql += " WHERE CODIGO = '" + claveTipo(tc) + "'";
    if (!sistema.empty())
        sql += " AND SISTEMA = '" + doubled(trim(sistema)) + "'";
    // The comparison is part of the UPDATE itself, so no other workstation can slip in between a
    // check and the write. With 120 stored, 121 is written; with 121 or 125 stored, no row matches
    // and the book stays as it is. The IS NULL test is needed because NULL < 121 is not true, and
    // a book without a number would never start.
    return sql + " AND TALONARIO=" + std::to_string(talonario) + " AND (" + columna + " IS NULL OR " + columna + " < "
        + numero + ")";
}

// The line breaks around the INSERT keep it apart from statements joined before or after it.
std::string filaControl(const std::string& tc, const std::string& sucursal, const std::string& numero,
                        const std::string& letra)
{
    return "\r\n INSERT INTO V_MV_CTROL_CPTE (TC,SUCURSAL,NUMERO,LETRA) VALUES ('" + claveTipo(tc) + "','"
        + doubled(sucursal) + "','" + doubled(numero) + "','" + doubled(letra) + "')\r\n";
}

// The table name goes in unquoted and unchecked, so it must come from the program and not from
// typed text.
std::string existeId(const std::string& tabla, const std::string& tc, const std::string& id)
{
    return "SELECT * From " + tabla + "  with(nolock)  WHERE TC = '" + doubled(tc) + "' AND IDCOMPROBANTE = '"
        + doubled(id) + "'";
}

// ULTIMO is a whole id, such as "000100000123B", whose number is characters 5 to 12. MAX compares
// text, which gives the highest number only while numbers are zero-filled to one width: "00000099"
// sorts below "00000100", but "99" would sort above "100". Without matching rows the query still
// returns one row, holding NULL.
std::string maximoId(const std::string& tabla, const std::string& tc, const std::string& sucursal,
                     const std::string& letra)
{
    return "SELECT MAX(idcomprobante) AS ULTIMO From " + tabla + " WHERE " + idCondicion(tc, sucursal, letra);
}

std::string maximoAsientos(const std::string& tc, const std::string& sucursal, const std::string& letra)
{
    return "SELECT MAX(NUMERO) AS ULTIMO From MV_ASIENTOS with(nolock) WHERE TC = '" + doubled(tc)
        + "' AND SUCURSAL= '" + doubled(sucursal) + "' AND LETRA = '" + doubled(letra) + "'";
}

// Number 99999999 is kept out of the maximum: no eight-digit number follows it, so a single such
// row would leave nothing to count on from.
std::string maximoCompras(const std::string& tc, const std::string& sucursal, const std::string& letra)
{
    return "SELECT MAX(NUMERO) AS ULTIMO From C_MV_CPTE  with(nolock) WHERE TC = '" + doubled(tc)
        + "' AND SUCURSAL = '" + doubled(sucursal) + "' AND NUMERO < '99999999' AND LETRA = '" + doubled(letra)
        + "' ";
}

// The type is quoted as given while filaControl stores it at key width; SQL Server ignores
// trailing blanks in an = comparison, so "FC" still finds "FC  ".
std::string borraControl(const std::string& tc, const std::string& sucursal, const std::string& numero,
                         const std::string& letra)
{
    return "DELETE V_MV_CTROL_CPTE WHERE TC = '" + doubled(tc) + "' AND SUCURSAL = '" + doubled(sucursal)
        + "' AND NUMERO = '" + doubled(numero) + "' AND LETRA = '" + doubled(letra) + "'";
}

// The type goes in at key width here, unlike in the maximum and id queries. An empty cuenta drops
// the account condition, so all lines of the voucher's entry are returned.
std::string asientoComprobante(const std::string& tc, const std::string& sucursal, const std::string& numero,
                               const std::string& letra, const std::string& cuenta, bool sinBloqueo)
{
    std::string sql = sinBloqueo ? "SELECT * FROM MV_ASIENTOS  with(nolock)  WHERE TC = '"
                                 : "SELECT * FROM MV_ASIENTOS WHERE TC = '";
    sql += claveTipo(tc) + "' AND SUCURSAL = '" + doubled(sucursal) + "' AND NUMERO = '" + doubled(numero)
        + "' AND LETRA = '" + doubled(letra) + "'";
    if (!cuenta.empty())
        sql += " AND CUENTA = '" + doubled(cuenta) + "'";
    return sql;
}

std::string stockExisteId(const std::string& tc, const std::string& id)
{
    return "SELECT TC,IDCOMPROBANTE From V_MV_STOCK  with(nolock) WHERE TC = '" + doubled(tc)
        + "' AND IDCOMPROBANTE = '" + doubled(id) + "'";
}

std::string stockMaximoId(const std::string& tc, const std::string& sucursal, const std::string& letra)
{
    return "SELECT MAX(IDCOMPROBANTE) AS ULTIMO From V_MV_STOCK  with(nolock) WHERE TC = '" + doubled(tc)
        + "' AND SUBSTRING(IDCOMPROBANTE, 1, 4)= '" + doubled(sucursal) + "' AND SUBSTRING(IDCOMPROBANTE, 13, 1)= '"
        + doubled(letra) + "'";
}

std::string cuentasMedioDePago()
{
    return "Select Codigo,CodigoOpcional,Descripcion from ma_cuentas where (MedioDePago is not null AND MEDIODEPAGO "
           "<> '') order by CodigoOpcional";
}

std::string subdiarioComprobante(const std::string& tc)
{
    return "SELECT * FROM MA_SUBDIARIOSCOMPROBANTES  with(nolock)  WHERE TC = '"
        + doubled(ClsFunciones().FormatoClave(Variant(trim(tc)))) + "'";
}

std::string subdiario(const std::string& codigo)
{
    return "SELECT * FROM MA_SUBDIARIOS  with(nolock)  WHERE CODIGO = '" + doubled(codigo) + "'";
}

// The month and period are not quoted, so they must be numeric texts; an empty one would break the
// statement.
std::string proximoAsiento(const std::string& mes, const std::string& periodo, const std::string& tipoReg)
{
    const std::string head =
        "SELECT MAX([NUMERO ASIENTO]) AS [NRO_ASIENTO] FROM @ADMIN_MV_ASIENTOS WITH(NOLOCK) WHERE MES_OPERATIVO = "
        + mes;
    if (!tipoReg.empty())
        return head + " AND TIPO_REG = '" + doubled(tipoReg) + "' AND PERIODO = " + periodo;
    // Lines of the register "\xFF" "RS" (character 255, written as UTF-8) count with those that have none.
    return head + " AND (TIPO_REG = '\xC3\xBFRS' OR TIPO_REG = '') AND PERIODO = " + periodo;
}

// The account matches as either the ordinary or the deferred one of a chequebook. Any condition
// added later needs parentheses around the OR, because AND binds tighter.
std::string chequerasDeCuenta(const std::string& cuenta)
{
    return "Select * from V_TA_CTRL_CHEQUERAS Where CuentaBanco = '" + doubled(cuenta) + "' or CuentaBancoDiferido =  '"
        + doubled(cuenta) + "'";
}

std::string chequerasDeCuentaBanco(const std::string& cuenta)
{
    return "Select * from V_TA_CTRL_CHEQUERAS  with(nolock)  Where CuentaBanco  = '" + doubled(cuenta)
        + "' or CuentaBancoDiferido  = '" + doubled(cuenta) + "' ";
}

std::string chequerasDeBanco(const std::string& idBanco)
{
    return "Select * from V_TA_CTRL_CHEQUERAS  with(nolock)  Where IdBanco  = '" + clave4(idBanco) + "'";
}

std::string chequerasBancoSerie(const std::string& idBanco, const std::string& serie)
{
    return "SELECT * FROM V_TA_CTRL_CHEQUERAS  with(nolock)  Where IDBANCO = '" + clave4(trim(idBanco))
        + "' and SERIE = '" + doubled(trim(serie)) + "'";
}

std::string chequerasBanco(const std::string& idBanco)
{
    return "SELECT * FROM V_TA_CTRL_CHEQUERAS  with(nolock)  Where IDBANCO = '" + clave4(trim(idBanco)) + "'";
}

std::string chequeFirmado(const std::string& cuenta, const std::string& nroComprobanteBancario)
{
    return "SELECT * FROM V_ChequesFirmados  with(nolock)  Where CUENTA = '" + doubled(trim(cuenta))
        + "' and NroComprobanteBancario = '" + doubled(trim(nroComprobanteBancario)) + "'";
}

namespace {

// The hyphen belongs to the prefix, so series "A" finds "A-15" but not "AB-15". likeText keeps
// wildcard characters in the series literal, and the ESCAPE clause is written only when it had to
// escape one.
std::string empiezaConSerie(const std::string& serie)
{
    const sqltext::LikeText prefijo = sqltext::likeText(serie + "-");
    return "NroComprobanteBancario LIKE '" + prefijo.pattern + "%'" + (prefijo.escaped ? " ESCAPE '\\'" : "");
}

} // namespace

std::string chequesFirmadosSerie(const std::string& cuenta, const std::string& serie)
{
    return "SELECT NroComprobanteBancario FROM V_ChequesFirmados  with(nolock)  Where CUENTA = '" + doubled(trim(cuenta))
        + "' and " + empiezaConSerie(serie);
}

std::string chequesEnCarteraSerie(const std::string& idBanco, const std::string& serie)
{
    return "SELECT NroComprobanteBancario FROM V_ChequesEnCartera Where IdBanco = '" + clave4(idBanco) + "' and "
        + empiezaConSerie(serie);
}

// Only the table hint depends on sinBloqueo; the rows asked for are the same in both forms.
std::string chequeEnCartera(const std::string& idBanco, const std::string& nroComprobanteBancario, bool sinBloqueo)
{
    return std::string("SELECT * FROM V_ChequesEnCartera") + (sinBloqueo ? "  with(nolock)  " : " ") + "Where IdBanco = '"
        + clave4(idBanco) + "' and NroComprobanteBancario = '" + doubled(trim(nroComprobanteBancario)) + "'";
}

} // namespace kvo::numsql
