// Finalising an Insert of 5,000 articles into a group of three price lists (the first and third
// price every article, the second every other one): the line pages, the group query and the upserts
// of each article in a transaction of its own, then the mark; against the same statements run raw
// on SQLite in the same run, timed back to back in rounds (BenchRounds). The layer's side runs under
// the program's own UI service: its progress window follows the articles, and the events the run
// lets through repaint it, as for the user. Prints "name: ratio".
#include "data/Globales.h"
#include "data/SqlScan.h"
#include "data/SqlText.h"
#include "data/ado/sqlite/TsqlAdapter.h"
#include "offers/FinalizacionInsert.h"
#include "offers/SentenciasFinaliza.h"
#include "platform/ProcessMemory.h"
#include "support/BenchDatabase.h"
#include "support/BenchLayer.h"
#include "support/BenchProgramUi.h"
#include "support/BenchRounds.h"
#include "support/BenchSchema.h"
#include <QApplication>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

using namespace kvo;
using namespace kvo::bench;

namespace {

const char* kFile = "bench_finaliza.db";
const int kArticulos = benchSize(5000, 50);
constexpr int64_t kInsert = 9;
const long kPagina = benchSize(2000L, 20L);
const std::string kGrupo = "TRES";
const std::string kLineaGrupo = kGrupo + std::string(106, ' ') + "||||";

// The Insert's lines, open: a finalised Insert's lines are never changed, so each round starts from
// them put in again.
std::string lineasAbiertas()
{
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kArticulos)
         + ") INSERT INTO V_MV_VOLANDA (IdArticulo, DescripcionArticulo, PrecioOferta, IDInsert, Grupo) "
           "SELECT printf('%-25s', printf('%06d', 100000 + i)), printf('Artículo %d', i), i % 600 + 1, "
         + std::to_string(kInsert) + ", 'TRES' FROM n";
}

void createDatabase()
{
    createSchema(kFile, KVO_SOURCE_DIR);
    ado::Connection cn;
    cn.OpenForSetup(connectionText(kFile));
    cn.setCommandTimeout(0);   // under valgrind the fill takes longer than the default 30 s
    cn.Execute("INSERT INTO V_MA_PRECIOSCAB (IDLISTA, NOMBRE, GRUPO) VALUES ('G001', 'Uno', 'TRES'), "
               "('G002', 'Dos', 'TRES'), ('G003', 'Tres', 'TRES'), ('L001', 'Minorista', NULL)");
    const std::string n = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < "
                        + std::to_string(kArticulos) + ") ";
    for (const char* lista : {"G001", "G002", "G003", "L001"})
        cn.Execute(n + "INSERT INTO V_MA_PRECIOS (IDLISTA, NOMBRE, GRUPO, IDARTICULO, PRECIO1) SELECT '" + lista
                   + "', 'Lista', 'TRES', printf('%06d', 100000 + i), i % 700 + 2 FROM n"
                   + (std::string(lista) == "G002" ? " WHERE i % 2 = 0" : ""));
    cn.Execute(lineasAbiertas());
    cn.Close();
}

sqlite3* raw()
{
    static sqlite3* db = openRawAsLayer(kFile);
    return db;
}

// The closing message is the only prompt of a run that publishes everything.
class AlFinalizar : public BenchProgramUi {
public:
    int msgBox(const std::string& text, int, const std::string&) override
    {
        if (text.rfind("Insert Finalizado Correctamente.", 0) == 0)
            return mb::Ok;
        std::fprintf(stderr, "mensaje inesperado: %s\n", text.c_str());
        std::exit(1);
    }
};

DatosFinalizacion datos()
{
    DatosFinalizacion d;
    d.numeroTexto = "00000009";
    d.numero = kInsert;
    d.desde = "20/12/2026";
    d.hasta = "05/01/2027";
    d.itemLista = kLineaGrupo;
    d.claseOferta = 5;
    d.clasePrecioVenta = "1";
    d.tamPagina = kPagina;
    return d;
}

void layerFinaliza()
{
    if (FinalizaInsert(datos()) != FinFinalizacion::Finalizada) {
        std::fprintf(stderr, "no se finalizó\n");
        std::exit(1);
    }
}

