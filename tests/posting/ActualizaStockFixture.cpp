/*
 * Sets up the database and the grid for tests of ClsCmnCptes::ActualizaStock and reads the results
 * back as strings. A test sizes the grid with grilla, fills rows with linea, takes a set of
 * parameters and hands it to posta; grilla has to come first, because posta dereferences the grid
 * it makes. The tables are then read through movimientos, columna and saldos, which use the global
 * connection gDB.
 */
#include "ActualizaStockFixture.h"
#include "app/SessionValues.h"
#include "cmncptes/ClsCmnCptes.h"
#include "data/ConfigValues.h"
#include "data/GActualizarDatoScript.h"
#include "data/Globales.h"
#include "data/LoteSentencias.h"
#include "platform/GrillasComprobante.h"

namespace kvo::test {

using namespace GrillaArticulos;

void ActualizaStockFixture::SetUp()
{
    // The base fixture goes first, so that the globals and rows set below stand over whatever it
    // leaves.
    PostingFixture::SetUp();
    gUNegocio = "   1";
    gCaja = "1";
    // Deleting first leaves one known row for each code. OC is the only one with a NULL ES; the
    // others carry 'S' or 'E'.
    exec("DELETE FROM V_TA_CPTE WHERE CODIGO IN ('RM', 'IR', 'TR', 'OP', 'RMC', 'OC', 'FC')");
    exec("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, SISTEMA, ES) VALUES ('RM', 1, 'VENTAS', 'S'), "
         "('IR', 1, 'STOCK', 'E'), ('TR', 1, 'STOCK', 'S'), ('OP', 1, 'PRODUCCION', 'E'), "
         "('RMC', 1, 'Compras', 'E'), ('OC', 1, 'COMPRAS', NULL), ('FC', 1, 'VENTAS', 'S')");
    config("DepositoDefault", "1");
    config("MotivoStockDefault", "9");
    config("AsignacionAutomaticaDeLoteING", "NO");
    config("ConfirmaUDEquiv", "NO");
    config("IR_Oblig", "NO");
    config("CuentaCtroDist", "CD01");
    exec("DELETE FROM V_MA_ARTICULOS WHERE IDARTICULO IN ('A1', 'A2', 'A3', 'A4', 'A5')");
    // A2 is the only article with a NULL CUENTAPROVEEDOR. No COSTO here equals the 6 that linea
    // writes in the grid, so a posted cost tells which of the two it came from.
    exec("INSERT INTO V_MA_ARTICULOS (IDARTICULO, DESCRIPCION, CUENTAPROVEEDOR, COSTO) VALUES "
         "('A1', 'Tornillo', '2001', 7.5), ('A2', 'Tuerca', NULL, 2), ('A3', 'Arandela', '2003', 1), "
         "('A4', 'Perno', '2004', 3), ('A5', 'Clavo', '2005', 0.25)");
    exec("DELETE FROM V_MV_STOCK");
}

// The old row is deleted before the new one goes in, so a test can call this after SetUp to
// replace a setting without leaving two rows for one key.
void ActualizaStockFixture::config(const std::string& clave, const std::string& valor)
{
    exec("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'");
    exec("INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR) VALUES ('Stock', '" + clave + "', '" + valor + "')");
}

void ActualizaStockFixture::grilla(int lineas)
{
    // One row more than asked for, so that lines can be numbered from 1: grilla(2) makes three
    // rows. A second call replaces the grid, and the cells filled before are lost.
    grilla_ = std::make_unique<GridModel>(lineas + 1, Columnas);
}

// Fills a plain line: the unit is its own base unit with coefficient 1, which is why cantidad also
// goes into AuxCantidadUD. A test that wants another unit has to change these cells together,
// after this call.
void ActualizaStockFixture::linea(int fila, const std::string& codigo, const std::string& cantidad)
{
    celda(fila, IdArticulo, codigo);
    celda(fila, Descripcion, "Articulo " + codigo);
    celda(fila, IdUnidad, "UN");
    celda(fila, Cantidad, cantidad);
    celda(fila, AuxCoeficiente, "1");
    celda(fila, AuxIdUnidadBase, "UN");
    celda(fila, AuxCantidadUD, cantidad);
    celda(fila, ArtImporte, "10");
    // The price of 10 without its 21 % tax: 10 / 1.21 = 8.2645. The three cells agree only while
    // they are changed together.
    celda(fila, AuxPrecioSinIVA, "8.2645");
    celda(fila, AuxTasaIVA, "21");
    celda(fila, AuxEsExento, "0");
    celda(fila, AuxCosto, "6");
    celda(fila, AuxPideSerie, "0");
    celda(fila, Auxesperecedero, "0");
    celda(fila, AuxPideTalle, "0");
    celda(fila, AuxPesable, "0");
    celda(fila, EnComodato, "0");
    celda(fila, Ud_Pr, "UN");
    celda(fila, Importe_Ud, "10");
}

ParametrosActualizaStock ActualizaStockFixture::parametros(const std::string& tc, const std::string& id) const
{
    ParametrosActualizaStock p;
    p.tc = tc;
    p.SucNroLetra = id;
    p.IdComplemento = "0";
    p.Fecha = "14/12/2026";
    return p;
}

// Goes from deposit 1, which is also the configured DepositoDefault, to deposit 2, so the two
// sides of the transfer can be told apart by their deposit.
ParametrosActualizaStock ActualizaStockFixture::transferencia() const
{
    ParametrosActualizaStock p = parametros("TR");
    p.IdDeposito = "1";
    p.IdDepositoDestino = "2";
    p.EsTransferencia = true;
    return p;
}

// p is the caller's own object, so anything the posting writes into it can be read after the call.
// The ClsCmnCptes is new each time and carries none of its members over to the next posting.
void ActualizaStockFixture::posta(ParametrosActualizaStock& p)
{
    ClsCmnCptes comun;
    comun.ActualizaStock(*grilla_, p);
}

// Runs texto as a batch of one statement and returns the failure flag that GActualizarDatoScript
// sets. When error is given it is overwritten whether or not the batch failed.
bool ActualizaStockFixture::fallaLote(const std::string& texto, std::string* error)
{
    LoteSentencias lote;
    lote.agrega(texto);
    bool falla = false;
    long nativo = 0;
    std::string textoLote, lineasError;
    GActualizarDatoScript(lote, falla, nativo, false, false, textoLote, lineasError, false);
    if (error)
        *error = lineasError;
    return falla;
}

// Gives each row as a map from column name to text, in the order of Secuencia. A null becomes
// "NULL", so it can be told from an empty text.
std::vector<ActualizaStockFixture::Fila> ActualizaStockFixture::movimientos(const std::string& tc,
                                                                           const std::string& id)
{
    std::vector<Fila> filas;
    ado::Recordset rs;
    rs.Open("SELECT * FROM V_MV_STOCK WHERE TC = '" + tc + "' AND IDCOMPROBANTE = '" + id + "' ORDER BY Secuencia",
            gDB->gCnn);
    for (; !rs.Eof(); rs.MoveNext()) {
        Fila f;
        for (long i = 0; i < rs.FieldCount(); ++i) {
            const Variant& v = rs.Fields(i).Value();
            f[rs.columns()[static_cast<size_t>(i)].name] = v.isNull() ? "NULL" : v.toText();
        }
        filas.push_back(std::move(f));
    }
    return filas;
}

// Reads only the first column, so a query for several values has to join them into one, as saldos
// does.
std::vector<std::string> ActualizaStockFixture::columna(const std::string& sql)
{
    std::vector<std::string> valores;
    ado::Recordset rs;
    rs.Open(sql, gDB->gCnn);
    for (; !rs.Eof(); rs.MoveNext()) {
        const Variant& v = rs.Fields(0L).Value();
        valores.push_back(v.isNull() ? "NULL" : v.toText());
    }
    return valores;
}

// Joins the balances of four tables into one list, in a fixed table order and sorted within each,
// so two calls can be compared whole. In SQL a NULL joined with || makes the whole row NULL, hence
// the IFNULL around lot, series and article stock: article A1 in deposit 1 with neither lot nor
// series and a quantity of 5 reads "A1|1|||5".
std::vector<std::string> ActualizaStockFixture::saldos()
{
    std::vector<std::string> filas;
    for (const char* sql :
         {"SELECT IDARTICULO || '|' || IdDeposito || '|' || IFNULL(NroLote, '') || '|' || IFNULL(NroSerie, '') || '|' || "
          "CANTIDAD FROM STK_SERIES_Y_LOTES ORDER BY 1",
          "SELECT IDARTICULO || '|' || EQUIVALENCIA || '|' || IDDEPOSITO || '|' || STOCK FROM STK_SALDOS_UNIDADES "
          "ORDER BY 1",
          "SELECT IDARTICULO || '|' || IDDEPOSITO || '|' || CantidadUd FROM STK_STOCK_UDKG ORDER BY 1",
          "SELECT IDARTICULO || '|' || IFNULL(STOCK, '') FROM STK_SALDOS_ARTICULOS ORDER BY 1"})
        for (std::string& s : columna(sql))
            filas.push_back(std::move(s));
    return filas;
}

} // namespace kvo::test
