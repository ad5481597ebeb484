// Salts: the cation words, then the anion words, each in alphabetical order, with the counts the
// charges leave unsaid ("sodium chloride", "sodium sulfate", "potassium hydrogen carbonate",
// "calcium acetate", "disodium succinate").
// Molecules of several components of which some are uncharged: hydrates and hydrohalides
// ("calcium chloride dihydrate", "pyridine hydrochloride"), acids paired with bases
// ("methanamine acetate"), and adducts of neutral molecules ("ethanol compound with methanol
// (1:1)"). Each component is named on its own by the name assembly.

#include "sn_atomHelpers.h"
#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_ions.h"
#include "sn_isotopes.h"
#include "sn_metalParents.h"
#include "sn_namedObject.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structname.h"
#include "sn_structutils.h"
#include "sn_text.h"

#include "qkPeriodicTable.h"
#include "vrAdj.h"
#include "vrAtom.h"
#include "vrFragInfo.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

// The ion refusal of the salt last named on this thread, for the whole molecule's roads.
thread_local std::optional<SNException> g_saltIonRefusal;

// What the named parts of the salt being named on this thread report of peptides (the ion words
// and the components named as molecules); the salt's object takes it into its own members.
struct SaltPartPeptides {
    bool found = false;
    int aminoAcids = 0;
};
thread_local SaltPartPeptides* g_saltPartPeptides = nullptr;

void NoteSaltPartPeptides(bool found, int aminoAcids)
{
    if (g_saltPartPeptides) {
        g_saltPartPeptides->found = g_saltPartPeptides->found || found;
        g_saltPartPeptides->aminoAcids += aminoAcids;
    }
}

const char* const kUnsupportedSalt = "This structure cannot be named yet; too complex";
const char* const kUnbalancedBesideOrganicWord =
    "ions whose charges do not balance beside an ion whose word does not state its charge";
// Copies of one component or salt drawn apart: the words tell only the smallest ratio.
const char* const kRepeatedUnits = "counted or repeated units in this form";

bool IsNobleGas(int element)
{
    return element == 2 || element == 10 || element == 18 || element == 36 || element == 54 || element == 86;
}

// A word of several pieces, with locants or marks is enclosed where it is multiplied:
// "bis(hydrogen carbonate)", "hemi(4-aminobenzoate)".
bool EnclosedWhenMultiplied(const std::string& word)
{
    return word.find_first_of(" -,()0123456789") != std::string::npos;
}

// Three atoms: an uncharged iodine without hydrogens between two lone F, Cl or Br atoms.
bool IsDihaloIodanylFragment(const vrMolecule& mol, const vrSet& atoms)
{
    if (atoms.Count() != 3)
        return false;
    int iodines = 0, halogens = 0;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const vrAtom* atom = mol.GetAtom(a);
        const int element = atom->GetElement();
        // The iodine's unpaired electron may be drawn or not.
        if (atom->GetCharge() != 0 || atom->GetMassNumber() != 0 || (element != 53 && atom->GetRadical() != 0) ||
            snatoms::HydrogenCount(mol, a) != 0)
            return false;
        if (element == 53 && vrNatch(mol, a) == 2 && vrValence(mol, a) == 2)
            ++iodines;
        else if ((element == 9 || element == 17 || element == 35) && vrNatch(mol, a) == 1)
            ++halogens;
    }
    return iodines == 1 && halogens == 2;
}

// The inorganic anions of one central atom with terminal ligands: the central element, the
// ligand element, the number of ligands, the hydrogens on them and the charge.
struct PolyatomicAnion {
    int element;
    int ligand;
    int ligands;
    int hydrogens;
    int charge;
    const char* name;
};

const PolyatomicAnion kPolyatomicAnions[] = {
    {6, 8, 3, 0, -2, "carbonate"},
    {6, 8, 3, 1, -1, "hydrogen carbonate"},
    {7, 8, 3, 0, -1, "nitrate"},
    {7, 8, 2, 0, -1, "nitrite"},
    {15, 8, 4, 0, -3, "phosphate"},
    {15, 8, 4, 1, -2, "hydrogen phosphate"},
    {15, 8, 4, 2, -1, "dihydrogen phosphate"},
    {16, 8, 4, 0, -2, "sulfate"},
    {16, 8, 4, 1, -1, "hydrogen sulfate"},
    {16, 8, 3, 0, -2, "sulfite"},
    {16, 8, 3, 1, -1, "hydrogen sulfite"},
    {34, 8, 4, 0, -2, "selenate"},
    {17, 8, 4, 0, -1, "perchlorate"},
    {17, 8, 3, 0, -1, "chlorate"},
    {17, 8, 2, 0, -1, "chlorite"},
    {17, 8, 1, 0, -1, "hypochlorite"},
    {35, 8, 3, 0, -1, "bromate"},
    {53, 8, 3, 0, -1, "iodate"},
    {53, 8, 4, 0, -1, "periodate"},
    {5, 9, 4, 0, -1, "tetrafluoroborate"},
    {15, 9, 6, 0, -1, "hexafluorophosphate"},
    {33, 9, 6, 0, -1, "hexafluoroarsenate"},
    {51, 9, 6, 0, -1, "hexafluoroantimonate"},
    {25, 8, 4, 0, -1, "permanganate"},
    {24, 8, 4, 0, -2, "chromate"},
    {6, 7, 1, 0, -1, "cyanide"},
    {7, 7, 2, 0, -1, "azide"},
};

// The word of a component of several atoms that is one of the anions above, or "". How the
// bonds and charges are drawn inside the ion does not matter: only its atoms, the hydrogens on
// its ligands and its total charge.
std::string PolyatomicAnionName(const vrMolecule& mol, const vrSet& atoms, int& charge)
{
    charge = 0;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const vrAtom* atom = mol.GetAtom(a);
        if (atom->GetMassNumber() != 0 || atom->GetRadical() != 0)
            return {};
        charge += atom->GetCharge();
    }
    // Thiocyanate's two ligands differ: the table cannot hold it.
    if (charge == -1 && SNIsThiocyanicUnit(mol, atoms, 0))
        return "thiocyanate";
    // Every atom bonded to all others may be the centre: both atoms of a diatomic ion are, and
    // the table decides which of them it is (the carbon of cyanide).
    for (int centre = atoms.NextMem(-1); centre >= 0; centre = atoms.NextMem(centre)) {
        if (vrNatch(mol, centre) != static_cast<int>(atoms.Count()) - 1 || vrNumImplicitHydrogens(mol, centre) != 0)
            continue;
        int ligand = -1, hydrogens = 0;
        bool terminal = true;
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
            if (a == centre)
                continue;
            const int element = mol.GetAtom(a)->GetElement();
            if (vrNatch(mol, a) != 1 || (ligand >= 0 && element != ligand))
                terminal = false;
            ligand = element;
            hydrogens += vrNumImplicitHydrogens(mol, a);
        }
        if (!terminal)
            continue;
        const int element = mol.GetAtom(centre)->GetElement();
        for (const PolyatomicAnion& ion : kPolyatomicAnions)
            if (ion.element == element && ion.ligand == ligand && ion.ligands == static_cast<int>(atoms.Count()) - 1 &&
                ion.hydrogens == hydrogens && ion.charge == charge)
                return ion.name;
    }
    return {};
}

}  // namespace

std::string SNLoneInorganicAnionWord(const vrMolecule& mol)
{
    // The words stand for anions of up to seven atoms (hexafluorophosphate).
    if (mol.GetNA() < 2 || mol.GetNA() > 7 || mol.GetAdjInfo()->GetFragInfo()->GetNumFrags() != 1)
        return {};
    vrSet atoms;
    atoms.FillRange(0, mol.GetNA() - 1);
    int charge = 0;
    std::string word = PolyatomicAnionName(mol, atoms, charge);
    if (word.empty() || charge >= 0)
        return {};
    // Alone, the hydrogen anions are one word, as they are read ("hydrogencarbonate").
    for (const std::string lead : {"dihydrogen ", "hydrogen "})
        if (word.compare(0, lead.size(), lead) == 0) {
            word.erase(lead.size() - 1, 1);
            break;
        }
    return word;
}

namespace {

std::unique_ptr<vrMolecule> Component(const vrMolecule& mol, const vrSet& atoms);
std::string NameComponent(const vrMolecule& mol, const vrSet& atoms);

// A metal that is a parent by itself. Germanium, tin, antimony, lead, bismuth and polonium name
// hydride parents of their own ("stannane"), as the preparation treats them.
bool IsParentMetalElement(int element)
{
    return qk::qkPeriodicTable::IsMetal(element) && element != 32 && element != 50 && element != 51 && element != 82 &&
        element != 83 && element != 84;
}

// The fragment holds one metal with ligands and a positive charge on that metal alone.
bool SNHoldsLoneMetalCation(const vrMolecule& mol, const vrSet& atoms, int& charge)
{
    int metal = -1;
    charge = 0;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const vrAtom* atom = mol.GetAtom(a);
        if (qk::qkPeriodicTable::IsMetal(atom->GetElement()))
            metal = a;
        else if (atom->GetCharge() != 0 && !snatoms::IsChargedNitroAtom(mol, a))
            return false;
        charge += atom->GetCharge();
    }
    if (metal < 0 || charge <= 0 || mol.GetAtom(metal)->GetCharge() != charge || vrIsAtomInRing(mol, metal) ||
        !IsParentMetalElement(mol.GetAtom(metal)->GetElement()))
        return false;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (a != metal && qk::qkPeriodicTable::IsMetal(mol.GetAtom(a)->GetElement()))
            return false;
    for (int k = 0; k < vrNatch(mol, metal); ++k)
        if (SNBondOrder(mol, vrBatch(mol, metal, k)) != 1 || mol.GetAtom(vrAatch(mol, metal, k))->GetElement() == 6)
            return false;
    return true;
}

