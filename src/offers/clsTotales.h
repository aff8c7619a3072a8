#pragma once
#include "platform/Amount.h"
#include "platform/DateTime.h"
#include "platform/Variant.h"
#include "totals/StatusPanels.h"
#include "totals/TotalsDialog.h"
#include "totals/TotalsMembers.h"
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kvo {

class GridModel;

// The suite's totals-and-prices object: voucher totals and article prices. The settings are read
// from the configuration once, when the object is made; a change is seen by a new object only.
// The members the totals engine reads and writes are those of TotalsMembers; the class adds its
// own inputs and its price settings.
class clsTotales : public TotalsMembers {
public:
    clsTotales();

    Amount mImporteIVAInsumos;
    double MPorcRecargo = 0;
    std::string mFechaCpte;

private:
    int16_t mClasePrecioOferta = 0;
    int16_t mClasePrecioCompulsa = 0;
    int16_t mClasePrecioSugerido = 0;
    bool mClase2ConIVA = false;
    bool mMaestroArticuloConIVA = false;
    int32_t mAlicIvaRecEntera = 0;
    bool mMedioDePagoContado = false;
    bool mUsaDescuentoDiferencialPorSolapa = false;
    std::string mSolapaServicios;
    std::string mSolapaArticulos;
    std::string mSolapaOConceptos;
    bool mCompraSoloLoDeLista = false;
    bool mCompraImporteListaBruto = false;
    // The day text the last list lookup compared offers with, read as a date: the lists of a
    // lookup, and the lookups within one second, share the same text.
    struct DiaLeido {
        std::string texto;
        std::optional<DateTime> dia;
    };
    std::optional<DiaLeido> mUltimoDia;
    const std::optional<DateTime>& diaDeTexto(const std::string& texto);
    // The server's day the last lookup wrote as text: lookups within one second write the same.
    struct DiaEscrito {
        DateTime dia;
        std::string texto;
    };
    std::optional<DiaEscrito> mUltimoDiaEscrito;
    const std::string& textoDelDia(const DateTime& dia);
    // Whether the last voucher currency asked of a lookup is the local one (code 1 or none).
    struct MonedaLeida {
        std::string texto;
        bool local = false;
    };
    std::optional<MonedaLeida> mUltimaMoneda;
    bool esMonedaLocal(const std::string& moneda);
    // The last list a lookup asked of, and its key padded to the width it is stored with: a bulk
    // add asks of the same list for every article.
    struct ListaLeida {
        std::string texto;
        Variant clave;
    };
    std::optional<ListaLeida> mUltimaLista;
    const Variant& claveDeLista(const std::string& lista);
    // The keys a list lookup binds, their texts written over the last lookup's (SitioGuardado).
    std::array<Variant, 3> mClaves;
    bool mClavesEnUso = false;

public:
    bool gDevolucionProveedor = false;

    // Zeroes the run's discounts, taxes and totals; the caller's inputs, the payment totals and the
    // settings stay.
    void Inicializa();

    // The totals engine (totals/TotalsEngine.h says what each does): the members above are its input
    // and output. Grids are the voucher window's (null: the voucher has none).
    Amount ObtieneImporte(GridModel* MSFlexGrid1, GridModel* MSFlexGrid2, GridModel* MSFlexGrid3,
                          const std::string& CondivaCliente = "", const std::string& Letra = "",
                          const std::string& IDPercIB = "", const std::string& IDPercIVA = "",
                          bool ExIvaServicios = false, bool ExIvaArticulos = false, bool ExIvaOtros = false);
    double ImporteIVA(Amount Importe, double TasaIVA = 0);
    Amount ImporteProporcionalPercep(GridModel* MSFlexGrid1, GridModel* MSFlexGrid2, GridModel* MSFlexGrid3);
    Amount ImporteIVAREC(Amount Importe, Amount AlicuotaIREC = {});
    void Totalizar(GridModel* MSFlexGrid1, GridModel* MSFlexGrid2, GridModel* MSFlexGrid3,
                   const std::string& CondivaCliente, const std::string& Letra, bool ExIvaServicios = false,
                   bool ExIvaArticulos = false, bool ExIvaOtros = false, bool MuestraFormTotales = true,
                   const std::string& Proveedor = "NOENVIADO", const std::string& CondicionCpra = "",
                   bool SoloTotalizar = false, const std::string& IDPercIB = "", const std::string& IDPercIVA = "",
                   bool Totalmanual = false, const std::string& TcCtrol = "", const std::string& Sucursal = "");
    void TotalizaLineaTareas(GridModel& MSFlexGrid1, int32_t Linea, std::string& Letra, const std::string& IdTarea,
                             bool TotalFinal = false, bool EsExentoDeIvaServicios = false);
    void TotalizaLineaArticulos(GridModel& MSFlexGrid2, int32_t Linea, std::string& Letra,
                                const std::string& IdArticulo, bool TotalFinal = false, const Variant& Compras = false,
                                bool EsExentoDeIvaArticulos = false, bool Redondear = true);
    void TotalizaLineaOtrosConceptos(GridModel& MSFlexGrid3, int32_t Linea, const std::string& Letra,
                                     bool TotalFinal = false, const Variant& Compras = false, bool ExentoIva = false);
    Amount ImporteSinIvaSegunLetra(Amount Importe, std::string& Letra, bool Exento = false,
                                   bool ClienteExento = false, double Alic = 0);
    Amount ImporteConIvaSegunLetra(Amount Importe, const std::string& Letra, bool Exento = false,
                                   bool ClienteExentoIVA = false, double Alic = 0);

    // The price of an article in a price list (IdLista not blank) or in the article master, in price
    // class ClasePr (0 the cost, 1 to 8 the sale prices), which becomes the offer class while an
    // offer is current. Optional arguments that come back changed are pointers (null: not given).
    // Failures go to the standard error dialog named "ImporteLista"; leaving it gives the amount
    // reached so far.
    Amount ImporteLista(const std::string& IdLista, int16_t& ClasePr, const std::string& CodArticulo,
                        bool* TieneIVA = nullptr, Amount* PrecioConIVA = nullptr, const std::string& TipoLista = "V",
                        double TasaIVA = 0, std::string* FechaCPte = nullptr, double MPorcRecargo = 0,
                        const std::string& MonedaCpte = "1", std::string* CodArtPro = nullptr,
                        Amount* Precio_Lista = nullptr, bool esproveedores = false, GridModel* MsFlexGrid = nullptr,
                        bool SinMensajeError = false);

    // An amount in currency Moneda converted at the quotation: the one given in Cotizacion (in and
    // out; -1 or not given: the day's latest of ta_cotizacion for Fecha, the server's day when it is
    // blank). A day without a quotation is reported, sets lHayError and gives 0.
    Amount ImporteMoneda(Amount Importe, bool& lHayError, const std::string& Moneda = "1",
                         Amount* Cotizacion = nullptr, int32_t* IdCotizacion = nullptr, std::string* Fecha = nullptr);

    Amount ImporteConIva(Amount Importe, double Alic) const;
    Amount ImporteSinAlicIva(Amount Importe, double Alic) const;

    void MuestraImporte(const std::string& Importe, StatusPanels* StatB = nullptr, AmountLabel* LblBlack = nullptr);

    Amount ImportePorcentajeDto(Amount Importe, double PorcDto) const;
    Amount ImporteMenosPorcDto(Amount Importe, double PorcDto) const;

private:
    // Tells the user that the day has no quotation of the currency.
    static void AvisaSinCotizacion(const std::string& moneda, const std::string& fecha);

    friend struct clsTotalesAjustes;   // reads the settings back (tests)
};

} // namespace kvo
