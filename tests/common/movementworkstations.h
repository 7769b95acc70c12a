#pragma once
// What the tests of two programs share for the movements a row dialog corrects and a movement
// list deletes (account, stock and salary movements): the kind's postings as its windows run
// them, the other program's one posting ordered by a test, its random loop, and the cases of a
// row changed elsewhere between this program's load and its save or delete.
#include "common/workstations.h"
#include "core/movementrow.h"
#include "data/database.h"
#include "data/lookup.h"
#include "data/recordset.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace melvork::test {

// One kind of movement as the tests drive it. Each posting gives "saved", "deleted" or the
// message that refused it.
struct MovementKind
{
    QString table;      // "carihar", "stokhar", "perhar"
    QStringList cards;  // two card codes the movements go to, the first the tests' own
    // A new movement of `card` with `amount` and `description`: its `ref`, 0 when refused.
    std::function<qint64(Database &, const QString &card, const QString &amount, const QString &description)> enter;
    // The dialog's save of the correction of `ref` loaded earlier (`loaded`), with the card,
    // amount and description typed over.
    std::function<QString(Database &, qint64 ref, const LoadedRows &loaded, const QString &card, const QString &amount,
                          const QString &description)>
        correct;
    // The list's Delete of `ref` as the list showed it (`shown`).
    std::function<QString(Database &, qint64 ref, const LoadedRows &shown)> remove;
    // Every card that differs from its movements, a line each; empty when none does.
    std::function<std::string(Database &)> cardsOff;
};

// The row `ref` as a window loads it: the correction's dialog before it fills its boxes, or the
// list's row as its grid shows it.
inline LoadedRows loadedMovement(Database &db, const MovementKind &kind, qint64 ref)
{
    return readMovementRow(db, kind.table, ref);
}

// The stored row `ref`: its description and its amount (`brc` + `alc`), or "gone".
inline QString storedMovement(Database &db, const MovementKind &kind, qint64 ref)
{
    auto rs = findByKey(db, kind.table, QStringLiteral("ref"), ref);
    if (!rs)
        return QStringLiteral("gone");
    return rs->text("ack") + u' ' + QString::number(rs->number("brc") + rs->number("alc"));
}

// One posting of the random loop of two programs over a few movements: a new one while the
// file holds fewer than four (and one time in four), else a row chosen at random, loaded, and
// after the user's moment deleted (one time in three) or corrected, each time to either card.
inline QString postOnAMovementAtRandom(Database &db, const MovementKind &kind, QRandomGenerator &random)
{
    std::vector<qint64> refs;
    auto rs = db.openQuery(Query(kind.table).orderBy("ref"));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        refs.push_back(rs->value("ref").toInt());
    const QString card = kind.cards.value(int(random.bounded(2)));
    const QString amount = QString::number(1 + random.bounded(500));
    if (refs.size() < 4 || random.bounded(4) == 0)
        return kind.enter(db, card, amount, QStringLiteral("Yeni")) ? QStringLiteral("saved") : QStringLiteral("refused");
    const qint64 ref = refs[size_t(random.bounded(int(refs.size())))];
    const LoadedRows loaded = loadedMovement(db, kind, ref);
    QThread::usleep(100); // the user's time between the load and F3 or Delete
    if (random.bounded(3) == 0)
        return kind.remove(db, ref, loaded);
    return kind.correct(db, ref, loaded, card, amount, QStringLiteral("Düzeltme"));
}

// The other program's main on the company folder args[0], once: "correct <ref> <amount>"
// (loads the row and saves it on the first card with the description "B düzeltti"),
// "delete <ref>" (from the list), "replace <ref> <amount>" (deletes the row, then enters a new
// movement of the first card described "B yeni", which takes the freed `ref` when it was the
// last: says "replaced" and its ref); or "random <count> <seed>" (postOnAMovementAtRandom).
inline int movementWorkstation(const MovementKind &kind, Database &db, const QStringList &args)
{
    const QString what = args.value(1);
    const qint64 ref = args.value(2).toLongLong();
    if (what == u"correct") {
        std::printf("%s\n", qPrintable(kind.correct(db, ref, loadedMovement(db, kind, ref), kind.cards.value(0),
                                                    args.value(3), QStringLiteral("B düzeltti"))));
    } else if (what == u"delete") {
        std::printf("%s\n", qPrintable(kind.remove(db, ref, loadedMovement(db, kind, ref))));
    } else if (what == u"replace") {
        const QString deleted = kind.remove(db, ref, loadedMovement(db, kind, ref));
        const qint64 written = kind.enter(db, kind.cards.value(0), args.value(3), QStringLiteral("B yeni"));
        std::printf("%s %lld\n", deleted == u"deleted" ? "replaced" : qPrintable(deleted), written);
    } else if (what == u"random") {
        return postAtRandom(db, args.value(2).toInt(), args.value(3).toUInt(),
                            [&](QRandomGenerator &random) { return postOnAMovementAtRandom(db, kind, random); });
    }
    return 0;
}

// What the other program did between this one's load and its save or delete, and what this
// one is then told.
struct ChangedElsewhere
{
    const char *otherDid; // the other program's command: "correct", "replace", "delete"
    QString correction;   // what this program's correction is told
    QString deletion;     // what this program's delete is told
    QString afterOther;   // the row as the other program left it (storedMovement)
};

// Each case twice, once corrected and once deleted here, on a movement of its own that this
// program enters last on the first card ("Bu program", `amount`), so that a new entry of the
// other program (`other`, given the command, the ref and "70") takes its freed `ref`. The
// refused posting leaves the other program's row, and every card equals its movements.
inline void expectRefusedAfterTheOtherProgram(Database &db, const MovementKind &kind, const QString &amount,
                                              const std::vector<ChangedElsewhere> &cases,
                                              const std::function<QString(const QStringList &)> &other)
{
    for (const ChangedElsewhere &c : cases) {
        for (const bool deleting : {false, true}) {
            SCOPED_TRACE(std::string(c.otherDid) + (deleting ? " elsewhere, then deleted here" : " elsewhere, then corrected here"));
            const qint64 ref = kind.enter(db, kind.cards.value(0), amount, QStringLiteral("Bu program"));
            ASSERT_GT(ref, 0);
            const LoadedRows loaded = loadedMovement(db, kind, ref);
            const QString did = other({QString::fromLatin1(c.otherDid), QString::number(ref), QStringLiteral("70")});
            if (QByteArray(c.otherDid) == "replace")
                ASSERT_EQ(did, QStringLiteral("replaced %1").arg(ref)) << "the new entry takes the freed ref";
            else
                ASSERT_TRUE(did == u"saved" || did == u"deleted") << did.toStdString();
            if (deleting)
                EXPECT_EQ(kind.remove(db, ref, loaded), c.deletion);
            else
                EXPECT_EQ(kind.correct(db, ref, loaded, kind.cards.value(0), QStringLiteral("55"), QStringLiteral("A düzeltti")),
                          c.correction);
            EXPECT_EQ(storedMovement(db, kind, ref), c.afterOther);
            EXPECT_EQ(kind.cardsOff(db), "");
        }
    }
}

} // namespace melvork::test
