#include "offers/FinalizacionInsert.h"
#include "app/SharedObjects.h"
#include "app/ValidaRangoFechas.h"
#include "data/AbreConsulta.h"
#include "data/ErrorResume.h"
#include "data/GActualizarDatoScript.h"
#include "data/Globales.h"
#include "data/LoteSentencias.h"
#include "data/SqlText.h"
#include "data/ado/Constants.h"
#include "data/ado/ErrorKind.h"
#include "offers/EnumeraCodigos.h"
#include "offers/ItemLista.h"
#include "offers/PreciosInsert.h"
#include "offers/SentenciasFinaliza.h"
#include "platform/DateTime.h"
#include "platform/FunctionRef.h"
#include "platform/NumberText.h"
#include "platform/UiService.h"
#include <charconv>
#include <iterator>
#include <optional>
#include <span>
#include <vector>

namespace kvo {
namespace {

constexpr long kPaginaPorOmision = 2000;
const char* const kProgreso = "Finalizando Insert";

struct Linea {
    int64_t id = 0;
    std::string articulo;      // trimmed
    std::string descripcion;
    std::optional<Amount> oferta;
    std::string moneda;        // of the article's price in the chosen list
};

std::string texto(ado::Recordset& rs, long campo)
{
    return gFunciones->ValorCampo(rs.Fields(campo).Value()).toText();
}

// A field by its name (an unknown name is refused as the name itself would be); a loop over many
// rows finds the place once and reads by it.
std::string texto(ado::Recordset& rs, const char* campo) { return texto(rs, rs.fieldIndex(campo)); }

bool publicable(const Linea& l) { return l.oferta && *l.oferta > Amount(); }

LoteSentencias unaSentencia()
{
    LoteSentencias lote;
    lote.push_back(std::string());
    return lote;
}

class Corrida {
public:
    explicit Corrida(const DatosFinalizacion& d)
        : d_(d), tipo_(d.itemLista.empty() ? itemlista::Tipo::Separador : itemlista::tipo(d.itemLista)),
          tam_(d.tamPagina > 0 ? d.tamPagina : kPaginaPorOmision),
          grupo_(tipo_ == itemlista::Tipo::Grupo ? itemlista::nombreGrupo(d.itemLista) : std::string())
    {
    }

