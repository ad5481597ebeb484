#pragma once
// The atom, bond and bracket property dialogs: each works on the selection it was opened on and,
// on OK, changes every selected object whose values differ, each change with its own undo step.
// A popup that shows no choice (-1) leaves that property of each object as it was.

#include "CommandDispatch.h"
#include "CwModal.h"

#include <cstdint>
#include <set>
#include <string>

class ZVAtom;
class ZVBond;
class ZVBracketObject;
class ZvSelection;

inline constexpr short kAtomPropertiesDialogID = 278;
inline constexpr short kBondPropertiesDialogID = 279;
inline constexpr short kBracketPropertiesDialogID = 277;

// The platform hooks the dialogs call after hiding or enabling items.
inline void ShowAtomProp() { }
inline void EnableAtomProp() { }
// One more than the last item of the atom dialog.
inline int GetLastAtomPropItem() { return 20; }

class AtomPropertiesDialog : public CwModal {
public:
    explicit AtomPropertiesDialog(const ZvSelection& selection);

    void OnInitDialog() override;
    void OnItemHit(int item) override;

    // Items 9 and 10 enabled exactly for a kind other than 0; the count in 9, the kind in 8.
    void SetSubstituents(int kind, int count);
    // The bonds of the first eligible selected atom; 1 when there is none.
    int GetNumSubstituentsDrawn() const;
    // The common kind and count of the eligible atoms; kind -1 when they differ or there is none.
    void InitSubstituents(int& kind, int& count) const;
    // The popup position the eligible atoms share for the item; -1 when they differ, -2 for none.
    int InitialSelection(int item) const;
    // Applies the items to every eligible atom.
    void SetProps();
    bool SetOneProp(ZVAtom& atom);
    // One atom whose label is a single element (or carbon without a label) with a charge of -8
    // to +8 and at most two radical electrons: its charge, radicals and isotope are offered too.
    bool IsSingleAtom() const { return m_singleAtom; }

private:
    // The atom's element, isotope, charge and radical electrons; false when they cannot be shown.
    bool ReadSingleAtom(ZVAtom& atom);
    // Deletes the charge and radical symbols that the new values take away, then writes what is
    // still missing into a new label of the element.
    void ApplyChargeRadicalAndIsotope(ZVAtom& atom);

    const ZvSelection& m_selection;
    bool m_singleAtom = false;
    int m_element = 0;
    int m_chargePosition = 8;  // charge + 8
    int m_radical = 0;
    int m_isotope = 0;
    int m_startChargePosition = 8;
    int m_startRadical = 0;
    int m_startIsotope = 0;
    int m_kind = 0;
    int m_count = 0;
    int m_popups[9] = {};  // items 11 to 19
    bool m_countEnabled = false;
};

class BondPropertiesDialog : public CwModal {
public:
    explicit BondPropertiesDialog(const ZvSelection& selection);

    void OnItemHit(int item) override;
    // -1 when the bonds differ, -2 when nothing is selected.
    int InitialSelection(int item) const;
    void SetProps();

    // The bond type position of a bond, and the order and display code a position gives it.
    static int SPositionOfBond(const ZVBond& bond);
    static void SBondOfPosition(int position, const ZVBond& bond, std::int8_t& order, std::int8_t& display);

private:
    const ZvSelection& m_selection;
    int m_popups[3] = {};  // items 4 to 6
};

class BracketPropertiesDialog : public CwModal {
public:
    explicit BracketPropertiesDialog(const ZvSelection& selection);

    void OnInitDialog() override;
    void OnItemHit(int item) override;
    void OnItemChanged(int item) override;
    void UpdateEditBox();
    // 0 when the brackets differ, -1 when there is none.
    int InitialSelection(int item) const;
    void SetProps();

    // The usage value a usage position stands for and back (-1 for a usage without one).
    static int SUsageOfPosition(int position);
    static int SPositionOfUsage(int usage);

private:
    const ZvSelection& m_selection;
    int m_popups[3] = {};  // items 4 to 6
    int m_component = 1;  // item 8
    int m_repeat = 2;  // item 10
    std::set<const ZVBracketObject*> m_flippable;
};

// Each runs its dialog on the selection over the document of the selection's page.
CommandStatus DoAtomPropertiesDialog(const ZvSelection& selection);
CommandStatus DoBondPropertiesDialog(const ZvSelection& selection);
CommandStatus DoBracketPropertiesDialog(const ZvSelection& selection);
