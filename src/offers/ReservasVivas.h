#pragma once
#include "platform/LiveLock.h"
#include <cstdint>
#include <map>
#include <string>

namespace kvo {

// The Insert numbers this window holds while it runs. A reservation row names only the
// workstation and the user: several programs of one user on one workstation share that name.
// Each program also holds a live lock on every number it reserved (LiveLock, per database), which
// the system releases when the program ends however it ends; so a reservation of this workstation
// and user is the user's own to take over only when no live program holds its lock.
class ReservasVivas {
public:
    // Whether another live program of this user on this workstation holds the number. When none
    // does, this window takes its lock (and keeps it): the number is its own from then on. A
    // workstation where no lock can be taken tells nothing: the number counts as free, as the
    // reservation row alone said before.
    bool deOtroPrograma(int64_t numero);
    // Takes the number's lock before its reservation row is written; false when another live
    // program holds it.
    bool toma(int64_t numero);
    // Whether this window holds the number's lock.
    bool tiene(int64_t numero) const { return locks_.count(numero) != 0; }
    void suelta(int64_t numero) { locks_.erase(numero); }
    void sueltaTodas() { locks_.clear(); }

private:
    // The lock's name: the database (its file, or its server and name) and the number.
    static std::string nombre(int64_t numero);

    std::map<int64_t, LiveLock> locks_;
};

} // namespace kvo
