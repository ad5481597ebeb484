// Pseudo-asymmetric centres in names. A prefix's bare R or S read in a name whose parent holds a pseudo-asymmetric r or
// s: the r or s fits no centre until the centres that rank it are set, and that made every held descriptor lose the
// atom its word had resolved. The prefix's descriptor, written without a locant, then went to the parent's
// highest-ranked open centre, a name of another stereoisomer.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PseudoBesideGroupStereoTest : public nomkit::NameTest<NameToStruct> { };

// Functional-class names (esters, acid halides), where the parent's descriptors are held with
// the prefix's; the acid and the amide were read right before and stay so.
TEST_F(PseudoBesideGroupStereoTest, PrefixDescriptorKeepsItsCentre)
{
    const Case cases[] = {
        {"methyl (2s,3R)-3,4-dichloro-2-((S)-1,2-dichloroethyl)butanoate", "COC(=O)[C@@H]([C@H](Cl)CCl)[C@@H](Cl)CCl"},
        {"methyl (2s,3R)-2-((S)-sec-butyl)-2,3-dimethylpentanoate", "CC[C@@H](C)[C@@](C)(C(=O)OC)[C@@H](C)CC"},
        {"methyl (2r,3R)-3-chloro-2-((S)-1-chloroethyl)butanoate", "COC(=O)[C@H]([C@@H](Cl)C)[C@H](Cl)C"},
        {"(2s,3R)-3-chloro-2-((S)-1-chloroethyl)butanoyl chloride", "C[C@@H](Cl)[C@H]([C@@H](Cl)C)C(Cl)=O"},
        {"methyl (2s,3R)-3-chloro-2-((S)-1-chloroethyl)butanethioate", "CSC(=O)[C@@H]([C@@H](Cl)C)[C@H](Cl)C"},
        {"methyl (2s,4R)-4-chloro-2-((S)-2-chloropropyl)pentanoate", "COC(=O)[C@@H](C[C@@H](Cl)C)C[C@H](Cl)C"},
        // Unchanged: with the prefix's locant, and the acid and amide.
        {"methyl (2s,3R)-3-chloro-2-((1S)-1-chloroethyl)butanoate", "COC(=O)[C@@H]([C@@H](Cl)C)[C@H](Cl)C"},
        {"(2s,3R)-3-chloro-2-((S)-1-chloroethyl)butanamide", "C[C@@H](Cl)[C@H]([C@@H](Cl)C)C(N)=O"},
        {"(2s,3R)-3-chloro-2-((S)-1-chloroethyl)butanoic acid", "C[C@@H](Cl)[C@H]([C@@H](Cl)C)C(O)=O"},
    };
    Check(std::begin(cases), std::end(cases));
}

// A cyclobutane centre between two alike centres of opposite configuration is pseudo-asymmetric:
// its r or s was refused as contradicting the configuration the name fixes.
TEST_F(PseudoBesideGroupStereoTest, CyclobutaneCentreBetweenMirrorImageCentres)
{
    const Case cases[] = {
        {"(1s,2R,4S)-2,4-difluorocyclobutan-1-amine", "N[C@@H]1[C@H](F)C[C@@H]1F"},
        {"(1r,2R,4S)-2,4-difluorocyclobutan-1-amine", "N[C@H]1[C@H](F)C[C@@H]1F"},
        {"(1R,2r,3S)-1,3-difluoro-2-methylcyclobutane", "C[C@H]1[C@H](F)C[C@@H]1F"},
        {"(2R,4R)-2,4-difluorocyclobutan-1-amine", "NC1[C@H](F)C[C@H]1F"},
        // Two such centres, each ranked by the other's configuration.
        {"(1R,2s,3S,4r)-2-chloro-4-fluorocyclobutane-1,3-dithiol", "S[C@H]1[C@@H](Cl)[C@@H](S)[C@H]1F"},
        {"(1R,2s,3S,4s)-2-chloro-4-fluorocyclobutane-1,3-dithiol", "S[C@H]1[C@@H](Cl)[C@@H](S)[C@@H]1F"},
        {"(1R,2r,3S,4r)-2-chloro-4-fluorocyclobutane-1,3-dithiol", "S[C@H]1[C@H](Cl)[C@@H](S)[C@H]1F"},
        // An r or s on both cyclohexane rings around a real centre.
        {"(1R,4s)-4-((S)-1-((1s,4R)-4-(formyloxy)cyclohexyl)ethyl)cyclohexane-1-carboxylic acid",
         "C[C@H]([C@@H]1CC[C@H](OC=O)CC1)[C@@H]1CC[C@H](C(=O)O)CC1"},
    };
    Check(std::begin(cases), std::end(cases));
}

}  // namespace
