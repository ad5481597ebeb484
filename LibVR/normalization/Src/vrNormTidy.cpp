// The tidy pass (rules 1-21): drawing artefacts and redundant annotations, isotope and
// enhanced-stereo words, molecule properties and high-valent aromatic atoms.
#include "vrNormSteps.h"
#include "vrNormalize.h"

#include "vrAdj.h"
#include "vrAtom.h"
#include "vrBond.h"
#include "vrDelocAtom.h"
#include "vrFragInfo.h"
#include "vrGlobals.h"
#include "vrGraphicalStereo.h"
#include "vrMolecule.h"
#include "vrPercep.h"
#include "vrPeriodicTable.h"
#include "vrQueryAtom.h"
#include "vrRGroupTable.h"
#include "vrRingInfo.h"
#include "vrStereo.h"
#include "vrStereoModel.h"
#include "vrVal.h"

#include <memory>
#include <utility>
#include <vector>

namespace {

bool IsWedge(vrGStereoCode c) { return c == vrGStereo::Up || c == vrGStereo::Down || c == vrGStereo::WedgeHollow; }

// A plain scan that lets rule 9 skip the stereo work when no atom or bond carries such a word.
// Slots can be empty, hence the null tests.
bool HasNonGraphStereo(const vrMolecule& mol)
{
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a) && mol.GetAtom(a)->GetFlags().GetStereoNG() != vrStereoCodesNG::NoValue)
            return true;
    for (int b = 0; b < mol.GetNB(); ++b)
        if (mol.GetBond(b) && mol.GetBond(b)->GetFlags().GetStereoNG() != vrStereoCodesNG::NoValue)
            return true;
    return false;
}

// Unspecified counts along with the two definite codes, so the test asks whether a centre or bond
// can carry stereo, not whether its configuration is known.
bool IsSpecifiedOrUnspecified(vrStereoCode c)
{
    return c == vrStereoCodes::P1 || c == vrStereoCodes::P2 || c == vrStereoCodes::Unspecified;
}

}  // namespace

