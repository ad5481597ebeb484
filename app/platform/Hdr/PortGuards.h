#pragma once
// Scoped guards that leave a port as they found it, and the line-width helpers and system colours
// that drawing routines share.

#include "CwPortBase.h"
#include "ZVColor.h"

#include "compatQuartz.h"

class CwPortMacCarbon;

// Restores the port's dash length, round ends and fore colour (in that order) at the end of the
// scope. Pen size, pen position and back colour are not saved.
class PenStateRestore {
public:
    explicit PenStateRestore(CwPortBase* port);
    explicit PenStateRestore(CwPortMacCarbon* port);
    ~PenStateRestore();
    PenStateRestore(const PenStateRestore&) = delete;
    PenStateRestore& operator=(const PenStateRestore&) = delete;

private:
    CwPortMacCarbon* m_port;
    long m_dash = 0;
    bool m_roundEnds = false;
    ZVColor m_fore;
};

// Saves the whole graphics state of the port's raw context (clip, transform, colours) and
// restores it at the end of the scope; nothing for a null port or one without a context.
class ClipRegionRestore {
public:
    explicit ClipRegionRestore(CwPortBase* port);
    ~ClipRegionRestore();
    ClipRegionRestore(const ClipRegionRestore&) = delete;
    ClipRegionRestore& operator=(const ClipRegionRestore&) = delete;

private:
    compat::CGContextRef m_context = nullptr;
};

// Sets the port's pen size for a line of `width` document units running in direction (dx, dy):
// 1 below 1.6 pixels' worth, else the width across the slant in whole pixels.
void MyPenSize(CwPortBase*& port, double width, double dx, double dy);

// Shortens the end of the line p1-p2 by `amount` where the line runs mostly right or down.
qk::PointTemplate3D<double>& TakePixelOff(const qk::PointTemplate3D<double>& p1, const qk::PointTemplate3D<double>& p2,
                                          double amount, qk::PointTemplate3D<double>& end);

// The colours windows draw their frames and backgrounds with.
class SystemColors {
public:
    static RGBColor grayPixel;  // the control colour (0xBBBB at first)
    static RGBColor darkPixel;  // the shadow colour (0x9000 at first)
    static RGBColor whitePixel;  // the light edge of controls (white at first)
    static RGBColor blackPixel;  // black
    // Reads the theme's colours; a grey or dark colour that comes out pure white becomes 0xBBBB.
    static void Update();
};
