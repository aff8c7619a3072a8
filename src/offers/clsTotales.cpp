/*
 * Loads the settings of the totals object from the configuration, zeroes its running figures
 * between runs and forwards the percentage calculations to the shared functions. The constructor
 * reads each setting through three small helpers that turn a stored text into a flag, a small
 * number or an amount. Inicializa touches no setting, so one object can total several vouchers
 * without reading the configuration again.
 */
#include "offers/clsTotales.h"
#include "app/AppSettings.h"
#include "app/ConfigRules.h"
#include "data/Cfg.h"
#include "app/ProgramaEnCurso.h"
#include "platform/NumberText.h"
#include "totals/PercentAmounts.h"
#include <limits>

namespace kvo {
namespace {

bool flag(const char* clave)
{
    return ConfigRules::si(Cfg(clave));
}

int16_t number(const char* clave)
{
    // A setting that gives no number counts as 0, which for a price class is the cost.
    return ConfigRules::number(Cfg(clave)).value_or(0);
}

Amount amountOf(const char* clave)
{
    // A setting that gives no amount counts as zero, so a rate read this way is then 0.
    return ConfigRules::amount(Cfg(clave)).value_or(Amount());
}

} // namespace

clsTotales::clsTotales()
{
    mClasePrecioOferta = number("ClasePrecioOferta");
    mClasePrecioCompulsa = number("ClasePrecioCompulsa");
    mClasePrecioSugerido = number("ClasePrecioSugerido");
    gAlicIVA = amountOf("PIVA").toDouble();
    gAlicIvaRec = amountOf("PIVARec").toDouble();
    // Exempt and non-registered companies (conditions 5 and 7) charge no VAT.
    const double condIva = NumberText::leading(Cfg("condiva")).toDouble();
    if (condIva == 5 || condIva == 7) {
        gAlicIVA = 0;
        gAlicIvaRec = 0;
    } else {
        gAlicIVA = amountOf("PIVA").toDouble();
        gAlicIvaRec = amountOf("PIVAREC").toDouble();
    }
    mUsaMultiplesDescuentosCompras = flag("UsaMultiplesDescuentosCompras");
    mClase2ConIVA = flag("Clase2ConIVA");
    mMaestroArticuloConIVA = flag("MaestroArticuloConIVA");
    // Taken from the configured rate itself, so it keeps its value even where the VAT condition
    // has set gAlicIvaRec to 0.
    const int64_t recEntera = amountOf("PIVARec").toInt();
    // Clamped before narrowing to 32 bits: 3000000000 is kept as 2147483647 instead of wrapping to
    // a negative rate.
    mAlicIvaRecEntera = recEntera > std::numeric_limits<int32_t>::max()   ? std::numeric_limits<int32_t>::max()
                        : recEntera < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                                           : static_cast<int32_t>(recEntera);
    mMedioDePagoContado = flag("MEDIODEPAGOCONTADO");
    mUsaDescuentoDiferencialPorSolapa = flag("CfgUsaDescuentoDiferencialPorSolapa");
    mSolapaServicios = Cfg("SolapaServicios");
    mSolapaArticulos = Cfg("SolapaArticulos");
    mSolapaOConceptos = Cfg("SolapaOConceptos");
    mCompraSoloLoDeLista = flag("CompraSoloLoDeLista");
    // The configured value stands only for a program in neither list below; one found in both
    // counts as purchases, which is tested first.
    mPreciosFinales = flag("PreciosFinales");
    // The purchases program never works with final prices, the point of sale always does.
    if (esProgramaEnCurso(AppSettings::programasCompras()))
        mPreciosFinales = false;
    else if (esProgramaEnCurso(AppSettings::programasPuntoDeVenta()))
        mPreciosFinales = true;
    mCompraImporteListaBruto = flag("CompraImporteListaBruto");
    MpNombreEfectivo.clear();
    MpNombreTarjeta.clear();
}

void clsTotales::Inicializa()
{
    mDescuento = mDescuento1 = mDescuento2 = mDescuento3 = 0;
    // The list holds addresses so that the loop clears the members themselves and not copies. An
    // amount added to the class that must start each run at zero has to be named here, or it
    // carries over into the next voucher.
    for (Amount* a : {&mImporteFCAnticipo, &mImporteDescuento, &mImporteDescuento1, &mImporteDescuento2,
                      &mImporteDescuento3, &mSubtotal, &mImporteIVA, &mImporteIVARec, &mImporteIVA2, &mImporteIVA3,
                      &mImporteIVAInsumos, &mPercepcionIVA, &mPercepcionIBrutos, &mRetencionGanancias,
                      &mImpuestoInterno, &mImpuestoITC, &mNetoGravado, &mNetoNoGravado, &mTotal, &mServiciosSinIVA,
                      &mRepuestosSinIVA, &mOtrosSinIVA, &mTotalM3, &mTotalBL, &mTotalKG})
        *a = Amount();
}

Amount clsTotales::ImporteConIva(Amount Importe, double Alic) const
{
    // The kvo:: prefix picks the free function; without it the name would find this member and
    // call itself without end. The three methods below rely on the same prefix.
    return kvo::ImporteConIva(Importe, Alic);
}

Amount clsTotales::ImporteSinAlicIva(Amount Importe, double Alic) const
{
    return kvo::ImporteSinAlicIva(Importe, Alic);
}

Amount clsTotales::ImportePorcentajeDto(Amount Importe, double PorcDto) const
{
    return kvo::ImportePorcentajeDto(Importe, PorcDto);
}

Amount clsTotales::ImporteMenosPorcDto(Amount Importe, double PorcDto) const
{
    return kvo::ImporteMenosPorcDto(Importe, PorcDto);
}

} // namespace kvo
