// The next voucher number with its duplicate control, the entry that carries a voucher, and the id
// of a new stock voucher.
#include "NumberingFixture.h"
#include "numbering/ProximoNumero.h"

namespace kvo::test {
namespace {

// Shared helpers for the tests below. The rows they write all sit in branch 0001 with letter X, so
// a proposal and the vouchers in use meet in one series and a test only has to vary type, table
// and number.
class NextNumber : public NumberingDb {
protected:
    struct Outcome {
        bool ok;
        std::string sucursal, numero, letra;
    };
    // Asks for the next number and returns the results together with the arguments the call may
    // change. The number goes in as "previo", which lets a test tell an untouched value from one
    // that was cleared. The branch goes in empty and is filled by the call. Asking does not
    // advance the book, so repeated calls start from the same proposal.
    static Outcome proximo(const std::string& tc, bool controla = true, std::string letra = "X")
    {
        Outcome o{false, "", "previo", std::move(letra)};
        bool modifica = false;
        o.ok = ast::Obtener_Nro_Comprobante(tc, o.sucursal, o.numero, o.letra, modifica, controla, "", "");
        return o;
    }
    // Adds a book for letter X alone. The value in ultimo is itself the number proposed next, not
    // the one before it: 100 leads to 00000100. The list in letras carries its own quotes, while
    // letra is the bare letter.
    static void libroX(const std::string& tc, const std::string& ultimo)
    {
        libro({.codigo = tc, .letras = "'X'", .letra = "X", .ultimo = ultimo});
    }
    // Marks a voucher number as in use. Numero must have its eight digits, because the id is built
    // by position: 4 for the branch, 8 for the number, 1 for the letter.
    static void id(const std::string& tabla, const std::string& tc, const std::string& numero)
    {
        // The purchase maximum is read from the separate SUCURSAL, NUMERO and LETRA columns and
        // not from the id, so for the two header tables these must be filled and must agree with
        // it.
        const std::string cols = tabla == "C_MV_CPTE" || tabla == "V_MV_CPTE" ? ", SUCURSAL, NUMERO, LETRA" : "";
        const std::string vals = cols.empty() ? "" : ", '0001', '" + numero + "', 'X'";
        exec("INSERT INTO " + tabla + " (TC, IDCOMPROBANTE" + cols + ") VALUES ('" + tc + "', '0001" + numero + "X'"
             + vals + ")");
    }
    // Writes one line of an accounting entry. Numero is the voucher's number, the one the proposal
    // is compared with; mes and nro identify the entry itself and matter only where its text is
    // checked.
    static void asiento(const std::string& tc, const std::string& numero, int mes = 7, int nro = 123)
    {
        exec("INSERT INTO MV_ASIENTOS (Cuenta, Secuencia, Mes_Operativo, [Numero Asiento], TC, SUCURSAL, NUMERO, LETRA, "
             "PERIODO, [DEBE-HABER], Importe) VALUES ('110101', 1, "
             + std::to_string(mes) + ", " + std::to_string(nro) + ", '" + tc + "', '0001', '" + numero
             + "', 'X', 2024, 'D', 10)");
    }
    static void control(const std::string& tc, const std::string& numero)
    {
        exec("INSERT INTO V_MV_CTROL_CPTE (TC, SUCURSAL, NUMERO, LETRA) VALUES ('" + tc + "', '0001', '" + numero
             + "', 'X')");
    }
};

// The maximum is used only when the proposed number is itself taken; then the result is the
// highest in use plus one. Gaps below the maximum are not filled: with 148 and 150 in use, 150
// becomes 151 and 149 stays unused.
TEST_F(NextNumber, TakenIdsMovePastTheHighestInUseFreeOnesStand)
{
    struct Case {
        const char* tc;
        const char* tabla;
        const char* ultimo;
        std::vector<const char*> enUso;
        const char* esperado;
    };
    // For purchases 99999999 is left out of the maximum. With 5, 6 and 99999999 in use the highest
    // counted is 6, giving 7; with 99999999 alone nothing is counted and numbering restarts at 1.
    // The lower-case types must reach the same table as their upper-case forms.
    const Case cases[] = {
        {"VJ", "MV_VIAJES", "150", {"00000148", "00000150"}, "00000151"},
        {"VJ", "MV_VIAJES", "100", {"00000150"}, "00000100"},            // free, though higher ones exist
        {"vj", "MV_VIAJES", "150", {"00000150", "00000160"}, "00000161"},
        {"AJP", "V_MV_STOCK", "7", {"00000007", "00000009"}, "00000010"},
        {"IR", "V_MV_STOCK", "3", {"00000009"}, "00000003"},
        {"OC", "C_MV_CPTE", "5", {"00000005", "00000006", "99999999"}, "00000007"},
        {"oc", "C_MV_CPTE", "5", {"00000005", "99999999"}, "00000006"},
        {"OC", "C_MV_CPTE", "99999999", {"99999999"}, "00000001"},
        // A type numbered by its own books never proposes a number a stored voucher has.
        {"FC", "V_MV_CPTE", "1245", {"00001245"}, "00001246"},
        {"RM", "V_MV_CPTE", "311", {"00000311", "00000315"}, "00000316"},
        {"FC", "V_MV_CPTE", "1245", {"00001300"}, "00001245"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tc) + " " + c.ultimo);
        // All cases share one database, so books and vouchers of the case before would otherwise
        // change the maximum.
        for (const char* t : {"V_TA_CPTE", "MV_VIAJES", "V_MV_STOCK", "C_MV_CPTE", "V_MV_CPTE"})
            exec(std::string("DELETE FROM ") + t);
        libroX(c.tc, c.ultimo);
        // Lifts the book's upper limit above 99999999, so that the case starting there is not
        // refused as an exhausted book.
        exec("UPDATE V_TA_CPTE SET X_NRO_HASTA = 999999999");
        for (const char* n : c.enUso)
            id(c.tabla, c.tc, n);
        const Outcome o = proximo(c.tc);
        EXPECT_TRUE(o.ok);
        EXPECT_EQ(o.numero, c.esperado);
        EXPECT_EQ(o.sucursal, "0001");
        EXPECT_EQ(o.letra, "X");
    }
}

TEST_F(NextNumber, AnEntryWithTheProposalMovesPastTheEntriesAndForCBFPPastTheSalesHeaders)
{
    // The book stays at 9 throughout. The entry for 9 makes that proposal taken, and the highest
    // entry, 12, gives 13 before the sales headers are compared.
    libroX("CBFP", "9");
    asiento("CBFP", "00000009");
    asiento("CBFP", "00000012");
    EXPECT_EQ(proximo("CBFP").numero, "00000013");
    id("V_MV_CPTE", "CBFP", "00000013");   // equal to one in use: moved too
    EXPECT_EQ(proximo("CBFP").numero, "00000014");
    // The header maximum is now well above the 13 from the entries, so the result is 20 plus one.
    id("V_MV_CPTE", "CBFP", "00000020");
    EXPECT_EQ(proximo("CBFP").numero, "00000021");
    // Without an entry for the proposal the headers are not looked at.
    exec("UPDATE V_TA_CPTE SET X_ULTIMO_NRO = 30");
    EXPECT_EQ(proximo("CBFP").numero, "00000030");
}

TEST_F(NextNumber, ListedTypesStandOthersDropTheirControlRow)
{
    libroX("FC", "5");
    libroX("PE", "5");
    control("FC", "00000005");
    control("PE", "00000005");
    // A second control row for the same type shows that the delete is bound to the exact number
    // proposed: 5 goes, 6 stays.
    control("PE", "00000006");
    // A control row alone does not move the number. FC keeps both its proposal and its row, while
    // PE keeps the proposal but loses the row for it.
    EXPECT_EQ(proximo("FC").numero, "00000005");
    EXPECT_EQ(column("SELECT TC FROM V_MV_CTROL_CPTE WHERE TC = 'FC'").size(), 1u);
    EXPECT_EQ(proximo("PE").numero, "00000005");
    EXPECT_EQ(column("SELECT NUMERO FROM V_MV_CTROL_CPTE WHERE TC = 'PE'"), std::vector<std::string>{"00000006"});
    // Duplicate control off: nothing deleted, the proposal as the book gives it.
    control("PE", "00000005");
    EXPECT_EQ(proximo("PE", false).numero, "00000005");
    EXPECT_EQ(column("SELECT NUMERO FROM V_MV_CTROL_CPTE WHERE TC = 'PE'").size(), 2u);
    // An entry for a listed type moves it like any other.
    asiento("FC", "00000005");
    EXPECT_EQ(proximo("FC").numero, "00000006");
}

TEST_F(NextNumber, FailuresLeaveTheNumberEmpty)
{
    Outcome o = proximo("");
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.numero, "previo");   // an empty type touches nothing
    // The last number has reached the upper limit of 10, so the only book is exhausted. Unlike the
    // empty type, this failure clears the number.
    libro({.codigo = "FC", .hasta = "10", .ultimo = "10"});
    ui_.expectMessage("Todos los talonarios del comprobante FC");
    o = proximo("FC", true, "A");
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.numero, "");
    ui_.expectMessage("La letra Informada no es Valida");
    o = proximo("FC", true, "B,C");
    EXPECT_FALSE(o.ok);
    EXPECT_EQ(o.numero, "");
}

