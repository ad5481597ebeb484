/*
 * Turns a parsed page tree into objects on a Page, then settles what can be worked out only once
 * they all exist. BuildZVPage drives it: colours and layout, one object per child, then passes
 * over labels, unplaced atoms, splitters, reactions and bonds, whose order matters because later
 * passes use what earlier ones made. The passes share the reader's maps from stored ids to made
 * objects and its lists of pending work, and ObjectDestroyed strikes out an object that dies
 * meanwhile. Stored bond orderings become parity codes of 1 or 2, which guide the clean-up that
 * places atoms read without coordinates.
 */
#include "ZVXReader.h"

#include "BondGeometry.h"
#include "Document.h"
#include "DocumentLayout.h"
#include "ErrorReporting.h"
#include "Page.h"
#include "UndoCommand.h"
#include "ZVArrow.h"
#include "ZVAtom.h"
#include "ZVBond.h"
#include "ZVGroupLikeThing.h"
#include "ZVText.h"
#include "ZvPreferenceService.h"
#include "ZvReactionService.h"
#include "ZvSelection.h"
#include "ZvTextObjectService.h"

#include "ZVXDocument.h"
#include "ZVXPage.h"
#include "ZVXReactionStep.h"
#include "ZVXSplitter.h"
#include "ZVXTreeUtilities.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace {

// A stored length of 65536 becomes 20 units.
constexpr double kUnitsPerFixed = 20.0 / 65536.0;
// Serves the footer as well, and is already in units, so it is not multiplied by kUnitsPerFixed.
constexpr double kDefaultHeaderPosition = 720;
constexpr std::uint16_t kSplitterTag = 0x8015;
// The clean-up mode that places atoms read without coordinates.
constexpr std::int32_t kUnplacedAtomsCleanUp = 0x17242873;

// The drawing-order index of the atom across the bond from `from`, -1 when the bond does not
// touch it.
std::int32_t IndexAcross(const ZVBond* bond, const ZVAtom* from)
{
    if (bond->GetAtom1() != from && bond->GetAtom2() != from)
        return -1;
    const ZVAtom* other = bond->OtherAtom(from);
    return other ? other->GetIndex() : -1;
}

// An inner atom of a chain such as C=C=C: exactly two bonds, both double. The atoms at the ends of
// the chain fail the test, which is what stops the walk in LayOutUnplacedAtoms.
bool IsCumulatedLink(const ZVAtom* atom)
{
    const auto& bonds = atom->GetBonds();
    return bonds.size() == 2 && bonds[0]->GetOrder() == 2 && bonds[1]->GetOrder() == 2;
}

// The atom across the atom's other bond than the one leading back to `from`.
ZVAtom* Onward(const ZVAtom* atom, const ZVAtom* from)
{
    for (const ZVBond* bond : atom->GetBonds()) {
        ZVAtom* next = bond->OtherAtom(atom);
        if (next != from)
            return next;
    }
    return nullptr;
}

// The page's stored reaction steps, one scheme per stored scheme and one more for the steps
// directly on the page. Answers the schemes in which a step needed an arrow of its own: only
// those are to be arranged around their new arrows.
std::vector<RxnScheme> BuildReactionSchemes(ZVXReader& reader, const ZVXPage* tree, Page* page)
{
    std::vector<RxnScheme> needArranging;
    const auto build = [&](const ZVXObjectsRange& steps) {
        RxnScheme scheme;
        bool neededArrow = false;
        for (const auto& [tag, child] : steps) {
            const auto* step = dynamic_cast<const ZVXReactionStep*>(child);
            if (!step)
                continue;
            auto record = std::make_unique<RxnReactionStep>();
            // The call stands on the right of |=, which does not short-circuit, so each step is
            // built even after one has needed an arrow. A step left without an arrow is dropped
            // from the scheme, but its answer still counts.
            neededArrow |= reader.BuildZVReactionStep(step, page, *record);
            if (record->arrow)
                scheme.steps.push_back(std::move(record));
        }
        if (neededArrow)
            needArranging.push_back(std::move(scheme));
    };
    for (const auto& [tag, scheme] : tree->ContainedObjects(kZVXObj_ReactionScheme))
        build(scheme->ContainedObjects(kZVXObj_ReactionStep));
    const ZVXObjectsRange ownSteps = tree->ContainedObjects(kZVXObj_ReactionStep);
    if (!ownSteps.empty())
        build(ownSteps);
    return needArranging;
}

