// Stereodescriptors: reading one descriptor text, taking descriptors out of the token list,
// holding them while the structure is built, and setting the configurations they name once the
// atoms exist. The CIP perception of the token says what a centre or a double bond reads as now;
// a descriptor that disagrees inverts it, one on an open centre sets it.
#include "ChemNameException.h"
#include "nomAcidSteps.h"
#include "nomLexicon.h"
#include "nomPending.h"
#include "nomToken.h"

#include "qkPeriodicTable.h"

#include "vrAtom.h"
#include "vrAtomCodes.h"
#include "vrBond.h"
#include "vrCanonicalCode.h"
#include "vrRingInfo.h"
#include "vrSetBondMarks.h"
#include "vrStereoCIP.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

bool IsDigitChar(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

bool EndsWith(const std::string& t, const char* tail)
{
    const std::string s(tail);
    return t.size() >= s.size() && t.compare(t.size() - s.size(), s.size(), s) == 0;
}

bool BeginsWith(const std::string& t, const char* head) { return t.rfind(head, 0) == 0; }

bool IsInteger(const std::string& t)
{
    return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return IsDigitChar(c); });
}

}  // namespace

// ---- One descriptor text

StereoObj::StereoObj(const std::string& t, bool strict)
{
    if (t.empty())
        return;
    struct Whole {
        const char* text;
        StereoType kind;
    };
    static const Whole kWhole[] = {
        {"+", kOther},
        {"-", kOther},
        {"+-", kOther},
        {"+/-", kOther},
        {"+/", kOther},
        {"atactic", kOther},
        {"isotactic", kOther},
        {"syndiotactic", kOther},
        {"cis", kCis},
        {"trans", kTrans},
        {"cis+trans", kCisTrans},
        {"cisandtrans", kCisTrans},
        {"allcis", kAllCis},
        {"alltrans", kAllTrans},
        {"meso", kMeso},
        {"xi", kXi},
        {"rac", kRac},
        {"racemic", kRac},
        {"rel", kRel},
        {"ent", kEnt},
        {"endo", kEndo},
        {"exo", kExo},
        {"syn", kSyn},
        {"anti", kAnti},
    };
    for (const Whole& w : kWhole)
        if (t == w.text) {
            kind = w.kind;
            descriptor = t;
            return;
        }
    if (!strict && (t == "d" || t == "l" || t == "dl")) {
        kind = kOther;
        descriptor = t;
        return;
    }

    const size_t n = t.size();
    const bool digitFirst = IsDigitChar(t[0]);
    auto take = [this](const char* word, StereoType k) {
        descriptor = word;
        kind = k;
    };
    if (n >= 5 && EndsWith(t, "trans"))
        take("trans", kTrans);
    else if (!strict && n >= 5 && EndsWith(t, "alpha") && digitFirst)
        take("alpha", kAlpha);
    else if (!strict && n >= 4 && EndsWith(t, "beta") && digitFirst)
        take("beta", kBeta);
    else if (n >= 4 && EndsWith(t, "endo"))
        take("endo", kEndo);
    else if (n >= 3 && EndsWith(t, "exo"))
        take("exo", kExo);
    else if (n >= 3 && EndsWith(t, "cis"))
        take("cis", kCis);
    else if (n >= 2 && (EndsWith(t, "rs") || EndsWith(t, "sr")))
        take("rs", kXi);
    else if (n >= 3 && EndsWith(t, "xi"))
        take("xi", kXi);
    else if (n >= 2 && EndsWith(t, "r*"))
        take("r*", kRStar);
    else if (n >= 2 && EndsWith(t, "s*"))
        take("s*", kSStar);
    else if (!strict || n >= 2) {
        switch (t.back()) {
        case 'e':
            take("e", kE);
            break;
        case 'z':
            take("z", kZ);
            break;
        case 'r':
            take("r", kR);
            break;
        case 's':
            take("s", kS);
            break;
        case 'a':
            if (!strict && digitFirst)
                take("a", kAlpha);
            break;
        case 'b':
            if (!strict && digitFirst)
                take("b", kBeta);
            break;
        default:
            break;
        }
    }
    if (descriptor.empty())
        return;
    if (descriptor != t)
        locant = t.substr(0, n - descriptor.size());
    if (locant.empty())
        return;

    auto reset = [this]() {
        kind = kNone;
        descriptor.clear();
        locant.clear();
    };
    std::string w = locant;
    if (w.find('\'') != std::string::npos)
        while (!w.empty() && IsDigitChar(w.back()))
            w.pop_back();
    while (!w.empty() && w.back() == '\'') {
        w.pop_back();
        if (w.empty()) {
            reset();
            return;
        }
    }
    if (IsDigitChar(w.front()) && IsDigitChar(w.back()))
        return;
    while (!w.empty() && IsDigitChar(w.front()))
        w.erase(w.begin());
    if (n <= 8) {
        static const char* const kGreek[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "omega"};
        if (w.empty() ||
            std::any_of(std::begin(kGreek), std::end(kGreek), [&t](const char* g) { return BeginsWith(t, g); }) ||
            (IsDigitChar(locant.front()) && (w == "a" || w == "b" || w == "c")))
            return;
    }
    if (w.empty()) {
        reset();
        return;
    }
    // A letter locant names an element ("n" for a nitrogen) that can bear a stereo centre or a
    // double bond in an organic name; "at" of an "-ate" ending is no astatine.
    w[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(w[0])));
    static const char* const kStereoElements[] = {"B", "C", "N", "O", "P", "S", "Si", "Se", "Ge", "As", "Sn", "Te"};
    const bool stereoElement =
        std::any_of(std::begin(kStereoElements), std::end(kStereoElements), [&w](const char* e) { return w == e; });
    const qk::qkPeriodicTable* table = qk::qkPeriodicTable::m_pActiveTable;
    if (!table || table->GetAtomicNo(w) == 0 || !stereoElement)
        reset();
}

StereoObj::StereoObj(const StereoObj& other)
    : vrObject(other)
    , descriptor(other.descriptor)
    , locant(other.locant)
    , kind(other.kind)
    , atom1(other.atom1)
    , atom2(other.atom2)
    , atoms(other.atoms)
    , component(other.component)
    , used(false)
{
}

StereoObj& StereoObj::operator=(const StereoObj& other)
{
    if (this != &other) {
        descriptor = other.descriptor;
        locant = other.locant;
        kind = other.kind;
        atom1 = other.atom1;
        atom2 = other.atom2;
        atoms = other.atoms;
        component = other.component;
        used = other.used;
    }
    return *this;
}

StereoObj::~StereoObj() = default;

// ---- The case of the descriptors as written

namespace {

thread_local std::map<std::string, int> tlDescriptorCases;

}  // namespace

void nomRememberDescriptorCases(const std::string& name)
{
    tlDescriptorCases.clear();
    // A locant and one letter between "(" or "," and "," or ")": "(1R,2r,3S)", "(4aR,8as)".
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] != '(' && name[i] != ',')
            continue;
        const size_t end = name.find_first_of(",)", i + 1);
        if (end == std::string::npos || end - i < 3 || end - i > 12)
            continue;
        const std::string item = name.substr(i + 1, end - i - 1);
        const char letter = item.back();
        const std::string locant = item.substr(0, item.size() - 1);
        if ((letter != 'R' && letter != 'S' && letter != 'r' && letter != 's') || !IsDigitChar(locant.front()) ||
            !std::all_of(locant.begin(), locant.end(), [](char c) {
                return IsDigitChar(c) || c == '\'' || std::islower(static_cast<unsigned char>(c)) != 0;
            }))
            continue;
        const bool upper = letter == 'R' || letter == 'S';
        tlDescriptorCases[locant + static_cast<char>(std::tolower(static_cast<unsigned char>(letter)))] |=
            upper ? 1 : 2;
    }
}

int nomDescriptorCase(const std::string& locant, char letter)
{
    const auto it = tlDescriptorCases.find(locant + letter);
    if (it == tlDescriptorCases.end())
        return 0;
    return it->second == 1 ? 1 : it->second == 2 ? -1 : 0;
}

// ---- Applying one descriptor to a token

