// The number rules of TsqlRules: the type SQL Server gives an expression, and what follows from it:
// divisions and averages as SQL Server makes them, CONVERT to text with the type's decimals, result
// columns read as amounts, values stored with their column's decimals, and text and bit columns
// compared with literals as SQL Server converts them.
#include "data/SqlText.h"
#include "data/ado/sqlite/StoredDate.h"
#include "data/ado/sqlite/TsqlRules.h"
#include "data/ado/sqlite/TsqlWords.h"
#include "platform/DateTime.h"
#include "platform/Trim.h"
#include <algorithm>
#include <cstdio>

namespace kvo::ado::sqlite {

using namespace tsql;
using NumberKind = TsqlRules::NumberType::Kind;

namespace {

// SQL Server's precision and scale of a decimal result (capped at 38 digits, the scale giving way
// first down to six).
TsqlRules::NumberType decimalResult(char op, TsqlRules::NumberType a, TsqlRules::NumberType b)
{
    int p, s;
    if (op == '*') {
        p = a.precision + b.precision + 1;
        s = a.scale + b.scale;
    } else if (op == '/') {
        s = std::max(6, a.scale + b.precision + 1);
        p = a.precision - a.scale + b.scale + s;
    } else {   // + - % and the results of a CASE
        s = std::max(a.scale, b.scale);
        p = s + std::max(a.precision - a.scale, b.precision - b.scale) + 1;
    }
    if (p > 38) {
        const int whole = p - s;
        s = whole <= 32 ? std::min(s, 38 - whole) : std::min(s, 6);
        p = 38;
    }
    return {NumberKind::Decimal, p, s};
}

TsqlRules::NumberType combined(char op, TsqlRules::NumberType a, TsqlRules::NumberType b)
{
    using K = NumberKind;
    if (a.kind == K::None || b.kind == K::None)
        return {};
    if (a.kind == K::Float || b.kind == K::Float)
        return {K::Float, 53, 0};
    if (a.kind == K::Decimal || b.kind == K::Decimal) {
        auto asDecimal = [](TsqlRules::NumberType x) {
            if (x.kind == K::Money)
                return TsqlRules::NumberType{K::Decimal, 19, 4};
            if (x.kind == K::Int)   // a literal takes its own digits, a column ten
                return TsqlRules::NumberType{K::Decimal, x.precision > 0 ? x.precision : 10, 0};
            return x;
        };
        return decimalResult(op, asDecimal(a), asDecimal(b));
    }
    if (a.kind == K::Money || b.kind == K::Money)
        return {K::Money, 19, 4};
    return {K::Int, 10, 0};
}

} // namespace

TsqlRules::NumberType TsqlRules::typeNamed(std::string_view type) const
{
    const std::string t = sqltext::upper(type);
    if (t.starts_with("MONEY") || t.starts_with("SMALLMONEY"))
        return {NumberKind::Money, 19, 4};
    if (t.starts_with("NUMERIC") || t.starts_with("DECIMAL")) {
        int p = 18, s = 0;
        if (size_t open = t.find('('); open != std::string::npos)
            std::sscanf(t.c_str() + open, "(%d,%d", &p, &s);
        return {NumberKind::Decimal, std::clamp(p, 1, 38), std::clamp(s, 0, 38)};
    }
    if (t.starts_with("INT") || t.starts_with("BIGINT") || t.starts_with("SMALLINT") || t.starts_with("TINYINT"))
        return {NumberKind::Int, 10, 0};
    if (t.starts_with("FLOAT") || t.starts_with("REAL"))
        return {NumberKind::Float, 53, 0};
    return {};
}

// The expression [first, last]: split at the operator that binds last (the last + or - outside
// parentheses and CASE, else the last *, / or %), or one operand.
TsqlRules::NumberType TsqlRules::numberType(size_t first, size_t last) const
{
    if (first == npos || last == npos || first > last)
        return {};
    auto endsOperand = [&](size_t k) {
        const TsqlToken& t = t_[k];
        return t.is(')') || t.isWord("END") || t.kind == Kind::Number || t.kind == Kind::String || t.kind == Kind::Param
               || t.kind == Kind::QuotedName || (t.kind == Kind::Word && !isKeyword(t));
    };
    size_t split = npos;
    bool additive = false;
    int cases = 0;
    for (size_t k = next(first + 1); k != npos && k <= last; k = next(k + 1)) {
        if (depth(k) != depth(first))
            continue;
        if (t_[k].isWord("CASE"))
            ++cases;
        else if (t_[k].isWord("END") && cases > 0)
            --cases;
        else if (cases == 0 && (t_[k].is('+') || t_[k].is('-') || t_[k].is('*') || t_[k].is('/') || t_[k].is('%'))
                 && endsOperand(prev(k))) {
            const bool add = t_[k].is('+') || t_[k].is('-');
            if (add || !additive) {
                split = k;
                additive = add;
            }
        }
    }
    if (split != npos)
        return combined(t_[split].text[0], numberType(first, prev(split)), numberType(next(split + 1), last));
    if (t_[first].is('-') || t_[first].is('+'))
        return numberType(next(first + 1), last);
    return primaryType(first, last);
}

TsqlRules::NumberType TsqlRules::primaryType(size_t first, size_t last) const
{
    using K = NumberKind;
    const TsqlToken& t = t_[first];
    if (first == last && t.kind == Kind::Number) {
        const std::string_view n = t.text;
        if (n.find_first_of("eE") != std::string_view::npos)
            return {K::Float, 53, 0};
        const size_t dot = n.find('.');
        std::string_view whole = n.substr(0, dot);
        while (!whole.empty() && whole.front() == '0')
            whole.remove_prefix(1);
        if (dot == std::string_view::npos)
            return {K::Int, std::max<int>(1, static_cast<int>(whole.size())), 0};
        const int scale = static_cast<int>(n.size() - dot - 1);
        return {K::Decimal, std::max(1, static_cast<int>(whole.size()) + scale), scale};
    }
    if (isName(t_[last]) && operandStartOf(last) == first) {
        const CatalogColumn* c = columnAt(last);
        if (!c)
            return {};
        if (c->money)
            return {K::Money, 19, 4};
        if (c->number == CatalogColumn::Number::Decimal)
            return {K::Decimal, c->precision > 0 ? c->precision : 18, std::max(0, c->textDecimals)};
        if (c->number == CatalogColumn::Number::Integer)
            return {K::Int, 10, 0};
        return {};
    }
    if (t.is('(') && matching(first) == last) {
        size_t in = next(first + 1);
        return in == npos || t_[in].isWord("SELECT") ? NumberType{} : numberType(in, prev(last));
    }
    if (t.isWord("CASE") && operandEnd(first) == last) {
        NumberType out;
        bool any = false;
        for (auto [a, b] : caseResults(first)) {
            if (t_[a].isWord("NULL") && a == b)
                continue;   // a NULL takes the type of the other results, wherever it stands
            const NumberType r = numberType(a, b);
            out = any ? combined('c', out, r) : r;
            any = true;
        }
        return out;
    }
    size_t open = next(first + 1);
    if (t.kind != Kind::Word || open == npos || !t_[open].is('(') || matching(open) != last)
        return {};
    if (!t.convertTo().empty())
        return typeNamed(t.convertTo());
    if (t.isAnyWord({"COUNT", "LEN", "CHARINDEX", "DATEDIFF"}))
        return {K::Int, 10, 0};
    size_t arg = next(open + 1);
    if (arg != npos && t_[arg].isWord("DISTINCT"))
        arg = next(arg + 1);
    size_t argLast = prev(last);
    for (size_t k = arg; k != npos && k < last; k = next(k + 1))
        if (t_[k].is(',') && depth(k) == depth(open) + 1) {
            argLast = prev(k);
            break;
        }
    const NumberType a = numberType(arg, argLast);
    if (t.isWord("SUM"))
        return a.kind == K::Decimal ? NumberType{K::Decimal, 38, a.scale} : a;
    if (t.isWord("AVG"))
        return a.kind == K::Decimal ? NumberType{K::Decimal, 38, std::max(a.scale, 6)} : a;
    if (t.isAnyWord({"FLOOR", "CEILING"}))
        return a.kind == K::Decimal ? NumberType{K::Decimal, a.precision, 0} : a;
    if (t.isAnyWord({"MAX", "MIN", "ABS", "ROUND", "ISNULL", "IFNULL", "COALESCE"}))
        return a;
    return {};
}

// MONEY and NUMERIC converted to text are written with their decimals, as SQL Server writes them
// ("12.50" for MONEY, "0.100" for NUMERIC(10,3), "1,234.50" in style 1): SQLite holds 12.5 and 0.1.
// A date converted in a style not written here is refused by name.
void TsqlRules::convertTextRule()
{
    for (const TextConvert& c : textConverts_) {
        // A style written as one number; one computed (99 + 1) is known when the text runs.
        const bool literalStyle = c.style != npos && t_[c.style].kind == Kind::Number && next(c.style + 1) == c.close;
        const int style = literalStyle ? std::atoi(std::string(t_[c.style].text).c_str()) : -1;
        if (operandStartOf(c.last) >= c.first && dateChain(c.last, true)) {
            if (literalStyle && !formatDate(DateTime(), style))
                unsupported_ = "CONVERT with the date style " + std::string(t_[c.style].text);
            continue;
        }
        const NumberType n = numberType(c.first, c.last);
        int decimals = -1;
        if (n.kind == NumberKind::Money) {
            decimals = style == 2 || style == 126 ? 4 : 2;
        } else if (n.kind == NumberKind::Decimal) {
            decimals = n.scale;
            if (literalStyle)   // SQL Server's styles are for MONEY and floats
                t_[c.style].replace("NULL");
        }
        if (decimals >= 0)
            t_[c.close].before() = (c.style == npos ? ", NULL, " : ", ") + std::to_string(decimals) + t_[c.close].before();
    }
}

// The columns of the statement's result that SQLite gives no type: dates and amounts read as such.
void TsqlRules::resultKindsRule()
{
    size_t first = next(b_);
    if (first == npos || !t_[first].isWord("SELECT"))
        return;
    using V = DeclaredType::Value;
    std::vector<V> kinds;
    bool known = false;
    bool firstArm = true;
    for (size_t select = first; select != npos;) {
        std::vector<SelectItem> items = selectItems(select);
        for (size_t c = 0; c < items.size(); ++c) {
            const SelectItem& item = items[c];
            if (t_[item.last].is('*'))
                break;   // the columns it stands for are not counted here
            V kind = V::Dynamic;
            if (operandStartOf(item.last) >= item.first && dateChain(item.last, true)) {
                kind = V::Date;
            } else if (firstArm) {
                const NumberType n = numberType(item.first, item.last);
                if (n.kind == NumberKind::Money || (n.kind == NumberKind::Decimal && n.scale <= 4))
                    kind = V::Amount;
            }
            if (c >= kinds.size()) {
                if (!firstArm)
                    break;
                kinds.push_back(kind);
            } else if (kind == V::Date) {   // a UNION's column is a date when an arm gives one
                kinds[c] = kind;
            }
            known = known || kind != V::Dynamic;
        }
        select = nextArm(select);
        firstArm = false;
    }
    if (known)
        resultKinds_ = std::move(kinds);
}

// A value that goes into a MONEY or NUMERIC column keeps the column's decimals: SQL Server rounds it
// there (10.0 / 3 goes into MONEY as 3.3333).
void TsqlRules::storeAsExact(size_t first, size_t last, const CatalogColumn& column)
{
    const int decimals = column.money ? 4 : std::max(0, column.textDecimals);
    if (first == last && t_[first].isWord("NULL"))
        return;
    const NumberType n = numberType(first, last);   // exact already: nothing to round
    if (n.kind == NumberKind::Int || (n.kind == NumberKind::Money && decimals >= 4)
        || (n.kind == NumberKind::Decimal && n.scale <= decimals))
        return;
    t_[first].before() = "kvo_exact(" + t_[first].before();
    t_[last].after() += ", " + std::to_string(decimals) + ")";
}

// A text column compared with a number is converted to the number, as SQL Server converts it: a
// value that is no number is its conversion error, never a comparison of texts.
void TsqlRules::textNumberRule(size_t i)
{
    size_t left = prev(i), right = next(i + 1);
    if (left == npos || right == npos)
        return;
    auto arithmetic = [&](size_t k) {
        return k != npos && (t_[k].is('+') || t_[k].is('-') || t_[k].is('*') || t_[k].is('/') || t_[k].is('%'));
    };
    auto textColumn = [&](size_t last) {
        const CatalogColumn* c = last != npos && isName(t_[last]) ? columnAt(last) : nullptr;
        return c && c->text;
    };
    size_t lit = npos, column = npos;
    if (t_[right].kind == Kind::Number && !arithmetic(next(right + 1)) && textColumn(left)) {
        lit = right;
        column = left;
    } else if (t_[left].kind == Kind::Number && !arithmetic(prev(left)) && textColumn(operandEnd(right))) {
        lit = left;
        column = operandEnd(right);
    }
    if (lit == npos)
        return;
    const size_t start = operandStartOf(column);
    if (start == npos)
        return;
    const bool decimal = t_[lit].text.find_first_of(".eE") != std::string_view::npos;
    t_[start].before() += decimal ? "kvo_convert('NUMERIC(38,10)', " : "kvo_convert('INT', ";
    t_[column].after() += ")";
}

// A text literal compared with a bit or integer column is the number it writes ('True' is the bit
// 1), as SQL Server converts it; a text that is no such number is the conversion's error.
void TsqlRules::bitLiteralRule(size_t i)
{
    size_t left = prev(i), right = next(i + 1);
    if (left == npos || right == npos)
        return;
    auto numberColumn = [&](size_t last) -> const CatalogColumn* {
        const CatalogColumn* c = isName(t_[last]) ? columnAt(last) : nullptr;
        return c && (c->bit || c->number == CatalogColumn::Number::Integer) ? c : nullptr;
    };
    const CatalogColumn* column = nullptr;
    size_t lit = npos;
    if (t_[right].kind == Kind::String && (column = numberColumn(left)))
        lit = right;
    else if (t_[left].kind == Kind::String && (column = numberColumn(operandEnd(right) == npos ? right : operandEnd(right))))
        lit = left;
    if (lit == npos)
        return;
    auto content = sqltext::unquoted(t_[lit].replaced ? std::string_view(t_[lit].replacement()) : t_[lit].text);
    const std::string value = content ? sqltext::upper(trimmed(*content, " ")) : std::string();
    if (column->bit && (value == "TRUE" || value == "FALSE"))
        return t_[lit].replace(value == "TRUE" ? "1" : "0");
    t_[lit].before() = std::string("kvo_convert(") + (column->bit ? "'BIT', " : "'INT', ") + t_[lit].before();
    t_[lit].after() += ")";
}

// ---- Numbers ----

// Whether the tokens hold a column of exact decimals (MONEY, NUMERIC ...).
bool TsqlRules::decimalIn(size_t first, size_t last) const
{
    for (size_t q = first; q != npos && q <= last; q = next(q + 1))
        if (const CatalogColumn* c = columnAt(q); c && c->number == CatalogColumn::Number::Decimal)
            return true;
    return false;
}

// a / b and a % b -> a / kvo_divisor(b, decimal): a zero divisor is SQL Server's error 8134 (SQLite
// gives NULL), and a division with an exact decimal column divides as decimals (SQLite keeps a
// MONEY 3 as the integer 3, and 3 / 2 would be 1).
void TsqlRules::divisionRule(size_t i)
{
    size_t left = prev(i), right = next(i + 1);
    if (left == npos || right == npos)
        return;
    size_t end = operandEnd(right);
    if (end == npos)
        return;
    bool decimal = decimalIn(right, end);
    size_t from = npos;   // the left side is the product before it
    for (size_t cur = left; cur != npos;) {
        size_t s = operandStartOf(cur);
        if (s == npos)
            break;
        from = s;
        decimal = decimal || decimalIn(s, cur);
        size_t p = prev(s);
        if (p == npos || !(t_[p].is('*') || t_[p].is('/') || t_[p].is('%')))
            break;
        cur = prev(p);
    }
    t_[right].before() = "kvo_divisor(" + t_[right].before();
    t_[end].after() += decimal && t_[i].is('/') ? ", 1)" : ", 0)";
    // MONEY divided keeps four decimals, the rest cut off, as SQL Server divides it (100 / 339 * 10000
    // is 2949.0000).
    if (t_[i].is('/') && from != npos
        && combined('/', numberType(from, left), numberType(right, end)).kind == NumberKind::Money) {
        t_[from].before() = "kvo_cut(" + t_[from].before();
        t_[end].after() += ", 4)";
    }
}

// AVG of integers is an integer on SQL Server (SQLite's is a real).
void TsqlRules::averageRule(size_t i)
{
    size_t open = next(i + 1);
    if (open == npos || !t_[open].is('('))
        return;
    size_t close = matching(open);
    size_t last = close == npos ? npos : prev(close);
    size_t first = next(open + 1);
    if (first != npos && t_[first].isWord("DISTINCT"))
        first = next(first + 1);
    if (last == npos || first == npos || last < first || operandEnd(first) != last)
        return;
    if (numberType(first, last).kind != NumberKind::Int)
        return;
    t_[i].before() = "CAST(" + t_[i].before();
    t_[close].after().insert(0, " AS INTEGER)");
}

} // namespace kvo::ado::sqlite
