#include "data/ado/sqlite/TsqlAdapter.h"
#include "data/ado/sqlite/TextCollation.h"
#include "data/SqlText.h"
#include "data/SqlTokenizer.h"
#include "data/ado/sqlite/TsqlToken.h"
#include "platform/DateTime.h"
#include "platform/Trim.h"
#include <algorithm>
#include <cctype>

namespace kvo::ado::sqlite {
namespace {

using Kind = TsqlToken::Kind;
constexpr size_t npos = static_cast<size_t>(-1);

bool oneOf(const TsqlToken& t, std::initializer_list<std::string_view> words)
{
    for (std::string_view w : words)
        if (t.isWord(w))
            return true;
    return false;
}

bool isKeyword(const TsqlToken& t)
{
    return oneOf(t, {"SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "AS", "ON", "JOIN", "INNER", "OUTER", "CROSS",
                     "FULL", "GROUP", "ORDER", "BY", "HAVING", "UNION", "ALL", "DISTINCT", "TOP", "INTO", "VALUES",
                     "SET", "UPDATE", "INSERT", "DELETE", "WHEN", "THEN", "ELSE", "END", "IN", "IS", "LIKE",
                     "BETWEEN", "EXISTS", "ESCAPE", "COLLATE", "ASC", "DESC", "LIMIT", "OFFSET", "WITH", "CREATE",
                     "TABLE", "DROP", "ALTER", "ADD", "DEFAULT", "CONSTRAINT", "PRIMARY", "KEY", "REFERENCES",
                     "CHECK", "UNIQUE", "INDEX", "VIEW", "IF", "PERCENT", "LEFT", "RIGHT", "EXCEPT", "INTERSECT",
                     "CASE", "RETURN"});
}

bool isComparison(const TsqlToken& t)
{
    return t.kind == Kind::Symbol
           && (t.text == "=" || t.text == "<" || t.text == ">" || t.text == "<=" || t.text == ">=" || t.text == "<>"
               || t.text == "!=" || t.text == "==");
}

// The content of a '...' token (N prefix and doubled quotes undone); nullopt for an unclosed one.
std::optional<std::string> stringContent(std::string_view t)
{
    if (!t.empty() && (t[0] == 'N' || t[0] == 'n'))
        t.remove_prefix(1);
    if (t.size() < 2 || t.front() != '\'' || t.back() != '\'')
        return std::nullopt;
    std::string out;
    for (size_t i = 1; i + 1 < t.size(); ++i) {
        out += t[i];
        if (t[i] == '\'')
            ++i;
    }
    return out;
}

// "31/12/2024" or "31/12/2024 10:30[:15[.123]]" as ISO text; nullopt for anything else.
std::optional<std::string> dayFirstToIso(const std::string& s)
{
    size_t i = 0;
    auto digits = [&](size_t lo, size_t hi) {
        size_t b = i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && i - b < hi)
            ++i;
        return i - b >= lo;
    };
    if (!digits(1, 2) || i >= s.size() || s[i++] != '/' || !digits(1, 2) || i >= s.size() || s[i++] != '/'
        || !digits(4, 4))
        return std::nullopt;
    if (i < s.size()) {
        if (s[i++] != ' ' || !digits(1, 2) || i >= s.size() || s[i++] != ':' || !digits(2, 2))
            return std::nullopt;
        if (i < s.size() && (s[i++] != ':' || !digits(2, 2)))
            return std::nullopt;
        if (i < s.size() && (s[i++] != '.' || !digits(1, 3)))
            return std::nullopt;
        if (i != s.size())
            return std::nullopt;
    }
    auto d = DateTime::parseDayFirst(s);
    if (!d)
        return std::nullopt;
    return s.find(':') == std::string::npos ? d->toIsoDate() : d->toIso();
}

class StatementAdapter {
public:
    StatementAdapter(std::vector<TsqlToken>& toks, size_t b, size_t e) : t_(toks), b_(b), e_(e)
    {
        depth_.resize(e - b + 1);
        int d = 0;
        for (size_t i = b; i < e; ++i) {
            if (t_[i].is(')') && d > 0)
                --d;
            depth_[i - b] = d;
            if (t_[i].is('('))
                ++d;
        }
    }

