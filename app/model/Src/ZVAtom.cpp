// The atom's model: fields, type changes with their undo steps, the small setters, groups and
// page membership.

#include "ZVAtom.h"

#include "CMultiCenterNode.h"
#include "Document.h"
#include "Page.h"
#include "SequenceHandler.h"
#include "ZVAtomUndo.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVObjectUndo.h"
#include "ZVText.h"
#include "ZVXDrawingSettings.h"
#include "ZvPreferenceService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include <algorithm>

// Display values 0 to 6 index the table, so 2 gives 8; a value outside it, such as -1 or 7, gives
// kAtomLabelAuto instead of reading past the end.
std::int32_t ConvertZVXLabelDisplay(std::int32_t display)
{
    static constexpr std::int32_t kTypes[] = {15, 7, 8, 9, 13, 14, 126};
    return display >= 0 && display <= 6 ? kTypes[display] : kAtomLabelAuto;
}

// Types other than the six listed come back as 0, so the result cannot tell those apart.
std::int32_t ConvertZelvaneAtomType(std::int32_t type)
{
    switch (type) {
    case kAtomLabelLeft:
        return 1;
    case kAtomLabelCentered:
        return 2;
    case kAtomLabelRight:
        return 3;
    case kAtomLabelAbove:
        return 4;
    case kAtomLabelBelow:
        return 5;
    case kAtomLabelBest:
        return 6;
    default:
        return 0;
    }
}

ZVAtom::ZVAtom(Page* page)
    : ZVObject(page)
{
}

// Before the atom goes, pointers to it held elsewhere are cleared and its label is settled
// according to who owns it.
ZVAtom::~ZVAtom()
{
    // The page keeps a plain pointer to the last labelled atom, which would dangle after this.
    if (Page* page = GetPage(); page != nullptr && page->GetLastLabelledAtom() == this)
        page->SetLastLabelledAtom(nullptr);
    // A label that is not marked deleted is owned by the atom and dies with it.
    if (ZVText* label = GetLabel(); label != nullptr) {
        if (!label->IsDeleted())
            delete label;
        else if (label->GetLabelAtom() == this)
            // A deleted label belongs to the undo step that holds it, which may outlive this atom.
            label->SetLabelAtom(nullptr);
    }
}

// A label object with empty text counts as no label here, whereas SetType tests the pointer alone
// and drops empty labels as well.
bool ZVAtom::IsLabeled() const { return GetLabel() != nullptr && !GetLabel()->GetText().empty(); }

// Of the connection kinds just these four count; a terminus, a polymer bead or a residue-like mark
// has the same atom type but is no attachment point.
bool ZVAtom::IsAttachmentPoint() const
{
    return m_type == kAtomExternalConnection &&
        (m_connection == kConnectionUnspecified || m_connection == kConnectionDiamond ||
         m_connection == kConnectionStar || m_connection == kConnectionWavy);
}

// Compares with freshly built query fields, so a field set back to its default value no longer
// counts as used.
bool ZVAtom::UsesProperties() const { return !(m_query == QueryFields{}); }

void ZVAtom::SetDefaultProperties() { m_query = QueryFields{}; }

ZVAtom* ZVAtom::OtherAtom(const ZVBond* bond) const { return bond ? bond->OtherAtom(this) : nullptr; }

// The caller must have checked that there is a label and recorded the undo step first, because
// m_label is used unchecked and is null afterwards.
void ZVAtom::DropLabelForType()
{
    ZVText* label = m_label;
    label->Delete();
    m_label = nullptr;
    // Without undo nothing holds the deleted label any more.
    if (IsUndoDisabled())
        delete label;
}

