/*
 * Builds a runtime error whose text carries its numeric code.
 */
#include "MacError.h"

// Message is called before the object exists, so it must not depend on members.
MacError::MacError(short code)
    : std::runtime_error(Message(code))
    , mCode(code)
{
}

std::string MacError::Message(short code) { return "Mac OS error " + std::to_string(code); }
