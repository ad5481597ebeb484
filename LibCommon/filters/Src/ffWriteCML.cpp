/*
 * Turns the first page of an exchange document into CML text. The constructor does the whole
 * conversion: it settles the bond length, gathers the page's fragments, then those inside named
 * alternative groups, and builds an XML tree in mDocument. ReadFragment fills one molecule
 * element, atoms before bonds, because a bond may refer just to atoms that were really written.
 * str() then serialises the finished tree and can be called repeatedly.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNamedAlternativeGroup.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ffReadCML.h"
#include "ffUtils.h"
#include "qkPeriodicTable.h"
#include "qkStringUtils.h"

namespace {

const char kCMLNamespace[] = "http://www.xml-cml.org/schema";

// An exchange length as a CML number.
std::string FromExchange(double value, double bondLength)
{
    // Exchange coordinates are fixed point with 65536 steps per unit, and one bond length becomes
    // 1.523. With a bond length of 30, a value of 1966080 is 30 units and comes out as 1.523. The
    // caller must pass a nonzero bondLength.
    const double converted = value / bondLength / 65536 * 1.523;
    // No negative zero.
    return qk::NumToStr(converted == 0 ? 0.0 : converted);
}

void AddFragments(const ZVXObject* container, std::vector<const ZVXObject*>& fragments)
{
    // Appends to the list without clearing it, so the constructor can call this for the page and
    // then for each group, and document order is kept within each call.
    ZvxGetChildrenIgnoringGroups walk(container, ZVXFragment::kTag);
    while (const ZVXObject* fragment = walk.NextChild())
        fragments.push_back(fragment);
}

}  // namespace

CMLFile::CMLFile(const ZVXObject* object)
    : bondLength(ffPreferredZVXBondLength)
{
    // A missing, zero or negative setting keeps the preferred length from the initialiser, so
    // FromExchange never divides by zero. The setting is fixed point too, hence the division by
    // 65536.
    if (const auto* document = dynamic_cast<const ZVXDocument*>(object);
        document && document->settings.bondLength.present && document->settings.bondLength.value > 0)
        bondLength = document->settings.bondLength.value / 65536.0;
    const ZVXObject* page = nullptr;
    if (object) {
        // Further pages are ignored. A null object or one without pages leaves mDocument null,
        // which str() relies on.
        const ZVXObjectsRange pages = object->ContainedObjects(ZVXDatumID(ZVXPage::kTag));
        if (!pages.empty())
            page = pages.begin()->second;
    }
    if (!page)
        return;
    mDocument = std::make_unique<CXmlDoc>();
    mDocument->AddInstruction("xml", "version=\"1.0\"");

    // The list has to be complete before the root is created, since the number of fragments
    // decides the root's name.
    std::vector<const ZVXObject*> fragments;
    AddFragments(page, fragments);
    ZvxGetChildrenIgnoringGroups groups(page, ZVXNamedAlternativeGroup::kTag);
    while (const ZVXObject* group = groups.NextChild())
        AddFragments(group, fragments);
    // Without fragments the root is an empty "cml" element: a declaration alone would be no XML
    // document at all.
    CXmlNode* root = mDocument->CreateRootNode(fragments.size() == 1 ? "molecule" : "cml");
    root->AddAttribute("xmlns", kCMLNamespace);
    // A single fragment is written straight into the root, which is then the molecule itself. Two
    // fragments give a cml root with two molecule children.
    if (fragments.size() == 1) {
        ReadFragment(root, fragments.front());
        return;
    }
    for (const ZVXObject* fragment : fragments)
        ReadFragment(root->CreateChild("molecule"), fragment);
}

std::string CMLFile::str(EOLIndex eol) const
{
    // No page was found, so the result is an empty string and not an empty XML document.
    if (!mDocument)
        return {};
    std::ostringstream out;
    mDocument->Store(out, eol);
    return out.str();
}

// Writes one fragment in two passes over its direct children. The atom pass records in written
// which node IDs got an atom, and the bond pass checks against it. IDs are derived from the
// exchange IDs: node 12 becomes a12, its marked hydrogen H12, and bond 12 becomes b12, so the
// three kinds cannot collide.
void CMLFile::ReadFragment(CXmlNode* molecule, const ZVXObject* fragment) const
{
    // The active periodic table is dereferenced unchecked, so it must be set before a CMLFile is
    // constructed.
    const qk::qkPeriodicTable& table = *qk::qkPeriodicTable::m_pActiveTable;
    std::vector<const ZVXNode*> nodes;
    std::vector<const ZVXBond*> bonds;
    for (const auto& [tag, child] : fragment->Children()) {
        if (const auto* node = dynamic_cast<const ZVXNode*>(child))
            nodes.push_back(node);
        else if (const auto* bond = dynamic_cast<const ZVXBond*>(child))
            bonds.push_back(bond);
    }
    // Stays null for a fragment without nodes. That is harmless because atomArray is used just
    // inside the loop over nodes.
    CXmlNode* atomArray = nodes.empty() ? nullptr : molecule->CreateChild("atomArray");
    // Created on first need, either by a marked hydrogen in the atom pass or by the bond pass, so
    // both share one element.
    CXmlNode* bondArray = nullptr;
    // Ids of the nodes written as atoms, which alone bonds may name.
    std::set<std::int32_t> written;
    const auto symbolOf = [&](int element) {
        return element >= 1 && table.IsValid(element) ? table.GetSymbol(element) : std::string("R");
    };
    const auto position = [&](CXmlNode* atom, const ZVXNode* node) {
        // The y and z axes are flipped on output while x is kept. Values become double before the
        // sign changes, so the negation is done in floating point. A node with both kinds of
        // position gets both sets of attributes.
        if (node->position3D.present) {
            atom->AddAttribute("x3", FromExchange(node->position3D.value.x, bondLength));
            atom->AddAttribute("y3", FromExchange(-double(node->position3D.value.y), bondLength));
            atom->AddAttribute("z3", FromExchange(-double(node->position3D.value.z), bondLength));
        }
        if (node->position2D.present) {
            atom->AddAttribute("x2", FromExchange(node->position2D.value.x, bondLength));
            atom->AddAttribute("y2", FromExchange(-double(node->position2D.value.y), bondLength));
        }
    };

    for (const ZVXNode* node : nodes) {
        const std::string& label = GetNodesText(node, nullptr);
        const std::string id = "a" + qk::NumToStr(node->GetID());
        std::string elementType;
        switch (node->NodeType) {
        case kZVXNodeType_Element:
            elementType = symbolOf(node->Element);
            break;
        // Skipped nodes never enter written, so the bond pass drops their bonds as well.
        case kZVXNodeType_ElementListNickname:
            continue;
        case kZVXNodeType_MultiAttachment:
        case kZVXNodeType_VariableAttachment:
            elementType = "Du";
            break;
        case kZVXNodeType_Unspecified:
            // A lone methane or an allene centre read from a line notation is the element itself.
            if (node->ContainedObjects(ZVXDatumID(ZVXFragment::kTag)).empty() && node->Element >= 1 &&
                table.IsValid(node->Element) && LabelIsOwnElement(label, table.GetSymbol(node->Element))) {
                elementType = table.GetSymbol(node->Element);
                break;
            }
            [[fallthrough]];
        case kZVXNodeType_ElementList:
        case kZVXNodeType_Nickname:
        case kZVXNodeType_Fragment:
        case kZVXNodeType_Formula:
        case kZVXNodeType_GenericNickname:
        case kZVXNodeType_AnonymousAlternativeGroup:
        case kZVXNodeType_NamedAlternativeGroup:
        case kZVXNodeType_LinkNode:
        case kZVXNodeType_ExternalConnectionPoint:
            elementType = "R";
            break;
        default:
            continue;
        }
        written.insert(node->GetID());
        CXmlNode* atom = atomArray->CreateChild("atom");
        atom->AddAttribute("id", id);
        atom->AddAttribute("elementType", elementType);
        // An external connection point keeps its own values on an unnamed dummy atom after it.
        CXmlNode* values = atom;
        if (node->NodeType == kZVXNodeType_ExternalConnectionPoint) {
            values = atomArray->CreateChild("atom");
            values->AddAttribute("elementType", "Du");
        }
        // The charge sits in the top byte: 16777216 gives 1, and -16777216 gives -1.
        if (node->Charge != 0)
            values->AddAttribute("formalCharge", qk::NumToStr(node->Charge >> 24));
        if (node->Isotope != 0)
            values->AddAttribute("isotope", qk::NumToStr(int(node->Isotope)));
        const bool explicitHydrogen = label.empty() && node->hydrogenMark != 0;
        // Hydrogens drawn as neighbouring atoms are counted too, and the marked one is taken off
        // because it gets its own atom below. With NumHydrogens 2, one hydrogen neighbour and a
        // mark, the result is 2 + 1 - 1 = 2. Without a stored count the attribute is left out.
        if (node->NumHydrogens != ZVXNode::kNoHydrogenCount) {
            int count = node->NumHydrogens;
            for (const ZVXNode* neighbour : node->connectedNodes)
                count += neighbour && neighbour->Element == 1;
            if (count > 0 && explicitHydrogen)
                --count;
            values->AddAttribute("hydrogenCount", qk::NumToStr(count));
        }
        position(values, node);

        if (!explicitHydrogen)
            continue;
        // The marked hydrogen becomes an atom of its own in the widest gap between the bonds.
        double e = 0, d = 0;
        if (node->position2D.present) {
            e = node->position2D.value.x;
            d = node->position2D.value.y;
        } else if (node->position3D.present) {
            e = node->position3D.value.x;
            d = node->position3D.value.y;
        }
        long median = 0;
        // FindLargestAngle returns the direction and stores the distance in median, in exchange
        // units. From x 1000 with a distance of 100 at 60 degrees, the hydrogen lands at x 1050.
        // Truncation keeps it on whole exchange units before scaling.
        const double angle = FindLargestAngle(node, &median, nullptr);
        CXmlNode* hydrogen = atomArray->CreateChild("atom");
        const std::string hydrogenID = "H" + qk::NumToStr(node->GetID());
        hydrogen->AddAttribute("id", hydrogenID);
        hydrogen->AddAttribute("elementType", "H");
        hydrogen->AddAttribute("x2", FromExchange(std::trunc(e + median * std::cos(angle)), bondLength));
        hydrogen->AddAttribute("y2", FromExchange(-std::trunc(d + median * std::sin(angle)), bondLength));
        if (!bondArray)
            bondArray = molecule->CreateChild("bondArray");
        CXmlNode* bond = bondArray->CreateChild("bond");
        // The marked node comes first, so the stereo mark is seen from that node and not from the
        // hydrogen.
        bond->AddAttribute("atomRefs2", id + " " + hydrogenID);
        bond->AddAttribute("bondStereo", node->hydrogenMark == ZVXNode::kZVXProp_Node_HDot ? "W" : "H");
    }

    if (bonds.empty())
        return;
    if (!bondArray)
        bondArray = molecule->CreateChild("bondArray");
    const auto endNode = [&](const ZVXBond* bond) -> const ZVXNode* {
        for (const ZVXNode* node : nodes)
            if (node->GetID() == bond->E)
                return node;
        return bond->endNode;
    };
    for (const ZVXBond* record : bonds) {
        // An ID of zero stands for a missing end.
        if (record->B == 0 || record->E == 0)
            continue;
        // A bond to an atom that is not written, or from an atom to itself, would make a file
        // that no reader takes.
        if (record->B == record->E || !written.contains(record->B) || !written.contains(record->E))
            continue;
        // A dative bond ending at a metal or at boron, element 5, is left out altogether. Other
        // dative bonds are written below with order 2. The test looks at the end atom alone, so
        // the bond's direction matters.
        if (record->Order == kZVXBondOrder_Dative) {
            const ZVXNode* end = endNode(record);
            if (end && (qk::qkPeriodicTable::IsMetal(end->Element) || end->Element == 5))
                continue;
        }
        CXmlNode* bond = bondArray->CreateChild("bond");
        bond->AddAttribute("id", "b" + qk::NumToStr(record->GetID()));
        bool swapped = false;
        switch (record->Order) {
        case kZVXBondOrder_Double:
        case kZVXBondOrder_Dative:
            bond->AddAttribute("order", "2");
            break;
        case kZVXBondOrder_Triple:
        case kZVXBondOrder_TwoHalf:
            bond->AddAttribute("order", "3");
            break;
        case kZVXBondOrder_OneHalf:
            bond->AddAttribute("order", "A");
            break;
        // Display is consulted just for the orders that fall through to 1, so double, triple and A
        // bonds carry no bondStereo.
        default:
            bond->AddAttribute("order", "1");
            switch (record->Display) {
            case kZVXBondDisplay_WedgedHashEnd:
                swapped = true;
                [[fallthrough]];
            case kZVXBondDisplay_Dash:
            case kZVXBondDisplay_Hash:
            case kZVXBondDisplay_WedgedHashBegin:
                bond->AddAttribute("bondStereo", "H");
                break;
            case kZVXBondDisplay_WedgeEnd:
            case kZVXBondDisplay_HollowWedgeEnd:
                swapped = true;
                [[fallthrough]];
            case kZVXBondDisplay_Bold:
            case kZVXBondDisplay_WedgeBegin:
            case kZVXBondDisplay_HollowWedgeBegin:
                bond->AddAttribute("bondStereo", "W");
                break;
            default:
                break;
            }
        }
        // bondStereo has no begin or end variant, so displays drawn from the end are expressed by
        // reversing the atoms. A WedgeEnd bond from 3 to 7 becomes "a7 a3" with W.
        const std::int32_t first = swapped ? record->E : record->B;
        const std::int32_t second = swapped ? record->B : record->E;
        bond->AddAttribute("atomRefs2", "a" + qk::NumToStr(first) + " a" + qk::NumToStr(second));
    }
}
