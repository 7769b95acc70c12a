#pragma once
// The account reports as plain code: the movement report (`carhar`), the status report
// (`mgenrap`) and the detailed movement report (`CariDetay`). Each report's rows come from one
// query per criteria set, its totals from one aggregate of the same query; the printouts read
// the same rows again and sum their values, never the texts shown.
#include "accounts/accountcard.h"
#include "data/query.h"
#include "platform/printsurface.h"
#include "ui/reportwindow.h"

#include <QDate>
#include <QStringList>

#include <memory>
#include <vector>

namespace melvork {

class Database;

// ---- Shared ------------------------------------------------------------------------------

// The four orders of the movement reports: "Tarih Sıralı", "Evrak No Sıralı", "Cari Kod
// Sıralı", "Açıklama Sıralı".
enum class MovementSort { Date, DocumentNo, Account, Description };
QString sortField(MovementSort sort); // "tar", "eno", "ckod", "ack"

struct Sums
{
    double debit = 0;
    double credit = 0;
};

// Movements of the range before the first date (back to 1 January 1000), and of the period.
Query carriedQuery(const RangeCriteria &range, MovementSort sort);
Query periodQuery(const RangeCriteria &range, MovementSort sort);
// Larger side minus smaller, "0.00" when both are equal.
QString balanceText(double debit, double credit);

// ---- Movement report ---------------------------------------------------------------------

struct MovementReport
{
    bool ok = true;
    QString error;
    Query period{"carihar"};
    Sums carried;
    Sums periodSums;
};

// The carried and period sums of the criteria; the rows are those of `period`.
MovementReport hareketlistele(Database &company, const RangeCriteria &range, MovementSort sort);


// Prints the period rows, 65 lines a page, each page a document of its own; with pageBreak
// a change of the sort key starts a new page and new sums.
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
    Query query{"cari"};
    double debit = 0, credit = 0, balance = 0;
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
};

struct DetailReport
{
    bool ok = true;
    QString error;
    DetailCriteria criteria;
    std::vector<DetailRow> rows; // between the empty row 0 and the totals
    Sums carried;
    Sums periodSums;
    // The spacer and the three totals rows (none when the report failed).
    std::vector<QStringList> totalsRows() const;
};

// Net amount of an invoice line: `tut` less `isk1`, `isk2` and `isk3` percent in turn.
double netAmount(double amount, double isk1, double isk2, double isk3);

DetailReport detaylistele(Database &company, const DetailCriteria &c);

struct DetailPrintHeader
{
    QString firstDate, lastDate, firstCode, firstName, lastCode, lastName;
};

// Prints the rows in landscape, 45 lines a page, new pages in one document.
PrintResult detayyaz(PrintSurface &surface, const DetailReport &report, const DetailPrintHeader &header);

} // namespace melvork
