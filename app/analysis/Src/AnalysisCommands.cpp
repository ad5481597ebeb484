/*
 * Menu commands that add, toggle and link chemical property texts, together with the callbacks
 * that enable and tick their menu items. RegisterAnalysisCommands ties each id to a handler, an
 * enable callback and, where it has one, a selection callback. The value 2 from a selection
 * callback is what Marked tests for, and a toggling handler then removes instead of adding. New
 * texts go through AddTextDisplayPropertyBelow, which extends a text with the same basis before it
 * makes and places a new one. Handlers rewrite the lasso as they work, so the tick has to be read
 * before that.
 */
#include "AnalysisCommands.h"

#include "CwAlert.h"
#include "Document.h"
#include "EnableVisitor.h"
#include "ErrorReporting.h"
#include "Page.h"
#include "TextEnabling.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZvAnalysisService.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvTextObjectService.h"
#include "ZvViewService.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <vector>

namespace {

constexpr CommandNumber kSelectLinkedObjects = 464;
constexpr CommandNumber kInterpretChemically = 487;
constexpr CommandNumber kSetTextAutoUpdate = 488;
constexpr CommandNumber kInsertChemicalName = 1280;
constexpr CommandNumber kInsertMolecularWeight = 1281;
constexpr CommandNumber kInsertExactMass = 1282;
constexpr CommandNumber kInsertChemicalFormula = 1283;
constexpr CommandNumber kInsertElementalAnalysis = 1284;
// The id 1285 between this one and the one before has no constant; ContextAnalysisMenu refuses it
// by number.
constexpr CommandNumber kInsertMassToCharge = 1286;
constexpr CommandNumber kInsertCompleteAnalysis = 1287;
constexpr CommandNumber kTextHasChemicalProperties = 1288;

constexpr const char* kUnknownKind = "This is an unknown property type.";

// Null when the property is of another class or the pointer itself is null, since dynamic_cast
// passes null through; the callers test the result before using it.
ZVChemicalPropertyObject* Concrete(ZVChemicalProperty* property)
{
    return dynamic_cast<ZVChemicalPropertyObject*>(property);
}

// The kinds an insert command adds; empty for an id that inserts none.
PropertyKinds KindsOf(CommandNumber command)
{
    // Asked once for two cases: without the naming engine the name command yields an empty set,
    // and the complete analysis yields five kinds instead of six.
    const bool naming = ZvServices::Analysis()->IsStructToNameAvailable();
    switch (command) {
    case kInsertChemicalName:
        return naming ? PropertyKinds{kPropertyName} : PropertyKinds{};
    case kInsertMolecularWeight:
        return {kPropertyMolWeight};
    case kInsertExactMass:
        return {kPropertyExactMass};
    case kInsertChemicalFormula:
        return {kPropertyFormula};
    case kInsertElementalAnalysis:
        return {kPropertyAnalysis};
    case kInsertMassToCharge:
        return {kPropertyMOverZ};
    case kInsertCompleteAnalysis: {
        PropertyKinds all{kPropertyFormula, kPropertyExactMass, kPropertyMolWeight, kPropertyMOverZ, kPropertyAnalysis};
        if (naming)
            all.insert(kPropertyName);
        return all;
    }
    default:
        return {};
    }
}

Document* DocumentOfSelection(const ZvSelection& selection)
{
    Page* page = selection.GetPage();
    return page != nullptr ? page->GetDocument() : nullptr;
}

// Whether the command's menu item shows its tick for the selection now.
bool Marked(const ZvSelection& selection, CommandNumber command)
{
    // The front document is preferred, and the selection's own document is used only when there is
    // none. With neither, the command counts as not ticked, so a toggling handler takes its adding
    // path.
    Document* document = ZvServices::View()->FrontDocument();
    if (document == nullptr)
        document = DocumentOfSelection(selection);
    if (document == nullptr)
        return false;
    EnableVisitor visitor(document, selection.GetPage(), nullptr);
    TempEnableable item(command);
    // Only the full tick counts. A mixed state of 1, as SelectIfSelectedPropertyActive gives for
    // one active and one inactive property, reads as unmarked here.
    return visitor.FindStatus(&item).selection == 2;
}

void LassoObjects(Document& document, const ZVObjectSet<ZVObject*>& objects)
{
    // Clearing first makes the given set the whole lasso; without this, objects lassoed earlier
    // would stay in it.
    document.NothingLassoed();
    for (ZVObject* object : objects)
        object->SetLassoed(true);
}

// Selected captions and labels that take the interpretation setting, not property displays.
std::vector<ZVText*> InterpretableTexts(const ZvSelection& selection, bool withDisplays)
{
    // Titles and atom labels are both searched, and a text that refuses the interpretation setting
    // is skipped. With withDisplays false, a text carrying a chemical property is left out too, so
    // its setting does not sway ShouldInterpretChemically.
    std::vector<ZVText*> texts;
    for (const auto* set : {&selection.RefreshCachedTitles(), &selection.RefreshCachedAtomLabels()})
        for (ZVText* text : *set)
            if (text->ValidSetting(kZVXProp_InterpretChemically) &&
                (withDisplays || GetChemicalProperty(*text) == nullptr))
                texts.push_back(text);
    return texts;
}

// Filters by class and by IsSupported, so callers can use the results without null checks. The
// pointers are not owned by the vector and go stale if a property is deleted meanwhile.
std::vector<ZVChemicalPropertyObject*> Supported(const std::set<ZVChemicalProperty*>& properties)
{
    std::vector<ZVChemicalPropertyObject*> supported;
    for (ZVChemicalProperty* p : properties)
        if (ZVChemicalPropertyObject* property = Concrete(p); property != nullptr && property->IsSupported())
            supported.push_back(property);
    return supported;
}

}  // namespace

