#pragma once
// Text objects and atom labels: captions, label parsing, nicknames, label expansion and contraction.
// Members are added here by the first app issue that needs one (see ZvServices.h).

#include "ZvServices.h"

#include "qkPointTemplate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class Document;
class MoleculeAnalyzer;
class ZVChemicalProperty;
template <class T>
class ZVObjectSet;

class AtomBondTable;
class DerivedAtomBondTable;
class LabelParser;
class LabelParserContracted;
class Page;
class UndoCommand;
class ZVBond;
class ZVObject;
class ZVXDocument;
class ZvSelection;
class ZVColor;
class ZVAtom;
class ZVText;

struct CaptionStyleElement;

class CwPortBase;
class Ter;

class Document;

class ZvTextObjectService {
public:
    static constexpr const char* kName = "text objects and atom labels";
    virtual ~ZvTextObjectService() = default;

    // FontMenu: applies the font of a font-menu command (its auxiliary data names the font) to
    // the selection's text.
    virtual void FontMenu(const ZvSelection&, std::uint32_t) { throw MissingService(kName, "FontMenu"); }

    // CNicknameParser::ClearNicknames: forgets the loaded nicknames, so the next load reads the
    // nickname folders again.
    virtual void ClearNicknames() { throw MissingService(kName, "CNicknameParser::ClearNicknames"); }
    // FindElement of the active element table: the element whose symbol begins the text (the
    // longest one), with the symbol's length; 0 when none.
    virtual int FindElement(const std::string&, int*) { throw MissingService(kName, "FindElement"); }
    // The element's symbol ("?" for an unknown number).
    virtual std::string ElementSymbol(int) { throw MissingService(kName, "qkPeriodicTable::GetSymbol"); }
    // A new atom label on the page, a copy of the model when one is given (ZVText::ZVText).
    virtual std::unique_ptr<ZVText> MakeLabelText(Page*, const ZVText*)
    {
        throw MissingService(kName, "ZVText::ZVText");
    }
    // The number of valences the element has at the charge (qkElement::GetValences).
    virtual int CountValences(int, int) { throw MissingService(kName, "qkElement::GetValences"); }
    // Parses an atom's label: makes a LabelParserDerived of it and attaches it to the label;
    // returns the parser the label then holds.
    virtual LabelParser* ParseLabel(ZVText&, ZVAtom&)
    {
        throw MissingService(kName, "LabelParserDerived::LabelParserDerived");
    }
    // LabelParserDerived(text): parses a caption as a formula (no atom, queries not permitted),
    // attaches the parser and returns it.
    virtual LabelParser* ParseCaption(ZVText&)
    {
        throw MissingService(kName, "LabelParserDerived::LabelParserDerived");
    }
    // GetGenericFile: (re)reads the generic-group definitions from the items folder when they are
    // not loaded or the file changed since; callers go on whatever the status.
    virtual std::int16_t GetGenericFile() { throw MissingService(kName, "GetGenericFile"); }
    // CNicknameParser::GetNickname, CNickname::GetContent, GetContentAsAtomBondTable: whether
    // the text names a nickname (without regard to case; never for an empty text); content
    // receives its structure as an exchange document and table as an atom-bond table, both
    // kept by the dictionary (null when it has none).
    virtual bool GetNickname(const std::string&, const ZVXDocument** content, const AtomBondTable** table)
    {
        *content = nullptr;
        *table = nullptr;
        throw MissingService(kName, "CNicknameParser::GetNickname");
    }
    // Makes a LabelParserContracted over the hidden objects, the atom-bond table (may be null)
    // and the map of outside bonds, with result 0 and no clean-up due, and attaches it to the
    // label; returns it.
    virtual LabelParserContracted* ContractLabelParser(ZVText&, ZVAtom&, const ZVObjectSet<ZVObject*>&,
                                                       const AtomBondTable*,
                                                       const std::vector<std::pair<ZVAtom*, ZVBond*>>&)
    {
        throw MissingService(kName, "LabelParserContracted::LabelParserContracted");
    }
    // CleanUp: lays the objects of the selection out afresh; with mode 0x17242873 it places atoms
    // read without coordinates, keeping the stereo parity codes (1 or 2) of atoms and bonds.
    virtual void CleanUp(const ZvSelection&, std::int32_t /*mode*/, bool, const std::map<ZVAtom*, int>& /*atoms*/,
                         const std::map<ZVBond*, int>& /*bonds*/, bool)
    {
        throw MissingService(kName, "CleanUp");
    }
    // SetCurTitle: applies a style change to the text being edited (flags 1 font, 2 face, 4 size).
    virtual void SetCurTitle(const ZvSelection&, int /*flags*/, std::int32_t /*font*/, std::int32_t /*face*/,
                             double /*size*/)
    {
        throw MissingService(kName, "SetCurTitle");
    }
    // UndoLineHeight: the undo step that puts the text's line height back.
    virtual std::unique_ptr<UndoCommand> MakeUndoLineHeight(ZVText&) { throw MissingService(kName, "UndoLineHeight"); }
    // TextJust: justifies the text being edited.
    virtual void TextJust(ZVText&, int /*justification*/) { throw MissingService(kName, "TextJust"); }
    // LabelParserContracted(objects, table, code): the parser of a label whose structure was read
    // hidden (the objects, their derived table, the analysis code), told NeedsClean and the node
    // type as its classification, reported to the document for undo and attached to the label;
    // returns it.
    virtual LabelParserContracted* ContractReadStructure(ZVText&, const ZVObjectSet<ZVObject*>&,
                                                         const DerivedAtomBondTable&, int /*code*/, bool /*needsClean*/,
                                                         int /*classification*/)
    {
        throw MissingService(kName, "LabelParserContracted::LabelParserContracted");
    }
    // ZVText (caption): a new caption on the page, a copy of the model when one is given; not yet
    // added to the page.
    virtual std::unique_ptr<ZVText> MakeCaptionText(Page*, const ZVText*)
    {
        throw MissingService(kName, "ZVText::ZVText");
    }
    // Label_AddLinkNotation: when the counts differ, the label text in square brackets followed
    // by low, "-" and high; equal counts leave it.
    virtual void AddLinkNotation(ZVText&, int /*low*/, int /*high*/)
    {
        throw MissingService(kName, "Label_AddLinkNotation");
    }
    // Label_SetFromProperties: writes an atom's label text from its element number, whole charge,
    // isotope, radical, hydrogen code (-(n + 1), 0 unspecified) and link counts; the two flags say
    // whether charges and radicals are drawn as objects of their own; the selection holds the
    // objects of the atom's group.
    virtual void SetLabelFromProperties(ZVAtom&, ZVText&, int /*element*/, int /*charge*/, int /*isotope*/,
                                        int /*radical*/, int /*hydrogens*/, int /*linkLow*/, int /*linkHigh*/,
                                        bool /*separateCharges*/, bool /*separateRadicals*/, const ZvSelection&)
    {
        throw MissingService(kName, "Label_SetFromProperties");
    }
    // SetStylesForAminoAcids: gives a residue label its style runs.
    virtual void SetStylesForAminoAcids(ZVText&) { throw MissingService(kName, "SetStylesForAminoAcids"); }

