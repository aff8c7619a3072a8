#pragma once
#include <string_view>

namespace kvo {

// Whether a text is the name of a table, view or column, so that it can go into a statement
// as it stands: a plain name (a letter, "_", "@" or "#", then letters, digits, "_", "@", "#" or
// "$") or a bracketed one ("[Razon Social]", without "]" or line breaks inside), optionally
// qualified by up to three more such names joined by "." ("dbo.V_TA_FAMILIAS"). Blanks around
// the whole are allowed.
class NombreSql {
public:
    static bool valido(std::string_view texto);
};

} // namespace kvo
