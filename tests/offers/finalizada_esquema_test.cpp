// A finalised Insert as the database keeps it: whatever program writes, and however (a line added,
// changed, moved in or out, deleted; its business-units row added, changed, moved or deleted), its
// rows stay as they were published, and only the finalisation's own mark goes on.
#include "AppFixture.h"
#include <cstdint>
#include <map>
#include <random>
#include <string>

namespace kvo::test {
namespace {

class FinalizadaEsquema : public AppFixture {
protected:
    // Every row of an Insert, its lines and its units row, as text.
    std::string filasDe(int n)
    {
        const std::string i = std::to_string(n);
        std::string texto;
        for (const auto& fila : todasLasFilas("SELECT * FROM V_MV_VOLANDA WHERE IDInsert = " + i + " ORDER BY ID"))
            for (const Variant& v : fila)
                texto += v.toText() + "|";
        texto += "#";
        for (const auto& fila : todasLasFilas("SELECT * FROM V_MV_VOLANDA_UNEG WHERE IdInsert = " + i))
            for (const Variant& v : fila)
                texto += v.toText() + "|";
        return texto;
    }
    std::string todo() { return filasDe(1) + filasDe(2) + filasDe(3) + filasDe(5) + filasDe(6) + filasDe(9); }
};

// Insert 1 of the demo is finalised with its units row; Insert 5 is made finalised without one,
// Insert 6 with an open line beside its finalised one.
// Every way a row of theirs could change is refused and leaves every Insert as it was.
TEST_F(FinalizadaEsquema, NoStatementChangesAFinalisedInsertsLinesOrUnitsRow)
{
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert, PrecioOferta) VALUES ('100009', 5, 10)");
    exec("UPDATE V_MV_VOLANDA SET Finalizado = 1 WHERE IDInsert = 5");
    // Insert 6 got a finalised line beside an open one: it is a finalised Insert, the open line too.
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert) VALUES ('100009', 6)");
    exec("INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert, Finalizado) VALUES ('100011', 6, 1)");
    ASSERT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 1 AND Finalizado = 1"), 3);
    ASSERT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 1"), 1);
    const std::string antes = todo();
    const char* refusados[] = {
        // Lines.
        "INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert) VALUES ('100009', 1)",
        "INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert, Finalizado) VALUES ('100009', 1, 1)",
        "UPDATE V_MV_VOLANDA SET PrecioOferta = 1 WHERE IDInsert = 1 AND TRIM(IdArticulo) = '100003'",
        "UPDATE V_MV_VOLANDA SET Finalizado = 0 WHERE IDInsert = 1",
        "UPDATE V_MV_VOLANDA SET IDInsert = 9 WHERE IDInsert = 1",
        "UPDATE V_MV_VOLANDA SET IDInsert = 1 WHERE IDInsert = 2",
        "UPDATE V_MV_VOLANDA SET IDInsert = 1, Finalizado = 1 WHERE IDInsert = 2",
        "UPDATE V_MV_VOLANDA SET PrecioOferta = 1 WHERE IDInsert = 6 AND Finalizado = 0",
        "UPDATE V_MV_VOLANDA SET IDInsert = 9 WHERE IDInsert = 6 AND Finalizado = 0",
        // The mark of an unmarked line of a finalised Insert goes on alone.
        "UPDATE V_MV_VOLANDA SET Finalizado = 1, PrecioOferta = 1 WHERE IDInsert = 6 AND Finalizado = 0",
        "UPDATE V_MV_VOLANDA SET Finalizado = 1, IdArticulo = '100012' WHERE IDInsert = 6 AND Finalizado = 0",
        "UPDATE V_MV_VOLANDA SET Finalizado = 1, IdArticulo = '100009 ' WHERE IDInsert = 6 AND Finalizado = 0",
        "UPDATE V_MV_VOLANDA SET Finalizado = 1, Observaciones = 'x' WHERE IDInsert = 6 AND Finalizado = 0",
        "DELETE FROM V_MV_VOLANDA WHERE IDInsert = 6 AND Finalizado = 0",
        "DELETE FROM V_MV_VOLANDA WHERE IDInsert = 1 AND TRIM(IdArticulo) = '100003'",
        "DELETE FROM V_MV_VOLANDA WHERE IDInsert = 1",
        "DELETE FROM V_MV_VOLANDA WHERE IDInsert = 5",
        "DELETE FROM V_MV_VOLANDA",
        // The units row.
        "INSERT INTO V_MV_VOLANDA_UNEG (IdInsert, IdLista, UNegocio) VALUES (5, '0001', '1')",
        "UPDATE V_MV_VOLANDA_UNEG SET UNegocio = '1' WHERE IdInsert = 1",
        "UPDATE V_MV_VOLANDA_UNEG SET IdInsert = 9 WHERE IdInsert = 1",
        "UPDATE V_MV_VOLANDA_UNEG SET IdInsert = 5 WHERE IdInsert = 2",
        "DELETE FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 1",
        "DELETE FROM V_MV_VOLANDA_UNEG",
    };
    for (const char* sql : refusados) {
        EXPECT_FALSE(toma(sql)) << sql;
        EXPECT_EQ(todo(), antes) << sql;
    }
    // Alone, it goes on.
    EXPECT_TRUE(toma("UPDATE V_MV_VOLANDA SET Finalizado = 1 WHERE IDInsert = 6 AND Finalizado = 0"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 6 AND Finalizado = 0"), 0);
}

// The open Inserts are written as always, and finalising one marks every line of it.
TEST_F(FinalizadaEsquema, OpenInsertsAreWrittenAndFinalisingMarksEveryLine)
{
    const char* tomados[] = {
        "UPDATE V_MV_VOLANDA SET PrecioOferta = 1 WHERE IDInsert = 2",
        "UPDATE V_MV_VOLANDA SET IDInsert = 2 WHERE IDInsert = 3 AND TRIM(IdArticulo) = '100008'",
        "DELETE FROM V_MV_VOLANDA WHERE IDInsert = 3",
        "INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert) VALUES ('100009', 9)",
        "UPDATE V_MV_VOLANDA_UNEG SET IdInsert = 9 WHERE IdInsert = 3",
        "UPDATE V_MV_VOLANDA_UNEG SET UNegocio = '2' WHERE IdInsert = 9",
        "DELETE FROM V_MV_VOLANDA_UNEG WHERE IdInsert = 9",
        "INSERT INTO V_MV_VOLANDA_UNEG (IdInsert, IdLista, UNegocio) VALUES (9, '0001', '1')",
        "UPDATE V_MV_VOLANDA SET Finalizado = 1 WHERE IDInsert = 2",
    };
    for (const char* sql : tomados)
        EXPECT_TRUE(toma(sql)) << sql;
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 2 AND Finalizado = 1"), 4);
    EXPECT_EQ(count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE IDInsert = 2 AND Finalizado = 0"), 0);
}

// Seeded random statements over five Inserts, finalising some as they go: after each, every
// finalised Insert holds exactly the rows it had when it was finalised.
TEST_F(FinalizadaEsquema, RandomStatementsNeverChangeAFinalisedInsert)
{
    std::mt19937 azar(93);
    auto uno = [&](int desde, int hasta) { return std::uniform_int_distribution<int>(desde, hasta)(azar); };
    std::map<int, std::string> publicadas = {{1, filasDe(1)}};
    for (int paso = 0; paso < 400; ++paso) {
        const std::string n = std::to_string(uno(1, 5));
        const std::string m = std::to_string(uno(1, 5));
        const std::string articulo = "'1000" + std::to_string(10 + uno(0, 9)) + "'";
        const std::string sentencias[] = {
            "INSERT INTO V_MV_VOLANDA (IdArticulo, IDInsert, Finalizado) VALUES (" + articulo + ", " + n + ", "
                + std::to_string(uno(0, 1)) + ")",
            "UPDATE V_MV_VOLANDA SET PrecioOferta = " + std::to_string(uno(1, 99)) + " WHERE IDInsert = " + n,
            "UPDATE V_MV_VOLANDA SET PrecioOferta = " + std::to_string(uno(1, 99))
                + " WHERE ID = (SELECT MIN(ID) FROM V_MV_VOLANDA WHERE IDInsert = " + n + ")",
            "UPDATE V_MV_VOLANDA SET Finalizado = 0 WHERE IDInsert = " + n,
            "UPDATE V_MV_VOLANDA SET IDInsert = " + m + " WHERE IDInsert = " + n,
            "UPDATE V_MV_VOLANDA SET IDInsert = " + m + " WHERE ID = (SELECT MIN(ID) FROM V_MV_VOLANDA WHERE IDInsert = " + n + ")",
            "DELETE FROM V_MV_VOLANDA WHERE ID = (SELECT MAX(ID) FROM V_MV_VOLANDA WHERE IDInsert = " + n + ")",
            "DELETE FROM V_MV_VOLANDA WHERE IDInsert = " + n,
            "INSERT INTO V_MV_VOLANDA_UNEG (IdInsert, IdLista, UNegocio) VALUES (" + n + ", '0001', '1')",
            "UPDATE V_MV_VOLANDA_UNEG SET IdInsert = " + m + " WHERE IdInsert = " + n,
            "UPDATE V_MV_VOLANDA_UNEG SET UNegocio = '" + m + "' WHERE IdInsert = " + n,
            "DELETE FROM V_MV_VOLANDA_UNEG WHERE IdInsert = " + n,
            "UPDATE V_MV_VOLANDA SET Finalizado = 1 WHERE IDInsert = " + n,
        };
        const std::string& sql = sentencias[static_cast<size_t>(uno(0, static_cast<int>(std::size(sentencias)) - 1))];
        const bool tomada = toma(sql);
        SCOPED_TRACE(std::to_string(paso) + ": " + sql + (tomada ? " (tomada)" : " (rechazada)"));
        for (const auto& [i, filas] : publicadas)
            ASSERT_EQ(filasDe(i), filas) << "Insert " << i;
        // An Insert marked by this statement is a finalised one from now on, as its rows stand.
        for (int i = 1; i <= 5; ++i)
            if (!publicadas.count(i)
                && count("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE Finalizado = 1 AND IDInsert = " + std::to_string(i)) > 0)
                publicadas[i] = filasDe(i);
    }
    EXPECT_GT(publicadas.size(), 2u) << "the sequence finalised some Inserts of its own";
}

} // namespace
} // namespace kvo::test
