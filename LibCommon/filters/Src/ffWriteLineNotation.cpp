/*
 * Turns a molecule into SMILES or SLN text in two stages: the Linearizer's constructor walks the
 * atoms into an ordered list of pieces, and str() lets each piece append its own text. Side
 * branches and the far ends of ring closures wait in a pending map until the walk is over, and are
 * then spliced in behind the atom they belong to. Only then are text positions numbered, because
 * ring numbers, chirality signs and double-bond marks are all derived from the final order. The
 * molecule is read but not changed; marks go into the Linearizer's own copy of the bond types,
 * which the bond pieces read back while they are written. The pieces are raw pointers owned by the
 * main list, by a branch or by the pending map, so each move between these also hands over the
 * duty to delete them.
 */
#include "ffWriteLineNotation.h"

#include <algorithm>
#include <climits>
#include <deque>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "ffUtils.h"
#include "qkPeriodicTable.h"

namespace {

// The pointer is followed without a test, so a periodic table must be active before an atom is
// written.
const qk::qkPeriodicTable& Table() { return *qk::qkPeriodicTable::m_pActiveTable; }

// The types that count as a single bond, with or without a direction mark. SetStereoOfBond and
// MarkRank use this to find the neighbours of a double bond that can carry a mark.
bool IsPlainSingle(int type) { return type == 1 || type == 4 || type == 5 || type == 6 || type == 7; }

// The piece as its class when it is one, else null.
template <class T>
T* As(LinearFrag* piece, LinearFrag::Kind kind)
{
    // The cast rests on the kind tag alone, so a piece class must not share its kind with another
    // class.
    return piece && piece->kind == kind ? static_cast<T*>(piece) : nullptr;
}

bool Is(const LinearFrag* piece, LinearFrag::Kind kind) { return piece && piece->kind == kind; }

// Used where the list owns its pieces. Clearing it afterwards makes a second call harmless.
void DeleteAll(std::vector<LinearFrag*>& list)
{
    for (LinearFrag* piece : list)
        delete piece;
    list.clear();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pieces

LinearFragFrag::~LinearFragFrag() { DeleteAll(frags); }

// Branches nest: a piece in frags may be a branch too, and the recursion gives each one its own
// parentheses.
void LinearFragFrag::AppendString(LineNotationType type, std::string& out) const
{
    out += '(';
    for (const LinearFrag* piece : frags)
        piece->AppendString(type, out);
    out += ')';
}

// The start and end pieces stand in SMILES lists as well, though they write nothing there:
// DoPushBacks needs them to find where a ring-bond group ends.
void LinearFragClosureStart::AppendString(LineNotationType type, std::string& out) const
{
    if (type == SLN)
        out += '(';
}

void LinearFragClosureEnd::AppendString(LineNotationType type, std::string& out) const
{
    if (type == SLN)
        out += ')';
}

void LinearFragDisconnect::AppendString(LineNotationType, std::string& out) const { out += '.'; }

// SLN has no reaction syntax: the parts are joined like components.
void LinearFragAgentDisconnect::AppendString(LineNotationType type, std::string& out) const
{
    // The separator is written even when the text is still empty, since a SMILES reaction without
    // reactants must begin with it. In SLN a leading dot would have no component before it.
    if (type == SMILES)
        out += '>';
    else if (!out.empty())
        out += '.';
}

void LinearFragProductDisconnect::AppendString(LineNotationType type, std::string& out) const
{
    if (type == SMILES)
        out += '>';
    else if (!out.empty())
        out += '.';
}

void LinearFragAgentAndProductDisconnect::AppendString(LineNotationType type, std::string& out) const
{
    // Used when no agents stand between reactants and products, so both separators fall on the
    // same spot.
    if (type == SMILES)
        out += ">>";
    else if (!out.empty())
        out += '.';
}

void LinearFragClosure::AppendString(LineNotationType type, std::string& out) const
{
    // By now number is the ring number from SetClosureOrdering, not the serial of the walk. Both
    // ends write it: ring 7 gives "7", ring 12 gives "%12", where the percent sign keeps the two
    // digits from reading as rings 1 and 2.
    if (type == SMILES) {
        if (number < 10) {
            out += static_cast<char>('0' + number);
        } else {
            out += '%';
            out += std::to_string(number);
        }
    } else if (!opener) {
        // SLN refers back to an identifier instead of pairing digits: the opening atom carries its
        // index plus one in brackets, so a ring opened at atom 0 is closed by "@1". The opener
        // itself writes nothing. This must stay in step with the identifier built in
        // LinearFragAtom::AppendString.
        out += '@';
        out += std::to_string(atomA + 1);
    }
}

namespace {

// Type 11 is the aromatic bond. One such bond is enough for the atom to be written in lower case
// in SMILES.
bool HasAromaticBond(const LineNotationMol& mol, const LineNotationAtom& atom)
{
    for (int b : atom.bonds)
        if (b >= 0 && b < static_cast<int>(mol.bonds.size()) && mol.bonds[b].type == 11)
            return true;
    return false;
}

bool BetweenAromaticAtoms(const LineNotationMol& mol, const LineNotationBond& bond)
{
    return HasAromaticBond(mol, mol.Atom(bond.atom1)) && HasAromaticBond(mol, mol.Atom(bond.atom2));
}

}  // namespace

void LinearFragBond::AppendString(LineNotationType type, std::string& out) const
{
    // The topology comes from the molecule but the type from the Linearizer, because only the
    // latter holds the marks that SetStereoOfBond hands out.
    const LineNotationBond& b = m_linearizer.Mol().bonds[static_cast<std::size_t>(bond)];
    const bool smiles = type == SMILES;
    std::string text;
    switch (m_linearizer.BondType(bond)) {
    // In SLN the dash matters only in front of a hydrogen atom, where an H straight behind the
    // symbol would read as part of the previous atom's hydrogen count.
    case 1:
        // Between two atoms written in lower case no symbol would read as aromatic.
        if (smiles ? (b.topology == 1 || b.topology == 2 || BetweenAromaticAtoms(m_linearizer.Mol(), b))
                   : nextIsHydrogen)
            text = "-";
        break;
    case 2:
        // SLN states the configuration on the double bond itself, with the text that
        // SetStereoOfBond stored in this piece.
        text = smiles ? "=" : "=" + slnStereo;
        break;
    case 3:
        text = "#";
        break;
    case 4:
        // The direction marks of types 4 to 7 exist only in SMILES. SLN leaves them out, as an
        // unmarked single bond.
        text = smiles ? "/" : "";
        break;
    case 5:
        text = smiles ? "\\" : "";
        break;
    case 6:
        text = smiles ? "/?" : "";
        break;
    case 7:
        text = smiles ? "\\?" : "";
        break;
    case 8:
        text = smiles ? "-,=" : "-=";
        break;
    case 9:
        text = smiles ? "-,:" : "-:";
        break;
    case 10:
        text = smiles ? "=,:" : "=:";
        break;
    case 11:
        // In SMILES the lower-case atoms on both sides already say that the bond is aromatic.
        text = smiles ? "" : ":";
        break;
    case 12:
        text = "~";
        break;
    case 13:
        text = "=";
        break;
    default:
        break;
    }
    if (b.topology == 1 || b.topology == 2) {
        if (smiles) {
            // The semicolon binds more loosely than the comma. Type 8 with topology 1 gives
            // "-,=;@", a single or double bond that is in a ring either way; joined without it,
            // the ring condition would apply to the double bond alone.
            if (!text.empty())
                text += ';';
            text += b.topology == 1 ? "@" : "!@";
        } else {
            text += b.topology == 1 ? "[R]" : "[!R]";
        }
    }
    out += text;
}

namespace {

// The valences with which an organic-subset atom may stand without brackets. Readers differ
// in the other valences they know (hypervalent iodine or phosphorus), and one that knows a
// higher valence than the atom has would add hydrogens to it.
// A stereocentre whose fourth place is a lone pair. Readers disagree on where that lone pair
// stands when the centre starts the text (first, as an implicit hydrogen would, or last), so a
// text never starts there when its component has another atom to start from.
bool IsLonePairStereoCentre(const LineNotationAtom& a)
{
    // An entry of -1 is a place without a bond, held by a hydrogen or a lone pair. More such
    // places than hydrogens means a lone pair: a sulfoxide has one -1 and no hydrogen, 1 > 0,
    // while a carbon with one implicit hydrogen gives 1 > 1 and is no such centre. A negative
    // count is taken as zero.
    if (a.geometry != 7 || a.bondOrdering.size() != 4)
        return false;
    const auto implicit = std::count(a.bondOrdering.begin(), a.bondOrdering.end(), -1);
    return implicit > std::max(a.hCount, 0);
}

// The lowest-numbered unplaced atom of the centre's component that is no lone-pair centre; the
// centre itself when there is none.
template <class Placed>
int StartBesideLonePairCentre(const LineNotationMol& mol, int centre, Placed placed)
{
    // Floods the whole component, because the lowest number can lie anywhere in it. The seen set
    // keeps rings from looping, and atoms already placed are not entered.
    std::vector<int> stack{centre};
    std::set<int> seen{centre};
    int best = -1;
    while (!stack.empty()) {
        const int a = stack.back();
        stack.pop_back();
        if (!IsLonePairStereoCentre(mol.atoms[static_cast<std::size_t>(a)]) && (best < 0 || a < best))
            best = a;
        for (int b : mol.atoms[static_cast<std::size_t>(a)].bonds) {
            const LineNotationBond& bond = mol.Bond(b);
            const int other = bond.atom1 == a ? bond.atom2 : bond.atom1;
            if (other >= 0 && other < static_cast<int>(mol.atoms.size()) && !placed(other) && seen.insert(other).second)
                stack.push_back(other);
        }
    }
    return best >= 0 ? best : centre;
}

// Takes atomic numbers. Phosphorus passes with valence 3 or 5, iodine only with 1, and an element
// outside the organic subset with none, so that its hydrogens get written.
bool IsStandardOrganicValence(int element, int valence)
{
    switch (element) {
    case 5:
        return valence == 3;
    case 6:
        return valence == 4;
    case 7:
    case 15:
        return valence == 3 || valence == 5;
    case 8:
        return valence == 2;
    case 16:
        return valence == 2 || valence == 4 || valence == 6;
    case 9:
    case 17:
    case 35:
    case 53:
        return valence == 1;
    default:
        return false;
    }
}

// Whether SMILES must state the hydrogen count of an unbracketed atom for it to read back.
bool HydrogensMustBeWritten(const LineNotationMol& mol, const LineNotationAtom& a)
{
    // Each of these needs brackets, and inside brackets an unstated hydrogen count reads as zero,
    // so the count has to be given along with them. The value -1 means unset for the last three;
    // an atom map of 0 counts as set.
    if (a.isotope != 0 || a.charge != 0 || a.aaMap != -1 || a.substituents != -1 || a.ringBondCount != -1)
        return true;
    const int e = a.element;
    const bool aromatic = HasAromaticBond(mol, a);
    // Left out for aromatic atoms, which the rules below judge, and for atoms whose valence or
    // hydrogen count is not known.
    if (!aromatic && a.valence > 0 && a.hCount >= 0 && !IsStandardOrganicValence(e, a.valence))
        return true;
    // The lowest valence up to which a reader fills a bare symbol with hydrogens.
    int normal;
    if (aromatic && a.hCount > 0) {
        // A hydrogen on an aromatic atom is implied for carbon only. Pyrrole's nitrogen must be
        // written "[nH]", as a bare "n" reads without one.
        if (e != 6)
            return true;
        normal = 4;
    } else if (e == 5 || e == 7 || e == 15) {
        normal = 3;
    } else if (e == 6) {
        normal = 4;
    } else if (e == 8 || e == 16) {
        normal = 2;
    } else if (e == 9 || e == 17 || e == 35 || e == 53) {
        normal = 1;
    } else {
        return true;
    }
    const int v = a.valence;
    if (v == normal)
        return false;
    switch (e) {
    case 5:
    case 6:
    case 8:
    case 9:
    case 17:
    case 35:
    case 53:
        // Below the normal valence a reader would add hydrogens that the atom lacks: a carbon of
        // valence 2 must be bracketed. Above it a reader adds none, so the bare symbol holds only
        // when there are none to state.
        return !(v > normal && a.hCount == 0);
    case 7:
    case 15:
        // Nitrogen and phosphorus fill up to 3 and then to 5. At valence 5 with one hydrogen the
        // other bonds sum to 4, and a reader adds the missing one. With two they sum to 3, which
        // already looks complete, and both hydrogens would be lost.
        return !((v == 5 && a.hCount < 2) || (v >= 6 && a.hCount == 0));
    default:  // sulfur
        // The same reasoning for sulfur's steps 2, 4 and 6: one hydrogen leaves a sum of 3 or 5
        // that is filled up again, two leave 2 or 4, where a reader stops.
        if (v == 4 || v == 6)
            return a.hCount > 1;
        if (v >= 7)
            return a.hCount != 0;
        return true;
    }
}

// SMILES takes the atomic numbers as they are, while SLN needs symbols and passes over numbers
// that the periodic table does not know. A list of 7 and 8 gives "#7,#8" or "Any[is=N,O]".
std::string ElementListSymbol(const LineNotationAtom& a, LineNotationType type)
{
    std::string text;
    if (type == SMILES) {
        for (std::size_t i = 0; i < a.elementList.size(); ++i) {
            // An excluded list must be joined by "and": "!#7&!#8" bars both elements, whereas
            // "!#7,!#8" would match any atom, since none is both at once.
            if (i > 0)
                text += a.elementListIsNot ? "&" : ",";
            text += a.elementListIsNot ? "!#" : "#";
            text += std::to_string(a.elementList[i]);
        }
        return text;
    }
    text = a.elementListIsNot ? "Any[not=" : "Any[is=";
    bool first = true;
    for (int n : a.elementList) {
        if (n <= 0 || !Table().IsValid(n))
            continue;
        if (!first)
            text += ',';
        text += Table().GetSymbol(n);
        first = false;
    }
    return text + "]";
}

// For each entry of a stereocentre's ordering, the atom whose place in the text an implicit
// hydrogen takes and after which a ring-closure digit is looked for: the centre itself, or at
// an allene centre the end atom that holds the entry's pair of ligands.
std::vector<int> OrderingAtoms(const LineNotationMol& mol, int centre)
{
    const std::vector<int>& ordering = mol.Atom(centre).bondOrdering;
    std::vector<int> atoms(ordering.size(), centre);
    // Only a centre inside a cumulated chain with four entries is seen from its chain ends. Other
    // centres keep the vector filled with themselves, as does a chain whose ends cannot be found.
    if (ordering.size() != 4 || !mol.IsCumulated(centre))
        return atoms;
    const std::vector<int>& bonds = mol.Atom(centre).bonds;
    // One bond leads to each end of the chain, so a cumulated centre must have at least two bonds
    // here.
    int walked[2] = {bonds[0], bonds[1]};
    const int ends[2] = {mol.CumulatedChainEnd(centre, walked[0]), mol.CumulatedChainEnd(centre, walked[1])};
    if (ends[0] < 0 || ends[1] < 0)
        return atoms;
    // Entries 0-1 and 2-3 are the two ends' ligands, in either order of the ends.
    auto endOfPair = [&](std::size_t pair) {
        for (std::size_t i = 2 * pair; i < 2 * pair + 2; ++i) {
            const LineNotationBond& b = mol.Bond(ordering[i]);
            for (int end : ends)
                if (ordering[i] >= 0 && (b.atom1 == end || b.atom2 == end))
                    return end;
        }
        return -1;
    };
    // A pair with no bond at either end consists of implicit places and cannot name its end. It
    // then gets the end that the other pair did not take; when neither pair names one, the chain's
    // own order decides.
    int pairEnds[2] = {endOfPair(0), endOfPair(1)};
    if (pairEnds[0] < 0 && pairEnds[1] < 0) {
        pairEnds[0] = ends[0];
        pairEnds[1] = ends[1];
    } else if (pairEnds[0] < 0) {
        pairEnds[0] = pairEnds[1] == ends[0] ? ends[1] : ends[0];
    } else if (pairEnds[1] < 0) {
        pairEnds[1] = pairEnds[0] == ends[0] ? ends[1] : ends[0];
    }
    for (std::size_t i = 0; i < 4; ++i)
        atoms[i] = pairEnds[i / 2];
    return atoms;
}

}  // namespace

// All parts of the atom's text are built before anything is written, because any one of them can
// force the brackets that open in front of the symbol.
void LinearFragAtom::AppendString(LineNotationType type, std::string& out) const
{
    const LineNotationMol& mol = m_linearizer.Mol();
    const LineNotationAtom& a = mol.atoms[atom];
    const bool smiles = type == SMILES;

    std::string symbol;
    if (!a.elementList.empty()) {
        // An element list outranks label and element number, both of which are then ignored.
        symbol = ElementListSymbol(a, type);
    } else if (a.label.empty() && (a.element < 1 || a.element > 112) && m_linearizer.SymbolFor()) {
        // The caller's function is asked only for unlabelled atoms whose element number lies
        // outside 1 to 112. Its result goes through the same bracket test as the other symbols.
        symbol = m_linearizer.SymbolFor()(a.element);
    } else if (a.label == "A") {
        symbol = smiles ? "*" : "Any";
    } else if (a.label.empty() && Table().IsValid(a.element)) {
        symbol = Table().GetSymbol(a.element);
    } else if (a.label == "X") {
        symbol = smiles ? "F,Cl,Br,I" : "Any[is=F,Cl,Br,I]";
    } else {
        // SLN gets a condition that no atom can meet, carbon and not carbon at once, for a label
        // it has no form for. SMILES passes the label through.
        symbol = smiles ? a.label : "Any[is=C&not=C]";
    }

    const bool mustWriteH = smiles && HydrogensMustBeWritten(mol, a);

    std::string chirality;
    // The sign is the parity of the exchanges that bring the ordering into text order. Neighbours
    // standing at 3, 1, 5 and 7 take one exchange, which is odd and gives "@"; an even number
    // gives "@@".
    if (a.geometry == 7 && !a.bondOrdering.empty()) {
        const std::vector<int> seenFrom = OrderingAtoms(mol, atom);
        std::vector<int> positions;
        for (std::size_t i = 0; i < a.bondOrdering.size(); ++i) {
            const int entry = a.bondOrdering[i];
            const int own = m_linearizer.AtomPosition(seenFrom[i]);
            if (entry == -1) {
                // An implicit hydrogen or lone pair is read at the atom itself: after whatever
                // stands before the atom, ahead of whatever follows.
                positions.push_back(own);
                continue;
            }
            int position = m_linearizer.BondPosition(entry);
            // In SMILES a ring bond takes its place from the digit at this atom, not from its bond
            // symbol, which may stand at the far end. With digits at 5 and 12, an atom at 4 uses 5
            // and one at 11 uses 12. SLN keeps the position of the bond.
            const std::set<int>* closures = m_linearizer.ClosurePositions(entry);
            if (smiles && closures && closures->size() == 2) {
                auto after = closures->upper_bound(own);
                if (after != closures->end())
                    position = *after;
            }
            positions.push_back(position);
        }
        // Each swap is one transposition, so the parity does not depend on the way the sort goes.
        // Equal positions are not exchanged, which lets two implicit places keep the order they
        // have in the ordering: lone pair first, then hydrogen.
        int exchanges = 0;
        for (std::size_t i = 0; i < positions.size(); ++i)
            for (std::size_t j = i + 1; j < positions.size(); ++j)
                if (positions[j] < positions[i]) {
                    std::swap(positions[i], positions[j]);
                    ++exchanges;
                }
        if (exchanges % 2 == 1)
            chirality = smiles ? "@" : "S=I";
        else
            chirality = smiles ? "@@" : "S=N";
    }

    std::string ring;
    if (a.ringBondCount == 0)
        ring = smiles ? ";!R" : "";
    else if (a.ringBondCount == 2)
        ring = smiles ? ";R1" : "r";
    else if (a.ringBondCount == 3 || a.ringBondCount == 4)
        ring = smiles ? "" : "r";
    std::string substituents;
    if (smiles && a.substituents >= 0)
        substituents = ";D" + std::to_string(a.substituents);

    // The symbols that SMILES accepts without brackets. The comparison is with the upper-case
    // form, so it has to come before the symbol is turned to lower case below.
    static const char* const kOrganic[] = {"B", "C", "N", "O", "P", "S", "F", "Cl", "Br", "I"};
    bool brackets = std::find(std::begin(kOrganic), std::end(kOrganic), symbol) == std::end(kOrganic) ||
        !chirality.empty() || !ring.empty() || !substituents.empty();

    // Only the first letter changes, so "Se" becomes "se". Selenium, tellurium and arsenic are not
    // in the list above and therefore still get their brackets.
    if (smiles && HasAromaticBond(mol, a)) {
        static const char* const kAromatic[] = {"C", "N", "O", "P", "S", "Se", "Te", "As"};
        if (std::find(std::begin(kAromatic), std::end(kAromatic), symbol) != std::end(kAromatic))
            symbol[0] = static_cast<char>(symbol[0] - 'A' + 'a');
    }

    std::string isotope;
    if (a.isotope != 0) {
        isotope = (smiles ? "" : "I=") + std::to_string(a.isotope);
        brackets = true;
    }
    std::string charge;
    if (a.charge != 0) {
        charge = a.charge > 0 ? "+" : "-";
        // A single charge is a bare sign and a larger one adds its size: "+", "+2", "-3". The
        // value is widened before it is negated because the lowest int has no positive
        // counterpart.
        if (a.charge >= 2 || a.charge <= -2)
            charge += std::to_string(a.charge > 0 ? a.charge : -static_cast<long long>(a.charge));
        brackets = true;
    }
    std::string map;
    // Zero is written as ":0"; only a negative value means that there is no map number.
    if (a.aaMap >= 0) {
        map = ":" + std::to_string(a.aaMap);
        brackets = true;
    }

    // SLN states the hydrogens that a carbon lacks as a negative count (-1 for none).
    long long count = a.hCount;
    if (!smiles && symbol == "C" && a.hCount < 0)
        count = -1LL - a.hCount;
    std::string hydrogens;
    // A negative count is unknown and writes nothing. A count of zero adds no H, but the brackets
    // set here still state it in SMILES: "[C]" has no hydrogens, while "C" would be filled up to
    // four.
    if (count >= 0 && (mustWriteH || brackets)) {
        brackets = true;
        if (count > 0)
            hydrogens = "H";
        if (count > 1)
            hydrogens += std::to_string(count);
    }

    if (smiles) {
        if (brackets)
            out += '[';
        // SMILES fixes the order of isotope, symbol, chirality, hydrogens and charge within the
        // brackets, so these parts cannot change places.
        out += isotope + symbol + chirality + hydrogens + charge + map + ring + substituents;
        if (brackets)
            out += ']';
        return;
    }

    const std::string identifier = opensRing ? std::to_string(atom + 1) : std::string();
    if (identifier.empty() && charge.empty() && isotope.empty() && chirality.empty()) {
        out += symbol + hydrogens;
        return;
    }
    // Attributes share one pair of brackets, parted by colons, with the identifier in front where
    // a closure could refer to it. An atom of index 0 that opens a ring and has a positive charge
    // gets "[1:+]". The hydrogens follow the brackets.
    std::string inside = identifier;
    for (const std::string* part : {&charge, &isotope, &chirality, &ring}) {
        if (part->empty())
            continue;
        if (!inside.empty())
            inside += ':';
        inside += *part;
    }
    out += symbol + "[" + inside + "]" + hydrogens;
}

// ---------------------------------------------------------------------------------------------
// Linearizer

Linearizer::Linearizer(const LineNotationMol* mol, LineNotationType notation, bool canonical, SymbolFunction symbolFor)
    : m_mol(mol)
    , m_canonical(canonical)
    , m_notation(notation)
    , m_symbolFor(symbolFor)
{
    // One slot per atom and per bond of the molecule. Only the pointer to the molecule is kept, so
    // the molecule must outlive the Linearizer and must not change size meanwhile.
    m_visited.assign(mol->atoms.size(), 0);
    m_usedBonds.assign(mol->bonds.size(), 0);
    m_bondTypes.reserve(mol->bonds.size());
    for (const LineNotationBond& bond : mol->bonds)
        m_bondTypes.push_back(bond.type);
    // A constructor that throws does not run its own destructor, so the pieces made so far are
    // deleted here before the exception goes on. SetClosureOrdering can throw by design.
    try {
        // The order of these steps matters. DoPushBacks fixes the final sequence, and positions
        // numbered before it would be wrong. Ring ordering compares those positions and collects
        // the opening atoms that are marked next. Double-bond stereo comes last, as it needs the
        // positions of atoms and bonds.
        DoAtoms();
        DoPushBacks(m_frags);
        int counter = 1;
        DeterminePositions(m_frags, counter);
        SetClosureOrdering();
        MarkAtomsWithClosures();
        SetDBStereo(m_frags);
    } catch (...) {
        DeletePieces();
        throw;
    }
}

Linearizer::~Linearizer() { DeletePieces(); }

// Runs from the destructor and also after a failure halfway through the walk, when the pending map
// may still hold branches and closures.
void Linearizer::DeletePieces()
{
    DeleteAll(m_frags);
    // Pieces still waiting were never placed in a list that owns them.
    for (auto& entry : m_pendingFrags)
        delete entry.second;
    m_pendingFrags.clear();
}

// The piece order was laid out for the notation given to the constructor, so the same one belongs
// here, as AsSMILES and AsSLN pass it. Being const, it can be called again and gives the same
// text.
std::string Linearizer::str(LineNotationType notation) const
{
    std::string out;
    out.reserve(2 * m_mol->atoms.size());
    for (const LinearFrag* piece : m_frags)
        piece->AppendString(notation, out);
    return out;
}

bool Linearizer::ValidAtom(int atom) const { return atom >= 0 && atom < static_cast<int>(m_mol->atoms.size()); }

// A bond with an end outside the atom list counts as absent, so the walk passes over it instead of
// reading beyond the vector.
bool Linearizer::ValidBond(int bond) const
{
    if (bond < 0 || bond >= static_cast<int>(m_mol->bonds.size()))
        return false;
    const LineNotationBond& b = m_mol->bonds[bond];
    return ValidAtom(b.atom1) && ValidAtom(b.atom2);
}

// Returns -1 for an unusable bond, but does not check that the given atom is one of the ends: for
// a stranger it gives atom1.
int Linearizer::OtherAtom(int bond, int atom) const
{
    if (!ValidBond(bond))
        return -1;
    const LineNotationBond& b = m_mol->bonds[bond];
    return b.atom1 == atom ? b.atom2 : b.atom1;
}

// Positions start at 1, so -1 marks an atom not in the text and sorts before those that are.
int Linearizer::AtomPosition(int atom) const
{
    auto found = m_atomPositions.find(atom);
    return found == m_atomPositions.end() ? -1 : found->second;
}

int Linearizer::BondPosition(int bond) const
{
    auto found = m_bondPositions.find(bond);
    return found == m_bondPositions.end() ? -1 : found->second;
}

// Holds two positions for a ring-closing bond once both ends are in the list, and is null for a
// bond written along a chain.
const std::set<int>* Linearizer::ClosurePositions(int bond) const
{
    auto found = m_closurePositions.find(bond);
    return found == m_closurePositions.end() ? nullptr : &found->second;
}

void Linearizer::DoAtoms()
{
    const int reactantEnd = m_mol->reactantEnd;
    const int productStart = m_mol->productStart;
    int atom = -1;
    int bond = -1;
    int from = -1;
    while (FindStartingAtom(atom, bond, from)) {
        // Pieces from here on belong to the chain started in this round. If it turns out to be a
        // branch, this tail is cut off again.
        const std::size_t mark = m_frags.size();
        if (bond >= 0) {
            m_frags.push_back(new LinearFragBond(*this, bond, false));
        } else {
            bool appended = false;
            // The separator goes before the first atom at or past a boundary. With reactantEnd 3
            // and productStart 5, atom 3 brings one ">" and atom 5 the other. With both at 3 there
            // are no agents, and atom 3 brings ">>" at once.
            if (reactantEnd >= 0 && !m_agentSeparatorDone) {
                if (atom >= reactantEnd && productStart >= 0 && !m_productSeparatorDone && atom >= productStart) {
                    m_frags.push_back(new LinearFragAgentAndProductDisconnect(*this));
                    m_agentSeparatorDone = m_productSeparatorDone = appended = true;
                } else if (atom >= reactantEnd) {
                    m_frags.push_back(new LinearFragAgentDisconnect(*this));
                    m_agentSeparatorDone = appended = true;
                }
            }
            if (!appended) {
                if (productStart >= 0 && !m_productSeparatorDone && atom >= productStart) {
                    m_frags.push_back(new LinearFragProductDisconnect(*this));
                    // Setting the flag lets later product components fall through to the plain
                    // dot.
                    m_productSeparatorDone = true;
                } else if (!m_frags.empty()) {
                    m_frags.push_back(new LinearFragDisconnect(*this));
                }
            }
        }
        m_frags.push_back(new LinearFragAtom(*this, atom));
        // FindNext moves atom along the chain and appends the connecting bond itself. The variable
        // bond stays as it was, so it still tells a branch from a new component after the loop.
        while (FindNext(atom, bond >= 0))
            m_frags.push_back(new LinearFragAtom(*this, atom));
        if (bond >= 0) {
            auto* branch = new LinearFragFrag(*this);
            // The branch takes over the pointers, and the resize only drops them from the main
            // list without deleting. The branch then waits under the atom it hangs from, since
            // other pieces may still have to go in front of it.
            branch->frags.assign(m_frags.begin() + static_cast<std::ptrdiff_t>(mark), m_frags.end());
            m_frags.resize(mark);
            m_pendingFrags.emplace(from, branch);
        }
    }
    // Adds the separators that no atom called for: a reaction with reactants only ends in ">>",
    // and one that stops after its agents gets a final ">".
    if (m_agentSeparatorDone || reactantEnd < 0) {
        if (productStart >= 0 && !m_productSeparatorDone)
            m_frags.push_back(new LinearFragProductDisconnect(*this));
    } else {
        m_frags.push_back(new LinearFragAgentAndProductDisconnect(*this));
    }
}

// Finds either a branch, with bond and from naming where it is attached, or a new component, with
// both set to -1. Returns false once no unplaced atom is left, which ends DoAtoms.
bool Linearizer::FindStartingAtom(int& atom, int& bond, int& from)
{
    const int count = static_cast<int>(m_mol->atoms.size());
    const int productStart = m_mol->productStart;
    const int reactantEnd = m_mol->reactantEnd;
    int terminal = -1;
    int odd = -1;
    int even = -1;
    int first = -1;
    for (int i = 0; i < count; ++i) {
        // A component of a later reaction part waits until the earlier parts are written.
        if ((terminal >= 0 || odd >= 0 || even >= 0) &&
            ((productStart >= 0 && i == productStart) || (reactantEnd >= 0 && i == reactantEnd)))
            break;
        if (IsPlaced(i))
            continue;
        // Counts the open bonds to unplaced atoms, the degree by which a starting atom is chosen.
        int n = 0;
        for (int b : m_mol->atoms[i].bonds) {
            const int other = OtherAtom(b, i);
            if (other < 0 || IsUsed(b))
                continue;
            // A neighbour of a placed atom begins a branch at once and outranks the starting atoms
            // noted so far, so that a component is finished before another begins. Its bond is
            // marked used here because FindNext does not see it as a step.
            if (IsPlaced(other)) {
                m_visited[static_cast<std::size_t>(i)] = 1;
                m_usedBonds[static_cast<std::size_t>(b)] = 1;
                atom = i;
                bond = b;
                from = other;
                return true;
            }
            ++n;
        }
        // The best start is a chain end, then an atom of odd degree, then one of even degree,
        // which includes a lone atom. Starting a ring with a tail at the tail's end gives one long
        // chain.
        if (n == 1) {
            if (terminal < 0)
                terminal = i;
        } else if (odd < 0) {
            if (n % 2 == 1)
                odd = i;
            else if (even < 0)
                even = i;
        }
        if (first < 0)
            first = i;
    }
    // The canonical walk ignores the degrees and takes the lowest unplaced atom, so the atom
    // numbering alone decides the text.
    int start = m_canonical ? first : terminal >= 0 ? terminal : odd >= 0 ? odd : even;
    if (start < 0)
        return false;
    // Moving the start keeps it in the same component, because the search follows bonds and leaves
    // out placed atoms.
    if (IsLonePairStereoCentre(m_mol->atoms[static_cast<std::size_t>(start)]))
        start = StartBesideLonePairCentre(*m_mol, start, [this](int a) { return IsPlaced(a); });
    m_visited[static_cast<std::size_t>(start)] = 1;
    atom = start;
    bond = from = -1;
    return true;
}

// First closes rings to neighbours already placed, then steps along one open bond. Neighbours not
// chosen keep their bonds unused, and FindStartingAtom later picks them up as branches or the walk
// reaches them from another side.
bool Linearizer::FindNext(int& atom, bool inBranch)
{
    struct Candidate {
        int atom;
        int bond;
    };
    std::vector<Candidate> candidates;
    int preferred = -1;
    int fallback = -1;
    const std::vector<int>& bonds = m_mol->atoms[atom].bonds;
    for (std::size_t k = 0; k < bonds.size(); ++k) {
        const int b = bonds[k];
        const int other = OtherAtom(b, atom);
        if (other < 0 || IsUsed(b))
            continue;
        if (!IsPlaced(other)) {
            if (m_canonical) {
                candidates.push_back({other, b});
            } else if (m_mol->bonds[b].type != 1) {
                preferred = static_cast<int>(candidates.size());
                candidates.push_back({other, b});
            } else if (fallback < 0) {
                fallback = static_cast<int>(candidates.size());
                candidates.push_back({other, b});
            }
            continue;
        }
        // Tells whether another usable bond follows at this atom. If so, the closure needs
        // parentheses in SLN to keep what comes after attached to the atom.
        bool last = true;
        for (std::size_t later = k + 1; later < bonds.size() && last; ++later)
            if (OtherAtom(bonds[later], atom) >= 0 && !IsUsed(bonds[later]))
                last = false;
        // The two ends share one serial, by which SetClosureOrdering recognises them as one ring.
        // One is written at the current atom, the other at the neighbour placed earlier.
        auto* first = new LinearFragClosure(*this, m_closureSerial, b, other, atom);
        auto* second = new LinearFragClosure(*this, m_closureSerial, b, other, atom);
        // Marked at once, so that the other end of the bond does not create a second pair.
        m_usedBonds[static_cast<std::size_t>(b)] = 1;
        ++m_closureSerial;
        std::vector<LinearFrag*> group;
        if (!last)
            group.push_back(new LinearFragClosureStart(*this));
        group.push_back(new LinearFragBond(*this, b, false));
        group.push_back(first);
        if (!last)
            group.push_back(new LinearFragClosureEnd(*this));
        // A branch is later inserted behind its starting atom, so a chain atom placed before it in
        // the walk can still stand after it in the text. SLN refers backwards with "@", which is
        // why the bond and its closure go to that other atom and only the bare closure stays in
        // the branch.
        if (m_notation == SLN && inBranch) {
            for (LinearFrag* piece : group)
                m_pendingFrags.emplace(other, piece);
            m_frags.push_back(second);
        } else {
            m_frags.insert(m_frags.end(), group.begin(), group.end());
            m_pendingFrags.emplace(other, second);
        }
    }

    int choice = -1;
    if (m_canonical && candidates.size() >= 2) {
        std::sort(candidates.begin(), candidates.end(), [](const Candidate& x, const Candidate& y) {
            return x.atom != y.atom ? x.atom < y.atom : x.bond < y.bond;
        });
        // Several bonds may lead to the highest neighbour; this backs up to the first of them.
        // With atoms 2, 7, 7 in sorted order it stops at index 1, the lower-numbered bond to atom
        // 7.
        std::size_t maxAt = candidates.size() - 1;
        while (maxAt > 0 && candidates[maxAt - 1].atom == candidates.back().atom)
            --maxAt;
        const std::size_t minAt = 0;
        const std::map<int, int>& rings = m_mol->atoms[atom].bondRings;
        auto maxRing = rings.find(candidates[maxAt].bond);
        auto minRing = rings.find(candidates[minAt].bond);
        // The highest and lowest neighbours in one ring: leave the ring by a third one.
        if (maxRing != rings.end() && minRing != rings.end() && maxRing->second == minRing->second) {
            // Takes the highest neighbour that is neither end of the range: with 2, 5 and 9, where
            // 2 and 9 share the ring, the walk goes to 5. With only two neighbours the lowest
            // remains the choice.
            choice = static_cast<int>(minAt);
            for (std::size_t i = candidates.size(); i-- > 0;)
                if (i != maxAt && i != minAt) {
                    choice = static_cast<int>(i);
                    break;
                }
        } else {
            choice = static_cast<int>(maxAt);
        }
    } else if (m_canonical && candidates.size() == 1) {
        choice = 0;
    } else if (!m_canonical) {
        choice = preferred >= 0 ? preferred : fallback;
    }
    // No open bond to an unplaced atom: the chain ends here, with its ring closures already
    // written.
    if (choice < 0)
        return false;
    const Candidate chosen = candidates[static_cast<std::size_t>(choice)];
    m_visited[static_cast<std::size_t>(chosen.atom)] = 1;
    m_usedBonds[static_cast<std::size_t>(chosen.bond)] = 1;
    m_frags.push_back(new LinearFragBond(*this, chosen.bond, m_mol->atoms[chosen.atom].element == 1));
    atom = chosen.atom;
    return true;
}

// Branches are entered too, including those inserted just now: insertions land behind the current
// index, and the size is read again in each round, so the loop comes to them in turn.
void Linearizer::DoPushBacks(std::vector<LinearFrag*>& list)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (auto* branch = As<LinearFragFrag>(list[i], LinearFrag::Kind::Branch)) {
            DoPushBacks(branch->frags);
            continue;
        }
        const int atom = list[i]->GetAtomNum();
        if (atom < 0)
            continue;
        auto range = m_pendingFrags.equal_range(atom);
        if (range.first == range.second)
            continue;
        std::vector<LinearFrag*> inserted;
        // SMILES wants the ring digits directly behind the atom, ahead of parenthesised branches,
        // as in "C1(N)C". Each of the two groups keeps the order in which it was queued.
        if (m_notation == SMILES) {
            for (auto it = range.first; it != range.second; ++it)
                if (Is(it->second, LinearFrag::Kind::Closure))
                    inserted.push_back(it->second);
            for (auto it = range.first; it != range.second; ++it)
                if (!Is(it->second, LinearFrag::Kind::Closure))
                    inserted.push_back(it->second);
        } else {
            for (auto it = range.first; it != range.second; ++it)
                inserted.push_back(it->second);
        }
        // Ownership passes to the list. Entries left in the map would be deleted a second time by
        // DeletePieces.
        m_pendingFrags.erase(range.first, range.second);
        // Behind the atom and the ring-bond groups that follow it.
        std::size_t at = i + 1;
        // Several groups can follow one atom, so whole start-to-end groups are skipped until
        // another kind of piece stands there.
        while (at < list.size() && Is(list[at], LinearFrag::Kind::ClosureStart)) {
            while (at < list.size() && !Is(list[at], LinearFrag::Kind::ClosureEnd))
                ++at;
            if (at < list.size())
                ++at;
        }
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), inserted.begin(), inserted.end());
    }
}

