// The end of in-place editing of a caption, label or tag: the edited text is committed and turned
// into what it means; and the Edit commands on the text being edited.

#include "Page.h"

#include "AtomNumbering.h"
#include "CwPortBase.h"
#include "Document.h"
#include "LabelParser.h"
#include "SequenceHandler.h"
#include "UndoCommand.h"
#include "UndoEndEditing.h"
#include "ZVAtom.h"
#include "ZVChemicalProperty.h"
#include "ZVGeometry.h"
#include "ZVObjectTag.h"
#include "ZVPlasmidMap.h"
#include "ZVPlateBase.h"
#include "ZVRects.h"
#include "ZVStoichiometryGrid.h"
#include "ZVText.h"
#include "ZvAnalysisService.h"
#include "ZvBioObjectService.h"
#include "ZvPlatformService.h"
#include "ZvQueryService.h"
#include "ZvReactionService.h"
#include "ZvSelection.h"
#include "ZvSelectionService.h"
#include "ZvShellService.h"
#include "ZvTextLayoutService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include "compatCarbonTypes.h"
#include "qkStringUtils.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr std::int32_t kEndEditSequenceTool = 38;
constexpr std::int32_t kUndoLabelEmptied = 207;
constexpr std::int32_t kUndoLabelEdited = 210;
constexpr std::int32_t kUndoLabelPaste = 212;

// The Edit commands on the text being edited.
constexpr std::uint32_t kClear = compat::FourCC("clea");
constexpr std::uint32_t kCopy = compat::FourCC("copy");
constexpr std::uint32_t kCut = compat::FourCC("cut ");
constexpr std::uint32_t kPaste = compat::FourCC("past");
constexpr std::uint32_t kSelectAll = compat::FourCC("sall");

// Gel plate scale units.
constexpr int kGelUnitLogarithmic = 1;
constexpr int kGelUnitLinear = 2;
constexpr int kGelUnitRelative = 3;

// The editor is deleted on every way out of the end of editing.
class EditorHolder {
public:
    explicit EditorHolder(Ter* editor)
        : m_editor(editor)
    {
    }
    EditorHolder(const EditorHolder&) = delete;
    EditorHolder& operator=(const EditorHolder&) = delete;
    ~EditorHolder() { Delete(); }
    Ter* Get() const { return m_editor; }
    void Delete()
    {
        if (m_editor == nullptr)
            return;
        Ter* editor = m_editor;
        m_editor = nullptr;
        ZvServices::TextLayout()->DeleteEditor(editor);
    }

private:
    Ter* m_editor;
};

// A range's first and second values; a single value is both.
std::pair<double, double> ReadRange(const std::string& text)
{
    double low = 0;
    double high = 0;
    std::string rest;
    if (qk::ParseNumericRange(text, &low, &high, &rest) == 2)
        high = low;
    return {low, high};
}

bool IsTagOf(const ZVObject* owner, const ZVObjectTag* tag, const char* name)
{
    return owner != nullptr && owner->GetTag(name) == tag;
}

// A gel band's tag gives the band's size or place by the plate's unit; false when the plate
// cannot take the value.
bool ApplyGelBandValue(const ZVGEPPlate& plate, GEPBand& band, double v)
{
    switch (plate.GetScaleUnit()) {
    case kGelUnitLogarithmic:
        if (v < plate.GetLogScaleMinimum() || v > plate.GetLogScaleMaximum())
            return false;
        band.SetSize(std::pow(10.0, v));
        return true;
    case kGelUnitRelative:
        if (v < 0 || v > 1)
            return false;
        band.SetDistanceToBase(1 - v);
        return true;
    case kGelUnitLinear:
        if (v < plate.GetMinimum() || v > plate.GetMaximum())
            return false;
        band.SetSize(v);
        return true;
    default:
        return false;
    }
}

int GridEntry(const ZVObjectTag& tag) { return std::atoi(tag.GetName().c_str()); }

}  // namespace

