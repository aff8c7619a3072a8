#pragma once
#include "lookup/LookupDialogs.h"

namespace kvo {

// The program's lookup dialogs: the Qt list and tree dialogs, a fresh one for every lookup.
class QtLookupDialogs : public LookupDialogs {
public:
    std::unique_ptr<ListLookupDialog> nuevaLista() override;
    std::unique_ptr<TreeLookupDialog> nuevoArbol() override;
};

} // namespace kvo
