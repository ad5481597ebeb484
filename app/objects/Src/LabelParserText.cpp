/*
 * Turns the text of a label into a table of atoms and bonds, and decides what kind of label it is.
 * A constructor prepares three parallel arrays, label, origins and levels, and in most cases a
 * list of the bonds that attach to the label. ParsePortion builds a tree of groups from these,
 * connects and checks it, and flattens it into table. ClassifyOnce first tries readings that cover
 * the whole label at once and falls back on that parse. Results are made on demand: Result()
 * parses when needed, and the converted copies are rebuilt from table while m_synced is false. A
 * label that cannot be read ends as a code in result, not as an exception.
 */
#include "LabelParserText.h"

#include "ContractedLabelParser.h"
#include "compatErrorLog.h"

#include "Document.h"
#include "GenericGroups.h"
#include "Page.h"
#include "TitleDrawer.h"
#include "UndoCommand.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZvSelection.h"
#include "ZvServices.h"

#include "ZVXDrawingSettings.h"

#include "qkCharUtils.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace {

bool IsParserDigit(unsigned char c) { return c >= '0' && c <= '9'; }
// strchr also finds the terminating zero of its string, so without the test for 0 the end of a
// label would count as a bracket.
bool IsOpening(unsigned char c) { return c != 0 && std::strchr("([{", c) != nullptr; }
bool IsClosing(unsigned char c) { return c != 0 && std::strchr(")]}", c) != nullptr; }
// Anything other than ( or [ gives }, so the argument has to be an opening bracket already.
char ClosingOf(char c) { return c == '(' ? ')' : c == '[' ? ']' : '}'; }

bool InParserSet(int z, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), z) != set.end(); }

// One level of reversed reading at a time.
bool gReversedReading = false;

}  // namespace

// ---- construction ----

LabelParserText::LabelParserText(const ZVText* owner, const ZVAtom* labelled, bool kept)
    : keptFlag(kept)
    , text(owner)
    , atom(labelled)
{
    // The atom's position has priority over the text's. ParsePortion later lays out its row of
    // atoms from this point.
    if (atom != nullptr) {
        substituentKind = atom->GetQueryFields().substituentKind;
        substituentCount = atom->GetQueryFields().substituentCount;
        position = atom->GetPos();
    } else if (text != nullptr) {
        position = text->GetPos();
    }
    std::string s = text != nullptr ? text->GetText() : std::string();
    // RemoveCarriageReturns would drop this return too, but only after the one-character test
    // below, which has to see a lone bullet as a string of length 1.
    if (text != nullptr && text->IsSelected() && !s.empty() && s.back() == '\r')
        s.pop_back();
    // The dot drawn for the middle carbon of an allene.
    if (s.size() == 1 && qk::IsBulletChar(static_cast<unsigned char>(s[0])) && atom != nullptr &&
        atom->GetBonds().size() == 2 &&
        std::all_of(atom->GetBonds().begin(), atom->GetBonds().end(),
                    [](const ZVBond* b) { return b->GetOrder() == 2; }))
        s = std::string(1, 'C');
    label = s;
    // origins[i] is the index in the typed text of the character now at label[i]. Later steps
    // erase, rotate or reverse label, origins and levels together, so a bond position given in
    // typed characters can still be found afterwards.
    origins.resize(label.size());
    for (std::size_t i = 0; i < label.size(); ++i)
        origins[i] = static_cast<unsigned char>(i);
    if (text != nullptr)
        InitStyle(*text, atom == nullptr || atom->GetBonds().empty());
    else
        levels.assign(label.size(), 0);
    // Runs after the levels are filled because it erases from all three arrays at the same index.
    // GatherAttachments comes later still, since it measures the label without returns and reads
    // the levels for charges.
    RemoveCarriageReturns();
    if (atom != nullptr && !atom->GetBonds().empty())
        GatherAttachments(*atom);
    // A repeated unit such as (CH2)3 bonds in at its first character and out at its closing one.
    if (attachments.size() == 2 && attachments[0].position == 0 && attachments[1].position == 0 && !label.empty() &&
        label[0] == '(') {
        // For (CH2)3, k steps back from 6 to 5 over the 3, finds the closing bracket at index 4,
        // and the second bond moves there. MakeSubGroups then binds it to the last copy of the
        // unit.
        std::size_t k = label.size();
        while (k > 0 && IsParserDigit(static_cast<unsigned char>(label[k - 1])))
            --k;
        if (k > 0 && label[k - 1] == ')')
            attachments[1].position = static_cast<int>(k - 1);
    }
    // The reordering is tried only when no bond is attached to the label.
    if (attachments.empty())
        MoveSaltCation();
    // With chemical interpretation switched off, marking the label as parsed makes Parse() return
    // at once, and the table stays as it was constructed.
    if (text != nullptr && !text->GetDrawSetting(kZVXProp_InterpretChemically).AsBool())
        parsed = true;
}

// Reads a string without owner, atom or bonds. Returns are skipped before the origins are
// numbered, so here an origin counts the kept characters, and every character is at level 0.
LabelParserText::LabelParserText(const std::string& bare)
{
    for (const char c : bare)
        if (c != '\r')
            label += c;
    origins.resize(label.size());
    for (std::size_t i = 0; i < label.size(); ++i)
        origins[i] = static_cast<unsigned char>(i);
    levels.assign(label.size(), 0);
}

// Reads the text as it stands: no bullet is replaced, no salt is reordered, the second bond of a
// repeated unit is not moved, and the interpretation setting is not asked. The owner must not be
// null.
LabelParserText::LabelParserText(const ZVText* owner)
    : text(owner)
{
    atom = dynamic_cast<const ZVAtom*>(owner->GetLabelAtom());
    position = owner->GetPos();
    label = owner->GetText();
    origins.resize(label.size());
    for (std::size_t i = 0; i < label.size(); ++i)
        origins[i] = static_cast<unsigned char>(i);
    InitStyle(*owner, atom == nullptr || atom->GetBonds().empty());
    RemoveCarriageReturns();
    if (atom != nullptr && !atom->GetBonds().empty())
        GatherAttachments(*atom);
}

// Fills levels with one entry for each character, worked out from the style runs. It must run
// while the label still has its returns, because run starts count typed characters.
void LabelParserText::InitStyle(const ZVText& owner, bool plainFormula)
{
    std::vector<CaptionStyleElement> runs = owner.GetStyles();
    // Text without styling of its own gets face 96, the face that ClassifyOnce reads as a formula
    // with its digits lowered. This is done only when plainFormula is set, which the constructors
    // do for labels that have no bonds.
    if (runs.size() <= 1 && (runs.empty() || runs[0].face == 0) && plainFormula) {
        CaptionStyleElement run = runs.empty() ? CaptionStyleElement() : runs[0];
        run.start = 0;
        run.face = 96;
        runs = {run};
    } else if (runs.size() > 1) {
        // Rebuilds the runs by label index and joins neighbours of equal face. The last run that
        // starts at or before a character wins, so the runs have to be in ascending order. Runs at
        // 0 with face 0, at 1 with face 32 and at 3 with face 32 become two runs, at 0 and 1.
        std::vector<CaptionStyleElement> built;
        for (std::size_t i = 0; i < label.size(); ++i) {
            CaptionStyleElement covering = runs.front();
            for (const CaptionStyleElement& run : runs)
                if (run.start <= origins[i])
                    covering = run;
            if (built.empty() || built.back().face != covering.face) {
                covering.start = static_cast<std::int16_t>(i);
                built.push_back(covering);
            }
        }
        runs = std::move(built);
    }
    std::vector<std::uint8_t> kinds;
    CalcCharPositions(label, runs, kinds);
    // Guarantees as many levels as characters, whatever length came back. Other code indexes
    // levels with label positions and does not check again.
    kinds.resize(label.size(), 0);
    levels.assign(kinds.begin(), kinds.end());
}

void LabelParserText::RemoveCarriageReturns()
{
    // Goes from the end to the start, so an erase does not shift the characters still to be
    // visited.
    for (std::size_t i = label.size(); i-- > 0;)
        if (label[i] == '\r') {
            label.erase(i, 1);
            origins.erase(origins.begin() + static_cast<long>(i));
            levels.erase(levels.begin() + static_cast<long>(i));
        }
}

