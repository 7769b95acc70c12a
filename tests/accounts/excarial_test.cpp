// The account card import `ExCariAl`, driven by keys, on workbooks written at test time.
#include "accountsfixture.h"

#include "common/fifo.h"

#include "accounts/accountimport.h"
#include "data/dberror.h"
#include "accounts/excarial.h"
#include "platform/folders.h"
#include "ui/windows.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <functional>

using namespace melvork;
using namespace melvork::test;

namespace {

// Sheet 1 holds the stock layout, sheet 2 the account layout; headings in row 1.
const QString kHeadings = QStringLiteral(
    "s1 = wb.add_sheet('Stok')\n"
    "for c, h in enumerate(['Stok Kodu', 'Stok Adı', 'Birim', 'Satış Kdv', 'Alış Kdv', 'Satış Fiyatı', 'Alış Fiyatı']):\n"
    "    s1.write(0, c, h)\n"
    "s2 = wb.add_sheet('Cari')\n"
    "for c in range(14):\n"
    "    s2.write(0, c, 'Başlık %d' % c)\n");

using ExCariAlTest = ImportWindowTest<AccountsTest, ExCariAl>;

} // namespace

TEST_F(ExCariAlTest, ListsTheAccountSheetAndSavesOnlyNewCodes)
{
    addAccount({QStringLiteral("MEVCUT"), QStringLiteral("Var olan")});
    ASSERT_TRUE(writeWorkbook(path, kHeadings + QStringLiteral(
        "rows = [\n"
        "  ['a1', 'ali veli', 'ünvanı', 'Adres satırı otuz karakterden uzun olan', '', 'kadıköy', 'istanbul',\n"
        "   'kadıköy vd', '12345678901234', 'yetkili kişi', '0212 abc', 'fax', 'cep', ''],\n"
        "  [],\n"
        "  ['  B2', 'ışık', '', '', '', '', '', '', '', '', '', '', '', '3'],\n"
        "  ['A1', 'tekrar'],\n"
        "  ['CODE12345678', 'uzun kod', '', '', '', '', '', '', '', '', '', '', '', '5'],\n"
        "  ['           X', 'boş anahtar'],\n"
        "  [1001, 'sayı kodlu', '', '', '', '', '', '', '', '', '', '', '', 4],\n"
        "  ['mevcut', 'var olan'],\n"
        "]\n"
        "for r, row in enumerate(rows):\n"
        "    for c, v in enumerate(row):\n"
        "        s2.write(r + 1, c, v)\n")));
    ExCariAl *w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Excellden Cari Kart Aktar"));
    EXPECT_EQ(focus(), w->listButton());
    EXPECT_EQ(w->listButton()->text(), QStringLiteral("L İ S T E   G E T İ R"));

    key(Qt::Key_Space); // L İ S T E   G E T İ R
    EXPECT_EQ(focus(), w->grid());
    ASSERT_EQ(w->grid()->model()->rowCount(), 7) << "the blank row adds no line";
    EXPECT_EQ(w->grid()->model()->headerData(13, Qt::Horizontal).toString(), QStringLiteral("Tip"));
    EXPECT_EQ(w->grid()->model()->index(1, 0).data().toString(), QStringLiteral("  B2")) << "listed untrimmed";
    EXPECT_EQ(w->grid()->model()->index(3, 0).data().toString(), QStringLiteral("CODE12345678")) << "listed whole";
    EXPECT_EQ(w->grid()->model()->index(5, 0).data().toString(), QStringLiteral("1001"));

    msgs.answer({mbr::Yes, mbr::Ok, mbr::Ok, mbr::Ok});
    press(w->saveButton());
    ASSERT_EQ(msgs.count(), 4);
    EXPECT_EQ(msgs.boxes()[0].text, accountImportConfig().confirmQuestion);
    EXPECT_EQ(msgs.boxes()[0].style, 276);
    EXPECT_EQ(msgs.boxes()[1].text,
              QStringLiteral("A1   N o l u   M ü ş t e r i   K o d u   K a y ı t l ı.\n\nK a y ı t   O n a y l a n m ı y o r."));
    EXPECT_EQ(msgs.boxes()[1].style, 16);
    EXPECT_TRUE(msgs.boxes()[2].text.startsWith(QStringLiteral("mevcut   N o l u")));
    EXPECT_EQ(msgs.boxes()[3].text, QStringLiteral(" 4   A d e t   M ü ş t e r i   K a r t ı   K a y d e d i l d i."));
    EXPECT_EQ(msgs.boxes()[3].style, 0);
    EXPECT_EQ(focus(), w->grid());
    EXPECT_EQ(accountCount(), 5);

    auto a1 = card(QStringLiteral("A1"));
    ASSERT_TRUE(a1);
    EXPECT_EQ(a1->text("adi"), QStringLiteral("ALİ VELİ"));
    EXPECT_EQ(a1->text("unv"), QStringLiteral("ÜNVANI"));
    EXPECT_EQ(a1->text("adr1"), QStringLiteral("ADRES SATIRI OTUZ KARAKTERDEN")) << "30 characters, trimmed, capitals";
    EXPECT_EQ(a1->text("ilc"), QStringLiteral("KADIKÖY"));
    EXPECT_EQ(a1->text("vno"), QStringLiteral("12345678901")) << "cut to 11, case kept";
    EXPECT_EQ(a1->text("tel"), QStringLiteral("0212 abc"));
    EXPECT_EQ(a1->text("drm"), QStringLiteral("2")) << "blank kind: customer";
    EXPECT_EQ(a1->text("fiyT"), QStringLiteral("1"));
    EXPECT_EQ(a1->text("gun"), QStringLiteral("0"));
    EXPECT_EQ(a1->text("gr1"), QString());
    EXPECT_FALSE(a1->value("gr1").isNull());
    for (const char *f : {"isk1", "risk", "brc", "alc", "bak"})
        EXPECT_EQ(a1->value(f).toDouble(), 0.0) << f;
    EXPECT_EQ(card(QStringLiteral("B2"))->text("adi"), QStringLiteral("IŞIK"));
    EXPECT_EQ(card(QStringLiteral("B2"))->text("drm"), QStringLiteral("3"));
    auto longCode = card(QStringLiteral("CODE123456"));
    ASSERT_TRUE(longCode);
    EXPECT_TRUE(longCode->value("drm").isNull()) << "an unknown kind is left unwritten";
    EXPECT_EQ(card(QStringLiteral("1001"))->text("drm"), QStringLiteral("4"));
    EXPECT_EQ(card(QStringLiteral("MEVCUT"))->text("adi"), QStringLiteral("Var olan")) << "never changed";

    // A second listing replaces the lines; saving again adds nothing and counts nothing.
    press(w->listButton());
    EXPECT_EQ(w->grid()->model()->rowCount(), 7);
    msgs.clear();
    msgs.setDefaultAnswer(mbr::Yes);
    press(w->saveButton());
    EXPECT_EQ(msgs.count(), 1 + 6) << "the question, then one refusal per listed code";
    EXPECT_FALSE(msgs.last().text.contains(QStringLiteral("K a y d e d i l d i")));
    EXPECT_EQ(accountCount(), 5);

    // No: nothing at all.
    msgs.clear();
    msgs.answer(mbr::No);
    press(w->saveButton());
    EXPECT_EQ(msgs.count(), 1);

    QPointer<QWidget> p(w);
    key(Qt::Key_Escape);
    EXPECT_TRUE(gone(p));
    EXPECT_EQ(unlocks, 1);
}

