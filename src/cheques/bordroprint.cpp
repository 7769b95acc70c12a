#include "cheques/bordroprint.h"

#include "core/genel.h"
#include "platform/reportpage.h"

namespace melvork::cheques {

namespace {

// The cheque lines' columns at their places: the cheque number and the due date whole, the
// bank, the drawer and the endorser cut to their rules, the amount right-aligned in 15.
QList<ReportColumn> chequeLineColumns()
{
    return {
        {300, QStringLiteral("Çek No"), 10, 0},
        {1550, QStringLiteral("Vade"), 10, 0},
        {2750, QStringLiteral("Banka"), 8, 0, ColumnText::Cut},
        {3750, QStringLiteral("Asıl Borçlu"), 25, 0, ColumnText::Cut},
        {6600, QStringLiteral("Ciro Eden"), 25, 0, ColumnText::Cut},
        {9500, QStringLiteral("Tutar"), 15, 15},
    };
}

// The grid columns the printed columns show, in the same order.
constexpr int kPrintedCells[] = {ColNumber, ColDue, ColBank, ColDrawer, ColEndorser, ColAmount};

// A cell as its column prints it: the bank, the drawer and the endorser trimmed, the others
// whole as the grid shows them.
QString printedCell(const ReportColumn &c, const QString &cell)
{
    return c.text == ColumnText::Cut ? cell.trimmed() : cell;
}

BordroPrintout printoutOf(const QString &number, const QString &date, const QString &account,
                          const QString &accountName, const BordroTotals &totals, const BordroGrid &grid)
{
    BordroPrintout p;
    p.number = number;
    p.date = date;
    p.account = account;
    p.accountName = accountName;
    p.totals = totals;
    p.grid = &grid;
    return p;
}

} // namespace

BordroPrintout chequeInPrintout(const QString &number, const QString &date, const QString &account,
                                const QString &accountName, const BordroTotals &totals, const BordroGrid &grid)
{
    BordroPrintout p = printoutOf(number, date, account, accountName, totals, grid);
    p.title = QStringLiteral("ÇEK GİRİŞ BORDROSU");
    p.jobName = QStringLiteral("Çek Giriş Bordrosu");
    const QString shown = totals.total.trimmed();
    p.totalText = [shown](const CardSum &) { return shown; };
    p.closingText = QStringLiteral(" Adet Çek Cari Hesabınıza ALACAK Kaydedilmiştir.");
    return p;
}

BordroPrintout chequeOutPrintout(const QString &number, const QString &date, const QString &account,
                                 const QString &accountName, const BordroTotals &totals, const BordroGrid &grid)
{
    BordroPrintout p = printoutOf(number, date, account, accountName, totals, grid);
    p.title = QStringLiteral("ÇEK ÇIKIŞ BORDROSU");
    p.jobName = QStringLiteral("Çek Çıkış Bordrosu");
    p.totalText = [](const CardSum &printed) { return groupedDecimalText(printed); };
    p.closingText = QStringLiteral(" Adet Çek Cari Hesabınıza BORÇ Kaydedilmiştir.");
    return p;
}

PrintResult printBordro(PrintSurface &s, const BordroPrintout &p)
{
    const PrintJobName job(p.jobName + u' ' + p.number.trimmed());
    ReportPageLayout layout;
    layout.firstLineY = 1750;
    layout.linesPerPage = kGridRows + 1; // one page: the grid's rows never fill it
    layout.documentPerPage = false;
    // The columns laid out for the bordro's widest cheque numbers, dates and amounts: a wider
    // amount moves its column left, and the endorser's rule (its room on every line) ends a
    // blank before it; the texts give way to the numbers and dates before them.
    QList<ReportColumn> cols = chequeLineColumns();
    {
        WidestTexts widest(cols.size());
        if (p.grid)
            for (const ChequeLine &row : *p.grid)
                if (row.filled())
                    for (qsizetype c = 0; c < cols.size(); ++c)
                        if (cols[c].text == ColumnText::Whole)
                            widest.take(c, printedCell(cols[c], row[kPrintedCells[c]]));
        cols = ReportPage::laidOut(layout, cols, widest.chars());
    }
    CardSum total; // the printed amounts' exact sum
    ReportPage page(
        s, layout,
        [&](ReportPage &r) {
            r.setSize(14);
            r.text(300, 250, p.title);
            r.setSize(9);
            r.text(300, 650, QStringLiteral("Bordro No: ") + p.number.trimmed());
            r.text(300, 850, QStringLiteral("Tarih    : ") + p.date.trimmed());
            r.text(300, 1050, QStringLiteral("Müşteri  : ") + p.account.trimmed() + u'-' + p.accountName.trimmed());
            for (const ReportColumn &c : cols)
                r.text(c.x, 1350, c.heading);
            r.rules(cols, 1550);
        },
        [&](ReportPage &r) {
            // 250 twips under the last line.
            const double b = r.yOfLine(r.line()) - 1750;
            r.rules(cols, 2000 + b);
            r.text(1000, 2500 + b, QStringLiteral("Çek Sayısı     : ") + p.totals.count.trimmed());
            r.text(1000, 2700 + b, QStringLiteral("Ortalama Gün   : ") + p.totals.days.trimmed());
            r.text(1000, 2900 + b, QStringLiteral("Ortalama Vade  : ") + p.totals.dueDate.trimmed());
            r.text(1000, 3100 + b, QStringLiteral("Çekler Toplamı : ") + (p.totalText ? p.totalText(total) : QString()));
            r.text(500, 3500 + b,
                   QStringLiteral("Yukarıda Dökümü Yapılan ") + p.totals.count.trimmed() + p.closingText);
        });

    // Cheque lines, filled rows only, without gaps.
    page.begin();
    if (p.grid) {
        for (const ChequeLine &row : *p.grid) {
            if (!row.filled())
                continue;
            const double y = page.nextLine();
            for (qsizetype c = 0; c < cols.size(); ++c)
                page.cell(cols[c], y, printedCell(cols[c], row[kPrintedCells[c]]));
            total.add(readAmount(row[ColAmount]));
        }
    }
    page.finish();
    return page.result();
}

} // namespace melvork::cheques
