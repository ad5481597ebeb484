/*
 * Reads text lines under any of the usual line endings and works out chemical and geometric facts
 * about single nodes of an exchange tree. ffCheckEOL picks a delimiter from the start of a stream,
 * of the kind the line readers split on; for '\r' they also swallow a following '\n', so one
 * delimiter serves both CR and CRLF text. The valence, symbol and element lookups share the active
 * periodic table, which has to be set up first. ffBondEndAtom turns a bond end into an atom index
 * using maps its caller has already filled.
 */
#include "ffUtils.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "ZVXBond.h"
#include "ZVXNode.h"
#include "ZVXText.h"
#include "qkPeriodicTable.h"

// Out of line so that each error type has one home for its virtual table.
ffTextError::~ffTextError() = default;
ffBinaryError::~ffBinaryError() = default;
ffSMILESError::~ffSMILESError() = default;

double ffPreferredZVXBondLength = 30.0;

// ------------------------------------------------------------------- line reading

std::string& istreamTracker::getline()
{
    // The number counts calls, so it also rises for a read at the end of the stream. An empty
    // result may be a blank line or the end, and only the stream's state tells which. The returned
    // reference is overwritten by the next call.
    ++lineNumber;
    line.clear();
    line.reserve(255);
    std::getline(*stream, line, eol);
    if (eol == '\r') {
        // Extra '\r' characters are swallowed only once a CRLF has been seen, so "\r\r\n" then
        // counts as one ending. Before that, two in a row are a real blank line of CR-only text
        // and must be kept.
        if (crlfSeen)
            while (stream->good() && stream->peek() == '\r')
                stream->get();
        if (stream->good() && stream->peek() == '\n') {
            stream->get();
            crlfSeen = true;
        }
    }
    return line;
}

std::string istreamTracker::substr(unsigned long position, unsigned long count) const
{
    // std::string::substr throws for a position past the end, so short lines are answered with an
    // empty string instead.
    if (position >= line.size())
        return std::string();
    return line.substr(position, count);
}

// Unlike istreamTracker::getline, this keeps no memory of earlier lines, so the caller decides
// about repeated '\r'. With collapse set, "a\r\rb" reads as two lines and the blank one is lost.
void getline1(std::istream& in, std::string& line, char eol, bool collapse)
{
    line.clear();
    std::getline(in, line, eol);
    if (eol != '\r')
        return;
    if (collapse)
        while (in.good() && in.peek() == '\r')
            in.get();
    if (in.good() && in.peek() == '\n')
        in.get();
}

// Gives '\n' only if an LF comes before any CR. CRLF text, text without a line ending and a null
// stream all give '\r'. The stream is left where it was found.
char ffCheckEOL(std::istream* in, std::string* head, bool* binary)
{
    constexpr std::size_t kLookAhead = 1024;
    char buffer[kLookAhead] = {};
    std::size_t n = 0;
    if (in) {
        // A stream left at its end by an earlier read would not even tell its position.
        in->clear();
        const std::istream::pos_type position = in->tellg();
        in->read(buffer, kLookAhead);
        n = static_cast<std::size_t>(std::max<std::streamsize>(in->gcount(), 0));
        // A file shorter than the buffer leaves the stream failed, and seekg would then do
        // nothing. Clearing first lets the position be restored.
        in->clear();
        in->seekg(position);
    }
    if (head)
        head->assign(buffer, n);
    // The last byte read is left out of the test, so a lone zero at the end does not count: "a\0b"
    // is binary, "ab\0" is not.
    if (binary)
        *binary = n > 1 && std::find(buffer, buffer + n - 1, '\0') != buffer + n - 1;

    const char* const begin = buffer;
    // Line endings after the first zero byte are ignored.
    const char* const textEnd = std::find(begin, begin + n, '\0');
    const char* const firstLF = std::find(begin, textEnd, '\n');
    const char* const firstCR = std::find(begin, textEnd, '\r');
    if (firstLF != textEnd && firstLF < firstCR)
        return '\n';
    return '\r';
}

void ffGetTime(qkDateTimeRec* record) { TimeRec::CurrentTime().ToDateTimeRec(record); }

std::string ffGetShortMonth(const qkDateTimeRec* record)
{
    static const char kMonths[] = "JANFEBMARAPRMAYJUNJULAUGSEPOCTNOVDEC";
    if (!record || record->month < 1 || record->month > 12)
        return std::string();
    // Three letters per month: month 3 starts at offset 6 and gives "MAR".
    return std::string(kMonths + 3 * (record->month - 1), 3);
}

// ------------------------------------------------------------------ chemistry routines

