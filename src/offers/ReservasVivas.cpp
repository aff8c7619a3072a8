#include "offers/ReservasVivas.h"
#include "app/ConectaEstadisticas.h"
#include "app/SharedObjects.h"
#include "data/Globales.h"
#include "data/ado/EngineSession.h"
#include "offers/SentenciasInsert.h"
#include "platform/UiService.h"
#include <exception>

namespace kvo {
namespace {

// The embedded database's lock file; empty for a server's database.
std::string archivoDeBloqueos()
{
    DB_Dll& db = *gDB;
    if (!motorEmbebido(db.gConnString))
        return {};
    const std::string base = db.gCnn.State() == ado::adStateOpen ? db.gCnn.session().databaseFile() : std::string();
    return base.empty() ? std::string() : LiveLock::lockFileOf(base);
}

} // namespace

ReservasVivas::BloqueoServidor::~BloqueoServidor()
{
    if (numero_ < 0 || !gDB.exists() || !gDB->gOpenFlag)
        return;
    try {
        gDB->EjecutaConsultaSQL(sentencias::sueltaBloqueoReserva(numero_), nullptr, nullptr, true);
        gDB->gCnn.Errors().Clear();
    } catch (const std::exception&) {
        // The server releases it with the session anyway.
    }
}

LiveLock::Result ReservasVivas::intenta(int64_t numero, std::string& motivo)
{
    if (!gDB.exists() || !gDB->gOpenFlag) {
        motivo = "no hay conexión con la base de datos";
        return LiveLock::Result::Unavailable;
    }
    if (motorEmbebido(gDB->gConnString)) {
        const std::string archivo = archivoDeBloqueos();
        if (archivo.empty()) {
            motivo = "no se sabe qué archivo es la base de datos";
            return LiveLock::Result::Unavailable;
        }
        std::optional<LiveLock> lock;
        const LiveLock::Result r = LiveLock::tryTake(archivo, numero, lock, motivo);
        if (r == LiveLock::Result::Taken)
            locks_[numero].archivo = std::move(lock);
        else if (r == LiveLock::Result::Unavailable)
            motivo = archivo + ": " + motivo;
        return r;
    }
    // sp_getapplock: 0 or 1 granted, -1 held by another session, anything else a failure.
    ado::Recordset rs;
    gDB->AbrirRecordset(sentencias::tomaBloqueoReserva(numero), rs);
    std::optional<int64_t> resultado;
    if (rs.State() == ado::adStateOpen && !rs.Eof())
        resultado = gFunciones->ValorCampo(rs.Fields("Resultado").Value()).toInt();
    gDB->CierraRecordset(rs);
    if (resultado && *resultado >= 0) {
        locks_[numero].servidor.emplace(numero);
        return LiveLock::Result::Taken;
    }
    if (resultado && *resultado == -1)
        return LiveLock::Result::Held;
    motivo = "el servidor no dio el bloqueo de aplicación";
    return LiveLock::Result::Unavailable;
}

void ReservasVivas::avisaSinBloqueo(int64_t numero, const std::string& motivo) const
{
    ui().msgBox("No se puede tomar el bloqueo de la reserva del Insert " + sentencias::ochoDigitos(numero) + " ("
                    + motivo + "): no se puede saber si el programa que lo reservó sigue abierto, así que se lo "
                    "trata como reservado.\r\nAvise al administrador del sistema.",
                mb::Critical, "Aviso al operador...");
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
    return r != LiveLock::Result::Taken;
}

bool ReservasVivas::toma(int64_t numero) { return !deOtroPrograma(numero); }

} // namespace kvo
