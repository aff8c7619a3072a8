// DB_Dll: existence and value queries.
#include "data/DB_Dll.h"
#include "data/ConfigValues.h"
#include "data/ErrorResume.h"
#include "data/ExistenceQuery.h"
#include "data/Globales.h"
#include "data/QueryText.h"
#include "data/QueryValue.h"
#include "platform/NumberText.h"

namespace kvo {
namespace {

int kindOf(const Variant& tipodato)
{
    return static_cast<int>(tipodato.toInt());
}

// The caller's condition; an Empty one adds no WHERE at all.
std::optional<std::string> conditionOf(const Variant& condicion)
{
    if (condicion.isEmpty())
        return std::nullopt;
    return condicion.toText();
}

// The aggregate of a maximum or minimum query: the raw value for dates, else a number (the
// leading number of a text; 0 for Null and for an empty table).
Variant aggregate(DB_Dll& db, const std::string& sql, const char* campo, bool raw)
{
    ado::Recordset rs;
    rs.Open(db.ORACLE_Dicc(sql), db.gCnn, ado::adOpenForwardOnly, ado::adLockReadOnly, -1);
    Variant resultado;
    if (!rs.Eof()) {
        rs.MoveFirst();
        const Variant valor = rs.Fields(campo).Value();
        if (raw)
            resultado = valor.isNull() ? Variant(std::string()) : valor;
        else if (valor.isNull())
            resultado = Variant(0);
        else if (valor.isNumeric())
            resultado = valor;
        else
            resultado = Variant(NumberText::leading(valor.toText()).toDouble());
    }
    rs.Close();
    return resultado;
}

} // namespace

Variant DB_Dll::BuscaMaximo(const std::string& QueTabla, const std::string& QueCampo, const Variant& Tipo,
                            const Variant& Condicion)
{
    return aggregate(*this, QueryText::buscaMaximo(QueTabla, QueCampo, conditionOf(Condicion)), "MAYOR",
                     kindOf(Tipo) == QueryText::kFecha);
}

Variant DB_Dll::BuscaMinimo(const std::string& QueTabla, const std::string& QueCampo, const Variant& Tipo,
                            const Variant& Condicion)
{
    return aggregate(*this, QueryText::buscaMinimo(QueTabla, QueCampo, conditionOf(Condicion)), "MENOR", false);
}

Variant DB_Dll::BuscaUltimoCodigo(const std::string& QueTabla, const std::string& QueCampo, const Variant& Tipo,
                                  const std::string& Condicion)
{
    return aggregate(*this, QueryText::buscaUltimoCodigo(QueTabla, QueCampo, Condicion), "MAYOR", false);
}

bool DB_Dll::ExisteEnTablaST(const std::string& Tabla, const std::string& ValorBuscado, const std::string& Campo,
                             ado::Recordset* lrcs, const Variant& Tipodato, const std::string& Condicion,
                             bool SoloLectura, bool* Fallo)
{
    // Always over the main connection, and with no restricted views: a "@Admin_" placeholder stays.
    ExistenceQuery q{QueryText::existeEnTablaST(Tabla, ValorBuscado, Campo, kindOf(Tipodato), Condicion), *gDB};
    return q.run(lrcs, SoloLectura, Fallo);
}

bool DB_Dll::ExisteEnTabla(const std::string& Tabla, const std::string& ValorBuscado, const std::string& Campo,
                           ado::Recordset* lrcs, const Variant& Tipodato, const std::string& Condicion,
                           bool SoloLectura, bool* Fallo)
{
    // A text value is bound when the condition is the design's own (a caller's condition replaces it).
    const std::optional<std::string> ligado =
        Condicion.empty() ? QueryText::valorLigado(ValorBuscado, kindOf(Tipodato), true) : std::nullopt;
    const Variant valor[] = {ligado ? Variant(*ligado) : Variant()};
    ExistenceQuery q{SS_TSinonimos(QueryText::existeEnTabla(Tabla, ValorBuscado, Campo, kindOf(Tipodato), Condicion,
                                                            ligado.has_value())),
                     *this, std::span<const Variant>(valor, ligado ? 1 : 0)};
    return q.run(lrcs, SoloLectura, Fallo);
}

bool DB_Dll::ExisteEnTabla(std::string_view Tabla, std::string_view Condicion, std::span<const Variant> Valores)
{
    for (const TextoExistencia& t : textosExistencia_)
        if (t.tabla == Tabla && t.condicion == Condicion && t.esAdmin == gEsAdmin
            && t.confidencialidad == gConfidencialidad)
            return existeConTexto(t.sql, Valores);
    return existeConTextoNuevo(Tabla, Condicion, Valores);
}

bool DB_Dll::existeConTexto(const std::string& sql, std::span<const Variant> Valores)
{
    struct EnCurso {
        int& n;
        ~EnCurso() { --n; }
    } enCurso{++existenciasEnCurso_};
    ExistenceQuery q{sql, *this, Valores};
    return q.run(nullptr, true, nullptr);
}

// The text written for a table and condition not kept, or kept for another redirection.
[[gnu::noinline, gnu::cold]] bool DB_Dll::existeConTextoNuevo(std::string_view Tabla, std::string_view Condicion,
                                                              std::span<const Variant> Valores)
{
    std::string tabla(Tabla), condicion(Condicion);
    std::string sql = SS_TSinonimos(QueryText::existeEnTabla(tabla, {}, {}, QueryText::kTexto, condicion));
    TextoExistencia nuevo{std::move(tabla), std::move(condicion), gEsAdmin, gConfidencialidad, std::move(sql)};
    if (textosExistencia_.size() < kTextosExistencia) {
        textosExistencia_.reserve(kTextosExistencia);   // never moved while a query reads one
        textosExistencia_.push_back(std::move(nuevo));
        return existeConTexto(textosExistencia_.back().sql, Valores);
    }
    if (existenciasEnCurso_ > 0) {
        // A check asked while another waits on its error box keeps its text to itself: the other
        // one, retried, runs the text it was given.
        ExistenceQuery q{std::move(nuevo.sql), *this, Valores};
        return q.run(nullptr, true, nullptr);
    }
    TextoExistencia& escrito = textosExistencia_[reemplazaExistencia_];
    escrito = std::move(nuevo);
    reemplazaExistencia_ = (reemplazaExistencia_ + 1) % kTextosExistencia;
    return existeConTexto(escrito.sql, Valores);
}

Variant DB_Dll::DatosTabla(const std::string& Tabla, const std::string& ValorBuscado,
                           const std::string& CampoDevuelto, const std::string& Campo, const Variant& Tipodato,
                           const std::string& Condicion, bool UsaTrim, bool IgnoraError, bool* Fallo)
{
    const std::optional<std::string> ligado = QueryText::valorLigado(ValorBuscado, kindOf(Tipodato), UsaTrim);
    const Variant valor[] = {ligado ? Variant(*ligado) : Variant()};
    const std::span<const Variant> valores(valor, ligado ? 1 : 0);
    const std::string sql =
        QueryText::datosTabla(Tabla, ValorBuscado, Campo, kindOf(Tipodato), Condicion, UsaTrim, ligado.has_value());
    ado::Recordset rs;
    Variant resultado;   // stays Empty unless the field was read: no connection, or a failed query
    bool sinConexion = false;
    runSteps({[&] {
                  AbrirRecordset(sql, valores, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, true);
                  sinConexion = !gOpenFlag;
                  // AbrirRecordset has reported a failed open; a retry opens again.
                  if (!sinConexion && rs.State() != ado::adStateOpen)
                      throw ado::DbException::ado(ado::adErrObjectClosed);
              },
              [&] {
                  if (!sinConexion)
                      resultado = rs.Eof() ? std::string() : queryValueText(rs.Fields(CampoDevuelto).Value());
              },
              [&] {
                  if (rs.State() != ado::adStateClosed)
                      CierraRecordset(rs);
              }},
             [&](const ErrorInfo& e) { return IgnoraError ? Resume::Leave : resumeFor(ExistenceQuery::ask(e)); });
    if (Fallo)
        *Fallo = resultado.isEmpty();
    return resultado;
}

} // namespace kvo
