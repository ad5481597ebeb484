// JCAMP-DX text: records, blocks, every ordinate form, and malformed files failing cleanly.

#include "JcampReader.h"
#include "Spectrum.h"

#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

namespace {

// A simple file of one block; the table's lines follow the descriptor.
std::string Block(const std::string& table, const std::string& points,
                  const std::string& dataType = "INFRARED SPECTRUM", const std::string& title = "test")
{
    // Tests below search for these literals and replace them, so rewording one makes find return
    // npos and replace throw std::out_of_range. The range stays 100 to 107 whatever the count;
    // with eight points the step is (107 - 100) / 7 = 1.
    return "##TITLE=" + title + "\n##JCAMP-DX=4.24\n##DATA TYPE=" + dataType +
        "\n##XUNITS=1/CM\n##YUNITS=ABSORBANCE\n" +
        "##XFACTOR=1\n##YFACTOR=1\n##FIRSTX=100\n##LASTX=107\n##NPOINTS=" + points + "\n##XYDATA=(X++(Y..Y))\n" +
        table + "\n##END=\n";
}

struct Read {
    explicit Read(std::string text)
        : text(std::move(text))
    {
        // The parameter hides the member of the same name and has been moved from, so this-> is
        // needed; Size() sees the member.
        ok = file.Read(this->text.data(), Size());
    }
    std::uint32_t Size() const { return static_cast<std::uint32_t>(text.size()); }
    // The caller owns the spectrum, or gets null when the index has none. Some tests call this on
    // a temporary Read and use the result afterwards, so a spectrum must not depend on its reader.
    std::unique_ptr<Spectrum> Get(long index) { return file.GetSpectrum(index); }

