// Reads arbitrary bytes as a serialized stream: every read either succeeds or throws
// std::runtime_error, nothing reads outside the buffer, and texts read write back the same.
#include "qkBinaryStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20))
        return 0;
    qkBinaryStream_OnBuffer stream(data, static_cast<int>(size));
    try {
        // The stream's own bytes choose the next read, so every sequence gets tried.
        while (stream.good() && stream.BytesLeft() > 0) {
            unsigned char op = 0;
            stream <= op;
            switch (op % 6) {
            case 0: {
                std::string text;
                stream >> text;
                // What was read writes back and reads back the same.
                qkBinaryStream_OnBuffer out;
                out << text;
                qkBinaryStream_OnBuffer again(out.GetBuffer(), out.GetSize());
                std::string back;
                again >> back;
                if (back != text || again.BytesLeft() != 0)
                    std::abort();
                break;
            }
            case 1:
                stream.ReadLength();
                break;
            case 2:
                stream.Mark("ab");
                break;
            case 3:
                stream.ReadOrWriteFormatVersion("v", 0);
                break;
            case 4: {
                unsigned long id = 0;
                double value = 0;
                qkBinaryStream_T<unsigned long>(stream) <= id;
                qkBinaryStream_T<double>(stream) <= value;
                break;
            }
            default: {
                unsigned char buffer[16];
                if (!stream.Read_Safe(buffer, op % 17))
                    return 0;
                break;
            }
            }
        }
    } catch (const std::runtime_error&) {
    }
    return 0;
}
