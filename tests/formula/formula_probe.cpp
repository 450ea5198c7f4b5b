// formula-probe: the formula engine on a line protocol, for the tests and for tools.
// Each request is one line of TAB-separated fields; each gets one answer line. Texts are code
// page 437 shown as UTF-8 in both directions. A new request word is one more handler in Requests.
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "formula/compiler.h"
#include "formula/evaluator.h"
#include "platform/cp437.h"
#include "platform/numbers.h"
#include "shell/number_format.h"
#include "tests/formula/probe_derive.h"

namespace {

using Fields = std::vector<std::string>;
using Handler = std::string (*)(const Fields&);

// Field i of the request, empty when the line has fewer.
std::string Field(const Fields& f, size_t i) { return i < f.size() ? f[i] : std::string(); }

bool ReadNumber(const std::string& text, long double& value) {
    int code = 0;
    Val(text, value, code);
    return code == 0;
}

// compile ALLOWED TEXT -> ok CODE | error ERRORTEXT
std::string Compile(const Fields& f) {
    FormulaCode code;
    if (CompileFormula(Field(f, 1), Utf8ToCp437(Field(f, 2)), code)) return "error\t" + Cp437ToUtf8(ErrorText);
    return "ok\t" + Cp437ToUtf8(code);
}

// eval CODE ASSIGNMENTS -> ok VALUE | error. The variables start at 0, 'O' at pi; the assignments
// ("X=2 P=0.5") are stored as 6-byte reals.
std::string Eval(const Fields& f) {
    VarValues.fill(Real48());
    VarValues[VarIndex('O')].bytes = {0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49};
    std::string assignments = Field(f, 2);
    size_t pos = 0;
    while (pos < assignments.size()) {
        size_t end = assignments.find(' ', pos);
        if (end == std::string::npos) end = assignments.size();
        std::string item = assignments.substr(pos, end - pos);
        pos = end + 1;
        if (item.empty()) continue;
        long double value = 0;
        if (item.size() < 3 || item[1] != '=' || item[0] < 'O' || item[0] > 'Z' || !ReadNumber(item.substr(2), value))
            return "unknown";
        VarValues[VarIndex(item[0])] = Real48(value);
    }
    long double v = EvaluateCode(Utf8ToCp437(Field(f, 1)));
    if (EvalError) return "error";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.21Lg", v);
    return std::string("ok\t") + buffer;
}

// format ROUTINE NUMBER -> ok TEXT; ROUTINE is NumberToText, AxisNumberText or RealToText:W:D.
std::string Format(const Fields& f) {
    std::string routine = Field(f, 1), number = Field(f, 2);
    long double value = 0;
    if (!ReadNumber(number, value)) return "unknown";
    std::string text;
    if (routine == "NumberToText") {
        text = NumberToText(std::strtod(number.c_str(), nullptr));
    } else if (routine == "AxisNumberText") {
        text = AxisNumberText(Real48(value));
    } else if (routine.rfind("RealToText:", 0) == 0) {
        int width = 0, decimals = 0;
        if (std::sscanf(routine.c_str(), "RealToText:%d:%d", &width, &decimals) != 2) return "unknown";
        text = RealToText(Real48(value), width, decimals);
    } else {
        return "unknown";
    }
    return "ok\t" + Cp437ToUtf8(text);
}

const std::map<std::string, Handler> Requests = {
    {"compile", Compile},
    {"eval", Eval},
    {"format", Format},
    {"simplify", ProbeSimplify},
    {"derive", ProbeDerive},
};

}  // namespace

int main() {
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Fields fields;
        size_t pos = 0;
        for (;;) {
            size_t tab = line.find('\t', pos);
            fields.push_back(line.substr(pos, tab == std::string::npos ? std::string::npos : tab - pos));
            if (tab == std::string::npos) break;
            pos = tab + 1;
        }
        auto handler = Requests.find(fields[0]);
        std::cout << (handler == Requests.end() ? std::string("unknown") : handler->second(fields)) << std::endl;
    }
    return 0;
}
