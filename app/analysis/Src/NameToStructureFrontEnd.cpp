#include "NameToStructureFrontEnd.h"

#include "AnalysisCommands.h"
#include "AtomBondTable.h"
#include "ChemicalPropertyKinds.h"
#include "ChemicalPropertyText.h"
#include "CwAlert.h"
#include "CwFile.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "ErrorReporting.h"
#include "MacError.h"
#include "NamingEngines.h"
#include "Page.h"
#include "PreferenceStore.h"
#include "ResourceStrings.h"
#include "SpecialFolders.h"
#include "StructureToNameFrontEnd.h"
#include "ZVAtom.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvContextMenuService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"
#include "ZvViewService.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

constexpr const char* kPasteNamePreference = "Paste Name When Converting Name To Structure";
constexpr short kTitleString = 89;
constexpr short kPromptString = 90;
constexpr short kCorrectedNameString = 707;
constexpr short kCancelled = -128;
constexpr const char* kAmbiguousNote = "This name appears to be ambiguous";
// The engine lays its structures out at this bond length.
constexpr double kEngineBondLength = 1.4;

struct FrontEndState {
    std::optional<bool> available;
    std::string lastName;
};

FrontEndState& State()
{
    static FrontEndState state;
    return state;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

ZVObjectSet<ZVObject*> NewSince(Page& page, const ZVObjectSet<ZVObject*>& before)
{
    ZVObjectSet<ZVObject*> now = page.AllObjects().GetObjects();
    now.Subtract(before);
    return now;
}

void Lasso(Page& page, const ZVObjectSet<ZVObject*>& objects)
{
    page.NothingLassoed();
    for (ZVObject* object : objects)
        object->SetLassoed(true);
}

// Moves the objects so that the centre of their bounds lies on the point.
void CentreOn(const ZVObjectSet<ZVObject*>& objects, double x, double y)
{
    if (objects.empty())
        return;
    // Groups and fragments span their members, so the members alone give the bounds.
    std::optional<qk::RectTemplate<double>> found;
    for (const ZVObject* object : objects)
        if (dynamic_cast<const ZVGroupLikeThing*>(object) == nullptr)
            found = found ? (*found | object->GetBounds()) : object->GetBounds();
    if (!found)
        return;
    const qk::RectTemplate<double>& bounds = *found;
    const double dx = x - (bounds.left + bounds.right) / 2;
    const double dy = y - (bounds.top + bounds.bottom) / 2;
    if (dx != 0 || dy != 0)
        ZvServices::Tools()->MoveStructure(objects, dx, dy, true);
}

// The page's caption style without sub- or superscript.
PropertyText CaptionText(const Page& page, const std::string& text)
{
    CaptionStyleElement run = DocumentCaptionStyle(&page);
    run.face = static_cast<std::int16_t>(run.face & 0x9F);
    return PropertyText{text, {run}};
}

qk::PointTemplate3D<double> BelowMiddle(const qk::RectTemplate<double>& bounds)
{
    return {(bounds.left + bounds.right) / 2, bounds.bottom, 0};
}

}  // namespace

std::string GetUserFailureMessageForName(const std::string& name)
{
    return "A structure cannot be generated from the name:" + name + ".";
}

std::int16_t NameToStruct_GetFile(CwFile* file) { return GetSupportingFile(kNameToStructureLexicon, file); }

bool IsNameToStructAvailable()
{
    FrontEndState& state = State();
    if (!state.available) {
        CwFile file;
        state.available = NameToStruct_GetFile(&file) == 0;
    }
    return *state.available;
}

