#include "data/ExistenceQuery.h"
#include "data/DB_Dll.h"
#include "data/ErrorResume.h"
#include "data/PasswordMask.h"
#include "platform/UiService.h"

namespace kvo {

int ExistenceQuery::ask(const ErrorInfo& error)
{
    return ui().msgBox(maskPasswords(error.Description), mb::AbortRetryIgnore | mb::Critical, "Aviso al Operador");
}

bool ExistenceQuery::run(ado::Recordset* lrcs, bool soloLectura, bool* fallo)
{
    bool existe = false;
    bool respondida = false;
    std::string texto = sql_;
    auto onError = [](const ErrorInfo& e) { return resumeFor(ask(e)); };
    if (lrcs) {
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
        ado::Recordset rs;
        runSteps({[&] { texto = db_.ORACLE_Dicc(sql_); },
                  [&] { rs.Open(texto, db_.gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, valores_); },
                  [&] {
                      existe = !rs.Bof() && !rs.Eof();
                      respondida = true;
                  },
                  [&] { rs.Close(); }},
                 onError);
    }
    if (fallo)
        *fallo = !respondida;
    return existe;
}

} // namespace kvo
