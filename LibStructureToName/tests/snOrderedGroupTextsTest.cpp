// The texts one ordered list of substituent groups adds to a name: the five prefix texts (the
// entries on the skeleton, those on principal-group atoms, the leading entry's locants and
// multiplier, the whole prefix), the multiplying prefix of alike substituents and the filter that
// keeps the heteroatom oxides of a whole molecule for the oxide term.

#include "snTestKit.h"

#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"
#include "sn_principalGroup.h"

#include <string>
#include <vector>

namespace {

using snkit::Smiles;

class SNOrderedGroupTextsTest : public snkit::AssembledNames { };

// A whole molecule named as usual, whose group lists can then be named again into fresh texts.
class OrderedGroupsProbe : public SNNamedObject {
public:
    explicit OrderedGroupsProbe(const vrMolecule& mol)
        : SNNamedObject(mol, &mol, nullptr)
    {
        m_name = GetStructureName(false, nullptr, nullptr, nullptr);
        GetParentBaseChain().LoadSubstituentsByAlphabeticalCitationName(ordinary, bridging, outFront);
    }
    using SNNamedObject::ComposeLeadingEntry;
    using SNNamedObject::GetEntryLocants;
    using SNNamedObject::NameOrderedSubstituentGroup;

    // The five texts of one run over a group list, each as the run leaves it.
    struct Texts {
        std::string skeleton, principalGroup, forwardLocants, forwardMultipliers, whole;
    };
    Texts Run(const std::vector<SNParentHydride::SNSubstituentsByName>& groups, molecularBaseType filter = baseTypeNone)
    {
        Texts texts;
        NameOrderedSubstituentGroup(groups, texts.skeleton, texts.principalGroup, texts.forwardLocants,
                                    texts.forwardMultipliers, texts.whole, filter);
        return texts;
    }
    // The substituent objects of the parent's ordinary (or out-front) groups that bear the name
    // given.
    std::vector<SNNamedObjectSubstituent*> FindAll(const std::string& full, bool inFront = false)
    {
        std::vector<SNNamedObjectSubstituent*> alike;
        for (const auto& group : inFront ? outFront : ordinary)
            if (auto found = group.find(full); found != group.end())
                for (const SNParentSubstituent* one : found->second)
                    alike.push_back(dynamic_cast<SNNamedObjectSubstituent*>(const_cast<SNParentSubstituent*>(one)));
        return alike;
    }
    // The locants the entry of that name cites, "?" where there is no such entry.
    std::string EntryLocantsOf(const std::string& full)
    {
        const std::vector<SNNamedObjectSubstituent*> alike = FindAll(full);
        return alike.empty() ? "?" : GetEntryLocants(alike, ordinary.size() == 1);
    }
    SNNamedObjectSubstituent* Find(const std::string& full)
    {
        const std::vector<SNNamedObjectSubstituent*> alike = FindAll(full);
        return alike.empty() ? nullptr : alike.front();
    }

