// MDL connection tables, molfiles and reaction files into exchange trees.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXGeometry.h"
#include "ZVXGraphic.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXReactionStep.h"
#include "ZVXText.h"
#include "ZVXTreeUtilities.h"
#include "ffReadMDLMolFile.h"
#include "qkPeriodicTable.h"
#include "qkStringUtils.h"

namespace {

constexpr double kFileBondLength = 1.523;

// The counters run as long while tree objects take 32-bit ids, so each id is narrowed here on its
// way into an object.
std::int32_t Id(long id) { return static_cast<std::int32_t>(id); }

void SetDocumentBondLength(ZVXDocument& document, double bondLength)
{
    // Stored as 16.16 fixed point with the remainder cut off: 14.4 becomes 943718.
    document.settings.bondLength.Set(static_cast<std::int32_t>(bondLength * 65536.0));
}

// The node that holds the fragment a node lies in, or null.
ZVXNode* Lift(ZVXNode* node)
{
    // A node without a fragment above it, such as one placed directly on the page, ends the climb
    // with null.
    if (!node || !dynamic_cast<ZVXFragment*>(node->GetParent()))
        return nullptr;
    return dynamic_cast<ZVXNode*>(node->GetParent()->GetParent());
}

// The orders are bit flags, so the query types 5 to 7, which accept either of two orders, become
// the union of both. Type 1 and unknown numbers fall through to single.
ZVXBondOrder OrderOf(int type)
{
    switch (type) {
    case 2:
        return kZVXBondOrder_Double;
    case 3:
        return kZVXBondOrder_Triple;
    case 4:
        return kZVXBondOrder_OneHalf;
    case 5:
        return static_cast<ZVXBondOrder>(kZVXBondOrder_Single | kZVXBondOrder_Double);
    case 6:
        return static_cast<ZVXBondOrder>(kZVXBondOrder_Single | kZVXBondOrder_OneHalf);
    case 7:
        return static_cast<ZVXBondOrder>(kZVXBondOrder_Double | kZVXBondOrder_OneHalf);
    case 8:
        return kZVXBondOrder_Any;
    default:
        return kZVXBondOrder_Single;
    }
}

// The file's codes add up: 1 marks a centre, 4 a bond made or broken, 8 a changed order. Hence 5
// and 9 read like 4 and 8, and 13 like 12 (4 + 8). Codes outside the list become unspecified.
ZVXBondReactionParticipation ParticipationOf(int reactingCenter)
{
    switch (reactingCenter) {
    case -1:
    case 15:
        return kZVXBondRxnParticipation_NotReactionCenter;
    case 1:
        return kZVXBondRxnParticipation_ReactionCenter;
    case 2:
        return kZVXBondRxnParticipation_NoChange;
    case 4:
    case 5:
        return kZVXBondRxnParticipation_MakeOrBreak;
    case 8:
    case 9:
        return kZVXBondRxnParticipation_ChangeType;
    case 12:
    case 13:
        return kZVXBondRxnParticipation_MakeAndChange;
    default:
        return kZVXBondRxnParticipation_Unspecified;
    }
}

// Metals whose neutral, isoelectronic element takes one, two or three hydrogens by default.
int DefaultMetalValence(int isoelectronic)
{
    // The argument is the element number minus the charge: Mg+ is 12 - 1 = 11 and yields 1, while
    // Na+ is 11 - 1 = 10 and yields 0. Zero means no default, and the caller then leaves the
    // hydrogen count alone.
    switch (isoelectronic) {
    case 3:
    case 11:
    case 19:
    case 37:
    case 55:
    case 87:
        return 1;
    case 4:
    case 12:
    case 20:
    case 38:
    case 50:
    case 56:
    case 82:
    case 88:
        return 2;
    case 31:
    case 49:
        return 3;
    default:
        return 0;
    }
}

}  // namespace

// Sums the bond orders around an atom for the hydrogen count. Aromatic bonds count 1.5 and the
// total is cut to an integer: two aromatic bonds give 3, three give 4. Type 7 counts as double,
// and the other query types count as single.
int SBO(const MDLConnTab& table, const MDLConnTabAtom& atom)
{
    double sum = 0;
    for (int number : atom.bondNumbers) {
        switch (table.Bond(number).type) {
        case 2:
        case 7:
            sum += 2;
            break;
        case 3:
            sum += 3;
            break;
        case 4:
            sum += 1.5;
            break;
        default:
            sum += 1;
            break;
        }
    }
    return static_cast<int>(sum);
}

// ----------------------------------------------------------------------- documents

