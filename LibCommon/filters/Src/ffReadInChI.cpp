// Reading InChI text: the library's structure turned into nodes, bonds and stereo orderings.

#include "ffReadInChI.h"

#include <inchi_api.h>

#include <fcntl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXNode.h"
#include "ZVXNumberText.h"
#include "ZVXPage.h"
#include "qkPeriodicTable.h"

std::mutex& ffInChILibraryMutex()
{
    static std::mutex mutex;
    return mutex;
}

namespace {

// The first line of the text, without the white space around it.
std::string FirstLine(const std::string& text)
{
    const auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
    };
    std::size_t start = 0;
    while (start < text.size() && isSpace(text[start]))
        ++start;
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos)
        end = text.size();
    while (end > start && isSpace(text[end - 1]))
        --end;
    return text.substr(start, end - start);
}

// The library holds at most 1023 atoms, so no count, atom number or shift it can read needs more
// than five digits; longer numbers overflow inside it and make it allocate a negative size.
bool HasOverlongNumber(const std::string& text)
{
    std::size_t run = 0;
    for (char c : text) {
        run = c >= '0' && c <= '9' ? run + 1 : 0;
        if (run > 5)
            return true;
    }
    return false;
}

// What the library made of the text: its atoms and 0D stereo records.
struct LibraryStructure {
    std::vector<inchi_Atom> atoms;
    std::vector<inchi_Stereo0D> stereo;
};

bool WriteAll(int fd, const void* data, std::size_t size)
{
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// Runs in the child process: the library's structure for the text, written to fd as two counts
// and the two record arrays. Nothing is written when the library refuses the text.
[[noreturn]] void ParseInChild(char* inchi, int fd)
{
    char optionText[] = "Inchi2Struct";
    inchi_InputINCHI input{};
    input.szInChI = inchi;
    input.szOptions = optionText;
    inchi_OutputStruct output{};
    const int result = GetStructFromINCHI(&input, &output);
    bool ok = result == inchi_Ret_OKAY || result == inchi_Ret_WARNING;
    if (ok) {
        const std::int32_t counts[2] = {output.atom ? output.num_atoms : 0, output.stereo0D ? output.num_stereo0D : 0};
        ok = counts[0] >= 0 && counts[1] >= 0 && WriteAll(fd, counts, sizeof counts) &&
            WriteAll(fd, output.atom, sizeof(inchi_Atom) * static_cast<std::size_t>(counts[0])) &&
            WriteAll(fd, output.stereo0D, sizeof(inchi_Stereo0D) * static_cast<std::size_t>(counts[1]));
    }
    FreeStructFromStdINCHI(&output);
    ::_exit(ok ? 0 : 1);
}

// The library's reading of the text. The library (1.03) crashes on some malformed texts, so it
// reads them in a child process: a crash there only means the text is not accepted.
bool ParseInChI(const std::string& line, LibraryStructure& structure)
{
    // The library takes non-const texts.
    std::vector<char> inchi(line.begin(), line.end());
    inchi.push_back('\0');
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(fds[0]);
        ::close(fds[1]);
        return false;
    }
    if (child == 0) {
        ::close(fds[0]);
        // A crash report of the child would only repeat that the text is refused.
        const int quiet = ::open("/dev/null", O_WRONLY);
        if (quiet >= 0)
            ::dup2(quiet, STDERR_FILENO);
        ParseInChild(inchi.data(), fds[1]);
    }
    ::close(fds[1]);
    // The library refuses more than 1023 atoms; anything far beyond that is not its answer.
    constexpr std::size_t kMaxBytes = 1u << 24;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        if (bytes.size() + static_cast<std::size_t>(got) <= kMaxBytes)
            bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;

    std::int32_t counts[2];
    if (bytes.size() < sizeof counts)
        return false;
    std::memcpy(counts, bytes.data(), sizeof counts);
    const std::size_t atomBytes = sizeof(inchi_Atom) * static_cast<std::size_t>(counts[0]);
    const std::size_t stereoBytes = sizeof(inchi_Stereo0D) * static_cast<std::size_t>(counts[1]);
    if (counts[0] < 0 || counts[1] < 0 || bytes.size() != sizeof counts + atomBytes + stereoBytes)
        return false;
    structure.atoms.resize(static_cast<std::size_t>(counts[0]));
    structure.stereo.resize(static_cast<std::size_t>(counts[1]));
    if (atomBytes > 0)
        std::memcpy(structure.atoms.data(), bytes.data() + sizeof counts, atomBytes);
    if (stereoBytes > 0)
        std::memcpy(structure.stereo.data(), bytes.data() + sizeof counts + atomBytes, stereoBytes);
    return true;
}

