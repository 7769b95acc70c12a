// The stock card import `ExStokAl`, driven by keys, on workbooks written at test time.
#include "stock/stockfixture.h"

#include "common/formularesults.h"
#include "common/smallworkbook.h"
#include "platform/folders.h"
#include "stock/autobarcode.h"
#include "stock/exstokal.h"
#include "stock/stockimport.h"
#include "ui/windows.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableView>

namespace melvork::test {
namespace {

// Sheet 1 holds the stock layout, sheet 2 the account layout; headings in row 1. `rows` is a
// Python list of the stock rows below the headings.
QString stockWorkbook(const QString &rows)
{
    return QStringLiteral("s1 = wb.add_sheet('Stok')\n"
                          "for c, h in enumerate(['Stok Kodu', 'Stok Adı', 'Birim', 'Satış Kdv', 'Alış Kdv', 'Satış Fiyatı', 'Alış Fiyatı']):\n"
                          "    s1.write(0, c, h)\n"
                          "s2 = wb.add_sheet('Cari')\n"
                          "s2.write(0, 0, 'Müşteri Kodu')\n"
                          "s2.write(1, 0, 'C1')\n"
                          "rows = ") +
           rows +
           QStringLiteral("\nfor r, row in enumerate(rows):\n"
                          "    for c, v in enumerate(row):\n"
                          "        s1.write(r + 1, c, v)\n");
}

using ExStokAlTest = ImportWindowTest<StockTest, ExStokAl>;

TEST_F(ExStokAlTest, ListsTheStockSheetAndSavesNewCodesAsTyped)
{
    addStock({QStringLiteral("MEVCUT")});
    ASSERT_TRUE(writeWorkbook(path, stockWorkbook(QStringLiteral(
        "[\n"
        "  ['st-001', 'Vida 4 mm', 'Adet', 18, 8, 12.5, 10],\n"
        "  [],\n"
        "  ['KOD-UZUN-1234567890', 'Adı elli karakterden uzun olan bir stok kartının adı burada', 'Kilogram', '', '', '', ''],\n"
        "  ['ST-001', 'tekrar', 'Adet', 18, 18, 1, 1],\n"
        "  ['mevcut', 'var olan', '', 0, 0, 0, 0],\n"
        "  ['K-KDV', 'yüzde', 'Adet', '%18', 8, 1, 1],\n"
        "  ['K-BUYUK', 'büyük', 'Adet', 18, 300, 1, 1],\n"
        "  ['K-FIYAT', 'virgül', 'Adet', 18, 8, '12,5', 1],\n"
        "  ['K-KESIR', 'kesirli', 'Adet', 12.5, 8, 1, 1],\n"
        "]"))));
    ExStokAl *w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Excellden Stok Kart Aktar"));
    EXPECT_EQ(focus(), w->listButton());

    key(Qt::Key_Space); // L İ S T E   G E T İ R
    EXPECT_EQ(focus(), w->grid());
    ASSERT_EQ(w->grid()->model()->rowCount(), 8) << "the blank row adds no line";
    EXPECT_EQ(w->grid()->model()->headerData(6, Qt::Horizontal).toString(), QStringLiteral("Alış Fiyatı"));
    EXPECT_EQ(w->grid()->model()->index(1, 0).data().toString(), QStringLiteral("KOD-UZUN-1234567890")) << "listed whole";
    EXPECT_EQ(w->grid()->model()->index(0, 5).data().toString(), QStringLiteral("12.5"));

    msgs.setDefaultAnswer(mbr::Ok);
    msgs.answer(mbr::Yes);
    press(w->saveButton());
    ASSERT_EQ(msgs.count(), 8);
    EXPECT_EQ(msgs.boxes()[0].text, stockImportConfig().confirmQuestion);
    EXPECT_EQ(msgs.boxes()[0].style, 276);
    EXPECT_EQ(msgs.boxes()[1].text,
              QStringLiteral("ST-001   N o l u   S t o k   K o d u   K a y ı t l ı.\n\nK a y ı t   O n a y l a n m ı y o r."));
    EXPECT_TRUE(msgs.boxes()[2].text.startsWith(QStringLiteral("mevcut   N o l u")));
    // Rows whose rates or prices are not numbers are refused, naming row and column.
    EXPECT_EQ(msgs.boxes()[3].text, importRefusedMessage(7, QStringLiteral("K-KDV"),
                                                         QStringLiteral("D sütunu (Satış Kdv): \"%18\" 0 ile 255 arasında bir tam sayı değil.")));
    EXPECT_EQ(msgs.boxes()[3].style, 16);
    EXPECT_TRUE(msgs.boxes()[4].text.contains(QStringLiteral("8. satırı: E sütunu (Alış Kdv): \"300\"")));
    EXPECT_TRUE(msgs.boxes()[5].text.contains(QStringLiteral("9. satırı: F sütunu (Satış Fiyatı): \"12,5\"")));
    EXPECT_TRUE(msgs.boxes()[6].text.contains(QStringLiteral("10. satırı: D sütunu (Satış Kdv): \"12.5\"")));
    // Only the cards written are counted.
    EXPECT_EQ(msgs.boxes()[7].text, QStringLiteral(" 2   A d e t   S t o k   K a r t ı   K a y d e d i l d i."));
    EXPECT_EQ(msgs.boxes()[7].style, 0);
    EXPECT_EQ(stockCount(), 3);

    auto s = stock(QStringLiteral("st-001"));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->text("kod"), QStringLiteral("st-001")) << "stored as typed";
    EXPECT_EQ(s->text("adi"), QStringLiteral("Vida 4 mm"));
    EXPECT_EQ(s->text("brm"), QStringLiteral("Adet"));
    EXPECT_EQ(s->value("kdv"), Value(18));
    EXPECT_EQ(s->value("Akdv"), Value(8));
    EXPECT_DOUBLE_EQ(s->number("fiy"), 12.5);
    EXPECT_DOUBLE_EQ(s->number("Afiy"), 10);
    for (const char *f : {"brm2crp", "brm3crp", "fiy2", "fiy3", "son", "Afiy2", "Afiy3", "Ason", "min", "max", "isk1", "isk2",
                          "isk3", "brc", "alc", "bak"})
        EXPECT_EQ(s->value(f), Value(0)) << f;
    for (const char *f : {"brm2", "brm3", "gr1", "gr2"})
        EXPECT_EQ(s->value(f), Value("")) << f;
    for (const char *f : {"Barkod1", "Barkod2", "Barkod3"})
        EXPECT_TRUE(s->value(f).isNull()) << f;

