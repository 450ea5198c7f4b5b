// formula-probe requests of the simplifier and the differentiation.
#include "tests/formula/probe_derive.h"

#include "formula/derive.h"
#include "formula/simplify.h"
#include "platform/cp437.h"

namespace {

std::string Field(const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i] : std::string(); }

// A code as the engine takes it: at most 255 characters ending in ','.
bool IsCode(const std::string& code) { return !code.empty() && code.size() <= 255 && code.back() == ','; }

}  // namespace

std::string ProbeSimplify(const std::vector<std::string>& fields) {
    std::string code = Utf8ToCp437(Field(fields, 1));
    if (!IsCode(code)) return "unknown";
    SimplifyFormula(code);
    return "ok\t" + Cp437ToUtf8(code);
}

std::string ProbeDerive(const std::vector<std::string>& fields) {
    std::string letter = Field(fields, 1);
    std::string code = Utf8ToCp437(Field(fields, 2));
    if (letter.size() != 1 || !IsCode(code)) return "unknown";
    FormulaCode g;
    std::string display = DeriveFormula(letter[0], code, g);
    if (DeriveFailed) return "failed";
    return "ok\t" + Cp437ToUtf8(g) + "\t" + Cp437ToUtf8(display);
}
