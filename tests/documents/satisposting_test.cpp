// The posting keys of the document window driven by keys: F3 saves through the document
// posting, F6 deletes, and the account movement list opens a posted invoice read-only.
#include "satisfixture.h"
#include "account_movements/hargir.h"
#include "documents/posting.h"
#include "data/lookup.h"
#include "common/widedocuments.h"
#include "documents/printrules.h"
#include "documents/textinvoice.h"
#include "documents/totals.h"
#include "parameters/printlayout.h"
#include "platform/printrecorder.h"
#include "platform/printsurface.h"
#include "ui/sourceviews.h"

#include <QClipboard>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTableView>

#include <tuple>

namespace melvork::test {
namespace {

class SatisPostingTest : public SatisWindow
{
protected:
    static void SetUpTestSuite()
    {
        CompanySuite::SetUpTestSuite();
        addStock(db(), StockRow{"W18", 18, 18, 118});
        addStock(db(), StockRow{"W8", 8, 8, 10.8});
        // Stock cards at today's rates, which the suite's company (18 and 8) lacks.
        addStock(db(), StockRow{"V20", 20, 20, 1000});
        addStock(db(), StockRow{"V10", 10, 10, 1000});
        addCustomer(db(), CustomerRow{"C1"});
        addCustomer(db(), CustomerRow{"C2"});
        for (const char *k : {"K1", "K2", "K3", "K4", "K5"})
            addCustomer(db(), CustomerRow{QString::fromLatin1(k)});
        addCustomer(db(), CustomerRow{QStringLiteral("İSTANBUL")});
        addStock(db(), StockRow{QStringLiteral("ÇİÇEK-IĞDIR"), 18, 18, 10});
        // A card imported from a workbook keeps its code as typed.
        addStock(db(), StockRow{QStringLiteral("xs-001"), 18, 18, 10});
        addStock(db(), StockRow{QStringLiteral("ÜRÜN-KODU-00006"), 18, 18, 10});
        addStock(db(), StockRow{QStringLiteral("ÜRÜN-KODU-00008"), 18, 18, 20});
        g().messageTitle = QStringLiteral("M E L V O R K");
    }

    // A document posted by the plain save, as the window would hand it over.
    static void post(DocumentKind kind, const QString &number, const QString &customer,
                     std::vector<std::pair<QString, double>> lines, const QString &vat = QStringLiteral("Hariç"),
                     const QString &irsaliye = {})
    {
        Document d = makeDocument(kind, {18, 8, 1, 0, 0}, std::max(10, int(lines.size())));
        d.KdvSor = vat;
        d.Irsaliye = irsaliye;
        d.Text1[docbox::Number] = number;
        d.Text1[docbox::Date] = QStringLiteral("07.01.2015");
        d.Text1[docbox::Customer] = customer;
        d.fadi = customer + QStringLiteral(" ÜNVANI");
        double total = 0;
        for (size_t r = 0; r < lines.size(); ++r) {
            DocumentRow &row = d.flex[r];
            row[doccol::Code] = lines[r].first;
            row[doccol::Name] = lines[r].first + QStringLiteral(" ADI");
            row[doccol::Quantity] = QString::number(lines[r].second);
            row[doccol::Price] = QStringLiteral("10.00");
            row[doccol::Amount] = row[doccol::Net] = sayibicim(lines[r].second * 10);
            total += lines[r].second * 10;
        }
        d.Text1[docbox::LinesTotal] = d.Text1[docbox::GrandTotal] = sayibicim(total);
        ScriptedMessages quiet;
        quiet.setDefaultAnswer(mbr::No);
        evrakkaydet(db(), d, quiet);
        ASSERT_TRUE(d.SavedOk) << (quiet.count() ? quiet.last().text.toStdString() : std::string());
    }
    static bool headerExists(const QString &table, const QString &number)
    {
        auto rs = db().openTable(table);
        rs->setIndex(QStringLiteral("eno"));
        rs->seek(QStringLiteral("="), number);
        return !rs->noMatch();
    }
    static double card(const QString &table, const QString &code, const char *field)
    {
        auto rs = db().openTable(table);
        rs->setIndex(QStringLiteral("kod"));
        rs->seek(QStringLiteral("="), code);
        return rs->number(QString::fromLatin1(field));
    }
    static int rowsOf(const QString &table, const QString &eno)
    {
        return db().openQuery(Query(table).where(F("eno") == eno))->recordCount();
    }
    // On to the grid of a new document numbered `number`, with the customer `code`.
    void toGridAs(Satis *w, const QString &number, const QString &code)
    {
        w->text1(0)->setText(number);
        toCustomer();
        w->text1(2)->setText(code);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        ASSERT_EQ(focus(), w->flex());
    }
    static void setGridRows(int rows)
    {
        auto rs = db().openTable(QStringLiteral("fatpar"));
        rs->moveFirst();
        rs->edit();
        rs->setValue(QStringLiteral("FatSat"), rows);
        rs->update();
    }
    // The source numbers the take-over questions offered, in order.
    QStringList offered() const
    {
        QStringList numbers;
        for (const auto &b : msgs.boxes())
            if (b.style == 275)
                numbers << b.text.section(u'\n', 2, 2).section(u' ', -1);
        return numbers;
    }
    static QString tables()
    {
        QString out;
        for (const char *t : {"satis", "sathar", "satirs", "satirshar", "siparis", "cari", "carihar", "stok", "stokhar"}) {
            auto rs = db().openTable(QString::fromLatin1(t));
            for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                for (int f = 0; f < rs->fieldCount(); ++f)
                    out += rs->value(f).toString() + u'|';
            out += u'\n';
        }
        return out;
    }
    QStringList gridCodes(Satis *w) const
    {
        QStringList out;
        for (int r = 0; r < w->flex()->rowCount() && !w->flex()->cellText(r, doccol::Code).isEmpty(); ++r)
            out << w->flex()->cellText(r, doccol::Code) + u' ' + w->flex()->cellText(r, doccol::Quantity);
        return out;
    }

    // The page layout "FL" with the customer's code and name, the date and the lines' codes and
    // names; and a text layout with the customer's code and the lines' codes.
    static void writeCodeLayout()
    {
        ensureLayoutRows(db());
        writeLayoutRow(db(), QStringLiteral("FL"),
                       {{QStringLiteral("MKodSat"), 3}, {QStringLiteral("MKodSut"), 10}, {QStringLiteral("MAdiSat"), 4},
                        {QStringLiteral("MAdiSut"), 10}, {QStringLiteral("TarSat"), 5}, {QStringLiteral("TarSut"), 10},
                        {QStringLiteral("HSat"), 12}, {QStringLiteral("HKodSut"), 5}, {QStringLiteral("HAdiSut"), 30}});
    }
    static LayoutRow codeTextLayout()
    {
        LayoutRow text;
        for (const auto &[field, value] : {std::pair{"FBuy", 20}, std::pair{"MKodSat", 2}, std::pair{"MKodSut", 5},
                                           std::pair{"HSat", 8}, std::pair{"HKodSut", 1}})
            text.set(QString::fromLatin1(field), value);
        return text;
    }

    // The stored header's withholding: `TevTip`, `TevAck`, the withheld VAT, the VAT and the total.
    static QString storedWithholding(const QString &number)
    {
        auto h = db().openTable(QStringLiteral("satis"));
        h->setIndex(QStringLiteral("eno"));
        h->seek(QStringLiteral("="), number);
        if (h->noMatch())
            return QStringLiteral("none");
        return QStringLiteral("%1 %2 %3/%4 withheld %5 kdv %6 gtop %7")
            .arg(h->text("TevTip"), h->text("TevAck"), h->text("TevPay"), h->text("TevPayda"))
            .arg(h->number("TevTut"))
            .arg(h->number("kdv"))
            .arg(h->number("gtop"));
    }

    // Opens the window of `formMode`, loads `number` by Enter and walks to the grid.
    Satis *openLoaded(int formMode, const QString &number)
    {
        Satis *w = open(formMode);
        w->text1(0)->setText(number);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        EXPECT_EQ(focus(), w->flex());
        return w;
    }
};

TEST_F(SatisPostingTest, F3RefusesAGapInTheLinesThenSavesWithTheSavedMessage)
{
    const double w18Out = card("stok", "W18", "alc");
    Satis *w = open(50);
    w->text1(0)->setText(QStringLiteral("100701"));
    toGrid(w);
    line("W18", "1", "10");
    line("W8", "2", "5");
    key(Qt::Key_Down); // row 2 stays empty
    line("W18", "3", "10");
    ASSERT_EQ(w->flex()->cellText(3, doccol::Code), "W18");
    ASSERT_TRUE(w->flex()->cellText(2, doccol::Code).isEmpty());

    msgs.clear();
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "F a t u r a   S a t ı r l a r ı n ı   E k s i k s i z   D o l d u r u n u z.");
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_FALSE(headerExists("satis", "100701"));
    EXPECT_EQ(w->text1(0)->text(), "100701") << "a refused save keeps the document on screen";
    EXPECT_EQ(focus(), w->flex());

    // Row 2 filled: the save goes through, the saved message asks about printing, No prints
    // nothing, and a new document starts under the next number.
    w->flex()->setCurrent(2, 0);
    line("W8", "4", "5");
    msgs.clear();
    msgs.answer(mbr::No);
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, printQuestion(DocumentKind::SalesInvoice, PrintAsker::AfterSave));
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("K a y ı t   Y a p ı l d ı.\n\n")));
    EXPECT_EQ(msgs.last().style, 276);
    EXPECT_TRUE(headerExists("satis", "100701"));
    EXPECT_EQ(rowsOf("sathar", "100701"), 4);
    EXPECT_EQ(rowsOf("carihar", "S100701"), 1);
    EXPECT_EQ(card("stok", "W18", "alc"), w18Out + 4);
    EXPECT_EQ(w->text1(0)->text(), "100702");
    EXPECT_TRUE(w->text1(0)->isEnabled());
    EXPECT_EQ(focus(), w->text1(0));
    EXPECT_TRUE(w->flex()->cellText(0, doccol::Code).isEmpty());
    EXPECT_FALSE(w->flex()->isEnabled());
}

