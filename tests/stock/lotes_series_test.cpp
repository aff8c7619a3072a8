// The lots and series dialog on the demo database: entry and choice modes, the stock rows less
// what other lines take, the proposal, the cell check and the acceptance with its lists.
#include "StockFixture.h"
#include "platform/Caracter255.h"
#include "stock/FrmCargaLotesySeries.h"
#include "support/LocaleScope.h"

namespace kvo::test {
namespace {

const std::string y(kCaracter255);

class LotesSeriesTest : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        // Warehouse 9: lot LA holds 5 and lot LB 3 of the vanilla yogurt.
        exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES "
             "('100156', '9', 'LA', NULL, 'P1', 5), ('100156', '9', 'LB', NULL, 'P1', 3)");
    }

    // Choice mode as PideSerieLote_Salidas loads it.
    static void eleccion(FrmCargaLotesySeries& f, double cantidad, const std::string& articulo = "100156",
                         const std::string& deposito = "9   ", bool lote = true, bool serie = false)
    {
        f.Cantidad = cantidad;
        f.Articulo = articulo;
        f.EsConsultaDeSerieLote = true;
        f.EsLote = lote;
        f.EsSerie = serie;
        f.Deposito = deposito;
        f.MostrarForm = true;
        f.CargaDatos();
    }
    static void entrada(FrmCargaLotesySeries& f, double cantidad, bool serie, bool lote, bool talle = false)
    {
        f.Cantidad = cantidad;
        f.EsSerie = serie;
        f.EsLote = lote;
        f.EsTalle = talle;
        f.Articulo = "100156";
        f.CargaDatos();
    }
    static std::vector<std::string> columna(const FrmCargaLotesySeries& f, int c)
    {
        std::vector<std::string> v;
        for (int r = 1; r < f.MSFlexGrid1.Rows(); ++r)
            v.push_back(f.MSFlexGrid1.TextMatrix(r, c));
        return v;
    }
    using V = std::vector<std::string>;
};

TEST_F(LotesSeriesTest, ChoiceProposesFromTheFirstRowsAndReturnsEveryRow)
{
    FrmCargaLotesySeries f;
    eleccion(f, 7);
    EXPECT_EQ(f.Caption, "Números de Lote (Deposito: 9   )");
    EXPECT_EQ(columna(f, 0), (V{"LA", "LB", ""}));
    EXPECT_EQ(columna(f, 2), (V{"5", "3", ""}));
    EXPECT_EQ(columna(f, 3), (V{"5", "2", "0"}));
    f.CmdAceptar_Click();
    EXPECT_TRUE(f.aceptado);
    EXPECT_EQ(f.Lotes, "|LA" + y + "|LB" + y + "|");
    EXPECT_EQ(f.Series, "|5|2|");
    EXPECT_EQ(f.Cantidad, 7);

    // A quantity the user blanked goes out as "-", as a row left blank in entry does.
    FrmCargaLotesySeries blanqueada;
    eleccion(blanqueada, 5);
    ASSERT_EQ(columna(blanqueada, 3), (V{"5", "0", "0"}));
    blanqueada.MSFlexGrid1.setCurrentCell(2, 3);
    blanqueada.MsflexGridEdt(8);
    blanqueada.TxtEdit.Text = "";
    blanqueada.TxtEdit_KeyDown(13);
    ASSERT_EQ(columna(blanqueada, 3), (V{"5", "", "0"}));
    blanqueada.CmdAceptar_Click();
    EXPECT_TRUE(blanqueada.aceptado);
    EXPECT_EQ(blanqueada.Series, "|5|-|");
}

