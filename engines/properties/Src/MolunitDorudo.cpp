// The DORUDO connection-table text of one molecule: counts, one line per atom, one per bond.

#include "Molunit.h"

#include "Tab.h"
#include "Wm01.h"

#include <cstdio>
#include <memory>

namespace PropertyEngine {

namespace {

size_t SlotOfDorudo(int s) { return static_cast<size_t>(s); }

// Cuts or pads the label to exactly five characters so that the columns behind it stay aligned; a
// type outside the table gives five blanks.
std::string TypeName(int16_t type)
{
    std::string name;
    if (type >= 0 && type <= AtomTypeDefinition::kLastLabelRow)
        name = Wm01::Atomdef->Type_label[SlotOfDorudo(type)].substr(0, 5);
    name.resize(5, ' ');
    return name;
}

// Orders outside 1 to 5 give an empty text. It is static because the function returns a reference,
// which must outlive the call.
std::string const& BondLabel(int16_t order)
{
    static std::string const none;
    return order >= 1 && order <= 5 ? Wm01::Bond_label[SlotOfDorudo(order)] : none;
}

// Lets the early returns after a failed write close the file as well.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

void CMolUnit::Outputdorudoformat(std::string const& fileName, int16_t m)
{
    // Checked before the file is opened, since mode "w" would empty an existing file.
    if (m < 1 || m > NumberOfMolecules)
        return;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(fileName.c_str(), "w"));
    if (!file)
        return;
    std::FILE* f = file.get();
    // Line by line, so that a failed write shows at the line that failed.
    std::setvbuf(f, nullptr, _IOLBF, BUFSIZ);
    // Atoms are numbered from 1 within the text: for slots 11 to 15 the offset is 10, so slot 13
    // prints as 3 and the atom count as 5.
    int const offset = FirstAtom(m) - 1;
    if (std::fprintf(f, "%5d ATOMS,%6d BONDS,%6d CHARGES, \n", LastAtom(m) - offset, Number_of_bonds_in_molecule(m),
                     Charge_of_molecule(m)) < 0)
        return;
    for (int16_t i = FirstAtom(m); i <= LastAtom(m); ++i) {
        AtomRecord const& a = Atom(i);
        if (std::fprintf(f, "%5d %s%9.4f%9.4f%9.4f%11.4f%8s\n", i - offset, TypeName(a.AtomType).c_str(), a.X, a.Y, a.Z,
                         a.PartialCharge, a.Label.c_str()) < 0)
            return;
    }
    int bond = 0;
    for (int16_t i = FirstAtom(m); i <= LastAtom(m); ++i) {
        AtomRecord const& a = Atom(i);
        for (int s = 1; s <= a.NeighbourCount; ++s) {
            int16_t const n = a.Neighbours[SlotOfDorudo(s)];
            // A bond stored at both of its atoms is printed only from the lower index; empty
            // entries of 0 are skipped too.
            if (n <= i)
                continue;
            if (std::fprintf(f, "%5d%6d%6d  %s\n", ++bond, i - offset, n - offset,
                             BondLabel(a.BondOrders[SlotOfDorudo(s)]).c_str()) < 0)
                return;
        }
    }
}

}  // namespace PropertyEngine