// Makes one AttachmentBond for each bond of the atom, except those that look like hydrogen bonds.
// Each gets a whole bond order, the character it bonds at, and a charge contribution for two of
// the bond types.
void LabelParserText::GatherAttachments(const ZVAtom& owner)
{
    const std::vector<ZVBond*>& bonds = owner.GetBonds();
    // Atomic number of the first typed element less its charge, so a charged atom is judged like
    // the element with as many electrons: N with +1 counts as 6, O with +1 as 7. It stays 0 when
    // no element is recognised, and 0 is in none of the sets below.
    int z = 0;
    if (text != nullptr) {
        const std::string& typed = text->GetText();
        const int first =
            ::ParseOneAtom(reinterpret_cast<const unsigned char*>(typed.data()), static_cast<int>(typed.size()),
                           text->GetStyles(), static_cast<int>(bonds.size()), false);
        const qk::qkElement* element = first > 0
            ? qk::qkPeriodicTable::m_pActiveTable->LookupElement(typed.substr(0, static_cast<std::size_t>(first)))
            : nullptr;
        if (element != nullptr) {
            z = element->m_atomicNumber;
            unsigned long consumed = 0;
            int charge = 0;
            int radical = 0;
            const unsigned long from = std::min<unsigned long>(element->m_symbol.size(), label.size());
            GetTextCharges(label, levels, from, label.size() - from, &consumed, &charge, &radical);
            z -= charge;
        }
    }
    // A ring drawn with a circle inside has single bonds that its structure's circle marks as
    // aromatic: without them pyridine's nitrogen would lack a bond. The structure's own objects
    // are asked, not the page's: a page-wide search would cost each label what the page holds.
    // Only a circle or a curve marks a ring: on a page without either there is nothing to ask.
    ZVObjectSet<ZVBond*> circled;
    Page* page = owner.GetPage();
    if (const ZVGroupLikeThing* group = owner.GetOwnGroup();
        group != nullptr && page != nullptr && !(page->Graphics().empty() && page->Splines().empty())) {
        ZVObjectSet<ZVObject*> members;
        group->GetAllContainedObjects(members);
        circled = ZvSetSelection(page, members, false).GetAromaticBonds();
    }
    const auto aromatic = [&circled](const ZVBond* bond) {
        // The set is keyed by non-const pointers, so the cast is there for the lookup alone and
        // the bond is not changed.
        return (bond->GetOrder() == 2 && (bond->GetType() & 0x44) != 0) ||
            circled.count(const_cast<ZVBond*>(bond)) != 0;
    };
    const int aromaticCount = static_cast<int>(std::count_if(bonds.begin(), bonds.end(), aromatic));
    const int labelLength = static_cast<int>(label.size());
    bool firstAromatic = true;
    const bool contracted = text != nullptr && dynamic_cast<const LabelParserContracted*>(text->GetParser()) != nullptr;
    for (const ZVBond* bond : bonds) {
        if (bond->LooksLikeHydrogenBond())
            continue;
        AttachmentBond attachment;
        // Aromatic bonds are given whole orders that add up to a normal valence. Pyridine's
        // nitrogen has z 7 and two aromatic bonds, which become 2 and 1, so 3 in all. With a third
        // bond on the nitrogen each aromatic bond counts 1, which again gives 3.
        if (!aromatic(bond)) {
            attachment.order = bond->GetOrder();
        } else if ((aromaticCount == 3 || bonds.size() == 3) && InParserSet(z, {5, 7, 15, 33, 51})) {
            attachment.order = 1;
        } else if (InParserSet(z, {5, 6, 7, 14, 15, 32, 33, 51}) ||
                   (aromaticCount == 3 && InParserSet(z, {16, 34, 52, 84}))) {
            // Only the first aromatic bond becomes double. Carbon in a ring with one substituent
            // gets 2 + 1 + 1 = 4. The flag set here is handed to the first group of the tree in
            // ParsePortion.
            attachment.order = firstAromatic ? 2 : 1;
            firstAromatic = false;
            extraBondTolerated = true;
        } else {
            // Reached for instance by sulfur with two aromatic bonds, as in thiophene, which then
            // uses 1 + 1 = 2.
            attachment.order = 1;
        }
        // A position of 0 or more that the bond itself holds is preferred to a hit test. It is
        // limited to the last character, or to 0 for an empty label; a negative value means the
        // place has to be found.
        const int stored = bond->AttachmentAt(&owner);
        if (stored >= 0) {
            attachment.position = std::min(stored, std::max(labelLength - 1, 0));
        } else if (text != nullptr) {
            AtomTabEntry scratch;
            // True when one nickname or one generic fills the whole label. While the text is not
            // valid such a label is bound at position 0, which avoids the layout.
            const bool oneGroup = labelLength > 0 &&
                (Parse__TestShortCut(label, nullptr, 0) == label.size() ||
                 Parse__TestGeneric(label, static_cast<int>(bonds.size())) == label.size());
            // A label of one character has no other place to bond at: laying it out to find
            // the place would be wasted, and a label just made is laid out again where it ends up.
            if ((!text->IsValid() && oneGroup) || labelLength <= 1) {
                attachment.position = 0;
            } else {
                // The hit test may give an index outside the label, so the result is forced into
                // the range from 0 to labelLength - 1.
                text->Validate();
                const int hit = text->GetSubObjectHit(owner.GetPos());
                attachment.position = std::max(0, std::min(hit, labelLength - 1));
            }
        }
        // Types 12 and 13 give the two ends of a bond opposite contributions. For type 12 a label
        // at the first atom gets +1 and one at the second gets -1. If the first atom is an
        // external connection point, the label at the second end takes the first end's sign
        // instead.
        if (bond->GetOrder() == 1 && (bond->GetType() == 12 || bond->GetType() == 13) && !contracted) {
            const int sign = bond->GetType() == 12 ? 1 : -1;
            if (bond->GetAtom1() == &owner) {
                attachment.pseudoCharge = sign;
            } else {
                const ZVAtom* first = bond->GetAtom1();
                const bool point = first != nullptr && first->GetAtomType() == kAtomExternalConnection;
                attachment.pseudoCharge = point ? sign : -sign;
            }
        }
        attachments.push_back(attachment);
    }
}

// Moves a leading acid hydrogen or alkali metal behind its anion. H2SO4 reads as H 2, S, O 4 and
// becomes SO4H2; NaNO3 becomes NO3Na. Any label that does not begin with three elements is left
// untouched.
void LabelParserText::MoveSaltCation()
{
    struct Part {
        int element = 0;
        int count = 1;
        int hydrogens = 0;
        int charge = 0;
        unsigned long end = 0;
    };
    Part parts[3];
    unsigned long pos = 0;
    try {
        for (Part& part : parts) {
            if (pos >= label.size())
                return;
            AtomTabEntry entry;
            const unsigned long taken =
                Parse__TestElement(label, origins, levels, pos, label.size() - pos, attachedCharges, entry, false);
            if (taken == 0)
                return;
            pos += taken;
            part.element = entry.element;
            part.hydrogens = entry.hydrogens;
            part.charge = entry.charge;
            int count = 0;
            // Tells a written count of 0 from no digits at all; without digits the count is 1.
            bool any = false;
            // Superscript digits are not taken as a count, so they remain for the charge reading
            // further down.
            while (pos < label.size() && IsParserDigit(static_cast<unsigned char>(label[pos])) &&
                   levels[pos] != kLevelSuperscript) {
                // The cap keeps ten times the count plus a digit within an int, however many
                // digits follow.
                count = std::min(count * 10 + (label[pos++] - '0'), 100000);
                any = true;
            }
            part.count = any ? count : 1;
            part.end = pos;
            // The label may end after the third element but not before it, since the pattern needs
            // all three.
            if (&part != &parts[2] && pos >= label.size())
                return;
        }
    } catch (const ParseError&) {
        return;
    }
    if (parts[2].count <= 1)
        return;
    // The charge comes from the third element's own reading, or else from the text after it. A
    // charge that is read together with a radical is ignored.
    int anionCharge = parts[2].charge;
    if (anionCharge == 0) {
        unsigned long consumed = 0;
        int charge = 0;
        int radical = 0;
        GetTextCharges(label, levels, pos, label.size() - pos, &consumed, &charge, &radical);
        if (radical == 0)
            anionCharge = charge;
    }
    // One leading hydrogen is enough only if the anion is charged: H2SO4 qualifies by its count of
    // 2, while HNO3 without a charge keeps its order.
    const bool acid = parts[0].element == 1 && (parts[0].count > 1 || anionCharge < 0);
    // For an alkali metal the anion must be one central atom without hydrogens, followed by a
    // counted element from the oxygen column.
    const bool alkali = InParserSet(parts[0].element, {3, 11, 19, 37, 55, 87}) && parts[1].count <= 1 &&
        parts[1].hydrogens == 0 && parts[2].hydrogens == 0 && InParserSet(parts[2].element, {8, 16, 34, 52});
    if (!acid && !alkali)
        return;
    const long cut = static_cast<long>(parts[0].end);
    // All three arrays turn by the same amount. For H2SO4 the cut is 2, and the origins become 2,
    // 3, 4, 0, 1, which still name the typed characters.
    std::rotate(label.begin(), label.begin() + cut, label.end());
    std::rotate(origins.begin(), origins.begin() + cut, origins.end());
    std::rotate(levels.begin(), levels.begin() + cut, levels.end());
}

