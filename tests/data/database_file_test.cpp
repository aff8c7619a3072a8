// A database file with a second name on the disk (a hard link) is refused, and the refusal gives
// the command that lists every name of the file: a search of the whole disk that holds it.
#include "data/ado/sqlite/DatabaseFile.h"
#include "platform/ProgramFolder.h"
#include "support/WithoutQt.h"
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

KVO_TESTS_WITHOUT_QT;

namespace fs = std::filesystem;

namespace {

dev_t deviceOf(const fs::path& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_dev : 0;
}

// The words of a shell command line, as the shell reads them.
std::vector<std::string> wordsOf(const std::string& command)
{
    std::vector<std::string> words;
    FILE* out = ::popen(("printf '%s\\n' " + command).c_str(), "r");
    if (!out)
        return words;
    char line[4096];
    while (std::fgets(line, sizeof line, out)) {
        std::string w(line);
        if (!w.empty() && w.back() == '\n')
            w.pop_back();
        words.push_back(w);
    }
    ::pclose(out);
    return words;
}

TEST(DatabaseFile, ASecondNameIsRefusedWithTheSearchOfItsWholeDisk)
{
    std::vector<fs::path> folders{fs::path(kvo::programFolder()) / "con'comilla"};
    // Where a folder on another disk than the program folder's can be had, the search starts at that
    // disk's top, not at the program folder's.
    std::string other;
    for (const char* disk : {"/dev/shm", "/var/tmp", "/tmp"}) {
        if (deviceOf(disk) == 0 || deviceOf(disk) == deviceOf(kvo::programFolder()))
            continue;
        if (std::string made = std::string(disk) + "/kvo-nombres-XXXXXX"; ::mkdtemp(made.data())) {
            other = made;
            break;
        }
    }
    const bool otherDisk = !other.empty();
    if (otherDisk)
        folders.push_back(fs::path(other) / "sub");
    for (const fs::path& folder : folders) {
        SCOPED_TRACE(folder.string());
        fs::remove_all(folder);
        fs::create_directories(folder);
        const fs::path file = folder / "base.db";
        std::ofstream(file) << "datos";
        EXPECT_EQ(kvo::ado::sqlite::otherNamesRefusal(file.string()), "");
        fs::create_hard_link(file, folder / "otro_nombre.db");
        const std::string refusal = kvo::ado::sqlite::otherNamesRefusal(file.string());
        const std::string marker = "lista el comando:\n    ";
        const size_t at = refusal.find(marker);
        ASSERT_NE(at, std::string::npos) << refusal;
        std::string command = refusal.substr(at + marker.size());
        command = command.substr(0, command.find('\n'));
        ASSERT_EQ(command.rfind("find ", 0), 0u) << command;
        const std::vector<std::string> words = wordsOf(command.substr(5));
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        ASSERT_EQ(words.size(), 4u) << command;
        EXPECT_EQ(words[1], "-xdev");
        EXPECT_EQ(words[3], std::to_string(st.st_ino));
        // The top of the file's disk: on it, and its folder above (if any) on another.
        const fs::path top(words[0]);
        EXPECT_EQ(deviceOf(top), st.st_dev) << command;
        EXPECT_TRUE(top == top.root_path() || deviceOf(top.parent_path()) != st.st_dev) << command;
        EXPECT_EQ(folder.string().rfind(top.string(), 0), 0u) << command;
    }
    if (otherDisk)
        fs::remove_all(other);
}

// The disk's top folder goes into that command as one word of the shell, whatever it holds (a
// folder "datos d'oficina" as a mounted disk's top).
TEST(DatabaseFile, AFolderGoesIntoTheCommandAsOneWordOfTheShell)
{
    struct Case {
        std::string folder, word;
    };
    const Case cases[] = {
        {"/mnt/datos d'oficina", R"('/mnt/datos d'\''oficina')"},
        {"/mnt/''", R"('/mnt/'\'''\''')"},
        {R"(/mnt/$HOME `date` "x" \)", R"('/mnt/$HOME `date` "x" \')"},
        {"/", "'/'"},
    };
    for (const Case& c : cases) {
        const std::string word = kvo::ado::sqlite::shellQuoted(c.folder);
        EXPECT_EQ(word, c.word);
        EXPECT_EQ(wordsOf(word), std::vector<std::string>{c.folder}) << word;
    }
}

// A database's name as typed in the connection: blanks around it dropped, a relative one taken from
// the program's folder, and the in-memory name left to the engine as it is.
TEST(DatabaseFile, ANameIsTakenWithoutItsBlanksAndFromTheProgramsFolder)
{
    const fs::path folder = fs::canonical(kvo::programFolder());
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"", ""},
        {" \t", ""},
        {":memory:", ":memory:"},
        {" :memory:\t", ":memory:"},
        {" sin_crear.db ", (folder / "sin_crear.db").string()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kvo::ado::sqlite::resolveDatabaseFile(c.name), c.file) << "[" << c.name << "]";
    // Named through a link: the file the link leads to, so that every name opens it with one change log.
    const fs::path dir = folder / "por_enlace";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "real.db") << "";
    fs::create_symlink(dir / "real.db", dir / "enlace.db");
    EXPECT_EQ(kvo::ado::sqlite::resolveDatabaseFile((dir / "enlace.db").string()), (dir / "real.db").string());
    // A name that leads nowhere stays as typed, so that the failed open names what the user wrote: a
    // "." or ".." after a file is never joined to where a link before it leads.
    fs::create_directory_symlink(dir, folder / "enlace_carpeta");
    for (const char* final : {"..", "."}) {
        const std::string nombre = (folder / "enlace_carpeta" / "real.db" / final).string();
        EXPECT_EQ(kvo::ado::sqlite::resolveDatabaseFile(nombre), nombre);
    }
    fs::remove(folder / "enlace_carpeta");
    fs::remove_all(dir);
}

} // namespace
