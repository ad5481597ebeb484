/*
 * Builds page atoms and bonds from an atom and bond table, either free-standing or in place of an
 * existing attachment atom, and writes the text and style runs of atom labels. PasteAddABT makes
 * the atoms first, since bonds refer to them by table index, then joins them and composes labels
 * once the bonds are there to count valences. The label helpers share one convention for
 * hydrogens: a negative count h means exactly ~h, while zero or more leaves Label_SetEltAndHCounts
 * to work the number out. Element text is set before isotope, radical and charge are inserted,
 * because setting it replaces the whole label.
 */
#include "PasteAtomBondTable.h"

#include "AtomBondTable.h"
#include "ChargeEffects.h"
#include "DeferralGuards.h"
#include "LabelRecognizers.h"
#include "Page.h"
#include "ToolState.h"
#include "UndoTitleText.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZvReactionService.h"
#include "ZvSelection.h"
#include "ZvServices.h"
#include "ZvToolService.h"

#include "ZVXDrawingSettings.h"
#include "qkPeriodicTable.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

constexpr int kCarbon = 6;
constexpr int kHydrogen = 1;
constexpr std::uint8_t kDativeBond = 12;
constexpr std::uint8_t kDativeBondReversed = 13;
constexpr std::uint8_t kAromaticFlag = 0x40;
constexpr std::int32_t kExternalConnection = 16;
constexpr unsigned char kSuperscript = 64;
// 64 + 32: as a mask it covers the superscript bit and bit 32, which Label_AddLinkNotation sets
// alone.
constexpr unsigned char kFormulaFace = 96;
constexpr unsigned char kBoldFace = 1;
// The bullet of the label character set: a one-electron radical.
constexpr char kRadicalBullet = static_cast<char>(0xA5);

bool IsDative(int type) { return type == kDativeBond || type == kDativeBondReversed; }

// Radical electrons to the radical kind: one is a doublet (2), two or more a singlet (1).
int RadicalFromNumber(int electrons) { return electrons == 1 ? 2 : electrons >= 2 ? 1 : 0; }

// The entry's hydrogens in the paste's sense: the count as is for carbon, its complement for the
// other elements (negative: exactly ~H hydrogens).
int WorkingHydrogens(const AtomTabEntry& entry)
{
    // The complement is negative even for zero, which a minus sign could not express: 0 hydrogens
    // give -1 and 2 give -3, and ~ turns them back into 0 and 2.
    return entry.element == kCarbon ? entry.hydrogens : ~static_cast<int>(entry.hydrogens);
}

// The text is exactly the carbon symbol.
bool IsCarbonText(const std::string& text)
{
    int length = 0;
    const int element = qk::qkPeriodicTable::m_pActiveTable->FindElement(text, &length, false, nullptr);
    // The symbol has to use up the whole text, so a C with anything after it does not count.
    return element == kCarbon && length == static_cast<int>(text.size());
}

bool Overlap(const ZVObject::Rect& a, const ZVObject::Rect& b)
{
    // Boxes that merely touch do not overlap: 0 to 10 and 10 to 20 share a width of 0, which is
    // not above the tolerance.
    constexpr double kTolerance = 1e-10;
    const double across = std::min(a.right, b.right) - std::max(a.left, b.left);
    const double down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return across > kTolerance && down > kTolerance;
}

// Moves a new atom's label hydrogens into place; without a selection of the page nothing moves.
void AdjustHydrogens(ZVAtom& atom)
{
    Page* page = atom.GetPage();
    atom.AdjustHydrogensInLabel(nullptr, 0, page != nullptr ? &page->AllObjects() : nullptr);
}

// The attachment atom's reaction map goes to the new atom.
void MoveReactionMap(ZVAtom& from, ZVAtom& to)
{
    Page* page = from.GetPage();
    if (page == nullptr || page->GetReactionMappings() == nullptr)
        return;
    ZvReactionService& reactions = ZvServices::Reactions().Get();
    if (reactions.GetMappedAtoms(from).empty())
        return;
    // Manual maps hold the lowest numbers: with 3 of them, map 2 is manual and map 4 is not. The
    // answer is taken before the mapping is touched.
    const bool manual = reactions.GetAtomMapNumber(from) <= reactions.NumManualReactionMaps(*page);
    // The new atom is defined from the old one's map, so the old mapping can go only afterwards.
    reactions.DefineAtomMap(to, from, manual);
    reactions.DeleteMapping(from);
}