// ---- the model's view ----

void LabelParserText::SyncTables() const
{
    // Whatever changes table has to clear m_synced, as ParsePortion, RestoreTable and Transform
    // do; otherwise the getters go on handing out the old copies.
    if (m_synced)
        return;
    ToLabelTables(table, m_atoms, m_bonds);
    m_synced = true;
}

const std::vector<LabelAtomEntry>& LabelParserText::GetAtomTable() const
{
    // Result() has to come first: it may run the parse, which fills table and clears m_synced.
    // Converting before that would give the tables of an unread label.
    Result();
    SyncTables();
    return m_atoms;
}

const std::vector<LabelBondEntry>& LabelParserText::GetBondTable() const
{
    Result();
    SyncTables();
    return m_bonds;
}

// Edits go into the converted copy and not into table. The copy is written again from table after
// the next Transform, restore or parse.
std::vector<LabelBondEntry>& LabelParserText::BondTableForEdit()
{
    Result();
    SyncTables();
    return m_bonds;
}

const LabelAtomEntry* LabelParserText::GetSingleEntry() const
{
    // Only these classifications read the label as one atom.
    const int kind = Classify();
    if (kind != 1 && kind != 7)
        return nullptr;
    // The entry lives in a member that the next call overwrites, so a caller that keeps it has to
    // copy it.
    m_single = ToLabelAtomEntry(singleAtom);
    return &m_single;
}

int LabelParserText::Result() const
{
    // The parse only fills in what the label already implies, so it is allowed behind a const
    // method. A result of 0 means that the label was read.
    if (!parsed)
        const_cast<LabelParserText*>(this)->Parse();
    return result;
}

void LabelParserText::SetClassification(int value)
{
    // A kind set here is final: ClassifyOnce returns it without looking at the label.
    classification = value;
    classified = true;
}

std::string LabelParserText::GetAtomText(std::size_t index) const
{
    Result();
    // An index past the end gives an empty string, which is also what a label without atoms gives
    // for every index.
    return index < table.atoms.size() ? table.atoms[index].symbol : std::string();
}

namespace {

// Shared by both commands below, which Transform registers as a pair.
inline constexpr std::int32_t kParserUndoLabelMove = 203;

// Puts back the label's position and its single atom's position.
class UndoTransformParserDerived : public UndoCommand {
public:
    // The state is captured on construction, so the command has to be made before the parser's
    // geometry changes.
    UndoTransformParserDerived(Document* document, LabelParserText* parser)
        : UndoCommand(document, kParserUndoLabelMove)
        , m_parser(parser)
        , m_position(parser->Position())
    {
        std::copy(std::begin(parser->SingleAtom().position), std::end(parser->SingleAtom().position), m_single);
    }
    void Perform() override
    {
        // A new command with the present state is registered before the old one is put back, so
        // that undoing can itself be undone.
        UndoByObject(std::make_unique<UndoTransformParserDerived>(static_cast<Document*>(GetDocument()), m_parser));
        m_parser->RestoreGeometry(m_position, m_single);
    }

private:
    LabelParserText* m_parser;
    qk::PointTemplate3D<double> m_position;
    double m_single[3] = {0, 0, 0};
};

// Puts back the atoms and bonds of the label's table.
class UndoTransformParser : public UndoCommand {
public:
    UndoTransformParser(Document* document, LabelParserText* parser)
        : UndoCommand(document, kParserUndoLabelMove)
        , m_parser(parser)
    {
        // Forces the parse first; otherwise the saved table of an unread label would be empty, and
        // undo would put that empty table back.
        parser->Result();
        m_table = parser->Table();
    }
    void Perform() override
    {
        UndoByObject(std::make_unique<UndoTransformParser>(static_cast<Document*>(GetDocument()), m_parser));
        m_parser->RestoreTable(m_table);
    }

private:
    LabelParserText* m_parser;
    AtomBondTable m_table;
};

}  // namespace

void LabelParserText::RestoreGeometry(const qk::PointTemplate3D<double>& at, const double single[3])
{
    position = at;
    std::copy(single, single + 3, singleAtom.position);
}

void LabelParserText::RestoreTable(const AtomBondTable& saved)
{
    // A parse that is still due has to happen now. If it ran after the assignment it would add its
    // atoms to the restored ones.
    Result();
    table.atoms = saved.atoms;
    table.bonds = saved.bonds;
    m_synced = false;
}

void LabelParserText::Transform(const qk::MatrixTemplate3D<double>& m)
{
    if (text != nullptr) {
        auto* owner = const_cast<ZVText*>(text);
        Document* document = DocumentOf(text);
        // Both commands must exist before anything moves. Making the second one also runs the
        // parse, so for a label with a text the atoms are already placed from the old position and
        // then move along with it.
        owner->UndoByObject(std::make_unique<UndoTransformParserDerived>(document, this));
        owner->UndoByObject(std::make_unique<UndoTransformParser>(document, this));
    }
    const auto apply = [&m](double* p) {
        const qk::PointTemplate3D<double> moved = m * qk::PointTemplate3D<double>(p[0], p[1], p[2]);
        p[0] = moved.x;
        p[1] = moved.y;
        p[2] = moved.z;
    };
    // A parser without a text may still be unparsed here. Its table is then empty, and a later
    // parse starts its row from the moved position.
    position = m * position;
    apply(singleAtom.position);
    for (AtomTabEntry& entry : table.atoms)
        apply(entry.position);
    m_synced = false;
}

// ---- the parse ----

int LabelParserText::Parse()
{
    if (parsed)
        return 0;
    // Set before the work starts, so a failed label is not parsed again at each question. Its
    // outcome stays in result.
    parsed = true;
    return ParsePortion(0, label.size());
}

// Counts every bond of the atom, also those that GatherAttachments leaves out, so it can be larger
// than the number of attachments.
int LabelParserText::BondCount() const { return atom != nullptr ? static_cast<int>(atom->GetBonds().size()) : 0; }

// Adds up bond orders, not bonds: a double and a single bond within the range give 3. Positions
// are compared through origins because the range counts label characters and the attachments count
// typed ones.
int LabelParserText::NumAttachments(unsigned long from, unsigned long to) const
{
    int sum = 0;
    for (const AttachmentBond& attachment : attachments)
        for (unsigned long i = from; i < to && i < origins.size(); ++i)
            if (attachment.position == origins[i]) {
                sum += attachment.order;
                break;
            }
    return sum;
}

// The connection index is taken before the connection is added, so it is the index the new one
// will have; ParsePortion uses it to look up the bonded atom. The group belongs to the tree of the
// current parse and goes with it, so group has to be null before another parse.
void LabelParserText::BindAttachment(AttachmentBond& attachment, LabelGroupReal* group, preferredConnection kind)
{
    attachment.group = group;
    attachment.connectionIndex = static_cast<int>(group->connections.size());
    group->TestConnection(nullptr, attachment.order, kind);
    group->AddConnection(nullptr, attachment.order, kind);
    if (attachment.pseudoCharge != 0)
        group->SetPseudoCharge(group->GetPseudoCharge() + attachment.pseudoCharge);
}

