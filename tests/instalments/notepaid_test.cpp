// A note's paid amount as collections add it and their deletions take it back: kept in cents,
// so that a note whose collections were all deleted is unpaid again (its sale saved again, its
// notes corrected, not counted as paid in part), and decided in cents where an earlier version
// stored it with a binary remainder.
#include "instalmentfixture.h"

#include "account_movements/accountmovements.h"
#include "core/movementrow.h"
#include "core/notepayment.h"
#include "data/tables.h"
#include "instalments/collection.h"
#include "instalments/instalmentlists.h"
#include "instalments/interest.h"
#include "platform/printrecorder.h"

using namespace melvork;
using namespace melvork::instalments;
using melvork::test::InstalmentTest;

namespace {

const QDate kPaidListToday(2025, 6, 10);

// The partial boxes of the general note list: waiting, unpaid and their total, each count and
// paid amount.
const QStringList kNothingPaidInPart = {" 0", "0.00", " 0", "0.00", " 0", "0.00"};

// A double to its last bit, so that a remainder of 1e-18 or -0 is told from 0.
QString exactly(double v)
{
    return QString::number(v, 'g', 17) + (std::signbit(v) ? QStringLiteral(" (negative)") : QString());
}

// The texts a printed page has on the line of the item that begins with `start`, left to right.
QString printedLineOf(const QVector<PrintedItem> &page, const QString &start)
{
    const PrintedItem *first = nullptr;
    for (const PrintedItem &i : page)
        if (i.text.startsWith(start))
            first = &i;
    if (!first)
        return QStringLiteral("<none>");
    std::vector<const PrintedItem *> line;
    for (const PrintedItem &i : page)
        if (qAbs(i.y - first->y) < 0.5)
            line.push_back(&i);
    std::sort(line.begin(), line.end(), [](const PrintedItem *a, const PrintedItem *b) { return a->x < b->x; });
    QStringList texts;
    for (const PrintedItem *i : line)
        texts << i->text.trimmed();
    return texts.join(u'|');
}

class NotePaidTest : public InstalmentTest
{
protected:
    // Sale 100001 of 10.00 to A in one instalment: one note of 10.00, 1000.
    void saleOfTen()
    {
        InstalmentSale s = sale("100001", "A", {{"S1", "1", "10.00"}}, "1", "15.02.2025", "");
        ASSERT_EQ(save(s), PostingOutcome::Done);
        ASSERT_EQ(rows("takhar", "bno", "100001", {"senn", "tut", "odenen"}), QStringList{"1000|10|0"});
    }
    // The sale's notes given the paid amount `paid` as an earlier version stored it.
    static void storePaid(double paid)
    {
        auto rs = db().openQuery(Query(tables::takhar).where(F("bno") == "100001"));
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            rs->edit();
            rs->setValue("odenen", paid);
            rs->update();
        }
    }
    PostingOutcome collectFromA(const QString &amount)
    {
        return tahsilatyaz(db(), senetlistele(db(), "A"), QStringLiteral("10.04.2025"), amount, msgs);
    }
    // The collection movements of note 1000, in `ref` order.
    static std::vector<qint64> collectionsOfTheNote()
    {
        auto rs = db().openQuery(Query(tables::carihar).where(F("eno") == "T1000").orderBy("ref"));
        std::vector<qint64> refs;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            refs.push_back(rs->value("ref").toInt());
        return refs;
    }
    // A collection movement deleted in the account movement list, as the list showed it.
    bool deleteCollection(qint64 ref) { return harsil(db(), ref, readMovementRow(db(), tables::carihar, ref), msgs); }
    static double paidOnTheNote()
    {
        auto rs = db().openTable("takhar");
        rs->setIndex("senn");
        rs->seek("=", "1000");
        return rs->noMatch() ? -1 : rs->number("odenen");
    }
    // The general note list of customer A over every due date, and its partial boxes.
    static NoteList generalListOfA()
    {
        const auto dates = criteriaDates(QString(), QString());
        return noteList(db(), 1, {"A", "A", dates->first, dates->second}, kPaidListToday);
    }
    static QStringList partialBoxes()
    {
        const std::array<QString, 14> t = noteTotalsTexts(generalListOfA());
        return {t[8], t[9], t[10], t[11], t[12], t[13]};
    }
    // Whether a box said that a note of the sale is collected.
    bool saidCollected() const
    {
        for (const auto &b : msgs.boxes())
            if (b.text.contains(QStringLiteral("Tahsil Edilenler Var")))
                return true;
        return false;
    }
    // The sale loaded and saved again, as F3 in the sale window does.
    PostingOutcome saveAgain()
    {
        InstalmentSale s = load("100001");
        msgs.clear();
        return save(s);
    }
    // The sale's notes loaded in the note correction and stored as they stand.
    PostingOutcome correctNotes()
    {
        NoteCorrection f;
        f.Text1[notebox::Number] = "100001";
        bordrogetir(db(), f);
        senetkar(f);
        msgs.clear();
        return duzeltmekaydet(db(), f, msgs);
    }
};

