/*
 * Rewrites T-SQL text as Oracle SQL in a chain of passes, where one pass takes the text that the
 * pass before it gave back. A pass splits its input into pieces with SqlScan, edits or regroups
 * them and puts the text together again. Because a pass scans anew, it sees what earlier passes
 * wrote, so their order counts: the CONVERT pass must run before the style 103 pass, which looks
 * for TO_CHAR. No state is kept between calls, and column types come from the caller's callback.
 * The main connection's variant and the table-name reader work on the same pieces without the full
 * chain.
 */
#include "data/OracleDicc.h"
#include "data/SqlScan.h"
#include "data/SqlText.h"
#include "data/ado/ConnectionParams.h"
#include "platform/ClsFunciones.h"
#include "platform/DateTime.h"
#include "platform/Locale.h"
#include <optional>
#include <stdexcept>
#include <vector>

namespace kvo {
namespace {

using Kind = SqlScan::Kind;
using Piece = SqlScan::Piece;
using Pieces = std::vector<Piece>;
constexpr size_t npos = static_cast<size_t>(-1);

// The index of the ")" that closes the "(" at `open`, or npos.
size_t closingParen(const Pieces& ps, size_t open)
{
    // Counting begins at `open`, so the piece there must be "(". In "(A(B))" the depth goes 1, 2,
    // 1, 0 and the last piece is the answer.
    int depth = 0;
    for (size_t k = open; k < ps.size(); ++k) {
        if (ps[k].is('('))
            ++depth;
        else if (ps[k].is(')') && --depth == 0)
            return k;
    }
    return npos;
}

std::string joinRange(const Pieces& ps, size_t from, size_t to)
{
    // Takes the pieces from `from` up to but not including `to`. An end past the list is cut off,
    // and an empty range gives an empty text.
    std::string out;
    for (size_t k = from; k < to && k < ps.size(); ++k)
        out += ps[k].text;
    return out;
}

// The first "TOP" followed by a blank, or npos.
size_t topWord(const Pieces& ps)
{
    // The blank must be a piece of its own right after the word, which is why topN can read the
    // count at t + 2.
    for (size_t i = 0; i + 1 < ps.size(); ++i)
        if (ps[i].isWord("TOP") && ps[i + 1].kind == Kind::Space)
            return i;
    return npos;
}

[[noreturn]] void invalid(const char* what)
{
    throw std::invalid_argument(what);
}

// --- 0. Table hints ---------------------------------------------------------------------------
//
// "WITH (NOLOCK)", and the old "(NOLOCK)" after a table name, go: Oracle refuses them, and its
// reads never wait for a writer anyway.
std::string tableHints(const std::string& text)
{
    Pieces ps = SqlScan::scan(text);
    bool changed = false;
    for (size_t i = 0; i < ps.size(); ++i) {
        // A hint list is found in two ways: by the word WITH before the "(", or by a name right
        // before it. For WITH the removal starts at the word, otherwise at the "(".
        size_t open = npos;
        if (ps[i].isWord("WITH")) {
            open = SqlScan::nextCode(ps, i);
        } else if (ps[i].is('(')) {
            const size_t before = SqlScan::prevCode(ps, i);
            // A function call such as COUNT(X) has this shape too, so the contents of the
            // parentheses decide below.
            if (before != npos && ps[before].isName())
                open = i;
        }
        if (open == npos || !ps[open].is('('))
            continue;
        const size_t close = closingParen(ps, open);
        if (close == npos)
            continue;
        // All items must be known hints. One other word, or empty parentheses, leaves the flag
        // false and the text as it was.
        bool hints = false;
        for (size_t k = open + 1; k < close; ++k) {
            if (ps[k].isSpace() || ps[k].is(','))
                continue;
            hints = ps[k].kind == Kind::Word && sqltext::isTableHint(ps[k].text);
            if (!hints)
                break;
        }
        if (!hints)
            continue;
        // The pieces are blanked, not erased, so the indexes stay valid. The single blank keeps
        // the neighbours apart: "FROM T(NOLOCK)WHERE" becomes "FROM T WHERE".
        for (size_t k = i; k <= close; ++k)
            ps[k].text.clear();
        ps[i].text = " ";
        changed = true;
        i = close;
    }
    return changed ? SqlScan::join(ps) : text;
}

// --- 1. Top-n select -------------------------------------------------------------------------
//
// "SELECT TOP n cols FROM t [WHERE c]" becomes "SELECT cols FROM t WHERE [c AND] ROWNUM <= n".
// Oracle counts ROWNUM before it sorts, groups or drops repeated rows, so a select with ORDER BY,
// GROUP BY or DISTINCT is limited from outside instead: "SELECT * FROM (SELECT ...) WHERE ROWNUM
// <= n". The clauses are looked for at the query level of the TOP, so a top-n subquery is
// rewritten inside its own parentheses. A condition with a top-level OR is put in parentheses so
// the ROWNUM limit applies to all of it.
std::string topN(const std::string& text)
{
    Pieces ps = SqlScan::scan(text);
    const size_t t = topWord(ps);
    if (t == npos)
        return text;
    // In "SELECT TOP 5 A FROM T" the pieces are SELECT, blank, TOP, blank, 5, blank, A, so t is 2,
    // the count is at 4 and nEnd becomes 5, one past the count.
    const size_t nI = t + 2;
    if (nI >= ps.size())
        invalid("Falta la cantidad de filas después de TOP.");
    size_t nEnd = nI;
    if (ps[nI].is('(')) {
        size_t close = closingParen(ps, nI);
        // An unclosed "(" puts the end past the last piece, so it is refused below with the same
        // error as a count that ends the text.
        nEnd = close == npos ? ps.size() : close + 1;
    } else {
        while (nEnd < ps.size() && ps[nEnd].kind != Kind::Space)
            ++nEnd;
    }
    if (nEnd >= ps.size())
        invalid("La cantidad de filas de TOP termina la sentencia.");
    // Parentheses around the count are kept, so "TOP (5)" gives "ROWNUM <= (5)" and an expression
    // stays whole.
    const std::string n = joinRange(ps, nI, nEnd);

    // TOP 100 PERCENT (as views write it) limits nothing.
    const size_t percent = SqlScan::nextCode(ps, nEnd - 1);
    if (percent != npos && ps[percent].isWord("PERCENT")) {
        // Another percentage is not a number of rows, so the text comes back unchanged, which also
        // ends the loop in adapta().
        if (n != "100")
            return text;
        size_t after = percent + 1;
        if (after < ps.size() && ps[after].kind == Kind::Space)
            ++after;
        return joinRange(ps, 0, t) + joinRange(ps, after, ps.size());
    }

    // Looks for the clauses at the TOP's own level. For "X IN (SELECT TOP 1 A FROM T) AND Y = 2"
    // the ")" met at depth 0 sets levelEnd, so the limit goes in before it and "AND Y = 2" is
    // copied after it untouched.
    const size_t colStart = nEnd + 1;
    size_t levelEnd = ps.size();
    size_t whereI = npos, groupI = npos, orderI = npos;
    std::vector<size_t> ors;
    int depth = 0;
    for (size_t i = colStart; i < ps.size(); ++i) {
        if (ps[i].is('(')) {
            ++depth;
        } else if (ps[i].is(')')) {
            if (depth == 0) {
                levelEnd = i;
                break;
            }
            --depth;
        } else if (depth == 0 && ps[i].kind == Kind::Word) {
            const size_t next = SqlScan::nextCode(ps, i);
            const bool by = next != npos && ps[next].isWord("BY");
            // The guards keep the first clause of each sort and accept WHERE only ahead of GROUP
            // BY and ORDER BY. An ORDER BY after a GROUP BY is not recorded, since it already
            // belongs to the tail that starts at GROUP BY. An OR counts only inside the WHERE
            // condition.
            if (ps[i].isWord("WHERE") && whereI == npos && groupI == npos && orderI == npos)
                whereI = i;
            else if (ps[i].isWord("GROUP") && by && groupI == npos && orderI == npos)
                groupI = i;
            else if (ps[i].isWord("ORDER") && by && orderI == npos && groupI == npos)
                orderI = i;
            else if (ps[i].isWord("OR") && whereI != npos && groupI == npos && orderI == npos)
                ors.push_back(i);
        }
    }
    // Steps back over DISTINCT so that selectI lands on the SELECT itself, which has to move
    // inside the parentheses with the DISTINCT.
    size_t selectI = SqlScan::prevCode(ps, t);
    const bool distinct = selectI != npos && ps[selectI].isWord("DISTINCT");
    if (distinct)
        selectI = SqlScan::prevCode(ps, selectI);
    // "SELECT DISTINCT TOP 5 A FROM T" becomes "SELECT * FROM (SELECT DISTINCT A FROM T) WHERE
    // ROWNUM <= 5". The inner select finishes its sorting or grouping before rows are counted.
    if ((distinct || groupI != npos || orderI != npos) && selectI != npos && ps[selectI].isWord("SELECT")) {
        std::string inner =
            SqlScan::trim(joinRange(ps, selectI, t) + ps[nEnd].text.substr(1) + joinRange(ps, colStart, levelEnd));
        // The check has to look at the last piece that is not blank, because trimming `inner` has
        // removed a line break that ended such a comment.
        size_t last = levelEnd;
        while (last > colStart && ps[last - 1].kind == Kind::Space)
            --last;
        if (ps[last - 1].kind == Kind::Comment && ps[last - 1].text.rfind("--", 0) == 0)
            inner += "\n";   // the line comment would take the closing parenthesis
        return joinRange(ps, 0, selectI) + "SELECT * FROM (" + inner + ") WHERE ROWNUM <= " + n
            + joinRange(ps, levelEnd, ps.size());
    }
    // From here the limit joins this level's own WHERE clause, so it has to be written before a
    // GROUP BY or ORDER BY. colEnd marks that place, or the end of the level when there is no such
    // tail.
    const size_t tailI = groupI != npos ? groupI : orderI;
    const size_t colEnd = tailI != npos ? tailI : levelEnd;

    std::string columns = ps[nEnd].text.substr(1);
    // AND binds tighter than OR: in "X=1 OR Y=2 AND ROWNUM <= 5" the limit would hold only for the
    // rows of Y=2. With the parentheses it reads "(X=1 OR Y=2) AND ROWNUM <= 5". A filled `ors`
    // implies that whereI was found.
    if (!ors.empty()) {
        // WHERE a OR b  ->  WHERE (a OR b)
        size_t condStart = whereI + 1;
        if (condStart < colEnd && ps[condStart].kind == Kind::Space)
            ++condStart;
        size_t condEnd = colEnd;
        while (condEnd > condStart && ps[condEnd - 1].isSpace())
            --condEnd;
        columns += joinRange(ps, colStart, condStart) + "(" + joinRange(ps, condStart, condEnd) + ")"
            + joinRange(ps, condEnd, colEnd);
    } else {
        columns += joinRange(ps, colStart, colEnd);
    }
    const std::string tail = tailI != npos ? SqlScan::trim(joinRange(ps, tailI, levelEnd)) : std::string();
    // A level that has a WHERE takes the limit as one more condition; otherwise the limit brings
    // its own WHERE.
    const std::string condition = (whereI != npos ? " AND ROWNUM <= " : " WHERE ROWNUM <= ") + n;

    std::string out = joinRange(ps, 0, t) + " " + columns;
    if (!tail.empty())
        out += " ";
    out += " " + condition + " " + (groupI != npos ? tail : std::string()) + " "
        + (groupI == npos && orderI != npos ? tail : std::string());
    return out + joinRange(ps, levelEnd, ps.size());
}

// --- 1b. "*" beside other columns -------------------------------------------------------------
//
// Oracle takes a bare "*" only alone: "SELECT *, X FROM T A" becomes "SELECT A.*, X FROM T A".
std::string qualifiedStar(const std::string& text)
{
    Pieces ps = SqlScan::scan(text);
    bool changed = false;
    for (size_t i = 0; i < ps.size(); ++i) {
        if (!ps[i].isWord("SELECT"))
            continue;
        size_t star = SqlScan::nextCode(ps, i);
        if (star != npos && (ps[star].isWord("DISTINCT") || ps[star].isWord("ALL")))
            star = SqlScan::nextCode(ps, star);
        if (star == npos || !ps[star].is('*'))
            continue;
        const size_t comma = SqlScan::nextCode(ps, star);
        // Without a comma after it the star stands alone and is valid in Oracle, so "SELECT * FROM
        // T" stays as it is.
        if (comma == npos || !ps[comma].is(','))
            continue;
        // The first table of this select's FROM, and its alias when it has one.
        int depth = 0;
        size_t from = npos;
        // Searches forward at the select's own depth, so a FROM inside a subquery in the column
        // list is passed over. A ")" that takes the depth below 0 ends the enclosing subquery, and
        // the star is then left alone.
        for (size_t k = comma; k < ps.size() && from == npos; ++k) {
            if (ps[k].is('('))
                ++depth;
            else if (ps[k].is(')') && --depth < 0)
                break;
            else if (depth == 0 && ps[k].isWord("FROM"))
                from = k;
        }
        size_t name = from == npos ? npos : SqlScan::nextCode(ps, from);
        if (name == npos || !ps[name].isName())
            continue;
        // With an owner, as in "FROM dbo.T", the last name is the table, so the star becomes
        // "T.*".
        while (name + 2 < ps.size() && ps[name + 1].is('.') && ps[name + 2].isName())
            name += 2;
        std::string qualifier = ps[name].text;
        size_t alias = SqlScan::nextCode(ps, name);
        if (alias != npos && ps[alias].isWord("AS"))
            alias = SqlScan::nextCode(ps, alias);
        // A clause word after the table looks like an alias to isName(). Without this list "FROM T
        // WHERE" would give "WHERE.*".
        static constexpr std::string_view clauses[] = {"WHERE", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "JOIN",
                                                       "ORDER", "GROUP", "HAVING", "UNION", "ON", "WITH"};
        bool isClause = false;
        if (alias != npos)
            for (std::string_view c : clauses)
                isClause = isClause || ps[alias].isWord(c);
        if (alias != npos && ps[alias].isName() && !isClause)
            qualifier = ps[alias].text;
        ps[star].text = qualifier + ".*";
        changed = true;
    }
    return changed ? SqlScan::join(ps) : text;
}

// --- 2. LEN -----------------------------------------------------------------------------------
std::string lengthFunction(const std::string& text)
{
    Pieces ps = SqlScan::scan(text);
    Pieces out;
    for (size_t i = 0; i < ps.size(); ++i) {
        // Only a call is renamed: the "(" must follow, with at most one piece of blanks between. A
        // LEN after a point is a member of something else, such as A.LEN, and stays.
        if (ps[i].isWord("LEN") && !(i > 0 && ps[i - 1].is('.'))) {
            size_t open = i + 1;
            if (open < ps.size() && ps[open].kind == Kind::Space)
                ++open;
            if (open < ps.size() && ps[open].is('(')) {
                out.push_back(Piece{Kind::Word, "LENGTH"});
                i = open - 1;   // the blanks between the name and "(" go
                continue;
            }
        }
        out.push_back(ps[i]);
    }
    return SqlScan::join(out);
}

// --- 3. Bracketed names -----------------------------------------------------------------------
std::string quotedNames(const std::string& text)
{
    Pieces ps = SqlScan::scan(text);
    for (Piece& p : ps) {
        if (p.kind == Kind::BracketName) {
            // A double quote inside the name is doubled, as Oracle's quoting asks. Oracle compares
            // quoted names with regard to case, so the spelling between the brackets matters from
            // here on.
            std::string name = "\"" + sqltext::doubled(p.inner(), '"');
            if (!p.unclosed)
                name += "\"";
            p.text = name;
        } else if (p.is(']')) {
            p.text = "\"";
        }
    }
    return SqlScan::join(ps);
}

// --- 4. Date literals -------------------------------------------------------------------------
std::optional<DateTime> regionalDate(const std::string& text)
{
    // The ISO form is tried first because its field order does not depend on the regional
    // settings.
    if (auto iso = DateTime::parseIso(text))
        return iso;
    const std::string& format = kvo::locale().shortDateFormat;
    const size_t first = format.find_first_of("dMy");
    if (first != std::string::npos && format[first] == 'M') {
        // Month first: swap the first two fields and read it day-first.
        const size_t a = text.find_first_of("/-.");
        const size_t b = a == std::string::npos ? a : text.find_first_of("/-.", a + 1);
        if (b == std::string::npos)
            return std::nullopt;
        // With a month-first format "3/25/2024" has its separators at 1 and 4. The pieces "25",
        // "/", "3" and "/2024" are joined into "25/3/2024". The original separators are kept.
        const std::string swapped = text.substr(a + 1, b - a - 1) + text[a] + text.substr(0, a) + text.substr(b);
        return DateTime::parseDayFirst(swapped);
    }
    return DateTime::parseDayFirst(text);
}

bool isComparison(const Piece& p)
{
    // Testing one character is enough for the longer operators, since "<=", ">=", "<>" and "!="
    // all end in "=" or ">".
    return p.is('=') || p.is('<') || p.is('>') || p.isWord("LIKE");
}

std::optional<std::string> nameAt(const Pieces& ps, size_t i)
{
    // Accepts npos so that callers can pass the result of a search straight in.
    if (i == npos || !ps[i].isName())
        return std::nullopt;
    return ps[i].name();
}

// The column that the value at `i` is compared with or stored into, when the text says.
std::optional<std::string> boundColumn(const Pieces& ps, size_t i)
{
    // Works outward from the value through the forms that name a column: a comparison, BETWEEN, a
    // list, and at last a value written on the left of "=". When none fits the result is empty,
    // and the caller then treats the column as unknown.
    size_t p = SqlScan::prevCode(ps, i);
    if (p == npos)
        return std::nullopt;
    if (isComparison(ps[p])) {
        // Step back over the rest of the operator ("<>", ">=", "!=").
        size_t q = p;
        while (q > 0 && (ps[q - 1].is('<') || ps[q - 1].is('>') || ps[q - 1].is('!') || ps[q - 1].is('=')))
            --q;
        return nameAt(ps, SqlScan::prevCode(ps, q));
    }
    if (ps[p].isWord("BETWEEN"))
        return nameAt(ps, SqlScan::prevCode(ps, p));
    if (ps[p].isWord("AND")) {
        // x BETWEEN 'a' AND 'b'
        size_t q = SqlScan::prevCode(ps, p);
        // For 'b' the walk back goes AND, then 'a', then BETWEEN, then x. An AND that joins two
        // conditions has no BETWEEN there and falls through to the checks below.
        size_t r = q == npos ? npos : SqlScan::prevCode(ps, q);
        if (r != npos && ps[r].isWord("BETWEEN"))
            return nameAt(ps, SqlScan::prevCode(ps, r));
    }
    if (ps[p].is('(') || ps[p].is(',')) {
        // An item of a list: IN (...) or VALUES (...).
        size_t position = 0;
        int depth = 0;
        size_t open = npos;
        // Walks back to the "(" that opens the list and counts the commas at its level. For 'x' in
        // "VALUES (1, F(2,3), 'x')" the comma inside F is skipped, so the position is 2, counted
        // from 0.
        for (size_t k = i; k-- > 0;) {
            if (ps[k].is(')'))
                ++depth;
            else if (ps[k].is('(')) {
                if (depth == 0) {
                    open = k;
                    break;
                }
                --depth;
            } else if (depth == 0 && ps[k].is(','))
                ++position;
        }
        const size_t before = open == npos ? npos : SqlScan::prevCode(ps, open);
        if (before != npos && ps[before].isWord("IN"))
            return nameAt(ps, SqlScan::prevCode(ps, before));
        if (before != npos && ps[before].isWord("VALUES")) {
            // The column list must stand right before VALUES. An INSERT without one gives no
            // column names to match by position, so the column stays unknown.
            const size_t close = SqlScan::prevCode(ps, before);
            if (close == npos || !ps[close].is(')'))
                return std::nullopt;
            int d = 0;
            size_t colOpen = npos;
            // Starts at the closing parenthesis itself and goes back until its partner brings the
            // depth to 0.
            for (size_t k = close + 1; k-- > 0;) {
                if (ps[k].is(')'))
                    ++d;
                else if (ps[k].is('(') && --d == 0) {
                    colOpen = k;
                    break;
                }
            }
            if (colOpen == npos)
                return std::nullopt;
            // Builds one entry per comma-separated column. A later name replaces an earlier one,
            // so "T.A" counts as A, and an item without a name keeps its place as an empty text so
            // the positions still match.
            std::vector<std::string> names;
            std::string current;
            for (size_t k = colOpen + 1; k < close; ++k) {
                if (ps[k].is(',')) {
                    names.push_back(current);
                    current.clear();
                } else if (ps[k].isName()) {
                    current = ps[k].name();
                }
            }
            names.push_back(current);
            // A VALUES list longer than the column list has no column for its last items; the
            // bound check keeps those from reading past the end.
            if (position < names.size() && !names[position].empty())
                return names[position];
        }
    }
    // 'value' = column
    const size_t next = SqlScan::nextCode(ps, i);
    if (next != npos && ps[next].is('='))
        return nameAt(ps, SqlScan::nextCode(ps, next));
    return std::nullopt;
}

bool alreadyConverted(const Pieces& ps, size_t i)
{
    // Looks for the exact shape TO_DATE( before the value, so that only the call's first argument
    // counts as converted. Without this test a second run would nest one TO_DATE inside another.
    const size_t open = SqlScan::prevCode(ps, i);
    if (open == npos || !ps[open].is('('))
        return false;
    const size_t fn = SqlScan::prevCode(ps, open);
    return fn != npos && ps[fn].isWord("TO_DATE");
}

std::string dateLiterals(const std::string& text, const OracleDicc::TipoDeColumna& tipo)
{
    Pieces ps = SqlScan::scan(text);
    for (size_t i = 0; i < ps.size(); ++i) {
        Piece& p = ps[i];
        if (p.kind != Kind::Literal)
            continue;
        // This comes before the date test, so an unclosed literal stops the statement whatever it
        // holds.
        if (p.unclosed)
            invalid("Hay un apóstrofo sin cerrar en la sentencia.");
        const auto date = regionalDate(p.inner());
        if (!date || alreadyConverted(ps, i))
            continue;
        // Only a column known to hold text spares the value. With no callback, no column found or
        // an unknown type, the date is converted. For example '2024-03-25' compared with a text
        // column stays a text, and elsewhere it becomes TO_DATE('25/03/2024','DD/MM/YYYY').
        if (tipo) {
            const auto column = boundColumn(ps, i);
            if (column && tipo(*column) == OracleDicc::TipoColumna::Texto)
                continue;
        }
        // The day is written in the order that the mask spells out, so the result does not depend
        // on the Oracle session's date format. The mask has no time part, which gives midnight.
        const std::string day = date->toDayFirst();
        p.text = "TO_DATE('" + day + "','DD/MM/YYYY')";
        // N'...' is a national text; the date takes the prefix's place.
        if (i > 0 && ps[i - 1].kind == Kind::Word && sqltext::equalsNoCase(ps[i - 1].text, "N"))
            ps[i - 1].text.clear();
    }
    return SqlScan::join(ps);
}

// --- 5, 9, 10. Function names -----------------------------------------------------------------
std::string renameFunction(const std::string& text, std::string_view from, std::string_view to, bool needsParen)
{
    Pieces ps = SqlScan::scan(text);
    bool changed = false;
    for (size_t i = 0; i < ps.size(); ++i) {
        // A name after a point belongs to an owner or a table and is not the built-in function.
        if (!ps[i].isWord(from) || (i > 0 && ps[i - 1].is('.')))
            continue;
        // For names that could also be columns the caller asks for a "(" after the word, with at
        // most one piece of blanks between.
        if (needsParen) {
            size_t open = i + 1;
            if (open < ps.size() && ps[open].kind == Kind::Space)
                ++open;
            if (open >= ps.size() || !ps[open].is('('))
                continue;
        }
        ps[i].text = std::string(to);
        changed = true;
    }
    return changed ? SqlScan::join(ps) : text;
}

// --- 6. CONVERT -------------------------------------------------------------------------------
std::string conversions(const std::string& text)
{
    Pieces ps = SqlScan::scan(text);
    Pieces out;
    for (size_t i = 0; i < ps.size(); ++i) {
        // Matches only "CONVERT(type," written without blanks and with a bare type name.
        // "CONVERT(NVARCHAR(10),F)" has a "(" where the comma is expected and is copied as it
        // stands.
        if (ps[i].isWord("CONVERT") && i + 3 < ps.size() && ps[i + 1].is('(') && ps[i + 3].is(',')) {
            const char* to = ps[i + 2].isWord("NVARCHAR") ? "TO_CHAR(" : ps[i + 2].isWord("INT") ? "TO_NUMBER(" : nullptr;
            if (to) {
                out.push_back(Piece{Kind::Word, to});
                // Leaves i on the comma, which the loop then steps over. The new piece already
                // holds the "(", so "CONVERT(INT,F)" becomes "TO_NUMBER(F)" and the original ")"
                // closes it.
                i += 3;
                continue;
            }
        }
        out.push_back(ps[i]);
    }
    return SqlScan::join(out);
}

// --- 7. Comparisons with the empty text -------------------------------------------------------
//
// Oracle stores '' as NULL, so "= ''" and "<> ''" never hold there. "<= ''" means the same as
// "= ''", and ">= ''", "!= ''" and "<> ''" hold for every text that is there.
std::string emptyComparisons(const std::string& text)
{
    Pieces ps = SqlScan::scan(text);
    // Only text after the first WHERE is changed, because before it "SET A = ''" is an assignment
    // and "IS NULL" would break the statement.
    size_t where = npos;
    for (size_t i = 0; i < ps.size(); ++i)
        if (ps[i].isWord("WHERE")) {
            where = i;
            break;
        }
    if (where == npos)
        return text;
    bool changed = false;
    for (size_t i = where + 1; i < ps.size(); ++i) {
        if (ps[i].kind != Kind::Literal || ps[i].text != "''")
            continue;
        // Finds the last character of the operator, stepping over one piece of blanks. A bare "<"
        // or ">" fails the test below and keeps its literal.
        size_t eq = i - 1;
        if (ps[eq].kind == Kind::Space)
            --eq;
        const bool different = ps[eq].is('>') && ps[eq - 1].is('<');
        if (eq <= where || !(ps[eq].is('=') || different))
            continue;
        std::string replacement = " IS NULL ";
        // The operator's first character picks the meaning: "A <= ''" becomes "A IS NULL", while
        // "A >= ''", "A != ''" and "A <> ''" become "A IS NOT NULL". With two characters `from`
        // moves back one so that both are cleared.
        size_t from = eq;
        if (different) {
            from = eq - 1;
            replacement = " IS NOT NULL ";
        } else if (ps[eq - 1].is('<')) {
            from = eq - 1;
        } else if (ps[eq - 1].is('>') || ps[eq - 1].is('!')) {
            from = eq - 1;
            replacement = " IS NOT NULL ";
        }
        for (size_t k = from; k < i; ++k)
            ps[k].text.clear();
        ps[i].text = replacement;
        changed = true;
    }
    return changed ? SqlScan::join(ps) : text;
}

// --- 8. Date style 103 ------------------------------------------------------------------------
std::string style103(const std::string& text)
{
    Pieces ps = SqlScan::scan(text);
    std::vector<size_t> open;   // indexes of the "(" not yet closed
    bool changed = false;
    for (size_t i = 0; i < ps.size(); ++i) {
        if (ps[i].is('(')) {
            open.push_back(i);
        } else if (ps[i].is(')')) {
            // A ")" without a partner is ignored, so the stack is not popped when empty.
            if (!open.empty())
                open.pop_back();
        } else if (ps[i].kind == Kind::Word && ps[i].text == "103" && !open.empty()) {
            // Only the innermost open parenthesis counts, and TO_CHAR must touch it. In
            // "TO_CHAR(F,103)" the number becomes the mask, but in "TO_CHAR(G(103))" it is an
            // argument of G and stays.
            const size_t paren = open.back();
            if (paren > 0 && ps[paren - 1].isWord("TO_CHAR")) {
                ps[i].text = "'DD/MM/YYYY'";
                changed = true;
            }
        }
    }
    return changed ? SqlScan::join(ps) : text;
}

} // namespace

bool OracleDicc::esOracle(std::string_view connString)
{
    const auto params = ado::ConnectionParams::parse(connString);
    return params.provider() == ado::ConnectionParams::Provider::Oracle
        || sqltext::containsNoCase(params.property("driver"), "ORACLE");
}

std::string OracleDicc::adapta(std::string_view valor, const TipoDeColumna& tipo)
{
    if (ClsFunciones().CuentaPalabras(std::string(valor)) < 2)
        return sqltext::equalsNoCase(valor, "LEN") ? std::string("LENGTH") : std::string(valor);
    std::string s = tableHints(std::string(valor));
    // One top-n clause at a time, the outer first: a subquery may hold its own.
    for (std::string next = topN(s); next != s; next = topN(s))
        s = next;
    s = qualifiedStar(s);
    s = lengthFunction(s);
    s = quotedNames(s);
    s = dateLiterals(s, tipo);
    s = renameFunction(s, "CHARINDEX", "InStr", false);
    // "CONVERT(NVARCHAR,F,103)" becomes "TO_CHAR(F,103)" here and "TO_CHAR(F,'DD/MM/YYYY')" in
    // style103 below.
    s = conversions(s);
    s = emptyComparisons(s);
    s = style103(s);
    s = renameFunction(s, "SUBSTRING", "SUBSTR", true);
    s = renameFunction(s, "ISNULL", "NVL", true);
    return s;
}

std::string OracleDicc::adaptaTopLen(std::string_view sql)
{
    if (ClsFunciones().CuentaPalabras(std::string(sql)) < 2)
        return sqltext::equalsNoCase(sql, "LEN") ? std::string("LENGTH") : std::string(sql);
    const Pieces ps = SqlScan::scan(sql);
    const size_t t = topWord(ps);
    if (t == npos)
        return std::string(sql);
    // SELECT TOP n * FROM table: the limit goes to the end.
    size_t star = npos;
    bool simple = true;
    for (size_t i = t + 1; i < ps.size(); ++i) {
        // Before the star only words and blanks are accepted, so a comma or a parenthesized count
        // makes the select go through topN. A later WHERE, GROUP, ORDER or "(" does so too, since
        // the limit could not simply be added at the end.
        if (star == npos && ps[i].is('*'))
            star = i;
        else if (star == npos && ps[i].kind != Kind::Space && ps[i].kind != Kind::Word)
            simple = false;
        if (ps[i].isWord("WHERE") || ps[i].isWord("GROUP") || ps[i].isWord("ORDER") || ps[i].is('('))
            simple = false;
    }
    // A single pass, unlike the loop in adapta(), so only the first TOP is rewritten. It can throw
    // std::invalid_argument in the same way.
    if (star == npos || !simple)
        return topN(std::string(sql));
    // For "SELECT TOP 5 * FROM T" the text between TOP and the star is the count with its blanks,
    // and the result reads "SELECT * FROM T WHERE ROWNUM <= 5" apart from extra blanks.
    std::string n = joinRange(ps, t + 1, star);
    return joinRange(ps, 0, t) + " * " + joinRange(ps, star + 1, ps.size()) + " WHERE ROWNUM <= " + n;
}

std::vector<std::string> OracleDicc::tablasNombradas(std::string_view sql)
{
    const Pieces ps = SqlScan::scan(sql);
    std::vector<std::string> out;
    std::vector<bool> enFrom{false};   // per parenthesis level: inside a FROM list
    for (size_t i = 0; i < ps.size(); ++i) {
        const Piece& p = ps[i];
        if (p.is('(')) {
            enFrom.push_back(false);
            continue;
        }
        if (p.is(')')) {
            // The outermost level stays even after an unmatched ")", because back() below needs an
            // element.
            if (enFrom.size() > 1)
                enFrom.pop_back();
            continue;
        }
        if (p.kind == Kind::Word) {
            static constexpr std::string_view clauses[] = {"SELECT", "WHERE", "GROUP", "ORDER", "HAVING", "SET",
                                                           "VALUES", "ON", "UNION", "WITH"};
            // The flag tells a comma between tables from one between columns. In "SELECT A, B FROM
            // T1, T2 WHERE X IN (SELECT Y FROM T3)" it is off at the first comma and on at the
            // second, so the result is T1, T2, T3. The parentheses get their own flag, and the
            // outer one is back when they close.
            if (p.isWord("FROM"))
                enFrom.back() = true;
            else
                for (std::string_view c : clauses)
                    if (p.isWord(c))
                        enFrom.back() = false;
        }
        const size_t before = SqlScan::prevCode(ps, i);
        if (!p.isName() || before == npos)
            continue;
        const Piece& b = ps[before];
        const bool place = b.isWord("FROM") || b.isWord("JOIN") || b.isWord("INTO") || b.isWord("UPDATE")
            || (b.is(',') && enFrom.back());
        if (!place)
            continue;
        // owner.table: the last name counts
        size_t last = i;
        // The loop index stays on the owner. The table's own piece is visited later, but it
        // follows a point and so is not added twice.
        while (last + 2 < ps.size() && ps[last + 1].is('.') && ps[last + 2].isName())
            last += 2;
        // Tables are listed in the order they appear, and one named twice is listed twice.
        out.push_back(ps[last].name());
    }
    return out;
}

} // namespace kvo