namespace {

using CIP = vrStereoCIP;

std::unique_ptr<CIP> Perceive(const nomToken& t, bool listLevel)
{
    return std::make_unique<CIP>(t.mol, CIP::kUnspecifiedToo, true, listLevel, false);
}

bool IsAttachOutAtom(const nomToken& t, int atom)
{
    return std::any_of(t.attachOut.begin(), t.attachOut.end(), [atom](const auto& p) { return p.first == atom; });
}

bool HeldTargets(const nomToken& t, int atom)
{
    return std::any_of(t.heldStereo.begin(), t.heldStereo.end(),
                       [atom](const StereoObj& d) { return d.atom1 == atom; });
}

int ElementOf(const nomToken& t, int atom)
{
    return atom >= 0 && atom < t.mol.GetNA() ? t.mol.GetAtom(atom)->GetElement() : 0;
}

int DoubleBondsAt(const nomToken& t, int atom)
{
    int count = 0;
    for (int i = 0; i < t.Natch(atom); ++i)
        if (t.BondOrder(t.Batch(atom, i)) == 2)
            ++count;
    return count;
}

int FirstDoubleBondAt(const nomToken& t, int atom)
{
    for (int i = 0; i < t.Natch(atom); ++i)
        if (t.BondOrder(t.Batch(atom, i)) == 2)
            return t.Batch(atom, i);
    return -1;
}

// Whether the one double bond of `atom` leads to a carbon of two double bonds.
bool AlleneEnd(const nomToken& t, int atom)
{
    const int b = FirstDoubleBondAt(t, atom);
    if (b < 0)
        return false;
    const vrBond* bond = t.mol.GetBond(b);
    const int other = bond->GetAtom1() == atom ? bond->GetAtom2() : bond->GetAtom1();
    return DoubleBondsAt(t, other) >= 2;
}

// Bonds of rings of at most seven atoms, whose double bonds need no descriptor.
vrSet SmallRingBonds(const nomToken& t)
{
    vrSet bonds;
    const vrRingInfo* rings = t.mol.GetRingInfo(0);
    for (int r = 0; rings && r < rings->GetNumRings(); ++r)
        if (rings->GetRing(r).Size() <= 7)
            bonds = bonds | rings->GetRing(r).bonds;
    return bonds;
}

bool IsRingBond(const nomToken& t, int bond)
{
    const vrRingInfo* rings = t.mol.GetRingInfo(0);
    return rings && rings->RingBonds().IsMem(bond);
}

bool TouchesRootOrGroup(const nomToken& t, int bond)
{
    const vrBond* b = t.mol.GetBond(bond);
    for (int a : {b->GetAtom1(), b->GetAtom2()})
        if (t.rootAtoms.IsMem(a) || t.functionalGroupAtoms.IsMem(a))
            return true;
    return false;
}

vrStereoCodeNG BondCode(const nomToken& t, int bond) { return t.mol.GetBond(bond)->GetFlags().GetStereoNG(); }

bool HasBondStereo(const nomToken& t, int bond)
{
    if (bond < 0 || bond >= t.mol.GetNB())
        return false;
    const int c = BondCode(t, bond);
    return c == vrStereoCodesNG::P1 || c == vrStereoCodesNG::P2;
}

void InvertBondStereo(nomToken& t, int bond)
{
    if (!HasBondStereo(t, bond))
        return;
    t.SetBondStereo(bond, BondCode(t, bond) == vrStereoCodesNG::P1 ? vrStereoCodesNG::P2 : vrStereoCodesNG::P1);
}

int AtomCode(const nomToken& t, int atom) { return t.mol.GetAtom(atom)->GetFlags().GetStereoNG(); }

bool HasAtomCode(const nomToken& t, int atom) { return AtomCode(t, atom) != vrStereoCodesNG::NoValue; }

// A saturated carbon of three or four ligands other than hydrogen: a centre whose arms may differ
// only by the configurations further on.
bool SaturatedCarbonOfThreeLigands(const nomToken& t, int a)
{
    return ElementOf(t, a) == 6 && DoubleBondsAt(t, a) == 0 && t.Natch(a) >= 3 &&
        t.Natch(a) + t.TotalNumHydrogens(a) == 4;
}

// Whether an atom becomes a centre once the groups it still expects are attached.
bool CentreAfterSubstitution(const nomToken& t, int a)
{
    const bool out = IsAttachOutAtom(t, a);
    int orders = 0;
    for (const auto& p : t.attachOut)
        if (p.first == a)
            orders += p.second;
    return (t.Natch(a) == 2 && !t.attachOut.empty() && out) || (t.Natch(a) == 3 && !t.attachOut.empty() && !out) ||
        (t.TotalAttachOut() >= 2 && t.Natch(a) + orders >= 3);
}

bool IsPnictogen(int e) { return e == 7 || e == 15 || e == 33 || e == 51 || e == 83; }

bool IsPnictogenOrChalcogen(int e) { return IsPnictogen(e) || e == 16 || e == 34 || e == 52 || e == 84; }

bool LonePairPnictogen(const nomToken& t, int a)
{
    return IsPnictogen(ElementOf(t, a)) && DoubleBondsAt(t, a) == 0 && t.Natch(a) + t.TotalNumHydrogens(a) <= 3;
}

// The centre a descriptor without locant means: the open centre the perception ranks highest,
// atoms with a configuration and those held descriptors already name left out.
int SearchCentre(LigandNode* t, CIP& cip, bool onToken)
{
    vrSet excluded;
    for (int round = 0; round <= t->NumAtoms(); ++round) {
        const vrSet e0 = excluded;
        int c0 = cip.ReferenceUnrankedCenter(excluded);
        if (c0 >= 0 && !t->rootAtoms.IsMem(c0)) {
            vrSet wider = excluded;
            for (int a = 0; a < t->NumAtoms(); ++a)
                if (!t->rootAtoms.IsMem(a))
                    wider.SetMem(a);
            const int c1 = cip.ReferenceUnrankedCenter(wider);
            if (c1 >= 0) {
                excluded = wider;
                c0 = c1;
            }
        }
        auto search = [&](auto accept) {
            vrSet e = excluded;
            for (int c = c0; c >= 0; c = cip.ReferenceUnrankedCenter(e)) {
                const int verdict = accept(c);
                if (verdict > 0)
                    return c;
                e.SetMem(c);
            }
            return -1;
        };
        // A pyramidal pnictogen (a phosphite's phosphorus) comes after the other open centres: a
        // descriptor without locant written before an ester's group word names that group's centre.
        // A carbon on one double bond is trigonal: while the token's hydrogens are still being
        // placed the perception may leave it open ("(S)-1-methyl-6-phenyl-5,6-dihydro-4H-
        // benzo[f][1,2,4]triazolo[4,3-a]azepine" at the ring fusion beside N10).
        int c = search([&](int a) {
            return !HasAtomCode(*t, a) && !(IsPnictogenOrChalcogen(ElementOf(*t, a)) && DoubleBondsAt(*t, a) > 0) &&
                !LonePairPnictogen(*t, a) && !(ElementOf(*t, a) == 6 && DoubleBondsAt(*t, a) == 1);
        });
        // A carbon on one double bond is a centre only as an allene's end; elsewhere (a ring
        // fusion carbon of a group whose own centre waits for the group to be bound) the bare
        // descriptor was set there and lost.
        const auto trigonalCarbon = [&](int a) {
            return ElementOf(*t, a) == 6 && DoubleBondsAt(*t, a) == 1 && !AlleneEnd(*t, a);
        };
        if (c < 0)
            c = search([&](int a) {
                if (trigonalCarbon(a))
                    return false;
                if (!HasAtomCode(*t, a) && !IsPnictogen(ElementOf(*t, a)))
                    return true;
                return DoubleBondsAt(*t, a) == 0;
            });
        // In a group still to be attached, a bare descriptor names the group's own centre, a
        // phosphoryl's phosphorus among them ("(R)-methoxy(methyl)phosphoryl"): handed up, it set
        // the parent's first open centre instead.
        if (c < 0 && !onToken && !t->attachOut.empty())
            c = search([&](int a) { return !HasAtomCode(*t, a) && !trigonalCarbon(a); });
        if (c < 0 && onToken) {
            c = search([&](int a) { return !HasAtomCode(*t, a); });
            if (c < 0)
                for (int a = t->rootAtoms.NextMem(-1); a >= 0 && a < t->NumAtoms(); a = t->rootAtoms.NextMem(a))
                    if (cip.GetAtomStereo(a, true) == vrCIPAtomTypes::Undetermined) {
                        c = a;
                        break;
                    }
        }
        if (c < 0)
            return -1;
        if (!HeldTargets(*t, c))
            return c;
        excluded = e0;
        for (const StereoObj& d : t->heldStereo)
            if (d.atom1 >= 0)
                excluded.SetMem(d.atom1);
        excluded.SetMem(c);
    }
    return -1;
}

// The group's molecule with iodine probes bonded in the parent's places at its out atom.
vrMolecule WithProbeAt(const nomToken& t, int out, int probes = 1)
{
    vrMolecule attached(t.mol);
    for (int k = 0; k < probes; ++k) {
        const int probe = attached.AddAtom(vrMolecule::MakeAtom(53, 0, 0, 0));
        attached.AddBond(vrMolecule::MakeBond(out, probe, vrBondCodes::Single));
    }
    attached.Modified();
    return attached;
}

// The one atom of a group that becomes a centre only once the group is attached at its one out atom:
// in "(S)-2-aminopropyl" the two arms of C2 are alike until C1 is bound. -1 when there is none or
// more than one. Handed up instead, a bare descriptor sets whichever open centre the whole
// molecule ranks first, another group's or the parent's.
int NomCentreOnceAttached(const nomToken& t, int out, int probes = 1)
{
    const vrMolecule attached = WithProbeAt(t, out, probes);
    auto before = Perceive(t, false);
    CIP after(attached, CIP::kUnspecifiedToo, true, false, false);
    int found = -1;
    for (int a = 0; a < t.NumAtoms(); ++a) {
        if (HasAtomCode(t, a) || before->GetAtomStereo(a, true) != vrCIPAtomTypes::None ||
            after.GetAtomStereo(a, true) == vrCIPAtomTypes::None)
            continue;
        if (found >= 0)
            return -1;
        found = a;
    }
    return found;
}

// The one double bond of a group that becomes a stereo unit only once the group is attached at
// its one out atom, and that touches `at` when that is given: in "(E)-2-(hydroxyimino)cyclohexyl"
// the ends of C2=N are alike until C1 is bound. -1 when there is none or more than one. Handed
// up instead, the descriptor of each of two such groups took the other's bond.
int NomDoubleBondOnceAttached(const nomToken& t, int at)
{
    if (t.attachOut.size() != 1 || t.attachOut.front().second != 1)
        return -1;
    const int out = t.attachOut.front().first;
    if (out < 0 || out >= t.NumAtoms())
        return -1;
    const vrMolecule attached = WithProbeAt(t, out);
    auto before = Perceive(t, false);
    CIP after(attached, CIP::kUnspecifiedToo, true, false, false);
    int found = -1;
    for (int b = 0; b < t.mol.GetNB(); ++b) {
        const vrBond* bond = t.mol.GetBond(b);
        const int was = before->GetBondStereo(b, true);
        if (t.BondOrder(b) != 2 || HasBondStereo(t, b) ||
            (was != vrCIPBondTypes::None && was != vrCIPBondTypes::Undetermined) || HeldTargets(t, bond->GetAtom1()) ||
            HeldTargets(t, bond->GetAtom2()))
            continue;
        const int code = after.GetBondStereo(b, true);
        if (code == vrCIPBondTypes::None || code == vrCIPBondTypes::SmallRingCis ||
            code == vrCIPBondTypes::Undetermined)
            continue;
        if (at >= 0 && bond->GetAtom1() != at && bond->GetAtom2() != at)
            continue;
        if (found >= 0)
            return -1;
        found = b;
    }
    return found;
}

// Whether an atom of a group becomes a centre only once the group is attached: the C4 of a
// 4-fluoro-4-methoxycyclohexyl group has two alike ring arms until C1 is bound, as has the C2 of
// a 2-amino-1,2,3-trihydroxypropyl group. Its located descriptor waits on the group; handed up,
// it set the parent's atom of the same locant or none.
bool NomBecomesCentreOnceAttached(const nomToken& t, int a)
{
    if (t.attachOut.size() != 1 || t.attachOut.front().second != 1 || IsAttachOutAtom(t, a))
        return false;
    const int out = t.attachOut.front().first;
    if (out < 0 || out >= t.NumAtoms())
        return false;
    const vrMolecule attached = WithProbeAt(t, out);
    CIP after(attached, CIP::kUnspecifiedToo, true, false, false);
    return after.GetAtomStereo(a, true) != vrCIPAtomTypes::None;
}

// The acid centre of an anion word that becomes a stereocentre once the word's open oxygens are
// esterified: in "(2-hydroxycyclohexyl)(methyl)phosphinate" the phosphorus is none until one
// oxygen carries the ester's group. Each open end takes a probe of its own element, so that two
// ends ("ethyl methyl ...phosphonate") differ as the groups will. -1 when there is none or more
// than one.
int NomAnionCentreOnceEsterified(const nomToken& t)
{
    static constexpr int kProbes[] = {53, 35, 17, 9};
    vrMolecule attached(t.mol);
    vrSet ends;
    size_t probe = 0;
    for (const auto& [out, order] : t.attachOut) {
        if (out < 0 || out >= t.NumAtoms() || order != 1 || ends.IsMem(out) || probe >= std::size(kProbes))
            return -1;
        ends.SetMem(out);
        const int p = attached.AddAtom(vrMolecule::MakeAtom(kProbes[probe++], 0, 0, 0));
        attached.AddBond(vrMolecule::MakeBond(out, p, vrBondCodes::Single));
    }
    if (ends.IsEmpty())
        return -1;
    attached.Modified();
    CIP after(attached, CIP::kUnspecifiedToo, true, false, false);
    int found = -1;
    for (int out = ends.NextMem(-1); out >= 0; out = ends.NextMem(out))
        for (int i = 0; i < t.Natch(out); ++i) {
            const int c = t.Aatch(out, i);
            if (c == found || HasAtomCode(t, c) || ends.IsMem(c) ||
                after.GetAtomStereo(c, true) == vrCIPAtomTypes::None)
                continue;
            if (found >= 0)
                return -1;
            found = c;
        }
    return found;
}

// A phosphorus or arsenic of two bonds and one hydrogen is a centre (its lone pair the fourth
// ligand) that the perception ranks only once it has a configuration: it is given one, ranked,
// and turned when the descriptor asks for the other. False when the atom is no such centre.
bool IsOpenPhosphaneCentre(const LigandNode* t, int a)
{
    const int e = ElementOf(*t, a);
    return (e == 15 || e == 33) && !HasAtomCode(*t, a) && t->Natch(a) == 2 && t->TotalNumHydrogens(a) == 1 &&
        DoubleBondsAt(*t, a) == 0 && t->mol.GetAtom(a)->GetCharge() == 0 &&
        Perceive(*t, false)->GetAtomStereo(a, true) == vrCIPAtomTypes::None;
}

bool GivenPhosphaneCentre(const StereoObj& d, LigandNode* t, int a)
{
    if ((d.kind != StereoObj::kR && d.kind != StereoObj::kS) || !IsOpenPhosphaneCentre(t, a))
        return false;
    t->SetAtomStereo(a, vrStereoCodesNG::P1);
    const int code = Perceive(*t, false)->GetAtomStereo(a, true);
    const bool isR = code == vrCIPAtomTypes::R || code == vrCIPAtomTypes::r;
    if (!isR && code != vrCIPAtomTypes::S && code != vrCIPAtomTypes::s) {
        t->SetAtomStereo(a, vrStereoCodesNG::NoValue);
        return false;
    }
    if ((d.kind == StereoObj::kS) == isR)
        t->InvertAtomStereo(a);
    return true;
}

// The locant a descriptor of a later copy of a multiplied unit means. A unit with primed locants
// of its own (its phenyl ring's "2'") gives each further copy that many primes more than the unit
// holds, so the copies' centres are "2", "2''", "2''''", while the name counts copies one prime
// each ("(2S,2'S,2''S)-...tris(2-amino-3-phenylpropanamide)"). Read as written, "2''" named the
// second copy again and the third was left open. When the base and every k-th primed locant are
// centres and those between are not, p primes mean p times k.
// With `series`, a locant that names an atom no stereo unit can hold, where the link's atoms took
// the first primes, means the p-th unit of its series: in
// "(1E,1'E)-(methylenebis(3,1-phenylene))bis(N-phenylmethanimine)" "1" and "1'" are the link's
// atoms and the imine carbons "1'''" and "1'''''".
template <class UnitAt, class Series>
std::string NomCopyLocantOf(const LigandNode* t, const std::string& locant, UnitAt unitAt, Series series)
{
    size_t cut = locant.size();
    while (cut > 0 && locant[cut - 1] == '\'')
        --cut;
    const int primes = static_cast<int>(locant.size() - cut);
    if (cut == 0)
        return locant;
    const std::string base = locant.substr(0, cut);
    const auto primed = [&](int n) { return base + std::string(static_cast<size_t>(n), '\''); };
    auto centreAt = [&](int n) {
        const int a = t->LocantToAtomNum(primed(n), true, true, nullptr);
        return a < 0 ? -1 : unitAt(a) ? 1 : 0;
    };
    const auto nthOfSeries = [&]() {
        const int written = t->LocantToAtomNum(locant, true, true, nullptr);
        if (written < 0 || unitAt(written) || !series(written))
            return locant;
        for (int n = 0, found = 0; n <= 24; ++n) {
            const int at = centreAt(n);
            if (at < 0)
                break;
            if (at == 1 && found++ == primes)
                return primed(n);
        }
        return locant;
    };
    if (primes < 2 || centreAt(0) != 1)
        return nthOfSeries();
    int period = 0;
    for (int m = 1; m <= 6 && period == 0; ++m) {
        const int at = centreAt(m);
        if (at < 0)
            return locant;
        if (at == 1)
            period = m;
    }
    if (period < 2)
        return nthOfSeries();
    for (int n = 2 * period; n <= primes * period; n += period)
        if (centreAt(n) != 1)
            return nthOfSeries();
    return primed(primes * period);
}

std::string NomCopyLocant(const LigandNode* t, CIP& cip, const std::string& locant)
{
    // A centre may form only once its group is bound, so a locant of no centre yet stays as written.
    return NomCopyLocantOf(
        t, locant, [&](int a) { return cip.GetAtomStereo(a, true) != vrCIPAtomTypes::None; },
        [](int) { return false; });
}

// The same for a double bond's E or Z: "(1E,1'E,1''E)-...tris(1-phenylmethanimine)".
std::string NomCopyBondLocant(const LigandNode* t, CIP& cip, const std::string& locant)
{
    // An atom without a double bond out of its rings holds no E or Z, now or once its groups are
    // bound.
    return NomCopyLocantOf(
        t, locant,
        [&](int a) {
            for (int i = 0; i < t->Natch(a); ++i)
                if (const int code = cip.GetBondStereo(t->Batch(a, i), true);
                    code != vrCIPBondTypes::None && code != vrCIPBondTypes::SmallRingCis)
                    return true;
            return false;
        },
        [&](int a) {
            // An ylidene end's double bond forms once the group is bound: "1" of
            // "((1E)-(4-((Z)-(methylimino)methyl)phenyl)methylene)" is that end, not the imine's.
            for (const auto& [out, order] : t->attachOut)
                if (out == a && order == 2)
                    return false;
            for (int i = 0; i < t->Natch(a); ++i)
                if (const int b = t->Batch(a, i); t->BondOrder(b) == 2 && !IsRingBond(*t, b))
                    return false;
            return true;
        });
}

}  // namespace

