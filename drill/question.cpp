/*
 * Draws a question's numbers and folds them into an exact sum or product.
 */
#include "drill/question.h"

#include "drill/crt_random.h"

void DrawNumbers(std::span<int> numbers, int maxValue)
{
    // Needs maxValue of at least 2; with 10 the remainder is 0 to 8, giving 1 to 9.
    for (int& number : numbers) number = CrtRand() % (maxValue - 1) + 1;
}

ExactInteger QuestionResult(std::span<const int> numbers, bool add)
{
    ExactInteger result(add || numbers.empty() ? 0 : 1);
    for (const int number : numbers) {
        if (add) result += std::uint32_t(number);
        else result *= std::uint32_t(number);
    }
    return result;
}
