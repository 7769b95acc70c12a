/*
 * Keeps an instalment sale as the window shows it, mostly as text, and does the arithmetic on it.
 * satisgetir fills it from the stored header and lines, newSale blanks it, and the line and
 * discount functions edit it in memory. Totals are worked out by reading the amount cells back
 * from their text, so toplamhesapla must run after a change to a line or the discount. dueDates
 * and noteAmounts then split the sale into notes, one date and one amount for each. Nothing here
 * writes to the database.
 */
#include "instalments/instalmentsale.h"

#include "core/cardposting.h"
#include "core/genel.h"
#include "core/notepayment.h"
#include "data/codes.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/decimalform.h"
#include "data/lookup.h"
#include "data/numberkeys.h"
#include "data/recordset.h"
#include "data/tables.h"

#include <algorithm>
#include <cmath>

namespace melvork::instalments {

// Only a cell with no characters counts as empty: a single blank makes the row occupied, and
// insertLine then refuses to push it off the grid.
bool InstalmentSale::rowEmpty(int row) const
{
    for (const QString &cell : flex[size_t(row)])
        if (!cell.isEmpty())
            return false;
    return true;
}

QString yenino(Database &company)
{
    const std::optional<qint64> highest = highestNumber(company, tables::taksat, QStringLiteral("eno"));
    return nextSaleNumber(highest ? std::optional<QString>(QString::number(*highest)) : std::nullopt);
}

void baslikbosalt(InstalmentSale &sale)
{
    for (int i = salebox::Date; i < salebox::Boxes; ++i)
        sale.Text1[size_t(i)].clear();
    sale.fadi.clear();
    sale.iskonto.clear();
    sale.Text1[salebox::Date] = dateText(QDate::currentDate());
}

void gridbosalt(InstalmentSale &sale)
{
    for (SaleLine &line : sale.flex)
        line.fill(QString());
}

// Besides the boxes, everything remembered of an earlier sale is reset, so its old number,
// customer and amounts cannot be carried into the new one. yenino comes last because it reads the
// database: if that throws, the sale is already blank and marked new.
void newSale(Database &company, InstalmentSale &sale)
{
    baslikbosalt(sale);
    gridbosalt(sale);
    sale.NewSale = true;
    sale.OldSaleNumber.clear();
    sale.OldCustomer.clear();
    sale.OldTotal = sale.OldDownPayment = sale.StoredTotal = 0;
    sale.LoadFailed = false;
    sale.LookedUp.clear();
    sale.lookedUp = false;
    sale.loaded.clear();
    sale.Text1[salebox::Number] = yenino(company);
}

// The code returned is the card's own, not the text typed. A blank code gives no card without
// asking the database.
std::optional<CustomerCard> findCustomer(Database &company, const QString &code)
{
    const QString key = code.trimmed();
    if (key.isEmpty())
        return std::nullopt;
    auto cari = findByKey(company, tables::cari, QStringLiteral("kod"), key);
    if (!cari)
        return std::nullopt;
    return CustomerCard{cari->text("kod"), cari->text("adi"), cari->text("unv")};
}

std::optional<SaleStock> findStock(Database &company, const QString &code)
{
    const QString key = code.trimmed();
    if (key.isEmpty())
        return std::nullopt;
    auto stok = findByKey(company, tables::stok, QStringLiteral("kod"), key);
    if (!stok)
        return std::nullopt;
    return SaleStock{stok->text("kod"), stok->text("adi"), stok->number("fiy")};
}

LoadedPart saleHeaderRows(const QString &number)
{
    return {Query(tables::taksat).where(F("eno") == number.trimmed())};
}

LoadedPart saleNoteRows(const QString &number)
{
    // Ordering by ref gives the rows a fixed sequence, which a query without an order does not
    // promise.
    return {Query(tables::takhar).where(F("bno") == number.trimmed()).orderBy("ref")};
}

LoadedPart saleLineRows(const QString &number)
{
    return {Query(tables::taksathar).where(F("eno") == number.trimmed()).orderBy("ref")};
}

LoadedPart noteSetRows(const QString &number)
{
    return {Query(tables::takbor).where(F("bno") == number.trimmed())};
}

void satisgetir(Database &company, InstalmentSale &sale, const QString &number)
{
    const QString key = number.trimmed();
    // What identifies the previous sale is dropped before the first read, so a load that fails
    // does not leave its number or rows behind as if they belonged to this one.
    sale.LoadFailed = false;
    sale.OldSaleNumber.clear();
    sale.OldTotal = 0;
    sale.StoredTotal = 0;
    sale.LookedUp = key;
    sale.lookedUp = true;
    sale.loaded.clear();
    try {
        // Read before what the window shows: a change committed in between refuses the save.
        LoadedRows loaded = LoadedRows::read(company, {saleHeaderRows(key), saleNoteRows(key), saleLineRows(key)});
        auto head = findByKey(company, tables::taksat, QStringLiteral("eno"), key);
        // A number with no header is not an error: it starts a new sale, dated today with one note
        // due today. OldSaleNumber and loaded stay empty, as there is nothing stored to compare
        // with.
        if (!head) {
            sale.NewSale = true;
            baslikbosalt(sale);
            gridbosalt(sale);
            const QString today = dateText(QDate::currentDate());
            sale.Text1[salebox::Date] = today;
            sale.Text1[salebox::Count] = QStringLiteral("1");
            sale.Text1[salebox::FirstDue] = today;
        } else {
            sale.NewSale = false;
            sale.loaded = std::move(loaded);
            sale.OldSaleNumber = head->text("eno");
            sale.Text1[salebox::Date] = storedDateText(head->value("tar"));
            sale.Text1[salebox::Customer] = head->text("ckod");
            sale.OldCustomer = head->text("ckod");
            sale.Text1[salebox::Description] = head->text("ack");
            sale.Text1[salebox::Count] = head->value("tsay").isNull() ? QString() : QString::number(head->value("tsay").toInt());
            sale.Text1[salebox::FirstDue] = storedDateText(head->value("vbas"));
            sale.Text1[salebox::DownPayment] = sayibicim(head->number("pal"));
            sale.OldDownPayment = head->number("pal");
            const std::optional<CustomerCard> card = findCustomer(company, sale.OldCustomer);
            sale.fadi = card ? card->name : QString();
            sale.StoredTotal = sale.OldTotal = head->number("top");
            sale.iskonto = sayibicim(head->number("isk"));
        }
        gridbosalt(sale);
        auto lines = company.openQuery(Query(tables::taksathar).where(F("eno") == key).orderBy("ref"));
        auto stok = company.openTable(tables::stok);
        stok->setIndex(QStringLiteral("kod"));
        int row = 0;
        for (lines->moveFirst(); !lines->eof() && row < kSaleRows; lines->moveNext()) {
            // The database may treat texts as equal that differ in detail, such as letter case; a
            // row whose number is not exactly the key is passed over and takes up no grid row.
            if (lines->text("eno") != key)
                continue;
            SaleLine &line = sale.flex[size_t(row++)];
            line[salecol::Code] = lines->text("Stkod");
            // A line whose stock card is gone is still loaded with its code and amounts; only the
            // name stays empty.
            line[salecol::Name] = seekKey(*stok, line[salecol::Code]) ? stok->text("adi") : QString();
            line[salecol::Quantity] = QString::number(lines->value("adet").toInt());
            line[salecol::Price] = sayibicim(lines->number("fiy"));
            line[salecol::Amount] = sayibicim(lines->number("tut"));
        }
        // The totals the save charges: the stored lines less the discount.
        if (!sale.NewSale)
            toplamhesapla(sale);
    } catch (const DbError &) {
        // The boxes and grid may be half filled at this point. The flag marks that on the sale
        // itself, and the exception still goes on to the caller.
        sale.LoadFailed = true;
        throw;
    }
}

namespace {

// Only the lines the save stores (those with a stock code) are charged, summed in whole cents
// as the card totals are.
CardSum linesSum(const InstalmentSale &sale)
{
    CardSum sum;
    for (int r = 0; r < kSaleRows; ++r)
        if (sale.lineFilled(r))
            sum.add(readAmount(sale.flex[size_t(r)][salecol::Amount]));
    return sum;
}

} // namespace

// Lines of 100.00 and 50.50 with a discount of 10.50 give a subtotal of 150.50 and a grand total
// of 140.00. The discount is not checked here; applyDiscount does that.
void toplamhesapla(InstalmentSale &sale)
{
    const double subtotal = yuvarla(linesSum(sale).value());
    sale.Text1[salebox::Subtotal] = sayibicim(subtotal);
    sale.Text1[salebox::GrandTotal] = sayibicim(yuvarla(CardSum().add(subtotal).subtract(readAmount(sale.iskonto)).value()));
}

std::optional<int> wholeQuantity(const QString &text)
{
    const double whole = std::nearbyint(readAmount(text)); // a half to the even number
    // Halves go to the even number, so 2.5 becomes 2, 3.5 becomes 4, and 0.5 becomes 0 and is
    // refused. The bounds are those of a signed 16-bit integer; negative quantities within them
    // pass.
    if (whole == 0 || whole < -32768 || whole > 32767)
        return std::nullopt;
    return int(whole);
}

std::optional<double> unitPrice(const QString &text)
{
    const double price = readLenient(virgulsil(text));
    if (price == 0 || !std::isfinite(price))
        return std::nullopt;
    return price;
}

QString lineTotalText(int quantity, double price)
{
    return sayibicim(decimalProduct(quantity, price, 2));
}

// The rows below move up one and the last is blanked, or its line would stand twice. The totals
// are left as they were, here and in insertLine, so the caller has to run toplamhesapla. A row
// outside the grid is ignored.
void deleteLine(InstalmentSale &sale, int row)
{
    if (row < 0 || row >= kSaleRows)
        return;
    for (int r = row; r + 1 < kSaleRows; ++r)
        sale.flex[size_t(r)] = sale.flex[size_t(r + 1)];
    sale.flex[kSaleRows - 1].fill(QString());
}

bool insertLine(InstalmentSale &sale, int row)
{
    if (row < 0 || row >= kSaleRows || !sale.rowEmpty(kSaleRows - 1))
        return false;
    // Runs from the bottom up so that each row is copied before it is overwritten; from the top
    // down, the line at row would be repeated in all the rows below it.
    for (int r = kSaleRows - 1; r > row; --r)
        sale.flex[size_t(r)] = sale.flex[size_t(r - 1)];
    sale.flex[size_t(row)].fill(QString());
    return true;
}

// When the discount is refused it stays as typed, and the totals shown already include it. When
// accepted, its text is put into standard form and the totals are worked out again from that text.
bool applyDiscount(InstalmentSale &sale)
{
    toplamhesapla(sale);
    if (discountPastLines(sale))
        return false;
    sale.iskonto = tutarduzen(sale.iskonto);
    toplamhesapla(sale);
    return true;
}

bool anyLine(const InstalmentSale &sale)
{
    for (int r = 0; r < kSaleRows; ++r)
        if (sale.lineFilled(r))
            return true;
    return false;
}

// Compares in whole cents. Against lines of 100.00 a discount of 99.99 passes and 100.00 is
// refused, as the grand total must stay above zero; a zero discount passes even when there are no
// lines.
bool discountPastLines(const InstalmentSale &sale)
{
    const qint64 discount = wholeUnits(readAmount(sale.iskonto), 2);
    return discount < 0 || (discount != 0 && discount >= wholeUnits(linesSum(sale).value(), 2));
}

QString discountPastLinesMessage(const InstalmentSale &sale)
{
    const double discount = readAmount(sale.iskonto);
    if (wholeUnits(discount, 2) < 0)
        return QStringLiteral("U Y A R I -> İskonto Toplamı Sıfırdan Küçük Olamaz!\n\n"
                              "İskonto Toplamı: %1\n\n"
                              "İskontoyu Düzeltiniz veya DELETE İle Siliniz.")
            .arg(quotedAmount(discount));
    return QStringLiteral("U Y A R I -> İskonto Toplamı Ara Toplamdan Küçük Olmalıdır!\n\n"
                          "İskonto Toplamı: %1\nAra Toplam: %2\n\n"
                          "İskontoyu Düzeltiniz veya DELETE İle Siliniz.")
        .arg(quotedAmount(discount), quotedAmount(yuvarla(linesSum(sale).value())));
}

int instalmentCount(const QString &text)
{
    const double whole = std::nearbyint(readAmount(text));
    // Values that are too large or not finite are caught before the conversion to int, which is
    // undefined for them. The result lies between 0 and 1000000.
    if (!std::isfinite(whole) || whole > 1e6)
        return 1000000;
    return whole < 0 ? 0 : int(whole);
}

// Expects a valid date with two-digit day and month and a four-digit year, as the parts are cut
// out by position. Each note starts again from the original day, so a short month does not shift
// the later ones: 31.01.2023 with three notes gives 31.01.2023, 28.02.2023 and 31.03.2023.
std::vector<QString> dueDates(const QString &firstDue, int count)
{
    const QString first = firstDue.trimmed();
    const QString day = first.left(2).trimmed();
    int month = int(numberValue(first.mid(3, 2)));
    int year = int(numberValue(first.right(4)));
    std::vector<QString> out;
    for (int i = 0; i < count; ++i) {
        // A day the month does not have falls on its last day: 30 in April, June, September
        // and November, 29 in February of a leap year and 28 in any other. A valid first due
        // date is its own month's day, so the first note is never moved.
        QString d = day;
        const QDate monthStart(year, month, 1);
        if (monthStart.isValid() && int(numberValue(d)) > monthStart.daysInMonth())
            d = QString::number(monthStart.daysInMonth());
        out.push_back(d + tarihayrac() + QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')) + tarihayrac()
                      + QString::number(year));
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return out;
}

std::optional<std::vector<double>> noteAmounts(double base, int count)
{
    const qint64 cents = wholeUnits(base, kNoteDecimals);
    // Refuses a base that cannot give each note at least one cent, which also covers a zero or
    // negative base.
    if (count <= 0 || cents < count)
        return std::nullopt;
    // The base in whole cents shared out: every note the same number of cents, the cents left
    // over one each on the last notes, so no two notes are more than a cent apart.
    const qint64 share = cents / count;
    // 100.00 over 3 notes is 10000 cents: share is 3333 and heavier 1, giving 33.33, 33.33 and
    // 33.34. The notes add up to exactly the base in cents.
    const int heavier = int(cents % count);
    std::vector<double> out(size_t(count), fromUnits(share, kNoteDecimals));
    std::fill(out.end() - heavier, out.end(), fromUnits(share + 1, kNoteDecimals));
    return out;
}

} // namespace melvork::instalments