bool SetAtomStereoRS(const StereoObj& d, LigandNode* t, CIP& cip, bool onToken, bool preparing)
{
    int c = d.atom1;
    if (onToken && c >= 0 && cip.GetAtomStereo(c, true) == vrCIPAtomTypes::None)
        c = -1;
    int alternative = -1;
    if (c < 0 && !d.locant.empty()) {
        std::string l = NomCopyLocant(t, cip, d.locant);
        bool primed = false;
        for (int guard = 0; guard < 8 && c < 0; ++guard) {
            int a = t->LocantToAtomNum(l + "hydro", true, true, nullptr);
            if (a < 0)
                a = t->LocantToAtomNum(l, true, true, nullptr);
            if (a < 0)
                break;
            // Along cumulated double bonds to the atom the perception treats as the centre.
            if (cip.GetAtomStereo(a, true) == vrCIPAtomTypes::None && t->Natch(a) >= 2 && DoubleBondsAt(*t, a) == 1) {
                int from = -1;
                for (int at = a, step = 0; step < t->NumAtoms(); ++step) {
                    int next = -1;
                    for (int i = 0; i < t->Natch(at) && next < 0; ++i)
                        if (t->BondOrder(t->Batch(at, i)) == 2 && t->Aatch(at, i) != from)
                            next = t->Aatch(at, i);
                    if (next < 0 || DoubleBondsAt(*t, next) < 2)
                        break;
                    if (cip.GetAtomStereo(next, true) != vrCIPAtomTypes::None) {
                        a = next;
                        break;
                    }
                    from = at;
                    at = next;
                }
            }
            if (!preparing && GivenPhosphaneCentre(d, t, a))
                return true;
            const bool later = CentreAfterSubstitution(*t, a) ||
                (cip.GetAtomStereo(a, true) == vrCIPAtomTypes::None && NomBecomesCentreOnceAttached(*t, a));
            if (alternative < 0 && ((t->Natch(a) >= 3 && t->TotalNumHydrogens(a) == 1) || later))
                alternative = a;
            if (cip.GetAtomStereo(a, true) != vrCIPAtomTypes::None || later) {
                c = a;
                break;
            }
            l += '\'';
            primed = true;
        }
        if (c < 0 && !(alternative >= 0 && primed))
            return false;
    } else if (c < 0) {
        c = SearchCentre(t, cip, onToken);
        // Without a locant, the one such phosphorus of a structure without other open centres.
        if (c < 0 && !preparing && t->attachOut.empty()) {
            int only = -1, count = 0;
            for (int a = 0; a < t->NumAtoms() && count < 2; ++a)
                if (ElementOf(*t, a) == 15 || ElementOf(*t, a) == 33)
                    if (IsOpenPhosphaneCentre(t, a)) {
                        only = a;
                        ++count;
                    }
            if (count == 1 && GivenPhosphaneCentre(d, t, only))
                return true;
        }
    }

    if (c < 0) {
        // A prochiral attach-out atom becomes the centre once its group is attached. A bare (S)
        // waits for it as a bare (R) does: handed up, it would set an open centre elsewhere.
        if (onToken || preparing || t->attachOut.empty() || t->FirstAttachOutOrder() != 1)
            return false;
        const int out = t->attachOut.front().first;
        // A group whose free valences all stand on one atom ("3-methylcyclohexane-1,1-diyl"
        // under alike groups) makes its centre elsewhere once they are bound: the out atom,
        // prochiral though it is, takes alike groups, and the bare (S) waited there in vain
        // and then set the next group's open centre.
        const bool severalOnOne = t->attachOut.size() >= 2 &&
            std::all_of(t->attachOut.begin(), t->attachOut.end(),
                        [out](const auto& entry) { return entry.first == out && entry.second == 1; });
        const int later = alternative < 0 && d.locant.empty() && (severalOnOne || t->TotalAttachOut() == 1) &&
                (severalOnOne || !cip.IsProchiral(out))
            ? NomCentreOnceAttached(*t, out, t->TotalAttachOut())
            : -1;
        if (!cip.IsProchiral(out) && later < 0)
            return false;
        StereoObj held(d);
        held.atom1 = alternative >= 0 ? alternative : later >= 0 ? later : out;
        if (HeldTargets(*t, out))
            held.atom1 = -1;
        t->heldStereo.push_back(held);
        return true;
    }

    if (!onToken && !t->attachOut.empty()) {
        if (!preparing) {
            StereoObj held(d);
            held.atom1 = c;
            t->heldStereo.push_back(held);
        }
        return true;
    }

    const vrStereoCodeNG xi = vrStereoCodesNG::NoValue;
    const int code = cip.GetAtomStereo(c, true);
    switch (code) {
    case vrCIPAtomTypes::Undetermined:
        // An open centre is given a configuration first and compared once perceived again.
        if (!preparing && onToken)
            t->SetAtomStereo(c, vrStereoCodesNG::P1);
        return false;
    case vrCIPAtomTypes::R:
    case vrCIPAtomTypes::r:
    case vrCIPAtomTypes::S:
    case vrCIPAtomTypes::s: {
        if (preparing)
            return false;
        const bool isR = code == vrCIPAtomTypes::R || code == vrCIPAtomTypes::r;
        if (d.kind == StereoObj::kXi)
            t->SetAtomStereo(c, xi);
        else if ((d.kind == StereoObj::kS && isR) || (d.kind == StereoObj::kR && !isR))
            t->InvertAtomStereo(c);
        return true;
    }
    case vrCIPAtomTypes::UnspecifiedEven:
    case vrCIPAtomTypes::UnspecifiedOdd: {
        if (preparing)
            return false;
        const bool even = code == vrCIPAtomTypes::UnspecifiedEven;
        vrStereoCodeNG set = vrStereoCodesNG::NoValue;
        if (d.kind == StereoObj::kR)
            set = even ? vrStereoCodesNG::P1 : vrStereoCodesNG::P2;
        else if (d.kind == StereoObj::kS)
            set = even ? vrStereoCodesNG::P2 : vrStereoCodesNG::P1;
        else if (d.kind == StereoObj::kXi)
            set = xi;
        t->SetAtomStereo(c, set);
        return true;
    }
    default:
        return false;
    }
}

