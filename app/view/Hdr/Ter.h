#pragma once
// The in-place editor of a caption or atom label. While a text is edited its page holds one Ter:
// a copy of the text as rows of characters with one format byte each (an index into a small font
// table), the pixel geometry of the rows and character boundaries, the caret, the highlight and a
// pending null style. Edits change only the copy; the repaint cycle writes it back into the text
// object, lets the text lay itself out again and reloads the rows from that layout.
//
// Positions come in three units that must not be mixed: characters (a double-byte character
// and a row break count 1 each), bytes of the text's encoding, and window pixels.

#include "ScrapTextStyle.h"
#include "ZVColor.h"

#include "qkPointTemplate.h"
#include "qkRectTemplate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class CwPortBase;
class LabelParser;
class Page;
class Ter;
class ZVText;

// A row and a column, counted in characters; column c is the place before the row's character c.
class TerPos {
public:
    TerPos() = default;
    TerPos(int r, int c)
        : row(r)
        , col(c)
    {
    }
    TerPos(const TerPos&) = default;
    TerPos& operator=(const TerPos&) = default;
    virtual ~TerPos() = default;
    bool operator==(const TerPos& other) const { return row == other.row && col == other.col; }
    bool operator<(const TerPos& other) const { return row != other.row ? row < other.row : col < other.col; }

    std::int32_t row = 0;
    std::int32_t col = 0;
};

// Which x a boundary lookup gives: the boundary, the next one, or their midpoint.
enum JustificationCode : int { kTerLeftEdge = 0, kTerRightEdge = -1, kTerMiddle = 1 };

// Which parts of a style apply: 1 font, 2 face, 4 size, 8 colour.
using SetStyleMode = int;
inline constexpr SetStyleMode kTerStyleFont = 1;
inline constexpr SetStyleMode kTerStyleFace = 2;
inline constexpr SetStyleMode kTerStyleSize = 4;
inline constexpr SetStyleMode kTerStyleColor = 8;
inline constexpr SetStyleMode kTerStyleAll = 15;

struct TerTextStyle {
    std::int16_t font = 0;
    std::uint8_t face = 0;
    double size = 0;  // document units
    ZVColor color{kColorMethodForeground};
};
bool EqualStyles(const TerTextStyle& a, const TerTextStyle& b);
TerTextStyle TerStyleOf(const ScrapTextStyle& run);
// Copies the parts of `given` that the mode names into `style`.
void ApplyStyleParts(TerTextStyle& style, SetStyleMode mode, const TerTextStyle& given);

// One entry of the font table, with its line height and ascent in pixels at the page's scale.
class StrFont {
public:
    virtual ~StrFont() = default;
    TerTextStyle style;
    std::int16_t height = 0;
    std::int16_t ascent = 0;
};

// A position that survives re-wrapping of the rows.
class TerWrapAbsPos {
public:
    TerWrapAbsPos(const Ter& editor, const TerPos& pos);
    virtual ~TerWrapAbsPos() = default;
    TerPos GetPos(const Ter& editor) const;

    std::int32_t absPos = 0;
    bool atRowEnd = false;
};

// Does nothing here: the port and the editor's platform half draw the caret.
class TerCaret;
class TerCaretImpl {
public:
    explicit TerCaretImpl(TerCaret* caret)
        : owner(caret)
    {
    }
    virtual ~TerCaretImpl() = default;
    virtual void Reset(int) { }
    virtual void Hide() { }
    virtual void Show() { }
    virtual void SetPos(int, int) { }
    TerCaret* owner;
};

// The caret: one pixel wide, height pixels tall, its top-left at (x, y) in window pixels.
class TerCaret {
public:
    TerCaret();
    virtual ~TerCaret() = default;
    void Reset(Page* page, int platformArgument, int height);
    void Hide() { impl->Hide(); }
    void Show() { impl->Show(); }
    void SetPos(int newX, int newY);
    qk::RectTemplate<long> Rect() const { return {y, x, y + height, x + 1}; }

