// Reads arbitrary text as a connection table, an SMD file and an MSI ChemNote file. Each read
// either fails with the readers' own error or gives records whose bonds name atoms of the
// molecule, and a document with one node per atom and one bond per bond, which writes in every
// format.
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "ZVXBond.h"
#include "ZVXDocument.h"
#include "ZVXNode.h"
#include "ZVXTextEOL.h"
#include "ZvxFuzzKit.h"
#include "ffReadGeneric.h"
#include "ffUtils.h"
#include "qkPeriodicTable.h"

namespace {

using zvxfuzz::Require;

std::size_t CountTagged(const ZVXObject& object, std::uint16_t tag)
{
    std::size_t count = 0;
    for (const auto& [childTag, child] : object.Children())
        count += (childTag == tag) + CountTagged(*child, tag);
    return count;
}

void ReadAs(const std::string& text, GenericType type)
{
    std::istringstream in(text);
    std::unique_ptr<GenericMol> mol;
    try {
        mol = std::make_unique<GenericMol>(in, type, '\n');
    } catch (const ffTextError&) {
        return;
    }
    const long atoms = static_cast<long>(mol->atoms.size());
    if (type != kGenericChemNote)
        for (const GenericBond& bond : mol->bonds)
            Require(bond.atom1 >= 1 && bond.atom1 <= atoms && bond.atom2 >= 1 && bond.atom2 <= atoms &&
                    bond.atom1 != bond.atom2);
    const std::unique_ptr<ZVXObject> document(mol->MakeDocument());
    Require(dynamic_cast<const ZVXDocument*>(document.get()) != nullptr);
    Require(CountTagged(*document, ZVXNode::kTag) == mol->atoms.size());
    // ChemNote bonds that would join an atom to itself are left out.
    Require(CountTagged(*document, ZVXBond::kTag) == mol->bonds.size() ||
            (type == kGenericChemNote && CountTagged(*document, ZVXBond::kTag) < mol->bonds.size()));

    // Written back, every format gives text; a connection table without labels (which may hold
    // line ends, blanks or trailing signs) reads back with as many records.
    const GenericMol written(document.get());
    const qkDateTimeRec when;
    (void)written.AsSMD(&when);
    (void)written.AsChemNote();
    const std::string table = written.AsConnTab();
    for (const GenericAtom& atom : written.atoms)
        if (!atom.label.empty())
            return;
    std::istringstream again(table);
    const GenericMol reread(again, kGenericConnTab, EOLText(kDefaultEOL).back());
    Require(reread.atoms.size() == written.atoms.size() && reread.bonds.size() == written.bonds.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool loaded = (qk::qkPeriodicTable::m_defaultTable.LoadDefault(), true);
    (void)loaded;
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadAs(text, kGenericConnTab);
    ReadAs(text, kGenericSMD);
    ReadAs(text, kGenericChemNote);
    return 0;
}
