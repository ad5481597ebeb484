// The texts one ordered list of substituent groups adds to a name: the five prefix texts (the
// entries on the skeleton, those on principal-group atoms, the leading entry's locants and
// multiplier, the whole prefix), the multiplying prefix of alike substituents and the filter that
// keeps the heteroatom oxides of a whole molecule for the oxide term.

#include "snTestKit.h"

#include "sn_namedObject.h"
#include "sn_namedObjectSubstituent.h"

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
    // The first substituent object of the parent whose full name is the one given.
    SNNamedObjectSubstituent* Find(const std::string& full)
    {
        for (const auto& group : ordinary)
            if (auto found = group.find(full); found != group.end())
                return dynamic_cast<SNNamedObjectSubstituent*>(const_cast<SNParentSubstituent*>(found->second.front()));
        return nullptr;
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
    });
}

}  // namespace
