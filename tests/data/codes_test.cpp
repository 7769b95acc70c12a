// Sanity of the code tables: lookups, the sides of a few types, unknown codes and the
// numbering rules.
#include "data/codes.h"

#include <gtest/gtest.h>

#include <set>

using namespace melvork;

namespace {

// Takes any table whose rows have a code that converts with toString. The set's insert reports
// false in second when the value is already there, so a repeated code fails and is printed, and an
// empty code fails too.
template <typename Span>
void expectUniqueCodes(const Span &rows)
{
    std::set<QString> seen;
    for (const auto &r : rows) {
        EXPECT_FALSE(r.code.isEmpty());
        EXPECT_TRUE(seen.insert(r.code.toString()).second) << qPrintable(r.code.toString());
    }
}

} // namespace

TEST(Codes, EveryTableHasUniqueCodes)
{
    expectUniqueCodes(accountKinds());
    expectUniqueCodes(accountMovementTypes());
    expectUniqueCodes(stockMovementTypes());
    expectUniqueCodes(cashMovementTypes());
    expectUniqueCodes(personnelMovementTypes());
    expectUniqueCodes(chequeStatuses());
    expectUniqueCodes(chequeKinds());
    expectUniqueCodes(chequeDrawers());
    expectUniqueCodes(noteStates());
    expectUniqueCodes(printLayouts());
    expectUniqueCodes(recipeItemKinds());
}

TEST(Codes, AccountKinds)
{
    ASSERT_EQ(accountKinds().size(), 4u);
    // Stops the test here on a missing row, because the next lines dereference the lookup's result
    // without checking it.
    ASSERT_NE(accountKindByCode("1"), nullptr);
    EXPECT_EQ(accountKindByCode("1")->kind, AccountKind::Supplier);
    EXPECT_EQ(accountKindByCode("2")->kind, AccountKind::Customer);
    EXPECT_EQ(accountKindByCode("3")->label, QStringLiteral("Banka"));
    EXPECT_EQ(accountKindInfo(AccountKind::Other).code, QStringLiteral("4"));
    EXPECT_EQ(accountKindByCode("5"), nullptr);
    EXPECT_EQ(accountKindByCode(""), nullptr);
}

TEST(Codes, AccountMovementTypes)
{
    // 19 two-letter codes and 4 instalment codes; 12 + 2 debit, 7 + 2 credit.
    ASSERT_EQ(accountMovementTypes().size(), 23u);
    int debit = 0, credit = 0, listed = 0;
    for (const auto &t : accountMovementTypes()) {
        (t.side == Side::Debit ? debit : credit)++;
        EXPECT_NE(t.side, Side::None);
        // Position 0 keeps a type out of the list, as for "CT" below. The others must be numbered
        // 1, 2, 3 and so on in table order, so a listed type inserted in the middle means
        // renumbering those after it.
        if (t.listPosition > 0) {
            ++listed;
            EXPECT_EQ(t.listPosition, listed); // the list follows the table's order
            EXPECT_TRUE(t.listEntry.startsWith(t.code.toString() + QLatin1Char('-')));
        }
        // The instalment flag and a one-letter code go together in both directions: "T" and "F"
        // are instalments, "SF" is not.
        EXPECT_EQ(t.instalment, t.code.size() == 1);
    }
    EXPECT_EQ(debit, 14);
    EXPECT_EQ(credit, 9);
    // 17 of the 23 types are listed, so six have position 0.
    EXPECT_EQ(listed, 17);

    EXPECT_EQ(accountMovementSide("SF"), Side::Debit);
    EXPECT_EQ(accountMovementSide("AF"), Side::Credit);
    EXPECT_EQ(accountMovementSide("TH"), Side::Credit);
    EXPECT_EQ(accountMovementSide("TD"), Side::Debit);
    EXPECT_EQ(accountMovementSide("CT"), Side::Debit);
    EXPECT_EQ(accountMovementSide("T"), Side::Credit);
    EXPECT_EQ(accountMovementSide("F"), Side::Debit);
    EXPECT_EQ(accountMovementType("CT")->listPosition, 0);
    EXPECT_EQ(accountMovementType("KC")->storedSuffix, QStringLiteral("-Karş.Çek"));
    // Codes are compared exactly.
    EXPECT_EQ(accountMovementSide("sf"), Side::None);
    // A trailing space is not trimmed, so the padded code is unknown and has no side.
    EXPECT_EQ(accountMovementSide("SF "), Side::None);
    EXPECT_EQ(accountMovementSide("XX"), Side::None);
    EXPECT_EQ(accountMovementType(""), nullptr);
}

