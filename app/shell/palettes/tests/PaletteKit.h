#pragma once
// What the palette tests share: the headless backend with one screen, a fresh GUI context, the
// model's test bed with a front document whose caption may be edited, recorded typing and tool
// choices, and a preference sandbox.

#include "AppModelTestBed.h"
#include "GuiTestKit.h"
#include "ModelServices.h"
#include "NativePalettes.h"
#include "PlatformTestSupport.h"

#include "qkPeriodicTable.h"

#include "compatHeadless.h"
#include "compatPlatform.h"

#include <string>
#include <vector>

namespace palettekit {

class FrontView : public testbed::TestView {
public:
    Document* FrontDocument() override { return front; }
    Document* front = nullptr;
};

class Typing : public ZvTextObjectService {
public:
    void TitleKey(Document&, std::uint16_t key, bool shift, bool option) override
    {
        typed += static_cast<char>(key);
        flags += shift || option;
    }
    std::string typed;
    int flags = 0;
};

class Tools : public testbed::TestFrontEnd {
public:
    void SelectNewTool(Document*, std::int32_t tool, std::int16_t subType, bool autoSelect) override
    {
        chosen.push_back(std::to_string(tool) + "." + std::to_string(subType) + (autoSelect ? "!" : ""));
    }
    std::vector<std::string> chosen;
};

// The model's own provider in the model slot, as in the program.
class ModelSlot {
public:
    ModelSlot()
        : m_previous(ZvServices::Model().Install(nullptr))
    {
        InstallModelServices();
    }
    ~ModelSlot() { ZvServices::Model().Install(m_previous); }
    ModelSlot(const ModelSlot&) = delete;
    ModelSlot& operator=(const ModelSlot&) = delete;

private:
    std::shared_ptr<ZvModelService> m_previous;
};

// No modal window runs, so the cursor may change.
class Layout : public testbed::TestTextLayout {
public:
    bool IsRunningMocalCocoaWindow() override { return false; }
};

class PaletteTest : public guikit::ContextTest {
protected:
    PaletteTest()
        : headless(compat::UseHeadlessBackend())
        , front(std::make_shared<FrontView>())
        , typing(std::make_shared<Typing>())
        , tools(std::make_shared<Tools>())
        , m_layout(ZvServices::TextLayout(), std::make_shared<Layout>())
        , m_front(ZvServices::View(), front)
        , m_typing(ZvServices::TextObjects(), typing)
        , m_tools(ZvServices::FrontEnd(), tools)
    {
        headless.SetScreens({compat::Screen{{0, 0, 1024, 1280}, {22, 0, 1024, 1280}, 1.0}});
        // The program loads its element table at start-up.
        if (qk::qkPeriodicTable::m_pActiveTable->GetElements().empty())
            qk::qkPeriodicTable::m_pActiveTable->LoadDefault();
    }

    // Makes a caption on the document's page the one being edited.
    void EditCaption(Page& page)
    {
        caption = testbed::Make<testbed::TestText>(page);
        page.SetEditedText(caption, nullptr);
    }

    compat::Headless& headless;
    platformtest::Sandbox sandbox{"palettes"};
    testbed::TestServices services;
    ModelSlot modelSlot;
    std::shared_ptr<FrontView> front;
    std::shared_ptr<Typing> typing;
    std::shared_ptr<Tools> tools;
    ZVText* caption = nullptr;

private:
    testbed::ScopedService<ZvTextLayoutService> m_layout;
    testbed::ScopedService<ZvViewService> m_front;
    testbed::ScopedService<ZvTextObjectService> m_typing;
    testbed::ScopedService<ZvFrontEndService> m_tools;
};

}  // namespace palettekit
