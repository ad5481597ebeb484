// Esters of amino acids whose alcohol part holds a stereo element of its own: an oxime's C=N
// (the ester's alcohol part is the imino group) and a centre drawn without its configuration.
// Each descriptor stands in front of the word that holds it; the amino acid's word keeps only
// its own D, L or DL.

#include "snTestKit.h"

namespace {

class SNAminoAcidEsterStereoWordsTest : public snkit::AssembledNames { };

TEST_F(SNAminoAcidEsterStereoWordsTest, AnOximesDoubleBondStandsInFrontOfItsImino)
{
    // The C=N's E stood in the acid's word ("benzylideneamino (E)-glycinate", which no reader
    // takes; "(S,E)-DL-alaninate" beside the L it meant).
    const snkit::NameCase cases[] = {
        {"NCC(=O)O/N=C/c1ccccc1", "(<i>E</i>)-benzylideneamino glycinate"},
        {"C[C@H](N)C(=O)O/N=C/c1ccccc1", "(<i>E</i>)-benzylideneamino <i>L</i>-alaninate"},
        {"CC(N)C(=O)O/N=C/c1ccccc1", "(<i>E</i>)-benzylideneamino <i>DL</i>-alaninate"},
        {"CC(N)C(=O)O/N=C(/C)c1ccccc1", "(<i>Z</i>)-(1-phenylethylidene)amino <i>DL</i>-alaninate"},
        // A plain acid's word was right already.
        {"CC(=O)O/N=C/c1ccccc1", "(<i>E</i>)-benzylideneamino acetate"},
        // Without stereo an oxime ester in another's alcohol part keeps its name.
        {"CC(=NOC(=O)C(C)OC(=O)CC#N)c1cccs1", "(1-(thiophen-2-yl)ethylidene)amino 2-((2-cyanoethanoyl)oxy)propanoate"},
    };
    ExpectNamesReadBack(cases);
}

TEST_F(SNAminoAcidEsterStereoWordsTest, AnOpenCentreOfTheAlcoholPartTakesNoDL)
{
    // The acid's open alpha centre was cited a second time in front of the group word
    // ("DL-sec-butyl DL-alaninate"; "DL-(3-methylcyclohexylidene)amino ..." was not read).
    const snkit::NameCase cases[] = {
        {"CC(N)C(=O)OC(C)CC", "<i>sec</i>-butyl <i>DL</i>-alaninate"},
        {"CC(N)C(=O)ON=C1CCCC(C)C1", "(3-methylcyclohexylidene)amino <i>DL</i>-alaninate"},
        {"C[C@@H](N)C(=O)OC(C)CC", "<i>sec</i>-butyl <i>D</i>-alaninate"},
        {"CC(C)C(N)C(=O)OC(C)c1ccccc1", "1-phenylethyl <i>DL</i>-valinate"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