    AdaptedStatement run()
    {
        AdaptedStatement out;
        size_t first = next(b_);
        if (first == npos)
            return {AdaptedStatement::Kind::NoOp, {}, {}};
        const TsqlToken& w = t_[first];
        size_t second = next(first + 1);
        bool tranWord = second != npos && oneOf(t_[second], {"TRAN", "TRANSACTION", "WORK"});
        if (w.isWord("BEGIN") && (second == npos || tranWord || oneOf(t_[second], {"DEFERRED", "IMMEDIATE", "EXCLUSIVE"})))
            return {AdaptedStatement::Kind::Begin, {}, {}};
        if ((w.isWord("COMMIT") || (w.isWord("END") && (second == npos || tranWord))))
            return {AdaptedStatement::Kind::Commit, {}, {}};
        if (w.isWord("ROLLBACK") && (second == npos || tranWord))
            return {AdaptedStatement::Kind::Rollback, {}, {}};
        if (w.isWord("SET") || w.isWord("PRINT"))
            return {AdaptedStatement::Kind::NoOp, {}, {}};

        schema_ = w.isWord("CREATE") || w.isWord("ALTER");
        applyRules();

        if (w.isWord("IF")) {
            size_t p = second;
            bool negate = false;
            if (p != npos && t_[p].isWord("NOT")) {
                negate = true;
                p = next(p + 1);
            }
            size_t open = p == npos ? npos : next(p + 1);
            if (p != npos && t_[p].isWord("EXISTS") && open != npos && t_[open].is('(')) {
                size_t close = matching(open);
                if (close != npos) {
                    out.kind = AdaptedStatement::Kind::IfExists;
                    out.condition = std::string("SELECT ") + (negate ? "NOT " : "") + "EXISTS("
                                    + render(open + 1, close) + ")";
                    out.text = std::string(trimmed(render(close + 1, e_)));
                    return out;
                }
            }
        }
        out.text = std::string(trimmed(render(b_, e_)));
        return out;
    }

private:
    bool gone(size_t i) const
    {
        const TsqlToken& t = t_[i];
        return t.isSpace() || (t.replaced && t.replacement.empty() && t.before.empty() && t.after.empty());
    }
    size_t next(size_t i) const
    {
        for (; i < e_; ++i)
            if (!gone(i))
                return i;
        return npos;
    }
    size_t prev(size_t i) const   // the significant token before i
    {
        while (i > b_) {
            --i;
            if (!gone(i))
                return i;
        }
        return npos;
    }
    int depth(size_t i) const { return depth_[i - b_]; }
    size_t matching(size_t open) const
    {
        int d = depth(open);
        for (size_t i = open + 1; i < e_; ++i)
            if (t_[i].is(')') && depth(i) == d)
                return i;
        return npos;
    }
    std::string render(size_t b, size_t e) const
    {
        std::string out;
        for (size_t i = b; i < e; ++i) {
            const TsqlToken& t = t_[i];
            out += t.before;
            if (t.replaced)
                out += t.replacement;
            else
                out.append(t.text);
            out += t.after;
        }
        return out;
    }

    void applyRules()
    {
        for (size_t i = b_; i < e_; ++i) {
            TsqlToken& t = t_[i];
            if (t.kind == Kind::String && (t.text[0] == 'N' || t.text[0] == 'n'))
                t.replace(std::string(t.text.substr(1)));
        }
        for (size_t i = b_; i < e_; ++i)
            if (!gone(i))
                simpleRules(i);
        for (size_t i = b_; i < e_; ++i)
            if (!gone(i) && t_[i].isWord("TOP"))
                topRule(i);
        deleteRule();
        for (size_t i = b_; i < e_; ++i)
            if (!gone(i))
                plusRule(i);
        if (!schema_)
            for (size_t i = b_; i < e_; ++i)
                if (t_[i].kind == Kind::String && !gone(i))
                    collateRule(i);
        if (schema_)
            schemaRule();
    }

