#include "vrOldSerialization.h"

#include "qkBinaryStream.h"
#include "vrConstraint.h"
#include "vrDelocAtom.h"
#include "vrMolecule.h"
#include "vrQueryAtom.h"
#include "vrRGroupTable.h"
#include "vrSet.h"
#include "vrSuperatom.h"
#include "vrVarAttachAtom.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

// R-group values hold molecules that may hold R-group tables again: each level costs a few
// frames of stack, so outside data may not nest without end.
constexpr int kMaxNesting = 64;

const char kOverflow[] = "Serialization overflow";
const char kUnknownType[] = "Bad mol format (unknown type) ";
const char kBadAtomIndex[] = "Bad mol format (atom index out of range)";
const char kTooManyLabels[] = "Bad mol format (more R labels than R-groups)";
const char kTooDeep[] = "Bad mol format (nested too deeply)";

[[noreturn]] void Fail(const std::string& text) { throw std::runtime_error(text); }

// A count or index through a field of type T; writing refuses a value the field cannot hold.
template <class T>
void OldField(qkBinaryStream& stream, int& value)
{
    if (stream.IsWriting() &&
        (value < static_cast<long long>(std::numeric_limits<T>::min()) ||
         value > static_cast<long long>(std::numeric_limits<T>::max())))
        Fail(kOverflow);
    qkBinaryStream_T<T>(stream) <= value;
}

// A value written from the object's field cut to the width of T, and read back extended.
template <class T, class V>
void Truncated(qkBinaryStream& stream, V& value)
{
    qkBinaryStream_T<T>(stream) <= value;
}

// An atom index read: an atom of a molecule of n atoms, or -1 (none) where that is allowed.
void CheckAtomIndex(int index, int n, bool noneAllowed = true)
{
    if (index < (noneAllowed ? -1 : 0) || index >= n)
        Fail(kBadAtomIndex);
}

void CheckAtomSet(const vrSet& atoms, int n)
{
    if (!atoms.IsEmpty() && atoms.LastMem() >= n)
        Fail(kBadAtomIndex);
}

void CheckDepth(int depth)
{
    if (depth > kMaxNesting)
        Fail(kTooDeep);
}

// The object of a kind read from the stream, before its record is read.
std::unique_ptr<vrAtom> MakeAtomOfKind(int kind)
{
    switch (kind) {
    case 1:
        return std::unique_ptr<vrAtom>(vrMolecule::MakeAtom(0, 0.0, 0.0, 0.0));
    case 2:
        return std::unique_ptr<vrAtom>(vrMolecule::MakeQueryAtom(0));
    case 3:
        return std::make_unique<vrSuperatom>();
    case 4:
        return std::make_unique<vrDelocAtom>();
    case 11:
        return std::make_unique<vrVarAttachAtom>();
    default:
        Fail(kUnknownType + std::to_string(kind));
    }
}

std::unique_ptr<vrBond> MakeBondOfKind(int kind)
{
    switch (kind) {
    case 5:
        return std::unique_ptr<vrBond>(vrMolecule::MakeBond(-1, -1, 0));
    case 6:
        return std::unique_ptr<vrBond>(vrMolecule::MakeQueryBond());
    default:
        Fail(kUnknownType + std::to_string(kind));
    }
}

// The kind byte before an atom or bond record: the object's class when writing (an empty slot
// or the base class has none), the kind read otherwise.
int Kind(qkBinaryStream& stream, const vrObject* object)
{
    int kind = 0;
    if (stream.IsWriting()) {
        kind = object ? object->ObjType() : 0;
        if (kind == 0)
            Fail(kUnknownType);
    }
    Truncated<uint8_t>(stream, kind);
    return kind;
}

void SerializeMolecule(vrMolecule& mol, qkBinaryStream& stream, int depth);
void SerializeRGroupTable(vrRGroupTable& table, qkBinaryStream& stream, int depth);

void SerializeSuperatom(vrSuperatom& atom, qkBinaryStream& stream, int depth)
{
    vrSerializeAtom_Base(atom, stream);
    std::vector<vrSuperatom::Link> links = atom.GetLinks();
    int count = static_cast<int>(links.size());
    int anchor = atom.GetAnchor();
    OldField<uint8_t>(stream, count);
    OldField<int16_t>(stream, anchor);
    // A read superatom has exactly the links written: links left from before would name atoms
    // of the inner molecule that the read replaces.
    links.resize(static_cast<size_t>(count));
    for (vrSuperatom::Link& link : links) {
        OldField<int16_t>(stream, link.internalAnchor);
        OldField<int16_t>(stream, link.externalConnection);
        OldField<int16_t>(stream, link.internalConnection);
    }
    SerializeMolecule(atom.GetInnerMolecule(), stream, depth + 1);
    if (stream.IsReading()) {
        // The outer atoms belong to a molecule this record does not hold: only their form is
        // checked; the inner ones must lie in the inner molecule just read.
        const int inner = atom.GetInnerMolecule().GetNA();
        CheckAtomIndex(anchor, std::numeric_limits<int>::max());
        for (const vrSuperatom::Link& link : links) {
            CheckAtomIndex(link.externalConnection, std::numeric_limits<int>::max());
            CheckAtomIndex(link.internalAnchor, inner);
            CheckAtomIndex(link.internalConnection, inner);
        }
        atom.SetAnchor(anchor);
        atom.GetLinks() = std::move(links);
    }
}

