// The MDL connection table of an exchange tree: the driver, the atoms of each fragment with
// their contracted labels, lists, stereo hydrogens and link atoms, the stereo collection names,
// the scaling to molfile units and the zwitterion collapse. Bonds are in
// ffWriteMDLMolfileBonds.cpp, R-groups in ffWriteMDLMolfileRGroups.cpp.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "../ffMDLSGroupContext.h"
#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXText.h"
#include "ZVXTextEOL.h"
#include "ZVXTreeUtilities.h"
#include "ffMDL.h"
#include "ffMDLWriterInternal.h"
#include "ffTreeLayout.h"
#include "ffUtils.h"
#include "ffWriteMDLMolfile.h"
#include "qkPeriodicTable.h"

namespace mdlwrite {

// A null tree, or one without pages, returns the default TreePage, whose page the MDLMolFile
// constructor tests for null before going on. Atom numbers are hidden when the document states its
// setting as false; an absent setting, or a root that is not a document, leaves them shown.
TreePage FirstPageOf(const ZVXObject* tree)
{
    TreePage found;
    if (tree == nullptr)
        return found;
    const ZVXObjectsRange pages = tree->ContainedObjects(ZVXDatumID(ZVXPage::kTag));
    if (pages.empty())
        return found;
    found.page = pages.begin()->second;
    found.document = dynamic_cast<const ZVXDocument*>(tree);
    found.hideAtomNumbers = found.document != nullptr && found.document->settings.showAtomNumber.present &&
        !found.document->settings.showAtomNumber.value;
    return found;
}

// Climbs the parents to the root of the tree and returns null when that root is not a document, so
// a caller has to test the result before it reads settings such as the bond length.
const ZVXDocument* DocumentOf(const ZVXObject* object)
{
    while (object != nullptr && object->GetParent() != nullptr)
        object = object->GetParent();
    return dynamic_cast<const ZVXDocument*>(object);
}

// A 3D position wins when the node has both. With a 2D position z is left as it was, and with no
// position x, y and z are all left alone, so the caller must give them starting values.
bool NodePosition(const ZVXNode* node, double& x, double& y, double& z, bool& has3D)
{
    has3D = false;
    if (node == nullptr)
        return false;
    if (node->position3D.present) {
        x = node->position3D.value.x;
        y = node->position3D.value.y;
        z = node->position3D.value.z;
        has3D = true;
        return true;
    }
    if (node->position2D.present) {
        x = node->position2D.value.x;
        y = node->position2D.value.y;
        return true;
    }
    return false;
}

// Unlike NodePosition this takes no null node, and a node without a position counts as x = 0.
// ReadBond compares two of these values to tell which end of an outer bond lies further left.
double NodeX(const ZVXNode* node)
{
    if (node->position3D.present)
        return node->position3D.value.x;
    return node->position2D.present ? node->position2D.value.x : 0;
}

std::vector<const ZVXObject*> ChildrenOfType(const ZVXObject* container, std::uint16_t tag)
{
    std::vector<const ZVXObject*> found;
    ZvxGetChildrenIgnoringGroups walk(container, tag);
    while (const ZVXObject* child = walk.NextChild())
        found.push_back(child);
    return found;
}

}  // namespace mdlwrite

namespace {

// Tree coordinates and lengths are in units of 1/65536 point, so a stored 1966080 becomes 30
// points.
constexpr double kFixed = 1.0 / 65536.0;

bool IsMolfileConnectionPoint(const ZVXNode* node)
{
    return node != nullptr && node->NodeType == kZVXNodeType_ExternalConnectionPoint;
}

// Atom numbers follow the order of this vector, which is the order of the fragment's children. It
// takes direct children only and does not look inside groups.
std::vector<const ZVXNode*> NodesOf(const ZVXObject* fragment)
{
    std::vector<const ZVXNode*> nodes;
    for (const auto& [tag, child] : fragment->Children())
        if (tag == ZVXNode::kTag)
            if (const auto* node = dynamic_cast<const ZVXNode*>(child))
                nodes.push_back(node);
    return nodes;
}

std::vector<const ZVXBond*> BondsOf(const ZVXObject* fragment)
{
    std::vector<const ZVXBond*> bonds;
    for (const auto& [tag, child] : fragment->Children())
        if (tag == ZVXBond::kTag)
            if (const auto* bond = dynamic_cast<const ZVXBond*>(child))
                bonds.push_back(bond);
    return bonds;
}

bool HasFragments(const ZVXNode* node) { return node->Children().find(ZVXFragment::kTag) != node->Children().end(); }

// The texts among the page's children, looking through groups only.
void CollectTexts(const ZVXObject* container, std::vector<const ZVXObject*>& texts)
{
    for (const auto& [tag, child] : container->Children()) {
        if (dynamic_cast<const ZVXText*>(child) != nullptr)
            texts.push_back(child);
        else if (tag == ZVXGroup::kTag)
            CollectTexts(child, texts);
    }
}

// Gives an empty string when the number is not positive, no periodic table is active, or the table
// does not know the element. ReadFragment then keeps the label's text as the symbol.
std::string ElementSymbol(int element)
{
    const qk::qkPeriodicTable* table = qk::qkPeriodicTable::m_pActiveTable;
    if (element <= 0 || table == nullptr || !table->IsValid(element))
        return {};
    return table->GetSymbol(element);
}

}  // namespace

