/*
 * Turns CML text into a ZVXDocument holding one page with a fragment for each molecule. The
 * constructor reads and parses the stream, and MakeDocument later builds the tree from the parsed
 * XML. Within a build the order matters: id texts are mapped to numbers first, atoms then become
 * nodes recorded by id, bonds look up their ends among those nodes, and labels and hydrogen counts
 * are settled once the bonds exist. Atoms and bonds may come as one element each or as parallel
 * word lists on the array element, and both forms end in the same BuildOne functions. One budget
 * limits the words of a list, the distinct ids and the atoms and bonds built, and input beyond it
 * is refused with an ffTextError.
 */
#include "ffReadCML.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <set>
#include <sstream>
#include <vector>

#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXGroupOrFragment.h"
#include "ZVXNode.h"
#include "ZVXPage.h"
#include "ZVXText.h"
#include "ffUtils.h"
#include "qkPeriodicTable.h"
#include "qkStringUtils.h"

namespace {

// Counts up before handing out the number, so a counter of 0 gives 1 first, and 0 stays free to
// stand for "no id". After numeric ids 3 and 7 the counter is 7 and the next made id is 8.
std::int32_t MakeID(std::int64_t& counter)
{
    ++counter;
    return static_cast<std::int32_t>(counter);
}

// Never returns, so code after a call can rely on the limit having been kept.
[[noreturn]] void RefuseTooLarge(long budget)
{
    throw ffTextError("The CML data is too large: it holds more than " + std::to_string(budget) +
                          " atoms, bonds and other items.",
                      -1, "");
}

// The words of a list from the file; a list longer than the budget is refused before its words
// cost memory.
std::vector<std::string> SplitWords(const std::string& text, long budget)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;) {
        // Tested before the word is added: a list of exactly budget words passes, and the next
        // word throws.
        if (static_cast<long>(words.size()) >= budget)
            RefuseTooLarge(budget);
        words.push_back(word);
    }
    return words;
}

// The id map's value for the text; a text that is not in the map gives 0.
std::int32_t LookupCMLId(CMLFile::IDMap& ids, const std::string& text) { return ids[text]; }

// The attribute of that name when it is not empty, else the text (or the convention value) of
// the index-th child whose "builtin" names it. The child's "convention" is handed back in
// convention when asked for.
std::string GetAttributeOrBuiltin(const CXmlNode* element, const std::string& name, int index = 0,
                                  std::string* convention = nullptr)
{
    if (!element)
        return {};
    const std::string& attribute = element->GetAttribute(name);
    if (!attribute.empty())
        return attribute;
    for (const CXmlNode* child : element->m_children) {
        if (child->GetAttribute("builtin") != name)
            continue;
        // Counts children with a matching "builtin" whether or not they hold a value. Index 1
        // skips the first match; from there on a match without a value is passed over and the next
        // one is tried.
        if (index > 0) {
            --index;
            continue;
        }
        if (!child->m_text.empty())
            return child->m_text;
        const std::string value = GetAttributeOrBuiltin(child, "conventionValue");
        if (!value.empty()) {
            // The caller's convention changes only when the value came from a "conventionValue"
            // and the child names a convention itself; a value taken from the child's text leaves
            // it as it was.
            if (convention) {
                const std::string childConvention = GetAttributeOrBuiltin(child, "convention");
                if (!childConvention.empty())
                    *convention = childConvention;
            }
            return value;
        }
    }
    return {};
}

// Tries the spellings in the order given, so an earlier name wins when several hold a value. The
// index applies to each name separately.
std::string FirstNonEmpty(const CXmlNode* element, std::initializer_list<const char*> names, int index = 0)
{
    for (const char* name : names) {
        std::string value = GetAttributeOrBuiltin(element, name, index);
        if (!value.empty())
            return value;
    }
    return {};
}

