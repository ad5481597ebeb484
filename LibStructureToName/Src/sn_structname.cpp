// The naming engine: its creation and tables, and the preparation of a molecule for naming.

#include "sn_structname.h"

#include "sn_elements.h"
#include "sn_errortable.h"
#include "sn_exception.h"
#include "sn_fgSyntax.h"
#include "sn_hydroxyStandIns.h"
#include "sn_ions.h"
#include "sn_isotopes.h"
#include "sn_namedObject.h"
#include "sn_principalGroup.h"
#include "sn_seleniumStandIn.h"
#include "sn_stringdata.h"
#include "sn_structutils.h"

#include "qkPeriodicTable.h"
#include "qkTimer.h"
#include "vrAdj.h"
#include "vrCodes.h"
#include "vrCommonStereoAnalysis.h"
#include "vrGlobals.h"
#include "vrKekule.h"
#include "vrMolecule.h"
#include "vrNormalizationInfo.h"
#include "vrNormalize.h"
#include "vrQueryAtom.h"
#include "vrRingInfo.h"
#include "vrSmilesToMol.h"
#include "vrStereo.h"
#include "vrVal.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

bool bTryToFindPeptides = false;

namespace {

bool gPeptideModeMatters = false;

}  // namespace

void SNNotePeptideModeMatters() { gPeptideModeMatters = true; }
bool SNPeptideModeMatters() { return gPeptideModeMatters; }
void SNClearPeptideModeMatters() { gPeptideModeMatters = false; }

SNNamingAttempt SNAssembleWithPeptidePass(const vrMolecule& prepared, const SNNameAssembler& assemble)
{
    struct ModeBack {
        bool before = bTryToFindPeptides;
        ~ModeBack() { bTryToFindPeptides = before; }
    } modeBack;
    bTryToFindPeptides = false;
    SNNamingAttempt attempt = assemble(prepared);
    if (attempt.peptidesFound) {
        bTryToFindPeptides = true;
        if (SNNamingAttempt peptides = assemble(prepared); peptides.aminoAcidCount > 0)
            attempt = std::move(peptides);
    }
    return attempt;
}

namespace {

std::unique_ptr<StructName> gEngine;

SNNameAssembler& NameAssemblerSlot()
{
    // The named-object tree assembles names unless a caller installs another assembly.
    static SNNameAssembler assembler = SNAssembleWholeName;
    return assembler;
}

// The functional-group syntax classes make the syntax objects unless a caller installs others.
SNFunctionalGroupFactory gFunctionalGroupFactory = GetFunctionalGroupImplementation;
SNFunctionalGroupDeleter gFunctionalGroupDeleter = DeleteFunctionalGroupImplementation;

// Metals whose bonds the naming turns into ions; Ge, Sn, Sb, Pb, Bi and Po keep theirs.
bool IsIonicMetal(int e)
{
    return qk::qkPeriodicTable::IsMetal(e) && e != 32 && e != 50 && e != 51 && e != 82 && e != 83 && e != 84;
}

int AtomElementOf(const vrMolecule& mol, int atom) { return mol.GetAtom(atom)->GetElement(); }

// Fixes the atom's implicit hydrogen count through its valence override; true when it changed.
bool KeepImplicitHydrogens(vrMolecule& mol, int atom, int count)
{
    vrNumImplicitHydrogens(mol, atom);
    return mol.GetValenceInfo()->SetValenceOverrideForImplicitHydrogenCount(&mol, atom, count);
}

// Removes the bond between a and x after their charges moved by k, keeping the implicit
// hydrogen count each had before.
void SplitBond(vrMolecule& mol, int a, int x, int bond, int chargeOfA)
{
    const int hA = vrNumImplicitHydrogens(mol, a);
    const int hX = vrNumImplicitHydrogens(mol, x);
    mol.GetAtom(a)->SetCharge(mol.GetAtom(a)->GetCharge() + chargeOfA);
    mol.GetAtom(x)->SetCharge(mol.GetAtom(x)->GetCharge() - chargeOfA);
    mol.ReplaceBond(bond, nullptr);
    mol.Compress();
    mol.Modified();
    bool changed = KeepImplicitHydrogens(mol, a, hA);
    if (!changed)
        changed = KeepImplicitHydrogens(mol, x, hX);
    if (changed)
        mol.Modified();
}

// Whether the bond from metal a (element e) to its neighbour x becomes an ionic pair.
bool SplitsMetalBond(const vrMolecule& mol, int a, int e, int x, int bond)
{
    const int ex = AtomElementOf(mol, x);
    const int code = mol.GetBond(bond)->GetCode();
    if (IsChalcogenElement(ex))
        return e != 13 && ((e >= 1 && e <= 20) || (e >= 31 && e <= 38) || (e >= 49 && e <= 56) || (e >= 81 && e <= 88));
    if (IsHalogenElement(ex))
        return mol.GetAtom(a)->GetCharge() >= 0 && code == vrBondCodes::Single && vrNatch(mol, x) == 1;
    if ((IsAlkaliMetal(e) || IsAlkalineEarthMetal(e)) && (IsGroup13Element(ex) || IsPnictogenElement(ex)))
        return true;
    if (ex == 1)
        return code == vrBondCodes::Single && vrNatch(mol, x) == 1;
    return false;
}

// Polar bonds to metals and triple bonds to terminal pnictogen and group-13 atoms become ions.
void ConvertPolarBondsToIons(vrMolecule& mol)
{
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int e = AtomElementOf(mol, a);
        if ((IsPnictogenElement(e) || IsGroup13Element(e)) && vrNatch(mol, a) == 1 &&
            mol.GetBond(vrBatch(mol, a, 0))->GetCode() == vrBondCodes::Triple) {
            const int n = vrAatch(mol, a, 0);
            const int en = AtomElementOf(mol, n);
            const bool split = e == 7
                ? qk::qkPeriodicTable::IsMetal(en) && !IsChalcogenElement(en) && !IsHalogenElement(en)
                : en != 6 && !IsChalcogenElement(en) && !IsHalogenElement(en);
            if (split)
                SplitBond(mol, a, n, vrBatch(mol, a, 0), IsGroup13Element(e) && IsPnictogenElement(en) ? 3 : -3);
            continue;
        }
        if (!IsIonicMetal(e))
            continue;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            const int bond = vrBatch(mol, a, k);
            if (!SplitsMetalBond(mol, a, e, x, bond))
                continue;
            SplitBond(mol, a, x, bond, mol.GetBond(bond)->GetCode());
            k = -1;
        }
        // A metal's hydrogens are hydride ions beside its cation ("sodium hydride"); on an anionic
        // metal they are the ligands of its ate anion ("tetrahydroaluminate"), which the ions
        // would misstate as the metal's cation and free hydrides.
        const int h = vrNumImplicitHydrogens(mol, a);
        if (h <= 0 || mol.GetAtom(a)->GetCharge() < 0)
            continue;
        for (int i = 0; i < h; ++i) {
            vrAtom* hydride = vrMolecule::MakeAtom(1, 0, 0, 0);
            hydride->SetCharge(-1);
            mol.AddAtom(hydride);
            mol.GetAtom(a)->SetCharge(mol.GetAtom(a)->GetCharge() + 1);
        }
        mol.Modified();
        KeepImplicitHydrogens(mol, a, 0);
        mol.Modified();
    }
}

