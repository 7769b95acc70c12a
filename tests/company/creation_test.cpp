// A company creation killed at random moments never leaves a file that is taken for a company
// database, and the code can be created and opened afterwards.
#include "common/child.h"
#include "companyfixture.h"

#include "company/companies.h"
#include "data/company.h"
#include "data/tables.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <random>

using namespace melvork;

namespace {

QStringList card(const QString &code)
{
    QStringList b(18);
    b[0] = code;
    b[1] = QStringLiteral("Kesilen");
    b[3] = QStringLiteral("2015");
    return b;
}

// The child: says it is about to begin, then saves a new company as the card does.
int creator(const QStringList &args)
{
    const QString root = args.value(0);
    auto db = openFirmaDb(root);
    std::fputs("go\n", stdout);
    std::fflush(stdout);
    return saveNewCompany(*db, root, card(args.value(1))).ok ? 0 : 1;
}

const bool registered = test::registerChild("company-create", creator, false);

class KilledCreation : public test::CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        ASSERT_TRUE(registered);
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
    std::shared_ptr<Database> db;
};

} // namespace

TEST_F(KilledCreation, NeverLeavesAHalfDatabaseAndTheCodeCanBeMadeAfterwards)
{
    // How long one creation takes here (the second, with the caches warm), so the kills
    // spread over the whole of it; five running side by side take longer each.
    qint64 spanUs = 0;
    for (const QString &code : {QStringLiteral("OLCU1"), QStringLiteral("OLCU2")}) {
        QElapsedTimer t;
        t.start();
        ASSERT_TRUE(firmaolustur(root(), code).ok());
        spanUs = std::max<qint64>(t.nsecsElapsed() / 1000 * 3, 2000);
    }

    std::mt19937 rnd(20261215);
    int interrupted = 0, staleTemporary = 0, complete = 0;
    constexpr int kBatches = 10, kAtOnce = 5; // 50 kills, five creations running side by side
    for (int batch = 0; batch < kBatches; ++batch) {
        // Each child is killed a random time after it says it begins.
        std::vector<std::unique_ptr<QProcess>> children;
        std::vector<qint64> killAt(kAtOnce, -1);
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < kAtOnce; ++i) {
            children.push_back(std::make_unique<QProcess>());
            children.back()->start(QCoreApplication::applicationFilePath(),
                                   {QStringLiteral("--child=company-create"), root(),
                                    QStringLiteral("K%1").arg(batch * kAtOnce + i)});
            ASSERT_TRUE(children.back()->waitForStarted());
        }
        for (int left = kAtOnce; left > 0;) {
            ASSERT_LT(clock.elapsed(), 30000) << "the children did not begin";
            for (int i = 0; i < kAtOnce; ++i) {
                QProcess &c = *children[i];
                if (killAt[i] < 0 && (c.canReadLine() || c.waitForReadyRead(1)) && c.canReadLine())
                    killAt[i] = clock.nsecsElapsed() / 1000 + qint64(rnd() % spanUs);
                if (killAt[i] >= 0 && c.state() != QProcess::NotRunning && clock.nsecsElapsed() / 1000 >= killAt[i]) {
                    ::kill(pid_t(c.processId()), SIGKILL);
                    c.waitForFinished();
                    --left;
                }
            }
        }

        for (int i = 0; i < kAtOnce; ++i) {
            const QString code = QStringLiteral("K%1").arg(batch * kAtOnce + i);
            const QString folder = folderOf(code);
            SCOPED_TRACE(code.toStdString());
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

            // The code can be made (unless the child's row got in, which lists it) and opened.
            if (!hasRow(code)) {
                const SaveResult s = saveNewCompany(*db, root(), card(code));
                ASSERT_TRUE(s.ok) << s.error.toStdString();
            }
            ASSERT_EQ(firmaac(root(), code, QStringLiteral("x"), QStringLiteral("2015")).outcome,
                      OpenResult::Outcome::Opened);
            EXPECT_EQ(openCompanyDatabase(folder)->integrityCheck(), QStringLiteral("ok"));
            EXPECT_FALSE(QFileInfo::exists(companyDbBuildPath(folder)));
            closeCompany();
        }
    }
    std::printf("kills: %d before the database was in place (%d left a temporary file), %d after\n",
                interrupted, staleTemporary, complete);
    EXPECT_GT(interrupted, 0);
}
