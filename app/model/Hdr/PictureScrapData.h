#pragma once
// Clipboard data holding one picture: it pastes the structure the picture carries, or else the
// picture itself as a picture object.

#include "TextScrapData.h"

#include <memory>

class CwPict;
class Page;

class ZvPictureScrapData : public ZvScrapData {
public:
    // Takes over the picture (none: the data is empty).
    explicit ZvPictureScrapData(std::unique_ptr<CwPict> picture);
    ~ZvPictureScrapData() override;

    bool HasData() const override { return m_picture != nullptr; }
    FinderFileType GetClipboardDataType() const override { return FileTypeCode("PICT"); }
    // The picture, still owned here.
    CwPict* GetPict() const { return m_picture.get(); }
    // No embedded objects of other programs here.
    static bool PasteImageIfOLEAvailable() { return false; }

    // Pastes the structure data the picture carries (its comments, or the exchange text inside
    // its PDF); true when something was pasted. The picture itself is not pasted.
    bool PasteInDocument(Page* page, PastePreference preference) const;
    // The picture as a picture object, its frame at the resolution in dots per inch (0: 72),
    // centred on the visible page; the object takes the picture. False when there is no
    // picture or no object could be made (preference 4 then beeps).
    bool PasteImage(Page& page, PastePreference preference, bool flag, double resolution);

private:
    std::unique_ptr<CwPict> m_picture;
};