// ---- enabling ----

EnableStatus EnableIfAtomsSelected(EnableVisitor* visitor)
{
    // A null visitor is accepted and gives kDisabled, just as a missing selection or one without
    // atoms does.
    const ZvSelection* selection = visitor != nullptr ? visitor->GetActiveSelection(true) : nullptr;
    return selection != nullptr && !selection->RefreshCachedAtoms().empty() ? kEnabled : kDisabled;
}

EnableStatus EnableIfStructToNameWorksOnSelection(EnableVisitor* visitor)
{
    // The engine is checked first, so without it the item is disabled even when atoms are
    // selected.
    if (!ZvServices::Analysis()->IsStructToNameAvailable())
        return kDisabled;
    return EnableIfAtomsSelected(visitor);
}

EnableStatus EnableIfHasASupportedProperty(EnableVisitor* visitor)
{
    // No property at all hides the item, while properties that are all unsupported leave it
    // visible but disabled.
    const auto& properties = visitor->GetChemicalProperties();
    if (properties.empty())
        return kHidden;
    return Supported(properties).empty() ? kDisabled : kEnabled;
}

EnableStatus EnableIfBasisSetSelectable(EnableVisitor* visitor)
{
    // One label property that is active or unsupported is enough. If all are inactive and
    // supported, or there are none, the item is hidden rather than disabled.
    for (ZVChemicalProperty* property : visitor->GetLabelChemicalProperties())
        if (property->IsActive() || !property->IsSupported())
            return kEnabled;
    return kHidden;
}

EnableStatus EnableIfAnalysisMenuAppropriate(EnableVisitor* visitor)
{
    // Both enabled statuses are accepted below; comparing with kEnabled alone would hide the menu
    // for the uncached one. Atoms are not enough by themselves, since a supported property has to
    // be there as well.
    const EnableStatus atoms = visitor->TestCallback(EnableIfAtomsSelected);
    if ((atoms == kEnabled || atoms == kEnabledUncached) && !Supported(visitor->GetChemicalProperties()).empty())
        return kEnabled;
    return kHidden;
}

EnableStatus EnableIfSelectionIncludesOptionallyInterpretableText(EnableVisitor* visitor)
{
    const ZvSelection* selection = visitor->GetActiveSelection(false);
    if (selection == nullptr)
        return kDisabled;
    // Property displays count here, though ShouldInterpretChemically leaves them out. A selection
    // of displays alone therefore enables the item but shows it without a tick.
    return InterpretableTexts(*selection, true).empty() ? kDisabled : kEnabled;
}

SelectionResult SelectIfSelectedPropertyActive(EnableVisitor* visitor, CommandNumber, EnableStatus status)
{
    int live = 0;
    int still = 0;
    // Unsupported properties enter neither count. Three active and none inactive give 2, two
    // active and one inactive give 1, and no active one gives 0, which is also the answer when
    // there are no properties.
    for (ZVChemicalPropertyObject* property : Supported(visitor->GetChemicalProperties()))
        ++(property->IsActive() ? live : still);
    return {status, live != 0 && still == 0 ? 2 : live != 0 ? 1 : 0};
}

