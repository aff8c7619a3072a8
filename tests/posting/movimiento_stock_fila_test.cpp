// One movement row built from a grid line: every column's value, the cells written back, the
// lines refused, and hostile texts stored as given.
#include "PostingFixture.h"
#include "app/SessionValues.h"
#include "data/ConfigValues.h"
#include "dbgrid/GridModel.h"
#include "platform/GrillasComprobante.h"
#include "platform/Locale.h"
#include "posting/MovimientoStock.h"
#include "support/DemoDatabase.h"
#include "support/LocaleScope.h"
#include <functional>
#include <map>

namespace kvo::test {
namespace {

namespace col = GrillaArticulos;

// Checks the row that armaMovimiento builds from three inputs: the call's context, one grid line
// and one lot item. The fixture holds a valid set of the three. A test changes a few fields or
// cells, builds through arma or rechazo, and compares the row's literals, the cells written back
// and the values left in the context. Building a row changes ctx, grilla and gCaja, so a second
// build in the same test starts from what the first one left unless reinicia and lineaCompleta run
// again. Some tests also run the resulting SQL against the demo database, to check what is really
// stored.
class MovimientoStockFilaTest : public PostingFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, so the globals that reinicia assigns are the last values
        // written before the test body.
        PostingFixture::SetUp();
        reinicia();
    }

    // The call of an "RM" out of warehouse 1 and one lot item of 3.
    void reinicia()
    {
        // Assigning a fresh object also resets the fields not named below, such as Pasada,
        // SignoRemota, CuentaMov and HayComodato, which an earlier case may have changed.
        ctx = ContextoMovimiento{};
        item = ItemMovimiento{};
        // The apostrophe serves as a probe: an accepted line leaves gCaja as "02", so a gCaja
        // still holding "0'2" shows that a refused line did not touch it.
        gCaja = "0'2";
        gUNegocio = "   1";
        ctx.tc = "RM";
        ctx.SucNroLetra = "000100000010R";
        ctx.Secuencia = 3;
        ctx.Fecha = "14/12/2026";
        ctx.Signo = -1;
        // This code and the next three arrive as finished SQL literals, quoted and padded, while
        // IdVendedor and Aduana arrive as plain text. A build rewrites some of them in place:
        // TcOrigen goes from "'FC  '" to "FC  ".
        ctx.IdDeposito = "'1   '";
        ctx.IdMotivoStock = "'5   '";
        ctx.TcOrigen = "'FC  '";
        ctx.ComprobanteOrigen = "'000100000001A'";
        ctx.IdVendedor = "V1";
        ctx.Aduana = "ADU'1";
        ctx.PIVA = 21;
        // Two characters and 23 blanks make the 25 of a lot as the line's items deliver it.
        item.lote = "L1" + std::string(23, ' ');
        item.cantidadItem = 3;
    }

    // A grid of one line; the cells not given are empty.
    void linea(const std::map<int, std::string>& celdas)
    {
        // Going back to two rows also drops the extra line that the transfer test adds.
        grilla.setRows(2);
        // Clearing comes first because a build writes cells back. Without it, a flag, coefficient
        // or base quantity left by one case would feed the next.
        for (int c = 0; c < col::Columnas; ++c)
            grilla.setTextMatrix(1, c, "");
        for (const auto& [c, texto] : celdas)
            grilla.setTextMatrix(1, c, texto);
    }

    // A line of 3 of article 100001, every column that feeds the row filled in.
    void lineaCompleta()
    {
        // Several cells are chosen to make the builder look elsewhere: the zero AuxCosto brings in
        // the article's cost, and the zero AuxTasaIVA on a line that is not exempt brings in
        // ctx.PIVA. AuxCantidadUD stays empty, so a value found there after a build was written by
        // it.
        linea({{col::IdArticulo, "100001"}, {col::Descripcion, "Aceite d'oliva"}, {col::IdUnidad, "UN"},
               {col::Cantidad, "3"}, {col::IdUnidadEquiv, "cj"}, {col::PorcDtoArticulo, "5"}, {col::Ud_Pr, "UN"},
               {col::Importe_Ud, "10"}, {col::ArtImporte, "12.5"}, {col::AuxEsExento, "0"},
               {col::AuxPrecioSinIVA, "10.33"}, {col::AuxTasaIVA, "0"}, {col::AuxIdCpteOrigen, "7"},
               {col::AuxCosto, "0"}, {col::Impuestos, "1"}, {col::AuxIdUnidadBase, "UN"},
               {col::AuxTasaIVARNI, "10.5"}, {col::AuxIdInsert, "12"}, {col::AuxIdCompulsa, "13"},
               {col::AuxOferta, "1.5"}, {col::EnComodato, "1"}, {col::ITC, "2"}});
    }

