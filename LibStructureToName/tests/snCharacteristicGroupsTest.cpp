// Characteristic groups: their perception by element family, the principal group and its
// suffix, groups cited as prefixes, the words of the syntax objects, and refusals of the groups
// whose names are not built yet.

#include "snTestKit.h"

#include "sn_baseGroupFinder.h"
#include "sn_fgSyntax.h"
#include "sn_namedObject.h"

#include <string>

namespace {

using snkit::Set;
using snkit::Smiles;
using snkit::ThrownCode;

struct Case {
    const char* smiles;
    const char* name;
};

class SNGroupNamesTest : public snkit::Engine {
protected:
    void SetUp() override
    {
        snkit::Engine::SetUp();
        StructName::InstallNameAssembler(SNAssembleName);
        // Systematic names unless a test asks for retained ones.
        StructureToName_GetConfig()->useTrivialNames = false;
    }
    static std::string Name(const std::string& smiles) { return StructureToName_GetName(*Smiles(smiles)); }
    static void Expect(const Case* begin, const Case* end)
    {
        for (const Case* c = begin; c != end; ++c)
            EXPECT_EQ(Name(c->smiles), c->name) << c->smiles;
    }
};

TEST_F(SNGroupNamesTest, PrincipalGroupSuffixes)
{
    // The "e" of "ane" goes before a vowel; locants are left out where only one position is
    // possible (ethanol, cyclohexanol) and cited otherwise, also position 1 of a chain.
    const Case cases[] = {
        {"CO", "methanol"},
        {"CCO", "ethanol"},
        {"CC(O)C", "propan-2-ol"},
        {"CCCCN", "butan-1-amine"},
        {"CC(C)(C)O", "2-methylpropan-2-ol"},
        {"OC1CCCCC1", "cyclohexanol"},
        {"CC1CCCCC1=O", "2-methylcyclohexan-1-one"},
        {"CC(=O)C", "propan-2-one"},
        {"CCC(=O)CC(C)C", "5-methylhexan-3-one"},
        // Thioketones take the thione suffix, thioaldehydes and thioacids are other classes.
        {"CC(=S)C", "propane-2-thione"},
        {"S=C1CCCCC1", "cyclohexanethione"},
        {"CC(=S)CC(C)=S", "pentane-2,4-dithione"},
        {"CC(=S)c1ccccc1", "1-phenylethane-1-thione"},
        {"S=C1C=CC(=S)C=C1", "cyclohexa-2,5-diene-1,4-dithione"},
        {"C=O", "methanal"},
        {"CCCC=O", "butanal"},
        {"CC(=O)O", "ethanoic acid"},
        {"CCCCCC(O)=O", "hexanoic acid"},
        {"CCN", "ethanamine"},
        {"CC#N", "ethanenitrile"},
        {"NC1CCCCC1", "cyclohexanamine"},
        // Carbon centres outside a ring: the "carb" forms.
        {"OC(=O)C1CCCCC1", "cyclohexanecarboxylic acid"},
        // Benzene: phen, benz and benzen stems.
        {"Oc1ccccc1", "phenol"},
        {"OC(=O)c1ccccc1", "benzoic acid"},
        {"O=Cc1ccccc1", "benzaldehyde"},
        {"N#Cc1ccccc1", "benzonitrile"},
        {"Nc1ccccc1", "benzenamine"},
    };
    Expect(std::begin(cases), std::end(cases));
}

TEST_F(SNGroupNamesTest, SuffixOnEveryKindOfParent)
{
    // The hydride name loses its final "e" before a vowel; heteroatoms and assembly junctions
    // are numbered before the group, the group before multiple bonds.
    const Case cases[] = {
        // Multiple bonds.
        {"OCC=C", "prop-2-en-1-ol"},
        {"OC=C", "ethenol"},
        {"CC(=O)C=C", "but-3-en-2-one"},
        {"OC(=O)C=C", "prop-2-enoic acid"},
        {"C#CC(O)=O", "prop-2-ynoic acid"},
        {"C=CC=CC=O", "penta-2,4-dienal"},
        {"N#CC=C", "prop-2-enenitrile"},
        {"OCC=CCO", "but-2-ene-1,4-diol"},
        {"OC(=O)C=CC(O)=O", "but-2-enedioic acid"},
        {"CC(O)C#CC=C", "hex-5-en-3-yn-2-ol"},
        {"NCCC=C", "but-3-en-1-amine"},
        {"CC1=CC(=O)CCC1", "3-methylcyclohex-2-en-1-one"},
        {"OC(=O)C1=CCCCC1", "cyclohex-1-ene-1-carboxylic acid"},
        {"OC1C=CC=C1", "cyclopenta-2,4-dien-1-ol"},
        {"O=C1C=CC(=O)C=C1", "cyclohexa-2,5-diene-1,4-dione"},
        // Heterorings: the heteroatom keeps locant 1.
        {"Oc1ccncc1", "pyridin-4-ol"},
        {"OC1=CC=CN=C1", "pyridin-3-ol"},
        {"OC(=O)c1ccccn1", "pyridine-2-carboxylic acid"},
        {"N#Cc1cccnc1", "pyridine-3-carbonitrile"},
        {"O=Cc1ccco1", "furan-2-carbaldehyde"},
        {"Oc1ccoc1", "furan-3-ol"},
        {"OC1CCOC1", "oxolan-3-ol"},
        {"OC1CCOCC1", "oxan-4-ol"},
        {"O=C1CCCN1", "pyrrolidin-2-one"},
        {"O=C1NCCC1=O", "pyrrolidine-2,3-dione"},
        // The ketone's ring atom is the indicated hydrogen position.
        {"O=C1C=COC=C1", "4<i>H</i>-pyran-4-one"},
        // Fused, bridged and spiro parents.
        {"Oc1cccc2ccccc12", "naphthalen-1-ol"},
        {"Nc1ccc2ccccc2c1", "naphthalen-2-amine"},
        {"OC(=O)c1ccc2ccccc2c1", "naphthalene-2-carboxylic acid"},
        {"Oc1ccc(O)c2ccccc12", "naphthalene-1,4-diol"},
        {"Oc1ccc2[nH]ccc2c1", "1<i>H</i>-indol-5-ol"},
        {"OC1CCCc2ccccc12", "1,2,3,4-tetrahydronaphthalen-1-ol"},
        {"OC1CC2CCC1C2", "bicyclo[2.2.1]heptan-2-ol"},
        {"OC1CCC2(CC1)CCCC2", "spiro[4.5]decan-8-ol"},
        // Ring assemblies carry the group over their rings, bracketed before its locant.
        {"OC(=O)c1ccc(cc1)-c1ccccc1", "[1,1'-biphenyl]-4-carboxylic acid"},
        {"Oc1ccc(cc1)-c1ccccc1", "[1,1'-biphenyl]-4-ol"},
        {"OC(=O)c1ccc(s1)-c1cccs1", "[2,2'-bithiophene]-5-carboxylic acid"},
        {"OC1CCC(CC1)C1CCCCC1", "[1,1'-bi(cyclohexan)]-4-ol"},
    };
    Expect(std::begin(cases), std::end(cases));
}

TEST_F(SNGroupNamesTest, SeveralPrincipalGroups)
{
    const Case cases[] = {
        {"OCC(O)CO", "propane-1,2,3-triol"},
        {"OC1CCCCC1O", "cyclohexane-1,2-diol"},
        {"O=C1CCC(=O)CC1", "cyclohexane-1,4-dione"},
        {"CC(=O)CC(C)=O", "pentane-2,4-dione"},
        // Acid-like groups at both ends of a chain cite no locants.
        {"OC(=O)CCC(O)=O", "butanedioic acid"},
        {"O=C(O)C(=O)O", "ethanedioic acid"},
        {"O=CCC=O", "propanedial"},
        {"N#CCCCCC#N", "hexanedinitrile"},
        {"CCCC(C#N)CCC#N", "2-propylpentanedinitrile"},
        // Two acids on benzene take the ring form: "benzene-1,4-dicarboic acid" would be wrong.
        {"OC(=O)c1ccc(cc1)C(O)=O", "benzene-1,4-dicarboxylic acid"},
        {"Oc1ccc(O)cc1", "benzene-1,4-diol"},
        // Beyond two acid-like centres on a chain, all of them are cited beside it.
        {"OC(=O)CC(CC(O)=O)C(O)=O", "propane-1,2,3-tricarboxylic acid"},
        {"OC(=O)CC(O)(CC(O)=O)C(O)=O", "2-hydroxypropane-1,2,3-tricarboxylic acid"},
        {"N#CC(C#N)C#N", "methanetricarbonitrile"},
    };
    Expect(std::begin(cases), std::end(cases));
}

TEST_F(SNGroupNamesTest, SeniorGroupIsTheSuffixTheOthersArePrefixes)
{
    const Case cases[] = {
        {"OCCC(C)=O", "4-hydroxybutan-2-one"},
        {"O=CCC(C)=O", "3-oxobutanal"},
        {"OC1CCCC1=O", "2-hydroxycyclopentan-1-one"},
        // A thione beside a ketone is thioxo: oxygen is the senior chalcogen.
        {"CC(=S)CC(C)=O", "4-thioxopentan-2-one"},
        {"O=C1CCCCC1=S", "2-thioxocyclohexan-1-one"},
        {"CC(=S)C(C)C=O", "2-methyl-3-thioxobutanal"},
        {"O=C(O)CC(=S)C", "3-thioxobutanoic acid"},
        {"NCCC(=S)C", "4-aminobutane-2-thione"},
        {"CC(O)CC(=O)O", "3-hydroxybutanoic acid"},
        {"NCCCC(O)=O", "4-aminobutanoic acid"},
        {"NCCO", "2-aminoethan-1-ol"},
        {"OC(=O)c1ccc(C=O)cc1", "4-formylbenzoic acid"},
        {"OC1CCC(CC1)C(O)=O", "4-hydroxycyclohexane-1-carboxylic acid"},
        // A nitrile that is not principal is cyano, its carbon outside the chain.
        {"N#CCC(=O)O", "2-cyanoethanoic acid"},
        {"[O-][N+](=O)CCO", "2-nitroethan-1-ol"},
        {"OCCOC", "2-methoxyethan-1-ol"},
        {"ClCCO", "2-chloroethan-1-ol"},
        {"CC(Cl)C(O)=O", "2-chloropropanoic acid"},
        {"OC1=CC=C(CCC(=O)O)C=C1", "3-(4-hydroxyphenyl)propanoic acid"},
        // Carboxy and cyano carbons stay with their prefixes inside substituents too.
        {"OC(=O)CC1CCC(CC1)C(O)=O", "4-(carboxymethyl)cyclohexane-1-carboxylic acid"},
        {"OC(=O)c1ccc(CC#N)cc1", "4-(cyanomethyl)benzoic acid"},
    };
    Expect(std::begin(cases), std::end(cases));
}

TEST_F(SNGroupNamesTest, ParentCarriesTheMostPrincipalGroups)
{
    const Case cases[] = {
        // The chain holding the group wins over the senior ring.
        {"OCc1ccccc1", "phenylmethanol"},
        {"OCC1CCCCC1", "cyclohexylmethanol"},
        {"CC(=O)c1ccccc1", "1-phenylethan-1-one"},
        {"O=C(C1CCCCC1)C1CCCCC1", "dicyclohexylmethanone"},
        {"OC(CO)c1ccccc1", "1-phenylethane-1,2-diol"},
        // With one group on each, the ring is the parent.
        {"OC1CCCCC1CCO", "2-(2-hydroxyethyl)cyclohexan-1-ol"},
        {"OC(=O)CC1CCCCC1", "2-cyclohexylethanoic acid"},
    };
    Expect(std::begin(cases), std::end(cases));
}

TEST_F(SNGroupNamesTest, SubstitutedAmines)
{
    // Substituents on the nitrogen cite the italic N-locant, which sorts before numbers.
    const Case cases[] = {
        {"CNCC", "<i>N</i>-methylethanamine"},
        {"CN(C)C", "<i>N</i>,<i>N</i>-dimethylmethanamine"},
        {"CN(CC)CCC", "<i>N</i>-ethyl-<i>N</i>-methylpropan-1-amine"},
        {"CNc1ccccc1", "<i>N</i>-methylbenzenamine"},
        {"CC(C)NC", "<i>N</i>-methylpropan-2-amine"},
        // Beside N-locants the carbon locants of a one-carbon parent are cited.
        {"CNCc1ccccc1", "<i>N</i>-methyl-1-phenylmethanamine"},
        // Amino prefixes with substituents are compound prefixes.
        {"CN(C)CCO", "2-(dimethylamino)ethan-1-ol"},
        {"CNc1ccc(cc1)C(O)=O", "4-(methylamino)benzoic acid"},
        {"OCC(N(C)C)CN(C)C", "2,3-bis(dimethylamino)propan-1-ol"},
        {"CCN(C)CCO", "2-(ethyl(methyl)amino)ethan-1-ol"},
        {"CC(C)NCCO", "2-((propan-2-yl)amino)ethan-1-ol"},
    };
    Expect(std::begin(cases), std::end(cases));
}

TEST_F(SNGroupNamesTest, PrefixOnlyGroups)
{
    const Case cases[] = {
        {"c1ccccc1[N+](=O)[O-]", "nitrobenzene"},
        {"CCOCC", "ethoxyethane"},
        {"CC(C)OC", "2-methoxypropane"},
        {"COc1ccccc1", "methoxybenzene"},
        // A locant-bearing group on the oxygen keeps its name, enclosed.
        {"CC(C)Oc1ccccc1", "((propan-2-yl)oxy)benzene"},
    };
    Expect(std::begin(cases), std::end(cases));
}

TEST_F(SNGroupNamesTest, RetainedNames)
{
    // The acid table's stems (acetic, propionic, succinic ...) name unsubstituted acids and
    // the aldehydes and nitriles named from them; substituted ones stay systematic.
    StructureToName_GetConfig()->useTrivialNames = true;
    const Case cases[] = {
        {"CC(=O)O", "acetic acid"},
        {"OC(=O)c1ccccc1", "benzoic acid"},
        {"OC(=O)CCC(O)=O", "succinic acid"},
        {"OC(=O)c1ccc(cc1)C(O)=O", "terephthalic acid"},
        {"C=O", "formaldehyde"},
        // A retained name covering substituents cites no prefixes.
        {"CC(C)(C)C(O)=O", "pivalic acid"},
        {"CC(C)C=O", "isobutyraldehyde"},
        {"CC#N", "acetonitrile"},
        {"CC(Cl)C(O)=O", "2-chloropropanoic acid"},
        {"CC(=O)c1ccccc1", "acetophenone"},
        {"CC(C)Oc1ccccc1", "isopropoxybenzene"},
        {"CCO", "ethanol"},
    };
    Expect(std::begin(cases), std::end(cases));
}

TEST_F(SNGroupNamesTest, GroupsNotNamedYetFail)
{
    const char* unsupported[] = {
        "CC(=O)OC(=O)CC(=O)OC",  // anhydride beside an ester
        "CC(=O)[O-].[Mg+2]",  // counter-ions other than the alkali metals
        "[O-]C(=O)C[n+]1ccn(C)c1",  // inner salt of an amidinium ring cation
        "CC(=S)Cl",  // thioacid chloride
        "CC(=S)SC(C)=S",  // dithioanhydride
        "CC(=O)N(C)N=O",  // N-nitroso amide
        "OC(O)OC",  // hemiester of orthocarbonic acid
    };
    for (const char* smiles : unsupported) {
        const std::string name = Name(smiles);
        EXPECT_EQ(name.rfind("%Failure%", 0), 0u) << smiles << " gave " << name;
    }
}

// ---- Perception ----

class SNGroupPerceptionTest : public snkit::Engine {
protected:
    // The matches one pass files for the molecule, without the atoms a whole run forbids.
    template <typename Pass>
    SNGroupMatches Run(const std::string& smiles, Pass pass)
    {
        m_mol = Smiles(smiles);
        m_named = std::make_unique<SNNamedObject>(*m_mol, m_mol.get(), nullptr);
        m_finder = std::make_unique<SNNamedObjectFinder>(m_named.get(), false);
        SNGroupMatches matches;
        ((*m_finder).*pass)(*m_mol, matches);
        return matches;
    }
    std::unique_ptr<vrMolecule> m_mol;
    std::unique_ptr<SNNamedObject> m_named;
    std::unique_ptr<SNNamedObjectFinder> m_finder;
};

TEST_F(SNGroupPerceptionTest, DoublyBondedChalcogens)
{
    SNGroupMatches m = Run("CC(=O)C", &SNNamedObjectFinder::GetDoublyBondedChalcogenMatches);
    ASSERT_EQ(m.size(), 1u);
    ASSERT_EQ(m[baseTypeKetone].size(), 1u);
    EXPECT_EQ(m[baseTypeKetone][0].firstAtom, 1);
    EXPECT_EQ(m[baseTypeKetone][0].atoms, Set({2}));

    m = Run("CC=O", &SNNamedObjectFinder::GetDoublyBondedChalcogenMatches);
    ASSERT_EQ(m[baseTypeAldehyde].size(), 1u);
    EXPECT_EQ(m[baseTypeAldehyde][0].firstAtom, 1);

    // The only ketone carries an -O-N< arm: not a ketone.
    EXPECT_EQ(Run("CC(=O)ON(C)C", &SNNamedObjectFinder::GetDoublyBondedChalcogenMatches).count(baseTypeKetone), 0u);
    // A ring sulfur's or selenium's oxide is an oxo prefix beside its bonding number;
    // sulfoxides and sulfones give nothing.
    EXPECT_EQ(Run("O=S1CCCC1", &SNNamedObjectFinder::GetDoublyBondedChalcogenMatches).count(baseTypeHeteroatomOxide),
              0u);
    EXPECT_EQ(Run("O=[Se]1CCCC1", &SNNamedObjectFinder::GetDoublyBondedChalcogenMatches).count(baseTypeHeteroatomOxide),
              0u);
    EXPECT_TRUE(Run("CS(C)=O", &SNNamedObjectFinder::GetDoublyBondedChalcogenMatches).empty());
    EXPECT_TRUE(Run("CS(C)(=O)=O", &SNNamedObjectFinder::GetDoublyBondedChalcogenMatches).empty());
}

TEST_F(SNGroupPerceptionTest, SinglyBondedChalcogens)
{
    // Methanol's one bond: the match has no anchor; ethanol's is anchored at its carbon.
    SNGroupMatches m = Run("CO", &SNNamedObjectFinder::GetChalcogenMatches);
    ASSERT_EQ(m[baseTypeAlcohol].size(), 1u);
    EXPECT_EQ(m[baseTypeAlcohol][0].firstAtom, -1);
    m = Run("CCO", &SNNamedObjectFinder::GetChalcogenMatches);
    ASSERT_EQ(m[baseTypeAlcohol].size(), 1u);
    EXPECT_EQ(m[baseTypeAlcohol][0].firstAtom, 1);
    EXPECT_EQ(m[baseTypeAlcohol][0].atoms, Set({2}));
    // Ethers, peroxides and hydroperoxides of a whole molecule give nothing here.
    for (const char* smiles : {"COC", "COOC", "COO"})
        EXPECT_TRUE(Run(smiles, &SNNamedObjectFinder::GetChalcogenMatches).empty()) << smiles;
}

TEST_F(SNGroupPerceptionTest, Nitrogen)
{
    SNGroupMatches m = Run("CC#N", &SNNamedObjectFinder::GetNitrogenMatches);
    ASSERT_EQ(m[baseTypeCarboxylicNitrile].size(), 1u);
    EXPECT_EQ(m[baseTypeCarboxylicNitrile][0].firstAtom, 1);
    m = Run("CCN", &SNNamedObjectFinder::GetNitrogenMatches);
    ASSERT_EQ(m[baseTypeAmine].size(), 1u);
    EXPECT_EQ(m[baseTypeAmine][0].firstAtom, 1);
    // Hydrazines give no amine.
    EXPECT_EQ(Run("CNNC", &SNNamedObjectFinder::GetNitrogenMatches).count(baseTypeAmine), 0u);
    // An oxime: hydroxylamine, imine and oxime matches.
    m = Run("CC=NO", &SNNamedObjectFinder::GetNitrogenMatches);
    EXPECT_EQ(m.count(baseTypeHydroxylAmine), 1u);
    ASSERT_EQ(m.count(baseTypeImine), 1u);
    EXPECT_EQ(m[baseTypeImine][0].firstAtom, 1);
    ASSERT_EQ(m[baseTypeAldehydeOxime].size(), 1u);
    EXPECT_EQ(m[baseTypeAldehydeOxime][0].atoms, Set({2, 3}));
    // A trialkylamine oxide: one match per carbon, on N and O.
    m = Run("C[N+](C)(C)[O-]", &SNNamedObjectFinder::GetNitrogenMatches);
    ASSERT_EQ(m[baseTypeAmineOxide].size(), 3u);
    EXPECT_EQ(m[baseTypeAmineOxide][0].atoms, Set({1, 4}));
}

TEST_F(SNGroupPerceptionTest, ChargesAndAcids)
{
    SNGroupMatches m = Run("[Na+]", &SNNamedObjectFinder::GetChargeMatches);
    ASSERT_EQ(m[baseTypeCation].size(), 1u);
    EXPECT_EQ(m[baseTypeCation][0].firstAtom, 0);
    EXPECT_EQ(m[baseTypeCation][0].atoms.Count(), 0);

    m = Run("CC(=O)O", &SNNamedObjectFinder::GetAcidMatches);
    ASSERT_EQ(m[baseTypeCarboxylicAcid].size(), 1u);
    EXPECT_EQ(m[baseTypeCarboxylicAcid][0].firstAtom, 1);
    EXPECT_EQ(m[baseTypeCarboxylicAcid][0].atoms, Set({2, 3}));
    EXPECT_EQ(Run("OC=O", &SNNamedObjectFinder::GetAcidMatches)[baseTypeCarboxylicAcid].size(), 1u);
}

TEST_F(SNGroupPerceptionTest, ForbiddenAtoms)
{
    const struct {
        const char* smiles;
        std::initializer_list<int> atoms;
    } cases[] = {
        {"C[N+](=O)[O-]", {1, 2, 3}},  // nitro
        {"C[N+]#[C-]", {1, 2}},  // isocyanide
        {"CN=[N+]=[N-]", {1, 2, 3}},  // azide
        {"CN=O", {1, 2}},  // nitroso
        {"CN=C=O", {1, 2, 3}},  // isocyanate
        {"CN=C=S", {1, 2, 3}},  // isothiocyanate
        {"COC#N", {1, 2, 3}},  // cyanate
        {"CSSC#N", {}},  // no thiocyanate: the sulfur's other neighbour is a divalent sulfur
        {"OCl(=O)(=O)=O", {1}},  // a halogen in oxo acid form
        {"CCO", {}},
    };
    for (const auto& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        SNNamedObjectFinder finder(&named, false);
        vrSet forbidden;
        finder.FindForbiddenSubstituents(*mol, forbidden);
        EXPECT_EQ(forbidden, Set(c.atoms)) << c.smiles;
    }
}

TEST_F(SNGroupPerceptionTest, PrincipalKindFollowsSeniority)
{
    const struct {
        const char* smiles;
        molecularBaseType kind;
        size_t matches;
    } cases[] = {
        {"OCCC(=O)O", baseTypeCarboxylicAcid, 1},
        {"N#CCC=O", baseTypeCarboxylicNitrile, 1},
        {"O=CCC(C)=O", baseTypeAldehyde, 1},
        {"NCC(C)=O", baseTypeKetone, 1},
        {"NCCO", baseTypeAlcohol, 1},
        {"OCC(O)CO", baseTypeAlcohol, 3},
    };
    for (const auto& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        SNNamedObjectFinder finder(&named, false);
        molecularBaseType kind = baseTypeNone;
        std::vector<SNQueryMatch> matches;
        ASSERT_TRUE(finder.ChoosePrincipalGroup(kind, matches)) << c.smiles;
        EXPECT_EQ(kind, c.kind) << c.smiles;
        EXPECT_EQ(matches.size(), c.matches) << c.smiles;
    }
    auto alkane = Smiles("CCC");
    SNNamedObject named(*alkane, alkane.get(), nullptr);
    SNNamedObjectFinder finder(&named, false);
    molecularBaseType kind = baseTypeNone;
    std::vector<SNQueryMatch> matches;
    EXPECT_FALSE(finder.ChoosePrincipalGroup(kind, matches));
    EXPECT_EQ(kind, baseTypeNone);
}

// ---- Syntax objects ----

TEST_F(SNGroupPerceptionTest, FactoryAndPlainRoot)
{
    for (int kind : {0, 85, 98, 101, 109, -3}) {
        std::unique_ptr<SNFunctionalNameSyntax> syntax(GetFunctionalGroupImplementation(molecularBaseType(kind)));
        EXPECT_EQ(syntax->GetBaseType(), baseTypeNone) << kind;
        auto mol = Smiles("CCO");
        SNNamedObject named(*mol, mol.get(), nullptr);
        const SNFunctionalGroupMatches one{SNFunctionalGroupMatch(1, 1, Set({2}))};
        EXPECT_EQ(ThrownCode([&] { syntax->GetName(named, {}); }), 1168);
        EXPECT_EQ(ThrownCode([&] { syntax->GetSubstituentName(named, one); }), 1169);
        EXPECT_EQ(ThrownCode([&] { syntax->GetParentSuffixName(named, one); }), 1170);
        EXPECT_EQ(ThrownCode([&] { syntax->GetSubstituentBaseName(named, one); }), 1171);
    }
    std::unique_ptr<SNFunctionalNameSyntax> acid(GetFunctionalGroupImplementation(baseTypeCarboxylicAcid));
    EXPECT_TRUE(acid->IsAcid());
    EXPECT_FALSE(acid->IsEster());
    EXPECT_TRUE(acid->ExcludeBaseAtomFromChain());
    std::unique_ptr<SNFunctionalNameSyntax> amine(GetFunctionalGroupImplementation(baseTypeAmine));
    EXPECT_FALSE(amine->PrioritizeBaseChains());
    EXPECT_FALSE(amine->IsAcid());
}

TEST_F(SNGroupPerceptionTest, ChalcogenWords)
{
    auto mol = Smiles("CC(=S)C");
    SNNamedObject named(*mol, mol.get(), nullptr);
    const SNFunctionalGroupMatches sulfur{SNFunctionalGroupMatch(1, 1, Set({2}))};
    const SNFunctionalGroupMatches two{SNFunctionalGroupMatch(1, 1, Set({1, 2}))};
    SNFGKetone ketone(baseTypeKetone);
    EXPECT_EQ(ketone.GetParentSuffixName(named, sulfur), "thione");
    EXPECT_EQ(ketone.GetSubstituentName(named, sulfur), "thioxo");
    EXPECT_EQ(ThrownCode([&] { ketone.GetParentSuffixName(named, two); }), 1172);
    SNFGAlcohol alcohol(baseTypeAlcohol);
    EXPECT_EQ(alcohol.GetParentSuffixName(named, sulfur), "thiol");
    EXPECT_EQ(alcohol.GetSubstituentName(named, sulfur), "mercapto");
    EXPECT_EQ(ThrownCode([&] { alcohol.GetSubstituentName(named, two); }), 1165);

    // An oxygen alcohol shortens the alkyl names before "oxy"; others stay.
    auto ethanol = Smiles("CCO");
    SNNamedObject oxygen(*ethanol, ethanol.get(), nullptr);
    const SNFunctionalGroupMatches o{SNFunctionalGroupMatch(1, 1, Set({2}))};
    for (const auto& [before, after] : {std::pair<const char*, const char*>{"2-methylbutyl", "2-methylbut"},
                                        {"methyl", "meth"},
                                        {"propyl", "prop"},
                                        {"phenyl", "phen"},
                                        {"cyclohexyl", "cyclohexyl"}}) {
        std::string name = before;
        alcohol.AlterBaseName(name, oxygen, o);
        EXPECT_EQ(name, after) << before;
    }
    std::string name = "methyl";
    alcohol.AlterBaseName(name, named, sulfur);
    EXPECT_EQ(name, "methyl");
}

TEST_F(SNGroupPerceptionTest, RootRankingGroupsByCounts)
{
    auto mol = Smiles("OCCOC(C)S");
    const SNFunctionalNameSyntax root;
    const std::vector<SNQueryMatch> matches{
        SNQueryMatch(-1, Set({0, 3}), vrSet(), {}, {}, {}, {}),
        SNQueryMatch(-1, Set({6}), vrSet(), {}, {}, {}, {}),
        SNQueryMatch(-1, Set({0}), vrSet(), {}, {}, {}, {}),
    };
    const auto groups = root.GetRankedMatches(*mol, matches);
    // One chalcogen before two; of one chalcogen, lighter first.
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0][0].atoms, Set({0}));
    EXPECT_EQ(groups[1][0].atoms, Set({6}));
    EXPECT_EQ(groups[2][0].atoms, Set({0, 3}));
    EXPECT_TRUE(root.GetRankedMatches(*mol, {}).empty());
}

}  // namespace
