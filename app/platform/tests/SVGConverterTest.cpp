// The SVG converter of the supporting files: found along the items search path, fed the ZVXML on
// its standard input; anything on its standard error is the failure.
#include "SVGConverter.h"

#include "CwFile.h"
#include "PlatformTestSupport.h"
#include "SpecialFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {

using platformtest::FileAt;
using platformtest::WriteFile;
namespace fs = std::filesystem;

class SVGConverter : public ::testing::Test {
protected:
    SVGConverter()
    {
        fs::create_directories(items);
        SetZVItemsSearchPath({FileAt(items)});
    }
    ~SVGConverter() override { SetZVItemsSearchPath({}); }
    void Converter(const std::string& script)
    {
        WriteFile(items / "convert_svg", "#!/bin/sh\n" + script + "\n");
        fs::permissions(items / "convert_svg", fs::perms::owner_all);
    }
    std::string Failure(const std::string& input)
    {
        try {
            ConvertZVXMLToSVG(input);
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "(no failure)";
    }

    platformtest::Sandbox sandbox{"svgconverter"};
    fs::path items = sandbox.Root() / "Zelvane Items";
};

TEST_F(SVGConverter, WithoutTheConverterAFileIsMissing)
{
    EXPECT_EQ(GetSVGConverterExecutable(), nullptr);
    EXPECT_EQ(Failure("<zvxml/>"), "A required file is missing.");
}

TEST_F(SVGConverter, TheOutputIsTheSVGAndAnyErrorOutputIsTheFailure)
{
    Converter("read line; echo \"<svg>$line</svg>\"");
    ASSERT_NE(GetSVGConverterExecutable(), nullptr);
    EXPECT_EQ(ConvertZVXMLToSVG("<zvxml/>\n"), "<svg><zvxml/></svg>\n");

    Converter("cat >/dev/null; echo '<svg/>'; echo 'fonts substituted' >&2");
    EXPECT_EQ(Failure("<zvxml/>"), "fonts substituted\n");
    Converter("cat >/dev/null");
    EXPECT_EQ(Failure("<zvxml/>"), "Conversion faild for unknown reason.");
}

// More than a pipe holds in each direction, written before the input is read, and a converter
// that reads nothing: neither may hang or end the program.
TEST_F(SVGConverter, LargeStreamsAndAConverterThatStopsReadingDoNotHang)
{
    const std::string big(3 << 20, 'x');
    Converter("yes y | head -c 2000000; cat");
    const std::string svg = ConvertZVXMLToSVG(big);
    EXPECT_EQ(svg.size(), 2000000u + big.size());
    EXPECT_EQ(svg.substr(2000000), big);

    Converter("echo '<svg/>'");
    EXPECT_EQ(ConvertZVXMLToSVG(big), "<svg/>\n");
}

}  // namespace