// Plain explicit hydrogens go; the configuration of a stereocentre they were on is kept in its
// stored parity.
void RemoveFeaturelessHydrogens(vrMolecule& mol)
{
    int p = 0;
    while (true) {
        mol.GetAdjInfo(kvrErrThrow, kvrErrDiscard);
        const vrSet plain = mol.GetValenceInfo()->FeaturelessHydrogenAtoms();
        p = plain.NextMem(p - 1);
        if (p < 0 || vrNatch(mol, p) == 0) {
            if (p < 0)
                return;
            ++p;
            continue;
        }
        int c = vrAatch(mol, p, 0);
        const int s = mol.GetStereo()->Atoms().GetCode(c);
        int j = 0;
        while (vrAatch(mol, c, j) != p)
            ++j;
        const int valence = vrValence(mol, c);
        mol.ReplaceBond(vrBatch(mol, p, 0), nullptr);
        mol.Compress();
        mol.Modified();
        if (vrValence(mol, c) != valence)
            mol.GetAtom(c)->SetValenceOverride(valence + 1);
        mol.ReplaceAtom(p, nullptr);
        mol.Compress();
        mol.Modified();
        if (p < c)
            --c;
        if (s == vrStereoCodes::P1 || s == vrStereoCodes::P2) {
            const int kept = j % 2 == 1 ? s : 3 - s;
            mol.GetAtom(c)->GetFlags().SetStereoNG(kept);
            mol.Modified();
            p = 0;
            continue;
        }
        const int now = mol.GetStereo()->Atoms().GetCode(c);
        if (now == vrStereoCodes::P1 || now == vrStereoCodes::P2) {
            mol.GetAtom(c)->GetFlags().SetStereoNG(s);
            mol.Modified();
            p = 0;
        }
    }
}

void RefuseUnnameable(const vrMolecule& mol)
{
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int e = AtomElementOf(mol, a);
        if (IsIonicMetal(e) && vrIsAtomInRing(mol, a))
            ThrowSNException(1206);
        if (e == 5 && vrIsAtomInRing(mol, a)) {
            int borons = 0;
            for (int k = 0; k < vrNatch(mol, a); ++k)
                borons += AtomElementOf(mol, vrAatch(mol, a, k)) == 5;
            if (borons >= 2)
                ThrowSNException(1215);
        }
        if (e == 1 && vrNatch(mol, a) >= 2)
            ThrowSNException(1206);
    }
}

// A SMILES bracket atom drawn short of its hydrogens ([CH2]N, [O]C) keeps its count through a
// valence override below the valence the atom's element and charge expect: its unpaired
// electrons are drawn that way, not as a radical code, and the hydrogens the naming fills in
// would make it the closed-shell molecule. Only boron to bromine is asked: iodine's two-bond
// radicals drawn so are named as the iodanyl radicals they are.
bool SNHasUnpairedValence(const vrMolecule& mol, int a)
{
    const vrAtom* atom = mol.GetAtom(a);
    const int e = atom->GetElement();
    if (atom->GetValenceOverride() == 0 || e < 5 || e > 35 || qk::qkPeriodicTable::IsMetal(e))
        return false;
    const vrVal* val = mol.GetValenceInfo();
    return val->ValenceInUse(a) < val->ExpectedValence(a);
}

