// SPC files built byte by byte, the choice between the two formats, and spectrum files read
// onto a page.

#include "AtomTestKit.h"

#include "ErrorReporting.h"
#include "GalacticReader.h"
#include "OpenFile.h"
#include "Spectrum.h"
#include "SpectrumFileReader.h"
#include "TableObjectServices.h"
#include "ZvTableService.h"
#include "ZvToolService.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// An SPC file: a header of zeros with fields set at their offsets (little-endian), then data.
class SpcBytes {
public:
    // The version letter 'M' is 4D in hex, the name the error texts use for this layout; 'K' is
    // 4B. The point count here is a float, which is why a test can pass NaN for it. Ordinates
    // appended later start at offset 256.
    static SpcBytes Old(std::uint8_t xCode, float points, float first, float last)
    {
        SpcBytes file(256);
        file.Byte(1, 'M').Float(4, points).Float(8, first).Float(12, last).Byte(16, xCode);
        return file;
    }
    // The 544 bytes take in the 32-byte header of the first subfile, so only later subfiles need
    // one appended. The count is a signed integer here; a negative one keeps its bit pattern on
    // the way through Long.
    static SpcBytes New(std::uint8_t experiment, std::uint8_t xCode, std::int32_t points, double first, double last)
    {
        SpcBytes file(544);
        file.Byte(1, 'K').Byte(2, experiment).Long(4, points).Double(8, first).Double(16, last).Byte(28, xCode);
        return file;
    }

    // Sets a byte that already exists: at() throws past the end, so a wrong offset can't lengthen
    // the file unnoticed. The returned reference lets calls be chained, even on a temporary, as
    // long as the result is copied within the same statement.
    SpcBytes& Byte(std::size_t at, std::uint8_t value)
    {
        bytes.at(at) = static_cast<char>(value);
        return *this;
    }
    SpcBytes& Long(std::size_t at, std::uint32_t value)
    {
        // Shifting puts the low byte first whatever the byte order of the host.
        for (int i = 0; i < 4; ++i)
            Byte(at + static_cast<std::size_t>(i), static_cast<std::uint8_t>(value >> (8 * i)));
        return *this;
    }
    SpcBytes& Float(std::size_t at, float value) { return Long(at, std::bit_cast<std::uint32_t>(value)); }
    SpcBytes& Double(std::size_t at, double value)
    {
        const auto bits = std::bit_cast<std::uint64_t>(value);
        // The low word goes first, so 5.0 (0x4014000000000000) puts zeros at the offset and
        // 0x40140000 four bytes on.
        Long(at, static_cast<std::uint32_t>(bits));
        return Long(at + 4, static_cast<std::uint32_t>(bits >> 32));
    }
    // Appends in two's complement, low byte first: -4 becomes FC FF.
    SpcBytes& Add16(std::int16_t value)
    {
        bytes.push_back(static_cast<char>(value & 0xFF));
        bytes.push_back(static_cast<char>((value >> 8) & 0xFF));
        return *this;
    }
    SpcBytes& Add32(std::uint32_t value)
    {
        // The room must be made first, because Long writes through at() and would throw on bytes
        // that aren't there yet.
        bytes.resize(bytes.size() + 4);
        return Long(bytes.size() - 4, value);
    }
    SpcBytes& AddFloat(float value) { return Add32(std::bit_cast<std::uint32_t>(value)); }

    std::string bytes;

private:
    explicit SpcBytes(std::size_t header)
        : bytes(header, '\0')
    {
    }
};

// Keeps the bytes beside the reader that was given them. They are declared first and so are
// destroyed after it.
struct Reader {
    explicit Reader(std::string data)
        : data(std::move(data))
    {
        // The plain name would mean the constructor's parameter, which has been moved from and
        // ends with the constructor.
        read = reader.ReadFromMemory(this->data);
    }
    std::string data;
    SpectrumFileReader reader;
    bool read = false;
};

