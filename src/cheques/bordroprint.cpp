#include "cheques/bordroprint.h"

#include "core/genel.h"
#include "platform/rowtexts.h"

namespace melvork::cheques {

namespace {

const QString kFont = QStringLiteral("Courier New Tur");
constexpr double kColumnX[] = {300, 1550, 2750, 3750, 6600, 9500};
constexpr int kRuleWidths[] = {10, 10, 8, 25, 25, 15};
constexpr int kAmountWidth = 15;

void rules(PrintSurface &s, double y)
{
    for (int i = 0; i < 6; ++i)
        s.printAt(kColumnX[i], y, QString(kRuleWidths[i], u'-'));
}

// The amount right-aligned in 15 characters from X 9500; a longer text keeps its right edge
// there and reaches further left rather than losing digits.
void amount(RowTexts &row, const PrintSurface &s, double y, const QString &text)
{
    const double right = kColumnX[5] + s.textWidth(QString(kAmountWidth, u' '));
    row.add(RowItem::Figure, right - s.textWidth(text), y, text, right);
}

} // namespace

namespace {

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
    p.totalText = [shown](double) { return shown; };
    p.closingText = QStringLiteral(" Adet Çek Cari Hesabınıza ALACAK Kaydedilmiştir.");
    return p;
}

BordroPrintout chequeOutPrintout(const QString &number, const QString &date, const QString &account,
                                 const QString &accountName, const BordroTotals &totals, const BordroGrid &grid)
{
    BordroPrintout p = printoutOf(number, date, account, accountName, totals, grid);
    p.title = QStringLiteral("ÇEK ÇIKIŞ BORDROSU");
    p.jobName = QStringLiteral("Çek Çıkış Bordrosu");
    p.totalText = [](double printed) { return binlikayir(decimalText(printed)); };
    p.closingText = QStringLiteral(" Adet Çek Cari Hesabınıza BORÇ Kaydedilmiştir.");
    return p;
}

PrintResult printBordro(PrintSurface &s, const BordroPrintout &p)
{
    const PrintJobName job(p.jobName + u' ' + p.number.trimmed());
    if (PrintResult r = s.beginDocument(); !r)
        return r;
    // Header.
    s.setFont(kFont, 14);
    s.printAt(300, 250, p.title);
    s.setFont(kFont, 9);
    s.printAt(300, 650, QStringLiteral("Bordro No: ") + p.number.trimmed());
    s.printAt(300, 850, QStringLiteral("Tarih    : ") + p.date.trimmed());
    s.printAt(300, 1050, QStringLiteral("Müşteri  : ") + p.account.trimmed() + u'-' + p.accountName.trimmed());
    const char *headings[] = {"Çek No", "Vade", "Banka", "Asıl Borçlu", "Ciro Eden", "Tutar"};
    for (int i = 0; i < 6; ++i)
        s.printAt(kColumnX[i], 1350, QString::fromUtf8(headings[i]));
    rules(s, 1550);

    // Cheque lines, filled rows only, without gaps.
    int lines = 0;
    double total = 0;
    if (p.grid) {
        for (const ChequeLine &row : *p.grid) {
            if (!row.filled())
                continue;
            ++lines;
            const double y = 1750 + (lines - 1) * 200.0;
            // The bank, the drawer and the endorser: whole where the room up to the next item of
            // the line holds them, else their words that end a blank before it.
            RowTexts line(surfaceRows(s));
            line.add(RowItem::Whole, kColumnX[0], y, row[ColNumber]);
            line.add(RowItem::Whole, kColumnX[1], y, row[ColDue]);
            line.add(RowItem::Text, kColumnX[2], y, row[ColBank].trimmed());
            line.add(RowItem::Text, kColumnX[3], y, row[ColDrawer].trimmed());
            line.add(RowItem::Text, kColumnX[4], y, row[ColEndorser].trimmed());
            amount(line, s, y, row[ColAmount]);
            printRows(s, line);
            total += readAmount(row[ColAmount]);
        }
    }

    // Footer, 250 twips under the last line.
    const double b = (lines - 1) * 200.0;
    rules(s, 2000 + b);
    s.printAt(1000, 2500 + b, QStringLiteral("Çek Sayısı     : ") + p.totals.count.trimmed());
    s.printAt(1000, 2700 + b, QStringLiteral("Ortalama Gün   : ") + p.totals.days.trimmed());
    s.printAt(1000, 2900 + b, QStringLiteral("Ortalama Vade  : ") + p.totals.dueDate.trimmed());
    s.printAt(1000, 3100 + b, QStringLiteral("Çekler Toplamı : ") + (p.totalText ? p.totalText(total) : QString()));
    s.printAt(500, 3500 + b, QStringLiteral("Yukarıda Dökümü Yapılan ") + p.totals.count.trimmed() + p.closingText);
    return s.endDocument();
}

} // namespace melvork::cheques