// ---- The raw side: the same T-SQL texts, adapted and run on the library's own handle ---------

void corre(const std::string& sql, std::vector<RawCell>& cells)
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw(), sql.c_str(), -1, &st, nullptr);
    runRaw(st, cells);
    sqlite3_finalize(st);
}

// A text's statements prepared before any of them runs, conditions and both branches of an IF
// included, as the layer compiles a text whole.
using Preparadas = std::map<std::string, sqlite3_stmt*>;

void prepara(const std::vector<ado::sqlite::AdaptedStatement>& sentencias, Preparadas& hechas)
{
    using Kind = ado::sqlite::AdaptedStatement::Kind;
    auto una = [&](const std::string& sql) {
        sqlite3_stmt*& st = hechas[sql];
        if (!st)
            sqlite3_prepare_v2(raw(), sql.c_str(), -1, &st, nullptr);
    };
    for (const auto& s : sentencias) {
        if (s.kind == Kind::If) {
            una(s.condition);
            prepara(s.then, hechas);
            prepara(s.otherwise, hechas);
        } else if (s.kind == Kind::Sql) {
            una(s.text);
        }
    }
}

// The values of a batch stand in its text's order: each statement takes those of its markers, and
// the branch of an IF not taken leaves its own unused, as the layer binds them.
void liga(sqlite3_stmt* st, const std::vector<Variant>& valores, size_t& siguiente)
{
    const int n = sqlite3_bind_parameter_count(st);
    for (int i = 1; i <= n; ++i) {
        const Variant& v = valores[siguiente++];
        if (const std::string* t = v.textPtr())
            sqlite3_bind_text(st, i, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
        else
            sqlite3_bind_double(st, i, v.toAmount().toDouble());
    }
}

size_t marcas(const std::vector<ado::sqlite::AdaptedStatement>& sentencias, const Preparadas& hechas)
{
    using Kind = ado::sqlite::AdaptedStatement::Kind;
    size_t n = 0;
    for (const auto& s : sentencias)
        if (s.kind == Kind::If)
            n += sqlite3_bind_parameter_count(hechas.at(s.condition)) + marcas(s.then, hechas) + marcas(s.otherwise, hechas);
        else if (s.kind == Kind::Sql)
            n += sqlite3_bind_parameter_count(hechas.at(s.text));
    return n;
}

void corre(const std::vector<ado::sqlite::AdaptedStatement>& sentencias, const Preparadas& hechas,
           const std::vector<Variant>& valores, size_t& siguiente, std::vector<RawCell>& cells)
{
    using Kind = ado::sqlite::AdaptedStatement::Kind;
    auto una = [&](const std::string& sql) {
        sqlite3_stmt* st = hechas.at(sql);
        liga(st, valores, siguiente);
        runRaw(st, cells);
        sqlite3_clear_bindings(st);
    };
    for (const auto& s : sentencias) {
        if (s.kind == Kind::If) {
            una(s.condition);
            const bool si = !cells.empty() && std::get<int64_t>(cells.front()) != 0;
            if (!si)
                siguiente += marcas(s.then, hechas);
            corre(si ? s.then : s.otherwise, hechas, valores, siguiente, cells);
            if (si)
                siguiente += marcas(s.otherwise, hechas);
        } else if (s.kind == Kind::Sql) {
            una(s.text);
        }
    }
}

// A batch's text adapted and its statements prepared the first time it is met, and kept, as the
// layer keeps them: every article of a run sends one of two texts (lists pricing it in two or three).
struct LoteAdaptado {
    std::vector<ado::sqlite::AdaptedStatement> sentencias;
    Preparadas hechas;
};

std::map<std::string, LoteAdaptado>& lotes()
{
    static std::map<std::string, LoteAdaptado> hechos;
    return hechos;
}

// Which columns hold dates, read once per table as the layer does: the validity texts go into the
// price rows as dates on both sides.
class Catalogo : public ado::sqlite::SchemaCatalog {
public:
    const std::vector<ado::sqlite::CatalogColumn>& columnsOf(std::string_view tabla) override
    {
        const std::string clave = sqltext::upper(tabla);
        if (auto it = tablas_.find(clave); it != tablas_.end())
            return it->second;
        std::vector<ado::sqlite::CatalogColumn> columnas;
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(raw(), "SELECT name, upper(type) FROM pragma_table_info(?1)", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, clave.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(st) == SQLITE_ROW) {
            const std::string tipo = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            columnas.push_back({reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                                tipo == "DATE" || tipo == "DATETIME" || tipo == "SMALLDATETIME" || tipo == "DATETIME2"});
        }
        sqlite3_finalize(st);
        return tablas_.emplace(clave, std::move(columnas)).first->second;
    }

private:
    std::map<std::string, std::vector<ado::sqlite::CatalogColumn>> tablas_;
};

Catalogo& catalogo()
{
    static Catalogo c;
    return c;
}

// A batch as one transaction, placeholders removed, its values bound.
void transaccion(const std::string& tsql, const std::vector<Variant>& valores, std::vector<RawCell>& cells)
{
    auto [it, nuevo] = lotes().try_emplace(tsql);
    LoteAdaptado& lote = it->second;
    if (nuevo) {
        lote.sentencias = ado::sqlite::adaptTsql(SqlScan::replaceAllNoCase(tsql, "@Admin_", ""), &catalogo());
        prepara(lote.sentencias, lote.hechas);
    }
    sqlite3_exec(raw(), "BEGIN", nullptr, nullptr, nullptr);
    size_t siguiente = 0;
    corre(lote.sentencias, lote.hechas, valores, siguiente, cells);
    sqlite3_exec(raw(), "COMMIT", nullptr, nullptr, nullptr);
}

std::string texto(const RawCell& c)
{
    if (const auto* s = std::get_if<std::string>(&c))
        return *s;
    return {};
}

void rawFinaliza()
{
    std::vector<RawCell> cells;
    corre(adapted(sentencias::cuentaLineas(kInsert)), cells);
    corre(adapted(sentencias::lineasSinOferta(kInsert)), cells);
    const DatosFinalizacion d = datos();
    // The group's lists of an article: prepared once, its values bound, as the layer keeps it.
    sqlite3_stmt* listas = nullptr;
    sqlite3_prepare_v2(raw(), adapted(sentencias::listasDelGrupo()).c_str(), -1, &listas, nullptr);
    int64_t ultimo = 0;
    for (;;) {
        corre(adapted(sentencias::lineasAFinalizar(kInsert, ultimo, kPagina)), cells);
        if (cells.empty())
            break;
        const std::vector<RawCell> pagina = cells;
        for (size_t i = 0; i < pagina.size(); i += 4) {
            ultimo = std::get<int64_t>(pagina[i]);
            sentencias::PrecioArticuloLista p;
            p.idArticulo = texto(pagina[i + 1]);
            p.descripcion = texto(pagina[i + 2]);
            const RawCell& oferta = pagina[i + 3];
            p.oferta = std::holds_alternative<int64_t>(oferta) ? Amount::fromInt(std::get<int64_t>(oferta))
                                                                : Amount::fromDouble(std::get<double>(oferta));
            p.desde = d.desde;
            p.hasta = d.hasta;
            p.idInsert = kInsert;
            p.grupo = kGrupo;
            sqlite3_bind_text(listas, 1, p.idArticulo.data(), static_cast<int>(p.idArticulo.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(listas, 2, kGrupo.data(), static_cast<int>(kGrupo.size()), SQLITE_TRANSIENT);
            runRaw(listas, cells);
            std::string t;
            std::vector<Variant> valores;
            // Each list's code, name and the currency of its price (local here: the offer as typed).
            for (size_t j = 0; j + 2 < cells.size(); j += 3) {
                p.idLista = texto(cells[j]);
                p.nombre = texto(cells[j + 1]);
                t += "\r\n" + sentencias::upsertGrupo(d.claseOferta, p, valores);
            }
            transaccion(t, valores, cells);
        }
        if (static_cast<long>(pagina.size() / 4) < kPagina)
            break;
    }
    sqlite3_finalize(listas);
    transaccion(sentencias::marcaFinalizado(kInsert), {}, cells);
}

// Each side starts from the Insert's lines put in again, open, and an emptied journal: what one side
// wrote is never checkpointed into the database on the other side's time.
// The database refuses to reopen a finalised Insert: its guards are set aside for that step alone.
void reabre()
{
    std::string guardas, quita;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(raw(),
                           "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND name LIKE "
                           "'TR_V_MV_VOLANDA%FINALIZADO%'",
                           -1, &st, nullptr)
        != SQLITE_OK) {
        std::fprintf(stderr, "no se leyeron las guardas del Insert: %s\n", sqlite3_errmsg(raw()));
        std::exit(1);
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        quita += "DROP TRIGGER " + std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + ";\n";
        guardas += std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) + ";\n";
    }
    sqlite3_finalize(st);
    const std::string lineas = "BEGIN;\n" + quita + "DELETE FROM V_MV_VOLANDA WHERE IDInsert = " +
                               std::to_string(kInsert) + ";\n" + lineasAbiertas() + ";\n" + guardas + "COMMIT;\n";
    char* error = nullptr;
    if (sqlite3_exec(raw(), lineas.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        std::fprintf(stderr, "no se pudo abrir el Insert de nuevo: %s\n", error);
        std::exit(1);
    }
    sqlite3_wal_checkpoint_v2(raw(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

BenchRounds gRondas(reabre, layerFinaliza, rawFinaliza);

void Finaliza(benchmark::State& state)
{
    gRondas.run(state);
}

int64_t uno(const std::string& sql)
{
    return rawInteger(raw(), sql);
}

std::string fechas()
{
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(raw(), "SELECT MIN(FHOFERTADESDE) || '|' || MAX(FHOFERTAHASTA) FROM V_MA_PRECIOS WHERE IDINSERT = 9",
                       -1, &st, nullptr);
    std::string v = sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0)
        ? reinterpret_cast<const char*>(sqlite3_column_text(st, 0)) : "";
    sqlite3_finalize(st);
    return v;
}

// What a run leaves: every article's offer in the lists that price it, the Insert marked.
bool publicado()
{
    return uno("SELECT COUNT(*) FROM V_MA_PRECIOS WHERE IDINSERT = 9 AND PRECIO5 > 0 AND IDLISTA LIKE 'G%'")
               == kArticulos * 5 / 2
        && uno("SELECT COUNT(*) FROM V_MA_PRECIOS WHERE IDLISTA = 'L001' AND IDINSERT IS NOT NULL") == 0
        && uno("SELECT COUNT(*) FROM V_MV_VOLANDA WHERE Finalizado = 1") == kArticulos;
}

} // namespace

BENCHMARK(Finaliza)->Unit(benchmark::kMillisecond)->Iterations(benchSize(15, 1));

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    keepFreedMemory();   // as the program's process does: both sides run under it
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    AlFinalizar ui;
    UiScope scope(ui);
    createDatabase();
    openLayer(kFile);
    // Both sides publish the same rows.
    rawFinaliza();
    if (!publicado()) {
        std::fprintf(stderr, "el lado directo no publicó todo\n");
        return 1;
    }
    const std::string fechasDirectas = fechas();
    sqlite3_exec(raw(), "UPDATE V_MA_PRECIOS SET PRECIO5 = NULL, IDINSERT = NULL, FHOFERTADESDE = NULL", nullptr,
                 nullptr, nullptr);
    reabre();
    if (FinalizaInsert(datos()) != FinFinalizacion::Finalizada || !publicado() || fechas() != fechasDirectas) {
        std::fprintf(stderr, "fechas: %s / %s\n", fechasDirectas.c_str(), fechas().c_str());
        std::fprintf(stderr, "la finalización no publicó todo\n");
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    gRondas.print("offers_finaliza_5000_en_grupo_de_tres");
    for (auto& [texto, lote] : lotes())
        for (auto& [sql, st] : lote.hechas)
            sqlite3_finalize(st);
    sqlite3_close(raw());
    gDB.release();
    return 0;
}
