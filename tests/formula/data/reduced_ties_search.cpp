// Writes reduced_ties.txt: the k and e for which x = k*pi/2 +- 1.37*2^e (x rounded to extended
// precision, 0 < k < 667000 so that |x| < 2^20, 2^-20 <= 1.37*2^e < 0.1484375) reduces to a value
// within 2E-5 of an extended ulp of a tie between two extended numbers. pi/2 is held in three
// parts of 90, 113 and 113 bits, so that k times the first is exact and the reduced value is good to
// about 2^-180. Not part of the build:
//   g++ -O2 -std=gnu++20 -fext-numeric-literals reduced_ties_search.cpp -lquadmath -o search
//   ./search | sort -n -u > reduced_ties.txt   (then put the heading line back)
#include <quadmath.h>

#include <cmath>
#include <cstdio>

int main() {
    const __float128 Pa = 0x3243f6a8885a308d313198ap-89Q, Pb = 0x5c06e0e68948127044533e63a010p-202Q,
                     Pc = 0xbbea63b139b22514a08798e3404dp-315Q;
    for (long k = 1; k < 667000; ++k)
        for (int e = -20; e <= -3; ++e)
            for (int side = -1; side <= 1; side += 2) {
                long double x = static_cast<long double>(k * Pa + k * Pb + side * ldexpq(1.37Q, e));
                __float128 r = ((static_cast<__float128>(x) - k * Pa) - k * Pb) - k * Pc;
                if (fabsq(r) >= 0.1484375Q || fabsq(r) < 0x1p-20Q) continue;
                long double rounded = static_cast<long double>(r);
                long double ulp = nextafterl(fabsl(rounded), INFINITY) - fabsl(rounded);
                double rest = static_cast<double>((r - static_cast<__float128>(rounded)) / static_cast<__float128>(ulp));
                if (std::fabs(rest) > 0.5 - 2E-5) std::printf("%ld %d\n", k, e);
            }
}
