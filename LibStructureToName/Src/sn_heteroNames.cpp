// Heteroatom parents. Heteromonocycles: the numbering rules for their heteroatoms and indicated
// hydrogen, the retained names of five- and six-membered rings (pyridine, furan, morpholine ...),
// the Hantzsch-Widman names of rings of 3 to 10 members (oxolane, 1,4-dioxane, 1,3,5-triazine)
// and replacement names with "cyclo" for larger saturated rings. Acyclic chains: homogeneous
// hydrides (silane, diphosphane) and chains alternating with a chalcogen (disiloxane).

#include "sn_heteroNames.h"
#include "sn_namedObject.h"

#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_ions.h"
#include "sn_lambdaNames.h"
#include "sn_numerals.h"
#include "sn_parentHydrideBridgedRing.h"
#include "sn_parentHydrideFusedRing.h"
#include "sn_parentHydrideRing.h"
#include "sn_parentHydrideSpiro.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"
#include "sn_text.h"

#include "vrAtom.h"
#include "vrBond.h"
#include "vrRingInfo.h"
#include "vrSet.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <vector>

namespace {

// What stops this road, for the refusal text.
const char* const kUnsupportedHetero = "heteroatoms in this arrangement";

bool IsNameVowel(char c) { return c != '\0' && std::strchr("aeiouyAEIOUY", c) != nullptr; }

bool IsChalcogen(int element) { return element == 8 || element == 16 || element == 34 || element == 52; }

// Hantzsch-Widman classes: A takes the "ane" form of six-membered saturated rings, C the "ine"
// forms of six-membered rings.
bool IsClassA(int element) { return IsChalcogen(element) || element == 83 || element == 80; }
bool IsClassB(int element) { return element == 7 || element == 14 || element == 32 || element == 50 || element == 82; }
bool IsClassC(int element)
{
    return element == 5 || element == 9 || element == 17 || element == 35 || element == 53 || element == 15 ||
        element == 33 || element == 51;
}

// What the first numbering of a heteromonocycle places of its indicated, added and hydro
// hydrogen; false for any other parent.
bool GetPlacedMonocycleHydrogens(const SNParentHydride& parent, SNMonocycleHydrogens& placed)
{
    const auto* monocycle = dynamic_cast<const SNParentHydrideMonocycle*>(&parent);
    return monocycle && monocycle->GetMonocycleHydrogens(placed);
}

}  // namespace

// ---- The lambda convention for parent atoms of a non-standard bonding number ----

namespace {

// Elements whose higher bonding numbers the parents here cite: the nitrogen group below
// nitrogen and the chalcogens below oxygen (as ring members).
bool LambdaCitingElement(int element)
{
    return (IsPnictogenElement(element) && element != 7) ||
        (IsChalcogenElement(element) && element != 8 && element != 84);
}

// Atoms of the skeleton beside a lambda atom: a ring's members and a chain of the same element.
bool IsLambdaSkeletalNeighbour(const vrMolecule& mol, int atom, int neighbour)
{
    const int element = mol.GetAtom(neighbour)->GetElement();
    if (element == mol.GetAtom(atom)->GetElement())
        return true;
    const vrSet bonds = vrAlpha_AB(mol, atom) & vrAlpha_AB(mol, neighbour);
    return bonds.Count() > 0 && vrIsBondInRing(mol, bonds.NextMem(-1));
}

// An oxo group on a ring sulfur, selenium or tellurium, cited as a prefix where the ring is not
// the parent ("1,1-dioxo-1lambda6-thiolan-3-yl"); as a parent the ring's oxide road names it
// first.
bool IsLambdaRingOxo(const vrMolecule& mol, int atom, int neighbour)
{
    if (const int e = mol.GetAtom(atom)->GetElement(); (e != 15 && e != 16 && e != 34 && e != 52) ||
        !vrIsAtomInRing(mol, atom) || mol.GetAtom(neighbour)->GetElement() != 8 ||
        mol.GetAtom(neighbour)->GetCharge() != 0 || vrNatch(mol, neighbour) != 1)
        return false;
    const vrSet bonds = vrAlpha_AB(mol, atom) & vrAlpha_AB(mol, neighbour);
    return bonds.Count() == 1 && SNBondOrder(mol, bonds.NextMem(-1)) == 2;
}

// An open-chain nitrogen double bonded to a ring sulfur, selenium or tellurium, the ring its
// ylidene group ("N-(1lambda4-thiolan-1-ylidene)acetamide").
bool IsLambdaRingYlideneNitrogen(const vrMolecule& mol, int atom, int neighbour)
{
    if (const int e = mol.GetAtom(atom)->GetElement(); (e != 16 && e != 34 && e != 52) || !vrIsAtomInRing(mol, atom) ||
        mol.GetAtom(neighbour)->GetElement() != 7 || mol.GetAtom(neighbour)->GetCharge() != 0 ||
        vrIsAtomInRing(mol, neighbour) || vrValence(mol, neighbour) != 3)
        return false;
    const vrSet bonds = vrAlpha_AB(mol, atom) & vrAlpha_AB(mol, neighbour);
    return bonds.Count() == 1 && SNBondOrder(mol, bonds.NextMem(-1)) == 2;
}

// A hydroxy group or an ether oxygen to carbon on a ring phosphorus, cited beside its oxo
// prefix ("2-methoxy-2-oxo-1,3,2lambda5-dioxaphospholan-4-yl").
bool IsLambdaRingPhosphorusOxygen(const vrMolecule& mol, int atom, int neighbour)
{
    const vrAtom* o = mol.GetAtom(neighbour);
    if (mol.GetAtom(atom)->GetElement() != 15 || !vrIsAtomInRing(mol, atom) || o->GetElement() != 8 ||
        o->GetCharge() != 0 || vrValence(mol, neighbour) != 2)
        return false;
    int heavy = 0;
    for (int k = 0; k < vrNatch(mol, neighbour); ++k) {
        const int x = vrAatch(mol, neighbour, k);
        const int e = mol.GetAtom(x)->GetElement();
        if (x == atom || e == 1)
            continue;
        if (e != 6 || SNBondOrder(mol, vrBatch(mol, neighbour, k)) != 1)
            return false;
        ++heavy;
    }
    return heavy <= 1;
}

}  // namespace

