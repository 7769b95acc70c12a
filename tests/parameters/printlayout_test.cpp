/*
 * Checks the print layout functions against a temporary company database: the table that ties each
 * numbered designer box to a field of "fatdiz", the default rows, reading and saving a row as box
 * texts, the validity check before printing, and the notice about items that overlap. A typical
 * test makes the rows with ensureLayoutRows, reads one as texts, changes some by box index, hands
 * the texts to the save together with the loaded state from the same read, then looks at the
 * stored row directly. Each test builds its own company, so no rows carry over between tests,
 * though cases looped inside one test may share them.
 */
#include "common/tempcompany.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "parameters/printlayout.h"

#include <gtest/gtest.h>

#include <set>

using namespace melvork;

namespace {

// Seeks the exact layout code through the "FatSec" index and returns the recordset standing on
// that row, so the caller can read or edit it at once. It returns null when there is no such row;
// callers that dereference the result directly rely on the row having been made first.
std::shared_ptr<Recordset> rowOf(test::TempCompany &c, const QString &code)
{
    auto rs = c.table("fatdiz");
    rs->setIndex("FatSec");
    rs->seek("=", Value(code));
    return rs->noMatch() ? nullptr : rs;
}

// Writes the two fields checkLayout depends on straight into the row, going round saveLayoutBoxes
// and its checks. The row of that code must already exist, because the result of rowOf is used
// without a null test.
void setPositions(test::TempCompany &c, const QString &code, double tarSat, double hSat)
{
    auto rs = rowOf(c, code);
    rs->edit();
    rs->setValue("TarSat", Value(tarSat));
    rs->setValue("HSat", Value(hSat));
    rs->update();
}

// Turns what a read shows into what a save accepts. A box without a value becomes an empty text,
// which the save stores as 0 in a number field, so a null number does not survive the round trip
// as null.
LayoutTexts textsOf(const std::array<std::optional<QString>, kLayoutBoxes> &shown)
{
    LayoutTexts t;
    for (int i = 0; i < kLayoutBoxes; ++i)
        t[size_t(i)] = shown[size_t(i)].value_or(QString());
    return t;
}

} // namespace

TEST(PrintLayout, BoxTableCoversEveryFieldButTheKeyOnce)
{
    // The table's declaration is the reference here: a field added to "fatdiz" without a designer
    // box, or a box naming a field that is not there, makes the two sets differ.
    const TableDecl &decl = *companyTable("fatdiz");
    std::set<QString> fields;
    for (const FieldDecl &f : decl.fields)
        if (f.name != "FatSec")
            fields.insert(f.name);

    std::set<int> indexes;
    std::set<QString> shown;
    int numbers = 0, texts = 0, bytes = 0;
    for (const LayoutItem &item : layoutItems())
        for (const LayoutBoxRef &ref : {item.sat, item.sut, item.third})
            if (ref.index >= 0) {
                // A set's insert reports false for a value already present, so a box or a field
                // used by two items fails at the second one. References with a negative index are
                // skipped above, since an item need not have all three boxes.
                EXPECT_TRUE(indexes.insert(ref.index).second) << "box " << ref.index << " twice";
                EXPECT_TRUE(shown.insert(QString::fromLatin1(ref.field)).second) << ref.field;
                EXPECT_STREQ(layoutBoxes()[size_t(ref.index)].field, ref.field);
            }
    // As many distinct non-negative indexes as there are boxes, with the highest one below that
    // count, leaves no gap: the items use exactly 0 to kLayoutBoxes - 1.
    EXPECT_EQ(indexes.size(), size_t(kLayoutBoxes));
    EXPECT_EQ(*indexes.rbegin(), kLayoutBoxes - 1);
    EXPECT_EQ(shown, fields);
    for (const LayoutBox &b : layoutBoxes()) {
        numbers += b.kind == LayoutBoxKind::Number;
        texts += b.kind == LayoutBoxKind::Text;
        bytes += b.kind == LayoutBoxKind::Byte;
    }
    // The 104 numeric boxes include the single byte box, so 103 are plain numbers; with the 11
    // texts that makes 115 boxes, 0 to 114.
    EXPECT_EQ(numbers + bytes, 104);
    EXPECT_EQ(texts, 11);
    EXPECT_EQ(bytes, 1);
    EXPECT_TRUE(layoutBoxes()[87].readOnly) << "the description box";
    // The field is spelled "HSat" in the table, so this lookup also shows that case does not
    // matter.
    EXPECT_EQ(layoutBoxOf("hsat"), 26);
    EXPECT_EQ(layoutBoxOf("HMikSut1"), 104);
    EXPECT_EQ(layoutBoxOf("TevKdvSut"), 114);
}

