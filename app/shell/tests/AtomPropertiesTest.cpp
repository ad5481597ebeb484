/*
 * Pins the rules for an atom's query fields: CheckAtomProperties resets values that are out of
 * range, the increment and decrement calls step the substituent count within one kind, and
 * GetFreeSubstituents works out the sites left from a kind, a count and the sites in use.
 */
#include "AtomProperties.h"

#include "AppModelTestBed.h"

#include <gtest/gtest.h>

namespace {

using namespace testbed;

TEST(AtomProperties, QueryValuesOutsideTheirRangesGoBackToTheirDefaults)
{
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    auto* atom = Make<TestAtom>(page);
    // A reference into the atom itself, so the assignments below change what CheckAtomProperties
    // sees.
    ZVAtom::QueryFields& query = atom->QueryFieldsForEdit();
    query.substituentKind = 4;
    query.ringBondCount = 5;
    query.unsaturation = 3;
    query.reactionChange = 2;
    query.reactionStereo = -1;  // compared unsigned: out of range
    query.translation = 4;
    query.isotopicAbundance = 6;
    query.abnormalValence = 2;
    CheckAtomProperties(*atom);
    EXPECT_EQ(atom->GetQueryFields(), ZVAtom::QueryFields());

    // Values in range stay.
    query.substituentKind = 3;
    // These are the highest values accepted, each one below the value rejected above.
    query.ringBondCount = 4;
    query.unsaturation = 2;
    query.isotopicAbundance = 5;
    const ZVAtom::QueryFields kept = query;
    CheckAtomProperties(*atom);
    EXPECT_EQ(atom->GetQueryFields(), kept);
}

}  // namespace

namespace {

using namespace testbed;

TEST(AtomProperties, SubstituentCountSteps)
{
    TestServices services;
    TestDocument document;
    Page& page = document.NewPage();
    auto* atom = Make<TestAtom>(page);
    const auto& query = atom->GetQueryFields();
    for (int i = 0; i < 7; ++i)
        IncrementFreeSiteCount(atom);
    EXPECT_EQ(query.substituentKind, 1);
    EXPECT_EQ(query.substituentCount, 7);
    for (int i = 0; i < 3; ++i)
        IncrementFreeSiteCount(atom);
    // Ten increments in all, but the count stops at 9.
    EXPECT_EQ(query.substituentCount, 9);
    // Another kind starts again at 1; a decrement of a kind the atom does not have does nothing.
    IncrementExactSiteCount(atom);
    EXPECT_EQ(query.substituentKind, 3);
    EXPECT_EQ(query.substituentCount, 1);
    DecrementUptoSiteCount(atom);
    EXPECT_EQ(query.substituentCount, 1);
    DecrementExactSiteCount(atom);
    // The first decrement already uses up the count of 1; the second must not take it below 0.
    DecrementExactSiteCount(atom);
    EXPECT_EQ(query.substituentKind, 0);
    EXPECT_EQ(query.substituentCount, 0);

    // An atom of this type takes no substituent count, and a null atom is accepted without effect.
    atom->atomType = kAtomExternalConnection;
    IncrementUptoSiteCount(atom);
    EXPECT_EQ(query.substituentKind, 0);
    IncrementUptoSiteCount(nullptr);
}

TEST(AtomProperties, FreeSubstituents)
{
    struct Case {
        int kind, count, used, free;
    };
    // Kinds 2 and 3 subtract the used sites and stop at 0: 4 - 1 = 3, but 3 - 5 gives 0. Kind 1
    // gives its count whatever is used, and kinds 0 and 7 give 0.
    for (const Case& c :
         {Case{2, 3, 5, 0}, Case{1, 3, 5, 3}, Case{3, 4, 1, 3}, Case{2, 4, 1, 3}, Case{0, 4, 1, 0}, Case{7, 4, 0, 0}})
        EXPECT_EQ(GetFreeSubstituents(c.kind, c.count, c.used), c.free) << c.kind << " " << c.count << " " << c.used;
}

}  // namespace