// The show-carbon rule of a new atom: a lone atom or an allene centre always shows its C, else the
// terminal or non-terminal carbon setting decides.
bool ShowsCarbon(const ZVAtom& atom, bool unlabelled)
{
    const std::vector<ZVBond*>& bonds = atom.GetBonds();
    // An atom that already has text skips this rule. If it also has no bonds, it falls through to
    // false.
    if (unlabelled &&
        (bonds.empty() || (bonds.size() == 2 && std::all_of(bonds.begin(), bonds.end(), [](const ZVBond* b) {
                               // A double bond with the aromatic flag does not count, so an
                               // aromatic atom is not taken for an allene centre.
                               return b->GetOrder() == 2 && (b->GetType() & kAromaticFlag) == 0;
                           }))))
        return true;
    if (bonds.size() == 1)
        return atom.GetDrawSetting(kZVXProp_ShowTerminalCarbonLabels).AsBool();
    if (bonds.size() >= 2)
        return atom.GetDrawSetting(kZVXProp_ShowNonTerminalCarbonLabels).AsBool();
    return false;
}

// Step 10 for one new atom: the label its entry asks for. False when no label could be made.
bool ComposeLabel(ZVAtom& atom, const AtomTabEntry& entry)
{
    // An atom without a label object and one with an empty label are treated alike from here on.
    std::string text = atom.GetLabel() != nullptr ? atom.GetLabel()->GetText() : std::string();
    int h = WorkingHydrogens(entry);
    const int charge = entry.charge;
    const int isotope = entry.isotope;
    const int radical = RadicalFromNumber(entry.radicals);
    const bool showCarbon = ShowsCarbon(atom, text.empty());
    if (text.empty()) {
        if (h < 0 || charge != 0 || isotope != 0 || radical != 0 || showCarbon) {
            // A hydrogen count fixed by the entry, a charge, an isotope, a radical or the
            // show-carbon rule forces the symbol to be written.
            text = "C";
        } else if (ZvServices::Tools()->UsedValences(atom, kCarbon) + h != 4) {
            // The bonds and hydrogens do not add up to carbon's four valences, so the count must
            // be spelled out. With 2 valences used, 2 hydrogens need no label; 1 hydrogen gives 3,
            // and h becomes ~1 = -2, which later reads as exactly one.
            text = "C";
            h = ~h;
        }
    }
    // A plain carbon with full valences stays unlabelled, and that counts as success.
    if (text.empty())
        return true;
    ZVText* label = atom.GetLabel();
    if (label == nullptr || label->GetText().empty()) {
        label = atom.GetLabel() != nullptr ? atom.GetLabel() : atom.MakeLabel(nullptr);
        if (label == nullptr)
            return false;
        label->SetText(text, false);
    }
    if (isotope == 2 || isotope == 3) {
        label->SetText(isotope == 2 ? "D" : "T", false);
    } else {
        // Text recognised as a shortcut keeps its wording. Other text is rebuilt from its element
        // and hydrogens when something about it needs to be shown.
        if (Parse__TestShortCut(text, nullptr, 0) == 0 &&
            (h < 0 || charge != 0 || isotope != 0 || radical != 0 || showCarbon)) {
            const qk::qkElement* element = qk::qkPeriodicTable::m_pActiveTable->LookupElement(text);
            Label_SetEltAndHCounts(label, &atom, element, h,
                                   !atom.GetDrawSetting(kZVXProp_HideImplicitHydrogens).AsBool());
        }
        // Goes in at the front after the rebuild above, which would have wiped it out.
        if (isotope != 0)
            Label_InsertIsotope(label, isotope, 0);
    }
    // Radical and charge are appended in this order, each at the end of the text as it then
    // stands, so the charge comes last.
    if (radical != 0)
        Label_InsertRadical(label, radical, static_cast<int>(label->GetText().size()));
    if (charge != 0)
        Label_InsertCharge(label, charge, static_cast<int>(label->GetText().size()));
    // A negative h is a fixed count, so such a label is not adjusted.
    if (atom.GetAtomType() == kAtomLabelAuto && h >= 0)
        AdjustHydrogens(atom);
    return true;
}

}  // namespace