TEST(PrintLayout, FiveDefaultRowsInOrderAndMissingOnesCompleted)
{
    test::TempCompany company;
    // The result is the number of rows added, which is why the second call must give 0.
    EXPECT_EQ(ensureLayoutRows(*company.db), 5);
    EXPECT_EQ(ensureLayoutRows(*company.db), 0) << "a complete table gets nothing";

    // No index is set on this recordset; with "FatSec" the codes would come in key order and the
    // order of writing would not show.
    auto rs = company.table("fatdiz"); // storage order: the order they were written
    QStringList codes;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        codes << rs->text("FatSec");
    EXPECT_EQ(codes, QStringList({"FL", "FD", "IL", "ID", "HS"}));

    struct Row
    {
        const char *code;
        int fbuy;
        const char *font;
    };
    for (const Row &r : {Row{"FL", 9, "Courier New Tur"}, Row{"FD", 60, "Standart Font"},
                         Row{"IL", 9, "Courier New Tur"}, Row{"ID", 60, "Standart Font"},
                         Row{"HS", 9, "Courier New Tur"}}) {
        auto row = rowOf(company, r.code);
        ASSERT_TRUE(row);
        // The same field holds two different things: for FD and ID the number of lines on the page
        // (60), for the other three the font size (9).
        EXPECT_EQ(row->value("FBuy"), Value(r.fbuy));
        EXPECT_EQ(row->text("FName"), r.font);
        EXPECT_EQ(row->value("HAdiUz"), Value(35.0));
        EXPECT_EQ(row->value("TarSat"), Value(0.0));
        EXPECT_EQ(row->value("HSat"), Value(0.0));
        EXPECT_EQ(row->value("Ack6"), Value("Fatura Açıklaması"));
        EXPECT_EQ(row->value("Ack10"), Value(""));
    }

    // A table holding only some of the five rows gets the others; its own stay as they are.
    test::TempCompany partial;
    // A row with only its key and one position filled shows that completion works by whole rows:
    // the four missing codes are added, while the empty FBuy of FD stays null instead of getting
    // the default 60.
    auto t = partial.table("fatdiz");
    t->addNew();
    t->setValue("FatSec", Value("FD"));
    t->setValue("HSat", Value(7.0));
    t->update();
    EXPECT_EQ(ensureLayoutRows(*partial.db), 4);
    EXPECT_EQ(partial.table("fatdiz")->recordCount(), 5);
    EXPECT_EQ(rowOf(partial, "FD")->value("HSat"), Value(7.0));
    EXPECT_TRUE(rowOf(partial, "FD")->value("FBuy").isNull());
    EXPECT_EQ(rowOf(partial, "HS")->value("FBuy"), Value(9));
}

TEST(PrintLayout, NumbersAreReadFromTheStartOfTheBox)
{
    // Reading skips leading blanks and stops at the first character that cannot continue the
    // number. Only a point is a decimal sign, so "1,5" gives 1 and "1.5" gives 1.5; a text that
    // starts with no number gives 0 and is not an error.
    const std::pair<const char *, double> cases[] = {
        {"12abc", 12}, {"1.5", 1.5}, {"1,5", 1}, {"", 0}, {"abc", 0}, {" 7 ", 7}, {"-2", -2}, {".5", 0.5},
    };
    for (const auto &[text, n] : cases)
        EXPECT_DOUBLE_EQ(layoutNumber(text), n) << text;
}

