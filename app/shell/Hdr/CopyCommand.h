#pragma once
// The copy command and the picture that goes with every copy: the flavours that describe the
// selection take their copies, the selection is drawn into a PDF that carries its ZVXML, and the
// picture and the flavours go onto the clipboard in one put. Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "qkRectTemplate.h"

class CwPict;
class ZVPictDesc;
class ZvScrapDataList;
class ZvSelection;

// The body of the copy command; the status of the step that failed (-128 when the user stopped
// at the structure errors shown before copying).
std::int16_t Copy(const ZvSelection& selection);
// A copy of the picture of a selection that is exactly one picture object with a picture; else null.
std::unique_ptr<CwPict> MakeSimplePICT(const ZvSelection& selection);
// No object, no picture, or a picture without a legacy picture.
bool IsMetafileEmpty(const ZVPictDesc* object);
// The clipboard picture of the selection after the list's members took their copies (quietly);
// the delay, the resolution and the flag change nothing here. A failure frees the picture.
std::int16_t MakePICT(const ZvSelection& selection, std::unique_ptr<CwPict>& picture, ZvScrapDataList& list, bool delay,
                      double resolution, bool flag);
// The picture takes the selection's PDF with its ZVXML embedded; without a PDF it stays empty.
void DrawObjectsIntoPicture(CwPict& picture, const ZvSelection& selection, const qk::RectTemplate<double>& rect,
                            std::int16_t& status);
// The selection's PDF (transparent, not paginated) with its ZVXML embedded; empty without a PDF.
std::string SelectionPDFWithZVXML(const ZvSelection& selection, bool quiet);
// The picture (or with the promise flag a promised 'PDF ') and then the list's flavours; a
// failure is thrown as its status.
std::int16_t PutPictClipboard(const CwPict* picture, const ZvScrapDataList& list, bool promise);
// With the clear flag the clipboard is emptied first and the put ended afterwards.
std::int16_t MyPutScrap(const CwPict* picture, const ZvScrapDataList& list, bool clear, bool promise);
// The picture is always drawn at once here.
inline bool CopyDelayDrawing() { return false; }
// No object-embedding copy here.
inline bool DoOleCopyIfIsAvailable(const ZvSelection&, std::int16_t&) { return false; }

// Keeps new bonds waiting for their crossing check while it lives.
class DeferTask {
public:
    DeferTask();
    virtual ~DeferTask();
    DeferTask(const DeferTask&) = delete;
    DeferTask& operator=(const DeferTask&) = delete;
};
