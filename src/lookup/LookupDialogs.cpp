/*
 * Keeps one program-wide pointer to the dialog maker in use, without owning it. Nested scopes must
 * end in reverse order, since each puts back the pointer it found.
 */
#include "lookup/LookupDialogs.h"
#include <stdexcept>

namespace kvo {
namespace {

LookupDialogs* installed = nullptr;

} // namespace

LookupDialogs& lookupDialogs()
{
    if (!installed)
        throw std::logic_error("No hay diálogos de consulta instalados.");
    return *installed;
}

void setLookupDialogs(LookupDialogs* dialogs)
{
    installed = dialogs;
}

LookupDialogsScope::LookupDialogsScope(LookupDialogs& dialogs)
    : previous_(installed)
{
    installed = &dialogs;
}

LookupDialogsScope::~LookupDialogsScope()
{
    installed = previous_;
}

} // namespace kvo