// The object an entry of a map or a set names.
template <class Key, class Value>
Key KeyOf(const std::pair<const Key, Value>& entry)
{
    return entry.first;
}

// In a set the entry is itself the key. For a map's pair both templates fit and the more
// specialised one above is chosen, so ObjectDestroyed can clear maps and sets with the same code.
template <class Key>
Key KeyOf(Key key)
{
    return key;
}

}  // namespace

// Answers 1 when the values are an even permutation of their sorted order and 2 when they are an
// odd one.
std::optional<int> TetrahedralParityCode(const std::vector<std::int32_t>& values)
{
    // A list from a file may be long: only the four neighbours of a centre are meaningful.
    if (values.size() > 4)
        return std::nullopt;
    std::vector<std::int32_t> sorted = values;
    int swaps = 0;
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        // Each exchange flips the parity, so the count modulo 2 tells the permutation's parity.
        // {3, 1, 2} takes two exchanges and gives 1; {2, 1, 3, 4} takes one and gives 2. Equal
        // values are not exchanged.
        for (std::size_t j = k + 1; j < sorted.size(); ++j) {
            if (sorted[j] < sorted[k]) {
                std::swap(sorted[j], sorted[k]);
                ++swaps;
            }
        }
    }
    return 1 + swaps % 2;
}

// The first two values belong to one end of the chain, the last two to the other. The code is 2
// when just one pair descends: {5, 3, 1, 2} gives 2, while {1, 2, 3, 4} and {2, 1, 4, 3} give 1.
int CumulatedParityCode(const std::array<std::int32_t, 4>& v) { return ((v[1] < v[0]) != (v[3] < v[2])) ? 2 : 1; }

// The second pair is compared the other way round from the first, so two ascending pairs give 2
// here: {1, 2, 3, 4} gives 2 and {1, 2, 4, 3} gives 1. An equal pair makes its comparison true.
int CircularParityCode(const std::array<std::int32_t, 4>& v) { return ((v[0] >= v[1]) != (v[3] >= v[2])) ? 2 : 1; }

void ZVXReader::BuildZVPage(const ZVXPage* tree, Page* page, bool placed, bool pasting)
{
    groupStack.clear();
    // Runs for a paste too, since it fills the reader's own colour table before the first object
    // is built. The layout of a page that is pasted into is left alone.
    ReadPageColors(tree, page, pasting);
    if (!pasting)
        ReadPageLayout(tree, page);
    separateCharges = AnyChargeObjects(tree);

    for (const auto& [tag, child] : tree->Children())
        BuildZVObject(child, page, placed, pasting);
    BuildGeometries(tree, page, placed);

    {
        // The braces end the UndoDisabler straight after FixIndexes, so the passes that follow run
        // without it.
        UndoDisabler noUndo(page->GetDocument());
        FixIndexes();
    }
    ConnectContractedLabels(page);
    MakeQueuedLabels();
    ConvertCaptionsToAtoms(tree, page);
    ResizeLabels(page, placed);
    AttachChargeSymbols(page);
    // Comes after FixIndexes because the parity codes compare drawing indexes, and before the
    // label positions are chosen, so that those are picked with the atoms in place.
    LayOutUnplacedAtoms(page);
    ChooseBestLabelPositions();
    if (!altGroupSets.empty())
        LayOutAltGroupSets(page);
    if (ZvServices::Preferences()->GetPrefBool("splitters"))
        AddSplitters(tree, page, placed);
    // The reaction service arranges each scheme whose steps needed a new arrow around it; a read
    // without reaction interpretation leaves the new arrows as made, as it leaves the atom maps.
    const std::vector<RxnScheme> unarranged = BuildReactionSchemes(*this, tree, page);
    if (ZvServices::Reactions().IsInstalled())
        for (const RxnScheme& scheme : unarranged)
            ZvServices::Reactions()->NeatenReaction(scheme, true, true);
    ReplaceLeavingGroups(page);
    CleanUpSequences(page);
    BuildChemicalProperties(tree, page, placed);
    if (pasting)
        TranslateArrowReferences(page);
    CheckCrossingsAndDoubleBonds(page);
}

