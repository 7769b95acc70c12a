#include "personnel/pergir.h"

#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/codes.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "personnel/perkart.h"
#include "personnel/personnelcard.h"
#include "personnel/salarymovements.h"
#include "platform/messages.h"
#include "ui/boxarray.h"
#include "ui/look.h"
#include "ui/windows.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>

namespace melvork {

namespace {

MovementListConfig pergirConfig()
{
    MovementListConfig c;
    c.name = QStringLiteral("pergir");
    c.caption = QStringLiteral("Personel Maaş Hareketleri");
    c.picture = QStringLiteral("cari");
    c.codeCaption = QStringLiteral(" Personel Kodu ve Adı");
    c.codeLength = 10;
    c.cardTable = tables::personel;
    c.movementTable = tables::perhar;
    c.columns = movementColumns(QStringLiteral("Maaş"), QStringLiteral("Ödenen"));
    c.columnTwips = movementColumnTwips();
    c.openedFrom = 0; // no row opens a source window
    return c;
}

RowDialogConfig pergirkayConfig()
{
    RowDialogConfig c;
    c.name = QStringLiteral("pergirkay");
    c.caption = QStringLiteral("Personel Maaş Hareket Girişi");
    c.picture = QStringLiteral("cari");
    // The number box takes 9 characters, so "E" and the number fit `eno`; the number and the
    // description take any character, a typed comma included.
    c.boxes = {
        {QStringLiteral("İşlem Tipi "), 0, BoxKind::Text},
        {QStringLiteral(" Tarih "), 10, BoxKind::Date},
        {QStringLiteral("Evrak No "), 9, BoxKind::Text},
        {QStringLiteral("Açıklama "), 30, BoxKind::Text},
        {QStringLiteral("Tutar "), 0, BoxKind::Amount, Qt::AlignRight | Qt::AlignVCenter},
    };
    c.typeBox = salarybox::Type;
    c.typeEntries = salaryMovementTypeEntries();
    return c;
}

} // namespace

QStringList salaryMovementTypeEntries()
{
    QStringList entries;
    for (const PersonnelMovementTypeInfo &t : personnelMovementTypes())
        entries << t.text.toString();
    return entries;
}

// ---- Pergir --------------------------------------------------------------------------------

Pergir::Pergir(QWidget *parent) : MovementListWindow(pergirConfig(), parent)
{
    registerPersonnelTarget(codeBox());
    // The captions of the code line and of the totals stand on pink.
    for (QLabel *l : findChildren<QLabel *>())
        if (l->objectName().startsWith(QLatin1String("Label2_")))
            setCaptionBackground(l, 0x8080FF);
}

std::optional<MovementTotals> Pergir::recomputeBalances(const QString &code)
{
    // The balances and the totals of the same rows, in one read; a code stored in small
    // letters is the person's too.
    if (auto db = database())
        return melvork::hartoplam(*db, code);
    return std::nullopt;
}

void Pergir::openPicker()
{
    // The picker belongs to the list, which stays enabled while it is open.
    windows::OpenerScope owner(this);
    openPersonnelPicker(nullptr, code());
}

QString Pergir::notFoundText() const
{
    return QStringLiteral("A r a n  a n    P e r s o n e l    K a y d ı   B u l u n a m a d ı.\n\n"
                          "P e r s o n e l    K a r t    P e n c e r e s i   İ ç i n   F9   T u ş u n u    "
                          "K u l l a n a b i l i r s i n i z.");
}

void Pergir::openRowDialog()
{
    showRowDialog<Pergirkay>(this);
}

void Pergir::openSource()
{
    // Only a manual row opens, for its correction; the carried-over rows stay as they are.
    if (!isCorrectableSalaryRow(currentValue(QStringLiteral("eno")).toString(),
                                currentValue(QStringLiteral("tip")).toString()))
        return;
    correctCurrentRow();
}

void Pergir::deleteRow()
{
    const std::optional<qint64> ref = currentRef();
    if (!ref || !isManualSalaryRow(currentValue(QStringLiteral("eno")).toString())) {
        refuse(salaryDeleteNotManualMessage());
        return;
    }
    // The list is rebuilt after every attempt, a No included.
    deleteAfterQuestion(salaryDeleteQuestion(), [&](Database &db, const LoadedRows &shown) {
        if (harsil(db, *ref, shown).outcome == SalaryDeleteOutcome::Changed)
            refuse(salaryDeleteChangedMessage());
    });
}

// ---- Pergirkay -----------------------------------------------------------------------------

Pergirkay::Pergirkay(Pergir *list, QWidget *parent)
    : MovementRowDialog(list, pergirkayConfig(), parent), adding_(g().addingNew)
{
    if (adding_) {
        box(salarybox::Date)->setText(dateText(QDate::currentDate()));
    } else if (list) {
        list->setCurrentColumn(0);
        readCorrectedRow(tables::perhar, [this](Database &, Recordset &rs) {
            // A type outside the six leaves the type and the amount empty.
            const PersonnelMovementTypeInfo *type = personnelMovementType(rs.text(QStringLiteral("tip")));
            box(salarybox::Type)->setText(type ? type->text.toString() : QString());
            box(salarybox::Date)->setText(storedDateText(rs.value(QStringLiteral("tar"))));
            box(salarybox::Number)->setText(rs.text(QStringLiteral("eno")).mid(1));
            box(salarybox::Description)->setText(rs.text(QStringLiteral("ack")));
            if (type)
                box(salarybox::Amount)->setText(
                    sayibicim(rs.number(type->side == Side::Debit ? QStringLiteral("brc") : QStringLiteral("alc"))));
        });
    }
    focusFirst();
}

bool Pergirkay::save()
{
    auto *l = static_cast<Pergir *>(list());
    if (!l || !l->database())
        return false;
    if (!adding_ && !correctedRef()) {
        refuse(salaryRowGoneMessage());
        return false;
    }
    SalaryEntry e;
    e.code = l->codeBox()->text();
    e.type = box(salarybox::Type)->text();
    e.date = box(salarybox::Date)->text();
    e.number = box(salarybox::Number)->text();
    e.description = box(salarybox::Description)->text();
    e.amount = box(salarybox::Amount)->text();
    e.loaded = correctedRow();
    const SalarySaveResult r = harkaydet(*l->database(), e, adding_ ? std::nullopt : correctedRef());
    if (!r.saved) {
        // Refused: the dialog stays with what was typed, in the box at fault.
        refuse(r.message);
        if (r.box >= 0)
            box(r.box)->setFocus();
        return false;
    }
    box(salarybox::Amount)->setText(tutarduzen(e.amount));
    l->hartoplam();
    return true;
}

} // namespace melvork