// One counter runs over the whole text, into branches and out again, so positions compare across
// nesting levels. For "C1CC1" the atoms get 1, 4 and 6, the closure bond's symbol gets 7 although
// it prints nothing, and its two closures get 2 and 8. Parentheses and separators take no number.
void Linearizer::DeterminePositions(const std::vector<LinearFrag*>& list, int& counter)
{
    for (LinearFrag* piece : list) {
        if (auto* branch = As<LinearFragFrag>(piece, LinearFrag::Kind::Branch)) {
            DeterminePositions(branch->frags, counter);
        } else if (auto* atom = As<LinearFragAtom>(piece, LinearFrag::Kind::Atom)) {
            m_atomPositions[atom->atom] = counter++;
        } else if (auto* bond = As<LinearFragBond>(piece, LinearFrag::Kind::Bond)) {
            m_bondPositions[bond->bond] = counter++;
        } else if (auto* closure = As<LinearFragClosure>(piece, LinearFrag::Kind::Closure)) {
            m_closurePositions[closure->bond].insert(counter++);
        }
    }
}

namespace {

// Visits the pieces in text order and hands over the content of a branch instead of the branch
// itself. The same callable goes down the recursion, so state it holds carries across levels.
template <class F>
void ForEachPiece(const std::vector<LinearFrag*>& list, F&& f)
{
    for (LinearFrag* piece : list) {
        if (auto* branch = As<LinearFragFrag>(piece, LinearFrag::Kind::Branch))
            ForEachPiece(branch->frags, f);
        else
            f(piece);
    }
}

}  // namespace