// A note of 10.00 collected 0.01 then 0.02, both collections deleted, kept a paid amount of
// -3.47e-18: the sale's save said "Kayıtlı Senetlerden Tahsil Edilenler Var!", the note
// correction "Kayıtlı Senetlerden Tahsil Edilenler Var.", and the general note list counted
// the note under "KISMİ".
TEST_F(NotePaidTest, ANoteWhoseCollectionsWereAllDeletedIsNotCollected)
{
    saleOfTen();
    ASSERT_EQ(collectFromA("0.01"), PostingOutcome::Done);
    ASSERT_EQ(collectFromA("0.02"), PostingOutcome::Done);
    EXPECT_EQ(exactly(paidOnTheNote()), "0.029999999999999999"); // the double 0.03
    EXPECT_EQ(partialBoxes(), (QStringList{" 0", "0.00", " 1", "0.03", " 1", "0.03"}));
    const std::vector<qint64> refs = collectionsOfTheNote();
    ASSERT_EQ(refs.size(), 2u);
    for (qint64 ref : refs)
        ASSERT_TRUE(deleteCollection(ref));
    EXPECT_EQ(exactly(paidOnTheNote()), "0");
    EXPECT_EQ(rows("takhar", "senn", "1000", {"odenen", "drm"}), QStringList{"0|1"});
    EXPECT_FALSE(tahsilvarmi(db(), "100001"));
    EXPECT_EQ(partialBoxes(), kNothingPaidInPart);
    EXPECT_EQ(card("cari", "A", "alc"), 0);

    EXPECT_EQ(saveAgain(), PostingOutcome::Done);
    EXPECT_FALSE(saidCollected());
    EXPECT_EQ(correctNotes(), PostingOutcome::Done);
    EXPECT_FALSE(saidCollected());
    EXPECT_EQ(rows("takhar", "bno", "100001", {"tut", "odenen", "drm"}), QStringList{"10|0|1"});
}

// Collections of 0.01 to 1.50 each followed by a second amount, the two deleted in either
// order: under the floating-point sum more than half of such pairs left a remainder.
TEST_F(NotePaidTest, TwoCollectionsDeletedInEitherOrderLeaveTheNoteUnpaid)
{
    saleOfTen();
    const char *seconds[] = {"0.02", "0.07", "0.20", "0.33", "1.11", "2.49"};
    int cases = 0;
    for (int cents = 1; cents <= 150; ++cents) {
        const QString first = QString::number(cents / 100.0, 'f', 2);
        for (const char *second : seconds) {
            for (bool firstDeletedFirst : {true, false}) {
                Transaction inner(db());
                const std::string what = (first + " + " + QString::fromLatin1(second)
                                          + (firstDeletedFirst ? ", first deleted first" : ", second deleted first"))
                                             .toStdString();
                ASSERT_EQ(collectFromA(first), PostingOutcome::Done) << what;
                ASSERT_EQ(collectFromA(QString::fromLatin1(second)), PostingOutcome::Done) << what;
                std::vector<qint64> refs = collectionsOfTheNote();
                ASSERT_EQ(refs.size(), 2u) << what;
                if (!firstDeletedFirst)
                    std::swap(refs[0], refs[1]);
                ASSERT_TRUE(deleteCollection(refs[0])) << what;
                ASSERT_TRUE(deleteCollection(refs[1])) << what;
                EXPECT_EQ(exactly(paidOnTheNote()), "0") << what;
                EXPECT_FALSE(tahsilvarmi(db(), "100001")) << what;
                EXPECT_EQ(partialBoxes(), kNothingPaidInPart) << what;
                // Every 25th pair goes on to the sale's save and the note correction.
                if (++cases % 25 == 0) {
                    EXPECT_EQ(saveAgain(), PostingOutcome::Done) << what;
                    EXPECT_EQ(correctNotes(), PostingOutcome::Done) << what;
                }
                inner.rollback();
            }
        }
    }
    EXPECT_EQ(cases, 1800);
}