TEST_F(LotesSeriesTest, AShortSumIsAskedAboutOrRefusedWhenNoWindowShows)
{
    FrmCargaLotesySeries f;
    eleccion(f, 10);
    EXPECT_EQ(columna(f, 3), (V{"5", "3", "0"}));
    user_->expectMessage("Es Menor a la solicitada", mb::No).expectMessage("Debe Ajustar la suma de las cantidades a :10");
    f.CmdAceptar_Click();
    EXPECT_FALSE(f.aceptado);
    user_->expectMessage("Es Menor a la solicitada", mb::Yes);
    f.CmdAceptar_Click();
    EXPECT_TRUE(f.aceptado);
    EXPECT_EQ(f.Cantidad, 8);
    EXPECT_EQ(f.Series, "|5|3|");

    FrmCargaLotesySeries oculto;
    eleccion(oculto, 10);
    oculto.MostrarForm = false;
    oculto.Lotes = "";   // as the driver sets them before loading: nothing chosen before
    user_->expectMessage("El Stock es Menor a la cantidad solicitada ");
    oculto.CmdAceptar_Click();
    EXPECT_FALSE(oculto.aceptado);
    EXPECT_EQ(oculto.Lotes, "");
    EXPECT_EQ(oculto.Cantidad, 10);

    // Nothing in stock and nothing chosen before: no rows, and a sum of 0 accepted gives empty
    // lists, not lists of nothing.
    FrmCargaLotesySeries vacia;
    eleccion(vacia, 2, "100001");
    ASSERT_EQ(vacia.MSFlexGrid1.Rows(), 1);
    user_->expectMessage("Es Menor a la solicitada", mb::Yes);
    vacia.CmdAceptar_Click();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_TRUE(vacia.aceptado);
    EXPECT_EQ(vacia.Cantidad, 0);
    EXPECT_EQ(vacia.Lotes, "");
    EXPECT_EQ(vacia.Series, "");
}

TEST_F(LotesSeriesTest, AnEarlierChoiceIsPutBackAndItsVanishedLotsListedWithoutStock)
{
    // Put back no larger than what each lot holds now: what went out since is said, not taken again.
    FrmCargaLotesySeries f;
    f.Lotes = "|LB" + y + "|LZ" + y + "|";
    f.Series = "|4|1|";
    user_->expectMessage("Lo elegido antes para la línea ya no está en stock:\r\n"
                         "El lote LB tiene 3 en stock en el depósito 9: se toma 3 en lugar de 4.\r\n"
                         "El lote LZ tiene 0 en stock en el depósito 9: se toma 0 en lugar de 1.");
    eleccion(f, 5);
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(columna(f, 0), (V{"LA", "LB", "LZ", ""}));
    EXPECT_EQ(columna(f, 2), (V{"5", "3", "0", ""}));
    // The rest comes from the lot that still has it.
    EXPECT_EQ(columna(f, 3), (V{"2", "3", "0", "0"}));
    f.CmdAceptar_Click();
    EXPECT_TRUE(f.aceptado);
    EXPECT_EQ(f.Lotes, "|LA" + y + "|LB" + y + "|LZ" + y + "|");
    EXPECT_EQ(f.Series, "|2|3|0|");
    EXPECT_EQ(f.Cantidad, 5);

    // Other lines already take more of LA than it holds: nothing of it, never less than nothing.
    FrmCargaLotesySeries sobrepasado;
    sobrepasado.LotesExistentes = "|LA" + y + "|";
    sobrepasado.SeriesExistentes = "|6|";
    sobrepasado.Lotes = "|LA" + y + "|";
    sobrepasado.Series = "|1|";
    user_->expectMessage("Lo elegido antes para la línea ya no está en stock:\r\n"
                         "El lote LA tiene 0 en stock en el depósito 9: se toma 0 en lugar de 1.");
    eleccion(sobrepasado, 1);
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_EQ(columna(sobrepasado, 3), (V{"0", "1", "0"}));

    // A choice the stock still holds comes back as it was, unsaid.
    FrmCargaLotesySeries igual;
    igual.Lotes = "|LB" + y + "|";
    igual.Series = "|2|";
    const size_t dichos = user_->shown().size();
    eleccion(igual, 2);
    EXPECT_EQ(columna(igual, 3), (V{"0", "2", "0"}));
    EXPECT_EQ(user_->shown().size(), dichos);

    // Without stock rows only the earlier items show, and no blank row.
    FrmCargaLotesySeries sinStock;
    sinStock.Lotes = "|LZ" + y + "|";
    sinStock.Series = "|2|";
    eleccion(sinStock, 2, "100001");
    EXPECT_EQ(columna(sinStock, 0), (V{"LZ"}));
    EXPECT_EQ(columna(sinStock, 3), (V{"0"}));
}

