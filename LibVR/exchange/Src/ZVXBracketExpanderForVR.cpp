/*
 * Copies the atoms and bonds of a bracketed unit within a vrMolecule and keeps stereo codes,
 * constraints and atom references right for the copies. The constructor records the stereo models
 * while the molecule is still unexpanded. Each repeat then duplicates atoms and bonds, and
 * CleanupAfterExpansionOneRepeat uses the source-to-copy map and m_repeatBonds to carry the
 * recorded configurations over. CleanupAfterExpansionFinal comes last, once, and may lay out the
 * atoms and bonds gathered in m_newAtoms and m_newBonds.
 */
#include "ZVXBracketExpanderForVR.h"

#include "vrGlobals.h"
#include "vrMolecule.h"
#include "vrStereo.h"

ZVXBracketExpanderForVR::ZVXBracketExpanderForVR(vrMolecule& mol, const ZVXObject* page, std::map<long, int>& atomIds,
                                                 std::map<long, int>& bondIds, bool clean, const qkTimeout& timeout)
    : ZVXBracketExpander(page, atomIds)
    , m_mol(mol)
    , m_bondIds(bondIds)
    , m_clean(clean)
    , m_timeout(timeout)
{
    // These models hold each centre's neighbours and code from before the expansion. They must be
    // taken now, because later the neighbours change and the original arrangement could not be
    // read back.
    const vrStereo* stereo = mol.GetStereo();
    const vrSet& centres = stereo->Atoms().m_capable;
    for (int a = centres.NextMem(-1); a >= 0; a = centres.NextMem(a))
        if (a < mol.GetNA())
            if (auto model = GetTetModelForAtom(mol, a, stereo->Atoms().GetCode(a)))
                m_tetModels[a] = std::move(model);
    const vrSet& bonds = stereo->Bonds().m_capable;
    // Of the stereo-capable bonds only double bonds are recorded.
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b))
        if (b < mol.GetNB() && mol.GetBond(b)->GetCode() == vrBondCodes::Double)
            m_dbModels[b] = std::make_unique<vrStereo_sp2>(mol, b, stereo->Bonds().GetCode(b));
}

ZVXBracketExpanderForVR::~ZVXBracketExpanderForVR() = default;

int ZVXBracketExpanderForVR::BondIndex(long bondID) const
{
    // Returns -1 for an unknown id, an index outside the molecule and an empty bond slot alike, so
    // callers need only one test.
    const auto found = m_bondIds.find(bondID);
    if (found == m_bondIds.end() || found->second < 0 || found->second >= m_mol.GetNB() ||
        !m_mol.GetBond(found->second))
        return -1;
    return found->second;
}

int ZVXBracketExpanderForVR::DuplicateAtom(int atom)
{
    if (atom < 0 || atom >= m_mol.GetNA() || !m_mol.GetAtom(atom))
        return -1;
    // Only the atom is added here. Bonds between copies come from DuplicateBonds, single ones from
    // DuplicateBond.
    const int copy = m_mol.AddAtom(m_mol.GetAtom(atom)->Clone());
    m_newAtoms.SetMem(copy);
    return copy;
}

void ZVXBracketExpanderForVR::DuplicateBond(long bondID, int atom1, int atom2)
{
    const int source = BondIndex(bondID);
    if (source < 0 || atom1 < 0 || atom2 < 0 || atom1 >= m_mol.GetNA() || atom2 >= m_mol.GetNA())
        return;
    vrBond* copy = m_mol.GetBond(source)->Clone();
    copy->SetAtom1(atom1);
    copy->SetAtom2(atom2);
    const int index = m_mol.AddBond(copy);
    m_newBonds.SetMem(index);
    // Remembers which bond is this repeat's copy of the source, so that the cleanup can set the
    // stereo code of a copied double bond.
    m_repeatBonds[source] = index;
}

void ZVXBracketExpanderForVR::DuplicateBonds(const std::map<int, int>& copies)
{
    // The count is taken before the loop because AddBond makes the list longer, and the loop must
    // not run on into its own copies.
    const int count = m_mol.GetNB();
    for (int b = 0; b < count; ++b) {
        const vrBond* bond = m_mol.GetBond(b);
        if (!bond)
            continue;
        const auto first = copies.find(bond->GetAtom1());
        const auto second = copies.find(bond->GetAtom2());
        // Both ends must have been copied. With copies 3 to 10 and 4 to 11, bond 3-4 gives 10-11,
        // while bond 4-5 is left alone because 5 has no copy.
        if (first == copies.end() || second == copies.end() || first->second < 0 || second->second < 0)
            continue;
        vrBond* copy = bond->Clone();
        copy->SetAtom1(first->second);
        copy->SetAtom2(second->second);
        const int index = m_mol.AddBond(copy);
        m_newBonds.SetMem(index);
        m_repeatBonds[b] = index;
    }
}