    std::int32_t height = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t stale = 0;
    Page* page = nullptr;
    std::unique_ptr<TerCaretImpl> impl;
};

// The highlighted range: the anchor (start) may lie after the active end.
class TerHighlight {
public:
    explicit TerHighlight(Ter* owner)
        : editor(owner)
    {
    }
    virtual ~TerHighlight() = default;

    int BeginRow() const;
    int EndRow() const;
    int BeginCol() const;
    int EndCol() const;
    TerPos Begin() const { return {BeginRow(), BeginCol()}; }
    TerPos End() const { return {EndRow(), EndCol()}; }
    void SetStart(const TerPos& p);
    void SetEnd(const TerPos& p);
    void RemoveRow(int row);
    void SetHighlightingOff();
    bool IsHighlighted() const { return on && !(start == end); }
    bool IsInHighlightedRegion(const TerPos& p) const;
    void ExtendSelection(TerPos a, TerPos b);
    void ExtendHighlighting(bool extend, const TerPos& from, const TerPos& to);
    void SetAbsBegin(const TerWrapAbsPos& p);
    void SetAbsEnd(const TerWrapAbsPos& p);
    void SetAbsBegin(int absolute);
    void SetAbsEnd(int absolute);

    TerPos start;
    TerPos end;
    bool on = false;
    Ter* editor;

private:
    void Changed() const;
};

// Walks a buffer of characters with their format bytes segment by segment: only a carriage
// return followed by a line feed splits segments.
class StructTextBuf {
public:
    StructTextBuf(const Ter& editor, const std::wstring& chars, const std::vector<std::uint8_t>& formats);
    virtual ~StructTextBuf() = default;
    void NextBufferLine();

    std::wstring chars;
    std::vector<std::uint8_t> formats;
    int total = 0;
    int segStart = 0;
    int segLength = 0;
    bool atEnd = false;
    bool lineBreak = false;
    const Ter* editor;

private:
    bool m_started = false;
};

int ConvertToMBCS(unsigned char* out, const wchar_t* chars, int count);
int ConvertFromMBCS(wchar_t* out, const unsigned char* bytes, int length);

// The most bytes a text may have while it is edited: byte counts and run starts are 16-bit.
inline constexpr int kTerMaxBytes = 32767;
// The alert shown when a text cannot be edited.
inline constexpr short kTerNotEditableAlert = 951;

class Ter {
public:
    // Throws "Ter::CreateNewFont: met.ascent == 0" when the first run's font has no ascent; the
    // text is then left as it was.
    explicit Ter(ZVText* text);
    Ter(const Ter&) = delete;
    Ter& operator=(const Ter&) = delete;
    virtual ~Ter();

    // The platform half of this editor, owned by the caller.
    static std::unique_ptr<Ter> SCreate(ZVText* text);

    // ---- virtual operations ----
    virtual void StartCursorTimer() const { }
    virtual void StopCursorTimer() const { }
    virtual void SetBlinkState(bool state)
    {
        if (blinkState != state)
            blinkState = state;
    }
    virtual void AppendFormat(std::string& text, std::string& formats) const = 0;
    virtual void PutTextStylesInClipboard(long size, void* block, unsigned char* text) = 0;
    virtual void ReplaceWithFormattedData(const std::string& data, int& count, std::wstring& chars,
                                          std::vector<std::uint8_t>& formats, bool internalStyles, bool rtf) = 0;
    virtual std::string GetClipboardContent(bool& internalStyles, bool& rtf) = 0;
    virtual std::string GetClipboardContent() = 0;
    virtual void RepaintWhenConvenient() { Repaint(); }
    virtual void Repaint()
    {
        CwPortBase* none = nullptr;
        Repaint(none);
    }
    virtual void Repaint(CwPortBase*& port);
    virtual void Draw(CwPortBase*& port) { Repaint(port); }
    virtual void FrameTitle(CwPortBase*& port);
    virtual CwPortBase* CreateBitmap(CwPortBase*& port, qk::RectTemplate<long>& area) = 0;
    virtual void DisposeBitmap(CwPortBase*& port) = 0;