// "MDLMol" and the like count as the MDL convention.
std::string NormalizeConvention(std::string convention)
{
    // The comparison respects case: "MDLMol" becomes "MDL", while "mdl" stays as it is and does
    // not equal "MDL" later.
    if (convention.size() > 3 && convention.compare(0, 3, "MDL") == 0)
        convention = "MDL";
    return convention;
}

// An empty text passes as well, but the ids tested here come from SplitWords, which yields no
// empty words. A sign or a letter fails, as in "-1" or "a1".
bool AllDigits(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Gives every id text below the start element its exchange id. Numeric ids keep their numbers,
// and made ids then start above the largest of them, so that no two objects share an id.
void MakeIDMap(const CXmlNode* start, CMLFile::IDMap& ids, std::int64_t& counter, long budget)
{
    static const std::set<std::string> kIDBuiltins = {"id", "atomId", "bondId", "ID", "atomID", "bondID", "Id"};
    // The set drops repeated ids and sorts the rest as text, so made ids follow text order and not
    // file order: "a1", "a2" and "a10" from a counter of 0 get 1, 3 and 2.
    std::set<std::string> pieces;
    // An explicit stack keeps deeply nested input off the call stack. The order of the visit has
    // no effect on the ids, because the set sorts them.
    std::vector<const CXmlNode*> pending{start};
    while (!pending.empty()) {
        const CXmlNode* element = pending.back();
        pending.pop_back();
        for (const CXmlNode* child : element->m_children)
            pending.push_back(child);
        // Each element gives its id text from one source, the first that is not empty: the
        // attributes id, Id and ID, then the text of an id "builtin", then the atomId and bondId
        // spellings.
        std::string text = element->GetAttribute("id");
        if (text.empty())
            text = element->GetAttribute("Id");
        if (text.empty())
            text = element->GetAttribute("ID");
        if (text.empty() && kIDBuiltins.count(element->GetAttribute("builtin")))
            text = element->m_text;
        if (text.empty())
            for (const char* name : {"atomId", "atomID", "bondId", "bondID"})
                if (text = element->GetAttribute(name); !text.empty())
                    break;
        // The text may be a whole list, as on an array element, so "a1 a2 a3" gives three ids.
        for (std::string& piece : SplitWords(text, budget))
            pieces.insert(std::move(piece));
        // SplitWords limits one list; this limits the distinct ids of all elements together.
        if (static_cast<long>(pieces.size()) > budget)
            RefuseTooLarge(budget);
    }
    // One id that is not all digits makes every id a made one: "5" next to "a1" becomes 1 and not
    // 5. Keeping the 5 would let a made number run into it.
    if (std::all_of(pieces.begin(), pieces.end(), AllDigits)) {
        for (const std::string& piece : pieces) {
            const std::int32_t value = qk::qkStrToInt(piece.c_str());
            ids[piece] = value;
            counter = std::max<std::int64_t>(counter, value);
        }
        return;
    }
    for (const std::string& piece : pieces)
        ids[piece] = MakeID(counter);
}

// A CML length in exchange units (1/65536 point), cut toward zero; values beyond the
// coordinate range are held at its ends.
std::int32_t ToExchange(const std::string& text, double bondLength)
{
    // A CML length of 1.523 comes out as one bond length: with a bondLength of 30 that is about 30
    // * 65536 = 1966080 units.
    const double value = qk::StrToDub(text.c_str()) * bondLength * 65536 / 1.523;
    // NaN would pass through the clamp unchanged, and converting it to an integer is undefined.
    // Infinity also ends up as 0 here and not at an end of the range.
    if (!std::isfinite(value))
        return 0;
    // The clamp has to come before the cast, which is undefined for values outside the integer
    // range. The low end is INT_MIN + 1 because callers negate the result, and negating INT_MIN
    // would overflow.
    return static_cast<std::int32_t>(std::clamp(std::trunc(value), double(INT_MIN + 1), double(INT_MAX)));
}

// A bond without two different atoms at its ends could be kept only without ends, and an
// exchange tree holding such a bond cannot be read again: the file is refused instead.
void RequireEnds(const ZVXNode* begin, const ZVXNode* end, const std::string& idText)
{
    if (begin && end && begin != end)
        return;
    const std::string bond = idText.empty() ? std::string("A bond") : "Bond " + idText;
    throw ffTextError(bond + " does not join two different atoms of the document.", -1, "");
}

// Letters and the digits 2 and 3 are understood under any convention, the digits 4 to 8 only under
// "MDL"; elsewhere a "4" falls through to a single bond, as does a missing order. Stereo is looked
// at only in that last branch, so a double bond with stereo "W" gets no wedge.
void BuildOneZVXBond(ZVXObject* fragment, std::int32_t id, ZVXNode* begin, ZVXNode* end, const std::string& convention,
                     const std::string& order, const std::string& stereo)
{
    auto* bond = fragment->AddChild(std::make_unique<ZVXBond>(id));
    bond->Connects(begin, end);
    const bool mdl = convention == "MDL";
    if (order == "D" || order == "d" || order == "2") {
        bond->Order = kZVXBondOrder_Double;
    } else if (order == "T" || order == "t" || order == "3") {
        bond->Order = kZVXBondOrder_Triple;
    } else if (order == "A" || order == "a" || (mdl && order == "4")) {
        bond->Order = kZVXBondOrder_OneHalf;
        bond->Display = kZVXBondDisplay_Dash;
        bond->Display2 = kZVXBondDisplay_Dash;
    } else if (mdl && order == "5") {
        // Order values combine as bits, so this bond carries both single and double. Joining two
        // enumerators with | gives an integer, hence the cast back.
        bond->Order = static_cast<ZVXBondOrder>(kZVXBondOrder_Single | kZVXBondOrder_Double);
    } else if (mdl && order == "6") {
        bond->Order = static_cast<ZVXBondOrder>(kZVXBondOrder_Single | kZVXBondOrder_OneHalf);
    } else if (mdl && order == "7") {
        bond->Order = static_cast<ZVXBondOrder>(kZVXBondOrder_Double | kZVXBondOrder_OneHalf);
    } else if (mdl && order == "8") {
        bond->Order = kZVXBondOrder_Any;
    } else {
        bond->Order = kZVXBondOrder_Single;
        if (stereo == "W" || (mdl && stereo == "1"))
            bond->Display = kZVXBondDisplay_WedgeBegin;
        else if (mdl && stereo == "4")
            bond->Display = kZVXBondDisplay_Wavy;
        else if (stereo == "H" || (mdl && stereo == "6"))
            bond->Display = kZVXBondDisplay_WedgedHashBegin;
    }
}

bool HasLabel(const ZVXNode* node) { return !node->ContainedObjects(kZVXObj_Text).empty(); }

}  // namespace

