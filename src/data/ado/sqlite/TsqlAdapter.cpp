#include "data/ado/sqlite/TsqlAdapter.h"
#include "data/SqlTokenizer.h"
#include "data/ado/Constants.h"
#include "data/ado/sqlite/TsqlRules.h"
#include "data/ado/sqlite/TsqlToken.h"
#include "data/ado/sqlite/TsqlWords.h"

namespace kvo::ado::sqlite {
namespace {

using Kind = TsqlToken::Kind;
using SKind = AdaptedStatement::Kind;
using tsql::npos;

// Where a walk over the tokens stands in parentheses and CASE ... END, so that a word inside them
// (a subquery's SELECT, a CASE's ELSE or END) is not taken for the statement's own.
struct Nesting {
    int depth = 0, cases = 0;

    bool outside() const { return depth == 0 && cases == 0; }
    // Follows `t`; false when it neither opens nor closes anything.
    bool step(const TsqlToken& t)
    {
        if (t.is('('))
            ++depth;
        else if (t.is(')') && depth > 0)
            --depth;
        else if (t.isWord("CASE"))
            ++cases;
        else if (t.isWord("END") && cases > 0)
            --cases;
        else
            return false;
        return true;
    }
};

AdaptedStatement unsupported(std::string what)
{
    AdaptedStatement s;
    s.kind = SKind::Unsupported;
    s.text = std::move(what);
    return s;
}

// Cuts a T-SQL text into its statements and IF ... ELSE / BEGIN ... END structure; each simple
// statement and each condition is rewritten by TsqlRules.
class BlockParser {
public:
    BlockParser(std::vector<TsqlToken>& toks, std::string_view text, SchemaCatalog* catalog, TokenWalk walk)
        : t_(toks), text_(text), catalog_(catalog), walk_(walk)
    {
    }

    std::vector<AdaptedStatement> run()
    {
        size_t i = 0;
        std::vector<AdaptedStatement> out = list(i, false);
        return out;
    }

private:
    size_t next(size_t i) const
    {
        for (; i < t_.size(); ++i)
            if (!t_[i].isSpace())
                return i;
        return npos;
    }
    bool lineBreakBefore(size_t i) const
    {
        if (i == 0)
            return true;
        for (size_t k = i; k > 0;) {
            --k;
            if (!t_[k].isSpace())
                return false;
            if (t_[k].lineBreak)
                return true;
        }
        return true;
    }
    // GO alone on its line: the end of a batch, which here only ends a statement.
    bool goLine(size_t i) const
    {
        return t_[i].isWord("GO") && lineBreakBefore(i)
               && (i + 1 >= t_.size() || (t_[i + 1].isSpace() && t_[i + 1].lineBreak));
    }

    // Statements up to the end of the text, or up to the END of the block being read.
    std::vector<AdaptedStatement> list(size_t& i, bool inBlock)
    {
        std::vector<AdaptedStatement> out;
        for (;;) {
            i = next(i);
            while (i != npos && (t_[i].is(';') || goLine(i)))
                i = next(i + 1);
            if (i == npos) {
                if (inBlock)
                    out.push_back(unsupported("BEGIN without END"));
                i = t_.size();
                return out;
            }
            if (inBlock && t_[i].isWord("END")) {
                size_t n = next(i + 1);
                if (n == npos || !t_[n].isAnyWord({"TRAN", "TRANSACTION", "WORK"})) {
                    ++i;
                    return out;
                }
            }
            std::vector<AdaptedStatement> got = one(i, inBlock);
            if (!inBlock && !got.empty())
                got.back().sourceEnd = i < t_.size() ? static_cast<size_t>(t_[i].text.data() - text_.data()) : text_.size();
            for (AdaptedStatement& s : got)
                out.push_back(std::move(s));
            if (!out.empty() && out.back().kind == SKind::Unsupported) {
                i = t_.size();
                return out;
            }
        }
    }

