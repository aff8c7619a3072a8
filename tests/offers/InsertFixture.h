#pragma once
// The Insert window's logic on a fresh copy of the demo database, started as the program starts
// (command text, access check, session row), with the scripted user and scripted lookup dialogs.
#include "AppFixture.h"
#include "app/StartupHooks.h"
#include "dbgrid/KvoDbGrid.h"
#include "offers/KvoDbGridArticulos.h"
#include "support/DialogosGuionados.h"
#include "offers/InsertWindow.h"
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvo::test {

class InsertFixture : public AppFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The start-up as `usuario` on workstation `pc_`: the command text is the test's.
    void usaComando(const std::string& usuario, const std::string& clave);
    // The window's logic over a grid that is never shown, loaded as the program loads it.
    InsertWindow& arranca(const std::string& usuario = "ADMIN", const std::string& clave = kClaveAdmin);

    // The next list lookup: the user ticks or picks `valores`.
    void eligeEnLista(std::vector<std::string> valores);

    // Fills the header of a new Insert as a user would before loading it.
    void completaEncabezado(const std::string& desde, const std::string& hasta, const std::string& unidades);
    // Types a number into the number box and leaves it with Enter.
    void tipeaNumero(const std::string& numero);
    std::string numero() const { return w_->txtFields[campo::Numero].Text; }

    // V_MV_CTROL_CPTE's USUARIO of an Insert number's reservation: Null when released, Empty when
    // there is no row.
    Variant reserva(int64_t numero);
    long filas(const std::string& tabla, int64_t numero);
    // The running program's: workstation, user and its session's access row.
    std::string propietario() const;

    std::string pc_ = "PC01";
    std::unique_ptr<KvoDbGrid> grilla_;
    std::unique_ptr<KvoDbGridArticulos> articulos_;
    std::unique_ptr<InsertWindow> w_;

private:
    DialogosGuionados dialogos_;
    std::optional<LookupDialogsScope> dialogosScope_;
    std::optional<StartupHooksScope> hooks_;
    std::string usuarioActual_;
};

} // namespace kvo::test