void Linearizer::SetClosureOrdering()
{
    // Maps the walk's closure serials to the numbers printed. Visiting in text order makes the
    // first ring opened in the text number 1, whichever ring the walk closed first.
    std::map<int, int> ringNumbers;
    std::set<std::pair<int, int>> seen;
    std::set<int> freed;
    ForEachPiece(m_frags, [&](LinearFrag* piece) {
        auto* closure = As<LinearFragClosure>(piece, LinearFrag::Kind::Closure);
        if (!closure)
            return;
        auto numbered = ringNumbers.find(closure->number);
        if (numbered == ringNumbers.end()) {
            int n = static_cast<int>(ringNumbers.size()) + 1;
            // Numbers are reused only from the hundredth ring on, smallest first.
            if (n >= 100 && !freed.empty()) {
                n = *freed.begin();
                freed.erase(freed.begin());
            }
            // "%" takes two digits: a higher number would read back as another structure.
            if (n > 99 && m_notation == SMILES)
                throw ffTextError("More than 99 rings are open at once", -1, "");
            numbered = ringNumbers.emplace(closure->number, n).first;
        }
        closure->number = numbered->second;
        // The walk stored the atoms in its own order, which can differ from the text where a
        // branch is involved. From here on atomA is the earlier one, and the SLN reference relies
        // on that.
        if (AtomPosition(closure->atomB) < AtomPosition(closure->atomA))
            std::swap(closure->atomA, closure->atomB);
        // The first closure met for an atom pair opens the ring and makes its atom carry an SLN
        // identifier. The second closes it and releases the number for reuse.
        if (seen.insert({closure->atomA, closure->atomB}).second) {
            closure->opener = true;
            m_ringOpeningAtoms.insert(closure->atomA);
        } else {
            freed.insert(closure->number);
        }
    });
}

