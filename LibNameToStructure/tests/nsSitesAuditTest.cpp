// Steps that refuse a construct: the ones built, and the refusals the names measured reach, each
// naming its construct.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

namespace {

class SitesAuditNamesTest : public nomkit::NameTest<NameToStruct> { };

// A locant right before the group of a linking carbonyl that names none of the group's atoms
// places the acyl group on the parent; the words before the locant are the parent's. These had
// been refused as a carbonyl after a group with words of its own.
TEST_F(SitesAuditNamesTest, ALocantBeforeALinkingCarbonylsGroupPlacesTheAcylGroup)
{
    const Case cases[] = {
        {"2-chloro-4-methylcarbonylphenol", "CC(=O)c1ccc(O)c(Cl)c1"},
        {"4-methylcarbonylphenol", "CC(=O)c1ccc(O)cc1"},
        {"3-ethylcarbonylpyridine", "CCC(=O)c1cccnc1"},
        // Unchanged: the ester forms and a group in its own brackets.
        {"2-bromo-4-methoxycarbonylphenol", "COC(=O)c1ccc(O)c(Br)c1"},
        {"4-methoxycarbonylbenzoic acid", "COC(=O)c1ccc(C(=O)O)cc1"},
        {"4-(1-phenylbutoxy)carbonylphenol", "CCCC(OC(=O)c1ccc(O)cc1)c1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
    // A locant that names an atom of the group may be the group's own: still refused.
    for (const char* name : {"1-methylcarbonylnaphthalene", "2-chloro-4-phenylcarbonylphenol",
                             "1-phenylbutoxycarbonyl chloride", "dimethylcarbonylbenzene"})
        ExpectRefusedNaming(name, "nomLinkCarbonyls");
}

// A silicon, germanium or tin ylene group that ends the name is the divalent species, as
// "silylene" and "dimethylmethylene" are; in brackets, or before a last word counted once per
// open bond, it is the bridge of that word's copies. These had been refused as a two-ended infix.
TEST_F(SitesAuditNamesTest, HeavierYleneGroupsEndingTheNameAreFinishedGroups)
{
    const Case cases[] = {
        {"dimethylsilylene", "C[Si]C"},
        {"dichlorosilylene", "Cl[Si]Cl"},
        {"diphenylsilylene", "c1ccc([Si]c2ccccc2)cc1"},
        {"dimethylgermylene", "C[Ge]C"},
        {"dimethylstannylene", "C[Sn]C"},
        {"1,1'-(dimethylsilylene)dibenzene", "C[Si](C)(c1ccccc1)c1ccccc1"},
        {"(dichlorosilylene)dibenzene", "Cl[Si](Cl)(c1ccccc1)c1ccccc1"},
        {"(dimethylsilylene)bis(4,1-phenylene) diacetate", "CC(=O)Oc1ccc([Si](C)(C)c2ccc(OC(C)=O)cc2)cc1"},
        {"dimethylsilylenebis(methanol)", "C[Si](C)(CO)CO"},
        {"dimethylsilylenebis(4-aminobenzene)", "C[Si](C)(c1ccc(N)cc1)c1ccc(N)cc1"},
        {"dichloromethylenebis(phosphonic acid)", "O=P(O)(O)C(Cl)(Cl)P(=O)(O)O"},
        {"diphenylmethylenebis(phosphonic acid)", "O=P(O)(O)C(c1ccccc1)(c1ccccc1)P(=O)(O)O"},
        // Unchanged: the run-together form and the carbon one.
        {"dichlorosilylenedibenzene", "Cl[Si](Cl)(c1ccccc1)c1ccccc1"},
        {"dimethylmethylene", "C[C]C"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The refusals the measured names reach: each message names what the name asks for.
TEST_F(SitesAuditNamesTest, RefusedConstructsAreNamed)
{
    const struct {
        const char* name;
        const char* construct;
    } cases[] = {
        {"diphenylsilylenebis(oxy)", "a two-ended infix"},
        {"methylene-sulfanediyl-methylene", "a two-ended infix"},
        {"acetic acid, sodium salt (2:1)", "PrepSalts for this ratio"},
        {"acetic acid, ester with ethylamine", "JoinEsters for this ester-with name"},
        {"glucose 6-bisphosphate", "fewer locants than acid groups"},
        {"glycerol 1,2,3-carbonate", "this cyclic ester"},
        {"beta-d-glucopyranoside", "a glycoside without its aglycone"},
        {"lithium dibutylamide", "a metal amide"},
        {"sodium perborate", "a per-anion word"},
        {"glyceryl", "the glyceryl group without the anion word of its ester"},
        {"ethylamine(1+)", "the charge number \"1+\""},
        {"disulfur(II) chloride", "the valence label of the nonmetal \"sulfur\""},
        {"ium", "a charge ending no word took"},
    };
    for (const auto& c : cases)
        ExpectRefusedNaming(c.name, c.construct);
}

}  // namespace