// Delocalized bonds get their single and double bonds here, before the normalisation, with
// every atom keeping the charge it was drawn with: the normalisation's own assignment may move a
// ring cation to another atom of its system ("[n+]" drawn on an N-phenyl nitrogen coming out on
// the ring-fusion nitrogen), and which atom that is then depends on the order the atoms are
// drawn in. A system that has no assignment with its charges as drawn is left to the
// normalisation.
void AssignDelocalizedBondsKeepingCharges(vrMolecule& mol)
{
    bool delocalized = false;
    for (int b = 0; b < mol.GetNB() && !delocalized; ++b)
        delocalized = mol.GetBond(b)->GetCode() == vrBondCodes::Deloc;
    if (!delocalized)
        return;
    const vrVal& val = *mol.GetValenceInfo();
    std::vector<std::pair<int, int>> recorded;
    const vrSet& nonStandard = val.AtomsWithNonStandardValence();
    for (int a = nonStandard.NextMem(-1); a >= 0; a = nonStandard.NextMem(a))
        recorded.emplace_back(a, val.NumImplicitHydrogens(a));
    vrDekekInfo request(mol, kvrDekek_Default | kvrDekek_DoNotMigrateCharges, nullptr, false);
    vrDekekulize(request);
    if (!request.m_solvedAny)
        return;
    mol.Modified();
    const vrVal& now = *mol.GetValenceInfo();
    for (auto [a, h] : recorded)
        now.SetValenceOverrideForImplicitHydrogenCount(&mol, a, h);
}

