#pragma once
#include <array>
#include <string>

namespace kvo {

// The key of the credential cipher, taken from the settings every time it is needed: the
// environment variable KVO_CIPHER_KEY, else Clave in [Cifrado] of the user's own "insertos.ini"
// (in his folder, his alone). A key that an earlier version kept in the program folder's
// "insertos.ini" is still read while that file is the user's own and his alone. When there is none
// a random key is made and written into the user's file, so that he keeps one key without any key
// in the program itself.
class CipherKey {
public:
    static constexpr size_t kSize = 32;

    static CipherKey current();
    // The key derived from a setting's text.
    static CipherKey fromSetting(const std::string& text);

    ~CipherKey();
    CipherKey(const CipherKey& other) = default;
    CipherKey& operator=(const CipherKey& other) = default;

    const unsigned char* bytes() const { return key_.data(); }

    static constexpr const char* kEnvironmentVariable = "KVO_CIPHER_KEY";
    static constexpr const char* kSettingsFile = "insertos.ini";
    static constexpr const char* kSection = "Cifrado";
    static constexpr const char* kKey = "Clave";

private:
    CipherKey() = default;
    std::array<unsigned char, kSize> key_{};
};

} // namespace kvo