// Returns -50 without a page or a set to fill, and kPasteLabelMemoryError when an atom or a label
// cannot be made. Nothing is rolled back on failure: the objects made so far stay on the page, and
// those put into created stay there for the caller. attachedOut is written in step 9, so the early
// returns leave it untouched.
std::int16_t PasteAddABT(Page* page, const AtomBondTable& table, ZVAtom* attachAt, ZVObjectSet<ZVObject*>* created,
                         ZVAtom** attachedOut, bool ordered)
{
    if (page == nullptr || created == nullptr)
        return -50;

    // 1. All bonds and the attachment bonds, with ordered in descending order of the begin index
    // (the attachment -1 first).
    std::vector<BondTabEntry> bonds = table.bonds;
    std::vector<BondTabEntry> attachments;
    for (const BondTabEntry& bond : table.bonds)
        if (bond.begin < 0)
            attachments.push_back(bond);
    if (ordered) {
        const auto descending = [](const BondTabEntry& a, const BondTabEntry& b) { return a.begin > b.begin; };
        // Both lists get the same stable sort, so the outside bonds keep the same relative order
        // in each. Step 11 relies on that.
        std::stable_sort(bonds.begin(), bonds.end(), descending);
        std::stable_sort(attachments.begin(), attachments.end(), descending);
    }

    // 2. The anchor lands on the attachment atom.
    int anchor = -1;
    double offset[3] = {0, 0, 0};
    if (attachAt != nullptr) {
        // The atom named by the first attachment, or the first atom when the table has none.
        anchor = attachments.empty() ? 0 : attachments.front().end;
        if (anchor >= 0 && static_cast<std::size_t>(anchor) < table.atoms.size()) {
            const ZVObject::Point p = attachAt->GetPos();
            const double* at = table.atoms[static_cast<std::size_t>(anchor)].position;
            // With the attachment atom at (50, 20, 0) and the anchor at (10, 5, 0), all atoms
            // shift by (40, 15, 0). An anchor outside the table leaves the offset at zero.
            offset[0] = p.x - at[0];
            offset[1] = p.y - at[1];
            offset[2] = p.z - at[2];
        }
    }

    // 3-4. The atoms, in table order.
    ZVGroupLikeThing* group = attachAt != nullptr ? attachAt->GetGroup(false) : nullptr;
    // Grows by one per table entry, since a failed atom ends the call; a table index is therefore
    // also an index into this vector.
    std::vector<ZVAtom*> atoms;
    // Leads from a new atom back to its table entry. The pointers stay good because the table is
    // not changed during the call.
    std::map<const ZVAtom*, const AtomTabEntry*> entries;
    for (std::size_t i = 0; i < table.atoms.size(); ++i) {
        const AtomTabEntry& entry = table.atoms[i];
        ZVAtom* atom = page->MakeZVAtom(
            {entry.position[0] + offset[0], entry.position[1] + offset[1], entry.position[2] + offset[2]}, group, -1);
        if (atom == nullptr)
            return kPasteLabelMemoryError;
        created->insert(atom);
        atoms.push_back(atom);
        entries[atom] = &entry;
        ZVAtom::QueryFields& query = atom->QueryFieldsForEdit();
        query.enhancedStereoType = entry.enhancedStereoType;
        query.enhancedStereoGroup = entry.enhancedStereoGroup;
        if (attachAt != nullptr) {
            atom->SetColor(attachAt->GetColor());
            if (i == 0)
                MoveReactionMap(*attachAt, *atom);
        }
        // In an ordered paste without a given group, the group of an earlier new atom is passed to
        // the atoms that follow.
        if (group == nullptr && ordered)
            group = atom->GetGroup(false);
        // Carbon gets no label yet; ComposeLabel decides that once the bonds exist.
        if (!entry.symbol.empty() && !IsCarbonText(entry.symbol)) {
            ZVText* label = atom->MakeLabel(nullptr);
            if (label == nullptr)
                return kPasteLabelMemoryError;
            label->SetText(entry.symbol, false);
        }
    }

    std::int16_t status = 0;
    {
        // 5. Redraws and crossing checks wait until the paste is done.
        const UpdateDeferral updates;
        // The guards are released in reverse order at the end of this block, crossing checks first
        // and updates second, before the status is returned.
        const CrossCheckDeferral crossings;

        // 6. The bonds; outside bonds move from the attachment atom onto their new atoms.
        ZvToolService& tools = ZvServices::Tools().Get();
        std::vector<const BondTabEntry*> unmoved;
        // Counts the attachments that took over a bond; step 11 starts behind them.
        int moved = 0;
        for (const BondTabEntry& entry : bonds) {
            if (entry.begin >= 0) {
                // Entries that point outside the new atoms are skipped without an error. The
                // maximum covers the upper limit of both ends at once.
                if (entry.end < 0 || std::max(entry.begin, entry.end) >= static_cast<int>(atoms.size()))
                    continue;
                ZVBond* bond = page->MakeZVBond(
                    atoms[static_cast<std::size_t>(entry.begin)], atoms[static_cast<std::size_t>(entry.end)],
                    static_cast<std::int8_t>(entry.order), static_cast<std::int8_t>(entry.display), -1, -1, -1);
                if (bond == nullptr)
                    continue;
                if (attachAt != nullptr) {
                    // Bonds inside a pasted piece take the look of the atom they replace, not the
                    // page defaults.
                    bond->SetColor(attachAt->GetColor());
                    bond->SetDrawSettings(attachAt->GetOwnDrawSettings());
                    bond->SetConnectivity(0);
                }
                created->insert(bond);
                continue;
            }
            if (entry.end < 0 || entry.end >= static_cast<int>(atoms.size()))
                continue;
            // No bond is left to take over. The list is used only for a free-standing paste; with
            // an attachment atom, step 11 looks at what remains.
            if (attachAt == nullptr || attachAt->GetBonds().empty()) {
                unmoved.push_back(&entry);
                continue;
            }
            // Taking the front each time works because the transfer below takes the bond away from
            // attachAt, so the next entry finds the next bond.
            ZVBond* bond = attachAt->GetBonds().front();
            // The first bond taken over is not added to created; later ones are.
            if (moved++ > 0)
                created->insert(bond);
            // Read before the transfer, which replaces attachAt at its end of the bond.
            const bool wasBegin = bond->GetAtom1() == attachAt;
            bond->TransferConnection(attachAt, atoms[static_cast<std::size_t>(entry.end)], nullptr);
            // Other bond types keep what the existing bond has. A dative bond has a direction, and
            // the entry runs from the attachment to the new atom, so the type is reversed when
            // attachAt was the bond's second atom.
            if (entry.display != bond->GetType() && IsDative(entry.display)) {
                const std::int8_t type = wasBegin ? static_cast<std::int8_t>(entry.display)
                                                  : ReverseType(static_cast<std::int8_t>(entry.display), entry.order);
                bond->SetTypeAndOrder(type, static_cast<std::int8_t>(entry.order), true);
            }
        }

        // 7. Free-standing, each attachment becomes an external connection point.
        if (attachAt == nullptr)
            for (const BondTabEntry* entry : unmoved) {
                ZVAtom* a = atoms[static_cast<std::size_t>(entry->end)];
                const double length = tools.GetSproutedBondLength(*a);
                int charIndex = -1;
                ZVObject::Point position;
                // Fills in position, a free spot one sprouted bond length from the atom.
                a->CalcBestPosition(a->GetPos(), length, charIndex, position, 1, nullptr);
                ZVAtom* point = page->MakeZVAtom(position, nullptr, -1);
                if (point == nullptr)
                    continue;
                ZVBond* bond = tools.DropBondBetweenAtoms(*a, *point, -1, -1, 1, 1);
                if (bond != nullptr) {
                    bond->SetConnectivity(0);
                    created->insert(bond);
                }
                point->SetType(kExternalConnection, 0);
            }

        // 8. Which of two overlapping new bonds is drawn over the other.
        std::vector<ZVBond*> made;
        for (ZVObject* object : *created)
            if (auto* bond = dynamic_cast<ZVBond*>(object))
                made.push_back(bond);
        for (std::size_t k = 0; k < made.size(); ++k) {
            const ZVObject::Rect rect = made[k]->GetBounds();
            // Looks at earlier bonds only, so each pair is tested once: 4 bonds make 6 pairs. The
            // cheap box test spares CrossCheck for bonds that lie apart.
            for (std::size_t j = 0; j < k; ++j)
                if (Overlap(rect, made[j]->GetBounds()))
                    made[k]->CrossCheck(made[j]);
        }

        // 9. The anchor's new atom.
        if (attachedOut != nullptr)
            *attachedOut = anchor >= 0 && static_cast<std::size_t>(anchor) < atoms.size()
                ? atoms[static_cast<std::size_t>(anchor)]
                : nullptr;

        // 10. The labels the new atoms need.
        for (ZVObject* object : *created) {
            auto* atom = dynamic_cast<ZVAtom*>(object);
            // A label that is more than a single element was given by the table's symbol and is
            // left as it is.
            if (atom == nullptr || (atom->IsLabeled() && !atom->LabelHasSingleElement()))
                continue;
            const auto found = entries.find(atom);
            // The caller's set may hold atoms that were there before this call; they have no entry
            // and are not relabelled.
            if (found == entries.end())
                continue;
            if (!ComposeLabel(*atom, *found->second)) {
                status = kPasteLabelMemoryError;
                // Stops the labelling only. Step 11 still runs, and the error is returned at the
                // end.
                break;
            }
        }

        // 11. A residue's attachments that found no bond: their atoms' hydrogens are put right and
        // a bare CH, CH2 or CH3 goes.
        if (attachAt != nullptr && attachAt->IsResidue())
            for (std::size_t k = static_cast<std::size_t>(moved); k < attachments.size(); ++k) {
                const int index = attachments[k].end;
                if (index < 0 || index >= static_cast<int>(atoms.size()))
                    continue;
                ZVAtom* atom = atoms[static_cast<std::size_t>(index)];
                AdjustHydrogens(*atom);
                if (ZVText* label = atom->GetLabel()) {
                    const std::string& text = label->GetText();
                    // Emptying the text turns the atom back into an unlabelled carbon.
                    if (text == "CH" || text == "CH2" || text == "CH3")
                        label->SetText(std::string(), false);
                }
            }
    }
    return status;
}

