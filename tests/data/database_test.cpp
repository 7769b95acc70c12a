/*
 * Runs the database layer against real files in temporary folders: declared tables, the checks on
 * written values, the Turkish collation, cursors, transactions, day serials and the company
 * database. Most tests create the sample table, write rows through a table cursor with addNew,
 * setValue and update, and read them back by walking an index or seeking in it. A refused write
 * throws DbError and leaves the row pending, so the tests call cancelUpdate before they use that
 * cursor again. Expected orders are often worked out with trCompare, so a collation failure can
 * show up in the cursor tests too. Random data comes from fixed seeds and is the same on each run.
 */
#include "data/collation.h"
#include "data/company.h"
#include "data/tables.h"
#include "data/dates.h"
#include "data/fieldrules.h"
#include "dbtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <random>

using namespace melvork;
using melvork::test::TempDb;

namespace {

// A table with every type: key `kod` (primary), a second index on `adi`.
TableDecl sampleTable()
{
    TableDecl t;
    t.name = QStringLiteral("kart");
    // Of the text fields, drm alone is declared with txtNe and refuses the empty text. The numeric
    // fields have different ranges, which the cases of WritesEnforceFieldRules probe at their
    // limits.
    t.fields = {txt("kod", 10), txt("adi", 20), txtNe("drm", 1), byt("b"), intg("i"), lng("l"),
                dbl("tut"), date("tar")};
    // The tests rely on kod refusing repeated and Null keys and on adi accepting both. The field
    // tut has no index, and one test needs that for setIndex to throw.
    t.indexes = {QStringLiteral("kod"), QStringLiteral("adi")};
    return t;
}

// Fields other than kod and adi are not set and read back as Null. When update throws, the row is
// still pending and the caller has to call cancelUpdate.
void addRow(Recordset &rs, const Value &kod, const Value &adi)
{
    rs.addNew();
    rs.setValue("kod", kod);
    rs.setValue("adi", adi);
    rs.update();
}

// Writes one new row with `field` = v; the error code, or nullopt when it was stored.
std::optional<DbError::Code> tryWrite(Recordset &rs, const QString &kod, const char *field, const Value &v)
{
    // Both setValue and update are inside the try, so it makes no difference which of them refuses
    // the value.
    try {
        rs.addNew();
        rs.setValue("kod", kod);
        rs.setValue(field, v);
        rs.update();
    } catch (const DbError &e) {
        // A refused row stays pending on the cursor; dropping it lets the next case begin with its
        // own addNew.
        rs.cancelUpdate();
        return e.code();
    }
    return std::nullopt;
}

// Follows whatever index or query order the cursor has at the time. It moves the cursor and leaves
// it at EOF, so a caller that needs a current row must move or seek again.
QStringList walk(Recordset &rs, const char *field)
{
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << rs.text(field);
    return out;
}

} // namespace

TEST(CreateHelpers, FieldAndIndexRules)
{
    TableDef def;
    def.name = QStringLiteral("kart");
    NewField *f = nullptr;
    NewIndex *x = nullptr;
    EXPECT_TRUE(createfield(def, f, "kod", 10, false, false, 0, 10));
    EXPECT_EQ(f->decl.name, QStringLiteral("kod"));
    // The empty-text flag applies to Text only.
    EXPECT_TRUE(createfield(def, f, "tut", 7, false, false, 0, 8));
    // The call passed false for the flag, but the field is no Text field, so allowEmpty stays
    // true.
    EXPECT_TRUE(f->decl.allowEmpty);
    EXPECT_FALSE(createfield(def, f, "KOD", 10, false, true, 0, 5)) << "duplicate name, any case";
    EXPECT_FALSE(createfield(def, f, "x", 11, false, true, 0, 5)) << "unknown type number";
    EXPECT_FALSE(createfield(def, f, "y", 10, false, true, 0, 0)) << "text without size";
    // Five calls were made and three refused; a refused call adds nothing to the definition.
    EXPECT_EQ(def.fields.size(), 2u);
    EXPECT_TRUE(createinx(def, x, "kod", "kod", true, true, false, true));
    EXPECT_FALSE(createinx(def, x, "adi", "adi", false, false, false, false)) << "no such field";
    // The field tut exists, so it is the index name alone that is refused here.
    EXPECT_FALSE(createinx(def, x, "kod", "tut", false, false, false, false)) << "name taken";
    EXPECT_EQ(def.indexes.size(), 1u);
}

TEST(Database, DeclarationReadsBackFromTheFile)
{
    TempDb t;
    t.db->createTable(sampleTable());
    // t.db is still open on this file, so open hands back the same connection instead of making a
    // second one.
    const auto db = Database::open(t.path());
    EXPECT_EQ(db.get(), t.db.get()) << "one connection per file";
    // The table is found by name in any case: it was created as "kart".
    const TableDecl &d = db->table("KART").decl;
    const TableDecl want = sampleTable();
    // Asserted because the loop below uses the same index into both lists.
    ASSERT_EQ(d.fields.size(), want.fields.size());
    for (size_t i = 0; i < d.fields.size(); ++i) {
        EXPECT_EQ(d.fields[i].name, want.fields[i].name);
        EXPECT_EQ(d.fields[i].type, want.fields[i].type);
        EXPECT_EQ(d.fields[i].size, want.fields[i].size);
        EXPECT_EQ(d.fields[i].allowEmpty, want.fields[i].allowEmpty);
    }
    EXPECT_EQ(d.indexes, want.indexes);
    EXPECT_EQ(db->journalMode(), QStringLiteral("wal"));
    EXPECT_THROW(t.db->createTable(sampleTable()), DbError);
    EXPECT_THROW(Database::create(t.path()), DbError);
}