namespace {

// The double bond a descriptor names by its resolved atom, its locant, or, without either, the
// first open double bond outside small rings.
int FindDescribedDoubleBond(const StereoObj& d, LigandNode* t, CIP& cip, bool onToken, bool ezSearch)
{
    if (d.atom1 >= 0) {
        const int b = FirstDoubleBondAt(*t, d.atom1);
        if (b >= 0 && (!onToken || cip.GetBondStereo(b, true) != vrCIPBondTypes::None))
            return b;
    } else if (!d.locant.empty()) {
        std::string l = ezSearch ? NomCopyBondLocant(t, cip, d.locant) : d.locant;
        const std::string asked = l;
        for (int guard = 0; guard < 8; ++guard) {
            const int a = t->LocantToAtomNum(l, false, true, nullptr);
            if (a < 0)
                return -1;
            if (ezSearch) {
                if (onToken || l == asked || t->rootAtoms.IsMem(a) || t->functionalGroupAtoms.IsMem(a))
                    for (int i = 0; i < t->Natch(a); ++i) {
                        const int b = t->Batch(a, i);
                        const int code = cip.GetBondStereo(b, true);
                        if (code != vrCIPBondTypes::None && code != vrCIPBondTypes::SmallRingCis)
                            return b;
                    }
                // A double bond at an open end of a group ("(1E)-buta-1,3-diene-1,4-diyl") is no
                // stereo unit until the group is attached: it is held by its atom.
                if (!onToken && l == asked && !t->attachOut.empty())
                    for (int i = 0; i < t->Natch(a); ++i) {
                        const int b = t->Batch(a, i);
                        const int other = t->Aatch(a, i);
                        if (t->BondOrder(b) == 2 && !IsRingBond(*t, b) &&
                            (IsAttachOutAtom(*t, a) || IsAttachOutAtom(*t, other)))
                            return b;
                    }
                if (!onToken && l == asked)
                    if (const int b = NomDoubleBondOnceAttached(*t, a); b >= 0)
                        return b;
                if (!t->attachOut.empty())
                    return -1;
            } else {
                const int other = t->QuoteNextAtom(l);
                if (other < 0)
                    return -1;
                const int b = t->FindBond(a, other);
                if (b < 0)
                    return -1;
                const int code = cip.GetBondStereo(b, true);
                if (!(t->attachOut.empty() && (code == vrCIPBondTypes::None || code == vrCIPBondTypes::Undetermined)))
                    return b;
            }
            l += '\'';
        }
        return -1;
    }
    const vrSet small = SmallRingBonds(*t);
    int fallback = -1;
    auto targeted = [t](int b) {
        const vrBond* bond = t->mol.GetBond(b);
        return HeldTargets(*t, bond->GetAtom1()) || HeldTargets(*t, bond->GetAtom2());
    };
    for (int pass = ezSearch ? 0 : 1; pass < 2; ++pass)
        for (int group = 0; group < (ezSearch ? 2 : 3); ++group)
            for (int b = 0; b < t->mol.GetNB(); ++b) {
                if (pass == 0 && !TouchesRootOrGroup(*t, b))
                    continue;
                const int code = cip.GetBondStereo(b, true);
                const bool open =
                    code == vrCIPBondTypes::UnspecifiedCrossed || code == vrCIPBondTypes::UnspecifiedCorresponding;
                const bool decided = code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z;
                if (group == 0 && !(open && !HasBondStereo(*t, b)))
                    continue;
                if (group == 1 && !(decided && !HasBondStereo(*t, b)))
                    continue;
                if (group == 2 && !decided)
                    continue;
                if (targeted(b))
                    continue;
                if (!ezSearch || !IsRingBond(*t, b))
                    return b;
                if (!small.IsMem(b) && fallback < 0)
                    fallback = b;
            }
    // Else the one double bond at an open end of a group ("(E)-phenyldiazenyl"), held until the
    // group is attached; handed up, the descriptor would take another group's bond.
    if (fallback < 0 && ezSearch && !onToken && !t->attachOut.empty()) {
        int atEnd = -1;
        for (int b = 0; b < t->mol.GetNB(); ++b) {
            const vrBond* bond = t->mol.GetBond(b);
            if (t->BondOrder(b) != 2 || IsRingBond(*t, b) || targeted(b) ||
                !(IsAttachOutAtom(*t, bond->GetAtom1()) || IsAttachOutAtom(*t, bond->GetAtom2())))
                continue;
            if (atEnd >= 0)
                return -1;
            atEnd = b;
        }
        fallback = atEnd;
        if (fallback < 0)
            fallback = NomDoubleBondOnceAttached(*t, -1);
    }
    return fallback;
}

// A bare E or Z in the marks of an ylidene group whose own double bond ("2-methyl-3-phenylprop-
// 2-en-1-ylidene") ranks its ends only once the group is attached names that bond, not the one the
// group forms: it is held by an end of its own bond. Held by the attach atom, it had set the bond
// to the parent and left the parent's descriptor the group's bond, the two swapped.
bool HoldForOwnYlideneBond(const StereoObj& d, LigandNode* t, CIP& cip, bool onToken)
{
    if (onToken || !d.locant.empty() || d.atom1 >= 0 || t->attachOut.empty() || t->FirstAttachOutOrder() != 2)
        return false;
    const vrSet small = SmallRingBonds(*t);
    // The group as it will be once attached, a probe in the parent's place: a bond whose ends stay
    // alike then ("cyclohexylideneamino" inside a benzylidene group) is no stereo unit, and the
    // descriptor is the ylidene bond's own.
    std::unique_ptr<vrMolecule> attachedMol;
    std::unique_ptr<CIP> attachedCip;
    auto staysAlike = [&](int b) {
        if (!attachedCip) {
            const int out = t->attachOut.front().first;
            if (out < 0 || out >= t->NumAtoms())
                return false;
            attachedMol = std::make_unique<vrMolecule>(t->mol);
            vrMolecule& attached = *attachedMol;
            const int probe = attached.AddAtom(vrMolecule::MakeAtom(6, 0, 0, 0));
            attached.AddBond(vrMolecule::MakeBond(out, probe, vrBondCodes::Double));
            const int far = attached.AddAtom(vrMolecule::MakeAtom(53, 0, 0, 0));
            attached.AddBond(vrMolecule::MakeBond(probe, far, vrBondCodes::Single));
            attached.Modified();
            attachedCip = std::make_unique<CIP>(attached, CIP::kUnspecifiedToo, true, true, true);
        }
        const int code = attachedCip->GetBondStereo(b, true);
        return code == vrCIPBondTypes::None || code == vrCIPBondTypes::Undetermined;
    };
    // A bond whose ends differ only by the ylidene bond's configuration, as that bond's ends differ
    // only by its (the C4=N of a 4-(phenylimino)cyclohexa-2,5-dien-1-ylidene group): both given a
    // configuration, it becomes a stereo unit.
    auto ranksWithYlidene = [&](int b) {
        staysAlike(b);
        if (!attachedMol)
            return false;
        vrMolecule both(*attachedMol);
        both.GetBond(both.GetNB() - 2)->GetFlags().SetStereoNG(vrStereoCodesNG::P1);
        both.GetBond(b)->GetFlags().SetStereoNG(vrStereoCodesNG::P1);
        both.Modified();
        const int code = CIP(both, CIP::kUnspecifiedToo, true, true, true).GetBondStereo(b, true);
        return code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z;
    };
    int end = -1;
    for (int b = 0; b < t->mol.GetNB(); ++b) {
        if (t->BondOrder(b) != 2 || small.IsMem(b))
            continue;
        const int code = cip.GetBondStereo(b, true);
        const bool alike = code != vrCIPBondTypes::Undetermined || staysAlike(b);
        if (alike && !((code == vrCIPBondTypes::None || code == vrCIPBondTypes::Undetermined) && ranksWithYlidene(b)))
            continue;
        const vrBond* bond = t->mol.GetBond(b);
        int a = -1;
        for (const int x : {bond->GetAtom1(), bond->GetAtom2()})
            if (a < 0 && DoubleBondsAt(*t, x) == 1 && !IsAttachOutAtom(*t, x) && !HeldTargets(*t, x))
                a = x;
        if (a < 0 || end >= 0)
            return false;
        end = a;
    }
    if (end < 0)
        return false;
    StereoObj held(d);
    held.atom1 = end;
    t->heldStereo.push_back(held);
    return true;
}

// A located descriptor of a group of several ylidene ends ("(1E,3E)-cyclohexane-1,3-diylidene")
// is held by the end its locant names; held by the first end, both descriptors named one bond.
// Unlocated ones, each copy's of a multiplied group ("phenylenebis((Z)-methanylylidene)"), are
// held by the ylidene ends in turn, each by an end no descriptor holds yet.
bool HoldForYlidene(const StereoObj& d, LigandNode* t, bool onToken)
{
    if (onToken || t->attachOut.empty() || t->FirstAttachOutOrder() != 2)
        return false;
    int end = t->attachOut.front().first;
    if (d.atom1 < 0 && !d.locant.empty() && t->attachOut.size() > 1) {
        const int named = t->LocantToAtomNum(d.locant, false, true, nullptr);
        if (named >= 0 && IsAttachOutAtom(*t, named))
            end = named;
    } else if (d.atom1 < 0 && d.locant.empty() && HeldTargets(*t, end)) {
        const auto open = std::find_if(t->attachOut.begin(), t->attachOut.end(),
                                       [&](const auto& p) { return p.second == 2 && !HeldTargets(*t, p.first); });
        if (open != t->attachOut.end())
            end = open->first;
    }
    StereoObj held(d);
    held.atom1 = end;
    t->heldStereo.push_back(held);
    return true;
}

}  // namespace

bool SetBondStereoEZ(const StereoObj& d, LigandNode* t, CIP& cip, bool onToken)
{
    const int b = FindDescribedDoubleBond(d, t, cip, onToken, true);
    if (b < 0)
        return HoldForOwnYlideneBond(d, t, cip, onToken) || HoldForYlidene(d, t, onToken);
    if (!onToken && !t->attachOut.empty()) {
        StereoObj held(d);
        held.atom1 = t->mol.GetBond(b)->GetAtom1();
        t->heldStereo.push_back(held);
        return true;
    }
    // A bond whose ends differ only by the configurations of centres further out (the oxime of
    // a (1R,5S)-tropan-3-one, its C2 and C4 arms told apart by C1 and C5) is ranked by the full
    // rule sequence, which the quick perception leaves undetermined.
    std::unique_ptr<CIP> full;
    CIP* ranked = &cip;
    if (cip.GetBondStereo(b, true) == vrCIPBondTypes::Undetermined) {
        full = std::make_unique<CIP>(t->mol, CIP::kUnspecifiedToo, true, true, true);
        if (const int code = full->GetBondStereo(b, true);
            code != vrCIPBondTypes::Undetermined && code != vrCIPBondTypes::None)
            ranked = full.get();
    }
    const bool wantE = d.kind == StereoObj::kE;
    const vrStereoCodeNG c = ranked->GetBondCode(b) == vrStereoCodesNG::P1 ? vrStereoCodesNG::P1 : vrStereoCodesNG::P2;
    const vrStereoCodeNG other = c == vrStereoCodesNG::P1 ? vrStereoCodesNG::P2 : vrStereoCodesNG::P1;
    switch (ranked->GetBondStereo(b, true)) {
    case vrCIPBondTypes::Undetermined:
        if (onToken)
            t->SetBondStereo(b, vrStereoCodesNG::P1);
        return false;
    case vrCIPBondTypes::E:
    case vrCIPBondTypes::Z: {
        const bool isE = ranked->GetBondStereo(b, true) == vrCIPBondTypes::E;
        if (HasBondStereo(*t, b)) {
            if (wantE != isE)
                InvertBondStereo(*t, b);
        } else {
            t->SetBondStereo(b, wantE == isE ? c : other);
        }
        return true;
    }
    case vrCIPBondTypes::UnspecifiedCrossed:
        t->SetBondStereo(b, wantE ? vrStereoCodesNG::P1 : vrStereoCodesNG::P2);
        return true;
    case vrCIPBondTypes::UnspecifiedCorresponding:
        t->SetBondStereo(b, wantE ? vrStereoCodesNG::P2 : vrStereoCodesNG::P1);
        return true;
    default:
        return false;
    }
}

namespace {

// Two centres of one ring put on the same face (cis) or on opposite faces (trans). Open centres
// get a configuration first; wedges drawn for both on a laid-out copy then show the faces, and
// the second centre is inverted when they disagree with the descriptor.
bool SetRingCisTrans(const StereoObj& d, LigandNode* t, CIP& cip, bool preparing, bool& giveUp)
{
    const vrRingInfo* rings = t->mol.GetRingInfo(0);
    giveUp = false;
    for (int r = 0; rings && r < rings->GetNumRings(); ++r) {
        const vrSet& ring = rings->GetRing(r).atoms;
        std::vector<int> open;
        std::vector<int> set;
        for (int pass = 0; pass < 2; ++pass)
            for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a)) {
                const int code = cip.GetAtomStereo(a, true);
                const bool unspecified =
                    code == vrCIPAtomTypes::UnspecifiedEven || code == vrCIPAtomTypes::UnspecifiedOdd;
                if (pass == 0 && !HasAtomCode(*t, a) && unspecified)
                    open.push_back(a);
                else if (pass == 1 && !HasAtomCode(*t, a) && code == vrCIPAtomTypes::Undetermined)
                    open.push_back(a);
                else if (pass == 0 &&
                         ((HasAtomCode(*t, a) && (unspecified || code == vrCIPAtomTypes::Undetermined)) ||
                          code == vrCIPAtomTypes::R || code == vrCIPAtomTypes::S))
                    set.push_back(a);
            }
        if (open.empty() && set.size() == 2 && t->NumRingsOfAtom(set[0]) == 1 && t->NumRingsOfAtom(set[1]) == 1 &&
            (t->Natch(set[0]) == 4 || t->Natch(set[1]) == 4))
            return true;
        if (open.empty() && r + 1 < rings->GetNumRings())
            continue;
        if (!(open.size() >= 2 || (open.size() == 1 && !set.empty()) || (open.empty() && set.size() == 2)))
            continue;
        if (d.kind == StereoObj::kCisTrans && !set.empty())
            continue;
        int x;
        int y;
        if (!set.empty() && open.size() < 2) {
            x = set[0];
            y = open.empty() ? set[1] : open[0];
        } else {
            x = open[0];
            y = open[1];
            for (size_t i = 1; i < open.size(); ++i)
                if (t->NumRingsOfAtom(open[i]) == t->NumRingsOfAtom(x)) {
                    y = open[i];
                    break;
                }
        }
        if (!d.locant.empty()) {
            const int named = t->LocantToAtomNum(d.locant, false, true, nullptr);
            if (named != x && named != y)
                continue;
        }
        if (preparing)
            return false;
        t->Dekek();
        const bool bothSet = std::find(open.begin(), open.end(), x) == open.end() &&
            std::find(open.begin(), open.end(), y) == open.end();
        if (d.kind == StereoObj::kCisTrans) {
            for (int a : {x, y})
                if (!HasAtomCode(*t, a))
                    t->SetAtomStereo(a, vrStereoCodesNG::Unspecified);
            return true;
        }
        for (int a : {x, y})
            if (!HasAtomCode(*t, a))
                t->SetAtomStereo(a, vrStereoCodesNG::P1);
        // The relation of the two centres is the same in every drawing; wedges drawn for them
        // on a fresh layout show it: equal marks are one face.
        LigandNode probe(*t);
        probe.CleanMol(false, false);
        const int na = probe.mol.GetNA();
        std::vector<vrStereoCodeNG> codes(static_cast<size_t>(na), vrStereoCodesNG::Unspecified);
        codes[static_cast<size_t>(x)] = AtomCode(probe, x);
        codes[static_cast<size_t>(y)] = AtomCode(probe, y);
        vrSet both;
        both.SetMem(x);
        both.SetMem(y);
        vrSetBondMarks(probe.mol, &both, kvrBondMarksPrepareIncapable, &codes, nullptr, nullptr, nullptr, 0);
        auto mark = [&probe](int a) {
            for (int i = 0; i < probe.Natch(a); ++i) {
                const vrBond* bond = probe.mol.GetBond(probe.Batch(a, i));
                const int g = bond->GetGStereo();
                if (bond->GetAtom1() == a && (g == 1 || g == 2)) {
                    int m = g;
                    const int other = probe.Aatch(a, i);
                    int terminals = 0;
                    for (int k = 0; k < probe.Natch(a); ++k)
                        if (probe.Natch(probe.Aatch(a, k)) == 1)
                            ++terminals;
                    if (probe.Natch(a) == 4 && probe.NumRingsOfAtom(a) <= 1 && probe.Natch(other) == 1 &&
                        terminals == 1)
                        m = 3 - m;
                    return m;
                }
            }
            return 0;
        };
        const int mx = mark(x);
        const int my = mark(y);
        if (mx == 0 || my == 0)
            return false;
        if ((d.kind == StereoObj::kCis) == (mx == my))
            return true;
        if (bothSet) {
            giveUp = true;
            return false;
        }
        t->InvertAtomStereo(y);
        return true;
    }
    giveUp = true;
    return false;
}

}  // namespace

