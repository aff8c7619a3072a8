/*
 * Turns a T-SQL script into separate statements and runs them in order through a Destino. ejecuta
 * first has normaliza rewrite the batch words, then divide cuts that text into offset ranges, so
 * the text must not change while the ranges are in use. Each range is either a transaction step,
 * recognised by its whole text, or a statement that is wrapped as a PL/SQL block if it starts with
 * IF EXISTS, adapted, possibly emptied by descarta, and executed. The scanning works on the pieces
 * of SqlScan, so keywords are looked for in word pieces and not in literals or comments.
 */
#include "data/ScriptOracle.h"
#include "data/SqlScan.h"
#include "data/SqlText.h"
#include "data/SqlTokenizer.h"
#include <algorithm>
#include <array>

namespace kvo {
namespace {

using Kind = SqlScan::Kind;
using Piece = SqlScan::Piece;
using Pieces = std::vector<Piece>;
constexpr size_t npos = static_cast<size_t>(-1);

// Accepts npos, so the result of nextCode or prevCode can be passed on without a check of its own.
bool wordAt(const Pieces& ps, size_t i, std::string_view w)
{
    return i != npos && i < ps.size() && ps[i].isWord(w);
}

bool blankAfter(const Pieces& ps, size_t i)
{
    return i + 1 < ps.size() && ps[i + 1].kind == Kind::Space;
}

// Ninguna marks a piece that begins nothing. The two IF kinds differ in what follows: IfExist can
// take guarded statements into its range, IfNotExist cannot.
enum class Clave { Ninguna, Insert, Delete, Update, Create, Drop, Alter, SetTransaction, Commit, Rollback, IfNotExist, IfExist, Grant };

// The statement word at `i`, as the runner knows them.
Clave claveEn(const Pieces& ps, size_t i)
{
    const Piece& p = ps[i];
    if (p.kind != Kind::Word)
        return Clave::Ninguna;
    struct Simple {
        std::string_view word;
        Clave clave;
    };
    static constexpr std::array<Simple, 7> simples{{{"INSERT", Clave::Insert},
                                                    {"DELETE", Clave::Delete},
                                                    {"UPDATE", Clave::Update},
                                                    {"CREATE", Clave::Create},
                                                    {"DROP", Clave::Drop},
                                                    {"ALTER", Clave::Alter},
                                                    {"GRANT", Clave::Grant}}};
    // The blank is required so that a word in a list is not taken for a statement: in "GRANT
    // INSERT, UPDATE ON t" the INSERT is followed by a comma and begins nothing.
    for (const Simple& s : simples)
        if (p.isWord(s.word))
            return blankAfter(ps, i) ? s.clave : Clave::Ninguna;
    // COMMIT and ROLLBACK need no blank after them, as they may stand right before a ";" or at the
    // end of the script.
    if (p.isWord("COMMIT"))
        return Clave::Commit;
    if (p.isWord("ROLLBACK"))
        return Clave::Rollback;
    // Any other SET begins nothing, which keeps the SET of "UPDATE t SET a = 1" inside its UPDATE.
    if (p.isWord("SET") && wordAt(ps, SqlScan::nextCode(ps, i), "TRANSACTION"))
        return Clave::SetTransaction;
    if (p.isWord("IF")) {
        size_t n = SqlScan::nextCode(ps, i);
        const bool no = wordAt(ps, n, "NOT");
        if (no)
            n = SqlScan::nextCode(ps, n);
        // The prefix test takes both EXIST and EXISTS.
        if (n != npos && ps[n].kind == Kind::Word && sqltext::upper(ps[n].text).starts_with("EXIST"))
            return no ? Clave::IfNotExist : Clave::IfExist;
    }
    return Clave::Ninguna;
}

// Lets continua tell "DROP TABLE x" after an ALTER, a new statement, from "DROP COLUMN c", a
// clause of that ALTER.
bool isObjectType(const Pieces& ps, size_t i)
{
    static constexpr std::array<std::string_view, 16> types{"TABLE", "VIEW", "PROCEDURE", "PROC", "FUNCTION",
                                                            "TRIGGER", "INDEX", "SEQUENCE", "SYNONYM", "SCHEMA",
                                                            "USER", "ROLE", "LOGIN", "DATABASE", "TYPE", "PACKAGE"};
    for (std::string_view t : types)
        if (wordAt(ps, i, t))
            return true;
    return false;
}

// Whether the statement word at `i` carries on the statement that began with `actual` instead of
// starting a new one.
bool continua(const Pieces& ps, size_t i, Clave clave, Clave actual)
{
    // The code piece before decides first: after a comma or one of the joiners the word is part of
    // a list or clause, as DELETE is in "ON DELETE CASCADE".
    const size_t before = SqlScan::prevCode(ps, i);
    if (before != npos) {
        static constexpr std::array<std::string_view, 12> joiners{"ON", "FOR", "AFTER", "BEFORE", "OF", "OR",
                                                                  "GRANT", "REVOKE", "DENY", "THEN", "WITH", "INSTEAD"};
        if (ps[before].is(','))
            return true;
        for (std::string_view w : joiners)
            if (ps[before].isWord(w))
                return true;
    }
    // ALTER TABLE t DROP COLUMN c / ALTER COLUMN c / DROP CONSTRAINT k
    if ((clave == Clave::Drop || clave == Clave::Alter) && actual == Clave::Alter)
        return !isObjectType(ps, SqlScan::nextCode(ps, i));
    return false;
}

bool isDml(Clave c)
{
    return c == Clave::Insert || c == Clave::Update || c == Clave::Delete;
}

// Whether a statement word belongs to the IF EXISTS that began the statement: the one statement it
// guards, and the one after its ELSE.
bool guardada(const Pieces& ps, size_t i, Clave clave, Clave actual, int guardadas)
{
    if (actual != Clave::IfExist || !isDml(clave))
        return false;
    // In "IF EXISTS (...) UPDATE a ... ELSE INSERT b ... DELETE c" the UPDATE is taken at count 0
    // and the INSERT at count 1 because ELSE stands right before it. The DELETE then begins a
    // statement of its own.
    return guardadas == 0 || (guardadas == 1 && wordAt(ps, SqlScan::prevCode(ps, i), "ELSE"));
}

size_t firstCode(const Pieces& ps)
{
    for (size_t i = 0; i < ps.size(); ++i)
        if (ps[i].isCode())
            return i;
    return npos;
}

// IF EXISTS (query) statement [ELSE statement] as a PL/SQL block: Oracle has no IF in a statement of
// its own. Empty when the text has not that shape.
std::string bloqueSiExiste(std::string_view sentencia, const ScriptOracle::Adaptador& adapta)
{
    const Pieces ps = SqlScan::scan(sentencia);
    const size_t si = firstCode(ps);
    // "IF NOT EXISTS" gets past this test but fails the next, where NOT stands in place of EXISTS,
    // so it comes back empty and is left to descarta.
    if (!wordAt(ps, si, "IF"))
        return {};
    const size_t existe = SqlScan::nextCode(ps, si);
    if (existe == npos || ps[existe].kind != Kind::Word || !sqltext::upper(ps[existe].text).starts_with("EXIST"))
        return {};
    const size_t abre = SqlScan::nextCode(ps, existe);
    if (abre == npos || !ps[abre].is('('))
        return {};
    size_t cierra = npos, sino = npos;
    int depth = 0;
    int casos = 0;   // open CASE expressions: their ELSE is no ELSE of the IF
    // Finds the parenthesis that closes the query, then the first ELSE after it that is outside
    // parentheses and CASE. The depth is lowered inside the condition of the second branch, so
    // that test has to stay ahead of the ones that read the depth.
    for (size_t i = abre; i < ps.size(); ++i) {
        if (ps[i].is('('))
            ++depth;
        else if (ps[i].is(')') && --depth == 0 && cierra == npos)
            cierra = i;
        else if (cierra == npos || depth != 0)
            continue;
        else if (ps[i].isWord("CASE"))
            ++casos;
        else if (ps[i].isWord("END") && casos > 0)
            --casos;
        else if (casos == 0 && sino == npos && ps[i].isWord("ELSE"))
            sino = i;
    }
    if (cierra == npos)
        return {};
    // The range is half open: `hasta` is the first piece left out.
    auto texto = [&](size_t desde, size_t hasta) {
        return SqlScan::trim(SqlScan::join(Pieces(ps.begin() + desde, ps.begin() + hasta)));
    };
    // Query and guarded statements are adapted one by one, so the adapter is never handed the IF
    // or the PL/SQL around them.
    auto parte = [&](size_t desde, size_t hasta) {
        const std::string t = texto(desde, hasta);
        return adapta ? adapta(t) : t;
    };
    const size_t finEntonces = sino == npos ? ps.size() : sino;
    if (texto(cierra + 1, finEntonces).empty())
        return {};
    // COUNT(*) yields one row even when the query finds nothing, whereas a SELECT INTO without a
    // row would raise an error. "IF EXISTS (SELECT 1 FROM a) DELETE FROM b" becomes a block that
    // counts the rows of (SELECT 1 FROM a) and runs the DELETE when the count is above 0. The
    // parts keep their order, and so do their "?" markers.
    std::string bloque = "DECLARE kvo_filas NUMBER; BEGIN SELECT COUNT(*) INTO kvo_filas FROM (" + parte(abre + 1, cierra)
        + "); IF kvo_filas > 0 THEN " + parte(cierra + 1, finEntonces) + ";";
    if (sino != npos)
        bloque += " ELSE " + parte(sino + 1, ps.size()) + ";";
    return bloque + " END IF; END;";
}

// Literals and comments become as many blanks, so a search for keywords cannot match inside them
// and positions stay the same.
std::string codeOnly(std::string_view text)
{
    std::string out;
    for (const Piece& p : SqlScan::scan(text))
        out += (p.kind == Kind::Literal || p.kind == Kind::Comment) ? std::string(p.text.size(), ' ') : p.text;
    return out;
}

} // namespace

std::string ScriptOracle::normaliza(std::string_view script)
{
    Pieces ps = SqlScan::scan(script);
    // Empties the pieces from `from` to `to`, both included, but keeps them in the vector, so the
    // indices of the running loop stay valid.
    auto clear = [&](size_t from, size_t to) {
        for (size_t k = from; k <= to && k < ps.size(); ++k)
            ps[k].text.clear();
    };
    for (size_t i = 0; i < ps.size(); ++i) {
        Piece& p = ps[i];
        if (p.kind == Kind::Space) {
            // Carriage returns go (line feeds stay) outside quoted values.
            std::string s;
            for (char c : p.text)
                s += c == '\r' ? ' ' : c;
            p.text = s;
            continue;
        }
        if (p.kind != Kind::Word)
            continue;
        const size_t n = SqlScan::nextCode(ps, i);
        if (p.isWord("SET") && wordAt(ps, n, "NOCOUNT")) {
            const size_t v = SqlScan::nextCode(ps, n);
            if (wordAt(ps, v, "ON") || wordAt(ps, v, "OFF"))
                clear(i, v);
        } else if (p.isWord("GO")) {
            // A batch separator standing between blanks or line breaks.
            const bool alone = (i == 0 || ps[i - 1].kind == Kind::Space) && (i + 1 == ps.size() || ps[i + 1].kind == Kind::Space);
            // GO leaves no mark for divide, which finds the next statement by its own first word.
            if (alone)
                p.text = " ";
        } else if (p.isWord("BEGIN") && (wordAt(ps, n, "TRANSACTION") || wordAt(ps, n, "TRANS"))) {
            // This wording serves as the internal sign for beginning a transaction: claveEn
            // recognises it and ejecuta compares the whole statement with it. A BEGIN that opens a
            // block is left alone.
            p.text = "SET TRANSACTION";
            clear(i + 1, n);
        } else if ((p.isWord("COMMIT") || p.isWord("ROLLBACK")) && (wordAt(ps, n, "TRANSACTION") || wordAt(ps, n, "TRANS"))) {
            p.text = sqltext::upper(p.text);
            clear(i + 1, n);
        }
    }
    return SqlScan::join(ps);
}

std::vector<ScriptOracle::Tramo> ScriptOracle::divide(std::string_view normalizado)
{
    const Pieces ps = SqlScan::scan(normalizado);
    // offset[i] is where piece i starts in the text; the extra last entry is the text's end, so
    // close can also be given ps.size().
    std::vector<size_t> offset(ps.size() + 1, 0);
    for (size_t i = 0; i < ps.size(); ++i)
        offset[i + 1] = offset[i] + ps[i].text.size();

    std::vector<Tramo> out;
    bool inside = false;   // within a statement
    Clave actual = Clave::Ninguna;
    size_t start = 0;
    int depth = 0;
    int guardadas = 0;   // statements taken into the IF EXISTS that began this one
    // Ends the open statement just before `endPiece` and resets the state; with none open it only
    // resets.
    auto close = [&](size_t endPiece) {
        if (inside)
            out.push_back(Tramo{offset[start], offset[endPiece]});
        inside = false;
        actual = Clave::Ninguna;
        depth = 0;
        guardadas = 0;
    };
    for (size_t i = 0; i < ps.size(); ++i) {
        const Piece& p = ps[i];
        if (p.is('(')) {
            ++depth;
            continue;
        }
        if (p.is(')')) {
            // A stray ")" stops at 0; a negative depth would make the loop skip the keywords that
            // follow.
            depth = depth > 0 ? depth - 1 : 0;
            continue;
        }
        if (p.is(';') && depth == 0) {
            close(i);
            continue;
        }
        if (depth != 0)
            continue;
        const Clave clave = claveEn(ps, i);
        // Asked before the general test, which would otherwise close the IF at the very statement
        // it guards.
        if (guardada(ps, i, clave, actual, guardadas)) {
            ++guardadas;
            continue;
        }
        if (clave == Clave::Ninguna || (inside && continua(ps, i, clave, actual)))
            continue;
        // The old statement is closed before `start` moves, because close still reads it. "DELETE
        // FROM a INSERT INTO b VALUES (1)" gives 0 to 14, cut to 13 by the trimming below, and 14
        // to 38.
        close(i);
        inside = true;
        start = i;
        actual = clave;
    }
    close(ps.size());
    // A statement's trailing blanks are not part of it.
    for (Tramo& t : out)
        while (t.fin > t.inicio && std::string_view(" \t\r\n").find(normalizado[t.fin - 1]) != std::string_view::npos)
            --t.fin;
    return out;
}

std::string& ScriptOracle::descarta(std::string& sentencia)
{
    // The phrases count wherever they stand in the code, and the whole text is emptied, not just
    // the phrase.
    const std::string code = codeOnly(sentencia);
    if (sqltext::containsNoCase(code, "SET NOCOUNT") || sqltext::containsNoCase(code, "IF NOT EXIST"))
        sentencia.clear();
    return sentencia;
}

void ScriptOracle::ejecuta(std::string& script, long& afectados, Destino& destino, const Adaptador& adapta,
                           std::span<const Variant> valores)
{
    // The caller's text is replaced at once, since the ranges are offsets into the normalised
    // form.
    script = normaliza(script);
    const std::vector<Tramo> tramos = divide(script);
    long propias = 0;   // transactions this script began and has not ended
    size_t usados = 0;
    for (const Tramo& t : tramos) {
        const std::string sentencia = SqlScan::trim(std::string_view(script).substr(t.inicio, t.fin - t.inicio));
        std::span<const Variant> propios;
        if (usados < valores.size()) {
            // Markers are counted in the text before adaptation, and the min keeps the span within
            // what is left: with 3 values and two statements of 2 markers each, the first gets two
            // values and the second only one.
            const size_t k = std::min(SqlTokenizer::markers(sentencia), valores.size() - usados);
            propios = valores.subspan(usados, k);
            usados += k;
        }
        try {
            if (sqltext::equalsNoCase(sentencia, "SET TRANSACTION")) {
                destino.comienza();
                ++propias;
            } else if (sqltext::equalsNoCase(sentencia, "COMMIT")) {
                if (destino.nivelTransaccion() > 0)
                    destino.confirma();
                // A COMMIT may also end a transaction that was open before the script, which this
                // count never included, so it stops at 0.
                propias = propias > 0 ? propias - 1 : 0;
            } else if (sqltext::equalsNoCase(sentencia, "ROLLBACK")) {
                if (destino.nivelTransaccion() > 0)
                    destino.deshace();
                // One ROLLBACK clears the whole count where COMMIT takes off one, as T-SQL does
                // with nested transactions.
                propias = 0;
            } else {
                // The block comes back with its parts already adapted, so the adapter is called
                // here only for statements that gave no block.
                std::string oracle = bloqueSiExiste(sentencia, adapta);
                if (oracle.empty())
                    oracle = adapta ? adapta(sentencia) : sentencia;
                descarta(oracle);
                if (!SqlScan::trim(oracle).empty()) {
                    const long n = destino.ejecuta(oracle, propios);
                    // A negative count means the statement reported none and must not lower the
                    // total.
                    if (n > 0)
                        afectados += n;
                }
            }
        } catch (...) {
            // A failed script leaves no transaction of its own behind; the caller sees the failure.
            if (propias > 0 && destino.nivelTransaccion() > 0) {
                // A rollback that fails is swallowed here so that the statement's own exception is
                // the one rethrown below.
                try {
                    destino.deshace();
                } catch (...) {
                }
            }
            // The range still fits because the loop never edits `script`. Rows counted before the
            // failure stay in `afectados`, even if their changes were rolled back.
            script.erase(0, t.inicio);
            throw;
        }
    }
    script.clear();
}

} // namespace kvo
