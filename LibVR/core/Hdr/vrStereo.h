#pragma once
// vrStereo: the final stereo perception of a molecule. It starts from the drawn-stereo
// perception's results and declares incapable every centre and double bond that the molecule's
// topological symmetry, or the drawing itself, shows cannot be stereogenic. The molecule builds
// it through the stereo service (vrInstallStereoPerception, which makes a vrPerceivedStereo)
// once the drawn-stereo perception exists, owns it and drops it on changes of bonding or
// coordinates, together with the drawn perception it points to. Its results share the form of
// the drawn-stereo perception's (vrCommonStereoAnalysis_Interface).

#include "vrCommonStereoAnalysis.h"
#include "vrObject.h"
#include "vrSet.h"

#include <memory>
#include <utility>
#include <vector>

class vrAdj;
class vrGraphicalStereo;
class vrMolecule;
class vrRingInfo;
class vrSymmetry;
class vrVal;

class vrStereo : public vrObject, public vrCommonStereoAnalysis_Interface {
public:
    ~vrStereo() override = default;

    const vrMolecule* GetMolecule() const { return m_mol; }
    // Re-points the perception at the molecule that now owns it (after two molecules swap).
    virtual void OnChangeParent(const vrMolecule* mol) { m_mol = mol; }
    // The same results for a copy of the molecule (same atoms, bonds, coordinates and flags)
    // that already holds its copy of the drawn-stereo perception, bound to the copy. Null for a
    // kind of perception that does not copy itself: the copy then perceives afresh.
    virtual std::unique_ptr<vrStereo> CopyFor(const vrMolecule& mol) const;
    const vrGraphicalStereo* GetGraphicalStereo() const { return m_graphicalStereo; }
    // Specified bonds that are neither aromatic nor drawn delocalized.
    const vrSet& GetSpecifiedNonAromaticBonds() const { return m_specifiedNonAromaticBonds; }

    // Adds the atoms and bonds that the symmetry shows cannot be stereogenic; nothing when the
    // symmetry was not perceived or timed out, or without a drawn perception behind the object.
    virtual void FindIncapableBySymmetry(const vrSymmetry& symmetry, vrSet& atoms, vrSet& bonds) const;
    // Empties the sets (sized to the atom and bond counts) and fills them with the atoms and
    // bonds whose non-graphical code says nothing beyond the drawing, or lies on a unit that
    // cannot be stereogenic.
    void IdentifyUnnecessaryNonGraphStereo(vrSet& atoms, vrSet& bonds) const;
    // Clears those codes in mol (this perception's molecule or a copy with the same indices);
    // true when there was anything to clear. The caller marks the molecule changed.
    bool ClearUnnecessaryNonGraphStereo(vrMolecule& mol) const;
    // Bonds whose wedge or hash joins two atoms neither of which can be a centre, sized to the
    // bond count; pairs, when given, is emptied and receives (bond, narrow-end atom) per bond.
    vrSet FindUnnecessaryStereomarks(std::vector<std::pair<int, int>>* pairs) const;

protected:
    // Every code unperceived, no drawn perception behind it (stand-ins in tests, and the start
    // of the perception); the operations above then find nothing.
    explicit vrStereo(const vrMolecule& mol);
    // Copies the results and binds them to the copy's connection table, rings and drawn-stereo
    // perception; the valences are asked of the copy when first needed.
    vrStereo(const vrStereo& other, const vrMolecule& mol);

    vrSet m_specifiedNonAromaticBonds;
    const vrMolecule* m_mol;
    const vrAdj* m_adj = nullptr;
    const vrVal* m_val = nullptr;
    const vrRingInfo* m_rings = nullptr;
    const vrGraphicalStereo* m_graphicalStereo = nullptr;
};