bool SNIsLambdaBondingAtom(const vrMolecule& mol, int atom)
{
    const vrAtom* a = mol.GetAtom(atom);
    const int element = a->GetElement();
    if (!LambdaCitingElement(element) || a->GetCharge() != 0 || a->GetRadical() != 0)
        return false;
    const int standard = GetHeteroatomStandardBondingNumber(element);
    const int valence = vrValence(mol, atom);
    if (valence <= standard || (valence - standard) % 2 != 0)
        return false;
    for (int k = 0; k < vrNatch(mol, atom); ++k) {
        const int n = vrAatch(mol, atom, k);
        const int e = mol.GetAtom(n)->GetElement();
        if (e != 1 && e != 6 && !IsHalogenElement(e) && !IsLambdaSkeletalNeighbour(mol, atom, n) &&
            !IsLambdaRingOxo(mol, atom, n) && !IsLambdaRingPhosphorusOxygen(mol, atom, n) &&
            !IsLambdaRingYlideneNitrogen(mol, atom, n))
            return false;
    }
    return true;
}

void SNCheckLambdaCited(const vrMolecule& mol, const std::string& name)
{
    int atoms = 0;
    for (int a = 0; a < mol.GetNA(); ++a)
        atoms += SNIsLambdaBondingAtom(mol, a) ? 1 : 0;
    if (atoms == 0)
        return;
    const std::string lambda = GetLambdaPrefix();
    // A descriptor inside the marks of a multiplied group stands for each of its units
    // ("1,3-bis(2,5,5-trioxohexahydro-1H-5lambda6-thieno[3,4-b]pyrrol-1-yl)").
    static const std::pair<const char*, int> kMultipliers[] = {
        {"hexakis", 6}, {"pentakis", 5}, {"tetrakis", 4}, {"tris", 3}, {"bis", 2}, {"tetra", 4}, {"tri", 3}, {"di", 2}};
    std::vector<int> factors;
    int product = 1, cited = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, lambda.size(), lambda) == 0) {
            cited += product;
            i += lambda.size() - 1;
        } else if (name[i] == '(' || name[i] == '[' || name[i] == '{') {
            int factor = 1;
            for (const auto& [word, count] : kMultipliers)
                if (const size_t n = std::char_traits<char>::length(word);
                    i >= n && name.compare(i - n, n, word) == 0) {
                    factor = count;
                    break;
                }
            factors.push_back(factor);
            product *= factor;
        } else if ((name[i] == ')' || name[i] == ']' || name[i] == '}') && !factors.empty()) {
            product /= factors.back();
            factors.pop_back();
        }
    }
    if (cited != atoms)
        ThrowSNException(1036);
}

std::string SNLambdaDescriptor(const vrMolecule& mol, int atom)
{
    if (!SNIsLambdaBondingAtom(mol, atom))
        return {};
    std::string text;
    GetLambda(vrValence(mol, atom), text);
    return text;
}

std::string SNNamedObject::GetLambdaDescriptor(int atom) const
{
    // The element, the same in every copy, rules out most atoms before the copies are walked.
    if (atom < 0 || atom >= m_ownMolecule.GetNA() || !LambdaCitingElement(m_ownMolecule.GetAtom(atom)->GetElement()))
        return {};
    if (const auto* substituent = dynamic_cast<const SNParentSubstituent*>(this); substituent && GetParent() != this &&
        atom >= 0 && static_cast<size_t>(atom) < substituent->GetSubToMoleculeAtoms().size())
        return GetParent()->GetLambdaDescriptor(substituent->GetSubToMoleculeAtoms()[static_cast<size_t>(atom)]);
    return SNLambdaDescriptor(m_ownMolecule, atom);
}

int SNNamedObject::GetIndicatedHydrogenAtom() const
{
    const SNParentHydride& parent = GetParentBaseChain();
    if (const auto* bridged = dynamic_cast<const SNParentHydrideBridgedFusedRing*>(&parent))
        return bridged->GetIndicatedHydrogenAtom();
    if (parent.GetBaseType() == baseTypeFusedRing) {
        const auto* fused = dynamic_cast<const SNParentHydrideFusedRing*>(&parent);
        return fused ? fused->GetIndicatedHydrogenAtom() : -1;
    }
    // A heteromonocycle's numbering places it; a spiro union of components places it in each
    // component's numbering.
    SNMonocycleHydrogens placed;
    if (!GetPlacedMonocycleHydrogens(parent, placed))
        return -1;
    if (placed.several)
        ThrowSNUnsupported(kUnsupportedHetero);
    return placed.indicated;
}

bool SNNamedObject::RingKetonesArePrefixes() const
{
    // Ring ketones name the suffix only when a ketone is the principal group; beside a senior
    // group, and in a substituent group, they are oxo or thioxo prefixes.
    return IsSubstituent() || (m_principalKind != baseTypeNone && m_principalKind != baseTypeKetone);
}

bool SNNamedObject::RingIminesAreSuffixes() const { return !IsSubstituent() && m_principalKind == baseTypeImine; }

