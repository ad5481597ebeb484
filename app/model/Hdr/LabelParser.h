#pragma once
// The interpretation of an atom label (the base) and the parser of a typed label.
// Declared here with what the drawing-object model asks of them; their own subsystem fills them
// in.

#include "ZVObjectSet.h"

class ZVObject;

class LabelParser {
public:
    virtual ~LabelParser() = default;
};

class LabelParserDerived : public LabelParser { };

// The parser of a contracted label: it keeps the objects the label stands for.
class LabelParserContracted : public LabelParser {
public:
    virtual const ZVObjectSet<ZVObject*>& GetObjects() const = 0;
};
