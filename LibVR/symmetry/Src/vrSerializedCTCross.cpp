// Cross-fragment properties and the R-group table of the serialized connection table. Groups
// of like records are each packed on their own and written in the order of their bits, so that
// the order in which they were drawn never shows.

#include "vrSerializedCTWriter.h"

#include "vrConstraint.h"
#include "vrDelocAtom.h"
#include "vrGeom3d.h"
#include "vrMolecule.h"
#include "vrMoleculeProperty.h"
#include "vrOldSerialization.h"
#include "vrRGroupTable.h"
#include "vrSuperatom.h"
#include "vrVarAttachAtom.h"

#include "qkBinaryStream.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// A presence bit, then the count and the records shortest first, then by their bytes.
void WriteSortedRecords(vrStreamPacker& packer, std::vector<vrStreamPacker>& records, uint32_t ceiling, int step,
                        bool presenceBit)
{
    if (presenceBit && !packer._Boolean(!records.empty()))
        return;
    packer._Compactly(static_cast<uint32_t>(records.size()), ceiling, step);
    std::sort(records.begin(), records.end(),
              [](vrStreamPacker& a, vrStreamPacker& b) { return BitStreamSorter_sp(a, b); });
    for (vrStreamPacker& r : records)
        packer.Append_Stream(r);
}

// The value of a multiple group in the compact field, when it is a whole number the field holds.
bool IsWholeCount(double value) { return value >= 0.0 && value < 4294967296.0 && std::floor(value) == value; }

// The records of one structure's or one fragment's cross-fragment properties, with what they
// share: the fragment's path (null for the whole structure) and the index ceilings.
class CrossFragmentWriter {
public:
    CrossFragmentWriter(cSerCtiOut& writer, const vrPathThroughStructure* path)
        : m_w(writer)
        , m_path(path)
        , m_atomCeiling(writer.AtomCeiling(path))
        , m_bondCeiling(writer.BondCeiling(path))
    {
    }

    int AtomIndex(const vrMolecule& mol, int atom) const
    {
        return atom < 0 ? -1 : m_w.MI_ComponentAtom_to_CanonicalIndex_W_or_F(mol, atom, m_path);
    }
    vrSet AtomIndices(const vrMolecule& mol, const vrSet& atoms) const
    {
        return m_w.MI_ComponentAtom_to_CanonicalIndex_W_or_F(mol, atoms, m_path);
    }
    vrSet BondIndices(const vrMolecule& mol, const vrSet& bonds) const
    {
        return m_w.MI_ComponentBond_to_CanonicalIndex_W_or_F(mol, bonds, m_path);
    }
    // Every atom of the set was written (on the path, when there is one).
    bool AllWritten(const vrMolecule& mol, const vrSet& atoms) const
    {
        for (int a = atoms.NextMem(-1); a >= 0; a = atoms.NextMem(a))
            if (AtomIndex(mol, a) < 0)
                return false;
        return true;
    }

    // The atoms met in atom records, in the order of their indices for the canonical writer;
    // those not written here are left out.
    std::vector<vrComponentAtom> Written(std::vector<vrComponentAtom>& met) const
    {
        std::vector<vrComponentAtom> atoms;
        for (const vrComponentAtom& a : met)
            if (AtomIndex(*a.m_mol, a.m_index) >= 0)
                atoms.push_back(a);
        met.clear();
        if (m_w.IsCanonical())
            std::stable_sort(atoms.begin(), atoms.end(), [this](const vrComponentAtom& a, const vrComponentAtom& b) {
                return m_w.CanonicalIndexCompare(a, b, m_path);
            });
        return atoms;
    }

    void WriteGeom3d(vrStreamPacker& packer, const vrMolecule& mol, const vrGeom3d& geom) const
    {
        const int g = geom.GetGeometryType();
        const bool references = g == -8 || g == -6 || g == -3 || g == -2 || g == -1;
        const int first = AtomIndex(mol, geom.GetBasis1());
        const int second = AtomIndex(mol, geom.GetBasis2());
        // An object defined on atoms that are not written here lies partly outside.
        if (references && (first < 0 || second < 0))
            return;
        packer.Append_Word(3, static_cast<uint8_t>(g + 8));
        if (references) {
            packer._KnownCeiling(static_cast<uint32_t>(first), static_cast<uint32_t>(m_atomCeiling - 1));
            packer._KnownCeiling(static_cast<uint32_t>(second), static_cast<uint32_t>(m_atomCeiling - 1));
        }
        const bool value = m_w.GetVersion() <= 17 ? (g == -3 || g == -2 || g == -1) : (g != -8 && g != -6);
        if (value)
            packer._Float_32(static_cast<float>(geom.GetValue()));
        if (g == -7)
            vrPackSet(packer, AtomIndices(mol, geom.GetCentroidPoints().GetAtoms()), m_atomCeiling);
        else if (g == -5 || g == -4)
            vrPackSet(packer, AtomIndices(mol, geom.GetAtoms()), m_atomCeiling);
    }

