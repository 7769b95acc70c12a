#include "cheques/chequeclearing.h"
#include "cheques/chequein.h"
#include "cheques/chequeout.h"

#include "common/cardgone.h"
#include "common/rolledback.h"
#include "common/tempcompany.h"
#include "chequerows.h"

#include <gtest/gtest.h>

#include <memory>

using namespace melvork;
using namespace melvork::cheques;

namespace {

// Supplier "S", customer "C" and bank "BANKA". Every test runs in a transaction that it rolls
// back, the postings' own transactions nested in it.
class ChequeCardGone : public test::RolledBackTest
{
protected:
    static void SetUpTestSuite()
    {
        company = new test::TempCompany();
        test::addAccounts(*company->db, {{"S", "1"}, {"C", "2"}, {"BANKA", "3"}}, 1000);
    }

    // A bordro of one cheque typed in.
    static BordroForm bordro(const QString &number, const QString &account)
    {
        BordroForm f;
        f.number = number;
        f.date = "01.03.2017";
        f.customer = account;
        f.customerName = "Hesap " + account;
        ChequeLine &l = f.grid[0];
        l[ColD] = "A";
        l[ColDrawer] = "Asıl";
        l[ColBank] = "Banka";
        l[ColNumber] = "K1";
        l[ColDue] = "15.04.2017";
        l[ColAmount] = "10.00";
        f.totals = bordroTotals(f.date, f.grid);
        return f;
    }
    // The cheque accepted by the clearing window's look-up of `number` in `mode`.
    static std::shared_ptr<ShownCheque> lookedUp(ClearingMode mode, const char *number)
    {
        const ChequeLookup l = lookupClearingCheque(db(), mode, QString::fromLatin1(number));
        EXPECT_TRUE(l.cheque && l.accepted) << number;
        return std::make_shared<ShownCheque>(l.cheque.value_or(ShownCheque{}));
    }
    std::function<bool()> clearing(ClearingMode mode, const char *number)
    {
        const auto cheque = lookedUp(mode, number);
        return [this, mode, cheque] { return postClearing(db(), mode, *cheque, "05.04.2017", boxes) == PostingOutcome::Done; };
    }
};

// A cheque recorded bounced (65 of 200 races) or collected through clearing for an account whose
// card was deleted after the cheque's look-up posted to no card with the notice "Cari Hesap
// Güncellenemiyor"; the bordros refused such an account without naming it. Every posting is
// refused naming the code, every table as it was.
TEST_F(ChequeCardGone, PostingsForACardDeletedAfterItsLookUpWentToNoCardOrWereRefusedUnnamed)
{
    const test::CardGoneCase cases[] = {
        {"cheque-in bordro", "C",
         [&] {
             const ChequeInForm f = bordro("50001", "C");
             return std::function<bool()>([this, f] {
                 return saveChequeInBordro(db(), f, BordroLookup::of(f.number, std::nullopt), boxes) == PostingOutcome::Done;
             });
         }},
        {"cheque-out bordro to an account", "S",
         [&] {
             const BordroForm f = bordro("60001", "S");
             return std::function<bool()>([this, f] {
                 return saveChequeOutBordro(db(), "1", f, BordroLookup::of(f.number, std::nullopt), boxes) == PostingOutcome::Done;
             });
         }},
        {"cheque-out bordro to a bank", "BANKA",
         [&] {
             const BordroForm f = bordro("80001", "BANKA");
             return std::function<bool()>([this, f] {
                 return saveChequeOutBordro(db(), "2", f, BordroLookup::of(f.number, std::nullopt), boxes) == PostingOutcome::Done;
             });
         }},
        {"bounced, the giver", "C",
         [&] {
             test::addCheque(db(), {"B1", "P", 300});
             return clearing(ClearingMode::Bounced, "B1");
         }},
        {"bounced, the account it was passed to", "S",
         [&] {
             test::addCheque(db(), {"B2", "C", 300, "31.03.2017", "S"});
             return clearing(ClearingMode::Bounced, "B2");
         }},
        {"collected through clearing, the bank", "BANKA",
         [&] {
             test::addCheque(db(), {"T1", "B", 300, "31.03.2017", "BANKA"});
             return clearing(ClearingMode::Collection, "T1");
         }},
    };
    for (const test::CardGoneCase &c : cases) {
        Transaction inner(db());
        test::expectRefusedNamingTheCode(db(), boxes, c);
        inner.rollback();
    }
}

} // namespace
