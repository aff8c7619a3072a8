/*
 * Turns the fields of a statement into the columns of a lookup list. columns() decides once, from
 * the statement's text, whether it reads articles, and hands that answer to caption() and
 * letters() for each field. No state is kept; configured captions come through the Config
 * function.
 */
#include "lookup/ColumnRules.h"
#include "app/Formato.h"
#include "data/ado/Constants.h"
#include "data/SqlText.h"
#include <algorithm>

namespace kvo {

bool ColumnRules::isArticleStatement(const std::string& sql)
{
    return sqltext::containsNoCase(sql, "V_MA_ARTICULOS") || sqltext::containsNoCase(sql, "STK_MA_ARTICULOS");
}

int ColumnRules::letters(const ado::ColumnInfo& field, bool articleStatement, const std::string& valoresDefault)
{
    long w = field.definedSize;
    if (field.type == ado::adCurrency || field.type == ado::adNumeric)
        w = 12;
    // Clamped before the extra letters are added: a size of 200 becomes 60, and 70 with "@10". A
    // negative size counts as 0.
    w = std::clamp(w, 0L, 60L);
    if (!articleStatement && igualSinMayusculas(valoresDefault, "@10"))
        w += 10;
    return static_cast<int>(w);
}

std::string ColumnRules::caption(const std::string& field, bool articleStatement, const Config& cfg)
{
    // An empty `cfg` is allowed and leaves the field's own name. Otherwise "precio3" matches in
    // any case and takes the value of NOM_PCLASE3.
    if (articleStatement && cfg)
        for (char n = '1'; n <= '8'; ++n)
            if (igualSinMayusculas(field, std::string("PRECIO") + n))
                return cfg(std::string("NOM_PCLASE") + n);
    return field;
}

std::vector<LookupColumn> ColumnRules::columns(const std::vector<ado::ColumnInfo>& fields, const std::string& sql,
                                               const std::string& valoresDefault, const Config& cfg)
{
    const bool articles = isArticleStatement(sql);
    std::vector<LookupColumn> out;
    out.reserve(fields.size());
    for (const ado::ColumnInfo& f : fields)
        out.push_back({caption(f.name, articles, cfg), f.name, letters(f, articles, valoresDefault), 0});
    return out;
}

} // namespace kvo
