// Retained names from the built-in table.

#include "snTestKit.h"

#include "sn_trivialnames.h"

namespace {

using snkit::Set;
using snkit::Smiles;

class SNTrivialNames : public snkit::Engine {
protected:
    // The retained name the generator of the kind gives the SMILES, or "" for none.
    std::string Name(trivialNameType kind, const char* smiles, const vrSet& attachments = vrSet())
    {
        const auto mol = Smiles(smiles);
        const auto found = StructName::Instance()->GetTrivialNameGenerator(kind)->GetTrivialName(
            false, *mol, *mol, attachments, attachments);
        return found ? found->trivialName : std::string();
    }
    size_t Count(trivialNameType kind)
    {
        return StructName::Instance()->GetTrivialNameGenerator(kind)->GetEntries().size();
    }
};

TEST_F(SNTrivialNames, TheTableFillsOneGeneratorPerKind)
{
    EXPECT_EQ(53u, Count(acid));
    EXPECT_EQ(6u, Count(global));
    EXPECT_EQ(25u, Count(globalAromatic));
    EXPECT_EQ(1u, Count(globalSubstituted));
    EXPECT_EQ(5u, Count(globalAromaticSubstituted));
    for (trivialNameType empty : {aminoAcid, nitrile, amide})
        EXPECT_EQ(0u, Count(empty));
    const auto& acids = StructName::Instance()->GetTrivialNameGenerator(acid)->GetEntries();
    EXPECT_EQ("form", acids.front().trivialName);
    EXPECT_EQ("valine", acids.back().trivialName);
    EXPECT_EQ(0u, acids.back().specificationLine.rfind("aminoAcid", 0));
    EXPECT_TRUE(acids.front().allowSubs);
    EXPECT_FALSE(acids.front().isFullName);
    StructureToName_GetConfig()->useGlobalTrivialNames = false;
    EXPECT_EQ(29u, Count(acid));
    EXPECT_EQ("isonicotin", StructName::Instance()->GetTrivialNameGenerator(acid)->GetEntries().back().trivialName);

    const auto& aromatic = StructName::Instance()->GetTrivialNameGenerator(globalAromatic)->GetEntries();
    EXPECT_EQ("mesityl", aromatic[3].explicitSubName);
    EXPECT_EQ("", aromatic[0].explicitSubName);
}

TEST_F(SNTrivialNames, WholeMoleculesMatchTheirQueryExactly)
{
    EXPECT_EQ("isobutane", Name(global, "CC(C)C"));
    EXPECT_EQ("isopentane", Name(global, "CCC(C)C"));
    EXPECT_EQ("", Name(global, "CCCCC"));
    EXPECT_EQ("", Name(global, "CCCC(C)C"));  // one atom more than isopentane
    EXPECT_EQ("<i>p</i>-xylene", Name(globalAromatic, "CC1=CC=C(C)C=C1"));
    EXPECT_EQ("", Name(global, "C"));
}

TEST_F(SNTrivialNames, AttachmentsMustFitTheStem)
{
    EXPECT_EQ("acet", Name(acid, "CC", Set({1})));
    EXPECT_EQ("oxal", Name(acid, "CC", Set({0, 1})));
    EXPECT_EQ("phthal", Name(acid, "CC1=CC=CC=C1C", Set({0, 7})));
    EXPECT_EQ("", Name(acid, "CC1=CC=CC=C1C", Set({0})));
    EXPECT_EQ("benzoquinone", Name(globalSubstituted, "O=C1C=CC(=O)C=C1"));
    EXPECT_EQ("", Name(globalSubstituted, "O=C1C=CC(=O)C=C1", Set({2})));
    EXPECT_EQ("alanine", Name(acid, "CC(N)C", Set({0})));
    StructureToName_GetConfig()->useGlobalTrivialNames = false;
    EXPECT_EQ("", Name(acid, "CC(N)C", Set({0})));
}

TEST_F(SNTrivialNames, TheParentGroupMapsTheMarkingsOntoTheMolecule)
{
    const auto mol = Smiles("CC1=CC=C(N)C=C1");
    const auto found = StructName::Instance()
                           ->GetTrivialNameGenerator(globalAromatic)
                           ->GetTrivialName(false, *mol, *mol, vrSet(), vrSet());
    ASSERT_TRUE(found);
    EXPECT_EQ("<i>p</i>-toluidine", found->trivialName);
    SNTrivialNameParentGroup parent(*found);
    EXPECT_EQ(Set({5}), *parent.GetSubstitutedPositions());
    EXPECT_EQ(Set({0, 1, 2, 3, 4, 5, 6, 7}), *parent.GetBaseGroupAtoms());
    EXPECT_EQ(parent.GetBaseGroupAtoms(), parent.GetBaseGroupAtoms());

    const auto toluene = Smiles("CC1=CC=CC=C1");
    const auto tolyl = StructName::Instance()
                           ->GetTrivialNameGenerator(globalAromaticSubstituted)
                           ->GetTrivialName(false, *toluene, *toluene, vrSet(), vrSet());
    ASSERT_TRUE(tolyl);
    EXPECT_EQ("toluene", tolyl->trivialName);
    SNTrivialNameParentGroup numbered(*tolyl);
    // Query atom 5, the ring carbon bearing the methyl, is locant 1.
    const SNFixedABASLocants* locants = numbered.GetLocants();
    EXPECT_EQ((SNLocantMap{{1, SNLocant(1, "")}}), locants->GetFixedAtomLocants());
    EXPECT_EQ(Set({1, 2, 3, 4, 5, 6}), locants->GetNumberedAtoms());
    EXPECT_EQ(6u, locants->GetChain().size());
    EXPECT_EQ(locants, numbered.GetLocants());

    const auto fumaric = Smiles("C/C=C/C");
    const auto fumar = StructName::Instance()->GetTrivialNameGenerator(acid)->GetTrivialName(false, *fumaric, *fumaric,
                                                                                             Set({0, 3}), Set({0, 3}));
    ASSERT_TRUE(fumar);
    EXPECT_EQ("fumar", fumar->trivialName);
    SNTrivialNameParentGroup stereo(*fumar);
    EXPECT_EQ(Set({1}), *stereo.GetIgnoredBondStereo());
    EXPECT_TRUE(stereo.GetIgnoredAtomStereo()->IsEmpty());
}

}  // namespace
