// Writes line notations from exchange trees. The first byte chooses the input: odd, the rest is
// a binary document (a tree from outside data), which must read into a consistent line-notation
// model and write as SMILES and SLN without fault; even, the rest is a line of SMILES, which read
// through an exchange tree must write as SMILES that reads back with as many atoms and bonds and
// writes back the same, twice in a row the same.
#include "FuzzCheck.h"
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "ZVXDataSource.h"
#include "ZVXDocument.h"
#include "ZVXDocumentStorage.h"
#include "ffLineNotation.h"
#include "ffUtils.h"
#include "qkPeriodicTable.h"

namespace {

using fuzzkit::Check;

void CheckModel(const LineNotationMol& mol)
{
    const int n = static_cast<int>(mol.atoms.size());
    const int m = static_cast<int>(mol.bonds.size());
    for (int j = 0; j < m; ++j) {
        const LineNotationBond& b = mol.bonds[static_cast<size_t>(j)];
        Check(b.index == j && b.atom1 >= 0 && b.atom1 < n && b.atom2 >= 0 && b.atom2 < n);
        for (int nb : b.neighbours)
            Check(nb >= -1 && nb < m);
    }
    for (int i = 0; i < n; ++i) {
        const LineNotationAtom& a = mol.atoms[static_cast<size_t>(i)];
        Check(a.index == i);
        for (int b : a.bonds)
            Check(b >= 0 && b < m);
        for (int b : a.bondOrdering)
            Check(b >= -1 && b < m);
    }
    Check(mol.reactantEnd <= n && mol.productStart <= n);
}

// The SMILES of a tree; empty when the writer refuses it (too many open rings).
std::string Smiles(const LineNotationMol& mol)
{
    try {
        return mol.AsSMILES(false, nullptr);
    } catch (const ffTextError& error) {
        Check(error.LineNumber() == -1);
        return {};
    }
}

void FromDocument(const std::string& bytes)
{
    std::unique_ptr<ZVXDocument> document;
    try {
        ZVXMemorySource source(bytes.data(), bytes.size());
        document = ZVXReadDocFromStorage(source, false);
    } catch (const std::exception&) {
        return;
    }
    if (!document)
        return;
    const LineNotationMol mol(document.get());
    CheckModel(mol);
    const std::string smiles = Smiles(mol);
    Check(Smiles(mol) == smiles);
    const std::string sln = mol.AsSLN();
    Check(mol.AsSLN() == sln);
}

void FromSmiles(const std::string& text)
{
    std::unique_ptr<LineNotationMol> parsed;
    try {
        parsed = std::make_unique<LineNotationMol>(text, SMILES);
    } catch (const ffSMILESError&) {
        return;
    }
    const std::unique_ptr<ZVXObject> tree(parsed->MakeDocument());
    const LineNotationMol mol(tree.get());
    CheckModel(mol);
    Check(mol.atoms.size() == parsed->atoms.size());
    const std::string written = Smiles(mol);
    if (written.empty())
        return;
    Check(Smiles(mol) == written);
    mol.AsSLN();

    const LineNotationMol reread(written, SMILES);
    Check(reread.atoms.size() == mol.atoms.size() && reread.bonds.size() == mol.bonds.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool loaded = (qk::qkPeriodicTable::m_defaultTable.LoadDefault(), true);
    (void)loaded;
    if (size == 0)
        return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1)
        FromDocument(rest);
    else
        FromSmiles(rest);
    return 0;
}
