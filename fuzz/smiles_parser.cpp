// Parses arbitrary text as one line of SMILES. A parse either fails with the parser's own error
// or gives a molecule whose lists agree with each other; its exchange tree holds one node per
// atom and one bond per bond, and is stable through both exchange forms.
#include <cstdint>
#include <memory>
#include <string>

#include "ZVXDocument.h"
#include "ZVXMLParser.h"
#include "ZVXObjectFactory.h"
#include "ZVXStandardRegistry.h"
#include "ZvxFuzzKit.h"
#include "ffLineNotation.h"
#include "ffUtils.h"
#include "qkPeriodicTable.h"

namespace {

using zvxfuzz::Require;

void CheckModel(const LineNotationMol& mol)
{
    const int n = static_cast<int>(mol.atoms.size());
    const int m = static_cast<int>(mol.bonds.size());
    for (int j = 0; j < m; ++j) {
        const LineNotationBond& b = mol.bonds[static_cast<size_t>(j)];
        Require(b.index == j && b.atom1 >= 0 && b.atom1 < n && b.atom2 >= 0 && b.atom2 < n && b.atom1 != b.atom2);
        Require(b.neighbours.empty() || b.neighbours.size() == 4);
        for (int nb : b.neighbours)
            Require(nb >= -1 && nb < m);
    }
    for (int i = 0; i < n; ++i) {
        const LineNotationAtom& a = mol.atoms[static_cast<size_t>(i)];
        Require(a.index == i);
        for (int b : a.bonds)
            Require(b >= 0 && b < m &&
                    (mol.bonds[static_cast<size_t>(b)].atom1 == i || mol.bonds[static_cast<size_t>(b)].atom2 == i));
        for (int b : a.bondOrdering)
            Require(b >= -1 && b < m);
        Require(a.charge >= -15 && a.charge <= 15 && a.hCount <= 15 && a.isotope <= 65535);
    }
    Require(!mol.componentAtomStarts.empty() && mol.componentAtomStarts.back() == n);
    Require(mol.componentAtomStarts.size() == mol.componentBondStarts.size());
}

size_t CountTagged(const ZVXObject& object, std::uint16_t tag)
{
    size_t count = 0;
    for (const auto& [childTag, child] : object.Children())
        count += (childTag == tag) + CountTagged(*child, tag);
    return count;
}

const ZVXObjectFactory& Factory()
{
    static ZVXObjectFactory factory;
    static const bool filled = (ZVXAddStandardFactories(factory), true);
    (void)filled;
    return factory;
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

    std::unique_ptr<ZVXObject> tree(mol->MakeDocument());
    auto* document = dynamic_cast<ZVXDocument*>(tree.get());
    Require(document != nullptr);
    Require(CountTagged(*document, 0x8004) == mol->atoms.size());
    Require(CountTagged(*document, 0x8005) == mol->bonds.size());

    zvxfuzz::CheckBinaryStable(Factory(), *document);
    // Labels are unstyled texts, which the document parser reads with their characters (less
    // what XML cannot carry).
    const std::string xml = zvxfuzz::WriteXML(*document);
    ZVXMLParser parser;
    Require(parser.parseString(xml.c_str()) == 1);
    const std::unique_ptr<ZVXDocument> reread(parser.ReleaseDocument());
    Require(reread && zvxfuzz::WriteXML(*reread) == xml);
    return 0;
}
