// Isotope descriptors before an acid's word, and the oxide term a whole molecule cites after its
// name, from the heteroatom-oxide run's texts.

#include "snTestKit.h"

#include "sn_isotopes.h"
#include "sn_namedObject.h"

#include <string>

namespace {

using snkit::Smiles;

class SNPartsLeftoversTest : public snkit::AssembledNames { };

// An acid's labels stand before its word, a retained acid word's too: the word is that of the
// unlabelled acid, the descriptor that of the parent's and principal atoms with the hydrogens on
// them, located by the parent's numbering.
TEST_F(SNPartsLeftoversTest, AcidLabelsBeforeTheAcidWord)
{
    StructureToName_GetConfig()->symbolFontMarkup = false;
    const snkit::NameCase cases[] = {
        {"[2H]C([2H])([2H])C(=O)O", "acetic-2,2,2-d3 acid"},
        {"[13CH3][13C](=O)O", "acetic-13C2 acid"},
        {"[2H]C([2H])([2H])CC(=O)O", "propionic-3,3,3-d3 acid"},
        {"CC[13C](=O)O", "propionic-1-13C acid"},
        {"OC(=O)C([2H])([2H])CC(=O)O", "succinic-2,2-d2 acid"},
        {"[2H]c1ccc(C(=O)O)cc1", "benzoic-4-d acid"},
        {"OC(=O)c1[13cH]cc(Cl)cc1", "4-chlorobenzoic-2-13C acid"},
        {"[2H]C([2H])([2H])C(O)C(=O)O", "2-hydroxypropanoic-3,3,3-d3 acid"},
        {"[2H]C1([2H])CCCCC1C(=O)O", "cyclohexanecarboxylic-2,2-d2 acid"},
        {"O[13C](=O)CCCl", "3-chloropropanoic-1-13C acid"},
        // Retained words of the syntax without an acid word take the descriptor after them.
        {"[13CH3]C#N", "acetonitrile-2-13C"},
        {"C[13CH]=O", "acetaldehyde-1-13C"},
        {"NC[13C](=O)O", "glycine-1-13C"},
    };
    ExpectNamesReadBack(cases);
    // The descriptor of a retained acid word leaves the acid's own hydrogen out.
    auto acid = Smiles("[2H]C([2H])([2H])C(=O)O");
    SNNamedObject root(*acid, acid.get(), nullptr);
    const SNIsotopeDescriptorsCited cited(root);
    root.GetStructureName(false, nullptr, nullptr, nullptr);
    EXPECT_EQ(SNTrivialGroupIsotopeDescriptor(root), "-2,2,2-d3");
    EXPECT_EQ(SNWithTrivialGroupIsotopes(root, "acetic acid"), "acetic-2,2,2-d3 acid");

    const char* refused[] = {
        // The acid's oxygen beside a label on its carbon: two descriptors before one word.
        "[13CH3]C(=O)[18OH]",
    };
    for (const char* smiles : refused)
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles << " gave " << Name(smiles);
    // The carboxy carbon of benzoic acid lies outside its ring parent: named by its group now
    // (1033 before).
    EXPECT_EQ(Name("O[13C](=O)c1ccccc1"), "benzoic-carboxy-13C acid");
}

// A two-atom chain whose ends differ only by their isotopes: the suffix cites its locant where
// the principal atoms hold the labelled element, else the descriptor tells the ends apart.
TEST_F(SNPartsLeftoversTest, ChainEndsOfUnlikeIsotopes)
{
    StructureToName_GetConfig()->symbolFontMarkup = false;
    const snkit::NameCase cases[] = {
        {"C[13CH2]O", "ethanol-1-13C"},    {"[13CH3]CO", "ethanol-2-13C"},       {"[13CH3]CN", "ethanamine-2-13C"},
        {"C[13CH2]N", "ethanamine-1-13C"}, {"C[13CH2]Cl", "chloroethane-1-13C"}, {"CCO", "ethanol"},
    };
    ExpectNamesReadBack(cases);
}

// The oxide term is the oxide run's forward locants and multiplier and its principal-group
// words, or its whole prefix where a word went to the skeleton's entries. The general assembly
// itself names a whole molecule's ring oxo groups as prefixes with their bonding numbers and
// leaves the term empty; the engine's ring-oxide roads write the oxide words after the name, once.
TEST_F(SNPartsLeftoversTest, OxideTermFromTheOxideRun)
{
    struct OxideTermCase {
        const char* smiles;
        const char* assembled;  // the general assembly's own name
        const char* name;  // the engine's
    };
    const OxideTermCase cases[] = {
        {"O=S1CCSCC1", "1-oxo-1<font face=\"Symbol\">l</font><sup>4</sup>,4-dithiane", "1,4-dithiane 1-oxide"},
        {"O=S1(=O)CCCC1", "1,1-dioxo-1<font face=\"Symbol\">l</font><sup>6</sup>-thiolane", "thiolane 1,1-dioxide"},
        {"O=N1=CC=C(Cl)C=C1", "4-chloro-1-oxopyridine", "4-chloropyridine 1-oxide"},
        {"OC(=O)C1=CN(=O)=CC=C1", "1-oxopyridine-3-carboxylic acid", "nicotinic acid 1-oxide"},
    };
    for (const OxideTermCase& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject root(*mol, mol.get(), nullptr);
        EXPECT_EQ(root.GetStructureName(false, nullptr, nullptr, nullptr), c.assembled) << c.smiles;
        EXPECT_EQ(root.GetOxideTerm(), "") << c.smiles;
        const std::string name = Name(c.smiles);
        EXPECT_EQ(name, c.name) << c.smiles;
        EXPECT_EQ(name.find("oxide"), name.rfind("oxide")) << name;
    }
}

}  // namespace
