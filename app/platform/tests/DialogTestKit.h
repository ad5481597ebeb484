#pragma once
// Dialog resources for tests: a 'DLOG' and its 'DITL' on the resource chain for a scope, and a
// fixture with the port doubles and an empty list of alerts.

#include "CwWindow.h"
#include "IdleTimer.h"
#include "PortTestKit.h"

#include "compatAlerts.h"
#include "compatHeadless.h"
#include "compatResources.h"

#include <string>
#include <vector>

namespace dialogtest {

inline compat::DialogItemTemplate Item(const char (&kind)[5], std::int16_t top, std::int16_t left, std::int16_t bottom,
                                       std::int16_t right, std::string title = {}, std::int16_t value = 0,
                                       std::int16_t minimum = 0, std::int16_t maximum = 1)
{
    compat::DialogItemTemplate item;
    item.kind = compat::FourCC(kind);
    item.bounds = compat::Rect{top, left, bottom, right};
    item.title = std::move(title);
    item.value = value;
    item.minimum = minimum;
    item.maximum = maximum;
    return item;
}

class DialogResources {
public:
    DialogResources(std::int16_t id, const std::vector<compat::DialogItemTemplate>& items,
                    compat::Rect bounds = compat::Rect{100, 100, 340, 500})
    {
        compat::DialogTemplate dialog;
        dialog.bounds = bounds;
        dialog.itemsID = id;
        dialog.title = "Test";
        compat::ResourceMap map;
        map.Add(compat::kDialogTemplateResType, id, compat::EncodeDialogTemplate(dialog));
        map.Add(compat::kDialogItemListResType, id, compat::EncodeDialogItemList(items));
        m_file = compat::OpenResourceMap(std::move(map));
    }
    ~DialogResources() { compat::CloseResFile(m_file); }
    DialogResources(const DialogResources&) = delete;
    DialogResources& operator=(const DialogResources&) = delete;

private:
    std::int16_t m_file = 0;
};

class DialogTest : public porttest::PortTest {
protected:
    DialogTest() { compat::ClearShownAlerts(); }

    // Runs the call inside the headless loop (so that input scheduled with headless.At reaches
    // it), with the idle timer running as in the program, and notes whether the idle timer runs
    // again afterwards; the idle timer is then stopped, since the tests have no documents to idle.
    template <typename Call>
    short RunModal(Call call, double seconds = 5)
    {
        short result = -999;
        compat::Headless& script = compat::GetHeadless();  // the backend may have been replaced
        script.At(0, [&] {
            StartIdleTimer();
            result = call();
            idleRestarted = IsIdleTimerRunning();
            StopIdleTimer();
        });
        script.Advance(seconds);
        return result;
    }

    compat::Headless& headless = compat::GetHeadless();
    bool idleRestarted = false;
};

// The global point of a local point of the window's content.
inline compat::Point GlobalOf(CwWindow& window, int x, int y)
{
    const compat::Rect content = window.GetWindow()->Bounds(compat::WindowRegion::Content);
    return compat::Point{static_cast<std::int16_t>(content.left + x), static_cast<std::int16_t>(content.top + y)};
}

}  // namespace dialogtest
