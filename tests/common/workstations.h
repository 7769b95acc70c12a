#pragma once
// What the tests of two programs posting on one company share: the cards that no longer equal
// their movements, and two child programs run at once on the same company.
#include "common/child.h"
#include "common/tempcompany.h"
#include "core/cardposting.h"
#include "core/state.h"
#include "platform/messages.h"
#include "data/database.h"
#include "data/recordset.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace melvork::test {

// The cards of `cards` (`cari` or `stok`) whose `brc`, `alc` or `bak` differ from the sums of
// the card's rows in `movements` (`carihar`, `stokhar`) by `codeField`, a line each:
// "code card brc/alc/bak movements brc/alc"; empty when every card equals its movements.
inline std::string cardsOffTheirMovements(Database &db, const QString &cards, const QString &movements,
                                          const QString &codeField)
{
    std::map<QString, std::pair<double, double>> sums;
    auto moves = db.openTable(movements);
    for (moves->moveFirst(); !moves->eof(); moves->moveNext()) {
        auto &s = sums[cardKey(moves->text(codeField))];
        s.first += moves->number("brc");
        s.second += moves->number("alc");
    }
    QStringList off;
    auto rs = db.openTable(cards);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        const QString code = rs->text("kod");
        const auto [brc, alc] = sums[cardKey(code)];
        const double cb = rs->number("brc"), ca = rs->number("alc"), bak = rs->number("bak");
        if (std::abs(cb - brc) > 0.001 || std::abs(ca - alc) > 0.001 || std::abs(bak - (cb - ca)) > 0.001)
            off << QStringLiteral("%1 card %2/%3/%4 movements %5/%6")
                       .arg(code)
                       .arg(cb, 0, 'f', 2)
                       .arg(ca, 0, 'f', 2)
                       .arg(bak, 0, 'f', 2)
                       .arg(brc, 0, 'f', 2)
                       .arg(alc, 0, 'f', 2);
    }
    return off.join(u'\n').toStdString();
}

inline std::string accountCardsOffTheirMovements(Database &db)
{
    return cardsOffTheirMovements(db, QStringLiteral("cari"), QStringLiteral("carihar"), QStringLiteral("ckod"));
}

inline std::string stockCardsOffTheirMovements(Database &db)
{
    return cardsOffTheirMovements(db, QStringLiteral("stok"), QStringLiteral("stokhar"), QStringLiteral("skod"));
}

// What a posting ordered by a test says: `done` when it went through, else the last message it
// showed (or "not " and `done` when it showed none).
inline QString postingOutcome(bool wentThrough, const QString &done, const ScriptedMessages &boxes)
{
    if (wentThrough)
        return done;
    return boxes.count() ? boxes.last().text : QStringLiteral("not ") + done;
}

// The loop of a child that posts at random on `db`: `count` times `post`, which gives what it
// did ("saved", "deleted", "cancelled"; anything else is a refusal), with the generator of
// `seed`; then prints how many of each. Each posting's commit is not synced: the file need
// not survive a crash of the machine.
inline int postAtRandom(Database &db, int count, quint32 seed, const std::function<QString(QRandomGenerator &)> &post)
{
    db.exec(QStringLiteral("PRAGMA synchronous=OFF"));
    QRandomGenerator random(seed);
    std::map<QString, int> tally{{QStringLiteral("saved"), 0}, {QStringLiteral("deleted"), 0},
                                 {QStringLiteral("cancelled"), 0}, {QStringLiteral("refused"), 0}};
    for (int i = 0; i < count; ++i) {
        const QString did = post(random);
        ++tally[tally.count(did) ? did : QStringLiteral("refused")];
    }
    std::printf("saved %d deleted %d cancelled %d refused %d\n", tally[QStringLiteral("saved")],
                tally[QStringLiteral("deleted")], tally[QStringLiteral("cancelled")], tally[QStringLiteral("refused")]);
    return 0;
}

// The child `name` run as two programs at once, each with `args` followed by its own seed
// (1 and 2); waits for both. Gives each one's last output line, empty for one that failed or
// did not end within `timeoutMs`; `elapsedMs` gets the time both took.
inline std::pair<QString, QString> runTwoPrograms(const char *name, const QStringList &args, qint64 *elapsedMs = nullptr,
                                                  int timeoutMs = 300000)
{
    QElapsedTimer clock;
    clock.start();
    auto first = startChild(name, args + QStringList{QStringLiteral("1")});
    auto second = startChild(name, args + QStringList{QStringLiteral("2")});
    const auto lastLine = [timeoutMs](QProcess &p) {
        if (!p.waitForFinished(timeoutMs) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return QString();
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(u'\n');
        return lines.last().trimmed();
    };
    std::pair<QString, QString> out{lastLine(*first), lastLine(*second)};
    if (elapsedMs)
        *elapsedMs = clock.elapsed();
    return out;
}

// A child's one posting ordered by a test: runs the child `name` with `args`, waits, and gives
// its last output line (empty when it failed).
inline QString runOtherProgram(const char *name, const QStringList &args)
{
    auto p = startChild(name, args);
    if (!p->waitForFinished(60000) || p->exitStatus() != QProcess::NormalExit || p->exitCode() != 0)
        return QString();
    const QStringList lines = QString::fromUtf8(p->readAllStandardOutput()).trimmed().split(u'\n');
    return lines.last().trimmed();
}

// A company of its own for each test of two programs, its folder for the children.
class WorkstationsTest : public ::testing::Test
{
protected:
    Database &db() { return *company.db; }
    QString folder() const { return g().dataFolder.trimmed(); }
    // A field of the account card of that code.
    double card(const QString &code, const char *field = "bak") const
    {
        auto rs = company.db->openTable(QStringLiteral("cari"));
        rs->setIndex(QStringLiteral("kod"));
        rs->seek(QStringLiteral("="), code);
        return rs->number(field);
    }
    // Runs the child `name` as two programs of `count` postings each ("random <count> <seed>")
    // and prints the time they took and what each did (`what` names the postings).
    ::testing::AssertionResult twoProgramsPosted(const char *name, int count, const char *what)
    {
        qint64 ms = 0;
        const auto [first, second] =
            runTwoPrograms(name, {folder(), QStringLiteral("random"), QString::number(count)}, &ms);
        if (first.isEmpty() || second.isEmpty())
            return ::testing::AssertionFailure() << "a program failed: " << first.toStdString() << " / "
                                                 << second.toStdString();
        std::printf("two programs, %d %s each: %lld ms; %s; %s\n", count, what, ms, qPrintable(first),
                    qPrintable(second));
        return ::testing::AssertionSuccess();
    }

    TempCompany company;
};

} // namespace melvork::test