// With the menu locked, Alt+F then Alt+M in "Fatura No" typed "fm" over the proposed number,
// and the invoice was opened and saved under "fm". Alt with a letter types nothing; a kind the
// program numbers refuses a number that is not all digits at its save, however it came into
// the box, and writes nothing.
TEST_F(SatisPostingTest, AltWithALetterTypedTheMenusKeyIntoFaturaNoAndAnInvoiceWasSavedUnderIt)
{
    const struct { int kind; const char *header; const char *movement; } kinds[] = {
        {50, "satis", "carihar"}, {51, "satirs", "stokhar"}, {70, "siparis", "siphar"}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.header);
        Satis *w = open(k.kind);
        ASSERT_EQ(focus(), w->text1(0));
        const QString proposed = w->text1(0)->text();
        ASSERT_FALSE(proposed.isEmpty());
        key(Qt::Key_F, Qt::AltModifier);
        key(Qt::Key_M, Qt::AltModifier);
        EXPECT_EQ(w->text1(0)->text(), proposed);

        w->text1(0)->setText(QStringLiteral("fm"));
        toGrid(w);
        line("W18", "1", "10");
        msgs.clear();
        msgs.answer(mbr::No);
        key(Qt::Key_F3);
        ASSERT_GE(msgs.count(), 1);
        EXPECT_EQ(msgs.boxes()[0].text, documentNumberNotDigitsText(DocumentKind(k.kind)));
        EXPECT_EQ(msgs.boxes()[0].style, 16);
        EXPECT_FALSE(headerExists(QString::fromLatin1(k.header), QStringLiteral("fm")));
        EXPECT_EQ(rowsOf(QString::fromLatin1(k.movement), QStringLiteral("fm")), 0);
        EXPECT_EQ(rowsOf(QStringLiteral("carihar"), QStringLiteral("Sfm")), 0);
        EXPECT_EQ(w->text1(0)->text(), "fm") << "a refused save keeps the document on screen";
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A new invoice after a save showed "Sıra No 3", the last line of the one before: every way to a
// new document (a save, Esc abandoning the one on screen, the delete of a loaded one) shows the
// number of its first line.
TEST_F(SatisPostingTest, ANewInvoiceShowedTheLineNumberOfTheOneBefore)
{
    post(DocumentKind::SalesInvoice, "100901", "C2", {{"W8", 1}, {"W18", 1}, {"W8", 2}});
    const struct
    {
        const char *way;
        Qt::Key key;
        bool loaded; // the stored invoice loaded, else a new one typed
    } ways[] = {{"save", Qt::Key_F3, false}, {"abandon", Qt::Key_Escape, false}, {"delete", Qt::Key_F6, true}};
    for (const auto &way : ways) {
        Satis *w = nullptr;
        if (way.loaded) {
            w = openLoaded(50, "100901");
            key(Qt::Key_Down);
            key(Qt::Key_Down);
        } else {
            w = open(50);
            toGrid(w);
            line("W18", "1", "10");
            line("W8", "2", "5");
            line("W18", "3", "10");
        }
        ASSERT_NE(w->label2()->text(), "1") << way.way << ": the cursor stands past the first line";
        msgs.clear();
        msgs.answer(way.key == Qt::Key_F3 ? mbr::No : mbr::Yes);
        key(way.key);
        EXPECT_TRUE(w->document().NewDocument) << way.way;
        EXPECT_EQ(focus(), w->text1(0)) << way.way;
        EXPECT_EQ(w->label2()->text(), "1") << way.way;
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A line typed by keys from the grid, codes of any letters: code, name, quantity, price (typed
// over what the cell proposes), amount. Keys that find no open cell go to the grid.
void typeLine(const QString &code, const QString &quantity, const QString &price)
{
    const auto typeOver = [](const QString &text) {
        if (auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
            e->selectAll();
            e->insert(text);
        }
        QApplication::processEvents();
    };
    KeyClicks::key(Qt::Key_Return);
    typeOver(code);
    KeyClicks::key(Qt::Key_Return);
    KeyClicks::key(Qt::Key_Return);
    typeOver(quantity);
    KeyClicks::key(Qt::Key_Return);
    typeOver(price);
    KeyClicks::key(Qt::Key_Return);
    KeyClicks::key(Qt::Key_Return);
}

// Line 1 of ÜRÜN-KODU-00006, its code changed to ÜRÜN-KODU-00008 with Enter, then Esc on the
// name: the code stayed 00008 beside 00006's name, and the document was saved and printed so.
// Esc puts the line back whole as it stood: one stock's code and name on the screen, in the
// stored lines and on paper, on the invoice and on the order.
TEST_F(SatisPostingTest, EscAfterALinesCodeWasChangedLeftTheNewCodeBesideTheOldStocksName)
{
    writeCodeLayout();
    PrintRecorder recorder;
    installPrintSurface(&recorder);
    const QString old = QStringLiteral("ÜRÜN-KODU-00006");
    const QString other = QStringLiteral("ÜRÜN-KODU-00008");
    const struct { int kind; const char *number; const char *lines; } kinds[] = {
        {50, "101601", "sathar"}, {70, "101602", "siphar"}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.lines);
        const QString number = QString::fromLatin1(k.number);
        Satis *w = open(k.kind);
        toGridAs(w, number, QStringLiteral("C1"));
        typeLine(old, QStringLiteral("30"), QStringLiteral("10"));
        typeLine(QStringLiteral("W18"), QStringLiteral("1"), QStringLiteral("5"));
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        ASSERT_EQ(w->flex()->currentRow(), 0);
        const DocumentRow before = w->document().flex[0];

        key(Qt::Key_Return);
        auto *editor = qobject_cast<QLineEdit *>(focus());
        ASSERT_TRUE(editor);
        editor->selectAll();
        editor->insert(other);
        key(Qt::Key_Return);
        EXPECT_EQ(w->flex()->editor()->text(), other + QStringLiteral(" ADI")) << "the name of the new stock proposed";
        key(Qt::Key_Escape);
        EXPECT_EQ(focus(), w->flex());
        EXPECT_EQ(w->document().flex[0], before);
        EXPECT_EQ(w->flex()->cellText(0, doccol::Code), old);
        EXPECT_EQ(w->flex()->cellText(0, doccol::Name), old + QStringLiteral(" ADI"));
        EXPECT_EQ(w->flex()->cellText(0, doccol::Price), QStringLiteral("10.00"));

        // Esc after a code that is not found: the line keeps its code, not an empty one that
        // would end the lines before line 2.
        key(Qt::Key_Return);
        editor = qobject_cast<QLineEdit *>(focus());
        ASSERT_TRUE(editor);
        editor->selectAll();
        editor->insert(QStringLiteral("YOK-BÖYLE-KOD"));
        msgs.clear();
        key(Qt::Key_Return);
        ASSERT_EQ(msgs.count(), 1);
        key(Qt::Key_Escape);
        EXPECT_EQ(w->document().flex[0], before);
        EXPECT_EQ(w->document().lineCount(), 2);

        const int jobs = recorder.jobCount();
        msgs.clear();
        msgs.answer(mbr::Yes);
        key(Qt::Key_F3);
        ASSERT_TRUE(headerExists(k.kind == 50 ? "satis" : "siparis", number));
        QStringList stored;
        auto rs = db().openQuery(Query(QString::fromLatin1(k.lines)).where(F("eno") == number).orderBy("ref"));
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            stored << rs->text("Stkod") + QStringLiteral(" x ") + QString::number(rs->number("adet")) +
                          QStringLiteral(" @ ") + QString::number(rs->number("fiy"));
        EXPECT_EQ(stored, (QStringList{old + QStringLiteral(" x 30 @ 10"), QStringLiteral("W18 x 1 @ 5")}));
        ASSERT_EQ(recorder.jobCount(), jobs + 1);
        QStringList printed;
        for (const auto &items : recorder.documents().back().pages)
            for (const PrintedItem &item : items)
                printed << item.text.trimmed();
        const QString paper = printed.join(u'|');
        EXPECT_TRUE(paper.contains(old + QStringLiteral(" ADI"))) << paper.toStdString();
        EXPECT_FALSE(paper.contains(other)) << paper.toStdString();
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    installPrintSurface(nullptr);
    clearTable(db(), QStringLiteral("fatdiz"));
}

// On a document of 30 lines a 31st and a 32nd line typed turned line 30 (ÜRÜN-KODU-00006 x 30)
// into ÜRÜN-KODU-00008 x 32 at the old stock's price, without a word: the walk stayed on the
// last row and the next line was typed over it. A line past the last row is refused with a
// word, and Insert on a full grid too; every line stays as it was.
TEST_F(SatisPostingTest, TypingPastTheLastLineOfAFullDocumentReplacedTheLastLineWithoutAWord)
{
    setGridRows(30);
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("101701"), QStringLiteral("C1"));
    for (int i = 1; i < 30; ++i)
        typeLine(QStringLiteral("W18"), QStringLiteral("1"), QStringLiteral("5"));
    msgs.clear();
    typeLine(QStringLiteral("ÜRÜN-KODU-00006"), QStringLiteral("30"), QStringLiteral("10"));
    EXPECT_EQ(msgs.count(), 0) << "line 30 has its row";
    const DocumentRow last = w->document().flex[29];
    ASSERT_EQ(last[doccol::Code], QStringLiteral("ÜRÜN-KODU-00006"));

    typeLine(QStringLiteral("ÜRÜN-KODU-00008"), QStringLiteral("31"), QStringLiteral("20"));
    typeLine(QStringLiteral("ÜRÜN-KODU-00008"), QStringLiteral("32"), QStringLiteral("20"));
    ASSERT_GE(msgs.count(), 1);
    EXPECT_EQ(msgs.boxes()[0].text, linesFullMessage());
    EXPECT_EQ(msgs.boxes()[0].style, 16);
    EXPECT_EQ(w->document().flex[29], last);
    EXPECT_EQ(w->flex()->cellText(29, doccol::Quantity), QStringLiteral("30"));
    EXPECT_EQ(w->document().lineCount(), 30);

    // Insert would push line 30 off the grid.
    key(Qt::Key_Up);
    msgs.clear();
    key(Qt::Key_Insert);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, linesFullMessage());
    EXPECT_EQ(w->document().flex[29], last);

    // Line 30 itself stays open to correction once the cursor is put on it.
    key(Qt::Key_Down);
    msgs.clear();
    msgs.answer(mbr::No);
    key(Qt::Key_F3);
    ASSERT_TRUE(headerExists("satis", "101701"));
    EXPECT_EQ(rowsOf("sathar", "101701"), 30);
    auto rs = db().openQuery(Query(QStringLiteral("sathar")).where(F("eno") == QStringLiteral("101701")).orderBy("ref"));
    rs->moveLast();
    EXPECT_EQ(rs->text("Stkod"), QStringLiteral("ÜRÜN-KODU-00006"));
    EXPECT_EQ(rs->number("adet"), 30);
    EXPECT_EQ(rs->number("fiy"), 10);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// An invoice saved with 15 lines and loaded with "Faturadaki Satır Sayısı" at 10 showed its 15
// lines, but line 13 walked with Enter put the cursor on line 10, and the next Enter said
// "B e l g e n i n   S a t ı r l a r ı   D o l u." though no line was added. A loaded document
// walks all its lines; the word comes only when a line would go past its last row.
TEST_F(SatisPostingTest, ALoadedDocumentLongerThanTheGridsRowsSaidItsLinesWereFullInsideThem)
{
    std::vector<std::pair<QString, double>> lines;
    for (int i = 1; i <= 15; ++i)
        lines.emplace_back(QStringLiteral("W18"), i);
    post(DocumentKind::SalesInvoice, QStringLiteral("101711"), QStringLiteral("C1"), lines);
    setGridRows(10);
    Satis *w = open(50);
    w->text1(0)->setText(QStringLiteral("101711"));
    toCustomer();
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(focus(), w->flex());
    ASSERT_EQ(w->document().RowCount, 10);
    EXPECT_EQ(w->flex()->rowCount(), 15);
    EXPECT_EQ(w->flex()->cellText(14, doccol::Quantity), "15");

    const auto walkLine = [&](int row) {
        w->flex()->setCurrent(row, 0);
        for (int step = 0; step < 6; ++step) // code, name, quantity, price, amount, on
            key(Qt::Key_Return);
    };
    msgs.clear();
    walkLine(12);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(w->flex()->currentRow(), 13);
    EXPECT_EQ(w->label2()->text(), "14");
    key(Qt::Key_Return);
    EXPECT_EQ(msgs.count(), 0) << "line 14 has its row";
    EXPECT_EQ(focus(), w->flex()->editor());
    EXPECT_EQ(w->flex()->editor()->text(), "W18");
    key(Qt::Key_Escape);

    // Line 15 is the last row the document holds: past it a line has no row.
    walkLine(14);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(w->flex()->currentRow(), 14);
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, linesFullMessage());
    EXPECT_EQ(w->document().lineCount(), 15);
    EXPECT_EQ(w->flex()->cellText(14, doccol::Quantity), "15");
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// "Fatura No" of a sales invoice took "12ab" as typed, while the instalment sale's number drops
// letters as they are typed. The number box of a kind the program numbers takes digits only;
// a purchase invoice's number, the supplier's, keeps what is typed.
TEST_F(SatisPostingTest, FaturaNoOfASalesInvoiceTookLettersAsTyped)
{
    const struct { int kind; const char *kept; } kinds[] = {{50, "12"}, {51, "12"}, {70, "12"}, {60, "12ab"}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.kind);
        Satis *w = open(k.kind);
        ASSERT_EQ(focus(), w->text1(0));
        w->text1(0)->selectAll();
        type(QStringLiteral("12ab"));
        EXPECT_EQ(w->text1(0)->text(), QString::fromLatin1(k.kept));
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A number with letters pasted into "Fatura No" was refused at F3 with the number box left
// disabled: the only way on was Esc, which threw the typed invoice away. The refusal names the
// box and opens it, its text selected, over the document kept as typed; the number typed over
// it and Enter take the document back to its lines, and F3 saves it, nothing retyped.
TEST_F(SatisPostingTest, APastedNumberRefusedAtTheSaveCouldNotBeMendedInItsBox)
{
    Satis *w = open(50);
    w->text1(0)->setText(QStringLiteral("12ab")); // pasted
    toGrid(w);
    line("W18", "2", "10");
    line("W8", "1", "5");
    const std::vector<DocumentRow> lines = w->document().flex;
    msgs.clear();
    msgs.answer(mbr::No);
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.boxes()[0].text, QStringLiteral("F a t u r a   N o   Y a l n ı z   R a k a m l a r d a n   O l u ş u r.\n\n"
                                                   "K a y ı t   Y a p ı l a m a z."));
    EXPECT_EQ(msgs.boxes()[0].style, 16);
    EXPECT_FALSE(headerExists("satis", "12ab"));
    EXPECT_TRUE(w->text1(0)->isEnabled());
    EXPECT_EQ(focus(), w->text1(0));
    EXPECT_EQ(w->text1(0)->selectedText(), "12ab");
    EXPECT_EQ(w->document().flex, lines);

    // Letters typed meanwhile stay out; an Enter on a number still not all digits is refused
    // there again.
    type(QStringLiteral("101801x"));
    EXPECT_EQ(w->text1(0)->text(), "101801");
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), w->flex());
    EXPECT_FALSE(w->text1(0)->isEnabled());
    EXPECT_EQ(w->document().flex, lines) << "the mended number loads nothing over the lines";
    msgs.clear();
    key(Qt::Key_F3);
    ASSERT_TRUE(headerExists("satis", "101801"));
    EXPECT_EQ(rowsOf("sathar", "101801"), 2);
    EXPECT_EQ(rowsOf("carihar", "S101801"), 1);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// "Satış İade Faturası" and "Alış İade Faturası" took a number of nine characters in "Fatura No";
// only F3 after the lines said "Belge Numarası En Fazla 8 Karakter Olabilir. Kayıt Yapılamaz.",
// and then no key or click reached the number box again: only Esc, which threw the lines away.
// The number box refuses it on Enter, the focus kept there with the number selected for
// mending; a number too long that came another way is refused at F3 with the box opened to mend
// it over the lines kept, and saved once mended.
TEST_F(SatisPostingTest, AReturnNumberOfNineCharactersCouldNotBeMendedInItsBox)
{
    const QString tooLong = QStringLiteral("B e l g e   N u m a r a s ı   E n   F a z l a   8   K a r a k t e r   O l a b i l i r.");
    const struct
    {
        int kind;
        const char *typed;
        const char *mended;
        const char *header;
        const char *lines;
    } cases[] = {{62, "300000001", "30000001", "satipt", "satipthar"}, {52, "AI2026009", "AI202609", "alipt", "alipthar"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        Satis *w = open(c.kind);
        ASSERT_EQ(focus(), w->text1(0));
        type(QString::fromLatin1(c.typed));
        ASSERT_EQ(w->text1(0)->text(), QString::fromLatin1(c.typed));
        msgs.clear();
        key(Qt::Key_Return);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, tooLong);
        EXPECT_EQ(msgs.last().style, 16);
        EXPECT_EQ(focus(), w->text1(0)) << "refused in the number box";
        EXPECT_EQ(w->text1(0)->selectedText(), QString::fromLatin1(c.typed));
        EXPECT_FALSE(w->ftTipi()->isEnabled()) << "nothing loaded or started";

        // Mended in the box, the walk goes on; a number too long that comes another way is
        // refused at F3 and mended over the lines.
        type(QString::fromLatin1(c.mended));
        toGrid(w);
        line("W18", "2", "10");
        const std::vector<DocumentRow> lines = w->document().flex;
        w->text1(0)->setText(QString::fromLatin1(c.typed));
        msgs.clear();
        key(Qt::Key_F3);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, tooLong + QStringLiteral("\n\nK a y ı t   Y a p ı l a m a z."));
        EXPECT_FALSE(headerExists(QString::fromLatin1(c.header), QString::fromLatin1(c.typed)));
        EXPECT_TRUE(w->text1(0)->isEnabled());
        EXPECT_EQ(focus(), w->text1(0));
        EXPECT_EQ(w->document().flex, lines);
        // Enter on the number still too long is refused there again.
        msgs.clear();
        key(Qt::Key_Return);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, tooLong);
        EXPECT_EQ(focus(), w->text1(0));
        type(QString::fromLatin1(c.mended));
        key(Qt::Key_Return);
        EXPECT_EQ(focus(), w->flex());
        EXPECT_EQ(w->document().flex, lines) << "the mended number loads nothing over the lines";
        msgs.clear();
        key(Qt::Key_F3);
        EXPECT_TRUE(headerExists(QString::fromLatin1(c.header), QString::fromLatin1(c.mended)));
        EXPECT_EQ(rowsOf(QString::fromLatin1(c.lines), QString::fromLatin1(c.mended)), 1);
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A waybill "I1" and an order "O1" saved by an earlier build could no longer be saved after a
// correction: the refusal of a number with letters took them for new numbers. A document
// loaded under its number keeps it: corrected and saved again under "I1" and "O1".
TEST_F(SatisPostingTest, AnOldCompanysLetterNumberedWaybillAndOrderCouldNotBeSavedAgain)
{
    const struct { DocumentKind kind; int mode; const char *stored; const char *number; const char *header; const char *lines; } docs[] = {
        {DocumentKind::SalesWaybill, 51, "101901", "I1", "satirs", "satirshar"},
        {DocumentKind::Order, 70, "101902", "O1", "siparis", "siphar"}};
    for (const auto &d : docs) {
        SCOPED_TRACE(d.number);
        // Saved by an earlier build under a number with a letter: its rows renamed so.
        post(d.kind, QString::fromLatin1(d.stored), QStringLiteral("C1"), {{"W18", 2}});
        const QString from = QString::fromLatin1(d.stored), to = QString::fromLatin1(d.number);
        for (const char *t : {d.header, d.lines})
            db().exec(QStringLiteral("UPDATE %1 SET eno = '%2' WHERE eno = '%3'").arg(QString::fromLatin1(t), to, from));
        const QString prefix = documentKindInfo(d.kind).stockEnoPrefix.toString();
        if (!prefix.isEmpty())
            db().exec(QStringLiteral("UPDATE stokhar SET eno = '%1' WHERE eno = '%2'").arg(prefix + to, prefix + from));

        Satis *w = openLoaded(d.mode, to);
        ASSERT_FALSE(w->document().NewDocument);
        ASSERT_EQ(w->flex()->cellText(0, doccol::Code), "W18");
        // The quantity corrected from 2 to 3.
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        static_cast<QLineEdit *>(focus())->selectAll();
        type(QStringLiteral("3"));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        msgs.clear();
        msgs.answer(mbr::No);
        key(Qt::Key_F3);
        for (const auto &b : msgs.boxes())
            EXPECT_FALSE(b.text.contains(QStringLiteral("R a k a m l a r d a n"))) << b.text.toStdString();
        EXPECT_TRUE(headerExists(QString::fromLatin1(d.header), to));
        auto rs = db().openQuery(Query(QString::fromLatin1(d.lines)).where(F("eno") == to));
        ASSERT_EQ(rs->recordCount(), 1);
        rs->moveFirst();
        EXPECT_EQ(rs->number("adet"), 3);
        if (!prefix.isEmpty()) {
            EXPECT_EQ(rowsOf("stokhar", prefix + to), 1);
        }
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SatisPostingTest, LockedWaybillRefusesF3AndIgnoresF6)
{
    post(DocumentKind::SalesWaybill, "200777", "C1", {{"W18", 2}});
    {
        auto rs = db().openTable(QStringLiteral("satirs"));
        rs->setIndex(QStringLiteral("eno"));
        rs->seek(QStringLiteral("="), QStringLiteral("200777"));
        rs->edit();
        rs->setValue(QStringLiteral("FKes"), QStringLiteral("E"));
        rs->update();
    }
    const double before = card("stok", "W18", "alc");
    Satis *w = openLoaded(51, "200777");
    EXPECT_TRUE(w->document().DocumentLocked);
    EXPECT_EQ(w->flex()->cellText(0, doccol::Code), "W18");
    msgs.clear();
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "İ r s a l i y e   K i l i t l e n m i ş.\n\nİ ş l e m   Y a p ı l a m a z.");
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(w->text1(0)->text(), "200777");
    EXPECT_EQ(focus(), w->flex());
    msgs.clear();
    key(Qt::Key_F6);
    EXPECT_EQ(msgs.count(), 0) << "no question for a locked waybill";
    EXPECT_TRUE(headerExists("satirs", "200777"));
    EXPECT_EQ(rowsOf("stokhar", "IS200777"), 1);
    EXPECT_EQ(card("stok", "W18", "alc"), before);
}

TEST_F(SatisPostingTest, F6AsksAndDeletesOnlyOnYes)
{
    const double debit = card("cari", "C2", "brc");
    const double out = card("stok", "W8", "alc");
    post(DocumentKind::SalesInvoice, "100801", "C2", {{"W8", 3}, {"W18", 1}});
    ASSERT_EQ(card("cari", "C2", "brc"), debit + 40);
    Satis *w = openLoaded(50, "100801");
    ASSERT_FALSE(w->document().NewDocument);
    EXPECT_EQ(w->fadi()->text(), "C2 ÜNVANI");

    const QString question = QStringLiteral("İ ş l e m   İ p t a l   E d i l e c e k.\nO n a y l ı y o r   m u s u n u z?");
    msgs.clear();
    msgs.answer(mbr::No);
    key(Qt::Key_F6);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, question);
    EXPECT_EQ(msgs.last().style, 276);
    EXPECT_TRUE(headerExists("satis", "100801"));
    EXPECT_EQ(rowsOf("sathar", "100801"), 2);
    EXPECT_EQ(card("cari", "C2", "brc"), debit + 40);
    EXPECT_EQ(w->text1(0)->text(), "100801");
    EXPECT_EQ(focus(), w->flex());

    msgs.clear();
    msgs.answer(mbr::Yes);
    key(Qt::Key_F6);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, question);
    EXPECT_FALSE(headerExists("satis", "100801"));
    EXPECT_EQ(rowsOf("sathar", "100801"), 0);
    EXPECT_EQ(rowsOf("carihar", "S100801"), 0);
    EXPECT_EQ(rowsOf("stokhar", "S100801"), 0);
    EXPECT_EQ(card("cari", "C2", "brc"), debit);
    EXPECT_EQ(card("cari", "C2", "bak"), debit);
    EXPECT_EQ(card("stok", "W8", "alc"), out);
    // A new document: the next own number, an empty grid, the number box ready.
    EXPECT_EQ(w->text1(0)->text(), "100802");
    EXPECT_TRUE(w->text1(2)->text().isEmpty());
    EXPECT_TRUE(w->flex()->cellText(0, doccol::Code).isEmpty());
    EXPECT_EQ(focus(), w->text1(0));
    EXPECT_TRUE(w->document().NewDocument);
    EXPECT_TRUE(w->document().LoadedNumber.isEmpty());

    // F6 on the new document asks nothing.
    toGrid(w);
    msgs.clear();
    key(Qt::Key_F6);
    EXPECT_EQ(msgs.count(), 0);
}