vrSet SNNamedObject::GetMonocycleAddedHydrogenAtoms() const
{
    SNMonocycleHydrogens placed;
    if (!GetPlacedMonocycleHydrogens(GetParentBaseChain(), placed) || placed.hydro.Count() > 0)
        return vrSet();
    return placed.added;
}

int SNNamedObject::GetMonocyclePairedKetoneHydrogen() const
{
    SNMonocycleHydrogens placed;
    if (!GetPlacedMonocycleHydrogens(GetParentBaseChain(), placed) || placed.ketones.Count() == 0 ||
        placed.added.Count() > 0)
        return -2;
    return placed.indicated;
}

SNNamedObject::MonocycleHydro SNNamedObject::GetMonocycleHydro() const
{
    MonocycleHydro result;
    SNMonocycleHydrogens placed;
    if (!GetPlacedMonocycleHydrogens(GetParentBaseChain(), placed) || placed.hydro.Count() == 0)
        return result;
    result.usable = true;
    result.indicated = placed.indicated;
    result.hydro = placed.hydro;
    result.ketones = placed.ketones;
    result.added = placed.added;
    return result;
}

void SNNamedObject::FindLowestHeteroatomLocants()
{
    SNParentHydride& parent = GetParentBaseChain();
    // The ketones decide the fused parent's hydrogenation state, which its numbering follows.
    if (auto* fusedParent = dynamic_cast<SNParentHydrideFusedRing*>(&parent))
        fusedParent->SetKetonesArePrefixes(RingKetonesArePrefixes(), RingIminesAreSuffixes());
    else if (auto* bridgedParent = dynamic_cast<SNParentHydrideBridgedFusedRing*>(&parent))
        bridgedParent->SetKetonesArePrefixes(RingKetonesArePrefixes());
    const vrSet& hetero = parent.GetHeteroatoms();
    // An assembly's junctions take the lowest locants its components' numberings allow, after
    // the indicated hydrogen of mancude units that cite it: each unit keeps the numbering its
    // name has alone ("1,1'-dimethyl-1H,1'H-5,5'-bipyrazole", not "2,2'-dimethyl-2H,2'H-3,3'-").
    if (parent.IsRingAssembly() && SNAssemblyUnitsCiteIndicatedHydrogen(parent))
        parent.FindLowestIndicatedHydrogenLocants(nullptr);
    if (parent.IsRingAssembly()) {
        std::map<int, int> junctions;
        const vrSet& atoms = parent.GetChainAtoms();
        const vrRingInfo* rings = vrGetRingInfo(m_ownMolecule);
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            if (((vrAlpha_AA(m_ownMolecule, a) & atoms) - rings->GetRBlocksAtoms(rings->GetAtomsRBlock(a))).Count() > 0)
                junctions[a] = 1;
        parent.FindLowestAtomLocants(junctions, true);
    }
    auto* fused = dynamic_cast<SNParentHydrideFusedRing*>(&parent);
    // The heteroatoms of a chain named by skeletal replacement come first as well, together and
    // then in the order of the chain's seniority table ("2,5-dioxa-8-thianonane").
    const bool replacementChain = !parent.IsRing() && parent.GetBaseType() == baseTypeHeterochain &&
        hetero.Count() > 0 && hetero.Count() < parent.GetChainAtoms().Count();
    if (!replacementChain &&
        (!parent.IsRing() ||
         (hetero.Count() == 0 && !fused && !dynamic_cast<SNParentHydrideBridgedFusedRing*>(&parent))))
        return;
    parent.FindLowestHeteroatomLocants();
    // A fused parent's indicated hydrogen may sit at one of several saturated positions.
    if (auto* bridged = dynamic_cast<SNParentHydrideBridgedFusedRing*>(&parent))
        bridged->FindLowestIndicatedHydrogen();
    else if (fused)
        fused->FindLowestIndicatedHydrogen();
    else if (auto* monocycle = dynamic_cast<SNParentHydrideMonocycle*>(&parent);
             monocycle && monocycle->PlacesMonocycleHydrogens())
        monocycle->FindLowestPlacedIndicatedHydrogenLocants();
}

bool SNIsHantzschWidmanElement(int element) { return IsClassA(element) || IsClassB(element) || IsClassC(element); }

bool SNHantzschWidmanWithoutLocants(int elementKinds, int heteroatoms, int size)
{
    return elementKinds == 1 && heteroatoms >= size - 1;
}

std::string SNHantzschWidmanName(const std::vector<std::pair<int, int>>& elements, int size, bool saturated,
                                 bool& endingFlag)
{
    bool nitrogen = false;
    for (const auto& [element, count] : elements) {
        if (!SNIsHantzschWidmanElement(element))
            ThrowSNException(1112);
        nitrogen = nitrogen || element == 7;
    }
    if (elements.empty())
        ThrowSNException(1104);
    // A ring holding nitrogen takes the "iridine", "irine", "etidine" and "olidine" forms.
    std::string stem;
    switch (size) {
    case 3:
        stem = saturated ? (nitrogen ? "iridi" : "ira") : (nitrogen ? "iri" : "ire");
        break;
    case 4:
        stem = saturated ? (nitrogen ? "etidi" : "eta") : "ete";
        break;
    case 5:
        stem = saturated ? (nitrogen ? "olidi" : "ola") : "ole";
        break;
    case 6: {
        // The last-cited heteroatom decides the six-membered forms.
        const int least = elements.back().first;
        stem = saturated ? (IsClassA(least) ? "a" : "ina") : (IsClassC(least) ? "ini" : "i");
        break;
    }
    case 7:
        stem = saturated ? "epa" : "epi";
        break;
    case 8:
        stem = saturated ? "oca" : "oci";
        break;
    case 9:
        stem = saturated ? "ona" : "oni";
        break;
    case 10:
        stem = saturated ? "eca" : "eci";
        break;
    default:
        ThrowSNException(1104);
    }
    if (!saturated && (size == 4 || size == 5))
        endingFlag = false;
    std::string prefix;
    for (const auto& [element, count] : elements) {
        std::string multiplier = GetMultiplicityPrefix(count, false);
        const std::string& replacement = GetHeteroatomReplacementName(element, false);
        if (!multiplier.empty() && !replacement.empty() && multiplier.back() == replacement.front())
            multiplier.pop_back();  // "tetra" + "aza": "tetraza"
        const std::string word = multiplier + replacement;
        // A prefix's final "a" goes before a vowel: "oxa" + "aza" gives "oxaza", "ioda" + "oxa"
        // "iodoxa".
        if (!prefix.empty() && !word.empty() && prefix.back() == 'a' && IsNameVowel(word.front()))
            prefix.pop_back();
        prefix += word;
    }
    if (!prefix.empty() && IsNameVowel(prefix.back()) && IsNameVowel(stem.front()))
        prefix.pop_back();
    return prefix + stem;
}

