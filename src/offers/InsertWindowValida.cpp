// Validation of the header fields; the number rule opens a stored Insert or starts a new one.
#include "offers/InsertWindow.h"
#include "offers/CuentaLeida.h"
#include "app/SessionValues.h"
#include "app/SharedObjects.h"
#include "app/ValidaRangoFechas.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "dbgrid/GridRangeError.h"
#include "offers/ArticulosGrid.h"
#include "offers/CajaUnidades.h"
#include "offers/SentenciasFinaliza.h"
#include "platform/DateTime.h"
#include "platform/NumberText.h"
#include "platform/UiService.h"
#include <optional>

namespace kvo {
namespace {

bool es(const std::string& campo, const char* nombre) { return sqltext::equalsNoCase(campo, nombre); }

bool esCampoDeCelda(const std::string& campo)
{
    return sentencias::esCantidad(campo) || es(campo, "idarticulo") || es(campo, "PrecioOferta") || es(campo, "MupActual");
}

// Who holds the number; empty when nobody does (no row, or a released one).
std::string titular(int64_t numero)
{
    return InsertWindow::titularReserva(numero).value_or(std::string());
}

// The number of an Insert from its box: one to eight digits and nothing else, above 0.
std::optional<int64_t> numeroDeInsert(const std::string& valor)
{
    if (valor.empty() || valor.size() > 8 || valor.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const int64_t n = std::stoll(valor);
    return n > 0 ? std::optional<int64_t>(n) : std::nullopt;
}

bool esAdministrador()
{
    const Variant v = gDB->DatosTabla("ta_usuarios", gUsuarioLogeado, "Administrador", "NOMBRE");
    // A stored flag: read as the database wrote it, never by the workstation's settings.
    const std::optional<NumberText> n = NumberText::exact(v.toText());
    return n && n->toIntSaturated() == 1;
}

} // namespace

void InsertWindow::CampoValida(TextBox& Texto, bool xNumero)
{
    mHayError = false;
    // Completar's value meets a quantity's rule, which reads nothing of the row, at its first row:
    // every other row has the same outcome, told again.
    Copia* copia = copiaEn(Texto);
    if (copia && copia->chequeo) {
        mHayError = copia->chequeo->first;
        if (mHayError && !copia->chequeo->second.empty())
            ui().msgBox(copia->chequeo->second, mb::Critical | mb::OkOnly, "Aviso al operador...");
        return;
    }
    std::string mensaje;
    const std::string valor = sqltext::trim(Texto.Text);
    const std::string campo = sqltext::trim(Texto.DataField);
    bool chequeado = false;
    runSteps(
        {[&] {
            if (es(campo, "idInsert")) {
                validaNumero(Texto, valor, xNumero, mensaje);
            } else if (es(campo, "vigenciadesde")) {
                if (valor.empty()) {
                    mensaje = "Debe Ingresar Una Fecha.";
                    mHayError = true;
                } else if (!ValidaRangoFechas(valor, sqltext::trim(caja("vigenciahasta").Text))) {
                    // A from-date that is no date is refused on leaving it, to-date or not.
                    mHayError = true;
                }
            } else if (es(campo, "vigenciahasta")) {
                const std::string desde = sqltext::trim(caja("vigenciadesde").Text);
                if (valor.empty() || desde.empty()) {
                    mensaje = "Debe Ingresar una Fecha.";
                    mHayError = true;
                } else if (!ValidaRangoFechas(desde, valor)) {
                    mHayError = true;
                }
            } else if (es(campo, "fechacarga")) {
                // Every line carries the load date and the report prints it: it is a date, as the
                // validity's are.
                if (valor.empty())
                    mensaje = "Debe Ingresar la Fecha de Carga.";
                else if (!DateTime::parseTyped(valor))
                    mensaje = "La Fecha de Carga es incorrecta";
                mHayError = !mensaje.empty();
            } else if (es(campo, "unegocio")) {
                std::vector<std::string> codigos;
                for (const sentencias::UnidadNegocio& u : unidadesNegocio())
                    codigos.push_back(u.codigo);
                mensaje = revisaUnidades(valor, codigos);
                mHayError = !mensaje.empty();
            } else if (esCampoDeCelda(campo)) {
                validaCelda(Texto, valor, campo, mensaje);
            }
            // A date stays in the box day first with the whole year ("4/1/27" shows 04/01/2027),
            // the form every statement takes it in.
            if (!mHayError && (es(campo, "vigenciadesde") || es(campo, "vigenciahasta") || es(campo, "fechacarga")))
                if (const std::optional<DateTime> fecha = DateTime::parseTyped(valor))
                    Texto.Text = fecha->toDayFirst();
            chequeado = true;
        }},
        [&](const ErrorInfo& e) {
            if (e.Number == 381)
                return Resume::Next;
            // A value whose check failed is not a checked value: it is not stored.
            mHayError = true;
            return resumeFor(gFunciones->DialogoError(e, mb::AbortRetryIgnore + mb::Critical, "CAMPO_VALIDA"));
        });
    if (copia && chequeado && sentencias::esCantidad(campo))
        copia->chequeo.emplace(mHayError, mensaje);
    if (mHayError && !mensaje.empty())
        ui().msgBox(mensaje, mb::Critical | mb::OkOnly, "Aviso al operador...");
}

void InsertWindow::validaNumero(TextBox& Texto, const std::string& valor, bool xNumero, std::string& mensaje)
{
    if (valor.empty()) {
        mensaje = "Debe ingresar un Numero!!!";
        mHayError = true;
        return;
    }
    // Only a whole number is an Insert's: what is pasted ("1,5", "1e3", "-1") is refused, never
    // rounded into another Insert that would then be opened and reserved.
    const std::optional<int64_t> leido = numeroDeInsert(valor);
    if (!leido) {
        mensaje = "El N° de Insert debe ser un número entero de 1 a 8 dígitos, mayor a 0.";
        mHayError = true;
        return;
    }
    const int64_t numero = *leido;
    if (xNumero && !mGrabando) {
        mSinReserva = false;
        muerto_.clear();
        // Every way out of an open that does not end reserved (refused, cancelled, failed) lets go
        // of the number's lock this open took, or nobody, an administrator included, could take
        // it until this program ends.
        struct Devuelve {
            ReservasVivas& reservas;
            int64_t numero;
            bool activo;
            ~Devuelve()
            {
                if (activo)
                    reservas.suelta(numero);
            }
        } devuelve{reservas_, numero, !reservas_.tiene(numero)};
        // A finalised Insert is opened to be looked at, by anyone at once: nobody changes it, so
        // nobody holds it, and whoever a reservation left on it names is not asked about.
        const bool finalizado = finalizadaGuardada(numero) == true;
        const std::string quien = finalizado ? std::string() : titular(numero);
        if (!quien.empty()) {
            // This user's own reservation on this workstation is his when the program that took it
            // is no longer running (it ended without closing, or was killed): one still running, a
            // second one of his, holds it like anybody else, and so does one nobody can tell about.
            const bool delUsuario = sqltext::equalsNoCase(estacionYUsuario(quien), estacionYUsuario(propietario()));
            std::string motivo;
            const ReservasVivas::Programa programa = reservas_.programaDe(numero, quien, motivo);
            if (programa == ReservasVivas::Programa::Terminado && delUsuario) {
                muerto_ = quien;
            } else {
                // Another's reservation is not taken over, even of a program that ended.
                if (programa == ReservasVivas::Programa::Terminado)
                    reservas_.suelta(numero);
                if (programa == ReservasVivas::Programa::SinBloqueo && delUsuario)
                    reservas_.avisaSinBloqueo(numero, motivo);
                if (!aceptaTomado(Texto, numero, estacionYUsuario(quien), programa, motivo))
                    return;
            }
        }
        const sentencias::EstadoNumero estado = estadoNumero(numero);
        // Offers published under the number with no Insert left to show: a new one there would
        // be taken for theirs.
        if (estado == sentencias::EstadoNumero::Ofertas) {
            ui().msgBox("El número " + sentencias::ochoDigitos(numero)
                            + " tiene ofertas publicadas en las listas de precios y no puede usarse para un Insert nuevo.",
                        mb::Critical, "Aviso al operador...");
            ProximoNumeroInsert();
            mHayError = true;
            return;
        }
        const bool guardado = estado != sentencias::EstadoNumero::Libre;
        if (!guardado) {
            mModificar = false;
            mNuevo = true;
            Inicializa();
            lblFinalizadaVisible = false;
            KvoDbGrid1.setMsFlexGridEnabled(true);
        } else {
            // A stored Insert opened for editing is reserved, so that nobody else edits or
            // finalises it meanwhile; the administrator who chose to edit a held one reserves nothing.
            if (!mSinReserva && !finalizado) {
                Reserva r = reservaAlAbrir(numero);
                if (r == Reserva::Tomada) {
                    // Someone took it since the check: held like any other.
                    const std::string ahora = titular(numero);
                    if (ahora.empty())
                        r = reservaAlAbrir(numero);
                    else if (!aceptaTomado(Texto, numero, estacionYUsuario(ahora)))
                        return;
                    else
                        r = Reserva::Hecha;   // the administrator edits it without a reservation
                }
                if (r == Reserva::Tomada)
                    ui().msgBox("No se pudo reservar el Insert " + sentencias::ochoDigitos(numero)
                                    + ": otro usuario lo está tomando. Intente nuevamente.",
                                mb::Critical, "Aviso al operador...");
                if (r != Reserva::Hecha) {
                    if (r == Reserva::Tomada)
                        ProximoNumeroInsert();
                    mHayError = true;
                    return;
                }
                devuelve.activo = mSinReserva;   // the administrator who edits a held one holds nothing
            }
            mModificar = true;
            mNuevo = false;
            cmdFiltrarEnabled = true;
            DetalleOn(false);
            Vorbex1.E[1] = true;
            AsignarDatos();
            if (estado == sentencias::EstadoNumero::Unidades)
                abreSinLineas();
            // Finalised, perhaps between the read above and the reservation: this program holds
            // nothing of it.
            if (lblFinalizadaVisible)
                sueltaReservaPropia(numero);
            else
                avisaFinalizacionInterrumpida(numero);
        }
    }
    if (xNumero && !mGrabando)
        tomaNumero(numero);
    else
        Texto.Text = sentencias::ochoDigitos(numero);
}

void InsertWindow::avisaFinalizacionInterrumpida(int64_t numero)
{
    // The price rows a finalisation writes carry the Insert's number: an open Insert with some
    // is one whose finalisation was cut short (cancelled, killed, the power gone).
    const int64_t publicados = cuentaLeida(sentencias::articulosPublicados(numero), "Publicados").value_or(0);
    if (publicados == 0)
        return;
    ui().msgBox("La finalización del Insert " + sentencias::ochoDigitos(numero) + " no terminó: "
                    + (publicados == 1 ? std::string("1 articulo ya tiene su oferta publicada")
                                       : std::to_string(publicados) + " articulos ya tienen su oferta publicada")
                    + " en las listas de precios.\r\nVuelva a finalizarlo para completar la publicación.",
                mb::Information, "Aviso al Usuario");
}

bool InsertWindow::aceptaTomado(TextBox& Texto, int64_t numero, const std::string& quien,
                                ReservasVivas::Programa programa, const std::string& motivo)
{
    std::string aviso = "El usuario: " + quien + ", esta modificando este comprobante!\r\n";
    if (programa == ReservasVivas::Programa::Terminado) {
        const size_t barra = quien.find('|');
        const std::string estacion = quien.substr(0, barra);
        const std::string usuario = barra == std::string::npos ? quien : quien.substr(barra + 1);
        aviso = "El usuario: " + quien + " reservó este comprobante, pero el programa con que lo reservó ya no está "
                "abierto.\r\nEl usuario " + usuario + " puede volver a abrirlo en la estación " + estacion
              + ", donde queda suyo otra vez; un administrador puede modificarlo desde cualquier estación.\r\n";
    } else if (programa == ReservasVivas::Programa::NoSeSabe) {
        aviso = "El usuario: " + quien + " reservó este comprobante, y no se puede saber si el programa con que lo "
                "reservó sigue abierto (" + motivo + "): se lo trata como reservado.\r\nAvise al administrador del "
                "sistema.\r\n";
    }
    if (esAdministrador()) {
        if (ui().msgBox(aviso + "Desea modificarlo?", mb::YesNo + mb::Critical + mb::DefaultButton2, "Aviso al Operador")
            == mb::Yes) {
            mSinReserva = true;
            return true;
        }
    } else {
        ui().msgBox(aviso + "No puede modificarlo!", mb::Critical | mb::OkOnly, "Aviso al Operador");
    }
    // Refused, the box proposes the next free number as a new document does: the one after the
    // refused may be stored or held too.
    ProximoNumeroInsert();
    mHayError = true;
    return false;
}

InsertWindow::Reserva InsertWindow::reservaAlAbrir(int64_t numero)
{
    // The lock first: a program that finds the row must find it held.
    if (!reservas_.toma(numero, propietario()))
        return reservas_.sinBloqueo() ? Reserva::Fallo : Reserva::Tomada;
    DB_Dll& db = *gDB;
    db.EjecutaConsultaSQL(sentencias::reserva(numero, propietario()), nullptr, nullptr, true);
    if (db.gCnn.Errors().Count() == 0)
        return Reserva::Hecha;
    const ado::Error primero = *db.gCnn.Errors().begin();
    if (primero.NativeError != ado::nativeDuplicateKey) {
        db.TratamientoErrores(primero, mb::OkOnly + mb::Critical, "CAMPO_VALIDA");
        return Reserva::Fallo;
    }
    // A released reservation of a stored Insert is taken over; whose it is afterwards says
    // whether this user got it.
    db.EjecutaConsultaSQL(sentencias::tomaReservaLiberada(numero, propietario(), muerto_), nullptr, nullptr, true);
    if (db.gCnn.Errors().Count() != 0) {
        db.TratamientoErrores(*db.gCnn.Errors().begin(), mb::OkOnly + mb::Critical, "CAMPO_VALIDA");
        return Reserva::Fallo;
    }
    return titular(numero) == propietario() ? Reserva::Hecha : Reserva::Tomada;
}

bool InsertWindow::DatosValidos(bool xNumero)
{
    mHayError = false;
    for (TextBox& c : txtFields) {
        CampoValida(c, xNumero);
        if (mHayError)
            break;
    }
    return !mHayError;
}

} // namespace kvo
