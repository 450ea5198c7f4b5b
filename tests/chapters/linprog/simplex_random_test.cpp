// The simplex against an independent solver on seeded random problems: glpsol (GLPK) in exact
// rational arithmetic solves the same problems, fed the numbers as the chapter keeps them
// (rounded to 6-byte reals), and both must give the same outcome and the same optimum.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "chapters/linprog/simplex.h"
#include "formula/evaluator.h"

extern char** environ;

namespace {

constexpr int kProblems = 2500;
const char* const kGlpsol = "/usr/bin/glpsol";

// Values are whole hundredths, so that every text is an exact decimal and a right side made
// from a point stays exact in decimal.
using Hundredths = int64_t;

struct RandomProblem {
    int n = 0, m = 0;
    bool maximum = true;
    std::vector<bool> free;
    std::vector<Hundredths> cost;
    std::vector<std::vector<Hundredths>> a;
    std::vector<Hundredths> rhs;
    std::string relations;  // '1' "<=", '2' ">=", '3' "="
};

std::string Text(Hundredths v) {
    std::string sign = v < 0 ? "-" : "";
    const Hundredths u = v < 0 ? -v : v;
    std::string text = sign + std::to_string(u / 100);
    const int cents = static_cast<int>(u % 100);
    if (cents != 0) {
        text += "." + std::to_string(cents / 10);
        if (cents % 10 != 0) text += std::to_string(cents % 10);
    }
    return text;
}

// The kinds of data, and of the rows: whole numbers and quarters stay exact in binary, so any
// coincidence built into them (a vertex on many rows, proportional rows) holds exactly; general
// decimals are rounded, so their coincidences are kept to what rounding cannot break.
struct Generator {
    std::mt19937_64 random;
    int kind = 0;  // 0 whole numbers, 1 quarters, 2 hundredths

