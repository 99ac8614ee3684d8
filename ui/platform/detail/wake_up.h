// The timer service's one wake-up call, at an exact moment of the steady clock.
#pragma once

#include <functional>
#include <memory>

namespace platform::detail {

// The steady clock, in microseconds from an arbitrary start.
long long SteadyNowUs();

class WakeUp {
public:
    explicit WakeUp(std::function<void()> call);
    ~WakeUp();
    WakeUp(const WakeUp&) = delete;
    WakeUp& operator=(const WakeUp&) = delete;

    // Calls once at `dueUs` of the steady clock (at once if that has passed); replaces any
    // earlier request.
    void ArmAt(long long dueUs);
    void Disarm();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace platform::detail
