/*
 * Looks up one value in an INI file by scanning its text from top to bottom. LeeIni turns the
 * given name into an existing path with resolvePath, decodes the whole file, then walks its lines
 * with one flag that says whether the wanted section is open. Nothing is kept between calls, so
 * each lookup reads the file again and sees later edits.
 */
#include "platform/ClsArchivoIni.h"
#include "platform/ProgramFolder.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringDecoder>

// A small reader instead of an INI library: the ones at hand cut long lines, join indented lines
// to the key above or cut values at ";", none of which the Windows functions that write these
// files do.

namespace kvo {
namespace {

QString decode(const QByteArray& bytes)
{
    QByteArray data = bytes;
    // In the Latin-1 reading below, a mark left here would become three characters before the
    // first line, and a header there would no longer start with "[".
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    // Files written on Windows come in its 8-bit code page; read those as Latin-1.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(data);
    if (utf8.hasError())
        text = QString::fromLatin1(data);
    return text;
}

QString unquoted(QString value)
{
    // The size check keeps a lone quote as it is. Only one pair comes off: "'a'" inside double
    // quotes keeps its single ones.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.mid(1, value.size() - 2);
    return value;
}

} // namespace

std::string ClsArchivoIni::resolvePath(const std::string& archivo)
{
    if (archivo.empty())
        return {};
    QString path = QString::fromStdString(archivo);
    path.replace('\\', '/');
    if (!path.contains('/'))
        path = QString::fromStdString(programFolder()) + '/' + path;
    QFileInfo info(path);
    if (info.isFile())
        return info.filePath().toStdString();
    const QDir dir = info.dir();
    if (!dir.exists())
        return {};
    // Reached only when the exact name is no file, so an exact match wins over one that differs in
    // case.
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::Hidden))
        if (entry.fileName().compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return entry.filePath().toStdString();
    return {};
}

std::string ClsArchivoIni::LeeIni(const std::string& archivo, const std::string& seccion, const std::string& clave,
                                  const std::string& porDefecto) const
{
    const std::string path = resolvePath(archivo);
    if (path.empty())
        return porDefecto;
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return porDefecto;
    const QString text = decode(file.readAll());

    const QString wantedSection = QString::fromStdString(seccion).trimmed();
    const QString wantedKey = QString::fromStdString(clave).trimmed();
    bool inSection = false;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.front() == u';')
            continue;
        if (line.front() == u'[') {
            const qsizetype close = line.indexOf(u']');
            if (close < 0)
                continue;
            // A repeated header opens the section again, so a key absent from its first part is
            // still found in a later one.
            inSection = line.mid(1, close - 1).trimmed().compare(wantedSection, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            continue;
        // The line splits at its first "=", so "a=b=c" gives "b=c". A key with nothing after "="
        // gives an empty text, not `porDefecto`.
        if (line.left(equals).trimmed().compare(wantedKey, Qt::CaseInsensitive) == 0)
            return unquoted(line.mid(equals + 1).trimmed().toString()).toStdString();
    }
    return porDefecto;
}

} // namespace kvo
