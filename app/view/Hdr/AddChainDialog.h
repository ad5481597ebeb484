#pragma once
// The chain tool's click without a drag: a small dialog asks for the number of atoms (item 3,
// 2 to 999, remembered in lChainDialogNumAtoms) and OK builds the chain at the click. Dialog 274
// on empty paper (the count includes the first atom), 275 on an atom (the atoms added to it).

#include "CwModal.h"

#include "qkPointTemplate.h"

#include <vector>

class Page;
class ZVBond;

inline constexpr short kAddChainDialogID = 274;
inline constexpr short kAddChainOnAtomDialogID = 275;
inline constexpr int kAddChainCountItem = 3;
inline constexpr int kMinChainAtoms = 2;
inline constexpr int kMaxChainAtoms = 999;

class AddChainDialog : public CwModal {
public:
    using Point = qk::PointTemplate3D<double>;

    AddChainDialog(Page* page, const Point& point, bool onAtom);
    void OnIdle() override;
    void OnItemHit(int item) override;
    // The count lies within 2 to 999; with the alert the user is told and the nearest limit
    // goes into the field.
    bool IsInputCorrect(bool alert) override;
    // The bonds OK made.
    const std::vector<ZVBond*>& GetBonds() const { return m_bonds; }

private:
    Page* m_page;
    Point m_point;
    bool m_onAtom;
    int m_count;
    std::vector<ZVBond*> m_bonds;
};

// Runs the dialog for the page's document.
void RunAddChainDialog(Page& page, const qk::PointTemplate3D<double>& point, bool onAtom);
