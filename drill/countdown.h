// The run button's countdown: the display phase's time runs out first, then the answer
// phase's, one step at a time.
#pragma once

constexpr int kCountdownStepMs = 200;

struct Countdown {
    int showLeft;    // ms left of the display phase
    int answerLeft;  // ms left of the answer phase
};

// Takes one step off the phase under way; true while the display phase lasts.
bool StepCountdown(Countdown& countdown);
