// Decodes arbitrary bytes as an alias record and hands them to a file object; a record that
// decodes encodes to the same bytes.
#include "AliasRecord.h"
#include "CwFile.h"
#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto alias = DecodeAliasRecord(bytes))
        fuzzkit::Check(EncodeAliasRecord(*alias) == std::string(bytes));
    // A file object made from the bytes answers without failing whatever they hold.
    compat::Handle handle = compat::NewHandle(size);
    if (size > 0)
        std::memcpy(*handle, data, size);
    CwFile file;
    file.SetAlias(handle);
    compat::DisposeHandle(handle);
    std::u16string name;
    file.GetNameUnicode(&name);
    file.GetName();
    file.GetExtension();
    return 0;
}
