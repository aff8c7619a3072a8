#pragma once
// Lookup dialogs that do nothing themselves: they are shown through the UI service and the scripted
// user acts on them. Install them with a LookupDialogsScope.
#include "lookup/ListLookupDialog.h"
#include "lookup/LookupDialogs.h"
#include "lookup/TreeLookupDialog.h"
#include "support/ScriptedUi.h"
#include <memory>
#include <string>
#include <vector>

namespace kvo::test {

class ListaGuionada : public ListLookupDialog {
public:
    void execModal() override {}
    void MuestraOpciones(const std::string&, const std::vector<FilaOpcion>&, long) override {}
};
class ArbolGuionado : public TreeLookupDialog {
public:
    void execModal() override {}
};
class DialogosGuionados : public LookupDialogs {
public:
    std::unique_ptr<ListLookupDialog> nuevaLista() override { return std::make_unique<ListaGuionada>(); }
    std::unique_ptr<TreeLookupDialog> nuevoArbol() override { return std::make_unique<ArbolGuionado>(); }
};

// The user picks `valor` in the next list lookup, with `otros` as its further returned columns;
// `sql` and `devuelto`, when given, keep the statement and the returned column it was shown with.
inline void eligeEnLista(ScriptedUi& user, std::string valor, std::vector<std::string> otros = {},
                         std::string* sql = nullptr, std::string* devuelto = nullptr)
{
    user.expectModal("Lib_FrmCons3", [=](ModalDialog& d) {
        auto& lista = dynamic_cast<ListLookupDialog&>(d);
        if (sql)
            *sql = lista.SQL;
        if (devuelto)
            *devuelto = lista.CampoDevuelto;
        lista.Valores.clear();
        for (const std::string& o : otros)
            lista.Valores.emplace_back(o);
        lista.ValorDevuelto = Variant(valor);
    });
}

} // namespace kvo::test
