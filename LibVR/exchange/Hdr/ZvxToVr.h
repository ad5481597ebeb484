#pragma once
// ZvxToVr: one conversion of an exchange document into a core molecule or reaction. Made for one
// call of ZvxToVrMolecule and discarded afterwards; it owns its result until the entry point
// takes it. Messages that do not stop the reading go to a list of texts; problems that do are
// thrown (vrZvxConversionError, or whatever the core throws).

#include "ZvxToVrMolecule.h"

#include "ZVXTreeUtilities.h"
#include "qkTimer.h"
#include "vrPoint3D.h"
#include "vrSet.h"
#include "vrStatistics.h"

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class vrMolecule;
class vrMoleculeOrReaction;
class vrMoleculeProperty;
class vrReaction;
class vrRGroupTable;
class vrSuperatom;
class ZVXBracketedGroup;
class ZVXDocument;
class ZVXFragment;
class ZVXGraphicObject;
class ZVXNode;
class ZVXObject;
class ZVXPage;
class ZVXReactionStep;

// A problem that makes the document unreadable.
class vrZvxConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Work that one reading (a page, one reaction component, one R-group member) leaves until all
// its atoms exist.
struct ZvxToVrFragPostProcessing {
    // Outer node (nickname or fragment node replaced by its inner fragment) -> the inner nodes
    // at its connection points, in the order met.
    ZVXInteriorNodeMap interiorConnections;
    // Stereo marker symbols of the object read; all false when more than one kind is present.
    bool absolute = false;
    bool racemic = false;
    bool relative = false;
    std::map<int, const ZVXNode*> multiAttachments;
    vrSet asDrawn;
    vrSet hDots;
    vrSet hDashes;
    std::map<int, int> hydrogenCounts;
    std::vector<std::pair<int, const ZVXNode*>> substituentRestrictions;
    std::vector<std::pair<int, std::vector<std::int32_t>>> tetrahedralOrderings;
    std::vector<std::pair<int, std::vector<std::int32_t>>> doubleBondOrderings;
};

class ZvxToVr {
public:
    enum ParseSeverity { kNote = 0, kError = 1, kFatal = 2 };
    // Deepest nesting of fragments inside nodes that is read.
    static constexpr int kMaxNesting = 32;
    static constexpr std::int32_t kDefaultBondLength = 1966080;  // 30 points
    static constexpr double kCoreBondLength = 1.523;

    using AtomIdMap = std::map<long, vrComponentAtom>;
    using BondIdMap = std::map<long, vrComponentBond>;

    ZvxToVr(const ZVXDocument* document, unsigned options);
    ZvxToVr(const ZvxToVr&) = delete;
    ZvxToVr& operator=(const ZvxToVr&) = delete;
    ~ZvxToVr();

    // One conversion into the result; the out-arguments may be null.
    void Execute(vrZvxAtomMap* atomsOut, vrZvxBondMap* bondsOut, std::vector<std::string>* messages);
    // Hands the result to the caller.
    vrMoleculeOrReaction* TakeResult();
    const vrMoleculeOrReaction* GetResult() const { return m_result; }
    unsigned GetOptions() const { return m_options; }

    // ---- The page ----
    void XtoC_ReadPage(const ZVXPage* page);
    void XtoC_MaybeCleanMolecule(vrMolecule* mol);
    bool XtoC_MaybeRenumberMolecule(vrMolecule* mol);
    void XtoC_Abandon();
    // Asks whether a structure with an untranslatable feature is accepted; a rejection throws.
    void XtoC_UnsupportedFeature(const std::string& feature, ParseSeverity severity);
    // The text goes to the messages; fatal problems, and errors in strict mode, throw.
    void XtoC_ParseError(const std::string& text, ParseSeverity severity);

