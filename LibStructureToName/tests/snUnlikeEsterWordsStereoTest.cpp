// Unlike ester words on an acid with descriptors of its own: where the acid tells its groups
// apart, each word cites the O-locant of its acid group, as drawn flat. Without the locants the
// two isomers had read as one ("ethyl methyl (S)-2-methylbutanedioate" for both).

#include "snTestKit.h"

namespace {

class SNUnlikeEsterWordsStereoTest : public snkit::AssembledNames { };

TEST_F(SNUnlikeEsterWordsStereoTest, UnlikeWordsOnAnAcidThatTellsItsGroupsApartTakeTheirLocants)
{
    const snkit::NameCase cases[] = {
        {"CCOC(=O)C1=C(C)OC(N)=C(C(=O)OC)[C@H]1c1ccc(Cl)cc1",
         "5-ethyl 3-methyl (<i>S</i>)-2-amino-4-(4-chlorophenyl)-6-methyl-4<i>H</i>-pyran-3,5-dicarboxylate"},
        {"CCOC(=O)C[C@H](C)C(=O)OC", "4-ethyl 1-methyl (<i>S</i>)-2-methylbutanedioate"},
        {"CCOC(=O)[C@@H](C)CC(=O)OC", "1-ethyl 4-methyl (<i>S</i>)-2-methylbutanedioate"},
        {"CCOC(=O)C1=CC=C(C(=O)OC)C=C1[C@@H](C)O",
         "1-ethyl 4-methyl (<i>R</i>)-2-(1-hydroxyethyl)benzene-1,4-dicarboxylate"},
        // Unchanged: an acid whose symmetry exchanges its groups, and the flat molecule.
        {"CCOC(=O)/C=C/C(=O)OC", "ethyl methyl fumarate"},
        {"CCOC(=O)CC(C)C(=O)OC", "4-ethyl 1-methyl 2-methylbutanedioate"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