bool SetBondStereoCisTrans(const StereoObj& d, LigandNode* t, CIP& cip, bool onToken, bool preparing)
{
    bool giveUp = false;
    if (d.atom1 < 0 && SetRingCisTrans(d, t, cip, preparing, giveUp))
        return true;
    if (preparing)
        return false;
    const int b = FindDescribedDoubleBond(d, t, cip, onToken, false);
    if (b < 0)
        return HoldForYlidene(d, t, onToken);
    const vrBond* bond = t->mol.GetBond(b);
    const int a1 = bond->GetAtom1();
    const int a2 = bond->GetAtom2();
    if (!onToken && !t->attachOut.empty()) {
        const int out = t->attachOut.front().first;
        if (!(t->Natch(a1) <= 2 && t->Natch(a2) <= 2 && a1 != out && a2 != out)) {
            StereoObj held(d);
            held.atom1 = a1;
            t->heldStereo.push_back(held);
            return true;
        }
    }
    if (d.kind == StereoObj::kCisTrans) {
        t->SetBondStereo(b, vrStereoCodesNG::Unspecified);
        t->mol.GetBond(b)->SetGStereo(3);
        return true;
    }
    const bool cis = d.kind == StereoObj::kCis;
    if (t->Natch(a1) == 2 && t->Natch(a2) == 2) {
        t->SetBondStereo(b, cis ? vrStereoCodesNG::P1 : vrStereoCodesNG::P2);
        return true;
    }
    const int equivalent = cip.EquivalentCis(b);
    if (equivalent != 0) {
        const vrStereoCodeNG c = static_cast<vrStereoCodeNG>(equivalent);
        t->SetBondStereo(b, cis ? c : (c == vrStereoCodesNG::P1 ? vrStereoCodesNG::P2 : vrStereoCodesNG::P1));
        return true;
    }
    // Otherwise the main chain, by its numbering across the bond, says which neighbours are meant:
    // handed to the E/Z reading, which knows the priorities.
    StereoObj ez(cis ? "z" : "e", cis ? StereoObj::kZ : StereoObj::kE, std::string());
    ez.atom1 = a1;
    return SetBondStereoEZ(ez, t, cip, true);
}

namespace {

bool ApplyMeso(LigandNode* t, CIP& cip, bool preparing)
{
    std::vector<int> open;
    std::vector<int> set;
    for (int a = 0; a < t->NumAtoms(); ++a) {
        const int code = cip.GetAtomStereo(a, true);
        if (!HasAtomCode(*t, a) && (code == vrCIPAtomTypes::UnspecifiedEven || code == vrCIPAtomTypes::UnspecifiedOdd))
            open.push_back(a);
        else if (code == vrCIPAtomTypes::R || code == vrCIPAtomTypes::S)
            set.push_back(a);
    }
    auto give = [&](int atom, StereoObj::StereoType kind) {
        StereoObj one(kind == StereoObj::kR ? "r" : "s", kind, std::string());
        one.atom1 = atom;
        SetAtomStereoRS(one, t, cip, true, preparing);
    };
    if (open.size() == 2) {
        give(open[0], StereoObj::kR);
        give(open[1], StereoObj::kS);
        return true;
    }
    if (open.empty() && set.size() == 2) {
        const bool firstR = cip.GetAtomStereo(set[0], true) == vrCIPAtomTypes::R;
        give(set[firstR ? 0 : 1], StereoObj::kR);
        give(set[firstR ? 1 : 0], StereoObj::kS);
        return true;
    }
    if (open.size() == 1 && set.size() == 1) {
        const bool setIsS = cip.GetAtomStereo(set[0], true) == vrCIPAtomTypes::S;
        give(open[0], setIsS ? StereoObj::kR : StereoObj::kS);
        return true;
    }
    return false;
}

// A racemic or relative group over the centres in scope (all of them when the descriptor names
// none); centres already in a group keep it.
bool ApplyStereoGroup(const StereoObj& d, LigandNode* t, CIP& cip, bool onToken)
{
    vrSet centres;
    for (int a = 0; a < t->NumAtoms(); ++a) {
        const int code = cip.GetAtomStereo(a, true);
        if (t->HasAtomStereo(a) || code == vrCIPAtomTypes::R || code == vrCIPAtomTypes::S ||
            code == vrCIPAtomTypes::r || code == vrCIPAtomTypes::s)
            centres.SetMem(a);
    }
    if (centres.IsEmpty()) {
        if (onToken)
            return false;
        // Applied once the centres exist.
        StereoObj held(d);
        for (int a = 0; a < t->NumAtoms(); ++a)
            held.atoms.SetMem(a);
        t->heldStereo.push_back(held);
        return true;
    }
    int group = 1;
    for (int a = centres.NextMem(-1); a >= 0; a = centres.NextMem(a))
        group = std::max(group, t->mol.GetAtom(a)->GetEnhancedStereoGroup() + 1);
    const vrSet& scope = d.atoms.IsEmpty() ? centres : d.atoms;
    bool any = false;
    for (int a = scope.NextMem(-1); a >= 0 && a < t->NumAtoms(); a = scope.NextMem(a)) {
        vrAtom* atom = t->mol.GetAtom(a);
        if (!centres.IsMem(a) || atom->GetEnhancedStereoType() != 0)
            continue;
        atom->SetEnhancedStereoGroup(group);
        atom->SetEnhancedStereoType(d.kind == StereoObj::kRac ? 4 : 3);
        any = true;
    }
    if (any)
        t->mol.Modified();
    return any;
}

}  // namespace

bool ApplyStereoObj(const StereoObj& d, LigandNode* t, CIP& cip, bool onToken, bool preparing)
{
    if (!t)
        return false;
    switch (d.kind) {
    case StereoObj::kR:
    case StereoObj::kS:
    case StereoObj::kXi:
        return SetAtomStereoRS(d, t, cip, onToken, preparing);
    case StereoObj::kE:
    case StereoObj::kZ:
        return !preparing && SetBondStereoEZ(d, t, cip, onToken);
    case StereoObj::kCis:
    case StereoObj::kTrans:
    case StereoObj::kCisTrans:
        return SetBondStereoCisTrans(d, t, cip, onToken, preparing);
    case StereoObj::kAllCis:
    case StereoObj::kAllTrans: {
        StereoObj each(std::string(), d.kind == StereoObj::kAllCis ? StereoObj::kCis : StereoObj::kTrans,
                       std::string());
        bool any = false;
        for (int b = 0; b < t->mol.GetNB(); ++b) {
            const int code = cip.GetBondStereo(b, true);
            if (code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z || code == vrCIPBondTypes::UnspecifiedCrossed ||
                code == vrCIPBondTypes::UnspecifiedCorresponding) {
                each.atom1 = t->mol.GetBond(b)->GetAtom1();
                any = SetBondStereoCisTrans(each, t, cip, onToken, preparing) || any;
            }
        }
        return any;
    }
    case StereoObj::kMeso:
        return ApplyMeso(t, cip, preparing);
    case StereoObj::kEnt: {
        if (preparing)
            return false;
        bool any = false;
        for (int a = d.atoms.NextMem(-1); a >= 0 && a < t->NumAtoms(); a = d.atoms.NextMem(a))
            if (t->HasAtomStereo(a)) {
                t->InvertAtomStereo(a);
                any = true;
            }
        return any;
    }
    case StereoObj::kRac:
    case StereoObj::kRel:
        return !preparing && ApplyStereoGroup(d, t, cip, onToken);
    default:
        // Ring-face and bridge descriptors are not expressed here: they stay held and are
        // reported as discarded.
        return false;
    }
}

// ---- Descriptors in the token list

namespace {

bool IsLocantLike(const LigandNode* n) { return n && n->IsUnknownOrOrdinal(); }

// A locant or unknown word that ended at a delimiter or at the end of the text.
bool IsCandidate(const LigandNode* n) { return IsLocantLike(n) && n->delimAfter != 'a'; }

bool IsRealToken(const LigandNode* n)
{
    return n && !n->IsUnknownOrOrdinal() && n->type != kTypeRoman && n->type != kTypeHydrolocant;
}

LigandNode* NextReal(LigandNode* n)
{
    for (n = n ? n->next : nullptr; n && !IsRealToken(n); n = n->next) { }
    return n;
}

bool IsMultiplyingPrefix(const LigandNode* n)
{
    return n && n->type == kTypePrefix && n->subtype != kSubPermult && n->subtype != kSubRingmult;
}

bool DigitLed(const std::string& s) { return !s.empty() && IsDigitChar(s[0]); }

// A hydro prefix, counted or not ("hexahydro"): the numbers of descriptors before it name the
// centres only, never the atoms it saturates.
bool HydroPrefixAt(const LigandNode* n)
{
    if (n && IsMultiplyingPrefix(n))
        n = NextReal(const_cast<LigandNode*>(n));
    return n && n->type == kTypeRoot && n->subtype == kSubHydroroot;
}

}  // namespace