// Copies the set gathered by SetClosureOrdering into the atom pieces, so it has to run after it.
void Linearizer::MarkAtomsWithClosures()
{
    ForEachPiece(m_frags, [&](LinearFrag* piece) {
        if (auto* atom = As<LinearFragAtom>(piece, LinearFrag::Kind::Atom))
            atom->opensRing = m_ringOpeningAtoms.count(atom->atom) != 0;
    });
}

// The result is a ring size, not a yes or no, and INT_MAX means that the bond is in no ring. The
// tests for 8 or more therefore accept open-chain double bonds as well as those in large rings; in
// smaller rings the geometry leaves no configuration to state.
int Linearizer::IsRingBond(int bond) const
{
    if (!ValidBond(bond))
        return INT_MAX;
    const LineNotationBond& target = m_mol->bonds[bond];
    // A bond from an atom to itself has no two fronts to meet.
    if (target.atom1 == target.atom2)
        return 1;
    // Breadth-first from both ends at once, never along the bond itself; the fronts meeting
    // close the smallest ring through it.
    const int count = static_cast<int>(m_mol->atoms.size());
    std::vector<int> side(static_cast<std::size_t>(count), 0);
    std::vector<int> depth(static_cast<std::size_t>(count), 0);
    std::deque<int> queue;
    side[static_cast<std::size_t>(target.atom1)] = 1;
    side[static_cast<std::size_t>(target.atom2)] = 2;
    queue.push_back(target.atom1);
    queue.push_back(target.atom2);
    int best = INT_MAX;
    while (!queue.empty()) {
        const int a = queue.front();
        queue.pop_front();
        const std::size_t ai = static_cast<std::size_t>(a);
        for (int b : m_mol->atoms[ai].bonds) {
            if (b == bond)
                continue;
            const int o = OtherAtom(b, a);
            if (o < 0)
                continue;
            const std::size_t oi = static_cast<std::size_t>(o);
            if (side[oi] == 0) {
                side[oi] = side[ai];
                depth[oi] = depth[ai] + 1;
                queue.push_back(o);
            } else if (side[oi] != side[ai]) {
                // The path is the two depths, the bond where the fronts meet and the target bond.
                // In a six-ring both fronts get two steps out, so 2 + 2 + 2 = 6. The search runs
                // on after a first meeting and keeps the smallest sum.
                best = std::min(best, depth[ai] + depth[oi] + 2);
            }
        }
    }
    return best;
}

