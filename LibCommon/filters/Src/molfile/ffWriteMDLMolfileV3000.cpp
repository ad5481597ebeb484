// The V3000 CTAB block: atoms, bonds, link nodes, S-groups, 3D objects and collections, every
// logical line split with continuation marks; and the V3000 R-group blocks.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "ffMDL.h"
#include "ffMDLWriterInternal.h"
#include "ffUtils.h"
#include "ffWriteMDLMolfile.h"

namespace {

// Gives a coordinate with six decimals and never a negative zero, so -0.0000001 becomes 0.000000.
std::string Fixed6(double value)
{
    // Sized by the value: a huge coordinate has hundreds of digits, and a cut one would read
    // back as another number.
    const int length = std::snprintf(nullptr, 0, "%.6f", value);
    // The extra character is room for the terminating null that snprintf writes; the resize below
    // takes it off again. The max keeps a negative error result from turning into a huge size.
    std::string text(static_cast<std::size_t>(std::max(length, 0)) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.6f", value);
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    // With no digit from 1 to 9 the printed value is zero, so a leading minus sign came from
    // rounding or from -0.0 and is dropped.
    if (text.find_first_of("123456789") == std::string::npos && text[0] == '-')
        text.erase(0, 1);
    return text;
}

// Six significant digits, not six decimals: 1234567 gives 1.23457e+06. The exponent form bounds
// the length, so unlike Fixed6 a fixed buffer is enough for every double.
std::string General6(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

std::string N(int value) { return std::to_string(value); }

// The value in quotes, inner quotes doubled and line breaks (which would end the line early)
// written as blanks.
std::string QuotedV3000(const std::string& value)
{
    std::string quoted = "\"";
    for (const char c : value) {
        // Each character is handled by itself, so a CR LF pair becomes two blanks.
        if (c == '\r' || c == '\n')
            quoted += ' ';
        else if (c == '"')
            quoted += "\"\"";
        else
            quoted += c;
    }
    quoted += '"';
    return quoted;
}

// Appends a counted list with its leading blank, so {3, 5, 8} under ATOMS gives " ATOMS=(3 3 5
// 8)", the first 3 being the count. An empty set leaves the line untouched.
template <class Set>
void WriteOneSet(std::string& line, const char* key, const Set& set)
{
    if (set.empty())
        return;
    line += std::string(" ") + key + "=(" + N(static_cast<int>(set.size()));
    for (const auto& member : set) {
        // The choice must be made at compile time: N takes no string, and for an int member the
        // expression " " + member would compile as pointer arithmetic instead of joining text.
        if constexpr (std::is_same_v<typename Set::value_type, std::string>)
            line += " " + member;
        else
            line += " " + N(member);
    }
    line += ")";
}

// The same form as WriteOneSet, but an empty list would give "=(0)", so SGroupLine tests for
// emptiness before each call.
std::string NumberList(const char* key, const std::vector<int>& list)
{
    std::string text = std::string(" ") + key + "=(" + N(static_cast<int>(list.size()));
    for (int value : list)
        text += " " + N(value);
    return text + ")";
}

// The fields up to the map number are positional and must all be present in this order. The
// keywords after them are left out when the field holds its default.
std::string AtomLine(const MDLConnTabAtom& atom)
{
    std::string line = N(atom.number) + " ";
    // A non-empty atom list takes the place of the symbol. Excluding C and N gives "NOT [C,N]" in
    // quotes; the plain list [C,N] has no blank and stays bare.
    if (atom.atomList && !atom.atomList->empty()) {
        // A NOT list is one quoted value, so that it is not read as two.
        std::string list = atom.atomListNot ? "NOT [" : "[";
        const std::vector<std::string> symbols = mdlwrite::MDLSymbols(*atom.atomList);
        for (std::size_t i = 0; i < symbols.size(); ++i)
            list += (i == 0 ? "" : ",") + symbols[i];
        list += "]";
        if (atom.atomListNot)
            AddV3000String(line, list);
        else
            line += list;
    } else if (atom.symbol == "NOT") {
        // Unquoted, the word would begin an excluded-element list.
        line += QuotedV3000(atom.symbol);
    } else {
        AddV3000String(line, atom.symbol);
    }
    line += " " + Fixed6(atom.x) + " " + Fixed6(atom.y) + " " + Fixed6(atom.z) + " " + N(atom.mapNumber);
    if (atom.charge != 0)
        line += " CHG=" + N(atom.charge);
    if (atom.radical != 0)
        line += " RAD=" + N(atom.radical);
    if (atom.stereoParity > 0 && atom.stereoParity <= 3)
        line += " CFG=" + N(atom.stereoParity);
    if (atom.mass != 0)
        line += " MASS=" + N(atom.mass);
    // 15 is the V2000 code for a valence of zero. V3000 writes that as -1, because 0 means that no
    // valence was given.
    if (atom.valence != 0)
        line += " VAL=" + N(atom.valence == 15 ? -1 : atom.valence);
    if (atom.hydrogenCount != 0)
        line += " HCOUNT=" + N(atom.hydrogenCount);
    if (atom.stereoCareBox)
        line += " STBOX=1";
    if (atom.inversionRetention == 2 || atom.inversionRetention == 1)
        line += " INVRET=" + N(atom.inversionRetention);
    if (atom.exactChange)
        line += " EXACHG=1";
    if (atom.substitutionCount != 0)
        line += " SUBST=" + N(atom.substitutionCount);
    if (atom.unsaturated)
        line += " UNSAT=1";
    if (atom.ringBondCount != 0)
        line += " RBCNT=" + N(atom.ringBondCount);
    // V2000 uses 3 for an atom that is both the first and the second attachment point; V3000
    // writes this as -1.
    if (atom.attachmentPoint != 0)
        line += " ATTCHPT=" + N(atom.attachmentPoint == 3 ? -1 : atom.attachmentPoint);
    if (atom.rgroup != 0)
        line += " RGROUPS=(1 " + N(atom.rgroup) + ")";
    if (atom.attachmentOrder && !atom.attachmentOrder->empty()) {
        // The count is of values, not of neighbours, and each neighbour brings two. Neighbours 4
        // and 7 with orders 1 and 2 give ATTCHORD=(4 4 1 7 2). A stored id is written in place of
        // the order number.
        line += " ATTCHORD=(" + N(2 * static_cast<int>(atom.attachmentOrder->size()));
        for (const MDLConnTabAtomAttach& attach : *atom.attachmentOrder)
            line += " " + N(attach.neighbour) + " " + (attach.id.empty() ? N(attach.order) : attach.id);
        line += ")";
    }
    return line;
}

std::string BondLine(const MDLConnTabBond& bond)
{
    std::string line = N(bond.number) + " " + N(bond.type) + " " + N(bond.atom1) + " " + N(bond.atom2);
    // Turns V2000 stereo codes into CFG: 1 (up) to 1, 6 (down) to 3, and the "either" codes to 2.
    // Those depend on the bond type, 4 for a single and 3 for a double bond, so a 3 on a single
    // bond writes no CFG.
    if (bond.stereo == 1)
        line += " CFG=1";
    else if ((bond.type == 1 && bond.stereo == 4) || (bond.type == 2 && bond.stereo == 3))
        line += " CFG=2";
    else if (bond.stereo == 6)
        line += " CFG=3";
    if (bond.topology == 2 || bond.topology == 1)
        line += " TOPO=" + N(bond.topology);
    if (bond.reactingCenter != 0)
        line += " RXCTR=" + N(bond.reactingCenter);
    if (bond.stereoCareBox)
        line += " STBOX=1";
    return line;
}

// An attachment point's id as one entry of its list. A V2000 id comes padded to its two columns,
// and a blank or a closing parenthesis would end the entry or the whole list; a quote is doubled,
// as the reader halves doubled quotes in every value.
std::string ListEntry(const std::string& id)
{
    std::string entry;
    for (const char c : id) {
        // No else follows: a quote also passes the next test and is added a second time, which
        // doubles it. The id "A " comes out as A.
        if (c == '"')
            entry += c;
        if (c != ')' && std::isspace(static_cast<unsigned char>(c)) == 0)
            entry += c;
    }
    return entry;
}

// Builds one S-group as a single logical line of any length; AddV3000Line does the splitting. The
// subscript field serves two keywords, MULT for a multiple group and LABEL for the other types, so
// a line never has both.
std::string SGroupLine(const MDLConnTabSGroup& group)
{
    std::string line = N(group.number) + " " + group.GetTypeAsText() + " " + N(group.externalIndex);
    if (!group.atoms.empty())
        line += NumberList("ATOMS", group.atoms);
    if (!group.bonds.empty())
        line += NumberList(group.type == kSGroupData ? "CBONDS" : "XBONDS", group.bonds);
    if (!group.parentAtoms.empty())
        line += NumberList("PATOMS", group.parentAtoms);
    if (group.subtype == kPolymerAlternating)
        line += " SUBTYPE=ALT";
    else if (group.subtype == kPolymerRandom)
        line += " SUBTYPE=RAN";
    else if (group.subtype == kPolymerBlock)
        line += " SUBTYPE=BLO";
    if (group.type == kSGroupMultiple && !group.subscript.empty()) {
        line += " MULT=";
        AddV3000String(line, group.subscript);
    }
    // Zero is a real value here, head to head, so it is written and not skipped like the zeros of
    // other fields. A value outside 0 to 2 writes nothing.
    if (group.type != kSGroupSuperatom && group.type != kSGroupData) {
        if (group.connectivity == 2)
            line += " CONNECT=EU";
        else if (group.connectivity == 1)
            line += " CONNECT=HT";
        else if (group.connectivity == 0)
            line += " CONNECT=HH";
    }
    if (group.parent != 0)
        line += " PARENT=" + N(group.parent);
    if (group.componentNumber != 0)
        line += " COMPNO=" + N(group.componentNumber);
    if (!group.sgroupClass.empty()) {
        line += " CLASS=";
        AddV3000String(line, group.sgroupClass);
    }
    // The correspondence needs four bonds, so one zero among them drops the whole keyword.
    const int* corr = group.crossBondCorrespondence;
    if (corr[0] != 0 && corr[1] != 0 && corr[2] != 0 && corr[3] != 0)
        line += " XBCORR=(4 " + N(corr[0]) + " " + N(corr[1]) + " " + N(corr[2]) + " " + N(corr[3]) + ")";
    if (group.type != kSGroupMultiple && !group.subscript.empty()) {
        line += " LABEL=";
        AddV3000String(line, group.subscript);
    }
    // Four numbers make a bracket, the x and y of its two ends. V3000 wants three points of three
    // coordinates, so each z and the whole third point are zero. An incomplete last group is
    // ignored: ten numbers give two brackets.
    for (std::size_t b = 0; b + 3 < group.bracketCoords.size(); b += 4)
        line += " BRKXYZ=(9 " + Fixed6(group.bracketCoords[b]) + " " + Fixed6(group.bracketCoords[b + 1]) + " 0 " +
            Fixed6(group.bracketCoords[b + 2]) + " " + Fixed6(group.bracketCoords[b + 3]) + " 0 0 0 0)";
    if (group.expanded)
        line += " ESTATE=E";
    for (const MDLExternalConnection& vector : group.externalConnections)
        line += " CSTATE=(4 " + N(vector.bond) + " " + Fixed6(vector.x) + " " + Fixed6(vector.y) + " 0)";
    if (!group.fieldName.empty()) {
        line += " FIELDNAME=";
        AddV3000String(line, group.fieldName);
    }
    if (group.type == kSGroupData)
        line += " FIELDDISP=" + QuotedV3000(mdlwrite::DisplayLine(group));
    if (!group.queryType.empty()) {
        line += " QUERYTYPE=";
        AddV3000String(line, group.queryType);
    }
    if (!group.queryOp.empty()) {
        line += " QUERYOP=";
        AddV3000String(line, group.queryOp);
    }
    // An empty quoted value ends the reader's keywords, and would take the rest of the line with it.
    std::string data;
    // The pieces are joined with nothing between them, so data that was held in several parts goes
    // out as one value.
    for (const std::string& piece : group.fieldData)
        data += piece;
    if (!data.empty()) {
        line += " FIELDDATA=";
        AddV3000String(line, data);
    }
    if (!group.sgroupClass.empty())
        for (const MDLSuperatomAttachmentPoint& point : group.attachmentPoints)
            line += " SAP=(3 " + N(point.atom) + " " + N(point.leavingAtom) + " " + ListEntry(point.id) + ")";
    if (group.bracketStyle == 1)
        line += " BRKTYP=PAREN";
    return line;
}

// The position is the object's number in the block, counted from 1. The O3D references in other
// objects' basis lists rely on that numbering.
std::string FeatureLine(const MDLConnTab3DFeature& feature, int position, int atomRecords)
{
    // The name is always quoted, so that it reads back whole.
    std::string line = N(position) + " " + N(feature.type) + " " + N(feature.color) + " " + QuotedV3000(feature.name) +
        " " + General6(feature.value1) + " " + General6(feature.value2);
    const std::vector<int>& basis = feature.basis;
    if (!basis.empty()) {
        // For this type the list holds two things: its first entry is the basis and the rest go to
        // ALLOW. {5, 8, 9} gives BASIS=(1 5) ALLOW=(2 8 9).
        if (feature.type == -16) {
            line += " BASIS=(1 " + N(basis.front()) + ")";
        } else {
            line += " BASIS=(" + N(static_cast<int>(basis.size()));
            // Atoms and 3D objects share one numbering, with the objects after the atoms. With 20
            // atom records, entry 22 is written as O3D.2.
            for (int entry : basis)
                line += entry > atomRecords ? " O3D." + N(entry - atomRecords) : " " + N(entry);
            line += ")";
        }
    }
    if (feature.type == -16) {
        if (basis.size() >= 2) {
            line += " ALLOW=(" + N(static_cast<int>(basis.size()) - 1);
            for (std::size_t i = 1; i < basis.size(); ++i)
                line += " " + N(basis[i]);
            line += ")";
        }
        if (feature.unconnectedOk)
            line += " UNCONNOK=1";
    }
    if (!feature.text.empty()) {
        line += " COMMENT=";
        AddV3000String(line, feature.text);
    }
    return line;
}

}  // namespace

// Only ASCII letters and digits may stay bare, whatever the locale. Fe and R1 need no quotes; a
// blank, a hyphen, a bracket or a byte above 127 brings them on.
bool V3000StringNeedsQuotes(const std::string& value)
{
    // Unquoted, an empty value would vanish and the next field would be read in its place.
    if (value.empty())
        return true;
    for (const char c : value) {
        const unsigned char byte = static_cast<unsigned char>(c);
        const bool letterOrDigit =
            (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9');
        if (!letterOrDigit)
            return true;
    }
    return false;
}

// Adds no blank before the value, so the caller must have ended the line with a separator or with
// "KEY=".
void AddV3000String(std::string& line, const std::string& value)
{
    if (!V3000StringNeedsQuotes(value)) {
        line += value;
        return;
    }
    line += QuotedV3000(value);
}

// Appends one logical line as one or more physical lines of at most 79 characters before the line
// end: the 7 of the prefix plus 72.
void AddV3000Line(std::string& out, std::string content, const std::string& eol)
{
    // A hyphen at the end of a physical line means that it continues, so content that really ends
    // in one gets a blank after it. A cut takes at most 71 of 73 or more characters, so the hyphen
    // and its blank stay together on the last line.
    if (!content.empty() && content.back() == '-')
        content += ' ';
    while (content.size() > 72) {
        std::size_t cut = 0;
        // Looks backwards for the last blank that fits and cuts after it, so the blank stays in
        // front of the hyphen and the joined parts give the same text. Index 0 is left out, which
        // also lets the unsigned counter end the loop.
        for (std::size_t i = 70; i >= 1; --i)
            if (content[i] == ' ') {
                cut = i + 1;
                break;
            }
        // With no blank to cut at, the text is split inside a word; 71 characters and the hyphen
        // just fill the 72.
        if (cut == 0)
            cut = 71;
        out += "M  V30 " + content.substr(0, cut) + "-" + eol;
        content.erase(0, cut);
    }
    out += "M  V30 " + content + eol;
}

namespace mdlwrite {

std::string V3000Text(const MDLConnTab& table, const std::string& eol)
{
    std::string out = "M  V30 BEGIN CTAB" + eol;
    // The atom and bond counts are the stored ones, while the other two come from the lists. The
    // stored counts must therefore agree with the atoms and bonds written below.
    out += "M  V30 COUNTS " + N(table.atomCount) + " " + N(table.bondCount) + " " +
        N(static_cast<int>(table.sgroups.size())) + " " + N(static_cast<int>(table.features3D.size())) + " " +
        (table.chiral ? "1" : "0") + eol;
    out += "M  V30 BEGIN ATOM" + eol;
    // Link nodes are found while walking the atoms but belong after the bond block, so they are
    // gathered here and added later.
    std::string linkNodes;
    for (const MDLConnTabAtom& atom : table.atoms) {
        AddV3000Line(out, AtomLine(atom), eol);
        if (atom.linkMax > 1) {
            // The repeat range starts at 1, and each outer neighbour is paired with the link atom.
            // Atom 5 with a maximum of 4 between atoms 3 and 7 gives LINKNODE 1 4 2 5 3 5 7; with
            // atom 3 alone it gives LINKNODE 1 4 1 5 3.
            std::string link = "LINKNODE 1 " + N(atom.linkMax) + (atom.linkOuter2 < 1 ? " 1 " : " 2 ") +
                N(atom.number) + " " + N(atom.linkOuter1);
            if (atom.linkOuter2 > 0)
                link += " " + N(atom.number) + " " + N(atom.linkOuter2);
            AddV3000Line(linkNodes, link, eol);
        }
    }
    out += "M  V30 END ATOM" + eol;
    if (!table.bonds.empty()) {
        out += "M  V30 BEGIN BOND" + eol;
        for (const MDLConnTabBond& bond : table.bonds)
            AddV3000Line(out, BondLine(bond), eol);
        out += "M  V30 END BOND" + eol;
    }
    out += linkNodes;
    if (!table.sgroups.empty()) {
        out += "M  V30 BEGIN SGROUP" + eol;
        for (const MDLConnTabSGroup& group : table.sgroups)
            AddV3000Line(out, SGroupLine(group), eol);
        out += "M  V30 END SGROUP" + eol;
    }
    if (!table.features3D.empty()) {
        out += "M  V30 BEGIN OBJ3D" + eol;
        // FeatureLine uses this to tell atoms from objects, so it has to be the length of the atom
        // list.
        const int atomRecords = static_cast<int>(table.atoms.size());
        for (std::size_t f = 0; f < table.features3D.size(); ++f)
            AddV3000Line(out, FeatureLine(table.features3D[f], static_cast<int>(f) + 1, atomRecords), eol);
        out += "M  V30 END OBJ3D" + eol;
    }
    if (!table.collections.empty()) {
        out += "M  V30 BEGIN COLLECTION" + eol;
        for (const MDLConnTabCollection& collection : table.collections) {
            // The name is written as it stands, without quoting, and the sets that are empty leave
            // no trace after it.
            std::string line = collection.name;
            WriteOneSet(line, "ATOMS", collection.atoms);
            WriteOneSet(line, "BONDS", collection.bonds);
            WriteOneSet(line, "SGROUPS", collection.sgroups);
            WriteOneSet(line, "OBJ3DS", collection.objects3D);
            WriteOneSet(line, "MEMBERS", collection.members);
            WriteOneSet(line, "RGROUPS", collection.rgroups);
            AddV3000Line(out, line, eol);
        }
        out += "M  V30 END COLLECTION" + eol;
    }
    return out + "M  V30 END CTAB" + eol;
}

std::string V3000RGroupBlocks(const std::vector<MDLConnTabRGroup>& rgroups,
                              const std::vector<MDLConnTabRGroupLogic>& logic, const std::string& eol)
{
    std::string out;
    // Every group with members under its own number: tables built from trees keep group n at
    // position n and an empty record at 0, tables read from files keep group n at n - 1.
    for (const MDLConnTabRGroup& rgroup : rgroups) {
        // The END line below is joined directly to this text, so it has to finish with a line end
        // of its own.
        const std::string members = RGroupText(rgroup, 0x5F, eol);
        if (members.empty() || rgroup.number < 1)
            continue;
        out += "M  V30 BEGIN RGROUP " + N(rgroup.number) + eol;
        // The first logic entry for the group is used and later ones are ignored. A group without
        // an entry gets no RLOGIC line.
        for (const MDLConnTabRGroupLogic& entry : logic)
            if (entry.rgroup == rgroup.number) {
                out += "M  V30 RLOGIC " + N(entry.thenRgroup) + " " + (entry.restH ? "1" : "0") + " " +
                    entry.occurrence + eol;
                break;
            }
        out += members + "M  V30 END RGROUP" + eol;
    }
    return out;
}

}  // namespace mdlwrite

// The int argument has no effect on the result; the line ending comes from the table itself.
std::string MDLConnTab::ConnTabV3000ToString(int) const { return mdlwrite::V3000Text(*this, EOLText(lineEnding)); }
