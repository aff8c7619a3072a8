/*
 * Rewrites one T-SQL statement or IF condition, given as a range of tokens, into text that SQLite
 * runs, or names the construct that stops it. Transaction words and session options are answered
 * from the first tokens alone; the rest goes through applyRules, whose rules leave edits on the
 * tokens (text before and after, a replacement, a removal) and marks such as convertTo and
 * yieldsDate. The order of the rules matters, because later ones read those marks or wrap what
 * earlier ones wrote. A rule that cannot translate something sets unsupported_, which is checked
 * before render joins the final text.
 */
#include "data/ado/sqlite/TsqlRules.h"
#include "data/ado/sqlite/TsqlWords.h"
#include "data/SqlText.h"
#include "data/ado/sqlite/StoredDate.h"
#include "data/ado/sqlite/TextCollation.h"
#include "platform/Trim.h"
#include <algorithm>
#include <cctype>
#include <optional>

namespace kvo::ado::sqlite {
namespace {

using namespace tsql;
using SKind = AdaptedStatement::Kind;

// Only the beginning is compared, because callers pass the whole declared type: DATETIME2(3) is
// matched by its first four letters, and DATETIME needs no entry of its own.
bool isDateType(std::string_view type)
{
    std::string t = sqltext::upper(type);
    return t.starts_with("DATE") || t.starts_with("SMALLDATETIME");
}

// The length is still part of the name here (VARCHAR(30)), hence the comparison by prefix.
// convertRule and castRule use the answer to choose between textConverts_ and numberConverts_.
bool isTextType(std::string_view type)
{
    std::string t = sqltext::upper(type);
    return t.starts_with("VARCHAR") || t.starts_with("NVARCHAR") || t.starts_with("CHAR") || t.starts_with("NCHAR")
           || t.starts_with("TEXT") || t.starts_with("NTEXT");
}

// The date parts DATEADD and DATEDIFF take here, by every name T-SQL gives them; empty for others.
std::string_view datePart(const TsqlToken& t)
{
    if (t.isAnyWord({"YEAR", "YY", "YYYY"}))
        return "year";
    if (t.isAnyWord({"QUARTER", "QQ", "Q"}))
        return "quarter";
    if (t.isAnyWord({"MONTH", "MM", "M"}))
        return "month";
    // Adding or counting days of the year is the same as adding or counting days, so DAYOFYEAR
    // shares the name.
    if (t.isAnyWord({"DAY", "DD", "D", "DAYOFYEAR", "DY", "Y"}))
        return "day";
    if (t.isAnyWord({"WEEK", "WK", "WW"}))
        return "week";
    if (t.isAnyWord({"HOUR", "HH"}))
        return "hour";
    if (t.isAnyWord({"MINUTE", "MI", "N"}))
        return "minute";
    if (t.isAnyWord({"SECOND", "SS", "S"}))
        return "second";
    // WEEKDAY and MILLISECOND, for example, end here; datePartRule turns the empty name into a
    // refusal.
    return {};
}

} // namespace

// Records the parenthesis depth of each token, relative to the start of the range. In f(a, g(b))
// the outer parentheses have depth 0, the inner ones 1 like a and g, and b has 2. The later
// searches for a closing parenthesis, a separating comma or the end of a subquery all compare
// these numbers.
TsqlRules::TsqlRules(std::vector<TsqlToken>& toks, size_t b, size_t e, SchemaCatalog* catalog, TokenWalk walk)
    : t_(toks), b_(b), e_(e), walk_(walk), catalog_(catalog)
{
    depth_.resize(e - b + 1);
    dateCompared_.resize(e - b + 1);
    listOpen_.assign(e - b + 1, npos);
    const bool every = walk == TokenWalk::EveryToken;
    int d = 0;
    for (size_t i = b; i < e; ++i) {
        const TsqlToken& t = t_[i];
        // The count goes down before a closing parenthesis is recorded and up only after an
        // opening one is, which gives both the same depth. A closing parenthesis with nothing open
        // stays at 0, so a depth is never negative and can serve as an index.
        if (t.is(')') && d > 0)
            --d;
        depth_[i - b] = d;
        if (t.is('('))
            ++d;
        // With an indexed walk the two lists leave out numbers, commas and blanks, so a rule that
        // may start at a number has to go through the whole range itself, as applyRules does for
        // plusRule.
        if (every || t.kind == Kind::String)
            strings_.push_back(i);
        if (every || ((t.kind == Kind::Word || t.kind == Kind::QuotedName || t.kind == Kind::Symbol) && !t.is(',')))
            starts_.push_back(i);
    }
}

bool TsqlRules::startsStatementWord(const TsqlToken& t)
{
    return t.isAnyWord({"SELECT", "INSERT", "UPDATE", "DELETE", "BEGIN", "IF", "SET", "EXEC", "EXECUTE", "PRINT",
                     "RETURN", "DECLARE", "CREATE", "DROP", "ALTER", "TRUNCATE", "WHILE", "RAISERROR", "THROW",
                     "COMMIT", "ROLLBACK", "GOTO", "BREAK", "CONTINUE", "WAITFOR", "MERGE", "SAVE"});
}

// A construct of the range that cannot be run faithfully here: variables and the system
// functions SQLite has no counterpart of.
std::optional<std::string> TsqlRules::unsupportedWord() const
{
    for (size_t i : starts_) {
        const TsqlToken& t = t_[i];
        if (t.isAnyWord({"DATEPART", "DATENAME"}) && next(i + 1) != npos && t_[next(i + 1)].is('('))
            return sqltext::upper(t.text);
        if (t.isWord("TOP")) {
            // WITH TIES and a share of the rows have no LIMIT that gives the same rows.
            size_t n = next(i + 1);
            // n ends on the number or on the closing parenthesis of TOP (n), so the next token
            // follows the whole count in both forms. Only the bare literal 100 passes as a
            // percentage: in TOP (100) PERCENT the token at n is a parenthesis, and the statement
            // is refused.
            if (n != npos && t_[n].is('('))
                n = matching(n);
            size_t after = n == npos ? npos : next(n + 1);
            if (after != npos && t_[after].isWord("PERCENT") && !(t_[n].kind == Kind::Number && t_[n].text == "100"))
                return "TOP ... PERCENT";
            // PERCENT is stepped over so that WITH TIES is still found behind it.
            if (after != npos && t_[after].isWord("PERCENT"))
                after = next(after + 1);
            size_t ties = after == npos ? npos : next(after + 1);
            if (after != npos && t_[after].isWord("WITH") && ties != npos && t_[ties].isWord("TIES"))
                return "TOP ... WITH TIES";
        }
        if (t.kind != Kind::Word || t.text.empty() || t.text[0] != '@')
            continue;
        // Let through because simpleRules turns it into last_insert_rowid(). Other words with a
        // leading @ are refused: @id is reported as "variable @id", @@ROWCOUNT under its own name.
        if (t.isWord("@@IDENTITY"))
            continue;
        return t.text.size() > 1 && t.text[1] == '@' ? std::string(t.text) : "variable " + std::string(t.text);
    }
    return std::nullopt;
}

AdaptedStatement TsqlRules::statement()
{
    size_t first = next(b_);
    if (first == npos)
        return {SKind::NoOp, {}, {}, {}, {}};
    const TsqlToken& w = t_[first];
    size_t second = next(first + 1);
    bool tranWord = second != npos && t_[second].isAnyWord({"TRAN", "TRANSACTION", "WORK"});
    // BEGIN counts as a transaction only when it stands alone or is followed by a transaction word
    // or one of SQLite's own modes; T-SQL also uses BEGIN to open a block of statements.
    if (w.isWord("BEGIN")
        && (second == npos || tranWord || t_[second].isAnyWord({"DEFERRED", "IMMEDIATE", "EXCLUSIVE"})))
        return {SKind::Begin, {}, {}, {}, {}};
    if (w.isWord("COMMIT") || (w.isWord("END") && tranWord))
        return {SKind::Commit, {}, {}, {}, {}};
    if (w.isWord("ROLLBACK") && (second == npos || tranWord))
        return {SKind::Rollback, {}, {}, {}, {}};
    if (w.isWord("PRINT"))
        return {SKind::NoOp, {}, {}, {}, {}};
    if (w.isWord("SET")) {
        // Session options that change nothing here; any other SET (a variable, ROWCOUNT ...) would.
        size_t third = second == npos ? npos : next(second + 1);
        // Turned off, these change what comparisons and + give, which SQLite cannot follow.
        if (second != npos && third != npos && t_[third].isWord("OFF")
            && t_[second].isAnyWord({"ANSI_NULLS", "CONCAT_NULL_YIELDS_NULL", "ANSI_WARNINGS", "QUOTED_IDENTIFIER"}))
            return {SKind::Unsupported, "SET " + sqltext::upper(t_[second].text) + " OFF", {}, {}, {}};
        // The four options of the OFF test are in this list too. That test has to come first, or
        // SET ANSI_NULLS OFF would be passed over as doing nothing.
        if (second != npos
            && t_[second].isAnyWord({"NOCOUNT", "ANSI_NULLS", "ANSI_PADDING", "ANSI_WARNINGS", "ANSI_NULL_DFLT_ON",
                                  "QUOTED_IDENTIFIER", "ARITHABORT", "XACT_ABORT", "CONCAT_NULL_YIELDS_NULL",
                                  "NUMERIC_ROUNDABORT", "TRANSACTION", "LOCK_TIMEOUT", "DEADLOCK_PRIORITY",
                                  "IDENTITY_INSERT", "LANGUAGE"}))
            return {SKind::NoOp, {}, {}, {}, {}};
        // Only the order day, month, year is accepted; SET DATEFORMAT with another order goes on
        // to the refusal below.
        if (second != npos && t_[second].isWord("DATEFORMAT") && third != npos && t_[third].isWord("DMY"))
            return {SKind::NoOp, {}, {}, {}, {}};
        return {SKind::Unsupported, "SET " + (second == npos ? std::string() : std::string(t_[second].text)), {}, {},
                {}};
    }
    // SAVEPOINT and RELEASE would open and end transactions that the session does not count.
    if (w.isAnyWord({"WHILE", "DECLARE", "GOTO", "RETURN", "BREAK", "CONTINUE", "RAISERROR", "THROW", "EXEC", "EXECUTE",
                  "WAITFOR", "OPEN", "FETCH", "CLOSE", "DEALLOCATE", "USE", "ELSE", "END", "SAVE", "SAVEPOINT",
                  "RELEASE"}))
        return {SKind::Unsupported, sqltext::upper(w.text), {}, {}, {}};
    if (auto word = unsupportedWord())
        return {SKind::Unsupported, *word, {}, {}, {}};

    // Only a FROM at the statement's own depth counts. In UPDATE t SET a = (SELECT MAX(b) FROM u)
    // the FROM lies one level deeper and is allowed.
    if (w.isWord("UPDATE"))   // SQL Server's UPDATE ... FROM joins differ from SQLite's
        for (size_t k = next(first + 1); k != npos; k = next(k + 1))
            if (depth(k) == depth(first) && t_[k].isWord("FROM"))
                return {SKind::Unsupported, "UPDATE ... FROM", {}, {}, {}};
    // Has to be set before applyRules, which reads it to leave out the date, number and collation
    // rules for a CREATE or ALTER and to run schemaRule instead.
    schema_ = w.isWord("CREATE") || w.isWord("ALTER");
    applyRules();
    if (!unsupported_.empty())
        return {SKind::Unsupported, unsupported_, {}, {}, {}};
    AdaptedStatement out;
    std::string text = render(b_, e_);
    const std::string_view kept = trimmed(text);
    out.text = kept.size() == text.size() ? std::move(text) : std::string(kept);   // a long text is seldom copied again
    out.resultKinds = std::move(resultKinds_);
    return out;
}

AdaptedStatement TsqlRules::condition()
{
    if (auto word = unsupportedWord())
        return {SKind::Unsupported, *word, {}, {}, {}};
    applyRules();
    if (!unsupported_.empty())
        return {SKind::Unsupported, unsupported_, {}, {}, {}};
    AdaptedStatement out;
    out.kind = SKind::If;
    // A condition that comes out as NULL falls to the ELSE and gives 0, so an unknown comparison
    // counts as not met, as in T-SQL's IF.
    out.condition = "SELECT CASE WHEN " + std::string(trimmed(render(b_, e_))) + " THEN 1 ELSE 0 END";
    return out;
}


// The first closing parenthesis to the right with the depth of the opening one is its partner,
// since whatever is nested between them lies deeper. Gives npos when the range ends first, which
// callers have to test before they use the index.
size_t TsqlRules::matching(size_t open) const
{
    int d = depth(open);
    for (size_t i = open + 1; i < e_; ++i)
        if (t_[i].is(')') && depth(i) == d)
            return i;
    return npos;
}

// The same search to the left: the nearest opening parenthesis of equal depth, or npos.
size_t TsqlRules::matchingOpen(size_t close) const
{
    int d = depth(close);
    for (size_t i = close; i > b_;) {
        --i;
        if (t_[i].is('(') && depth(i) == d)
            return i;
    }
    return npos;
}

std::string TsqlRules::render(size_t b, size_t e) const
{
    // The text's pieces in order, measured first so that the text is built once at its size. Tokens
    // follow each other in the text: a run that no rule edited is one piece of the text as written.
    std::vector<std::string_view> pieces;
    size_t size = 0;
    // An edit ending in a word written against a word that follows ("'a' COLLATE CI_AI" + "AND",
    // as "'a'AND" was written) would make one word of the two: a blank goes between them. Text as
    // written is left as it is.
    auto wordChar = [](char c) {
        // Bytes from 0x80 up belong to letters outside ASCII in UTF-8 and count as part of a word.
        // The cast is needed because isalnum is undefined for a negative char.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
    };
    bool lastWasEdit = false;
    auto add = [&](std::string_view piece, bool edit) {
        // Has to come before the rest: back() and front() need at least one character. An empty
        // before or after must not set lastWasEdit either, or untouched text would be treated as
        // edited and could gain blanks.
        if (piece.empty())
            return;
        if ((edit || lastWasEdit) && !pieces.empty() && wordChar(pieces.back().back()) && wordChar(piece.front())) {
            pieces.push_back(" ");
            ++size;
        }
        pieces.push_back(piece);
        size += piece.size();
        lastWasEdit = edit;
    };
    for (size_t i = b; i < e; ++i) {
        const TsqlToken& t = t_[i];
        // A token that cannot be edited has nothing before, after or in place of it, so a run of
        // them is taken as one view from the first character of the first to the last character of
        // the last. This relies on the tokens being views into one continuous text.
        if (walk_ == TokenWalk::Indexed && !t.mayBeEdited()) {
            size_t last = i;
            while (last + 1 < e && !t_[last + 1].mayBeEdited())
                ++last;
            add(std::string_view(t.text.data(),
                                 static_cast<size_t>(t_[last].text.data() + t_[last].text.size() - t.text.data())),
                false);
            i = last;
            continue;
        }
        add(t.before(), true);
        add(t.replaced ? std::string_view(t.replacement()) : t.text, t.replaced);
        add(t.after(), true);
    }
    std::string out;
    // size already includes the blanks added between words, so the appends below need no further
    // allocation.
    out.reserve(size);
    for (std::string_view piece : pieces)
        out.append(piece);
    return out;
}

void TsqlRules::applyRules()
{
    // N'abc' becomes 'abc', as SQLite has no such prefix. From here on the value of such a literal
    // is in its replacement and no longer in text, which is why bitLiteralRule looks at both.
    for (size_t i : strings_) {
        TsqlToken& t = t_[i];
        if (t.kind == Kind::String && (t.text[0] == 'N' || t.text[0] == 'n'))
            t.replace(std::string(t.text.substr(1)));
    }
    // Runs ahead of the other rules because it converts CONVERT and CAST: numberType reads the
    // convertTo they get here, textResultRule their yieldsText, and convertTextRule the list
    // textConverts_.
    for (size_t i : starts_)
        if (!gone(i))
            simpleRules(i);
    if (!schema_) {
        collectTables();
        dateLiteralRules();
        for (size_t i : starts_)
            if (!gone(i) && (t_[i].is('/') || t_[i].is('%')))
                divisionRule(i);
            else if (!gone(i) && t_[i].isWord("AVG"))
                averageRule(i);
            else if (!gone(i) && isComparison(t_[i])) {
                textNumberRule(i);
                bitLiteralRule(i);
            }
        convertTextRule();
        resultKindsRule();   // before + and - are rewritten: it reads the operators
    }
    // Not tied to schema_, so a TOP inside a CREATE statement is translated as well.
    for (size_t i : starts_)
        if (!gone(i) && t_[i].isWord("TOP"))
            topRule(i);
    deleteRule();
    if (!schema_)
        for (size_t i : starts_)
            if (!gone(i) && t_[i].is('-'))
                minusRule(i);
    // Most statements have no "+": the operand walk is skipped for them.
    if (std::any_of(starts_.begin(), starts_.end(), [&](size_t i) { return t_[i].is('+'); }))
        for (size_t i = b_; i < e_; ++i)
            if (!gone(i))
                plusRule(i);
    if (!schema_) {
        dateToNumberRule();   // after + and -: its call wraps theirs
        columnValueRules();   // last: its kvo_date( wraps what the rules above wrote
    }
    if (!schema_) {
        // SQLite gives the text collation to bare columns only: a function's text result, and a
        // literal column of a UNION, get it here.
        std::vector<bool> compoundDepths;
        // Entry d tells whether a UNION, EXCEPT or INTERSECT stands at depth d. The vector reaches
        // only to the deepest one, so collateRule checks its size first. It has to be complete
        // before the loop below, because the literals of the first arm stand before the word
        // UNION.
        for (size_t i : starts_)
            if (!gone(i) && t_[i].isAnyWord({"UNION", "EXCEPT", "INTERSECT"})) {
                compoundDepths.resize(std::max<size_t>(compoundDepths.size(), static_cast<size_t>(depth(i)) + 1));
                compoundDepths[static_cast<size_t>(depth(i))] = true;
            }
        for (size_t i = b_; i < e_; ++i)
            if (t_[i].kind == Kind::String && !gone(i))
                collateRule(i, compoundDepths);
            else if (t_[i].kind == Kind::Word && !gone(i))
                textResultRule(i);
    }
    if (schema_)
        schemaRule();
}

void TsqlRules::simpleRules(size_t i)
{
    TsqlToken& t = t_[i];
    size_t n = next(i + 1);
    // Table hints: WITH (NOLOCK, ...) or an old-style (NOLOCK) after a table name.
    if ((t.isWord("WITH") && n != npos && t_[n].is('('))
        || (t.is('(') && i > b_ && prev(i) != npos && !t_[prev(i)].is('(')
            && (t_[prev(i)].kind == Kind::Word || t_[prev(i)].kind == Kind::QuotedName) && !isKeyword(t_[prev(i)])
            && hintList(i) != npos)) {   // the list last: an IN list is long
        // Removal starts at i, so the word WITH goes together with its list, while blanks stay and
        // keep the neighbours apart: Orders WITH (NOLOCK) o keeps only Orders and o.
        size_t open = t.is('(') ? i : n;
        size_t close = hintList(open);
        if (close != npos) {
            for (size_t k = i; k <= close; ++k)
                if (!t_[k].isSpace())
                    t_[k].remove();
            return;
        }
    }
    if ((t.isWord("DBO") || sqltext::equalsNoCase(t.text, "[DBO]")) && n != npos && t_[n].is('.')) {
        // dbo.Orders becomes Orders. With a dot in front, as in Sales.dbo.Orders, the name is left
        // as it stands, since dropping the middle part would change what the rest means.
        size_t p = prev(i);
        if (p == npos || !t_[p].is('.')) {
            t.remove();
            t_[n].remove();
        }
        return;
    }
    // In SQLite ISNULL is an operator written after its operand, not a function of two arguments.
    // Requiring the parenthesis leaves that use of the word alone.
    if (t.isWord("ISNULL") && n != npos && t_[n].is('(')) {
        t.replace("IFNULL");
        return;
    }
    if (t.isWord("CURRENT_TIMESTAMP")) {   // SQLite's is universal time, to the second
        t.replace("getdate()");
        return;
    }
    if (t.isWord("@@IDENTITY")) {
        t.replace("last_insert_rowid()");
        return;
    }
    // The replacement brings its own parentheses, so the written ones are removed. With anything
    // between them the call is left unchanged.
    if (t.isWord("SCOPE_IDENTITY") && n != npos && t_[n].is('(')) {
        size_t c = next(n + 1);
        if (c != npos && t_[c].is(')')) {
            t.replace("kvo_scope_identity()");
            t_[n].remove();
            t_[c].remove();
        }
        return;
    }
    if (t.isWord("CONVERT") && n != npos && t_[n].is('('))
        return convertRule(i, n);
    if (t.isAnyWord({"DATEADD", "DATEDIFF"}) && n != npos && t_[n].is('('))
        return datePartRule(i, n);
    if (t.isWord("CAST") && n != npos && t_[n].is('('))
        return castRule(i, n);
}

// The closing parenthesis of a list of table hints opened at `open`, or npos.
size_t TsqlRules::hintList(size_t open) const
{
    // A single token that is neither a comma nor a hint word rejects the whole list, so the
    // arguments of an ordinary call are not taken for hints. An empty pair of parentheses is no
    // list either, which keeps f() intact.
    size_t close = matching(open);
    if (close == npos)
        return npos;
    bool any = false;
    for (size_t k = open + 1; k < close; ++k) {
        if (gone(k) || t_[k].is(','))
            continue;
        if (t_[k].kind != Kind::Word || !sqltext::isTableHint(t_[k].text))
            return npos;
        any = true;
    }
    return any ? close : npos;
}

// CONVERT(type, expr[, style]) -> kvo_convert('type', expr[, style])
void TsqlRules::convertRule(size_t i, size_t open)
{
    size_t close = matching(open);
    if (close == npos)
        return;
    size_t comma = npos;
    // Only a comma directly inside the call separates arguments. In CONVERT(NUMERIC(10,2), x) the
    // comma of the type lies one level deeper and is skipped; the one before x is found.
    for (size_t k = open + 1; k < close; ++k)
        if (t_[k].is(',') && depth(k) == depth(open) + 1) {
            comma = k;
            break;
        }
    if (comma == npos)
        return;
    std::string type;
    // The type is put together without blanks and, below, without brackets or quotes: [varchar]
    // (10) gives varchar(10), which the prefix tests on type names can match.
    for (size_t k = open + 1; k < comma; ++k)
        if (!t_[k].isSpace())
            type.append(t_[k].text);
    if (type.empty())
        return;
    type.erase(std::remove_if(type.begin(), type.end(), [](char c) { return c == '[' || c == ']' || c == '"'; }),
               type.end());
    size_t styleComma = npos;
    for (size_t k = comma + 1; k < close && styleComma == npos; ++k)
        if (t_[k].is(',') && depth(k) == depth(open) + 1)
            styleComma = k;
    const size_t operand = next(comma + 1), last = prev(styleComma == npos ? close : styleComma);
    // The operand is noted by token index, not by text, so later rules can still edit it.
    // convertTextRule uses close to add the number of decimals as a last argument.
    if (operand != npos && last != npos && operand <= last) {
        if (isTextType(type))
            textConverts_.push_back({operand, last, styleComma == npos ? npos : next(styleComma + 1), close});
        else
            numberConverts_.push_back({i, operand, last});
    }
    t_[i].convertTo() = type;
    t_[i].replace("kvo_convert");
    t_[i].yieldsDate = isDateType(type);
    t_[i].yieldsText = isTextType(type);
    bool first = true;
    for (size_t k = open + 1; k < comma; ++k) {
        if (t_[k].isSpace())
            continue;
        // The first token of the type carries the whole quoted name and the others become empty,
        // so NUMERIC(10,2) ends up as one text argument.
        t_[k].replace(first ? sqltext::quoted(type) : std::string());
        first = false;
    }
}

// CAST(expr AS datetime | date | smalldatetime | money | bit | numeric | decimal ...) ->
// kvo_convert('type', expr); other casts SQLite does as T-SQL does.
void TsqlRules::castRule(size_t i, size_t open)
{
    size_t close = matching(open);
    if (close == npos)
        return;
    size_t as = npos;
    // The AS of a CAST nested in the operand lies deeper and does not match, so this finds the one
    // that belongs to this call.
    for (size_t k = open + 1; k < close; ++k)
        if (depth(k) == depth(open) + 1 && t_[k].isWord("AS"))
            as = k;
    size_t typeWord = as == npos ? npos : next(as + 1);
    // A type outside this list, TEXT for instance, leaves the CAST as written; textResultRule
    // looks at those again.
    if (typeWord == npos || typeWord >= close
        || !t_[typeWord].isAnyWord({"DATETIME", "SMALLDATETIME", "DATE", "MONEY", "SMALLMONEY", "BIT", "NUMERIC",
                                 "DECIMAL", "DATETIME2", "INT", "INTEGER", "BIGINT", "SMALLINT", "TINYINT", "FLOAT",
                                 "REAL", "VARCHAR", "NVARCHAR", "CHAR", "NCHAR"}))
        return;
    size_t firstExpr = next(open + 1);
    if (firstExpr == npos || firstExpr >= as)
        return;
    std::string type;
    for (size_t k = typeWord; k < close; ++k)
        if (!t_[k].isSpace())
            type.append(t_[k].text);
    if (size_t lastExpr = prev(as); lastExpr != npos && lastExpr >= firstExpr) {
        if (isTextType(type))
            textConverts_.push_back({firstExpr, lastExpr, npos, close});
        else
            numberConverts_.push_back({i, firstExpr, lastExpr});
    }
    t_[i].convertTo() = type;
    t_[i].replace("kvo_convert");
    t_[i].yieldsDate = isDateType(type);
    t_[i].yieldsText = isTextType(type);
    // T-SQL writes the type last and kvo_convert takes it first: CAST(x AS MONEY) gets 'MONEY',
    // right after the parenthesis and loses AS MONEY, giving kvo_convert('MONEY',x ).
    t_[open].after() += sqltext::quoted(type) + ",";   // outside whatever other rules put around the operand
    for (size_t k = as; k < close; ++k)
        if (!t_[k].isSpace())
            t_[k].remove();
}

// TOP n / TOP (n) [PERCENT] [WITH TIES] after SELECT [DISTINCT|ALL] -> LIMIT n at the end of the
// same query. SQLite takes LIMIT only at the end of a compound query, so an arm of a UNION
// (EXCEPT, INTERSECT) with its own TOP becomes a subquery of its own.
void TsqlRules::topRule(size_t i)
{
    // TOP counts only directly after SELECT, or after its DISTINCT or ALL; elsewhere the word may
    // be a name and is left alone.
    size_t select = prev(i);
    if (select == npos)
        return;
    if (t_[select].isWord("DISTINCT") || t_[select].isWord("ALL"))
        select = prev(select);
    if (select == npos || !t_[select].isWord("SELECT"))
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
        // The count has to be rendered before its tokens are removed further down. It includes the
        // edits that earlier rules made inside the parentheses.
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
    // 100 PERCENT means all rows, so dropping the words is enough and no LIMIT is written.
    if (percent)
        return;
    const int d = depth(i);
    size_t end = e_;
    // A subquery ends at the parenthesis that closes it (which has the depth of its opening one).
    if (d > 0)
        for (size_t q = last + 1; q < e_; ++q)
            if (t_[q].is(')') && depth(q) == d - 1) {
                end = q;
                break;
            }
    auto compoundWord = [&](size_t q) { return t_[q].isAnyWord({"UNION", "EXCEPT", "INTERSECT"}); };
    // Looks to the left for a UNION, EXCEPT or INTERSECT, with or without ALL, in front of this
    // SELECT. The loop below looks to the right. Either one makes the query an arm of a compound
    // query.
    size_t before = prev(select);
    if (before != npos && t_[before].isWord("ALL"))
        before = prev(before);
    bool compound = before != npos && compoundWord(before) && depth(before) == d;
    for (size_t q = last + 1; q < end; ++q)
        if (depth(q) == d && !gone(q) && compoundWord(q)) {
            end = q;
            compound = true;
            break;
        }
    if (compound)   // the last arm: a closing ORDER BY belongs to the whole compound query
        for (size_t q = last + 1; q < end; ++q)
            if (depth(q) == d && t_[q].isWord("ORDER")) {
                end = q;
                break;
            }
    // Steps back over removed tokens and comments, so that LIMIT follows a token that is really
    // written. Behind a comment that runs to the end of its line it would become part of the
    // comment.
    size_t tail = end;
    while (tail > last + 1 && (gone(tail - 1) || t_[tail - 1].kind == Kind::Comment))
        --tail;
    if (tail <= last + 1)
        return;
    if (compound) {
        // SELECT TOP 1 a FROM t UNION SELECT b FROM u becomes SELECT * FROM (SELECT a FROM t LIMIT
        // 1) UNION SELECT b FROM u, so the limit holds for the first arm alone.
        t_[select].before() = "SELECT * FROM (" + t_[select].before();
        t_[tail - 1].after() += " LIMIT " + count + ")";
    } else {
        t_[tail - 1].after() += " LIMIT " + count;
    }
}

void TsqlRules::deleteRule()
{
    size_t first = next(b_);
    if (first == npos || !t_[first].isWord("DELETE"))
        return;
    size_t n = next(first + 1);
    // T-SQL allows DELETE Orders without FROM; SQLite requires the word.
    if (n != npos && !t_[n].isWord("FROM"))
        t_[n].before() = "FROM " + t_[n].before();
}

// The last token of the operand that starts at i, or npos when no operand starts there.
size_t TsqlRules::operandEnd(size_t i) const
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
            // A keyword before a parenthesis, as in IN (...), starts no operand. LEFT and RIGHT
            // are join words as well as functions, and with a parenthesis they are taken as the
            // function.
            if (isKeyword(t) && !t.isWord("LEFT") && !t.isWord("RIGHT"))
                return npos;
            return matching(n);
        }
        if (t.isWord("CASE")) {
            // Counts nested CASE words, so that the END of an inner CASE does not finish the outer
            // one.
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
        // Follows a qualified name to its last part: for a.b.c the result is the index of c. A dot
        // with no name behind it is not included.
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
        // A sign belongs to the operand after it, so -x ends at x.
        if (t.is('-') || t.is('+')) {
            size_t n = next(i + 1);
            return n == npos ? npos : operandEnd(n);
        }
        return npos;
    default:
        return npos;
    }
}

