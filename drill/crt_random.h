// The C run-time library's rand(), reproduced exactly: the drill's questions are this
// generator's sequence from its initial state, on every platform.
#pragma once

// Next value, 0 to 32767. The state belongs to the calling thread and starts at 1.
int CrtRand();
// Sets the state, as srand() does; the program itself never calls it.
void CrtSrand(unsigned seed);
