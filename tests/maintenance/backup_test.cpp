/*
 * Checks that a company backup is a whole, consistent copy, or else a reported failure that leaves
 * no run folder behind. Most tests call backupCompany on a temporary company with a fixed moment,
 * then list the folders it made, or copy the snapshot into an empty folder and open it as a
 * company. Interruption is tried with forked children killed at random delays, and competition
 * with file locks and a second SQLite connection that stand for another program. The last tests
 * drive the same backup through the Devir window in mode 4, with the message box answers queued
 * before the window opens.
 */
#include "common/child.h"
#include "common/mainwindowstandin.h"
#include "common/postingrows.h"
#include "common/tempcompany.h"
#include "data/collation.h"
#include "data/tables.h"
#include "maintenance/backup.h"
#include "maintenance/devir.h"
#include "platform/messages.h"
#include "stock/labels.h"
#include "ui/menulock.h"
#include "ui/windows.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <unistd.h>

using namespace melvork;
using namespace melvork::maintenance;

namespace {

// Fixed so that run folder names can be written out: 13122026_0945. The 20 seconds matter: adding
// 30 or 35 stays within minute 09:45, adding 60 or 120 gives 09:46 and 09:47.
const QDateTime kBackupMoment(QDate(2026, 12, 13), QTime(9, 45, 20));

QStringList backupTableNames()
{
    QStringList names;
    for (const TableDecl &t : companyTables())
        names << t.name;
    return names;
}

// The child: forks one backup of the company per "backup" line (test::forkOnEachLine).
// Arguments: the company folder, the backup folder, the code.
int backupRuns(const QStringList &args)
{
    // value() gives an empty text for a missing argument, where indexing would go out of range.
    const QString folder = args.value(0), root = args.value(1), code = args.value(2);
    openCompanyDatabase(folder).reset(); // the collation's data loaded once, before any fork
    return test::forkOnEachLine([&](const QStringList &) {
        // Opened inside the callback, so each backup has a connection of its own; an SQLite
        // connection must not be carried across a fork.
        auto db = openCompanyDatabase(folder);
        return backupCompany(*db, folder, root, code, kBackupMoment).ok;
    });
}

// Registered during static initialisation, before any test runs. The name must be the one the
// ChildSession below is started with.
const bool backupRunsRegistered = test::registerChild("backup-runs", backupRuns, false);

// An open-file-description lock on a whole file, as another program would hold it; the file's
// descriptor, closed to let go.
int lockAsAnotherProgram(const QString &path, short type)
{
    // A write lock needs a descriptor open for writing. Without O_CREAT the file must already
    // exist, so callers lock only files that a backup or the test has made.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
    // Zeroed fields are needed: start 0 with length 0 means the whole file however it grows, and
    // l_pid must be 0 for this kind of lock.
    struct flock fl = {};
    fl.l_type = type;
    fl.l_whence = SEEK_SET;
    // Such a lock belongs to the open file, not to the process, so it also conflicts with locks
    // this same process takes through another descriptor. An ordinary fcntl lock would not, and
    // the test could not play the other program. The call fails at once instead of waiting.
    EXPECT_EQ(::fcntl(fd, F_OFD_SETLK, &fl), 0) << qPrintable(path);
    return fd;
}

// Whether the file is a database whose pages and indexes check out.
bool wholeDatabase(const QString &path)
{
    sqlite3 *db = nullptr;
    bool ok = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    // A collation belongs to the connection, not to the database file, so every raw connection has
    // to register it before using tables that need it.
    registerTurkishCollation(db);
    sqlite3_stmt *st = nullptr;
    // The chain stops at the first failure, leaving st null, which finalize accepts. A database
    // without faults answers with the single row "ok"; otherwise the first row describes a
    // problem.
    ok = ok && sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK
         && sqlite3_step(st) == SQLITE_ROW
         && QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st, 0))) == "ok";
    // The statement goes first: sqlite3_close refuses to close a connection that still has one.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return ok;
}

} // namespace

struct BackupFixture : ::testing::Test
{
    // Members are initialised in this order: folder reads the global data folder only after the
    // temporary company has been constructed.
    test::TempCompany company;
    QString folder = g().dataFolder.trimmed();

