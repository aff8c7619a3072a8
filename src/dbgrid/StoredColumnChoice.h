#pragma once
#include <optional>
#include <string>

namespace kvo {

// A grid's chosen columns kept per program and database user in one row of TA_CONFIG_FORM,
// read and written over the program's shared main connection (gDB).
//
// The row: FORMULARIO the program's name and command text (without any password), USUARIO the
// database user, TIPOOBJETO "@KvoDbGrid", NOMBRE "@KVODBGRID", PROPIEDAD "CamposSel", DATAFIELD
// "@KvoDbGrid" and VALOR the CamposSel list in its stored form.
class StoredColumnChoice {
public:
    // What finds the row.
    struct Clave {
        std::string formulario;
        std::string usuario;
    };

    // The key of a program started with `comando`, for database user `usuario`: the program's
    // name followed by its command text, cut to 100 characters, and the user cut to 50. Items of
    // the command text that carry a password are left out: the row is readable by anyone who may
    // read the table.
    static Clave clave(const std::string& programa, const std::string& comando, const std::string& usuario);
    // The command text without its password items ("@Password=...;", "PWD=...;"), the rest as it stands.
    static std::string sinSecretos(const std::string& comando);

    // VALOR of a CamposSel list: every "," as "|" and the blanks removed, except those inside
    // a bracketed name (a title such as "[0001 - Casa Central]" must come back whole).
    static std::string valor(const std::string& camposSel);
    // The CamposSel list of a VALOR: every "|" as ",".
    static std::string camposSel(const std::string& valor);

    // The stored CamposSel, or nullopt when there is no row (or it could not be read; the
    // database layer has then said why).
    static std::optional<std::string> LeerCampos(const Clave& clave);
    // Replaces the row with this choice: the delete and the insert run as one transaction.
    // False when it failed: nothing changed, and the user has been shown the error.
    static bool GrabaCampos(const Clave& clave, const std::string& camposSel);
};

} // namespace kvo
