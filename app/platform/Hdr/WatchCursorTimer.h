// A scoped marker of slow work: while the outermost timer lives past its delay, the animated
// watch shows and the idle timer does no work. Nested timers only count. When the last one ends
// (and the application is in front) the cursor is chosen again for the mouse position. Delays and
// due times are seconds of the event clock (virtual in the headless backend). Main thread only.
#pragma once

class WatchCursorTimer {
public:
    explicit WatchCursorTimer(double delaySeconds);
    virtual ~WatchCursorTimer();
    WatchCursorTimer(const WatchCursorTimer&) = delete;
    WatchCursorTimer& operator=(const WatchCursorTimer&) = delete;

    // Disarms the due time and lets the watch show at once when it may.
    void ShowWatchCursor();
    // While the application is in front and the watch is not showing yet: once the due time has
    // passed (a disarmed one counts as passed), marks the watch showing and starts its animation.
    void MaybeShowWatchCursor();

    // A current timer exists and, given the chance to show the watch, shows it.
    static bool WatchShowing();
    // A current timer exists.
    static bool WatchPresent();
    // Lets the current timer show the watch, then steps the animation (long work calls it).
    static void Tick();

private:
    double m_deadline;
    bool m_shown = false;

    static WatchCursorTimer* lWatchCursorTimer;
    static int numTimers;
};

// Whether the cursor is chosen again when the last timer ends (true at start).
extern bool gRestoreWatchCursor;
