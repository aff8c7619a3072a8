#pragma once
#include "platform/LiveLock.h"
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace kvo {

// The Insert numbers this window holds while it runs. Every program that reserves a number also
// holds a live lock on it that lives with the database, whoever runs the program and from
// whichever workstation: for the embedded database a lock on the number in the lock file beside
// it (LiveLock), for a server's database the lock the server keeps for the session and drops with
// it (ado::SessionLock: SQL Server's application lock, Oracle's DBMS_LOCK). So a reservation row
// whose program still runs is held by a live lock, and one whose program ended (closed, killed,
// the power gone) is not. A server that gives this login no such lock leaves the reservation row
// alone to say who holds a number, as it says when no program locks: the error log tells so once.
class ReservasVivas {
public:
    // What the live lock says of the program that wrote a number's reservation row.
    enum class Programa {
        Abierto,     // it still runs (another live program holds the lock)
        Terminado,   // it no longer runs: the lock is free in the file it took it in (now this window's)
        NoSeSabe,    // the lock is free, but in a lock file that is not the one it took it in
        SinBloqueo   // no lock can be taken at all
    };
    // Asks the lock about the program `titular` whose row reserves the number; `motivo` says why
    // nobody can tell. Where the lock is free this window takes it, and keeps it only when the
    // program is Terminado (the caller lets it go when it takes nothing).
    Programa programaDe(int64_t numero, const std::string& titular, std::string& motivo);
    // Whether another live program holds the number. When none does, this window takes its lock
    // (and keeps it): the number is its own from then on. Where no lock can be taken nobody can
    // tell: the user is told so and the number counts as held.
    bool deOtroPrograma(int64_t numero);
    // Takes the number's lock before its reservation row is written; false when another live
    // program holds it, or when no lock can be taken (sinBloqueo() then, and the user was told).
    bool toma(int64_t numero, const std::string& titular);
    // Whether the last lock asked for could not be taken at all (not held by anyone known).
    bool sinBloqueo() const { return sinBloqueo_; }
    // Whether this window holds the number's lock.
    bool tiene(int64_t numero) const { return locks_.count(numero) != 0; }
    void suelta(int64_t numero) { locks_.erase(numero); }
    void sueltaTodas() { locks_.clear(); }
    // Tells the user that no lock can be taken for the number, and why.
    void avisaSinBloqueo(int64_t numero, const std::string& motivo) const;

private:
    // A server's session lock on a number; released when dropped.
    class BloqueoServidor {
    public:
        explicit BloqueoServidor(int64_t numero) : numero_(numero) {}
        BloqueoServidor(BloqueoServidor&& o) noexcept : numero_(o.numero_) { o.numero_ = -1; }
        BloqueoServidor(const BloqueoServidor&) = delete;
        BloqueoServidor& operator=(const BloqueoServidor&) = delete;
        BloqueoServidor& operator=(BloqueoServidor&&) = delete;
        ~BloqueoServidor();

    private:
        int64_t numero_;
    };
    struct Bloqueo {
        std::optional<LiveLock> archivo;
        std::optional<BloqueoServidor> servidor;
    };

    LiveLock::Result intenta(int64_t numero, std::string& motivo);
    void anotaSinServicio(const std::string& motivo);

    std::map<int64_t, Bloqueo> locks_;
    bool sinBloqueo_ = false;
    bool sinServicioAnotado_ = false;
};

} // namespace kvo
