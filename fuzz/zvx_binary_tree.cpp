// Reads a binary exchange tree from arbitrary bytes. The first byte chooses the byte order
// (bit 0 set: big-endian); the rest is the object stream. Whatever reads without error must
// write, read and write again to the same bytes, and its copy must write the same bytes too.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXObject.h"
#include "ZVXObjectFactory.h"
#include "ZVXString.h"
#include "ZvxFuzzKit.h"

using namespace zvxfuzz;

namespace {

// A known class that reads one attribute of each value type the object classes use, so that
// typed readers run over the bounded attribute values.
class ProbeNode : public ZVXObject {
public:
    ProbeNode(std::uint16_t tag, std::int32_t id)
        : ZVXObject(tag, id)
    {
    }
    static std::unique_ptr<ZVXObject> Create(std::uint16_t tag, std::int32_t id)
    {
        return std::make_unique<ProbeNode>(tag, id);
    }

    std::string XMLObjectName() const override { return "n"; }
    std::unique_ptr<ZVXObject> Clone() const override { return std::make_unique<ProbeNode>(*this); }
    std::uint16_t GetTag() const override { return kZVXObj_Node; }

    void StoreAttribute(ZVXDataSource& source, std::uint16_t tag, std::uint32_t length) override
    {
        switch (tag) {
        case 0x0200:
            Expect(length == 8, tag);
            m_point.y = source.GetINT(4);
            m_point.x = source.GetINT(4);
            m_has |= 1;
            break;
        case 0x0201:
            Expect(length == 12, tag);
            m_point3D.x = source.GetINT(4);
            m_point3D.y = source.GetINT(4);
            m_point3D.z = source.GetINT(4);
            m_has |= 2;
            break;
        case 0x0204:
            Expect(length == 16, tag);
            m_bounds.top = source.GetINT(4);
            m_bounds.left = source.GetINT(4);
            m_bounds.bottom = source.GetINT(4);
            m_bounds.right = source.GetINT(4);
            m_has |= 4;
            break;
        case 0x0421:
            m_charge = source.GetINT(length);
            m_has |= 8;
            break;
        case 0x0422:
            m_count = source.GetUINT(length);
            m_has |= 16;
            break;
        case 0x0700:
            m_text.Read(source, length);
            m_has |= 32;
            break;
        case 0x0701:
            // Reads more than the value holds whenever it is shorter than eight bytes.
            m_float = source.GetFLOAT64();
            m_has |= 64;
            break;
        default:
            ZVXObject::StoreAttribute(source, tag, length);
        }
    }

    void WriteAttributesTo(ZVXDataSink& sink) const override
    {
        ZVXObject::WriteAttributesTo(sink);
        if (m_has & 1)
            sink.PutAttribute(0x0200, m_point);
        if (m_has & 2) {
            sink.PutAttributeHeader(0x0201, 12);
            sink.Put(m_point3D);
        }
        if (m_has & 4)
            sink.PutAttribute(0x0204, m_bounds);
        if (m_has & 8) {
            sink.PutAttributeHeader(0x0421, 4);
            sink.Put(static_cast<std::uint32_t>(m_charge));
        }
        if (m_has & 16) {
            sink.PutAttributeHeader(0x0422, 4);
            sink.Put(m_count);
        }
        if (m_has & 32)
            sink.PutAttributeZVXString(0x0700, m_text);
        if (m_has & 64) {
            sink.PutAttributeHeader(0x0701, 8);
            sink.Put(m_float);
        }
    }

    std::optional<ZVXRectangle> BoundsIncludingChildren() const override
    {
        if (m_has & 4)
            return m_bounds;
        return ZVXObject::BoundsIncludingChildren();
    }

private:
    void Expect(bool ok, std::uint16_t tag) const
    {
        if (!ok)
            throw invalid_zvx_error(GetID(), GetTag(), tag);
    }

    unsigned m_has = 0;
    ZVXPoint2D m_point;
    ZVXPoint3D m_point3D;
    ZVXRectangle m_bounds;
    std::int32_t m_charge = 0;
    std::uint32_t m_count = 0;
    ZVXString m_text;
    double m_float = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    ZVXObjectFactory factory;
    factory.AddFactory(kZVXObj_Node, &ProbeNode::Create);

    const std::unique_ptr<ZVXObject> tree = TryReadBinary(factory, Split(data, size));
    if (!tree)
        return 0;
    CheckBinaryStable(factory, *tree);

    ZvxGetChildrenIgnoringGroups walk(tree.get(), 0);
    while (ZVXObject* object = walk.NextChild())
        tree->FindByIDRecursive(object->GetID());
    tree->BoundsIncludingChildren();
    return 0;
}