// Runs the rules in order and returns true when the molecule was changed in a way the caller must
// act on. Rules that delete atoms, swap the molecule or alter what later rules read return at
// once, because indices and perception data fetched earlier no longer fit. Milder edits just set
// changed and let the following rules run. Rules 1 and 2 are logged through LogChange and do not
// affect the result.
bool Normalizer::Normalize_Tidy()
{
    if (!m_pInfo->IsAnyRuleActiveInCategory(kvrNormCat_Tidy))
        return false;
    vrNormalizationInfo& info = *m_pInfo;
    vrMolecule& mol = *m_pMolecule;
    vrSet scratch(mol.GetNA());
    bool changed = false;
    mol.UnsetColors(1);
    mol.UnsetColors(0);
    const bool inReaction = mol.GetOwningReaction() != nullptr;

    // Rule 1: an empty R-group table says nothing.
    if (info.IsRuleActive(1) && mol.PeekRGroupTable() && mol.PeekRGroupTable()->NumRGroups() == 0) {
        mol.DeleteRGroupTable();
        LogChange(info, 1, vrSet::kNullSet, vrSet::kNullSet, new vrErr(".i.#Removed empty R-group table"), false);
    }

    // Rule 2: reaction-centre marks mean nothing outside a reaction.
    if (info.IsRuleActive(2) && !inReaction) {
        vrSet marked(mol.GetNB());
        for (int b = 0; b < mol.GetNB(); ++b)
            if (vrBond* bond = mol.GetBond(b); bond && bond->GetRxnCenter() != vrRxnCenter::NoMark) {
                bond->SetRxnCenter(vrRxnCenter::NoMark);
                marked.SetMem(b);
            }
        if (!marked.IsEmpty())
            LogChange(info, 2, vrSet::kNullSet, marked,
                      new vrErr(".i.#Removed reaction center from bond%s %s", vrNorm::Plural(marked),
                                marked.SetToText().c_str()),
                      false);
    }

    // Rule 3: text atoms.
    if (info.IsRuleActive(3)) {
        const vrSet text = mol.GetAtomsOfType(vrGenericTypes::Text, false);
        if (!text.IsEmpty()) {
            mol.DeleteAB(text, vrSet::kNullSet, 1, 1, &info.m_atomMap, &info.m_bondMap);
            Log(3, text, vrSet::kNullSet,
                new vrErr(".i.#Removed 'text' atom%s %s", vrNorm::Plural(text), text.SetToText().c_str()));
            // The deletion has renumbered the atoms, and scratch was sized for the old count, so
            // the pass ends here.
            return true;
        }
    }
    // The rules below came with version 35: a request for an older version gets that version's result.
    if (info.m_nVersion < 35)
        return false;

    // Rule 4: atoms lying on one another ask for a new layout, once per request.
    if (info.IsRuleActive(4) && !info.m_bLayoutCleanedUp && vrVarnesse::pSdg) {
        for (int b = 0; b < mol.GetNB(); ++b) {
            const vrBond* bond = mol.GetBond(b);
            if (!bond)
                continue;
            const vrPoint3D& p = mol.GetAtom(bond->GetAtom1())->GetPos();
            const vrPoint3D& q = mol.GetAtom(bond->GetAtom2())->GetPos();
            // The comparison is exact and covers bonded pairs only: atoms that are merely close,
            // or that overlap without a bond between them, do not trigger a layout.
            if (!(p.x == q.x && p.y == q.y && p.z == q.z))
                continue;
            // Set before the call, so a layout that yields nothing is not tried again for this
            // request.
            info.m_bLayoutCleanedUp = true;
            std::unique_ptr<vrMolecule> laidOut(vrVarnesse::pSdg(mol, 3, nullptr, nullptr, nullptr, nullptr));
            if (laidOut) {
                // The swap replaces the atoms that bond, p and q refer to, so none of them may be
                // used after it.
                mol.Swap(*laidOut);
                return true;
            }
            // One coinciding pair is enough to ask for a layout. If none came back, the pass goes
            // on with rule 5.
            break;
        }
    }

    // Rule 5: valence overrides that say what the element says anyway.
    if (info.IsRuleActive(5)) {
        const vrSet needless = mol.GetValenceInfo()->AtomsNotNeedingValenceOverride();
        if (!needless.IsEmpty()) {
            for (int a = needless.NextMem(-1); a >= 0; a = needless.NextMem(a))
                mol.GetAtom(a)->SetValenceOverride(0);
            Log(5, needless, vrSet::kNullSet,
                new vrErr(".i.#Removed unnecessary valence override from atom%s %s", vrNorm::Plural(needless),
                          needless.SetToText().c_str()));
            return true;
        }
    }

    // Rule 6: isotope words reduced to the mass number where the abundance adds nothing.
    if (info.IsRuleActive(6)) {
        for (int a = 0; a < mol.GetNA(); ++a) {
            vrAtom* atom = mol.GetAtom(a);
            if (!atom || atom->GetIsotope() == 0)
                continue;
            const int abundance = atom->GetAbundance();
            const int mass = atom->GetMassNumber();
            // A query keeps its "non-natural" word: there it is a condition of the search, not a restatement
            // of the mass.
            const bool reduce = abundance == vrAbundance::Any || (abundance == vrAbundance::Natural && mass != 0) ||
                (abundance == vrAbundance::Nonnatural && mass != 0 && !m_bInUseAsQuery);
            if (reduce) {
                atom->SetIsotope(static_cast<uint32_t>(mass));
                scratch.SetMem(a);
            }
        }
        if (!scratch.IsEmpty()) {
            Log(6, scratch, vrSet::kNullSet,
                new vrErr(".i.#Normalized isotopic representation of atom%s %s", vrNorm::Plural(scratch),
                          scratch.SetToText().c_str()));
            return true;
        }
    }

    // Rule 7: element lists of one member, or of none.
    if (info.IsRuleActive(7)) {
        bool any = false;
        for (int a = 0; a < mol.GetNA(); ++a) {
            auto* q = dynamic_cast<vrQueryAtom*>(mol.GetAtom(a));
            if (!q || q->GetElement() != vrGenericTypes::List)
                continue;
            const vrSet& list = q->GetFlexType();
            const int n = list.Count();
            if (n > 1)
                continue;
            // An empty list can match nothing, so its atom goes. Deleting renumbers the atoms, so
            // the loop cannot continue; a list with one member keeps its index, and the loop moves
            // on.
            if (n == 0) {
                mol.DeleteAB(vrMakeSet(a), vrSet::kNullSet, 1, 1, &info.m_atomMap, &info.m_bondMap);
                Log(7, vrMakeSet(a), vrSet::kNullSet,
                    new vrErr(".i.#Deleted empty anonymous element list (atom %d)", a));
                return true;
            }
            // The single member is read before the next line empties the list it comes from.
            q->SetElement(list.NextMem(-1));
            q->SetFlexType(vrSet::kNullSet);
            if (!q->ShouldBeQueryAtomType())
                mol.ConvertToNonQueryAtom(a);
            // Fetched again because the conversion may have put another object at this index, so q
            // must not be used from here on.
            vrAtom* atom = mol.GetAtom(a);
            // A label that opens with a bracket spells out the list and would now contradict the
            // plain element; other labels stay.
            if (!atom->GetLabel().empty() && atom->GetLabel()[0] == '[')
                atom->SetLabel("");
            Log(7, vrMakeSet(a), vrSet::kNullSet,
                new vrErr(".i.#Converted anonymous element list with one member to regular substituent (atom %d)", a));
            any = true;
        }
        if (any)
            return true;
    }

    // Rule 8: a delocalized-system node standing alone is patched or dropped.
    if (info.IsRuleActive(8)) {
        for (int a = 0; a < mol.GetNA(); ++a) {
            auto* node = dynamic_cast<vrDelocAtom*>(mol.GetAtom(a));
            // Only an uncharged node without neighbours qualifies, so a node that still serves a
            // bond or carries the charge of its system is not touched.
            if (!node || node->GetCharge() != 0 || vrNorm::Degree(mol, a) != 0)
                continue;
            // A copy, since the loop changes the very bonds the node refers to.
            const vrSet bonds = node->GetBonds();
            for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
                if (b < mol.GetNB() && mol.GetBond(b) && mol.GetBond(b)->GetCode() != vrBondCodes::Deloc)
                    SetOrder(mol, b, vrBondCodes::Deloc);
            mol.Modified();
            // Asked again after Modified, because marking the bonds as Deloc can give the node
            // neighbours. A node that has found its system again must not be deleted.
            if (vrNorm::Degree(mol, a) == 0 && mol.GetAtom(a)->GetCharge() == 0) {
                // The last option is 0 here, so the slot stays empty until Compress closes the gap
                // and brings both maps up to date.
                mol.DeleteAB(vrMakeSet(a), vrSet::kNullSet, 1, 0, &info.m_atomMap, &info.m_bondMap);
                mol.Compress(&info.m_atomMap, &info.m_bondMap);
                Log(8, vrSet::kNullSet, vrSet::kNullSet, new vrErr(".i.#Patched delrep"));
                return true;
            }
        }
    }

    // Rule 9: non-graphical stereo that the drawing already says.
    if (info.IsRuleActive(9) && HasNonGraphStereo(mol)) {
        if (mol.GetStereo()->ClearUnnecessaryNonGraphStereo(mol)) {
            Log(9, vrSet::kNullSet, vrSet::kNullSet, new vrErr(".i.#Removed unnecessary 'external' stereochemistry"));
            return true;
        }
    }

    // Rule 10: wedges at atoms that are no stereocentres; reaction stereo outside a reaction.
    if (info.IsRuleActive(10)) {
        // A quick look for one wedged single bond saves the stereo search in drawings that have
        // none.
        bool wedged = false;
        for (int b = 0; b < mol.GetNB() && !wedged; ++b)
            if (const vrBond* bond = mol.GetBond(b))
                wedged = bond->GetCode() == vrBondCodes::Single && IsWedge(bond->GetGStereo());
        if (wedged) {
            std::vector<std::pair<int, int>> pairs;
            mol.GetStereo()->FindUnnecessaryStereomarks(&pairs);
            // The pairs hold the bond first and the atom second. Removing a wedge moves no index,
            // so the remaining pairs stay usable.
            for (auto [b, a] : pairs) {
                mol.GetBond(b)->SetGStereo(vrGStereo::NoStereo);
                Log(10, vrMakeSet(a), vrMakeSet(b),
                    new vrErr(".i.#Removing wedge or hash from bond %d, since atom %d is not a true stereocenter.", b,
                              a));
                changed = true;
            }
            if (!inReaction) {
                scratch.clear();
                for (int a = 0; a < mol.GetNA(); ++a)
                    if (vrAtom* atom = mol.GetAtom(a); atom && atom->GetFlags().GetRxnStereo() != 0) {
                        atom->GetFlags().SetRxnStereo(0);
                        scratch.SetMem(a);
                    }
                if (!scratch.IsEmpty()) {
                    Log(10, scratch, vrSet::kNullSet,
                        new vrErr(".i.#Removing reaction stereo from atom%s %s, since they are not part of a reaction.",
                                  vrNorm::Plural(scratch), scratch.SetToText().c_str()));
                    changed = true;
                    scratch.clear();
                }
            }
        }
    }

    // Rules 11 and 12: "either" marks that express nothing.
    if (info.IsRuleActive(11) || info.IsRuleActive(12)) {
        // Looks for a mark of either kind, drawn or non-graphical, before StripEitherMarks fetches
        // stereo, perception and ring data.
        bool either = false;
        for (int b = 0; b < mol.GetNB() && !either; ++b)
            if (const vrBond* bond = mol.GetBond(b))
                either = bond->GetGStereo() == vrGStereo::Either ||
                    bond->GetFlags().GetStereoNG() == vrStereoCodesNG::Unspecified;
        if (either && StripEitherMarks())
            changed = true;
    }

    // Rule 13: labels that repeat the element symbol.
    if (info.IsRuleActive(13)) {
        scratch.clear();
        // Atoms at or beyond m_nAtomsAtStart are passed over. The second bound matters when the
        // molecule now holds fewer atoms than it did then.
        for (int a = 0; a < m_nAtomsAtStart && a < mol.GetNA(); ++a) {
            vrAtom* atom = mol.GetAtom(a);
            if (!atom || atom->GetLabel().empty())
                continue;
            // A link node has its own test: the label goes if the node stands for any atom or
            // hydrogen. These are gathered in scratch and end the pass below, without a log line.
            if (const vrQueryAtom* link = atom->AsLinkNode()) {
                if (link->GetElement() == vrGenericTypes::AnyAtomOrH) {
                    atom->SetLabel("");
                    scratch.SetMem(a);
                }
                continue;
            }
            // Symbol makes no check of its own, so HasElementEntry has to come first; generic atom
            // types stop there.
            if (vrNorm::HasElementEntry(atom->GetElement()) && atom->GetLabel() == vrNorm::Symbol(atom->GetElement())) {
                // Logged before the label is cleared, because the message quotes it.
                Log(13, vrMakeSet(a), vrSet::kNullSet,
                    new vrErr(".i.#Cleared unnecessary atom label \"%s\" from atom #%d", atom->GetLabel().c_str(), a));
                atom->SetLabel("");
                changed = true;
            }
        }
        if (!scratch.IsEmpty())
            return true;
    }

    // Rule 14: enhanced stereochemistry.
    if (info.IsRuleActive(14) && TidyEnhancedStereo())
        changed = true;

    // Properties (rules 15-20 inside); groups counted 0 take their fragments with them (rule 16).
    if (!mol.GetProperties().empty()) {
        vrSet discard(mol.GetNA());
        // The call may set changed and fills discard with the atoms of fragments counted 0.
        // Deletion waits until the properties have been walked, since it can alter the same list.
        TidyMoleculeProperties(mol.GetProperties(), discard, changed);
        if (!discard.IsEmpty()) {
            mol.DeleteAB(discard, vrSet::kNullSet, 1, 1, &info.m_atomMap, &info.m_bondMap);
            Log(16, discard, vrSet::kNullSet,
                new vrErr(".i.#Discarded atom%s %s in fragments with stoichiometries of zero", vrNorm::Plural(discard),
                          discard.SetToText().c_str()));
            return true;
        }
    }

    // Rule 21: high-valent aromatic atoms.
    if (info.IsRuleActive(21) && LowerHighValentAromatics())
        return true;

    // Rules that only set changed have not told the molecule yet; this one call covers them all.
    if (changed) {
        mol.Modified();
        return true;
    }
    return false;
}

