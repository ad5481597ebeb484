// The converter from an exchange tree to the records of a sketch. One object per conversion: the
// constructor does the whole work and appends the records to the file; the converter owns none
// of them.
#pragma once

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ZVXNode.h"
#include "ZVXValueTypes.h"
#include "ffMDLSketch.h"

class ZVXArrow;
class ZVXBond;
class ZVXBracketedGroup;
class ZVXChemicalProperty;
class ZVXDocument;
class ZVXGraphic;
class ZVXGraphicObject;
class ZVXGroupOrFragment;
class ZVXNode;
class ZVXObject;
class ZVXPage;
class ZVXRLogic;
class ZVXText;
struct ZVXColor;

class ZVXToSketch {
public:
    using IDMap = std::map<std::int32_t, int>;
    using NumberMap = std::map<int, MDLSketchObj*>;
    // Fragments of contracted labels with the label's atom record, in the order met.
    using FragmentMap = std::vector<std::pair<const ZVXGroupOrFragment*, MDLSketchObj*>>;
    using Objects = std::vector<const ZVXObject*>;

    ZVXToSketch(const ZVXObject* tree, MDLSketchFile* file);
    ZVXToSketch(const ZVXToSketch&) = delete;
    ZVXToSketch& operator=(const ZVXToSketch&) = delete;
    ~ZVXToSketch();

    // Writes one level: the container's children into the receiver.
    void ReadSubObjs(const ZVXObject* container, MDLSketchObj* receiver, MDLSketchWord* counter, IDMap& idMap,
                     NumberMap& numberMap, bool with3D, const Objects* featureSet);
    // Gives an object record that has no "$RxnAtch:" the pair (-1, -1) (R-logic excepted).
    static void AddRxnAtchsIfNecessary(MDLSketchObj* record);
    // The objects that directly hold the atoms a 3D feature rests on, through other features.
    void FindFragmentsReferencedBy(const ZVXObject* object, Objects& containers, std::set<const ZVXObject*>& visited);
    void ReadGeometriesAndConstraintsCrossingFragments(MDLSketchObj* receiver, MDLSketchWord* counter);

    bool ReadAtom(const ZVXNode* node, MDLSketchObjObj* atom, const ZVXObject* parent, FragmentMap& fragmentMap,
                  std::vector<const ZVXNode*>& deferredPoints);
    bool ReadBond(const ZVXBond* bond, MDLSketchObjObj* record, const IDMap& idMap, const NumberMap& numberMap);
    // The R-group number of a key; a key keeps the number it was first given.
    int GetRgNum(std::int32_t key, MDLSketchObj* record);

    void ReadText(MDLSketchObj* record, const ZVXText* text);
    void ReadRLogic(MDLSketchObj* record, const ZVXRLogic* rlogic);
    void ReadArrow(MDLSketchObj* parent, NumberMap& numberMap, const ZVXArrow* arrow, IDMap& idMap,
                   MDLSketchWord* counter);
    void ReadGraphic(MDLSketchObj* receiver, const ZVXGraphic* graphic);
    void ReadCurve(MDLSketchObj* receiver, const ZVXObject* curve);
    double GetLineWidth(const ZVXGraphicObject* object) const;

    void ReadNoncrossingBrackets(MDLSketchObj* receiver, const ZVXObject* container, const ZVXBracketedGroup* group,
                                 MDLSketchWord* counter, int level);
    void ReadBracket(MDLSketchObj* receiver, NumberMap& numberMap, const ZVXBracketedGroup* group, IDMap& idMap,
                     MDLSketchWord* counter, int level);
    void Read3DFeatures(MDLSketchObj* receiver, MDLSketchWord* counter, IDMap& idMap, NumberMap& numberMap,
                        const Objects* featureSet);
    void ReadProperties(MDLSketchObj* receiver, MDLSketchWord* counter, IDMap& idMap, NumberMap& numberMap);

    // Members the walk's S-group steps use.
    std::unique_ptr<MDLSketchObjObj> StereoSGroup(const ZVXNode* node, int atomNumber, bool racemic, bool relative);
    void AbbreviationSGroup(MDLSketchObj* receiver, const ZVXObject* container, MDLSketchWord* counter, IDMap& idMap,
                            NumberMap& numberMap, const std::vector<const ZVXNode*>& deferredPoints);

    // Document colour entry, components reduced to their high bytes; black for an index the
    // table does not hold.
    std::unique_ptr<MDLSketchColor> Color(MDLSketchID id, int index) const;
    ZVXColor FullColor(int index) const;
    std::string FontFamily(int fontID) const;

    // Numbers a record of this level: number map, id map (when an id is given) and counter.
    static void Number(MDLSketchObj* record, MDLSketchWord* counter, NumberMap& numberMap, IDMap* idMap = nullptr,
                       std::int32_t id = 0);
    bool IsStepMember(std::int32_t id) const;

    MDLSketchFile* file = nullptr;
    MDLSketchWord* topCounter = nullptr;
    const ZVXDocument* doc = nullptr;
    const ZVXPage* page = nullptr;
    std::vector<std::int32_t> stepMembers;
    std::map<std::int32_t, int> atomMapNumbers;
    // Key to its number and the record that holds the group's members.
    std::map<std::int32_t, std::pair<int, MDLSketchObj*>> rgroups;
    std::map<std::string, int> rgroupLabels;
    // Sub-sketches to place beside the drawing, in the order they were marked.
    std::vector<MDLSketchObj*> layout;
    std::set<std::int32_t> handledGraphics;
    std::set<std::int32_t> handledBrackets;
    std::set<std::int32_t> writtenFragments;
    std::map<std::int32_t, const ZVXChemicalProperty*> propertyDisplays;

private:
    void ReadReactionSteps();
    void ReadRGroupChains();
    void LayOut();
};

namespace zvxsketch {

// Exchange units (1/65536 point) to tenths of a point, rounded half up and truncated.
inline int Tenths(double v)
{
    const double t = v * 10.0 / 65536.0 + 0.5;
    if (!(t > -2147483647.0 && t < 2147483647.0))
        return t > 0 ? 2147483647 : (t < 0 ? -2147483647 : 0);
    return static_cast<int>(t);
}

// Appends a new record to the parent and returns it.
template <class T, class... Args>
T* Add(MDLSketchObj* parent, Args&&... args)
{
    return static_cast<T*>(parent->AddSubObj(std::make_unique<T>(std::forward<Args>(args)...)));
}

inline MDLSketchObj* AddFlag(MDLSketchObj* parent, MDLSketchID id) { return Add<MDLSketchObj>(parent, id); }

inline MDLSketchString* AddString(MDLSketchObj* parent, MDLSketchID id, const std::string& text)
{
    return Add<MDLSketchString>(parent, true, id, text);
}

// Inserts the record before the parent's sub-records.
inline void Prepend(MDLSketchObj* parent, std::unique_ptr<MDLSketchObj> record)
{
    parent->subObjs.insert(parent->subObjs.begin(), std::move(record));
}

}  // namespace zvxsketch