    explicit Generator(uint64_t seed) : random(seed) {}
    int Range(int lo, int hi) { return lo + static_cast<int>(random() % static_cast<uint64_t>(hi - lo + 1)); }
    bool Chance(int percent) { return Range(0, 99) < percent; }
    Hundredths Value() {
        switch (kind) {
        case 0: return 100 * Range(-9, 9);
        case 1: return 25 * Range(-40, 40);
        default: return Chance(20) ? Range(-99999, 99999) : Range(-999, 999);
        }
    }
    Hundredths Coefficient() { return Chance(30) ? 0 : Value(); }
    Hundredths Magnitude() {
        const Hundredths v = Value();
        return v < 0 ? -v : v;
    }
};

RandomProblem MakeRandomProblem(uint64_t seed) {
    Generator g(seed);
    RandomProblem p;
    g.kind = g.Range(0, 2);
    p.n = g.Range(2, 15);
    p.m = g.Range(1, 10);
    p.maximum = g.Chance(50);
    p.free.resize(p.n);
    std::vector<bool> zeroColumn(p.n);
    std::vector<Hundredths> point(p.n);  // x0, a vertex that rows may pass through
    for (int i = 0; i < p.n; ++i) {
        p.free[i] = g.Chance(15);
        zeroColumn[i] = g.Chance(5);
        // Rounded decimals keep the vertex at the origin, where its right sides are exactly 0.
        if (g.kind == 2) point[i] = 0;
        else point[i] = p.free[i] ? g.Range(-5, 5) : (g.Chance(50) ? 0 : g.Range(1, 5));
    }
    const bool zeroObjective = g.Chance(3);
    for (int i = 0; i < p.n; ++i) p.cost.push_back(zeroObjective ? 0 : g.Coefficient());
    const bool pointFeasible = g.Chance(60);  // x0 satisfies every row: the problem is feasible
    const bool box = g.Chance(50);            // the last row bounds the sum of the variables
    // Factors of a proportional row: powers of 2 keep rounded decimals exactly proportional.
    const std::vector<int> factors = g.kind == 2 ? std::vector<int>{1, 1, 2, 4, -1, -2}
                                                  : std::vector<int>{1, 1, 2, 3, -1, -3};
    for (int r = 0; r < p.m; ++r) {
        std::vector<Hundredths> row(p.n, 0);
        const int relation = g.Range(1, 100) <= 40 ? 1 : (g.Range(1, 100) <= 60 ? 2 : 3);
        bool copied = false;
        Hundredths rhs = 0;
        if (box && r == p.m - 1) {
            for (int i = 0; i < p.n; ++i) row[i] = p.free[i] || zeroColumn[i] ? 0 : 100;
            Hundredths sum = 0;
            for (int i = 0; i < p.n; ++i) sum += row[i] * point[i];
            p.a.push_back(row);
            p.relations += '1';
            p.rhs.push_back(sum + 100 * g.Range(0, 30));
            continue;
        }
        if (r > 0 && g.Chance(20)) {
            // A repeated or proportional row, with the right side scaled alike or a new one.
            const int q = g.Range(0, r - 1);
            const int f = factors[g.Range(0, static_cast<int>(factors.size()) - 1)];
            for (int i = 0; i < p.n; ++i) row[i] = p.a[q][i] * f;
            if (g.Chance(70)) {
                rhs = p.rhs[q] * f;
                copied = true;
            }
        } else if (!g.Chance(5)) {  // else a zero row
            for (int i = 0; i < p.n; ++i) row[i] = zeroColumn[i] ? 0 : g.Coefficient();
        }
        if (!copied) {
            Hundredths ax = 0;
            for (int i = 0; i < p.n; ++i) ax += row[i] * point[i];
            if (g.Chance(40)) {
                rhs = ax;  // through the vertex: degenerate
            } else if (pointFeasible) {
                const Hundredths slack = g.Magnitude();
                rhs = relation == 1 ? ax + slack : relation == 2 ? ax - slack : ax;
            } else {
                rhs = g.Chance(10) ? 0 : g.Value();
            }
        }
        p.a.push_back(row);
        p.relations += static_cast<char>('0' + relation);
        p.rhs.push_back(rhs);
    }
    // A copied row keeps the right side of its original; with pointFeasible, the original's
    // half-space holds x0, and a negative factor turns it: the relation is set to keep x0 in.
    if (pointFeasible) {
        for (int r = 0; r < p.m; ++r) {
            Hundredths ax = 0;
            for (int i = 0; i < p.n; ++i) ax += p.a[r][i] * point[i];
            if (ax == p.rhs[r]) continue;
            p.relations[r] = ax < p.rhs[r] ? '1' : '2';
        }
    }
    return p;
}

LinearProgram ToProgram(const RandomProblem& p) {
    LinearProgram lp;
    for (int i = 0; i < p.n; ++i) lp.ProgramLines[0] += Text(p.cost[i]) + " ";
    for (int r = 0; r < p.m; ++r) {
        std::string line;
        for (int i = 0; i < p.n; ++i) line += Text(p.a[r][i]) + " ";
        lp.ProgramLines[r + 1] = line + Text(p.rhs[r]) + " ";
        lp.Relation[r + 1] = p.relations[r];
    }
    lp.IsMaximum = p.maximum;
    for (int i = 1; i <= LPMaxVariables; ++i) lp.NonNegative[i] = true;
    for (int i = 0; i < p.n; ++i)
        if (p.free[i]) lp.NonNegative[i + 1] = false;
    return lp;
}

// The problem in CPLEX LP format with the numbers the chapter computes with (6-byte reals fit a
// double exactly, and 17 digits read back to the same double).
std::string LpFile(const LinearProgram& lp, const RandomProblem& p) {
    auto number = [](long double v) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.17g", static_cast<double>(v));
        return std::string(buffer);
    };
    auto terms = [&](auto value) {
        std::string text;
        for (int j = 1; j <= lp.VariableCount; ++j) {
            const long double v = value(j);
            text += (v < 0 ? " - " : " + ") + number(std::fabs(v)) + " x" + std::to_string(j);
        }
        return text;
    };
    std::ostringstream out;
    out << (lp.IsMaximum ? "Maximize\n" : "Minimize\n");
    out << " obj:" << terms([&](int j) { return static_cast<long double>(lp.Cost[j]); }) << "\n";
    out << "Subject To\n";
    for (int r = 1; r <= lp.ConstraintCount; ++r) {
        const char rel = lp.Relation[r];
        out << " c" << r << ":" << terms([&](int j) { return static_cast<long double>(lp.Tableau[r][j]); })
            << (rel == '1' ? " <= " : rel == '2' ? " >= " : " = ") << number(lp.Rhs[r]) << "\n";
    }
    out << "Bounds\n";
    for (int j = 1; j <= lp.VariableCount; ++j)
        out << " x" << j << (p.free[j - 1] ? " free" : " >= 0") << "\n";
    out << "End\n";
    return out.str();
}

