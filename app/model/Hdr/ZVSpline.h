#pragma once
// A curve.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVObject.h"

class ZVSpline : public ZVObject {
public:
    using ZVObject::ZVObject;

    // Gives a new curve the current curve style.
    virtual void SetDefaults() = 0;
    // The curve marks a mass-fragmentation cut.
    void SetMassFragmentation(bool on) { m_massFragmentation = on; }
    bool IsMassFragmentation() const { return m_massFragmentation; }

private:
    bool m_massFragmentation = false;
};