SelectionResult SelectIfGivenChemicalPropertyActive(EnableVisitor* visitor, CommandNumber command, EnableStatus status)
{
    const PropertyKinds wanted = KindsOf(command);
    // The empty set has to be caught here: std::includes finds an empty range in any other, so the
    // command would be ticked for the first active property.
    if (wanted.empty())
        return {status, 0};
    // One active property has to hold all wanted kinds by itself; kinds spread over two texts do
    // not add up. A text with formula and exact mass ticks the exact mass command, but not the
    // complete analysis, which wants at least five kinds.
    for (ZVChemicalPropertyObject* property : Supported(visitor->GetChemicalProperties())) {
        if (!property->IsActive())
            continue;
        const PropertyKinds& has = property->GetKinds();
        // std::includes needs both ranges sorted in the same order, so PropertyKinds has to remain
        // an ordered set.
        if (std::includes(has.begin(), has.end(), wanted.begin(), wanted.end()))
            return {status, 2};
    }
    return {status, 0};
}

SelectionResult SelectIfShowingCaptionChemicalInterpretation(EnableVisitor* visitor, CommandNumber, EnableStatus status)
{
    const ZvSelection* selection = visitor->GetActiveSelection(false);
    // Both non-zero answers tick the item, so a mixed selection (45) looks the same as one that is
    // all on (18).
    return {status, selection != nullptr && ShouldInterpretChemically(*selection) != 0 ? 2 : 0};
}

// ---- commands ----

void CaptionChemicalPropertiesHandler(const ZvSelection& selection, CommandNumber command)
{
    // The tick is read once before the loops, so that an event handled by the first property
    // cannot flip the direction for the later ones.
    const bool marked = Marked(selection, command);
    const ZVObjectSet<ZVText*> captions = selection.RefreshCachedTitles();
    for (ZVText* caption : captions) {
        // Copy: a property may leave the caption's registry while it runs.
        const ZVObjectSet<ZVChemicalProperty*> properties = caption->GetProperties();
        for (ZVChemicalProperty* p : properties) {
            // An earlier property's event may have deleted the caption; its remaining properties
            // are then left alone and the loop moves on to the next caption.
            if (caption->IsDeleted())
                break;
            if (ZVChemicalPropertyObject* property = Concrete(p))
                property->ProcessEvent(selection, marked, command);
        }
    }
}

CommandStatus ContextAnalysisMenu(const ZvSelection& selection, CommandNumber command)
{
    // Read before the linked objects are selected further down, because that step can change the
    // lasso and with it the state the tick is computed from.
    const bool marked = Marked(selection, command);
    // Accepted ids run from 1280 to 1287 without 1285; others end with an error before anything on
    // the page changes.
    if (command < kInsertChemicalName || command > kInsertCompleteAnalysis || command == 1285)
        return AppStringErr(kUnknownKind);
    // Empty for the name while the naming engine is not installed: nothing can be made then.
    const PropertyKinds kinds = KindsOf(command);
    const bool oneCaption = selection.RefreshCachedTitles().size() == 1;
    // With a single selected caption, its properties handle the select-linked-objects event first,
    // so that the page's lasso read further down already reflects the result.
    if (oneCaption)
        CaptionChemicalPropertiesHandler(selection, kSelectLinkedObjects);
    Page* page = selection.GetPage();
    if (page == nullptr)
        return AppStringErr("Error: Property could not be created.");
    // Counted before the target is built, as the measure against which the end of the function
    // decides whether to lasso again.
    const std::size_t lassoed = page->LassoedOnly().RefreshCachedObjects().size();
    ZVObjectSet<ZVObject*> target;
    for (ZVObject* object : selection.RefreshCachedObjects()) {
        // Objects already gathered through an earlier member of their group are skipped. With A
        // and B in one group, A brings in B, and B then needs no walk of its own.
        if (target.count(object) != 0)
            continue;
        target.insert(object);
        object->GetObjectsInSameGroup(&target, false);
    }
    bool added = false;
    // Copy: removing the last kind deletes a property.
    const std::vector<ZVChemicalPropertyObject*> properties = Supported(std::set<ZVChemicalProperty*>(
        selection.RefreshCachedProperties().begin(), selection.RefreshCachedProperties().end()));
    // The tick sets one direction for the whole run: unmarked adds each missing kind, marked
    // removes each present one. Exact mass, when ticked, is taken out of a text with formula and
    // exact mass, and the formula stays.
    for (ZVChemicalPropertyObject* property : properties) {
        for (const ZVXChemicalPropertyType kind : kinds) {
            const bool has = property->GetKinds().count(kind) != 0;
            if (!marked && !has) {
                property->AddPropertyType(kind);
                added = true;
            } else if (marked && has) {
                // Removing its last kind deletes the text (and may free it).
                const bool last = property->GetKinds().size() == 1;
                property->RemovePropertyType(kind);
                // The inner loop has to stop here, since its next turn would call GetKinds on a
                // property that may be gone. The other properties in the copied list are still
                // handled.
                if (last)
                    break;
            }
        }
    }
    // A new text is made only when the command is unticked and no selected property took a kind.
    // An empty set of kinds also ends here with the error, since AddTextDisplayPropertyBelow
    // returns null for it.
    if (!marked && !added && AddTextDisplayPropertyBelow(kinds, page->LassoedOnly(), nullptr) == nullptr)
        return AppStringErr("Error: Property could not be created.");
    // Lassoes the whole target again when its size differs, for instance when 3 lassoed objects
    // grew to a group of 5, or when the caption step ran. Otherwise equal sizes are taken to mean
    // the same objects, and the lasso stays.
    if (lassoed != target.size() || oneCaption)
        if (Document* document = page->GetDocument())
            LassoObjects(*document, target);
    return 0;
}