// The invoice on screen was saved again elsewhere after its load: F3 and F6 are refused, the
// window keeps what was typed (the added line, the totals) so it can be noted, and the file
// keeps the other save.
TEST_F(SatisPostingTest, F3AndF6OfAnInvoiceChangedElsewhereAreRefusedKeepingWhatWasTyped)
{
    post(DocumentKind::SalesInvoice, "100851", "C2", {{"W18", 2}});
    Satis *w = openLoaded(50, "100851");
    key(Qt::Key_Down);
    line("W8", "3", "5");
    ASSERT_EQ(w->flex()->cellText(1, doccol::Code), "W8");
    const QString total = w->text1(docbox::GrandTotal)->text();

    // Another workstation loads it and saves it with one W18 more.
    {
        Document other = makeDocument(DocumentKind::SalesInvoice, {18, 8, 1, 0, 0}, 10);
        other.Text1[docbox::Number] = QStringLiteral("100851");
        evrakgetir(db(), other, other.Text1[docbox::Number]);
        other.fadi = QStringLiteral("C2 ÜNVANI"); // the customer lookup's name
        other.flex[0][doccol::Quantity] = QStringLiteral("3");
        other.flex[0][doccol::Amount] = other.flex[0][doccol::Net] = QStringLiteral("30.00");
        other.Text1[docbox::LinesTotal] = other.Text1[docbox::GrandTotal] = QStringLiteral("30.00");
        ScriptedMessages quiet;
        quiet.setDefaultAnswer(mbr::No);
        evrakkaydet(db(), other, quiet);
        ASSERT_TRUE(other.SavedOk) << (quiet.count() ? quiet.last().text.toStdString() : std::string());
    }
    const QString stored = tables();

    msgs.clear();
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "100851 Numaralı Belge Başka Bir İş İstasyonunda Değiştirilmiş.\n\n"
                                "Kayıt Yapılmadı; Belgeyi Yeniden Getiriniz.");
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(tables(), stored);
    EXPECT_EQ(w->text1(0)->text(), "100851");
    EXPECT_EQ(w->text1(2)->text(), "C2");
    EXPECT_EQ(gridCodes(w), (QStringList{"W18 2", "W8 3"}));
    EXPECT_EQ(w->text1(docbox::GrandTotal)->text(), total);
    EXPECT_EQ(focus(), w->flex());

    msgs.clear();
    msgs.answer(mbr::Yes);
    key(Qt::Key_F6);
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, "100851 Numaralı Belge Başka Bir İş İstasyonunda Değiştirilmiş.\n\n"
                                "Belge Silinmedi; Belgeyi Yeniden Getiriniz.");
    EXPECT_EQ(tables(), stored);
    EXPECT_EQ(gridCodes(w), (QStringList{"W18 2", "W8 3"}));
    key(Qt::Key_Escape);
}

TEST_F(SatisPostingTest, AccountMovementListOpensTheInvoiceForViewing)
{
    post(DocumentKind::SalesInvoice, "100501", "C1", {{"W18", 2}, {"W8", 5}});
    sourceview::registerViewer(QStringLiteral("satis"), [] {
        return static_cast<QWidget *>(
            openDocumentView(g().formMode, g().openedFrom, g().pickerCode.value(), g().pickedStockCode.value(), nullptr));
    });
    Hargir *list = showWindow<Hargir>();
    activate(list);
    type(QStringLiteral("C1"));
    key(Qt::Key_Return);
    int row = -1;
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->model()->data(list->model()->index(r, 1)).toString() == u"S100501")
            row = r;
    ASSERT_GE(row, 0);
    list->selectRow(row);
    list->grid()->setFocus();
    key(Qt::Key_Return);

    Satis *w = openWindow<Satis>();
    ASSERT_TRUE(w);
    activate(w);
    EXPECT_EQ(w->windowTitle(), "Müşteri Hareketlerinden Satış Faturası İzleme");
    EXPECT_EQ(w->text1(0)->text(), "100501");
    EXPECT_FALSE(w->text1(0)->isEnabled());
    EXPECT_EQ(w->text1(2)->text(), "C1");
    EXPECT_EQ(w->fadi()->text(), "C1 ÜNVANI");
    EXPECT_EQ(w->text1(docbox::GrandTotal)->text(), "70.00");
    EXPECT_EQ(w->flex()->cellText(0, doccol::Code), "W18");
    EXPECT_EQ(w->flex()->cellText(1, doccol::Code), "W8");
    EXPECT_EQ(w->flex()->cellText(1, doccol::Quantity), "5");
    EXPECT_EQ(focus(), w->flex());
    EXPECT_FALSE(w->document().NewDocument);

    // The view saves and deletes nothing.
    msgs.clear();
    key(Qt::Key_F3);
    key(Qt::Key_F6);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_TRUE(headerExists("satis", "100501"));

    QPointer<Satis> p(w);
    key(Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(p.isNull());
    EXPECT_EQ(g().openedFrom, 0);
    EXPECT_EQ(focus(), list->grid());
    list->close();
    sourceview::registerViewer(QStringLiteral("satis"), {});
}

const QString kNoRoomForWaybills = QStringLiteral(
    "F a t u r a d a   Y e t e r l i   S a t ı r   Y o k.\n"
    "L ü t f e n   D i ğ e r   İ r s a l i y e l e   İ ç i n   Y e n i   B i r   F a t u r a   O l u ş t u r u nu z.");

// A waybill without prices taken over by F9 was saved billed at 0.00 and closed, and a refused
// F3 unlocked the taken lines (the way to change a taken quantity before a merge hid it). F3 is
// refused with the price cell's word naming the row, writing nothing; the taken quantity stays
// locked and the price cell is open to mend it.
TEST_F(SatisPostingTest, AWaybillWithoutPricesTakenOverByF9WasSavedAtNothingAndUnlockedItsLines)
{
    // A customer of its own: the suite's company is kept from test to test.
    addCustomer(db(), CustomerRow{"K9"});
    post(DocumentKind::SalesWaybill, "200977", "K9", {{"W18", 4}});
    {
        auto line = db().openQuery(Query(QStringLiteral("satirshar")).where(F("eno") == QStringLiteral("200977")));
        line->edit();
        line->setValue(QStringLiteral("fiy"), 0.0);
        line->setValue(QStringLiteral("tut"), 0.0);
        line->update();
    }
    const QString before = tables();
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("100977"), QStringLiteral("K9"));
    msgs.clear();
    msgs.answer({mbr::Yes, mbr::Yes});
    key(Qt::Key_F9);
    ASSERT_EQ(gridCodes(w).size(), 1);
    msgs.clear();
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text,
              "1. Satır: B i r i m    F i y a t   B o ş   G e ç i l e m e z.\n\nK a y ı t   Y a p ı l a m a z.");
    EXPECT_EQ(tables(), before);
    // The cursor on the taken line's price, open to mend; its quantity stays locked.
    EXPECT_EQ(focus(), w->text2());
    EXPECT_EQ(w->flex()->currentRow(), 0);
    ASSERT_EQ(w->flex()->currentColumn(), doccol::Price);
    EXPECT_FALSE(w->text2()->isReadOnly()) << "the price is open to mend";
    key(Qt::Key_Up);
    ASSERT_EQ(w->flex()->currentColumn(), doccol::Quantity);
    EXPECT_TRUE(w->text2()->isReadOnly()) << "the taken quantity stays locked";
    auto waybill = db().openQuery(Query(QStringLiteral("satirs")).where(F("eno") == QStringLiteral("200977")));
    EXPECT_EQ(waybill->text("FKes"), "H");
}

// GridRows 10: F9 on row 0 takes a 10-line waybill and refuses a 1-line one; Esc afterwards
// leaves every table as it was. F9 on row 3 after three typed lines refuses 8 lines, takes 7.
TEST_F(SatisPostingTest, F9FillsTheGridFromTheRowItWasPressedOn)
{
    setGridRows(10);
    std::vector<std::pair<QString, double>> ten, eight, seven;
    for (int i = 0; i < 10; ++i)
        ten.push_back({QStringLiteral("W18"), double(i + 1)});
    for (int i = 0; i < 8; ++i)
        eight.push_back({QStringLiteral("W8"), 1});
    for (int i = 0; i < 7; ++i)
        seven.push_back({QStringLiteral("W18"), 2});
    post(DocumentKind::SalesWaybill, "200901", "K1", ten);
    post(DocumentKind::SalesWaybill, "200902", "K1", {{"W8", 1}});
    post(DocumentKind::SalesWaybill, "200903", "K2", eight);
    post(DocumentKind::SalesWaybill, "200904", "K2", seven);
    const QString before = tables();

    Satis *w = open(50);
    toGridAs(w, QStringLiteral("100901"), QStringLiteral("K1"));
    msgs.clear();
    msgs.answer({mbr::Yes, mbr::Yes, mbr::Yes});
    key(Qt::Key_F9);
    EXPECT_EQ(offered(), (QStringList{"200901", "200902"}));
    EXPECT_EQ(msgs.last().text, kNoRoomForWaybills);
    EXPECT_EQ(w->flex()->rowCount(), 10);
    EXPECT_EQ(gridCodes(w).size(), 10);
    EXPECT_EQ(w->flex()->cellText(9, doccol::Quantity), "10");
    EXPECT_EQ(w->irsaliye()->text(), "200901-");
    EXPECT_EQ(w->text1(docbox::LinesTotal)->text(), "550.00") << "the totals recomputed";
    EXPECT_EQ(focus(), w->flex());
    EXPECT_EQ(w->flex()->currentRow(), 9);
    EXPECT_EQ(w->flex()->currentColumn(), 0);
    // The taken lines' code and quantity cannot be edited.
    w->flex()->setCurrent(0, doccol::Quantity);
    key(Qt::Key_Return);
    EXPECT_TRUE(w->text2()->isReadOnly());
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    EXPECT_EQ(focus(), w->text1(0));
    EXPECT_TRUE(w->irsaliye()->text().isEmpty());
    EXPECT_EQ(tables(), before) << "F9 and Esc wrote nothing";

    toGridAs(w, QStringLiteral("100902"), QStringLiteral("K2"));
    for (const char *q : {"1", "2", "3"})
        line("W18", q, "10");
    ASSERT_EQ(w->flex()->currentRow(), 3);
    msgs.clear();
    msgs.answer({mbr::Yes, mbr::Yes});
    key(Qt::Key_F9);
    EXPECT_EQ(offered(), QStringList{"200903"});
    EXPECT_EQ(msgs.last().text, kNoRoomForWaybills);
    EXPECT_EQ(gridCodes(w).size(), 3);
    msgs.clear();
    w->flex()->setCurrent(3, 0);
    msgs.answer({mbr::Yes, mbr::No, mbr::Yes});
    key(Qt::Key_F9);
    EXPECT_EQ(offered(), (QStringList{"200903", "200904"}));
    EXPECT_EQ(gridCodes(w).size(), 10);
    EXPECT_EQ(w->flex()->cellText(3, doccol::Code), "W18");
    EXPECT_EQ(w->flex()->cellText(9, doccol::Quantity), "2");
    EXPECT_EQ(w->irsaliye()->text(), "200904-");
    key(Qt::Key_Escape);
    EXPECT_EQ(tables(), before);
}

