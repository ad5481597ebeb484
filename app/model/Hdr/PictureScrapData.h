#pragma once
// Clipboard data holding one picture: it pastes the structure the picture carries, or else the
// picture itself as a picture object.

#include "ScrapData.h"

#include <memory>

class CwPict;
class Page;
class ZvScrapDataList;

class ZvPictureScrapData : public ZvScrapData {
public:
    // Takes over the picture (none: the data is empty).
    explicit ZvPictureScrapData(std::unique_ptr<CwPict> picture);
    ~ZvPictureScrapData() override;
    // The PDF-aware picture data, with one reference.
    static ZvPictureScrapData* SCreate(std::unique_ptr<CwPict> picture);

    bool HasData() const override { return m_picture != nullptr; }
    FinderFileType GetClipboardDataType() const override { return FileTypeCode("PICT"); }
    // The clipboard picture of the selection (nothing when one is held).
    std::int16_t CopyFromDocument(const ZvSelection& selection) override;
    // The best picture flavour of the clipboard, when none is held.
    bool GetFromClipboard() override;
    // The picture's PDF as 'PDF '; nothing without a picture.
    std::int16_t PutOnClipboard(bool promise) const override;
    // Pastes the structure data the picture's comments carry; true when something was pasted.
    // The picture itself is not pasted.
    bool PasteInDocument(Page* page, PastePreference preference) const override;

    // The picture, still owned here.
    CwPict* GetPict() const { return m_picture.get(); }
    // No embedded objects of other programs here.
    static bool PasteImageIfOLEAvailable() { return false; }
    // The picture as a picture object, its frame at the resolution in dots per inch (0: 72),
    // centred on the visible page; the object takes the picture. False when there is no
    // picture or no object could be made (preference 4 then beeps).
    bool PasteImage(Page& page, PastePreference preference, bool flag, double resolution);

private:
    std::unique_ptr<CwPict> m_picture;
};

// Picture data that first pastes the exchange text embedded in the picture's PDF.
class PDFPictureScrapData : public ZvPictureScrapData {
public:
    using ZvPictureScrapData::ZvPictureScrapData;
    bool PasteInDocument(Page* page, PastePreference preference) const override;
};

// Lets the list's data objects rebuild themselves from the picture's comments; 0.
std::int16_t GetPictStructureData(const CwPict* picture, ZvScrapDataList& list);
// One comment offered to the list GetPictStructureData walks for (nothing without one, or for an
// empty comment).
void DoMyComment(std::int16_t kind, std::int16_t size, const unsigned char* data);
// The structure data of the picture's comments, collected into a picture flavour list and pasted
// from it; true when something was pasted.
bool PastePictureCommentStructure(Page& page, const CwPict& picture, PastePreference preference);
