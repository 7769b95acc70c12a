// Cash box and bank account cards opened in one program while another program changes their
// lock date, posts money on them or deletes them: the cases every card kind shares, run over
// the card of each book.
#include "common/cardworkstations.h"

#include "cash/boxcard.h"
#include "cash/cashposting.h"
#include "core/cardposting.h"
#include "core/genel.h"
#include "data/codes.h"
#include "data/dates.h"

#include <QHash>

namespace melvork::test {
namespace {

// The card of the book of FormMode `Mode` (1 cash boxes, 2 bank accounts).
template <int Mode>
struct BoxCardKind
{
    static constexpr const char *program = Mode == 1 ? "cash-box-card-workstation" : "bank-card-workstation";
    static const CashBookInfo &book() { return *cash::bookOf(Mode); }
    static QString table() { return book().cardTable.toString(); }
    static QString movements() { return book().movementTable.toString(); }
    static QString movementCode() { return book().codeField.toString(); }
    static QStringList deleteTotals() { return {QStringLiteral("gir"), QStringLiteral("cik")}; }
    static QString notSaved() { return QStringLiteral("Kasa Tanımlaması Yapılamadı."); }

    // The code, name and lock date boxes.
    struct Screen
    {
        QString code, name, lock;
    };
    static Screen read(Database &db, qint64 row)
    {
        auto rs = cardAt(db, table(), row);
        return {rs->text("kod"), rs->text("adi"), dateText(dateFromSerial(rs->number("kil")))};
    }
    static CardSaveResult save(Database &db, const std::optional<LoadedRow> &card, const Screen &s)
    {
        return cash::saveBoxCard(db, book(), card, s.code, s.name, s.lock);
    }
    static void typeName(Screen &s, const QString &name) { s.name = name; }
    static void typeMine(Screen &s) { s.name = QStringLiteral("Şube"); }
    static QString mineField() { return QStringLiteral("adi"); }
    static Value mine() { return QStringLiteral("Şube"); }
    static void typeTheirs(Screen &s) { s.lock = QStringLiteral("31.12.2015"); }
    static QString theirsField() { return QStringLiteral("kil"); }
    static Value theirs() { return dateSerial(QDate(2015, 12, 31)); }

    static void addCard(Database &db, const QString &code)
    {
        auto rs = db.openTable(table());
        rs->addNew();
        rs->setValue("kod", code);
        rs->setValue("adi", QStringLiteral("Merkez"));
        rs->setValue("kil", dateSerial(QDate(2015, 1, 1)));
        rs->setValue("gir", 0.0);
        rs->setValue("cik", 0.0);
        rs->update();
    }
    // Other income into the box, as the entry window posts it.
    static void post(Database &db, const QString &code, double amount)
    {
        Transaction tx(db);
        CardPosting p(db);
        CashMovement m;
        m.box = code;
        m.tar = dateSerial(QDate(2015, 1, 15));
        m.eno = QStringLiteral("1");
        m.tip = QStringLiteral("DT");
        m.ack = QStringLiteral("Diğer Gelir");
        m.tut = amount;
        p.addCashMovement(book(), m);
        p.postCashBox(book(), code, Flow::In, amount, QString());
        p.finish();
        tx.commit();
    }
    // The boxes whose money in or out differs from their movements.
    static std::string offTheirMovements(Database &db)
    {
        QHash<QString, std::pair<double, double>> sums;
        auto moves = db.openTable(movements());
        for (moves->moveFirst(); !moves->eof(); moves->moveNext()) {
            auto &s = sums[cardKey(moves->text(movementCode()))];
            (cashMovementFlow(moves->text("tip")) == Flow::In ? s.first : s.second) += moves->number("tut");
        }
        QStringList off;
        auto boxes = db.openTable(table());
        for (boxes->moveFirst(); !boxes->eof(); boxes->moveNext()) {
            const auto [in, out] = sums.value(cardKey(boxes->text("kod")));
            if (std::abs(boxes->number("gir") - in) > 0.001 || std::abs(boxes->number("cik") - out) > 0.001)
                off << boxes->text("kod");
        }
        return off.join(u' ').toStdString();
    }
};

using BoxCardKinds = ::testing::Types<BoxCardKind<1>, BoxCardKind<2>>;

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Box, CardWorkstations, BoxCardKinds);

} // namespace melvork::test