std::unique_ptr<ZVXDocument> MDLConnTab::MakeDocument() const
{
    // Document and page both carry id 0; the counter also starts at 0, so the first object below
    // them gets 1.
    auto document = std::make_unique<ZVXDocument>(0);
    SetDocumentBondLength(*document, bondLength);
    auto* page = document->AddChild(std::make_unique<ZVXPage>(0));
    long counter = 0;

    // A plain molfile whose atoms all carry reaction roles becomes a reaction of its components.
    std::map<int, ZVXFragment*> components;
    // One atom without a role is enough to make the whole table an ordinary molecule. The test for
    // emptiness is needed because all_of is true for an empty list.
    const bool roles = !atoms.empty() && std::all_of(atoms.begin(), atoms.end(), [](const MDLConnTabAtom& atom) {
        return atom.componentType >= 1 && atom.componentType <= 3;
    });
    if (roles) {
        std::vector<std::int32_t> reactants, products, agents;
        // Makes the component fragments before any atom is converted. The first atom seen of a
        // component decides its role, and later atoms with that component number are passed over.
        for (const MDLConnTabAtom& atom : atoms) {
            if (components.count(atom.componentNumber) != 0)
                continue;
            auto* fragment = page->AddChild(std::make_unique<ZVXFragment>(Id(++counter)));
            components[atom.componentNumber] = fragment;
            (atom.componentType == 1       ? reactants
                 : atom.componentType == 2 ? products
                                           : agents)
                .push_back(fragment->GetID());
        }
        if (agents.empty()) {
            auto* step = page->AddChild(std::make_unique<ZVXReactionStep>(Id(++counter)));
            step->ReactionStepReactants = reactants;
            step->ReactionStepProducts = products;
        } else {
            // Agents are drawn as an intermediate stage, which takes two steps. With reactant,
            // agent and product fragments 1, 2 and 3, step 4 runs from 1 to 2 and step 5 from 2 to
            // 3.
            auto* first = page->AddChild(std::make_unique<ZVXReactionStep>(Id(++counter)));
            auto* second = page->AddChild(std::make_unique<ZVXReactionStep>(Id(++counter)));
            first->ReactionStepReactants = reactants;
            first->ReactionStepProducts = agents;
            second->ReactionStepReactants = agents;
            second->ReactionStepProducts = products;
        }
    }
    // With roles the atoms go into the fragments made above; otherwise GenerateZVXTree makes one
    // fragment itself. No atom map is collected on this path.
    GenerateZVXTree(page, page, counter, nullptr, true, roles ? &components : nullptr, nullptr);
    return document;
}

std::unique_ptr<ZVXDocument> MDLRxnFile::MakeDocument() const
{
    auto document = std::make_unique<ZVXDocument>(0);
    auto* page = document->AddChild(std::make_unique<ZVXPage>(0));
    // The step takes id 1 at once but joins the page last, when its roles and atom map are filled.
    // The components are therefore numbered from 2.
    auto step = std::make_unique<ZVXReactionStep>(1);
    long counter = 1;
    std::map<int, std::vector<long>> atomMap;

    auto convert = [&](const MDLMolFile& component, std::vector<std::int32_t>& role) {
        // A bond length already present is kept, so later components do not replace the one set by
        // an earlier component.
        if (!document->settings.bondLength.present)
            SetDocumentBondLength(*document, component.bondLength);
        // Names the component before it exists. This holds because GenerateZVXTree spends its
        // first id on the outermost object: the fragment, or the "No-Structure" text of an empty
        // table. Taking another id before that would point the role at the wrong object.
        role.push_back(Id(counter + 1));
        component.GenerateZVXTree(page, page, counter, &atomMap, true, nullptr, nullptr);
    };
    for (const MDLMolFile& reactant : reactants)
        convert(reactant, step->ReactionStepReactants);
    for (const MDLMolFile& product : products)
        convert(product, step->ReactionStepProducts);

    for (const MDLConnTabRGroup& rgroup : rgroups) {
        // The generator below is built on the first member, so a group without members must be
        // passed over.
        if (rgroup.members.empty())
            continue;
        const MDLConnTab& first = rgroup.members.front();
        const RangeFinder<MDLConnTabAtom> range(first.atoms, bondLength / kFileBondLength, 1, -1, -1, offsetToOrigin);
        // Used here just to turn R-groups into page objects, hence no default fragment. Each
        // member then builds a transform of its own in GenerateZVXTree.
        MoleculeGenerator generator(first, nullptr, page, range, counter, &atomMap, nullptr, nullptr);
        generator(rgroup);
    }

    // A map number becomes a pair only when exactly two atoms carry it. The ids stand in
    // conversion order, reactants first, so a number on one reactant atom and one product atom
    // gives (reactant, product). Numbers met once or three times are dropped.
    for (const auto& [number, ids] : atomMap)
        if (ids.size() == 2)
            step->ReactionStepAtomMap.emplace_back(Id(ids[0]), Id(ids[1]));
    page->AddChild(std::move(step));
    return document;
}

void MDLMolFile::DoRgToZvx(MoleculeGenerator& generator) const
{
    for (const MDLConnTabRGroup& rgroup : rgroups)
        generator(rgroup);
}

// --------------------------------------------------------------------------- table