void SerializeRGroup(vrRGroup& group, qkBinaryStream& stream, int depth)
{
    int attachments = group.GetAttachmentCount();
    int values = group.NumValues();
    OldField<uint8_t>(stream, attachments);
    OldField<uint16_t>(stream, values);
    if (stream.IsWriting()) {
        for (int v = 0; v < values; ++v)
            SerializeSuperatom(const_cast<vrSuperatom&>(group.GetValue(v)), stream, depth);
        OldField<uint16_t>(stream, values);
        for (int v = 0; v < values; ++v) {
            unsigned long tag = group.GetTag(v);
            Truncated<uint32_t>(stream, tag);
        }
        return;
    }

    group.Unload();
    group.SetAttachmentCount(attachments);
    // Values and tags grow as they are read, so a count costs nothing until its data is there.
    std::vector<std::unique_ptr<vrSuperatom>> read;
    for (int v = 0; v < values; ++v) {
        read.push_back(std::make_unique<vrSuperatom>());
        SerializeSuperatom(*read.back(), stream, depth);
    }
    int tagCount = 0;
    OldField<uint16_t>(stream, tagCount);
    std::vector<unsigned long> tags;
    for (int t = 0; t < tagCount; ++t) {
        unsigned long tag = 0;
        Truncated<uint32_t>(stream, tag);
        tags.push_back(tag);
    }
    tags.resize(read.size(), 0);
    // Copied: taking a value over would keep only its inner molecule and links.
    for (size_t v = 0; v < read.size(); ++v)
        group.AddValue(*read[v], tags[v], kCopyOwnership);
}

void ReadOrWriteRGroupTable(vrRGroupTable& table, qkBinaryStream& stream, int depth)
{
    stream.ReadOrWriteFormatVersion("vrRGroupTable", 1);
    std::vector<vrSet> reserved;
    qkSerializeVector_Ext(stream, reserved);

    int groups = table.NumRGroups();
    OldField<uint16_t>(stream, groups);
    if (stream.IsWriting()) {
        for (int g = 0; g < groups; ++g)
            SerializeRGroup(table.GetRGroup(g), stream, depth);
    } else {
        std::vector<vrRGroup> read;
        for (int g = 0; g < groups; ++g) {
            read.emplace_back();
            SerializeRGroup(read.back(), stream, depth);
        }
        table.SetNumRGroups(static_cast<unsigned>(groups));
        for (int g = 0; g < groups; ++g)
            table.GetRGroup(g).swap(read[static_cast<size_t>(g)]);
    }

    std::vector<std::string> labels;
    for (const auto& [internal, label] : table.GetLabels())
        labels.push_back(label);
    int labelCount = static_cast<int>(labels.size());
    OldField<uint8_t>(stream, labelCount);
    labels.resize(static_cast<size_t>(labelCount));
    for (std::string& label : labels)
        stream <= label;
    if (stream.IsReading()) {
        // Every label must name a group: a number beyond the groups would be looked up there.
        if (labelCount > groups)
            Fail(kTooManyLabels);
        for (int i = 0; i < labelCount; ++i)
            table.SetLabel(i, labels[static_cast<size_t>(i)]);
    }

    int entries = 0;
    OldField<uint8_t>(stream, entries);
    for (int e = 0; e < entries; ++e) {
        int unused = 0;
        vrSet first;
        vrSet second;
        OldField<uint16_t>(stream, unused);
        stream <= first;
        stream <= second;
    }
    stream.Mark(">");
}

// Writing runs the record's routine; reading empties the object before, and again when the
// read fails, so that nothing half-read is left.
template <class Routine, class Empty>
void EmptiedOnFailure(qkBinaryStream& stream, Routine routine, Empty empty)
{
    if (stream.IsWriting()) {
        routine();
        return;
    }
    empty();
    try {
        routine();
    } catch (...) {
        empty();
        throw;
    }
}

void SerializeRGroupTable(vrRGroupTable& table, qkBinaryStream& stream, int depth)
{
    EmptiedOnFailure(
        stream, [&] { ReadOrWriteRGroupTable(table, stream, depth); }, [&] { table.Clear(); });
}

