#pragma once
// The older byte form of a molecule and of its R-group table, still embedded in the serialized
// connection tables of early format versions. One routine per record serves both directions:
// every field goes through an operator that writes it when the stream writes and reads it into
// the same variable when the stream reads; reading then stores the variables into the object.
//
// Writing refuses a count or an atom index wider than its field with std::runtime_error
// "Serialization overflow" rather than cut it. Reading checks every kind, count and atom index
// against what was read before and refuses with std::runtime_error ("Bad mol format ..."); a
// stream that ends early throws the stream's own error. A molecule that fails to read is left
// empty, an R-group table cleared.

#include <vector>

class qkBinaryStream;
class vrAtom;
class vrBond;
class vrConstraint;
class vrMolecule;
class vrRGroup;
class vrRGroupTable;
class vrSet;
class vrSuperatom;

// Counts, flags, name, atoms and bonds by kind, constraints and the R-group table. Atoms of
// every kind carry only the atom record here: a superatom comes back empty, a query atom plain.
void vrSerializeMolecule(vrMolecule& mol, qkBinaryStream& stream);
// Element, radical, valence override, charge, isotope, flags, enhanced stereo (only when the
// stream has declared a "Molecule" version above 1), coordinates and label.
void vrSerializeAtom_Base(vrAtom& atom, qkBinaryStream& stream);
// The atom record, the links and the inner molecule (the form of R-group values).
void vrSerializeAtom(vrSuperatom& atom, qkBinaryStream& stream);
// Both atoms, bond code, drawn stereo, reaction-centre mark and flags.
void vrSerializeBond_Base(vrBond& bond, qkBinaryStream& stream);
// Type, basis atoms and range, with the flag and atom set where the type has them; the text
// is not part of the record.
void vrSerializeConstraint(vrConstraint& constraint, qkBinaryStream& stream);
// Attachment count, values and their tags. A value whose link count is not the attachment
// count throws "R-value has unexpected number of attachment points".
void vrSerializeRGroup(vrRGroup& group, qkBinaryStream& stream);
// Groups and labels; the labels come back numbered 0, 1, 2 ... in their written order.
void vrSerializeRGroupTable(vrRGroupTable& table, qkBinaryStream& stream);

// A 16-bit count and the sets in their stream form.
void qkSerializeVector_Ext(qkBinaryStream& stream, std::vector<vrSet>& sets);
// A set in its stream form (with its size), in either direction.
qkBinaryStream& operator<=(qkBinaryStream& stream, vrSet& set);
