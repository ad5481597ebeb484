// Sets read from arbitrary bytes, as serialized connection tables hand them over: reading either
// gives a sound set (its members below its size, its walks and count in agreement, and a
// round trip that gives the same bytes back) or throws; it never reads or writes out of bounds.
#include "qkBinaryStream.h"
#include "vrErr.h"
#include "vrSet.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace {

void CheckSound(const vrSet& s)
{
    int n = 0;
    int last = -1;
    for (int m = s.NextMem(-1); m >= 0; m = s.NextMem(m)) {
        if (m <= last || m >= s.Size())
            std::abort();
        last = m;
        ++n;
    }
    if (n != s.Count() || s.LastMem() != last)
        std::abort();
}

void ReadOne(const uint8_t* data, size_t size, bool withSize)
{
    qkBinaryStream_OnBuffer_WithEndian<false> in(data, static_cast<int>(size));
    vrSet s(withSize ? 5 : 300);
    try {
        s.Serialize(in, withSize);
    } catch (const vrErr2&) {
        return;
    } catch (const std::runtime_error&) {
        return;
    }
    CheckSound(s);
    qkBinaryStream_OnBuffer_WithEndian<false> out;
    s.Serialize(out, true);
    qkBinaryStream_OnBuffer_WithEndian<false> again(out.GetBuffer(), out.GetSize());
    vrSet t;
    t.Serialize(again, true);
    if (!(t == s) || t.Size() != s.Size())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 8192)
        return 0;
    ReadOne(data, size, true);
    ReadOne(data, size, false);
    return 0;
}
