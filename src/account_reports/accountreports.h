#pragma once
// The account reports as plain code: the movement report (`carhar`), the status report
// (`mgenrap`) and the detailed movement report (`CariDetay`). Each report's rows come from one
// query per criteria set, its totals from one aggregate of the same query; the printouts read
// the same rows again and sum their values, never the texts shown.
#include "accounts/accountcard.h"
#include "data/query.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "platform/printsurface.h"
#include "ui/reportwindow.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace melvork {

class Database;

// ---- Shared ------------------------------------------------------------------------------

// The four orders of the movement reports: "Tarih Sıralı", "Evrak No Sıralı", "Cari Kod
// Sıralı", "Açıklama Sıralı".
enum class MovementSort { Date, DocumentNo, Account, Description };
QString sortField(MovementSort sort); // "tar", "eno", "ckod", "ack"

// Debit and credit sums, added on whole units as card totals are (CardSum), so that a total
// is the exact sum of the rows it stands under.
struct Sums
{
    CardSum debit;
    CardSum credit;
    void add(double d, double c)
    {
        debit.add(d);
        credit.add(c);
    }
    Sums plus(const Sums &o) const
    {
        Sums s = *this;
        s.debit.add(o.debit);
        s.credit.add(o.credit);
        return s;
    }
    // debit - credit
    CardSum balance() const { return CardSum(debit).subtract(credit); }
};

// The movements of the range in the period, in the report's order.
Query periodQuery(const RangeCriteria &range, MovementSort sort);
// The range itself, or every code when the range holds every movement's code (and no movement
// is without one): the same rows, read by date rather than through the whole code index.
RangeCriteria wholeRangeWhenItHoldsEveryCode(Database &company, RangeCriteria range);
// The sums of the range's movements before the first date (back to 1 January 1000): a few
// sought by date, many read in storage order or through the code range's index.
Sums carriedSums(Database &company, const RangeCriteria &range);
// The count and sums of the period's movements, one aggregate.
Recordset::Totals periodTotals(Database &company, const RangeCriteria &range, MovementSort sort);
// Larger side minus smaller, "0.00" when both are equal.
QString balanceText(const Sums &sums);

// ---- Movement report ---------------------------------------------------------------------

struct MovementReport
{
    bool ok = true;
    QString error;
    Query period{tables::carihar};
    qint64 periodRows = 0; // counted with the period's sums
    Sums carried;
    Sums periodSums;
};

// The carried and period sums of the criteria; the rows are those of `period`.
MovementReport hareketlistele(Database &company, const RangeCriteria &range, MovementSort sort);


// Prints the period rows, 65 lines a page, each page a document of its own; with pageBreak
// a change of the sort key starts a new page and new sums. Amounts too wide to leave the
// description its 25 characters on a portrait page print on landscape pages of 45 lines.
PrintResult hareketyaz(PrintSurface &surface, Database &company, const Query &period, MovementSort sort,
                       bool pageBreak, const RangePrintHeader &header);

// ---- Status report -----------------------------------------------------------------------

// In the order of BalanceState (ui/reportwindow.h), whose conditions they take.
enum class BalanceOption { All, DebitBalance, CreditBalance, Closed, NeverWorked };

struct GroupEntry
{
    QString code;
    QString cardField; // "gr1" for a code of `cgrp1`, "gr2" for one of `cgrp2`
};

// "Grup Yok", then the codes of `cgrp1` and `cgrp2` in stored order.
std::vector<GroupEntry> statusGroups(Database &company);

struct StatusCriteria
{
    int formMode = 1; // 1 customers, 2 suppliers, 3 banks, 4 others
    BalanceOption option = BalanceOption::All;
    bool byGroup = false;
    GroupEntry group;
};

QString statusKindCode(int formMode); // `drm`: "2", "1", "3", "4"
QString statusCaption(int formMode);
Query statusQuery(const StatusCriteria &c);

struct StatusReport
{
    bool ok = true;
    QString error;
    Query query{tables::cari};
    CardSum debit, credit, balance; // summed on whole units
};