// Looks at the far atom of the bond, so a true result means that the bond lies between the double
// bond at hand and another one whose configuration is known.
bool Linearizer::IsBondAdjacentToStereoSpecifiedDB(int bond, int atom) const
{
    const int other = OtherAtom(bond, atom);
    if (other < 0)
        return false;
    for (int b : m_mol->atoms[static_cast<std::size_t>(other)].bonds) {
        if (!ValidBond(b))
            continue;
        const LineNotationBond& candidate = m_mol->bonds[b];
        if (candidate.type == 2 && !candidate.neighbours.empty() && IsRingBond(b) >= 8)
            return true;
    }
    return false;
}

// How well a neighbour bond of a stereo double bond carries its mark: 2 where the bond is shared
// with another stereo double bond (one mark serves both), 0 where it leads to a double bond of
// open configuration whose far end is marked for a stereo double bond beyond (two marks around
// that bond would state a configuration the molecule leaves open), 1 otherwise.
int Linearizer::MarkRank(int bond, int atom) const
{
    if (IsBondAdjacentToStereoSpecifiedDB(bond, atom))
        return 2;
    const int other = OtherAtom(bond, atom);
    if (other < 0)
        return 1;
    for (int b : m_mol->atoms[static_cast<std::size_t>(other)].bonds) {
        if (b == bond || !ValidBond(b))
            continue;
        const LineNotationBond& candidate = m_mol->bonds[static_cast<std::size_t>(b)];
        // Only a double bond whose configuration is really left open matters here: one with stated
        // neighbours is marked anyway, and one in a small ring has nothing to state.
        if (candidate.type != 2 || IsStereoDB(b) || IsRingBond(b) < 8)
            continue;
        // Its far end's arm takes a mark where it leads to another stereo double bond.
        const int far = OtherAtom(b, other);
        for (int f : m_mol->atoms[static_cast<std::size_t>(far)].bonds)
            if (f != b && ValidBond(f) && IsPlainSingle(BondType(f)) && IsBondAdjacentToStereoSpecifiedDB(f, far))
                return 0;
    }
    return 1;
}