// A fragment whose every charge is an O- or S- on a carbon that bears no other heteroatom: an
// alcoholate or thiolate anion; its charge.
bool HoldsAlcoholateAnion(const vrMolecule& mol, const vrSet& atoms, int& charge)
{
    charge = 0;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const vrAtom* atom = mol.GetAtom(a);
        if (atom->GetCharge() == 0)
            continue;
        if ((atom->GetElement() != 8 && atom->GetElement() != 16) || atom->GetCharge() != -1 || vrNatch(mol, a) != 1 ||
            vrIsAtomInRing(mol, a))
            return false;
        const int c = vrAatch(mol, a, 0);
        if (mol.GetAtom(c)->GetElement() != 6 || SNBondOrder(mol, vrBatch(mol, a, 0)) != 1)
            return false;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int e = mol.GetAtom(vrAatch(mol, c, k))->GetElement();
            if (vrAatch(mol, c, k) != a && (e == 7 || e == 8 || e == 16))
                return false;
        }
        --charge;
    }
    return charge < 0;
}

// Whether a component has stereo elements its name cites.
bool CitesOwnDescriptors(const vrMolecule& mol, const vrSet& atoms)
{
    const SNStereoCopies free(nullptr);
    const std::unique_ptr<vrMolecule> component = Component(mol, atoms);
    SNNamedObject root(*component, component.get(), nullptr);
    return SNHasStereoDescriptors(root);
}

}  // namespace

namespace {

enum class Part { Cation, Anion, Addend, Ammonia, Neutral };

struct Fragment {
    vrSet atoms;
    double count;
    Part part;
};

std::unique_ptr<vrMolecule> Component(const vrMolecule& mol, const vrSet& atoms)
{
    std::vector<int> molToSub, molToSubBonds, subToMol, subToMolBonds;
    const vrSet bonds = vrJoiningBonds(mol, atoms);
    auto copy = std::make_unique<vrMolecule>(mol, atoms, &bonds, &molToSub, &molToSubBonds, &subToMol, &subToMolBonds);
    // The counts of the whole molecule's fragments are the caller's.
    copy->GetProperties().clear();
    copy->Modified();
    return copy;
}

// Hydrogen cyanide as drawn: a carbon with one hydrogen triply bonded to a nitrogen with none,
// uncharged, labelled or not.
bool IsHydrogenCyanide(const vrMolecule& mol, const vrSet& atoms)
{
    int carbon = -1, nitrogen = -1, hydrogens = 0;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int element = mol.GetAtom(a)->GetElement();
        int& slot = element == 6 ? carbon : nitrogen;
        if (mol.GetAtom(a)->GetCharge() != 0 || (element != 1 && element != 6 && element != 7) ||
            (element != 1 && slot >= 0))
            return false;
        if (element == 1)
            ++hydrogens;
        else
            slot = a;
    }
    return carbon >= 0 && nitrogen >= 0 && vrNatch(mol, nitrogen) == 1 && vrAatch(mol, nitrogen, 0) == carbon &&
        vrNumImplicitHydrogens(mol, nitrogen) == 0 && SNBondOrder(mol, vrBatch(mol, nitrogen, 0)) == 3 &&
        hydrogens + vrNumImplicitHydrogens(mol, carbon) == 1;
}

// A component's descriptors are its own, whatever the other components: it is a molecule of its
// own, named as any other, its descriptors in its own word ("sodium (S)-2-chloropropan-1-olate").
std::string NameComponent(const vrMolecule& mol, const vrSet& atoms)
{
    // The reader takes "hydrogen cyanide" as a component of an adduct ("ethanol compound with
    // hydrogen cyanide (1:1)", "hydrogen cyanide hydrate"), never as the base of an oxoacid's
    // salt name ("hydrogen cyanide acetate"): an oxoacid's hydroxy, or its anion's oxygen, beside
    // it stops the name.
    const auto oxoacidBeside = [&] {
        for (int o = 0; o < mol.GetNA(); ++o) {
            const int charge = mol.GetAtom(o)->GetCharge();
            if (atoms.IsMem(o) || mol.GetAtom(o)->GetElement() != 8 || vrNatch(mol, o) != 1 ||
                SNBondOrder(mol, vrBatch(mol, o, 0)) != 1 ||
                !(charge == -1 || (charge == 0 && vrNumImplicitHydrogens(mol, o) >= 1)))
                continue;
            const int centre = vrAatch(mol, o, 0);
            for (int k = 0; k < vrNatch(mol, centre); ++k) {
                const int e = mol.GetAtom(vrAatch(mol, centre, k))->GetElement();
                if ((e == 8 || e == 16) && SNBondOrder(mol, vrBatch(mol, centre, k)) == 2)
                    return true;
            }
        }
        return false;
    };
    if (IsHydrogenCyanide(mol, atoms) && oxoacidBeside())
        ThrowSNUnsupported("hydrogen cyanide beside another component");
    const SNStereoCopies free(nullptr);
    const std::unique_ptr<vrMolecule> component = Component(mol, atoms);
    // The salt's forms tried one after another name the same components again; the component's
    // own peptide bonds are found either way, as its named object finds them.
    int aminoAcids = 0;
    bool peptides = false;
    std::string name = SNKeptCopyAnswer(*component, 'C', [&] {
        SNNamingAttempt attempt = SNAssembleComponentName(*component);
        aminoAcids = attempt.aminoAcidCount;
        peptides = attempt.peptidesFound;
        return attempt.name;
    });
    NoteSaltPartPeptides(peptides || SNArePeptidesFound(*component), aminoAcids);
    return name;
}

// A singly bonded oxygen of a carboxy group on carbon or hydrogen (not carbonic acid's), or of a
// sulfo group on carbon (not a sulfuric ester's).
bool IsCarboxyOrSulfoOxygen(const vrMolecule& mol, int oxygen)
{
    if (vrNatch(mol, oxygen) != 1 || SNBondOrder(mol, vrBatch(mol, oxygen, 0)) != 1)
        return false;
    const int centre = vrAatch(mol, oxygen, 0);
    const int element = mol.GetAtom(centre)->GetElement();
    if (element != 6 && element != 16)
        return false;
    int oxo = 0, single = 0, others = vrNumImplicitHydrogens(mol, centre);
    for (int k = 0; k < vrNatch(mol, centre); ++k) {
        const int n = vrAatch(mol, centre, k);
        const int order = SNBondOrder(mol, vrBatch(mol, centre, k));
        if (mol.GetAtom(n)->GetElement() == 8 && order == 2)
            ++oxo;
        else if (mol.GetAtom(n)->GetElement() == 8 && order == 1 && vrNatch(mol, n) == 1)
            ++single;
        else if ((mol.GetAtom(n)->GetElement() == 6 && order == 1) ||
                 (element == 6 && mol.GetAtom(n)->GetElement() == 1))
            ++others;
    }
    const int neighbours = vrNatch(mol, centre) + vrNumImplicitHydrogens(mol, centre);
    return element == 6 ? oxo == 1 && single == 1 && others == 1 && neighbours == 3
                        : oxo == 2 && single == 1 && others == 1 && neighbours == 4;
}

// The word of a carboxylate or sulfonate anion that keeps free carboxy or sulfo groups: they are
// hydrogens cited before the word of the whole anion ("hydrogen succinate", "dihydrogen
// 2-hydroxypropane-1,2,3-tricarboxylate", "hydrogen benzene-1,4-disulfonate"); empty for any
// other fragment.
std::string HydrogenAnionWord(const vrMolecule& drawn, const vrSet& atoms)
{
    // Every charge is a carboxylate or sulfonate oxygen.
    int charge = 0;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const vrAtom* atom = drawn.GetAtom(a);
        if (atom->GetMassNumber() != 0 || atom->GetRadical() != 0)
            return {};
        if (atom->GetCharge() == 0)
            continue;
        if (atom->GetCharge() != -1 || atom->GetElement() != 8 || !IsCarboxyOrSulfoOxygen(drawn, a))
            return {};
        --charge;
    }
    if (charge == 0)
        return {};
    // The whole anion: every carboxy and sulfo group charged, and no acid group of another kind
    // left free.
    vrMolecule whole(drawn);
    int hydrogens = 0;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (drawn.GetAtom(a)->GetCharge() == 0 && drawn.GetAtom(a)->GetElement() == 8 &&
            vrNumImplicitHydrogens(drawn, a) == 1 && IsCarboxyOrSulfoOxygen(drawn, a)) {
            whole.GetAtom(a)->SetCharge(-1);
            ++hydrogens;
        }
    if (hydrogens == 0)
        return {};
    whole.Modified();
    if (NumAcids(whole, atoms) != 0)
        return {};
    const std::string word = NameComponent(whole, atoms);
    // A hydrogen may leave a centre that the whole anion has not ("hydrogen citrate" with one arm
    // charged): the word must cite every descriptor of the anion as drawn.
    if (CitesOwnDescriptors(drawn, atoms) && !SNNameCitesEveryDescriptor(*Component(drawn, atoms), word))
        return {};
    return GetMultiplicityPrefix(hydrogens, false) + "hydrogen " + word;
}