TEST(Database, OpenRefusesMissingAndDamagedFiles)
{
    QTemporaryDir dir;
    // A try block instead of EXPECT_THROW, because the error's code is checked as well.
    try {
        Database::open(dir.filePath("yok.db"));
        FAIL() << "a missing file opened";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), DbError::Code::Open);
    }
    QFile junk(dir.filePath("bozuk.db"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // These bytes are no SQLite header. SQLite itself notices this at the first read and not when
    // it opens the file, so open must read something before it returns.
    junk.write(QByteArray(8192, 'x'));
    junk.close();
    EXPECT_THROW(Database::open(junk.fileName()), DbError);
}

TEST(Database, WritesEnforceFieldRules)
{
    TempDb t;
    t.db->createTable(sampleTable());
    auto rs = t.db->openTable("kart");
    // A want of nullopt means the value is stored. The row's key comes from its place in the list,
    // K1 for the first case, and the checks after the loop use K1, K2, K4 and K14, so new cases
    // belong at the end.
    struct Case
    {
        const char *field;
        Value v;
        std::optional<DbError::Code> want;
    } cases[] = {
        {"adi", "", std::nullopt},                              // empty text allowed
        {"drm", "", DbError::Code::EmptyText},                  // refused
        {"drm", "E", std::nullopt},
        {"drm", Value(), std::nullopt},                         // Null is not the empty text
        {"adi", QString(20, QChar(u'ş')), std::nullopt},        // 20 characters, not bytes
        {"adi", QString(21, QChar('a')), DbError::Code::TooLong},
        {"b", 255, std::nullopt},
        {"b", 256, DbError::Code::OutOfRange},
        {"b", -1, DbError::Code::OutOfRange},
        {"i", -32768, std::nullopt},
        {"i", 32768, DbError::Code::OutOfRange},
        {"l", 2147483647, std::nullopt},
        {"l", 2147483648.0, DbError::Code::OutOfRange},
        {"tut", "12.5", std::nullopt},                          // a number as text converts
        {"tut", "on iki", DbError::Code::TypeMismatch},
        {"tut", "", DbError::Code::TypeMismatch},
        {"tut", std::numeric_limits<double>::infinity(), DbError::Code::OutOfRange}, // no finite number
        {"tut", -std::numeric_limits<double>::infinity(), DbError::Code::OutOfRange},
        {"tut", std::nan(""), DbError::Code::OutOfRange},
        {"b", std::numeric_limits<double>::infinity(), DbError::Code::OutOfRange},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.v.toString().toStdString());
        // The counter goes up for refused cases too, which keeps key and place in step: the text
        // "12.5" is the 14th case and so K14.
        EXPECT_EQ(tryWrite(*rs, QStringLiteral("K%1").arg(++n), c.field, c.v), c.want);
    }
    // What was refused was not written; what was accepted reads back in its own type.
    rs->setIndex("kod");
    rs->seek("=", "K14");
    ASSERT_FALSE(rs->noMatch());
    // The text "12.5" was written to a numeric field; the kind shows that it was stored as a
    // number and not as text.
    EXPECT_EQ(rs->value("tut").kind(), Value::Kind::Real);
    EXPECT_DOUBLE_EQ(rs->number("tut"), 12.5);
    rs->seek("=", "K4");
    ASSERT_FALSE(rs->noMatch());
    EXPECT_TRUE(rs->value("drm").isNull());
    EXPECT_TRUE(rs->value("adi").isNull()) << "a field never written reads as Null";
    rs->seek("=", "K1");
    // Tells the empty text from Null. The comparison on the next line could not, because a null
    // QString equals an empty one.
    EXPECT_FALSE(rs->value("adi").isNull());
    EXPECT_EQ(rs->text("adi"), QString());
    // The second case wrote an empty text to drm and was refused, so its row must not exist.
    rs->seek("=", "K2");
    EXPECT_TRUE(rs->noMatch());
}

TEST(FieldRules, CutToWidthNeverSplitsACharacter)
{
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    struct Case
    {
        QString text;
        // Counted in UTF-16 units, as QString counts. The smile takes two, so "ab" with the smile
        // is four units long, and a cut at three would leave half of the pair. A width of 0 or
        // less gives the empty text.
        qsizetype width;
        QString want;
    } cases[] = {
        {"ab" + smile, 3, "ab"},       // the pair would be split: it goes whole
        {"ab" + smile, 4, "ab" + smile},
        {"a" + smile + "b", 2, "a"},
        {"a" + smile + "b", 3, "a" + smile},
        {smile + smile, 3, smile},
        {smile, 1, ""},
        {"şğüİı", 3, "şğü"},           // Turkish letters are one unit each
        {"abc", 5, "abc"},
        {"abc", 0, ""},
        {"abc", -1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " / " + std::to_string(c.width));
        const QString got = cutToWidth(c.text, c.width);
        EXPECT_EQ(got, c.want);
        // invalidCharAt gives -1 when the text has no lone surrogate.
        EXPECT_EQ(invalidCharAt(got), -1) << "still valid text";
    }
}