    void SetUp() override
    {
        // The only account card at the start; tests count the rows of cari and rely on this being
        // row 1.
        test::addCard(*company.db, QStringLiteral("cari"), QStringLiteral("C1"), QStringLiteral("Ali"), 900, 400);
        test::addCard(*company.db, QStringLiteral("stok"), QStringLiteral("S1"), QStringLiteral("Vida"), 120, 45);
        test::addCard(*company.db, QStringLiteral("personel"), QStringLiteral("P1"), QStringLiteral("Ayşe"), 0, 0);
        QFile ini(labelSettingsPath(folder));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("3\n8\n1\n1\n2000\n1500\n24\n");
    }

    BackupResult backUp(const QDateTime &when = kBackupMoment)
    {
        return backupCompany(*company.db, folder, backupFolder(), g().companyCode.trimmed(), when);
    }

    // The snapshot put back by hand as a company: copied into a folder as sirket.db.
    std::shared_ptr<Database> restored(const QString &runFolder, QTemporaryDir &into)
    {
        // QFile::copy does not overwrite, so each restored snapshot needs an empty folder of its
        // own. The caller owns that folder and must keep it alive as long as the returned
        // database.
        EXPECT_TRUE(QFile::copy(joinPath(runFolder, kBackupFileName), companyDbPath(into.path())));
        return openCompanyDatabase(into.path());
    }
};

TEST(BackupStamp, DayMonthYearHourMinute)
{
    // Seconds are dropped, not rounded: 09:45:59 is still 0945.
    EXPECT_EQ(backupStamp(QDateTime(QDate(2026, 12, 13), QTime(9, 45, 59))), QStringLiteral("13122026_0945"));
    EXPECT_EQ(backupStamp(QDateTime(QDate(2027, 1, 2), QTime(23, 5))), QStringLiteral("02012027_2305"));
}

TEST_F(BackupFixture, FirstBackupMakesBothFoldersAndRestoresAsTheSameCompany)
{
    ASSERT_FALSE(QFileInfo::exists(joinPath(backupFolder(), QStringLiteral("F01"))));
    const BackupResult r = backUp();
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    EXPECT_EQ(r.runFolder, joinPath(backupFolder(), QStringLiteral("F01"), QStringLiteral("13122026_0945")));
    // The exact list also shows that no temporary copy or journal stays beside the snapshot.
    EXPECT_EQ(QDir(r.runFolder).entryList(QDir::Files), (QStringList{QStringLiteral("barkod.ini"), kBackupFileName}));

    QFile ini(joinPath(r.runFolder, QStringLiteral("barkod.ini")));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll(), QByteArray("3\n8\n1\n1\n2000\n1500\n24\n"));

    QTemporaryDir into;
    auto copy = restored(r.runFolder, into);
    EXPECT_EQ(copy->integrityCheck(), QStringLiteral("ok"));
    const QStringList tables = backupTableNames();
    // Checked one by one first, so that a missing table is reported by name rather than as a
    // difference between two long dumps.
    for (const QString &t : tables)
        EXPECT_TRUE(copy->hasTable(t)) << qPrintable(t);
    EXPECT_EQ(test::dumpTables(*copy, tables), test::dumpTables(*company.db, tables));
}

TEST_F(BackupFixture, RunsOfOneMinuteGetFoldersOfTheirOwn)
{
    const BackupResult first = backUp();
    ASSERT_TRUE(first.ok);
    test::addCard(*company.db, QStringLiteral("cari"), QStringLiteral("C2"), QStringLiteral("Veli"), 10, 0);
    // 09:45:50 and 09:45:55 give the same stamp as the first run, so the names are told apart by
    // _2 and _3.
    const BackupResult second = backUp(kBackupMoment.addSecs(30));
    const BackupResult third = backUp(kBackupMoment.addSecs(35));
    ASSERT_TRUE(second.ok && third.ok);
    const QString code = joinPath(backupFolder(), QStringLiteral("F01"));
    EXPECT_EQ(second.runFolder, joinPath(code, QStringLiteral("13122026_0945_2")));
    EXPECT_EQ(third.runFolder, joinPath(code, QStringLiteral("13122026_0945_3")));

    // The first run's copy keeps the state it was taken in.
    QTemporaryDir a, b;
    // The dump has one line per row: the first snapshot knows only C1, the second also C2, which
    // was added between the runs.
    EXPECT_EQ(test::dump(*restored(first.runFolder, a), QStringLiteral("cari")).count(u'\n'), 1);
    EXPECT_EQ(test::dump(*restored(second.runFolder, b), QStringLiteral("cari")).count(u'\n'), 2);
}

