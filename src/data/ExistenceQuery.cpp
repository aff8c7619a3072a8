/*
 * Answers whether a query returns a row, through runSteps so that a failing step is put to the
 * user. A caller's recordset is closed, reopened on the translated text and left open; without one
 * the connection is asked directly through hasRow.
 */
#include "data/ExistenceQuery.h"
#include "data/DB_Dll.h"
#include "data/ErrorResume.h"
#include "data/PasswordMask.h"
#include "platform/UiService.h"
#include <optional>

namespace kvo {

int ExistenceQuery::ask(const ErrorInfo& error)
{
    return ui().msgBox(maskPasswords(error.Description), mb::AbortRetryIgnore | mb::Critical, "Aviso al Operador");
}

bool ExistenceQuery::run(ado::Recordset* lrcs, bool soloLectura, bool* fallo)
{
    bool existe = false;
    // Set only by the step that reads the answer, so it tells a failed query from one without
    // rows.
    bool respondida = false;
    auto onError = [](const ErrorInfo& e) { return resumeFor(ask(e)); };
    if (lrcs) {
        // Starts as the untranslated text, which is what gets opened if ORACLE_Dicc fails and the
        // user ignores it.
        std::string texto = sql_;
        runSteps({[&] {
                      if (lrcs->State() != ado::adStateClosed)
                          lrcs->Close();
                  },
                  [&] { texto = db_.ORACLE_Dicc(sql_); },
                  [&] {
                      // Not read-only: the cursor and lock the caller's recordset carries.
                      const long cursor = soloLectura ? ado::adOpenForwardOnly : lrcs->CursorType();
                      const long lock = soloLectura ? ado::adLockReadOnly : lrcs->LockType();
                      lrcs->Open(texto, db_.gCnn, cursor, lock, -1, valores_);
                  },
                  [&] {
                      existe = !lrcs->Bof() && !lrcs->Eof();
                      respondida = true;
                  }},
                 onError);
    } else {
        // Only whether a row came is read, not its cells. The steps fail as a recordset's would:
        // on a closed connection, then reading and closing what never opened.
        std::optional<bool> fila;
        // Declared outside the steps because `delMotor` may point into it when hasRow runs.
        std::string adaptado;
        const std::string* delMotor = &sql_;
        runSteps(
            onError, [&] { delMotor = &db_.textoDelMotor(sql_, adaptado); },
            [&] { fila = db_.gCnn.hasRow(*delMotor, valores_); },
            [&] {
                // After an ignored hasRow this throws, and Retry throws again since `fila` stays
                // empty; ignoring here and in the next step returns false with `fallo` true.
                if (!fila)
                    throw ado::DbException::ado(ado::adErrObjectClosed);
                existe = *fila;
                respondida = true;
            },
            [&] {
                if (!fila)
                    throw ado::DbException::ado(ado::adErrObjectClosed);
            });
    }
    if (fallo)
        *fallo = !respondida;
    return existe;
}

} // namespace kvo
