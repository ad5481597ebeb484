#pragma once
// The styled text of the 'TEXT' flavour, which copies one label's or caption's text and pastes
// clipboard text as a caption or, by its paste kind, as structure data through the typed paste
// road. Main thread only.

#include "CaptionStyleElement.h"
#include "ScrapData.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class Page;
class ZvSelection;

// How clipboard text is pasted.
enum TextPasteType : int {
    kTextPastePlain = 0,
    kTextPasteSMILES = 1,
    kTextPasteName = 2,
    kTextPasteInChI = 3,
    kTextPasteSequence = 4,
    kTextPastePeptide = 5,
    kTextPasteDNA = 6,
    kTextPasteRNA = 7,
    kTextPasteZVXML = 8,
    kTextPasteMolfile = 9,
};

class ZvTextScrapData;

// The platform half of styled text: the owner's style records ('styl' in points, 'Csty' in
// document units) and RTF, made on a copy and put beside the text, and read back on a paste:
// the RTF unless our own record is there, else the 'styl' record.
class ZvTextScrapDataImpl {
public:
    static std::shared_ptr<ZvTextScrapDataImpl> SCreate(ZvTextScrapData& owner);
    explicit ZvTextScrapDataImpl(ZvTextScrapData& owner)
        : m_owner(&owner)
    {
    }
    virtual ~ZvTextScrapDataImpl() = default;
    virtual bool GetRtfFromClipboard(std::string& rtf) const;
    virtual bool GetStylesFromClipboard(std::string& records, const std::string& rtf) const;
    virtual void ConvertSizeToScreenStyle(std::string& records) const;
    virtual void DoCopyDirectTo(const ZvSelection& selection, const std::vector<CaptionStyleElement>& runs,
                                const std::string& text) const;
    virtual std::int16_t DoPutOnClipboard(const ZvTextScrapData& owner) const;

private:
    ZvTextScrapData* m_owner;
};

// Texts longer than this ask before they are pasted as a caption.
inline constexpr std::size_t kMaxQuietTextPaste = 10000;

class ZvTextScrapData : public ZvStringScrapData {
public:
    explicit ZvTextScrapData(TextPasteType kind);

    bool HasData() const override { return !m_text.empty(); }
    FinderFileType GetClipboardDataType() const override { return FileTypeCode("TEXT"); }
    TextPasteType GetPasteKind() const { return m_kind; }
    const std::string& GetText() const { return m_text; }

    // Fills the object from the clipboard (not when it holds data already); HasData.
    bool GetFromClipboard() override;
    // The selected label's or caption's text and one zero byte to the stream; -128 unless the
    // selection is exactly one label or caption.
    std::int16_t CopyDirectTo(std::ostream& out, const ZvSelection& selection) override;
    std::int16_t CopyFromDocument(const ZvSelection& selection) override;
    std::int16_t PutOnClipboard(bool force) const override;
    // Pastes by the paste kind; failures are told to the user; true on success.
    bool PasteInDocument(Page* page, PastePreference preference) const override;
    // The rest of the stream as a caption, under the lassoed objects or in the middle of the pane.
    std::int16_t PasteDirectFrom(Page* page, std::istream& in, PastePreference preference) const override;

private:
    friend class ZvTextScrapDataImpl;

    std::string m_text;
    std::string m_styles;
    std::string m_unitStyles;  // 'Csty': the style record in document units
    std::string m_rtf;
    std::string m_screenStyles;
    bool m_hasStyles = false;
    bool m_hasRtf = false;
    TextPasteType m_kind;
    std::shared_ptr<ZvTextScrapDataImpl> m_impl;
};
