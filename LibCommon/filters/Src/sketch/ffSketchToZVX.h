// The converter from a read sketch to a new exchange document. One object per conversion: the
// constructor does the whole work, the caller takes the document and drops the converter.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ZVXColorTable.h"
#include "ffMDLSketch.h"

class ZVXArrow;
class ZVXBond;
class ZVXChemicalProperty;
class ZVXCurve;
class ZVXDocument;
class ZVXGraphic;
class ZVXNode;
class ZVXObject;
class ZVXPage;
class ZVXRLogic;
class ZVXText;

class SketchToZVX {
public:
    // The atom data applied once every object of the sketch exists.
    struct nodeAdjustment {
        ZVXNode* node = nullptr;
        std::string label;
        const MDLSketchFont* font = nullptr;
        int colorIndex = -1;
        int valence = -1;
        int displayFlags = 0;
        int hydrogenDisplay = 0;
        std::vector<const MDLSketchObj*> attachmentOrder;
        bool rgroupAtLow = false;
        int rgroupNumber = -1;
        bool numberFromAtomNumber = false;
    };

    using ObjectsByNumber = std::map<int, const MDLSketchObj*>;
    using ReactionLinks = std::vector<std::pair<const MDLSketchObj*, const MDLSketchObj*>>;
    using AttachmentPoints = std::map<int, ZVXNode*>;
    using Expansions = std::vector<std::pair<ZVXNode*, std::vector<const MDLSketchObj*>>>;
    using DeletedNodes = std::set<const ZVXNode*>;

    // Converts the whole sketch; an exception leaves with nothing built kept.
    explicit SketchToZVX(const MDLSketchFile* sketch);
    SketchToZVX(const SketchToZVX&) = delete;
    SketchToZVX& operator=(const SketchToZVX&) = delete;
    ~SketchToZVX();

    // The document, which the caller owns from then on.
    std::unique_ptr<ZVXDocument> ReleaseDocument();

    // The first exchange object made from the record, or null.
    ZVXObject* SketchToZVXObj(const MDLSketchObj* record) const;
    // Deletes the object, its descendants and every reference the converter holds to them.
    void DeleteZVXObj(ZVXObject* object);
    int GetFontIndex(std::string name);
    int GetFontIndex(const MDLSketchObj* record);
    int GetColorIndex(const MDLSketchObj* record);
    // The colour's index in the document's colour table, added when missing.
    int ColorIndex(const ZVXColor& color);

    // The makers: each returns a new object the caller owns (or null), unless it says otherwise.
    ZVXNode* MakeZVXNode(const MDLSketchObj* atom, ObjectsByNumber& objectsByNumber, AttachmentPoints& attachmentPoints,
                         Expansions& expansions);
    ZVXBond* MakeZVXBond(const MDLSketchObj* bond, ObjectsByNumber& objectsByNumber);
    ZVXGraphic* MakeZVXGraphic(const MDLSketchObj* object, MDLSketchObjType type, ZVXArrow* arrow,
                               ObjectsByNumber& objectsByNumber, ReactionLinks& reactionLinks);
    ZVXCurve* MakeZVXCurve(const MDLSketchObj* object, MDLSketchObjType type);
    ZVXText* MakeZVXText(const MDLSketchObj* object, ObjectsByNumber& objectsByNumber, ReactionLinks& reactionLinks);
    ZVXRLogic* MakeZVXRLogic(const MDLSketchObj* object);
    // Adds the bracket graphics to the parent and the bracketed group to the page; 1 when a
    // bracket was made.
    int MakeZVXBracket(const MDLSketchObj* sgroup, ZVXObject* parent, const MDLSketchSGroupNewAtch* attachments,
                       ObjectsByNumber& objectsByNumber);
    ZVXChemicalProperty* MakeZVXChemicalProperty(const MDLSketchObj* object, ObjectsByNumber& objectsByNumber,
                                                 const ZVXText* text);
    void AssignSequenceType(ZVXObject* object, const MDLSketchString* context, const ZVXNode* node,
                            const MDLSketchString* name);
    // Fills the container with the members of a "subsketch" or "mol" record.
    void MakeZVXGroupOrFrag(ZVXObject* outer, ZVXObject* container, const MDLSketchObj* record,
                            ObjectsByNumber& objectsByNumber, ReactionLinks& reactionLinks);
    void FinishZVXGeometry(const MDLSketchObj* object, ObjectsByNumber& objectsByNumber);
    void FinishZVXConstraint(const MDLSketchObj* object, ObjectsByNumber& objectsByNumber);

