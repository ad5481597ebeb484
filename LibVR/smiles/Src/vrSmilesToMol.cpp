/*
 * Turns SMILES text into a core molecule, or into a reaction made of component molecules.
 * vrSmilesToMol has the text parsed into a LineNotationMol, LineNotationMol_GetVRMolecule chooses
 * between the two results, and LineNotationMol_GenerateVRMolecule builds one molecule from a range
 * of that line model. The build order is fixed: atoms, bonds, tetrahedral stereo, double bond
 * stereo, hydrogen counts, since the later stages look up core indices in the maps that the
 * generator filled in the earlier ones. A failed read gives a null result, and what was collected
 * about it goes to the caller's error chain.
 */
#include "vrSmilesToMol.h"

#include "ZVXTextEOL.h"
#include "ffReadLineNotation.h"
#include "ffUtils.h"
#include "vrAdj.h"
#include "vrDrawingSettings.h"
#include "vrGlobals.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrQueryAtom.h"
#include "vrReaction.h"
#include "vrStereoModel.h"
#include "vrVal.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace {

// Highest code accepted from an element list, applied both when the list is read and after a NOT
// list is inverted.
constexpr int kLastElementCode = 218;

// False for -1, which stands for "no index" here, and for every index into an empty list.
bool InRange(int i, size_t size) { return i >= 0 && static_cast<size_t>(i) < size; }

// The order code a line bond kind stands for (7: a query bond, see QueryOrders).
vrBondCode OrderOfKind(int kind)
{
    switch (kind) {
    case LineNotationBond::kDouble:
        return vrBondCodes::Double;
    case LineNotationBond::kTriple:
        return vrBondCodes::Triple;
    case LineNotationBond::kSingleOrDouble:
    case LineNotationBond::kSingleOrAromatic:
    case LineNotationBond::kDoubleOrAromatic:
        return vrBondCodes::List;
    case LineNotationBond::kAromatic:
        return vrBondCodes::Deloc;
    case LineNotationBond::kAny:
        return vrBondCodes::Any;
    // Any kind not named above becomes a plain single bond.
    default:
        return vrBondCodes::Single;
    }
}

// Each mixed kind passes two of the three tests, so kSingleOrAromatic gives {Single, Deloc}. Any
// other kind gives an empty set, which is why the caller asks only when OrderOfKind returned List.
vrSet QueryOrders(int kind)
{
    vrSet orders(vrBondCodes::List + 1);
    if (kind == LineNotationBond::kSingleOrDouble || kind == LineNotationBond::kSingleOrAromatic)
        orders.SetMem(vrBondCodes::Single);
    if (kind == LineNotationBond::kSingleOrDouble || kind == LineNotationBond::kDoubleOrAromatic)
        orders.SetMem(vrBondCodes::Double);
    if (kind == LineNotationBond::kSingleOrAromatic || kind == LineNotationBond::kDoubleOrAromatic)
        orders.SetMem(vrBondCodes::Deloc);
    return orders;
}

// The line model of the last read on this thread, lent to the next read: its atom and bond
// lists keep their room, so that a read makes no large block (each of which first merged the C
// library's lists of freed small blocks). A read nested in another gets a model of its own.
thread_local std::unique_ptr<LineNotationMol> tSpareLineModel;
// Limit on the capacity, not the size, of each list: a small read that reuses a grown list still
// counts as large.
constexpr size_t kSpareLineModelRecords = 1024;

// Lends the spare model, or a new one, and takes it back, emptied, unless its lists grew large.
class vrSmiles_LentLineModel {
public:
    // Moving out of the thread's pointer leaves it null, and that is how a nested lender finds no
    // spare and makes its own.
    vrSmiles_LentLineModel()
        : m_model(std::move(tSpareLineModel))
    {
        if (!m_model)
            m_model = std::make_unique<LineNotationMol>();
    }
    vrSmiles_LentLineModel(const vrSmiles_LentLineModel&) = delete;
    vrSmiles_LentLineModel& operator=(const vrSmiles_LentLineModel&) = delete;
    ~vrSmiles_LentLineModel()
    {
        // Returning here lets m_model free the large lists with this object, so one huge read does
        // not hold its memory for the life of the thread.
        if (m_model->atoms.capacity() > kSpareLineModelRecords || m_model->bonds.capacity() > kSpareLineModelRecords)
            return;
        // clear() destroys the records but keeps the capacity, which is the room the next read
        // wants.
        m_model->atoms.clear();
        m_model->bonds.clear();
        // After nested reads the inner model comes back first; the outer one then replaces it and
        // the inner one is freed.
        tSpareLineModel = std::move(m_model);
    }
    LineNotationMol& operator*() const { return *m_model; }

private:
    std::unique_ptr<LineNotationMol> m_model;
};