    // One statement at i: an IF, a BEGIN ... END block (its statements), or a simple statement.
    std::vector<AdaptedStatement> one(size_t& i, bool inBlock)
    {
        const TsqlToken& w = t_[i];
        if (w.isWord("IF"))
            return {ifStatement(i, inBlock)};
        if (w.isWord("ELSE"))
            return {unsupported("ELSE without IF")};
        if (w.isWord("BEGIN")) {
            size_t n = next(i + 1);
            if (n != npos && t_[n].isAnyWord({"TRY", "CATCH"}))
                return {unsupported("BEGIN TRY")};
            if (n != npos && !t_[n].isAnyWord({"TRAN", "TRANSACTION", "WORK", "DEFERRED", "IMMEDIATE", "EXCLUSIVE",
                                            "DISTRIBUTED"})) {
                i = n;
                return list(i, true);
            }
        }
        if (w.isWord("END") && !inBlock) {
            size_t n = next(i + 1);
            if (n == npos || !t_[n].isAnyWord({"TRAN", "TRANSACTION", "WORK"}))
                return {unsupported("END without BEGIN")};
        }
        size_t start = i;
        size_t end = simpleEnd(start, inBlock);
        i = end;
        AdaptedStatement s = TsqlRules(t_, start, end, catalog_, walk_).statement();
        if (s.kind == SKind::NoOp && s.text.empty() && next(start) >= end)
            return {};
        if (s.kind == SKind::Sql && s.text.empty())
            return {};
        return {std::move(s)};
    }

    AdaptedStatement ifStatement(size_t& i, bool inBlock)
    {
        size_t c = next(i + 1);
        if (c == npos)
            return unsupported("IF without a condition");
        // The condition runs up to the first word that begins a statement outside parentheses.
        size_t body = npos;
        Nesting nest;
        for (size_t k = c; k < t_.size(); ++k) {
            const TsqlToken& t = t_[k];
            if (t.isSpace() || nest.step(t))
                continue;
            if (nest.outside() && k > c && TsqlRules::startsStatementWord(t)) {
                body = k;
                break;
            }
        }
        if (body == npos)
            return unsupported("IF without a statement");
        AdaptedStatement out = TsqlRules(t_, c, body, catalog_, walk_).condition();
        if (out.kind == SKind::Unsupported)
            return out;
        i = body;
        out.then = one(i, inBlock);
        if (auto* u = firstUnsupported(out.then))
            return *u;
        size_t e = next(i);
        if (e != npos && t_[e].is(';'))
            e = next(e + 1);
        if (e != npos && t_[e].isWord("ELSE")) {
            i = next(e + 1);
            if (i == npos)
                return unsupported("ELSE without a statement");
            out.otherwise = one(i, inBlock);
            if (auto* u = firstUnsupported(out.otherwise))
                return *u;
        }
        return out;
    }

    // Where the simple statement that starts at `start` ends: at ";", a GO line, an ELSE, the END
    // of the block, or a line that begins the next statement.
    size_t simpleEnd(size_t start, bool inBlock) const
    {
        Nesting nest;
        int triggerDepth = 0;
        bool lineBreak = false;
        bool insertOpen = t_[start].isWord("INSERT");
        bool updateOpen = t_[start].isWord("UPDATE");   // until its SET
        bool trigger = false;
        // A statement of rows may be followed by the next one on the same line, as SQL Server reads it.
        const bool sameLine = t_[start].isAnyWord({"INSERT", "UPDATE", "DELETE", "SELECT", "DROP", "TRUNCATE"});
        size_t lastSig = start;
        if (t_[start].is('('))
            nest.step(t_[start]);
        const bool indexed = walk_ == TokenWalk::Indexed;
        for (size_t i = start + 1; i < t_.size(); ++i) {
            const TsqlToken& t = t_[i];
            if (t.isSpace()) {
                lineBreak = lineBreak || t.lineBreak;
                continue;
            }
            if (indexed && plain(t)) {   // neither ends the statement nor opens anything
                lineBreak = false;
                lastSig = i;
                continue;
            }
            if (nest.depth == 0 && triggerDepth == 0) {
                if (t.is(';') || goLine(i))
                    return i;
                if (nest.cases == 0 && t.isWord("ELSE"))
                    return i;
                if (nest.cases == 0 && inBlock && t.isWord("END"))
                    return i;
                if ((lineBreak || sameLine) && !(trigger && t.isWord("BEGIN")) && startsStatement(i, lastSig, insertOpen))
                    return i;
                if (lineBreak && t.isWord("SET") && !updateOpen && !trigger)
                    return i;
            }
            lineBreak = false;
            if (!nest.step(t)) {
                if (t.isWord("END") && triggerDepth > 0 && nest.depth == 0)
                    --triggerDepth;
                else if (trigger && nest.depth == 0 && t.isWord("BEGIN"))
                    ++triggerDepth;
            }
            if (insertOpen && (t.isWord("VALUES") || t.isWord("SELECT")))
                insertOpen = false;
            if (updateOpen && t.isWord("SET"))
                updateOpen = false;
            if (t_[start].isWord("CREATE") && t.isWord("TRIGGER"))
                trigger = true;
            lastSig = i;
        }
        return t_.size();
    }