TEST(Codes, StockMovementTypes)
{
    ASSERT_EQ(stockMovementTypes().size(), 15u);
    EXPECT_EQ(stockMovementFlow("GS"), Flow::In);
    EXPECT_EQ(stockMovementFlow("CS"), Flow::Out);
    EXPECT_EQ(stockMovementFlow("SF"), Flow::Out);
    EXPECT_EQ(stockMovementFlow("AF"), Flow::In);
    EXPECT_EQ(stockMovementFlow("SI"), Flow::In);
    EXPECT_EQ(stockMovementFlow("AI"), Flow::Out);
    EXPECT_EQ(stockMovementFlow("S"), Flow::Out);
    EXPECT_EQ(stockMovementFlow("U1"), Flow::In);
    EXPECT_EQ(stockMovementFlow("U2"), Flow::Out);
    // An unknown code gives Flow::None rather than an error, so a caller has to look at the result
    // before posting with it.
    EXPECT_EQ(stockMovementFlow("ZZ"), Flow::None);
    int manual = 0;
    for (const auto &t : stockMovementTypes())
        if (t.manual) {
            ++manual;
            // Types marked manual must have a label; the others are not checked for one.
            EXPECT_FALSE(t.label.isEmpty());
        }
    EXPECT_EQ(manual, 6);
    EXPECT_EQ(stockMovementType("GD")->label, QStringLiteral("-Giren Devir"));
}

TEST(Codes, CashAndPersonnelMovementTypes)
{
    ASSERT_EQ(cashMovementTypes().size(), 7u);
    // The four incoming codes here and the three outgoing ones below make up the seven rows of the
    // table.
    for (const char *in : {"TH", "CT", "FT", "DT"})
        EXPECT_EQ(cashMovementFlow(in), Flow::In) << in;
    for (const char *out : {"TD", "FO", "DO"})
        EXPECT_EQ(cashMovementFlow(out), Flow::Out) << out;
    // "SF" is an account movement type with a side, yet it is no cash movement. The tables do not
    // share their codes.
    EXPECT_EQ(cashMovementFlow("SF"), Flow::None);
    EXPECT_TRUE(cashMovementType("TH")->accountMovement);
    EXPECT_FALSE(cashMovementType("CT")->accountMovement);
    EXPECT_EQ(cashMovementType("DO")->monitorLabel, QStringLiteral("DO-Diğer"));

    ASSERT_EQ(personnelMovementTypes().size(), 6u);
    EXPECT_EQ(personnelMovementSide("M1"), Side::Debit);
    EXPECT_EQ(personnelMovementSide("M4"), Side::Debit);
    EXPECT_EQ(personnelMovementSide("MO"), Side::Credit);
    EXPECT_EQ(personnelMovementSide("AO"), Side::Credit);
    EXPECT_EQ(personnelMovementSide("BD"), Side::None); // carry-over code, not a personnel type
    EXPECT_EQ(personnelMovementType("M2")->text, QStringLiteral("M2-Mesai"));
}

TEST(Codes, ChequesAndNotes)
{
    EXPECT_EQ(chequeStatuses().size(), 6u);
    EXPECT_EQ(chequeStatusByCode("P")->status, ChequeStatus::InPortfolio);
    EXPECT_EQ(chequeStatusByCode("K")->status, ChequeStatus::Bounced);
    EXPECT_EQ(chequeStatusCode(ChequeStatus::AtBank), QStringLiteral("B"));
    EXPECT_EQ(chequeStatusCode(ChequeStatus::Reserved), QStringLiteral("X"));
    // Status codes are compared with case: "P" is found and "p" is not.
    EXPECT_EQ(chequeStatusByCode("p"), nullptr);
    EXPECT_EQ(chequeKindByCode("M")->kind, ChequeKind::Customer);
    EXPECT_EQ(chequeKindCode(ChequeKind::Debt), QStringLiteral("B"));
    EXPECT_EQ(chequeKindByCode("X"), nullptr);
    EXPECT_EQ(chequeDrawerByCode("c")->drawer, ChequeDrawer::Endorsed); // stored as typed
    EXPECT_EQ(chequeDrawerByCode("A")->drawer, ChequeDrawer::Principal);

    // The mode is the text of a digit. "1" and "2" lead to a table, while "3" and the empty text
    // give nullptr, so the result is checked before it is used.
    ASSERT_NE(chequeBordroForOutMode("1"), nullptr);
    EXPECT_EQ(chequeBordroForOutMode("1")->table, QStringLiteral("cekcik"));
    EXPECT_EQ(chequeBordroForOutMode("2")->table, QStringLiteral("cekban"));
    EXPECT_EQ(chequeBordroForOutMode("3"), nullptr);
    EXPECT_EQ(chequeBordroForOutMode(""), nullptr);
    EXPECT_EQ(chequeBordro("cekbor")->accountMovementType, QStringLiteral("CG"));

    EXPECT_EQ(noteStateByCode("1")->state, NoteState::Open);
    EXPECT_EQ(noteStateCode(NoteState::Paid), QStringLiteral("2"));
    EXPECT_EQ(noteStateByCode("3"), nullptr);
}

