/*
 * Keeps one replaceable factory for totals dialogs and falls back to a windowless dialog while
 * that factory is empty.
 */
#include "totals/TotalsDialog.h"

namespace kvo {
namespace {

// Holds the variables of a totals-only run where no dialog window has been installed.
class NoTotalsWindow : public TotalsDialog {
public:
    void setFieldEnabled(const std::string&, bool) override { refuse(); }
    void setFieldText(const std::string&, const std::string&) override { refuse(); }
    std::string boxText(PaymentBox) override { refuse(); }
    void setBoxText(PaymentBox, const std::string&) override { refuse(); }
    void setTabVisible(int, bool) override { refuse(); }
    void CalcularTotales(bool, bool) override { refuse(); }
    void InicializaGrids() override { refuse(); }
    void ObtieneTotales() override { refuse(); }
    void MediosPagoDefault() override { refuse(); }
    void showModal() override { refuse(); }
    // Hiding and unloading do nothing instead of throwing, so cleanup can run where no window ever
    // existed.
    void hide() override {}
    void unload() override {}

private:
    // Being noreturn lets boxText end here without returning a string.
    [[noreturn]] static void refuse()
    {
        throw std::runtime_error("El diálogo de totales no está disponible en este programa");
    }
};

TotalsDialogMaker& maker()
{
    // Built on the first call, so a maker installed during another file's static initialisation is
    // kept.
    static TotalsDialogMaker m;
    return m;
}

} // namespace

void setTotalsDialogMaker(TotalsDialogMaker m)
{
    maker() = std::move(m);
}

std::shared_ptr<TotalsDialog> makeTotalsDialog()
{
    // An empty maker tests false, so installing an empty one restores the fallback.
    if (maker())
        return maker()();
    return std::make_shared<NoTotalsWindow>();
}

} // namespace kvo
