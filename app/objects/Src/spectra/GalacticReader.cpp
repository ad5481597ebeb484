/*
 * Reads Galactic spectrum files held in memory and turns them into Spectrum objects. Read stores a
 * pointer to the caller's bytes, GetNumSpectra tells how many spectra they hold, and GetSpectrum
 * picks the old or the new layout by the second byte. Both layouts choose a spectrum class from
 * the header, check the point count and range, and share one decoder for the ordinates. Spectra
 * are delivered with ascending x, so data stored from high to low are turned round. Failures give
 * a null pointer and leave a message in m_error.
 */
#include "GalacticReader.h"

#include "Spectrum.h"
#include "SpectrumNumbers.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr std::uint32_t kMinimumLength = 256;
constexpr std::uint32_t kOldDataOffset = 256;
constexpr std::uint32_t kNewFileHeader = 512;
constexpr std::uint32_t kSubfileHeader = 32;
// This exponent marks ordinates stored as 32-bit floats, to which no scaling applies.
constexpr int kFloatExponent = -128;

constexpr unsigned kFlagSixteenBit = 0x01;
constexpr unsigned kFlagSubfileAbscissas = 0x40;
constexpr unsigned kFlagAbscissaArray = 0x80;

const char* const kTruncated = "The spectrum data ends before its last point.";
const char* const kBadCount = "The spectrum's number of points is out of range.";
const char* const kBadRange = "The spectrum's abscissas are not numbers.";

// Bytes are combined low first, whatever the machine's own order: 0x34 0x12 gives 0x1234.
std::uint16_t Word(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// The high word is widened before the shift, so its top bit never lands in the sign of an int.
std::uint32_t Long(const unsigned char* p) { return Word(p) | (static_cast<std::uint32_t>(Word(p + 2)) << 16); }

float Single(const unsigned char* p) { return std::bit_cast<float>(Long(p)); }

double Double(const unsigned char* p)
{
    return std::bit_cast<double>(Long(p) | (static_cast<std::uint64_t>(Long(p + 4)) << 32));
}

// The ordinates at the offset in the file's encoding, or false when the data end first.
bool Ordinates(const unsigned char* data, std::uint32_t length, std::uint64_t offset, std::int32_t count, int exponent,
               bool sixteenBit, bool oldFormat, bool reversed, std::vector<double>& out)
{
    // Floats take four bytes even when the sixteen-bit flag is set. ReadNewFormat works out the
    // same width to find a subfile, so the two must agree.
    const std::uint64_t width = exponent == kFloatExponent || !sixteenBit ? 4 : 2;
    // The sum is done in 64 bits so that a large count or offset cannot wrap round and pass. The
    // count must not be negative; both callers check it first.
    if (offset + width * static_cast<std::uint64_t>(count) > length)
        return false;
    out.resize(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const unsigned char* p = data + offset + width * static_cast<std::uint64_t>(i);
        double y = 0;
        if (exponent == kFloatExponent) {
            y = Single(p);
        } else if (sixteenBit) {
            // Integers are fractions scaled by a power of two. With exponent 2, a raw 16384
            // becomes 16384 × 2^-14 = 1; the cast to a signed type makes 0xFFFF count as -1.
            y = std::ldexp(static_cast<double>(static_cast<std::int16_t>(Word(p))), exponent - 16);
        } else {
            // The old format stores the high word first.
            const std::uint32_t bits = oldFormat ? (static_cast<std::uint32_t>(Word(p)) << 16) | Word(p + 2) : Long(p);
            // The same scaling for 32 bits: with exponent 2, a raw 2^30 becomes 1.
            y = std::ldexp(static_cast<double>(static_cast<std::int32_t>(bits)), exponent - 32);
        }
        // With five reversed points, the first one stored goes to index 4 and the last to index 0.
        out[static_cast<std::size_t>(reversed ? count - 1 - i : i)] = y;
    }
    return true;
}

}  // namespace

// A quick look at the header only. A file marked 'L' passes here, but GetNumSpectra then turns it
// away with a message.
bool Galactic::IsValid(const char* data, std::uint32_t length)
{
    if (data == nullptr || length < kMinimumLength)
        return false;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    if (bytes[1] == 'M')
        return Word(bytes + 2) < 15;
    return (bytes[1] == 'K' || bytes[1] == 'L') && bytes[2] < 15;
}