enum class Outcome { Optimum, Infeasible, Unbounded, Failed };

const char* Name(Outcome o) {
    switch (o) {
    case Outcome::Optimum: return "optimum";
    case Outcome::Infeasible: return "infeasible";
    case Outcome::Unbounded: return "unbounded";
    default: return "no outcome";
    }
}

struct Answer {
    Outcome outcome = Outcome::Failed;
    double value = 0;
};

// glpsol's basic solution file: "s bas rows columns primal dual objective".
Answer ReadGlpsolSolution(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    Answer a;
    while (std::getline(in, line)) {
        if (line.rfind("s bas ", 0) != 0) continue;
        std::istringstream fields(line.substr(6));
        int rows = 0, columns = 0;
        char primal = 0, dual = 0;
        fields >> rows >> columns >> primal >> dual >> a.value;
        if (primal == 'n') a.outcome = Outcome::Infeasible;
        else if (primal == 'f' && dual == 'n') a.outcome = Outcome::Unbounded;
        else if (primal == 'f' && dual == 'f') a.outcome = Outcome::Optimum;
    }
    return a;
}

int RunGlpsol(const std::string& lpPath, const std::string& solutionPath) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args = {kGlpsol, "--lp", lpPath, "--exact", "-w", solutionPath};
    std::vector<char*> argv;
    for (std::string& s : args) argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, kGlpsol, &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return status;
}

struct Solved {
    Answer answer;
    int cycles = 0;
    std::string problem;  // the lines, for a message
};

// The chapter's solver; also checks that the reported values satisfy the rows and give the
// reported optimum.
Solved SolveWithChapter(LinearProgram& lp, std::string& lpText, const RandomProblem& p) {
    Solved s;
    FillSimplexTableau(lp);
    for (int i = 0; i <= lp.ConstraintCount; ++i) s.problem += (i ? " | " : "") + lp.ProgramLines[i];
    if (!lp.Feasible) return s;  // an element that cannot be evaluated: not a random problem
    lpText = LpFile(lp, p);
    const LinearProgram typed = lp;
    RunSimplex(lp);
    s.cycles = lp.CycleCount;
    if (lp.Stop != LPStop::None) return s;
    if (!lp.Feasible) {
        s.answer.outcome = Outcome::Infeasible;
        return s;
    }
    if (lp.Unbounded) {
        s.answer.outcome = Outcome::Unbounded;
        return s;
    }
    s.answer.outcome = Outcome::Optimum;
    const long double objective = lp.Objective;
    s.answer.value = static_cast<double>(lp.IsMaximum ? objective : -objective);
    // The reported values against the typed rows.
    const int n = typed.VariableCount;
    std::vector<long double> x(n + 1);
    long double value = 0, scale = 1;
    for (int j = 1; j <= n; ++j) {
        x[j] = LPVariableValue(lp, j);
        if (typed.NonNegative[j] && x[j] < -1e-9L) s.answer.outcome = Outcome::Failed;
        value += static_cast<long double>(typed.Cost[j]) * x[j];
        scale = std::max(scale, std::fabs(static_cast<long double>(typed.Cost[j]) * x[j]));
    }
    if (std::fabs(value - s.answer.value) > 1e-9L * scale) s.answer.outcome = Outcome::Failed;
    for (int r = 1; r <= typed.ConstraintCount; ++r) {
        long double lhs = 0, size = std::fabs(static_cast<long double>(typed.Rhs[r])) + 1;
        for (int j = 1; j <= n; ++j) {
            lhs += static_cast<long double>(typed.Tableau[r][j]) * x[j];
            size = std::max(size, std::fabs(static_cast<long double>(typed.Tableau[r][j]) * x[j]));
        }
        const long double b = typed.Rhs[r], tolerance = 1e-9L * size;
        const char rel = typed.Relation[r];
        if ((rel == '1' && lhs > b + tolerance) || (rel == '2' && lhs < b - tolerance) ||
            (rel == '3' && std::fabs(lhs - b) > tolerance))
            s.answer.outcome = Outcome::Failed;
    }
    return s;
}