TEST(Database, TextIsStoredWholeOrRefusedNeverChanged)
{
    TempDb t;
    t.db->createTable(sampleTable());
    auto rs = t.db->openTable("kart");
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
    // 0xD83D is the first half of a surrogate pair and must be followed by a second half; here a
    // "c" follows.
    const QString loneHigh = QStringLiteral("ab") + QChar(0xD83D) + QStringLiteral("c");
    // 0xDE00 is a second half, here with no first half before it. The loop adds the remaining
    // case, a first half at the very end of the text.
    const QString loneLow = QString(QChar(0xDE00)) + QStringLiteral("ab");
    for (const QString &bad : {loneHigh, loneLow, QStringLiteral("ab") + QChar(0xD83D)}) {
        SCOPED_TRACE(bad.size());
        try {
            addRow(*rs, "K1", bad);
            FAIL() << "a lone surrogate was accepted";
        } catch (const DbError &e) {
            EXPECT_EQ(e.code(), DbError::Code::TypeMismatch);
            EXPECT_EQ(e.field(), QStringLiteral("adi"));
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("\"adi\" alanına yazılacak metnin "))) << e.message().toStdString();
            rs->cancelUpdate();
        }
    }
    EXPECT_EQ(rs->recordCount(), 0) << "nothing written";
    try {
        // x and y are characters 1 and 2, the smile is 3 and the lone half is 4. Counted in UTF-16
        // units the lone half would be the fifth, so the message shows which count is used.
        addRow(*rs, "K1", QStringLiteral("xy") + smile + QChar(0xDE00));
    } catch (const DbError &e) {
        EXPECT_EQ(e.message(), QStringLiteral("\"adi\" alanına yazılacak metnin 4. karakteri geçersiz (yarım kalmış bir karakter)."))
            << "the place counts whole characters";
        rs->cancelUpdate();
    }
    // A character of two units is stored and read back whole; it takes two units of the size.
    addRow(*rs, "K2", QString(18, QChar('a')) + smile);
    // 19 letters and the smile make 21 units, one over the field's 20; the 18 letters and smile of
    // K2 make exactly 20.
    EXPECT_EQ(tryWrite(*rs, "K3", "adi", QString(19, QChar('a')) + smile), DbError::Code::TooLong);
    rs->setIndex("adi");
    rs->seek("=", QString(18, QChar('a')) + smile);
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->text("kod"), QStringLiteral("K2"));
    EXPECT_EQ(rs->text("adi"), QString(18, QChar('a')) + smile);
    rs->seek("=", QString(18, QChar('a')) + QChar(0xD83D));
    EXPECT_TRUE(rs->noMatch()) << "an invalid key finds nothing, not a row with \"?\"";
}

TEST(Database, PrimaryIndexRefusesDuplicateAndNullSecondaryAcceptsThem)
{
    TempDb t;
    t.db->createTable(sampleTable());
    auto rs = t.db->openTable("kart");
    addRow(*rs, "abc", "Ali");
    addRow(*rs, "x1", "Ali");   // repeated secondary key
    addRow(*rs, "x2", Value()); // empty secondary key
    addRow(*rs, "x3", "");
    try {
        addRow(*rs, "ABC", "Veli"); // the same key in another case
        FAIL() << "duplicate key accepted";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), DbError::Code::Duplicate);
        EXPECT_EQ(e.field(), QStringLiteral("kod"));
        // The failed update does not end the edit, so a caller may correct the values and try
        // again or call cancelUpdate.
        EXPECT_TRUE(rs->editing()) << "a refused row stays pending";
        rs->cancelUpdate();
    }
    try {
        addRow(*rs, Value(), "Veli");
        FAIL() << "Null key accepted";
    } catch (const DbError &e) {
        // A Null key has its own error code, apart from Duplicate.
        EXPECT_EQ(e.code(), DbError::Code::NullKey);
        rs->cancelUpdate();
    }
    // The four accepted rows are abc, x1, x2 and x3; neither refused row was counted.
    EXPECT_EQ(rs->recordCount(), 4);
}

