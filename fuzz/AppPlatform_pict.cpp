// Walks arbitrary bytes as a legacy picture and repairs their start as pictures from the
// clipboard are: the walk always ends, and the repair only ever inserts a pen-size opcode.
#include "CwPict.h"
#include "FuzzCheck.h"
#include "PictData.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::size_t comments = 0;
    pict::WalkComments(bytes, [&](std::int16_t, std::int16_t length, const unsigned char* at) {
        fuzzkit::Check((length == 0) == (at == nullptr));
        ++comments;
    });
    fuzzkit::Check(comments <= size / 3);

    compat::Handle handle = compat::NewHandle(size);
    if (size > 0)
        std::memcpy(*handle, data, size);
    CwPict picture(handle, true, false);
    picture.WasGeneratedByZelvane();
    picture.GetFrame();
    picture.GetPictRef();
    CwPict::CheckPICT(handle);
    const std::size_t grown = compat::GetHandleSize(handle);
    fuzzkit::Check(grown == size || grown == size + 5 || grown == size + 6);
    return 0;
}
