#pragma once
// The totals dialog's logic on the demo database, without a window: a sale or purchase voucher's
// variables as the totals run hands them, loaded and played through the scripted user.
#include "TotalsFixture.h"
#include "support/EventosPendientes.h"
#include "support/LocaleScope.h"
#include "data/ConfigValues.h"
#include "totals/FrmMvVentasTotales.h"
#include "totals/PercentAmounts.h"
#include "totals/TotalesVentana.h"
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

namespace kvo::test {

// Shows a dialog's real window, active, as its modal show would, and plays the user on it.
template <class Form, class Ventana>
std::function<void(ModalDialog&)> enSuVentanaDe(std::function<void(Ventana&, Form&)> jugada)
{
    return [jugada](ModalDialog& d) {
        auto& f = static_cast<Form&>(d);
        Ventana& v = f.ventana();
        v.show();
        v.sync();
        v.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&v));
        espera();
        jugada(v, f);
        v.hide();
    };
}

// The clerk clicks a field of the window and types over what it holds.
inline void tecleaEn(QLineEdit* caja, const std::string& texto)
{
    QTest::mouseClick(caja, Qt::LeftButton);
    espera();
    ASSERT_EQ(foco(), caja);
    caja->selectAll();
    QTest::keyClicks(foco(), QString::fromStdString(texto));
}

class DialogoFixture : public TotalsFixture {
protected:
    void SetUp() override
    {
        TotalsFixture::SetUp();
        gMaxDto = amt("50");
        f_ = std::make_unique<FrmMvVentasTotales>();
    }
    void TearDown() override
    {
        f_.reset();
        TotalsFixture::TearDown();
    }

    void setting(const std::string& clave, const std::string& valor)
    {
        exec("DELETE FROM TA_CONFIGURACION WHERE CLAVE = '" + clave + "'");
        exec("INSERT INTO TA_CONFIGURACION (Grupo, CLAVE, VALOR, ValorAux, PoliticaNegocio) VALUES ('Ventas', '"
             + clave + "', '" + valor + "', NULL, 0)");
    }

    // A sale with a taxed net at 21 % split in its grids, no payments tab unless asked.
    void venta(const char* neto, bool conPagos = false)
    {
        TotalsDialogVars& v = f_->vars;
        v.pParcial = v.pNetoGravado = v.pNetoGravado1 = amt(neto);
        v.pRepuestosSinIVA = v.pNetoGravadoInsumos = amt(neto);
        v.pAlicIVA = "21";
        v.pImporteIVA = amountOf(amt(neto).toDouble() * 0.21);
        v.pCondicionIVA = "1";
        v.pNoHabilitarMediosDePago = !conPagos;
    }

    // A fresh sale of `neto` (its payments tab when asked) shown in its real window, active and with
    // nothing pending; `jugada` plays the user on it, then the window goes.
    void enSuVentana(const char* neto, bool conPagos,
                     const std::function<void(TotalesVentana&, FrmMvVentasTotales&)>& jugada)
    {
        f_ = std::make_unique<FrmMvVentasTotales>();
        venta(neto, conPagos);
        user_->expectModal("FrmMvVentasTotales", enSuVentanaDe<FrmMvVentasTotales, TotalesVentana>(jugada));
        f_->showModal();
    }

    // The dollar quoted now: the latest rate of the day, whatever the demo holds for it.
    void cotizacionDeHoy(const char* moneda2)
    {
        // The demo quotes every day at noon: taken out, this one is the day's latest at any hour.
        exec("DELETE FROM ta_cotizacion WHERE CONVERT(varchar(8), fecha_hora, 112) = CONVERT(varchar(8), GETDATE(), 112)");
        exec(std::string("INSERT INTO ta_cotizacion (fecha_hora, Moneda2, Moneda3) VALUES (GETDATE(), ") + moneda2
             + ", 1)");
    }

    // A sale of 1000 (or a purchase) loaded with its payment grid left with one empty row,
    // current on its first cell and the editor closed.
    void cargaSinFilas(bool conPagos, bool compra)
    {
        f_ = std::make_unique<FrmMvVentasTotales>();
        venta("1000", conPagos);
        f_->vars.pEsProveedores = compra;
        f_->Form_Load();
        GridModel& g = f_->MSFlexGrid2;
        g.setRows(2);
        for (int c = 0; c < g.Cols(); ++c)
            g.setTextMatrix(1, c, "");
        g.setCurrentCell(1, 0);
        f_->txtEdit2.Visible = false;
    }

    std::string campo(const char* dataField) { return f_->campo(dataField).Text; }
    void escribe(const char* dataField, const std::string& texto)
    {
        TextBox& t = f_->campo(dataField);
        t.Text = texto;
        f_->CampoValida(t);
    }

    std::unique_ptr<FrmMvVentasTotales> f_;
};

} // namespace kvo::test