TEST(Database, TurkishOrderAndCaseFolding)
{
    TempDb t;
    t.db->createTable(sampleTable());
    auto rs = t.db->openTable("kart");
    const QStringList names = {"zeytin", "Üzüm", "şeker", "Çay", "ırmak", "İnci", "ılık", "ceviz",
                               "Ördek", "ol", "gül", "Ğ", "hurma", "Işık", "inek", "su", "uçak"};
    int n = 0;
    for (const QString &s : names)
        addRow(*rs, QStringLiteral("K%1").arg(++n), s);
    rs->setIndex("adi");
    const QStringList got = walk(*rs, "adi");
    // The Turkish letters stand as letters of their own: ç after c, ğ after g, ı before i, ö after
    // o, ş after s and ü after u. Case plays no part, so "Işık" comes after "ırmak" because ş
    // follows r.
    const QStringList want = {"ceviz", "Çay", "gül", "Ğ", "hurma", "ılık", "ırmak", "Işık",
                              "İnci", "inek", "ol", "Ördek", "su", "şeker", "uçak", "Üzüm", "zeytin"};
    EXPECT_EQ(got, want);
    // Case-insensitive, but ı/I and i/İ are different letters.
    rs->seek("=", "İNCİ");
    ASSERT_FALSE(rs->noMatch());
    EXPECT_EQ(rs->text("adi"), QStringLiteral("İnci"));
    rs->seek("=", "INCI");
    EXPECT_TRUE(rs->noMatch());
    rs->seek("=", "IŞIK");
    EXPECT_FALSE(rs->noMatch());
    rs->seek("=", "ŞEKER");
    EXPECT_FALSE(rs->noMatch());
    EXPECT_EQ(trCompare("ÇAY", "çay"), 0);
    EXPECT_LT(trCompare("ılık", "inek"), 0);
    // Sort keys are equal exactly when the texts compare equal.
    const std::pair<QString, QString> pairs[] = {
        {"ÇAY", "çay"}, {"İNCİ", "inci"}, {"INCI", "inci"}, {"çay", "cay"}, {"STRASSE", "Straße"},
        {"a1", "A1"}, {"a1", "a1 "}, {"", ""}, {"uzun bir kod metni", "UZUN BİR KOD METNİ"},
    };
    // Does not say which pairs are equal, just that both functions agree on it. A pair such as
    // "STRASSE" and "Straße" may go either way as long as the key and the comparison give the same
    // answer.
    for (const auto &[a, b] : pairs)
        EXPECT_EQ(trSortKey(a) == trSortKey(b), trCompare(a, b) == 0) << a.toStdString() << " / " << b.toStdString();
}

// The collation's shortcut for texts of ASCII letters and digits gives the collator's own
// order: random words over those characters (I and i among them), short ones with common
// beginnings, and words with other characters, which go to the collator.
TEST(Database, ShortcutOfAsciiWordsOrdersAsTheCollator)
{
    std::mt19937 rnd(3);
    const QString ascii = QStringLiteral("0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZiIiI");
    const QString other = QStringLiteral(" .-ıİçÇşğöü");
    // Gives 0 to 4 characters, so empty words occur too. A mixed word takes about one character in
    // four from the other set.
    const auto word = [&](bool mixed) {
        QString w;
        const int n = int(rnd() % 5);
        for (int i = 0; i < n; ++i)
            w += mixed && rnd() % 4 == 0 ? other[int(rnd() % other.size())] : ascii[int(rnd() % ascii.size())];
        return w;
    };
    // Applied to trCompare alone, so trCompareUtf8 itself has to return exactly -1, 0 or 1.
    const auto sign = [](int c) { return c < 0 ? -1 : c > 0 ? 1 : 0; };
    for (int i = 0; i < 20000; ++i) {
        const bool mixed = i % 3 == 0;
        // In every fifth round b is a with another word added, so that one text is often the
        // beginning of the other.
        const QString a = word(mixed), b = i % 5 == 0 ? a + word(mixed) : word(mixed);
        ASSERT_EQ(trCompareUtf8(a.toUtf8(), b.toUtf8()), sign(trCompare(a, b))) << a.toStdString() << " / " << b.toStdString();
        // The reversed pair must give the opposite sign, otherwise sorting with this comparison
        // would not be reliable.
        ASSERT_EQ(trCompareUtf8(b.toUtf8(), a.toUtf8()), sign(trCompare(b, a)));
    }
    EXPECT_EQ(trCompareUtf8("SF", "sf"), 0);
    EXPECT_LT(trCompareUtf8("KIRMIZI", "kirmizi"), 0); // I is the capital of ı
    EXPECT_LT(trCompareUtf8("H9", "HA"), 0);
}