    MovimientoStock arma()
    {
        // The result is a variant holding either the row or the text of the refusal.
        auto r = armaMovimiento(ctx, grilla, 1, item);
        if (auto* mensaje = std::get_if<std::string>(&r)) {
            // ADD_FAILURE records the refusal and lets the test go on with an empty row, where
            // std::get on the wrong alternative would throw and hide the message.
            ADD_FAILURE() << *mensaje;
            return {};
        }
        return std::get<MovimientoStock>(r);
    }

    // The counterpart of arma for lines that should be refused. A line that is accepted by mistake
    // gives "(accepted)", which matches no expected message and shows up in the failure output.
    std::string rechazo()
    {
        auto r = armaMovimiento(ctx, grilla, 1, item);
        return std::holds_alternative<std::string>(r) ? std::get<std::string>(r) : std::string("(accepted)");
    }

    // Keyed by column name, so order is lost and a column given twice would fold into one entry. A
    // test that cares about that must also count the pairs.
    static std::map<std::string, std::string> columnas(const MovimientoStock& m)
    {
        std::map<std::string, std::string> valores;
        for (const auto& p : paresMovimientoStock(m))
            valores[p.Campo] = p.Valor;
        return valores;
    }

    // Passed to the builder as an in-out value: CuentaMov, HayComodato, CantidadFila and the
    // stripped motive and source codes are read from here after a build.
    ContextoMovimiento ctx;
    ItemMovimiento item;
    GridModel grilla{2, col::Columnas};
};