std::string SNNamedObject::GetHantzschWidmanName(const vrSet& heteroatoms, bool& endingFlag, std::string& locants)
{
    SNParentHydride& parent = GetParentBaseChain();
    const vrMolecule& mol = m_ownMolecule;
    const int size = GetNumAtoms();
    for (int h = heteroatoms.NextMem(-1); h >= 0; h = heteroatoms.NextMem(h))
        if (!SNIsHantzschWidmanElement(mol.GetAtom(h)->GetElement()))
            ThrowSNException(1112);

    // The elements senior first, and the locants of each.
    std::vector<std::pair<int, int>> elements;
    std::string locantText;
    bool singleLocantOne = false;
    vrSet left = heteroatoms;
    while (left.Count() > 0) {
        const int element = mol.GetAtom(GetPreferredHeteroatom(mol, left))->GetElement();
        vrSet ofElement;
        for (int h = heteroatoms.NextMem(-1); h >= 0; h = heteroatoms.NextMem(h))
            if (mol.GetAtom(h)->GetElement() == element)
                ofElement.SetMem(h);
        const int count = ofElement.Count();
        // Bonding numbers are cited with their locants.
        bool lambda = false;
        for (int h = ofElement.NextMem(-1); h >= 0; h = ofElement.NextMem(h))
            lambda = lambda || !GetLambdaDescriptor(h).empty();
        const bool skipLocants = !lambda && ofElement == heteroatoms && SNHantzschWidmanWithoutLocants(1, count, size);
        if (!skipLocants) {
            std::multimap<SNLocant, int> cited;
            for (int h = ofElement.NextMem(-1); h >= 0; h = ofElement.NextMem(h))
                cited.emplace(GetAtomLocant(h), h);
            for (const auto& [locant, atom] : cited) {
                if (!locantText.empty())
                    locantText += ",";
                locantText += locant.Get() + GetLambdaDescriptor(atom);
                singleLocantOne = singleLocantOne || (locant == 1 && !lambda);
            }
            if (cited.size() > 1)
                singleLocantOne = false;
        }
        elements.emplace_back(element, count);
        left = left - ofElement;
    }
    const std::string name = SNHantzschWidmanName(elements, size, parent.IsSaturated(), endingFlag);
    if (singleLocantOne && heteroatoms.Count() == 1)
        locantText.clear();
    locants = locantText.empty() ? std::string() : locantText + "-";
    m_hantzschWidmanName = true;
    return name;
}

