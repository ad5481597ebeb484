#pragma once
// A spectrum on a page.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVPictLikeThing.h"

class ZVSpectrum : public ZVPictLikeThing {
public:
    using ZVPictLikeThing::ZVPictLikeThing;
};