TEST(SimplexRandom, EveryProblemAgreesWithGlpkInExactArithmetic) {
    ASSERT_EQ(access(kGlpsol, X_OK), 0) << "glpsol is missing: scripts/setup.sh installs glpk-utils";
    char pattern[] = "/tmp/simplex_random_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string folder = pattern;
    VarValues[VarIndex('P')] = 0;

    std::vector<Solved> ours(kProblems);
    for (int k = 0; k < kProblems; ++k) {
        const RandomProblem p = MakeRandomProblem(1000 + k);
        LinearProgram lp = ToProgram(p);
        std::string lpText;
        ours[k] = SolveWithChapter(lp, lpText, p);
        std::ofstream(folder + "/p" + std::to_string(k) + ".lp") << lpText;
    }
    // glpsol once per problem, a few at a time.
    std::atomic<int> next{0};
    std::vector<std::thread> workers;
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&] {
            for (int k = next++; k < kProblems; k = next++) {
                const std::string base = folder + "/p" + std::to_string(k);
                RunGlpsol(base + ".lp", base + ".sol");
            }
        });
    for (std::thread& w : workers) w.join();

    int counts[4] = {}, disagreements = 0, maxCycles = 0;
    for (int k = 0; k < kProblems; ++k) {
        const Answer reference = ReadGlpsolSolution(folder + "/p" + std::to_string(k) + ".sol");
        const Solved& s = ours[k];
        ASSERT_NE(reference.outcome, Outcome::Failed) << "glpsol gave no answer for problem " << k << ": " << s.problem;
        counts[static_cast<int>(reference.outcome)]++;
        maxCycles = std::max(maxCycles, s.cycles);
        bool agree = s.answer.outcome == reference.outcome;
        if (agree && reference.outcome == Outcome::Optimum)
            agree = std::fabs(s.answer.value - reference.value) <= 1e-6 * std::max(1.0, std::fabs(reference.value));
        if (!agree) {
            ++disagreements;
            ADD_FAILURE() << "problem " << k << " (seed " << 1000 + k << "): " << (ours[k].problem) << "\n  chapter: "
                          << Name(s.answer.outcome) << " " << s.answer.value << ", glpsol: " << Name(reference.outcome)
                          << " " << reference.value;
        }
    }
    std::cout << kProblems << " problems: " << counts[0] << " optima, " << counts[1] << " infeasible, " << counts[2]
              << " unbounded; " << disagreements << " disagreements; at most " << maxCycles << " cycles\n";
    // Each class is well represented, so the agreement means something.
    EXPECT_GT(counts[0], kProblems / 4);
    EXPECT_GT(counts[1], kProblems / 10);
    EXPECT_GT(counts[2], kProblems / 10);
    std::filesystem::remove_all(folder);
}

}  // namespace