// Parses one stretch of the label and appends its atoms and bonds to table. An unreadable label
// returns 0 with its code in result; a nonzero return means that the parse itself broke down.
// Callers therefore have to look at both.
int LabelParserText::ParsePortion(unsigned long start, unsigned long length)
{
    // Clears the note of a nickname dictionary that could not be had, so that the check after a
    // failure speaks of this parse alone.
    ResetMissingNicknameDictionary();
    int status = 0;
    std::unique_ptr<LabelGroupSuperGroup> top;
    std::optional<ParseError> failure;
    // The atom table is enlarged with blank entries before the tree is written into it. If the
    // last entry is still blank, the conversion did not finish and the whole table is dropped.
    // Each call also marks the converted copies as outdated.
    const auto dropUnfilled = [this] {
        if (!table.atoms.empty() && table.atoms.back().element == 0 && table.atoms.back().symbol.empty()) {
            table.atoms.clear();
            table.bonds.clear();
        }
        m_synced = false;
    };
    try {
        // An empty label is a success without atoms. An empty stretch of a label that has text,
        // such as a blank alternative, is error 2.
        if (length == 0) {
            if (label.empty()) {
                result = 0;
                dropUnfilled();
                return 0;
            }
            throw ParseError(label, static_cast<int>(start), 2);
        }
        // These counters are static and shared by all parsers, so they are zeroed before the tree
        // is built. The table sizes below are taken from them.
        LabelGroupReal::lNumAtoms = 0;
        LabelGroupReal::lNumBonds = 0;
        LabelGroup::lMakeBondTables = true;
        top.reset(MakeSubGroups(start, length));
        if (extraBondTolerated)
            if (LabelGroupReal* first = top->FirstRealGroup())
                first->extraBondTolerated = true;
        // The order matters: the groups exist first, then their bonds, and the attachments that
        // found no connection are dealt with only after that.
        top->BuildGroupBonds(0);
        if (!attachments.empty())
            top->ForceStrayConnections();

        table.atoms.reserve(table.atoms.size() + static_cast<std::size_t>(LabelGroupReal::lNumAtoms));
        // Index of the atom that ties the row to the label's position: the atom at the first
        // attachment, or atom 0 when there is none.
        int anchor = 0;
        if (!attachments.empty()) {
            table.bonds.reserve(static_cast<std::size_t>(LabelGroupReal::lNumBonds) + attachments.size());
            for (std::size_t k = 0; k < attachments.size(); ++k) {
                const AttachmentBond& attachment = attachments[k];
                bool inside = false;
                for (unsigned long i = start; i < start + length && i < origins.size(); ++i)
                    if (origins[i] == static_cast<unsigned char>(attachment.position)) {
                        inside = true;
                        break;
                    }
                if (!inside)
                    continue;
                // The attachment points into this stretch but no group took its character, so the
                // label cannot be connected there.
                if (attachment.group == nullptr)
                    throw ParseError(label.substr(std::min<std::size_t>(attachment.position, label.size())), 0, 1, -1,
                                     -1);
                BondTabEntry bond;
                // A bond that leaves the label has a negative begin which names its attachment:
                // the first is -1, the second -2. Indexes of 0 and above stay free for atoms in
                // the table.
                bond.begin = static_cast<std::int16_t>(-(static_cast<int>(k) + 1));
                bond.end = static_cast<std::int16_t>(
                    attachment.group->FirstRealGroup()->GetConnectionNodeNumber(attachment.connectionIndex));
                bond.order = static_cast<std::uint8_t>(attachment.order);
                bond.display = attachment.order == 1 ? 1 : 0;
                table.bonds.push_back(bond);
                if (k == 0)
                    anchor = bond.end;
            }
        }
        // The failure is kept back so that the tree is still converted. A label with a wrong
        // valence then has its atoms in table even though result reports the error.
        std::optional<ParseError> held;
        try {
            held = top->CheckLabelGroup();
        } catch (const ParseError& error) {
            // A group's valences can still fail as they are counted.
            held = error;
        }
        table.atoms.resize(table.atoms.size() + static_cast<std::size_t>(LabelGroupReal::lNumAtoms));
        table.bonds.reserve(table.bonds.size() + static_cast<std::size_t>(LabelGroupReal::lNumBonds));
        top->ConvertLGNode(table);

        // Explicit hydrogens on one neighbour become its hydrogen count.
        for (std::size_t i = 0; i < table.atoms.size();) {
            // Only a plain hydrogen with one bond is folded away; a charge, isotope or radical
            // keeps it as an atom of its own. This reference is no longer valid once the atom is
            // erased below.
            const AtomTabEntry& h = table.atoms[i];
            bool folded = false;
            if (h.element == 1 && h.radicals == 0 && h.charge == 0 && h.isotope == 0 && h.bonds.size() == 1) {
                const int b = h.bonds.front();
                const BondTabEntry& bond = table.bonds[static_cast<std::size_t>(b)];
                // A negative value stands for a bond out of the label. Such a hydrogen has no
                // neighbour in the table and stays.
                const int j = bond.begin == static_cast<int>(i) ? bond.end : bond.begin;
                if (j >= 0 && j != static_cast<int>(i) && j < static_cast<int>(table.atoms.size()) &&
                    table.atoms[static_cast<std::size_t>(j)].element != 0) {
                    AtomTabEntry& heavy = table.atoms[static_cast<std::size_t>(j)];
                    // The neighbour gives up its bond index in exchange for one counted hydrogen.
                    // In H bonded to H the first goes into the second, which stays because its
                    // only bond is gone.
                    heavy.bonds.erase(std::remove(heavy.bonds.begin(), heavy.bonds.end(), b), heavy.bonds.end());
                    ++heavy.hydrogens;
                    table.atoms.erase(table.atoms.begin() + static_cast<long>(i));
                    table.bonds.erase(table.bonds.begin() + b);
                    // Erasing one atom and one bond moves everything behind them down by one. With
                    // atom 2 and bond 1 removed, bond index 4 becomes 3 and atom index 5 becomes
                    // 4. The negative ends of attachments are not greater than i and keep their
                    // values.
                    for (AtomTabEntry& entry : table.atoms)
                        for (int& index : entry.bonds)
                            if (index > b)
                                --index;
                    for (BondTabEntry& entry : table.bonds) {
                        if (entry.begin > static_cast<int>(i))
                            --entry.begin;
                        if (entry.end > static_cast<int>(i))
                            --entry.end;
                    }
                    if (anchor > static_cast<int>(i))
                        --anchor;
                    folded = true;
                }
            }
            // After a fold the next atom has slid into slot i, so i advances only when nothing was
            // removed.
            if (!folded)
                ++i;
        }

        // A row 10 units apart from the label's position; clean-up gives real coordinates later.
        if (anchor >= 0 && anchor < static_cast<int>(table.atoms.size())) {
            const double* at = table.atoms[static_cast<std::size_t>(anchor)].position;
            // The offset is worked out before the loop, because at points into the table that the
            // loop changes.
            const double d[3] = {position.x - at[0], position.y - at[1], position.z - at[2]};
            for (std::size_t k = 0; k < table.atoms.size(); ++k) {
                double* p = table.atoms[k].position;
                p[0] += d[0] + 10.0 * static_cast<double>(k);
                p[1] += d[1];
                p[2] += d[2];
            }
        }
        // A held failure ends the parse as a thrown one does, without the cost of a throw: a
        // label read before its hydrogens are written fails its valences every time.
        if (held)
            failure = std::move(held);
        else
            result = 0;
    } catch (const ParseError& error) {
        failure = error;
    } catch (std::int16_t error) {
        // A thrown 16-bit code is a breakdown, not a reading error, so it becomes the return value
        // and leaves result alone.
        status = error;
    } catch (const MissingService&) {
        // Caught ahead of the general handler, which would turn them into -50. The caller has to
        // learn that something the parse needs was not there.
        dropUnfilled();
        throw;
    } catch (const NotBuilt&) {
        dropUnfilled();
        throw;
    } catch (...) {
        compat::LogCurrentError("parsing a label");
        status = -50;
    }
    if (failure) {
        result = failure->code;
        // Only code 1 brings a position and a value, which GetInvalidValencePosition uses later.
        // Other codes leave the two fields as they were.
        if (failure->code == 1) {
            errorPosition = failure->position;
            errorValue = failure->value;
        }
        status = 0;
        dropUnfilled();
        // A label that needed the nickname dictionary names it.
        ThrowMissingNicknameDictionary();
        return status;
    }
    dropUnfilled();
    return status;
}

