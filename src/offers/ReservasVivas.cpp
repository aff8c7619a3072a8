#include "offers/ReservasVivas.h"
#include "app/ConectaEstadisticas.h"
#include "app/Formato.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "platform/ProgramFolder.h"
#include <filesystem>
#include <optional>

namespace kvo {
namespace {

// FNV-1a: the same text gives the same name in every program that runs this build or another.
std::string huella(const std::string& texto)
{
    uint64_t h = 14695981039346656037ull;
    for (unsigned char c : texto) {
        h ^= c;
        h *= 1099511628211ull;
    }
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (int i = 15; i >= 0; --i)
        s += hex[(h >> (i * 4)) & 0xF];
    return s;
}

} // namespace

std::string ReservasVivas::nombre(int64_t numero)
{
    const DB_Dll& db = *gDB;
    std::string base = mayusculas(sqltext::trim(db.gServidor)) + "|" + mayusculas(sqltext::trim(db.gDBName));
    if (motorEmbebido(db.gConnString)) {
        // The embedded database is its file, however the name given reaches it.
        std::filesystem::path archivo(sqltext::trim(db.gDBName));
        if (archivo.is_relative())
            archivo = std::filesystem::path(programFolder()) / archivo;
        std::error_code ec;
        const std::filesystem::path propio = std::filesystem::canonical(archivo, ec);
        base = "sqlite|" + (ec ? archivo.lexically_normal().string() : propio.string());
    }
    return "insert-" + huella(base) + "-" + std::to_string(numero);
}

bool ReservasVivas::deOtroPrograma(int64_t numero)
{
    if (tiene(numero))
        return false;
    std::optional<LiveLock> lock;
    const LiveLock::Result r = LiveLock::tryTake(nombre(numero), lock);
    if (r == LiveLock::Result::Taken)
        locks_.emplace(numero, std::move(*lock));
    return r == LiveLock::Result::Held;
}

bool ReservasVivas::toma(int64_t numero) { return !deOtroPrograma(numero); }

} // namespace kvo
