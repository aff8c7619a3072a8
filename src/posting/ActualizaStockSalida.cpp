/*
 * Sends a posting's statements to the database or gathers them in the caller's text, and keeps or
 * discards them as a whole. The calls go in order: abre, then envia for each statement, then
 * termina. Leaving scope earlier, by return or exception, makes the destructor undo the work.
 */
#include "posting/ActualizaStockSalida.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include <stdexcept>

namespace kvo {

// SQLTemp is held by reference and must outlive this object; the copy is what deshace puts back.
SalidaPosting::SalidaPosting(bool lote, std::string& SQLTemp) : lote_(lote), SQLTemp_(SQLTemp), SQLTempDado_(SQLTemp)
{
}

SalidaPosting::~SalidaPosting()
{
    if (!terminada_)
        deshace();
}

void SalidaPosting::abre()
{
    // Does nothing in a batch or when already open, so a second call starts no nested transaction.
    if (lote_ || abierta_)
        return;
    gDB->gCnn.BeginTrans();
    abierta_ = true;
}

bool SalidaPosting::envia(const std::string& sentencia, std::string& error)
{
    if (lote_) {
        SQLTemp_ += "\r" + sentencia;
        return true;
    }
    // Marked as a batch so that the connection shows nothing: the posting reports the failure once.
    gDB->EjecutaConsultaSQL(sentencia, nullptr, nullptr, true);
    return sinError(error);
}

bool SalidaPosting::envia(const Consulta& sentencia, std::string& error)
{
    if (lote_)
        throw std::logic_error("un lote reúne textos, no valores ligados");
    gDB->EjecutaConsultaSQL(sentencia.texto, sentencia.valores, nullptr, nullptr, true);
    return sinError(error);
}

bool SalidaPosting::sinError(std::string& error)
{
    if (gDB->gCnn.Errors().Count() == 0)
        return true;
    error = gDB->gCnn.Errors().Item(0).Description;
    return false;
}

bool SalidaPosting::termina(std::string& error)
{
    if (abierta_) {
        try {
            gDB->gCnn.CommitTrans();
        } catch (...) {
            error = errorOf(std::current_exception()).Description;
            // abierta_ is still true here, which is what makes deshace roll back.
            deshace();
            return false;
        }
        abierta_ = false;
    }
    terminada_ = true;
    return true;
}

void SalidaPosting::deshace() noexcept
{
    // Set first so that the destructor does not undo a second time.
    terminada_ = true;
    SQLTemp_ = SQLTempDado_;
    if (!abierta_)
        return;
    abierta_ = false;
    try {
        gDB->gCnn.RollbackTrans();
    } catch (...) {
        // A failure that ended the transaction itself leaves nothing to roll back.
    }
}

} // namespace kvo
