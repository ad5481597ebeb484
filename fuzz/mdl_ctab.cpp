// Reads arbitrary text as one MDL connection table: V3000 when it begins with the BEGIN CTAB
// line, else V2000 from its counts line. A read either fails with the readers' own errors or
// gives a table whose records agree with each other, whose copy keeps every bond list, and whose
// S-groups sort into a permutation of themselves. A table whose records all stand at their own
// numbers writes V3000 text that reads back to a table writing the same text; so does V2000
// text of a table read from V2000 text, unless a hydrogen isotope gains its label (a coordinate too
// wide for its V2000 column makes the writer refuse the table).
#include <algorithm>
#include <cstdint>
#include <sstream>
#include <stdexcept>
#include <string>

#include "MDLFuzzKit.h"
#include "ZvxFuzzKit.h"
#include "ffMDL.h"
#include "qkPeriodicTable.h"

namespace {

using zvxfuzz::Require;

void CheckTable(const MDLConnTab& table)
{
    Require(table.atomCount >= 0 && table.bondCount >= 0);
    Require(table.atoms.size() <= static_cast<std::size_t>(table.atomCount));
    Require(table.bonds.size() <= static_cast<std::size_t>(table.bondCount));
    for (const MDLConnTabAtom& atom : table.atoms) {
        Require(atom.charge >= -15 && atom.charge <= 15);
        Require(atom.radical >= 0 && atom.radical <= 3);
        for (int bond : atom.bondNumbers)
            Require(bond >= 1 && bond <= table.bondCount);
    }
    for (const MDLConnTabBond& bond : table.bonds) {
        if (bond.number == 0)
            continue;  // declared but never listed
        Require(bond.atom1 >= 1 && bond.atom1 <= table.atomCount && bond.atom2 >= 1 && bond.atom2 <= table.atomCount &&
                bond.atom1 != bond.atom2);
        Require(bond.type >= 1 && bond.type <= 8);
        Require(bond.topology >= 0 && bond.topology <= 2);
        Require(bond.reactingCenter >= -1 && bond.reactingCenter <= 15);
    }

    const MDLConnTab copy(table);
    Require(copy.atoms.size() == table.atoms.size());
    for (std::size_t i = 0; i < table.atoms.size(); ++i)
        Require(copy.atoms[i].bondNumbers == table.atoms[i].bondNumbers);

    std::vector<MDLConnTabSGroup> sorted;
    SortSGroupsByContainmentHierarchy(table.sgroups, sorted);
    Require(sorted.size() == table.sgroups.size());
    std::vector<int> before, after;
    for (const MDLConnTabSGroup& group : table.sgroups)
        before.push_back(group.number);
    for (const MDLConnTabSGroup& group : sorted)
        after.push_back(group.number);
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    Require(before == after);
}

std::string Write(const MDLConnTab& table, bool v3000)
{
    return v3000 ? table.ConnTabV3000ToString(0) : table.ConnTabToString(0xDF);
}

// The text read back as a table of the same version, or false when it does not read.
bool ReadBack(const std::string& text, bool v3000, MDLConnTab& table)
{
    std::istringstream stream(text);
    istreamTracker in(stream, '\n');
    try {
        if (v3000) {
            in.getline();
            table.ParseConnTabV3000(in);
        } else {
            table.ParseConnTab(in);
        }
    } catch (const ffTextError&) {
        return false;
    } catch (const std::runtime_error&) {
        return false;
    }
    return true;
}

void CheckWritesBack(const MDLConnTab& table, bool readAsV3000)
{
    for (const bool v3000 : {false, true}) {
        std::string first;
        try {
            first = Write(table, v3000);
        } catch (const ffTextError& error) {
            Require(error.LineNumber() == -1);
            continue;
        }
        if (!mdlfuzz::Writable(table) || (!v3000 && readAsV3000))
            continue;
        MDLConnTab again(true);
        Require(ReadBack(first, v3000, again));
        if (!mdlfuzz::GainsIsotopeAlias(table))
            Require(Write(again, v3000) == first);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool loaded = (qk::qkPeriodicTable::m_defaultTable.LoadDefault(), true);
    (void)loaded;
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    istreamTracker in(stream, '\n');
    MDLConnTab table(true);
    const bool v3000 =
        std::string(reinterpret_cast<const char*>(data), std::min<std::size_t>(size, 17)) == "M  V30 BEGIN CTAB";
    try {
        if (v3000) {
            in.getline();
            table.ParseConnTabV3000(in);
        } else {
            table.ParseConnTab(in);
        }
    } catch (const ffTextError&) {
        return 0;
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        Require(message == "unexpected code" || message == "Bad format");
        return 0;
    }
    CheckTable(table);
    CheckWritesBack(table, v3000);
    return 0;
}
