// Oxides of a ring sulfur: the ring compound without its oxo atoms names the molecule and the
// oxide term follows it after a space, with the sulfur's locant once per oxygen
// ("thiolane 1,1-dioxide", "10-methyl-10H-phenothiazine 5-oxide"). Ring nitrogens drawn N+-O-
// take the same form ("pyridine 1-oxide", "quinoxaline 1,4-dioxide"), after an ester's words too
// ("methyl quinoline-4-carboxylate 1-oxide").

#include "sn_atomHelpers.h"
#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_fgSyntax.h"
#include "sn_lambdaNames.h"
#include "sn_namedObject.h"
#include "sn_numerals.h"
#include "sn_principalGroup.h"
#include "sn_structname.h"
#include "sn_structutils.h"
#include "sn_text.h"
#include "sn_unitSeniority.h"

#include "vrAtom.h"
#include "vrMolecule.h"
#include "vrSymmetry.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using snatoms::ElementOf;
using snatoms::HeavyNeighbourCount;

// What stops this road, for the refusal text.
const char* const kUnsupported = "a ring N-oxide or S-oxide in this arrangement";

// How many atoms of the element the ring systems of the given atoms hold.
int ElementInRingSystems(const vrMolecule& mol, const std::vector<int>& atoms, int element)
{
    vrSet systems;
    for (const int a : atoms)
        systems += SNRingSystemOf(mol, a);
    int count = 0;
    for (int a = systems.NextMem(-1); a >= 0; a = systems.NextMem(a))
        count += ElementOf(mol, a) == element ? 1 : 0;
    return count;
}

// The oxide term of a ring oxide's name: each oxygen's locant, multiplied ("1,1,4,4-tetraoxide");
// a sulfur or selenium doubly bonded to a ring phosphorus takes its own class word ("2-sulfide").
std::string RingOxideTerm(std::vector<SNLocant> locants, const std::string& word = "oxide")
{
    std::sort(locants.begin(), locants.end());
    std::string cited;
    for (const SNLocant& locant : locants)
        cited += (cited.empty() ? "" : ",") + locant.Get();
    const int count = static_cast<int>(locants.size());
    return cited + "-" + (count > 1 ? GetMultiplicityPrefix(count, false) : std::string()) + word;
}

// Whether a name has several words, outside the markup of its lambda descriptors.
bool HasWordBreak(std::string name)
{
    const std::string lambda = GetLambdaPrefix();
    for (size_t at = name.find(lambda); at != std::string::npos; at = name.find(lambda, at))
        name.erase(at, lambda.size());
    return name.find(' ') != std::string::npos;
}

// The one ring atom other than `sulfur` that is pseudo-asymmetric (r or s) in the molecule, the
// sulfur's partner (the 4-carbon of a thiane oxide); -1 where there is none or more than one.
int PseudoAsymmetricPartner(const vrMolecule& mol, vrStereoCIP& cip, int sulfur)
{
    int partner = -1;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrCIPAtomType code = cip.GetAtomStereo(a, true);
        if (a == sulfur || (code != vrCIPAtomTypes::r && code != vrCIPAtomTypes::s))
            continue;
        if (partner >= 0 || !vrIsAtomInRing(mol, a))
            return -1;
        partner = a;
    }
    return partner;
}

// Beside other ring nitrogens or sulfurs the oxidised atoms take the lowest locants the copy's
// name leaves free ("benzo[c][1,2,5]oxadiazole 1-oxide"): a numbering that puts them first and
// gives the same name is one of the name's own. Where it gives another, the name's numbering
// (`root`'s) fixes the oxidised atoms only when no symmetry of the copy moves them.
const SNNamedObject* LowestOxideNumbering(const SNNamedObject& root, const vrMolecule& copy, const vrSet& oxidised,
                                          const std::string& base, std::optional<SNNamedObject>& lowOxides)
{
    vrSetArray low;
    low.Insert(0, oxidised);
    lowOxides.emplace(copy, &copy, nullptr);
    if (lowOxides->GetStructureName(false, &low, nullptr, nullptr) == base)
        return &*lowOxides;
    const vrSymmetry* symmetry = copy.GetSymmetry(8, 0);
    for (int c = oxidised.NextMem(-1); c >= 0; c = oxidised.NextMem(c))
        if (!symmetry || !symmetry->IsAvailable() || symmetry->AtomsEquivalentTo(c).Count() > 1)
            ThrowSNUnsupported(kUnsupported);
    lowOxides.reset();
    return &root;
}

// The copy's name with the oxidised atoms' own descriptors (and those of the centres they make)
// merged into its front marker, each at its locant, in locant order.
std::string MergeOxideCentres(const std::string& base, const SNNamedObject& root,
                              const std::vector<std::pair<int, vrCIPAtomType>>& centres, const std::vector<int>& toCopy,
                              const char* refusal = kUnsupported)
{
    std::string withCentres = base;
    if (!centres.empty()) {
        // The front marker's entries, each a locant and a descriptor, in locant order.
        std::vector<std::pair<SNLocant, std::string>> entries;
        size_t rest = 0;
        if (base.size() > 2 && base[0] == '(' && std::isdigit(static_cast<unsigned char>(base[1]))) {
            const size_t close = base.find(")-");
            if (close == std::string::npos)
                ThrowSNUnsupported(refusal);
            const std::string inside = base.substr(1, close - 1);
            for (size_t from = 0; from <= inside.size();) {
                const size_t comma = std::min(inside.find(',', from), inside.size());
                const std::string entry = inside.substr(from, comma - from);
                const size_t mark = entry.find("<i>");
                if (mark == std::string::npos || mark == 0)
                    ThrowSNUnsupported(refusal);
                size_t digits = 0;
                while (digits < mark && std::isdigit(static_cast<unsigned char>(entry[digits])))
                    ++digits;
                if (digits == 0)
                    ThrowSNUnsupported(refusal);
                entries.emplace_back(SNLocant(std::stoi(entry.substr(0, digits)), entry.substr(digits, mark - digits)),
                                     entry.substr(mark));
                from = comma + 1;
            }
            rest = close + 2;
        } else if (!base.empty() && base[0] == '(' && base.find("<i>") < base.find(")-")) {
            ThrowSNUnsupported(refusal);
        }
        for (const auto& [atom, code] : centres) {
            const SNLocant at = root.GetAtomLocant(toCopy[static_cast<size_t>(atom)]);
            for (const auto& entry : entries)
                if (!(entry.first < at) && !(at < entry.first))
                    ThrowSNUnsupported(refusal);
            entries.emplace_back(at, GetAtomStereoString(code));
        }
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& x, const auto& y) { return x.first < y.first; });
        std::string marker;
        for (const auto& [locant, text] : entries)
            marker += (marker.empty() ? "" : ",") + locant.Get() + text;
        withCentres = "(" + marker + ")-" + base.substr(rest);
    }
    return withCentres;
}

// Centres of the molecule that the oxide's copy lacks: the oxidised atoms' own (in `centres`
// already) and the ring centres the oxygen makes by telling the ring's arms apart (the C4 of a
// 1,2-dithiolan-4-ol 1-oxide), taken out of `beside` and added to `centres`.
void AddCentresTheOxideMakes(const vrMolecule& mol, const SNNamedObject& molRoot, const vrMolecule& copy,
                             const std::vector<int>& toCopy, vrSet& beside,
                             std::vector<std::pair<int, vrCIPAtomType>>& centres)
{
    const SNNamedObject copyRoot(copy, &copy, nullptr);
    for (int a = beside.NextMem(-1); a >= 0 && a < mol.GetNA(); a = beside.NextMem(a)) {
        const vrCIPAtomType code = molRoot.GetOrigCIP().GetAtomStereo(a, true);
        const int c = toCopy[static_cast<size_t>(a)];
        if ((code == vrCIPAtomTypes::R || code == vrCIPAtomTypes::S) && c >= 0 && vrIsAtomInRing(mol, a) &&
            copyRoot.GetOrigCIP().GetAtomStereo(c, true) == vrCIPAtomTypes::None) {
            centres.emplace_back(a, code);
            beside.SetMem(a, false);
        }
    }
}