void ReadOrWriteMolecule(vrMolecule& mol, qkBinaryStream& stream, int depth)
{
    const bool reading = stream.IsReading();
    stream.ReadOrWriteFormatVersion("vrMolecule", 2);
    int atoms = mol.GetNA();
    int bonds = mol.GetNB();
    uint32_t flags = mol.GetFlags().GetWord();
    std::string name = mol.GetName();
    OldField<uint16_t>(stream, atoms);
    OldField<uint16_t>(stream, bonds);
    Truncated<uint32_t>(stream, flags);
    stream <= name;

    // Read objects are kept aside until all are there, so a count costs nothing before its data.
    std::vector<std::unique_ptr<vrAtom>> readAtoms;
    for (int i = 0; i < atoms; ++i) {
        vrAtom* atom = reading ? nullptr : mol.GetAtom(i);
        const int kind = Kind(stream, atom);
        if (reading) {
            readAtoms.push_back(MakeAtomOfKind(kind));
            atom = readAtoms.back().get();
        }
        vrSerializeAtom_Base(*atom, stream);
    }
    std::vector<std::unique_ptr<vrBond>> readBonds;
    for (int i = 0; i < bonds; ++i) {
        vrBond* bond = reading ? nullptr : mol.GetBond(i);
        const int kind = Kind(stream, bond);
        if (reading) {
            readBonds.push_back(MakeBondOfKind(kind));
            bond = readBonds.back().get();
        }
        vrSerializeBond_Base(*bond, stream);
        if (reading) {
            CheckAtomIndex(bond->GetAtom1(), atoms, false);
            CheckAtomIndex(bond->GetAtom2(), atoms, false);
        }
    }

    int constraints = static_cast<int>(mol.GetConstraints().size());
    OldField<uint8_t>(stream, constraints);
    std::vector<vrConstraint> readConstraints;
    for (int c = 0; c < constraints; ++c) {
        if (!reading) {
            vrSerializeConstraint(mol.GetConstraints()[static_cast<size_t>(c)], stream);
            continue;
        }
        readConstraints.emplace_back(static_cast<vrConstraint::ConstraintType>(0));
        vrConstraint& constraint = readConstraints.back();
        vrSerializeConstraint(constraint, stream);
        for (int b = 0; b < 4; ++b)
            CheckAtomIndex(constraint.GetBasis(b), atoms);
        CheckAtomSet(constraint.GetAtoms(), atoms);
    }

    if (reading) {
        mol.SetAtomListSize(atoms);
        for (int i = 0; i < atoms; ++i)
            mol.ReplaceAtom(i, readAtoms[static_cast<size_t>(i)].release());
        mol.SetBondListSize(bonds);
        for (int i = 0; i < bonds; ++i)
            mol.ReplaceBond(i, readBonds[static_cast<size_t>(i)].release());
        for (const vrConstraint& c : readConstraints)
            mol.AddConstraint(c);
    }

    bool hasTable = mol.PeekRGroupTable() != nullptr;
    stream <= hasTable;
    if (hasTable)
        SerializeRGroupTable(mol.GetRGroupTable(), stream, depth);

    if (reading) {
        mol.Modified();
        mol.GetFlags().SetWord(flags);
        mol.SetName(name);
    }
}

void SerializeMolecule(vrMolecule& mol, qkBinaryStream& stream, int depth)
{
    CheckDepth(depth);
    EmptiedOnFailure(
        stream, [&] { ReadOrWriteMolecule(mol, stream, depth); }, [&] { mol.Empty(); });
}

}  // namespace

void vrSerializeMolecule(vrMolecule& mol, qkBinaryStream& stream) { SerializeMolecule(mol, stream, 0); }

