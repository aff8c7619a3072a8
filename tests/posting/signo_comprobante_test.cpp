// The direction of a voucher type in stock and in the VAT book, and the "spnl" movements test.
#include "PostingFixture.h"
#include "cmncptes/ClsCmnCptes.h"
#include "posting/SignoComprobante.h"
#include "support/DemoDatabase.h"

namespace kvo::test {
namespace {

const char* const kNoExiste = "El Tipo de Comprobante informado no existe en la tabla de comprobantes";

// Leaves V_TA_CPTE with only the types a test inserts, so that a code is unknown unless the test
// has put its row there.
class SignoComprobanteTest : public PostingFixture {
protected:
    // One row per type, ES and Signo as given (nullptr: NULL).
    void tipo(const std::string& codigo, const char* es, const char* signo)
    {
        // The texts are pasted in as given: codigo and es go between quotes and must hold no
        // apostrophe, while signo goes bare, as a number.
        exec("INSERT INTO V_TA_CPTE (CODIGO, TALONARIO, ES, Signo) VALUES ('" + codigo + "', 1, " +
             (es ? "'" + std::string(es) + "'" : std::string("NULL")) + ", " + (signo ? signo : "NULL") + ")");
    }
    void SetUp() override
    {
        PostingFixture::SetUp();
        exec("DELETE FROM V_TA_CPTE");
    }
};

TEST_F(SignoComprobanteTest, SignTablesOfEveryNamedType)
{
    struct Caso {
        const char* tc;
        int stock;
        int ivaSinSigno;   // 9: the DebitoProveedor rule of "ND"
        bool ivaDelCampo;  // with Signo set, the VAT-book sign is the column's value
    };
    // The two signs are independent: with both columns NULL, NC is 1 in stock and -1 in the VAT
    // book, and FC the reverse.
    const Caso casos[] = {
        {"IR", 1, 1, true},   {"AJP", 1, 1, true},   {"FCC", 1, 1, false}, {"NDC", 1, 1, false},
        {"FPC", 1, 1, false}, {"NC", 1, -1, true},   {"RMC", 1, 1, true},  {"VS", -1, 1, true},
        {"AJN", -1, 1, true}, {"FC", -1, 1, false},  {"ND", -1, 9, false}, {"FP", -1, 1, false},
        {"NCC", -1, -1, true}, {"RM", -1, 1, true},  {"TR", -1, 1, true},  {"TK", 1, 1, false},
        {"TKFC", 1, 1, false}, {"NCP", 1, -1, true}, {"NCCP", 1, -1, true}, {"ZZ", 1, 1, true},
    };
    for (const Caso& k : casos)
        tipo(k.tc, nullptr, nullptr);

    ClsCmnCptes c;
    // The flag may move ND in the VAT book only, 1 without it and -1 with it; running the whole
    // table twice shows that the other types and the stock signs stay put.
    for (const bool debito : {false, true}) {
        c.DebitoProveedor = debito;
        for (const Caso& k : casos) {
            SCOPED_TRACE(std::string(k.tc) + (debito ? " debit" : ""));
            const int ndSigno = debito ? -1 : 1;
            EXPECT_EQ(c.ObtieneSignoComprobante(k.tc), k.stock);
            EXPECT_EQ(c.ObtieneSignoComprobante(k.tc, true), k.ivaSinSigno == 9 ? ndSigno : k.ivaSinSigno);
        }
    }
    // -3 cannot be taken for a built-in sign, so it shows that the column's value comes back
    // whole, not cut down to 1 or -1.
    exec("UPDATE V_TA_CPTE SET Signo = -3");
    c.DebitoProveedor = false;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.tc);
        const int esperado = k.ivaDelCampo ? -3 : k.ivaSinSigno == 9 ? 1 : k.ivaSinSigno;
        EXPECT_EQ(c.ObtieneSignoComprobante(k.tc, true), esperado);
        EXPECT_EQ(c.ObtieneSignoComprobante(k.tc), k.stock);   // Signo never touches stock
    }
    EXPECT_TRUE(user_->shown().empty());
}