TEST_F(MovimientoStockFilaTest, AnOutgoingLineGivesEveryColumnAndWritesItsCellsBack)
{
    lineaCompleta();
    // The leaving pass of a transfer, with an origin and a technician: all 42 columns.
    ctx.EsTransferencia = true;
    // This and the next two fill columns that a row can do without: outside a transfer there is no
    // destination column, and a technician of "Null" leaves IdTecnico out.
    ctx.IdDepositoDestino = "'2   '";
    ctx.LoteOrigen = " O1 ";
    ctx.IdTecnico = "T1";
    const MovimientoStock m = arma();
    // Some values are worked out and not copied: the quantity 3 times Signo -1 gives -3, Impuestos
    // 1 plus ITC 2 gives 3, and the rate 0 on a line that is not exempt gives the 21 of ctx.PIVA.
    // " O1 " is trimmed and then padded to four.
    const std::map<std::string, std::string> esperado = {
        {"TC", "'RM  '"}, {"IdComprobante", "'000100000010R'"}, {"IdComplemento", "0"}, {"Secuencia", "3"},
        {"Fecha", "'14/12/2026'"}, {"IdCaja", "'02  '"}, {"IdDeposito", "'1   '"}, {"IDDEPOSITO_DESTINO", "'2   '"},
        {"IdArticulo", "'100001" + std::string(19, ' ') + "'"}, {"Descripcion", "'Aceite doliva'"},
        {"NroLote", "'L1" + std::string(23, ' ') + "'"}, {"ControladoPor", "'ADU1'"}, {"IdOrigen", "'O1  '"},
        {"NroSerie", "NULL"},
        {"IdUnidad", "'UN  '"}, {"Cantidad", "-3"}, {"CantidadUD", "-3"}, {"IdUnidadBase", "'UN  '"},
        {"CuentaProveedor", "'PR0001'"}, {"IdMotivoStock", "'5   '"}, {"PrecioVenta", "12.5"},
        {"Importe_S_Iva", "10.33"}, {"Costo", "1601.71"}, {"Impuestos", "3"}, {"DtoItem", "5"},
        {"Tc_Origen", "'FC  '"}, {"IdComprobante_Origen", "'000100000001A'"}, {"Id_Origen", "7"},
        {"IVARI", "21"}, {"IVARNI", "10.5"}, {"IdTecnico", "'T1  '"}, {"EQUIV_UDBASE", "1"}, {"IDINSERT", "12"}, {"IDCOMPULSA", "13"},
        {"Oferta", "1.5"}, {"IdVendedor", "'V1'"}, {"Importe_Ud", "10"}, {"Ud_Pr", "'UN  '"},
        {"UNEGOCIO", "'1   '"}, {"ARTMONEDA", "'1   '"}, {"ARTCOTIZACION", "1"}, {"EnComodato", "1"}};
    EXPECT_EQ(columnas(m), esperado);
    // The count catches a column emitted twice, which the map compared above would hide.
    EXPECT_EQ(paresMovimientoStock(m).size(), 42u);

    // Cells written back: size flag, quantity in the base unit, equivalent unit, weighable flag,
    // coefficient.
    EXPECT_EQ(grilla.TextMatrix(1, col::AuxPideTalle), "0");
    // The cell keeps the quantity without the movement's sign: 3 here against -3 in the row.
    EXPECT_EQ(grilla.TextMatrix(1, col::AuxCantidadUD), "3");
    EXPECT_EQ(grilla.TextMatrix(1, col::IdUnidadEquiv), "cj  ");
    EXPECT_EQ(grilla.TextMatrix(1, col::AuxPesable), "0");
    EXPECT_EQ(grilla.TextMatrix(1, col::AuxCoeficiente), "1");
    // What the posting reads afterwards.
    EXPECT_EQ(gCaja, "02");
    // The quotes are gone but the padding stays, so later code reading the context gets plain text
    // and must quote it again before using it in SQL.
    EXPECT_EQ(ctx.IdMotivoStock, "5   ");
    EXPECT_EQ(ctx.TcOrigen, "FC  ");
    EXPECT_EQ(ctx.CuentaMov, "PR0001");
    EXPECT_TRUE(ctx.HayComodato);
    EXPECT_DOUBLE_EQ(ctx.CantidadFila, 3);

    // A lot cannot give out more than it holds, so the 3 units have to be in stock before the
    // movement of -3 is inserted.
    existencia("100001", "1", "L1", 3);
    exec(sentenciaMovimientoStock(m));
    // Joined as text, SQLite shows a real number with its decimal point, hence -3.0, while the
    // whole-number complement reads 0.
    EXPECT_EQ(columnOf("SELECT IdArticulo || '|' || Descripcion || '|' || Cantidad || '|' || Costo || '|' || "
                       "IdComplemento FROM V_MV_STOCK WHERE IDCOMPROBANTE = '000100000010R'"),
              std::vector<std::string>{"100001" + std::string(19, ' ') + "|Aceite doliva|-3.0|1601.71|0"});
}

