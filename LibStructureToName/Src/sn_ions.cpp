// Names of single ions and of salt components.

#include "sn_ions.h"

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_hydrideNumberingChoice.h"
#include "sn_isotopes.h"
#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_parentHydrideFusedRing.h"
#include "sn_principalGroup.h"
#include "sn_structname.h"
#include "sn_structutils.h"

#include "qkPeriodicTable.h"
#include "qkStringUtils.h"
#include "vrMolecule.h"
#include "vrPeriodicTable.h"
#include "vrRingInfo.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct AnionRow {
    int element;
    int bonding;
    int substituentBonds;  // -1: any
    const char* name;
    const char* replacementName;  // null: none
    bool final;
};

constexpr AnionRow kAnions[] = {
    {1, 0, -1, "hydride", nullptr, false},
    {5, 4, -1, "borate", "boranuida", false},
    {6, 3, -1, "methanide", nullptr, true},
    {7, 2, -1, "azanide", "azanida", true},
    {8, 1, 0, "hydroxide", nullptr, true},
    {13, 4, -1, "aluminate", "alumanuida", false},
    // GaH4- as AlH4- is ("tetrahydrogallate").
    {31, 4, -1, "gallate", nullptr, false},
    {14, 3, -1, "silanide", "silanida", true},
    {15, 6, -1, "phosphate", nullptr, false},
    {15, 2, -1, "phosphanide", "phosphanida", false},
    {32, 3, -1, "germanide", "germanida", true},
    {33, 6, -1, "arsenate", nullptr, false},
    {33, 2, -1, "arsanide", "arsanida", false},
    {50, 3, -1, "stannide", "stannida", true},
    {51, 6, -1, "antimonate", nullptr, false},
    {82, 3, -1, "plumbanide", "plumbanida", true},
    {83, 6, -1, "bismuthate", nullptr, false},
};

struct CationRow {
    int element;
    int bonding;
    const char* name;
    const char* replacementName;
};

constexpr CationRow kCations[] = {
    {7, 4, "ammonium", "azonia"},           {8, 3, "oxonium", "oxonia"},          {9, 2, "fluoronium", "fluoronia"},
    {15, 4, "phosphonium", "phosphonia"},   {16, 3, "sulfonium", "thionia"},      {17, 2, "chloronium", "chloronia"},
    {33, 4, "arsonium", "arsonia"},         {34, 3, "selenonium", "selenonia"},   {35, 2, "bromonium", "boranylia"},
    {51, 4, "antimonium", "antimonia"},     {52, 3, "telluronium", "telluronia"}, {53, 2, "iodonium", "iodonia"},
    {83, 4, "bismuthonium", "busmuthonia"},
};

// "hydro", "dihydro" ... for h hydrogens; empty for none.
std::string HydroPrefix(int h, const char* word)
{
    if (h <= 0)
        return std::string();
    return (h >= 2 ? GetMultiplicityPrefix(h, false) : std::string()) + word;
}

std::string SimpleName(int e, int charge, int bonding, int substituentBonds, bool replacement)
{
    const int h = bonding - substituentBonds;
    if (charge == -1) {
        for (const AnionRow& row : kAnions) {
            if (row.element != e || row.bonding != bonding ||
                (row.substituentBonds >= 0 && row.substituentBonds != substituentBonds))
                continue;
            if (replacement && !row.replacementName)
                ThrowSNException(1013);
            const std::string name = replacement ? row.replacementName : row.name;
            if (row.final || replacement)
                return name;
            return HydroPrefix(h, "hydro") + name;
        }
        if (!replacement) {
            if (IsHalogenElement(e) && bonding == 0)
                return GetHalogenFunctionalClassName(e);
            if ((e == 16 || e == 34 || e == 52) && bonding == 1 && substituentBonds == 0)
                return "hydrogen" + GetChalcogenFunctionalClassName(e);
        }
        ThrowSNException(1013);
    }
    if (charge == 1) {
        for (const CationRow& row : kCations)
            if (row.element == e && row.bonding == bonding)
                return replacement ? row.replacementName : row.name;
        ThrowSNException(1013);
    }
    // The element words of the multiply charged anions are of the bare atoms: "nitride" is N3-,
    // never the NH2- beside it.
    if (charge <= -2 && !replacement && h == 0) {
        if (bonding == charge + 4) {
            switch (e) {
            case 6:
                return "carbide";
            case 14:
                return "silicide";
            // "Germanide" and "stannide" are also the words of GeH3- and SnH3- (as "silanide" is
            // of SiH3-), which the bare Ge4- and Sn4- would be read back as: no word for these.
            case 82:
                return "plumbide";
            default:
                break;
            }
        } else if (bonding == charge + 3) {
            switch (e) {
            case 5:
                return "boride";
            case 7:
                return "nitride";
            // No word for Al3-: the reader keeps the hydrogens of an aluminium anion (as in
            // "tetrahydroaluminate"), so "aluminide" would come back as AlH3 3-.
            case 15:
                return "phosphide";
            case 31:
                return "gallide";
            case 33:
                return "arsenide";
            case 51:
                return "antimonide";
            case 83:
                return "bismuthide";
            default:
                break;
            }
        } else if (bonding == charge + 2 && (e == 8 || e == 16 || e == 34 || e == 52)) {
            return GetChalcogenFunctionalClassName(e);
        }
    }
    ThrowSNException(1013);
}

