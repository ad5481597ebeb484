// Timers and cooperative time limits for long computations.
//
// Long algorithms poll a time limit's KeepGoing at the heads of their loops; once the
// limit has passed they are told to stop, by a false result or by qkTimer::Timeout.
// Time is measured on a millisecond clock derived from the system tick count (1/60 s):
// milliseconds = ticks * 1000 / 60, kept in 32 bits. Spans are differences taken with
// 32-bit wrap-around and read as signed, so they stay right across the clock's wrap.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>

class qkTimer {
public:
    // The exception of an exceeded time limit; its message is "timeout".
    class Timeout : public std::runtime_error {
    public:
        Timeout();
        ~Timeout() override;
    };

    // Starts the timer: its start is the clock now.
    qkTimer();
    virtual ~qkTimer();

    virtual bool MeasuringRealTime() const;  // true
    virtual bool MeasuringCpuTime() const;  // false

    // The millisecond clock.
    static int ClockNow();
    // a - b on the millisecond clock, correct across its wrap.
    static int ClockSpan(int a, int b);

    int GetStart() const { return mStart; }
    void SetStart(int start) { mStart = start; }

private:
    int mStart = 0;
};

class qkTimeout_Base {
public:
    // A progress callback; returning false stops the computation.
    using Callback = bool (*)(qkTimeout_Base&);

    virtual ~qkTimeout_Base();

    // Restarts the time limit. full: the timer starts again and the callback count is
    // cleared; otherwise only the reference time of the last callback moves to now.
    virtual void Reset(bool full);
    // Milliseconds since the last reset or callback.
    virtual int TimeSinceLastCallback() const;
    // Whether more than ms milliseconds have passed since the last reset or callback.
    virtual bool HasExceeded(int ms) const;
    virtual bool ItsTimeToCallback() const = 0;
    virtual qkTimer* GetTimer() = 0;
    virtual const qkTimer* GetTimer() const = 0;

    // limit and interval in milliseconds; a limit of 0 means none, an interval of 0 calls
    // the callback at every poll. The interval is kept only with a callback, and is cut
    // to the limit.
    void Construct(int limit, bool throwOnTimeout, int callbackInterval, Callback callback, void* callbackData);

    // Polled by long computations: false (or qkTimer::Timeout when throwing) to stop.
    // forceCallback calls a callback at once, whether or not its time has come.
    bool KeepGoing(bool forceCallback);
    // false, or throws qkTimer::Timeout when the limit throws on timeout.
    bool ReturnOrThrow() const;
    // The share of the limit used since the timer started: 0 without a limit, above 1
    // once the limit has passed.
    double FractionConsumed() const;

    bool IsActive() const { return mActive; }
    bool ThrowsOnTimeout() const { return mThrowOnTimeout; }
    int GetCallbackInterval() const { return mCallbackInterval; }
    int GetLimit() const { return mLimit; }
    int GetLast() const { return mLast; }
    Callback GetCallback() const { return mCallback; }
    void* GetCallbackData() const { return mCallbackData; }
    int GetCallbackCount() const { return mCallbackCount; }

protected:
    qkTimeout_Base() = default;
    qkTimeout_Base(const qkTimeout_Base&) = default;
    qkTimeout_Base& operator=(const qkTimeout_Base&) = default;

private:
    bool mActive = false;
    bool mThrowOnTimeout = false;
    int mCallbackInterval = 0;
    int mLimit = 0;
    int mLast = 0;
    Callback mCallback = nullptr;
    void* mCallbackData = nullptr;  // the callback's own; not owned
    int mCallbackCount = 0;
};

class qkTimeout : public qkTimeout_Base {
public:
    // A time limit of limit milliseconds from now (0: none), without a callback.
    qkTimeout(int limit, bool throwOnTimeout);
    // Copies take the source's settings, state and timer start, with a timer of their own.
    qkTimeout(const qkTimeout& other);
    qkTimeout& operator=(const qkTimeout& other);
    ~qkTimeout() override;

    // With an interval, a callback is due once the span since the last one exceeds the
    // interval plus the time from the start to that last callback: callbacks come about
    // 1, 3, 7, 15 ... intervals after the start.
    bool ItsTimeToCallback() const override;
    qkTimer* GetTimer() override { return mTimer.get(); }
    const qkTimer* GetTimer() const override { return mTimer.get(); }

private:
    std::unique_ptr<qkTimer> mTimer;
};

// Returns at once: nothing in the program needs to wait.
void qkSleep(int milliseconds);

struct qkCompactTime {
    std::int32_t time = 0;
    std::int32_t baseTime = 0;

    // Sets both fields to t (the C library's time in seconds, kept in 32 bits).
    void Load(const long& t);
};
