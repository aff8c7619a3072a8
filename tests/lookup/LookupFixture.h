#pragma once
// The lookup service on a copy of the demo database, with the scripted user and scripted
// lookup dialogs in place, and small readers of what a statement gives on that database.
#include "lookup/LookupDialogs.h"
#include "support/ScriptedUi.h"
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kvo::test {

// Lookup dialogs that do nothing themselves: the scripted user acts on them.
class ScriptedListDialog : public ListLookupDialog {
public:
    void execModal() override {}
    void MuestraOpciones(const std::string& titulo, const std::vector<FilaOpcion>& filas, long ancho) override
    {
        Titulo = titulo;
        Filas = filas;
        AnchoTwips = ancho;
    }
    std::string Titulo;
    std::vector<FilaOpcion> Filas;
    long AnchoTwips = -1;
};

class ScriptedTreeDialog : public TreeLookupDialog {
public:
    void execModal() override {}
};

class ScriptedDialogs : public LookupDialogs {
public:
    std::unique_ptr<ListLookupDialog> nuevaLista() override { return std::make_unique<ScriptedListDialog>(); }
    std::unique_ptr<TreeLookupDialog> nuevoArbol() override { return std::make_unique<ScriptedTreeDialog>(); }
};

// The rows of a statement as text, read through gDB as the dialogs read them.
struct Filas {
    bool abierta = false;                  // the statement opened
    std::vector<std::string> columnas;
    std::vector<std::vector<std::string>> filas;
    // The values of one column, by name (any case).
    std::vector<std::string> columna(const std::string& nombre) const;
};
Filas ejecuta(const std::string& sql);

class LookupFixture : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A statement on the test's database outside the program (schema and settings changes).
    void exec(const std::string& sql);
    // The masks file of the program folder (removed at the start of every test).
    static std::string rutaMascaras();
    // The lookup service with the masks in the program folder switched on, as the start-up leaves it.
    void mascarasEnUso();

    // The next list dialog: `play` sees it as the user does and may act on it.
    void esperaLista(std::function<void(ScriptedListDialog&)> play);
    void esperaArbol(std::function<void(ScriptedTreeDialog&)> play);

    ScriptedUi ui_;
    ScriptedDialogs dialogs_;
    LookupDialogsScope dialogsScope_{dialogs_};
    std::string file_;
};

// Releases the shared objects this library uses.
void releaseShared();

} // namespace kvo::test
