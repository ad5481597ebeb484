// Graphics ports: what a drawing port stands on when it draws into a window or an offscreen
// world, and the process-wide current port.
//
// A window has one graphics port, made on first request; its bounds are the window's content in
// local coordinates ((0, 0) at the top left) unless SetPortBounds moved them. An offscreen world
// (NewGWorld) is a port with a bitmap of its own and no window. QDBeginCGContext lends a drawing
// context on a port's pixels, y-up from the bottom left as every context begun on a window or
// bitmap; QDEndCGContext flushes it (a window shows what was drawn) and releases it.
#pragma once

#include "compatCarbonTypes.h"
#include "compatQuartz.h"
#include "compatWindows.h"

namespace compat {

struct GrafPort;
using CGrafPtr = GrafPort*;
using GrafPtr = GrafPort*;
struct GDevice;
using GDHandle = GDevice*;

// The window's graphics port; null for no window. The same port for the window's whole life.
CGrafPtr GetWindowPort(WindowRef window);
// The window of a window's port; null for an offscreen world, a null port or a window that is gone.
WindowRef GetWindowFromPort(CGrafPtr port);
bool IsValidPort(CGrafPtr port);

Rect GetPortBounds(CGrafPtr port);
void SetPortBounds(CGrafPtr port, const Rect& bounds);

// An offscreen world of the bounds' size, white; null for an empty or too large size.
CGrafPtr NewGWorld(const Rect& bounds);
void DisposeGWorld(CGrafPtr world);
// An offscreen world's pixels (null for a window port).
cairo_surface_t* GetGWorldSurface(CGrafPtr world);

// The current port and device. At start (and after the current port's world is disposed) there
// is none.
void GetGWorld(CGrafPtr* port, GDHandle* device);
void SetGWorld(CGrafPtr port, GDHandle device);
GDHandle GetMainDevice();

// noErr with a new context in *context; paramErr (and null) for a port that is not valid.
OSStatus QDBeginCGContext(CGrafPtr port, CGContextRef* context);
// Flushes and releases the context and nulls the reference.
OSStatus QDEndCGContext(CGrafPtr port, CGContextRef* context);

}  // namespace compat
