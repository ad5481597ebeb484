/*
 * Checks that converting a null document with no options still returns a molecule object, and an
 * empty one.
 */
#include "ZvxToVrMolecule.h"

#include "vrMolecule.h"

#include <gtest/gtest.h>

#include <memory>

TEST(ZvxToVrMolecule, NoDocumentGivesAnEmptyMolecule)
{
    std::unique_ptr<vrMoleculeOrReaction> result(ZvxToVrMolecule(nullptr, nullptr, nullptr, 0, nullptr, nullptr));
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->IsEmpty());
}
