// Substituted groups cited with a multiplier or after a locant: "bis", "tris" ... and enclosing
// marks, so that two chloromethyl groups never read as one dichloromethyl group. Simple groups
// keep "di", "tri" ... without marks.

#include "snTestKit.h"

#include <string>

namespace {

class SNMultipliedWordsTest : public snkit::AssembledNames {
protected:
    // The canonical form of what the reader makes of a name, empty where it reads none.
    static std::string ReadAs(const std::string& name)
    {
        NameToStruct reader;
        EXPECT_TRUE(reader.LoadLexiconFromBinaryFile(TOLVARINE_NAME_LEXICON));
        std::string cleaned, message;
        bool ambiguous = false;
        const std::unique_ptr<vrMolecule> mol(
            reader.NameToMolecule(WithoutMarks(name), cleaned, message, true, false, false, &ambiguous));
        return mol ? vrGetSmilesForMolecule_Priv(mol.get(), nullptr, kvrSmilesCanonical) : std::string();
    }
};

TEST_F(SNMultipliedWordsTest, TheUnenclosedFormsNameOtherCompounds)
{
    // The names these molecules once took: each reads as another molecule (one with
    // dichloromethyl or trichloromethyl groups, one dimethylamino group) or as none.
    const snkit::NameCase wrong[] = {
        {"ClCSC(=NC#N)N1CCN(CC1)C(=NC#N)SCCl",
         "dichloromethyl <i>N</i>,<i>N</i>'-dicyanopiperazine-1,4-dicarboximidothioate"},
        {"O=P(OCCl)(OCCl)OCCl", "trichloromethyl phosphate"},
        {"ClCNCCNCCl", "<i>N</i><sup>1</sup>,<i>N</i><sup>2</sup>-dichloromethylethane-1,2-diamine"},
        {"CNOC(=O)CC(=O)ONC", "dimethylamino malonate"},
    };
    for (const snkit::NameCase& c : wrong) {
        const std::string read = ReadAs(c.name);
        EXPECT_NE(read, vrGetSmilesForMolecule_Priv(snkit::Smiles(c.smiles).get(), nullptr, kvrSmilesCanonical))
            << c.name;
        EXPECT_NE(Name(c.smiles), c.name);
    }
}

TEST_F(SNMultipliedWordsTest, SubstitutedEsterGroupsTakeBisAndMarks)
{
    const snkit::NameCase cases[] = {
        {"ClCSC(=NC#N)N1CCN(CC1)C(=NC#N)SCCl",
         "bis(chloromethyl) <i>N</i>,<i>N</i>'-dicyanopiperazine-1,4-dicarboximidothioate"},
        {"O=P(OCCl)(OCCl)OCCl", "tris(chloromethyl) phosphate"},
        {"CP(=O)(OC(F)(F)F)OC(F)(F)F", "bis(trifluoromethyl) methylphosphonate"},
        {"O=P(O)(OCCl)OCCl", "bis(chloromethyl) hydrogen phosphate"},
        {"O=P(OCCl)(OCCl)OP(=O)(OCCl)OCCl", "tetrakis(chloromethyl) diphosphate"},
        {"ClCOB(OCCl)OCCl", "tris(chloromethyl) borate"},
        {"O=S(=O)(OCCl)OCCl", "bis(chloromethyl) sulfate"},
        {"O=S(=O)(OCCl)c1ccc(S(=O)(=O)OCCl)cc1", "bis(chloromethyl) benzene-1,4-disulfonate"},
        {"O=C(NCCNC(=O)OC(F)(F)F)OC(F)(F)F", "bis(trifluoromethyl) <i>N</i>,<i>N</i>'-(ethane-1,2-diyl)dicarbamate"},
        // The amino groups of hydroxylamine esters: two methylamino groups are no dimethylamino.
        {"CNOC(=O)CC(=O)ONC", "bis(methylamino) malonate"},
        {"CN(C)OC(=O)CC(=O)ON(C)C", "bis(dimethylamino) malonate"},
        // Simple groups keep "di" and "tri".
        {"O=P(OCC)(OCC)OCC", "triethyl phosphate"},
        {"CCOC(=O)CC(=O)OCC", "diethyl malonate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNMultipliedWordsTest, SubstitutedGroupsAfterLocantsAreEnclosed)
{
    const snkit::NameCase cases[] = {
        // The imino nitrogens' groups of the ring dicarboximidothioate and its single form.
        {"CSC(=NC(F)(F)F)N1CCN(CC1)C(=NC(F)(F)F)SC",
         "dimethyl <i>N</i>,<i>N</i>'-bis(trifluoromethyl)piperazine-1,4-dicarboximidothioate"},
        {"ClCN=C(SCCl)N1CCOCC1", "chloromethyl <i>N</i>-(chloromethyl)morpholine-4-carboximidothioate"},
        // A carbon group on either nitrogen of a diacyl hydrazide.
        {"O=C(NN(CCl)C(=O)c1ccccc1)c1ccccc1", "<i>N</i>'-benzoyl-<i>N</i>-(chloromethyl)benzohydrazide"},
        {"CC(=O)N(NC(=O)c1ccccc1)C(F)(F)F", "<i>N</i>'-acetyl-<i>N</i>'-(trifluoromethyl)benzohydrazide"},
        // The two nitrogens of an amidine.
        {"CC(=NCCl)NCCl", "<i>N</i>,<i>N</i>'-bis(chloromethyl)ethanimidamide"},
        {"ClCNCCNCCl", "<i>N</i><sup>1</sup>,<i>N</i><sup>2</sup>-bis(chloromethyl)ethane-1,2-diamine"},
        {"FC(F)(F)N(CCN(c1ccccc1)C(F)(F)F)c1ccccc1",
         "<i>N</i><sup>1</sup>,<i>N</i><sup>2</sup>-diphenyl-<i>N</i><sup>1</sup>,<i>N</i><sup>2</sup>-bis("
         "trifluoromethyl)ethane-1,2-diamine"},
        {"O=C(N(CCl)CCl)N1CCCCC1", "<i>N</i>,<i>N</i>-bis(chloromethyl)piperidine-1-carboxamide"},
        {"ClCNC(=O)N1CCN(CC1)C(=O)NCCl", "<i>N</i>,<i>N</i>'-bis(chloromethyl)piperazine-1,4-dicarboxamide"},
        {"O=C(SCCl)N1CCCCC1", "<i>S</i>-(chloromethyl) piperidine-1-carbothioate"},
        {"O=C(SCCl)N(CCl)CCl", "<i>S</i>-(chloromethyl) bis(chloromethyl)carbamothioate"},
        {"C[N+](C)(CC[N+](C)(C)CC1CC1)CC1CC1.[Cl-].[Cl-]",
         "<i>N</i>,<i>N</i>'-bis(cyclopropylmethyl)-<i>N</i>,<i>N</i>,<i>N</i>',<i>N</i>'-tetramethylethane-1,2-"
         "diaminium dichloride"},
        {"CCNCCNCC", "<i>N</i><sup>1</sup>,<i>N</i><sup>2</sup>-diethylethane-1,2-diamine"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNMultipliedWordsTest, OximeOxygenGroups)
{
    const snkit::NameCase cases[] = {
        {"CC(C)=NOCCl", "propan-2-one <i>O</i>-(chloromethyl) oxime"},
        {"CC(=NOC(F)(F)F)C(C)=NOC(F)(F)F", "butane-2,3-dione <i>O</i>,<i>O</i>-bis(trifluoromethyl) dioxime"},
        // A group with a locant is counted with "bis" too, not "di(...)".
        {"CC(=NOCCO)C(C)=NOCCO", "butane-2,3-dione <i>O</i>,<i>O</i>-bis(2-hydroxyethyl) dioxime"},
        {"CC(=NOC)C(C)=NOC", "butane-2,3-dione <i>O</i>,<i>O</i>-dimethyl dioxime"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNMultipliedWordsTest, ItalicLetteredSimpleGroupsTakeDiAndAHyphen)
{
    const snkit::NameCase cases[] = {
        {"Cc1ccc(SC(=NC#N)N2CCN(C(=NC#N)Sc3ccc(C)cc3)CC2)cc1",
         "di-<i>p</i>-tolyl <i>N</i>,<i>N</i>'-dicyanopiperazine-1,4-dicarboximidothioate"},
        {"Cc1ccc(N=C(Nc2ccc(C)cc2)Sc2ccc(C)cc2)cc1", "1,2,3-tri-<i>p</i>-tolylisothiourea"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNMultipliedWordsTest, PerPrefixLeavesABenzylCarbonsHydrogensAlone)
{
    // "perfluorobenzyl" would be C6F5CF2-.
    const snkit::NameCase cases[] = {
        {"FC1=C(F)C(F)=C(F)C(F)=C1COC(=O)C", "(perfluorophenyl)methyl acetate"},
        {"FC1=C(F)C(F)=C(F)C(F)=C1C(F)(F)OC(=O)C", "difluoro(perfluorophenyl)methyl acetate"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