void Page::EndEditing()
{
    ZvTextLayoutService& editors = ZvServices::TextLayout().Get();
    if (m_editedText != nullptr && m_textEditor != nullptr) {
        auto* residue = dynamic_cast<ZVAtom*>(m_editedText->GetLabelAtom());
        if (residue != nullptr && residue->GetLabel() == m_editedText && residue->IsResidue() &&
            ZvServices::Tools()->GetCurrentTool() == kEndEditSequenceTool && editors.IsEditorModified(*m_textEditor)) {
            if (SequenceHandler* handler = m_document ? m_document->GetSequenceHandler() : nullptr)
                ZvServices::BioObjects()->UpdateBiopolymerResidueLabel(*handler, *residue, ' ');
        }
    }
    if (m_editedText == nullptr || m_textEditor == nullptr)
        return;

    ZVText* text = m_editedText;
    EditorHolder editor(m_textEditor);
    Ter& ter = *m_textEditor;
    const std::string startingText = editors.GetEditorStartingText(ter);
    struct StopEditing {
        Page& page;
        ~StopEditing() { page.SetEditedText(nullptr, nullptr); }
    } stopEditing{*this};

    if (!text->IsUndoDisabled())
        text->UndoByObject(std::make_unique<UndoEndEditing>(*text));
    InvalWindowPixels(editors.GetEditorBoundsWithResizeHandle(ter));
    editors.DeleteTrailingWhitespace(ter);
    std::string newText = editors.GetEditorTextAsMBCS(ter);
    if (!text->IsLegalText(newText)) {
        ZvServices::Platform()->PlayAlertSound();
        editors.RevertEditor(ter);
        editors.DeleteTrailingWhitespace(ter);
        newText = editors.GetEditorTextAsMBCS(ter);
    }

    const bool replaying = m_document != nullptr && m_document->IsReplayingUndo();
    const bool recording = m_document != nullptr && !m_document->IsUndoDisabled();
    std::int32_t undoLabel = kUndoLabelEmptied;
    if (!newText.empty()) {
        undoLabel = kUndoLabelEdited;
        if (!replaying && recording && !text->GetText().empty())
            ZvServices::TextObjects()->SaveForUndo(*m_document, kUndoLabelEdited);
    } else if (text->IsAltGroup()) {
        InvalWindow(text->GetBounds());
    }
    if (recording && !ZvServices::Selection()->HasOpenUndoRecord(*m_document))
        m_document->UndoByObject(ZvServices::Selection()->MakeUndoTyping(*m_document, undoLabel));

    const qk::RectTemplate<long> textRect = editors.GetEditorTextRect(ter);
    InvalWindowPixels(textRect);
    if (m_document != nullptr) {
        const qk::RectTemplate<long>& dirty = m_document->GetOffscreenChangedArea();
        const bool none = dirty.right <= dirty.left || dirty.bottom <= dirty.top;
        m_document->SetOffscreenChangedArea(none ? textRect : UnionRect(dirty, textRect));
    }

    // From here the page is no longer editing.
    SetEditedText(nullptr, nullptr);
    if (qk::PointTemplate3D<double> position; editors.GetEditorSavedPosition(ter, position)) {
        text->SetRawPosition(position);
        text->Invalidate();
    }
    m_lassoed->Invalidate();
    if (std::vector<CaptionStyleElement> styles; editors.GetEditorStyles(ter, styles))
        text->SetStyles(styles);

    auto* tag = dynamic_cast<ZVObjectTag*>(text);
    ZVObject* owner = tag != nullptr ? tag->GetOwner() : nullptr;
    auto* atom = dynamic_cast<ZVAtom*>(tag != nullptr ? owner : text->GetLabelAtom());
    if (atom != nullptr && tag == nullptr && atom->GetLabel() != text)
        atom = nullptr;
    auto* gelPlate = dynamic_cast<ZVGEPPlate*>(text->GetParent());
    auto* grid = dynamic_cast<ZVStoichiometryGrid*>(owner);

    if (!newText.empty()) {
        if (const auto* derived = dynamic_cast<const LabelParserDerived*>(text->GetParser());
            derived != nullptr && derived->Result() != 0)
            text->ClearParser();
        text->SetText(newText, true);
        text->SetLineStarts(editors.GetEditorLineStarts(ter));
        // Undo replays the objects as recorded; converting the text here would change what it restores.
        if (!replaying)
            ZvServices::TextObjects()->TryToConvertToAtom(*text);

        bool numbered = false;
        if (atom != nullptr && tag != nullptr) {
            if (IsTagOf(atom, tag, "number")) {
                atom->SetAtomNum(newText);
                SaveLastTag(atom->GetTag("number"));
                numbered = true;
            } else if (IsTagOf(atom, tag, "residueID")) {
                atom->SetResidueID(newText);
                SaveLastTag(atom->GetTag("residueID"));
                numbered = true;
            }
        }
        if (!numbered && tag != nullptr) {
            const std::string& name = tag->GetName();
            auto* geometry = dynamic_cast<ZVGeometry*>(owner);
            auto* constraint = dynamic_cast<ZVConstraint*>(owner);
            if ((dynamic_cast<ZVGeometryLineFromPoints*>(owner) != nullptr ||
                 dynamic_cast<ZVGeometryPlaneFromPoints*>(owner) != nullptr) &&
                IsTagOf(owner, tag, "deviation")) {
                geometry->SetRelationValue(ReadRange(newText).first);
                geometry->Validate();
                SaveLastTag(owner->GetTag("deviation"));
            } else if (constraint != nullptr && (IsTagOf(owner, tag, "distance") || IsTagOf(owner, tag, "angle"))) {
                const char* kind = IsTagOf(owner, tag, "distance") ? "distance" : "angle";
                const auto [low, high] = ReadRange(newText);
                constraint->Validate();
                constraint->ModifiedBounds();
                constraint->Invalidate();
                constraint->SetLowerValue(low);
                constraint->SetUpperValue(high);
                constraint->Validate();
                SaveLastTag(owner->GetTag(kind));
            }
            auto* plate = dynamic_cast<ZVPlateBase*>(owner);
            if (name == "marker" && dynamic_cast<ZVPlasmidMarker*>(tag) != nullptr) {
                if (text->GetText() != startingText)
                    static_cast<ZVPlasmidMarker*>(tag)->OnValueChange(startingText);
            } else if (name == "rf" && dynamic_cast<ZVTLCPlate*>(owner) != nullptr) {
                if (PlateItemBase* item = plate->GetItemForTag(*tag)) {
                    double value = 0;
                    if (!plate->IsLegalDistance(text->GetText(), value))
                        value = 0;
                    item->SetDistanceToBase(value);
                }
            } else if (auto* gel = dynamic_cast<ZVGEPPlate*>(owner);
                       name == "marker" && gel != nullptr && dynamic_cast<GEPBand*>(gel->GetItemForTag(*tag))) {
                double value = 0;
                const bool read = gel->IsLegalDistance(text->GetText(), value);
                // A band that cannot move there keeps its old label, so the text never disagrees with the plate.
                if (!read || !ApplyGelBandValue(*gel, *static_cast<GEPBand*>(gel->GetItemForTag(*tag)), value))
                    tag->SetText(startingText, true);
            } else if (grid != nullptr) {
                ZvServices::Reactions()->OnGridObjectTagChange(*grid, GridEntry(*tag), text->GetText() != startingText);
            } else {
                tag->ChemistryChanged();
            }
            editor.Delete();
        }

        if (editor.Get() != nullptr) {
            if (ZVChemicalProperty* property = ZvServices::TextObjects()->GetChemicalProperty(*text);
                property != nullptr && newText != startingText)
                ZvServices::Analysis()->UpdateOnEditText(*property, startingText, newText, true);
            // An unchanged label keeps its earlier parse rather than a fresh one that may read it differently.
            if (newText == startingText)
                if (std::unique_ptr<LabelParser> saved = editors.TakeSavedParser(ter))
                    text->SwapParser(saved);
            editor.Delete();
        }

        if (m_document != nullptr) {
            m_document->NewObjects().clear();
            if (tag != nullptr && owner != nullptr)
                m_document->AddNewObject(owner);
        }
        text->Invalidate();
        if (atom != nullptr && tag == nullptr) {
            m_lastLabelledAtom = atom;
            if (m_document != nullptr)
                m_document->AddNewObject(atom);
            atom->CheckBondAttachments(static_cast<int>(newText.size()));
            if (atom->GetQueryFields().altGroup != nullptr)
                ZvServices::Queries()->SetAltGroupNodeFlag(*atom);
            atom->ValidateAlphaBonds();
            if (m_document != nullptr)
                m_document->SetHotKeyObject(atom);
            atom->ChemistryChanged();
        } else {
            if (tag == nullptr && m_document != nullptr)
                m_document->AddNewObject(text);
            if (m_document != nullptr)
                m_document->SetHotKeyObject(text);
        }
        if (gelPlate != nullptr) {
            gelPlate->Invalidate();
            gelPlate->ModifiedBounds();
        }
        if (m_document != nullptr && m_document->SetOffScreenPort()) {
            ZvServices::Queries()->SetFrameRectSize(*text);
            CwPortBase* offscreen = m_document->GetOffscreenWorld();
            text->Draw(offscreen, nullptr);
            if (CwPortBase* port = GetPort())
                ZvServices::View()->DrawContents(*m_document, *port);
        }
    } else {
        if (grid != nullptr)
            ZvServices::Reactions()->OnGridObjectTagChange(*grid, GridEntry(*tag), text->GetText() != startingText);
        editor.Delete();
        if (atom != nullptr) {
            if (tag != nullptr)
                atom->SetTag(tag->GetName(), nullptr, false);
            // An emptied label deletes an atom standing alone; a bonded atom stays and is shown as carbon again.
            else if (atom->GetBonds().empty())
                atom->Delete();
            else
                text->Delete();
        } else if (tag != nullptr) {
            if (grid == nullptr)
                tag->Delete();
        } else {
            if (gelPlate != nullptr) {
                ZvServices::BioObjects()->RemoveLaneLabel(*gelPlate, *text);
            } else {
                // The properties shown by the caption go with it.
                std::vector<ZVChemicalProperty*> shown;
                for (ZVChemicalProperty* property : m_chemicalProperties)
                    if (property != nullptr && property->GetDisplay() == text)
                        shown.push_back(property);
                text->Delete();
                for (ZVChemicalProperty* property : shown)
                    property->Delete();
            }
            if (!replaying && recording)
                ZvServices::Selection()->EndRecordUndo(*m_document);
        }
    }

    m_allObjects->InvalidateAnalyzer();
    m_lassoed->InvalidateAnalyzer();
    m_timeToCheckForErrors = true;
    ZvServices::Shell()->App_InvalMenus();
    if (m_document != nullptr)
        ZvServices::Shell()->App_CheckOpenDocuments(*m_document, true);
}

