/*
 * Turns a statement or a table name into the final SQL, shows it in a list or tree dialog and
 * copies the user's choice into the service's public members. ConsultaSearch clears the old
 * results, gets a statement, opens the dialog and resets the one-shot inputs, so callers set those
 * again before the next lookup. For a table name, sentenciaDeTabla tries the masks file, then the
 * caller's own statement, then the table's columns. CheckOpciones and MenuOpciones use no SQL and
 * share muestraOpciones.
 */
#include "lookup/Lib_ClsCons3.h"
#include "data/Cfg.h"
#include "data/Globales.h"
#include "data/SqlText.h"
#include "lookup/ArchivoMascaras.h"
#include "lookup/LookupDialogs.h"
#include "lookup/NombreSql.h"
#include "lookup/SentenciaConsulta.h"
#include "platform/UiService.h"
#include <QString>
#include <algorithm>
#include <exception>
#include <optional>

namespace kvo {

FirstUse<Lib_ClsCons3> gConsultas;

namespace {

void avisa(const std::string& texto, int icono)
{
    ui().msgBox(texto, mb::OkOnly + icono, "Aviso al operador");
}

// An empty setting becomes the number 0, so a stock level holds a value even when it is not
// configured.
Variant nivelStock(const char* clave)
{
    std::string valor = Cfg(clave);
    return valor.empty() ? Variant(0) : Variant(valor);
}

} // namespace

Lib_ClsCons3::Lib_ClsCons3()
{
    MuestraStock = Cfg("MostrarStockenConsultas");
    StkNivel1 = nivelStock("Stk_Nivel1");
    StkNivel2 = nivelStock("Stk_Nivel2");
    StkNivel3 = nivelStock("Stk_Nivel3");
    StkNivel4 = nivelStock("Stk_Nivel4");
    // Anything other than SI, in either case, leaves the contains-search off.
    mUsaConsultaLike = sqltext::equalsNoCase(Cfg("UsaConsultaLike"), "SI");
}

std::string Lib_ClsCons3::muestraOpciones(const std::string& Titulo, const std::vector<std::string>& Opc,
                                          bool checkBoxes)
{
    std::unique_ptr<ListLookupDialog> d;
    try {
        d = lookupDialogs().nuevaLista();
    } catch (const std::exception&) {
        // A dialog that cannot be created looks to the caller like a cancel: nothing ticked, empty
        // text.
        Valores.clear();
        return {};
    }
    d->OrdenarPorLwv = true;
    // With blank SQL, Lib_FrmCons3::Form_Load stops before it opens a recordset, and
    // MuestraOpciones supplies the rows instead.
    d->SQL.clear();
    d->gConnString.clear();
    d->CampoDevuelto = Titulo;
    d->CheckBoxes = checkBoxes;

    std::vector<FilaOpcion> filas;
    // Measured as QString, so an accented letter counts once and not as its two UTF-8 bytes.
    qsizetype largo = QString::fromStdString(Titulo).size();
    for (const std::string& opcion : Opc) {
        const QString texto = QString::fromStdString(opcion);
        largo = std::max(largo, texto.size());
        // "1Lunes" becomes the caption "Lunes", ticked; "0Lunes" the same caption, unticked. The
        // first character is dropped in either case, so options without a mark lose a letter.
        if (checkBoxes)
            filas.push_back({texto.mid(1).toStdString(), texto.startsWith(u'1')});
        else
            filas.push_back({opcion, false});
    }
    // Width grows by 120 twips per character of the longest text, title included: 20 characters
    // ask for 2400 twips.
    d->MuestraOpciones(Titulo, filas, 120L * static_cast<long>(largo));
    ui().showModal(*d);
    if (checkBoxes) {
        Valores = d->Valores;
        return {};
    }
    return d->ValorDevuelto.toText();
}

std::string Lib_ClsCons3::CheckOpciones(const std::string& Titulo, const std::vector<std::string>&,
                                        const std::vector<std::string>& Opc)
{
    return muestraOpciones(Titulo, Opc, true);
}

std::string Lib_ClsCons3::MenuOpciones(const std::string& Titulo, const std::vector<std::string>& Opc)
{
    return muestraOpciones(Titulo, Opc, false);
}

// The name is joined into the SQL text, so callers check it with NombreSql::valido first. An empty
// result means the table could not be opened.
std::vector<std::string> Lib_ClsCons3::columnasDeTabla(const std::string& tabla)
{
    // One row is enough to learn the columns; a failure has been shown by AbrirRecordset.
    DB_Dll& db = *gDB;
    ado::Recordset rs;
    db.AbrirRecordset("select top 1 * from " + tabla, rs);
    std::vector<std::string> nombres;
    if (rs.State() != ado::adStateOpen)
        return nombres;
    for (const ado::ColumnInfo& c : rs.columns())
        nombres.push_back(c.name);
    db.CierraRecordset(rs);
    return nombres;
}

std::string Lib_ClsCons3::sentenciaDeTabla(const std::string& SQL, int64_t filas, std::string& campoBusqueda,
                                           const std::string& where, const std::string& SentenciaOpcional)
{
    // A table without a record in the file falls through to the other sources below. A record that
    // gives no statement, or an error while reading, ends the lookup instead.
    if (gUsarMascarasConsultas && ArchivoMascaras::existe(gRutaMascaraConsultas)) {
        try {
            if (auto mascara = ArchivoMascaras::buscaPorTabla(gRutaMascaraConsultas, SQL)) {
                auto r = SentenciaConsulta::desdeMascara(*mascara, filas, campoBusqueda, where, gRutaMascaraConsultas);
                if (!r) {
                    avisa("Debe configurar la consulta para esta tabla", mb::Information);
                    return {};
                }
                campoBusqueda = r->campoBusqueda;
                return r->sentencia;
            }
        } catch (const std::exception& e) {
            avisa(e.what(), mb::Exclamation);
            return {};
        }
    }
    // Used exactly as given: neither the condition nor the row limit is added, and campoBusqueda
    // stays what the caller passed.
    if (!SentenciaOpcional.empty())
        return SentenciaOpcional;
    // Must come before the code below, which builds SQL from the name.
    if (!NombreSql::valido(SQL)) {
        avisa("No se puede consultar " + SentenciaConsulta::nombreInvalido(SQL) + ".", mb::Exclamation);
        return {};
    }
    // A deposit table takes its fixed columns without a query; other tables are opened once to
    // learn theirs.
    const auto columnas = SentenciaConsulta::esDeposito(SQL)
        ? SentenciaConsulta::columnasDeposito()
        : SentenciaConsulta::columnasDeTabla(SQL, columnasDeTabla(SQL), campoBusqueda);
    campoBusqueda = columnas.campoBusqueda;
    return SentenciaConsulta::desdeColumnas(SQL, columnas, filas, where);
}

void Lib_ClsCons3::consultaArbol(const std::string& sentencia)
{
    std::unique_ptr<TreeLookupDialog> d = lookupDialogs().nuevoArbol();
    d->SQL = sentencia;
    d->CampoDevuelto = CampoDevuelto;
    d->CheckBoxes = Checks;
    ui().showModal(*d);
    // Read after the modal dialog has closed, while it still exists. The tree has no quantities,
    // so Cantidades stays as ConsultaSearch emptied it.
    ValorDevuelto = d->ValorDevuelto;
    Valores = d->Valores;
}

void Lib_ClsCons3::consultaLista(const std::string& sentencia, std::vector<std::string>* CmpsDevueltos,
                                 const std::string& Clave, const std::string& campoBusqueda,
                                 const std::string& ValoresDefault)
{
    std::unique_ptr<ListLookupDialog> d = lookupDialogs().nuevaLista();
    d->StkNivel1 = StkNivel1;
    d->StkNivel2 = StkNivel2;
    d->StkNivel3 = StkNivel3;
    d->StkNivel4 = StkNivel4;
    d->MuestraStock = MuestraStock;
    d->CfgUsaConsultaLIKE = mUsaConsultaLike;
    // A statement that contains ORDER BY keeps its own order; otherwise the dialog sorts the rows
    // itself.
    d->OrdenarPorLwv = !sqltext::containsNoCase(sentencia, "ORDER BY");
    d->FiltroInicial = Clave;
    d->CampoBusqueda = campoBusqueda;
    // A connection string set by the caller wins. Otherwise the one from gDB is taken at the first
    // list lookup and kept for later ones.
    if (gConnString.empty())
        gConnString = gDB->gConnString;
    d->SQL = sentencia;
    d->gConnString = gConnString;
    d->CampoDevuelto = CampoDevuelto;
    d->CheckBoxes = Checks;
    d->UsaCantidades = UsaCantidades;
    d->ValoresDefault = ValoresDefault;
    if (CmpsDevueltos)
        d->CmpsDevueltos = *CmpsDevueltos;
    ui().showModal(*d);
    Valores = d->Valores;
    Cantidades = d->Cantidades;
    ValorDevuelto = d->ValorDevuelto;
    d->CampoDevuelto.clear();
}

void Lib_ClsCons3::ConsultaSearch(const std::string& SQL, std::vector<std::string>* CmpsDevueltos,
                                  const std::string& Clave, std::string* CampoBusqueda, std::string* Where,
                                  const std::string& SentenciaOpcional, bool TreeView,
                                  const std::string& ValoresDefault)
{
    // Whatever ends the lookup early, the caller finds nothing chosen rather than the last choice.
    ValorDevuelto = Variant();
    Valores.clear();
    Cantidades.clear();

    // The wrapped condition is written back before the dialog opens, so the caller gets it even
    // when the user cancels.
    std::string where = SentenciaConsulta::envuelveCondicion(Where ? *Where : std::string());
    if (Where)
        *Where = where;
    const int64_t filas = SentenciaConsulta::limiteFilas(Cfg("TopConsArt"));

    std::string campoBusqueda = CampoBusqueda ? *CampoBusqueda : std::string();
    // The condition and row limit go to sentenciaDeTabla alone; a full statement must already
    // contain its own.
    std::string sentencia = SentenciaConsulta::esSentencia(SQL)
        ? SentenciaConsulta::conVistaArticulos(SQL)
        : sentenciaDeTabla(SQL, filas, campoBusqueda, where, SentenciaOpcional);
    if (CampoBusqueda)
        *CampoBusqueda = campoBusqueda;

    // Empty means sentenciaDeTabla has already told the operator why, so no dialog opens and no
    // second message appears.
    if (!sentencia.empty()) {
        try {
            if (TreeView)
                consultaArbol(sentencia);
            else
                consultaLista(sentencia, CmpsDevueltos, Clave, campoBusqueda, ValoresDefault);
        } catch (const std::exception&) {
            // The lookup service shows no error of its own: the lookup ends with nothing chosen.
        }
    }

    // The catch above lets a failed dialog reach this point too, so its check boxes and return
    // column do not carry over to the next caller. A reused CmpsDevueltos vector has to be filled
    // again.
    Checks = false;
    CampoDevuelto.clear();
    if (CmpsDevueltos)
        CmpsDevueltos->clear();
}

} // namespace kvo