short ShouldInterpretChemically(const ZvSelection& selection)
{
    bool on = false;
    bool off = false;
    // Each text sets one of the two flags. The result is 18 when all are on, 45 when some are on
    // and some off, and 0 when all are off or no text qualifies.
    for (const ZVText* text : InterpretableTexts(selection, false))
        (text->GetDrawSetting(kZVXProp_InterpretChemically).AsBool() ? on : off) = true;
    if (on && off)
        return 45;
    return on ? 18 : 0;
}

void InterpretChemically(const ZvSelection& selection)
{
    // Only a selection that is all on (18) is switched off. A mixed one (45) is switched on, so it
    // takes a second call to turn it off.
    ZvServices::TextObjects()->SetInterpretChemically(selection, ShouldInterpretChemically(selection) != 18);
}

// ---- placing texts ----

ZVChemicalPropertyObject* AddTextDisplayPropertyBelow(const PropertyKinds& requested, const ZvSelection& selection,
                                                      const PropertyText* text)
{
    // Null comes back when there is no page, no usable kind, or no new property could be made.
    // Otherwise the result is the first property extended or made, even if several were extended.
    Page* page = selection.GetPage();
    const PropertyImpls impls;
    PropertyKinds kinds;
    std::string unavailable;
    for (const ZVXChemicalPropertyType kind : requested) {
        const ChemicalPropertyImpl* impl = impls.Get(kind);
        // PropertyImpls::Get answers an unknown kind with the unspecified implementation, so this
        // test drops unknown kinds as well, without an alert.
        if (impl->GetPropertyType() == kPropertyUnspecified)
            continue;
        // An unavailable kind does not stop the others. Asked for formula and name without a
        // naming engine, the text gets the formula and the alert lists the name.
        if (impl->IsAvailable())
            kinds.insert(kind);
        else
            unavailable += " " +
                (page != nullptr ? page->GetDrawSetting(impl->GetLabelSetting()).AsString()
                                 : impl->GetPropertyMenuLabel());
    }
    if (!unavailable.empty())
        StringAlert(0, "The following properties are not available and will not be displayed:" + unavailable + ".",
                    page != nullptr ? page->GetDocument() : nullptr);
    if (kinds.empty() || page == nullptr)
        return nullptr;
    std::vector<ZVChemicalPropertyObject*> collected;
    // Taken as a copy, so the loop does not walk the selection's cached set while it changes the
    // properties.
    const ZVObjectSet<ZVChemicalProperty*> existing = selection.RefreshCachedProperties();
    for (ZVChemicalProperty* p : existing) {
        ZVChemicalPropertyObject* property = Concrete(p);
        // A text about a different set of objects, or one that is inactive, stays as it is. Each
        // match gets the kinds, not just the first one.
        if (property != nullptr && property->IsActive() && property->IsSupported() && property->EqualBasis(selection)) {
            property->AddPropertyTypes(kinds);
            collected.push_back(property);
        }
    }
    if (collected.empty()) {
        // Reached only when no existing text matched. The -1 stands for no existing display text,
        // as it does in MakeChemicalProperty of the analysis service.
        if (ZVChemicalPropertyObject* made = MakeZVChemicalProperty(*page, kinds, text, -1)) {
            // The text is centred under the selection: left 100 and right 180 give x 140, and y
            // starts at the bottom edge before PlaceTextBelowObj adds its gap.
            const ZVObject::Rect bounds = selection.GetActualObjectsRect();
            PlaceTextBelowObj(page, made->GetDisplay(),
                              ZVObject::Point((bounds.left + bounds.right) / 2, bounds.bottom, 0));
            made->AddBasisObjects(selection);
            collected.push_back(made);
        }
    }
    // When no fixed text was passed, the basis objects are entered in the page's set of changed
    // chemistry. The display itself, group-like objects and objects that have a parent are left
    // out.
    if (text == nullptr)
        for (ZVChemicalPropertyObject* property : collected)
            for (ZVObject* object : property->GetBasisObjects())
                if (object != property->GetDisplay() && dynamic_cast<ZVGroupLikeThing*>(object) == nullptr &&
                    object->GetParent() == nullptr)
                    page->ChangedChemistry().insert(object);
    return collected.empty() ? nullptr : collected.front();
}