// A lone ion: the inorganic words first, every other ion is named by its ion name (the name
// assembly on its copy). enclose, when asked, tells whether a multiplied word is enclosed; drawn
// tells that the ion's charges are the drawing's, not those of an acid turned into its anion.
std::string NameIon(const vrMolecule& mol, const vrSet& atoms, bool* enclose = nullptr, bool drawn = true)
{
    bool encloseWord = false;
    bool& encloseOut = enclose ? *enclose : encloseWord;
    encloseOut = false;
    if (atoms.Count() == 1) {
        const int a = atoms.NextMem(-1);
        const vrAtom* atom = mol.GetAtom(a);
        if (atom->GetCharge() != 0 && atom->GetMassNumber() == 0 && atom->GetRadical() == 0)
            return GetIonName(atom->GetElement(), atom->GetCharge(), atom->GetCharge(), vrValence(mol, a),
                              vrSumOfBondOrdersToAtom(mol, a), false, false);
    }
    int charge = 0;
    if (std::string word = PolyatomicAnionName(mol, atoms, charge); !word.empty())
        return word;
    // The sulfate ester's word comes from a copy without stereo: with descriptors of its own the
    // anion is left to the roads that place them.
    if (std::string word = SNSulfateMonoesterAnionName(mol, atoms); !word.empty()) {
        if (CitesOwnDescriptors(mol, atoms) && !SNNameCitesEveryDescriptor(*Component(mol, atoms), word))
            ThrowSNUnsupported("descriptors of a sulfate ester anion");
        return word;
    }
    try {
        bool peptides = false;
        int residues = 0;
        std::string word = GetIonName(Component(mol, atoms).get(), &mol, encloseOut, peptides, residues);
        NoteSaltPartPeptides(peptides, residues);
        return word;
    } catch (const SNException& e) {
        // The time limit ends the whole naming, not only this road.
        if (e.m_code == 1240)
            throw;
        // An anion that keeps free carboxy groups has no word of its own but the whole anion's
        // with its hydrogens; without one the refusal stands.
        std::string word;
        try {
            word = HydrogenAnionWord(mol, atoms);
            // Multiplied, "hydrogen succinate" is enclosed: "bis(hydrogen succinate)".
            encloseOut = !word.empty();
        } catch (const SNException& again) {
            if (again.m_code == 1240)
                throw;
        }
        // A carboxylate drawn beside an acid group of another kind (a sulfo group) is named by
        // the acid-derivative road, which the anion alone does not reach; its acid word places no
        // labels, so a labelled anion keeps the refusal.
        try {
            if (word.empty() && drawn && (GetNonStandardIsotopes(mol, 0) & atoms).IsEmpty() &&
                SNNameAcidDerivative(*Component(mol, atoms), word, CitesOwnDescriptors(mol, atoms)))
                encloseOut = EnclosedWhenMultiplied(word);
        } catch (const SNException& again) {
            if (again.m_code == 1240)
                throw;
            word.clear();
        }
        if (word.empty())
            throw;
        return word;
    }
}

// The multiplier of a count (whole, or a half: "hemi", "sesqui"); none for one. Any other count
// in halves has no multiplier word: cut to a whole one it would state another ratio.
std::string Multiplier(double count)
{
    if (count == 0.5)
        return "hemi";
    if (count == 1.5)
        return "sesqui";
    if (count != std::floor(count))
        ThrowSNUnsupported(kRepeatedUnits);
    return GetMultiplicityPrefix(static_cast<int>(count), false);
}

// Words with counts: alphabetical, identical ones multiplied. A multiplied word of more than
// one piece is enclosed: "bis(hydrogen carbonate)".
std::string CountedWords(const std::map<std::string, double>& words, bool multiply)
{
    std::string text;
    for (const auto& [word, count] : words) {
        if (!text.empty())
            text += " ";
        const std::string multiplier = multiply ? Multiplier(count) : std::string();
        const bool enclose = EnclosedWhenMultiplied(word);
        if (!multiplier.empty() && enclose && count > 1 && count == std::floor(count))
            text += GetKisMultiplicityPrefix(static_cast<int>(count)) + "(" + word + ")";
        else if (!multiplier.empty() && enclose)
            text += multiplier + "(" + word + ")";
        else
            text += multiplier + word;
    }
    return text;
}

// Turns the acid into its anion. An inorganic oxoacid (carbonic acid among them) paired with
// fewer bases than it has acidic hydrogens gives up one proton per base: one amine to one
// sulfuric acid is the hydrogen sulfate, not the sulfate. Carboxylic acids give up all, as their
// salt names say.
// An oxygen on the central atom of an inorganic oxoacid: not on carbon, but for carbonic acid's.
bool IsOxoacidOxygen(const vrMolecule& mol, int atom)
{
    if (mol.GetAtom(atom)->GetElement() != 8 || vrNatch(mol, atom) != 1)
        return false;
    const int centre = vrAatch(mol, atom, 0);
    if (mol.GetAtom(centre)->GetElement() != 6)
        return true;
    for (int k = 0; k < vrNatch(mol, centre); ++k)
        if (mol.GetAtom(vrAatch(mol, centre, k))->GetElement() != 8)
            return false;
    return true;
}

void ConvertAcidForBases(vrMolecule& mol, const vrSet& atoms, double protons)
{
    std::vector<int> neutral;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (mol.GetAtom(a)->GetCharge() == 0)
            neutral.push_back(a);
    ConvertAcidsToAnions(mol, atoms);
    std::vector<int> charged;
    for (const int a : neutral)
        if (mol.GetAtom(a)->GetCharge() == -1) {
            if (!IsOxoacidOxygen(mol, a))
                return;
            charged.push_back(a);
        }
    if (protons != std::floor(protons) || protons < 1 || protons >= static_cast<double>(charged.size()))
        return;
    for (size_t k = static_cast<size_t>(protons); k < charged.size(); ++k)
        mol.GetAtom(charged[k])->SetCharge(0);
}

bool IsChalcogen(int element)
{
    return element == 8 || element == 16 || element == 34 || element == 52 || element == 84;
}

bool HasUnchargedNitrogen(const vrMolecule& mol, const vrSet& atoms)
{
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (mol.GetAtom(a)->GetElement() == 7 && mol.GetAtom(a)->GetCharge() == 0)
            return true;
    return false;
}

// A nitrogen that takes an acid's proton: uncharged, beside no charged atom, no oxygen but one
// hydroxy on a nitrogen of single bonds (a hydroxylamine's), and no acyl centre but a carbon
// with two nitrogens or more (an amidine, a guanidine, a urea). An amide's or a thioamide's
// nitrogen is none: "N,N-dimethylformamide ...ethanoate" reads as no salt.
bool IsBaseNitrogen(const vrMolecule& mol, int n)
{
    if (mol.GetAtom(n)->GetElement() != 7 || mol.GetAtom(n)->GetCharge() != 0)
        return false;
    bool singleOnly = true;
    for (int k = 0; k < vrNatch(mol, n); ++k)
        singleOnly = singleOnly && SNBondOrder(mol, vrBatch(mol, n, k)) == 1;
    bool hydroxyTaken = false;
    for (int k = 0; k < vrNatch(mol, n); ++k) {
        const int x = vrAatch(mol, n, k);
        const int e = mol.GetAtom(x)->GetElement();
        if (mol.GetAtom(x)->GetCharge() != 0)
            return false;
        if (e == 8) {
            if (!singleOnly || hydroxyTaken || vrNatch(mol, x) != 1)
                return false;
            hydroxyTaken = true;
            continue;
        }
        bool acyl = false;
        int nitrogens = 0;
        for (int j = 0; j < vrNatch(mol, x); ++j) {
            const int y = vrAatch(mol, x, j);
            const int ey = mol.GetAtom(y)->GetElement();
            acyl = acyl || ((ey == 8 || ey == 16 || ey == 34 || ey == 52) && SNBondOrder(mol, vrBatch(mol, x, j)) == 2);
            nitrogens += ey == 7 ? 1 : 0;
        }
        if (acyl && !(e == 6 && nitrogens >= 2))
            return false;
    }
    return true;
}

bool HasBaseNitrogen(const vrMolecule& mol, const vrSet& atoms)
{
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        if (IsBaseNitrogen(mol, a))
            return true;
    return false;
}

}  // namespace

namespace {

// One group of fragments as the salt name's steps hand it on.
struct SaltGroup {
    explicit SaltGroup(const vrMolecule& drawnMolecule)
        : drawn(drawnMolecule)
        , mol(drawnMolecule)
    {
    }
    bool Any(Part part) const
    {
        return std::any_of(fragments.begin(), fragments.end(), [&](const Fragment& f) { return f.part == part; });
    }

