#include "platform/CipherKey.h"
#include "platform/ClsArchivoIni.h"
#include "platform/PrivateFile.h"
#include "platform/ProgramFolder.h"
#include <QFile>
#include <cstdlib>
#include <sodium.h>
#include <stdexcept>

namespace kvo {
namespace {

static_assert(CipherKey::kSize == crypto_secretbox_KEYBYTES);

void initSodium()
{
    if (sodium_init() < 0)
        throw std::runtime_error("the cipher library could not start");
}

// The settings file's text with `key` as the cipher key: a blank "Clave=" of the section is filled
// in (the reader takes the first one it finds), else the key is added to the section, else the
// section is added at the end.
QByteArray withKey(const QByteArray& text, const std::string& key)
{
    const QByteArray line = QByteArray(CipherKey::kKey) + "=" + QByteArray::fromStdString(key);
    QList<QByteArray> lines = text.split('\n');
    if (!text.isEmpty() && text.endsWith('\n'))
        lines.removeLast();
    const QByteArray header = "[" + QByteArray(CipherKey::kSection).toLower() + "]";
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed().toLower() != header)
            continue;
        qsizetype j = i + 1;
        for (; j < lines.size() && !lines[j].trimmed().startsWith('['); ++j) {
            const QByteArray entry = lines[j].trimmed();
            const qsizetype eq = entry.indexOf('=');
            if (eq > 0 && entry.left(eq).trimmed().toLower() == QByteArray(CipherKey::kKey).toLower()) {
                lines[j] = line;
                return lines.join('\n') + '\n';
            }
        }
        lines.insert(i + 1, line);
        return lines.join('\n') + '\n';
    }
    if (!lines.isEmpty())
        lines.append(QByteArray());
    lines.append("[" + QByteArray(CipherKey::kSection) + "]");
    lines.append(line);
    return lines.join('\n') + '\n';
}

// A fresh random key, written into the settings file; kept for the session when it cannot be written.
std::string makeKey()
{
    static std::string unsaved;
    if (!unsaved.empty())
        return unsaved;
    unsigned char raw[CipherKey::kSize];
    randombytes_buf(raw, sizeof raw);
    char hex[CipherKey::kSize * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
    sodium_memzero(raw, sizeof raw);
    const std::string key = hex;

    const std::string path = userFile(CipherKey::kSettingsFile);
    if (path.empty() || ownFile(path) == OwnFile::NotOwn) {
        unsaved = key;
        return key;
    }
    QFile file(QString::fromStdString(path));
    QByteArray text;
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            unsaved = key;
            return key;
        }
        text = file.readAll();
        file.close();
    }
    const QByteArray updated = withKey(text, key);
    // The key deciphers the stored passwords: the file is the user's alone.
    if (writePrivateFile(path, std::string_view(updated.constData(), updated.size())))
        return key;
    unsaved = key;
    return key;
}

// The key's setting in the file at `path` when that file is the user's own (the start-up makes it
// his alone when others could read it).
std::string ownSetting(const std::string& path)
{
    const OwnFile state = path.empty() ? OwnFile::Missing : ownFile(path);
    if (state != OwnFile::Private && state != OwnFile::OpenToOthers)
        return {};
    return ClsArchivoIni().LeeIni(path, CipherKey::kSection, CipherKey::kKey);
}

} // namespace

CipherKey CipherKey::fromSetting(const std::string& text)
{
    initSodium();
    CipherKey key;
    crypto_generichash(key.key_.data(), key.key_.size(), reinterpret_cast<const unsigned char*>(text.data()),
                       text.size(), nullptr, 0);
    return key;
}

CipherKey CipherKey::current()
{
    initSodium();
    if (const char* env = std::getenv(kEnvironmentVariable); env && *env)
        return fromSetting(env);
    std::string setting = ownSetting(programFile(kSettingsFile));
    if (setting.empty())
        setting = ownSetting(userFile(kSettingsFile));
    if (setting.empty())
        setting = makeKey();
    CipherKey key = fromSetting(setting);
    sodium_memzero(setting.data(), setting.size());
    return key;
}

CipherKey::~CipherKey()
{
    sodium_memzero(key_.data(), key_.size());
}

} // namespace kvo