// An oxidised atom the oxygen makes a possible centre left undrawn has no counterpart in the
// copy, which is not compared there: it stays open in the name as it is in the structure. False
// where there is none.
bool LeaveOpenOxideAtoms(const vrMolecule& mol, const vrSet& oxidised, vrSet& beside)
{
    const SNNamedObject molRoot(mol, &mol, nullptr);
    bool left = false;
    for (int a = oxidised.NextMem(-1); a >= 0; a = oxidised.NextMem(a)) {
        const vrCIPAtomType code = molRoot.GetOrigCIP().GetAtomStereo(a, true);
        if (code == vrCIPAtomTypes::UnspecifiedEven || code == vrCIPAtomTypes::UnspecifiedOdd) {
            beside.SetMem(a, false);
            left = true;
        }
    }
    return left;
}

}  // namespace

bool SNNameRingSulfurOxide(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    std::vector<int> sulfurs;
    vrSet oxygens;
    int perSulfur = 0;
    bool alike = true;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (ElementOf(mol, a) != 16 || !vrIsAtomInRing(mol, a))
            continue;
        vrSet oxo;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            if (ElementOf(mol, x) == 8 && SNBondOrder(mol, vrBatch(mol, a, k)) == 2 &&
                HeavyNeighbourCount(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
                oxo.SetMem(x);
        }
        if (oxo.Count() == 0)
            continue;
        alike = alike && (sulfurs.empty() || oxo.Count() == perSulfur);
        perSulfur = oxo.Count();
        sulfurs.push_back(a);
        oxygens += oxo;
    }
    if (sulfurs.empty())
        return false;
    // Another ring sulfur of the oxides' ring systems could take an oxide's locant in another
    // numbering, unless every one carries as many oxygens (1,3,5-trithiane 1,1,3,3,5,5-hexaoxide);
    // beside one oxidised sulfur it is seen to below. Charges and aromatic bonds at a sulfur
    // would need other forms.
    const int systemSulfurs = ElementInRingSystems(mol, sulfurs, 16);
    const bool rivalSulfurs = sulfurs.size() == 1 && systemSulfurs != 1;
    if ((sulfurs.size() > 1 && (!alike || static_cast<int>(sulfurs.size()) != systemSulfurs)) ||
        mol.HasNonStoichiometryMoleculeProperty()) {
        // Where every oxidised sulfur may take oxo prefixes with its bonding number, the general
        // assembly numbers each ring with its prefixes, the higher bonding number first
        // ("1,1,4-trioxo-1lambda6,4lambda4-dithiane").
        if (!mol.HasNonStoichiometryMoleculeProperty() &&
            std::all_of(sulfurs.begin(), sulfurs.end(), [&](int s) { return SNIsLambdaBondingAtom(mol, s); }))
            return false;
        ThrowSNUnsupported(kUnsupported);
    }
    for (const int sulfur : sulfurs) {
        if (mol.GetAtom(sulfur)->GetCharge() != 0 || vrNatch(mol, sulfur) != 2 + perSulfur)
            ThrowSNUnsupported(kUnsupported);
        for (int k = 0; k < vrNatch(mol, sulfur); ++k)
            if (!oxygens.IsMem(vrAatch(mol, sulfur, k)) && SNBondOrder(mol, vrBatch(mol, sulfur, k)) != 1)
                ThrowSNUnsupported(kUnsupported);
    }

    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept -= oxygens;
    std::vector<int> toCopy;
    const auto copy = SNChangedCopy(mol, kept, {}, &toCopy);
    // With descriptors the sulfide copy cites the molecule's, turned where it ranks a centre the
    // other way.
    const bool guarded = SNStereoCopies::Guarded() != nullptr;
    const SNStereoCopies free(nullptr);
    // A sulfinyl sulfur the oxygen makes a centre has none in the copy: the copy cites the other
    // descriptors at their locants and the sulfur's joins them at its own.
    std::vector<std::pair<int, vrCIPAtomType>> sulfurCentres;
    vrSet besideSulfurs = kept;
    // (A lone centre is cited in front, as the whole name's one marker.)
    if (guarded && SNLoneStereoMarker(mol).empty()) {
        const SNNamedObject molRoot(mol, &mol, nullptr);
        for (const int sulfur : sulfurs) {
            const vrCIPAtomType code = molRoot.GetOrigCIP().GetAtomStereo(sulfur, true);
            // A sulfur the oxygen makes pseudo-asymmetric, and its partner: neither is a centre of
            // the sulfide, and both join its descriptors at their locants
            // ("(1<i>r</i>,4<i>r</i>)-4-methylthiane 1-oxide").
            if ((code == vrCIPAtomTypes::r || code == vrCIPAtomTypes::s) && sulfurs.size() == 1 && perSulfur == 1) {
                const int partner = PseudoAsymmetricPartner(mol, molRoot.GetOrigCIP(), sulfur);
                if (partner < 0)
                    ThrowSNUnsupported(kUnsupported);
                sulfurCentres.emplace_back(sulfur, code);
                sulfurCentres.emplace_back(partner, molRoot.GetOrigCIP().GetAtomStereo(partner, true));
                besideSulfurs.SetMem(sulfur, false);
                besideSulfurs.SetMem(partner, false);
                continue;
            }
            if (code == vrCIPAtomTypes::r || code == vrCIPAtomTypes::s)
                ThrowSNUnsupported(kUnsupported);
            if (code == vrCIPAtomTypes::R || code == vrCIPAtomTypes::S) {
                sulfurCentres.emplace_back(sulfur, code);
                besideSulfurs.SetMem(sulfur, false);
            }
        }
        if (!sulfurCentres.empty() && sulfurCentres.size() == sulfurs.size())
            AddCentresTheOxideMakes(mol, molRoot, *copy, toCopy, besideSulfurs, sulfurCentres);
    }
    vrSet sulfurSet;
    for (const int sulfur : sulfurs)
        sulfurSet.SetMem(sulfur);
    const bool narrowed = guarded && LeaveOpenOxideAtoms(mol, sulfurSet, besideSulfurs);
    if (guarded &&
        !SNAlignCopyStereo(mol, *copy, toCopy, sulfurCentres.empty() && !narrowed ? nullptr : &besideSulfurs))
        ThrowSNUnsupported(kUnsupported);
    std::string base;
    {
        const std::optional<SNLocatedStereoMarkers> located = sulfurCentres.empty() && !narrowed
            ? std::nullopt
            : std::optional<SNLocatedStereoMarkers>(std::in_place, true);
        base = SNNameCopy(*copy, true);
    }
    // The oxide term follows a name of one word, numbered by the ordinary assembly; beside a
    // name of several words the oxo groups are prefixes with the sulfur's bonding number
    // ("1,1-dioxo-1lambda6-thiolane-3-carboxylic acid").
    if (!base.empty() && base[0] != '%' && base.find(' ') != std::string::npos &&
        std::all_of(sulfurs.begin(), sulfurs.end(), [&](int s) { return SNIsLambdaBondingAtom(mol, s); }))
        return false;
    if (base.empty() || base[0] == '%' || base.find(' ') != std::string::npos)
        ThrowSNUnsupported(kUnsupported);
    SNNamedObject root(*copy, copy.get(), nullptr);
    {
        const std::optional<SNLocatedStereoMarkers> located = sulfurCentres.empty() && !narrowed
            ? std::nullopt
            : std::optional<SNLocatedStereoMarkers>(std::in_place, true);
        // Named by another road (an amide's, a hydrazone's, a multiplicative name's, which the
        // ordinary assembly may refuse), the copy does not say where the sulfurs stand; where
        // they may take oxo prefixes the molecule is named with them.
        const bool lambdaSulfurs =
            std::all_of(sulfurs.begin(), sulfurs.end(), [&](int s) { return SNIsLambdaBondingAtom(mol, s); });
        std::string ordinary;
        try {
            ordinary = root.GetStructureName(false, nullptr, nullptr, nullptr);
        } catch (const SNException& e) {
            if (e.m_code == 1240 || !lambdaSulfurs)
                throw;
            return false;
        }
        if (ordinary != base) {
            if (lambdaSulfurs)
                return false;
            ThrowSNUnsupported(kUnsupported);
        }
    }
    std::optional<SNNamedObject> lowOxide;
    const SNNamedObject* numbered = &root;
    if (rivalSulfurs && root.GetAtoms().IsMem(toCopy[static_cast<size_t>(sulfurs[0])]))
        numbered =
            LowestOxideNumbering(root, *copy, vrMakeSet(toCopy[static_cast<size_t>(sulfurs[0])]), base, lowOxide);
    std::vector<SNLocant> locants;
    for (const int sulfur : sulfurs) {
        const int s = toCopy[static_cast<size_t>(sulfur)];
        // A sulfur of a substituent ring takes its oxo prefixes with a lambda descriptor there.
        if (!numbered->GetAtoms().IsMem(s)) {
            if (!SNIsLambdaBondingAtom(mol, sulfur))
                ThrowSNUnsupported(kUnsupported);
            return false;
        }
        if (numbered->GetAtomLocant(s).Get().empty())
            ThrowSNUnsupported(kUnsupported);
        for (int i = 0; i < perSulfur; ++i)
            locants.push_back(numbered->GetAtomLocant(s));
    }
    // The sulfurs' own descriptors stand at the locants their oxides take.
    const std::string withSulfurs = MergeOxideCentres(base, *numbered, sulfurCentres, toCopy);
    // The sulfurs' descriptors are primed as the copy's units are.
    SNCheckUnitPrimesFollowTheLink(
        SNMultipliedLinkRunsBackward(numbered->GetParentBaseChain()),
        withSulfurs.substr(0, withSulfurs.find(")-") == std::string::npos ? 0 : withSulfurs.find(")-") + 2));
    name = withSulfurs + " " + RingOxideTerm(locants);
    return true;
}

