// The steps of the full name and its prefix: a prefix rebuilt on request, and the parent's
// indicated hydrogen placed before the prefix locants are read; racemic and relative centres
// named through one enantiomer.

#include "snTestKit.h"

#include "sn_namedObject.h"

#include "vrAtom.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>

namespace {

using snkit::Smiles;
using snkit::ThrownCode;

class SNFullAssemblyStepsTest : public snkit::AssembledNames { };

TEST_F(SNFullAssemblyStepsTest, ARefreshRebuildsACachedPrefix)
{
    auto mol = Smiles("CCCCl");
    SNNamedObject named(*mol, mol.get(), nullptr);
    named.SetNoNamePrefix(true);
    EXPECT_EQ(named.GetNamePrefix(), "");
    EXPECT_EQ(named.GetForwardLocants(), "");
    // The switched-off prefix is cached until another step asks for it again; the request
    // rebuilds it even with the switch still on (the parent is no oxime).
    named.RequestPrefixRefresh();
    EXPECT_EQ(named.GetNamePrefix(), "chloro");
    EXPECT_EQ(named.GetForwardLocants(), "1-");
    // The request is used up by that build: the cache answers from now on.
    named.SetNoNamePrefix(false);
    EXPECT_EQ(named.GetNamePrefix(), "chloro");
}

TEST_F(SNFullAssemblyStepsTest, APrefixAskedFirstReadsTheLocantsOfTheNamedParent)
{
    // Indicated hydrogen moves the numbering of these rings; the prefix asked before the base
    // name must cite the locants the finished name uses.
    for (const char* smiles : {"ClC1=CC=CC2=C1CC=C2", "CC1=CC=CC2=C1C=CC2", "ClC1=CCC=C1"}) {
        auto mol = Smiles(smiles);
        SNNamedObject prefixFirst(*mol, mol.get(), nullptr);
        const std::string locants = prefixFirst.GetForwardLocants();
        SNNamedObject plain(*mol, mol.get(), nullptr);
        const std::string name = plain.GetStructureName(false, nullptr, nullptr, nullptr);
        ASSERT_EQ(name.rfind("%", 0), std::string::npos) << smiles;
        EXPECT_EQ(locants, plain.GetForwardLocants()) << smiles;
        EXPECT_EQ(prefixFirst.GetStructureName(false, nullptr, nullptr, nullptr), name) << smiles;
    }
}

// The molecule with the given atoms marked racemic (4) or relative (3), each in its group.
std::unique_ptr<vrMolecule> Grouped(const char* smiles, std::initializer_list<std::tuple<int, int, int>> marks)
{
    auto mol = Smiles(smiles);
    for (const auto& [atom, kind, group] : marks) {
        mol->GetAtom(atom)->SetEnhancedStereoType(kind);
        mol->GetAtom(atom)->SetEnhancedStereoGroup(group);
    }
    return mol;
}

std::string NameOf(const vrMolecule& mol)
{
    SNNamedObject named(mol, &mol, nullptr);
    return named.GetStructureName(false, nullptr, nullptr, nullptr);
}

TEST_F(SNFullAssemblyStepsTest, RacemicAndRelativeCentresNameTheSmallerEnantiomer)
{
    // Either hand drawn gives the same name, that of the smaller text.
    EXPECT_EQ(NameOf(*Smiles("C[C@H](Cl)CC")), "(<i>S</i>)-2-chlorobutane");
    for (const char* smiles : {"C[C@H](Cl)CC", "C[C@@H](Cl)CC"}) {
        EXPECT_EQ(NameOf(*Grouped(smiles, {{1, 4, 1}})), "<i>rac</i>-(<i>R</i>)-2-chlorobutane") << smiles;
        EXPECT_EQ(NameOf(*Grouped(smiles, {{1, 3, 1}})), "<i>rel</i>-(<i>R</i>)-2-chlorobutane") << smiles;
    }
    EXPECT_EQ(NameOf(*Grouped("C[C@H](Cl)[C@H](Cl)C", {{1, 3, 2}, {3, 3, 2}})),
              NameOf(*Grouped("C[C@@H](Cl)[C@@H](Cl)C", {{1, 3, 2}, {3, 3, 2}})));
    // The engine's own entry takes the same road.
    EXPECT_EQ(StructureToName_GetName(*Grouped("C[C@H](Cl)CC", {{1, 4, 1}})), "<i>rac</i>-(<i>R</i>)-2-chlorobutane");
    // A marked atom that is no centre leaves the name as it is.
    EXPECT_EQ(NameOf(*Grouped("CCCCl", {{1, 4, 1}})), "1-chloropropane");
    // Without markup the prefix is plain.
    StructureToName_GetConfig()->symbolFontMarkup = false;
    EXPECT_EQ(NameOf(*Grouped("C[C@H](Cl)CC", {{1, 4, 1}})), "rac-(R)-2-chlorobutane");
}

TEST_F(SNFullAssemblyStepsTest, MixedCentresAreRefused)
{
    const char* const two = "C[C@H](Cl)[C@H](Br)C";
    EXPECT_EQ(ThrownCode([&] { NameOf(*Grouped(two, {{1, 4, 1}})); }), 1227);  // one stays absolute
    EXPECT_EQ(ThrownCode([&] { NameOf(*Grouped(two, {{1, 4, 1}, {3, 3, 1}})); }), 1228);
    EXPECT_EQ(ThrownCode([&] { NameOf(*Grouped(two, {{1, 4, 1}, {3, 4, 2}})); }), 1229);
}

}  // namespace