// Narrows the marked bonds step by step until those are left whose mark says nothing, then hands
// double bonds to rule 11 and the others to rule 12. Ring double bonds get a separate pass at the
// end, because small rings need a look at their geometry.
bool Normalizer::StripEitherMarks()
{
    vrMolecule& mol = *m_pMolecule;
    const vrStereo& stereo = *mol.GetStereo();
    const vrGraphicalStereo& drawn = *mol.GetGraphicalStereo();
    const vrPercep& pd = *mol.GetPD();
    const int nb = mol.GetNB();
    bool changed = false;

    vrSet candidates = stereo.GetIncapableBonds();
    candidates.Resize(nb);
    // A bond with no drawn mark has nothing to strip.
    for (int b = candidates.NextMem(-1); b >= 0; b = candidates.NextMem(b))
        if (mol.GetBond(b)->GetGStereo() == vrGStereo::NoStereo)
            candidates.SetMem(b, false);
    // Bonds at a double bond that can carry stereo, and bonds at metals, stay marked.
    vrSet keepAtoms(mol.GetNA());
    for (int b = pd.doubleBonds.NextMem(-1); b >= 0; b = pd.doubleBonds.NextMem(b))
        if (IsSpecifiedOrUnspecified(stereo.Bonds().GetCode(b))) {
            keepAtoms.SetMem(mol.GetBond(b)->GetAtom1());
            keepAtoms.SetMem(mol.GetBond(b)->GetAtom2());
        }
    keepAtoms += pd.metalAtoms;
    for (int b = candidates.NextMem(-1); b >= 0; b = candidates.NextMem(b)) {
        const vrBond* bond = mol.GetBond(b);
        if (keepAtoms.IsMem(bond->GetAtom1()) || keepAtoms.IsMem(bond->GetAtom2()))
            candidates.SetMem(b, false);
    }
    // Here singles means every candidate that is not a double bond. A share whose rule is off is
    // emptied, which turns the later steps for it into no-ops.
    vrSet doubles = candidates & pd.doubleBonds;
    vrSet singles = candidates - pd.doubleBonds;
    if (!m_pInfo->IsRuleActive(11))
        doubles.clear();
    if (!m_pInfo->IsRuleActive(12))
        singles.clear();
    // Singles at atoms whose stereo comes from a projection drawing stay.
    vrSet tetCentres(mol.GetNA());
    for (int b = singles.NextMem(-1); b >= 0; b = singles.NextMem(b)) {
        const vrBond* bond = mol.GetBond(b);
        bool projection = false;
        // One end drawn as a projection is enough to keep the mark, and such a bond adds no centre
        // to tetCentres.
        for (int a : {bond->GetAtom1(), bond->GetAtom2()}) {
            const int how = drawn.Atoms().GetInterpretation(a);
            projection |= how == vrGStereoInterpretations::Haworth || how == vrGStereoInterpretations::Perspective ||
                how == vrGStereoInterpretations::Fischer;
        }
        if (projection) {
            singles.SetMem(b, false);
            continue;
        }
        for (int a : {bond->GetAtom1(), bond->GetAtom2()})
            if (IsSpecifiedOrUnspecified(stereo.Atoms().GetCode(a)))
                tetCentres.SetMem(a);
    }
    // A centre that is also drawn with a real wedge keeps all its marks.
    vrSet wedgedCentres(mol.GetNA());
    for (int b = 0; b < nb; ++b) {
        const vrBond* bond = mol.GetBond(b);
        // An empty slot gives 0, which fails the range test below, so bond is not read through a
        // null pointer there.
        const vrGStereoCode c = bond ? bond->GetGStereo() : 0;
        if (c >= 1 && c <= 7 && c != vrGStereo::Either)
            for (int a : {bond->GetAtom1(), bond->GetAtom2()})
                if (tetCentres.IsMem(a))
                    wedgedCentres.SetMem(a);
    }
    // If centre 4 has a wedge on bond 2 and an "either" mark on bond 7, the scan above has put 4
    // into wedgedCentres and bond 7 is taken out here. Without that scan the centre would lose one
    // of two marks that belong together.
    for (int b = singles.NextMem(-1); b >= 0; b = singles.NextMem(b)) {
        const vrBond* bond = mol.GetBond(b);
        if (wedgedCentres.IsMem(bond->GetAtom1()) || wedgedCentres.IsMem(bond->GetAtom2()))
            singles.SetMem(b, false);
    }
    if (!doubles.IsEmpty() && Do_StripEither(doubles, 11))
        changed = true;
    if (!singles.IsEmpty() && Do_StripEither(singles, 12))
        changed = true;

    if (m_pInfo->IsRuleActive(11)) {
        vrRingInfo* rings = mol.GetRingInfo(0);
        vrSet treated(nb);
        const vrSet& ringBonds = rings->RingBonds();
        for (int b = ringBonds.NextMem(-1); b >= 0 && b < nb; b = ringBonds.NextMem(b)) {
            vrBond* bond = mol.GetBond(b);
            // Delocalized bonds are included, since a ring double bond may be written that way.
            if (bond->GetCode() != vrBondCodes::Double && bond->GetCode() != vrBondCodes::Deloc)
                continue;
            const vrStereoCodeNG ng = bond->GetFlags().GetStereoNG();
            if (bond->GetGStereo() != vrGStereo::Either && ng != vrStereoCodesNG::Unspecified)
                continue;
            // A definite non-graphical value outranks the drawn mark: the mark is wiped and the
            // value kept.
            if (ng != vrStereoCodesNG::NoValue && ng != vrStereoCodesNG::Unspecified) {
                bond->SetGStereo(vrGStereo::NoStereo);
                treated.SetMem(b);
                continue;
            }
            const vrSet bondRings = rings->GetBondsRings(b, 0);
            const int first = bondRings.NextMem(-1);
            // In a ring of more than six atoms the double bond may be cis or trans, so "either"
            // still tells something. The size is taken from the first ring listed for the bond; a
            // bond with no ring listed goes on.
            if (first >= 0 && rings->GetRing(first).Size() > 6)
                continue;
            vrStereoCodeNG code = vrStereoCodesNG::NoValue;
            const int trans = vrIsRingTransDoubleBond(mol, b, 0, 6, first, &code);
            // A result of 1 means the ring bond is trans, and that geometry is stored as a code
            // before the drawn mark goes. Any other result stores no value.
            bond->GetFlags().SetStereoNG(trans == 1 ? code : vrStereoCodesNG::NoValue);
            bond->SetGStereo(vrGStereo::NoStereo);
            treated.SetMem(b);
        }
        if (!treated.IsEmpty()) {
            Log(11, vrSet::kNullSet, treated,
                new vrErr(".i.#Removed \"either\" marking from ring double bond%s %s.", vrNorm::Plural(treated),
                          treated.SetToText().c_str()));
            changed = true;
        }
    }
    return changed;
}