    // Every atom the constraint refers to is written here.
    void WriteConstraint(vrStreamPacker& packer, const vrMolecule& mol, const vrConstraint& constraint) const
    {
        const int c = constraint.GetType();
        const int n = vrConstraint::NumAtomsDefined(c);
        int a[4];
        for (int k = 0; k < 4; ++k)
            a[k] = AtomIndex(mol, constraint.GetBasis(k));
        // The order in which the references were given carries no meaning for these types.
        if (c == vrConstraint::kDihedral) {
            if (a[3] < a[0])
                std::reverse(a, a + 4);
        } else if (c == vrConstraint::kAnglePointPointPoint) {
            if (a[2] < a[0])
                std::swap(a[0], a[2]);
        } else if (c == vrConstraint::kAnglePlanePlane || c == vrConstraint::kAngleLineLine ||
                   c == vrConstraint::kDistancePointPoint) {
            if (a[1] < a[0])
                std::swap(a[0], a[1]);
        }
        packer.Append_Word(3, static_cast<uint8_t>((c + 16) & 7));
        for (int k = 0; k < n; ++k)
            packer._KnownCeiling(static_cast<uint32_t>(a[k]), static_cast<uint32_t>(m_atomCeiling));
        packer._Float_32(static_cast<float>(constraint.GetMin()));
        packer._Float_32(static_cast<float>(constraint.GetMax()));
        if (c == vrConstraint::kExclusionSphere) {
            packer._Boolean(constraint.GetIgnoreUnconnectedAtoms());
            vrPackSet(packer, AtomIndices(mol, constraint.GetAtoms()), m_atomCeiling);
        }
        packer.DoneWriting();
    }

    // With a path: a multiple group over exactly the fragment is the fragment's coefficient,
    // written apart, and a property with an atom off the path lies partly outside.
    bool Considered(const vrMolecule& mol, const vrMoleculeProperty& p) const
    {
        if (!m_path)
            return true;
        if (p.GetType() == vrMoleculeProperty::kMultipleGroup && CoversFragment(p))
            return false;
        return AllWritten(mol, p.GetAtoms());
    }

    bool CoversFragment(const vrMoleculeProperty& p) const
    {
        return m_path && p.GetAtoms().Count() == m_path->NumAtoms() &&
            p.GetBonds().Count() == static_cast<int>(m_path->Bonds().size());
    }

    void WriteProperty(vrStreamPacker& packer, const vrMolecule& mol, const vrMoleculeProperty& p) const
    {
        const int type = p.GetType();
        packer.Append_Word(5, static_cast<uint8_t>(type & 31));
        if (!packer._Boolean(CoversFragment(p))) {
            vrPackSet(packer, AtomIndices(mol, p.GetAtoms()), m_atomCeiling);
            vrPackSet(packer, BondIndices(mol, p.GetBonds()), m_bondCeiling);
        }
        if (type == vrMoleculeProperty::kSRU) {
            if (m_w.IsCanonical()) {
                // Labels are numbered as they are met: the first is "n", then "n1", "n2" ...
                const auto it = m_w.m_sruLabels.emplace(p.GetText(), static_cast<int>(m_w.m_sruLabels.size())).first;
                packer._AsciiString(it->second == 0 ? std::string("n") : "n" + std::to_string(it->second), 2, 2);
            } else {
                packer._AsciiString(p.GetText(), 2, 2);
            }
        } else if (type == vrMoleculeProperty::kMixtureComponent) {
            packer._Compactly(static_cast<uint32_t>(p.GetComponentNumber()), 6, 1);
        } else if (type == vrMoleculeProperty::kMultipleGroup) {
            const double count = p.GetCount();
            if (packer._Boolean(!IsWholeCount(count)))
                packer._Float_32(static_cast<float>(count));
            else
                packer._Compactly(static_cast<uint32_t>(count), 14, 5);
        }
        std::vector<vrStreamPacker> nested;
        for (const auto& inner : p.GetNested())
            if (Considered(mol, *inner)) {
                nested.emplace_back();
                WriteProperty(nested.back(), mol, *inner);
            }
        WriteSortedRecords(packer, nested, 2, 2, false);
        packer.DoneWriting();
    }

    // The canonical writer numbers the labels of repeating units as they are met; they are
    // met here in the order of the brackets' atoms and bonds in the table, so that the order
    // in which the brackets were drawn never decides which label is "n".
    void NumberSruLabels(const std::vector<const vrMolecule*>& molecules) const
    {
        std::vector<std::pair<std::pair<vrSet, vrSet>, const std::string*>> units;
        std::function<void(const vrMolecule&, const vrMoleculePropertyList&)> collect =
            [&](const vrMolecule& mol, const vrMoleculePropertyList& list) {
                for (const auto& p : list) {
                    if (!Considered(mol, *p))
                        continue;
                    if (p->GetType() == vrMoleculeProperty::kSRU)
                        units.push_back(
                            {{AtomIndices(mol, p->GetAtoms()), BondIndices(mol, p->GetBonds())}, &p->GetText()});
                    collect(mol, p->GetNested());
                }
            };
        for (const vrMolecule* mol : molecules)
            collect(*mol, mol->GetProperties());
        std::stable_sort(units.begin(), units.end(), [](const auto& a, const auto& b) {
            const int atoms = vrSet::CompareLexicographically(a.first.first, b.first.first);
            return atoms != 0 ? atoms < 0 : vrSet::CompareLexicographically(a.first.second, b.first.second) < 0;
        });
        for (const auto& unit : units)
            m_w.m_sruLabels.emplace(*unit.second, static_cast<int>(m_w.m_sruLabels.size()));
    }

private:
    cSerCtiOut& m_w;
    const vrPathThroughStructure* m_path;
    int m_atomCeiling;
    int m_bondCeiling;
};

}  // namespace

