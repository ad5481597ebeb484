/*
 * Writes ID pairs as binary or XML attributes and rebuilds them from a flat text list of IDs.
 */
#include "ZVXIDPairList.h"

#include "XMLDataSink.h"
#include "ZVXDataSink.h"
#include "ZVXIDList.h"

void ZVXPutIDPairList(ZVXDataSink& sink, std::uint16_t tag, const std::vector<ZVXIDPair>& pairs)
{
    // Each pair takes two four-byte values, so three pairs announce 24 bytes; the loop must write
    // exactly that many.
    sink.PutAttributeHeader(tag, static_cast<std::uint32_t>(8 * pairs.size()));
    for (const ZVXIDPair& pair : pairs) {
        sink.Put(static_cast<std::uint32_t>(pair.first));
        sink.Put(static_cast<std::uint32_t>(pair.second));
    }
}

std::vector<ZVXIDPair> ZVXMLTextToIDPairs(std::string_view text)
{
    const std::vector<std::int32_t> ids = ZVXMLTextToIDList(text);
    std::vector<ZVXIDPair> pairs;
    pairs.reserve(ids.size() / 2);
    // An unpaired last ID is dropped, so 1 2 3 gives just (1, 2). Writing the test as i + 1 avoids
    // unsigned underflow on an empty list.
    for (std::size_t i = 0; i + 1 < ids.size(); i += 2)
        pairs.emplace_back(ids[i], ids[i + 1]);
    return pairs;
}

void ZVXMLPutIDPairList(XMLDataSink& sink, std::uint16_t tag, const std::vector<ZVXIDPair>& pairs)
{
    ZVXMLPutAttributeStart(sink, tag);
    bool first = true;
    for (const ZVXIDPair& pair : pairs) {
        if (!first)
            sink << ' ';
        first = false;
        XMLPut(sink, pair.first);
        sink << ' ';
        XMLPut(sink, pair.second);
    }
    ZVXMLPutAttributeEnd(sink);
}