// Changes the type and connection kind together: it settles the request, records undo while the
// old values still stand, drops a label the new type cannot carry, and then stores and redraws.
// The order matters, since each undo step takes its values from the atom as it is when the step is
// made.
void ZVAtom::SetType(std::int32_t newType, std::int32_t connection)
{
    // 1. Connection-point requests "t" to "}" ask for kind 1 to 10.
    std::int32_t target = newType;
    std::int32_t kind = connection;
    // A request of 124, for instance, becomes kAtomExternalConnection with kind 124 - 115 = 9, and
    // the connection argument is ignored.
    if (newType >= 116 && newType <= 125) {
        target = kAtomExternalConnection;
        kind = newType - 115;
    }
    // An external request goes on even when the type stays the same, because the kind may still
    // differ.
    const bool external = target == kAtomExternalConnection;
    if (target == m_type && !external)
        return;

    // 2. Hydrogen marks and connection points change what the atom is chemically.
    if (m_type == kAtomHydrogenDot || m_type == kAtomHydrogenDash || target == kAtomHydrogenDot ||
        target == kAtomHydrogenDash)
        ChemistryChanged();
    // Changing just the kind of an existing connection point also counts as a chemical change, as
    // the old type is external too.
    if (target != m_type && (m_type == kAtomExternalConnection || external))
        ChemistryChanged();

    // 3. While undo replays, the lasso follows the type back.
    Document* document = DocumentOf(this);
    // Remembered here because the steps below must not record new undo values while old ones are
    // being put back.
    const bool replaying = IsUndoing();
    if (replaying) {
        if (ZvServices::Tools()->GetCurrentTool() == 6 && m_type == kAtomPlain && !IsAnythingLassoed())
            SetLassoed(true);
        else if (target == kAtomPlain && IsAnythingLassoed() && GetLabel() == nullptr &&
                 std::any_of(GetBonds().begin(), GetBonds().end(),
                             [](const ZVBond* bond) { return !bond->IsAnythingLassoed(); }))
            SetLassoed(false);
    }

    // Tests the label pointer, so a label with empty text is dropped too. The label display types
    // are not in this list and keep it.
    const bool dropsLabel = GetLabel() != nullptr &&
        (target == kAtomPlain || target == kAtomHydrogenDot || target == kAtomHydrogenDash || external);
    if (dropsLabel) {
        // 4. The label goes, and bonds that met the same neighbour character twice become one.
        if (target == kAtomPlain && document != nullptr && document->UndoLabel() == kUndoLabelNothing)
            document->SetUndoLabel(kUndoLabelLabelAndParser);
        // Recorded before the label is dropped, while the atom still points to it; afterwards
        // there would be no label left for the step to find.
        UndoByObject(std::make_unique<UndoChangeAtomType>(this));
        DropLabelForType();
        bool deleted = true;
        // Deleting a bond changes the list being walked, so the search starts again from the first
        // bond after each deletion and ends with a pass that finds no duplicate.
        while (deleted) {
            deleted = false;
            for (std::size_t i = 0; i < GetBonds().size() && !deleted; ++i) {
                ZVBond* p = GetBonds()[i];
                ZVAtom* neighbour = OtherAtom(p);
                for (std::size_t j = i + 1; j < GetBonds().size(); ++j) {
                    ZVBond* q = GetBonds()[j];
                    // Attachment -1 and attachment 0 are treated as the same place. Two bonds to
                    // one neighbour at -1 and 0 are therefore duplicates, while bonds at 0 and 2
                    // both stay.
                    if (OtherAtom(q) == neighbour &&
                        std::max(0, p->AttachmentAt(neighbour)) == std::max(0, q->AttachmentAt(neighbour))) {
                        q->Delete();
                        deleted = true;
                        break;
                    }
                }
                if (!deleted) {
                    // The bond's own step is taken before the reset, so undo can bring back the
                    // character it was attached to in the dropped label.
                    p->UndoByObject(std::make_unique<UndoBondProperties>(p));
                    p->SetAttachmentAt(this, -1);
                }
            }
        }
    } else if (m_type == kAtomMultiCenter) {
        // 5. Leaving a multi-centre node keeps its values in one step.
        if (!replaying) {
            // Made before m_type is overwritten further down, and left out during replay, where
            // the step being replayed already holds the values.
            UndoByObject(std::make_unique<UndoAtomType>(this));
            if (document != nullptr)
                document->SetUndoLabel(kUndoLabelMultiCenterType);
            Modified();
        }
    } else {
        if (document != nullptr && document->UndoLabel() == kUndoLabelNothing && target == kAtomPlain)
            document->SetUndoLabel(kUndoLabelLabelAndParser);
        if (!IsUndoDisabled())
            UndoByObject(std::make_unique<UndoChangeAtomType>(this));
        Modified();
    }

    // 6. An attachment-style kind needs an atom with at most one bond.
    const bool refused = external && GetBonds().size() >= 2 && kind != kConnectionPolymerBead && kind <= 5;
    // With two or more bonds, kinds up to 5 are turned down and the atom keeps its type and kind;
    // the polymer bead and kinds above 5, such as the terminus request 124 (kind 9), are accepted
    // with any number of bonds.
    if (!refused) {
        m_type = target;
        m_connection = kind;
    }
    // 7. A connection request renumbers the group and clears the query fields.
    // While undo replays, the recorded properties step puts the query fields back, and a reset
    // here would undo that.
    if (external) {
        InvalidateRank();
        if (!replaying) {
            UndoByObject(std::make_unique<UndoAtomProperties>(this));
            SetDefaultProperties();
        }
    }
    // A label that survived the change must work out its lines again for the new type.
    if (GetLabel() != nullptr)
        GetLabel()->ResetLineStarts();
    Invalidate();
    if (!IsUndoing()) {
        // Checking the alpha bonds is left out while updates are deferred, that is while
        // gDeferUpdate is not zero.
        if (gDeferUpdate == 0)
            ValidateAlphaBonds();
        Modified();
    }
    if (IsAnythingLassoed())
        if (Page* page = GetPage())
            page->LassoedOnly().Invalidate();
}