// The highest oxidation state the name reader builds for a metal (0: no bound kept here). A
// name with a higher one would not be read back.
int HighestReadOxidationState(int e) { return vrPeriodicTable::HighestMetalState(e); }

std::string OxidationForm(const std::string& elementName, int e, int charge, int oxidation, int h)
{
    if (const int highest = HighestReadOxidationState(e); highest > 0 && oxidation > highest)
        ThrowSNException("This structure cannot be named yet; an oxidation state above the element's highest");
    std::string name = elementName;
    if (charge < 0) {
        switch (e) {
        case 14:
            name = "silicate";
            break;
        case 32:
            name = "germanate";
            break;
        case 33:
            name = "arsenate";
            break;
        case 16:
            ThrowSNException(1013);
        default:
            name = GetHeteroatomReplacementName(e) + "te";
            break;
        }
    }
    name += "(" + GetRoman(oxidation) + ")";
    return HydroPrefix(h, "hydrido") + name;
}

bool TakesOxidationForm(int e, int charge, int bonding, int substituentBonds)
{
    if (IsAlkaliMetal(e) || IsAlkalineEarthMetal(e) || qk::qkPeriodicTable::IsTransitionOrInnerTransitionMetal(e))
        return true;
    if (charge > 0 && (qk::qkPeriodicTable::IsMetal(e) || (bonding == 0 && charge > 1)))
        return true;
    if (charge < 0 && substituentBonds > 0 && GetHeteroatomStandardBondingNumber(e) != 0) {
        const int isoelectronic = e - charge;
        return GetHeteroatomStandardBondingNumber(isoelectronic) != bonding ||
            (IsTetrelElement(e) && bonding == 3 && substituentBonds == 3);
    }
    return false;
}

// An ion of several atoms is a molecule of its own: the name assembly names it on its copy, its
// descriptors in its own word.
std::string ComponentName(const vrMolecule& mol, bool& enclose, bool& peptidesFound, int& aminoAcidCount)
{
    const SNStereoCopies free(nullptr);
    // The naming's refusals pass as they are; a time limit or a fault is no refusal of this
    // component (as 1120 it would send the salt on to other roads) and passes too.
    SNNamingAttempt attempt = SNAssembleComponentName(mol);
    // The ion's own peptide bonds, as its named object finds them first.
    peptidesFound = attempt.peptidesFound || SNArePeptidesFound(mol);
    aminoAcidCount = attempt.aminoAcidCount;
    std::string& name = attempt.name;
    if (name.empty())
        return name;
    // A multiplied name is enclosed where it cites substituents with their locants or is of
    // several words ("bis(2-chloroethanoate)", "bis(hydrogen sulfate)"), where it opens with
    // markup, and where "hydroxylamine" would run into the multiplier. The perceived parent of
    // an ion named by a road of its own does not tell its substituents (acetate's oxygens are
    // substituents of ethane there), so the name's text decides.
    const unsigned char first = static_cast<unsigned char>(name.front());
    enclose = (!std::isalpha(first) && first != '(') || name.find("hydroxylamine") != std::string::npos ||
        name.find_first_of(" -,()0123456789") != std::string::npos;
    if (name.size() > 8 && name.compare(0, 8, "hydrogen") == 0 && std::isdigit(static_cast<unsigned char>(name[8])))
        name.insert(8, "-");
    return name;
}

}  // namespace

int SNAzanideNitrogen(const vrMolecule& mol, const vrSet& atoms)
{
    int nitrogen = -1;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const vrAtom* atom = mol.GetAtom(a);
        const int element = atom->GetElement();
        if (atom->GetMassNumber() != 0 || atom->GetRadical() != 0 ||
            (element != 1 && element != 6 && element != 7 && element != 14))
            return -1;
        if (atom->GetCharge() == 0 && element != 7)
            continue;
        if (nitrogen >= 0 || element != 7 || atom->GetCharge() != -1)
            return -1;
        nitrogen = a;
    }
    return nitrogen < 0 || vrIsAtomInRing(mol, nitrogen) || vrValence(mol, nitrogen) != 2 || vrNatch(mol, nitrogen) == 0
        ? -1
        : nitrogen;
}

