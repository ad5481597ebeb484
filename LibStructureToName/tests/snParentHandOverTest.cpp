// A whole molecule's parent is the base-group finder's choice wherever the assembly names that
// choice as it stands; the kinds it does not (multiplied units whose link carries a principal
// group or that no proof holds, lone metals, carbon acids, ring assemblies of unlike rings but
// for benzene rings beside partly hydrogenated ones,
// heteroatom chains, chains with branches alike but for their configurations, a ring's acyl
// carbon) keep the assembly's own roads, and with them the names chemists
// give them.

#include "snTestKit.h"

#include "sn_baseGroupFinder.h"
#include "sn_parentHydride.h"

#include <memory>
#include <string>

namespace {

using Case = snkit::NameCase;
using snkit::Smiles;

class SNParentHandOverTest : public snkit::AssembledNames { };

vrSet FindersAtoms(const std::string& smiles)
{
    auto mol = Smiles(smiles);
    SNNamedObject named(*mol, mol.get(), nullptr);
    bool peptides = false;
    std::unique_ptr<SNParentHydride> parent = SNNamedObjectFinder::IdentifyBaseGroup(&named, peptides, false, true);
    vrSet atoms;
    if (parent)
        parent->GetAllChainAtoms(atoms);
    return atoms;
}

vrSet ChosenAtoms(const std::string& smiles)
{
    auto mol = Smiles(smiles);
    SNNamedObject named(*mol, mol.get(), nullptr);
    named.Initialize();
    return named.GetAtoms();
}

TEST_F(SNParentHandOverTest, ThePlainParentIsTheFindersChoice)
{
    // Chains and rings carrying the principal groups, and a ring without any; a chain with a
    // centre and no alike branch, a one-carbon chain that is no ring's acyl carbon, and rings
    // without a principal group beside other rings; a chain whose alike branches are alike in
    // their configurations too (a centre elsewhere).
    for (const char* smiles :
         {"OCCC(CCCCC)CCO", "CC(=O)CCC(C)C", "OC(=O)c1ccc(CCC)cc1", "CC1CCC(CC)CC1", "C[N+](C)(C1CCCCC1)C1CCCCC1",
          "C[C@H](O)CCC(=O)O", "C[C@H](N)C(CC)(CC)C(=O)O", "OCc1ccccc1", "Cc1ccc(Oc2ccccc2)cc1", "c1ccncc1Cc1ccccc1",
          "CC(C)(C#N)N1CC[C@@H](O)C1=O"}) {
        const vrSet finders = FindersAtoms(smiles);
        EXPECT_GT(finders.Count(), 0) << smiles;
        EXPECT_TRUE(ChosenAtoms(smiles) == finders) << smiles;
    }
}

TEST_F(SNParentHandOverTest, NamesOfTheHandedOverAndOfTheKeptKinds)
{
    const Case cases[] = {
        // Handed over: alike rings on an ammonium nitrogen, the one the finder ranks first the
        // parent (these were refused while a multiplicative name was asked of them).
        {"C[N+](C)(C1CCCCC1)C1CCCCC1", "<i>N</i>-cyclohexyl-<i>N</i>,<i>N</i>-dimethylcyclohexanaminium"},
        // Of two anilines, the one whose prefixes take the lower locants ({N,4} before {2,4}).
        {"CC1=C(N)C=CC(=C1)C(c1ccc(Nc2ccccc2)cc1)=C1C=CC(C=C1)=Nc1ccccc1",
         "4-((4-amino-3-methylphenyl)(4-(phenylimino)cyclohexa-2,5-dien-1-ylidene)methyl)-<i>N</i>-phenylaniline"},
        // Kept: a ring's acyl carbon, which the finder can take for a one-carbon chain
        // ("...phenyl)methanohydrazide", read as another compound).
        {"NNC(=O)c1ccc(C=NNC(=S)NN)cc1", "4-((2-(hydrazinylcarbonothioyl)hydrazinylidene)methyl)benzohydrazide"},
        // Kept: a carbonate's acid words, not a methane parent.
        {"CC(C)COC(=O)OCC(C)C", "diisobutyl carbonate"},
        // A lone metal with its ligands.
        {"N[Co](N)(N)(N)(N)N", "hexaaminocobalt"},
        // Multiplied benzene units numbered from their link.
        {"ClC(Cl)(Cl)C(c1ccc(Cl)cc1)c1ccc(Cl)cc1", "1,1'-(2,2,2-trichloroethane-1,1-diyl)bis(4-chlorobenzene)"},
        // Handed over: a benzene ring joined to partly hydrogenated ones is the hydro derivative
        // of the benzene assembly, the hydro prefixes taking the lowest locants; a cyclohexane
        // beside it is a ring of its own.
        {"Clc1cc(Cl)c(C2C=CCCC2)c(Cl)c1Cl", "2',3',4',6'-tetrachloro-1,2,3,4-tetrahydro-1,1'-biphenyl"},
        {"c1ccccc1C1=CCCCC1", "2,3,4,5-tetrahydro-1,1'-biphenyl"},
        {"c1ccccc1C1CC=CCC1", "1,2,3,6-tetrahydro-1,1'-biphenyl"},
        {"Oc1ccc(C2C=CCCC2)cc1", "1',2',3',4'-tetrahydro[1,1'-biphenyl]-4-ol"},
        {"c1ccccc1C1CCCCC1", "cyclohexylbenzene"},
        // A quinone beside benzene rings: the assembly's ring ketones, its suffix.
        {"O=C1C=C(c2ccccc2)C(=O)C=C1c1ccccc1", "[1,1':4',1''-terphenyl]-2',5'-dione"},
        {"O=C1C=CC(=O)C(c2ccccc2)=C1", "[1,1'-biphenyl]-2,5-dione"},
        // Ring ketones beside saturated positions take added hydrogen, ranked with the hydro
        // prefixes.
        {"CC1=CC(=O)C(CC1)c1ccccc1", "4-methyl-5,6-dihydro[1,1'-biphenyl]-2(1<i>H</i>)-one"},
        {"O=C1CCCC(c2ccccc2)=C1", "5,6-dihydro[1,1'-biphenyl]-3(4<i>H</i>)-one"},
        {"O=C1C=CC(c2ccccc2)CC1", "2,3-dihydro[1,1'-biphenyl]-4(1<i>H</i>)-one"},
        // Fused units told apart by their hydro prefixes alone: the hydro derivative of their
        // assembly.
        {"C1CC2=C(C=CC=C2)C1C1=CC2=CC=CC=C2C1", "2,3-dihydro-1<i>H</i>,1'<i>H</i>-1,2'-biindene"},
        {"CC12CCCC(C)(c3cc4ccccc4c4ccccc34)C1CCc1ccc(O)cc12",
         "1,4a-dimethyl-1,2,3,4,4a,9,10,10a-octahydro[1,9'-biphenanthren]-6-ol"},
        {"Cn1c(=O)ccc2cc(-c3cc[n+](C)c4ccccc34)ccc21", "1,1'-dimethyl-2'-oxo-1',2'-dihydro[4,6'-biquinolin]-1-ium"},
        // Heterorings told apart by hydrogenation or joint, the unit named as the assembly is;
        // partly hydrogenated units without that name keep the substituent name.
        {"CC1=NN(c2n[nH]cc2[N+](=O)[O-])C(=O)C1[N+](=O)[O-]",
         "3-methyl-4,4'-dinitro-1,4-dihydro-1'<i>H</i>,5<i>H</i>-[1,3'-bipyrazol]-5-one"},
        {"OC1C=COC(CC)C1C1OC=CC(O)C1CC",
         "3-ethyl-2-(2-ethyl-4-hydroxy-3,4-dihydro-2<i>H</i>-pyran-3-yl)-3,4-dihydro-2<i>H</i>-pyran-4-ol"},
        // A senior heteroatom's chain before the ring.
        {"C[Si](C)(C)c1ccccc1", "trimethyl(phenyl)silane"},
        // Handed over: a chain with a centre, rings beside rings.
        {"C[C@H](O)CCC(=O)O", "(<i>S</i>)-4-hydroxypentanoic acid"},
        {"c1ccc(cc1)-c1ccc(cc1)Cc1ccccc1", "4-benzyl-1,1'-biphenyl"},
        // The symmetric override's methane between rings alike but for their configurations.
        {"C[C@@H]1CCC[C@H](C1)CC1CCC[C@@H](C)C1",
         "((1<i>R</i>,3<i>R</i>)-3-methylcyclohexyl)((3<i>R</i>)-3-methylcyclohexyl)methane"},
        // Handed over: a chain linking rings that differ in their configurations (no multiplied
        // parent pairs them), which the symmetric override takes: a methane parent.
        {"CC1CC(C(C2C[C@H](C)C[C@H](C)[C@H]2C)C2C[C@H](C)C[C@H](C)[C@H]2C)C(C)[C@H](C)C1",
         "bis((2<i>R</i>,3<i>S</i>,5<i>R</i>)-2,3,5-trimethylcyclohexyl)((3<i>R</i>)-2,3,5-trimethylcyclohexyl)"
         "methane"},
        // Handed over: alike units on a link that carry every principal group, numbered from it,
        // the link symmetric or not.
        {"OC(=O)CCc1cc(CCC(=O)O)c2ncccc2c1", "3,3'-(quinoline-6,8-diyl)dipropanoic acid"},
        {"CC(=O)c1ccc(C(C)=O)c(Br)c1", "1,1'-(2-bromo-1,4-phenylene)di(ethan-1-one)"},
        // A group that is no skeletal atom (a nitrile's carbon) on one unit alone is that unit's.
        {"N#CC(C#N)C(C#N)c1ccc(C(C#N)C(C#N)C#N)cn1", "2,2'-(pyridine-2,5-diyl)di(ethane-1,1,2-tricarbonitrile)"},
        // Units on a link that is not alike end for end, alike with their configurations; units
        // set apart by their configurations are named on one of them.
        {"OC[C@@H](O)Cc1ccc(-c2ccc(C[C@H](O)CO)c(Cl)c2)c(Cl)c1",
         "(2<i>S</i>,2'<i>S</i>)-3,3'-(2,3'-dichloro-[1,1'-biphenyl]-4,4'-diyl)di(propane-1,2-diol)"},
        {"OC[C@H](O)Cc1ccc(-c2ccc(C[C@H](O)CO)c(Cl)c2)c(Cl)c1",
         "(<i>S</i>)-3-(2',3-dichloro-4'-((<i>R</i>)-2,3-dihydroxypropyl)-[1,1'-biphenyl]-4-yl)propane-1,2-diol"},
        // Kept: alike units whose link carries a principal group too.
        {"OCC1OCOC(CO)C1O", "4,6-bis(hydroxymethyl)-1,3-dioxan-5-ol"},
        // Handed over: branches alike in their configurations too, the finder's alike units.
        {"CC(C)C(C)(O)C1CC[C@@H](C)CC1C(C)(O)C(C)C",
         "2,2'-((4<i>R</i>)-4-methylcyclohexane-1,2-diyl)bis(3-methylbutan-2-ol)"},
        // Kept: branches alike but for their configurations, chosen by their descriptors.
        {"N#CC(CCN1CCC(O)C1=O)(CCN1CC[C@H](O)C1=O)N1CC[C@H](O)C1=O",
         "2,4-bis((<i>S</i>)-3-hydroxy-2-oxopyrrolidin-1-yl)-2-(2-(3-hydroxy-2-oxopyrrolidin-1-yl)ethyl)butanenitrile"},
    };
    Expect(cases);
    ExpectReadBack({"CC1CC(C(C2C[C@H](C)C[C@H](C)[C@H]2C)C2C[C@H](C)C[C@H](C)[C@H]2C)C(C)[C@H](C)C1",
                    "CC(C)C(C)(O)C1CC[C@@H](C)CC1C(C)(O)C(C)C",
                    "Clc1cc(Cl)c(C2C=CCCC2)c(Cl)c1Cl",
                    "c1ccccc1C1=CCCCC1",
                    "Oc1ccc(C2C=CCCC2)cc1",
                    "C[N+](C)(C1CCCCC1)C1CCCCC1",
                    "CC1=C(N)C=CC(=C1)C(c1ccc(Nc2ccccc2)cc1)=C1C=CC(C=C1)=Nc1ccccc1",
                    "C[C@@H]1CCC[C@H](C1)CC1CCC[C@@H](C)C1",
                    "OC(=O)CCc1cc(CCC(=O)O)c2ncccc2c1",
                    "CC(=O)c1ccc(C(C)=O)c(Br)c1",
                    "N#CC(CCN1CCC(O)C1=O)(CCN1CC[C@H](O)C1=O)N1CC[C@H](O)C1=O",
                    "N#CC(C#N)C(C#N)c1ccc(C(C#N)C(C#N)C#N)cn1",
                    "OC[C@@H](O)Cc1ccc(-c2ccc(C[C@H](O)CO)c(Cl)c2)c(Cl)c1",
                    "OC[C@H](O)Cc1ccc(-c2ccc(C[C@H](O)CO)c(Cl)c2)c(Cl)c1",
                    "CC1=CC(=O)C(CC1)c1ccccc1",
                    "O=C1CCCC(c2ccccc2)=C1",
                    "O=C1C=CC(c2ccccc2)CC1",
                    "CC1=CC(=O)CC(c2ccccc2)C1",
                    "C1CC2=C(C=CC=C2)C1C1=CC2=CC=CC=C2C1",
                    "CC12CCCC(C)(c3cc4ccccc4c4ccccc34)C1CCc1ccc(O)cc12",
                    "Cn1c(=O)ccc2cc(-c3cc[n+](C)c4ccccc34)ccc21",
                    "CC1=NN(c2n[nH]cc2[N+](=O)[O-])C(=O)C1[N+](=O)[O-]"});
}

TEST_F(SNParentHandOverTest, OximesOfAlikeCarbonylUnitsAreNamedOnTheFindersUnits)
{
    // The carbonyl compound of an oxime is named on the finder's multiplied parent, as it is
    // named itself, alike configurations too; units set apart by their descriptors keep the
    // substitutive name, which cites each unit's letter.
    const Case cases[] = {
        {"CC(=NO)C(=O)c1cccc(C(=O)C(C)=NO)c1C(=O)C(C)=NO",
         "1,1',1''-(benzene-1,2,3-triyl)tri(propane-1,2-dione) 2,2',2''-trioxime"},
        {"Cc1cc(CCC(=NO)c2ccccc2)ccc1CCC(=NO)c1ccccc1",
         "3,3'-(2-methyl-1,4-phenylene)bis(1-phenylpropan-1-one) dioxime"},
        // Three units with substituents: each primed oxime locant on its own unit.
        {"O=C(C(=NO)c1ccccc1)c1cc(C(=O)C(=NO)c2ccccc2)cc(C(=O)C(=NO)c2ccccc2)c1",
         "1,1',1''-(benzene-1,3,5-triyl)tris(2-phenylethane-1,2-dione) 2,2',2''-trioxime"},
        {"O=C(/C(=N\\O)c1ccccc1)c1cc(C(=O)/C(=N\\O)c2ccccc2)c2ncccc2c1",
         "(2<i>Z</i>,2'<i>Z</i>)-1,1'-(quinoline-6,8-diyl)bis(2-phenylethane-1,2-dione) 2,2'-dioxime"},
        {"O=C(/C=N\\O)c1cc(Br)c(C(=O)/C=N/O)c(C(=O)/C=N/O)c1[N+](=O)[O-]",
         "(1<i>E</i>)-2-(3-bromo-2-((<i>E</i>)-2-(hydroxyimino)ethanoyl)-5-((<i>Z</i>)-2-(hydroxyimino)ethanoyl)-6-"
         "nitrophenyl)-2-oxoethanal oxime"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNParentHandOverTest, ThiolsOfAlikeAlcoholUnitsAreNamedOnTheFindersUnits)
{
    // The alcohol copy of a thiol asks for the finder's multiplied parent first.
    const Case cases[] = {
        {"Cc1cc(C)c(cc1CCS)CCS", "2,2'-(4,6-dimethyl-1,3-phenylene)di(ethane-1-thiol)"},
        {"SCCCC1CCCCC1CCCS", "3,3'-(cyclohexane-1,2-diyl)di(propane-1-thiol)"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNParentHandOverTest, SulfurAcidsOfAlikeUnitsAreNamedOnTheFindersUnits)
{
    // The alcohol copy of sulfonic acids and the cation copy of their amides and halides ask for
    // the finder's multiplied parent first; units that differ keep one parent and sulfo prefixes.
    const Case cases[] = {
        {"OS(=O)(=O)CCCCCCc1cnc(CCCCCCS(O)(=O)=O)cn1", "6,6'-(pyrazine-2,5-diyl)di(hexane-1-sulfonic acid)"},
        {"OS(=O)(=O)CCCCc1cc(CCCCS(O)(=O)=O)c(CCCCS(O)(=O)=O)cc1Br",
         "4,4',4''-(5-bromobenzene-1,2,4-triyl)tri(butane-1-sulfonic acid)"},
        {"NS(=O)(=O)CCCCCCc1cnc(CCCCCCS(N)(=O)=O)cn1", "6,6'-(pyrazine-2,5-diyl)di(hexane-1-sulfonamide)"},
        {"CNS(=O)(=O)CCCc1ccc(CCCS(=O)(=O)NC)cc1", "3,3'-(1,4-phenylene)bis(<i>N</i>-methylpropane-1-sulfonamide)"},
        {"ClS(=O)(=O)c1ccc(cc1)C1CCC(CC1)c1ccc(S(Cl)(=O)=O)cc1",
         "4,4'-(cyclohexane-1,4-diyl)di(benzene-1-sulfonyl chloride)"},
        {"OS(=O)(=O)CCCc1ccc(CCCCS(O)(=O)=O)cc1", "4-(4-(3-sulfopropyl)phenyl)butane-1-sulfonic acid"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