// The label holds a colour of its own, so it must be told separately or it would keep the old one.
void ZVAtom::SetColor(const ZVColor& color)
{
    ZVObject::SetColor(color);
    if (IsLabeled())
        GetLabel()->SetColor(color);
}

// The stereo descriptors are shown: in a view-only document by preference, else by setting.
static bool AtomStereoShowing(const ZVAtom& atom)
{
    const Page* page = atom.GetPage();
    const Document* document = page ? page->GetDocument() : nullptr;
    if (document != nullptr && document->IsViewOnly())
        return ZvServices::Preferences()->GetPrefBool("showStereoViewOnly");
    return atom.GetDrawSetting(kZVXProp_ShowAtomStereo).AsBool();
}

// Stores the descriptor but redraws only when the visible text can change, so that assigning
// descriptors to many atoms stays cheap.
void ZVAtom::SetCIPStereo(std::int32_t descriptor)
{
    const auto noText = [](std::int32_t d) { return d == 0 || d == 1 || d == 6; };
    bool redraw = AtomStereoShowing(*this);
    // Descriptors 0, 1 and 6 show no text. Going from 0 to 1 needs no redraw, while going from 2
    // to 0 does, because the old text has to disappear.
    if (noText(m_cip))
        redraw = redraw && !noText(descriptor);
    if (descriptor == m_cip)
        return;
    if (!IsUndoDisabled())
        UndoByObject(std::make_unique<UndoAtomProperties>(this));
    if (redraw)
        Modified();
    m_cip = descriptor;
    // A descriptor other than 0 takes the atom off the page's list of changed chemistry; 0 leaves
    // it there.
    if (descriptor != 0)
        if (Page* page = GetPage())
            page->ChangedChemistry().erase(this);
    if (redraw) {
        Invalidate();
        Validate();
    }
}

// An equal text returns before any undo step is made, so repeated calls leave no empty steps
// behind.
void ZVAtom::SetAtomNum(const std::string& text)
{
    if (text == m_atomNum)
        return;
    UndoByObject(std::make_unique<UndoSetAtomNum>(this));
    m_atomNum = text;
    // An empty number has nothing to show, so its display setting is switched off along with it.
    if (text.empty())
        SetDrawSetting(kZVXProp_ShowAtomNumber, ZVVariant(false));
}

void ZVAtom::SetResidueID(const std::string& text)
{
    // The annotation is written before the comparison, so it is brought in line even when the
    // stored ID already matches.
    if (IsResidue())
        SetAnnotation("Residue", text);
    if (text == m_residueID)
        return;
    UndoByObject(std::make_unique<UndoSetResidueID>(this));
    m_residueID = text;
    if (text.empty())
        SetDrawSetting(kZVXProp_ShowResidueID, ZVVariant(false));
}