    auto longCode = stock(QStringLiteral("KOD-UZUN-123456"));
    ASSERT_TRUE(longCode) << "the first 15 characters";
    EXPECT_EQ(longCode->text("adi"), QStringLiteral("Adı elli karakterden uzun olan bir stok kartının a"));
    EXPECT_EQ(longCode->text("brm"), QStringLiteral("Kilog"));
    EXPECT_EQ(longCode->value("kdv"), Value(0)) << "an empty cell gives 0";
    EXPECT_EQ(longCode->value("fiy"), Value(0));

    // Saving the same lines again adds nothing and says no count.
    msgs = ScriptedMessages();
    msgs.setDefaultAnswer(mbr::Ok);
    msgs.answer(mbr::Yes);
    press(w->saveButton());
    EXPECT_EQ(stockCount(), 3);
    EXPECT_FALSE(msgs.last().text.contains(QStringLiteral("A d e t")));

    // No: nothing more.
    msgs = ScriptedMessages();
    msgs.answer(mbr::No);
    press(w->saveButton());
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_EQ(focus(), w->grid());

    QPointer<QWidget> p(w);
    key(Qt::Key_Escape);
    EXPECT_TRUE(gone(p));
    EXPECT_EQ(unlocks, 1);
}

// "2 A d e t   S t o k ..." and "5 A d e t   B a r k o d ..." ran the count into the
// letter-spaced words after it. The count stands apart by the blanks that part the words.
TEST(StockWords, TheCountRanIntoItsLetterSpacedWords)
{
    EXPECT_EQ(importAddedMessage(stockImportConfig(), 2),
              QStringLiteral(" 2   A d e t   S t o k   K a r t ı   K a y d e d i l d i."));
    EXPECT_EQ(importAddedMessage(stockImportConfig(), 12),
              QStringLiteral(" 12   A d e t   S t o k   K a r t ı   K a y d e d i l d i."));
    EXPECT_EQ(barcodeAssignedMessage(5), QStringLiteral(" 5   A d e t   B a r k o d   O l u ş t u r u l d u "));
    EXPECT_EQ(barcodeAssignedMessage(0), QStringLiteral(" 0   A d e t   B a r k o d   O l u ş t u r u l d u "));
}

// "ST-001 N o l u   S t o k ..." ran the card's code into the letter-spaced words after it.
// The code stands apart by the blanks that part the words.
TEST(StockWords, TheRecordedCodeRanIntoItsLetterSpacedWords)
{
    EXPECT_EQ(importExistsMessage(stockImportConfig(), QStringLiteral("ST-001")),
              QStringLiteral("ST-001   N o l u   S t o k   K o d u   K a y ı t l ı.\n\nK a y ı t   O n a y l a n m ı y o r."));
}

// The stock import could be saved only with the mouse, as the account import: Tab in the grid
// now goes on to "K A Y D E T", Shift+Tab back, and Enter presses it.
TEST_F(ExStokAlTest, TheImportIsSavedByKeysAloneFromTheListingToTheEndNotice)
{
    ASSERT_TRUE(writeWorkbook(path, stockWorkbook(QStringLiteral("[['S1', 'Şeker Toz 1 kg, küp', 'Adet', 18, 18, 1, 1]]"))));
    ExStokAl *w = open();
    ASSERT_EQ(focus(), w->listButton());
    key(Qt::Key_Return);
    ASSERT_EQ(focus(), w->grid());
    key(Qt::Key_Tab);
    ASSERT_EQ(focus(), w->saveButton());
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), w->grid());
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), w->listButton());
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_EQ(focus(), w->saveButton());
    msgs.answer({mbr::Yes, mbr::Ok});
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.boxes()[0].text, stockImportConfig().confirmQuestion);
    EXPECT_EQ(msgs.last().text, importAddedMessage(stockImportConfig(), 1));
    EXPECT_EQ(stock(QStringLiteral("S1"))->text("adi"), QStringLiteral("Şeker Toz 1 kg, küp"));
    EXPECT_EQ(focus(), w->grid());
}