    std::string m_name;
    std::vector<SNParentHydride::SNSubstituentsByName> ordinary, bridging, outFront;
};

TEST_F(SNOrderedGroupTextsTest, MultiplierOfAlikeSubstituents)
{
    // Of one substituent no multiplier; di, tri ... for plain ones; bis, tris ... and marks for
    // substituted ones, and for three to nine decyl groups, which "tridecyl" would misread as one
    // C13 chain.
    struct MultiplierCase {
        const char* smiles;
        const char* substituent;
        int count;
        const char* multiplier;
        bool enclosed;
    };
    const MultiplierCase cases[] = {
        {"CCCCCCCCCCC1=CC=C(CCCCCCCCCC)C=C1", "decyl", 1, "", false},
        {"CCCCCCCCCCC1=CC=C(CCCCCCCCCC)C=C1", "decyl", 2, "di", false},
        {"CCCCCCCCCCC1=CC=C(CCCCCCCCCC)C=C1", "decyl", 3, "tris", true},
        {"CCCCCCCCCCC1=CC=C(CCCCCCCCCC)C=C1", "decyl", 9, "nonakis", true},
        {"CCCCCCCCCCC1=CC=C(CCCCCCCCCC)C=C1", "decyl", 10, "deca", false},
        {"CC(C)(C)C1=CC(C(C)(C)C)=CC=C1", "<i>tert</i>-butyl", 2, "di", false},
        {"ClCCC1=CC=C(CCCl)C=C1", "2-chloroethyl", 2, "bis", true},
        {"ClCCC1=CC=C(CCCl)C=C1", "2-chloroethyl", 4, "tetrakis", true},
    };
    for (const MultiplierCase& c : cases) {
        auto mol = Smiles(c.smiles);
        OrderedGroupsProbe named(*mol);
        SNNamedObjectSubstituent* substituent = named.Find(c.substituent);
        ASSERT_NE(substituent, nullptr) << c.smiles << " " << c.substituent;
        std::string multiplier = "left over";
        EXPECT_EQ(named.GetNameMultiplicity(*substituent, c.count, multiplier), c.enclosed)
            << c.substituent << " x" << c.count;
        EXPECT_EQ(multiplier, c.multiplier) << c.substituent << " x" << c.count;
    }
    ExpectNamesReadBack({
        {"CCCCCCCCCCc1cc(CCCCCCCCCC)cc(CCCCCCCCCC)c1", "1,3,5-tris(decyl)benzene"},
        {"CCCCCCCCCCc1ccc(CCCCCCCCCC)cc1", "1,4-didecylbenzene"},
        {"CC(C)(C)c1cc(C(C)(C)C)cc(C(C)(C)C)c1", "1,3,5-tri-<i>tert</i>-butylbenzene"},
        // A prefix that begins with the multiplier itself.
        {"OC(=O)c1cc([SiH2][SiH3])cc([SiH2][SiH3])c1", "3,5-bis(disilanyl)benzoic acid"},
        {"OC(=O)c1cc(PP)cc(PP)c1", "3,5-bis(diphosphanyl)benzoic acid"},
    });
}

TEST_F(SNOrderedGroupTextsTest, EmptyListLeavesTheTextsAlone)
{
    auto mol = Smiles("ClC1=CC=C(C)C=C1");
    OrderedGroupsProbe named(*mol);
    OrderedGroupsProbe::Texts texts{"a", "b", "c", "d", "e"};
    named.NameOrderedSubstituentGroup({}, texts.skeleton, texts.principalGroup, texts.forwardLocants,
                                      texts.forwardMultipliers, texts.whole, baseTypeNone);
    EXPECT_EQ(texts.skeleton + texts.principalGroup + texts.forwardLocants + texts.forwardMultipliers + texts.whole,
              "abcde");
}

TEST_F(SNOrderedGroupTextsTest, LeadingEntryAndDistribution)
{
    // The leading entry's locants and multiplier go forward, with its opening mark and its
    // substituent's own descriptors, leading locants and multiplier ("di-<i>tert</i>-"), the rest
    // of its name into the whole prefix; an enclosing multiplier stays with its marks; the entries
    // on principal-group atoms ("N,N-") and the leading one go to the principal-group text, the
    // others to the skeleton text. The namers of amides and esters take the leading entry whole.
    struct LeadingCase {
        const char* smiles;
        const char* name;
        const char* skeleton;
        const char* principalGroup;
        const char* forwardLocants;
        const char* forwardMultipliers;
        const char* whole;
    };
    const LeadingCase cases[] = {
        {"OC1=C(Cl)C=C(C=C1[N+]([O-])=O)[N+]([O-])=O", "2-chloro-4,6-dinitrophenol", "-4,6-dinitro", "chloro", "2-", "",
         "chloro-4,6-dinitro"},
        {"CC(C)(C)C1=CC(C(C)(C)C)=CC=C1", "1,3-di-<i>tert</i>-butylbenzene", "", "butyl", "1,3-", "di-<i>tert</i>-",
         "butyl"},
        // The leading substituent's own leading texts and the opening mark go forward too.
        {"OC(=O)C1=CC=C(CCCl)C=C1", "4-(2-chloroethyl)benzoic acid", "", "chloroethyl)", "4-(2-", "", "chloroethyl)"},
        {"OC(=O)C1=CC=C(C=C1)C(F)(F)F", "4-(trifluoromethyl)benzoic acid", "", "fluoromethyl)", "4-(", "tri",
         "fluoromethyl)"},
        {"OC(=O)C1=CC=C(SC)C=C1", "4-(methylsulfanyl)benzoic acid", "", "methylsulfanyl)", "4-(", "",
         "methylsulfanyl)"},
        {"CCCCCCCCCCC1=CC(CCCCCCCCCC)=CC(CCCCCCCCCC)=C1", "1,3,5-tris(decyl)benzene", "", "tris(decyl)", "1,3,5-", "",
         "tris(decyl)"},
        {"CN(C)C1=CC=C(Cl)C=C1", "4-chloro-<i>N</i>,<i>N</i>-dimethylaniline", "", "chloro-<i>N</i>,<i>N</i>-dimethyl",
         "4-", "", "chloro-<i>N</i>,<i>N</i>-dimethyl"},
        {"C[Si](C)(C)C1=CC=CC=C1", "trimethyl(phenyl)silane", "methyl(phenyl)", "", "", "tri", "methyl(phenyl)"},
    };
    for (const LeadingCase& c : cases) {
        auto mol = Smiles(c.smiles);
        OrderedGroupsProbe named(*mol);
        EXPECT_EQ(named.m_name, c.name);
        const OrderedGroupsProbe::Texts texts = named.Run(named.ordinary);
        EXPECT_EQ(texts.skeleton, c.skeleton) << c.name;
        EXPECT_EQ(texts.principalGroup, c.principalGroup) << c.name;
        EXPECT_EQ(texts.forwardLocants, c.forwardLocants) << c.name;
        EXPECT_EQ(texts.forwardMultipliers, c.forwardMultipliers) << c.name;
        EXPECT_EQ(texts.whole, c.whole) << c.name;
    }
    ExpectNamesReadBack({
        {"CNC(=O)c1ccc(CCCl)cc1", "4-(2-chloroethyl)-<i>N</i>-methylbenzamide"},
        {"CNC(=O)c1ccc(cc1)C(F)(F)F", "<i>N</i>-methyl-4-(trifluoromethyl)benzamide"},
        {"CN(C)S(=O)(=O)c1ccc(cc1)C(F)(F)F", "<i>N</i>,<i>N</i>-dimethyl-4-(trifluoromethyl)benzene-1-sulfonamide"},
        {"CCOC(=O)c1ccc(cc1)C(F)(F)F", "ethyl 4-(trifluoromethyl)benzoate"},
    });
}

TEST_F(SNOrderedGroupTextsTest, SubstituentLeadingEntryLiftsItsOwnForwardTexts)
{
    // Inside a substituent, the leading entry's own leading locants and multiplier (and the
    // opening mark) join the substituent's forward texts; its prefix keeps the rest, the
    // alphabetization still reads the whole compound name, and the prefix with its leading
    // entry whole is there for the namers that read the prefix entry by entry.
    struct LiftCase {
        const char* smiles;
        const char* name;
        const char* substituent;
        const char* forwardLocants;
        const char* forwardMultipliers;
        const char* prefix;
        const char* wholeLeadingEntry;
        const char* alphabetization;
    };
    const LiftCase cases[] = {
        {"OC(=O)CC1=CC=C(CCCl)C=C1", "2-(4-(2-chloroethyl)phenyl)ethanoic acid", "4-(2-chloroethyl)phenyl", "4-(2-", "",
         "chloroethyl)", "(2-chloroethyl)", "chloroethylphenyl"},
        {"OC(=O)CC1=CC=C(C=C1)C(F)(F)F", "2-(4-(trifluoromethyl)phenyl)ethanoic acid", "4-(trifluoromethyl)phenyl",
         "4-(", "tri", "fluoromethyl)", "(trifluoromethyl)", "trifluoromethylphenyl"},
        // A leading entry without texts of its own stays whole.
        {"OC(=O)CC1=CC=C(Cl)C=C1", "2-(4-chlorophenyl)ethanoic acid", "4-chlorophenyl", "4-", "", "chloro", "chloro",
         "chlorophenyl"},
    };
    for (const LiftCase& c : cases) {
        auto mol = Smiles(c.smiles);
        OrderedGroupsProbe named(*mol);
        EXPECT_EQ(named.m_name, c.name);
        SNNamedObjectSubstituent* substituent = named.Find(c.substituent);
        ASSERT_NE(substituent, nullptr) << c.name;
        EXPECT_EQ(substituent->GetForwardLocants(), c.forwardLocants) << c.substituent;
        EXPECT_EQ(substituent->GetForwardMultipliers(), c.forwardMultipliers) << c.substituent;
        EXPECT_EQ(substituent->GetNamePrefix(), c.prefix) << c.substituent;
        EXPECT_EQ(substituent->GetPrefixWithLeadingEntry(), c.wholeLeadingEntry) << c.substituent;
        EXPECT_EQ(substituent->GetAlphabetizationName(), c.alphabetization) << c.substituent;
    }
    // A substituted benzyl is no longer ordered ahead of every other prefix by its opening mark.
    ExpectNamesReadBack({
        {"FC(F)(F)C1=C(C=CC=C1)CNC(=O)NC12CC3CC(CC(C3)C1)C2", "1-(adamantan-1-yl)-3-(2-(trifluoromethyl)benzyl)urea"},
        {"FC(F)(F)C1=CC=C(C=C1)CNC(=O)NC1=CC(CC)=CC=C1", "1-(3-ethylphenyl)-3-(4-(trifluoromethyl)benzyl)urea"},
        {"N#CC1=CC=CC=C1N1CCN(CC1)C(=O)NC", "4-(2-cyanophenyl)-<i>N</i>-methylpiperazine-1-carboxamide"},
    });
}

TEST_F(SNOrderedGroupTextsTest, CitedEntriesAsTheyWereCited)
{
    // The named object hands out its prefix entry by entry, each under its alphabetization name
    // with its locants, multiplier and marked name, joined as the prefix joined them: locant sets,
    // hyphens and lambda texts inside a name stay in its entry, and the entries with the forward
    // texts make up the prefix whole (but the hyphen before a locant-led parent).
    struct EntriesCase {
        const char* smiles;
        const char* name;
        const char* entries;  // joiner [key | locants | multiplier | text] trailing, in order
        bool whole;
        bool hyphenBeforeParent;
    };
    const EntriesCase cases[] = {
        {"CC(C)(C)C1=CC(C(C)(C)C)=CC=C1", "1,3-di-<i>tert</i>-butylbenzene", "[butyl | 1,3 | di- | <i>tert</i>-butyl]",
         true, false},
        {"CC(C)(C)C1=CC=CC=C1C(=O)O", "2-<i>tert</i>-butylbenzoic acid", "[butyl | 2 |  | <i>tert</i>-butyl]", true,
         false},
        {"OC(=O)CC1=CC=C(C=C1)C1=CC=CC=C1", "2-([1,1'-biphenyl]-4-yl)ethanoic acid",
         "[biphenyl]-4-yl | 2 |  | ([1,1'-biphenyl]-4-yl)]", true, false},
        {"OC(=O)CC1CCS(=O)(=O)C1",
         "2-(1,1-dioxo-1<font face=\"Symbol\">l</font><sup>6</sup>-thiolan-3-yl)ethanoic acid",
         "[dioxothiolanyl | 2 |  | (1,1-dioxo-1<font face=\"Symbol\">l</font><sup>6</sup>-thiolan-3-yl)]", true, false},
        {"OC(=O)C1=CC=C(OC2=CC=C(Cl)C=C2Cl)C=C1Cl", "2-chloro-4-(2,4-dichlorophenoxy)benzoic acid",
         "[chloro | 2 |  | chloro]-[dichlorophenoxy | 4 |  | (2,4-dichlorophenoxy)]", true, false},
        {"OC(=O)C(F)(F)F", "trifluoroethanoic acid", "[fluoro |  | tri | fluoro]", true, false},
        {"ClC1=CC=C2NC=CC2=C1", "5-chloro-1<i>H</i>-indole", "[chloro | 5 |  | chloro]", true, true},
        {"CCOC(=O)C1=CC=C(Cl)C=C1", "ethyl 4-chlorobenzoate", "[ethyl |  |  | ethyl] [chloro | 4 |  | chloro]", true,
         false},
        // Descriptors after the words in front stand among the entries: they do not make up the
        // prefix alone.
        {"CCOC(=O)[C@@H](C)Cl", "ethyl (<i>R</i>)-2-chloropropanoate", "[ethyl |  |  | ethyl] [chloro | 2 |  | chloro]",
         false, false},
    };
    const SNEsterGroupsFiled filed;
    for (const EntriesCase& c : cases) {
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        const std::string name = named.GetStructureName(false, nullptr, nullptr, nullptr);
        EXPECT_EQ(name, c.name);
        const SNCitedPrefixes cited = named.GetCitedPrefixes();
        std::string entries, joined;
        for (const SNCitedEntry& entry : cited.entries) {
            entries += entry.joiner + "[" + entry.alphabetizationName + " | " + entry.locants + " | " +
                entry.multiplier + " | " + entry.text + "]" + entry.trailing;
            joined += entry.joiner + entry.Cited() + entry.trailing;
        }
        EXPECT_EQ(entries, c.entries) << c.name;
        EXPECT_EQ(cited.whole, c.whole) << c.name;
        EXPECT_EQ(cited.hyphenBeforeParent, c.hyphenBeforeParent) << c.name;
        if (c.whole) {
            EXPECT_EQ(joined + (c.hyphenBeforeParent ? "-" : ""),
                      named.GetForwardLocants() + named.GetForwardMultipliers() + named.GetNamePrefix())
                << c.name;
        }
    }
}

TEST_F(SNOrderedGroupTextsTest, NPrefixesAmongTheCitedEntries)
{
    // The namers of amides, sulfonamides and esters cite their N-prefixes among the acid's
    // entries as its named object cited them: a multiplied italic name, a ring assembly's
    // junction locants, a bonding number and a locant set inside marks stay in their entry, and
    // halogens cited without locants take them beside N-prefixes.
    ExpectNamesReadBack({
        {"CC(C)(C)C1=CC(=CC(=C1)C(=O)NC)C(C)(C)C", "3,5-di-<i>tert</i>-butyl-<i>N</i>-methylbenzamide"},
        {"CN(C)C(=O)C1=CC(Cl)=CC=C1C(C)(C)C", "2-<i>tert</i>-butyl-5-chloro-<i>N</i>,<i>N</i>-dimethylbenzamide"},
        {"CNC(=O)CC1=CC=C(C=C1)C1=CC=CC=C1", "2-([1,1'-biphenyl]-4-yl)-<i>N</i>-methylethanamide"},
        {"CNS(=O)(=O)C1=CC=C(C=C1)C1CCS(=O)(=O)C1",
         "4-(1,1-dioxo-1<font face=\"Symbol\">l</font><sup>6</sup>-thiolan-3-yl)-<i>N</i>-methylbenzene-1-sulfonamide"},
        {"CNC(=O)C1=CC=C(OC2=CC=C(Cl)C=C2Cl)C=C1Cl", "2-chloro-4-(2,4-dichlorophenoxy)-<i>N</i>-methylbenzamide"},
        {"CSC(=NC1=CC=CC=C1)N1CCN(CC1)C1=CC=C(Cl)C=C1",
         "methyl 4-(4-chlorophenyl)-<i>N</i>-phenylpiperazine-1-carboximidothioate"},
        {"FC(F)(F)S(=O)(=O)NC1=CC=CC=C1", "1,1,1-trifluoro-<i>N</i>-phenylmethanesulfonamide"},
        {"FC(F)(F)C(=O)NC1=CC=CC=C1", "2,2,2-trifluoro-<i>N</i>-phenylethanamide"},
        // Entries that omit their locants in the acid's name (a fully substituted ring or chain,
        // a one-atom parent) cite them beside N-prefixes.
        {"N#CNS(=O)(=O)c1c(F)c(F)c(F)c(F)c1F", "<i>N</i>-cyano-2,3,4,5,6-pentafluorobenzene-1-sulfonamide"},
        {"N#CNS(=O)(=O)C(F)(F)C(F)(F)C(F)(F)C(F)(F)F",
         "<i>N</i>-cyano-1,1,2,2,3,3,4,4,4-nonafluorobutane-1-sulfonamide"},
        {"Cc1c(C)c(C)c(S(=O)(=O)NC(=N)N)c(C)c1C", "<i>N</i>-carbamimidoyl-2,3,4,5,6-pentamethylbenzene-1-sulfonamide"},
        {"CNS(=O)(=O)Cc1ccc(NN=C(C)C)cc1",
         "<i>N</i>-methyl-1-(4-(2-(propan-2-ylidene)hydrazinyl)phenyl)methanesulfonamide"},
    });
}

TEST_F(SNOrderedGroupTextsTest, EntriesHandOutTheLocantsTheyOmit)
{
    // An entry cited without locants hands out the locants it stands at; one that cites its own,
    // a hydro prefix and a "per" prefix hand out none.
    struct OmittedCase {
        const char* smiles;
        const char* name;
        const char* omitted;  // each entry's omitted locants, in order, "|" between
    };
    const OmittedCase cases[] = {
        {"OC1=C(F)C(F)=C(F)C(F)=C1F", "pentafluorophenol", "2,3,4,5,6"},
        {"OC(=O)C(F)(F)C(F)(F)F", "pentafluoropropanoic acid", "2,2,3,3,3"},
        {"FC(F)(F)C(F)(F)F", "hexafluoroethane", "1,1,1,2,2,2"},
        {"CC1=C(C)C(C)=C(C(=O)O)C(C)=C1C", "pentamethylbenzoic acid", "2,3,4,5,6"},
        {"OC(Cl)C1=CC=CC=C1", "chloro(phenyl)methanol", "1|1"},
        {"OC(=O)C1=CC=C(Cl)C=C1C", "4-chloro-2-methylbenzoic acid", "|"},
    };
    // The perhalogeno entry is multiplied and omits its locants with per prefixes switched off.
    SNConfig* config = StructureToName_GetConfig();
    const bool perBefore = config->usePerPrefixes;
    config->usePerPrefixes = false;
    for (const OmittedCase& c : cases) {
        SCOPED_TRACE(c.smiles);
        auto mol = Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        EXPECT_EQ(named.GetStructureName(false, nullptr, nullptr, nullptr), c.name);
        const SNCitedPrefixes cited = named.GetCitedPrefixes();
        std::string omitted;
        for (size_t i = 0; i < cited.entries.size(); ++i)
            omitted += (i > 0 ? "|" : "") + cited.entries[i].omittedLocants;
        EXPECT_EQ(omitted, c.omitted) << c.name;
    }
    // With per prefixes the perhalogeno entry has no locants to cite.
    config->usePerPrefixes = true;
    auto mol = Smiles("FC(F)(F)C(F)(F)F");
    SNNamedObject named(*mol, mol.get(), nullptr);
    const std::string name = named.GetStructureName(false, nullptr, nullptr, nullptr);
    const SNCitedPrefixes cited = named.GetCitedPrefixes();
    config->usePerPrefixes = perBefore;
    EXPECT_EQ(name, "perfluoroethane");
    ASSERT_EQ(cited.entries.size(), 1u);
    EXPECT_EQ(cited.entries[0].omittedLocants, "");
}

TEST_F(SNOrderedGroupTextsTest, LeadingEntryComposedOfItsSubstituentsNameParts)
{
    // The leading entry is composed of its substituent's name parts: the descriptors, leading
    // locants and multiplier go forward; the prefix, indicated hydrogen, bonding numbers (before
    // the other texts where the entry is enclosed), ring-assembly and heterocycle locants and the
    // base name make the entry. Indicated hydrogen and heterocycle locants the alphabetization
    // name took for good stand with the prefix. Hydro prefixes are the substituent's own
    // prefixes: their locants and multiplier go forward with the rest of its head.
    struct ComposeCase {
        const char* smiles;
        const char* substituent;
        bool enclosed;
        const char* head;
        const char* text;
        bool composesTheName;
    };
    const ComposeCase cases[] = {
        {"OC(=O)CC1=CC=C(Cl)C=C1", "4-chlorophenyl", true, "4-", "chlorophenyl", true},
        {"OC(=O)CC1=CC=C(C=C1)C(F)(F)F", "4-(trifluoromethyl)phenyl", true, "4-(tri", "fluoromethyl)phenyl", true},
        {"OC(=O)CC1=CC=C(C=C1)C1=CC=CC=C1", "[1,1'-biphenyl]-4-yl", true, "", "[1,1'-biphenyl]-4-yl", true},
        {"OC(=O)CC1CCS(=O)(=O)C1", "1,1-dioxo-1<font face=\"Symbol\">l</font><sup>6</sup>-thiolan-3-yl", true, "1,1-di",
         "oxo-1<font face=\"Symbol\">l</font><sup>6</sup>-thiolan-3-yl", true},
        {"OC(=O)CC1=CNC2=CC=CC=C12", "1<i>H</i>-indol-3-yl", true, "", "1<i>H</i>-indol-3-yl", true},
        {"OC(=O)CC1OCCO1", "1,3-dioxolan-2-yl", true, "", "1,3-dioxolan-2-yl", true},
        {"OC(=O)CC1CC2=CC=CC=C2C1", "2,3-dihydro-1<i>H</i>-inden-2-yl", true, "2,3-di", "hydro-1<i>H</i>-inden-2-yl",
         true},
        {"OC(=O)CC1CC=CO1", "2,3-dihydrofuran-2-yl", true, "2,3-di", "hydrofuran-2-yl", true},
    };
    for (const ComposeCase& c : cases) {
        auto mol = Smiles(c.smiles);
        OrderedGroupsProbe named(*mol);
        SNNamedObjectSubstituent* substituent = named.Find(c.substituent);
        ASSERT_NE(substituent, nullptr) << c.smiles << " as " << named.m_name;
        const std::string name = c.substituent;
        const size_t head = OrderedGroupsProbe::ComposeLeadingEntry(*substituent, c.enclosed, name);
        ASSERT_EQ(head != std::string::npos, c.composesTheName) << c.substituent;
        if (c.composesTheName) {
            EXPECT_EQ(name.substr(0, head), c.head) << c.substituent;
            EXPECT_EQ(name.substr(head), c.text) << c.substituent;
        }
    }
}

TEST_F(SNOrderedGroupTextsTest, PrefixesStandInAlphanumericalOrder)
{
    // A simple prefix is ordered without its multiplier ("dimethyl" under m) and without an italic
    // descriptor ("tert-butyl" under b); a compound one under the first letter of its whole name,
    // its own multipliers included ("(dimethylamino)" under d, "(trifluoromethyl)" under t), a
    // substituted benzyl too.
    ExpectNamesReadBack({
        {"CCc1cc(C)cc(C)c1", "1-ethyl-3,5-dimethylbenzene"},
        {"CC(C)(C)c1ccc(N)cc1C(=O)O", "5-amino-2-<i>tert</i>-butylbenzoic acid"},
        {"OC(=O)c1cc(N)ccc1Oc1ccc(cc1)C(C)(C)C", "5-amino-2-(4-<i>tert</i>-butylphenoxy)benzoic acid"},
        {"CC(=O)c1cc(CC)ccc1N(C)C", "1-(2-(dimethylamino)-5-ethylphenyl)ethan-1-one"},
        {"COc1ccc(cc1)C(F)(F)F", "1-methoxy-4-(trifluoromethyl)benzene"},
        {"COc1ccc(Cc2ccc(C(F)(F)F)cc2)cc1", "1-methoxy-4-(4-(trifluoromethyl)benzyl)benzene"},
        {"Clc1nc(cc(c1)NC(=O)NCc2ccc(cc2)SC)Cl", "1-(2,6-dichloropyridin-4-yl)-3-(4-(methylsulfanyl)benzyl)urea"},
        {"S(C)c1ccc(cc1)CNC(=O)NCc2cc(ccc2)C", "1-(3-methylbenzyl)-3-(4-(methylsulfanyl)benzyl)urea"},
        {"s1nnc(c1)-c2ccc(cc2)CNC(=O)NCC", "1-ethyl-3-(4-(1,2,3-thiadiazol-4-yl)benzyl)urea"},
    });
}

TEST_F(SNOrderedGroupTextsTest, SpacedSeparatorEndsEachWordInFront)
{
    // An ester's syntax separates its words by a space: each word in front ends in it, the next
    // one takes no hyphen, and a multiplied word with locants of its own is enclosed after bis.
    struct WordsCase {
        const char* smiles;
        const char* name;
        const char* whole;
        const char* forwardLocants;
        const char* forwardMultipliers;
    };
    const WordsCase cases[] = {
        // Unlike words cite their acid groups' locants where the acid tells them apart, and none
        // where its symmetry exchanges the groups.
        {"CCOC(=O)CC(C)C(=O)OC", "4-ethyl 1-methyl 2-methylbutanedioate", "ethyl 1-methyl ", "4-", ""},
        {"CCOC(=O)CCC(=O)OC", "ethyl methyl succinate", "ethyl methyl ", "", ""},
        {"ClCCOC(=O)CC(=O)OCCCl", "bis(2-chloroethyl) malonate", "bis(2-chloroethyl) ", "", ""},
    };
    const SNEsterGroupsFiled filed;
    for (const WordsCase& c : cases) {
        auto mol = Smiles(c.smiles);
        OrderedGroupsProbe named(*mol);
        EXPECT_EQ(named.m_name, c.name);
        ASSERT_FALSE(named.outFront.empty()) << c.name;
        const OrderedGroupsProbe::Texts texts = named.Run(named.outFront);
        EXPECT_EQ(texts.whole, c.whole) << c.name;
        EXPECT_EQ(texts.forwardLocants, c.forwardLocants) << c.name;
        EXPECT_EQ(texts.forwardMultipliers, c.forwardMultipliers) << c.name;
        // Words on the principal group's oxygens are the principal group's.
        EXPECT_EQ(texts.skeleton, "") << c.name;
    }
}

TEST_F(SNOrderedGroupTextsTest, LocantsLeftOutOfTheNumbering)
{
    // A one-atom parent cites no locants for its prefixes; a prefix on its principal group's
    // atom does, where that group's name joins its prefixes without a space. Locants of all-ones
    // are left out where no other position could be meant: one prefix on a ring of alike atoms or
    // on a chain of two alike atoms. They stay on an unsaturated ring, beside a principal group,
    // for two prefixes on one atom and on a heteromonocycle. One kind of prefix on every hydrogen
    // cites none. (A mass label sets no position apart: see the chain ends of unlike isotopes.)
    struct NumberingCase {
        const char* smiles;
        const char* name;
        int parentAtoms;
        const char* substituent;
        const char* locants;
    };
    const NumberingCase cases[] = {
        {"BrCCl", "bromochloromethane", 1, "bromo", ""},
        {"ClC(Cl)(Cl)Br", "bromotrichloromethane", 1, "chloro", ""},
        {"CNC", "<i>N</i>-methylmethanamine", 1, "methyl", "<i>N</i>"},
        {"C[Si](C)(Cl)Cl", "dichlorodimethylsilane", 1, "chloro", ""},
        {"CCC1=CC=CC=C1", "ethylbenzene", 6, "ethyl", ""},
        {"CC1CCCCC1", "methylcyclohexane", 6, "methyl", ""},
        {"CCCl", "chloroethane", 2, "chloro", ""},
        {"C=CCl", "chloroethene", 2, "chloro", ""},
        {"CC1=CCCCC1", "1-methylcyclohex-1-ene", 6, "methyl", "1"},
        {"CC1(O)CCCCC1", "1-methylcyclohexan-1-ol", 6, "methyl", "1"},
        {"CC(Cl)Cl", "1,1-dichloroethane", 2, "chloro", "1,1"},
        {"CN1CCCCC1", "1-methylpiperidine", 6, "methyl", "1"},
        {"ClC#CCl", "dichloroethyne", 2, "chloro", ""},
        {"ClC1=CC=CC=C1Cl", "1,2-dichlorobenzene", 6, "chloro", "1,2"},
    };
    for (const NumberingCase& c : cases) {
        auto mol = Smiles(c.smiles);
        OrderedGroupsProbe named(*mol);
        EXPECT_EQ(named.m_name, c.name);
        EXPECT_EQ(named.GetNumAtoms(), c.parentAtoms) << c.name;
        EXPECT_EQ(named.EntryLocantsOf(c.substituent), c.locants) << c.name;
    }
    // A multiplied parent's link says where it joins the units; a substituent's free valence sets
    // its atoms apart, so the prefix on its far end keeps its locant; a one-carbon prefix on a
    // ring assembly cites none.
    ExpectNamesReadBack({
        {"C1=CC=CC=C1CC1=CC=CC=C1", "1,1'-methylenedibenzene"},
        {"Clc1ccccc1C#CBr", "1-(2-bromoethynyl)-2-chlorobenzene"},
        {"FC(F)(F)c1ccc(cc1)-c1ccccc1", "4-(trifluoromethyl)-1,1'-biphenyl"},
    });
}

TEST_F(SNOrderedGroupTextsTest, EntryLocantsOnPrincipalGroupAtoms)
{
    // Substituents on the principal group's atoms take the group's own locants: N-locants,
    // superscripted where the parent carries several groups (a chain symmetric without its groups
    // too), the words in front of an ester by its acid groups, and none for the one word of an
    // amino acid's two ester groups (below). The skeleton's substituents take the parent's locants.
    struct EntryCase {
        const char* smiles;
        const char* name;
        const char* substituent;
        bool inFront;
        const char* locants;
    };
    const EntryCase cases[] = {
        {"NCCNCCN", "<i>N</i><sup>1</sup>-(2-aminoethyl)ethane-1,2-diamine", "2-aminoethyl", false,
         "<i>N</i><sup>1</sup>"},
        {"CNCCNC", "<i>N</i><sup>1</sup>,<i>N</i><sup>2</sup>-dimethylethane-1,2-diamine", "methyl", false,
         "<i>N</i><sup>1</sup>,<i>N</i><sup>2</sup>"},
        {"CC(=NC1=CC=CC=C1)C(C)=NC1=CC=CC=C1", "<i>N</i><sup>2</sup>,<i>N</i><sup>3</sup>-diphenylbutane-2,3-diimine",
         "phenyl", false, "<i>N</i><sup>2</sup>,<i>N</i><sup>3</sup>"},
        {"CN(C)C1=CC=C(Cl)C=C1", "4-chloro-<i>N</i>,<i>N</i>-dimethylaniline", "methyl", false, "<i>N</i>,<i>N</i>"},
        {"CN(C)C1=CC=C(Cl)C=C1", "4-chloro-<i>N</i>,<i>N</i>-dimethylaniline", "chloro", false, "4"},
    };
    for (const EntryCase& c : cases) {
        auto mol = Smiles(c.smiles);
        OrderedGroupsProbe named(*mol);
        EXPECT_EQ(named.m_name, c.name);
        const std::vector<SNNamedObjectSubstituent*> alike = named.FindAll(c.substituent, c.inFront);
        ASSERT_FALSE(alike.empty()) << c.name << " " << c.substituent;
        const size_t groups = (c.inFront ? named.outFront : named.ordinary).size();
        EXPECT_EQ(named.GetEntryLocants(alike, groups == 1), c.locants) << c.name << " " << c.substituent;
    }
    // Through the whole engine: an amino acid's two ester groups of one word cite no locants,
    // of two words they do.
    ExpectNamesReadBack({
        {"NCCNCCN", "<i>N</i><sup>1</sup>-(2-aminoethyl)ethane-1,2-diamine"},
        {"NC(=O)CCC(=O)NC12CC3CC(CC(C3)C1)C2", "<i>N</i><sup>1</sup>-(adamantan-1-yl)butanediamide"},
        {"CC(=NC1=CC=CC=C1)C(C)=NC1=CC=CC=C1", "<i>N</i><sup>2</sup>,<i>N</i><sup>3</sup>-diphenylbutane-2,3-diimine"},
        {"COC(=O)CC[C@H](N)C(=O)OC", "dimethyl <i>L</i>-glutamate"},
        {"CCOC(=O)CC[C@H](N)C(=O)OC", "5-ethyl 1-methyl <i>L</i>-glutamate"},
    });
}

TEST_F(SNOrderedGroupTextsTest, OxideFilterNamesOnlyHeteroatomOxides)
{
    // The oxide run over a whole molecule's ordinary groups names none of its ordinary prefixes.
    auto mol = Smiles("OC1=C(Cl)C=C(C=C1[N+]([O-])=O)[N+]([O-])=O");
    OrderedGroupsProbe named(*mol);
    ASSERT_FALSE(named.ordinary.empty());
    const OrderedGroupsProbe::Texts oxides = named.Run(named.ordinary, baseTypeHeteroatomOxide);
    EXPECT_EQ(
        oxides.skeleton + oxides.principalGroup + oxides.forwardLocants + oxides.forwardMultipliers + oxides.whole, "");
    EXPECT_EQ(named.GetOxideTerm(), "");
}

}  // namespace