// Cancel at the second source keeps the first; a "D" waybill is not offered while "Hariç"
// shows; a second F9 does not offer the first run's sources; F9 on a filled cell refuses.
TEST_F(SatisPostingTest, F9OffersEachOpenSourceOnce)
{
    post(DocumentKind::SalesWaybill, "200911", "K3", {{"W18", 1}});
    post(DocumentKind::SalesWaybill, "200912", "K3", {{"W8", 1}}, QStringLiteral("Dahil"));
    post(DocumentKind::SalesWaybill, "200913", "K3", {{"W8", 2}});
    post(DocumentKind::SalesWaybill, "200914", "K3", {{"W8", 3}});
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("100903"), QStringLiteral("K3"));
    ASSERT_EQ(w->kdvSor()->currentText(), "Hariç");
    msgs.clear();
    msgs.answer({mbr::Yes, mbr::Yes, mbr::Cancel});
    key(Qt::Key_F9);
    EXPECT_EQ(offered(), (QStringList{"200911", "200913"}));
    EXPECT_EQ(w->irsaliye()->text(), "200911-");
    EXPECT_EQ(gridCodes(w), QStringList{"W18 1"});

    msgs.clear();
    w->flex()->setCurrent(0, 0);
    key(Qt::Key_F9);
    EXPECT_EQ(msgs.last().text, QStringLiteral("İ r s a l i y e   B i l g i l e r i n e   U l a ş m a k   İ ç i n   B o ş   B i r   "
                                               "S a t ı r d a  <F9>  t u ş u n a   b a s ı n ı z."));
    EXPECT_EQ(offered(), QStringList{});

    msgs.clear();
    w->flex()->setCurrent(1, 0);
    msgs.answer({mbr::Yes, mbr::No, mbr::Yes});
    key(Qt::Key_F9);
    EXPECT_EQ(offered(), (QStringList{"200913", "200914"}));
    EXPECT_EQ(gridCodes(w), (QStringList{"W18 1", "W8 3"}));
    EXPECT_EQ(w->irsaliye()->text(), "200911-200914-");
    key(Qt::Key_Escape);
}

// Merge mode ("irsbir" E): lines A 2, B 1, A 3 give A 5 and B 1, A's amount covering 5.
TEST_F(SatisPostingTest, F9MergesLinesOfOneStock)
{
    setParameters({{"irsbir", "E"}});
    post(DocumentKind::SalesWaybill, "200921", "K4", {{"W18", 2}, {"W8", 1}, {"W18", 3}});
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("100904"), QStringLiteral("K4"));
    msgs.clear();
    msgs.answer({mbr::Yes, mbr::Yes});
    key(Qt::Key_F9);
    EXPECT_EQ(gridCodes(w), (QStringList{"W18 5", "W8 1"}));
    EXPECT_EQ(w->flex()->cellText(0, doccol::Amount), "50.00");
    EXPECT_EQ(w->flex()->cellText(0, doccol::Net), "50.00");
    EXPECT_EQ(w->text1(docbox::LinesTotal)->text(), "60.00");
    key(Qt::Key_Escape);
}

// F8's removal of the waybills' movements: nothing on a new invoice or in the view; on a
// loaded invoice after the question, No changing nothing and Yes removing them with their
// quantities.
TEST_F(SatisPostingTest, F8RemovesWaybillMovementsOnlyOfALoadedInvoice)
{
    post(DocumentKind::SalesWaybill, "200931", "K5", {{"W8", 4}});
    post(DocumentKind::SalesInvoice, "100931", "K5", {{"W8", 4}}, QStringLiteral("Hariç"), QStringLiteral("200931-"));
    const double out = card("stok", "W8", "alc");
    const QString before = tables();
    const QString question = QStringLiteral("İ r s a l i y e l e r i n   S t o k   H a r e k e t l e r i   S i l i n e c e k.\n"
                                            "O n a y l ı y o r   m u s u n u z?");

    // A new invoice that took the waybill over with F9: F8 asks nothing about its movements.
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("100905"), QStringLiteral("K5"));
    {
        auto rs = db().openTable(QStringLiteral("satirs"));
        rs->setIndex(QStringLiteral("eno"));
        rs->seek(QStringLiteral("="), QStringLiteral("200931"));
        ASSERT_EQ(rs->text("FKes"), "H");
    }
    msgs.clear();
    msgs.answer({mbr::Yes, mbr::Yes});
    key(Qt::Key_F9);
    ASSERT_EQ(w->irsaliye()->text(), "200931-");
    msgs.clear();
    msgs.setDefaultAnswer(mbr::Yes);
    w->flex()->setCurrent(1, 0);
    key(Qt::Key_F8);
    for (const auto &b : msgs.boxes())
        EXPECT_NE(b.text, question);
    msgs.setDefaultAnswer(0);
    EXPECT_EQ(tables(), before);
    key(Qt::Key_Escape);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The view from the account list: F8 does nothing.
    QWidget list;
    activate(&list);
    w = openDocumentView(50, 1, QStringLiteral("100931"), QString(), &list);
    activate(w);
    ASSERT_EQ(w->irsaliye()->text(), "200931-");
    msgs.clear();
    key(Qt::Key_F8);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_EQ(tables(), before);
    key(Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The loaded invoice: No, then Yes.
    w = openLoaded(50, "100931");
    msgs.clear();
    msgs.answer(mbr::No);
    msgs.setDefaultAnswer(mbr::No);
    key(Qt::Key_F8);
    ASSERT_GE(msgs.count(), 1);
    EXPECT_EQ(msgs.boxes().at(0).text, question);
    EXPECT_EQ(msgs.boxes().at(0).style, 276);
    EXPECT_EQ(tables(), before);
    EXPECT_EQ(focus(), w->flex());

    msgs.clear();
    msgs.answer(mbr::Yes);
    key(Qt::Key_F8);
    ASSERT_GE(msgs.count(), 2);
    EXPECT_EQ(msgs.boxes().at(1).text, "İ ş l e m   T a m a m l a n d ı.");
    EXPECT_EQ(rowsOf("stokhar", "IS200931"), 0);
    EXPECT_EQ(rowsOf("stokhar", "S100931"), 1);
    EXPECT_EQ(card("stok", "W8", "alc"), out - 4);
    EXPECT_EQ(w->document().TakenWaybills[0], "200931");
    msgs.setDefaultAnswer(0);
    key(Qt::Key_Escape);
}

// Ten waybills taken over by F9 make lists longer than their boxes: the boxes show them from
// their first entry, not their tail from inside a date, and so does the invoice loaded again.
TEST_F(SatisPostingTest, TheTakenOverWaybillsBoxesShowTheirListsFromTheStartNotFromInsideADate)
{
    setGridRows(12);
    addCustomer(db(), CustomerRow{"K6"});
    for (int i = 1; i <= 10; ++i)
        post(DocumentKind::SalesWaybill, QStringLiteral("2009%1").arg(60 + i), "K6", {{"W8", 1}});
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("100960"), QStringLiteral("K6"));
    msgs.clear();
    msgs.setDefaultAnswer(mbr::Yes);
    key(Qt::Key_F9);
    msgs.setDefaultAnswer(0);
    ASSERT_EQ(w->irsaliyeTarih()->text(), QStringLiteral("07.01.2015-").repeated(10));
    for (QLineEdit *box : {w->irsaliye(), w->irsaliyeTarih()})
        EXPECT_EQ(box->cursorPosition(), 0) << box->objectName().toStdString() << " after the take-over";

    msgs.clear();
    msgs.answer(mbr::No);
    key(Qt::Key_F3);
    ASSERT_TRUE(headerExists("satis", "100960"));
    w->text1(0)->setText(QStringLiteral("100960"));
    key(Qt::Key_Return);
    ASSERT_EQ(w->document().LoadedNumber, "100960");
    EXPECT_EQ(w->irsaliyeTarih()->text(), QStringLiteral("07.01.2015-").repeated(8) + QStringLiteral("..."));
    for (QLineEdit *box : {w->irsaliye(), w->irsaliyeTarih()})
        EXPECT_EQ(box->cursorPosition(), 0) << box->objectName().toStdString() << " after the load";
    key(Qt::Key_Escape);
}

// Sales invoice, 10 x 10 at 18 %, footer discount 10 %: 90.00, VAT 16.20, 106.20. Loaded again,
// the rate 18 shows and prints 16.20 beside its VAT total of 16.20.
TEST_F(SatisPostingTest, AReloadedInvoiceWithFooterDiscountsShowsAndPrintsTheVatByRateOfItsSave)
{
    Satis *w = openFooterRates("10", "10", QStringLiteral("101001"));
    firstFooterRate("10");
    ASSERT_EQ(w->text1(docbox::SubTotal)->text(), "90.00");
    ASSERT_EQ(w->kdvBox(5)->text(), "16.20");
    ASSERT_EQ(w->text1(docbox::GrandTotal)->text(), "106.20");
    msgs.clear();
    msgs.answer(mbr::No);
    key(Qt::Key_F3);
    ASSERT_TRUE(headerExists("satis", "101001"));

    w->text1(0)->setText(QStringLiteral("101001"));
    key(Qt::Key_Return);
    ASSERT_FALSE(w->document().NewDocument);
    EXPECT_EQ(w->kdvBox(0)->text(), "18");
    EXPECT_EQ(w->kdvBox(5)->text(), "16.20");
    EXPECT_EQ(w->tevTut(0)->text(), "16.20");
    EXPECT_EQ(w->text1(docbox::DeclaredVat)->text(), "16.20");

    LayoutRow layout;
    for (const auto &[field, value] : {std::pair{"HSat", 12}, std::pair{"AKdv1Sut", 40}, std::pair{"AKdv1Sat", 50},
                                       std::pair{"AKdvTSut", 40}, std::pair{"AKdvTSat", 52}})
        layout.set(QString::fromLatin1(field), value);
    QStringList printed;
    for (const FooterTotal &t : footerTotals(layout, w->document(), PrintMedium::PagePrinter, 1).totals)
        printed << t.rateBox.trimmed() + u' ' + t.value;
    EXPECT_EQ(printed, (QStringList{"18 16.20", " 16.20"}));
    key(Qt::Key_Escape);
}

// One invoice printed two text pages: saved with F3 and printed, its footer-discount line read
// "0.00"; loaded and printed with F5 it read "0   0   0     0.00", the rate boxes being empty
// after typing and "0" after the load. A rate of 0 (none typed, or 0 typed) now leaves its
// boxes empty either way, so the page after the save and the page after the load are the same,
// and a rate that was typed prints on both.
TEST_F(SatisPostingTest, AnInvoicePrintsTheSameTextPageAfterItsSaveAndAfterItsLoad)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        QFile xprn(folder.filePath(QStringLiteral("xprn")));
        ASSERT_TRUE(xprn.open(QIODevice::WriteOnly));
        xprn.write("#!/bin/sh\nexit 0\n");
        xprn.close();
        ASSERT_TRUE(xprn.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QString paramFolder = g().paramFolder;
    g().paramFolder = folder.path() + u'/';
    ensureLayoutRows(db());
    writeLayoutRow(db(), QStringLiteral("FD"),
                   {{QStringLiteral("FBuy"), 60}, {QStringLiteral("TarSat"), 2}, {QStringLiteral("TarSut"), 60},
                    {QStringLiteral("HSat"), 20}, {QStringLiteral("HKodSut"), 2},
                    {QStringLiteral("HTutSut"), 70}, {QStringLiteral("AIOr1Sat"), 53}, {QStringLiteral("AIOr1Sut"), 40},
                    {QStringLiteral("AIOr2Sat"), 53}, {QStringLiteral("AIOr2Sut"), 44}, {QStringLiteral("AIOr3Sat"), 53},
                    {QStringLiteral("AIOr3Sut"), 48}, {QStringLiteral("AAIskSat"), 53}, {QStringLiteral("AAIskSut"), 62},
                    {QStringLiteral("AGTopSat"), 55}, {QStringLiteral("AGTopSut"), 62}});
    const auto page = [&] {
        QFile f(folder.filePath(QStringLiteral("rapor.prn")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        f.close();
        f.remove();
        return bytes;
    };
    const auto line53 = [](const QByteArray &bytes) { return QString::fromLatin1(bytes.split('\n').value(52)).trimmed(); };

    struct Case
    {
        const char *what;
        std::vector<const char *> rates; // typed after F4; none: F4 not pressed
        const char *footerLine;          // line 53 of both pages
    };
    const Case cases[] = {
        {"no footer discount", {}, "0.00"},
        {"a rate of 0 typed", {"0", "", ""}, "0.00"},
        {"the first and the third rate", {"10", "", "5"}, "10      5        14.50"},
    };
    int number = 101400;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString no = QString::number(++number);
        setParameters({{"AIsk", "E"}, {"yazne", "E"}});
        Satis *w = open(50);
        w->text1(0)->setText(no);
        toGrid(w);
        line("W18", "10", "10");
        if (!c.rates.empty()) {
            key(Qt::Key_F4);
            ASSERT_EQ(focus(), w->alt(0));
            for (const char *rate : c.rates) {
                type(QString::fromLatin1(rate));
                key(Qt::Key_Return);
            }
        }
        ASSERT_EQ(focus(), w->flex());
        msgs.clear();
        msgs.answer(mbr::Yes);
        key(Qt::Key_F3);
        ASSERT_TRUE(headerExists("satis", no));
        const QByteArray saved = page();
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        w = openLoaded(50, no);
        // The rate boxes as they stood after typing: a rate of 0 as none.
        for (int i = 0; i < 3; ++i) {
            const QString typed = c.rates.empty() ? QString() : QString::fromLatin1(c.rates[size_t(i)]);
            EXPECT_EQ(w->alt(i)->text(), typed == u"0" ? QString() : typed);
        }
        msgs.answer(mbr::Yes);
        key(Qt::Key_F5);
        const QByteArray loaded = page();
        EXPECT_EQ(line53(saved), QString::fromLatin1(c.footerLine));
        EXPECT_EQ(saved, loaded);
        key(Qt::Key_Escape);
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    g().paramFolder = paramFolder;
    clearTable(db(), QStringLiteral("fatdiz"));
}

// A code typed in small letters ("istanbul", "çiçek-ığdır") found its card and was stored in
// capitals, but the box and the line kept the small letters and the invoice printed them; the
// same invoice printed after a load showed the capitals. The customer box and the code cell
// now take the code as the card stores it, so the page and the text page print it so, and two
// prints of one invoice are the same.
TEST_F(SatisPostingTest, ACodeTypedInSmallLettersPrintsAsTheCardStoresIt)
{
    writeCodeLayout();
    PrintRecorder recorder;
    installPrintSurface(&recorder);
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("101301"), QStringLiteral("istanbul"));
    EXPECT_EQ(w->text1(docbox::Customer)->text(), QStringLiteral("İSTANBUL"));
    key(Qt::Key_Return);
    type(QStringLiteral("çiçek-ığdır"));
    key(Qt::Key_Return);
    EXPECT_EQ(w->flex()->cellText(0, doccol::Code), QStringLiteral("ÇİÇEK-IĞDIR"));
    key(Qt::Key_Return);
    type(QStringLiteral("1"));
    key(Qt::Key_Return);
    static_cast<QLineEdit *>(focus())->clear(); // the proposed price
    type(QStringLiteral("10"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);

    // The text page of the invoice on screen.
    const TextInvoice page = buildTextInvoice(db(), w->document(), codeTextLayout(), QTime(10, 0));
    QStringList lines;
    for (int n = 1; n <= page.page.lineCount(); ++n)
        lines << page.page.line(n).trimmed();
    EXPECT_TRUE(lines.contains(QStringLiteral("İSTANBUL"))) << lines.join(u'|').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("ÇİÇEK-IĞDIR"))) << lines.join(u'|').toStdString();
    EXPECT_FALSE(lines.join(u'|').contains(QStringLiteral("istanbul")));
    EXPECT_FALSE(lines.join(u'|').contains(QStringLiteral("çiçek")));

    // Saved and printed, then loaded and printed by F5: the same paper, the codes as stored.
    msgs.clear();
    msgs.answer(mbr::Yes);
    key(Qt::Key_F3);
    ASSERT_TRUE(headerExists("satis", "101301"));
    ASSERT_EQ(recorder.jobCount(), 1);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    w = openLoaded(50, QStringLiteral("101301"));
    msgs.answer(mbr::Yes);
    key(Qt::Key_F5);
    ASSERT_EQ(recorder.jobCount(), 2);
    QList<QStringList> printed;
    for (const PrintedDocument &d : recorder.documents()) {
        QStringList texts;
        for (const auto &items : d.pages)
            for (const PrintedItem &item : items)
                texts << item.text;
        printed << texts;
    }
    EXPECT_TRUE(printed[0].contains(QStringLiteral("İSTANBUL"))) << printed[0].join(u'|').toStdString();
    EXPECT_TRUE(printed[0].contains(QStringLiteral("ÇİÇEK-IĞDIR")));
    EXPECT_FALSE(printed[0].join(u'|').contains(QStringLiteral("istanbul")));
    EXPECT_FALSE(printed[0].join(u'|').contains(QStringLiteral("çiçek")));
    EXPECT_EQ(printed[0], printed[1]);
    auto header = db().openTable(QStringLiteral("satis"));
    header->setIndex(QStringLiteral("eno"));
    header->seek(QStringLiteral("="), QStringLiteral("101301"));
    EXPECT_EQ(header->text("ckod"), QStringLiteral("İSTANBUL")) << "as in the stored row";
    installPrintSurface(nullptr);
    key(Qt::Key_Escape);
    clearTable(db(), QStringLiteral("fatdiz"));
}