    const vrMolecule& drawn;
    // The acid perception marks atoms, so it runs on this copy; acids paired with bases are
    // turned into their anions here.
    vrMolecule mol;
    std::vector<Fragment> fragments;
    bool uncharged = false, ions = false;
    std::vector<Fragment*> acids, bases, others, baseCations, acidAnions;
    bool paired = false;
    // The half count of a paired acid's anion word: "hemi" for two of one base to one of one acid,
    // "sesqui" for two to three; every other count of the group is counted against one base.
    std::string halfCount;
    // Copies of one salt of ions drawn apart, which the ion words count once: the addends are
    // counted against one copy.
    int ionCopies = 1;
    // A pairing undone: acid and base are named as drawn.
    bool drawnAsAdduct = false;
    std::string text;
    std::vector<const Fragment*> neutral, hydrideMolecules;
};

// Classes of the fragments: cations, anions, addends (a lone uncharged chalcogen of valence 2 or
// halogen of valence 1: water, HCl), ammonia and the neutral components.
void SaltClasses(SaltGroup& group)
{
    const vrMolecule& mol = group.mol;
    const vrAdj& adj = *mol.GetAdjInfo();
    const int fragmentCount = adj.GetFragInfo()->GetNumFrags();
    for (int f = 0; f < fragmentCount; ++f) {
        const vrSet& atoms = adj.GetAtomsInFrag(f);
        const double count = adj.GetStoichiometryOfFrag(f);
        // Counts come whole or in halves ("hemihydrate"): any other fraction has no multiplier word.
        if (count < 0 || (count != std::floor(count) && count != std::floor(count) + 0.5))
            ThrowSNException(1010);
        double charge = 0;
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            charge += mol.GetAtom(a)->GetCharge();
        charge *= count;
        if (!std::isfinite(charge))
            ThrowSNException(1117);
        // Dihydrogen has a name of its own but none the name reader takes beside other molecules.
        bool hydrogenOnly = true;
        for (int h = atoms.NextMem(-1); h >= 0 && hydrogenOnly; h = atoms.NextMem(h))
            hydrogenOnly = mol.GetAtom(h)->GetElement() == 1;
        if (hydrogenOnly && charge == 0)
            ThrowSNException(1118);
        Part part = Part::Neutral;
        const int a = atoms.NextMem(-1);
        const int element = mol.GetAtom(a)->GetElement();
        if (charge > 0)
            part = Part::Cation;
        else if (charge < 0)
            part = Part::Anion;
        // A labelled lone O, S or halogen atom (H2[18O]) is named as itself.
        else if (atoms.Count() == 1 && mol.GetAtom(a)->GetMassNumber() == 0 &&
                 ((IsChalcogen(element) && vrValence(mol, a) == 2) ||
                  (IsHalogenElement(element) && vrValence(mol, a) == 1)))
            part = Part::Addend;
        else if (atoms.Count() == 1 && element == 7 && vrValence(mol, a) == 3)
            part = Part::Ammonia;
        group.fragments.push_back({atoms, count, part});
        group.uncharged = group.uncharged || charge == 0;
        group.ions = group.ions || charge != 0;
    }
}

// An anion of several atoms has a word only with an atom that is not a halogen.
void SaltCheckAnionAtoms(const SaltGroup& group)
{
    for (const Fragment& f : group.fragments) {
        if (f.part != Part::Anion || f.atoms.Count() < 2)
            continue;
        bool halogensOnly = true;
        for (int a = f.atoms.NextMem(-1); a >= 0 && halogensOnly; a = f.atoms.NextMem(a))
            halogensOnly = IsHalogenElement(group.mol.GetAtom(a)->GetElement());
        if (halogensOnly)
            ThrowSNException(1002);
    }
}

// Pairs that the acid perception and the ion words do not see: thiocyanic acid beside one base
// ("guanidine thiocyanate"), and a cation drawn beside thiocyanic acid or a neutral
// dihalo-λ3-iodanyl radical (the ICl2 of the iodine halide salts with its charge left off),
// which have no anion word: the pair is an adduct of the two.
bool SaltDrawnPairs(SaltGroup& group, std::string& name)
{
    std::vector<Fragment>& fragments = group.fragments;
    vrMolecule& mol = group.mol;
    if (fragments.size() != 2 || fragments[0].count != 1 || fragments[1].count != 1)
        return false;
    for (int k = 0; k < 2 && !group.ions; ++k) {
        Fragment& base = fragments[1 - k];
        if (SNIsThiocyanicUnit(mol, fragments[k].atoms, 1) && base.part == Part::Neutral && base.atoms.Count() > 1 &&
            HasUnchargedNitrogen(mol, base.atoms) && NumAcids(mol, base.atoms) == 0) {
            name = NameComponent(mol, base.atoms) + " thiocyanate";
            return true;
        }
    }
    // Thiocyanic or cyanic acid drawn beside a cation that cannot take its proton (a quaternary
    // ammonium) is an adduct too: no anion word keeps its hydrogen.
    const auto cyanicAcid = [&](const vrSet& atoms) {
        return SNIsThiocyanicUnit(mol, atoms, 1) || SNIsThiocyanicUnit(mol, atoms, 1, 8);
    };
    for (int k = 0; k < 2 && group.ions; ++k)
        if (fragments[k].part == Part::Cation && fragments[1 - k].part == Part::Neutral &&
            (IsDihaloIodanylFragment(mol, fragments[1 - k].atoms) || cyanicAcid(fragments[1 - k].atoms))) {
            name = NameComponent(mol, fragments[k].atoms) + " compound with " +
                NameComponent(mol, fragments[1 - k].atoms) + " (1:1)";
            return true;
        }
    return false;
}

// Acids and bases among the neutral components. Without ions, acids beside bases of one size
// and nothing else become the anions and the bases the cations (paired), where the salt name
// tells their ratio; amino acids count as bases.
void SaltAcidsAndBases(SaltGroup& group)
{
    vrMolecule& mol = group.mol;
    std::vector<Fragment*>& acids = group.acids;
    std::vector<Fragment*>& bases = group.bases;
    for (Fragment& f : group.fragments)
        if (f.part == Part::Neutral) {
            if (NumAcids(mol, f.atoms) > 0)
                acids.push_back(&f);
            else if (f.atoms.Count() > 1 && HasBaseNitrogen(mol, f.atoms))
                bases.push_back(&f);
            else
                group.others.push_back(&f);
        }
    if (!group.ions && !acids.empty() && !bases.empty() && group.others.empty() && !group.Any(Part::Ammonia)) {
        const int size = bases.front()->atoms.Count();
        if (!std::all_of(bases.begin(), bases.end(),
                         [&](const Fragment* f) { return static_cast<int>(f->atoms.Count()) == size; }))
            return;
        double baseCount = 0, acidCount = 0;
        SNFragmentMap baseFragments, acidFragments;
        for (const Fragment* f : bases) {
            baseCount += f->count;
            baseFragments[f->atoms] = f->count;
        }
        for (const Fragment* f : acids) {
            acidCount += f->count;
            acidFragments[f->atoms] = f->count;
        }
        // Two of one base, as two fragments or one counted twice, to one acid fragment or three
        // of one acid: the anion word's half count tells the ratio ("pyridine hemisulfate",
        // "ethanamine sesquiacetate"), each acid giving up every acid proton.
        const auto counted = [](const std::vector<Fragment*>& fragments, double times) {
            return (fragments.size() == static_cast<size_t>(times) &&
                    std::all_of(fragments.begin(), fragments.end(), [](const Fragment* f) { return f->count == 1; })) ||
                (fragments.size() == 1 && fragments.front()->count == times);
        };
        const bool halves = counted(bases, 2) && CountUniqueFrags(mol, baseFragments) == 1 &&
            ((acids.size() == 1 && acids.front()->count == 1) ||
             (counted(acids, 3) && CountUniqueFrags(mol, acidFragments) == 1));
        const double protons = halves ? 0 : baseCount / acidCount;
        // A salt name tells the ratio by one base to each acid that gives up one proton
        // ("pyridine hydrogen sulfate", "N,N-diethylethanamine acetate"), or by the charge of an
        // inorganic anion, one proton to each base ("pyridine sulfate"); any other ratio is an
        // adduct with its counts ("... compound with malonic acid (2:1)").
        vrMolecule trial(mol);
        bool onePerBase = baseCount == acidCount, inorganic = true;
        double anionCharge = 0;
        for (const Fragment* f : acids) {
            ConvertAcidForBases(trial, f->atoms, protons);
            int charge = 0;
            for (int a = f->atoms.NextMem(-1); a >= 0; a = f->atoms.NextMem(a))
                if (trial.GetAtom(a)->GetCharge() != 0) {
                    charge += trial.GetAtom(a)->GetCharge();
                    inorganic = inorganic && IsOxoacidOxygen(trial, a);
                }
            onePerBase = onePerBase && charge == -1;
            anionCharge += f->count * charge;
        }
        if (!halves && !onePerBase && !(inorganic && anionCharge + baseCount == 0))
            acids.clear();
        // A base named as an alcohol beside a carboxylate word reads as an ester ("quinolin-8-ol
        // benzoate"): such pairs are adducts too.
        for (const Fragment* f : inorganic ? std::vector<Fragment*>() : bases)
            for (int a = f->atoms.NextMem(-1); a >= 0; a = f->atoms.NextMem(a))
                if (mol.GetAtom(a)->GetElement() == 8 && mol.GetAtom(a)->GetCharge() == 0 && vrNatch(mol, a) == 1 &&
                    vrValence(mol, a) == 2 && SNBondOrder(mol, vrBatch(mol, a, 0)) == 1)
                    acids.clear();
        for (Fragment* f : acids) {
            ConvertAcidForBases(mol, f->atoms, protons);
            f->part = Part::Anion;
            group.acidAnions.push_back(f);
        }
        mol.Modified();
        for (Fragment* f : bases) {
            if (group.acidAnions.empty())
                break;
            f->part = Part::Cation;
            group.baseCations.push_back(f);
        }
        group.paired = !group.acidAnions.empty();
        if (group.paired && halves)
            group.halfCount = acidCount == 1 ? "hemi" : "sesqui";
        return;
    }
    if (!acids.empty() && std::all_of(acids.begin(), acids.end(), [&](const Fragment* f) {
            return HasUnchargedNitrogen(mol, f->atoms);
        })) {
        bases.insert(bases.end(), acids.begin(), acids.end());
        acids.clear();
    }
    // The ", nitrate salt" form of an uncharged base beside anions is no name the reader takes,
    // and the base's plain salt name would read back with its proton.
    if (!group.Any(Part::Cation) && group.Any(Part::Anion) && acids.empty() && !bases.empty() && group.others.empty() &&
        !group.Any(Part::Ammonia))
        ThrowSNUnsupported("an uncharged base beside anions and no cation");
}

bool SaltIonTexts(SaltGroup& group, std::string& name);
std::string SaltMultipliedWord(const std::string& word, double count, const std::string& multiplier, bool enclose);

// The cation and anion texts and the ionic part they make.
void SaltIonicPart(SaltGroup& group)
{
    vrMolecule& mol = group.mol;
    if (group.paired) {
        std::map<std::string, double> cations, anions;
        bool baseInWords = false, anionInWords = false;
        try {
            for (const Fragment& f : group.fragments) {
                if (f.part == Part::Cation) {
                    const bool base =
                        std::find(group.baseCations.begin(), group.baseCations.end(), &f) != group.baseCations.end();
                    const std::string word = base ? NameComponent(mol, f.atoms) : NameIon(mol, f.atoms);
                    baseInWords = baseInWords || (base && word.find(' ') != std::string::npos);
                    cations[word] += f.count;
                } else if (f.part == Part::Anion) {
                    const bool drawn =
                        std::find(group.acidAnions.begin(), group.acidAnions.end(), &f) == group.acidAnions.end();
                    const std::string word = NameIon(mol, f.atoms, nullptr, drawn);
                    // An ester anion's group word after the base's name ("pyridine methyl
                    // sulfate") reads as a word of the base: the two are named as drawn.
                    if (!drawn && word.find(' ') != std::string::npos && word.rfind("hydrogen ", 0) != 0 &&
                        word.rfind("dihydrogen ", 0) != 0)
                        ThrowSNException(kUnsupportedSalt);
                    anionInWords = anionInWords || (!drawn && word.find(' ') != std::string::npos);
                    anions[word] += f.count;
                }
            }
            // An ester's name before an anion of two words runs into it ("methyl glycinate
            // hydrogen sulfate" reads as one ester of both): the two are named as drawn.
            if (baseInWords && anionInWords)
                ThrowSNException(kUnsupportedSalt);
        } catch (const SNException& e) {
            // An anion with no name here (a polyacid that gives up one proton of several): the
            // acid and base are named as drawn, an adduct of the two ("... compound with ...").
            if (e.m_code == 1240)
                throw;
            for (Fragment* f : group.acidAnions)
                f->part = Part::Neutral;
            for (Fragment* f : group.baseCations)
                f->part = Part::Neutral;
            group.drawnAsAdduct = true;
            return;
        }
        // One kind on each side: the charges (or the pairing) tell the ratio.
        const bool multiply = cations.size() > 1 || anions.size() > 1;
        const std::string& anion = anions.begin()->first;
        group.text = CountedWords(cations, multiply) + " " +
            (group.halfCount.empty() ? CountedWords(anions, multiply)
                                     : SaltMultipliedWord(anion, 1, group.halfCount, EnclosedWhenMultiplied(anion)));
        return;
    }
    if (!group.ions || SaltIonTexts(group, group.text))
        return;
    vrSet ionAtoms;
    for (const Fragment& f : group.fragments)
        if (f.part == Part::Cation || f.part == Part::Anion) {
            // The copy of the ions keeps no counts.
            if (f.count != 1)
                ThrowSNException(kUnsupportedSalt);
            ionAtoms += f.atoms;
        }
    group.text = SNAssembleName(*Component(mol, ionAtoms)).name;
}

std::string SaltNeutralName(const SaltGroup& group, const Fragment& f)
{
    return f.part == Part::Ammonia ? std::string("ammonia")
                                   : NameComponent(group.drawnAsAdduct ? group.drawn : group.mol, f.atoms);
}

// The molecules the metals' salt form names: an acid, or one of several atoms with no metal, no
// noble gas and no phosphorus of three bonds.
bool SaltMetalFormNamesComponent(vrMolecule& mol, const vrSet& atoms)
{
    if (NumAcids(mol, atoms) > 0)
        return true;
    if (atoms.Count() < 2)
        return false;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int element = mol.GetAtom(a)->GetElement();
        if (qk::qkPeriodicTable::IsMetal(element) || IsNobleGas(element) ||
            (element == 15 && vrNatch(mol, a) == 3 && vrValence(mol, a) == 3))
            return false;
    }
    return true;
}

