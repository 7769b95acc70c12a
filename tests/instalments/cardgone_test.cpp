#include "instalmentfixture.h"
#include "common/cardgone.h"

#include "instalments/collection.h"
#include "instalments/interest.h"

using namespace melvork;
using namespace melvork::instalments;
using melvork::test::InstalmentTest;

namespace {

// A note collection and an interest run for a customer whose card was deleted after the notes
// were listed (90 and 58 of 200 races) credited or charged no card: the notes paid and the
// movements written for an account that is gone, the interest run saying only "N Adet Senete
// Gecikme Faizi Uygulandı.". Each posting to an account, the instalment sale's with them, is
// refused naming the code, every table as it was. An interest run over several customers is
// refused whole when one customer's card is gone.
TEST_F(InstalmentTest, PostingsForACardDeletedAfterItsLookUpWentToNoCard)
{
    const QDate base(2025, 6, 10);
    const test::CardGoneCase cases[] = {
        {"note collection", "A",
         [&] {
             addNote("1001", "500", "A", QDate(2025, 1, 15), 100);
             addNote("1002", "500", "A", QDate(2025, 2, 15), 100);
             const CollectionList listed = senetlistele(db(), "A");
             return std::function<bool()>([this, listed] {
                 return tahsilatyaz(db(), listed, "10.04.2025", "150.00", msgs) == PostingOutcome::Done;
             });
         }},
        {"interest run, one customer of two", "B",
         [&] {
             addNote("1001", "500", "A", QDate(2025, 1, 15), 100);
             addNote("1002", "501", "B", QDate(2025, 2, 15), 100);
             return std::function<bool()>(
                 [this, base] { return faizuygula(db(), 5, base, msgs).outcome == PostingOutcome::Done; });
         }},
        {"instalment sale", "A",
         [&] {
             auto s = std::make_shared<InstalmentSale>(
                 sale("100001", "A", {{"S1", "2", "100.00"}}, "2", "15.02.2025", "0.00"));
             EXPECT_EQ(s->fadi, "Müşteri A") << "looked up while the card is there";
             return std::function<bool()>([this, s] { return save(*s) == PostingOutcome::Done; });
         }},
    };
    for (const test::CardGoneCase &c : cases) {
        Transaction inner(db());
        test::expectRefusedNamingTheCode(db(), msgs, c);
        inner.rollback();
    }
}

} // namespace
