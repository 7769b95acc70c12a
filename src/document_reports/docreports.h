#pragma once
// The document, VAT and project reports as plain code: the document lists (`listfat`) with
// their printout, the monthly VAT figures (`listkdv`) and the project income and expense report
// (`prjgenrap`). Every list is one query per criteria set, its count and totals one aggregate
// of the same query; the VAT report is one aggregate per file, the project month table one
// grouped aggregate per line file. These reports write nothing.
#include "data/decimalform.h"
#include "data/query.h"
#include "data/tables.h"
#include "platform/printsurface.h"
#include "ui/reportwindow.h"

#include <QDate>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace melvork {

class Database;

// ---- Document lists ----------------------------------------------------------------------

// What a ListKind (1 to 9) lists: the caption of the window, the header file, the condition
// on `FKes` (empty: none), the order field (empty: storage order, the order of writing) and
// the title of the printout, which follows the period on its first line (the order lists name
// every, the delivered or the undelivered orders).
struct ListKindInfo
{
    QString caption;
    QString table;
    QString fkes;
    QString order;
    QString printTitle;
};
// Kinds outside 1 to 9 are taken as 1.
const ListKindInfo &listKind(int kind);

// The five amounts of a header, in the order of the grid and the totals: `AIsk`, `SIsk`,
// `top`, `kdv`, `gtop`.
const QStringList &documentAmountFields();

// The headers of the kind for the code range (through the collation; every code when the
// range is the whole one) and the dates, both days included.
Query documentListQuery(int kind, const RangeCriteria &range);

struct DocumentList
{
    bool ok = true;
    QString error;
    Query query{tables::satis};
    qint64 count = 0;
    std::array<CardSum, 5> totals{}; // on whole units; Null amounts add nothing
};

// `listele`: the list's query, its row count and its five totals.
DocumentList listele(Database &company, int kind, const RangeCriteria &range);


// `raporyaz`: the rows of `query` in landscape, 45 documents a page, every page a print
// document of its own with the running totals of the five amounts at its foot.
PrintResult raporyaz(PrintSurface &surface, Database &company, int kind, const Query &query,
                     const RangePrintHeader &header);

// ---- Monthly VAT report ------------------------------------------------------------------

// "01-OCAK" ... "12-ARALIK".
const QStringList &vatMonths();
// The month a combo text names: its first two characters as a number from 1 to 12 ("5",
// "05", "05-MAYIS"); nothing for any other text.
std::optional<int> monthOfText(const QString &text);
// The number of days of the month of `date` (28 to 31).
int ayson(const QDate &date);

struct VatReport
{
    bool ok = true;
    QString error;
    QDate first, last;
    // Boxes 0 to 27. Each column adds up as it shows: base + VAT - withheld VAT = grand total.
    // Base (`top` less the line discounts `SIsk` and the footer discounts `AIsk`), VAT and
    // grand total of `alis` (0-2), `satis` (3-5), `satipt` (6-8), `alipt` (9-11), the VAT being
    // the whole VAT, `kdv` plus the withheld `TevTut`, and the withheld VAT beside them (20-23);
    // base and VAT of the cash and bank books' invoice expenses "FO" (12, 13) and invoice
    // incomes "FT" (17, 18), whose withheld VAT (24, 25) is always 0. Then the totals, added as
    // the boxes show their values (rounded to three decimals): 14 = 12 + 13, 19 = 17 + 18; the
    // purchase side's VAT 15 = 1 + 7 + 13 and withheld VAT 26 = 20 + 22 + 24 (the upper block's
    // "Toplam KDV"), the sales side's 16 = 4 + 10 + 18 and 27 = 21 + 23 + 25 (the lower's).
    static constexpr int kBoxes = 28;
    std::array<CardSum, kBoxes> boxes{}; // on whole units
    // The boxes in display form ("#,###.00#", ".00" for zero).
    QStringList texts() const;
};

// `kdvhesapla`: the figures of month `month` (1 to 12) of `year`, from its first to its last
// day: one aggregate on each of the four invoice files and on each of the cash and bank books.
VatReport kdvhesapla(Database &company, int month, int year);

// ---- Project report ----------------------------------------------------------------------

// "00-Tamamı", "01-Ocak" ... "12-Aralık".
const QStringList &projectMonths();
// The month code of such a text (0 for every date, 1 to 12); nothing for any other text.
std::optional<int> projectMonthOfText(const QString &text);

struct ProjectEntry
{
    QString code;
    QString description;
    QString text() const; // code, "-", description
};
// The projects of `proje` in code order.
std::vector<ProjectEntry> projectEntries(Database &company);

struct ProjectChoice
{
    int month = 0;                  // 0: every date (every year), else a month of `year`
    int year = 0;
    std::optional<QString> project; // nothing: "Tamamı", every line with a project field
};

// The lines of `sathar` (lineKind 1, income) or `alhar` (2, expense) for the choice, in date
// order. The project is matched by its code, bound as a value.
Query projectLineQuery(int lineKind, const ProjectChoice &choice);

struct ProjectReport
{
    bool ok = true;
    QString error;
    std::vector<QStringList> rows; // six cells each: the grid's rows under its title row
    CardSum income, expense;        // kind 2, on whole units
    QStringList totals() const;     // "Gelir", "Gider", "Kar/Zarar" in display form
};

// A line's amount in both kinds of the report is its net: `tut` after its line discounts
// `isk1` to `isk3`, before VAT, by the documents' own rule (lineNet; a Null discount is none),
// so that the report shows what was billed and the month table's sums are those of the
// movements of the same month and project.
// `projetoplam`: the sum of the lines' nets per project entry (nothing for an entry without
// lines), from one grouped aggregate of the line file, the nets added on whole units.
std::vector<std::optional<CardSum>> projetoplam(Database &company, int lineKind, const ProjectChoice &choice,
                                                const std::vector<ProjectEntry> &entries);
// `aylikdokum`: the month table, one row per entry with lines: its income, expense and their
// difference. Column "Ay" shows `workingYear` for every date, else the month's name.
std::vector<QStringList> aylikdokum(const std::vector<ProjectEntry> &entries,
                                    const std::vector<std::optional<CardSum>> &income,
                                    const std::vector<std::optional<CardSum>> &expense, int month,
                                    const QString &workingYear);
// `projehareket`: the lines of one file appended to the report's rows, their nets added to its
// income or expense.
void projehareket(Database &company, int lineKind, const ProjectChoice &choice,
                  const std::vector<ProjectEntry> &entries, ProjectReport &report);

// A whole run: kind 1 the month table, kind 2 the income lines, the expense lines and one
// empty row.
ProjectReport prjgenrap(Database &company, int kind, const ProjectChoice &choice,
                        const std::vector<ProjectEntry> &entries, const QString &workingYear);

} // namespace melvork
