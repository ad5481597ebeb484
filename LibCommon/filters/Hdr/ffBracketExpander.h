// Expansion of multiple-group brackets into explicit repeat units, for writers whose formats
// cannot store brackets. The base reads the bracketed group from the exchange tree; a writer's
// subclass copies atoms and bonds in its own molecule model through the virtual operations.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class ZVXBracketedGroup;
class ZVXObject;

class ZVXBracketExpander {
public:
    // Most atoms one expansion may make (units times unit atoms): a larger repeat count is
    // refused rather than spelled out.
    static constexpr double kMaxExpandedAtoms = 100000;

    // Chains the copies of one pair of crossing bonds from unit to unit.
    class CrossingInfo {
    public:
        CrossingInfo(ZVXBracketExpander& expander, bool headToHead, bool flip);

        // This bond is entry k of the crossing-bond list, its partner the entry it pairs with.
        // Finds the inside atoms of this bond (B), of its partner (A) and, when flipping, of the
        // entries that C and D stand for.
        void Perceive(const std::vector<long>& crossingBonds, std::size_t k, const std::map<int, int>& record);
        // Joins the unit that record maps to the previous one and moves the partner bond on.
        void Duplicate(const std::map<int, int>& record, bool oddUnit);

        // The bond's atom inside the unit that record copies; first (when given) tells whether it
        // is the bond's first atom, other (when given) gets the bond's other atom.
        int GetDuplicatedAtom(const std::map<int, int>& record, long bondID, bool* first, int* other) const;
        // The previous unit's copy of the atom, or the atom itself.
        int GetPrevDuplicatedAtom(int atom) const;

        // Whether every atom the joining needs was found in the writer's model.
        bool Resolved() const { return mA >= 0 && mB >= 0 && mPartnerOutside >= 0 && (!mFlip || (mC >= 0 && mD >= 0)); }
        int A() const { return mA; }
        int B() const { return mB; }
        int C() const { return mC; }
        int D() const { return mD; }

    private:
        ZVXBracketExpander& mExpander;
        std::map<int, int> mPrevious;
        long mPartnerBondID = 0;
        long mBondID = 0;
        int mA = -1, mB = -1, mC = -1, mD = -1;
        bool mBFirst = false;
        bool mAFirst = false;
        int mPartnerOutside = -1;
        bool mHeadToHead;
        bool mFlip;
    };

    ZVXBracketExpander(const ZVXObject* root, std::map<long, int>& atomIndex);
    ZVXBracketExpander(const ZVXBracketExpander&) = delete;
    ZVXBracketExpander& operator=(const ZVXBracketExpander&) = delete;
    virtual ~ZVXBracketExpander();

    // Expands one group; atoms, when given, are the writer's indices of the atoms to copy,
    // otherwise they are found from the group and nested groups are expanded first.
    void Expand(const ZVXBracketedGroup* group, const std::vector<int>* atoms);
    // The working form: every atom copy is also appended to each list in enclosing.
    void Expand(const ZVXBracketedGroup* group, std::vector<std::vector<int>*>& enclosing,
                const std::vector<int>* atoms);

    // Fills the bracket and crossing-bond fields for the group; false when a crossing bond of a
    // four-bond pair cannot be found.
    bool Perceive(const ZVXBracketedGroup* group);
    // The writer's indices of the atoms inside the group, ascending.
    void GetContainedAtoms(const ZVXBracketedGroup* group, std::vector<int>& atoms) const;
    // The indices of the ids and, through nickname and fragment nodes, of their inner nodes.
    // False when an id is neither mapped nor a node, or when nothing was found.
    static bool GetIDsOfAtomsRecursive(const ZVXObject* root, const std::vector<long>& ids,
                                       const std::map<long, int>& atomIndex, std::set<int>& found);
    // -1 when the id has no atom.
    int GetAtomNum(long id) const;

    // Values below 2 mean no limit.
    void SetCopyLimit(int limit) { mCopyLimit = limit; }
    int GetCopyLimit() const { return mCopyLimit; }

    // What Perceive found: four numbers per bracket (left, top, right, bottom), the crossing
    // bonds attachment after attachment, the bracket graphics and the counts.
    const std::vector<long>& BracketCoordinates() const { return mBracketCoordinates; }
    const std::vector<long>& CrossingBonds() const { return mCrossingBonds; }
    const std::set<long>& BracketGraphicIDs() const { return mBracketGraphicIDs; }
    int BracketCount() const { return mBracketCount; }
    int CrossedAttachments() const { return mCrossedAttachments; }
    int MostCrossings() const { return mMostCrossings; }

    // The writer's side. The base versions do nothing (DuplicateAtom returns 0, GetAtoms leaves
    // its arguments alone, MakeJoiningBond calls DuplicateBond).
    virtual int DuplicateAtom(int atom);
    virtual void DuplicateBond(long bondID, int atom1, int atom2);
    // Copies every bond both of whose atoms were copied (source index to copy index).
    virtual void DuplicateBonds(const std::map<int, int>& copies);
    virtual void MakeJoiningBond(long bondID, long otherBondID, int atom1, int atom2);
    virtual void GetAtoms(long bondID, int& atom1, int& atom2);
    virtual void SetAtoms(long bondID, int atom1, int atom2);
    virtual void CleanupAfterExpansionOneRepeat(std::map<int, int>& copies);
    virtual void CleanupAfterExpansionFinal();
    // A group that cannot be expanded; message is null when no reason is worded.
    virtual void UnsupportedType(const char* message);

protected:
    const ZVXObject* mRoot;
    std::map<long, int>& mAtomIndex;
    int mCopyLimit = -1;

private:
    void ClearPerception();

    const ZVXBracketedGroup* mPerceivedGroup = nullptr;
    std::vector<long> mBracketCoordinates;
    std::vector<long> mCrossingBonds;
    std::set<long> mBracketGraphicIDs;
    int mBracketCount = 0;
    int mCrossedAttachments = 0;
    int mMostCrossings = 0;
};
