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
    query.ringBondCount = 4;
    query.unsaturation = 2;
    query.isotopicAbundance = 5;
    const ZVAtom::QueryFields kept = query;
    CheckAtomProperties(*atom);
    EXPECT_EQ(atom->GetQueryFields(), kept);
}

}  // namespace
