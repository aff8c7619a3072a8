#pragma once
#include <string>
#include <utility>
#include <vector>

namespace kvo {

// Settings of the start-up that an installation may change without a new program.
//
// Settings that grant access (the supervisor, the name mapping, the exempt programs, the entry
// of a user named like the database) are read only from "insertos.defaults.ini" installed beside
// the executable, which an installation keeps out of the users' reach: never from the
// environment or from the program folder, which is the user's own.
//
// The others (the menu program's default login, the statistics password) are read, in this
// order, from their environment variable, from "insertos.ini" in the program folder, and from
// the installation's file. A setting found nowhere is empty.
class AppSettings {
public:
    // The database user that runs any program without a task (empty: nobody).
    static std::string supervisor();
    // Executable names checked under another program's name: "VARIANTE=BASE" items separated by
    // "," or ";". Empty by default.
    static std::vector<std::pair<std::string, std::string>> mapeoProcesos();
    // Executable names that run without the task check, separated by "," or ";". Empty by default.
    static std::vector<std::string> procesosExentos();
    // Whether a database user named like the database runs any program without a task
    // ("UsuarioIgualBase"; only "NO" turns it off).
    static bool usuarioIgualBaseEntra();

    // Executable names of the suite's purchases program and of its point-of-sale program, separated
    // by "," or ";": prices there are never, respectively always, final.
    static std::vector<std::string> programasCompras();
    static std::vector<std::string> programasPuntoDeVenta();
    // Executable names of the sale programs whose means-of-payment list holds only cash, cards
    // and received cheques. Empty by default.
    static std::vector<std::string> programasVentaMediosDePago();

    // The user and password that MAINMNU.INI gives when it has none of its own.
    static std::string usuarioIniPorDefecto();
    static std::string claveIniPorDefecto();
    // The password of the statistics login.
    static std::string claveEstadisticas();

    // One setting by its section, key and environment variable (environment, program folder,
    // installation).
    static std::string value(const std::string& section, const std::string& key, const char* environmentVariable);
    // One setting of the installation's file alone.
    static std::string installationValue(const std::string& section, const std::string& key);

    // The folder of the installation's file: the executable's own unless a test gave another.
    static std::string installationFolder();
    static void setInstallationFolderForTests(const std::string& folder);

    static constexpr const char* kSettingsFile = "insertos.ini";
    static constexpr const char* kDefaultsFile = "insertos.defaults.ini";
};

} // namespace kvo