TEST_F(SNOrderedGroupTextsTest, EnclosingMarksByPlaceAndOwnTexts)
{
    // Whether an entry's name is enclosed, from the substituent's own texts and the place it is
    // cited in: after locants, behind a multiplier, first in its word or after another prefix.
    struct MarkCase {
        const char* smiles;
        const char* substituent;
        const char* locants;
        bool multiplied;
        bool atStart;
        bool enclosed;
    };
    const MarkCase cases[] = {
        // A leading italic descriptor is no locant of the prefix, with or without a multiplier.
        {"CC(C)(C)C1=CC=C(C)C=C1", "<i>tert</i>-butyl", "1-", false, true, false},
        {"CC(C)(C)C1=CC(C(C)(C)C)=CC=C1", "<i>tert</i>-butyl", "1,3-", true, true, false},
        // Substituents of its own, descriptors of its own.
        {"ClCCC1=CC=C(C)C=C1", "2-chloroethyl", "1-", false, true, true},
        {"C[C@H](CC)C1=CC=C(C=C1)[C@@H](C)CC", "(<i>S</i>)-<i>sec</i>-butyl", "1-", false, true, true},
        // A single prefix without locants after another one, not at its word's start; not a
        // bare atom without hydrogens to spare.
        {"OC(Cl)C1=CC=CC=C1", "phenyl", "", false, false, true},
        {"OC(Cl)C1=CC=CC=C1", "phenyl", "", false, true, false},
        {"ClC(Cl)(F)F", "fluoro", "", false, false, false},
        // A prefix with locants of its own on a one-atom parent, at its start too.
        {"OCC1=CC=CO1", "furan-2-yl", "", false, true, true},
        // The bare link of multiplied units.
        {"OCC1=CC=C(CO)C=C1", "1,4-phenylene", "", false, true, false},
    };
    for (const MarkCase& c : cases) {
        auto mol = Smiles(c.smiles);
        OrderedGroupsProbe named(*mol);
        SNNamedObjectSubstituent* substituent = named.Find(c.substituent);
        if (!substituent)
            for (const auto& group : named.bridging)
                if (auto found = group.find(c.substituent); found != group.end())
                    substituent = dynamic_cast<SNNamedObjectSubstituent*>(
                        const_cast<SNParentSubstituent*>(found->second.front()));
        ASSERT_NE(substituent, nullptr) << c.smiles << " " << c.substituent;
        EXPECT_EQ(named.NeedParens(*substituent, c.locants, c.multiplied, false, named.GetNumAtoms(), c.atStart),
                  c.enclosed)
            << c.smiles << " " << c.substituent;
    }
    ExpectNamesReadBack({
        {"CC(C)(C)c1cc(C(C)(C)C)cc(C)c1O", "2,4-di-<i>tert</i>-butyl-6-methylphenol"},
        {"C[C@H](CC)c1ccc(cc1)[C@@H](C)CC", "1-((<i>R</i>)-<i>sec</i>-butyl)-4-((<i>S</i>)-<i>sec</i>-butyl)benzene"},
        {"C[Si](C)(C)c1ccccc1", "trimethyl(phenyl)silane"},
        {"OC(Cl)C1=CC=CC=C1", "chloro(phenyl)methanol"},
        {"OCc1ccco1", "(furan-2-yl)methanol"},
        {"OCc1ccc(CO)cc1", "1,4-phenylenedimethanol"},
        // A word in front of an ester's name stands as a word of its own.
        {"CCCCC(CC)COC(=O)C=C", "2-ethylhexyl acrylate"},
    });
}