// Takes in the whole stream at once. The parser's error text is not looked at here; MakeDocument
// tests it before it builds anything.
CMLFile::CMLFile(std::istream& in, long budget)
    : bondLength(ffPreferredZVXBondLength)
    , recordBudget(budget)
    , mDocument(std::make_unique<CXmlDoc>())
{
    // The parser counts text without any element as malformed; a stream with no start tag at
    // all (empty, or only a declaration, as earlier writers gave a page without structures) is
    // read as an empty document instead.
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    bool hasElement = false;
    // A '<' followed by '?' or '!' opens a declaration or comment and does not count, nor does one
    // that ends the text. A tag inside a comment does count, which only means that the parser gets
    // to judge the text.
    for (std::size_t at = text.find('<'); !hasElement && at != std::string::npos; at = text.find('<', at + 1))
        hasElement = at + 1 < text.size() && text[at + 1] != '?' && text[at + 1] != '!';
    if (!hasElement)
        return;
    std::istringstream xml(text);
    // An atom or bond element carries a few value elements in the older form.
    constexpr long kElementsPerItem = 4;
    constexpr long kOtherElements = 1000;
    // The budget is cut to (LONG_MAX - 1000) / 4 before it is multiplied, so the sum cannot
    // overflow a long. A budget of 100 passes 1400 to the parser.
    mDocument->Open(xml,
                    static_cast<std::size_t>(std::min(recordBudget, (LONG_MAX - kOtherElements) / kElementsPerItem) *
                                                 kElementsPerItem +
                                             kOtherElements));
}

