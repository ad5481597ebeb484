// Label texts whose bonding the general rules would get wrong (nitro, azide, isocyanide,
// carbonyl ...): ready-made forms, one per number of outside bonds.

#include "LabelRecognizers.h"

#include "qkCharUtils.h"

#include <algorithm>
#include <cstring>
#include <memory>

// Holds raw pointers; the FixedGroups object owns the groups. The fixed groups arrive only when
// FindException runs for the first time.
ParseExceptionList ParseExceptionList::theExceptions;

// ---- OneValence / ParseException ----

void OneValence::AddAtom(qk::ElementNumber element, int hydrogens, int radicals, int atomCharge)
{
    // The symbol is looked up at once, so the element table must exist by now. AddBond refers to
    // atoms by their order here.
    AtomTabEntry entry;
    entry.element = static_cast<std::int16_t>(element);
    entry.symbol = qk::qkPeriodicTable::m_pActiveTable->GetSymbol(element);
    entry.hydrogens = static_cast<std::int16_t>(hydrogens);
    entry.radicals = static_cast<std::uint8_t>(radicals);
    entry.charge = static_cast<std::int8_t>(atomCharge);
    table.atoms.push_back(entry);
}

// A negative end lies outside the label. Such a bond adds its order to total, which is later
// compared with the label's connections. In the nitro group the outside bond makes total 1; the
// two N-O bonds leave it.
void OneValence::AddBond(int first, int second, int order, char display)
{
    BondTabEntry bond;
    bond.begin = static_cast<std::int16_t>(first);
    bond.end = static_cast<std::int16_t>(second);
    bond.order = static_cast<std::uint8_t>(order);
    bond.display = static_cast<std::uint8_t>(display);
    table.bonds.push_back(bond);
    const int index = static_cast<int>(table.bonds.size()) - 1;
    // An atom not yet added fails the size test and never learns of the bond, so a form's atoms go
    // in before its bonds.
    for (const int end : {first, second}) {
        if (end < 0)
            total += order;
        else if (end < static_cast<int>(table.atoms.size()))
            table.atoms[static_cast<std::size_t>(end)].bonds.push_back(index);
    }
}

ParseException::ParseException(std::string groupName, bool substring)
    : name(std::move(groupName))
    , canBeSubstring(substring)
{
}

// atoms and bonds only reserve room. formCharge is the charge the label must add, not the sum over
// the atoms: NO2- passes 0, as its minus is in the name. Finish one form before adding the next,
// since growth may move earlier forms and leave the returned pointer dangling.
OneValence* ParseException::AddValence(int atoms, int bonds, int formCharge, int)
{
    valences.emplace_back();
    OneValence& form = valences.back();
    form.charge = formCharge;
    form.table.atoms.reserve(static_cast<std::size_t>(atoms));
    form.table.bonds.reserve(static_cast<std::size_t>(bonds));
    return &form;
}

void ParseException::GetValences(int* smallest, int* largest) const
{
    *smallest = 0;
    *largest = 0;
    // CO has totals 0, 1 and 2, so the result is 0 and 2; without forms both stay 0.
    for (std::size_t i = 0; i < valences.size(); ++i) {
        *smallest = i == 0 ? valences[i].total : std::min(*smallest, valences[i].total);
        *largest = i == 0 ? valences[i].total : std::max(*largest, valences[i].total);
    }
}

// Maps an offset in the name to an atom by adding up symbol lengths. Only a symbol's first
// character counts: in SeCN, 0 is Se, 2 is C, 3 is N, and 1 gives -1. Only the first form is read,
// so the others must keep its atom order.
int ParseException::GetAtomByPosition(unsigned long position) const
{
    if (valences.empty())
        return -1;
    unsigned long at = 0;
    const std::vector<AtomTabEntry>& atoms = valences.front().table.atoms;
    for (std::size_t i = 0; i < atoms.size(); ++i) {
        if (at == position)
            return static_cast<int>(i);
        at += qk::qkPeriodicTable::m_pActiveTable->GetSymbol(atoms[i].element).size();
    }
    return -1;
}

// Without a group this describes the first form, and node numbers are taken from it, so all forms
// of a group need equal atom counts.
int ParseException::NumAtoms() const
{
    return valences.empty() ? 0 : static_cast<int>(valences.front().table.atoms.size());
}

