#include "AbtBridge.h"

#include "AtomBondTable.h"
#include "SdgStyles.h"
#include "qkPeriodicTable.h"
#include "qkTimer.h"
#include "sdgCleanUp.h"
#include "vrAdj.h"
#include "vrErr.h"
#include "vrGlobals.h"
#include "vrMolecule.h"
#include "vrSet.h"
#include "vrTopologicalIndices.h"
#include "vrVal.h"

#include <utility>
#include <vector>

namespace {

constexpr int kPseudoAtom = vrGenericTypes::AnyAtomOrH;  // "R": any atom or H
constexpr std::uint8_t kDoubleSideMask = 0x03;
constexpr std::uint8_t kDoubleSideChosen = 0x08;
constexpr std::uint8_t kDoubleTautomeric = 0x04;
constexpr std::uint8_t kDoubleEither = 0x20;
constexpr std::uint8_t kDoubleAromatic = 0x40;

// Display bytes of a single bond.
enum : std::uint8_t {
    kDisplayPlain = 1,
    kDisplayDashed = 2,
    kHashed = 3,
    kHashedWedge = 4,
    kHashedWedgeBack = 5,
    kDisplayBold = 6,
    kWedge = 7,
    kWedgeBack = 8,
    kWavy = 9,
    kHollowWedge = 10,
    kHollowWedgeBack = 11,
    kDative = 12,
    kDativeBack = 13,
    kAnyBond = 14,
    kLastQuery = 17,
};

bool IsElement(int element) { return element >= 1 && element <= 112; }

bool Within(int index, std::size_t count) { return index >= 0 && static_cast<std::size_t>(index) < count; }

// The two sides of a double bond exchange when its atoms do; centred stays centred.
int SwappedSide(int side) { return side == 0 ? 1 : side == 1 ? 0 : side; }

}  // namespace

