#pragma once
// A posting to an account whose card another window or workstation deleted after the posting's
// look-up: what the subsystems' tables of such postings share. Each row makes its cards and rows,
// looks the account up as its window does and hands back the posting; the card is then deleted
// as the account list deletes it and the posting run: it must refuse in the one wording that
// names the code, with no other word before it, and leave every table of the company byte for
// byte as it was.
#include "common/postingrows.h"
#include "data/database.h"
#include "data/recordset.h"
#include "platform/messages.h"

#include <QString>

#include <gtest/gtest.h>

#include <functional>

namespace melvork::test {

// The refusal of a posting to an account code that is no card.
inline QString accountGoneRefusal(const QString &code)
{
    return QStringLiteral("Cari Hesap Kartı Güncellenemiyor\n\nCari Kodu: \"%1\"\n\nK a y ı t   Y a p ı l a m a z.").arg(code);
}

// Deletes the account card of `code`.
inline void deleteAccountCard(Database &db, const QString &code)
{
    auto rs = db.openTable(QStringLiteral("cari"));
    rs->setIndex(QStringLiteral("kod"));
    rs->seek(QStringLiteral("="), code);
    ASSERT_FALSE(rs->noMatch()) << code.toStdString();
    rs->deleteRow();
}

// One kind of posting: `lookUp` makes what the posting needs, looks the account `code` up while
// its card is there and gives the posting, which answers whether it wrote.
struct CardGoneCase
{
    const char *kind;
    QString code;
    std::function<std::function<bool()>()> lookUp;
};

// The case run on `db`, its words read from `said`.
inline void expectRefusedNamingTheCode(Database &db, ScriptedMessages &said, const CardGoneCase &c)
{
    const std::function<bool()> post = c.lookUp();
    deleteAccountCard(db, c.code);
    const QString before = dumpCompany(db);
    said.clear();
    EXPECT_FALSE(post()) << c.kind;
    ASSERT_EQ(said.count(), 1) << c.kind << ": one word, no other before it";
    EXPECT_EQ(said.last().text, accountGoneRefusal(c.code)) << c.kind;
    EXPECT_EQ(dumpCompany(db), before) << c.kind << ": every table as it was";
}

} // namespace melvork::test