    FinFinalizacion corre()
    {
        if (rechaza() || !aceptaSinOferta())
            return FinFinalizacion::Rechazada;
        gProgreso->MuestraProgreso("Preparando Insert", 1);
        acto_.emplace();
        const FinFinalizacion fin = publica();
        gProgreso->CierraProgreso();
        if (fin == FinFinalizacion::Finalizada && publicado_)
            ui().msgBox("Insert Finalizado Correctamente.\r\nSe han actualizado los precios de oferta de los articulos "
                        "seleccionados\r\nPara la lista Seleccionada.",
                        mb::Information, "Aviso al Usuario");
        // Cancelar, on the progress window or on the wait for the database, stops the run where it
        // was: the user is told what stands published, and that the next run completes it.
        if (fin == FinFinalizacion::Cancelada)
            ui().msgBox((esperaCancelada_ ? "Se dejó de esperar a la base de datos (Cancelar) y se detuvo la finalización del Insert "
                                          : "Se canceló la finalización del Insert ")
                            + d_.numeroTexto + ": "
                            + (publicados_ == 1 ? std::string("se publicó la oferta de 1 articulo")
                                                : "se publicaron las ofertas de " + std::to_string(publicados_)
                                                      + " articulos")
                            + " en las listas de precios.\r\nEl Insert " + d_.numeroTexto
                            + " NO fue finalizado: vuelva a finalizarlo para completar la publicación.",
                        mb::Exclamation, "Aviso al Usuario");
        // A failure that will repeat stopped the run at the article it met: said once, with what
        // stands published and what to do.
        if (fin == FinFinalizacion::Incompleta && detenida())
            ui().msgBox(acto_->notice("Se detuvo la finalización del Insert " + d_.numeroTexto + ": "
                                      + (publicados_ == 1 ? std::string("se publicó la oferta de 1 articulo")
                                                          : "se publicaron las ofertas de " + std::to_string(publicados_)
                                                                + " articulos")
                                      + " en las listas de precios.\r\nEl Insert " + d_.numeroTexto
                                      + " NO fue finalizado: cuando se pueda grabar otra vez, vuelva a finalizarlo "
                                        "para completar la publicación."),
                        mb::Critical, "Aviso al Usuario");
        else if (fin == FinFinalizacion::Incompleta && !abandonada_) {
            std::string aviso;
            if (!fallidos_.empty())
                aviso = "No se pudieron actualizar los precios de " + std::to_string(fallidos_.size())
                      + (fallidos_.size() == 1 ? " articulo: " : " articulos: ") + EnumeraCodigos(fallidos_) + "\r\n";
            ui().msgBox(aviso + "El Insert " + d_.numeroTexto
                            + " NO fue finalizado. Corrija el problema y vuelva a finalizarlo.",
                        mb::Exclamation, "Aviso al Usuario");
        }
        return fin;
    }

private:
    // Nothing is written when the list or the offer's price class cannot take the offers.
    bool rechaza()
    {
        if (tipo_ == itemlista::Tipo::Separador) {
            ui().msgBox("Debe seleccionar una lista o un grupo de listas!", mb::Critical, "Aviso al Operador");
            return true;
        }
        // The lists get the validity as dates: a box that holds no date publishes nothing.
        if (sqltext::trim(d_.desde).empty() || sqltext::trim(d_.hasta).empty()) {
            ui().msgBox("Los campos vigencia desde / hasta son de caracter obligatorio.", mb::Information,
                        "Aviso al Usuario");
            return true;
        }
        if (!ValidaRangoFechas(d_.desde, d_.hasta))
            return true;
        desde_ = DateTime::parseTyped(d_.desde)->toDayFirst();
        hasta_ = DateTime::parseTyped(d_.hasta)->toDayFirst();
        const std::string k = std::to_string(d_.claseOferta);
        if (d_.claseOferta < 1 || d_.claseOferta > 8) {
            ui().msgBox("La clase de precio de oferta (CLASEPrecioOFERTA) es " + k
                            + " y debe ser de 1 a 8.\r\nNo se finalizó el Insert.",
                        mb::Critical, "ATENCIÓN");
            return true;
        }
        const std::string venta = sqltext::trim(d_.clasePrecioVenta);
        if (!venta.empty() && NumberText::leading(venta).toIntSaturated() == d_.claseOferta) {
            ui().msgBox("La clase de precio de oferta (CLASEPrecioOFERTA) es " + k
                            + ", la misma que la del precio de venta: la oferta reemplazaría el precio de venta."
                              "\r\nNo se finalizó el Insert.",
                        mb::Critical, "ATENCIÓN");
            return true;
        }
        return false;
    }

    // Lines whose offer is not above 0 would publish a price of 0 for the whole validity.
    bool aceptaSinOferta()
    {
        std::vector<std::string> codigos;
        ado::Recordset rs;
        const bool leido = runSteps({[&] {
                                        codigos.clear();
                                        abreConsulta(sentencias::lineasSinOferta(d_.numero), rs);
                                        for (; !rs.Eof(); rs.MoveNext())
                                            codigos.push_back(sqltext::trim(texto(rs, "IdArticulo")));
                                        gDB->CierraRecordset(rs);
                                    }},
                                    [](const ErrorInfo& e) {
                                        // Going on without knowing them could publish prices of 0.
                                        const Resume r = resumeFor(gFunciones->DialogoError(e));
                                        return r == Resume::Next ? Resume::Leave : r;
                                    });
        if (!leido)
            return false;
        if (codigos.empty())
            return true;
        return ui().msgBox(std::to_string(codigos.size())
                               + (codigos.size() == 1 ? " articulo tiene" : " articulos tienen")
                               + " el Precio Oferta en 0 o sin informar: " + EnumeraCodigos(codigos)
                               + "\r\nNo se publicarán en las listas de precios.\r\n¿Desea finalizar el Insert sin ellos?",
                           mb::YesNo + mb::Question + mb::DefaultButton2, "ATENCIÓN")
            == mb::Yes;
    }