std::string SNNamedObject::GetHeteroMonocycleStem(bool& endingFlag, std::string& front)
{
    SNParentHydride& parent = GetParentBaseChain();
    if (parent.IsRingAssembly() || parent.GetNumRingBlocks() > 1)
        ThrowSNUnsupported(kUnsupportedHetero);
    const vrMolecule& mol = m_ownMolecule;
    const vrSet& ringAtoms = parent.GetChainAtoms();
    const vrSet& ringBonds = parent.GetChainBonds();
    const vrSet& hetero = parent.GetHeteroatoms();
    const int n = ringAtoms.Count();

    // Ring checks: no cumulated double bonds, no triple bonds.
    for (int b = ringBonds.NextMem(-1); b >= 0; b = ringBonds.NextMem(b)) {
        if (SNBondOrder(mol, b) < 2)
            continue;
        const vrBond* bond = mol.GetBond(b);
        const vrSet around =
            ((vrAlpha_AB(mol, bond->GetAtom1()) | vrAlpha_AB(mol, bond->GetAtom2())) & ringBonds) - vrMakeSet(b);
        for (int o = around.NextMem(-1); o >= 0; o = around.NextMem(o))
            if (SNBondOrder(mol, o) >= 2)
                ThrowSNException(1110);
    }
    if (parent.GetTripleBondCount() > 0)
        ThrowSNException(1109);

    const bool saturated = parent.IsSaturated();
    // A saturated ring's name (retained, Hantzsch-Widman or replacement) cites no indicated
    // hydrogen: the parent is numbered again without it before any locant is read.
    if (saturated) {
        m_noIndicatedHydrogen = true;
        parent.AssignIndicatedHydrogens();
        ForceRecalculationOfLocants();
    }
    // The numbering places the indicated hydrogen, the added hydrogen of ring ketones and the
    // hydro prefixes of a partly hydrogenated ring, which keeps the mancude name
    // (pyrimidine-2,4(1H,3H)-dione, 2,3-dihydrofuran, 1,3-dihydro-2H-imidazol-2-one).
    // A ring of more than ten atoms is named by replacement prefixes on its cycloalkane, whose ene
    // endings cite the double bonds: no hydrogen is placed.
    const bool replacement = n > 10;
    SNMonocycleHydrogens placed;
    if (!saturated && !replacement && !GetPlacedMonocycleHydrogens(parent, placed))
        ThrowSNUnsupported(kUnsupportedHetero);
    const bool mancude = !saturated && !replacement && placed.hydro.Count() == 0;
    const MonocycleHydro hydro = saturated || mancude || replacement ? MonocycleHydro() : GetMonocycleHydro();
    // Hydro prefixes come in pairs; an odd count is left where no indicated hydrogen is cited.
    if (hydro.hydro.Count() % 2 != 0)
        ThrowSNUnsupported(kUnsupportedHetero);
    // Hydro prefixes are substituents of the parent, cited next to it after the alphabetized
    // prefixes, as on fused parents. The indicated hydrogen, the bonding number and the
    // heterocycle's locants stand between them and the stem, each kept apart.
    std::string indicated, bondingNumber, heteroLocants;
    auto withHydro = [&](std::string stem) {
        m_indicatedHydrogenPrefix = indicated;
        m_lambdaPrefix = bondingNumber;
        m_heterocycleLocants = heteroLocants;
        return stem;
    };

    const int hydrogen = GetIndicatedHydrogenAtom();
    if (hydrogen >= 0) {
        indicated = GetAtomLocant(hydrogen).Get() + "<i>H</i>-";
        front = indicated;
    }
    // Bonding numbers are cited in Hantzsch-Widman and replacement names, on rings that need no
    // indicated or added hydrogen.
    bool lambdaRing = false;
    for (int h = hetero.NextMem(-1); h >= 0; h = hetero.NextMem(h))
        lambdaRing = lambdaRing || !GetLambdaDescriptor(h).empty();
    // A partly hydrogenated ring of one heteroatom keeps its own name, the bonding number on that
    // atom's locant after the hydro prefixes and indicated hydrogen
    // ("2,3-dihydro-1lambda6-thiophen-3-yl", "3,6-dihydro-2H-1lambda6-thiopyran-3-yl").
    // The mancude five-membered rings of one sulfur, selenium or tellurium keep their retained
    // names too ("1,1-dioxo-1lambda6-thiophen-3-yl"): "thiole" is not their name.
    const auto retainedLambdaChalcogenRing = [&]() {
        if (!mancude || ringAtoms.Count() != 5 || hetero.Count() != 1)
            return false;
        const int e = mol.GetAtom(hetero.NextMem(-1))->GetElement();
        return e == 16 || e == 34 || e == 52;
    };
    const bool lambdaHydro = lambdaRing && (hydro.usable || retainedLambdaChalcogenRing()) && hetero.Count() == 1 &&
        GetMonocycleAddedHydrogenAtoms().Count() == 0;
    if (lambdaRing && !lambdaHydro && (hydrogen >= 0 || hydro.usable || GetMonocycleAddedHydrogenAtoms().Count() > 0))
        ThrowSNException(1036);
    if (lambdaHydro) {
        const int h = hetero.NextMem(-1);
        bondingNumber = GetAtomLocant(h).Get() + GetLambdaDescriptor(h) + "-";
        front += bondingNumber;
    }

    if (replacement) {
        // Replacement names: "1,4,7,10-tetraoxacyclododecane",
        // "1,4,8,11-tetraazacyclotetradeca-4,11-diene" (the caller adds the ending). A bonding
        // number beside ene endings would need its locant kept: not written.
        if (!saturated && lambdaRing)
            ThrowSNUnsupported(kUnsupportedHetero);
        vrSet atoms = ringAtoms;
        const std::string prefixes = NameHeteroatoms(atoms, true, true, endingFlag, false, !IsSubstituent());
        std::string stem = prefixes + "cyclo" + GetMultiplicityPrefix(n, false);
        size_t firstLetter = 0;
        while (firstLetter < stem.size() && !std::isalpha(static_cast<unsigned char>(stem[firstLetter])))
            ++firstLetter;
        heteroLocants = stem.substr(0, firstLetter);
        front += heteroLocants;
        return withHydro(stem.substr(firstLetter));
    }

    // Heteroatoms at the two ends of the ring numbering and how far apart they are.
    const int h1 = hetero.NextMem(-1);
    int h2 = h1;
    for (int h = hetero.NextMem(-1); h >= 0; h = hetero.NextMem(h))
        h2 = h;
    const vrSet near1 = vrAlpha_AA(mol, h1) & ringAtoms;
    const vrSet near2 = vrAlpha_AA(mol, h2) & ringAtoms;
    const bool adjacent = near1.IsMem(h2);
    const bool meta = !adjacent && (near1 & near2).Count() == 1;
    const bool para = !adjacent && (near1 & near2).Count() == 0;
    int nitrogens = 0, chalcogens = 0, oxygens = 0, sulfurs = 0;
    int lone = 0;
    for (int h = hetero.NextMem(-1); h >= 0; h = hetero.NextMem(h)) {
        lone = mol.GetAtom(h)->GetElement();
        nitrogens += lone == 7 ? 1 : 0;
        chalcogens += IsChalcogen(lone) ? 1 : 0;
        oxygens += lone == 8 ? 1 : 0;
        sulfurs += lone == 16 ? 1 : 0;
    }
    const int count = hetero.Count();
    auto chalcogenPrefix = [&]() -> std::string {
        for (int h = hetero.NextMem(-1); h >= 0; h = hetero.NextMem(h))
            if (const int e = mol.GetAtom(h)->GetElement(); IsChalcogen(e) && e != 8)
                return GetChalcogenBaseName(e);
        return {};
    };

    std::string stem;
    if (lambdaRing && !lambdaHydro) {
        // No retained name cites a bonding number: the Hantzsch-Widman name below does.
    } else if (saturated && n == 6) {
        if (count == 1 && nitrogens == 1)
            stem = "piperidi";
        else if (count == 2 && nitrogens == 2 && para)
            stem = "piperazi";
        else if (count == 2 && nitrogens == 1 && chalcogens == 1 && para) {
            stem = chalcogenPrefix() + "morpholi";
            // Bound through its nitrogen, the prefix is morpholino (thiomorpholino ...).
            if (IsSubstituent()) {
                vrSet ringNitrogen;
                for (int h = hetero.NextMem(-1); h >= 0; h = hetero.NextMem(h))
                    if (mol.GetAtom(h)->GetElement() == 7)
                        ringNitrogen.SetMem(h);
                if (GetAttachmentAtoms() == ringNitrogen) {
                    stem += "no";
                    endingFlag = false;
                }
            }
        }
    } else if (saturated && n == 5) {
        if (count == 1 && nitrogens == 1)
            stem = "pyrrolidi";
        else if (count == 2 && nitrogens == 2)
            stem = adjacent ? "pyrazolidi" : "imidazolidi";
        else if (count == 2 && nitrogens == 1 && (oxygens == 1 || sulfurs == 1))
            stem = std::string(adjacent ? (oxygens ? "isoxazol" : "isothiazol") : (oxygens ? "oxazol" : "thiazol")) +
                "idi";
    } else if ((mancude || hydro.usable) && n == 6) {
        if (count == 1 && nitrogens == 1)
            stem = "pyridi";
        else if (count == 1 && IsChalcogen(lone)) {
            stem = chalcogenPrefix() + "pyran";
            endingFlag = false;
        } else if (count == 2 && nitrogens == 2)
            stem = adjacent ? "pyridazi" : meta ? "pyrimidi" : "pyrazi";
    } else if ((mancude || hydro.usable) && n == 5) {
        if (count == 1) {
            switch (lone) {
            case 7:
                stem = "pyrrole";
                endingFlag = false;
                break;
            case 8:
                stem = "furan";
                endingFlag = false;
                break;
            case 16:
                stem = "thiophe";
                break;
            case 34:
                stem = "selenophe";
                break;
            case 52:
                stem = "tellurophe";
                break;
            default:
                break;
            }
        } else if (count == 2 && nitrogens == 2) {
            stem = adjacent ? "pyrazole" : "imidazole";
            endingFlag = false;
        } else if (count == 2 && nitrogens == 1 && (oxygens == 1 || sulfurs == 1)) {
            stem =
                std::string(adjacent ? (oxygens ? "isoxazol" : "isothiazol") : (oxygens ? "oxazol" : "thiazol")) + "e";
            endingFlag = false;
        }
    }
    if (!stem.empty())
        return withHydro(stem);

    stem = GetHantzschWidmanName(hetero, endingFlag, heteroLocants);
    front += heteroLocants;
    return withHydro(stem);
}