void Page::EditTitle(std::uint32_t command)
{
    if (m_editedText == nullptr || m_textEditor == nullptr)
        return;
    ZvTextLayoutService& editors = ZvServices::TextLayout().Get();
    Ter& ter = *m_textEditor;
    const int start = editors.GetEditorSelStart(ter);
    const int end = editors.GetEditorSelEnd(ter);
    editors.FrameEditorTitle(ter);
    const bool editable = m_editedText->IsEditable();
    // A text that may not be edited may still be cleared or cut as a whole.
    const bool whole = start == 0 && end >= static_cast<int>(editors.GetEditorTextAsMBCS(ter).size());
    bool changed = false;
    switch (command) {
    case kClear:
    case kCut:
        if (!editable && !whole) {
            editors.NotifyUserNotEditable(ter);
            break;
        }
        if (m_document != nullptr)
            ZvServices::TextObjects()->SaveForUndo(*m_document, kUndoLabelEmptied);
        if (command == kClear)
            editors.EditorDoChar(ter, 8);
        else
            editors.EditorCopyToClipboard(ter, true);
        changed = true;
        break;
    case kCopy:
        editors.EditorCopyToClipboard(ter, false);
        break;
    case kPaste:
        if (!editable) {
            editors.NotifyUserNotEditable(ter);
            break;
        }
        if (m_document != nullptr) {
            if (ZvServices::Selection()->HasOpenUndoRecord(*m_document))
                ZvServices::Selection()->EndRecordUndo(*m_document);
            ZvServices::TextObjects()->SaveForUndo(*m_document, kUndoLabelPaste);
        }
        editors.EditorCopyFromClipboard(ter);
        changed = true;
        break;
    case kSelectAll:
        editors.SetEditorSelect(ter, 0, 32767);
        break;
    default:
        break;
    }
    if (changed && m_editedText != nullptr && m_textEditor != nullptr) {
        const int newStart = editors.GetEditorSelStart(*m_textEditor);
        const int newEnd = editors.GetEditorSelEnd(*m_textEditor);
        ZvServices::TextObjects()->AdjustAttachments(*m_editedText, start, std::abs(end - start),
                                                     std::abs(newEnd - newStart));
    }
}