void Segment::RemoveDefiniteStereo()
{
    bool allLocants = true;
    for (const LigandNode* n = first; n; n = n->next)
        allLocants = allLocants && n->IsUnknownOrOrdinal();
    bool afterSpace = false;
    bool keepLocants = true;
    for (LigandNode* x = first; x;) {
        if (x->type == kTypeStopword)
            return;
        if (x != first && x->delimBefore == ' ')
            afterSpace = true;
        else if (!x->next)
            afterSpace = false;
        if (!IsCandidate(x)) {
            keepLocants = true;
            x = x->next;
            continue;
        }
        // The chalcogen letter of a thio acid ("thioacetic S-acid") names the atom with the
        // hydrogen, which the acid step reads.
        if (x->name == "s" && x->next && x->next->type == kTypePart2acid && x->prev &&
            (x->prev->type == kTypeAcid || x->prev->type == kTypeLoveracid)) {
            x = x->next;
            continue;
        }
        if (x->name == "d" && x->next && x->next->delimBefore == 'a' && IsLocantLike(x->next)) {
            x = x->next;
            continue;
        }
        // The locants and letters of a fusion descriptor ("benzo[de]", "furo[3,2-e]").
        const LigandNode* owner = x->prev;
        while (owner && owner->IsUnknownOrOrdinal())
            owner = owner->prev;
        if (owner && (owner->type == kTypeOpfuser || owner->type == kTypeBenzo)) {
            x = x->next;
            continue;
        }
        if (x->name == "cis" && IsLocantLike(x->next) &&
            (x->next->name == "+" || x->next->name == "&" || x->next->name == "and") && IsLocantLike(x->next->next) &&
            x->next->next->name == "trans") {
            x->name = "cis+trans";
            DeleteNode(x->next->next, false);
            DeleteNode(x->next, false);
        }
        if (allLocants && IsLocantLike(x->prev) && x->prev->BeginsWithDigit() &&
            (x->name == "alpha" || x->name == "beta")) {
            x->name = x->prev->name + x->name;
            DeleteNode(x->prev, false);
        }
        const bool closed = x->subtype == kSubClosed;
        const bool strict = !closed || (afterSpace && x->name != "d" && x->name != "l" && x->name != "dl");
        StereoObj d(x->name, strict);
        if (d.kind == StereoObj::kNone) {
            x = x->next;
            continue;
        }
        // "35s" after the last word, or after a hyphen behind a word, is a sulfur isotope label.
        if (d.kind == StereoObj::kS && IsInteger(d.locant) && d.locant.size() == 2 && std::stoi(d.locant) >= 32 &&
            std::stoi(d.locant) <= 36 && ((!NextReal(x) && NextReal(first)) || nomIsSulfurNuclideWord(x))) {
            x = x->next;
            continue;
        }
        if (DigitLed(d.locant)) {
            bool onlyTert = true;
            for (const LigandNode* n = first->next; n; n = n->next)
                if (IsRealToken(n) && n->type != kTypeTert)
                    onlyTert = false;
            if (onlyTert)
                return;
        }
        // A configuration given as both R and S says nothing.
        bool dropped = false;
        if (!d.locant.empty() && x->next &&
            ((d.kind == StereoObj::kR && x->next->name == "s") || (d.kind == StereoObj::kS && x->next->name == "r"))) {
            x->name += x->next->name;
            DeleteNode(x->next, false);
            dropped = true;
        }
        if (!dropped && (d.kind == StereoObj::kCis || d.kind == StereoObj::kTrans || d.kind == StereoObj::kXi) &&
            d.locant.empty() && afterSpace && IsLocantLike(x->prev) && IsInteger(x->prev->name) &&
            d.kind != StereoObj::kXi) {
            d.locant = x->prev->name;
            DeleteNode(x->prev, false);
        }
        if (afterSpace && d.kind != StereoObj::kOther && d.kind != StereoObj::kXi) {
            // Descriptors of a word after a space belong to that word's parent, when they name
            // one of its atoms; otherwise the word stays as it is.
            x = x->next;
            continue;
        }
        if (d.descriptor == "xi" && d.locant.empty()) {
            x = x->next;
            continue;
        }
        if (x->name == "rs" && x->prev && x->prev->type == kTypeBenzo) {
            x = x->next;
            continue;
        }
        if (!dropped)
            stereo.push_back(d);
        LigandNode* following = x->next;
        bool keep = false;
        if (keepLocants && !d.locant.empty()) {
            LigandNode* n = NextReal(x);
            const std::string& l = d.locant;
            if (!DigitLed(l)) {
                keep = false;
            } else if (HydroPrefixAt(n)) {
                keepLocants = false;
            } else if (n && n->type == kTypeCounterion && n->locants.count(l)) {
                // An anion word built with its own locants ("ethyl (2E)-but-2-enoate") takes the
                // descriptor; its number names the anion's atom, not a further locant.
                keep = false;
            } else if (!n || n->IsSuffixlike()) {
                keep = true;
            } else if (n->HasAttachOut() && n->locants.count(l) && d.kind != StereoObj::kEndo &&
                       d.kind != StereoObj::kExo && d.kind != StereoObj::kSyn && d.kind != StereoObj::kAnti) {
                keepLocants = false;
            } else if ((n->IsRootLike() || n->subtype == kSubAminoacid) && !NextReal(n)) {
                keepLocants = false;
            } else {
                // The descriptor's number is also a locant when the word after it needs more
                // locants than stand before it.
                // A group's points of attachment count, not its bond orders: "oxo" and
                // "(hydroxyimino)" take one locant each ("methyl (1R)-2-oxocyclohexane-1-carboxylate").
                int needed = IsMultiplyingPrefix(n) ? n->value : n->multiplier;
                int orders = 0;
                for (const auto& point : n->attachOut)
                    orders += point.second;
                if (const int points = static_cast<int>(n->attachOut.size()) + n->TotalAttachOut() - orders; points > 0)
                    needed *= points;
                int present = CountPrevOrdinals(n, false, false) + (closed ? 1 : 0);
                keep = present <= needed;
                if (!keep)
                    keepLocants = false;
            }
        }
        if (keep) {
            x->name = d.locant;
            x = following;
            continue;
        }
        if (x->delimBefore == ' ' && following)
            following->delimBefore = ' ';
        DeleteNode(x, false);
        x = following;
    }
}

namespace {

bool NeedsKekule(const std::vector<StereoObj>& ds)
{
    return std::any_of(ds.begin(), ds.end(), [](const StereoObj& d) {
        return (d.kind >= StereoObj::kR && d.kind <= StereoObj::kCisTrans) || d.kind == StereoObj::kMeso ||
            d.kind == StereoObj::kAlpha || d.kind == StereoObj::kBeta;
    });
}

bool HasAromaticBond(const nomToken& t)
{
    for (int b = 0; b < t.mol.GetNB(); ++b)
        if (t.BondOrder(b) == 6)
            return true;
    return false;
}

std::vector<int> NomAtomCodes(const nomToken& t)
{
    std::vector<int> codes;
    for (int a = 0; a < t.NumAtoms(); ++a)
        codes.push_back(t.mol.GetAtom(a)->GetFlags().GetStereoNG());
    return codes;
}

// The centres of the located R and S descriptors, all given a configuration, tried in every
// combination of their configurations against the whole rule sequence. True when exactly one
// shows every descriptor; the centres are then set to it. False, the codes as they were, when
// none or several fit, or when a descriptor's centre is not found or there are too many.
// With unapplied, the whole structure's located R and S that found no centre when given join
// them (the C1 of a cyclopentanepentol is none until C2 and C5 are set) and leave that list
// when the centres are set.
template <class GivenAgain, class Ranked>
bool NomSetCentresTogether(LigandNode* r, const std::vector<StereoObj>& given, const GivenAgain& givenAgain,
                           const Ranked& ranked, CIP* settled, std::vector<StereoObj>* unapplied)
{
    struct Wanted {
        int atom;
        bool isR;
        int letterCase;  // as nomDescriptorCase
    };
    std::vector<Wanted> wanted;
    std::vector<int> centres;
    bool anyUnapplied = false;
    std::vector<const StereoObj*> fromUnapplied;
    for (const StereoObj& d : given) {
        const bool again = givenAgain(d);
        const bool open = !again && unapplied && (d.kind == StereoObj::kR || d.kind == StereoObj::kS) &&
            !d.locant.empty() && d.atom1 < 0;
        if (!again && !open)
            continue;
        int a = d.atom1;
        if (a < 0)
            a = r->LocantToAtomNum(d.locant + "hydro", true, true, nullptr);
        if (a < 0)
            a = r->LocantToAtomNum(d.locant, true, true, nullptr);
        if (a < 0 || (again && !HasAtomCode(*r, a)))
            return false;
        if (open && !SaturatedCarbonOfThreeLigands(*r, a))
            return false;
        anyUnapplied = anyUnapplied || open;
        if (open)
            fromUnapplied.push_back(&d);
        wanted.push_back(
            {a, d.kind == StereoObj::kR, nomDescriptorCase(d.locant, d.kind == StereoObj::kR ? 'r' : 's')});
        if (std::find(centres.begin(), centres.end(), a) == centres.end())
            centres.push_back(a);
    }
    constexpr size_t kMostCentres = 8;
    if (centres.size() < 2 || centres.size() > kMostCentres)
        return false;
    const auto showsIn = [&](CIP& ranks) {
        CIP* cip = &ranks;
        return std::all_of(wanted.begin(), wanted.end(), [&](const Wanted& w) {
            const int code = cip->GetAtomStereo(w.atom, true);
            const bool pseudo = code == vrCIPAtomTypes::r || code == vrCIPAtomTypes::s;
            if ((w.letterCase > 0 && pseudo) || (w.letterCase < 0 && !pseudo))
                return false;
            const bool isR = code == vrCIPAtomTypes::R || code == vrCIPAtomTypes::r;
            const bool isS = code == vrCIPAtomTypes::S || code == vrCIPAtomTypes::s;
            return w.isR ? isR : isS;
        });
    };
    const auto shows = [&]() {
        auto cip = ranked();
        return showsIn(*cip);
    };
    if (settled && !anyUnapplied && showsIn(*settled))
        return false;
    const std::vector<int> read = NomAtomCodes(*r);
    const auto setCodes = [&](unsigned mask) {
        for (size_t i = 0; i < centres.size(); ++i)
            r->mol.GetAtom(centres[i])
                ->GetFlags()
                .SetStereoNG((mask >> i) & 1U ? vrStereoCodesNG::P2 : vrStereoCodesNG::P1);
        r->mol.Modified();
    };
    // Several choices may fit and still make one compound: the spiro atom's code and the ends'
    // of a 3,9-disubstituted spiro[5.5]undecane turn together.
    int found = -1;
    std::vector<uint8_t> firstCode;
    for (unsigned mask = 0; mask < (1U << centres.size()); ++mask) {
        setCodes(mask);
        if (!shows())
            continue;
        std::vector<uint8_t> code =
            vrCanonicalCode(r->mol, vrEquivalence::kRingGraphical, nullptr, nullptr, 0, nullptr, true)
                .BinaryRepresentation();
        if (found < 0) {
            found = static_cast<int>(mask);
            firstCode = std::move(code);
        } else if (code.empty() || code != firstCode) {
            found = -2;
            break;
        }
    }
    if (found < 0) {
        for (int a = 0; a < r->NumAtoms(); ++a)
            r->mol.GetAtom(a)->GetFlags().SetStereoNG(static_cast<vrStereoCodeNG>(read[static_cast<size_t>(a)]));
        r->mol.Modified();
        return false;
    }
    setCodes(static_cast<unsigned>(found));
    if (unapplied)
        unapplied->erase(std::remove_if(unapplied->begin(), unapplied->end(),
                                        [&](const StereoObj& x) {
                                            return std::any_of(
                                                fromUnapplied.begin(), fromUnapplied.end(), [&](const StereoObj* d) {
                                                    return x.locant == d->locant && x.descriptor == d->descriptor;
                                                });
                                        }),
                         unapplied->end());
    return true;
}

// A descriptor set early can turn when a later one is set: the r and s of a 1,3-disubstituted
// adamantane's C1 and C3 are ranked by each other's configuration and by C5's and C7's. The R and
// S descriptors applied are given again, the centres' codes now set, until none turns (a few
// rounds at most).
void NomReapplyTurnedDescriptors(LigandNode* r, const std::vector<StereoObj>& given, std::vector<StereoObj>& unapplied,
                                 bool onToken)
{
    // Nothing to give again without a located R or S that was applied: the full ranking below
    // is costly.
    const auto givenAgain = [&](const StereoObj& d) {
        return (d.kind == StereoObj::kR || d.kind == StereoObj::kS) && !d.locant.empty() &&
            std::none_of(unapplied.begin(), unapplied.end(),
                         [&](const StereoObj& x) { return x.locant == d.locant && x.descriptor == d.descriptor; });
    };
    // Or, for the whole structure, without one that found no centre: centres that each wait for
    // the others (the C3, C6 and C9 of a 3,9-disubstituted spiro[5.5]undecane) are set together.
    const auto located = [](const StereoObj& d) {
        return (d.kind == StereoObj::kR || d.kind == StereoObj::kS) && !d.locant.empty() && d.atom1 < 0;
    };
    const bool together = !onToken && std::count_if(unapplied.begin(), unapplied.end(), located) >= 2;
    if (std::none_of(given.begin(), given.end(), givenAgain) && !together)
        return;
    // Not only beside an r or s: the C4 of a 3,4,5-trihydroxyoxane whose C2 is left open is an R
    // or S ranked by C3's and C5's configurations, and set before C5 it read as the other epimer.
    // Given again, a descriptor is only compared; what it may hold for later is held already.
    const std::vector<StereoObj> held = r->heldStereo;
    const std::vector<int> read = NomAtomCodes(*r);
    bool settled = false;
    // Compared against the whole rule sequence: asked alone, an r or s that ranks another
    // (two pseudo-asymmetric centres of one cyclobutane) stands as an R or S, and the centres
    // were set to the isomer whose descriptors the name does not give.
    const auto ranked = [&]() { return std::make_unique<CIP>(r->mol, CIP::kUnspecifiedToo, true, !onToken, true); };
    std::unique_ptr<CIP> settledRanks;
    for (int round = 0; round < 3 && !settled; ++round) {
        const std::vector<int> before = NomAtomCodes(*r);
        auto cip = ranked();
        for (const StereoObj& d : given) {
            if (!givenAgain(d))
                continue;
            const std::vector<int> one = NomAtomCodes(*r);
            ApplyStereoObj(d, r, *cip, onToken, false);
            if (NomAtomCodes(*r) != one)
                cip = ranked();
        }
        settled = NomAtomCodes(*r) == before;
        // Nothing turned: the last ranking still holds for the codes as they are.
        if (settled)
            settledRanks = std::move(cip);
    }
    // Centres that turn each other round and round, each ranked by its neighbours (the six of an
    // inositol, the five of a cyclopentanepentol), are set at once: of every choice of their
    // configurations the one that shows all their descriptors. Others (a meso pair under the
    // other numbering, no choice or several that fit) keep the codes they were read with.
    // So are centres that settle with some descriptor not shown: an R given to an atom the
    // ranking then finds no centre changes nothing.
    r->heldStereo = held;
    if (NomSetCentresTogether(r, given, givenAgain, ranked, settledRanks.get(),
                              !onToken || r->attachOut.empty() ? &unapplied : nullptr))
        settled = true;
    if (!settled) {
        for (int a = 0; a < r->NumAtoms(); ++a)
            r->mol.GetAtom(a)->GetFlags().SetStereoNG(static_cast<vrStereoCodeNG>(read[static_cast<size_t>(a)]));
        r->mol.Modified();
    }
}

}  // namespace

