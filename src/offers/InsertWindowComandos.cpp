// The command bar's words and the statement batch of saving and deleting.
#include "offers/InsertWindow.h"
#include "offers/CuentaLeida.h"
#include "app/Formato.h"
#include "app/StartupHooks.h"
#include "app/SharedObjects.h"
#include "data/BatchTransaction.h"
#include "data/ErrorResume.h"
#include "data/GActualizarDatoScript.h"
#include "data/Globales.h"
#include "data/LoteSentencias.h"
#include "data/SqlText.h"
#include "offers/SentenciasFinaliza.h"
#include "platform/UiService.h"

namespace kvo {
namespace {

// Whether the database still takes a write where the program writes it (the embedded one's file
// still the one at its name): a transaction begun and committed with nothing in it. A refusal is told.
bool tomaEscrituras()
{
    DB_Dll& db = *gDB;
    BatchTransaction transaccion(db);
    std::string comienzo = "BEGIN TRANSACTION";
    std::vector<ado::Error> errores = transaccion.run(comienzo);
    if (errores.empty())
        errores = transaccion.commit();
    if (errores.empty())
        return true;
    transaccion.rollback();
    db.TratamientoErrores(errores.front(), mb::OkOnly + mb::Critical, "ActualizarDatos");
    return false;
}

// Offers of the Insert already published (a finalisation cut short) keep it: deleted, they would
// stand in the price lists with no Insert that a finalisation completes. Said when there are any.
bool avisaSiPublicadas(int64_t n)
{
    int64_t publicados = 0;
    resumeNext([&] { publicados = cuentaLeida(sentencias::articulosPublicados(n), "Publicados").value_or(0); });
    if (publicados <= 0)
        return false;
    const std::string numero = sentencias::ochoDigitos(n);
    ui().msgBox("No puede eliminar el Insert " + numero + ": "
                    + (publicados == 1 ? std::string("la oferta de 1 articulo ya está publicada")
                                       : "las ofertas de " + std::to_string(publicados) + " articulos ya están publicadas")
                    + " en las listas de precios.\r\nFinalice el Insert " + numero + " para completar la publicación.",
                mb::Critical, "Aviso al Operador");
    return true;
}

} // namespace

void InsertWindow::Vorbex1_click(std::string& command)
{
    if (avisaSiOcupada())
        return;
    const std::string palabra = sqltext::upper(sqltext::trim(command));
    auto alError = [](const ErrorInfo& e) {
        if (e.Number == 5)
            return Resume::Next;
        return resumeFor(gFunciones->DialogoError(e, mb::AbortRetryIgnore + mb::Critical, "Vorbex1_click"));
    };
    if (palabra == "NUEVO") {
        runSteps({[&] { liberaReservas(); }, [&] { Inicializa(); },
                  [&] {
                      mNuevo = true;
                      mBorrar = false;
                      mModificar = false;
                  }},
                 alError);
    } else if (palabra == "BORRAR") {
        if (mNuevo)
            return;
        if (lblFinalizadaVisible) {
            ui().msgBox("No puede eliminar un Insert finalizado!!!", mb::Critical, "Aviso al Operador");
            return;
        }
        if (avisaSiPublicadas(numeroInsert()))
            return;
        if (ui().msgBox("Esta seguro que desea eliminar la Insert?", mb::YesNo + mb::Question + mb::DefaultButton2,
                        "Aviso al Operador")
            != mb::Yes)
            return;
        // Read as stored: another program may have finalised it while this one showed it open.
        if (avisaSiFinalizadaGuardada())
            return;
        const int64_t numero = numeroInsert();
        runSteps({[&] {
                      mBorrar = true;
                      mModificar = false;
                      mGrabando = true;
                  },
                  [&] { ActualizarDatos(); },
                  [&] {
                      // Its reservation went with it: so does this program's hold on the number.
                      if (!mHayError)
                          reservas_.suelta(numero);
                  },
                  [&] {
                      // Finalised by another program after the read: the database refused it, and
                      // the window says so and shows it as it is.
                      if (mHayError && finalizadaGuardada(numero) == true) {
                          muestraFinalizadaPorOtro(numero);
                          return;
                      }
                      Inicializa();
                  }},
                 alError);
        mGrabando = false;
    } else if (palabra == "GRABAR") {
        // The number first: a box that does not hold the one taken is checked, and nothing is saved.
        if (!numeroComoTomado())
            return;
        const std::string numero = caja("IDINSERT").Text;
        if (lblFinalizadaVisible) {
            ui().msgBox("El Insert " + numero + "\r\nSe encuentra Finalizado.\r\nImposible Guardar!", mb::Information,
                        "Imposible Guardar");
        } else {
            // Grabar publishes nothing: with the box ticked, or offers already out, it says so.
            const std::string pendiente = publicacionPendiente();
            const std::string pregunta = "¿Está seguro que desea Grabar El Insert: " + numero + " ?" + pendiente;
            pendienteAlGrabar_ = pendiente;
            struct Olvida {
                std::string& s;
                ~Olvida() { s.clear(); }
            } olvida{pendienteAlGrabar_};
            if (ui().msgBox(pregunta, mb::YesNo + mb::Question, "ATENCIÓN") == mb::Yes) {
                mGrabando = true;
                runSteps({[&] {
                    if (avisaSiBorrado() || avisaSiFinalizadaGuardada()) {
                        mHayError = true;
                        return;
                    }
                    if (DatosValidos(true)) {
                        ActualizarDatos();
                        // The saved Insert is left for a new one: nobody should find it held.
                        if (!mHayError) {
                            liberaReservas();
                            Inicializa();
                        }
                    }
                }},
                         alError);
                mGrabando = false;
            }
        }
        pideFoco(nombreCaja(campo::Numero));
    } else if (palabra == "CONSULTAR") {
        runSteps({[&] { cmdConsultar(); }}, alError);
    } else if (palabra == "REPORTE") {
        runSteps({[&] { ReporteInsert(); }}, alError);
    } else if (palabra == "CERRAR") {
        if (alCerrar)
            alCerrar();
    } else if (palabra == "CANCELAR") {
        if (ui().msgBox("¿Realmente desea abandonar la carga de datos?" + destinoDeLineas(),
                        mb::YesNo + mb::Question + mb::DefaultButton2, "Aviso al Operador")
            != mb::Yes)
            return;
        runSteps({[&] { liberaReservas(); }, [&] { Inicializa(); }, [&] { AbrirRecordset(mTablaActiva); },
                  [&] { pideFoco(nombreCaja(campo::Numero)); }, [&] { Vorbex1.E[0] = false; }},
                 alError);
    }
}

bool InsertWindow::avisaSiBorrado()
{
    if (mNuevo)
        return false;
    const int64_t n = numeroInsert();
    int64_t filas = 1;   // a count that cannot be read leaves the Insert as it was
    const Variant numero[] = {Variant(static_cast<long long>(n)), Variant(static_cast<long long>(n))};
    resumeNext([&] { filas = cuentaLeida(sentencias::kInsertTieneFilas, "Filas", numero).value_or(filas); });
    if (filas > 0)
        return false;
    std::string quien, cuando;
    resumeNext([&] {
        if (!gDB->ExisteTablaDB("V_MV_VOLANDA_BORRADOS"))
            return;
        ado::Recordset rs;
        gDB->AbrirRecordset(sentencias::borradoDe(n), rs);
        if (rs.State() == ado::adStateOpen && !rs.Eof()) {
            quien = sqltext::trim(gFunciones->ValorCampo(rs.Fields("Usuario").Value()).toText());
            cuando = sqltext::trim(gFunciones->ValorCampo(rs.Fields("Fecha").Value()).toText());
        }
        gDB->CierraRecordset(rs);
    });
    ui().msgBox("El Insert " + sentencias::ochoDigitos(n) + " ya no existe: "
                    + (quien.empty() ? std::string("otro usuario lo eliminó")
                                     : "lo eliminó el usuario " + quien + (cuando.empty() ? "" : " el " + cuando))
                    + ".\r\nNo se grabó nada.",
                mb::Critical, "Aviso al Usuario");
    return true;
}

std::string InsertWindow::publicacionPendiente()
{
    if (mNuevo || finalizada())
        return {};
    int64_t publicados = 0;
    resumeNext([&] { publicados = cuentaLeida(sentencias::articulosPublicados(numeroInsert()), "Publicados").value_or(0); });
    if (publicados == 0 && !ChkFinalizar)
        return {};
    const std::string numero = sentencias::ochoDigitos(numeroInsert());
    if (publicados == 0)
        return "\r\nEl Insert " + numero + " NO queda finalizado: grabar no publica ofertas; para publicarlas, finalícelo.";
    return "\r\nEl Insert " + numero + " NO queda finalizado: "
         + (publicados == 1 ? std::string("se publicó la oferta de 1 articulo")
                            : "se publicaron las ofertas de " + std::to_string(publicados) + " articulos")
         + " y grabar no publica las demás; vuelva a finalizarlo para completar la publicación.";
}

std::string InsertWindow::destinoDeLineas()
{
    if (mNuevo || finalizada())
        return {};
    int64_t lineas = 0;
    resumeNext([&] { lineas = cuentaLeida(sentencias::cuentaLineas(numeroInsert()), "Lineas").value_or(0); });
    const std::string numero = sentencias::ochoDigitos(numeroInsert());
    // Loaded and left without lines, it is still an Insert of its own: its number is not proposed again.
    if (lineas <= 0)
        return "\r\nEl Insert " + numero
             + " queda grabado sin líneas: puede volver a abrirlo con su número, o eliminarlo con Borrar [F9].";
    return (lineas == 1 ? "\r\nLa línea del Insert " + numero + " ya está grabada y queda guardada"
                        : "\r\nLas " + std::to_string(lineas) + " líneas del Insert " + numero
                              + " ya están grabadas y quedan guardadas")
        + ": puede volver a abrirlo con su número, o eliminarlo con Borrar [F9].";
}

void InsertWindow::ActualizarDatos()
{
    LoteSentencias lote;
    const int64_t n = numeroInsert();
    if (mBorrar && !lblFinalizadaVisible) {
        lote.agrega(sentencias::borraInsert(n));
        // Whoever still shows it is told who deleted it (a database without the table just deletes).
        if (gDB->ExisteTablaDB("V_MV_VOLANDA_BORRADOS"))
            lote.agrega(sentencias::registraBorrado(n, estacionYUsuario(propietario()),
                                                    formatDateTime(startupHooks().now(), FormatoFechaHora())));
    }
    if (lote.vacio()) {
        // Lines are stored as they are edited, so a save has nothing left to write: it says saved
        // only where the database still takes what is written.
        mHayError = !mBorrar && !tomaEscrituras();
        if (mBorrar)
            ui().msgBox("No se detectaron movimientos.\r\nImposible generar La Preparacion.", mb::Information,
                        "Aviso al Usuario");
        else if (!mHayError)
            ui().msgBox("Insert " + caja("IDINSERT").Text + " grabado correctamente." + pendienteAlGrabar_,
                        mb::Information, "Aviso al Usuario");
        return;
    }
    bool falla = false;
    long nativo = 0;
    std::string texto, error;
    // Borrar refused because another program finalised the Insert after it was read: Borrar says
    // so in its own words, not the database's.
    GActualizarDatoScript(lote, falla, nativo, false, false, texto, error, true, nullptr,
                          [&] { return finalizadaGuardada(n) == true; });
    mHayError = falla;
}

} // namespace kvo