// "2 A d e t   M ü ş t e r i ..." ran the count into the letter-spaced words after it. The
// count stands apart by the blanks that part the words, for every count.
TEST(AccountImportWords, TheCountRanIntoItsLetterSpacedWords)
{
    EXPECT_EQ(importAddedMessage(accountImportConfig(), 2),
              QStringLiteral(" 2   A d e t   M ü ş t e r i   K a r t ı   K a y d e d i l d i."));
    EXPECT_EQ(importAddedMessage(accountImportConfig(), 12),
              QStringLiteral(" 12   A d e t   M ü ş t e r i   K a r t ı   K a y d e d i l d i."));
}

// "A1 N o l u   M ü ş t e r i ..." ran the card's code into the letter-spaced words after it.
// The code stands apart by the blanks that part the words.
TEST(AccountImportWords, TheRecordedCodeRanIntoItsLetterSpacedWords)
{
    EXPECT_EQ(importExistsMessage(accountImportConfig(), QStringLiteral("A1")),
              QStringLiteral("A1   N o l u   M ü ş t e r i   K o d u   K a y ı t l ı.\n\nK a y ı t   O n a y l a n m ı y o r."));
    EXPECT_TRUE(importRefusedMessage(2, QStringLiteral("E1"), QStringLiteral("x"))
                    .startsWith(QStringLiteral("E1   N o l u   K a r t   K a y d e d i l m e d i.")));
}