StatusReport genellistele(Database &company, const StatusCriteria &c);

// Prints the list, 60 accounts a page, each page a document of its own.
PrintResult genelyaz(PrintSurface &surface, Database &company, const Query &query, int formMode,
                     BalanceOption option, const QDate &today);

// ---- Detailed movement report ------------------------------------------------------------

struct DetailCriteria
{
    RangeCriteria range;
    MovementSort sort = MovementSort::Date;
    bool invoiceDetails = false; // `FatDetay`
    bool invoiceNote = false;    // `FatAck`
};

struct DetailRow
{
    enum class Kind { Movement, LineHeading, Line, Empty };
    Kind kind = Kind::Empty;
    QStringList cells; // nine texts
    double debit = 0, credit = 0;
    // A movement whose invoice's details follow it (its line heading, its lines, an empty row):
    // how many lines the invoice has; -1 for a movement without details.
    int invoiceLines = -1;
};

// What a run of the report knows at once: its criteria (the code range dropped when it holds
// every code), the number of period movements and the sums, from aggregates; its rows are read
// as they are shown or printed (DetailReader).
struct DetailReport
{
    bool ok = true;
    QString error;
    DetailCriteria criteria;
    qint64 movements = 0; // in the period
    Sums carried;
    Sums periodSums;
    // The spacer and the three totals rows (none when the report failed).
    std::vector<QStringList> totalsRows() const;
};

DetailReport detaylistele(Database &company, const DetailCriteria &c);

// Reads the rows of a detailed report in the report's order, a movement at a time (its row and,
// with invoice details, the heading, lines and closing row of its invoice), from the first
// movement or from a given one; the invoices and names of each hundred movements are read at
// once. Without cells it only tells how many rows each movement makes, reading no more than
// the movements' numbers and types and the invoice lines' numbers. Throws DbError.
class DetailReader
{
public:
    DetailReader(Database &company, const DetailCriteria &c, bool cells = true);
    ~DetailReader();
    DetailReader(const DetailReader &) = delete;
    DetailReader &operator=(const DetailReader &) = delete;

    // From the first movement, or from the movement of that row id.
    void start(qint64 rowid = -1);
    // The next movement: its rows appended to `out` (when reading cells); the number of rows
    // it makes, 0 after the last movement.
    int next(std::vector<DetailRow> *out);
    // The row id of the movement last read.
    qint64 rowid() const { return rowid_; }

private:
    class Finder;
    class InvoiceRows;
    struct Movement;
    struct Files;
    struct Batch;
    // The next hundred movements with their invoices: false after the last.
    bool fill();
    // The steps of fill(): the movements, then the headers and lines of their invoices.
    void readMovements(Batch &batch);
    void readInvoices(const Batch &batch);
    // The steps of next(): the movement's own row, then (invoice details) its invoice's lines
    // under their heading and the closing empty row.
    DetailRow movementRow(const Movement &m);
    void addInvoiceLines(const Movement &m, const std::vector<std::vector<Value>> *lines, std::vector<DetailRow> &out);

    Database &db_;
    DetailCriteria criteria_;
    bool cells_;
    std::shared_ptr<Recordset> movements_;
    std::unique_ptr<Recordset::Stream> stream_;
    std::unique_ptr<Files> files_;
    std::vector<Movement> batch_;
    size_t at_ = 0;
    qint64 rowid_ = -1;
};

// Every row of a run, in order (the printout).
void forEachDetailRow(Database &company, const DetailReport &report, const std::function<void(const DetailRow &)> &row);

struct DetailPrintHeader
{
    QString firstDate, lastDate, firstCode, firstName, lastCode, lastName;
};

// Prints the rows of the run, read from `company` one by one (none without it), in landscape,
// 45 lines a page, new pages in one document.
PrintResult detayyaz(PrintSurface &surface, Database *company, const DetailReport &report,
                     const DetailPrintHeader &header);

} // namespace melvork