TEST(Codes, DocumentKinds)
{
    ASSERT_EQ(documentKinds().size(), 7u);
    const DocumentKindInfo *sales = documentKind(50);
    ASSERT_NE(sales, nullptr);
    EXPECT_EQ(sales->headerTable, QStringLiteral("satis"));
    EXPECT_EQ(sales->lineTable, QStringLiteral("sathar"));
    EXPECT_EQ(sales->numberParameter, QStringLiteral("FatNo"));
    EXPECT_EQ(sales->accountMovementType, QStringLiteral("SF"));
    EXPECT_EQ(sales->grandTotalSide, Side::Debit);
    EXPECT_EQ(sales->stockFlow, Flow::Out);

    const DocumentKindInfo &purchase = documentKindInfo(DocumentKind::PurchaseInvoice);
    EXPECT_EQ(purchase.headerTable, QStringLiteral("alis"));
    EXPECT_TRUE(purchase.numberParameter.isNull()); // typed
    EXPECT_EQ(purchase.accountEnoPrefix, QStringLiteral("A"));
    EXPECT_EQ(purchase.grandTotalSide, Side::Credit);

    const DocumentKindInfo &order = documentKindInfo(DocumentKind::Order);
    EXPECT_EQ(order.lineTable, QStringLiteral("siphar"));
    EXPECT_EQ(order.headerLayout, HeaderLayout::Order);
    EXPECT_EQ(order.lineLayout, LineLayout::Waybill);
    EXPECT_EQ(order.stockFlow, Flow::None);
    EXPECT_TRUE(order.accountMovementType.isNull());

    EXPECT_EQ(documentKind(53), nullptr);
    EXPECT_EQ(documentKindByHeaderTable("SATIRS")->kind, DocumentKind::SalesWaybill);

    // The movement types the kinds post are known movement types on the same side.
    for (const DocumentKindInfo &k : documentKinds()) {
        // Kinds that post no account movement, such as Order, have a null type and are skipped.
        // For the sales invoice the type "SF" is on the debit side, so its grandTotalSide must be
        // Debit as well.
        if (!k.accountMovementType.isNull()) {
            EXPECT_EQ(accountMovementSide(k.accountMovementType.toString()), k.grandTotalSide);
        }
        // The same agreement for stock: the flow stored with the kind must be the flow of the
        // movement type it posts.
        if (!k.stockMovementType.isNull()) {
            EXPECT_EQ(stockMovementFlow(k.stockMovementType.toString()), k.stockFlow);
        }
    }

    // The order of the sources is part of the result, waybill first and order second. The size is
    // asserted first because the elements are then read by position.
    const auto sources = takeOverSources(DocumentKind::SalesInvoice);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0], DocumentKind::SalesWaybill);
    EXPECT_EQ(sources[1], DocumentKind::Order);
    EXPECT_TRUE(takeOverSources(DocumentKind::SalesReturn).empty());
}

