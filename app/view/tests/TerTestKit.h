// Caption editors on texts of the test page, drawn on a port of the test document.
#pragma once

#include "Ter.h"
#include "TextLayoutKit.h"

#include "compatScrap.h"

#include <memory>

namespace viewtest {

template <class Port>
struct EditorTestOf : DrawnLayoutTestOf<Port> {
    void SetUp() override
    {
        DrawnLayoutTestOf<Port>::SetUp();
        compat::ClearCurrentScrap();
    }
    void TearDown() override
    {
        editor.reset();
        this->page.SetEditedText(nullptr, nullptr);
        DrawnLayoutTestOf<Port>::TearDown();
    }
    // The editor of the text; when it is not the page's current editor no repaint runs, so its
    // rows stay as a test sets them.
    Ter& Edit(LaidText& text, bool current = true)
    {
        this->page.SetEditedText(&text, nullptr);
        editor = Ter::SCreate(&text);
        if (current)
            this->page.SetEditedText(&text, editor.get());
        return *editor;
    }

    std::unique_ptr<Ter> editor;
};

}  // namespace viewtest
