// The checks of how a selection is drawn, run once when its analyzer's errors are first asked
// for: stray bonds and atoms, atoms on bonds, free and overlapping symbols, stereo wedges that
// say too much or too little, bonds drawn twice and atoms whose two bonds run straight through.

#include "MoleculeAnalyzer.h"

#include "AtomBondTable.h"
#include "AtomGeometry.h"
#include "BondGeometry.h"
#include "DocScale.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVSymbol.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include "qkGeometry.h"

#include <cmath>
#include <set>

namespace {

constexpr const char* kFreeSymbol = "Chemical symbol is not associated with an atom.";

// The stereo perception of the atom's group finds its marks in conflict.
bool DrawnAmbiguously(const ZVAtom* atom)
{
    // An atom whose group yields no chemistry counts as unambiguous; molecule and table are read
    // only after GroupChemistry succeeded.
    const vrMolecule* molecule = nullptr;
    const DerivedAtomBondTable* table = nullptr;
    return GroupChemistry(atom, molecule, table) && IsAtomDrawnAmbiguously(*molecule, table->atomMap[atom]);
}

// Accepts 2 to 8, 10 and 11.
bool IsStereoOrEmphasis(std::int8_t display) { return display >= 2 && display <= 11 && display != 9; }

// Every display accepted here is also accepted by IsStereoOrEmphasis.
bool IsDirectional(std::int8_t display)
{
    return display == 4 || display == 5 || display == 7 || display == 8 || display == 10 || display == 11;
}

// Two bonds of a kind that may run straight through an atom.
bool MayBeLinear(const ZVBond* a, const ZVBond* b)
{
    if (a->GetOrder() != b->GetOrder())
        return false;
    // Single bonds need the same display, and one from the short list. For double bonds bit 8 is
    // ignored, so types 1 and 9 match because 9 without that bit is 1. Other orders need no more
    // than to be equal.
    switch (a->GetOrder()) {
    case 1: {
        const std::int8_t display = a->GetType();
        return display == b->GetType() &&
            (display == 1 || display == 2 || display == 3 || display == 6 || display == 9);
    }
    case 2:
        return (a->GetType() & ~8) == (b->GetType() & ~8);
    default:
        return true;
    }
}

bool Near(const ZVObject::Point& a, const ZVObject::Point& b)
{
    // Within 1.0 in x and in y separately; z plays no part.
    return std::fabs(a.x - b.x) <= 1.0 && std::fabs(a.y - b.y) <= 1.0;
}

// c draws b again: the same two atoms, its drawn ends on b's in either direction.
bool DrawsAgain(const ZVBond* b, const ZVBond* c)
{
    if (c->GetAtom1() == b->GetAtom1() && c->GetAtom2() == b->GetAtom2())
        return Near(b->GetVisibleBegin(), c->GetVisibleBegin()) && Near(b->GetVisibleEnd(), c->GetVisibleEnd());
    if (c->GetAtom1() == b->GetAtom2() && c->GetAtom2() == b->GetAtom1())
        return Near(b->GetVisibleBegin(), c->GetVisibleEnd()) && Near(b->GetVisibleEnd(), c->GetVisibleBegin());
    return false;
}

}  // namespace