void ZVXBracketExpanderForVR::GetAtoms(long bondID, int& atom1, int& atom2)
{
    const int b = BondIndex(bondID);
    // For an unknown bond both outputs keep the values the caller gave them, so the caller must
    // set them beforehand.
    if (b < 0)
        return;
    atom1 = m_mol.GetBond(b)->GetAtom1();
    atom2 = m_mol.GetBond(b)->GetAtom2();
}

void ZVXBracketExpanderForVR::SetAtoms(long bondID, int atom1, int atom2)
{
    const int b = BondIndex(bondID);
    if (b < 0 || atom1 < 0 || atom2 < 0 || atom1 >= m_mol.GetNA() || atom2 >= m_mol.GetNA())
        return;
    vrBond* bond = m_mol.GetBond(b);
    // A bond that already has these ends in this order is not marked as new, so it does not by
    // itself cause a layout at the end.
    if (bond->GetAtom1() == atom1 && bond->GetAtom2() == atom2)
        return;
    bond->SetAtom1(atom1);
    bond->SetAtom2(atom2);
    m_newBonds.SetMem(b);
}

void ZVXBracketExpanderForVR::UnsupportedType(const char* message)
{
    m_message = message ? message : "Bracketed groups are not supported";
}

void ZVXBracketExpanderForVR::CleanupAfterExpansionOneRepeat(std::map<int, int>& copies)
{
    // m_renumbering is 0 while undecided, 1 once an atom or constraint is found that refers to
    // atoms by number, and -1 when none was found. The last two carry over to later repeats, so
    // the search is not repeated.
    if (m_renumbering == 0) {
        for (int a = 0; a < m_mol.GetNA() && m_renumbering == 0; ++a)
            if (m_mol.GetAtom(a) && m_mol.GetAtom(a)->MightChangeExternalAtomNumbering())
                m_renumbering = 1;
    }
    const auto copyOf = [&](int atom) {
        const auto found = copies.find(atom);
        return found == copies.end() ? -1 : found->second;
    };

    // Stereocentres: the configuration recorded before the expansion, expressed over the
    // neighbours each centre (source and copy) has now.
    // Neighbours are read afresh once per repeat, and only when some stereo unit needs them.
    bool fresh = false;
    const auto refresh = [&]() {
        if (!fresh)
            m_mol.Modified();
        fresh = true;
    };
    // Sets the code of target, which is the centre itself or its copy, from the centre's recorded
    // slots. A negative slot has no atom and stays as it is. For a copy, a neighbour's copy is
    // preferred if it is bonded to target.
    const auto reexpress = [&](int centre, int target, vrStereoCode code, const int(&slots)[4]) {
        refresh();
        const vrSet neighbours = m_mol.Alpha_AA(target);
        int mapped[4];
        int unknown = -1;
        int unknownCount = 0;
        vrSet used;
        for (int s = 0; s < 4; ++s) {
            mapped[s] = slots[s];
            if (slots[s] < 0)
                continue;
            const int c = target != centre ? copyOf(slots[s]) : -1;
            if (c >= 0 && neighbours.IsMem(c))
                mapped[s] = c;
            if (!neighbours.IsMem(mapped[s])) {
                unknown = s;
                ++unknownCount;
            } else {
                used.SetMem(mapped[s]);
            }
        }
        // One lost neighbour can be found by elimination, two cannot, and the code is then left as
        // it is. Say 5 had slots 4, 6, 7, -1 and its copy 15 is bonded to 6, 16 and 17: 6 and 7
        // become 16 and 17, 4 is unknown, and the only neighbour left is 6, giving 6, 16, 17, -1.
        if (unknownCount > 1)
            return;
        if (unknownCount == 1) {
            const vrSet left = neighbours - used;
            if (left.Count() != 1)
                return;
            mapped[unknown] = left.NextMem(-1);
        }
        auto model = GetTetModelForAtom(m_mol, centre, code);
        if (!model)
            return;
        for (int s = 0; s < 4; ++s)
            model->SetAtom(s, mapped[s]);
        model->SetCode(code);
        model->Normalize();
        // The code is read back after Normalize, so that it belongs to the normalized order of the
        // slots and not to the order they were filled in.
        m_mol.GetAtom(target)->GetFlags().SetStereoNG(model->GetCode());
    };
    for (auto& [centre, model] : m_tetModels) {
        const vrStereoCode code = model->GetCode();
        // Only P1 and P2 state a configuration, so other codes have nothing to carry over.
        if (code != vrStereoCodes::P1 && code != vrStereoCodes::P2)
            continue;
        // A centre is affected if it or one of its neighbours was copied. The source needs the
        // work too, since one of its bonds may now lead to another atom. The recorded model is
        // only read, so every repeat starts from the original slots.
        bool touched = copyOf(centre) >= 0;
        int slots[4];
        for (int s = 0; s < 4; ++s) {
            slots[s] = model->GetAtom(s);
            touched = touched || copyOf(slots[s]) >= 0;
        }
        if (!touched)
            continue;
        reexpress(centre, centre, code, slots);
        if (const int copy = copyOf(centre); copy >= 0)
            reexpress(centre, copy, code, slots);
    }

    for (auto& [bond, model] : m_dbModels) {
        const vrStereoCode code = model->GetCode();
        if (code != vrStereoCodes::P1 && code != vrStereoCodes::P2)
            continue;
        bool touched = copyOf(model->GetEnd(0)) >= 0 || copyOf(model->GetEnd(1)) >= 0;
        for (int s = 0; s < 4; ++s)
            touched = touched || copyOf(model->GetAtom(s)) >= 0;
        if (!touched)
            continue;
        // Only the copied bond gets a code; the source bond keeps its own. The slots are changed
        // in a local copy of the model, and atoms without a copy stay in their slots.
        const auto copied = m_repeatBonds.find(bond);
        if (copied != m_repeatBonds.end()) {
            refresh();
            vrStereoModel_Dbd mapped(*model);
            for (int s = 0; s < 4; ++s) {
                const int c = copyOf(model->GetAtom(s));
                mapped.SetAtom(s, c >= 0 ? c : model->GetAtom(s));
            }
            mapped.Normalize();
            m_mol.GetBond(copied->second)->GetFlags().SetStereoNG(mapped.GetCode());
        }
    }
    // The map belongs to one repeat. Left in place, it would make the next repeat write to this
    // one's bonds if a source bond was not copied again.
    m_repeatBonds.clear();

    if (m_renumbering == -1)
        return;
    // Constraints on the unit move to this repeat's copies. Every other atom keeps its number:
    // -1 would mean a removed atom, and a constraint on atoms outside the unit (or on earlier
    // copies) would lose them.
    std::vector<int> atomMap(static_cast<size_t>(m_mol.GetNA()));
    for (int a = 0; a < m_mol.GetNA(); ++a)
        atomMap[static_cast<size_t>(a)] = a;
    for (const auto& [source, copy] : copies)
        if (source >= 0 && source < m_mol.GetNA() && copy >= 0)
            atomMap[static_cast<size_t>(source)] = copy;
    for (vrConstraint& c : m_mol.GetConstraints())
        if (c.MightChangeExternalAtomNumbering(atomMap)) {
            c.OnChangeExternalAtomNumbering(atomMap);
            m_renumbering = 1;
        }
    if (m_renumbering == 1) {
        // Bonds among copies replace their sources; the others stay what they are.
        std::vector<int> bondMap(static_cast<size_t>(m_mol.GetNB()));
        for (int b = 0; b < m_mol.GetNB(); ++b)
            bondMap[static_cast<size_t>(b)] = b;
        for (int b = 0; b < m_mol.GetNB(); ++b) {
            const vrBond* bond = m_mol.GetBond(b);
            if (!bond)
                continue;
            const int c1 = copyOf(bond->GetAtom1());
            const int c2 = copyOf(bond->GetAtom2());
            if (c1 < 0 || c2 < 0)
                continue;
            // Finds the bond between the two copies, in either direction. With copies 3 to 10 and
            // 4 to 11, bond 2 joining 3 and 4, and bond 9 joining 10 and 11, bondMap[2] becomes 9.
            // A bond without such a match keeps its own index.
            for (int k = m_mol.GetNB() - 1; k >= 0; --k) {
                const vrBond* other = m_mol.GetBond(k);
                if (other &&
                    ((other->GetAtom1() == c1 && other->GetAtom2() == c2) ||
                     (other->GetAtom1() == c2 && other->GetAtom2() == c1))) {
                    bondMap[static_cast<size_t>(b)] = k;
                    break;
                }
            }
        }
        const std::map<int, int> atomRenumbering(copies.begin(), copies.end());
        // Only the copies have their references rewritten; the source atoms go on pointing to the
        // original unit.
        for (const auto& [source, copy] : copies) {
            if (copy < 0 || copy >= m_mol.GetNA() || !m_mol.GetAtom(copy))
                continue;
            vrAtom* atom = m_mol.GetAtom(copy);
            if (atom->MightChangeExternalAtomNumbering())
                atom->OnChangeExternalAtomNumbering(atomRenumbering);
            if (atom->MightChangeExternalBondNumbering())
                atom->OnChangeExternalBondNumbering(bondMap);
        }
    } else {
        m_renumbering = -1;
    }
}

void ZVXBracketExpanderForVR::CleanupAfterExpansionFinal()
{
    // Comes before the early return, so the molecule is told of its changes even when no layout
    // follows.
    m_mol.Modified();
    // pSdg is a function pointer that may be null. Without it, without the clean option or with
    // nothing new, the coordinates stay as they are.
    if (!vrVarnesse::pSdg || !m_clean || (m_newAtoms.IsEmpty() && m_newBonds.IsEmpty()))
        return;
    vrErr* out = nullptr;
    std::unique_ptr<vrMolecule> cleaned(vrVarnesse::pSdg(m_mol, 3, &m_newAtoms, &m_newBonds, &out, &m_timeout));
    delete out;
    // The result is a separate molecule whose contents are swapped in, so the caller's vrMolecule
    // object stays the same one. If no result comes back, the expanded molecule is kept without
    // the new layout.
    if (cleaned)
        m_mol.Swap(*cleaned);
}
