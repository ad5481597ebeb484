/*
 * Renders a selection strip by strip into an offscreen raster and encodes the rows as a TIFF in
 * memory, which is copied to the caller's stream at the end. SaveTIFF drives the work: it asks the
 * striper for rows in ascending order, converts each to one-bit, RGB or CMYK samples and hands it
 * to libtiff, whose client callbacks write into the shared buffer lOutBuffer at lOutPos. The
 * striper changes the page's scale while it lives and draws a new strip when a row outside the
 * current one is asked for. A drawing failure travels as a StripDrawingFailure exception from
 * RenderStrip up to SaveTIFF, which turns it into a status code.
 */
#include "TiffExport.h"

#include "RasterExport.h"

#include "compatBitmapImageRep.h"

#include "AppGlobals.h"
#include "CwPortBase.h"
#include "Document.h"
#include "Page.h"
#include "PageDraw.h"
#include "SaveAndRestoreScale.h"
#include "ZvPlatformService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <string>

namespace {

constexpr int kProgressString = 28;
constexpr long kMaxStripBytes = 2097152;
constexpr std::int16_t kTiffUserCanceled = -128;

// The TIFF being written and the write position: one export at a time, on the main thread.
std::string lOutBuffer;
std::uint64_t lOutPos = 0;

// The TIFF is opened for writing only, so there is nothing to read back; returning 0 reports no
// bytes.
tsize_t myTiffRead(thandle_t, tdata_t, tsize_t) { return 0; }
tsize_t myTiffWrite(thandle_t, tdata_t data, tsize_t size)
{
    return static_cast<tsize_t>(compat::MemoryTIFFWrite(lOutBuffer, lOutPos, data, static_cast<std::size_t>(size)));
}
toff_t myTiffSeek(thandle_t, toff_t offset, int whence)
{
    return compat::MemoryTIFFSeek(lOutBuffer, lOutPos, static_cast<std::int64_t>(offset), whence);
}
// Closing leaves lOutBuffer alone, because SaveTIFF copies it out after TIFFClose.
int myTiffClose(thandle_t) { return 1; }
toff_t myTiffSize(thandle_t) { return lOutBuffer.size(); }
// 0 tells libtiff that mapping is not available, which leaves the unmap callback with nothing to
// do.
int myTiffMap(thandle_t, tdata_t*, toff_t*) { return 0; }
void myTiffUnmap(thandle_t, tdata_t, toff_t) { }

// The empty handlers silence libtiff's messages, so a failure shows only in the return values of
// the calls.
void myTIFFWarningHandler(const char*, const char*, va_list) { }
void myTIFFErrorHandler(const char*, const char*, va_list) { }

// The progress window, closed when it was opened here.
class Progress {
public:
    // A result of 0 from NewStatusBar counts as opened; after any other result the destructor
    // leaves the status bar alone.
    explicit Progress(long steps)
        : m_opened(ZvServices::Platform()->NewStatusBar(kProgressString, steps) == 0)
    {
    }
    ~Progress()
    {
        if (m_opened)
            ZvServices::Platform()->CloseStatusBar(0);
    }
    // A copy would carry m_opened along and close the same bar twice.
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    // Advances by one; the user's stop as -128.
    std::int16_t Tick()
    {
        ZvServices::Platform()->TickStatusBar(1);
        return ZvServices::Platform()->StatusBarCancelled() ? kTiffUserCanceled : 0;
    }

private:
    bool m_opened;
};

// The fax codecs handle one-bit images only, so preferences 3 and 4 fall back to PackBits in
// colour. Numbers without a case of their own, such as 0 or 2, get PackBits too.
std::uint16_t CompressionFor(int preference, bool monochrome)
{
    switch (preference) {
    case 1:
        return COMPRESSION_NONE;
    case 3:
        return monochrome ? COMPRESSION_CCITTFAX3 : COMPRESSION_PACKBITS;
    case 4:
        return monochrome ? COMPRESSION_CCITTFAX4 : COMPRESSION_PACKBITS;
    case 5:
        return COMPRESSION_DEFLATE;
    default:
        return COMPRESSION_PACKBITS;
    }
}

}  // namespace

// ---- the striper ----

