// Imides, inorganic names, charge words, inner salts and radicals, by the structures they give.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class InorganicChargesTest : public nomkit::NameTest<NameToStruct> {
protected:
    bool Fails(const std::string& name) { return Smiles(name).substr(0, 1) == "!"; }
};

TEST_F(InorganicChargesTest, ImidesCloseTheDiacidThroughTheirNitrogen)
{
    const Case cases[] = {
        {"succinimide", "O=C1CCC(=O)N1"},
        {"phthalimide", "O=C1NC(=O)c2ccccc12"},
        {"glutarimide", "O=C1CCCC(=O)N1"},
        {"maleimide", "O=C1C=CC(=O)N1"},
        {"N-bromosuccinimide", "BrN1C(=O)CCC1=O"},
        {"N-methylmaleimide", "CN1C(=O)C=CC1=O"},
        // Retained imide names keep the acid's numbering: bemegride, ethosuximide.
        {"3-ethyl-3-methylglutarimide", "CCC1(C)CC(=O)NC(=O)C1"},
        {"2-ethyl-2-methylsuccinimide", "CCC1(C)CC(=O)NC1=O"},
        {"3-nitrophthalimide", "O=C1NC(=O)c2c1cccc2[N+](=O)[O-]"},
        {"4-nitrophthalimide", "O=C1NC(=O)c2cc([N+](=O)[O-])ccc12"},
        // After a cation the imide nitrogen is the anion.
        {"potassium phthalimide", "O=C1[N-]C(=O)c2ccccc12.[K+]"},
    };
    Check(std::begin(cases), std::end(cases));
    // An imide word after a stem of one acid group is not a cyclic imide.
    EXPECT_TRUE(Fails("acetimide"));
}

TEST_F(InorganicChargesTest, OxychloridesAndMetalCarbonyls)
{
    const Case cases[] = {
        // The element takes one doubly bonded oxygen and chlorines up to its valence.
        {"phosphorus oxychloride", "O=P(Cl)(Cl)Cl"},
        {"sulfur oxychloride", "O=S(Cl)Cl"},
        // An element of valence 1 or 2 is a cation with as many hypochlorite anions.
        {"calcium oxychloride", "[O-]Cl.[O-]Cl.[Ca+2]"},
        {"sodium oxychloride", "[O-]Cl.[Na+]"},
        // Carbonyl ligands are separate carbon monoxide units beside the metal, each C#O with
        // its charges as "carbon monoxide" reads.
        {"iron pentacarbonyl", "[C-]#[O+].[C-]#[O+].[C-]#[O+].[C-]#[O+].[C-]#[O+].[Fe]"},
        {"nickel tetracarbonyl", "[C-]#[O+].[C-]#[O+].[C-]#[O+].[C-]#[O+].[Ni]"},
    };
    Check(std::begin(cases), std::end(cases));
    // With two metals it is not said which one holds the carbonyls.
    EXPECT_TRUE(Fails("iron nickel pentacarbonyl"));
}