void MDLConnTab::GenerateZVXTree(ZVXObject* parent, ZVXPage* page, long& idCounter,
                                 std::map<int, std::vector<long>>* atomMapIds, bool split,
                                 std::map<int, ZVXFragment*>* componentFragments,
                                 std::vector<std::pair<int, long>>* externalConnections) const
{
    // A table that has only 3D features or groups still goes on to the full conversion. For a
    // wholly empty one the placeholder text takes the place of the fragment.
    if (atoms.empty() && features3D.empty() && sgroups.empty()) {
        parent->AddChild(std::make_unique<ZVXText>(Id(++idCounter), "No-Structure"));
        return;
    }
    ZVXFragment* fragment = nullptr;
    // With a component map the fragments already exist, and GetZVXFragment picks among them for
    // each atom.
    if (!componentFragments) {
        fragment = parent->AddChild(std::make_unique<ZVXFragment>(Id(++idCounter)));
    }
    const RangeFinder<MDLConnTabAtom> range(atoms, bondLength / kFileBondLength, 1, -1, -1, offsetToOrigin);
    MoleculeGenerator generator(*this, fragment, page, range, idCounter, atomMapIds, componentFragments,
                                externalConnections);
    // R-groups come before the atoms because an R atom looks up the id of its finished group;
    // converted later, it would keep its label but get no AltGroupID.
    DoRgToZvx(generator);

    std::vector<MDLConnTabSGroup> sorted;
    // All passes over the groups below use this sorted list, not the order of the file.
    SortSGroupsByContainmentHierarchy(sgroups, sorted);
    for (const MDLConnTabSGroup& group : sorted)
        generator.PrepMultipleGroup(group);
    // Collapsed superatoms go ahead of the atoms: the atom pass leaves out any atom that already
    // has a node, so one placed by its group is not made a second time.
    for (const MDLConnTabSGroup& group : sorted)
        if (group.type == kSGroupSuperatom && !group.expanded)
            generator(group);
    for (const MDLConnTabAtom& atom : atoms)
        generator(atom);
    // Bonds look up the nodes of both ends and are dropped when one is absent, so this pass must
    // follow the atoms.
    for (const MDLConnTabBond& bond : bonds)
        generator(bond);
    // The remaining groups wait until the nodes and bonds of the table are in place.
    for (const MDLConnTabSGroup& group : sorted)
        if (group.type != kSGroupSuperatom || group.expanded)
            generator(group);

    generator.InterpretEnhancedStereochemistry();
    FixNestingOfBrackets(page);
    generator.Convert3DFeatures(features3D);
    // Reads the neighbours and bonds of each node, so the bonds must exist. It also runs before
    // AssignFragmentBondOrdering, which leaves alone a node whose order has been filled here.
    generator.ConvertTemplatesToFragments();
    generator.AssignFragmentBondOrdering();
    // Writes the label carets into the bonds attached to each node; run before the bond pass it
    // would find none.
    generator.TranslateCaretPositions();

    if (chiral) {
        // With component fragments the symbol goes to the one with the lowest component number,
        // the first in the map.
        ZVXFragment* owner = fragment;
        if (!owner && componentFragments && !componentFragments->empty())
            owner = componentFragments->begin()->second;
        auto graphic = std::make_unique<ZVXGraphic>(Id(++idCounter));
        graphic->GraphicType = kZVXGraphicType_Symbol;
        graphic->SymbolType = kZVXSymbolType_Absolute;
        graphic->FrameType = kZVXFrameType_None;
        graphic->AddChild(std::make_unique<ZVXText>(Id(++idCounter), "Chiral"));
        // Measured while the symbol is still outside the tree, so the box covers just the
        // structure. The symbol then gets a box without extent at its top right corner.
        const ZVXRectangle box = ZVXReadOrComputeBoundingBox(parent, false, false);
        graphic->boundingBox.Set(ZVXRectangle{box.top, box.right, box.top, box.right});
        if (owner)
            owner->AddChild(std::move(graphic));
    }

    // The attachment points of an R-group member: the last atom marked first, then the last
    // marked second.
    int firstPoint = 0, secondPoint = 0;
    // A value of 3 marks both points. With atom 2 marked 1 and atom 5 marked 3, firstPoint goes
    // from 2 to 5 and secondPoint becomes 5, so atom 5 gets two external nodes.
    for (const MDLConnTabAtom& atom : atoms) {
        if (atom.attachmentPoint == 1 || atom.attachmentPoint == 3)
            firstPoint = atom.number;
        if (atom.attachmentPoint == 2 || atom.attachmentPoint == 3)
            secondPoint = atom.number;
    }
    for (int point : {firstPoint, secondPoint}) {
        // Zero means that no atom was marked. A marked atom without a node is passed over as well.
        ZVXNode* inner = point != 0 ? generator.Node(point) : nullptr;
        if (!inner)
            continue;
        ZVXObject* owner = generator.GetZVXFragment(point);
        auto* external = owner->AddChild(std::make_unique<ZVXNode>(Id(++idCounter)));
        external->NodeType = kZVXNodeType_ExternalConnectionPoint;
        auto* bond = owner->AddChild(std::make_unique<ZVXBond>(Id(++idCounter)));
        bond->Connects(external, inner);
        bond->Order = kZVXBondOrder_Single;
        bond->Display = kZVXBondDisplay_Solid;
    }

    if (split) {
        // The splitter counts in 32 bits, so the counter is copied out and back. Without the copy
        // back, later objects would reuse the ids it handed out. R-group members and templates are
        // converted with split false and keep their single fragment.
        std::int32_t next = Id(idCounter);
        if (fragment)
            BreakDiscontinuousSetsIntoFragments(fragment, next);
        if (componentFragments)
            for (const auto& [number, component] : *componentFragments)
                BreakDiscontinuousSetsIntoFragments(component, next);
        idCounter = next;
    }
}

// ----------------------------------------------------------------------- generator

MoleculeGenerator::MoleculeGenerator(const MDLConnTab& source, ZVXFragment* defaultFragment, ZVXPage* targetPage,
                                     const RangeFinder<MDLConnTabAtom>& transform, long& counter,
                                     std::map<int, std::vector<long>>* mapIds, std::map<int, ZVXFragment*>* components,
                                     std::vector<std::pair<int, long>>* connections)
    : page(targetPage)
    , fragment(defaultFragment)
    , componentFragments(components)
    , idCounter(counter)
    ,
    // One slot per record the table holds: a count that the file's records do not fill
    // costs nothing.
    nodes(std::min(static_cast<std::size_t>(std::max(source.atomCount, 0)), source.atoms.size()), nullptr)
    , bonds(std::min(static_cast<std::size_t>(std::max(source.bondCount, 0)), source.bonds.size()), nullptr)
    , rangeFinder(transform)
    , table(source)
    , atomMapIds(mapIds)
    , externalConnections(connections)
{
    // Attachment ids with 'x' as second character, such as "Cx", mark crosslinks. Each pair is
    // stored both ways round: atom 4 with leaving atom 9 gives (4, 9) and (9, 4). A bond is then
    // found whichever end it names first, and IsLeavingHydrogen can search by the first number
    // alone.
    for (const MDLConnTabSGroup& group : table.sgroups)
        for (const MDLSuperatomAttachmentPoint& point : group.attachmentPoints)
            if (point.id.size() >= 2 && point.id[1] == 'x') {
                crosslinkPairs.emplace(point.atom, point.leavingAtom);
                crosslinkPairs.emplace(point.leavingAtom, point.atom);
            }
}