bool IsAcyclicParentElement(int element)
{
    switch (element) {
    case 5:
    case 14:
    case 15:
    case 32:
    case 33:
    case 50:
    case 51:
    case 82:
        return true;
    default:
        return false;
    }
}

std::string SNNamedObject::NameHeteroatoms(vrSet& atoms, bool useReplacementNames, bool omitLocantOne, bool& ending,
                                           bool acceptChargedAtoms, bool ringCations) const
{
    (void)ending;
    const vrMolecule& mol = m_ownMolecule;
    // Seniority, then the word, then the locants of the atoms it names.
    std::map<int, std::map<std::string, std::multimap<SNLocant, int>>> entries;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const vrAtom* atom = mol.GetAtom(a);
        const int element = atom->GetElement();
        if (element == 6 || element == 1)
            continue;
        // Ions and radicals take names of their own, which are not written here; a ring nitrogen
        // with a fourth bond, or a ring chalcogen with a third, is the parent's cationic centre,
        // whose "ium" ending the principal group writes ("1-azabicyclo[2.2.2]octan-1-ium",
        // "1-methylthiolan-1-ium").
        const bool ringCation = ringCations &&
            ((element == 7 && atom->GetCharge() == 1 && atom->GetRadical() == 0 && vrValence(mol, a) == 4) ||
             SNIsRingOniumChalcogen(mol, a));
        const bool lambda = !ringCation && !GetLambdaDescriptor(a).empty();
        if (!ringCation && !lambda &&
            ((atom->GetCharge() != 0 && !acceptChargedAtoms) || atom->GetRadical() != 0 ||
             vrValence(mol, a) != GetHeteroatomStandardBondingNumber(element)))
            ThrowSNUnsupported(kUnsupportedHetero);
        std::string word;
        if (useReplacementNames || IsHalogenElement(element))
            word = GetHeteroatomReplacementName(element, IsSubstituent());
        else if (element == 13)
            word = "aluma";
        else if (element == 49)
            word = "indiga";
        else
            word = GetHeteroatomSubstitutionName(element, IsSubstituent());
        entries[GetHeterocycleHeteroatomSeniority(element)][word].emplace(GetAtomLocant(a), a);
    }
    const SNParentHydride& parent = GetParentBaseChain();
    std::string text;
    for (const auto& [seniority, words] : entries)
        for (const auto& [word, cited] : words) {
            const int count = static_cast<int>(cited.size());
            // A lone heteroatom at position 1 of a single ring needs no locant.
            const bool omit = count == GetNumAtoms() ||
                (omitLocantOne && entries.size() == 1 && words.size() == 1 && count == 1 && cited.begin()->first == 1 &&
                 !parent.IsRingAssembly());
            std::string locants;
            if (!omit)
                for (const auto& [locant, atom] : cited) {
                    locants += (locants.empty() ? "" : ",") + locant.Get() + GetLambdaDescriptor(atom);
                    atoms.SetMem(atom, false);
                }
            else if (count == 1)
                // A one-atom parent cites its bonding number without a locant ("lambda5-stibane").
                locants = GetLambdaDescriptor(cited.begin()->second);
            else
                for (const auto& [locant, atom] : cited)
                    if (!GetLambdaDescriptor(atom).empty())
                        ThrowSNException(1036);
            if (!text.empty())
                text += "-";
            if (!locants.empty())
                locants += "-";
            text += locants + (count >= 2 ? GetMultiplicityPrefix(count, false) : std::string()) + word;
        }
    return text;
}

