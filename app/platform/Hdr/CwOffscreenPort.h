#pragma once
// Offscreen ports: a layer made from a parent port's context that covers a rectangle of the
// owner's current coordinates, drawn into through the port interface and copied into other ports.
// Temporary offscreen ports for drawing routines, and the copy between ports.

#include "CwPortMacCarbon.h"

class CwOffscreenPort : public CwPortMacCarbon {
public:
    // A layer of the rectangle's size and a margin of pixels around it, made from the parent's
    // context; without a parent context there is no layer and the port draws nothing.
    CwOffscreenPort(CwPortBase*& parent, const LongRect& rect);
    ~CwOffscreenPort() override;

    LongRect GetRect() override { return m_rect; }
    LongPoint GetOrigin() override { return LongPoint(0, 0, 0); }
    void SetOrigin(long, long) override { }
    // The layer's context, placed on first use so that the owner's coordinates land in the layer.
    compat::CGContextRef GetQuartzContext() override;
    compat::CGContextRef GetRawQuartzContext() override;
    // Copies the source rectangle of the image, with the margin's pixels, to the destination
    // rectangle of a port, whole pixels onto whole pixels; the mode is not used.
    virtual void BlitIntoPort(CwPortBase*& destination, const LongRect& source, const LongRect& target, short mode);

    bool HasLayer() const { return m_layer != nullptr; }

private:
    compat::CGLayerRef m_layer = nullptr;
    LongRect m_rect;
    bool m_placed = false;
    // The parent's offset within a device pixel, which the layer draws under as well.
    double m_subPixelX = 0;
    double m_subPixelY = 0;
};

// A new offscreen port for the rectangle with `port` as parent in `result`; 0.
short NewTempGWorld(CwPortBase*& port, CwPortBase*& result, int, const qk::RectTemplate<long>& rect);
// Deletes the port, if any, and nulls the reference.
void DisposeTempGWorld(CwPortBase*& port);
// Nothing: temporary ports are not pooled.
void DisposeAllTempGWorlds();
// BlitIntoPort of an offscreen source that differs from the destination; otherwise nothing.
void BitMap_Copy(CwPortBase*& source, CwPortBase*& destination, const qk::RectTemplate<long>& sourceRect,
                 const qk::RectTemplate<long>& destinationRect, short mode, void* region);
