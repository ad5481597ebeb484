#pragma once
// Monochrome TIFF and TIFF of separate CMYK planes through libtiff: the selection is rendered
// strip by strip into a raster image, so that a large drawing at a high resolution never needs
// one bitmap of its whole size; each row is converted and written into a memory buffer that is
// then written to the stream. Main thread only, one export at a time.

#include "ZVColor.h"
#include "ZvFileTypeService.h"

#include "qkRectTemplate.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <vector>

class CwPortBase;
class Page;
class SaveAndRestoreScale;
class ZvSelection;

// A drawing status met while a strip was rendered; SaveTIFF returns it.
struct StripDrawingFailure {
    std::int16_t status;
};

class ImageStriper {
public:
    using PixelRect = qk::RectTemplate<long>;

    // Sets the page to 1440 / resolution document units per pixel (held from 1 to 40) until the
    // striper goes, and works out the image, the rows per strip and the bytes per row.
    static std::shared_ptr<ImageStriper> SCreate(CwPortBase* port, double resolution, long maxStripBytes, bool colour,
                                                 const ZvSelection& selection);

    // Drops the strip's raster and port and the row buffer; puts the page's scale back.
    virtual void DeinitGWorld();
    // Makes the raster image and port of the strip rectangle.
    virtual void ImageRowCreateGWorld() { }
    virtual ~ImageStriper();
    // The pixels of the image row (from 0), rendering its strip when needed; null outside.
    virtual const std::uint8_t* ImageRow(long row);
    // The row packed one bit per pixel, most significant first, 1 for a dark pixel.
    virtual const std::uint8_t* MonochromeImageRow(long row) { return ImageRow(row); }
    virtual RGBColor ColorAtPixel(const std::uint8_t* pixel) const;
    virtual int GetBytesPerPixel() const { return 1; }

    long Width() const { return m_image.right - m_image.left; }
    long Height() const { return m_image.bottom - m_image.top; }
    long RowsPerStrip() const { return m_rowsPerStrip; }
    long BytesPerRow() const { return m_bytesPerRow; }
    double Scale() const { return m_scale; }
    int PaletteSize() const { return m_paletteSize; }
    const PixelRect& ImageRect() const { return m_image; }
    const PixelRect& StripRect() const { return m_strip; }

protected:
    ImageStriper(double resolution, long maxStripBytes, bool colour, const ZvSelection& selection);
    // Draws the strip holding the row into the port; a drawing status is thrown.
    void RenderStrip(CwPortBase* port, long row);

    std::vector<RGBColor> m_palette = std::vector<RGBColor>(256);
    int m_paletteSize = 256;
    PixelRect m_image;
    PixelRect m_strip;
    long m_firstRow = 0;
    long m_endRow = 0;
    long m_rowsPerStrip = 0;
    long m_bytesPerRow = 0;
    double m_scale = 20;
    bool m_colour = true;
    const ZvSelection& m_selection;
    std::unique_ptr<SaveAndRestoreScale> m_pageScale;
    std::vector<std::uint8_t> m_rowBuffer;
};

// Strips rendered into a raster image of this platform: four bytes a pixel.
class ImageStriperMac : public ImageStriper {
public:
    ImageStriperMac(CwPortBase* documentPort, double resolution, long maxStripBytes, bool colour,
                    const ZvSelection& selection);
    ~ImageStriperMac() override;

    void DeinitGWorld() override;
    void ImageRowCreateGWorld() override;
    const std::uint8_t* ImageRow(long row) override;
    const std::uint8_t* MonochromeImageRow(long row) override;
    RGBColor ColorAtPixel(const std::uint8_t* pixel) const override;
    int GetBytesPerPixel() const override { return 4; }

private:
    CwPortBase* m_documentPort;
    std::shared_ptr<RasterImage> m_raster;
    std::shared_ptr<CwPortBase> m_port;
    std::vector<std::uint8_t> m_monochrome;
};

// The selection as TIFF at the resolution (dots per inch), in the colour model of "tiffColor"
// (1 monochrome, 2 RGB, 3 separate CMYK planes, 4 contiguous CMYK) and the compression of
// "tiffCompression"; 0, -128 when the user stopped it (the rows so far are written), or a
// drawing status (nothing written).
std::int16_t SaveTIFF(const ZvSelection& selection, std::ostream* out, double resolution);
// The library is linked in.
inline std::int16_t CheckTIFFLib() { return 0; }
// libtiff's messages are discarded.
void TIFFSetHandlers();