// SetStereoOfBond and IsBondAdjacentToStereoSpecifiedDB apply the same three conditions
// themselves, so a change to what counts as stereo has to be made in all of them.
bool Linearizer::IsStereoDB(int bond) const
{
    if (!ValidBond(bond))
        return false;
    const LineNotationBond& b = m_mol->bonds[static_cast<std::size_t>(bond)];
    return b.type == 2 && !b.neighbours.empty() && IsRingBond(bond) >= 8;
}

// Whether the bond's mark, read from the atom's side, states the other atom's place reversed
// (the mark stands before the atom in the text).
bool Linearizer::MarkPointsBack(int bond, int atom) const
{
    // In "F/C" the neighbour F stands first, its mark second and the atom third, so seen from C
    // the mark is reversed. In "C(/F)" the mark follows the atom and comes before the neighbour,
    // and it reads as written.
    const int pa = AtomPosition(atom), pn = AtomPosition(OtherAtom(bond, atom)), pb = BondPosition(bond);
    return (pn > pa && pb >= pn) || (pn < pa && pn <= pb && pb <= pa);
}

// The mark (4 or 5) that a bond still unmarked must take so that, at an end of a stereo double
// bond on either of its atoms, it stands opposite the end's other marked bond; 0 when nothing
// binds it. Without this a branched polyene got two marks on one side of a double bond, which
// readers drop or read as the other isomer.
int Linearizer::RequiredMark(int bond) const
{
    const LineNotationBond& target = m_mol->bonds[static_cast<std::size_t>(bond)];
    for (int a : {target.atom1, target.atom2}) {
        const auto& bonds = m_mol->atoms[static_cast<std::size_t>(a)].bonds;
        if (std::none_of(bonds.begin(), bonds.end(), [&](int b) { return IsStereoDB(b); }))
            continue;
        for (int q : bonds) {
            if (q == bond || !ValidBond(q))
                continue;
            const int type = BondType(q);
            if (type != LineNotationBond::kUp && type != LineNotationBond::kDown)
                continue;
            // Both marks are turned to the atom's point of view before they are compared. In
            // "F/C(/Cl)=" the first slash, seen from C, counts as down, so the second bond must be
            // up; it stands behind C and is not reversed, which gives 4, again a slash.
            const bool otherDown = (type == LineNotationBond::kDown) != MarkPointsBack(q, a);
            const bool down = !otherDown != MarkPointsBack(bond, a);
            return down ? LineNotationBond::kDown : LineNotationBond::kUp;
        }
    }
    return 0;
}

