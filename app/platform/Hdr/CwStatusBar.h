#pragma once
// The status bar: a small floating window (dialog resource 260: item 1 the Stop button, item 2 the
// message, item 3 the progress bar) that long operations drive through six functions. It shows
// only for work that outlasts a second and is not nearly done by then; a click on Stop reaches
// the operation as the result of its next tick. At most one is open; nested operations add their
// steps to it. Nothing shows while a scripting event is handled or while it is suppressed.
// Main thread only.

#include "CwToolBar.h"

#include <cstdint>
#include <memory>
#include <string>

// 1: the operation may be stopped (Stop stays); anything else hides Stop.
enum AbortArg : std::int32_t {
    kStatusBarNoAbort = 0,
    kStatusBarAbortable = 1,
};

class CwStatusBar : public CwToolBar {
public:
    static constexpr short kResourceId = 260;
    static constexpr int kStopItem = 1;
    static constexpr int kMessageItem = 2;
    static constexpr int kProgressItem = 3;

    static std::unique_ptr<CwStatusBar> SCreate(const std::string& message, std::int32_t total, AbortArg abortKind);
    CwStatusBar(const std::string& message, std::int32_t total, AbortArg abortKind);

    void OnItemHit(int item) override;
    std::int16_t Tick(std::int32_t steps);
    void Increment(std::int32_t steps);
    std::int16_t Close(std::int16_t result);
    void SetMessage(const std::string& message);

    bool IsStopped() const { return m_stopped; }
    std::int32_t GetStepsDone() const { return m_done; }
    std::int32_t GetTotal() const { return m_total; }
    const CwPortBase::ShortPoint& GetWindowPosition() const { return m_position; }

    static int s_SuppressStatusBar;

private:
    bool Suppressed() const;
    AbortArg m_abortKind;
    bool m_stopped = false;
    std::uint32_t m_nextUpdate = 0;
    std::uint32_t m_start = 0;
    std::int32_t m_done = 0;
    std::int32_t m_total = 0;
    std::string m_message;
    CwPortBase::ShortPoint m_position;
};

// The class SCreate makes.
class CwStatusBarMac : public CwStatusBar {
public:
    using CwStatusBar::CwStatusBar;
    ~CwStatusBarMac() override = default;
};

// 0 when it opened a status bar; -128 when it did not (an open one gets the steps added).
std::int16_t NewStatusBar(const std::string& message, std::int32_t total, AbortArg abortKind);
// The open bar's tick; 0 without one. The caller stops when the answer is not 0.
std::int16_t TickStatusBar(std::int32_t steps);
std::int16_t SetStatusString(const std::string& message);
// Closes and destroys the open bar and answers what its Close answered; otherwise the result.
std::int16_t CloseStatusBar(std::int16_t result);
bool StatusBarShowing();
void SuppressStatusBar(bool suppress);
// The open status bar, or null (for tests).
CwStatusBar* CurrentStatusBar();