void MoleculeGenerator::SetPosition(ZVXGraphicObject& object, double x, double y, double z) const
{
    object.position2D.Set(rangeFinder.Transform(x, y));
    // A flat table, with every z at zero, gets no 3D positions. An atom at z = 0 still gets one
    // when the lowest z is, say, -1.2.
    if (z != 0 || rangeFinder.MinZ() != 0)
        object.position3D.Set(rangeFinder.Transform3D(x, y, z));
}

// True for a plain hydrogen, without charge, radical or mass, that belongs to a crosslink pair.
// The atom pass makes no node for it, and the bond to it then falls away because Node returns
// null.
bool MoleculeGenerator::IsLeavingHydrogen(int atomNumber) const
{
    const MDLConnTabAtom& atom = table.Atom(atomNumber);
    if (atom.number == 0 || atom.symbol != "H" || atom.charge != 0 || atom.radical != 0 || atom.mass != 0)
        return false;
    // The smallest int as second member lands on the first pair that starts with this atom or a
    // later one. With (4, 9) and (9, 4) stored, asking for 9 finds (9, 4); asking for 5 also lands
    // there, and the comparison of first numbers rejects it.
    const auto pair = crosslinkPairs.lower_bound({atomNumber, std::numeric_limits<int>::min()});
    return pair != crosslinkPairs.end() && pair->first == atomNumber;
}

// Resolves a repeated copy to its original before the lookup: if 9 copies 7 and 7 copies 3,
// Node(9) returns nodes[2]. The result is null for a number out of range, an atom not converted
// yet, or a ring of copies, so callers must test it.
ZVXNode* MoleculeGenerator::Node(int atomNumber) const
{
    // Copies of copies are followed at most once per atom: two groups that copy each other's
    // atoms would otherwise lead round for ever.
    for (std::size_t steps = 0; steps <= copyAtoms.size(); ++steps) {
        const auto copy = copyAtoms.find(atomNumber);
        if (copy == copyAtoms.end()) {
            if (atomNumber < 1 || static_cast<std::size_t>(atomNumber) > nodes.size())
                return nullptr;
            return nodes[static_cast<std::size_t>(atomNumber - 1)];
        }
        atomNumber = copy->second;
    }
    return nullptr;
}

// Chooses the parent for new objects: the atom's component fragment, else the default fragment,
// else the page. The result is never null as long as the generator has a page.
ZVXObject* MoleculeGenerator::GetZVXFragment(int atomNumber) const
{
    if (componentFragments) {
        const auto found = componentFragments->find(table.Atom(atomNumber).componentNumber);
        if (found != componentFragments->end())
            return found->second;
    }
    if (fragment)
        return fragment;
    return page;
}

MoleculeGenerator::ElementReading MoleculeGenerator::ReadElement(const std::string& symbol, bool acceptIsotopes)
{
    // The isotope flag is part of the key because it is passed to the lookup, so one symbol may
    // read differently with and without it.
    for (std::size_t i = 0; i < elementReadingCount; ++i)
        if (elementReadings[i].acceptIsotopes == acceptIsotopes && elementReadings[i].symbol == symbol)
            return elementReadings[i];
    ElementReading reading{symbol, acceptIsotopes, 0, 0, 0};
    reading.element =
        qk::qkPeriodicTable::m_pActiveTable->FindElement(symbol, &reading.consumed, acceptIsotopes, &reading.isotope);
    // Past the first few distinct symbols each is looked up again.
    if (elementReadingCount < elementReadings.size())
        elementReadings[elementReadingCount++] = reading;
    return reading;
}