void Segment::DoStereo(bool leaveUnapplied)
{
    LigandNode* r = FindLastRoot(first);
    for (LigandNode* x = first; x;) {
        if (x->type == kTypeStopword)
            return;
        const bool look = (x->IsUnknownOrOrdinal() || x->type == kTypeStereo) && x->delimAfter != 'a';
        if (!look) {
            x = x->next;
            continue;
        }
        if (x->name == "d" && x->next && x->next->delimBefore == 'a' && IsLocantLike(x->next) &&
            x->next->BeginsWithDigit()) {
            x = x->next;
            continue;
        }
        if (IsLocantLike(x->prev) && x->prev->BeginsWithDigit() &&
            (x->name == "alpha" || x->name == "beta" || ((x->name == "a" || x->name == "b") && NextReal(first)))) {
            x->name = x->prev->name + x->name;
            DeleteNode(x->prev, false);
        }
        StereoObj d(x->name, false);
        const bool takesLocantBefore = d.kind == StereoObj::kR || d.kind == StereoObj::kS || d.kind == StereoObj::kE ||
            d.kind == StereoObj::kZ || d.kind == StereoObj::kCis || d.kind == StereoObj::kTrans;
        if (takesLocantBefore && IsLocantLike(x->prev) && x->prev->BeginsWithDigit() &&
            (!leaveUnapplied || (r && r->locants.count(x->prev->name)))) {
            d.locant = x->prev->name;
            DeleteNode(x->prev, false);
        }
        if ((d.descriptor == "xi" && d.locant.empty()) || d.kind == StereoObj::kNone ||
            (x->delimBefore == 'a' && IsLocantLike(x->prev))) {
            x = x->next;
            continue;
        }
        LigandNode* following = x->next;
        if (d.kind == StereoObj::kOther) {
            stereo.push_back(d);
            DeleteNode(x, false);
            x = following;
            continue;
        }
        bool applied = false;
        if (r) {
            LigandNode copy(*r);
            copy.Dekek();
            auto cip = Perceive(copy, true);
            applied = ApplyStereoObj(d, r, *cip, false, false);
        }
        if (applied)
            appliedStereo.push_back(d);
        if (!applied) {
            if ((x->name == "s" && x->delimBefore == ' ') || leaveUnapplied) {
                x = following;
                continue;
            }
            stereo.push_back(d);
        }
        DeleteNode(x, false);
        x = following;
    }

    if (stereo.empty() || !r)
        return;
    std::vector<StereoObj> w = std::move(stereo);
    stereo.clear();
    std::unique_ptr<vrMolecule> keptMol;
    std::vector<StereoObj> keptStereo;
    if (NeedsKekule(w) && HasAromaticBond(*r)) {
        keptMol = std::make_unique<vrMolecule>(r->mol);
        keptStereo = w;
        r->Dekek();
    }
    // Starred descriptors take their sense from the first plain R or S.
    auto ref = std::find_if(w.begin(), w.end(), [](const StereoObj& d) {
        return (d.kind == StereoObj::kR || d.kind == StereoObj::kS) && d.descriptor.find('*') == std::string::npos;
    });
    const StereoObj::StereoType sense = ref != w.end() ? ref->kind : StereoObj::kR;
    bool starredWithoutLocant = false;
    for (StereoObj& d : w) {
        if (d.kind == StereoObj::kSStar || d.kind == StereoObj::kRStar) {
            const bool same = d.kind == StereoObj::kRStar;
            d.kind = (sense == StereoObj::kR) == same ? StereoObj::kR : StereoObj::kS;
            starredWithoutLocant = starredWithoutLocant || d.locant.empty();
        }
    }
    if (ref != w.end() && ref->locant.empty() && starredWithoutLocant)
        w.erase(ref);
    // Whole-structure descriptors act on the centres the others have set.
    std::stable_partition(w.begin(), w.end(), [](const StereoObj& d) {
        return d.kind != StereoObj::kRac && d.kind != StereoObj::kRel && d.kind != StereoObj::kEnt;
    });
    MergeAmbig(r, false, true);
    auto cip = Perceive(*r, true);
    int atoms = r->NumAtoms();
    bool something = false;
    for (const StereoObj& d : w) {
        something = ApplyStereoObj(d, r, *cip, false, true) || something;
        if (r->NumAtoms() != atoms) {
            atoms = r->NumAtoms();
            cip = Perceive(*r, true);
        }
    }
    // Located R and S alone that may each wait for the others are all tried before the drawing
    // is given back.
    const bool mayWaitTogether = w.size() >= 2 && std::all_of(w.begin(), w.end(), [](const StereoObj& d) {
                                     return (d.kind == StereoObj::kR || d.kind == StereoObj::kS) && !d.locant.empty();
                                 });
    for (size_t i = 0; i < w.size(); ++i) {
        MergeAmbig(r, false, true);
        if (ApplyStereoObj(w[i], r, *cip, false, false)) {
            something = true;
            appliedStereo.push_back(w[i]);
            cip = Perceive(*r, true);
            continue;
        }
        stereo.push_back(w[i]);
        if (!something && w[i].kind != StereoObj::kOther && keptMol && !mayWaitTogether) {
            r->mol = *keptMol;
            stereo = keptStereo;
            return;
        }
    }
    const size_t unset = stereo.size();
    const bool noneSet = !something && r->heldStereo.empty() && stereo.size() >= 2 &&
        std::all_of(stereo.begin(), stereo.end(), [](const StereoObj& d) {
            return (d.kind == StereoObj::kR || d.kind == StereoObj::kS) && !d.locant.empty();
        });
    if ((something || noneSet) && r->attachOut.empty()) {
        if (r->heldStereo.empty()) {
            NomReapplyTurnedDescriptors(r, w, stereo, false);
        } else {
            deferredGiven.insert(deferredGiven.end(), w.begin(), w.end());
            deferredUnapplied.insert(deferredUnapplied.end(), stereo.begin(), stereo.end());
        }
    }
    if (!something && keptMol && mayWaitTogether && stereo.size() == unset) {
        r->mol = *keptMol;
        stereo = keptStereo;
        return;
    }
    if (something || stereo.size() < unset)
        r->mol.Modified();
}

int nomOwnWordTarget(const LigandNode& word, const StereoObj& d)
{
    const bool tetrahedral = d.kind == StereoObj::kR || d.kind == StereoObj::kS;
    const bool planar = d.kind == StereoObj::kE || d.kind == StereoObj::kZ;
    int centre = -1;
    if (!(tetrahedral || planar) || !d.locant.empty() || d.atom1 >= 0)
        return centre;
    LigandNode copy(word);
    copy.Dekek();
    auto cip = Perceive(copy, true);
    if (tetrahedral)
        return SearchCentre(&copy, *cip, false);
    const int b = FindDescribedDoubleBond(d, &copy, *cip, false, true);
    const int code = b >= 0 ? cip->GetBondStereo(b, true) : vrCIPBondTypes::None;
    if (code == vrCIPBondTypes::UnspecifiedCrossed || code == vrCIPBondTypes::UnspecifiedCorresponding) {
        // An end with this one double bond, so that the bond is found again from it.
        const vrBond* bond = copy.mol.GetBond(b);
        for (const int a : {bond->GetAtom1(), bond->GetAtom2()})
            if (centre < 0 && DoubleBondsAt(copy, a) == 1)
                centre = a;
    }
    return centre;
}

void Segment::HoldGroupWordStereo()
{
    LigandNode* word = first;
    if (!word || word->next || stereo.empty())
        return;
    std::vector<StereoObj> rest;
    // A descriptor is held on the word at its centre, or kept for the whole name without one.
    const auto holdAt = [&](const StereoObj& d, int centre) {
        if (centre < 0) {
            rest.push_back(d);
            return;
        }
        StereoObj held(d);
        held.atom1 = centre;
        word->heldStereo.push_back(held);
    };
    if (word->type == kTypeCounterion && !word->attachOut.empty() && word->attachIn.empty()) {
        // A bare R or S in front of an ester's anion word, outside the brackets of its first
        // prefix ("methyl (R)-(2-hydroxycyclohexyl)(methyl)phosphinate"), names the anion's own
        // centre: a prefix's centres are described inside its brackets. Handed up to the whole
        // name, it went to the highest-ranked open centre, the ring's, the phosphorus left open.
        const int centre = NomAnionCentreOnceEsterified(*word);
        for (const StereoObj& d : stereo)
            holdAt(d,
                   (d.kind == StereoObj::kR || d.kind == StereoObj::kS) && d.locant.empty() && d.atom1 < 0 &&
                           centre >= 0 && !HeldTargets(*word, centre)
                       ? centre
                       : -1);
        stereo = rest;
        return;
    }
    if (!word->IsRootLike())
        return;
    if (word->attachOut.empty()) {
        // A bare R, S, E or Z written before a word built alone ("2-hydroxypropyl
        // (R,Z)-12-hydroxyoctadec-9-enoate", "but-2-en-1-yl (Z)-but-2-enoate") names that word's
        // centre or double bond: handed up to the whole name, it went to the highest-ranked open
        // centre or the first open double bond, which may be an earlier word's.
        for (const StereoObj& d : stereo)
            holdAt(d, nomOwnWordTarget(*word, d));
        stereo = rest;
        return;
    }
    // Several bare R and S before a group word ("methyl (R,S)-2,3-dihydroxybutyl hydrogen
    // phosphate") stand in the order of the word's locants: each takes the open centre of its
    // place. Given one by one, the first went to the centre the ranking meets first.
    std::vector<size_t> bare;
    for (size_t i = 0; i < stereo.size(); ++i)
        if ((stereo[i].kind == StereoObj::kR || stereo[i].kind == StereoObj::kS) && stereo[i].locant.empty() &&
            stereo[i].atom1 < 0)
            bare.push_back(i);
    if (bare.size() >= 2) {
        LigandNode copy(*word);
        copy.Dekek();
        auto cip = Perceive(copy, true);
        std::vector<std::pair<int, std::string>> open;
        for (const auto& [locant, atom] : word->locants) {
            const bool numbered = !locant.empty() && IsDigitChar(locant[0]) && IsInteger(locant);
            if (numbered && atom >= 0 && atom < copy.NumAtoms() && !HasAtomCode(copy, atom) &&
                (cip->GetAtomStereo(atom, true) != vrCIPAtomTypes::None || NomBecomesCentreOnceAttached(copy, atom)))
                open.emplace_back(std::stoi(locant), locant);
        }
        std::sort(open.begin(), open.end());
        if (open.size() == bare.size())
            for (size_t k = 0; k < bare.size(); ++k)
                stereo[bare[k]].locant = open[k].second;
    }
    for (const StereoObj& d : stereo) {
        bool held = false;
        if (d.kind == StereoObj::kR || d.kind == StereoObj::kS) {
            LigandNode copy(*word);
            copy.Dekek();
            auto cip = Perceive(copy, true);
            held = ApplyStereoObj(d, word, *cip, false, false);
        }
        if (!held)
            rest.push_back(d);
    }
    stereo = rest;
}

bool Segment::HoldMultipliedAnionStereo()
{
    LigandNode* word = first;
    if (!word || word->next || stereo.size() != 1 || word->type != kTypeCounterion || word->attachOut.empty() ||
        !word->attachIn.empty())
        return false;
    const StereoObj& d = stereo.front();
    if ((d.kind != StereoObj::kR && d.kind != StereoObj::kS) || !d.locant.empty() || d.atom1 >= 0)
        return false;
    // Each copy of the word carries its held descriptor to its own acid centre. Handed up to the
    // whole name, the copies' descriptors went to the highest-ranked open centres, which may be
    // the ester group's ("pentane-1,4-diyl") and leave a phosphorus open.
    const int centre = NomAnionCentreOnceEsterified(*word);
    if (centre < 0 || HeldTargets(*word, centre))
        return false;
    StereoObj held(d);
    held.atom1 = centre;
    word->heldStereo.push_back(held);
    stereo.clear();
    return true;
}