// Inserts text at a byte position and gives it a style run of its own. Empty text is a success
// that changes nothing; a position outside the text returns -50.
std::int16_t Label_InsertTextAndFace(ZVText* label, const std::string& text, int position, unsigned char face,
                                     unsigned char faceMask, double sizeFactor)
{
    if (label == nullptr)
        return -50;
    if (text.empty())
        return 0;
    const std::string& old = label->GetText();
    // In an empty label 0 is the one possible place, so the given position is ignored.
    if (old.empty())
        position = 0;
    else if (position < 0 || position > static_cast<int>(old.size()))
        return -50;
    // Recorded after the checks and before the first change, so a refused call leaves no undo
    // step.
    label->UndoByObject(std::make_unique<UndoTitleText>(label));
    std::string joined = old;
    joined.insert(static_cast<std::size_t>(position), text);
    // Both lengths come from before SetText, since old may refer to the label's own text.
    const int oldLength = static_cast<int>(old.size());
    label->AdjustTextLength(position, oldLength, static_cast<int>(joined.size()));
    label->SetText(joined, false);

    std::vector<CaptionStyleElement> runs = label->GetStyles();
    CaptionStyleElement base;
    if (!runs.empty()) {
        base = runs.front();
        // Ends on the last run that starts at or before the position, which is the style in force
        // there when the runs are in order.
        for (const CaptionStyleElement& run : runs)
            if (run.start <= position)
                base = run;
        if (position == 0) {
            // The first run moves behind text put in front of it and leaves the start free for the
            // new run: inserting "13" raises its start by 2.
            runs.front().start = static_cast<std::int16_t>(runs.front().start + text.size());
            label->SetStyles(runs);
        }
    }
    CaptionStyleElement run = base;
    run.start = static_cast<std::int16_t>(position);
    run.size = base.size * sizeFactor;
    // Bits inside the mask come from face, the others from the surrounding style: face 64 with
    // mask 96 over a base of 33 gives 64 + 1 = 65.
    run.face = static_cast<std::int16_t>((face & faceMask) | (base.face & ~faceMask));
    label->InsertStyle(run, faceMask);
    return 0;
}

