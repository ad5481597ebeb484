// Peroxides and hydroperoxides by their functional class names: the groups on the two oxygens
// cited in alphabetical order before "peroxide" ("di-tert-butyl peroxide"), the one group before
// "hydroperoxide" ("tert-butyl hydroperoxide"); a diacyl peroxide is the peroxyanhydride of its
// acids ("benzoic peroxyanhydride").

#include "sn_atomHelpers.h"
#include "sn_exception.h"
#include "sn_namedObject.h"
#include "sn_numerals.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structutils.h"
#include "sn_text.h"

#include "vrAtom.h"
#include "vrMolecule.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using snatoms::ChargeOf;
using snatoms::ElementOf;
using snatoms::HydrogenCount;

// What stops this road, for the refusal text.
const char* const kUnsupportedPeroxide = "a peroxide with these groups";

bool IsHalogen(int e) { return e == 9 || e == 17 || e == 35 || e == 53; }

// An alkyl or aryl group names well as a class word only when it holds no characteristic group
// that would outrank the peroxide or need a place of its own: carbon, hydrogen, halogens, nitro
// groups and the heteroatoms of rings.
bool IsPlainGroup(const vrMolecule& mol, const vrSet& atoms)
{
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a)) {
        const int e = ElementOf(mol, a);
        if (snatoms::IsChargedNitroAtom(mol, a))
            continue;
        if (ChargeOf(mol, a) != 0 ||
            !(e == 1 || e == 6 || IsHalogen(e) || (vrIsAtomInRing(mol, a) && IsParentHeteroatom(mol, a))))
            return false;
    }
    return true;
}

// The carbon of an acyl group on the oxygen: it holds an oxo oxygen and, besides the peroxide
// oxygen, carbon only.
bool IsAcylCarbon(const vrMolecule& mol, int c, int peroxy)
{
    if (ElementOf(mol, c) != 6 || vrIsAtomInRing(mol, c))
        return false;
    int oxo = 0, carbons = 0;
    for (int k = 0; k < vrNatch(mol, c); ++k) {
        const int x = vrAatch(mol, c, k);
        if (x == peroxy)
            continue;
        if (ElementOf(mol, x) == 8 && vrNatch(mol, x) == 1 && SNBondOrder(mol, vrBatch(mol, c, k)) == 2)
            ++oxo;
        else if (ElementOf(mol, x) == 6 && SNBondOrder(mol, vrBatch(mol, c, k)) == 1)
            ++carbons;
        else if (ElementOf(mol, x) != 1)
            return false;
    }
    return oxo == 1 && carbons <= 1;
}

}  // namespace