    // ---- model ----
    ZVText* GetZVText() const { return text; }
    void Rescale();
    void SetModified(bool invalidate, bool updateKeyboard);
    int GetJustification() const;
    int GetSelStart() const;
    int GetSelEnd() const;
    bool IsTextSelected();
    void SetSelect(int start, int end);
    void Revert();

    // ---- content ----
    void SetAllText(const std::string& bytes, const std::vector<ScrapTextStyle>& runs,
                    const std::vector<std::uint16_t>& lineStarts);
    std::wstring GetText() const;
    std::string GetTextAsMBCS() const;
    void ClearContents();
    void InsertBuffer(const std::wstring& chars, const std::vector<std::uint8_t>& formats);
    void DeleteHighlightedText(bool repaint);
    void SetStyleOfRun(int first, int last, const TerTextStyle& style);
    bool ContainsNonWhitespaceCharacters() const;
    void DeleteTrailingWhitespace();

    // ---- styles ----
    void CreateNewFont(const TerTextStyle& style);
    int GetNewFont(int hint, const TerTextStyle& style);
    std::uint8_t GetNewFmt(std::uint8_t format, std::uint8_t face, bool on);
    std::uint8_t FmtForTypeFace(std::uint8_t format, SetStyleMode mode, const TerTextStyle& style) const;
    void SetLineFormat(int row, const std::vector<std::uint8_t>& formats);
    void SetCurCharFmt(std::uint8_t face, bool on);
    void SetHighlightedCharFmt(std::uint8_t face, bool on);
    void ChangeStyleOfHighlightedCharacters(SetStyleMode mode, const TerTextStyle& style);
    void SetStyleOfHighlightedCharacters(SetStyleMode mode, const TerTextStyle* style);
    TerTextStyle GetSelectedStyle() const;
    bool IsCharacterItalic(const qk::PointTemplate3D<long>& point) const;
    std::vector<ScrapTextStyle> GetStyles(int startRow, int startCol, int endRow, int endCol) const;
    std::vector<ScrapTextStyle> GetStyleHandlesOfSelection() const;
    std::vector<ScrapTextStyle> GetStyleHandlesOfAll() const;
    ScrapTextStyle FmtToScrp(int format, int start, int end) const;
    std::vector<ScrapTextStyle> FmtListToScrapTextStyleVector(const std::vector<std::pair<int, int>>& pairs) const;

    // ---- positions and geometry ----
    std::uint8_t GetFormatChar(int row, int col) const;
    std::uint8_t TerGetNextFormat(const TerPos& p) const;
    const StrFont& GetFont(const TerPos& p) const;
    int RowColToAbs(const TerPos& p) const;
    TerPos AbsToRowCol(int absolute) const;
    std::int16_t CountBytes(int rowCount) const;
    std::vector<std::uint16_t> BuildLineStarts() const;
    int ConvertByteCountToGlyphCount(int bytes) const;
    void CharRectsToColumns();
    long ColToCurCoord(int col, int row, JustificationCode code) const;
    int CurCoordToCol(long x, int row) const;
    int CurCoordToRow(long y) const;
    int GetRowHeight(int row) const;
    int GetRowAscent(int row) const;
    void InitCaret(int height);
    void SetCaret(const TerPos& p);
    void SetCurPos();
    qk::PointTemplate3D<long> GetPoint(short byteOffset) const;

    // ---- frame ----
    void UpdateBounds();
    void UpdateRowMembers();
    qk::RectTemplate<long> GetInflatedBounds() const;
    qk::RectTemplate<long> TextResizeHandleRect() const;
    qk::RectTemplate<long> GetInflatedBoundsWithResizeHandle() const;
    bool PtInTextResizeRect(const qk::PointTemplate3D<long>& p) const;
    bool PtInTextViewRect(const qk::PointTemplate3D<long>& p) const;

