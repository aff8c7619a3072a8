// comprobantes: the voucher services' demonstration host, started as the Insert program is.
#include "comprobantes/ComprobantesWindow.h"
#include "main/ProgramMain.h"
#include "totals/FrmMvVentasTotales.h"
#include "vouchers/FrmConsComprobantes.h"

int main(int argc, char** argv)
{
    kvo::instalaDialogoTotales();
    kvo::instalaFrmConsComprobantes();
    return kvo::runProgram(argc, argv, "comprobantes", [] {
        return kvo::startAndShow([] { return std::make_unique<kvo::comprobantes::ComprobantesWindow>(); });
    });
}
