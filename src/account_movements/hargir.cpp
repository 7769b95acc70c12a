/*
 * Supplies the account-specific half of a movement list and its row dialog; the shared behaviour
 * comes from MovementListWindow and MovementRowDialog. The list uses a row's `eno` and `tip` to
 * choose between the row dialog, a document window and a cheque window, and hands deletions to
 * harsil or cekharsil. The dialog fills its boxes from a stored row or, for a new one, with
 * today's date, and save() passes them to harkaydet as a ManualEntry. Whether a row is new or
 * corrected is read from g().addingNew, both when the dialog is built and again when it saves.
 */
#include "account_movements/hargir.h"

#include "account_movements/accountmovements.h"
#include "accounts/carikart.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/codes.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "documents/documentview.h"
#include "parameters/companyparams.h"
#include "parameters/proje.h"
#include "ui/boxarray.h"
#include "ui/windows.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

#include <algorithm>

namespace melvork {

namespace {

MovementListConfig hargirConfig()
{
    MovementListConfig c;
    c.name = QStringLiteral("hargir");
    c.caption = QStringLiteral("Müşteri Hareket Girişi");
    c.picture = QStringLiteral("cari");
    c.codeCaption = QStringLiteral(" Müşteri Kodu ve Adı");
    c.codeLength = 10;
    c.cardTable = tables::cari;
    c.movementTable = tables::carihar;
    c.columns = accountMovementColumns();
    c.columnTwips = movementColumnTwips();
    c.openedFrom = 1;
    return c;
}

RowDialogConfig hargirkayConfig()
{
    RowDialogConfig c;
    c.name = QStringLiteral("hargirkay");
    c.caption = QStringLiteral("Cari Hareket Girişi");
    c.picture = QStringLiteral("cari");
    // The order here is the index used everywhere else: projectBox and typeBox below, and box(0)
    // to box(5) in the Hargirkay constructor and save(). Moving an entry means changing all of
    // them. The number box holds 9 characters because the stored `eno` puts an "E" in front, which
    // makes 10.
    c.boxes = {
        {QStringLiteral("Proje Kodu "), 15, BoxKind::Code},
        {QStringLiteral("İşlem Tipi "), 0, BoxKind::Text},
        {QStringLiteral(" Tarih "), 10, BoxKind::Date},
        {QStringLiteral("Evrak No "), kManualNumberLength, BoxKind::Digits},
        {QStringLiteral("Açıklama "), 30, BoxKind::Text},
        {QStringLiteral("Tutar "), 0, BoxKind::Amount, Qt::AlignRight | Qt::AlignVCenter},
    };
    c.projectBox = 0;
    c.typeBox = 1;
    c.typeEntries = accountMovementTypeEntries();
    c.labelBack = 0x8080FF;
    return c;
}

} // namespace

QList<ListColumn> accountMovementColumns()
{
    return movementColumns(QStringLiteral("Borç"), QStringLiteral("Alacak"));
}

// Types whose listPosition is zero or less are left out, so they cannot be picked from the list
// although stored rows may carry them. Positions 3, 0 and 1 give two entries, the one at 1 first.
QStringList accountMovementTypeEntries()
{
    std::vector<const AccountMovementTypeInfo *> offered;
    for (const AccountMovementTypeInfo &t : accountMovementTypes())
        if (t.listPosition > 0)
            offered.push_back(&t);
    // Pointers are sorted, so the shared type table keeps its own order.
    std::sort(offered.begin(), offered.end(),
              [](const auto *a, const auto *b) { return a->listPosition < b->listPosition; });
    QStringList entries;
    for (const AccountMovementTypeInfo *t : offered)
        entries << t->listEntry.toString();
    return entries;
}

// ---- Hargir --------------------------------------------------------------------------------

Hargir::Hargir(QWidget *parent) : MovementListWindow(hargirConfig(), parent)
{
    // openPicker() passes this same caller key, which ties the picked account to the code box; the
    // two must stay equal.
    registerAccountTarget(accountcaller::Hargir, codeBox());
    // The project switch.
    onDatabase([](Database &db) {
        loadCompanyParameters(db, ParameterWriter::MovementLists).applyProjects(g().projectsEnabled);
    });
}

std::optional<MovementTotals> Hargir::recomputeBalances(const QString &code)
{
    // The balances and the totals of the same rows, in one read; codes compared exactly.
    if (auto db = database())
        return rewriteRunningBalances(*db, tables::carihar, code, CodeMatch::ExactCase);
    // Without a database there are no totals at all, which the caller can tell apart from totals
    // of zero.
    return std::nullopt;
}

void Hargir::openPicker()
{
    // The picker belongs to the list, which stays enabled while it is open.
    windows::OpenerScope owner(this);
    openAccountPicker(nullptr, accountcaller::Hargir, code());
}

QString Hargir::notFoundText() const
{
    return movementtext::accountNotFound();
}

void Hargir::openRowDialog()
{
    showRowDialog<Hargirkay>(this);
}

// The tests run from the broadest to the narrowest: the `eno` prefix first, then a document view,
// then the two cheque types. A row that matches none of them opens nothing.
void Hargir::openSource()
{
    const QString eno = currentValue(QStringLiteral("eno")).toString();
    const QString tip = currentValue(QStringLiteral("tip")).toString();
    // A manual or carried-over row opens in the row dialog, whatever its type.
    if (eno.startsWith(kManualEnoPrefix)) {
        correctCurrentRow();
        return;
    }
    // The number without its leading letter, needed by the cheque windows alone; documentViewOf
    // gets the whole `eno`.
    const QString number = eno.mid(1);
    if (const std::optional<DocumentView> view = documentViewOf(1, tip, eno)) {
        handOverDocumentView(*view, 1);
        openSourceWindow(QStringLiteral("satis"));
    } else if (tip == QStringLiteral("CG")) {
        g().pickerCode = number;
        openSourceWindow(QStringLiteral("cekgir"));
    } else if (tip == QStringLiteral("CC")) {
        // The number and the mode are both set before the window is opened.
        g().pickerCode = number;
        g().chequeOutMode = chequeBordro(tables::cekcik)->chequeOutMode.toString();
        openSourceWindow(QStringLiteral("cekcik"));
    }
}

void Hargir::deleteRow()
{
    const QString eno = currentValue(QStringLiteral("eno")).toString();
    const std::optional<qint64> ref = currentRef();
    const DeletionKind kind = deletionKind(eno);
    // A row without a `ref` is refused like a kind that may not be deleted, so the dereferences
    // below always have a value.
    if (kind == DeletionKind::Refused || !ref) {
        refuse(movementtext::deleteRefusal());
        return;
    }
    // The kind and the `ref` are read before the question is asked, so the answer applies to the
    // row that was current then. `shown` lets the deletion refuse a row that has changed in the
    // meantime.
    deleteAfterQuestion(movementtext::deleteQuestion(), [&](Database &db, const LoadedRows &shown) {
        if (kind == DeletionKind::BouncedCheque)
            cekharsil(db, *ref, shown);
        else
            harsil(db, *ref, shown);
    });
}

// ---- Hargirkay -----------------------------------------------------------------------------

Hargirkay::Hargirkay(Hargir *list, QWidget *parent) : MovementRowDialog(list, hargirkayConfig(), parent)
{
    registerProjectTarget(projectcaller::AccountMovement, box(0));
    if (g().addingNew) {
        box(2)->setText(dateText(QDate::currentDate()));
    } else if (list) {
        list->setCurrentColumn(0);
        readCorrectedRow(tables::carihar, [this](Database &, Recordset &rs) {
            const QString tip = rs.text("tip");
            box(0)->setText(rs.text("PrjK"));
            box(1)->setText(storedTypeText(tip));
            box(2)->setText(storedDateText(rs.value("tar")));
            // Drops the leading letter, as the box holds the number alone: "E000123" shows as
            // "000123".
            box(3)->setText(rs.text("eno").mid(1));
            box(4)->setText(rs.text("ack"));
            // The amount is stored in `brc` for a debit type and in `alc` for a credit one. A type
            // with no side, or one storedTypeText does not know, leaves the amount box unfilled.
            const Side side = accountMovementSide(tip);
            if (side != Side::None && !storedTypeText(tip).isEmpty())
                box(5)->setText(sayibicim(rs.number(side == Side::Debit ? "brc" : "alc")));
        });
    }
    focusFirst();
}

bool Hargirkay::save()
{
    // The cast holds because the constructor accepts only a Hargir as its list.
    Hargir *l = static_cast<Hargir *>(list());
    if (!l || !l->database())
        return false;
    ManualEntry e;
    e.project = box(0)->text();
    e.type = box(1)->text();
    e.date = box(2)->text();
    e.number = box(3)->text();
    e.description = box(4)->text();
    e.amount = box(5)->text();
    e.account = l->codeBox()->text();
    e.ref = correctedRef();
    e.loaded = correctedRow();
    // harkaydet takes an entry without a `ref` as a new row, so a correction that has lost its row
    // must stop here or it would be added a second time.
    if (!g().addingNew && !correctedRef()) {
        refuse(movementtext::rowGone());
        return false;
    }
    // With no result the boxes keep what was typed and the list is left as it was.
    const std::optional<AccountSaveResult> r = postMovement([&](Database &db) { return harkaydet(db, e); });
    if (!r)
        return false;
    // Shows the amount as the save tidied it, for example "1000" as "1,000.00".
    box(5)->setText(r->amountText);
    l->hartoplam();
    // The count is taken after hartoplam() and the last row is selected, for a correction as well
    // as a new row; with 12 rows that is index 11.
    l->selectRow(l->rowCount() - 1);
    l->setCurrentColumn(0);
    return true;
}

void Hargirkay::openProjectPicker()
{
    melvork::openProjectPicker(this, projectcaller::AccountMovement, box(0)->text());
}

} // namespace melvork
