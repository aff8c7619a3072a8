// The date rules of TsqlRules: the tables a statement reads, which operands are dates, and the
// literals and values that meet them.
#include "data/SqlText.h"
#include "data/ado/sqlite/StoredDate.h"
#include "data/ado/sqlite/TsqlRules.h"
#include "data/ado/sqlite/TsqlWords.h"
#include <algorithm>
#include <optional>

namespace kvo::ado::sqlite {

using namespace tsql;

// The tables the statement names (after FROM, JOIN, UPDATE, INTO and DELETE) with their aliases.
void TsqlRules::collectTables()
{
    if (!catalog_)
        return;
    // Past the table reference a rule read, the walk goes on from the next start of a rule.
    size_t from = b_;
    for (size_t i : starts_) {
        if (i < from || gone(i))
            continue;
        const TsqlToken& t = t_[i];
        if (t.isAnyWord({"JOIN", "UPDATE", "INTO"})) {
            size_t n = next(i + 1);
            if (n != npos)
                i = tableRef(n);
        } else if (t.isWord("DELETE")) {
            size_t n = next(i + 1);
            if (n != npos && !t_[n].isWord("FROM"))
                i = tableRef(n);
        } else if (t.isWord("FROM")) {
            size_t n = next(i + 1);
            while (n != npos) {
                size_t end = tableRef(n);
                size_t c = next(end + 1);
                if (c == npos || !t_[c].is(',') || depth(c) != depth(i))
                    break;
                n = next(c + 1);
            }
        }
        if (i == npos)
            break;
        from = i + 1;
    }
}

// Reads a table reference at i (a name, possibly dotted, or a subquery) with its alias; returns
// the last token read.
size_t TsqlRules::tableRef(size_t i)
{
    size_t last = i;
    std::string name;
    if (t_[i].is('(')) {
        last = matching(i);
        if (last == npos)
            return e_ - 1;
    } else if (isName(t_[i])) {
        name = bare(t_[i].text);
        while (true) {
            size_t dot = next(last + 1);
            if (dot == npos || !t_[dot].is('.'))
                break;
            size_t part = next(dot + 1);
            if (part == npos || !isName(t_[part]))
                break;
            last = part;
            name = bare(t_[part].text);
        }
    } else {
        return i;
    }
    std::string alias;
    size_t a = next(last + 1);
    if (a != npos && t_[a].isWord("AS"))
        a = next(a + 1);
    if (a != npos && isName(t_[a]) && !t_[a].isWord("SET")) {
        alias = bare(t_[a].text);
        last = a;
    }
    if (!name.empty()) {
        const std::vector<CatalogColumn>& cols = catalog_->columnsOf(name);
        if (!cols.empty())
            tables_.push_back({name, alias, &cols});
    } else if (!alias.empty()) {   // a derived table: its columns as its select list gives them
        derived_.push_back(derivedColumns(i, matching(i)));
        if (!derived_.back().empty())
            tables_.push_back({alias, alias, &derived_.back()});
    }
    return last;
}

// The columns of the derived table (SELECT ...) between `open` and `close`: each item's name, a
// date when its expression is one; "*" brings the columns of the tables it reads.
std::vector<CatalogColumn> TsqlRules::derivedColumns(size_t open, size_t close)
{
    std::vector<CatalogColumn> out;
    size_t select = close == npos ? npos : next(open + 1);
    if (select == npos || select >= close || !t_[select].isWord("SELECT"))
        return out;
    TsqlRules sub(t_, select, close, catalog_, walk_);
    sub.collectTables();
    for (const SelectItem& item : sub.selectItems(select)) {
        if (t_[item.last].is('*')) {
            size_t dot = sub.prev(item.last);
            const TableRef* only = dot != npos && dot >= item.first && t_[dot].is('.')
                                       ? sub.tableNamed(bare(t_[item.first].text))
                                       : nullptr;
            for (const TableRef& r : sub.tables_)
                if (!only || only == &r)
                    out.insert(out.end(), r.columns->begin(), r.columns->end());
            continue;
        }
        const CatalogColumn* c = item.first == sub.operandStartOf(item.last) ? sub.columnAt(item.last) : nullptr;
        out.push_back({item.name, sub.dateChain(item.last, true) && sub.operandStartOf(item.last) >= item.first,
                       c ? c->number : CatalogColumn::Number::None});
    }
    return out;
}

const TsqlRules::TableRef* TsqlRules::tableNamed(const std::string& nameOrAlias) const
{
    for (const TableRef& r : tables_)
        if (sqltext::equalsNoCase(r.alias, nameOrAlias))
            return &r;
    for (const TableRef& r : tables_)
        if (sqltext::equalsNoCase(r.name, nameOrAlias))
            return &r;
    return nullptr;
}

// The column of the statement's tables that the name ending at `last` (perhaps qualified) names.
const CatalogColumn* TsqlRules::columnAt(size_t last) const
{
    if (tables_.empty() || !isName(t_[last]))
        return nullptr;
    size_t n = next(last + 1);
    if (n != npos && (t_[n].is('(') || t_[n].is('.')))
        return nullptr;
    const std::string column = bare(t_[last].text);
    auto in = [&](const TableRef& r) -> const CatalogColumn* {
        for (const CatalogColumn& c : *r.columns)
            if (sqltext::equalsNoCase(c.name, column))
                return &c;
        return nullptr;
    };
    size_t dot = prev(last);
    if (dot != npos && t_[dot].is('.')) {
        size_t q = prev(dot);
        const TableRef* r = q == npos ? nullptr : tableNamed(bare(t_[q].text));
        return r ? in(*r) : nullptr;
    }
    const CatalogColumn* found = nullptr;
    for (const TableRef& r : tables_)
        if (const CatalogColumn* c = in(r)) {
            if (c->date)
                return c;
            found = found ? found : c;
        }
    return found;
}

bool TsqlRules::isDateColumn(size_t last) const
{
    const CatalogColumn* c = columnAt(last);
    return c && c->date;
}

// Whether the operand [first, last] is a date: a date column, GETDATE(), CONVERT or CAST to a
// date, DATEADD, or ISNULL / COALESCE of a date.
bool TsqlRules::isDateOperand(size_t first, size_t last) const
{
    if (t_[first].isWord("CASE"))   // a date when one of its results is (SQL Server's CASE takes the highest type)
        return caseHoldsDate(first);
    if (!t_[last].is(')'))
        return isDateColumn(last) || t_[last].isWord("CURRENT_TIMESTAMP");
    size_t open = matchingOpen(last);
    if (open == npos || open < first)
        return false;
    if (open == first) {   // (x)
        size_t in = next(open + 1), inLast = prev(last);
        return in != npos && inLast != npos && in <= inLast && operandStartOf(inLast) == in
               && isDateOperand(in, inLast);
    }
    if (prev(open) != first || t_[first].kind != Kind::Word)
        return false;
    const TsqlToken& fn = t_[first];
    if (fn.yieldsDate || fn.isAnyWord({"GETDATE", "GETUTCDATE"}))
        return true;
    if (fn.isAnyWord({"MAX", "MIN"})) {
        size_t argLast = prev(last);
        return argLast != npos && argLast > open && dateChain(argLast, true);
    }
    if (!fn.isAnyWord({"ISNULL", "IFNULL", "COALESCE"}))
        return false;
    size_t arg = next(open + 1);
    for (size_t q = arg; q != npos && q < last; q = next(q + 1))
        if (t_[q].is(',') && depth(q) == depth(open) + 1) {
            size_t argLast = prev(q);
            return argLast != npos && argLast >= arg && operandStartOf(argLast) == arg && isDateOperand(arg, argLast);
        }
    return false;
}

// A date operand (alone) that ends at `last`.
bool TsqlRules::dateOperandEndingAt(size_t last) const
{
    size_t first = operandStartOf(last);
    return first != npos && isDateOperand(first, last);
}

// A sum with a date among its terms ("Fecha + 1" is a date), read from its last token backwards or
// from its first token forwards.
bool TsqlRules::dateChain(size_t from, bool backwards) const
{
    for (size_t cur = from; cur != npos;) {
        size_t first = backwards ? operandStartOf(cur) : cur;
        size_t last = backwards ? cur : operandEnd(cur);
        if (first == npos || last == npos)
            return false;
        if (isDateOperand(first, last))
            return true;
        size_t op = backwards ? prev(first) : next(last + 1);
        if (op == npos || !(t_[op].is('+') || t_[op].is('-')))
            return false;
        cur = backwards ? prev(op) : next(op + 1);
    }
    return false;
}

// The first token of the operand (a name, perhaps qualified, or a call) that ends at `last`.
size_t TsqlRules::operandStartOf(size_t last) const
{
    if (t_[last].isWord("END")) {
        int nest = 0;
        for (size_t k = last; k != npos; k = prev(k)) {
            if (depth(k) != depth(last))
                continue;
            if (t_[k].isWord("END"))
                ++nest;
            else if (t_[k].isWord("CASE") && --nest == 0)
                return k;
        }
        return npos;
    }
    if (t_[last].is(')')) {
        size_t open = matchingOpen(last);
        if (open == npos)
            return npos;
        size_t fn = prev(open);
        return fn != npos && t_[fn].kind == Kind::Word && !isKeyword(t_[fn]) ? fn : open;
    }
    size_t first = last;
    while (true) {
        size_t dot = prev(first);
        if (dot == npos || !t_[dot].is('.'))
            break;
        size_t part = prev(dot);
        if (part == npos || !isName(t_[part]))
            break;
        first = part;
    }
    return first;
}

// The results of the CASE at `kase` (what follows each THEN and the ELSE), as [first, last] pairs.
std::vector<std::pair<size_t, size_t>> TsqlRules::caseResults(size_t kase) const
{
    std::vector<std::pair<size_t, size_t>> out;
    const size_t end = operandEnd(kase);
    if (end == npos)
        return out;
    size_t start = npos;
    int nest = 0;
    for (size_t k = next(kase + 1); k != npos && k <= end; k = next(k + 1)) {
        if (depth(k) != depth(kase))
            continue;
        if (t_[k].isWord("CASE"))
            ++nest;
        if (nest > 0) {
            if (t_[k].isWord("END"))
                --nest;
            continue;
        }
        if (t_[k].isAnyWord({"WHEN", "ELSE", "END"}) && start != npos) {
            if (size_t last = prev(k); last != npos && last >= start)
                out.emplace_back(start, last);
            start = npos;
        }
        if (t_[k].isAnyWord({"THEN", "ELSE"}))
            start = next(k + 1);
    }
    return out;
}

bool TsqlRules::caseHoldsDate(size_t kase) const
{
    for (auto [first, last] : caseResults(kase))
        if (operandStartOf(last) >= first && dateChain(last, true))
            return true;
    return false;
}

// The CASE whose result the literal at i is (alone between THEN or ELSE and what follows), or npos.
size_t TsqlRules::caseOfResult(size_t i) const
{
    size_t p = prev(i), n = next(i + 1);
    if (p == npos || !t_[p].isAnyWord({"THEN", "ELSE"}) || n == npos || !t_[n].isAnyWord({"WHEN", "ELSE", "END"}))
        return npos;
    int nest = 0;
    for (size_t k = p; k != npos; k = prev(k)) {
        if (depth(k) != depth(i))
            continue;
        if (t_[k].isWord("END"))
            ++nest;
        else if (t_[k].isWord("CASE") && nest-- == 0)
            return k;
    }
    return npos;
}

// A literal that is a column of one arm of a UNION (EXCEPT, INTERSECT) whose other arm gives a date
// in that column: SQL Server makes the whole column a date.
bool TsqlRules::unionColumnIsDate(size_t i) const
{
    size_t p = prev(i);
    if (p == npos || !(t_[p].is(',') || t_[p].isAnyWord({"SELECT", "DISTINCT", "ALL"})))
        return false;
    const int d = depth(i);
    // The arms: the SELECTs at this depth inside the same parentheses (or the statement).
    size_t from = b_, to = e_;
    if (d > 0) {
        for (size_t k = i; k > b_;)
            if (t_[--k].is('(') && depth(k) == d - 1) {
                from = k + 1;
                to = matching(k);
                break;
            }
        if (to == npos)
            return false;
    }
    std::vector<size_t> arms;
    bool compound = false;
    for (size_t k = from; k < to; ++k)
        if (!gone(k) && depth(k) == d) {
            if (t_[k].isWord("SELECT"))
                arms.push_back(k);
            compound = compound || t_[k].isAnyWord({"UNION", "EXCEPT", "INTERSECT"});
        }
    if (!compound || arms.size() < 2)
        return false;
    size_t mine = npos, column = npos;
    for (size_t a = 0; a < arms.size() && mine == npos; ++a) {
        if (arms[a] > i)
            break;
        std::vector<SelectItem> items = selectItems(arms[a]);
        for (size_t c = 0; c < items.size(); ++c)
            if (items[c].first == i && items[c].last == i) {
                mine = a;
                column = c;
            }
    }
    if (mine == npos)
        return false;
    for (size_t a = 0; a < arms.size(); ++a) {
        if (a == mine)
            continue;
        std::vector<SelectItem> items = selectItems(arms[a]);
        if (column < items.size() && operandStartOf(items[column].last) >= items[column].first
            && dateChain(items[column].last, true))
            return true;
    }
    return false;
}

// Whether the literal at i is compared with a date: "col = 'x'", "'x' < GETDATE()",
// "col [NOT] BETWEEN 'x' AND 'y'", "col [NOT] IN ('x', 'y')"; the date side may be any date
// operand or a sum with one.
bool TsqlRules::literalMeetsDate(size_t i, bool& inList)
{
    inList = false;
    size_t p = prev(i), n = next(i + 1);
    // A result of a CASE that gives a date, or a column of a UNION's arm: a date value, compared as
    // what it is part of.
    if (size_t kase = caseOfResult(i); kase != npos && caseHoldsDate(kase)) {
        inList = true;
        return true;
    }
    if (compound_ && unionColumnIsDate(i)) {
        inList = true;
        return true;
    }
    if (p != npos && isComparison(t_[p])) {
        size_t left = prev(p);
        if (left != npos && dateChain(left, true))
            return true;
    }
    if (n != npos && isComparison(t_[n])) {
        size_t right = next(n + 1);
        if (right != npos && dateChain(right, false))
            return true;
    }
    auto beforeWord = [&](size_t word) {
        size_t o = prev(word);
        if (o != npos && t_[o].isWord("NOT"))
            o = prev(o);
        return o != npos && dateChain(o, true);
    };
    if (p != npos && t_[p].isWord("BETWEEN"))
        return beforeWord(p);
    if (p != npos && t_[p].isWord("AND")) {
        size_t low = prev(p);
        size_t between = low == npos ? npos : prev(low);
        if (low != npos && t_[low].kind == Kind::String && between != npos && t_[between].isWord("BETWEEN"))
            return beforeWord(between);
    }
    if (depth(i) > 0) {
        // The list's "(" is found once: each literal of a long list takes it from the one before.
        size_t q = p;
        if (q != npos && t_[q].is(',')) {
            size_t before = prev(q);
            if (before != npos && listOpen_[before - b_] != npos)
                q = listOpen_[before - b_];
        }
        while (q != npos && (t_[q].is(',') || t_[q].kind == Kind::String))
            q = prev(q);
        if (q != npos && t_[q].is('(') && depth(q) == depth(i) - 1) {
            listOpen_[i - b_] = q;
            size_t in = prev(q);
            inList = true;
            if (in != npos && t_[in].isWord("IN"))
                return beforeWord(in);
        }
    }
    return false;
}

bool TsqlRules::toStoredDate(size_t i)
{
    TsqlToken& t = t_[i];
    auto content = sqltext::unquoted(t.replaced ? std::string_view(t.replacement()) : t.text);
    if (!content)
        return false;
    auto d = readDate(*content);
    if (d)
        t.replace(sqltext::quoted(storedDate(*d)));
    return d.has_value();
}

// Literals that meet a date are read as the dates they write (day first as the program writes
// them) and go in as stored dates; every other literal stays as it is.
void TsqlRules::dateLiteralRules()
{
    if (tables_.empty() && !catalog_)
        return;
    compound_ = false;
    for (size_t k = 0; k < starts_.size() && !compound_; ++k)
        compound_ = t_[starts_[k]].isAnyWord({"UNION", "EXCEPT", "INTERSECT"});
    // One IN list's answer holds for all its literals.
    size_t listOpen = npos;
    bool listMeets = false;
    for (size_t i : strings_) {
        if (t_[i].kind != Kind::String || gone(i))
            continue;
        size_t p = prev(i);
        if (p != npos && (t_[p].isWord("LIKE") || t_[p].isWord("ESCAPE")))
            continue;
        // The collation of an IN list is that of its left operand: its literals only become dates.
        bool inList = false;
        bool meets = false;
        size_t before = p != npos && t_[p].is(',') ? prev(p) : npos;
        if (before != npos && listOpen != npos && listOpen_[before - b_] == listOpen) {
            listOpen_[i - b_] = listOpen;
            inList = true;
            meets = listMeets;
        } else {
            meets = literalMeetsDate(i, inList);
            listOpen = inList ? listOpen_[i - b_] : npos;
            listMeets = meets;
        }
        if (meets && toStoredDate(i) && !inList)
            dateCompared_[i - b_] = true;
    }
    // A text expression compared with a date is read as the date it writes, as SQL Server converts it.
    auto textOperand = [&](size_t first, size_t last) {
        if (t_[first].yieldsText)
            return next(first + 1) != npos && t_[next(first + 1)].is('(') && matching(next(first + 1)) == last;
        const CatalogColumn* c = operandStartOf(last) == first ? columnAt(last) : nullptr;
        return c && c->text;
    };
    auto asDate = [&](size_t last) {
        t_[last].after().insert(0, std::string(" COLLATE ") + kDateCollationName);
        dateCompared_[last - b_] = true;
    };
    for (size_t i : starts_) {
        if (gone(i) || !isComparison(t_[i]))
            continue;
        size_t left = prev(i), right = next(i + 1);
        if (left == npos || right == npos || t_[left].kind == Kind::String || t_[right].kind == Kind::String)
            continue;
        size_t leftStart = operandStartOf(left), rightEnd = operandEnd(right);
        if (leftStart == npos || rightEnd == npos)
            continue;
        if (textOperand(right, rightEnd) && dateChain(left, true))
            asDate(rightEnd);
        else if (textOperand(leftStart, left) && dateChain(right, false))
            asDate(left);
    }
}

// The SELECT of the compound query's next arm (after UNION, EXCEPT or INTERSECT), or npos.
size_t TsqlRules::nextArm(size_t select) const
{
    size_t q = npos;
    for (auto k = std::upper_bound(starts_.begin(), starts_.end(), select); k != starts_.end() && q == npos; ++k)
        if (!gone(*k) && depth(*k) == depth(select) && t_[*k].isAnyWord({"UNION", "EXCEPT", "INTERSECT"}))
            q = *k;
    size_t arm = q == npos ? npos : next(q + 1);
    if (arm != npos && t_[arm].isWord("ALL"))
        arm = next(arm + 1);
    return arm != npos && t_[arm].isWord("SELECT") ? arm : npos;
}

// Every value that goes into a date column goes in as a stored date: a literal rewritten here, any
// other expression through kvo_date, which writes a date text in the stored form; and one that goes
// into a MONEY or NUMERIC column keeps the column's decimals, as SQL Server rounds it (INSERT ...
// VALUES, INSERT ... SELECT, UPDATE ... SET).
void TsqlRules::columnValueRules()
{
    if (tables_.empty())
        return;
    auto store = [this](const CatalogColumn* c, size_t first, size_t last) {
        if (c && c->date)
            storeAsDate(first, last);
        else if (c && c->number == CatalogColumn::Number::Decimal)
            storeAsExact(first, last, *c);
    };
    size_t first = next(b_);
    if (first != npos && t_[first].isWord("WITH"))   // WITH ... INSERT: the INSERT after the CTEs
        for (size_t q = first; q != npos; q = next(q + 1))
            if (depth(q) == depth(first) && t_[q].isAnyWord({"INSERT", "UPDATE"})) {
                first = q;
                break;
            }
    if (first == npos)
        return;
    if (t_[first].isWord("UPDATE")) {
        size_t set = first;
        while (set != npos && !(t_[set].isWord("SET") && depth(set) == depth(first)))
            set = next(set + 1);
        for (size_t start = set == npos ? npos : next(set + 1); start != npos;) {
            size_t q = start;
            while (q != npos && !(depth(q) == depth(first) && (t_[q].is(',') || t_[q].isAnyWord({"WHERE", "FROM"}))))
                q = next(q + 1);
            size_t eq = next(start + 1);
            while (eq != npos && (t_[eq].is('.') || isName(t_[eq])) && (q == npos || eq < q))
                eq = next(eq + 1);
            size_t value = eq == npos ? npos : next(eq + 1);
            size_t last = q == npos ? prev(e_) : prev(q);
            const CatalogColumn* c = eq != npos && t_[eq].is('=') && value != npos && last != npos && value <= last
                                         ? columnAt(prev(eq))
                                         : nullptr;
            store(c, value, last);
            if (q == npos || !t_[q].is(','))
                break;
            start = next(q + 1);
        }
        return;
    }
    if (!t_[first].isWord("INSERT"))
        return;
    size_t n = next(first + 1);
    if (n != npos && t_[n].isWord("INTO"))
        n = next(n + 1);
    if (n == npos || !isName(t_[n]))
        return;
    size_t k = n;   // the last part of a dotted name
    for (size_t dot = next(k + 1); dot != npos && t_[dot].is('.'); dot = next(k + 1)) {
        size_t part = next(dot + 1);
        if (part == npos || !isName(t_[part]))
            break;
        k = part;
    }
    const TableRef* found = tableNamed(bare(t_[k].text));
    if (!found)
        return;
    const TableRef& table = *found;
    if (std::none_of(table.columns->begin(), table.columns->end(), [](const CatalogColumn& c) {
            return c.date || c.number == CatalogColumn::Number::Decimal;
        }))
        return;   // no value of the row goes into a date or an exact number
    std::vector<const CatalogColumn*> targets;   // the column each value goes into
    size_t list = next(k + 1);
    if (list != npos && t_[list].is('(')) {
        size_t close = matching(list);
        if (close == npos)
            return;
        for (size_t q = next(list + 1); q != npos && q < close; q = next(q + 1)) {
            if (t_[q].is(','))
                continue;
            const std::string column = bare(t_[q].text);
            const CatalogColumn* named = nullptr;
            for (const CatalogColumn& c : *table.columns)   // names are unique in a table
                if (!named && sqltext::equalsNoCase(c.name, column))
                    named = &c;
            targets.push_back(named);
        }
        list = next(close + 1);
    } else {
        for (const CatalogColumn& c : *table.columns)
            targets.push_back(&c);
    }
    if (list != npos && t_[list].isWord("SELECT")) {
        // Each arm of a UNION gives rows of its own.
        for (size_t select = list; select != npos;) {
            std::vector<SelectItem> items = selectItems(select);
            // With a "*" the columns are not known here: the rows go in as they are.
            const bool star = std::any_of(items.begin(), items.end(), [&](const SelectItem& it) { return t_[it.last].is('*'); });
            for (size_t c = 0; !star && c < items.size() && c < targets.size(); ++c)
                store(targets[c], items[c].first, items[c].last);
            select = nextArm(select);
        }
        return;
    }
    if (list == npos || !t_[list].isWord("VALUES"))
        return;
    for (size_t open = next(list + 1); open != npos && t_[open].is('(');) {
        size_t close = matching(open);
        if (close == npos)
            return;
        size_t column = 0;
        size_t start = next(open + 1);
        for (size_t q = start; q != npos && q <= close; q = next(q + 1)) {
            if (q != close && !(t_[q].is(',') && depth(q) == depth(open) + 1))
                continue;
            size_t last = prev(q);
            if (start != npos && last != npos && start <= last && column < targets.size())
                store(targets[column], start, last);
            ++column;
            start = next(q + 1);
        }
        size_t comma = next(close + 1);
        if (comma == npos || !t_[comma].is(','))
            return;
        open = next(comma + 1);
    }
}

// The value [first, last] goes into a date column: a literal as the stored date it writes (one
// that writes no date stays as it is), NULL as it is, anything else through kvo_date.
void TsqlRules::storeAsDate(size_t first, size_t last)
{
    if (first == last && (t_[first].kind == Kind::String || t_[first].isWord("NULL") || t_[first].kind == Kind::Number)) {
        if (t_[first].kind == Kind::String)
            toStoredDate(first);
        return;
    }
    t_[first].before() = "kvo_date(" + t_[first].before();
    t_[last].after() += ")";
}

// date - n is n days earlier, as on SQL Server: kvo_plus(date, -(n)); date - date is the time
// between them counted from 1900-01-01, SQL Server's day zero: kvo_datesub(a, b).
void TsqlRules::minusRule(size_t i)
{
    size_t left = prev(i);
    size_t right = next(i + 1);
    if (left == npos || right == npos || !dateOperandEndingAt(left))
        return;
    size_t start = operandStartOf(left);
    size_t end = operandEnd(right);
    if (start == npos || end == npos)
        return;
    if (isDateOperand(right, end)) {
        t_[start].before() = "kvo_datesub(" + t_[start].before();
        t_[i].replace(",");
        t_[end].after() += ")";
        return;
    }
    t_[start].before() = "kvo_plus(" + t_[start].before();
    t_[i].replace(", -(");
    t_[end].after() += "))";
}

} // namespace kvo::ado::sqlite

namespace kvo::ado::sqlite {

// CONVERT or CAST of a date to a number: SQL Server counts days from 1900-01-01, an integer type
// rounding to the nearest day; to MONEY or NUMERIC is refused, not being sure what it gives.
void TsqlRules::dateToNumberRule()
{
    for (const NumberConvert& c : numberConverts_) {
        if (operandStartOf(c.last) < c.first || !dateChain(c.last, true))
            continue;
        const std::string type = sqltext::upper(t_[c.name].convertTo());
        if (typeNamed(type).kind == NumberType::Kind::None)
            continue;
        const bool whole = type.starts_with("INT") || type.starts_with("BIGINT") || type.starts_with("SMALLINT")
                           || type.starts_with("TINYINT");
        if (!whole && !type.starts_with("FLOAT") && !type.starts_with("REAL")) {
            unsupported_ = "CONVERT of a date to " + type;
            return;
        }
        t_[c.first].before() = "kvo_datenum(" + t_[c.first].before();
        t_[c.last].after() += whole ? ", 1)" : ", 0)";
    }
}

} // namespace kvo::ado::sqlite