TEST(SpcReader, OldFilesRunningDownAreTurnedRound)
{
    // Three points from x 30 down to 10 in each encoding; the exponent is the first subfile's.
    SpcBytes floats = SpcBytes::Old(1, 3, 30, 10).Byte(225, 0x80);
    // The values follow the falling abscissa: 1.5 at 30, -2 at 20, 32767 at 10. The expected data
    // is therefore the reverse.
    floats.AddFloat(1.5f).AddFloat(-2).AddFloat(32767);
    // Bit 0x01 of the first byte selects 16-bit ordinates. An exponent of 16 scales them by 2^16 /
    // 2^16, so 3 stays 3.
    SpcBytes shorts = SpcBytes::Old(1, 3, 30, 10).Byte(0, 0x01).Byte(225, 16);
    shorts.Add16(3).Add16(-4).Add16(32767);
    // 32-bit integers over 2^16 here, stored as two words, the high one first.
    SpcBytes longs = SpcBytes::Old(1, 3, 30, 10).Byte(225, 16);
    // With exponent 16 a 32-bit value is multiplied by 2^16 / 2^32. 65536 is stored as the words 1
    // and 0 and reads as 1; -131072 is stored as -2 and 0 and reads as -2.
    for (const std::int32_t v : {65536, -131072, 32767 * 65536})
        longs.Add16(static_cast<std::int16_t>(v >> 16)).Add16(static_cast<std::int16_t>(v & 0xFFFF));
    const std::pair<const SpcBytes*, std::vector<double>> cases[] = {
        {&floats, {32767, -2, 1.5}}, {&shorts, {32767, -4, 3}}, {&longs, {32767, -2, 1}}};
    for (const auto& [bytes, expected] : cases) {
        // The last expected value differs in each case (1.5, 3, 1), so it tells which encoding
        // failed.
        SCOPED_TRACE(expected[2]);
        Reader file(bytes->bytes);
        ASSERT_TRUE(file.read);
        ASSERT_EQ(file.reader.GetNumSpectra(), 1);
        const std::unique_ptr<Spectrum> spectrum = file.reader.GetSpectrum(0);
        ASSERT_NE(spectrum, nullptr) << file.reader.ErrorString();
        EXPECT_EQ(spectrum->TypeName(), 2);
        EXPECT_EQ(spectrum->GetXUnits(), kSpectrumXWavenumbers);
        EXPECT_EQ(spectrum->GetYUnits(), kSpectrumYAbsorbance);
        EXPECT_EQ(spectrum->GetFirstX(), 10);
        // The header gives (10 - 30) / 2 = -10 a point; once turned round the data starts at 10
        // and the step is positive.
        EXPECT_EQ(spectrum->GetStep(), 10);
        EXPECT_EQ(spectrum->GetData(), expected);
    }
}

TEST(SpcReader, NewFilesTakeTheirKindFromTheExperimentOrTheAbscissa)
{
    struct SpectrumFileReaderCase {
        std::uint8_t experiment;
        std::uint8_t xCode;
        int typeName;
        int xUnits;
        bool lowToHigh;
    };
    // Experiment 0 leaves the kind to the abscissa code: 10 gives type 6, 13 gives type 2.
    // Otherwise the experiment can settle it, as 7 does with code 4, whose units are merely
    // "other". Code 99 is accepted as unknown with experiment 0, but refused with experiment 7 in
    // FilesThatGiveNoSpectrum.
    const SpectrumFileReaderCase cases[] = {
        {4, 0, 2, kSpectrumXWavenumbers, false},  {11, 0, 2, kSpectrumXWavenumbers, false},
        {9, 0, 5, kSpectrumXMass, true},          {10, 0, 6, kSpectrumXHertz, true},
        {6, 1, 0, kSpectrumXUnknown, true},       {0, 10, 6, kSpectrumXPartsPerMillion, false},
        {0, 13, 2, kSpectrumXWavenumbers, false}, {7, 4, 6, kSpectrumXOther, true},
        {0, 9, 5, kSpectrumXMass, true},          {0, 99, 0, kSpectrumXUnknown, true},
    };
    for (const SpectrumFileReaderCase& c : cases) {
        // Without the casts the 8-bit codes would be printed as characters.
        SCOPED_TRACE(testing::Message() << int(c.experiment) << "/" << int(c.xCode));
        // 32-bit ordinates with exponent 32 are the integers themselves.
        SpcBytes file = SpcBytes::New(c.experiment, c.xCode, 2, 5, 7).Byte(3, 32);
        // Unlike the old layout, these 32-bit values are plain little-endian, without swapped
        // words. 0xFFFFFFFF has to be read as signed to give -1.
        file.Add32(4).Add32(0xFFFFFFFF);
        Reader read(file.bytes);
        const std::unique_ptr<Spectrum> spectrum = read.reader.GetSpectrum(0);
        ASSERT_NE(spectrum, nullptr) << read.reader.ErrorString();
        EXPECT_EQ(spectrum->TypeName(), c.typeName);
        EXPECT_EQ(spectrum->GetXUnits(), c.xUnits);
        EXPECT_EQ(spectrum->IsXAxisLowToHigh(), c.lowToHigh);
        EXPECT_EQ(spectrum->GetData(), (std::vector<double>{4, -1}));
        EXPECT_EQ(spectrum->GetFirstX(), 5);
        // (7 - 5) / (2 - 1) = 2. Rising data keeps its order even where the axis is to be shown
        // from high to low.
        EXPECT_EQ(spectrum->GetStep(), 2);
    }
}