    std::string text;
    JcampCompound file;
    bool ok = false;
};

TEST(JcampReader, EveryOrdinateFormReadsTheSamePoints)
{
    const std::vector<double> expected{10, 11, 12, 13, 14, 14, 14, 20};
    struct Case {
        const char* form;
        const char* table;
    };
    // All these tables code the eight values above. A squeezed letter holds the first digit: A4 is
    // 14, B0 is 20. U makes three of a value, so A4U is 14 14 14. As differences, J adds 1, % adds
    // 0 and O adds 6: A0JJJ is 10 11 12 13, then A3 is the check value 13 and J%%O goes on with 14
    // 14 14 20. A count after a difference repeats the difference, so JU is 11 12 13.
    const Case cases[] = {
        {"AFFN", "100 10 11 12 13\n104 14 14 14 20"},
        {"AFFN, commas, tabs, signs", "100,10,\t11 +12 13.0\n104 1.4E+01 14 14 2.0e+1"},
        {"PAC", "100+10+11+12+13\n104+14+14+14+20"},
        {"SQZ", "100A0A1A2A3\n104A4A4A4B0"},
        {"SQZ, DUP", "100A0A1A2A3\n104A4U B0"},
        // The first value of each line after a difference line is the check value.
        {"DIF", "100A0JJJ\n103A3J%%O\n107B0"},
        {"DIF, DUP", "100A0JU\n103A3J%TO\n107B0"},
        {"comments", "100 10 11 12 13 $$ first\n104 14 14 14 20$$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        Read file(Block(c.table, "8"));
        ASSERT_TRUE(file.ok);
        ASSERT_EQ(file.file.GetNumSpectra(), 1);
        const std::unique_ptr<Spectrum> spectrum = file.Get(0);
        ASSERT_NE(spectrum, nullptr);
        EXPECT_EQ(spectrum->GetData(), expected);
        EXPECT_EQ(spectrum->GetFirstX(), 100);
        EXPECT_EQ(spectrum->GetStep(), 1);
        EXPECT_EQ(spectrum->TypeName(), 2);
        EXPECT_EQ(spectrum->GetXUnits(), kSpectrumXWavenumbers);
        EXPECT_EQ(spectrum->GetYUnits(), kSpectrumYAbsorbance);
    }
}

TEST(JcampReader, TablesAndFactors)
{
    struct Case {
        const char* name;
        const char* table;
        const char* points;
        const char* factor;
        std::vector<double> expected;
    };
    // The abscissas 200 and -12.5 disagree with the header and change nothing. 200@JJj gives 0, 1,
    // 2, 1, as j takes 1 away; the A on the next line is the check value and adds no point, and J
    // then makes 2. Lower-case squeezed digits are negative, so a1 is -11. The point count fixes
    // the length of the result: missing values become 0, and extra ones or an oversized repeat are
    // cut off.
    const Case cases[] = {
        {"abscissas are not read", "100 10 11 12\n103 13 14", "5", "1", {10, 11, 12, 13, 14}},
        {"difference check value", "200@JJj\n204AJ", "5", "1", {0, 1, 2, 1, 2}},
        {"repeat", "100A1U", "3", "1", {11, 11, 11}},
        {"negative abscissa and SQZ", "-12.5a1b4", "2", "1", {-11, -24}},
        {"factor halves", "100 10 11 12", "3", "0.5", {5, 5.5, 6}},
        {"fewer values than points", "100 1 2", "4", "2", {2, 4, 0, 0}},
        {"more values than points", "100 1 2 3 4", "2", "1", {1, 2}},
        {"huge repeat stops at the points", "100A1s99999999999999999999999999999999999999", "4", "1", {11, 11, 11, 11}},
        {"repeat opening a line repeats nothing", "100 1\nS5 2", "3", "1", {1, 2, 0}},
        {"difference first adds to nothing", "100J", "1", "1", {1}},
        {"stray characters read as zero", "100 1 * 2", "3", "1", {1, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = Block(c.table, c.points);
        text.replace(text.find("##YFACTOR=1"), 11, std::string("##YFACTOR=") + c.factor);
        Read file(text);
        const std::unique_ptr<Spectrum> spectrum = file.Get(0);
        ASSERT_NE(spectrum, nullptr);
        EXPECT_EQ(spectrum->GetData(), c.expected);
    }
}

TEST(JcampReader, RecordsLabelsAndValues)
{
    // A single "#" is dropped; two line-break characters in a row are one break; labels are
    // found whatever their case and spaces.
    Read file("##TITLE= a#b\r\n##Data Type= INFRARED SPECTRUM\r\n##ORIGIN=one\r\ntwo\n\rthree\n\nfour\r\r##END=\n");
    ASSERT_TRUE(file.ok);
    ASSERT_EQ(file.file.Blocks().size(), 1u);
    const AssociativeStringArray& records = file.file.Blocks().front().Records();
    EXPECT_EQ(records["title"], " ab");
    EXPECT_EQ(records["ORIGIN"], "one\ntwo\nthree\nfour");
    EXPECT_EQ(records["DATATYPE"], " INFRARED SPECTRUM");
    // Lookup ignores case and blanks but not underscores, so this label is not found, and a
    // missing label gives an empty string.
    EXPECT_EQ(records["DATA_TYPE"], "");
    // There is no table here, yet one spectrum is counted: the count rests on the data type, so a
    // caller must still be ready for null from GetSpectrum.
    EXPECT_EQ(file.file.GetNumSpectra(), 1);

    EXPECT_EQ(AssociativeStringArray::Cannonicize("Data Type"), "datatype");
    EXPECT_EQ(JcampCompound::GetCSV("X, R ,I", 1), " R ");
    EXPECT_EQ(JcampCompound::GetCSV("X, R ,I", 3), "");
    EXPECT_TRUE(JcampSimple::AreEqual(" (X++(Y..Y))\t", "(x++(y..y))"));
    EXPECT_TRUE(JcampSimple::Contains("1H NMR Spectrum", "nmrspectrum"));
}

TEST(JcampReader, BlocksOfSimpleAndLinkedFiles)
{
    // Only the first top-level block is read; a lower-case title opens no block.
    Read two(Block("100 1 2 3", "3") + Block("100 1 2 3 4", "4"));
    ASSERT_TRUE(two.ok);
    EXPECT_EQ(two.file.GetNumSpectra(), 1);

    Read lower("##title=x\n##END=\n");
    EXPECT_FALSE(lower.ok);
    EXPECT_EQ(lower.file.ErrorString(), "Spectrum does not appear to be a valid .jdx file");

    // In a linked file the spectrum that ended last comes first.
    const std::string inner1 = Block("100 1 2 3", "3", "INFRARED SPECTRUM", "first");
    const std::string inner2 = Block("100 1 2 3 4", "4", "UV/VIS SPECTRUM", "second");
    // The outer block has no data type and the middle one holds a structure, so two of the four
    // blocks count as spectra. The second gets index 0 (UV, type 3, four points) and the first
    // gets index 1 (infrared, type 2, three points).
    Read linked("##TITLE=linked\n##JCAMP-DX=5.0\n##BLOCKS=3\n" + inner1 +
                "##TITLE=structure\n##JCAMP-CS=3.7\n##END=\n" + inner2 + "##END=\n");
    ASSERT_TRUE(linked.ok);
    ASSERT_EQ(linked.file.GetNumSpectra(), 2);
    EXPECT_EQ(linked.Get(0)->TypeName(), 3);
    EXPECT_EQ(linked.Get(0)->GetCount(), 4);
    EXPECT_EQ(linked.Get(1)->TypeName(), 2);
    EXPECT_EQ(linked.Get(1)->GetCount(), 3);
    EXPECT_EQ(linked.Get(2), nullptr);
    EXPECT_EQ(linked.file.ErrorString(), "Can't find spectrum 2");
}

TEST(JcampReader, KindsOfBlocks)
{
    struct Case {
        const char* dataType;
        const char* xUnits;
        int typeName;  // -1: no spectrum
        int xCode;
    };
    // The type number follows the data type in either case: 2 for infrared and mass, 3 for UV, 6
    // for NMR, an FID included. A unit without a code of its own, such as M/Z or NANOMETERS, still
    // gives a spectrum, while a Raman block is read but not counted.
    const Case cases[] = {
        {"INFRARED SPECTRUM", "1/CM", 2, kSpectrumXWavenumbers},
        {"MASS SPECTRUM", "M/Z", 2, kSpectrumXUnknown},
        {"UV-VIS SPECTRUM", "NANOMETERS", 3, kSpectrumXUnknown},
        {"NMR SPECTRUM", "HZ", 6, kSpectrumXHertz},
        {"1H nmr spectrum", "PPM", 6, kSpectrumXPartsPerMillion},
        {"NMR FID", "TIME", 6, kSpectrumXUnknown},
        {"RAMAN SPECTRUM", "1/CM", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dataType);
        std::string text = Block("100 1 2 3 4 5 6 7 8", "8", c.dataType);
        text.replace(text.find("##XUNITS=1/CM"), 13, std::string("##XUNITS=") + c.xUnits);
        Read file(text);
        const std::unique_ptr<Spectrum> spectrum = file.Get(0);
        if (c.typeName < 0) {
            EXPECT_EQ(file.file.GetNumSpectra(), 0);
            EXPECT_EQ(spectrum, nullptr);
            continue;
        }
        ASSERT_NE(spectrum, nullptr);
        EXPECT_EQ(spectrum->TypeName(), c.typeName);
        EXPECT_EQ(spectrum->GetXUnits(), c.xCode);
    }
    // A negative range is turned round: the ordinates run with the abscissa.
    std::string down = Block("107 1 2 3 4 5 6 7 8", "8", "NMR SPECTRUM");
    down.replace(down.find("##FIRSTX=100"), 12, "##FIRSTX=107");
    down.replace(down.find("##LASTX=107"), 11, "##LASTX=100");
    // The file runs from 1 at 107 down to 8 at 100, a step of (100 - 107) / 7 = -1. Once turned it
    // starts at 100 with the 8, so every value keeps its abscissa.
    const std::unique_ptr<Spectrum> turned = Read(down).Get(0);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->GetFirstX(), 100);
    EXPECT_EQ(turned->GetStep(), 1);
    EXPECT_EQ(turned->GetData(), (std::vector<double>{8, 7, 6, 5, 4, 3, 2, 1}));
}

TEST(JcampReader, NtupleFilesGiveTheRealAndImaginaryPages)
{
    const std::string text = "##TITLE=fid\n##JCAMP-DX=5.00\n##DATA TYPE=NMR FID\n##DATA CLASS= NTUPLES\n"
                             "##NTUPLES= NMR FID\n##VAR_NAME= TIME, FID/REAL, FID/IMAG, PAGE NUMBER\n"
                             "##SYMBOL= X, R, I, N\n##VAR_TYPE= INDEPENDENT, DEPENDENT, DEPENDENT, PAGE\n"
                             "##VAR_FORM= AFFN, ASDF, ASDF, AFFN\n##VAR_DIM= 4, 4, 4, 2\n##UNITS= SECONDS, ARB, ARB,\n"
                             "##FIRST= 0, 1, 2, 1\n##LAST= 3, 4, 5, 2\n##MIN= 0, 1, 2, 1\n##MAX= 3, 4, 5, 2\n"
                             "##FACTOR= 2, 1, 1, 1\n##XUNITS= HZ\n"
                             "##PAGE= N=1\n##DATA TABLE= (X++(R..R)), XYDATA\n0 1 2 3 4\n"
                             "##PAGE= N=2\n##DATA TABLE= (X++(I..I)), XYDATA\n0 2 3 4 5\n"
                             "##END NTUPLES= NMR FID\n##END=\n";
    Read file(text);
    ASSERT_TRUE(file.file.IsNTupleFormat());
    ASSERT_EQ(file.file.GetNumSpectra(), 2);
    const std::unique_ptr<Spectrum> real = file.Get(0);
    const std::unique_ptr<Spectrum> imaginary = file.Get(1);
    ASSERT_NE(real, nullptr);
    ASSERT_NE(imaginary, nullptr);
    EXPECT_EQ(real->TypeName(), 6);
    EXPECT_EQ(real->GetXUnits(), kSpectrumXHertz);
    EXPECT_EQ(real->GetFirstX(), 0);
    EXPECT_EQ(real->GetStep(), 1);
    // The first factor scales the pages.
    EXPECT_EQ(real->GetData(), (std::vector<double>{2, 4, 6, 8}));
    // The 2 from the X column applies here too, not the 1 under I, while the step above stays 1:
    // abscissas are not scaled.
    EXPECT_EQ(imaginary->GetData(), (std::vector<double>{4, 6, 8, 10}));
    EXPECT_EQ(file.Get(2), nullptr);
    // Without an end the file is not complete, so not an n-tuple file.
    Read open(text.substr(0, text.rfind("##END=")));
    // The cut is at the final ##END=, because ##END NTUPLES= has a blank after END and does not
    // match. Reading still succeeds, so ok does not prove that a block was completed.
    EXPECT_TRUE(open.ok);
    EXPECT_FALSE(open.file.IsNTupleFormat());
}

TEST(JcampReader, MalformedFilesFailCleanly)
{
    struct Case {
        const char* name;
        std::string text;
        bool reads;
        int spectra;
        const char* error;  // of GetSpectrum(0) when reading succeeded
    };
    auto with = [](const char* from, const char* to) {
        std::string text = Block("100 1 2 3", "3");
        text.replace(text.find(from), std::string(from).size(), to);
        return text;
    };
    // A read fails when the first record is not ##TITLE=. An empty text, a missing end or a cut
    // label just leaves no finished block, so nothing is counted. From the peak table on, the data
    // type is known and one spectrum is counted, but GetSpectrum refuses it: 1e999 overflows a
    // double, and 2000000000 doubles would take 16 GB for a table of three values.
    const Case cases[] = {
        {"empty", "", true, 0, "Can't find spectrum 0"},
        {"record before the title", "##JCAMP-DX=5\n##TITLE=x\n##END=\n", false, 0, nullptr},
        {"no end", "##TITLE=x\n##DATA TYPE=INFRARED SPECTRUM\n##XYDATA=(X++(Y..Y))\n1 2", true, 0,
         "Can't find spectrum 0"},
        {"end before a title", "##END=\n", false, 0, nullptr},
        {"empty label", "##TITLE=x\n##=y\n##END=\n", true, 0, "Can't find spectrum 0"},
        {"truncated label", "##TITLE=x\n##DATA TY", true, 0, "Can't find spectrum 0"},
        {"peak table only",
         "##TITLE=ms\n##DATA TYPE=MASS SPECTRUM\n##NPOINTS=2\n##PEAK TABLE=(XY..XY)\n50,10 51,100\n##END=\n", true, 1,
         "Can't find spectrum 0"},
        {"xy points", with("##XYDATA=(X++(Y..Y))", "##XYPOINTS=(XY..XY)"), true, 1, "Can't find spectrum 0"},
        {"other descriptor", with("(X++(Y..Y))", "(XY..XY)"), true, 1, "Can't find spectrum 0"},
        {"no points", with("##NPOINTS=3", "##NPOINTS=0"), true, 1, "Can't find spectrum 0"},
        {"negative points", with("##NPOINTS=3", "##NPOINTS=-7"), true, 1, "Can't find spectrum 0"},
        {"points not a number", with("##NPOINTS=3", "##NPOINTS=many"), true, 1, "Can't find spectrum 0"},
        {"billions of points", with("##NPOINTS=3", "##NPOINTS=2000000000"), true, 1, "Can't find spectrum 0"},
        {"abscissa not finite", with("##FIRSTX=100", "##FIRSTX=nan"), true, 1, "Can't find spectrum 0"},
        {"factor not finite", with("##YFACTOR=1", "##YFACTOR=1e999"), true, 1, "Can't find spectrum 0"},
        {"missing factor", with("##XFACTOR=1", "##XFACTOR="), true, 1, "Can't find spectrum 0"},
        {"empty table", with("(X++(Y..Y))\n100 1 2 3", ""), true, 1, "Can't find spectrum 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Read file(c.text);
        EXPECT_EQ(file.ok, c.reads);
        if (!c.reads) {
            EXPECT_EQ(file.file.ErrorString(), "Spectrum does not appear to be a valid .jdx file");
            continue;
        }
        EXPECT_EQ(file.file.GetNumSpectra(), c.spectra);
        EXPECT_EQ(file.Get(0), nullptr);
        EXPECT_EQ(file.file.ErrorString(), c.error);
        EXPECT_EQ(file.Get(-1), nullptr);
    }
    // Every cut of a good file reads without fault.
    const std::string good = Block("100A0JU\n103A3J%TO\n107B0", "8");
    // The loop includes n equal to the size, so both the empty text and the whole file are tried.
    // Results are discarded: the test passes when no cut crashes or throws.
    for (std::size_t n = 0; n <= good.size(); ++n) {
        Read cut(good.substr(0, n));
        for (long i = 0; i < cut.file.GetNumSpectra(); ++i)
            (void)cut.Get(i);
    }
}

TEST(JcampReader, NumbersReadTheSameUnderACommaLocale)
{
    // Copied into a string because a later setlocale call may overwrite what the returned pointer
    // refers to.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    // A.5 is a squeezed 1 with a fraction, so 1.5; the factor halves the values to 0.75, 1.25 and
    // 0.75. Under a comma locale, strtod would stop at the point and read 1.5 as 1.
    std::string text = Block("100 1.5 2.5E+00 A.5", "3");
    text.replace(text.find("##YFACTOR=1"), 11, "##YFACTOR=0.5");
    const std::unique_ptr<Spectrum> spectrum = Read(text).Get(0);
    // Restored before the checks, because a failed ASSERT returns at once and would leave the
    // comma locale to later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    ASSERT_NE(spectrum, nullptr);
    EXPECT_EQ(spectrum->GetData(), (std::vector<double>{0.75, 1.25, 0.75}));
}

TEST(JcampReader, RecognisedByTheTitleInItsHead)
{
    // ##TITLE must lie wholly within the first 200 characters. After 193 blanks its seven
    // characters end at 193 + 7 = 200, so a size of 200 is enough and 199 is not. After 194 blanks
    // they end at 201, and the text is refused although its full size is passed.
    const std::string late = std::string(193, ' ') + "##TITLE=x";
    EXPECT_TRUE(JcampCompound::IsValid(late.data(), 200));
    EXPECT_FALSE(JcampCompound::IsValid(late.data(), 199));
    const std::string later = std::string(194, ' ') + "##TITLE=x";
    EXPECT_FALSE(JcampCompound::IsValid(later.data(), static_cast<std::uint32_t>(later.size())));
    EXPECT_FALSE(JcampCompound::IsValid("##title=x", 9));
}

}  // namespace
