// One question of the drill, drawn from the generator: its numbers and their exact result.
#pragma once

#include "drill/exact_integer.h"

#include <array>

constexpr int kMaxNumbers = 8;

struct Question {
    std::array<int, kMaxNumbers + 1> numbers{};  // positions 1 to count; entry 0 unused
    int count = 0;
    ExactInteger result;  // the sum, or the product, of the numbers; 0 for none
};

// Draws `count` numbers (at most kMaxNumbers) from 1 to maxValue - 1 with CrtRand, in
// position order, and adds or multiplies them.
Question DrawQuestion(int count, int maxValue, bool add);