void PasteNameAsStruct(Page& page, const std::string& name, bool pasteNameBelow)
{
    if (!NameToStructEngineLoaded()) {
        CwFile file;
        if (NameToStruct_GetFile(&file) == 0) {
            // A lexicon that is there but cannot be read (damaged, cut short) is reported: doing
            // nothing would leave the user no clue why the name gave no structure.
            std::string why;
            if (!NameToStructEngineLoad(file.GetFullPathName(), &why))
                throw std::runtime_error("The name-to-structure lexicon cannot be read. " + why);
        }
    }
    if (!NameToStructEngineLoaded())
        return;
    Document* document = page.GetDocument();

    AtomBondTable table;
    double scale = page.GetDrawSetting(kZVXProp_BondLength).AsDouble() / kEngineBondLength;
    NameConversion conversion = ConvertNameToTable(name, scale, table);
    if (conversion.cleanedName != name) {
        // Only the typo search understood it: the user decides whether the correction stands.
        const short answer = StringAlert(kCautionAlert, kCorrectedNameString, document, name, conversion.cleanedName);
        if (answer == 2) {
            conversion.structure = false;
            conversion.message = "failure";
        }
    }
    const bool placed = conversion.structure || !conversion.message.empty() || conversion.ambiguous;
    Page* contextPage = ZvServices::ContextMenus()->GetContextMenuPage();
    if (placed) {
        if (conversion.message.find("Long unknown") != std::string::npos)
            conversion.message = "failure";
        if (!conversion.structure) {
            if (conversion.message == "failure")
                conversion.message = GetUserFailureMessageForName(name);
            throw std::runtime_error(conversion.message);
        }

        if (document != nullptr) {
            document->NothingLassoed();
            document->NewObjects().clear();
        }
        const ZVObjectSet<ZVObject*> before = page.AllObjects().GetObjects();
        ZVObjectSet<ZVObject*> created;
        if (const std::int16_t status =
                ZvServices::TextObjects()->PasteAddABT(page, table, nullptr, created, nullptr, false))
            throw MacError(status);
        Lasso(page, created);
        if (document != nullptr) {
            const qk::RectTemplate<double> pane = page.GetScale()->CurToInternRect(document->GetDrawingPaneRect());
            CentreOn(created, (pane.left + pane.right) / 2, (pane.top + pane.bottom) / 2);
        }

        if (pasteNameBelow || !conversion.message.empty() || conversion.ambiguous) {
            qk::PointTemplate3D<double> anchor = BelowMiddle(page.LassoedOnly().GetAllSelectableObjectsRect());
            if (pasteNameBelow) {
                const std::string shown = conversion.cleanedName.empty() ? name : conversion.cleanedName;
                const PropertyText text = CaptionText(page, shown);
                ZVChemicalPropertyObject* property =
                    AddTextDisplayPropertyBelow(kPropertyName, page.LassoedOnly(), &text);
                if (property != nullptr) {
                    // The text follows the structure only while the engine names it so.
                    std::string generated;
                    GetNameFromStructure(page.LassoedOnly(), generated);
                    if (generated != shown)
                        property->Deactivate();
                    if (!conversion.message.empty() || conversion.ambiguous) {
                        const ZVText* display = property->GetDisplay();
                        const double height =
                            display != nullptr ? display->GetBounds().bottom - display->GetBounds().top : 0;
                        anchor.y +=
                            height + page.GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble() / kScreenScale * 15;
                    }
                }
            }
            if (!conversion.message.empty()) {
                std::string message = conversion.message;
                std::replace(message.begin(), message.end(), '\n', '\r');
                if (ZVText* caption = AddTitleBelow(&page, CaptionText(page, message), anchor))
                    anchor = BelowMiddle(caption->GetBounds());
            }
            if (conversion.ambiguous)
                AddTitleBelow(&page, CaptionText(page, kAmbiguousNote), anchor);
        }

        const ZVObjectSet<ZVObject*> made = NewSince(page, before);
        if (document != nullptr)
            document->NewObjects() = made;
        Lasso(page, made);
        if (contextPage != nullptr) {
            const qk::PointTemplate3D<double> click = ZvServices::ContextMenus()->GetContextClickPoint();
            CentreOn(made, click.x, click.y);
        }
    }
    if (document != nullptr)
        ZvServices::View()->MaybeRepositionOffpageObjects(*document, page.LassoedOnly(), contextPage != nullptr, false);
    page.ModifiedLasso();
}

// ---- the command ----

NameToStructureDialog::NameToStructureDialog(const std::string& name, bool pasteName)
    : CwModal(kResourceID)
    , m_name(name)
    , m_pasteName(pasteName ? kCheckOn : kCheckOff)
{
    SetTitle(Rsrc_GetString(kTitleString));
    ParamText(Rsrc_GetString(kPromptString), "", "", "");
    AssignText(kNameItem, &m_name);
    AssignCheck(kPasteNameItem, &m_pasteName);
}

void NameToStructureDialog::OnIdle()
{
    GetAssigns();
    m_name = Trimmed(m_name);
    Enable(1, !m_name.empty());
}

CommandStatus InsertStructByName(Document* document)
{
    try {
        if (document == nullptr || !document->Writable())
            return 0;
        Page* page = document->GetMainPage();
        if (page == nullptr)
            return 0;
        std::optional<std::string> selected;
        const ZvSelection& lassoed = *document->LassoedOnly();
        if (const ZVAtom* atom = lassoed.OneLabel(); atom != nullptr && atom->GetLabel() != nullptr) {
            selected = atom->GetLabel()->GetText();
            page = atom->GetPage();
        } else if (const ZVText* caption = lassoed.OneTitle()) {
            selected = caption->GetText();
            page = caption->GetPage();
        }
        std::string name;
        bool pasteBelow = false;
        if (selected) {
            name = *selected;
        } else {
            std::string initial = State().lastName;
            if (initial.empty())
                if (const auto* text = dynamic_cast<const ZVText*>(lassoed.OneObject()))
                    initial = text->GetText();
            const bool stored = ReadPrefLong(kPasteNamePreference, 1, kGeneralSection) != 0;
            NameToStructureDialog dialog(initial, stored);
            if (dialog.DoModal(nullptr) == 2)
                throw MacError(kCancelled);
            name = Trimmed(dialog.GetName());
            State().lastName = name;
            pasteBelow = dialog.GetPasteName();
            if (pasteBelow != stored) {
                WritePref(kPasteNamePreference, pasteBelow ? 1 : 0, kGeneralSection);
                WriteDirtyPreferences();
            }
        }
        if (name.empty())
            name = " ";
        PasteNameAsStruct(*page, name, pasteBelow);
        return 0;
    } catch (const MacError& error) {
        return error.GetCode();
    } catch (const std::exception& error) {
        return AppStringErr(error.what());
    } catch (...) {
        // Not a std::exception: it has no text to pass on.
        return -50;
    }
}

EnableStatus EnableIfNameToStructLexiconAvailable(EnableVisitor* visitor)
{
    if (!IsNameToStructAvailable())
        return kHidden;
    return visitor != nullptr && visitor->GetDocument() != nullptr ? kEnabled : kDisabled;
}

EnableStatus EnableIfNameToStructPasteable(EnableVisitor* visitor)
{
    const EnableStatus available = visitor->TestCallback(EnableIfNameToStructLexiconAvailable);
    if ((available == kEnabled || available == kEnabledUncached) && visitor->IsClickingInATemplate())
        return kDisabled;
    return available;
}

void RegisterNameToStructureCommands()
{
    // The handler registers itself and lives as long as the program.
    new OSErrCommandHandlerDoc(kConvertNameToStructure, "convertNameToStructure", InsertStructByName,
                               EnableIfNameToStructPasteable, nullptr);
}

void ResetNameToStructureFrontEndForTesting()
{
    State() = FrontEndState();
    ResetNameToStructForTesting();
}
