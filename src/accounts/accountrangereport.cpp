/*
 * Provides the criteria half of reports over a range of accounts and dates, plus lookup functions
 * that windows with another layout can use alone. The constructor builds the boxes, connects them
 * to the name lookup and the account picker, and prefills the first and last account. A derived
 * window starts its list in listeleKey(), where runCriteria() yields the completed range and
 * showRunCriteria() copies it above the list. While the list is shown, each row change refreshes
 * the account name, and backToCriteria() returns to the boxes. The lookups share the window's
 * database pointer, which may be empty.
 */
#include "accounts/accountrangereport.h"

#include "accounts/accountcard.h"
#include "accounts/carikart.h"
#include "core/genel.h"
#include "core/state.h"
#include "data/company.h"
#include "ui/cursormodel.h"
#include "ui/look.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace melvork {

AccountRangeMessages accountRangeMessages()
{
    return {QStringLiteral("Aranan Cari Hesap Kaydı Bulunamadı."),
            QStringLiteral("Cari Kart Penceresi İçin F9 Tuşunu Kullanabilirsiniz.")};
}

AccountRangeReport::AccountRangeReport(const QString &caption, int firstCaller, int lastCaller, QWidget *parent,
                                       const AccountRangeMessages &messages)
    : ReportWindow(caption, parent)
{
    auto *frame = new QWidget(criteriaFace());
    frame->setObjectName(QStringLiteral("kriter"));
    auto *form = new QGridLayout(frame);
    criteria_ = new ReportCriteria(this, true);
    const char *captions[] = {"İlk Cari Kodu ", "Son Cari Kodu ", "İlk Tarih ", "Son Tarih "};
    // Boxes 0 and 2 take codes, 1 and 3 show their names and are read-only, 4 and 5 take dates; a
    // code and its name share a grid row, so six boxes fill four rows.
    for (int i = 0; i < 6; ++i) {
        const bool name = i == 1 || i == 3;
        text2_[i] = name ? readOnlyBox(frame) : new QLineEdit(frame);
        text2_[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
    }
    for (int r = 0; r < 4; ++r)
        form->addWidget(new QLabel(QString::fromUtf8(captions[r]), frame), r, 0);
    form->addWidget(text2_[0], 0, 1);
    form->addWidget(text2_[1], 0, 2);
    form->addWidget(text2_[2], 1, 1);
    form->addWidget(text2_[3], 1, 2);
    form->addWidget(text2_[4], 2, 1);
    form->addWidget(text2_[5], 3, 1);
    criteriaLayout()->addWidget(frame);
    // The name boxes are locked boxes of the Enter ring: a code found passes the focus on to its name.
    criteria_->setNamesTakeFocus(true);
    criteria_->addCode(text2_[0], text2_[1], firstCaller, messages.notFound + QStringLiteral("\n\n") + messages.pickerHint);
    criteria_->addCode(text2_[2], text2_[3], lastCaller, messages.notFound);
    criteria_->addDate(text2_[4]);
    criteria_->addDate(text2_[5]);
    // The caller number given here must be the one passed to addCode() for the same box, since it
    // is what links the picker to that box.
    registerAccountTarget(firstCaller, text2_[0]);
    registerAccountTarget(lastCaller, text2_[2]);
    // Installed before openCompany() runs; this works because the lookup refers to the member
    // `db_` itself and looks at it on each call.
    criteria_->setLookup(accountNameLookup(db_));
    criteria_->setPicker([this](int caller, const QString &typed) { openAccountPicker(this, caller, typed); });
    criteria_->setRunKeys([this] { listeleKey(); });
    adtext_ = readOnlyBox(listFace());

    // Load: each step may fail and the next one goes on; the first and the last account
    // stand in the code boxes, the dates stay empty.
    try {
        // A failure here only leaves the code boxes unfilled and the window still opens; a
        // database that is not open is reported when the list is run.
        if (openCompany())
            fillAccountEnds(*db_, text2_[0], text2_[1], text2_[2], text2_[3]);
    } catch (const DbError &) {
    }
    text2_[0]->setFocus();
}

CardLookup accountNameLookup(const std::shared_ptr<Database> &db)
{
    // Captured by reference: a copy of the pointer would keep the state of this moment and miss a
    // database opened later.
    return [&db](const QString &code) -> std::optional<FoundCard> {
        if (!db)
            return std::nullopt;
        try {
            if (const std::optional<AccountNameAndKind> a = accountNameAndKind(*db, code))
                return FoundCard{a->code, a->name};
        } catch (const DbError &) {
        }
        return std::nullopt;
    };
}

bool fillAccountEnds(Database &db, QLineEdit *firstCode, QLineEdit *firstName, QLineEdit *lastCode,
                     QLineEdit *lastName)
{
    // Both cards are read before a box is touched, so a DbError leaves the boxes as they were.
    const auto ends = firstAndLastAccount(db);
    if (!ends)
        return false;
    firstCode->setText(ends->first.code);
    firstName->setText(ends->first.name);
    lastCode->setText(ends->second.code);
    lastName->setText(ends->second.name);
    return true;
}

QString rowAccountName(const std::shared_ptr<Database> &db, const CursorModel *rows, int row)
{
    // A list without rows or a closed database ends here, before any query is made.
    if (!rows || row < 0 || !db)
        return QString();
    try {
        return accountName(*db, rows->value(row, QStringLiteral("ckod")).toString()).value_or(QString());
    } catch (const DbError &) {
        return QString();
    }
}

std::optional<RangeCriteria> AccountRangeReport::runCriteria()
{
    // The codes may have been typed or picked without Enter: their names are looked up
    // again, so the list and the printout show the names of the codes they use.
    const std::optional<RangeCriteria> range = criteria_->completeForRun(QDate::currentDate());
    // The criteria are completed first, so this message appears only for a valid range; after an
    // empty result the caller just stops.
    if (range && !db_) {
        showReportFailure(reportFailure(QStringLiteral("Şirket veritabanı açılamadı.")));
        return std::nullopt;
    }
    return range;
}

void AccountRangeReport::showRunCriteria(QLineEdit *const *displays, const RangeCriteria &range)
{
    // Call this after runCriteria(), which has refreshed the names in the boxes; `displays` must
    // point to at least six boxes. The dates come from `range`, since the boxes may hold them
    // incomplete.
    for (int i = 0; i < 4; ++i)
        displays[i]->setText(text2_[i]->text().trimmed());
    displays[4]->setText(dateText(range.firstDate));
    displays[5]->setText(dateText(range.lastDate));
}

void AccountRangeReport::backToCriteria(std::span<QLineEdit *const> displays)
{
    // Only the list's displays are emptied; the criteria boxes are not cleared here, so the same
    // range can be adjusted and run again.
    for (QLineEdit *e : displays)
        e->clear();
    showCriteria(text2_[0]);
}

void AccountRangeReport::listRowChanged(int row)
{
    // A row whose account has no card shows no name.
    adtext_->setText(rowAccountName(db_, queryRows(), row));
}

} // namespace melvork