int ParseException::NumBonds() const
{
    return valences.empty() ? 0 : static_cast<int>(valences.front().table.bonds.size());
}

int ParseException::NumAtoms(const LabelGroupException* group) const
{
    return static_cast<int>(GetABT(group).atoms.size());
}

int ParseException::NumBonds(const LabelGroupException* group) const
{
    return static_cast<int>(GetABT(group).bonds.size());
}

// Among the forms whose charge equals the group's, picks the smallest total that covers the bond
// orders in use. CO has totals 0, 1 and 2: a sum of 1 moves from the first form to the second and
// stays there. For N2 with charge 1 only the third form qualifies. If nothing fits, the first form
// stays and ConvertLGNode rejects a wrong charge. At least one form must exist.
const AtomBondTable& ParseException::GetABT(const LabelGroupException* group) const
{
    const int s = group->SumConnectionOrders();
    const int c = group->SumCharges();
    const OneValence* current = &valences.front();
    for (std::size_t i = 1; i < valences.size(); ++i) {
        const OneValence& form = valences[i];
        if (form.charge != c)
            continue;
        if (current->charge != c || (form.total >= s && (form.total < current->total || current->total < s)))
            current = &form;
    }
    return current->table;
}

// Throws when the largest form has too little left. A CO using 1 has 2 - 1 = 1 left, so a single
// bond passes and a double bond does not.
void ParseException::TestConnection(const LabelGroupException* group, LabelGroupReal*, int order,
                                    preferredConnection) const
{
    int available = 0;
    int maximum = 0;
    group->GetAvailableValences(&available, &maximum);
    if (maximum < order)
        throw ParseError({}, 0, 1, -1, -1);
}

int ParseException::NumConnections(const LabelGroupException* group) const
{
    const AtomBondTable& form = GetABT(group);
    return static_cast<int>(std::count_if(form.bonds.begin(), form.bonds.end(),
                                          [](const BondTabEntry& b) { return b.begin < 0 || b.end < 0; }));
}

// The index runs over all bonds of the form. The groups below list outside bonds first, so indexes
// below NumConnections reach exactly those, and the result is the atom on the label's side.
int ParseException::GetConnectionNodeNumber(const LabelGroupException* group, int index) const
{
    if (index < 0)
        throw ParseError(name, 0, 5, 0, 0);
    const AtomBondTable& form = GetABT(group);
    if (index >= static_cast<int>(form.bonds.size()))
        throw ParseError(name, 0, 5, 0, 0);
    const BondTabEntry& bond = form.bonds[static_cast<std::size_t>(index)];
    return group->nodeNumber + (bond.begin >= 0 ? bond.begin : bond.end);
}

LabelGroupException* ParseException::Clone(const LabelGroupException* group) const
{
    auto* copy = new LabelGroupException(this);
    copy->sourceGroup = const_cast<LabelGroupException*>(group)->sourceGroup;
    return copy;
}