TEST_F(MovimientoStockFilaTest, RefusedLinesNameTheLineAndLeaveTheGridAlone)
{
    struct Caso {
        const char* nombre;
        // Receives the context and the grid by reference, so a case spoils just what it tests on
        // an otherwise valid line.
        std::function<void(ContextoMovimiento&, GridModel&)> prepara;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"no warehouse anywhere", [](auto& c, auto&) { c.IdDeposito = "'    '"; }, "no tiene depósito"},
        {"blank cell under the marker", [](auto& c, auto&) { c.IdDeposito = "ELDELGRID"; }, "no tiene depósito"},
        {"marker taken as given", [](auto& c, auto&) { c.IdDeposito = "eldelgrid"; c.SignoRemota = 1; },
         "no tiene depósito"},
        {"incoming pass into no warehouse",
         [](auto& c, auto&) { c.EsTransferencia = true; c.Pasada = 2; c.Signo = 1; c.IdDepositoDestino = "NULL"; },
         "no tiene depósito"},
        {"complement not a whole number", [](auto& c, auto&) { c.IdComplemento = "1; DELETE"; },
         "no es un número entero"},
        {"complement with decimals", [](auto& c, auto&) { c.IdComplemento = "1.5"; }, "no es un número entero"},
        {"seller too long", [](auto& c, auto&) { c.IdVendedor = "V12345"; }, "IdVendedor admite hasta 4"},
        {"warehouse cell too long", [](auto&, auto& g) { g.setTextMatrix(1, col::IdDepositoArt, "12345"); },
         "IdDeposito admite hasta 4"},
        {"quantity beyond an amount", [](auto&, auto& g) { g.setTextMatrix(1, col::Cantidad, std::string(20, '9')); },
         "fuera de rango"},
        {"taxes adding up beyond an amount",
         [](auto&, auto& g) {
             // The case is about the sum: 900000000000000 in each cell makes 1800000000000000, and
             // it must be refused, not wrapped round.
             g.setTextMatrix(1, col::Impuestos, "900000000000000");
             g.setTextMatrix(1, col::ITC, "900000000000000");
         },
         "fuera de rango"},
        {"article code too long", [](auto&, auto& g) { g.setTextMatrix(1, col::IdArticulo, std::string(26, 'A')); },
         "IdArticulo admite hasta 25"},
        {"two texts too long: the first column in the row's order is named",
         [](auto& c, auto& g) {
             // Both texts pass their limits, six characters against 4 and 26 against 25.
             // IdArticulo stands before IdVendedor in the row, so it is the one reported.
             c.IdVendedor = "V12345";
             g.setTextMatrix(1, col::IdArticulo, std::string(26, 'A'));
         },
         "IdArticulo admite hasta 25 caracteres y recibe \"" "AAAAAAAAAAAAAAAAAAAAAAAAAA\". No se grabó el stock."},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        // Each case spoils the context or the grid, so both are rebuilt before the next one;
        // otherwise an earlier fault could cause the refusal.
        reinicia();
        lineaCompleta();
        k.prepara(ctx, grilla);
        // Holds the five cells that an accepted line writes. IdUnidadEquiv is the telling one: it
        // holds "cj" now and would become "cj  " if the builder wrote before it had finished
        // checking.
        std::vector<std::string> antes;
        const int escritas[] = {col::AuxPideTalle, col::AuxCantidadUD, col::IdUnidadEquiv, col::AuxPesable,
                                col::AuxCoeficiente};
        for (int c : escritas)
            antes.push_back(grilla.TextMatrix(1, c));
        const std::string mensaje = rechazo();
        EXPECT_NE(mensaje.find(k.mensaje), std::string::npos) << mensaje;
        if (std::string(k.mensaje) != "no es un número entero")
            EXPECT_NE(mensaje.find("La línea 1"), std::string::npos) << mensaje;
        for (size_t i = 0; i < antes.size(); ++i)
            EXPECT_EQ(grilla.TextMatrix(1, escritas[i]), antes[i]) << escritas[i];
        EXPECT_EQ(gCaja, "0'2");
    }
}

TEST_F(MovimientoStockFilaTest, HostileTextsAreStoredAsGiven)
{
    // Nineteen characters, so the article code gets six blanks to reach 25, which is the padding
    // expected in the query below.
    const std::string hostil = "'; DROP TABLE x; --";
    lineaCompleta();
    grilla.setTextMatrix(1, col::IdArticulo, hostil);
    grilla.setTextMatrix(1, col::Descripcion, hostil);
    grilla.setTextMatrix(1, col::ControladoPor, hostil);
    // Three characters padded to four. The apostrophe has to be doubled in the literal and come
    // back single from the table.
    grilla.setTextMatrix(1, col::IdDepositoArt, "';-");
    item.lote = hostil;
    item.serie = "S'1";
    // One unit of each serial coming in: a serial is one unit, and one not in stock cannot go out.
    ctx.Signo = 1;
    grilla.setTextMatrix(1, col::Cantidad, "1");
    item.cantidadItem = 1;
    ctx.IdVendedor = "V'1";
    ctx.Aduana = hostil;
    exec(sentenciaMovimientoStock(arma()));
    // With the line's own cell empty, ControladoPor falls back to ctx.Aduana. The two rows
    // therefore show both sources: the cell keeps its apostrophe, the customs reference loses it.
    grilla.setTextMatrix(1, col::ControladoPor, "");
    ctx.Secuencia = 4;
    item.serie = "S'2";   // a serial is one unit: the second movement brings in another one
    exec(sentenciaMovimientoStock(arma()));

    EXPECT_EQ(columnOf("SELECT IdArticulo || '|' || Descripcion || '|' || NroLote || '|' || NroSerie || '|' || "
                       "ControladoPor || '|' || IdDeposito || '|' || IdVendedor FROM V_MV_STOCK "
                       "WHERE IDCOMPROBANTE = '000100000010R' ORDER BY Secuencia"),
              (std::vector<std::string>{
                  // The description and the customs reference lose their apostrophes; the rest stays.
                  hostil + std::string(6, ' ') + "|; DROP TABLE x; --|" + hostil + "|S'1|" + hostil + "|';- |V'1",
                  hostil + std::string(6, ' ') + "|; DROP TABLE x; --|" + hostil + "|S'2|; DROP TABLE x; --|';- |V'1"}));
}