TEST(SpcReader, SubfilesFollowOneAnother)
{
    // Two subfiles of 16-bit points; a single file may give no subfile count.
    SpcBytes file = SpcBytes::New(0, 1, 2, 100, 200).Byte(0, 0x01).Byte(3, 16).Long(24, 2);
    file.Add16(1).Add16(2);
    // The second subfile's header. Its points start at 544 + 4 + 32 = 580; without these bytes 3
    // and 4 would lie where the header belongs.
    file.bytes.append(32, '\0');
    file.Add16(3).Add16(4);
    Reader two(file.bytes);
    ASSERT_EQ(two.reader.GetNumSpectra(), 2);
    EXPECT_EQ(two.reader.GetSpectrum(0)->GetData(), (std::vector<double>{1, 2}));
    EXPECT_EQ(two.reader.GetSpectrum(1)->GetData(), (std::vector<double>{3, 4}));
    EXPECT_EQ(two.reader.GetSpectrum(2), nullptr);
    EXPECT_EQ(two.reader.ErrorString(), "Can't find spectrum 2");
    // Only the count is cleared and both subfiles stay in the bytes, so the answer of 1 comes from
    // the header. The reader above has its own copy and is not affected.
    Reader single(file.Long(24, 0).bytes);
    EXPECT_EQ(single.reader.GetNumSpectra(), 1);
}

