/*
 * Converts print setup between a fixed big-endian record and a page format with job settings, and
 * keeps a counted printing session for the steps that need a printer. Bytes accepted by the
 * constructor stay in m_flattened and Externalize hands them back as they came, until a step that
 * may change the fields clears them and a new record is built. Defaults and validation open the
 * session, work through it and close it again, while parsing, building and turning the page use no
 * session.
 */
#include "CwPrint.h"

#include "ErrorReporting.h"
#include "ResourceStrings.h"
#include "ZvPlatformService.h"
#include "compatErrorLog.h"

#include <cmath>
#include <exception>
#include <utility>

namespace {

// Message of a session that could not be made (^0 the heading, ^1 the error's text, ^3 its
// number) and its heading.
constexpr std::int16_t kPrintErrorMessage = 591;
constexpr std::int16_t kPrintErrorHeading = -8192;
constexpr std::int16_t kComposeFailed = 592;

// Field offsets of the classic record.
constexpr std::size_t kVersion = 0;
constexpr std::size_t kVRes = 4;
constexpr std::size_t kHRes = 6;
constexpr std::size_t kPage = 8;
constexpr std::size_t kPaper = 16;
constexpr std::size_t kStlPageV = 26;
constexpr std::size_t kStlPageH = 28;
constexpr std::size_t kInfoPT = 32;
constexpr std::size_t kFirstPage = 62;
constexpr std::size_t kLastPage = 64;
constexpr std::size_t kCopies = 66;
// The "all pages" end of a classic page range.
constexpr std::int16_t kClassicLastPage = 9999;
constexpr double kMaxResolution = 10000;

// Puts the high byte first whatever the machine's own order. The cast restores the sign, so the
// bytes FF FE read as -2.
std::int16_t GetShort(const std::uint8_t* bytes, std::size_t offset)
{
    return static_cast<std::int16_t>((bytes[offset] << 8) | bytes[offset + 1]);
}

void PutShort(std::string& bytes, std::size_t offset, double value)
{
    const double rounded = std::round(value);
    // Not-a-number is unequal to itself and becomes 0, and values beyond 16 bits stop at the
    // nearest end, because casting either one directly is undefined. 72.5 is written as 73 and
    // 40000 as 32767.
    const std::int16_t word = !(rounded == rounded) ? 0
        : rounded > 32767                           ? 32767
        : rounded < -32768                          ? -32768
                                                    : static_cast<std::int16_t>(rounded);
    bytes[offset] = static_cast<char>((static_cast<std::uint16_t>(word) >> 8) & 0xFF);
    bytes[offset + 1] = static_cast<char>(static_cast<std::uint16_t>(word) & 0xFF);
}

qk::RectTemplate<double> GetRect(const std::uint8_t* bytes, std::size_t offset)
{
    return {double(GetShort(bytes, offset)), double(GetShort(bytes, offset + 2)), double(GetShort(bytes, offset + 4)),
            double(GetShort(bytes, offset + 6))};
}

void PutRect(std::string& bytes, std::size_t offset, const qk::RectTemplate<double>& rect)
{
    PutShort(bytes, offset, rect.top);
    PutShort(bytes, offset + 2, rect.left);
    PutShort(bytes, offset + 4, rect.bottom);
    PutShort(bytes, offset + 6, rect.right);
}

// The comparison is negated as a whole so that a rectangle with a not-a-number edge counts as
// empty too.
bool IsEmpty(const qk::RectTemplate<double>& rect) { return !(rect.bottom > rect.top && rect.right > rect.left); }

bool Holds(const qk::RectTemplate<double>& outer, const qk::RectTemplate<double>& inner)
{
    return outer.top <= inner.top && outer.left <= inner.left && outer.bottom >= inner.bottom &&
        outer.right >= inner.right;
}

// Exchanges the two axes through the order of the initialisers: top, left, bottom, right of 0, 0,
// 792, 612 become 0, 0, 612, 792.
qk::RectTemplate<double> Turned(const qk::RectTemplate<double>& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

bool IsLandscape(std::int16_t orientation) { return orientation == 2 || orientation == 4; }

}  // namespace

CwPrint::CwPrint() = default;

CwPrint::CwPrint(const void* record, std::size_t size)
{
    // No converter of the platform knows the classic layout, so this one conversion stands for
    // both of the original's (with and without a session).
    if (record && size >= kRecordSize) {
        const auto* bytes = static_cast<const std::uint8_t*>(record);
        PrintPageFormat format;
        PrintJobSettings settings;
        if (ParseClassicRecord(bytes, format, settings)) {
            m_format = format;
            m_settings = settings;
            // The bytes are kept as well as the parsed values, so fields that parsing ignores
            // survive a round trip through Externalize. Anything past kRecordSize is dropped.
            m_flattened.assign(reinterpret_cast<const char*>(bytes), kRecordSize);
            return;
        }
    }
    SetDefaults();
}

// The session and its open count are not copied, since a session has one owner and the count must
// match that owner's opens.
CwPrint::CwPrint(const CwPrint& other)
    : m_format(other.m_format)
    , m_settings(other.m_settings)
    , m_flattened(other.m_flattened)
{
}

// An open session of the target stays open and keeps its count; what changes is the page format,
// the settings and the cached bytes.
CwPrint& CwPrint::operator=(const CwPrint& other)
{
    if (this != &other) {
        m_format = other.m_format;
        m_settings = other.m_settings;
        m_flattened = other.m_flattened;
    }
    return *this;
}

CwPrint::~CwPrint()
{
    // Each close lowers the count by one, so the loop ends and the last pass releases the session
    // even when opens were left unpaired.
    while (m_openCount > 0)
        MyPrClose();
}

// The first open creates the session and nested ones just raise the count. A failed open returns
// before the count is raised, so it must not be paired with MyPrClose.
std::int16_t CwPrint::MyPrOpen()
{
    if (m_openCount == 0) {
        std::int16_t error = 0;
        std::string description;
        try {
            std::unique_ptr<PrintSession> session;
            error = ZvServices::Platform()->CreatePrintSession(session);
            // Success without a session counts as a missing printer, because callers use m_session
            // without testing it once the open has succeeded.
            if (error == 0 && !session)
                error = kNoPrinter;
            if (error == 0)
                m_session = std::move(session);
            else
                description = ErrToString(error);
        } catch (const std::exception& failure) {
            // No printing system at all (an unfilled slot): a printer that is not there.
            error = kNoPrinter;
            description = failure.what();
        }
        if (error != 0) {
            try {
                return AppStringErr(Rsrc_GetString(kPrintErrorMessage, Rsrc_GetString(kPrintErrorHeading), description,
                                                   "", std::to_string(error)));
            } catch (...) {
                compat::LogCurrentError("composing the printing error " + std::to_string(error));
                return kComposeFailed;
            }
        }
    }
    ++m_openCount;
    return 0;
}

// Returns the opens still outstanding, or 0 once the session is released. Closing with nothing
// open is harmless and also gives 0.
std::int16_t CwPrint::MyPrClose()
{
    if (m_openCount == 0)
        return 0;
    if (--m_openCount > 0)
        return m_openCount;
    m_session.reset();
    return 0;
}

void CwPrint::SetDefaults()
{
    // Without a session the format, the settings and the cached bytes stay as they were. The two
    // queries below are independent too, so one that fails leaves its own part unchanged.
    if (MyPrOpen() != 0)
        return;
    m_flattened.clear();
    PrintPageFormat format;
    if (m_session->DefaultPageFormat(format) == 0) {
        format.defined = true;
        m_format = format;
    }
    PrintJobSettings settings;
    if (m_session->DefaultPrintSettings(settings) == 0) {
        settings.defined = true;
        m_settings = settings;
    }
    MyPrClose();
}

// True means that nothing was changed, which includes the case where no session could be opened to
// check against. False means that the fields were adjusted and the cached bytes no longer describe
// them, so they are dropped.
bool CwPrint::Validate()
{
    if (MyPrOpen() != 0)
        return true;
    bool formatChanged = false;
    bool settingsChanged = false;
    m_session->ValidatePageFormat(m_format, formatChanged);
    m_session->ValidatePrintSettings(m_settings, settingsChanged);
    MyPrClose();
    if (formatChanged || settingsChanged) {
        m_flattened.clear();
        return false;
    }
    return true;
}

std::string CwPrint::Externalize()
{
    // The classic layout is this class's own, so making it needs no session.
    if (m_flattened.empty())
        m_flattened = MakeClassicRecord(m_format, m_settings);
    return m_flattened;
}

bool CwPrint::GetOrientation() const { return IsLandscape(m_format.orientation); }

void CwPrint::SetOrientation(bool landscape)
{
    m_flattened.clear();
    // Rectangles and resolutions turn together, and just when the direction really changes;
    // turning on an equal request would undo the current layout.
    if (landscape != IsLandscape(m_format.orientation)) {
        m_format.paperRect = Turned(m_format.paperRect);
        m_format.pageRect = Turned(m_format.pageRect);
        std::swap(m_format.hRes, m_format.vRes);
    }
    // Four orientation values shrink to two here: a format that was 4 and is asked for landscape
    // becomes 2 without its rectangles being turned.
    m_format.orientation = landscape ? 2 : 1;
}

qk::RectTemplate<double> CwPrint::GetPaperRect() const
{
    return m_format.defined ? m_format.paperRect : qk::RectTemplate<double>();
}

qk::RectTemplate<double> CwPrint::GetPageRect() const
{
    return m_format.defined ? m_format.pageRect : qk::RectTemplate<double>();
}

// Reads as far as byte 67 without knowing the length, so the caller must supply that many. On
// false neither output has been touched, because the checks come before the first assignment.
bool CwPrint::ParseClassicRecord(const std::uint8_t* bytes, PrintPageFormat& format, PrintJobSettings& settings)
{
    const double vRes = GetShort(bytes, kVRes);
    const double hRes = GetShort(bytes, kHRes);
    const qk::RectTemplate<double> page = GetRect(bytes, kPage);
    const qk::RectTemplate<double> paper = GetRect(bytes, kPaper);
    if (!(hRes >= 1 && hRes <= kMaxResolution && vRes >= 1 && vRes <= kMaxResolution) || IsEmpty(page) ||
        IsEmpty(paper) || !Holds(paper, page))
        return false;
    format = PrintPageFormat();
    format.defined = true;
    format.hRes = hRes;
    format.vRes = vRes;
    format.pageRect = page;
    format.paperRect = paper;
    // Direction is derived from the page's shape: 792 wide by 612 high gives 2, while a square
    // page gives 1.
    format.orientation = page.right - page.left > page.bottom - page.top ? 2 : 1;

    settings = PrintJobSettings();
    settings.defined = true;
    const std::int16_t first = GetShort(bytes, kFirstPage);
    const std::int16_t last = GetShort(bytes, kLastPage);
    const std::int16_t copies = GetShort(bytes, kCopies);
    if (first >= 1)
        settings.firstPage = static_cast<std::uint32_t>(first);
    // An end of 9999 or more stands for all pages, so the default last page is left in place.
    // Starts, ends and copies below 1 are ignored likewise.
    if (last >= 1 && last < kClassicLastPage)
        settings.lastPage = static_cast<std::uint32_t>(last);
    if (copies >= 1)
        settings.copies = static_cast<std::uint32_t>(copies);
    return true;
}

std::string CwPrint::MakeClassicRecord(const PrintPageFormat& format, const PrintJobSettings& settings)
{
    // An undefined format gives an empty string, not a record of zeros that parsing would refuse.
    if (!format.defined)
        return {};
    std::string bytes(kRecordSize, '\0');
    PutShort(bytes, kVersion, 3);
    // Writes the same resolutions and page rectangle twice, at offsets 4, 6 and 8 and again at 34,
    // 36 and 38. The offsets were named for the first block, which starts at 2, hence the
    // subtraction.
    for (const std::size_t info : {std::size_t(2), kInfoPT}) {
        PutShort(bytes, info + (kVRes - 2), format.vRes);
        PutShort(bytes, info + (kHRes - 2), format.hRes);
        PutRect(bytes, info + (kPage - 2), format.pageRect);
    }
    PutRect(bytes, kPaper, format.paperRect);
    // The paper's size in 120ths of an inch.
    if (format.vRes > 0)
        PutShort(bytes, kStlPageV, (format.paperRect.bottom - format.paperRect.top) * 120 / format.vRes);
    // With 612 units across at a resolution of 72 this gives 612 * 120 / 72 = 1020, or 8.5 inches.
    // A zero resolution leaves the field at 0 and avoids the division.
    if (format.hRes > 0)
        PutShort(bytes, kStlPageH, (format.paperRect.right - format.paperRect.left) * 120 / format.hRes);
    PutShort(bytes, kFirstPage,
             settings.firstPage > std::uint32_t(kClassicLastPage) ? kClassicLastPage : settings.firstPage);
    // Limited to 9999 before writing, which parsing then takes as no particular last page.
    PutShort(bytes, kLastPage,
             settings.lastPage > std::uint32_t(kClassicLastPage) ? kClassicLastPage : settings.lastPage);
    PutShort(bytes, kCopies, settings.copies > 999 ? 999 : settings.copies);
    return bytes;
}

std::int16_t PrMgr_GetError(const CwPrint& record)
{
    // Reports 0, no error, while no session is open; the setter below drops its value in the same
    // state.
    return record.GetCurSession() ? record.GetCurSession()->GetError() : 0;
}

void PrMgr_SetError(CwPrint& record, std::int16_t error)
{
    if (PrintSession* session = record.GetCurSession())
        session->SetError(error);
}