std::int16_t Label_InsertIsotope(ZVText* label, int isotope, int position)
{
    if (label == nullptr)
        return -50;
    // The size factor of 1.0 keeps the surrounding size; only the two formula bits change.
    return Label_InsertTextAndFace(label, std::to_string(isotope), position, kSuperscript, kFormulaFace, 1.0);
}

std::int16_t Label_InsertCharge(ZVText* label, int charge, int position)
{
    if (label == nullptr || charge == 0)
        return -50;
    // A single charge is the bare sign. Larger ones put the number first, so 2 becomes "2+" and -3
    // becomes "3-".
    if (charge >= 2 || charge <= -2) {
        const std::string digits = std::to_string(charge < 0 ? -charge : charge);
        if (const std::int16_t status =
                Label_InsertTextAndFace(label, digits, position, kSuperscript, kFormulaFace, 1.0))
            return status;
        // Moves past the digits so that the sign lands behind them.
        position += static_cast<int>(digits.size());
    }
    // The sign carries both formula bits, while the digits carry the superscript bit alone.
    return Label_InsertTextAndFace(label, charge > 0 ? "+" : "-", position, kFormulaFace, kFormulaFace, 1.0);
}

std::int16_t Label_InsertRadical(ZVText* label, int radical, int position)
{
    if (label == nullptr)
        return -50;
    if (radical == 0)
        return 0;
    // Kinds that do not come to one or two electrons draw nothing and still return 0.
    const int electrons = Radical_ToNumber(radical);
    if (electrons != 1 && electrons != 2)
        return 0;
    const std::string mark = electrons == 1 ? std::string(1, kRadicalBullet) : std::string(":");
    // The mask lets only the bold bit through, so the formula bits stay those of the surrounding
    // text: a base of 96 gives 97.
    return Label_InsertTextAndFace(label, mark, position, kFormulaFace | kBoldFace, kBoldFace, 1.0);
}