    // ---- Fragments, nodes and bonds ----
    void XtoC_ReadFragment(const ZVXObject* object, vrMolecule* mol, AtomIdMap& atomIds, BondIdMap& bondIds,
                           ZvxToVrFragPostProcessing& post, std::vector<int>* externalPoints, const ZVXNode* container,
                           vrReaction* rxn, int depth = 0);
    void XtoC_WholeMoleculeProcessing(vrMolecule* mol, AtomIdMap& atomIds, BondIdMap& bondIds,
                                      ZvxToVrFragPostProcessing& post);
    void XtoC_LoadFragment(vrRGroupTable& table, int rgroup, const ZVXObject* fragment, vrMolecule* mol,
                           const ZVXNode* node, int atom, bool clean);
    std::unique_ptr<vrSuperatom> XtoC_BuildSuperatom(const ZVXObject* fragment, vrMolecule* outer, vrMolecule* inner,
                                                     const ZVXNode* node, const AtomIdMap& innerAtomIds, int atom,
                                                     const std::vector<int>& externalPoints);
    bool XtoC_NoteFragmentAtom(const ZVXGraphicObject* object, const vrMolecule* mol, int atom);
    vrPoint3D ZvxToVr_Coordinates(const ZVXGraphicObject* object, const ZVXGraphicObject* fallback) const;
    static int XtoC_ElementType(int element);

    // ---- Reactions, 3-D geometry, constraints, named alternative groups ----
    vrReaction* XtoC_RxnFromZvxInfo(const std::vector<const ZVXReactionStep*>& steps, const ZVXPage* page);
    vrMolecule* XtoC_RxnFromZvxInfo_OneComponent(long id, vrReaction* rxn);
    void XtoC_ReadGeom3d(const ZVXPage* page);
    void XtoC_ReadConstraints(const ZVXPage* page);
    void XtoC_ReadNamedAlternativeGroups(const ZVXPage* page, vrMoleculeOrReaction* result);

    // ---- Brackets ----
    using PropertiesPerMolecule = std::map<vrMolecule*, std::vector<vrMoleculeProperty*>>;
    void XtoC_ProcessBracket(const ZVXPage* page, const ZVXBracketedGroup* group, const vrSet& unused,
                             PropertiesPerMolecule* nestedOut, int depth = 0);

    const AtomIdMap& GetAtomIdMap() const { return m_atomIds; }
    const BondIdMap& GetBondIdMap() const { return m_bondIds; }

private:
    // One molecule read from everything the object holds, for reactions.
    void ReadComponentInto(const ZVXObject* object, vrMolecule* mol, vrReaction* rxn);
    // The atom (molecule and index) of an id, or the null component atom.
    vrComponentAtom LookUpAtomById(long id) const;
    vrComponentBond LookUpBondById(long id) const;
    void ClearForNewMolecule();
    // The outermost graphic object that is no group or fragment on the way from the object to
    // the root, or null.
    static const ZVXObject* OutermostOwner(const ZVXObject* object);

    const ZVXDocument* m_document;
    vrMoleculeOrReaction* m_result = nullptr;
    std::vector<std::string> m_ownMessages;
    std::vector<std::string>* m_messages;
    AtomIdMap m_atomIds;
    BondIdMap m_bondIds;
    std::map<std::pair<int, int>, AtomIdMap> m_memberAtomIds;
    vrZvxAtomMap m_outAtoms;
    vrZvxBondMap m_outBonds;
    unsigned m_options;
    bool m_colorMarking;
    std::int32_t m_bondLength = kDefaultBondLength;
    std::map<long, std::vector<const ZVXNode*>> m_altGroupRefs;
    std::map<const vrMolecule*, vrSet> m_positionless;
    std::map<const vrMolecule*, vrSet> m_interiorAtoms;
    std::map<const vrMolecule*, vrSet> m_interiorBonds;
    // The last parent whose owner was looked up, and that owner: the nodes of one fragment
    // share it (the tree stays as it is while it is read).
    const ZVXObject* m_ownerParent = nullptr;
    const ZVXObject* m_ownerOfParent = nullptr;
    qkTimeout m_timeout;
};
