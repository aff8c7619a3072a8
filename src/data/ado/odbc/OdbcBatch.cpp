/*
 * Cuts a script into pieces that can be run separately, working on scanned pieces rather than raw
 * characters. splitBatches cuts only at GO lines and keeps each batch's text as written.
 * splitStatements also cuts at semicolons and where a new line begins with a starting word, then
 * passes each statement to push, which trims it and marks transaction commands and SET NOCOUNT by
 * their first two words.
 */
#include "data/ado/odbc/OdbcBatch.h"
#include "data/SqlScan.h"

namespace kvo::ado::odbc {
namespace {

using Kind = SqlScan::Kind;
using Piece = SqlScan::Piece;
using Pieces = std::vector<Piece>;

bool hasLineBreak(const Piece& p)
{
    // The statement batches separate their statements with carriage returns alone.
    return (p.kind == Kind::Space || p.kind == Kind::Comment) && p.text.find_first_of("\r\n") != std::string::npos;
}

// GO alone on its line.
bool isGo(const Pieces& ps, size_t i)
{
    if (!ps[i].isWord("GO"))
        return false;
    // A line comment just before also counts as a line start, even if its piece doesn't include
    // the line break.
    const bool lineStart = i == 0 || hasLineBreak(ps[i - 1]) || (ps[i - 1].kind == Kind::Comment && ps[i - 1].text.starts_with("--"));
    // Blanks after GO are skipped, but anything else on the line makes it no separator: "GO 5" is
    // left in the text.
    size_t n = i + 1;
    if (n < ps.size() && ps[n].kind == Kind::Space && !hasLineBreak(ps[n]))
        ++n;
    const bool lineEnd = n >= ps.size() || hasLineBreak(ps[n]);
    return lineStart && lineEnd;
}

// Returns ps.size() when no code follows, so callers compare with that before they index.
size_t nextCode(const Pieces& ps, size_t i)
{
    for (size_t k = i + 1; k < ps.size(); ++k)
        if (ps[k].kind != Kind::Space && ps[k].kind != Kind::Comment)
            return k;
    return ps.size();
}

void push(std::vector<OdbcStatement>& out, std::string text)
{
    text = SqlScan::trim(text);
    if (text.empty())
        return;
    OdbcStatement s{OdbcStatement::Kind::Sql, text};
    const Pieces ps = SqlScan::scan(text);
    // The largest size_t plus one wraps to 0, so the search starts at the first piece.
    const size_t a = nextCode(ps, static_cast<size_t>(-1));
    const size_t b = a < ps.size() ? nextCode(ps, a) : ps.size();
    const bool tranWord = b < ps.size() && (ps[b].isWord("TRAN") || ps[b].isWord("TRANSACTION") || ps[b].isWord("TRANS"));
    const bool alone = b >= ps.size();
    if (a < ps.size()) {
        // BEGIN needs the transaction word, since alone it opens a block. COMMIT and ROLLBACK also
        // count alone, and testing that first keeps ps[b] from being read past the end.
        if (ps[a].isWord("BEGIN") && tranWord)
            s.kind = OdbcStatement::Kind::Begin;
        else if (ps[a].isWord("COMMIT") && (alone || tranWord || ps[b].isWord("WORK")))
            s.kind = OdbcStatement::Kind::Commit;
        else if (ps[a].isWord("ROLLBACK") && (alone || tranWord || ps[b].isWord("WORK")))
            s.kind = OdbcStatement::Kind::Rollback;
        else if (ps[a].isWord("SET") && b < ps.size() && ps[b].isWord("NOCOUNT"))
            s.kind = OdbcStatement::Kind::NoOp;
    }
    out.push_back(std::move(s));
}

// The first word of a statement. SET starts one only as a session option (UPDATE's SET does not).
bool startWord(const Pieces& ps, size_t i)
{
    static constexpr std::string_view words[] = {"SELECT", "INSERT", "UPDATE", "DELETE", "CREATE", "DROP",
                                                 "ALTER", "BEGIN", "COMMIT", "ROLLBACK", "EXEC"};
    for (std::string_view w : words)
        if (ps[i].isWord(w))
            return true;
    if (ps[i].isWord("SET")) {
        static constexpr std::string_view options[] = {"NOCOUNT", "XACT_ABORT", "DATEFORMAT", "LANGUAGE",
                                                       "TRANSACTION", "ANSI_NULLS", "ANSI_WARNINGS",
                                                       "QUOTED_IDENTIFIER", "ARITHABORT", "ROWCOUNT",
                                                       "IDENTITY_INSERT"};
        // The next word decides: "SET NOCOUNT ON" starts a statement, while in "UPDATE T" followed
        // by "SET A=1" on a new line, A is no option and the UPDATE stays whole.
        const size_t n = nextCode(ps, i);
        for (std::string_view o : options)
            if (n < ps.size() && ps[n].isWord(o))
                return true;
    }
    return false;
}

} // namespace

std::vector<OdbcStatement> splitBatches(std::string_view text)
{
    const Pieces ps = SqlScan::scan(text);
    std::vector<OdbcStatement> out;
    std::string current;
    for (size_t i = 0; i < ps.size(); ++i) {
        if (isGo(ps, i)) {
            // A batch of blanks alone, as between two GO lines, is dropped.
            if (!SqlScan::trim(current).empty())
                out.push_back(OdbcStatement{OdbcStatement::Kind::Sql, current});
            current.clear();
            continue;
        }
        current += ps[i].text;
    }
    if (!SqlScan::trim(current).empty())
        out.push_back(OdbcStatement{OdbcStatement::Kind::Sql, current});
    return out;
}

std::vector<OdbcStatement> splitStatements(std::string_view text)
{
    const Pieces ps = SqlScan::scan(text);
    std::vector<OdbcStatement> out;
    std::string current;
    // Inside parentheses nothing is cut, so a subquery on its own line stays with its statement.
    // An unmatched closing one is ignored, which keeps the depth from going negative.
    int depth = 0;
    bool insertOpen = false;   // an INSERT without VALUES yet: a SELECT on the next line feeds it
    const Piece* previous = nullptr;   // the last code piece
    for (size_t i = 0; i < ps.size(); ++i) {
        const Piece& p = ps[i];
        if (p.is('('))
            ++depth;
        else if (p.is(')') && depth > 0)
            --depth;
        if (depth == 0 && (p.is(';') || isGo(ps, i))) {
            push(out, current);
            current.clear();
            insertOpen = false;
            previous = nullptr;
            continue;
        }
        // A starting word cuts only directly after a line break, so "SELECT 1 SELECT 2" on one
        // line stays one statement.
        if (depth == 0 && p.kind == Kind::Word && previous && i > 0 && hasLineBreak(ps[i - 1]) && startWord(ps, i)) {
            const bool feedsInsert = p.isWord("SELECT") && insertOpen;
            // These words and a trailing comma show that the statement is unfinished: a SELECT on
            // the line after UNION ALL or "CREATE VIEW V AS" belongs to it.
            const bool continues = feedsInsert || previous->isWord("UNION") || previous->isWord("ALL")
                || previous->isWord("EXCEPT") || previous->isWord("INTERSECT") || previous->isWord("AS")
                || previous->is(',');
            if (!continues) {
                push(out, current);
                current.clear();
                insertOpen = false;
            }
        }
        // Updated after the cut is decided, so the SELECT that feeds an INSERT still finds the
        // flag set and then clears it; another SELECT on a later line starts its own statement.
        if (p.kind == Kind::Word && depth == 0) {
            if (p.isWord("INSERT"))
                insertOpen = true;
            else if (p.isWord("VALUES") || p.isWord("SELECT"))
                insertOpen = false;
        }
        if (p.isCode())
            previous = &p;
        current += p.text;
    }
    // The last statement needs no separator after it; push drops it when only blanks are left.
    push(out, current);
    return out;
}

} // namespace kvo::ado::odbc
