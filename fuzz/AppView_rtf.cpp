// Reads arbitrary bytes as RTF from the clipboard; the reader never fails otherwise than with its
// status, and printable text that reads back writes back and reads back the same way.
#include "AttributedString.h"
#include "FuzzCheck.h"
#include "HandleUtilities.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// Fontconfig keeps its configuration and caches for the life of the process; the leak checker
// of the sanitizer build is told so (the hook is unused elsewhere).
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

bool Printable(const std::string& text)
{
    for (const char c : text)
        if (!((c >= 0x20 && c < 0x7F) || c == '\r' || c == '\t'))
            return false;
    return true;
}

std::int16_t ReadHandle(const std::string& bytes, std::string& text, std::vector<ScrapTextStyle>& styles)
{
    compat::Handle handle = Handle_New(static_cast<std::int32_t>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(*handle, bytes.data(), bytes.size());
    const std::int16_t status = RTFHandleToTextAndStyle(handle, text, styles);
    Handle_Dispose(handle);
    return status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string text;
    std::vector<ScrapTextStyle> styles;
    const std::int16_t status = ReadHandle(bytes, text, styles);
    fuzzkit::Check(status == 0 || status == -50);
    for (const ScrapTextStyle& style : styles)
        fuzzkit::Check(style.start >= 0 && static_cast<std::size_t>(style.start) < text.size());
    if (status != 0 || !Printable(text))
        return 0;
    compat::Handle rtf = StrapTextStyleToRTFHandle(text, styles, {});
    fuzzkit::Check(rtf != nullptr);
    const std::string written(*rtf, compat::GetHandleSize(rtf));
    Handle_Dispose(rtf);
    std::string again;
    std::vector<ScrapTextStyle> againStyles;
    fuzzkit::Check(ReadHandle(written, again, againStyles) == 0);
    fuzzkit::Check(again == text);
    return 0;
}
