#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

class XMLDataSink;
class ZVXDataSink;

// Lists of pairs of object ids as attribute values: in binary each id a 32-bit integer, in
// ZVXML all the ids in decimal separated by single spaces.

// Two ids that belong together, as in an atom-to-atom map (first id first).
using ZVXIDPair = std::pair<std::int32_t, std::int32_t>;

// Tag, length of 8 bytes per pair (the length escape for long lists), and per pair its first
// id, then its second. Lists of single ids are written with ZVXPutIDsAttribute.
void ZVXPutIDPairList(ZVXDataSink& sink, std::uint16_t tag, const std::vector<ZVXIDPair>& pairs);

// The ids of ZVXMLTextToIDList taken two at a time; an incomplete pair at the end adds nothing.
std::vector<ZVXIDPair> ZVXMLTextToIDPairs(std::string_view text);

// One attribute line: the pairs' ids, first, second, first, second ..., separated by spaces.
void ZVXMLPutIDPairList(XMLDataSink& sink, std::uint16_t tag, const std::vector<ZVXIDPair>& pairs);