// Two charge-separated drawings of neutral compounds are redrawn as the compound is named, the
// charges and bonds moved along their path (the same compound to an InChI): a diazo ester or
// ketone drawn as its diazonium enolate, O(-)-C=C-N(+)#N, becomes O=C-C=N(+)=N(-); a ring N-oxide
// drawn with its oxygen on a double bond beside a ring carbanion, O=N(+)-C(-), becomes
// O(-)-N(+)=C; a sydnone drawn with its anion on a ring nitrogen, N(-)-N(+)=C-C=O, becomes
// N=N(+)-C=C-O(-). An enolate double bond drawn with a configuration keeps its drawing: the diazo
// form has no such bond to carry it.
void RedrawChargeSeparatedForms(vrMolecule& mol)
{
    auto bondOf = [&](int x, int y) {
        for (int k = 0; k < vrNatch(mol, x); ++k)
            if (vrAatch(mol, x, k) == y)
                return vrBatch(mol, x, k);
        return -1;
    };
    auto order = [&](int b) {
        const int code = mol.GetBond(b)->GetCode();
        return code == vrBondCodes::Single ? 1 : code == vrBondCodes::Double ? 2 : code == vrBondCodes::Triple ? 3 : 0;
    };
    // Every change is recorded, to be undone where the redrawn form would not keep each atom's
    // hydrogens (a drawing the moves do not fit).
    std::vector<std::pair<int, vrBondCode>> oldCodes;
    std::vector<std::pair<int, int>> oldCharges;
    std::vector<int> hydrogens;
    auto snapshot = [&] {
        if (!hydrogens.empty())
            return;
        for (int a = 0; a < mol.GetNA(); ++a)
            hydrogens.push_back(mol.GetValenceInfo()->NumImplicitHydrogens(a));
    };
    auto setOrder = [&](int b, int o) {
        snapshot();
        oldCodes.emplace_back(b, mol.GetBond(b)->GetCode());
        mol.GetBond(b)->SetCode(o == 1 ? vrBondCodes::Single : o == 2 ? vrBondCodes::Double : vrBondCodes::Triple);
    };
    auto setCharge = [&](int a, int q) {
        oldCharges.emplace_back(a, mol.GetAtom(a)->GetCharge());
        mol.GetAtom(a)->SetCharge(q);
    };
    // The negative charge goes from one end of the path to the other, the path's bonds take
    // their new orders.
    auto moveAnion = [&](int from, int to, std::initializer_list<std::pair<int, int>> orders) {
        for (const auto& [b, o] : orders)
            setOrder(b, o);
        setCharge(from, 0);
        setCharge(to, -1);
    };
    auto charge = [&](int a) { return mol.GetAtom(a)->GetCharge(); };
    auto element = [&](int a) { return mol.GetAtom(a)->GetElement(); };
    // A carbanion of drawn single bonds only: one in an aromatic drawing is left to the
    // delocalised-bond assignment.
    auto allSingle = [&](int a) {
        for (int k = 0; k < vrNatch(mol, a); ++k)
            if (order(vrBatch(mol, a, k)) != 1)
                return false;
        return true;
    };
    // A ring form is redrawn only where the rings through the moved bond are drawn with plain
    // bonds: beside delocalised ones the assignment that follows would place its double bonds
    // against the moved ones.
    auto plainRings = [&](int x, int y) {
        const vrRingInfo* info = vrGetRingInfo(mol);
        for (int r = 0; r < info->GetNumRings(); ++r) {
            const vrSet& ring = info->GetRing(r).atoms;
            if (!ring.IsMem(x) || !ring.IsMem(y))
                continue;
            for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a))
                for (int k = 0; k < vrNatch(mol, a); ++k)
                    if (ring.IsMem(vrAatch(mol, a, k)) && order(vrBatch(mol, a, k)) == 0)
                        return false;
        }
        return true;
    };
    bool changed = false;
    for (int o = 0; o < mol.GetNA(); ++o) {
        if (element(o) != 8 || vrNatch(mol, o) != 1 || mol.GetAtom(o)->GetRadical() != 0)
            continue;
        const int c = vrAatch(mol, o, 0), oc = vrBatch(mol, o, 0);
        if (charge(o) == -1 && order(oc) == 1 && element(c) == 6 && charge(c) == 0) {
            // O(-)-C=C-N(+)#N
            for (int k = 0; k < vrNatch(mol, c); ++k) {
                const int alkene = vrAatch(mol, c, k), cc = vrBatch(mol, c, k);
                if (element(alkene) != 6 || charge(alkene) != 0 || order(cc) != 2)
                    continue;
                const int code = mol.GetStereo()->Bonds().GetCode(cc);
                if (code == vrStereoCodes::P1 || code == vrStereoCodes::P2)
                    continue;
                for (int j = 0; j < vrNatch(mol, alkene); ++j) {
                    const int n = vrAatch(mol, alkene, j), cn = vrBatch(mol, alkene, j);
                    if (element(n) != 7 || charge(n) != 1 || order(cn) != 1 || vrNatch(mol, n) != 2)
                        continue;
                    const int end = vrAatch(mol, n, vrAatch(mol, n, 0) == alkene ? 1 : 0);
                    const int nn = bondOf(n, end);
                    if (element(end) != 7 || charge(end) != 0 || vrNatch(mol, end) != 1 || order(nn) != 3)
                        continue;
                    moveAnion(o, end, {{oc, 2}, {cc, 1}, {cn, 2}, {nn, 2}});
                    changed = true;
                    break;
                }
                break;
            }
        } else if (charge(o) == 0 && order(oc) == 2 && element(c) == 6 && charge(c) == 0 && vrIsAtomInRing(mol, c)) {
            // N(-)-N(+)=C-C=O in a mesoionic ring (a sydnone drawn with its anion on the ring)
            for (int k = 0; k < vrNatch(mol, c) && !changed; ++k) {
                const int c4 = vrAatch(mol, c, k), cd = vrBatch(mol, c, k);
                if (c4 == o || element(c4) != 6 || charge(c4) != 0 || order(cd) != 1 || !vrIsAtomInRing(mol, c4))
                    continue;
                for (int j = 0; j < vrNatch(mol, c4) && !changed; ++j) {
                    const int cation = vrAatch(mol, c4, j), bc = vrBatch(mol, c4, j);
                    if (element(cation) != 7 || charge(cation) != 1 || order(bc) != 2 || !vrIsAtomInRing(mol, cation))
                        continue;
                    for (int i = 0; i < vrNatch(mol, cation); ++i) {
                        const int anion = vrAatch(mol, cation, i), ab = vrBatch(mol, cation, i);
                        if (element(anion) != 7 || charge(anion) != -1 || order(ab) != 1 || vrNatch(mol, anion) != 2 ||
                            !vrIsAtomInRing(mol, anion) || vrValence(mol, anion) != 2 || !plainRings(anion, cation))
                            continue;
                        moveAnion(anion, o, {{ab, 2}, {bc, 1}, {cd, 2}, {oc, 1}});
                        changed = true;
                        break;
                    }
                }
            }
        } else if (charge(o) == 0 && order(oc) == 2 && element(c) == 7 && charge(c) == 1 && vrNatch(mol, c) == 3 &&
                   vrIsAtomInRing(mol, c)) {
            // O=N(+)-C(-) in a ring
            for (int k = 0; k < vrNatch(mol, c); ++k) {
                const int carbanion = vrAatch(mol, c, k), nc = vrBatch(mol, c, k);
                if (carbanion == o || element(carbanion) != 6 || charge(carbanion) != -1 || order(nc) != 1 ||
                    !vrIsAtomInRing(mol, carbanion) || vrValence(mol, carbanion) != 3 || !allSingle(carbanion) ||
                    !plainRings(c, carbanion))
                    continue;
                moveAnion(carbanion, o, {{oc, 1}, {nc, 2}});
                changed = true;
                break;
            }
        }
    }
    if (!changed)
        return;
    mol.Modified();
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetValenceInfo()->NumImplicitHydrogens(a) != hydrogens[static_cast<size_t>(a)]) {
            for (auto it = oldCodes.rbegin(); it != oldCodes.rend(); ++it)
                mol.GetBond(it->first)->SetCode(it->second);
            for (auto it = oldCharges.rbegin(); it != oldCharges.rend(); ++it)
                mol.GetAtom(it->first)->SetCharge(it->second);
            mol.Modified();
            return;
        }
}