    enum class Paso { Hecho, Omitido, Abandonado };

    // A step under the standard error dialog, the progress window closed while it shows: 4 runs
    // the step again, 5 goes on without it, any other answer leaves the run.
    Paso paso(FunctionRef<void()> f)
    {
        for (;;) {
            try {
                f();
                return Paso::Hecho;
            } catch (...) {
                const ErrorInfo e = errorOf(std::current_exception());
                gProgreso->CierraProgreso();
                const Resume r = resumeFor(gFunciones->DialogoError(e));
                if (r == Resume::Leave) {
                    abandonada_ = true;
                    return Paso::Abandonado;
                }
                gProgreso->MuestraProgreso(kProgreso, 1);
                if (r == Resume::Next)
                    return Paso::Omitido;
            }
        }
    }

    FinFinalizacion publica()
    {
        if (tipo_ == itemlista::Tipo::Lista) {
            bool fallo = false;
            const Variant v = gDB->DatosTabla("v_mA_Precioscab", itemlista::codigoLista(d_.itemLista), "NOMBRE",
                                              "idlista", 8, "", true, false, &fallo);
            // New rows would get no name: the read was reported, and nothing is written.
            if (fallo)
                return FinFinalizacion::Incompleta;
            nombreLista_ = v.toText();
        }
        long lineas = 0;
        if (paso([&] {
                ado::Recordset rs;
                abreConsulta(sentencias::cuentaLineas(d_.numero), rs);
                lineas = static_cast<long>(gFunciones->ValorCampo(rs.Fields("Lineas").Value()).toInt());
                gDB->CierraRecordset(rs);
            })
            != Paso::Hecho)
            return FinFinalizacion::Incompleta;
        const long paginas = (lineas + tam_ - 1) / tam_;
        // The progress window's texts: the title made once, the last line where the last one was
        // (both are given for every line).
        const std::string titulo = kProgreso;
        std::string detalle;
        auto agrega = [](std::string& a, long n) {
            char cifras[24];
            a.append(cifras, std::to_chars(cifras, std::end(cifras), n).ptr);
        };
        bool completa = true;
        int64_t ultimoId = 0;
        for (long pagina = 1; pagina <= paginas; ++pagina) {
            std::vector<Linea> filas;
            const Paso lectura = paso([&] { filas = leePagina(ultimoId); });
            if (lectura == Paso::Abandonado)
                return FinFinalizacion::Incompleta;
            // The lines after an unread page cannot be told from it.
            if (lectura == Paso::Omitido || filas.empty()) {
                completa = completa && filas.empty() && lectura == Paso::Hecho;
                break;
            }
            ultimoId = filas.back().id;
            const long total = static_cast<long>(filas.size());
            // "N de total Pagina: p de paginas": only the line's number changes along the page, the
            // rest is written once for it.
            detalle.assign(" de ");
            agrega(detalle, total);
            detalle.append(" Pagina: ");
            agrega(detalle, pagina);
            detalle.append(" de ");
            agrega(detalle, paginas);
            const std::string resto = detalle;
            for (long fila = 1; fila <= total; ++fila) {
                const Linea& l = filas[static_cast<size_t>(fila - 1)];
                ui().processEvents();
                bool cancelado = false;
                detalle.clear();
                agrega(detalle, fila);
                detalle.append(resto);
                gProgreso->ActualizaProgreso(cancelado, titulo, l.articulo, detalle);
                if (cancelado)
                    return FinFinalizacion::Cancelada;
                ui().processEvents();
                if (l.articulo.empty() || !publicable(l))
                    continue;
                publicado_ = true;
                const Paso p = paso([&] { publicaArticulo(l); });
                if (esperaCancelada_)
                    return FinFinalizacion::Cancelada;
                if (p == Paso::Abandonado || detenida())
                    return FinFinalizacion::Incompleta;
                if (p == Paso::Omitido)
                    fallidos_.push_back(l.articulo);
            }
        }
        if (!completa || !fallidos_.empty())
            return FinFinalizacion::Incompleta;
        LoteSentencias marca;
        marca.agrega(sentencias::marcaFinalizado(d_.numero));
        if (corre(marca, true))
            return FinFinalizacion::Finalizada;
        return esperaCancelada_ ? FinFinalizacion::Cancelada : FinFinalizacion::Incompleta;
    }

