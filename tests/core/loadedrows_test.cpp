// What a window loaded, compared again inside a posting's transaction: any change of the rows
// it showed refuses, its own write after reread does not, and a `ref` given to a new row after
// a delete is not the row it loaded.
#include "core/loadedrows.h"

#include "data/recordset.h"
#include "data/tables.h"
#include "common/postingrows.h"
#include "common/rolledback.h"

#include <gtest/gtest.h>

#include <functional>

using namespace melvork;

namespace {

// The suite setup writes card C1 and four movements once, and the tests share them. Some tests
// delete or edit these rows, so each test's changes have to be undone before the next one starts.
class LoadedRowsTest : public test::RolledBackTest
{
protected:
    static void SetUpTestSuite()
    {
        company = new test::TempCompany();
        test::addCard(db(), tables::cari, "C1", "Birinci", 100, 40);
        // Gives E1 three lines of 10, 20 and 30. Movement 4 belongs to E2, so the query in loadE1
        // does not pick it up.
        for (int ref = 1; ref <= 3; ++ref)
            addMovement(ref, "E1", 10.0 * ref);
        addMovement(4, "E2", 99);
    }
    // The ref is written explicitly, which lets a test delete a line and use its number again.
    static void addMovement(qint64 ref, const char *eno, double brc)
    {
        auto rs = db().openTable(tables::carihar);
        rs->addNew();
        rs->setValue("ref", ref);
        rs->setValue("eno", eno);
        rs->setValue("ckod", "C1");
        rs->setValue("tip", "TH");
        rs->setValue("brc", brc);
        rs->update();
    }
    static std::shared_ptr<Recordset> movement(qint64 ref)
    {
        auto rs = db().openTable(tables::carihar);
        rs->setIndex("ref");
        // Leaves the recordset on the row found, so callers edit or delete at once. Nothing here
        // checks for a match, so pass a ref that exists.
        rs->seek("=", ref);
        return rs;
    }
    // The card C1 and the movements of "E1", as a window loads a posting.
    static LoadedRows loadE1()
    {
        // The last list names card fields whose changes are ignored: a new "bak" passes, a new
        // "adi" does not. The empty list before it is where a part can name the only fields to
        // compare. The movements have neither list, so a change in "ack" counts too.
        return LoadedRows::read(db(), {{Query(tables::cari).where(F("kod") == "C1"), {}, {"brc", "alc", "bak"}},
                                       {Query(tables::carihar).where(F("eno") == "E1").orderBy("ref")}});
    }
};

TEST_F(LoadedRowsTest, AnyChangeOfTheLoadedRowsIsSeenAndNothingElseIs)
{
    struct Case
    {
        const char *what;
        std::function<void()> change;
        bool unchanged;
    };
    const Case cases[] = {
        {"nothing", [] {}, true},
        {"another posting's row", [] {
             auto rs = movement(4);
             rs->edit();
             rs->setValue("brc", 1.0);
             rs->update();
         }, true},
        {"a card total postings keep", [] {
             auto rs = db().openTable(tables::cari);
             rs->edit();
             rs->setValue("bak", 1.0);
             rs->update();
         }, true},
        {"the card's name", [] {
             // There is no seek here, so the case relies on the table opening on C1.
             auto rs = db().openTable(tables::cari);
             rs->edit();
             rs->setValue("adi", "İkinci");
             rs->update();
         }, false},
        {"a line's amount", [] {
             auto rs = movement(2);
             rs->edit();
             rs->setValue("brc", 21.0);
             rs->update();
         }, false},
        {"a text's case", [] {
             // If the database matches text without regard to case, the query still returns this
             // row, and only an exact comparison sees the change.
             auto rs = movement(2);
             rs->edit();
             rs->setValue("eno", "e1");
             rs->update();
         }, false},
        {"Null in place of an empty text", [] {
             // addMovement never sets "ack", so writing an empty text to it must count as a
             // change.
             auto rs = movement(2);
             rs->edit();
             rs->setValue("ack", "");
             rs->update();
         }, false},
        {"a line deleted", [] { movement(3)->deleteRow(); }, false},
        {"a line added", [] { addMovement(5, "E1", 1); }, false},
        {"a freed ref taken by a new line", [] {
             // Ref 3 exists again, but with 31 where 30 was loaded, so finding the same ref is not
             // enough.
             movement(3)->deleteRow();
             addMovement(3, "E1", 31);
         }, false},
        {"the same lines written again", [] {
             // Rows are compared by content: deleted and added again with the same values, they
             // count as unchanged.
             for (qint64 ref = 1; ref <= 3; ++ref)
                 movement(ref)->deleteRow();
             for (int ref = 1; ref <= 3; ++ref)
                 addMovement(ref, "E1", 10.0 * ref);
         }, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Opened before the rows are loaded and rolled back after the check, so each case starts
        // from the same four movements.
        Transaction undo(db());
        const LoadedRows loaded = loadE1();
        c.change();
        EXPECT_EQ(loaded.unchanged(db()), c.unchanged);
        undo.rollback();
    }
}

TEST_F(LoadedRowsTest, AWindowsOwnWriteIsWhatItHoldsAfterReread)
{
    LoadedRows loaded = loadE1();
    auto rs = movement(1);
    rs->edit();
    rs->setValue("ack", "Düzeltme");
    rs->update();
    // Until reread takes in the new values, the window's own write looks like anyone else's
    // change.
    EXPECT_FALSE(loaded.unchanged(db()));
    loaded.reread(db());
    EXPECT_TRUE(loaded.unchanged(db()));
}

TEST_F(LoadedRowsTest, NothingLoadedIsNeverChanged)
{
    LoadedRows none;
    EXPECT_FALSE(none.isLoaded());
    EXPECT_TRUE(none.unchanged(db()));
    LoadedRows loaded = loadE1();
    // After clear there is nothing to compare, so deleting movement 1 goes unnoticed.
    loaded.clear();
    movement(1)->deleteRow();
    EXPECT_TRUE(loaded.unchanged(db()));
}

TEST_F(LoadedRowsTest, ARowAsAListShowsItIsComparedInTheFieldsShown)
{
    // The values given to shown follow the order of these fields. They stand for what the list
    // displayed and are compared with what the query finds now.
    const LoadedPart row{Query(tables::carihar).where(F("ref") == 2), {"ref", "eno", "brc"}};
    EXPECT_TRUE(LoadedRows::shown(row, {{qint64(2), "E1", 20.0}}).unchanged(db()));
    EXPECT_TRUE(LoadedRows::shown(row, {{qint64(2), "E1", qint64(20)}}).unchanged(db())) << "20 is 20.0";
    EXPECT_FALSE(LoadedRows::shown(row, {{qint64(2), "E1", 25.0}}).unchanged(db()));
    EXPECT_FALSE(LoadedRows::shown(row, {}).unchanged(db())) << "a row where the list showed none";
    movement(2)->deleteRow();
    EXPECT_FALSE(LoadedRows::shown(row, {{qint64(2), "E1", 20.0}}).unchanged(db()));
}

TEST_F(LoadedRowsTest, TheCheckRunsOnlyInsideATransaction)
{
    const LoadedRows loaded = loadE1();
    // Ends the fixture's transaction after the load, so that the check alone runs without one. A
    // new one is put in its place below.
    tx->rollback();
    EXPECT_THROW(loaded.unchanged(db()), DbError);
    tx = std::make_unique<Transaction>(db());
}

} // namespace