    // ---- keys and editing ----
    bool TerDoChar(std::uint16_t key, bool shift, bool option);
    void ProcessReturnKey(bool unused = false);
    void ProcessBackspaceKey();
    void ProcessDelKey();
    void ProcessOtherKey(std::uint16_t key);
    void ProcessLeftArrowKey(bool shift, bool option);
    void ProcessRightArrowKey(bool shift, bool option);
    void ProcessUpArrowKey(bool shift, bool option);
    void ProcessDownArrowKey(bool shift, bool option);
    void ProcessBeginLine(bool shift);
    void ProcessEndLine(bool shift);
    void ProcessBeginFile(bool shift);
    void ProcessEndFile(bool shift);
    void InsertEmptyLine(int row);
    void DeleteChars(int a, int b);
    void JoinLine();
    void DeleteCharactersFromLine(int row, int col, int count);
    void DeleteLines(int first, int count);
    void SetNullStyleByChar(const TerPos& p);
    std::pair<int, int> FindWord(const TerPos& p) const;
    bool SetCursorPosition(TerPos& p);
    TerPos ComputeMousePos(const qk::PointTemplate3D<long>& point) const;
    void NotifyUserNotEditable();

    // ---- clipboard ----
    void CopyToClipboard(bool cut);
    void CopyFromClipboard();
    void ReplaceSelectionWithFormattedData(const std::string& data, bool formatted, bool isRTF, bool internalStyles);
    int CalculateFontsUsed(int startRow, int endRow, int startCol, int endCol, std::vector<int>& map) const;
    void GetClipText(int startRow, int endRow, int startCol, int endCol, const std::vector<int>& map,
                     std::string& clipText, std::string& clipFormats) const;
    static std::vector<CaptionStyleElement> SCalcSimplifiedStyles(const std::vector<ScrapTextStyle>& styles);
    // The style descriptor block of a range; its size is 4n + 12 + 20 + 288 F.
    std::vector<unsigned char> BuildStyleDescriptor(int startRow, int endRow, int startCol, int endCol,
                                                    const std::vector<int>& map, int fontCount,
                                                    std::string& clipText) const;
    // The encoding of the font at the caret, in which plain clipboard text is read and written.
    std::uint32_t CaretFontEncoding() const;

    // The frame in window pixels.
    qk::RectTemplate<long> PixelBounds() const { return Scale().InternToCurRect(bounds); }
    // Bytes the content has now (characters of 1 or 2 bytes, 1 per row break).
    int ByteLength() const { return CountBytes(static_cast<int>(rows.size())); }

    // ---- fields ----
    TerPos caretPos;
    TerHighlight highlight{this};
    TerCaret caret;
    mutable bool blinkState = true;  // the caret is drawn; the blink timer flips it
    std::string initialText;
    std::vector<ScrapTextStyle> initialStyles;
    std::vector<std::uint16_t> initialLineStarts;
    std::unique_ptr<LabelParser> savedParser;
    ZVText* text;
    bool synced = true;
    std::vector<StrFont> fonts;
    std::int32_t nullStyleMask = 0;
    TerTextStyle nullStyle;
    std::vector<std::wstring> rows;
    std::vector<std::vector<std::uint8_t>> rowFormats;
    std::vector<bool> hardBreaks;
    qk::RectTemplate<double> bounds;
    bool needsRepaint = true;
    std::vector<std::vector<std::int32_t>> columns;
    std::vector<std::int32_t> rowTops;
    bool hasSavedPosition = false;
    qk::PointTemplate3D<double> savedPosition;

protected:
    const DocScale& Scale() const;
    double UnitsPerPixel() const;
    int ToPixels(double units) const;
    long JustifiedX() const;
    Page* GetPage() const;
    void InvalidateStatusStyle() const;
    void MarkDocumentModified() const;
    void MoveCaret(TerPos to, const TerPos& before, bool shift, bool clearNull);
    void MoveVertically(bool shift, bool option, bool up);
    void ForEachHighlightedFormat(const std::function<void(std::uint8_t&)>& change);
    void InsertCharacters(const std::wstring& chars, const std::vector<std::uint8_t>& formats);
};
