// The numbering of a fused system laid out afresh does not hang on the order its atoms were
// entered in: every fluoro derivative of three acephenanthrylene-pyridine systems, each drawn in
// two atom orders, gets one name per structure, no two structures share a name, and the reader
// gives each structure back. A replacement name numbers an interior heteroatom where its carbon
// atom stands, so the two interior places of a disilapyrene get names of their own. Nor does the
// numbering hang on the scale of a drawing, and walks that tie on the periphery are told apart by
// their interior carbon atoms.

#include "snTestKit.h"

#include "sdgCleanUp.h"
#include "sdgModes.h"

#include <map>
#include <memory>
#include <string>

namespace {

class SNFusedNumberingOrderTest : public snkit::AssembledNames {
protected:
    static std::string Canonical(const vrMolecule& mol)
    {
        return vrGetSmilesForMolecule_Priv(&mol, nullptr, kvrSmilesCanonical);
    }
};

// The same structure in two atom orders.
struct TwoOrders {
    const char* first;
    const char* second;
};

TEST_F(SNFusedNumberingOrderTest, EveryFluoroPositionHasItsOwnNameReadBack)
{
    const TwoOrders cases[] = {
        // acephenanthryleno[4,5-b]pyridine
        {"Fc1ccc2c(n1)-c1cccc3c1c-2cc1ccccc13", "c12c(-c3c4c(cccc-24)c2c(c3)cccc2)ccc(F)n1"},
        {"Fc1cnc2c(c1)-c1cc3ccccc3c3cccc-2c13", "c12cccc3c1c(-c1cc(F)cnc1-3)cc1ccccc12"},
        {"Fc1ccnc2c1-c1cc3ccccc3c3cccc-2c13", "c1cc2c3ccccc3cc3c2c(-c2nccc(c-32)F)c1"},
        {"Fc1c2c3c(cccc3c3ccccc13)-c1ncccc1-2", "n1cccc2c1-c1cccc3c1c-2c(F)c1ccccc31"},
        {"Fc1cccc2c1cc1c3c(cccc32)-c2ncccc2-1", "c12c3cccc(c3cc3c2c(ccc1)-c1c-3cccn1)F"},
        {"Fc1ccc2c(c1)cc1c3c(cccc32)-c2ncccc2-1", "c1cc2c(nc1)-c1c3c-2cc2cc(F)ccc2c3ccc1"},
        {"Fc1ccc2cc3c4c(cccc4c2c1)-c1ncccc1-3", "c12cc(ccc1cc1-c3cccnc3-c3c1c2ccc3)F"},
        {"Fc1cccc2cc3c4c(cccc4c12)-c1ncccc1-3", "c12c(c(F)ccc1)c1cccc3-c4c(cccn4)-c(c2)c13"},
        {"Fc1ccc2c3c(cc4ccccc42)-c2cccnc2-c13", "c12c3c(cccc3)cc3-c4c(nccc4)-c(c(F)cc1)c32"},
        {"Fc1cc2c3c(cc4ccccc4c3c1)-c1cccnc1-2", "c1c(cc2c3c(-c4cccnc4-c31)cc1c2cccc1)F"},
        {"Fc1ccc2c3c(cc4ccccc4c13)-c1cccnc1-2", "c12ccccc1c1c3c(-c4ncccc4-c3c2)ccc1F"},
        // acephenanthryleno[5,4-b]pyridine
        {"Fc1ccc2c(n1)-c1cc3ccccc3c3cccc-2c13", "c1c(F)nc2c(-c3cccc4c3c-2cc2c4cccc2)c1"},
        {"Fc1cnc2c(c1)-c1cccc3c1c-2cc1ccccc13", "c1c2c3c(-c4cc(F)cnc4-c3cc3c2cccc3)cc1"},
        {"Fc1ccnc2c1-c1cccc3c1c-2cc1ccccc13", "c12cccc3-c4c(-c(cc5ccccc52)c13)nccc4F"},
        {"Fc1ccc2c3c(cc4ccccc42)-c2ncccc2-c13", "c1cc2c3ccccc3cc3-c4c(-c(c32)c1F)cccn4"},
        {"Fc1cc2c3c(cc4ccccc4c3c1)-c1ncccc1-2", "c12-c3c4c(cc(c3)F)c3ccccc3cc4-c2nccc1"},
        {"Fc1ccc2c3c(cc4ccccc4c13)-c1ncccc1-2", "c12ccccc1c1c(ccc3-c4c(nccc4)-c(c2)c13)F"},
        {"Fc1c2c3c(cccc3c3ccccc13)-c1cccnc1-2", "c1c2c(-c3c4c-2cccc4c2ccccc2c3F)ncc1"},
        {"Fc1cccc2c1cc1c3c(cccc32)-c2cccnc2-1", "c1(F)cccc2c1cc1-c3c(cccn3)-c3c1c2ccc3"},
        {"Fc1ccc2c(c1)cc1c3c(cccc32)-c2cccnc2-1", "c1ccc2-c3cccc4c5c(cc(-c2n1)c34)cc(cc5)F"},
        {"Fc1ccc2cc3c4c(cccc4c2c1)-c1cccnc1-3", "c1cc2cc3c4c(c2cc1F)cccc4-c1c-3nccc1"},
        {"Fc1cccc2cc3c4c(cccc4c12)-c1cccnc1-3", "c1cc2-c3cccnc3-c3c2c(c1)c1c(cccc1F)c3"},
        // acephenanthryleno[4,5-c]pyridine
        {"Fc1ccc2c3c(cc4ccccc42)-c2ccncc2-c13", "c12c(cncc1)-c1c3c(ccc1F)c1c(cccc1)cc3-2"},
        {"Fc1cc2c3c(cc4ccccc4c3c1)-c1ccncc1-2", "Fc1cc2c3c(cc4c(cccc4)c3c1)-c1ccncc-21"},
        {"Fc1ccc2c3c(cc4ccccc4c13)-c1ccncc1-2", "c12ccccc1c1c(F)ccc3-c4cnccc4-c(c31)c2"},
        {"Fc1c2c3c(cccc3c3ccccc13)-c1cnccc1-2", "c12c(cccc2)c(F)c2c3c1cccc3-c1c-2ccnc1"},
        {"Fc1cccc2c1cc1c3c(cccc32)-c2cnccc2-1", "c1c2c3c(cc4-c5c(cncc5)-c(c42)cc1)c(F)ccc3"},
        {"Fc1ccc2c(c1)cc1c3c(cccc32)-c2cnccc2-1", "c1cc2c3ccc(F)cc3cc3-c4ccncc4-c(c23)c1"},
        {"Fc1ccc2cc3c4c(cccc4c2c1)-c1cnccc1-3", "c1c2c3cc(F)ccc3cc3c2c(cc1)-c1c-3ccnc1"},
        {"Fc1cccc2cc3c4c(cccc4c12)-c1cnccc1-3", "c1cc2-c3cc4c(c5cccc(c53)-c2cn1)c(ccc4)F"},
        {"Fc1cncc2c1-c1cc3ccccc3c3cccc-2c13", "c1(cncc2c1-c1c3c(cccc3-2)c2c(c1)cccc2)F"},
        {"Fc1cc2c(cn1)-c1cccc3c1c-2cc1ccccc13", "c12-c3cnc(cc3-c3c2c(c2c(cccc2)c3)ccc1)F"},
        {"Fc1nccc2c1-c1cccc3c1c-2cc1ccccc13", "c12-c3c4c(-c1ccnc2F)cc1c(c4ccc3)cccc1"},
    };
    NameToStruct reader;
    ASSERT_TRUE(reader.LoadLexiconFromBinaryFile(TOLVARINE_NAME_LEXICON));
    std::map<std::string, std::string> structureOfName;
    for (const TwoOrders& c : cases) {
        const std::string name = WithoutMarks(Name(c.first));
        EXPECT_EQ(WithoutMarks(Name(c.second)), name) << c.first << " drawn as " << c.second;
        const std::string drawn = Canonical(*snkit::Smiles(c.first));
        const auto [at, added] = structureOfName.emplace(name, drawn);
        EXPECT_TRUE(added) << name << " names both " << at->second << " and " << drawn;
        std::string cleaned, message;
        bool ambiguous = false;
        std::unique_ptr<vrMolecule> mol(reader.NameToMolecule(name, cleaned, message, true, false, false, &ambiguous));
        ASSERT_TRUE(mol) << c.first << " as " << name << ": " << message;
        EXPECT_EQ(Canonical(*mol), drawn) << c.first << " as " << name;
    }
}

TEST_F(SNFusedNumberingOrderTest, InteriorHeteroatomOfReplacementNameTakesItsCarbonPlace)
{
    const snkit::NameCase cases[] = {
        // Next to the silicon at 1, and across the middle from it.
        {"C1CC2CCC3CC[SiH2]C4CCC(C1)C2[SiH]34", "hexadecahydro-1,3a<sup>1</sup>-disilapyrene"},
        {"C1CC2CCC3CC[SiH2]C4CCC(C1)[SiH]2C34", "hexadecahydro-1,5a<sup>1</sup>-disilapyrene"},
        {"C1CC2CCC3CCCC4[SiH2]CC(C1)C2[SiH]34", "hexadecahydro-3a<sup>1</sup>,4-disilapyrene"},
        {"C1CC2CCC3CCCC4CCC(C1)C2[SiH]34", "hexadecahydro-3a<sup>1</sup>-silapyrene"},
    };
    Expect(cases);
    ExpectReadBack({"C1CC2CCC3CC[SiH2]C4CCC(C1)C2[SiH]34", "C1CC2CCC3CC[SiH2]C4CCC(C1)[SiH]2C34",
                    "C1CC2CCC3C[SiH2]CC4CCC(C1)C2[SiH]34", "C1CC2CCC3C[SiH2]CC4CCC(C1)[SiH]2C34"});
}

// The scale of a drawing does not move the numbering: the block is laid out afresh at one length
// whatever the drawing's own, so a structure drawn at 1.4 or at 10 gets the name it gets undrawn
// (at 10 the azulene system was numbered from the other of two nearly equal orientations, a name
// that read back to no structure).
TEST_F(SNFusedNumberingOrderTest, DrawingScaleLeavesTheNumbering)
{
    const snkit::NameCase cases[] = {
        {"C1=Cc2c3c(ccc-3c3cc[nH]c3c3ccoc23)C1", "4,9-dihydrobenzo[1,8]furo[3',2':6,7]azuleno[5,4-b]pyrrole"},
        {"C1=CCc2c3c(c4ccc5ccc6ccncc6c5c4c2C=C1)CC=C3",
         "3,16-dihydrocyclohepta[7,8]cyclopenta[5,6]naphtho[2,1-h]isoquinoline"},
    };
    for (const snkit::NameCase& c : cases) {
        EXPECT_EQ(WithoutMarks(Name(c.smiles)), c.name) << c.smiles << " undrawn";
        for (const double length : {1.4, 10.0}) {
            auto mol = snkit::Smiles(c.smiles);
            ASSERT_TRUE(SDG_CleanUp(mol.get(), kDeNovo, nullptr, nullptr, length, nullptr, nullptr, nullptr));
            EXPECT_EQ(WithoutMarks(StructureToName_GetName(*mol)), c.name) << c.smiles << " drawn at " << length;
        }
    }
    ExpectReadBack({cases[0].smiles, cases[1].smiles});
}

// Two walks of cyclopenta[l]acephenanthrylene have the same peripheral fusion atoms but number
// its interior carbon atom 3a1 and 6a1, and no symmetry maps one onto the other: the lower one is
// the numbering, before indicated hydrogen or a replacement prefix is asked, so that the two
// dihydro isomers below no longer share the name 4H-cyclopenta[l]acephenanthrylene.
TEST_F(SNFusedNumberingOrderTest, InteriorCarbonPlaceDecidesBetweenTiedWalks)
{
    const snkit::NameCase cases[] = {
        {"C1=Cc2c(ccc3cc4c5c(cccc5c23)CC=4)=C1", "4<i>H</i>-cyclopenta[<i>l</i>]acephenanthrylene"},
        {"C1=CC2=c3c(cc4c5c(cccc35)C=C4)=CCC2=C1", "8<i>H</i>-cyclopenta[<i>l</i>]acephenanthrylene"},
        {"c1nc2c3c(nc4ccc5c(c4c3n1)CCC5)CC2",
         "5,9,10,11-tetrahydro-4<i>H</i>-1,3,6-triazacyclopenta[<i>l</i>]acephenanthrylene"},
    };
    Expect(cases);
    ExpectReadBack({cases[0].smiles, cases[1].smiles, cases[2].smiles});
}

}  // namespace
