// Reads arbitrary text as a whole MDL file: a reaction file when it begins "$RXN", else a
// molfile (with R-groups and templates), and converts what it read to an exchange tree. A read
// either fails with the readers' own errors (the file's record budget among them) or gives
// R-group lists within their cap, atom and bond lists within their counts, and a molfile whose
// copy keeps its R-groups, templates and bond lists; the conversion fails only with a 3D feature
// out of range. The seeds named "hostile_" once cost seconds and gigabytes. A molfile whose
// tables hold every record at its own number (and, in V2000, coordinates that fit their
// columns) writes text that reads back to a molfile writing the same text (unless it holds a
// hydrogen isotope without its label); so does a reaction.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "MDLFuzzKit.h"
#include "ZVXObject.h"
#include "ZvxFuzzKit.h"
#include "ffMDL.h"
#include "qkPeriodicTable.h"

namespace {

using mdlfuzz::When;
using zvxfuzz::Require;

// Lists grow from the records read: never beyond what the counts declare.
void CheckWithinCounts(const MDLConnTab& table)
{
    Require(table.atoms.size() <= static_cast<std::size_t>(std::max(table.atomCount, 0)) &&
            table.bonds.size() <= static_cast<std::size_t>(std::max(table.bondCount, 0)));
}

void CheckMolFile(const MDLMolFile& molfile)
{
    Require(molfile.rgroups.size() <= 999);
    CheckWithinCounts(molfile);
    for (const MDLConnTabRGroup& rgroup : molfile.rgroups)
        for (const MDLConnTab& member : rgroup.members)
            CheckWithinCounts(member);
    const MDLMolFile copy(molfile);
    Require(copy.name == molfile.name && copy.rgroups.size() == molfile.rgroups.size() &&
            copy.templates.size() == molfile.templates.size() && copy.atoms.size() == molfile.atoms.size());
    for (std::size_t i = 0; i < molfile.atoms.size(); ++i)
        Require(copy.atoms[i].bondNumbers == molfile.atoms[i].bondNumbers);
}

bool Writable(const MDLMolFile& molfile)
{
    // A name beginning "$" reads as the start of an R-group file or a reaction.
    if (!mdlfuzz::Writable(molfile) || molfile.name.compare(0, 1, "$") == 0)
        return false;
    for (const MDLConnTabRGroup& rgroup : molfile.rgroups)
        for (const MDLConnTab& member : rgroup.members)
            if (member.version != molfile.version || !mdlfuzz::Writable(member))
                return false;
    return true;
}

bool GainsIsotopeAlias(const MDLMolFile& molfile)
{
    if (mdlfuzz::GainsIsotopeAlias(molfile))
        return true;
    for (const MDLConnTabRGroup& rgroup : molfile.rgroups)
        for (const MDLConnTab& member : rgroup.members)
            if (mdlfuzz::GainsIsotopeAlias(member))
                return true;
    return false;
}

// What we write must read back; the second write is compared unless a hydrogen isotope gains
// its label on the way.
void CheckWritesBack(const MDLMolFile& molfile, bool compareSecondWrite)
{
    const qkDateTimeRec when = When();
    std::string first;
    try {
        first = molfile.str(0x5F, when);
    } catch (const ffTextError& error) {
        Require(error.LineNumber() == -1);
        return;
    }
    if (!Writable(molfile))
        return;
    std::istringstream stream(first);
    const MDLMolFile again(stream, true, '\n');
    const std::string second = again.str(0x5F, when);
    Require(!compareSecondWrite || second == first);
}

void CheckWritesBack(const MDLRxnFile& rxn)
{
    std::string first;
    try {
        first = rxn.str(true, When());
    } catch (const ffTextError& error) {
        Require(error.LineNumber() == -1);
        return;
    }
    const MDLConnTabVersion version = !rxn.reactants.empty() ? rxn.reactants.front().version
        : !rxn.products.empty()                              ? rxn.products.front().version
                                                             : kMDLVersionV2000;
    for (const std::vector<MDLMolFile>* tables : {&rxn.reactants, &rxn.products})
        for (const MDLMolFile& table : *tables)
            if (table.version != version || !Writable(table) || mdlfuzz::GainsIsotopeAlias(table))
                return;
    for (const MDLConnTabRGroup& rgroup : rxn.rgroups)
        for (const MDLConnTab& member : rgroup.members)
            if (member.version != version || !mdlfuzz::Writable(member))
                return;
    std::istringstream stream(first);
    const MDLRxnFile again(stream, true, '\n');
    Require(again.str(true, When()) == first);
}

template <class File>
void Convert(const File& file)
{
    try {
        const std::unique_ptr<ZVXObject> tree(file.MakeDocument());
        Require(tree != nullptr);
    } catch (const ffTextError& error) {
        Require(error.LineNumber() == -1 && std::string(error.what()) == "3D feature out of range.");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool loaded = (qk::qkPeriodicTable::m_defaultTable.LoadDefault(), true);
    (void)loaded;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::istringstream stream(text);
    try {
        if (text.compare(0, 4, "$RXN") == 0) {
            const MDLRxnFile rxn(stream, true, '\n');
            Require(rxn.rgroups.size() <= 999 && rxn.reactantCount >= 0 && rxn.productCount >= 0);
            CheckWritesBack(rxn);
            for (const MDLMolFile& component : rxn.reactants)
                CheckMolFile(component);
            for (const MDLMolFile& component : rxn.products)
                CheckMolFile(component);
            Convert(rxn);
        } else {
            const MDLMolFile molfile(stream, true, '\n');
            CheckMolFile(molfile);
            // A control or high byte in an atom's fields can still write differently once read back.
            const bool printable = std::all_of(text.begin(), text.end(), [](unsigned char c) {
                return c == '\n' || c == '\r' || c == '\t' || (c >= 0x20 && c < 0x7F);
            });
            CheckWritesBack(molfile, printable && !GainsIsotopeAlias(molfile));
            Convert(molfile);
        }
    } catch (const ffTextError&) {
        return 0;
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        Require(message == "unexpected code" || message == "Bad format");
    }
    return 0;
}
