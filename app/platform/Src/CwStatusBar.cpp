// The status bar of long operations and its six free functions.
#include "CwStatusBar.h"

#include "AppGlobals.h"
#include "WindowUtilities.h"

#include "compatEvents.h"
#include "compatTicks.h"

#include <algorithm>

// A count, not a flag: nested suppressions add up, and bars stay off until as many calls have
// lifted them.
int CwStatusBar::s_SuppressStatusBar = 0;

namespace {

// No progress shows for work that ends within a second; then at most every 10 ticks.
constexpr std::uint32_t kFirstShowTicks = 60;
constexpr std::uint32_t kRefreshTicks = 10;

// Holds the one bar that the free functions share; null means that no bar has been started.
std::unique_ptr<CwStatusBar>& Current()
{
    static std::unique_ptr<CwStatusBar> bar;
    return bar;
}

// Waits for the next tick; the loop's timers run meanwhile. No event has this class.
void WaitOneTick()
{
    // There are 60 ticks to a second, so the ticks left divided by 60 give the timeout in seconds.
    // The loop waits again if the call returns early.
    const std::uint32_t until = compat::TickCount() + 1;
    compat::Event ignored;
    while (compat::TickCount() < until)
        compat::ReceiveNextEvent({{compat::FourCC("tvtk"), 0}}, (until - compat::TickCount()) / 60.0, false, ignored);
}

std::int16_t To16(std::int32_t value)
{
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, -32768, 32767));
}

}  // namespace

std::unique_ptr<CwStatusBar> CwStatusBar::SCreate(const std::string& message, std::int32_t total, AbortArg abortKind)
{
    return std::make_unique<CwStatusBarMac>(message, total, abortKind);
}

// Opens no window. It notes the start and puts the first possible update 60 ticks later; the
// dialog is made by Tick or Increment.
CwStatusBar::CwStatusBar(const std::string& message, std::int32_t total, AbortArg abortKind)
    : CwToolBar(kResourceId)
    , m_abortKind(abortKind)
    , m_total(total)
    , m_message(message)
{
    m_start = compat::TickCount();
    m_nextUpdate = m_start + kFirstShowTicks;
    const ShortRect free = Screen_GetRectWithinDockedToolBars();
    m_position = CwPortBase::ShortPoint(static_cast<short>(free.left + 30), static_cast<short>(free.top + 30), 0);
}

bool CwStatusBar::Suppressed() const { return gInHighLevelEvent != 0 || s_SuppressStatusBar != 0; }

void CwStatusBar::OnItemHit(int item)
{
    if (item == kStopItem)
        m_stopped = true;
}

void CwStatusBar::SetMessage(const std::string& message)
{
    m_message = message;
    if (GetNativeDialog())
        SetItemText(kMessageItem, message);
}

std::int16_t CwStatusBar::Tick(std::int32_t steps)
{
    // While suppressed, the steps are not counted and the answer is 0, even if Stop has been hit.
    // Otherwise a stop is reported as -128 on every later call.
    if (Suppressed())
        return 0;
    if (m_stopped)
        return -128;
    m_done = std::min(m_total, m_done + steps);
    const std::uint32_t now = compat::TickCount();
    if (now < m_nextUpdate)
        return 0;
    // Work two thirds done by the first second is left to finish without a window.
    if (!IsVisible() && static_cast<long long>(m_done) * 3 < static_cast<long long>(m_total) * 2) {
        // With a total of 300 the window still opens at 199 steps (597 < 600) but not at 200. The
        // products are 64 bits wide, so large counts cannot overflow. The dialog may exist already
        // if Increment made it.
        if (!GetNativeDialog())
            MakePopupBar();
        if (GetNativeDialog()) {
            SetItemMinMax(kProgressItem, To16(m_done), To16(m_total));
            SetItemText(kMessageItem, m_message);
            // Without the abortable kind the Stop item is hidden, and the progress item is made to
            // end where Stop begins.
            if (m_abortKind != kStatusBarAbortable) {
                LongRect progress = GetItemCurRect(kProgressItem);
                progress.right = GetItemCurRect(kStopItem).left;
                SetItemRect(kProgressItem, progress);
                CwWindow::Show(kStopItem, false);
            }
            MoveTo(LongPoint(m_position.x, m_position.y, 0));
            CwWindow::Show(true);
            UpdateWindowNow();
        }
    }
    if (IsVisible())
        SetItemInt(kProgressItem, To16(m_done));
    // The clock is read again, so the time spent opening and drawing the window does not use up
    // the ten ticks to the next update.
    m_nextUpdate = compat::TickCount() + kRefreshTicks;
    return 0;
}

// Adds the steps of a further operation to the running bar. The dialog is made at once if need be,
// because the range can be set only on an existing item.
void CwStatusBar::Increment(std::int32_t steps)
{
    m_total += steps;
    if (!GetNativeDialog())
        MakePopupBar();
    if (GetNativeDialog())
        SetItemMinMax(kProgressItem, To16(m_done), To16(m_total));
}

std::int16_t CwStatusBar::Close(std::int16_t result)
{
    if (Suppressed() || !GetNativeDialog())
        return result;
    // With 20 of 100 done the step is 11: 31, 42 and so on up to 97 are drawn, and the eighth
    // addition reaches 100 and ends the loop. The added 1 keeps the step above zero when fewer
    // than eight steps remain.
    if (IsVisible() && m_total != 0) {
        // The bar fills in eight steps, one tick apart.
        const std::int32_t step = (m_total - m_done) / 8 + 1;
        for (;;) {
            m_done += std::min(step, m_total - m_done);
            if (m_done >= m_total)
                break;
            SetItemInt(kProgressItem, To16(m_done));
            WaitOneTick();
        }
    }
    CwWindow::Show(false);
    return result;
}

// ---- the six functions ------------------------------------------------------------------------

std::int16_t NewStatusBar(const std::string& message, std::int32_t total, AbortArg abortKind)
{
    // Only a result of 0 means that the caller has started the bar. -128 means that bars are
    // suppressed or that the total was added to a running bar.
    if (gInHighLevelEvent != 0 || CwStatusBar::s_SuppressStatusBar != 0)
        return -128;
    if (Current()) {
        Current()->Increment(total);
        return -128;
    }
    Current() = CwStatusBar::SCreate(message, total, abortKind);
    return 0;
}

std::int16_t TickStatusBar(std::int32_t steps) { return Current() ? Current()->Tick(steps) : 0; }

std::int16_t SetStatusString(const std::string& message)
{
    if (Current())
        Current()->SetMessage(message);
    return 0;
}

std::int16_t CloseStatusBar(std::int16_t result)
{
    // The caller's result passes through unchanged. A bar closed while suppressed is kept, and a
    // later close outside suppression frees it.
    if (CwStatusBar::s_SuppressStatusBar != 0 || !Current() || gInHighLevelEvent != 0)
        return result;
    const std::int16_t closed = Current()->Close(result);
    Current().reset();
    return closed;
}

bool StatusBarShowing()
{
    if (CwStatusBar::s_SuppressStatusBar != 0)
        return false;
    return Current() && gInHighLevelEvent == 0 && Current()->IsVisible();
}

void SuppressStatusBar(bool suppress) { CwStatusBar::s_SuppressStatusBar += suppress ? 1 : -1; }

CwStatusBar* CurrentStatusBar() { return Current().get(); }