TEST(SpcReader, FilesThatGiveNoSpectrum)
{
    struct SpectrumFileReaderCase {
        const char* name;
        std::string bytes;
        const char* error;
    };
    // Three points of four bytes need 12 bytes, and only 8 follow.
    SpcBytes truncated = SpcBytes::New(4, 1, 3, 0, 2);
    truncated.Add32(1).Add32(2);
    SpcBytes oldTruncated = SpcBytes::Old(1, 300, 0, 2);
    // The cases with one point carry no ordinates at all, yet expect the message about their
    // header: those checks must come before the one for the data's length. Likewise two billion
    // points must fail on the range, not as truncated data.
    const SpectrumFileReaderCase cases[] = {
        {"old mass spectrum", SpcBytes::Old(9, 1, 0, 1).bytes, "Mass spectra are not yet supported."},
        {"old unknown abscissa", SpcBytes::Old(2, 1, 0, 1).bytes, "Can't interpret 4D-style x-axis type."},
        {"old without points", SpcBytes::Old(1, 0, 0, 1).bytes, "The spectrum's number of points is out of range."},
        {"old with NaN points", SpcBytes::Old(1, std::nanf(""), 0, 1).bytes,
         "The spectrum's number of points is out of range."},
        {"old abscissa not a number", SpcBytes::Old(1, 1, std::nanf(""), 1).bytes,
         "The spectrum's abscissas are not numbers."},
        {"old truncated", oldTruncated.bytes, "The spectrum data ends before its last point."},
        {"uneven abscissas", SpcBytes::New(4, 1, 1, 0, 1).Byte(0, 0x80).bytes,
         "Spectra with unevenly spaced x-axis points are not supported."},
        {"stick spectra", SpcBytes::New(9, 9, 1, 0, 1).Byte(0, 0x40).bytes,
         "Galactic 'stick'-style mass spectra are not supported."},
        {"unknown abscissa of a typed experiment", SpcBytes::New(7, 99, 1, 0, 1).bytes,
         "Can't interpret x-axis type of a Galactic 4B-style spectrum."},
        {"negative points", SpcBytes::New(4, 1, -3, 0, 1).bytes, "The spectrum's number of points is out of range."},
        {"billions of points", SpcBytes::New(4, 1, 2000000000, 0, 1).bytes,
         "The spectrum's number of points is out of range."},
        {"truncated", truncated.bytes, "The spectrum data ends before its last point."},
        {"big-endian", SpcBytes::New(4, 1, 1, 0, 1).Byte(1, 'L').bytes, "Unrecognized Galactic format L"},
    };
    for (const SpectrumFileReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reader file(c.bytes);
        // Reading succeeds for all of these, even the unsupported letter L; the failure shows only
        // when a spectrum is asked for, so the message is looked at after that call.
        ASSERT_TRUE(file.read);
        EXPECT_EQ(file.reader.GetSpectrum(0), nullptr);
        EXPECT_EQ(file.reader.ErrorString(), c.error);
    }
    EXPECT_EQ(Reader(SpcBytes::New(4, 1, 1, 0, 1).Byte(1, 'L').bytes).reader.GetNumSpectra(), 0);
}

TEST(SpectrumFileReader, RecognisesTheFormats)
{
    SpcBytes spc = SpcBytes::New(4, 1, 1, 0, 1);
    spc.Add32(0);
    EXPECT_TRUE(Galactic::IsValid(spc.bytes.data(), 256));
    // 256 bytes are the least that is accepted, even for the new layout with its longer header.
    EXPECT_FALSE(Galactic::IsValid(spc.bytes.data(), 255));
    EXPECT_FALSE(Galactic::IsValid(SpcBytes::New(15, 1, 1, 0, 1).bytes.data(), 544));
    EXPECT_FALSE(Galactic::IsValid(SpcBytes::Old(1, 1, 0, 1).Byte(2, 15).bytes.data(), 256));

    // Longer than 256 bytes, so its length alone is no reason to refuse it.
    Reader garbage(std::string(300, 'x'));
    EXPECT_FALSE(garbage.read);
    EXPECT_EQ(garbage.reader.ErrorString(), "The data is not a recognizable spectrum data format.");
    // A failed read leaves nothing open, and this call replaces the message, so the read's own
    // message had to be checked before it.
    EXPECT_EQ(garbage.reader.GetSpectrum(0), nullptr);
    EXPECT_EQ(garbage.reader.ErrorString(), "No spectrum file is open.");

    SpectrumFileReader fresh;
    EXPECT_EQ(fresh.GetNumSpectra(), 0);
    EXPECT_EQ(fresh.ErrorString(), "No spectrum file is open.");

    // A title in the head makes it JCAMP-DX, whatever else the bytes would pass for.
    std::string both = spc.bytes;
    // Nine characters replace nine, in bytes the builder leaves at zero. The size and the SPC
    // fields stay valid, so only the precedence of the title can decide.
    both.replace(40, 9, "##TITLE=x");
    Reader jcamp(both);
    EXPECT_TRUE(jcamp.read);
    EXPECT_EQ(jcamp.reader.GetNumSpectra(), 0);
    EXPECT_EQ(jcamp.reader.GetSpectrum(0), nullptr);
    EXPECT_EQ(jcamp.reader.ErrorString(), "Can't find spectrum 0");
}

