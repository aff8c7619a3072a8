// DB_Dll: the SQL literal of a value.
#include "data/DB_Dll.h"

namespace kvo {

Variant DB_Dll::SQLValue(const Variant& Valor, const std::string& Tipo)
{
    if (Valor.isNull())
        return Variant(Tipo == "@" ? "0" : "NULL");
    if (Tipo == "'")
        return Variant("'" + Valor.toText() + "'");
    return Variant(Valor.toText());
}

} // namespace kvo
