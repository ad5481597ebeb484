// Chain selenium named through its sulfur analogue: the groups take the same places in the name
// and the words swap one for one ("methylsulfanyl" -> "methylselanyl", "benzenethiol" ->
// "benzeneselenol", "(methanesulfinyl)benzene" -> "(methaneseleninyl)benzene").

#include "sn_seleniumStandIn.h"

#include "sn_atomHelpers.h"
#include "sn_exception.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structname.h"
#include "sn_structutils.h"
#include "sn_text.h"

#include "qkStringUtils.h"
#include "vrAtom.h"
#include "vrMolecule.h"
#include "vrRingInfo.h"

#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

using snatoms::HydrogenCount;

// A selenium atom of a chain group the sulfur words cover: single bonds to carbon, to another
// such selenium or to a hydroxy oxygen, and oxo oxygens, as in the selenols, diselanes,
// selenoxides, selenones and the seleninic and selenonic acids.
bool SwappableSelenium(const vrMolecule& mol, int a)
{
    const vrAtom* atom = mol.GetAtom(a);
    if (atom->GetCharge() != 0 || atom->GetMassNumber() != 0 || atom->GetRadical() != 0 || vrIsAtomInRing(mol, a))
        return false;
    int oxo = 0;
    int hydroxy = 0;
    int heavy = 0;
    int ether = 0;
    bool onSelenium = false;
    for (int k = 0; k < vrNatch(mol, a); ++k) {
        const int x = vrAatch(mol, a, k);
        const vrAtom* other = mol.GetAtom(x);
        const int e = other->GetElement();
        const int order = SNBondOrder(mol, vrBatch(mol, a, k));
        if (e == 1)
            continue;
        if (e == 8 && other->GetCharge() == 0 && other->GetMassNumber() == 0 && vrNatch(mol, x) == 1) {
            (order == 2 ? oxo : hydroxy) += 1;
            if (order > 2 || (order == 1 && HydrogenCount(mol, x) != 1))
                return false;
            continue;
        }
        // An alkoxy or aryloxy arm: "(ethoxysulfanyl)benzene".
        if (e == 8 && other->GetCharge() == 0 && other->GetMassNumber() == 0 && order == 1 && vrNatch(mol, x) == 2 &&
            snatoms::ElementOf(mol, vrOtherAtom(mol, x, a, nullptr)) == 6) {
            ++ether;
            ++heavy;
            continue;
        }
        if (order != 1 || (e != 6 && e != 34))
            return false;
        onSelenium = onSelenium || e == 34;
        ++heavy;
    }
    // Two carbon or selenium arms, or one beside a hydrogen or hydroxy: the sulfides, sulfoxides,
    // sulfones, thiols and sulfinic and sulfonic acids have words to swap.
    const int hydrogens = HydrogenCount(mol, a);
    if (oxo > 2 || hydroxy > 1 || (hydroxy == 1 && (oxo == 0 || heavy != 1 || hydrogens != 0)))
        return false;
    if ((oxo > 0 && hydroxy == 0 && heavy != 2) || ((oxo > 0 || ether > 0) && onSelenium) ||
        (ether > 0 && (oxo > 0 || ether > 1)))
        return false;
    return (heavy == 2 && hydrogens == 0) || (heavy == 1 && hydrogens + hydroxy == 1);
}

// A sulfur of an unsaturated ring between two doubly bonded carbon or nitrogen atoms
// ("thiophene", "1,3-thiazole", "1-benzothiophene"): its ring words hold none of the stems the
// swap changes, so it may stand beside the swapped selenium.
bool KeptRingSulfur(const vrMolecule& mol, int a)
{
    const vrAtom* atom = mol.GetAtom(a);
    if (atom->GetCharge() != 0 || atom->GetMassNumber() != 0 || atom->GetRadical() != 0 || vrNatch(mol, a) != 2)
        return false;
    for (int k = 0; k < 2; ++k) {
        if (!vrIsBondInRing(mol, vrBatch(mol, a, k)))
            return false;
        const int x = vrAatch(mol, a, k);
        const int e = snatoms::ElementOf(mol, x);
        if (e != 6 && e != 7)
            return false;
        bool doubled = false;
        for (int j = 0; j < vrNatch(mol, x) && !doubled; ++j) {
            const int y = vrAatch(mol, x, j);
            const int ey = snatoms::ElementOf(mol, y);
            const int bond = vrBatch(mol, x, j);
            const int code = mol.GetBond(bond)->GetCode();
            doubled = y != a && (code == vrBondCodes::Double || code == vrBondCodes::Deloc) &&
                vrIsBondInRing(mol, bond) && (ey == 6 || ey == 7);
        }
        if (!doubled)
            return false;
    }
    return true;
}