    // ZVText::IsEditable: whether the caption editor may change the text's characters.
    virtual bool IsTextEditable(const ZVText&) { throw MissingService(kName, "ZVText::IsEditable"); }
    // ZVText::GetChemicalProperty, AskUserToMakeEditable: when the text shows a chemical
    // property, the property asks the user whether to make it editable and the answer is true;
    // false for any other text.
    virtual bool AskUserToMakeEditable(ZVText&) { throw MissingService(kName, "ZVText::GetChemicalProperty"); }

    // SetTextJust: gives the text the justification (an editor code), recording the inverse
    // step itself (for a label an atom-type step of its alignment).
    virtual void SetTextJust(ZVText&, int /*justification*/) { throw MissingService(kName, "SetTextJust"); }

    // Label layout. ParseOneAtom: the byte length of the label's first atom (text, its length,
    // runs, the atom's bond count, false).
    virtual int ParseOneAtom(const std::string&, int, const std::vector<CaptionStyleElement>&, int, bool)
    {
        throw MissingService(kName, "ParseOneAtom");
    }
    // SwapStyles: moves bytes from..to (with their runs and map entries) in front of the bytes
    // before them.
    virtual void SwapStyles(std::string&, std::vector<CaptionStyleElement>&, int, int, std::vector<std::uint16_t>&)
    {
        throw MissingService(kName, "SwapStyles");
    }
    // SwapLabel: reverses the order of the label's atoms (text, length, runs, map, position kinds,
    // false), keeping each atom's bytes, runs, map entries and kinds together.
    virtual void SwapLabel(std::string&, int, std::vector<CaptionStyleElement>&, std::vector<std::uint16_t>&,
                           std::vector<std::uint8_t>&, bool)
    {
        throw MissingService(kName, "SwapLabel");
    }
    // Ter::Rescale: the caption editor rebuilds its fonts, lines and caret after a zoom.
    virtual void RescaleEditor(Ter&) { throw MissingService(kName, "Ter::Rescale"); }
    // The caption editor redraws its text area (Ter::SetModified(false, true)) on the port.
    virtual void DrawEditor(Ter&, CwPortBase&) { throw MissingService(kName, "Ter::Draw"); }

