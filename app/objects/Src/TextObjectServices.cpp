/*
 * Implements the text object service, through which other code makes, parses, styles, edits and
 * converts captions and atom labels. Most methods adapt arguments and forward to a free function
 * or a singleton, while the helpers above the class hold the real logic: dispatch on the concrete
 * text type, handing a parser to a text, styling residue labels and moving a cleaned-up structure
 * onto the page. Parsers made here end up owned by the text, and callers get a plain pointer to
 * them. InstallTextObjectServices has to run before the service is used.
 */
#include "TextObjectServices.h"

#include "CaptionConversion.h"
#include "ContractedLabelParser.h"
#include "Document.h"
#include "GenericGroups.h"
#include "LabelContraction.h"
#include "LabelExpansion.h"
#include "LabelParserText.h"
#include "NicknameDictionary.h"
#include "Page.h"
#include "PasteAtomBondTable.h"
#include "ResidueProtection.h"
#include "StructureCleanUp.h"
#include "Ter.h"
#include "TextStyleCommands.h"
#include "TextStyles.h"
#include "TextToolTracker.h"
#include "TextTyping.h"
#include "TextUndo.h"
#include "ZVAltGroup.h"
#include "ZVAtom.h"
#include "ZVRLogic.h"
#include "ZVTextObject.h"
#include "ZvAnalysisService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include <algorithm>
#include <type_traits>

