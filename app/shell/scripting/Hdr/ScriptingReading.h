#pragma once
// Turning a token into data: the object as a specifier, or a property's value in the type asked.

#include "compatAppleEvents.h"

#include <cstdint>

class Document;

// Resolves the specifier and reads the token.
OSErr GetObjectData(const AEDesc* specifier, DescType requestedType, AEDesc* out);
// A token's data in the requested type ('****': its own type); a plain value is coerced.
OSErr TokenDescToData(const AEDesc& token, DescType requestedType, AEDesc* out);
OSErr ZVObjectTokenToData(const AEDesc& token, AEDesc* out);
// The user's selection of a document: the lassoed objects' single text, else nothing to read.
OSErr GetUserSelection(Document* document, DescType requestedType, AEDesc* out);
// 'tsty': lists of the styles on and off among the face bits.
OSErr AECreateTextStyleDesc(std::uint8_t face, AEDesc* out);
