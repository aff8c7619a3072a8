#pragma once
#include "lookup/MascaraConsulta.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kvo {

// The lookup masks file "consultas.kvd": MascaraConsulta records one after the other, no header.
// Reading refuses a file that is not whole records ending in a line end (std::runtime_error with
// a message for the operator); nothing in it is trusted beyond its layout, the lookups check the
// names they take from a record themselves.
class ArchivoMascaras {
public:
    static constexpr const char* NombreArchivo = "consultas.kvd";

    // Whether the path is an ordinary file; lookups use the masks only then.
    static bool existe(const std::string& ruta);
    // The records of the file, in order.
    static std::vector<MascaraConsulta> lee(const std::string& ruta);
    // The records of a file's contents; `origen` names the file in the messages.
    static std::vector<MascaraConsulta> desdeBytes(std::string_view contenido, const std::string& origen);
    // The first record whose table is `tabla`: both trimmed of blanks, the record's also of the
    // characters 0 and 255, compared without regard to case.
    static std::optional<MascaraConsulta> buscaPorTabla(const std::string& ruta, const std::string& tabla);
    // Replaces the file with these records (written aside and renamed, so a failure leaves the
    // old file whole): a file of the installation, which every user of it reads (0644).
    // std::runtime_error when it cannot be written.
    static void escribe(const std::string& ruta, const std::vector<MascaraConsulta>& registros);

    // A text field as the lookups read it: without the characters 0 and 255, blanks trimmed.
    static std::string limpio(const std::string& campo);
};

} // namespace kvo
