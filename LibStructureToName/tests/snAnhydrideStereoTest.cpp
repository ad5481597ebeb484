// Anhydrides named by the anhydride syntax from their bridge: each acid cut off at the bridge and
// named alone, its word read out of that name, then the bridge's replacement words and
// "anhydride". Anhydrides of one acid whose halves carry alike double-bond descriptors: the one
// acid word cites them for both halves, and the name reads back to the same isomer. Halves that
// differ by descriptors in their groups' words, or that hold stereocentres, stay refused with a
// text that says so.

#include "snTestKit.h"

#include "sn_basetype.h"
#include "sn_exception.h"
#include "sn_fgSyntax.h"
#include "sn_functionalGroups.h"
#include "sn_namedObject.h"
#include "sn_structname.h"

#include <initializer_list>
#include <string>

namespace {

class SNAnhydrideStereoTest : public snkit::AssembledNames { };
class SNAnhydrideNamesTest : public snkit::AssembledNames { };

// The syntax's whole name for the molecule with the given bridge atoms; "(none)" where it gives
// none, with `handled` as the syntax left it.
std::string AnhydrideName(const char* smiles, std::initializer_list<int> bridge, bool& handled)
{
    auto mol = snkit::Smiles(smiles);
    SNNamedObject root(*mol, mol.get(), nullptr);
    vrSet atoms;
    for (int a : bridge)
        atoms.SetMem(a);
    const SNFunctionalGroupMatches matches = {SNFunctionalGroupMatch(-1, -1, atoms)};
    handled = false;
    const std::string name =
        StructName::Instance()->GetFunctionalGroupImpl(baseTypeAnhydride)->GetSymmetryName(root, matches, handled);
    return name.empty() ? "(none)" : name;
}

TEST_F(SNAnhydrideNamesTest, AcidWordsThenTheBridgesWords)
{
    struct Case {
        const char* smiles;
        std::initializer_list<int> bridge;
        const char* name;
    };
    const Case cases[] = {
        // Alike acids give one word.
        {"CC(=O)OC(C)=O", {3}, "acetic anhydride"},
        // Unlike ones both, in alphanumerical order.
        {"CCC(=O)OC(C)=O", {4}, "acetic propionic anhydride"},
        {"CC(Cl)C(=O)OC(C)=O", {5}, "acetic 2-chloropropanoic anhydride"},
        // Acids of the same letters stay two words.
        {"CC(Cl)C(=O)OC(=O)CCCl", {5}, "2-chloropropanoic 3-chloropropanoic anhydride"},
        // Sulfur bridges.
        {"CC(=O)SC(C)=O", {3}, "acetic thioanhydride"},
        {"CC(=O)SSC(C)=O", {3, 4}, "acetic dithioperoxyanhydride"},
        {"CC(=O)OOC(=O)CC", {3, 4}, "acetic propionic peroxyanhydride"},
        // A bridge of two chalcogens between unlike acids: each word says which it hangs on;
        // between alike acids it needs no saying.
        {"CC(=O)OSC(=O)CC", {3, 4}, "<i>O</i>-acetic <i>S</i>-propionic thioperoxyanhydride"},
        {"CC(=O)OSC(C)=O", {3, 4}, "acetic thioperoxyanhydride"},
        // An acid named as a hydrogen ester salt is read as its acid, enclosed.
        {"CCOS(=O)(=O)OC(C)=O", {6}, "acetic (ethyl sulfuric) anhydride"},
    };
    for (const Case& c : cases) {
        bool handled = false;
        EXPECT_EQ(AnhydrideName(c.smiles, c.bridge, handled), c.name) << c.smiles;
        EXPECT_TRUE(handled) << c.smiles;
    }
}

TEST_F(SNAnhydrideNamesTest, APartThatIsNoAcidGivesNoName)
{
    // The ethyl side of an ester names as ethanol: no acid word, and the flag stays as it was.
    bool handled = false;
    EXPECT_EQ(AnhydrideName("CCOC(C)=O", {2}, handled), "(none)");
    EXPECT_FALSE(handled);
}

TEST_F(SNAnhydrideNamesTest, SeveralAnhydrideGroupsAreRefused)
{
    auto mol = snkit::Smiles("CC(=O)OC(=O)CC(=O)OC(C)=O");
    SNNamedObject root(*mol, mol.get(), nullptr);
    vrSet first, second;
    first.SetMem(3);
    second.SetMem(8);
    const SNFunctionalGroupMatches matches = {SNFunctionalGroupMatch(-1, -1, first),
                                              SNFunctionalGroupMatch(-1, -1, second)};
    bool handled = false;
    try {
        StructName::Instance()->GetFunctionalGroupImpl(baseTypeAnhydride)->GetSymmetryName(root, matches, handled);
        ADD_FAILURE() << "two anhydride groups were named";
    } catch (const SNException& e) {
        EXPECT_EQ(e.m_code, 1196);
    }
    EXPECT_FALSE(handled);
}

TEST_F(SNAnhydrideNamesTest, TheWholeMoleculeIsNamedByTheSyntax)
{
    const snkit::NameCase cases[] = {
        {"CC(=O)OC(C)=O", "acetic anhydride"},
        {"CC(Cl)C(=O)OC(C)=O", "acetic 2-chloropropanoic anhydride"},
        {"O=C(OC(=O)C1=CC=CC=C1)C1=CC=CC=C1", "benzoic anhydride"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNAnhydrideNamesTest, AMixedCarbonicAnhydrideIsTheCarboxylicAcidsAlkoxycarbonylEster)
{
    // The carboxylic acid is senior to carbonic acid: its ester word names the molecule, the
    // carbonic half its group in front; alike groups are multiplied as a compound word.
    const snkit::NameCase cases[] = {
        {"CCOC(=O)OC(=O)C", "ethoxycarbonyl acetate"},
        {"CCOC(=O)OC(=O)c1ccccc1", "ethoxycarbonyl benzoate"},
        {"CCOC(=O)OC(=O)CCC(=O)OC", "ethoxycarbonyl methyl succinate"},
        {"CC(C)OC(=O)OC(=O)CCC(=O)OC(=O)OC(C)C", "bis(isopropoxycarbonyl) succinate"},
        {"CCOC(=O)OC(=O)[C@@H](C)NC(=O)OCc1ccccc1",
         "ethoxycarbonyl (<i>R</i>)-2-(((benzyloxy)carbonyl)amino)propanoate"},
    };
    ExpectNamesReadBack(cases);
    // A carbonic half without an alkyl group stays an anhydride of two acyl groups.
    EXPECT_EQ(Name("CC(=O)OC(C)=O"), "acetic anhydride");
}

TEST_F(SNAnhydrideStereoTest, AlikeDoubleBondsInBothHalvesAreCitedOnce)
{
    const snkit::NameCase cases[] = {
        {"O=C(/C=C/c1cccs1)OC(=O)/C=C/c1cccs1", "(<i>E</i>)-3-(thiophen-2-yl)prop-2-enoic anhydride"},
        {"O=C(/C=C\\c1cccs1)OC(=O)/C=C\\c1cccs1", "(<i>Z</i>)-3-(thiophen-2-yl)prop-2-enoic anhydride"},
        {"C/C=C/C(=O)OC(=O)/C=C/C", "(<i>E</i>)-but-2-enoic anhydride"},
        {"C/C=C/C=C/C(=O)OC(=O)/C=C/C=C/C", "(2<i>E</i>,4<i>E</i>)-hexa-2,4-dienoic anhydride"},
        {"C/C=C(\\C)C(=O)OC(=O)/C(C)=C/C", "(<i>E</i>)-2-methylbut-2-enoic anhydride"},
        // One half with its descriptor, the other without a stereo element: the descriptor
        // stands before its own acid's word.
        {"C/C=C/C(=O)OC(C)=O", "acetic (<i>E</i>)-but-2-enoic anhydride"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNAnhydrideStereoTest, HalvesOfTwoAcidsEachCiteTheirOwnDescriptors)
{
    // The acids in the order of their words drawn flat, each word with its front marker.
    const snkit::NameCase cases[] = {
        {"CC[C@@H](C)C(=O)OC(=O)C", "acetic (<i>R</i>)-2-methylbutanoic anhydride"},
        {"C/C=C/C(=O)OC(=O)[C@H](C)CC", "(<i>E</i>)-but-2-enoic (<i>R</i>)-2-methylbutanoic anhydride"},
        // An unlocated R or S in both words: each word's letter is read onto its own acid.
        {"CC[C@@H](C)C(=O)OC(=O)[C@H](C)OC", "(<i>S</i>)-2-methoxypropanoic (<i>R</i>)-2-methylbutanoic anhydride"},
        {"CC[C@@H](C)C(=O)OC(=O)[C@H](CC(C)C)NC[C@H](O)CO",
         "(<i>S</i>)-2-(((<i>S</i>)-2,3-dihydroxypropyl)amino)-4-methylpentanoic (<i>R</i>)-2-methylbutanoic "
         "anhydride"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNAnhydrideStereoTest, UnlikeHalvesAndStereocentresAreRefused)
{
    const std::string unlike = snkit::Failure(
        "This structure cannot be named yet: an anhydride of one acid whose halves differ by their stereo descriptors");
    const std::string centres =
        snkit::Failure("This structure cannot be named yet: an anhydride of one acid with stereocentres in its halves");
    const snkit::NameCase cases[] = {
        // A half whose descriptor stands in a group's word, not in its acid word's front marker.
        {"C/C=C/c1ccc(cc1)/C=C/C(=O)OC(=O)/C=C\\c1ccc(cc1)/C=C/C", unlike.c_str()},
        // The reader would give the one word's centre descriptor to one half only.
        {"C[C@H](O)C(=O)OC(=O)[C@H](C)O", centres.c_str()},
    };
    Expect(cases);
}

// Halves of one acid whose centres differ, or of which one is left open, are a mixed anhydride of
// two words in byte order, each citing its own descriptors.
TEST_F(SNAnhydrideStereoTest, HalvesOfOneAcidWithUnlikeCentresAreTwoWords)
{
    const snkit::NameCase cases[] = {
        {"C[C@H](O)C(=O)OC(=O)[C@@H](C)O", "(<i>R</i>)-2-hydroxypropanoic (<i>S</i>)-2-hydroxypropanoic anhydride"},
        {"CCC(C)C(=O)OC(=O)[C@H](C)CC", "(<i>R</i>)-2-methylbutanoic 2-methylbutanoic anhydride"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
