/*
 * Takes both phases down to zero and no further; the call that ends the display phase also takes
 * the first step off the answer phase.
 */
#include "drill/countdown.h"

bool StepCountdown(Countdown& c)
{
    if (c.showLeft > kCountdownStepMs) {
        c.showLeft -= kCountdownStepMs;
        return true;
    }
    c.showLeft = 0;
    c.answerLeft = c.answerLeft > kCountdownStepMs ? c.answerLeft - kCountdownStepMs : 0;
    return false;
}
