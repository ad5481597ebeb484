#pragma once
// Dragging the wrap width of the text being edited by its frame's resize handle.

#include "ToolTrackersB.h"

class Ter;
class ZVText;

class TextResizeTracker : public OneObjectTrackingHandler {
public:
    TextResizeTracker(const Point& start, ZVText* text);
    void PrepareMouseMove() override;
    void OnMouseMove() override;
    // Files the width change as one undo step; 0.
    std::int16_t FinishTracking() override;

    ZVText* GetText() const { return m_text; }
    // The x the mouse may reach: the width never falls below the handle's minimum.
    double GetLimit() const { return m_limit; }

private:
    Ter* Editor() const;
    double UnitsPerPixel() const;

    ZVText* m_text;
    double m_startWidth;
    int m_justification;
    double m_limit = 0;
};