void ZVXReader::ReadPageColors(const ZVXPage* tree, Page* page, bool pasting)
{
    std::vector<ZVColor>& palette = page->GetDocument()->DocumentColors();
    // The palette is emptied before the tree's parent is looked at, so a page whose parent is no
    // document ends with an empty palette. A paste leaves the document's palette as it was.
    if (!pasting)
        palette.clear();
    const auto* document = dynamic_cast<const ZVXDocument*>(tree->GetParent());
    if (!document)
        return;
    // Colours are keyed by 16-bit numbers. Without the cap, entry 65536 would wrap to 0 and
    // overwrite the first colour.
    const std::size_t count = std::min<std::size_t>(document->colorTable.size(), 0x10000);
    for (std::size_t i = 0; i < count; ++i) {
        const ZVColor color(document->colorTable[i]);
        colorTable[static_cast<std::uint16_t>(i)] = color;
        if (!pasting)
            palette.push_back(color);
    }
}

// A page inside a table takes only its id and its bounding box from the tree; the settings stored
// on the document come from a page that is not a table cell.
void ZVXReader::ReadPageLayout(const ZVXPage* tree, Page* page)
{
    Document& document = *page->GetDocument();
    page->SetPageID(document.ChooseID(tree->GetID()));
    const bool cellPage = page->GetContainingTable() != nullptr;
    if (!cellPage) {
        const auto units = [](std::int32_t v) { return ZVVariant(v * kUnitsPerFixed); };
        // An absent count, or one below 2, is stored as 1, so zero or negative counts from a file
        // do not reach the settings.
        document.SetNonDrawSetting(
            kDocSetting_WidthPages,
            ZVVariant(
                std::int32_t(tree->WidthPages.present && tree->WidthPages.value >= 2 ? tree->WidthPages.value : 1)));
        document.SetNonDrawSetting(
            kDocSetting_HeightPages,
            ZVVariant(
                std::int32_t(tree->HeightPages.present && tree->HeightPages.value >= 2 ? tree->HeightPages.value : 1)));
        // Only the value 1 is kept and anything else becomes 0. Width, height and overlap are read
        // for 1 alone.
        document.SetNonDrawSetting(kDocSetting_DrawingSpace, ZVVariant(std::int32_t(tree->DrawingSpace == 1 ? 1 : 0)));
        if (tree->DrawingSpace == 1) {
            if (tree->Width.present)
                document.SetNonDrawSetting(kDocSetting_Width, units(tree->Width.value));
            if (tree->Height.present)
                document.SetNonDrawSetting(kDocSetting_Height, units(tree->Height.value));
            if (tree->PageOverlap.present)
                document.SetNonDrawSetting(kDocSetting_PageOverlap, units(tree->PageOverlap.value));
        }
        document.SetNonDrawSetting(kDocSetting_HeaderPosition,
                                   tree->HeaderPosition.present ? units(tree->HeaderPosition.value)
                                                                : ZVVariant(kDefaultHeaderPosition));
        document.SetNonDrawSetting(kDocSetting_FooterPosition,
                                   tree->FooterPosition.present ? units(tree->FooterPosition.value)
                                                                : ZVVariant(kDefaultHeaderPosition));
        if (tree->PrintTrimMarks.present)
            document.SetNonDrawSetting(kDocSetting_PrintTrimMarks, ZVVariant(tree->PrintTrimMarks.value));
        document.SetNonDrawSetting(kDocSetting_Header, ZVVariant(tree->Header.Text()));
        document.SetNonDrawSetting(kDocSetting_Footer, ZVVariant(tree->Footer.Text()));
        if (tree->PageDefinition != kZVXPageDefinition_Undefined && ZvServices::Preferences()->IsVoskVersion())
            page->SetVoskPageDefinition(static_cast<PageDefinition>(tree->PageDefinition));
    }
    // A stored box wins. Without one, an ordinary page has its rectangle calculated after the
    // settings above are in place, while a table cell's page keeps the rectangle it has.
    if (tree->BoundingBox.present) {
        const ZVXRectangle& box = tree->BoundingBox.value;
        page->SetInternRect({box.top * kUnitsPerFixed, box.left * kUnitsPerFixed, box.bottom * kUnitsPerFixed,
                             box.right * kUnitsPerFixed});
    } else if (!cellPage) {
        CalcPageRect(&document);
        document.SetMySize();
    }
}