void cSerCtiOut::MI_Write_CrossFragmentProperties(vrStreamPacker& packer, const vrPathThroughStructure* path,
                                                  const FromFragment* fragment)
{
    const CrossFragmentWriter out(*this, path);
    std::vector<const vrMolecule*> molecules;
    if (path)
        molecules.push_back(&path->GetMolecule());
    else
        for (const vrMolecule* m = m_structure->GetNextComponent(nullptr); m; m = m_structure->GetNextComponent(m))
            molecules.push_back(m);

    for (const vrComponentAtom& a : out.Written(m_geom3dAtoms))
        out.WriteGeom3d(packer, *a.m_mol, static_cast<const vrGeom3d&>(*a.GetAtom()));
    for (const vrComponentAtom& a : out.Written(m_varAttachAtoms))
        vrPackSet(packer, out.AtomIndices(*a.m_mol, static_cast<const vrVarAttachAtom&>(*a.GetAtom()).GetAtoms()),
                  AtomCeiling(path));
    for (const vrComponentAtom& a : out.Written(m_delocAtoms))
        vrPackSet(packer, out.BondIndices(*a.m_mol, static_cast<const vrDelocAtom&>(*a.GetAtom()).GetBonds()),
                  BondCeiling(path));

    std::vector<vrStreamPacker> constraints;
    for (const vrMolecule* mol : molecules)
        for (const vrConstraint& c : mol->GetConstraints()) {
            if (!out.AllWritten(*mol, c.FindAtomsReferenced()))
                continue;
            constraints.emplace_back();
            out.WriteConstraint(constraints.back(), *mol, c);
        }
    WriteSortedRecords(packer, constraints, 3, 2, true);

    if (GetVersion() <= 30)
        return;
    if (m_canonical)
        out.NumberSruLabels(molecules);
    std::vector<vrStreamPacker> properties;
    for (const vrMolecule* mol : molecules)
        for (const auto& p : mol->GetProperties())
            if (out.Considered(*mol, *p)) {
                properties.emplace_back();
                out.WriteProperty(properties.back(), *mol, *p);
            }
    // A fragment standing for several identical ones carries its multiplicity as a multiple
    // group over all of it.
    if (path && fragment && !(path->GetCoefficient() == 1.0)) {
        vrMoleculeProperty multiple(vrMoleculeProperty::kMultipleGroup);
        multiple.SetAtoms(fragment->atoms);
        multiple.SetBonds(fragment->bonds);
        multiple.SetCount(path->GetCoefficient());
        properties.emplace_back();
        out.WriteProperty(properties.back(), path->GetMolecule(), multiple);
    }
    WriteSortedRecords(packer, properties, 3, 2, true);
}

void cSerCtiOut::MI_WriteRGroupTable(vrStreamPacker& packer)
{
    const vrRGroupTable* table = m_structure ? m_structure->PeekRGroupTable() : nullptr;
    if (!table)
        return;
    if (GetVersion() <= 29) {
        // Early versions embed the table in its older byte form.
        qkBinaryStream_OnBuffer_WithEndian<false> bytes;
        vrSerializeRGroupTable(const_cast<vrRGroupTable&>(*table), bytes);
        packer.Append_BinaryString(bytes.GetBuffer(), bytes.GetSize(), 255, 3);
        return;
    }
    const int groups = table->NumRGroups();
    packer._Compactly(static_cast<uint32_t>(groups), 3, 1);
    for (int g = 0; g < groups; ++g) {
        const vrRGroup& group = table->GetRGroup(g);
        const int values = group.NumValues();
        packer._Compactly(static_cast<uint32_t>(group.GetAttachmentCount()), 3, 1);
        packer._Compactly(static_cast<uint32_t>(values), 15, 3);
        for (int v = 0; v < values; ++v) {
            // The number the group files the value under; -1 when it keeps no numbers.
            const uint32_t number = group.GetTagIndex().empty() ? 0xFFFFFFFFu : static_cast<uint32_t>(group.GetTag(v));
            packer._Compactly(number, static_cast<uint32_t>(values), 3);
            MI_WriteSuperatom(packer, nullptr, group.GetValue(v), nullptr);
        }
    }
    const std::map<int, std::string>& labels = table->GetLabels();
    packer._Compactly(static_cast<uint32_t>(labels.size()), static_cast<uint32_t>(groups), 1);
    for (const auto& [internal, label] : labels)
        packer._AsciiString(label, 3, 2);
}
