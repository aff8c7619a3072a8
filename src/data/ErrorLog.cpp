#include "data/ErrorLog.h"
#include "data/PasswordMask.h"
#include "data/SqlText.h"
#include "platform/ProgramFolder.h"
#include "platform/PrivateFile.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvo {
namespace {

// A line of the log must stay one line.
std::string oneLine(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

std::string ErrorLog::answerWord(int answer)
{
    switch (answer) {
    case 4: return "Reintentar";
    case 5: return "Ignorar";
    case 3: return "Abortar";
    case 2: return "Cancelar";
    case 6: return "S\xc3\xad";
    case 7: return "No";
    default: return {};
    }
}

std::string ErrorLog::line(const DateTime& when, const std::string& rutina, const std::string& mensaje, int answer)
{
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%02d-%02d-%04d %02d:%02d:%02d", when.month(), when.day(), when.year(),
                  when.hour(), when.minute(), when.second());
    const std::string rutinaParte = rutina.empty() ? std::string() : sqltext::trim(" - " + sqltext::trim(rutina));
    return maskPasswords(oneLine(std::string(stamp) + " Rutina: " + rutinaParte + " Mensaje "
                                 + sqltext::trim(oneLine(mensaje)) + " Respondi\xc3\xb3 : " + answerWord(answer)))
        + "\r\n";
}

namespace {

bool writeAll(int fd, const std::string& text)
{
    const char* p = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

std::string noticeLine(const std::string& message)
{
    return ErrorLog::line(DateTime::now(), "Archivos", message, 0);
}

// Opens the log at `path` for appending when it is the user's own (made his alone first when others
// could read or write it, `madePrivate` then saying so); otherwise -1, with `why` telling what stands
// there when it is something not his (left empty when the file cannot be had at all).
int openOwn(const std::string& path, std::string& why, std::string& madePrivate)
{
    // O_APPEND puts each write at the end of the file as one step, so lines written at the same
    // time by other processes neither overwrite nor cut into this one.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (errno == ELOOP || errno == EACCES || errno == EPERM || errno == EISDIR)
            why = "El registro de errores " + path + " no es un archivo propio (" + std::strerror(errno)
                + "); no se usa.";
        return -1;
    }
    switch (ownFile(fd)) {
    case OwnFile::Private:
        return fd;
    case OwnFile::OpenToOthers:
        if (::fchmod(fd, 0600) == 0) {
            madePrivate = "El registro de errores " + path
                + " lo podían leer o escribir otros usuarios; ahora es solo de su dueño.";
            return fd;
        }
        break;
    default:
        break;
    }
    ::close(fd);
    why = "El registro de errores " + path
        + " es de otro usuario, o tiene otros nombres en el disco (enlaces); no se usa.";
    return -1;
}

} // namespace

bool ErrorLog::append(const std::string& path, const std::string& text)
{
    if (path.empty())
        return false;
    std::string why, madePrivate;
    const int fd = openOwn(path, why, madePrivate);
    if (fd >= 0) {
        bool ok = writeAll(fd, madePrivate.empty() ? text : noticeLine(madePrivate) + text);
        if (::close(fd) != 0)
            ok = false;
        return ok;
    }
    // Not the user's own: his errors go to his own log, with the reason, rather than being lost.
    const std::string own = defaultPath();
    if (why.empty() || own.empty() || own == path)
        return false;
    return append(own, noticeLine(why) + text);
}

bool ErrorLog::notice(const std::string& message)
{
    return append(defaultPath(), noticeLine(message));
}

std::string ErrorLog::defaultPath()
{
    return userFile("KVOERR.LOG");
}

std::string ErrorLog::path(const std::string& chosen)
{
    return chosen.empty() ? defaultPath() : chosen;
}

} // namespace kvo
