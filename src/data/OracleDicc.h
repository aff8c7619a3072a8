#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kvo {

// Turns the T-SQL constructs the program writes into their Oracle forms: top-n selects, LEN,
// bracketed names, day-first date literals, CHARINDEX, CONVERT, comparisons with the empty text,
// date style 103, SUBSTRING and ISNULL, in that order. Only the statement's own code is rewritten:
// quoted values and comments go through unchanged.
class OracleDicc {
public:
    enum class TipoColumna { Desconocido, Texto, Otro };
    // What the database says a column of that name holds. A date-looking value compared with or
    // stored into a text column stays a text.
    using TipoDeColumna = std::function<TipoColumna(std::string_view columna)>;

    // Whether a connection text is an Oracle one, told by its provider (or ODBC driver): a database,
    // server or password holding the word "Oracle" does not make it one.
    static bool esOracle(std::string_view connString);

    // The Oracle form of a statement. A lone "LEN" becomes "LENGTH"; any other single word comes
    // back unchanged. Throws std::invalid_argument for a top-n count that ends the text and for an
    // apostrophe that is never closed.
    static std::string adapta(std::string_view valor, const TipoDeColumna& tipo = {});

    // The narrower adaptation for the main connection: a lone LEN, and a top-n select of all
    // columns of one table turned into the same select limited by ROWNUM. Other top-n selects go
    // through the top-n rule of adapta().
    static std::string adaptaTopLen(std::string_view sql);

    // The tables a statement reads or writes (after FROM, JOIN, INTO, UPDATE and in a FROM list),
    // without owner: where to look for the columns its values are bound to.
    static std::vector<std::string> tablasNombradas(std::string_view sql);
};

} // namespace kvo
