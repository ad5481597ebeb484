// Isotope descriptors of whole molecules: the text and locants of a descriptor from the named
// object's numbering, where the base name places it, and the labelled structures still refused.

#include "snTestKit.h"

#include "sn_isotopes.h"
#include "sn_namedObject.h"

#include <string>

namespace {

using snkit::Smiles;

class SNIsotopeNamesTest : public snkit::AssembledNames { };

// The descriptor of one part: without a named object no locant; with one, its numbering's
// locants unless every place alike carries the label; carbon before hydrogen.
TEST_F(SNIsotopeNamesTest, DescriptorTextFromTheNumbering)
{
    struct IsotopeTextCase {
        const char* smiles;
        const char* unlocated;  // no named object, no base
        const char* onParent;  // the named object's parent atoms as the base
    };
    const IsotopeTextCase cases[] = {
        {"CCO", "", ""},
        {"CC([2H])([2H])O", "-<i>d</i><sub>2</sub>", "-1,1-<i>d</i><sub>2</sub>"},
        {"[2H]c1c([2H])c([2H])c([2H])c([2H])c1[2H]", "-<i>d</i><sub>6</sub>", "-<i>d</i><sub>6</sub>"},
        // One label on benzene: every carbon is alike, so no locant.
        {"[2H]c1ccccc1", "-<i>d</i>", "-<i>d</i>"},
        {"CC[13CH2]CC", "-<sup>13</sup><i>C</i>", "-3-<sup>13</sup><i>C</i>"},
        {"ClC([2H])([2H])[13CH3]", "-<sup>13</sup><i>C</i>-<i>d</i><sub>2</sub>",
         "-2-<sup>13</sup><i>C</i>-1,1-<i>d</i><sub>2</sub>"},
        // Other hydrogen places of another element ask for the locant.
        {"C1CNCC([2H])N1", "-<i>d</i>", "-2-<i>d</i>"},
    };
    for (const IsotopeTextCase& c : cases) {
        auto mol = Smiles(c.smiles);
        EXPECT_EQ(GetIsotopeString(*mol, nullptr, nullptr, nullptr, nullptr), c.unlocated) << c.smiles;
        // Named as the general assembly names a whole molecule, labels cited.
        SNNamedObject root(*mol, mol.get(), nullptr);
        const SNIsotopeDescriptorsCited cited(root);
        root.GetStructureName(false, nullptr, nullptr, nullptr);
        const vrSet parent = root.GetAtoms();
        EXPECT_EQ(GetIsotopeString(*mol, &root, &parent, nullptr, nullptr), c.onParent) << c.smiles;
    }

    // A lone ion: one empty locant per atom, the count.
    auto ion = Smiles("[2H][N+]([2H])([2H])[2H]");
    EXPECT_EQ(GetIsotopeString(*ion, nullptr, nullptr, nullptr, nullptr), "-<i>d</i><sub>4</sub>");
    // Restricted and excluded sets.
    auto mixed = Smiles("ClC([2H])([2H])[13CH3]");
    vrSet carbon;
    carbon.SetMem(4);
    EXPECT_EQ(GetIsotopeString(*mixed, nullptr, nullptr, &carbon, nullptr), "-<sup>13</sup><i>C</i>");
    EXPECT_EQ(GetIsotopeString(*mixed, nullptr, nullptr, nullptr, &carbon), "-<i>d</i><sub>2</sub>");

    StructureToName_GetConfig()->symbolFontMarkup = false;
    EXPECT_EQ(GetIsotopeString(*mixed, nullptr, nullptr, nullptr, nullptr), "-13C-d2");
}

// Where the base name takes the descriptor: after a name without a suffix or a retained name,
// between stem and suffix, or after the whole suffix where the label is the suffix's element too.
TEST_F(SNIsotopeNamesTest, LabelledMoleculesTakeTheirDescriptors)
{
    const snkit::NameCase cases[] = {
        {"[2H]C([2H])([2H])O", "methan-<i>d</i><sub>3</sub>-ol"},
        {"CC([2H])([2H])O", "ethan-1,1-<i>d</i><sub>2</sub>-ol"},
        {"CC(O)([2H])C", "propan-2-<i>d</i>-2-ol"},
        {"C[13CH2]O", "ethanol-1-<sup>13</sup><i>C</i>"},
        {"[2H]C([2H])([2H])C(=O)C([2H])([2H])[2H]", "propan-2-one-<i>d</i><sub>6</sub>"},
        {"[13CH4]", "methane-<sup>13</sup><i>C</i>"},
        {"[2H]C([2H])([2H])[2H]", "methane-<i>d</i><sub>4</sub>"},
        {"CC([2H])([2H])C", "propane-2,2-<i>d</i><sub>2</sub>"},
        {"[2H]c1c([2H])c([2H])c([2H])c([2H])c1[2H]", "benzene-<i>d</i><sub>6</sub>"},
        {"[2H]c1ccccc1", "benzene-<i>d</i>"},
        {"[2H]c1ccc(Cl)cc1", "chlorobenzene-4-<i>d</i>"},
        {"[2H]C1([2H])CCCCC1", "cyclohexane-1,1-<i>d</i><sub>2</sub>"},
        {"C1CNCC([2H])N1", "piperazine-2-<i>d</i>"},
        {"[2H]/C=C/C", "(<i>E</i>)-prop-1-ene-1-<i>d</i>"},
        {"ClC(Cl)(Cl)[2H]", "chloroform-<i>d</i>"},
        {"FC([2H])(F)F", "fluoroform-<i>d</i>"},
        {"[13CH3]Cl", "chloromethane-<sup>13</sup><i>C</i>"},
        // Labels of the principal group's own atoms follow the whole base name.
        {"CC[15NH2]", "ethanamine-<sup>15</sup><i>N</i>"},
        {"C[18OH]", "methanol-<sup>18</sup><i>O</i>"},
        {"CC(=[18O])C", "propan-2-one-<sup>18</sup><i>O</i>"},
        {"[18OH]CC[18OH]", "ethane-1,2-diol-<sup>18</sup><i>O</i><sub>2</sub>"},
        {"CC[15NH]CC", "<i>N</i>-ethylethanamine-<i>N</i>-<sup>15</sup><i>N</i>"},
        {"c1ccc[15n]c1", "pyridine-<sup>15</sup><i>N</i>"},
    };
    Expect(cases);
    ExpectTableNamesRead(cases);

    StructureToName_GetConfig()->symbolFontMarkup = false;
    EXPECT_EQ(Name("[2H]C([2H])([2H])O"), "methan-d3-ol");
    EXPECT_EQ(Name("CC[13CH2]CC"), "pentane-3-13C");
}

// Labels the name would not cite, or would cite where they are misread, are refused.
TEST_F(SNIsotopeNamesTest, LabelsTheNameCannotCiteAreRefused)
{
    const char* refused[] = {
        "[2H]C([2H])([2H])N",  // between stem and an amine's suffix
        "[3H]CO",  // tritium between stem and suffix
        "[2H]c1c(Cl)c(Cl)nc(Cl)c1Cl",  // prefixes without locants beside a located label
        "[2H]C([2H])([2H])[N+](C)(C)C.[Cl-]",  // a component of a salt
        "Nc1ccccc1[15NH2]",  // one nitrogen of two: read onto the first
        "OCCCCCC[18OH]",  // one oxygen of two
        "c1ccc2[18o]ccc2c1",  // after a name that opens with a locant
        "Cc1ccc([18OH])cc1",  // after a retained name with a letter locant
        "[2H]C1([2H])OCOCCCC1",  // after "1,3-dioxocane"
        // Chains alike but for their labels, which the rule lists part.
        "CCCCCCCCCCCCSC(SCCCCC[13CH2]CCCCCC)S[13CH2]CCCCCCCCCCC",
    };
    for (const char* smiles : refused) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.rfind("%Failure%", 0), 0u) << smiles << " gave " << name;
    }
}

}  // namespace
