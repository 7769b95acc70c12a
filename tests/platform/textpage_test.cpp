// The text page: placement on the 66 × 136 grid, the bytes of rapor.prn (code page 1254 and the
// printer's control characters), its safe replacement, and the text printer run with an
// argument list, waited for with the windows drawn.
#include "platform/printsystem.h"
#include "platform/textpage.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace melvork;

namespace {

QByteArray bytesOf(std::initializer_list<int> codes)
{
    QByteArray b;
    for (int c : codes)
        b.append(char(c));
    return b;
}

QByteArray blanks(int n)
{
    return QByteArray(n, ' ');
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeScript(const QString &path, const QByteArray &body)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write("#!/bin/sh\n" + body);
    f.close();
    return f.setPermissions(f.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
}


// Whether a process runs (a process that ended but was not yet reaped does not).
bool running(qint64 pid)
{
    const QByteArray stat = readAll(QStringLiteral("/proc/%1/stat").arg(pid));
    const qsizetype end = stat.lastIndexOf(')');
    return end >= 0 && end + 2 < stat.size() && stat.at(end + 2) != 'Z' && stat.at(end + 2) != 'X';
}

// A folder holding a text page, "rapor.prn", and an empty "bin" folder for a stand-in lp.
struct PageAndBin
{
    QTemporaryDir dir;
    QString page = dir.filePath(QStringLiteral("rapor.prn"));
    QString bin = dir.filePath(QStringLiteral("bin"));
    bool ready() { return dir.isValid() && writeTextPageFile(page, "x\r\n").ok && QDir().mkpath(bin); }
};

// Sets PATH for one test and puts it back afterwards.
class PathGuard
{
public:
    explicit PathGuard(const QString &path) : saved_(qgetenv("PATH")) { qputenv("PATH", path.toLocal8Bit()); }
    ~PathGuard() { qputenv("PATH", saved_); }

private:
    QByteArray saved_;
};

} // namespace

TEST(TextPage, PlacementOverwritesWithinTheGrid)
{
    TextPage page;
    EXPECT_EQ(page.line(1), QString(136, QLatin1Char(' ')));
    page.place(1, 130, QStringLiteral("ABCDEFGHIJ"));         // cut after column 136
    page.place(2, 137, QStringLiteral("X"));                  // outside: nothing
    page.place(2, 0, QStringLiteral("X"));
    page.place(0, 1, QStringLiteral("X"));
    page.place(67, 1, QStringLiteral("X"));
    page.place(3, 10, QStringLiteral("1111111111"));
    page.place(3, 14, QStringLiteral("22"));                  // the later value wins the overlap
    page.place(4, 1, QStringLiteral("Müşteri"), 3);           // only count characters
    page.place(4, 20, QStringLiteral("boş"), 0);
    EXPECT_EQ(page.line(1).mid(129), QStringLiteral("ABCDEFG"));
    EXPECT_EQ(page.line(2), QString(136, QLatin1Char(' ')));
    EXPECT_EQ(page.line(3).mid(9, 10), QStringLiteral("1111221111"));
    EXPECT_EQ(page.line(4).left(4), QStringLiteral("Müş "));
    EXPECT_EQ(page.line(4).trimmed(), QStringLiteral("Müş"));
    for (int i = 1; i <= TextPage::kLines; ++i)
        EXPECT_EQ(page.line(i).size(), 136);

    page.setLine(5, QString(140, QLatin1Char('x')));
    EXPECT_EQ(page.line(5), QString(136, QLatin1Char('x')));
    page.clear(4);
    EXPECT_EQ(page.line(3), QString(136, QLatin1Char(' ')));
    EXPECT_EQ(page.line(5), QString(136, QLatin1Char('x'))); // past the cleared lines
}

TEST(TextPage, FileIsByteExactInCodePage1254)
{
    TextPage page;
    // Lower-case Turkish letters go out in the code page; the capitals too when they are given.
    page.place(1, 1, QStringLiteral("ığüşöç İŞĞ"));
    page.place(2, 135, QStringLiteral("Çİ"));
    page.place(3, 1, QStringLiteral("€5"));
    page.place(3, 4, QStringLiteral("中")); // no such letter in the code page

    const QByteArray normal = page.toPrn(3, false);
    QByteArray expected = bytesOf({0xFD, 0xF0, 0xFC, 0xFE, 0xF6, 0xE7, ' ', 0xDD, 0xDE, 0xD0}) +
                          blanks(126) + "\r\n" + blanks(134) + bytesOf({0xC7, 0xDD}) + "\r\n" +
                          bytesOf({0x80, '5', ' ', '?'}) + blanks(132) + "\r\n";
    EXPECT_EQ(normal, expected);
    EXPECT_EQ(normal.size(), 3 * 138);
    EXPECT_FALSE(normal.contains(char(15)));
    EXPECT_FALSE(normal.contains(char(18)));

    // Condensed: the first byte switches condensed print on and takes line 1's last place; the
    // last line ends with the switch back before its line end.
    const QByteArray condensed = page.toPrn(3, true);
    EXPECT_EQ(condensed.size(), 3 * 138 + 1);
    EXPECT_EQ(condensed.left(11), bytesOf({15, 0xFD, 0xF0, 0xFC, 0xFE, 0xF6, 0xE7, ' ', 0xDD, 0xDE, 0xD0}));
    EXPECT_EQ(condensed.mid(136, 2), QByteArray("\r\n"));
    EXPECT_EQ(condensed.right(3), bytesOf({18, '\r', '\n'}));
    EXPECT_EQ(condensed.mid(138, 138), expected.mid(138, 138)); // line 2 as in normal pitch

    // Lines past the page length, and past 66, are not written.
    page.place(10, 1, QStringLiteral("gizli"));
    EXPECT_FALSE(page.toPrn(9, false).contains("gizli"));
    EXPECT_TRUE(page.toPrn(0, false).isEmpty());
    EXPECT_EQ(page.toPrn(70, false).size(), 66 * 138);
    const QByteArray longCondensed = page.toPrn(70, true);
    EXPECT_EQ(longCondensed.size(), 66 * 138); // line 70, which would carry the switch back, does not exist
    EXPECT_EQ(longCondensed.at(0), char(15));
    EXPECT_FALSE(longCondensed.contains(char(18)));
    // A page of 72 lines writes them all, the switch back on its last.
    TextPage form(72);
    form.place(72, 1, QStringLiteral("son"));
    const QByteArray longForm = form.toPrn(72, true);
    EXPECT_EQ(longForm.size(), 72 * 138 + 1);
    EXPECT_TRUE(longForm.contains("son"));
    EXPECT_EQ(longForm.right(3), bytesOf({18, '\r', '\n'}));
    const QByteArray oneLine = page.toPrn(1, true);
    EXPECT_EQ(oneLine.size(), 139);
    EXPECT_EQ(oneLine.right(3), bytesOf({18, '\r', '\n'}));

    EXPECT_EQ(fromCodePage1254(bytesOf({0xDD, 0xFD, 0xDE, 0xFE, 0xD0, 0xF0})), QStringLiteral("İıŞşĞğ"));
    EXPECT_EQ(toCodePage1254(QString(QChar(kFormFeed))), bytesOf({12}));
}

TEST(TextPage, RewritingThePageLeavesAReaderWithTheOldPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("rapor.prn"));
    ASSERT_TRUE(writeTextPageFile(path, "ilk sayfa\r\n"));