void Segment::PurgeHeldStereo()
{
    LigandNode* r = FindLastRoot(first);
    if (!r)
        return;
    if (!stereo.empty() && (r == first || r == FindNextRoot(first, false, false))) {
        r->heldStereo.insert(r->heldStereo.end(), stereo.begin(), stereo.end());
        stereo.clear();
    }
    for (size_t before = r->heldStereo.size(); !r->heldStereo.empty(); before = r->heldStereo.size()) {
        r->PurgeHeldStereo();
        if (r->heldStereo.size() >= before)
            break;
    }
    stereo.insert(stereo.end(), r->heldStereo.begin(), r->heldStereo.end());
    if (deferredGiven.empty())
        return;
    const std::vector<StereoObj> given = std::move(deferredGiven);
    std::vector<StereoObj> unapplied = std::move(deferredUnapplied);
    deferredGiven.clear();
    deferredUnapplied.clear();
    if (!r->attachOut.empty())
        return;
    const auto same = [](const StereoObj& a, const StereoObj& b) {
        return a.locant == b.locant && a.descriptor == b.descriptor;
    };
    const std::vector<StereoObj> before = unapplied;
    NomReapplyTurnedDescriptors(r, given, unapplied, false);
    // Those set now leave the list of discarded terms.
    for (const StereoObj& d : before)
        if (std::none_of(unapplied.begin(), unapplied.end(), [&](const StereoObj& x) { return same(x, d); })) {
            const auto it = std::find_if(stereo.begin(), stereo.end(), [&](const StereoObj& x) { return same(x, d); });
            if (it != stereo.end())
                stereo.erase(it);
        }
    r->mol.Modified();
}

void LigandNode::PurgeHeldStereo()
{
    if (heldStereo.empty())
        return;
    if (NeedsKekule(heldStereo) && HasAromaticBond(*this))
        Dekek();
    auto cip = Perceive(*this, false);
    const std::vector<StereoObj> given = heldStereo;
    // A saturated carbon of three or four ligands that is no centre while other held centres
    // are still open may be ranked by their configurations: the C4 of a 3,4,5-trihydroxyoxane-
    // 2,6-diyl group has two alike arms until C3, C5 and one of C2 and C6 are set. It keeps its
    // atom and waits for them; found again from its locant, the multiplied name's joined token
    // had no such locant and every descriptor of the group was dropped.
    const auto RankedByOpenCentres = [&](const StereoObj& d) {
        const int a = d.atom1;
        if (!SaturatedCarbonOfThreeLigands(*this, a))
            return false;
        return std::any_of(heldStereo.begin(), heldStereo.end(), [&](const StereoObj& e) {
            if (e.atom1 < 0 || e.atom1 == a || (e.kind != StereoObj::kR && e.kind != StereoObj::kS))
                return false;
            const int code = cip->GetAtomStereo(e.atom1, true);
            return code == vrCIPAtomTypes::Undetermined || code == vrCIPAtomTypes::UnspecifiedEven ||
                code == vrCIPAtomTypes::UnspecifiedOdd;
        });
    };
    // Resolved atoms that no longer fit are found again from their locants.
    const auto fits = [&](const StereoObj& d) {
        if (d.atom1 < 0 || d.kind > StereoObj::kXi)
            return true;
        if (d.kind == StereoObj::kR || d.kind == StereoObj::kS || d.kind == StereoObj::kXi)
            return cip->GetAtomStereo(d.atom1, true) != vrCIPAtomTypes::None || RankedByOpenCentres(d);
        if (d.kind == StereoObj::kE || d.kind == StereoObj::kZ) {
            const int b = FirstDoubleBondAt(*this, d.atom1);
            return b >= 0 && cip->GetBondStereo(b, true) != vrCIPBondTypes::None;
        }
        return true;
    };
    // A descriptor written without a locant keeps the atom its own word resolved while that
    // atom fits: it has no locant to be found again from, and in the whole name it would go to
    // the highest-ranked open centre. (A pseudo-asymmetric r or s fits none before the centres
    // that rank it are set: "methyl (2s,3R)-3-chloro-2-((S)-1-chloroethyl)butanoate" gave the
    // group's S to C3.)
    // A located centre of a group that is one only once the group's other centres are set (the
    // pseudo-asymmetric C3 of a tropine group between C1 and C5) waits at its atom: found again
    // from its locant it took the parent's open centre of that number ("3-(((1R,3r,5S)-...-3-yl)
    // oxy)butan-2-ol" set the butane's C3).
    vrSet waiting;
    if (!std::all_of(heldStereo.begin(), heldStereo.end(), fits)) {
        LigandNode others(*this);
        bool set = false;
        for (const StereoObj& e : heldStereo)
            if ((e.kind == StereoObj::kR || e.kind == StereoObj::kS) && e.atom1 >= 0 && fits(e)) {
                auto ranks = Perceive(others, false);
                set = SetAtomStereoRS(e, &others, *ranks, true, false) || set;
            }
        if (set) {
            const auto ranks = Perceive(others, false);
            for (const StereoObj& e : heldStereo)
                if ((e.kind == StereoObj::kR || e.kind == StereoObj::kS) && e.atom1 >= 0 && !e.locant.empty() &&
                    !fits(e) && ranks->GetAtomStereo(e.atom1, true) != vrCIPAtomTypes::None)
                    waiting.SetMem(e.atom1);
        }
    }
    const auto fitsOrWaits = [&](const StereoObj& d) { return fits(d) || (d.atom1 >= 0 && waiting.IsMem(d.atom1)); };
    if (!std::all_of(heldStereo.begin(), heldStereo.end(), fitsOrWaits))
        for (StereoObj& e : heldStereo)
            if (!e.locant.empty() || !fitsOrWaits(e))
                e.atom1 = -1;
    int atoms = NumAtoms();
    for (const StereoObj& d : std::vector<StereoObj>(heldStereo)) {
        ApplyStereoObj(d, this, *cip, true, true);
        if (NumAtoms() != atoms) {
            atoms = NumAtoms();
            cip = Perceive(*this, false);
        }
    }
    // An E or Z without atom is tied to the bond it sets: given again, it would look for an open
    // bond, and that bond is open no more.
    const auto tieToBond = [this](const StereoObj& d, CIP& ranks) {
        StereoObj tied(d);
        if ((d.kind == StereoObj::kE || d.kind == StereoObj::kZ) && d.atom1 < 0)
            if (const int b = FindDescribedDoubleBond(d, this, ranks, true, true); b >= 0) {
                const vrBond* bond = mol.GetBond(b);
                for (const int a : {bond->GetAtom1(), bond->GetAtom2()})
                    if (tied.atom1 < 0 && DoubleBondsAt(*this, a) == 1)
                        tied.atom1 = a;
            }
        return tied;
    };
    std::vector<StereoObj> placedBonds;
    std::vector<StereoObj> kept;
    std::vector<vrStereoCodeNG> bondCodes;
    for (int b = 0; b < mol.GetNB(); ++b)
        bondCodes.push_back(BondCode(*this, b));
    for (const StereoObj& d : std::vector<StereoObj>(heldStereo)) {
        const bool tetrahedral = d.kind == StereoObj::kR || d.kind == StereoObj::kS || d.kind == StereoObj::kXi;
        if (tetrahedral && d.atom1 >= 0 &&
            (cip->GetAtomStereo(d.atom1, true) == vrCIPAtomTypes::Undetermined ||
             (waiting.IsMem(d.atom1) && cip->GetAtomStereo(d.atom1, true) == vrCIPAtomTypes::None))) {
            kept.push_back(d);
            continue;
        }
        if (d.kind == StereoObj::kXi && d.atom1 >= 0) {
            SetAtomStereo(d.atom1, vrStereoCodesNG::Unspecified);
            continue;
        }
        if ((d.kind == StereoObj::kE || d.kind == StereoObj::kZ) && d.atom1 >= 0) {
            const int b = FirstDoubleBondAt(*this, d.atom1);
            if (b >= 0 && cip->GetBondStereo(b, true) == vrCIPBondTypes::Undetermined) {
                kept.push_back(d);
                continue;
            }
        }
        const StereoObj tied = tieToBond(d, *cip);
        if (!ApplyStereoObj(d, this, *cip, true, false))
            kept.push_back(d);
        else if (tied.atom1 >= 0 && (tied.kind == StereoObj::kE || tied.kind == StereoObj::kZ))
            placedBonds.push_back(tied);
        cip = Perceive(*this, false);
    }
    const size_t before = heldStereo.size();
    heldStereo = kept;
    // Descriptors that waited for others are tried again while that still gets somewhere. Of two
    // centres that each wait for the other (the C1 and C4 of a 4-substituted cyclohexyl group),
    // the first is given a configuration, which its own descriptor then corrects.
    // Two double bonds that rank each other's ends (the C1=N and C4=N of a quinone dioxime's
    // ylidene group) are met the same way: the first is given a configuration.
    bool provisional = false;
    int provisionalAtom = -1;
    int provisionalBond = -1;
    if (heldStereo.size() == before && before >= 2)
        for (const StereoObj& d : heldStereo) {
            if ((d.kind == StereoObj::kR || d.kind == StereoObj::kS) && d.atom1 >= 0 &&
                cip->GetAtomStereo(d.atom1, true) == vrCIPAtomTypes::Undetermined) {
                SetAtomStereo(d.atom1, vrStereoCodesNG::P1);
                provisional = true;
                provisionalAtom = d.atom1;
                break;
            }
            const int b = (d.kind == StereoObj::kE || d.kind == StereoObj::kZ) && d.atom1 >= 0
                ? FirstDoubleBondAt(*this, d.atom1)
                : -1;
            if (b >= 0 && cip->GetBondStereo(b, true) == vrCIPBondTypes::Undetermined) {
                SetBondStereo(b, vrStereoCodesNG::P1);
                provisional = true;
                provisionalAtom = d.atom1;
                provisionalBond = b;
                break;
            }
        }
    // A located E or Z whose bond ranked its ends only by another held bond was given a
    // configuration on the way ("2E" of a 2-(4-(phenylimino)cyclohexa-2,5-dien-1-ylidene)ethyl
    // word, the ring's C=N held by the group): that stands for the provisional one.
    if (!provisional && heldStereo.size() == before && before >= 2 &&
        bondCodes.size() == static_cast<size_t>(mol.GetNB()))
        for (int b = 0; b < mol.GetNB() && !provisional; ++b)
            provisional = BondCode(*this, b) != bondCodes[static_cast<size_t>(b)];
    bool firstRound = true;
    int provisionalRounds = provisional ? 2 : 0;
    bool retried = false;
    for (size_t last = before; !heldStereo.empty() && (heldStereo.size() < last || provisionalRounds > 0);
         firstRound = false) {
        --provisionalRounds;
        retried = true;
        last = heldStereo.size();
        std::vector<StereoObj> again;
        for (const StereoObj& d : std::vector<StereoObj>(heldStereo)) {
            cip = Perceive(*this, false);
            const StereoObj given = firstRound ? tieToBond(d, *cip) : d;
            const bool ok = ApplyStereoObj(given, this, *cip, true, false);
            if (ok && given.atom1 >= 0 && (given.kind == StereoObj::kE || given.kind == StereoObj::kZ))
                placedBonds.push_back(given);
            if (!ok || (firstRound && !again.empty()))
                again.push_back(ok ? given : d);
        }
        heldStereo = again;
    }
    // Bonds that rank each other take only some pairs of descriptors: a quinone dioxime's two
    // C=N bonds are E,E or Z,Z. A descriptor its bond no longer shows once the other was set
    // makes a name that contradicts itself, refused whatever grouping of its words is tried.
    if (provisionalBond >= 0 || (retried && placedBonds.size() >= 2)) {
        cip = Perceive(*this, false);
        for (size_t i = 0; i < placedBonds.size(); ++i) {
            const StereoObj& d = placedBonds[i];
            if (std::any_of(placedBonds.begin() + static_cast<long>(i) + 1, placedBonds.end(),
                            [&](const StereoObj& later) { return later.atom1 == d.atom1; }))
                continue;
            const int b = FirstDoubleBondAt(*this, d.atom1);
            const int code = b >= 0 ? cip->GetBondStereo(b, true) : vrCIPBondTypes::None;
            if ((code == vrCIPBondTypes::E || code == vrCIPBondTypes::Z) &&
                (code == vrCIPBondTypes::E) != (d.kind == StereoObj::kE))
                throw nomWordsContradict("Stereochemical terms contradict each other: " + d.locant + d.descriptor, 0);
        }
    }
    // A provisional configuration whose own descriptor never came is no configuration the name
    // gave: the centre is left open again.
    if (provisionalAtom >= 0 && std::any_of(heldStereo.begin(), heldStereo.end(), [&](const StereoObj& d) {
            return d.atom1 == provisionalAtom;
        })) {
        if (provisionalBond >= 0)
            SetBondStereo(provisionalBond, vrStereoCodesNG::NoValue);
        else
            SetAtomStereo(provisionalAtom, vrStereoCodesNG::NoValue);
    }
    if (heldStereo.size() < given.size())
        NomReapplyTurnedDescriptors(this, given, heldStereo, true);
}
