#pragma once
// The text-object slot of tests that type and style texts: the real providers, except that no
// nicknames are known and captions are never turned into atom labels.

#include "AppModelTestBed.h"
#include "LabelParser.h"
#include "ZVText.h"
#include "ZvTextObjectService.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testbed {

// The text objects as built, with no nicknames and captions that stay captions.
class TextObjectsWithoutNicknames : public ZvTextObjectService {
public:
    // The service must not be null, because the forwarding methods use m_real without a check.
    // Calls the wrapped service makes on itself stay inside it and miss the overrides here; only
    // calls that come through the wrapper see them.
    explicit TextObjectsWithoutNicknames(std::shared_ptr<ZvTextObjectService> real)
        : m_real(std::move(real))
    {
    }
    std::unique_ptr<ZVText> MakeLabelText(Page* page, const ZVText* model) override
    {
        return m_real->MakeLabelText(page, model);
    }
    std::unique_ptr<ZVText> MakeCaptionText(Page* page, const ZVText* model) override
    {
        return m_real->MakeCaptionText(page, model);
    }
    LabelParser* ParseLabel(ZVText& text, ZVAtom& atom) override { return m_real->ParseLabel(text, atom); }
    LabelParser* ParseCaption(ZVText& text) override { return m_real->ParseCaption(text); }
    void DrawEditor(Ter& ter, CwPortBase& port) override { m_real->DrawEditor(ter, port); }
    int ParseOneAtom(const std::string& text, int length, const std::vector<CaptionStyleElement>& runs, int bonds,
                     bool takeHydrogen) override
    {
        return m_real->ParseOneAtom(text, length, runs, bonds, takeHydrogen);
    }
    int FindElement(const std::string& text, int* length) override { return m_real->FindElement(text, length); }
    std::string ElementSymbol(int element) override { return m_real->ElementSymbol(element); }
    int CountValences(int element, int charge) override { return m_real->CountValences(element, charge); }
    std::int16_t GetGenericFile() override { return m_real->GetGenericFile(); }
    // Both results are cleared before the refusal, so a caller that looks at them despite the
    // false finds null, not leftovers. The two pointers are written unconditionally and must
    // therefore be valid.
    bool GetNickname(const std::string&, const ZVXDocument** content, const AtomBondTable** table) override
    {
        *content = nullptr;
        *table = nullptr;
        return false;
    }
    // An empty optional says that no beginning of the string is a nickname, which agrees with
    // GetNickname refusing every name.
    std::optional<std::pair<std::string, int>> GetLongestMatchingNickname(const std::string&) override { return {}; }
    // Captions stay captions; the texts asked are recorded.
    void TryToConvertToAtom(ZVText& text) override { conversionsAsked.push_back(&text); }
    // Holds the texts in the order they were asked, with repeats kept. The pointers own nothing,
    // so compare them only while the page still has the texts.
    std::vector<ZVText*> conversionsAsked;
    ZVChemicalProperty* GetChemicalProperty(const ZVText& text) override { return m_real->GetChemicalProperty(text); }
    void SwapStyles(std::string& text, std::vector<CaptionStyleElement>& runs, int from, int to,
                    std::vector<std::uint16_t>& map) override
    {
        m_real->SwapStyles(text, runs, from, to, map);
    }
    void SwapLabel(std::string& text, int length, std::vector<CaptionStyleElement>& runs,
                   std::vector<std::uint16_t>& map, std::vector<std::uint8_t>& kinds, bool first) override
    {
        m_real->SwapLabel(text, length, runs, map, kinds, first);
    }
    bool IsTextEditable(const ZVText& text) override { return m_real->IsTextEditable(text); }
    void SetTitleDefaults(ZVText& text, const qk::PointTemplate3D<double>& p) override
    {
        m_real->SetTitleDefaults(text, p);
    }
    void SetTitlePosition(ZVText& text, const qk::PointTemplate3D<double>& p) override
    {
        m_real->SetTitlePosition(text, p);
    }
    short SelectText(ZVText& text) override { return m_real->SelectText(text); }
    bool HandleKeyEvent(Document& document, std::uint16_t key, bool command, bool shift, bool option,
                        bool& typeIt) override
    {
        return m_real->HandleKeyEvent(document, key, command, shift, option, typeIt);
    }
    void TitleKey(Document& document, std::uint16_t key, bool shift, bool option) override
    {
        m_real->TitleKey(document, key, shift, option);
    }
    void SaveForUndo(Document& document, int label) override { m_real->SaveForUndo(document, label); }
    std::unique_ptr<UndoCommand> MakeUndoTyping(Document& document, int label) override
    {
        return m_real->MakeUndoTyping(document, label);
    }
    void AdjustAttachments(ZVText& text, int position, int oldLength, int newLength) override
    {
        m_real->AdjustAttachments(text, position, oldLength, newLength);
    }
    void PerformUndoEndEditing(ZVText& text, std::int32_t tool, std::int16_t subtype) override
    {
        m_real->PerformUndoEndEditing(text, tool, subtype);
    }
    void EndDocumentEditing(Document& document) override { m_real->EndDocumentEditing(document); }
    void StyleMenu(const ZvSelection& selection, std::uint32_t command) override
    {
        m_real->StyleMenu(selection, command);
    }
    void FontMenu(const ZvSelection& selection, std::uint32_t command) override
    {
        m_real->FontMenu(selection, command);
    }
    void SetCurTitle(const ZvSelection& selection, int flags, std::int32_t font, std::int32_t face,
                     double size) override
    {
        m_real->SetCurTitle(selection, flags, font, face, size);
    }
    void TextJust(ZVText& text, int justification) override { m_real->TextJust(text, justification); }
    void SetTextJust(ZVText& text, int justification) override { m_real->SetTextJust(text, justification); }

private:
    // Shared ownership keeps the real service alive after it has left its slot, for as long as the
    // wrapper lives.
    std::shared_ptr<ZvTextObjectService> m_real;
};

// The tool changes that editing asks for, kept.
class EditingTools : public TestTools {
public:
    // Remembers the request in the fields inherited from TestTools and does nothing else, so
    // ending an edit leaves a tool that a test can read. The subtype is narrowed to 16 bits, so
    // larger values would not survive.
    void SelectNewTool(Document&, int tool, int subtype) override
    {
        currentTool = tool;
        currentToolSubType = static_cast<std::int16_t>(subtype);
    }
};

// Documents open and close without the shell's bookkeeping.
class OpenDocuments : public TestShell {
public:
    // Does nothing, so a document need not be known to a shell before it is opened or closed.
    void App_CheckOpenDocuments(Document&, bool) override { }
};

// The texts' cached bitmaps are the shell's; here texts draw without one.
class NoBitmaps : public TestRasters {
public:
    // Returns null for every rectangle, which takes the drawing code down its path without a
    // cached image.
    std::shared_ptr<RasterImage> MakeRasterImage(const qk::RectTemplate<long>&) override { return nullptr; }
};

}  // namespace testbed
