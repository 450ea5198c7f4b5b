// Runs the table of cases in cases.tsv through formula-probe: each line is a request and its
// expected answer, TAB-separated, the two parts split by a field "=>".
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The requests go to the probe in one batch and the answers are matched to them by position alone,
// which works because the probe writes one line per request, even for an empty one. ReadCases
// parses the table; the first test runs it through a temporary file, the second pipes in requests
// that must be refused.
struct Case {
    int line;
    std::string request, expected;
};

std::vector<Case> ReadCases(const std::string& path) {
    std::vector<Case> cases;
    std::ifstream in(path);
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
        if (text.empty() || text[0] == '#') continue;
        size_t split = text.find("\t=>\t");
        if (split == std::string::npos) {
            ADD_FAILURE() << "cases.tsv:" << n << ": no \"=>\" field";
            continue;
        }
        // The separator is 4 characters with its tabs; tabs inside either part stay as field
        // separators.
        cases.push_back({n, text.substr(0, split), text.substr(split + 4)});
    }
    return cases;
}

TEST(FormulaProbe, TableOfCases) {
    std::vector<Case> cases = ReadCases(std::string(TESSMAR_TEST_DATA) + "/cases.tsv");
    ASSERT_FALSE(cases.empty());
    std::string input = testing::TempDir() + "formula_probe_requests.txt";
    {
        // The inner scope closes the stream, so the requests are on file before the probe reads
        // them.
        std::ofstream out(input);
        for (const Case& c : cases) out << c.request << '\n';
    }
    std::string command = std::string("\"") + FORMULA_PROBE_BIN + "\" < \"" + input + "\"";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    ASSERT_EQ(pclose(pipe), 0);
    std::istringstream answers(output);
    std::string answer;
    for (const Case& c : cases) {
        // A missing answer ends the test, while a wrong one lets the later cases still be
        // compared.
        ASSERT_TRUE(static_cast<bool>(std::getline(answers, answer))) << "no answer for line " << c.line;
        EXPECT_EQ(answer, c.expected) << "cases.tsv:" << c.line << ": " << c.request;
    }
}

TEST(FormulaProbe, UnknownRequests) {
    // An unlisted word, an empty line, and a valid number with an unmatched routine.
    std::string command = std::string("printf 'frobnicate\\tx\\n\\nformat\\tNoSuch\\t1\\n' | \"") + FORMULA_PROBE_BIN + "\"";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[256];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    pclose(pipe);
    EXPECT_EQ(output, "unknown\nunknown\nunknown\n");
}

}  // namespace
