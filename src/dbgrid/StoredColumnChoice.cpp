/*
 * Loads and saves the columns chosen in a grid as one row of TA_CONFIG_FORM per program key and
 * user. A caller builds the key with clave(), which drops password items before it cuts the text,
 * and passes the same key to LeerCampos and GrabaCampos so that both reach the same row. valor()
 * gives the list its stored form on the way in and camposSel() undoes that on the way out. Saving
 * hands a delete and an insert over as one batch.
 */
#include "dbgrid/StoredColumnChoice.h"
#include "data/GActualizarDatoScript.h"
#include "data/Globales.h"
#include "data/LoteSentencias.h"
#include "data/SqlText.h"
#include "platform/ClsFunciones.h"
#include <algorithm>

namespace kvo {
namespace {

constexpr const char* kTipoObjeto = "@KvoDbGrid";
constexpr const char* kNombre = "@KVODBGRID";
constexpr const char* kPropiedad = "CamposSel";
constexpr const char* kDataField = "@KvoDbGrid";

bool keyChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// A word that names a password: "Password", "UserPassWord", "PWD" in any case.
bool passwordWord(const std::string& word)
{
    const std::string w = sqltext::upper(word);
    const std::string tail = "PASSWORD";
    return w == "PWD" || (w.size() >= tail.size() && w.compare(w.size() - tail.size(), tail.size(), tail) == 0);
}

// The read and the delete share this filter. It takes the key as given, so the key has to come
// from clave(): a text cut in another way would look for another row.
std::string where(const StoredColumnChoice::Clave& clave)
{
    return " WHERE FORMULARIO = " + sqltext::quoted(clave.formulario) + " AND USUARIO= "
        + sqltext::quoted(clave.usuario) + " and Nombre = " + sqltext::quoted(kNombre);
}

} // namespace

std::string StoredColumnChoice::sinSecretos(const std::string& comando)
{
    std::string out;
    out.reserve(comando.size());
    size_t i = 0;
    while (i < comando.size()) {
        // An "@" starts a key wherever it stands, as the command text is read ("@Caja=1@Password=x").
        const bool arroba = comando[i] == '@';
        const size_t start = arroba ? i + 1 : i;
        const bool wordStart = start < comando.size() && keyChar(comando[start])
            && (arroba || i == 0 || !keyChar(comando[i - 1]));
        if (!wordStart) {
            out += comando[i++];
            continue;
        }
        size_t end = start;
        while (end < comando.size() && keyChar(comando[end]))
            ++end;
        size_t next = end;
        while (next < comando.size() && comando[next] == ' ')
            ++next;
        // Without an "@" a word is a key only when "=" follows, blanks allowed between them: "PWD
        // = x;" is dropped, while a PWD followed by other text stays.
        const bool isKey = arroba || (next < comando.size() && comando[next] == '=');
        if (isKey && passwordWord(comando.substr(start, end - start))) {
            // The item goes up to its ";", as the command text is read.
            const size_t semicolon = comando.find(';', end);
            // An item with no ";" after it takes the rest of the text along.
            // "@Caja=1;@Password=x;@Modo=2" comes out as "@Caja=1;@Modo=2".
            i = semicolon == std::string::npos ? comando.size() : semicolon + 1;
            continue;
        }
        // Copied from i and not from start, so the "@" before a kept key is kept too.
        out.append(comando, i, end - i);
        i = end;
    }
    return out;
}

StoredColumnChoice::Clave StoredColumnChoice::clave(const std::string& programa, const std::string& comando,
                                                    const std::string& usuario)
{
    const ClsFunciones fn;
    // The password items go before the cut, so they use up none of the 100 characters of the key.
    return {fn.Recorta(programa + sinSecretos(comando), 100), fn.Recorta(usuario, 50)};
}

std::string StoredColumnChoice::valor(const std::string& camposSel)
{
    std::string out;
    out.reserve(camposSel.size());
    bool enNombre = false;
    for (char c : camposSel) {
        if (c == '[')
            enNombre = true;
        else if (c == ']')
            enNombre = false;
        // A comma becomes "|" inside brackets as well, and camposSel() turns it back. "[0001 -
        // Casa Central], Codigo" is stored as "[0001 - Casa Central]|Codigo": the blanks within
        // the brackets stay, the one after the comma goes.
        if (c == ',')
            out += '|';
        else if (c != ' ' || enNombre)
            out += c;
    }
    return out;
}

std::string StoredColumnChoice::camposSel(const std::string& valor)
{
    std::string out = valor;
    std::replace(out.begin(), out.end(), '|', ',');
    return out;
}

std::optional<std::string> StoredColumnChoice::LeerCampos(const Clave& clave)
{
    DB_Dll& db = *gDB;
    ado::Recordset rs;
    db.AbrirRecordset("SELECT * FROM TA_CONFIG_FORM" + where(clave), rs, nullptr, ado::adOpenForwardOnly,
                      ado::adLockReadOnly, -1, true);
    // A recordset that is not open here has no row to read and nothing to close, so the caller
    // gets the same answer as for a missing row.
    if (rs.State() != ado::adStateOpen)
        return std::nullopt;
    std::optional<std::string> out;
    try {
        if (!rs.Eof())
            out = camposSel(ClsFunciones().ValorCampo(rs.Fields("Valor").Value()).toText());
    } catch (const std::exception&) {
        // A row without the column reads as no row.
    }
    db.CierraRecordset(rs);
    return out;
}

bool StoredColumnChoice::GrabaCampos(const Clave& clave, const std::string& camposSel)
{
    const ClsFunciones fn;
    // The order is that of the column list in the INSERT below; change both together. The first
    // two values go in exactly as where() looks for them.
    const std::string valores[] = {clave.formulario,
                                   clave.usuario,
                                   fn.Recorta(kTipoObjeto, 50),
                                   fn.Recorta(kNombre, 50),
                                   fn.Recorta(kPropiedad, 50),
                                   fn.Recorta(kDataField, 50),
                                   valor(camposSel)};
    std::string lista;
    for (const std::string& v : valores) {
        if (!lista.empty())
            lista += ',';
        lista += sqltext::quoted(v);
    }

    LoteSentencias lote;
    // The delete goes first: both statements concern the same key, so in the other order it would
    // remove the new row. With no earlier row it deletes nothing and the insert makes the first
    // one.
    lote.agrega("DELETE TA_CONFIG_FORM" + where(clave));
    lote.agrega("INSERT INTO TA_CONFIG_FORM (FORMULARIO,USUARIO,TIPOOBJETO,NOMBRE,PROPIEDAD,DATAFIELD,VALOR) VALUES ("
                + lista + ")");
    bool falla = false;
    long nativo = 0;
    std::string texto, error;
    GActualizarDatoScript(lote, falla, nativo, false, false, texto, error, true);
    return !falla;
}

} // namespace kvo
