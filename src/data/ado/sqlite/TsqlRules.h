#pragma once
#include "data/ado/sqlite/TsqlAdapter.h"
#include "data/ado/sqlite/TsqlToken.h"
#include "data/ado/sqlite/TsqlWords.h"
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace kvo::ado::sqlite {

// The rewriting of one statement (or of an IF's condition) for SQLite: the rules of adaptTsql
// applied to the tokens [begin, end), which are edited in place.
class TsqlRules {
public:
    TsqlRules(std::vector<TsqlToken>& tokens, size_t begin, size_t end, SchemaCatalog* catalog,
              TokenWalk walk = TokenWalk::Indexed);

    // The statement: transaction control, a SET option, a construct that cannot run here, or the
    // rewritten text.
    AdaptedStatement statement();
    // An IF's condition as a SELECT that gives 1 when it holds and 0 otherwise; an Unsupported
    // statement when the condition holds something that cannot run here.
    AdaptedStatement condition();

    // Words that begin a statement (an IF's condition ends before the first of them).
    static bool startsStatementWord(const TsqlToken& t);

    // An expression's type as SQL Server gives it (float over decimal over money over int), with a
    // decimal's precision and scale; None where not known.
    struct NumberType {
        enum class Kind { None, Int, Money, Decimal, Float } kind = Kind::None;
        int precision = 0, scale = 0;
    };

private:
    struct TableRef {
        std::string name;    // as the catalog knows it: no owner, no brackets
        std::string alias;
        const std::vector<CatalogColumn>* columns = nullptr;
    };
    // An item of a select list: its expression and the name it gives the column.
    struct SelectItem {
        size_t first, last;
        std::string name;
    };

    // Inline: every rule walks the tokens through these.
    bool gone(size_t i) const
    {
        const TsqlToken& t = t_[i];
        return t.isSpace() || (t.replaced && t.replacement().empty() && t.before().empty() && t.after().empty());
    }
    size_t next(size_t i) const
    {
        for (; i < e_; ++i)
            if (!gone(i))
                return i;
        return tsql::npos;
    }
    size_t prev(size_t i) const
    {
        while (i > b_) {
            --i;
            if (!gone(i))
                return i;
        }
        return tsql::npos;
    }
    int depth(size_t i) const { return depth_[i - b_]; }
    size_t matching(size_t open) const;
    size_t matchingOpen(size_t close) const;
    std::string render(size_t b, size_t e) const;
    std::optional<std::string> unsupportedWord() const;

    void applyRules();
    void simpleRules(size_t i);
    size_t hintList(size_t open) const;
    void convertRule(size_t i, size_t open);
    void castRule(size_t i, size_t open);
    void datePartRule(size_t i, size_t open);
    void topRule(size_t i);
    void deleteRule();
    size_t operandEnd(size_t i) const;
    bool startsOperand(size_t i) const;
    void plusRule(size_t i);
    void collateRule(size_t i, const std::vector<bool>& compoundDepths);
    void textResultRule(size_t i);
    void schemaRule();
    void columnDefinition(size_t b, size_t e);
    std::vector<SelectItem> selectItems(size_t select) const;

    // Numbers.
    NumberType numberType(size_t first, size_t last) const;
    NumberType primaryType(size_t first, size_t last) const;
    NumberType typeNamed(std::string_view type) const;
    bool decimalIn(size_t first, size_t last) const;
    void divisionRule(size_t i);
    void averageRule(size_t i);
    void resultKindsRule();
    void textNumberRule(size_t i);
    void bitLiteralRule(size_t i);
    void storeAsExact(size_t first, size_t last, const CatalogColumn& column);

    // Dates.
    void collectTables();
    size_t tableRef(size_t i);
    std::vector<CatalogColumn> derivedColumns(size_t open, size_t close);
    const TableRef* tableNamed(const std::string& nameOrAlias) const;
    const CatalogColumn* columnAt(size_t last) const;
    bool isDateColumn(size_t last) const;
    bool isDateOperand(size_t first, size_t last) const;
    void convertTextRule();
    bool dateOperandEndingAt(size_t last) const;
    bool dateChain(size_t from, bool backwards) const;
    size_t operandStartOf(size_t last) const;
    bool literalMeetsDate(size_t i, bool& inList);
    void dateLiteralRules();
    void storeAsDate(size_t first, size_t last);
    bool toStoredDate(size_t i);
    void minusRule(size_t i);
    std::vector<std::pair<size_t, size_t>> caseResults(size_t kase) const;
    bool caseHoldsDate(size_t kase) const;
    size_t caseOfResult(size_t i) const;
    bool unionColumnIsDate(size_t i) const;
    void dateToNumberRule();
    void columnValueRules();
    size_t nextArm(size_t select) const;

    std::vector<TsqlToken>& t_;
    size_t b_, e_;
    const TokenWalk walk_;
    std::vector<int> depth_;
    // Where the rules that start at a word or a symbol look (words, quoted names, symbols but ","),
    // and the string literals: a long IN list's literals and commas are walked once, not by each rule.
    std::vector<size_t> starts_, strings_;
    SchemaCatalog* catalog_;
    bool schema_ = false;
    std::vector<TableRef> tables_;
    // CONVERT(text type, operand[, style]) met: the operand's first and last tokens, the style's
    // token (npos without one) and the closing ")".
    struct TextConvert { size_t first, last, style, close; };
    std::vector<TextConvert> textConverts_;
    // CONVERT or CAST to a number type: the call's name and the operand's first and last tokens.
    struct NumberConvert { size_t name, first, last; };
    std::vector<NumberConvert> numberConverts_;
    std::vector<DeclaredType::Value> resultKinds_;
    bool compound_ = false;   // the statement has a UNION, EXCEPT or INTERSECT
    std::vector<bool> dateCompared_;   // literals compared with a date: the date collation
    std::vector<size_t> listOpen_;      // a literal of a list: the list's "(" (found once per list)
    std::deque<std::vector<CatalogColumn>> derived_;   // the columns of derived tables
    std::string unsupported_;           // a construct found while rewriting that cannot run here
};

} // namespace kvo::ado::sqlite