ZVChemicalPropertyObject* AddTextDisplayPropertyBelow(ZVXChemicalPropertyType kind, const ZvSelection& selection,
                                                      const PropertyText* text)
{
    return AddTextDisplayPropertyBelow(PropertyKinds{kind}, selection, text);
}

void PlaceTextBelowObj(Page* page, ZVText* text, const qk::PointTemplate3D<double>& point)
{
    if (page == nullptr || text == nullptr)
        return;
    Document* document = page->GetDocument();
    // The guard lives until the function returns, so it covers the title defaults, both changes of
    // the wrap width and the update of the bounds.
    UndoDisabler quiet(document);
    qk::PointTemplate3D<double> at = point;
    // The gap grows with the label size: a size of 10 gives 10 / kScreenScale * 30. It is added to
    // y, which moves the text down from the point.
    at.y += page->GetDrawSetting(kZVXProp_LabelStyleSize).AsDouble() / kScreenScale * 15 * 2;
    ZvServices::TextObjects()->SetTitleDefaults(*text, at);
    text->SetJust(1);
    if (document != nullptr && page->GetScale() != nullptr) {
        const qk::RectTemplate<long> pane = document->GetDrawingPaneRect();
        const auto pixels = static_cast<long>(static_cast<double>(pane.right - pane.left) -
                                              ZvServices::Preferences()->GetPrefDouble("tolerance"));
        const DocScale& scale = *page->GetScale();
        // The pixel width is converted as the difference of two x coordinates, so that an origin
        // offset in the scale cancels out.
        text->SetWrapWidth(scale.CurToInternXCoord(pixels) - scale.CurToInternXCoord(0));
    }
    // Laid out at the pane's width, then free to grow again.
    (void)text->GetBounds();
    text->SetWrapWidth(0);
    text->ModifiedBounds();
}

ZVText* AddTitleBelow(Page* page, const PropertyText& text, const qk::PointTemplate3D<double>& point)
{
    if (page == nullptr)
        return nullptr;
    ZVText* caption = page->MakeZVTitle(nullptr, -1);
    if (caption == nullptr)
        return nullptr;
    // The text goes in before the styles, whose runs start at character positions in it. Both come
    // before the placement, which lays the caption out and needs its final content.
    caption->SetText(text.text, false);
    caption->SetStyles(text.styles);
    PlaceTextBelowObj(page, caption, point);
    return caption;
}

