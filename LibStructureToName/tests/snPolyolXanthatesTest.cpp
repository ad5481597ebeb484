// Alike xanthates of one diol, dithiol or triol: units of the multiplied ester the polyol's
// carbonates take, each unit's group cited with the letter of its atom so that the polyol sits
// on the other ("ethane-1,2-diyl bis(O-ethyl carbonodithioate)"); the polyol's free xanthic acids
// ("ethane-1,2-diyl bis(S-hydrogen carbonodithioate)").

#include "snTestKit.h"

namespace {

using Case = snkit::NameCase;

class SNPolyolXanthatesTest : public snkit::AssembledNames { };

TEST_F(SNPolyolXanthatesTest, AlikeUnitsOnOxygenOrSulfurLinksOfChainsAndRings)
{
    const Case cases[] = {
        // On the dithiol the unit's O-group; on the diol its S-group.
        {"CCOC(=S)SCCSC(=S)OCC", "ethane-1,2-diyl bis(<i>O</i>-ethyl carbonodithioate)"},
        {"CSC(=S)OCCOC(=S)SC", "ethane-1,2-diyl bis(<i>S</i>-methyl carbonodithioate)"},
        {"CSC(=S)OC1CCC(OC(=S)SC)CC1", "cyclohexane-1,4-diyl bis(<i>S</i>-methyl carbonodithioate)"},
        {"CSC(=S)OCC(COC(=S)SC)OC(=S)SC", "propane-1,2,3-triyl tris(<i>S</i>-methyl carbonodithioate)"},
        {"CSC(=S)OCCOCCOC(=S)SC", "oxybis(ethane-2,1-diyl) bis(<i>S</i>-methyl carbonodithioate)"},
        // A group word with more than letters is enclosed after its letter.
        {"ClCCOC(=S)SCCSC(=S)OCCCl", "ethane-1,2-diyl bis(<i>O</i>-(2-chloroethyl) carbonodithioate)"},
        {"CC(C)(C)OC(=S)SCCSC(=S)OC(C)(C)C", "ethane-1,2-diyl bis(<i>O</i>-(<i>tert</i>-butyl) carbonodithioate)"},
        // Descriptors of the link, on the sulfur and on the oxygen side alike.
        {"CCOC(=S)S[C@@H]1CCCC[C@H]1SC(=S)OCC",
         "(1<i>R</i>,2<i>R</i>)-cyclohexane-1,2-diyl bis(<i>O</i>-ethyl carbonodithioate)"},
        {"CSC(=S)O[C@H]1CC[C@H](OC(=S)SC)CC1",
         "(1<i>r</i>,4<i>r</i>)-cyclohexane-1,4-diyl bis(<i>S</i>-methyl carbonodithioate)"},
        {"CCSC(=S)O[C@H](C)[C@@H](C)OC(=S)SCC",
         "(2<i>R</i>,3<i>R</i>)-butane-2,3-diyl bis(<i>S</i>-ethyl carbonodithioate)"},
        {"CCOC(=S)SC/C=C\\CSC(=S)OCC", "(<i>Z</i>)-but-2-ene-1,4-diyl bis(<i>O</i>-ethyl carbonodithioate)"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNPolyolXanthatesTest, PolyolsWhoseCarbonatesTakeAPrefixTakeTheirAcetatesWord)
{
    // The carbonates of these polyols are named with one carbonate a prefix
    // ("5-((methoxycarbonyl)oxy)thiophen-2-yl methyl carbonate"); the xanthates take the polyol's
    // word its acetates have, with the molecule's own acetyl group kept.
    const Case cases[] = {
        {"CSC(=S)Oc1ccc(OC(=S)SC)s1", "thiophene-2,5-diyl bis(<i>S</i>-methyl carbonodithioate)"},
        {"CCOC(=S)Sc1ccc(SC(=S)OCC)s1", "thiophene-2,5-diyl bis(<i>O</i>-ethyl carbonodithioate)"},
        {"CSC(=S)Oc1cc(Cl)nc(OC(=S)SC)n1", "6-chloropyrimidine-2,4-diyl bis(<i>S</i>-methyl carbonodithioate)"},
        {"CCOC(=S)SC1CCN(C(C)=O)CC1SC(=S)OCC", "1-acetylpiperidine-3,4-diyl bis(<i>O</i>-ethyl carbonodithioate)"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNPolyolXanthatesTest, UnlikeGroupsOnADithiolTakeTheXanthatePrefix)
{
    // The carbonates' ester with a carbonate prefix ("2-((ethoxycarbonyl)oxy)ethyl methyl
    // carbonate"), the prefix's words and the groups' order turned to the sulfur analogue's.
    const Case cases[] = {
        {"CCOC(=S)SCCSC(=S)OC", "<i>S</i>-(2-((ethoxycarbonothioyl)sulfanyl)ethyl) <i>O</i>-methyl carbonodithioate"},
        {"CC(C)COC(=S)Sc1cccc(SC(=S)OC(C)(C)C)c1",
         "<i>S</i>-(3-((<i>tert</i>-butoxycarbonothioyl)sulfanyl)phenyl) <i>O</i>-isobutyl carbonodithioate"},
        {"CCCOC(=S)SC/C=C/CSC(=S)OC(C)C",
         "<i>S</i>-((<i>E</i>)-4-((isopropoxycarbonothioyl)sulfanyl)but-2-en-1-yl) <i>O</i>-propyl carbonodithioate"},
        // Groups that differ only by their descriptors.
        {"C[C@@H](CC)OC(=S)SCCSC(=S)O[C@H](C)CC",
         "<i>S</i>-(2-((((<i>R</i>)-<i>sec</i>-butoxy)carbonothioyl)sulfanyl)ethyl) "
         "<i>O</i>-((<i>S</i>)-<i>sec</i>-butyl) "
         "carbonodithioate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNPolyolXanthatesTest, FreeXanthicAcidsOfAPolyolCiteTheirSulfursHydrogen)
{
    // The polyol's word from its acetates; each unit's hydrogen on its sulfur, the polyol on the
    // oxygen.
    const Case cases[] = {
        {"S=C(S)OCCOC(=S)S", "ethane-1,2-diyl bis(<i>S</i>-hydrogen carbonodithioate)"},
        {"S=C(S)Oc1cc(OC(=S)S)cc(OC(=S)S)c1", "benzene-1,3,5-triyl tris(<i>S</i>-hydrogen carbonodithioate)"},
        {"O=[N+]([O-])c1cc(OC(=S)S)ccc1OC(=S)S", "2-nitro-1,4-phenylene bis(<i>S</i>-hydrogen carbonodithioate)"},
        {"CC1=C[C@H](C)C(OC(=S)S)C(OC(=S)S)C1",
         "(3<i>S</i>)-3,5-dimethylcyclohex-4-ene-1,2-diyl bis(<i>S</i>-hydrogen carbonodithioate)"},
        {"OC1C(OC(=S)S)OC(OC(=S)S)C1OC(=S)S", "4-hydroxyoxolane-2,3,5-triyl tris(<i>S</i>-hydrogen carbonodithioate)"},
    };
    ExpectNamesReadBack(cases);
    // A free acid beside an ester of the same acid is no polyol's unit.
    EXPECT_EQ(Name("CSC(=S)OCCOC(=S)S").rfind("%Failure%", 0), 0U);
}

TEST_F(SNPolyolXanthatesTest, UnlikeUnitsOrLinksStayRefused)
{
    const std::string refusal =
        snkit::Failure("This structure cannot be named yet: a thiocarbonate or xanthate carbon in this position");
    for (const char* smiles : {
             "CCOC(=S)SCCOC(=S)SCC",  // one link on sulfur, one on oxygen
             "CSC(=S)OCCOC(=S)SCC",  // unlike groups of the units on a diol
             "CCOC(=S)SCCSC(=O)OCC",  // a xanthate beside a thiocarbonate
         })
        EXPECT_EQ(Name(smiles), refusal) << smiles;
}

}  // namespace
