// Class words that build on the word before them: acyloins and chalcogen replacement prefixes;
// and the poly word, which builds on the monomers after it.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include "vrMolecule.h"
#include "vrMoleculeProperty.h"

#include <string>

namespace {

class NamedClassTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(NamedClassTest, AcyloinsJoinTwoCopiesOfTheirWord)
{
    const Case cases[] = {
        // A ring goes on each end of the CH(OH)-C(=O) unit.
        {"benzoin", "OC(C(=O)c1ccccc1)c1ccccc1"},
        // An acyl stem joins its copies: one keeps the carbonyl, the other is the carbinol.
        {"acetoin", "CC(=O)C(C)O"},
        {"butyroin", "CCCC(O)C(=O)CCC"},
    };
    Check(std::begin(cases), std::end(cases));
    EXPECT_EQ(Smiles("oin").substr(0, 1), "!");
}

TEST_F(NamedClassTest, ChalcogenPrefixesReplaceAnOxygenOfTheWordAfterThem)
{
    const Case cases[] = {
        {"thiourea", "NC(N)=S"},
        {"selenourea", "NC(N)=[Se]"},
        {"thiomorpholine", "C1CSCCN1"},
        {"2H-thiopyran", "C1C=CC=CS1"},
        {"thiophenol", "Sc1ccccc1"},
        {"4-chlorothiophenol", "Sc1ccc(Cl)cc1"},
        // Words that merely begin with the prefix keep their own reading.
        {"thiophene", "c1ccsc1"},
        {"thiophen-2-ol", "Oc1cccs1"},
        {"ethanethiol", "CCS"},
    };
    Check(std::begin(cases), std::end(cases));
    // More replacements than oxygens, a retained acid stem without a locant and a prefix with
    // nothing after it are not read as a made-up structure.
    for (const char* name : {"dithiourea", "thiopropionic acid", "thiobutyramide", "thio"})
        EXPECT_EQ(Smiles(name).substr(0, 1), "!") << name;
}

TEST_F(NamedClassTest, ThioAfterAGroupLinksItUnlessAnOxygenTakesTheReplacement)
{
    const Case cases[] = {
        // The replacement in the parent wins over reading "methylthio" as one group.
        {"1,3-dimethylthiourea", "CNC(=S)NC"},
        {"N-methylthiourea", "CNC(N)=S"},
        {"tetramethylthiourea", "CN(C)C(=S)N(C)C"},
        // Where no oxygen can take it, the sulfur links the group to the parent.
        {"2-(methylthio)ethanol", "CSCCO"},
        {"2-methylthioethanol", "CSCCO"},
        {"methylthiobenzene", "CSc1ccccc1"},
        {"ethylthiobenzene", "CCSc1ccccc1"},
        {"4-(methylthio)phenol", "CSc1ccc(O)cc1"},
        {"1-methylthio-2-nitrobenzene", "CSc1ccccc1[N+](=O)[O-]"},
        {"bis(methylthio)methane", "CSCSC"},
        {"phenylthioacetic acid", "OC(=O)CSc1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(NamedClassTest, PolymersNamedFromTheirMonomers)
{
    // The monomer as drawn, under its bracket; copolymers hold each monomer's bracket in theirs.
    const struct {
        const char* name;
        const char* smiles;
        vrMoleculeProperty::PropertyType outer;
        size_t monomers;
    } cases[] = {
        {"polyethene", "C=C", vrMoleculeProperty::kMonomer, 0},
        {"poly(prop-1-ene)", "C=CC", vrMoleculeProperty::kMonomer, 0},
        {"polystyrene", "C=Cc1ccccc1", vrMoleculeProperty::kMonomer, 0},
        {"poly(vinyl chloride)", "C=CCl", vrMoleculeProperty::kMonomer, 0},
        {"polyethylene glycol", "OCCO", vrMoleculeProperty::kMonomer, 0},
        {"poly(ethene-co-prop-1-ene)", "C=C.C=CC", vrMoleculeProperty::kCopolymer, 2},
        {"poly(ethene-alt-prop-1-ene)", "C=C.C=CC", vrMoleculeProperty::kCopolymerAlternating, 2},
    };
    for (const auto& c : cases) {
        std::string cleaned;
        std::string message;
        std::unique_ptr<vrMolecule> mol(engine.NameToMolecule(c.name, cleaned, message, true, true, false, nullptr));
        ASSERT_TRUE(mol) << c.name << ": " << message;
        EXPECT_EQ(nomkit::Canonical(mol.get()), Expected(c.smiles)) << c.name;
        ASSERT_EQ(mol->GetProperties().size(), 1u) << c.name;
        const vrMoleculeProperty& outer = *mol->GetProperties().front();
        EXPECT_EQ(outer.GetType(), c.outer) << c.name;
        EXPECT_EQ(outer.GetAtoms().Count(), mol->GetNA()) << c.name;
        EXPECT_EQ(outer.GetNested().size(), c.monomers) << c.name;
        for (const auto& inner : outer.GetNested())
            EXPECT_EQ(inner->GetType(), vrMoleculeProperty::kMonomer) << c.name;
    }
    // What a source-based bracket cannot show is refused with its reason.
    const struct {
        const char* name;
        const char* message;
    } refused[] = {
        {"poly(ethylene terephthalate)",
         "!Structure cannot currently be generated for structure-based polymers: poly[ethyleneterephthalate]"},
        {"poly(glycine)", "!Structure cannot currently be generated for structure-based polymers: poly[glycine]"},
        {"polyethene 5",
         "!Parse error: Cannot represent source-based polymer with specific repeat count: poly[ethene] 5"},
        {"poly(ethene-alt-prop-1-ene-block-styrene)", "!Parse error: Cannot build polymer: poly"},
        // A copolymer word without a monomer on each side (the first had been taken for the
        // monomer that the others join).
        {"poly(-co-ethene)", "!Parse error: Cannot build polymer: poly"},
        {"poly(ethene-co-)", "!Parse error: Cannot build polymer: poly"},
        {"poly(ethene-co-co-propene)", "!Parse error: Cannot build polymer: poly"},
    };
    for (const auto& r : refused)
        EXPECT_EQ(Smiles(r.name), r.message) << r.name;
    // The words that end a polymer name are still the stop word's ("ethene polymer").
    EXPECT_EQ(Smiles("ethene polymer"), "!Structure cannot currently be generated for polymers: polymer");
}

}  // namespace
