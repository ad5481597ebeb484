#pragma once
// Scaling and rotating the selection by typed values. Both dialogs record what they did as the
// last command, so that repeat does it again with the same numbers. Main thread only.

#include "CommandStash.h"
#include "CwModal.h"

#include "qkPointTemplate.h"

#include <string>

class Document;
class EnableVisitor;
class Page;
class ZvSelection;

inline constexpr short kScaleDialogID = 273;
inline constexpr short kRotateDialogID = 261;
// A length that does not read (^0 the text), and a scaling refused.
inline constexpr short kUnreadableLengthAlert = 633;
inline constexpr short kScaleRefusedAlert = 672;

class ScaleDialog : public CwModal {
public:
    static constexpr int kLengthItem = 3;
    static constexpr int kPercentItem = 4;
    static constexpr int kToFixedLength = 5;
    static constexpr int kToTypedLength = 6;
    static constexpr int kByPercent = 7;
    static constexpr int kScaleLabelsItem = 8;

    explicit ScaleDialog(const ZvSelection& selection);

    // The scale factor of the chosen way, from the items; -1 for a length that does not read.
    double GetRatio();
    double GetMedianBondLength() const { return m_median; }
    int GetWay() const { return m_way; }
    bool Applied() const { return m_applied; }

    void OnInitDialog() override;
    void OnItemChanged(int item) override;
    bool IsInputCorrect(bool withMessages) override;
    void OnItemHit(int item) override;

private:
    double FixedBondLength() const;

    const ZvSelection& m_selection;
    Page* m_page;
    bool m_hasBonds;
    double m_median;
    double m_percent = 100;
    double m_wanted;
    std::string m_wantedText;
    CheckMark m_scaleLabels;
    int m_way;
    bool m_applied = false;
};

class RotateDialog : public CwModal {
public:
    static constexpr int kAngleItem = 3;
    static constexpr int kRotateLabelsItem = 4;
    static constexpr int kClockwise = 5;
    static constexpr int kCounterclockwise = 6;

    explicit RotateDialog(const ZvSelection& selection);

    void OnIdle() override;
    void OnItemHit(int item) override;

    // The last run's angle (degrees) and direction item, kept for the program's run.
    static double rotateAngle;
    static int cw;

private:
    const ZvSelection& m_selection;
    Document* m_document;
    bool m_hasLabels;
    CheckMark m_rotateLabels;
};

// The scale dialog on a writable document; false otherwise.
bool Scale(const ZvSelection& selection);
// The rotate dialog on a writable document; 0 at once otherwise.
int DoRotateDialog(const ZvSelection& selection);
EnableStatus EnableIfSelectionScaleable(EnableVisitor* visitor);

// Command 244 "showScaleDialog".
void RegisterScaleCommand();
// Command 243: the rotate dialog, for a selection that can turn (or one atom label).
EnableStatus EnableIfSelectionCanRotate(EnableVisitor* visitor);
void RegisterRotateDialogCommand();
// The scale and rotate dialogs in the dialogs slot; every other dialog goes to the providers before.
void InstallTransformDialogs();
