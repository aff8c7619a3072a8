#pragma once
#include "lookup/ListLookupDialog.h"
#include "lookup/TreeLookupDialog.h"
#include <memory>

namespace kvo {

// Makes the lookup dialogs: a fresh one for every lookup. The program installs the Qt dialogs
// at start; tests install scripted ones.
class LookupDialogs {
public:
    virtual ~LookupDialogs() = default;
    virtual std::unique_ptr<ListLookupDialog> nuevaLista() = 0;
    virtual std::unique_ptr<TreeLookupDialog> nuevoArbol() = 0;
};

// The dialogs in use; std::logic_error when none were installed.
LookupDialogs& lookupDialogs();
void setLookupDialogs(LookupDialogs* dialogs);

// Installs dialogs for a scope and puts the previous ones back after it.
class LookupDialogsScope {
public:
    explicit LookupDialogsScope(LookupDialogs& dialogs);
    ~LookupDialogsScope();
    LookupDialogsScope(const LookupDialogsScope&) = delete;
    LookupDialogsScope& operator=(const LookupDialogsScope&) = delete;

private:
    LookupDialogs* previous_;
};

} // namespace kvo