// Reads a stretch from left to right: one group, its subscript count, the charge after the count,
// then the copies. It calls itself through MakeNextSubGroup for brackets. The caller owns the
// returned tree.
LabelGroupSuperGroup* LabelParserText::MakeSubGroups(unsigned long start, unsigned long length)
{
    auto top = std::make_unique<LabelGroupSuperGroup>();
    if (length == 0)
        return top.release();
    const unsigned long n = label.size();
    unsigned long pos = start;
    unsigned long rest = length;
    for (;;) {
        unsigned long taken = 0;
        unsigned long copies = 0;
        std::unique_ptr<LabelGroup> g(MakeNextSubGroup(pos, rest, &taken, &copies));
        // The drawing setting applies only when one group takes up the whole stretch from the
        // start of the label and the atom has no abnormal valence set.
        if (start == 0 && taken == length && atom != nullptr && atom->GetQueryFields().abnormalValence == 0 &&
            atom->GetDrawSetting(kZVXProp_HideImplicitHydrogens).AsBool())
            g->SetHydrogensHidden(true);
        // A group that used no characters would keep the loop in the same place forever.
        if (taken == 0)
            throw ParseError(label, static_cast<int>(pos), 2);
        const unsigned long groupEnd = pos + taken;
        // The count is unsigned, so taking off more than is left would wrap round to a huge
        // number.
        rest -= std::min(rest, taken);
        unsigned long next = groupEnd;
        // Only subscript digits repeat a group. A count of 0 or 1 is passed over like no count at
        // all, and the group stays once.
        int count = 0;
        while (rest > 0 && next < n && IsParserDigit(static_cast<unsigned char>(label[next])) &&
               levels[next] == kLevelSubscript) {
            count = std::min(count * 10 + (label[next] - '0'), 100000);
            ++next;
            --rest;
        }
        int textCharge = 0;
        int textRadical = 0;
        if (count >= 2) {
            unsigned long consumed = 0;
            // A charge written behind the count belongs to all the copies together, so it is read
            // here and shared out below.
            GetTextCharges(label, levels, next, rest, &consumed, &textCharge, &textRadical);
            // The limit bounds the number of copies that one label can ask for.
            if (count >= 1000)
                throw ParseError(label, static_cast<int>(start), 2);
            next += consumed;
            rest -= std::min(rest, consumed);
        }
        // Counts the bonds from the start of the group to the end of its count and charge; the
        // copies are told this number when their own bonds are built.
        int attachmentCount = NumAttachments(pos, next);
        LabelGroup* unit = g.get();
        top->Append(g.release());
        if (count >= 2) {
            int attachedCharge = 0;
            int attachedRadical = 0;
            attachedCharges.GetCharges(origins, groupEnd, next - groupEnd, &attachedCharge, &attachedRadical);
            // The total is collected and the unit set back to 0 before copying, because each copy
            // would otherwise carry the unit's charge as well.
            int charge = textCharge + attachedCharge + unit->GetCharge();
            int radical = textRadical + attachedRadical + unit->GetRadical();
            bool refused = false;
            if (charge != 0 && !unit->SetCharge(0))
                refused = true;
            if (radical != 0 && !unit->SetRadical(0))
                refused = true;
            if (refused) {
                // When the unit cannot carry a charge or radical, the first group of the stretch
                // takes all of it, provided that it is a metal and no bond attaches to the label.
                // In any other case the label fails with code 4.
                LabelGroupReal* first = top->FirstRealGroup();
                if (!attachments.empty() || first == nullptr || !qk::qkPeriodicTable::IsMetal(first->GetAtomicNumber()))
                    throw ParseError(label, static_cast<int>(pos), 4);
                first->SetCharge(charge);
                first->SetRadical(radical);
                charge = 0;
                radical = 0;
            }
            // Each copy gets the whole part of the division and the remainder goes to the last
            // copies. A charge of -3 over 2 gives -1 each with -1 left, so the unit has -1 and its
            // one copy -2. Division truncates toward zero, so the remainder has the sign of the
            // total.
            const int perCharge = charge / count;
            const int perRadical = radical / count;
            if ((perCharge != 0 && !unit->SetCharge(perCharge)) || (perRadical != 0 && !unit->SetRadical(perRadical)))
                throw ParseError(label, static_cast<int>(pos), 4);
            int chargeLeft = charge - perCharge * count;
            int radicalLeft = radical - perRadical * count;
            // With something in front of it, the unit has one more connection than its attachments
            // account for.
            if (pos != 0)
                ++attachmentCount;
            // The unit itself is the first of the count, so a count of 3 adds two copies.
            for (int i = count - 1; i >= 1; --i) {
                std::unique_ptr<LabelGroup> copy(unit->Clone());
                copy->sourceGroup = unit;
                copy->BuildGroupBonds(attachmentCount);
                // Number of copies still to come after this one. While the remainder is larger
                // than that, this copy has to take one step of it: 2 over 3 gives the unit 0 and
                // both copies +1.
                const int below = i - 1;
                bool accepted = true;
                if (chargeLeft > below) {
                    accepted = copy->SetCharge(unit->GetCharge() + 1);
                    --chargeLeft;
                } else if (chargeLeft < -below) {
                    accepted = copy->SetCharge(unit->GetCharge() - 1);
                    ++chargeLeft;
                }
                if (radicalLeft > below) {
                    accepted = accepted && copy->SetRadical(unit->GetRadical() + 1);
                    --radicalLeft;
                }
                if (!accepted)
                    throw ParseError(label, static_cast<int>(pos), 4);
                top->Append(copy.release());
            }
        }
        // Bonds that attach at the brackets themselves are bound here, since only the inner
        // characters were matched inside. A bond at the opening bracket goes to the first real
        // group of the unit.
        if (pos < n && IsOpening(static_cast<unsigned char>(label[pos]))) {
            for (AttachmentBond& attachment : attachments) {
                if (attachment.position == origins[pos]) {
                    LabelGroupReal* first = unit->FirstRealGroup();
                    if (first == nullptr)
                        throw ParseError(label, static_cast<int>(pos), 1, -1, -1);
                    // An attachment can be bound only once; a second claim is error 5.
                    if (attachment.group != nullptr)
                        throw ParseError(label, static_cast<int>(pos), 5);
                    BindAttachment(attachment, first, kConnectFirst);
                    continue;
                }
                // The bond out of a repeated unit leaves from its last copy.
                for (unsigned long c = groupEnd > 0 ? groupEnd - 1 : 0; c < next && c < n; ++c)
                    if (attachment.position == origins[c]) {
                        // For (CH2)3 with a bond at index 4, the loop covers the closing bracket
                        // and the 3, and the bond goes to the last group of the third CH2.
                        LabelGroupReal* last = top->children.back()->LastRealGroup();
                        if (last == nullptr)
                            throw ParseError(label.substr(c), 0, 1, -1, -1);
                        if (attachment.group != nullptr)
                            throw ParseError(label.substr(c), 0, 5);
                        BindAttachment(attachment, last, kConnectLast);
                        break;
                    }
            }
        }
        if (rest == 0)
            return top.release();
        if (rest > length)
            throw ParseError(label, static_cast<int>(next), 2);
        pos = next;
    }
}

