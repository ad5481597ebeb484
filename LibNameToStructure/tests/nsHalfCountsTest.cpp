// Several-component substances with their counts written as half counts ("hemi", "sesqui") or
// with several of the first component ("tris(...)"), as the namer writes them.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace {

class HalfCountsNamesTest : public nomkit::NameTest<NameToStruct> { };

// "hemi" is one for two of the first component and "sesqui" three for two: the structure is the
// doubled one, so every count is whole. These had been refused as fractional counts.
TEST_F(HalfCountsNamesTest, HalfCountsDoubleTheWholeStructure)
{
    const Case cases[] = {
        {"ethanol hemihydrate", "CCO.CCO.O"},
        {"pyridine hemihydrochloride", "c1ccncc1.c1ccncc1.Cl"},
        {"(methanesulfinyl)methane hemihydrate", "CS(C)=O.CS(C)=O.O"},
        {"ethanol hemihydrobromide", "CCO.CCO.Br"},
        {"ethanol sesquihydrate", "CCO.CCO.O.O.O"},
        {"ethanol hemipentahydrate", "CCO.CCO.O.O.O.O.O"},
        {"pyridine hemihydrochloride hemihydrate", "c1ccncc1.c1ccncc1.Cl.O"},
        {"calcium chloride sesquihydrate", "[Ca+2].[Cl-].[Cl-].[Ca+2].[Cl-].[Cl-].O.O.O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// "bis(...)", "tris(...)" and "tetrakis(...)" before the water or hydrogen halide words count the
// first component; the counts after it stay as written.
TEST_F(HalfCountsNamesTest, CountedFirstComponentBeforeAddendWords)
{
    const Case cases[] = {
        {"tris(ethanol) dihydrate", "CCO.CCO.CCO.O.O"},
        {"tris(ethanol) hydrate", "CCO.CCO.CCO.O"},
        {"tris(ethanol) dihydrochloride", "CCO.CCO.CCO.Cl.Cl"},
        {"tetrakis(ethanol) hydrate", "CCO.CCO.CCO.CCO.O"},
        {"tris(pyridine) hydrochloride", "c1ccncc1.c1ccncc1.c1ccncc1.Cl"},
        {"bis(ethanol) dihydrate", "CCO.CCO.O.O"},
        // Whole counts read as they did.
        {"ethanol dihydrate", "CCO.O.O"},
        {"pyridine trihydrochloride", "c1ccncc1.Cl.Cl.Cl"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The further copies of the first component are drawn beside the rest, not on top of it.
TEST_F(HalfCountsNamesTest, CopiesOfTheFirstComponentAreDrawnApart)
{
    for (const char* name : {"ethanol hemihydrate", "tris(ethanol) dihydrate", "pyridine hemihydrochloride"}) {
        std::string cleaned, message;
        std::unique_ptr<vrMolecule> mol(engine.NameToMolecule(name, cleaned, message, true, false, false, nullptr));
        ASSERT_TRUE(mol) << name << ": " << message;
        for (int i = 0; i < mol->GetNA(); ++i)
            for (int j = i + 1; j < mol->GetNA(); ++j) {
                const vrPoint3D& p = mol->GetAtom(i)->GetPos();
                const vrPoint3D& q = mol->GetAtom(j)->GetPos();
                EXPECT_GT(std::hypot(p.x - q.x, p.y - q.y), 0.5) << name << " atoms " << i << " and " << j;
            }
    }
}

// An acid's anion word counted in halves after a base: the acid of the base's salt of that word,
// one (hemi) or three (sesqui) to two of the base, whatever ratio the plain word gives ("pyridine
// sulfate" is itself two to one, "piperidine phosphate" three to one).
TEST_F(HalfCountsNamesTest, HalfCountedAcidWordsAfterABase)
{
    const Case cases[] = {
        {"pyridine hemisulfate", "c1ccncc1.c1ccncc1.OS(=O)(=O)O"},
        {"pyridine sesquisulfate", "c1ccncc1.c1ccncc1.OS(=O)(=O)O.OS(=O)(=O)O.OS(=O)(=O)O"},
        {"piperidine hemiphosphate", "C1CCNCC1.C1CCNCC1.OP(=O)(O)O"},
        {"guanidine hemicarbonate", "NC(N)=N.NC(N)=N.OC(O)=O"},
        {"ethanamine hemioxalate", "CCN.CCN.OC(=O)C(=O)O"},
        {"ethanamine sesquiacetate", "CCN.CCN.CC(=O)O.CC(=O)O.CC(=O)O"},
        // An enclosed word, and addends counted against the same doubled base.
        {"pyridine hemi(4-aminobenzoate)", "c1ccncc1.c1ccncc1.Nc1ccc(cc1)C(=O)O"},
        {"pyridine hemisulfate hydrate", "c1ccncc1.c1ccncc1.OS(=O)(=O)O.O.O"},
        {"pyridine hemisulfate hemihydrate", "c1ccncc1.c1ccncc1.OS(=O)(=O)O.O"},
        // An acid of the base's heavy atoms with other hydrogens is no copy of the base.
        {"piperidine-2-carboxylic acid hemi(pyridine-2-carboxylate)", "OC(=O)C1CCCCN1.OC(=O)C1CCCCN1.OC(=O)c1ccccn1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A half count with no whole reading is refused by its own word: an acid word after no base
// (an alcohol's would be its ester) or after a metal, whose ions cannot balance a half count;
// words that only begin with "hemi" are not counts.
TEST_F(HalfCountsNamesTest, CountsWithNoWholeReadingAreRefusedByName)
{
    const std::pair<const char*, const char*> refused[] = {
        {"ethanol hemisulfate", "!Fractional multipliers cannot be depicted: hemisulfate"},
        {"ethanol hemihydrate salt", "!Fractional multipliers cannot be depicted: hemihydrate"},
        {"sodium sesquicarbonate", "!Fractional multipliers cannot be depicted: sesquicarbonate"},
        {"hemihydrate", "!Fractional multipliers cannot be depicted: hemihydrate"},
        // Doubled, a count past ten has no multiplier word.
        {"ethanol sesquioctahydrate", "!Fractional multipliers cannot be depicted: sesquioctahydrate"},
    };
    for (const auto& [name, message] : refused)
        EXPECT_EQ(Smiles(name).rfind(message, 0), 0u) << name << " gave " << Smiles(name);
    EXPECT_EQ(Smiles("hemi(ethanol)").substr(0, 1), "!");
    EXPECT_EQ(Smiles("hemiacetal").substr(0, 1), "!");
}

}  // namespace
