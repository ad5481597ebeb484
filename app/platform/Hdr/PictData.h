// The legacy picture format as bytes (big-endian, without the 512-byte file header): walking a
// picture's opcodes for its comments, and writing a version-2 picture of one 32-bit direct pixel
// image. Drawing such a picture is not done here; CwPict keeps its bytes and its frame.
//
// The walker reads outside data: every opcode and comment length is checked against the bytes,
// and truncated or lying data ends the walk.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace pict {

struct Frame {
    std::int16_t top = 0, left = 0, bottom = 0, right = 0;
};

// Reads the frame after the size word; false when the bytes are shorter than 10.
bool ReadFrame(std::string_view picture, Frame& frame);

// 1 or 2 from the version opcode at byte 10; 0 when it is neither.
int Version(std::string_view picture);

// The horizontal and vertical resolution of a version-2 picture with an extended header (72 for
// every other picture).
void Resolution(std::string_view picture, double& h, double& v);

// Called with each comment's kind, data size and data (null when the size is 0).
using CommentProc = std::function<void(std::int16_t kind, std::int16_t size, const unsigned char* data)>;

enum class WalkEnd {
    EndOfPicture,  // the end opcode was reached
    Malformed,  // an unknown version, an unknown opcode or data past the end
};

// Passes every comment to `proc` in order, up to the end opcode or the first fault.
WalkEnd WalkComments(std::string_view picture, const CommentProc& proc);

// A version-2 picture of the ARGB32 (premultiplied, host order) rows, drawn into the frame
// (0, 0, height, width) at 72 dpi with 32-bit direct pixels, unpacked. Empty when a side is 0,
// the width exceeds 4095 pixels (the row-bytes field) or the height 32767.
std::string WriteDirectPixelsPicture(const unsigned char* pixels, int width, int height, int stride);

}  // namespace pict