// Slot n of rgroups holds R-group n, so slot 0 is a filler and the highest number in the list is
// its size less one. With an empty list and named groups 1 and 2, used is 2, the result is 3 and
// the list grows to four slots. The resize can move the list, so a reference into it must be taken
// after this call.
int mdlwrite::NewRGroupNumber(const MDLIdNumbers& altGroupNumbers, std::vector<MDLConnTabRGroup>& rgroups)
{
    // Named groups own the numbers the pre-pass gave them; others come after every number in use.
    int used = static_cast<int>(rgroups.empty() ? 0 : rgroups.size() - 1);
    for (const auto& [id, number] : altGroupNumbers)
        used = std::max(used, number);
    const int number = used + 1;
    const std::size_t oldSize = rgroups.size();
    rgroups.resize(static_cast<std::size_t>(number) + 1);
    // Slots skipped over on the way to the new number keep number 0 here, which marks them as not
    // filled yet.
    for (std::size_t i = oldSize; i < rgroups.size(); ++i)
        rgroups[i].number = 0;
    rgroups[static_cast<std::size_t>(number)].number = number;
    return number;
}

// Reads atoms and bonds of the whole page first, then repairs bonds between contracted labels, and
// only then adjusts valences, collection names and scale, since those steps work on the finished
// tables. Without a page the table stays empty.
MDLMolFile::MDLMolFile(const ZVXObject* tree, const qkDateTimeRec* when)
    : MDLConnTab(true)
{
    // A structure without a drawing is written from a layout of it, which keeps its
    // configurations.
    const std::unique_ptr<ZVXDocument> laidOut = ffLaidOutIfUndrawn(tree);
    // From here on tree points into the layout, so laidOut has to live until Rescale has used the
    // tree at the end.
    if (laidOut)
        tree = laidOut.get();
    const mdlwrite::TreePage first = mdlwrite::FirstPageOf(tree);
    const ZVXObject* page = first.page;
    if (page == nullptr)
        return;
    const ZVXDocument* document = first.document;
    const bool hideAtomNumbers = first.hideAtomNumbers;

    // These three maps are shared by the reads below. A bond id leads to its number in the table,
    // an outer bond's id to the atoms found on its two sides, and a named group's id to its
    // R-group number.
    MDLIdNumbers bondNumbers;
    MDLIdAtomSets crossingAtoms;
    MDLIdNumbers altGroupNumbers;
    // Named alternative groups take 1, 2, ... before anything else is read, so that anonymous
    // R-groups made earlier cannot take their numbers.
    for (const ZVXObject* group : mdlwrite::ChildrenOfType(page, ZVXNamedAlternativeGroup::kTag))
        altGroupNumbers.emplace(group->GetID(), static_cast<int>(altGroupNumbers.size()) + 1);

    // Nodes and bonds lying directly on the page come first, then the fragments, then fragments
    // held inside texts. Atoms are numbered in this order across the whole page.
    ReadFragment(page, bondNumbers, crossingAtoms, altGroupNumbers, &rgroups, nullptr, hideAtomNumbers);
    for (const ZVXObject* fragment : mdlwrite::ChildrenOfType(page, ZVXFragment::kTag))
        ReadFragment(fragment, bondNumbers, crossingAtoms, altGroupNumbers, &rgroups, nullptr, hideAtomNumbers);
    std::vector<const ZVXObject*> texts;
    CollectTexts(page, texts);
    for (const ZVXObject* text : texts)
        for (const ZVXObject* fragment : mdlwrite::ChildrenOfType(text, ZVXFragment::kTag))
            ReadFragment(fragment, bondNumbers, crossingAtoms, altGroupNumbers, &rgroups, nullptr, hideAtomNumbers);

    ReadAltGroups(page, altGroupNumbers, hideAtomNumbers);
    // Has to wait until the fragments are read, because a bond between two labels may have been
    // put aside while the atom on its far side had no number.
    ReconnectBondsBetweenSGroups(bondNumbers, crossingAtoms);
    mdlwrite::ReadPageExtras(*this, page, bondNumbers, mdlwrite::PropertiesOf(page), false);
    KekulizeAromaticBonds();
    StateUnusualValences();
    // R-group members are connection tables of their own, so the two calls above do not reach them
    // and they are repeated here.
    for (MDLConnTabRGroup& rgroup : rgroups)
        for (MDLConnTab& member : rgroup.members) {
            member.KekulizeAromaticBonds();
            member.StateUnusualValences();
        }
    CleanRacRelCollectionNames();
    // Rescale sets is3D, which the creation string below takes as an argument, so the two cannot
    // change places. It also shifts the R-group members, which must all have been read by now.
    Rescale(tree);
    if (document != nullptr)
        name = document->name.Text();
    programLine = when != nullptr ? GetMDLCreationString(is3D, nullptr, *when) : GetMDLCreationString(is3D, nullptr);
}

