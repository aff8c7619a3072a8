#include "LookupFixture.h"
#include "data/DB_Dll.h"
#include "data/DatabaseCreator.h"
#include "data/Globales.h"
#include "data/ado/Connection.h"
#include "lookup/Lib_ClsCons3.h"
#include "platform/ProgramFolder.h"
#include <QString>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace kvo::test {
namespace {

// Made once per test program, copied for each test.
const std::string& demoDatabase()
{
    static const std::string path = [] {
        std::string file = programFile("demo_consultas.db");
        fs::remove(file);
        DatabaseCreator::create(file, (fs::path(sourceDir()) / "db").string(), true);
        return file;
    }();
    return path;
}

} // namespace

std::string sourceDir()
{
    if (const char* dir = std::getenv("KVO_TEST_SOURCE_DIR"))
        return dir;
    return fs::path(__FILE__).parent_path().parent_path().parent_path().string();
}

std::vector<std::string> Filas::columna(const std::string& nombre) const
{
    std::vector<std::string> out;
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
    gConsultas.release();
    if (gDB.exists() && gDB->gOpenFlag) {
        try {
            gDB->gCnn.Close();
        } catch (...) {
        }
    }
    gDB.release();
}

void LookupFixture::SetUp()
{
    releaseShared();
    fs::remove(rutaMascaras());
    file_ = programFile(std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db");
    fs::remove(file_);
    fs::copy_file(demoDatabase(), file_);
    DB_Dll& db = *gDB;
    db.gServidor = "sqlite";
    db.gDBName = file_;
    db.gUsuario = "ADMIN";
    db.gUserPassWord = "Admin.2024";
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
