#pragma once
// Turning a gel plate's lane labels, with undo.

#include "PlateKinds.h"
#include "UndoCommand.h"

inline constexpr std::int32_t kUndoLabelRotateLaneLabels = 219;

// The plate's lane-label angle at recording time.
class UndoRotateLaneLabel : public UndoCommand {
public:
    explicit UndoRotateLaneLabel(ZVGEPPlateObject& plate);
    void Perform() override;

private:
    ZVGEPPlateObject* m_plate;
    std::int16_t m_angle;
};

// Records the step and turns the labels when the angle (degrees) changes.
void RotateLaneLabels(ZVGEPPlateObject& plate, int angle);
