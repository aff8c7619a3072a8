// DB_Dll: the adaptation of statement texts to the user and the engine.
#include "data/ConfigValues.h"
#include "data/DB_Dll.h"
#include "data/GrabaErrorAuxErr.h"
#include "data/OracleDicc.h"
#include "data/ScriptOracle.h"
#include "data/SinonimosSS.h"
#include "data/SqlText.h"
#include "data/SqlTokenizer.h"
#include "data/ado/DbException.h"
#include "data/ado/EngineSession.h"
#include <map>
#include <vector>

namespace kvo {
namespace {

// Oracle's notice that a script ended with nothing to report; not a failure.
constexpr long kAvisoOracle = 265929;

bool isTextType(int type)
{
    switch (type) {
    case ado::adBSTR:
    case ado::adChar:
    case ado::adWChar:
    case ado::adVarChar:
    case ado::adLongVarChar:
    case ado::adVarWChar:
    case ado::adLongVarWChar:
        return true;
    default:
        return false;
    }
}

// The connection as the script runner drives it. A rollback keeps the errors of the statement
// that caused it, which are the caller's report.
class Destino : public ScriptOracle::Destino {
public:
    explicit Destino(ado::Connection& cnn) : cnn_(cnn) {}

    void comienza() override { cnn_.BeginTrans(); }
    void confirma() override { cnn_.CommitTrans(); }
    void deshace() override
    {
        const std::vector<ado::Error> saved(cnn_.Errors().begin(), cnn_.Errors().end());
        auto restore = [&] {
            if (saved.empty())
                return;
            cnn_.Errors().Clear();
            for (const ado::Error& e : saved)
                cnn_.Errors().Append(e);
        };
        try {
            cnn_.RollbackTrans();
        } catch (...) {
            restore();
            throw;
        }
        restore();
    }
    long nivelTransaccion() const override { return cnn_.session().transactionLevel(); }
    long ejecuta(const std::string& sentencia, std::span<const Variant> valores) override
    {
        long afectados = -1;
        cnn_.Execute(sentencia, &afectados, -1, valores);
        return afectados;
    }

private:
    ado::Connection& cnn_;
};

} // namespace

std::string DB_Dll::SS_TSinonimos(const std::string& SQL)
{
    return SinonimosSS::adapta(SQL, {gEsAdmin, gConfidencialidad, executableName()});
}

std::string DB_Dll::ORACLE_Dicc(const std::string& Valor)
{
    if (!isOracleConnection())
        return Valor;
    // The column types come from the catalogue, and only when a date-looking value needs them.
    std::map<std::string, bool> textColumns;   // upper-case name -> text
    bool loaded = false;
    auto tipo = [&](std::string_view columna) {
        if (!loaded) {
            loaded = true;
            try {
                for (const std::string& tabla : OracleDicc::tablasNombradas(Valor))
                    for (const ado::ColumnInfo& c : gCnn.TableColumns(tabla)) {
                        const std::string key = sqltext::upper(c.name);
                        const bool text = isTextType(c.type);
                        auto [it, added] = textColumns.emplace(key, text);
                        if (!added)
                            it->second = it->second && text;   // text only when text in every table
                    }
            } catch (...) {
                // Without the catalogue every date-looking value is taken for a date, as before.
            }
        }
        auto it = textColumns.find(sqltext::upper(columna));
        if (it == textColumns.end())
            return OracleDicc::TipoColumna::Desconocido;
        return it->second ? OracleDicc::TipoColumna::Texto : OracleDicc::TipoColumna::Otro;
    };
    return OracleDicc::adapta(Valor, tipo);
}

std::string& DB_Dll::DescartaSentenciaNoOracle(std::string& Sentencia)
{
    return ScriptOracle::descarta(Sentencia);
}

void DB_Dll::EjecutaScriptOracle(std::string& Script, long& RecordsAffected, std::span<const Variant> Valores)
{
    // Another number of values than the script has markers would bind them to other statements.
    if (const size_t marcas = SqlTokenizer::markers(Script); marcas != Valores.size()) {
        ado::DbException rechazo = ado::DbException::valueCount(marcas, Valores.size(), "kvo.odbc");
        for (const ado::Error& e : rechazo.errors())
            gCnn.Errors().Append(e);   // the caller's report, as the connection leaves a server's
        throw rechazo;
    }
    Destino destino(gCnn);
    // The runner adapts each statement here and then drops those without Oracle meaning.
    ScriptOracle::ejecuta(Script, RecordsAffected, destino,
                          [this](std::string_view s) { return ORACLE_Dicc(std::string(s)); }, Valores);
    if (gCnn.Errors().Count() == 1 && gCnn.Errors().Item(0).Number == kAvisoOracle)
        gCnn.Errors().Clear();
}

} // namespace kvo
