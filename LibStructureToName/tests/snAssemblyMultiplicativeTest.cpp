// The full name of a multiplied parent and the prefixes in front of it: the structure check
// before the name, the opening after the bridging prefixes, the closing mark at the end; the
// words cited in front of a name.

#include "snTestKit.h"

#include "sn_baseGroupFinder.h"
#include "sn_namedObject.h"

#include <string>

namespace {

using snkit::Set;
using snkit::Smiles;
using snkit::ThrownCode;

// The first ring or chain of `first` as the base chain and each further set as a duplicate chain.
class SNMultipliedParent : public SNNamedObject {
public:
    SNMultipliedParent(const vrMolecule& mol, std::vector<vrSet> units, bool numbered = true)
        : SNNamedObject(mol, &mol, nullptr)
        , m_units(std::move(units))
        , m_numbered(numbered)
    {
    }
    using SNNamedObject::GetMultipliedParentOpening;
    // Numbered as a whole molecule's parent is, the linked atoms first when asked.
    void Initialize() override
    {
        if (IsInitialized())
            return;
        SNNamedObject::Initialize();
        if (m_numbered)
            OptimizeLocants();
    }

protected:
    bool TakesTrivialNames() const override { return false; }
    SNParentHydride* ChooseBaseChain() override
    {
        SNParentHydride* parent = MakeParentHydride(this, m_units.front(), baseTypeNone);
        for (size_t i = 1; i < m_units.size(); ++i)
            parent->AddDuplicateChain(MakeParentHydride(this, m_units[i], baseTypeNone),
                                      *GetMolecule().GetSymmetry(8192, 0));
        return parent;
    }

private:
    std::vector<vrSet> m_units;
    bool m_numbered;
};

vrSet UnitAtoms(int first, int last)
{
    vrSet atoms;
    atoms.FillRange(first, last);
    return atoms;
}

class SNAssemblyMultiplicativeTest : public snkit::Engine {
protected:
    void SetUp() override
    {
        snkit::Engine::SetUp();
        StructName::InstallNameAssembler(SNAssembleName);
        StructureToName_GetConfig()->useTrivialNames = false;
    }
};

// Two units, the linked atoms of the two (asked lowest locants) and the name.
struct MultipliedCase {
    const char* smiles;
    int first0, first1, second0, second1;
    int link0, link1;
    const char* name;
};

std::string NameMultiplied(const MultipliedCase& c)
{
    auto mol = Smiles(c.smiles);
    SNMultipliedParent named(*mol, {UnitAtoms(c.first0, c.first1), UnitAtoms(c.second0, c.second1)});
    vrSetArray low;
    low.Insert(0, Set({c.link0, c.link1}));
    return named.GetStructureName(false, &low, nullptr, nullptr);
}

TEST_F(SNAssemblyMultiplicativeTest, MultipliedParentsNamedByTheFullAssembly)
{
    // The check proves the symmetry, the linking prefix is the bridging group with its primed
    // locants in front, then the multiplier of the units and the units' own prefixes.
    const MultipliedCase cases[] = {
        {"C1=CC=CC=C1CC1=CC=CC=C1", 0, 5, 7, 12, 5, 7, "1,1'-methylenedibenzene"},
        {"C1=CC=CC=C1CCC1=CC=CC=C1", 0, 5, 8, 13, 5, 8, "1,1'-(ethane-1,2-diyl)dibenzene"},
        {"C1=CC=CC=C1C(Cl)C1=CC=CC=C1", 0, 5, 8, 13, 5, 8, "1,1'-(chloromethylene)dibenzene"},
        {"C1=CN=CC=C1CC1=CC=NC=C1", 0, 5, 7, 12, 5, 7, "4,4'-methylenedipyridine"},
        // Prefixes on the units: "bis(", closed at the end of the name.
        {"ClC1=CC=C(C=C1)CC1=CC=C(Cl)C=C1", 1, 6, 8, 13, 4, 8, "1,1'-methylenebis(4-chlorobenzene)"},
        // Units that are chains of ten atoms are always enclosed.
        {"CCCCCCCCCCCCCCCCCCCCC", 0, 9, 11, 20, 9, 11, "1,1'-methylenebis(decane)"},
        // A bare benzene ring as the link, whichever pair of its atoms is linked.
        {"C1=CN=CC=C1C1=CC=CC=C1C1=CC=NC=C1", 0, 5, 12, 17, 5, 12, "4,4'-(1,2-phenylene)dipyridine"},
        {"C1=CN=CC=C1C1=CC(=CC=C1)C1=CC=NC=C1", 0, 5, 12, 17, 5, 12, "4,4'-(1,3-phenylene)dipyridine"},
        {"C1=CN=CC=C1C1=CC=C(C=C1)C1=CC=NC=C1", 0, 5, 12, 17, 5, 12, "4,4'-(1,4-phenylene)dipyridine"},
        {"C1=CN=CC=C1C(=O)C1=CC=C(C=C1)C(=O)C1=CC=NC=C1", 0, 5, 16, 21, 5, 16,
         "4,4'-(benzene-1,4-dicarbonyl)dipyridine"},
        // Links of units the parent was given, as the base-group finder's candidates are: chain
        // ends through oxygens, and phenylene ends numbered 1 at the unit.
        {"CCOCCOCCOCC", 0, 1, 9, 10, 1, 9, "1,1'-(oxybis(ethane-2,1-diyloxy))diethane"},
        {"CCC1=CC=C(C=C1)OC1=CC=C(C=C1)CC", 0, 1, 15, 16, 1, 15, "1,1'-(oxybis(4,1-phenylene))diethane"},
        // A nitrogen link with a group of its own is enclosed where it is cited, a substituted
        // group once more.
        {"CCCN(C)CCC", 0, 2, 5, 7, 2, 5, "1,1'-(methylazanediyl)dipropane"},
        {"CCCN(CC1=CC=CC=C1)CCC", 0, 2, 11, 13, 2, 11, "1,1'-((phenylmethyl)azanediyl)dipropane"},
    };
    for (const MultipliedCase& c : cases)
        EXPECT_EQ(NameMultiplied(c), c.name) << c.smiles;
}

TEST_F(SNAssemblyMultiplicativeTest, MultipliedParentWithoutLinkingPartFails)
{
    // Nothing lies between the two phenyl units: the check fails and so does the name.
    auto biphenyl = Smiles("C1=CC=CC=C1C1=CC=CC=C1");
    SNMultipliedParent named(*biphenyl, {UnitAtoms(0, 5), UnitAtoms(6, 11)}, false);
    EXPECT_EQ(ThrownCode([&] { named.GetStructureName(false, nullptr, nullptr, nullptr); }), 1240);
}

TEST_F(SNAssemblyMultiplicativeTest, MultipliedParentOpening)
{
    struct Opening {
        const char* smiles;
        int first0, first1, second0, second1;
        const char* opening;
    };
    const Opening cases[] = {
        {"C1=CC=CC=C1CC1=CC=CC=C1", 0, 5, 7, 12, "di"},
        {"ClC1=CC=C(C=C1)CC1=CC=C(Cl)C=C1", 1, 6, 8, 13, "bis("},
        {"CCCCCCCCCCCCCCCCCCCCC", 0, 9, 11, 20, "bis("},
    };
    for (const Opening& c : cases) {
        auto mol = Smiles(c.smiles);
        SNMultipliedParent named(*mol, {UnitAtoms(c.first0, c.first1), UnitAtoms(c.second0, c.second1)});
        named.Initialize();
        named.GetParentBaseChain().FindSubstituents();
        std::vector<SNParentHydride::SNSubstituentsByName> ordinary, bridging, outFront;
        named.GetParentBaseChain().LoadSubstituentsByAlphabeticalCitationName(ordinary, bridging, outFront);
        EXPECT_EQ(named.GetMultipliedParentOpening(!ordinary.empty()), c.opening) << c.smiles;
    }
}

// Exposes the steps of the prefix that concern the words cited in front of a name.
class SNWordsInFront : public SNNamedObject {
public:
    using SNNamedObject::CheckOutFrontEsterLocants;
    using SNNamedObject::MoveOutFrontHydrogen;
    using SNNamedObject::SNNamedObject;
};

TEST_F(SNAssemblyMultiplicativeTest, HydrogenWordJoinsTheWordsInFront)
{
    auto atom = Smiles("C");
    auto word = [&](int onParent) {
        return std::make_unique<SNParentSubstituent>(*atom, Set({0}), Set({onParent}), std::vector<int>{0},
                                                     std::vector<int>{}, std::vector<int>{0}, std::vector<int>{});
    };
    using Groups = std::vector<SNParentHydride::SNSubstituentsByName>;
    auto acid = Smiles("OC(=O)CCC(=O)O");
    SNWordsInFront ester(*acid, acid.get(), nullptr);
    const auto ethyl = word(0), hydrogen = word(7), methyl = word(4), chloro = word(3);

    // Alone in its group, the hydrogen word's group moves behind the words in front.
    Groups ordinary = {{{"chloro", {chloro.get()}}}, {{"hydrogen", {hydrogen.get()}}}};
    Groups front = {{{"ethyl", {ethyl.get()}}}};
    ester.MoveOutFrontHydrogen(ordinary, front);
    ASSERT_EQ(front.size(), 2u);
    EXPECT_EQ(front.back().begin()->first, "hydrogen");
    ASSERT_EQ(ordinary.size(), 1u);
    EXPECT_EQ(ordinary.front().begin()->first, "chloro");

    // Sharing its group, the entry alone moves, as a group of its own; only the first moves.
    const auto deuterium = word(3);
    ordinary = {{{"hydrogen", {hydrogen.get()}}, {"methyl", {methyl.get()}}}, {{"deuterium", {deuterium.get()}}}};
    front = {{{"ethyl", {ethyl.get()}}}};
    ester.MoveOutFrontHydrogen(ordinary, front);
    ASSERT_EQ(front.size(), 2u);
    EXPECT_EQ(front.back().size(), 1u);
    EXPECT_EQ(front.back().begin()->first, "hydrogen");
    ASSERT_EQ(ordinary.size(), 2u);
    EXPECT_EQ(ordinary.front().begin()->first, "methyl");
    EXPECT_EQ(ordinary.back().begin()->first, "deuterium");

    // Without words in front nothing moves.
    ordinary = {{{"hydrogen", {hydrogen.get()}}}};
    Groups none;
    ester.MoveOutFrontHydrogen(ordinary, none);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(ordinary.size(), 1u);

    // Words standing for two acid groups need no locant check once the first word cites its own.
    const auto ethyl7 = word(7);
    const Groups apart = {{{"ethyl", {ethyl.get(), ethyl7.get()}}}, {{"methyl", {methyl.get()}}}};
    EXPECT_EQ(ThrownCode([&] { ester.CheckOutFrontEsterLocants(apart); }), 1234);
    const std::string cited = "1,4-";
    EXPECT_EQ(ThrownCode([&] { ester.CheckOutFrontEsterLocants(apart, &cited); }), -1);
}

TEST_F(SNAssemblyMultiplicativeTest, PrefixIsBuiltOnceWithItsForwardTexts)
{
    // Asked first for its leading locants, the object builds its prefix; later calls return it.
    auto branched = Smiles("CC(C)CC(C)C");
    SNNamedObject named(*branched, branched.get(), nullptr);
    EXPECT_EQ(named.GetForwardLocants(), "2,4-");
    EXPECT_EQ(named.GetForwardMultipliers(), "di");
    EXPECT_EQ(named.GetNamePrefix(), "methyl");
    EXPECT_EQ(named.GetNamePrefix(), "methyl");
    EXPECT_EQ(named.GetStructureName(false, nullptr, nullptr, nullptr), "2,4-dimethylpentane");
    // A second request with other arguments keeps the first name.
    vrSetArray low;
    low.Insert(0, Set({6}));
    EXPECT_EQ(named.GetStructureName(true, &low, nullptr, nullptr), "2,4-dimethylpentane");

    // Nothing to cite: an empty prefix and empty forward texts.
    auto plain = Smiles("CCCC");
    SNNamedObject butane(*plain, plain.get(), nullptr);
    EXPECT_EQ(butane.GetNamePrefix(), "");
    EXPECT_EQ(butane.GetForwardLocants(), "");
    EXPECT_EQ(butane.GetForwardMultipliers(), "");
}

TEST_F(SNAssemblyMultiplicativeTest, FinishedNameCharactersAndPlainText)
{
    auto methane = Smiles("C");
    SNNamedObject root(*methane, methane.get(), nullptr);
    struct Characters {
        const char* name;
        int code;
    };
    const Characters checks[] = {
        {"1,1'-methylenedibenzene", -1}, {"-methylbenzene", 1231},   {",1-dimethyl", 1231},  {" methane", 1231},
        {"1,-dimethyl", 1231},           {"1--methyl", 1231},        {"bis(-chloro)", 1231}, {"(chloro-)", 1231},
        {"ethyl  acetate", 1231},        {"bis(chlorophenyl", 1241}, {"[chloro)", 1241},
    };
    for (const Characters& c : checks)
        EXPECT_EQ(ThrownCode([&] { root.CheckNameCharacters(c.name); }), c.code) << c.name;

    struct Plain {
        const char* markup;
        const char* plain;
    };
    // Tags between digits become marks; every other tag and the italics vanish.
    const Plain plain[] = {
        {"<i>N</i><sup>1</sup>,<i>N</i><sup>4</sup>-dimethyl", "N1,N4-dimethyl"},
        {"1<sup>2</sup>,5", "1(2),5"},
        {"2<sub>3</sub>4", "2[3]4"},
        {"<sup>13</sup>C", "13C"},
        {"(2<i>E</i>)-but-2-ene", "(2E)-but-2-ene"},
    };
    for (const Plain& c : plain) {
        std::string name = c.markup;
        root.MakePlainText(name);
        EXPECT_EQ(name, c.plain) << c.markup;
    }
}

}  // namespace

