/*
 * Creates the Qt list and tree dialogs behind the LookupDialogs interface, handing the ownership
 * of each to the caller.
 */
#include "lookup/QtLookupDialogs.h"
#include "lookup/Lib_FrmCons3.h"
#include "lookup/Lib_FrmCons3Tree.h"

namespace kvo {

std::unique_ptr<ListLookupDialog> QtLookupDialogs::nuevaLista()
{
    return std::make_unique<Lib_FrmCons3>();
}

std::unique_ptr<TreeLookupDialog> QtLookupDialogs::nuevoArbol()
{
    return std::make_unique<Lib_FrmCons3Tree>();
}

} // namespace kvo
