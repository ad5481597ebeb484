#pragma once
// The small dialogs through which other parts of the program talk to the user: a message about
// one object with a live picture of the page around it (and the walk over a selection's chemical
// errors built on it), one line of text asked for, and a list of numbers asked for. Main thread
// only.

#include "CwModal.h"

#include "qkRectTemplate.h"

#include <string>
#include <vector>

class MoleculeAnalyzer;
class ZVObject;

// Dialog ids: the analyzer's errors when the caller names none, and the text and number prompts.
inline constexpr short kAnalyzerErrorsDialogID = 284;
inline constexpr short kInputStringDialogID = 289;

// Where the picture of the area dialog looks (all in pixels of the document's view).
namespace areaview {
using LongRect = qk::RectTemplate<long>;

// The view of the item's size around the object (bounds B) within its group (bounds G): a group
// that fits shows whole and centred; otherwise the view centres on the object without passing
// the group's edges by more than 5 pixels.
LongRect ViewAround(const LongRect& item, const LongRect& object, const LongRect& group);
// The parts of the view outside the offscreen map but inside the drawing area (left, top, right,
// bottom strips, each within the drawing area); the view shrinks to the offscreen map.
std::vector<LongRect> CutStrips(LongRect& view, const LongRect& offscreen, const LongRect& drawingArea);
// The object grown by 5 pixels, kept within the view and never inverted.
LongRect HighlightWithin(const LongRect& object, const LongRect& view);
}  // namespace areaview

class DisplayAreaDialog : public CwModal {
public:
    static constexpr int kPictureItem = 5;

    // A text that belongs to an atom is shown as that atom.
    DisplayAreaDialog(short dialogId, const std::string& message, const ZVObject* object);

    bool ExitOnItemHit(int) override { return true; }
    void OnInitDialog() override;
    void DoItemDrawProc(int item, CwPortBase& port) override;

    const ZVObject* GetObject() const { return m_object; }

    // Shows the errors the analyzer highlights one by one (item 2 selects the error's object and
    // ends the walk with true, item 3 stops this analyzer's messages for good).
    static bool SDisplayMoleculeAnalyzerErrors(const MoleculeAnalyzer& analyzer, int dialogId);

private:
    const ZVObject* m_object;
};

// Runs the area dialog application-modal; the item that ended it.
short DoDisplayAreaDialog(short dialogId, const std::string& message, const ZVObject* object);

// The line the user typed, starting from the default; Cancel throws MacError -128.
std::string GetInputString(const std::string& initial, const std::string& title, const std::string& prompt);

// One or more numbers typed in one field, separated by blanks.
class AskForDoubleValuesDialog : public CwModal {
public:
    static constexpr int kTextItem = 3;

    AskForDoubleValuesDialog(const std::string& title, const std::string& prompt);

    // Appends the numbers of the text; false at the first token that is not a number (those before
    // it stay).
    static bool ParseNumbers(const std::string& text, std::vector<double>& values);

    // The item's text is not empty and every token of it is a number.
    bool IsInputCorrect(int item);
    // The modal loop's own check stays the default.
    bool IsInputCorrect(bool flag) override { return CwModal::IsInputCorrect(flag); }
    void OnIdle() override;
    void OnItemHit(int item) override;

    const std::vector<double>& GetValues() const { return m_values; }
    bool ReadCompletely() const { return m_complete; }

private:
    std::string m_text;
    std::vector<double> m_values;
    bool m_complete = false;
};
