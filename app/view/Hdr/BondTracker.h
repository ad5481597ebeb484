#pragma once
// The bond tool's drag: from a start atom to a free point or to another atom. The tracker keeps
// a real temporary end atom and bond on the page and rewires them on every move so that the
// feedback is exactly what a release would make: a bond to a free end, a new bond to another
// atom, or the next order of a bond that already joins the two. The release keeps, converts or
// discards the temporary objects as one undo step.

#include "TrackingHandler.h"

#include <cstdint>

class ZVAtom;
class ZVBond;
class ZVText;

// What a release at the current point would do.
enum class BondTrackMode : int { kOnStart = 0, kFreeEnd = 1, kNewBond = 2, kExistingBond = 3 };

class BondTrackerBase : public TrackingHandler {
public:
    BondTrackerBase(const Point& start, ZVAtom* atom, bool newAtom);
    ~BondTrackerBase() override;

    std::int16_t FinishTracking() override;
    void PrepareTracking() override;
    void OnMouseMove() override;

    virtual bool CanHitBond() const { return true; }
    virtual std::int8_t GetCurrentBondType(bool reversed) const;
    virtual int GetCurrentBondOrder() const;
    virtual void PreprocessBeforeAddingFinalBond() { }

    BondTrackMode GetMode() const { return m_mode; }
    ZVAtom* GetTarget() const { return m_target; }
    ZVAtom* GetTemporaryAtom() const { return m_tempAtom; }
    ZVBond* GetResultBond() const { return m_result; }

private:
    // The next order and type an existing bond takes from the tool.
    void NextOrder(const ZVBond& bond, std::int8_t& type, std::int8_t& order) const;
    // Takes the temporary bond off the start atom for good and deletes both temporary objects.
    void DiscardTemporaries();
    void Draw(const std::vector<ZVObject*>& objects);

    ZVAtom* m_start;
    bool m_newAtom;
    ZVAtom* m_target;
    ZVAtom* m_tempAtom = nullptr;
    ZVBond* m_tempBond = nullptr;
    ZVBond* m_result = nullptr;
    std::int8_t m_startChar = -1;
    std::int8_t m_firstStartChar = -1;
    std::int8_t m_targetChar = -1;
    BondTrackMode m_mode = BondTrackMode::kFreeEnd;
    bool m_moved = false;
};

// Option held: both fixed switches turn on when neither was, else off; releasing it brings the
// saved switches back.
class BondTracker : public BondTrackerBase {
public:
    BondTracker(const Point& start, ZVAtom* atom, bool newAtom);
    bool KeyModifiersChanged(bool command, bool option, bool shift, bool shift2) override;

private:
    void ApplyOption();
    bool m_option;
};

// Shift-drag of a bond end across a label: the end attaches to the character under the mouse.
class ShiftBondTracker : public TrackingHandler {
public:
    ShiftBondTracker(Page* page, ZVBond& bond, const Point& start);
    void OnMouseMove() override;
    std::int16_t FinishTracking() override;
    bool HasLabel() const { return m_label != nullptr; }

private:
    ZVBond& m_bond;
    ZVAtom* m_atom = nullptr;
    ZVText* m_label = nullptr;
    bool m_atBegin = true;
    std::int8_t m_current = -1;
    std::int8_t m_initial = -1;
    bool m_moved = false;
};