// The spectrum slot of the test bed with the real reader; shown spectra are kept.
class ReadingTables : public testbed::TestFactories {
public:
    std::unique_ptr<SpectrumReader> MakeSpectrumReader() override { return std::make_unique<SpectrumFileReader>(); }
    // Takes ownership of the raw pointer; the page's object is not given the spectrum.
    void SetSpect(ZVSpectrum&, Spectrum* spectrum) override { shown.emplace_back(spectrum); }
    std::vector<std::unique_ptr<Spectrum>> shown;
};

// Tools that lay the read spectra out.
class StackingTools : public testbed::TestTools {
public:
    void DistributePictLikeThingsVertically(Page&, const std::vector<ZVObject*>& objects) override
    {
        // Holds the count of the latest call only and moves nothing.
        stacked = objects.size();
    }
    std::size_t stacked = 0;
};

struct ReadOntoPage : testbed::AtomPageTest {
    // Members are built in this order, so each service must be declared before the slot that
    // installs it. The fixture's own pointers let the tests see what was recorded.
    std::shared_ptr<ReadingTables> tables = std::make_shared<ReadingTables>();
    testbed::ScopedService<ZvTableService> slot{ZvServices::Tables(), tables};
    std::shared_ptr<StackingTools> tools = std::make_shared<StackingTools>();
    testbed::ScopedService<ZvToolService> toolSlot{ZvServices::Tools(), tools};

    std::int16_t ReadText(const std::string& text)
    {
        std::istringstream in(text);
        return ReadSpectrum(&page, in);
    }
};

TEST_F(ReadOntoPage, EverySpectrumOfAFileBecomesAnObject)
{
    const std::string block = "##XUNITS=1/CM\n##YUNITS=ABSORBANCE\n##XFACTOR=1\n##YFACTOR=1\n##FIRSTX=1\n"
                              "##LASTX=3\n##NPOINTS=3\n##XYDATA=(X++(Y..Y))\n1 5 6 7\n##END=\n";
    // An outer block wraps the two spectra, hence the extra END at the close.
    const std::string linked = "##TITLE=both\n##TITLE=a\n##DATA TYPE=INFRARED SPECTRUM\n" + block +
        "##TITLE=b\n##DATA TYPE=UV/VIS SPECTRUM\n" + block + "##END=\n";
    ASSERT_EQ(ReadText(linked), 0);
    ASSERT_EQ(tables->shown.size(), 2u);
    // The last block comes first: type 3 is the UV/VIS spectrum b, type 2 the infrared a.
    EXPECT_EQ(tables->shown[0]->TypeName(), 3);
    EXPECT_EQ(tables->shown[1]->TypeName(), 2);
    EXPECT_EQ(page.PictLikeThings().size(), 2u);
    EXPECT_EQ(tools->stacked, 2u);

    EXPECT_NE(ReadText("nothing here"), 0);
    EXPECT_EQ(GetOneStringError(), "The data is not a recognizable spectrum data format.");
    // Recognised as JCAMP-DX, but its peak table yields no spectrum, so the message differs from
    // that for unknown data.
    EXPECT_NE(ReadText("##TITLE=p\n##DATA TYPE=MASS SPECTRUM\n##PEAK TABLE=(XY..XY)\n1,2\n##END=\n"), 0);
    EXPECT_EQ(GetOneStringError(), "Can't find spectrum 0");
    EXPECT_EQ(ReadText("##TITLE=p\n##END=\n"), 528);
}

TEST(TableObjectServices, TheSlotMakesTheFileReader)
{
    // Emptying the slot first means that the reader below can come only from the installed
    // services.
    const std::shared_ptr<ZvTableService> previous = ZvServices::Tables().Install(nullptr);
    InstallTableObjectServices();
    std::unique_ptr<SpectrumReader> reader = ZvServices::Tables()->MakeSpectrumReader();
    EXPECT_NE(dynamic_cast<SpectrumFileReader*>(reader.get()), nullptr);
    // The slot outlives this test, so the earlier service goes back. The check above is an EXPECT,
    // which lets this line run even when it fails.
    ZvServices::Tables().Install(previous);
}

}  // namespace