// An acid of one acidic group with one ammonia: "acetic acid, ammonia salt". Ammonia has no
// proton to take from any other molecule, and the salt word gives an acid of several groups an
// ammonium to each: those are adducts ("ethanol compound with ammonia (1:1)"). Otherwise ammonia
// joins the neutral components.
void SaltNeutralWithAmmonia(SaltGroup& group)
{
    for (const Fragment& f : group.fragments)
        if (f.part == Part::Neutral)
            group.neutral.push_back(&f);
    double ammonia = 0;
    for (const Fragment& f : group.fragments)
        if (f.part == Part::Ammonia)
            ammonia += f.count;
    std::vector<const Fragment*>& neutral = group.neutral;
    // The metal's form of the same ("acetic acid, sodium salt", "ethanol, sodium salt") is read
    // as the metal's salt of the ions, a structure other than a molecule drawn beside an
    // uncharged metal atom: where the molecule has a name of its own, it is refused as such.
    const auto loneMetal = [&](const Fragment* f) {
        const int a = f->atoms.NextMem(-1);
        return f->atoms.Count() == 1 && qk::qkPeriodicTable::IsMetal(group.mol.GetAtom(a)->GetElement()) &&
            vrValence(group.mol, a) == 0;
    };
    const auto metals = std::count_if(neutral.begin(), neutral.end(), loneMetal);
    const auto molecule = std::find_if_not(neutral.begin(), neutral.end(), loneMetal);
    if (!group.ions && metals > 0 && neutral.size() == static_cast<size_t>(metals) + 1 && (*molecule)->count == 1 &&
        SaltMetalFormNamesComponent(group.mol, (*molecule)->atoms)) {
        NameComponent(group.mol, (*molecule)->atoms);
        ThrowSNUnsupported("a molecule beside an uncharged metal atom, whose salt name reads as the metal's ions");
    }
    if (!group.Any(Part::Anion) && !group.Any(Part::Cation) && neutral.size() == 1 && neutral.front()->count == 1 &&
        ammonia == 1 && neutral.front()->atoms.Count() > 1 && NumAcids(group.mol, neutral.front()->atoms) == 1) {
        group.text = NameComponent(group.mol, neutral.front()->atoms) + ", ammonia salt";
        neutral.clear();
        return;
    }
    for (const Fragment& f : group.fragments)
        if (f.part == Part::Ammonia) {
            neutral.push_back(&f);
            group.hydrideMolecules.push_back(&f);
        }
}

// Beside neutral molecules and no ions, a hydrogen chalcogenide other than water is one more
// molecule of the adduct ("ethanol compound with hydrogen sulfide (1:1)"): it has no addend word
// as water and the hydrogen halides have. It and ammonia come after the others.
void SaltHydrogenChalcogenides(SaltGroup& group)
{
    if (group.Any(Part::Anion) || group.Any(Part::Cation) || group.neutral.empty())
        return;
    for (const Fragment& f : group.fragments)
        if (f.part == Part::Addend && IsChalcogen(group.mol.GetAtom(f.atoms.NextMem(-1))->GetElement()) &&
            group.mol.GetAtom(f.atoms.NextMem(-1))->GetElement() != 8) {
            group.hydrideMolecules.push_back(&f);
            group.neutral.push_back(&f);
        }
}

// A component is metal-like as a lone atom of valence 0 (no noble gas) or with a metal atom
// other than germanium, tin and antimony. A boron with neither a double bond nor a chalcogen
// beside it makes a boron complex.
bool SaltMetalLike(const vrMolecule& mol, const vrSet& atoms, bool& boronComplex)
{
    boronComplex = false;
    bool metal = false;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int element = mol.GetAtom(a)->GetElement();
        if (element == 5) {
            bool doubleBond = false, chalcogen = false;
            for (int k = 0; k < vrNatch(mol, a); ++k) {
                doubleBond = doubleBond || SNBondOrder(mol, vrBatch(mol, a, k)) == 2;
                chalcogen = chalcogen || IsChalcogen(mol.GetAtom(vrAatch(mol, a, k))->GetElement());
            }
            boronComplex = boronComplex || (!doubleBond && !chalcogen);
        }
        metal = metal || (qk::qkPeriodicTable::IsMetal(element) && element != 32 && element != 50 && element != 51);
    }
    if (atoms.Count() == 1) {
        const int a = atoms.NextMem(-1);
        return !IsNobleGas(mol.GetAtom(a)->GetElement()) && vrValence(mol, a) == 0;
    }
    return metal;
}

// Adducts of neutral molecules: "A compound with B (1:2)", the components named each on its own
// and ordered by name; metal-like components go together only with each other.
void SaltCompoundWith(SaltGroup& group)
{
    std::vector<const Fragment*>& neutral = group.neutral;
    if (group.ions || !group.text.empty() || neutral.size() < 2)
        return;
    size_t metalLike = 0;
    std::vector<bool> boronComplexes;
    for (const Fragment* f : neutral) {
        bool boron = false;
        metalLike += SaltMetalLike(group.mol, f->atoms, boron) ? 1 : 0;
        boronComplexes.push_back(boron);
    }
    if (metalLike != 0 && metalLike != neutral.size())
        return;
    std::map<std::string, double> names, hydrideNames;
    for (size_t k = 0; k < neutral.size(); ++k) {
        const Fragment* f = neutral[k];
        std::string name;
        try {
            name = SaltNeutralName(group, *f);
        } catch (const SNException& e) {
            // A boron complex that has no name of its own is refused as such; one that has
            // ("trifluoroborane") keeps its adduct name, which reads back.
            if (e.m_code == 1240 || !boronComplexes[k])
                throw;
            ThrowSNException(1215);
        }
        (std::find(group.hydrideMolecules.begin(), group.hydrideMolecules.end(), f) == group.hydrideMolecules.end()
             ? names
             : hydrideNames)[name] += f->count;
    }
    std::vector<std::pair<std::string, double>> ordered(names.begin(), names.end());
    ordered.insert(ordered.end(), hydrideNames.begin(), hydrideNames.end());
    // Copies of one molecule leave one name and no "compound with" to carry their count: the name
    // alone would read back as a single molecule. Drawn as one counted fragment they are refused
    // the same way.
    if (ordered.size() == 1)
        ThrowSNUnsupported(kRepeatedUnits);
    // The ratio in whole numbers: counts in halves are doubled ("(4:3)" for two to one and a half).
    const bool halves = std::any_of(ordered.begin(), ordered.end(),
                                    [](const auto& entry) { return entry.second != std::floor(entry.second); });
    std::string counts;
    int index = 0;
    for (const auto& [component, count] : ordered) {
        group.text += index == 0 ? "" : index == 1 ? " compound with " : " and ";
        group.text += component;
        counts += (index++ ? ":" : "") + std::to_string(static_cast<int>(halves ? 2 * count : count));
    }
    group.text += " (" + counts + ")";
    neutral.clear();
}