TEST_F(ExStokAlTest, RefusedLinesAreReportedInSheetRowOrderAndTheOthersWritten)
{
    addStock({QStringLiteral("MEVCUT")});
    // Row 3: a price of 400 nines, which reads as infinity, past the largest amount; row 4: a
    // code that is there; row 5: a VAT rate that is no whole number; row 6: the code of row 2
    // again.
    ASSERT_TRUE(writeWorkbook(path, stockWorkbook(QStringLiteral(
        "[\n"
        "  ['S1', 'bir', 'Adet', 18, 8, 1, 1],\n"
        "  ['S2', 'sonsuz', 'Adet', 18, 8, '9' * 400, 1],\n"
        "  ['mevcut', 'var olan', 'Adet', 18, 8, 1, 1],\n"
        "  ['S3', 'yüzde', 'Adet', '%18', 8, 1, 1],\n"
        "  ['s1', 'tekrar', 'Adet', 18, 8, 1, 1],\n"
        "  ['S4', 'dört', 'Adet', 18, 8, 2.5, 1],\n"
        "]"))));
    ExStokAl *w = open();
    key(Qt::Key_Space);
    const QStringList texts = saveTexts(w);
    ASSERT_EQ(texts.size(), 6) << texts.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_EQ(texts[1], importRefusedMessage(3, QStringLiteral("S2"),
                                             QStringLiteral("F sütunu (Satış Fiyatı): \"%1…\" çok büyük (en büyük tutar "
                                                            "999,999,999,999.99 olabilir).")
                                                 .arg(QString(40, u'9'))));
    EXPECT_EQ(texts[2], importExistsMessage(stockImportConfig(), QStringLiteral("mevcut")));
    EXPECT_TRUE(texts[3].contains(QStringLiteral("5. satırı: D sütunu (Satış Kdv): \"%18\""))) << texts[3].toStdString();
    EXPECT_EQ(texts[4], importExistsMessage(stockImportConfig(), QStringLiteral("s1")));
    EXPECT_EQ(texts[5], importAddedMessage(stockImportConfig(), 2));
    EXPECT_EQ(stockCount(), 3);
    EXPECT_TRUE(stock(QStringLiteral("S1")));
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("S4"))->number("fiy"), 2.5);
    EXPECT_FALSE(stock(QStringLiteral("S2")));
}

