// Everyday molecules that need more than one naming road: salts of single-atom ions and
// quaternary ammonium cations, retained names of small nitrogen compounds, sulfur acids and
// their amides, ester prefixes beside a principal acid, and ketones on rings that take added
// hydrogen.

#include "snTestKit.h"

#include <string>

namespace {

using snkit::Smiles;

using Case = snkit::NameCase;

class SNEverydayMoleculesTest : public snkit::AssembledNames { };

TEST_F(SNEverydayMoleculesTest, SaltsOfSingleAtomIons)
{
    // Cations, then anions, each alphabetical; balanced charges with one kind of ion on a side
    // take no multiplier ("calcium chloride"), unbalanced ones count both sides with "mono".
    const Case cases[] = {
        {"[Na+].[Cl-]", "sodium chloride"},
        {"[K+].[Br-]", "potassium bromide"},
        {"[NH4+].[Cl-]", "ammonium chloride"},
        {"[Li+].[OH-]", "lithium hydroxide"},
        {"[Ca+2].[Cl-].[Cl-]", "calcium chloride"},
        // Two kinds of cation: each count is written, one as none.
        {"[Na+].[K+].[Cl-].[Cl-]", "potassium sodium chloride"},
        {"[Na+].[Na+].[Cl-]", "disodium monochloride"},
        // Inorganic polyatomic anions, however their inner charges are drawn.
        {"[Na+].[Na+].[O-]S([O-])(=O)=O", "sodium sulfate"},
        {"[Na+].[Na+].[O-][S+2]([O-])([O-])[O-]", "sodium sulfate"},
        {"[NH4+].[O-][N+]([O-])=O", "ammonium nitrate"},
        {"[NH4+].[NH4+].[O-]S([O-])(=O)=O", "ammonium sulfate"},
        {"[K+].OC([O-])=O", "potassium hydrogen carbonate"},
        {"[K+].OP(O)([O-])=O", "potassium dihydrogen phosphate"},
        {"[Ca+2].[Ca+2].[Ca+2].[O-]P([O-])([O-])=O.[O-]P([O-])([O-])=O", "calcium phosphate"},
        {"[Na+].[O-]N=O", "sodium nitrite"},
        {"[K+].[O-]Cl(=O)(=O)=O", "potassium perchlorate"},
        {"[Na+].F[B-](F)(F)F", "sodium tetrafluoroborate"},
        {"[Na+].[K+].[O-]S([O-])(=O)=O", "potassium sodium sulfate"},
        // Multiplied oxoanions of elements other than nitrogen and the halogens are enclosed.
        {"[Na+].[Na+].[Na+].[O-]S([O-])(=O)=O.[O-]S([O-])(=O)=O", "trisodium bis(sulfate)"},
        {"[Na+].[O-]S([O-])(=O)=O", "monosodium monosulfate"},
        // Diatomic and linear anions, whichever atom is drawn first.
        {"[Na+].[C-]#N", "sodium cyanide"},
        {"[K+].N#[C-]", "potassium cyanide"},
        {"[Na+].[N-]=[N+]=[N-]", "sodium azide"},
        {"[K+].[O-][Mn](=O)(=O)=O", "potassium permanganate"},
    };
    Expect(cases);
    // A polyatomic ion outside the table, and an organic one beside an inorganic one, are left
    // to the roads that refuse them.
    for (const char* smiles : {"[Na+].[O-][Si]([O-])([O-])[O-].[Na+].[Na+].[Na+]", "[Na+].[Na+].CC(=O)[O-].[O-]N=O"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
    // Ions of one sign alone are no salt.
    EXPECT_EQ(Name("[Na+].[K+]").rfind("%Failure%", 0), 0u);
}

TEST_F(SNEverydayMoleculesTest, ComponentsBesideUnchargedMolecules)
{
    // Water and hydrogen halides follow the rest with their counts (two molecules to one water
    // make a hemihydrate); an acid beside bases becomes their anion; neutral molecules of
    // different kinds, hydrogen sulfide among them, are an adduct with their ratio.
    const Case cases[] = {
        {"O.O.[Ca+2].[Cl-].[Cl-]", "calcium chloride dihydrate"},
        {"O.O.O.O.O.[Cu+2].[O-]S([O-])(=O)=O", "copper(II) sulfate pentahydrate"},
        {"O.O.O.O.O.O.O.O.O.O.[Na+].[Na+].[O-]S([O-])(=O)=O", "sodium sulfate decahydrate"},
        {"CC(=O)[O-].[Na+].O.O.O", "sodium acetate trihydrate"},
        {"O.CCO", "ethanol hydrate"},
        {"O.CCO.CCO", "ethanol hemihydrate"},
        {"S.CCO", "ethanol compound with hydrogen sulfide (1:1)"},
        {"Cl.c1ccncc1", "pyridine hydrochloride"},
        {"CN.Br", "methanamine hydrobromide"},
        {"NCC(=O)O.Cl", "glycine hydrochloride"},
        {"CC(=O)O.CN", "methanamine acetate"},
        {"CC(=O)O.c1ccncc1", "pyridine acetate"},
        // An uncharged base beside an anion: its salt-form name is not read back.
        {"[O-]Cl(=O)(=O)=O.c1ccncc1",
         "%Failure%: \"This structure cannot be named yet: an uncharged base beside anions and no cation\" in "
         "GetName()"},
        {"CC(=O)O.N", "acetic acid, ammonia salt"},
        {"CCO.CO", "ethanol compound with methanol (1:1)"},
        {"CCO.CO.CO", "ethanol compound with methanol (1:2)"},
        {"c1ccc(cc1)-c1cccc2ccccc12.C", "1-phenylnaphthalene compound with methane (1:1)"},
    };
    Expect(cases);
    // Ions beside a molecule that is no addend, and addends with nothing to follow, have no such
    // name.
    for (const char* smiles : {"CCO.[Na+].[Cl-]", "O.Cl"})
        EXPECT_EQ(Name(smiles), snkit::Failure("Unable to name this structure with multiple fragments; failed"))
            << smiles;
}

TEST_F(SNEverydayMoleculesTest, QuaternaryAmmonium)
{
    // Named as substituted aminium cations ("N,N,N-trimethylmethanaminium", not the symmetric
    // "tetramethylammonium"), with or without counter-ions; the groups off the parent are
    // N-prefixes in alphabetical order however many kinds there are.
    const Case cases[] = {
        {"C[N+](C)(C)C", "<i>N</i>,<i>N</i>,<i>N</i>-trimethylmethanaminium"},
        {"C[N+](C)(C)C.[Cl-]", "<i>N</i>,<i>N</i>,<i>N</i>-trimethylmethanaminium chloride"},
        {"CC[N+](CC)(CC)CC.[Br-]", "<i>N</i>,<i>N</i>,<i>N</i>-triethylethanaminium bromide"},
        {"C[N+](C)(C)c1ccccc1", "<i>N</i>,<i>N</i>,<i>N</i>-trimethylbenzenaminium"},
        {"C[N+](C)(C)Cc1ccccc1.[Br-]", "<i>N</i>,<i>N</i>,<i>N</i>-trimethyl-1-phenylmethanaminium bromide"},
        {"CC[N+](C)(CC)CC", "<i>N</i>,<i>N</i>-diethyl-<i>N</i>-methylethanaminium"},
        {"CC[N+](C)(C)Cc1ccccc1.[Cl-]", "<i>N</i>-benzyl-<i>N</i>,<i>N</i>-dimethylethanaminium chloride"},
        {"C[N+](C)(CC)c1ccccc1", "<i>N</i>-ethyl-<i>N</i>,<i>N</i>-dimethylbenzenaminium"},
        {"ClCC[N+](C)(CC)CCC", "<i>N</i>-(2-chloroethyl)-<i>N</i>-ethyl-<i>N</i>-methylpropan-1-aminium"},
        // The parent carries the other groups; three alike groups beside one of them.
        {"OCC[N+](C)(C)C.[Cl-]", "2-hydroxy-<i>N</i>,<i>N</i>,<i>N</i>-trimethylethan-1-aminium chloride"},
        // The cation is senior to an acid, which is cited as carboxy with its carbon.
        {"OC(=O)CC[N+](C)(C)C", "2-carboxy-<i>N</i>,<i>N</i>,<i>N</i>-trimethylethan-1-aminium"},
        {"OC(=O)C[N+](C)(C)C.[Cl-]", "1-carboxy-<i>N</i>,<i>N</i>,<i>N</i>-trimethylmethanaminium chloride"},
        // An acyl group on the nitrogen is the parent with an oxo prefix.
        {"C[N+](C)(C)C(=O)c1ccccc1", "<i>N</i>,<i>N</i>,<i>N</i>-trimethyl-1-oxo-1-phenylmethanaminium"},
        {"CC[N+](C)(C)C(=O)CCl", "2-chloro-<i>N</i>-ethyl-<i>N</i>,<i>N</i>-dimethyl-1-oxoethan-1-aminium"},
    };
    Expect(cases);
    ExpectReadBack({"C[N+](C)(C)C(=O)c1ccccc1", "CC[N+](C)(C)C(=O)CCl"});
    // Two quaternary nitrogens name the diamine between them; each nitrogen's groups are
    // N-prefixes, the first nitrogen N and the second N', with the counter-ions counted.
    const Case pairs[] = {
        {"C[N+](C)(C)CC[N+](C)(C)C",
         "<i>N</i>,<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>',<i>N</i>'-hexamethylethane-1,2-diaminium"},
        {"C[N+](C)(C)CCCCCC[N+](C)(C)C.[Br-].[Br-]",
         "<i>N</i>,<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>',<i>N</i>'-hexamethylhexane-1,6-diaminium dibromide"},
        {"CC[N+](C)(C)CC[N+](C)(C)CC.[I-].[I-]",
         "<i>N</i>,<i>N</i>'-diethyl-<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>'-tetramethylethane-1,2-diaminium diiodide"},
        // The diamine's own prefix sorts by its whole text ("trifluoromethyl" at t).
        {"C[N+](C)(C)CC(C(F)(F)F)C[N+](C)(C)C.[Br-].[Br-]",
         "<i>N</i>,<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>',<i>N</i>'-hexamethyl-2-(trifluoromethyl)propane-1,3-diaminium "
         "dibromide"},
    };
    Expect(pairs);
    // Different groups on the two nitrogens: the assembly numbers the diamine and gives each
    // nitrogen its own locant.
    EXPECT_EQ(Name("C[N+](C)(C)CC[N+](C)(C)CC"),
              "<i>N</i><sup>1</sup>-ethyl-<i>N</i><sup>1</sup>,<i>N</i><sup>1</sup>,<i>N</i><sup>2</sup>,"
              "<i>N</i><sup>2</sup>,<i>N</i><sup>2</sup>-pentamethylethane-1,2-diaminium");
}

TEST_F(SNEverydayMoleculesTest, AmineNitrogenBetweenAlikeRings)
{
    // One nitrogen joining alike rings is cited on one of them; the benzene stem of an amine is
    // "aniline" by the suffix rules, so diphenylamine reads "N-phenylaniline".
    const Case cases[] = {
        {"c1ccc(Nc2ccccc2)cc1", "<i>N</i>-phenylaniline"},
        {"C1CCCCC1NC1CCCCC1", "<i>N</i>-cyclohexylcyclohexanamine"},
        {"c1ccc(N(C)c2ccccc2)cc1", "<i>N</i>-methyl-<i>N</i>-phenylaniline"},
        {"c1ccc(N(c3ccccc3)c2ccccc2)cc1", "<i>N</i>,<i>N</i>-diphenylaniline"},
        {"Cc1ccc(Nc2ccccc2)cc1", "4-methyl-<i>N</i>-phenylaniline"},
        {"c1ccncc1Nc1cccnc1", "<i>N</i>-(pyridin-3-yl)pyridin-3-amine"},
    };
    Expect(cases);
    // An amino group on each of two alike rings takes a multiplicative name.
    EXPECT_EQ(Name("Nc1ccc(Cc2ccc(N)cc2)cc1"), "4,4'-methylenedianiline");
}

TEST_F(SNEverydayMoleculesTest, RetainedCarbonAmideParents)
{
    // Retained whatever the option says; a positive charge anywhere on urea gives "uronium".
    StructureToName_GetConfig()->useTrivialNames = false;
    const Case cases[] = {
        {"NC(N)=O", "urea"},           {"NC(N)=S", "thiourea"},  {"N=C(O)N", "isourea"},
        {"[OH+]=C(N)N", "uronium"},    {"NC(N)=N", "guanidine"}, {"NC(=[NH2+])N", "guanidinium"},
        {"NNC(N)=O", "semicarbazide"},
    };
    Expect(cases);
}

TEST_F(SNEverydayMoleculesTest, SubstitutedUreasAndGuanidines)
{
    // The amino nitrogens are 1 and 3, the imino nitrogen of guanidine 2. Nitrogen 1 carries
    // more groups, else the group cited first; one group on urea (all its hydrogens alike) and
    // one kind in place of every hydrogen cite no locants.
    StructureToName_GetConfig()->useTrivialNames = false;
    const Case cases[] = {
        {"CNC(N)=O", "methylurea"},
        {"NC(=O)Nc1ccccc1", "phenylurea"},
        {"CNC(=O)NC", "1,3-dimethylurea"},
        {"CN(C)C(N)=O", "1,1-dimethylurea"},
        {"CNC(=O)N(C)C", "1,1,3-trimethylurea"},
        {"CN(C)C(=O)N(C)C", "tetramethylurea"},
        {"CNC(=O)NCC", "1-ethyl-3-methylurea"},
        {"CN(c1ccccc1)C(N)=O", "1-methyl-1-phenylurea"},
        {"CNC(=O)NCCCl", "1-(2-chloroethyl)-3-methylurea"},
        {"CNC(=S)NC", "1,3-dimethylthiourea"},
        {"CNC(=N)N", "1-methylguanidine"},
        {"NC(=NC)N", "2-methylguanidine"},
        {"CN(C)C(=N)N(C)C", "1,1,3,3-tetramethylguanidine"},
        {"c1ccccc1NC(=Nc1ccccc1)Nc1ccccc1", "1,2,3-triphenylguanidine"},
    };
    Expect(cases);
    // Beside a carboxylic acid, which outranks it, a urea is a carbamoylamino prefix, the groups
    // of its far nitrogen in the carbamoyl word, those of its near one beside it.
    const Case prefixes[] = {
        {"OC(=O)CNC(N)=O", "2-(carbamoylamino)ethanoic acid"},
        {"NC(=O)Nc1ccccc1C(=O)O", "2-(carbamoylamino)benzoic acid"},
        {"CNC(=O)NCC(=O)O", "2-((methylcarbamoyl)amino)ethanoic acid"},
        {"CN(C)C(=O)NCCC(=O)O", "3-((dimethylcarbamoyl)amino)propanoic acid"},
        {"NC(=O)N(C)CC(=O)O", "2-(carbamoyl(methyl)amino)ethanoic acid"},
        {"OC(=O)c1ccc(NC(=O)Nc2ccccc2)cc1", "4-((phenylcarbamoyl)amino)benzoic acid"},
        {"CC(C)N(C)CC(=O)O", "2-(methyl(propan-2-yl)amino)ethanoic acid"},
        // A guanidine there is a carbamimidoylamino prefix, beside an ester or amide too.
        {"OC(=O)CNC(=N)N", "2-(carbamimidoylamino)ethanoic acid"},
        {"NC(=N)N(C)CC(O)=O", "2-(carbamimidoyl(methyl)amino)ethanoic acid"},
        {"NC(=N)Nc1ccc(cc1)C(=O)OCC", "ethyl 4-(carbamimidoylamino)benzoate"},
        {"NC(=N)NCCCC(N)=O", "4-(carbamimidoylamino)butanamide"},
        // A carbamoyl group whose far nitrogen holds a cyano group or a heteroaryl ring (NCI 1024).
        {"C[CH](NC(=O)N[CH](C)C(N)=O)C#N", "2-(((1-cyanoethyl)carbamoyl)amino)propanamide"},
        {"OC(=O)c1ccc(cc1)S(=O)(=O)Nc1ncccn1", "4-((pyrimidin-2-yl)sulfamoyl)benzoic acid"},
        // An ester outranks a urea too (NCI 3283).
        {"CCOC(=O)C(=CNC(=O)NC)C#N", "ethyl 2-cyano-3-((methylcarbamoyl)amino)prop-2-enoate"},
    };
    Expect(prefixes);
    ExpectReadBack({"OC(=O)CNC(=N)N", "NC(=N)NCCC[CH](N=CC1=CC=CC=C1)C(O)=O", "NC(=N)Nc1ccc(cc1)C(=O)OCC",
                    "C[CH](NC(=O)N[CH](C)C(N)=O)C#N", "OC(=O)c1ccc(cc1)S(=O)(=O)Nc1ncccn1"});
    // Ketones and nitriles rank below the urea, which stays the parent with oxo and cyano groups
    // in its prefixes, enclosed as compound prefixes (NCI 4405).
    const Case juniors[] = {
        {"CC(=O)CNC(N)=O", "(2-oxopropyl)urea"},
        {"CC(=O)CC(C)(C)NC(=S)NC1=CC=CC=C1", "1-(2-methyl-4-oxopentan-2-yl)-3-phenylthiourea"},
        {"N#CCNC(=O)Nc1ccccc1", "1-(cyanomethyl)-3-phenylurea"},
        {"ClCNC(=O)NCCl", "1,3-bis(chloromethyl)urea"},
        {"O=C1CCC(CC1)NC(N)=N", "1-(4-oxocyclohexyl)guanidine"},
    };
    Expect(juniors);
    ExpectReadBack({"CC(=O)CC(C)(C)NC(=S)NC1=CC=CC=C1", "N#CCNC(=O)Nc1ccccc1", "O=C1CCC(CC1)NC(N)=N"});
    // A thiourea beside a senior acid, ester or amide is its carbamothioylamino prefix, and a
    // semicarbazone there its carbamoylhydrazinylidene or carbamothioylhydrazinylidene prefix
    // (NCI 704, 708, 1579, 3174, 3516, 4816).
    const Case seniors[] = {
        {"OC(=O)CNC(=S)N", "2-(carbamothioylamino)ethanoic acid"},
        {"OC(=O)CNC(=S)NC1=CC=CC=C1", "2-((phenylcarbamothioyl)amino)ethanoic acid"},
        {"CC(=NNC(N)=O)C(O)=O", "2-(2-carbamoylhydrazinylidene)propanoic acid"},
        {"CCOC(=O)CC(C)=NNC(N)=S", "ethyl 3-(2-carbamothioylhydrazinylidene)butanoate"},
        {"CC(=O)NC1=CC=C(C=C1)C=NNC(N)=S", "<i>N</i>-(4-((2-carbamothioylhydrazinylidene)methyl)phenyl)ethanamide"},
        {"CC(C)CNC(=S)NN=CC1=CC=C(NC(C)=O)C=C1",
         "<i>N</i>-(4-((2-((2-methylpropyl)carbamothioyl)hydrazinylidene)methyl)phenyl)ethanamide"},
    };
    Expect(seniors);
    ExpectReadBack({"OC(=O)CNC(=S)N", "OC(=O)CNC(=S)NC1=CC=CC=C1", "NC(=S)Nc1ccc(cc1)C(=O)O", "CC(=NNC(N)=O)C(O)=O",
                    "CCOC(=O)CC(C)=NNC(N)=S", "CC(=O)NC1=CC=C(C=C1)C=NNC(N)=S", "CC(=O)NC1=CC=C(C=C1)C=NNC(N)=O",
                    "CC(C)CNC(=S)NN=CC1=CC=C(NC(C)=O)C=C1"});
    // An imine carbon on a urea nitrogen is its ylidene prefix, a second thiourea centre its
    // carbamothioyl prefix, and a sulfonyl group on a thiosemicarbazide its sulfonyl prefix
    // (NCI 623, 624, 694).
    const Case others[] = {
        {"NC(=O)N=Cc1ccccc1", "(phenylmethylene)urea"},
        {"NC(=S)NC(N)=S", "carbamothioylthiourea"},
        {"CCC=NC(=S)NC(N)=S", "1-carbamothioyl-3-propylidenethiourea"},
        {"COC1=CC=C(C=C1)C=NC(=S)NC(N)=S", "1-carbamothioyl-3-((4-methoxyphenyl)methylene)thiourea"},
        {"NC(=S)NNS(=O)(=O)C1=CC=CC=C1", "1-(benzenesulfonyl)thiosemicarbazide"},
    };
    Expect(others);
    ExpectReadBack({"NC(=O)N=Cc1ccccc1", "NC(=S)NC(N)=S", "NC(=S)NC(=S)NC", "CCC=NC(=S)NC(N)=S",
                    "COC1=CC=C(C=C1)C=NC(=S)NC(N)=S", "NC(=S)NNS(=O)(=O)C1=CC=CC=C1", "NC(=S)NNS(=O)(=O)c1ccc(C)cc1"});
    // A hydroxy group on a nitrogen is its prefix; a nitroso group is refused; a second acid on
    // the far side makes a multiplicative name.
    EXPECT_EQ(Name("OC(=O)CNC(=O)NCC(=O)O"), "2,2'-(carbonylbis(azanediyl))diethanoic acid");
    EXPECT_EQ(Name("ONC(N)=O"), "hydroxyurea");
    EXPECT_EQ(Name("ClCCNC(=O)N(CCCl)N=O").rfind("%Failure%", 0), 0u);
}

TEST_F(SNEverydayMoleculesTest, SulfonicAndSulfinicAcidsAndAmides)
{
    // The suffix takes the principal locant; it is cited for a substituted benzene and for
    // chains of three or more ("propane-1-sulfonic acid", "ethanesulfonic acid"), and the
    // cresol-like retained names never stand in for the benzene parent.
    const Case cases[] = {
        {"CS(=O)(=O)O", "methanesulfonic acid"},
        {"CCS(=O)(=O)O", "ethanesulfonic acid"},
        {"CCCS(=O)(=O)O", "propane-1-sulfonic acid"},
        {"OS(=O)(=O)CCN", "2-aminoethane-1-sulfonic acid"},
        {"OS(=O)(=O)c1ccccc1", "benzenesulfonic acid"},
        {"Cc1ccc(cc1)S(=O)(=O)O", "4-methylbenzene-1-sulfonic acid"},
        {"OS(=O)(=O)c1cccc(c1)S(O)(=O)=O", "benzene-1,3-disulfonic acid"},
        {"OS(=O)(=O)C1CCCCC1", "cyclohexanesulfonic acid"},
        {"OS(=O)(=O)c1cccnc1", "pyridine-3-sulfonic acid"},
        {"OS(=O)(=O)c1ccco1", "furan-2-sulfonic acid"},
        {"CS(=O)O", "methanesulfinic acid"},
        {"NS(=O)(=O)c1ccccc1", "benzenesulfonamide"},
        {"NS(=O)(=O)c1ccc(N)cc1", "4-aminobenzene-1-sulfonamide"},
        // An oxo prefix on a partly hydrogenated ring whose lone heteroatom place, the attached
        // nitrogen, takes the indicated hydrogen.
        {"CC1=NN(C(=O)C1)C2=CC=C(C=C2)S(O)(=O)=O",
         "4-(3-methyl-5-oxo-4,5-dihydro-1<i>H</i>-pyrazol-1-yl)benzene-1-sulfonic acid"},
    };
    Expect(cases);
    StructureToName_GetConfig()->useTrivialNames = false;
    Expect(cases);
    ExpectReadBack({"CC1=NN(C(=O)C1)C2=CC=C(C=C2)S(O)(=O)=O", "CC1=NN(C(=O)C1)C2=C(Cl)C=CC(=C2)S(O)(=O)=O"});
}

TEST_F(SNEverydayMoleculesTest, EsterCitedAsAcyloxyPrefixBesideTheAcid)
{
    // The acyl word follows the retained-name option, as acid halides do.
    const Case retained[] = {
        {"CC(=O)Oc1ccccc1C(=O)O", "2-(acetyloxy)benzoic acid"},
        {"CC(=O)Oc1ccc(cc1)C(=O)O", "4-(acetyloxy)benzoic acid"},
        {"O=C(Oc1ccccc1C(=O)O)c1ccccc1", "2-(benzoyloxy)benzoic acid"},
        {"O=COc1ccccc1C(O)=O", "2-(formyloxy)benzoic acid"},
        {"CCC(=O)OCCC(=O)O", "3-(propanoyloxy)propanoic acid"},
    };
    Expect(retained);
    StructureToName_GetConfig()->useTrivialNames = false;
    EXPECT_EQ(Name("CC(=O)Oc1ccccc1C(=O)O"), "2-(ethanoyloxy)benzoic acid");
    // Beside other prefixes and in numbers the acid's assembly cites the real words.
    const Case withPrefixes[] = {
        {"CC(=O)Oc1cc(Cl)ccc1C(=O)O", "2-(acetyloxy)-4-chlorobenzoic acid"},
        {"CC(=O)Oc1ccc(Br)cc1C(=O)O", "2-(acetyloxy)-5-bromobenzoic acid"},
        {"CC(=O)OC1=CC(=C(OC(C)=O)C=C1)C(O)=O", "2,5-bis(acetyloxy)benzoic acid"},
        {"CC(=O)OC1=CC(=C(O)C=C1)C(O)=O", "5-(acetyloxy)-2-hydroxybenzoic acid"},
    };
    StructureToName_GetConfig()->useTrivialNames = true;
    Expect(withPrefixes);
}

TEST_F(SNEverydayMoleculesTest, HalfEstersOfDiacids)
{
    // The ester carbon ending the acid's chain is cited as alkoxy and oxo prefixes, in
    // alphabetical order; elsewhere the ester is an alkoxycarbonyl prefix.
    const Case cases[] = {
        {"OC(=O)CCC(=O)OC", "4-methoxy-4-oxobutanoic acid"},
        {"CCOC(=O)CCC(=O)O", "4-ethoxy-4-oxobutanoic acid"},
        {"OC(=O)CC(=O)OC", "3-methoxy-3-oxopropanoic acid"},
        {"OC(=O)CCC(=O)Oc1ccccc1", "4-oxo-4-phenoxybutanoic acid"},
        {"COC(=O)c1ccccc1C(O)=O", "2-(methoxycarbonyl)benzoic acid"},
        {"CC(C)OC(=O)c1ccccc1C(O)=O", "2-(isopropoxycarbonyl)benzoic acid"},
        {"OC(=O)CC(CC(O)=O)C(=O)OC", "3-(methoxycarbonyl)pentanedioic acid"},
    };
    Expect(cases);
    StructureToName_GetConfig()->useTrivialNames = false;
    EXPECT_EQ(Name("CC(C)OC(=O)c1ccccc1C(O)=O"), "2-(((propan-2-yl)oxy)carbonyl)benzoic acid");
    // A second ester or another prefix beside it: the chain still ends in the ester's carbon.
    const Case more[] = {
        {"COC(=O)CC(C(=O)O)C(=O)OC", "4-methoxy-2-(methoxycarbonyl)-4-oxobutanoic acid"},
        {"OC(=O)CC(Cl)C(=O)OC", "3-chloro-4-methoxy-4-oxobutanoic acid"},
        {"CCC(C)(CC(O)=O)CC(=O)OC", "3-ethyl-5-methoxy-3-methyl-5-oxopentanoic acid"},
    };
    Expect(more);
}

TEST_F(SNEverydayMoleculesTest, SulfoxidesAndSulfonesAsPrefixes)
{
    // Substitutive names: the sulfinyl or sulfonyl prefix on the senior hydride, as the ether
    // of the same skeleton chooses it.
    const Case cases[] = {
        {"CS(C)=O", "(methanesulfinyl)methane"},
        {"CS(=O)(=O)C", "(methanesulfonyl)methane"},
        {"CS(=O)c1ccccc1", "(methanesulfinyl)benzene"},
        {"CCCS(=O)(=O)c1ccccc1", "(propane-1-sulfonyl)benzene"},
        // Beside other prefixes the parent with more of them is chosen.
        {"CS(=O)(=O)CCl", "chloro(methanesulfonyl)methane"},
    };
    Expect(cases);
    // Alike ring units on both sides take a multiplicative name.
    EXPECT_EQ(Name("O=S(c1ccccc1)c1ccccc1"), "1,1'-sulfinyldibenzene");
}

TEST_F(SNEverydayMoleculesTest, KetonesOnFusedMancudeRings)
{
    // Ketone positions in pairs need no hydro prefix of their own; a lone ketone of a system that
    // needs indicated hydrogen takes it. Retained chromene names hold (chromen, chromane).
    const Case cases[] = {
        {"O=C1c2ccccc2C(=O)c2ccccc12", "anthracene-9,10-dione"},
        {"O=C1C=CC(=O)c2ccccc12", "naphthalene-1,4-dione"},
        {"O=C1C=Cc2ccccc2C1=O", "naphthalene-1,2-dione"},
        {"O=C1CCC(=O)c2ccccc12", "2,3-dihydronaphthalene-1,4-dione"},
        {"O=c1ccc2ccccc2o1", "2<i>H</i>-chromen-2-one"},
        {"O=c1ccoc2ccccc12", "4<i>H</i>-chromen-4-one"},
        {"O=C1CCOc2ccccc12", "chroman-4-one"},
        {"Cn1cnc2c1c(=O)n(C)c(=O)n2C", "1,3,7-trimethyl-3,7-dihydro-1<i>H</i>-purine-2,6-dione"},
    };
    Expect(cases);
    // Beside a senior group the ketones are oxo prefixes on positions of the hydro parent: a lone
    // one on the indicated hydrogen, the others with hydro prefixes that rank after the
    // principal group, where the suffix name would need added hydrogen (quinolin-2(1H)-one).
    const Case oxo[] = {
        {"OC(=O)c1cc2ccccc2oc1=O", "2-oxo-2<i>H</i>-chromene-3-carboxylic acid"},
        {"OC(=O)c1coc2ccccc2c1=O", "4-oxo-4<i>H</i>-chromene-3-carboxylic acid"},
        {"OC(=O)c1ccc2C(=O)c3ccccc3C(=O)c2c1", "9,10-dioxo-9,10-dihydroanthracene-2-carboxylic acid"},
        {"OC(=O)c1cc2ccccc2[nH]c1=O", "2-oxo-1,2-dihydroquinoline-3-carboxylic acid"},
        {"OC(=O)c1c[nH]c2ccccc2c1=O", "4-oxo-1,4-dihydroquinoline-3-carboxylic acid"},
        {"OC(=O)C1=CC(=O)c2ccccc2C1=O", "1,4-dioxo-1,4-dihydronaphthalene-2-carboxylic acid"},
        {"OC(=O)C1CC(=O)c2ccccc12", "3-oxo-2,3-dihydro-1<i>H</i>-indene-1-carboxylic acid"},
        {"OC(=O)CCc1c[nH]c2ccccc2c1=O", "3-(4-oxo-1,4-dihydroquinolin-3-yl)propanoic acid"},
    };
    Expect(oxo);
}

TEST_F(SNEverydayMoleculesTest, AddedHydrogenOfFusedRingKetones)
{
    // The ketones take the lowest locants first; the fewest added hydrogens that leave the rest
    // of the mancude system pairable then go to the lowest positions, the rest are hydro
    // prefixes (left without locants when every position is hydro). Ketones in pairs need none,
    // and a system with indicated hydrogen keeps it with hydro prefixes (the purine above).
    const Case cases[] = {
        {"O=C1CCCc2ccccc12", "3,4-dihydronaphthalen-1(2<i>H</i>)-one"},
        {"O=C1C=Cc2ccccc2C1", "naphthalen-2(1<i>H</i>)-one"},
        {"O=c1ccc2ccccc2[nH]1", "quinolin-2(1<i>H</i>)-one"},
        {"O=c1cc[nH]c2ccccc12", "quinolin-4(1<i>H</i>)-one"},
        {"O=C1CCC2CCCCC2C1", "octahydronaphthalen-2(1<i>H</i>)-one"},
        {"O=c1[nH]c(=O)c2ccccc2[nH]1", "quinazoline-2,4(1<i>H</i>,3<i>H</i>)-dione"},
        {"Cn1c(=O)n(C)c2ccccc2c1=O", "1,3-dimethylquinazoline-2,4(1<i>H</i>,3<i>H</i>)-dione"},
        {"O=c1[nH]c(=O)c2cccnc2[nH]1", "pyrido[2,3-<i>d</i>]pyrimidine-2,4(1<i>H</i>,3<i>H</i>)-dione"},
        {"O=C1C(=O)c2ccccc2C(=O)C1", "naphthalene-1,2,4(3<i>H</i>)-trione"},
    };
    Expect(cases);
}

TEST_F(SNEverydayMoleculesTest, AddedHydrogenOfMonocycleKetones)
{
    // A six-membered heteroring whose ketones are all that keep it from the mancude form keeps
    // the mancude name; each ketone's added hydrogen follows the suffix locants, numbered after
    // the principal groups. Saturated rings and rings with indicated hydrogen keep their names.
    const Case cases[] = {
        {"O=c1cccc[nH]1", "pyridin-2(1<i>H</i>)-one"},
        {"O=c1cc[nH]cc1", "pyridin-4(1<i>H</i>)-one"},
        {"O=c1ccnc[nH]1", "pyrimidin-4(3<i>H</i>)-one"},
        {"O=c1cc[nH]c(=O)[nH]1", "pyrimidine-2,4(1<i>H</i>,3<i>H</i>)-dione"},
        {"Cc1c[nH]c(=O)[nH]c1=O", "5-methylpyrimidine-2,4(1<i>H</i>,3<i>H</i>)-dione"},
        {"Cn1ccc(=O)[nH]c1=O", "1-methylpyrimidine-2,4(1<i>H</i>,3<i>H</i>)-dione"},
        {"Nc1cc[nH]c(=O)n1", "4-aminopyrimidin-2(1<i>H</i>)-one"},
        {"O=C1CC=CC(=O)N1", "pyridine-2,6(1<i>H</i>,3<i>H</i>)-dione"},
        {"O=c1[nH]cccc1Cl", "3-chloropyridin-2(1<i>H</i>)-one"},
        {"O=c1ccocc1", "4<i>H</i>-pyran-4-one"},
        {"O=C1CCCCN1", "piperidin-2-one"},
        {"O=C1NC(=O)CN1", "imidazolidine-2,4-dione"},
        // A lone ketone of a ring that needs indicated hydrogen takes it; the other saturated
        // positions are hydro prefixes, after the alphabetized ones.
        {"O=c1[nH]cc[nH]1", "1,3-dihydro-2<i>H</i>-imidazol-2-one"},
        {"CN1C=CN(C)C1=O", "1,3-dimethyl-1,3-dihydro-2<i>H</i>-imidazol-2-one"},
        {"O=C1CC=CN1", "1,3-dihydro-2<i>H</i>-pyrrol-2-one"},
        {"O=C1C=CCN1", "1,5-dihydro-2<i>H</i>-pyrrol-2-one"},
        {"O=C1CN=CN1", "3,5-dihydro-4<i>H</i>-imidazol-4-one"},
        {"O=c1[nH]c2ccccc2[nH]1", "1,3-dihydro-2<i>H</i>-benzimidazol-2-one"},
        {"Cc1ccc(=S)[nH]c1", "5-methylpyridine-2(1<i>H</i>)-thione"},
        // Ketones of a ring that needs no indicated hydrogen, with hydro prefixes: the added
        // hydrogen takes the lowest place where the rest of the mancude ring pairs up, and ranks
        // with the hydro prefixes (3,4-, not 1,6-dihydro...-2(3H)).
        {"O=C1NCC=CN1", "3,4-dihydropyrimidin-2(1<i>H</i>)-one"},
        {"O=C1CCC=CN1", "3,4-dihydropyridin-2(1<i>H</i>)-one"},
        {"O=C1NCCC=C1", "5,6-dihydropyridin-2(1<i>H</i>)-one"},
        {"CC1=CC(C)(C)NC(=S)N1", "4,4,6-trimethyl-3,4-dihydropyrimidine-2(1<i>H</i>)-thione"},
        {"CC1=CC(C)(C)NC(=S)N1CCO", "1-(2-hydroxyethyl)-4,4,6-trimethyl-3,4-dihydropyrimidine-2(1<i>H</i>)-thione"},
    };
    Expect(cases);
    ExpectReadBack({"O=C1NCC=CN1", "O=C1CCC=CN1", "O=C1NCCC=C1", "CC1=CC(C)(C)NC(=S)N1", "CC1=CC(C)(C)NC(=S)N1CCO",
                    "CC1=CC(C)(C)NC(=S)N1C2=CC=C(C=C2)[N+]([O-])=O"});
    // Partly hydrogenated rings without ketones: the indicated hydrogen goes to its one place, or
    // to the lone ring heteroatom among its places, which can always be numbered 1, or to the
    // carbon place that takes the lowest locant after the heteroatoms (2H, not 4H or 6H).
    const Case hydro[] = {
        {"C1CC=CO1", "2,3-dihydrofuran"},
        {"C1=CCCN1", "2,3-dihydro-1<i>H</i>-pyrrole"},
        {"CC1=CCCN1", "5-methyl-2,3-dihydro-1<i>H</i>-pyrrole"},
        {"C1CN=CN1", "4,5-dihydro-1<i>H</i>-imidazole"},
        {"C1CC=NN1", "4,5-dihydro-1<i>H</i>-pyrazole"},
        {"C1CCOC=C1", "3,4-dihydro-2<i>H</i>-pyran"},
        {"C1CC=COC1", "3,4-dihydro-2<i>H</i>-pyran"},
        {"CC1CC=COC1", "3-methyl-3,4-dihydro-2<i>H</i>-pyran"},
        {"OC1CC=COC1", "3,4-dihydro-2<i>H</i>-pyran-3-ol"},
        {"C1=CCCCS1", "3,4-dihydro-2<i>H</i>-thiopyran"},
        // Two places take the lowest locant; the hydro prefixes decide (3,6-, not 5,6-).
        {"C1CC=CCO1", "3,6-dihydro-2<i>H</i>-pyran"},
        {"C1=CCOCC1", "3,6-dihydro-2<i>H</i>-pyran"},
        {"C1CC=CCS1", "3,6-dihydro-2<i>H</i>-thiopyran"},
        // The principal group ranks before the hydro prefixes (3-ol, not 5,6-dihydro-5-ol).
        {"OC1COCC=C1", "3,6-dihydro-2<i>H</i>-pyran-3-ol"},
    };
    Expect(hydro);
    // Beside a senior group the ring ketones are oxo or thioxo prefixes on positions of the hydro
    // parent; hydro prefixes rank after the principal group, indicated hydrogen before it
    // (2-oxo-2H-pyran-5-, not 6-oxo-6H-pyran-3-carboxylic acid).
    const Case oxo[] = {
        {"OC(=O)c1c[nH]ccc1=O", "4-oxo-1,4-dihydropyridine-3-carboxylic acid"},
        {"OC(=O)C1=CNC(=O)C=C1", "6-oxo-1,6-dihydropyridine-3-carboxylic acid"},
        {"N#Cc1ccc[nH]c1=O", "2-oxo-1,2-dihydropyridine-3-carbonitrile"},
        {"CN1C=C(C(O)=O)C(=O)C=C1", "1-methyl-4-oxo-1,4-dihydropyridine-3-carboxylic acid"},
        {"Clc1ccc(=O)[nH]c1C#N", "3-chloro-6-oxo-1,6-dihydropyridine-2-carbonitrile"},
        {"OC(=O)c1ccc[nH]c1=S", "2-thioxo-1,2-dihydropyridine-3-carboxylic acid"},
        {"OC(=O)c1c[nH]c(=O)[nH]c1=O", "2,4-dioxo-1,2,3,4-tetrahydropyrimidine-5-carboxylic acid"},
        {"OC(=O)c1cc(=O)[nH]c(=O)[nH]1", "2,6-dioxo-1,2,3,6-tetrahydropyrimidine-4-carboxylic acid"},
        {"OC(=O)C1=CC=COC1=O", "2-oxo-2<i>H</i>-pyran-3-carboxylic acid"},
        {"OC(=O)c1ccc(=O)oc1", "2-oxo-2<i>H</i>-pyran-5-carboxylic acid"},
        {"OC(=O)C1=CC(=O)C=CO1", "4-oxo-4<i>H</i>-pyran-2-carboxylic acid"},
        {"OC(=O)CCc1ccc[nH]c1=O", "3-(2-oxo-1,2-dihydropyridin-3-yl)propanoic acid"},
        {"OC(=O)Cn1ccccc1=O", "2-(2-oxo-1,2-dihydropyridin-1-yl)ethanoic acid"},
        {"OC(=O)c1ccc(cc1)-c1ccc(=O)oc1", "4-(2-oxo-2<i>H</i>-pyran-5-yl)benzoic acid"},
    };
    Expect(oxo);
    // An oxo prefix on a ring that needs both indicated hydrogen and hydro prefixes, where two
    // heteroatom places could take the indicated hydrogen: the principal group decides.
    EXPECT_EQ(Name("OC(=O)c1c[nH]c(=O)[nH]1"), "2-oxo-2,3-dihydro-1<i>H</i>-imidazole-4-carboxylic acid");
    // Beside a ring ketone a ring thione is a thioxo prefix on a hydro position, never one of
    // added hydrogen.
    const Case thioxo[] = {
        {"O=c1cc[nH]c(=S)[nH]1", "2-thioxo-2,3-dihydropyrimidin-4(1<i>H</i>)-one"},
        {"CCCc1cc(=O)[nH]c(=S)[nH]1", "6-propyl-2-thioxo-2,3-dihydropyrimidin-4(1<i>H</i>)-one"},
        {"O=C1CC=NC(=S)N1", "2-thioxo-2,5-dihydropyrimidin-4(3<i>H</i>)-one"},
        {"S=C1NC(=O)C=CN1C", "1-methyl-2-thioxo-2,3-dihydropyrimidin-4(1<i>H</i>)-one"},
    };
    Expect(thioxo);
    ExpectReadBack({"O=c1cc[nH]c(=S)[nH]1", "CCCc1cc(=O)[nH]c(=S)[nH]1", "O=C1CC=NC(=S)N1", "S=C1NC(=O)C=CN1C"});
}

TEST_F(SNEverydayMoleculesTest, CyclicImidesAndAnhydridesAsRingKetones)
{
    // Ketones in pairs stand for double bonds of the mancude ring; the position left over in a
    // five-membered ring keeps the indicated hydrogen. Saturated rings keep their own names.
    const Case cases[] = {
        {"O=C1C=CC(=O)N1", "1<i>H</i>-pyrrole-2,5-dione"},
        {"CN1C(=O)C=CC1=O", "1-methyl-1<i>H</i>-pyrrole-2,5-dione"},
        {"O=C1C=CC(=O)N1c1ccccc1", "1-phenyl-1<i>H</i>-pyrrole-2,5-dione"},
        {"O=C1OC(=O)C=C1", "furan-2,5-dione"},
        {"O=C1C=CC(=O)S1", "thiophene-2,5-dione"},
        {"O=C1CCC(=O)N1", "pyrrolidine-2,5-dione"},
        {"O=C1CCC(=O)O1", "oxolane-2,5-dione"},
        {"O=C1NC(=O)c2ccccc12", "isoindoline-1,3-dione"},
        {"O=C1OC(=O)c2ccccc12", "2-benzofuran-1,3-dione"},
    };
    Expect(cases);
}

TEST_F(SNEverydayMoleculesTest, RingKetonesLeaveIndicatedHydrogenWhereTheMancudeRingHasIt)
{
    // A ring of odd count keeps its indicated hydrogen only where the mancude ring has one: no
    // 3H-pyran exists, so a ketone's own position takes it and the other ketone cites added
    // hydrogen, the lowest locant deciding; a lone ketone whose position cannot take it leaves it
    // to one saturated position and cites added hydrogen at the other. A position left over
    // between paired ketones keeps it where it can (1H-pyrrole-2,5-dione, above).
    const Case cases[] = {
        {"CC1=CC(=O)CC(=O)O1", "6-methyl-2<i>H</i>-pyran-2,4(3<i>H</i>)-dione"},
        {"O=C1CC(=O)OC(c2ccccc2)=C1", "6-phenyl-2<i>H</i>-pyran-2,4(3<i>H</i>)-dione"},
        {"CC1=CC(=O)C(=CN)C(=O)O1", "3-(aminomethylene)-6-methyl-2<i>H</i>-pyran-2,4(3<i>H</i>)-dione"},
        {"O=C1NC(=O)C=CO1", "2<i>H</i>-1,3-oxazine-2,4(3<i>H</i>)-dione"},
        {"O=C1NC(=O)C=CS1", "2<i>H</i>-1,3-thiazine-2,4(3<i>H</i>)-dione"},
        {"O=C1CC(=O)N=CS1", "4<i>H</i>-1,3-thiazine-4,6(5<i>H</i>)-dione"},
        {"CC1=NC(=O)NC(=O)O1", "6-methyl-2<i>H</i>-1,3,5-oxadiazine-2,4(3<i>H</i>)-dione"},
        {"O=C1NN=C(C(=O)O1)c1ccccc1", "5-phenyl-2<i>H</i>-1,3,4-oxadiazine-2,6(3<i>H</i>)-dione"},
        {"O=C1COC=CC1", "2<i>H</i>-pyran-3(4<i>H</i>)-one"},
        {"O=C1COC(C)=CC1", "6-methyl-2<i>H</i>-pyran-3(4<i>H</i>)-one"},
        {"O=C1CSC=CC1", "2<i>H</i>-thiopyran-3(4<i>H</i>)-one"},
        {"O=C1C(=O)NN=C1", "1<i>H</i>-pyrazole-4,5-dione"},
        // Beside a senior group the ketones are oxo prefixes on the hydro parent, as before.
        {"OC(=O)C1=CC(=O)CC(=O)O1", "2,4-dioxo-3,4-dihydro-2<i>H</i>-pyran-6-carboxylic acid"},
    };
    Expect(cases);
    ExpectReadBack({"CC1=CC(=O)CC(=O)O1", "CC1=CC(=O)C(=CN)C(=O)O1", "O=C1NC(=O)C=CO1", "O=C1CC(=O)N=CS1",
                    "CC1=NC(=O)NC(=O)O1", "O=C1NN=C(C(=O)O1)c1ccccc1", "O=C1COC=CC1", "O=C1CSC=CC1"});
}

TEST_F(SNEverydayMoleculesTest, OpenChainImides)
{
    // One acid's amide with the other's acyl group among the N-prefixes, alphabetical.
    const Case cases[] = {
        {"CC(=O)NC(C)=O", "<i>N</i>-acetylacetamide"},
        {"CCC(=O)NC(=O)CC", "<i>N</i>-propanoylpropanamide"},
        {"O=C(NC(=O)c1ccccc1)c1ccccc1", "<i>N</i>-benzoylbenzamide"},
        {"CC(=O)N(C)C(C)=O", "<i>N</i>-acetyl-<i>N</i>-methylacetamide"},
        {"CC(=O)N(CCCl)C(C)=O", "<i>N</i>-acetyl-<i>N</i>-(2-chloroethyl)acetamide"},
        {"O=C(NC(=O)C1CCCCC1)C1CCCCC1", "<i>N</i>-(cyclohexanecarbonyl)cyclohexanecarboxamide"},
        // Of different acids the senior names the amide: a ring before a chain, then the longer
        // chain, then more multiple bonds.
        {"CC(=O)NC(=O)CC", "<i>N</i>-acetylpropanamide"},
        {"CCC(=O)NC(=O)C", "<i>N</i>-acetylpropanamide"},
        {"CC(=O)NC(=O)c1ccccc1", "<i>N</i>-acetylbenzamide"},
        {"CCC(=O)NC(=O)CCCC", "<i>N</i>-propanoylpentanamide"},
        {"CC(=O)N(C)C(=O)CC", "<i>N</i>-acetyl-<i>N</i>-methylpropanamide"},
        {"C=CC(=O)NC(=O)CC", "<i>N</i>-propanoylprop-2-enamide"},
        // Alike acids with prefixes of their own: those of the amide among the N-prefixes (NCI
        // 2454).
        {"O=C(CC1=CC=CC=C1)NC(=O)CC2=CC=CC=C2", "2-phenyl-<i>N</i>-(2-phenylethanoyl)ethanamide"},
        {"Clc1ccc(cc1)C(=O)NC(=O)c1ccc(Cl)cc1", "4-chloro-<i>N</i>-(4-chlorobenzoyl)benzamide"},
        {"ClCC(=O)NC(=O)CCl", "2-chloro-<i>N</i>-(2-chloroethanoyl)ethanamide"},
        // Also under a retained acid name.
        {"CC(C)C(=O)NC(=O)C(C)C", "2-methyl-<i>N</i>-(2-methylpropanoyl)propanamide"},
    };
    Expect(cases);
    ExpectReadBack({"O=C(CC1=CC=CC=C1)NC(=O)CC2=CC=CC=C2", "Clc1ccc(cc1)C(=O)NC(=O)c1ccc(Cl)cc1"});
    // An acyl group on a urea's nitrogen makes the amide of its acid, the urea's carbonyl its
    // N-carbamoyl group with the far nitrogen's groups in the word.
    const Case acylUreas[] = {
        {"CC(=O)NC(N)=O", "<i>N</i>-carbamoylacetamide"},
        {"CCC(=O)NC(N)=O", "<i>N</i>-carbamoylpropanamide"},
        {"NC(=O)NC(=O)c1ccccc1", "<i>N</i>-carbamoylbenzamide"},
        {"CC(=O)NC(=O)NC", "<i>N</i>-(methylcarbamoyl)acetamide"},
        {"CC(=O)NC(=O)N(C)C", "<i>N</i>-(dimethylcarbamoyl)acetamide"},
        {"CC(=O)NC(=O)N(C)CC", "<i>N</i>-(ethyl(methyl)carbamoyl)acetamide"},
        {"CC(=O)N(C)C(N)=O", "<i>N</i>-carbamoyl-<i>N</i>-methylacetamide"},
        {"CC(=O)N(CC)C(=O)NC", "<i>N</i>-ethyl-<i>N</i>-(methylcarbamoyl)acetamide"},
        {"ClCC(=O)NC(N)=O", "<i>N</i>-carbamoyl-2-chloroethanamide"},
        // A retained acid covering its groups gives way to the systematic amide word.
        {"CC(C)C(=O)NC(N)=O", "<i>N</i>-carbamoyl-2-methylpropanamide"},
    };
    Expect(acylUreas);
    // Unlike acids with prefixes of their own, two different ring acids and chains alike in length
    // and unsaturation: the parent by the assembly's rules, the longer chain, the benzene ring
    // before the cyclohexane, the lower locant of the double bond.
    const Case unlike[] = {
        {"CC(Cl)C(=O)NC(=O)C", "<i>N</i>-acetyl-2-chloropropanamide"},
        {"CC(=O)NC(=O)CCCl", "<i>N</i>-acetyl-3-chloropropanamide"},
        {"O=C(NC(=O)c1ccccc1)C1CCCCC1", "<i>N</i>-(cyclohexanecarbonyl)benzamide"},
        {"C=CCC(=O)NC(=O)C=CC", "<i>N</i>-(but-3-enoyl)but-2-enamide"},
    };
    Expect(unlike);
    ExpectReadBack({"CC(Cl)C(=O)NC(=O)C", "O=C(NC(=O)c1ccccc1)C1CCCCC1", "C=CCC(=O)NC(=O)C=CC"});
    // A third acyl group is the amide's second N-acyl prefix.
    EXPECT_EQ(Name("CC(=O)N(C(C)=O)C(C)=O"), "<i>N</i>,<i>N</i>-diacetylacetamide");
}

TEST_F(SNEverydayMoleculesTest, NSubstitutedAmidesOfAcidsWithPrefixes)
{
    // The nitrogen's groups and the acid's prefixes are cited in one alphabetical order.
    const Case cases[] = {
        {"CCN(CC)C(=O)C=Cc1ccccc1", "<i>N</i>,<i>N</i>-diethyl-3-phenylprop-2-enamide"},
        {"CN(C)C(=O)c1ccc(Cl)cc1", "4-chloro-<i>N</i>,<i>N</i>-dimethylbenzamide"},
        {"CN(C)C(=O)C(Cl)Cl", "2,2-dichloro-<i>N</i>,<i>N</i>-dimethylethanamide"},
        {"ClCC(=O)NC", "2-chloro-<i>N</i>-methylethanamide"},
        {"CC(C)NC(=O)c1ccc(N)cc1", "4-amino-<i>N</i>-isopropylbenzamide"},
        {"CN(C)C(=O)c1ccc(OC)c(OC)c1", "3,4-dimethoxy-<i>N</i>,<i>N</i>-dimethylbenzamide"},
        {"CN(C)C(=O)c1ccc(OCCC)cc1Br", "2-bromo-<i>N</i>,<i>N</i>-dimethyl-4-propoxybenzamide"},
        {"CN(C)C(=O)c1ccc(N(C)C)cc1", "4-(dimethylamino)-<i>N</i>,<i>N</i>-dimethylbenzamide"},
        {"CN(C(=O)c1ccccc1Br)c1ccccc1", "2-bromo-<i>N</i>-methyl-<i>N</i>-phenylbenzamide"},
        {"O=C(NCc1ccccc1)c1ccc(F)cc1", "<i>N</i>-benzyl-4-fluorobenzamide"},
        // A word that begins with its locant is set off by a hyphen.
        {"CN(C)C(=O)c1ccc2ccccc2c1", "<i>N</i>,<i>N</i>-dimethyl-2-naphthamide"},
        // One group on the nitrogen and on the acid shares one multiplier, N locants first; a
        // retained acid covering its groups (isobutyric acid) gives way to the systematic word.
        {"CN(C)C(=O)c1ccc(C)cc1Cl", "2-chloro-<i>N</i>,<i>N</i>,4-trimethylbenzamide"},
        {"CNC(=O)C(C)C", "<i>N</i>,2-dimethylpropanamide"},
        {"CC(C)(C)C(=O)N(C)C", "<i>N</i>,<i>N</i>,2,2-tetramethylpropanamide"},
        {"Clc1ccc(cc1)CC(=O)Nc1ccc(Cl)cc1", "<i>N</i>,2-bis(4-chlorophenyl)ethanamide"},
        {"CC(=O)NC(Cc1ccccc1)C(=O)Nc1ccccc1", "2-acetamido-<i>N</i>,3-diphenylpropanamide"},
    };
    Expect(cases);
}

TEST_F(SNEverydayMoleculesTest, AcylPrefixesBesideASeniorGroup)
{
    // Named from the acyl group's acid; one built on a ring's name is enclosed.
    const Case cases[] = {
        {"CC(=O)C1Cc2ccccc2C1=O", "2-acetyl-2,3-dihydro-1<i>H</i>-inden-1-one"},
        {"CC(=O)C1CCC(=O)C1", "3-acetylcyclopentan-1-one"},
        {"CC(=O)c1ccc(cc1)C(O)=O", "4-acetylbenzoic acid"},
        {"CC(=O)c1ccc(C(=O)O)cc1C(C)=O", "3,4-diacetylbenzoic acid"},
        {"O=C(c1ccccc1)c1ccc(C(=O)O)cc1", "4-benzoylbenzoic acid"},
        {"CCC(=O)c1ccc(O)cc1C(=O)O", "5-hydroxy-2-propanoylbenzoic acid"},
        {"O=C(C1CCCCC1)c1ccc(C(=O)O)cc1", "4-(cyclohexanecarbonyl)benzoic acid"},
        {"O=C(c1ccco1)c1ccc(C(=O)O)cc1", "4-(furan-2-carbonyl)benzoic acid"},
        {"CC(=O)N1CCC(C(=O)O)CC1", "1-acetylpiperidine-4-carboxylic acid"},
        {"CC(=O)c1ccc(cc1)C#N", "4-acetylbenzonitrile"},
        // The acid's own prefixes stay inside the word.
        {"Clc1ccc(cc1)C(=O)c1ccc(cc1)C(O)=O", "4-(4-chlorobenzoyl)benzoic acid"},
        {"ClCC(=O)c1ccc(cc1)C(O)=O", "4-(2-chloroethanoyl)benzoic acid"},
        // A free acid in an aroyl group is its aryl group's carboxy prefix (NCI 4938).
        {"OC(=O)c1ccc(cc1)C(=O)c1ccccc1C(O)=O", "2-(4-carboxybenzoyl)benzoic acid"},
        {"OC(=O)CCc1ccc(cc1)C(=O)c1ccccc1C(O)=O", "2-(4-(2-carboxyethyl)benzoyl)benzoic acid"},
        // The ketone chain with more substituents is the parent; the other acyl group a prefix.
        {"CC(=O)N1c2ccccc2Sc2ccc(C(=O)CCl)cc21", "1-(10-acetyl-10<i>H</i>-phenothiazin-2-yl)-2-chloroethan-1-one"},
        {"CC(=O)N1CCC(CC1)C(=O)CCl", "1-(1-acetylpiperidin-4-yl)-2-chloroethan-1-one"},
    };
    Expect(cases);
    // Systematic names take the acid's systematic word.
    StructureToName_GetConfig()->useTrivialNames = false;
    EXPECT_EQ(Name("CC(=O)c1ccc(cc1)C(O)=O"), "4-ethanoylbenzoic acid");
    // An acyl group holding a group of its own cites it inside the word.
    EXPECT_EQ(Name("OCC(=O)c1ccc(cc1)C(O)=O"), "4-(2-hydroxyethanoyl)benzoic acid");
    ExpectReadBack({"OC(=O)c1ccc(cc1)C(=O)c1ccccc1C(O)=O", "OC(=O)CCc1ccc(cc1)C(=O)c1ccccc1C(O)=O"});
}

TEST_F(SNEverydayMoleculesTest, TertiaryAmineOxides)
{
    // The amine's name and the class word.
    const Case cases[] = {
        {"CC[N+]([O-])(CC)CC", "<i>N</i>,<i>N</i>-diethylethanamine oxide"},
        {"CCCC[N+](C)(C)[O-]", "<i>N</i>,<i>N</i>-dimethylbutan-1-amine oxide"},
        {"C[N+](C)([O-])c1ccccc1", "<i>N</i>,<i>N</i>-dimethylaniline oxide"},
    };
    Expect(cases);
    // A senior group makes the amine a prefix; a second amine leaves unclear which the class
    // word belongs to. (A ring sulfur's oxide beside it is an oxo prefix: snRingLeftoversTest.cpp.)
    for (const char* smiles : {"C[N+](C)([O-])CCO", "CN(C)CC[N+](C)(C)[O-]"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
}

TEST_F(SNEverydayMoleculesTest, DiaminesWithGroupsOnTheirNitrogens)
{
    // The locant of each N-prefix carries the number of its nitrogen's atom; where the parent
    // reads alike from both ends the N-prefixes take the lowest locants together.
    const Case cases[] = {
        {"CCN(CC)CCCCN", "<i>N</i><sup>1</sup>,<i>N</i><sup>1</sup>-diethylbutane-1,4-diamine"},
        {"CNCCNC", "<i>N</i><sup>1</sup>,<i>N</i><sup>2</sup>-dimethylethane-1,2-diamine"},
        {"CNCC(C)N", "<i>N</i><sup>1</sup>-methylpropane-1,2-diamine"},
        {"CN(C)C1CCC(CC1)N(C)C",
         "<i>N</i><sup>1</sup>,<i>N</i><sup>1</sup>,<i>N</i><sup>4</sup>,<i>N</i><sup>4</sup>-tetramethylcyclohexane-1,"
         "4-diamine"},
        {"CN(C)c1ccc(N)cc1", "<i>N</i><sup>1</sup>,<i>N</i><sup>1</sup>-dimethylbenzene-1,4-diamine"},
        {"CCN(CC)CCNc1ccccc1",
         "<i>N</i><sup>1</sup>,<i>N</i><sup>1</sup>-diethyl-<i>N</i><sup>2</sup>-phenylethane-1,2-diamine"},
        {"CCN(CC)CCCCCCNc1ccnc2cc(Cl)ccc12",
         "<i>N</i><sup>6</sup>-(7-chloroquinolin-4-yl)-<i>N</i><sup>1</sup>,<i>N</i><sup>1</sup>-diethylhexane-1,"
         "6-diamine"},
        {"CCN(CC)CCC(C)Nc1ccnc2cc(Cl)ccc12",
         "<i>N</i><sup>3</sup>-(7-chloroquinolin-4-yl)-<i>N</i><sup>1</sup>,<i>N</i><sup>1</sup>-diethylbutane-1,"
         "3-diamine"},
        // An aryl ether in a group is its oxy prefix: the lowest locants still go to the
        // N-prefixes together, not to the one cited first.
        {"CCN(CC)CCCNc1c2ccc(Cl)cc2nc2ccc(OC)cc12",
         "<i>N</i><sup>3</sup>-(6-chloro-2-methoxyacridin-9-yl)-<i>N</i><sup>1</sup>,<i>N</i><sup>1</sup>-"
         "diethylpropane-1,3-diamine"},
        {"COc1cc(NCCCCCCN(CC=C)CC=C)c2ncccc2c1",
         "<i>N</i><sup>6</sup>-(6-methoxyquinolin-8-yl)-<i>N</i><sup>1</sup>,<i>N</i><sup>1</sup>-bis(prop-2-en-1-"
         "yl)hexane-1,6-diamine"},
        // A senior group makes the amines prefixes.
        {"OCC(N(C)C)CN(C)C", "2,3-bis(dimethylamino)propan-1-ol"},
    };
    Expect(cases);
}

TEST_F(SNEverydayMoleculesTest, FusedRingKetonesAsOxoPrefixes)
{
    // Beside a senior group the ring ketone is an oxo prefix on the hydro parent, also where the
    // ketone could not be its suffix.
    const Case cases[] = {
        {"OC(=O)CCCCC1SCC2NC(=O)NC21", "5-(2-oxohexahydro-1<i>H</i>-thieno[3,4-<i>d</i>]imidazol-4-yl)pentanoic acid"},
        {"OC(=O)CCCC[C@@H]1SC[C@@H]2NC(=O)N[C@H]12",
         "5-((3a<i>S</i>,4<i>S</i>,6a<i>R</i>)-2-oxohexahydro-1<i>H</i>-thieno[3,4-<i>d</i>]imidazol-4-yl)pentanoic "
         "acid"},
        {"OC(=O)c1ccc2c(c1)NC(=O)CS2", "3-oxo-3,4-dihydro-2<i>H</i>-benzo[<i>b</i>][1,4]thiazine-6-carboxylic acid"},
    };
    Expect(cases);
    // As the suffix a lone ketone whose position cannot take the parent's indicated hydrogen
    // leaves it to the lowest other place and cites added hydrogen (2H, then 3(4H)).
    const Case suffix[] = {
        {"O=C1CSc2ccccc2N1", "2<i>H</i>-benzo[<i>b</i>][1,4]thiazin-3(4<i>H</i>)-one"},
        {"ClC1=CC2=C(NC(=O)CS2)C=C1", "7-chloro-2<i>H</i>-benzo[<i>b</i>][1,4]thiazin-3(4<i>H</i>)-one"},
        {"O=C1COc2ccccc2N1", "2<i>H</i>-benzo[<i>b</i>][1,4]oxazin-3(4<i>H</i>)-one"},
        {"O=C1NC2CSCC2N1", "tetrahydro-1<i>H</i>-thieno[3,4-<i>d</i>]imidazol-2(3<i>H</i>)-one"},
    };
    Expect(suffix);
    ExpectReadBack({"O=C1CSc2ccccc2N1", "ClC1=CC2=C(NC(=O)CS2)C=C1", "O=C1COc2ccccc2N1", "O=C1NC2CSCC2N1"});
}

// The name reader gives back the structure of the new names it reads (it does not read the
// numeric locants of ureas, "hydrogen" anions, saturated retained names like imidazolidine,
// aminium cations, hydrates, adducts, or thione and thioxo words).
TEST_F(SNEverydayMoleculesTest, NewNamesReadBackToTheirStructures)
{
    ExpectReadBack({"CNC(N)=O",
                    "CCN(CC)CCCCCCNc1ccnc2cc(Cl)ccc12",
                    "CNCC(C)N",
                    "CN(C)C1CCC(CC1)N(C)C",
                    "CC[N+]([O-])(CC)CC",
                    "CCCC[N+](C)(C)[O-]",
                    "CC(=O)C1Cc2ccccc2C1=O",
                    "OC(=O)CCCCC1SCC2NC(=O)NC21",
                    "OC(=O)c1ccc2c(c1)NC(=O)CS2",
                    "CC(=O)N1c2ccccc2Sc2ccc(C(=O)CCl)cc21",
                    "CC(=O)N1CCC(CC1)C(=O)CCl",
                    "CC(=O)C1CCC(=O)C1",
                    "O=C(c1ccccc1)c1ccc(C(=O)O)cc1",
                    "CC(=O)N1CCC(C(=O)O)CC1",
                    "CCN(CC)C(=O)C=Cc1ccccc1",
                    "CN(C)C(=O)c1ccc(OCCC)cc1Br",
                    "CN(C)C(=O)c1ccc(N(C)C)cc1",
                    "CN(C)C(=O)c1ccc2ccccc2c1",
                    "ClCC(=O)NC(N)=O",
                    "NC(=O)Nc1ccccc1",
                    "CN(C)C(=O)N(C)C",
                    "[Na+].[Na+].[O-]S([O-])(=O)=O",
                    "[NH4+].[O-][N+]([O-])=O",
                    "O=c1cccc[nH]1",
                    "O=c1cc[nH]c(=O)[nH]1",
                    "Cc1c[nH]c(=O)[nH]c1=O",
                    "O=C1CC=CC(=O)N1",
                    "O=c1[nH]c(=O)c2ccccc2[nH]1",
                    "O=C1C=CC(=O)N1",
                    "CN1C(=O)C=CC1=O",
                    "O=C1OC(=O)C=C1",
                    "OC(=O)CCC(=O)OC",
                    "CC(=O)Oc1ccc(Br)cc1C(=O)O",
                    "COC(=O)CC(C(=O)O)C(=O)OC",
                    "[Na+].[C-]#N",
                    "Cl.c1ccncc1",
                    "CC(=O)NC(C)=O",
                    "CC(=O)N(C)C(C)=O",
                    "O=c1[nH]cc[nH]1",
                    "O=C1C=CCN1",
                    "C1CC=CO1",
                    "C1CC=COC1",
                    "CC1CC=COC1",
                    "C1CC=CCO1",
                    "C1CN=CN1",
                    "CN1C=CN(C)C1=O",
                    "NC(=O)Nc1ccccc1C(=O)O",
                    "CNC(=O)NCC(=O)O",
                    "NC(=O)N(C)CC(=O)O",
                    "CC(=O)NC(=O)CC",
                    "CC(=O)NC(=O)c1ccccc1",
                    "CC(=O)NC(N)=O",
                    "CC(=O)NC(=O)N(C)C",
                    "NC(=O)NC(=O)c1ccccc1",
                    "C[n+]1ccccc1.[I-]",
                    "c1cc[nH+]cc1.[Cl-]",
                    "C[n+]1cccc(Cl)c1",
                    "Cn1cc[nH+]c1",
                    "c1ccc2[nH+]cccc2c1",
                    "CCn1cc[n+](C)c1",
                    "Cn1cc(Cl)[n+](C)c1",
                    "OC(=O)c1c[nH]ccc1=O",
                    "OC(=O)C1=CNC(=O)C=C1",
                    "N#Cc1ccc[nH]c1=O",
                    "CN1C=C(C(O)=O)C(=O)C=C1",
                    "OC(=O)c1c[nH]c(=O)[nH]c1=O",
                    "OC(=O)C1=CC=COC1=O",
                    "OC(=O)c1ccc(=O)oc1",
                    "OC(=O)c1cc2ccccc2oc1=O",
                    "OC(=O)c1ccc2C(=O)c3ccccc3C(=O)c2c1",
                    "OC(=O)c1cc2ccccc2[nH]c1=O",
                    "OC(=O)c1c[nH]c2ccccc2c1=O",
                    "OC(=O)CCc1ccc[nH]c1=O",
                    "OC(=O)CCc1c[nH]c2ccccc2c1=O"});
}

TEST_F(SNEverydayMoleculesTest, DicarbonatesThiolsInAcylPrefixesAndHydroxylamine)
{
    // Diesters of dicarbonic acid take the carbonate's ester words; a thiol in an acyl group is
    // that acid's sulfanyl prefix (captopril); hydroxylamine needs no group to be the parent.
    const Case cases[] = {
        {"NO", "hydroxylamine"},
        {"NO.Cl", "hydroxylamine hydrochloride"},
        {"CC(C)(C)OC(=O)OC(=O)OC(C)(C)C", "di-<i>tert</i>-butyl dicarbonate"},
        {"CCOC(=O)OC(=O)OCC", "diethyl dicarbonate"},
        {"O=C(OCc1ccccc1)OC(=O)OCc1ccccc1", "dibenzyl dicarbonate"},
        {"CCOC(=O)OC(=O)OC", "ethyl methyl dicarbonate"},
        {"CC(=O)CCOC(=O)OC(=O)OC", "methyl 3-oxobutyl dicarbonate"},
        // Three and four carbonic carbons in a row are one acid, as the phosphoric ones are.
        {"CCOC(=O)OC(=O)OC(=O)OCC", "diethyl tricarbonate"},
        {"COC(=O)OC(=O)OC(=O)OC(=O)OC", "dimethyl tetracarbonate"},
        {"C[C@H](CS)C(=O)N1CCC[C@H]1C(=O)O",
         "(<i>S</i>)-1-((<i>S</i>)-2-methyl-3-sulfanylpropanoyl)pyrrolidine-2-carboxylic acid"},
        {"SCCC(=O)NCC(=O)O", "<i>N</i>-(3-sulfanylpropanoyl)glycine"},
    };
    ExpectNamesReadBack(cases);
}

// A road that names a copy of the molecule which asks for the same copy again gives way to the
// other roads (it had recursed without end): three N-methylformamides on one chain.
TEST_F(SNEverydayMoleculesTest, ACopyThatAsksForItselfGivesWay)
{
    const Case cases[] = {
        {"CN(C=O)C(N(C)C=O)C(C)(C)N(C)C=O",
         "<i>N</i>,<i>N</i>',<i>N</i>''-(2-methylpropane-1,1,2-triyl)tris(<i>N</i>-methylformamide)"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
