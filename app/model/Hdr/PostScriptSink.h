#pragma once
// The PostScript writer that objects draw into beside their drawing port.
// Declared here with what the drawing-object model asks of it; the document output fills it in.

class PostScriptSink {
public:
    virtual ~PostScriptSink() = default;
    // Brackets a graphic part drawn to a port while PostScript is written.
    virtual void PSEnter() = 0;
    virtual void PSExit() = 0;
    // True while the sink writes the non-graphic pass.
    virtual bool IsNonGraphicPostScript() const = 0;
};
