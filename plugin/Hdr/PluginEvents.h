#pragma once
// Events of the browser's Carbon event model: the classic event record and the three kinds the
// plug-in interface adds, and the focus frame the instance draws around its drawing.

#include <cstdint>

class CZVPlugin;
class CwPortBase;

#pragma pack(push, 2)
struct PluginEventRecord {
    std::uint16_t what;
    std::uint32_t message;
    std::uint32_t when;  // ticks
    std::int16_t whereV;  // global
    std::int16_t whereH;
    std::uint16_t modifiers;
};
#pragma pack(pop)

enum PluginEventKind : std::uint16_t {
    kPluginNullEvent = 0,
    kPluginMouseDown = 1,
    kPluginMouseUp = 2,
    kPluginKeyDown = 3,
    kPluginKeyUp = 4,
    kPluginAutoKey = 5,
    kPluginUpdate = 6,
    kPluginDisk = 7,
    kPluginActivate = 8,
    kPluginOSEvent = 15,
    kPluginGetFocus = 31,
    kPluginLoseFocus = 32,
    kPluginAdjustCursor = 33,
};

inline constexpr std::uint16_t kPluginCommandKey = 0x0100;
inline constexpr std::uint16_t kPluginShiftKey = 0x0200;
inline constexpr std::uint16_t kPluginOptionKey = 0x0800;
inline constexpr std::uint16_t kPluginControlKey = 0x1000;

// With the focus: a 2-pixel blue frame 1 pixel inside the port, then the port's clip 2 pixels in
// (the clip stays set).
void DrawFocusRingForPluginAndPort(CZVPlugin* plugin, CwPortBase* port);

// The time in ticks of the last focus gain of any instance (0 at start).
std::uint32_t GetLastGetFocusTime();
void SetLastGetFocusTimeForTesting(std::uint32_t ticks);