// Removes enhanced-stereo words that are impossible or repeat the default. The perception option
// sets that default: with it an unmarked centre means And, without it Absolute. Or is not
// redundant under either setting and survives at a centre with a definite code.
bool Normalizer::TidyEnhancedStereo()
{
    vrMolecule& mol = *m_pMolecule;
    const bool unmarkedAreAnd = (mol.GetPerceptionOptions() & vrMolecule::kRelativeStereoAndTidy) != 0;
    const vrStereo* stereo = nullptr;
    bool changed = false;
    for (int a = 0; a < m_nAtomsAtStart && a < mol.GetNA(); ++a) {
        vrAtom* atom = mol.GetAtom(a);
        if (!atom)
            continue;
        int type = atom->GetEnhancedStereoType();
        if (type != vrEnhancedStereo::Absolute && type != vrEnhancedStereo::Or && type != vrEnhancedStereo::And)
            continue;
        // Stereo is fetched at the first atom that needs it, so a molecule without enhanced marks
        // does not ask for it in this loop.
        if (!stereo)
            stereo = mol.GetStereo();
        const vrStereoCode code = stereo->Atoms().GetCode(a);
        const vrSet one = vrMakeSet(a);
        auto clear = [&](vrErr* message) {
            atom->SetEnhancedStereoType(vrEnhancedStereo::Unspecified);
            // The group number goes with the type, or it would be left behind with no meaning.
            atom->SetEnhancedStereoGroup(0);
            Log(14, one, vrSet::kNullSet, message);
            changed = true;
        };
        // Only a centre with a definite configuration can be absolute or belong to an Or or And
        // group.
        if (code != vrStereoCodes::P1 && code != vrStereoCodes::P2) {
            clear(new vrErr(".i.#Cleared impossible Enhanced Stereochemistry from atom #%d without specified "
                            "stereochemistry",
                            a));
            continue;
        }
        // The Chiral flag makes the whole molecule absolute, which conflicts with a relative
        // group. The first such atom clears it, so later ones find it off and the message appears
        // once.
        if ((type == vrEnhancedStereo::Or || type == vrEnhancedStereo::And) &&
            mol.GetFlags().IsSet(vrMolFlags::Chiral)) {
            mol.GetFlags().Set(vrMolFlags::Chiral, false);
            Log(14, one, vrSet::kNullSet,
                new vrErr(".i.#Cleared contradictory per-molecule Chiral flag due to presence of atom #%d with "
                          "Enhanced Stereochemistry",
                          a));
            changed = true;
        }
        type = atom->GetEnhancedStereoType();
        if (type == vrEnhancedStereo::And && unmarkedAreAnd)
            clear(new vrErr(".i.#Cleared redundant 'And' Enhanced Stereochemistry from atom #%d", a));
        else if (type == vrEnhancedStereo::Absolute && !unmarkedAreAnd)
            clear(new vrErr(".i.#Cleared redundant 'Absolute' Enhanced Stereochemistry from atom #%d", a));
    }
    // Reached with the flag still set only if no Or or And centre cleared it above. Where unmarked
    // centres count as absolute anyway, the flag adds nothing.
    if (mol.GetFlags().IsSet(vrMolFlags::Chiral) && !unmarkedAreAnd) {
        mol.GetFlags().Set(vrMolFlags::Chiral, false);
        Log(14, vrSet::kNullSet, vrSet::kNullSet, new vrErr(".i.#Cleared redundant per-molecule Chiral flag"));
        changed = true;
    }
    return changed;
}