namespace {

// Calls f with the text as the text object it is (a caption or label, an alternative group's
// title, an R-logic text); false for a text of another kind.
template <class Text, class F>
bool WithOwnText(Text& text, F&& f)
{
    // Constness is carried over to the cast targets, so the same template serves IsTextEditable on
    // a const text and the setters on a mutable one.
    constexpr bool kConst = std::is_const_v<Text>;
    using Caption = std::conditional_t<kConst, const ZVTextObjectOf<ZVText>, ZVTextObjectOf<ZVText>>;
    using Group = std::conditional_t<kConst, const ZVTextObjectOf<ZVAltGroup>, ZVTextObjectOf<ZVAltGroup>>;
    using Logic = std::conditional_t<kConst, const ZVTextObjectOf<ZVRLogic>, ZVTextObjectOf<ZVRLogic>>;
    // The casts are tried in turn and the first match ends the chain, so f runs at most once. It
    // must compile for all three types, which is why callers pass generic lambdas.
    if (auto* own = dynamic_cast<Caption*>(&text))
        f(*own);
    else if (auto* group = dynamic_cast<Group*>(&text))
        f(*group);
    else if (auto* logic = dynamic_cast<Logic*>(&text))
        f(*logic);
    else
        return false;
    return true;
}

// Gives the text the parser (owned from here on) and answers the parser the text then holds.
LabelParser* Attach(ZVText& text, std::unique_ptr<LabelParser> parser)
{
    if (auto* own = dynamic_cast<ZVTextObject*>(&text))
        return own->SetParser(std::move(parser));
    // SwapParser works on the local pointer by reference; whatever parser is left in it afterwards
    // is destroyed on return. The text is then asked for its parser, because the local pointer no
    // longer names the new one.
    text.SwapParser(parser);
    return text.GetParser();
}

// A residue label's runs: a "D-" prefix in small type, a Greek alpha or beta prefix in the Symbol
// font, the rest in the label's own run; no sub- or superscript and no wrapping.
void StyleAminoAcidLabel(ZVText& text)
{
    constexpr std::int16_t kSymbolFont = 23;
    // The subscript and superscript bits, 32 and 64; both together, 96, stand for formula style.
    constexpr std::int16_t kScriptFaces = 32 | 64;
    // A label on an ordinary atom is left alone. A text without a label atom passes this test and
    // is styled.
    if (const auto* atom = dynamic_cast<const ZVAtom*>(text.GetLabelAtom()); atom && !atom->IsResidue())
        return;
    const bool undo = !text.IsUndoDisabled();
    const auto labelFont = static_cast<std::int16_t>(text.GetDrawSetting(kZVXProp_LabelStyleFont).AsInt());
    CaptionStyleElement base;
    // An unstyled text starts from its label settings. Otherwise the last run is the model, since
    // prefix runs come first and the last one carries the label's own style; this lets the
    // function run again on a label it has already styled.
    if (text.GetStyles().empty()) {
        base.font = labelFont;
        base.face = static_cast<std::int16_t>(text.GetDrawSetting(kZVXProp_LabelStyleFace).AsInt());
        base.size = text.GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble();
        base.color = text.GetColor();
    } else {
        base = text.GetStyles().back();
    }
    base.start = 0;
    // Labels of up to three characters, such as "Ala", skip the prefix scan, so their first letter
    // is not taken for a Greek prefix.
    bool isShort = text.GetText().size() < 4;
    // The last run can be the Greek prefix itself. Its Symbol font must not spread to the rest, so
    // the label font replaces it, and the prefix scan runs whatever the length.
    if (base.font == kSymbolFont && labelFont != kSymbolFont) {
        base.font = labelFont;
        isShort = false;
    }
    bool recorded = false;
    bool changed = false;
    // Called before each first change of the runs. The flag keeps it to one undo step per call,
    // taken while the old runs are still in place; with undo disabled the flag is set but nothing
    // is saved.
    auto record = [&] {
        if (!recorded && undo)
            text.UndoByObject(std::make_unique<UndoTitleStyle>(&text));
        recorded = true;
    };
    auto runAt = [&base](std::size_t start) {
        CaptionStyleElement run = base;
        run.start = static_cast<std::int16_t>(start);
        return run;
    };
    if (base.face & kScriptFaces) {
        record();
        // Only the script bits go: a bold formula face, 1 + 96 = 97, becomes 1.
        base.face = static_cast<std::int16_t>(base.face & ~kScriptFaces);
        text.SetStyles({base});
        changed = true;
    }
    text.SetWrapWidth(0);
    if (!isShort) {
        const std::string label = text.GetText();
        std::size_t p = 0;
        if (label.rfind("D-", 0) == 0) {
            record();
            CaptionStyleElement small = base;
            small.size = base.size * 0.7;
            text.SetStyles({small});
            changed = true;
            text.InsertStyle(runAt(1), 255);
            p = 2;
        }
        // The scan goes on from p, so the Greek letter may open the label or follow "D-". Only
        // lower-case a and b count: in "aAla" the letter at 0 becomes Symbol and p moves to 1,
        // while "Ala-X" is left as it is.
        if (p < label.size() && (label[p] == 'a' || label[p] == 'b')) {
            // Without an earlier change the old runs are still there. They are replaced by one
            // base run from 0, so that the Greek run goes into a known list.
            if (!changed) {
                record();
                text.SetStyles({base});
                changed = true;
            }
            CaptionStyleElement greek = runAt(p);
            greek.font = kSymbolFont;
            text.InsertStyle(greek, 255);
            ++p;
        }
        // Ends the prefix by starting the label's own style at p: at 1 for "aAla", at 3 for
        // "D-aAla". With p at 0 no prefix was found and no run is needed.
        if (p > 0)
            text.InsertStyle(runAt(p), 255);
    }
    // A short label with several runs, or none, is brought down to one. If the script faces were
    // stripped above, the single run is already in place.
    if (isShort && !changed && text.GetStyles().size() != 1) {
        record();
        text.SetStyles({base});
    }
}

// Atoms read without positions are laid out about the page's origin: what falls above or left of
// the page comes down and right onto it, half a bond length in from its edges.
void KeepOnPage(const ZvSelection& selection)
{
    Page* page = selection.GetPage();
    Document* document = page ? page->GetDocument() : nullptr;
    // Without a document there is no sheet to measure against, and an empty selection has no
    // useful bounds.
    if (!document || selection.GetObjects().empty())
        return;
    const qk::RectTemplate<double> bounds = selection.GetAllSelectableObjectsRect();
    const qk::RectTemplate<double>& sheet = document->GetPageRect();
    const double margin = page->GetDrawSetting(kZVXProp_BondLength).AsDouble() / 2;
    // The shift brings the left edge to the margin: with the sheet's left at 0, a margin of 15 and
    // bounds starting at -40, dx is 0 + 15 + 40 = 55. The floor of 0 means a structure already
    // inside is not pulled back, and one that sticks out on the right or below is not moved for
    // that.
    const double dx = std::max(0.0, sheet.left + margin - bounds.left);
    const double dy = std::max(0.0, sheet.top + margin - bounds.top);
    if (dx > 0 || dy > 0)
        ZvServices::Tools()->MoveStructure(selection.GetObjects(), dx, dy, true);
}

// Has no fields, so one shared instance serves all callers; whatever lasts between calls lives in
// the arguments or in program-wide objects. Where a method shares its name with a free function,
// the leading :: is needed to get past the method.
class TextObjectServices : public ZvTextObjectService {
public:
    // The caption or label being edited draws itself over the page's objects.
    void DrawEditor(Ter& ter, CwPortBase& port) override
    {
        CwPortBase* target = &port;
        ter.Draw(target);
    }
    std::int16_t GetGenericFile() override { return ::GetGenericFile(); }
    // A zoom while a caption is edited: the editor follows the new scale.
    void RescaleEditor(Ter& ter) override { ter.Rescale(); }
    std::unique_ptr<UndoCommand> MakeUndoLineHeight(ZVText& text) override
    {
        return std::make_unique<UndoLineHeight>(&text);
    }
    // Property texts live in the analysis layer above.
    bool AskUserToMakeEditable(ZVText& text) override { return ZvServices::Analysis()->AskUserToMakeEditable(text); }
    std::unique_ptr<ZVText> MakeCaptionText(Page* page, const ZVText* model) override
    {
        // The last argument is all that differs from MakeLabelText: true makes a caption, false a
        // label.
        return std::make_unique<ZVTextObject>(page, model, true);
    }
    // The atom ties itself to the label (MakeLabel gives the defaults or the model's type).
    std::unique_ptr<ZVText> MakeLabelText(Page* page, const ZVText* model) override
    {
        return std::make_unique<ZVTextObject>(page, model, false);
    }
    bool IsTextEditable(const ZVText& text) override
    {
        // Stays true for a text of a kind that WithOwnText does not know, so such texts count as
        // editable.
        bool editable = true;
        WithOwnText(text, [&editable](const auto& own) { editable = own.GetEditableFlag(); });
        return editable;
    }
    void SetTitleDefaults(ZVText& text, const qk::PointTemplate3D<double>& p) override
    {
        // The base class handles the texts that WithOwnText turns down; the false answer is what
        // selects that path.
        if (!WithOwnText(text, [&p](auto& own) { own.SetTitleDefaults(p); }))
            ZvTextObjectService::SetTitleDefaults(text, p);
    }
    void SetTitlePosition(ZVText& text, const qk::PointTemplate3D<double>& p) override
    {
        if (!WithOwnText(text, [&p](auto& own) { own.SetTitlePosition(p); }))
            ZvTextObjectService::SetTitlePosition(text, p);
    }
    // The label words of the active element table.
    int FindElement(const std::string& text, int* length) override
    {
        // Reads the active table directly, so one must be set before this is called; the same
        // holds for ElementSymbol and CountValences.
        return qk::qkPeriodicTable::m_pActiveTable->FindElement(text, length, true, nullptr);
    }
    std::string ElementSymbol(int element) override { return qk::qkPeriodicTable::m_pActiveTable->GetSymbol(element); }
    int CountValences(int element, int charge) override
    {
        const qk::qkPeriodicTable& table = *qk::qkPeriodicTable::m_pActiveTable;
        // Guards the index below: an element number the table does not accept gives 0 valences
        // instead of a read outside the list.
        if (!table.IsValid(element))
            return 0;
        return static_cast<int>(
            table.GetElements()[static_cast<std::size_t>(element)].GetValences(charge).GetValues().size());
    }
    LabelParser* ParseLabel(ZVText& text, ZVAtom& atom) override
    {
        // A label's parser is tied to its atom, a caption's has none. The pointer returned belongs
        // to the text and must not be deleted by the caller.
        return Attach(text, std::make_unique<LabelParserText>(&text, &atom, false));
    }
    LabelParser* ParseCaption(ZVText& text) override { return Attach(text, std::make_unique<LabelParserText>(&text)); }
    bool CanConvertToAtom(const ZVText& text, MoleculeAnalyzer& analyzer, bool allowFinalReturn) override
    {
        // The test sets the runs and parse aside and puts them back.
        return ::CanConvertToAtom(const_cast<ZVText&>(text), analyzer, allowFinalReturn);
    }
    bool TryToConvertToAtom(ZVText& text, MoleculeAnalyzer& analyzer) override
    {
        return ::TryToConvertToAtom(text, analyzer);
    }
    void TryToConvertToAtom(ZVText& text) override { ::TryToConvertToAtom(text); }
    void SetInterpretChemically(const ZvSelection& selection, bool on) override
    {
        ::SetInterpretChemically(selection, on);
    }
    void ColorMenuID(Document* document, const ZVColor& color) override { ::ColorMenuID(document, color); }
    int ParseOneAtom(const std::string& text, int length, const std::vector<CaptionStyleElement>& runs, int bonds,
                     bool takeHydrogen) override
    {
        // The callee gets a bare pointer and a length, so the length is cut to the text: 10 asked
        // for "CH3" becomes 3.
        length = std::min(length, static_cast<int>(text.size()));
        // Read as unsigned bytes, so that characters above 127 do not turn into negative values.
        return ::ParseOneAtom(reinterpret_cast<const unsigned char*>(text.data()), length, runs, bonds, takeHydrogen);
    }
    void SwapStyles(std::string& text, std::vector<CaptionStyleElement>& runs, int from, int to,
                    std::vector<std::uint16_t>& map) override
    {
        ::SwapStyles(text, runs, from, to, map);
    }
    void SwapLabel(std::string& text, int length, std::vector<CaptionStyleElement>& runs,
                   std::vector<std::uint16_t>& map, std::vector<std::uint8_t>& kinds, bool first) override
    {
        ::SwapLabel(text, length, runs, map, kinds, first);
    }
    LabelParserContracted* ContractLabelParser(ZVText& label, ZVAtom&, const ZVObjectSet<ZVObject*>& objects,
                                               const AtomBondTable* table,
                                               const LabelParserContracted::ECMap& map) override
    {
        // A null table stands for "no bonds given" and becomes an empty one, since the constructor
        // is handed a table and not a pointer. The atom parameter is unnamed because it plays no
        // part.
        auto parser =
            std::make_unique<ContractedLabelParser>(objects, table != nullptr ? *table : AtomBondTable(), &map, 0);
        // Attach answers with the base type; the cast gets the contracted type back and gives null
        // if the text ended up holding a parser of another kind.
        return dynamic_cast<LabelParserContracted*>(Attach(label, std::move(parser)));
    }
    LabelParserContracted* ContractReadStructure(ZVText& label, const ZVObjectSet<ZVObject*>& objects,
                                                 const DerivedAtomBondTable& table, int code, bool needsClean,
                                                 int classification) override
    {
        auto parser = std::make_unique<ContractedLabelParser>(objects, table.table, nullptr, code);
        // Both values are set while the parser is still held here, because Attach takes it over on
        // the last line.
        parser->SetNeedsClean(needsClean);
        parser->SetClassification(classification);
        return dynamic_cast<LabelParserContracted*>(Attach(label, std::move(parser)));
    }
    short SelectText(ZVText& text) override
    {
        // The result is a constant 0; Select reports nothing back through it.
        text.Select();
        return 0;
    }
    ZVChemicalProperty* GetChemicalProperty(const ZVText& text) override
    {
        // A text that is not on a page has no property to show and gives null.
        const Page* page = text.GetPage();
        return page != nullptr ? PropertyDisplayedBy(*page, text) : nullptr;
    }
    bool GetNickname(const std::string& name, const ZVXDocument** content, const AtomBondTable** table) override
    {
        *content = nullptr;
        *table = nullptr;
        // Both outputs were cleared beforehand, so an unknown name leaves the caller with nulls
        // and not with pointers from an earlier lookup.
        CNickname* nickname = CNicknameParser::GetInstance()->GetNickname(name);
        if (nickname == nullptr)
            return false;
        *content = nickname->GetContent();
        *table = nickname->GetContentAsAtomBondTable();
        return true;
    }
    // Labels name nicknames as written (Me is a nickname, ME is not).
    std::optional<std::pair<std::string, int>> GetLongestMatchingNickname(const std::string& text) override
    {
        CNickname* nickname = Nicknames_GetLongestMatchingNickname(text, false, 0);
        if (nickname == nullptr)
            return std::nullopt;
        // The attachment count is known once the structure is read.
        nickname->GetContent();
        return std::make_pair(nickname->GetName(), static_cast<int>(nickname->GetAttachmentCount()));
    }
    void ClearNicknames() override { CNicknameParser::GetInstance()->ClearNicknames(); }
    void LoadNicknamesFromFolder(bool lazy) override { CNicknameParser::GetInstance()->LoadNicknamesFromFolder(lazy); }
    int EditNicknames(ZVAtom& atom, const std::string& text) override { return ::EditNicknames(&atom, text); }
    bool HandleKeyEvent(Document& document, std::uint16_t key, bool command, bool shift, bool option,
                        bool& typeIt) override
    {
        return HandleDocumentKey(document, key, command, shift, option, typeIt);
    }
    void TitleKey(Document& document, std::uint16_t key, bool shift, bool option) override
    {
        ::TitleKey(document, key, shift, option);
    }
    void SaveForUndo(Document& document, int label) override { SaveTypingForUndo(document, label); }
    std::unique_ptr<UndoCommand> MakeUndoTyping(Document& document, int label) override
    {
        return std::make_unique<UndoTyping>(&document, label);
    }
    void AdjustAttachments(ZVText& text, int position, int oldLength, int newLength) override
    {
        // Texts of other types are passed over silently, as the call means nothing to them here.
        if (auto* own = dynamic_cast<ZVTextObject*>(&text))
            own->AdjustAttachments(position, oldLength, newLength);
    }
    void PerformUndoEndEditing(ZVText& text, std::int32_t tool, std::int16_t subtype) override
    {
        ::PerformUndoEndEditing(text, tool, subtype);
    }
    void EndDocumentEditing(Document& document) override { ::EndDocumentEditing(&document); }
    std::int16_t PasteAddABT(Page& page, const AtomBondTable& table, ZVAtom* attachAt, ZVObjectSet<ZVObject*>& created,
                             ZVAtom** attachedOut, bool ordered) override
    {
        return ::PasteAddABT(&page, table, attachAt, &created, attachedOut, ordered);
    }
    // The parser is a temporary built from the string alone, so no text object is touched and
    // nothing is kept.
    int ClassifyLabel(const std::string& text) override { return LabelParserText(text).Classify(); }
    void ExpandLabel(ZVObjectSet<ZVObject*>& objects, bool residueLabels) override
    {
        ::ExpandLabel(objects, residueLabels);
    }
    void ContractLabel(ZVText& label, const ZVObjectSet<ZVObject*>& objects, bool checkWarnings) override
    {
        // The free function wants a set it may change, while the caller's is const. It works on
        // this copy, and changes to the set do not get back to the caller.
        ZVObjectSet<ZVObject*> set = objects;
        ::ContractLabel(label, &set, checkWarnings);
    }
    void SetLabelFromProperties(ZVAtom& atom, ZVText& label, int element, int charge, int isotope, int radical,
                                int hydrogens, int linkLow, int linkHigh, bool separateCharges, bool,
                                const ZvSelection& selection) override
    {
        // The unnamed flag after separateCharges is ignored; it has no counterpart in the call.
        Label_SetFromProperties(&atom, &label, element, charge, isotope, radical, hydrogens, linkLow, linkHigh,
                                separateCharges, &selection);
    }
    void AddLinkNotation(ZVText& label, int low, int high) override { Label_AddLinkNotation(&label, low, high); }
    // The style commands; a change from the style sheet is drawn in the document's colour.
    void StyleMenu(const ZvSelection& selection, std::uint32_t command) override { ::StyleMenu(selection, command); }
    void FontMenu(const ZvSelection& selection, std::uint32_t command) override { ::FontMenu(selection, command); }
    void SetCurTitle(const ZvSelection& selection, int flags, std::int32_t font, std::int32_t face,
                     double size) override
    {
        const Page* page = selection.GetPage();
        const Document* document = page != nullptr ? page->GetDocument() : nullptr;
        // Without a document there is no actual foreground colour, so a colour is passed that only
        // says to use the foreground.
        const ZVColor color = document != nullptr ? document->GetForegroundColor() : ZVColor(kColorMethodForeground);
        ::SetCurTitle(selection, flags, static_cast<std::int16_t>(font), static_cast<std::uint8_t>(face), size, color);
    }
    void TextJust(ZVText& text, int justification) override
    {
        JustifyEditedText(text, static_cast<std::int16_t>(justification));
    }
    void SetTextJust(ZVText& text, int justification) override
    {
        ::SetTextJust(&text, static_cast<std::int16_t>(justification));
    }
    void SetStylesForAminoAcids(ZVText& text) override { StyleAminoAcidLabel(text); }
    // The reader's clean-up of atoms read without positions, among others.
    void CleanUp(const ZvSelection& selection, std::int32_t mode, bool interactive, const std::map<ZVAtom*, int>& atoms,
                 const std::map<ZVBond*, int>& bonds, bool setUndoLabel) override
    {
        // Copied because the clean-up takes pointers to maps it may change; the caller's maps stay
        // as they were.
        std::map<ZVAtom*, int> atomCodes = atoms;
        std::map<ZVBond*, int> bondCodes = bonds;
        ::CleanUp(selection, static_cast<std::uint32_t>(mode), interactive, &atomCodes, &bondCodes, setUndoLabel);
        // Must follow the clean-up, as the shift is worked out from the final positions. Other
        // modes leave the structure where the clean-up put it.
        if (static_cast<std::uint32_t>(mode) == cleanupmode::kN2S)
            KeepOnPage(selection);
    }
};

}  // namespace

// Puts the implementation in the registry, which shares ownership of it.
void InstallTextObjectServices() { ZvServices::TextObjects().Install(std::make_shared<TextObjectServices>()); }