// "K A Y D E T" could be reached only with the mouse: from the grid, where the listing puts the
// focus, Tab and Shift+Tab moved between cells and round. Tab now leaves the grid for the save
// button, Shift+Tab goes back to the listing's, and Enter presses the button with the focus:
// keys alone list, save, answer and end on the count; Esc still closes the window.
TEST_F(ExCariAlTest, TheImportIsSavedByKeysAloneFromTheListingToTheEndNotice)
{
    addAccount({QStringLiteral("MEVCUT"), QStringLiteral("Var olan")});
    ASSERT_TRUE(writeWorkbook(path, kHeadings + QStringLiteral(
        "for r, row in enumerate([['yeni1', 'İstanbul Gıda Pazarı, Şişli'], ['mevcut', 'var olan'], ['YENİ2', 'İkinci']]):\n"
        "    for c, v in enumerate(row):\n"
        "        s2.write(r + 1, c, v)\n")));
    ExCariAl *w = open();
    ASSERT_EQ(focus(), w->listButton());
    key(Qt::Key_Return); // L İ S T E   G E T İ R
    ASSERT_EQ(focus(), w->grid());
    ASSERT_EQ(w->grid()->model()->rowCount(), 3);
    key(Qt::Key_Down);
    key(Qt::Key_Right);
    EXPECT_EQ(focus(), w->grid()) << "the arrows stay in the grid";
    key(Qt::Key_Tab);
    EXPECT_EQ(focus(), w->saveButton());
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), w->grid());
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), w->listButton());
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_EQ(focus(), w->saveButton());
    EXPECT_EQ(msgs.count(), 0) << "moving onto a button runs nothing";

    msgs.answer({mbr::Yes, mbr::Ok, mbr::Ok});
    key(Qt::Key_Return); // K A Y D E T
    ASSERT_EQ(msgs.count(), 3);
    EXPECT_EQ(msgs.boxes()[0].text, accountImportConfig().confirmQuestion);
    EXPECT_TRUE(msgs.boxes()[1].text.startsWith(QStringLiteral("mevcut   N o l u")));
    EXPECT_EQ(msgs.boxes()[2].text, QStringLiteral(" 2   A d e t   M ü ş t e r i   K a r t ı   K a y d e d i l d i."));
    EXPECT_EQ(accountCount(), 3);
    ASSERT_TRUE(card(QStringLiteral("YENİ1")));
    EXPECT_EQ(card(QStringLiteral("YENİ1"))->text("adi"), QStringLiteral("İSTANBUL GIDA PAZARI, ŞİŞLİ"));
    EXPECT_EQ(focus(), w->grid());

    QPointer<QWidget> p(w);
    key(Qt::Key_Escape);
    EXPECT_TRUE(gone(p));
}