// A row priced 184467440737096000 (or 1,000,000,000,000) was imported as the card's price, which
// every invoice line then proposed and its price cell refused. A price past the largest amount
// is refused on its row, naming the row and the column, as a comma is; nothing of the row is
// imported, the other rows are.
TEST_F(ExStokAlTest, AWorkbookPricePastTheLargestAmountWasStored)
{
    ASSERT_TRUE(writeWorkbook(path, stockWorkbook(QStringLiteral(
        "[\n"
        "  ['B1', 'çok büyük', 'Adet', 18, 8, 184467440737096000, 1],\n"
        "  ['B2', 'bir trilyon', 'Adet', 18, 8, 1, 1000000000000],\n"
        "  ['B3', 'yazıyla', 'Adet', 18, 8, '1000000000000.00', 1],\n"
        "  ['B4', 'en büyük', 'Adet', 18, 8, 999999999999.99, -999999999999.99],\n"
        "]"))));
    ExStokAl *w = open();
    key(Qt::Key_Space);
    const QStringList texts = saveTexts(w);
    ASSERT_EQ(texts.size(), 5) << texts.join(QStringLiteral("\n---\n")).toStdString();
    const QString largest = QStringLiteral(" çok büyük (en büyük tutar 999,999,999,999.99 olabilir).");
    EXPECT_EQ(texts[1], importRefusedMessage(2, QStringLiteral("B1"),
                                             QStringLiteral("F sütunu (Satış Fiyatı): \"184467440737096000\"") + largest));
    EXPECT_EQ(texts[2], importRefusedMessage(3, QStringLiteral("B2"),
                                             QStringLiteral("G sütunu (Alış Fiyatı): \"1000000000000\"") + largest));
    EXPECT_EQ(texts[3], importRefusedMessage(4, QStringLiteral("B3"),
                                             QStringLiteral("F sütunu (Satış Fiyatı): \"1000000000000.00\"") + largest));
    EXPECT_EQ(texts[4], importAddedMessage(stockImportConfig(), 1));
    EXPECT_FALSE(stock(QStringLiteral("B1")));
    EXPECT_FALSE(stock(QStringLiteral("B2")));
    EXPECT_FALSE(stock(QStringLiteral("B3")));
    EXPECT_EQ(stockCount(), 1);
    auto largestCard = stock(QStringLiteral("B4"));
    ASSERT_TRUE(largestCard);
    EXPECT_EQ(largestCard->number("fiy"), 999999999999.99);
    EXPECT_EQ(largestCard->number("Afiy"), -999999999999.99);
}

// Number cells holding NaN, +infinity or -infinity were imported as the price 0.00 without a
// word, and an error cell as the price 1. A cell that holds no number is refused on its row,
// naming the row and the column, as a comma is; the listing shows what the cell holds, and the
// other rows are imported.
TEST_F(ExStokAlTest, AWorkbookPriceCellHoldingNoNumberWasStoredAsZero)
{
    ASSERT_TRUE(writeWorkbook(path, stockWorkbook(QStringLiteral(
        "[\n"
        "  ['N1', 'nan', 'Adet', 18, 8, float('nan'), 1],\n"
        "  ['N2', 'artı sonsuz', 'Adet', 18, 8, float('inf'), 1],\n"
        "  ['N3', 'eksi sonsuz', 'Adet', 18, 8, 1, float('-inf')],\n"
        "  ['N4', 'hata', 'Adet', 18, 8],\n"
        "  ['N5', 'sayı', 'Adet', 18, 8, 2.5, 1],\n"
        "]")) + QStringLiteral("\ns1.row(4).set_cell_error(5, '#DIV/0!')\ns1.write(4, 6, 1)\n")));
    ExStokAl *w = open();
    key(Qt::Key_Space);
    ASSERT_EQ(w->grid()->model()->rowCount(), 5);
    EXPECT_EQ(w->grid()->model()->index(0, 5).data().toString(), "#SAYI!");
    EXPECT_EQ(w->grid()->model()->index(3, 5).data().toString(), "#SAYI/0!");
    const QStringList texts = saveTexts(w);
    ASSERT_EQ(texts.size(), 6) << texts.join(QStringLiteral("\n---\n")).toStdString();
    const QString noNumber = QStringLiteral(" bir sayı değil, hücrede sayı yerine hata değeri var.");
    const struct
    {
        int row;
        const char *code;
        const char *problem;
    } refused[] = {
        {2, "N1", "F sütunu (Satış Fiyatı): \"#SAYI!\""},
        {3, "N2", "F sütunu (Satış Fiyatı): \"#SAYI!\""},
        {4, "N3", "G sütunu (Alış Fiyatı): \"#SAYI!\""},
        {5, "N4", "F sütunu (Satış Fiyatı): \"#SAYI/0!\""},
    };
    for (int i = 0; i < 4; ++i) {
        const auto &r = refused[i];
        EXPECT_EQ(texts[i + 1], importRefusedMessage(r.row, QString::fromUtf8(r.code), QString::fromUtf8(r.problem) + noNumber));
        EXPECT_FALSE(stock(QString::fromUtf8(r.code))) << r.code;
    }
    EXPECT_EQ(texts[5], importAddedMessage(stockImportConfig(), 1));
    EXPECT_EQ(stockCount(), 1);
    EXPECT_DOUBLE_EQ(stock(QStringLiteral("N5"))->number("fiy"), 2.5);
}