// Handles both a fragment of the page and, with a labelNode, the inner fragment of a contracted
// label. It runs in passes: nodes become atoms, contracted labels are expanded by calling itself,
// bonds are read, and link atoms get their neighbours. The order matters because a bond needs the
// atom numbers at both ends, and a label's number is known only after its expansion.
void MDLConnTab::ReadFragment(const ZVXObject* fragment, MDLIdNumbers& bondNumbers, MDLIdAtomSets& crossingAtoms,
                              MDLIdNumbers& altGroupNumbers, std::vector<MDLConnTabRGroup>* rgroups,
                              const ZVXNode* labelNode, bool hideAtomNumbers)
{
    if (fragment == nullptr)
        return;
    const std::vector<const ZVXNode*> nodes = NodesOf(fragment);
    const std::vector<const ZVXBond*> fragmentBonds = BondsOf(fragment);

    // 1-2. The fragment's group: appended only for the expansion of a contracted label.
    MDLConnTabSGroup group(static_cast<int>(sgroups.size()) + 1, "SUP");
    if (labelNode != nullptr) {
        group.externalIndex = static_cast<int>(sgroups.size()) + 1;
        std::string plain;
        group.subscript = GetNodesTextWithSuperSubFormatting(labelNode, &plain, true);
        if (const char* context = mdlcontext::ResidueContext(labelNode->ExternalConnectionType, plain))
            group.sgroupClass = context;
    }

    // 3. Offset that centres the attachment atoms on the label.
    double ox = 0, oy = 0, oz = 0;
    bool label3D = false;
    // NodePosition puts the label's own position into ox, oy and oz, from which the mean of the
    // attachment atoms is then subtracted.
    if (labelNode != nullptr && mdlwrite::NodePosition(labelNode, ox, oy, oz, label3D)) {
        std::vector<const ZVXNode*> inner;
        for (const ZVXNode* node : nodes) {
            // What counts is the atom next to a connection point, so a point without a neighbour,
            // bond or position is passed over. Polymer beads are left out because they become
            // atoms themselves, and bridged outer bonds do not pull on the centre either.
            if (!IsMolfileConnectionPoint(node) ||
                node->ExternalConnectionType == kZVXExternalConnectionType_PolymerBead ||
                node->connectedNodes.empty() || node->connectedBonds.empty() ||
                (!node->position2D.present && !node->position3D.present))
                continue;
            ZVXBond* outer = nullptr;
            GetIDOfExternalBond(node->connectedBonds.front(), &outer);
            if (outer != nullptr && outer->Connectivity == kZVXConnectivity_Bridged)
                continue;
            inner.push_back(node->connectedNodes.front());
        }
        if (!inner.empty()) {
            const double n = static_cast<double>(inner.size());
            // Taking x / n off for each neighbour leaves the label's position less their mean.
            // With the label at 100 and neighbours at 40 and 60, ox goes 100, 80, 50, and the two
            // atoms later land at 90 and 110, centred on 100. Truncation keeps whole stored units.
            for (const ZVXNode* neighbour : inner) {
                double x = 0, y = 0, z = oz;
                bool has3D = false;
                mdlwrite::NodePosition(neighbour, x, y, z, has3D);
                ox = std::trunc(ox - x / n);
                oy = std::trunc(oy - y / n);
                if (has3D)
                    oz = std::trunc(oz - z / n);
            }
        } else {
            // With no attachment atom there is nothing to centre on, and keeping the label's
            // position would add it to the inner coordinates.
            ox = oy = oz = 0;
        }
    }

    // 4. Document-level stereo markers.
    bool absolute = false, racemic = false, relative = false;
    // Markers on the fragment come first; the label's are looked at only when the fragment has
    // none. An absolute marker sets the chiral flag of the whole table, while the other two are
    // used below for tetrahedral atoms without enhanced stereo.
    if (!AnyAbsRacRelMarkers(fragment, absolute, racemic, relative) && labelNode != nullptr)
        AnyAbsRacRelMarkers(labelNode, absolute, racemic, relative);
    if (absolute)
        chiral = true;

    const ZVXDocument* document = mdlwrite::DocumentOf(fragment);
    // True for the inner fragment of a label. There a contracted label may stand next to a
    // connection point, which is refused with an error elsewhere.
    const bool insideNode = dynamic_cast<const ZVXNode*>(fragment->GetParent()) != nullptr;
    std::vector<const ZVXNode*> contracted;
    std::vector<const ZVXNode*> linkNodes;
    std::size_t connectionPointsMet = 0;

    for (const ZVXNode* node : nodes) {
        MDLConnTabAtom atom;
        // The number is provisional: a node that leaves the loop by continue adds no atom, and the
        // next node takes the same number.
        atom.number = static_cast<int>(atoms.size()) + 1;
        std::string plain;
        const std::string formatted = GetNodesTextWithSuperSubFormatting(node, &plain, false);
        atom.symbol = plain;

        // Deuterium and tritium keep the symbols D and T, which carry their mass.
        const auto elementRule = [&] {
            // Otherwise the periodic table's symbol replaces the label's text. If the table gives
            // none, the text stays.
            if (plain != "D" && plain != "T") {
                const std::string symbol = ElementSymbol(node->Element);
                if (!symbol.empty())
                    atom.symbol = symbol;
            }
            return node->NodeType;
        };
        ZVXNodeType kind;
        // This test has to come before the one for generic text, or a nickname whose text happens
        // to be an acceptable generic would be written as a plain atom and lose its expansion.
        if (node->NodeType == kZVXNodeType_Nickname || node->NodeType == kZVXNodeType_Fragment ||
            node->NodeType == kZVXNodeType_NamedAlternativeGroup) {
            kind = elementRule();
        } else if (IsMolfileConnectionPoint(node) &&
                   node->ExternalConnectionType == kZVXExternalConnectionType_PolymerBead) {
            // A polymer bead is a connection point by type, and treating it as an element keeps it
            // from being dropped in the switch below.
            atom.symbol = "Pol";
            kind = kZVXNodeType_Element;
        } else if (node->NodeType == kZVXNodeType_LinkNode && IsAcceptableGeneric(node->GenericNickname, node)) {
            atom.symbol = node->GenericNickname;
            kind = kZVXNodeType_LinkNode;
        } else if (IsAcceptableGeneric(plain, node)) {
            kind = kZVXNodeType_Element;
        } else {
            kind = elementRule();
        }

        // A node's own setting decides when it is present, even against a document that hides
        // numbers; without one the document's choice holds.
        if ((node->settings.showAtomNumber.present && node->settings.showAtomNumber.value) ||
            (!node->settings.showAtomNumber.present && !hideAtomNumbers))
            if (!node->AtomNumber.empty())
                atom.value = node->AtomNumber;

        bool queryProperties = true;
        switch (kind) {
        case kZVXNodeType_Unspecified:
        case kZVXNodeType_Nickname:
        case kZVXNodeType_Fragment:
            if (!insideNode &&
                std::any_of(node->connectedNodes.begin(), node->connectedNodes.end(), IsMolfileConnectionPoint))
                throw ffTextError(
                    "Attachment points cannot be connected to contracted labels in MDL Molfiles and Rxnfiles.", -1, "");
            // The label itself gets no atom. It waits in contracted until the loop is done, and
            // its inner fragments supply the atoms; the continue goes to the next node, not just
            // out of the switch.
            if (HasFragments(node)) {
                contracted.push_back(node);
                continue;
            }
            // A label with nothing inside is written as one atom with its formatted text as alias.
            // Charge, isotope and the query features are then not copied.
            atom.SetAlias(formatted);
            queryProperties = false;
            break;
        case kZVXNodeType_Formula:
        case kZVXNodeType_MultiAttachment:
            atom.SetAlias(formatted);
            queryProperties = false;
            break;
        case kZVXNodeType_GenericNickname: {
            atom.alias.reset();
            const std::string& text = GetNodesText(node, nullptr);
            if (IsAcceptableGeneric(text, node)) {
                atom.symbol = text;
            } else {
                atom.SetAlias(formatted);
                // The cleared symbol is turned into "C" further down, so the atom is a carbon that
                // carries the text as its alias.
                atom.symbol.clear();
            }
            if (node->connectedNodes.size() == 2)
                linkNodes.push_back(node);
            break;
        }
        case kZVXNodeType_LinkNode:
            if (node->connectedNodes.size() == 2)
                linkNodes.push_back(node);
            break;
        case kZVXNodeType_ElementList: {
            atom.symbol = "L";
            atom.atomListNot = node->notList;
            std::vector<int> list;
            if (node->ElementList)
                for (std::int16_t element : *node->ElementList)
                    list.push_back(element);
            // Generic names that have no atomic number come back as 0 and are left out of the
            // list.
            if (node->GenericList)
                for (const std::string& generic : *node->GenericList)
                    if (const int number = MDLAtomicSymbolToNumber(generic, false); number != 0)
                        list.push_back(number);
            // Up to five entries fit in an atom list. Six wanted elements make an R-group with six
            // members, while the same six as a NOT list stay an atom list, since R-group members
            // can state only what is allowed.
            if (list.size() < 6 || node->notList) {
                atom.atomList = list;
                ++atomListCount;
            } else {
                // Too long for an atom list: an R-group of one-atom members.
                std::vector<MDLConnTabRGroup>* target = rgroups;
                // A caller that passes no R-group list cannot receive a new group, so the list
                // stays on the atom whatever its length.
                if (target == nullptr) {
                    atom.atomList = list;
                    ++atomListCount;
                    break;
                }
                const int number = mdlwrite::NewRGroupNumber(altGroupNumbers, *target);
                MDLConnTabRGroup& rgroup = (*target)[static_cast<std::size_t>(number)];
                for (int element : list) {
                    MDLConnTab member(true);
                    MDLConnTabAtom one;
                    one.number = 1;
                    one.symbol = MDLAtomicNumberToSymbol(element);
                    // The member is a single atom, and this mark says where it joins the parent
                    // structure.
                    one.attachmentPoint = 1;
                    member.atoms.push_back(one);
                    member.atomCount = 1;
                    rgroup.members.push_back(std::move(member));
                }
                atom.symbol = "R#";
                atom.rgroup = number;
            }
            break;
        }
        case kZVXNodeType_Element:
            break;
        case kZVXNodeType_AnonymousAlternativeGroup: {
            std::vector<MDLConnTabRGroup>* target = rgroups;
            queryProperties = false;
            if (target == nullptr) {
                atom.SetAlias(formatted);
                break;
            }
            // The group is read before it gets its number because the constructor receives the
            // same list and may take numbers for groups nested in it. The number and the slot are
            // then those left free afterwards.
            MDLConnTabRGroup read(node, altGroupNumbers, target, hideAtomNumbers);
            const int number = mdlwrite::NewRGroupNumber(altGroupNumbers, *target);
            read.number = number;
            (*target)[static_cast<std::size_t>(number)] = std::move(read);
            atom.symbol = "R#";
            atom.rgroup = number;
            break;
        }
        case kZVXNodeType_NamedAlternativeGroup:
            queryProperties = false;
            if (node->AltGroupID < 1) {
                atom.SetAlias(formatted);
                break;
            }
            // The number is stored under the group's id, so a second node that refers to the same
            // group finds it here and shares the R-group.
            if (altGroupNumbers.find(node->AltGroupID) == altGroupNumbers.end()) {
                // A group the page does not hold: the next free number, reserved in the list.
                std::vector<MDLConnTabRGroup>* target = rgroups;
                int number = 0;
                if (target != nullptr) {
                    number = mdlwrite::NewRGroupNumber(altGroupNumbers, *target);
                } else {
                    // Without a list to grow, the number after the highest one handed out is
                    // taken, or 1 when there is none.
                    for (const auto& [id, used] : altGroupNumbers)
                        number = std::max(number, used);
                    ++number;
                }
                altGroupNumbers[node->AltGroupID] = number;
            }
            atom.symbol = "R#";
            atom.rgroup = altGroupNumbers[node->AltGroupID];
            break;
        case kZVXNodeType_ExternalConnectionPoint:
            // A connection point becomes no atom but stands for the label's neighbour outside: the
            // first point for the first neighbour, the second for the second, and a surplus point
            // for the first again. If that neighbour has no atom yet, the entry is 0, which
            // ReadBond treats as a missing end.
            if (labelNode != nullptr && !labelNode->connectedNodes.empty()) {
                const std::size_t i = connectionPointsMet < labelNode->connectedNodes.size() ? connectionPointsMet : 0;
                objectAtoms[node->GetID()] = objectAtoms[labelNode->connectedNodes[i]->GetID()];
                ++connectionPointsMet;
            }
            continue;
        default:  // ElementListNickname, VariableAttachment
            continue;
        }

        if (queryProperties) {
            // The charge sits above the lower 24 bits, so a stored 16777216 is +1.
            atom.charge = node->Charge >> 24;
            atom.radical = node->Radical >= 1 && node->Radical <= 3 ? node->Radical : 0;
            if (atom.symbol != "D" && atom.symbol != "T")
                atom.mass = node->Isotope;
            // A count from 1 to 15 is written as it is. Anything else, 0 included, becomes 15, the
            // molfile's code for zero valence.
            if (node->AbnormalValence) {
                const int v = SBO(node, false);
                atom.valence = v >= 1 && v <= 15 ? v : 15;
            }
            atom.unsaturated = node->UnsaturatedBonds == kZVXUnsaturation_MustBePresent;
            atom.noImplicitH = node->ImplicitHydrogens;
            if (node->NumHydrogens != ZVXNode::kNoHydrogenCount)
                atom.drawnHydrogens = node->NumHydrogens;
            // Negative values are the molfile's special codes: -1 asks for no ring bonds and -2
            // for the number drawn. An unspecified count leaves the field at its default.
            switch (node->RingBondCount) {
            case kZVXRingBondCount_NoRingBonds:
                atom.ringBondCount = -1;
                break;
            case kZVXRingBondCount_AsDrawn:
                atom.ringBondCount = -2;
                break;
            case kZVXRingBondCount_SimpleRing:
                atom.ringBondCount = 2;
                break;
            case kZVXRingBondCount_Fusion:
                atom.ringBondCount = 3;
                break;
            case kZVXRingBondCount_SpiroOrHigher:
                atom.ringBondCount = 4;
                break;
            default:
                break;
            }
            const int count = node->substituentsCount;
            // Free sites are counted on top of the bonds drawn, while a molfile states the total:
            // two free sites on an atom with three neighbours give 5. No free sites means
            // substitution as drawn, code -2. The other two kinds already hold a total, capped at
            // 6.
            if (node->substituentsKind == ZVXNode::kZVXProp_Node_FreeSites)
                atom.substitutionCount = count > 0 ? count + static_cast<int>(node->connectedNodes.size()) : -2;
            else if (node->substituentsKind == ZVXNode::kZVXProp_Node_SubstituentsUpTo ||
                     node->substituentsKind == ZVXNode::kZVXProp_Node_SubstituentsExactly)
                atom.substitutionCount = std::min(count, 6);
            atom.inversionRetention = node->RxnStereo == kZVXReactionStereo_Retention ? 2
                : node->RxnStereo == kZVXReactionStereo_Inversion                     ? 1
                                                                                      : 0;
            atom.exactChange = node->RxnChange;
        }

        // 6. Coordinates: points with y and z pointing up.
        double x = 0, y = 0, z = 0;
        bool has3D = false;
        // The offset is 0 outside a label. An inner node without a position is put on the label
        // itself, and the offset is not added because this is already a position on the page.
        if (mdlwrite::NodePosition(node, x, y, z, has3D)) {
            x += ox;
            y += oy;
            z += oz;
        } else if (labelNode != nullptr && labelNode->position2D.present) {
            x = labelNode->position2D.value.x;
            y = labelNode->position2D.value.y;
        }
        // Stored y points down the page, so its sign is turned here, and z is turned with it.
        atom.x = x * kFixed;
        atom.y = -y * kFixed;
        atom.z = -z * kFixed;

        // 7. Enhanced stereo.
        std::string collection;
        switch (node->EnhancedStereoType) {
        case kZVXEnhancedStereo_And:
            collection = "MDLV30/STERAC" + std::to_string(node->EnhancedStereoGroupNum);
            break;
        case kZVXEnhancedStereo_Or:
            collection = "MDLV30/STEREL" + std::to_string(node->EnhancedStereoGroupNum);
            break;
        case kZVXEnhancedStereo_Absolute:
            collection = "MDLV30/STEABS";
            break;
        default:
            // An atom that states no enhanced stereo follows the fragment's marker, and racemic
            // wins over relative. The _FROMTAG name is a placeholder, because the numbers used by
            // explicit groups are not all known until the page is read; CleanRacRelCollectionNames
            // replaces it.
            if (node->Geometry == kZVXAtomGeometry_Tetrahedral) {
                if (racemic)
                    collection = "MDLV30/STERAC_FROMTAG";
                else if (relative)
                    collection = "MDLV30/STEREL_FROMTAG";
            }
            break;
        }
        if (!collection.empty())
            FindCollection(collection).atoms.insert(atom.number);

        if (atom.symbol.empty())
            atom.symbol = "C";
        // Copied now because the atom is moved into the table two lines down and the stereo
        // hydrogen still needs its number and place.
        const int heavy = atom.number;
        const double x0 = atom.x, y0 = atom.y;
        atoms.push_back(std::move(atom));
        ++atomCount;
        objectAtoms[node->GetID()] = heavy;
        group.atoms.push_back(heavy);

        // 10. Explicit stereo hydrogen. A molfile has no hydrogen dot or dash (the marks of a
        // ring fusion's hydrogen in steroids): it becomes a hydrogen atom on a wedge or a hash.
        if (GetNodesText(node, nullptr).empty() &&
            (node->hydrogenMark == ZVXNode::kZVXProp_Node_HDot || node->hydrogenMark == ZVXNode::kZVXProp_Node_HDash)) {
            double angle = 0;
            double length = 0;
            if (node->connectedNodes.empty()) {
                // No bond to bisect: along x, one bond length long.
                length = document != nullptr && document->settings.bondLength.present &&
                        document->settings.bondLength.value > 0
                    ? document->settings.bondLength.value
                    : 30.0 * 65536;
            } else {
                long median = 0;
                // The hydrogen points into the widest gap between the existing bonds and takes the
                // length returned in median, which is in stored units like the bond length above.
                angle = FindLargestAngle(node, &median, nullptr);
                length = static_cast<double>(median);
            }
            MDLConnTabAtom hydrogen;
            hydrogen.number = static_cast<int>(atoms.size()) + 1;
            hydrogen.symbol = "H";
            // The heavy atom's y already points up but the angle belongs to the page, where y
            // points down, hence the minus. With no bonds, an atom at (10, -5) and a length of 30
            // points put the hydrogen at (40, -5).
            hydrogen.x = x0 + std::cos(angle) * length * kFixed;
            hydrogen.y = y0 - std::sin(angle) * length * kFixed;
            atoms.push_back(hydrogen);
            ++atomCount;
            // The hydrogen has no node and so no entry in objectAtoms, but it must be in the
            // group, or its bond would count as leaving the label.
            group.atoms.push_back(hydrogen.number);
            MDLConnTabBond bond;
            bond.number = static_cast<int>(bonds.size()) + 1;
            bond.atom1 = heavy;
            bond.atom2 = hydrogen.number;
            bond.type = 1;
            bond.stereo = node->hydrogenMark == ZVXNode::kZVXProp_Node_HDot ? 1 : 6;
            bonds.push_back(bond);
            ++bondCount;
        }
    }

    // 6-7. A contracted label's group, and the expansion of this fragment's labels.
    std::size_t groupIndex = sgroups.size();
    // Stored before the labels inside are expanded, so that the group's number stays its position
    // plus one; ReconnectBondsBetweenSGroups finds it that way.
    if (labelNode != nullptr)
        sgroups.push_back(group);
    // Looks the group up again at each use, because expanding a nested label appends to sgroups
    // and may move its elements, which would leave a kept reference dangling.
    const auto currentGroup = [&]() -> MDLConnTabSGroup& { return labelNode != nullptr ? sgroups[groupIndex] : group; };
    std::set<const ZVXNode*> expanded(contracted.begin(), contracted.end());
    for (const ZVXNode* node : contracted) {
        for (const ZVXObject* inner : mdlwrite::ChildrenOfType(node, ZVXFragment::kTag)) {
            // The inner call adds its atoms to its own group, and they belong to this one as well.
            // If the table had 5 atoms before and has 8 after, atoms 6, 7 and 8 are added.
            const int before = static_cast<int>(atoms.size());
            ReadFragment(inner, bondNumbers, crossingAtoms, altGroupNumbers, rgroups, node, hideAtomNumbers);
            for (int n = before + 1; n <= static_cast<int>(atoms.size()); ++n)
                currentGroup().atoms.push_back(n);
        }
    }

    // 8. Bonds.
    int attachment = 1;
    // Labels are expanded by now, so a bond drawn to one can find the inner atom that ReadBond
    // stored under the label's id. The attachment counter runs on through the bonds of the
    // fragment.
    for (const ZVXBond* bond : fragmentBonds) {
        ReadBond(bond, bondNumbers, crossingAtoms, labelNode, currentGroup(), &attachment, &expanded);
    }

    // 9. Link atoms.
    for (const ZVXNode* node : linkNodes) {
        const auto found = objectAtoms.find(node->GetID());
        if (found == objectAtoms.end())
            continue;
        // Set last, because a neighbour may be a contracted label whose atom was not known when
        // the node was read. Nodes in this list have exactly two neighbours, so both indices
        // exist.
        MDLConnTabAtom& atom = Atom(found->second);
        atom.linkMax = node->LinkCountHigh;
        atom.linkOuter1 = objectAtoms[node->connectedNodes[0]->GetID()];
        atom.linkOuter2 = objectAtoms[node->connectedNodes[1]->GetID()];
    }
}

