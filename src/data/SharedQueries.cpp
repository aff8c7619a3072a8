#include "data/SharedQueries.h"
#include "data/AbreConsulta.h"
#include "data/Cfg.h"
#include "data/ConfigValues.h"
#include "data/ExistenceQuery.h"
#include "data/Globales.h"
#include "data/QueryText.h"
#include "data/SqlText.h"

namespace kvo {
namespace {

// Opens the account query; a failed open (already reported by AbrirRecordset) reaches the caller.
bool findAccount(const std::string& cuenta, bool porCodigoOpcional, ado::Recordset& lrcs, bool soloLectura)
{
    abreConsulta(*gDB, QueryText::cuentaContable(cuenta, porCodigoOpcional), {}, lrcs, soloLectura);
    return !lrcs.Bof() && !lrcs.Eof();
}

DateTime wholeSeconds(const DateTime& d)
{
    return *DateTime::fromParts(d.year(), d.month(), d.day(), d.hour(), d.minute(), d.second());
}

} // namespace

bool ExisteRegistro(const std::string& Tabla, const std::string& ValorBuscado, const std::string& Campo,
                    ado::Recordset* lrcs, const Variant& Tipodato, const std::string& Condicion, bool SoloLectura,
                    bool* Fallo)
{
    DB_Dll& db = *gDB;
    ExistenceQuery q{
        db.SS_TSinonimos(QueryText::existeRegistro(Tabla, ValorBuscado, Campo, static_cast<int>(Tipodato.toInt()),
                                                   Condicion)),
        db};
    return q.run(lrcs, SoloLectura, Fallo);
}

bool ExisteCuentaContable(std::string& Cuenta, ado::Recordset& lrcs, bool SoloLectura, bool& EsCodigoOpcional)
{
    if (findAccount(Cuenta, EsCodigoOpcional, lrcs, SoloLectura)) {
        Cuenta = lrcs.Fields("Codigo").Value().toText();
        return true;
    }
    if (EsCodigoOpcional)
        return findAccount(Cuenta, false, lrcs, SoloLectura);
    if (findAccount(Cuenta, true, lrcs, SoloLectura)) {
        EsCodigoOpcional = true;
        Cuenta = lrcs.Fields("Codigo").Value().toText();
        return true;
    }
    return false;
}

DateTime ObtieneFechaServidor()
{
    std::optional<DateTime> fecha;
    try {
        // An embedded database's clock is read as its GETDATE() reads it, without a statement (a
        // bulk add asks for every article); a server's by its statement, as the date it is, never
        // through regional text.
        if (const std::optional<DateTime> reloj = gDB->gCnn.ownClock()) {
            fecha = wholeSeconds(*reloj);
        } else {
            const std::optional<Variant> valor = gDB->ValorDeFila(QueryText::fechaServidor(), "Fecha");
            if (valor && (valor->isDate() || (valor->isText() && valor->toDate() != DateTime())))
                fecha = wholeSeconds(valor->toDate());
        }
    } catch (...) {
        // Any failure leads to the fallbacks below.
    }
    if (fecha)
        return *fecha;
    try {
        if (gUtilizarFechaDia) {
            const std::string hasta = sqltext::trim(Cfg("FECHAOPERHASTA"));
            if (auto d = DateTime::parseStored(hasta))
                return d->datePart();
        }
    } catch (...) {
    }
    return wholeSeconds(DateTime::now());
}

} // namespace kvo
