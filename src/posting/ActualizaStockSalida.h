#pragma once
#include "data/Consulta.h"
#include <string>

namespace kvo {

// Where the statements of a posting go. Direct mode runs each at once inside one transaction of
// the main connection, opened by abre(); batch mode appends each to SQLTemp after a carriage
// return. Either way a posting that does not reach termina() leaves nothing: the transaction is
// rolled back, or SQLTemp is given back as it came.
class SalidaPosting {
public:
    SalidaPosting(bool lote, std::string& SQLTemp);
    ~SalidaPosting();
    SalidaPosting(const SalidaPosting&) = delete;
    SalidaPosting& operator=(const SalidaPosting&) = delete;

    bool lote() const { return lote_; }
    // Begins the transaction of direct mode. Errors reach the caller.
    void abre();
    // Runs or gathers the statement. False when it failed, with the first error's description.
    bool envia(const std::string& sentencia, std::string& error);
    // Runs the statement with its values bound, in direct mode only (a batch gathers texts).
    bool envia(const Consulta& sentencia, std::string& error);
    // Commits. False when the commit failed (everything is then rolled back).
    bool termina(std::string& error);
    // Undoes the posting now.
    void deshace() noexcept;

private:
    // True when the last statement left no error; else false, with the first one's description.
    static bool sinError(std::string& error);

    bool lote_;
    std::string& SQLTemp_;
    std::string SQLTempDado_;
    bool abierta_ = false;
    bool terminada_ = false;
};

} // namespace kvo
