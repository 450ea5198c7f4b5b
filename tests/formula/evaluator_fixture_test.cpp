// The evaluator's results kept as a fixture: 100,000 random compiled formulas, each at three
// random variable settings, their values rounded to 6-byte reals (or the error). Any change of the
// evaluator (a faster sine, another reduction, folded constants) must give every one unchanged.
// TESSMAR_WRITE_EVALUATOR_FIXTURE=1 writes the file anew from the evaluator as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "tests/formula/random_formula.h"

namespace {

constexpr int kFormulas = 100000;
constexpr int kSettings = 3;
constexpr int kRecord = 6;
const std::string kFixture = std::string(TESSMAR_TEST_DATA) + "/data/evaluator_values.bin";

// An evaluation error, told apart from every rounded value (a zero exponent byte is only 0).
const uint8_t kErrorRecord[kRecord] = {0, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};

// A variable value from the generator's integers: up to 10 in magnitude with five decimals,
// sometimes scaled far up or down so that the guards and the large arguments are met.
long double RandomValue(std::mt19937& rng) {
    static const long double kScales[] = {1, 1, 1, 1E-2L, 1E2L, 1E6L};
    long double m = (static_cast<long>(rng() % 2000001) - 1000000) / 1E5L;
    return m * kScales[rng() % 6];
}

struct Draw {
    std::vector<std::string> texts;
    std::vector<uint8_t> records;
    long drawn = 0;
};

Draw Evaluate() {
    Draw d;
    std::mt19937 rng(15150);
    d.records.reserve(size_t{kFormulas} * kSettings * kRecord);
    while (static_cast<int>(d.texts.size()) < kFormulas) {
        std::string text = RandomFormula(rng, 0, false);
        ++d.drawn;
        FormulaCode code;
        if (CompileFormula("XYPQ", text, code)) continue;
        d.texts.push_back(text);
        for (int s = 0; s < kSettings; ++s) {
            for (char v : std::string("PQXY")) VarValues[VarIndex(v)] = Real48(RandomValue(rng));
            long double value = EvaluateCode(code);
            if (EvalError) {
                d.records.insert(d.records.end(), std::begin(kErrorRecord), std::end(kErrorRecord));
            } else {
                Real48 r(value);
                d.records.insert(d.records.end(), r.bytes.begin(), r.bytes.end());
            }
        }
    }
    return d;
}

TEST(EvaluatorFixture, EveryRoundedValueAndErrorAsRecorded) {
    Draw d = Evaluate();
    if (std::getenv("TESSMAR_WRITE_EVALUATOR_FIXTURE")) {
        std::ofstream out(kFixture, std::ios::binary);
        out.write(reinterpret_cast<const char*>(d.records.data()), static_cast<std::streamsize>(d.records.size()));
        ASSERT_TRUE(out.good()) << kFixture;
        GTEST_SKIP() << "wrote " << kFixture << " (" << d.drawn << " formulas drawn)";
    }
    std::ifstream in(kFixture, std::ios::binary);
    ASSERT_TRUE(in.good()) << kFixture;
    std::vector<uint8_t> expected((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(expected.size(), d.records.size());
    // The drawn count pins the compiler's verdicts too: a text that compiled then compiles now.
    EXPECT_EQ(d.drawn, 109178);
    long errors = 0, differing = 0;
    for (size_t i = 0; i < expected.size(); i += kRecord) {
        bool error = std::equal(expected.begin() + i, expected.begin() + i + kRecord, kErrorRecord);
        errors += error;
        if (std::equal(expected.begin() + i, expected.begin() + i + kRecord, d.records.begin() + i)) continue;
        if (++differing <= 20) {
            auto show = [](const uint8_t* six) {
                return std::equal(six, six + kRecord, kErrorRecord) ? std::string("error")
                                                                     : std::to_string(double(Real48::FromBytes(six)));
            };
            ADD_FAILURE() << d.texts[i / kRecord / kSettings] << " setting " << (i / kRecord) % kSettings << ": was "
                          << show(&expected[i]) << ", now " << show(&d.records[i]);
        }
    }
    EXPECT_EQ(differing, 0);
    // The fixture covers values and errors alike.
    EXPECT_GT(errors, 30000);
    EXPECT_LT(errors, 200000);
}

}  // namespace