TEST_F(LotesSeriesTest, SerialsKeepTheirLotAndSerialAsOneKey)
{
    // 300002 in warehouse 1: B2405 with BRC-1001 and BRC-1002, B2406 with BRC-1003.
    FrmCargaLotesySeries f;
    f.LotesExistentes = "|B2405" + y + "BRC-1001|";
    f.SeriesExistentes = "|1|";
    f.Lotes = "|B2405" + y + "BRC-1002|";
    f.Series = "|1|";
    eleccion(f, 1, "300002", "1   ", true, true);
    EXPECT_EQ(f.Caption, "Números de Lote y Serie (Deposito: 1   )");
    EXPECT_EQ(columna(f, 0), (V{"B2405", "B2405", "B2406", ""}));
    EXPECT_EQ(columna(f, 1), (V{"BRC-1001", "BRC-1002", "BRC-1003", ""}));
    EXPECT_EQ(columna(f, 2), (V{"0", "1", "1", ""}));
    EXPECT_EQ(columna(f, 3), (V{"0", "1", "0", "0"}));
}

TEST_F(LotesSeriesTest, CodesWithAnApostropheAreQuotedSafely)
{
    exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES "
         "('A''1', '9''', 'L''1', NULL, NULL, 2)");
    FrmCargaLotesySeries f;
    eleccion(f, 1, "A'1", "9'");
    EXPECT_EQ(columna(f, 0), (V{"L'1", ""}));
    EXPECT_TRUE(user_->shown().empty());
}

TEST_F(LotesSeriesTest, ALotHeldInTwoPositionsIsOneRowAndOtherLinesLowerItsStock)
{
    // Demo: 100156 lot L2407 lies in F01 (30) and F (6) of warehouse 2.
    FrmCargaLotesySeries f;
    f.LotesExistentes = "|L2407" + y + "|";
    f.SeriesExistentes = "|3|";
    eleccion(f, 1, "100156", "2   ");
    EXPECT_EQ(columna(f, 0), (V{"L2406", "L2407", ""}));
    EXPECT_EQ(columna(f, 2), (V{"40", "33", ""}));
}

TEST_F(LotesSeriesTest, TheQuantityCheckRefusesNegativesFractionsAndLotsBeyondStock)
{
    LocaleScope ar(argentineLocale());
    const struct {
        bool lotes;   // a lots-only choice, else a serials choice
        const char* texto;
        const char* mensaje;   // nullptr: taken
    } casos[] = {
        {true, "-1", "La Cantidad no puede ser Menor a Cero"},
        {true, "2,5", "No Puede Informase Cantidades que no Sean Enteras"},
        {true, "12,5", "No Puede Informase Cantidades que no Sean Enteras"},
        {true, "32767,5", "No Puede Informase Cantidades que no Sean Enteras"},
        {true, "6", "La Cantidad supera a la cantidad disponible en Stock"},
        {true, "5", nullptr},
        {false, "6", nullptr},
    };
    for (const auto& c : casos) {
        FrmCargaLotesySeries f;
        eleccion(f, 1, "100156", "9   ", c.lotes, !c.lotes);
        f.MSFlexGrid1.setCurrentCell(1, 3);   // LA holds 5
        f.MsflexGridEdt(' ');
        ASSERT_EQ(f.TxtEdit.DataField, "Cantidad");
        f.TxtEdit.Text = c.texto;
        if (c.mensaje)
            user_->expectMessage(c.mensaje);
        f.CampoValida(f.TxtEdit);
        EXPECT_EQ(f.mCampoInvalido, c.mensaje != nullptr) << c.texto;
        if (!c.mensaje) {
            EXPECT_EQ(f.IdDeposito, "9   ");
        }
    }
}