// Fault: a line of a stock whose card keeps its code in small letters ("xs-001", imported so)
// showed and printed "xs-001", but the line and its stock movement were stored "XS-001" and the
// reloaded invoice showed "XS-001": the card and its movements differed code for code. The line
// now takes the card's code as the card stores it, typed in whatever case: on screen, on paper,
// in the stored line and its movement, and again after a load.
TEST_F(SatisPostingTest, ALineOfASmallLetterCardIsStoredReloadedAndPrintedWithTheCardsCode)
{
    writeCodeLayout();
    PrintRecorder recorder;
    installPrintSurface(&recorder);
    const auto printedCodes = [&](int job) {
        QStringList codes;
        for (const auto &items : recorder.documents()[size_t(job)].pages)
            for (const PrintedItem &item : items)
                if (item.text.trimmed().compare(QStringLiteral("xs-001"), Qt::CaseInsensitive) == 0)
                    codes << item.text.trimmed();
        return codes;
    };
    const auto storedCodes = [](const QString &table, const char *field, const QString &eno) {
        QStringList codes;
        auto rs = db().openQuery(Query(table).where(F("eno") == eno));
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            codes << rs->text(QString::fromLatin1(field));
        return codes;
    };
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("101302"), QStringLiteral("C1"));
    line("XS-001", "2", "10");
    EXPECT_EQ(w->flex()->cellText(0, doccol::Code), QStringLiteral("xs-001"));
    msgs.clear();
    msgs.answer(mbr::Yes);
    key(Qt::Key_F3);
    ASSERT_TRUE(headerExists("satis", "101302"));
    ASSERT_EQ(recorder.jobCount(), 1);
    EXPECT_EQ(printedCodes(0), QStringList{"xs-001"});
    EXPECT_EQ(storedCodes("sathar", "Stkod", "101302"), QStringList{"xs-001"});
    EXPECT_EQ(storedCodes("stokhar", "skod", "S101302"), QStringList{"xs-001"});

    // The card equals its movements, code for code: the movements stored under its own letters
    // add up to its totals.
    double out = 0;
    auto moves = db().openTable(QStringLiteral("stokhar"));
    for (moves->moveFirst(); !moves->eof(); moves->moveNext())
        if (moves->text("skod").compare(QStringLiteral("xs-001"), Qt::CaseInsensitive) == 0) {
            EXPECT_EQ(moves->text("skod"), QStringLiteral("xs-001"));
            out += moves->number("alc");
        }
    EXPECT_EQ(out, 2);
    EXPECT_EQ(card(QStringLiteral("stok"), QStringLiteral("xs-001"), "alc"), out);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w = openLoaded(50, QStringLiteral("101302"));
    EXPECT_EQ(w->flex()->cellText(0, doccol::Code), QStringLiteral("xs-001"));
    msgs.answer(mbr::Yes);
    key(Qt::Key_F5);
    ASSERT_EQ(recorder.jobCount(), 2);
    EXPECT_EQ(printedCodes(1), QStringList{"xs-001"});
    const TextInvoice page = buildTextInvoice(db(), w->document(), codeTextLayout(), QTime(10, 0));
    QStringList lines;
    for (int n = 1; n <= page.page.lineCount(); ++n)
        lines << page.page.line(n).trimmed();
    EXPECT_TRUE(lines.join(u'|').contains(QStringLiteral("xs-001"))) << lines.join(u'|').toStdString();
    EXPECT_FALSE(lines.join(u'|').contains(QStringLiteral("XS-001")));

    // Saved again after the load: the line and its movement keep the card's code.
    msgs.clear();
    msgs.answer(mbr::No);
    key(Qt::Key_F3);
    EXPECT_EQ(storedCodes("sathar", "Stkod", "101302"), QStringList{"xs-001"});
    EXPECT_EQ(storedCodes("stokhar", "skod", "S101302"), QStringList{"xs-001"});
    EXPECT_EQ(card(QStringLiteral("stok"), QStringLiteral("xs-001"), "alc"), 2);
    installPrintSurface(nullptr);
    key(Qt::Key_Escape);
    clearTable(db(), QStringLiteral("fatdiz"));
}

// A quantity or price typed the Turkish way once turned into another figure without a word:
// "1.500,5" pieces lost their second point (1.5005) and a price "48.750,00" was emptied at its
// second point and read as "00". Each now stays in its cell with the message that says how to
// type it, and the line takes the figure only when it reads as one number.
TEST_F(SatisPostingTest, AQuantityOrPriceTypedTheTurkishWayIsRefusedAndKeptInItsCell)
{
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("101003"), QStringLiteral("C1"));
    key(Qt::Key_Return);
    type(QStringLiteral("W18"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    type(QStringLiteral("1.500,5"));
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, quantityUnreadableMessage(QStringLiteral("1.500,5")));
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(w->document().GridCol, doccol::Quantity);
    EXPECT_EQ(static_cast<QLineEdit *>(focus())->text(), "1.500,5");
    static_cast<QLineEdit *>(focus())->clear();
    type(QStringLiteral("1500"));
    key(Qt::Key_Return);
    static_cast<QLineEdit *>(focus())->clear(); // the proposed price
    type(QStringLiteral("48.750,00"));
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, amountUnreadableMessage(QStringLiteral("48.750,00")));
    EXPECT_EQ(w->document().GridCol, doccol::Price);
    EXPECT_EQ(static_cast<QLineEdit *>(focus())->text(), "48.750,00");
    EXPECT_TRUE(w->flex()->cellText(0, doccol::Amount).isEmpty());
    static_cast<QLineEdit *>(focus())->clear();
    type(QStringLiteral("48750"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(w->flex()->cellText(0, doccol::Quantity), "1,500");
    EXPECT_EQ(w->flex()->cellText(0, doccol::Price), "48,750.00");
    EXPECT_EQ(w->flex()->cellText(0, doccol::Amount), "73,125,000.00");
    key(Qt::Key_Escape);
}

// "12ab" pasted into a line's quantity or price cell was regrouped as "1,2ab" as the key came
// up, and quoted so by the refusal: it stays in the cell as pasted and is quoted as pasted.
TEST_F(SatisPostingTest, APastedTextWasQuotedRegroupedInANumberCell)
{
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("101003"), QStringLiteral("C1"));
    key(Qt::Key_Return);
    type(QStringLiteral("W18"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    QGuiApplication::clipboard()->setText(QStringLiteral("12ab"));
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(static_cast<QLineEdit *>(focus())->text(), "12ab");
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, quantityUnreadableMessage(QStringLiteral("12ab")));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral(": 12ab\n")));
    EXPECT_EQ(w->document().GridCol, doccol::Quantity);
    EXPECT_EQ(static_cast<QLineEdit *>(focus())->text(), "12ab");
    key(Qt::Key_Escape);
}

// A quantity or price of eighteen digits was taken into the line, its amount past what the
// program keeps: each is refused in its cell, quoted with the largest the cells take, a price
// whose line would pass the largest amount too, and the line takes nothing until it fits.
TEST_F(SatisPostingTest, AQuantityOrPriceTooLargeToKeepWasTakenIntoTheLine)
{
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("101003"), QStringLiteral("C1"));
    key(Qt::Key_Return);
    type(QStringLiteral("W18"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    type(QStringLiteral("184467440737096000"));
    const QString quantity = static_cast<QLineEdit *>(focus())->text();
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, quantityUnreadableMessage(quantity));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("Girilen Miktar Çok Büyük")));
    EXPECT_EQ(w->document().GridCol, doccol::Quantity);
    EXPECT_EQ(static_cast<QLineEdit *>(focus())->text(), quantity);
    static_cast<QLineEdit *>(focus())->clear();
    type(QStringLiteral("2"));
    key(Qt::Key_Return);
    static_cast<QLineEdit *>(focus())->clear(); // the proposed price
    type(QStringLiteral("1000000000000"));
    const QString price = static_cast<QLineEdit *>(focus())->text();
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, amountUnreadableMessage(price));
    EXPECT_TRUE(msgs.last().text.contains(QStringLiteral("Girilen Tutar Çok Büyük")));
    EXPECT_EQ(w->document().GridCol, doccol::Price);
    EXPECT_TRUE(w->flex()->cellText(0, doccol::Amount).isEmpty());
    // The largest price, taken twice, makes a line past the largest amount: refused, naming it.
    static_cast<QLineEdit *>(focus())->clear();
    type(QStringLiteral("999999999999.99"));
    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "U Y A R I -> Satır Tutarı Çok Büyük: 1,999,999,999,999.98\n\n"
                                "En Büyük Tutar 999,999,999,999.99 Olabilir.");
    EXPECT_EQ(w->document().GridCol, doccol::Price);
    EXPECT_TRUE(w->flex()->cellText(0, doccol::Amount).isEmpty());
    static_cast<QLineEdit *>(focus())->clear();
    type(QStringLiteral("48750"));
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(w->flex()->cellText(0, doccol::Amount), "97,500.00");
    key(Qt::Key_Escape);
}

