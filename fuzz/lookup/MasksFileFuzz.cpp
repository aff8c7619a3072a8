// Feeds arbitrary bytes to the masks-file reader as the contents of consultas.kvd: it either
// refuses them with a message naming the file or gives records that write back to the very same
// bytes; the statement of any record read is built or refused with a message, never a crash.
// The first byte chooses between the bytes as they come and one record made of them (table,
// columns and condition separated by byte 1), which reaches the name checks far more often.
#include "lookup/ArchivoMascaras.h"
#include "lookup/MascaraConsulta.h"
#include "lookup/SentenciaConsulta.h"
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string field(std::string_view text, std::size_t width)
{
    std::string f(text.substr(0, width));
    f.append(width - f.size(), ' ');
    return f;
}

std::string oneRecord(std::string_view data)
{
    std::vector<std::string_view> fields;
    for (std::size_t at; fields.size() < 2 && (at = data.find('\x01')) != std::string_view::npos;) {
        fields.push_back(data.substr(0, at));
        data.remove_prefix(at + 1);
    }
    fields.push_back(data);
    fields.resize(3);
    return field("FUZZ", 100) + field(fields[0], 100) + field(fields[1], 500) + field(fields[2], 500) + "\r\n";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::string bytes = (data[0] & 1) ? oneRecord(input) : std::string(input);

    std::vector<kvo::MascaraConsulta> records;
    try {
        records = kvo::ArchivoMascaras::desdeBytes(bytes, "consultas.kvd");
    } catch (const std::runtime_error& e) {
        if (std::string_view(e.what()).find("consultas.kvd") == std::string_view::npos)
            std::abort();
        return 0;
    }
    std::string written;
    for (const kvo::MascaraConsulta& m : records) {
        written += m.aBytes();
        for (const char* campo : {"", "CODIGO"}) {
            try {
                (void)kvo::SentenciaConsulta::desdeMascara(m, 1000, campo, " (A = 1) ", "consultas.kvd");
            } catch (const std::runtime_error& e) {
                if (std::string_view(e.what()).find("no es un nombre") == std::string_view::npos)
                    std::abort();
            }
        }
    }
    if (written != bytes)
        std::abort();
    return 0;
}
