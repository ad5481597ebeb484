#pragma once
// Where the selected tags and property texts sit around their owners, and the line height of the
// selected texts (or of the text being edited). Main thread only.

#include "CommandStash.h"
#include "CwModal.h"

#include <set>
#include <string>
#include <vector>

class Document;
class EnableVisitor;
class ZVChemicalProperty;
class ZVObjectTag;
class ZvSelection;

inline constexpr short kPositionTagDialogID = 313;
inline constexpr short kLineHeightDialogID = 269;

// Degrees clockwise from 12 o'clock as a position on a 12-hour dial ("3:00", "12:00", "0:30").
std::string DegreesToClock(double degrees);
// Reads "h", "h:mm" or "h:mm:ss.s" (any one separator) into degrees; false for an empty text or
// anything left after the seconds.
bool ClockToDegrees(const std::string& text, double& degrees);

class PositionTagDialog : public CwModal {
public:
    static constexpr int kAutomatic = 4;
    static constexpr int kAtAngle = 5;
    static constexpr int kAtOffset = 6;
    static constexpr int kAtPosition = 7;
    static constexpr int kDegreesItem = 8;
    static constexpr int kClockItem = 9;
    static constexpr int kOffsetXItem = 10;
    static constexpr int kOffsetYItem = 11;
    static constexpr int kPositionXItem = 12;
    static constexpr int kPositionYItem = 13;

    explicit PositionTagDialog(const ZvSelection& selection);

    // The positioning item the selection agrees on (0: none).
    int GetChosen() const { return m_chosen; }
    double GetDegrees() const { return m_degrees; }
    const std::string& GetText(int item) const;

    void OnTimer(const LongPoint& mouse) override;
    void OnItemChanged(int item) override;
    bool IsInputCorrect(bool withMessages) override;
    void OnItemHit(int item) override;

private:
    void DegreesFollowClock();
    void ClockFollowsDegrees();
    void Apply();

    const ZvSelection& m_selection;
    std::vector<ZVObjectTag*> m_tags;
    std::vector<ZVChemicalProperty*> m_properties;
    int m_chosen = 0;
    double m_degrees = 0;
    std::string m_texts[5];  // items 9 to 13
    bool m_changing = false;
};

class LineHeightDialog : public CwModal {
public:
    static constexpr int kHeightItem = 3;
    static constexpr int kFirstKind = 4;  // line height 1
    static constexpr int kSecondKind = 5;  // line height 0
    static constexpr int kExactHeight = 6;

    explicit LineHeightDialog(Document& document);

    long GetLineHeight() const { return m_lineHeight; }
    int GetChosen() const { return m_chosen; }

    void OnIdle() override;
    void OnItemChanged(int item) override;
    bool IsInputCorrect(bool withMessages) override;
    void OnItemHit(int item) override;

private:
    Document* m_document;
    long m_lineHeight = -1;
    double m_tallest = 0;
    bool m_hasText = false;
    int m_chosen = 0;
    std::string m_heightText;
};

// The tag position dialog over the selection's document.
void ShowPositionTagDialog(const ZvSelection& selection);
// Takes the selected object tags out of the selection and hides them at their owners.
void HideTags(const ZvSelection& selection);
// 1 when the active selection holds an object tag, else 3; the second also answers 1 when the
// enabling pass has chemical property texts.
EnableStatus EnableIfTagSelected(EnableVisitor* visitor);
EnableStatus EnableIfTagSelectedOrChemicalPropertiesSelected(EnableVisitor* visitor);
inline constexpr CommandNumber kShowCaptionPositionDialog = 485;
inline constexpr CommandNumber kHideTags = 486;
// Commands 485 and 486.
void RegisterTagCommands();
// Fills the line-spacing dialog of the dialogs slot; the other members go to the provider
// installed before.
void InstallTextPlacementDialogs();
