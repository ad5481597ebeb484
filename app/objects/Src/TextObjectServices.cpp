#include "TextObjectServices.h"

#include "GenericGroups.h"
#include "ZVTextObject.h"
#include "ZvTextObjectService.h"

namespace {

class TextObjectServices : public ZvTextObjectService {
public:
    std::int16_t GetGenericFile() override { return ::GetGenericFile(); }
    std::unique_ptr<ZVText> MakeCaptionText(Page* page, const ZVText* model) override
    {
        return std::make_unique<ZVTextObject>(page, model, true);
    }
    // The atom ties itself to the label (MakeLabel gives the defaults or the model's type).
    std::unique_ptr<ZVText> MakeLabelText(Page* page, const ZVText* model) override
    {
        return std::make_unique<ZVTextObject>(page, model, false);
    }
    bool IsTextEditable(const ZVText& text) override
    {
        const auto* own = dynamic_cast<const ZVTextObject*>(&text);
        return own == nullptr || own->GetEditableFlag();
    }
    void SetTitleDefaults(ZVText& text, const qk::PointTemplate3D<double>& p) override
    {
        if (auto* own = dynamic_cast<ZVTextObject*>(&text))
            own->SetTitleDefaults(p);
        else
            ZvTextObjectService::SetTitleDefaults(text, p);
    }
    void SetTitlePosition(ZVText& text, const qk::PointTemplate3D<double>& p) override
    {
        if (auto* own = dynamic_cast<ZVTextObject*>(&text))
            own->SetTitlePosition(p);
        else
            ZvTextObjectService::SetTitlePosition(text, p);
    }
    short SelectText(ZVText& text) override
    {
        text.Select();
        return 0;
    }
};

}  // namespace

void InstallTextObjectServices() { ZvServices::TextObjects().Install(std::make_shared<TextObjectServices>()); }