// A price computed by a formula (=G2*1.18) was stored as 0.00 without a word: the reader read
// every formula cell as empty. A formula cell gives its last result, as the same value typed
// there does: a number is saved, a text goes through the same checks as a typed text.
TEST_F(ExStokAlTest, AFormulaCellsPriceWasStoredAsZero)
{
    ASSERT_TRUE(writeWorkbook(path, formulaResultsPython() + stockWorkbook(QStringLiteral(
        "[\n"
        "  ['F1', 'formüllü', 'Adet', 18, 8, formula('G2*1.18', 14.75), 12.5],\n"
        "  ['F2', 'tam', 'Adet', formula('9*2', 18), 8, formula('G3*2', 100), formula('25*2', 50)],\n"
        "  ['F3', 'metin', 'Adet', 18, 8, formula('\"12,5\"', '12,5'), 1],\n"
        "  ['F4', formula('\"Vida \"&\"4 mm\"', 'Vida 4 mm'), 'Adet', 18, 8, 1, formula('1=1', True)],\n"
        "]"))));
    ExStokAl *w = open();
    key(Qt::Key_Space);
    ASSERT_EQ(w->grid()->model()->rowCount(), 4);
    EXPECT_EQ(w->grid()->model()->index(0, 5).data().toString(), QStringLiteral("14.75"));
    EXPECT_EQ(w->grid()->model()->index(1, 5).data().toString(), QStringLiteral("100"));
    const QStringList texts = saveTexts(w);
    auto first = stock(QStringLiteral("F1"));
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(first->number("fiy"), 14.75) << "not 0.00";
    EXPECT_DOUBLE_EQ(first->number("Afiy"), 12.5);
    auto second = stock(QStringLiteral("F2"));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->value("kdv"), Value(18));
    EXPECT_DOUBLE_EQ(second->number("fiy"), 100);
    EXPECT_DOUBLE_EQ(second->number("Afiy"), 50);
    auto fourth = stock(QStringLiteral("F4"));
    ASSERT_TRUE(fourth);
    EXPECT_EQ(fourth->text("adi"), QStringLiteral("Vida 4 mm"));
    EXPECT_DOUBLE_EQ(fourth->number("Afiy"), 1) << "TRUE reads as 1, as a boolean cell does";

    ASSERT_EQ(texts.size(), 3) << texts.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_TRUE(texts[1].contains(QStringLiteral("4. satırı: F sütunu (Satış Fiyatı): \"12,5\""))) << texts[1].toStdString();
    EXPECT_EQ(texts[2], importAddedMessage(stockImportConfig(), 3));
    EXPECT_FALSE(stock(QStringLiteral("F3")));
}