// On entry *matched counts the label characters of the name, raised digits included; on return
// also the charge marks after it. The caller owns the group.
LabelGroupException* ParseException::MakeLabelGroup(const std::string& label, const LabelBytes& origins,
                                                    const LabelBytes& levels, unsigned long start, unsigned long length,
                                                    unsigned long* matched, const AttachedChargeList& charges) const
{
    auto* group = new LabelGroupException(this);
    try {
        // A length other than the name's means raised digits among its characters. They form the
        // isotope of the next atom: raised 13 before CO gives 1, then 1 * 10 + 3 = 13 for atom 0;
        // raised 18 between C and O goes to atom 1.
        if (*matched != name.size()) {
            int number = 0;
            unsigned long position = 0;
            for (unsigned long k = 0; k < length && start + k < label.size(); ++k) {
                const unsigned char c = static_cast<unsigned char>(label[start + k]);
                const bool raisedDigit =
                    c >= '0' && c <= '9' && start + k < levels.size() && levels[start + k] == kLevelSuperscript;
                if (raisedDigit) {
                    number = number * 10 + (c - '0');
                    continue;
                }
                if (number > 0) {
                    // position skips raised digits, so it is an offset in the name. The limit of 7
                    // keeps the index in slots 0 to 6.
                    const int atom = GetAtomByPosition(position);
                    if (atom < 0 || atom >= 7)
                        throw ParseError(label, static_cast<int>(start + position), 6);
                    group->isotopes[atom] = number;
                    number = 0;
                }
                ++position;
            }
        }
        // These charges all go to slot 0; GetABT and the check in ConvertLGNode use only the sum,
        // so the atom makes no difference.
        for (unsigned long k = 0; k < *matched; ++k) {
            int charge = 0;
            int radical = 0;
            charges.GetCharges(origins, start + k, 1, &charge, &radical);
            group->charges[0] += charge;
            group->radicals[0] += radical;
        }
        int charge = 0;
        int radical = 0;
        unsigned long taken = 0;
        // In N2+ the name covers 2 characters, so the + belongs to the atom at offset 1, the
        // second nitrogen. The sum of 1 then makes GetABT choose the cation form.
        if (*matched < length)
            GetTextCharges(label, levels, start + *matched, length - *matched, &taken, &charge, &radical);
        if (taken > 0) {
            const int atom = *matched >= 1 ? GetAtomByPosition(*matched - 1) : -1;
            if (atom >= 0 && atom < 7) {
                group->charges[atom] += charge;
                group->radicals[atom] += radical;
            }
            *matched += taken;
        }
    } catch (...) {
        delete group;
        throw;
    }
    return group;
}

// Writes the fitting form into the label's table: inside bonds are appended with shifted atom
// numbers, outside bonds are paired with bonds already there, then the atom slots, which must
// exist, are filled. A throw leaves the table half changed.
void ParseException::ConvertLGNode(const LabelGroupException* group, AtomBondTable& table) const
{
    const AtomBondTable& form = GetABT(group);
    // Bonds appended below are no candidates for outside bonds, hence the old size. claimed keeps
    // the two single bonds of the third CO form from landing on the same table bond. tableIndex
    // maps bond numbers of the form to those of the table.
    const std::size_t before = table.bonds.size();
    std::vector<bool> claimed(before, false);
    std::vector<int> tableIndex(form.bonds.size(), -1);
    for (std::size_t b = 0; b < form.bonds.size(); ++b) {
        const BondTabEntry& bond = form.bonds[b];
        if (bond.begin >= 0 && bond.end >= 0) {
            BondTabEntry inside = bond;
            inside.begin = static_cast<std::int16_t>(bond.begin + group->nodeNumber);
            inside.end = static_cast<std::int16_t>(bond.end + group->nodeNumber);
            table.bonds.push_back(inside);
            tableIndex[b] = static_cast<int>(table.bonds.size()) - 1;
            continue;
        }
        int match = -1;
        for (std::size_t t = 0; t < before; ++t) {
            BondTabEntry& existing = table.bonds[t];
            // Only bonds at the group's first node are tried, so a form must put its outside bonds
            // on atom 0, as all groups below do.
            if (claimed[t] || (existing.begin != group->nodeNumber && existing.end != group->nodeNumber))
                continue;
            // Orders must agree, except that the bond with display 12, used only by the second CO
            // form, also accepts a double bond.
            if (existing.order == bond.order || (existing.order == 2 && bond.order == 1 && bond.display == 12)) {
                match = static_cast<int>(t);
                break;
            }
        }
        if (match < 0)
            throw ParseError({}, 0, 1, -1, -1);
        claimed[static_cast<std::size_t>(match)] = true;
        BondTabEntry& existing = table.bonds[static_cast<std::size_t>(match)];
        if (existing.display == 1 && existing.order == 1)
            existing.display = bond.display;
        tableIndex[b] = match;
    }
    const qk::qkPeriodicTable& elements = *qk::qkPeriodicTable::m_pActiveTable;
    for (std::size_t i = 0; i < form.atoms.size(); ++i) {
        const std::size_t node = static_cast<std::size_t>(group->nodeNumber) + i;
        if (node >= table.atoms.size())
            throw ParseError({}, 0, 2, -1, -1);
        const AtomTabEntry& from = form.atoms[i];
        AtomTabEntry& entry = table.atoms[node];
        entry.symbol = elements.GetSymbol(from.element);
        entry.element = from.element;
        entry.hydrogens = from.hydrogens;
        entry.radicals = from.radicals;
        entry.charge = from.charge;
        entry.isotope = static_cast<std::int16_t>(i < 7 ? group->isotopes[i] : 0);
        for (const int b : from.bonds)
            if (b >= 0 && b < static_cast<int>(tableIndex.size()))
                entry.bonds.push_back(tableIndex[static_cast<std::size_t>(b)]);
    }
    // The form's charges must equal the sign in the name plus the label's charges. NO2- has -1 =
    // -1 + 0 and passes; NO2 with an extra + has 0 against 0 + 1 and throws. No form has radicals,
    // so any radical sum but 0 throws too.
    int formCharge = 0;
    int formRadicals = 0;
    for (const AtomTabEntry& atom : form.atoms) {
        formCharge += atom.charge;
        formRadicals += atom.radicals;
    }
    const int sign = name.find('+') != std::string::npos ? 1 : name.find('-') != std::string::npos ? -1 : 0;
    int radicals = 0;
    for (const int r : group->radicals)
        radicals += r;
    if (formCharge != sign + group->SumCharges() || formRadicals != radicals)
        throw ParseError({}, 0, 4, -1, -1);
}

