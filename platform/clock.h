// Time of day in hundredths, and the random generator.
#pragma once
#include <cstdint>

void GetTime(uint16_t& hour, uint16_t& minute, uint16_t& second, uint16_t& hundredths);
long double Random();  // in [0, 1)
int Random(int n);     // 0 .. n-1 (0 when n <= 0)
void Randomize();      // seeds from the clock
