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

bool ExistenceQuery::run(ado::Recordset* lrcs, bool soloLectura, DB_Dll* oracle, bool* fallo)
{
    bool existe = false;
    bool respondida = false;
    auto onError = [](const ErrorInfo& e) { return resumeFor(ask(e)); };
    if (lrcs) {
        runSteps({[&] {
                      if (lrcs->State() != ado::adStateClosed)
                          lrcs->Close();
                  },
                  [&] {
                      // Not read-only: the cursor and lock the caller's recordset carries.
                      const long cursor = soloLectura ? ado::adOpenForwardOnly : lrcs->CursorType();
                      const long lock = soloLectura ? ado::adLockReadOnly : lrcs->LockType();
                      lrcs->Open(sql_, cnn_, cursor, lock, -1);
                  },
                  [&] {
                      existe = !lrcs->Bof() && !lrcs->Eof();
                      respondida = true;
                  }},
                 onError);
    } else {
        ado::Recordset rs;
        std::string texto = sql_;
        runSteps({[&] {
                      if (oracle)
                          texto = oracle->ORACLE_Dicc(sql_);
                  },
                  [&] { rs.Open(texto, cnn_, ado::adOpenForwardOnly, ado::adLockReadOnly, -1); },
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
