// Words the namer once wrote wrongly, or that no reader reads: each row is the name a chemist
// writes, read back by our own reader, or the refusal that says what stopped the name.

#include "snTestKit.h"

namespace {

class SNNamerWordsRoundSixTest : public snkit::AssembledNames { };

TEST_F(SNNamerWordsRoundSixTest, WordsTakeTheirWrittenFormsOrAreRefused)
{
    StructureToName_GetConfig()->symbolFontMarkup = false;
    const snkit::NameCase cases[] = {
        // A mancude ring of one sulfur keeps its retained name with a bonding number; "thiol"
        // is the suffix, not the ring.
        {"O=S1(=O)C=CC(NNc2ccccc2)=C1", "1-(1,1-dioxo-1lambda6-thiophen-3-yl)-2-phenylhydrazine"},
        {"O=S1(=O)C=CC(C(=O)O)=C1", "1,1-dioxo-1lambda6-thiophene-3-carboxylic acid"},
        {"O=S1(=O)C=CC(C)=C1", "3-methylthiophene 1,1-dioxide"},
        // Selenium and tellurium ring oxo prefixes cite the bonding number as sulfur's do.
        {"O=[Se]1(=O)C=CC(NNc2ccccc2)=C1", "1-(1,1-dioxo-1lambda6-selenophen-3-yl)-2-phenylhydrazine"},
        {"O=[Se]1(=O)CCC(NNc2ccccc2)C1", "1-(1,1-dioxo-1lambda6-selenolan-3-yl)-2-phenylhydrazine"},
        {"O=[Te]1(=O)C=CC(NNc2ccccc2)=C1", "1-(1,1-dioxo-1lambda6-tellurophen-3-yl)-2-phenylhydrazine"},
        {"O=[Se]1CCC(NNc2ccccc2)C1", "1-(1-oxo-1lambda4-selenolan-3-yl)-2-phenylhydrazine"},
        // Three carbon groups and an oxo atom on arsenic leave no acid: an arsane oxide.
        {"O=[As](c1cc(C(F)(F)F)cc(C(F)(F)F)c1)(c1cc(C(F)(F)F)cc(C(F)(F)F)c1)c1cc(C(F)(F)F)cc(C(F)(F)F)c1",
         "tris(3,5-bis(trifluoromethyl)phenyl)arsane oxide"},
        {"O=[As](C)(c1ccccc1)CC", "ethyl(methyl)(phenyl)arsane oxide"},
        {"O=[As](O)(c1ccccc1)c1ccccc1", "diphenylarsinic acid"},
        // A multiplied anion word with locants is enclosed: "tris(propan-2-olate)", not
        // "tripropan-2-olate"; counts of several anion kinds that do not read back are refused.
        {"CC(C)[O-].CC(C)[O-].CC(C)[O-].[OH-].[Ti+4]", "titanium(IV) hydroxide tris(propan-2-olate)"},
        {"CC(C)[O-].NCCNCC[O-].NCCNCC[O-].[OH-].[Ti+4]",
         "titanium(IV) bis(2-((2-aminoethyl)amino)ethan-1-olate) hydroxide propan-2-olate"},
        {"[Cl-].[Cl-].[OH-].[OH-].[Ti+4]",
         "%Failure%: \"This structure cannot be named yet: anions of several kinds with these counts\" in GetName()"},
        {"[Cl-].[OH-].[OH-].[Fe+3]", "iron(III) chloride dihydroxide"},
        {"CC=C([O-])C(C)Cl.[Cl-].[Cl-].[Cl-].[Ti+4]", "titanium(IV) trichloride 4-chloropent-2-en-3-olate"},
        // Where one kind of descriptor is located the other is too, in locant order.
        {"CC/C=C\\C/C=C\\C/C=C/C=C/[C@H](O)C/C=C\\CCCCCC(=O)OC",
         "methyl (7Z,10R,11E,13E,16Z,19Z)-10-hydroxydocosa-7,11,13,16,19-pentaenoate"},
        {"C/C=C/[C@H](O)C/C=C/C", "(2E,4R,6E)-octa-2,6-dien-4-ol"},
        {"CC/C=C/[C@H](O)CCCC(=O)OC", "methyl (R,E)-5-hydroxynon-6-enoate"},
        // An ester of an N-hydroxymorpholine cites the ring's locant: no "diselenomorpholino".
        {"O=C(/C=C\\C(=O)ON1CC[Se]CC1)ON1CC[Se]CC1", "bis(selenomorpholin-4-yl) maleate"},
        {"O=C(/C=C\\C(=O)ON1CCSCC1)ON1CCSCC1", "bis(thiomorpholin-4-yl) maleate"},
        {"CC(=O)ON1CCOCC1", "morpholin-4-yl acetate"},
        // A one-atom group on a double bond is an ylidene but for carbon's "methylene".
        {"CCOC(=O)C(C(C(=O)OCC)C(Cl)(C(C)=O)C(=O)NC)=P(c1ccccc1)(c1ccccc1)c1ccccc1",
         "diethyl 2-(2-chloro-1-(methylamino)-1,3-dioxobutan-2-yl)-3-(triphenyl-lambda5-phosphanylidene)butanedioate"},
        {"O=C(C=P(c1ccccc1)(c1ccccc1)c1ccccc1)c1ccccc1", "1-phenyl-2-(triphenyl-lambda5-phosphanylidene)ethan-1-one"},
        {"C=C1CCCCC1", "methylenecyclohexane"},
        // Phane amplificants with indicated hydrogen or a charge are refused.
        {"Cc1c(C)c2c(C)c(C)c1Cn1cc[n+](c1)Cc1c(C)c(C)c(c(C)c1C)Cn1cc[n+](c1)C2",
         "%Failure%: \"Unable to name phanes/porphyrins etc.; failed\" in GetName()"},
        {"c1cc2ccc1Cn1ccnc1Cc1ccc(cc1)Cc1nccn1C2",
         "%Failure%: \"Unable to name phanes/porphyrins etc.; failed\" in GetName()"},
        // An uncharged base beside an anion and no cation is refused; its protonated salt is named.
        {"CN=C(N)Nc1ccc([N+](=O)[O-])cc1.O=[N+]([O-])[O-]",
         "%Failure%: \"This structure cannot be named yet: an uncharged base beside anions and no cation\" in "
         "GetName()"},
        {"c1cc[nH+]cc1.[Cl-]", "pyridin-1-ium chloride"},
        // Counted tritium, one tritium and counted deuterium are written.
        {"[3H]C(CCCCCCCCCCC(=O)O)[C@@]([3H])(O)CCCCC", "(13S)-13-hydroxyoctadecanoic-12,13-t2 acid"},
        {"OC([3H])CCC(=O)O", "4-hydroxybutanoic-4-t acid"},
        {"[2H]C(CCCC(=O)O)C([2H])(O)CC", "6-hydroxyoctanoic-5,6-d2 acid"},
    };
    Expect(cases);
    for (const snkit::NameCase& c : cases)
        if (std::string(c.name).rfind("%Failure%", 0) != 0)
            ExpectReadBack({c.smiles});
    StructureToName_GetConfig()->symbolFontMarkup = true;
}

}  // namespace
