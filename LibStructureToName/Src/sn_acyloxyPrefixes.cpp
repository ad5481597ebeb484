// An ester group cited as an acyloxy prefix beside a free carboxylic acid ("2-(acetyloxy)benzoic
// acid"). The acyloxy group is put back as a methoxy group, the copy named by the assembly, and
// "methoxy" replaced by the acyloxy word; only a lone prefix is replaced that way, since another
// prefix might be ordered or numbered differently against the real word.

#include "sn_atomHelpers.h"
#include "sn_exception.h"
#include "sn_namedObject.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structname.h"
#include "sn_structutils.h"
#include "sn_text.h"

#include "vrAtom.h"
#include "vrMolecule.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using snatoms::ElementOf;
using snatoms::HeavyNeighbourCount;

// What stops this road, for the refusal text.
const char* const kUnsupportedAcyloxy = "an acyloxy group in this arrangement";

// The lone oxo oxygen of a carbon, or -1.
int OxoOf(const vrMolecule& mol, int c)
{
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        if (ElementOf(mol, x) == 8 && SNBondOrder(mol, vrBatch(mol, c, k)) == 2 && HeavyNeighbourCount(mol, x) == 1)
            return x;
    }
    return -1;
}

bool HasFreeCarboxylicAcid(const vrMolecule& mol)
{
    for (int c = 0; c < mol.GetNA(); ++c) {
        if (ElementOf(mol, c) != 6 || OxoOf(mol, c) < 0)
            continue;
        for (int k = 0; k < vrNatch(mol, c); ++k) {
            const int x = vrAatch(mol, c, k);
            if (ElementOf(mol, x) == 8 && SNBondOrder(mol, vrBatch(mol, c, k)) == 1 &&
                HeavyNeighbourCount(mol, x) == 1 && mol.GetAtom(x)->GetCharge() == 0)
                return true;
        }
    }
    return false;
}

vrSet Set1(int atom)
{
    vrSet set;
    set.SetMem(atom);
    return set;
}

bool IsLocantText(const std::string& text)
{
    if (text.empty())
        return false;
    for (char ch : text)
        if (!(ch >= '0' && ch <= '9') && ch != ',' && ch != '\'')
            return false;
    return true;
}

// A carboxylic acid with one of its other acid groups as an ester of a hydrocarbon group: the
// ester is cited as alkoxy and oxo prefixes when its carbon ends the acid's chain
// ("4-methoxy-4-oxobutanoic acid"), else as an alkoxycarbonyl prefix ("2-(methoxycarbonyl)benzoic
// acid"). The copy with an aldehyde in its place is named ("4-oxobutanoic acid",
// "2-formylbenzoic acid") and its lone prefix rewritten, so the numbering is the aldehyde's,
// which cites the same carbon with the same locant.
bool NameHalfEster(const vrMolecule& mol, int link, int acylCarbon, int alkylCarbon, std::string& name)
{
    const vrSet alkyl = vrPath_AA(mol, alkylCarbon, Set1(link));
    for (int a = alkyl.NextMem(-1); a >= 0; a = alkyl.NextMem(a))
        if (ElementOf(mol, a) != 6)
            return false;
    const int oxo = OxoOf(mol, acylCarbon);
    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    std::string standIn;
    try {
        standIn = SNNameChangedCopy(mol, all - alkyl - Set1(link));
    } catch (const SNException& e) {
        // An aldehyde copy that has no name, as where the ester ends an acyl group on an amide
        // nitrogen (ethoxyoxalyl): the assembly names the molecule with the ester in that group.
        if (e.m_code == 1240)
            throw;
        return false;
    }
    // A retained acid ("propionic acid") is named systematically once substituted.
    auto bareName = [&](const vrSet& atoms) { return SNNameChangedCopy(mol, atoms, {}, false); };
    // The ether without the ester's oxo group cites the alkoxy word on the same carbon, with
    // the same locants: "4-ethoxybutanoic acid", "2-(ethoxymethyl)benzoic acid".
    const std::string etherName = SNNameChangedCopy(mol, all - Set1(oxo));
    for (const char* form : {"oxo", "formyl"}) {
        const size_t at = standIn.find(form);
        if (at == std::string::npos)
            continue;
        const std::string locants = standIn.substr(0, at);
        if (!locants.empty() && !(locants.back() == '-' && IsLocantText(locants.substr(0, locants.size() - 1))))
            return false;
        const std::string rest = standIn.substr(at + std::strlen(form));
        if (etherName.compare(0, locants.size(), locants) != 0 || etherName.size() <= locants.size() + rest.size() ||
            etherName.compare(etherName.size() - rest.size(), rest.size(), rest) != 0)
            return false;
        std::string alkoxy = etherName.substr(locants.size(), etherName.size() - locants.size() - rest.size());
        if (std::strcmp(form, "oxo") == 0) {
            // The aldehyde carbon ends the chain: as a methyl group it leaves the bare acid.
            if (rest != bareName(all - alkyl - Set1(link) - Set1(oxo)) || alkoxy.find("oxy") == std::string::npos)
                return false;
            name = SNLettersOfCompoundPrefix(alkoxy) < "oxo" ? locants + alkoxy + "-" + locants + "oxo" + rest
                                                             : locants + "oxo-" + locants + alkoxy + rest;
            return true;
        }
        // "(ethoxymethyl)" becomes "(ethoxycarbonyl)".
        const std::string methyl = "methyl)";
        if (rest != bareName(all - alkyl - Set1(link) - Set1(oxo) - Set1(acylCarbon)) ||
            alkoxy.size() < 2 + methyl.size() ||
            alkoxy.compare(alkoxy.size() - methyl.size(), methyl.size(), methyl) != 0)
            return false;
        const std::string inner = alkoxy.substr(1, alkoxy.size() - 1 - methyl.size());
        if (inner.find("oxy") == std::string::npos)
            return false;
        // The enclosure the assembly chose for the ether's prefix stays.
        name = locants + alkoxy.front() + inner + "carbonyl" + alkoxy.back() + rest;
        return true;
    }
    return false;
}

}  // namespace

