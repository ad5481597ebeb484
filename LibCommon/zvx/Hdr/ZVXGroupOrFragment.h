#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "XMLPutEnum.h"
#include "ZVXGraphicObject.h"

// What kind of biopolymer a fragment or group holds.
enum ZVXSeqType : std::int32_t {
    kZVXSeqType_Unknown = 0,
    kZVXSeqType_Peptide1 = 1,  // one-letter amino acid codes
    kZVXSeqType_Peptide3 = 2,  // three-letter amino acid codes
    kZVXSeqType_DNA = 3,
    kZVXSeqType_RNA = 4,
    kZVXSeqType_Biopolymer = 5,
};
template <>
const XMLPutEnum<ZVXSeqType>& ZVXNames<ZVXSeqType>();

// The common part of fragments and groups: their shared attributes, and the connection of their
// bonds to their nodes once they have been read.
class ZVXGroupOrFragment : public ZVXGraphicObject {
public:
    enum : std::uint16_t {
        kZVXProp_ConnectionOrder = 0x0505,
        kZVXProp_SequenceType = 0x0506,
        kZVXProp_Integral = 0x1100,
    };

    ~ZVXGroupOrFragment() override;

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override;
    void WriteAttributesTo(ZVXDataSink& sink) const override;
    // Connects the bonds among the direct children to their nodes.
    void FinishReading() override;
    void XMLWriteAttributes(XMLDataSink& sink) const override;
    void XMLStoreAttribute(std::uint16_t tag, const std::string& value) override;
    std::vector<const ZVXAttributeTable*> AttributeTables() const override;

    std::vector<std::int32_t> ConnectionOrder;
    ZVXSeqType SequenceType = kZVXSeqType_Unknown;
    bool Integral = false;

protected:
    ZVXGroupOrFragment(std::uint16_t tag, std::int32_t id);
    // Fields, children and raw attributes; the copied bonds are not connected.
    ZVXGroupOrFragment(const ZVXGroupOrFragment& other);
};

// One structure: its nodes, its bonds and what else belongs to it.
class ZVXFragment : public ZVXGroupOrFragment {
public:
    static constexpr std::uint16_t kTag = 0x8003;

    explicit ZVXFragment(std::int32_t id);
    // A deep copy whose bonds are connected to the copied nodes.
    ZVXFragment(const ZVXFragment& other);
    ~ZVXFragment() override;

    std::string XMLObjectName() const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override { return kTag; }
};

// Objects, usually fragments, handled as one.
class ZVXGroup : public ZVXGroupOrFragment {
public:
    static constexpr std::uint16_t kTag = 0x8002;

    explicit ZVXGroup(std::int32_t id);
    ZVXGroup(const ZVXGroup& other);
    // A group with the fragment's id, attributes and (copied) children; its bonds are not
    // connected.
    explicit ZVXGroup(const ZVXFragment& fragment);
    ~ZVXGroup() override;

    std::string XMLObjectName() const override;
    std::unique_ptr<ZVXObject> Clone() const override;
    std::uint16_t GetTag() const override { return kTag; }
};
