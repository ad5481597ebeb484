// The joining bonds of named objects, by bond order and locant, and the added hydrogen a parent
// cites with its suffix.

#include "snTestKit.h"

#include "sn_namedObjectSubstituent.h"
#include "sn_parentHydride.h"

#include <string>
#include <vector>

namespace {

class BaseMapTest : public snkit::AssembledNames { };

// The substituents of the named object's parent, in the order of their atoms.
std::vector<const SNNamedObjectSubstituent*> Substituents(const SNNamedObject& named)
{
    const SNParentHydride& parent = named.GetParentBaseChain();
    parent.FindSubstituents();
    std::vector<const SNNamedObjectSubstituent*> found;
    for (const auto& [atom, list] : parent.GetSubstituents())
        for (const SNParentSubstituent* substituent : list)
            if (const auto* named = dynamic_cast<const SNNamedObjectSubstituent*>(substituent))
                found.push_back(named);
    return found;
}

// The map written out: "order:locant=elements;..." in map order.
std::string Text(const SNNamedObject::SNBaseMap& map)
{
    std::string text;
    for (const auto& [order, byLocant] : map)
        for (const auto& [locant, elements] : byLocant) {
            text += std::to_string(order) + ":" + locant.Get() + "=";
            for (size_t i = 0; i < elements.size(); ++i)
                text += (i ? "," : "") + std::to_string(elements[i]);
            text += ";";
        }
    return text;
}

TEST_F(BaseMapTest, SubstituentsListTheirBondToTheParent)
{
    const struct {
        const char* smiles;
        const char* name;
        const char* bonds;
    } cases[] = {
        // Joined at the chain's middle atom: its own locant, not 1.
        {"CCC(CC)C1=CC=CC=C1", "(pentan-3-yl)benzene", "1:3=6;"},
        // A double bond to the ring.
        {"CCC=C1CCCCC1", "propylidenecyclohexane", "2:1=6;"},
    };
    for (const auto& c : cases) {
        auto mol = snkit::Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        EXPECT_EQ(named.GetStructureName(false, nullptr, nullptr, nullptr), c.name) << c.smiles;
        const auto substituents = Substituents(named);
        ASSERT_EQ(substituents.size(), 1U) << c.smiles;
        SNNamedObject::SNBaseMap bonds, multiplied;
        substituents.front()->GetBaseMap(bonds, multiplied);
        EXPECT_EQ(Text(bonds), c.bonds) << c.smiles;
        EXPECT_TRUE(multiplied.empty()) << c.smiles;
    }
}

TEST_F(BaseMapTest, ParentsListTheirBondsToThePrincipalGroup)
{
    auto ethanol = snkit::Smiles("CCO");
    SNNamedObject named(*ethanol, ethanol.get(), nullptr);
    EXPECT_EQ(named.GetStructureName(false, nullptr, nullptr, nullptr), "ethanol");
    SNNamedObject::SNBaseMap bonds, multiplied;
    named.GetBaseMap(bonds, multiplied);
    EXPECT_EQ(Text(bonds), "1:1=6;");
    // Without a principal group no atom joins one.
    auto propane = snkit::Smiles("CCC");
    SNNamedObject plain(*propane, propane.get(), nullptr);
    plain.Initialize();
    EXPECT_EQ(snkit::ThrownCode([&] {
                  SNNamedObject::SNBaseMap none, unused;
                  plain.GetBaseMap(none, unused);
              }),
              1060);
}

// A group named on the given atoms of its own molecule, whose parent's molecule is the same: the
// bonding suffix follows from the bond between the attachment and the parent's atom, or from the
// order given in its place.
class SuffixProbe : public SNNamedObjectSubstituent {
public:
    SuffixProbe(const SNNamedObject& parent, const vrMolecule& mol, const vrSet& group, int attachment, int parentAtom,
                int order = 0)
        : SNNamedObjectSubstituent(&parent, mol, snkit::Set({attachment}), snkit::Set({parentAtom}),
                                   snkit::IdentityAtoms(mol), {}, snkit::IdentityAtoms(mol), {})
        , m_group(group)
        , m_order(order)
    {
    }
    std::string Suffix() { return GetBondingSuffix(); }

    int GetBaseBondOrder(int atom) const override
    {
        return m_order ? m_order : SNNamedObjectSubstituent::GetBaseBondOrder(atom);
    }

protected:
    bool TakesTrivialNames() const override { return false; }
    SNParentHydride* ChooseBaseChain() override { return MakeParentHydride(this, m_group, baseTypeNone); }

private:
    vrSet m_group;
    int m_order;
};

TEST_F(BaseMapTest, TheJoiningBondGivesTheSuffixWord)
{
    // Through the whole engine: a triple bond to the parent is an ylidyne group, one carbon or a
    // chain alike; a double bond an ylidene, and "methylene" for one carbon.
    const struct {
        const char* smiles;
        const char* name;
    } cases[] = {
        {"C#P", "methylidynephosphane"},
        {"CC#P", "ethylidynephosphane"},
        {"CC(C)(C)C#P", "(2,2-dimethylpropylidyne)phosphane"},
        {"C1=CC=CC=C1C#P", "benzylidynephosphane"},
        {"CCC=C1CCCCC1", "propylidenecyclohexane"},
        {"C=C1CCCCC1", "methylenecyclohexane"},
    };
    for (const auto& c : cases) {
        auto mol = snkit::Smiles(c.smiles);
        SNNamedObject named(*mol, mol.get(), nullptr);
        EXPECT_EQ(named.GetStructureName(false, nullptr, nullptr, nullptr), c.name) << c.smiles;
    }
}

TEST_F(BaseMapTest, MercuryJoinsAsTheMercurioPrefixAndHigherOrdersAreRefused)
{
    auto mol = snkit::Smiles("Cl[Hg]C");
    SNNamedObject root(*mol, mol.get(), nullptr);
    // Mercury bonded singly to the parent's carbon: "o", as in "chloromercurio".
    SuffixProbe mercury(root, *mol, snkit::Set({1}), 1, 2);
    mercury.Initialize();
    EXPECT_EQ(mercury.Suffix(), "o");
    // The carbon beyond it on the same bond stays "yl".
    SuffixProbe carbon(root, *mol, snkit::Set({2}), 2, 1);
    carbon.Initialize();
    EXPECT_EQ(carbon.Suffix(), "yl");
    // A bond order beyond a triple bond has no suffix word.
    SuffixProbe quadruple(root, *mol, snkit::Set({2}), 2, 1, 4);
    quadruple.Initialize();
    EXPECT_EQ(snkit::ThrownCode([&] { quadruple.Suffix(); }), 1014);
}

TEST_F(BaseMapTest, AddedHydrogenOfTheSuffix)
{
    auto quinolinone = snkit::Smiles("O=C1C=CC2=CC=CC=C2N1");
    SNNamedObject named(*quinolinone, quinolinone.get(), nullptr);
    EXPECT_EQ(named.GetStructureName(false, nullptr, nullptr, nullptr), "quinolin-2(1<i>H</i>)-one");
    EXPECT_EQ(named.GetIndicatedHydrogenSuffix(), "(1<i>H</i>)");
    auto benzene = snkit::Smiles("C1=CC=CC=C1");
    SNNamedObject plain(*benzene, benzene.get(), nullptr);
    EXPECT_EQ(plain.GetStructureName(false, nullptr, nullptr, nullptr), "benzene");
    EXPECT_EQ(plain.GetIndicatedHydrogenSuffix(), "");
}

}  // namespace
