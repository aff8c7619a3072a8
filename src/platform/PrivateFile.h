#pragma once
#include <string>
#include <string_view>

namespace kvo {

// A file the program writes: its user's alone (mode 0600), made anew by this very open and never
// reached through a symbolic link, so nobody can have it written onto a file of his choosing.
// Owns the open descriptor.
class PrivateFile {
public:
    // Makes `path`, which must not exist: anything at that name, a link too, makes it fail with
    // "El archivo ... ya existe; no se sobrescribe." Throws std::runtime_error with a message for
    // the user when the file cannot be made.
    static PrivateFile create(const std::string& path);
    // Makes `path` anew. What stood at that name (an earlier file, a link) is taken away first,
    // never opened: a link's target is left as it was. Throws as create().
    static PrivateFile replace(const std::string& path);
    // A new file in `folder` named `name` + `extension`, or "name (2)extension", "name (3)..."
    // when the name is taken; nothing that is there is touched. Throws as create().
    static PrivateFile createNew(const std::string& folder, const std::string& name, const std::string& extension);

    PrivateFile(PrivateFile&& other) noexcept;
    PrivateFile& operator=(PrivateFile&&) = delete;
    PrivateFile(const PrivateFile&) = delete;
    PrivateFile& operator=(const PrivateFile&) = delete;
    ~PrivateFile();

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }
    // A name that reaches this open file and no other, for a library that opens its output by name.
    std::string openPath() const;
    // Writes the whole text at the current position; false when it could not.
    bool write(std::string_view text);
    // Closes it; false when the last writes could not be stored.
    bool close();

private:
    PrivateFile(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}

    std::string path_;
    int fd_ = -1;
};

// Replaces the contents of `path` with `text`: written to a new private file beside it (`workPath`
// when given, else a fresh name) and moved over `path` in one step, so a reader never meets half a
// file and a link at `path` is replaced, not followed. False when it could not (errno tells why);
// `path` is then as it was.
bool writePrivateFile(const std::string& path, std::string_view text, const std::string& workPath = {});

// The same for a file of the installation that every user of it reads (lookup masks, column
// widths): made readable by all (0644) whatever the umask, still written to a new name and moved
// into place. A work file another user left at `workPath` gives way to a fresh name.
bool writeInstallationFile(const std::string& path, std::string_view text, const std::string& workPath = {});

// A file of the installation that this user made but that the other users cannot read (an earlier
// version made them his alone) is made readable to them (0644); a link or a file with other names
// is left alone. True when it was changed.
bool openToInstallation(const std::string& path);

// What a file found where a user's own file goes (his error log, his cipher key) is to him.
enum class OwnFile {
    Missing,
    Private,        // his, under this one name, nobody else's permission bits
    OpenToOthers,   // his and under one name, but others may read or write it
    NotOwn,         // another user's, a link, no plain file, or a file with other names (hard links)
};
// Looks at `path` without following a link there.
OwnFile ownFile(const std::string& path);
// The same for an open file.
OwnFile ownFile(int fd);

// Whether `folder` is one only this user reaches: a folder (no link) of his, with no bits for others.
bool ownPrivateFolder(const std::string& folder);

// The run's own folder for the files it hands to the desktop (reports, workbooks): made inside the
// temporary folder on first use, mode 0700, and made again when the temporary folder changes or
// the folder is no longer the run's own. The run holds it (a lock) while it lasts. Throws
// std::runtime_error when it cannot be made.
std::string runFolder();

// Removes from the temporary folder the run folders of this user's finished runs (held by no
// running program) left a day ago or more: a report viewer may still be reading a younger one.
// Returns how many it removed.
int removeFinishedRunFolders();

} // namespace kvo