TEST_F(LotesSeriesTest, TheListSeparatorTypedInACellIsRefusedAndNothingReachesTheCell)
{
    const struct {
        const char* nombre;
        bool eleccion;   // a choice from stock, else an entry
        bool serie;
        int columna;
        const char* texto;
    } casos[] = {
        {"lot typed in entry", false, false, 1, "L1|L2"},
        {"serial typed in entry", false, true, 1, "|S1"},
        {"quantity of a lot chosen", true, false, 3, "2|"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmCargaLotesySeries f;
        if (c.eleccion)
            eleccion(f, 1);
        else
            entrada(f, 2, c.serie, !c.serie);
        const std::string antes = f.MSFlexGrid1.TextMatrix(1, c.columna);
        f.MSFlexGrid1.setCurrentCell(1, c.columna);
        f.MsflexGridEdt(' ');
        f.TxtEdit.Text = c.texto;
        user_->expectMessage("El carácter \"|\" no puede formar parte de un lote, una serie, un talle ni una posición");
        f.TxtEdit_KeyDown(13);
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_TRUE(f.mCampoInvalido);
        EXPECT_TRUE(f.TxtEdit.Visible);   // open until mended
        EXPECT_EQ(f.MSFlexGrid1.TextMatrix(1, c.columna), antes);
        if (!c.eleccion) {
            EXPECT_EQ(f.MSFlexGrid1.TextMatrix(2, c.columna), "");   // row 1 fills nothing below
        }
    }
}

TEST_F(LotesSeriesTest, EntryModeBuildsOneRowPerUnitAndCaptionsByKind)
{
    FrmCargaLotesySeries serie;
    entrada(serie, 3, true, false);
    EXPECT_EQ(serie.Caption, "Números de Serie (Deposito: )");
    EXPECT_EQ(serie.MSFlexGrid1.Rows(), 4);
    EXPECT_EQ(serie.MSFlexGrid1.TextMatrix(0, 1), "Número de Serie");
    EXPECT_EQ(serie.MSFlexGrid1.ColWidth(0), 0);

    FrmCargaLotesySeries medio;
    entrada(medio, 2.5, false, true);
    EXPECT_EQ(medio.MSFlexGrid1.Rows(), 4);   // 3.5 rounds to 4, halves to even
    EXPECT_EQ(medio.MSFlexGrid1.TextMatrix(0, 1), "Número de Lote");

    FrmCargaLotesySeries talle;
    entrada(talle, 1, true, true, true);
    EXPECT_EQ(talle.Caption, "Talles, Colores, Sexo (Deposito: )");
    EXPECT_FALSE(talle.EsSerieYLote);
    EXPECT_FALSE(talle.EsLote);

    FrmCargaLotesySeries enorme;
    user_->expectMessage("No se pueden cargar más de 10000");
    entrada(enorme, 10001, true, false);
    EXPECT_TRUE(enorme.cantidadExcesiva);
    EXPECT_EQ(enorme.MSFlexGrid1.Rows(), 1);
}

// A lot typed in row 1 is carried to the blank rows below as it is typed; the acceptance copies
// nothing: a row left blank is "-", and a serial is never copied.
TEST_F(LotesSeriesTest, EntryAcceptanceTakesTheRowsAsTheyStand)
{
    FrmCargaLotesySeries f;
    entrada(f, 3, false, true);
    f.MSFlexGrid1.setCurrentCell(1, 1);
    f.MsflexGridEdt('L');
    f.TxtEdit.Text = "L7";
    f.TxtEdit_KeyDown(13);
    EXPECT_EQ(columna(f, 1), (V{"L7", "L7", "L7"}));
    f.CmdAceptar_Click();
    EXPECT_EQ(f.Lotes, "|L7|L7|L7|");
    EXPECT_EQ(f.Series, "");

    FrmCargaLotesySeries g;
    entrada(g, 3, false, true);
    g.MSFlexGrid1.setTextMatrix(1, 1, "L7");
    g.MSFlexGrid1.setTextMatrix(3, 1, "L8");
    g.CmdAceptar_Click();
    EXPECT_EQ(g.Lotes, "|L7|-|L8|");

    FrmCargaLotesySeries h;
    entrada(h, 3, true, false);
    h.MSFlexGrid1.setCurrentCell(1, 1);
    h.MsflexGridEdt('S');
    h.TxtEdit.Text = "S1";
    h.TxtEdit_KeyDown(13);
    EXPECT_EQ(columna(h, 1), (V{"S1", "", ""}));
    EXPECT_EQ(h.MSFlexGrid1.Row(), 2);
    h.CmdAceptar_Click();
    EXPECT_EQ(h.Series, "|S1|-|-|");

    // A line of no units has no rows: its lists are empty, not a list of nothing, whether by lots
    // and serials or by sizes.
    for (const bool talle : {false, true}) {
        SCOPED_TRACE(talle ? "sizes" : "lots and serials");
        FrmCargaLotesySeries cero;
        entrada(cero, 0, true, true, talle);
        cero.CmdAceptar_Click();
        EXPECT_TRUE(cero.aceptado);
        EXPECT_EQ(cero.Lotes, "");
        EXPECT_EQ(cero.Series, "");
    }
}

// What row 1's lot or size column takes is carried to the blank rows below; a serial typed in row 1
// carries nothing, and leaves alone a lot the user blanked below.
TEST_F(LotesSeriesTest, OnlyALotOrASizeTypedInRowOneIsCarriedDown)
{
    const auto teclea = [](FrmCargaLotesySeries& f, int fila, int col, const char* texto) {
        f.MSFlexGrid1.setCurrentCell(fila, col);
        f.MsflexGridEdt(*texto ? texto[0] : 'x');
        f.TxtEdit.Text = texto;
        f.TxtEdit_KeyDown(13);
    };
    FrmCargaLotesySeries talle;
    entrada(talle, 3, false, false, true);
    teclea(talle, 1, 1, "M");
    EXPECT_EQ(columna(talle, 1), (V{"M", "M", "M"}));
    talle.CmdAceptar_Click();
    // Each size once, with its units, as stock posting reads them.
    EXPECT_EQ(talle.Lotes, "|M|");
    EXPECT_EQ(talle.Series, "|3|");

    FrmCargaLotesySeries f;
    entrada(f, 3, true, true);
    teclea(f, 1, 1, "L7");
    ASSERT_EQ(columna(f, 1), (V{"L7", "L7", "L7"}));
    f.MSFlexGrid1.setTextMatrix(3, 1, "");
    teclea(f, 1, 2, "S1");
    EXPECT_EQ(columna(f, 1), (V{"L7", "L7", ""}));
    EXPECT_EQ(columna(f, 2), (V{"S1", "", ""}));

    // A lot typed in a later row is that unit's alone.
    FrmCargaLotesySeries abajo;
    entrada(abajo, 3, false, true);
    teclea(abajo, 2, 1, "L8");
    EXPECT_EQ(columna(abajo, 1), (V{"", "L8", ""}));
}

// An article by lots and serials: a lot and a serial per unit, as two parallel lists.
TEST_F(LotesSeriesTest, LotsAndSerialsEntryGivesEachUnitItsLotAndSerial)
{
    FrmCargaLotesySeries f;
    entrada(f, 2, true, true);
    EXPECT_EQ(f.Caption, "Números de Lote y Serie (Deposito: )");
    ASSERT_EQ(f.MSFlexGrid1.Cols(), 3);
    f.MSFlexGrid1.setTextMatrix(1, 1, "B1");
    f.MSFlexGrid1.setTextMatrix(2, 1, "B2");
    f.MSFlexGrid1.setTextMatrix(1, 2, "S-1");
    f.MSFlexGrid1.setTextMatrix(2, 2, "S-2");
    f.CmdAceptar_Click();
    EXPECT_TRUE(f.aceptado);
    EXPECT_EQ(f.Lotes, "|B1|B2|");
    EXPECT_EQ(f.Series, "|S-1|S-2|");
}

TEST_F(LotesSeriesTest, EntryAcceptanceRefusesAUnitWithoutLotAndASerialTwice)
{
    exec("UPDATE TA_CONFIGURACION SET VALOR = 'SI' WHERE CLAVE = 'ART_FormatoSerieAsterisco'");
    const struct {
        const char* nombre;
        double cantidad;
        bool serie, lote;
        std::vector<std::pair<int, int>> celdas;   // row, column
        std::vector<std::string> textos;
        const char* mensaje;
    } casos[] = {
        {"a lot article with no lot", 3, false, true, {}, {}, "Informe el número de lote"},
        {"one unit of a lot article with no lot", 1, false, true, {}, {}, "Informe el número de lote"},
        {"a serial without its lot", 3, true, true, {{1, 1}, {1, 2}, {2, 2}}, {"B1", "S-1*1", "S-2*1"},
         "La serie S-2*1 de la fila 2 no tiene lote"},
        {"a serial twice", 3, true, false, {{1, 1}, {3, 1}}, {"S-1*1", "s-1*2"}, "La serie S-1 figura en las filas 1 y 3"},
        {"a serial twice beside its lots", 3, true, true, {{1, 1}, {2, 1}, {1, 2}, {2, 2}}, {"B1", "B1", "S-1*1", "S-1*1"},
         "La serie S-1 figura en las filas 1 y 2"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmCargaLotesySeries f;
        entrada(f, c.cantidad, c.serie, c.lote);
        for (size_t i = 0; i < c.celdas.size(); ++i)
            f.MSFlexGrid1.setTextMatrix(c.celdas[i].first, c.celdas[i].second, c.textos[i]);
        user_->expectMessage(c.mensaje);
        f.CmdAceptar_Click();
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_FALSE(f.aceptado);
        EXPECT_EQ(f.Lotes, "");
        EXPECT_EQ(f.Series, "");
    }
}

// Lots and serials coming in: a unit left wholly blank stays blank ("-" in both lists), as a lot
// article's blank row does; a unit with a serial but no lot is refused, since a serial is always
// one of a lot's units; with no lot at all the article's lot is asked for.
TEST_F(LotesSeriesTest, LotsAndSerialsEntryTakesABlankUnitButNoSerialWithoutItsLot)
{
    const struct {
        const char* nombre;
        V lotes, series;   // rows 1 to 3
        const char* mensaje;   // nullptr: accepted
        const char* listaLotes;
        const char* listaSeries;
    } casos[] = {
        {"row 3 left blank", {"L7", "L7", ""}, {"S1", "S2", ""}, nullptr, "|L7|L7|-|", "|S1|S2|-|"},
        {"row 3 with a serial and no lot", {"L7", "L7", ""}, {"S1", "S2", "S3"},
         "La serie S3 de la fila 3 no tiene lote", "", ""},
        {"no lot anywhere", {"", "", ""}, {"", "", ""}, "Informe el número de lote", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmCargaLotesySeries f;
        entrada(f, 3, true, true);
        for (int r = 1; r <= 3; ++r) {
            f.MSFlexGrid1.setTextMatrix(r, 1, c.lotes[r - 1]);
            f.MSFlexGrid1.setTextMatrix(r, 2, c.series[r - 1]);
        }
        const size_t antes = user_->shown().size();
        if (c.mensaje)
            user_->expectMessage(c.mensaje);
        f.CmdAceptar_Click();
        EXPECT_TRUE(user_->allAnswered());
        EXPECT_EQ(user_->shown().size(), antes + (c.mensaje ? 1 : 0));
        EXPECT_EQ(f.aceptado, c.mensaje == nullptr);
        EXPECT_EQ(f.Lotes, c.listaLotes);
        EXPECT_EQ(f.Series, c.listaSeries);
    }

    // Only the serial column is checked for a serial typed twice: a lot named as another unit's
    // serial is a lot.
    FrmCargaLotesySeries g;
    entrada(g, 2, true, true);
    g.MSFlexGrid1.setTextMatrix(1, 2, "S1");
    g.MSFlexGrid1.setCurrentCell(2, 1);
    g.MsflexGridEdt('S');
    g.TxtEdit.Text = "S1";
    const size_t antes = user_->shown().size();
    g.TxtEdit_KeyDown(13);
    EXPECT_EQ(user_->shown().size(), antes);
    EXPECT_EQ(g.MSFlexGrid1.TextMatrix(2, 1), "S1");
}

// A size article takes sizes whatever else it asks: a size typed in row 1 is carried down and
// taken on every unit, never refused as a serial typed twice; nor is a size left blank refused as
// a missing lot.
TEST_F(LotesSeriesTest, ASizeArticleTakesItsSizesWhateverElseItAsks)
{
    const struct {
        const char* nombre;
        bool serie, lote;
        const char* tecleado;   // typed in row 1; nullptr: nothing
        const char* lista;      // Lotes + Series: each size once, then its units
        const char* segunda = nullptr;   // typed over row 2 afterwards
    } casos[] = {
        {"sizes and serials", true, false, "M", "|M||2|"},
        {"sizes and lots", false, true, "M", "|M||2|"},
        {"sizes and lots, none typed", false, true, nullptr, "|-||2|"},
        // A size is one whatever its case and the blanks typed around it.
        {"sizes, row 2 typed again", false, true, "M", "|M||2|", " m "},
        {"sizes, row 2 typed apart", false, true, "M", "|M|L||1|1|", "L "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        FrmCargaLotesySeries f;
        entrada(f, 2, c.serie, c.lote, true);
        if (c.tecleado) {
            f.MSFlexGrid1.setCurrentCell(1, 1);
            f.MsflexGridEdt(c.tecleado[0]);
            f.TxtEdit.Text = c.tecleado;
            f.TxtEdit_KeyDown(13);
        }
        if (c.segunda) {
            f.MSFlexGrid1.setCurrentCell(2, 1);
            f.MsflexGridEdt(' ');
            f.TxtEdit.Text = c.segunda;
            f.TxtEdit_KeyDown(13);
        }
        const size_t antes = user_->shown().size();
        f.CmdAceptar_Click();
        EXPECT_EQ(user_->shown().size(), antes);
        EXPECT_TRUE(f.aceptado);
        EXPECT_EQ(f.Lotes + f.Series, c.lista);
    }
}

// A lot stored by another program with the list separator in it cannot be carried in the line's
// list: choosing it is refused by name and nothing is returned.
TEST_F(LotesSeriesTest, AChosenLotHoldingTheSeparatorIsRefusedByName)
{
    exec("INSERT INTO STK_SERIES_Y_LOTES (IDARTICULO, IdDeposito, NroLote, NroSerie, IdPosicion, CANTIDAD) VALUES "
         "('100156', '9', 'A|B', NULL, NULL, 1)");
    FrmCargaLotesySeries f;
    f.Lotes = "|LA" + y + "|";
    f.Series = "|1|";
    eleccion(f, 1);
    EXPECT_EQ(columna(f, 0), (V{"A|B", "LA", "LB", ""}));
    f.MSFlexGrid1.setTextMatrix(1, 3, "1");
    f.MSFlexGrid1.setTextMatrix(2, 3, "0");
    user_->expectMessage("\"A|B" + y + "\" no puede pasar a la línea");
    f.CmdAceptar_Click();
    EXPECT_TRUE(user_->allAnswered());
    EXPECT_FALSE(f.aceptado);
    EXPECT_EQ(f.Lotes, "|LA" + y + "|");
    EXPECT_EQ(f.Series, "|1|");

    // Taking nothing from it, the other lots are chosen as ever.
    f.MSFlexGrid1.setTextMatrix(1, 3, "0");
    f.MSFlexGrid1.setTextMatrix(2, 3, "1");
    f.CmdAceptar_Click();
    EXPECT_TRUE(f.aceptado);
    EXPECT_EQ(f.Lotes, "|LA" + y + "|LB" + y + "|");
    EXPECT_EQ(f.Series, "|1|0|");
}

TEST_F(LotesSeriesTest, SerialsWithoutAQuantityAreRefusedWhenTheSettingAsksForOne)
{
    exec("UPDATE TA_CONFIGURACION SET VALOR = 'si' WHERE CLAVE = 'ART_FormatoSerieAsterisco'");
    FrmCargaLotesySeries f;
    entrada(f, 2, true, false);
    f.MSFlexGrid1.setTextMatrix(1, 1, "S1*1");
    f.MSFlexGrid1.setTextMatrix(2, 1, "S2");
    user_->expectMessage("debe informar NRODESERIE * CANTIDAD \r\nVerifique la configuracion del sistema - Stock / Otros");
    f.CmdAceptar_Click();
    EXPECT_FALSE(f.aceptado);
    EXPECT_EQ(user_->shown().back().title, "");
    f.MSFlexGrid1.setTextMatrix(2, 1, "S2*1");
    f.CmdAceptar_Click();
    EXPECT_EQ(f.Series, "|S1*1|S2*1|");

    // Only a serial takes the "*quantity": lots and sizes are taken as typed.
    const struct {
        const char* nombre;
        bool serie, lote, talle;
        const char* lista;   // Lotes + Series
    } sinCantidad[] = {
        {"lots", false, true, false, "|L1|L1|"},
        {"sizes of an article that also asks serials", true, false, true, "|L1||2|"},
    };
    for (const auto& c : sinCantidad) {
        SCOPED_TRACE(c.nombre);
        FrmCargaLotesySeries g;
        entrada(g, 2, c.serie, c.lote, c.talle);
        g.MSFlexGrid1.setTextMatrix(1, 1, "L1");
        g.MSFlexGrid1.setTextMatrix(2, 1, "L1");
        const size_t antes = user_->shown().size();
        g.CmdAceptar_Click();
        EXPECT_EQ(user_->shown().size(), antes);
        EXPECT_TRUE(g.aceptado);
        EXPECT_EQ(g.Lotes + g.Series, c.lista);
    }
}

} // namespace
} // namespace kvo::test