TEST_F(ExCariAlTest, AWorkbookThatCannotBeListedSaysWhyAndWritesNothing)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.xls"));
    ASSERT_TRUE(writeWorkbook(good, kHeadings + QStringLiteral("s2.write(1, 0, 'K1')\n")));
    QFile g(good);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray bytes = g.readAll();

    const struct
    {
        const char *what;
        std::function<bool()> make;
        const char *reason;
    } cases[] = {
        {"missing", [&] { return !QFile::exists(path) || QFile::remove(path); }, "bulunamadı"},
        {"not a workbook", [&] {
             QFile f(path);
             return f.open(QIODevice::WriteOnly) && f.write("kod;adi\nK1;Ali\n") > 0;
         }, "değil"},
        {"damaged", [&] {
             QFile f(path);
             return f.open(QIODevice::WriteOnly) && f.write(bytes.left(bytes.size() / 2)) > 0;
         }, "bozuk"},
        {"one sheet only", [&] { return writeWorkbook(path, QStringLiteral("s = wb.add_sheet('Cari')\ns.write(0, 0, 'Kod')\ns.write(1, 0, 'K1')\n")); },
         "sayfa yok"},
        {"no headings", [&] {
             return writeWorkbook(path, QStringLiteral("s1 = wb.add_sheet('Stok')\ns1.write(0, 0, 'Stok Kodu')\n"
                                                       "s2 = wb.add_sheet('Cari')\ns2.write(1, 0, 'K1')\n"));
         }, "başlık yok"},
    };
    ExCariAl *w = open();
    for (const auto &c : cases) {
        QFile::remove(path);
        ASSERT_TRUE(c.make()) << c.what;
        msgs.clear();
        press(w->listButton());
        ASSERT_EQ(msgs.count(), 1) << c.what;
        EXPECT_EQ(msgs.last().style, 16) << c.what;
        EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("L i s t e   A l ı n a m a d ı.")));
        EXPECT_TRUE(msgs.last().text.contains(QString::fromUtf8(c.reason))) << c.what << ": " << msgs.last().text.toStdString();
        EXPECT_EQ(w->grid()->model()->rowCount(), 0) << c.what;
        msgs.clear();
        msgs.answer(mbr::Yes);
        press(w->saveButton());
        EXPECT_EQ(msgs.count(), 1) << c.what << ": the question only";
    }
    EXPECT_EQ(accountCount(), 0);
    // A good workbook after a bad one lists again.
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(good, path));
    press(w->listButton());
    EXPECT_EQ(w->grid()->model()->rowCount(), 1);
}

TEST_F(ExCariAlTest, ASavingTheFileFailsWritesNoCardAtAll)
{
    CardImportConfig config = accountImportConfig();
    const auto values = config.values;
    // The third card names a field the file does not have: the file fails it after two cards.
    config.values = [values](const QStringList &line, const QString &code) {
        QList<CardValue> v = values(line, code);
        if (code == QStringLiteral("K3"))
            v.append({QStringLiteral("yok"), 1, -1});
        return v;
    };
    const ImportLines lines({{QStringLiteral("K1")}, {QStringLiteral("K2")}, {QStringLiteral("K3")}});
    EXPECT_THROW(saveImport(*company.db, config, lines), DbError);
    EXPECT_EQ(accountCount(), 0);

    // Into the still empty file: a code repeated in another case is met all the same.
    const ImportSaving saved = saveImport(*company.db, accountImportConfig(),
                                          ImportLines({{QStringLiteral("K1")}, {QStringLiteral("k1")}, {QStringLiteral("K2")}}));
    ASSERT_EQ(saved.decisions.size(), 3);
    EXPECT_EQ(saved.decisions[1].kind, ImportDecision::Kind::Exists);
    EXPECT_EQ(saved.decisions[1].key, QStringLiteral("k1"));
    EXPECT_EQ(saved.added, 2);
    EXPECT_EQ(accountCount(), 2);
}

