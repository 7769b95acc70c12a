// The text page: placement on the 66 × 136 grid, the bytes of rapor.prn (code page 1254 and the
// printer's control characters), its safe replacement, and the text printer run with an
// argument list.
#include "platform/printsystem.h"
#include "platform/textpage.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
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
