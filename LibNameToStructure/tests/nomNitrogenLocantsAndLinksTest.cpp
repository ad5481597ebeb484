// Everyday names whose groups once landed on the wrong atom: "N" beside a ring nitrogen,
// compound prefixes written without brackets, ylidene anion words and the named atoms of
// heteroatom chains and ethylenediamine.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <string>

namespace {

class NitrogenLocantsAndLinksTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(NitrogenLocantsAndLinksTest, NNamesTheAmineNitrogenBeforeARingNitrogen)
{
    const Case cases[] = {
        {"6-(cyclohexylmethoxy)-N-phenyl-9H-purin-2-amine", "c1ccc(Nc2nc(OCC3CCCCC3)c3nc[nH]c3n2)cc1"},
        {"N-methyl-9H-purin-6-amine", "CNc1ncnc2[nH]cnc12"},
        {"N,N-dimethyl-9H-purin-6-amine", "CN(C)c1ncnc2[nH]cnc12"},
        {"N-benzyl-9H-purin-6-amine", "c1ccc(CNc2ncnc3[nH]cnc23)cc1"},
        {"N-methyl-1H-indol-5-amine", "CNc1ccc2[nH]ccc2c1"},
        {"N-methyl-1H-benzimidazol-2-amine", "CNc1nc2ccccc2[nH]1"},
        {"N-methyl-1H-pyrazole-4-carboxamide", "CNC(=O)c1cn[nH]c1"},
        {"N-methylpiperidin-4-amine", "CNC1CCNCC1"},
        {"N-phenylpyridin-2-amine", "c1ccc(Nc2ccccn2)cc1"},
        {"N,N-dimethylpyrimidin-2-amine", "CN(C)c1ncccn1"},
        // With no other nitrogen to take it, "N" is the ring's.
        {"N-methylpyrrole", "Cn1cccc1"},
        {"N-methylindole", "Cn1ccc2ccccc21"},
        {"N-methylpiperidine", "CN1CCCCC1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(NitrogenLocantsAndLinksTest, NitrosoOnAmineAndRingNitrogens)
{
    const Case cases[] = {
        {"N-nitroso-N-propylpropan-1-amine", "CCCN(CCC)N=O"},
        {"N-ethyl-N-nitrosoethanamine", "CCN(CC)N=O"},
        {"1-nitrosopiperidine", "O=NN1CCCCC1"},
        {"4-nitrosomorpholine", "O=NN1CCOCC1"},
        {"N-methyl-N-nitrosobenzenamine", "CN(N=O)c1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(NitrogenLocantsAndLinksTest, AGroupBeforeSulfanylIsOnTheSulfur)
{
    const Case cases[] = {
        {"methylsulfanylbenzene", "CSc1ccccc1"},
        {"(methylsulfanyl)benzene", "CSc1ccccc1"},
        {"4-(methylsulfanyl)phenol", "CSc1ccc(O)cc1"},
        {"4-methylsulfanylaniline", "CSc1ccc(N)cc1"},
        {"2-methylsulfanylpyridine", "CSc1ccccn1"},
        {"methylthiobenzene", "CSc1ccccc1"},
        {"ethylsulfanylethane", "CCSCC"},
        {"phenylsulfanylbenzene", "c1ccc(Sc2ccccc2)cc1"},
        {"2-(methylsulfanyl)ethanol", "CSCCO"},
        // A sulfanyl with nothing before it stays the SH group.
        {"2-sulfanylethanol", "OCCS"},
        {"sulfanylbenzene", "Sc1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(NitrogenLocantsAndLinksTest, AnYlideneTakesBothAnionsOnOneAtom)
{
    const Case cases[] = {
        {"ethylidene chloride", "CC(Cl)Cl"},
        {"ethylidene bromide", "CC(Br)Br"},
        {"propylidene chloride", "CCC(Cl)Cl"},
        {"benzylidene chloride", "ClC(Cl)c1ccccc1"},
        {"ethylidene diacetate", "CC(OC(C)=O)OC(C)=O"},
        {"methylene chloride", "ClCCl"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(NitrogenLocantsAndLinksTest, GroupsWithoutLocantsGoOnTheNamedAtoms)
{
    const Case cases[] = {
        {"N,N,N',N'-tetramethylethylenediamine", "CN(C)CCN(C)C"},
        {"N,N,N',N'-tetramethylethane-1,2-diamine", "CN(C)CCN(C)C"},
        {"N,N'-dimethylethylenediamine", "CNCCNC"},
        {"N-phenylethylenediamine", "NCCNc1ccccc1"},
        {"ethylenediamine dihydrochloride", "NCCN.Cl.Cl"},
        {"pentamethyldisiloxane", "C[SiH](C)O[Si](C)(C)C"},
    };
    Check(std::begin(cases), std::end(cases));
    // Nitrogens first, silicons before the linking nitrogen: the expected reading, still
    // reported as a placement the name left open.
    const Case open[] = {
        {"tetramethylethylenediamine", "CN(C)CCN(C)C"},
        {"dimethylethylenediamine", "CN(C)CCN"},
        {"hexamethyldisilazane", "C[Si](C)(C)N[Si](C)(C)C"},
        {"hexamethylcyclotrisilazane", "C[Si]1(C)N[Si](C)(C)N[Si](C)(C)N1"},
    };
    for (const Case& c : open) {
        bool guessed = false;
        EXPECT_EQ(Smiles(c.name, &guessed), Expected(c.smiles)) << c.name;
        EXPECT_TRUE(guessed) << c.name;
    }
}

TEST_F(NitrogenLocantsAndLinksTest, EsterAnionsKeepTheirAcidHydrogen)
{
    const Case cases[] = {
        {"butyl methacrylate", "C=C(C)C(=O)OCCCC"},
        {"ethyl sulfate", "CCOS(=O)(=O)O"},
        {"dodecyl sulfate", "CCCCCCCCCCCCOS(=O)(=O)O"},
        {"diethyl phosphate", "CCOP(=O)(O)OCC"},
        {"bis(2-chloroethyl) phosphate", "ClCCOP(=O)(O)OCCCl"},
    };
    Check(std::begin(cases), std::end(cases));
}

TEST_F(NitrogenLocantsAndLinksTest, AmineOxidesAndSuperscriptNitrogenLocants)
{
    const Case cases[] = {
        {"N,N-diethylethanamine oxide", "CC[N+]([O-])(CC)CC"},
        {"N,N-diethylethanamine N-oxide", "CC[N+]([O-])(CC)CC"},
        // The clean-up unwraps a superscript around a locant letter's number; on the line it
        // reads the same.
        {"N<sup>6</sup>-(7-chloroquinolin-4-yl)-N<sup>1</sup>,N<sup>1</sup>-diethylhexane-1,6-diamine",
         "CCN(CC)CCCCCCNc1ccnc2cc(Cl)ccc12"},
        {"N6-(7-chloroquinolin-4-yl)-N1,N1-diethylhexane-1,6-diamine", "CCN(CC)CCCCCCNc1ccnc2cc(Cl)ccc12"},
        {"5-((3aS,4S,6aR)-2-oxohexahydro-1H-thieno[3,4-d]imidazol-4-yl)pentanoic acid",
         "OC(=O)CCCC[C@@H]1SC[C@@H]2NC(=O)N[C@H]12"},
        {"N,N-diethyl-3-phenylprop-2-enamide", "CCN(CC)C(=O)C=Cc1ccccc1"},
        // A numbered nitrogen locant names the nitrogen of the ending with its own carbon on that
        // atom.
        {"N1,N4-diphenylbenzene-1,4-dicarboxamide", "O=C(Nc1ccccc1)c1ccc(cc1)C(=O)Nc1ccccc1"},
        {"N1-ethyl-N4-methylbenzene-1,4-dicarboxamide", "CCNC(=O)c1ccc(cc1)C(=O)NC"},
        {"N1-methylbenzene-1,3-dicarboxamide", "CNC(=O)c1cccc(c1)C(N)=O"},
        // Before the ring nitrogen next to that atom, which has its own number.
        {"N2-phenylpyrrolidine-2,3-dicarboxamide", "NC(=O)C1CCNC1C(=O)Nc1ccccc1"},
        {"N2-phenylpiperidine-2,4-dicarboxamide", "NC(=O)C1CCNC(C1)C(=O)Nc1ccccc1"},
        {"1-methyl-N2-phenylpyrrolidine-2,3-dicarboxamide", "NC(=O)C1CCN(C)C1C(=O)Nc1ccccc1"},
        // Or its own sulfur.
        {"N1,N1-diethyl-N4-(p-tolyl)benzene-1,4-disulfonamide", "CCN(CC)S(=O)(=O)c1ccc(cc1)S(=O)(=O)Nc1ccc(C)cc1"},
        {"N1,N3,4-trimethylbenzene-1,3-disulfonamide", "CNS(=O)(=O)c1ccc(C)c(c1)S(=O)(=O)NC"},
        {"N1-methylethane-1,2-disulfonamide", "CNS(=O)(=O)CCS(N)(=O)=O"},
        // A primed one counts on from that nitrogen, as along a chain's hydrazide.
        {"N'1,N'4-dimethylbenzene-1,4-dicarbohydrazide", "CNNC(=O)c1ccc(cc1)C(=O)NNC"},
        {"N'2,N'6-dibenzylidenepyridine-2,6-dicarbohydrazide", "O=C(NN=Cc1ccccc1)c1cccc(n1)C(=O)NN=Cc1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
    // A caret is no markup the clean-up knows: the name fails instead of guessing.
    EXPECT_EQ(Smiles("N^6-(7-chloroquinolin-4-yl)-N^1,N^1-diethylhexane-1,6-diamine").substr(0, 1), "!");
}

}  // namespace