ImageStriper::ImageStriper(double resolution, long maxStripBytes, bool colour, const ZvSelection& selection)
    : m_colour(colour)
    , m_selection(selection)
{
    Page* page = selection.GetPage();
    // The guard has to exist before ChangeScale below, so that it holds the scale the page had on
    // entry.
    m_pageScale = std::make_unique<SaveAndRestoreScale>(page);
    // A higher resolution gives a smaller scale: 300 gives 1440 / 300 = 4.8 and 72 gives 20. The
    // result stays within 1 to 40, so 2880 gives 1 rather than 0.5, and a resolution of zero or
    // less gives 40.
    m_scale = std::clamp(resolution > 0 ? 1440 / resolution : 40.0, 1.0, 40.0);
    if (page != nullptr && page->GetScale() != nullptr) {
        page->ChangeScale(m_scale);
        selection.ValidateAllObjects();
    }
    // Measured only after the scale change and the validation, since the strips are cut from this
    // rectangle in the page's current scale.
    m_image = selection.GetObjectsCurRectForGraphicsOutput();
    // An empty extent in either direction widens both, so a flat selection 50 wide and 0 high
    // becomes 51 by 1 and still yields a row.
    if (m_image.bottom <= m_image.top || m_image.right <= m_image.left) {
        m_image.bottom += 1;
        m_image.right += 1;
    }
    const long w = std::max(0L, Width()), h = std::max(0L, Height());
    // Rows are padded to a multiple of four bytes, counting one byte per pixel in colour and one
    // bit in monochrome: a width of 101 gives 104 in colour, and a width of 100 gives 131 / 8 =
    // 16, then 16 / 4 * 4 = 16 in monochrome.
    m_bytesPerRow = colour ? (w + 3) / 4 * 4 : (w + 31) / 8 / 4 * 4;
    m_rowsPerStrip = h;
    // Dividing the limit avoids the product of height and row size, which could overflow. With
    // 1000 bytes per row and a limit of 2097152 a strip holds 2097 rows; a row longer than the
    // limit still gets a strip of its own.
    if (m_bytesPerRow > 0 && h > maxStripBytes / m_bytesPerRow)
        m_rowsPerStrip = std::max(1L, maxStripBytes / m_bytesPerRow);
    m_rowsPerStrip = std::max(1L, m_rowsPerStrip);
    m_strip = {m_image.top, m_image.left, std::min(m_image.bottom, m_image.top + m_rowsPerStrip), m_image.right};
    m_firstRow = 0;
    // The empty range 0 to 0 makes the first ImageRow call of the derived class render its strip.
    m_endRow = 0;  // nothing rendered yet
    // Rounds up so that a short last strip counts: 5000 rows at 2097 per strip make 3.
    const long strips = (h + m_rowsPerStrip - 1) / m_rowsPerStrip;
    auto& platform = ZvServices::Platform();
    if (platform->NewStatusBar(kProgressString, h + selection.Count() * strips) == 0)
        platform->CloseStatusBar(0);
    m_paletteSize = colour ? 256 : 2;
}

// For an ImageStriperMac this cleanup runs a second time, after the derived one has already called
// it, so each step in DeinitGWorld must bear repetition.
ImageStriper::~ImageStriper() { ImageStriper::DeinitGWorld(); }

void ImageStriper::DeinitGWorld()
{
    m_rowBuffer.clear();
    if (m_pageScale)
        m_pageScale->Release();
}

const std::uint8_t* ImageStriper::ImageRow(long row)
{
    if (row < 0 || row >= Height())
        return nullptr;
    m_rowBuffer.resize(static_cast<std::size_t>(std::max(0L, Width())));
    return m_rowBuffer.data();
}

RGBColor ImageStriper::ColorAtPixel(const std::uint8_t* pixel) const
{
    // The modulo keeps any pixel value inside the palette.
    return m_palette[static_cast<std::size_t>(*pixel) % m_palette.size()];
}