TEST_F(NextNumber, TheEntryOfAVoucherIsItsMonthAndNumber)
{
    // Month 7 and entry 123 come back as two and six digits, "07 - 000123".
    asiento("CMV", "00000001", 7, 123);
    std::string texto = "previo";
    EXPECT_TRUE(ast::ExisteAsientoComprobante("CMV", "0001", "00000001", "X", texto, "", true));
    EXPECT_EQ(texto, "07 - 000123");
    texto = "previo";
    // The entry's only line is on account 110101, so a search narrowed to 999 finds nothing. A
    // failed search leaves the text as it was.
    EXPECT_FALSE(ast::ExisteAsientoComprobante("CMV", "0001", "00000001", "X", texto, "999", false));
    EXPECT_FALSE(ast::ExisteAsientoComprobante("CMV", "0001", "00000002", "X", texto, "", true));
    EXPECT_EQ(texto, "previo");
    // The entry is stored as OC and asked for as oc: here the type must match in case.
    asiento("OC", "00000001");
    EXPECT_FALSE(ast::ExisteAsientoComprobante("oc", "0001", "00000001", "X", texto, "", true));
}

TEST_F(NextNumber, AStockVoucherIdIsThirteenCharactersPastTheIdsInUse)
{
    // No book for "PE": zero-filled defaults, so the id keeps its widths.
    std::string sucursal = "0001";
    std::string letra = "X";
    EXPECT_EQ(Stock::AsignarNumeroComprobante("PE", sucursal, letra), "000100000001X");
    id("V_MV_STOCK", "PE", "00000001");
    id("V_MV_STOCK", "PE", "00000004");
    EXPECT_EQ(Stock::AsignarNumeroComprobante("PE", sucursal, letra), "000100000005X");
    // From a book, and a proposal that is free stands.
    libroX("PE", "2");
    EXPECT_EQ(Stock::AsignarNumeroComprobante("PE", sucursal, letra), "000100000002X");
    // A failed proposal gives the empty value.
    letra = "Z";
    // The book added above lists only X, so Z is refused. The message has to be expected before
    // the call that shows it.
    ui_.expectMessage("La letra Informada no es Valida");
    EXPECT_EQ(Stock::AsignarNumeroComprobante("PE", sucursal, letra), "");
}

} // namespace
} // namespace kvo::test
