#pragma once
#include "data/FirstUse.h"
#include "platform/Variant.h"
#include <cstdint>
#include <string>
#include <vector>

namespace kvo {

// The lookup service: the one way a window lets the user pick a value from a table or a query.
// The caller sets CampoDevuelto (and Checks for several rows), calls ConsultaSearch with a
// SELECT or a table or view name, and reads ValorDevuelto (empty: nothing chosen) and Valores.
// A table name is resolved through the masks file (gRutaMascaraConsultas) or, without a record
// for it, through the table's own columns. The dialogs come from lookupDialogs().
class Lib_ClsCons3 {
public:
    // Reads its configuration once: stock colours, stock display, contains-search.
    Lib_ClsCons3();

    Variant StkNivel1;                       // text colours of the stock levels of article rows
    Variant StkNivel2;
    Variant StkNivel3;
    Variant StkNivel4;
    std::string MuestraStock;                // MostrarStockenConsultas
    std::vector<std::string> CmpsDevueltos;  // captions of further columns a caller wants back
    std::vector<Variant> Valores;            // the values of the last lookup; empty after a cancel
    std::vector<Variant> Cantidades;         // the list dialog's quantities (it returns none)
    bool Checks = false;                     // one-shot: the next lookup shows check boxes
    Variant ValorDevuelto;                   // the value chosen in the last lookup; empty: none
    std::string gConnString;                 // handed to the list dialog
    std::string gRutaMascaraConsultas;       // the masks file
    bool gUsarMascarasConsultas = false;     // resolve table names through the masks file
    bool UsaCantidades = false;              // the list dialog's quantity keys
    std::string CampoDevuelto;               // one-shot: caption of the column to return

    // Shows the options in a list with check boxes; the first character of each option says
    // whether it starts ticked ("1") or not. The ticked captions come back in Valores; returns "".
    std::string CheckOpciones(const std::string& Titulo, const std::vector<std::string>& CmpsDevueltos,
                              const std::vector<std::string>& Opc);
    // Shows the options in a list; returns the chosen one, empty when the user cancelled.
    std::string MenuOpciones(const std::string& Titulo, const std::vector<std::string>& Opc);

    // Runs a lookup and returns when its dialog has closed. `SQL` is a statement (it holds
    // SELECT) or a table or view name. `CmpsDevueltos` is emptied. `CampoBusqueda` receives the
    // search column chosen for a table name; `Where`, a condition for a table name, comes back
    // put between parentheses. `SentenciaOpcional` serves a table without masks record.
    void ConsultaSearch(const std::string& SQL, std::vector<std::string>* CmpsDevueltos = nullptr,
                        const std::string& Clave = {}, std::string* CampoBusqueda = nullptr,
                        std::string* Where = nullptr, const std::string& SentenciaOpcional = {},
                        bool TreeView = false, const std::string& ValoresDefault = {});

private:
    // The statement for a table name; empty when the lookup must end without a dialog (the
    // operator has been told why).
    std::string sentenciaDeTabla(const std::string& SQL, int64_t filas, std::string& campoBusqueda,
                                 const std::string& where, const std::string& SentenciaOpcional);
    std::vector<std::string> columnasDeTabla(const std::string& tabla);
    std::string muestraOpciones(const std::string& Titulo, const std::vector<std::string>& Opc, bool checkBoxes);
    void consultaArbol(const std::string& sentencia);
    void consultaLista(const std::string& sentencia, std::vector<std::string>* CmpsDevueltos,
                       const std::string& Clave, const std::string& campoBusqueda, const std::string& ValoresDefault);
    bool mUsaConsultaLike = false;
};

// The shared lookup service. A program that uses it registers PreparaConsultas as the start-up's
// lookup set-up (setLookupSetup).
extern FirstUse<Lib_ClsCons3> gConsultas;

} // namespace kvo