// A ring holding charges of both signs on its own atoms has no name here: a mesoionic ring (a
// triazolium-ide fused to an oxadiazole) has no uncharged form, and the fused and hydro names,
// made from the ring without its charges, would give it hydrogens it lacks. A charge-separated
// drawing of a ring ([P+]-[N-] in a phosphazene) is refused with it. Judged as drawn, before
// normalisation moves any charge; whether a ring holds them is asked first.
bool HasRingOfBothCharges(const vrMolecule& mol)
{
    const vrRingInfo* info = vrGetRingInfo(mol);
    for (int r = 0; r < info->GetNumRings(); ++r) {
        const vrSet& ring = info->GetRing(r).atoms;
        bool positive = false, negative = false, metal = false;
        for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a)) {
            // A ring through a metal is a complex's drawing, judged as the complex it is.
            metal = metal || qk::qkPeriodicTable::IsMetal(AtomElementOf(mol, a));
            positive = positive || mol.GetAtom(a)->GetCharge() > 0;
            negative = negative || mol.GetAtom(a)->GetCharge() < 0;
        }
        if (positive && negative && !metal)
            return true;
    }
    return false;
}

void RefuseMesoionicRings(const vrMolecule& mol)
{
    if (HasRingOfBothCharges(mol))
        ThrowSNUnsupported("a ring with charges of both signs on its atoms (a mesoionic or charge-separated ring)");
}

// A dative bond is kept only as the charge pair of a donor and a ring boron.
void ConvertDativeBonds(vrMolecule& mol)
{
    for (int b = 0; b < mol.GetNB(); ++b) {
        vrBond* bond = mol.GetBond(b);
        if (bond->GetCode() != vrBondCodes::Dative)
            continue;
        const int boron = bond->GetAtom2();
        if (AtomElementOf(mol, boron) != 5 || !vrIsAtomInRing(mol, boron))
            ThrowSNException(1206);
        vrAtom* donor = mol.GetAtom(bond->GetAtom1());
        donor->SetCharge(donor->GetCharge() + 1);
        mol.GetAtom(boron)->SetCharge(mol.GetAtom(boron)->GetCharge() - 1);
        bond->SetCode(vrBondCodes::Single);
        mol.Modified();
    }
}

}  // namespace

StructName::StructName(const SNConfig& config)
    : m_config(config)
{
}

StructName::~StructName() = default;

void StructName::SyntaxDeleter::operator()(SNFunctionalNameSyntax* syntax) const
{
    if (syntax && gFunctionalGroupDeleter)
        gFunctionalGroupDeleter(syntax);
}

StructName* StructName::Instance(const unsigned long& queryTimeout, const unsigned long& namingTimeout)
{
    if (!gEngine) {
        gEngine = std::make_unique<StructName>(SNConfig());
        gEngine->LoadCallbackMap();
        gEngine->LoadHeteroAtoms();
        gEngine->LoadHantzschWidmanTypes();
        gEngine->m_config.queryTimeout = queryTimeout;
        gEngine->m_config.namingTimeout = namingTimeout;
    }
    return gEngine.get();
}

StructName* StructName::Instance()
{
    const unsigned long query = 0;
    const unsigned long naming = 1000;
    return Instance(query, naming);
}

bool StructName::Initialize(const unsigned long& queryTimeout, const unsigned long& namingTimeout)
{
    return Instance(queryTimeout, namingTimeout) != nullptr;
}

void StructName::Dispose() { gEngine.reset(); }

SNNameAssembler StructName::InstallNameAssembler(SNNameAssembler assembler)
{
    SNNameAssembler previous = std::move(NameAssemblerSlot());
    NameAssemblerSlot() = std::move(assembler);
    return previous;
}

SNFunctionalGroupFactory StructName::InstallFunctionalGroupFactory(SNFunctionalGroupFactory factory,
                                                                   SNFunctionalGroupDeleter deleter)
{
    const SNFunctionalGroupFactory previous = gFunctionalGroupFactory;
    gFunctionalGroupFactory = factory;
    gFunctionalGroupDeleter = deleter;
    return previous;
}

void StructName::LoadCallbackMap()
{
    const std::pair<const char*, SNQueryCallback> filters[] = {
        {"GetPhenoxazines", &SNQueryGroup::GetPhenoxazines},
        {"FindPolyaleneGT6", &SNQueryGroup::FindPolyaleneGT6},
        {"FindPolyalene3or4", &SNQueryGroup::FindPolyalene3or4},
        {"FindPolyaceneGT10", &SNQueryGroup::FindPolyaceneGT10},
        {"FindPolyapheneGT10", &SNQueryGroup::FindPolyapheneGT10},
        {"FindPolyheliceneGT9", &SNQueryGroup::FindPolyheliceneGT9},
        {"FindPolyphenyleneGT8", &SNQueryGroup::FindPolyphenyleneGT8},
        {"FindPolynaphthyleneGT4", &SNQueryGroup::FindPolynaphthyleneGT4},
    };
    for (const auto& [name, filter] : filters)
        filterCallbacks[name] = filter;
    for (const auto& heterocycle : SNQueryGroup::HeterocycleFilters())
        filterCallbacks[heterocycle.name] = heterocycle.filter;
    queryAtomBuilders["anyType"] = &StructName::BuildGenericQueryAtom;
    queryAtomBuilders["chalcogen"] = &StructName::BuildChalcogenQueryAtom;
    queryAtomBuilders["heavierChalcogens"] = &StructName::BuildHeavierChalcogenQueryAtom;
}

void StructName::RegisterQueryCallback(const std::string& name, SNQueryCallback callback)
{
    filterCallbacks[name] = callback;
}

