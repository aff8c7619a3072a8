#include "platform/CipherKey.h"
#include "platform/ClsArchivoIni.h"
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

    QFile file(QString::fromStdString(programFile(CipherKey::kSettingsFile)));
    const bool existed = file.exists();
    if (file.open(QIODevice::Append | QIODevice::Text)) {
        const std::string lines = std::string(existed ? "\n" : "") + "[" + CipherKey::kSection + "]\n"
            + CipherKey::kKey + "=" + key + "\n";
        if (file.write(lines.data(), static_cast<qint64>(lines.size())) == static_cast<qint64>(lines.size()))
            return key;
    }
    unsaved = key;
    return key;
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
    std::string setting = ClsArchivoIni().LeeIni(kSettingsFile, kSection, kKey);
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
