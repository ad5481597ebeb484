// The naming word lists: group kinds, multiplying prefixes and numerals, element words and
// seniorities, and the text services of name assembly.

#include "snTestKit.h"

#include "sn_basetype.h"
#include "sn_elements.h"
#include "sn_exception.h"
#include "sn_numerals.h"
#include "sn_text.h"

#include <algorithm>

namespace {

using snkit::ThrownCode;

TEST(SNBaseType, TextsReadAsTheirKindsExactly)
{
    const struct {
        const char* text;
        molecularBaseType kind;
    } cases[] = {
        {"baseTypeAnion", baseTypeAnion},
        {"Anion", baseTypeAnion},
        {"anion", baseTypeNone},
        {"Anion ", baseTypeNone},
        {"", baseTypeNone},
        {"None", baseTypeNone},
        {"Chalcogen Ester Halide", baseTypeChalcogenEster},
        {"baseTypeHalogenPseudoHalide", baseTypeHeteroPseudoHalide},
        {"Imidic Ester", baseTypeImidicEster},
        {"baseTypeChalcogenImine", baseTypeChalcogenImine},
        {"baseTypeAminoAcid", baseTypeNone},
        {"baseTypeHeteroatomOxide", baseTypeNone},
        {"baseTypePhosphorane", baseTypeNone},
        {"Aldoxime", baseTypeAldehydeOxime},
        {"baseTypePeroxide", baseTypePeroxide},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.kind, GetBaseTypeFromString(c.text)) << '"' << c.text << '"';
}

TEST(SNBaseType, KindsShowTheirDisplayNamesOrNone)
{
    const struct {
        int kind;
        const char* name;
    } cases[] = {
        {44, "Chalcogen Ester"},
        {72, "Hetero Pseudo Halide"},
        {42, "Imidic Ester"},
        {73, "Formazan (Amide)"},
        {97, "None"},
        {109, "None"},
        {25, "None"},
        {90, "None"},
        {100, "None"},
        {103, "None"},
        {250, "None"},
        {0, "None"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name, GetBaseTypeString(static_cast<molecularBaseType>(c.kind))) << c.kind;
    // The seniority of the kinds is their order.
    EXPECT_LT(baseTypeCarboxylicAcid, baseTypeAldehyde);
    EXPECT_LT(baseTypeAlcohol, baseTypeAmine);
}

TEST(SNNumerals, MultiplyingPrefixes)
{
    const struct {
        int n;
        const char* prefix;
    } cases[] = {
        {0, ""},
        {1, ""},
        {2, "di"},
        {3, "tri"},
        {4, "tetra"},
        {10, "deca"},
        {11, "undeca"},
        {12, "dodeca"},
        {13, "trideca"},
        {20, "icosa"},
        {21, "henicosa"},
        {22, "docosa"},
        {23, "tricosa"},
        {31, "hentriaconta"},
        {99, "nonanonaconta"},
        {100, "hecta"},
        {101, "henhecta"},
        {110, "decahecta"},
        {111, "undecahecta"},
        {120, "icosahecta"},
        {123, "tricosahecta"},
        {1001, "henkilia"},
        {1100, "hectakilia"},
        {4000, "tetralia"},
        {9999, "nonanonacontanonactanonalia"},
        {-1, "%1003%"},
        {10000, "%1005%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.prefix, GetMultiplicityPrefix(c.n, false)) << c.n;
    EXPECT_EQ("mono", GetMultiplicityPrefix(1, true));
    EXPECT_EQ("", GetMultiplicityPrefix(0, true));
    EXPECT_EQ(36u, GetMultiplicityPrefixes().size());
}

TEST(SNNumerals, KisAndLatinPrefixes)
{
    const struct {
        int n;
        const char* kis;
    } kis[] = {{0, ""},
               {1, ""},
               {2, "bis"},
               {3, "tris"},
               {4, "tetrakis"},
               {11, "undecakis"},
               {21, "henicosakis"},
               {-1, ""},
               {10000, "%1005%kis"}};
    for (const auto& c : kis)
        EXPECT_EQ(c.kis, GetKisMultiplicityPrefix(c.n)) << c.n;
    const struct {
        int n;
        const char* latin;
    } latin[] = {{1, ""}, {2, "bi"}, {3, "ter"}, {4, "quater"}, {13, "trideci"}, {14, "%1037%"}, {0, "%1037%"}};
    for (const auto& c : latin)
        EXPECT_EQ(c.latin, GetLatinMultiplicityPrefix(c.n)) << c.n;
}

TEST(SNNumerals, RomanNumeralsFrom1To3999)
{
    const struct {
        int n;
        const char* roman;
    } cases[] = {{1, "I"},     {4, "IV"},   {9, "IX"},         {14, "XIV"},  {40, "XL"},         {90, "XC"},
                 {99, "XCIX"}, {400, "CD"}, {1994, "MCMXCIV"}, {2000, "MM"}, {3999, "MMMCMXCIX"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.roman, GetRoman(c.n)) << c.n;
    for (int n : {0, -3, 4000})
        EXPECT_EQ(1013, ThrownCode([n] { GetRoman(n); })) << n;
}

TEST(SNNumerals, CIPWordsInItalics)
{
    EXPECT_EQ("<i>R</i>", GetAtomStereoString(vrCIPAtomTypes::R));
    EXPECT_EQ("<i>S</i>", GetAtomStereoString(vrCIPAtomTypes::S));
    EXPECT_EQ("<i>r</i>", GetAtomStereoString(vrCIPAtomTypes::r));
    EXPECT_EQ("<i>s</i>", GetAtomStereoString(vrCIPAtomTypes::s));
    EXPECT_EQ("%1047%", GetAtomStereoString(vrCIPAtomTypes::None));
    EXPECT_EQ("<i>E</i>", GetBondStereoString(vrCIPBondTypes::E));
    EXPECT_EQ("<i>Z</i>", GetBondStereoString(vrCIPBondTypes::Z));
    EXPECT_EQ("%1048%", GetBondStereoString(vrCIPBondTypes::Undetermined));
}

TEST(SNElements, FamiliesAndWordsByElement)
{
    EXPECT_TRUE(GetChalcogenSet().IsMem(52));
    EXPECT_FALSE(GetChalcogenSet().IsMem(84));
    EXPECT_TRUE(GetMetals().IsMem(30));
    EXPECT_TRUE(GetMetals().IsMem(13));
    EXPECT_FALSE(GetMetals().IsMem(50));
    EXPECT_EQ(5, GetHalogenSet().Count());
    EXPECT_TRUE(GetHeterochainTerminators().IsMem(81));

    EXPECT_EQ("astato", GetHalogenSubstitutionName(85));
    EXPECT_EQ("astata", GetHeteroatomSubstitutionName(85, false));
    EXPECT_EQ("chlorido", GetHalogenInfixName(17));
    EXPECT_EQ("%1016%", GetHalogenFunctionalClassName(8));
    EXPECT_EQ("polonide", GetChalcogenFunctionalClassName(84));
    EXPECT_EQ("%1119%", GetChalcogenFunctionalClassName(7));
    EXPECT_EQ("", GetChalcogenBaseName(8));
    EXPECT_EQ("seleno", GetChalcogenBaseName(34));
    EXPECT_EQ(1020, ThrownCode([] { GetChalcogenBaseName(7); }));

    const struct {
        int element;
        bool hydride;
        const char* stem;
    } stems[] = {{16, false, "sulfa"}, {16, true, "sulfan"}, {8, true, "oxidan"},   {15, true, "phosphi"},
                 {7, false, "aza"},    {1, false, "%1034%"}, {17, false, "chloro"}, {26, false, "ferra"}};
    for (const auto& c : stems)
        EXPECT_EQ(c.stem, GetHeteroatomSubstitutionName(c.element, c.hydride)) << c.element;
    EXPECT_EQ("%1034%", GetHeteroatomReplacementName(104));
    EXPECT_EQ("lawrenca", GetHeteroatomReplacementName(103));

    EXPECT_EQ("deuterium", GetHydrogenName(2));
    EXPECT_EQ("tritium", GetHydrogenName(3));
    EXPECT_EQ("hydrogen", GetHydrogenName(4));
}

TEST(SNElements, RadicalNamesFromTheElementTable)
{
    vrEnsureElementTable();
    const struct {
        int element;
        const char* name;
    } cases[] = {{27, "cobaltio"}, {16, "sulfurio"}, {13, "aluminio"}, {11, "sodio"}, {17, "chlorio"},
                 {5, "borio"},     {78, "platinio"}, {80, "mercurio"}, {7, "amino"},  {26, "ferrio"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.name, GetHeteroatomRadicalName(c.element)) << c.element;
    EXPECT_EQ(1206, ThrownCode([] { GetHeteroatomRadicalName(110); }));
    EXPECT_EQ(1206, ThrownCode([] { GetHeteroatomRadicalName(-1); }));
}

TEST(SNElements, SeniorityTables)
{
    EXPECT_EQ(0, GetHeteroatomStandardBondingNumber(1));
    EXPECT_EQ(3, GetHeteroatomStandardBondingNumber(83));
    EXPECT_EQ(1035, GetHeteroatomStandardBondingNumber(110));
    EXPECT_EQ(1035, GetHeteroatomStandardBondingNumber(-1));
    EXPECT_EQ(999, GetBaseChainHeteroatomSeniority(6));
    EXPECT_EQ(999, GetBaseChainHeteroatomSeniority(0));
    EXPECT_EQ(1035, GetHeterocycleHeteroatomSeniority(0));
    EXPECT_EQ(99999, GetHeterocycleHeteroatomSeniority(110));
    EXPECT_EQ(0, AlternatingHeteroPriority(86));
    EXPECT_EQ(0, AlternatingHeteroPriority(6));
    EXPECT_LT(AlternatingHeteroPriority(8), AlternatingHeteroPriority(7));

    // Heterocycles: F > Cl > Br > I > At > O > S > Se > Te > Po > H > N > P ...
    std::vector<int> senior;
    for (const auto& [rank, element] : GetHeterocycleHeteroatomPriority())
        senior.push_back(element);
    ASSERT_EQ(109u, senior.size());
    EXPECT_EQ((std::vector<int>{9, 17, 35, 53, 85, 8, 16, 34, 52, 84, 1, 7, 15}),
              std::vector<int>(senior.begin(), senior.begin() + 13));
    EXPECT_EQ(86, senior.back());
    // Chains: N > P > As > Sb > Bi > Si ... > O > S > Se > Te; carbon is last.
    std::vector<int> chain;
    for (const auto& [rank, element] : GetHeterochainHeteroatomPriority())
        chain.push_back(element);
    ASSERT_EQ(108u, chain.size());
    EXPECT_EQ((std::vector<int>{7, 15, 33, 51, 83, 14}), std::vector<int>(chain.begin(), chain.begin() + 6));
    EXPECT_EQ(6, chain.back());
    const auto o = std::find(chain.begin(), chain.end(), 8);
    EXPECT_EQ((std::vector<int>{8, 16, 34, 52, 84}), std::vector<int>(o, o + 5));

    EXPECT_EQ(1, GetRingFusionHeteroatomSeniority().at(7));
    EXPECT_EQ(9, GetRingFusionHeteroatomSeniorityPlus().at(7));
    EXPECT_EQ(0u, GetRingFusionHeteroatomSeniority().count(6));
}

TEST(SNElements, PreferredHeteroatomsOfAnAtomSet)
{
    vrEnsureElementTable();
    vrMolecule mol;
    for (int element : {6, 6, 7, 6, 6, 8, 6, 8})
        mol.AddAtom(vrMolecule::MakeAtom(element, 0, 0, 0));
    vrSet atoms;
    for (int a : {2, 5, 7})
        atoms.SetMem(a);
    EXPECT_EQ(7, GetPreferredHeteroatom(mol, atoms));
    EXPECT_EQ(2, GetLeastPreferredHeteroatom(mol, atoms));
    atoms.SetMem(0);
    EXPECT_EQ(0, GetLeastPreferredHeteroatom(mol, atoms));  // carbon ranks 17, below nitrogen
    EXPECT_EQ(1105, ThrownCode([&] { GetPreferredHeteroatom(mol, vrSet()); }));
    EXPECT_EQ(1106, ThrownCode([&] { GetLeastPreferredHeteroatom(mol, vrSet()); }));
}

class SNText : public ::testing::Test {
protected:
    void SetUp() override { StructureToName_Dispose(); }
    void TearDown() override { StructureToName_Dispose(); }
    void Nested(bool on) { StructureToName_GetConfig()->nestedEnclosingMarks = on; }
};

TEST_F(SNText, KindsOfEnclosingMarks)
{
    EXPECT_EQ(0, ENCLOSING_MARK::GetType('('));
    EXPECT_EQ(0, ENCLOSING_MARK::GetType(')'));
    EXPECT_EQ(1, ENCLOSING_MARK::GetType(']'));
    EXPECT_EQ(2, ENCLOSING_MARK::GetType('{'));
    EXPECT_EQ(3, ENCLOSING_MARK::GetType('x'));
    EXPECT_EQ(nullptr, ENCLOSING_MARK::GetOpen(3));
    EXPECT_STREQ("}", ENCLOSING_MARK::GetClose(2));
    Nested(true);
    EXPECT_EQ(0, ENCLOSING_MARK::GetNextType(2));
    EXPECT_EQ(1, ENCLOSING_MARK::GetNextType(0));
    EXPECT_EQ(0, ENCLOSING_MARK::GetNextType(7));
    Nested(false);
    for (int kind : {0, 1, 2, 7})
        EXPECT_EQ(0, ENCLOSING_MARK::GetNextType(kind));

    const char* text = "a(b)c";
    EXPECT_EQ(text + 3, GetLastCloseParen(text));
    EXPECT_EQ(nullptr, GetLastCloseParen(""));
    EXPECT_EQ(nullptr, GetLastCloseParen(nullptr));
    EXPECT_EQ(nullptr, GetLastCloseParen("abc"));
}

TEST_F(SNText, TheMarkThatWrapsAText)
{
    const struct {
        const char* text;
        int nested;
    } cases[] = {
        {"2-(3-methylbutyl)", 1}, {"[2-(methyl)ethyl]", 2},   {"[1,3]oxazol-2-yl", 0}, {"ethyl", 0},
        {"2-methyl)", 1},         {"{2-[(methyl)]ethyl}", 0},
    };
    for (bool on : {true, false}) {
        Nested(on);
        for (const auto& c : cases)
            EXPECT_EQ(on ? c.nested : 0, GetEnclosingMarkType(std::string(c.text))) << c.text << " nested " << on;
    }
}

TEST_F(SNText, TheLambdaConvention)
{
    std::string text = "old";
    GetLambda(5, text);
    EXPECT_EQ("<font face=\"Symbol\">l</font><sup>5</sup>", text);
    StructureToName_GetConfig()->symbolFontMarkup = false;
    GetLambda(5, text);
    EXPECT_EQ("lambda5", text);
    EXPECT_EQ("lambda", GetLambdaPrefix());
}

TEST_F(SNText, TagsAreConsumedOnlyWithRoomForTheirContent)
{
    std::vector<int> open;
    int position = 0;
    ProcessTags("<i>N</i>", position, open);
    EXPECT_EQ(3, position);
    EXPECT_EQ((std::vector<int>{0}), open);

    open.clear();
    position = 0;
    const std::string empty = "<i></i>";
    ProcessTags(empty, position, open);
    EXPECT_EQ(0, position);
    position = 3;
    ProcessTags(empty, position, open);
    EXPECT_EQ(7, position);
    EXPECT_TRUE(open.empty());

    position = 0;
    ProcessTags("<font face=\"Symbol\">l</font>", position, open);
    EXPECT_EQ(0, position);
}

TEST_F(SNText, ACompoundPrefixIsKeyedByTheLettersOfItsWholeName)
{
    // Multiplying prefixes inside a compound prefix count; locants (a locant's letter too), marks,
    // italic descriptors and stereo markers do not.
    const struct {
        const char* text;
        const char* letters;
    } cases[] = {
        {"trifluoromethyl)benzyl", "trifluoromethylbenzyl"},
        {"bis(2-chloroethyl)amino", "bischloroethylamino"},
        {"ethoxy-4-methoxybenzyl", "ethoxymethoxybenzyl"},
        {"<i>tert</i>-butylphenyl", "butylphenyl"},
        {"chloro-<i>N</i>,<i>N</i>-dimethyl", "chlorodimethyl"},
        {"benzo[<i>d</i>][1,3]dioxol-5-yl", "benzodioxolyl"},
        {"((2<i>R</i>)-2-methylbutyl)amino", "methylbutylamino"},
        {"hydroxy-7a-methyl-1a,2,3a,6a-tetrahydro", "hydroxymethyltetrahydro"},
        {"dimethyl-4b,5,6,10a-tetrahydrophenanthren-4a-yl", "dimethyltetrahydrophenanthrenyl"},
        // The lambda of a bonding number is a Greek letter, no "l" of the name.
        {"dioxo-1<font face=\"Symbol\">l</font><sup>6</sup>-thiolan-3-yl", "dioxothiolanyl"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SNLettersOfCompoundPrefix(c.text), c.letters) << c.text;
    // Keys of plain names are the names; a name with marks or a leading italic descriptor is keyed
    // by its letters, its text breaking ties.
    EXPECT_EQ(SNCitationOrderKey("methyl"), "methyl");
    EXPECT_EQ(SNCitationOrderKey("<i>tert</i>-butoxy"), std::string("butoxy\x01<i>tert</i>-butoxy"));
    EXPECT_LT(SNCitationOrderKey("hydroxymethyl"), SNCitationOrderKey("hydroxymethyltetrahydro"));
}

TEST_F(SNText, AlphanumericalOrderOfSubstituentNames)
{
    const AlphaNumericalSort before;
    const struct {
        const char* first;
        const char* second;
    } ordered[] = {
        {"ethyl", "methyl"},
        {"Methyl", "ethyl"},
        {"methyl", "methyl2"},
        {"butyl", "<i>tert</i>-butyl"},
        {"<i>sec</i>-butyl", "<i>tert</i>-butyl"},
        {"chloro", "2-chloro"},
        {"a[b", "a(b"},
        {"1-methyl", "2-methyl"},
        {"2,3-methyl", "2-methyl"},  // a comma comes before a hyphen
    };
    for (const auto& c : ordered) {
        EXPECT_TRUE(before(c.first, c.second)) << c.first << " < " << c.second;
        EXPECT_FALSE(before(c.second, c.first)) << c.second << " !< " << c.first;
    }
    EXPECT_FALSE(before("propyl", "propyl"));

    std::vector<std::string> names = {"methyl", "<i>tert</i>-butyl", "2-chloro", "ethyl", "chloro", "butyl"};
    std::sort(names.begin(), names.end(), before);
    EXPECT_EQ((std::vector<std::string>{"butyl", "chloro", "ethyl", "methyl", "<i>tert</i>-butyl", "2-chloro"}), names);
}

}  // namespace

TEST(SNPrefixedNameJoin, PrefixesBeforeAParentThatOpensWithALocantMarkOrItalicsTakeAHyphen)
{
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"<i>N</i>-phenyl", "<i>DL</i>-prolinamide"}, "<i>N</i>-phenyl-<i>DL</i>-prolinamide"},
        {{"<i>N</i>,<i>N</i>-dimethyl", "<i>L</i>-prolinamide"}, "<i>N</i>,<i>N</i>-dimethyl-<i>L</i>-prolinamide"},
        {{"<i>N</i>-(4-chlorophenyl)", "<i>D</i>-alaninamide"}, "<i>N</i>-(4-chlorophenyl)-<i>D</i>-alaninamide"},
        {{"<i>N</i>-methyl", "1<i>H</i>-indol-5-amine"}, "<i>N</i>-methyl-1<i>H</i>-indol-5-amine"},
        {{"<i>N</i>-methyl", "benzamide"}, "<i>N</i>-methylbenzamide"},
        // Already set off, or nothing in front: no second hyphen.
        {{"2-chloro-", "<i>L</i>-alanine"}, "2-chloro-<i>L</i>-alanine"},
        {{"", "<i>L</i>-alanine"}, "<i>L</i>-alanine"},
    };
    for (const auto& [in, expected] : cases)
        EXPECT_EQ(SNPrefixedName(in.first, in.second), expected) << in.first << " + " << in.second;
}

TEST(SNYlideneNameOfKetoneText, PlainLocantsOneForEachKetoneAndThatSuffixOnly)
{
    const std::pair<std::pair<const char*, int>, const char*> cases[] = {
        {{"cyclohexane-1,4-dione", 2}, "cyclohexane-1,4-diylidene"},
        {{"cyclohexa-2,5-diene-1,4-dione", 2}, "cyclohexa-2,5-diene-1,4-diylidene"},
        {{"5,5-dimethylcyclohexane-1,3-dione", 2}, "5,5-dimethylcyclohexane-1,3-diylidene"},
        {{"cyclohexane-1,3,5-trione", 3}, "cyclohexane-1,3,5-triylidene"},
        // Another count of ketones, locants or another ending: no ylidene name.
        {{"cyclohexane-1,4-dione", 3}, ""},
        {{"cyclohexane-1,3,5-trione", 2}, ""},
        {{"cyclohexane-1-dione", 2}, ""},
        {{"cyclohexanedione", 2}, ""},
        {{"cyclohexane--dione", 2}, ""},
        {{"-dione", 2}, ""},
        {{"naphthalene-1,4(2H)-dione", 2}, ""},
        {{"cyclohexane-1,4-dione oxime", 2}, ""},
        {{"cyclohexan-1-one", 1}, "cyclohexan-1-ylidene"},
    };
    for (const auto& [in, expected] : cases)
        EXPECT_EQ(SNYlideneNameOfKetone(in.first, in.second), expected) << in.first << " " << in.second;
}