void AbtToVr_Bond(const BondTabEntry& entry, vrBond& bond, SdgStyles* styles, int index)
{
    vrBondCode code = vrBondCodes::Single;
    vrGStereoCode stereo = vrGStereo::NoStereo;
    bool reversed = false;
    switch (entry.order) {
    case 3:
    case 4:
        code = entry.order;
        break;
    case 2:
        code = vrBondCodes::Double;
        if (entry.display & kDoubleEither)
            stereo = vrGStereo::Either;
        else if (entry.display & (kDoubleTautomeric | kDoubleAromatic))
            code = vrBondCodes::Deloc;
        if (styles != nullptr && Within(index, styles->dbPlacements.size()))
            styles->dbPlacements[static_cast<std::size_t>(index)] =
                entry.display & (kDoubleSideMask | kDoubleSideChosen);
        break;
    case 1:
        switch (entry.display) {
        case kDisplayDashed:
            stereo = vrGStereo::LineDash;
            break;
        case kHashed:
            stereo = vrGStereo::RectangHash;
            break;
        case kHashedWedgeBack:
            reversed = true;
            [[fallthrough]];
        case kHashedWedge:
            stereo = vrGStereo::Down;
            break;
        case kDisplayBold:
            stereo = vrGStereo::RectangSolid;
            break;
        case kWedgeBack:
            reversed = true;
            [[fallthrough]];
        case kWedge:
            stereo = vrGStereo::Up;
            break;
        case kWavy:
            stereo = vrGStereo::Either;
            break;
        case kHollowWedgeBack:
            reversed = true;
            [[fallthrough]];
        case kHollowWedge:
            stereo = vrGStereo::WedgeHollow;
            break;
        case kDativeBack:
            reversed = true;
            [[fallthrough]];
        case kDative:
            code = vrBondCodes::Dative;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
    bond.SetAtom1(reversed ? entry.end : entry.begin);
    bond.SetAtom2(reversed ? entry.begin : entry.end);
    bond.SetCode(code);
    bond.SetGStereo(stereo);
}

void Abt2vrMol(const AtomBondTable& table, vrMolecule& molecule, SdgStyles* styles)
{
    if (styles != nullptr)
        styles->dbPlacements.assign(table.bonds.size(), SdgStyles::kNoSide);
    for (const AtomTabEntry& entry : table.atoms) {
        const int element = IsElement(entry.element) ? entry.element : kPseudoAtom;
        vrAtom* atom = vrMolecule::MakeAtom(element, entry.position[0], -entry.position[1], -entry.position[2]);
        if (element == kPseudoAtom)
            atom->SetLabel(entry.symbol);
        atom->SetMassNumber(entry.isotope > 0 ? entry.isotope : 0);
        atom->SetCharge(entry.charge);
        atom->SetEnhancedStereoType(entry.enhancedStereoType);
        atom->SetEnhancedStereoGroup(entry.enhancedStereoGroup);
        atom->SetRadical(entry.radicals == 1       ? vrRadical::Doublet
                             : entry.radicals == 2 ? vrRadical::Triplet
                                                   : vrRadical::NoRadical);
        molecule.AddAtom(atom);
    }
    for (const BondTabEntry& entry : table.bonds) {
        // A bond to the outside, or to an atom the table lacks, has no place in the molecule.
        if (!Within(entry.begin, table.atoms.size()) || !Within(entry.end, table.atoms.size()))
            continue;
        vrBond* bond = vrMolecule::MakeBond(entry.begin, entry.end, vrBondCodes::Single);
        AbtToVr_Bond(entry, *bond, styles, molecule.GetNB());
        molecule.AddBond(bond);
    }
    molecule.Modified();
    // The drawing's hydrogen counts win over what the valences would give; a molecule whose
    // valences cannot be worked out keeps the counts it has.
    try {
        const vrVal* valences = molecule.GetValenceInfo();
        bool changed = false;
        for (std::size_t i = 0; i < table.atoms.size(); ++i) {
            const int h = table.atoms[i].hydrogens;
            if (valences->SetValenceOverrideForImplicitHydrogenCount(&molecule, static_cast<int>(i),
                                                                     h >= 0 ? h : -h - 1))
                changed = true;
        }
        if (changed)
            molecule.Modified();
    } catch (...) {
        // The drawn hydrogen counts are a hint: without them the core counts its own.
    }
}

void VrToAbt_Bond(const vrBond& bond, BondTabEntry& entry, const SdgStyles* styles, int index,
                  const BondTabEntry* previous)
{
    // The previous entry may be the entry itself: read it before anything is written.
    const bool hasPrevious = previous != nullptr;
    const BondTabEntry before = hasPrevious ? *previous : BondTabEntry();
    const std::uint8_t p = hasPrevious ? before.display : 0;
    const int a1 = bond.GetAtom1();
    const int a2 = bond.GetAtom2();

    bool reversed = false;
    if (hasPrevious && before.begin == a2 && before.end == a1) {
        entry.begin = before.begin;
        entry.end = before.end;
        reversed = true;
    } else if (!hasPrevious && entry.begin > entry.end) {
        entry.begin = static_cast<std::int16_t>(a2);
        entry.end = static_cast<std::int16_t>(a1);
        reversed = true;
    } else {
        entry.begin = static_cast<std::int16_t>(a1);
        entry.end = static_cast<std::int16_t>(a2);
    }

    const auto keepOr = [p](std::initializer_list<std::uint8_t> kept, std::uint8_t otherwise) {
        for (const std::uint8_t k : kept)
            if (p == k)
                return p;
        return otherwise;
    };
    std::uint8_t order = 1;
    std::uint8_t display = kDisplayPlain;
    switch (bond.GetCode()) {
    case vrBondCodes::Any:
        display = kAnyBond;
        break;
    case vrBondCodes::Single:
        if (hasPrevious && p >= kAnyBond && p <= kLastQuery)
            display = p;
        switch (bond.GetGStereo()) {
        case vrGStereo::Up:
            display = reversed ? keepOr({kDisplayBold, kWedgeBack, kHollowWedgeBack}, kWedgeBack)
                               : keepOr({kDisplayBold, kWedge, kHollowWedge}, kWedge);
            break;
        case vrGStereo::Down:
            display = reversed ? keepOr({kDisplayDashed, kHashed, kHashedWedgeBack}, kHashedWedgeBack)
                               : keepOr({kDisplayDashed, kHashed, kHashedWedge}, kHashedWedge);
            break;
        case vrGStereo::Either:
            display = kWavy;
            break;
        case vrGStereo::RectangHash:
            display = kHashed;
            break;
        case vrGStereo::RectangSolid:
            display = kDisplayBold;
            break;
        case vrGStereo::WedgeHollow:
            display = reversed ? kHollowWedgeBack : kHollowWedge;
            break;
        case vrGStereo::LineDash:
        case vrGStereo::SchematicDash:
        case vrGStereo::WavyCut:
            display = kDisplayDashed;
            break;
        default:
            break;
        }
        break;
    case vrBondCodes::Double:
        order = 2;
        display = hasPrevious ? static_cast<std::uint8_t>(p & ~kDoubleEither) : 2;
        if ((p & kDoubleEither) && bond.GetGStereo() == vrGStereo::Either)
            display |= kDoubleEither;
        if (styles != nullptr && Within(index, styles->dbPlacements.size())) {
            const int placement = styles->dbPlacements[static_cast<std::size_t>(index)];
            int side = placement & SdgStyles::kSideMask;
            if (reversed)
                side = SwappedSide(side);
            display = static_cast<std::uint8_t>((display & ~(kDoubleSideMask | kDoubleSideChosen)) |
                                                (placement & kDoubleSideChosen) | side);
        }
        break;
    case vrBondCodes::Triple:
    case vrBondCodes::Quadruple:
        order = static_cast<std::uint8_t>(bond.GetCode());
        break;
    case vrBondCodes::Dative:
        display = reversed ? kDativeBack : kDative;
        break;
    case vrBondCodes::Deloc:
        order = 2;
        display = (p & (kDoubleTautomeric | kDoubleAromatic)) ? p : kDoubleAromatic;
        break;
    default:
        break;
    }
    entry.order = order;
    entry.display = display;
}

void VrMol2Abt(const vrMolecule& molecule, AtomBondTable& table, const SdgStyles* styles, bool keepLabels,
               double& scale)
{
    const vrAdj* adjacency = molecule.GetAdjInfo(kvrErrDiscard);
    const vrVal* valences = molecule.GetValenceInfo();
    const int atoms = molecule.GetNA();
    const int bonds = molecule.GetNB();
    table.atoms.resize(static_cast<std::size_t>(atoms));
    BondTabEntry fresh;
    fresh.begin = -1;
    fresh.end = -1;
    fresh.order = 1;
    fresh.display = kDisplayPlain;
    table.bonds.resize(static_cast<std::size_t>(bonds), fresh);

    const qk::qkPeriodicTable* elements = qk::qkPeriodicTable::m_pActiveTable;
    for (int i = 0; i < atoms; ++i) {
        const vrAtom* atom = molecule.GetAtom(i);
        AtomTabEntry& entry = table.atoms[static_cast<std::size_t>(i)];
        if (atom == nullptr)
            continue;
        const vrPoint3D& at = atom->GetPos();
        if (scale == 1.0) {
            entry.position[0] = at.x;
            entry.position[1] = -at.y;
            entry.position[2] = -at.z;
        } else {
            entry.position[0] = at.x * scale;
            entry.position[1] = -(at.y * scale);
            entry.position[2] = -(at.z * scale);
        }
        if (!keepLabels) {
            entry.symbol = elements != nullptr ? elements->GetSymbol(atom->GetElement()) : std::string();
            entry.element = static_cast<std::int16_t>(atom->GetElement());
        }
        entry.bonds.clear();
        if (adjacency != nullptr && i < adjacency->GetNumAtoms()) {
            const vrAdj::Atchs& attached = adjacency->GetAtchs(i);
            for (int k = 0; k < attached.Count(); ++k)
                entry.bonds.push_back(attached.Bond(k));
        }
        entry.charge = static_cast<std::int8_t>(atom->GetCharge());
        entry.isotope = static_cast<std::int16_t>(atom->GetMassNumber());
        entry.enhancedStereoType = atom->GetEnhancedStereoType();
        entry.enhancedStereoGroup = static_cast<std::int16_t>(atom->GetEnhancedStereoGroup());
        const int hydrogens = valences != nullptr ? (valences->NumImplicitHydrogens(i) & 0xF) : 0;
        entry.hydrogens = static_cast<std::int16_t>(hydrogens);
        const vrRadicalCode radical = atom->GetRadical();
        entry.radicals = radical == vrRadical::Doublet                       ? 1
            : radical == vrRadical::Singlet || radical == vrRadical::Triplet ? 2
                                                                             : 0;
        // The sign marks the count of a lone carbon as the table's own, and of a charged carbon,
        // whose hydrogens the page would count as if it were neutral (an isocyanide's C- got one).
        if (entry.element == 6 &&
            ((entry.bonds.empty() && entry.radicals == 0 && entry.charge == 0) || entry.charge != 0))
            entry.hydrogens = static_cast<std::int16_t>(-hydrogens - 1);
    }
    for (int i = 0; i < bonds; ++i) {
        const vrBond* bond = molecule.GetBond(i);
        if (bond == nullptr)
            continue;
        BondTabEntry& entry = table.bonds[static_cast<std::size_t>(i)];
        VrToAbt_Bond(*bond, entry, styles, i, keepLabels ? &entry : nullptr);
    }
}

vrSet ConvertSTLToVrSet(const std::set<int>& indexes)
{
    vrSet set(static_cast<int>(indexes.size()));
    for (const int index : indexes)
        set.SetMem(index);
    return set;
}

bool SDGCleanUp(AtomBondTable& table, std::uint32_t mode, const std::set<int>* atoms, const std::set<int>* bonds,
                std::int16_t bondLength, std::int16_t chainAngle, const std::map<int, int>* atomCodes,
                const std::map<int, int>* bondCodes, sdgException* failure)
{
    (void)failure;  // the layout's record is not handed on: a failure is the false answer
    const std::size_t atomCount = table.atoms.size();
    // Table bond index to core bond index; bonds to the outside have none.
    std::vector<int> coreBond(table.bonds.size(), -1);
    int carried = 0;
    for (std::size_t b = 0; b < table.bonds.size(); ++b) {
        const BondTabEntry& entry = table.bonds[b];
        if (entry.begin < 0 || entry.end < 0)
            continue;
        if (!Within(entry.begin, atomCount) || !Within(entry.end, atomCount))
            return false;  // a bond to an atom the table does not have
        coreBond[b] = carried++;
    }
    const auto toCore = [&](const std::set<int>& indexes, bool ofBonds) {
        std::set<int> core;
        for (const int index : indexes) {
            if (!ofBonds && Within(index, atomCount))
                core.insert(index);
            else if (ofBonds && Within(index, coreBond.size()) && coreBond[static_cast<std::size_t>(index)] >= 0)
                core.insert(coreBond[static_cast<std::size_t>(index)]);
        }
        return core;
    };
    const vrSet atomSet = ConvertSTLToVrSet(atoms != nullptr ? toCore(*atoms, false) : std::set<int>());
    const vrSet bondSet = ConvertSTLToVrSet(bonds != nullptr ? toCore(*bonds, true) : std::set<int>());

    SdgStyles styles;
    styles.chainAngleDeg = chainAngle;
    styles.topAtom = styles.bottomAtom = styles.leftAtom = styles.rightAtom = -1;
    styles.polygonsOnly = false;
    vrMolecule molecule;
    Abt2vrMol(table, molecule, &styles);
    // The placements are per core bond.
    styles.dbPlacements.resize(static_cast<std::size_t>(carried));

    if (atomCodes != nullptr && !atomCodes->empty()) {
        for (const auto& [index, code] : *atomCodes)
            if (Within(index, atomCount))
                molecule.GetAtom(index)->GetFlags().SetStereoNG(code);
        molecule.Modified();
    }
    if (bondCodes != nullptr && !bondCodes->empty()) {
        for (const auto& [index, code] : *bondCodes)
            if (Within(index, coreBond.size()) && coreBond[static_cast<std::size_t>(index)] >= 0)
                molecule.GetBond(coreBond[static_cast<std::size_t>(index)])->GetFlags().SetStereoNG(code);
        molecule.Modified();
    }

    const vrPushNonInteractive quiet;
    if (!SDG_CleanUp(&molecule, mode, atomSet.IsEmpty() ? nullptr : &atomSet, bondSet.IsEmpty() ? nullptr : &bondSet,
                     static_cast<double>(bondLength), &styles, nullptr, nullptr))
        return false;

    if (carried == static_cast<int>(table.bonds.size())) {
        double scale = 1.0;
        VrMol2Abt(molecule, table, &styles, true, scale);
        return true;
    }
    // Bonds to the outside stay where they are in the table: the core's result is written into
    // the table's inside bonds, and the atoms keep their outside bonds.
    AtomBondTable inside;
    inside.atoms = table.atoms;
    for (std::size_t b = 0; b < coreBond.size(); ++b)
        if (coreBond[b] >= 0)
            inside.bonds.push_back(table.bonds[b]);
    double scale = 1.0;
    VrMol2Abt(molecule, inside, &styles, true, scale);
    std::vector<int> tableBond(static_cast<std::size_t>(carried));
    for (std::size_t b = 0; b < coreBond.size(); ++b)
        if (coreBond[b] >= 0) {
            tableBond[static_cast<std::size_t>(coreBond[b])] = static_cast<int>(b);
            table.bonds[b] = inside.bonds[static_cast<std::size_t>(coreBond[b])];
        }
    for (std::size_t a = 0; a < atomCount; ++a) {
        std::vector<int> connections;
        for (const int b : inside.atoms[a].bonds)
            connections.push_back(tableBond[static_cast<std::size_t>(b)]);
        for (const int b : table.atoms[a].bonds)
            if (Within(b, coreBond.size()) && coreBond[static_cast<std::size_t>(b)] < 0)
                connections.push_back(b);
        inside.atoms[a].bonds = std::move(connections);
    }
    table.atoms = std::move(inside.atoms);
    return true;
}

void StartChemistryCore(bool relativeTetStereo, bool suppressWideStereo)
{
    vrVarnesse::Initialize(false);
    // Every molecule made from now on copies these two; a change takes effect at the next start.
    vrGlob().m_relativeTetStereo = relativeTetStereo;
    vrGlob().m_suppressWideStereo = suppressWideStereo;
}

void ZVTerminateVarnesse() { vrVarnesse::Finalize(); }

double TopologicalPolarSurfaceArea(const AtomBondTable& table, int timeLimit)
{
    vrMolecule molecule;
    Abt2vrMol(table, molecule);
    qkTimeout limit(timeLimit, true);
    molecule.SetTimeout(&limit);
    return vrTopologicalIndices(molecule, 0).PolarSurfaceArea();
}
