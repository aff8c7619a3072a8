// The audit row of a voucher action: its text, and the row written on the demo database.
#include "VouchersFixture.h"
#include "cmncptes/ClsCmnCptes.h"
#include "data/Globales.h"
#include "support/DemoDatabase.h"
#include "support/LocaleScope.h"
#include "vouchers/Auditoria.h"

namespace kvo::test {
namespace {

class AuditoriaTest : public VouchersFixture {
protected:
    void SetUp() override
    {
        VouchersFixture::SetUp();
        setEntornoAuditoria(&entorno_);
    }
    void TearDown() override
    {
        setEntornoAuditoria(nullptr);
        VouchersFixture::TearDown();
    }
    std::string texto(const std::string& tc, const std::string& id, const std::string& complemento, bool alta,
                      bool modificacion, const std::string& asiento = {})
    {
        std::string sql = "lo que había";
        EXPECT_TRUE(ClsCmnCptes().ActualizaBuchon(tc, id, complemento, alta, modificacion, true, &sql, asiento));
        return sql;
    }
    EntornoAuditoria entorno_{[] { return *DateTime::fromParts(2024, 3, 5, 9, 7, 41); }, "ADMIN", "PC01",
                              "comprobantes"};
};

TEST_F(AuditoriaTest, TheStatementNamesTheVoucherTheActionTheMomentAndWhoDidIt)
{
    const std::string cabeza = " INSERT INTO V_MV_CPTEACCIONES (TC,IdComprobante,IdComplemento,Tipo_accion,FECHAHORA,"
                               "Usuario,PC,SYSTEMUSER,NUMEROASIENTO) VALUES (";
    EXPECT_EQ(texto("FC", "000100001244A", "0", true, true),
              cabeza + "'FC  ','000100001244A',0,'A','05/03/24 09:07','ADMIN','PC01','comprobantes',0)");
    EXPECT_EQ(texto(" RM ", "000100000311X ", "2", false, true, "17"),
              cabeza + "'RM  ','000100000311X ',2,'M','05/03/24 09:07','ADMIN','PC01','comprobantes',17)");
    // A removal; a blank complement is 0, never a gap in the statement; one that is not a number
    // cannot change the statement.
    EXPECT_EQ(texto("NP", "000900000001X", "", false, false),
              cabeza + "'NP  ','000900000001X',0,'B','05/03/24 09:07','ADMIN','PC01','comprobantes',0)");
    EXPECT_EQ(texto("NP", "000900000001X", "1); DELETE FROM V_MV_CPTE --", false, false),
              cabeza + "'NP  ','000900000001X',1,'B','05/03/24 09:07','ADMIN','PC01','comprobantes',0)");

    // Apostrophes are doubled; the entry number is written with a point whatever the locale.
    entorno_.usuario = "D'Angelo";
    entorno_.pc = "PC'2";
    entorno_.programa = "kvo'x";
    LocaleScope argentina(argentineLocale());
    EXPECT_EQ(texto("FC'", "0001'", "0", true, false, "1234,5"),
              cabeza + "'FC'' ','0001''',0,'A','05/03/24 09:07','D''Angelo','PC''2','kvo''x',1234.5)");
}

TEST_F(AuditoriaTest, ExecutedTheRowIsWrittenAndReported)
{
    const ClsCmnCptes c;
    std::string sql = "sin tocar";
    EXPECT_TRUE(c.ActualizaBuchon("FC", "000100001244A", "0", false, true, false, &sql, "12"));
    EXPECT_EQ(sql, "sin tocar");
    EXPECT_EQ(columnOf("SELECT TC || '|' || IdComprobante || '|' || IdComplemento || '|' || Tipo_accion || '|' || "
                       "FECHAHORA || '|' || Usuario || '|' || PC || '|' || SYSTEMUSER || '|' || NUMEROASIENTO "
                       "FROM V_MV_CPTEACCIONES"),
              std::vector<std::string>{"FC  |000100001244A|0|M|05/03/24 09:07|ADMIN|PC01|comprobantes|12"});

    // A row the database refuses is reported as not written.
    exec("DROP TABLE V_MV_CPTEACCIONES");
    EXPECT_FALSE(c.ActualizaBuchon("FC", "000100001244A", "0", true, false, false));
}

} // namespace
} // namespace kvo::test
