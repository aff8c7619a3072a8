// The start-up's readers of outside text: the command text and MAINMNU.INI.
// Input: command text, NUL, INI file text, NUL, section, NUL, key.
#include "app/CommandText.h"
#include "app/IniciaAplicacion.h"
#include "platform/ClsArchivoIni.h"
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> parts(const uint8_t* data, size_t size)
{
    std::vector<std::string> out(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0 && out.size() < 4)
            out.emplace_back();
        else
            out.back() += static_cast<char>(data[i]);
    }
    out.resize(4);
    return out;
}

const std::string& iniPath()
{
    static const std::string path = "/tmp/kvo_fuzz_mainmnu_" + std::to_string(::getpid()) + ".ini";
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> p = parts(data, size);

    kvo::CommandText c = kvo::CommandText::parse(p[0]);
    // Whatever a value holds, it reads back from the text the INI route builds.
    (void)kvo::CommandText::parse(kvo::CommandText::fromIniValues(c.servidor, c.dbName, c.usuario, c.password));
    (void)kvo::ObtieneNombreServidor(c.servidor);
    (void)kvo::seccionIni(c.usuario, c.menu);

    if (FILE* f = std::fopen(iniPath().c_str(), "wb")) {
        std::fwrite(p[1].data(), 1, p[1].size(), f);
        std::fclose(f);
        kvo::ClsArchivoIni ini;
        (void)ini.LeeIni(iniPath(), p[2], p[3], "defecto");
        (void)ini.LeeIni(iniPath(), p[2], "FlatToolbars", "1");
    }
    return 0;
}
