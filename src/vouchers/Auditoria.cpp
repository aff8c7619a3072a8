/*
 * Writes one audit row for an action on a voucher, or hands its INSERT statement to the caller.
 * ActualizaBuchon takes the clock, user, machine and program name from entornoDelPrograma, lets
 * sentenciaAuditoria build the text, and then runs or returns it. A substitute environment, once
 * set, replaces all four values until it is cleared.
 */
#include "vouchers/Auditoria.h"
#include "app/Formato.h"
#include "app/SessionValues.h"
#include "app/SharedObjects.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "data/StatementBuilder.h"
#include <QCoreApplication>
#include <QFileInfo>

namespace kvo {
namespace {

// Not owned: whoever sets it must keep the object alive until it is set back to null.
const EntornoAuditoria* gEntornoPrueba = nullptr;

std::string nombreDelPrograma()
{
    // Qt knows the program's path only once the application object exists; before that the name is
    // empty.
    if (!QCoreApplication::instance())
        return {};
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
}

} // namespace

EntornoAuditoria entornoDelPrograma()
{
    if (gEntornoPrueba)
        return *gEntornoPrueba;
    // The clock is passed as a function, so the time is taken when the statement is built, not
    // when the environment is.
    return {[] { return DateTime::now(); }, gUsuarioLogeado, gEntorno->NombrePC(), nombreDelPrograma()};
}

DateTime ahoraDelPrograma()
{
    return gEntornoPrueba ? gEntornoPrueba->ahora() : DateTime::now();
}

void setEntornoAuditoria(const EntornoAuditoria* entorno)
{
    gEntornoPrueba = entorno;
}

// Only builds text and does not touch the database. An entry number that cannot be converted
// throws, which the caller turns into a false result.
std::string sentenciaAuditoria(const std::string& tc, const std::string& SucNroLetra,
                               const std::string& IdComplemento, bool lEsAlta, bool lEsModificacion,
                               const std::string& NroAsiento, const EntornoAuditoria& entorno)
{
    auto quoted = [](std::string_view v) { return sqltext::quoted(v); };
    const std::string clave = gFunciones->FormatoClave(Variant(std::string(recorta(tc))), 4);
    // The complement goes in bare: read as a number it can neither break the statement nor be blank.
    const std::string complemento = sqltext::generalNumber(IdComplemento);
    // lEsAlta wins if both flags are set; with neither, the action is 'B'.
    const char* accion = lEsAlta ? "'A'" : lEsModificacion ? "'M'" : "'B'";
    ParesCampoValor pares = {
        {"TC", quoted(clave)},
        {"IdComprobante", quoted(SucNroLetra)},
        {"IdComplemento", complemento},
        {"Tipo_accion", accion},
        {"FECHAHORA", quoted(formatDateTime(entorno.ahora(), FormatoFechaHora()))},
        {"Usuario", quoted(entorno.usuario)},
        {"PC", quoted(entorno.pc)},
        {"SYSTEMUSER", quoted(entorno.programa)},
        {"NUMEROASIENTO", gFunciones->TextoAMoneda(NroAsiento).toPlainString()},
    };
    std::string sql = " INSERT INTO V_MV_CPTEACCIONES ";
    ArmaListaInsert(sql, pares, true);
    return sql;
}

bool ActualizaBuchon(const std::string& tc, const std::string& SucNroLetra, const std::string& IdComplemento,
                     bool lEsAlta, bool lEsModificacion, bool GeneraSentencia, std::string* SentenciaSQL,
                     const std::string& NroAsiento)
{
    std::string sql;
    try {
        sql = sentenciaAuditoria(tc, SucNroLetra, IdComplemento, lEsAlta, lEsModificacion, NroAsiento,
                                 entornoDelPrograma());
    } catch (...) {
        // An entry number beyond the amount range: no row rather than a wrong one.
        return false;
    }
    // The caller runs the statement itself on this path, so true means only that it was built. A
    // null SentenciaSQL is accepted.
    if (GeneraSentencia) {
        if (SentenciaSQL)
            *SentenciaSQL = sql;
        return true;
    }
    // Starts at zero, so a call that reports no count gives false. It runs outside the try block,
    // so an exception from the database reaches the caller.
    long escritas = 0;
    gDB->EjecutaConsultaSQL(sql, &escritas);
    return escritas == 1;
}

} // namespace kvo
