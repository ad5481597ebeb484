/*
 * Keeps the selected template document and index for the program and opens a template file into a
 * new document window, selecting it if nothing was selected yet.
 */
#include "TemplateSelection.h"

#include "AppGlobals.h"
#include "CwFile.h"
#include "Document.h"
#include "DocumentWindowLife.h"
#include "OpenFile.h"

#include "compatCarbonTypes.h"

namespace {

// A plain pointer that owns nothing; it is changed together with the index, through
// SetSelectedTemplate.
Document* gTplDoc = nullptr;
std::int16_t gSelectedTemplate = 0;

constexpr FinderFileType kTemplateFileType = compat::FourCC("ZVTT");
constexpr FinderFileType kBinaryDocumentType = compat::FourCC("ZVTS");

}  // namespace

Document* GetSelectedTemplateDocument() { return gTplDoc; }
std::int16_t GetSelectedTemplateIndex() { return gSelectedTemplate; }

void SetSelectedTemplate(Document* document, std::int16_t index)
{
    gTplDoc = document;
    gSelectedTemplate = index;
}

std::int16_t OpenOneTemplateDoc(Document** out, const CwFile& file, short kind)
{
    // Opening a template never asks about printers.
    struct NoPrinterCheck {
        // The old value is put back on return, so nested opens work.
        bool saved = gNoPrinterCheck;
        NoPrinterCheck() { gNoPrinterCheck = true; }
        ~NoPrinterCheck() { gNoPrinterCheck = saved; }
    } noPrinterCheck;

    Document* document = nullptr;
    if (const std::int16_t status = NewDocWindow(&document, nullptr, kind, 0, 0)) {
        *out = document;
        return status;
    }
    // Only an empty selection is filled, and before the file is read, so that code running during
    // the open already finds this document. A failed open undoes it.
    const bool selected = GetSelectedTemplateDocument() == nullptr;
    if (selected)
        SetSelectedTemplate(document, -1);
    // The type is changed on a copy, leaving the caller's file as it was.
    CwFile copy(file);
    copy.type = kTemplateFileType;
    const std::int16_t status = ZVOpenFile(document, &copy, false, kBinaryDocumentType);
    if (status != 0) {
        CloseDocWindow(document);
        document = nullptr;
        if (selected)
            SetSelectedTemplate(nullptr, -1);
    }
    *out = document;
    return status;
}