// In a workbook small enough to lie in the compound file's mini stream a formula's price was
// stored as 0.00 and an error cell's as 1.00, without a word: its records were not read. The
// formula's last result is saved, and the error cell refused on its row, as in a larger workbook.
TEST_F(ExStokAlTest, ASmallWorkbooksFormulaPriceWasStoredAsZeroAndItsErrorCellAsOne)
{
    ASSERT_TRUE(writeWorkbook(path, formulaResultsPython() + stockWorkbook(QStringLiteral(
        "[\n"
        "  ['K1', 'formüllü', 'Adet', 18, 8, formula('G2*1.18', 14.75), 12.5],\n"
        "  ['K2', 'hata', 'Adet', 18, 8],\n"
        "]")) + QStringLiteral("\ns1.row(2).set_cell_error(5, '#DIV/0!')\ns1.write(2, 6, 1)\n")
        + smallWorkbookPython() + QStringLiteral("\nsmall_workbook()\n")));
    ExStokAl *w = open();
    key(Qt::Key_Space);
    ASSERT_EQ(w->grid()->model()->rowCount(), 2);
    EXPECT_EQ(w->grid()->model()->index(0, 5).data().toString(), QStringLiteral("14.75"));
    EXPECT_EQ(w->grid()->model()->index(1, 5).data().toString(), QStringLiteral("#SAYI/0!"));
    const QStringList texts = saveTexts(w);
    ASSERT_EQ(texts.size(), 3) << texts.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_EQ(texts[1], importRefusedMessage(3, QStringLiteral("K2"),
                                             QStringLiteral("F sütunu (Satış Fiyatı): \"#SAYI/0!\" bir sayı değil, "
                                                            "hücrede sayı yerine hata değeri var.")));
    EXPECT_EQ(texts[2], importAddedMessage(stockImportConfig(), 1));
    auto first = stock(QStringLiteral("K1"));
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(first->number("fiy"), 14.75) << "not 0.00";
    EXPECT_DOUBLE_EQ(first->number("Afiy"), 12.5);
    EXPECT_FALSE(stock(QStringLiteral("K2"))) << "not stored at the price 1.00";
}

TEST_F(ExStokAlTest, HeadingsOnlyAndDamagedWorkbooksListNothing)
{
    ASSERT_TRUE(writeWorkbook(path, stockWorkbook(QStringLiteral("[]"))));
    ExStokAl *w = open();
    key(Qt::Key_Space);
    EXPECT_EQ(w->grid()->model()->rowCount(), 0);
    EXPECT_EQ(msgs.count(), 0);
    msgs.answer(mbr::Yes);
    press(w->saveButton());
    EXPECT_EQ(msgs.count(), 1) << "asked, nothing written, no count";

    // A damaged file: the listing says so and lists nothing.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("bu bir çalışma kitabı değil");
    f.close();
    msgs = ScriptedMessages();
    w->listButton()->setFocus();
    key(Qt::Key_Space);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("L i s t e   A l ı n a m a d ı.")));
    EXPECT_EQ(w->grid()->model()->rowCount(), 0);

    // A workbook cut in half: the message says what is wrong in words.
    ASSERT_TRUE(writeWorkbook(path, stockWorkbook(QStringLiteral("[['S%d' % i, 'stok %d' % i] for i in range(300)]"))));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.resize(f.size() / 2);
    f.close();
    msgs = ScriptedMessages();
    w->listButton()->setFocus();
    key(Qt::Key_Space);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, importListingFailedMessage(QStringLiteral(
                                    "Çalışma kitabı bozuk, okunamadı (dosya yarım kalmış ya da bir bölümü okunamıyor): %1")
                                                               .arg(QDir::toNativeSeparators(path))));
    EXPECT_EQ(w->grid()->model()->rowCount(), 0);

    // A text too long for the reader: the message names its cell.
    ASSERT_TRUE(writeWorkbook(path, stockWorkbook(QStringLiteral("[['S1', 'Vida'], ['S2', 'Somun ' * 5461 + 'x']]"))));
    msgs = ScriptedMessages();
    w->listButton()->setFocus();
    key(Qt::Key_Space);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              importListingFailedMessage(QStringLiteral("Çalışma kitabı okunamadı: 1. sayfanın (Stok) B3 hücresindeki metin "
                                                        "çok uzun (32,767 karakter). Bu hücrenin metnini kısaltıp kitabı "
                                                        "yeniden kaydedin: %1")
                                             .arg(QDir::toNativeSeparators(path))));
    EXPECT_EQ(w->grid()->model()->rowCount(), 0);
    EXPECT_EQ(stockCount(), 0);
}

} // namespace
} // namespace melvork::test