// Turns one atom into a node. The node type is settled by overwriting: element, then nickname,
// link node, external point, and last the element list. Moving one of these blocks changes which
// type wins.
void MoleculeGenerator::operator()(const MDLConnTabAtom& a)
{
    if (a.number < 1 || static_cast<std::size_t>(a.number) > nodes.size())
        return;
    // The second test is not covered by the first: a copy whose original has no node yet resolves
    // to null, yet it must not get a node of its own.
    if (Node(a.number) || copyAtoms.count(a.number) != 0)
        return;
    if (IsLeavingHydrogen(a.number))
        return;  // the leaving hydrogen of a crosslink attachment

    auto* node = GetZVXFragment(a.number)->AddChild(std::make_unique<ZVXNode>(Id(++idCounter)));
    // Stands ahead of the R-group branch, which returns early, so mapped R atoms are recorded too.
    if (a.mapNumber != 0 && atomMapIds)
        (*atomMapIds)[a.mapNumber].push_back(node->GetID());
    nodes[static_cast<std::size_t>(a.number - 1)] = node;

    SetPosition(*node, a.x, a.y, a.z);

    // An R atom ends here with its type, group id and label; the element, charge and query
    // settings below do not apply to it. If no group has its number, only the label is set.
    if (a.rgroup != 0) {
        node->NodeType = kZVXNodeType_NamedAlternativeGroup;
        if (a.rgroup > 0)
            for (std::size_t i = 0; i < namedAltGroups.size(); ++i)
                if (namedAltGroupLabels[i] == a.rgroup) {
                    node->AltGroupID = namedAltGroups[i]->GetID();
                    break;
                }
        node->AddChild(std::make_unique<ZVXText>(Id(++idCounter), "R" + std::to_string(a.rgroup)));
        return;
    }

    // The charge sits in the top byte: +1 becomes 16777216 and -1 becomes -16777216. The shift is
    // done unsigned because shifting a negative value left is not defined in older C++ standards.
    node->Charge = static_cast<std::int32_t>(static_cast<std::uint32_t>(a.charge) << 24);
    node->NodeType = kZVXNodeType_Element;
    node->Isotope = static_cast<std::int16_t>(a.mass);

    // An isotope implied by the symbol is accepted only when the atom has no mass of its own, so
    // an explicit mass wins.
    const ElementReading reading = ReadElement(a.symbol, a.mass == 0);
    const int element = reading.element;
    const int consumed = reading.consumed;
    const short isotope = reading.isotope;
    if (element != 0 && a.mass == 0 && isotope != 0)
        node->Isotope = isotope;
    node->Element = static_cast<std::uint16_t>(element);
    const bool hasList = a.atomList && !a.atomList->empty();
    std::string label;
    // The alias wins. Otherwise the symbol becomes the label when the table read just part of it,
    // or when it is no element and no atom list explains it. A plain "C" is read in full, so its
    // label stays empty and the node shows its element.
    if (a.alias && !a.alias->empty())
        label = *a.alias;
    else if ((element != 0 && static_cast<std::size_t>(consumed) < a.symbol.size()) || (element == 0 && !hasList))
        label = a.symbol;
    if (element == 0) {
        node->NodeType = kZVXNodeType_GenericNickname;
        node->GenericNickname = label;
    }
    node->Radical = static_cast<ZVXRadical>(a.radical);
    if (a.value)
        node->AtomNumber = *a.value;
    // In the file -2 means "as drawn", which is stored as no free sites instead of a number of
    // substituents. Zero leaves the query unset.
    if (a.substitutionCount == -2) {
        node->substituentsKind = ZVXNode::kZVXProp_Node_FreeSites;
        node->substituentsCount = 0;
    } else if (a.substitutionCount != 0) {
        node->substituentsKind = ZVXNode::kZVXProp_Node_SubstituentsExactly;
        node->substituentsCount = static_cast<std::int8_t>(a.substitutionCount);
    }
    // In the file 15 stands for a valence of zero. For 1 to 14 the hydrogens are what the bond
    // orders leave over, never below zero: valence 5 with a double and a single bond gives 5 - 3 =
    // 2.
    if (a.valence == 15) {
        node->NumHydrogens = 0;
        node->AbnormalValence = true;
    } else if (a.valence >= 1 && a.valence <= 14) {
        node->NumHydrogens = static_cast<std::uint16_t>(std::max(0, a.valence - SBO(table, a)));
        node->AbnormalValence = true;
    } else if (a.valence == 0) {
        // Without a stated valence only the listed metals get a count, and here bonds are counted,
        // not orders: neutral magnesium with one bond gets 2 - 1 = 1 hydrogen.
        const int metal = DefaultMetalValence(element - a.charge);
        if (metal != 0)
            node->NumHydrogens =
                static_cast<std::uint16_t>(std::max(0, metal - static_cast<int>(a.bondNumbers.size())));
    }
    switch (a.ringBondCount) {
    case -1:
        node->RingBondCount = kZVXRingBondCount_NoRingBonds;
        break;
    case -2:
        node->RingBondCount = kZVXRingBondCount_AsDrawn;
        break;
    case 2:
    case 3:
    case 4:
        node->RingBondCount = static_cast<ZVXRingBondCount>(a.ringBondCount);
        break;
    default:
        node->RingBondCount = kZVXRingBondCount_Unspecified;
        break;
    }
    node->UnsaturatedBonds = a.unsaturated ? kZVXUnsaturation_MustBePresent : kZVXUnsaturation_Unspecified;
    node->RxnStereo = static_cast<ZVXReactionStereo>(a.inversionRetention);
    node->ImplicitHydrogens = a.noImplicitH;
    node->RxnChange = a.exactChange;
    // Only the low 16 bits are kept. An upper limit of 0 or 1 means no repetition, so the node
    // keeps its type.
    node->LinkCountHigh = static_cast<std::int16_t>(a.linkMax & 0xFFFF);
    if (node->LinkCountHigh > 1)
        node->NodeType = kZVXNodeType_LinkNode;

    bool external = false;
    // Hands the new id back to ConvertTemplatesToFragments through its list. An entry whose atom
    // never becomes a node keeps the id 0, which that method tests for.
    if (externalConnections)
        for (auto& [atom, id] : *externalConnections)
            if (atom == a.number) {
                id = node->GetID();
                external = true;
            }
    // Tested ahead of the external flag, so an atom that is both becomes a polymer bead; its id
    // has been reported above either way.
    if (label == "Pol") {
        node->NodeType = kZVXNodeType_ExternalConnectionPoint;
        node->ExternalConnectionType = kZVXExternalConnectionType_PolymerBead;
    } else if (external) {
        node->NodeType = kZVXNodeType_ExternalConnectionPoint;
        node->ExternalConnectionType = kZVXExternalConnectionType_Unspecified;
    } else if (!label.empty()) {
        // The bonds that need the caret do not exist yet, so it is kept until
        // TranslateCaretPositions. A result of -1 means there is no caret to keep.
        const int caret = CreateLabelFromAlias(node, label, ++idCounter, -1, -1, -1, -1);
        if (caret != -1)
            labelCarets[node] = caret;
    }

    if (hasList) {
        node->NodeType = kZVXNodeType_ElementList;
        node->notList = a.atomListNot;
        // Numbers 1 to 103 are stored as elements, others as symbols, and those without a symbol
        // are dropped. Each list is made on its first entry: {6, 7} fills ElementList and leaves
        // GenericList null.
        for (int number : *a.atomList) {
            if (number >= 1 && number <= 103) {
                if (!node->ElementList)
                    node->ElementList = std::make_unique<std::vector<std::int16_t>>();
                node->ElementList->push_back(static_cast<std::int16_t>(number));
            } else {
                const std::string symbol = MDLAtomicNumberToSymbol(number);
                if (symbol.empty())
                    continue;
                if (!node->GenericList)
                    node->GenericList = std::make_unique<std::vector<std::string>>();
                node->GenericList->push_back(symbol);
            }
        }
        node->LabelDisplay = kZVXLabelDisplay_Left;
    }
}