bool SNNameAmineOxide(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    int nitrogen = -1, oxygen = -1, acyclicNitrogens = 0;
    bool imine = false;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (ElementOf(mol, a) == 7 && !vrIsAtomInRing(mol, a))
            ++acyclicNitrogens;
        if (ElementOf(mol, a) != 7 || mol.GetAtom(a)->GetCharge() != 1 || vrNatch(mol, a) < 3 || vrNatch(mol, a) > 4 ||
            vrIsAtomInRing(mol, a))
            continue;
        // Three carbons on single bonds (an amine oxide), or one on a double bond outside rings
        // and one on a single bond (an imine oxide, a nitrone).
        int carbons = 0, doubled = 0, oxide = -1;
        bool other = false;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            const int order = SNBondOrder(mol, vrBatch(mol, a, k));
            if (ElementOf(mol, x) == 6 && order == 1)
                ++carbons;
            else if (ElementOf(mol, x) == 6 && order == 2 && !vrIsAtomInRing(mol, x))
                ++doubled;
            else if (ElementOf(mol, x) == 8 && order == 1 && mol.GetAtom(x)->GetCharge() == -1 && vrNatch(mol, x) == 1)
                oxide = x;
            else
                other = true;
        }
        if (other || oxide < 0 || !((carbons == 3 && doubled == 0) || (carbons == 1 && doubled == 1)))
            continue;
        imine = doubled == 1;
        if (nitrogen >= 0)
            ThrowSNUnsupported(kUnsupported);
        nitrogen = a;
        oxygen = oxide;
    }
    if (nitrogen < 0)
        return false;
    // With one nitrogen outside rings the amine's suffix is this nitrogen's; every other charge
    // would need an ion form.
    for (int a = 0; a < mol.GetNA(); ++a)
        if (a != nitrogen && a != oxygen && mol.GetAtom(a)->GetCharge() != 0)
            ThrowSNUnsupported(kUnsupported);
    if (acyclicNitrogens != 1 || mol.HasNonStoichiometryMoleculeProperty())
        ThrowSNUnsupported(kUnsupported);
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept.SetMem(oxygen, false);
    std::vector<int> toCopy;
    const auto copy = SNChangedCopy(mol, kept, {}, &toCopy);
    copy->GetAtom(toCopy[static_cast<size_t>(nitrogen)])->SetCharge(0);
    const std::string amine = SNNameCopy(*copy, true);
    // The class word follows a name of one word whose suffix is the amine; the Symbol-font
    // markup of a lambda descriptor holds a space of its own.
    if (amine.empty() || amine[0] == '%' || HasWordBreak(amine) ||
        !(imine ? snatoms::EndsWith(amine, "imine")
                : snatoms::EndsWith(amine, "amine") || snatoms::EndsWith(amine, "aniline")))
        ThrowSNUnsupported(kUnsupported);
    // The class word of the oxygen and its separating space from the kind's syntax.
    const SNFunctionalNameSyntax* syntax =
        StructName::Instance()->GetFunctionalGroupImpl(imine ? baseTypeImineOxide : baseTypeAmineOxide);
    vrSet oxygenAtom;
    oxygenAtom.SetMem(oxygen);
    const SNFunctionalGroupMatches oxideMatch{SNFunctionalGroupMatch(nitrogen, nitrogen, oxygenAtom)};
    const SNNamedObject named(mol, &mol, nullptr);
    if (!syntax)
        ThrowSNUnsupported(kUnsupported);
    name = amine + (syntax->UseSpaceSeparator(oxideMatch) ? " " : "") + syntax->GetParentSuffixName(named, oxideMatch);
    return true;
}