// The bytes are not copied, so they must outlive every later call. Null data count as length 0,
// which GetNumSpectra reports as no open file.
bool Galactic::Read(const char* data, std::uint32_t length)
{
    m_data = reinterpret_cast<const unsigned char*>(data);
    m_length = data != nullptr ? length : 0;
    m_error.clear();
    return true;
}

int Galactic::GetNumSpectra() const
{
    if (m_length < kMinimumLength) {
        m_error = "No spectrum file is open.";
        return 0;
    }
    if (m_data[1] == 'M')
        return 1;
    if (m_data[1] == 'K') {
        // Single files may give 0 subfiles.
        const auto subfiles = static_cast<std::int32_t>(Long(m_data + 24));
        // Zero and negative counts are both taken as one spectrum.
        return subfiles < 1 ? 1 : subfiles;
    }
    m_error = std::string("Unrecognized Galactic format ") + static_cast<char>(m_data[1]);
    return 0;
}

std::unique_ptr<Spectrum> Galactic::GetSpectrum(long index)
{
    // This also guarantees at least 256 bytes, which covers every fixed header field that the two
    // readers touch before Ordinates checks the rest.
    const int count = GetNumSpectra();
    if (count == 0)
        return nullptr;
    if (index < 0 || index >= count) {
        m_error = spectrumtext::CantFindSpectrum(index);
        return nullptr;
    }
    return m_data[1] == 'M' ? ReadOldFormat() : ReadNewFormat(index);
}

std::unique_ptr<Spectrum> Galactic::ReadOldFormat()
{
    std::unique_ptr<Spectrum> spectrum;
    // The x-axis type alone decides the class here; the new format looks at an experiment code
    // first.
    switch (m_data[16]) {
    case 1:
    case 13:
        spectrum = std::make_unique<SpectrumIR>();
        spectrum->SetXUnits(kSpectrumXWavenumbers);
        spectrum->SetYUnits(kSpectrumYAbsorbance);
        break;
    case 4:
        spectrum = std::make_unique<SpectrumNMR>();
        spectrum->SetXUnits(kSpectrumXOther);
        break;
    case 8:
        spectrum = std::make_unique<SpectrumNMR>();
        spectrum->SetXUnits(kSpectrumXHertz);
        break;
    case 9:
        m_error = "Mass spectra are not yet supported.";
        return nullptr;
    default:
        m_error = "Can't interpret 4D-style x-axis type.";
        return nullptr;
    }
    const float points = Single(m_data + 4);
    const float first = Single(m_data + 8);
    const float last = Single(m_data + 12);
    // The count is stored as a float. The negated test refuses NaN, and the limits match the
    // rounding below: 0.5 becomes 1, and nothing rounds to more than the maximum.
    if (!(points >= 0.5f && points < static_cast<float>(MaxSpectrumPoints()) + 0.5f)) {
        m_error = kBadCount;
        return nullptr;
    }
    if (!std::isfinite(first) || !std::isfinite(last)) {
        m_error = kBadRange;
        return nullptr;
    }
    const auto count = static_cast<std::int32_t>(std::lround(points));
    const bool reversed = first > last;
    const float span = reversed ? first - last : last - first;
    // For 1801 points from 4000 down to 400, the span is 3600 and the step 2, with the first x at
    // 400. A single point gets step 0 instead of a division by zero.
    const float step = count > 1 ? span / static_cast<float>(count - 1) : 0.0f;
    spectrum->SetFirstX(reversed ? last : first);
    spectrum->SetStep(step);
    // The byte is signed, so 0x80 reads as -128, the float marker.
    const auto exponent = static_cast<int>(static_cast<signed char>(m_data[225]));
    std::vector<double> data;
    if (!Ordinates(m_data, m_length, kOldDataOffset, count, exponent, (m_data[0] & kFlagSixteenBit) != 0, true,
                   reversed, data)) {
        m_error = kTruncated;
        return nullptr;
    }
    spectrum->SetData(std::move(data));
    return spectrum;
}