void vrSerializeAtom_Base(vrAtom& atom, qkBinaryStream& stream)
{
    int element = atom.GetElement();
    int radical = atom.GetRadical();
    int valenceOverride = atom.GetValenceOverride();
    int reserved = 0;
    int charge = atom.GetCharge();
    // The abundance beside the mass number is not written; a read word is kept whole.
    uint32_t isotope = stream.IsWriting() ? atom.GetIsotope() & 0xFFFFu : 0;
    uint32_t flags = atom.GetFlags().GetWord();
    int stereoType = atom.GetEnhancedStereoType();
    int stereoGroup = atom.GetEnhancedStereoGroup();
    vrPoint3D pos = atom.GetPos();
    std::string label = atom.GetLabel();

    Truncated<uint8_t>(stream, element);
    Truncated<uint8_t>(stream, radical);
    Truncated<uint8_t>(stream, valenceOverride);
    Truncated<int8_t>(stream, reserved);
    Truncated<int8_t>(stream, charge);
    Truncated<uint32_t>(stream, isotope);
    Truncated<uint32_t>(stream, flags);
    // Enhanced stereo exists only in streams whose "Molecule" layout is later than 1.
    const std::optional<int> layout = stream.GetDeclaredVersion("Molecule");
    const bool withStereo = layout && *layout > 1;
    if (withStereo) {
        Truncated<uint8_t>(stream, stereoType);
        if (stereoType == 3 || stereoType == 4)
            Truncated<uint32_t>(stream, stereoGroup);
    }
    Truncated<double>(stream, pos.x);
    Truncated<double>(stream, pos.y);
    Truncated<double>(stream, pos.z);
    stream <= label;

    if (stream.IsWriting())
        return;
    atom.SetElement(element);
    atom.SetRadical(radical);
    atom.SetValenceOverride(valenceOverride);
    atom.SetCharge(charge);
    atom.SetIsotope(isotope);
    atom.GetFlags().SetWord(flags);
    if (withStereo) {
        atom.SetEnhancedStereoType(stereoType);
        if (stereoType == 3 || stereoType == 4)
            atom.SetEnhancedStereoGroup(stereoGroup);
    }
    atom.SetPos(pos);
    if (label != atom.GetLabel())
        atom.SetLabel(label);
}

void vrSerializeAtom(vrSuperatom& atom, qkBinaryStream& stream) { SerializeSuperatom(atom, stream, 0); }

void vrSerializeBond_Base(vrBond& bond, qkBinaryStream& stream)
{
    int first = bond.GetAtom1();
    int second = bond.GetAtom2();
    int code = bond.GetCode();
    int drawn = bond.GetGStereo();
    int centre = bond.GetRxnCenter();
    uint32_t flags = bond.GetFlags().GetWord();
    OldField<int16_t>(stream, first);
    OldField<int16_t>(stream, second);
    Truncated<uint8_t>(stream, code);
    Truncated<uint8_t>(stream, drawn);
    Truncated<uint8_t>(stream, centre);
    Truncated<uint32_t>(stream, flags);
    if (stream.IsWriting())
        return;
    bond.SetAtom1(first);
    bond.SetAtom2(second);
    bond.SetCode(code);
    bond.SetGStereo(drawn, -1);
    bond.SetRxnCenter(centre);
    bond.GetFlags().SetWord(flags);
}

void vrSerializeConstraint(vrConstraint& constraint, qkBinaryStream& stream)
{
    int type = constraint.GetType();
    int basis[4];
    for (int b = 0; b < 4; ++b)
        basis[b] = constraint.GetBasis(b);
    double low = constraint.GetMin();
    double high = constraint.GetMax();
    bool flag = constraint.GetIgnoreUnconnectedAtoms();
    vrSet atoms = constraint.GetAtoms();

    Truncated<int8_t>(stream, type);
    for (int& b : basis)
        OldField<int16_t>(stream, b);
    Truncated<double>(stream, low);
    Truncated<double>(stream, high);
    if (type == vrConstraint::kExclusionSphere)
        stream <= flag;
    const bool withAtoms =
        type == vrConstraint::kAtomSet2 || type == vrConstraint::kAtomSet1 || type == vrConstraint::kExclusionSphere;
    if (withAtoms)
        stream <= atoms;
    if (stream.IsWriting())
        return;

    // The type is fixed at construction: the constraint is rebuilt, keeping its text and
    // whatever the record does not hold for the type read.
    vrConstraint read(static_cast<vrConstraint::ConstraintType>(type));
    for (int b = 0; b < 4; ++b)
        read.SetBasis(b, basis[b]);
    read.SetRange(low, high);
    read.SetIgnoreUnconnectedAtoms(flag);
    read.SetAtoms(atoms);
    read.SetText(constraint.GetText());
    constraint = read;
}

void vrSerializeRGroup(vrRGroup& group, qkBinaryStream& stream) { SerializeRGroup(group, stream, 0); }

void vrSerializeRGroupTable(vrRGroupTable& table, qkBinaryStream& stream) { SerializeRGroupTable(table, stream, 0); }

void qkSerializeVector_Ext(qkBinaryStream& stream, std::vector<vrSet>& sets)
{
    int count = static_cast<int>(std::min<size_t>(sets.size(), 0x7FFFFFFF));
    OldField<uint16_t>(stream, count);
    if (stream.IsWriting()) {
        for (vrSet& set : sets)
            stream << set;
        return;
    }
    sets.clear();
    for (int i = 0; i < count; ++i) {
        sets.emplace_back();
        stream >> sets.back();
    }
}

qkBinaryStream& operator<=(qkBinaryStream& stream, vrSet& set)
{
    return stream.IsReading() ? stream >> set : stream << set;
}