namespace {

// What a bond order adds to a node's bond-order sum, and whether it is a half bond.
std::pair<double, bool> OrderContribution(std::int32_t order)
{
    // A half-integer order gives its whole part and sets the flag, so one and a half is {1, true}.
    // SBO then adds at most one for all such bonds of the node together.
    switch (order) {
    case kZVXBondOrder_Double:
    case 0x82:
        return {2, false};
    case kZVXBondOrder_Triple:
        return {3, false};
    case kZVXBondOrder_Quadruple:
        return {4, false};
    case kZVXBondOrder_Quintuple:
        return {5, false};
    case kZVXBondOrder_Hextuple:
        return {6, false};
    case kZVXBondOrder_Half:
        return {0.5, false};
    case kZVXBondOrder_OneHalf:
        return {1, true};
    case kZVXBondOrder_TwoHalf:
        return {2, true};
    case kZVXBondOrder_ThreeHalf:
        return {3, true};
    case kZVXBondOrder_FourHalf:
        return {4, true};
    case kZVXBondOrder_FiveHalf:
        return {5, true};
    case kZVXBondOrder_Ionic:
    case kZVXBondOrder_Hydrogen:
        return {0, false};
    default:
        // Dative bonds and orders without a case count as single.
        return {1, false};
    }
}

bool IsOneOf(long value, std::initializer_list<long> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

}  // namespace

// Sums the stated hydrogens and bond orders, and with fillValence raises the result to a valence
// the element can have. A nitrogen with two single bonds and no stated hydrogens gives 2 without
// filling and 3 with it.
int SBO(const ZVXNode* node, bool fillValence)
{
    if (!node)
        return 0;
    const bool hydrogensStated = node->NumHydrogens != ZVXNode::kNoHydrogenCount;
    double sum = hydrogensStated ? node->NumHydrogens : 0;
    bool halfBond = false;
    for (const ZVXBond* bond : node->connectedBonds) {
        if (!bond)
            continue;
        const auto [amount, half] = OrderContribution(bond->Order);
        sum += amount;
        halfBond = halfBond || half;
    }

    const int charge = node->Charge / ZVXNode::kChargeUnit;
    if (halfBond) {
        // The isoelectronic element decides whether the sum already fits without the extra bond.
        const long e = static_cast<long>(node->Element) - charge;
        const bool oxygenGroup = IsOneOf(e, {8, 16, 34, 52, 84});
        const bool nitrogenGroup = IsOneOf(e, {5, 7, 15, 33, 51});
        const bool keep =
            (oxygenGroup && (sum == 2 || sum == 4 || sum >= 6)) || (nitrogenGroup && (sum == 3 || sum >= 5));
        if (!keep)
            sum += 1;
    }

    const qk::qkPeriodicTable* table = qk::qkPeriodicTable::m_pActiveTable;
    // Stated hydrogens or an abnormal valence mean the sum is already what was intended, so
    // neither is filled up.
    if (!hydrogensStated && fillValence && !node->AbnormalValence && node->Element != 0 && table &&
        table->IsValid(node->Element)) {
        const qk::qkValenceList& valences = table->GetElements()[node->Element].GetValences(charge);
        // Rounded up so that a fraction still takes a place in the valence. The limit keeps the
        // cast to int within range.
        const int bonding = static_cast<int>(std::min(std::ceil(sum), static_cast<double>(INT_MAX)));
        const int target = std::max(valences.FindSmallest(bonding), valences.GetPreferred());
        // Filling only raises the sum. An atom that already exceeds the target keeps its own sum.
        if (target > sum)
            sum = target;
    }
    return static_cast<int>(std::min(sum, static_cast<double>(INT_MAX)));
}

// Returns the direction, in radians from 0 up to a full turn, through the middle of the widest gap
// between the node's bonds. Neighbours at 0 and a quarter turn leave a gap of three quarters, so
// the result is five eighths of a turn.
double FindLargestAngle(const ZVXNode* node, long* medianLength, double* largestGap)
{
    if (!node || node->connectedNodes.empty()) {
        if (medianLength)
            *medianLength = 0;
        if (largestGap)
            *largestGap = 0;
        return 0;
    }
    constexpr double kTwoPi = 2 * std::numbers::pi;
    std::vector<double> squares;
    std::vector<ffBondPos> angles;
    for (std::size_t i = 0; i < node->connectedNodes.size(); ++i) {
        const ZVXNode* neighbour = node->connectedNodes[i];
        double dx = 0;
        double dy = 0;
        // Without both positions the neighbour counts as length 0 at angle 0, and it still takes
        // part in the gaps and the median.
        if (neighbour && node->position2D.present && neighbour->position2D.present) {
            dx = static_cast<double>(neighbour->position2D.value.x) - node->position2D.value.x;
            dy = static_cast<double>(neighbour->position2D.value.y) - node->position2D.value.y;
        }
        squares.push_back(dx * dx + dy * dy);
        angles.push_back(ffBondPos{std::atan2(dy, dx), static_cast<std::int16_t>(i)});
    }
    std::stable_sort(angles.begin(), angles.end());
    // The first angle is repeated one turn later, so the gap across the start of the circle is
    // measured like the others. A single neighbour then has a gap of a full turn, and the result
    // points directly away from it.
    angles.push_back(ffBondPos{angles.front().angle + kTwoPi, angles.front().index});

    double gap = -1;
    double direction = 0;
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        const double difference = angles[i + 1].angle - angles[i].angle;
        if (difference > gap) {
            gap = difference;
            direction = (angles[i + 1].angle + angles[i].angle) / 2;
        }
    }
    if (direction >= kTwoPi)
        direction -= kTwoPi;
    if (direction < 0)
        direction += kTwoPi;

