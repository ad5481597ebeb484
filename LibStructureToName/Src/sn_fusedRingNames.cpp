// Names of polycyclic parents: fused systems with retained names ("naphthalene", "1H-indole",
// "1-benzofuran"), von Baeyer systems ("bicyclo[2.2.1]heptane") and spiro systems of monocycles
// ("spiro[4.5]decane").

#include "sn_namedObject.h"

#include "sn_exception.h"
#include "sn_functionalGroups.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_numerals.h"
#include "sn_parentHydrideBridgedRing.h"
#include "sn_parentHydrideFusedRing.h"
#include "sn_parentHydrideSpiro.h"
#include "vrBond.h"
#include "vrMolecule.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

std::string SNNamedObject::GetFusedRingStem(std::string& front)
{
    auto* fused = dynamic_cast<SNParentHydrideFusedRing*>(&GetParentBaseChain());
    if (!fused || fused->GetRetainedName().empty() || !fused->IsNameable() || fused->IsRingAssembly())
        ThrowSNUnsupported("a fused ring system of this kind");
    // Ring ketones outside the suffix are oxo prefixes only on a parent analysed for them.
    if (!fused->KetonesArePrefixes() &&
        !(fused->GetKetoneOxygens() - fused->GetThioxoSulfurs() - fused->GetAllPrincipalAtoms()).IsEmpty())
        ThrowSNUnsupported("a fused ring system of this kind");
    // Locants that belong to the name itself ("1,3-benzoxazole") stand in front, where
    // alphabetization skips them.
    bool retained = false, second = false;
    std::string suffix1, suffix2;
    // A replacement name comes with its prefixes, the locants of the first in front: "2-" and
    // "oxaphenalene".
    std::string stem = fused->GetName(retained, second, suffix1, suffix2, front);
    // Ring sulfurs of a raised bonding number cite it before the name, after any indicated
    // hydrogen ("10H-5lambda4-phenothiazin-10-yl"). A name whose one locant of its own is that
    // sulfur's takes the descriptor in its place ("1lambda6-benzothiophene"); other names with
    // locants of their own keep the refusal.
    std::vector<std::pair<SNLocant, std::string>> lambdaAtoms;
    const vrSet& ringAtoms = fused->GetChainAtoms();
    for (int a = ringAtoms.NextMem(-1); a >= 0; a = ringAtoms.NextMem(a))
        if (std::string lambda = GetLambdaDescriptor(a); !lambda.empty()) {
            if (GetAtomLocant(a).Get().empty())
                ThrowSNException(1036);
            lambdaAtoms.emplace_back(GetAtomLocant(a), std::move(lambda));
        }
    if (!front.empty() && !lambdaAtoms.empty()) {
        if (lambdaAtoms.size() != 1 || front != lambdaAtoms[0].first.Get() + "-")
            ThrowSNException(1036);
        front.clear();
    }
    std::sort(lambdaAtoms.begin(), lambdaAtoms.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    std::string lambdaFront;
    for (const auto& [locant, lambda] : lambdaAtoms)
        lambdaFront += (lambdaFront.empty() ? "" : ",") + locant.Get() + lambda;
    if (!lambdaFront.empty())
        front = lambdaFront + "-";
    std::string hydrogens;
    for (int hydrogen : fused->GetIndicatedHydrogenAtoms())
        hydrogens += (hydrogens.empty() ? "" : ",") + GetAtomLocant(hydrogen).Get() + "<i>H</i>";
    if (!hydrogens.empty())
        front = hydrogens + "-" + front;
    // Hydro prefixes are substituents of the parent, cited next to it after the alphabetized
    // prefixes ("1-methyl-2,3-dihydro-1H-indene").
    return stem;
}

std::string SNNamedObject::GetBridgedFusedStem(std::string& front)
{
    auto* parent = dynamic_cast<SNParentHydrideBridgedFusedRing*>(&GetParentBaseChain());
    if (!parent || !parent->IsNameable() || parent->IsRingAssembly())
        ThrowSNUnsupported("a fused ring system of this kind");
    // Ring ketones leave the parent by the suffix only as the principal group.
    if (!parent->KetonesArePrefixes() && !(parent->GetKetoneOxygens() - parent->GetAllPrincipalAtoms()).IsEmpty())
        ThrowSNUnsupported("a fused ring system of this kind");
    bool retained = false, flag = false;
    std::string a, b, c;
    std::string stem = parent->GetName(retained, flag, a, b, c);
    if (parent->NeedsSeveralIndicatedHydrogens())
        ThrowSNUnsupported(
            "a bridged fused parent whose mancude form needs more indicated hydrogens than its name can cite");
    // The bridge locants stand in front, where alphabetization skips them.
    size_t letter = 0;
    while (letter < stem.size() && !std::isalpha(static_cast<unsigned char>(stem[letter])))
        ++letter;
    front = stem.substr(0, letter);
    stem.erase(0, letter);
    // Indicated hydrogen and hydro prefixes stand in front of the whole bridged name
    // ("3a,4,7,7a-tetrahydro-1H-4,7-methanoindene").
    std::vector<SNLocant> indicated;
    for (int hydrogen : parent->GetIndicatedHydrogenAtoms())
        indicated.push_back(GetAtomLocant(hydrogen));
    std::sort(indicated.begin(), indicated.end());
    std::string hydrogens;
    for (const SNLocant& locant : indicated)
        hydrogens += (hydrogens.empty() ? "" : ",") + locant.Get() + "<i>H</i>";
    // The hydro prefixes are substituents of the parent; the front is the indicated hydrogen and
    // the bridge locants, kept apart as a fused stem's are.
    if (parent->CitesHydroAsSubstituents()) {
        m_indicatedHydrogenPrefix = hydrogens.empty() ? std::string() : hydrogens + "-";
        m_heterocycleLocants = front;
    }
    if (!hydrogens.empty())
        front = hydrogens + "-" + front;
    return stem;
}

std::string SNNamedObject::GetSpiroUnionBaseName(const std::string& open, const std::string& close)
{
    SNParentHydride& parent = GetParentBaseChain();
    bool retained = false, flag = false;
    std::string a, b, c;
    std::string stem = parent.GetName(retained, flag, a, b, c);
    if (stem.empty())
        ThrowSNUnsupported("a spiro union of these components");
    // A named monocycle cites its own heteroatoms; those of the von Baeyer components stand in
    // front of the whole union as replacement prefixes.
    if (const auto* spiro = dynamic_cast<const SNParentHydrideSpiro*>(&parent);
        spiro && spiro->GetReplacedHeteroatoms().Count() > 0) {
        vrSet atoms = spiro->GetReplacedHeteroatoms();
        bool replacementEnding = true;
        // Alike components' stem opens with its locant pairs: "7,7'-dioxa-2,2'-spirobi[...]".
        const bool locantsFirst = std::isdigit(static_cast<unsigned char>(stem[0])) != 0;
        stem = NameHeteroatoms(atoms, true, false, replacementEnding, false, !IsSubstituent()) +
            (locantsFirst ? "-" : "") + stem;
    }
    // The double and triple bonds of the components, lower orders first, each order's locants
    // before its word: "-2'-en-5-yne".
    // A component named by a fusion, retained or Hantzsch-Widman name cites its own; the union's
    // ending only the others'.
    vrSet cited;
    if (const auto* spiro = dynamic_cast<const SNParentHydrideSpiro*>(&parent))
        for (const std::unique_ptr<SNNamedObjectSubset>& component : spiro->GetSpiroComponents()) {
            const SNParentHydride& own = component->GetParentBaseChain();
            const molecularBaseType kind = own.GetBaseType();
            if ((kind == baseTypeFusedRing || kind == baseTypeBridgedFusedRing || kind == baseTypeHeteroMonocycle) &&
                !own.UseSkeletalReplacement())
                for (int b = 0; b < component->GetMolecule().GetNB(); ++b)
                    cited.SetMem(component->GetParentBondNumber(b));
        }
    std::string ending;
    std::map<int, vrSet> unsaturated = parent.GetUnsaturatedBonds();
    for (auto& [order, bonds] : unsaturated)
        bonds -= cited;
    for (auto order = unsaturated.rbegin(); order != unsaturated.rend(); ++order) {
        const int count = order->second.Count();
        if (count == 0)
            continue;
        std::string word = GetBondOrderSuffix(order->first, false);
        if (!ending.empty() && word.back() != '>')
            word.pop_back();
        word = GetMultiplicityPrefix(count, false) + word;
        std::string locants = GetBondNumberingString(order->second);
        // Our name reader takes "1'(6')" for no bond.
        if (locants.find("'(") != std::string::npos)
            ThrowSNUnsupported("a spiro union whose ending cites a bond by two primed locants");
        if (!locants.empty())
            locants = open + locants + close;
        ending = locants + word + ending;
    }
    auto firstLetterVowel = [](const std::string& text) {
        for (char ch : text)
            if (std::isalpha(static_cast<unsigned char>(ch)))
                return std::strchr("aeiouyAEIOUY", ch) != nullptr;
        return false;
    };
    bool vowel = firstLetterVowel(ending);
    std::string bonding;
    if (IsSubstituent() && !m_noAttSuffix && !parent.GetPrincipalGroup()) {
        bonding = GetBondingSuffix();
        if (!ending.empty())
            ending.pop_back();
        else
            vowel = firstLetterVowel(bonding);
    }
    // The last component's "e" goes inside the bracket before a vowel:
    // "spiro[bicyclo[2.2.1]heptane-2,1'-cyclohexan]-2'-ene".
    if (vowel)
        SNElideSpiroBracketE(stem);
    stem += ending + bonding;
    size_t letter = 0;
    while (letter < stem.size() && !std::isalpha(static_cast<unsigned char>(stem[letter])))
        ++letter;
    // The indicated hydrogen the union's numbering places stands in front of it all:
    // "1'H-spiro[cyclohexane-1,2'-naphthalene]".
    // Hydro prefixes stand before it, their locants in front ("3',4'-dihydro-2'H-spiro[...]").
    std::string front = stem.substr(0, letter);
    stem.erase(0, letter);
    parent.AssignIndicatedHydrogens();
    if (const SNNumberingChoices& choices = parent.GetNumberingChoices(); !choices.empty()) {
        const SNHydrideNumberingChoice& choice = choices.front();
        // Added hydrogen is cited with the principal group's suffix ("-3'(2'H)-one"), which a
        // substituent's name does not hold.
        if (choice.GetSuffixIndicatedHydrogenAtoms().Count() > 0 && (IsSubstituent() || !parent.GetPrincipalGroup()))
            ThrowSNUnsupported("a spiro union whose components need added hydrogen");
        auto cited = [&](const vrSet& atoms, const std::string& each) {
            std::vector<SNLocant> locants;
            for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
                locants.push_back(GetAtomLocant(a));
            std::sort(locants.begin(), locants.end());
            std::string text;
            for (const SNLocant& locant : locants)
                text += (text.empty() ? "" : ",") + locant.Get() + each;
            return text;
        };
        const std::string hydrogens = cited(choice.GetPrefixIndicatedHydrogenAtoms(), "<i>H</i>");
        // The hydro prefixes are substituents of the union; the front is the indicated hydrogen
        // and the locants of the replacement prefixes, kept apart as a fused stem's are.
        m_indicatedHydrogenPrefix = hydrogens.empty() ? std::string() : hydrogens + "-";
        m_heterocycleLocants = front;
        if (!hydrogens.empty())
            front = hydrogens + "-" + front;
    }
    m_baseFront = front;
    m_baseName = front + stem;
    return m_baseName;
}

std::string SNNamedObject::GetPolycyclicStem(std::string& front)
{
    SNParentHydride& parent = GetParentBaseChain();
    if (parent.IsRingAssembly())
        ThrowSNUnsupported("a fused ring system of this kind");
    const int n = parent.GetChainAtoms().Count();
    bool retained = false, flag = false;
    std::string a, b, c;
    std::string descriptor = parent.GetName(retained, flag, a, b, c);
    if (parent.GetBaseType() == baseTypeSpiro) {
        if (descriptor.empty())
            ThrowSNUnsupported("a fused ring system of this kind");
        // "spiro[4.5]", "dispiro[4.2.4<sup>8</sup>.2<sup>5</sup>]".
        const int spiroAtoms = parent.GetSpiroAtoms(true).Count();
        descriptor =
            (spiroAtoms > 1 ? GetMultiplicityPrefix(spiroAtoms, false) : std::string()) + "spiro[" + descriptor + "]";
    }
    // Von Baeyer replacement names cite every heteroatom locant: "1-azabicyclo[2.2.2]octane".
    std::string prefixes;
    if (parent.GetHeteroatoms().Count() > 0) {
        vrSet atoms = parent.GetChainAtoms();
        bool ending = true;
        prefixes = NameHeteroatoms(atoms, true, false, ending, false, !IsSubstituent());
    }
    static const char* const small[] = {"", "metha", "etha", "propa", "buta"};
    std::string stem = prefixes + descriptor + (n <= 4 ? small[n] : GetMultiplicityPrefix(n, false));
    size_t letter = 0;
    while (letter < stem.size() && !std::isalpha(static_cast<unsigned char>(stem[letter])))
        ++letter;
    front = stem.substr(0, letter);
    return stem.substr(letter);
}
