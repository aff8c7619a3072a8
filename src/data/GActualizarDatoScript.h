#pragma once
#include "data/LoteSentencias.h"
#include "platform/FunctionRef.h"
#include <cstdint>
#include <string>

namespace kvo {

// Runs the statements of `lote` on the main connection as one transaction, its values bound to
// their markers.
// - `falla`: true when the batch failed; then nothing of it stays in the database.
// - `errorNativo`: the native number of the first error; 0 after a success.
// - `aceptaDuplicado` / `aceptaReferencia`: a failure whose first error is 2627 / 547 is reported
//   without a message (it is still a failure and still rolled back).
// - `textoLote`: the transaction text as built; `textoError`: the error lines (every error, one
//   line each), or the first error's description when the failure was accepted.
// - `muestraMensaje`: show the error lines under "Aviso al Operador!".
// A failure also leaves an AUX_ERR row (the text with its bound values written in) and a line in the
// error log. A batch of blank statements
// runs nothing and leaves the outputs other than `falla` as they were.
void GActualizarDatoScript(const LoteSentencias& lote, bool& falla, long& errorNativo, bool aceptaDuplicado,
                           bool aceptaReferencia, std::string& textoLote, std::string& textoError,
                           bool muestraMensaje);

// The same run, and `identidad` receives the identity that the batch's last INSERT gave its row:
// asked inside the same batch (SCOPE_IDENTITY()), so it is never another workstation's row nor
// one that a trigger added. 0 when the batch failed, inserted nothing, or the engine has no
// identities.
void GActualizarDatoScript(const LoteSentencias& lote, bool& falla, long& errorNativo, bool aceptaDuplicado,
                           bool aceptaReferencia, std::string& textoLote, std::string& textoError,
                           bool muestraMensaje, int64_t& identidad);

// The same run (the identity asked only given `identidad`), where a refusal the caller may tell in
// its own words is asked about first: `loDiceQuienLlama` runs after the rollback, only where the
// error box is due, and true leaves the box to the caller. Everything else (the record, the log, a
// failure that stops a bulk act) is as above.
void GActualizarDatoScript(const LoteSentencias& lote, bool& falla, long& errorNativo, bool aceptaDuplicado,
                           bool aceptaReferencia, std::string& textoLote, std::string& textoError,
                           bool muestraMensaje, int64_t* identidad, FunctionRef<bool()> loDiceQuienLlama);

} // namespace kvo