TEST_F(BackupFixture, CompanyWithoutLabelSettingsHasOnlyTheSnapshot)
{
    QFile::remove(labelSettingsPath(folder));
    const BackupResult r = backUp();
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(QDir(r.runFolder).entryList(QDir::Files), QStringList{kBackupFileName});
}

TEST_F(BackupFixture, UnusableFoldersAreReportedAndLeaveNothing)
{
    const QString root = backupFolder();
    const QString code = joinPath(root, QStringLiteral("F01"));

    // The backup folder itself is not made: a missing one is reported.
    ASSERT_TRUE(QDir(root).removeRecursively());
    BackupResult r = backUp();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("Yedekleme klasörü bulunamadı"))) << qPrintable(r.error);
    EXPECT_FALSE(QFileInfo::exists(root));

    // A run folder that cannot be made below the code's place (a file holds its name).
    ASSERT_TRUE(QDir().mkpath(root));
    // An ordinary file named F01 stands where the code's folder would go, so no run folder can be
    // made below it.
    QFile blocker(code);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    r = backUp();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("Yedekleme klasörü oluşturulamadı"))) << qPrintable(r.error);
    // The file is still the only entry and still a file: the failed backup neither replaced it nor
    // left anything beside it.
    EXPECT_EQ(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{QStringLiteral("F01")});
    EXPECT_TRUE(QFileInfo(code).isFile());
}

TEST_F(BackupFixture, SnapshotLeavesOutWhatAnotherProgramHasNotCommitted)
{
    // Another program in the middle of a posting holds the write lock with a row written.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(companyDbPath(folder)).constData(), &other), SQLITE_OK);
    registerTurkishCollation(other);
    // BEGIN IMMEDIATE takes the write lock at once. C1's brc is changed from 900 to 1 but not
    // committed, so a snapshot holding 1 would have read unfinished work.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE cari SET brc = 1 WHERE rowid = 1;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    const BackupResult r = backUp();
    // Rolled back before the comparison, so the live company shows its committed rows again, and
    // before the ASSERT, so the connection is closed even when the backup failed.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    QTemporaryDir into;
    EXPECT_EQ(test::dump(*restored(r.runFolder, into), QStringLiteral("cari")),
              test::dump(*company.db, QStringLiteral("cari")));
}

