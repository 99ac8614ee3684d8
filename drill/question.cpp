#include "drill/question.h"

#include "drill/crt_random.h"

#include <algorithm>

Question DrawQuestion(int count, int maxValue, bool add)
{
    Question q;
    q.count = std::clamp(count, 0, kMaxNumbers);
    for (int k = 1; k <= q.count; ++k) q.numbers[k] = CrtRand() % (maxValue - 1) + 1;
    for (int k = 1; k <= q.count; ++k) {
        if (add) {
            q.result += std::uint32_t(q.numbers[k]);
        } else {
            if (q.result.IsZero()) q.result = ExactInteger(1);
            q.result *= std::uint32_t(q.numbers[k]);
        }
    }
    return q;
}
