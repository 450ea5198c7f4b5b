// formula-probe requests of the simplifier and the differentiation.
#pragma once
#include <string>
#include <vector>

// simplify CODE -> ok CODE (the code after SimplifyFormula)
std::string ProbeSimplify(const std::vector<std::string>& fields);
// derive LETTER CODE -> ok CODE DISPLAYTEXT, or failed (DeriveFailed)
std::string ProbeDerive(const std::vector<std::string>& fields);
