#include "EditCommands.h"

#include "AppModelTestBed.h"
#include "CommandDispatch.h"

#include "compatCarbonTypes.h"

#include <gtest/gtest.h>

namespace {

class EditCommandsEditRecorder {
public:
    std::vector<std::string> calls;
};

class EditSelections : public testbed::TestSelections {
public:
    explicit EditSelections(EditCommandsEditRecorder& recorder)
        : m_recorder(recorder)
    {
    }
    void PerformUndo(Document&) override { m_recorder.calls.push_back("undo"); }
    void PerformRedo(Document&) override { m_recorder.calls.push_back("redo"); }

private:
    EditCommandsEditRecorder& m_recorder;
};

class EditDocumentIO : public testbed::TestDocumentIO {
public:
    explicit EditDocumentIO(EditCommandsEditRecorder& recorder)
        : m_recorder(recorder)
    {
    }
    std::int16_t EditStructure(Document&, std::uint32_t command) override
    {
        const char text[5] = {static_cast<char>(command >> 24), static_cast<char>(command >> 16),
                              static_cast<char>(command >> 8), static_cast<char>(command), 0};
        m_recorder.calls.push_back(std::string("structure ") + text);
        return 0;
    }

private:
    EditCommandsEditRecorder& m_recorder;
};

class ExistingDocuments : public testbed::TestView {
public:
    bool DocumentExists(const Document&) override { return true; }
};

TEST(EditCommands, WithoutTextBeingEditedTheDrawingTakesTheCommands)
{
    testbed::TestServices services;
    testbed::ScopedService<ZvViewService> view{ZvServices::View(), std::make_shared<ExistingDocuments>()};
    EditCommandsEditRecorder recorder;
    testbed::ScopedService<ZvSelectionService> selections{ZvServices::Selection(),
                                                          std::make_shared<EditSelections>(recorder)};
    testbed::ScopedService<ZvDocumentIOService> io{ZvServices::DocumentIO(),
                                                   std::make_shared<EditDocumentIO>(recorder)};
    testbed::TestDocument document;
    document.NewPage();
    RegisterEditCommands();
    for (const char* name : {"undo", "redo", "cut", "copy", "paste", "clear", "selectAll"}) {
        const CommandNumber number = CommandStash::Instance().GetCommandID(name);
        ASSERT_NE(number, 0u) << name;
        EXPECT_EQ(CommandStash::Instance().GetHandler(number)->Execute(&document), 0);
    }
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"undo", "redo", "structure cut ", "structure copy", "structure past",
                                        "structure clea", "structure sall"}));
    recorder.calls.clear();
    EXPECT_EQ(EditMenu(nullptr, compat::FourCC("undo")), 0);
    EXPECT_TRUE(recorder.calls.empty());
}

}  // namespace
