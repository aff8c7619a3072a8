/*
 * Tells whether an Insert number's reservation belongs to a program still running, by trying to
 * take a lock for that number: a lock that can be taken has no live holder. `intenta` picks the
 * kind of lock, a file beside a file database or a session lock on a server, and keeps what it
 * takes in `locks_`. `toma` reserves through `deOtroPrograma`, while `programaDe` judges a
 * reservation row found with its holder's text. Both of those queries reset `sinBloqueo_` first,
 * so it speaks only of the latest one.
 */
#include "offers/ReservasVivas.h"
#include "data/ErrorLog.h"
#include "data/Globales.h"
#include "data/ado/EngineSession.h"
#include "data/ado/SessionLock.h"
#include "offers/SentenciasInsert.h"
#include "platform/DateTime.h"
#include "platform/UiService.h"

namespace kvo {
namespace {

void anota(const std::string& mensaje)
{
    ErrorLog::append(ErrorLog::path(gDB.exists() ? gDB->gLogErr : std::string()),
                     ErrorLog::line(DateTime::now(), "Reservas", mensaje, 0));
}

} // namespace

ReservasVivas::BloqueoServidor::~BloqueoServidor()
{
    // A server lock lives in its session, so with the connection closed there is nothing to
    // release, and asking for the session would be wrong. A negative number stands for no lock.
    if (numero_ < 0 || !gDB.exists() || !gDB->gOpenFlag || gDB->gCnn.State() != ado::adStateOpen)
        return;
    ado::SessionLock::release(gDB->gCnn.session(), sentencias::bloqueoReserva(numero_));
}

LiveLock::Result ReservasVivas::intenta(int64_t numero, std::string& motivo)
{
    if (!gDB.exists() || !gDB->gOpenFlag || gDB->gCnn.State() != ado::adStateOpen) {
        motivo = "no hay conexión con la base de datos";
        return LiveLock::Result::Unavailable;
    }
    // The open session says which engine this is, whatever the connection text reads.
    ado::EngineSession& sesion = gDB->gCnn.session();
    // An engine with a database file gets the file lock; an empty name leads to the server's
    // session lock.
    const std::string base = sesion.databaseFile();
    if (!base.empty()) {
        const std::string archivo = LiveLock::lockFileOf(base);
        // Held in a local until the answer is Taken, so a refused try adds no entry to `locks_`,
        // which `programaDe` reads as proof of a lock in hand.
        std::optional<LiveLock> lock;
        const LiveLock::Result r = LiveLock::tryTake(archivo, numero, lock, motivo);
        if (r == LiveLock::Result::Taken)
            locks_[numero].archivo = std::move(lock);
        else if (r == LiveLock::Result::Unavailable)
            motivo = archivo + ": " + motivo;
        return r;
    }
    switch (ado::SessionLock::take(sesion, sentencias::bloqueoReserva(numero), motivo)) {
    case ado::LockAnswer::Taken:
        locks_[numero].servidor.emplace(numero);
        return LiveLock::Result::Taken;
    case ado::LockAnswer::Held:
        return LiveLock::Result::Held;
    case ado::LockAnswer::NotOffered:
        // Nothing to hold: the reservation row alone says who has the number.
        anotaSinServicio(motivo);
        // Taken, yet without an entry in `locks_`: `toma` goes ahead, while `programaDe` finds no
        // entry and answers Abierto.
        return LiveLock::Result::Taken;
    case ado::LockAnswer::Unusable:
        break;
    }
    return LiveLock::Result::Unavailable;
}

void ReservasVivas::anotaSinServicio(const std::string& motivo)
{
    // Every reservation on such a server comes through here; the flag keeps the log to one line
    // per object.
    if (sinServicioAnotado_)
        return;
    sinServicioAnotado_ = true;
    anota("Las reservas de los Insert quedan solo en sus filas de V_MV_CTROL_CPTE, sin bloqueo de sesión (" + motivo
          + "): una reserva de un programa que terminó sin liberarla sigue hasta que se la libere.");
}

void ReservasVivas::avisaSinBloqueo(int64_t numero, const std::string& motivo) const
{
    const std::string aviso = "No se puede tomar el bloqueo de la reserva del Insert " + sentencias::ochoDigitos(numero)
        + " (" + motivo + "): no se puede saber si el programa que lo reservó sigue abierto, así que se lo "
                          "trata como reservado.\r\nAvise al administrador del sistema.";
    anota(aviso);
    ui().msgBox(aviso, mb::Critical, "Aviso al operador...");
}

bool ReservasVivas::deOtroPrograma(int64_t numero)
{
    sinBloqueo_ = false;
    if (tiene(numero))
        return false;
    std::string motivo;
    const LiveLock::Result r = intenta(numero, motivo);
    if (r == LiveLock::Result::Unavailable) {
        sinBloqueo_ = true;
        avisaSinBloqueo(numero, motivo);
    }
    // A lock that could not be tried counts as another program's, so `toma` refuses the number;
    // `sinBloqueo_` tells that case from a lock really held.
    return r != LiveLock::Result::Taken;
}

// Unlike `deOtroPrograma`, shows no message: the reason goes back in `motivo`. On Terminado the
// lock just taken stays with this program.
ReservasVivas::Programa ReservasVivas::programaDe(int64_t numero, const std::string& titular, std::string& motivo)
{
    sinBloqueo_ = false;
    motivo.clear();
    if (!tiene(numero)) {
        const LiveLock::Result r = intenta(numero, motivo);
        if (r == LiveLock::Result::Held)
            return Programa::Abierto;
        if (r == LiveLock::Result::Unavailable) {
            sinBloqueo_ = true;
            return Programa::SinBloqueo;
        }
    }
    // A server that gives no session lock leaves the row alone to say who holds the number.
    const auto it = locks_.find(numero);
    if (it == locks_.end())
        return Programa::Abierto;
    // A row that names its program ("workstation|user|session") is proven ended only by the note
    // that program left in this very lock file; one written before programs were named, by the
    // lock alone.
    const bool nombrado = titular.find('|') != titular.rfind('|');
    if (it->second.archivo && nombrado && !it->second.archivo->notedFor(titular)) {
        // `it` is not used after this call, which gives up the entry it points to.
        suelta(numero);
        motivo = LiveLock::lockFileOf(gDB->gCnn.session().databaseFile())
               + ": no es el archivo en que ese programa tomó su bloqueo (fue borrado o reemplazado después)";
        anota("La reserva del Insert " + sentencias::ochoDigitos(numero) + " de " + titular + " se trata como tomada: "
              + motivo);
        return Programa::NoSeSabe;
    }
    return Programa::Terminado;
}

bool ReservasVivas::toma(int64_t numero, const std::string& titular)
{
    if (deOtroPrograma(numero))
        return false;
    // Who holds it, and in which file, for whoever later finds the lock free.
    if (auto it = locks_.find(numero); it != locks_.end() && it->second.archivo)
        it->second.archivo->note(titular);
    return true;
}

} // namespace kvo