TEST(Recordset, ASeekStandsOnItsMatchInIndexOrderAndMovesStopAtBothEnds)
{
    TempDb t;
    t.db->createTable(sampleTable());
    auto rs = t.db->openTable("kart");
    // An empty table is at both ends at once.
    EXPECT_TRUE(rs->bof() && rs->eof()) << "empty table";
    EXPECT_EQ(rs->recordCount(), 0);
    for (const char *k : {"B", "D", "F"})
        addRow(*rs, k, k);
    EXPECT_EQ(rs->recordCount(), 3);
    rs->setIndex("kod");
    struct Case
    {
        const char *op;
        const char *key;
        const char *found; // nullptr: no match
    } cases[] = {{"=", "D", "D"},  {"=", "d", "D"},  {"=", "C", nullptr}, {">=", "C", "D"},
                 {">=", "A", "B"}, {">=", "G", nullptr}, {">", "D", "F"}, {"<=", "E", "D"},
                 {"<", "B", nullptr}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.op) + c.key);
        // With >= the cursor takes the nearest key at or above the one sought, with <= the nearest
        // at or below: "C" leads to D upwards, and "E" leads to D downwards. A key past the last
        // row finds nothing.
        rs->seek(c.op, c.key);
        EXPECT_EQ(rs->noMatch(), c.found == nullptr);
        if (c.found)
            EXPECT_EQ(rs->text("kod"), QString::fromLatin1(c.found));
        else
            EXPECT_FALSE(rs->hasCurrent());
    }
    rs->seek("=", "D");
    rs->moveNext();
    EXPECT_EQ(rs->text("kod"), QStringLiteral("F"));
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_FALSE(rs->bof());
    // Reading a field at EOF gives Null and does not throw.
    EXPECT_TRUE(rs->value("kod").isNull());
    rs->movePrevious();
    EXPECT_EQ(rs->text("kod"), QStringLiteral("F")) << "back from EOF to the last row";
    rs->moveFirst();
    rs->movePrevious();
    EXPECT_TRUE(rs->bof());
    // From BOF the next row is the first one, so the position before the first row counts as a
    // step of its own.
    rs->moveNext();
    EXPECT_EQ(rs->text("kod"), QStringLiteral("B"));
    rs->moveLast();
    EXPECT_EQ(rs->text("kod"), QStringLiteral("F"));
    // tut is a field of the table but has no index, and setIndex accepts indexed fields only.
    EXPECT_THROW(rs->setIndex("tut"), DbError);
}

// Walks forward and backward over many rows with repeated and Null keys, crossing the
// cursor's batch and window limits, and compares with the order computed here.
TEST(Recordset, WalksMatchTheIndexOrderBothWays)
{
    TempDb t;
    t.db->createTable(sampleTable());
    auto rs = t.db->openTable("kart");
    std::mt19937 rnd(7);
    struct R
    {
        QString kod;
        std::optional<QString> adi;
        int seq;
    };
    std::vector<R> rows;
    {
        // One transaction around all 9000 rows, so that they are not committed one at a time.
        Transaction tx(t.db);
        for (int i = 0; i < 9000; ++i) {
            // r runs from 0 to 59: 0 to 2 give Null and the rest give "ad" with r modulo 40. So 3
            // and 43 both give ad3, which makes many equal keys.
            const int r = int(rnd() % 60);
            std::optional<QString> adi;
            if (r > 2)
                adi = QStringLiteral("ad%1").arg(r % 40); // many repeats; some Null
            addRow(*rs, QStringLiteral("K%1").arg(i), adi ? Value(*adi) : Value());
            rows.push_back({QStringLiteral("K%1").arg(i), adi, i});
        }
        tx.commit();
    }
    // A stable sort keeps rows with equal keys in the order they were added, and the cursor must
    // return them in that same order.
    std::stable_sort(rows.begin(), rows.end(), [](const R &a, const R &b) {
        // Null sorts before any text, and two Nulls count as equal. The comparison must say false
        // for them both ways round, or it would be no valid ordering for the sort.
        if (!a.adi || !b.adi)
            return !a.adi && b.adi;
        return trCompare(*a.adi, *b.adi) < 0;
    });
    QStringList want;
    for (const R &r : rows)
        want << r.kod;
    rs->setIndex("adi");
    EXPECT_EQ(walk(*rs, "kod"), want);
    QStringList back;
    // Walks from the last row to BOF and puts each key in front, so the list can be compared with
    // the same expected order.
    for (rs->moveLast(); !rs->bof(); rs->movePrevious())
        back.prepend(rs->text("kod"));
    EXPECT_EQ(back, want);
    // Change direction in the middle.
    rs->moveFirst();
    for (int i = 0; i < 5000; ++i)
        rs->moveNext();
    for (int i = 0; i < 4500; ++i)
        rs->movePrevious();
    // 5000 steps forward and 4500 back from row 0 end on row 500.
    EXPECT_EQ(rs->text("kod"), want[500]);

    // A query whose range is on its order field reads batch after batch from where it stands,
    // equal keys across a batch's edge included, both ways.
    auto inRange = [](const R &r) {
        // The bounds are compared as text and not as numbers: from ad1 up to but not including ad3
        // are ad1, ad10 to ad19, ad2 and ad20 to ad29.
        return r.adi && trCompare(*r.adi, QStringLiteral("ad1")) >= 0 && trCompare(*r.adi, QStringLiteral("ad3")) < 0;
    };
    QStringList ranged;
    for (const R &r : rows)
        if (inRange(r))
            ranged << r.kod;
    // Makes sure that the range is large enough for the batch reading this part is about.
    ASSERT_GT(ranged.size(), 2000);
    // The lower bound is in capitals on purpose: the condition has to compare through the
    // collation to find the rows in small letters.
    auto qs = t.db->openQuery(Query("kart").where((F("adi") >= "AD1") && (F("adi") < "ad3")).orderBy("adi"));
    EXPECT_EQ(walk(*qs, "kod"), ranged);
    QStringList rangedBack;
    for (qs->moveLast(); !qs->bof(); qs->movePrevious())
        rangedBack.prepend(qs->text("kod"));
    EXPECT_EQ(rangedBack, ranged);
}