TEST(PrintLayout, SaveWritesEveryBoxAndShowsItBack)
{
    test::TempCompany company;
    ensureLayoutRows(*company.db);
    // One read yields both the box texts and the loaded state that the save asks for, so the two
    // belong together.
    const LoadedLayout read = readLayoutBoxes(*company.db, "IL");
    const auto &shown = read.boxes;
    ASSERT_TRUE(shown);
    EXPECT_EQ((*shown)[110], QString("35"));
    EXPECT_EQ((*shown)[102], QString("9"));
    LayoutTexts texts = textsOf(*shown);
    texts[20] = "12abc";  // TarSat
    texts[21] = "1,5";    // TarSut
    texts[26] = "";       // HSat
    texts[0] = "12.5";    // MKodSat
    texts[72] = "  KDV "; // Ack1
    texts[103] = " Dar";  // FName
    // Numbers are cut to their leading part and texts are trimmed on the way in: "12abc" is stored
    // as 12, the emptied HSat as 0, and "  KDV " as "KDV".
    const LayoutSaveResult r = saveLayoutBoxes(*company.db, "IL", texts, read.loaded);
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    auto row = rowOf(company, "IL");
    EXPECT_EQ(row->value("TarSat"), Value(12.0));
    EXPECT_EQ(row->value("TarSut"), Value(1.0));
    EXPECT_EQ(row->value("HSat"), Value(0.0));
    EXPECT_EQ(row->text("Ack1"), "KDV");
    EXPECT_EQ(row->text("FName"), "Dar");
    EXPECT_EQ(row->text("FatSec"), "IL");
    EXPECT_EQ(rowOf(company, "FL")->value("TarSat"), Value(0.0)) << "one row at a time";
    // Read back through the boxes, a fraction keeps its point and its digits.
    EXPECT_EQ((*readLayoutBoxes(*company.db, "IL").boxes)[0], QString("12.5"));

    // Saving with nothing changed writes every field again with its own value.
    const LoadedLayout before = readLayoutBoxes(*company.db, "IL");
    // A fresh read is used because the first save changed the row, so the earlier loaded state no
    // longer describes it.
    ASSERT_TRUE(saveLayoutBoxes(*company.db, "IL", textsOf(*before.boxes), before.loaded).saved);
    EXPECT_EQ(readLayoutBoxes(*company.db, "IL").boxes, before.boxes);
}

TEST(PrintLayout, SaveRefusesWhatTheRowCannotHoldAndMakesAMissingRow)
{
    test::TempCompany company;
    // The designer loaded no row of the kinds (the table is empty).
    const LoadedRows none = readLayoutBoxes(*company.db, "FD").loaded;
    // All other texts stay empty and count as 0, so box 102 alone is at fault.
    LayoutTexts texts;
    texts[102] = "300";
    LayoutSaveResult r = saveLayoutBoxes(*company.db, "FD", texts, none);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.box, 102);
    EXPECT_EQ(r.message, "Satır Sayısı 0 ile 255 Arasında Olmalıdır.");
    texts[102] = "-1";
    // The limit is the same for each kind, but the message uses the caption of that kind: "Satır
    // Sayısı" for FD, "Font Size" for FL.
    EXPECT_EQ(saveLayoutBoxes(*company.db, "FL", texts, LoadedRows()).message, "Font Size 0 ile 255 Arasında Olmalıdır.");
    EXPECT_FALSE(saveLayoutBoxes(*company.db, "XX", LayoutTexts{}, LoadedRows()).saved);
    // The checks must come before a missing row is made; otherwise a refused save would leave a
    // new row behind.
    EXPECT_EQ(company.table("fatdiz")->recordCount(), 0) << "a refusal writes nothing";

    // No row of the kind: it is made, then written.
    texts[102] = "10";
    texts[26] = "5";
    // The refusals left the table empty, so the state loaded at the start still matches it. Only
    // the row being saved is made, not all five, hence the count of 1 below.
    ASSERT_TRUE(saveLayoutBoxes(*company.db, "FD", texts, none).saved);
    EXPECT_EQ(company.table("fatdiz")->recordCount(), 1);
    EXPECT_EQ(rowOf(company, "FD")->value("FBuy"), Value(10));
    EXPECT_EQ(rowOf(company, "FD")->value("HSat"), Value(5.0));
}

