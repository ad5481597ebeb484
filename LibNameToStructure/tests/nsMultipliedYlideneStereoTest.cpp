// A descriptor inside a multiplied group or unit: each copy's descriptor is held by its own
// end or centre, so that every double bond or centre of the copies takes it.
#include "NameToStruct.h"
#include "nomNameTestKit.h"

#include <gtest/gtest.h>

namespace {

class MultipliedYlideneStereoTest : public nomkit::NameTest<NameToStruct> { };

TEST_F(MultipliedYlideneStereoTest, EachCopyOfAMultipliedYlideneEndTakesTheDescriptor)
{
    const Case cases[] = {
        {"5,5'-(1,4-phenylenebis((Z)-methanylylidene))bis(2-thioxothiazolidin-4-one)",
         "O=C1NC(=S)S/C1=C\\c1ccc(cc1)/C=C1\\SC(=S)NC1=O"},
        {"5,5'-(1,4-phenylenebis((E)-methanylylidene))bis(2-thioxothiazolidin-4-one)",
         "O=C1NC(=S)S/C1=C/c1ccc(cc1)/C=C1/SC(=S)NC1=O"},
        {"5,5'-(1,3-phenylenebis((Z)-methanylylidene))bis(1,3-thiazolidine-2,4-dione)",
         "O=C1NC(=O)S/C1=C\\c1cccc(c1)/C=C1\\SC(=O)NC1=O"},
        // Unchanged: the inner bonds of a multiplied group, and one end located.
        {"2,2'-(hydrazine-1,2-diylidenebis((Z)-methanylylidene))diphenol", "Oc1ccccc1/C=N\\N=C/c1ccccc1O"},
        {"2,2'-(1,4-phenylenebis((Z)-azanylylidenemethanylylidene))diphenol",
         "Oc1ccccc1/C=N\\c1ccc(cc1)/N=C\\c1ccccc1O"},
        {"(2E,6E)-2,6-dibenzylidenecyclohexan-1-one", "O=C1/C(=C/c2ccccc2)CCC/C1=C\\c1ccccc1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The copies of a unit with primed locants of its own (its ring's) carry more primes than the
// name's descriptors, which count copies one prime each: every copy's centre takes its own.
TEST_F(MultipliedYlideneStereoTest, EachCopyOfAMultipliedUnitWithARingTakesItsDescriptor)
{
    const Case cases[] = {
        {"(2S,2'S,2''S)-N,N',N''-(nitrilotris(ethane-2,1-diyl))tris(2-amino-3-phenylpropanamide)",
         "N[C@@H](Cc1ccccc1)C(=O)NCCN(CCNC(=O)[C@@H](N)Cc1ccccc1)CCNC(=O)[C@@H](N)Cc1ccccc1"},
        {"(2S,2'S,2''R)-N,N',N''-(nitrilotris(ethane-2,1-diyl))tris(2-amino-3-phenylpropanamide)",
         "N[C@@H](Cc1ccccc1)C(=O)NCCN(CCNC(=O)[C@@H](N)Cc1ccccc1)CCNC(=O)[C@H](N)Cc1ccccc1"},
        {"(2S,2'S,2''S)-N,N',N''-(benzene-1,3,5-triyl)tris(2-hydroxy-3-phenylpropanamide)",
         "O[C@@H](Cc1ccccc1)C(=O)Nc1cc(NC(=O)[C@@H](O)Cc2ccccc2)cc(NC(=O)[C@@H](O)Cc2ccccc2)c1"},
        // Two copies, and chain units whose primes count copies, read as before.
        {"(2S,2'R)-N,N'-(ethane-1,2-diyl)bis(2-amino-3-phenylpropanamide)",
         "N[C@@H](Cc1ccccc1)C(=O)NCCNC(=O)[C@H](N)Cc1ccccc1"},
        {"(2S,2'S,2''S)-N,N',N''-(nitrilotris(ethane-2,1-diyl))tris(2-aminopropanamide)",
         "C[C@H](N)C(=O)NCCN(CCNC(=O)[C@H](C)N)CCNC(=O)[C@H](C)N"},
    };
    Check(std::begin(cases), std::end(cases));
}

// The same for each copy's double bond: the third copy's E had been left open.
TEST_F(MultipliedYlideneStereoTest, EachCopyOfAMultipliedUnitWithARingTakesItsDoubleBondDescriptor)
{
    const Case cases[] = {
        {"(1E,1'E,1''E)-N,N',N''-(benzene-1,3,5-triyl)tris(1-phenylmethanimine)",
         "c1(/N=C/c2ccccc2)cc(/N=C/c2ccccc2)cc(/N=C/c2ccccc2)c1"},
        {"(1E,1'E,1''E,1'''E)-N,N',N'',N'''-((6-methyl-1,3,5-triazine-2,4-diyl)bis(methanetriyl))"
         "tetrakis(1-phenylmethanimine)",
         "Cc1nc(C(/N=C/c2ccccc2)/N=C/c2ccccc2)nc(C(/N=C/c2ccccc2)/N=C/c2ccccc2)n1"},
        {"(2E,2'E,2''Z)-1,1',1''-(benzene-1,3,5-triyl)tris(3-phenylprop-2-en-1-one)",
         "O=C(c1cc(C(=O)/C=C/c2ccccc2)cc(C(=O)/C=C\\c2ccccc2)c1)/C=C/c1ccccc1"},
        // Units without a ring of their own read as before.
        {"(1E,1'E,1''E)-N,N',N''-(benzene-1,3,5-triyl)tris(ethanimine)", "C/C=N/c1cc(/N=C/C)cc(/N=C/C)c1"},
    };
    Check(std::begin(cases), std::end(cases));
}

// Without locants before the link, the link's atoms hold the first primes of the series the
// copies' double bonds are in: "1'" had named the first copy's phenylene and the second copy's E
// was dropped.
TEST_F(MultipliedYlideneStereoTest, ACopysDoubleBondIsFoundPastTheLinksPrimedLocants)
{
    const Case cases[] = {
        {"(1E,1'E)-(methylenebis(3,1-phenylene))bis(N-phenylmethanimine)",
         "C(=N/c1ccccc1)\\c1cccc(Cc2cccc(/C=N/c3ccccc3)c2)c1"},
        {"(1E,1'Z)-(oxybis(4,1-phenylene))bis(N-phenylmethanimine)",
         "C(=N/c1ccccc1)\\c1ccc(Oc2ccc(/C=N\\c3ccccc3)cc2)cc1"},
        {"(1Z,1'Z,1''Z)-(methanetriyltris(3,1-phenylene))tris(N-(4-chlorophenyl)methanimine)",
         "Clc1ccc(/N=C\\c2cccc(C(c3cccc(/C=N\\c4ccc(Cl)cc4)c3)c3cccc(/C=N\\c4ccc(Cl)cc4)c3)c2)cc1"},
    };
    Check(std::begin(cases), std::end(cases));
}
}  // namespace
