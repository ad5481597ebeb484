#pragma once
// A biopolymer sequence text.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVText.h"

class ZVSequence : public ZVText {
public:
    using ZVText::ZVText;
};