void MoleculeGenerator::operator()(const MDLConnTabBond& b)
{
    if (b.number < 1 || static_cast<std::size_t>(b.number) > bonds.size() ||
        bonds[static_cast<std::size_t>(b.number - 1)])
        return;
    // Bonds listed in multipleBonds are converted even if an end is a copy; Node then moves that
    // end to the original. If 7 copies 3, such a bond 7-8 joins 3 and 8.
    const bool multiple = multipleBonds.count(b.number) != 0;
    if (!multiple && (copyAtoms.count(b.atom1) != 0 || copyAtoms.count(b.atom2) != 0))
        return;  // inside a repeated copy of a multiple group
    ZVXNode* const a = Node(b.atom1);
    ZVXNode* const c = Node(b.atom2);
    if (!a || !c)
        return;
    // Several bonds of the file can fall on the same two nodes once copies are resolved; the pair
    // is joined just once.
    if (multiple && std::find(a->connectedNodes.begin(), a->connectedNodes.end(), c) != a->connectedNodes.end())
        return;

    auto* bond = GetZVXFragment(b.atom1)->AddChild(std::make_unique<ZVXBond>(Id(++idCounter)));
    bonds[static_cast<std::size_t>(b.number - 1)] = bond;

    // Ends inside nested fragments are lifted to the fragment nodes that meet on one level.
    ZVXNode* begin = a;
    ZVXNode* end = c;
    // If a lies in the fragment of node N, and N shares a parent with c, then a itself finds no
    // match, N does, and the bond joins N and c. If no level is shared, the bond stays between a
    // and c.
    if (a->GetParent() != c->GetParent()) {
        ZVXNode* second = c;
        for (ZVXNode* first = a; first; first = Lift(first)) {
            ZVXNode* lifted = second;
            while (lifted && lifted->GetParent() != first->GetParent())
                lifted = Lift(lifted);
            if (lifted) {
                begin = first;
                end = lifted;
                second = lifted;
            }
        }
    }
    bond->Connects(begin, end);

    bond->Order = OrderOf(b.type);
    // Stereo marks count only on the types that use them. The wedges name the beginning of the
    // bond as their narrow end, so the side of atom1 must stay the beginning in Connects above. A
    // double bond with stereo 3, either cis or trans, is drawn wavy.
    if (b.type == 1) {
        bond->Display = b.stereo == 1 ? kZVXBondDisplay_WedgeBegin
            : b.stereo == 4           ? kZVXBondDisplay_Wavy
            : b.stereo == 6           ? kZVXBondDisplay_WedgedHashBegin
                                      : kZVXBondDisplay_Solid;
    } else if (b.type == 2 && b.stereo == 3) {
        bond->Display = kZVXBondDisplay_Wavy;
    } else if (b.type == 4) {
        bond->Display = kZVXBondDisplay_Dash;
        bond->Display2 = kZVXBondDisplay_Dash;
    }
    bond->Topology = b.topology == 1 ? kZVXBondTopology_Ring
        : b.topology == 2            ? kZVXBondTopology_Chain
                                     : kZVXBondTopology_Unspecified;
    bond->RxnParticipation = ParticipationOf(b.reactingCenter);

    // A crosslink drawn almost level counts as bridged, a steeper one as staggered. With dx = 20,
    // dy = 3 gives 2 <= 3, staggered; dy = 1 gives 2 > 1, bridged.
    if (crosslinkPairs.count({b.atom1, b.atom2}) != 0 && a->position2D.present && c->position2D.present) {
        const double dx = std::fabs(static_cast<double>(a->position2D.value.x) - c->position2D.value.x);
        const double dy = std::fabs(static_cast<double>(a->position2D.value.y) - c->position2D.value.y);
        bond->Connectivity = dx / 10 <= dy ? kZVXConnectivity_Staggered : kZVXConnectivity_Bridged;
    }
}

void MoleculeGenerator::operator()(const MDLConnTabRGroup& rgroup)
{
    auto* group = page->AddChild(std::make_unique<ZVXNamedAlternativeGroup>(Id(++idCounter)));
    // A group without a number is labelled by its place: after two groups it becomes R3.
    const int label = rgroup.number > 0 ? rgroup.number : static_cast<int>(namedAltGroups.size()) + 1;
    group->AddChild(std::make_unique<ZVXText>(Id(++idCounter), "R" + std::to_string(label)));
    // Members get no atom map, so their map numbers stay out of the reaction's pairs, and they are
    // not split, so each remains one fragment under the group.
    for (const MDLConnTab& member : rgroup.members)
        member.GenerateZVXTree(group, page, idCounter, nullptr, false, nullptr, nullptr);
    // The two vectors run in parallel: the atom pass finds a label in one and takes the group at
    // the same index from the other. Always extend both.
    namedAltGroups.push_back(group);
    namedAltGroupLabels.push_back(label);
}

void MoleculeGenerator::InterpretEnhancedStereochemistry()
{
    for (const MDLConnTabCollection& collection : table.collections) {
        ZVXEnhancedStereoType type;
        int group = 0;
        // The group number follows a prefix of 13 characters: "MDLV30/STERAC2" gives 2. Comparing
        // a shorter name this way simply fails to match. Absolute centres keep group 0, and other
        // collections are ignored.
        if (collection.name == "MDLV30/STEABS") {
            type = kZVXEnhancedStereo_Absolute;
        } else if (collection.name.compare(0, 13, "MDLV30/STERAC") == 0) {
            type = kZVXEnhancedStereo_And;
            group = qk::qkStrToInt(collection.name.c_str() + 13);
        } else if (collection.name.compare(0, 13, "MDLV30/STEREL") == 0) {
            type = kZVXEnhancedStereo_Or;
            group = qk::qkStrToInt(collection.name.c_str() + 13);
        } else {
            continue;
        }
        for (int atom : collection.atoms)
            if (ZVXNode* node = Node(atom)) {
                node->EnhancedStereoType = type;
                node->EnhancedStereoGroupNum = static_cast<std::int16_t>(group);
            }
    }
}

