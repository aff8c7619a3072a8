#pragma once
#include <string>
#include <utility>
#include <vector>

namespace kvo {

// Settings of the start-up that an installation may change without a new program, secrets among
// them. Each is read, in this order, from its environment variable, from "insertos.ini" in the
// program folder, and from "insertos.defaults.ini" installed beside the executable (which the
// program never writes). A setting found nowhere is empty.
class AppSettings {
public:
    // The database user that runs any program without a task (empty: nobody).
    static std::string supervisor();
    // The user and password that MAINMNU.INI gives when it has none of its own.
    static std::string usuarioIniPorDefecto();
    static std::string claveIniPorDefecto();
    // The password of the statistics login.
    static std::string claveEstadisticas();
    // Executable names checked under another program's name: "VARIANTE=BASE" items separated by
    // "," or ";". Empty by default.
    static std::vector<std::pair<std::string, std::string>> mapeoProcesos();
    // Executable names that run without the task check, separated by "," or ";". Empty by default.
    static std::vector<std::string> procesosExentos();
    // Executable names of the suite's purchases program and of its point-of-sale program, separated
    // by "," or ";": prices there are never, respectively always, final.
    static std::vector<std::string> programasCompras();
    static std::vector<std::string> programasPuntoDeVenta();

    // One setting by its section, key and environment variable.
    static std::string value(const std::string& section, const std::string& key, const char* environmentVariable);

    static constexpr const char* kSettingsFile = "insertos.ini";
    static constexpr const char* kDefaultsFile = "insertos.defaults.ini";
};

} // namespace kvo