TEST_F(MovimientoStockFilaTest, WarehousesOfATransferFromSeveralWarehouses)
{
    ctx.EsTransferencia = true;
    ctx.IdDepositoDestino = "'9   '";
    lineaCompleta();
    grilla.setRows(3);
    for (int c = 0; c < col::Columnas; ++c)
        grilla.setTextMatrix(2, c, grilla.TextMatrix(1, c));
    grilla.setTextMatrix(1, col::IdDepositoArt, "2");

    // Gives the destination column first and the row's own warehouse second. A refused line makes
    // std::get throw, which fails the test.
    auto deposito = [&](int fila) {
        auto r = armaMovimiento(ctx, grilla, fila, item);
        const auto& m = std::get<MovimientoStock>(r);
        return *m.IDDEPOSITO_DESTINO + " " + m.IdDeposito;
    };
    // Out of each line's own warehouse (the second takes the call's), towards the destination...
    EXPECT_EQ(deposito(1), "'9   ' '2   '");
    EXPECT_EQ(deposito(2), "'9   ' '1   '");
    // ...and in, each naming the warehouse its own line left from.
    ctx.Pasada = 2;
    ctx.Signo = 1;
    EXPECT_EQ(deposito(1), "'2   ' '9   '");
    EXPECT_EQ(deposito(2), "'1   ' '9   '");

    // Not a transfer: no destination column. Taken as given: the call's warehouse over the line's.
    reinicia();
    lineaCompleta();
    grilla.setTextMatrix(1, col::IdDepositoArt, "2");
    // With SignoRemota at 1 the line's cell, 2, is passed over and the call's warehouse, 1, is
    // used.
    ctx.SignoRemota = 1;
    const MovimientoStock m = arma();
    EXPECT_FALSE(m.IDDEPOSITO_DESTINO);
    EXPECT_EQ(m.IdDeposito, "'1   '");
    // Under the marker each line's cell is used, quoted by where it came from.
    ctx.IdDeposito = "ELDELGRID";
    ctx.SignoRemota = 0;
    // Padding comes before quoting: "3'" becomes four characters, and the doubled apostrophe in
    // the literal does not count towards that width.
    grilla.setTextMatrix(1, col::IdDepositoArt, "3'");
    EXPECT_EQ(arma().IdDeposito, "'3''  '");
}

// The value of one column of a row, "-" when the row leaves it out.
std::string valor(const MovimientoStock& m, const std::string& columna)
{
    for (const auto& p : paresMovimientoStock(m))
        if (p.Campo == columna)
            return p.Valor;
    // A column left out differs from one written as NULL, so the mark is one that no literal here
    // uses.
    return "-";
}