void MoleculeGenerator::Convert3DFeatures(const std::vector<MDLConnTab3DFeature>& features)
{
    // Works in two passes so that a basis can name a feature that comes later in the list: all
    // objects get their ids first. Entry i here belongs to objects3D[i], which holds only if
    // objects3D is empty at the start, so call this once per generator.
    std::vector<const MDLConnTab3DFeature*> converted;
    for (const MDLConnTab3DFeature& feature : features) {
        std::unique_ptr<ZVXGraphicObject> made;
        if (feature.type <= -1 && feature.type >= -8)
            made = std::make_unique<ZVXGeometry>(Id(++idCounter));
        else if (feature.type <= -9 && feature.type >= -16)
            made = std::make_unique<ZVXConstraint>(Id(++idCounter));
        else
            continue;
        ZVXGraphicObject* object = page->AddChild(std::move(made));
        objects3D.push_back(object);
        converted.push_back(&feature);
    }
    for (std::size_t i = 0; i < converted.size(); ++i) {
        const MDLConnTab3DFeature& feature = *converted[i];
        std::vector<std::int32_t> basis;
        for (int number : feature.basis)
            basis.push_back(Id(IDOf3DFeature(number)));
        if (auto* constraint = dynamic_cast<ZVXConstraint*>(objects3D[i])) {
            constraint->BasisObjects = basis;
            // Types -9 to -11 are distances, -12 to -15 angles and -16 the exclusion sphere.
            constraint->ConstraintType = feature.type >= -11 ? kZVXConstraintType_Distance
                : feature.type >= -15                        ? kZVXConstraintType_Angle
                                                             : kZVXConstraintType_ExclusionSphere;
            constraint->ConstraintMin = feature.value1;
            constraint->ConstraintMax = feature.value2;
            // The sphere has its radius in value1, which belongs in the maximum: 2.5 and 0 become
            // a minimum of 0 and a maximum of 2.5.
            if (feature.type == -16) {
                std::swap(constraint->ConstraintMin, constraint->ConstraintMax);
                constraint->IgnoreUnconnectedAtoms = feature.unconnectedOk;
            }
        } else if (auto* geometry = dynamic_cast<ZVXGeometry*>(objects3D[i])) {
            geometry->BasisObjects = basis;
            geometry->GeometricFeature = static_cast<ZVXGeometricFeature>(-feature.type);
            geometry->RelationValue = feature.value1;
        }
    }
}

// Atoms and features share one numbering, with the features after the atoms: with 12 atoms, 14
// means objects3D[1]. An atom without a node gives 0. A number outside both ranges throws, and the
// error leaves GenerateZVXTree uncaught.
long MoleculeGenerator::IDOf3DFeature(int number) const
{
    if (number >= 1 && number <= table.atomCount) {
        const ZVXNode* node = Node(number);
        return node ? node->GetID() : 0;
    }
    const long feature = static_cast<long>(number) - table.atomCount;
    if (feature >= 1 && feature <= static_cast<long>(objects3D.size()))
        return objects3D[static_cast<std::size_t>(feature - 1)]->GetID();
    throw ffTextError("3D feature out of range.", -1, "");
}

namespace {

// Returns the first child of the wanted type, or null if there is none.
template <class T>
T* FirstChildOf(const ZVXObject* object)
{
    for (const auto& [tag, child] : object->Children())
        if (auto* match = dynamic_cast<T*>(child))
            return match;
    return nullptr;
}

}  // namespace

