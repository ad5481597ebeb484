// Typing a biopolymer: keys become residue atoms inserted into, or replacing residues of, a chain
// between two termini; typed residue labels are committed; residues are deleted and lines wrapped.

#include "SequenceEditor.h"

#include "CwAlert.h"
#include "DeferralGuards.h"
#include "Document.h"
#include "InputPolling.h"
#include "LabelParser.h"
#include "Page.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVChemicalProperty.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZvFrontEndService.h"
#include "ZvGuiModelService.h"
#include "ZvPlatformService.h"
#include "ZvTextLayoutService.h"
#include "ZvTextObjectService.h"
#include "ZvToolService.h"

#include "ZVXDrawingSettings.h"

#include <algorithm>
#include <cctype>

namespace {

// Two codes count as Return. IsReturn tests for both, so callers need not compare against either
// one.
constexpr char kEnter = 3;
constexpr char kReturn = 13;
constexpr char kBackTab = 25;
constexpr char kEscape = 26;
// Besides being a key of its own, this code is sent to the text editor in place of a typed tab,
// and to step past a selected label before a parenthesis is added.
constexpr char kRightArrow = 29;
constexpr char kEditDeleteKey = 127;
constexpr std::int16_t kEditOptionKey = 11;

bool IsReturn(char ch) { return ch == kEnter || ch == kReturn; }

bool OptionHeld() { return KB_TestKeyDown(kEditOptionKey); }

// Strips blanks, tabs and line ends from both ends. Text made up of nothing else gives an empty
// string, and that early return is what lets the second search below assume it finds a character.
std::string TrimmedEdited(const std::string& text)
{
    const std::size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

// The text split at "(" and ")", blanks skipped.
std::vector<std::string> Tokens(const std::string& text)
{
    // Empty pieces are dropped, so a caller can go by the token count. "Lys(Boc)" gives "Lys" and
    // "Boc", "Lys()" gives just "Lys", and blank text gives no tokens.
    std::vector<std::string> tokens;
    std::string token;
    for (const char c : text) {
        if (c == '(' || c == ')') {
            if (!TrimmedEdited(token).empty())
                tokens.push_back(TrimmedEdited(token));
            token.clear();
        } else {
            token += c;
        }
    }
    // The last piece has no parenthesis after it to push it, so plain text such as "Ala" reaches
    // the list here.
    if (!TrimmedEdited(token).empty())
        tokens.push_back(TrimmedEdited(token));
    return tokens;
}

// Without a document the length is 0, which makes the distances computed from it collapse to 0
// instead of failing.
double DocumentLength(const Document* document, ZVXDatumID id)
{
    return document != nullptr ? document->GetDrawSetting(id).AsDouble() : 0.0;
}

ZVText* LabelOf(const ZVAtom* atom) { return atom != nullptr ? atom->GetLabel() : nullptr; }

// The atom whose label is being typed in. Null covers three cases: no page, no open edit, and an
// edited text that is not an atom's label.
ZVAtom* EditedLabelAtom(const Page* page)
{
    const ZVText* edited = page != nullptr ? page->GetEditedText() : nullptr;
    return edited != nullptr ? dynamic_cast<ZVAtom*>(edited->GetLabelAtom()) : nullptr;
}

// Holds the current tool at the plain bond tool while atoms and bonds are made, so that the
// biopolymer tool's own reactions to new objects stay out of the way.
class PlainToolHold {
public:
    // The hold lasts as long as this object, so it has to be a named local. An unnamed temporary
    // would let go at the end of its own statement.
    PlainToolHold()
        : m_restore(ZvServices::FrontEnd()->StCurrentToolRestorer(3, 1))
    {
    }

private:
    std::shared_ptr<void> m_restore;
};

// Single bond of the chain: "Staggered", drawn straight on.
void MarkChainBond(ZVBond* bond)
{
    // Null is accepted so that the result of making a bond can be passed straight in.
    if (bond == nullptr)
        return;
    bond->SetConnectivity(kConnectivityStaggered);
    bond->SetDrawSetting(kZVXProp_ChainAngle, ZVVariant(180.0));
}

// Shared by the code in this source file. While it is set, UpdateBiopolymerResidueLabel returns at
// once, so a key or label report that arrives during a commit does not start a second one.
bool ResidueReentry = false;

// Holds the label re-entry guard up for a scope, as it was before on the way out.
class GuardResidueLabel {
public:
    // The earlier value is remembered because guards nest: UpdateBiopolymerResidueLabel holds one
    // while it calls EndBiopolymerEditing, which takes another. If the inner one simply cleared
    // the flag, the outer scope would lose its protection.
    GuardResidueLabel()
        : m_was(ResidueReentry)
    {
        ResidueReentry = true;
    }
    ~GuardResidueLabel() { ResidueReentry = m_was; }
    // A copy would put the old value back a second time, at the end of the wrong scope.
    GuardResidueLabel(const GuardResidueLabel&) = delete;
    GuardResidueLabel& operator=(const GuardResidueLabel&) = delete;

private:
    bool m_was;
};

}  // namespace

// A null document is allowed and leaves the page null too, which is why the methods below test
// both before use.
SequenceEditor::SequenceEditor(Document* document)
    : m_document(document)
    , m_page(document != nullptr ? document->GetMainPage() : nullptr)
{
}

SequenceEditor::~SequenceEditor() = default;

bool SequenceEditor::IsBiopolymerTool() const { return ZvServices::Tools()->GetCurrentTool() == kBiopolymerTool; }

// Asked of the tool service on each call and not cached, so a tool change between two keys is seen
// at once.
std::int16_t SequenceEditor::Subtype() const { return ZvServices::Tools()->GetCurrentToolSubType(); }

// ---- state ----

void SequenceEditor::SetActiveSequenceResidue(ZVAtom* residue)
{
    // Setting the same residue again costs no redraw.
    if (residue == m_active)
        return;
    // The old residue's surroundings are invalidated before the pointer changes, since
    // InvalidateHotKeySequence works from m_active. A deleted residue, or one no longer on a page,
    // is passed over.
    if (m_active != nullptr && m_active->GetPage() != nullptr && !m_active->IsDeleted())
        InvalidateHotKeySequence();
    m_active = residue;
    ZvServices::GuiModel()->App_InvalGUI();
}

void SequenceEditor::SetBiopolymerEditMode(int mode)
{
    // The mode is stored first and the marker redrawn whatever the tool is. The label work further
    // down applies just to the free text subtype with an active residue.
    m_editMode = mode;
    InvalidateHotKeySequence();
    if (m_active == nullptr || !IsBiopolymerTool() || Subtype() != kSeqFreeText)
        return;
    // Replace mode selects the active label so that the next key overwrites it. Insert mode goes
    // the other way and commits what has been typed so far.
    if (mode == kReplace) {
        if (ZVText* label = LabelOf(m_active))
            ZvServices::TextObjects()->SelectText(*label);
    } else {
        EndBiopolymerEditing(m_active);
    }
}

void SequenceEditor::InvalidateHotKeySequence() const
{
    if (m_active == nullptr || m_page == nullptr || m_active->GetPage() == nullptr)
        return;
    // The bounds are widened by 5 pixels while still in pixels, then converted, so the margin
    // looks the same at any zoom.
    const qk::RectTemplate<long> pixels = m_active->GetCurBounds();
    const DocScale* scale = m_active->GetScale();
    if (scale == nullptr)
        return;
    qk::RectTemplate<double> rect(scale->CurToInternYCoord(pixels.top - 5), scale->CurToInternXCoord(pixels.left - 5),
                                  scale->CurToInternYCoord(pixels.bottom + 5),
                                  scale->CurToInternXCoord(pixels.right + 5));
    // The area grows down and to the right by its own height. A rectangle with top 90, bottom 110
    // and right 200 becomes one with bottom 130 and right 220.
    const double height = rect.bottom - rect.top;
    rect.bottom += height;
    rect.right += height;
    m_page->InvalWindow(rect);
}

qk::RectTemplate<double> SequenceEditor::GetBounds() const
{
    // With no active residue the rectangle is a default one, so callers should not read it as a
    // place on the page.
    if (m_active == nullptr)
        return {};
    qk::RectTemplate<double> bounds = m_active->GetBounds();
    // The bonds are included, so the result reaches along the chain on both sides of the residue
    // and not just around its label.
    for (const ZVBond* bond : m_active->GetBonds()) {
        const qk::RectTemplate<double> b = bond->GetBounds();
        bounds.top = std::min(bounds.top, b.top);
        bounds.left = std::min(bounds.left, b.left);
        bounds.bottom = std::max(bounds.bottom, b.bottom);
        bounds.right = std::max(bounds.right, b.right);
    }
    return bounds;
}

// ---- keys ----

short SequenceEditor::DoHotKey(char ch)
{
    // A key is offered in a fixed order: free text editing, then special keys, then the one-key
    // residues. The return value tells the caller whether the key was taken, refused or not meant
    // for this tool.
    if (!IsBiopolymerTool())
        return kSeqNotBiopolymerTool;
    // An open edit on an atom label sends the key to text editing under the other subtypes as
    // well. Otherwise a letter typed into a label would add a residue.
    if (Subtype() == kSeqFreeText ||
        (m_document != nullptr && m_document->IsEditingTitle() && EditedLabelAtom(m_page) != nullptr))
        return EditBiopolymer(ch);
    if (ProcessSpecialKeys(ch) != 0)
        return kSeqHandled;
    std::string label;
    std::string text;
    std::int32_t type = kResidueAtomFree;
    // A key that stands for no residue in the current subtype is refused before anything in the
    // drawing is touched.
    if (!GetSequenceData(ch, label, text, type))
        return kSeqRefused;
    ProcessResidue(label, text, type);
    return kSeqHandled;
}

short SequenceEditor::ProcessSpecialKeys(char ch)
{
    // Return with Option must be tested before plain Return below, which would otherwise select
    // the chain instead of wrapping it. A result of 0 from this method means the key was not
    // special.
    if (IsReturn(ch) && OptionHeld()) {
        WrapSequence();
        return kSeqHandledQuietly;
    }
    if (ch == kEscape || IsReturn(ch)) {
        if (m_active != nullptr && m_document != nullptr) {
            // The selection takes in the whole fragment when there is one, and just the active
            // residue otherwise.
            ZVObjectSet<ZVObject*> objects;
            if (ZVFragment* fragment = m_active->GetFragment())
                fragment->GetAllContainedObjects(objects);
            else
                objects.insert(m_active);
            m_document->LassoObjectsInSet(objects, true);
        }
        return kSeqHandledQuietly;
    }
    if (ch == kBackTab) {
        // With nothing active there is no mode to switch, so the key is reported as not handled
        // and DoHotKey goes on to try it as a residue.
        if (m_active == nullptr)
            return 0;
        SetBiopolymerEditMode(m_editMode == kReplace ? kInsert : kReplace);
        return kSeqHandledQuietly;
    }
    if (ch == kEditDeleteKey) {
        OnDeleteKey();
        return kSeqHandledQuietly;
    }
    return 0;
}

short SequenceEditor::EditBiopolymer(char ch)
{
    ZvTextObjectService& texts = ZvServices::TextObjects().Get();
    const bool editing = m_document != nullptr && m_document->IsEditingTitle();
    // In replace mode a first key should overwrite the label, so the label is opened and selected
    // before the key is looked at.
    if (m_editMode == kReplace && !editing && m_active != nullptr)
        if (ZVText* label = LabelOf(m_active)) {
            label->SetEditable(true);
            texts.SelectText(*label);
        }
    // The editing state is asked for again and not taken from the variable above, because
    // selecting the label may just have opened an edit.
    if (m_document != nullptr && m_document->IsEditingTitle()) {
        if (ZVAtom* residue = EditedLabelAtom(m_page)) {
            if (residue == m_active) {
                // Keys for the active residue go through the label update, which knows the
                // committing keys. An atom that is no residue gets the plain text key instead.
                UpdateBiopolymerResidueLabel(residue, ch);
            } else if (residue->IsResidue()) {
                SetActiveSequenceResidue(residue);
                AutoComplete(residue->GetLabel(), false);
            } else {
                texts.TitleKey(*m_document, static_cast<unsigned char>(ch), false, false);
            }
            return kSeqHandled;
        }
        // The open edit belongs to some other text, not to an atom label. It is closed, and the
        // key is then treated as one for the chain.
        texts.EndDocumentEditing(*m_document);
        if (ch == kEditDeleteKey)
            return OnDeleteKey();
        if (ch == kEscape) {
            texts.EndDocumentEditing(*m_document);
            SetActiveSequenceResidue(nullptr);
            return kSeqHandled;
        }
    } else {
        if (m_active == nullptr)
            return kSeqHandled;
        if (ch == kEscape) {
            if (m_document != nullptr)
                texts.EndDocumentEditing(*m_document);
            SetActiveSequenceResidue(nullptr);
            return kSeqHandled;
        }
        if (ch == kEditDeleteKey)
            return OnDeleteKey();
        const ZVText* label = LabelOf(m_active);
        // A parenthesis after a peptide label longer than one letter adds to that label and does
        // not start a new residue. With "Lys" active, "(" is meant to lead to "Lys(".
        if (ch == '(' && m_active->IsPeptide() && label != nullptr && label->GetText().size() > 1) {
            texts.SelectText(*m_active->GetLabel());
            // The right arrow is sent after the selection and before the parenthesis, so that the
            // parenthesis follows the label text instead of replacing it.
            if (m_document != nullptr)
                texts.TitleKey(*m_document, kRightArrow, false, false);
            UpdateBiopolymerResidueLabel(m_active, '(');
            return kSeqHandled;
        }
    }
    if (IsReturn(ch) && OptionHeld())
        WrapSequence();
    // The cast is needed because isalnum is undefined for negative values, which a plain char can
    // hold for non-ASCII input.
    if (std::isalnum(static_cast<unsigned char>(ch)) != 0) {
        const UpdateDeferral defer;
        if (m_active == nullptr && m_document != nullptr)
            CreateSequenceTermini(m_document->GetHotKeyLastPoint());
        if (m_active == nullptr)
            return kSeqHandled;
        // A new residue is made by splitting a bond of the active one, so an active residue
        // without bonds leaves the drawing as it is.
        if (!m_active->GetBonds().empty()) {
            InsertResidue(std::string(1, ch), kResidueAtomFree);
            // InsertResidue has made the new residue the active one, so this fetches the new label
            // and not the one that was active when the key came in.
            if (ZVText* label = LabelOf(m_active)) {
                texts.SelectText(*label);
                if (m_page != nullptr && m_page->GetTextEditor() != nullptr)
                    ZvServices::TextLayout()->EditorDoChar(*m_page->GetTextEditor(), 4);
                AutoComplete(label, true);
            }
        }
    }
    return kSeqHandled;
}

void SequenceEditor::UpdateBiopolymerResidueLabel(ZVAtom* residue, char ch)
{
    // Committing a label can lead back to this method. The flag breaks that loop, and the guard
    // taken next sets it for the rest of the call.
    if (ResidueReentry || residue == nullptr)
        return;
    const GuardResidueLabel guard;
    // Space, Escape and Return finish the label and are not typed into it. Wrapping and clearing
    // the active residue wait until the commit is done, since the wrap count is taken from the
    // active residue.
    if (ch == ' ' || ch == kEscape || IsReturn(ch)) {
        EndBiopolymerEditing(residue);
        if (IsReturn(ch) && OptionHeld())
            WrapSequence();
        if (ch == kEscape)
            SetActiveSequenceResidue(nullptr);
        return;
    }
    if (m_document != nullptr)
        ZvServices::TextObjects()->TitleKey(*m_document, static_cast<unsigned char>(ch == '\t' ? kRightArrow : ch),
                                            false, false);
    // The closing parenthesis has already been typed into the label above, so the commit sees the
    // complete text, for example "Lys(Boc)".
    if (ch == ')')
        EndBiopolymerEditing(residue);
    else if (std::isalnum(static_cast<unsigned char>(ch)) != 0)
        AutoComplete(residue->GetLabel(), false);
}

// ---- residues ----

short SequenceEditor::ProcessResidue(std::string label, std::string text, std::int32_t type)
{
    // Label and text are taken by value because they may be rewritten here, before either is used.
    if (type == kResidueAtomPeptide)
        GetAminoAcidLabels(label, text);
    const UpdateDeferral defer;
    if (m_document == nullptr || m_page == nullptr)
        return kSeqHandled;
    qk::PointTemplate3D<double> p = m_document->GetHotKeyLastPoint();
    ZVObject* hot = m_document->GetHotKeyObject();
    if (m_document->IsEditingTitle()) {
        ZvServices::TextObjects()->EndDocumentEditing(*m_document);
    } else if (hot == nullptr && m_active == nullptr) {
        // Nothing is under the pointer and nothing is active, so a new chain starts at x 1000,
        // level with the centre the page reports.
        const qk::PointTemplate3D<double> centre = m_page->FindInterestingCenter();
        p = {1000.0, centre.y, centre.z};
    }
    auto* hotAtom = dynamic_cast<ZVAtom*>(hot);
    // The first key on an empty spot makes the two termini. The first of them becomes active, and
    // the residue is then inserted into the bond between them.
    if (IsBiopolymerTool() && hotAtom == nullptr && m_active == nullptr)
        CreateSequenceTermini(p);
    // The active residue wins over the atom under the pointer. The latter is used just when
    // nothing is active, and then it must be a residue.
    ZVAtom* target = m_active;
    if (target == nullptr) {
        if (hotAtom == nullptr || !hotAtom->IsResidue()) {
            MoveToNextResidueToReplace();
            return kSeqHandled;
        }
        // An active residue that has lost its bonds is not part of a chain. It is dropped with an
        // alert sound and the key changes nothing.
        target = hotAtom;
    } else if (target->GetBonds().empty()) {
        SetActiveSequenceResidue(nullptr);
        ZvServices::Platform()->PlayAlertSound();
        return kSeqHandled;
    }
    if (ZVFragment* fragment = target->GetFragment())
        fragment->SetSequenceType(kSeqTypeBiopolymer);
    // In insert mode the target is read again after the insertion, because the new residue is now
    // the active one. Keeping the old pointer would relabel its neighbour. In replace mode the
    // target itself is relabelled.
    if (IsBiopolymerTool() && m_active != nullptr && m_editMode == kInsert) {
        InsertResidue(label, type);
        target = m_active;
        target->CheckBondAttachments(static_cast<int>(label.size()));
    }
    // A label is set as an alias with its text, after the old parse result is cleared. With no
    // label there is just text to show, so a label object is made if needed and the text set
    // directly.
    if (!label.empty()) {
        if (ZVText* own = LabelOf(target))
            own->ClearParser();
        target->SetAlias(label, text, false);
        target->ChemistryChanged();
        ZvServices::TextObjects()->EditNicknames(*target, "");
    } else {
        if (target->GetLabel() == nullptr)
            target->MakeLabel(nullptr);
        if (ZVText* own = LabelOf(target))
            own->SetText(text, false);
        target->CheckBondAttachments(static_cast<int>(text.size()));
    }
    // This does something in replace mode alone: it steps to the next residue, so a run of keys
    // overwrites the chain residue by residue.
    MoveToNextResidueToReplace();
    return kSeqHandled;
}

short SequenceEditor::InsertResidue(const std::string& label, std::int32_t type)
{
    if (m_active == nullptr || m_page == nullptr)
        return kSeqHandled;
    const PlainToolHold plainTool;
    ZVBond* bond = nullptr;
    // The new residue goes into the bond leading to the next head, if there is one. Failing that,
    // the second bond is taken when it starts at the active atom, and the first bond otherwise.
    if (m_active->IsPeptide() || m_active->IsNucleotide())
        bond = m_active->GetBondToAdjacentHead();
    const std::vector<ZVBond*>& bonds = m_active->GetBonds();
    if (bond == nullptr && !bonds.empty())
        bond = bonds.size() >= 2 && bonds[1]->GetAtom1() == m_active ? bonds[1] : bonds[0];
    if (bond == nullptr)
        return kSeqHandled;
    ZVAtom* other = bond->OtherAtom(m_active);
    // The residue starts at the neighbour's position and gets its real place further down, after
    // the bonds are made.
    ZVAtom* residue = m_page->MakeZVAtom(other->GetPos(), m_active->GetOwnGroup(), -1);
    residue->SetType(type, 0);
    residue->SetLabel(label);
    bond->SetDrawSetting(kZVXProp_ChainAngle, ZVVariant(180.0));
    // The bond is split in two: the new residue sits 0.4 bond lengths from the active one, its
    // neighbour moves on by as much.
    const double step = 0.4 * DocumentLength(m_document, kZVXProp_BondLength);
    // Both new bonds run the same way as the old one. MoveToNextResidue finds the next residue by
    // looking at second atoms, so a reversed bond would break the walk along the chain.
    const bool activeFirst = bond->GetAtom1() == m_active;
    ZVBond* toActive = activeFirst ? m_page->MakeZVBond(m_active, residue, 1, 1, -1, -1, -1)
                                   : m_page->MakeZVBond(residue, m_active, 1, 1, -1, -1, -1);
    ZVBond* toOther = activeFirst ? m_page->MakeZVBond(residue, other, 1, 1, -1, -1, -1)
                                  : m_page->MakeZVBond(other, residue, 1, 1, -1, -1, -1);
    MarkChainBond(toActive);
    MarkChainBond(toOther);
    // The old bond goes after its two replacements exist, so the active atom and its neighbour
    // stay connected throughout.
    bond->Delete();
    const qk::PointTemplate3D<double> from = m_active->GetPos();
    qk::PointTemplate3D<double> direction = other->GetPos() - from;
    const double length = std::hypot(direction.x, direction.y);
    // When both atoms share a position there is no direction to move in, and the guard avoids a
    // division by zero. With the active atom at x 100, its neighbour at 150 and a step of 12, the
    // residue lands at 112 and the neighbour at 162.
    if (length > 1e-10) {
        direction = direction * (1.0 / length);
        residue->SetPos(from + direction * step);
        other->SetPos(other->GetPos() + direction * step);
    }
    SetActiveSequenceResidue(residue);
    return kSeqHandled;
}

bool SequenceEditor::MoveToNextResidue()
{
    if (m_active == nullptr)
        return false;
    // A bond counts as leading onward when its second atom is not the active one. Termini are
    // passed over, so the last residue gives false and stays active.
    for (ZVBond* bond : m_active->GetBonds()) {
        ZVAtom* next = bond->GetAtom2();
        if (next != m_active && next->IsResidue() && !next->IsTerminus()) {
            SetActiveSequenceResidue(next);
            return true;
        }
    }
    return false;
}

void SequenceEditor::MoveToNextResidueToReplace()
{
    // Running off the end of the chain in replace mode switches to insert mode, so further typing
    // extends the sequence.
    if (IsBiopolymerTool() && m_active != nullptr && m_editMode == kReplace && !MoveToNextResidue())
        SetBiopolymerEditMode(kInsert);
}

// ---- deleting ----

short SequenceEditor::OnDeleteKey()
{
    // While a text is being edited, Delete belongs to that text and no residue is removed.
    if (m_page != nullptr && m_page->GetEditedText() != nullptr)
        return kSeqHandledQuietly;
    ZVAtom* target = m_document != nullptr ? dynamic_cast<ZVAtom*>(m_document->GetHotKeyObject()) : nullptr;
    if (target == nullptr)
        target = m_active;
    // The step to the next residue comes before the deletion because it follows the active
    // residue's bonds, which will be gone afterwards.
    if (!MoveToNextResidue())
        SetActiveSequenceResidue(nullptr);
    DeleteSequenceAtom(target);
    return kSeqHandledQuietly;
}

void SequenceEditor::DeleteSequenceAtom(ZVAtom* atom)
{
    if (atom == nullptr || atom->IsDeleted() || !atom->IsResidue())
        return;
    // The fragment's own settings are copied now, since deleting the atom can change which
    // fragment the rest belongs to. They are put back on what remains below.
    std::map<ZVXDatumID, ZVVariant> settings;
    if (ZVFragment* fragment = atom->GetFragment())
        settings = fragment->GetOwnDrawSettings();
    ZVObjectSet<ZVAtom*> structure;
    // The rest of the structure is also collected while the atom still connects it, and the atom
    // itself is taken out of that list.
    atom->GetAtomsInSameStructure(structure, {}, {});
    structure.erase(atom);
    Page* page = atom->GetPage();
    if (atom == m_active)
        SetActiveSequenceResidue(nullptr);
    // An end of the chain, or a lone residue, has no two neighbours to join.
    if (atom->GetBonds().size() < 2) {
        atom->Delete();
    } else {
        // The termini are gathered before anything is deleted, because deleting them would change
        // the bond list being read.
        std::vector<ZVAtom*> termini;
        for (const ZVBond* bond : atom->GetBonds())
            if (ZVAtom* n = bond->OtherAtom(atom); n != nullptr && n->IsTerminus())
                termini.push_back(n);
        if (termini.size() < 2) {
            // The two neighbours are joined by one bond in place of the residue's two.
            const PlainToolHold plainTool;
            ZVAtom* a = atom->GetBonds()[0]->OtherAtom(atom);
            ZVAtom* b = atom->GetBonds()[1]->OtherAtom(atom);
            // The replacement bond keeps the direction of the first of the two it replaces, so the
            // chain can still be followed from first atom to second.
            const bool aFirst = atom->GetBonds()[0]->GetAtom1() == a;
            // Neighbours that are already bonded to each other, as in a ring of three, get no
            // second bond.
            if (page != nullptr && a != nullptr && b != nullptr && BondBetween(a, b, -1, -1) == nullptr)
                MarkChainBond(aFirst ? page->MakeZVBond(a, b, 1, 1, -1, -1, -1)
                                     : page->MakeZVBond(b, a, 1, 1, -1, -1, -1));
            atom->Delete();
        } else {
            // The last residue sits between two termini. They go with it, as two end groups
            // without a residue are no sequence.
            for (ZVAtom* terminus : termini) {
                structure.erase(terminus);
                terminus->Delete();
            }
            if (!atom->IsDeleted())
                atom->Delete();
        }
    }
    // The first atom still on a page stands for what is left: its fragment gets the saved settings
    // and a new layout, and the loop then stops.
    for (ZVAtom* remaining : structure) {
        if (remaining->IsDeleted() || remaining->GetPage() == nullptr)
            continue;
        if (ZVFragment* fragment = remaining->GetFragment()) {
            if (!settings.empty())
                fragment->SetDrawSettings(settings);
            CleanUp(fragment, true, false);
        }
        break;
    }
}

// ---- committing a typed label ----

void SequenceEditor::EndBiopolymerEditing(ZVAtom* atom)
{
    if (atom == nullptr || atom->IsDeleted())
        return;
    ZVText* label = LabelOf(atom);
    // The text is read before the edit is ended below, and kept whole beside its tokens.
    // "Lys(Boc)" gives the name "Lys" and the protection "Boc".
    const std::string text = label != nullptr ? TrimmedEdited(label->GetText()) : std::string();
    const std::vector<std::string> tokens = Tokens(text);
    const std::string name = tokens.empty() ? std::string() : tokens[0];
    const std::string protection = tokens.size() > 1 ? tokens[1] : std::string();
    if (label != nullptr)
        label->ClearParser();
    if (m_page != nullptr) {
        // Ending the edit reports the label back here; this commit is already under way.
        const GuardResidueLabel guard;
        m_page->EndEditing();
    }
    // Ending the edit can remove the atom, so it is checked again before it is given an alias.
    if (atom->IsDeleted())
        return;
    // With a protecting part, the alias is the bare name while the full text stays as the label.
    // Without one, the text serves as both.
    if (!protection.empty()) {
        atom->SetAlias(name, text, false);
        ZvServices::TextObjects()->EditNicknames(*atom, protection);
    } else {
        atom->SetAlias(text, text, false);
    }
    CheckIfTerminiShouldBeReplaced(atom, 1);
    atom->Invalidate();
    atom->Validate();
    const bool pageEditing =
        m_page != nullptr && m_page->GetEditedText() != nullptr && m_page->GetTextEditor() != nullptr;
    // The layout would move a label that is still being typed in, so it waits until no edit is
    // open on the page.
    if (!pageEditing)
        if (ZVFragment* fragment = atom->GetFragment()) {
            fragment->SetSequenceType(kSeqTypeBiopolymer);
            CleanUp(fragment, true, false);
        }
}

// ---- termini ----

void SequenceEditor::GetTerminiLabels(std::vector<std::string>& aliases, std::vector<std::string>& labels,
                                      bool& flag) const
{
    // Both lists run from the first terminus to the second, and CreateSequenceTermini relies on
    // that order. The flag is handed on to SetAlias with each alias.
    const std::int16_t subtype = Subtype();
    if (subtype == kSeqDNA || subtype == kSeqRNA) {
        aliases = {"5'", "3'"};
        labels = {"5'", "3'"};
        flag = false;
        return;
    }
    aliases = {"3'", "5'"};
    // The document setting picks the end groups for the remaining subtypes: the value 2 gives
    // "NH2" and "COOH", any other value "H" and "OH".
    const bool amide = m_document != nullptr && m_document->GetDrawSetting(kZVXProp_AminoAcidTermini).AsInt() == 2;
    labels = amide ? std::vector<std::string>{"NH2", "COOH"} : std::vector<std::string>{"H", "OH"};
    flag = true;
}

void SequenceEditor::CreateSequenceTermini(const qk::PointTemplate3D<double>& p)
{
    std::vector<std::string> aliases;
    std::vector<std::string> labels;
    bool flag = false;
    GetTerminiLabels(aliases, labels, flag);
    if (m_document != nullptr)
        m_document->NewObjects().clear();
    // Termini are made just once per chain: with a residue already active, the method ends without
    // adding a second pair.
    if (m_active != nullptr || m_page == nullptr)
        return;
    const PlainToolHold plainTool;
    ZVAtom* a = m_page->MakeZVAtom(p, nullptr, -1);
    // The second terminus goes into the first one's fragment, so that both belong to a single
    // chain.
    ZVAtom* b = m_page->MakeZVAtom(p, a->GetFragment(), -1);
    const ZVVariant size(DocumentLength(m_document, kZVXProp_LabelStyleSize));
    a->SetDrawSetting(kZVXProp_LabelStyleSize, size);
    b->SetDrawSetting(kZVXProp_LabelStyleSize, size);
    a->SetLabel(labels[0]);
    b->SetLabel(labels[1]);
    const double gap = 0.4 * DocumentLength(m_document, kZVXProp_BondLength);
    // A first rough distance keeps the two atoms apart while the bond is made. The exact one
    // follows when the labels can be measured.
    a->SetPos({p.x - gap, p.y, p.z});
    a->MergeGroups(b);
    ZVBond* bond = m_page->MakeZVBond(a, b, 1, 1, -1, -1, -1);
    bond->SetConnectivity(kConnectivityStaggered);
    // The first label's right edge stands the gap left of the second label's left edge.
    const double aRight = a->GetBoundsWithoutTags().right - a->GetPos().x;
    const double bLeft = b->GetBoundsWithoutTags().left - b->GetPos().x;
    // Edges are measured from each atom's own position. With p.x 100, gap 12, right edge +8 and
    // left edge -3, the first atom goes to 77: its label ends at 85 and the other begins at 97.
    a->SetPos({p.x + bLeft - gap - aRight, p.y, p.z});
    a->SetAlias(aliases[0], labels[0], flag);
    b->SetAlias(aliases[1], labels[1], flag);
    bond->SetDrawSetting(kZVXProp_ChainAngle, ZVVariant(180.0));
    bond->Invalidate();
    a->ModifiedBounds();
    b->ModifiedBounds();
    // The first terminus becomes active, so the next inserted residue splits the bond between the
    // two.
    SetActiveSequenceResidue(bond->GetAtom1());
}

void SequenceEditor::CheckIfTerminiShouldBeReplaced(ZVAtom* atom, int tokens)
{
    if (atom == nullptr || tokens > 1)
        return;
    const ZVText* label = LabelOf(atom);
    const auto* contracted =
        label != nullptr ? dynamic_cast<const LabelParserContracted*>(label->GetParser()) : nullptr;
    // A label that offers more than one attachment point can sit inside the chain, so the termini
    // beside it stay.
    if (contracted != nullptr && contracted->GetAttachmentPoints().size() > 1)
        return;
    if (atom->GetBonds().size() < 2)
        return;
    ZVAtom* n1 = atom->GetBonds()[0]->OtherAtom(atom);
    ZVAtom* n2 = atom->GetBonds()[1]->OtherAtom(atom);
    // With a neighbour gone, the old parse result no longer fits. It is cleared and the same text
    // set again as the alias.
    const auto realias = [atom] {
        atom->StoreExternalConnectionType(0);
        if (atom->IsLabeled()) {
            atom->GetLabel()->ClearParser();
            const std::string text = atom->GetLabel()->GetText();
            atom->SetAlias(text, text, false);
        }
    };
    // The first neighbour is tested before the second, so one call replaces at most one end. A
    // neighbour counts as an end if it is a terminus or has no bond but this one.
    if (n1 != nullptr && (n1->GetBonds().size() == 1 || n1->IsTerminus())) {
        n1->Delete();
        if (ZVBond* bond = n2 != nullptr ? BondBetween(n2, atom, -1, -1) : nullptr) {
            bond->Invalidate();
            bond->Validate();
            const double gap = 0.4 * n2->GetDrawSetting(kZVXProp_BondLength).AsDouble();
            // The residue takes the place of the deleted end, its right edge the gap away from the
            // other neighbour. With that neighbour's left edge at 200, gap 12 and the residue's
            // right edge at 170, it moves by 18 to end at 188.
            const double shift = n2->GetBounds().left - gap - atom->GetBoundsWithoutTags().right;
            const qk::PointTemplate3D<double> at = atom->GetPos();
            atom->SetPos({at.x + shift, at.y, at.z});
        }
        realias();
    } else if (n2 != nullptr && (n2->GetBonds().size() == 1 || n2->IsTerminus())) {
        n2->Delete();
        realias();
        // The residue now closes the far end of the chain, so there is nothing further along to
        // type into.
        SetActiveSequenceResidue(nullptr);
    }
    atom->Invalidate();
    atom->ChemistryChanged();
}

// ---- wrapping ----

short SequenceEditor::WrapSequence()
{
    ZVFragment* fragment = m_active != nullptr ? m_active->GetFragment() : nullptr;
    if (fragment == nullptr)
        return kSeqHandled;
    ZVObjectSet<ZVObject*> objects;
    fragment->GetAllContainedObjects(objects);
    std::vector<ZVAtom*> path;
    std::vector<ZVBond*> bonds;
    // Residues are counted along the path between the termini, so side branches do not affect the
    // wrap count.
    FindShortestPathBetweenTermini(objects, nullptr, path, bonds);
    std::vector<ZVObjectSet<ZVObject*>> met;
    int n = 0;
    for (ZVAtom* atom : path) {
        ZVObjectSet<ZVObject*> residue;
        if (atom->IsResidue()) {
            residue.insert(atom);
        } else if (const ZVChemicalProperty* expanded = atom->GetExpandedResidue()) {
            // An expanded residue is represented by the atom plus the objects of its basis. Its
            // atoms on the path then tend to give one and the same set, which the search below
            // uses to count the residue once.
            residue.insert(atom);
            for (ZVObject* object : objects)
                if (expanded->HasBasisObject(object))
                    residue.insert(object);
        } else {
            continue;
        }
        if (std::find(met.begin(), met.end(), residue) != met.end())
            continue;
        met.push_back(residue);
        // The count stops at the active residue, which becomes the last on its line. If it is the
        // fifth residue on the path, the chain wraps after every five.
        if (residue.count(m_active) != 0) {
            n = static_cast<int>(met.size());
            break;
        }
    }
    // The active residue is not on the path between the termini, so the wrap count stays as it
    // was.
    if (n == 0)
        return kSeqHandled;
    fragment->SetDrawSetting(kZVXProp_ResidueWrapCount, ZVVariant(static_cast<std::int32_t>(n)));
    CleanUp(fragment, true, false);
    return kSeqHandled;
}
