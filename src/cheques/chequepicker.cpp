/*
 * Lists cheques by state and lets the user mark some of them for an outgoing bordro. A mark is
 * kept twice: as the Reserved state in `cekhar`, which other workstations can see, and as a `ref`
 * in `marks_`, which tells this picker's marks from theirs. Marking goes through toggle, and the
 * marks end either in handOver, which moves the cheques into the grid in their new state, or in
 * release, which puts them back. In each case the database is committed before `marks_` is
 * changed.
 */
#include "cheques/chequepicker.h"

#include "core/genel.h"
#include "data/company.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "data/tables.h"

#include <algorithm>
#include <array>

namespace melvork::cheques {

namespace {


QString code(ChequeStatus s)
{
    return chequeStatusCode(s);
}

// Static, so the pointers that pickerMode returns into this table stay valid after the call.
const std::array<PickerMode, 5> &modes()
{
    static const std::array<PickerMode, 5> m = {{
        {QStringLiteral("1"), QStringLiteral("Portföyde Bekleyen Çekler"), true},
        {QStringLiteral("2"), QStringLiteral("Portföyde Bekleyen Çekler"), true},
        {QStringLiteral("3"), QStringLiteral("Portföyde Bekleyen Çekler"), false},
        {QStringLiteral("4"), QStringLiteral("Takasta Bekleyen Çekler"), false},
        {QStringLiteral("5"), QStringLiteral("Portföyde Bekleyen, Takasta Bekleyen ve Ciro Edilmiş Çekler"), false},
    }};
    return m;
}

Cond stateIs(ChequeStatus s)
{
    return F("dur") == code(s);
}

// Gives the cheque current in `rs` the state `s`.
void setState(Recordset &rs, ChequeStatus s)
{
    rs.edit();
    rs.setValue("dur", code(s));
    rs.update();
}

} // namespace

const PickerMode *pickerMode(const QString &c)
{
    for (const PickerMode &m : modes())
        if (m.code == c)
            return &m;
    return nullptr;
}

Query pickerQuery(const PickerMode &mode, const QString &number)
{
    Cond c;
    switch (mode.code.toInt()) {
    case 1:
    // Reserved is included so that a cheque stays in the list after it has been marked.
    case 2: c = stateIs(ChequeStatus::InPortfolio) || stateIs(ChequeStatus::Reserved); break;
    case 3: c = stateIs(ChequeStatus::InPortfolio); break;
    case 4: c = stateIs(ChequeStatus::AtBank); break;
    default:
        c = stateIs(ChequeStatus::InPortfolio) || stateIs(ChequeStatus::Endorsed) || stateIs(ChequeStatus::AtBank);
        break;
    }
    // The number narrows the state condition and does not replace it: a cheque with the right
    // number but in a state outside the mode is still not listed.
    if (!number.trimmed().isEmpty())
        c = F("cekn") == number.trimmed() && c;
    return Query(tables::cekhar).where(c).orderBy("vad");
}

void releaseAllMarks(Database &company)
{
    Transaction tx(company);
    auto rs = company.openQuery(Query(tables::cekhar).where(stateIs(ChequeStatus::Reserved)));
    // Bookmarks are collected first because setState changes the very field the query selects on;
    // the walk is over before the first row is altered.
    std::vector<qint64> ids;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        ids.push_back(rs->bookmark());
    for (qint64 id : ids) {
        rs->setBookmark(id);
        setState(*rs, ChequeStatus::InPortfolio);
    }
    tx.commit();
}

ChequePicker::ChequePicker(std::shared_ptr<Database> company, const PickerMode &mode, const QString &companyFolder)
    : db_(std::move(company)), mode_(mode)
{
    // Reserved rows may be the live marks of another workstation. They are cleared as leftovers
    // only when the folder is known and nobody else has the company open.
    if (mode_.marking && !companyFolder.isEmpty() && !companyOpenElsewhere(companyFolder))
        releaseAllMarks(*db_);
}

// Does not touch the cheques: those still marked stay Reserved in the database until release or a
// later releaseAllMarks.
ChequePicker::~ChequePicker() = default;

bool ChequePicker::toggle(qint64 ref)
{
    if (!mode_.marking)
        return false;
    // The state is read and written under the write lock: a cheque cashed or bounced at another
    // workstation a moment before is never marked over.
    Transaction tx(*db_);
    auto rs = chequeByRef(*db_, ref);
    if (!rs)
        return false;
    const QString dur = rs->text("dur");
    if (dur == code(ChequeStatus::InPortfolio)) {
        setState(*rs, ChequeStatus::Reserved);
        tx.commit();
        // Recorded only after the commit, so a failed write leaves `marks_` in step with the
        // stored state.
        marks_.insert(ref);
        return true;
    }
    // A Reserved cheque missing from `marks_` was marked by someone else and is left as it is.
    if (dur == code(ChequeStatus::Reserved) && marks_.count(ref)) {
        setState(*rs, ChequeStatus::InPortfolio);
        tx.commit();
        marks_.erase(ref);
        return true;
    }
    return false;
}

std::vector<ChequePicker::Marked> ChequePicker::markedCheques()
{
    std::vector<Marked> out;
    for (qint64 ref : marks_) {
        auto rs = chequeByRef(*db_, ref);
        // The stored state decides: a mark whose cheque is gone or no longer Reserved is left out
        // of the result, though its `ref` stays in `marks_`.
        if (!rs || rs->text("dur") != code(ChequeStatus::Reserved))
            continue;
        Marked m{ref, rs->number("vad"),
                 chequeLine(rs->text("drm"), rs->text("asl"), rs->text("cir"), rs->text("bnk"), rs->text("cekn"),
                            rs->number("vad"), rs->number("tut"))};
        // This filled cell makes the bordro's save edit the stored cheque instead of adding a new
        // one.
        m.line[ColRef] = QString::number(ref);
        out.push_back(std::move(m));
    }
    // The list's order: due date, then the order the cheques were added.
    std::stable_sort(out.begin(), out.end(), [](const Marked &a, const Marked &b) {
        // For example, (vad 45010, ref 9), (45000, 12) and (45010, 7) come out as refs 12, 7, 9.
        return a.vad != b.vad ? a.vad < b.vad : a.ref < b.ref;
    });
    return out;
}

BordroTotals ChequePicker::totals(const QString &referenceDate)
{
    std::vector<WeightedCheque> cheques;
    // The amount is read back from the line's text, so the totals are built on the figures the
    // grid will receive.
    for (const Marked &m : markedCheques())
        cheques.push_back({dateFromSerial(m.vad), readAmount(m.line[ColAmount])});
    return weightedTotals(dateFromText(referenceDate.trimmed()), cheques);
}

HandOver ChequePicker::handOver(ChequeOutGrid &grid)
{
    if (!mode_.marking)
        return HandOver::Nothing;
    // Opened before the marks are read, so that the check of their state and the change to the new
    // one form one unit.
    Transaction tx(*db_);
    const std::vector<Marked> marked = markedCheques();
    if (marked.empty())
        return HandOver::Nothing;
    const int first = grid.currentRow();
    const int count = int(marked.size());
    if (first < 0 || first + count > kGridRows)
        return HandOver::NoRoom;
    // The cheques need an unbroken run of empty rows from the current one: with `first` 3 and four
    // cheques, rows 3 to 6. One filled row refuses them all, before anything is written.
    for (int r = first; r < first + count; ++r)
        if (grid.rows()[r].filled())
            return HandOver::NoRoom;
    const ChequeStatus given = mode_.code == QStringLiteral("1") ? ChequeStatus::Endorsed : ChequeStatus::AtBank;
    for (const Marked &m : marked) {
        auto rs = chequeByRef(*db_, m.ref);
        setState(*rs, given);
    }
    // Grid and marks follow the commit, so a database error leaves both unchanged.
    tx.commit();
    for (int k = 0; k < count; ++k) {
        grid.setRow(first + k, marked[k].line);
        marks_.erase(marked[k].ref);
    }
    return HandOver::Done;
}

void ChequePicker::release()
{
    if (marks_.empty())
        return;
    Transaction tx(*db_);
    for (qint64 ref : marks_) {
        auto rs = chequeByRef(*db_, ref);
        // A cheque that has left Reserved meanwhile keeps its newer state; its mark is simply
        // dropped below.
        if (rs && rs->text("dur") == code(ChequeStatus::Reserved))
            setState(*rs, ChequeStatus::InPortfolio);
    }
    tx.commit();
    marks_.clear();
}

} // namespace melvork::cheques