void ImageStriper::RenderStrip(CwPortBase* port, long row)
{
    // Strips start at multiples of m_rowsPerStrip. With 2097 rows per strip, row 5000 lies in
    // strip 2, which covers rows 4194 up to but not including 6291. m_endRow may pass the image's
    // height, but the rectangle is cut at the image's bottom and ImageRow checks the height first.
    const long strip = row / m_rowsPerStrip;
    m_firstRow = strip * m_rowsPerStrip;
    m_endRow = m_firstRow + m_rowsPerStrip;
    m_strip = {m_image.top + m_firstRow, m_image.left, std::min(m_image.bottom, m_image.top + m_endRow), m_image.right};
    ImageRowCreateGWorld();
    Page* page = m_selection.GetPage();
    if (port == nullptr || page == nullptr || page->GetScale() == nullptr)
        return;
    // Moves the origin to the strip's corner, so objects keep their page coordinates while drawing
    // into a raster that holds just this strip.
    port->SetOrigin(m_strip.left, m_strip.top);
    port->EraseRect(m_strip);
    const bool alwaysDraw = gAlwaysDraw;
    gAlwaysDraw = true;
    const qk::RectTemplate<double> clip = page->GetScale()->CurToInternRect(m_strip);
    const std::int16_t status = page->DrawManyObjects(port, nullptr, m_selection, &clip, nullptr);
    // Put back before the status is looked at, so the throw below does not leave the global flag
    // set.
    gAlwaysDraw = alwaysDraw;
    if (status != 0)
        throw StripDrawingFailure{status};
}

std::shared_ptr<ImageStriper> ImageStriper::SCreate(CwPortBase* port, double resolution, long maxStripBytes,
                                                    bool colour, const ZvSelection& selection)
{
    return std::make_shared<ImageStriperMac>(port, resolution, maxStripBytes, colour, selection);
}

ImageStriperMac::ImageStriperMac(CwPortBase* documentPort, double resolution, long maxStripBytes, bool colour,
                                 const ZvSelection& selection)
    : ImageStriper(resolution, maxStripBytes, colour, selection)
    , m_documentPort(documentPort)
{
    // The destructor of a class does not run when its constructor throws, so the port and raster
    // are released here before the exception goes on.
    try {
        ImageRowCreateGWorld();
    } catch (...) {
        DeinitGWorld();
        throw;
    }
}

ImageStriperMac::~ImageStriperMac() { ImageStriperMac::DeinitGWorld(); }

void ImageStriperMac::DeinitGWorld()
{
    // The port was obtained from the raster, so it is let go first.
    m_port.reset();
    m_raster.reset();
    m_monochrome.clear();
    ImageStriper::DeinitGWorld();
}

void ImageStriperMac::ImageRowCreateGWorld()
{
    const bool fresh = !m_raster;
    m_raster = RasterImage::SRecreateIfNeeded(m_raster, m_strip);
    if (!m_raster)
        return;
    if (fresh || m_port != m_raster->GetPort())
        m_port = m_raster->GetPort();
    if (!m_colour) {
        // Monochrome output ignores the document's colours and starts from plain black on white,
        // which the threshold in MonochromeImageRow then sorts into bits.
        m_port->SetForeColor(ZVColor(RGBColor{0, 0, 0}));
        m_port->SetBackColor(ZVColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF}));
        return;
    }
    ZVColor foreground(RGBColor{0, 0, 0});
    ZVColor background(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    if (m_documentPort != nullptr) {
        foreground = m_documentPort->GetDefaultFGColor();
        background = m_documentPort->GetDefaultBGColor();
    }
    // The document's own default colours, or black on white without a document port, are set on
    // the strip's port before the foreground and background methods are selected.
    m_port->SetDefaultFGColor(foreground);
    m_port->SetDefaultBGColor(background);
    m_port->SetForeColor(ZVColor(kColorMethodForeground));
    m_port->SetBackColor(ZVColor(kColorMethodBackground));
}

const std::uint8_t* ImageStriperMac::ImageRow(long row)
{
    if (row < 0 || row >= Height())
        return nullptr;
    // Ascending access draws each strip once; jumping back and forth between strips would redraw
    // one at every jump.
    if (row < m_firstRow || row >= m_endRow) {
        RenderStrip(m_port.get(), row);
        if (m_port)
            m_port->FlushBuffer();
    }
    ZvServices::Platform()->TickStatusBar(1);
    // The raster holds the current strip only, so the row is counted from its start: row 5000 in a
    // strip starting at 4194 is raster row 806. The pointer must be used up before a later row
    // causes another strip to be drawn.
    return m_raster ? reinterpret_cast<const std::uint8_t*>(m_raster->GetRowPixels(row - m_firstRow)) : nullptr;
}

