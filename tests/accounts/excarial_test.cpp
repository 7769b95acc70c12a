// The account card import `ExCariAl`, driven by keys, on workbooks written at test time.
#include "accountsfixture.h"

#include "accounts/accountimport.h"
#include "data/dberror.h"
#include "accounts/excarial.h"
#include "platform/folders.h"
#include "ui/windows.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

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

class ExCariAlTest : public AccountsTest
{
protected:
    ExCariAl *open()
    {
        ExCariAl *w = showWindow<ExCariAl>();
        activate(w);
        return w;
    }
    void press(QPushButton *b)
    {
        b->setFocus();
        key(Qt::Key_Space);
    }
    const QString path = importWorkbookPath();
};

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
    ASSERT_EQ(w->grid()->rowCount(), 7) << "the blank row adds no line";
    EXPECT_EQ(w->grid()->horizontalHeaderItem(13)->text(), QStringLiteral("Tip"));
    EXPECT_EQ(w->grid()->item(1, 0)->text(), QStringLiteral("  B2")) << "listed untrimmed";
    EXPECT_EQ(w->grid()->item(3, 0)->text(), QStringLiteral("CODE12345678")) << "listed whole";
    EXPECT_EQ(w->grid()->item(5, 0)->text(), QStringLiteral("1001"));

    msgs.answer({mbr::Yes, mbr::Ok, mbr::Ok, mbr::Ok});
    press(w->saveButton());
    ASSERT_EQ(msgs.count(), 4);
    EXPECT_EQ(msgs.boxes()[0].text, accountImportConfig().confirmQuestion);
    EXPECT_EQ(msgs.boxes()[0].style, 276);
    EXPECT_EQ(msgs.boxes()[1].text,
              QStringLiteral("A1 N o l u   M ü ş t e r i   K o d u   K a y ı t l ı.\n\nK a y ı t   O n a y l a n m ı y o r."));
    EXPECT_EQ(msgs.boxes()[1].style, 16);
    EXPECT_TRUE(msgs.boxes()[2].text.startsWith(QStringLiteral("mevcut N o l u")));
    EXPECT_EQ(msgs.boxes()[3].text, QStringLiteral(" 4 A d e t   M ü ş t e r i   K a r t ı   K a y d e d i l d i."));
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
    EXPECT_EQ(w->grid()->rowCount(), 7);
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
        EXPECT_EQ(w->grid()->rowCount(), 0) << c.what;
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
    EXPECT_EQ(w->grid()->rowCount(), 1);
}

TEST_F(ExCariAlTest, ASavingTheFileRefusesWritesNoCardAtAll)
{
    CardImportConfig config = accountImportConfig();
    const auto fill = config.fill;
    // The second card carries a kind the file cannot hold.
    config.fill = [fill](Recordset &card, const QStringList &line, const QString &code) {
        fill(card, line, code);
        if (code == QStringLiteral("K2"))
            card.setValue(QStringLiteral("drm"), QStringLiteral("uzun"));
    };
    const QList<QStringList> lines = {{QStringLiteral("K1")}, {QStringLiteral("K2")}, {QStringLiteral("K3")}};
    const ImportPlan plan = planImport(*company.db, config, lines);
    EXPECT_EQ(plan.added.size(), 3);
    EXPECT_THROW(writeImport(*company.db, config, lines, plan), DbError);
    EXPECT_EQ(accountCount(), 0);
}
