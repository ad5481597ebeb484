#pragma once
// The PostScript of a drawing carried inside a picture as picture comments, beside the picture's
// own drawing of the same objects, for PostScript printers and programs that read the comments.

#include "PostScriptSink.h"

class CwPortBase;

class PostScriptCommentsSink : public PostScriptSink {
public:
    // The picture comment kinds.
    static constexpr short kPostScriptEnd = 191;
    static constexpr short kPostScriptHandle = 192;
    static constexpr short kPostScriptBeginNoSave = 196;

    explicit PostScriptCommentsSink(CwPortBase& port);

    void SendBuffer(const std::string& text) override;
    void PSProcs() override;
    void InitFonts(const PixelRect& rect, PSSettings& settings) override;
    void SaveCoordinates(const PixelRect& rect) override;
    bool UseRGB() const override { return true; }
    void PSInit(const PSSettings& settings, const PixelRect& pixels) override;
    void PSDone() override;
    void PSEnter() override;
    void PSExit() override;
    bool IsNonGraphicPostScript() const override { return false; }
    PixelRect GetDrawRect() const override { return m_drawRect; }
    void SetDrawRect(const PixelRect& rect) override { m_drawRect = rect; }

    bool IsEntered() const { return m_entered; }

private:
    // The short line drawn above the rectangle that marks where the PostScript goes.
    void DrawMarker();

    CwPortBase& m_port;
    bool m_entered = false;
    PixelRect m_drawRect;
};