// Books items before they are built, so a refusal comes before their memory is spent. Comparing
// with what is left avoids an overflow in adding to mRecords: with a budget of 100 and 90 spent,
// 10 more pass and 11 throw. Atoms and bonds are booked; fragments and labels are not.
void CMLFile::Spend(long count) const
{
    if (count > recordBudget - mRecords)
        RefuseTooLarge(recordBudget);
    mRecords += count;
}

CMLFile::~CMLFile() = default;

// Builds a new tree on each call and hands it to the caller. A parse error is thrown here, before
// any object is made. The id counter starts at 0 each time, so repeated calls number their objects
// alike.
std::unique_ptr<ZVXDocument> CMLFile::MakeDocument() const
{
    if (!mDocument)
        return nullptr;
    if (!mDocument->ErrorText().empty())
        throw ffTextError(mDocument->ErrorText(), -1, "");
    // Without this reset a second call would start with the budget already partly spent by the
    // first.
    mRecords = 0;
    auto document = std::make_unique<ZVXDocument>(0);
    // Stored in the same 1/65536 units as the coordinates, and from the same bondLength that
    // ToExchange scales by, so the setting and the drawing agree: 30 becomes 1966080.
    document->settings.bondLength.Set(static_cast<std::int32_t>(std::trunc(bondLength * 65536)));
    auto* page = document->AddChild(std::make_unique<ZVXPage>(0));
    std::int64_t counter = 0;
    GenerateZVXTree(page, counter);
    return document;
}

// Accepts a molecule as the root, or a cml element that is the root or is found from the root or
// from one of its children. Without either, the page stays empty. Under cml only direct molecule
// children are built, each into its own fragment.
void CMLFile::GenerateZVXTree(ZVXObject* page, std::int64_t& counter) const
{
    const CXmlNode* root = mDocument ? mDocument->Root() : nullptr;
    if (!root)
        return;
    // Both maps serve all molecules of the document, so a bond can also find an atom of an earlier
    // molecule. The node pointers stay valid because moving a fragment into the page does not move
    // its nodes.
    IDMap ids;
    NodeMap nodes;
    if (root->m_name == "molecule") {
        // Has to run before any fragment is built: it raises the counter above the numeric ids of
        // the file, and a MakeID call before it could hand out a number that the file uses itself.
        MakeIDMap(root, ids, counter, recordBudget);
        page->AddChild(BuildZVXFragment(root, ids, nodes, counter));
        return;
    }
    const CXmlNode* cml = root->m_name == "cml" ? root : root->GetFirstChild("cml", nullptr, nullptr);
    for (auto child = root->m_children.begin(); !cml && child != root->m_children.end(); ++child)
        cml = (*child)->GetFirstChild("cml", nullptr, nullptr);
    if (!cml)
        return;
    MakeIDMap(cml, ids, counter, recordBudget);
    for (const CXmlNode* child : cml->m_children)
        if (child->m_name == "molecule")
            page->AddChild(BuildZVXFragment(child, ids, nodes, counter));
}