namespace {

// A multiplied parent whose every unit holds one oxidised nitrogen, at the same locant of each:
// the oxide term cites it primed as the units are ("2,2'-disulfanediyldipyridine 1,1'-dioxide").
// Beside another ring nitrogen of the unit only locant 1 is taken, which no other numbering of
// the unit could lower.
bool NameMultipliedRingNitrogenOxide(const vrMolecule& copy, const vrSet& oxidised, const std::string& base,
                                     bool rivalNitrogens, std::string& name)
{
    std::string multiplied;
    std::vector<std::pair<int, std::string>> locants;
    int units = 0;
    if (!SNMultipliedUnitLocants(copy, oxidised, multiplied, locants, units) || multiplied != base ||
        static_cast<int>(locants.size()) != units)
        return false;
    std::vector<bool> seen(static_cast<size_t>(units), false);
    for (const auto& [unit, locant] : locants) {
        if (seen[static_cast<size_t>(unit)] || locant != locants.front().second || (rivalNitrogens && locant != "1"))
            return false;
        seen[static_cast<size_t>(unit)] = true;
    }
    std::string cited;
    for (int i = 0; i < units; ++i)
        cited += (i ? "," : "") + locants.front().second + std::string(static_cast<size_t>(i), '\'');
    name = base + " " + cited + "-" + GetMultiplicityPrefix(units, false) + "oxide";
    return true;
}

// Whether a name cites stereodescriptors, which a copy's numbering would not place.
bool CitesDescriptors(const std::string& name)
{
    for (const char* marker : {"<i>R</i>", "<i>S</i>", "<i>E</i>", "<i>Z</i>", "<i>r</i>", "<i>s</i>", "rel-", "rac-"})
        if (name.find(marker) != std::string::npos)
            return true;
    return false;
}

// The locants of the oxidised ring nitrogens (`oxidised`, atoms of the molecule) in the acid
// copy's numbering: the copy must be named `acidName` again, and where rival nitrogens could take
// the oxide, the numbering giving the oxides the lowest locants is taken.
bool OxideLocantsInAcidNumbering(const vrMolecule& acid, const std::vector<int>& toAcid, const vrSet& oxidised,
                                 const std::string& acidName, bool rivals, std::vector<SNLocant>& locants)
{
    vrSet acidOxidised;
    for (int n = oxidised.NextMem(-1); n >= 0; n = oxidised.NextMem(n))
        acidOxidised.SetMem(toAcid[static_cast<size_t>(n)]);
    SNNamedObject root(acid, &acid, nullptr);
    if (root.GetStructureName(false, nullptr, nullptr, nullptr) != acidName)
        return false;
    std::optional<SNNamedObject> lowOxides;
    const SNNamedObject* numbered =
        rivals ? LowestOxideNumbering(root, acid, acidOxidised, acidName, lowOxides) : &root;
    for (int c = acidOxidised.NextMem(-1); c >= 0; c = acidOxidised.NextMem(c)) {
        if (!numbered->GetAtoms().IsMem(c) || numbered->GetAtomLocant(c).Get().empty())
            return false;
        locants.push_back(numbered->GetAtomLocant(c));
    }
    return true;
}

// An ester's name ("methyl pyridine-2-carboxylate") comes from its own road: the acid's copy,
// the one alkyl group on the ester oxygen taken off, numbers the acid's word, which the ester
// cites whole before "ate". The oxidised nitrogens' locants in that numbering, or false where
// the copy is of no such form (several ester oxygens, an oxidised nitrogen or a descriptor in
// the alcohol's part, another word).
bool EsterAcidOxideLocants(const vrMolecule& copy, const vrSet& oxidised, const std::string& base, bool rivals,
                           std::vector<SNLocant>& locants)
{
    const size_t space = base.find(' ');
    if (space == std::string::npos || base.find(' ', space + 1) != std::string::npos || !snatoms::EndsWith(base, "ate"))
        return false;
    if (CitesDescriptors(base))
        return false;
    int alkyl = -1, esterOxygen = -1;
    for (int o = 0; o < copy.GetNA(); ++o) {
        if (ElementOf(copy, o) != 8 || vrNatch(copy, o) != 2 || vrIsAtomInRing(copy, o))
            continue;
        for (int k = 0; k < 2; ++k) {
            const int acyl = vrAatch(copy, o, k), other = vrAatch(copy, o, 1 - k);
            if (ElementOf(copy, acyl) != 6 || ElementOf(copy, other) != 6)
                continue;
            bool oxo = false;
            for (int j = 0; j < vrNatch(copy, acyl); ++j)
                oxo = oxo ||
                    (ElementOf(copy, vrAatch(copy, acyl, j)) == 8 && SNBondOrder(copy, vrBatch(copy, acyl, j)) == 2);
            if (!oxo)
                continue;
            if (esterOxygen >= 0)
                return false;
            esterOxygen = o;
            alkyl = other;
        }
    }
    if (esterOxygen < 0)
        return false;
    // The reader seeks the oxide's locant in the alcohol's part first: it holds carbon, hydrogen
    // and halogens only.
    const vrSet alcohol = vrPath_AA(copy, alkyl, vrMakeSet(esterOxygen));
    for (int a = alcohol.NextMem(-1); a >= 0; a = alcohol.NextMem(a)) {
        const int e = ElementOf(copy, a);
        if (oxidised.IsMem(a) || a == esterOxygen || !(e == 1 || e == 6 || e == 9 || e == 17 || e == 35 || e == 53))
            return false;
    }
    vrSet kept;
    kept.FillRange(0, copy.GetNA() - 1);
    kept -= alcohol;
    std::vector<int> toAcid;
    const auto acid = SNChangedCopy(copy, kept, {}, &toAcid);
    const std::string acidName = SNNameCopy(*acid, true);
    const std::string ending = "ic acid";
    if (!snatoms::EndsWith(acidName, ending) || acidName.find(' ') != acidName.size() - 5 ||
        base.substr(space + 1) != acidName.substr(0, acidName.size() - ending.size()) + "ate")
        return false;
    return OxideLocantsInAcidNumbering(*acid, toAcid, oxidised, acidName, rivals, locants);
}

// An amide with groups on its nitrogen is named by its own road: the primary amide's copy, those
// groups taken off, numbers the ring where the name is the primary amide's with only the
// nitrogen's prefixes put in ("N-ethyl-4-propyl-1,2,5-oxadiazole-3-carboxamide"). The oxidised
// nitrogens' locants in that numbering, or false where the copy is of no such form.
bool AmideOxideLocants(const vrMolecule& copy, const vrSet& oxidised, const std::string& base, bool rivals,
                       std::vector<SNLocant>& locants)
{
    if (base.find(' ') != std::string::npos || !snatoms::EndsWith(base, "amide") || CitesDescriptors(base))
        return false;
    int amideNitrogen = -1;
    for (int n = 0; n < copy.GetNA(); ++n) {
        if (ElementOf(copy, n) != 7 || vrIsAtomInRing(copy, n) || copy.GetAtom(n)->GetCharge() != 0)
            continue;
        for (int k = 0; k < vrNatch(copy, n); ++k) {
            const int c = vrAatch(copy, n, k);
            if (ElementOf(copy, c) != 6 || SNBondOrder(copy, vrBatch(copy, n, k)) != 1)
                continue;
            for (int j = 0; j < vrNatch(copy, c); ++j)
                if (ElementOf(copy, vrAatch(copy, c, j)) == 8 && SNBondOrder(copy, vrBatch(copy, c, j)) == 2) {
                    if (amideNitrogen >= 0 && amideNitrogen != n)
                        return false;
                    amideNitrogen = n;
                }
        }
    }
    if (amideNitrogen < 0)
        return false;
    // The nitrogen's groups: its neighbours other than the acyl carbon.
    vrSet groups;
    int acyls = 0;
    for (int k = 0; k < vrNatch(copy, amideNitrogen); ++k) {
        const int x = vrAatch(copy, amideNitrogen, k);
        bool acyl = false;
        for (int j = 0; j < vrNatch(copy, x) && ElementOf(copy, x) == 6; ++j)
            acyl = acyl || (ElementOf(copy, vrAatch(copy, x, j)) == 8 && SNBondOrder(copy, vrBatch(copy, x, j)) == 2);
        if (acyl) {
            ++acyls;
            continue;
        }
        if (ElementOf(copy, x) != 1)
            groups += vrPath_AA(copy, x, vrMakeSet(amideNitrogen));
    }
    if (acyls != 1 || groups.Count() == 0)
        return false;
    for (int a = groups.NextMem(-1); a >= 0; a = groups.NextMem(a))
        if (oxidised.IsMem(a) || a == amideNitrogen)
            return false;
    vrSet kept;
    kept.FillRange(0, copy.GetNA() - 1);
    kept -= groups;
    const std::string primaryName = SNNameCopy(*SNChangedCopy(copy, kept), true);
    if (primaryName.empty() || primaryName[0] == '%' || primaryName.find(' ') != std::string::npos ||
        base.size() <= primaryName.size())
        return false;
    // The base is the primary amide's name with one run of nitrogen prefixes put in.
    size_t head = 0;
    while (head < primaryName.size() && primaryName[head] == base[head])
        ++head;
    size_t tail = 0;
    while (tail < primaryName.size() - head &&
           primaryName[primaryName.size() - 1 - tail] == base[base.size() - 1 - tail])
        ++tail;
    if (head + tail != primaryName.size())
        return false;
    std::string inserted = base.substr(head, base.size() - primaryName.size());
    if (!inserted.empty() && inserted[0] == '-')
        inserted.erase(0, 1);
    if (inserted.rfind("<i>N</i>-", 0) != 0 && inserted.rfind("<i>N</i>,<i>N</i>-", 0) != 0)
        return false;
    int depth = 0;
    for (const char c : inserted) {
        depth += c == '(' || c == '[' || c == '{' ? 1 : c == ')' || c == ']' || c == '}' ? -1 : 0;
        // A ring locant outside marks would be a prefix of the ring, whose numbering may move.
        if (depth == 0 && std::isdigit(static_cast<unsigned char>(c)))
            return false;
    }
    // The amide's own road does not say how it numbers the ring either: the acid of the same
    // suffix place does ("pyridine-3-carboxylic acid" for "pyridine-3-carboxamide").
    std::vector<int> toAcid;
    const auto acid = SNChangedCopy(copy, kept, {{amideNitrogen, 8}}, &toAcid);
    const std::string acidName = SNNameCopy(*acid, true);
    const auto sameStem = [&](const char* amideEnding, const char* acidEnding) {
        const std::string amide = amideEnding, acidWord = acidEnding;
        return snatoms::EndsWith(primaryName, amide) && snatoms::EndsWith(acidName, acidWord) &&
            primaryName.substr(0, primaryName.size() - amide.size()) ==
            acidName.substr(0, acidName.size() - acidWord.size());
    };
    if (!sameStem("carboxamide", "carboxylic acid") && !sameStem("amide", "oic acid"))
        return false;
    return OxideLocantsInAcidNumbering(*acid, toAcid, oxidised, acidName, rivals, locants);
}

// Where a depth-0 prefix of a name starts and ends: from the start of the locants before `at`
// (the "oxido" of "1,4-dioxido", multiplier included) to the end of the word "oxido"; npos where
// no locants stand before it.
size_t OxidoPrefixStart(const std::string& named, size_t at)
{
    size_t start = at;
    for (const char* multiplier : {"di", "tri", "tetra"}) {
        const size_t length = std::char_traits<char>::length(multiplier);
        if (start >= length && named.compare(start - length, length, multiplier) == 0) {
            start -= length;
            break;
        }
    }
    if (start == 0 || named[start - 1] != '-')
        return std::string::npos;
    size_t from = start - 1;
    while (from > 0 &&
           (std::isdigit(static_cast<unsigned char>(named[from - 1])) || named[from - 1] == ',' ||
            named[from - 1] == '\''))
        --from;
    if (from == start - 1 || (from > 0 && named[from - 1] != '-' && named[from - 1] != ')' && named[from - 1] != ']'))
        return std::string::npos;
    return from;
}

// The name of the parent that holds the oxidised nitrogens, written with its oxido prefixes by
// the road of its principal group ("1-oxidopyridine-4-carboxamide"), turned into the oxide term
// after the parent's own name (`base`, "pyridine-4-carboxamide 1-oxide"): the name without the
// prefixes must be the base, whose numbering the prefixes' locants then follow. False where it
// is not.
bool OxidoPrefixesAsOxideTerm(const std::string& named, const std::string& base, int oxides, std::string& name)
{
    std::string stripped = named, cited;
    int depth = 0, count = 0;
    for (size_t at = 0; at < stripped.size();) {
        const char c = stripped[at];
        depth += c == '(' || c == '[' || c == '{' ? 1 : c == ')' || c == ']' || c == '}' ? -1 : 0;
        if (depth != 0 || stripped.compare(at, 5, "oxido") != 0) {
            ++at;
            continue;
        }
        const size_t from = OxidoPrefixStart(stripped, at);
        if (from == std::string::npos || !cited.empty())
            return false;
        const size_t dash = stripped.rfind('-', at);
        cited = stripped.substr(from, dash - from);
        count = 1 + static_cast<int>(std::count(cited.begin(), cited.end(), ','));
        size_t end = at + 5;
        // One hyphen of those either side of the prefix stays where both stand.
        size_t cut = from;
        if (end < stripped.size() && stripped[end] == '-' && (cut == 0 || stripped[cut - 1] == '-'))
            ++end;
        else if (cut > 0 && stripped[cut - 1] == '-')
            --cut;
        stripped.erase(cut, end - cut);
        // The characters before the cut are counted already.
        at = cut;
        if (at < stripped.size()) {
            const char next = stripped[at];
            depth -= next == '(' || next == '[' || next == '{' ? 1 : next == ')' || next == ']' || next == '}' ? -1 : 0;
        }
    }
    if (cited.empty() || count != oxides || stripped != base)
        return false;
    name = base + " " + cited + "-" + (count > 1 ? GetMultiplicityPrefix(count, false) : std::string()) + "oxide";
    return true;
}

// An oxidised ring nitrogen outside the parent: its ring is a substituent, where the oxygen is
// the ring's oxido prefix ("(1-oxidopyridin-1-ium-4-yl)methanol"); the molecule is named by the
// assembly with those oxygens so filed. An oxido prefix outside every mark stands on the parent,
// whose oxides take the oxide term after the parent's name (`base`, the name of the molecule
// without the oxygens). The alcohol's group of an ester is a word of its own, before the acid's
// word, whose oxido prefixes stay ("1-oxidopyridin-1-ium-4-yl acetate"); elsewhere the name is
// refused.
bool NameRingNitrogenOxideInSubstituent(const vrMolecule& mol, const std::string& base, int oxides, std::string& name)
{
    // The word holding `at` is a cation's group word ending in "yl" that another word follows.
    auto inEsterGroupWord = [](const std::string& text, size_t at) {
        const size_t end = text.find(' ', at);
        return end != std::string::npos && end + 1 < text.size() && end >= at + 2 &&
            text.compare(end - 2, 2, "yl") == 0 && text.substr(at, end - at).find("ium") != std::string::npos;
    };
    std::string named;
    {
        // Named afresh, not from the answers kept for copies, which were given without the
        // oxido prefixes.
        const SNRingNitrogenOxidesAsPrefixes asPrefixes;
        named = SNAssembleName(mol).name;
    }
    if (named.empty() || named[0] == '%' || named.find("oxido") == std::string::npos)
        ThrowSNUnsupported(kUnsupported);
    int depth = 0;
    for (size_t at = 0; at < named.size(); ++at) {
        const char c = named[at];
        depth += c == '(' || c == '[' || c == '{' ? 1 : c == ')' || c == ']' || c == '}' ? -1 : 0;
        if (depth != 0 || named.compare(at, 5, "oxido") != 0)
            continue;
        if (inEsterGroupWord(named, at))
            continue;
        if (OxidoPrefixesAsOxideTerm(named, base, oxides, name))
            return true;
        ThrowSNUnsupported(kUnsupported);
    }
    name = named;
    return true;
}

}  // namespace