// Reads one group at start and reports in taken how many characters it used. It takes off a
// leading bond sign, then reads either a bracketed part or the longest of several candidate
// readings. The caller owns the group.
LabelGroup* LabelParserText::MakeNextSubGroup(unsigned long start, unsigned long remaining, unsigned long* taken,
                                              unsigned long* copies)
{
    *copies = 0;
    *taken = 0;
    const unsigned long n = label.size();
    // Gives 0 outside the label, which is neither digit, blank nor bracket, so the scans below
    // stop there by themselves.
    const auto at = [this, n](unsigned long i) { return i < n ? static_cast<unsigned char>(label[i]) : 0; };
    if (IsClosing(at(start)))
        throw ParseError(label, static_cast<int>(start), 3);
    // A leading = or - sets the order of the bond into this group. The minus counts only at level
    // 0, as a raised one belongs to a charge, and something has to follow the sign.
    int required = -1;
    unsigned long s = start;
    unsigned long r = remaining;
    if (at(start) == '=' && remaining >= 2)
        required = 2;
    else if (at(start) == '-' && levels[start] == 0 && remaining >= 2)
        required = 1;
    if (required > 0) {
        ++s;
        --r;
    }
    const unsigned long e = std::min(s + r, n);

    if (IsOpening(at(s))) {
        // Length including both brackets. Depth counts all kinds of bracket alike, but the last
        // one must match the first: (CH2] leaves the extent at 0 and ends in error 3. An unclosed
        // bracket and an empty pair end the same way.
        unsigned long extent = 0;
        int depth = 0;
        for (unsigned long i = s; i < e; ++i) {
            if (IsOpening(at(i)))
                ++depth;
            else if (IsClosing(at(i)) && --depth == 0) {
                if (at(i) == static_cast<unsigned char>(ClosingOf(label[s])))
                    extent = i - s + 1;
                break;
            }
        }
        *taken = extent;
        if (extent <= 2 || m_bracketDepth >= kMaxBracketDepth)
            throw ParseError(label, static_cast<int>(s), 3);
        // The depth is a member and bounds the recursion, so it has to come back down on every way
        // out. After a throw the same parser may read another stretch.
        ++m_bracketDepth;
        std::unique_ptr<LabelGroupSuperGroup> inner;
        try {
            inner.reset(MakeSubGroups(s + 1, extent - 2));
        } catch (...) {
            --m_bracketDepth;
            throw;
        }
        --m_bracketDepth;
        // The bonds passed on are those of the first inner group. If a second plain group has a
        // start greater than 0, the count stops there. One more is added when the bracket does not
        // open the label.
        unsigned long end = s + extent;
        if (inner->children.size() >= 2)
            if (const auto* second = dynamic_cast<const LabelGroupReal*>(inner->children[1]);
                second != nullptr && second->GetStartChar() > 0)
                end = static_cast<unsigned long>(second->GetStartChar());
        inner->BuildGroupBonds(NumAttachments(s, end) + (s == 0 ? 0 : 1));
        if (required > 0) {
            if (LabelGroupReal* first = inner->FirstRealGroup())
                first->SetRequiredOrder(required);
            *taken += 1;
        }
        // Without attachments, a charge right behind the bracket goes to the leading metal of the
        // complex. If a digit follows, it is left to MakeSubGroups, which reads a count there and
        // the charge after it.
        const unsigned long after = s + extent;
        LabelGroupReal* first = inner->FirstRealGroup();
        if (after < e && !IsParserDigit(at(after)) && attachments.empty() && first != nullptr &&
            qk::qkPeriodicTable::IsMetal(first->GetAtomicNumber())) {
            unsigned long consumed = 0;
            int charge = 0;
            int radical = 0;
            GetTextCharges(label, levels, after, e - after, &consumed, &charge, &radical);
            if (consumed > 0) {
                first->SetCharge(charge);
                first->SetRadical(radical);
                *taken += consumed;
            }
        }
        return inner.release();
    }

    unsigned long p = s;
    while (p < e && at(p) == ' ')
        ++p;
    if (p < e && qk::IsBulletChar(at(p))) {
        ++p;
    } else {
        if (p + 1 < e && at(p) == '.') {
            // A dot between two digits, with the one before it at the same level, is part of a
            // number and stays. Any other dot with text after it separates two parts of the
            // formula and is skipped.
            const bool decimal =
                p > 0 && IsParserDigit(at(p - 1)) && levels[p - 1] == levels[p] && IsParserDigit(at(p + 1));
            if (!decimal)
                ++p;
        }
        while (p < e && at(p) == ' ')
            ++p;
    }
    unsigned long digits = 0;
    while (p + digits < e && IsParserDigit(at(p + digits)) && levels[p + digits] == 0)
        ++digits;
    unsigned long blanks = 0;
    while (p + digits + blanks < e && at(p + digits + blanks) == ' ')
        ++blanks;
    const unsigned long testLength = p < e ? e - p : 0;
    // The limit on the start matters because substr throws when it begins beyond the end of the
    // string.
    const std::string token = label.substr(std::min(p, n), testLength);

    unsigned long fixed = Parse__TestException(label, origins, levels, p, testLength, attachedCharges);
    if (p == 0 && label == "CO" && fixed == 2) {
        // CO as a whole label keeps its special reading unless it hangs on exactly one single
        // bond. Even then it keeps it if the neighbour's label is nothing but a metal symbol.
        // Otherwise the other readings decide.
        bool keep = text == nullptr || atom == nullptr || atom->GetBonds().size() != 1 ||
            atom->GetBonds().front()->GetOrder() != 1;
        if (!keep) {
            const ZVAtom* other = atom->GetBonds().front()->OtherAtom(atom);
            const ZVText* otherLabel = other != nullptr ? other->GetLabel() : nullptr;
            if (otherLabel != nullptr && !otherLabel->GetText().empty()) {
                int matched = 0;
                const int z =
                    qk::qkPeriodicTable::m_pActiveTable->FindElement(otherLabel->GetText(), &matched, true, nullptr);
                keep = z != 0 && matched == static_cast<int>(otherLabel->GetText().size()) &&
                    qk::qkPeriodicTable::IsMetal(z);
            }
        }
        if (!keep)
            fixed = 0;
    }
    AtomTabEntry scratch;
    unsigned long generic =
        Parse__TestGeneric(label, origins, levels, p, testLength, attachedCharges, BondCount(), label.size(), scratch);
    // Called after the generic test with the same scratch entry.
    unsigned long element = Parse__TestElement(label, origins, levels, p, testLength, attachedCharges, scratch, true);
    const Document* document = text != nullptr ? DocumentOf(text) : nullptr;
    const unsigned long alternative = text != nullptr ? Parse__TestAltGroup(document, token) : 0;
    unsigned long best = std::max({generic, element, fixed, alternative});
    const unsigned long nickname = Parse__TestShortCut(token, nullptr, 0);
    // The longest reading wins, and a nickname wins a tie against any other except an alternative
    // group of the same length.
    if (nickname >= best) {
        best = nickname;
    } else if (nickname >= 2 && (best == generic || best == element) && scratch.hydrogens >= 1 &&
               p + std::max({generic, element, fixed, alternative, nickname}) < e) {
        // A shorter nickname of two or more characters can still win when the longer reading
        // counted hydrogens and text follows it. Both lengths are set to 0 so that neither is
        // picked in the selection below.
        element = 0;
        generic = 0;
        best = std::max({alternative, nickname, fixed});
    }
    if (best == 0) {
        // Nothing matched. If the text here reads as a charge the code is 4, a charge in the wrong
        // place; otherwise it is 2.
        unsigned long consumed = 0;
        int charge = 0;
        int radical = 0;
        GetTextCharges(label, levels, p, testLength, &consumed, &charge, &radical);
        throw ParseError(label, static_cast<int>(p), consumed > 0 ? 4 : 2);
    }
    std::unique_ptr<LabelGroupReal> group;
    unsigned long matched = 0;
    // Of readings equally long, the first in this order is used. The winning length is above 0, so
    // a reading that matched nothing cannot be chosen.
    if (best == alternative)
        group.reset(Parse__MakeAltGroup(document, token, &matched));
    else if (best == nickname)
        group.reset(Parse__MakeShortCut(token, &matched, text));
    else if (best == fixed)
        group.reset(Parse__MakeException(label, origins, levels, p, testLength, &matched, attachedCharges));
    else if (best == generic)
        group.reset(Parse__MakeGeneric(label, origins, levels, p, testLength, &matched, attachedCharges));
    else
        group.reset(Parse__MakeElement(label, origins, levels, p, testLength, &matched, attachedCharges,
                                       substituentKind, substituentCount));
    if (group == nullptr)
        throw ParseError(label, static_cast<int>(p), 2);
    *taken = matched;
    // Binds each attachment whose typed character is among those just matched. For a bracketed
    // part this has already happened for the inner characters when control returns from the
    // recursion.
    for (unsigned long k = 0; k < matched; ++k)
        for (AttachmentBond& attachment : attachments) {
            if (p + k >= origins.size() || attachment.position != origins[p + k])
                continue;
            if (attachment.group != nullptr)
                throw ParseError(label, static_cast<int>(p), 5);
            // The place within the group tells which end to prefer. In a group of one character
            // the first test applies, so it counts as the first.
            const preferredConnection kind = k == 0 ? kConnectFirst : k + 1 == matched ? kConnectLast : kConnectMiddle;
            BindAttachment(attachment, group.get(), kind);
        }
    if (required > 0)
        group->SetRequiredOrder(required);
    // The group's own length leaves out what was passed over before it. For =CH2 the start is 0
    // and p is 1, so 1 is added for the sign. The types are signed because the difference can fall
    // below 0.
    const long skipped = static_cast<long>(p - start) - static_cast<long>(digits) - static_cast<long>(blanks);
    if (skipped > 0)
        *taken += static_cast<unsigned long>(skipped);
    return group.release();
}