// Expects ids to be filled by MakeIDMap already. Atoms come first because bonds find their ends
// through nodes, and the last loop needs the bonds that each node has by then.
std::unique_ptr<ZVXFragment> CMLFile::BuildZVXFragment(const CXmlNode* molecule, IDMap& ids, NodeMap& nodes,
                                                       std::int64_t& counter) const
{
    const std::string& moleculeID = molecule->GetAttribute("id");
    auto fragment = std::make_unique<ZVXFragment>(moleculeID.empty() ? MakeID(counter) : LookupCMLId(ids, moleculeID));
    const std::string moleculeConvention = NormalizeConvention(molecule->GetAttribute("convention"));

    if (const CXmlNode* atomArray = molecule->GetFirstChild("atomArray", nullptr, nullptr)) {
        std::vector<const CXmlNode*> atoms;
        if (atomArray->GetChildNodes("atom", atoms) > 0) {
            Spend(static_cast<long>(atoms.size()));
            for (const CXmlNode* atom : atoms)
                fragment->AddChild(BuildZVXNode(atom, ids, nodes, counter));
        } else {
            const auto list = [&](std::initializer_list<const char*> names) {
                return SplitWords(FirstNonEmpty(atomArray, names), recordBudget);
            };
            const std::vector<std::vector<std::string>> lists = {list({"id", "Id", "ID", "atomId", "atomID"}),
                                                                 list({"elementType"}),
                                                                 list({"hydrogenCount"}),
                                                                 list({"formalCharge"}),
                                                                 list({"isotope", "isotopeNumber"}),
                                                                 list({"x2"}),
                                                                 list({"y2"}),
                                                                 list({"x3"}),
                                                                 list({"y3"}),
                                                                 list({"z3"})};
            // These are positions in lists, so the order here must match the order in which the
            // lists are filled above.
            enum { kID, kType, kHydrogens, kCharge, kIsotope, kX2, kY2, kX3, kY3, kZ3 };
            // The element types decide how many atoms there are; surplus words in the other lists
            // are ignored, and without types no atom is made.
            Spend(static_cast<long>(lists[kType].size()));
            static const std::string kNone;
            for (std::size_t n = 0; n < lists[kType].size(); ++n) {
                // A list that is too short gives an empty text. With types "C C O" and x2 "0 1",
                // the third atom has no x2 and so gets no 2D position. The static kNone keeps the
                // returned reference valid.
                const auto entry = [&](int which) -> const std::string& {
                    const auto& values = lists[static_cast<std::size_t>(which)];
                    return n < values.size() ? values[n] : kNone;
                };
                const std::string& id = entry(kID);
                fragment->AddChild(BuildOneZVXNode(id.empty() ? MakeID(counter) : LookupCMLId(ids, id), entry(kX2),
                                                   entry(kY2), entry(kX3), entry(kY3), entry(kZ3), entry(kType),
                                                   entry(kCharge), entry(kHydrogens), entry(kIsotope), nodes, counter));
            }
        }
    }

    if (const CXmlNode* bondArray = molecule->GetFirstChild("bondArray", nullptr, nullptr)) {
        // Goes from id text to number to node, and gives null when no atom built so far has that
        // number.
        const auto node = [&](const std::string& text) -> ZVXNode* {
            const auto found = nodes.find(LookupCMLId(ids, text));
            return found == nodes.end() ? nullptr : found->second;
        };
        std::vector<const CXmlNode*> bonds;
        if (bondArray->GetChildNodes("bond", bonds) > 0) {
            Spend(static_cast<long>(bonds.size()));
            for (const CXmlNode* bond : bonds) {
                const std::string& bondID = bond->GetAttribute("id");
                const std::int32_t id = bondID.empty() ? MakeID(counter) : LookupCMLId(ids, bondID);
                // 0 marks an end that is still missing. The first atomRef child fills the first
                // end, and any later one goes to the second.
                std::int32_t ends[2] = {0, 0};
                for (const CXmlNode* child : bond->m_children)
                    if (child->GetAttribute("builtin") == "atomRef")
                        ends[ends[0] == 0 ? 0 : 1] = LookupCMLId(ids, child->m_text);
                // Reached when fewer than two atomRef children gave an end; the words of
                // atomRefs2, if there are any, then replace both ends.
                if (ends[0] == 0 || ends[1] == 0) {
                    const std::vector<std::string> refs =
                        SplitWords(GetAttributeOrBuiltin(bond, "atomRefs2"), recordBudget);
                    if (!refs.empty()) {
                        ends[0] = LookupCMLId(ids, refs[0]);
                        ends[1] = refs.size() > 1 ? LookupCMLId(ids, refs[1]) : LookupCMLId(ids, "");
                    }
                }
                // The bond's own convention goes before that of its molecule.
                std::string convention = bond->GetAttribute("convention");
                convention =
                    NormalizeConvention(convention.empty() ? molecule->GetAttribute("convention") : convention);
                const std::string order = GetAttributeOrBuiltin(bond, "order");
                std::string stereo = GetAttributeOrBuiltin(bond, "stereo");
                // When the stereo comes from a "conventionValue", the convention of that child
                // replaces the one chosen above and governs how the order is read as well.
                if (stereo.empty())
                    stereo = GetAttributeOrBuiltin(bond, "bondStereo", 0, &convention);
                const auto nodeFor = [&](std::int32_t end) -> ZVXNode* {
                    const auto found = nodes.find(end);
                    return found == nodes.end() ? nullptr : found->second;
                };
                RequireEnds(nodeFor(ends[0]), nodeFor(ends[1]), bondID);
                BuildOneZVXBond(fragment.get(), id, nodeFor(ends[0]), nodeFor(ends[1]), convention, order, stereo);
            }
        } else {
            const std::vector<std::string> bondIDs =
                SplitWords(FirstNonEmpty(bondArray, {"id", "Id", "ID", "bondId", "bondID"}), recordBudget);
            std::vector<std::string> firstEnds, secondEnds;
            // In this layout two atomRef children hold the ends: "a1 a2" in the first and "a2 a3"
            // in the second give the bonds a1-a2 and a2-a3.
            if (!GetAttributeOrBuiltin(bondArray, "atomRef").empty()) {
                firstEnds = SplitWords(GetAttributeOrBuiltin(bondArray, "atomRef"), recordBudget);
                secondEnds = SplitWords(GetAttributeOrBuiltin(bondArray, "atomRef", 1), recordBudget);
            } else {
                firstEnds = SplitWords(FirstNonEmpty(bondArray, {"atomRefs", "atomRef1", "atomRefs1"}), recordBudget);
                secondEnds = SplitWords(GetAttributeOrBuiltin(bondArray, "atomRefs", 1), recordBudget);
                // The second ends may also have a name of their own: atomRef1 "a1 a1" with
                // atomRef2 "a2 a3" joins a1 to both a2 and a3.
                if (secondEnds.empty())
                    secondEnds = SplitWords(FirstNonEmpty(bondArray, {"atomRef2", "atomRefs2"}), recordBudget);
            }
            const std::vector<std::string> orders = SplitWords(GetAttributeOrBuiltin(bondArray, "order"), recordBudget);
            const std::vector<std::string> stereos =
                SplitWords(GetAttributeOrBuiltin(bondArray, "stereo"), recordBudget);
            static const std::string kNone;
            const auto entry = [](const std::vector<std::string>& values, std::size_t n) -> const std::string& {
                return n < values.size() ? values[n] : kNone;
            };
            // The first ends decide the number of bonds. Where another list is shorter, a missing
            // id is made, a missing order gives a single bond and a missing stereo leaves the
            // display alone.
            Spend(static_cast<long>(firstEnds.size()));
            for (std::size_t n = 0; n < firstEnds.size(); ++n) {
                const std::string& id = entry(bondIDs, n);
                const std::int32_t made = id.empty() ? MakeID(counter) : LookupCMLId(ids, id);
                RequireEnds(node(firstEnds[n]), node(entry(secondEnds, n)), id);
                BuildOneZVXBond(fragment.get(), made, node(firstEnds[n]), node(entry(secondEnds, n)),
                                moleculeConvention, entry(orders, n), entry(stereos, n));
            }
        }
    }

    // CML counts every hydrogen of an atom; the exchange node counts those not drawn as atoms.
    for (const auto& [tag, child] : fragment->Children()) {
        // The fragment holds bonds as well as nodes; the cast picks out the nodes.
        auto* node = dynamic_cast<ZVXNode*>(child);
        if (!node)
            continue;
        const bool plainCarbon = node->NodeType == kZVXNodeType_Element && node->Element == 6 && node->Charge == 0 &&
            node->Isotope == 0 && !HasLabel(node);
        // A lone carbon given fewer hydrogens (a methyl radical, say) keeps its count: the label
        // would make it methane.
        const bool methaneCount = node->NumHydrogens == ZVXNode::kNoHydrogenCount || node->NumHydrogens == 4;
        if (plainCarbon && node->connectedBonds.empty() && methaneCount) {
            // The label goes under the node and not under the fragment, so the children being
            // looped over do not change.
            node->AddChild(std::make_unique<ZVXText>(MakeID(counter), "CH4"));
        } else if (plainCarbon && node->connectedBonds.size() == 2 &&
                   std::all_of(node->connectedBonds.begin(), node->connectedBonds.end(),
                               [](const ZVXBond* bond) { return bond->Order == kZVXBondOrder_Double; })) {
            // The middle carbon of C=C=C comes here; a carbon with one single and one double bond
            // does not.
            node->AddChild(std::make_unique<ZVXText>(MakeID(counter), "C"));
        }
        // A node without a count holds a marker value, which must not be counted down. For a real
        // count each neighbouring hydrogen takes one off: a count of 3 with one drawn hydrogen
        // leaves 2.
        if (node->NumHydrogens != ZVXNode::kNoHydrogenCount)
            for (const ZVXNode* neighbour : node->connectedNodes) {
                // Stops at zero, so more drawn hydrogens than the count allows cannot take it
                // below.
                if (node->NumHydrogens == 0)
                    break;
                if (neighbour->Element == 1)
                    --node->NumHydrogens;
            }
    }
    return fragment;
}