bool SNNameRingNitrogenOxide(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    // Named as prefixes of their rings, the oxides are the ordinary assembly's.
    if (SNRingNitrogenOxidesAsPrefixes::On())
        return false;
    // Ring nitrogens N+ with a lone O- on a single bond.
    std::vector<std::pair<int, int>> oxides;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (ElementOf(mol, a) != 7 || mol.GetAtom(a)->GetCharge() != 1 || !vrIsAtomInRing(mol, a))
            continue;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            if (ElementOf(mol, x) == 8 && mol.GetAtom(x)->GetCharge() == -1 && vrNatch(mol, x) == 1 &&
                SNBondOrder(mol, vrBatch(mol, a, k)) == 1)
                oxides.emplace_back(a, x);
        }
    }
    if (oxides.empty())
        return false;
    vrSet oxidised, oxygens;
    for (const auto& [n, o] : oxides) {
        if (oxidised.IsMem(n))
            ThrowSNUnsupported(kUnsupported);
        oxidised.SetMem(n);
        oxygens.SetMem(o);
    }
    // Every other charge would need an ion form; another ring nitrogen of the same ring system
    // could take the oxide's locant in another numbering (below).
    vrSet oxidisedSystems;
    for (int n = oxidised.NextMem(-1); n >= 0; n = oxidised.NextMem(n))
        oxidisedSystems += SNRingSystemOf(mol, n);
    bool rivalNitrogens = false;
    for (int a = 0; a < mol.GetNA(); ++a) {
        // A nitro group is a prefix of the copy as well.
        if (mol.GetAtom(a)->GetCharge() != 0 && !oxidised.IsMem(a) && !oxygens.IsMem(a) &&
            !snatoms::IsChargedNitroAtom(mol, a))
            ThrowSNUnsupported(kUnsupported);
        rivalNitrogens = rivalNitrogens ||
            (ElementOf(mol, a) == 7 && vrIsAtomInRing(mol, a) && !oxidised.IsMem(a) && oxidisedSystems.IsMem(a));
    }
    if (mol.HasNonStoichiometryMoleculeProperty())
        ThrowSNUnsupported(kUnsupported);
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept -= oxygens;
    std::vector<int> toCopy;
    const auto copy = SNChangedCopy(mol, kept, {}, &toCopy);
    for (int n = oxidised.NextMem(-1); n >= 0; n = oxidised.NextMem(n))
        copy->GetAtom(toCopy[static_cast<size_t>(n)])->SetCharge(0);
    copy->Modified();
    // With descriptors the amine copy cites the molecule's, as for sulfoxides: an oxidised
    // nitrogen the oxygen makes a centre ("(1S,2R)-1,2-dimethylpyrrolidine 1-oxide") is none of
    // the amine's, and its descriptor joins the copy's at its locant.
    const bool guarded = SNStereoCopies::Guarded() != nullptr;
    const SNStereoCopies free(nullptr);
    std::vector<std::pair<int, vrCIPAtomType>> nitrogenCentres;
    vrSet besideNitrogens = kept;
    if (guarded && SNLoneStereoMarker(mol).empty()) {
        const SNNamedObject molRoot(mol, &mol, nullptr);
        for (int n = oxidised.NextMem(-1); n >= 0; n = oxidised.NextMem(n)) {
            const vrCIPAtomType code = molRoot.GetOrigCIP().GetAtomStereo(n, true);
            if (code == vrCIPAtomTypes::r || code == vrCIPAtomTypes::s)
                ThrowSNUnsupported(kUnsupported);
            if (code == vrCIPAtomTypes::R || code == vrCIPAtomTypes::S) {
                nitrogenCentres.emplace_back(n, code);
                besideNitrogens.SetMem(n, false);
            }
        }
        if (!nitrogenCentres.empty() && nitrogenCentres.size() == static_cast<size_t>(oxidised.Count()))
            AddCentresTheOxideMakes(mol, molRoot, *copy, toCopy, besideNitrogens, nitrogenCentres);
    }
    const bool narrowed = guarded && LeaveOpenOxideAtoms(mol, oxidised, besideNitrogens);
    if (guarded &&
        !SNAlignCopyStereo(mol, *copy, toCopy, nitrogenCentres.empty() && !narrowed ? nullptr : &besideNitrogens))
        ThrowSNUnsupported(kUnsupported);
    std::optional<SNLocatedStereoMarkers> located;
    // An open oxidised atom is a stereo element of the name, so a lone descriptor of the copy
    // takes its locant ("(2S)-1,2-dimethylpyrrolidine 1-oxide").
    if (!nitrogenCentres.empty() || narrowed)
        located.emplace(true);
    const std::string base = SNNameCopy(*copy, true);
    // The oxide term ends the name, numbered by the ordinary assembly, whose parent holds the
    // oxidised nitrogens: after one word, or after the class word of an acid ("pyridine-3-
    // carboxylic acid 1-oxide"). A name of several components would leave the oxide's
    // component unsaid; an ester's words come from another road, whose numbering is not known
    // here (below).
    if (base.empty() || base[0] == '%' || base.find(", ") != std::string::npos ||
        base.find(" compound") != std::string::npos)
        ThrowSNUnsupported(kUnsupported);
    vrSet copyOxidised;
    for (int n = oxidised.NextMem(-1); n >= 0; n = oxidised.NextMem(n))
        copyOxidised.SetMem(toCopy[static_cast<size_t>(n)]);
    if (NameMultipliedRingNitrogenOxide(*copy, copyOxidised, base, rivalNitrogens, name))
        return true;
    SNNamedObject root(*copy, copy.get(), nullptr);
    // The ordinary assembly may refuse a copy that another road names (a sulfonamide's): the
    // numbering then comes from the molecule's name with its oxido prefixes, as for a name of
    // another form.
    std::string copyName;
    bool ordinary = true;
    try {
        copyName = root.GetStructureName(false, nullptr, nullptr, nullptr);
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        ordinary = false;
    }
    if (!ordinary) {
        if (!nitrogenCentres.empty())
            ThrowSNUnsupported(kUnsupported);
        return NameRingNitrogenOxideInSubstituent(mol, base, oxidised.Count(), name);
    }
    // Alike units of which only some hold the oxide are no units of one multiplied parent.
    if (const SNParentHydride& parent = root.GetParentBaseChain(); !parent.GetDuplicateChains().empty()) {
        vrSet units;
        parent.GetAllChainAtoms(units);
        if (units.Intersects(copyOxidised))
            ThrowSNUnsupported("a ring N-oxide on some of alike multiplied units");
    }
    if (copyName != base) {
        std::vector<SNLocant> esterLocants;
        if (!nitrogenCentres.empty())
            ThrowSNUnsupported(kUnsupported);
        if (!EsterAcidOxideLocants(*copy, copyOxidised, base, rivalNitrogens, esterLocants) &&
            !AmideOxideLocants(*copy, copyOxidised, base, rivalNitrogens, esterLocants))
            return NameRingNitrogenOxideInSubstituent(mol, base, oxidised.Count(), name);
        name = base + " " + RingOxideTerm(esterLocants);
        return true;
    }
    std::optional<SNNamedObject> lowOxides;
    const SNNamedObject* numbered =
        rivalNitrogens ? LowestOxideNumbering(root, *copy, copyOxidised, base, lowOxides) : &root;
    std::vector<SNLocant> locants;
    for (int c = copyOxidised.NextMem(-1); c >= 0; c = copyOxidised.NextMem(c)) {
        if (!numbered->GetAtoms().IsMem(c))
            return NameRingNitrogenOxideInSubstituent(mol, base, oxidised.Count(), name);
        if (numbered->GetAtomLocant(c).Get().empty())
            ThrowSNUnsupported(kUnsupported);
        locants.push_back(numbered->GetAtomLocant(c));
    }
    name = MergeOxideCentres(base, *numbered, nitrogenCentres, toCopy) + " " + RingOxideTerm(locants);
    return true;
}

