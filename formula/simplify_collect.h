// Simplifier: like terms and factors, equal bases, exp/sqrt/trigonometric identities and the
// folding of number runs (the second half of a pass).
#pragma once
#include <string>

// Each rule rewrites S in place and returns true when it changed S (the pass is not finished).
bool CollectLikeTerms(std::string& S);        // like terms and term order
bool CollectLikeFactors(std::string& S);      // like factors and factor order
bool CombineEqualBases(std::string& S);       // (X)^2*(X)^3 gives (X)^5
bool FoldExpPowers(std::string& S);           // (m(X))^3 gives (m(3*X))
bool FoldRootQuotient(std::string& S);        // A/o(X)*X gives A*o(X)
bool ApplyTrigIdentities(std::string& S);     // sin/cos gives tan ...
bool FoldNumbers(std::string& S);             // runs of numbers into one number or fraction

// T, a run of integers, + - * / and integer powers, as one reduced fraction with its sign
// ("2/6" gives "+1/3"), or T unchanged when it holds no division or the value is out of range.
std::string ExactFraction(const std::string& T);