    if (largestGap)
        *largestGap = gap;
    if (medianLength) {
        // Squares sort in the same order as lengths, so only the chosen one needs a root. With an
        // even number the upper middle is taken: 10 and 30 give 30.
        std::sort(squares.begin(), squares.end());
        *medianLength = static_cast<long>(std::sqrt(squares[squares.size() / 2]));
    }
    return direction;
}

bool LabelIsOwnElement(const std::string& text, const std::string& symbol)
{
    if (symbol.empty() || text.compare(0, symbol.size(), symbol) != 0)
        return false;
    const std::string rest = text.substr(symbol.size());
    if (rest.empty())
        return true;
    // After the symbol only H and digits may follow: for "N", both "NH" and "NH2" pass, but "NH3+"
    // does not, nor does "Cl" for "C".
    return rest[0] == 'H' && std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

const std::string& GetNodesText(const ZVXNode* node, const ZVXText** text)
{
    static const std::string empty;
    if (!node)
        return empty;
    const ZVXObjectsRange texts = node->ContainedObjects(kZVXObj_Text);
    // Only a single text object counts as the label. With none or several, *text is not written,
    // so the caller must set it beforehand, and only a generic nickname node still has a text to
    // give.
    if (texts.size() == 1) {
        const auto* label = dynamic_cast<const ZVXText*>(texts.begin()->second);
        if (text)
            *text = label;
        return label ? label->text.Text() : empty;
    }
    if (node->NodeType == kZVXNodeType_GenericNickname)
        return node->GenericNickname;
    return empty;
}

namespace {

struct MDLSpecialSymbol {
    int number;
    const char* symbol;
};

// MDL atom numbers beyond the periodic table, in the order symbols are looked up.
constexpr MDLSpecialSymbol kMDLSpecialSymbols[] = {
    {104, "D"},   {105, "T"},   {106, "R"},   {107, "X"},   {108, "Gly"}, {109, "Ala"}, {110, "Val"},
    {111, "Leu"}, {112, "Ile"}, {113, "Ser"}, {114, "Thr"}, {115, "Asp"}, {116, "Asn"}, {117, "Glu"},
    {118, "Gln"}, {119, "Lys"}, {120, "Hyl"}, {121, "His"}, {122, "Arg"}, {123, "Phe"}, {124, "Tyr"},
    {125, "Trp"}, {126, "Thy"}, {127, "Cys"}, {128, "Cst"}, {129, "Met"}, {130, "Pro"}, {131, "Hyp"},
    {132, "H+"},  {133, "H2"},  {159, "Pol"}, {257, "Q"},   {258, "A"},   {259, "*"},
};

}  // namespace

std::string MDLAtomicNumberToSymbol(int number)
{
    // Numbers 0 to 103 are left to the periodic table, and higher ones are looked up in the list
    // above: 104 gives "D". A number found in neither gives an empty string.
    if (number >= 0 && number <= 103)
        return qk::qkPeriodicTable::m_pActiveTable->GetSymbol(number);
    for (const MDLSpecialSymbol& special : kMDLSpecialSymbols)
        if (special.number == number)
            return special.symbol;
    return std::string();
}

int MDLAtomicSymbolToNumber(const std::string& symbol, bool elements)
{
    // The special symbols are tried first, so "D" gives 104 whatever the periodic table holds.
    // With elements false, a symbol outside the list gives 0.
    for (const MDLSpecialSymbol& special : kMDLSpecialSymbols)
        if (symbol == special.symbol)
            return special.number;
    return elements ? qk::qkPeriodicTable::m_pActiveTable->GetAtomicNo(symbol) : 0;
}

// Tries the end's own id first, then the interior atom that the bond reaches through a container
// node. Returns none if neither has an index.
int ffBondEndAtom(const std::map<long, int>& index, const ZVXInteriorNodeMap& connections, ZVXNode* node,
                  std::int32_t id, const ZVXBond* bond, int none)
{
    auto found = index.find(id);
    if (found != index.end())
        return found->second;
    // Only nodes with recorded connection points are passed on to the interior lookup.
    if (!node || connections.find(node) == connections.end())
        return none;
    ZVXNode* interior = GetInteriorConnectionForNode(connections, node, bond);
    if (!interior || interior == node)
        return none;
    // The interior node needs an index of its own. A container among the interior nodes has none,
    // so the end then stays unresolved.
    found = index.find(interior->GetID());
    return found == index.end() ? none : found->second;
}
