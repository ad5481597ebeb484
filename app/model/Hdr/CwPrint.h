#pragma once
// The print record of one document: its page format, its print settings, the printing session
// while one is open, and the flattened classic 120-byte record under which the page setup is
// stored in documents and on the clipboard.
//
// The classic record's layout (big-endian 16-bit fields) is read and written here: resolutions,
// the page (printable) and paper rectangles, the job's page range and copies. A record whose
// values are sane seeds the page format and is kept byte for byte as the flattened record, so
// that a document read and written unchanged keeps its bytes; any other record gives the
// printer's defaults. Page setup, the dialogs and the print job are built on top of this.

#include "PrintSession.h"

#include "qkRectTemplate.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class CwPrint {
public:
    // The size of the flattened classic record.
    static constexpr std::size_t kRecordSize = 120;
    // Status of MyPrOpen when no printing system answers at all.
    static constexpr std::int16_t kNoPrinter = 549;

    // Empty settings and page format: no defaults applied.
    CwPrint();
    // From a flattened record: at least kRecordSize bytes are needed (only the first
    // kRecordSize are used); a record that is missing, short or not sane gives the printer's
    // defaults (SetDefaults).
    CwPrint(const void* record, std::size_t size);
    explicit CwPrint(const std::string& record)
        : CwPrint(record.data(), record.size())
    {
    }
    // Copies take the format, settings and flattened record, never the session: a copy starts
    // closed.
    CwPrint(const CwPrint& other);
    CwPrint& operator=(const CwPrint& other);
    // Closes the session as often as the open count requires.
    ~CwPrint();

    // Opens a printing session when none is open, then counts one more opening: 0. A session
    // that cannot be made stores the message of string 591 for the error report and returns its
    // code (941), or 592 when composing the message fails.
    std::int16_t MyPrOpen();
    // Counts one opening less: 0 when none was open; the new count while it is above 0; the
    // release's result (0) when the session closes.
    std::int16_t MyPrClose();
    std::int16_t GetOpenCount() const { return m_openCount; }
    // The open session, or null.
    PrintSession* GetCurSession() const { return m_session.get(); }

    // With a session: empties the flattened record and takes the printer's default format and
    // settings. Without one nothing changes.
    void SetDefaults();
    // True when no session can be opened; else validates format and settings against the
    // printer, and when either changed empties the flattened record and returns false.
    bool Validate();
    // The flattened record: when there is none, made from the page format (the settings' page
    // range and copies with it) when the format has values; empty when it has none.
    std::string Externalize();
    void InvalidateExternalFormat() { m_flattened.clear(); }
    // The flattened record as last read or made ("" when none).
    const std::string& GetFlattened() const { return m_flattened; }

    // Landscape (2) or reverse landscape (4).
    bool GetOrientation() const;
    // Empties the flattened record and sets orientation 2 (landscape) or 1 (portrait); the
    // rectangles turn with the paper.
    void SetOrientation(bool landscape);
    double GetHRes() const { return m_format.hRes; }
    double GetVRes() const { return m_format.vRes; }
    // Percent.
    double GetScaleFactor() const { return m_format.scale; }
    // The paper and page (printable area) rectangles in printer dots (top, left, bottom,
    // right); all zero when the page format has no values.
    qk::RectTemplate<double> GetPaperRect() const;
    qk::RectTemplate<double> GetPageRect() const;

    const PrintPageFormat& GetPageFormat() const { return m_format; }
    // The format a page setup chose; the flattened record is made again from it.
    void SetPageFormat(const PrintPageFormat& format)
    {
        m_format = format;
        m_flattened.clear();
    }
    const PrintJobSettings& GetPrintSettings() const { return m_settings; }
    PrintJobSettings& PrintSettings() { return m_settings; }

    // The classic layout: the format and settings the bytes describe, when they are sane
    // (resolutions 1 to 10000 dots per inch, non-empty page and paper rectangles, the paper
    // holding the page). Needs kRecordSize bytes.
    static bool ParseClassicRecord(const std::uint8_t* bytes, PrintPageFormat& format, PrintJobSettings& settings);
    // The classic record of a format that has values ("" otherwise).
    static std::string MakeClassicRecord(const PrintPageFormat& format, const PrintJobSettings& settings);

private:
    PrintPageFormat m_format;
    PrintJobSettings m_settings;
    std::string m_flattened;
    std::int16_t m_openCount = 0;
    std::unique_ptr<PrintSession> m_session;
};

// The session's error; 0 without a session.
std::int16_t PrMgr_GetError(const CwPrint& record);
// Sets the session's error; nothing without a session.
void PrMgr_SetError(CwPrint& record, std::int16_t error);