    void simpleRules(size_t i)
    {
        TsqlToken& t = t_[i];
        size_t n = next(i + 1);
        // Table hints: WITH (NOLOCK, ...) or an old-style (NOLOCK) after a table name.
        if ((t.isWord("WITH") && n != npos && t_[n].is('(')) || (t.is('(') && hintList(i) != npos && i > b_
                                                                 && prev(i) != npos && !t_[prev(i)].is('(')
                                                                 && (t_[prev(i)].kind == Kind::Word || t_[prev(i)].kind == Kind::QuotedName)
                                                                 && !isKeyword(t_[prev(i)]))) {
            size_t open = t.is('(') ? i : n;
            size_t close = hintList(open);
            if (close != npos) {
                for (size_t k = i; k <= close; ++k)
                    if (!t_[k].isSpace())
                        t_[k].remove();
                return;
            }
        }
        if ((t.isWord("DBO") || sqltext::upper(t.text) == "[DBO]") && n != npos && t_[n].is('.')) {
            size_t p = prev(i);
            if (p == npos || !t_[p].is('.')) {
                t.remove();
                t_[n].remove();
            }
            return;
        }
        if (t.isWord("ISNULL") && n != npos && t_[n].is('(')) {
            t.replace("IFNULL");
            return;
        }
        if (t.isWord("@@IDENTITY")) {
            t.replace("last_insert_rowid()");
            return;
        }
        if (t.isWord("SCOPE_IDENTITY") && n != npos && t_[n].is('(')) {
            size_t c = next(n + 1);
            if (c != npos && t_[c].is(')')) {
                t.replace("last_insert_rowid()");
                t_[n].remove();
                t_[c].remove();
            }
            return;
        }
        if (t.isWord("CONVERT") && n != npos && t_[n].is('('))
            return convertRule(i, n);
        if (t.isWord("CAST") && n != npos && t_[n].is('('))
            return castRule(i, n);
        if (t.kind == Kind::String) {
            size_t p = prev(i);
            if (p != npos && (t_[p].isWord("LIKE") || t_[p].isWord("ESCAPE")))
                return;
            auto content = stringContent(t.replaced ? std::string_view(t.replacement) : t.text);
            if (content && content->find('/') != std::string::npos)
                if (auto iso = dayFirstToIso(*content))
                    t.replace(sqltext::quoted(*iso));
        }
    }

    // The closing parenthesis of a list of table hints opened at `open`, or npos.
    size_t hintList(size_t open) const
    {
        size_t close = matching(open);
        if (close == npos)
            return npos;
        bool any = false;
        for (size_t k = open + 1; k < close; ++k) {
            if (gone(k) || t_[k].is(','))
                continue;
            if (!oneOf(t_[k], {"NOLOCK", "READUNCOMMITTED", "ROWLOCK", "UPDLOCK", "HOLDLOCK", "TABLOCK", "TABLOCKX",
                               "PAGLOCK", "READPAST", "XLOCK", "NOWAIT", "READCOMMITTED", "REPEATABLEREAD",
                               "SERIALIZABLE", "FASTFIRSTROW", "NOEXPAND"}))
                return npos;
            any = true;
        }
        return any ? close : npos;
    }

    // CONVERT(type, expr[, style]) -> kvo_convert('type', expr[, style])
    void convertRule(size_t i, size_t open)
    {
        size_t close = matching(open);
        if (close == npos)
            return;
        size_t comma = npos;
        for (size_t k = open + 1; k < close; ++k)
            if (t_[k].is(',') && depth(k) == depth(open) + 1) {
                comma = k;
                break;
            }
        if (comma == npos)
            return;
        std::string type;
        for (size_t k = open + 1; k < comma; ++k)
            if (!t_[k].isSpace())
                type.append(t_[k].text);
        if (type.empty())
            return;
        type.erase(std::remove_if(type.begin(), type.end(), [](char c) { return c == '[' || c == ']' || c == '"'; }),
                   type.end());
        t_[i].replace("kvo_convert");
        bool first = true;
        for (size_t k = open + 1; k < comma; ++k) {
            if (t_[k].isSpace())
                continue;
            t_[k].replace(first ? sqltext::quoted(type) : std::string());
            first = false;
        }
    }