// Rewrites aromatic rings that give a sulfur-group or phosphorus-group atom two ring double bonds.
// It finds such atoms, widens the set to the joined aromatic rings, checks that each atom takes
// part in a double bond, and turns the whole system into delocalized bonds.
bool Normalizer::LowerHighValentAromatics()
{
    vrMolecule& mol = *m_pMolecule;
    const vrVal& val = *mol.GetValenceInfo();
    const vrPercep& pd = *mol.GetPD();
    const vrSet& arom = mol.GetAromaticOrGraphicallyDelocBonds();
    vrRingInfo* rings = mol.GetRingInfo(0);
    const vrSet& ringBonds = rings->RingBonds();
    vrSet bonds(mol.GetNB());
    vrSet atoms(mol.GetNA());
    auto fullyAromatic = [&](int r) { return arom.Contains(rings->GetRing(r).bonds); };
    for (int a = 0; a < m_nAtomsAtStart && a < mol.GetNA(); ++a) {
        const int z = vrNorm::Z(mol, a);
        const int valence = val.SumOfBondOrders(a) + val.NumImplicitHydrogens(a);
        // The limits are 4 and up for the sulfur group and 5 and up for the phosphorus group.
        // Sulfur with two double bonds sums to 4 and qualifies; the sulfur of thiophene has 2 and
        // does not.
        const bool highS = (z == 16 || z == 34 || z == 52 || z == 84) && valence > 3;
        const bool highP = (z == 15 || z == 33 || z == 51 || z == 83) && valence >= 5;
        if (!highS && !highP)
            continue;
        const vrSet doubles = mol.Alpha_AB(a) & pd.doubleBonds;
        // A cheap filter before the ring walk: two double bonds at the atom, two of them in rings,
        // and at least one aromatic bond.
        if (doubles.Count() < 2 || (doubles & ringBonds).Count() < 2 || !mol.Alpha_AB(a).Intersects(arom))
            continue;
        const vrSet atomRings = rings->GetAtomsRings(a, 0);
        for (int r = atomRings.NextMem(-1); r >= 0; r = atomRings.NextMem(r))
            if (fullyAromatic(r) && (rings->GetRing(r).bonds & doubles).Count() >= 2) {
                bonds += rings->GetRing(r).bonds;
                atoms.SetMem(a);
            }
    }
    if (bonds.IsEmpty())
        return false;
    // Spreads from ring to ring over shared bonds. If ring A is the start, B is fused to A and C
    // to B, the first round adds B, the second C, and the third nothing. As added holds just the
    // bonds not yet collected, last runs empty and the loop ends.
    vrSet last = bonds;
    while (!last.IsEmpty()) {
        vrSet added(mol.GetNB());
        for (int r = 0; r < rings->GetNumRings(); ++r)
            if (fullyAromatic(r) && rings->GetRing(r).bonds.Intersects(last) &&
                !bonds.Contains(rings->GetRing(r).bonds))
                added += rings->GetRing(r).bonds - bonds;
        bonds += added;
        last = added;
    }
    const vrSet system = mol.Alpha_BA(bonds);
    // Checked before the first edit, so a system with an atom outside any double bond is left
    // entirely unchanged.
    for (int a = system.NextMem(-1); a >= 0; a = system.NextMem(a))
        if (!pd.atomsInDoubleBonds.IsMem(a))
            return false;
    // Walks a set of its own and reads no ring or perception data, which may no longer fit once
    // SetOrder has begun to change codes. Bonds that are already Deloc pass through untouched.
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
        SetOrder(mol, b, vrBondCodes::Deloc);
    atoms &= system;
    Log(21, atoms, vrSet::kNullSet,
        new vrErr(".i.#Converted high-valent aromatic atom%s %s to low-valent.", vrNorm::Plural(atoms),
                  atoms.SetToText().c_str()));
    return true;
}