// Gives a placeholder collection the first number from 1 to 999 that is not taken, so with STERAC1
// present the atoms marked by the racemic tag become STERAC2. Merging them into an existing group
// would claim a relation between centres that was not drawn.
void MDLConnTab::CleanRacRelCollectionNames()
{
    for (const char* kind : {"MDLV30/STERAC", "MDLV30/STEREL"}) {
        const std::string fromTag = std::string(kind) + "_FROMTAG";
        for (MDLConnTabCollection& collection : collections) {
            if (collection.name != fromTag)
                continue;
            for (int i = 1; i <= 999; ++i) {
                const std::string candidate = kind + std::to_string(i);
                if (!HasCollection(candidate)) {
                    collection.name = candidate;
                    break;
                }
            }
        }
    }
}

// Zero or negative numbers are ignored, so an existing map number cannot be cleared through this
// call.
void MDLConnTab::SetAANum(int atom, int mapNumber)
{
    if (atom > 0 && mapNumber > 0)
        Atom(atom).mapNumber = mapNumber;
}

namespace {

// A single bond between a positive and a negative atom becomes double, and both charges move one
// step towards zero: N+-O- becomes N=O, and charges of +2 and -1 leave +1 and 0. Bonds are taken
// in table order and see charges already changed, so an atom brought to 0 takes no part in later
// bonds.
void CollapseIn(MDLConnTab& table)
{
    for (const MDLConnTabBond& bond : table.bonds) {
        if (bond.type != 1)
            continue;
        MDLConnTabAtom& first = table.Atom(bond.atom1);
        MDLConnTabAtom& second = table.Atom(bond.atom2);
        if (&first == &second)
            continue;
        int step = 0;
        if (first.charge > 0 && second.charge < 0)
            step = -1;
        else if (first.charge < 0 && second.charge > 0)
            step = 1;
        if (step == 0)
            continue;
        first.charge += step;
        second.charge -= step;
        // The loop variable is const but the table is not, so writing to the bond through the cast
        // is valid.
        const_cast<MDLConnTabBond&>(bond).type = 2;
    }
}

}  // namespace