namespace {

// The name of the whole molecule's copy with the element changes and the atom `uncharged` (-1 for
// none) made neutral, citing the molecule's descriptors where it has them; empty where its
// configurations cannot be aligned or the copy is refused, so that the molecule's own refusal
// stands. A stand-in no other road asks for, its answer is not kept for them.
std::string WholeCopyName(const vrMolecule& mol, const SNElementChanges& changes, int uncharged)
{
    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    std::vector<int> toCopy;
    const auto copy = SNChangedCopy(mol, kept, changes, &toCopy);
    if (uncharged >= 0) {
        copy->GetAtom(toCopy[static_cast<size_t>(uncharged)])->SetCharge(0);
        copy->Modified();
    }
    const bool guarded = SNStereoCopies::Guarded() != nullptr;
    const SNStereoCopies free(nullptr);
    if (guarded && !SNAlignCopyStereo(mol, *copy, toCopy))
        return {};
    try {
        const SNFinderMultipliedChains oneChain(false);
        return SNAssembleName(*copy).name;
    } catch (const SNException& e) {
        if (e.m_code == 1240)
            throw;
        return {};
    }
}

// The oxygen anion on a neutral ring nitrogen of three single bonds (the anion of a ring
// N-hydroxy compound), -1 for none.
int RingNitrogenOlateOxygen(const vrMolecule& mol, int o)
{
    if (ElementOf(mol, o) != 8 || mol.GetAtom(o)->GetCharge() != -1 || vrNatch(mol, o) != 1)
        return -1;
    const int n = vrAatch(mol, o, 0);
    if (ElementOf(mol, n) != 7 || mol.GetAtom(n)->GetCharge() != 0 || !vrIsAtomInRing(mol, n) ||
        HeavyNeighbourCount(mol, n) != 3)
        return -1;
    for (int k = 0; k < vrNatch(mol, n); ++k)
        if (SNBondOrder(mol, vrBatch(mol, n, k)) != 1)
            return -1;
    return n;
}

}  // namespace

