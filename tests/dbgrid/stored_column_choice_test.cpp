// The chosen columns kept in TA_CONFIG_FORM: the row's key without secrets, the stored form of
// the list, one row per program and user, a failed store, and the grid's "Columnas" button.
#include "GridFixture.h"
#include "app/StartupHooks.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "dbgrid/FrmCampos.h"
#include "dbgrid/StoredColumnChoice.h"
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

namespace kvo::test {
namespace {

using Clave = StoredColumnChoice::Clave;

// Reads one column of the row stored under a key, as text. The program part and the user together
// pick the row, and both go through sqltext::quoted because a key may hold apostrophes. The column
// name is put in as it stands, so pass the literal name of a column.
std::string rowValue(const std::string& column, const Clave& k)
{
    return firstValue("SELECT " + column + " FROM TA_CONFIG_FORM WHERE FORMULARIO = " + sqltext::quoted(k.formulario)
                      + " AND USUARIO = " + sqltext::quoted(k.usuario));
}

std::string rowCount()
{
    return firstValue("SELECT COUNT(*) FROM TA_CONFIG_FORM");
}

// The program's name is followed by its command line with the password entries cut out. Case and
// blanks around the name do not matter, and PWD and UserPassWord count too. A cut runs to the next
// semicolon, or to the end of the text when there is none; it may start in the middle of an entry,
// as in "@Caja=1@Password=pegada;".
TEST(StoredColumnChoiceKey, ThePasswordNeverReachesTheKey)
{
    struct Case {
        std::string comando, formulario;
    };
    const Case cases[] = {
        {"@Server=SRV01;@DbName=KVO;@Usuario=ADMIN;@Password=Admin.2024;@Caja=1",
         "insertos@Server=SRV01;@DbName=KVO;@Usuario=ADMIN;@Caja=1"},
        {"@server=SRV01; @password = Secreta ;@UsuarioLogeado=ana", "insertos@server=SRV01; @UsuarioLogeado=ana"},
        {"@Usuario=ADMIN;@PASSWORD=sinPuntoYComa", "insertos@Usuario=ADMIN;"},
        {"@ParametroAdicional=DSN=x;PWD=oculta;UID=y;", "insertos@ParametroAdicional=DSN=x;UID=y;"},
        {"@ParametroAdicional=UserPassWord=oculta;@Caja=2", "insertos@ParametroAdicional=@Caja=2"},
        {"@Caja=1@Password=pegada;@Menu=2", "insertos@Caja=1@Menu=2"},
        {"", "insertos"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoredColumnChoice::clave("insertos", c.comando, "ADMIN").formulario, c.formulario) << c.comando;

    // The key would be 8 + 8 + 200 + 1 = 217 characters long and is cut to 100; the user is cut
    // from 80 to 50.
    const Clave larga = StoredColumnChoice::clave("insertos", "@Server=" + std::string(200, 'S') + ";", std::string(80, 'u'));
    EXPECT_EQ(larga.formulario.size(), 100u);
    EXPECT_EQ(larga.usuario.size(), 50u);
}

// Storing turns commas into bars, including those inside CONVERT, and drops blanks outside square
// brackets. Reading turns the bars back into commas but cannot restore the blanks, so the text
// read is equivalent to the one stored, not identical.
TEST(StoredColumnChoiceKey, TheListIsStoredWithBarsAndNoBlanksOutsideNames)
{
    struct Case {
        std::string camposSel, valor, leido;
    };
    const Case cases[] = {
        // An ordinary and a date column, as the grid's select list holds them.
        {"[CODIGO], CONVERT(NVARCHAR,[FECHA],103) AS [FECHA], ID", "[CODIGO]|CONVERT(NVARCHAR|[FECHA]|103)AS[FECHA]|ID",
         "[CODIGO],CONVERT(NVARCHAR,[FECHA],103)AS[FECHA],ID"},
        // A title with blanks comes back whole.
        {"[Codigo], [0001 - Casa Central], ID", "[Codigo]|[0001 - Casa Central]|ID", "[Codigo],[0001 - Casa Central],ID"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredColumnChoice::valor(c.camposSel), c.valor);
        EXPECT_EQ(StoredColumnChoice::camposSel(c.valor), c.leido);
    }
}

// Opens the database before each test and closes it afterwards. The scripted ui stands in for the
// operator and records the messages shown.
class StoredColumnChoiceDb : public testing::Test {
protected:
    void SetUp() override { openGridDatabase(); }
    void TearDown() override { closeGridDatabase(); }
    ScriptedUi ui;
};

TEST_F(StoredColumnChoiceDb, AChoiceRoundTripsPerProgramAndUser)
{
    const std::string comando = "@Server=sqlite;@DbName=demo;@Usuario=ADMIN;@Password=Admin.2024;@Caja=1";
    // The three keys differ from one another in just the user or just the program, so a lookup
    // that ignored either part would return the wrong list.
    const Clave admin = StoredColumnChoice::clave("insertos", comando, "ADMIN");
    const Clave otro = StoredColumnChoice::clave("insertos", comando, "VENTAS");
    const Clave otroPrograma = StoredColumnChoice::clave("articulos", comando, "ADMIN");
    // No row yet gives no value, which the caller can tell from a stored empty list.
    EXPECT_FALSE(StoredColumnChoice::LeerCampos(admin));

    const std::string eleccion = "[CODIGO], CONVERT(NVARCHAR,[FECHA],103) AS [FECHA], ID";
    ASSERT_TRUE(StoredColumnChoice::GrabaCampos(admin, eleccion));
    ASSERT_TRUE(StoredColumnChoice::GrabaCampos(otro, "[NOMBRE], ID"));
    ASSERT_TRUE(StoredColumnChoice::GrabaCampos(otroPrograma, "[IMPORTE], ID"));
    EXPECT_EQ(StoredColumnChoice::LeerCampos(admin), "[CODIGO],CONVERT(NVARCHAR,[FECHA],103)AS[FECHA],ID");
    EXPECT_EQ(StoredColumnChoice::LeerCampos(otro), "[NOMBRE],ID");
    EXPECT_EQ(StoredColumnChoice::LeerCampos(otroPrograma), "[IMPORTE],ID");

    // The row as stored.
    EXPECT_EQ(rowValue("VALOR", admin), "[CODIGO]|CONVERT(NVARCHAR|[FECHA]|103)AS[FECHA]|ID");
    // The four fixed columns are joined into one text, so a change to any of them shows in a
    // single comparison.
    EXPECT_EQ(rowValue("TIPOOBJETO", admin) + rowValue("NOMBRE", admin) + rowValue("PROPIEDAD", admin)
                  + rowValue("DATAFIELD", admin),
              "@KvoDbGrid@KVODBGRIDCamposSel@KvoDbGrid");
    EXPECT_EQ(rowValue("FORMULARIO", admin), "insertos@Server=sqlite;@DbName=demo;@Usuario=ADMIN;@Caja=1");
    // Looks for the password in the key and in the value, over all rows and not just this user's.
    EXPECT_EQ(firstValue("SELECT COUNT(*) FROM TA_CONFIG_FORM WHERE FORMULARIO LIKE '%Admin.2024%' "
                         "OR VALOR LIKE '%Admin.2024%'"),
              "0");

    // A new choice replaces the user's row and leaves the others alone.
    ASSERT_TRUE(StoredColumnChoice::GrabaCampos(admin, "[NOMBRE], [CODIGO], ID"));
    EXPECT_EQ(StoredColumnChoice::LeerCampos(admin), "[NOMBRE],[CODIGO],ID");
    EXPECT_EQ(StoredColumnChoice::LeerCampos(otro), "[NOMBRE],ID");
    // Four stores under three keys leave three rows, so the second store for ADMIN did not add
    // one.
    EXPECT_EQ(rowCount(), "3");
}

TEST_F(StoredColumnChoiceDb, ApostrophesStayInsideTheirValues)
{
    const Clave obrien = StoredColumnChoice::clave("insertos", "@Usuario=O'Brien;", "O'Brien");
    // Put into the SQL unquoted, this user's name would make the condition true for other rows as
    // well.
    const Clave truco = StoredColumnChoice::clave("insertos", "@Usuario=O'Brien;", "x' OR '1'='1");
    ASSERT_TRUE(StoredColumnChoice::GrabaCampos(obrien, "[D'Angelo], ID"));
    EXPECT_EQ(StoredColumnChoice::LeerCampos(obrien), "[D'Angelo],ID");
    // The row of the other user exists by now, so finding nothing shows that the quote did not end
    // the literal.
    EXPECT_FALSE(StoredColumnChoice::LeerCampos(truco));
    ASSERT_TRUE(StoredColumnChoice::GrabaCampos(truco, "[NOMBRE], ID"));
    // The delete that goes with a store must not reach the other user's row either.
    EXPECT_EQ(StoredColumnChoice::LeerCampos(obrien), "[D'Angelo],ID");
    EXPECT_EQ(rowCount(), "2");
}

TEST_F(StoredColumnChoiceDb, AFailedStoreIsReportedAndKeepsTheOldRow)
{
    const Clave k = StoredColumnChoice::clave("insertos", "@Caja=1", "ADMIN");
    ASSERT_TRUE(StoredColumnChoice::GrabaCampos(k, "[CODIGO], ID"));
    // The trigger lets the delete of the old row pass and makes the insert after it fail, which is
    // the point where a store without a transaction would lose the choice.
    gDB->gCnn.Execute("CREATE TRIGGER TA_CONFIG_FORM_NO BEFORE INSERT ON TA_CONFIG_FORM "
                      "BEGIN SELECT RAISE(ABORT, 'insercion rechazada'); END");
    // Announced before the call, because the message comes up while GrabaCampos is still running.
    ui.expectMessage("insercion rechazada");
    EXPECT_FALSE(StoredColumnChoice::GrabaCampos(k, "[NOMBRE], ID"));
    // The delete went back with the failed insert.
    EXPECT_EQ(StoredColumnChoice::LeerCampos(k), "[CODIGO],ID");
    // The failure is told once, and the caller gets false besides.
    ASSERT_EQ(ui.shown().size(), 1u);
    EXPECT_EQ(ui.shown()[0].title, "Aviso al Operador!");
}

// The grid's "Columnas" button over PRUEBA_GRID, for a program started with a password.
class GridColumns : public GridFixture {
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        createGridTable(30);
    }
    // Builds a grid and sets its properties before the load, since the load is where a stored
    // choice is read and the columns are laid out. The key field is not in the SELECT but is added
    // as the last column. Any earlier grid in the fixture is replaced.
    KvoDbGrid& loadWithColumns()
    {
        grid = std::make_unique<KvoDbGrid>();
        grid->resize(900, 500);
        grid->setSQL("SELECT CODIGO, NOMBRE, FECHA, IMPORTE FROM PRUEBA_GRID");
        grid->setPrimaryKey("ID");
        grid->setPageSize(20);
        grid->setColumnas(true);
        grid->LoadKvoDBGrid();
        return *grid;
    }
    // The titles are in row 0; column 0 is skipped because it holds no field.
    std::vector<std::string> titles() const
    {
        std::vector<std::string> out;
        for (int c = 1; c < grid->MsFlexGrid().Cols(); ++c)
            out.push_back(grid->MsFlexGrid().TextMatrix(0, c));
        return out;
    }

    // Replaces the program's name and command line for as long as the fixture lives, so the grid
    // forms its key from these and not from the test runner's own. The lambda is called on the
    // spot to fill the hooks before they are handed over.
    StartupHooksScope hooks{[] {
        StartupHooks h;
        h.executableName = [] { return std::string("insertos"); };
        h.commandLine = [] { return std::string("@Server=sqlite;@Usuario=ADMIN;@Password=Admin.2024;@Caja=1"); };
        return h;
    }()};
    // Written without the password, yet equal to the key the grid forms from the full command
    // line, since clave removes that entry.
    const Clave clave = StoredColumnChoice::clave("insertos", "@Server=sqlite;@Usuario=ADMIN;@Caja=1", "ADMIN");
};

TEST_F(GridColumns, AChoiceIsShownStoredAndReadByTheNextGrid)
{
    KvoDbGrid& g = loadWithColumns();
    EXPECT_EQ(titles(), (std::vector<std::string>{"CODIGO", "NOMBRE", "FECHA", "IMPORTE", "ID"}));

    // IMPORTE moved to the top and chosen with FECHA.
    ui.expectModal("FrmCampos", [](ModalDialog& d) {
        auto& frm = dynamic_cast<FrmCampos&>(d);
        // The chooser offers the four fields of the SELECT and leaves out the key, which is added
        // to the choice later.
        ASSERT_EQ(frm.LstCampos->count(), 4);
        // NoUpdate makes the row current without selecting it. The button moves the current row,
        // while the choice is taken from the selected ones.
        frm.LstCampos->setCurrentRow(3, QItemSelectionModel::NoUpdate);
        for (int i = 0; i < 3; ++i)
            frm.ImgSubir->click();
        // After three moves from row 3 the list is IMPORTE, CODIGO, NOMBRE, FECHA, so rows 0 and 3
        // are the two wanted.
        frm.LstCampos->item(0)->setSelected(true);
        frm.LstCampos->item(3)->setSelected(true);
        frm.cmdAplicar->click();
    });
    // The chooser runs inside this click, so its script has to be in place beforehand.
    child<QPushButton>("cmdColumnas")->click();
    EXPECT_EQ(titles(), (std::vector<std::string>{"IMPORTE", "FECHA", "ID"}));
    EXPECT_EQ(g.CamposSel(), "[IMPORTE], CONVERT(NVARCHAR,[FECHA],103) AS [FECHA], ID");
    // Positions in the reordered list, each followed by a bar: FECHA was at 2 and is now at 3.
    EXPECT_EQ(g.OrdinalSel(), "0|3|");
    EXPECT_EQ(columnTexts("FECHA").front(), "15/01/2024");
    EXPECT_EQ(rowValue("VALOR", clave), "[IMPORTE]|CONVERT(NVARCHAR|[FECHA]|103)AS[FECHA]|ID");

    // The same program and user find their choice at the next load.
    grid.reset();
    loadWithColumns();
    EXPECT_EQ(titles(), (std::vector<std::string>{"IMPORTE", "FECHA", "ID"}));
    // The list now comes from the stored row, so it has lost the blanks it had when it was first
    // applied.
    EXPECT_EQ(grid->CamposSel(), "[IMPORTE],CONVERT(NVARCHAR,[FECHA],103)AS[FECHA],ID");
}

TEST_F(GridColumns, ClosingTheChooserChangesNothingAndAnEmptyChoiceShowsTheTable)
{
    loadWithColumns();
    ui.expectModal("FrmCampos", [](ModalDialog& d) { dynamic_cast<FrmCampos&>(d).ImgCancelar->click(); });
    child<QPushButton>("cmdColumnas")->click();
    EXPECT_EQ(titles(), (std::vector<std::string>{"CODIGO", "NOMBRE", "FECHA", "IMPORTE", "ID"}));
    // Cancelling stores nothing, so the next load would still show the columns of the SELECT.
    EXPECT_EQ(rowCount(), "0");

    // Applied with nothing selected: every field of the table but its last, then the key.
    ui.expectModal("FrmCampos", [](ModalDialog& d) { dynamic_cast<FrmCampos&>(d).cmdAplicar->click(); });
    child<QPushButton>("cmdColumnas")->click();
    // ID appears twice: once as the table's first field and once as the key added at the end.
    // GRUPO shows up although the SELECT does not name it.
    EXPECT_EQ(titles(), (std::vector<std::string>{"ID", "CODIGO", "GRUPO", "NOMBRE", "FECHA", "IMPORTE", "ID"}));
    EXPECT_EQ(grid->OrdinalSel(), "");
}

} // namespace
} // namespace kvo::test