// Positions beyond the page were saved without a word. The text page is its page length's lines
// of 136 columns; the page printer's page the printable area of an A4 sheet (rows 0 to 72 of
// 220 twips, the last ending on the area; columns to 111 of 100 twips). Each case: the layout,
// the box and its text, whether it is refused.
TEST(PrintLayout, APositionBeyondThePageOfItsLayoutIsRefused)
{
    test::TempCompany company;
    ensureLayoutRows(*company.db);
    const struct
    {
        const char *code;
        int box;
        const char *text;
        bool refused;
    } cases[] = {
        {"FD", 94, "72", false},  {"FD", 94, "73", true},   {"FD", 95, "136", false}, {"FD", 95, "137", true},
        {"FD", 26, "80", true},   {"FD", 94, "-1", true},   {"FL", 94, "72", false},  {"FL", 94, "73", true},
        {"FL", 33, "111", false}, {"FL", 33, "112", true},  {"IL", 0, "-0.5", true},  {"FL", 94, "0", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " box " << c.box << " " << c.text);
        // Accepted cases stay stored and come back in later cases of the same code. They lie on
        // the page, so the box under test remains the only one a refusal can name.
        const LoadedLayout read = readLayoutBoxes(*company.db, c.code);
        LayoutTexts texts = textsOf(*read.boxes);
        // For FD this box is the page length, raised here from the default 60 so that row 72 is
        // the last one allowed and 73 the first refused. For the other codes it is the font size.
        texts[102] = QString(c.code) == "FD" ? "72" : "9";
        texts[size_t(c.box)] = c.text;
        const LayoutSaveResult r = saveLayoutBoxes(*company.db, c.code, texts, read.loaded);
        EXPECT_EQ(r.saved, !c.refused) << r.message.toStdString();
        if (c.refused) {
            EXPECT_EQ(r.box, c.box);
            EXPECT_TRUE(r.message.contains("sayfanın dışında")) << r.message.toStdString();
        }
    }
}

TEST(PrintLayout, ValidityNeedsTheRowWithDateRowAndItemRow)
{
    test::TempCompany company;
    EXPECT_EQ(checkLayout(*company.db, "FL"), LayoutCheck::NotFound);
    ensureLayoutRows(*company.db);
    // The row exists but its TarSat and HSat are both 0, so the answer changes from NotFound to
    // Invalid. The next two steps show that filling only one of them is not enough.
    EXPECT_EQ(checkLayout(*company.db, "FL"), LayoutCheck::Invalid) << "the defaults";
    setPositions(company, "FL", 5, 0);
    EXPECT_EQ(checkLayout(*company.db, "FL"), LayoutCheck::Invalid);
    setPositions(company, "FL", 0, 12);
    EXPECT_EQ(checkLayout(*company.db, "FL"), LayoutCheck::Invalid);
    setPositions(company, "FL", 5, 12);
    EXPECT_EQ(checkLayout(*company.db, "FL"), LayoutCheck::Valid) << "every other field may be 0";
    EXPECT_EQ(checkLayout(*company.db, "FD"), LayoutCheck::Invalid);
    // A row position may be a fraction: 0.5 counts as set and must not be cut to 0 before the
    // comparison.
    EXPECT_EQ(checkLayoutRow(0.5, 1), LayoutCheck::Valid);

    // The wording depends on both the result and who asked. The blanks between letters and words,
    // uneven in places, are part of the expected text and must match exactly.
    EXPECT_EQ(layoutRefusal(LayoutCheck::NotFound, PrintAsker::AfterSave),
              "Y a z ı c ı   D i z a y n   B i l g i l e r i   B u l u n a m a d ı.\n"
              "Y a z ı c ı   D i z a y n ı n ı   Y a p ı n ı z.");
    EXPECT_EQ(layoutRefusal(LayoutCheck::NotFound, PrintAsker::PrintKey),
              "F a t u r a   Y a z ı c ı   D i z a y n   B i l g i l e r i   B u l u n a m a d ı.\n"
              "F a t u r a    D i z a y n ı n ı   Y a p ı n ı z.");
    EXPECT_EQ(layoutRefusal(LayoutCheck::Invalid, PrintAsker::AfterSave),
              "Y a z ı c ı   D i z a y n   B i l g i l e r i   G e ç e r l i   D e ğ i l.\n"
              "Y a z ı c ı   D i z a y n ı n ı   Y a p ı n ı z.");
    EXPECT_EQ(layoutRefusal(LayoutCheck::Invalid, PrintAsker::PrintKey),
              "D i z a y n    B i l g i l e r i   G e ç e r l i    D e ğ i l.\n"
              "Y a z ı c ı   D i z a y n ı   Y a p ı n ı z.");
    EXPECT_TRUE(layoutRefusal(LayoutCheck::Valid, PrintAsker::PrintKey).isEmpty());
}

