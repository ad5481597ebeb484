// Bare R, S, E and Z written before a word that is not the first of the name name that word's
// own centres and double bonds: those of each acid word of a mixed anhydride, and a list of them
// before an ester's group word.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

namespace {

class UnlocatedDescriptorWordsTest : public nomkit::NameTest<NameToStruct> { };

// Each acid word's letter is its own acid's: handed to the whole name, the first R went to the
// highest-ranked centre, the other acid's, and both centres were read turned.
TEST_F(UnlocatedDescriptorWordsTest, EachAcidWordOfAMixedAnhydrideKeepsItsLetters)
{
    const Case cases[] = {
        {"(R)-2-hydroxypropanoic (S)-2-(1-methylpyrrolidin-2-yl)ethanoic anhydride",
         "C[C@@H](O)C(=O)OC(=O)C[C@@H]1CCCN1C"},
        {"(S)-2-hydroxypropanoic (S)-2-(1-methylpyrrolidin-2-yl)ethanoic anhydride",
         "C[C@H](O)C(=O)OC(=O)C[C@@H]1CCCN1C"},
        {"(S)-2-methoxypropanoic (R)-2-methylbutanoic anhydride", "CC[C@@H](C)C(=O)OC(=O)[C@H](C)OC"},
        {"(R)-2-methoxypropanoic (R)-2-methylbutanoic anhydride", "CC[C@@H](C)C(=O)OC(=O)[C@@H](C)OC"},
        {"(E)-but-2-enoic (Z)-pent-2-enoic anhydride", "C/C=C/C(=O)OC(=O)/C=C\\CC"},
        {"(Z)-but-2-enoic (E)-pent-2-enoic anhydride", "C/C=C\\C(=O)OC(=O)/C=C/CC"},
        // One word with a letter, as before.
        {"(E)-but-2-enoic (S)-2-hydroxypropanoic anhydride", "C/C=C/C(=O)OC(=O)[C@H](C)O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A list of letters alone before a group word after the first: its letters had stayed words,
// joined the group word to the class word and the name failed ("Group words without the class
// word that joins them"). Several R and S go to the word's centres in the order of its locants.
TEST_F(UnlocatedDescriptorWordsTest, ALetterListBeforeALaterGroupWordIsThatWords)
{
    const Case cases[] = {
        {"methyl (R,E)-2-hydroxyhex-4-en-1-yl hydrogen phosphate", "COP(=O)(O)OC[C@H](O)C/C=C/C"},
        {"methyl (R,S)-2,3-dihydroxybutyl hydrogen phosphate", "COP(=O)(O)OC[C@@H](O)[C@H](C)O"},
        {"methyl (S,R)-2,3-dihydroxybutyl hydrogen phosphate", "COP(=O)(O)OC[C@H](O)[C@@H](C)O"},
        {"methyl (S,R)-3-hydroxy-2-methylbutyl hydrogen phosphate", "COP(=O)(O)OC[C@H](C)[C@@H](C)O"},
        // As located descriptors read.
        {"methyl (2R,3S)-2,3-dihydroxybutyl hydrogen phosphate", "COP(=O)(O)OC[C@@H](O)[C@H](C)O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// An ylidene group's bare E or Z is its own bond's where a C=N inside the group stays alike once
// the group is bound ("cyclohexylideneamino"): held for that bond, the letter was discarded and
// the ylidene bond left open.
TEST_F(UnlocatedDescriptorWordsTest, AnYlideneLetterSkipsABondThatStaysAlike)
{
    const Case cases[] = {
        {"N-((E)-4-((cyclohexylideneamino)oxy)benzylidene)methanamine", "C/N=C/c1ccc(ON=C2CCCCC2)cc1"},
        {"N'-((Z)-4-(propan-2-ylideneamino)benzylidene)acetohydrazide", "CC(=O)N/N=C\\c1ccc(N=C(C)C)cc1"},
        // A bond of the group ranked once the group is bound still takes the letter.
        {"N-((E)-2-methyl-3-phenylprop-2-en-1-ylidene)methanamine", "CN=C/C(C)=C/c1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