TEST_F(ExCariAlTest, ALineTheFileWouldRefuseIsRefusedByRowAndTheOthersAreWritten)
{
    addAccount({QStringLiteral("MEVCUT"), QStringLiteral("Var olan")});
    // Row 3: a code that grows to 11 characters in capitals (ß becomes SS); row 4: a name of 40
    // characters that grows past 40 in capitals; rows 5 and 7: codes that are there already.
    const QString name40 = QStringLiteral("büyük straße caddesi ticaret limited şti");
    ASSERT_EQ(name40.size(), 40);
    ASSERT_TRUE(writeWorkbook(path, kHeadings + QStringLiteral(
        "rows = [['a1', 'birinci'], ['straße1234', 'uzun kod'], ['a2', '%1'], ['mevcut', 'var'],\n"
        "        ['a3', 'üçüncü'], ['A1', 'tekrar']]\n"
        "for r, row in enumerate(rows):\n"
        "    for c, v in enumerate(row):\n"
        "        s2.write(r + 1, c, v)\n").arg(name40)));
    ExCariAl *w = open();
    key(Qt::Key_Space);
    ASSERT_EQ(w->grid()->model()->rowCount(), 6);
    msgs.setDefaultAnswer(mbr::Ok);
    msgs.answer(mbr::Yes);
    press(w->saveButton());

    // The refusals in sheet-row order, each naming its row and column, then the count.
    QStringList texts;
    for (const auto &box : msgs.boxes())
        texts << box.text;
    ASSERT_EQ(texts.size(), 6) << texts.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_EQ(texts[1], importRefusedMessage(3, QStringLiteral("straße1234"),
                                             QStringLiteral("A sütunu (Müşteri Kodu): yazılacak değer \"STRASSE1234\" 11 "
                                                            "karakter; en çok 10 karakter olabilir.")));
    EXPECT_TRUE(texts[2].startsWith(QStringLiteral("a2   N o l u   K a r t   K a y d e d i l m e d i."))) << texts[2].toStdString();
    EXPECT_TRUE(texts[2].contains(QStringLiteral("4. satırı: B sütunu (Müşteri Adı): yazılacak değer \"BÜYÜK STRASSE"))) << texts[2].toStdString();
    EXPECT_TRUE(texts[2].contains(QStringLiteral("41 karakter; en çok 40 karakter olabilir.")));
    EXPECT_EQ(texts[3], importExistsMessage(accountImportConfig(), QStringLiteral("mevcut")));
    EXPECT_EQ(texts[4], importExistsMessage(accountImportConfig(), QStringLiteral("A1")));
    EXPECT_EQ(texts[5], importAddedMessage(accountImportConfig(), 2));
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(msgs.boxes()[i].style, 16);

    EXPECT_EQ(accountCount(), 3);
    EXPECT_TRUE(card(QStringLiteral("A1")));
    EXPECT_TRUE(card(QStringLiteral("A3")));
    EXPECT_FALSE(card(QStringLiteral("A2")));
    EXPECT_FALSE(card(QStringLiteral("STRASSE123")));
}

