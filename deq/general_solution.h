// Characteristic roots of the single linear equation and its homogeneous general solution.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include "numeric/poly_roots.h"
#include "platform/numbers.h"

struct RealRootEntry {
    Real48 Value;
    Real48 Multiplicity;
};
struct ComplexPairEntry {
    Real48 Re;
    Real48 Im;  // the magnitude of the imaginary part once the solution is built
    Real48 Multiplicity;
};

extern RootList CharRoots;
extern std::array<RealRootEntry, 6> DistinctRealRoots;     // 1..RealRootCount
extern std::array<ComplexPairEntry, 6> ComplexRootPairs;   // 1..ComplexPairCount
extern uint8_t RealRootCount;
extern uint8_t ComplexPairCount;
extern std::string GeneralSolutionText;  // with the constants C1..Cn

void BuildGeneralSolution();
void ClassifyRoots();
// The homogeneous solution text from the two root tables (step 4 of the build).
std::string HomogeneousSolutionText();