// Replaces the whole label text, so isotope, radical and charge have to be inserted afterwards.
void Label_SetEltAndHCounts(ZVText* label, ZVAtom* atom, const qk::qkElement* element, int hydrogens,
                            bool showHydrogens)
{
    if (label == nullptr)
        return;
    int count = 0;
    if (hydrogens < 0) {
        // An exact count: -3 stands for 2 and gives "NH2" for nitrogen, and -1 stands for none.
        count = ~hydrogens;
    } else if (element != nullptr && atom != nullptr) {
        Page* page = atom->GetPage();
        // The value of a non-negative count is not used; the free valences of the atom on its page
        // decide. Without an atom, element or page the count stays 0.
        if (page != nullptr)
            count = ZvServices::Tools()->UnusedValences(*atom, page->AllObjects(), element->m_atomicNumber);
    }
    // The old line breaks belong to text that is about to be replaced.
    label->SetLineStarts({});
    // Without an element the label's own text is kept and the hydrogens are added to it.
    std::string text = element != nullptr ? element->m_symbol : label->GetText();
    if (count > 0 && showHydrogens) {
        text += "H";
        // A single hydrogen is written without a number.
        if (count >= 2)
            text += std::to_string(count);
    }
    std::vector<CaptionStyleElement> runs = label->GetStyles();
    if (!runs.empty()) {
        // The old runs start at positions of the old text, so they collapse into the first one,
        // which then covers the new text with both formula bits set.
        CaptionStyleElement one = runs.front();
        one.face = static_cast<std::int16_t>(one.face | kFormulaFace);
        label->SetStyles({one});
    }
    label->SetText(text, false);
}