void MDLConnTab::CollapseZwitterions() { CollapseIn(*this); }

void MDLMolFile::CollapseZwitterions()
{
    CollapseIn(*this);
    for (MDLConnTabRGroup& rgroup : rgroups)
        for (MDLConnTab& member : rgroup.members)
            CollapseIn(member);
}

// Moves the drawing's centre to the origin and brings the document's bond length to the usual
// molfile length. Atoms of R-group members are measured and moved together with the main table, so
// they share one frame.
void MDLMolFile::Rescale(const ZVXObject* tree)
{
    is3D = false;
    std::vector<MDLConnTabAtom*> all;
    for (MDLConnTabAtom& atom : atoms)
        all.push_back(&atom);
    for (MDLConnTabRGroup& rgroup : rgroups)
        for (MDLConnTab& member : rgroup.members)
            for (MDLConnTabAtom& atom : member.atoms)
                all.push_back(&atom);

    double b = 0;
    if (const auto* document = dynamic_cast<const ZVXDocument*>(tree);
        document != nullptr && document->settings.bondLength.present)
        b = document->settings.bondLength.value * kFixed;

    // RangeFinder takes a vector of atoms, not of pointers, so it measures copies while the
    // originals are changed later through all.
    std::vector<MDLConnTabAtom> copies;
    copies.reserve(all.size());
    for (const MDLConnTabAtom* atom : all)
        copies.push_back(*atom);
    const RangeFinder<MDLConnTabAtom> box(copies, 1, 1, 1, 1, true);
    const double cx = (box.MinX() + box.MaxX()) / 2;
    const double cy = (box.MinY() + box.MaxY()) / 2;
    const double cz = (box.MinZ() + box.MaxZ()) / 2;

    // Decided on the unshifted z values. Centring could otherwise turn a flat drawing's zeros into
    // something else, and the scale below depends on the answer.
    is3D = std::any_of(all.begin(), all.end(), [](const MDLConnTabAtom* atom) { return atom->z != 0; });
    for (const MDLConnTabSGroup& group : sgroups)
        for (const MDLExternalConnection& vector : group.externalConnections)
            if (vector.z != 0)
                is3D = true;

    // A 2D bond of 30 points gives 0.825 / 30 = 0.0275, so it comes out 0.825 long; in 3D the
    // target is 1.523. Without a bond length the factor is 1 and the coordinates stay in points.
    const double s = b != 0 ? (is3D ? 1.523 : 0.825) / b : 1;
    for (MDLConnTabAtom* atom : all) {
        atom->x = (atom->x - cx) * s;
        atom->y = (atom->y - cy) * s;
        atom->z = (atom->z - cz) * s;
    }
    for (MDLConnTabSGroup& group : sgroups) {
        // A connection vector is a direction and not a place, so it is scaled but not shifted by
        // the centre.
        for (MDLExternalConnection& vector : group.externalConnections) {
            vector.x *= s;
            vector.y *= s;
            vector.z *= s;
        }
        // The bracket numbers are x, y pairs, and the i + 1 test keeps an unpaired last value from
        // being read past the end.
        for (std::size_t i = 0; i + 1 < group.bracketCoords.size(); i += 2) {
            group.bracketCoords[i] = (group.bracketCoords[i] - cx) * s;
            group.bracketCoords[i + 1] = (group.bracketCoords[i + 1] - cy) * s;
        }
        if (group.displayX != 0 && group.displayY != 0) {
            group.displayX = (group.displayX - cx) * s;
            group.displayY = (group.displayY - cy) * s;
        }
    }
}

// Writes as many lines as the entries need, an entry being one leading value plus extraValues. Ten
// entries named CHG at eight per line give a line starting "M  CHG  8" and one starting "M  CHG
// 2". Values that do not fill a whole entry are dropped, and no values give an empty string.
std::string MDLAtomProperty::str(const std::string& eol) const
{
    const int perEntry = extraValues + 1;
    if (values.empty() || perEntry <= 0 || entriesPerLine <= 0)
        return {};
    const std::size_t entries = values.size() / static_cast<std::size_t>(perEntry);
    std::string out;
    // Pads to three characters, so 7 becomes two spaces and a 7. Longer numbers are not cut and
    // widen the line.
    const auto column = [](int value) {
        std::string text = std::to_string(value);
        return text.size() < 3 ? std::string(3 - text.size(), ' ') + text : text;
    };
    for (std::size_t first = 0; first < entries; first += static_cast<std::size_t>(entriesPerLine)) {
        const std::size_t count = std::min(entries - first, static_cast<std::size_t>(entriesPerLine));
        out += "M  " + name + column(static_cast<int>(count));
        for (std::size_t i = first * perEntry; i < (first + count) * perEntry; ++i)
            out += " " + column(values[i]);
        out += eol;
    }
    return out;
}