std::int32_t OrderFromLibrary(int type)
{
    switch (type) {
    case 2:
        return kZVXBondOrder_Double;
    case 3:
        return kZVXBondOrder_Triple;
    case 4:
        return kZVXBondOrder_OneHalf;
    case 5:
        return 3;
    case 6:
        return 0x81;
    case 7:
        return 0x82;
    case 8:
        return kZVXBondOrder_Any;
    default:
        return kZVXBondOrder_Single;
    }
}

ZVXBond* BondBetween(const ZVXNode* a, const ZVXNode* b)
{
    for (ZVXBond* bond : a->connectedBonds)
        if (bond && bond->OtherNode(a) == b)
            return bond;
    return nullptr;
}

// The node a walker at node, coming from previous, reaches along a double bond; null when there
// is none.
ZVXNode* StepAlongDouble(const ZVXNode* node, const ZVXNode* previous)
{
    for (ZVXBond* bond : node->connectedBonds) {
        if (!bond || bond->Order != kZVXBondOrder_Double)
            continue;
        ZVXNode* next = bond->OtherNode(node);
        if (next && next != previous)
            return next;
    }
    return nullptr;
}

// The ids of the node's bonds to neighbours other than skip, in neighbour order, and the first
// such neighbour.
std::vector<std::int32_t> OtherBonds(const ZVXNode* node, const ZVXNode* skip, const ZVXNode** first)
{
    std::vector<std::int32_t> ids;
    *first = nullptr;
    for (std::size_t k = 0; k < node->connectedNodes.size() && k < node->connectedBonds.size(); ++k) {
        const ZVXNode* neighbour = node->connectedNodes[k];
        if (neighbour == skip || !node->connectedBonds[k])
            continue;
        if (!*first)
            *first = neighbour;
        ids.push_back(node->connectedBonds[k]->GetID());
    }
    return ids;
}

void ReadDoubleBondRecord(const inchi_Stereo0D& record, const std::vector<ZVXNode*>& nodes)
{
    const auto nodeOf = [&](int index) -> ZVXNode* {
        return index >= 0 && index < static_cast<int>(nodes.size()) ? nodes[static_cast<std::size_t>(index)] : nullptr;
    };
    ZVXNode* p = nodeOf(record.neighbor[1]);
    ZVXNode* q = nodeOf(record.neighbor[2]);
    if (!p || !q || p == q)
        return;
    // Cumulenes: both ends walk inward until they meet; a walk is never longer than the atoms.
    const ZVXNode* pFrom = nullptr;
    const ZVXNode* qFrom = nullptr;
    for (std::size_t steps = 0; !BondBetween(p, q); ++steps) {
        if (steps > nodes.size())
            return;
        ZVXNode* pNext = StepAlongDouble(p, pFrom);
        ZVXNode* qNext = StepAlongDouble(q, qFrom);
        if (!pNext || !qNext)
            return;
        pFrom = p;
        qFrom = q;
        p = pNext;
        q = qNext;
        if (p == q)
            return;
    }
    ZVXBond* bond = BondBetween(p, q);
    ZVXNode* f = bond->beginNode;
    ZVXNode* e = bond->endNode;
    if (!f || !e)
        return;
    const ZVXNode* firstF = nullptr;
    const ZVXNode* firstE = nullptr;
    std::vector<std::int32_t> ordering = OtherBonds(f, e, &firstF);
    ordering.resize(2, 0);
    if (firstF && firstF != nodeOf(record.neighbor[0]))
        std::swap(ordering[0], ordering[1]);
    std::vector<std::int32_t> endSide = OtherBonds(e, f, &firstE);
    ordering.insert(ordering.end(), endSide.begin(), endSide.end());
    ordering.resize(4, 0);
    if (firstE && firstE == nodeOf(record.neighbor[3]))
        std::swap(ordering[2], ordering[3]);
    if (record.parity == INCHI_PARITY_EVEN)
        std::swap(ordering[2], ordering[3]);
    bond->BondCircularOrdering = std::make_unique<std::vector<std::int32_t>>(std::move(ordering));
}

