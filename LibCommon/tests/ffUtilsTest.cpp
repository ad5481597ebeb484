#include "ffUtils.h"

#include <gtest/gtest.h>

TEST(ffErrors, CarryTheirMessageAndLine) {
    try {
        throw ffTextError("Atom number is out of range.", 7, "  1  9  1");
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ("Atom number is out of range.", e.what());
        auto const* text = dynamic_cast<const ffTextError*>(&e);
        ASSERT_NE(nullptr, text);
        EXPECT_EQ(7, text->LineNumber());
        EXPECT_EQ("  1  9  1", text->LineText());
    }
    ffTextError stamped("Unexpected end of file.", 0, "");
    stamped.SetLineNumber(12);
    EXPECT_EQ(12, stamped.LineNumber());

    EXPECT_STREQ("Unexpected end of file.", ffBinaryError("Unexpected end of file.").what());
    EXPECT_STREQ("empty structure", ffSMILESError("empty structure").what());
}