void SPasteAnalysisPropertiesForSelection(const ZvSelection* selection)
{
    // Each preference switches one kind on. The name has no entry, so this path does not add it.
    static const std::pair<const char*, ZVXChemicalPropertyType> kPreferences[] = {
        {"pastePropertyFormula", kPropertyFormula},   {"pastePropertyExactMass", kPropertyExactMass},
        {"pastePropertyMolWt", kPropertyMolWeight},   {"pastePropertyMOverZ", kPropertyMOverZ},
        {"pastePropertyAnalysis", kPropertyAnalysis},
    };
    PropertyKinds kinds;
    for (const auto& [key, kind] : kPreferences)
        if (ZvServices::Preferences()->GetPrefBool(key))
            kinds.insert(kind);
    // Without an enabled preference, a page and a writable document the function returns quietly,
    // with no alert to the user.
    if (kinds.empty() || selection == nullptr || selection->GetPage() == nullptr)
        return;
    Document* document = selection->GetPage()->GetDocument();
    if (document == nullptr || !document->Writable())
        return;
    ZVChemicalPropertyObject* property = AddTextDisplayPropertyBelow(kinds, *selection, nullptr);
    if (property == nullptr)
        return;
    // A part of a fragment gets a static text of exactly that part.
    if (!selection->RefreshCachedPartialFragments().empty()) {
        const ZvSetSelection part(selection->GetPage(), selection->RefreshCachedObjects(), false);
        property->SetupStaticDisplay(part);
    }
}

// Meant to be called once: each call allocates another set of handlers under the same ids.
void RegisterAnalysisCommands()
{
    // Each handler registers itself and lives as long as the program.
    new VoidCommandHandlerWhichobjCmd(kSetTextAutoUpdate, "setTextAutoUpdate", CaptionChemicalPropertiesHandler,
                                      EnableIfHasASupportedProperty, SelectIfSelectedPropertyActive);
    new VoidCommandHandlerWhichobjCmd(kSelectLinkedObjects, "selectLinkedObjects", CaptionChemicalPropertiesHandler,
                                      EnableIfBasisSetSelectable, nullptr);
    // ContextAnalysisMenu toggles by the tick, so each insert id is paired with
    // SelectIfGivenChemicalPropertyActive. Without a tick the command would only ever add.
    new OSErrCommandHandlerWhichobjCmd(kInsertExactMass, "insertExactMass", ContextAnalysisMenu, EnableIfAtomsSelected,
                                       SelectIfGivenChemicalPropertyActive);
    new OSErrCommandHandlerWhichobjCmd(kInsertMassToCharge, "insertMassToCharge", ContextAnalysisMenu,
                                       EnableIfAtomsSelected, SelectIfGivenChemicalPropertyActive);
    new OSErrCommandHandlerWhichobjCmd(kInsertMolecularWeight, "insertMolecularWeight", ContextAnalysisMenu,
                                       EnableIfAtomsSelected, SelectIfGivenChemicalPropertyActive);
    new OSErrCommandHandlerWhichobjCmd(kInsertChemicalFormula, "insertChemicalFormula", ContextAnalysisMenu,
                                       EnableIfAtomsSelected, SelectIfGivenChemicalPropertyActive);
    new OSErrCommandHandlerWhichobjCmd(kInsertElementalAnalysis, "insertElementalAnalysis", ContextAnalysisMenu,
                                       EnableIfAtomsSelected, SelectIfGivenChemicalPropertyActive);
    // The name needs the naming engine as well as atoms, hence an enable callback different from
    // the other insert commands.
    new OSErrCommandHandlerWhichobjCmd(kInsertChemicalName, "insertChemicalName", ContextAnalysisMenu,
                                       EnableIfStructToNameWorksOnSelection, SelectIfGivenChemicalPropertyActive);
    new OSErrCommandHandlerWhichobjCmd(kInsertCompleteAnalysis, "insertCompleteAnalysis", ContextAnalysisMenu,
                                       EnableIfAtomsSelected, SelectIfGivenChemicalPropertyActive);
    // Not an insert command: its id lies above the range ContextAnalysisMenu accepts. The part
    // with an effect is the enable callback, which shows or hides the item.
    new OSErrCommandHandlerWhichobjCmd(kTextHasChemicalProperties, "TextHasChemicalPropertiesDummy",
                                       ContextAnalysisMenu, EnableIfAnalysisMenuAppropriate, nullptr);
    new VoidCommandHandlerWhichobj(kInterpretChemically, "interpretChemically", InterpretChemically,
                                   EnableIfSelectionIncludesOptionallyInterpretableText,
                                   SelectIfShowingCaptionChemicalInterpretation);
    new VoidCommandHandlerWhichobj(229, "attachDataToObject", AttachDataMenu, EnableIfSelection, nullptr);
}
