/*
 * Searches for an article by running queries one after another in the caller's recordset until one
 * returns a row. The typed text is first analysed into code, lot, quantity and amount, then the
 * article and barcode queries run, then the supplier's if an account was given. Consultas runs
 * each query, puts failures to the user and reports a row, no row or a wish to leave, which ends
 * the whole search. The result is filled in along the way, so callers must test `encontrado`
 * before relying on the code or unit in it.
 */
#include "app/BuscaArticulo.h"
#include "app/ConsultasArticulo.h"
#include "app/Formato.h"
#include "data/AbreConsulta.h"
#include "data/ConfigValues.h"
#include "data/DB_Dll.h"
#include "data/ErrorResume.h"
#include "data/Globales.h"
#include "data/GrabaErrorAuxErr.h"
#include "data/ado/Constants.h"
#include "platform/ClsFunciones.h"
#include <QFileInfo>
#include <array>
#include <span>

namespace kvo {

std::string gMascaraBalanza;
std::string gDecimalesBalanza;

namespace {

// The two executable names of the suite's article-master program.
constexpr std::array<std::string_view, 2> kMaestroDeArticulos{"kvoarticulos", "maestroarticulos"};

// Used after a failure, when the recordset may be closed or broken; an exception from asking about
// its state counts as no row.
bool tieneFila(ado::Recordset& rs)
{
    try {
        return rs.State() == ado::adStateOpen && !rs.Eof();
    } catch (const std::exception&) {
        return false;
    }
}

// Runs the queries of one search in the caller's recordset.
class Consultas {
public:
    enum class Resultado { Fila, SinFila, Abandonar };

    Consultas(DB_Dll& db, ado::Recordset& rs, bool soloLectura)
        : db_(db), rs_(rs), soloLectura_(soloLectura)
    {
    }

    // Opens the query with its values bound; a row sets `udBase`. A failure is put to the user:
    // retry, go on as if the query had found nothing, or leave the search.
    Resultado consulta(const std::string& sql, std::span<const Variant> valores, std::string& udBase)
    {
        // Repeats until there is an outcome: a retry opens the query again from the start.
        for (;;) {
            try {
                abreConsulta(db_, sql, valores, rs_, soloLectura_);
                if (rs_.Eof())
                    return Resultado::SinFila;
                // Written only when there is a row, so a query that finds nothing leaves the unit
                // of an earlier one in place.
                udBase = funciones_.ValorCampo(rs_.Fields("UdBase").Value()).toText();
                return Resultado::Fila;
            } catch (...) {
                switch (resumeFor(funciones_.DialogoError(errorOf(std::current_exception())))) {
                case Resume::Retry:
                    continue;
                case Resume::Next:
                    // The failure may have come from reading UdBase after the query opened well.
                    // The row is then still there and counts as found, with `udBase` unchanged.
                    return tieneFila(rs_) ? Resultado::Fila : Resultado::SinFila;
                case Resume::Leave:
                    return Resultado::Abandonar;
                }
            }
        }
    }