TEST_F(InorganicChargesTest, ComplexAnionsAndIcOusElementNames)
{
    const Case cases[] = {
        // The oxidation state less the ligand bonds is the centre's charge.
        {"potassium hexacyanoferrate(III)", "N#C[Fe-3](C#N)(C#N)(C#N)(C#N)C#N.[K+].[K+].[K+]"},
        {"potassium hexacyanoferrate(II)", "N#C[Fe-4](C#N)(C#N)(C#N)(C#N)C#N.[K+].[K+].[K+].[K+]"},
        {"potassium tetrachloroplatinate(II)", "Cl[Pt-2](Cl)(Cl)Cl.[K+].[K+]"},
        // Without one, the element's highest valence brought below zero in steps of two.
        {"sodium tetrachloroaurate", "Cl[Au-](Cl)(Cl)Cl.[Na+]"},
        {"ferrous sulfate", "[O-]S(=O)(=O)[O-].[Fe+2]"},
        {"ferric chloride", "[Cl-].[Cl-].[Cl-].[Fe+3]"},
        {"cupric sulfate", "[O-]S(=O)(=O)[O-].[Cu+2]"},
        {"cuprous chloride", "[Cl-].[Cu+]"},
        {"mercuric chloride", "[Cl-].[Cl-].[Hg+2]"},
        // The acid ending stays an acid ending where no element with ligands stands before it.
        {"sodium benzoate", "[O-]C(=O)c1ccccc1.[Na+]"},
        {"ethyl benzoate", "CCOC(=O)c1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(InorganicChargesTest, ChargeNumbersAfterAnElementGiveItsIon)
{
    const Case cases[] = {
        {"iron(3+) chloride", "[Fe+3].[Cl-].[Cl-].[Cl-]"},
        {"iron(2+) chloride", "[Fe+2].[Cl-].[Cl-]"},
        {"copper(2+) sulfate", "[Cu+2].[O-]S([O-])(=O)=O"},
        {"aluminium(3+) sulfate", "[Al+3].[Al+3].[O-]S([O-])(=O)=O.[O-]S([O-])(=O)=O.[O-]S([O-])(=O)=O"},
        {"iron (3+) chloride", "[Fe+3].[Cl-].[Cl-].[Cl-]"},
        // The lexicon's cation already carries the charge the number restates.
        {"sodium(1+) chloride", "[Na+].[Cl-]"},
        {"potassium(1+) acetate", "[K+].CC([O-])=O"},
        {"lithium(1+) chloride", "[Li+].[Cl-]"},
        {"magnesium(2+) chloride", "[Mg+2].[Cl-].[Cl-]"},
        // A complex anion's charge number stays that anion's.
        {"potassium hexacyanoferrate(4-)", "N#C[Fe-4](C#N)(C#N)(C#N)(C#N)C#N.[K+].[K+].[K+].[K+]"},
        // A counted element is one ion of bonded atoms sharing the charge (Hg2 2+, not two ions
        // of 2+ each); the name had been refused.
        {"dimercury(2+) dichloride", "[Hg+][Hg+].[Cl-].[Cl-]"},
        {"dimercury(2+) nitrate", "[Hg+][Hg+].[O-][N+]([O-])=O.[O-][N+]([O-])=O"},
    };
    Check(std::begin(cases), std::end(cases));
    // A charge the cation cannot have, a charge the counted atoms cannot share equally, and
    // numbers after words that are no lone element.
    for (const char* name : {"sodium(2+) chloride", "lithium(2+) chloride", "calcium(1+) chloride",
                             "dimercury(3+) chloride", "ethylamine(1+)"})
        EXPECT_TRUE(Fails(name)) << name;
}

// A count written on a metal's word is how many of its atoms share the anions' charge: each atom
// takes its part. The count had been left out of the sum, so one atom took the whole charge
// (Cr6+ twice for "dichromium tris(sulfate)") or split it and left the count with nothing to
// count ("dialuminium tris(sulfate)" was refused).
TEST_F(InorganicChargesTest, ACountedMetalWordSharesTheAnionsCharge)
{
    const Case cases[] = {
        {"dialuminium tris(sulfate)", "[Al+3].[Al+3].[O-]S([O-])(=O)=O.[O-]S([O-])(=O)=O.[O-]S([O-])(=O)=O"},
        {"diiron tris(sulfate)", "[Fe+3].[Fe+3].[O-]S([O-])(=O)=O.[O-]S([O-])(=O)=O.[O-]S([O-])(=O)=O"},
        {"dichromium tris(sulfate)", "[Cr+3].[Cr+3].[O-]S([O-])(=O)=O.[O-]S([O-])(=O)=O.[O-]S([O-])(=O)=O"},
        {"dialuminium trioxide", "[Al+3].[Al+3].[O-2].[O-2].[O-2]"},
        {"tetraaluminium tris(diphosphate)",
         "[Al+3].[Al+3].[Al+3].[Al+3].[O-]P(=O)([O-])OP(=O)([O-])[O-].[O-]P(=O)([O-])OP(=O)([O-])[O-]."
         "[O-]P(=O)([O-])OP(=O)([O-])[O-]"},
        // Unchanged: metals of one usual charge, counted or not.
        {"tricalcium bis(phosphate)", "[Ca+2].[Ca+2].[Ca+2].[O-]P([O-])([O-])=O.[O-]P([O-])([O-])=O"},
        {"disodium sulfate", "[Na+].[Na+].[O-]S([O-])(=O)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// An anion word that states its hydrogens is already the ion: its kept OH groups ask the metal for
// nothing (three Zn2+ had balanced two "dihydrogen phosphate" words counted as PO4(3-)). A charge
// beyond every state the metal has is refused, not built as an ion no chemist draws.
TEST_F(InorganicChargesTest, TheMetalTakesOnlyAChargeItHas)
{
    const Case cases[] = {
        {"zinc bis(dihydrogen phosphate)", "[Zn+2].OP(O)(=O)[O-].OP(O)(=O)[O-]"},
        {"iron bis(hydrogen sulfate)", "[Fe+2].OS(=O)(=O)[O-].OS(=O)(=O)[O-]"},
        {"aluminium tris(dihydrogen phosphate)", "[Al+3].OP(O)(=O)[O-].OP(O)(=O)[O-].OP(O)(=O)[O-]"},
        {"calcium bis(dihydrogen phosphate)", "[Ca+2].OP(O)(=O)[O-].OP(O)(=O)[O-]"},
    };
    Check(std::begin(cases), std::end(cases));
    for (const char* name : {"aluminium bis(sulfate)", "iron bis(sulfate)"}) {
        EXPECT_TRUE(Fails(name)) << name;
        EXPECT_NE(Smiles(name).find("charges do not balance"), std::string::npos) << name;
    }
}

// A cation ending without a locant goes where a chemist puts it: on the nitrogen of a ring that
// also holds an oxygen, on the azole nitrogen that has no hydrogen of its own, and on a chain's
// carbon 1 ("methylium"). The oxygen of morpholine and the NH of imidazole had taken it.
TEST_F(InorganicChargesTest, CationEndingsWithoutALocant)
{
    const Case cases[] = {
        {"morpholinium", "C1COCC[NH2+]1"},
        {"imidazolium", "c1c[nH+]c[nH]1"},
        {"1-methylimidazolium", "Cn1cc[nH+]c1"},
        {"1-ethyl-3-methylimidazolium chloride", "CCn1cc[n+](C)c1.[Cl-]"},
        {"thiazolium", "c1csc[nH+]1"},
        {"pyridinium", "c1cc[nH+]cc1"},
        {"piperidinium", "C1CC[NH2+]CC1"},
        {"methylium", "[CH3+]"},
        {"ethylium", "C[CH2+]"},
        {"propylium", "CC[CH2+]"},
        {"triphenylmethylium", "c1ccc(cc1)[C+](c1ccccc1)c1ccccc1"},
        {"propan-2-ylium", "C[CH+]C"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(InorganicChargesTest, ChargeWordsInnerSaltsAndRadicals)
{
    const Case cases[] = {
        {"benzenediazonium chloride", "N#[N+]c1ccccc1.[Cl-]"},
        {"4-nitrobenzenediazonium tetrafluoroborate", "F[B-](F)(F)F.N#[N+]c1ccc([N+](=O)[O-])cc1"},
        {"pyridinium chloride", "c1cc[nH+]cc1.[Cl-]"},
        {"tetraethylammonium chloride", "CC[N+](CC)(CC)CC.[Cl-]"},
        // A cation ending that takes a hydride off the named carbon.
        {"ethan-1-ylium", "C[CH2+]"},
        {"betaine", "C[N+](C)(C)CC(=O)[O-]"},
        // The positive charge is balanced on the acid group.
        {"1-(carboxymethyl)pyridinium inner salt", "[O-]C(=O)C[n+]1ccccc1"},
        // Free bonds become unpaired electrons.
        {"methyl radical", "[CH3]"},
        {"methylene radical", "[CH2]"},
    };
    Check(std::begin(cases), std::end(cases));
    // The test SMILES reader does not give these radical centres back as written, so they are
    // compared with the canonical text itself.
    EXPECT_EQ(Smiles("benzyl radical"), "c(cc1)ccc1[CH2]");
    EXPECT_EQ(Smiles("phenyl radical"), "c1cc[c]cc1");
    // No positive charge to balance, and no parent for the radical word.
    EXPECT_TRUE(Fails("glycine inner salt"));
    EXPECT_TRUE(Fails("radical"));
}

}  // namespace
