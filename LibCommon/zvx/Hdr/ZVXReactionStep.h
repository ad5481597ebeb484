#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ZVXIDPairList.h"
#include "ZVXObject.h"

inline constexpr ZVXDatumID kZVXObj_ReactionScheme = ZVXDatumID(0x800D);
inline constexpr ZVXDatumID kZVXObj_ReactionStep = ZVXDatumID(0x800E);

inline constexpr ZVXDatumID kZVXProp_ReactionStepAtomMap = ZVXDatumID(0x0C00);
inline constexpr ZVXDatumID kZVXProp_ReactionStepReactants = ZVXDatumID(0x0C01);
inline constexpr ZVXDatumID kZVXProp_ReactionStepProducts = ZVXDatumID(0x0C02);
inline constexpr ZVXDatumID kZVXProp_ReactionStepPlusses = ZVXDatumID(0x0C03);
inline constexpr ZVXDatumID kZVXProp_ReactionStepArrows = ZVXDatumID(0x0C04);
inline constexpr ZVXDatumID kZVXProp_ReactionStepObjectsAboveArrow = ZVXDatumID(0x0C05);
inline constexpr ZVXDatumID kZVXProp_ReactionStepObjectsBelowArrow = ZVXDatumID(0x0C06);
inline constexpr ZVXDatumID kZVXProp_ReactionStepAtomMapManual = ZVXDatumID(0x0C07);
inline constexpr ZVXDatumID kZVXProp_ReactionStepAtomMapAuto = ZVXDatumID(0x0C08);

// A drawn reaction: its children are the reaction's steps. It has no attributes of its own.
class ZVXReactionScheme : public ZVXObject {
public:
    explicit ZVXReactionScheme(std::int32_t id);
    ZVXReactionScheme(const ZVXReactionScheme& other) = default;

    std::string XMLObjectName() const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
};

// One step of a reaction: the ids of the objects that play each part in it and its atom-to-atom
// map as pairs of node ids. The objects live elsewhere in the document; the step only names
// them and checks nothing about them. An empty list means the role has no objects and is not
// written.
class ZVXReactionStep : public ZVXObject {
public:
    explicit ZVXReactionStep(std::int32_t id);
    ZVXReactionStep(const ZVXReactionStep& other) = default;

    // Binary lists of a length that does not divide into whole ids or pairs, or holding a
    // negative id, throw std::runtime_error with the list's own message.
    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    std::string XMLObjectName() const override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override;
    // Lists end at the first text that is not an integer; signs are not checked.
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;

    std::vector<std::int32_t> ReactionStepReactants;
    std::vector<std::int32_t> ReactionStepProducts;
    std::vector<std::int32_t> ReactionStepPlusses;
    std::vector<std::int32_t> ReactionStepArrows;
    std::vector<std::int32_t> ReactionStepObjectsAboveArrow;
    std::vector<std::int32_t> ReactionStepObjectsBelowArrow;
    // Every mapped pair (a reactant node, then the product node with the same map number).
    std::vector<ZVXIDPair> ReactionStepAtomMap;
    // The pairs set by hand, and those set by automatic mapping.
    std::vector<ZVXIDPair> ReactionStepAtomMapManual;
    std::vector<ZVXIDPair> ReactionStepAtomMapAuto;
};