TEST(Recordset, QueryConditionsOrderAndEditableResults)
{
    TempDb t;
    t.db->createTable(sampleTable());
    auto rs = t.db->openTable("kart");
    struct Row
    {
        const char *kod;
        double tut;
        int l;
        const char *drm;
    } rows[] = {{"A", 5, 3, "P"}, {"B", 1, 1, "X"}, {"C", 3, 3, "C"}, {"D", 4, 9, nullptr}, {"E", 2, 0, "P"}};
    for (const Row &r : rows) {
        rs->addNew();
        rs->setValue("kod", r.kod);
        rs->setValue("tut", r.tut);
        rs->setValue("l", r.l);
        rs->setValue("drm", r.drm ? Value(r.drm) : Value());
        rs->update();
    }
    // Each condition also run with no index sought on its fields: the same rows in the same
    // order, text still compared through the collation.
    auto run = [&](const Cond &c, const char *order) {
        // Runs the condition twice, first as it is and then with all five fields the conditions
        // use barred from index seeks, and returns the keys of the first run. A null order leaves
        // out orderBy, and the two runs must still agree.
        Query q("kart");
        q.where(c);
        if (order)
            q.orderBy(order);
        const QString seeking = walk(*t.db->openQuery(q), "kod").join(QLatin1Char(','));
        for (const char *f : {"kod", "adi", "drm", "tut", "l"})
            q.unindexed(QString::fromLatin1(f));
        EXPECT_EQ(walk(*t.db->openQuery(q), "kod").join(QLatin1Char(',')), seeking);
        return seeking;
    };
    // Rows A, B and E match, and by tut they come as B 1, E 2 and A 5.
    EXPECT_EQ(run((F("drm") == "P") || (F("drm") == "X"), "tut"), QStringLiteral("B,E,A"));
    // Compares two fields of the same row: A has 5 over 3 and E has 2 over 0, while B and C have
    // equal values and D has 4 under 9.
    EXPECT_EQ(run(F("tut") > F("l"), "kod"), QStringLiteral("A,E"));
    EXPECT_EQ(run(F("tut") == F("l"), nullptr), QStringLiteral("B,C"));
    // D has a tut of 4, inside the range, but is left out for its Null drm. A is left out because
    // 5 is not below 5.
    EXPECT_EQ(run(F("drm").isNotNull() && ((F("tut") >= 2) && (F("tut") < 5)), "kod"), QStringLiteral("C,E"));
    EXPECT_EQ(run(((F("kod") >= "b") && (F("kod") <= "c")) || (F("l") == 9), "kod"), QStringLiteral("B,C,D"));
    EXPECT_EQ(run(F("drm").isNull(), nullptr), QStringLiteral("D"));
    EXPECT_EQ(run(F("tut") <= "on", nullptr), QString()) << "a value the field cannot hold matches nothing";
    // A field the table does not have is an error, unlike a value the field cannot hold, which
    // simply matches no row.
    EXPECT_THROW(run(F("yok") == 1, nullptr), DbError);

    // Rows of a query are edited and deleted through it.
    auto qs = t.db->openQuery(Query("kart").where(F("drm") == "P").orderBy("kod"));
    EXPECT_EQ(qs->recordCount(), 2);
    qs->edit();
    qs->setValue("tut", 50);
    qs->update();
    // The cursor is still on the edited row after update.
    EXPECT_EQ(qs->text("kod"), QStringLiteral("A"));
    qs->moveNext();
    qs->deleteRow();
    // The deleted row was the last, so moving on from its place reaches EOF.
    qs->moveNext();
    EXPECT_TRUE(qs->eof());
    // Checked through the table cursor opened earlier, to show that the query changed the table
    // itself.
    rs->setIndex("kod");
    rs->seek("=", "A");
    EXPECT_DOUBLE_EQ(rs->number("tut"), 50);
    rs->seek("=", "E");
    EXPECT_TRUE(rs->noMatch());
}

TEST(Recordset, FieldNamesWithAQuoteReachSqlQuotedOnce)
{
    // Names come from the file's own schema; a file made elsewhere may hold a quote in them
    // (the program's own creation refuses such names).
    TempDb t;
    // In SQL a quote inside a quoted name is written twice, so the fields here are named k"d and
    // a""b. The second name has two quotes of its own, which would show a name being unquoted or
    // doubled once too often.
    t.db->exec(QStringLiteral("CREATE TABLE q (\"k\"\"d\" TEXT(5) COLLATE tr NOT NULL, \"a\"\"\"\"b\" DOUBLE)"));
    t.db->exec(QStringLiteral("CREATE UNIQUE INDEX \"q.1.k\"\"d\" ON q (\"k\"\"d\")"));
    auto rs = t.db->openTable("q");
    ASSERT_EQ(rs->index(), QString());
    for (const char *k : {"B", "A", "C"}) {
        rs->addNew();
        rs->setValue("k\"d", k);
        rs->setValue("a\"\"b", 2.0);
        rs->update();
    }
    // Uses the names in a comparison with a value, in a Null test, between two fields and in
    // orderBy, since each place has to quote them. Row A is left out by the first condition.
    auto qs = t.db->openQuery(Query("q")
                                  .where((F("k\"d") >= "B") && F("a\"\"b").isNotNull() && (F("a\"\"b") != F("k\"d")))
                                  .orderBy("k\"d"));
    EXPECT_EQ(walk(*qs, "k\"d"), (QStringList{"B", "C"}));
    rs->setIndex("k\"d");
    rs->seek(">=", "B");
    EXPECT_EQ(rs->text("k\"d"), QStringLiteral("B"));
}