// A company saved by an earlier version keeps such remainders: an open note paid -3.47e-18 or
// 8.67e-18 decides as unpaid without a rebuild, and a note of 0.30 paid 0.10 + 0.20 as a double
// (0.30000000000000004) as paid in full.
TEST_F(NotePaidTest, APaidAmountStoredWithARemainderDecidesAsItsCents)
{
    for (double remainder : {-3.47e-18, 8.67e-18}) {
        Transaction inner(db());
        const std::string what = exactly(remainder).toStdString();
        saleOfTen();
        storePaid(remainder);
        EXPECT_FALSE(tahsilvarmi(db(), "100001")) << what;
        EXPECT_EQ(partialBoxes(), kNothingPaidInPart) << what;
        EXPECT_EQ(noteRows(db(), generalListOfA()).at(0).cells.value(3), "0.00") << what;
        const CollectionList open = senetlistele(db(), "A");
        EXPECT_EQ(open.paidText() + " " + open.remainingText(), "0.00 10.00") << what;
        EXPECT_EQ(owedOnNote(10, remainder), 10) << what;
        EXPECT_EQ(saveAgain(), PostingOutcome::Done) << what;
        EXPECT_FALSE(saidCollected()) << what;
        storePaid(remainder);
        EXPECT_EQ(correctNotes(), PostingOutcome::Done) << what;
        EXPECT_FALSE(saidCollected()) << what;
        // Late-payment interest on the whole 10.00; a collection of 10.00 settles the note.
        storePaid(remainder);
        EXPECT_EQ(faizuygula(db(), 5, kPaidListToday, msgs).count, 1) << what;
        EXPECT_EQ(rows("carihar", "tip", "F", {"brc"}), QStringList{"0.5"}) << what;
        ASSERT_EQ(collectFromA("10.00"), PostingOutcome::Done) << what;
        EXPECT_EQ(rows("takhar", "bno", "100001", {"odenen", "drm"}), QStringList{"10|2"}) << what;
        inner.rollback();
    }

    addNote("2000", "700", "A", kPaidListToday.addDays(5), 0.3, 0.1 + 0.2, "1");
    addNote("2001", "700", "A", kPaidListToday.addDays(-5), 0.3, 0.1 + 0.2, "1");
    EXPECT_EQ(partialBoxes(), kNothingPaidInPart);
}

// A note of 0.30 collected 0.10 + 0.20 was printed under "Kısmi Ödenmiş Taksit Sayısı ve
// Tutarı" (1 ADET, 0.30) while the screen's partial boxes showed 0 0.00: the printout compared
// the floating-point sum with the amount.
TEST_F(NotePaidTest, ANoteCollectedInFullInTwoPartsIsNotPrintedAsPaidInPart)
{
    addNote("2000", "700", "A", QDate(2025, 1, 15), 0.30);
    ASSERT_EQ(collectFromA("0.10"), PostingOutcome::Done);
    ASSERT_EQ(collectFromA("0.20"), PostingOutcome::Done);
    EXPECT_EQ(rows("takhar", "senn", "2000", {"odenen", "drm"}), QStringList{"0.3|2"});
    // Notes an earlier version stored paid 0.10 + 0.20 as a double, collected and still open.
    addNote("2001", "701", "A", QDate(2025, 2, 15), 0.30, 0.1 + 0.2, "2");
    addNote("2002", "701", "A", QDate(2025, 3, 15), 0.30, 0.1 + 0.2, "1");
    EXPECT_EQ(partialBoxes(), kNothingPaidInPart);
    PrintRecorder rec;
    ASSERT_TRUE(taksityaz(rec, 1, noteRows(db(), generalListOfA()), {}).ok);
    ASSERT_EQ(rec.jobCount(), 1);
    const QVector<PrintedItem> &page = rec.documents()[0].pages[0];
    EXPECT_EQ(printedLineOf(page, "Kısmi"), "Kısmi Ödenmiş Taksit Sayısı ve Tutarı     :  0 ADET|0.00|YTL");
    EXPECT_EQ(printedLineOf(page, "Tahsil Edilen"), "Tahsil Edilen Taksit Sayısı ve Tutarı     :  2 ADET|0.60|YTL");

    // A note of 0.30 paid 0.10 is paid in part, on the screen and on paper.
    addNote("2003", "701", "A", QDate(2025, 4, 15), 0.30, 0.10, "1");
    EXPECT_EQ(partialBoxes(), (QStringList{" 0", "0.00", " 1", "0.10", " 1", "0.10"}));
    PrintRecorder partly;
    ASSERT_TRUE(taksityaz(partly, 1, noteRows(db(), generalListOfA()), {}).ok);
    EXPECT_EQ(printedLineOf(partly.documents()[0].pages[0], "Kısmi"),
              "Kısmi Ödenmiş Taksit Sayısı ve Tutarı     :  1 ADET|0.10|YTL");
}

} // namespace