// The word of a lone addend atom with its hydrogens.
std::string SaltAddendWord(int element)
{
    if (IsHalogenElement(element))
        return "hydro" + GetHalogenFunctionalClassName(element);
    if (element == 8)
        return "hydrate";
    if (IsChalcogen(element))
        return "hydrogen " + GetChalcogenFunctionalClassName(element);
    ThrowSNException(1118);
}

// What is left: at most one kind of neutral molecule (or the ionic part) with water, hydrogen
// chalcogenides and hydrogen halides ("pyridine hydrochloride", "calcium chloride dihydrate").
void SaltAddends(SaltGroup& group)
{
    std::map<std::string, double> names, halides, chalcogenides;
    for (const Fragment* f : group.neutral)
        names[SaltNeutralName(group, *f)] += f->count;
    for (const Fragment& f : group.fragments)
        if (f.part == Part::Addend &&
            std::find(group.hydrideMolecules.begin(), group.hydrideMolecules.end(), &f) ==
                group.hydrideMolecules.end()) {
            const int element = group.mol.GetAtom(f.atoms.NextMem(-1))->GetElement();
            (IsHalogenElement(element) ? halides : chalcogenides)[SaltAddendWord(element)] += f.count;
        }
    if (names.empty() && halides.empty() && chalcogenides.empty())
        return;
    const bool ions = group.ions;
    std::string& text = group.text;
    if (names.size() > 1 || (halides.empty() && chalcogenides.empty()) || (!names.empty() && ions) ||
        (names.empty() && text.empty()) || (ions && text.empty()))
        ThrowSNException(1214);
    // Beside ions, "hydrogen sulfide" reads as the anion of that name.
    if (ions && std::any_of(chalcogenides.begin(), chalcogenides.end(), [](const auto& word) {
            return word.first != "hydrate";
        }))
        ThrowSNException(1214);
    // Two molecules to one water: "hemihydrate".
    bool small = true, two = false, oddOrOne = false;
    for (const auto* words : {&names, &halides, &chalcogenides})
        for (const auto& [word, count] : *words) {
            small = small && (count == 1 || count == 2 || count == 3);
            oddOrOne = oddOrOne || count == 1 || count == 3;
        }
    for (const auto& [word, count] : names)
        two = two || count == 2;
    // Beside a half-counted anion word the addends are counted against one base (two pyridine,
    // one sulfuric acid and one water are "pyridine hemisulfate hemihydrate"), beside two copies
    // of a salt against one copy. The counts must have a multiplier word, and beside the copies
    // one must be a half count: only that makes the reader double the salt ("sodium chloride
    // hydrate" is one of each).
    const bool counted = !group.halfCount.empty() || group.ionCopies > 1;
    const double scale = !group.halfCount.empty() ? 0.5
        : group.ionCopies > 1                     ? 1.0 / group.ionCopies
        : small && two && oddOrOne                ? 0.5
                                                  : 1;
    bool halfAddend = false;
    for (const auto* words : {&halides, &chalcogenides})
        for (const auto& [word, count] : *words) {
            const double scaled = count * scale;
            halfAddend = halfAddend || scaled == 0.5 || scaled == 1.5;
            if (counted && scaled != std::floor(scaled) && scaled != 0.5 && scaled != 1.5)
                ThrowSNUnsupported(kRepeatedUnits);
        }
    if (group.ionCopies > 1 && !halfAddend)
        ThrowSNUnsupported(kRepeatedUnits);
    for (const auto& [component, count] : names) {
        const std::string multiplier = Multiplier(count * scale);
        // A multiplied molecule is always enclosed: "bis(chloromethane)", never a prefix.
        text += (text.empty() ? "" : " ") +
            (multiplier.empty() || count * scale < 2
                 ? multiplier + component
                 : GetKisMultiplicityPrefix(static_cast<int>(count * scale)) + "(" + component + ")");
    }
    for (const auto* words : {&halides, &chalcogenides})
        for (const auto& [word, count] : *words)
            text += (text.empty() ? "" : " ") + Multiplier(count * scale) + word;
}

// The ion names of one side of a salt: name to the summed count of the fragments that gave it,
// the names enclosed when multiplied and the oxo-anion names.
struct SaltIonSide {
    std::map<std::string, double> counts;
    std::set<std::string> enclosed, oxo;
    // Names of lone atoms of charge one ("sodium", "chloride"); the names of alcoholates that
    // cite descriptors of their own.
    std::set<std::string> loneSingle, described;
    // Some ion of the side has a word of the name assembly that does not tell its charge by itself
    // (a carboxylate, an ammonium ion); a metal with its ligands is among the cations.
    bool organic = false, metalComplex = false;
    SNFragmentMap fragments;
    int structures = 0;
};

// What an ion's word tells: a lone atom's word, an inorganic anion's of the table, a metal's with
// its ligands and an alcoholate's, a thiolate's or an azanide's tell its charge; the words the name assembly gives
// other ions (carboxylates, ammonium ions) leave it to the counter-ions.
enum class IonWordKind { LoneAtom, Inorganic, MetalComplex, Alcoholate, Organic };

IonWordKind KindOfIonWord(const vrMolecule& mol, const vrSet& atoms, bool cation)
{
    int charge = 0;
    if (atoms.Count() == 1)
        return IonWordKind::LoneAtom;
    if (!PolyatomicAnionName(mol, atoms, charge).empty())
        return IonWordKind::Inorganic;
    if (cation && SNHoldsLoneMetalCation(mol, atoms, charge))
        return IonWordKind::MetalComplex;
    // An alcoholate's word, and an amine anion's, tell their charge.
    if (!cation && (HoldsAlcoholateAnion(mol, atoms, charge) || SNAzanideNitrogen(mol, atoms) >= 0))
        return IonWordKind::Alcoholate;
    return IonWordKind::Organic;
}

// The names of the ions of one sign, each from its ion name; false where one has none.
bool SaltIonSideNames(SaltGroup& group, Part part, SaltIonSide& side)
{
    for (const Fragment& f : group.fragments) {
        if (f.part != part)
            continue;
        bool enclose = false;
        const std::string word = NameIon(group.mol, f.atoms, &enclose);
        if (word.empty())
            return false;
        side.counts[word] += f.count;
        side.fragments[f.atoms] = f.count;
        if (enclose)
            side.enclosed.insert(word);
        switch (KindOfIonWord(group.mol, f.atoms, part == Part::Cation)) {
        case IonWordKind::LoneAtom:
            if (std::abs(group.mol.GetAtom(f.atoms.NextMem(-1))->GetCharge()) == 1)
                side.loneSingle.insert(word);
            break;
        case IonWordKind::MetalComplex:
            side.metalComplex = true;
            break;
        case IonWordKind::Alcoholate:
            if (CitesOwnDescriptors(group.mol, f.atoms))
                side.described.insert(word);
            break;
        case IonWordKind::Organic:
            side.organic = true;
            break;
        case IonWordKind::Inorganic:
            break;
        }
        // An oxo-anion of an element other than nitrogen and the halogens: "bis(sulfate)" but
        // "dinitrate".
        if (part == Part::Anion) {
            const vrSet roots = GetAcidAnionRoots(group.mol, f.atoms, false);
            for (int e = roots.NextMem(-1); e >= 0; e = roots.NextMem(e))
                if (e != 7 && !IsHalogenElement(e))
                    side.oxo.insert(word);
        }
    }
    side.structures = CountUniqueFrags(group.mol, side.fragments);
    return !side.counts.empty();
}

// Names in alphabetical order: locants, marks and italic descriptors do not count
// ("acetate" before "2-chloroethanoate").
std::vector<std::pair<std::string, double>> SaltAlphabetical(const std::map<std::string, double>& counts)
{
    std::vector<std::pair<std::string, double>> ordered(counts.begin(), counts.end());
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) {
        return SNLettersOfCompoundPrefix(a.first) < SNLettersOfCompoundPrefix(b.first);
    });
    return ordered;
}

// A multiplied name: the kis form and marks where it is enclosed.
std::string SaltMultipliedWord(const std::string& word, double count, const std::string& multiplier, bool enclose)
{
    if (enclose && !multiplier.empty()) {
        const int kind = GetEnclosingMarkType(word);
        return (count > 1 ? GetKisMultiplicityPrefix(static_cast<int>(count)) : multiplier) +
            ENCLOSING_MARK::GetOpen(kind) + word + ENCLOSING_MARK::GetClose(kind);
    }
    return multiplier + word;
}

// One organic cation and one anion of several atoms, drawn once each: their words are of the
// kinds the reader takes as a salt, and a component without a name refuses the salt.
bool IsOrganicIonPair(const SaltGroup& group)
{
    if (group.fragments.size() != 2)
        return false;
    for (const Fragment& f : group.fragments) {
        if (f.atoms.Count() < 2 || f.count != 1)
            return false;
        if (f.part == Part::Cation)
            for (int a = f.atoms.NextMem(-1); a >= 0; a = f.atoms.NextMem(a))
                if (qk::qkPeriodicTable::IsMetal(group.mol.GetAtom(a)->GetElement()))
                    return false;
    }
    return true;
}

// The oxidation states a cation word drops before a counted anion word, searched in this order.
const char* const kDroppedOxidationStates[] = {
    "boron(III)",    "aluminum(III)", "gallium(III)",  "carbon(IV)",    "silicon(IV)",  "germanium(IV)",
    "nitrogen(III)", "sulfur(II)",    "sulfur(IV)",    "sulfur(VI)",    "selenium(II)", "selenium(IV)",
    "selenium(VI)",  "tellurium(II)", "tellurium(IV)", "tellurium(VI)",
};