TEST(Recordset, ChangesThroughOneCursorAreSeenByTheOthers)
{
    TempDb t;
    t.db->createTable(sampleTable());
    auto a = t.db->openTable("kart");
    auto b = t.db->openTable("kart");
    for (const char *k : {"A", "C", "E"})
        addRow(*a, k, k);
    a->setIndex("kod");
    b->setIndex("kod");
    a->seek("=", "C");
    b->seek("=", "C");
    b->edit();
    b->setValue("adi", "değişti");
    b->update();
    // Cursor a did not move after the change through b and still reads the new value.
    EXPECT_EQ(a->text("adi"), QStringLiteral("değişti"));
    addRow(*b, "D", "yeni"); // lands between a's row and its next
    b->seek("=", "E");
    b->deleteRow();
    // When a was placed on C its next row was E. Since then D was added and E deleted, so a row
    // read in advance would be wrong here.
    a->moveNext();
    EXPECT_EQ(a->text("kod"), QStringLiteral("D"));
    a->moveNext();
    EXPECT_TRUE(a->eof()) << "E was deleted through the other cursor";
    // A, C and E plus D, less the deleted E.
    EXPECT_EQ(a->recordCount(), 3);
    // A deleted current row: moving goes on from where it stood.
    a->seek("=", "C");
    a->deleteRow();
    // Deleting leaves no current row, but the cursor keeps its place for the next move.
    EXPECT_FALSE(a->hasCurrent());
    a->moveNext();
    EXPECT_EQ(a->text("kod"), QStringLiteral("D"));
    // Changing the key moves the row in the order; the cursor stays on it.
    a->edit();
    a->setValue("kod", "0");
    a->update();
    EXPECT_EQ(a->text("kod"), QStringLiteral("0"));
    // The row D became "0" and now stands first, so the next row is A. From its old place the
    // cursor would have gone to EOF.
    a->moveNext();
    EXPECT_EQ(a->text("kod"), QStringLiteral("A"));
}

TEST(Transactions, FailedMultiRowPostingLeavesNothing)
{
    TempDb t;
    t.db->createTable(sampleTable());
    auto rs = t.db->openTable("kart");
    addRow(*rs, "K3", "önceden");
    try {
        // The exception thrown below leaves this scope before commit, and the destructor then
        // undoes K1 and K2. A scope left in the normal way commits, as the nested case further
        // down shows.
        Transaction tx(t.db);
        addRow(*rs, "K1", "bir");
        addRow(*rs, "K2", "iki");
        addRow(*rs, "K3", "çakışan"); // duplicate: throws
        tx.commit();
        FAIL();
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), DbError::Code::Duplicate);
    }
    // The rollback undoes the stored rows but not the cursor's pending one, so the refused K3 is
    // dropped here.
    rs->cancelUpdate();
    EXPECT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(walk(*rs, "kod"), QStringList{"K3"});
    EXPECT_EQ(t.db->transactionDepth(), 0);

    // Nested scopes: an inner rollback keeps the outer work.
    {
        Transaction outer(t.db);
        addRow(*rs, "K4", "dış");
        {
            Transaction inner(t.db);
            addRow(*rs, "K5", "iç");
            // Undoes K5 alone; K4 belongs to the outer scope and stays.
            inner.rollback();
        }
        {
            Transaction inner(t.db);
            addRow(*rs, "K6", "iç2");
        } // commits at its end
    }
    rs->setIndex("kod");
    EXPECT_EQ(walk(*rs, "kod"), (QStringList{"K3", "K4", "K6"}));
}

