#pragma once
#include "platform/DateTime.h"
#include <functional>
#include <string>

namespace kvo {

// Who and where an audit row is written from. The program's own by default; tests put theirs.
struct EntornoAuditoria {
    std::function<DateTime()> ahora;   // the clock
    std::string usuario;               // the logged user
    std::string pc;                    // the workstation
    std::string programa;              // the executable's name, without folder or extension
};

// The environment of this run: now, gUsuarioLogeado, the workstation name and the executable.
EntornoAuditoria entornoDelPrograma();
// The environment's clock alone: a row written for each line needs the time, not the workstation's
// name (a system call) nor the copies of the user and the program.
DateTime ahoraDelPrograma();
// Puts an environment in place of the program's for what follows (nullptr: the program's again).
void setEntornoAuditoria(const EntornoAuditoria* entorno);

// The audit row of a voucher action (A created, M changed, B removed; creation wins) as the
// INSERT into V_MV_CPTEACCIONES. The complement is written as a number (blank is 0), the entry
// number as an amount with a point, the texts quoted with their apostrophes doubled.
std::string sentenciaAuditoria(const std::string& tc, const std::string& SucNroLetra,
                               const std::string& IdComplemento, bool lEsAlta, bool lEsModificacion,
                               const std::string& NroAsiento, const EntornoAuditoria& entorno);

// Builds the audit row in the current environment and, unless GeneraSentencia, runs it on the
// main connection. Returns whether the row was written (true when only the text was asked for).
bool ActualizaBuchon(const std::string& tc, const std::string& SucNroLetra, const std::string& IdComplemento,
                     bool lEsAlta, bool lEsModificacion, bool GeneraSentencia = true,
                     std::string* SentenciaSQL = nullptr, const std::string& NroAsiento = {});

} // namespace kvo
