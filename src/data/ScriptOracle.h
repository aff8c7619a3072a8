#pragma once
#include "platform/Variant.h"
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kvo {

// Runs a T-SQL script on an Oracle connection one statement at a time: the batch words of SQL
// Server (SET NOCOUNT, GO, BEGIN/COMMIT/ROLLBACK TRANSACTION) become Oracle's transaction steps,
// and every other statement is adapted and executed by itself.
class ScriptOracle {
public:
    // The connection the script runs on.
    class Destino {
    public:
        virtual ~Destino() = default;
        virtual void comienza() = 0;
        virtual void confirma() = 0;
        virtual void deshace() = 0;
        virtual long nivelTransaccion() const = 0;
        // Executes one statement; the rows it changed (negative when it says none). Throws when
        // the server refuses the statement.
        virtual long ejecuta(const std::string& sentencia, std::span<const Variant> valores) = 0;
    };
    using Adaptador = std::function<std::string(std::string_view)>;

    // One statement of a script: where it starts (its first word) and ends in the normalised text,
    // without a closing ";".
    struct Tramo {
        size_t inicio = 0;
        size_t fin = 0;
    };

    // The script with the SQL Server batch words rewritten; quoted values are not touched.
    static std::string normaliza(std::string_view script);
    // The statements of a normalised script, split where a statement begins rather than wherever a
    // keyword appears: not inside quoted values, comments or parentheses, and not where the word
    // continues the statement before (ON DELETE CASCADE, FOR UPDATE, GRANT INSERT, UPDATE, ALTER
    // TABLE ... DROP COLUMN). A ";" also ends a statement. Text before a statement's first
    // keyword is not a statement.
    static std::vector<Tramo> divide(std::string_view normalizado);

    // Normalises `script` in place and runs its statements in order: "SET TRANSACTION" begins a
    // transaction, "COMMIT" and "ROLLBACK" end the one that is open (nothing when none is), any
    // other statement goes through `adapta`, is dropped when it has no Oracle meaning and is
    // executed otherwise, its changed rows added to `afectados`. `valores` bind the script's "?"
    // markers in the order they stand: each statement is given those of its own markers (a dropped
    // one's go unused). When every statement ran the script
    // comes back empty. When one fails, the transaction that this script began is rolled back, the
    // script keeps the normalised text from the failing statement on, and the failure is rethrown.
    static void ejecuta(std::string& script, long& afectados, Destino& destino, const Adaptador& adapta,
                        std::span<const Variant> valores = {});

    // Empties a statement that has no Oracle meaning (SET NOCOUNT, IF NOT EXISTS tests) and gives it
    // back.
    static std::string& descarta(std::string& sentencia);
};

} // namespace kvo