    // CAST(expr AS datetime | date | smalldatetime | money | bit | numeric | decimal ...) ->
    // kvo_convert('type', expr); other casts SQLite does as T-SQL does.
    void castRule(size_t i, size_t open)
    {
        size_t close = matching(open);
        if (close == npos)
            return;
        size_t as = npos;
        for (size_t k = open + 1; k < close; ++k)
            if (depth(k) == depth(open) + 1 && t_[k].isWord("AS"))
                as = k;
        size_t typeWord = as == npos ? npos : next(as + 1);
        if (typeWord == npos || typeWord >= close
            || !oneOf(t_[typeWord], {"DATETIME", "SMALLDATETIME", "DATE", "MONEY", "SMALLMONEY", "BIT", "NUMERIC",
                                     "DECIMAL", "INT", "INTEGER", "BIGINT", "SMALLINT", "TINYINT"}))
            return;
        size_t firstExpr = next(open + 1);
        if (firstExpr == npos || firstExpr >= as)
            return;
        std::string type;
        for (size_t k = typeWord; k < close; ++k)
            if (!t_[k].isSpace())
                type.append(t_[k].text);
        t_[i].replace("kvo_convert");
        t_[firstExpr].before = sqltext::quoted(type) + "," + t_[firstExpr].before;
        for (size_t k = as; k < close; ++k)
            if (!t_[k].isSpace())
                t_[k].remove();
    }

    // TOP n / TOP (n) [PERCENT] [WITH TIES] after SELECT [DISTINCT|ALL] -> LIMIT n at the end of the
    // same query level.
    void topRule(size_t i)
    {
        size_t p = prev(i);
        if (p == npos)
            return;
        if (t_[p].isWord("DISTINCT") || t_[p].isWord("ALL"))
            p = prev(p);
        if (p == npos || !t_[p].isWord("SELECT"))
            return;
        size_t j = next(i + 1);
        if (j == npos)
            return;
        std::string count;
        size_t k = j;
        if (t_[j].kind == Kind::Number) {
            count = std::string(t_[j].text);
        } else if (t_[j].is('(')) {
            k = matching(j);
            if (k == npos)
                return;
            count = "(" + render(j + 1, k) + ")";
        } else {
            return;
        }
        size_t last = k;
        size_t n = next(k + 1);
        bool percent = false;
        if (n != npos && t_[n].isWord("PERCENT")) {
            percent = true;
            last = n;
            n = next(n + 1);
        }
        if (percent && count != "100")
            return;   // a share of the rows: left for SQLite to refuse
        if (n != npos && t_[n].isWord("WITH")) {
            size_t ties = next(n + 1);
            if (ties != npos && t_[ties].isWord("TIES"))
                last = ties;
        }
        for (size_t q = i; q <= last; ++q)
            if (!t_[q].isSpace())
                t_[q].remove();
        if (percent)
            return;
        int d = depth(i);
        size_t end = e_;
        // A subquery ends at the parenthesis that closes it (which has the depth of its opening one).
        if (d > 0)
            for (size_t q = last + 1; q < e_; ++q)
                if (t_[q].is(')') && depth(q) == d - 1) {
                    end = q;
                    break;
                }
        size_t tail = end;
        while (tail > last + 1 && (gone(tail - 1) || t_[tail - 1].kind == Kind::Comment))
            --tail;
        if (tail <= last + 1)
            return;
        t_[tail - 1].after += " LIMIT " + count;
    }

    void deleteRule()
    {
        size_t first = next(b_);
        if (first == npos || !t_[first].isWord("DELETE"))
            return;
        size_t n = next(first + 1);
        if (n != npos && !t_[n].isWord("FROM"))
            t_[n].before = "FROM " + t_[n].before;
    }

