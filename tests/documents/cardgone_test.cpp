#include "documents/postingfixture.h"
#include "common/cardgone.h"

using namespace melvork;
using melvork::test::PostingTest;

namespace {

// Sales and purchase waybills and orders were stored for a customer whose card was deleted after
// its look-up (82, 114 and 100 of 200 races), without a word: invoices and returns refused it,
// the documents that post nothing to the account did not. They are refused as invoices are,
// naming the code, every table as it was (F5 asks the same); the miscellaneous customer stays
// the one code a document takes without a card.
TEST_F(PostingTest, AWaybillOrOrderForACardDeletedAfterItsLookUpWasStoredWithoutAWord)
{
    const auto documentFor = [this](DocumentKind kind, const char *number) {
        return [this, kind, number] {
            test::addCard(db(), "cari", "C9", "Silinecek Müşteri", 0, 0);
            auto d = std::make_shared<Document>(document(kind, number, "C9", {{"S1", "2", "50.00"}}));
            lookupCustomer(db(), *d);
            EXPECT_EQ(d->fadi, "Silinecek Müşteri") << "looked up while the card is there";
            return std::function<bool()>([this, d] {
                EXPECT_EQ(saveRefusal(db(), *d), test::accountGoneRefusal("C9")) << "F5 asks the same";
                evrakkaydet(db(), *d, boxes);
                return d->SavedOk;
            });
        };
    };
    const test::CardGoneCase cases[] = {
        {"sales waybill", "C9", documentFor(DocumentKind::SalesWaybill, "200501")},
        {"purchase waybill", "C9", documentFor(DocumentKind::PurchaseWaybill, "501")},
        {"order", "C9", documentFor(DocumentKind::Order, "300501")},
    };
    for (const test::CardGoneCase &c : cases) {
        Transaction inner(db());
        test::expectRefusedNamingTheCode(db(), boxes, c);
        inner.rollback();
    }
    for (const DocumentKind kind : {DocumentKind::SalesWaybill, DocumentKind::PurchaseWaybill, DocumentKind::Order}) {
        Document misc = document(kind, kind == DocumentKind::SalesWaybill ? "200501"
                                       : kind == DocumentKind::Order      ? "300501"
                                                                          : "501",
                                 "muhtelif", {{"S1", "1", "10.00"}});
        misc.fadi = "MUHTELİF MÜŞTERİLER";
        EXPECT_EQ(saveRefusal(db(), misc), "") << int(kind);
        save(misc);
    }
}

} // namespace
