#pragma once
// The page "Comprobante de prueba" on the demo data, its capture dialogs shown as the program shows
// them.
#include "DialogosReales.h"
#include "HostFixture.h"
#include "comprobantes/ComprobantePruebaPage.h"
#include "dbgrid/GridView.h"
#include <optional>
#include <string>
#include <vector>

namespace kvo::test {

class PaginaPruebaFixture : public HostAdmin {
protected:
    // The page made and shown; the test activates it its own way.
    void SetUp() override
    {
        HostAdmin::SetUp();
        dialogos_.emplace(ui_);
        page_.emplace();
        page_->show();
    }
    void TearDown() override
    {
        page_.reset();
        dialogos_.reset();
        HostAdmin::TearDown();
    }
    GridModel& articulos() { return page_->comprobante().articulos; }
    GridView& vista() { return *page_->vista(1); }

    std::optional<DialogosReales> dialogos_;
    std::optional<comprobantes::ComprobantePruebaPage> page_;
    using V = std::vector<std::string>;
};

} // namespace kvo::test