// ---- classification ----

int LabelParserText::Classify() const { return const_cast<LabelParserText*>(this)->ClassifyOnce(); }

// Tries the special kinds in a fixed order and returns the first that covers the whole label: link
// node, element list, alternative groups, nickname, generic, element. A label that matches none of
// them is parsed: 5 means it was read, 0 that it was not.
int LabelParserText::ClassifyOnce()
{
    if (classified)
        return classification;
    classified = true;
    const unsigned long n = label.size();
    try {
        // Text of two or more lines that labels no atom is not read as chemistry.
        if (label.empty() || (atom == nullptr && text != nullptr && text->GetLineStarts().size() >= 2)) {
            classification = 0;
            return classification;
        }
        if (ParseLinkNode(nullptr, nullptr))
            return classification = 13;
        if (Parse_ElementList(label, text, nullptr, nullptr, nullptr) == n)
            return classification = 2;
        if (text != nullptr) {
            if (Parse__TestAnonAltGroup(text, n) == n)
                return classification = 8;
            if (Parse__TestAltGroup(DocumentOf(text), label) == n)
                return classification = 9;
        }
        if (Parse__TestShortCut(label, nullptr, 0) == n)
            return classification = 4;
        if (Parse__TestGeneric(label, origins, levels, 0, n, attachedCharges, static_cast<int>(attachments.size()), n,
                               singleAtom) == n) {
            // The test has filled singleAtom as a side effect. GetSingleEntry passes it on, so it
            // needs the label's position too.
            singleAtom.position[0] = position.x;
            singleAtom.position[1] = position.y;
            singleAtom.position[2] = position.z;
            return classification = 7;
        }
        if (Parse__TestElement(label, origins, levels, 0, n, attachedCharges, singleAtom, true) == n) {
            singleAtom.position[0] = position.x;
            singleAtom.position[1] = position.y;
            singleAtom.position[2] = position.z;
            return classification = 1;
        }
        // A status other than 0 is thrown as an int, which the general handler below logs and
        // turns into 0.
        if (const int error = Parse(); error != 0)
            throw error;
        if (result == 0)
            return classification = 5;
        const bool rightJustified =
            text != nullptr && atom != nullptr && (text->GetJustificationSetting() == -1 || atom->GetAtomType() == 9);
        // The flag is also set while the nested call below runs, so a reversed label is not
        // reversed a second time.
        if (gReversedReading || !rightJustified) {
            classification = 0;
            return classification;
        }
        // Try the label read in reverse atom order.
        gReversedReading = true;
        // Holds what the reversed reading overwrites, so that the first reading can be put back
        // whole.
        struct Saved {
            std::string label;
            LabelBytes origins, levels;
            bool parsed;
            AtomBondTable table;
            int result;
            bool classified;
            std::vector<AttachmentBond> attachments;
            int errorPosition, errorValue;
        } saved{label, origins, levels, parsed, table, result, classified, attachments, errorPosition, errorValue};
        try {
            // The text is not null here, because rightJustified requires one.
            std::vector<CaptionStyleElement> runs = text->GetStyles();
            LabelBytes spare;
            ::SwapLabel(label, static_cast<int>(label.size()), runs, origins, spare, true);
            for (std::size_t i = 0; i < label.size(); ++i) {
                int face = 0;
                for (const CaptionStyleElement& run : runs)
                    if (run.start <= static_cast<int>(i))
                        face = run.face;
                face &= 96;
                // Levels are worked out again since the runs have moved with their characters.
                // Face 32 is subscript and 64 superscript; 96 lowers digits only, so H2O gets a
                // subscript 2 between two characters at level 0.
                levels[i] = face == 32 ? kLevelSubscript
                    : face == 64       ? kLevelSuperscript
                    : face == 96       ? (IsParserDigit(static_cast<unsigned char>(label[i])) ? kLevelSubscript : 0)
                                       : 0;
            }
            parsed = false;
            table = AtomBondTable();
            classified = false;
            // The groups of the first parse are gone with their tree, and a group left in place
            // would also make the binding fail with code 5.
            for (AttachmentBond& attachment : attachments)
                attachment.group = nullptr;
            ClassifyOnce();
            // The reversed reading is kept only if its result differs. If the nested call settles
            // on a kind before it parses, result has not changed and the typed order comes back.
            if (result == saved.result) {
                label = saved.label;
                origins = saved.origins;
                levels = saved.levels;
                parsed = saved.parsed;
                table = saved.table;
                result = saved.result;
                attachments = saved.attachments;
                errorPosition = saved.errorPosition;
                errorValue = saved.errorValue;
            }
        } catch (...) {
            // The flag is shared by all labels; left set, it would stop any later label from being
            // tried in reverse.
            gReversedReading = false;
            throw;
        }
        gReversedReading = false;
        m_synced = false;
        // The nested call stored a classification of its own. It is replaced by 0 whichever
        // reading was kept, so the difference shows only in result, table and the arrays.
        classified = true;
        classification = 0;
        return classification;
    } catch (const ParseError& error) {
        // An error raised by one of the whole-label tests does not pass through ParsePortion, so
        // its code is stored here.
        result = error.code;
        return 0;
    } catch (const MissingService&) {
        // Allows another attempt once the service is available; the other failures are not tried
        // again.
        classified = false;
        throw;
    } catch (const NotBuilt&) {
        classified = false;
        throw;
    } catch (...) {
        compat::LogCurrentError("classifying a label");
        return 0;
    }
}

// One more than the number of commas, so an empty label has one alternative.
int LabelParserText::CountAlternatives() { return static_cast<int>(std::count(label.begin(), label.end(), ',')) + 1; }

void LabelParserText::GetOneAlternative(int n, int& start, int& length)
{
    // Keeps Result() from parsing the whole list later, on top of the alternative that
    // ParseOneAlternative has read.
    parsed = true;
    const int size = static_cast<int>(label.size());
    int pos = 0;
    start = 0;
    length = 0;
    for (int i = 0; pos <= size; ++i) {
        // Blanks and further commas before an item are passed over. In A, B the item 1 starts at
        // index 3 with length 1. An n beyond the last item gives the last one.
        while (pos < size &&
               (label[static_cast<std::size_t>(pos)] == ' ' || label[static_cast<std::size_t>(pos)] == ','))
            ++pos;
        const std::size_t comma = label.find(',', static_cast<std::size_t>(pos));
        const int end = comma == std::string::npos ? size : static_cast<int>(comma);
        start = pos;
        length = end - pos;
        if (i == n || comma == std::string::npos)
            break;
        pos = end + 1;
    }
    // Square brackets around the whole list belong to no item. For [F,Cl] item 0 shrinks from
    // start 0 and length 2 to start 1 and length 1, and item 1 loses the closing bracket at its
    // end.
    const bool framed = size >= 2 && label.front() == '[' && label.back() == ']';
    if (start == 0 && framed) {
        start = 1;
        length -= 1;
    }
    if (framed && start + length == size)
        length -= 1;
    length = std::max(length, 0);
}

std::string LabelParserText::GetOneAlternative(int n)
{
    int start = 0;
    int length = 0;
    GetOneAlternative(n, start, length);
    return label.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(length));
}

std::int16_t LabelParserText::ParseOneAlternative(int n)
{
    int start = 0;
    int length = 0;
    GetOneAlternative(n, start, length);
    for (AttachmentBond& attachment : attachments) {
        // Positions move by the change from the previous alternative, so calls in any order do not
        // add up. Going from a start of 0 to 2 turns position 0 into 2, and going back turns it
        // into 0.
        attachment.position += start - alternativeStart;
        attachment.group = nullptr;
    }
    alternativeStart = start;
    // ParsePortion appends to the table, so the atoms of the previous alternative have to go
    // first.
    table.atoms.clear();
    table.bonds.clear();
    m_synced = false;
    return static_cast<std::int16_t>(
        ParsePortion(static_cast<unsigned long>(start), static_cast<unsigned long>(length)));
}

