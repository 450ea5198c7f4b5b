// The change of p and q from the exact menu: Esc or Enter as the first key keep the old value.
#include <gtest/gtest.h>

#include "deq/deq_program.h"
#include "platform/events.h"
#include "shell/value_input.h"

namespace {

class ExactParameterChange : public ::testing::Test {
protected:
    void SetUp() override {
        ClearKeyboard();
        PUsed = true;
        QUsed = true;
        ParamsUsed = true;
        SetVarValue('P', 3);
        SetVarValue('Q', -2);
    }
    void TearDown() override {
        ClearKeyboard();
        PUsed = QUsed = ParamsUsed = false;
    }
    // The keys of the inputs, then spare ones for the key waits of the recalculation that
    // follows (no exact problem is set up here, so it reports and waits).
    static void Keys(const std::string& keys) {
        for (unsigned char ch : keys) PushKey(ch, 0);
        for (int i = 0; i < 8; ++i) PushKey(' ', 0);
    }
};

TEST_F(ExactParameterChange, EnterAndEscAsFirstKeyKeepTheOldValues) {
    Keys("\r\x1b");
    ChangeParametersExact();
    EXPECT_EQ(GetVarValue('P'), 3.0L);
    EXPECT_EQ(GetVarValue('Q'), -2.0L);
}

TEST_F(ExactParameterChange, TypedValuesAreTaken) {
    Keys("5\r2*p\r");
    ChangeParametersExact();
    EXPECT_EQ(GetVarValue('P'), 5.0L);
    EXPECT_EQ(GetVarValue('Q'), 10.0L);  // q is evaluated with the new p
}

TEST_F(ExactParameterChange, AWrongValueIsCorrectedAndOnlyTheUsedParameterIsAsked) {
    QUsed = false;
    Keys("x\r\b7\r");
    ChangeParametersExact();
    EXPECT_EQ(GetVarValue('P'), 7.0L);
    EXPECT_EQ(GetVarValue('Q'), -2.0L);
}

}  // namespace