void Label_SetFromProperties(ZVAtom* atom, ZVText* label, int element, int charge, int isotope, int radical,
                             int hydrogens, int linkLow, int linkHigh, bool leaveChargeAndRadical,
                             const ZvSelection* selection)
{
    if (atom == nullptr || label == nullptr)
        return;
    label->UndoByObject(std::make_unique<UndoTitleText>(label));
    const qk::qkPeriodicTable& elements = *qk::qkPeriodicTable::m_pActiveTable;
    // An invalid element number gives a null record instead of an index out of range.
    const qk::qkElement* record =
        elements.IsValid(element) ? &elements.GetElements()[static_cast<std::size_t>(element)] : nullptr;
    Page* page = atom->GetPage();
    // A carbon whose explicit count is what its valence leaves needs no label. Its valences are
    // counted within the caller's selection (the structure being read) when it holds anything:
    // the page's own lists are dropped as each label is made, and counting in them again for
    // every carbon cost what the page held, so a long SMILES file opened in quadratic time.
    const bool within = selection != nullptr && !selection->GetObjects().empty();
    // With hydrogens of -3, meaning exactly 2, and 2 valences unused, the carbon is left blank.
    if (charge == 0 && isotope == 0 && radical == 0 && hydrogens != 0 && linkLow == linkHigh && element == kCarbon &&
        page != nullptr &&
        ZvServices::Tools()->UnusedValences(*atom, within ? *selection : page->AllObjects(), kCarbon) == ~hydrogens) {
        label->SetText(std::string(), false);
        return;
    }
    // D and T already state the mass, so neither an isotope number nor a hydrogen count is added.
    if (element == kHydrogen && (isotope == 2 || isotope == 3)) {
        label->SetText(isotope == 2 ? "D" : "T", false);
    } else if (charge != 0 || isotope != 0 || radical != 0 || hydrogens != 0 || linkLow != linkHigh ||
               element != kCarbon) {
        // A non-negative count is complemented so that it is taken as exact here: 3 becomes -4 and
        // is written as H3, whereas passing 3 on would have the valences counted instead.
        Label_SetEltAndHCounts(label, atom, record, hydrogens >= 0 ? ~hydrogens : hydrogens,
                               !atom->GetDrawSetting(kZVXProp_HideImplicitHydrogens).AsBool());
        if (isotope != 0)
            Label_InsertIsotope(label, isotope, 0);
    }
    // When the flag is set, neither mark is written, whatever the two values are.
    if (!leaveChargeAndRadical) {
        if (radical != 0)
            Label_InsertRadical(label, radical, static_cast<int>(label->GetText().size()));
        if (charge != 0)
            Label_InsertCharge(label, charge, static_cast<int>(label->GetText().size()));
    }
    if (atom->GetAtomType() == kAtomLabelAuto && hydrogens >= 0 && atom->GetGroup(false) != nullptr)
        atom->AdjustHydrogensInLabel(nullptr, 0, selection != nullptr ? selection : &page->AllObjects());
    // Comes after isotope, radical and charge, so the brackets enclose the finished label.
    Label_AddLinkNotation(label, linkLow, linkHigh);
    // Runs past the end of the text go.
    std::vector<CaptionStyleElement> runs = label->GetStyles();
    const auto past = [label](const CaptionStyleElement& run) {
        // A run that starts exactly at the end of the text is kept.
        return run.start > static_cast<int>(label->GetText().size());
    };
    if (std::any_of(runs.begin(), runs.end(), past)) {
        std::erase_if(runs, past);
        label->SetStyles(runs);
    }
}

// Wraps the label and appends the repeat range: "CH2" with 1 and 3 becomes "[CH2]1-3". Equal
// limits mean there is no range, and the label stays as it is.
void Label_AddLinkNotation(ZVText* label, int low, int high)
{
    if (label == nullptr || low == high)
        return;
    // A copy, because the length and the new text are built from it while the label's text is
    // replaced.
    const std::string old = label->GetText();
    const int length = static_cast<int>(old.size());
    label->SetText("[" + old + "]" + std::to_string(low) + "-" + std::to_string(high), false);
    std::vector<CaptionStyleElement> runs = label->GetStyles();
    if (runs.empty())
        return;
    const CaptionStyleElement first = runs.front();
    if (runs.size() > 1) {
        // The opening bracket pushes the text one place to the right, so later runs move along.
        // The first run keeps its start and so covers the bracket as well.
        for (std::size_t k = 1; k < runs.size(); ++k)
            if (runs[k].start > 0)
                ++runs[k].start;
        label->SetStyles(runs);
        CaptionStyleElement closing = first;
        // In "[CH2]1-3" the old length is 3 and the closing bracket sits at 4. It gets the first
        // run's style again, since the last of several runs would otherwise reach over it.
        closing.start = static_cast<std::int16_t>(length + 1);
        label->InsertStyle(closing, 255);
    }
    CaptionStyleElement range = first;
    // The range starts right behind the closing bracket, at 5 in the same example.
    range.start = static_cast<std::int16_t>(length + 2);
    // Both formula bits are cleared before 32 is set, so a superscript bit of the first run does
    // not carry over.
    range.face = static_cast<std::int16_t>((range.face & ~kFormulaFace) | 32);
    label->InsertStyle(range, 255);
}