    // The last token of the operand that starts at i, or npos when no operand starts there.
    size_t operandEnd(size_t i) const
    {
        const TsqlToken& t = t_[i];
        switch (t.kind) {
        case Kind::String:
        case Kind::Number:
        case Kind::Param:
            return i;
        case Kind::Word:
        case Kind::QuotedName: {
            size_t n = next(i + 1);
            if (t.kind == Kind::Word && n != npos && t_[n].is('(')) {
                if (isKeyword(t) && !t.isWord("LEFT") && !t.isWord("RIGHT"))
                    return npos;
                return matching(n);
            }
            if (t.isWord("CASE")) {
                int nest = 0;
                for (size_t k = i; k < e_; ++k) {
                    if (t_[k].isWord("CASE"))
                        ++nest;
                    else if (t_[k].isWord("END") && --nest == 0)
                        return k;
                }
                return npos;
            }
            if (t.kind == Kind::Word && isKeyword(t))
                return npos;
            size_t last = i;
            while (true) {
                size_t dot = next(last + 1);
                if (dot == npos || !t_[dot].is('.'))
                    break;
                size_t part = next(dot + 1);
                if (part == npos || (t_[part].kind != Kind::Word && t_[part].kind != Kind::QuotedName))
                    break;
                last = part;
            }
            return last;
        }
        case Kind::Symbol:
            if (t.is('('))
                return matching(i);
            if (t.is('-') || t.is('+')) {
                size_t n = next(i + 1);
                return n == npos ? npos : operandEnd(n);
            }
            return npos;
        default:
            return npos;
        }
    }

    bool startsOperand(size_t i) const
    {
        size_t p = prev(i);
        if (p == npos)
            return true;
        const TsqlToken& t = t_[p];
        if (t.kind == Kind::Symbol)
            return t.is('(') || t.is(',') || isComparison(t);
        return t.kind == Kind::Word && isKeyword(t);
    }

    // a + b + c -> kvo_plus(kvo_plus(a, b), c): SQL Server's + joins text and adds numbers.
    void plusRule(size_t i)
    {
        if (!startsOperand(i))
            return;
        size_t end = operandEnd(i);
        if (end == npos)
            return;
        std::vector<std::pair<size_t, size_t>> operands{{i, end}};
        std::vector<size_t> pluses;
        bool onlyNumbers = t_[i].kind == Kind::Number && end == i;
        size_t k = next(end + 1);
        while (k != npos && t_[k].is('+')) {
            size_t s = next(k + 1);
            size_t e = s == npos ? npos : operandEnd(s);
            if (e == npos)
                break;
            onlyNumbers = onlyNumbers && t_[s].kind == Kind::Number && e == s;
            pluses.push_back(k);
            operands.emplace_back(s, e);
            k = next(e + 1);
        }
        if (pluses.empty() || onlyNumbers)
            return;
        if (k != npos && (t_[k].is('*') || t_[k].is('/') || t_[k].is('%') || t_[k].isSymbol("||")))
            return;
        t_[i].before += [&] {
            std::string s;
            for (size_t q = 0; q < pluses.size(); ++q)
                s += "kvo_plus(";
            return s;
        }();
        for (size_t q = 0; q < pluses.size(); ++q) {
            t_[pluses[q]].replace(",");
            t_[operands[q + 1].second].after += ")";
        }
    }

    void collateRule(size_t i)
    {
        size_t p = prev(i), n = next(i + 1);
        bool compared = (p != npos && isComparison(t_[p])) || (n != npos && isComparison(t_[n]));
        if (compared && (n == npos || !t_[n].isWord("COLLATE")))
            t_[i].after += std::string(" COLLATE ") + kCollationName;
    }