std::unique_ptr<Spectrum> Galactic::ReadNewFormat(long index)
{
    const unsigned flags = m_data[0];
    if ((flags & kFlagAbscissaArray) != 0) {
        m_error = "Spectra with unevenly spaced x-axis points are not supported.";
        return nullptr;
    }
    const unsigned experiment = m_data[2];
    const unsigned xCode = m_data[28];
    enum class Kind { kIR, kMS, kNMRHertz, kNMROther, kNMRPPM, kGeneric } kind = Kind::kGeneric;
    // A known experiment code settles the kind, whatever the x-axis type says. Otherwise the axis
    // type decides, and if that is unknown too, only experiment 0 falls back to a generic
    // spectrum; 7, for example, is an error.
    switch (experiment) {
    case 4:
    case 5:
    case 11:
        kind = Kind::kIR;
        break;
    case 9:
        kind = Kind::kMS;
        break;
    case 10:
        kind = Kind::kNMRHertz;
        break;
    case 1:
    case 2:
    case 3:
    case 6:
    case 12:
    case 13:
    case 14:
        kind = Kind::kGeneric;
        break;
    default:
        switch (xCode) {
        case 1:
        case 13:
            kind = Kind::kIR;
            break;
        case 4:
            kind = Kind::kNMROther;
            break;
        case 8:
            kind = Kind::kNMRHertz;
            break;
        case 9:
            kind = Kind::kMS;
            break;
        case 10:
            kind = Kind::kNMRPPM;
            break;
        default:
            if (experiment != 0) {
                m_error = "Can't interpret x-axis type of a Galactic 4B-style spectrum.";
                return nullptr;
            }
            kind = Kind::kGeneric;
        }
    }
    if ((flags & kFlagSubfileAbscissas) != 0) {
        m_error = "Galactic 'stick'-style mass spectra are not supported.";
        return nullptr;
    }
    std::unique_ptr<Spectrum> spectrum;
    switch (kind) {
    case Kind::kIR:
        spectrum = std::make_unique<SpectrumIR>();
        spectrum->SetXUnits(kSpectrumXWavenumbers);
        spectrum->SetYUnits(kSpectrumYAbsorbance);
        break;
    case Kind::kMS:
        spectrum = std::make_unique<SpectrumMS>();
        spectrum->SetXUnits(kSpectrumXMass);
        break;
    case Kind::kNMRHertz:
    case Kind::kNMROther:
    case Kind::kNMRPPM:
        spectrum = std::make_unique<SpectrumNMR>();
        spectrum->SetXUnits(kind == Kind::kNMRHertz     ? kSpectrumXHertz
                                : kind == Kind::kNMRPPM ? kSpectrumXPartsPerMillion
                                                        : kSpectrumXOther);
        break;
    case Kind::kGeneric:
        spectrum = std::make_unique<SpectrumGeneric>();
        break;
    }
    const auto count = static_cast<std::int32_t>(Long(m_data + 4));
    const double first = Double(m_data + 8);
    const double last = Double(m_data + 16);
    // A stored count of 2^31 or more turns negative in the cast and is refused here as well.
    if (count < 1 || count > MaxSpectrumPoints()) {
        m_error = kBadCount;
        return nullptr;
    }
    if (!std::isfinite(first) || !std::isfinite(last)) {
        m_error = kBadRange;
        return nullptr;
    }
    const bool reversed = first > last;
    spectrum->SetFirstX(reversed ? last : first);
    spectrum->SetStep(count > 1 ? (reversed ? first - last : last - first) / (count - 1) : 0.0);
    const auto exponent = static_cast<int>(static_cast<signed char>(m_data[3]));
    const bool sixteenBit = (flags & kFlagSixteenBit) != 0;
    // Subfiles follow one another, each a header and its points.
    const std::uint64_t width = exponent == kFloatExponent || !sixteenBit ? 4 : 2;
    // All subfiles are taken to have the same number of points. With 100 sixteen-bit points, index
    // 2 starts at 512 + 32 + 2 × (32 + 200) = 1008.
    const std::uint64_t offset = kNewFileHeader + kSubfileHeader +
        static_cast<std::uint64_t>(index) * (kSubfileHeader + width * static_cast<std::uint64_t>(count));
    std::vector<double> data;
    if (!Ordinates(m_data, m_length, offset, count, exponent, sixteenBit, false, reversed, data)) {
        m_error = kTruncated;
        return nullptr;
    }
    spectrum->SetData(std::move(data));
    return spectrum;
}
