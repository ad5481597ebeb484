// Chain selenium named through its sulfur analogue: the groups take the same places in the name
// and the words swap one for one ("methylsulfanyl" -> "methylselanyl").

#include "sn_seleniumStandIn.h"

#include "sn_exception.h"
#include "sn_parentHydride.h"
#include "sn_principalGroup.h"
#include "sn_structname.h"
#include "sn_structutils.h"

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

// A selenium atom of a chain group the sulfur words cover: two single bonds to carbon. The
// selenols, diselanyl and oxo forms stay refused: their words are not read back.
bool SwappableSelenium(const vrMolecule& mol, int a)
{
    const vrAtom* atom = mol.GetAtom(a);
    if (atom->GetCharge() != 0 || atom->GetMassNumber() != 0 || atom->GetRadical() != 0 || vrIsAtomInRing(mol, a) ||
        vrNatch(mol, a) != 2)
        return false;
    for (int k = 0; k < vrNatch(mol, a); ++k) {
        const int x = vrAatch(mol, a, k);
        const int e = mol.GetAtom(x)->GetElement();
        const int order = SNBondOrder(mol, vrBatch(mol, a, k));
        if (order != 1 || e != 6)
            return false;
    }
    return true;
}

// The selenium twin of a sulfur word: each "sulfan" stem becomes "selan".
std::string Swapped(std::string word)
{
    qk::str_replace_ip(word, "sulfan", "selan", qk::kMatchCase, false);
    return word;
}

bool HasSulfurWord(const std::string& word)
{
    return word.find("sulf") != std::string::npos || word.find("thi") != std::string::npos;
}

}  // namespace

std::string SNSeleniumNameBySulfurAnalogue(const vrMolecule& mol)
{
    vrSet all;
    SNElementChanges changes;
    bool rankAtRisk = false;
    for (int a = 0; a < mol.GetNA(); ++a) {
        all.SetMem(a);
        const int e = mol.GetAtom(a)->GetElement();
        if (e == 16)
            return {};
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
    std::string name;
    if (!SNRoadOrLeave(name, [&] {
            name = StructName::Instance()->GetName(*copy);
            return true;
        }))
        return {};
    // A descriptor whose ranks the swap could move, and a sulfur locant ("S-methyl"), have no sure
    // twin.
    static const std::regex descriptor(R"([0-9(,][RSEZrs][,)])");
    static const std::regex sulfurLocant(R"((^|[ (\[,-])S[-,'])");
    static const std::regex italics("</?i>");
    const std::string plain = std::regex_replace(name, italics, "");
    if ((rankAtRisk && std::regex_search(plain, descriptor)) || std::regex_search(plain, sulfurLocant))
        return {};
    std::vector<std::string> words;
    for (auto& run : SNLetterRuns(name))
        words.push_back(std::move(run.second));
    for (const std::string& word : words) {
        if (!HasSulfurWord(word))
            continue;
        const std::string twin = Swapped(word);
        if (HasSulfurWord(twin))
            return {};
        // The prefixes are cited in alphabetical order: no other word may fall between the two.
        const std::string& low = std::min(word, twin);
        const std::string& high = std::max(word, twin);
        for (const std::string& other : words)
            if (!HasSulfurWord(other) && other > low && other < high)
                return {};
    }
    return Swapped(name);
}
