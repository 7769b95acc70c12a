// Personnel cards opened in one program while another program renames them, posts a salary on
// them or deletes them: the cases every card kind shares, run over the personnel card.
#include "common/cardworkstations.h"

#include "data/tables.h"
#include "personnel/personnelcard.h"
#include "personnel/salarymovements.h"

namespace melvork::test {
namespace {

// Static members only, so the kind holds no state and each case's data lives in the database. The
// two edits go to different fields, adr1 for mine and adi for theirs, so a stored row shows whose
// write reached it.
struct PersonnelCardKind
{
    static constexpr const char *program = "personnel-card-workstation";
    static QString table() { return tables::personel; }
    static QString movements() { return tables::perhar; }
    static QString movementCode() { return QStringLiteral("ckod"); }
    static QStringList deleteTotals() { return {QStringLiteral("brc"), QStringLiteral("alc")}; }
    static QString notSaved() { return QStringLiteral("K a r t   K a y d e d i l e m e d i."); }

    using Screen = QStringList;
    // A card that cannot be read gives an empty list; the type functions below index into the
    // list, so they need a card that was read.
    static Screen read(Database &db, qint64 row) { return readPersonnelCard(db, row).value_or(Screen()); }
    static CardSaveResult save(Database &db, const std::optional<LoadedRow> &card, const Screen &s)
    {
        return savePersonnelCard(db, card, s);
    }
    static void typeName(Screen &s, const QString &name) { s[personnelbox::Name] = name; }
    // Box 3 must be the one stored in adr1, the field that mineField() names.
    static void typeMine(Screen &s) { s[3] = QStringLiteral("Yeni Adres 5"); }
    static QString mineField() { return QStringLiteral("adr1"); }
    static Value mine() { return QStringLiteral("Yeni Adres 5"); }
    static void typeTheirs(Screen &s) { s[personnelbox::Name] = QStringLiteral("Değişen Ad"); }
    static QString theirsField() { return QStringLiteral("adi"); }
    static Value theirs() { return QStringLiteral("Değişen Ad"); }

    static void addCard(Database &db, const QString &code)
    {
        // The qualifier is needed: inside the struct, the plain name finds only this two-parameter
        // member.
        test::addCard(db, tables::personel, code, QStringLiteral("Birinci"), 0, 0);
    }
    // A salary accrual, as the salary movement window saves it.
    static void post(Database &db, const QString &code, double amount)
    {
        // Two decimals with a point and no grouping: 1234.5 is entered as "1234.50".
        const SalarySaveResult r = harkaydet(db, SalaryEntry{code, QStringLiteral("M1-Maaş"), QStringLiteral("15.01.2015"),
                                                             QStringLiteral("1"), QStringLiteral("Ocak"),
                                                             QString::number(amount, 'f', 2)});
        // A refused save throws, so a case cannot go on as if the salary were posted.
        if (!r.saved)
            throw DbError(DbError::Code::State, r.message);
    }
    static std::string offTheirMovements(Database &db)
    {
        // Repeats table(), movements() and movementCode(); change them together.
        return cardsOffTheirMovements(db, tables::personel, tables::perhar, QStringLiteral("ckod"));
    }
};

} // namespace

INSTANTIATE_TYPED_TEST_SUITE_P(Personnel, CardWorkstations, PersonnelCardKind);

} // namespace melvork::test