    QFile reader(path); // a text printer still reading the first page
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    ASSERT_TRUE(writeTextPageFile(path, "ikinci sayfa\r\n"));
    EXPECT_EQ(reader.readAll(), QByteArray("ilk sayfa\r\n"));
    EXPECT_EQ(readAll(path), QByteArray("ikinci sayfa\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("rapor.prn")});

    const PrintResult bad = writeTextPageFile(dir.filePath(QStringLiteral("yok/rapor.prn")), "x");
    EXPECT_FALSE(bad);
    EXPECT_TRUE(bad.message.contains(QStringLiteral("yok/rapor.prn")));
}

// The parameter folder's program gets the page's path as one argument, and it has printed the
// page by the time the print answers: it is waited for (it was started and left to run, so a
// page said printed might not be).
TEST(TextPrinter, ParamFolderProgramGetsThePathAsOneArgument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A parameter folder whose path has blanks, quotes and a semicolon: a shell would split it.
    const QString param = dir.filePath(QStringLiteral("Melvork data 'tek' \"çift\"; x"));
    ASSERT_TRUE(QDir().mkpath(param));
    const QString out = dir.filePath(QStringLiteral("args.txt"));
    ASSERT_TRUE(writeScript(QDir(param).filePath(QStringLiteral("xprn")),
                            "out='" + out.toLocal8Bit() + "'\n"
                            "echo \"$#\" > \"$out\"\n"
                            "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> \"$out\"; done\n"
                            "cat \"$1\" >> \"$out\"\n"
                            "echo '<end>' >> \"$out\"\n"));

    TextPage page;
    page.place(1, 1, QStringLiteral("FATURA"));
    const PrintResult r = printTextPage(param, page.toPrn(1, false));
    ASSERT_TRUE(r) << r.message.toStdString();

    const QString prn = QDir(param).filePath(QStringLiteral("rapor.prn"));
    EXPECT_EQ(readAll(out), "1\n[" + prn.toLocal8Bit() + "]\n" + page.toPrn(1, false) + "<end>\n");
}

TEST(TextPrinter, WithoutItsProgramThePageGoesToLpRaw)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString param = dir.filePath(QStringLiteral("veri klasörü"));
    ASSERT_TRUE(QDir().mkpath(param));
    const QString page = QDir(param).filePath(QStringLiteral("rapor.prn"));
    ASSERT_TRUE(writeTextPageFile(page, "x\r\n"));

    const TextPrintCommand cmd = textPrintCommand(param, page);
    EXPECT_EQ(cmd.program, QStringLiteral("lp"));
    EXPECT_EQ(cmd.arguments, (QStringList{QStringLiteral("-t"), QStringLiteral("Melvork"), QStringLiteral("-o"),
                                          QStringLiteral("raw"), page}));

    // A stand-in lp on PATH records what it was given.
    const QString bin = dir.filePath(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString out = dir.filePath(QStringLiteral("lp.txt"));
    ASSERT_TRUE(writeScript(QDir(bin).filePath(QStringLiteral("lp")),
                            "for a in \"$@\"; do printf '[%s]\\n' \"$a\" >> '" + out.toLocal8Bit() + "'; done\n"));
    {
        // The page goes to the printer the print system named, as a job named after it.
        ScriptedPrintSystem system(QStringLiteral("Nokta Vuruşlu"));
        PrintSystemGuard guard(&system);
        const PrintJobName job(QStringLiteral("İrsaliye 100000002"));
        PathGuard path(bin);
        const PrintResult r = runTextPrinter(param, page);
        ASSERT_TRUE(r) << r.message.toStdString();
    }
    EXPECT_EQ(readAll(out), "[-d]\n[Nokta Vuruşlu]\n[-t]\n[İrsaliye 100000002]\n[-o]\n[raw]\n[" +
                                page.toLocal8Bit() + "]\n");
}

TEST(TextPrinter, FailuresToStartOrToQueueAreReported)
{
    PageAndBin folders;
    ASSERT_TRUE(folders.ready());
    const QTemporaryDir &dir = folders.dir;
    const QString &page = folders.page, &bin = folders.bin;
    ScriptedPrintSystem system;
    PrintSystemGuard guard(&system);

    {
        // No lp at all.
        PathGuard path(bin);
        const PrintResult r = runTextPrinter(dir.path(), page);
        EXPECT_FALSE(r);
        EXPECT_TRUE(r.message.contains(QStringLiteral("lp"))) << r.message.toStdString();
    }
    {
        // lp that refuses the page: its own words reach the user.
        ASSERT_TRUE(writeScript(QDir(bin).filePath(QStringLiteral("lp")),
                                "echo 'lp: Error - no default destination available.' >&2\nexit 1\n"));
        PathGuard path(bin);
        const PrintResult r = runTextPrinter(dir.path(), page);
        EXPECT_FALSE(r);
        EXPECT_TRUE(r.message.contains(QStringLiteral("no default destination"))) << r.message.toStdString();
    }
    {
        // An xprn that is there but cannot be run.
        QFile xprn(dir.filePath(QStringLiteral("xprn")));
        ASSERT_TRUE(xprn.open(QIODevice::WriteOnly));
        xprn.write("not a program");
        xprn.close();
        ASSERT_TRUE(xprn.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        const PrintResult r = runTextPrinter(dir.path(), page);
        EXPECT_FALSE(r);
        EXPECT_TRUE(r.message.contains(QStringLiteral("xprn"))) << r.message.toStdString();
    }
}

// lp's "No default destination" stood in English under a Turkish line that named no cause.
TEST(TextPrinter, LpFailureIsWordedInTurkish)
{
    PageAndBin folders;
    ASSERT_TRUE(folders.ready());
    const QTemporaryDir &dir = folders.dir;
    const QString &page = folders.page, &bin = folders.bin;
    const QString ran = dir.filePath(QStringLiteral("lp-ran"));
    const QByteArray lpText = "lp: Error - The printer or class is not accepting jobs.";
    ASSERT_TRUE(writeScript(QDir(bin).filePath(QStringLiteral("lp")),
                        ": > '" + ran.toLocal8Bit() + "'\necho '" + lpText + "' >&2\nexit 1\n"));
    PathGuard path(bin);
    const PrintJobName job(QStringLiteral("Fatura 100000002"));

    struct Case
    {
        const char *name;
        PrinterAnswer before;             // the check before lp
        std::optional<PrinterAnswer> now; // the print system after lp failed
        bool lpRuns;
        QString says;
    } cases[] = {
        {"refused before lp", PrinterAnswer{PrinterRefusal::NotAccepting, QStringLiteral("Nokta"), QString(), 0}, std::nullopt,
         false, QStringLiteral("\"Nokta\" yazıcısı iş kabul etmiyor; belge yazdırılmadı.")},
        {"refused by the time lp ran", PrinterAnswer{PrinterRefusal::None, QStringLiteral("Nokta"), QString(), 0},
         PrinterAnswer{PrinterRefusal::NotAccepting, QStringLiteral("Nokta"), QString(), 0}, true,
         QStringLiteral("\"Nokta\" yazıcısı iş kabul etmiyor; belge yazdırılmadı.")},
        {"lp alone refused", PrinterAnswer{PrinterRefusal::None, QStringLiteral("Nokta"), QString(), 0}, std::nullopt,
         true, QStringLiteral("\"Nokta\" yazıcısı metin sayfasını kabul etmedi; sayfa yazdırılmadı.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(ran);
        // A stand-in whose answer changes once lp has run.
        class Changing : public ScriptedPrintSystem
        {
        public:
            Changing(const PrinterAnswer &before, const std::optional<PrinterAnswer> &now, const QString &ran)
                : before_(before), now_(now), ran_(ran)
            {
            }
            PrinterAnswer defaultPrinter() override
            {
                return QFile::exists(ran_) && now_ ? *now_ : before_;
            }

        private:
            PrinterAnswer before_;
            std::optional<PrinterAnswer> now_;
            QString ran_;
        } system(c.before, c.now, ran);
        PrintSystemGuard guard(&system);
        const PrintResult r = runTextPrinter(dir.path(), page);
        EXPECT_FALSE(r);
        EXPECT_EQ(QFile::exists(ran), c.lpRuns);
        EXPECT_TRUE(r.message.startsWith(c.says)) << r.message.toStdString();
        if (c.lpRuns) {
            EXPECT_TRUE(r.message.endsWith(QStringLiteral("\n\nlp: Error - The printer or class is not accepting jobs.")))
                << r.message.toStdString();
        }
    }
}

// lp's failure was shown as "lp: <lp's own path>: Quota limit reached.": lp names itself before
// its words (by the path it was run by, or as "lp"), and the message named it again. Its words
// stand once, after one "lp: ".
TEST(TextPrinter, LpsFailureShowsItsOwnWordsOnceWithoutADoubledPrefix)
{
    PageAndBin folders;
    ASSERT_TRUE(folders.ready());
    const QTemporaryDir &dir = folders.dir;
    const QString &page = folders.page, &bin = folders.bin;
    ScriptedPrintSystem system(QStringLiteral("Nokta"));
    PrintSystemGuard guard(&system);
    PathGuard path(bin);
    const struct
    {
        const char *what;
        QByteArray says; // lp's lines on its error output
        QString shown;   // what the message ends with
    } cases[] = {
        {"named by its path", "echo \"$0: Quota limit reached.\" >&2", QStringLiteral("\n\nlp: Quota limit reached.")},
        {"named as lp", "echo 'lp: Error - no default destination available.' >&2",
         QStringLiteral("\n\nlp: Error - no default destination available.")},
        {"two lines", "echo \"$0: Quota limit reached.\" >&2\necho \"$0: Unable to print.\" >&2",
         QStringLiteral("\n\nlp: Quota limit reached.\nUnable to print.")},
        {"words of its own", "echo 'Kota doldu.' >&2", QStringLiteral("\n\nlp: Kota doldu.")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(writeScript(QDir(bin).filePath(QStringLiteral("lp")), c.says + "\nexit 1\n"));
        const PrintResult r = runTextPrinter(dir.path(), page);
        EXPECT_FALSE(r);
        EXPECT_TRUE(r.message.startsWith(QStringLiteral("\"Nokta\" yazıcısı metin sayfasını kabul etmedi; sayfa yazdırılmadı.")))
            << r.message.toStdString();
        EXPECT_TRUE(r.message.endsWith(c.shown)) << r.message.toStdString();
        EXPECT_EQ(r.message.count(QStringLiteral("lp:")), 1) << r.message.toStdString();
        EXPECT_FALSE(r.message.contains(bin)) << r.message.toStdString();
    }
}

// The parameter folder's program was started and never looked at again: one that relayed lp's
// "The printer or class does not exist.", one that never ended and one that could not run all
// left the page unprinted while the print said nothing. Each is now a failure in Turkish naming
// the program, with its own words below; one that does not end in time is stopped together with
// what it started, so nothing prints after the user was told it did not.
TEST(TextPrinter, AFailingParamFolderProgramWasTakenForPrinted)
{
    PageAndBin folders;
    ASSERT_TRUE(folders.ready());
    const QTemporaryDir &dir = folders.dir;
    const QString &page = folders.page;
    const QString xprn = dir.filePath(QStringLiteral("xprn"));
    const QString child = dir.filePath(QStringLiteral("child.pid"));
    const QString named = QStringLiteral("Yazıcıya gönderilemedi: \"%1\" ").arg(xprn);
    const struct
    {
        const char *what;
        QByteArray body; // empty: a file that is not a program
        QString message;
    } cases[] = {
        {"lp's words, exit 1", "echo 'lp: Error - The printer or class does not exist.' >&2\nexit 1\n",
         named + QStringLiteral("hata ile bitti (çıkış kodu 1); sayfa yazdırılmadı.\n\n"
                                "lp: Error - The printer or class does not exist.")},
        {"words on its output, exit 3", "echo 'Kağıt bitti.'\nexit 3\n",
         named + QStringLiteral("hata ile bitti (çıkış kodu 3); sayfa yazdırılmadı.\n\nKağıt bitti.")},
        {"never ends", "sleep 60 &\necho $! > '" + child.toLocal8Bit() + "'\nwait\n",
         named + QStringLiteral("0.3 saniye içinde bitmedi ve durduruldu; sayfa yazdırılmadı.")},
        {"killed", "kill -9 $$\n", named + QStringLiteral("beklenmedik biçimde sonlandı; sayfa yazdırılmadı.")},
        {"not a program", {}, named + QStringLiteral("başlatılamadı; sayfa yazdırılmadı.\n")},
    };
    // The print system is not asked for the parameter folder's program.
    ScriptedPrintSystem system;
    system.answer(PrinterAnswer{PrinterRefusal::NoService, QString(), QString(), 0});
    PrintSystemGuard guard(&system);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(xprn);
        if (c.body.isEmpty()) {
            QFile f(xprn);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("lp -o raw \"$1\"\n");
            f.close();
            ASSERT_TRUE(f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        } else {
            ASSERT_TRUE(writeScript(xprn, c.body));
        }
        QElapsedTimer t;
        t.start();
        const PrintResult r = runTextPrinter(dir.path(), page, 300);
        EXPECT_LT(t.elapsed(), 10000);
        EXPECT_FALSE(r);
        EXPECT_TRUE(r.message.startsWith(c.message)) << r.message.toStdString();
        if (!c.body.isEmpty()) {
            EXPECT_EQ(r.message, c.message);
        }
    }
    // What the program that never ended started is stopped too.
    bool ok = false;
    const qint64 sleeper = readAll(child).trimmed().toLongLong(&ok);
    ASSERT_TRUE(ok && sleeper > 0);
    QElapsedTimer t;
    t.start();
    while (running(sleeper) && t.elapsed() < 5000)
        QThread::msleep(20);
    EXPECT_FALSE(running(sleeper)) << "the program's child still runs";
}

// A command that wrote 400 lines as it failed gave a message of 403 lines, a box taller than
// the screen with its button off it. The message keeps the command's last words, the lines
// nearest the failure, with a line saying how many earlier ones were left out, and a line that
// runs on and on is cut.
TEST(TextPrinter, AFailingCommandsManyWordsMadeABoxTallerThanTheScreen)
{
    PageAndBin folders;
    ASSERT_TRUE(folders.ready());
    const QTemporaryDir &dir = folders.dir;
    const QString xprn = dir.filePath(QStringLiteral("xprn"));
    const QString lp = QDir(folders.bin).filePath(QStringLiteral("lp"));
    const QByteArray fourHundred = "i=1; while [ $i -le 400 ]; do echo \"Hata satırı $i.\"; i=$((i+1)); done";
    const struct
    {
        const char *what;
        bool ownProgram; // the parameter folder's xprn, else lp
        QByteArray body;
        QString start;             // how the message begins
        QStringList shown;         // the command's lines as the message ends with them
    } cases[] = {
        {"xprn, 400 lines on its error output", true, fourHundred + " >&2\nexit 1\n",
         QStringLiteral("Yazıcıya gönderilemedi: \"%1\" hata ile bitti (çıkış kodu 1)").arg(xprn), {}},
        {"xprn, 400 lines on its output", true, fourHundred + "\nexit 2\n",
         QStringLiteral("Yazıcıya gönderilemedi: \"%1\" hata ile bitti (çıkış kodu 2)").arg(xprn), {}},
        {"lp, 400 lines", false, fourHundred + " >&2\nexit 1\n",
         QStringLiteral("\"Nokta\" yazıcısı metin sayfasını kabul etmedi; sayfa yazdırılmadı."), {}},
        {"xprn, one line of 14,000 characters", true,
         "i=1; while [ $i -le 1000 ]; do printf 'Kağıt yok 123 ' >&2; i=$((i+1)); done\necho >&2\n"
         "echo 'Son satır.' >&2\nexit 1\n",
         QStringLiteral("Yazıcıya gönderilemedi: \"%1\" hata ile bitti (çıkış kodu 1)").arg(xprn),
         {QString(QStringLiteral("Kağıt yok 123 ").repeated(12)).left(157) + QStringLiteral("..."),
          QStringLiteral("Son satır.")}},
    };
    ScriptedPrintSystem system(QStringLiteral("Nokta"));
    PrintSystemGuard guard(&system);
    PathGuard path(folders.bin);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(xprn);
        ASSERT_TRUE(writeScript(c.ownProgram ? xprn : lp, c.body));
        const PrintResult r = runTextPrinter(dir.path(), folders.page);
        EXPECT_FALSE(r);
        EXPECT_TRUE(r.message.startsWith(c.start)) << r.message.toStdString();
        const QStringList lines = r.message.split(u'\n');
        EXPECT_LE(lines.size(), 25) << r.message.toStdString();
        EXPECT_LE(r.message.size(), 2500);
        if (c.shown.isEmpty()) {
            // Lines 381 to 400, the left-out ones told above them.
            QStringList last;
            for (int i = 381; i <= 400; ++i)
                last << QStringLiteral("Hata satırı %1.").arg(i);
            if (!c.ownProgram)
                last.first().prepend(QStringLiteral("lp: "));
            EXPECT_EQ(lines.mid(lines.size() - 21),
                      QStringList{QStringLiteral("(Önceki 380 satır gösterilmedi.)")} + last);
        } else {
            EXPECT_EQ(lines.mid(lines.size() - c.shown.size()), c.shown);
        }
    }
}

namespace {

// A window that counts how often it is drawn, with a box to type into.
class CountedWindow : public QWidget
{
public:
    CountedWindow()
    {
        resize(400, 200);
        box = new QLineEdit(this);
        box->move(20, 20);
    }
    int paints = 0;
    QLineEdit *box;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

// The notice the program shows while it waits, when one is on the screen.
QLabel *shownNotice()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *label = qobject_cast<QLabel *>(w); label && label->isVisible() && label->text() == kSendingToPrinter)
            return label;
    return nullptr;
}

} // namespace

// The print command was waited for on the window's own thread: a command of a few seconds froze
// the window that long, the answered question box still drawn on it, nothing said that the
// program waited, and what was typed meanwhile went to the document afterwards. The window is
// drawn throughout under the busy cursor and a notice, takes no keys and does not close, a
// second page asked for meanwhile is turned away, and the page is printed when the command ends.
TEST(TextPrinter, WaitingForThePrintCommandFrozeTheWindow)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString param = dir.path();
    const QString runs = dir.filePath(QStringLiteral("runs"));
    const QString printed = dir.filePath(QStringLiteral("printed"));
    ASSERT_TRUE(writeScript(dir.filePath(QStringLiteral("xprn")),
                            "echo run >> '" + runs.toLocal8Bit() + "'\nsleep 2\ncp \"$1\" '" +
                                printed.toLocal8Bit() + "'\n"));
    TextPage page(3);
    page.place(1, 1, QStringLiteral("SATIŞ FATURASI"));
    const QByteArray bytes = page.toPrn(3, false);

    CountedWindow window;
    window.show();
    window.activateWindow();
    window.box->setFocus();
    QApplication::processEvents();

    // Meanwhile: the window is asked to draw itself every 50 ms; after a second what the user
    // sees is noted, keys are typed, the window is asked to close and a second page to print.
    QTimer redraw;
    QObject::connect(&redraw, &QTimer::timeout, &window, [&] { window.update(); });
    redraw.start(50);
    int paintsBefore = 0, paintsDuring = 0;
    bool busyCursor = false, noticeShown = false, closed = true;
    PrintResult second = PrintResult::success();
    QTimer::singleShot(0, &window, [&] { paintsBefore = window.paints; });
    QTimer::singleShot(1000, &window, [&] {
        paintsDuring = window.paints - paintsBefore;
        busyCursor = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        noticeShown = shownNotice() != nullptr;
        QTest::keyClicks(window.box, QStringLiteral("12"));
        QTest::keyClick(window.box, Qt::Key_Return);
        closed = window.close();
        second = printTextPage(param, "ikinci sayfa\r\n");
    });

    QElapsedTimer t;
    t.start();
    const PrintResult r = printTextPage(param, bytes);
    const qint64 took = t.elapsed();
    redraw.stop();

    ASSERT_TRUE(r) << r.message.toStdString();
    EXPECT_GE(took, 2000) << "the command was waited for";
    EXPECT_EQ(readAll(printed), bytes) << "the page was printed when the command ended";
    EXPECT_GE(paintsDuring, 10) << "the window was not drawn while the command ran";
    EXPECT_TRUE(busyCursor);
    EXPECT_TRUE(noticeShown);
    EXPECT_EQ(window.box->text(), QString()) << "keys typed during the wait reached the window";
    EXPECT_FALSE(closed);
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(second);
    EXPECT_EQ(second.message,
              QStringLiteral("Yazıcıya gönderilemedi: önceki sayfa daha gönderiliyor; sayfa yazdırılmadı."));
    EXPECT_EQ(readAll(runs), "run\n") << "the command ran once";
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("rapor.prn"))), bytes);
    // Once it is over the cursor, the keys and the window are the user's again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(shownNotice(), nullptr);
    QTest::keyClicks(window.box, QStringLiteral("34"));
    EXPECT_EQ(window.box->text(), QStringLiteral("34"));
    EXPECT_TRUE(window.close());
}