// ---- LabelGroupException ----

LabelGroupException::LabelGroupException(const ParseException* fixed)
    : exception(fixed)
{
    TakeNodeNumbers(fixed->NumAtoms(), fixed->NumBonds());
}

void LabelGroupException::GetAvailableValences(int* available, int* maximum) const
{
    int smallest = 0;
    int largest = 0;
    exception->GetValences(&smallest, &largest);
    const int used = SumConnectionOrders();
    *available = std::max(0, smallest - used);
    *maximum = std::max(0, largest - used);
}

void LabelGroupException::ConvertLGNode(AtomBondTable& table) { exception->ConvertLGNode(this, table); }

LabelGroup* LabelGroupException::Clone() const { return exception->Clone(this); }

void LabelGroupException::TestConnection(LabelGroupReal* partner, int order, preferredConnection kind) const
{
    exception->TestConnection(this, partner, order, kind);
}

int LabelGroupException::GetConnectionNodeNumber(int index) const
{
    return exception->GetConnectionNodeNumber(this, index);
}

// NumAtoms() must be the overload without a group: the other goes through GetABT, which calls
// SumCharges, and would never end.
int LabelGroupException::SumCharges() const
{
    int sum = 0;
    for (int i = 0; i < exception->NumAtoms() && i < 7; ++i)
        sum += charges[i];
    return sum;
}

// ---- the list ----

void ParseExceptionList::AddException(ParseException* exception) { exceptions.emplace(exception->name, exception); }

// Tries the whole text, then the longest registered name that begins it. A shorter name counts
// only if the group is multivalent or nothing but charge marks follows.
ParseException* ParseExceptionList::FindException(const std::string& text)
{
    EnsureFixedGroups();
    const std::map<std::string, ParseException*>& names = theExceptions.exceptions;
    if (const auto exact = names.find(text); exact != names.end())
        return exact->second;
    if (text.empty())
        return nullptr;
    const ParseException* best = nullptr;
    // Each round jumps to the first name not below the current prefix. For NO2+, N leads to N2, no
    // match; NO leads to NO2, now best; the whole text leads to NO2-, which sorts after it and
    // ends the loop. Each new best is longer than the last.
    for (std::size_t prefix = 1; prefix <= text.size();) {
        const auto it = names.lower_bound(text.substr(0, prefix));
        // A beginning of the text never sorts after the text, so no later name can match.
        if (it == names.end() || it->first > text)
            break;
        if (it->first.size() < text.size() && text.compare(0, it->first.size(), it->first) == 0) {
            best = it->second;
            prefix = it->first.size() + 1;
        } else {
            ++prefix;
        }
    }
    if (best == nullptr)
        return nullptr;
    // Accepted whatever follows; Parse__FindException then reports only the characters of the
    // name.
    if (best->CanBeMultiValent())
        return const_cast<ParseException*>(best);
    // What follows the name must be charge marks only, read as plain text.
    const std::string rest = text.substr(best->name.size());
    unsigned long consumed = 0;
    int charge = 0;
    int radical = 0;
    GetTextCharges(rest, LabelBytes(rest.size(), 0), 0, rest.size(), &consumed, &charge, &radical);
    return consumed == rest.size() ? const_cast<ParseException*>(best) : nullptr;
}