// Gathers from one atom element the same texts that the list form takes from its word lists, and
// leaves their reading to BuildOneZVXNode.
std::unique_ptr<ZVXNode> CMLFile::BuildZVXNode(const CXmlNode* atom, IDMap& ids, NodeMap& nodes,
                                               std::int64_t& counter) const
{
    const std::string& atomID = atom->GetAttribute("id");
    const std::int32_t id = atomID.empty() ? MakeID(counter) : LookupCMLId(ids, atomID);
    std::string x2 = GetAttributeOrBuiltin(atom, "x2"), y2 = GetAttributeOrBuiltin(atom, "y2");
    // If either coordinate is missing, the words of xy2 stand in for both: "1.5 2" gives x2 1.5
    // and y2 2. A word that is missing there leaves the value read before. The 3D coordinates
    // below work the same way with xyz3.
    if (x2.empty() || y2.empty()) {
        const std::vector<std::string> xy = SplitWords(GetAttributeOrBuiltin(atom, "xy2"), recordBudget);
        if (xy.size() > 0)
            x2 = xy[0];
        if (xy.size() > 1)
            y2 = xy[1];
    }
    std::string x3 = GetAttributeOrBuiltin(atom, "x3"), y3 = GetAttributeOrBuiltin(atom, "y3"),
                z3 = GetAttributeOrBuiltin(atom, "z3");
    if (x3.empty() || y3.empty() || z3.empty()) {
        const std::vector<std::string> xyz = SplitWords(GetAttributeOrBuiltin(atom, "xyz3"), recordBudget);
        if (xyz.size() > 0)
            x3 = xyz[0];
        if (xyz.size() > 1)
            y3 = xyz[1];
        if (xyz.size() > 2)
            z3 = xyz[2];
    }
    std::string isotope = GetAttributeOrBuiltin(atom, "isotope");
    if (isotope.empty())
        isotope = GetAttributeOrBuiltin(atom, "isotopeNumber");
    return BuildOneZVXNode(id, x2, y2, x3, y3, z3, GetAttributeOrBuiltin(atom, "elementType"),
                           GetAttributeOrBuiltin(atom, "formalCharge"), GetAttributeOrBuiltin(atom, "hydrogenCount"),
                           isotope, nodes, counter);
}