    std::vector<Linea> leePagina(int64_t desdeId)
    {
        std::vector<Linea> filas;
        ado::Recordset rs;
        abreConsulta(sentencias::lineasAFinalizar(d_.numero, desdeId, tam_,
                                          tipo_ == itemlista::Tipo::Lista ? itemlista::codigoLista(d_.itemLista)
                                                                          : std::string()),
             rs);
        const long id = rs.fieldIndex("ID"), articulo = rs.fieldIndex("IdArticulo"),
                   descripcion = rs.fieldIndex("DescripcionArticulo"), precio = rs.fieldIndex("PrecioOferta"),
                   moneda = rs.fieldIndex("Moneda");
        for (; !rs.Eof(); rs.MoveNext()) {
            Linea l;
            l.id = gFunciones->ValorCampo(rs.Fields(id).Value()).toInt();
            l.articulo = sqltext::trim(texto(rs, articulo));
            l.descripcion = texto(rs, descripcion);
            const Variant& oferta = rs.Fields(precio).Value();
            if (!oferta.isNull() && !oferta.isEmpty())
                l.oferta = oferta.toAmount();
            if (moneda >= 0)
                l.moneda = texto(rs, moneda);
            filas.push_back(std::move(l));
        }
        gDB->CierraRecordset(rs);
        return filas;
    }

    // One transaction for the article: in a group, every list that prices it gets the offer or
    // none does. A failure was rolled back and recorded by the batch runner.
    void publicaArticulo(const Linea& l)
    {
        sentencias::PrecioArticuloLista p;
        p.idArticulo = gFunciones->FormatoClave(Variant(l.articulo), 25);
        p.descripcion = l.descripcion;
        p.desde = desde_;
        p.hasta = hasta_;
        p.idInsert = d_.numero;
        // The run's one batch: each article's text and values go into the room the last one left.
        LoteSentencias& lote = lote_;
        lote.valores().clear();
        bool sinCotizacion = false;
        // The offer is typed in pesos; a price kept in another currency gets what sells at it today.
        auto enMonedaDeLaFila = [&](const std::string& moneda) {
            const std::optional<Amount> oferta = deLocal(*l.oferta, moneda);
            if (!oferta)
                avisaSinCotizacion(l.articulo, moneda);
            sinCotizacion = sinCotizacion || !oferta;
            return oferta.value_or(Amount());
        };
        if (tipo_ == itemlista::Tipo::Lista) {
            p.idLista = itemlista::codigoLista(d_.itemLista);
            p.nombre = nombreLista_;
            p.oferta = enMonedaDeLaFila(l.moneda);
            sentencias::valoresUpsertLista(p, lote.valores());
            if (textoLista_.empty())
                textoLista_ = "\r\n" + sentencias::textoUpsertLista(d_.claseOferta, p);
            lote[0] = textoLista_;
        } else {
            p.grupo = grupo_;
            ado::Recordset rs;
            const Variant claves[] = {Variant(p.idArticulo), Variant(p.grupo)};
            abreConsulta(sentencias::listasDelGrupo(), claves, rs);
            const long lista = rs.fieldIndex("idlista"), nombre = rs.fieldIndex("nombre"),
                       moneda = rs.fieldIndex("moneda");
            size_t listas = 0;
            for (; !rs.Eof(); rs.MoveNext()) {
                p.idLista = texto(rs, lista);
                p.nombre = texto(rs, nombre);
                p.oferta = enMonedaDeLaFila(texto(rs, moneda));
                sentencias::valoresUpsertGrupo(p, lote.valores());
                ++listas;
            }
            gDB->CierraRecordset(rs);
            lote[0] = textoGrupo(listas, p);
        }
        // No list of the article gets an offer it could not get in all of them.
        if (sinCotizacion) {
            fallidos_.push_back(l.articulo);
            return;
        }
        ui().processEvents();
        if (corre(lote, fallidos_.empty()))
            ++publicados_;
        else
            fallidos_.push_back(l.articulo);
    }

