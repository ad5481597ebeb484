#pragma once
// The platform part of a text object: what the portable drawing asks of the platform (whether
// text rotates in the port, whether a text keeps its cached bitmap after drawing, how that
// bitmap is drawn).

#include "qkRectTemplate.h"

#include <memory>
#include <string>
#include <vector>

class CwPortBase;
class RasterImage;
class TitleDrawer;
class ZVText;
struct CaptionStyleElement;

// How a text is converted for the platform's language settings.
enum FontConvertType : int { kFontConvertNone = 0 };

class ZVTextImpl {
public:
    virtual ~ZVTextImpl() = default;
    // A ZVTextImplMac for the text.
    static std::shared_ptr<ZVTextImpl> SCreate(const ZVText* text);

    virtual void VerifyLanguageSettings() = 0;
    virtual bool DoConvertText(const ZVText* text, FontConvertType type, std::string& bytes,
                               std::vector<CaptionStyleElement>* runs) = 0;
    virtual bool GetUseOSRotation() const = 0;
    virtual bool SavesBitmap(const std::shared_ptr<TitleDrawer>& drawer) = 0;
    virtual void DrawBitmap(CwPortBase* port, const qk::RectTemplate<double>& rect) = 0;
    virtual bool HasBitmap() const = 0;
};

class ZVTextImplMac : public ZVTextImpl {
public:
    explicit ZVTextImplMac(const ZVText* text)
        : m_text(text)
    {
    }
    void VerifyLanguageSettings() override { }
    bool DoConvertText(const ZVText*, FontConvertType, std::string&, std::vector<CaptionStyleElement>*) override
    {
        return false;
    }
    bool GetUseOSRotation() const override { return true; }
    bool SavesBitmap(const std::shared_ptr<TitleDrawer>& drawer) override;
    // Draws the text's cached raster image onto its own rectangle; the rectangle is not used.
    void DrawBitmap(CwPortBase* port, const qk::RectTemplate<double>& rect) override;
    bool HasBitmap() const override { return GetRasterImage() != nullptr; }
    std::shared_ptr<RasterImage> GetRasterImage() const;

private:
    const ZVText* m_text;
};
