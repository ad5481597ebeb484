#pragma once
// The R-group logic text.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVText.h"

class ZVRLogic : public ZVText {
public:
    using ZVText::ZVText;
};
