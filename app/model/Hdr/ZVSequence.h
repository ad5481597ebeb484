#pragma once
// A biopolymer sequence text.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVText.h"

class ZVSequence : public ZVText {
public:
    using ZVText::ZVText;
    // Never read as a formula or label.
    bool IsParseable() const override { return false; }
    // Into the page's sequence list, then back among its objects.
    void AddToPage(Page& page) override;
};
