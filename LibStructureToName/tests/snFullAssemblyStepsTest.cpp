// The steps of the full name and its prefix: a prefix rebuilt on request, and the parent's
// indicated hydrogen placed before the prefix locants are read.

#include "snTestKit.h"

#include "sn_namedObject.h"

#include <string>

namespace {

using snkit::Smiles;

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

}  // namespace