// The one cation word of a balanced salt loses the first of the oxidation states above it
// states ("gallium(III)" becomes "gallium"); false where it states none. An element that is no
// metal with a salt word of its own (boron, carbon, silicon, germanium, nitrogen, the
// chalcogens) would then name its covalent compound ("boron trichloride" is read as BCl3): such
// a salt is refused.
bool SaltDropsOxidationState(const SaltGroup& group, SaltIonSide& cations)
{
    const auto [word, count] = *cations.counts.begin();
    for (const char* state : kDroppedOxidationStates) {
        const size_t at = word.find(state);
        if (at == std::string::npos)
            continue;
        const std::string element(state, std::strchr(state, '(') - state);
        int atomicNumber = 0;
        for (const Fragment& f : group.fragments)
            if (f.part == Part::Cation)
                atomicNumber = f.atoms.Count() == 1 ? group.mol.GetAtom(f.atoms.NextMem(-1))->GetElement() : 0;
        // A metal with its ligands keeps its word; a labelled salt is refused for its labels.
        if (atomicNumber == 0 || !GetNonStandardIsotopes(group.mol, 0).IsEmpty())
            return false;
        // Drawn covalently, the oxide or sulfide of carbon or a chalcogen is that compound, and the
        // reader takes its word back as drawn ("carbon dioxide", "sulfur trioxide").
        // The words the reader takes back as the molecule drawn: carbon's oxides and sulfides
        // ("carbon oxide sulfide" too), the chalcogens' own, and the oxides of silicon and
        // germanium ("silicon disulfide" is not read).
        std::set<int> chalcogens;
        for (const Fragment& f : group.fragments)
            if (f.part == Part::Anion)
                for (int a = f.atoms.NextMem(-1); a >= 0; a = f.atoms.NextMem(a))
                    chalcogens.insert(group.mol.GetAtom(a)->GetElement());
        const bool oxides = chalcogens == std::set<int>{8};
        const bool drawnCompound = SNOxideDrawnCovalently() &&
            ((atomicNumber == 6 && (chalcogens.size() == 1 || chalcogens == std::set<int>{8, 16})) ||
             ((atomicNumber == 16 || atomicNumber == 34 || atomicNumber == 52) && chalcogens.size() == 1) ||
             ((atomicNumber == 14 || atomicNumber == 32) && oxides));
        if (!IsParentMetalElement(atomicNumber) && !drawnCompound)
            ThrowSNUnsupported(SNOxideDrawnCovalently()
                                   ? "a covalent oxide or sulfide of " + element + " of this kind"
                                   : "a lone " + element + " cation, whose salt name reads as its covalent compound");
        std::string dropped = word;
        dropped.replace(at, std::strlen(state), element);
        const bool enclosed = cations.enclosed.count(word) != 0;
        cations.counts.clear();
        cations.counts[dropped] = count;
        if (enclosed)
            cations.enclosed.insert(dropped);
        return true;
    }
    return false;
}

// The cation and anion texts of a salt's ions and the ionic part they make. With balanced
// charges one structure on a side takes no multiplier ("calcium acetate", "methanaminium
// methanesulfonate", "sodium sulfate"); otherwise counts are written, with "mono" where the
// charges do not balance ("disodium monochloride"). A lone ion of charge one counted beside an
// ion whose word does not tell its charge says its count ("disodium succinate",
// "ethane-1,2-diaminium dichloride"); half counts are not written here.
bool SaltIonTexts(SaltGroup& group, std::string& name)
{
    double q = 0;
    SNFragmentMap anionFragments;
    for (const Fragment& f : group.fragments) {
        if (f.part != Part::Cation && f.part != Part::Anion)
            continue;
        if (f.count != std::floor(f.count))
            return false;
        double charge = 0;
        for (int a = f.atoms.NextMem(-1); a >= 0; a = f.atoms.NextMem(a))
            charge += group.mol.GetAtom(a)->GetCharge();
        if (f.part == Part::Anion)
            anionFragments[f.atoms] = f.count;
        q += f.count * charge;
    }
    if (anionFragments.empty())
        return false;
    // A salt whose every ion's word tells its charge has no other road: a refusal of one of its
    // words is the salt's.
    const bool ownRoad = std::all_of(group.fragments.begin(), group.fragments.end(), [&](const Fragment& f) {
        return (f.part != Part::Cation && f.part != Part::Anion) ||
            KindOfIonWord(group.mol, f.atoms, f.part == Part::Cation) != IonWordKind::Organic;
    });
    const bool pair = IsOrganicIonPair(group) && q == 0;
    SaltIonSide cations, anions;
    try {
        if (!SaltIonSideNames(group, Part::Cation, cations) || !SaltIonSideNames(group, Part::Anion, anions))
            return false;
    } catch (const SNException& e) {
        // The time limit ends the whole naming; an ion without a name leaves other salts to the
        // roads of the whole molecule, whose refusal tells more of it.
        // No other road cites a salt's labels either: a labelled ion's refusal is the salt's.
        if (pair || ownRoad || e.m_code == 1240 || !GetNonStandardIsotopes(group.mol, 0).IsEmpty())
            throw;
        g_saltIonRefusal = e;
        return false;
    }
    const bool organic = cations.organic || anions.organic;
    // Unbalanced charges beside a word of the name assembly ("monomagnesium monoacetate") or a
    // metal with its ligands are not read back as drawn. Several anion structures beside such a
    // word are cited one after another, which the reader takes as one anion ("calcium acetate
    // propionate" reads as an acyloxy acetate). No other road names such salts.
    if (q != 0 && organic)
        ThrowSNUnsupported(kUnbalancedBesideOrganicWord);
    if (q != 0 && cations.metalComplex)
        ThrowSNUnsupported("ions whose charges do not balance beside a metal cation with its ligands");
    if (anions.structures != 1 && organic)
        ThrowSNUnsupported("anions of several kinds beside an ion whose word does not state its charge");
    // The words tell the smallest ratio that balances the charges: copies of a salt drawn apart
    // ("sodium acetate" twice) would read back as one.
    int common = 0;
    for (const auto* side : {&cations, &anions})
        for (const auto& [word, count] : side->counts) {
            // Counts beyond twenty have no multiplier the reader takes.
            if (count > 20)
                ThrowSNException(kUnsupportedSalt);
            common = std::gcd(common, static_cast<int>(count));
        }
    if (common > 1 && organic)
        ThrowSNUnsupported(kRepeatedUnits);
    // Copies of a salt of inorganic words drawn apart: the words tell one copy, and only the
    // addends, counted against it, carry the copies ("calcium chloride sesquihydrate" for two
    // calcium chloride to three water). Without them "sodium chloride" reads back as one.
    if (common > 1) {
        if (!group.Any(Part::Addend))
            ThrowSNUnsupported(kRepeatedUnits);
        for (auto* side : {&cations, &anions})
            for (auto& [word, count] : side->counts)
                count /= common;
        group.ionCopies = common;
    }
    const auto orderedAnions = SaltAlphabetical(anions.counts);
    // Of anions of several kinds at most one is multiplied ("dichloride dihydroxide"), and an
    // anion's own descriptors stand only before the last word, and there only one descriptor
    // ("titanium(II) chloride (S)-2-chloropropan-1-olate"): else the name is not read back as
    // written. The descriptors then go in front of the whole name.
    if (anions.structures > 1) {
        int multiplied = 0;
        for (size_t k = 0; k < orderedAnions.size(); ++k) {
            multiplied += orderedAnions[k].second > 1 ? 1 : 0;
            if (multiplied > 1)
                ThrowSNUnsupported("anions of several kinds with these counts");
            const std::string& word = orderedAnions[k].first;
            if (anions.described.count(word) != 0 &&
                (k + 1 < orderedAnions.size() || SNSeveralLeadingDescriptors(word)))
                ThrowSNUnsupported("descriptors on an anion word beside another anion word");
        }
    }
    if (pair) {
        const std::string& cation = cations.counts.begin()->first;
        const std::string& anion = anions.counts.begin()->first;
        if (!snatoms::EndsWith(cation, "ium") || cation.find(' ') != std::string::npos ||
            !(snatoms::EndsWith(anion, "ate") || snatoms::EndsWith(anion, "ite") || snatoms::EndsWith(anion, "ide")))
            ThrowSNException(kUnsupportedSalt);
    }
    std::string cationText, anionText;
    // With balanced charges, one cation counted once whose word states one of these oxidation
    // states drops it, and the anion's count says the ratio ("gallium trichloride"); the salt
    // then counts as paired.
    bool oxidationPaired = false;
    if (q == 0 && cations.counts.size() == 1 && cations.counts.begin()->second == 1)
        oxidationPaired = SaltDropsOxidationState(group, cations);
    auto saysCount = [&](const SaltIonSide& side, const SaltIonSide& other, const std::string& word, double count) {
        return count > 1 && other.organic && side.loneSingle.count(word) != 0;
    };
    // Several cation structures none of which is a lone ion of charge one: the reader balances
    // the anion's word against them only with its count ("ethanaminium methanaminium
    // diacetate"; without it the name is not read).
    const bool severalOrganicCations = cations.structures > 1 && cations.organic && cations.loneSingle.empty();
    for (const auto& [word, count] : SaltAlphabetical(cations.counts)) {
        const std::string multiplier = q == 0 && cations.structures == 1 && !saysCount(cations, anions, word, count)
            ? std::string()
            : (count == 0.5       ? "hemi"
                   : count == 1.5 ? "sesqui"
                                  : GetMultiplicityPrefix(static_cast<int>(count), q != 0));
        cationText += (cationText.empty() ? "" : " ") +
            SaltMultipliedWord(word, count, multiplier, cations.enclosed.count(word) != 0);
    }
    for (const auto& [word, count] : orderedAnions) {
        std::string multiplier;
        if (q != 0)
            multiplier = GetMultiplicityPrefix(static_cast<int>(count), true);
        else if (count == 0.5 || count == 1.5 || anions.structures != 1 || oxidationPaired ||
                 saysCount(anions, cations, word, count) || severalOrganicCations)
            multiplier = count == 0.5 ? "hemi"
                : count == 1.5        ? "sesqui"
                                      : GetMultiplicityPrefix(static_cast<int>(count), false);
        const bool half = multiplier == "hemi" || multiplier == "sesqui";
        const bool oxoWord =
            anions.oxo.count(word) != 0 && word.size() >= 6 && word.compare(word.size() - 5, 5, "amate") != 0;
        const bool enclose =
            anions.enclosed.count(word) != 0 || (!half && count > 1 && (oxoWord || word.compare(0, 5, "decan") == 0));
        anionText += (anionText.empty() ? "" : " ") + SaltMultipliedWord(word, count, multiplier, enclose);
    }
    name = cationText + " " + anionText;
    return true;
}

}  // namespace