    // Text columns of CREATE TABLE (...) and ALTER TABLE x ADD col: the collation, and for a
    // declared length a check that SQLite would not make by itself.
    void schemaRule()
    {
        size_t first = next(b_);
        size_t second = next(first + 1);
        if (second == npos)
            return;
        if (t_[first].isWord("CREATE")) {
            size_t k = second;
            if (oneOf(t_[k], {"TEMP", "TEMPORARY"}))
                k = next(k + 1);
            if (k == npos || !t_[k].isWord("TABLE"))
                return;
            size_t open = npos;
            for (size_t q = k; q < e_; ++q)
                if (t_[q].is('(') && depth(q) == 0) {
                    open = q;
                    break;
                }
            if (open == npos)
                return;
            size_t close = matching(open);
            if (close == npos)
                return;
            size_t start = open + 1;
            for (size_t q = open + 1; q <= close; ++q)
                if (q == close || (t_[q].is(',') && depth(q) == 1)) {
                    columnDefinition(start, q);
                    start = q + 1;
                }
        } else if (t_[first].isWord("ALTER") && t_[second].isWord("TABLE")) {
            for (size_t q = second; q < e_; ++q)
                if (t_[q].isWord("ADD")) {
                    size_t c = next(q + 1);
                    if (c != npos && t_[c].isWord("COLUMN"))
                        c = next(c + 1);
                    if (c != npos)
                        columnDefinition(c, e_);
                    return;
                }
        }
    }

