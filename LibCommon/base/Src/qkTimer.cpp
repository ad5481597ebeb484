/*
 * Keeps a millisecond clock and lets long-running work ask, through KeepGoing, whether it should
 * carry on. qkTimeout owns the timer that holds the start time, while qkTimeout_Base keeps the
 * limit, the callback and the time of the last callback. Construct sets these up and Reset moves
 * the reference times. A passed limit is reported as false or as a thrown qkTimer::Timeout, as
 * chosen at construction.
 */
#include "qkTimer.h"

#include "compatTicks.h"

#include <algorithm>
#include <climits>

qkTimer::Timeout::Timeout()
    : std::runtime_error("timeout")
{
}

qkTimer::Timeout::~Timeout() = default;

qkTimer::qkTimer()
    : mStart(ClockNow())
{
}

qkTimer::~qkTimer() = default;

bool qkTimer::MeasuringRealTime() const { return true; }

bool qkTimer::MeasuringCpuTime() const { return false; }

int qkTimer::ClockNow()
{
    // Ticks count as 60 to the second, so 90 ticks give 1500 ms. The result wraps at 32 bits, so
    // readings must be compared through ClockSpan.
    const std::uint64_t ticks = compat::TickCount();
    return static_cast<int>(static_cast<std::uint32_t>(ticks * 1000 / 60));
}

int qkTimer::ClockSpan(int a, int b)
{
    // Unsigned subtraction survives a wrap: from INT_MAX to INT_MIN is 1 ms. Spans from 2^31 ms,
    // about 24.8 days, turn negative.
    return static_cast<int>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

qkTimeout_Base::~qkTimeout_Base() = default;

void qkTimeout_Base::Reset(bool full)
{
    qkTimer* timer = GetTimer();
    if (full) {
        timer->SetStart(timer->MeasuringRealTime() ? qkTimer::ClockNow() : 0);
        mCallbackCount = 0;
        mLast = timer->GetStart();
    } else if (timer->MeasuringRealTime()) {
        mLast = qkTimer::ClockNow();
    }
    mActive = mLimit != 0 || mCallback != nullptr;
}

int qkTimeout_Base::TimeSinceLastCallback() const { return qkTimer::ClockSpan(qkTimer::ClockNow(), mLast); }

bool qkTimeout_Base::HasExceeded(int ms) const { return TimeSinceLastCallback() > ms; }

void qkTimeout_Base::Construct(int limit, bool throwOnTimeout, int callbackInterval, Callback callback,
                               void* callbackData)
{
    // Uses GetTimer, so the timer must exist before Construct runs. Reset derives mActive from the
    // previous limit and callback, hence the new assignment below.
    Reset(true);
    mCallbackInterval = callback != nullptr ? callbackInterval : 0;
    mThrowOnTimeout = throwOnTimeout;
    mCallback = callback;
    mCallbackData = callbackData;
    mLimit = limit;
    if (limit != 0) {
        mActive = true;
        // With an interval of 500 and a limit of 200, the first callback is due after 200 ms.
        mCallbackInterval = std::min(mCallbackInterval, limit);
    } else {
        mActive = callback != nullptr;
    }
}

bool qkTimeout_Base::KeepGoing(bool forceCallback)
{
    if (mCallback != nullptr) {
        if (!forceCallback && !ItsTimeToCallback())
            return true;
        ++mCallbackCount;
        bool goOn;
        try {
            goOn = mCallback(*this);
        } catch (...) {
            // The wait restarts even if the callback throws, so a caller that catches and goes on
            // is not called back at once.
            Reset(false);
            throw;
        }
        Reset(false);
        if (!goOn)
            return false;
        return mLimit == 0 || !HasExceeded(mLimit);
    }
    if (!mActive)
        return true;
    if (mLimit != 0 && HasExceeded(mLimit)) {
        mCallbackCount = 1;
        ReturnOrThrow();
        return false;
    }
    return true;
}

bool qkTimeout_Base::ReturnOrThrow() const
{
    if (mThrowOnTimeout)
        throw qkTimer::Timeout();
    return false;
}

double qkTimeout_Base::FractionConsumed() const
{
    if (mLimit == 0)
        return 0;
    // Measured from the start, not from the last callback, and not capped: 300 ms of a 200 ms
    // limit gives 1.5.
    const int elapsed = qkTimer::ClockSpan(qkTimer::ClockNow(), GetTimer()->GetStart());
    return static_cast<double>(elapsed) / mLimit;
}

qkTimeout::qkTimeout(int limit, bool throwOnTimeout)
    : mTimer(std::make_unique<qkTimer>())
{
    Construct(limit, throwOnTimeout, 0, nullptr, nullptr);
}

qkTimeout::qkTimeout(const qkTimeout& other)
    : qkTimeout_Base(other)
    , mTimer(std::make_unique<qkTimer>())
{
    mTimer->SetStart(other.mTimer->GetStart());
}

qkTimeout& qkTimeout::operator=(const qkTimeout& other)
{
    if (this != &other) {
        // Allocated before anything changes, so a failed allocation leaves the target as it was.
        auto timer = std::make_unique<qkTimer>();
        timer->SetStart(other.mTimer->GetStart());
        mTimer = std::move(timer);
        qkTimeout_Base::operator=(other);
    }
    return *this;
}

qkTimeout::~qkTimeout() = default;

bool qkTimeout::ItsTimeToCallback() const
{
    if (GetCallbackInterval() == 0)
        return true;
    // The wait grows by the time already spent, so the gaps double.
    const long long wait =
        static_cast<long long>(GetCallbackInterval()) + qkTimer::ClockSpan(GetLast(), mTimer->GetStart());
    // An interval of 100 makes callbacks due shortly after 100, 300 and 700 ms. The 64-bit sum is
    // clamped because it can exceed an int.
    return HasExceeded(static_cast<int>(std::clamp<long long>(wait, INT_MIN, INT_MAX)));
}

void qkSleep(int /*milliseconds*/) { }

void qkCompactTime::Load(const long& t)
{
    time = static_cast<std::int32_t>(t);
    baseTime = static_cast<std::int32_t>(t);
}