std::string SNNamedObject::GetSaltName()
{
    g_saltIonRefusal.reset();
    // Polymers are named by their own road; one fragment is no salt.
    const vrMolecule& drawn = m_ownMolecule;
    if (drawn.GetNA() == 0 || drawn.HasNonStoichiometryMoleculeProperty() ||
        drawn.GetAdjInfo()->GetFragInfo()->GetNumFrags() < 2) {
        m_noSaltName = true;
        return {};
    }
    // The peptides-found flag and the amino-acid count of every named part are the object's.
    // Each naming counts its parts afresh: a second naming of the object does not add them
    // again, and a naming that fails leaves no count.
    m_aminoAcidCount = 0;
    SaltPartPeptides parts;
    struct Scope {
        SaltPartPeptides* outer;
        SNNamedObject& named;
        SaltPartPeptides& parts;
        int failures = std::uncaught_exceptions();
        ~Scope()
        {
            g_saltPartPeptides = outer;
            if (parts.found)
                named.MarkPeptidesFound();
            if (std::uncaught_exceptions() == failures)
                named.AddAminoAcidCount(parts.aminoAcids);
        }
    } const scope{g_saltPartPeptides, *this, parts};
    g_saltPartPeptides = &parts;
    SaltGroup group(drawn);
    SaltClasses(group);
    std::string name;
    // Salts of ions alone: the cation and anion texts; what they leave is the other roads'
    // (unbalanced organic salts, several organic anion kinds).
    if (!group.uncharged) {
        SaltCheckAnionAtoms(group);
        SaltIonTexts(group, name);
        m_noSaltName = name.empty();
        return name;
    }
    if (SaltDrawnPairs(group, name))
        return name;
    SaltAcidsAndBases(group);
    SaltCheckAnionAtoms(group);
    SaltIonicPart(group);
    SaltNeutralWithAmmonia(group);
    SaltHydrogenChalcogenides(group);
    SaltCompoundWith(group);
    SaltAddends(group);
    if (group.text.empty())
        ThrowSNException(1214);
    return group.text;
}

bool SNSaltWordsCiteLabels(const vrMolecule& prepared, const std::string& name)
{
    // One component holds the labels, on carbon or hydrogen atoms, and it is the one uncharged
    // component or the one anion, drawn once, of several atoms: its word cites them where the
    // reader takes them with that word, as a road's name does ("sodium acetate-2,2,2-d3").
    // Labels on a cation's word or a lone ion's ("methanaminium-15N chloride", "sodium
    // chloride-37Cl") are not read back, nor are an acid's heteroatoms the salt turns into its
    // anion's.
    const vrAdj& adj = *prepared.GetAdjInfo();
    const int fragments = adj.GetFragInfo()->GetNumFrags();
    int holder = -1;
    std::vector<int> charges(static_cast<size_t>(fragments), 0);
    for (int f = 0; f < fragments; ++f) {
        const vrSet& atoms = adj.GetAtomsInFrag(f);
        bool labelled = false;
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
            const vrAtom* atom = prepared.GetAtom(a);
            charges[static_cast<size_t>(f)] += atom->GetCharge();
            if (atom->GetMassNumber() == 0)
                continue;
            if (atom->GetElement() != 1 && atom->GetElement() != 6)
                return false;
            labelled = true;
        }
        if (!labelled)
            continue;
        if (holder >= 0 || atoms.Count() < 2 || adj.GetStoichiometryOfFrag(f) != 1)
            return false;
        holder = f;
    }
    if (holder < 0)
        return false;
    const int charge = charges[static_cast<size_t>(holder)];
    // A lone cation with labelled hydrogens is its element's word and their descriptor
    // ("ammonium-d4 chloride"), which the reader takes; a cation of several atoms is not read so.
    const vrSet& held = adj.GetAtomsInFrag(holder);
    int heavy = 0;
    for (int a = held.NextMem(-1); a >= 0; a = held.NextMem(a))
        heavy += prepared.GetAtom(a)->GetElement() != 1 ? 1 : 0;
    const bool loneCation = charge > 0 && heavy == 1;
    for (int f = 0; f < fragments; ++f) {
        const int other = charges[static_cast<size_t>(f)];
        if ((charge > 0 && !loneCation) ||
            (f != holder &&
             ((charge == 0 && other == 0 && adj.GetAtomsInFrag(f).Count() > 1) || (charge < 0 && other < 0))))
            return false;
    }
    // The uncharged component's word comes from its own naming, which cites every label or
    // refuses ("methan-d3-ol hydrate"); an anion's may come from a road that places none.
    return charge == 0 || loneCation || SNRoadNameCitesEveryLabel(prepared, name);
}

bool SNSeveralLeadingDescriptors(const std::string& word)
{
    const size_t close = word.find(')');
    return !word.empty() && word.front() == '(' && close != std::string::npos && word.find(',') < close;
}

std::string SNPlaceSaltStereoMarker(const vrMolecule& drawn, const vrMolecule& flat, const std::string& name,
                                    const std::string& marker)
{
    const vrAdj& adj = *drawn.GetAdjInfo();
    const int fragments = adj.GetFragInfo()->GetNumFrags();
    if (fragments < 2 || flat.GetNA() != drawn.GetNA())
        return marker + name;
    // The one fragment that holds the stereo element.
    int holder = -1;
    for (int f = 0; f < fragments; ++f) {
        if (!CitesOwnDescriptors(drawn, adj.GetAtomsInFrag(f)))
            continue;
        if (holder >= 0)
            return marker + name;
        holder = f;
    }
    if (holder < 0)
        return marker + name;
    const vrSet& atoms = adj.GetAtomsInFrag(holder);
    auto chargeOf = [&](const vrSet& fragment) {
        int charge = 0;
        for (int a = fragment.NextMem(-1); a >= 0; a = fragment.NextMem(a))
            charge += flat.GetAtom(a)->GetCharge();
        return charge;
    };
    const int charge = chargeOf(atoms);
    // Several descriptors after another anion's word are not read back as written.
    if (charge < 0 && SNSeveralLeadingDescriptors(marker))
        for (int f = 0; f < fragments; ++f)
            if (f != holder && chargeOf(adj.GetAtomsInFrag(f)) < 0)
                return marker + name;
    std::string word;
    try {
        word = charge != 0 ? NameIon(flat, atoms) : NameComponent(flat, atoms);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return marker + name;
    }
    // A hydrogen anion's descriptor belongs to the whole anion's word after its hydrogens.
    if (const size_t hydrogen = word.rfind("hydrogen "); hydrogen != std::string::npos)
        word.erase(0, hydrogen + 9);
    // The word ends the name, after another component's word; a descriptor before a word that
    // another anion's word follows is not read back as written ("titanium(IV) (S,Z)-...-olate
    // trichloride").
    const size_t at = word.size() < name.size() ? name.size() - word.size() : 0;
    if (word.empty() || at == 0 || name.compare(at, std::string::npos, word) != 0 || name[at - 1] != ' ')
        return marker + name;
    return name.substr(0, at) + marker + name.substr(at);
}

bool SNIsLoneMetalParent(const vrMolecule& mol, int metal)
{
    const vrAtom* atom = mol.GetAtom(metal);
    const int element = atom->GetElement();
    if (!IsParentMetalElement(element) || vrIsAtomInRing(mol, metal) || vrNatch(mol, metal) == 0 ||
        atom->GetCharge() < 0)
        return false;
    for (int k = 0; k < vrNatch(mol, metal); ++k)
        if (SNBondOrder(mol, vrBatch(mol, metal, k)) != 1 || mol.GetAtom(vrAatch(mol, metal, k))->GetElement() == 6)
            return false;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (a != metal && qk::qkPeriodicTable::IsMetal(mol.GetAtom(a)->GetElement()))
            return false;
    return true;
}

bool SNIsAminoOnLoneMetal(const vrMolecule& mol, int nitrogen)
{
    const vrAtom* atom = mol.GetAtom(nitrogen);
    return atom->GetElement() == 7 && atom->GetCharge() == 0 && vrNatch(mol, nitrogen) == 1 &&
        vrValence(mol, nitrogen) == 3 && SNIsLoneMetalParent(mol, vrAatch(mol, nitrogen, 0));
}

bool SNIsRingCationNitrogen(const vrMolecule& mol, int atom)
{
    const vrAtom* a = mol.GetAtom(atom);
    return a->GetElement() == 7 && a->GetCharge() == 1 && vrIsAtomInRing(mol, atom) && vrValence(mol, atom) == 4;
}

bool SNIsMonocycleCationNitrogen(const vrMolecule& mol, int atom)
{
    if (!SNIsRingCationNitrogen(mol, atom))
        return false;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    const int block = rings->GetAtomsRBlock(atom);
    return block >= 0 && rings->GetRBlocksRings(block, vrRingInfo::kSSSR).Count() == 1;
}

std::optional<SNException> SNTakeSaltIonRefusal()
{
    std::optional<SNException> refusal;
    refusal.swap(g_saltIonRefusal);
    return refusal;
}