    // The text for an article priced in `listas` lists of the group. It reads only what is fixed for
    // the run (the price class, the validity, the Insert), so each count's text is built once.
    const std::string& textoGrupo(size_t listas, const sentencias::PrecioArticuloLista& p)
    {
        if (textosGrupo_.size() <= listas)
            textosGrupo_.resize(listas + 1);
        std::string& t = textosGrupo_[listas];
        if (t.empty()) {
            const std::string una = "\r\n" + sentencias::textoUpsertGrupo(d_.claseOferta, p);
            t = "\r\n";
            for (size_t i = 0; i < listas; ++i)
                t += una;
        }
        return t;
    }

    void avisaSinCotizacion(const std::string& articulo, const std::string& moneda)
    {
        // One box for the run: the closing message lists every article left out.
        if (!fallidos_.empty() || avisado_)
            return;
        avisado_ = true;
        const std::string nombre = gDB->DatosTabla("TA_MONEDAS", sqltext::trim(moneda), "DESCRIPCION", "CODIGO").toText();
        ui().msgBox("No se ha informado la cotización de " + (nombre.empty() ? "la moneda " + moneda : nombre)
                        + " para hoy: la oferta del articulo " + articulo
                        + " no puede pasarse a la moneda de su precio y no se publicó.",
                    mb::Critical, "Aviso al operador!!!");
    }

    // Only the first failure of a run is shown in its own box; the end lists them all. A wait for
    // the database that the user gave up is no error of the batch: it stops the run, and the closing
    // message says so.
    bool corre(const LoteSentencias& lote, bool muestra)
    {
        bool falla = false;
        long nativo = 0;
        std::string textoLote, textoError;
        GActualizarDatoScript(lote, falla, nativo, false, false, textoLote, textoError, false);
        esperaCancelada_ = falla && nativo == ado::nativeCancelledByClient;
        if (falla && muestra && !esperaCancelada_ && !detenida() && !sqltext::trim(textoError).empty())
            ui().msgBox(textoError, mb::OkOnly | mb::Critical, "Aviso al Operador!");
        return !falla;
    }

    bool detenida() const { return acto_ && acto_->stopped(); }

    const DatosFinalizacion& d_;
    const itemlista::Tipo tipo_;
    const long tam_;
    const std::string grupo_;   // the group's name, when a group was chosen
    std::string nombreLista_;
    std::string desde_;   // the validity as checked, dd/mm/yyyy
    std::string hasta_;
    bool publicado_ = false;
    bool abandonada_ = false;
    bool avisado_ = false;
    bool esperaCancelada_ = false;   // the user gave up waiting for the database: the run stops
    long publicados_ = 0;            // articles whose offer this run published
    std::optional<ado::BulkAct> acto_;   // the publishing, stopped by a failure that will repeat
    std::vector<std::string> fallidos_;
    LoteSentencias lote_ = unaSentencia();   // an article's batch: its text, then the closing empty element
    std::string textoLista_;                 // the chosen list's text, once built
    std::vector<std::string> textosGrupo_;   // by the number of the group's lists, once built
};

} // namespace

FinFinalizacion FinalizaInsert(const DatosFinalizacion& d)
{
    return Corrida(d).corre();
}

} // namespace kvo
