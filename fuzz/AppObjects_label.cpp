// Reads arbitrary text as an atom label: as a bare label, as a formula and reversed. The parse
// ends with one of its result codes, its table refers only to its own atoms and bonds (outside
// bonds by negative indexes), and the reversal keeps every character.
#include "FuzzCheck.h"
#include "GenericGroups.h"
#include "LabelParserText.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

// Two nicknames with one attachment point each.
class Nicknames : public ZvTextObjectService {
public:
    Nicknames()
    {
        AtomTabEntry carbon;
        carbon.element = 6;
        carbon.hydrogens = 3;
        m_methyl.atoms = {carbon};
        BondTabEntry out;
        out.begin = -1;
        out.end = 0;
        m_methyl.bonds = {out};
    }
    std::optional<std::pair<std::string, int>> GetLongestMatchingNickname(const std::string& text) override
    {
        for (const char* name : {"Me", "Ph"})
            if (text.compare(0, 2, name) == 0)
                return std::make_pair(std::string(name), 1);
        return std::nullopt;
    }
    bool GetNickname(const std::string&, const ZVXDocument** content, const AtomBondTable** table) override
    {
        *content = nullptr;
        *table = &m_methyl;
        return true;
    }

private:
    AtomBondTable m_methyl;
};

void CheckTable(const AtomBondTable& table)
{
    const int atoms = static_cast<int>(table.atoms.size());
    const int bonds = static_cast<int>(table.bonds.size());
    for (const BondTabEntry& bond : table.bonds) {
        fuzzkit::Check(bond.end >= 0 && bond.end < atoms);
        fuzzkit::Check(bond.begin < atoms);
    }
    for (const AtomTabEntry& atom : table.atoms)
        for (const int b : atom.bonds)
            fuzzkit::Check(b >= 0 && b < bonds);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool installed = [] {
        qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
        ResetGenericNamesForTesting({"R", "X", "Ar"});
        ZvServices::TextObjects().Install(std::make_shared<Nicknames>());
        return true;
    }();
    (void)installed;
    // Labels are short; positions in them are kept in a byte.
    const std::string text(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 255));

    LabelParserText parser(text);
    const int result = parser.Result();
    fuzzkit::Check(result == 0 || (result >= 1 && result <= 6) || result == 22);
    CheckTable(parser.Table());
    const int kind = parser.Classify();
    fuzzkit::Check(kind >= 0 && kind <= 13);

    std::vector<LabelElementCount> counts;
    int charge = 0;
    int radicals = 0;
    parser.CountElements(counts, charge, radicals);
    for (const LabelElementCount& count : counts)
        fuzzkit::Check(count.count >= 0);

    std::string reversed = text;
    std::vector<CaptionStyleElement> runs(1);
    std::vector<unsigned char> origins(reversed.size());
    std::vector<unsigned char> spare;
    SwapLabel(reversed, static_cast<int>(reversed.size()), runs, origins, spare, true);
    std::string sortedBefore = text;
    std::string sortedAfter = reversed;
    std::sort(sortedBefore.begin(), sortedBefore.end());
    std::sort(sortedAfter.begin(), sortedAfter.end());
    fuzzkit::Check(sortedBefore == sortedAfter);
    return 0;
}