// With "Vergi No" at column 30 on the title's row the title printed cut at the tax number, and
// neither the designer nor the print said so. An item that begins inside another's width on its
// row is named with the other: the width of as many characters as the other may print (the
// title's 40, the stock code's 15, the name's layout length), on the page printer each as wide as
// a digit of the layout's font (9-point Courier New Tur: 1.08 columns), and a quantity by its
// narrowest "1 AD" ending on its column. Each case: the layout, its boxes, the word or nothing.
TEST(PrintLayout, AnItemInsideAnothersWidthWasPrintedCutWithoutAWord)
{
    test::TempCompany company;
    ensureLayoutRows(*company.db);
    const QString title = "\"Vergi Numarası\" (satır 9, sütun 30), \"Müşteri Ünvanı\" kaleminin (sütun 5, 40 karakter) "
                          "genişliği içinde başlıyor; \"Müşteri Ünvanı\" ondan önce kesilir.";
    // When the stock code reaches into the name, the name is moved right, whereas a title or a
    // name that is run into gets cut. The row told is 19 although HSat is 18.
    const QString code = "\"Stok Adı\" (satır 19, sütun 17), \"Stok Kodu\" kaleminin (sütun 3, 15 karakter) "
                         "genişliği içinde başlıyor; \"Stok Adı\" sağa kaydırılarak basılır.";
    const QString quantity = "\"Miktar\" (satır 19, sütun 46), \"Stok Adı\" kaleminin (sütun 19, 25 karakter) "
                             "genişliği içinde başlıyor; \"Stok Adı\" ondan önce kesilir.";
    // On FD the title covers columns 5 to 44, so 44 is told and 45 is not. On FL it is 40 × 1.08 =
    // 43.2 columns wide and ends at 48.2, so 48 is told and 49 is not; at 12 points a digit takes
    // 1.44 columns and the end moves to 62.6. The name of 25 characters from 19 covers up to 43:
    // "1 AD" ending on 46 begins at 43 and is told, ending on 47 it begins at 44. A name length of
    // 0 or an item row of 0 gives nothing to overlap.
    const struct
    {
        const char *code;
        std::vector<std::pair<const char *, const char *>> boxes;
        QString told;
    } cases[] = {
        {"FD", {{"MUnvSat", "9"}, {"MUnvSut", "5"}, {"VNoSat", "9"}, {"VNoSut", "30"}}, title},
        {"FD", {{"MUnvSat", "9"}, {"MUnvSut", "5"}, {"VNoSat", "9"}, {"VNoSut", "44"}}, "sütun 44"},
        {"FD", {{"MUnvSat", "9"}, {"MUnvSut", "5"}, {"VNoSat", "9"}, {"VNoSut", "45"}}, ""},
        {"FD", {{"MUnvSat", "9"}, {"MUnvSut", "5"}, {"VNoSat", "10"}, {"VNoSut", "30"}}, ""},
        {"FL", {{"MUnvSat", "9"}, {"MUnvSut", "5"}, {"VNoSat", "9"}, {"VNoSut", "30"}}, title},
        {"FL", {{"MUnvSat", "9"}, {"MUnvSut", "5"}, {"VNoSat", "9"}, {"VNoSut", "48"}}, "sütun 48"},
        {"FL", {{"MUnvSat", "9"}, {"MUnvSut", "5"}, {"VNoSat", "9"}, {"VNoSut", "49"}}, ""},
        {"FL", {{"FBuy", "12"}, {"MUnvSat", "9"}, {"MUnvSut", "5"}, {"VNoSat", "9"}, {"VNoSut", "60"}}, "sütun 60"},
        {"FD", {{"HSat", "18"}, {"HKodSut", "3"}, {"HAdiSut", "17"}, {"HMikSut", "80"}}, code},
        {"FD", {{"HSat", "18"}, {"HKodSut", "3"}, {"HAdiSut", "18"}, {"HMikSut", "80"}}, ""},
        {"FL", {{"HSat", "18"}, {"HKodSut", "3"}, {"HAdiSut", "19"}, {"HMikSut", "80"}}, "\"Stok Kodu\""},
        {"FL", {{"HSat", "18"}, {"HKodSut", "3"}, {"HAdiSut", "20"}, {"HMikSut", "80"}}, ""},
        {"FD", {{"HSat", "18"}, {"HAdiSut", "19"}, {"HAdiUz", "25"}, {"HMikSut", "46"}}, quantity},
        {"FD", {{"HSat", "18"}, {"HAdiSut", "19"}, {"HAdiUz", "25"}, {"HMikSut", "47"}}, ""},
        {"FD", {{"HSat", "18"}, {"HAdiSut", "19"}, {"HAdiUz", "0"}, {"HMikSut", "20"}}, ""},
        {"FD", {{"HSat", "0"}, {"HAdiSut", "19"}, {"HAdiUz", "25"}, {"HMikSut", "20"}}, ""},
    };
    for (const auto &c : cases) {
        // Nothing is saved inside this loop, so each case starts from the default row and the
        // boxes of one case do not reach the next.
        const LoadedLayout read = readLayoutBoxes(*company.db, c.code);
        LayoutTexts texts = textsOf(*read.boxes);
        QString trace = c.code;
        for (const auto &[field, value] : c.boxes) {
            texts[size_t(layoutBoxOf(field))] = value;
            trace += QString(" %1=%2").arg(field, value);
        }
        SCOPED_TRACE(trace.toStdString());
        int box = -1;
        const QString told = itemsInsideOthers(c.code, texts, &box);
        if (c.told.isEmpty()) {
            EXPECT_EQ(told, QString());
            continue;
        }
        // A full sentence must equal the whole result, so an extra line about another pair fails
        // the case. Expectations shorter than 30 characters are fragments that only have to occur
        // in it.
        EXPECT_TRUE(told == c.told || (c.told.size() < 30 && told.contains(c.told))) << told.toStdString();
        EXPECT_GE(box, 0);
    }

    // Ten items a column apart on one row: the first eight named, and how many more.
    {
        const LoadedLayout read = readLayoutBoxes(*company.db, "FD");
        LayoutTexts texts = textsOf(*read.boxes);
        int column = 5;
        for (const char *item : {"MKod", "MAdi", "MUnv", "MAdr1", "MAdr2", "MPKod", "MIlce", "MIl", "VDa", "VNo"}) {
            texts[size_t(layoutBoxOf(QString(item) + "Sat"))] = "9";
            texts[size_t(layoutBoxOf(QString(item) + "Sut"))] = QString::number(column++);
        }
        // The box argument may be left out. MKod covers columns 5 to 14 with its 10 characters, so
        // the nine items at 6 to 14 all begin inside it: eight lines name items and the ninth
        // counts the one left over.
        const QStringList told = itemsInsideOthers("FD", texts).split('\n');
        ASSERT_EQ(told.size(), 9);
        EXPECT_TRUE(told[0].startsWith("\"Müşteri Adı\" (satır 9, sütun 6), \"Müşteri Kodu\" kaleminin (sütun 5, 10 "
                                       "karakter)"))
            << told[0].toStdString();
        EXPECT_EQ(told[8], "Başka 1 kalem de bir kalemin genişliği içinde başlıyor.");
    }

    // The save writes the layout; the designer tells: the word, and the box of the item inside
    // the other's.
    const LoadedLayout read = readLayoutBoxes(*company.db, "FL");
    LayoutTexts texts = textsOf(*read.boxes);
    for (const auto &[field, value] : {std::pair{"MUnvSat", "9"}, {"MUnvSut", "5"}, {"VNoSat", "9"}, {"VNoSut", "30"}})
        texts[size_t(layoutBoxOf(field))] = value;
    // An overlap does not refuse the save, unlike a position off the page; the notice is asked for
    // separately, from the same texts.
    EXPECT_TRUE(saveLayoutBoxes(*company.db, "FL", texts, read.loaded).saved);
    EXPECT_EQ(rowOf(company, "FL")->value("VNoSut"), Value(30.0));
    int box = -1;
    EXPECT_EQ(layoutSavedNotice("FL", texts, &box),
              "Dizayn Bilgileri Kaydedildi.\n" + title +
                  "\nYerlerini değiştirip F3 ile yeniden kaydedebilir ya da Esc ile çıkabilirsiniz.");
    // The box reported is the column of the item that begins inside the other, not a box of the
    // title it cuts.
    EXPECT_EQ(box, layoutBoxOf("VNoSut"));
}
