// Basic types of the platform layer: status codes, four-character codes, global points and
// rectangles.
#pragma once

#include <cstdint>

namespace compat {

// Status of a platform call: 0 success, negative an error.
using OSStatus = std::int32_t;
using OSErr = std::int16_t;

inline constexpr OSStatus noErr = 0;
inline constexpr OSStatus userCanceledErr = -128;
inline constexpr OSStatus paramErr = -50;
inline constexpr OSStatus memFullErr = -108;
inline constexpr OSStatus nilHandleErr = -109;
inline constexpr OSStatus resNotFound = -192;
// The file system's statuses.
inline constexpr OSStatus dirFulErr = -33;
inline constexpr OSStatus dskFulErr = -34;
inline constexpr OSStatus nsvErr = -35;
inline constexpr OSStatus ioErr = -36;
inline constexpr OSStatus bdNamErr = -37;
inline constexpr OSStatus fnOpnErr = -38;
inline constexpr OSStatus eofErr = -39;
inline constexpr OSStatus tmfoErr = -42;
inline constexpr OSStatus fnfErr = -43;
inline constexpr OSStatus wPrErr = -44;
inline constexpr OSStatus fLckdErr = -45;
inline constexpr OSStatus vLckdErr = -46;
inline constexpr OSStatus fBsyErr = -47;
inline constexpr OSStatus dupFNErr = -48;
inline constexpr OSStatus opWrErr = -49;
inline constexpr OSStatus permErr = -54;
inline constexpr OSStatus wrPermErr = -61;
inline constexpr OSStatus dirNFErr = -120;
inline constexpr OSStatus diffVolErr = -1303;
inline constexpr OSStatus afpAccessDenied = -5000;
inline constexpr OSStatus resFNotFound = -193;
// An event handler leaves the event to the next handler.
inline constexpr OSStatus eventNotHandledErr = -9874;
// A wait for an event ran out of time, or the running loop was asked to quit.
inline constexpr OSStatus eventLoopTimedOutErr = -9875;
inline constexpr OSStatus eventLoopQuitErr = -9876;

using FourCharCode = std::uint32_t;

// 'abcd' as a number, first character in the high byte.
constexpr FourCharCode FourCC(const char (&code)[5])
{
    return (static_cast<FourCharCode>(static_cast<unsigned char>(code[0])) << 24) |
        (static_cast<FourCharCode>(static_cast<unsigned char>(code[1])) << 16) |
        (static_cast<FourCharCode>(static_cast<unsigned char>(code[2])) << 8) |
        static_cast<FourCharCode>(static_cast<unsigned char>(code[3]));
}

// A point in 16-bit coordinates. Global coordinates have their origin at the top left of the main
// screen with y growing downwards; a window's local coordinates start at the top left of its
// content.
struct Point {
    std::int16_t x = 0;
    std::int16_t y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A rectangle stored top, left, bottom, right; bottom and right are exclusive.
struct Rect {
    std::int16_t top = 0;
    std::int16_t left = 0;
    std::int16_t bottom = 0;
    std::int16_t right = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool IsEmpty() const { return right <= left || bottom <= top; }
    bool Contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Keyboard modifier bits as events and the live keyboard state report them.
inline constexpr std::uint32_t cmdKey = 0x0100;
inline constexpr std::uint32_t shiftKey = 0x0200;
inline constexpr std::uint32_t alphaLock = 0x0400;
inline constexpr std::uint32_t optionKey = 0x0800;
inline constexpr std::uint32_t controlKey = 0x1000;

}  // namespace compat
