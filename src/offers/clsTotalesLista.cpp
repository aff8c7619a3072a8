#include "app/AppSettings.h"
#include "app/BuscaArticulo.h"
#include "offers/CotizacionesLeidas.h"
#include "app/Formato.h"
#include "app/SharedObjects.h"
#include "data/AbreConsulta.h"
#include "data/ConfigValues.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "data/SharedQueries.h"
#include "data/SqlText.h"
#include "data/ado/FieldsByPlace.h"
#include "dbgrid/CellText.h"
#include "dbgrid/GridModel.h"
#include "app/ProgramaEnCurso.h"
#include "offers/SitioGuardado.h"
#include "offers/clsTotales.h"
#include "platform/GrillasComprobante.h"
#include "platform/NumberText.h"
#include "platform/Trim.h"
#include "totals/PercentAmounts.h"
#include <array>
#include <limits>
#include <optional>
#include <span>

namespace kvo {
namespace {

struct Abandona {};   // the user left the error dialog: the amount reached is the result

bool claseValida(int clase)
{
    return clase >= 0 && clase <= 8;
}

// The fields the lookup reads in a list's row or the article master's; the price columns last, in
// class order (0 the cost).
enum CampoFila : size_t { Proveedor, OfertaDesde, OfertaHasta, IdMoneda, Moneda, Exento, ConIva, Impuestos, Costo };
constexpr std::array<const char*, Costo + 9> kCamposFila = {
    "IDARTICULOPROVEEDOR", "fhofertadesde", "fhofertahasta", "IdMoneda", "Moneda",  "Exento",
    "coniva",              "Impuestos",     "COSTO",         "PRECIO1",  "PRECIO2", "PRECIO3",
    "PRECIO4",             "PRECIO5",       "PRECIO6",       "PRECIO7",  "PRECIO8"};
using CamposFila = ado::FieldsByPlace<kCamposFila.size()>;

// The places of those fields in each statement's rows: the list row, the master's row of a lookup
// without a list, the master's row of an article the list lacks. Never destroyed: handlers at the
// process's exit may still look a price up.
CamposFila& camposLista = *new CamposFila(kCamposFila);
CamposFila& camposBuscado = *new CamposFila(kCamposFila);
CamposFila& camposMaestro = *new CamposFila(kCamposFila);

// The statements of the list's row and of the master's row, keys bound: made once, every lookup
// opens one of them (never destroyed, as the places above).
const std::string& kFilaLista = *new std::string(
    "SELECT * FROM VT_MA_PRECIOS_ARTICULOS  with(nolock)  WHERE IDARTICULO = ?  AND IDLISTA = ? AND TIPOLISTA = ?");
const std::string& kFilaMaestro = *new std::string("SELECT * FROM V_MA_ARTICULOS  with(nolock)  WHERE IDARTICULO = ?");

// The price column of a class already checked to be 0 to 8.
CampoFila columnaPrecio(int clase)
{
    return static_cast<CampoFila>(Costo + clase);
}

// A field's value where the row keeps it, Null or Empty read as an empty text (as ValorCampo gives
// it): the lookup reads each field once, while the row is current.
const Variant& valorCampo(const Variant& valor)
{
    static const Variant& vacio = *new Variant(std::string());   // read by handlers at the process's exit too
    return valor.isNull() || valor.isEmpty() ? vacio : valor;
}

const Variant& campo(ado::Recordset& rs, const char* nombre)
{
    return valorCampo(rs.Fields(nombre).Value());
}

const Variant& campo(CamposFila& campos, ado::Recordset& rs, CampoFila c)
{
    return valorCampo(campos(rs, c).Value());
}

// A purchase column of the row: Null when the row has none (the article master keeps no purchase
// discounts).
Variant campoCompra(ado::Recordset& rs, const char* nombre)
{
    if (rs.State() != ado::adStateOpen || rs.fieldIndex(nombre) < 0)
        return Variant::null();
    return campo(rs, nombre);
}

std::optional<DateTime> fecha(const Variant& valor)
{
    if (valor.isDate())
        return valor.toDate();
    return DateTime::parseStored(sqltext::trim(valor.toText()));
}

double porcentaje(const Variant& valor)
{
    return ClsFunciones().TextoAMoneda(valor).toDouble();
}

Amount menosPorcentaje(Amount importe, double porc)
{
    return importe - ImportePorcentajeDto(importe, porc);
}

bool tieneFila(ado::Recordset& rs)
{
    return rs.State() == ado::adStateOpen && !rs.Bof() && !rs.Eof();
}

// The amount in the local currency at the day's quotation of `moneda`; nullopt when the day has none.
std::optional<Amount> enMonedaLocal(Amount importe, std::string moneda, std::string fechaCpte)
{
    const std::optional<Amount> cotizacion = cotizacionDe(moneda, fechaCpte);
    if (!cotizacion)
        return std::nullopt;
    const Amount r = importe * *cotizacion;
    if (r.units() == std::numeric_limits<int64_t>::max() || r.units() == std::numeric_limits<int64_t>::min())
        throw std::overflow_error("Desbordamiento: el importe excede el rango permitido");
    return r;
}

} // namespace

const std::optional<DateTime>& clsTotales::diaDeTexto(const std::string& texto)
{
    if (!mUltimoDia || mUltimoDia->texto != texto)
        mUltimoDia = DiaLeido{texto, fecha(Variant(texto))};
    return mUltimoDia->dia;
}

const std::string& clsTotales::textoDelDia(const DateTime& dia)
{
    if (!mUltimoDiaEscrito || mUltimoDiaEscrito->dia != dia)
        mUltimoDiaEscrito = DiaEscrito{dia, dia.toDayFirstWithTime()};
    return mUltimoDiaEscrito->texto;
}

bool clsTotales::esMonedaLocal(const std::string& moneda)
{
    if (!mUltimaMoneda || mUltimaMoneda->texto != moneda)
        mUltimaMoneda = MonedaLeida{moneda, NumberText::leading(moneda).toDouble() <= 1};
    return mUltimaMoneda->local;
}

const Variant& clsTotales::claveDeLista(const std::string& lista)
{
    if (!mUltimaLista || mUltimaLista->texto != lista)
        mUltimaLista = ListaLeida{lista, Variant(ClsFunciones().FormatoClaveTexto(lista, 4))};
    return mUltimaLista->clave;
}

Amount clsTotales::ImporteLista(const std::string& IdLista, int16_t& ClasePr, const std::string& CodArticulo,
                                bool* TieneIVA, Amount* PrecioConIVA, const std::string& TipoLista, double TasaIVA,
                                std::string* FechaCPte, double MPorcRecargo, const std::string& MonedaCpte,
                                std::string* CodArtPro, Amount* Precio_Lista, bool esproveedores,
                                GridModel* MsFlexGrid, bool SinMensajeError)
{
    bool tieneIvaPropio = false;
    Amount precioConIvaPropio;
    std::string fechaPropia;
    Amount precioListaPropio;
    bool& tieneIva = TieneIVA ? *TieneIVA : tieneIvaPropio;
    Amount& precioConIva = PrecioConIVA ? *PrecioConIVA : precioConIvaPropio;
    std::string& fechaCpte = FechaCPte ? *FechaCPte : fechaPropia;
    Amount& precioLista = Precio_Lista ? *Precio_Lista : precioListaPropio;

    ClsFunciones fn;
    DB_Dll& db = *gDB;
    ado::Recordset rs;   // the row the lookup ended on
    Amount importe;
    bool exento = false;
    const double tasa = TasaIVA;
    const bool esMaestro = trimmed(IdLista, " ").empty();
    // The keys are bound padded to their width, as a written-in key was quoted.
    SitioGuardado sitio(mClaves, mClavesEnUso);
    std::array<Variant, 3>& claves = *sitio;
    fn.FormatoClaveTexto(CodArticulo, 25, claves[0].makeText());
    claves[1] = claveDeLista(IdLista);
    claves[2].makeText().assign(TipoLista);
    bool hayFila = false;
    bool terminado = false;   // a foreign price without quotation ends the lookup

    auto paso = [&](auto&& f) {
        if (terminado)
            return;
        for (;;) {
            try {
                f();
                return;
            } catch (...) {
                switch (resumeFor(fn.DialogoError(errorOf(std::current_exception()), mb::AbortRetryIgnore + mb::Critical,
                                                  "ImporteLista"))) {
                case Resume::Retry:
                    continue;
                case Resume::Next:
                    return;
                case Resume::Leave:
                    throw Abandona{};
                }
            }
        }
    };
    // A foreign price without its day's quotation is no price: 0, said unless the caller keeps quiet.
    auto convierte = [&](const std::string& moneda) {
        if (std::optional<Amount> local = enMonedaLocal(importe, moneda, fechaCpte)) {
            importe = *local;
            return;
        }
        if (!SinMensajeError)
            AvisaSinCotizacion(moneda, fechaCpte);
        importe = Amount();
        terminado = true;
    };
    const bool monedaLocalCpte = esMonedaLocal(MonedaCpte);
    const int16_t claseOferta = claseValida(mClasePrecioOferta) ? mClasePrecioOferta : 0;

    try {
        paso([&] {
            if (trimmed(fechaCpte, " ").empty())
                fechaCpte = textoDelDia(ObtieneFechaServidor());
        });
        if (trimmed(CodArticulo, " ").empty())
            return Amount();
        // The supplier's code only for a caller that asks for it: a price alone does not read it.
        if (CodArtPro)
            CodArtPro->clear();
        if (!claseValida(ClasePr)) {
            ui().msgBox("La Clase de Precio informada no es válida!!! (Debe ser de 1 a 8) y 0 para el costo",
                        mb::Critical, "Error de Carga!!!");
            return Amount();
        }

        paso([&] {
            if (esMaestro) {
                BusquedaArticulo q;
                q.codigo = CodArticulo;
                BuscaArticuloPorCodigo(q, rs);
                hayFila = tieneFila(rs);
                // The master has no offer dates: a positive offer price is the offer.
                if (hayFila && claseOferta != 0
                    && fn.TextoAMoneda(campo(camposBuscado, rs, columnaPrecio(claseOferta))) > Amount())
                    ClasePr = claseOferta;
                return;
            }
            abreConsulta(db, kFilaLista, claves, rs);
            hayFila = !rs.Eof();
            if (!hayFila)
                return;
            if (CodArtPro)
                *CodArtPro = campo(camposLista, rs, Proveedor).toText();
            const Variant& desde = camposLista(rs, OfertaDesde).Value();
            const Variant& hasta = camposLista(rs, OfertaHasta).Value();
            if (desde.isNull())
                return;
            const std::optional<DateTime> inicio = fecha(desde);
            const std::optional<DateTime>& dia = diaDeTexto(fechaCpte);
            if (!inicio || !dia || *dia < *inicio)
                return;
            const std::optional<DateTime> fin = fecha(hasta);
            // The last day of the offer counts whole, whatever time the end was stored with. Without an
            // offer class there is no offer to switch to.
            if ((hasta.isNull() || (fin && dia->datePart() <= fin->datePart())) && claseOferta != 0)
                ClasePr = claseOferta;
        });
        const CampoFila columna = columnaPrecio(ClasePr);

        if (hayFila) {
            CamposFila& campos = esMaestro ? camposBuscado : camposLista;
            std::string moneda;
            paso([&] {
                moneda = campo(campos, rs, esMaestro ? Moneda : IdMoneda).toText();
                exento = campo(campos, rs, Exento).toBool();
            });
            paso([&] { importe = fn.TextoAMoneda(campo(campos, rs, columna)); });
            paso([&] {
                if (gUsaMultiplesMonedas && monedaLocalCpte)
                    convierte(moneda);
            });
            paso([&] {
                if (mPreciosFinales)
                    importe = importe - fn.TextoAMoneda(campo(campos, rs, Impuestos));
            });
            paso([&] {
                auto quitaIva = [&] {
                    precioConIva = importe;
                    importe = kvo::ImporteSinAlicIva(importe, tasa);
                    tieneIva = true;
                };
                auto sinIva = [&] {
                    tieneIva = false;
                    precioConIva = Amount();
                };
                if (!esMaestro) {
                    if (ClasePr != 0 && campo(campos, rs, ConIva).toBool())
                        exento ? sinIva() : quitaIva();
                    return;
                }
                const bool conIva = (ClasePr == 2 && mClase2ConIVA)
                    || (!esProgramaEnCurso(AppSettings::programasCompras()) && mMaestroArticuloConIVA
                        && !gDevolucionProveedor);
                if (!conIva || exento)
                    sinIva();
                else if (ClasePr > 0)
                    quitaIva();
            });
        } else if (esMaestro) {
            ui().msgBox("El Artículo informado no existe!!!", mb::Critical, "Error de Carga!!!");
            return Amount();
        } else if (esproveedores && mCompraSoloLoDeLista) {
            importe = Amount();
            if (!SinMensajeError)
                ui().msgBox("El Artículo informado no existe en la lista de precios especificada",
                            mb::OkOnly + mb::Question, "Aviso al operador");
        } else {
            paso([&] {
                abreConsulta(db, kFilaMaestro, std::span(claves).first(1), rs);
                if (rs.Eof()) {
                    ui().msgBox("El Artículo informado no existe!!!", mb::Critical, "Error de Carga!!!");
                    return;
                }
                if (SinMensajeError)
                    return;
                gProgreso->CierraProgreso();
                ui().msgBox("El Artículo informado no existe en la lista de precios especificada, se tomaran los "
                            "precios de la lista base",
                            mb::OkOnly + mb::Question, "Aviso al operador");
                const Amount maestro = fn.TextoAMoneda(campo(camposMaestro, rs, columna));
                importe = RedondeaMoneda(maestro, -1);
                const std::string moneda = campo(camposMaestro, rs, Moneda).toText();
                if (gUsaMultiplesMonedas && NumberText::leading(moneda).toDouble() > 1 && monedaLocalCpte)
                    convierte(moneda);
            });
        }

        if (esproveedores && !importe.isZero()) {
            precioLista = importe;
            if (mCompraImporteListaBruto)
                return importe;
            paso([&] {
                if (!MsFlexGrid)
                    return;
                for (int col : {GrillaArticulos::AuxDto1, GrillaArticulos::AuxDto2, GrillaArticulos::AuxDto3})
                    importe = menosPorcentaje(importe,
                                              fn.TextoAMoneda(MsFlexGrid->TextMatrix(MsFlexGrid->Row(), col)).toDouble());
            });
            paso([&] {
                const Variant desde = campoCompra(rs, "FhDtoDesde");
                const Variant hasta = campoCompra(rs, "FhDtoHasta");
                bool vigentes = false;
                const std::optional<DateTime> d = fecha(desde);
                const std::optional<DateTime> h = fecha(hasta);
                if (d && h) {
                    const DateTime ahora = ObtieneFechaServidor();
                    vigentes = *h >= *d && *d <= ahora && *h >= ahora;
                } else {
                    vigentes = sqltext::trim(desde.toText()).empty() && sqltext::trim(hasta.toText()).empty();
                }
                if (vigentes)
                    for (const char* c : {"Dto4", "Dto5", "Dto6"})
                        importe = menosPorcentaje(importe, porcentaje(campoCompra(rs, c)));
            });
            paso([&] {
                for (const char* c : {"Dto7", "Dto8", "Dto9"})
                    importe = menosPorcentaje(importe, porcentaje(campoCompra(rs, c)));
            });
            paso([&] {
                for (const char* c : {"Rec1", "Rec2", "Rec3"})
                    importe = amountOf(importe.toDouble() * (porcentaje(campoCompra(rs, c)) / 100 + 1));
            });
            paso([&] {
                if (!MsFlexGrid)
                    return;
                int col = GrillaArticulos::AuxDto4;
                for (const char* c : {"Dto4", "Dto5", "Dto6", "Dto7", "Dto8", "Dto9", "Rec1", "Rec2", "Rec3"})
                    MsFlexGrid->setTextMatrix(MsFlexGrid->Row(), col++, cellText(Variant(porcentaje(campoCompra(rs, c)))));
            });
        }

        paso([&] {
            if (MPorcRecargo > 0) {
                importe = importe + ImportePorcentajeDto(importe, MPorcRecargo);
                precioConIva = precioConIva + ImportePorcentajeDto(precioConIva, MPorcRecargo);
            }
        });
    } catch (const Abandona&) {
    }
    return importe;
}

} // namespace kvo
