#pragma once
// A cross-reference text.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVText.h"

class ZVCrossReference : public ZVText {
public:
    using ZVText::ZVText;
};