    // Reads one sketch level into the current container.
    void ReadBegsketch(ZVXObject* top, ZVXObject* current, const MDLSketchObj* level, ZVXNode* expandedNode,
                       DeletedNodes* deletedNodes);

private:
    // What one level being read holds that deletions must reach.
    struct LevelState {
        ZVXNode* expandedNode = nullptr;
        AttachmentPoints attachmentPoints;
        Expansions expansions;
    };

    // A new object with the next id.
    template <class T, class... Args>
    std::unique_ptr<T> New(Args&&... args)
    {
        return std::make_unique<T>(++idCounter, std::forward<Args>(args)...);
    }
    std::uint16_t NextZ();
    void Register(const MDLSketchObj* record, ZVXObject* object);

    void ReadSGroup(const MDLSketchObj* sgroup, ZVXObject* top, ZVXObject* current, ObjectsByNumber& objectsByNumber,
                    LevelState& level, DeletedNodes* deletedNodes);
    void ReadDataSGroup(const MDLSketchObj* record, ZVXObject* current, ObjectsByNumber& objectsByNumber,
                        ReactionLinks& reactionLinks);
    void ReadNoStructure(const MDLSketchObj* record, ZVXObject* current, ObjectsByNumber& objectsByNumber,
                         ReactionLinks& reactionLinks);
    void ReadReactionSteps(const ObjectsByNumber& objectsByNumber, const ReactionLinks& reactionLinks);
    void ReadMolecule(ZVXObject* top, ZVXObject* current, const MDLSketchObj* record, ObjectsByNumber& objectsByNumber,
                      ReactionLinks& reactionLinks);
    void ReadRGroupLabel(ZVXObject* current, const MDLSketchObj* record);
    void ApplyDrawingSettings();
    void ApplyNodeAdjustments();
    void ApplyAttachmentOrder(const nodeAdjustment& adjustment);
    // False when the payload is not of the text form.
    bool DecodeTextPayload(ZVXText& text, const std::string& payload, int textColor);
    void DecodeLittleEndianPayload(ZVXText& text, const std::string& payload, int textColor);
    void DecodeBigEndianPayload(ZVXText& text, const std::string& payload);

    std::unique_ptr<ZVXDocument> doc;
    ZVXPage* page = nullptr;
    MDLSketchFormat form = kMDLSketchTGF;
    int idCounter = 1;
    std::map<const MDLSketchObj*, std::vector<ZVXObject*>> objectMap;
    std::map<int, std::vector<long>> atomMapGroups;
    std::map<long, nodeAdjustment> nodeAdjustments;
    std::vector<int> marginWidths;
    std::vector<int> hashSpacings;
    std::vector<int> bondSpacings;
    std::vector<int> penWidths;
    std::vector<long> bondLengths;
    int charSet = 0;
    bool boldFromAltStereo = false;
    int zCounter = 0;
    // The levels being read, outermost first.
    std::vector<LevelState*> levels;
};

// Helpers the parts of the converter share.
namespace sketchzvx {

// A value in tenths of a point to 16.16 fixed-point points, truncated toward zero; saturated at
// the 32-bit range, and 0 for a value that is not a number.
inline std::int32_t Coord(double tenths)
{
    if (std::isnan(tenths))
        return 0;
    const double v = tenths / 10.0 * 65536.0;
    if (v >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    if (v <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

// A real number to an integer of the type, truncated toward zero and saturated; NaN gives 0.
template <class T>
T Saturate(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= static_cast<double>(std::numeric_limits<T>::max()))
        return std::numeric_limits<T>::max();
    if (v <= static_cast<double>(std::numeric_limits<T>::min()))
        return std::numeric_limits<T>::min();
    return static_cast<T>(v);
}

// The first direct sub-record with the identifier, when it is of the class; else null.
template <class T>
const T* Sub(const MDLSketchObj* record, MDLSketchID id)
{
    return record ? dynamic_cast<const T*>(record->HasSubObj(id)) : nullptr;
}

// The object type of an "$Obj:" record, or unknown for any other record.
inline MDLSketchObjType ObjType(const MDLSketchObj* record)
{
    const auto* object = dynamic_cast<const MDLSketchObjObj*>(record);
    return object && object->id == kSketch_Obj ? object->objType : kSketchObj_unknown;
}

// The record an object number names, without adding an entry; null when none.
inline const MDLSketchObj* Lookup(const std::map<int, const MDLSketchObj*>& objectsByNumber, int number)
{
    const auto found = objectsByNumber.find(number);
    return found == objectsByNumber.end() ? nullptr : found->second;
}

}  // namespace sketchzvx