// Returns how many label characters the name covers, or 0 without a group allowed at this place.
// found may be null if only the length is wanted.
unsigned long Parse__FindException(const std::string& label, const LabelBytes&, const LabelBytes& levels,
                                   unsigned long start, unsigned long length, const AttachedChargeList&,
                                   ParseException** found)
{
    // Cleared before the early returns, since Parse__MakeException goes by this pointer.
    if (found != nullptr)
        *found = nullptr;
    const unsigned long end = std::min<unsigned long>(start + length, label.size());
    if (start >= end)
        return 0;
    const auto raisedDigit = [&](unsigned long i) {
        const unsigned char c = static_cast<unsigned char>(label[i]);
        return c >= '0' && c <= '9' && i < levels.size() && levels[i] == kLevelSuperscript;
    };
    // Raised digits would hide the name and are left out. One at the very end has no atom after it
    // and is kept as plain text.
    std::string copy;
    for (unsigned long i = start; i < end; ++i)
        if (!raisedDigit(i) || i + 1 == end)
            copy += label[i];
    ParseException* exception = ParseExceptionList::FindException(copy);
    if (exception == nullptr)
        return 0;
    // O3, CO and DMF may not be part of a longer label: they count only as the whole label or
    // right inside brackets, as in (CO).
    const bool whole = start == 0 && end == label.size();
    const bool bracketed = start > 0 && std::strchr("([{", label[start - 1]) != nullptr && end < label.size() &&
        std::strchr(")]}", label[end]) != nullptr;
    if (!whole && !exception->CanBeSubstring() && !bracketed)
        return 0;
    if (found != nullptr)
        *found = exception;
    // Raised 13 before CO gives 4 here, not 2; the difference from the name's length tells
    // MakeLabelGroup to read isotopes.
    if (exception->name.size() == copy.size())
        return end - start;
    // Counts off the name's characters past raised digits: raised 15 before N2+ gives 4, without
    // the +.
    std::size_t remaining = exception->name.size();
    for (unsigned long i = start; i < end; ++i) {
        if (raisedDigit(i))
            continue;
        if (--remaining == 0)
            return i + 1 - start;
    }
    return end - start;
}

unsigned long Parse__TestException(const std::string& label, const LabelBytes& origins, const LabelBytes& levels,
                                   unsigned long start, unsigned long length, const AttachedChargeList& charges)
{
    return Parse__FindException(label, origins, levels, start, length, charges, nullptr);
}

LabelGroupReal* Parse__MakeException(const std::string& label, const LabelBytes& origins, const LabelBytes& levels,
                                     unsigned long start, unsigned long length, unsigned long* matched,
                                     const AttachedChargeList& charges)
{
    ParseException* found = nullptr;
    *matched = Parse__FindException(label, origins, levels, start, length, charges, &found);
    if (found == nullptr)
        return nullptr;
    return found->MakeLabelGroup(label, origins, levels, start, length, matched, charges);
}

// ---- the fixed groups, in the order they register ----

