#pragma once
// The interpretation of an atom label (the base) and the parser of a typed label.
// Declared here with what the drawing-object model asks of them; their own subsystem fills them
// in.

class LabelParser {
public:
    virtual ~LabelParser() = default;
};

class LabelParserDerived : public LabelParser {
};