// ES outranks the sign of the code: E turns FC from -1 to 1 and s turns IR from 1 to -1, while x
// leaves RM at -1. In the VAT book a Signo of 0 gives 1, even for NC, which gives -1 when the
// column is NULL.
TEST_F(SignoComprobanteTest, ColumnEsDecidesCaseIsIgnoredAndTrailingBlanksMatchNoList)
{
    tipo("FC", "E", nullptr);
    tipo("IR", "s", nullptr);
    tipo("RM", "x", nullptr);
    tipo("VS", nullptr, nullptr);
    tipo("NC", nullptr, "0");
    tipo("ZZ", nullptr, "0");
    tipo("ND", nullptr, "-1");
    const ClsCmnCptes c;
    struct Caso {
        const char* tc;
        bool libroIVA;
        int signo;
    };
    // "VS  " and "ND " still find their row but not the rule of their code: the first gets 1, like
    // ZZ, and the second its Signo of -1, where plain ND ignores the column and gives 1.
    for (const Caso& k : {Caso{"FC", false, 1}, Caso{"IR", false, -1}, Caso{"RM", false, -1}, Caso{"vs", false, -1},
                          Caso{"VS  ", false, 1}, Caso{"nc", true, 1}, Caso{"ZZ", true, 1}, Caso{"ND", true, 1},
                          Caso{"ND ", true, -1}, Caso{"fc", true, 1}}) {
        SCOPED_TRACE(std::string("'") + k.tc + "'" + (k.libroIVA ? " iva" : ""));
        EXPECT_EQ(c.ObtieneSignoComprobante(k.tc, k.libroIVA), k.signo);
    }
    EXPECT_TRUE(user_->shown().empty());
}

TEST_F(SignoComprobanteTest, UnknownTypeIsToldOnceAndGivesZeroForEitherBook)
{
    tipo("FC", nullptr, nullptr);
    const ClsCmnCptes c;
    // Left undoubled, the apostrophe of the second code would break the query, and the third would
    // end the literal and drop the table.
    for (const std::string tc : {"QQ", "O'X", "'; DROP TABLE V_TA_CPTE; --"}) {
        for (const bool libro : {false, true}) {
            user_->expectMessage(kNoExiste);
            EXPECT_EQ(c.ObtieneSignoComprobante(tc, libro), 0) << tc;
            ASSERT_FALSE(user_->shown().empty());
            EXPECT_EQ(user_->shown().back().title, "Aviso al operador!!!");
            EXPECT_EQ(user_->shown().back().text, kNoExiste);
        }
    }
    // Three codes by two books, one message each.
    EXPECT_EQ(user_->shown().size(), 6u);
    EXPECT_EQ(c.ObtieneSignoComprobante("FC"), -1);   // the table is still there

    // A failing read is shown by the connection, then by the routine's handler under its name;
    // leaving gives 0.
    exec("DROP TABLE V_TA_CPTE");
    user_->expectMessage("", mb::Abort).expectMessage("", mb::Abort);
    EXPECT_EQ(c.ObtieneSignoComprobante("FC"), 0);
    const auto& error = user_->shown().back();
    EXPECT_NE((error.title + error.text).find("ObtieneSignoComprobante%"), std::string::npos)
        << error.title << " / " << error.text;
}

// The code is trimmed, then filled to four characters, and only then are its apostrophes doubled:
// O'X counts as three and gets one blank.
TEST_F(SignoComprobanteTest, QueryTexts)
{
    EXPECT_EQ(sentenciaSignoComprobante(" FC "), "SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO='FC  '");
    EXPECT_EQ(sentenciaSignoComprobante("O'X"), "SELECT * FROM V_TA_CPTE  with(nolock)  WHERE CODIGO='O''X '");
    EXPECT_EQ(sentenciaTieneSPNL("OP", "0001-00000012"),
              "Select * from v_mv_stock where tc = 'spnl' and tc_origen = 'OP' and idcomprobante_origen = "
              "'0001-00000012'");
    EXPECT_EQ(sentenciaTieneSPNL("O'P", "x' OR '1'='1"),
              "Select * from v_mv_stock where tc = 'spnl' and tc_origen = 'O''P' and idcomprobante_origen = "
              "'x'' OR ''1''=''1'");
}

TEST_F(SignoComprobanteTest, SpnlMovementsMatchTheOriginExactlyAsGiven)
{
    exec("INSERT INTO V_MV_STOCK (TC, IDCOMPROBANTE, Tc_Origen, IdComprobante_Origen) VALUES "
         "('spnl', '0001-00000001', 'OP', '0001-00000012'), ('RM', '0001-00000002', 'OP', '0001-00000013'), "
         "('spnl', '0001-00000003', 'O''P', 'x''y')");
    const ClsCmnCptes c;
    struct Caso {
        const char* tcp;
        const char* id;
        bool tiene;
    };
    // A lost zero, a leading blank or an RM movement gives false. The last id is compared as plain
    // text; with its apostrophes undoubled, the OR would make the condition true for every row.
    for (const Caso& k : {Caso{"OP", "0001-00000012", true}, Caso{"OP", "0001-0000012", false},
                          Caso{"OP", " 0001-00000012", false}, Caso{"OP", "0001-00000013", false},
                          Caso{"O'P", "x'y", true}, Caso{"OP", "x' OR '1'='1", false}}) {
        SCOPED_TRACE(std::string(k.tcp) + " / " + k.id);
        EXPECT_EQ(c.TieneSPNL(k.tcp, k.id), k.tiene);
    }
}

} // namespace
} // namespace kvo::test
