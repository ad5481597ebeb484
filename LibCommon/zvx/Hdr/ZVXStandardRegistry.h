#pragma once

#include <cstdint>
#include <memory>

class ZVXObject;
class ZVXObjectFactory;

// Registers the creator of every standard object class for its tag (making what
// ZVXCreateStandardObject makes), replacing any earlier creator of those tags. Every reader of exchange trees starts
// from such a factory; other tags become unknown objects.
void ZVXAddStandardFactories(ZVXObjectFactory& factory);

// A new object of the standard class of the tag, with the id; the caller owns it. Any other
// tag throws std::logic_error "Unrecognized tag in ZVXCreateStandardObject".
std::unique_ptr<ZVXObject> ZVXCreateStandardObject(std::uint16_t tag, std::int32_t id);
