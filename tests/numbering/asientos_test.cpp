// The register of a voucher type and the next entry number of a register in a month and period.
#include "NumberingFixture.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "numbering/Asientos.h"

namespace kvo::test {
namespace {

class Registers : public NumberingDb {
protected:
    // Number and register go into the statement raw, so a caller writes 'VEN' with its quotes and
    // can pass NULL for either. The tests give each line its own secuencia.
    static void linea(int mes, const std::string& nro, const std::string& tipoReg, int periodo, int secuencia)
    {
        exec("INSERT INTO MV_ASIENTOS (Cuenta, Secuencia, Mes_Operativo, [Numero Asiento], TC, SUCURSAL, NUMERO, "
             "LETRA, PERIODO, Tipo_Reg, [DEBE-HABER], Importe) VALUES ('110101', "
             + std::to_string(secuencia) + ", " + std::to_string(mes) + ", " + nro + ", 'FC', '0001', '00000001', 'A', "
             + std::to_string(periodo) + ", " + tipoReg + ", 'D', 1)");
    }
};

TEST_F(Registers, TheRegisterOfAVoucherTypeOrFourBlanks)
{
    exec("INSERT INTO MA_SUBDIARIOS (CODIGO, DESCRIPCION) VALUES ('VEN', 'Ventas'), ('COM', 'Compras')");
    // OC points to ZZZ, which has no row in MA_SUBDIARIOS, and RM has no row here at all; both end
    // in four blanks.
    exec("INSERT INTO MA_SUBDIARIOSCOMPROBANTES (TC, Subdiario) VALUES ('FC', 'VEN'), ('OC', 'ZZZ'), ('NC', 'COM')");
    EXPECT_EQ(ast::ObtieneTipoRegCont("FC"), "VEN");
    // Blanks around the type and its case do not count.
    EXPECT_EQ(ast::ObtieneTipoRegCont("  nc  "), "COM");
    EXPECT_EQ(ast::ObtieneTipoRegCont("OC"), "    ");   // register missing from MA_SUBDIARIOS
    EXPECT_EQ(ast::ObtieneTipoRegCont("RM"), "    ");
    EXPECT_EQ(ast::ObtieneTipoRegCont("F'C"), "    ");
}

TEST_F(Registers, TheNextEntryNumberCountsPerRegisterMonthAndPeriod)
{
    linea(3, "41", "'VEN'", 2024, 1);
    linea(3, "7", "'VEN'", 2023, 2);
    linea(4, "90", "'VEN'", 2024, 3);
    linea(3, "12", "'\xC3\xBFRS'", 2024, 4);
    linea(3, "15", "''", 2024, 5);
    linea(3, "99", "NULL", 2024, 6);   // no register at all: not the "RS" lines
    linea(5, "NULL", "'VEN'", 2024, 7);
    // The highest number of the same register, month and period, plus one: 41 gives 42, while 90
    // belongs to month 4 and 7 to period 2023.
    EXPECT_EQ(ast::ObtieneProximoNroAsiento(Variant(3), Variant(2024), Variant("VEN")), 42);
    EXPECT_EQ(ast::ObtieneProximoNroAsiento(Variant("3"), Variant(" 2023"), Variant(" VEN ")), 8);
    // With the register left out or blank, the highest number counted is the 15 of the line with
    // an empty register. The 41 of VEN and the 99 of the Null register stay out, so the answer is
    // 16.
    EXPECT_EQ(ast::ObtieneProximoNroAsiento(Variant(3), Variant(2024)), 16);
    EXPECT_EQ(ast::ObtieneProximoNroAsiento(Variant(3), Variant(2024), Variant("   ")), 16);
    EXPECT_EQ(ast::ObtieneProximoNroAsiento(Variant(6), Variant(2024), Variant("VEN")), 1);   // no lines
    EXPECT_EQ(ast::ObtieneProximoNroAsiento(Variant(5), Variant(2024), Variant("VEN")), 1);   // Null numbers
    EXPECT_EQ(ast::ObtieneProximoNroAsiento(Variant(3), Variant("x"), Variant("VEN")), 1);    // period 0
}

TEST_F(Registers, MonthAndPeriodEnterTheStatementAsNumbersOnly)
{
    // Just the leading number survives, so text after it cannot become part of the statement.
    EXPECT_EQ(ast::mesParaSentencia(Variant("3) OR (1=1")), "3");
    EXPECT_EQ(ast::periodoParaSentencia(Variant("2024; DELETE FROM MV_ASIENTOS")), " 2024");
    // A minus sign takes the place of the blank that stands before a period of zero or more.
    EXPECT_EQ(ast::periodoParaSentencia(Variant(-1)), "-1");
    EXPECT_EQ(ast::periodoParaSentencia(Variant("")), " 0");
}

// A query that fails gives no entry number (0), the failure told: 1 would be a number that may be
// taken already.
TEST_F(Registers, AFailedQueryGivesNoEntryNumber)
{
    // With the table in place this line would give 42, so the 0 below comes from the failure
    // alone.
    linea(3, "41", "'VEN'", 2024, 1);
    // The rename needs no undoing, since SetUp gives each test a database copy of its own.
    exec("ALTER TABLE MV_ASIENTOS RENAME TO MV_ASIENTOS_APARTE");
    // Two messages in this order: the failed query, then ADO's 3704 for using a recordset that is
    // not open.
    ui_.expectMessage("Invalid object name 'MV_ASIENTOS'", mb::Abort).expectMessage("(3704)", mb::Abort);
    EXPECT_EQ(ast::ObtieneProximoNroAsiento(Variant(3), Variant(2024), Variant("VEN")), 0);
    EXPECT_TRUE(ui_.allAnswered());
}

} // namespace
} // namespace kvo::test
