#pragma once
// The sink that writes stand-alone PostScript for EPS output: each finished line goes to the
// stream the EPS writer has set (SetPostScriptStream). The export layer makes the platform form,
// which finds the PostScript names of fonts (CatFontName).

#include "PostScriptSink.h"

#include <iosfwd>
#include <memory>
#include <string>

// The stream the stream sink writes to; it stays set until the next EPS write sets it again.
std::ostream* GetPostScriptStream();
void SetPostScriptStream(std::ostream* stream);

class PostScriptStreamSink : public PostScriptSink {
public:
    // The platform form, through the file-types slot, with an empty font list and the font
    // substitutions loaded.
    static std::shared_ptr<PostScriptStreamSink> SCreate();

    bool IsNonGraphicPostScript() const override { return true; }
    // Declares the font (after substitution) in the face's bold and italic style for the page
    // and appends a blank and its PostScript name to the line, once per font and style. A font
    // without a PostScript name is an alert (551) and false when the user is to be notified,
    // else an empty name.
    virtual bool CatFontName(std::string& line, short family, unsigned char face) = 0;
};