namespace {

// An azanide anion with carbon or silyl groups on its nitrogen: the groups in alphanumerical
// order before "azanide", as a charged parent hydride of one atom is named ("diisopropylazanide",
// "bis(trimethylsilyl)azanide", "phenylazanide"); empty for any other ion, and for one with stereo
// elements, whose group words would have to carry the descriptors.
std::string AzanideWord(const vrMolecule& mol)
{
    vrSet all;
    if (mol.GetNA() > 0)
        all.FillRange(0, mol.GetNA() - 1);
    const int nitrogen = SNAzanideNitrogen(mol, all);
    if (nitrogen < 0)
        return {};
    SNNamedObject root(mol, &mol, nullptr);
    if (SNHasStereoDescriptors(root))
        return {};
    vrSet barrier, covered;
    barrier.SetMem(nitrogen);
    covered.SetMem(nitrogen);
    std::vector<std::pair<std::string, bool>> groups;
    for (int k = 0; k < vrNatch(mol, nitrogen); ++k) {
        const int start = vrAatch(mol, nitrogen, k);
        const vrSet group = vrPath_AA(mol, start, barrier);
        if (SNBondOrder(mol, vrBatch(mol, nitrogen, k)) != 1 || group.Intersects(covered) ||
            mol.GetAtom(start)->GetElement() == 1)
            return {};
        covered += group;
        std::unique_ptr<SNParentSubstituent> substituent(
            SNParentHydride::BuildSubstituentFromAtom(&root, start, barrier, SNFindBond(mol, nitrogen, start)));
        if (!substituent)
            return {};
        const std::string word = substituent->GetStructureName();
        const auto* named = dynamic_cast<const SNNamedObjectSubstituent*>(substituent.get());
        groups.emplace_back(word, named && named->HasSubstituents());
    }
    return SNCitedGroupWords(groups) + "azanide";
}

}  // namespace

std::string GetIonName(int element, int charge, int oxidation, int bonding, int substituentBonds, bool oxidationForm,
                       bool replacement)
{
    const std::string elementName = GetElementName(element);
    if (charge == 0)
        return elementName;
    if (charge > 0 && !oxidationForm && !replacement &&
        (((element == 1 || IsAlkaliMetal(element)) && oxidation == 1) ||
         (IsAlkalineEarthMetal(element) && oxidation == 2)))
        return elementName;
    if (!replacement && TakesOxidationForm(element, charge, bonding, substituentBonds))
        return OxidationForm(elementName, element, charge, oxidation, bonding - substituentBonds);
    return SimpleName(element, charge, bonding, substituentBonds, replacement);
}

std::string GetIonName(const vrMolecule* component, const vrMolecule* whole, bool& enclose, bool& peptidesFound,
                       int& aminoAcidCount)
{
    // The component is named as a molecule of its own: nothing of the whole molecule enters it.
    (void)whole;
    enclose = false;
    const vrMolecule& mol = *component;
    if (mol.GetNA() == 0)
        ThrowSNException(1120);
    const int charge = mol.GetAtom(0)->GetCharge();
    const vrSet labelledHydrogens = GetNonStandardIsotopes(mol, 1);
    const bool singleIon = charge != 0 && (mol.GetNA() == 1 || mol.GetNA() - labelledHydrogens.Count() == 1);
    if (!singleIon) {
        // Multiplied, the word of a substituted parent is enclosed: "bis(diisopropylazanide)".
        if (std::string azanide = AzanideWord(mol); !azanide.empty()) {
            enclose = true;
            peptidesFound = false;
            aminoAcidCount = 0;
            return azanide;
        }
        return ComponentName(mol, enclose, peptidesFound, aminoAcidCount);
    }

    int c = 0;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (mol.GetAtom(a)->GetElement() != 1) {
            c = a;
            break;
        }
    }
    const int element = mol.GetAtom(0)->GetElement();
    std::string name = GetIonName(element, charge, charge, vrValence(mol, c),
                                  vrSumOfBondOrdersToAtom(mol, c) - labelledHydrogens.Count(), false, false);
    const vrAtom* central = mol.GetAtom(c);
    if (central->GetMassNumber() != 0) {
        if (central->GetElement() == 1)
            ThrowSNException(1091);
        name += "-" + GetNuclideText(central->GetElement(), central->GetMassNumber());
    }
    if (mol.GetNA() >= 2) {
        const vrSet labelled = GetNonStandardIsotopes(mol, 0);
        if (!labelled.IsEmpty()) {
            vrSet elements;
            for (int a = labelled.NextMem(-1); a >= 0; a = labelled.NextMem(a))
                elements.SetMem(mol.GetAtom(a)->GetElement());
            for (int e = elements.NextMem(-1); e >= 0; e = elements.NextMem(e)) {
                const vrSet ofElement = mol.GetAtomsOfType(e, false);
                if (!(ofElement == GetNonStandardIsotopes(mol, e)))
                    ThrowSNException(1091);
                if (e == 1 && labelled.Count() == 1)
                    ThrowSNException(1081);
            }
            name += GetIsotopeString(mol, nullptr, nullptr, nullptr, nullptr);
        }
    }
    return name;
}

