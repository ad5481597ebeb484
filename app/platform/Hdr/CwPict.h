#pragma once
// The program's picture value: one picture held in one or more forms at once (a legacy picture
// handle, a drawing-context image, PDF data, or the file bytes of a GIF, TIFF, PNG, JPEG or BMP
// image). Missing forms are made on demand through a small importer: bitmap bytes decode into an
// image, PDF pages render into one, and an image becomes a version-2 legacy picture of 32-bit
// direct pixels. Legacy pictures themselves are not rendered here: they keep their bytes, report
// their frame and comments, and draw as their frame.
//
// Main thread only (the signature test uses one process-wide flag).

#include "PictData.h"

#include "compatCFBase.h"
#include "compatHandles.h"
#include "compatImages.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <memory>
#include <string>

class CwPortBase;
class FileReference;

// A legacy picture's bytes as the drawing side sees them: read once from a picture handle.
struct QDPicture {
    std::string bytes;
    pict::Frame frame;
    double hRes = 72;
    double vRes = 72;
};
using QDPictRef = std::shared_ptr<const QDPicture>;

// Null for a null or empty handle or one shorter than the size word and frame.
QDPictRef QDPictCreateWithHandle(compat::Handle handle);

// The PDF writer's side of printing pictures (the one PostScript sink that takes them): it gets
// the picture's best form, in document units, turned by the angle in radians.
class PictureSink {
public:
    virtual ~PictureSink() = default;
    virtual void DrawPDFDocument(compat::CGPDFDocumentRef document, const qk::RectTemplate<double>& rect,
                                 double angle) = 0;
    virtual void DrawQDPicture(const QDPictRef& picture, const qk::RectTemplate<double>& rect, double angle) = 0;
    virtual void DrawImage(compat::CGImageRef image, const qk::RectTemplate<double>& rect, double angle) = 0;
};

// The importer kinds of the five bitmap formats.
inline constexpr std::uint32_t kPictImporterGIF = 0x47494666;  // 'GIFf'
inline constexpr std::uint32_t kPictImporterTIFF = 0x54494646;  // 'TIFF'
inline constexpr std::uint32_t kPictImporterPNG = 0x504E4766;  // 'PNGf'
inline constexpr std::uint32_t kPictImporterJPEG = 0x4A504547;  // 'JPEG'
inline constexpr std::uint32_t kPictImporterBMP = 0x424D5066;  // 'BMPf'

// Statuses of the importer step: nothing to convert; bytes that are no readable file of their
// format; an image over 16384 pixels on a side (refused before decoding); an unknown kind.
inline constexpr short kPictNothingToConvert = -128;
inline constexpr short kPictBadData = -8969;
inline constexpr short kPictTooLarge = -108;
inline constexpr short kPictNoImporter = -2003;

class CwPict {
public:
    CwPict() = default;
    // The recording constructor: no picture is recorded on this platform.
    CwPict(CwPortBase* port, const qk::RectTemplate<long>& rect, int, int);
    CwPict(compat::Handle native, bool ownsNative, bool nativeIsResource);
    // Retains the image.
    explicit CwPict(compat::CGImageRef image);
    CwPict(const CwPict& other);
    CwPict& operator=(const CwPict& other);
    ~CwPict();

    // Replaces the native form and its flags; an owned previous handle is released.
    void SetNative(compat::Handle native, bool ownsNative, bool nativeIsResource);
    // Retains the new data and releases the old (either may be null); drops the document.
    void SetPDF(compat::CFDataRef data);
    // Reads the file into new PDF data; a file that cannot be read leaves the picture without PDF.
    void SetPDFDocumentFromFile(const std::shared_ptr<FileReference>& file);

