#include "ModelServices.h"

#include "Document.h"
#include "Page.h"
#include "ZvModelService.h"
#include "ZvSelection.h"

namespace {

class ModelServices : public ZvModelService {
public:
    DocScale* PageScale(const Page& page) override { return page.GetScale(); }
    CwPortBase* PagePort(const Page& page) override { return page.GetPort(); }
    CwPortBase* DocumentPort(const Document& document) override { return document.GetPort(); }
    DocScale* MainPageScale(const Document& document) override
    {
        const Page* main = document.GetMainPage();
        return main ? main->GetScale() : nullptr;
    }
    Document* PageDocument(const Page& page) override { return page.GetDocument(); }
    ZvSelection* PageLassoedOnly(const Page& page) override { return &page.LassoedOnly(); }
    ZvSelection* DocumentLassoedOnly(const Document& document) override
    {
        const Page* main = document.GetMainPage();
        return main ? &main->PageWideLassoedOnly() : nullptr;
    }
    ZvSelection* DocumentAllObjects(const Document& document) override
    {
        const Page* main = document.GetMainPage();
        return main ? &main->PageWideAllObjects() : nullptr;
    }
};

} // namespace

void InstallModelServices() { ZvServices::Model().Install(std::make_shared<ModelServices>()); }