// Goes through the bonds in text order, so a double bond finds the marks set for those before it
// and adapts to them.
void Linearizer::SetDBStereo(const std::vector<LinearFrag*>& list)
{
    ForEachPiece(list, [&](LinearFrag* piece) {
        if (auto* bond = As<LinearFragBond>(piece, LinearFrag::Kind::Bond))
            SetStereoOfBond(*bond);
    });
}

void Linearizer::SetStereoOfBond(LinearFragBond& piece)
{
    const LineNotationMol& mol = *m_mol;
    const LineNotationBond& db = mol.bonds[static_cast<std::size_t>(piece.bond)];
    if (db.type != 2 || db.neighbours.empty() || IsRingBond(piece.bond) < 8)
        return;
    // From here h is the end that comes first in the text and t the later one, whichever way the
    // bond was stored.
    int h = db.atom1;
    int t = db.atom2;
    if (AtomPosition(t) < AtomPosition(h))
        std::swap(h, t);

    // Four slots, the first two for h and the last two for t, with -1 for a missing neighbour.
    // This relies on an end having at most two further bonds, as a third one at h would push into
    // t's slots.
    std::vector<int> around;
    for (int b : mol.atoms[static_cast<std::size_t>(h)].bonds)
        if (b != piece.bond)
            around.push_back(b);
    while (around.size() < 2)
        around.push_back(-1);
    for (int b : mol.atoms[static_cast<std::size_t>(t)].bonds)
        if (b != piece.bond)
            around.push_back(b);
    while (around.size() < 4)
        around.push_back(-1);
    int u = around[0], v = around[1], w = around[2], x = around[3];

    if (v >= 0) {
        // The better rank takes the mark. On a tie the end at h uses the neighbour bond that comes
        // earlier in the text, while the end at t uses the later one.
        const int rankU = MarkRank(u, h), rankV = MarkRank(v, h);
        if (rankU != rankV) {
            if (rankV > rankU)
                std::swap(u, v);
        } else if (BondPosition(v) < BondPosition(u)) {
            std::swap(u, v);
        }
    }
    if (x >= 0) {
        const int rankW = MarkRank(w, t), rankX = MarkRank(x, t);
        if (rankW != rankX) {
            if (rankX > rankW)
                std::swap(w, x);
        } else if (BondPosition(x) > BondPosition(w)) {
            std::swap(w, x);
        }
    }

    // Reads the Linearizer's types, not the molecule's, so marks given for an earlier double bond
    // count here.
    auto typeOf = [&](int b) { return ValidBond(b) ? BondType(b) : 0; };
    auto plain = [&](int b) { return ValidBond(b) && IsPlainSingle(typeOf(b)); };
    if (v != -1 && !plain(u) && !plain(v)) {
        std::swap(u, v);
        std::swap(w, x);
    }
    if (x != -1 && !plain(w) && !plain(x)) {
        std::swap(u, v);
        std::swap(w, x);
    }
    // Only a single bond can carry a mark: an aromatic or double neighbour chosen above would
    // leave the configuration unwritten while the other neighbour could state it.
    if (v != -1 && !plain(u) && plain(v))
        std::swap(u, v);
    if (x != -1 && !plain(w) && plain(x))
        std::swap(w, x);
    // A bond that another double bond has marked already states this end too: marking the
    // other one as well could contradict it.
    auto marked = [&](int b) {
        return ValidBond(b) && (typeOf(b) == LineNotationBond::kUp || typeOf(b) == LineNotationBond::kDown);
    };
    if (v != -1 && plain(u) && !marked(u) && marked(v))
        std::swap(u, v);
    if (x != -1 && plain(w) && !marked(w) && marked(x))
        std::swap(w, x);
    // The bonds chosen to state the configuration, e at h and g at t. Either is -1 when its end
    // has no other bond.
    const int e = u;
    const int g = w;

    const std::vector<int>& n = db.neighbours;
    // Entries 0 and 2 lie opposite each other, and so do 1 and 3. For a list of 10, 11, 20, 21 the
    // choice of 10 and 20 is trans, 10 and 21 is cis. A list that is too short reads as -1, an
    // implicit neighbour.
    auto at = [&](std::size_t i) { return i < n.size() ? n[i] : -1; };
    bool trans;
    if (e == at(0))
        trans = g == at(2);
    else if (e == at(1))
        trans = g == at(3);
    else if (e == at(2))
        trans = g == at(0);
    else
        trans = g == at(1);

    if (e != -1 && g != -1 && ValidBond(e) && ValidBond(g)) {
        // The marks go into the linearizer's own bond types: written into the molecule, they
        // would steer the next write's walk (which prefers bonds that are not plain single)
        // while keeping their old direction, and so state the opposite stereo.
        const int c = OtherAtom(e, h);
        const int d = OtherAtom(g, t);
        // For "F/C=C/F" no correction applies and trans means equal marks. With the first F in a
        // branch, the positions are 1 for the carbon, 2 for the bond and 3 for F, which flips the
        // value once, and the text becomes "C(/F)=C\F": the same trans isomer with unequal marks.
        const int ph = AtomPosition(h), pc = AtomPosition(c), pt = AtomPosition(t), pd = AtomPosition(d);
        const int pe = BondPosition(e), pg = BondPosition(g);
        // A mark written after its atom points the other way.
        if ((ph < pc && ph <= pe && pe <= pc) || (pc < ph && ph <= pe))
            trans = !trans;
        if ((pd > pt && pg >= pd) || (pd < pt && pd <= pg && pg <= pt))
            trans = !trans;
        // References into the type vector: assigning to them is what makes the bond pieces write
        // the marks. Where one bond is already marked it stays, and the other follows from it; two
        // marked bonds are left alone.
        int& E = m_bondTypes[static_cast<std::size_t>(e)];
        int& G = m_bondTypes[static_cast<std::size_t>(g)];
        if (E == 1 && G == 4)
            E = trans ? 4 : 5;
        else if (E == 1 && G == 5)
            E = trans ? 5 : 4;
        else if (G == 1 && E == 5)
            G = trans ? 5 : 4;
        else if (G == 1 && E == 4)
            G = trans ? 4 : 5;
        else if (E == 1 && G == 1) {
            // Both are free, so a mark forced by a neighbouring bond at a branched end goes first
            // and the other is derived from it. A requirement on g is only looked up when e has
            // none. Without either, e simply gets 4.
            const int onE = RequiredMark(e);
            const int onG = onE ? 0 : RequiredMark(g);
            if (onG) {
                G = onG;
                E = trans ? G : (G == 4 ? 5 : 4);
            } else {
                E = onE ? onE : 4;
                G = trans ? E : (E == 4 ? 5 : 4);
            }
        }
    }

    // Needs no markable bond, so SLN gets a configuration even where an end has only an implicit
    // neighbour. Each end reverses the flag when its chosen bond stands later in the text than the
    // end's other bond or, lacking one, than the end atom.
    bool flag = trans;
    if (e != -1 && BondPosition(e) > (v >= 0 ? BondPosition(v) : AtomPosition(h)))
        flag = !flag;
    if (g != -1 && BondPosition(g) > (x >= 0 ? BondPosition(x) : AtomPosition(t)))
        flag = !flag;
    piece.slnStereo = flag ? "[S=N]" : "[S=I]";
}

// ---------------------------------------------------------------------------------------------
// LineNotationMol's writers

