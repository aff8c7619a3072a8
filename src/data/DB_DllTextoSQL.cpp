// DB_Dll: the SQL literal of a value.
#include "data/DB_Dll.h"
#include "data/StatementBuilder.h"

namespace kvo {

Variant DB_Dll::SQLValue(const Variant& Valor, const std::string& Tipo)
{
    return Variant(sqlLiteral(Valor, Tipo));
}

} // namespace kvo