TEST(Codes, PrintLayoutsGroupsAndBooks)
{
    // The second argument picks between two layouts of the same kind, FL and FD for the sales
    // invoice. A kind without a layout gives nullptr.
    EXPECT_EQ(printLayoutFor(DocumentKind::SalesInvoice, false)->code, QStringLiteral("FL"));
    EXPECT_EQ(printLayoutFor(DocumentKind::SalesInvoice, true)->code, QStringLiteral("FD"));
    EXPECT_EQ(printLayoutFor(DocumentKind::SalesWaybill, true)->code, QStringLiteral("ID"));
    EXPECT_EQ(printLayoutFor(DocumentKind::PurchaseInvoice, false), nullptr);
    EXPECT_EQ(printLayoutByMode(5)->code, QStringLiteral("HS"));
    EXPECT_EQ(printLayoutByCode("fl"), nullptr);

    EXPECT_EQ(recipeItemKind("A")->stockMovementType, QStringLiteral("U1"));
    EXPECT_EQ(recipeItemKind("E")->flow, Flow::Out);

    EXPECT_EQ(groupTableByMode(4)->table, QStringLiteral("sgrp2"));
    EXPECT_EQ(groupTableByMode(0), nullptr);

    EXPECT_EQ(cashBook("bankahar")->codeField, QStringLiteral("bkod"));
    EXPECT_EQ(cashBook("kasa")->accountEnoPrefix, QStringLiteral("K"));
    EXPECT_EQ(cashBook("cari"), nullptr);
}

TEST(Codes, Numbering)
{
    // Reads the number a text begins with: leading spaces are skipped and reading stops at the
    // first character that is no digit, so "12-" gives 12. Text with no number at its start gives
    // 0 instead of failing.
    EXPECT_EQ(numberValue("100500"), 100500);
    EXPECT_EQ(numberValue("  42"), 42);
    EXPECT_EQ(numberValue("12-"), 12);
    EXPECT_EQ(numberValue(""), 0);
    EXPECT_EQ(numberValue("abc"), 0);

    // The argument is the highest ref in use, and 0 stands for none, so the first ref is 1.
    EXPECT_EQ(nextRef(0), 1);
    EXPECT_EQ(nextRef(40), 41);
    // The line index counts from 0 and the result is ref + 1 + index.
    EXPECT_EQ(lineRef(40, 0), 41); // three lines after ref 40: 41, 42, 43
    EXPECT_EQ(lineRef(40, 2), 43);
    // Here the index counts from 1 but the one is still added: 10 + 1 + 1 = 12, so 11 is left out.
    EXPECT_EQ(noteRef(10, 1), 12); // the first note gets the highest plus two

    // The last number is text, read as a number and raised by one. The empty text reads as 0 and
    // so gives "1".
    EXPECT_EQ(nextDocumentNumber("100500"), QStringLiteral("100501"));
    EXPECT_EQ(nextDocumentNumber("200"), QStringLiteral("201"));
    EXPECT_EQ(nextDocumentNumber(""), QStringLiteral("1"));

    // With no number yet, each bordro starts in a range of its own: 50001, 60001 or 80001. Once
    // there is a last number the start no longer matters and 50007 gives 50008.
    EXPECT_EQ(nextBordroNumber(*chequeBordro("cekbor"), std::nullopt), QStringLiteral("50001"));
    EXPECT_EQ(nextBordroNumber(*chequeBordro("cekcik"), std::nullopt), QStringLiteral("60001"));
    EXPECT_EQ(nextBordroNumber(*chequeBordro("cekban"), std::nullopt), QStringLiteral("80001"));
    EXPECT_EQ(nextBordroNumber(*chequeBordro("cekbor"), QStringLiteral("50007")), QStringLiteral("50008"));

    EXPECT_EQ(nextSaleNumber(std::nullopt), QStringLiteral("100001"));
    // The start of 100001 is no lower limit: an existing "5" goes on to "6".
    EXPECT_EQ(nextSaleNumber(QStringLiteral("5")), QStringLiteral("6"));

    // The second argument counts the notes of one batch from 1. Without an earlier number the
    // first is 1000, so the third is 1002; with a last number of 1002 the first is 1003.
    EXPECT_EQ(noteNumber(std::nullopt, 1), QStringLiteral("1000"));
    EXPECT_EQ(noteNumber(std::nullopt, 3), QStringLiteral("1002"));
    EXPECT_EQ(noteNumber(QStringLiteral("1002"), 1), QStringLiteral("1003"));

    // Takes the last number used, adds one and pads with zeros to nine digits: 9 becomes
    // 000000010.
    EXPECT_EQ(productionNumber(0), QStringLiteral("000000001"));
    EXPECT_EQ(productionNumber(9), QStringLiteral("000000010"));
}
