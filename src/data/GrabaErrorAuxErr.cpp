/*
 * Records a failed statement as a row in AUX_ERR, and falls back to the error log when that insert
 * fails. GrabaErrorAuxErr gathers the field pairs, ArmaSentenciaSQL turns them into a statement
 * and the main connection runs it.
 */
#include "data/GrabaErrorAuxErr.h"
#include "data/ErrorLog.h"
#include "data/Globales.h"
#include "data/PasswordMask.h"
#include "data/StatementBuilder.h"
#include "platform/ClsEntorno.h"
#include "platform/ClsFunciones.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>
#include <filesystem>

namespace kvo {
namespace {

// Day first with a two-digit year: 5 March 2024 at 9:07 gives 05/03/24 09:07.
std::string shortDateTime(const DateTime& d)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%02d %02d:%02d", d.day(), d.month(), d.year() % 100, d.hour(),
                  d.minute());
    return buf;
}

} // namespace

const std::string& executableName()
{
    // The executable stays the same for the whole run, and every statement opened asks for its name.
    static const std::string name = [] {
        // The first call settles the name for good: made before the Qt application exists, it
        // keeps the one read from /proc/self/exe, or an empty one if that link cannot be read.
        if (QCoreApplication::instance())
            return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
        std::error_code ec;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? std::string() : exe.stem().string();
    }();
    return name;
}

void GrabaErrorAuxErr(const std::string& sql, std::string& proceso, long nativo, const std::string& descripcion)
{
    // Taken by reference, so an empty `proceso` is filled in for the caller too.
    if (proceso.empty())
        proceso = executableName();
    DB_Dll& db = *gDB;
    std::string fallo;
    try {
        ParesCampoValor pares;
        AgregaCampoValor(pares, "Proceso", Variant(proceso), "'", true);
        AgregaCampoValor(pares, "Fecha", Variant(shortDateTime(DateTime::now())), "'", false);
        AgregaCampoValor(pares, "Error", Variant(static_cast<long long>(nativo)), "", false);
        // Masking comes first, so that it works on the whole description and not on what Recorta
        // returns.
        const std::string recortada = ClsFunciones().Recorta(maskPasswords(descripcion), 250);
        AgregaCampoValor(pares, "Descripcion", Variant(recortada), "'", false);
        AgregaCampoValor(pares, "SQL", Variant(maskPasswords(sql)), "'", false);
        AgregaCampoValor(pares, "PC", Variant(ClsEntorno().NombrePC()), "'", false);
        AgregaCampoValor(pares, "Usuario", Variant(db.gUsuario), "'", false);
        LoteSentencias lote;
        ArmaSentenciaSQL(pares, lote, "AUX_ERR", false, std::string(), false);
        // Not EjecutaConsultaSQL: the row is a record and must not raise a dialog of its own.
        db.EjecutaSentencia(lote[1]);
    } catch (const ado::DbException& e) {
        fallo = std::to_string(e.error().NativeError) + " " + e.Description();
    } catch (const std::exception& e) {
        fallo = e.what();
    }
    if (!fallo.empty()) {
        // Clears the connection's error list so that the failed insert leaves nothing in it.
        db.gCnn.Errors().Clear();
        // `descripcion` goes in as received because ErrorLog::line masks the passwords of the
        // whole line; answer 0 adds no word.
        ErrorLog::append(ErrorLog::path(db.gLogErr),
                         ErrorLog::line(DateTime::now(), "GrabaErrorAuxErr",
                                        "No se pudo grabar AUX_ERR (" + fallo + "). Proceso " + proceso + " Error "
                                            + std::to_string(nativo) + " " + descripcion,
                                        0));
    }
}

} // namespace kvo
