// The chain search's multiplicative candidates: alike parents on either side of a symmetric
// linking unit become one candidate with duplicate chains, beside the plain parents.

#include "snTestKit.h"

#include "sn_baseGroupFinder.h"
#include "sn_functionalGroups.h"
#include "sn_parentHydride.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using snkit::Smiles;

class SNMultiplicativeCandidatesTest : public snkit::AssembledNames { };

std::string AtomList(const vrSet& atoms)
{
    std::string text;
    for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
        text += std::to_string(a) + (atoms.NextMem(a) >= 0 ? "," : "");
    return text;
}

// The candidates that carry duplicate chains, in list order: "0,1,2,3,4,5+7,8,9,10,11,12".
std::vector<std::string> MultipliedCandidates(const std::string& smiles, molecularBaseType kind = baseTypeNone,
                                              int* plain = nullptr)
{
    auto mol = Smiles(smiles);
    SNNamedObject named(*mol, mol.get(), nullptr);
    SNNamedObjectFinder finder(&named, false);
    finder.GetAtomicTopology();
    finder.FindHeteroAtoms();
    if (kind != baseTypeNone) {
        molecularBaseType chosen = baseTypeNone;
        std::vector<SNQueryMatch> matches;
        finder.ChoosePrincipalGroup(chosen, matches);
    }
    SNCandidateList list;
    finder.FindAtomicChains(kind, list, nullptr);
    std::vector<std::string> out;
    int plainCount = 0;
    for (const SNParentHydride* c : list) {
        if (c->GetDuplicateChains().empty()) {
            ++plainCount;
            continue;
        }
        std::string text = AtomList(c->GetChainAtoms());
        for (const SNParentHydride* d : c->GetDuplicateChains())
            text += "+" + AtomList(d->GetChainAtoms());
        out.push_back(text);
    }
    if (plain)
        *plain = plainCount;
    return out;
}

// Diphenyl ether: the two rings pair across the oxygen, and the plain rings stay candidates.
TEST_F(SNMultiplicativeCandidatesTest, AlikeRingsPairAcrossALinkingAtom)
{
    int plain = 0;
    const std::vector<std::string> found = MultipliedCandidates("c1ccccc1Oc1ccccc1", baseTypeNone, &plain);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0], "0,1,2,3,4,5+7,8,9,10,11,12");
    // The plain copy of the second ring, in turn, pairs back with the first one's; a plain copy
    // of each stays.
    EXPECT_EQ(found[1], "7,8,9,10,11,12+0,1,2,3,4,5");
    EXPECT_EQ(plain, 2);
}

// Triphenylamine: one ring takes both others as duplicates through the one nitrogen.
TEST_F(SNMultiplicativeCandidatesTest, ThreeRingsOnOneUnit)
{
    const std::vector<std::string> found = MultipliedCandidates("c1ccccc1N(c1ccccc1)c1ccccc1");
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0], "0,1,2,3,4,5+7,8,9,10,11,12+13,14,15,16,17,18");
}

// Pairs that must not form.
TEST_F(SNMultiplicativeCandidatesTest, NoPairWhereTheLinkIsNotSymmetric)
{
    const char* cases[] = {
        // A metal at the centre of the link of a whole molecule.
        "c1ccccc1[Hg]c1ccccc1",
        // Ring membership along the link reads otherwise from each end.
        "c1ccccc1OC1CC1c1ccccc1",
        // Unlike substitution: the two rings are not images of each other.
        "Cc1ccccc1Oc1ccccc1",
        // Plain hydrocarbon chains of a molecule without a principal group.
        "CCCCOCCCC",
        // Unlike rings.
        "c1ccccc1Oc1ccncc1",
    };
    for (const char* smiles : cases)
        EXPECT_TRUE(MultipliedCandidates(smiles).empty()) << smiles;
}

// The rings on both sides of a longer symmetric link pair; a link whose middle is off-centre does
// not.
TEST_F(SNMultiplicativeCandidatesTest, LongerLinksMustBeSymmetricToo)
{
    EXPECT_FALSE(MultipliedCandidates("c1ccccc1OCCOc1ccccc1").empty());
    EXPECT_TRUE(MultipliedCandidates("c1ccccc1OCCCc1ccccc1").empty());
}

// With a principal group the rings must carry equal groups: two phenols pair across the
// propane-2,2-diyl link, a phenol and a benzene do not.
TEST_F(SNMultiplicativeCandidatesTest, PrincipalGroupsMustMatch)
{
    const std::vector<std::string> found = MultipliedCandidates("Oc1ccc(cc1)C(C)(C)c1ccc(O)cc1", baseTypeAlcohol);
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0], "1,2,3,4,5,6+10,11,12,13,15,16");
    EXPECT_TRUE(MultipliedCandidates("Oc1ccc(cc1)Cc1ccccc1", baseTypeAlcohol).empty());
}

// Halves alike but for their descriptors are no repeats: the (R,R) ether of two propan-2-ols
// pairs, its meso (R,S) isomer does not.
TEST_F(SNMultiplicativeCandidatesTest, DescriptorsMustMatchClassByClass)
{
    EXPECT_FALSE(MultipliedCandidates("C[C@@H](O)COC[C@@H](C)O", baseTypeAlcohol).empty());
    EXPECT_TRUE(MultipliedCandidates("C[C@@H](O)COC[C@H](C)O", baseTypeAlcohol).empty());
}

}  // namespace