// Two lines of 999,999,999,999.99 at 8 % were saved at 2,159,999,999,999.98 and posted, and the
// invoice could never be printed (its words wider than the paper); one line at 18 % was saved at
// 1,179,999,999,999.99 without a word. F3 now refuses a total past the largest amount, naming
// it, writes nothing and keeps the document on screen with the cursor in its lines.
TEST_F(SatisPostingTest, AnInvoiceTotalPastTheLargestAmountWasSavedAndCouldNeverBePrinted)
{
    const struct
    {
        const char *number;
        std::vector<const char *> codes;
        const char *refusal;
    } cases[] = {
        {"101501", {"W18"}, "U Y A R I -> Genel Toplam Çok Büyük: 1,179,999,999,999.99\n\n"
                            "En Büyük Tutar 999,999,999,999.99 Olabilir.\n\nK a y ı t   Y a p ı l a m a z."},
        {"101502", {"W8", "W8"}, "U Y A R I -> Genel Toplam Çok Büyük: 2,159,999,999,999.98\n\n"
                                 "En Büyük Tutar 999,999,999,999.99 Olabilir.\n\nK a y ı t   Y a p ı l a m a z."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        const QString before = tables();
        Satis *w = open(50);
        toGridAs(w, QString::fromLatin1(c.number), QStringLiteral("C1"));
        for (const char *code : c.codes)
            line(code, "1", "999999999999.99");
        ASSERT_EQ(w->flex()->cellText(int(c.codes.size()) - 1, doccol::Amount), "999,999,999,999.99");
        msgs.clear();
        msgs.setDefaultAnswer(mbr::No);
        key(Qt::Key_F3);
        ASSERT_EQ(msgs.count(), 1);
        EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(msgs.last().style, 16);
        EXPECT_EQ(tables(), before) << "nothing in satis, sathar, carihar, stokhar, nor on a card";
        EXPECT_FALSE(headerExists("satis", QString::fromLatin1(c.number)));
        EXPECT_EQ(rowsOf("sathar", QString::fromLatin1(c.number)), 0);
        EXPECT_EQ(rowsOf("carihar", u'S' + QString::fromLatin1(c.number)), 0);
        EXPECT_EQ(rowsOf("stokhar", u'S' + QString::fromLatin1(c.number)), 0);
        // The document stays as typed, the cursor in its lines to mend them.
        EXPECT_EQ(w->text1(0)->text(), QString::fromLatin1(c.number));
        EXPECT_EQ(w->flex()->cellText(0, doccol::Code), QString::fromLatin1(c.codes[0]));
        EXPECT_EQ(focus(), w->flex());
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The largest invoice a box's amounts allow: 847,457,627,118.63 at 18 % is 999,999,999,999.98
// with its VAT. It is saved, posted, and printed with its words whole on the text page.
TEST_F(SatisPostingTest, AnInvoiceOfTheLargestTotalIsSavedAndPrintsItsWordsWhole)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    {
        QFile xprn(folder.filePath(QStringLiteral("xprn")));
        ASSERT_TRUE(xprn.open(QIODevice::WriteOnly));
        xprn.write("#!/bin/sh\nexit 0\n");
        xprn.close();
        ASSERT_TRUE(xprn.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const QString paramFolder = g().paramFolder;
    g().paramFolder = folder.path() + u'/';
    ensureLayoutRows(db());
    writeLayoutRow(db(), QStringLiteral("FD"),
                   {{QStringLiteral("FBuy"), 60}, {QStringLiteral("TarSat"), 2}, {QStringLiteral("TarSut"), 60},
                    {QStringLiteral("HSat"), 20}, {QStringLiteral("HKodSut"), 2}, {QStringLiteral("HTutSut"), 70},
                    {QStringLiteral("AGTopSat"), 55}, {QStringLiteral("AGTopSut"), 62},
                    {QStringLiteral("YaziSat"), 57}, {QStringLiteral("YaziSut"), 2}});
    setParameters({{"yazne", "E"}});
    const double debit = card("cari", "C1", "brc");
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("101503"), QStringLiteral("C1"));
    line("W18", "1", "847457627118.63");
    EXPECT_EQ(w->text1(docbox::GrandTotal)->text(), "999,999,999,999.98");
    msgs.clear();
    msgs.answer(mbr::Yes);
    key(Qt::Key_F3);
    ASSERT_TRUE(headerExists("satis", QStringLiteral("101503")));
    EXPECT_EQ(card("cari", "C1", "brc"), debit + 999999999999.98);
    QFile f(folder.filePath(QStringLiteral("rapor.prn")));
    QStringList said;
    for (const auto &b : msgs.boxes())
        said << b.text;
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << said.join(u'|').toStdString();
    const QList<QByteArray> lines = f.readAll().split('\n');
    ASSERT_GT(lines.size(), 56);
    EXPECT_EQ(QString::fromLatin1(lines[56]).trimmed(),
              "DOKUZYUZDOKSANDOKUZMILYARDOKUZYUZDOKSANDOKUZMILYONDOKUZYUZDOKSANDOKUZBIN"
              "DOKUZYUZDOKSANDOKUZ TL DOKSANSEKIZ KR");
    EXPECT_TRUE(QString::fromLatin1(lines[54]).contains(QStringLiteral("999,999,999,999.98")));
    f.close();
    g().paramFolder = paramFolder;
    clearTable(db(), QStringLiteral("fatdiz"));
}

// Quantity 50, price typed "15.0015": the price shown, 15.00, is the price of the amount on the
// screen and of the stored line, 750.00.
TEST_F(SatisPostingTest, APriceTypedWithMoreDecimalsThanShownGivesTheAmountOfTheShownPrice)
{
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("101002"), QStringLiteral("C1"));
    line("W18", "50", "15.0015");
    EXPECT_EQ(w->flex()->cellText(0, doccol::Price), "15.00");
    EXPECT_EQ(w->flex()->cellText(0, doccol::Amount), "750.00");
    EXPECT_EQ(w->text1(docbox::LinesTotal)->text(), "750.00");
    msgs.clear();
    msgs.answer(mbr::No);
    key(Qt::Key_F3);
    auto rs = db().openQuery(Query(QStringLiteral("sathar")).where(F("eno") == QStringLiteral("101002")));
    ASSERT_EQ(rs->recordCount(), 1);
    rs->moveFirst();
    EXPECT_DOUBLE_EQ(rs->number("fiy"), 15.0);
    EXPECT_DOUBLE_EQ(rs->number("tut"), 750.0);
}

// A document saved without touching "Tevkifat Uygula" stores the ratio its boxes show, 0 / 0.
// One stored with an empty ratio (withholding off, or on with several ratios in use) loads as
// 0 / 0 and is saved so.
TEST_F(SatisPostingTest, WithholdingRatioIsStoredAsTheBoxesShowIt)
{
    setParameters({{"CokluTevVar", "E"}});
    auto ratio = [](const QString &number) {
        auto rs = db().openTable(QStringLiteral("satis"));
        rs->setIndex(QStringLiteral("eno"));
        rs->seek(QStringLiteral("="), number);
        return rs->text("TevPay") + u'/' + rs->text("TevPayda");
    };
    Satis *w = open(50);
    EXPECT_EQ(w->tevText(0)->text(), "0");
    EXPECT_EQ(w->tevText(1)->text(), "0");
    toGridAs(w, QStringLiteral("101003"), QStringLiteral("C1"));
    line("W18", "1", "10");
    msgs.clear();
    msgs.answer(mbr::No);
    key(Qt::Key_F3);
    EXPECT_EQ(ratio("101003"), "0/0");
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    for (const char *withholding : {"0", "1"}) {
        {
            auto rs = db().openTable(QStringLiteral("satis"));
            rs->setIndex(QStringLiteral("eno"));
            rs->seek(QStringLiteral("="), QStringLiteral("101003"));
            rs->edit();
            rs->setValue("TevTip", QString::fromLatin1(withholding));
            rs->setValue("TevAck", QStringLiteral("Tek"));
            rs->setValue("TevPay", QString());
            rs->setValue("TevPayda", QString());
            rs->update();
        }
        w = openLoaded(50, QStringLiteral("101003"));
        EXPECT_EQ(w->tevCheck()->isChecked(), *withholding == '1');
        EXPECT_EQ(w->tevText(0)->text(), "0") << withholding;
        EXPECT_EQ(w->tevText(1)->text(), "0") << withholding;
        msgs.clear();
        msgs.answer(mbr::No);
        key(Qt::Key_F3);
        EXPECT_EQ(ratio("101003"), "0/0") << withholding;
        // Nothing was withheld at 0 / 0: the header says so, whatever the switch showed.
        EXPECT_EQ(storedWithholding(QStringLiteral("101003")).section(u' ', 0, 1), "0 Yok") << withholding;
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// With several withholding ratios in use ("Çoklu Tevkifat"), the withholding box read "Yok"
// while the document's own 5/10 was withheld, and the saved header said "Tek": the box now
// shows "Tek", the kind applied, and the header stores what the box, the totals and the load
// show.
TEST_F(SatisPostingTest, WithSeveralRatiosTheWithholdingBoxSaidYokWhileItsRatioWasWithheld)
{
    setParameters({{"CokluTevVar", "E"}});
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("101401"), QStringLiteral("C1"));
    line("W18", "1", "1000");
    tickWithholding(w);
    ASSERT_EQ(focus(), w->tevText(0));
    QApplication::processEvents(); // the box's text selected as it takes the focus
    type(QStringLiteral("5"));
    key(Qt::Key_Return);
    w->tevText(1)->selectAll();
    type(QStringLiteral("10"));
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), w->flex());
    EXPECT_EQ(w->tevTipi()->currentText(), "Tek");
    EXPECT_EQ(w->tevTut(0)->text(), "180.00");
    EXPECT_EQ(w->tevTut(1)->text(), "90.00");
    EXPECT_EQ(w->text1(docbox::GrandTotal)->text(), "1,090.00");
    msgs.clear();
    msgs.answer(mbr::No);
    key(Qt::Key_F3);
    {
        auto h = db().openTable(QStringLiteral("satis"));
        h->setIndex(QStringLiteral("eno"));
        h->seek(QStringLiteral("="), QStringLiteral("101401"));
        ASSERT_FALSE(h->noMatch());
        EXPECT_EQ(h->text("TevTip"), "1");
        EXPECT_EQ(h->text("TevAck"), "Tek");
        EXPECT_EQ(h->text("TevPay"), "5");
        EXPECT_EQ(h->text("TevPayda"), "10");
        EXPECT_DOUBLE_EQ(h->number("TevTut"), 90.0);
        EXPECT_DOUBLE_EQ(h->number("gtop"), 1090.0);
    }
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Loaded again: the same kind, ratio and withheld VAT.
    w = openLoaded(50, QStringLiteral("101401"));
    EXPECT_TRUE(w->tevCheck()->isChecked());
    EXPECT_EQ(w->tevTipi()->currentText(), "Tek");
    EXPECT_EQ(w->tevText(0)->text(), "5");
    EXPECT_EQ(w->tevText(1)->text(), "10");
    EXPECT_EQ(w->tevTut(1)->text(), "90.00");
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// With several ratios in use ("Çoklu Tevkifat"), a document's own ratio 9 / 5 was taken: the
// invoice of 1,000.00 at 18 % was saved with 324.00 withheld, its VAT -144.00 and its total
// 856.00, below its sub-total. The parameters window refuses that ratio; the document's boxes
// now refuse it too, naming the box, whichever way the cursor leaves them: nothing withheld,
// the cursor back in the numerator, the switch left on for the ratio to be corrected. F3
// refuses the ratio put past the boxes, and one a document was stored with by an earlier
// version, saving nothing.
TEST_F(SatisPostingTest, ADocumentsOwnRatioAboveOneWasSaved)
{
    const QString refusal = QStringLiteral(
        "T e v k i f a t   O r a n ı   P a y ı   P a y d a s ı n d a n   B ü y ü k   O l a m a z.\n\n"
        "T e v k i f a t   O r a n ı   9 / 5   U y g u l a n a m a z.");
    const QString saveRefusal = QStringLiteral(
        "T e v k i f a t   O r a n ı   P a y ı   P a y d a s ı n d a n   B ü y ü k   O l a m a z.\n\n"
        "K a y ı t   Y a p ı l a m a z.");
    setParameters({{"CokluTevVar", "E"}});
    const double debit = card("cari", "K3", "bak");
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("101501"), QStringLiteral("K3"));
    line("W18", "1", "1000");
    tickWithholding(w);
    ASSERT_EQ(focus(), w->tevText(0));
    QApplication::processEvents(); // the box's text selected as it takes the focus

    const struct
    {
        const char *way;
        int from; // the box the cursor leaves from
        std::function<void()> leave;
    } ways[] = {
        {"Enter", 1, [] { key(Qt::Key_Return); }},
        {"Tab", 1, [] { key(Qt::Key_Tab); }},
        {"Shift+Tab", 0, [] { key(Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"a click on the grid", 1,
         [w] {
             QTest::mouseClick(w->flex()->viewport(), Qt::LeftButton, {},
                               w->flex()->visualItemRect(w->flex()->item(0, 0)).center());
             QApplication::processEvents();
         }},
    };
    for (const auto &way : ways) {
        // Typed as a user types it: 9, Enter, 5.
        w->tevText(0)->setFocus(Qt::OtherFocusReason);
        w->tevText(0)->selectAll();
        type(QStringLiteral("9"));
        key(Qt::Key_Return);
        ASSERT_EQ(focus(), w->tevText(1)) << way.way;
        w->tevText(1)->selectAll();
        type(QStringLiteral("5"));
        if (way.from == 0)
            w->tevText(0)->setFocus(Qt::OtherFocusReason);
        msgs.clear();
        way.leave();
        ASSERT_EQ(msgs.count(), 1) << way.way;
        EXPECT_EQ(msgs.last().text, refusal) << way.way;
        EXPECT_EQ(focus(), w->tevText(0)) << way.way;
        EXPECT_TRUE(w->tevCheck()->isChecked()) << way.way;
        EXPECT_EQ(w->tevText(0)->text(), "9") << way.way;
        EXPECT_EQ(w->tevText(1)->text(), "5") << way.way;
        EXPECT_EQ(w->tevTut(1)->text(), "0.00") << way.way;
        EXPECT_EQ(w->text1(docbox::DeclaredVat)->text(), "180.00") << way.way;
        EXPECT_EQ(w->text1(docbox::GrandTotal)->text(), "1,180.00") << way.way;
    }

    // Put past the boxes: F3 refuses, nothing stored, nothing posted.
    w->flex()->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    msgs.clear();
    key(Qt::Key_F3);
    ASSERT_GE(msgs.count(), 1);
    EXPECT_EQ(msgs.boxes().front().text, saveRefusal);
    EXPECT_EQ(storedWithholding(QStringLiteral("101501")), "none");
    EXPECT_DOUBLE_EQ(card("cari", "K3", "bak"), debit);
    EXPECT_EQ(w->tevText(0)->text(), "9") << "a refused save keeps what was typed";
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Stored at 9 / 5 by an earlier version: loaded and saved again, it is refused.
    post(DocumentKind::SalesInvoice, QStringLiteral("101502"), QStringLiteral("K3"), {{QStringLiteral("W18"), 1}});
    {
        auto rs = db().openTable(QStringLiteral("satis"));
        rs->setIndex(QStringLiteral("eno"));
        rs->seek(QStringLiteral("="), QStringLiteral("101502"));
        rs->edit();
        rs->setValue("TevTip", QStringLiteral("1"));
        rs->setValue("TevAck", QStringLiteral("Tek"));
        rs->setValue("TevPay", QStringLiteral("9"));
        rs->setValue("TevPayda", QStringLiteral("5"));
        rs->update();
    }
    const QString stored = storedWithholding(QStringLiteral("101502"));
    w = openLoaded(50, QStringLiteral("101502"));
    EXPECT_TRUE(w->tevCheck()->isChecked());
    msgs.clear();
    key(Qt::Key_F3);
    ASSERT_GE(msgs.count(), 1);
    EXPECT_EQ(msgs.boxes().front().text, saveRefusal);
    EXPECT_EQ(storedWithholding(QStringLiteral("101502")), stored);
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A ratio above one (or negative) that an earlier version stored in the company's parameters
// was applied as it stood: 9 / 1 saved an invoice of 100.00 + 18 % at -44.00 and debited the
// customer -44.00; -3 / 10 saved it at 123.40. Ticking "Tevkifat Uygula" now tells that the
// ratio is not applied, naming its box in the parameters, and leaves the switch off: the
// invoice is saved at 118.00, not withheld.
TEST_F(SatisPostingTest, ACompanyRatioAboveOneStoredByAnEarlierVersionWasApplied)
{
    const QString where = QStringLiteral(
        "O r a n ı   F i r m a   P a r a m e t r e l e r i n d e ,   \" T e v k i f a t   O r a n ı   P a y / P a y d a \"   "
        "K u t u s u n a   G i r i n i z.");
    const struct
    {
        const char *numerator, *denominator, *number, *customer, *fault;
    } cases[] = {
        {"9", "1", "101511", "K4", "T e v k i f a t   O r a n ı   P a y ı   P a y d a s ı n d a n   B ü y ü k   O l a m a z."},
        {"-3", "10", "101512", "K5", "T e v k i f a t   O r a n ı   P a y ı   E k s i   O l a m a z."},
    };
    for (const auto &c : cases) {
        setParameters({{"TevPay", c.numerator}, {"TevPayda", c.denominator}});
        const QString customer = QString::fromLatin1(c.customer);
        const double debit = card("cari", customer, "bak");
        Satis *w = open(50);
        toGridAs(w, QString::fromLatin1(c.number), customer);
        line("W18", "1", "100");
        msgs.clear();
        tickWithholding(w);
        ASSERT_EQ(msgs.count(), 1) << c.numerator;
        EXPECT_EQ(msgs.last().text, QString::fromUtf8(c.fault) + QStringLiteral("\n\n") +
                                        QStringLiteral("T e v k i f a t   O r a n ı   %1 / %2   O l d u ğ u n d a n   "
                                                       "T e v k i f a t   U y g u l a n m a d ı.\n\n")
                                            .arg(QString::fromLatin1(c.numerator), QString::fromLatin1(c.denominator)) +
                                        where);
        EXPECT_FALSE(w->tevCheck()->isChecked()) << c.numerator;
        EXPECT_EQ(w->tevTipi()->currentText(), "Yok") << c.numerator;
        EXPECT_EQ(w->tevTut(1)->text(), "0.00") << c.numerator;
        EXPECT_EQ(w->text1(docbox::GrandTotal)->text(), "118.00") << c.numerator;
        ASSERT_EQ(focus(), w->flex());
        msgs.clear();
        msgs.answer(mbr::No);
        key(Qt::Key_F3);
        ASSERT_GE(msgs.count(), 1);
        EXPECT_TRUE(msgs.boxes().front().text.startsWith(QStringLiteral("K a y ı t   Y a p ı l d ı.")))
            << msgs.boxes().front().text.toStdString();
        EXPECT_EQ(storedWithholding(QString::fromLatin1(c.number)), "0 Yok 0/0 withheld 0 kdv 18 gtop 118") << c.numerator;
        EXPECT_DOUBLE_EQ(card("cari", customer, "bak") - debit, 118.0) << c.numerator;
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Ticked with several ratios in use and its ratio boxes left by Tab, Tab at 0 / 0 (instead of
// Enter), the box read "Tek" with nothing withheld and no word, and F3 stored `TevTip` 1, "Tek",
// 0 / 0, loaded ticked. Left by Tab (or Shift+Tab, or a click away) the boxes now do what Enter
// does: the word, the switch off; F3 stores "Yok", nothing withheld.
TEST_F(SatisPostingTest, WithholdingLeftByTabAtZeroWasSavedAsTek)
{
    const QString word = QStringLiteral(
        "T e v k i f a t   O r a n ı   0 / 0   O l d u ğ u n d a n   T e v k i f a t   U y g u l a n m a d ı.\n\n"
        "T e v k i f a t   U y g u l a ' y ı   İ ş a r e t l e y i p   O r a n ı   P a y   v e   P a y d a   "
        "K u t u l a r ı n a   G i r i n i z.");
    setParameters({{"CokluTevVar", "E"}});
    const struct
    {
        const char *way, *number;
        std::function<void(Satis *)> leave;
    } ways[] = {
        {"Tab, Tab", "101521",
         [](Satis *) {
             key(Qt::Key_Tab);
             key(Qt::Key_Tab);
         }},
        {"Shift+Tab", "101522", [](Satis *) { key(Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"Tab, a click on the grid", "101523",
         [](Satis *w) {
             key(Qt::Key_Tab);
             QTest::mouseClick(w->flex()->viewport(), Qt::LeftButton, {},
                               w->flex()->visualItemRect(w->flex()->item(0, 0)).center());
             QApplication::processEvents();
         }},
    };
    for (const auto &way : ways) {
        Satis *w = open(50);
        toGridAs(w, QString::fromLatin1(way.number), QStringLiteral("C1"));
        line("W18", "1", "1000");
        tickWithholding(w);
        ASSERT_EQ(focus(), w->tevText(0)) << way.way;
        msgs.clear();
        way.leave(w);
        ASSERT_EQ(msgs.count(), 1) << way.way;
        EXPECT_EQ(msgs.last().text, word) << way.way;
        EXPECT_FALSE(w->tevCheck()->isChecked()) << way.way;
        EXPECT_EQ(w->tevTipi()->currentText(), "Yok") << way.way;
        ASSERT_EQ(focus(), w->flex()) << way.way;
        msgs.clear();
        msgs.answer(mbr::No);
        key(Qt::Key_F3);
        EXPECT_EQ(storedWithholding(QString::fromLatin1(way.number)), "0 Yok 0/0 withheld 0 kdv 180 gtop 1180")
            << way.way;
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A ratio that withholds, left by Tab: withheld as after Enter, and saved so.
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("101524"), QStringLiteral("C1"));
    line("W18", "1", "1000");
    tickWithholding(w);
    ASSERT_EQ(focus(), w->tevText(0));
    QApplication::processEvents();
    type(QStringLiteral("5"));
    key(Qt::Key_Tab);
    ASSERT_EQ(focus(), w->tevText(1));
    w->tevText(1)->selectAll();
    type(QStringLiteral("10"));
    msgs.clear();
    key(Qt::Key_Tab);
    EXPECT_EQ(msgs.count(), 0);
    EXPECT_NE(focus(), w->tevText(1));
    EXPECT_EQ(w->tevTipi()->currentText(), "Tek");
    EXPECT_EQ(w->tevTut(1)->text(), "90.00");
    EXPECT_EQ(w->text1(docbox::GrandTotal)->text(), "1,090.00");
    w->flex()->setFocus(Qt::OtherFocusReason);
    msgs.answer(mbr::No);
    key(Qt::Key_F3);
    EXPECT_EQ(storedWithholding(QStringLiteral("101524")), "1 Tek 5/10 withheld 90 kdv 90 gtop 1090");
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// "-3" pasted into a box of the document's own withholding ratio was refused as "T e v k i f a t
// O r a n ı   T a m   S a y ı   O l m a l ı d ı r.", naming neither the numerator nor the
// denominator. The refusal names the box it stands in, which keeps the cursor and the text.
TEST_F(SatisPostingTest, APastedNegativeWithholdingRatioWasRefusedNamingNeitherBox)
{
    setParameters({{"CokluTevVar", "E"}});
    const struct
    {
        int box;
        const char *name;
    } boxes[] = {{0, "P a y ı"}, {1, "P a y d a s ı"}};
    for (const auto &b : boxes) {
        Satis *w = open(50);
        toGridAs(w, QStringLiteral("101531"), QStringLiteral("C1"));
        line("W18", "1", "1000");
        tickWithholding(w);
        ASSERT_EQ(focus(), w->tevText(0));
        if (b.box == 1)
            key(Qt::Key_Return);
        ASSERT_EQ(focus(), w->tevText(b.box));
        w->tevText(b.box)->selectAll();
        w->tevText(b.box)->insert(QStringLiteral("-3")); // pasted
        msgs.clear();
        key(Qt::Key_Tab);
        ASSERT_EQ(msgs.count(), 1) << b.box;
        EXPECT_EQ(msgs.last().text, QStringLiteral("T e v k i f a t   O r a n ı   ") + QString::fromUtf8(b.name) +
                                        QStringLiteral("   T a m   S a y ı   O l m a l ı d ı r."))
            << b.box;
        EXPECT_EQ(focus(), w->tevText(b.box));
        EXPECT_EQ(w->tevText(b.box)->text(), "-3");
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Stock cards at 20 % and 10 % in a company of 18 % and 8 %: each line is told where it is
// entered and goes on; F3 refuses naming the first line and keeps both (the invoice was stored
// with no VAT for them). With the two rates added in the company parameters, the same invoice
// on screen is stored with its 200.00 and 100.00 VAT.
TEST_F(SatisPostingTest, ALineAtARateTheCompanyLacksIsToldOnTheLineAndRefusedAtF3)
{
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("101101"), QStringLiteral("C1"));
    msgs.clear();
    line("V20", "1", "1000");
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "1. Satırdaki V20 Kodlu Stokun Kdv Oranı (%20) Firma Parametrelerinde Tanımlı Değil.\n\n"
                                "Belge Bu Oranla Kaydedilemez; Oranı Firma Parametrelerine Ekleyiniz veya Stok Kartını Düzeltiniz.");
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(w->flex()->cellText(0, doccol::Net), "1,000.00") << "the line goes on";
    line("V10", "1", "1000");
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_TRUE(msgs.last().text.startsWith("2. Satırdaki V10 Kodlu Stokun Kdv Oranı (%10) Firma"));
    EXPECT_EQ(w->tevTut(0)->text(), "0.00");

    msgs.clear();
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, "1. Satırdaki V20 Kodlu Stokun Kdv Oranı (%20) Firma Parametrelerinde Tanımlı Değil.\n\n"
                                "Kayıt Yapılmadı; Oranı Firma Parametrelerine Ekleyiniz veya Stok Kartını Düzeltiniz.");
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_FALSE(headerExists("satis", "101101"));
    EXPECT_EQ(gridCodes(w), (QStringList{"V20 1", "V10 1"}));
    EXPECT_EQ(w->text1(0)->text(), "101101");
    EXPECT_EQ(focus(), w->flex());
    EXPECT_EQ(w->flex()->currentRow(), 0) << "the line named";

    // The rates added as the parameters window adds them, while the invoice stays on screen.
    {
        auto rs = db().openTable(QStringLiteral("fatpar"));
        rs->moveFirst();
        rs->edit();
        rs->setValue(QStringLiteral("kdv3"), 20);
        rs->setValue(QStringLiteral("kdv4"), 10);
        rs->update();
    }
    msgs.clear();
    msgs.answer(mbr::No);
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().style, 276) << msgs.last().text.toStdString();
    auto header = findByKey(db(), QStringLiteral("satis"), QStringLiteral("eno"), QStringLiteral("101101"));
    ASSERT_TRUE(header);
    EXPECT_DOUBLE_EQ(header->number("IlkKdv"), 300);
    EXPECT_DOUBLE_EQ(header->number("gtop"), 2300);

    w->text1(0)->setText(QStringLiteral("101101"));
    key(Qt::Key_Return);
    EXPECT_EQ(QStringList({w->kdvBox(2)->text(), w->kdvBox(3)->text()}), QStringList({"20", "10"}));
    EXPECT_EQ(QStringList({w->kdvBox(7)->text(), w->kdvBox(8)->text()}), QStringList({"200.00", "100.00"}));
    key(Qt::Key_Escape);
}

// A line at 20 % in a company without it, the rate then added in the parameters while the invoice
// stays on screen: F3 takes the rate and saves, but F5 still refused the paper with the save's
// word "Oranı Firma Parametrelerine Ekleyiniz", working on the rates the window opened with. F5
// takes the rates as they are now, as F3 does, and goes on to the paper of the invoice carrying
// the VAT.
TEST_F(SatisPostingTest, F5RefusedARateAddedInTheParametersThatF3Takes)
{
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("101103"), QStringLiteral("C1"));
    line("V20", "1", "1000");
    {
        auto rs = db().openTable(QStringLiteral("fatpar"));
        rs->moveFirst();
        rs->edit();
        rs->setValue(QStringLiteral("kdv3"), 20);
        rs->update();
    }
    msgs.clear();
    key(Qt::Key_F5);
    // Past the save's check, the paper's own: this company has no page layout.
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, layoutRefusal(LayoutCheck::NotFound, PrintAsker::PrintKey));
    EXPECT_EQ(w->tevTut(0)->text(), "200.00");
    EXPECT_EQ(w->text1(docbox::GrandTotal)->text(), "1,200.00");
    EXPECT_FALSE(headerExists("satis", "101103"));
    key(Qt::Key_Escape);
}

// An invoice billed at 18, 8 and 20 % (180.00, 80.00 and 200.00 VAT, 460.00 in all), loaded after
// 18 left the company's rates (0, 8, 20, 0, 0): its 180.00 showed added into the 20 % row ("20:
// 380.00"), and once the totals ran again the rows read 80.00 and 200.00 and "Toplam KDV" fell
// to 280.00. The 18 % now shows in a row of its own under the five, the rows add up to the
// 460.00 billed, and so they stay when the totals run again; the save is refused naming the rate.
TEST_F(SatisPostingTest, AnOldInvoicesRateNoLongerListedShowsInARowOfItsOwnNotAddedIntoAnother)
{
    const auto rates = [](const char *first) {
        setParameters({{"kdv1", first}, {"kdv2", "8"}, {"kdv3", "20"}, {"kdv4", "0"}, {"kdv5", "0"}, {"TevPay", "5"},
                       {"TevPayda", "10"}});
    };
    rates("18");
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("101201"), QStringLiteral("C1"));
    for (const char *code : {"W18", "W8", "V20"})
        line(code, "1", "1000");
    ASSERT_EQ(w->tevTut(0)->text(), "460.00");
    msgs.clear();
    msgs.answer(mbr::No);
    key(Qt::Key_F3);
    ASSERT_TRUE(headerExists("satis", "101201"));
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    rates("0");
    w = open(50);
    w->text1(0)->setText(QStringLiteral("101201"));
    key(Qt::Key_Return);
    ASSERT_FALSE(w->document().NewDocument);
    // The five rows and the row of the 18 %, each with its own VAT, adding up to Toplam KDV.
    const auto rows = [w] {
        QStringList out;
        for (int k = 0; k < 5; ++k)
            out << w->kdvBox(k)->text() + u' ' + w->kdvBox(k + 5)->text();
        for (size_t i = 0; w->unlistedVat(i).first; ++i)
            if (w->unlistedVat(i).first->isVisible())
                out << w->unlistedVat(i).first->text() + u' ' + w->unlistedVat(i).second->text();
        return out;
    };
    const QStringList billed{"0 0.00", "8 80.00", "20 200.00", "0 0.00", "0 0.00", "18 180.00"};
    EXPECT_EQ(rows(), billed) << "loaded";
    EXPECT_EQ(w->tevTut(0)->text(), "460.00");
    EXPECT_EQ(w->text1(docbox::GrandTotal)->text(), "3,460.00");

    // The totals run again (the withholding switched on and off): the same rows and total.
    for (int i = 0; i < 8 && focus() != w->flex(); ++i)
        key(Qt::Key_Return);
    ASSERT_EQ(focus(), w->flex());
    QTest::mouseClick(w->flex()->viewport(), Qt::LeftButton, {}, w->flex()->visualItemRect(w->flex()->item(3, 0)).center());
    ASSERT_TRUE(w->tevCheck()->isEnabled());
    w->tevCheck()->click();
    EXPECT_EQ(w->tevTut(0)->text(), "460.00") << "withheld";
    EXPECT_EQ(w->tevTut(1)->text(), "230.00");
    w->tevCheck()->click();
    EXPECT_EQ(rows(), billed) << "after the totals ran again";
    EXPECT_EQ(w->tevTut(0)->text(), "460.00");
    EXPECT_EQ(w->text1(docbox::GrandTotal)->text(), "3,460.00");

    msgs.clear();
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_TRUE(msgs.last().text.startsWith(
        "1. Satırdaki W18 Kodlu Stokun Faturalandığı Kdv Oranı (%18) Firma Parametrelerinde Tanımlı Değil."))
        << msgs.last().text.toStdString();
    EXPECT_EQ(rows(), billed) << "after the refused save";
    key(Qt::Key_Escape);
}

// 1,000.00 at 18 % with a 10 % footer discount, then a line at 8 %: F3 refuses as F4 does and
// keeps the lines and the discount (its rate on both lines); with the second line taken away it
// stores 162.00 VAT.
TEST_F(SatisPostingTest, F3RefusesFooterDiscountsOverASecondRateKeepingLinesAndDiscounts)
{
    Satis *w = openFooterRates("1", "1000", QStringLiteral("101102"));
    firstFooterRate("10");
    ASSERT_EQ(w->alt(3)->text(), "100.00");
    line("W8", "1", "1000");

    msgs.clear();
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, differentVatRatesSaveRefusal()) << "naming F4, which mends it";
    EXPECT_FALSE(headerExists("satis", "101102"));
    EXPECT_EQ(gridCodes(w), (QStringList{"W18 1", "W8 1"}));
    EXPECT_EQ(w->alt(0)->text(), "10");
    EXPECT_EQ(w->alt(3)->text(), "200.00");
    EXPECT_EQ(focus(), w->flex());

    w->flex()->setCurrent(1, 0);
    msgs.clear();
    msgs.answer({mbr::Yes, mbr::No}); // the line deleted, no print
    key(Qt::Key_Delete);
    key(Qt::Key_F3);
    auto header = findByKey(db(), QStringLiteral("satis"), QStringLiteral("eno"), QStringLiteral("101102"));
    ASSERT_TRUE(header) << msgs.last().text.toStdString();
    EXPECT_DOUBLE_EQ(header->number("IlkKdv"), 162);
    EXPECT_DOUBLE_EQ(header->number("gtop"), 1062);
    EXPECT_EQ(header->value("isk1"), Value(10));
}

// By keys: a customer card deleted after its look-up was refused at F3, but the customer box
// could then be reached neither by a click nor by Up; only Esc, which threw the lines away. The
// refusal names the code and leaves the cursor in the customer box with the lines kept; another
// customer looked up there, the walk goes back to the lines and F3 saves them. F5 refuses the
// same customer with the save's word and reaches the box as well.
TEST_F(SatisPostingTest, ACustomerBoxRefusedAtF3CouldNotBeReachedAgain)
{
    addCustomer(db(), CustomerRow{QStringLiteral("M7")});
    addCustomer(db(), CustomerRow{QStringLiteral("M8")});
    const auto deleteCard = [](const QString &code) {
        auto cards = db().openTable(QStringLiteral("cari"));
        cards->setIndex(QStringLiteral("kod"));
        cards->seek("=", code);
        ASSERT_FALSE(cards->noMatch());
        cards->deleteRow();
    };
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("103701"), QStringLiteral("M7"));
    line("W18", "2", "100");
    // F5 with M7 deleted, then F3 with M8 looked up there and deleted: each refused naming the
    // code, the cursor in the customer box, the lines kept.
    for (const auto &[refusedBy, code, next] : {std::tuple{Qt::Key_F5, "M7", "M8"}, std::tuple{Qt::Key_F3, "M8", "C2"}}) {
        SCOPED_TRACE(code);
        deleteCard(QString::fromLatin1(code));
        msgs.clear();
        msgs.setDefaultAnswer(mbr::Yes);
        key(refusedBy);
        ASSERT_EQ(msgs.count(), 1) << "no print question";
        EXPECT_TRUE(msgs.last().text.contains(QString::fromLatin1(code))) << msgs.last().text.toStdString();
        EXPECT_FALSE(headerExists("satis", "103701"));
        EXPECT_EQ(focus(), w->text1(docbox::Customer)) << "the box at fault reached";
        EXPECT_EQ(gridCodes(w), QStringList{QStringLiteral("W18 2")}) << "the lines kept";
        // Another customer looked up in the box: the walk goes back to the lines as they were.
        w->text1(docbox::Customer)->setText(QString::fromLatin1(next));
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        ASSERT_EQ(focus(), w->flex());
        EXPECT_EQ(gridCodes(w), QStringList{QStringLiteral("W18 2")});
    }
    msgs.clear();
    msgs.setDefaultAnswer(mbr::No); // no print
    key(Qt::Key_F3);
    ASSERT_TRUE(headerExists("satis", "103701")) << (msgs.count() ? msgs.last().text.toStdString() : std::string());
    auto header = findByKey(db(), QStringLiteral("satis"), QStringLiteral("eno"), QStringLiteral("103701"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->text("ckod").trimmed(), "C2");
    EXPECT_DOUBLE_EQ(header->number("gtop"), 236);
    key(Qt::Key_Escape);
}

// F5 and F3 refused a line by its row ("2. Satır: ...") but left the cursor where it was: the
// user had to find the line and walk to its cell. Each refusal that names a line now puts the
// cursor on its cell (the code for a stock card deleted since it was typed, the price for a price
// past its decimals or without one), the editor open over it, the lines kept; Esc leaves the line
// as it stood, and the cell mended by keys, F3 saves.
TEST_F(SatisPostingTest, ARefusalNamingALineLeftTheCursorWhereItWas)
{
    const struct
    {
        const char *fault;
        const char *number;
        int row, column;
        QString cell; // the cell at fault as the test leaves it; for the stock, the card deleted
        const char *refusalStart;
        const char *mend;
    } cases[] = {
        {"a line's stock card deleted", "104501", 1, doccol::Code, QStringLiteral("GONE1"), "2. Satır: A r a n a n", "W8"},
        {"a price past its decimals", "104502", 2, doccol::Price, QStringLiteral("10.1234"), "3. Satır: ", "10"},
        {"a line without a price", "104503", 1, doccol::Price, QString(), "2. Satır: B i r i m", "5"},
    };
    const auto lines = [](Satis *w) {
        QStringList out;
        for (int r = 0; r < 3; ++r)
            out << w->flex()->cellText(r, doccol::Code) + u' ' + w->flex()->cellText(r, doccol::Quantity) + u' ' +
                       w->flex()->cellText(r, doccol::Price);
        return out;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.fault);
        if (c.column == doccol::Code)
            addStock(db(), StockRow{"GONE1", 18, 18, 10});
        Satis *w = open(50);
        toGridAs(w, QString::fromLatin1(c.number), QStringLiteral("C1"));
        line("W18", "1", "100");
        line(c.column == doccol::Code ? "GONE1" : "W18", "2", "20");
        line("W8", "3", "30");
        if (c.column == doccol::Code) {
            auto rs = db().openTable(QStringLiteral("stok"));
            rs->setIndex(QStringLiteral("kod"));
            rs->seek(QStringLiteral("="), c.cell);
            ASSERT_FALSE(rs->noMatch());
            rs->deleteRow();
        } else {
            // A figure come some other way than the cell, which takes none such.
            w->document().flex[size_t(c.row)][size_t(c.column)] = c.cell;
            static_cast<DocumentForm *>(w)->push(w->document());
        }
        const QStringList typed = lines(w);
        const QString before = tables();
        // F5, then F3 after Esc: each refused naming the line, the cursor on its cell.
        for (const Qt::Key refusedBy : {Qt::Key_F5, Qt::Key_F3}) {
            msgs.clear();
            msgs.setDefaultAnswer(mbr::Yes);
            key(refusedBy);
            ASSERT_EQ(msgs.count(), 1) << "no print question";
            EXPECT_TRUE(msgs.last().text.startsWith(QString::fromUtf8(c.refusalStart))) << msgs.last().text.toStdString();
            EXPECT_EQ(tables(), before);
            EXPECT_EQ(lines(w), typed) << "the lines kept";
            EXPECT_EQ(w->flex()->currentRow(), c.row);
            EXPECT_EQ(w->flex()->currentColumn(), c.column);
            ASSERT_EQ(focus(), w->text2()) << "the cell at fault open to mend";
            EXPECT_FALSE(w->text2()->isReadOnly());
            if (refusedBy == Qt::Key_F5) {
                key(Qt::Key_Escape);
                EXPECT_EQ(lines(w), typed) << "Esc leaves the line as it stood";
                w->flex()->setFocus();
                w->flex()->setCurrent(0, 0);
            }
        }
        // The cell mended by keys and the line walked to its end, then F3 saves.
        w->text2()->clear();
        type(QString::fromLatin1(c.mend));
        for (int i = 0; i < 5 && focus() != w->flex(); ++i)
            key(Qt::Key_Return);
        ASSERT_EQ(focus(), w->flex());
        msgs.clear();
        msgs.setDefaultAnswer(mbr::No); // no print
        key(Qt::Key_F3);
        EXPECT_TRUE(headerExists("satis", QString::fromLatin1(c.number)))
            << (msgs.count() ? msgs.last().text.toStdString() : std::string());
        key(Qt::Key_Escape);
    }
}

// By keys: a waybill of W18 4 taken over with F9 beside a line of the invoice's own, the taken
// line deleted: "İrsaliye N" kept the waybill's number and F3 closed the waybill and deleted its
// stock movement. The number leaves the box with the line, and the save leaves the waybill open
// with its movement; the invoice stores its own line alone.
TEST_F(SatisPostingTest, TheTakenLineDeletedLeftItsWaybillInIrsaliyeNAndTheSaveClosedIt)
{
    addCustomer(db(), CustomerRow{QStringLiteral("M1")});
    post(DocumentKind::SalesWaybill, "202901", "M1", {{"W18", 4}});
    const double out = card("stok", "W18", "alc");
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("102901"), QStringLiteral("M1"));
    line("W8", "1", "1000");
    msgs.clear();
    msgs.answer({mbr::Yes, mbr::Yes});
    key(Qt::Key_F9);
    ASSERT_EQ(gridCodes(w), (QStringList{"W8 1", "W18 4"}));
    EXPECT_EQ(w->irsaliye()->text(), "202901-");
    EXPECT_EQ(w->irsaliyeTarih()->text(), "07.01.2015-");

    w->flex()->setCurrent(1, 0);
    msgs.clear();
    msgs.answer({mbr::Yes, mbr::No}); // the line deleted; no print
    key(Qt::Key_Delete);
    EXPECT_EQ(gridCodes(w), QStringList{"W8 1"});
    EXPECT_EQ(w->irsaliye()->text(), "");
    EXPECT_EQ(w->irsaliyeTarih()->text(), "");
    key(Qt::Key_F3);
    auto header = findByKey(db(), QStringLiteral("satis"), QStringLiteral("eno"), QStringLiteral("102901"));
    ASSERT_TRUE(header) << msgs.last().text.toStdString();
    EXPECT_EQ(header->text("IrsNo"), "");
    EXPECT_EQ(rowsOf("sathar", "102901"), 1);
    auto waybill = findByKey(db(), QStringLiteral("satirs"), QStringLiteral("eno"), QStringLiteral("202901"));
    EXPECT_EQ(waybill->text("FKes"), "H");
    EXPECT_EQ(rowsOf("stokhar", "IS202901"), 1);
    EXPECT_DOUBLE_EQ(card("stok", "W18", "alc"), out);
    w->close();
}

// By keys: an invoice of W18 under a footer rate of 10, F9 on a waybill of W8: the lines came
// in, and then F3, F5 and F4 each refused with "Farklı KDV Oranları Var": the document could be
// neither saved nor mended. The take-over is refused before it takes the line, naming F4; F4
// empties the rates, and the waybill is then taken and saved.
TEST_F(SatisPostingTest, F9UnderAFooterRateTookAWaybillOfAnotherRateAndNothingButEscLeftTheDocument)
{
    addCustomer(db(), CustomerRow{QStringLiteral("M2")});
    post(DocumentKind::SalesWaybill, "202902", "M2", {{"W8", 1}});
    setParameters({{"AIsk", "E"}});
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("102902"), QStringLiteral("M2"));
    line("W18", "1", "1000");
    key(Qt::Key_F4);
    firstFooterRate("10");
    ASSERT_EQ(w->alt(3)->text(), "100.00");

    msgs.clear();
    msgs.answer({mbr::Yes, mbr::Yes});
    key(Qt::Key_F9);
    EXPECT_EQ(msgs.last().text, QStringLiteral("202902 Numaralı İrsaliyenin Satırları Faturaya Farklı Bir KDV Oranı Getirir.\n"
                                               "Fatura Altı İskontosu Varken Aktarılamaz.\n\n"
                                               "İrsaliye Aktarılmadı; Önce <F4> İle Fatura Altı İskontolarını Siliniz."));
    EXPECT_EQ(gridCodes(w), QStringList{"W18 1"});
    EXPECT_EQ(w->irsaliye()->text(), "");
    EXPECT_EQ(w->alt(0)->text(), "10");
    EXPECT_EQ(focus(), w->flex());

    // F4 opens the rates (one rate among the lines): emptied, and left by Enter.
    key(Qt::Key_F4);
    ASSERT_EQ(focus(), w->alt(0));
    for (int i = 0; i < 3; ++i)
        key(Qt::Key_Return);
    EXPECT_EQ(w->alt(0)->text(), "");
    w->flex()->setCurrent(1, 0);
    msgs.clear();
    msgs.answer({mbr::Yes, mbr::Yes});
    key(Qt::Key_F9);
    EXPECT_EQ(gridCodes(w), (QStringList{"W18 1", "W8 1"}));
    EXPECT_EQ(w->irsaliye()->text(), "202902-");
    msgs.clear();
    msgs.answer(mbr::No);
    key(Qt::Key_F3);
    auto header = findByKey(db(), QStringLiteral("satis"), QStringLiteral("eno"), QStringLiteral("102902"));
    ASSERT_TRUE(header) << msgs.last().text.toStdString();
    EXPECT_EQ(header->text("IrsNo"), "202902-");
    EXPECT_EQ(findByKey(db(), QStringLiteral("satirs"), QStringLiteral("eno"), QStringLiteral("202902"))->text("FKes"), "E");
    w->close();
}

// A footer rate left standing over lines of two rates (a line of W8 typed after it): F4 only
// repeated the refusal, so the rates could not be emptied. F4 now asks, and Yes empties them;
// No keeps them. The invoice is then saved without footer discounts.
TEST_F(SatisPostingTest, F4CouldNotEmptyTheFooterRatesOverLinesOfSeveralRates)
{
    Satis *w = openFooterRates("1", "1000", QStringLiteral("102903"));
    firstFooterRate("10");
    line("W8", "1", "1000");
    ASSERT_EQ(w->alt(3)->text(), "200.00");

    msgs.clear();
    msgs.answer(mbr::No);
    key(Qt::Key_F4);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, differentVatRatesRefusal() + QStringLiteral("\n\n") + footerRatesEmptiedQuestion());
    EXPECT_EQ(msgs.last().style, 276);
    EXPECT_EQ(w->alt(0)->text(), "10");
    EXPECT_EQ(focus(), w->flex());

    msgs.clear();
    msgs.answer(mbr::Yes);
    key(Qt::Key_F4);
    EXPECT_EQ(w->alt(0)->text(), "");
    EXPECT_EQ(w->alt(3)->text(), "");
    EXPECT_EQ(w->text1(docbox::FooterDiscounts)->text(), "0.00");
    EXPECT_EQ(w->text1(docbox::SubTotal)->text(), "2,000.00");
    EXPECT_FALSE(w->alt(0)->isEnabled());
    EXPECT_EQ(focus(), w->flex());

    msgs.clear();
    msgs.answer(mbr::No);
    key(Qt::Key_F3);
    auto header = findByKey(db(), QStringLiteral("satis"), QStringLiteral("eno"), QStringLiteral("102903"));
    ASSERT_TRUE(header) << msgs.last().text.toStdString();
    EXPECT_EQ(header->value("isk1"), Value(0));
    EXPECT_DOUBLE_EQ(header->number("AIsk"), 0);
    w->close();
}