namespace {

// The layout the multiplicative namer finds, named as a multiplied parent by the full assembly.
TEST_F(SNAssemblyMultiplicativeTest, LayoutNamedByTheFullAssembly)
{
    StructureToName_GetConfig()->useTrivialNames = true;
    const snkit::NameCase cases[] = {
        // The linked atoms rank before the prefixes, whatever their letters.
        {"COC1=CC=C(CC2=CC=C(OC)C=C2)C=C1", "1,1'-methylenebis(4-methoxybenzene)"},
        {"ClC1=CC=C(CCC2=CC=C(Cl)C=C2)C=C1", "1,1'-(ethane-1,2-diyl)bis(4-chlorobenzene)"},
        // Principal groups of the units come first, then the linked atoms; the suffix multiplied.
        {"OC1=CC=C(C=C1)C(C)(C)C1=CC=C(O)C=C1", "4,4'-(propane-2,2-diyl)diphenol"},
        {"CC(CC1=CC(O)=C(O)C=C1)C(C)CC1=CC(O)=C(O)C=C1", "4,4'-(2,3-dimethylbutane-1,4-diyl)di(benzene-1,2-diol)"},
        {"OC1(CCCC1)C#CC1(O)CCCC1", "1,1'-(ethyne-1,2-diyl)di(cyclopentan-1-ol)"},
        // Groups on the units' amine nitrogens count once per unit.
        {"CN(C)C1=CC=C(C=C1)CC1=CC=C(C=C1)N(C)C", "4,4'-methylenebis(<i>N</i>,<i>N</i>-dimethylaniline)"},
        // A saturated ring numbered again keeps its linked atom before the prefixes.
        {"OCC1OC(OC2OC(CO)C(O)C(O)C2O)C(O)C(O)C1O", "2,2'-oxybis(6-(hydroxymethyl)oxane-3,4,5-triol)"},
        // Bivalent links named as groups of their own.
        {"C1=CC=C(C=C1)OC1=CC=CC=C1", "1,1'-oxydibenzene"},
        {"C1=CC=C(C=C1)SC1=CC=CC=C1", "1,1'-sulfanediyldibenzene"},
        {"C1=CC=C(C=C1)SSC1=CC=CC=C1", "1,1'-disulfanediyldibenzene"},
        {"OC1=CC=C(C=C1)S(=O)C1=CC=C(O)C=C1", "4,4'-sulfinyldiphenol"},
        {"CC1=CC=C(C=C1)S(=O)(=O)C1=CC=C(C)C=C1", "1,1'-sulfonylbis(4-methylbenzene)"},
        {"C1COCCN1[Se][Se]N1CCOCC1", "4,4'-diselanediyldimorpholine"},
        {"OC(=O)C1=CC=C(C=C1)C(=O)C1=CC=C(C=C1)C(O)=O", "4,4'-carbonyldibenzoic acid"},
        {"NC1=CC=C(C=C1)C(=N)C1=CC=C(N)C=C1", "4,4'-carbonimidoyldianiline"},
        // Units of a ring name without retained stem, or with locants of their own, are enclosed.
        {"C1=CSC(=N1)SSC1=NC=CS1", "2,2'-disulfanediylbis(thiazole)"},
        {"C1CC(OC2CCC=C2)C=C1", "3,3'-oxydi(cyclopent-1-ene)"},
        // Compound links: alike one-atom ends on a centre, the whole enclosed; a substituted
        // centre enclosed once more; methylene ends only on a heteroatom centre.
        {"C1=CC=C(C=C1)OCCOC1=CC=CC=C1", "1,1'-(ethane-1,2-diylbis(oxy))dibenzene"},
        {"CC1=CC=C(SCCSC2=CC=C(C)C=C2)C=C1", "1,1'-(ethane-1,2-diylbis(sulfanediyl))bis(4-methylbenzene)"},
        {"O=S(=O)(CCS(=O)(=O)C1=CC=CC=C1)C1=CC=CC=C1", "1,1'-(ethane-1,2-diylbis(sulfonyl))dibenzene"},
        {"BrC(CS(=O)(=O)C1=CC=CC=C1)CS(=O)(=O)C1=CC=CC=C1", "1,1'-((2-bromopropane-1,3-diyl)bis(sulfonyl))dibenzene"},
        {"O=S(=O)(CC1=CC=CC=C1)CC1=CC=CC=C1", "1,1'-(sulfonylbis(methylene))dibenzene"},
        {"O=C1CCCCC1COCC1CCCCC1=O", "2,2'-(oxybis(methylene))di(cyclohexan-1-one)"},
        {"OC(=O)C1=C(NC(=O)NC2=C(C=CC=C2)C(O)=O)C=CC=C1", "2,2'-(carbonylbis(azanediyl))dibenzoic acid"},
        {"C(CCSC1=CC=CC=C1)CSC1=CC=CC=C1", "1,1'-(butane-1,4-diylbis(sulfanediyl))dibenzene"},
        {"CC(CC1=CC(O)=C(O)C=C1)C(C)CC1=CC(O)=C(O)C=C1", "4,4'-(2,3-dimethylbutane-1,4-diyl)di(benzene-1,2-diol)"},
        // Links the molecule's symmetry does not turn end for end: the second unit's linked atom
        // still takes its primed locant.
        {"ClC(CC1=CC=CC=C1)C1=CC=CC=C1", "1,1'-(1-chloroethane-1,2-diyl)dibenzene"},
        {"CC(=CC1=CC=CC=C1)C1=CC=CC=C1", "1,1'-(prop-1-ene-1,2-diyl)dibenzene"},
        {"CC(C)(CC(C)OC1=CC=CC=C1)OC1=CC=CC=C1", "1,1'-((2-methylpentane-2,4-diyl)bis(oxy))dibenzene"},
        // Ends of more than one atom: chains cite the locant at the centre first, and the unit's
        // end is numbered low where the chain reads alike either way.
        {"CC(CN1CCCCC1)SSC(C)CN1CCCCC1", "1,1'-(disulfanediylbis(propane-2,1-diyl))dipiperidine"},
        {"NC1=NC(=NC(=N1)SCCOCCSC1=NC(=NC(=N1)N)N)N",
         "6,6'-(oxybis(ethane-2,1-diylsulfanediyl))bis(1,3,5-triazine-2,4-diamine)"},
        // Imine and ylidene ends.
        {"OC1=C(C=CC=C1)C=NCCN=CC1=C(O)C=CC=C1", "2,2'-(ethane-1,2-diylbis(azanylylidenemethanylylidene))diphenol"},
        {"OC1=C(C=CC=C1)C=NC1=CC=C(C=C1)N=CC1=C(O)C=CC=C1",
         "2,2'-(1,4-phenylenebis(azanylylidenemethanylylidene))diphenol"},
        {"OC1=C(C=CC=C1)C=NN=CC1=C(O)C=CC=C1", "2,2'-(hydrazine-1,2-diylidenebis(methanylylidene))diphenol"},
        // Three or more ends, on a substituted carbon too.
        {"C(C1=CC=CC=C1)(C1=CC=CC=C1)OC(C1=CC=CC=C1)C1=CC=CC=C1", "1,1',1'',1'''-(oxybis(methanetriyl))tetrabenzene"},
        {"C(OC(C1=CC=CC=C1)(C1=CC=CC=C1)C1=CC=CC=C1)C1=CC=CC=C1", "1,1',1''-((benzyloxy)methanetriyl)tribenzene"},
        {"CC1=CC=C(SC=C(SC2=CC=C(C)C=C2)SC2=CC=C(C)C=C2)C=C1",
         "1,1',1''-(ethene-1,1,2-triyltris(sulfanediyl))tris(4-methylbenzene)"},
        // The diarsene link between units with principal groups.
        {"NC1=CC(=CC=C1O)[As]=[As]C1=CC=C(O)C(N)=C1", "4,4'-(diarsene-1,2-diyl)bis(2-aminophenol)"},
    };
    for (const snkit::NameCase& c : cases) {
        auto mol = Smiles(c.smiles);
        std::string name;
        EXPECT_TRUE(SNNameMultipliedParent(*mol, name)) << c.smiles;
        EXPECT_EQ(name, c.name) << c.smiles;
        // The copies' name for the same layout is the same.
        std::string copies;
        EXPECT_TRUE(SNNameMultiplicative(*mol, copies, false, false)) << c.smiles;
        EXPECT_EQ(copies, c.name) << c.smiles;
    }

    std::string name;
    // Units that are assemblies of like rings are taken as parents whole, primed past the
    // assembly's own locants.
    auto assemblies = Smiles("C(COC1=C(C=CC=C1)C2=CC=CC=C2)OC3=CC=CC=C3C4=CC=CC=C4");
    EXPECT_TRUE(SNNameMultipliedParent(*assemblies, name));
    EXPECT_EQ(name, "2,2''-(ethane-1,2-diylbis(oxy))di(1,1'-biphenyl)");
    std::string copies;
    EXPECT_TRUE(SNNameMultiplicative(*assemblies, copies));
    EXPECT_EQ(copies, "2,2''-(ethane-1,2-diylbis(oxy))di(1,1'-biphenyl)");

    // Chain-ended links are the multiplied units' only: the alcohol part of a diester keeps its
    // substitutive name.
    EXPECT_EQ(StructureToName_GetName(*Smiles("CC(O)C(=O)OCCOCCOC(=O)C(C)O")),
              "2-(2-((2-hydroxypropanoyl)oxy)ethoxy)ethyl 2-hydroxypropanoate");
}

}  // namespace