bool SNNamePeroxide(const vrMolecule& prepared, std::string& name)
{
    const vrMolecule& mol = prepared;
    if (mol.HasNonStoichiometryMoleculeProperty() || !mol.GetProperties().empty() || vrNumFrags(mol) != 1 ||
        mol.GetNA() < 3)
        return false;
    // The one O-O bond, outside rings, between uncharged oxygens.
    int first = -1, second = -1;
    for (int b = 0; b < mol.GetNB(); ++b) {
        const int a1 = mol.GetBond(b)->GetAtom1(), a2 = mol.GetBond(b)->GetAtom2();
        if (ElementOf(mol, a1) != 8 || ElementOf(mol, a2) != 8)
            continue;
        if (first >= 0 || SNBondOrder(mol, b) != 1 || vrIsBondInRing(mol, b) || ChargeOf(mol, a1) != 0 ||
            ChargeOf(mol, a2) != 0)
            return false;
        first = a1;
        second = a2;
    }
    if (first < 0)
        return false;
    vrSet peroxy;
    peroxy.SetMem(first);
    peroxy.SetMem(second);
    // The atom on each oxygen beyond the other one; a hydroperoxide's hydroxy end has none.
    std::vector<std::pair<int, int>> ends;  // (oxygen, carbon)
    for (const int o : {first, second}) {
        const vrSet beyond = vrAlpha_AA(mol, o) - peroxy;
        int heavy = -1, count = 0;
        for (int x = beyond.NextMem(-1); x >= 0; x = beyond.NextMem(x))
            if (ElementOf(mol, x) != 1) {
                heavy = x;
                ++count;
            }
        if (count > 1)
            return false;
        if (count == 1) {
            if (ElementOf(mol, heavy) != 6)
                ThrowSNUnsupported(kUnsupportedPeroxide);
            ends.emplace_back(o, heavy);
        } else if (HydrogenCount(mol, o) != 1) {
            return false;
        }
    }
    if (ends.empty())
        return false;
    SNNamedObject root(mol, &mol, nullptr);
    // (citation key, word, compound) of each group.
    struct Word {
        std::string key;
        std::string text;
        bool compound;
    };
    std::vector<Word> words;
    int acyls = 0;
    for (const auto& [o, c] : ends) {
        if (IsAcylCarbon(mol, c, o)) {
            // A diacyl peroxide is the peroxyanhydride of its acids: each acid is its oxygen with
            // everything on its carbon's side, named alone, and cited without "acid".
            ++acyls;
            vrSet other = peroxy;
            other.SetMem(o, false);
            const vrSet part = vrPath_AA(mol, o, other);
            // A second acid group in the part would be read as the anhydride's own.
            for (int a = part.NextMem(-1); a >= 0; a = part.NextMem(a))
                if (a != c && ElementOf(mol, a) == 6)
                    for (int k = 0; k < vrNatch(mol, a); ++k)
                        if (ElementOf(mol, vrAatch(mol, a, k)) == 8 && SNBondOrder(mol, vrBatch(mol, a, k)) == 2)
                            ThrowSNUnsupported(kUnsupportedPeroxide);
            const std::string acid = SNNameCopy(*SNChangedCopy(mol, part), true);
            const size_t space = acid.rfind(' ');
            if (acid.size() < 4 || space == std::string::npos || !snatoms::EndsWith(acid, "acid"))
                ThrowSNUnsupported(kUnsupportedPeroxide);
            std::string stem = acid.substr(0, space);
            if (stem.find(' ') != std::string::npos)
                stem = "(" + stem + ")";
            words.push_back({SNCitationOrderKey(stem), stem, false});
            continue;
        }
        if (!IsPlainGroup(mol, vrPath_AA(mol, c, peroxy)))
            ThrowSNUnsupported(kUnsupportedPeroxide);
        std::unique_ptr<SNParentSubstituent> group(
            SNParentHydride::BuildSubstituentFromAtom(&root, c, peroxy, SNFindBond(mol, o, c)));
        if (!group)
            ThrowSNUnsupported(kUnsupportedPeroxide);
        const auto* named = dynamic_cast<const SNNamedObject*>(group.get());
        const std::string text = group->GetStructureName();
        words.push_back({group->GetAlphabetizationName(), text, named && named->HasSubstituents()});
    }
    // A peroxy acid or peroxy ester takes a name of the acid family, which is not written here.
    if (acyls > 0 && (acyls != 2 || words.size() != 2))
        ThrowSNUnsupported("a peroxy acid or peroxy ester");
    if (acyls == 2) {
        if (words[0].text == words[1].text) {
            name = words[0].text + " peroxyanhydride";
            return true;
        }
        if (words[1].key < words[0].key)
            std::swap(words[0], words[1]);
        name = words[0].text + " " + words[1].text + " peroxyanhydride";
        return true;
    }
    // The class word follows the group words as an ester's does: no marks around a single group
    // ("propan-2-yl hydroperoxide"), "di" or "bis" before two alike ones.
    if (words.size() == 1) {
        name = words[0].text + " hydroperoxide";
        return true;
    }
    if (words[0].text == words[1].text) {
        const Word& word = words[0];
        name = word.compound || SNNeedsEnclosing(word.text)
            ? GetKisMultiplicityPrefix(2) + "(" + word.text + ")"
            : GetMultiplicityPrefix(2, false) + (word.text[0] == '<' ? "-" : "") + word.text;
        name += " peroxide";
        return true;
    }
    if (words[1].key < words[0].key)
        std::swap(words[0], words[1]);
    name = words[0].text + " " + words[1].text + " peroxide";
    return true;
}
