#pragma once
// The molecular-weight range (kDa) of a gel plate's scale, asked for in a small dialog over its
// own value model, and the two helpers the dialog layer shares: length equality within 0.1
// internal units and the mapping of dialog item numbers to the views that stand for them.

#include "CommandStash.h"
#include "DialogModelBase.h"
#include "ModalDialogController.h"

class ZVGEPPlateObject;
class ZvSelection;

// "document.minValue" and "document.maxValue" are the plate's range (reals), "document.unit"
// the text "kDa". The minimum is pending from the start, so OK always applies the range.
class AskForRangeDialogModel : public DialogModelBase {
public:
    explicit AskForRangeDialogModel(ZVGEPPlateObject& plate);
    ~AskForRangeDialogModel() override = default;

    bool CanPathBeHandled(const std::string& path) override;
    ZVVariant ExtractValueForPath(const std::string& path) override;
    // Sets one bound of the plate's range, showing its scale first when it was hidden; false.
    bool CommitAValue(const ZVVariant& value, const std::string& path) override;
    // The pending (or current) bounds are both above 0 and the minimum is below the maximum.
    bool ValidateRange();

private:
    ZVGEPPlateObject& m_plate;
};

// Item 3 the minimum, 4 the maximum, 5 and 6 the unit labels.
class AskForRangeDialogMac : public ModalDialogController {
public:
    static constexpr short kResourceID = 340;
    AskForRangeDialogMac();
    // The range only; an invalid one shows "INVALID_RANGE_MESSAGE" and keeps the dialog open.
    bool Validate(bool fromOK) override;

    bool validationIsAssumed = false;
};

// Opens the range dialog for the selection's first gel plate.
void DoAskForRangeDialog(const ZvSelection& selection, CommandNumber command);
EnableStatus EnableIfGEPPlateSelected(EnableVisitor* visitor);
// Command 1193 "setGEPPlateRange".
void RegisterGelRangeCommand();

// Lengths (internal units) closer than 0.1 are the same length.
bool AreEqualInternCoord(const double& a, const double& b);
// Item numbers and the tags of the views that stand for them are the same numbers.
inline int GetItemOffset(int item) { return item; }