namespace {

// The hydrogen atom that a two-bond phosphane, arsane or sulfur centre had drawn for its wedge
// (a plain hydrogen, singly bonded to a centre of three bonds whose ordering holds a lone pair):
// the atom that a text gives as "[P@@H]" and the opening of the text drew. -1 when it is none.
int DrawnCentreHydrogen(const LineNotationMol& mol, int h)
{
    // A hydrogen with an isotope, charge, map number or label of its own stays an atom, since a
    // plain hydrogen count could not hold these.
    const LineNotationAtom& a = mol.atoms[static_cast<std::size_t>(h)];
    if (a.element != 1 || a.isotope != 0 || a.charge != 0 || a.aaMap >= 0 || !a.label.empty() ||
        !a.elementList.empty() || a.bonds.size() != 1)
        return -1;
    const int b = a.bonds.front();
    if (b < 0 || b >= static_cast<int>(mol.bonds.size()))
        return -1;
    const LineNotationBond& bond = mol.bonds[static_cast<std::size_t>(b)];
    // A marked or query bond, or one with a ring condition, would be lost together with the atom.
    if (bond.type != LineNotationBond::kSingle || bond.topology != LineNotationBond::kTopologyUnspecified)
        return -1;
    const int c = bond.atom1 == h ? bond.atom2 : bond.atom1;
    if (c < 0 || c >= static_cast<int>(mol.atoms.size()))
        return -1;
    const LineNotationAtom& centre = mol.atoms[static_cast<std::size_t>(c)];
    const int e = centre.element;
    // The centre must hold no implicit hydrogen yet, as folding sets its count to 1. Requiring
    // exactly one -1 and one entry for this bond makes both searches in the folding step succeed.
    if ((e != 15 && e != 33 && e != 16 && e != 34) || centre.geometry != 7 || centre.hCount > 0 ||
        centre.bonds.size() != 3 || centre.bondOrdering.size() != 4 ||
        std::count(centre.bondOrdering.begin(), centre.bondOrdering.end(), -1) != 1 ||
        std::count(centre.bondOrdering.begin(), centre.bondOrdering.end(), b) != 1)
        return -1;
    return c;
}

// The model with each drawn centre hydrogen folded back into its centre, as the implicit
// hydrogen that the ordering puts after the lone pair; null when there is none.
std::unique_ptr<LineNotationMol> WithDrawnCentreHydrogensFolded(const LineNotationMol& mol)
{
    const int na = static_cast<int>(mol.atoms.size());
    std::vector<int> centreOf(static_cast<std::size_t>(na), -1);
    bool any = false;
    std::vector<int> drawnAt(static_cast<std::size_t>(na), 0);
    for (int h = 0; h < na; ++h)
        if (const int c = DrawnCentreHydrogen(mol, h); c >= 0) {
            centreOf[static_cast<std::size_t>(h)] = c;
            ++drawnAt[static_cast<std::size_t>(c)];
        }
    // A centre with two such hydrogens is no stereocentre, and one implicit hydrogen would lose
    // the other: both stay atoms.
    for (int h = 0; h < na; ++h) {
        int& c = centreOf[static_cast<std::size_t>(h)];
        if (c >= 0 && drawnAt[static_cast<std::size_t>(c)] != 1)
            c = -1;
        any = any || c >= 0;
    }
    if (!any)
        return nullptr;
    // Works on a copy, so the caller's molecule keeps its drawn hydrogens.
    auto folded = std::make_unique<LineNotationMol>(mol);
    // During folding -2 marks what is to go. The renumbering below then turns it into -1 and gives
    // the rest consecutive numbers: four atoms without the second become 0, -1, 1, 2.
    std::vector<int> atomMap(static_cast<std::size_t>(na), -1);
    std::vector<int> bondMap(mol.bonds.size(), -1);
    for (int h = 0; h < na; ++h) {
        const int c = centreOf[static_cast<std::size_t>(h)];
        if (c < 0)
            continue;
        const int b = mol.atoms[static_cast<std::size_t>(h)].bonds.front();
        LineNotationAtom& centre = folded->atoms[static_cast<std::size_t>(c)];
        std::vector<int>& ordering = centre.bondOrdering;
        const auto hydrogen = std::find(ordering.begin(), ordering.end(), b) - ordering.begin();
        // Must be looked up before the hydrogen's own entry becomes -1 too, or the search could
        // find that one instead.
        const auto lonePair = std::find(ordering.begin(), ordering.end(), -1) - ordering.begin();
        *(ordering.begin() + hydrogen) = -1;
        // The two places of -1 read as the lone pair and then the hydrogen: a hydrogen drawn
        // before the lone pair changes places with it, and its two bonds keep the parity.
        if (hydrogen < lonePair) {
            // The entries b, -1, p, q become -1, -1, q, p. Reading the first place as the lone
            // pair instead of the hydrogen is one exchange, and swapping p and q is a second, so
            // the handedness is unchanged.
            std::vector<int*> others;
            for (int& entry : ordering)
                if (entry != -1)
                    others.push_back(&entry);
            if (others.size() == 2)
                std::swap(*others[0], *others[1]);
        }
        centre.hCount = 1;
        std::erase(centre.bonds, b);
        bondMap[static_cast<std::size_t>(b)] = -2;
        atomMap[static_cast<std::size_t>(h)] = -2;
    }
    // Renumber what stays; the hydrogens' places in double-bond neighbour lists become implicit.
    int next = 0;
    for (int& to : atomMap)
        to = to == -2 ? -1 : next++;
    next = 0;
    for (int& to : bondMap)
        to = to == -2 ? -1 : next++;
    // A removed bond becomes -1, which orderings and neighbour lists read as an implicit place.
    // Values that are negative or out of range already pass through unchanged.
    const auto remapBond = [&](int b) {
        return b >= 0 && b < static_cast<int>(bondMap.size()) ? bondMap[static_cast<std::size_t>(b)] : b;
    };
    // Boundaries are counts of the atoms or bonds before them, so each one drops by the number
    // removed ahead of it: an end of 5 with atom 2 gone becomes 4. A negative boundary means unset
    // and stays so.
    const auto keptBefore = [](const std::vector<int>& map, int count) {
        if (count < 0)
            return count;
        int kept = 0;
        for (int i = 0; i < count && i < static_cast<int>(map.size()); ++i)
            kept += map[static_cast<std::size_t>(i)] >= 0 ? 1 : 0;
        return kept;
    };
    std::vector<LineNotationAtom> atoms;
    for (int i = 0; i < na; ++i) {
        if (atomMap[static_cast<std::size_t>(i)] < 0)
            continue;
        // Taken from the copy and not from mol, because the centres there already have their new
        // ordering and hydrogen count.
        LineNotationAtom a = folded->atoms[static_cast<std::size_t>(i)];
        a.index = atomMap[static_cast<std::size_t>(i)];
        for (int& b : a.bonds)
            b = remapBond(b);
        for (int& b : a.bondOrdering)
            b = remapBond(b);
        // Rebuilt because the keys are bond numbers. A removed bond is left out so that it does
        // not turn up under the key -1.
        std::map<int, int> rings;
        for (const auto& [b, ring] : a.bondRings)
            if (remapBond(b) >= 0)
                rings[remapBond(b)] = ring;
        a.bondRings = rings;
        atoms.push_back(std::move(a));
    }
    std::vector<LineNotationBond> bonds;
    for (std::size_t i = 0; i < folded->bonds.size(); ++i) {
        if (bondMap[i] < 0)
            continue;
        LineNotationBond b = folded->bonds[i];
        b.index = bondMap[i];
        // A removed hydrogen had a single bond, which goes with it, so a bond that stays does not
        // point to a removed atom.
        b.atom1 = b.atom1 >= 0 && b.atom1 < na ? atomMap[static_cast<std::size_t>(b.atom1)] : b.atom1;
        b.atom2 = b.atom2 >= 0 && b.atom2 < na ? atomMap[static_cast<std::size_t>(b.atom2)] : b.atom2;
        for (int& n : b.neighbours)
            n = remapBond(n);
        bonds.push_back(std::move(b));
    }
    // Replaced only after both new lists are complete, since the loops above still read the old
    // ones.
    folded->atoms = std::move(atoms);
    folded->bonds = std::move(bonds);
    folded->reactantEnd = keptBefore(atomMap, mol.reactantEnd);
    folded->productStart = keptBefore(atomMap, mol.productStart);
    folded->reactantBondEnd = keptBefore(bondMap, mol.reactantBondEnd);
    folded->productBondStart = keptBefore(bondMap, mol.productBondStart);
    for (int& start : folded->componentAtomStarts)
        start = keptBefore(atomMap, start);
    for (int& start : folded->componentBondStarts)
        start = keptBefore(bondMap, start);
    return folded;
}

}  // namespace

// The folded copy lives until the return inside the if has built its string, which covers the
// Linearizer that points to it. The text can fail with ffTextError when ring numbers run out. A
// null symbolFor is allowed and leaves the symbols to the label and the periodic table.
std::string LineNotationMol::AsSMILES(bool canonical, std::string (*symbolFor)(int)) const
{
    // "[P@@H]" opened as a drawing comes back as "[P@@H]", not as "[P@@]([H])".
    if (const std::unique_ptr<LineNotationMol> folded = WithDrawnCentreHydrogensFolded(*this))
        return Linearizer(folded.get(), SMILES, canonical, symbolFor).str(SMILES);
    return Linearizer(this, SMILES, canonical, symbolFor).str(SMILES);
}

// Uses the non-canonical walk and writes drawn hydrogens as the atoms they are, without the
// folding done for SMILES.
std::string LineNotationMol::AsSLN() const { return Linearizer(this, SLN, false, nullptr).str(SLN); }