    void columnDefinition(size_t b, size_t e)
    {
        size_t name = next(b);
        if (name == npos || name >= e || (t_[name].kind != Kind::Word && t_[name].kind != Kind::QuotedName)
            || oneOf(t_[name], {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"}))
            return;
        size_t type = next(name + 1);
        if (type == npos || type >= e
            || !oneOf(t_[type], {"CHAR", "VARCHAR", "NCHAR", "NVARCHAR", "TEXT", "NTEXT"}))
            return;
        for (size_t q = type; q < e; ++q)
            if (t_[q].isWord("COLLATE"))
                return;
        size_t typeEnd = type;
        std::string length;
        size_t open = next(type + 1);
        if (open != npos && open < e && t_[open].is('(')) {
            size_t close = matching(open);
            if (close == npos || close >= e)
                return;
            size_t num = next(open + 1);
            if (num != npos && num < close && t_[num].kind == Kind::Number)
                length = std::string(t_[num].text);
            if (num != npos && num < close && t_[num].isWord("MAX")) {   // SQLite reads no (max)
                t_[type].replace(t_[type].isWord("NVARCHAR") ? "NTEXT" : "TEXT");
                for (size_t q = open; q <= close; ++q)
                    if (!t_[q].isSpace())
                        t_[q].remove();
            }
            typeEnd = close;
        }
        std::string add = std::string(" COLLATE ") + kCollationName;
        if (!length.empty()) {
            std::string raw(t_[name].text);
            std::string bare = raw;
            if (!bare.empty() && (bare.front() == '[' || bare.front() == '"'))
                bare = bare.substr(1, bare.size() - 2);
            const std::string quoted = "\"" + sqltext::doubled("kvo_len_" + bare, '"') + "\"";
            add += " CONSTRAINT " + quoted + " CHECK (length(" + raw + ") <= " + length + ")";
        }
        t_[typeEnd].after += add;
    }

    std::vector<TsqlToken>& t_;
    size_t b_, e_;
    std::vector<int> depth_;
    bool schema_ = false;
};

// Words that begin a statement when they stand first on a line.
bool startsStatement(const std::vector<TsqlToken>& t, size_t i, size_t nextSig, size_t prevSig, bool insertOpen,
                     bool ifOpen)
{
    const TsqlToken& w = t[i];
    if (w.kind != Kind::Word || ifOpen)
        return false;
    const TsqlToken* p = prevSig == npos ? nullptr : &t[prevSig];
    auto prevIs = [&](std::initializer_list<std::string_view> words) { return p && oneOf(*p, words); };
    if (oneOf(w, {"INSERT", "UPDATE", "DELETE", "CREATE", "DROP", "ALTER", "TRUNCATE", "EXEC", "EXECUTE", "COMMIT",
                  "ROLLBACK", "IF", "PRINT", "DECLARE", "PRAGMA"}))
        return !prevIs({"ON", "OF", "OR", "AFTER", "BEFORE", "INSTEAD", "FOR", "THEN", "ELSE"});
    if (w.isWord("BEGIN"))
        return nextSig == npos || oneOf(t[nextSig], {"TRAN", "TRANSACTION"});
    if (w.isWord("SELECT"))
        return !insertOpen && !prevIs({"UNION", "ALL", "EXCEPT", "INTERSECT", "AS", "DISTINCT"});
    return false;
}

} // namespace

std::vector<AdaptedStatement> adaptTsql(std::string_view tsql)
{
    std::vector<TsqlToken> toks = SqlTokenizer::tokenize<TsqlToken>(tsql);
    std::vector<std::pair<size_t, size_t>> ranges;
    size_t start = 0;
    int depth = 0;
    bool lineBreak = true;
    size_t firstWord = npos, lastSig = npos;
    bool insertOpen = false, ifOpen = false, trigger = false;
    int triggerDepth = 0;
    auto nextSig = [&](size_t i) {
        for (++i; i < toks.size(); ++i)
            if (!toks[i].isSpace())
                return i;
        return npos;
    };
    auto endStatement = [&](size_t end, size_t nextStart) {
        ranges.emplace_back(start, end);
        start = nextStart;
        firstWord = lastSig = npos;
        insertOpen = ifOpen = trigger = false;
        triggerDepth = 0;
        depth = 0;
    };
    for (size_t i = 0; i < toks.size(); ++i) {
        TsqlToken& t = toks[i];
        if (t.isSpace()) {
            lineBreak = lineBreak || t.lineBreak;
            continue;
        }
        size_t after = nextSig(i);
        if (depth == 0 && triggerDepth == 0) {
            if (t.is(';')) {
                endStatement(i, i + 1);
                lineBreak = false;
                continue;
            }
            bool goLine = t.isWord("GO") && lineBreak
                          && (i + 1 >= toks.size() || (toks[i + 1].isSpace() && toks[i + 1].lineBreak));
            if (goLine) {
                endStatement(i, i + 1);
                lineBreak = false;
                continue;
            }
            if (lineBreak && firstWord != npos && startsStatement(toks, i, after, lastSig, insertOpen, ifOpen))
                endStatement(i, i);
        }
        lineBreak = false;
        if (t.is('('))
            ++depth;
        else if (t.is(')') && depth > 0)
            --depth;
        if (firstWord == npos) {
            firstWord = i;
            insertOpen = t.isWord("INSERT");
            ifOpen = t.isWord("IF");
        } else if (ifOpen && depth == 0 && (t.isWord("INSERT") || t.isWord("UPDATE") || t.isWord("DELETE")
                                             || t.isWord("DROP") || t.isWord("CREATE") || t.isWord("SELECT")
                                             || t.isWord("ALTER"))) {
            ifOpen = false;   // the statement the IF guards
            insertOpen = t.isWord("INSERT");
        } else if (insertOpen && (t.isWord("VALUES") || t.isWord("SELECT"))) {
            insertOpen = false;
        }
        if (toks[firstWord].isWord("CREATE") && t.isWord("TRIGGER"))
            trigger = true;
        if (trigger && depth == 0) {
            if (t.isWord("BEGIN") || (triggerDepth > 0 && t.isWord("CASE")))
                ++triggerDepth;
            else if (t.isWord("END") && triggerDepth > 0)
                --triggerDepth;
        }
        lastSig = i;
    }
    ranges.emplace_back(start, toks.size());

    std::vector<AdaptedStatement> out;
    for (auto [b, e] : ranges) {
        if (b >= e)
            continue;
        AdaptedStatement s = StatementAdapter(toks, b, e).run();
        if (s.kind == AdaptedStatement::Kind::NoOp && s.text.empty()) {
            bool blank = true;
            for (size_t i = b; i < e; ++i)
                blank = blank && toks[i].isSpace();
            if (blank)
                continue;
        }
        if (s.kind == AdaptedStatement::Kind::Sql && s.text.empty())
            continue;
        out.push_back(std::move(s));
    }
    return out;
}

} // namespace kvo::ado::sqlite