std::string SNNamedObject::GetHeterochainStem(bool& endingFlag)
{
    const SNParentHydride& parent = GetParentBaseChain();
    const vrMolecule& mol = m_ownMolecule;
    const vrSet& chain = parent.GetChainAtoms();
    if (chain.Count() == 0)
        ThrowSNException(1186);
    const int first = chain.NextMem(-1);
    const int element = mol.GetAtom(first)->GetElement();
    bool homogeneous = true;
    for (int a = chain.NextMem(-1); a >= 0; a = chain.NextMem(a))
        homogeneous = homogeneous && mol.GetAtom(a)->GetElement() == element;
    const int n = chain.Count();
    if (!homogeneous) {
        for (int a = chain.NextMem(-1); a >= 0; a = chain.NextMem(a))
            if (!GetLambdaDescriptor(a).empty())
                ThrowSNException(1036);
        bool carbon = false;
        for (int a = chain.NextMem(-1); a >= 0 && !carbon; a = chain.NextMem(a))
            carbon = mol.GetAtom(a)->GetElement() == 6;
        if (!carbon)
            return GetAlternatingChainStem();
        // A chain of carbon and heteroatoms is named as its carbon chain behind the replacement
        // prefixes of its heteroatoms ("2,5,8,11-tetraoxadodecane"); the empty stem asks for it.
        // Only an unbranched acyclic chain with both ends of a terminating element takes it.
        int ends = 0;
        for (int a = chain.NextMem(-1); a >= 0; a = chain.NextMem(a)) {
            const int inChain = (vrAlpha_AA(mol, a) & chain).Count();
            if (vrIsAtomInRing(mol, a) || inChain > 2 || inChain == 0)
                ThrowSNUnsupported(kUnsupportedHetero);
            if (inChain == 1) {
                if (!GetHeterochainTerminators().IsMem(mol.GetAtom(a)->GetElement()))
                    ThrowSNUnsupported(kUnsupportedHetero);
                ++ends;
            }
        }
        if (ends != 2)
            ThrowSNUnsupported(kUnsupportedHetero);
        vrSet atoms = chain;
        m_lambdaPrefix = NameHeteroatoms(atoms, true, false, endingFlag, false);
        return {};
    }
    if (n == 1) {
        vrSet atoms = chain;
        std::string text = NameHeteroatoms(atoms, false, false, endingFlag, false);
        // An acyclic pnictogen hydride is "phosphane", not "phosphine".
        for (const auto& [from, to] : {std::pair<const char*, const char*>{"phosphi", "phospha"},
                                       {"arsi", "arsa"},
                                       {"stibi", "stiba"},
                                       {"bismuthi", "bismutha"}})
            if (const size_t at = text.size() - std::min(text.size(), std::strlen(from));
                text.compare(at, std::string::npos, from) == 0 && (at == 0 || text[at - 1] == '-'))
                text.replace(at, std::string::npos, to);
        // The bonding number of the lone atom ("lambda5-" of "lambda5-phosphanyl") stands in front of
        // the stem, as the text cited right before the parent's name.
        if (const std::string lambda = GetLambdaDescriptor(first) + "-";
            lambda.size() > 1 && text.rfind(lambda, 0) == 0) {
            m_lambdaPrefix = lambda;
            text.erase(0, lambda.size());
        }
        return text;
    }
    // Chains of several atoms cite no bonding numbers here.
    for (int a = chain.NextMem(-1); a >= 0; a = chain.NextMem(a))
        if (!GetLambdaDescriptor(a).empty())
            ThrowSNException(1036);
    if (!IsAcyclicParentElement(element))
        ThrowSNUnsupported(kUnsupportedHetero);
    if (element == 5)
        ThrowSNException(1198);
    std::string text = GetMultiplicityPrefix(n, false) + GetHeteroatomSubstitutionName(element, IsSubstituent());
    if (IsNameVowel(text.back()))
        text.back() = 'a';
    return text;
}

std::vector<vrSet> SNNamedObject::GetSeniorHeterochains(const vrMolecule& mol) const
{
    int best = 999;
    int bestElement = 0;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int element = mol.GetAtom(a)->GetElement();
        if (!vrIsAtomInRing(mol, a) && IsAcyclicParentElement(element) &&
            GetBaseChainHeteroatomSeniority(element) < best) {
            best = GetBaseChainHeteroatomSeniority(element);
            bestElement = element;
        }
    }
    if (bestElement == 0)
        return {};
    // A ring holding an element as senior wins: rings are senior to chains.
    for (int a = 0; a < mol.GetNA(); ++a) {
        const int element = mol.GetAtom(a)->GetElement();
        if (element != 6 && vrIsAtomInRing(mol, a) && GetBaseChainHeteroatomSeniority(element) <= best)
            return {};
    }
    std::vector<vrSet> chains = GetLongestChains(mol, -1, bestElement);
    // An alternating chain (Si-O-Si-O-Si) wins only with more skeletal atoms: at equal length
    // the chain with more atoms of the senior element does.
    const std::vector<vrSet> alternating = GetLongestAlternatingChains(mol, bestElement);
    if (!alternating.empty() && (chains.empty() || alternating.front().Count() > chains.front().Count()))
        return alternating;
    return chains;
}

