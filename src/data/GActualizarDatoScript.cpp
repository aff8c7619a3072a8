#include "data/GActualizarDatoScript.h"
#include "data/BatchTransaction.h"
#include "data/DB_Dll.h"
#include "data/ado/EngineSession.h"
#include "data/ado/ErrorKind.h"
#include "data/ErrorLog.h"
#include "data/Globales.h"
#include "data/GrabaErrorAuxErr.h"
#include "data/SqlText.h"
#include "data/SqlTokenizer.h"
#include "data/StatementBuilder.h"
#include <algorithm>
#include <string_view>
#include "platform/UiService.h"

namespace kvo {
namespace {

std::string errorLines(const std::vector<ado::Error>& errores)
{
    std::string lineas;
    for (const ado::Error& e : errores)
        lineas += std::to_string(e.NativeError) + " : " + e.Description + "\r\n";
    return lineas;
}

// The identity query of the main connection's engine; empty when it has none.
std::string_view identityQuery(DB_Dll& db)
{
    try {
        if (db.gCnn.State() == ado::adStateOpen)
            return db.gCnn.session().dialect().identityQuery();
    } catch (const std::exception&) {
    }
    return {};
}

// The batch as its record keeps it: a bound value written where its marker stands, so that the
// record tells what was written. The text as run may be what was left of the batch from the failing
// statement on (Oracle's script runner): its markers are the batch's last ones.
std::string registroDe(const std::string& lote, const std::string& comoSeCorrio, std::span<const Variant> valores)
{
    if (valores.empty())
        return comoSeCorrio;
    const size_t todas = SqlTokenizer::markers(lote);
    const size_t saltados = todas - std::min(todas, SqlTokenizer::markers(comoSeCorrio));
    return conValoresEscritos(comoSeCorrio, valores.subspan(std::min(saltados, valores.size())));
}

void runBatch(const LoteSentencias& lote, bool& falla, long& errorNativo, bool aceptaDuplicado,
              bool aceptaReferencia, std::string& textoLote, std::string& textoError, bool muestraMensaje,
              int64_t* identidad, const FunctionRef<bool()>* loDiceQuienLlama = nullptr)
{
    falla = false;
    if (identidad)
        *identidad = 0;
    // A statement of blanks only is left out. The text is made at its size at once: a batch of
    // the bulk runs (a few kilobytes) is built for every article.
    auto escrita = [](const std::string& s) { return s.find_first_not_of(' ') != std::string::npos; };
    size_t largo = 0;
    for (const std::string& s : lote)
        if (escrita(s))
            largo += 1 + s.size();
    if (largo == 0)
        return;

    DB_Dll& db = *gDB;
    const std::string_view consultaIdentidad = identidad ? identityQuery(db) : std::string_view();
    static constexpr std::string_view kComienzo = "BEGIN TRANSACTION \r\r";
    // Made in the caller's string, whose room a caller that runs a batch per line keeps.
    std::string texto = std::move(textoLote);
    texto.clear();
    texto.reserve(kComienzo.size() + largo + 2 + consultaIdentidad.size());
    texto += kComienzo;
    for (const std::string& s : lote)
        if (escrita(s)) {
            texto += '\r';
            texto += s;
        }
    texto += '\r';
    if (!consultaIdentidad.empty()) {
        texto += consultaIdentidad;
        texto += '\r';
    }
    // The caller gets the batch's text however the run ends, moved: a bulk add runs a batch of
    // about a kilobyte for every line, and a copy of it here was one more for each.
    struct Entrega {
        std::string& destino;
        std::string& texto;
        ~Entrega() { destino = std::move(texto); }
    } entrega{textoLote, texto};

    for (;;) {
        std::string comoSeCorrio = texto;
        long nativo = 0;
        std::vector<ado::Error> errores;
        std::string lineas;
        bool dicho = false;
        try {
            BatchTransaction transaccion(db);
            ado::Recordset resultado;
            errores = transaccion.run(comoSeCorrio, consultaIdentidad.empty() ? nullptr : &resultado, lote.valores());
            if (errores.empty())
                errores = transaccion.commit();
            if (errores.empty()) {
                errorNativo = 0;
                if (identidad && resultado.State() == ado::adStateOpen && !resultado.Eof()) {
                    const Variant id = resultado.Fields(0L).Value();
                    *identidad = id.isNull() ? 0 : id.toInt();
                }
                return;
            }
            transaccion.rollback();
            falla = true;
            nativo = errores.front().NativeError;
            dicho = errores.front().told;
            // The engine's lines are the record's and the log's; the caller and the user get the
            // refusal in Spanish where the engine's text is not.
            lineas = errorLines(errores);
            const ado::Error& primero = errores.front();
            textoError = primero.Notice.empty() && !ado::repeats(primero) ? lineas : ado::noticeOf(primero);
            if ((aceptaDuplicado && nativo == ado::nativeDuplicateKey)
                || (aceptaReferencia && nativo == ado::nativeConstraint)) {
                textoError = errores.front().Description;
                lineas.clear();
            } else if (nativo != ado::nativeCancelledByClient && ado::BulkAct::stops(errores.front())) {
                dicho = true;   // the act it stopped tells it once, at its end
            }
        } catch (const std::exception& e) {
            // Something of our own failed around the batch; it has been rolled back by now.
            falla = true;
            ado::Error propio;
            propio.Number = ado::E_FAIL;
            propio.Description = e.what();
            propio.Source = "GActualizarDatoScript";
            const int respuesta = db.TratamientoErrores(propio, {}, "GActualizarDatoScript");
            if (respuesta == mb::Retry)
                continue;
            return;
        }

        // The user's own Cancelar of the wait is no error to keep in the database: its row would
        // only wait for the database again.
        std::string proceso;
        if (nativo != ado::nativeCancelledByClient)
            GrabaErrorAuxErr(registroDe(texto, comoSeCorrio, lote.valores()), proceso, nativo, lineas);
        int respuesta = 0;
        if (!sqltext::trim(lineas).empty() && muestraMensaje && !dicho && !(loDiceQuienLlama && (*loDiceQuienLlama)()))
            respuesta = ui().msgBox(textoError, mb::OkOnly | mb::Critical, "Aviso al Operador!");
        ErrorLog::append(ErrorLog::path(db.gLogErr),
                         ErrorLog::line(DateTime::now(), "GActualizarDatoScript", lineas.empty() ? textoError : lineas,
                                        respuesta));
        errorNativo = nativo;
        return;
    }
}

} // namespace

void GActualizarDatoScript(const LoteSentencias& lote, bool& falla, long& errorNativo, bool aceptaDuplicado,
                           bool aceptaReferencia, std::string& textoLote, std::string& textoError,
                           bool muestraMensaje)
{
    runBatch(lote, falla, errorNativo, aceptaDuplicado, aceptaReferencia, textoLote, textoError, muestraMensaje,
             nullptr);
}

void GActualizarDatoScript(const LoteSentencias& lote, bool& falla, long& errorNativo, bool aceptaDuplicado,
                           bool aceptaReferencia, std::string& textoLote, std::string& textoError,
                           bool muestraMensaje, int64_t& identidad)
{
    runBatch(lote, falla, errorNativo, aceptaDuplicado, aceptaReferencia, textoLote, textoError, muestraMensaje,
             &identidad);
}

void GActualizarDatoScript(const LoteSentencias& lote, bool& falla, long& errorNativo, bool aceptaDuplicado,
                           bool aceptaReferencia, std::string& textoLote, std::string& textoError,
                           bool muestraMensaje, int64_t* identidad, FunctionRef<bool()> loDiceQuienLlama)
{
    runBatch(lote, falla, errorNativo, aceptaDuplicado, aceptaReferencia, textoLote, textoError, muestraMensaje,
             identidad, &loDiceQuienLlama);
}

} // namespace kvo