void MoleculeAnalyzer::CheckGraphicErrors() const
{
    // The findings are appended to errors, so a second run would list them twice.
    if (graphicErrorsChecked)
        return;
    graphicErrorsChecked = true;

    const ZVObjectSet<ZVSymbol*> symbols = selection.RefreshCachedSymbols();
    // Reports minus charges and radicals that have no chargeable object near them; plus charges
    // are passed over.
    for (const ZVSymbol* symbol : symbols)
        if (symbol->IsChargeOrRadical() && !symbol->IsPlusCharge() &&
            ZvServices::Tools()->FindClosestChargeableObjectExact(selection, *symbol, 1) == nullptr)
            Record(symbol, kErrFreeSymbol, kFreeSymbol);
    if (symbols.size() > 1)
        for (auto first = symbols.begin(); first != symbols.end(); ++first)
            for (auto second = std::next(first); second != symbols.end(); ++second) {
                const ZVObject::Rect a = (*first)->GetBounds();
                const ZVObject::Rect b = (*second)->GetBounds();
                // Bounds that merely touch do not overlap: a right edge at 10 and a left edge at
                // 10 fail the strict comparison. Each overlapping pair records both symbols, so a
                // symbol that overlaps two others appears twice.
                if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) {
                    RecordItem(*first, kErrOverlappingSymbols, 18);
                    RecordItem(*second, kErrOverlappingSymbols, 18);
                }
            }

    const ZVObjectSet<ZVBond*> bonds = selection.RefreshCachedBonds();
    for (const ZVBond* bond : bonds) {
        const ZVAtom* a = bond->GetAtom1();
        const ZVAtom* b = bond->GetAtom2();
        if (a == nullptr || b == nullptr)
            continue;
        // A lone single bond: each end is a plain atom with no other bond.
        if (bond->GetOrder() == 1 && a->GetBonds().size() == 1 && b->GetBonds().size() == 1 &&
            a->GetAtomType() == kAtomPlain && b->GetAtomType() == kAtomPlain)
            RecordItem(bond, kErrStrayBond, 7);
        if (bond->GetOrder() == 1 && IsStereoOrEmphasis(bond->GetType()) && a->GetCIPStereo() >= 2 &&
            b->GetCIPStereo() >= 2)
            RecordItem(bond, kErrStereoBetweenCentres, 12);
    }

    Page* page = selection.GetPage();
    // Bonds still waiting for the page's index are added first, because FindNearBondSet below
    // could not find them otherwise.
    if (page != nullptr)
        page->AddBondsToTreeFromSet(page->BondsAwaitingIndex(), 0);
    const double tolerance = ZvServices::Preferences()->GetPrefInteger("tolerance") * kScreenScale;
    const ZVObjectSet<ZVAtom*> atoms = selection.RefreshCachedAtoms();
    std::set<const ZVBond*> doubled;
    for (ZVAtom* atom : atoms) {
        const std::vector<ZVBond*>& own = atom->GetBonds();
        const std::int32_t type = atom->GetAtomType();
        if (!atom->IsLabeled() && type != kAtomExternalConnection && type != kAtomMultiCenter) {
            if (page != nullptr)
                for (ZVBond* near : page->FindNearBondSet(atom->GetPos())) {
                    // The atom's own bonds run through it by nature and are no error.
                    if (near->GetConnectivity() > 1 || near->GetAtom1() == atom || near->GetAtom2() == atom)
                        continue;
                    // Brings the bond's drawn ends up to date before the distance to them is
                    // measured.
                    near->Validate();
                    if (tolerance >
                        qk::DistToLineSegment2D(atom->GetPos(), near->GetVisibleBegin(), near->GetVisibleEnd())) {
                        RecordItem(atom, kErrAtomOnBond, 8);
                        // One record per atom is enough, however many bonds cross it.
                        break;
                    }
                }
            if (type == kAtomPlain && own.empty())
                RecordItem(atom, kErrStrayAtom, 13);
            // Two bonds of different colour are not reported, even when they run straight.
            if (type == kAtomPlain && own.size() == 2 && own[0]->GetColor() == own[1]->GetColor() &&
                MayBeLinear(own[0], own[1]) && AtomHasTwoLinearBonds(atom))
                RecordItem(atom, kErrLinearAtom, 15);
        }
        if (own.size() >= 2)
            for (ZVBond* b : own) {
                // Each bond is met from both of its atoms; the ID test leaves it to the atom with
                // the lower ID. Both atoms need a second bond, since two bonds drawn over each
                // other give each end at least two.
                const ZVAtom* other = b->OtherAtom(atom);
                if (other == nullptr || atom->GetID() >= other->GetID() || other->GetBonds().size() < 2 ||
                    doubled.count(b) != 0 || atom->IsResidue() || other->IsResidue())
                    continue;
                b->Validate();
                for (ZVBond* c : other->GetBonds()) {
                    if (c == b)
                        continue;
                    c->Validate();
                    if (DrawsAgain(b, c)) {
                        RecordItem(b, kErrDoubledBond, 16);
                        // The copy is remembered so that it is not reported in its turn. Two bonds
                        // on top of each other give one record, three give two.
                        doubled.insert(c);
                        break;
                    }
                }
            }
        if (atom->StereoShowing() && DrawnAmbiguously(atom))
            RecordItem(atom, kErrAmbiguousStereo, 11);
        else if (atom->StereoShowing() && atom->GetCIPStereo() == 6) {
            // With a stereo value of 6, a directional single bond makes the drawing ambiguous.
            // Without one the stereo is undefined, which is not reported for a phosphate.
            const bool wedged = std::any_of(own.begin(), own.end(), [](const ZVBond* bond) {
                return bond->GetOrder() == 1 && IsDirectional(bond->GetType());
            });
            if (wedged)
                RecordItem(atom, kErrAmbiguousStereo, 11);
            else if (!atom->IsPhosphate())
                RecordItem(atom, kErrUndefinedStereo, 10);
        }
    }
    // The flag is raised here and never lowered. Before these checks have run it holds the verdict
    // of the chemical analysis alone.
    if (!inError && !errors.empty())
        inError = true;
}