TEST(Dates, ADaySerialCountsTheDaysFrom30December1899)
{
    struct Case
    {
        QDate d;
        double serial;
    } cases[] = {{QDate(1899, 12, 30), 0},    {QDate(1900, 1, 1), 2},     {QDate(1899, 12, 29), -1},
                 {QDate(2016, 12, 31), 42735}, {QDate(1000, 1, 1), -328716}, {QDate(2026, 12, 14), 46370}};
    for (const Case &c : cases) {
        EXPECT_EQ(dateSerial(c.d), c.serial) << c.d.toString().toStdString();
        EXPECT_EQ(dateFromSerial(c.serial), c.d);
    }
    // The whole part gives the day and the fraction always counts forward from midnight: -1 is 29
    // December and .25 adds six hours. Taken as a plain number, -1.25 would land at 18:00 on the
    // 28th.
    EXPECT_EQ(dateTimeFromSerial(-1.25), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
    EXPECT_EQ(dateTimeSerial(QDateTime(QDate(1900, 1, 1), QTime(18, 0))), 2.75);
}

TEST(CompanyDatabase, CreatedWholeInOneTransactionOrNotAtAll)
{
    QTemporaryDir dir;
    createCompanyDatabase(dir.path());
    {
        auto db = openCompanyDatabase(dir.path());
        // Compares with the declared list, so the test follows when a table is added.
        EXPECT_EQ(db->tableNames().size(), companyTables().size());
        EXPECT_EQ(db->userVersion(), kCompanySchemaVersion);
        // The eleven fields that refuse the empty text do so in the file.
        auto rs = db->openTable("takhar");
        rs->addNew();
        rs->setValue("ref", 1);
        rs->setValue("drm", "");
        EXPECT_THROW(rs->update(), DbError);
    }
    // A failure at the last table leaves no file at all.
    QTemporaryDir dir2;
    std::vector<TableDecl> tables = companyTables();
    // The repeated name is refused after the other tables have been created, so the failure comes
    // when there is the most to undo.
    tables.push_back(tables.front()); // the same table twice: refused at the end
    EXPECT_THROW(createCompanyDatabase(dir2.path(), tables), DbError);
    EXPECT_FALSE(QFile::exists(companyDbPath(dir2.path())));
    // Opening does not create a missing database.
    EXPECT_THROW(openCompanyDatabase(dir2.path()), DbError);
}

TEST(Recordset, AbsolutePositionFromEitherEnd)
{
    TempDb t;
    t.db->createTable(sampleTable());
    auto rs = t.db->openTable("kart");
    {
        Transaction tx(t.db);
        // The adi numbers run against the order of adding, K000 getting ad299, so a position
        // counted in the order of adding would give the wrong row. Three digits with leading zeros
        // make text order the same as number order.
        for (int i = 0; i < 300; ++i)
            addRow(*rs, QStringLiteral("K%1").arg(i, 3, 10, QChar('0')), QStringLiteral("ad%1").arg(299 - i, 3, 10, QChar('0')));
    }
    rs->setIndex("adi");
    // Takes both ends and the two rows in the middle, 149 and 150, so that positions nearer to the
    // start and nearer to the end are both tried.
    for (qint64 i : {0, 1, 149, 150, 298, 299}) {
        rs->setAbsolutePosition(i);
        EXPECT_EQ(rs->text("adi"), QStringLiteral("ad%1").arg(i, 3, 10, QChar('0')));
        rs->moveNext();
        if (i < 299)
            EXPECT_EQ(rs->text("adi"), QStringLiteral("ad%1").arg(i + 1, 3, 10, QChar('0')));
        else
            EXPECT_TRUE(rs->eof());
    }
    // One past the last row is EOF and -1 is BOF; neither throws.
    rs->setAbsolutePosition(300);
    EXPECT_TRUE(rs->eof());
    rs->setAbsolutePosition(-1);
    EXPECT_TRUE(rs->bof());
    // A jump told how many rows follow reads them with it; the walk then goes on past them
    // and back before the jump's row.
    for (auto [i, ahead] : {std::pair<qint64, int>{0, 40}, {100, 40}, {200, 40}, {280, 40}, {299, 5}, {150, 5000}}) {
        // Called before the jump it is meant for.
        rs->readAhead(ahead);
        rs->setAbsolutePosition(i);
        // Goes three rows past those announced, or to the end of the table: from 100 with 40 ahead
        // it reads rows 100 to 142.
        for (qint64 k = i; k < std::min<qint64>(i + ahead + 3, 300); ++k, rs->moveNext())
            ASSERT_EQ(rs->text("adi"), QStringLiteral("ad%1").arg(k, 3, 10, QChar('0'))) << i << " " << ahead;
        // The walk has moved the cursor, so the same jump is made again before the step back to
        // the row in front of it.
        rs->readAhead(ahead);
        rs->setAbsolutePosition(i);
        rs->movePrevious();
        if (i > 0) {
            EXPECT_EQ(rs->text("adi"), QStringLiteral("ad%1").arg(i - 1, 3, 10, QChar('0')));
        } else {
            EXPECT_TRUE(rs->bof());
        }
    }
}

TEST(Database, AFileReplacedAtTheSamePathGetsItsOwnConnection)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sirket.db");
    auto old = Database::create(path);
    old->createTable(sampleTable());
    // Moves everything from the write-ahead log into the main file and empties the log, so that no
    // old log content is left beside the path when another file takes its place.
    old->exec("PRAGMA wal_checkpoint(TRUNCATE)");
    // Another file put in its place while the first is still open (a company deleted and
    // made again, a backup copied back).
    Database::create(dir.filePath("other.db")).reset();
    // QFile::copy does not overwrite, so the old file has to go first. The connection old stays
    // open meanwhile.
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(dir.filePath("other.db"), path));
    auto reopened = Database::open(path);
    // The path is the same and the first connection is still alive, so open must recognise the
    // file itself and not just its path.
    EXPECT_NE(reopened.get(), old.get());
    // The new file has no tables; finding kart would mean that the old file was still being read.
    EXPECT_FALSE(reopened->hasTable("kart"));
}
