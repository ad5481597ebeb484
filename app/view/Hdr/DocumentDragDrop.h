#pragma once
// System drag and drop of document windows: an outgoing drag of the lassoed objects (their
// binary exchange form and, for a lone caption, its text, supplied when a receiver asks), and
// the tracking and receiving of drags over a document window. A drag that stays in its own
// window is the lasso tracker's: the drag layer only calls the tracker back with the pointer and
// tells it whether the drop was there. Main thread only; one drag at a time.

#include "qkPointTemplate.h"

#include <cstdint>

class CwPortBase;
class TrackingHandlerBase;

// Called with the pointer in window pixels while the drag is over its own window, and with null
// when it leaves it.
using DragTrackCallback = void (*)(TrackingHandlerBase* tracker, const qk::PointTemplate3D<long>* pixel);

// The drag kind: 0 objects (a picture first), 1 a lone label or caption (its text first).
inline constexpr int kDragObjects = 0;
inline constexpr int kDragText = 1;

// Runs one drag of the window's lassoed objects from the press point (window pixels) until the
// button goes up. 0 when the drop was accepted, userCanceledErr (-128) when not, -50 for a port
// without a document. insideSource tells whether the drop was in the source window. A drop on
// the desktop's trash deletes the objects.
std::int16_t Drag_DoDrag(CwPortBase* port, const qk::PointTemplate3D<long>& press, int kind, DragTrackCallback callback,
                         TrackingHandlerBase* tracker, bool* insideSource);
// Installs the drag tracking and receive handlers on the port's window.
void DragDrop_RegisterPort(CwPortBase* port);
// Removes them; 0, or the status of removing the receive handler.
std::int16_t DragDrop_UnregisterPort(CwPortBase* port);
// A drag runs and has left its source window.
bool Drag_HiliteVisible();
// While a drop is handled: true, and the drop point (window pixels) when asked for.
bool Drag_GetDropPoint(qk::PointTemplate3D<long>* point);