SNQueryCallback StructName::FindQueryCallback(const std::string& name) const
{
    const auto found = filterCallbacks.find(name);
    return found != filterCallbacks.end() ? found->second : nullptr;
}

vrAtom* StructName::BuildGenericQueryAtom(const vrMolecule&, int)
{
    DebugPrint(&Instance()->Config(), "Building a generic query atom.\n");
    return vrMolecule::MakeAtom(vrGenericTypes::AnyNonH, 0, 0, 0);
}

vrAtom* StructName::BuildChalcogenQueryAtom(const vrMolecule&, int)
{
    DebugPrint(&Instance()->Config(), "Building a chalcogen query atom.\n");
    vrQueryAtom* atom = vrMolecule::MakeQueryAtom(vrGenericTypes::List);
    atom->SetFlexType(GetChalcogenSet());
    return atom;
}

vrAtom* StructName::BuildHeavierChalcogenQueryAtom(const vrMolecule& query, int index)
{
    DebugPrint(&Instance()->Config(), "Building a \"heavy\" chalcogen query atom.\n");
    const int element = query.GetAtom(index)->GetElement();
    vrSet heavier;
    const vrSet& chalcogens = GetChalcogenSet();
    for (int e = chalcogens.NextMem(-1); e >= 0; e = chalcogens.NextMem(e))
        if (e >= element)
            heavier.SetMem(e);
    vrQueryAtom* atom = vrMolecule::MakeQueryAtom(vrGenericTypes::List);
    atom->SetFlexType(heavier);
    return atom;
}

SNModifications StructName::ParseModificationString(const vrMolecule& query, const char* modifications) const
{
    SNModifications parsed = {{"a", {}}, {"b", {}}};
    const SNConfig* config = &m_config;
    const std::string text = modifications ? modifications : "";
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('|', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string directive = text.substr(start, std::min<size_t>(end - start, 1023));
        start = end + 1;
        if (directive.empty())
            continue;
        const size_t comma = directive.find(',');
        if (comma == std::string::npos) {
            DebugPrint(config, "The modification directive %s has no comma separator, skipping.\n", directive.c_str());
            continue;
        }
        const char kind = directive[0];
        const std::string identifier = directive.substr(1, std::min<size_t>(comma - 1, 9));
        const std::string keyword = directive.substr(comma + 1);
        std::vector<int> indices;
        if (identifier.rfind("All", 0) == 0) {
            const int n = kind == 'a' ? query.GetNA() : kind == 'b' ? query.GetNB() : 0;
            for (int i = n - 1; i >= 0; --i)
                indices.push_back(i);
        } else {
            bool digits = true;
            for (char c : identifier) {
                if (c < '0' || c > '9') {
                    DebugPrint(config, "Found character %c in atom number, skipping.\n", c);
                    digits = false;
                }
            }
            if (!digits)
                continue;
            indices.push_back(std::atoi(identifier.c_str()));
        }
        for (int index : indices) {
            if (kind == 'a') {
                DebugPrint(config, "Setting the modificaton of atom number %d to %s\n", index, keyword.c_str());
                parsed["a"].emplace(index, keyword);
            } else if (kind == 'b') {
                DebugPrint(config, "Setting the modificaton of bond number %d to %s\n", index, keyword.c_str());
                parsed["b"].emplace(index, keyword);
            } else {
                DebugPrint(config, "Incorrect object identifier: %c\n", kind);
            }
        }
    }
    return parsed;
}

void StructName::ProcessMolecularQueryMods(vrMolecule& query, const char* modifications,
                                           SNQueryGroupConfigOpts& options) const
{
    const SNModifications parsed = ParseModificationString(query, modifications);
    const auto& atoms = parsed.at("a");
    const auto& bonds = parsed.at("b");
    // Directives name atoms and bonds of the query; an index beyond it is passed over.
    for (const auto& [atom, keyword] : atoms) {
        if (atom < 0 || atom >= query.GetNA())
            continue;
        const std::pair<const char*, vrSet*> marks[] = {
            {"endpoint", &options.endpoint},
            {"!endpoint", &options.notEndpoint},
            {"!ringMember", &options.notRingMember},
            {"!fusionAtom", &options.notFusionAtom},
            {"minweight", &options.minWeight},
            {"dontmatch", &options.dontMatch},
            {"functionalAtom", &options.functionalAtom},
            {"functionalAttachment", &options.functionalAttachment},
            {"!functionalAttachment", &options.notFunctionalAttachment},
            {"ignoreStereo", &options.ignoreStereoAtoms},
            {"isbasechain", &options.isBaseChain},
            {"substituentBase", &options.substituentBase},
            {"!substituentBase", &options.notSubstituentBase},
            {"isNumbered", &options.isNumbered},
        };
        if (keyword == "fullMatch") {
            options.searchOptions = vrSearchOptions(true);
            continue;
        }
        if (keyword == "functionalRoot") {
            options.functionalRoot = atom;
            continue;
        }
        bool marked = false;
        for (const auto& [word, set] : marks) {
            if (keyword == word) {
                set->SetMem(atom);
                marked = true;
                break;
            }
        }
        if (marked)
            continue;
        if (keyword.rfind("numberAs", 0) == 0) {
            options.SetFixedNumbering(atom, keyword.size() > 9 ? keyword.substr(9) : std::string());
        } else if (keyword.rfind("setCharge", 0) == 0) {
            const int charge = keyword.size() > 10 ? std::atoi(keyword.c_str() + 10) : 0;
            options.allowedCharges[atom].SetMem(charge + vrQueryAtom::kFlexChargeOffset);
        } else if (keyword == "wildCharge") {
            query.GetAtom(atom)->SetCharge(kvrAnyCharge);
        } else {
            const auto builder = queryAtomBuilders.find(keyword);
            if (builder == queryAtomBuilders.end())
                continue;
            const int charge = query.GetAtom(atom)->GetCharge();
            vrAtom* replacement = builder->second(query, atom);
            replacement->SetCharge(charge != 0 ? charge : kvrAnyCharge);
            query.ReplaceAtom(atom, replacement);
        }
    }
    for (const auto& [bond, keyword] : bonds) {
        if (bond < 0 || bond >= query.GetNB())
            continue;
        if (keyword == "ignoreOrder")
            query.GetBond(bond)->SetCode(vrBondCodes::Any);
        else if (keyword == "ignoreStereo")
            options.ignoreStereoBonds.SetMem(bond);
    }
    if (!atoms.empty() || !bonds.empty())
        query.Modified();
}

