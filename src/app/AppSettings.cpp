#include "app/AppSettings.h"
#include "data/SqlText.h"
#include "platform/ClsArchivoIni.h"
#include "platform/ProgramFolder.h"
#include <cstdlib>

namespace kvo {
namespace {

std::vector<std::string> items(const std::string& text)
{
    std::vector<std::string> out;
    std::string current;
    auto flush = [&] {
        std::string t = sqltext::trim(current);
        if (!t.empty())
            out.push_back(t);
        current.clear();
    };
    for (char c : text) {
        if (c == ',' || c == ';')
            flush();
        else
            current += c;
    }
    flush();
    return out;
}

} // namespace

std::string AppSettings::value(const std::string& section, const std::string& key, const char* environmentVariable)
{
    if (const char* v = std::getenv(environmentVariable); v && *v)
        return v;
    ClsArchivoIni ini;
    // A key that is absent reads as this marker, so that an empty value in the program folder's
    // file still counts as set there.
    static const std::string absent = "\x01";
    std::string s = ini.LeeIni(kSettingsFile, section, key, absent);
    if (s != absent)
        return s;
    std::string folder = executableFolder();
    if (folder.empty())
        return {};
    s = ini.LeeIni(folder + "/" + kDefaultsFile, section, key, absent);
    return s == absent ? std::string() : s;
}

std::string AppSettings::supervisor()
{
    return sqltext::trim(value("Acceso", "Supervisor", "KVO_SUPERVISOR"));
}

std::string AppSettings::usuarioIniPorDefecto()
{
    return value("MainMnu", "UsuarioPorDefecto", "KVO_INI_USUARIO");
}

std::string AppSettings::claveIniPorDefecto()
{
    return value("MainMnu", "ClavePorDefecto", "KVO_INI_CLAVE");
}

std::string AppSettings::claveEstadisticas()
{
    return value("Estadisticas", "ClaveLogin", "KVO_CLAVE_ESTADISTICAS");
}

std::vector<std::pair<std::string, std::string>> AppSettings::mapeoProcesos()
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& item : items(value("Acceso", "MapeoProcesos", "KVO_MAPEO_PROCESOS"))) {
        auto eq = item.find('=');
        if (eq == std::string::npos)
            continue;
        std::string from = sqltext::trim(item.substr(0, eq));
        std::string to = sqltext::trim(item.substr(eq + 1));
        if (!from.empty() && !to.empty())
            out.emplace_back(from, to);
    }
    return out;
}

std::vector<std::string> AppSettings::procesosExentos()
{
    return items(value("Acceso", "ProcesosExentos", "KVO_PROCESOS_EXENTOS"));
}

std::vector<std::string> AppSettings::programasCompras()
{
    return items(value("Programas", "Compras", "KVO_PROGRAMAS_COMPRAS"));
}

std::vector<std::string> AppSettings::programasPuntoDeVenta()
{
    return items(value("Programas", "PuntoDeVenta", "KVO_PROGRAMAS_PUNTO_DE_VENTA"));
}

} // namespace kvo
