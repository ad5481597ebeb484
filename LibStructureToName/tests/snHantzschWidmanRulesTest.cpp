// The Hantzsch-Widman rules that heteromonocycle names and the monocycle components of fusion
// names share: prefixes with their elisions, stems by size, saturation and heteroatoms.

#include "snTestKit.h"

#include "sn_heteroNames.h"

namespace {

using snkit::NameCase;

TEST(HantzschWidmanRulesTest, PrefixesAndStems)
{
    const struct {
        std::vector<std::pair<int, int>> elements;  // senior first, with counts
        int size;
        bool saturated;
        const char* name;
        bool ending;  // the stem still takes the hydride ending
    } cases[] = {
        {{{8, 1}}, 3, true, "oxira", true},
        {{{7, 1}}, 3, true, "aziridi", true},
        {{{7, 2}}, 3, false, "diaziri", true},
        // Any ring nitrogen gives the "irine" form, as it gives the "iridine" form.
        {{{8, 1}, {7, 1}}, 3, false, "oxaziri", true},
        {{{8, 1}}, 3, false, "oxire", true},
        {{{16, 1}, {7, 1}}, 5, false, "thiazole", false},
        {{{8, 1}}, 4, false, "oxete", false},
        {{{7, 1}}, 5, true, "azolidi", true},
        {{{8, 2}}, 6, true, "dioxa", true},
        {{{8, 1}, {7, 1}}, 6, true, "oxazina", true},
        {{{15, 1}}, 6, false, "phosphini", true},
        {{{7, 3}}, 6, false, "triazi", true},
        {{{7, 4}}, 5, false, "tetrazole", false},
        {{{8, 2}, {5, 1}}, 5, true, "dioxaborola", true},
        {{{8, 1}, {7, 2}}, 5, false, "oxadiazole", false},
        // A prefix's final "a" goes before any vowel.
        {{{53, 1}, {8, 1}}, 5, false, "iodoxole", false},
        {{{7, 1}}, 7, false, "azepi", true},
    };
    for (const auto& c : cases) {
        bool ending = true;
        EXPECT_EQ(SNHantzschWidmanName(c.elements, c.size, c.saturated, ending), c.name) << c.name;
        EXPECT_EQ(ending, c.ending) << c.name;
    }
    bool ending = true;
    EXPECT_EQ(snkit::ThrownCode([&] { SNHantzschWidmanName({{7, 1}}, 11, true, ending); }), 1104);
    EXPECT_EQ(snkit::ThrownCode([&] { SNHantzschWidmanName({{13, 1}}, 5, false, ending); }), 1112);
}

class HantzschWidmanNamesTest : public snkit::AssembledNames { };

TEST_F(HantzschWidmanNamesTest, MonocyclesAndFusionComponentsAlike)
{
    const NameCase cases[] = {
        {"C1=NO1", "1,2-oxazirine"},
        {"c1nnn[nH]1", "1<i>H</i>-tetrazole"},
        {"c1ccc2nnnn2c1", "tetrazolo[1,5-<i>a</i>]pyridine"},
        {"C1OB(C)OC1", "2-methyl-1,3,2-dioxaborolane"},
        {"c1cnc2ncnn2c1", "[1,2,4]triazolo[1,5-<i>a</i>]pyrimidine"},
        {"c1ncc2nccn2n1", "imidazo[2,1-<i>f</i>][1,2,4]triazine"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