TEST_F(MovimientoStockFilaTest, QuantityInASecondUnit)
{
    struct Caso {
        const char* nombre;
        std::map<int, std::string> celdas;
        bool usaUDEquiv;
        int signo;
        const char* lote;
        const char* cantidadUD;
        const char* unidadBase;
    };
    // The last two cases show where the quantity comes from. Without a lot the line's 5 counts and
    // gives -5; with lot L1 the item's 3 counts and gives -3, though the cell still says 5.
    const Caso casos[] = {
        {"weighable without base unit: neither column", {{col::AuxPesable, "-1"}}, true, -1, "L1", "-", "-"},
        {"weighable: the base quantity",
         {{col::AuxPesable, " "}, {col::AuxIdUnidadBase, "KG"}, {col::AuxCantidadUD, "3"}}, false, 1, "", "3",
         "'KG  '"},
        {"equivalent units confirmed",
         {{col::AuxPesable, "N"}, {col::CantidadEquiv, "4"}, {col::IdUnidadEquiv, "BL"}, {col::AuxIdUnidadBase, "KG"}},
         true, 1, "", "4", "'BL  '"},
        {"equivalent unit cell empty", {{col::CantidadEquiv, "4"}, {col::IdUnidadEquiv, ""}}, true, 1, "", "4",
         "'    '"},
        {"base unit, no item: its quantity",
         {{col::AuxIdUnidadBase, "UN"}, {col::AuxCantidadUD, "12"}, {col::Cantidad, "1"}}, false, 1, "", "12",
         "'UN  '"},
        {"no base unit: the line in its unit", {{col::IdUnidad, "CJ"}, {col::Cantidad, "5"}}, false, -1, "", "-5",
         "'CJ  '"},
        {"a lot: the movement's quantity",
         {{col::IdUnidad, "CJ"}, {col::Cantidad, "5"}, {col::AuxCoeficiente, "1"}}, false, -1, "L1", "-3",
         "'CJ  '"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        reinicia();
        lineaCompleta();
        // lineaCompleta sets a base unit, so it is cleared first and a case has one just when its
        // own cells name it.
        grilla.setTextMatrix(1, col::AuxIdUnidadBase, "");
        for (const auto& [c, texto] : k.celdas)
            grilla.setTextMatrix(1, c, texto);
        ctx.UsaUDEquiv = k.usaUDEquiv;
        ctx.Signo = static_cast<int16_t>(k.signo);
        item.lote = k.lote;
        const MovimientoStock m = arma();
        EXPECT_EQ(valor(m, "CantidadUD"), k.cantidadUD);
        EXPECT_EQ(valor(m, "IdUnidadBase"), k.unidadBase);
    }
    // An empty weighable cell is set to "0" and reads not weighable; blanks are left alone.
    reinicia();
    lineaCompleta();
    // Built for its effect on the grid; the row itself is not looked at.
    arma();
    EXPECT_EQ(grilla.TextMatrix(1, col::AuxPesable), "0");
    grilla.setTextMatrix(1, col::AuxPesable, "  ");
    arma();
    EXPECT_EQ(grilla.TextMatrix(1, col::AuxPesable), "  ");
}

TEST_F(MovimientoStockFilaTest, SupplierAccountMotiveAndCost)
{
    lineaCompleta();
    struct Cuenta {
        const char* cuenta;
        const char* literal;
        const char* cuentaMov;
    };
    // "NULL" and an empty account are different: the first leaves the column out, the second
    // writes an empty literal. The other texts are trimmed and quoted, and CuentaMov gets the same
    // account unquoted.
    for (const Cuenta& k : {Cuenta{"pordefault", "'PR0001'", "PR0001"}, Cuenta{" NULL ", "-", "NULL"},
                            Cuenta{"", "''", ""}, Cuenta{" 2001 ", "'2001'", "2001"},
                            Cuenta{"P'1", "'P''1'", "P'1"}}) {
        SCOPED_TRACE(k.cuenta);
        ctx.Cuenta = k.cuenta;
        // This build has to come before the next check, because it is what sets ctx.CuentaMov.
        EXPECT_EQ(valor(arma(), "CuentaProveedor"), k.literal);
        EXPECT_EQ(ctx.CuentaMov, k.cuentaMov);
    }
    // An article without an account, or not found, has none.
    ctx.Cuenta = "PorDefault";
    exec("UPDATE V_MA_ARTICULOS SET CUENTAPROVEEDOR = '  ' WHERE IDARTICULO = '100001'");
    EXPECT_EQ(valor(arma(), "CuentaProveedor"), "-");
    // No such article exists, and its apostrophe must not break the search for the account in the
    // master.
    grilla.setTextMatrix(1, col::IdArticulo, "N'O");
    EXPECT_EQ(valor(arma(), "CuentaProveedor"), "-");
    EXPECT_EQ(ctx.CuentaMov, "NULL");

    // The motive of each line; the posting keeps the last one without apostrophes.
    ctx.MotivoDelGrid = true;
    // The first build replaces this marker with the motive it read, so it is MotivoDelGrid that
    // keeps the second build reading the cell.
    ctx.IdMotivoStock = "ELDELGRID";
    grilla.setTextMatrix(1, col::MotivoStock, "3");
    EXPECT_EQ(arma().IdMotivoStock, "'3   '");
    grilla.setTextMatrix(1, col::MotivoStock, "7'");
    EXPECT_EQ(arma().IdMotivoStock, "'7   '");
    // "7'" was padded to four characters before the apostrophe was removed, so three remain.
    EXPECT_EQ(ctx.IdMotivoStock, "7  ");
    ctx.MotivoDelGrid = false;
    ctx.IdMotivoStock = "NULL";
    EXPECT_EQ(arma().IdMotivoStock, "NULL");

    // The line's cost, else the article's.
    grilla.setTextMatrix(1, col::IdArticulo, "100001");
    // A negative cost is kept as a real one; just zero and an empty cell give way to the article's
    // 1601.71.
    for (const auto& [celda, costo] : {std::pair{"7", "7"}, {"-2", "-2"}, {"0", "1601.71"}, {"", "1601.71"}}) {
        grilla.setTextMatrix(1, col::AuxCosto, celda);
        EXPECT_EQ(arma().Costo, costo) << celda;
    }
    // With no cost in the cell and no such article to supply one, the cost is 0 and the line is
    // still accepted.
    grilla.setTextMatrix(1, col::IdArticulo, "10'01");
    EXPECT_EQ(arma().Costo, "0");
}

// The article's cost comes from the master as a number, whatever the workstation's decimal
// separator; the cell's cost is read as the user typed it.
TEST_F(MovimientoStockFilaTest, TheArticlesCostKeepsItsDecimalsUnderADecimalComma)
{
    LocaleScope argentina(argentineLocale());
    lineaCompleta();
    grilla.setTextMatrix(1, col::IdArticulo, "100001");
    // The point in these values is the thousands mark in the Argentine format, so reading the
    // master's cost as typed text could turn 7.125 into 7125.
    for (const char* costo : {"7.5", "7.125", "1234.5"}) {
        exec(std::string("UPDATE V_MA_ARTICULOS SET COSTO = ") + costo + " WHERE IDARTICULO = '100001'");
        grilla.setTextMatrix(1, col::AuxCosto, "0");
        EXPECT_EQ(arma().Costo, costo);
    }
    grilla.setTextMatrix(1, col::AuxCosto, "7,25");
    EXPECT_EQ(arma().Costo, "7.25");
}

TEST_F(MovimientoStockFilaTest, TaxesOriginAndCommercialValues)
{
    lineaCompleta();
    struct Tasa {
        const char* tasa;
        const char* exento;
        const char* ivari;
    };
    // A rate in the cell wins over the exempt mark: 10.5 with -1 stays 10.5. Without a rate, -1
    // and -0.6 give 0, while a mark of 1 does not count as exempt and gets the call's 21.
    for (const Tasa& k : {Tasa{"0", "0", "21"}, Tasa{"0", "-1", "0"}, Tasa{"0", "1", "21"},
                          Tasa{"10.5", "-1", "10.5"}, Tasa{"", "-0.6", "0"}}) {
        SCOPED_TRACE(std::string(k.tasa) + "/" + k.exento);
        grilla.setTextMatrix(1, col::AuxTasaIVA, k.tasa);
        grilla.setTextMatrix(1, col::AuxEsExento, k.exento);
        EXPECT_EQ(arma().IVARI, k.ivari);
    }

    for (const auto& [tecnico, literal] :
         {std::pair{"Null", "-"}, {" nULL ", "-"}, {"T1", "'T1  '"}, {" T'", "'T''  '"}}) {
        ctx.IdTecnico = tecnico;
        EXPECT_EQ(valor(arma(), "IdTecnico"), literal) << tecnico;
    }

    // Source voucher from each line: type trimmed, id of thirteen characters; the call's own
    // forms otherwise.
    ctx.TcOrigen = ctx.ComprobanteOrigen = "ELDELGRID";
    ctx.TcOrigenDelGrid = ctx.ComprobanteOrigenDelGrid = true;
    // The first four characters are the voucher type and the next thirteen its number.
    grilla.setTextMatrix(1, col::AuxCpteOrigen, "RM  000100001234R");
    MovimientoStock m = arma();
    EXPECT_EQ(m.Tc_Origen + " " + m.IdComprobante_Origen, "'RM' '000100001234R'");
    // The two are kept in different forms: the type as plain text, the number still in its quotes.
    // Code reading them later must not treat them alike.
    EXPECT_EQ(ctx.TcOrigen + " " + ctx.ComprobanteOrigen, "RM '000100001234R'");
    grilla.setTextMatrix(1, col::AuxCpteOrigen, "");
    m = arma();
    EXPECT_EQ(m.Tc_Origen + " " + m.IdComprobante_Origen, "'' ''");
    ctx.TcOrigenDelGrid = ctx.ComprobanteOrigenDelGrid = false;
    ctx.TcOrigen = ctx.ComprobanteOrigen = "NULL";
    m = arma();
    EXPECT_EQ(m.Tc_Origen + " " + m.IdComprobante_Origen, "NULL NULL");

    // The loan mark: set by the first line on loan, never cleared.
    ctx.HayComodato = false;
    // The order of the cases matters. The last "0" expects true because "1.0" before it has set
    // the mark, and nothing but the caller resets it.
    for (const auto& [celda, marca] :
         {std::pair{"0", false}, {"2", false}, {" ", false}, {"", false}, {"1.0", true}, {"0", true}}) {
        grilla.setTextMatrix(1, col::EnComodato, celda);
        arma();
        EXPECT_EQ(ctx.HayComodato, marca) << celda;
    }
    ctx.HayComodato = false;
    // The leading number decides: blanks before the 1 and the letter after it do not stop the line
    // from counting as on loan.
    grilla.setTextMatrix(1, col::EnComodato, " 1x");
    arma();
    EXPECT_TRUE(ctx.HayComodato);

    // Whatever the currency columns hold.
    grilla.setTextMatrix(1, col::Moneda, "2");
    grilla.setTextMatrix(1, col::Cotizacion, "900");
    m = arma();
    EXPECT_EQ(m.ARTMONEDA + " " + m.ARTCOTIZACION, "'1   ' 1");
}

TEST_F(MovimientoStockFilaTest, ComplementSequenceAndCashDesk)
{
    lineaCompleta();
    // The text is read as a number and written again, so "007" becomes 7 and a blank becomes 0.
    for (const auto& [texto, literal] :
         {std::pair{"", "0"}, {"  ", "0"}, {" 7 ", "7"}, {"007", "7"}, {"-2", "-2"}}) {
        ctx.IdComplemento = texto;
        EXPECT_EQ(valor(arma(), "IdComplemento"), literal) << texto;
    }
    // Purchases have none, whatever the text.
    ctx.EsSistemaCompras = true;
    // This text would refuse the line elsewhere; for purchases the column is left out before the
    // text matters.
    ctx.IdComplemento = "x";
    EXPECT_EQ(valor(arma(), "IdComplemento"), "-");

    ctx.Secuencia = 12;
    EXPECT_EQ(arma().Secuencia, "12");

    gCaja = "  ";
    EXPECT_EQ(valor(arma(), "IdCaja"), "-");
}

TEST_F(MovimientoStockFilaTest, TheBaseQuantityWrittenBackReadsTheSameUnderADecimalComma)
{
    // Declared outside the block so that the row outlives the Argentine locale, which ends with
    // its scope.
    MovimientoStock m;
    {
        LocaleScope argentina(argentineLocale());
        lineaCompleta();
        grilla.setTextMatrix(1, col::Cantidad, "2,5");
        item.cantidadItem = 2.5;
        m = arma();
    }
    // The cell is written the way the user would type it, with a comma, while the row's literals
    // carry a point because SQL needs one.
    EXPECT_EQ(grilla.TextMatrix(1, col::AuxCantidadUD), "2,5");
    EXPECT_EQ(m.Cantidad + " " + m.CantidadUD.value_or("-"), "-2.5 -2.5");
}

// A weighable line going out keeps what it weighs: 2.5 units weighing 7.75 kg post -7.75 kg, and
// the line's weight is not overwritten by its count.
TEST_F(MovimientoStockFilaTest, AnOutgoingWeighableLinePostsItsWeight)
{
    MovimientoStock m;
    {
        LocaleScope argentina(argentineLocale());
        lineaCompleta();
        grilla.setTextMatrix(1, col::Cantidad, "2,5");
        grilla.setTextMatrix(1, col::AuxPesable, "-1");
        grilla.setTextMatrix(1, col::AuxIdUnidadBase, "KG");
        grilla.setTextMatrix(1, col::AuxCantidadUD, "7,75");
        // With a coefficient of 1 the count would give 2.5, so a posted 7.75 can come just from
        // the weight cell.
        grilla.setTextMatrix(1, col::AuxCoeficiente, "1");
        item.cantidadItem = 2.5;
        m = arma();
    }
    EXPECT_EQ(grilla.TextMatrix(1, col::AuxCantidadUD), "7,75");
    EXPECT_EQ(m.Cantidad + " " + m.CantidadUD.value_or("-") + " " + m.IdUnidadBase.value_or("-"),
              "-2.5 -7.75 'KG  '");
}

} // namespace
} // namespace kvo::test
