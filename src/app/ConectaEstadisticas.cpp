/*
 * Opens a second connection, gDBEstadisticas, beside the main one in gDB, and reads and writes the
 * configuration table behind it. ConectaEstadisticas copies provider and server from gDB, so gDB's
 * values must be filled in first, and derives the database name through baseEstadisticasPara. Each
 * of its steps runs in a resumeNext of its own, so a throw ends that step and the next one still
 * runs. Its outcome is left in shared state: est.gOpenFlag and gTimeOut.
 */
#include "app/ConectaEstadisticas.h"
#include "app/AppSettings.h"
#include "app/ConfigRules.h"
#include "app/CreaUsuarioEstadisticas.h"
#include "app/SessionValues.h"
#include "app/StatisticsDatabaseFile.h"
#include "data/Cfg.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "data/ado/ConnectionParams.h"
#include "platform/ClsFunciones.h"
#include <exception>
#include <functional>

namespace kvo {
bool motorEmbebido(const std::string& connString)
{
    return ado::ConnectionParams::parse(connString).engineName() == "sqlite";
}

std::string baseEstadisticasPara(const std::string& servidorPrincipal, const std::string& connStringPrincipal,
                                 const std::string& baseDatos)
{
    // Either sign is enough: a server entered as " SQLite " counts, since blanks and case are
    // ignored, and so does a connection text whose engine is sqlite.
    bool embebido = sqltext::equalsNoCase(sqltext::trim(servidorPrincipal), "sqlite")
        || (!connStringPrincipal.empty() && motorEmbebido(connStringPrincipal));
    if (!embebido)
        return kBaseEstadisticas;
    return StatisticsDatabaseFile::besides(baseDatos);
}

void ConectaEstadisticas()
{
    DB_Dll& est = *gDBEstadisticas;
    DB_Dll& db = *gDB;
    // Set before anything can fail, so 360 stands when the connection does not open or the setting
    // cannot be read.
    gTimeOut = 360;
    resumeNext([&] {
        if (est.gOpenFlag) {
            est.gCnn.Close();
            est.gOpenFlag = false;
        }
    });
    // Must come before the open below, which logs in with this same user and password.
    resumeNext([&] { CreaUsuarioEstadisticas(kBaseEstadisticas, kBaseEstadisticas, AppSettings::claveEstadisticas()); });
    resumeNext([&] {
        est.gProveedor = db.pSQLOLEDB();
        est.gServidor = db.gServidor;
        est.gDBName = baseEstadisticasPara(db.gServidor, db.gConnString, db.gDBName);
        est.gUsuario = kBaseEstadisticas;
        est.gUserPassWord = AppSettings::claveEstadisticas();
    });
    resumeNext([&] { est.OpenServerADODB(false, 3, "", true, false); });
    if (est.gOpenFlag) {
        resumeNext([&] { est.gCnn.setDefaultDatabase(est.gDBName); });
        resumeNext([&] {
            // "30" gives 30 and "-5" gives 0, while "40000" exceeds 16 bits, yields no number and
            // leaves the 360 set above.
            auto n = ConfigRules::number(CfgKVO("TimeOut"));
            if (!n)
                return;
            // A negative time-out would mean "wait for ever"; it counts as no setting.
            gTimeOut = *n < 0 ? int16_t{0} : *n;
        });
        // Has to run before the fallback to 360 below, or the zero would be gone: a stored "-5" is
        // rewritten as 0 while the session works with 360.
        resumeNext([&] {
            if (gTimeOut == 0)
                GrabaCfgKVO("TimeOut", Variant(static_cast<int>(gTimeOut)), "", false, "BaseDeDatos", true);
        });
    }
    if (gTimeOut == 0)
        gTimeOut = 360;
}

std::string CfgKVO(const std::string& Clave, std::string* ValorAux)
{
    return readConfig(*gDBEstadisticas, Clave, ValorAux, "CfgKVO");
}

void GrabaCfgKVO(const std::string& Clave, const Variant& Valor, const std::string& ValorAux, bool PoliticaNegocio,
                 const std::string& Grupo, bool RecortaValor)
{
    resumeNext([&] {
        DB_Dll& est = *gDBEstadisticas;
        ClsFunciones fn;
        const std::string tabla = gTablaConfiguracion;
        const std::string donde = " WHERE CLAVE = " + sqltext::quoted(Clave);
        ado::Recordset rs;
        est.AbrirRecordset("SELECT * FROM " + tabla + " with(nolock) " + donde, rs, &est.gCnn);
        if (rs.State() != ado::adStateOpen)
            return;   // a failed open writes nothing
        // Taken while the recordset is still open; it decides between UPDATE and INSERT.
        const bool existe = !rs.Eof();
        est.CierraRecordset(rs);

        std::string valor = fn.ValorCampo(Valor).toText();
        if (RecortaValor)
            valor = sqltext::trim(valor);
        const std::string clave = sqltext::upper(sqltext::trim(Clave));
        const std::string politica = PoliticaNegocio ? "1" : "0";
        std::string sql;
        if (existe) {
            sql = "UPDATE " + tabla + " SET Grupo = " + sqltext::quoted(Grupo) + ", CLAVE = " + sqltext::quoted(clave)
                + ", VALOR = " + sqltext::quoted(valor) + ", PoliticaNegocio = " + politica;
            if (!ValorAux.empty())
                sql += ", ValorAux = " + sqltext::quoted(sqltext::trim(ValorAux));
            sql += donde;
        } else {
            // The column list and the value list test ValorAux separately, and both tests must
            // agree or the counts of columns and values would differ.
            sql = "INSERT INTO " + tabla + " (Grupo, CLAVE, VALOR, PoliticaNegocio"
                + std::string(ValorAux.empty() ? "" : ", ValorAux") + ") VALUES (" + sqltext::quoted(Grupo) + ", "
                + sqltext::quoted(clave) + ", " + sqltext::quoted(valor) + ", " + politica
                + (ValorAux.empty() ? "" : ", " + sqltext::quoted(sqltext::trim(ValorAux))) + ")";
        }
        est.EjecutaConsultaSQL(sql);
    });
}

} // namespace kvo
