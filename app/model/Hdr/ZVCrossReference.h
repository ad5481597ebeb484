#pragma once
// A cross-reference text.
// Declared here with what the drawing-object model asks of it; its own subsystem fills it in.

#include "ZVText.h"

class ZVCrossReference : public ZVText {
public:
    using ZVText::ZVText;
    bool IsCrossReference() const override { return true; }
    // Never read as a formula or label.
    bool IsParseable() const override { return false; }
    // Into the page's cross-reference list, then back among its objects.
    void AddToPage(Page& page) override;
};