// Works out parity codes from the stored bond orderings, then gives the unplaced atoms and their
// bonds to the clean-up with those codes. The set is emptied at the end, so a second call returns
// at once.
void ZVXReader::LayOutUnplacedAtoms(Page* page)
{
    if (!atomsBuilt || unplacedAtoms.empty())
        return;
    const ZVOrderedObjects& objects = page->GetObjects();
    // Used for a neighbour whose bond id is 0 or unknown. The last object's index makes it compare
    // as larger than the neighbours drawn earlier.
    const std::int32_t missing = objects.empty() ? 0 : (*objects.rbegin() ? (*objects.rbegin())->GetIndex() : -1);
    const auto valueFor = [&](std::int32_t id, const ZVAtom* from) {
        const auto bond = bonds.find(id);
        if (id == 0 || bond == bonds.end() || !bond->second)
            return missing;
        return IndexAcross(bond->second, from);
    };

    std::map<ZVAtom*, int> atomCodes;
    for (const auto& [atom, ids] : bondOrderings) {
        // An atom between two double bonds has no four neighbours of its own; its four ids name
        // bonds at the two ends of the chain. A list of another length gives no code.
        if (IsCumulatedLink(atom)) {
            if (ids.size() != 4)
                continue;
            // Walk out to the two ends of the chain of cumulated double bonds; a ring of them
            // stops where the ends would meet or come back.
            const ZVAtom* from1 = atom;
            const ZVAtom* from2 = atom;
            ZVAtom* end1 = atom->GetBonds()[0]->OtherAtom(atom);
            ZVAtom* end2 = atom->GetBonds()[1]->OtherAtom(atom);
            // Both ends move out one atom per turn. From the middle of C=C=C=C=C they start at its
            // two neighbours, which are links themselves, and stop at the outer carbons.
            while (end1 && end2 && end1->GetBonds().size() == 2 && IsCumulatedLink(end1) && IsCumulatedLink(end2)) {
                ZVAtom* next1 = Onward(end1, from1);
                ZVAtom* next2 = Onward(end2, from2);
                if (!next1 || !next2 || next1 == atom || next2 == atom || next1 == end2 || next1 == next2)
                    break;
                from1 = end1;
                from2 = end2;
                end1 = next1;
                end2 = next2;
            }
            std::array<std::int32_t, 4> values{};
            // Each bond is measured from the end atom it touches, giving the index of the
            // substituent beyond. A bond that touches neither end falls to the last case, where
            // IndexAcross gives -1.
            for (std::size_t i = 0; i < 4; ++i) {
                const auto bond = bonds.find(ids[i]);
                if (ids[i] == 0 || bond == bonds.end() || !bond->second)
                    values[i] = missing;
                else if (bond->second->GetAtom1() == end1 || bond->second->GetAtom2() == end1)
                    values[i] = IndexAcross(bond->second, end1);
                else
                    values[i] = IndexAcross(bond->second, end2);
            }
            atomCodes[atom] = CumulatedParityCode(values);
        } else {
            std::vector<std::int32_t> values;
            // Leaves the atom without a code before any id is looked up; shorter lists are
            // accepted.
            if (ids.size() > 4)
                continue;
            for (const std::int32_t id : ids)
                values.push_back(valueFor(id, atom));
            if (const auto code = TetrahedralParityCode(values))
                atomCodes[atom] = *code;
        }
    }

    std::map<ZVBond*, int> bondCodes;
    for (const auto& [bond, ids] : circularOrderings) {
        if (ids.size() != 4)
            continue;
        std::array<std::int32_t, 4> values{};
        // The first two ids are bonds at the bond's first atom and the last two at its second, the
        // pairing CircularParityCode compares.
        for (std::size_t i = 0; i < 4; ++i)
            values[i] = valueFor(ids[i], i < 2 ? bond->GetAtom1() : bond->GetAtom2());
        bondCodes[bond] = CircularParityCode(values);
    }

    // The clean-up belongs to the text objects; without them the atoms stay where they were made.
    if (ZvServices::TextObjects().IsInstalled()) {
        // The range starts at the first object this read made, so atoms already on the page are
        // not gathered.
        const ZvSetSelection added(page, firstNewObjectIndex, static_cast<int>(objects.size()), false);
        ZVObjectSet<ZVObject*> layOut;
        for (ZVAtom* atom : added.RefreshCachedAtoms()) {
            if (unplacedAtoms.count(atom))
                layOut.insert(atom);
        }
        // One unplaced end is enough. A bond from an unplaced atom to a placed one is handed over,
        // while the placed atom itself stays out of the set.
        for (ZVBond* bond : added.RefreshCachedBonds()) {
            if (unplacedAtoms.count(bond->GetAtom1()) || unplacedAtoms.count(bond->GetAtom2()))
                layOut.insert(bond);
        }
        try {
            ZvServices::TextObjects()->CleanUp(ZvSetSelection(page, layOut, false), kUnplacedAtomsCleanUp, false,
                                               atomCodes, bondCodes, false);
        } catch (const MissingService&) {
            throw;
        } catch (const NotBuilt&) {
            throw;
        } catch (const std::exception& failure) {
            // Atoms piled where they were made are no drawing: the read fails, with the reason
            // (a structure larger than the layout places, most often) instead of a bare status.
            const std::size_t count = std::count_if(layOut.begin(), layOut.end(), [](const ZVObject* object) {
                return dynamic_cast<const ZVAtom*>(object);
            });
            throw AppStringErr("The structure could not be laid out: " + std::to_string(count) +
                               " atoms have no coordinates (" + failure.what() + ").");
        }
    }
    unplacedAtoms.clear();
}

