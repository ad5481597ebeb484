#include "ExportDispatcher.h"

#include "CwDocument.h"
#include "Document.h"
#include "SaveSpecifiedType.h"
#include "ZVXWriter.h"

#include "CwFile.h"

#include <memory>
#include <ostream>

std::int16_t ConvertTo(FinderFileType type, const ZvSelection& selection, std::ostream* out, long flags, double, double)
{
    if (IsEPSType(type))
        return SaveEPSFStream(selection, out, type, (flags & kExportNoBackground) != 0, (flags & kExportSilent) != 0);
    // The program's own documents and their stationery, binary or text type alike.
    if (type == FileTypeCode("ZVTS") || type == FileTypeCode("ZVTT") || type == FileTypeCode("sVTS") ||
        type == FileTypeCode("sVTT"))
        return out != nullptr ? WriteZVX(selection, *out, kZVXWriteDocument) : -50;
    return -50;
}

void SaveEPSFStreamImpl(const ZvSelection&, std::ostream* out, FinderFileType, std::int16_t& status,
                        const std::string& text, const qk::RectTemplate<double>&, const qk::RectTemplate<double>&)
{
    if (out == nullptr || text.empty())
        return;
    out->write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!*out && status == 0)
        status = -36;  // I/O error
}

// The preview picture of 'EPSP' files lives in a resource fork, which files here do not have:
// every type is written without one.
void SaveEPSFRectImpl(Page&, CwFile*, FinderFileType, const qk::RectTemplate<double>&, std::int16_t&,
                      const ZvSelection&)
{
}

void SaveSpecifiedTypeImpl(const ZvSelection&, FinderFileType type, CwFile* file, int, double, double, bool copy,
                           Document* document)
{
    if ((type != kTypeEPSF && type != kTypeEPSP) || file == nullptr)
        return;
    file->type = kTypeEPSF;
    if (copy || document == nullptr)
        return;
    AdoptSavedFile(*document, *file, type);
}