// The selenium twin of a sulfur word, one stem at a time: "sulfanyl" -> "selanyl", "thiol" ->
// "selenol", "sulfinyl" -> "seleninyl", "sulfonic" -> "selenonic".
std::string Swapped(std::string word)
{
    static const std::pair<const char*, const char*> stems[] = {
        {"sulfan", "selan"},       {"sulfinyl", "seleninyl"}, {"sulfonyl", "selenonyl"},
        {"sulfinic", "seleninic"}, {"sulfonic", "selenonic"}, {"thiol", "selenol"},
    };
    for (const auto& [sulfur, selenium] : stems)
        qk::str_replace_ip(word, sulfur, selenium, qk::kMatchCase, false);
    // The sulfo prefix, once the "sulfon" stems are swapped: "4-sulfobenzoic acid".
    static const std::regex sulfo("sulfo(?!n)");
    return std::regex_replace(word, sulfo, "selenono");
}

bool HasSulfurWord(const std::string& word)
{
    return word.find("sulf") != std::string::npos || word.find("thi") != std::string::npos;
}

}  // namespace

std::string SNWholeNameOfStandIn(const vrMolecule& copy)
{
    std::string name;
    if (!SNRoadOrLeave(name, [&] {
            name = StructName::Instance()->GetName(copy);
            return true;
        }))
        return {};
    return name;
}

std::string SNSeleniumNameBySulfurAnalogue(const vrMolecule& mol)
{
    vrSet all;
    SNElementChanges changes;
    bool rankAtRisk = false;
    bool ringSulfur = false;
    for (int a = 0; a < mol.GetNA(); ++a) {
        all.SetMem(a);
        const int e = mol.GetAtom(a)->GetElement();
        if (e == 16) {
            if (!KeptRingSulfur(mol, a))
                return {};
            // The kept sulfur and the swapped one rank alike where selenium ranked higher.
            ringSulfur = true;
            rankAtRisk = true;
        }
        // Sulfur and selenium rank alike beside every element but those between them.
        rankAtRisk = rankAtRisk || (e > 16 && e < 34);
        if (e == 34) {
            if (!SwappableSelenium(mol, a))
                return {};
            changes.emplace_back(a, 16);
        }
    }
    if (changes.empty())
        return {};
    const std::unique_ptr<vrMolecule> copy = SNChangedCopy(mol, all, changes);
    const std::string name = SNWholeNameOfStandIn(*copy);
    if (name.empty())
        return {};
    // A descriptor whose ranks the swap could move, and a sulfur locant ("S-methyl"), have no sure
    // twin.
    static const std::regex sulfurLocant(R"((^|[ (\[,-])S[-,'])");
    static const std::regex italics("</?i>");
    // A stereo descriptor group ("(S,E)-") holds no locant.
    static const std::regex descriptorGroup(R"(\((?:[0-9]+[a-z]?'*)?[RSEZrs](?:,(?:[0-9]+[a-z]?'*)?[RSEZrs])*\))");
    const std::string plain = std::regex_replace(name, italics, "");
    if ((rankAtRisk && SNNameCitesDescriptorLetter(name)) ||
        std::regex_search(std::regex_replace(plain, descriptorGroup, ""), sulfurLocant))
        return {};
    // The sulfur amino acids' retained names hold their sulfur without a sulfur word: the copy's
    // "cysteine" is no name of the selenium compound.
    static const std::regex sulfurAminoAcid("cystei|cystin|methion");
    if (std::regex_search(plain, sulfurAminoAcid))
        return {};
    std::vector<std::string> words;
    for (auto& run : SNLetterRuns(name))
        words.push_back(std::move(run.second));
    // A sulfur word with no twin names no selenium; beside a kept ring sulfur only its ring words
    // ("thiophen") may stay.
    auto unswapped = [&](const std::string& word) {
        return ringSulfur ? word.find("sulf") != std::string::npos : HasSulfurWord(word);
    };
    for (const std::string& word : words) {
        const std::string twin = Swapped(word);
        if (unswapped(twin))
            return {};
        if (twin == word)
            continue;
        // The prefixes are cited in alphabetical order: no other word may fall between the two.
        const std::string& low = std::min(word, twin);
        const std::string& high = std::max(word, twin);
        for (const std::string& other : words)
            if (other > low && other < high && Swapped(other) == other)
                return {};
    }
    return Swapped(name);
}
