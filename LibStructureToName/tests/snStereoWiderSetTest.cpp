// Stereoisomers of structures named when drawn flat: each takes a name that carries its
// descriptors, and the name reads back to it.

#include "snTestKit.h"

namespace {

class SNStereoWiderSetTest : public snkit::AssembledNames { };

// Multiplied N-substituted amides whose units differ by descriptors: the acids' descriptors in
// front at primed locants, N-groups that differ by theirs cited in front at N and N', the R group
// at the unprimed nitrogen and the acids' primes following it.
TEST_F(SNStereoWiderSetTest, MultipliedAmidesWhoseUnitsDifferByDescriptors)
{
    const snkit::NameCase cases[] = {
        {"C/C=C\\C(=O)N(c1ccc(N(C(=O)/C=C\\C)[C@@H](C)CC)cc1)[C@H](C)CC",
         "<i>N</i>-((<i>R</i>)-<i>sec</i>-butyl)-<i>N</i>'-((<i>S</i>)-<i>sec</i>-butyl)-<i>N</i>,<i>N</i>'-(1,4-phenylene)bis((<i>Z</i>)-but-2-enamide)"},
        {"C/C=C/C(=O)N(c1ccc(N(C(=O)/C=C/C)[C@@H](C)CC)cc1)[C@H](C)CC",
         "<i>N</i>-((<i>R</i>)-<i>sec</i>-butyl)-<i>N</i>'-((<i>S</i>)-<i>sec</i>-butyl)-<i>N</i>,<i>N</i>'-(1,4-phenylene)bis((<i>E</i>)-but-2-enamide)"},
        {"C/C=C\\C(=O)N(c1ccc(N(C(=O)/C=C/C)[C@@H](C)CC)cc1)[C@@H](C)CC",
         "(2<i>Z</i>,2'<i>E</i>)-<i>N</i>,<i>N</i>'-(1,4-phenylene)bis(<i>N</i>-((<i>S</i>)-<i>sec</i>-butyl)but-2-enamide)"},
        {"C/C=C\\C(=O)N(c1ccc(N(C(=O)/C=C/C)[C@H](C)CC)cc1)[C@H](C)CC",
         "(2<i>Z</i>,2'<i>E</i>)-<i>N</i>,<i>N</i>'-(1,4-phenylene)bis(<i>N</i>-((<i>R</i>)-<i>sec</i>-butyl)but-2-enamide)"},
        // Both differ: the N-groups choose which unit is primed.
        {"C/C=C\\C(=O)N(c1ccc(N(C(=O)/C=C/C)[C@H](C)CC)cc1)[C@@H](C)CC",
         "(2<i>E</i>,2'<i>Z</i>)-<i>N</i>-((<i>R</i>)-<i>sec</i>-butyl)-<i>N</i>'-((<i>S</i>)-<i>sec</i>-butyl)-<i>N</i>,<i>N</i>'-(1,4-phenylene)bis(but-2-enamide)"},
        {"C/C=C\\C(=O)N(c1ccc(N(C(=O)/C=C/C)[C@@H](C)CC)cc1)[C@H](C)CC",
         "(2<i>Z</i>,2'<i>E</i>)-<i>N</i>-((<i>R</i>)-<i>sec</i>-butyl)-<i>N</i>'-((<i>S</i>)-<i>sec</i>-butyl)-<i>N</i>,<i>N</i>'-(1,4-phenylene)bis(but-2-enamide)"},
        // Acids without descriptors: a bare unit word takes "di".
        {"CC(=O)N(c1ccc(N(C(C)=O)[C@@H](C)CC)cc1)[C@H](C)CC",
         "<i>N</i>-((<i>R</i>)-<i>sec</i>-butyl)-<i>N</i>'-((<i>S</i>)-<i>sec</i>-butyl)-<i>N</i>,<i>N</i>'-(1,4-phenylene)diacetamide"},
        // Units alike with their descriptors keep them within the unit, as before.
        {"C/C=C/C(=O)N(c1ccc(N(C(=O)/C=C/C)[C@@H](C)CC)cc1)[C@@H](C)CC",
         "<i>N</i>,<i>N</i>'-(1,4-phenylene)bis((<i>S</i>,<i>E</i>)-<i>N</i>-(<i>sec</i>-butyl)but-2-enamide)"},
    };
    ExpectNamesReadBack(cases);
}

}  // namespace