TEST_F(BackupFixture, ABackupCutShortLeavesNoRunFolderAndTheNextCleansUp)
{
    ASSERT_TRUE(backupRunsRegistered);
    const QString code = joinPath(backupFolder(), QStringLiteral("F01"));
    const QStringList wholeRun{QStringLiteral("barkod.ini"), kBackupFileName};
    const auto runFolders = [&code] { return QDir(code).entryList(QDir::Dirs | QDir::NoDotAndDotDot); };
    // The Hidden flag is what makes the build folders visible here; runFolders lists without it
    // and so sees finished runs only.
    const auto buildFolders = [&code] {
        return QDir(code).entryList({kBackupBuildPrefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    test::ChildSession runs("backup-runs", {folder, backupFolder(), QStringLiteral("F01")});
    ASSERT_TRUE(runs.started());

    // How long a backup takes here (the middle of three), so the kills spread over all of it.
    std::vector<qint64> took;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer t;
        t.start();
        const QString pid = runs.ask(QStringLiteral("backup"));
        ASSERT_EQ(runs.ask(QStringLiteral("reap ") + pid), QStringLiteral("reaped"));
        took.push_back(t.nsecsElapsed() / 1000);
    }
    ASSERT_EQ(runFolders().size(), 3);
    std::sort(took.begin(), took.end());
    // One and a half times the median, in microseconds, kept between 2 and 200 ms: 8000 gives
    // 12000, while 1000 would give 1500 and is raised to 2000. Going past the median lets some
    // kills come after the backup has ended.
    const qint64 spanUs = std::clamp<qint64>(took[1] * 3 / 2, 2000, 200000);

    // Forty kills at least; on a busy machine, where a backup may take longer or shorter than
    // measured, more (each kill sooner while they come too late) until one has cut a run short.
    std::mt19937 rnd(20261213);
    int cutShort = 0;
    qint64 span = spanUs;
    for (int round = 0; round < 400 && (round < 40 || cutShort == 0); ++round) {
        SCOPED_TRACE(round);
        const int runsBefore = int(runFolders().size());
        const QString pid = runs.ask(QStringLiteral("backup"));
        // Needed before the kill: toInt gives 0 for an answer that is no number, and kill with 0
        // would signal the test's own process group.
        ASSERT_GT(pid.toInt(), 0);
        QThread::usleep(rnd() % span);
        ::kill(pid_t(pid.toInt()), SIGKILL);
        // Once reaped, the child is gone and can change nothing more, so the folders can be
        // examined.
        ASSERT_EQ(runs.ask(QStringLiteral("reap ") + pid), QStringLiteral("reaped"));
        // A folder named like a run holds the whole run; anything less is hidden.
        for (const QString &name : runFolders())
            ASSERT_EQ(QDir(joinPath(code, name)).entryList(QDir::Files | QDir::Hidden), wholeRun) << qPrintable(name);
        cutShort += !buildFolders().isEmpty();
        // From round 40 on, a new whole run means the kill came too late, so the span shrinks by a
        // quarter, 12000 to 9000 to 6750, but not below 200.
        if (round >= 40 && int(runFolders().size()) > runsBefore)
            span = std::max<qint64>(span * 3 / 4, 200);
    }
    EXPECT_TRUE(runs.end());

    // The next backup removes what the runs cut short left and keeps every whole run.
    const QStringList whole = runFolders();
    const BackupResult r = backUp();
    ASSERT_TRUE(r.ok) << qPrintable(r.error);
    EXPECT_EQ(buildFolders(), QStringList());
    // Sorted because the folder listing it is compared with comes sorted by name.
    QStringList kept = whole + QStringList{QFileInfo(r.runFolder).fileName()};
    kept.sort();
    EXPECT_EQ(runFolders(), kept);
    for (const QString &name : runFolders())
        EXPECT_TRUE(wholeDatabase(joinPath(code, name, kBackupFileName))) << qPrintable(name);
    std::printf("kills: %d left a run cut short, %d runs were whole before the next backup\n", cutShort,
                int(whole.size()));
    // Without a single run cut short, the checks above would have proved nothing about
    // interruption.
    EXPECT_GT(cutShort, 0);
}

TEST_F(BackupFixture, LeftoversAreRemovedOnlyWhileNoOtherBackupRuns)
{
    const BackupResult first = backUp();
    ASSERT_TRUE(first.ok);
    const QString code = joinPath(backupFolder(), QStringLiteral("F01"));
    // Makes the parent folders too. An ASSERT inside the lambda leaves only the lambda, not the
    // test.
    const auto put = [](const QString &path) {
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("yarım");
    };
    const QString building = kBackupFileName + QStringLiteral(".gecici");
    // A run of this program cut short; run folders that an earlier program left without their copy.
    const QString build = joinPath(code, kBackupBuildPrefix + QStringLiteral("13122026_0930"));
    put(joinPath(build, building));
    put(joinPath(build, building + QStringLiteral("-journal")));
    const QString oldRun = joinPath(code, QStringLiteral("13122026_0931"));
    put(joinPath(oldRun, building));
    const QString emptyRun = joinPath(code, QStringLiteral("13122026_0932"));
    ASSERT_TRUE(QDir().mkpath(emptyRun));
    // Left alone: a folder holding what no backup writes, and a copy an earlier program is
    // writing now (the engine's lock on it).
    const QString foreign = joinPath(code, QStringLiteral("13122026_0933"));
    put(joinPath(foreign, building));
    put(joinPath(foreign, QStringLiteral("not.txt")));
    const QString writing = joinPath(code, QStringLiteral("13122026_0934"));
    put(joinPath(writing, building));
    // Held until the descriptor is closed, through both backups below, so this copy counts as
    // still being written.
    const int writer = lockAsAnotherProgram(joinPath(writing, building), F_WRLCK);

    // While another program's backup of the company runs, nothing is removed.
    const int other = lockAsAnotherProgram(joinPath(code, kBackupLockFileName), F_RDLCK);
    // The other program's lock is a shared one: it does not stop this backup from succeeding, only
    // the removal of leftovers.
    ASSERT_TRUE(backUp(kBackupMoment.addSecs(60)).ok);
    EXPECT_TRUE(QFileInfo(build).isDir() && QFileInfo(oldRun).isDir() && QFileInfo(emptyRun).isDir());
    ::close(other);

    // With that lock let go, the next backup removes the three leftovers.
    ASSERT_TRUE(backUp(kBackupMoment.addSecs(120)).ok);
    EXPECT_FALSE(QFileInfo::exists(build));
    EXPECT_FALSE(QFileInfo::exists(oldRun));
    EXPECT_FALSE(QFileInfo::exists(emptyRun));
    EXPECT_EQ(QDir(foreign).entryList(QDir::Files), (QStringList{QStringLiteral("not.txt"), building}));
    EXPECT_TRUE(QFileInfo::exists(joinPath(writing, building)));
    ::close(writer);
    // Five remain: the two folders left alone and the three runs of 09:45, 09:46 and 09:47.
    EXPECT_EQ(QDir(code).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              (QStringList{QStringLiteral("13122026_0933"), QStringLiteral("13122026_0934"),
                           QStringLiteral("13122026_0945"), QStringLiteral("13122026_0946"),
                           QStringLiteral("13122026_0947")}));
    EXPECT_EQ(QDir(first.runFolder).entryList(QDir::Files), (QStringList{QStringLiteral("barkod.ini"), kBackupFileName}));
    EXPECT_TRUE(wholeDatabase(joinPath(first.runFolder, kBackupFileName)));
}

struct BackupWindowFixture : BackupFixture
{
    ScriptedMessages msgs;
    MessageServiceGuard guard{&msgs};
    test::MainWindowStandIn main;
    int unlocks = 0;

    void SetUp() override
    {
        // The override replaces the base SetUp, so it has to be called for the cards and label
        // settings to exist.
        BackupFixture::SetUp();
        g().messageTitle = QStringLiteral("M E L V O R K");
        setMenuUnlock([this] { ++unlocks; });
    }
    // The callback captures this fixture, so it is taken back before the fixture is destroyed.
    void TearDown() override { setMenuUnlock({}); }

    // Opens the window in mode 4 and lets its procedure run to the end.
    void runBackupWindow()
    {
        // The QPointer turns null when the window is deleted, which is how the end of the
        // procedure is noticed.
        QPointer<Devir> w = showWindow<Devir>(quint8(4));
        EXPECT_TRUE(w->text1()->isHidden() && w->bosmu()->isHidden());
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Firma Bilgileri Yedekleme"));
        // Runs the event loop until the window is gone or the wait times out; the menu must then
        // have been unlocked exactly once, whatever the outcome of the backup.
        QTRY_VERIFY(w.isNull());
        EXPECT_EQ(unlocks, 1);
    }
    QStringList runFolders() const
    {
        return QDir(joinPath(backupFolder(), QStringLiteral("F01"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }
};

TEST_F(BackupWindowFixture, YesBacksUpAndTellsSo)
{
    // Queued beforehand, because the question is asked while runBackupWindow is running the event
    // loop.
    msgs.answer(mbr::Yes);
    runBackupWindow();
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.boxes()[0].style, 276);
    EXPECT_TRUE(msgs.boxes()[0].text.contains(QStringLiteral("Y e d e k l e m e   İ ş l e m i   B a ş l a y a c a k.")));
    EXPECT_EQ(msgs.last().text, QStringLiteral("Y e d e k l e m e   İ ş l e m i   T a m a m l a n d ı."));
    EXPECT_EQ(msgs.last().style, 0);
    ASSERT_EQ(runFolders().size(), 1);
    EXPECT_TRUE(QFileInfo::exists(joinPath(backupFolder(), QStringLiteral("F01"), runFolders()[0], kBackupFileName)));
}

TEST_F(BackupWindowFixture, NoMakesNothing)
{
    msgs.answer(mbr::No);
    runBackupWindow();
    // Only the question was shown: declining brings no closing message, and not even the code's
    // folder is made.
    EXPECT_EQ(msgs.count(), 1);
    EXPECT_FALSE(QFileInfo::exists(joinPath(backupFolder(), QStringLiteral("F01"))));
}

TEST_F(BackupWindowFixture, FailureIsReportedWithoutTheSuccessMessage)
{
    // A missing backup folder is not created by the backup, so this makes it fail after the
    // question was answered with Yes.
    ASSERT_TRUE(QDir(backupFolder()).removeRecursively());
    msgs.answer(mbr::Yes);
    runBackupWindow();
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_TRUE(msgs.last().text.startsWith(QStringLiteral("Y e d e k l e m e   Y a p ı l a m a d ı.")));
}