std::unique_ptr<SNQueryGroupConfig> StructName::GetQueryGroupConfig(const char* text, const molecularBaseType& baseType,
                                                                    const char* callbackName) const
{
    const SNConfig* config = &m_config;
    const std::string query = text ? text : "";
    DebugPrint(config, "Getting an ABAS pointer from string: %s\n", query.c_str());
    const size_t bar = query.find('|');
    if (bar == std::string::npos) {
        if (!callbackName)
            ThrowSNException(1142);
        return std::make_unique<SNQueryGroupConfig>(FindQueryCallback(callbackName), callbackName);
    }
    const std::string smiles = query.substr(0, std::min<size_t>(bar, 1023));
    DebugPrint(config, "Getting a molecule from smiles string: %s\n", smiles.c_str());
    std::unique_ptr<vrMoleculeOrReaction> read(vrSmilesToMol(smiles, 0, nullptr, nullptr, kvrErrDiscard));
    if (!read || read->IsRxn())
        ThrowSNException(1026);
    std::unique_ptr<vrMolecule> mol(static_cast<vrMolecule*>(read.release()));
    DebugPrint(config, "Adding the molecule built from smiles %s to this map.\n", query.c_str());
    SNQueryGroupConfigOpts options;
    ProcessMolecularQueryMods(*mol, query.c_str() + bar + 1, options);
    const SNQueryCallback callback = callbackName ? FindQueryCallback(callbackName) : nullptr;
    return std::make_unique<SNQueryGroupConfig>(options, mol.release(), callback, baseType, query.c_str(),
                                                callbackName ? callbackName : "");
}

void StructName::LoadAbasList(QueryList& list, const std::string&) const
{
    for (const char* const* entry = SNFusionParentTable(); *entry && **entry && **entry != '!'; ++entry) {
        const std::string line = std::string(*entry).substr(0, 1023);
        const size_t tab = line.rfind('\t');
        std::string text = line;
        std::string callback;
        bool hasCallback = false;
        if (tab != std::string::npos) {
            text = line.substr(0, tab);
            callback = line.substr(tab + 1);
            hasCallback = true;
            if (callback == "NULL")
                callback.clear();
        }
        DebugPrint(&m_config, "Adding a new query group configuration to this list.\n");
        list.push_back(GetQueryGroupConfig(text.c_str(), baseTypeNone, hasCallback ? callback.c_str() : nullptr));
    }
}

void StructName::LoadRingFusionParentStructures() { LoadAbasList(m_fusionParents, "sn_fusion_parents"); }

const StructName::QueryList& StructName::GetRingFusionParentStructureQueries()
{
    if (m_fusionParents.empty()) {
        try {
            LoadRingFusionParentStructures();
        } catch (...) {
            // Naming rings without the parents that did load would give wrong names: this name
            // fails with the loader's error, and the next one loads the whole table again.
            m_fusionParents.clear();
            throw;
        }
    }
    return m_fusionParents;
}

void StructName::LoadErrorCodes()
{
    if (!m_errorTable.empty())
        return;
    for (const SNErrorRow& row : SNErrorRows())
        m_errorTable[row.code] = row.text;
}

std::string StructName::GetErrorString(int code)
{
    if (m_errorTable.empty()) {
        try {
            LoadErrorCodes();
        } catch (...) {
            // Asked while another failure is reported: the code alone still names it.
        }
    }
    const auto found = m_errorTable.find(code);
    if (found != m_errorTable.end())
        return found->second;
    return "Unknown error code (" + std::to_string(code) + ")";
}

SNFunctionalNameSyntax* StructName::GetFunctionalGroupImpl(molecularBaseType kind)
{
    const auto found = m_syntaxCache.find(kind);
    if (found != m_syntaxCache.end())
        return found->second.get();
    SNFunctionalNameSyntax* made = gFunctionalGroupFactory ? gFunctionalGroupFactory(kind) : nullptr;
    m_syntaxCache[kind].reset(made);
    return made;
}

