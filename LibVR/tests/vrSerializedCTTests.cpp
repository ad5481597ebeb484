/*
 * Pins the exact bytes of the canonical code's binary form for one molecule, built with and
 * without its header while the fixture keeps the perception services installed.
 */
#include "vrSerializedCT.h"
#include "vrSerializedCTWriter.h"

#include "vrCanonicalCode.h"
#include "vrCanonicalOrder.h"
#include "vrPackerTestSupport.h"
#include "vrSmilesTestMolecule.h"
#include "vrSymmetry.h"
#include "vrSymmetryTestSupport.h"
#include "vrTestSupport.h"

#include <gtest/gtest.h>

namespace {

class SerializedCT : public ::testing::Test
{
protected:
    PerceptionsInstalled m_installed;
};

std::string CodeHex(const vrMolecule& mol, unsigned criteria = 0, bool header = true, unsigned short version = 0)
{
    vrCanonicalCode code(mol, criteria, nullptr, nullptr, version, nullptr, header);
    return HexOf(code.BinaryRepresentation());
}

} // namespace

TEST_F(SerializedCT, MethaneWithAndWithoutHeader)
{
    auto methane = MolFromLine("C");
    EXPECT_EQ("7F 68 2C 14 E0 A4 00", CodeHex(*methane));
    // Dropping the header changes every byte, not just the front: seven become five.
    EXPECT_EQ("D8 58 29 C1 48", CodeHex(*methane, 0, false));
}