bool SNNameRingNitrogenOlate(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    int olate = -1;
    for (int a = 0; a < mol.GetNA(); ++a)
        if (RingNitrogenOlateOxygen(mol, a) >= 0) {
            if (olate >= 0)
                return false;
            olate = a;
        }
    if (olate < 0 || mol.HasNonStoichiometryMoleculeProperty())
        return false;
    // Beside it only ring N-oxides and nitro groups, which the hydroxy compound's name cites as
    // it cites them; no other hydroxy group, whose suffix the ending could be.
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (a == olate)
            continue;
        const vrAtom* atom = mol.GetAtom(a);
        if (ElementOf(mol, a) == 8 && atom->GetCharge() == 0 && vrNatch(mol, a) == 1 &&
            HeavyNeighbourCount(mol, a) == 1 && SNBondOrder(mol, vrBatch(mol, a, 0)) == 1)
            return false;
        if (atom->GetCharge() == 0 || snatoms::IsChargedNitroAtom(mol, a))
            continue;
        const bool ringOxideNitrogen = ElementOf(mol, a) == 7 && atom->GetCharge() == 1 && vrIsAtomInRing(mol, a) &&
            IsNitrogenOxide(mol, a, nullptr);
        const bool oxideOxygen = ElementOf(mol, a) == 8 && atom->GetCharge() == -1 && vrNatch(mol, a) == 1 &&
            ElementOf(mol, vrAatch(mol, a, 0)) == 7 && mol.GetAtom(vrAatch(mol, a, 0))->GetCharge() == 1 &&
            vrIsAtomInRing(mol, vrAatch(mol, a, 0));
        if (!ringOxideNitrogen && !oxideOxygen)
            return false;
    }
    // The hydroxy compound's "-ol" is the anion's "-olate" ("piperidin-1-olate",
    // "...-4,5-dihydro-1H-imidazol-1-olate 3-oxide"); where the hydroxy group is a prefix
    // (beside a senior suffix) the anion is not named here.
    const std::string base = WholeCopyName(mol, {}, olate);
    if (base.empty() || base[0] == '%' || base.find("hydroxy") != std::string::npos ||
        base.find(", ") != std::string::npos || base.find(" compound") != std::string::npos)
        return false;
    const size_t space = base.find(' ');
    const std::string word = base.substr(0, space);
    const std::string rest = space == std::string::npos ? std::string() : base.substr(space);
    if (word.size() < 4 || word.compare(word.size() - 3, 3, "-ol") != 0 ||
        (!rest.empty() && rest.find("oxide") == std::string::npos))
        return false;
    name = word + "ate" + rest;
    return true;
}

namespace {

// Where the word stands outside every bracket of the name, each place it does.
std::vector<size_t> UnbracketedPlaces(const std::string& text, const std::string& word)
{
    std::vector<size_t> places;
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '(' || text[i] == '[')
            ++depth;
        else if (text[i] == ')' || text[i] == ']')
            --depth;
        else if (depth == 0 && text.compare(i, word.size(), word) == 0)
            places.push_back(i);
    }
    return places;
}

// A plain locant list ("4", "2,6") ending just before `end`, and where it starts; false where the
// text there is none or stands inside brackets.
bool LocantsBefore(const std::string& text, size_t end, size_t& start)
{
    start = end;
    while (start > 0 && (std::isdigit(static_cast<unsigned char>(text[start - 1])) || text[start - 1] == ','))
        --start;
    return start < end && std::isdigit(static_cast<unsigned char>(text[end - 1])) &&
        (start == 0 || text[start - 1] == '-');
}

// The iminium stand-in's name with its methylidene word (at `at`, `size` letters) cited among the
// parent's oxo prefixes ("...-1-methylene-4-oxopiperidin-1-ium" as "...-1,4-dioxopiperidin-1-ium"),
// empty where the parent's oxo word is not one plain prefix outside brackets.
std::string JoinOxoLocants(const std::string& base, size_t at, size_t size)
{
    const std::vector<size_t> places = UnbracketedPlaces(base, "oxo");
    if (places.size() != 1)
        return {};
    const size_t oxo = places.front();
    static const char* const kMultipliers[] = {"", "di", "tri", "tetra"};
    size_t word = oxo;
    for (const char* m : kMultipliers) {
        const size_t n = std::strlen(m);
        if (oxo >= n + 1 && base.compare(oxo - n, n, m) == 0 && base[oxo - n - 1] == '-') {
            word = oxo - n;
            break;
        }
    }
    size_t oxoStart = 0, methyleneStart = 0;
    if (word == 0 || base[word - 1] != '-' || !LocantsBefore(base, word - 1, oxoStart) ||
        !LocantsBefore(base, at - 1, methyleneStart))
        return {};
    std::vector<int> locants;
    const std::string all =
        base.substr(oxoStart, word - 1 - oxoStart) + "," + base.substr(methyleneStart, at - 1 - methyleneStart);
    for (size_t from = 0; from < all.size();) {
        const size_t comma = all.find(',', from);
        locants.push_back(std::stoi(all.substr(from, comma - from)));
        from = comma == std::string::npos ? all.size() : comma + 1;
    }
    std::sort(locants.begin(), locants.end());
    if (std::adjacent_find(locants.begin(), locants.end()) != locants.end() || locants.size() > 4)
        return {};
    std::string joined;
    for (int locant : locants)
        joined += (joined.empty() ? "" : ",") + std::to_string(locant);
    const int count = static_cast<int>(locants.size());
    joined += "-" + (count > 1 ? GetMultiplicityPrefix(count, false) : std::string()) + "oxo";
    // The methylidene word and the hyphen after it go; the oxo prefix keeps its place.
    std::string text = base;
    const size_t oxoEnd = oxo + 3;
    if (methyleneStart < oxoStart) {
        text.replace(oxoStart, oxoEnd - oxoStart, joined);
        text.erase(methyleneStart, at + size + 1 - methyleneStart);
    } else {
        text.erase(methyleneStart - (methyleneStart > 0 ? 1 : 0),
                   at + size - methyleneStart + (methyleneStart > 0 ? 1 : 0));
        text.replace(oxoStart, oxoEnd - oxoStart, joined);
    }
    return text;
}

}  // namespace