void StructName::LoadHeteroAtoms()
{
    m_heteroAtomList = {7, 15, 33, 51, 83, 5, 14, 32, 50, 82, 8, 16, 34, 52};
    m_heteroAtomSet.clear();
    for (int e : m_heteroAtomList)
        m_heteroAtomSet.SetMem(e);
}

void StructName::LoadHantzschWidmanTypes()
{
    auto fill = [](vrSet& set, std::initializer_list<int> elements) {
        set.clear();
        for (int e : elements)
            set.SetMem(e);
    };
    fill(m_hwA, {8, 16, 34, 52, 83, 80});
    fill(m_hwB, {7, 14, 32, 50, 82});
    fill(m_hwC, {5, 9, 17, 35, 53, 15, 33, 51});
    m_hwAll = m_hwA + m_hwB + m_hwC;
}

std::string StructName::GetName(const vrMolecule& source) const
{
    // The core shows nothing while the run lasts; the copy's time limit goes with the run.
    vrPushNonInteractive quiet;
    const SNCopyAnswersKept kept;
    vrMolecule mol(source);

    const int limit =
        m_config.namingTimeout != 0 ? static_cast<int>(m_config.namingTimeout) : vrGlob().m_defaultTimeLimit;
    qkTimeout timeout(limit, false);
    vrMoleculeOrReaction::InstallTimeout installed;
    installed.Install(&mol, &timeout, true);
    const SNRunTimeoutScope run(&timeout);

    CheckValidElements(mol);
    if (vrGetRingInfo(mol)->AllBridgeheadAtoms().Count() > 20)
        ThrowSNException(1210);

    // A charge-separated ring drawn with delocalised bonds (an N-oxide as [n+](=O)[c-], a
    // sydnone as [n+][n-]) gets its single and double bonds first, so that it is redrawn as its
    // drawing with plain bonds is: the name must not depend on which of the two was drawn.
    if (HasRingOfBothCharges(mol))
        AssignDelocalizedBondsKeepingCharges(mol);
    RedrawChargeSeparatedForms(mol);
    RefuseMesoionicRings(mol);
    AssignDelocalizedBondsKeepingCharges(mol);
    vrNormalizationInfo request(mol, vrSet(), 0);
    request.DisableRule(45);
    request.DisableRule(42);
    request.DisableRule(62);
    request.EnableRule(63);
    vrNormalize(request, nullptr);
    if (SNTimeExceeded(mol))
        ThrowSNException(1240);

    CheckValidElements(mol);
    // Judged as drawn: the ion pairs made next keep their hydrogens by overrides of their own.
    bool drawnShort = false;
    for (int a = 0; a < mol.GetNA() && !drawnShort; ++a)
        drawnShort = SNHasUnpairedValence(mol, a);
    ConvertPolarBondsToIons(mol);
    NormalizeMetalOxides(mol, false);
    RemoveFeaturelessHydrogens(mol);
    SNForgetProtonatedAmineParities(mol);
    RefuseUnnameable(mol);
    ConvertDativeBonds(mol);
    if (drawnShort)
        ThrowSNException(1053);
    for (int a = 0; a < mol.GetNA(); ++a)
        if (mol.GetAtom(a)->GetRadical() != 0)
            ThrowSNException(1053);
    vrNormalize(request, nullptr);

    // Copies of one molecule drawn as one structure become one counted fragment, which has no name
    // form: a road that named the fragment would name one molecule. The components' form refuses
    // copies of one molecule in the same words.
    if (!mol.HasNonStoichiometryMoleculeProperty() && mol.GetNA() > 0 &&
        mol.GetAdjInfo()->GetFragInfo()->GetNumFrags() == 1 && mol.GetAdjInfo()->GetStoichiometryOfFrag(0) != 1)
        ThrowSNUnsupported("counted or repeated units in this form");
    // A lone inorganic anion of several atoms is named by its salt word.
    if (std::string word = SNLoneInorganicAnionWord(mol); !word.empty())
        return word;
    const SNNameAssembler& assemble = NameAssemblerSlot();
    if (!assemble)
        ThrowSNException("Structure naming is not available: no name assembly is installed");
    SNNamingAttempt attempt;
    try {
        attempt = SNAssembleWithPeptidePass(mol, assemble);
        if (attempt.refusal)
            std::rethrow_exception(attempt.refusal);
    } catch (const SNException& e) {
        // Chain selenium the assembly has no words for takes its sulfur analogue's name.
        if (e.m_text.find("selenium in this chain or group") != std::string::npos)
            if (std::string name = SNSeleniumNameBySulfurAnalogue(source); !name.empty())
                return name;
        // A hydroxy on silicon that is the principal group takes its silanamine analogue's name.
        if (e.m_text.find("oxygen bound to silicon in this position") != std::string::npos)
            if (std::string name = SNSilanolNameByAmineAnalogue(source); !name.empty())
                return name;
        // So does a borinic acid its borane's.
        if (e.m_text.find("oxygen bound to boron in this position") != std::string::npos)
            if (std::string name = SNBorinicAcidNameByBoraneAnalogue(source); !name.empty())
                return name;
        SNRefineIsotopeRefusal(source, mol, e, assemble);
        throw;
    }
    if (SNTimeExceeded(mol))
        ThrowSNException(1240);
    SNRefuseBondsRankedByConfiguration(mol, attempt.name);
    SNRefuseCentresWithoutDescriptor(mol);
    return attempt.name;
}
