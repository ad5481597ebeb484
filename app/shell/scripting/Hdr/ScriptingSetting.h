#pragma once
// Writing a value into the object or property a token names: the application's preferences, a
// window's place, a document's drawing settings and view state, and an embedded picture's data.

#include "compatAppleEvents.h"

// Resolves the specifier and sets the token's data.
OSErr SetObjectData(const AEDesc* specifier, const AEDesc* value);
OSErr SetTokenData(const AEDesc& token, const AEDesc& value);