namespace {

constexpr int kExt = -1;

class FixedGroup : public ParseException {
public:
    FixedGroup(const char* groupName, bool substring)
        : ParseException(groupName, substring)
    {
    }
    ~FixedGroup() override = default;
};

// The macro stops after the base initialiser, so the braces behind each use are the constructor
// body.
#define FIXED_GROUP(Class)                                                                                             \
    class Class : public FixedGroup {                                                                                  \
    public:                                                                                                            \
        Class(const char* groupName, bool substring);                                                                  \
        ~Class() override = default;                                                                                   \
    };                                                                                                                 \
    Class::Class(const char* groupName, bool substring)                                                                \
        : FixedGroup(groupName, substring)

// Atoms: element, hydrogens, radicals, charge. Bonds: first, second, order, display.
FIXED_GROUP(PE_Nitro)
{
    OneValence* v = AddValence(3, 3, 0, 0);
    v->AddAtom(7, 0, 0, 1);
    v->AddAtom(8, 0, 0, 0);
    v->AddAtom(8, 0, 0, -1);
    v->AddBond(0, kExt, 1, 1);
    v->AddBond(0, 1, 2, 1);
    v->AddBond(0, 2, 1, 1);
}

FIXED_GROUP(PE_Nitrite)
{
    // No outside bond: total is 0, and TestConnection refuses any bond.
    OneValence* v = AddValence(3, 2, 0, 0);
    v->AddAtom(7, 0, 0, 0);
    v->AddAtom(8, 0, 0, -1);
    v->AddAtom(8, 0, 0, 0);
    v->AddBond(0, 1, 1, 1);
    v->AddBond(0, 2, 2, 1);
}

FIXED_GROUP(PE_Nitrate)
{
    // The outside bond is on an oxygen, so that oxygen has to be atom 0.
    OneValence* v = AddValence(4, 4, 0, 0);
    v->AddAtom(8, 0, 0, 0);
    v->AddAtom(7, 0, 0, 1);
    v->AddAtom(8, 0, 0, 0);
    v->AddAtom(8, 0, 0, -1);
    v->AddBond(0, kExt, 1, 1);
    v->AddBond(0, 1, 1, 1);
    v->AddBond(1, 2, 2, 1);
    v->AddBond(1, 3, 1, 1);
}

FIXED_GROUP(PE_NitrateAnion)
{
    OneValence* v = AddValence(4, 3, 0, 0);
    v->AddAtom(7, 0, 0, 1);
    v->AddAtom(8, 0, 0, -1);
    v->AddAtom(8, 0, 0, -1);
    v->AddAtom(8, 0, 0, 0);
    v->AddBond(0, 1, 1, 1);
    v->AddBond(0, 2, 1, 1);
    v->AddBond(0, 3, 2, 1);
}

FIXED_GROUP(PE_Isonitrile)
{
    OneValence* v = AddValence(2, 2, 0, 0);
    v->AddAtom(7, 0, 0, 1);
    v->AddAtom(6, 0, 0, -1);
    v->AddBond(0, kExt, 1, 1);
    v->AddBond(0, 1, 3, 0);
}

// Nitrile oxide and nitrile sulfide: C, N+, chalcogen-.
void AddNitrileChalcogenide(ParseException& group, int chalcogen)
{
    OneValence* v = group.AddValence(3, 3, 0, 0);
    v->AddAtom(6, 0, 0, 0);
    v->AddAtom(7, 0, 0, 1);
    v->AddAtom(chalcogen, 0, 0, -1);
    v->AddBond(0, kExt, 1, 1);
    v->AddBond(0, 1, 3, 0);
    v->AddBond(1, 2, 1, 1);
}

FIXED_GROUP(PE_NitrileNOxide) { AddNitrileChalcogenide(*this, 8); }

FIXED_GROUP(PE_NitrileNSulfide) { AddNitrileChalcogenide(*this, 16); }

// N=C=X with one outside bond on the nitrogen.
void AddHeterocumulene(ParseException& group, int last)
{
    OneValence* v = group.AddValence(3, 3, 0, 0);
    v->AddAtom(7, 0, 0, 0);
    v->AddAtom(6, 0, 0, 0);
    v->AddAtom(last, 0, 0, 0);
    v->AddBond(0, kExt, 1, 1);
    v->AddBond(0, 1, 2, 0);
    v->AddBond(1, 2, 2, 0);
}

FIXED_GROUP(PE_Isothiocyanate) { AddHeterocumulene(*this, 16); }

FIXED_GROUP(PE_Hexafluorophosphate)
{
    OneValence* v = AddValence(7, 6, 0, 0);
    v->AddAtom(15, 0, 0, -1);
    for (int i = 1; i <= 6; ++i)
        v->AddAtom(9, 0, 0, 0);
    for (int i = 1; i <= 6; ++i)
        v->AddBond(0, i, 1, 1);
}

FIXED_GROUP(PE_Triiodide)
{
    OneValence* v = AddValence(3, 2, 0, 0);
    v->AddAtom(53, 0, 0, -1);
    v->AddAtom(53, 0, 0, 0);
    v->AddAtom(53, 0, 0, 0);
    v->AddBond(0, 1, 1, 1);
    v->AddBond(0, 2, 1, 1);
}

FIXED_GROUP(PE_Ozone)
{
    OneValence* v = AddValence(3, 2, 0, 0);
    v->AddAtom(8, 0, 0, 0);
    v->AddAtom(8, 0, 0, 1);
    v->AddAtom(8, 0, 0, -1);
    v->AddBond(0, 1, 2, 0);
    v->AddBond(1, 2, 1, 1);
}

FIXED_GROUP(PE_HydrogenPeroxide)
{
    // Hydrogens are counts on their atom, so H2O2 has just two atoms here.
    OneValence* v = AddValence(2, 1, 0, 0);
    v->AddAtom(8, 1, 0, 0);
    v->AddAtom(8, 1, 0, 0);
    v->AddBond(0, 1, 1, 1);
}

FIXED_GROUP(PE_NitricAcid)
{
    OneValence* v = AddValence(4, 3, 0, 0);
    v->AddAtom(7, 0, 0, 1);
    v->AddAtom(8, 0, 0, -1);
    v->AddAtom(8, 0, 0, 0);
    v->AddAtom(8, 1, 0, 0);
    v->AddBond(0, 1, 1, 1);
    v->AddBond(0, 2, 2, 1);
    v->AddBond(0, 3, 1, 1);
}

FIXED_GROUP(PE_NitrousAcid)
{
    OneValence* v = AddValence(3, 2, 0, 0);
    v->AddAtom(7, 0, 0, 0);
    v->AddAtom(8, 1, 0, 0);
    v->AddAtom(8, 0, 0, 0);
    v->AddBond(0, 1, 1, 1);
    v->AddBond(0, 2, 2, 1);
}

// X-C#N with one outside bond on X.
void AddCyanate(ParseException& group, int first)
{
    OneValence* v = group.AddValence(3, 3, 0, 0);
    v->AddAtom(first, 0, 0, 0);
    v->AddAtom(6, 0, 0, 0);
    v->AddAtom(7, 0, 0, 0);
    v->AddBond(0, kExt, 1, 1);
    v->AddBond(0, 1, 1, 1);
    v->AddBond(1, 2, 3, 0);
}

FIXED_GROUP(PE_Thiocyanate) { AddCyanate(*this, 16); }

FIXED_GROUP(PE_Selenocyanate) { AddCyanate(*this, 34); }

FIXED_GROUP(PE_Carbonyl)
{
    // Totals 0, 1 and 2, all with charge 0, so the connections alone decide: free CO with a triple
    // bond, then C=O with one or two single bonds.
    OneValence* a = AddValence(2, 1, 0, 0);
    a->AddAtom(6, 0, 0, -1);
    a->AddAtom(8, 0, 0, 1);
    a->AddBond(0, 1, 3, 0);
    OneValence* b = AddValence(2, 2, 0, 0);
    b->AddAtom(6, 0, 0, 0);
    b->AddAtom(8, 0, 0, 0);
    b->AddBond(0, kExt, 1, 12);
    b->AddBond(0, 1, 2, 0);
    OneValence* c = AddValence(2, 3, 0, 0);
    c->AddAtom(6, 0, 0, 0);
    c->AddAtom(8, 0, 0, 0);
    c->AddBond(0, kExt, 1, 1);
    c->AddBond(0, kExt, 1, 1);
    c->AddBond(0, 1, 2, 0);
}

FIXED_GROUP(PE_Diazo)
{
    // Totals 0, 2 and 1, the last only for charge 1. An uncharged label on a single bond gets the
    // second form, and ConvertLGNode throws because that one wants a double bond.
    OneValence* a = AddValence(2, 1, 0, 0);
    a->AddAtom(7, 0, 0, 0);
    a->AddAtom(7, 0, 0, 0);
    a->AddBond(0, 1, 3, 0);
    OneValence* b = AddValence(2, 2, 0, 0);
    b->AddAtom(7, 0, 0, 1);
    b->AddAtom(7, 0, 0, -1);
    b->AddBond(0, kExt, 2, 0);
    b->AddBond(0, 1, 2, 0);
    OneValence* c = AddValence(2, 2, 1, 0);
    c->AddAtom(7, 0, 0, 1);
    c->AddAtom(7, 0, 0, 0);
    c->AddBond(0, kExt, 1, 1);
    c->AddBond(0, 1, 3, 0);
}

FIXED_GROUP(PE_Azide)
{
    OneValence* v = AddValence(3, 3, 0, 0);
    v->AddAtom(7, 0, 0, 0);
    v->AddAtom(7, 0, 0, 1);
    v->AddAtom(7, 0, 0, -1);
    v->AddBond(0, kExt, 1, 1);
    v->AddBond(0, 1, 2, 0);
    v->AddBond(1, 2, 2, 0);
}

FIXED_GROUP(PE_Isocyanate) { AddHeterocumulene(*this, 8); }

FIXED_GROUP(PE_Thioaldehyde)
{
    OneValence* v = AddValence(2, 2, 0, 0);
    v->AddAtom(6, 1, 0, 0);
    v->AddAtom(16, 0, 0, 0);
    v->AddBond(0, kExt, 1, 1);
    v->AddBond(0, 1, 2, 0);
}

FIXED_GROUP(PE_Perfluoroethyl)
{
    OneValence* v = AddValence(7, 7, 0, 0);
    v->AddAtom(6, 0, 0, 0);
    v->AddAtom(6, 0, 0, 0);
    for (int i = 2; i <= 6; ++i)
        v->AddAtom(9, 0, 0, 0);
    v->AddBond(0, kExt, 1, 1);
    v->AddBond(0, 1, 1, 1);
    v->AddBond(0, 2, 1, 1);
    v->AddBond(0, 3, 1, 1);
    v->AddBond(1, 4, 1, 1);
    v->AddBond(1, 5, 1, 1);
    v->AddBond(1, 6, 1, 1);
}

FIXED_GROUP(PE_Dimethylformamide)
{
    // A whole molecule without outside bonds, so it takes no connection.
    OneValence* v = AddValence(5, 4, 0, 0);
    v->AddAtom(6, 1, 0, 0);
    v->AddAtom(8, 0, 0, 0);
    v->AddAtom(7, 0, 0, 0);
    v->AddAtom(6, 3, 0, 0);
    v->AddAtom(6, 3, 0, 0);
    v->AddBond(0, 1, 2, 0);
    v->AddBond(0, 2, 1, 1);
    v->AddBond(2, 3, 1, 1);
    v->AddBond(2, 4, 1, 1);
}

#undef FIXED_GROUP

// Built on first use (the element table must be there for the symbols), in table order.
struct FixedGroups {
    // AddException ignores a second group of the same name, so a name may appear once only.
    FixedGroups()
    {
        add<PE_Nitro>("NO2", true);
        add<PE_Nitrite>("NO2-", true);
        add<PE_Nitrate>("NO3", true);
        add<PE_NitrateAnion>("NO3-", true);
        add<PE_Isonitrile>("NC", true);
        add<PE_NitrileNOxide>("CNO", true);
        add<PE_NitrileNSulfide>("CNS", true);
        add<PE_Isothiocyanate>("NCS", true);
        add<PE_Hexafluorophosphate>("PF6-", true);
        add<PE_Triiodide>("I3-", true);
        add<PE_Ozone>("O3", false);
        add<PE_HydrogenPeroxide>("H2O2", true);
        add<PE_NitricAcid>("HNO3", true);
        add<PE_NitrousAcid>("HNO2", true);
        add<PE_Thiocyanate>("SCN", true);
        add<PE_Selenocyanate>("SeCN", true);
        add<PE_Carbonyl>("CO", false);
        add<PE_Diazo>("N2", true);
        add<PE_Diazo>("NN", true);
        add<PE_Azide>("N3", true);
        add<PE_Azide>("NNN", true);
        add<PE_Isocyanate>("NCO", true);
        add<PE_Thioaldehyde>("CHS", true);
        add<PE_Perfluoroethyl>("C2F5", true);
        add<PE_Dimethylformamide>("DMF", false);
    }
    template <class T>
    void add(const char* name, bool substring)
    {
        // The list keeps a bare pointer. It survives growth of the vector, which moves the
        // unique_ptr and not the group.
        groups.push_back(std::make_unique<T>(name, substring));
        ParseExceptionList::theExceptions.AddException(groups.back().get());
    }
    std::vector<std::unique_ptr<ParseException>> groups;
};

}  // namespace

void EnsureFixedGroups()
{
    // Built once, on the first call. The constructor must not reach FindException, which would
    // call back into this unfinished initialisation.
    static const FixedGroups groups;
    (void)groups;
}