// Tells whether a setting has an effect on this atom in its present type. Where a name follows a
// return, it belongs to the case just above that return.
bool ZVAtom::ValidSetting(ZVXDatumID id) const
{
    switch (static_cast<int>(id)) {
    case 769:  // color
    case 2051:  // ChainAngle
    case 2056:  // MarginWidth
    case 2074:  // LabelFont
    case 2076:  // LabelSize
    case 2078:  // LabelFace
    case 1084:  // ShowAtomNumber
    case 2088:  // AminoAcidTermini
    case 2089:
        return true;  // ShowSequenceTermini
    case 2055:  // LineWidth
        return m_type == kAtomHydrogenDot || m_type == kAtomHydrogenDash || m_type == kAtomExternalConnection ||
            m_type == kAtomMultiCenter;
    case 2053:  // BondLength
    case 2054:
        return m_type == kAtomExternalConnection;  // BoldWidth
    case 1082:  // ShowAtomQuery
    case 1083:  // ShowAtomStereo
    case 1093:  // ShowAtomEnhancedStereo
    case 1090:  // ShowTerminalCarbonLabels
    case 1091:  // ShowNonTerminalCarbonLabels
    case 1092:
        return !IsResidue();  // HideImplicitHydrogens
    case 1098:
        return IsResidue();  // ShowResidueID
    default:
        return false;
    }
}

bool ZVAtom::SurvivesWithNoBonds() const
{
    if (m_survivesWithoutBonds)
        return true;
    // A label settles the answer. It keeps the atom unless ShowTerminalCarbonLabels is on and the
    // atom is a plain carbon; the cast is needed because IsPlainCarbon is not const, and it runs
    // only when the setting is on.
    if (IsLabeled())
        return !GetDrawSetting(kZVXProp_ShowTerminalCarbonLabels).AsBool() ||
            !const_cast<ZVAtom*>(this)->IsPlainCarbon();
    return m_type == kAtomMultiCenter;
}

// Brings both atoms into one group by moving the members of the smaller group into the larger,
// which keeps the number of undo steps low.
void ZVAtom::MergeGroups(ZVAtom* other)
{
    if (other == nullptr)
        return;
    ZVGroupLikeThing* mine = GetOwnGroup();
    ZVGroupLikeThing* theirs = other->GetOwnGroup();
    if (mine == nullptr) {
        // If neither atom has a group, this passes null.
        SetGroupWithUndo(theirs);
        return;
    }
    if (theirs == nullptr || mine == theirs)
        return;
    ZVGroupLikeThing* from = mine;
    ZVGroupLikeThing* into = theirs;
    // With 5 members here and 2 there, the two move into this atom's group. On a tie this atom's
    // group moves into the other's.
    if (theirs->GetMemberCount() < mine->GetMemberCount())
        std::swap(from, into);
    ZVObjectSet<ZVObject*> members;
    // The members are collected first, because reassigning them changes the group that is being
    // emptied.
    from->GetAllContainedObjects(members);
    for (ZVObject* member : members)
        if (member->GetOwnGroup() == from)
            member->SetGroupWithUndo(into);
}

// An attachment point's rank depends on its group, so a change of group also redraws the mark;
// other atoms need no more than the base class does.
void ZVAtom::SetGroupWithUndo(ZVGroupLikeThing* group)
{
    ZVObject::SetGroupWithUndo(group);
    if (!IsAttachmentPoint())
        return;
    if (!IsUndoing())
        ModifiedAttachment();
    Invalidate();
}

// Takes the atom off the page's list without deleting it. The document's hot-key pointer is
// cleared as well, so that keys no longer act on an atom that has left the page.
void ZVAtom::RemoveFromPage()
{
    Page* page = GetPage();
    if (page == nullptr)
        return;
    auto& atoms = page->Atoms();
    atoms.erase(std::remove(atoms.begin(), atoms.end(), this), atoms.end());
    if (Document* document = page->GetDocument(); document != nullptr && document->GetHotKeyObject() == this)
        document->SetHotKeyObject(nullptr);
}

void ZVAtom::AddToPage(Page& page) { page.InsertObject(this); }

void ZVAtom::SetPaletteTool() const { ZvServices::Tools()->SetLastTool(2, 0); }