void ReadTetrahedralRecord(const inchi_Stereo0D& record, const std::vector<ZVXNode*>& nodes)
{
    const int centre = record.central_atom;
    if (centre < 0 || centre >= static_cast<int>(nodes.size()))
        return;
    ZVXNode* node = nodes[static_cast<std::size_t>(centre)];
    std::vector<std::int32_t> ordering;
    for (int k = 0; k < 4; ++k) {
        const int neighbour = record.neighbor[k];
        if (neighbour == centre) {
            ordering.push_back(0);
            continue;
        }
        if (neighbour < 0 || neighbour >= static_cast<int>(nodes.size()))
            continue;
        if (ZVXBond* bond = BondBetween(node, nodes[static_cast<std::size_t>(neighbour)]))
            ordering.push_back(bond->GetID());
    }
    if (ordering.size() != 4)
        return;
    if (record.parity == INCHI_PARITY_ODD)
        std::swap(ordering[2], ordering[3]);
    node->BondOrdering = std::make_unique<std::vector<std::int32_t>>(std::move(ordering));
    node->Geometry = kZVXAtomGeometry_Tetrahedral;
}

void ReadAlleneRecord(const inchi_Stereo0D& record, const std::vector<ZVXNode*>& nodes)
{
    const int centre = record.central_atom;
    if (centre < 0 || centre >= static_cast<int>(nodes.size()))
        return;
    ZVXNode* node = nodes[static_cast<std::size_t>(centre)];
    if (node->connectedBonds.size() != 2 || node->connectedNodes.size() != 2)
        return;
    std::vector<std::int32_t> ids;
    std::vector<const ZVXNode*> far;
    for (const ZVXNode* side : node->connectedNodes) {
        if (!side)
            return;
        for (const ZVXBond* bond : side->connectedBonds) {
            const ZVXNode* other = bond ? bond->OtherNode(side) : nullptr;
            if (!bond || other == node)
                continue;
            ids.push_back(bond->GetID());
            far.push_back(other);
        }
    }
    if (ids.size() != 4)
        return;
    const auto nodeOf = [&](int index) -> const ZVXNode* {
        return index >= 0 && index < static_cast<int>(nodes.size()) ? nodes[static_cast<std::size_t>(index)] : nullptr;
    };
    if (far[0] == nodeOf(record.neighbor[0]))
        std::swap(ids[0], ids[1]);
    if (far[2] == nodeOf(record.neighbor[3]))
        std::swap(ids[2], ids[3]);
    if (record.parity == INCHI_PARITY_EVEN)
        std::swap(ids[2], ids[3]);
    node->BondOrdering = std::make_unique<std::vector<std::int32_t>>(std::move(ids));
    node->Geometry = kZVXAtomGeometry_Tetrahedral;
}