namespace {

// Each molecule named by the multiplicative road, and by the engine, as given.
template <size_t N>
void ExpectMultipliedNames(const snkit::NameCase (&cases)[N])
{
    for (const snkit::NameCase& c : cases) {
        auto mol = Smiles(c.smiles);
        std::string name;
        EXPECT_TRUE(SNNameMultiplicative(*mol, name)) << c.smiles;
        EXPECT_EQ(name, c.name) << c.smiles;
        EXPECT_EQ(StructureToName_GetName(*mol), c.name) << c.smiles;
    }
}

// Alike ring units linked at their carboxamide nitrogens are the multiplicative road's: each unit
// is the amide's acid, its nitrogen the locant of the link, whatever rings the link holds. The
// acid-derivative road leaves them to it.
TEST_F(SNAssemblyMultiplicativeTest, AmideUnitsLinkedAtTheirNitrogens)
{
    StructureToName_GetConfig()->useTrivialNames = true;
    const snkit::NameCase cases[] = {
        {"O=C(NC1=CC=C(NC(=O)C2=CC=CC=C2)C=C1)C1=CC=CC=C1", "<i>N</i>,<i>N</i>'-(1,4-phenylene)dibenzamide"},
        {"O=C(NCCCCCCNC(=O)C1=CC=CC=C1)C1=CC=CC=C1", "<i>N</i>,<i>N</i>'-(hexane-1,6-diyl)dibenzamide"},
        {"O=C(NCNC(=O)C1=CC=CC=C1)C1=CC=CC=C1", "<i>N</i>,<i>N</i>'-methylenedibenzamide"},
        // Groups on the nitrogen or the ring make the unit substituted ("bis"); a heterocyclic
        // unit's locant alone does not, and a ring's carboxamide word stands enclosed.
        {"CN(C1=CC=C(N(C)C(=O)C2=CC=CC=C2)C=C1)C(=O)C1=CC=CC=C1",
         "<i>N</i>,<i>N</i>'-(1,4-phenylene)bis(<i>N</i>-methylbenzamide)"},
        {"O=C(NC1=CC=C(NC(=O)C2=CN=CC=C2)C=C1)C1=CN=CC=C1",
         "<i>N</i>,<i>N</i>'-(1,4-phenylene)di(pyridine-3-carboxamide)"},
        {"O=C(NCCNC(=O)C1CCCCC1)C1CCCCC1", "<i>N</i>,<i>N</i>'-(ethane-1,2-diyl)di(cyclohexanecarboxamide)"},
        // A ring link with groups of its own is named from its polyol; a saturated heterocycle's
        // carboxamide takes "di" as any ring's does.
        {"CC1=CC(NC(=O)C2CCCC2)=C(NC(=O)C2CCCC2)C=C1",
         "<i>N</i>,<i>N</i>'-(4-methyl-1,2-phenylene)di(cyclopentanecarboxamide)"},
        {"ClC1=CC(NC(=O)C2CCCO2)=CC=C1NC(=O)C1CCCO1",
         "<i>N</i>,<i>N</i>'-(2-chloro-1,4-phenylene)di(oxolane-2-carboxamide)"},
        // Ring atoms drawn before their nitrogens: the acyl carbons are the units' own, not a
        // second link between each ring and its nitrogen.
        {"FC1=CC=C(C(=O)NCCCCCCCNC(=O)C2=CC=C(F)C=C2)C=C1",
         "<i>N</i>,<i>N</i>'-(heptane-1,7-diyl)bis(4-fluorobenzamide)"},
        {"FC1=C(C(=O)NC2=NON=C2NC(=O)C2=C(F)C=CC=C2)C=CC=C1",
         "<i>N</i>,<i>N</i>'-(1,2,5-oxadiazole-3,4-diyl)bis(2-fluorobenzamide)"},
        {"S1C(C(=O)NC2=CC3=C(C=C2NC(=O)C2=CC=CS2)C=CC=C3)=CC=C1",
         "<i>N</i>,<i>N</i>'-(naphthalene-2,3-diyl)di(thiophene-2-carboxamide)"},
    };
    ExpectMultipliedNames(cases);
    EXPECT_EQ(StructureToName_GetName(*Smiles("Cc1ccc(C(=O)NC(NC(=O)c2ccc(C)cc2)c2ccccc2)cc1")),
              "<i>N</i>,<i>N</i>'-(phenylmethylene)bis(4-methylbenzamide)");
    // A senior acid on the link makes its ring the parent: no amide units.
    std::string name;
    EXPECT_FALSE(SNNameMultiplicative(*Smiles("O=C(Nc1ccc(NC(=O)c2ccccc2)cc1C(=O)O)c1ccccc1"), name));
    EXPECT_EQ(StructureToName_GetName(*Smiles("O=C(Nc1ccc(NC(=O)c2ccccc2)cc1C(=O)O)c1ccccc1")),
              "2,5-dibenzamidobenzoic acid");
    // Amine units keep their own road: the ring holding both link ends is the diamine's parent.
    EXPECT_EQ(StructureToName_GetName(*Smiles("NC(=O)c1ccc(NCCNc2ccc(C(N)=O)cc2)cc1")),
              "4,4'-(ethane-1,2-diylbis(azanediyl))dibenzamide");
}

// Alike amides of open-chain acids (formamides too) linked at their nitrogens are laid out as
// units too, on a ring or a chain link, where the molecule's symmetry does not exchange them (a group on the
// link) as where it does; a group of the nitrogen stays with its unit. A link holding an acid or
// ester holds the senior group: no amide units, ring or chain.
TEST_F(SNAssemblyMultiplicativeTest, ChainAmideUnitsLinkedAtTheirNitrogens)
{
    StructureToName_GetConfig()->useTrivialNames = true;
    const snkit::NameCase cases[] = {
        {"CC(=O)NC1=CC=C(NC(C)=O)C([N+](=O)[O-])=C1", "<i>N</i>,<i>N</i>'-(2-nitro-1,4-phenylene)diacetamide"},
        {"CCC(=O)NC1=C(NC(=O)CC)C=C(C)C=C1", "<i>N</i>,<i>N</i>'-(4-methyl-1,2-phenylene)dipropanamide"},
        {"CC(C)CC(=O)NCC(C)NC(=O)CC(C)C", "<i>N</i>,<i>N</i>'-(propane-1,2-diyl)bis(3-methylbutanamide)"},
        {"CC(=O)NCC(C)(C)CCNC(C)=O", "<i>N</i>,<i>N</i>'-(2,2-dimethylbutane-1,4-diyl)diacetamide"},
        {"CN(C(C)=O)C1=CC=C(N(C)C(C)=O)C(Cl)=C1",
         "<i>N</i>,<i>N</i>'-(2-chloro-1,4-phenylene)bis(<i>N</i>-methylacetamide)"},
        {"CN1C(NC(C)=O)=C(NC(C)=O)C(=O)N(C)C1=O",
         "<i>N</i>,<i>N</i>'-(1,3-dimethyl-2,6-dioxo-1,2,3,6-tetrahydropyrimidine-4,5-diyl)diacetamide"},
        {"CC(=O)NC1=CC(NC(C)=O)=C(NC(C)=O)C=C1C",
         "<i>N</i>,<i>N</i>',<i>N</i>''-(5-methylbenzene-1,2,4-triyl)triacetamide"},
        // Formamide units, whose acyl carbon has no acid side.
        {"O=CNC1=CC=C(NC=O)C([N+](=O)[O-])=C1", "<i>N</i>,<i>N</i>'-(2-nitro-1,4-phenylene)diformamide"},
        {"CC1=CC=C(NC=O)C=C1NC=O", "<i>N</i>,<i>N</i>'-(4-methyl-1,3-phenylene)diformamide"},
        {"CC(CNC=O)NC=O", "<i>N</i>,<i>N</i>'-(propane-1,2-diyl)diformamide"},
        {"CN(C=O)C1=CC=C(N(C)C=O)C(Cl)=C1", "<i>N</i>,<i>N</i>'-(2-chloro-1,4-phenylene)bis(<i>N</i>-methylformamide)"},
        {"O=CNC1=CC=C(NC=O)C(NC=O)=C1", "<i>N</i>,<i>N</i>',<i>N</i>''-(benzene-1,2,4-triyl)triformamide"},
    };
    ExpectMultipliedNames(cases);
    const snkit::NameCase seniorLinks[] = {
        {"OC(=O)C(NC(C)=O)CCCCNC(C)=O", "<i>N</i><sup>2</sup>,<i>N</i><sup>6</sup>-diacetyl-<i>DL</i>-lysine"},
        {"CC(=O)NC(CCNC(C)=O)C(=O)OC", "methyl 2,4-diacetamidobutanoate"},
        {"OC(=O)C(NC(=O)C1=CC=CC=C1)CCCCNC(=O)C1=CC=CC=C1",
         "<i>N</i><sup>2</sup>,<i>N</i><sup>6</sup>-dibenzoyl-<i>DL</i>-lysine"},
    };
    for (const snkit::NameCase& c : seniorLinks) {
        auto mol = Smiles(c.smiles);
        std::string name;
        EXPECT_FALSE(SNNameMultiplicative(*mol, name)) << c.smiles << " " << name;
        EXPECT_EQ(StructureToName_GetName(*mol), c.name) << c.smiles;
    }
}

TEST_F(SNAssemblyMultiplicativeTest, FinderNamesTheLinksOfItsMultipliedCandidates)
{
    // The base-group finder names every substituent of a multiplied candidate; its link between
    // the units is now named by the link forms, so the finder no longer refuses these.
    StructureToName_GetConfig()->useTrivialNames = true;
    const char* const molecules[] = {
        "OCCOCCOCCOCCO",
        "CC(=O)C1=CC=C(C=C1)OC1=CC=C(C=C1)C(C)=O",
        "OC1=CC=CC=C1C=NN=CC1=CC=CC=C1O",
        "NC1=CC(=CC=C1O)[As]=[As]C1=CC=C(O)C(N)=C1",
        "CCN(CC(=O)O)CC(=O)O",
        // An azo group, a nitrogen with a group of its own, nitrogen ends bearing two units each,
        // a ring with three units, a substituted phenylene, a ring between azo ends.
        "CC(C)(C#N)N=NC(C)(C)C#N",
        "CCC(C)(C)N(CC(=O)O)CC(=O)O",
        "OC(=O)CN(CC(=O)O)CCN(CC(=O)O)CC(=O)O",
        "CCC(=O)c1cc(cc(c1)C(=O)CC)C(=O)CC",
        "N#CCc1cccc(CC#N)c1F",
        "Nc1ccc(/N=N/c2cccc(/N=N/c3ccc(N)cc3N)c2)c(N)c1",
    };
    for (const char* smiles : molecules) {
        auto mol = Smiles(smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        bool peptides = false;
        std::unique_ptr<SNParentHydride> parent;
        EXPECT_EQ(ThrownCode([&] { parent = SNNamedObjectFinder::IdentifyBaseGroup(&named, peptides, false); }), -1)
            << smiles;
        ASSERT_TRUE(parent) << smiles;
        EXPECT_GE(parent->GetDuplicateChains().size(), 1u) << smiles;
    }
}

}  // namespace

namespace {

// Units that carry the molecule's principal groups, as the multiplicative names give them: the
// first set is the base chain, each further one a duplicate chain with its own group.
class SNMultipliedGroupUnits : public SNNamedObject {
public:
    SNMultipliedGroupUnits(const vrMolecule& mol, std::vector<vrSet> units)
        : SNNamedObject(mol, &mol, nullptr)
        , m_units(std::move(units))
    {
    }
    int subTreesBuilt = 0;
    void BuildSubTree(SNSubTreeMap& tree, SNSubTreeAtoms& atoms, vrSet* into) const override
    {
        ++const_cast<SNMultipliedGroupUnits*>(this)->subTreesBuilt;
        SNNamedObject::BuildSubTree(tree, atoms, into);
    }

protected:
    bool TakesTrivialNames() const override { return false; }
    SNParentHydride* ChooseBaseChain() override
    {
        SNNamedObjectFinder finder(this, false);
        const bool principal = ChoosePrincipalKind(finder);
        SNParentHydride* parent = MakeParentHydride(this, m_units.front(), baseTypeNone);
        if (principal)
            AttachPrincipalGroup(*parent);
        for (size_t i = 1; i < m_units.size(); ++i) {
            SNParentHydride* unit = MakeParentHydride(this, m_units[i], baseTypeNone);
            if (principal)
                AttachPrincipalGroup(*unit);
            parent->AddDuplicateChain(unit, *GetMolecule().GetSymmetry(8192, 0));
        }
        return parent;
    }

private:
    std::vector<vrSet> m_units;
};

TEST_F(SNAssemblyMultiplicativeTest, StructureCheckOnUnitsWithPrincipalGroups)
{
    struct Case {
        const char* smiles;
        std::vector<vrSet> units;
        bool correct;
        bool subTree;
    };
    const Case cases[] = {
        // Alike units about one link: the classes prove it, no sub-tree is built.
        {"CC(=O)NCNC(C)=O", {Set({0, 1}), Set({6, 7})}, true, false},
        // Nothing joins the units: no linking part, no sub-tree.
        {"CC(O)=O.OC(=O)C", {Set({0, 1}), Set({5, 6})}, false, false},
        // A chloro group on one unit: the classes fail, and the link on the units' chains is
        // the middle of the sub-tree; with three units too.
        {"CC(=O)NCNC(=O)CCl", {Set({0, 1}), Set({6, 8})}, true, true},
        {"CC(=O)NC(NC(C)=O)NC(=O)CCl", {Set({0, 1}), Set({7, 8}), Set({11, 13})}, true, true},
        // A link on the units' amine nitrogens is a substituent of their principal groups, which
        // find it for the sub-tree.
        {"C1=CC=CC=C1NCNC1=CC=C(Cl)C=C1", {Set({0, 1, 2, 3, 4, 5}), Set({9, 10, 11, 12, 14, 15})}, true, true},
        {"CCNCNCCCl", {Set({0, 1}), Set({5, 6})}, true, true},
    };
    for (const Case& c : cases) {
        auto mol = Smiles(c.smiles);
        SNMultipliedGroupUnits units(*mol, c.units);
        units.Initialize();
        EXPECT_EQ(units.CheckIfMultiplicativeNameCorrect(), c.correct) << c.smiles;
        EXPECT_EQ(units.subTreesBuilt > 0, c.subTree) << c.smiles;
        // A proof that held is kept for its chain (the full name asks it after the multiplied
        // roads did); a rebuilt tree is proved anew.
        const int built = units.subTreesBuilt;
        EXPECT_EQ(units.CheckIfMultiplicativeNameCorrect(), c.correct) << c.smiles;
        EXPECT_EQ(units.subTreesBuilt, built) << c.smiles;
        units.Destroy(true);
        units.Initialize();
        EXPECT_EQ(units.CheckIfMultiplicativeNameCorrect(), c.correct) << c.smiles;
        EXPECT_EQ(units.subTreesBuilt > built, c.subTree) << c.smiles;
    }
}

}  // namespace

namespace {

class SNUnitsSetApartByTheirLinkTest : public snkit::AssembledNames {
protected:
    // What the general assembly's own object makes of the molecule as the engine prepares it:
    // whether its parent is the finder's multiplied parent, and whether the layout of units leaves
    // the molecule to it where the layout alone writes the same name.
    struct Road {
        bool findersUnits = false;
        bool layoutLeavesIt = false;
    };
    static Road RoadOf(const char* smiles)
    {
        Road road;
        const SNNameAssembler before = StructName::InstallNameAssembler([&](const vrMolecule& prepared) {
            SNNamedObject root(prepared, &prepared, nullptr);
            const std::string own = root.GetStructureName(false, nullptr, nullptr, nullptr);
            road.findersUnits =
                root.IsOnFindersMultipliedChains() && !root.GetParentBaseChain().GetDuplicateChains().empty();
            std::string taken, alone;
            bool left = false;
            road.layoutLeavesIt = !SNNameMultiplicative(prepared, taken, false, true, &left) && left &&
                SNNameMultiplicative(prepared, alone, false, true) && alone == own;
            return SNAssembleName(prepared);
        });
        Name(smiles);
        StructName::InstallNameAssembler(before);
        return road;
    }
};

// Alike units that only their link sets apart (its groups, ends the molecule's symmetry does not
// exchange, its own descriptors): the whole molecule's parent is the finder's multiplied parent,
// and the layout of units leaves the molecule to it, the name being the one the layout wrote.
TEST_F(SNUnitsSetApartByTheirLinkTest, TheFindersMultipliedParentNamesThem)
{
    const snkit::NameCase cases[] = {
        {"ClC(Cc1ccccc1)c1ccccc1", "1,1'-(1-chloroethane-1,2-diyl)dibenzene"},
        {"CC(c1ccc(Cl)cc1)Cc1ccc(Cl)cc1", "1,1'-(propane-1,2-diyl)bis(4-chlorobenzene)"},
        {"COC(c1ccc(Cl)cc1)c1ccc(Cl)cc1", "1,1'-(methoxymethylene)bis(4-chlorobenzene)"},
        {"ClC(Cl)(Cl)C(c1ccc(O)cc1)c1ccc(O)cc1", "4,4'-(2,2,2-trichloroethane-1,1-diyl)diphenol"},
        {"C[C@H](c1ccc(Cl)cc1)[C@@H](C)c1ccc(Cl)cc1",
         "1,1'-((2<i>R</i>,3<i>S</i>)-butane-2,3-diyl)bis(4-chlorobenzene)"},
        {"Oc1ccc(cc1)C(Cl)Cc1ccc(O)cc1", "4,4'-(1-chloroethane-1,2-diyl)diphenol"},
        {"C[C@H](c1ccc(O)cc1)[C@@H](C)c1ccc(O)cc1", "4,4'-((2<i>R</i>,3<i>S</i>)-butane-2,3-diyl)diphenol"},
    };
    Expect(cases);
    for (const auto& c : cases)
        EXPECT_TRUE(RoadOf(c.smiles).findersUnits) << c.smiles;
    // The layout finds units on a link there and leaves them, its own name being the same; the
    // meso link it never lays out.
    for (const char* smiles :
         {"ClC(Cc1ccccc1)c1ccccc1", "CC(c1ccc(Cl)cc1)Cc1ccc(Cl)cc1", "ClC(Cl)(Cl)C(c1ccc(O)cc1)c1ccc(O)cc1"})
        EXPECT_TRUE(RoadOf(smiles).layoutLeavesIt) << smiles;
    ExpectReadBack(
        {"ClC(Cc1ccccc1)c1ccccc1", "COC(c1ccc(Cl)cc1)c1ccc(Cl)cc1", "C[C@H](c1ccc(Cl)cc1)[C@@H](C)c1ccc(Cl)cc1"});
}

// Amine units on an aryl-substituted methylene: each tertiary amine is matched once per carbon it
// holds, and the units carry the match on their own ring; one nitrogen between two rings is no
// group of each.
TEST_F(SNUnitsSetApartByTheirLinkTest, AmineUnitsOnAnArylMethylene)
{
    const snkit::NameCase cases[] = {
        {"CN(C)c1ccc(cc1)C(c1ccc(cc1)[N+](=O)[O-])c1ccc(cc1)N(C)C",
         "4,4'-((4-nitrophenyl)methylene)bis(<i>N</i>,<i>N</i>-dimethylaniline)"},
        {"CN(C)c1ccc(cc1)C(c1ccccc1Cl)c1ccc(cc1)N(C)C",
         "4,4'-((2-chlorophenyl)methylene)bis(<i>N</i>,<i>N</i>-dimethylaniline)"},
        {"CCN(CC)c1ccc(cc1)C(c1ccccc1)c1ccc(cc1)N(CC)CC",
         "4,4'-(phenylmethylene)bis(<i>N</i>,<i>N</i>-diethylaniline)"},
    };
    Expect(cases);
    ExpectNamesReadBack(cases);
    for (const auto& c : cases)
        EXPECT_TRUE(RoadOf(c.smiles).findersUnits) << c.smiles;
    EXPECT_EQ(Name("c1ccccc1Nc1ccccc1"), "<i>N</i>-phenylaniline");
}

// What the finder's multiplied parent does not take: descriptors on the units. Open-chain units
// on a 9,10-dihydrophenanthrene's 2 and 6 that its symmetry does not pair carry every principal
// group: the finder's units are the parent, handed over as it chose them.
TEST_F(SNUnitsSetApartByTheirLinkTest, UnitsOrSkeletonsTheLinkDoesNotExplain)
{
    EXPECT_FALSE(RoadOf("C1=C[C@@H](O[C@H]2C=CCC2)CC1").findersUnits);
    // A link whose paths to the units read alike about its ring system multiplies them, the
    // ring system's own ends told apart ("naphthalene-1,2-diyl").
    EXPECT_TRUE(RoadOf("OC(=O)c1ccc(N=Nc2ccc3ccccc3c2N=Nc2ccc(C(O)=O)cc2)cc1").findersUnits);
    const snkit::NameCase cases[] = {
        {"CC(=O)C1=CC2=C(C=C1)C3=C(CC2)C=C(O)C(=C3)C(C)=O",
         "1,1'-(7-hydroxy-9,10-dihydrophenanthrene-2,6-diyl)di(ethan-1-one)"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
