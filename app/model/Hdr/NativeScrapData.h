#pragma once
// The flavours that carry a drawing in a form the program rebuilds exactly: binary exchange data
// ('ZVIF'), the legacy structure form ('STRU', on drags and in picture comments only) and MDL
// sketch data ('swsD'); and the molfile flavour ('swsC') other programs read, its MDL text in
// count-prefixed lines.

#include "ScrapData.h"

#include "qkRectTemplate.h"

#include <optional>
#include <vector>

// The uniform type of the binary exchange flavour: the maker's reverse domain and ".zvx".
extern const char* const kZVXFlavourUTI;

class ZvZVXScrapData : public ZvCommentScrapData {
public:
    std::int16_t CopyFromDocument(const ZvSelection& selection) override;
    std::int16_t CopyDirectTo(std::ostream& out, const ZvSelection& selection) override;
    std::int16_t PasteDirectFrom(Page* page, std::istream& in, PastePreference preference) const override;
    // Pastes the data; a copy pasted onto objects already there (not by a drop) is moved off them.
    bool PasteInDocument(Page* page, PastePreference preference) const override;
    FinderFileType GetClipboardDataType() const override { return FileTypeCode("ZVIF"); }
    std::string GetUTIString() const override { return kZVXFlavourUTI; }
    // The preference "putZVX".
    bool GoesOnClipboard() const override;
    const unsigned char* GetScrapID() const override;
    long GetScrapIDSize() const override { return 5; }
};

class ZvSketchScrapData : public ZvCommentScrapData {
public:
    // The platform's sketch data.
    static ZvSketchScrapData* SCreate();

    std::int16_t CopyFromDocument(const ZvSelection& selection) override;
    std::int16_t CopyDirectTo(std::ostream& out, const ZvSelection& selection) override;
    std::int16_t PasteDirectFrom(Page* page, std::istream& in, PastePreference preference) const override;
    bool PasteInDocument(Page* page, PastePreference preference) const override;
    // Its own comment, or a foreign comment of more than 32 bytes that may hold sketch data after
    // the text "MDLSK".
    bool RebuildFromData(std::int16_t kind, std::int16_t length, const unsigned char* data) override;
    FinderFileType GetClipboardDataType() const override { return FileTypeCode("swsD"); }
    // The preference "putSketch".
    bool GoesOnClipboard() const override;
    std::int16_t GetCommentKind() const override { return 9999; }
    const unsigned char* GetScrapID() const override;
    long GetScrapIDSize() const override { return 6; }

protected:
    ZvSketchScrapData() = default;
};

// Also takes the identifier with its last two bytes swapped, as sketches from other platforms
// carry it.
class ZvSketchScrapDataMac : public ZvSketchScrapData {
public:
    bool IsMyComment(std::int16_t kind, std::int16_t length, const unsigned char* data) const override;
};

class ZvStructureScrapData : public ZvStringScrapData {
public:
    std::int16_t CopyFromDocument(const ZvSelection& selection) override;
    std::int16_t CopyDirectTo(std::ostream& out, const ZvSelection& selection) override;
    bool PasteInDocument(Page* page, PastePreference preference) const override;
    std::int16_t PasteDirectFrom(Page* page, std::istream& in, PastePreference preference) const override;
    // The data as one comment, or a first piece and continuations; then the document's name.
    std::int16_t InsertInPicture(CwPortBase* port) const override;
    bool RebuildFromData(std::int16_t kind, std::int16_t length, const unsigned char* data) override;
    FinderFileType GetClipboardDataType() const override { return FileTypeCode("STRU"); }
    // Offered on drags and carried in pictures, never put on the clipboard.
    bool GoesOnClipboard() const override { return false; }

    const std::string& GetDocumentName() const { return m_documentName; }
    const std::optional<std::string>& GetPageSetup() const { return m_pageSetup; }
    const std::vector<std::uint32_t>& GetCodes() const { return m_codes; }

private:
    std::optional<std::string> m_pageSetup;
    std::optional<qk::RectTemplate<double>> m_margins;
    std::string m_documentName;
    std::vector<std::uint32_t> m_codes;
};

class ZvMolFileScrapData : public ZvStringScrapData {
public:
    // The selection as an RXN file, or as a molfile when that fails, in count-prefixed lines.
    std::int16_t CopyFromDocument(const ZvSelection& selection) override;
    std::int16_t CopyDirectTo(std::ostream& out, const ZvSelection& selection) override;
    // Turns the held data back into text, in place (so one object pastes once), and pastes it.
    bool PasteInDocument(Page* page, PastePreference preference) const override;
    std::int16_t PasteDirectFrom(Page* page, std::istream& in, PastePreference preference) const override;
    FinderFileType GetClipboardDataType() const override { return FileTypeCode("swsC"); }
    std::string GetUTIString() const override;

    // Each line ended by the line end's first character becomes its length and its characters;
    // with a two-character line end the count is one more and the line keeps a trailing space.
    static void ConvertToCountPrefix(std::string& text, const std::string& eol);
    // Count-prefixed lines back to lines each ended by a carriage return.
    static void ConvertData(std::string& data);

private:
    mutable std::string m_text;
};

// The selection in the legacy clipboard form: "ZVTD", two zero bytes and the scrap signature
// ("STRI" for query structures, "STRH" for a document of other colours than black on white,
// else "STRG"), then the legacy records. Both return 0.
std::int16_t CopyAsStructure(const ZvSelection& selection, std::ostream& out);
std::int16_t CopyAsStructure(const ZvSelection& selection, std::string& bytes);