bool IsAlternatingChainBridge(const vrMolecule& mol, int atom)
{
    const int element = mol.GetAtom(atom)->GetElement();
    if (!IsChalcogen(element) || vrIsAtomInRing(mol, atom) || vrNatch(mol, atom) != 2 || vrValence(mol, atom) != 2)
        return false;
    const int one = vrAatch(mol, atom, 0);
    const int two = vrAatch(mol, atom, 1);
    const int partner = mol.GetAtom(one)->GetElement();
    return partner == mol.GetAtom(two)->GetElement() && IsAcyclicParentElement(partner) && !vrIsAtomInRing(mol, one) &&
        !vrIsAtomInRing(mol, two) && AlternatingHeteroPriority(partner) > AlternatingHeteroPriority(element) &&
        SNBondOrder(mol, SNFindBond(mol, atom, one)) == 1 && SNBondOrder(mol, SNFindBond(mol, atom, two)) == 1;
}

std::vector<vrSet> SNNamedObject::GetLongestAlternatingChains(const vrMolecule& mol, int element)
{
    std::vector<vrSet> chains;
    size_t longest = 3;  // at least terminal, inner, terminal
    for (const int inner : {8, 16, 34, 52}) {
        // The chain atoms outside rings form a forest: one path joins two ends.
        vrSet members;
        for (int a = 0; a < mol.GetNA(); ++a) {
            const int e = mol.GetAtom(a)->GetElement();
            if ((e == element && !vrIsAtomInRing(mol, a)) ||
                (e == inner && IsAlternatingChainBridge(mol, a) &&
                 mol.GetAtom(vrAatch(mol, a, 0))->GetElement() == element))
                members.SetMem(a);
        }
        // Only bonds between the two elements belong to an alternating chain.
        auto next = [&](int a) {
            vrSet out;
            const vrSet near = vrAlpha_AA(mol, a) & members;
            for (int b = near.NextMem(-1); b >= 0; b = near.NextMem(b))
                if (mol.GetAtom(b)->GetElement() != mol.GetAtom(a)->GetElement())
                    out.SetMem(b);
            return out;
        };
        for (int from = members.NextMem(-1); from >= 0; from = members.NextMem(from)) {
            if (mol.GetAtom(from)->GetElement() != element)
                continue;
            std::vector<int> previous(static_cast<size_t>(mol.GetNA()), -2);
            std::vector<int> queue{from};
            previous[static_cast<size_t>(from)] = -1;
            for (size_t i = 0; i < queue.size(); ++i) {
                const vrSet out = next(queue[i]);
                for (int b = out.NextMem(-1); b >= 0; b = out.NextMem(b))
                    if (previous[static_cast<size_t>(b)] == -2) {
                        previous[static_cast<size_t>(b)] = queue[i];
                        queue.push_back(b);
                    }
            }
            for (int to : queue) {
                if (to <= from || mol.GetAtom(to)->GetElement() != element)
                    continue;
                vrSet path;
                for (int a = to; a != -1; a = previous[static_cast<size_t>(a)])
                    path.SetMem(a);
                const size_t size = static_cast<size_t>(path.Count());
                if (size < longest)
                    continue;
                if (size > longest) {
                    longest = size;
                    chains.clear();
                }
                chains.push_back(path);
            }
        }
    }
    return chains;
}

std::string SNNamedObject::GetAlternatingChainStem() const
{
    // Two elements in turn, the less senior one at both ends: "disiloxa", "trisilathia".
    const SNParentHydride& parent = GetParentBaseChain();
    const vrMolecule& mol = m_ownMolecule;
    const vrSet& chain = parent.GetChainAtoms();
    std::map<int, int> counts;
    for (int a = chain.NextMem(-1); a >= 0; a = chain.NextMem(a))
        ++counts[mol.GetAtom(a)->GetElement()];
    if (counts.size() != 2 || chain.Count() % 2 == 0)
        ThrowSNUnsupported(kUnsupportedHetero);
    auto terminal = counts.begin();
    auto inner = std::next(terminal);
    if (AlternatingHeteroPriority(terminal->first) < AlternatingHeteroPriority(inner->first))
        std::swap(terminal, inner);
    if (inner->first == 7 || terminal->first == 7 || AlternatingHeteroPriority(inner->first) == 0 ||
        terminal->second != inner->second + 1)
        ThrowSNUnsupported(kUnsupportedHetero);
    const vrSet& bonds = parent.GetChainBonds();
    for (int b = bonds.NextMem(-1); b >= 0; b = bonds.NextMem(b)) {
        const vrBond* bond = mol.GetBond(b);
        if (mol.GetAtom(bond->GetAtom1())->GetElement() == mol.GetAtom(bond->GetAtom2())->GetElement())
            ThrowSNUnsupported(kUnsupportedHetero);
    }
    std::string t = GetHeteroatomReplacementName(terminal->first, IsSubstituent());
    const std::string i = GetHeteroatomReplacementName(inner->first, IsSubstituent());
    if (!t.empty() && !i.empty() && std::strchr("aeiouAEIOU", t.back()) && std::strchr("aeiouAEIOU", i.front()))
        t.pop_back();
    return GetMultiplicityPrefix(terminal->second, false) + t + i;
}