// Another workstation saved an invoice under the proposed number while this one typed its
// lines: F3 said "Bu Numarayla Kayıtlı Bir Belge Var. Kayıt Yapılamaz." and the number box stayed
// locked, so the lines could only be thrown away. The box opens to mend the number over the
// lines kept; Enter on the taken number refuses it again, Tab proposes a free one, and F3 saves
// under it.
TEST_F(SatisPostingTest, ANumberSavedElsewhereMeanwhileLeftItsBoxLockedAndTheLinesCouldOnlyBeThrownAway)
{
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("102904"), QStringLiteral("C1"));
    line("W18", "2", "10");
    line("W8", "1", "5");
    const std::vector<DocumentRow> lines = w->document().flex;
    post(DocumentKind::SalesInvoice, "102904", "C2", {{"W8", 1}}); // through another connection

    msgs.clear();
    key(Qt::Key_F3);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, numberTakenText() + QStringLiteral("\n\nK a y ı t   Y a p ı l a m a z."));
    EXPECT_TRUE(w->text1(0)->isEnabled());
    EXPECT_EQ(focus(), w->text1(0));
    EXPECT_EQ(w->text1(0)->selectedText(), "102904");
    EXPECT_EQ(w->document().flex, lines);

    msgs.clear();
    key(Qt::Key_Return);
    ASSERT_EQ(msgs.count(), 1);
    EXPECT_EQ(msgs.last().text, numberTakenText());
    EXPECT_EQ(focus(), w->text1(0));
    key(Qt::Key_Tab);
    const QString proposed = w->text1(0)->text().trimmed();
    EXPECT_NE(proposed, "102904");
    EXPECT_FALSE(headerExists("satis", proposed));
    key(Qt::Key_Return);
    EXPECT_EQ(focus(), w->flex());
    EXPECT_EQ(w->document().flex, lines) << "the mended number loads nothing over the lines";

    msgs.clear();
    msgs.answer(mbr::No);
    key(Qt::Key_F3);
    ASSERT_TRUE(headerExists("satis", proposed)) << msgs.last().text.toStdString();
    EXPECT_EQ(rowsOf("sathar", proposed), 2);
    EXPECT_EQ(rowsOf("sathar", "102904"), 1) << "the other workstation's invoice stays as it saved it";
    w->close();
}

// By keys: while another workstation saved an invoice under the number on screen, F3 rightly
// refused it but F5 printed it for this customer: two paper invoices of one number. F5 refuses it
// with the save's word, prints nothing, and opens the number box to mend over the lines kept.
TEST_F(SatisPostingTest, F5PrintedANumberAnotherWorkstationSavedMeanwhile)
{
    Satis *w = open(50);
    toGridAs(w, QStringLiteral("102905"), QStringLiteral("C1"));
    line("W18", "1", "1000");
    const std::vector<DocumentRow> lines = w->document().flex;
    post(DocumentKind::SalesInvoice, "102905", "C2", {{"W8", 1}}); // through another connection

    PrintRecorder recorder;
    installPrintSurface(&recorder);
    msgs.clear();
    msgs.setDefaultAnswer(mbr::Yes);
    key(Qt::Key_F5);
    ASSERT_EQ(msgs.count(), 1) << "no print question";
    EXPECT_EQ(msgs.last().text, numberTakenText());
    EXPECT_EQ(recorder.jobCount(), 0);
    EXPECT_EQ(focus(), w->text1(0));
    EXPECT_EQ(w->document().flex, lines);
    installPrintSurface(nullptr);
    w->close();
}

} // namespace
} // namespace melvork::test