bool SNRingAnionsCiteTheirHydrogen(const SNParentHydride& parent)
{
    const vrMolecule& mol = parent.GetMolecule();
    const vrSet& ring = parent.GetChainAtoms();
    vrSet anions;
    for (int a = ring.NextMem(-1); a >= 0; a = ring.NextMem(a))
        if (mol.GetAtom(a)->GetElement() == 7 && mol.GetAtom(a)->GetCharge() == -1)
            anions.SetMem(a);
    if (anions.IsEmpty())
        return true;
    // The positions the name cites as hydrogenated: a fused parent keeps its own placement.
    vrSet cited;
    if (const auto* fused = dynamic_cast<const SNParentHydrideFusedRing*>(&parent)) {
        if (const int indicated = fused->GetIndicatedHydrogenAtom(); indicated >= 0)
            cited.SetMem(indicated);
        cited += fused->GetAddedHydrogenAtoms() + fused->GetHydroAtoms();
    } else if (!parent.GetNumberingChoices().empty()) {
        const SNHydrideNumberingChoice& choice = parent.GetNumberingChoices().front();
        cited = choice.GetPrefixIndicatedHydrogenAtoms() + choice.GetSuffixIndicatedHydrogenAtoms() +
            choice.GetHydroAtoms();
    }
    return cited.IsEmpty() || (anions - cited).IsEmpty();
}

bool SNIsRingOniumChalcogen(const vrMolecule& mol, int atom)
{
    const vrAtom* a = mol.GetAtom(atom);
    if (!IsChalcogenElement(a->GetElement()) || a->GetCharge() != 1 || a->GetRadical() != 0 ||
        !vrIsAtomInRing(mol, atom) || vrNatch(mol, atom) != 3 || vrValence(mol, atom) != 3)
        return false;
    // Its ring neighbours hold no multiple bond: beside a mancude ring the cation would call for
    // another hydrogenation state of the parent's name.
    for (int k = 0; k < 3; ++k) {
        const int x = vrAatch(mol, atom, k);
        if (SNBondOrder(mol, vrBatch(mol, atom, k)) != 1 || mol.GetAtom(x)->GetElement() == 1)
            return false;
        for (int j = 0; j < vrNatch(mol, x) && vrIsBondInRing(mol, vrBatch(mol, atom, k)); ++j)
            if (SNBondOrder(mol, vrBatch(mol, x, j)) != 1)
                return false;
    }
    return true;
}

bool SNIsPyryliumChalcogen(const vrMolecule& mol, int atom)
{
    const vrAtom* a = mol.GetAtom(atom);
    if (!IsChalcogenElement(a->GetElement()) || a->GetElement() == 84 || a->GetCharge() != 1 || a->GetRadical() != 0 ||
        a->GetMassNumber() != 0 || !vrIsAtomInRing(mol, atom) || vrNatch(mol, atom) != 2 || vrValence(mol, atom) != 3)
        return false;
    const vrRingInfo* rings = vrGetRingInfo(mol);
    const int block = rings->GetAtomsRBlock(atom);
    if (block < 0)
        return false;
    const vrSet blockRings = rings->GetRBlocksRings(block, vrRingInfo::kSSSR);
    if (blockRings.Count() != 1)
        return false;
    const vrSet& ring = rings->GetRing(blockRings.NextMem(-1)).atoms;
    if (ring.Count() != 6)
        return false;
    // Mancude: every ring atom but the cation a carbon with one ring double bond.
    for (int x = ring.NextMem(-1); x >= 0; x = ring.NextMem(x)) {
        if (x == atom)
            continue;
        const vrAtom* member = mol.GetAtom(x);
        if (member->GetElement() != 6 || member->GetCharge() != 0)
            return false;
        int doubles = 0;
        for (int k = 0; k < vrNatch(mol, x); ++k)
            doubles += SNBondOrder(mol, vrBatch(mol, x, k)) == 2 && ring.IsMem(vrAatch(mol, x, k)) ? 1 : 0;
        if (doubles != 1)
            return false;
    }
    return true;
}