// Takes the raw texts, where an empty one means that the file gave no value. The node is entered
// in nodes here, but the caller has to add it to a fragment, which then owns it.
std::unique_ptr<ZVXNode> CMLFile::BuildOneZVXNode(std::int32_t id, const std::string& x2, const std::string& y2,
                                                  const std::string& x3, const std::string& y3, const std::string& z3,
                                                  const std::string& elementType, const std::string& formalCharge,
                                                  const std::string& hydrogenCount, const std::string& isotope,
                                                  NodeMap& nodes, std::int64_t& counter) const
{
    auto node = std::make_unique<ZVXNode>(id);
    // A position needs both coordinates; with one missing, none is set. The sign of y is turned
    // over, so a y2 of 1 lands on the negative side.
    if (!x2.empty() && !y2.empty())
        node->position2D.Set({ToExchange(x2, bondLength), -ToExchange(y2, bondLength)});
    // Here y and z are both negated, which is a half turn about the x axis and not a mirror image,
    // so the handedness of the atom arrangement is kept.
    if (!x3.empty() && !y3.empty() && !z3.empty())
        node->position3D.Set({ToExchange(x3, bondLength), -ToExchange(y3, bondLength), -ToExchange(z3, bondLength)});
    if (elementType == "R") {
        node->NodeType = kZVXNodeType_GenericNickname;
        node->GenericNickname = "R";
    } else {
        int matched = 0;
        short isotopeMass = 0;
        const int element =
            qk::qkPeriodicTable::m_pActiveTable->FindElement(elementType, &matched, isotope.empty(), &isotopeMass);
        // The match must cover the whole text. If only one letter of a two-letter type were
        // matched, 1 is not 2, and the text becomes a label instead of a wrong element.
        if (element != 0 && matched == static_cast<int>(elementType.size())) {
            node->NodeType = kZVXNodeType_Element;
            node->Element = static_cast<std::uint16_t>(element);
            // The mass that comes with the element symbol counts only when the file gives no
            // isotope; a given one is set further down.
            if (isotope.empty())
                node->Isotope = isotopeMass;
        } else {
            node->AddChild(std::make_unique<ZVXText>(MakeID(counter), elementType));
        }
    }
    // The charge sits in the top 8 bits: 1 becomes 16777216 and -1 becomes -16777216, and values
    // from -128 to 127 fit. The shift is done unsigned because shifting a negative number left is
    // undefined before C++20.
    if (!formalCharge.empty())
        node->Charge =
            static_cast<std::int32_t>(static_cast<std::uint32_t>(qk::qkStrToInt(formalCharge.c_str())) << 24);
    if (!hydrogenCount.empty())
        node->NumHydrogens = static_cast<std::uint16_t>(qk::qkStrToInt(hydrogenCount.c_str()));
    if (!isotope.empty()) {
        // A mass number below zero means nothing: such a node keeps no isotope.
        const double mass = qk::StrToDub(isotope.c_str()) + 0.5;
        // With the 0.5 added above, the cast rounds to the nearest whole number: "12.6" becomes
        // 13.1 and then 13. The clamp keeps the value within what the 16-bit field can hold before
        // the cast.
        node->Isotope = static_cast<std::int16_t>(std::isfinite(mass) ? std::clamp(mass, 0.0, 32767.0) : 0.0);
    }
    // The plain pointer stays good when the unique_ptr is moved into the fragment. If two atoms
    // share an id, bonds find the later one.
    nodes[id] = node.get();
    return node;
}