void ZVXReader::ChooseBestLabelPositions()
{
    // An entry is null when ObjectDestroyed cleared it because its atom died after being listed.
    for (ZVAtom* atom : bestLabelAtoms)
        if (atom)
            atom->SetType(atom->GetBestLabelPosition(), atom->GetExternalConnectionType());
}

// Lines the sets up in a row to the right of everything else, their tops level with it and half a
// bond length between neighbours.
void ZVXReader::LayOutAltGroupSets(Page* page)
{
    Page* mainPage = page->GetDocument()->GetMainPage();
    ZVObjectSet<ZVObject*> others =
        mainPage ? ZVObjectSet<ZVObject*>(mainPage->AllObjects().RefreshCachedObjects()) : ZVObjectSet<ZVObject*>();
    // This loop has to finish before anything is measured: every set must be out of `others`, or
    // the rectangle they are placed against would include objects about to move. Members on
    // another page are collected first and taken out afterwards, since the set cannot shrink while
    // it is walked.
    for (ZVObjectSet<ZVObject*>& set : altGroupSets) {
        ZVObjectSet<ZVObject*> elsewhere;
        for (ZVObject* object : set) {
            if (object->GetPage() != page) {
                elsewhere.insert(object);
                others.erase(object);
            } else if (auto* atom = dynamic_cast<ZVAtom*>(object); atom && atom->GetLabel()) {
                // The label is an object of its own, so it is taken out of `others` along with its
                // atom.
                others.erase(atom->GetLabel());
            }
        }
        others.Subtract(set);
        set.Subtract(elsewhere);
    }
    const qk::RectTemplate<double> around = ZvSetSelection(page, others, false).GetObjectsRect();
    const double halfBond = page->GetDrawSetting(kZVXProp_BondLength).AsDouble() * 0.5;
    double x = around.right;
    for (const ZVObjectSet<ZVObject*>& set : altGroupSets) {
        const qk::RectTemplate<double> r = ZvSetSelection(page, set, false).GetObjectsRect();
        qk::MatrixTemplate2D<double> move;
        // With x at 100, half a bond of 15 and a set from 40 to 70, the shift is 75 and the set
        // lands at 115 to 145. x then becomes 145, so the next set begins at 160.
        move.e = x - r.left + halfBond;
        move.f = around.top - r.top;
        for (ZVObject* object : set)
            object->Transform(move);
        x = move.e + r.right;
    }
}