// Error cells were saved as the card's tax, phone and fax numbers ("#SAYI!", "#SAYI/0!",
// "#DEĞER!"), a NaN as "#SAYI!", and "#YOK" in the kind column left a card without a kind. A
// cell that holds no value is refused on its row, naming the row and the column, as the stock
// import refuses it; nothing of the row is stored, the other rows are.
TEST_F(ExCariAlTest, AccountWorkbookErrorCellsWereStoredAsTaxAndPhoneNumbers)
{
    ASSERT_TRUE(writeWorkbook(path, kHeadings + QStringLiteral(
        "rows = [['E1', 'vergi no'], ['E2', 'telefon'], ['E3', 'faks'], ['E4', 'tip'],\n"
        "        ['E5', 'nan', '', '', '', '', '', '', '', '', float('nan')],\n"
        "        ['E6', 'sonsuz', '', '', '', '', '', '', '', float('-inf')],\n"
        "        ['E7', 'doğru', '', '', '', '', '', '', '12345678901', '', '0212 555', '', '', '1']]\n"
        "for r, row in enumerate(rows):\n"
        "    for c, v in enumerate(row):\n"
        "        s2.write(r + 1, c, v)\n"
        // By their codes: xlwt takes "#VALUE!" for #NUM! and knows no "#N/A".
        "s2.row(1).set_cell_error(8, 0x24)\n"   // #NUM!
        "s2.row(2).set_cell_error(10, 0x07)\n"  // #DIV/0!
        "s2.row(3).set_cell_error(11, 0x0F)\n"  // #VALUE!
        "s2.row(4).set_cell_error(13, 0x2A)\n")));  // #N/A
    ExCariAl *w = open();
    key(Qt::Key_Space);
    ASSERT_EQ(w->grid()->model()->rowCount(), 7);
    EXPECT_EQ(w->grid()->model()->index(0, 8).data().toString(), QStringLiteral("#SAYI!"));
    EXPECT_EQ(w->grid()->model()->index(3, 13).data().toString(), QStringLiteral("#YOK"));
    const QStringList texts = saveTexts(w);
    ASSERT_EQ(texts.size(), 8) << texts.join(QStringLiteral("\n---\n")).toStdString();
    const QString noValue = QStringLiteral(" bir değer değil, hücrede değer yerine hata değeri var.");
    const struct
    {
        int row;
        const char *code;
        const char *problem;
    } refused[] = {
        {2, "E1", "I sütunu (Vergi No): \"#SAYI!\""},
        {3, "E2", "K sütunu (Telefon): \"#SAYI/0!\""},
        {4, "E3", "L sütunu (Faks): \"#DEĞER!\""},
        {5, "E4", "N sütunu (Tip): \"#YOK\""},
        {6, "E5", "K sütunu (Telefon): \"#SAYI!\""},
        {7, "E6", "J sütunu (Yetkili): \"#SAYI!\""},
    };
    for (int i = 0; i < 6; ++i) {
        const auto &r = refused[i];
        EXPECT_EQ(texts[i + 1], importRefusedMessage(r.row, QString::fromUtf8(r.code), QString::fromUtf8(r.problem) + noValue));
        EXPECT_FALSE(card(QString::fromUtf8(r.code))) << r.code;
    }
    EXPECT_EQ(texts[1], QStringLiteral("E1   N o l u   K a r t   K a y d e d i l m e d i.\n\nÇalışma kitabının 2. satırı: "
                                       "I sütunu (Vergi No): \"#SAYI!\" bir değer değil, hücrede değer yerine hata değeri var."));
    EXPECT_EQ(texts[7], importAddedMessage(accountImportConfig(), 1));
    EXPECT_EQ(accountCount(), 1);
    auto kept = card(QStringLiteral("E7"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->text("vno"), QStringLiteral("12345678901"));
    EXPECT_EQ(kept->text("drm"), QStringLiteral("1"));
}

// A text typed "#YOK" in a text column was refused as "hücrede değer yerine hata değeri var",
// which its cell does not hold: a typed text is a value. Text columns take it as typed (the kind
// column as any other unknown text: no kind); only an error cell is refused, on its row.
TEST_F(ExCariAlTest, ATypedYokTextWasRefusedAsAnErrorCell)
{
    ASSERT_TRUE(writeWorkbook(path, kHeadings + QStringLiteral(
        "rows = [['Y1', '#YOK', '', '', '', '', '', '', '#SAYI!', '', ' #YOK ', '', '', '#YOK'],\n"
        "        ['Y2']]\n"
        "for r, row in enumerate(rows):\n"
        "    for c, v in enumerate(row):\n"
        "        s2.write(r + 1, c, v)\n"
        "s2.row(2).set_cell_error(1, 0x2A)\n")));  // #N/A over the name
    ExCariAl *w = open();
    key(Qt::Key_Space);
    ASSERT_EQ(w->grid()->model()->rowCount(), 2);
    EXPECT_EQ(w->grid()->model()->index(0, 1).data().toString(), QStringLiteral("#YOK"));
    EXPECT_EQ(w->grid()->model()->index(1, 1).data().toString(), QStringLiteral("#YOK"));
    const QStringList texts = saveTexts(w);
    ASSERT_EQ(texts.size(), 3) << texts.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_EQ(texts[1], importRefusedMessage(3, QStringLiteral("Y2"),
                                             QStringLiteral("B sütunu (Müşteri Adı): \"#YOK\" bir değer değil, "
                                                            "hücrede değer yerine hata değeri var.")));
    EXPECT_EQ(texts[2], importAddedMessage(accountImportConfig(), 1));
    auto typed = card(QStringLiteral("Y1"));
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->text("adi"), QStringLiteral("#YOK"));
    EXPECT_EQ(typed->text("vno"), QStringLiteral("#SAYI!"));
    EXPECT_EQ(typed->text("tel"), QStringLiteral("#YOK"));
    EXPECT_TRUE(typed->value("drm").isNull()) << "an unknown kind is left unwritten";
    EXPECT_FALSE(card(QStringLiteral("Y2")));
}

