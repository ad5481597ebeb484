// Reaction centres: the atoms and bonds a reaction changes, per reactant/product component pair,
// from the bond marks that came with the structure or from the atom map.

#include "vrReaction.h"

#include "vrAdj.h"
#include "vrStereo.h"
#include "vrStereoModel.h"
#include "vrVal.h"

#include "qkSaveAndRestore.h"

#include <algorithm>
#include <memory>

namespace {

// Marks that put a bond into a centre built from marks: involved, made/broken, changed,
// made/broken/changed (query) and anything unknown above 7.
bool IsCentreMark(vrRxnCenterMark mark) { return mark == 1 || mark == 2 || mark == 3 || mark == 5 || mark > 7; }

// Marks that say something about the centre at all (unmapped and none say nothing).
bool IsInformativeMark(vrRxnCenterMark mark) { return mark != 0 && mark != 7; }

// A missing component counts as zero atoms, and BondCount does the same for bonds. Sets sized this
// way are empty for a one-sided pair, so loops over them never reach the null pointer.
int AtomCount(const vrMolecule* mol) { return mol ? mol->GetNA() : 0; }
int BondCount(const vrMolecule* mol) { return mol ? mol->GetNB() : 0; }

bool IsSpecifiedStereo(vrStereoCode code) { return code == vrStereoCodes::P1 || code == vrStereoCodes::P2; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Growth over heteroatoms and stereo change

void MakeHet(const vrMolecule* mol, vrSet& addedAtoms, vrSet& addedBonds, vrSet& centreAtoms, vrSet& centreBonds)
{
    // Covers a null molecule too, because AtomCount gives 0 for it. The old-style branch of
    // CreateReactionCentersFromScratch relies on this when a pair has one side only.
    const int na = AtomCount(mol);
    if (na == 0)
        return;
    const vrAdj* adj = mol->GetAdjInfo();
    // Heteroatoms here are elements 2 to 112 except carbon, so neither hydrogen nor any value
    // outside that range can carry the growth further.
    vrSet het(na);
    for (int a = 0; a < na; ++a)
        if (const vrAtom* atom = mol->GetAtom(a)) {
            const int e = atom->GetElement();
            if (e >= 2 && e <= 112 && e != 6)
                het.SetMem(a);
        }
    // The max keeps a set that is already larger from being cut down. It only makes room for every
    // atom of this molecule.
    addedAtoms.Resize(std::max(addedAtoms.Size(), na));
    centreAtoms.Resize(std::max(centreAtoms.Size(), na));
    // The first front is the heteroatoms next to the centre that are not yet part of it.
    vrSet front = (mol->Alpha_AA(centreAtoms) & het) - centreAtoms;
    // Each round steps from the newest atoms to their heteroatom neighbours, so a whole chain of
    // heteroatoms is taken in while a carbon stops the growth. It ends because atoms already added
    // are taken out of the next front.
    while (!front.IsEmpty()) {
        addedAtoms += front;
        centreAtoms += front;
        front = (mol->Alpha_AA(front) & het) - addedAtoms;
    }
    // The centre atoms bordering the added ones are joined in, so that the bonds linking old
    // centre and new atoms are found as well as those among the new atoms.
    const vrSet joined = addedAtoms + (mol->Alpha_AA(addedAtoms) & centreAtoms);
    vrSet bonds = adj->JoiningBonds(joined);
    bonds.Resize(std::max(bonds.Size(), mol->GetNB()));
    centreBonds.Resize(std::max(centreBonds.Size(), mol->GetNB()));
    // Must come before both additions below: addedBonds is to hold only bonds that the centre did
    // not have yet.
    bonds -= centreBonds;
    addedBonds.Resize(std::max(addedBonds.Size(), mol->GetNB()));
    addedBonds += bonds;
    centreBonds += bonds;
}

// Rewrites the reactant model in the product's neighbour order, gives it the product's code and
// checks whether its normalized code differs from before. The reactant model is overwritten on the
// way, so callers pass one built for this single comparison. Every early return reports no change
// and leaves both models as they were.
bool MappedStereocentersChange(vrStereo_Base* productModel, vrStereo_Base* reactantModel,
                               const vrReaction::OneHalfPairMap& reactantHalf)
{
    if (!productModel || !reactantModel)
        return false;
    const auto partners = [&](int atom) -> const vrSet* {
        if (atom < 0 || atom >= static_cast<int>(reactantHalf.m_atomPartners.size()))
            return nullptr;
        const vrSet& set = reactantHalf.m_atomPartners[static_cast<size_t>(atom)];
        return set.IsEmpty() ? nullptr : &set;
    };
    // The reactant's neighbours placed where their partners stand in the product model; -2
    // marks a place no partner took.
    int copy[4] = {-2, -2, -2, -2};
    // Holds what has no place yet: -1 for each empty slot of the reactant model, and the index of
    // a neighbour whose partners do not stand around the product's centre.
    std::vector<int> leftover;
    int unmatched = 0;
    for (int i = 0; i < 4; ++i) {
        const int a = reactantModel->GetAtom(i);
        if (a == -1) {
            leftover.push_back(-1);
            continue;
        }
        const vrSet* set = partners(a);
        // A neighbour without any partner gives nothing to line the two models up by, so no change
        // is claimed. This differs from the unmatched case below, where the neighbour has partners
        // but none of them is in the product model.
        if (!set)
            return false;
        int found = -1;
        // Takes the first free place whose product atom is a partner. The -2 test keeps two
        // neighbours with overlapping partner sets, such as equivalent atoms, from landing on the
        // same place.
        for (int j = 0; j < 4 && found < 0; ++j)
            if (copy[j] == -2 && set->IsMem(productModel->GetAtom(j)))
                found = j;
        if (found >= 0) {
            copy[found] = a;
        } else {
            ++unmatched;
            leftover.push_back(a);
        }
    }
    // One unplaced neighbour can only go where the product has its new one. With two, their order
    // would be a guess, and a wrong guess would flip the result.
    if (unmatched > 1)
        return false;
    // What found no partner fills the free places: an empty slot where the product has one,
    // the unmatched neighbour (a leaving group) where the product has its new one.
    for (int pass = 0; pass < 2; ++pass)
        for (int j = 0; j < 4; ++j) {
            if (copy[j] != -2)
                continue;
            // The first pass pairs like with like, the second takes whatever is left. For example,
            // reactant neighbours 4, 5, 6, 7 face product places 10, 11, 12, 13, with 4 mapped to
            // 11, 5 to 10, 6 to 12 and 7 to 20. The copy becomes 5, 4, 6, -2 with 7 left over.
            // Place 3 is not empty in the product, so 7 fills it in the first pass.
            const bool productEmpty = productModel->GetAtom(j) == -1;
            for (auto it = leftover.begin(); it != leftover.end(); ++it)
                if (pass == 1 || (*it == -1) == productEmpty) {
                    copy[j] = *it;
                    leftover.erase(it);
                    break;
                }
        }
    // A code has meaning only together with the order of its atoms. The model is therefore
    // normalized before the old code is read and again after the rewrite, so that both codes refer
    // to a comparable order.
    reactantModel->Normalize();
    const vrStereoCode before = reactantModel->GetCode();
    // All four places are written back: a centre whose fourth neighbour moves must not keep a
    // stale atom there.
    for (int j = 0; j < 4; ++j)
        reactantModel->SetAtom(j, copy[j] == -2 ? -1 : copy[j]);
    // Read in the product's order, the configuration is the product's.
    reactantModel->SetCode(productModel->GetCode());
    reactantModel->Normalize();
    return reactantModel->GetCode() != before;
}

// ---------------------------------------------------------------------------------------------
// Entry points

void vrReaction::GenerateCtrInfo(GenerateCtrInfo_Flags flags, unsigned short version, qkTimeout* timeLimit)
{
    // Puts the former value back on every way out, exceptions included. While the flag is set,
    // PerceiveCentersForQuery starts no second perception.
    const qk::SaveAndRestore<bool> perceiving(m_perceivingCenters);
    m_perceivingCenters = true;
    // Stays 0 when the caller names no version; the choice is then made further down, after the
    // origin of old data has been settled.
    int v = version != 0 ? vrQuantumMappingVersion(version, 0) : 0;
    if (m_mappingVersion == 0)
        m_mappingVersion = static_cast<unsigned short>(vrQuantumMappingVersion(0, 0));
    const bool automatic = GetFlags().IsSet(vrMolFlags::AutoAaMap);
    // Data from before origins were recorded: centres that came with a generated map and carry
    // no query marks were the library's.
    if (m_mappingVersion <= 24 && HasAaMap() && automatic && HasCenterInfo(false)) {
        // Marks 4, 5 and 6 count as query marks here, and one of them is enough to keep the origin
        // at 0. Without any, the origin becomes 1, which lets kRedoGeneratedCenters replace these
        // centres and keeps kCentersFromOutside from being set below.
        bool queryMarks = false;
        for (const auto& mol : m_components)
            for (int j = 0; j < mol->GetNB() && !queryMarks; ++j)
                if (const vrBond* bond = mol->GetBond(j)) {
                    const vrRxnCenterMark m = bond->GetRxnCenter();
                    queryMarks = m == 4 || m == 5 || m == 6;
                }
        if (!queryMarks && ReactionCenterOrigin() == 0)
            ReactionCenterOrigin(1);
    }
    // A map from outside that may not be remapped stays with the version stored in the reaction;
    // everything else goes to 78. For example, a generated map stored with version 24 gets v = 78.
    // That differs from 24, so the remap and redo flags are added below and both map and centres
    // are renewed.
    if (v == 0)
        v = (HasAaMap() && !automatic && !(flags & kRemapOutsideMap)) ? m_mappingVersion : 78;
    m_centerInfo = 0;
    const GenerateCtrInfo_Flags effective =
        v == m_mappingVersion ? flags : (flags | kRemapAutomaticMap | kRedoGeneratedCenters);
    // The two origin bits describe the state on entry, so they must be collected before the calls
    // below: building centres from scratch sets the origin to 1 and would hide that marks came
    // from outside.
    if (HasAaMap() && !automatic)
        m_centerInfo |= kMapFromOutside;
    if (ReactionCenterOrigin() != 1 && HasCenterInfo(false))
        m_centerInfo |= kCentersFromOutside;
    // The map has to be ready first, because centres built from scratch are read off the component
    // pairs and their partners.
    MakeAdvancedMap(effective, static_cast<unsigned short>(v), timeLimit);
    PerceiveReactionCentersAsNeeded(effective, static_cast<unsigned short>(v), timeLimit);
    // Stored last, since the choice of flags above compares against the version the existing data
    // was made with.
    m_mappingVersion = static_cast<unsigned short>(v);
}

void vrReaction::PerceiveReactionCentersAsNeeded(GenerateCtrInfo_Flags flags, unsigned short version,
                                                 qkTimeout* timeLimit)
{
    // When called from GenerateCtrInfo the flag is already true, and leaving here restores true
    // rather than false, so the outer call stays guarded to its end.
    const qk::SaveAndRestore<bool> perceiving(m_perceivingCenters);
    m_perceivingCenters = true;
    // This is the path of a plain question, which passes no version: one is derived from the
    // stored version and kept.
    if (version == 0) {
        version = static_cast<unsigned short>(vrQuantumMappingVersion(0, m_mappingVersion));
        m_mappingVersion = version;
    }
    if (!m_bMapIncomplete && !m_bAdvancedMapDefined)
        MakeAdvancedMap(0, version, timeLimit);
    bool fromScratch = false;
    // No reactant or product bond says anything about a centre, so the centres must come from the
    // atom map.
    if (!HasCenterInfo(true)) {
        // Without a map there is nothing to build from. The perceived flag stays false on this
        // return, so a later question tries again.
        if (!m_bMapIncomplete && !m_bAdvancedMapDefined)
            return;
        fromScratch = true;
    } else {
        // Existing centres are rebuilt only when the flag for their origin is given. Origin 2
        // answers to two flags, kRedoOtherCenters and kRedoSynthesizedCenters, while origin 1
        // answers to kRedoGeneratedCenters alone.
        const int origin = ReactionCenterOrigin();
        fromScratch = ((flags & kRedoGeneratedCenters) && origin == 1) ||
            ((flags & kRedoOtherCenters) && origin != 1) || ((flags & kRedoSynthesizedCenters) && origin == 2);
    }
    if (fromScratch) {
        CreateReactionCentersFromScratch(version);
    } else {
        if (!m_bCentersPerceived)
            CreateAdvancedReactionCenterFromBasic(version);
        // Fills in where map and centres came from only if nothing has been recorded yet, so the
        // bits collected by GenerateCtrInfo on entry are not overwritten.
        if (m_centerInfo == 0)
            m_centerInfo = (GetFlags().IsSet(vrMolFlags::AutoAaMap) ? kMapGenerated : kMapFromOutside) |
                (ReactionCenterOrigin() == 1 ? kCentersGenerated : kCentersFromOutside);
    }
    // Set only after the centres exist: CreateAdvancedReactionCenterFromBasic returns at once when
    // it is true, and HasCenterInfo switches from bond marks to centres on it.
    m_bCentersPerceived = true;
}

// Perceives on first demand. The method is const for the sake of the const questions below, yet
// that first question fills in the centres, the version and possibly the map.
void vrReaction::PerceiveCentersForQuery() const
{
    // The mapper and the centre comparison ask for the components' symmetry, whose atom codes
    // ask for the centres: while they are being perceived, questions see what exists so far.
    if (!m_bCentersPerceived && !m_perceivingCenters)
        const_cast<vrReaction*>(this)->PerceiveReactionCentersAsNeeded(0, 0, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Centres from marks

int vrReaction::CreateAdvancedReactionCenterFromBasic(unsigned short version)
{
    if (m_bCentersPerceived)
        return 0;
    if (!m_bMapIncomplete && !m_bAdvancedMapDefined)
        MakeAdvancedMapFromBasicMap();
    // A bond carries a single mark with no word on which step it belongs to. With two or more
    // steps a component may be product of one and reactant of the next, so the marks are passed
    // over and the atom map decides.
    if (m_steps.size() >= 2) {
        CreateReactionCentersFromScratch(version);
        return 0;
    }
    m_centers.clear();
    // Centre atoms per component, gathered over all pairs it takes part in. The first pass fills
    // it and the second only reads it.
    std::map<const vrMolecule*, vrSet> centreAtoms;
    const auto atomsOf = [&](const vrMolecule* mol) -> vrSet& {
        auto it = centreAtoms.find(mol);
        if (it == centreAtoms.end())
            it = centreAtoms.emplace(mol, vrSet(AtomCount(mol))).first;
        return it->second;
    };
    for (const OnePairMap& pair : m_pairMaps) {
        OneReactionCenter centre(pair.m_reactant.m_component, pair.m_product.m_component, pair.m_noGo);
        for (int side = 0; side < 2; ++side) {
            HalfReactionCenter& half = side == 0 ? centre.m_reactant : centre.m_product;
            const OneHalfPairMap& pairHalf = side == 0 ? pair.m_reactant : pair.m_product;
            const vrMolecule* mol = half.m_component;
            if (!mol)
                continue;
            // Marks belong to the component and not to a pair, so a component standing in several
            // pairs brings the same marked bonds into each of them. Marks 0, 4, 6 and 7 leave a
            // bond out.
            for (int j = 0; j < mol->GetNB(); ++j) {
                const vrBond* bond = mol->GetBond(j);
                if (!bond || !IsCentreMark(bond->GetRxnCenter()))
                    continue;
                half.m_bonds.SetMem(j);
                half.m_marks[static_cast<size_t>(j)] = bond->GetRxnCenter();
            }
            // The atoms at the ends of the marked bonds make up the centre atoms; leftover
            // hydrogens are added below even if no bond is marked.
            if (!half.m_bonds.IsEmpty())
                half.m_atoms = mol->Alpha_BA(half.m_bonds);
            half.m_atoms += pairHalf.m_leftoverHydrogensAccounted;
            atomsOf(mol) += half.m_atoms;
        }
        m_centers.push_back(std::move(centre));
    }
    if (m_centers.empty())
        return 0;
    // What is a centre atom on one side brings its mapped partners into the other side's half.
    for (OneReactionCenter& centre : m_centers)
        for (int side = 0; side < 2; ++side) {
            HalfReactionCenter& own = side == 0 ? centre.m_reactant : centre.m_product;
            HalfReactionCenter& other = side == 0 ? centre.m_product : centre.m_reactant;
            if (!own.m_component || !other.m_component)
                continue;
            // Reads the sets gathered in the first pass, not own.m_atoms. Partners added to the
            // product half while side 0 is handled therefore do not spread back to the reactant
            // half on side 1.
            const vrSet& atoms = atomsOf(own.m_component);
            for (int d = atoms.NextMem(-1); d >= 0; d = atoms.NextMem(d))
                for (const vrComponentAtom& t : GetAtomMap({own.m_component, d}))
                    if (t.m_mol == other.m_component && t.m_index >= 0 && t.m_index < other.m_atoms.Size())
                        other.m_atoms.SetMem(t.m_index);
        }
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Centres from the atom map

void vrReaction::CreateReactionCentersFromScratch(unsigned short version)
{
    ClearReactionCenters();
    if (!m_bMapIncomplete && !m_bAdvancedMapDefined)
        MakeAdvancedMapFromBasicMap();
    // Version 22 without open valences takes the old way, version 23 does not. The old way adds
    // all unmapped parts and grows over heteroatoms, the newer one adds only unmapped bonds that
    // touch a mapped atom.
    const bool oldStyle = version < 23 && !GetFlags().IsSet(vrMolFlags::HasOpenValences);
    for (const OnePairMap& pair : m_pairMaps) {
        const OneHalfPairMap& x = pair.m_reactant;
        const OneHalfPairMap& y = pair.m_product;
        vrMolecule* r = x.m_component;
        vrMolecule* p = y.m_component;
        OneReactionCenter centre(r, p, pair.m_noGo);
        HalfReactionCenter& cr = centre.m_reactant;
        HalfReactionCenter& cp = centre.m_product;

        if (r && p) {
            // Bonds: order, alternation in rings, and double-bond configuration.
            for (int b = x.m_mappedBonds.NextMem(-1); b >= 0 && b < r->GetNB(); b = x.m_mappedBonds.NextMem(b)) {
                // A bond can have several partners, for instance through equivalent atoms, and is
                // compared with each of them.
                const vrSet& partners = x.m_bondPartners[static_cast<size_t>(b)];
                for (int c = partners.NextMem(-1); c >= 0 && c < p->GetNB(); c = partners.NextMem(c)) {
                    bool changed = false;
                    const bool altR = r->IsBondCyclicallyAlternatingOrGraphicallyDeloc(b);
                    const bool altP = p->IsBondCyclicallyAlternatingOrGraphicallyDeloc(c);
                    // Within an alternating ring the single or double code of one bond is just a
                    // matter of drawing. A ring bond drawn single in the reactant and double in
                    // the product is unchanged when both rings alternate; if only one does, the
                    // bond counts as changed whatever the codes are.
                    if (altR || altP)
                        changed = altR != altP;
                    else
                        changed = r->GetBond(b)->GetCode() != p->GetBond(c)->GetCode();
                    if (!changed &&
                        !(r->IsBondAromaticOrGraphicallyDeloc(b) && p->IsBondAromaticOrGraphicallyDeloc(c))) {
                        const vrStereoCode codeR = r->GetStereo()->Bonds().GetCode(b);
                        const vrStereoCode codeP = p->GetStereo()->Bonds().GetCode(c);
                        const bool stereoR = IsSpecifiedStereo(codeR);
                        const bool stereoP = IsSpecifiedStereo(codeP);
                        // A configuration stated on one side only is a change in itself. The
                        // models are needed only when both sides state one.
                        if (stereoR != stereoP) {
                            changed = true;
                        } else if (stereoR) {
                            const auto modelR = GetDbdModelForBond(*r, b, codeR);
                            const auto modelP = GetDbdModelForBond(*p, c, codeP);
                            changed = MappedStereocentersChange(modelP.get(), modelR.get(), x);
                        }
                    }
                    const vrRxnCenterMark mark = changed ? 3 : 0;
                    if (changed) {
                        cr.m_bonds.SetMem(b);
                        cp.m_bonds.SetMem(c);
                    }
                    // A mark is written only while it is still 0, so the 3 from one changed
                    // partner outlives a 0 from a later unchanged one.
                    if (cr.m_marks[static_cast<size_t>(b)] == 0)
                        cr.m_marks[static_cast<size_t>(b)] = mark;
                    if (cp.m_marks[static_cast<size_t>(c)] == 0)
                        cp.m_marks[static_cast<size_t>(c)] = mark;
                }
            }
            // Atoms: element, charge, radical, isotope, valence and configuration.
            const vrVal* valR = r->GetValenceInfo();
            const vrVal* valP = p->GetValenceInfo();
            for (int e = x.m_mappedAtoms.NextMem(-1); e >= 0 && e < r->GetNA(); e = x.m_mappedAtoms.NextMem(e)) {
                const vrSet& partners = x.m_atomPartners[static_cast<size_t>(e)];
                for (int g = partners.NextMem(-1); g >= 0 && g < p->GetNA(); g = partners.NextMem(g)) {
                    const vrAtom& ae = *r->GetAtom(e);
                    const vrAtom& ag = *p->GetAtom(g);
                    // Implicit hydrogens and bond orders are compared as a sum. The carbon of
                    // CH3-OH has 3 + 1 = 4 and that of CH2=O has 2 + 2 = 4, so it passes here and
                    // enters the centre through its changed bond. The sulphur of a sulphide has 0
                    // + 2 = 2 against 0 + 4 = 4 in an S=O sulphoxide, so it enters by itself.
                    bool same = ae.GetElement() == ag.GetElement() && ae.GetCharge() == ag.GetCharge() &&
                        ae.GetRadical() == ag.GetRadical() &&
                        (ae.GetIsotope() & 0xFFFFu) == (ag.GetIsotope() & 0xFFFFu) &&
                        valR->NumImplicitHydrogens(e) + valR->SumOfBondOrders(e) ==
                            valP->NumImplicitHydrogens(g) + valP->SumOfBondOrders(g);
                    if (same) {
                        const vrStereoCode codeE = r->GetStereo()->Atoms().GetCode(e);
                        const vrStereoCode codeG = p->GetStereo()->Atoms().GetCode(g);
                        const bool stereoE = IsSpecifiedStereo(codeE);
                        const bool stereoG = IsSpecifiedStereo(codeG);
                        if (stereoE != stereoG) {
                            same = false;
                        } else if (stereoE) {
                            // Fresh models are made for each pair of partners, because the
                            // comparison overwrites the reactant's.
                            const auto modelE = GetTetModelForAtom(*r, e, codeE);
                            const auto modelG = GetTetModelForAtom(*p, g, codeG);
                            same = !MappedStereocentersChange(modelG.get(), modelE.get(), x);
                        }
                    }
                    if (!same) {
                        cr.m_atoms.SetMem(e);
                        cp.m_atoms.SetMem(g);
                    }
                }
            }
        }

        // What is not mapped, side by side.
        for (int side = 0; side < 2; ++side) {
            const OneHalfPairMap& a = side == 0 ? x : y;
            const OneHalfPairMap& b = side == 0 ? y : x;
            HalfReactionCenter& ca = side == 0 ? cr : cp;
            const HalfReactionCenter& cb = side == 0 ? cp : cr;
            const vrMolecule* m = a.m_component;
            const vrMolecule* o = b.m_component;
            // Hydrogens already accounted for are not counted as unmapped, and the same holds for
            // their bonds in the next lambda. Otherwise each would look like a part lost or
            // gained.
            const auto unmappedAtoms = [](const OneHalfPairMap& h) {
                vrSet s(AtomCount(h.m_component));
                for (int i = 0; i < s.Size(); ++i)
                    if (!h.m_mappedAtoms.IsMem(i) && !h.m_hydrogensAccounted.IsMem(i))
                        s.SetMem(i);
                return s;
            };
            const auto unmappedBonds = [](const OneHalfPairMap& h) {
                vrSet s(BondCount(h.m_component));
                for (int j = 0; j < s.Size(); ++j)
                    if (h.m_component->GetBond(j) && !h.m_mappedBonds.IsMem(j) && !h.m_hydrogenBondsAccounted.IsMem(j))
                        s.SetMem(j);
                return s;
            };
            const vrSet ownAtoms = unmappedAtoms(a);
            const vrSet ownBonds = unmappedBonds(a);
            // Mapped atoms at a changed or unmapped bond are centre atoms, even if the atom itself
            // compares as equal.
            if (m)
                ca.m_atoms += m->Alpha_BA(ca.m_bonds + ownBonds) & a.m_mappedAtoms;
            if (m && o) {
                const vrSet otherAtoms = o->Alpha_BA(cb.m_bonds + unmappedBonds(b)) & b.m_mappedAtoms;
                // Carries the other side's result over. If a mapped carbon loses a bromine, the
                // unmapped bond is seen in the reactant only, yet the carbon's partner must be in
                // the product centre as well.
                for (int t = otherAtoms.NextMem(-1); t >= 0; t = otherAtoms.NextMem(t))
                    ca.m_atoms += b.m_atomPartners[static_cast<size_t>(t)];
            }
            if (oldStyle) {
                // A component without a counterpart is wholly unmapped; taking its atoms in here
                // would make all of it a centre.
                if (r && p) {
                    ca.m_atoms += ownAtoms;
                    ca.m_bonds += ownBonds;
                }
                vrSet addedAtoms(AtomCount(m));
                vrSet addedBonds(BondCount(m));
                // Only the growth of the centre sets matters here; the two sets of additions are
                // dropped afterwards.
                MakeHet(m, addedAtoms, addedBonds, ca.m_atoms, ca.m_bonds);
                for (int j = a.m_hydrogenBondsAccounted.NextMem(-1); j >= 0 && j < BondCount(m);
                     j = a.m_hydrogenBondsAccounted.NextMem(j))
                    ca.m_marks[static_cast<size_t>(j)] = 0;
            } else if (m) {
                const vrAdj* adj = m->GetAdjInfo();
                vrSet made(BondCount(m));
                for (int j = 0; j < BondCount(m); ++j) {
                    const vrBond* bond = m->GetBond(j);
                    if (!bond || a.m_mappedBonds.IsMem(j))
                        continue;
                    // Every unmapped bond starts with 7, which says nothing about the centre. The
                    // made or broken ones are raised to 2 below, so the order of the two steps
                    // matters.
                    ca.m_marks[static_cast<size_t>(j)] = 7;
                    const int u = bond->GetAtom1();
                    const int v = bond->GetAtom2();
                    // A carbon-bromine bond with the carbon mapped gets 2, while a bond with both
                    // ends inside the unmapped group keeps 7. Bonds to explicit hydrogens are left
                    // out as well.
                    if (ownBonds.IsMem(j) && (a.m_mappedAtoms.IsMem(u) || a.m_mappedAtoms.IsMem(v)) &&
                        !adj->IsExplicitHydrogen(u) && !adj->IsExplicitHydrogen(v))
                        made.SetMem(j);
                }
                // Unlike the mapped atoms taken in above, this also brings in the unmapped end of
                // such a bond, the first atom of the leaving or entering group.
                ca.m_atoms += m->Alpha_BA(made);
                ca.m_bonds += made;
                for (int j = made.NextMem(-1); j >= 0; j = made.NextMem(j))
                    ca.m_marks[static_cast<size_t>(j)] = 2;
            }
            ca.m_atoms += a.m_leftoverHydrogensAccounted;
        }
        m_centers.push_back(std::move(centre));
    }
    ReactionCenterOrigin(1);
    m_centerInfo |= kCentersGenerated;
}

// ---------------------------------------------------------------------------------------------
// Questions

bool vrReaction::HasCenterInfo(bool requireReactantOrProduct) const
{
    // Once centres are perceived they are the source and the argument plays no part, since they
    // exist only for component pairs. Before that, the marks on the components' bonds are read.
    if (m_bCentersPerceived) {
        for (const OneReactionCenter& centre : m_centers)
            for (const HalfReactionCenter* half : {&centre.m_reactant, &centre.m_product})
                if (std::any_of(half->m_marks.begin(), half->m_marks.end(), IsInformativeMark))
                    return true;
        return false;
    }
    for (const auto& mol : m_components) {
        if (requireReactantOrProduct && !IsReactant(mol.get()) && !IsProduct(mol.get()))
            continue;
        for (int j = 0; j < mol->GetNB(); ++j)
            if (const vrBond* bond = mol->GetBond(j); bond && IsInformativeMark(bond->GetRxnCenter()))
                return true;
    }
    return false;
}

vrSetPerMolecule vrReaction::GetRxnCtrAtoms() const
{
    PerceiveCentersForQuery();
    vrSetPerMolecule atoms;
    for (const OneReactionCenter& centre : m_centers)
        for (const HalfReactionCenter* half : {&centre.m_reactant, &centre.m_product})
            if (half->m_component) {
                // A component in several pairs gets the union of its halves. One without any
                // centre atom still has an entry, with an empty set, so the presence of a key does
                // not mean there is a centre.
                vrSet& set = atoms[half->m_component];
                set.Resize(std::max(set.Size(), half->m_atoms.Size()));
                set += half->m_atoms;
            }
    return atoms;
}

vrSetPerMolecule vrReaction::GetRxnCtrBonds() const
{
    PerceiveCentersForQuery();
    vrSetPerMolecule bonds;
    for (const OneReactionCenter& centre : m_centers)
        for (const HalfReactionCenter* half : {&centre.m_reactant, &centre.m_product})
            if (half->m_component) {
                vrSet& set = bonds[half->m_component];
                // The set made by the first access must be given the size of the half before the
                // union; the max keeps what earlier halves put in.
                set.Resize(std::max(set.Size(), half->m_bonds.Size()));
                set += half->m_bonds;
            }
    return bonds;
}

bool vrReaction::IsAtomInReactionCenter(const vrMolecule* component, int atom) const
{
    PerceiveCentersForQuery();
    // The answer is yes if any pair has the atom in its centre, so it is not tied to one step or
    // to one role of the component.
    for (const OneReactionCenter& centre : m_centers)
        for (const HalfReactionCenter* half : {&centre.m_reactant, &centre.m_product})
            if (half->m_component == component && half->m_atoms.IsMem(atom))
                return true;
    return false;
}

bool vrReaction::IsBondInReactionCenter(const vrMolecule* component, int bond) const
{
    PerceiveCentersForQuery();
    for (const OneReactionCenter& centre : m_centers)
        for (const HalfReactionCenter* half : {&centre.m_reactant, &centre.m_product})
            if (half->m_component == component && half->m_bonds.IsMem(bond))
                return true;
    return false;
}
