// Presence of running programs in a company: a second process sees the company open while the
// first has it open, and not after the first closes it, ends or is killed; deleting a company
// that another program has open is refused; a company held alone elsewhere does not open.
#include "common/child.h"
#include "companyfixture.h"

#include "company/companies.h"
#include "company/firmalar.h"
#include "data/company.h"
#include "ui/cursormodel.h"
#include "ui/windows.h"

#include <QFileInfo>
#include <QTableView>
#include <QTest>

#include <iostream>
#include <string>

using namespace melvork;

namespace {

// The other program: reads one command a line and answers one line.
//   open CODE | close | elsewhere CODE | hold CODE | release | exit
int session(const QStringList &args)
{
    const QString root = args.value(0);
    std::unique_ptr<CompanyHold> hold;
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList cmd = QString::fromStdString(line).split(u' ');
        const QString code = cmd.value(1);
        QString answer;
        if (cmd[0] == u"open") {
            const OpenResult r = firmaac(root, code, QStringLiteral("x"), QStringLiteral("2015"));
            answer = r.outcome == OpenResult::Outcome::Opened ? QStringLiteral("opened") : QStringLiteral("failed");
        } else if (cmd[0] == u"close") {
            closeCompany();
            answer = QStringLiteral("closed");
        } else if (cmd[0] == u"elsewhere") {
            answer = companyOpenElsewhere(companyFolder(root, code)) ? QStringLiteral("yes") : QStringLiteral("no");
        } else if (cmd[0] == u"hold") {
            hold = CompanyHold::take(companyFolder(root, code), CompanyHold::Mode::Exclusive);
            answer = hold ? QStringLiteral("held") : QStringLiteral("busy");
        } else if (cmd[0] == u"release") {
            hold.reset();
            answer = QStringLiteral("released");
        } else if (cmd[0] == u"exit") {
            return 0;
        }
        std::cout << answer.toStdString() << std::endl;
    }
    return 0;
}

const bool presenceRegistered = test::registerChild("company-session", session, false);

// The other program.
class Other : public test::ChildSession
{
public:
    explicit Other(const QString &root) : ChildSession("company-session", {root}) {}
};

class Presence : public test::CompanyFixture
{
protected:
    void SetUp() override
    {
        CompanyFixture::SetUp();
        ASSERT_TRUE(presenceRegistered);
        ASSERT_EQ(firmadosyaolustur(root()), QString());
        db = openFirmaDb(root());
        for (const char *code : {"AB", "CD"})
            ASSERT_TRUE(saveNewCompany(*db, root(), {QString::fromLatin1(code), QStringLiteral("Ad"), QString(),
                                                     QStringLiteral("2015")})
                            .ok);
    }
    void TearDown() override
    {
        db.reset();
        CompanyFixture::TearDown();
    }
    bool open(const QString &code)
    {
        return firmaac(root(), code, QStringLiteral("Ad"), QStringLiteral("2015")).outcome == OpenResult::Outcome::Opened;
    }
    bool elsewhere(const QString &code) { return companyOpenElsewhere(folderOf(code)); }

    std::shared_ptr<Database> db;
    const QString ab = QStringLiteral("AB");
    const QString cd = QStringLiteral("CD");
};

const QString kInUse = QStringLiteral("F i r m a   B a ş k a   B i r   P r o g r a m d a   A ç ı k.\n"
                                      "O r a d a   K a p a t ı l m a d a n   S i l i n e m e z.");

} // namespace

