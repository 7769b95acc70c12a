#pragma once
// The base of the tests that share one company per suite, which the derived fixture makes and
// fills in its SetUpTestSuite: every test runs inside a transaction that is rolled back, so
// each starts from the suite's rows; message boxes are scripted. Suites run one after another,
// so one company pointer serves them all.
#include "common/tempcompany.h"
#include "core/state.h"
#include "data/database.h"
#include "platform/messages.h"

#include <gtest/gtest.h>

#include <memory>

namespace melvork::test {

class RolledBackTest : public ::testing::Test
{
protected:
    static inline TempCompany *company = nullptr;
    ScriptedMessages boxes;
    std::unique_ptr<Transaction> tx;

    static Database &db() { return *company->db; }

    static void TearDownTestSuite()
    {
        delete company;
        company = nullptr;
    }
    void SetUp() override
    {
        baslikyaz();
        tx = std::make_unique<Transaction>(*company->db);
    }
    void TearDown() override
    {
        tx->rollback();
        tx.reset();
    }
};

} // namespace melvork::test
