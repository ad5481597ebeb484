#include "ZVXDocumentStorage.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "ZVXColorTable.h"
#include "ZVXDataSink.h"
#include "ZVXDataSource.h"
#include "ZVXDocument.h"
#include "ZVXObjectFactory.h"
#include "ZVXStandardRegistry.h"

namespace {

constexpr char kSignature[] = "VjZV0100";
constexpr std::uint8_t kBigEndianMark[] = {0x01, 0x02, 0x03, 0x04};
// The writer's 22 bytes and, in a file of this writer, the document record's tag and id.
constexpr std::size_t kHeaderSize = 28;

// Passes everything on and notes whether anything was written.
class WatchingSink : public ZVXDataSink {
public:
    explicit WatchingSink(ZVXDataSink& target)
        : m_target(target)
    {
    }

    bool Wrote() const { return m_wrote; }

protected:
    void Write(const void* bytes, std::size_t count) override
    {
        m_wrote = m_wrote || count > 0;
        m_target.Put(bytes, count);
    }

private:
    ZVXDataSink& m_target;
    bool m_wrote = false;
};

// Gathers the many small puts of a record tree (a tag here, two bytes there) into large ones:
// each put of a stream costs far more than copying its bytes. What was gathered reaches the
// target when the buffer fills, at Flush and, should a writer throw, when the sink goes.
class GatheringSink : public ZVXDataSink {
public:
    explicit GatheringSink(ZVXDataSink& target)
        : m_target(target)
        , m_buffer(new std::uint8_t[kCapacity])
    {
        Empty();
    }
    ~GatheringSink() override
    {
        try {
            Flush();
        } catch (...) {
            // The writer's own error is on its way; this one would end the program.
        }
    }

    void Flush()
    {
        const auto used = static_cast<std::size_t>(m_next - m_buffer.get());
        if (used == 0)
            return;
        Empty();
        m_target.Put(m_buffer.get(), used);
    }

protected:
    // Called when the bytes do not fit what is left of the buffer.
    void Write(const void* bytes, std::size_t count) override
    {
        Flush();
        if (count >= kCapacity) {
            m_target.Put(bytes, count);
            return;
        }
        std::memcpy(m_next, bytes, count);
        m_next += count;
    }

private:
    void Empty()
    {
        m_next = m_buffer.get();
        m_limit = m_next + kCapacity;
    }

    static constexpr std::size_t kCapacity = 64 * 1024;
    ZVXDataSink& m_target;
    std::unique_ptr<std::uint8_t[]> m_buffer;
};

}  // namespace

std::unique_ptr<ZVXDocument> ZVXReadDocFromStorage(ZVXDataSource& source, bool rethrow)
{
    try {
        std::uint8_t header[kHeaderSize];
        source.GetBytes(header, kHeaderSize);
        if (std::memcmp(header, kSignature, 8) != 0)
            throw std::runtime_error("Not a ZVX file");
        if (std::memcmp(header + 8, kBigEndianMark, 4) == 0)
            source.SetBigEndian(true);

        ZVXObjectFactory factory;
        ZVXAddStandardFactories(factory);
        std::unique_ptr<ZVXObject> object = factory.ReadOneObject(source);
        auto* document = dynamic_cast<ZVXDocument*>(object.get());
        if (!document)
            return nullptr;
        object.release();
        return std::unique_ptr<ZVXDocument>(document);
    } catch (const std::exception& error) {
        // The reason, and where in the data the reading stood.
        if (rethrow)
            throw std::runtime_error(std::string(error.what()) + " " + source.ReadingPlace());
        return nullptr;
    }
}

namespace {

void WriteDocument(const ZVXDocument* document, ZVXDataSink& sink)
{
    ZVXWriteHeader(sink);
    // The document's record as its own writer frames it, with a guard on its first entry.
    sink.Put(document->GetTag());
    sink.Put(static_cast<std::uint32_t>(document->GetID()));
    WatchingSink attributes(sink);
    document->WriteAttributesTo(attributes);
    if (!attributes.Wrote()) {
        ZVXColorTable empty;
        empty.Truncate(2);
        empty.Write(sink);
    }
    document->Children().WriteTo(sink);
    sink.Put(std::uint16_t(0));
    sink.Put(std::uint16_t(0));
}

}  // namespace

void ZVXWriteDocToStorage(const ZVXDocument* document, ZVXDataSink& target)
{
    if (!document)
        return;
    GatheringSink sink(target);
    WriteDocument(document, sink);
    sink.Flush();
}
