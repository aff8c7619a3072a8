// DB_Dll: schema checks, type classes of field types and object-name helpers.
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include <algorithm>
#include <initializer_list>
#include <stdexcept>

namespace kvo {
namespace {

// Compares a type code with a fixed list; the type-class checks below all come through here.
bool isOneOf(const Variant& code, std::initializer_list<int> codes)
{
    // A value that is neither number nor text belongs to no list, so it answers false before toInt
    // is asked for a code.
    if (!code.isNumeric() && !code.isText())
        return false;
    const int64_t c = code.toInt();
    return std::find(codes.begin(), codes.end(), c) != codes.end();
}

// The code lists of the type classes share no value, so a code falls into one class at most.
constexpr std::initializer_list<int> kDateCodes{7, 64, 133, 134, 135, 137};
constexpr std::initializer_list<int> kTextCodes{8, 129, 130, 200, 201, 202, 203};

// The default that lets a Not Null column be added to a table that already has rows; empty when
// the type has no obvious one.
std::string defaultFor(const std::string& tipo)
{
    std::string base = sqltext::upper(sqltext::trim(tipo));
    // "varchar(50)" becomes "VARCHAR"; without a parenthesis find gives npos and the whole text
    // stays. The second trim is for "DECIMAL (10,2)", whose cut leaves a trailing space.
    base = base.substr(0, base.find('('));
    base = sqltext::trim(base);
    static const std::initializer_list<const char*> texts{"CHAR", "VARCHAR", "NCHAR", "NVARCHAR", "TEXT", "NTEXT",
                                                          "SYSNAME"};
    static const std::initializer_list<const char*> numbers{"BIT", "TINYINT", "SMALLINT", "INT", "INTEGER", "BIGINT",
                                                            "DECIMAL", "NUMERIC", "MONEY", "SMALLMONEY", "FLOAT",
                                                            "REAL"};
    static const std::initializer_list<const char*> dates{"DATETIME", "SMALLDATETIME", "DATE", "DATETIME2"};
    auto in = [&](const std::initializer_list<const char*>& names) {
        return std::any_of(names.begin(), names.end(), [&](const char* n) { return base == n; });
    };
    // Two quote characters, not an empty string: AddField takes an empty result as having no
    // default.
    if (in(texts))
        return "''";
    if (in(numbers))
        return "0";
    if (in(dates))
        return "'01/01/1900'";
    return {};
}

// Gives the error dialog one kind of error for whatever was caught. A database exception keeps its
// own number and source; the rest get E_FAIL, since TratamientoErrores returns at once, without
// dialog or log, when the number is 0.
ado::Error errorOf(const std::exception& e)
{
    if (const auto* db = dynamic_cast<const ado::DbException*>(&e))
        return db->error();
    ado::Error err;
    err.Number = ado::E_FAIL;
    err.Description = e.what();
    err.Source = "DB_Dll";
    return err;
}

} // namespace

bool DB_Dll::adodate(const Variant& Qtype) { return isOneOf(Qtype, kDateCodes); }
bool DB_Dll::ADOText(const Variant& Qtype) { return isOneOf(Qtype, kTextCodes); }
std::string DB_Dll::ADOComilla(const Variant& Qtype) { return adodate(Qtype) || ADOText(Qtype) ? "'" : ""; }
bool DB_Dll::ADONumeric(const Variant& Qtype)
{
    return isOneOf(Qtype, {2, 3, 4, 5, 14, 16, 17, 18, 19, 20, 21, 131});
}
// Code 6 is not in ADONumeric's list, so a caller that wants every amount has to ask both.
bool DB_Dll::ADOCurrency(const Variant& Qtype) { return isOneOf(Qtype, {6}); }
bool DB_Dll::ADOBoolean(const Variant& Qtype) { return isOneOf(Qtype, {11}); }

// Splits at the first point: "Clientes.Nombre" gives "Clientes" for part 0 and "Nombre" for any
// other part. Without a point, part 0 throws and the others return the whole name.
std::string DB_Dll::stSTF(std::string& rsName, int rnPart)
{
    const size_t point = rsName.find('.');
    // With two points or more nothing is split: StripOwner cuts the first piece off, in the
    // caller's own string as well.
    if (std::count(rsName.begin(), rsName.end(), '.') >= 2)
        return StripOwner(rsName);
    if (rnPart == 0) {
        if (point == std::string::npos)
            throw std::invalid_argument("stSTF: el nombre no tiene tabla y campo");
        return rsName.substr(0, point);
    }
    return point == std::string::npos ? rsName : rsName.substr(point + 1);
}

// Only a name with a space that does not already start with "[" is wrapped, so a second call
// changes nothing.
std::string DB_Dll::AddBrackets(const std::string& rObjName)
{
    if (rObjName.find(' ') != std::string::npos && rObjName.rfind('[', 0) != 0)
        return "[" + rObjName + "]";
    return rObjName;
}

std::string DB_Dll::StripConnect(const std::string& rsTblName)
{
    const size_t arrow = rsTblName.find("->");
    if (arrow == std::string::npos)
        return rsTblName;
    // With the arrow at 0, arrow - 1 would wrap round and substr would return the whole text.
    if (arrow == 0)
        throw std::invalid_argument("StripConnect: falta el nombre de la tabla");
    // The character before the arrow goes too: in "Clientes -> Ventas" the arrow is at 9, and the
    // first 8 characters are "Clientes".
    return rsTblName.substr(0, arrow - 1);
}

std::string DB_Dll::StripBrackets(const std::string& rsObjName)
{
    if (rsObjName.rfind('[', 0) != 0)
        return rsObjName;
    if (rsObjName.size() == 1)
        throw std::invalid_argument("StripBrackets: nombre incompleto");
    return rsObjName.substr(1, rsObjName.size() - 2);
}

// Changes the caller's string besides returning it; "dbo.Clientes" leaves "Clientes" in both.
std::string DB_Dll::StripOwner(std::string& rsTblName)
{
    const size_t point = rsTblName.find('.');
    if (point != std::string::npos)
        rsTblName = rsTblName.substr(point + 1);
    return rsTblName;
}

// Returns the folder without its last separator: "datos/kvo.db" gives "datos". A name with no
// separator, or with only a leading one, gives an empty text.
std::string DB_Dll::StripFileName(const std::string& rsFileName)
{
    // Paths here are written with "/", those of the suite's settings with "\".
    const size_t last = rsFileName.find_last_of("\\/");
    if (last == std::string::npos || last == 0)
        return {};
    return rsFileName.substr(0, last);
}

// A given default goes into the statement as it stands, so text must bring its own quotes.
// Clientes, Saldo, MONEY, no nulls and an empty default end in "CONSTRAINT DF_Clientes_Saldo
// DEFAULT (0)".
void DB_Dll::AddField(const std::string& Tabla, const std::string& Campo, const std::string& Tipo,
                      bool PermiteNulos, const Variant& ValorDefault)
{
    const std::string nulos = PermiteNulos ? " Null " : " Not Null ";
    std::string valor;
    if (ValorDefault.isNull())
        valor = "NULL";
    else if (!ValorDefault.isEmpty())
        valor = ValorDefault.toText();
    else if (!PermiteNulos)
        valor = defaultFor(Tipo);
    // A nullable column with no default given gets no constraint, nor does a Not Null one whose
    // type defaultFor does not know.
    const bool conDefault = !ValorDefault.isEmpty() || !valor.empty();
    const std::string restriccion = conDefault
        ? " CONSTRAINT DF_" + sqltext::trim(Tabla) + "_" + sqltext::trim(Campo) + " DEFAULT (" + valor + ")"
        : std::string();
    // EjecutaConsultaSQL shows a failure itself and never throws; VerCampoDB looks again afterwards.
    EjecutaConsultaSQL("ALTER TABLE dbo." + Tabla + " ADD " + Campo + " " + Tipo + nulos + restriccion);
}

bool DB_Dll::ExisteTablaDB(const std::string& Tabla)
{
    const std::string buscada = sqltext::trim(Tabla);
    for (;;) {
        try {
            for (const std::string& nombre : gCnn.TableNames())
                if (sqltext::equalsNoCase(sqltext::trim(nombre), buscada))
                    return true;
            return false;
        } catch (const std::exception& e) {
            // Answer 4 is Retry, which reads the names again; any other answer returns false,
            // which then means "not known" rather than "not there".
            if (gDB->TratamientoErrores(errorOf(e), {}, "VerificaCampos") != 4)
                return false;
        }
    }
}

bool DB_Dll::ExisteCampoDB(const std::string& Tabla, const std::string& Campo)
{
    // On Oracle the column is taken as present without looking, so VerCampoDB never reaches
    // AddField there.
    if (sqltext::containsNoCase(gDB->gProveedor, "ORACLE"))
        return true;
    const std::string buscado = sqltext::trim(Campo);
    for (;;) {
        try {
            for (const ado::ColumnInfo& c : gCnn.TableColumns(Tabla))
                if (sqltext::equalsNoCase(sqltext::trim(c.name), buscado))
                    return true;
            return false;
        } catch (const std::exception& e) {
            if (gDB->TratamientoErrores(errorOf(e), {}, "VerificaCampos") != 4)
                return false;
        }
    }
}

// A missing table ends the check even with Agregar, as only columns are added here. Tipo,
// PermiteNulos and ValorDefault matter only when the column is missing and Agregar is set.
bool DB_Dll::VerCampoDB(const std::string& Tabla, const std::string& Campo, bool Agregar, const std::string& Tipo,
                        bool PermiteNulos, const Variant& ValorDefault)
{
    if (!ExisteTablaDB(Tabla))
        return false;
    if (ExisteCampoDB(Tabla, Campo))
        return true;
    if (!Agregar)
        return false;
    AddField(Tabla, Campo, Tipo, PermiteNulos, ValorDefault);
    return ExisteCampoDB(Tabla, Campo);
}

} // namespace kvo