TEST_F(ExCariAlTest, AFifoNamedLikeTheWorkbookIsRefusedAtOnce)
{
    QFile::remove(path);
    const WatchedFifo fifo(path);
    ASSERT_TRUE(fifo.made());
    ExCariAl *w = open();
    QElapsedTimer timer;
    timer.start();
    key(Qt::Key_Space); // L İ S T E   G E T İ R
    EXPECT_LT(timer.elapsed(), 3000) << "the listing waited on the FIFO";
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("L i s t e   A l ı n a m a d ı.\n\n")));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("bir dosya değil"))) << msgs.last().text.toStdString();
    EXPECT_EQ(w->grid()->model()->rowCount(), 0);
}

TEST_F(ExCariAlTest, LongListingsAndSavingsShowTheirProgress)
{
    constexpr int kRows = 2500;
    ASSERT_TRUE(writeWorkbook(path, kHeadings + QStringLiteral(
        "for r in range(1, %1 + 1):\n"
        "    s2.write(r, 0, 'k%05d' % r)\n"
        "    s2.write(r, 1, 'müşteri %d' % r)\n").arg(kRows)));
    ExCariAl *w = open();
    // A timer that runs whenever a run lets events through records what the progress bar shows.
    QStringList labels;
    int largest = 0;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *bar = w->findChild<QProgressBar *>(QStringLiteral("progress"));
        if (bar && bar->isVisible()) {
            const QString label = bar->format().section(QStringLiteral("  "), 0, 0);
            if (!labels.contains(label))
                labels << label;
            largest = std::max(largest, bar->maximum());
        }
    });
    watch.start();
    key(Qt::Key_Space);
    EXPECT_EQ(w->grid()->model()->rowCount(), kRows);
    msgs.setDefaultAnswer(mbr::Ok);
    msgs.answer(mbr::Yes);
    press(w->saveButton());
    watch.stop();
    EXPECT_TRUE(labels.contains(QStringLiteral("Çalışma kitabı okunuyor..."))) << labels.join(u'|').toStdString();
    EXPECT_TRUE(labels.contains(QStringLiteral("Kartlar kaydediliyor..."))) << labels.join(u'|').toStdString();
    EXPECT_GE(largest, kRows);
    EXPECT_FALSE(w->findChild<QProgressBar *>(QStringLiteral("progress"))->isVisible()) << "the bar goes when the run ends";
    EXPECT_EQ(msgs.last().text, importAddedMessage(accountImportConfig(), kRows));
    EXPECT_EQ(accountCount(), kRows);

    // The plain engine counts every line, from 0 to the end, never backwards.
    QList<std::pair<qsizetype, qsizetype>> steps;
    QList<QStringList> lines;
    for (int i = 0; i < 3; ++i)
        lines.append({QStringLiteral("Y%1").arg(i)});
    saveImport(*company.db, accountImportConfig(), ImportLines(lines),
               [&](qsizetype done, qsizetype total) { steps.append({done, total}); });
    ASSERT_FALSE(steps.isEmpty());
    EXPECT_EQ(steps.first(), std::make_pair(qsizetype(0), qsizetype(3)));
    EXPECT_EQ(steps.last(), std::make_pair(qsizetype(3), qsizetype(3)));
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
}
