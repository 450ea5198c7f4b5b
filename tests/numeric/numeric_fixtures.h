// Shared by the numeric tests: the numpy reference fixtures, and RestartClock (a fresh virtual
// clock) so that the root finder's random start points do not depend on what ran before in the
// same process.
#pragma once
#include <complex>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/fresh_clock.h"

namespace numeric_test {

using Complex = std::complex<double>;

inline std::vector<std::string> SplitTabs(const std::string& line) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, '\t')) parts.push_back(part);
    return parts;
}

inline std::vector<double> Numbers(const std::string& text) {
    std::vector<double> v;
    std::istringstream in(text);
    std::string word;
    while (in >> word) v.push_back(word == "inf" ? 1e308 * 10 : std::stod(word));
    return v;
}

inline std::vector<Complex> Pairs(const std::string& text) {
    const std::vector<double> v = Numbers(text);
    std::vector<Complex> z;
    for (size_t i = 0; i + 1 < v.size(); i += 2) z.emplace_back(v[i], v[i + 1]);
    return z;
}

inline std::vector<std::vector<std::string>> ReadFixture(const std::string& file) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(std::string(TESSMAR_TEST_DATA) + "/" + file);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty() && line[0] != '#') rows.push_back(SplitTabs(line));
    return rows;
}

struct PolyCase {
    std::string name;
    int n = 0;
    std::vector<double> a;         // a0 .. an
    std::vector<Complex> numpy;    // numpy's roots
    double sensitivity = 0;        // how far the roots move under a relative 1E-12 perturbation
};

inline std::vector<PolyCase> PolyCases() {
    std::vector<PolyCase> cases;
    for (const auto& f : ReadFixture("poly_fixtures.txt"))
        cases.push_back({f[0], std::stoi(f[1]), Numbers(f[2]), Pairs(f[3]), std::stod(f[4])});
    return cases;
}

struct EigenSpace {
    Complex value;
    int algebraic = 0, geometric = 0;
};

struct MatrixCase {
    std::string name;
    int n = 0;
    std::vector<std::vector<double>> a;  // rows
    std::vector<Complex> numpy;          // numpy's eigenvalues
    double sensitivity = 0;
    int rank = 0;
    double determinant = 0, condition = 0;
    std::vector<EigenSpace> spaces;
};

inline std::vector<MatrixCase> MatrixCases() {
    std::vector<MatrixCase> cases;
    for (const auto& f : ReadFixture("matrix_fixtures.txt")) {
        MatrixCase c;
        c.name = f[0];
        c.n = std::stoi(f[1]);
        std::istringstream rows(f[2]);
        std::string row;
        while (std::getline(rows, row, ';')) c.a.push_back(Numbers(row));
        c.numpy = Pairs(f[3]);
        c.sensitivity = std::stod(f[4]);
        c.rank = std::stoi(f[5]);
        c.determinant = std::stod(f[6]);
        c.condition = f[7] == "inf" ? 1e300 : std::stod(f[7]);
        const std::vector<double> s = Numbers(f[8]);
        for (size_t i = 0; i + 3 < s.size(); i += 4)
            c.spaces.push_back({Complex(s[i], s[i + 1]), static_cast<int>(s[i + 2]), static_cast<int>(s[i + 3])});
        cases.push_back(c);
    }
    return cases;
}

// Largest distance between two sets of the same size, matched greedily nearest first, each
// distance divided by the tolerance of the found value.
template <typename Tolerance>
double WorstMatch(const std::vector<Complex>& found, std::vector<Complex> reference, Tolerance tol,
                  Complex* worstFound = nullptr, Complex* worstReference = nullptr) {
    double worst = 0;
    for (const Complex& z : found) {
        if (reference.empty()) return 1e300;
        size_t best = 0;
        for (size_t i = 1; i < reference.size(); ++i)
            if (std::abs(reference[i] - z) < std::abs(reference[best] - z)) best = i;
        const double ratio = std::abs(reference[best] - z) / tol(z);
        if (ratio > worst) {
            worst = ratio;
            if (worstFound) *worstFound = z;
            if (worstReference) *worstReference = reference[best];
        }
        reference.erase(reference.begin() + static_cast<long>(best));
    }
    return worst;
}

}  // namespace numeric_test