TEST_F(Presence, AnotherProgramSeesTheCompanyOpenUntilItIsClosedEndedOrKilled)
{
    EXPECT_FALSE(elsewhere(ab));
    Other other(root());
    ASSERT_TRUE(other.started());
    ASSERT_EQ(other.ask(QStringLiteral("open AB")), QStringLiteral("opened"));
    EXPECT_TRUE(elsewhere(ab));
    EXPECT_FALSE(elsewhere(cd));

    // This program opens it too: its own mark is not counted, the other one still is, and the
    // other program sees this one.
    ASSERT_TRUE(open(ab));
    EXPECT_TRUE(elsewhere(ab));
    EXPECT_EQ(other.ask(QStringLiteral("elsewhere AB")), QStringLiteral("yes"));

    // Deleting it is refused while the other program has it open; nothing goes.
    const DeleteResult refused = firmasil(*db, root(), ab, {});
    EXPECT_EQ(refused.outcome, DeleteResult::Outcome::InUse);
    EXPECT_EQ(refused.error, kInUse);
    EXPECT_TRUE(QFileInfo::exists(companyDbPath(folderOf(ab))));
    EXPECT_EQ(firmasil(*db, root(), ab, {}).outcome, DeleteResult::Outcome::InUse);
    EXPECT_EQ(g().dataFolder, folderOf(ab) + u'/'); // this program's company stays open
    EXPECT_EQ(other.ask(QStringLiteral("elsewhere AB")), QStringLiteral("yes")); // and marked

    // The other program closes it; this one's mark moves with the company it opens.
    EXPECT_EQ(other.ask(QStringLiteral("close")), QStringLiteral("closed"));
    EXPECT_FALSE(elsewhere(ab));
    ASSERT_TRUE(open(cd));
    EXPECT_EQ(other.ask(QStringLiteral("elsewhere AB")), QStringLiteral("no"));
    EXPECT_EQ(other.ask(QStringLiteral("elsewhere CD")), QStringLiteral("yes"));
    closeCompany();
    EXPECT_EQ(other.ask(QStringLiteral("elsewhere CD")), QStringLiteral("no"));

    // Ended normally, or killed: no mark is left, though the lock file stays.
    ASSERT_EQ(other.ask(QStringLiteral("open AB")), QStringLiteral("opened"));
    EXPECT_TRUE(other.end(QStringLiteral("exit")));
    EXPECT_FALSE(elsewhere(ab));
    Other killed(root());
    ASSERT_EQ(killed.ask(QStringLiteral("open AB")), QStringLiteral("opened"));
    EXPECT_TRUE(elsewhere(ab));
    killed.kill();
    EXPECT_TRUE(QFileInfo::exists(companyLockPath(folderOf(ab))));
    EXPECT_FALSE(elsewhere(ab));

    // Now it can be deleted.
    EXPECT_EQ(firmasil(*db, root(), ab, {}).outcome, DeleteResult::Outcome::Deleted);
    EXPECT_FALSE(QFileInfo::exists(folderOf(ab)));
}

TEST_F(Presence, ACompanyHeldAloneElsewhereNeitherOpensNorGoes)
{
    Other other(root());
    ASSERT_EQ(other.ask(QStringLiteral("hold AB")), QStringLiteral("held"));
    EXPECT_TRUE(elsewhere(ab));

    // Opening it fails with a reason and leaves no company open; another company opens.
    g().dataFolder = QStringLiteral("/onceki/");
    const OpenResult r = firmaac(root(), ab, QStringLiteral("Ad"), QStringLiteral("2015"));
    EXPECT_EQ(r.outcome, OpenResult::Outcome::Failed);
    EXPECT_TRUE(r.error.contains(QStringLiteral("başka bir programda"))) << r.error.toStdString();
    EXPECT_TRUE(g().dataFolder.isEmpty());
    EXPECT_EQ(markedCompanyFolder(), QString());
    EXPECT_EQ(firmasil(*db, root(), ab, {}).outcome, DeleteResult::Outcome::InUse);

    // Released: it opens; held open here, the other program cannot hold it alone.
    EXPECT_EQ(other.ask(QStringLiteral("release")), QStringLiteral("released"));
    ASSERT_TRUE(open(ab));
    EXPECT_EQ(other.ask(QStringLiteral("hold AB")), QStringLiteral("busy"));
    // A hold of this program's own is taken over its mark and given back to it.
    {
        auto alone = CompanyHold::take(folderOf(ab), CompanyHold::Mode::Exclusive);
        ASSERT_TRUE(alone);
        EXPECT_EQ(other.ask(QStringLiteral("open AB")), QStringLiteral("failed"));
    }
    EXPECT_EQ(other.ask(QStringLiteral("open AB")), QStringLiteral("opened"));
    EXPECT_EQ(other.ask(QStringLiteral("elsewhere AB")), QStringLiteral("yes"));
}

TEST_F(Presence, TheListRefusesToDeleteACompanyOpenElsewhere)
{
    Other other(root());
    ASSERT_EQ(other.ask(QStringLiteral("open CD")), QStringLiteral("opened"));
    g().companySelectMode = false;
    QPointer<Firmalar> list = showCompanyList();
    ASSERT_TRUE(list);
    msgs.answer(mbr::Yes);
    QTest::keyClick(list->grid(), Qt::Key_Delete); // on CD, the last row
    ASSERT_EQ(msgs.count(), 2);
    EXPECT_EQ(msgs.last().text, kInUse);
    EXPECT_EQ(msgs.last().style, 16);
    EXPECT_EQ(msgs.last().title, g().messageTitle.value());
    EXPECT_EQ(list->model()->rowCount(), 2);
    EXPECT_EQ(list->cell(QStringLiteral("kod")), cd);
    list->firmalarkapat();
    flushDeletes();
}
