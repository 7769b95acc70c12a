/*
 * Settles which stored cheque a number stands for and words the refusals when that cannot be done.
 * The rows of the number are read into plain values first; a picked row is then matched by its ref
 * alone, while a typed number is narrowed by the caller's test, and how many pass decides the kind
 * of the answer. The answer is a snapshot, so a caller that changes a cheque reads its row again.
 */
#include "cheques/chequechoice.h"

#include "core/cardposting.h"
#include "data/database.h"
#include "data/decimalform.h"
#include "data/recordset.h"
#include "data/tables.h"

namespace melvork::cheques {

namespace {

NumberedCheque numberedCheque(Recordset &rs)
{
    NumberedCheque c;
    c.ref = rs.value("ref").toInt();
    c.dur = rs.text("dur");
    c.ckod = cardKey(rs.text("ckod"));
    c.ckod1 = cardKey(rs.text("ckod1"));
    c.amount = rs.number("tut");
    c.tar1 = rs.value("tar1");
    return c;
}

} // namespace

std::vector<NumberedCheque> chequesOfNumber(Database &company, const QString &number)
{
    std::vector<NumberedCheque> out;
    const QString key = number.trimmed();
    // A blank number stops here, so rows stored without a number are not offered as matches.
    if (key.isEmpty())
        return out;
    // The few rows of one number, on the `cekn` index.
    auto rs = company.openQuery(Query(tables::cekhar).where(F("cekn") == key).orderBy(QStringLiteral("cekn")));
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        out.push_back(numberedCheque(*rs));
    return out;
}

bool sameAmount(double a, double b)
{
    // In whole hundredths 0.1 + 0.2 and 0.3 are both 30, where comparing the doubles directly
    // would tell them apart.
    return wholeUnits(a, 2) == wholeUnits(b, 2);
}

ChequeChoice chooseCheque(Database &company, const QString &number, std::optional<qint64> picked,
                          const std::function<bool(const NumberedCheque &)> &fits)
{
    ChequeChoice choice;
    const std::vector<NumberedCheque> all = chequesOfNumber(company, number);
    if (picked) {
        // The row the list handed over, as long as it is still a cheque of that number.
        for (const NumberedCheque &c : all)
            if (c.ref == *picked) {
                choice.kind = ChequeChoice::Kind::One;
                choice.ref = c.ref;
                return choice;
            }
        // Kind stays None: falling through to the search by number could settle on a cheque the
        // user did not pick.
        return choice;
    }
    if (all.empty())
        return choice;
    for (const NumberedCheque &c : all)
        if (fits(c))
            choice.cheques.push_back(c);
    // With three cheques of the number, one that fits gives One with its ref and an empty list,
    // two give Several with those two, and none gives Refused with all three.
    if (choice.cheques.size() == 1) {
        choice.kind = ChequeChoice::Kind::One;
        choice.ref = choice.cheques.front().ref;
        choice.cheques.clear();
    } else if (choice.cheques.empty()) {
        // The list cannot be empty here, since a number without cheques returned above;
        // lookupClearingCheque relies on that when it takes the front one.
        choice.kind = ChequeChoice::Kind::Refused;
        choice.cheques = all;
    } else {
        choice.kind = ChequeChoice::Kind::Several;
    }
    return choice;
}

QString severalChequesMessage()
{
    return QStringLiteral("B u   N u m a r a y ı   T a ş ı y a n   B i r d e n   F a z l a   Ç e k   V a r.\n"
                          "Ç e k i   L i s t e d e n   S e ç i n i z.");
}

QString chequeNotInStateMessage(const QString &number, const QString &state)
{
    // Both places are filled in one call, so a number that itself contains "%2" is not filled in a
    // second time.
    return QStringLiteral("%1 Nolu Çek %2 Durumunda Değil.\nHareket Silinemez.").arg(number.trimmed(), state);
}

QString chequesNotToldApartMessage(const QString &number)
{
    return QStringLiteral("%1 Nolu Birden Fazla Çek Bu Hareketin Hesabına ve Tutarına Uyuyor; "
                          "Hareketin Hangisine Ait Olduğu Ayırt Edilemiyor.\nHareket Silinemez.")
        .arg(number.trimmed());
}

} // namespace melvork::cheques