// Recognises one atom or generic followed by a subscript range and held by at least two bonds. For
// (CH2)1-3 the unit is CH2, low is 1 and high is 3. Both pointers may be null, and singleAtom
// changes only on success.
bool LabelParserText::ParseLinkNode(short* low, short* high)
{
    if (attachments.size() < 2)
        return false;
    const auto subDigit = [this](std::size_t i) {
        return IsParserDigit(static_cast<unsigned char>(label[i])) && levels[i] == kLevelSubscript;
    };
    // Works from the right end, over the high count, the dash and then the low count. In (CH2)1-3
    // the high count starts at 7, the low one at 5, and the unit is what lies before 5.
    std::size_t i = label.size();
    const std::size_t highEnd = i;
    while (i > 0 && subDigit(i - 1))
        --i;
    if (i == highEnd || i == 0)
        return false;
    const std::size_t highStart = i;
    // The dash must be subscript like the digits, so an ordinary or raised dash does not make a
    // range.
    if (!qk::IsDashedChar(static_cast<unsigned char>(label[i - 1])) || levels[i - 1] != kLevelSubscript)
        return false;
    const std::size_t lowEnd = --i;
    while (i > 0 && subDigit(i - 1))
        --i;
    if (i == lowEnd || i == 0)
        return false;
    const std::size_t lowStart = i;
    std::size_t unitStart = 0;
    std::size_t unitEnd = lowStart;
    // Takes off brackets in pairs and leaves at least one character.
    while (unitEnd - unitStart > 2 && IsOpening(static_cast<unsigned char>(label[unitStart])) &&
           IsClosing(static_cast<unsigned char>(label[unitEnd - 1]))) {
        ++unitStart;
        --unitEnd;
    }
    const unsigned long unitLength = unitEnd - unitStart;
    AtomTabEntry entry;
    const bool element =
        Parse__TestElement(label, origins, levels, unitStart, unitLength, attachedCharges, entry, true) == unitLength;
    bool generic = false;
    if (!element) {
        generic = Parse__TestGeneric(label, origins, levels, unitStart, unitLength, attachedCharges,
                                     static_cast<int>(attachments.size()), unitLength, entry) == unitLength;
    }
    if (!element && !generic)
        return false;
    singleAtom = entry;
    // Decimal 16-bit counts; longer digit runs stop at the largest.
    const auto count = [this](std::size_t from, std::size_t to) {
        long value = 0;
        // The cap holds the value within a short on each turn, so a long run of digits cannot
        // overflow.
        for (std::size_t k = from; k < to; ++k)
            value = std::min<long>(value * 10 + (label[k] - '0'), 32767);
        return static_cast<short>(value);
    };
    if (low != nullptr)
        *low = count(lowStart, lowEnd);
    if (high != nullptr)
        *high = count(highStart, highEnd);
    singleAtom.position[0] = position.x;
    singleAtom.position[1] = position.y;
    singleAtom.position[2] = position.z;
    return true;
}

void LabelParserText::ParseLinkNode(int& low, int& high)
{
    short l = static_cast<short>(low);
    short h = static_cast<short>(high);
    // When the label is no link node, low and high keep the values they came in with.
    if (ParseLinkNode(&l, &h)) {
        low = l;
        high = h;
    }
}

bool LabelParserText::ParseElementList(bool& isNot, std::set<int>& elements, std::set<std::string>& generics) const
{
    return Parse_ElementList(label, text, &isNot, &elements, &generics) == label.size();
}

void LabelParserText::ParseElementList(bool& notList, std::vector<int>& elements, std::vector<std::string>& generics)
{
    std::set<int> numbers;
    std::set<std::string> names;
    ParseElementList(notList, numbers, names);
    // The sets deliver their contents sorted and without duplicates, so the typed order of the
    // list is not kept.
    elements.assign(numbers.begin(), numbers.end());
    generics.assign(names.begin(), names.end());
}

// Gives the typed index of the atom whose written hydrogens do not fit the valence that the last
// parse complained of, or a negative number when none can be named. entry and count must not be
// null.
int LabelParserText::GetInvalidValencePosition(AtomTabEntry* entry, int* count) const
{
    if (errorPosition < 0)
        return errorPosition;
    *count = std::max(errorValue, 0);
    std::size_t i = static_cast<std::size_t>(errorPosition);
    // The error position may lie on the bracket in front of the atom, so opening brackets are
    // stepped over.
    while (i < label.size() && IsOpening(static_cast<unsigned char>(label[i])))
        ++i;
    if (i >= label.size())
        return -1;
    const unsigned long length = label.size() - i;
    const unsigned long n = Parse__TestElement(label, origins, levels, i, length, attachedCharges, *entry, false);
    const std::size_t next = i + n;
    // Normally the atom has to be written with a hydrogen count other than the one needed. The
    // exception is a hydrogen whose count agrees and which is followed directly by another
    // hydrogen.
    if (!(n > 0 && entry->hydrogens != *count)) {
        if (!(entry->element == 1 && entry->hydrogens == *count && next < label.size()))
            return -1;
        AtomTabEntry following;
        if (Parse__TestElement(label, origins, levels, next, label.size() - next, attachedCharges, following, false) ==
                0 ||
            following.element != 1)
            return -1;
    }
    // A subscript count behind the atom means several atoms share these characters, and no
    // position is given.
    if (next < label.size() && IsParserDigit(static_cast<unsigned char>(label[next])) &&
        levels[next] == kLevelSubscript)
        return -1;
    if (n <= 1)
        return origins[i];
    // After a salt was rotated or a label reversed, the first character in the label need not be
    // the first one typed, so the smallest origin is taken.
    int smallest = origins[i];
    for (std::size_t k = i; k < next; ++k)
        smallest = std::min<int>(smallest, origins[k]);
    return smallest;
}

int LabelParserText::GetInvalidValencePosition(LabelAtomEntry& entry, int& needed) const
{
    AtomTabEntry found;
    int count = 0;
    const int at = GetInvalidValencePosition(&found, &count);
    entry = ToLabelAtomEntry(found);
    needed = count;
    return at;
}

// ---- formula ----

bool LabelParserText::CountFormula(std::vector<std::pair<AtomTabEntry, double>>& out, int& charge, int& radical) const
{
    // The totals are collected locally and then added to the caller's values, which therefore have
    // to be initialised. On failure the whole of out is emptied.
    int c = 0;
    int r = 0;
    bool ok = false;
    try {
        ok = ParseFormulaWithPossibleParens(1.0, label, 0, out, origins, levels, attachedCharges, c, r);
    } catch (const ParseError&) {
        ok = false;
    }
    if (!ok)
        out.clear();
    charge += c;
    radical += r;
    return ok;
}

void LabelParserText::CountElements(std::vector<LabelElementCount>& counts, int& charge, int& radicals) const
{
    std::vector<std::pair<AtomTabEntry, double>> out;
    // The return value is not needed: after a failure out is empty, so no counts are added.
    CountFormula(out, charge, radicals);
    for (const auto& [entry, count] : out)
        counts.push_back({ToLabelAtomEntry(entry), count});
}

// ---- anonymous alternative groups ----

unsigned long Parse__TestAnonAltGroup(const ZVText* text, unsigned long length)
{
    // Without a comma there is no list to test, and the length of 0 tells the caller that nothing
    // matched.
    if (text == nullptr || text->GetText().find(',') == std::string::npos)
        return 0;
    // A separate parser is used because reading an alternative replaces the table and moves the
    // attachments.
    LabelParserText parser(text);
    const int count = parser.CountAlternatives();
    for (int i = 0; i < count; ++i) {
        if (const std::int16_t error = parser.ParseOneAlternative(i); error != 0)
            throw error;
        // Codes 0 and 1 both pass, so an alternative with a wrong valence still counts as a group.
        // Any higher code means that one item cannot be read, and then the text is no alternative
        // group.
        if (parser.Result() > 1)
            return 0;
    }
    return length;
}
