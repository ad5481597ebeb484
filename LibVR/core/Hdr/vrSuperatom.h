#pragma once
// vrSuperatom: one atom (type 228) of a molecule that stands for a whole inner molecule: a
// nickname such as a contracted group, or a value of an R-group. One link per bond that crosses
// from the outer molecule into it names the outer atom of that bond, the inner connection point
// (type 243) that stands for it, and the inner atom that takes the bond on expansion.

#include "vrAtom.h"
#include "vrErr.h"
#include "vrMolecule.h"

#include <vector>

// 0 copies what is handed over; 1 takes it over and leaves the giver empty.
enum TransferOwnership { kCopyOwnership = 0, kTakeOwnership = 1 };

class vrSuperatom : public vrAtom {
public:
    static constexpr int kType = 228;
    static constexpr int kConnectionPointType = 243;

    struct Link {
        int externalConnection = -1;  // the bonded atom of the outer molecule; -1 not yet bound
        int internalConnection = -1;  // the inner connection point standing for it
        int internalAnchor = -1;  // the inner atom bonded to that connection point
    };

    vrSuperatom();
    vrSuperatom(vrMolecule& inner, int anchor, TransferOwnership transfer);
    vrSuperatom(const vrMolecule& inner, int anchor);
    vrSuperatom(const vrSuperatom& other);
    vrSuperatom& operator=(const vrSuperatom& other);
    ~vrSuperatom() override;

    // The validity word and the lone superatom's internal consistency.
    bool IsValid() const override;
    int ObjType() const override { return 3; }
    vrAtom* Clone() const override;
    bool IsSuperatom() const override { return true; }
    bool Validate(vrValidationPacket& packet, int index) override;
    bool MightChangeExternalAtomNumbering() const override { return true; }
    // Each returns whether a link's external connection changed; the anchor follows uncounted.
    bool OnChangeExternalAtomNumbering(const std::vector<int>& oldToNew) override;
    bool OnChangeExternalAtomNumbering(const std::map<int, int>& oldToNew) override;
    bool OnChangeExternalAtomNumbering(int atom, const vrSet& replacement) override;
    // The inner molecule was renumbered: the links' inner indices follow.
    bool OnChangeInternalAtomNumbering(const std::vector<int>& oldToNew);

    // Exchanges inner molecules, anchors and links; the atom parts stay.
    void Swap(vrSuperatom& other);
    void AddLink(const Link& link, const vrMolecule* unused = nullptr);

    // No inner atoms, or only connection points.
    bool IsVacuous() const;
    // Every link names inner atoms that exist, its connection being a connection point.
    bool IsInternallyValid(vrErr** errors) const;
    // Validates the superatom on its own (index -1 and no molecule when outside one); the
    // problems go to the sink.
    bool Validate(unsigned flags, int index, const vrMolecule* mol, vrErr** errors) const;
    // Whether the links match the superatom's bonds in the outer molecule. With repair, a
    // single missing link or a lone link's missing external connection is supplied (and
    // *changed set).
    bool IsProperlyBound(vrMolecule& outer, bool repair, vrErr** errors, bool* changed);
    // Binds the superatom to the outer atom: the anchor and, link by link, the atom's neighbours.
    void SetDefaultBinding(vrMolecule& outer, int atom);
    // Writes the links and the anchor to vrOut, then the inner molecule's dump with the same
    // flags and indent.
    void Dump(unsigned flags, int indent) const;

    const vrMolecule& GetInnerMolecule() const { return m_inner; }
    vrMolecule& GetInnerMolecule() { return m_inner; }
    int GetAnchor() const { return m_anchor; }
    void SetAnchor(int anchor) { m_anchor = anchor; }
    const std::vector<Link>& GetLinks() const { return m_links; }
    std::vector<Link>& GetLinks() { return m_links; }

private:
    vrMolecule m_inner;
    int m_anchor = -1;
    std::vector<Link> m_links;
};

// With the atom bonded to exactly one outer atom, its superatom without links, and exactly one
// inner connection point that has exactly one inner neighbour, appends that link.
bool vrProvideSingleMissingLink(vrMolecule& outer, int atom);