void ZVXReader::AddSplitters(const ZVXPage* tree, Page* page, bool placed)
{
    const ZVXObjectsRange children = tree->ContainedObjects(ZVXDatumID(kSplitterTag));
    const PageDefinition definition = page->GetPageDefinition();
    // The plain list of positions is used only when the tree has no splitter children; those
    // splitters take the page's own definition, while a child brings its own.
    if (children.empty()) {
        for (const std::int32_t y : tree->SplitterPositions)
            page->AddSplitter(Splitter(ApplyMatrix({0, y * kUnitsPerFixed, 0}, placed, false).y, definition));
        return;
    }
    const qk::RectTemplate<double> r = page->GetPageInternRectInContainingCoords();
    for (const auto& [tag, child] : children) {
        const auto& splitter = static_cast<const ZVXSplitter&>(*child);
        const double y =
            ApplyMatrix({splitter.Position.x * kUnitsPerFixed, splitter.Position.y * kUnitsPerFixed, 0}, placed, false)
                .y;
        // Splitters outside the page's height are dropped. Taking the smaller and larger edge
        // keeps the test right for a rectangle whose top and bottom are swapped.
        if (y < std::min(r.top, r.bottom) || y > std::max(r.top, r.bottom))
            continue;
        const Splitter made(y, static_cast<PageDefinition>(splitter.PageDefinition));
        // An equal splitter already on the page is removed before the new one is added, so reading
        // the same splitter twice leaves one. The same position with a different definition is
        // kept.
        std::vector<Splitter> kept;
        for (const Splitter& existing : page->GetSplitters()) {
            if (existing.position != made.position || existing.definition != made.definition)
                kept.push_back(existing);
        }
        page->SetSplitters(kept);
        page->AddSplitter(made);
    }
}