std::unique_ptr<ZVXDocument> BuildDocument(const LibraryStructure& output)
{
    const qk::qkPeriodicTable& table = *qk::qkPeriodicTable::m_pActiveTable;
    auto document = std::make_unique<ZVXDocument>(0);
    auto* page = document->AddChild(std::make_unique<ZVXPage>(0));

    const int count = static_cast<int>(output.atoms.size());
    std::vector<ZVXNode*> nodes;
    std::int32_t next = count;
    for (int i = 0; i < count; ++i) {
        const inchi_Atom& atom = output.atoms[static_cast<std::size_t>(i)];
        auto* node = page->AddChild(std::make_unique<ZVXNode>(i + 1));
        nodes.push_back(node);
        if (atom.x != 0 || atom.y != 0 || atom.z != 0)
            node->position3D.Set({ZVXSaturate<ZVXCoordinate>(std::trunc(atom.x * 65536)),
                                  ZVXSaturate<ZVXCoordinate>(std::trunc(atom.y * 65536)),
                                  ZVXSaturate<ZVXCoordinate>(std::trunc(atom.z * 65536))});
        node->Charge = static_cast<std::int32_t>(atom.charge) * ZVXNode::kChargeUnit;
        node->Radical =
            atom.radical >= 1 && atom.radical <= 3 ? static_cast<ZVXRadical>(atom.radical) : kZVXRadical_None;
        char name[sizeof atom.elname + 1] = {};
        std::copy(std::begin(atom.elname), std::end(atom.elname), name);
        const int element = table.GetAtomicNo(name);
        node->Element = static_cast<std::uint16_t>(element);
        if (std::abs(atom.isotopic_mass) > 100 && element > 0) {
            const long average = std::lround(table.GetMass(element).GetValue());
            node->Isotope = static_cast<std::int16_t>(atom.isotopic_mass + average - ISOTOPIC_SHIFT_FLAG);
        }
        node->NumHydrogens = static_cast<std::uint16_t>(atom.num_iso_H[0]);
        for (int j = 1; j <= 3; ++j) {
            for (int h = 0; h < atom.num_iso_H[j]; ++h) {
                auto* hydrogen = page->AddChild(std::make_unique<ZVXNode>(next + 1));
                hydrogen->Element = 1;
                hydrogen->Isotope = static_cast<std::int16_t>(j);
                auto* bond = page->AddChild(std::make_unique<ZVXBond>(next + 2));
                bond->Connects(node, hydrogen);
                next += 2;
            }
        }
        const int bonds = std::min<int>(atom.num_bonds, MAXVAL);
        for (int k = 0; k < bonds; ++k) {
            const int neighbour = atom.neighbor[k];
            if (neighbour < 0 || neighbour >= i)
                continue;
            auto* bond = page->AddChild(std::make_unique<ZVXBond>(++next));
            bond->Order = static_cast<ZVXBondOrder>(OrderFromLibrary(atom.bond_type[k]));
            ZVXNode* other = nodes[static_cast<std::size_t>(neighbour)];
            if (atom.bond_stereo[k] < 0)
                bond->Connects(other, node);
            else
                bond->Connects(node, other);
        }
    }

    for (const inchi_Stereo0D& record : output.stereo) {
        if (record.parity != INCHI_PARITY_ODD && record.parity != INCHI_PARITY_EVEN)
            continue;
        switch (record.type) {
        case INCHI_StereoType_DoubleBond:
            ReadDoubleBondRecord(record, nodes);
            break;
        case INCHI_StereoType_Tetrahedral:
            ReadTetrahedralRecord(record, nodes);
            break;
        case INCHI_StereoType_Allene:
            ReadAlleneRecord(record, nodes);
            break;
        default:
            break;
        }
    }
    return document;
}

}  // namespace

std::unique_ptr<ZVXDocument> InChIToStructure(const std::string& text)
{
    const std::string line = FirstLine(text);
    if (line.empty() || HasOverlongNumber(line))
        return nullptr;
    LibraryStructure structure;
    {
        std::lock_guard<std::mutex> lock(ffInChILibraryMutex());
        if (!ParseInChI(line, structure))
            return nullptr;
    }
    return BuildDocument(structure);
}
