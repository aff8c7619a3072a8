#pragma once
#include <string>

namespace kvo {

// The statement texts of the lookup dialogs: the table a statement reads, and the narrowing
// statement of a new search (F5), which adds one LIKE condition to the statement in force and
// keeps its GROUP BY or ORDER BY tail after it.
//
// The typed text is a value: its apostrophes are doubled and its LIKE wildcards ("%", "_", "[")
// match themselves (an ESCAPE clause is added only when the text holds one of them).
class NarrowingStatement {
public:
    struct Result {
        std::string sql;    // the new statement; also the base of the next search
        std::string tail;   // the GROUP BY or ORDER BY tail it keeps ("" when none)
        bool operator==(const Result&) const = default;
    };

    // The table the statement reads: the word after its first "from" (any case); empty when the
    // statement has no "from".
    static std::string table(const std::string& sql);

    // The list lookup's new search on `field` for `text`. `sql` is the statement in force and
    // `base` the one the last load kept (used when `sql` has no tail). Begins-with by default,
    // where "*" in the text stands for any characters; with `contains` the text may stand
    // anywhere in the field and "*" is a plain character.
    static Result list(const std::string& sql, const std::string& base, const std::string& field,
                       const std::string& text, bool contains);

    // The tree lookup's new search: the description contains the text.
    static Result tree(const std::string& sql, const std::string& base, const std::string& text);

    // The LIKE literal for a text: `before` + the escaped text + `after`, between apostrophes,
    // followed by " ESCAPE '\'" when something was escaped. `wildcardStar` turns "*" into "%".
    static std::string likeLiteral(const std::string& before, const std::string& text, const std::string& after,
                                   bool wildcardStar);
};

} // namespace kvo
