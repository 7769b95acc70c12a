#include "personnel/salarymovements.h"

#include "accounts/cardcode.h"
#include "core/cardposting.h"
#include "core/figurerules.h"
#include "core/genel.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/fieldrules.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "personnel/personnelcard.h"
#include "platform/messages.h"

namespace melvork {

namespace {

const QString kRowsNotSaved = QStringLiteral("H a r e k e t   K a y d e d i l e m e d i.");

// The movement `ref`, current in a table cursor, or nullptr.
std::shared_ptr<Recordset> movementByRef(Database &company, qint64 ref)
{
    return findByKey(company, tables::perhar, QStringLiteral("ref"), ref);
}

// The amount a stored row carries on the side of its type.
double storedAmount(Recordset &row, Side side)
{
    if (side == Side::Debit)
        return row.number(QStringLiteral("brc"));
    if (side == Side::Credit)
        return row.number(QStringLiteral("alc"));
    return 0;
}

// Checks a value against its field of `perhar` before anything is written; the reason when
// the field cannot take it.
std::optional<QString> fieldProblem(const QString &field, const Value &value)
{
    const FieldDecl *f = companyTable(tables::perhar)->field(field);
    try {
        checkFieldValue(*f, coerceToField(*f, value), false);
    } catch (const DbError &e) {
        return e.message();
    }
    return std::nullopt;
}

} // namespace

// ---- Running balances and totals -----------------------------------------------------------

MovementTotals hartoplam(Database &company, const QString &code)
{
    return rewriteRunningBalances(company, tables::perhar, code, CodeMatch::Collation);
}

// ---- Types ---------------------------------------------------------------------------------

Side salaryMovementSide(const QString &tip)
{
    const Side side = personnelMovementSide(tip);
    if (side != Side::None)
        return side;
    // The opening rows of a carry-over carry account movement types.
    if (isCarriedOverSalaryType(tip))
        return accountMovementSide(tip);
    return Side::None;
}

bool isManualSalaryRow(const QString &eno)
{
    return eno.startsWith(kManualEnoPrefix);
}

bool isCarriedOverSalaryType(const QString &tip)
{
    return tip == QLatin1String("BD") || tip == QLatin1String("AD");
}

bool isCorrectableSalaryRow(const QString &eno, const QString &tip)
{
    return isManualSalaryRow(eno) && !isCarriedOverSalaryType(tip);
}

// ---- Saving a movement ---------------------------------------------------------------------

QString salaryEntryIncompleteMessage()
{
    return QStringLiteral("<İşlem Tipi>, <Tarih> ve <Tutar> B i l g i   K u t u l a r ı n ı    E k s i k s i z    "
                          "D o l d u r u n u z.\n\nK a y ı t   G e ç e r s i z.");
}

QString salaryRowGoneMessage()
{
    return kRowsNotSaved + QStringLiteral("\n\nDüzeltilen hareket artık dosyada yok; başka bir yerden silinmiş olabilir.");
}

QString salaryRowChangedMessage()
{
    return kRowsNotSaved + QStringLiteral("\n\nDüzeltilen hareket başka bir iş istasyonunda değiştirilmiş veya "
                                          "silinmiş; hareketi yeniden getiriniz.");
}

QString salaryCardMissingOnSave()
{
    return QStringLiteral("Personel Kartı Güncellenemiyor");
}

QString salaryCardMissingOnDelete()
{
    return QStringLiteral("Personel Kartı Güncellenemiyor.");
}

SalarySaveResult harkaydet(Database &company, const SalaryEntry &entry, std::optional<qint64> correctedRef)
{
    SalarySaveResult result;
    auto refuse = [&result](const QString &message, int box) {
        result.message = message;
        result.box = box;
        return result;
    };

    // Type, date and amount must be there; the amount counts as its box's leading number.
    const QString type = entry.type.left(2);
    const QDate date = dateFromText(entry.date.trimmed());
    const double amount = readAmount(tutarduzen(entry.amount));
    if (type.isEmpty())
        return refuse(salaryEntryIncompleteMessage(), salarybox::Type);
    if (!date.isValid())
        return refuse(salaryEntryIncompleteMessage(), salarybox::Date);
    if (readLenient(entry.amount) == 0 || amount == 0)
        return refuse(salaryEntryIncompleteMessage(), salarybox::Amount);
    // What the amount box refuses, however it came past the box (F3 from another box): never a
    // movement or a card total past the largest amount. A correction that keeps the amount a
    // row an earlier version stored past it is saved: checked on the row.
    const bool pastBox = !withinLargestAmount(amount);
    if (pastBox && !correctedRef)
        return refuse(amountUnreadableMessage(entry.amount), salarybox::Amount);
    // Nor any other text the box refuses: a second point ("12.5.0" is no 12.5), a third decimal,
    // a "-", each with the money box's word, never stored as another amount.
    if (!pastBox)
        if (const std::optional<QString> refusal = figureRefusal(entry.amount, FigureBox::Money))
            return refuse(*refusal, salarybox::Amount);
    const Side side = personnelMovementSide(type);
    if (side == Side::None)
        return refuse(QStringLiteral("İ ş l e m   T i p i   L i s t e d e   Y o k.\n\nK a y ı t   G e ç e r s i z."),
                      salarybox::Type);
    const QString code = storedCardCode(entry.code);
    if (code.isEmpty())
        return refuse(personnelMessages().codeEmpty, -1);

    // Every field limit before the write lock is taken; a description past its field is told
    // with the box's word.
    const QString eno = kManualEnoPrefix.toString() + entry.number;
    const QString ack = entry.description.trimmed();
    if (const std::optional<QString> past =
            textPastFieldRefusal(ack, textFieldWidth(tables::perhar, QStringLiteral("ack")), descriptionBoxName()))
        return refuse(kRowsNotSaved + QStringLiteral("\n\n") + *past, salarybox::Description);
    const struct
    {
        const char *field;
        Value value;
        int box;
    } limits[] = {{"eno", eno, salarybox::Number}, {"ckod", code, -1}, {"ack", ack, salarybox::Description}};
    for (const auto &l : limits)
        if (const auto problem = fieldProblem(QString::fromLatin1(l.field), l.value))
            return refuse(kRowsNotSaved + QStringLiteral("\n\n") + *problem, l.box);

    try {
        Transaction tx(company);
        // The movement is the person's: a code that is no personnel card (deleted since the
        // list showed it) is refused before anything is written.
        if (!cardExists(company, CardFile::Personnel, code)) {
            tx.rollback();
            return refuse(cardMissingRefusal(CardFile::Personnel, code), -1);
        }
        std::shared_ptr<Recordset> row;
        Side oldSide = Side::None;
        double oldAmount = 0;
        QString oldCode;
        if (correctedRef) {
            row = movementByRef(company, *correctedRef);
            if (!row) {
                tx.rollback();
                return refuse(salaryRowGoneMessage(), -1);
            }
            if (!entry.loaded.unchanged(company)) {
                tx.rollback();
                return refuse(salaryRowChangedMessage(), -1);
            }
            // What the row carries now is what the card holds of it.
            oldSide = salaryMovementSide(row->text(QStringLiteral("tip")));
            oldAmount = storedAmount(*row, oldSide);
            if (pastBox && compareTotals(amount, oldAmount, 2) != 0) {
                tx.rollback();
                return refuse(amountUnreadableMessage(entry.amount), salarybox::Amount);
            }
            oldCode = row->text(QStringLiteral("ckod"));
            result.ref = *correctedRef;
            row->edit();
        } else {
            row = company.openTable(tables::perhar);
            row->setIndex(QStringLiteral("ref"));
            row->moveLast();
            const qint64 highest = row->hasCurrent() ? row->value(QStringLiteral("ref")).toInt() : 0;
            result.ref = nextRef(highest);
            row->addNew();
            row->setValue(QStringLiteral("ref"), result.ref);
        }
        row->setValue(QStringLiteral("eno"), eno);
        row->setValue(QStringLiteral("tar"), dateSerial(date));
        row->setValue(QStringLiteral("ckod"), code);
        row->setValue(QStringLiteral("tip"), type);
        row->setValue(QStringLiteral("ack"), ack);
        row->setValue(QStringLiteral("brc"), side == Side::Debit ? amount : 0.0);
        row->setValue(QStringLiteral("alc"), side == Side::Credit ? amount : 0.0);
        row->setValue(QStringLiteral("PrjK"), QString());
        row->update();

        // The card's message has no title of its own: the box shows the program's name.
        CardPosting cards(company, messages(), kProgramName);
        if (correctedRef && !cards.postPersonnel(oldCode, oldSide, -oldAmount, salaryCardMissingOnSave()))
            ++result.cardsMissing;
        if (!cards.postPersonnel(code, side, amount, salaryCardMissingOnSave()))
            ++result.cardsMissing;
        tx.commit();
    } catch (const DbError &e) {
        result = SalarySaveResult();
        return refuse(kRowsNotSaved + QStringLiteral("\n\n") + e.message(), -1);
    }
    result.saved = true;
    return result;
}

// ---- Deleting a movement -------------------------------------------------------------------

QString salaryDeleteQuestion()
{
    return QStringLiteral("P e r s o n e l   H a r e k e t i   S i l i n e c e k.\nO n a y l ı y o r   m u s u n u z?");
}

QString salaryDeleteNotManualMessage()
{
    return QStringLiteral("E v r a k   N u m a r a s ı   < E >  İ l e   B a ş l a y a n,\n"
                          "K a y ı t l a  r ı    S i l e b i l i r s i n i z.!");
}

QString salaryDeleteChangedMessage()
{
    return QStringLiteral("H a r e k e t   S i l i n e m e d i.\n\nSilinecek hareket başka bir iş istasyonunda "
                          "değiştirilmiş veya silinmiş; liste yeniden getiriliyor.");
}

SalaryDeleteResult harsil(Database &company, qint64 ref, const LoadedRows &shown)
{
    SalaryDeleteResult result;
    Transaction tx(company);
    if (!shown.unchanged(company)) {
        tx.rollback();
        result.outcome = SalaryDeleteOutcome::Changed;
        return result;
    }
    auto row = movementByRef(company, ref);
    if (!row)
        return result;
    if (!isManualSalaryRow(row->text(QStringLiteral("eno")))) {
        result.outcome = SalaryDeleteOutcome::NotManual;
        return result;
    }
    const Side side = salaryMovementSide(row->text(QStringLiteral("tip")));
    const double amount = storedAmount(*row, side);
    const QString code = row->text(QStringLiteral("ckod"));
    row->deleteRow();
    CardPosting cards(company, messages(), kProgramName);
    result.cardMissing = !cards.postPersonnel(code, side, -amount, salaryCardMissingOnDelete());
    tx.commit();
    result.outcome = SalaryDeleteOutcome::Deleted;
    return result;
}

} // namespace melvork