    // A literal, a number, a quoted name, a "?" or a ",": what the end of a statement is never
    // decided by (a long IN list is mostly these).
    static bool plain(const TsqlToken& t)
    {
        return t.kind == Kind::String || t.kind == Kind::Number || t.kind == Kind::QuotedName || t.kind == Kind::Param
               || t.is(',');
    }

    // Words that begin a statement when they stand first on a line.
    bool startsStatement(size_t i, size_t prevSig, bool insertOpen) const
    {
        const TsqlToken& w = t_[i];
        if (w.kind != Kind::Word)
            return false;
        const TsqlToken* p = prevSig == npos ? nullptr : &t_[prevSig];
        auto prevIs = [&](std::initializer_list<std::string_view> words) { return p && p->isAnyWord(words); };
        if (w.isAnyWord({"INSERT", "UPDATE", "DELETE", "CREATE", "DROP", "ALTER", "TRUNCATE", "EXEC", "EXECUTE",
                         "COMMIT", "ROLLBACK", "IF", "PRINT", "DECLARE", "PRAGMA", "BEGIN", "WHILE", "RETURN",
                         "RAISERROR", "THROW", "GOTO", "WAITFOR", "SAVE"}))
            return !prevIs({"ON", "OF", "OR", "AFTER", "BEFORE", "INSTEAD", "FOR", "THEN", "ELSE", "DO"});
        if (w.isWord("SELECT"))
            return !insertOpen && !prevIs({"UNION", "ALL", "EXCEPT", "INTERSECT", "AS", "DISTINCT"});
        return false;
    }

    std::vector<TsqlToken>& t_;
    std::string_view text_;
    SchemaCatalog* catalog_;
    const TokenWalk walk_;
};

} // namespace

CatalogColumn catalogColumn(std::string name, std::string_view declaredType)
{
    using N = CatalogColumn::Number;
    using V = DeclaredType::Value;
    const DeclaredType t = sqlite::declaredType(declaredType);
    CatalogColumn c;
    c.name = std::move(name);
    c.date = t.value == V::Date;
    c.money = t.adoType == adCurrency;
    c.number = c.money || t.adoType == adNumeric ? N::Decimal : t.value == V::Integer ? N::Integer : N::None;
    c.textDecimals = c.money ? 2 : t.adoType == adNumeric ? t.numericScale : -1;
    c.precision = t.adoType == adNumeric ? t.precision : 0;
    c.text = t.value == V::Text;
    c.bit = t.value == V::Boolean;
    return c;
}

std::vector<AdaptedStatement> adaptTsql(std::string_view tsql, SchemaCatalog* catalog)
{
    return adaptTsql(tsql, catalog, TokenWalk::Indexed);
}

std::vector<AdaptedStatement> adaptTsql(std::string_view tsql, SchemaCatalog* catalog, TokenWalk walk)
{
    std::vector<TsqlToken> toks = SqlTokenizer::tokenize<TsqlToken>(tsql);
    return BlockParser(toks, tsql, catalog, walk).run();
}

const AdaptedStatement* firstUnsupported(const std::vector<AdaptedStatement>& statements)
{
    for (const AdaptedStatement& s : statements) {
        if (s.kind == SKind::Unsupported)
            return &s;
        if (const AdaptedStatement* u = firstUnsupported(s.then))
            return u;
        if (const AdaptedStatement* u = firstUnsupported(s.otherwise))
            return u;
    }
    return nullptr;
}

} // namespace kvo::ado::sqlite
