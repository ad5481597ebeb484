#include "OnlineMenuText.h"

#include "ZvPreferenceService.h"
#include "qkBase64.h"

#include <openssl/evp.h>

#include <memory>

std::vector<OnlineMenuEntry> ReadOnlineMenuDefinitions(const std::string& text)
{
    std::vector<OnlineMenuEntry> entries;
    std::map<std::string, std::string> keys;
    const auto endEntry = [&] {
        const auto title = keys.find("MenuItem");
        if (title != keys.end())
            entries.push_back({title->second, keys});
        keys.clear();
    };
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find_first_of("\r\n", start);
        const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::size_t colon = line.find(':');
        const std::size_t hash = line.find('#');
        if (colon != std::string::npos && (hash == std::string::npos || colon < hash)) {
            const std::string key = line.substr(0, colon);
            const std::size_t value = line.find_first_not_of(" \t", colon + 1);
            if (key == "MenuItem")
                keys.clear();
            keys[key] = value == std::string::npos ? std::string() : line.substr(value);
        } else if (end != std::string::npos || !line.empty()) {
            endEntry();
        }
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    // Keys still gathered when the text ends are dropped.
    return entries;
}

std::string Decrypt(const std::string& value, const std::string& key)
{
    if (key.size() != 32 || value.empty())
        return {};
    char* decoded = nullptr;
    const long length = qkBase64Decode(value.data(), static_cast<long>(value.size()), decoded);
    const std::unique_ptr<char[]> input(decoded);
    if (length <= 0 || !decoded)
        return {};
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    if (!context)
        return {};
    const unsigned char iv[16] = {};
    std::string out(static_cast<std::size_t>(length) + 16, '\0');
    int produced = 0;
    int last = 0;
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr,
                           reinterpret_cast<const unsigned char*>(key.data()), iv) != 1 ||
        EVP_DecryptUpdate(context.get(), bytes, &produced, reinterpret_cast<const unsigned char*>(decoded),
                          static_cast<int>(length)) != 1 ||
        EVP_DecryptFinal_ex(context.get(), bytes + produced, &last) != 1)
        return {};
    out.resize(static_cast<std::size_t>(produced + last));
    return out;
}

std::string Decrypt(const std::string& value)
{
    return Decrypt(value, ZvServices::Preferences()->GetPrefString(kOnlineEncryptionPasswordPref));
}

std::string EncodeOnlineInput(const std::string& text)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9')) {
            out += c;
        } else {
            out += '%';
            out += kDigits[byte >> 4];
            out += kDigits[byte & 15];
        }
    }
    return out;
}
