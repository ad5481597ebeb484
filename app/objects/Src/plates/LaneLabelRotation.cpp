/*
 * Changes the angle of a gel plate's lane labels as one undoable action, with an undo step that
 * swaps the saved and current angle.
 */
#include "LaneLabelRotation.h"

#include "Document.h"
#include "Page.h"

UndoRotateLaneLabel::UndoRotateLaneLabel(ZVGEPPlateObject& plate)
    : UndoCommand(plate.GetPage() ? plate.GetPage()->GetDocument() : nullptr, kUndoLabelRotateLaneLabels)
    , m_plate(&plate)
    , m_angle(plate.GetLaneLabelAngle())
{
}

void UndoRotateLaneLabel::Perform()
{
    // Built before the angle changes, so it captures the current angle for redo.
    UndoByObject(std::make_unique<UndoRotateLaneLabel>(*m_plate));
    m_plate->SetLaneLabelAngle(m_angle);
    m_plate->Invalidate();
    m_plate->ModifiedBounds();
}

void RotateLaneLabels(ZVGEPPlateObject& plate, int angle)
{
    // An unchanged angle returns early and leaves no empty undo step.
    if (angle == plate.GetLaneLabelAngle())
        return;
    if (!plate.IsUndoDisabled())
        plate.UndoByObject(std::make_unique<UndoRotateLaneLabel>(plate));
    plate.SetLaneLabelAngle(static_cast<std::int16_t>(angle));
    plate.Invalidate();
    plate.ModifiedBounds();
}