TEST_F(SNOrderedGroupTextsTest, AlphabetizationNamePassesOverLocantsAndKeepsCompoundMultipliers)
{
    // The key a prefix is ordered by, composed of the texts the base name's assembly keeps apart in
    // front of the stem: a plain one's base name, without the indicated hydrogen and locants in
    // front of its stem; a ring assembly under its multiplier (its junction locants no part of the
    // order); a compound one's whole name in letters, inner multiplier kept, where a bonding
    // number's Greek letter is none.
    struct KeyCase {
        const char* smiles;
        const char* substituent;
        const char* alphabetization;
        bool compound;
        const char* assemblyLocants;
        const char* assemblyMultiplier;
        const char* heteroLocants;
        const char* lambda = "";
        const char* indicatedHydrogen = "";
    };
    const KeyCase cases[] = {
        {"CCCC1=CC=C(C=C1)C(=O)O", "propyl", "propyl", false, "", "", ""},
        {"OC(=O)C1=CC=C(C=C1)C1=CC=CN1", "1<i>H</i>-pyrrol-2-yl", "pyrrol-2-yl", false, "", "", ""},
        {"OC(=O)C1=CC=C(C=C1)C1OCCO1", "1,3-dioxolan-2-yl", "dioxolan-2-yl", false, "", "", ""},
        {"CC(C)(C)CCC1=CC=C(C=C1)C(=O)O", "3,3-dimethylbutyl", "dimethylbutyl", true, "", "", ""},
        {"CN(C)C(=O)C1=CC=C(C=C1)C(=O)O", "dimethylcarbamoyl", "dimethylcarbamoyl", true, "", "", ""},
        {"OC(=O)CC1=CC=C(C=C1)C1=CC=CC=C1", "[1,1'-biphenyl]-4-yl", "biphenyl]-4-yl", false, "[1,1'-", "bi", ""},
        {"OC(=O)CC1CCC(CC1)C1CCCCC1", "[1,1'-bi(cyclohexan)]-4-yl", "bi(cyclohexan)]-4-yl", false, "[1,1'-", "bi(", ""},
        {"OC(=O)C1=CC=C(C=C1)C1CCS(=O)(=O)C1", "1,1-dioxo-1<font face=\"Symbol\">l</font><sup>6</sup>-thiolan-3-yl",
         "dioxothiolanyl", true, "", "", "1<font face=\"Symbol\">l</font><sup>6</sup>-"},
        {"OC(=O)C1=CC(Cl)=CC=C1[PH4]", "<font face=\"Symbol\">l</font><sup>5</sup>-phosphanyl", "phosphanyl", false, "",
         "", "", "<font face=\"Symbol\">l</font><sup>5</sup>-"},
        {"OC(=O)C=P(C1=CC=CC=C1)(C1=CC=CC=C1)C1=CC=CC=C1",
         "triphenyl-<font face=\"Symbol\">l</font><sup>5</sup>-phosphanylidene", "triphenylphosphanylidene", true, "",
         "", "", "<font face=\"Symbol\">l</font><sup>5</sup>-"},
        // Between a ring's hydro prefixes and its stem: its indicated hydrogen.
        {"OC(=O)C1=CC=C(C=C1)C1=CCC(C)CO1", "3-methyl-3,4-dihydro-2<i>H</i>-pyran-6-yl", "methyldihydropyranyl", true,
         "", "", "", "", "2<i>H</i>-"},
        // A fused stem's front, set apart: its indicated hydrogen, the locants of its own name.
        {"OC(=O)C1=CC=C(C=C1)C1=CNC2=CC=C(Cl)C=C12", "5-chloro-1<i>H</i>-indol-3-yl", "chloroindolyl", true, "", "", "",
         "", "1<i>H</i>-"},
        {"OC(=O)C1=CC=C(C=C1)C1=NC2=CC(Cl)=CC=C2O1", "5-chloro-1,3-benzoxazol-2-yl", "chlorobenzoxazolyl", true, "", "",
         "1,3-"},
    };
    for (const KeyCase& c : cases) {
        auto mol = Smiles(c.smiles);
        OrderedGroupsProbe named(*mol);
        SNNamedObjectSubstituent* substituent = named.Find(c.substituent);
        ASSERT_NE(substituent, nullptr) << c.smiles << " " << named.m_name;
        EXPECT_EQ(substituent->GetAlphabetizationName(), c.alphabetization) << c.substituent;
        EXPECT_EQ(substituent->IsCompoundPrefix(), c.compound) << c.substituent;
        EXPECT_EQ(substituent->GetRingAssemblyLocants(), c.assemblyLocants) << c.substituent;
        EXPECT_EQ(substituent->GetRingAssemblyMultiplier(), c.assemblyMultiplier) << c.substituent;
        EXPECT_EQ(substituent->GetHeteroCycleBaseNameLocants(), c.heteroLocants) << c.substituent;
        EXPECT_EQ(substituent->GetLambdaPrefixText(), c.lambda) << c.substituent;
        EXPECT_EQ(substituent->GetIndicatedHydrogenPrefix(), c.indicatedHydrogen) << c.substituent;
    }
    // So a lone atom's bonding number puts its prefix under its stem's letter, after chloro.
    auto mol = Smiles("OC(=O)C1=CC(Cl)=CC=C1[PH4]");
    OrderedGroupsProbe named(*mol);
    EXPECT_EQ(named.m_name, "5-chloro-2-(<font face=\"Symbol\">l</font><sup>5</sup>-phosphanyl)benzoic acid");
}

