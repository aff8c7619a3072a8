/*
 * Gives each lookup test a fresh SQLite copy of the demo database and clean shared objects. SetUp
 * drops what an earlier test left, copies the database and opens it through gDB; TearDown releases
 * it all again. In between, tests read statements as text, switch the masks on and register
 * callbacks for the next scripted dialog. Those callbacks must be registered before the lookup
 * runs, since the dialog opens inside that call.
 */
#include "LookupFixture.h"
#include "data/DB_Dll.h"
#include "data/Globales.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ProgramFolder.h"
#include "support/DemoDatabase.h"
#include <QString>
#include <filesystem>

namespace fs = std::filesystem;

namespace kvo::test {

std::vector<std::string> Filas::columna(const std::string& nombre) const
{
    std::vector<std::string> out;
    // The first column whose name matches gives the values; without a match the result is empty,
    // the same as for a statement with no rows.
    for (std::size_t i = 0; i < columnas.size(); ++i)
        if (QString::fromStdString(columnas[i]).compare(QString::fromStdString(nombre), Qt::CaseInsensitive) == 0) {
            for (const auto& f : filas)
                out.push_back(f[i]);
            break;
        }
    return out;
}

Filas ejecuta(const std::string& sql)
{
    Filas r;
    ado::Recordset rs;
    gDB->AbrirRecordset(sql, rs);
    // A statement that leaves no open recordset returns with `abierta` false and no columns, which
    // sets it apart from an open but empty result.
    if (rs.State() != ado::adStateOpen)
        return r;
    r.abierta = true;
    for (const auto& c : rs.columns())
        r.columnas.push_back(c.name);
    while (!rs.Eof()) {
        std::vector<std::string> fila;
        for (long i = 0; i < rs.FieldCount(); ++i)
            fila.push_back(rs.Fields(i).Value().toText());
        r.filas.push_back(std::move(fila));
        rs.MoveNext();
    }
    gDB->CierraRecordset(rs);
    return r;
}

void releaseShared()
{
    // The lookup service goes first, while the database object still exists.
    gConsultas.release();
    if (gDB.exists() && gDB->gOpenFlag) {
        // A failing Close must not keep the shared object from being released below.
        try {
            gDB->gCnn.Close();
        } catch (...) {
        }
    }
    gDB.release();
}

void LookupFixture::SetUp()
{
    // Anything still open from before is released before the database is copied and gDB is created
    // anew by its next use.
    releaseShared();
    fs::remove(rutaMascaras());
    file_ = demoDatabaseCopy(testName() + ".db");
    DB_Dll& db = *gDB;
    setSqliteLogin(db, file_, "ADMIN", "Admin.2024");
    db.OpenServerADODB();
    ASSERT_TRUE(db.gOpenFlag);
}

void LookupFixture::TearDown()
{
    releaseShared();
    fs::remove(rutaMascaras());
}

void LookupFixture::exec(const std::string& sql)
{
    gDB->gCnn.Execute(sql);
}

std::string LookupFixture::rutaMascaras()
{
    return programFile("consultas.kvd");
}

void LookupFixture::mascarasEnUso()
{
    gConsultas->gUsarMascarasConsultas = true;
    gConsultas->gRutaMascaraConsultas = rutaMascaras();
}

void LookupFixture::esperaLista(std::function<void(ScriptedListDialog&)> play)
{
    ui_.expectModal("Lib_FrmCons3", [play](ModalDialog& d) {
        auto* lista = dynamic_cast<ScriptedListDialog*>(&d);
        ASSERT_NE(lista, nullptr);
        play(*lista);
    });
}

void LookupFixture::esperaArbol(std::function<void(ScriptedTreeDialog&)> play)
{
    ui_.expectModal("Lib_FrmCons3Tree", [play](ModalDialog& d) {
        auto* arbol = dynamic_cast<ScriptedTreeDialog*>(&d);
        ASSERT_NE(arbol, nullptr);
        play(*arbol);
    });
}

} // namespace kvo::test