// Strikes a dying object out of the reader's maps, sets and lists, so that later passes do not
// follow a pointer to it. A new container that holds object pointers needs an entry here too.
void ZVXReader::ObjectDestroyed(const ZVObject* object)
{
    const auto dropValue = [object](auto& map) {
        for (auto entry = map.begin(); entry != map.end();) {
            if (static_cast<const ZVObject*>(entry->second) == object)
                entry = map.erase(entry);
            else
                ++entry;
        }
    };
    dropValue(objectsByID);
    dropValue(*atoms);
    dropValue(bonds);
    dropValue(texts);
    dropValue(groups);
    dropValue(superseded);
    dropValue(zOrder);
    // The object's own class is gone by now: keys are compared as objects, never cast down.
    const auto dropKey = [object](auto& container) {
        for (auto entry = container.begin(); entry != container.end();) {
            if (static_cast<const ZVObject*>(KeyOf(*entry)) == object)
                entry = container.erase(entry);
            else
                ++entry;
        }
    };
    dropKey(bondOrderings);
    dropKey(circularOrderings);
    dropKey(unplacedAtoms);
    dropKey(labelsToResize);
    dropKey(textsWithSizes);
    for (ZVObjectSet<ZVObject*>& set : altGroupSets)
        dropKey(set);
    // The lists may be walked while an object dies: their entries are cleared, not removed.
    for (ZVAtom*& atom : bestLabelAtoms)
        if (atom == object)
            atom = nullptr;
    for (AtomInfoHolder& holder : pendingLabels)
        if (holder.atom == object)
            holder.atom = nullptr;
    // The entry stays with a null label and its connections, so whoever walks this list must test
    // the label first.
    for (auto& [label, connections] : nicknameConnections)
        if (label == object)
            label = nullptr;
}

// The arrows still hold the ids written in the file; each is replaced by the id of the object made
// for it, or by -1 if there is none. It must run once per read, since a second run would take the
// new ids for stored ones.
void ZVXReader::TranslateArrowReferences(Page* page)
{
    const auto translated = [this](std::int32_t id) {
        const auto found = objectsByID.find(id);
        return found != objectsByID.end() && found->second ? found->second->GetID() : -1;
    };
    for (const auto& [id, object] : objectsByID) {
        if (IsPlainAtomOrBond(object))
            continue;
        auto* arrow = dynamic_cast<ZVArrow*>(object);
        // The map can hold objects on other pages, whose arrows are left alone.
        if (!arrow || arrow->GetPage() != page)
            continue;
        arrow->SetArrowSource(translated(arrow->GetArrowSource()));
        arrow->SetArrowTarget(translated(arrow->GetArrowTarget()));
    }
}

// Lets the automatic rule place each double bond, then restores the side that was read wherever
// the rule chose another. Without a given set it takes the bonds this read added.
void ZVXReader::KeepDoubleBondPositions(Page* page, const ZVObjectSet<ZVBond*>* given)
{
    // Declared out here so that the gathered set outlives the `if`; the reference below refers to
    // it through the whole loop.
    std::optional<ZVObjectSet<ZVBond*>> gathered;
    if (given == nullptr)
        gathered = ZvSetSelection(page, firstNewObjectIndex, static_cast<int>(page->GetObjects().size()), false)
                       .RefreshCachedBonds();
    const ZVObjectSet<ZVBond*>& doubles = given != nullptr ? *given : *gathered;
    for (ZVBond* bond : doubles) {
        // Copied before ComputeDoubleBondEntry runs, because the type is read again afterwards to
        // see whether that call changed it.
        const std::int8_t read = bond->GetType();
        // A centred bond has no side to keep, and one already marked as placed by the user needs
        // no second mark.
        if (bond->GetOrder() != 2 || (read & (kDoubleCentered | kDoubleUserPlaced)) != 0)
            continue;
        std::array<BondPoint, 4> lines;
        ComputeDoubleBondEntry(bond, lines);
        // A side read from the file survives as the user's when the automatic rule chose another.
        if ((bond->GetType() & 0x03) != (read & 0x03)) {
            // The type as read goes back whole with the mark added. On a later call the mark makes
            // the test above pass over this bond.
            bond->StoreTypeAndOrder(static_cast<std::int8_t>(read | kDoubleUserPlaced), bond->GetOrder());
            bond->Invalidate();
        }
    }
}