bool SNNameRingOxoammonium(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    // A ring nitrogen cation of two single ring bonds doubly bonded to a lone oxygen (R2N+=O,
    // an oxoammonium ion): the only charge of the molecule but a nitro group's.
    int oxygen = -1;
    for (int a = 0; a < mol.GetNA(); ++a) {
        const vrAtom* atom = mol.GetAtom(a);
        if (atom->GetCharge() == 0 || snatoms::IsChargedNitroAtom(mol, a))
            continue;
        if (ElementOf(mol, a) != 7 || atom->GetCharge() != 1 || !vrIsAtomInRing(mol, a) || vrNatch(mol, a) != 3 ||
            oxygen >= 0)
            return false;
        for (int k = 0; k < vrNatch(mol, a); ++k) {
            const int x = vrAatch(mol, a, k);
            const int order = SNBondOrder(mol, vrBatch(mol, a, k));
            if (order == 2 && ElementOf(mol, x) == 8 && vrNatch(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
                oxygen = x;
            else if (order != 1 || !vrIsBondInRing(mol, vrBatch(mol, a, k)))
                return false;
        }
        if (oxygen < 0)
            return false;
    }
    if (oxygen < 0 || mol.HasNonStoichiometryMoleculeProperty())
        return false;
    // Named as its iminium ion with a methylidene group in the oxygen's place, whose word the
    // oxo prefix replaces where no prefix moves for it ("2,2,6,6-tetramethyl-1-oxopiperidin-1-ium");
    // a molecule with another methylidene word is left to the refusal.
    for (int a = 0; a < mol.GetNA(); ++a)
        if (ElementOf(mol, a) == 6 && HeavyNeighbourCount(mol, a) == 1 && SNBondOrder(mol, vrBatch(mol, a, 0)) == 2)
            return false;
    const std::string base = WholeCopyName(mol, {{oxygen, 6}}, -1);
    if (base.empty() || base[0] == '%' || base.find(' ') != std::string::npos)
        return false;
    const std::string word = "methylene";
    const size_t at = base.find(word);
    if (at == std::string::npos || base.find(word, at + 1) != std::string::npos || at == 0 || base[at - 1] != '-' ||
        UnbracketedPlaces(base, word).size() != 1)
        return false;
    if (UnbracketedPlaces(base, "oxo").empty()) {
        std::string oxo = base;
        oxo.replace(at, word.size(), "oxo");
        if (!SNSameCitationOrder(base, oxo))
            return false;
        name = oxo;
        return true;
    }
    // A leading stereo marker stays in front ("(4S,6S)-...-1,2-dioxo-...").
    size_t marker = 0;
    if (base[0] == '(')
        if (const size_t end = base.find(")-"); end != std::string::npos && end < at)
            marker = end + 2;
    const std::string joined = JoinOxoLocants(base.substr(marker), at - marker, word.size());
    if (joined.empty())
        return false;
    name = base.substr(0, marker) + joined;
    return true;
}

namespace {

const char* const kUnsupportedPhosphorus = "a ring phosphorus oxide or sulfide in this arrangement";

// The chalcogen doubly bonded to a ring phosphorus of five bonds whose other bonds are single,
// -1 for a phosphorus without one; throws where the phosphorus holds it in another way.
int RingPhosphorusChalcogenide(const vrMolecule& mol, int p)
{
    int terminal = -1;
    bool other = false;
    for (int k = 0; k < vrNatch(mol, p); ++k) {
        const int x = vrAatch(mol, p, k);
        const int e = ElementOf(mol, x);
        const int order = SNBondOrder(mol, vrBatch(mol, p, k));
        if (order == 2 && (e == 8 || e == 16 || e == 34) && HeavyNeighbourCount(mol, x) == 1 &&
            mol.GetAtom(x)->GetCharge() == 0 && terminal < 0)
            terminal = x;
        else if (order != 1)
            other = true;
    }
    if (terminal >= 0 && (other || mol.GetAtom(p)->GetCharge() != 0 || vrValence(mol, p) != 5))
        ThrowSNUnsupported(kUnsupportedPhosphorus);
    return terminal;
}

}  // namespace

bool SNNameRingPhosphorusOxide(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    std::vector<int> centres;
    vrSet chalcogens;
    int element = 0;
    for (int a = 0; a < mol.GetNA(); ++a) {
        if (ElementOf(mol, a) != 15 || !vrIsAtomInRing(mol, a))
            continue;
        const int terminal = RingPhosphorusChalcogenide(mol, a);
        if (terminal < 0)
            continue;
        // One class word follows the name: an oxide and a sulfide together would need two terms.
        // The name reader takes no selenide term.
        if ((element != 0 && ElementOf(mol, terminal) != element) || ElementOf(mol, terminal) == 34)
            ThrowSNUnsupported(kUnsupportedPhosphorus);
        element = ElementOf(mol, terminal);
        centres.push_back(a);
        chalcogens.SetMem(terminal);
    }
    if (centres.empty())
        return false;
    // Another ring phosphorus of these ring systems could take an oxide's locant in another
    // numbering: beside one oxidised phosphorus the lowest locant is sought below; beside several
    // every one must carry its chalcogen.
    const int systemPhosphorus = ElementInRingSystems(mol, centres, 15);
    const bool rivals = centres.size() == 1 && systemPhosphorus != 1;
    if ((centres.size() > 1 && static_cast<int>(centres.size()) != systemPhosphorus) ||
        mol.HasNonStoichiometryMoleculeProperty())
        ThrowSNUnsupported(kUnsupportedPhosphorus);

    vrSet kept;
    kept.FillRange(0, mol.GetNA() - 1);
    kept -= chalcogens;
    std::vector<int> toCopy;
    const auto copy = SNChangedCopy(mol, kept, {}, &toCopy);
    // With descriptors the trivalent copy cites the molecule's. The trivalent copy's phosphorus
    // may be a centre the molecule's is not, and cites none; a phosphorus the chalcogen makes a
    // centre has none in the copy, and its descriptor joins the copy's at its locant, as a
    // sulfinyl sulfur's does.
    const bool guarded = SNStereoCopies::Guarded() != nullptr;
    const SNStereoCopies free(nullptr);
    std::vector<std::pair<int, vrCIPAtomType>> phosphorusCentres;
    if (guarded) {
        vrSet beside = kept;
        for (const int p : centres)
            beside.SetMem(p, false);
        const SNNamedObject molRoot(mol, &mol, nullptr);
        // A lone centre is the whole name's one marker, which the trivalent copy would give
        // from its own ranking: the refusal leaves it to the road that cites it in front.
        const bool lone = !SNLoneStereoMarker(mol).empty();
        for (const int p : centres) {
            const vrCIPAtomType code = molRoot.GetOrigCIP().GetAtomStereo(p, true);
            if (!lone && (code == vrCIPAtomTypes::R || code == vrCIPAtomTypes::S))
                phosphorusCentres.emplace_back(p, code);
            else if (vrIsRealCIPDescriptor(code))
                ThrowSNUnsupported(kUnsupportedPhosphorus);
        }
        if (!phosphorusCentres.empty()) {
            // The trivalent phosphorus keeps the parity and wedges drawn for the oxide, which
            // rank its arms otherwise: it is left open, and the oxide's descriptor cited.
            for (const auto& centre : phosphorusCentres) {
                const int c = toCopy[static_cast<size_t>(centre.first)];
                copy->GetAtom(c)->GetFlags().SetStereoNG(0);
                for (int k = 0; k < vrNatch(*copy, c); ++k)
                    if (vrBond* bond = copy->GetBond(vrBatch(*copy, c, k)); bond->GetAtom1() == c)
                        bond->SetGStereo(vrGStereo::NoStereo);
            }
            copy->Modified();
            if (phosphorusCentres.size() == centres.size())
                AddCentresTheOxideMakes(mol, molRoot, *copy, toCopy, beside, phosphorusCentres);
        }
        if (!SNAlignCopyStereo(mol, *copy, toCopy, &beside))
            ThrowSNUnsupported(kUnsupportedPhosphorus);
    }
    std::optional<SNLocatedStereoMarkers> located;
    if (!phosphorusCentres.empty())
        located.emplace(true);
    const std::string base = SNNameCopy(*copy, true);
    // The term follows a name of one word numbered by the ordinary assembly, whose parent holds
    // the phosphorus atoms; elsewhere the chalcogens are oxo prefixes of phosphorus atoms cited
    // with their bonding number ("(2-methoxy-2-oxo-1,3,2lambda5-dioxaphospholan-4-yl)methanol"),
    // which the ordinary assembly writes.
    const bool prefixes =
        std::all_of(centres.begin(), centres.end(), [&](int p) { return SNIsLambdaBondingAtom(mol, p); });
    if (base.empty() || base[0] == '%' || HasWordBreak(base)) {
        if (prefixes && !base.empty() && base[0] != '%')
            return false;
        ThrowSNUnsupported(kUnsupportedPhosphorus);
    }
    SNNamedObject root(*copy, copy.get(), nullptr);
    if (root.GetStructureName(false, nullptr, nullptr, nullptr) != base) {
        if (prefixes)
            return false;
        ThrowSNUnsupported(kUnsupportedPhosphorus);
    }
    std::optional<SNNamedObject> lowOxide;
    const SNNamedObject* numbered = &root;
    if (rivals && root.GetAtoms().IsMem(toCopy[static_cast<size_t>(centres[0])]))
        numbered =
            LowestOxideNumbering(root, *copy, vrMakeSet(toCopy[static_cast<size_t>(centres[0])]), base, lowOxide);
    std::vector<SNLocant> locants;
    for (const int p : centres) {
        const int c = toCopy[static_cast<size_t>(p)];
        // A phosphorus of a substituent ring takes an oxo prefix there.
        if (!numbered->GetAtoms().IsMem(c) && prefixes)
            return false;
        if (!numbered->GetAtoms().IsMem(c) || numbered->GetAtomLocant(c).Get().empty())
            ThrowSNUnsupported(kUnsupportedPhosphorus);
        locants.push_back(numbered->GetAtomLocant(c));
    }
    name = MergeOxideCentres(base, *numbered, phosphorusCentres, toCopy, kUnsupportedPhosphorus) + " " +
        RingOxideTerm(locants, GetChalcogenFunctionalClassName(element));
    return true;
}
