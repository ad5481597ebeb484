#include "FileNameText.h"

#include "compatCarbonTypes.h"
#include "compatTextEncoding.h"

#include <cerrno>

std::u16string FileTextFromBytes(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        int length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            length = 1;
            c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07;
        }
        bool valid = length > 0 && i + static_cast<std::size_t>(length) <= bytes.size();
        for (int k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values beyond U+10FFFF are not characters.
        if (valid &&
            ((length == 3 && c < 0x800) || (length == 4 && (c < 0x10000 || c > 0x10FFFF)) ||
             (c >= 0xD800 && c <= 0xDFFF)))
            valid = false;
        if (!valid) {
            text += static_cast<char16_t>(0xDC00 + lead);
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            text += static_cast<char16_t>(0xD800 + (c >> 10));
            text += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            text += static_cast<char16_t>(c);
        }
        i += static_cast<std::size_t>(length);
    }
    return text;
}

std::optional<std::string> FileTextToBytes(std::u16string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xDC80 && c <= 0xDCFF) {
            bytes += static_cast<char>(c - 0xDC00);  // an escaped byte
            continue;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            return std::nullopt;
        }
        compat::AppendUTF8(bytes, c);
    }
    return bytes;
}

bool IsValidFileName(std::u16string_view name)
{
    if (name.empty() || name.size() > 255 || name == u"." || name == u"..")
        return false;
    if (name.find(u'/') != std::u16string_view::npos || name.find(u'\0') != std::u16string_view::npos)
        return false;
    const auto bytes = FileTextToBytes(name);
    return bytes && bytes->size() <= 255;
}

std::int16_t FileStatusFromErrno(int error)
{
    switch (error) {
    case 0:
        return compat::noErr;
    case ENOENT:
    case ELOOP:  // a chain of links that never ends names no file
        return compat::fnfErr;
    case ENOTDIR:
        return compat::dirNFErr;
    case EACCES:
    case EPERM:
        return compat::permErr;
    case EEXIST:
        return compat::dupFNErr;
    case ENOSPC:
    case EDQUOT:
        return compat::dskFulErr;
    case EROFS:
        return compat::wPrErr;
    case EBUSY:
    case ETXTBSY:
    case ENOTEMPTY:  // a folder that still holds items is busy
        return compat::fBsyErr;
    case EMFILE:
    case ENFILE:
        return compat::tmfoErr;
    case ENAMETOOLONG:
        return compat::bdNamErr;
    case EXDEV:
        return compat::diffVolErr;
    case ENOMEM:
        return compat::memFullErr;
    case EINVAL:
    case EISDIR:
        return compat::paramErr;
    default:
        return compat::ioErr;
    }
}
