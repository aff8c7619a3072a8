/*
 * Looks up start-up settings along two paths: value() stops at the first source that has the
 * setting, while installationValue() reads the installed file alone. The named getters choose a
 * section, a key and one of those paths, then shape the text as a list, pairs or a flag. Nothing
 * is cached, so each call reads its sources again. The one piece of shared state is the folder
 * override, which redirects the reads of the installed file.
 */
#include "app/AppSettings.h"
#include "data/SqlText.h"
#include "platform/ClsArchivoIni.h"
#include "platform/ProgramFolder.h"
#include <cstdlib>

namespace kvo {
namespace {

// A key that is absent reads as this marker, so that an empty value still counts as set.
const std::string kAbsent = "\x01";

// A static inside the function is built on first use, so it is ready even if another file's
// initialiser asks for a setting. The reference lets the setter write to it.
std::string& testFolder()
{
    static std::string folder;
    return folder;
}

// Splits at commas and semicolons, trims each piece and drops the empty ones: "A, B;;C" gives A, B
// and C.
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
    // The last item has no separator after it, so it must be flushed here.
    flush();
    return out;
}

std::string readInstallation(const std::string& section, const std::string& key)
{
    const std::string folder = AppSettings::installationFolder();
    // Without this test an empty folder would give a path at the root of the file system.
    if (folder.empty())
        return kAbsent;
    return ClsArchivoIni().LeeIni(folder + "/" + AppSettings::kDefaultsFile, section, key, kAbsent);
}

} // namespace

std::string AppSettings::installationFolder()
{
    return testFolder().empty() ? executableFolder() : testFolder();
}

void AppSettings::setInstallationFolderForTests(const std::string& folder)
{
    testFolder() = folder;
}

std::string AppSettings::value(const std::string& section, const std::string& key, const char* environmentVariable)
{
    // A variable that is set but empty counts as unset; an empty value in the settings file, by
    // contrast, ends the search.
    if (const char* v = std::getenv(environmentVariable); v && *v)
        return v;
    std::string s = ClsArchivoIni().LeeIni(kSettingsFile, section, key, kAbsent);
    if (s != kAbsent)
        return s;
    return installationValue(section, key);
}

std::string AppSettings::installationValue(const std::string& section, const std::string& key)
{
    std::string s = readInstallation(section, key);
    return s == kAbsent ? std::string() : s;
}

std::string AppSettings::supervisor()
{
    return sqltext::trim(installationValue("Acceso", "Supervisor"));
}

std::vector<std::pair<std::string, std::string>> AppSettings::mapeoProcesos()
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const std::string& item : items(installationValue("Acceso", "MapeoProcesos"))) {
        // Splits at the first equals sign, so "A=B=C" maps A to "B=C". Items lacking the sign or
        // either side are skipped.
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
    return items(installationValue("Acceso", "ProcesosExentos"));
}

bool AppSettings::usuarioIgualBaseEntra()
{
    // A missing or empty setting is not "NO", so it gives true.
    return !sqltext::equalsNoCase(sqltext::trim(installationValue("Acceso", "UsuarioIgualBase")), "NO");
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

std::vector<std::string> AppSettings::programasCompras()
{
    return items(value("Programas", "Compras", "KVO_PROGRAMAS_COMPRAS"));
}

std::vector<std::string> AppSettings::programasPuntoDeVenta()
{
    return items(value("Programas", "PuntoDeVenta", "KVO_PROGRAMAS_PUNTO_DE_VENTA"));
}

std::vector<std::string> AppSettings::programasVentaMediosDePago()
{
    return items(value("Programas", "VentaMediosDePago", "KVO_PROGRAMAS_VENTA_MEDIOS_DE_PAGO"));
}

} // namespace kvo