bool TsqlRules::startsOperand(size_t i) const
{
    // True at the start of the range and after an opening parenthesis, a comma, a comparison or a
    // keyword. After an arithmetic sign it is false, so in a + b + c only a can begin the chain
    // and plusRule does not wrap the same additions twice.
    size_t p = prev(i);
    if (p == npos)
        return true;
    const TsqlToken& t = t_[p];
    if (t.kind == Kind::Symbol)
        return t.is('(') || t.is(',') || isComparison(t);
    return t.kind == Kind::Word && isKeyword(t);
}

// a + b + c -> kvo_plus(kvo_plus(a, b), c): SQL Server's + joins text and adds numbers.
void TsqlRules::plusRule(size_t i)
{
    if (!startsOperand(i))
        return;
    size_t end = operandEnd(i);
    if (end == npos)
        return;
    size_t k = next(end + 1);
    if (k == npos || !t_[k].is('+') || t_[k].replaced)
        return;
    std::vector<std::pair<size_t, size_t>> operands{{i, end}};
    std::vector<size_t> pluses;
    // A sum of plain number literals, such as 1 + 2, holds no text to join, and SQLite's own +
    // already adds it.
    bool onlyNumbers = t_[i].kind == Kind::Number && end == i;
    while (k != npos && t_[k].is('+') && !t_[k].replaced) {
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
    // An operator that binds tighter belongs to the last operand alone: in a + b * c, wrapping
    // would give kvo_plus(a, b) * c, which is another value. The whole chain is then left as
    // written.
    if (k != npos && (t_[k].is('*') || t_[k].is('/') || t_[k].is('%') || t_[k].isSymbol("||")))
        return;
    // All the opening calls go before the first operand, one for each plus, and one closing
    // parenthesis goes after each further operand. With two pluses, a gets kvo_plus(kvo_plus( in
    // front, b and c get one ) each, and the signs become commas, which keeps the grouping from
    // left to right.
    t_[i].before() += [&] {
        std::string s;
        for (size_t q = 0; q < pluses.size(); ++q)
            s += "kvo_plus(";
        return s;
    }();
    for (size_t q = 0; q < pluses.size(); ++q) {
        t_[pluses[q]].replace(",");
        t_[operands[q + 1].second].after() += ")";
    }
}

// The collation goes right after the literal, before anything other rules put after it (a LIMIT).
void TsqlRules::collateRule(size_t i, const std::vector<bool>& compoundDepths)
{
    size_t p = prev(i), n = next(i + 1);
    const bool date = dateCompared_[i - b_];
    bool compared = (p != npos && isComparison(t_[p])) || (n != npos && isComparison(t_[n])) || date;
    if (!compared) {
        // A literal column of a UNION: the union compares its rows under the column's collation.
        const size_t d = static_cast<size_t>(depth(i));
        // The tokens on both sides show that the literal is a whole column, as in SELECT 'a' UNION
        // SELECT 'b'. A literal inside a longer expression does not qualify.
        compared = d < compoundDepths.size() && compoundDepths[d] && p != npos
                   && (t_[p].isAnyWord({"SELECT", "DISTINCT", "ALL"}) || t_[p].is(','))
                   && (n == npos || t_[n].is(',') || t_[n].is(')') || isName(t_[n])
                       || t_[n].isAnyWord({"FROM", "AS", "UNION", "EXCEPT", "INTERSECT", "ORDER"}));
    }
    if (!compared || (n != npos && t_[n].isWord("COLLATE")))
        return;
    const char* collation = date ? kDateCollationName : kCollationName;
    t_[i].after().insert(0, std::string(" COLLATE ") + collation);
}

// A call that gives text (LTRIM(x), ISNULL(a, b), CONVERT(varchar, ...)) compares as text does.
void TsqlRules::textResultRule(size_t i)
{
    const TsqlToken& t = t_[i];
    size_t open = next(i + 1);
    if (open == npos || !t_[open].is('('))
        return;
    // ISNULL, COALESCE and the like may also give numbers. The collation does no harm there,
    // because SQLite applies it only when it compares two texts.
    bool text = t.yieldsText
                || t.isAnyWord({"LTRIM", "RTRIM", "TRIM", "UPPER", "LOWER", "SUBSTRING", "SUBSTR", "LEFT", "RIGHT",
                                "REPLACE", "REPLICATE", "SPACE", "STUFF", "ISNULL", "IFNULL", "COALESCE", "NULLIF"});
    const bool cast = t.isWord("CAST") && !t.replaced;
    if (!text && !cast)
        return;   // before the parentheses are matched: an IN list is long
    size_t close = matching(open);
    if (close == npos)
        return;
    // A CAST that castRule rewrote already carries yieldsText, so only one left as written has its
    // type read here.
    if (cast)
        for (size_t k = open + 1; k < close; ++k)
            if (depth(k) == depth(open) + 1 && t_[k].isWord("AS")) {
                size_t type = next(k + 1);
                text = type != npos && isTextType(t_[type].text);
            }
    // Calls that take part in a date comparison are left out, so that they do not get the text
    // collation.
    if (!text || dateCompared_[close - b_] || isDateOperand(i, close))
        return;
    size_t n = next(close + 1);
    if (n != npos && t_[n].isWord("COLLATE"))
        return;
    t_[close].after().insert(0, std::string(" COLLATE ") + kCollationName);
}

// DATEADD(day, n, d) / DATEDIFF(day, a, b) -> kvo_dateadd('day', n, d) / kvo_datediff('day', a, b).
void TsqlRules::datePartRule(size_t i, size_t open)
{
    const std::string fn = sqltext::upper(t_[i].text);
    size_t part = next(open + 1);
    size_t comma = part == npos ? npos : next(part + 1);
    if (part == npos || comma == npos || !t_[comma].is(',')) {
        unsupported_ = fn;
        return;
    }
    std::string_view name = datePart(t_[part]);
    if (name.empty()) {
        unsupported_ = fn + " with the date part " + std::string(t_[part].text);
        return;
    }
    t_[part].replace(sqltext::quoted(std::string(name)));
    t_[i].replace(fn == "DATEADD" ? "kvo_dateadd" : "kvo_datediff");
    // Only DATEADD gives a date; DATEDIFF gives a number of units. DATEADD(mm, 1, d) becomes
    // kvo_dateadd('month', 1, d).
    t_[i].yieldsDate = fn == "DATEADD";
}

// The items of the select list that follows `select` (DISTINCT, ALL and TOP skipped), each without
// its alias.
std::vector<TsqlRules::SelectItem> TsqlRules::selectItems(size_t select) const
{
    std::vector<SelectItem> out;
    const int d = depth(select);
    size_t k = next(select + 1);
    if (k != npos && t_[k].isAnyWord({"DISTINCT", "ALL"}))
        k = next(k + 1);
    if (k != npos && t_[k].isWord("TOP")) {
        size_t n = next(k + 1);
        if (n != npos && t_[n].is('('))
            n = matching(n);
        k = n == npos ? npos : next(n + 1);
        if (k != npos && t_[k].isWord("PERCENT"))
            k = next(k + 1);
        size_t ties = k == npos ? npos : next(k + 1);
        if (k != npos && t_[k].isWord("WITH") && ties != npos && t_[ties].isWord("TIES"))
            k = next(ties + 1);
    }
    auto ends = [&](size_t q) {
        // A token of lower depth is the parenthesis that closes a subquery, so its list ends there
        // even without a FROM. The words count only at the list's own depth, which skips the FROM
        // of a subquery inside an item.
        return depth(q) < d
               || (depth(q) == d && t_[q].isAnyWord({"FROM", "WHERE", "GROUP", "ORDER", "HAVING", "UNION", "EXCEPT",
                                                      "INTERSECT", "INTO"}));
    };
    size_t start = k;
    for (size_t q = k; start != npos; q = next(q + 1)) {
        const bool last = q == npos || ends(q);
        if (!last && !(t_[q].is(',') && depth(q) == d))
            continue;
        size_t end = q == npos ? prev(e_) : prev(q);
        if (end == npos || end < start)
            break;
        SelectItem item{start, end, {}};
        size_t before = prev(end);
        // Three forms give a name. In SUM(x) AS total and SUM(x) total the name is total and the
        // item ends at the parenthesis. In a.Name the token before the name is a dot, so Name is
        // part of the expression: it gives the name, and the item keeps its last token.
        if (isName(t_[end]) && before != npos && before >= start && t_[before].isWord("AS")) {
            item.name = bare(t_[end].text);
            item.last = prev(before);
        } else if (isName(t_[end]) && before != npos && before >= start
                   && (t_[before].is(')') || isName(t_[before]) || t_[before].kind == Kind::String
                       || t_[before].kind == Kind::Number)) {
            item.name = bare(t_[end].text);
            item.last = before;
        } else if (isName(t_[end])) {
            item.name = bare(t_[end].text);
        }
        if (item.last != npos && item.last >= item.first)
            out.push_back(std::move(item));
        if (last)
            break;
        start = next(q + 1);
    }
    return out;
}

// Text columns of CREATE TABLE (...) and ALTER TABLE x ADD col: the collation, and for a
// declared length a check that SQLite would not make by itself.
void TsqlRules::schemaRule()
{
    size_t first = next(b_);
    // first cannot be npos here, since schema_ is set only for a statement whose first word is
    // CREATE or ALTER.
    size_t second = next(first + 1);
    if (second == npos)
        return;
    if (t_[first].isWord("CREATE")) {
        size_t k = second;
        if (t_[k].isAnyWord({"TEMP", "TEMPORARY"}))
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
        // Column definitions are separated by commas of depth 1; the comma in NUMERIC(10,2) has
        // depth 2. The closing parenthesis ends the last definition, which has no comma after it.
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

void TsqlRules::columnDefinition(size_t b, size_t e)
{
    // Table constraints share the list with the columns and are told apart by their first word.
    size_t name = next(b);
    if (name == npos || name >= e || (t_[name].kind != Kind::Word && t_[name].kind != Kind::QuotedName)
        || t_[name].isAnyWord({"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"}))
        return;
    size_t type = next(name + 1);
    if (type == npos || type >= e
        || !t_[type].isAnyWord({"CHAR", "VARCHAR", "NCHAR", "NVARCHAR", "TEXT", "NTEXT"}))
        return;
    // A collation written in the definition is kept, and none is added. The length check below is
    // added either way.
    bool collated = false;
    for (size_t q = type; q < e; ++q)
        collated = collated || t_[q].isWord("COLLATE");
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
        // VARCHAR(MAX) becomes TEXT and NVARCHAR(MAX) becomes NTEXT. No length is recorded, so no
        // check is written.
        if (num != npos && num < close && t_[num].isWord("MAX")) {   // SQLite reads no (max)
            t_[type].replace(t_[type].isWord("NVARCHAR") ? "NTEXT" : "TEXT");
            for (size_t q = open; q <= close; ++q)
                if (!t_[q].isSpace())
                    t_[q].remove();
        }
        // Also holds for a removed (MAX): render writes the text after a removed token, so the
        // collation is not lost with the parenthesis.
        typeEnd = close;
    }
    std::string add = collated ? std::string() : std::string(" COLLATE ") + kCollationName;
    if (!length.empty()) {
        // As on SQL Server, blanks past the length are no error: only other characters are.
        std::string raw(t_[name].text);
        const std::string quoted = "\"" + sqltext::doubled("kvo_len_" + bare(raw), '"') + "\"";
        // For Code VARCHAR(3) the check is length(rtrim(Code, ' ')) <= 3: 'abc  ' passes and
        // 'abcd' fails. NULL passes too, because SQLite rejects a row only when a CHECK is false.
        add += " CONSTRAINT " + quoted + " CHECK (length(rtrim(" + raw + ", ' ')) <= " + length + ")";
    }
    // Placed right after the type, ahead of NOT NULL or DEFAULT, where SQLite accepts column
    // constraints in free order.
    t_[typeEnd].after() += add;
}

} // namespace kvo::ado::sqlite