    // Each stores the bytes as the only bitmap form; with a frame, reads the image's pixel size
    // into it ({0, 0, height, width}). Returns the importer's status (0 without a frame).
    short SetGIFData(const std::string& bytes, qk::RectTemplate<long>* frame = nullptr);
    short SetTIFFData(const std::string& bytes, qk::RectTemplate<long>* frame = nullptr);
    short SetPNGData(const std::string& bytes, qk::RectTemplate<long>* frame = nullptr);
    short SetJPEGData(const std::string& bytes, qk::RectTemplate<long>* frame = nullptr);
    short SetBMPData(const std::string& bytes, qk::RectTemplate<long>* frame = nullptr);
    short LoadBitmap(const std::string& bytes, std::uint32_t importerType, qk::RectTemplate<long>* frame);

    // The native handle (owned by the picture), converted from the other forms when there is none;
    // null when nothing converts.
    compat::Handle GetNative() const;
    QDPictRef GetPictRef() const;
    // The image, made from the other forms on first use (a legacy picture alone makes none).
    compat::CGImageRef GetCGImageRef() const;
    compat::CFDataRef GetPDF() const { return m_pdf; }
    compat::CGPDFDocumentRef GetPDFDocument() const;
    long GetSize() const;
    // PDF page size, else image pixels, else the legacy frame, else all zero.
    qk::RectTemplate<long> GetFrame() const;
    // The frame fitted into the box and centred in it (integer arithmetic).
    qk::RectTemplate<long> CalcScaledFrame(const qk::RectTemplate<long>& box) const;

    const std::string& GetGIFData() const { return m_gif; }
    const std::string& GetTIFFData() const { return m_tiff; }
    const std::string& GetPNGData() const { return m_png; }
    const std::string& GetJPEGData() const { return m_jpeg; }
    const std::string& GetBMPData() const { return m_bmp; }

    // Draws the best form into the rectangle (pixels of the port), turned by the angle in
    // radians; nothing unless the port is a drawing-context port.
    void Draw(CwPortBase* port, const qk::RectTemplate<short>& rect, double angle) const;
    void Draw(CwPortBase* port, const qk::RectTemplate<long>& rect, const qk::PointTemplate3D<long>& point,
              double angle) const;
    // Hands the best form to a PDF sink; false without one.
    bool DrawNativePS(PictureSink* sink, const qk::RectTemplate<double>& rect, double angle) const;
    // Puts the PDF data on the clipboard as 'PDF '; -50 without PDF data.
    int PutToClipboard() const;

    // Every comment of the native picture, in order; nothing without one.
    void ProcessComments(const pict::CommentProc& proc) const;
    void ProcessCommentsWithProc(const pict::CommentProc& proc) const { ProcessComments(proc); }
    // Whether the native picture carries the program's signature comment.
    bool WasGeneratedByZelvane() const;
    static void LookForZelvaneSignature(std::int16_t kind, std::int16_t size, const unsigned char* data);
    // Inserts a pen-size opcode at the start of a picture that lacks one (pictures from the
    // clipboard or a drop); short handles and unknown versions are left alone.
    static void CheckPICT(compat::Handle picture);

private:
    struct Source {
        std::uint32_t type = 0;
        std::string bytes;
    };
    void Release();
    void CopyFrom(const CwPict& other);
    void DropNative();
    // The importer's input: PDF, then the native picture, then the bitmap forms.
    short OpenImporter(Source& source) const;
    short NaturalBounds(const Source& source, qk::RectTemplate<long>& bounds) const;
    compat::CGImageRef ImportImage(const Source& source) const;

    mutable compat::Handle m_native = nullptr;
    mutable QDPictRef m_pictRef;
    mutable bool m_ownsNative = false;
    mutable bool m_nativeIsResource = false;
    mutable compat::CGImageRef m_image = nullptr;
    std::string m_gif, m_tiff, m_png, m_jpeg, m_bmp;
    mutable std::string m_importerData;
    compat::CFDataRef m_pdf = nullptr;
    mutable compat::CGPDFDocumentRef m_pdfDocument = nullptr;
};
