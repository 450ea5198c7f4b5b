// Entry form and report of the exact problem: a linear equation of order n or a system of
// first-order equations with constant coefficients.
#pragma once
#include <string>

// The sign-and-factor prefix of a coefficient in front of a dependent variable: "+3*", "-", "+(2*p-1)*".
std::string FormatCoefficientTerm(const std::string& coefficient);