bool IsHalogen(int element) { return element == 9 || element == 17 || element == 35 || element == 53 || element == 85; }

// The tetrahedral code that a written neighbour order gives the atom, relative to the order of
// its stereo model; 0 when the order does not fit the model. The written order is read as the
// neighbours seen from the first, the other three clockwise (-1 for an implicit hydrogen or lone
// pair).
vrStereoCode TetrahedralCodeFromOrder(const vrMolecule& mol, int atom, const int (&coreBonds)[4])
{
    // The model starts out as P2. Each exchange made below is recorded in the model, so the code
    // read at the end depends on whether their number was odd or even.
    std::unique_ptr<vrStereoModel_Tet> model = GetTetModelForAtom(mol, atom, vrStereoCodes::P2);
    if (!model)
        return vrStereoCodes::Incapable;
    // The model slot of each entry; real bonds first, so that an implicit entry can join the
    // bondless slot on its partner's side (an axis has one side per pair of entries).
    int slotOf[4] = {-1, -1, -1, -1};
    // Keeps two entries from claiming one slot. slotOf therefore ends as a permutation of 0 to 3,
    // which the search loop further down needs in order to stop.
    bool used[4] = {false, false, false, false};
    for (int k = 0; k < 4; ++k) {
        // Implicit entries wait for the second pass, when their partner's slot is known.
        if (coreBonds[k] < 0)
            continue;
        for (int s = 0; s < 4; ++s)
            if (!used[s] && model->GetAtom(s) >= 0 && model->GetBond(s) == coreBonds[k]) {
                slotOf[k] = s;
                used[s] = true;
                break;
            }
        // A written bond that is not among the model's neighbours, or whose slot is already taken,
        // makes the whole order unusable.
        if (slotOf[k] < 0)
            return vrStereoCodes::Incapable;
    }
    for (int k = 0; k < 4; ++k) {
        if (coreBonds[k] >= 0)
            continue;
        // k ^ 1 pairs entry 0 with 1 and entry 2 with 3. The partner is still -1 when it is
        // implicit too and comes later; the first free bondless slot is then taken, and the
        // partner follows to the same side in its own turn.
        const int partner = slotOf[k ^ 1];
        int chosen = -1;
        for (int s = 0; s < 4; ++s) {
            if (used[s] || model->GetAtom(s) >= 0)
                continue;
            // The first free bondless slot is the fallback. A later one replaces it only if it
            // hangs on the same atom as the partner's slot and the current choice does not.
            if (chosen < 0 ||
                (partner >= 0 && model->GetFromAtom(s) == model->GetFromAtom(partner) &&
                 model->GetFromAtom(chosen) != model->GetFromAtom(partner)))
                chosen = s;
        }
        // More implicit entries were written than the model has bondless slots.
        if (chosen < 0)
            return vrStereoCodes::Incapable;
        slotOf[k] = chosen;
        used[chosen] = true;
    }
    // Bring the written order into the slots, counting exchanges in the model's code.
    int holds[4] = {0, 1, 2, 3};
    // A selection sort that settles one slot per round. With slotOf {2, 0, 1, 3}, holds goes from
    // {0, 1, 2, 3} to {2, 1, 0, 3} and then to {2, 0, 1, 3}: two exchanges, which cancel out in
    // the code.
    for (int k = 0; k < 4; ++k) {
        int at = k;
        while (holds[at] != slotOf[k])
            ++at;
        if (at != k) {
            model->Swap(k, at);
            std::swap(holds[k], holds[at]);
        }
    }
    // One further exchange relates the P2 start to the written convention. It is made even when
    // the written order already matches the slots, so in that case it alone decides the code.
    model->Swap(0, 1);
    return model->GetCode();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The generator

LineMoleculeVRGenerator::LineMoleculeVRGenerator(const LineNotationMol& model, vrMolecule& mol,
                                                 std::vector<int>* atomPositions, std::vector<int>* positionAtoms)
    : m_model(model)
    , m_mol(mol)
    , m_atomPositions(atomPositions)
    , m_positionAtoms(positionAtoms)
    , m_atomMap(model.atoms.size(), -1)
    , m_bondMap(model.bonds.size(), -1)
{
}

// Adds a placeholder carbon at the origin, records its index, then gives it its real element. The
// argument must be a reference into the model's own atom list, because its line index is worked
// out from its address; a copy would not be mapped.
void LineMoleculeVRGenerator::operator()(const LineNotationAtom& atom)
{
    const int index = m_mol.AddAtom(vrMolecule::MakeAtom(6, 0.0, 0.0, 0.0));
    const ptrdiff_t line = &atom - m_model.atoms.data();
    if (line >= 0 && static_cast<size_t>(line) < m_atomMap.size())
        m_atomMap[static_cast<size_t>(line)] = index;
    // Indexed by core atom. Entries that growing the list opens up hold -1 until their atom is
    // written.
    if (m_atomPositions) {
        if (m_atomPositions->size() <= static_cast<size_t>(index))
            m_atomPositions->resize(static_cast<size_t>(index) + 1, -1);
        (*m_atomPositions)[static_cast<size_t>(index)] = atom.textPosition;
    }
    // The reverse map is never grown here, so the caller must size it to the text beforehand;
    // positions beyond it are skipped.
    if (m_positionAtoms && InRange(atom.textPosition, m_positionAtoms->size()))
        (*m_positionAtoms)[static_cast<size_t>(atom.textPosition)] = index;

    if (atom.substituents >= 0) {
        vrQueryAtom* query = m_mol.ConvertToQueryAtom(index);
        query->SetSubstituentCountKind(vrQueryAtom::kSubstExactly);
        query->SetSubstituentCount(atom.substituents, atom.substituents);
    }

    // Fetched after the possible conversion above, so that the steps below write to the atom as it
    // now stands in the molecule.
    vrAtom* core = m_mol.GetAtom(index);
    // The cases run from most to least definite: a known element number, the label A, a label the
    // periodic table knows, an unknown label kept as text, and last an element list. A list is
    // therefore read only when neither number nor label settled the element.
    if (atom.element > 0) {
        core->SetElement(atom.element);
    } else if (atom.label == "A") {
        core->SetElement(vrGenericTypes::AnyNonH);
    } else if (const int code = kvrPTable.GetAtomicNo(atom.label); code != 0) {
        core->SetElement(code);
    } else if (atom.elementList.empty()) {
        core->SetElement(vrGenericTypes::AnyAtomOrH);
        core->SetLabel(atom.label);
    } else {
        vrSet listed(vrQueryAtom::kFlexTypeSize);
        for (int member : atom.elementList)
            if (member >= 0 && member <= kLastElementCode)
                listed.SetMem(member);
        if (atom.elementListIsNot)
            listed = vrNotListToYesList(listed);
        vrSet allowed(vrQueryAtom::kFlexTypeSize);
        // NextMem moves past its argument, so code 0 is never copied. The upper bound cuts off
        // members beyond the element codes, which inverting a NOT list can bring in.
        for (int m = listed.NextMem(0); m >= 0 && m <= kLastElementCode; m = listed.NextMem(m))
            allowed.SetMem(m);
        // A list that allows no element leaves the atom a plain carbon.
        if (!allowed.IsEmpty()) {
            vrQueryAtom* query = m_mol.ConvertToQueryAtom(index);
            query->SetElement(vrGenericTypes::List);
            query->SetFlexType(allowed);
            core = query;
        }
    }
    // Zero or less means that no isotope was stated. The charge below is set in every case, zero
    // included.
    if (atom.isotope > 0)
        core->SetIsotope(static_cast<uint32_t>(atom.isotope));
    core->SetCharge(atom.charge);
}

// The atoms must have been added first, since both ends are looked up in the atom map. A bond that
// is skipped keeps -1 in the bond map, and stereo that refers to it is later refused.
void LineMoleculeVRGenerator::operator()(const LineNotationBond& bond)
{
    const int a1 = CoreAtom(bond.atom1);
    const int a2 = CoreAtom(bond.atom2);
    if (a1 < 0 || a2 < 0 || a1 == a2)
        return;
    const vrBondCode code = OrderOfKind(bond.type);
    const int index = m_mol.AddBond(vrMolecule::MakeBond(a1, a2, code));
    const ptrdiff_t line = &bond - m_model.bonds.data();
    if (line >= 0 && static_cast<size_t>(line) < m_bondMap.size())
        m_bondMap[static_cast<size_t>(line)] = index;
    if (code == vrBondCodes::List)
        m_mol.ConvertToQueryBond(index)->SetFlexType(QueryOrders(bond.type));
}

// Passes hydrogen counts to the valence analysis and returns true if any override changed. Stated
// counts are used as they are. Of the unstated ones only two cases are handled: nitrogen whose
// bond orders add up to 4 gets one hydrogen, and a bonded halogen gets none. Other atoms keep the
// count that their valence gives.
bool LineMoleculeVRGenerator::ValidateHydrogenCounts(bool, int firstAtom, int endAtom)
{
    // The table is made first, as the valence analysis made it (a table that cannot be made
    // throws here); the analysis waits for the first atom that needs it, before any override
    // is set: a molecule of unbracketed atoms without a bonded halogen needs none.
    const vrAdj* adj = m_mol.GetAdjInfo();
    const vrVal* val = nullptr;
    bool changed = false;
    for (int a = std::max(firstAtom, 0); a < endAtom && InRange(a, m_model.atoms.size()); ++a) {
        const int core = CoreAtom(a);
        if (core < 0)
            continue;
        const LineNotationAtom& line = m_model.atoms[static_cast<size_t>(a)];
        // Models read from exchange trees mark an unstated count with other negative values too.
        int count = line.hCount;
        if (count < 0) {
            const int element = m_mol.GetAtom(core)->GetElement();
            if (element == 7) {
                // A nitrogen with one double and two single bonds sums to 2 + 1 + 1 = 4 and gets
                // one hydrogen. The sum comes from the adjacency table as long as no valence
                // analysis has been made.
                if ((val ? val->SumOfBondOrders(core) : vrVal::SumOfBondOrdersIn(*adj, core)) != 4)
                    continue;
                count = 1;
            } else if (IsHalogen(element) && !m_mol.Alpha_AA(core).IsEmpty()) {
                count = 0;
            } else {
                continue;
            }
        }
        if (!val)
            val = m_mol.GetValenceInfo();
        // The call stands left of || so that it runs for every atom; the other way round, the
        // first change would short-circuit the rest.
        changed = val->SetValenceOverrideForImplicitHydrogenCount(&m_mol, core, count) || changed;
    }
    return changed;
}

// ---------------------------------------------------------------------------------------------
// Building a molecule from a range of the model

void LineNotationMol_GenerateVRMolecule(const LineNotationMol& model, vrMolecule& mol, std::vector<int>* atomPositions,
                                        std::vector<int>* positionAtoms, bool option, int firstAtom, int endAtom,
                                        int firstBond, int endBond)
{
    // Ranges are half open and cut to the model's lists, so one that lies wholly outside builds
    // nothing.
    firstAtom = std::max(firstAtom, 0);
    firstBond = std::max(firstBond, 0);
    endAtom = std::min(endAtom, static_cast<int>(model.atoms.size()));
    endBond = std::min(endBond, static_cast<int>(model.bonds.size()));

    // The maps cover the whole model, but only this range is filled in. Atoms and bonds of other
    // components stay at -1.
    LineMoleculeVRGenerator generator(model, mol, atomPositions, positionAtoms);
    for (int a = firstAtom; a < endAtom; ++a)
        generator(model.atoms[static_cast<size_t>(a)]);
    for (int b = firstBond; b < endBond; ++b)
        generator(model.bonds[static_cast<size_t>(b)]);
    // Comes before the first stereo model or adjacency table is requested, and is repeated at the
    // end if stereo flags or hydrogen counts changed since.
    mol.Modified();

    // Written bond indices are the model's; each is mapped to the core bond made for it, and one
    // outside this range (another component's) makes the stereo unusable.
    const auto coreBondOf = [&](int lineBond, bool& ok) {
        // -1 is a valid entry, an implicit hydrogen or lone pair, and leaves ok alone. An unmapped
        // bond also yields a negative index, so ok is the only thing that tells the two apart.
        if (lineBond == -1)
            return -1;
        const int core = lineBond >= firstBond && lineBond < endBond ? generator.CoreBond(lineBond) : -1;
        ok = ok && core >= 0;
        return core;
    };

    bool stereoSet = false;
    for (int a = firstAtom; a < endAtom; ++a) {
        const LineNotationAtom& line = model.atoms[static_cast<size_t>(a)];
        const int core = generator.CoreAtom(a);
        // Only an ordering of exactly four entries describes a tetrahedral centre.
        if (line.bondOrdering.size() != 4 || core < 0)
            continue;
        bool ok = true;
        int bonds[4];
        for (int k = 0; k < 4; ++k)
            bonds[k] = coreBondOf(line.bondOrdering[static_cast<size_t>(k)], ok);
        if (!ok)
            continue;
        const vrStereoCode code = TetrahedralCodeFromOrder(mol, core, bonds);
        // Any other code, such as Incapable, leaves the atom without a stereo mark; the molecule
        // is still built.
        if (code == vrStereoCodes::P1 || code == vrStereoCodes::P2) {
            mol.GetAtom(core)->GetFlags().SetStereoNG(code);
            stereoSet = true;
        }
    }

    for (int b = firstBond; b < endBond; ++b) {
        const LineNotationBond& line = model.bonds[static_cast<size_t>(b)];
        const int core = generator.CoreBond(b);
        if (line.neighbours.size() != 4 || core < 0 || line.type == LineNotationBond::kAromatic ||
            mol.GetBond(core)->GetCode() != vrBondCodes::Double)
            continue;
        // The slots are overwritten below with the written neighbours, two for atom1 and then two
        // for atom2. The P2 given here thus describes the written order, and the code is read back
        // only after Normalize.
        vrStereo_sp2 model2(mol, core, vrStereoCodes::P2);
        // A double bond inside a cumulene has other ends than its own atoms.
        if (model2.GetEnd(0) != generator.CoreAtom(line.atom1) || model2.GetEnd(1) != generator.CoreAtom(line.atom2))
            continue;
        bool ok = true;
        for (int k = 0; k < 4 && ok; ++k) {
            const int written = line.neighbours[static_cast<size_t>(k)];
            if (written == -1) {
                model2.SetAtom(k, -1);
                continue;
            }
            // A neighbour must be another bond of this same range; the double bond cannot be its
            // own neighbour.
            ok = written >= firstBond && written < endBond && written != b;
            if (!ok)
                break;
            const LineNotationBond& n = model.bonds[static_cast<size_t>(written)];
            const int end = k < 2 ? line.atom1 : line.atom2;
            // The atom of the neighbour bond away from the double bond, or -1 if that bond does
            // not touch this end. For a double bond 1=2 and neighbour bond 0-1, end is 1 in slots
            // 0 and 1, and far is 0.
            const int far = n.atom1 == end ? n.atom2 : n.atom2 == end ? n.atom1 : -1;
            const int farCore = generator.CoreAtom(far);
            ok = farCore >= 0;
            model2.SetAtom(k, farCore);
        }
        if (!ok)
            continue;
        model2.Normalize();
        const vrStereoCode code = model2.GetCode();
        if (code == vrStereoCodes::P1 || code == vrStereoCodes::P2) {
            mol.GetBond(core)->GetFlags().SetStereoNG(code);
            stereoSet = true;
        }
    }

    // Runs last because the unstated counts depend on the finished bonds.
    const bool hydrogensChanged = generator.ValidateHydrogenCounts(option, firstAtom, endAtom);
    if (stereoSet || hydrogensChanged)
        mol.Modified();
}

// The caller owns the result. A productStart of -1 marks a text without a reaction arrow, which
// gives one molecule even when it has several unconnected parts.
vrMoleculeOrReaction* LineNotationMol_GetVRMolecule(const LineNotationMol& model, std::vector<int>* atomPositions,
                                                    std::vector<int>* positionAtoms, bool option)
{
    const int numAtoms = static_cast<int>(model.atoms.size());
    const int numBonds = static_cast<int>(model.bonds.size());
    if (model.productStart == -1) {
        auto mol = std::make_unique<vrMolecule>();
        LineNotationMol_GenerateVRMolecule(model, *mol, atomPositions, positionAtoms, option, 0, numAtoms, 0, numBonds);
        return mol.release();
    }

    auto reaction = std::make_unique<vrReaction>();
    const std::vector<int>& atomStarts = model.componentAtomStarts;
    const std::vector<int>& bondStarts = model.componentBondStarts;
    const size_t count = std::min(atomStarts.size(), bondStarts.size());
    const int agentsStart = model.reactantEnd;
    // A component that starts at numAtoms has no atoms, so the loop ends there.
    for (size_t i = 0; i < count && atomStarts[i] < numAtoms; ++i) {
        // Each component ends where the next begins and the last runs to the end of the list:
        // starts {0, 3, 5} with 8 atoms give 0 to 3, 3 to 5 and 5 to 8.
        const int atomEnd = i + 1 < count ? atomStarts[i + 1] : numAtoms;
        const int bondEnd = i + 1 < count ? bondStarts[i + 1] : numBonds;
        auto component = std::make_unique<vrMolecule>();
        // No position maps for a reaction: atom indices start again at 0 in each component, so one
        // shared map would mix them up.
        LineNotationMol_GenerateVRMolecule(model, *component, nullptr, nullptr, option, atomStarts[i], atomEnd,
                                           bondStarts[i], bondEnd);
        // The role follows from where the component starts. With reactantEnd 3 and productStart 5,
        // a start at 0 is a reactant, 3 goes above the arrow and 5 is a product. A negative
        // reactantEnd means no agents, so all that precedes productStart is a reactant.
        unsigned char mask = vrReaction::kProductMask;
        if (atomStarts[i] < model.productStart)
            mask = agentsStart >= 0 && atomStarts[i] >= agentsStart ? vrReaction::kAboveArrowMask
                                                                    : vrReaction::kReactantMask;
        reaction->AddComponentUsingComponentMask(component.release(), mask, kTakeOwnership);
    }
    return reaction.release();
}

// ---------------------------------------------------------------------------------------------
// SMILES text to structure

void vrSmilesToMol_PrepExternalAttachments(std::string& text)
{
    // An open bond at either end of the text gets a [*] atom to hold it: "-CC=" becomes
    // "[*]-CC=[*]". A lone "-" is caught by both tests and becomes "[*]-[*]".
    const auto isBond = [](char c) { return c == '-' || c == '=' || c == '#'; };
    // front() and back() are undefined on an empty string.
    if (text.empty())
        return;
    if (isBond(text.front()))
        text.insert(0, "[*]");
    if (isBond(text.back()))
        text += "[*]";
}

vrMoleculeOrReaction* vrSmilesToMol(const std::string& text, unsigned flags, std::vector<int>* atomPositions,
                                    std::vector<int>* positionAtoms, vrErr** errors)
{
    // The text is copied only to be changed.
    std::string attached;
    if (flags & kvrSmilesExternalAttachments) {
        attached = text;
        vrSmilesToMol_PrepExternalAttachments(attached);
    }
    const std::string& prepared = flags & kvrSmilesExternalAttachments ? attached : text;
    if (atomPositions)
        atomPositions->clear();
    // Sized to the prepared text, so with kvrSmilesExternalAttachments both maps count the
    // inserted [*] characters, and this one can be up to six entries longer than the caller's
    // text.
    if (positionAtoms)
        positionAtoms->assign(prepared.size(), -1);

    // The parser drops surrounding white space, and its positions count from the first
    // character it kept.
    size_t lead = 0;
    // With two spaces before "CO", lead is 2 and the parser's position 0 is position 2 of the
    // prepared text.
    if (!prepared.empty() && (prepared.front() == ' ' || prepared.back() == ' '))
        while (lead < prepared.size() && std::isspace(static_cast<unsigned char>(prepared[lead])))
            ++lead;

    std::unique_ptr<vrMoleculeOrReaction> structure;
    vrErr* collected = nullptr;
    std::string failure;
    try {
        // Must outlive the model reference below. Its destructor also hands the model back when
        // the parser or the builder throws.
        const vrSmiles_LentLineModel lent;
        (*lent).Reparse(prepared, SMILES);
        const LineNotationMol& model = *lent;
        // The position maps only for a caller that asked for them.
        std::vector<int> positions;
        // Filled locally and passed on only after validation, so a failed read leaves the caller's
        // atomPositions empty and positionAtoms all -1.
        std::vector<int> atomsAt;
        if (positionAtoms)
            atomsAt.assign(prepared.size() - lead, -1);
        structure.reset(LineNotationMol_GetVRMolecule(model, atomPositions ? &positions : nullptr,
                                                      positionAtoms ? &atomsAt : nullptr,
                                                      (flags & kvrSmilesBuilderOption) != 0));

        if ((flags & kvrSmilesCleanUp) && vrVarnesse::pSdg) {
            // Cleaning works on single molecules, so a reaction is taken apart into its
            // components. The cast in the other branch holds because the builder returns either a
            // vrReaction or a vrMolecule.
            std::vector<vrMolecule*> components;
            if (auto* reaction = dynamic_cast<vrReaction*>(structure.get()))
                for (int i = 0; i < reaction->GetComponentCount(); ++i)
                    components.push_back(reaction->GetComponent(i));
            else
                components.push_back(static_cast<vrMolecule*>(structure.get()));
            for (vrMolecule* component : components) {
                std::unique_ptr<vrMolecule> cleaned(
                    vrVarnesse::pSdg(*component, 4, nullptr, nullptr, &collected, nullptr));
                // Without a result from the hook the component stays as it was built.
                if (!cleaned)
                    continue;
                // The copy must not take the hook's idea of the owner along.
                vrMoleculeOrReaction* owner = component->GetOwningReaction();
                *component = *cleaned;
                component->SetOwningReaction(owner);
                component->Modified();
            }
        }

        const bool valid = structure->Validate(0, &collected, kvrErrDiscard);
        // An error collected earlier by the cleaning hook also rejects the structure, even if
        // Validate accepts it.
        if (!valid || collected) {
            structure.reset();
        } else {
            // Moves parser positions back to text positions; -1 entries, atoms without one, must
            // not be shifted.
            if (atomPositions && !structure->IsRxn()) {
                for (int& p : positions)
                    if (p >= 0)
                        p += static_cast<int>(lead);
                *atomPositions = std::move(positions);
            }
            // atomsAt was made lead entries shorter than positionAtoms, so the copy ends exactly
            // at its end.
            if (positionAtoms && !structure->IsRxn())
                std::copy(atomsAt.begin(), atomsAt.end(), positionAtoms->begin() + static_cast<ptrdiff_t>(lead));
        }
    } catch (const ffTextError& e) {
        const std::string& eol = EOLText(kDefaultEOL);
        failure = "Problem reading file at line " + std::to_string(e.LineNumber()) + ":" + eol + eol + e.LineText() +
            eol + eol + e.what();
    } catch (const ffBinaryError& e) {
        failure = e.what();
    } catch (const ffSMILESError& e) {
        failure = std::string("Sorry, an error occurred while parsing SMILES string: ") + e.what() + ".";
    } catch (const vrErr2& e) {
        // The core's own errors keep their codes.
        vrErr2 copy(e);
        // Releasing the chain changes the object, hence the copy of the const exception. An error
        // without a chain is reported by its text instead.
        if (vrErr* chain = copy.ReleaseErr())
            SetFRE(&collected, chain);
        else
            failure = e.what();
    } catch (const std::exception& e) {
        // Handlers are tried in order, so this general one must stay last or it would take over
        // every type above that derives from std::exception.
        failure = e.what();
    }
    if (!failure.empty() || collected) {
        structure.reset();
        if (!failure.empty())
            SetFRE(&collected, failure);
        // The chain passes to the caller here; nothing in this function uses it afterwards.
        SetFRE(errors, collected);
        return nullptr;
    }
    // Also null when Validate refused the structure without recording an error, so callers must
    // test the pointer and not just errors.
    return structure.release();
}