RGBColor ImageStriperMac::ColorAtPixel(const std::uint8_t* pixel) const
{
    // Premultiplied ARGB in the machine's byte order; strips are drawn on an opaque ground.
    std::uint32_t value = 0;
    std::memcpy(&value, pixel, 4);
    const std::uint32_t a = value >> 24;
    const auto channel = [&](int shift) {
        const std::uint32_t c = (value >> shift) & 0xFF;
        // Undoes the premultiplication with rounding: a channel of 64 at alpha 128 gives (16320 +
        // 64) / 128 = 128. The cap at 255 covers a channel larger than its alpha, and zero alpha
        // yields black without dividing.
        const std::uint32_t straight = a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a);
        // Multiplying by 257 spreads 8 bits over 16, so 255 becomes exactly 65535.
        return static_cast<std::uint16_t>(straight * 257);
    };
    return RGBColor{channel(16), channel(8), channel(0)};
}

const std::uint8_t* ImageStriperMac::MonochromeImageRow(long row)
{
    const long w = std::max(0L, Width());
    if (m_monochrome.empty())
        m_monochrome.resize(static_cast<std::size_t>(w) + 1);
    // The buffer is reused for every row, so old bits must go before new ones are set with OR; the
    // pointer returned for the previous row then shows the new one.
    std::fill(m_monochrome.begin(), m_monochrome.end(), 0);
    const std::uint8_t* pixels = ImageRow(row);
    if (pixels == nullptr)
        return m_monochrome.data();
    bool known = false;
    RGBColor last{};
    bool dark = false;
    for (long x = 0; x < w; ++x) {
        const RGBColor c = ColorAtPixel(pixels + 4 * x);
        // Neighbouring pixels often share a colour, so the HSL conversion is repeated only when
        // the colour changes.
        if (!known || c.red != last.red || c.green != last.green || c.blue != last.blue) {
            const HSLColor hsl = Color_RGBToHSL(c);
            // Very dark colours become black, and so do strong colours of medium lightness:
            // saturation 40000 with lightness 30000 sets the bit, while a grey with saturation 0
            // and the same lightness stays white.
            dark = hsl.lightness < 6553 || (hsl.saturation > 32768 && hsl.lightness < 39321);
            last = c;
            known = true;
        }
        if (dark)
            m_monochrome[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    return m_monochrome.data();
}

// ---- writing ----

void TIFFSetHandlers()
{
    // These handlers are global to libtiff, so every other user of the library in the process is
    // silenced as well.
    TIFFSetWarningHandler(myTIFFWarningHandler);
    TIFFSetErrorHandler(myTIFFErrorHandler);
}

std::int16_t SaveTIFF(const ZvSelection& selection, std::ostream* out, double resolution)
{
    lOutBuffer.clear();
    lOutPos = 0;
    if (out == nullptr)
        return -50;
    const int color = ZvServices::Preferences()->GetPrefInteger("tiffColor");
    const bool monochrome = color == 1;
    Page* page = selection.GetPage();
    CwPortBase* documentPort = page && page->GetDocument() ? page->GetDocument()->GetPort() : nullptr;
    std::int16_t result = 0;
    // Declared outside the try block so that the handler can close it.
    TIFF* tif = nullptr;
    try {
        const auto striper = ImageStriper::SCreate(documentPort, resolution, kMaxStripBytes, !monochrome, selection);
        TIFFSetHandlers();
        tif = TIFFClientOpen("tolvarine", "w", nullptr, myTiffRead, myTiffWrite, myTiffSeek, myTiffClose, myTiffSize,
                             myTiffMap, myTiffUnmap);
        if (tif == nullptr)
            return -50;
        const auto w = static_cast<std::uint32_t>(std::max(0L, striper->Width()));
        const auto h = static_cast<std::uint32_t>(std::max(0L, striper->Height()));
        TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, w);
        TIFFSetField(tif, TIFFTAG_IMAGELENGTH, h);
        TIFFSetField(tif, TIFFTAG_XRESOLUTION, static_cast<float>(resolution));
        TIFFSetField(tif, TIFFTAG_YRESOLUTION, static_cast<float>(resolution));
        TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tif, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
        TIFFSetField(tif, TIFFTAG_COMPRESSION,
                     CompressionFor(ZvServices::Preferences()->GetPrefInteger("tiffCompression"), monochrome));
        if (monochrome) {
            TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 1);
            // A set bit means black here, matching MonochromeImageRow, whose cleared buffer is a
            // white row.
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISWHITE);
            TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
            TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
            // The default depends on the size of a scanline, so width, bits and samples must be
            // set before it is asked for.
            TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, TIFFDefaultStripSize(tif, static_cast<std::uint32_t>(-1)));
            Progress progress(static_cast<long>(h));
            for (std::uint32_t r = 0; r < h; ++r) {
                auto* row = const_cast<std::uint8_t*>(striper->MonochromeImageRow(static_cast<long>(r)));
                if (TIFFWriteScanline(tif, row, r, 0) != 1)
                    break;
                if ((result = progress.Tick()) != 0)
                    break;
            }
        } else {
            // Colour 2 (RGB) is written as three samples; 3 and 4 as CMYK, separate or together.
            const bool rgb = color == 2;
            const bool separate = color == 3;
            const int samples = rgb ? 3 : 4;
            TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
            TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, rgb ? PHOTOMETRIC_RGB : PHOTOMETRIC_SEPARATED);
            TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, samples);
            TIFFSetField(tif, TIFFTAG_PLANARCONFIG, separate ? PLANARCONFIG_SEPARATE : PLANARCONFIG_CONTIG);
            // Separate planes are written in turn for each row. With one row per strip every
            // scanline completes its strip, so switching planes never leaves a compressed strip
            // half written.
            TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 1);
            std::vector<std::uint8_t> buffer(static_cast<std::size_t>(samples) * w);
            Progress progress(static_cast<long>(h));
            bool failed = false;
            for (std::uint32_t r = 0; r < h && !failed; ++r) {
                const std::uint8_t* pixels = striper->ImageRow(static_cast<long>(r));
                for (std::uint32_t x = 0; x < w && pixels != nullptr; ++x) {
                    const RGBColor c = striper->ColorAtPixel(pixels + striper->GetBytesPerPixel() * x);
                    std::uint8_t v[4] = {static_cast<std::uint8_t>(c.red >> 8), static_cast<std::uint8_t>(c.green >> 8),
                                         static_cast<std::uint8_t>(c.blue >> 8), 0};
                    if (!rgb)
                        RGBToCMYK(v[0], v[1], v[2], v);
                    for (int s = 0; s < samples; ++s) {
                        // Separate planes lie one after another, pixel 5 of sample 2 at 2 * 100 +
                        // 5 = 205 for a width of 100; together, the samples of a pixel are
                        // adjacent, at 4 * 5 + 2 = 22.
                        if (separate)
                            buffer[static_cast<std::size_t>(s) * w + x] = v[s];
                        else
                            buffer[static_cast<std::size_t>(samples) * x + static_cast<std::size_t>(s)] = v[s];
                    }
                }
                if (separate) {
                    for (std::uint16_t s = 0; s < 4 && !failed; ++s)
                        failed = TIFFWriteScanline(tif, buffer.data() + static_cast<std::size_t>(s) * w, r, s) != 1;
                } else {
                    failed = TIFFWriteScanline(tif, buffer.data(), r, 0) != 1;
                }
                if (!failed && (result = progress.Tick()) != 0)
                    break;
            }
        }
    } catch (const StripDrawingFailure& failure) {
        // Closing still writes through the callbacks, so it comes before the buffer is cleared.
        // The caller's stream receives nothing on this path.
        if (tif != nullptr)
            TIFFClose(tif);
        lOutBuffer.clear();
        lOutPos = 0;
        return failure.status;
    }
    // TIFFClose flushes pending data and the directory into lOutBuffer, so the copy to the stream
    // has to follow it. A user's stop also arrives here: the rows finished so far are written out
    // and the caller learns of the stop from the -128 returned.
    TIFFClose(tif);
    out->write(lOutBuffer.data(), static_cast<std::streamsize>(lOutBuffer.size()));
    lOutBuffer.clear();
    lOutPos = 0;
    return result;
}
