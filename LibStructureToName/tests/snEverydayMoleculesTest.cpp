// Everyday molecules that need more than one naming road: salts of single-atom ions and
// quaternary ammonium cations, retained names of small nitrogen compounds, sulfur acids and
// their amides, ester prefixes beside a principal acid, and ketones on rings that take added
// hydrogen.

#include "snTestKit.h"

#include "sn_namedObject.h"

#include <string>

namespace {

using snkit::Smiles;

struct Case {
    const char* smiles;
    const char* name;
};

class SNEverydayMoleculesTest : public snkit::Engine {
protected:
    void SetUp() override
    {
        snkit::Engine::SetUp();
        StructName::InstallNameAssembler(SNAssembleName);
    }
    static std::string Name(const std::string& smiles) { return StructureToName_GetName(*Smiles(smiles)); }
    template <size_t N>
    static void Expect(const Case (&cases)[N])
    {
        for (const Case& c : cases)
            EXPECT_EQ(Name(c.smiles), c.name) << c.smiles;
    }
};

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
    };
    Expect(cases);
    // Ions of one sign alone are no salt.
    EXPECT_EQ(Name("[Na+].[K+]").rfind("%Failure%", 0), 0u);
}

TEST_F(SNEverydayMoleculesTest, QuaternaryAmmonium)
{
    // Named from the amine ("N,N,N-trimethylmethanaminium", not the symmetric
    // "tetramethylammonium"), with or without counter-ions.
    const Case cases[] = {
        {"C[N+](C)(C)C", "<i>N</i>,<i>N</i>,<i>N</i>-trimethylmethanaminium"},
        {"C[N+](C)(C)C.[Cl-]", "<i>N</i>,<i>N</i>,<i>N</i>-trimethylmethanaminium chloride"},
        {"CC[N+](CC)(CC)CC.[Br-]", "<i>N</i>,<i>N</i>,<i>N</i>-triethylethanaminium bromide"},
        {"C[N+](C)(C)c1ccccc1", "<i>N</i>,<i>N</i>,<i>N</i>-trimethylbenzenaminium"},
        {"C[N+](C)(C)Cc1ccccc1.[Br-]", "<i>N</i>,<i>N</i>,<i>N</i>-trimethyl-1-phenylmethanaminium bromide"},
    };
    Expect(cases);
}

TEST_F(SNEverydayMoleculesTest, AmineNitrogenBetweenAlikeRings)
{
    // One nitrogen joining alike rings is cited on one of them; the benzene stem of an amine is
    // "benzenamine" by the suffix rules, so diphenylamine reads "N-phenylbenzenamine".
    const Case cases[] = {
        {"c1ccc(Nc2ccccc2)cc1", "<i>N</i>-phenylbenzenamine"},
        {"C1CCCCC1NC1CCCCC1", "<i>N</i>-cyclohexylcyclohexanamine"},
        {"c1ccc(N(C)c2ccccc2)cc1", "<i>N</i>-methyl-<i>N</i>-phenylbenzenamine"},
        {"c1ccc(N(c3ccccc3)c2ccccc2)cc1", "<i>N</i>,<i>N</i>-diphenylbenzenamine"},
        {"Cc1ccc(Nc2ccccc2)cc1", "4-methyl-<i>N</i>-phenylbenzenamine"},
        {"c1ccncc1Nc1cccnc1", "<i>N</i>-(pyridin-3-yl)pyridin-3-amine"},
    };
    Expect(cases);
    // An amino group on each of two alike rings needs a multiplicative name.
    EXPECT_EQ(Name("Nc1ccc(Cc2ccc(N)cc2)cc1").rfind("%Failure%", 0), 0u);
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
    // Substituted parents need the fixed numbering of their nitrogens, not written yet.
    EXPECT_EQ(Name("CNC(N)=O").rfind("%Failure%", 0), 0u);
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
    };
    Expect(cases);
    StructureToName_GetConfig()->useTrivialNames = false;
    Expect(cases);
    // Groups senior to amines beside the acid, and substituted amides, are not written yet.
    for (const char* smiles : {"Oc1ccc(cc1)S(=O)(=O)O", "CNS(=O)(=O)c1ccccc1", "OC(=O)c1ccc(cc1)S(=O)(=O)O"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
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
    // Beside another prefix the order and numbering would need the real word; a half ester
    // joins the acid's own chain.
    for (const char* smiles : {"CC(=O)Oc1cc(Cl)ccc1C(=O)O", "OC(=O)CC(=O)OC"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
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
    };
    Expect(cases);
    // Other prefixes beside it, and alike groups on both sides, are not written yet.
    for (const char* smiles : {"CS(=O)(=O)CCl", "O=S(c1ccccc1)c1ccccc1"})
        EXPECT_EQ(Name(smiles).rfind("%Failure%", 0), 0u) << smiles;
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
    // Two ketones whose system cannot pair up without them each need added hydrogen
    // (quinazoline-2,4(1H,3H)-dione), not written yet.
    EXPECT_EQ(Name("O=c1[nH]c(=O)c2ccccc2[nH]1").rfind("%Failure%", 0), 0u);
    // Ring ketones cited as oxo prefixes beside a senior group keep hydro prefixes
    // (9,10-dioxo-9,10-dihydroanthracene-2-carboxylic acid), not written yet.
    EXPECT_EQ(Name("OC(=O)c1ccc2C(=O)c3ccccc3C(=O)c2c1").rfind("%Failure%", 0), 0u);
}

TEST_F(SNEverydayMoleculesTest, AddedHydrogenOfALoneKetone)
{
    // The ketone takes the lowest locant first; its added hydrogen then goes to the lowest
    // position that leaves the rest of the mancude system pairable, the rest are hydro prefixes
    // (left without locants when every position is hydro).
    const Case cases[] = {
        {"O=C1CCCc2ccccc12", "3,4-dihydronaphthalen-1(2<i>H</i>)-one"},
        {"O=C1C=Cc2ccccc2C1", "naphthalen-2(1<i>H</i>)-one"},
        {"O=c1ccc2ccccc2[nH]1", "quinolin-2(1<i>H</i>)-one"},
        {"O=c1cc[nH]c2ccccc12", "quinolin-4(1<i>H</i>)-one"},
        {"O=C1CCC2CCCCC2C1", "octahydronaphthalen-2(1<i>H</i>)-one"},
    };
    Expect(cases);
    // Three ketones with one left over are not written yet.
    EXPECT_EQ(Name("O=C1C(=O)c2ccccc2C(=O)C1").rfind("%Failure%", 0), 0u);
}

}  // namespace