bool SNNameAcyloxyAcid(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || !HasFreeCarboxylicAcid(mol))
        return false;
    // Ester oxygens: between a carbon of the molecule and an acyl carbon of carbon and hydrogen.
    int link = -1, acylCarbon = -1;
    for (int o = 0; o < mol.GetNA(); ++o) {
        if (ElementOf(mol, o) != 8 || HeavyNeighbourCount(mol, o) != 2 || vrIsAtomInRing(mol, o))
            continue;
        const int a = vrAatch(mol, o, 0), b = vrAatch(mol, o, 1);
        if (ElementOf(mol, a) != 6 || ElementOf(mol, b) != 6)
            continue;
        const bool acylA = OxoOf(mol, a) >= 0 && !vrIsAtomInRing(mol, a);
        const bool acylB = OxoOf(mol, b) >= 0 && !vrIsAtomInRing(mol, b);
        // A carbamate's nitrogen makes it part of an amino prefix.
        if ((!acylA && !acylB) || SNIsCarbamatePrefixBesideAcid(mol, acylA ? a : b))
            continue;
        // An anhydride is another class; several esters are the assembly's acyloxy and
        // alkoxycarbonyl prefixes.
        if (acylA && acylB)
            ThrowSNUnsupported(kUnsupportedAcyloxy);
        if (link >= 0)
            return false;
        link = o;
        acylCarbon = acylA ? a : b;
    }
    if (link < 0)
        return false;
    const vrSet acyl = vrPath_AA(mol, acylCarbon, Set1(link));
    // The free acid on the acyl side: a half ester.
    for (int a = acyl.NextMem(-1); a >= 0; a = acyl.NextMem(a))
        if (a != acylCarbon && ElementOf(mol, a) == 6 && OxoOf(mol, a) >= 0) {
            const int alkylCarbon = vrAatch(mol, link, 0) == acylCarbon ? vrAatch(mol, link, 1) : vrAatch(mol, link, 0);
            return NameHalfEster(mol, link, acylCarbon, alkylCarbon, name);
        }
    for (int a = acyl.NextMem(-1); a >= 0; a = acyl.NextMem(a))
        if ((ElementOf(mol, a) != 6 && a != OxoOf(mol, acylCarbon)) || (a != acylCarbon && OxoOf(mol, a) >= 0))
            return false;

    vrSet all;
    all.FillRange(0, mol.GetNA() - 1);
    // With descriptors (the molecule named under its own guard), each copy keeps those of its
    // own atoms; the stand-in's marker cites the acid's. An acyl word with descriptors of its own
    // is enclosed before "oxy" ("3-(((S)-2-methylbutanoyl)oxy)"), where the molecule has more
    // than the one stereo element that could stand in front of the flat name.
    const bool stereo = SNStereoCopies::Guarded() == &mol;
    // The acyl word from its chloride: "acetyl chloride", "benzoyl chloride".
    const std::string chlorideName =
        SNNameChangedCopy(mol, acyl + Set1(link), {{link, 17}}, true, stereo ? &acyl : nullptr);
    const std::string word = " chloride";
    if (chlorideName.size() <= word.size() ||
        chlorideName.compare(chlorideName.size() - word.size(), word.size(), word) != 0)
        return false;
    std::string acylName = chlorideName.substr(0, chlorideName.size() - word.size());
    if (stereo && acylName.front() == '(') {
        if (!SNLoneStereoMarker(mol).empty())
            return false;
        acylName = "(" + acylName + ")";
    }

    // The copy with a methoxy group where the acyloxy group stands, and the one without it.
    const vrSet standInAtoms = all - (acyl - Set1(acylCarbon));
    std::string standIn = SNNameChangedCopy(mol, standInAtoms, {}, true, stereo ? &standInAtoms : nullptr);
    std::string marker;
    if (stereo && standIn.front() == '(' && standIn.find(")-") != std::string::npos) {
        marker = standIn.substr(0, standIn.find(")-") + 2);
        standIn.erase(0, marker.size());
    }
    const auto bare = stereo ? SNWithoutStereo(*SNChangedCopy(mol, all - acyl - Set1(link)))
                             : SNChangedCopy(mol, all - acyl - Set1(link));
    std::string bareName = SNNameCopy(*bare, true);
    // A retained acid ("propionic acid") is named systematically once substituted.
    const std::string locants = standIn.substr(0, standIn.find("methoxy"));
    if (standIn.compare(locants.size(), std::string::npos, "methoxy" + bareName) != 0)
        bareName = SNNameCopy(*bare, false);
    if (standIn.find("methoxy") == std::string::npos ||
        standIn.compare(locants.size(), std::string::npos, "methoxy" + bareName) != 0 ||
        !(locants.empty() || (locants.back() == '-' && IsLocantText(locants.substr(0, locants.size() - 1)))))
        return false;
    name = marker + locants + "(" + acylName + "oxy)" + bareName;
    return true;
}
