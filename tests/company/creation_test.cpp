// A company creation killed at random moments (SIGKILL) never leaves a file that is taken for a
// company database, and the code can be created and opened afterwards.
#include "common/child.h"
#include "companyfixture.h"

#include "company/companies.h"
#include "data/company.h"
#include "data/tables.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <random>
#include <unistd.h>

using namespace melvork;

namespace {

QStringList creationCard(const QString &code)
{
    QStringList b(18);
    b[0] = code;
    b[1] = QStringLiteral("Kesilen");
    b[3] = QStringLiteral("2015");
    return b;
}

// The child: forks one creation per "create CODE" line, which saves a new company as the card
// does (test::forkOnEachLine).
int creator(const QStringList &args)
{
    const QString root = args.value(0);
    // Opened and closed once before any fork, so the collation's data is loaded already.
    openFirmaDb(root).reset();
    return test::forkOnEachLine([&root](const QStringList &words) {
        auto db = openFirmaDb(root);
        return saveNewCompany(*db, root, creationCard(words.value(1))).ok;
    });
}

const bool creationRegistered = test::registerChild("company-create", creator, false);

class KilledCreation : public test::CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        ASSERT_TRUE(creationRegistered);
        // A data root in memory where the system has one: a kill tests no disk, and the many
        // syncs of 100 creations and openings would only make the test slow.
        if (QFileInfo(QStringLiteral("/dev/shm")).isWritable() && memoryRoot.isValid())
            g().dataRoot = withTrailingSeparator(memoryRoot.path());
        ASSERT_EQ(firmadosyaolustur(root()), QString());
        db = openFirmaDb(root());
    }
    void TearDown() override
    {
        db.reset();
        CompanyFixture::TearDown();
    }
    bool hasRow(const QString &kod)
    {
        auto rs = db->openTable(QStringLiteral("kart"));
        rs->setIndex(QStringLiteral("kod"));
        rs->seek(QStringLiteral("="), kod);
        return !rs->noMatch();
    }
    QTemporaryDir memoryRoot{QStringLiteral("/dev/shm/melvork-XXXXXX")};
    std::shared_ptr<Database> db;
};

} // namespace

TEST_F(KilledCreation, NeverLeavesAHalfDatabaseAndTheCodeCanBeMadeAfterwards)
{
    test::ChildSession creations("company-create", {root()});
    ASSERT_TRUE(creations.started());

    // How long a save takes in a forked process here (the middle of three left to finish), so
    // the kills spread over the whole of it and a little beyond.
    std::vector<qint64> took;
    for (const QString &code : {QStringLiteral("OLCU1"), QStringLiteral("OLCU2"), QStringLiteral("OLCU3")}) {
        QElapsedTimer t;
        t.start();
        const QString pid = creations.ask(QStringLiteral("create ") + code);
        ASSERT_EQ(creations.ask(QStringLiteral("reap ") + pid), QStringLiteral("reaped"));
        took.push_back(t.nsecsElapsed() / 1000);
        ASSERT_TRUE(hasRow(code));
    }
    std::sort(took.begin(), took.end());
    const qint64 spanUs = std::clamp<qint64>(took[1] * 3 / 2, 2000, 200000);

    std::mt19937 rnd(20261215);
    int interrupted = 0, staleTemporary = 0, complete = 0;
    for (int round = 0; round < 50; ++round) {
        const QString code = QStringLiteral("K%1").arg(round);
        const QString folder = folderOf(code);
        SCOPED_TRACE(code.toStdString());
        const QString pid = creations.ask(QStringLiteral("create ") + code);
        ASSERT_GT(pid.toInt(), 0);
        QThread::usleep(rnd() % spanUs);
        ::kill(pid_t(pid.toInt()), SIGKILL);
        ASSERT_EQ(creations.ask(QStringLiteral("reap ") + pid), QStringLiteral("reaped"));

        // A file with the database's name is a whole company database; anything less has
        // another name.
        if (QFileInfo::exists(companyDbPath(folder))) {
            ++complete;
            auto c = openCompanyDatabase(folder);
            EXPECT_EQ(c->tableNames().size(), qsizetype(companyTables().size()));
            EXPECT_EQ(c->userVersion(), kCompanySchemaVersion);
            EXPECT_EQ(c->integrityCheck(), QStringLiteral("ok"));
        } else {
            ++interrupted;
            staleTemporary += QFileInfo::exists(companyDbBuildPath(folder));
            EXPECT_EQ(firmaac(root(), code, QStringLiteral("x"), QStringLiteral("2015")).outcome,
                      OpenResult::Outcome::Failed);
        }

        // The code can be made (unless the killed save's row got in, which lists it) and opened.
        if (!hasRow(code)) {
            const SaveResult s = saveNewCompany(*db, root(), creationCard(code));
            ASSERT_TRUE(s.ok) << s.error.toStdString();
        }
        ASSERT_EQ(firmaac(root(), code, QStringLiteral("x"), QStringLiteral("2015")).outcome,
                  OpenResult::Outcome::Opened);
        EXPECT_EQ(openCompanyDatabase(folder)->integrityCheck(), QStringLiteral("ok"));
        EXPECT_FALSE(QFileInfo::exists(companyDbBuildPath(folder)));
        closeCompany();
    }
    EXPECT_TRUE(creations.end());
    std::printf("kills: %d before the database was in place (%d left a temporary file), %d after\n",
                interrupted, staleTemporary, complete);
    EXPECT_GT(interrupted, 0);
}