    // A column of the current row as text; a failure is put to the user like a query's.
    std::optional<std::string> campo(const char* nombre)
    {
        for (;;) {
            try {
                return funciones_.ValorCampo(rs_.Fields(nombre).Value()).toText();
            } catch (...) {
                switch (resumeFor(funciones_.DialogoError(errorOf(std::current_exception())))) {
                case Resume::Retry:
                    continue;
                case Resume::Next:
                    return std::string();
                case Resume::Leave:
                    return std::nullopt;
                }
            }
        }
    }

private:
    DB_Dll& db_;
    ado::Recordset& rs_;
    bool soloLectura_;
    ClsFunciones funciones_;
};

} // namespace

bool esMaestroDeArticulos(const std::string& ejecutable)
{
    std::string nombre = QFileInfo(QString::fromStdString(ejecutable)).fileName().toStdString();
    // Drops the extension in either case, so "KVOArticulos.EXE" matches "kvoarticulos". A name
    // that is just ".exe" is too short to be cut.
    if (nombre.size() > 4 && igualSinMayusculas(std::string_view(nombre).substr(nombre.size() - 4), ".exe"))
        nombre.resize(nombre.size() - 4);
    for (std::string_view m : kMaestroDeArticulos)
        if (igualSinMayusculas(nombre, m))
            return true;
    return false;
}

// Copies the globals as they are at the call, so later changes to them do not reach options
// already taken.
OpcionesCodigo opcionesDeSesion()
{
    OpcionesCodigo o;
    o.maestroArticulos = esMaestroDeArticulos(executableName());
    o.asignaLoteAutomatico = gAsignaLoteAutomatico;
    o.mascaraBalanza = gMascaraBalanza;
    o.decimalesBalanza = gDecimalesBalanza;
    return o;
}

ArticuloEncontrado BuscaArticuloPorCodigo(DB_Dll& db, const BusquedaArticulo& busqueda, ado::Recordset& lrcs,
                                          const OpcionesCodigo& opciones)
{
    const CodigoAnalizado analizado = AnalizaCodigoArticulo(busqueda.codigo, busqueda.esCodigoBarra, opciones);
    ArticuloEncontrado r;
    r.codigo = analizado.codigo;
    r.esCodigoBarra = analizado.esCodigoBarra;
    r.cantidad = analizado.cantidad;
    r.importe = analizado.importe;
    Consultas consultas(db, lrcs, busqueda.soloLectura);
    using R = Consultas::Resultado;

    // Needs the recordset on the article's row. `encontrado` is set last: if the user leaves at
    // either column, the result stays not found, though `codigo` may already hold the article's
    // id.
    auto terminaEncontrado = [&]() -> ArticuloEncontrado& {
        if (auto id = consultas.campo("IdArticulo"))
            r.codigo = *id;
        else
            return r;
        if (auto descripcion = consultas.campo("Descripcion")) {
            r.descripcion = *descripcion;
            r.encontrado = true;
        }
        return r;
    };

    // Codes such as "12A45" are article codes too: the whole text comes before the lot split.
    if (analizado.codigoSinSepararLote) {
        // Bound alone and apart from the split code: if "12A45" is itself an article, it is
        // returned here with no lot.
        const Variant entero[] = {ConsultasArticulo::clave(*analizado.codigoSinSepararLote)};
        const R paso = consultas.consulta(ConsultasArticulo::porCodigo(), entero, r.udBase);
        if (paso == R::Fila)
            return terminaEncontrado();
        if (paso == R::Abandonar)
            return r;
    }
    // Set only once the whole text has failed as a code; earlier, an article found by its full
    // code would carry a lot it does not have.
    r.nroLote = analizado.nroLote;

    // The code's key first; the supplier's statements bind a second value after it.
    Variant valores[] = {ConsultasArticulo::clave(r.codigo), Variant()};
    // A view of the first element only, so these statements get one value; the supplier's get the
    // whole array.
    const std::span<const Variant> codigo(valores, 1);
    for (const std::string& sql : ConsultasArticulo::secuencia(r.esCodigoBarra)) {
        const R paso = consultas.consulta(sql, codigo, r.udBase);
        if (paso == R::Fila)
            return terminaEncontrado();
        if (paso == R::Abandonar)
            return r;
    }

    const std::string cuenta(recorta(busqueda.cuentaProveedor));
    // The supplier's queries need an account; a blank one ends the search as not found.
    if (cuenta.empty())
        return r;
    const std::string lista(recorta(busqueda.idLista));
    if (!lista.empty()) {
        // The second value is the list's key here and is replaced by the account further down; the
        // first stays the typed code's key.
        valores[1] = ConsultasArticulo::claveLista(lista);
        const R paso = consultas.consulta(ConsultasArticulo::enListaDeProveedor(), valores, r.udBase);
        if (paso == R::Abandonar)
            return r;
        if (paso == R::Fila) {
            const std::optional<std::string> id = consultas.campo("IdArticulo");
            if (!id)
                return r;
            // From here the list decides: if its article has no row of its own, the search ends
            // not found, with this id in `codigo`, and the supplier's codes are not tried.
            r.codigo = *id;
            const Variant articulo[] = {ConsultasArticulo::clave(r.codigo)};
            // Runs in the same recordset and replaces the list's row, so the caller is left on the
            // article's row. The id was copied out beforehand for this reason.
            return consultas.consulta(ConsultasArticulo::articuloDeLista(), articulo, r.udBase) == R::Fila
                ? terminaEncontrado()
                : r;
        }
    }
    valores[1] = Variant(cuenta);
    return consultas.consulta(ConsultasArticulo::porCodigoDeProveedor(), valores, r.udBase) == R::Fila
        ? terminaEncontrado()
        : r;
}

ArticuloEncontrado BuscaArticuloPorCodigo(const BusquedaArticulo& busqueda, ado::Recordset& lrcs)
{
    // Needs the main connection to exist already, as gDB is dereferenced without a test.
    return BuscaArticuloPorCodigo(*gDB, busqueda, lrcs, opcionesDeSesion());
}

} // namespace kvo
