// Parses arbitrary text as one line of SMILES. A parse either fails with the parser's own error
// or gives a molecule whose lists agree with each other; its exchange tree holds one node per
// atom and one bond per bond, and writes as a binary document that reads back and writes again
// byte for byte.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDocument.h"
#include "ZVXDocumentStorage.h"
#include "ffLineNotation.h"
#include "ffUtils.h"
#include "qkPeriodicTable.h"

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckModel(const LineNotationMol& mol)
{
    const int n = static_cast<int>(mol.atoms.size());
    const int m = static_cast<int>(mol.bonds.size());
    for (int j = 0; j < m; ++j) {
        const LineNotationBond& b = mol.bonds[static_cast<size_t>(j)];
        Check(b.index == j && b.atom1 >= 0 && b.atom1 < n && b.atom2 >= 0 && b.atom2 < n && b.atom1 != b.atom2);
        Check(b.neighbours.empty() || b.neighbours.size() == 4);
        for (int nb : b.neighbours)
            Check(nb >= -1 && nb < m);
    }
    for (int i = 0; i < n; ++i) {
        const LineNotationAtom& a = mol.atoms[static_cast<size_t>(i)];
        Check(a.index == i);
        for (int b : a.bonds)
            Check(b >= 0 && b < m && (mol.bonds[static_cast<size_t>(b)].atom1 == i ||
                                      mol.bonds[static_cast<size_t>(b)].atom2 == i));
        for (int b : a.bondOrdering)
            Check(b >= -1 && b < m);
        Check(a.charge >= -15 && a.charge <= 15 && a.hCount <= 15 && a.isotope <= 65535);
    }
    Check(!mol.componentAtomStarts.empty() && mol.componentAtomStarts.back() == n);
    Check(mol.componentAtomStarts.size() == mol.componentBondStarts.size());
}

size_t CountTagged(const ZVXObject& object, std::uint16_t tag)
{
    size_t count = 0;
    for (const auto& [childTag, child] : object.Children())
        count += (childTag == tag) + CountTagged(*child, tag);
    return count;
}

std::string Write(const ZVXDocument& document)
{
    std::ostringstream out;
    ZVXostream sink(out);
    ZVXWriteDocToStorage(&document, sink);
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool loaded = (qk::qkPeriodicTable::m_defaultTable.LoadDefault(), true);
    (void)loaded;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<LineNotationMol> mol;
    try {
        mol = std::make_unique<LineNotationMol>(text, SMILES);
    } catch (const ffSMILESError&) {
        return 0;
    }
    CheckModel(*mol);

    std::unique_ptr<ZVXObject> tree(static_cast<ZVXObject*>(*mol));
    auto* document = dynamic_cast<ZVXDocument*>(tree.get());
    Check(document != nullptr);
    Check(CountTagged(*document, 0x8004) == mol->atoms.size());
    Check(CountTagged(*document, 0x8005) == mol->bonds.size());

    const std::string first = Write(*document);
    ZVXMemorySource source(first.data(), first.size());
    const std::unique_ptr<ZVXDocument> reread(ZVXReadDocFromStorage(source, false));
    Check(reread != nullptr);
    Check(Write(*reread) == first);
    return 0;
}
