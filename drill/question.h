// One question of the drill: numbers drawn from the generator, and their exact result.
#pragma once

#include "drill/exact_integer.h"

#include <span>

// Fills `numbers` in order, one CrtRand draw each, with values from 1 to maxValue - 1.
void DrawNumbers(std::span<int> numbers, int maxValue);

// The sum, or the product, of `numbers`; 0 when there are none.
ExactInteger QuestionResult(std::span<const int> numbers, bool add);