TEST_F(SNOrderedGroupTextsTest, IndicatedHydrogenTakenForGoodByTheAlphabetizationName)
{
    // The indicated hydrogen in front of a ring stem is handed out until the key has taken it; the
    // name, which cites it in its base name, stays as it was.
    auto mol = Smiles("C1=CC=CN1C");
    SNNamedObject named(*mol, &*mol, nullptr);
    const std::string name = named.GetStructureName(false, nullptr, nullptr, nullptr);
    EXPECT_EQ(name, "1-methyl-1<i>H</i>-pyrrole");
    EXPECT_EQ(named.GetIndicatedHydrogenPrefix(), "1<i>H</i>-");
    // A plain pyrrolyl prefix, keyed while its parent's groups were loaded: under p, its indicated
    // hydrogen taken.
    auto acid = Smiles("OC(=O)C1=CC=C(C=C1)C1=CC=CN1");
    OrderedGroupsProbe parent(*acid);
    SNNamedObjectSubstituent* pyrrolyl = parent.Find("1<i>H</i>-pyrrol-2-yl");
    ASSERT_NE(pyrrolyl, nullptr) << parent.m_name;
    EXPECT_EQ(pyrrolyl->GetAlphabetizationName(), "pyrrol-2-yl");
    EXPECT_EQ(pyrrolyl->GetIndicatedHydrogenPrefix(), "");
    EXPECT_EQ(pyrrolyl->GetBaseName("-", "-"), "1<i>H</i>-pyrrol-2-yl");
    EXPECT_EQ(parent.m_name, "4-(1<i>H</i>-pyrrol-2-yl)benzoic acid");
    auto saturated = Smiles("C1CCCN1C");
    SNNamedObject plain(*saturated, &*saturated, nullptr);
    plain.GetStructureName(false, nullptr, nullptr, nullptr);
    EXPECT_EQ(plain.GetIndicatedHydrogenPrefix(), "");
}