void MoleculeGenerator::ConvertTemplatesToFragments()
{
    const std::vector<MDLConnTabTemplate>* templates = table.GetTemplates();
    if (!templates || templates->empty())
        return;
    // Templates are found by class and name together, so one name can serve several classes. If
    // two entries share both, the later one is used.
    std::map<std::pair<std::string, std::string>, const MDLConnTabTemplate*> index;
    for (const MDLConnTabTemplate& entry : *templates)
        for (const std::string& name : entry.names)
            index[{entry.templateClass, name}] = &entry;

    for (const MDLConnTabAtom& a : table.atoms) {
        const auto found = index.find({a.atomClass ? *a.atomClass : std::string(), a.symbol});
        ZVXNode* node = Node(a.number);
        // A node that already holds a fragment or a bond order is left as it is.
        if (found == index.end() || !node || FirstChildOf<ZVXFragment>(node) || node->BondOrdering)
            continue;
        const MDLConnTabTemplate& entry = *found->second;

        // Leaving groups are cut from this copy; the template itself must stay whole for the next
        // atom that uses it.
        MDLConnTab copy(entry.table);
        std::vector<std::int32_t> ordering;
        std::vector<std::pair<int, long>> connections;
        // Builds two lists in the order of the attachments: the ids of the outer bonds, and the
        // template atoms they meet. Those atoms start with id 0 and receive their real ids from
        // GenerateZVXTree: (1, 0) and (8, 0) may return as (1, 101) and (8, 108), so
        // ConnectionOrder becomes 101, 108.
        if (a.attachmentOrder)
            for (const MDLConnTabAtomAttach& attach : *a.attachmentOrder) {
                const auto leaving = entry.leavingAtoms.find(attach.id);
                if (leaving == entry.leavingAtoms.end())
                    continue;
                const ZVXNode* neighbour = Node(attach.neighbour);
                for (std::size_t i = 0; i < node->connectedNodes.size(); ++i)
                    if (neighbour && node->connectedNodes[i] == neighbour)
                        ordering.push_back(node->connectedBonds[i]->GetID());
                connections.emplace_back(leaving->second, 0);
            }

        // Leaving groups that an attachment replaces go, with the attachment points naming them.
        auto isConnected = [&](int atom) {
            return std::any_of(connections.begin(), connections.end(),
                               [atom](const std::pair<int, long>& entry) { return entry.first == atom; });
        };
        // Runs backwards so that an erase does not shift groups still to be visited. The loop
        // condition tests before it decrements, which ends the unsigned index cleanly at 0.
        for (std::size_t i = copy.sgroups.size(); i-- > 0;) {
            const MDLConnTabSGroup& group = copy.sgroups[i];
            bool drop = false;
            if (group.sgroupClass == "LGRP")
                drop = group.atoms.size() == 1 && isConnected(group.atoms.front());
            else
                drop = std::any_of(
                    group.attachmentPoints.begin(), group.attachmentPoints.end(),
                    [&](const MDLSuperatomAttachmentPoint& point) { return isConnected(point.leavingAtom); });
            if (drop)
                copy.sgroups.erase(copy.sgroups.begin() + static_cast<std::ptrdiff_t>(i));
        }

        // Collects the map numbers inside the template and is then thrown away, so they do not mix
        // with those of the surrounding structure.
        std::map<int, std::vector<long>> discardedMaps;
        // The node itself is the parent, so the template's fragment becomes its child. Without
        // splitting, that one fragment holds the whole template.
        copy.GenerateZVXTree(node, page, idCounter, &discardedMaps, false, nullptr, &connections);

        ZVXFragment* inner = FirstChildOf<ZVXFragment>(node);
        // A template without content yields a text and no fragment, and the node then keeps its
        // type.
        if (inner) {
            node->NodeType = kZVXNodeType_Fragment;
            node->NeedsClean = true;
            node->GenericNickname.clear();
            // A label the atom pass has already made is kept; otherwise the symbol is shown.
            if (!FirstChildOf<ZVXText>(node))
                CreateLabelFromAlias(node, a.symbol, NextId(), -1, -1, -1, -1);
            // A single outer bond needs no order.
            if (ordering.size() > 1)
                node->BondOrdering = std::make_unique<std::vector<std::int32_t>>(ordering);
            for (const auto& [atom, id] : connections) {
                if (id == 0)
                    continue;
                inner->ConnectionOrder.push_back(Id(id));
                if (auto* point = dynamic_cast<ZVXNode*>(inner->FindByID(Id(id))))
                    point->NodeType = kZVXNodeType_ExternalConnectionPoint;
            }
        }
        auto* parent = dynamic_cast<ZVXFragment*>(node->GetParent());
        // The residue class of the atom types the whole surrounding fragment, so the last atom
        // with a known class decides. Amino acids are told apart by symbol length: "A" gives
        // Peptide1, "Ala" gives Peptide3.
        if (parent && a.atomClass) {
            if (*a.atomClass == "DNA")
                parent->SequenceType = kZVXSeqType_DNA;
            else if (*a.atomClass == "RNA")
                parent->SequenceType = kZVXSeqType_RNA;
            else if (*a.atomClass == "AA" || *a.atomClass == "dAA")
                parent->SequenceType = a.symbol.size() < 3 ? kZVXSeqType_Peptide1 : kZVXSeqType_Peptide3;
        }
    }
}

void MoleculeGenerator::AssignFragmentBondOrdering()
{
    for (ZVXNode* node : nodes)
        AssignOneFragmentBondOrdering(node);
}

void MoleculeGenerator::AssignOneFragmentBondOrdering(ZVXNode* node)
{
    // Tolerates the null entries that the node list holds for atoms without a node. An order that
    // has been filled already, for example from a template, is kept.
    if (!node || (node->BondOrdering && !node->BondOrdering->empty()) || node->NodeType != kZVXNodeType_Fragment)
        return;
    const auto found = superatomGroups.find(node);
    // Goes on only for nodes of a superatom group with at least two bonds, since one bond has no
    // order to record.
    if (found == superatomGroups.end() || node->connectedBonds.size() <= 1)
        return;
    const MDLConnTabSGroup& group = *found->second;
    if (!node->BondOrdering)
        node->BondOrdering = std::make_unique<std::vector<std::int32_t>>();
    // The order follows the group's own bond list. For a group of atoms 3 and 4 whose bonds are
    // 4-7 and then 3-1, the outer atoms are 7 and 1, and the ids of the bonds to them are stored
    // in that sequence.
    for (int number : group.bonds) {
        const MDLConnTabBond& bond = table.Bond(number);
        if (bond.number == 0)
            continue;
        const int outer = group.ContainsAtom(bond.atom1) ? bond.atom2 : bond.atom1;
        const ZVXNode* outerNode = Node(outer);
        // The position among the neighbours is also the position of the bond, as connectedNodes
        // and connectedBonds run in parallel. Outer atoms that are not direct neighbours of the
        // node add nothing.
        const auto at = std::find(node->connectedNodes.begin(), node->connectedNodes.end(), outerNode);
        if (outerNode && at != node->connectedNodes.end())
            node->BondOrdering->push_back(
                node->connectedBonds[static_cast<std::size_t>(at - node->connectedNodes.begin())]->GetID());
    }
}

void MoleculeGenerator::TranslateCaretPositions()
{
    for (const auto& [node, caret] : labelCarets)
        for (ZVXBond* bond : node->connectedBonds) {
            // A bond names its ends by node id, so the caret goes to the end that lies on the
            // labelled node and leaves the other end alone.
            if (bond->B == node->GetID())
                bond->BeginAttach = static_cast<std::int16_t>(caret);
            if (bond->E == node->GetID())
                bond->EndAttach = static_cast<std::int16_t>(caret);
        }
}