    // CanConvertToAtom: whether the caption, analysed alone, would become an atom label when its
    // editing ends.
    virtual bool CanConvertToAtom(const ZVText&, MoleculeAnalyzer&, bool)
    {
        throw MissingService(kName, "CanConvertToAtom");
    }
    // TryToConvertToAtom with the analyzer of the objects being read: whether the caption became
    // the label of a new atom.
    virtual bool TryToConvertToAtom(ZVText&, MoleculeAnalyzer&) { throw MissingService(kName, "TryToConvertToAtom"); }
    // ZVText::TryToConvertToAtom: a caption that reads as an atom label may become one.
    virtual void TryToConvertToAtom(ZVText&) { throw MissingService(kName, "ZVText::TryToConvertToAtom"); }
    // SetInterpretChemically: switches the chemical reading of the selection's captions and
    // labels, turning captions into labels or labels of atoms without bonds into captions.
    virtual void SetInterpretChemically(const ZvSelection&, bool)
    {
        throw MissingService(kName, "SetInterpretChemically");
    }
    // ColorMenuID: the document's selection (or the text being edited, or the curve being drawn)
    // takes the colour, with undo.
    virtual void ColorMenuID(Document*, const ZVColor&) { throw MissingService(kName, "ColorMenuID"); }
    // ExpandLabel (objects, keep): the contracted labels among the objects are expanded into the
    // structures they stand for, which join the set.
    virtual void ExpandLabel(ZVObjectSet<ZVObject*>&, bool) { throw MissingService(kName, "ExpandLabel"); }
    // ZVText::ContractLabel (objects, keep): the label stands for the objects from now on, which
    // leave the page into its contracted parser.
    virtual void ContractLabel(ZVText&, const ZVObjectSet<ZVObject*>&, bool)
    {
        throw MissingService(kName, "ZVText::ContractLabel");
    }
    // Document::SaveForUndo: records the edited text for undo under the label.
    virtual void SaveForUndo(Document&, int /*label*/) { throw MissingService(kName, "Document::SaveForUndo"); }
    // ZVText::GetChemicalProperty: the property the text displays, or null.
    virtual ZVChemicalProperty* GetChemicalProperty(const ZVText&)
    {
        throw MissingService(kName, "ZVText::GetChemicalProperty");
    }
    // ZVText::AdjustAttachments: moves the bonds' attachment points of a label whose characters
    // shifted (selection start, old and new selection lengths).
    virtual void AdjustAttachments(ZVText&, int, int, int) { throw MissingService(kName, "ZVText::AdjustAttachments"); }
    // UndoEndEditing::Perform: puts back the text's state at the end of editing, with the tool
    // and subtype it was edited with.
    virtual void PerformUndoEndEditing(ZVText&, std::int32_t /*tool*/, std::int16_t /*subtype*/)
    {
        throw MissingService(kName, "UndoEndEditing::Perform");
    }
    // CNicknameParser::LoadNicknamesFromFolder: loads the nicknames of the active folders.
    virtual void LoadNicknamesFromFolder(bool)
    {
        throw MissingService(kName, "CNicknameParser::LoadNicknamesFromFolder");
    }
    // ZVText::SetTitleDefaults: a new caption takes the document's caption style at the point.
    virtual void SetTitleDefaults(ZVText&, const qk::PointTemplate3D<double>&)
    {
        throw MissingService(kName, "ZVText::SetTitleDefaults");
    }
    // ZVText::Select: starts editing the text in the caption editor; the selection's status.
    virtual short SelectText(ZVText&) { throw MissingService(kName, "ZVText::Select"); }
    // ZVText::SetTitlePosition: places the text with the start of its first baseline at the point.
    virtual void SetTitlePosition(ZVText&, const qk::PointTemplate3D<double>&)
    {
        throw MissingService(kName, "ZVText::SetTitlePosition");
    }
    // StyleMenu: the handler of the text style commands (the face of the command id on the
    // selection's texts).
    virtual void StyleMenu(const ZvSelection&, std::uint32_t) { throw MissingService(kName, "StyleMenu"); }
    // Document::TitleKey: types one character code (a double-byte character as one code, first
    // byte high) into the caption being edited, with the shift and option states.
    virtual void TitleKey(Document&, std::uint16_t, bool, bool) { throw MissingService(kName, "Document::TitleKey"); }
    // Document::HandleKeyEvent: the document's own key handling (character, command, shift,
    // option); true when the key was used; sets the flag when the character must be typed into
    // the edited caption.
    virtual bool HandleKeyEvent(Document&, std::uint16_t, bool, bool, bool, bool& /*typeIntoText*/)
    {
        throw MissingService(kName, "Document::HandleKeyEvent");
    }
    // UndoTyping (document, label): the typing step of the text being edited, with its editor's
    // text, runs, line starts and selection.
    virtual std::unique_ptr<UndoCommand> MakeUndoTyping(Document&, int /*label*/)
    {
        throw MissingService(kName, "UndoTyping::UndoTyping");
    }
    // Document::EndEditing: ends text editing on every page of the document.
    virtual void EndDocumentEditing(Document&) { throw MissingService(kName, "Document::EndEditing"); }
    // CNicknameParser::GetLongestMatchingNickname: the name of the longest nickname matching the
    // text from its start (compared as written) and its number of attachment points; none when
    // no nickname matches.
    virtual std::optional<std::pair<std::string, int>> GetLongestMatchingNickname(const std::string&)
    {
        throw MissingService(kName, "CNicknameParser::GetLongestMatchingNickname");
    }
    // EditNicknames: applies a modification text (a nickname such as "Boc") to a residue atom; with
    // an empty text asks the nickname editor where a residue's new bond attaches. 1 accepted, 2
    // cancelled, 0 nothing asked.
    virtual int EditNicknames(ZVAtom&, const std::string&) { throw MissingService(kName, "EditNicknames"); }
    // PasteAddABT: makes the table's atoms and bonds on the page, free-standing or in place of the
    // attachment atom (may be null); created receives what was made; attachedOut (may be null)
    // the anchor's new atom. 0, or -108 when a label cannot be made.
    virtual std::int16_t PasteAddABT(Page&, const AtomBondTable&, ZVAtom* /*attachAt*/, ZVObjectSet<ZVObject*>&,
                                     ZVAtom** /*attachedOut*/, bool /*ordered*/)
    {
        throw MissingService(kName, "PasteAddABT");
    }
    // LabelParserDerived::Classify of the text read as a bare label (no atom, no styles): the
    // node type it stands for, 0 for an empty or unreadable one.
    virtual int ClassifyLabel(const std::string&) { throw MissingService(kName, "LabelParserDerived::Classify"); }
};
