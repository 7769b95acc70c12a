/*
 * Fills a database with the company that the look windows are shown with: wide texts, large
 * amounts and codes that agree between tables. fillCompany writes the cards and parameters
 * straight into their tables, then drives the program's own posting functions, so movements and
 * totals come from the same code the windows use. Zero-based indexes tie it together: the same
 * index gives the same code, number or date wherever it is asked for. One ScriptedMessages object
 * answers the message boxes of the postings, and the first posting that fails throws NotPosted,
 * which ends the run before the commit.
 */
#include "look/lookcompany.h"

#include "common/filledlayout.h"
#include "common/widerows.h"

#include "cash/cashposting.h"
#include "cheques/chequeclearing.h"
#include "cheques/chequein.h"
#include "cheques/chequeout.h"
#include "cheques/chequepicker.h"
#include "company/fatpardefault.h"
#include "core/cardposting.h"
#include "core/genel.h"
#include "documents/document.h"
#include "documents/documententry.h"
#include "documents/posting.h"
#include "documents/totals.h"
#include "instalments/collection.h"
#include "instalments/instalmentposting.h"
#include "instalments/instalmentsale.h"
#include "parameters/companyparams.h"
#include "parameters/printlayout.h"
#include "personnel/salarymovements.h"
#include "platform/messages.h"
#include "stock_movements/recipes.h"
#include "stock_movements/stockmovements.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "data/tables.h"

#include <functional>
#include <map>

namespace melvork::test::look {

namespace {

using Row = RowValues;

// Pads n with zeros to `digits` places after the prefix: "GRP", 2, 3 gives "GRP03". A number with
// more digits is not cut, so the code then grows longer. The prefix is read as UTF-8 because
// several hold Turkish letters.
QString numbered(const char *prefix, int digits, int n)
{
    return QString::fromUtf8(prefix) + QString::number(n).rightJustified(digits, u'0');
}

// Steps by 1111.11 so that neighbouring rows differ in every digit group: row 0 has 123456.78, row
// 1 124567.89. The result keeps six figures before the point up to i = 788.
double amount(int i)
{
    return 123456.78 + 1111.11 * i;
}

// Adds `rows` rows to `table`: every field of the table's declaration gets a value of its type
// (texts at full width, six-figure amounts, this year's dates), then `set` puts the row's own.
void fill(Database &db, const QString &table, int rows, const std::function<void(int, Row &)> &set)
{
    // `amount` and `day` are handed over as functions, so generated fields follow the same series
    // as the postings. Whatever `set` leaves alone keeps its generated value, so fields that must
    // start empty or at zero have to be set there.
    fillRows(db, table, rows, RowFill{amount, day}, set);
}

// The name of row i of a card file, at the width of its field.
QString cardName(int size, int i)
{
    // The same size and index must be passed wherever a posting repeats a card's name, as the
    // cheque forms do with cardName(40, account) for the name stored in `cari`.
    return fullText(kWideNames, size, i);
}

} // namespace

// The code functions take a zero-based index and number from 1, so accountCode(0) ends in 001.
// They build a code for any index, but a card exists only for the indexes fillCards writes: 8
// accounts, stocks and personnel, 6 projects, 4 cash boxes, banks and recipes. Callers wrap larger
// indexes with %.
QString accountCode(int i) { return numbered("MÜŞTERİ", 3, i + 1); }
QString stockCode(int i) { return numbered("ÜRÜN-KODU-", 5, i + 1); }
QString personnelCode(int i) { return numbered("PERSONEL", 2, i + 1); }
QString cashBoxCode(int i) { return numbered("K", 2, i + 1); }
QString bankCode(int i) { return numbered("B", 2, i + 1); }
QString projectCode(int i) { return numbered("PROJE-KODU-", 4, i + 1); }
QString recipeCode(int i) { return numbered("REÇETE-KODU-", 3, i + 1); }
QString documentNumber(int i) { return QString::number(100000001 + i); }

QString documentNumber(DocumentKind kind, int i)
{
    // Nine digits, or fewer where the longer of the kind's two movement prefixes and the number
    // fill the 10 of `eno`.
    const DocumentKindInfo &k = documentKindInfo(kind);
    // With a longest prefix of two characters, 8 digits are left: 100000001 keeps its last seven,
    // 0000001, and gets a 1 in front, giving 10000001. With a prefix of one character or none the
    // nine digits come out unchanged. The leading 1 keeps the number from starting with a zero.
    const int digits = std::min(9, 10 - int(std::max(k.accountEnoPrefix.size(), k.stockEnoPrefix.size())));
    return documentNumber(i).right(digits - 1).prepend(u'1');
}

// Starts at 200000001, apart from the 100000001 series of the documents.
QString saleNumber(int i) { return QString::number(200000001 + i); }
QString chequeNumber(int i) { return QString::number(1234500001LL + i); }

// Each bordro table has its own number range, so equal indexes in different tables do not give
// equal numbers. Any name other than the two tested falls into the 800000001 range; `cekban` is
// the one used here.
QString chequeBordroNumber(const QString &table, int i)
{
    const int first = table == QLatin1String("cekbor") ? 500000001 : table == QLatin1String("cekcik") ? 600000001 : 800000001;
    return QString::number(first + i);
}

QDate day(int i)
{
    // The day of the month runs from 10 to 27, so the date is valid in every month, February
    // included. Month and day advance together: day(0) is January 10, day(13) is February 23.
    // Pairs repeat after 36 indexes. The year is the current one, so some dates may lie after
    // today.
    return QDate(QDate::currentDate().year(), 1 + i % 12, 10 + i % 18);
}

// The values are positional: they must stay in the order of the field names listed below, one for
// each. The two names use different indexes, as do the address texts of equal width.
QStringList companyCard(const QString &code)
{
    // kod, adi, unv, yil, adr1, adr2, ilc, il, ilkd, pkd, vda, vno, yet, tel, fax, cep, mail, site
    return {code,
            cardName(40, 0),
            cardName(40, 1),
            QString::number(QDate::currentDate().year()),
            fullText(kWideWords, 30, 0),
            fullText(kWideWords, 30, 1),
            fullText(kWideWords, 20, 0),
            fullText(kWideWords, 20, 1),
            QStringLiteral("34"),
            QStringLiteral("34000"),
            fullText(kWideWords, 20, 2),
            QStringLiteral("1234567890"),
            fullText(kWideNames, 20, 3),
            QStringLiteral("0212 555 12 34 56789"),
            QStringLiteral("0212 555 12 34 98765"),
            QStringLiteral("5325551234"),
            QStringLiteral("muhasebe@firmaadi.tr"),
            QStringLiteral("www.firmaadresi.com."),
            };
}

namespace {

// What a posting of the fixture did not do: the posting named, with the last message it
// showed. The fixture stops at the first one.
struct NotPosted
{
    // Becomes the return value of fillCompany, so it should name the posting well enough to find
    // it.
    QString text;
};

// `boxes` is shared by all postings of a run, so the message shown is the last of the whole run;
// when the failing posting showed none, it can come from an earlier one. A dash stands for no
// message at all.
void require(bool done, const QString &what, const ScriptedMessages &boxes)
{
    if (!done)
        throw NotPosted{what + QStringLiteral(": ") + (boxes.count() ? boxes.last().text : QStringLiteral("-"))};
}

// The posting forms take dates as typed text, so they use this; rows written directly use
// dateSerial instead.
QString dayText(int i)
{
    return dateText(day(i));
}

// The stock cards' VAT rates, among the parameters' three rates.
int stockRate(int i)
{
    static const int rates[] = {18, 8, 1};
    // Cards 0, 3 and 6 get 18, cards 1, 4 and 7 get 8, cards 2 and 5 get 1. postDocuments relies
    // on this step of three to pick stocks of one rate.
    return rates[i % 3];
}

// The print layouts: every item of an invoice or waybill placed as the filled layout places it.
void fillPrintLayouts(Database &db)
{
    // The layout rows have to exist before the loop reads and saves them.
    ensureLayoutRows(db);
    for (const PrintLayoutInfo &layout : printLayouts()) {
        const QString code = layout.code.toString();
        const auto stored = readLayoutBoxes(db, code);
        LayoutTexts texts;
        // Starts from the stored texts, so boxes for which the filled layout has no value are
        // saved back as they were. A box without a stored value becomes an empty text.
        for (int b = 0; b < kLayoutBoxes; ++b)
            texts[size_t(b)] = stored.boxes ? stored.boxes->at(size_t(b)).value_or(QString()) : QString();
        for (const auto &[field, value] : filledLayoutValues(layout.textPage)) {
            // A negative index means the field has no box in the layout; it is skipped instead of
            // being used as an array index.
            const int b = layoutBoxOf(field);
            if (b >= 0)
                texts[size_t(b)] = value.toString();
        }
        // `stored.loaded` goes back with the save, so reading and saving must stay paired for each
        // layout code.
        const LayoutSaveResult saved = saveLayoutBoxes(db, code, texts, stored.loaded);
        if (!saved.saved)
            throw NotPosted{QStringLiteral("fatdiz %1: %2").arg(code, saved.message)};
    }
}

// The cards, groups, projects, withholding rates, recipes and parameters, written as they are
// stored; every card's totals start at 0 and are the postings' from then on.
void fillCards(Database &db)
{
    // Shared by accounts, personnel and stocks. Code further down wraps indexes with a literal 8,
    // which has to change along with this.
    constexpr int kCards = 8;
    const char *accountKinds[] = {"2", "1", "3", "4"};
    fill(db, QStringLiteral("cari"), kCards, [&](int i, Row &r) {
        r["kod"] = accountCode(i);
        r["adi"] = cardName(40, i);
        r["drm"] = accountKinds[i % 4];
        // i % 4 + 1 gives GRP01 to GRP04, the very codes written into the group tables below, so
        // every card's group exists.
        r["gr1"] = numbered("GRP", 2, i % 4 + 1);
        r["gr2"] = numbered("GRP", 2, i % 4 + 1);
        r["fiyT"] = "1";
        r["gun"] = "30";
        r["ikod"] = "34";
        r["pkod"] = "34000";
        r["vno"] = "12345678901";
        r["tel"] = "0212 555 12 34 / 5678 901";
        r["isk1"] = 10;
        r["isk2"] = 5;
        r["isk3"] = 2;
        // Without these zeros fill would leave a generated amount here, and the card's totals
        // would not be the sum of its postings.
        r["brc"] = 0.0;
        r["alc"] = 0.0;
        r["bak"] = 0.0;
    });
    // Four rows per group table, matching the i % 4 of the account and stock cards.
    for (const char *group : {"cgrp1", "cgrp2", "sgrp1", "sgrp2"})
        fill(db, QString::fromLatin1(group), 4, [&](int i, Row &r) { r["kod"] = numbered("GRP", 2, i + 1); });
    fill(db, QStringLiteral("personel"), kCards, [&](int i, Row &r) {
        r["kod"] = personnelCode(i);
        r["adi"] = cardName(50, i);
        r["ikod"] = "34";
        r["pkod"] = "34000";
        r["vno"] = "12345678901";
        r["brc"] = 0.0;
        r["alc"] = 0.0;
        r["bak"] = 0.0;
    });
    fill(db, QStringLiteral("stok"), kCards, [&](int i, Row &r) {
        r["kod"] = stockCode(i);
        r["adi"] = cardName(50, i);
        r["brm"] = "ADET";
        r["brm2"] = "KOLİ";
        r["brm3"] = "PALET";
        r["brm2crp"] = 12.0;
        r["brm3crp"] = 480.0;
        r["kdv"] = stockRate(i);
        r["Akdv"] = stockRate(i);
        r["isk1"] = 10;
        r["isk2"] = 5;
        r["isk3"] = 2;
        r["gr1"] = numbered("GRP", 2, i % 4 + 1);
        r["gr2"] = numbered("GRP", 2, i % 4 + 1);
        // Thirteen digits need the 64-bit literal. The three barcode series lie 1000 apart, so
        // they cannot meet with eight cards.
        r["Barkod1"] = QString::number(8690000000001LL + i);
        r["Barkod2"] = QString::number(8690000001001LL + i);
        r["Barkod3"] = QString::number(8690000002001LL + i);
        r["brc"] = 0.0;
        r["alc"] = 0.0;
        r["bak"] = 0.0;
    });
    fill(db, QStringLiteral("proje"), 6, [&](int i, Row &r) { r["kod"] = projectCode(i); });
    // Rates run from 5/10 to 8/10: the first row has code T01, text 5/10, `pay` 5 and `payda` 10.
    // The text and the two parts come from the same i and must agree.
    fill(db, QStringLiteral("tevkifat"), 4, [&](int i, Row &r) {
        r["kod"] = numbered("T", 2, i + 1);
        r["ack"] = QStringLiteral("%1/10").arg(i + 5);
        r["pay"] = QString::number(i + 5);
        r["payda"] = "10";
    });
    fill(db, QStringLiteral("kasa"), 4, [&](int i, Row &r) {
        r["kod"] = cashBoxCode(i);
        r["adi"] = cardName(15, i);
        // The last day of the previous year, which is before every date that day() can give.
        r["kil"] = dateSerial(QDate(QDate::currentDate().year() - 1, 12, 31));
        r["gir"] = 0.0;
        r["cik"] = 0.0;
    });
    fill(db, QStringLiteral("banka"), 4, [&](int i, Row &r) {
        r["kod"] = bankCode(i);
        r["adi"] = cardName(50, i);
        r["kil"] = dateSerial(QDate(QDate::currentDate().year() - 1, 12, 31));
        r["gir"] = 0.0;
        r["cik"] = 0.0;
    });
    // Recipes of one produced item and two consumed ones.
    fill(db, QStringLiteral("recete"), 4, [&](int i, Row &r) {
        r["kod"] = recipeCode(i);
        r["ack"] = cardName(50, i);
    });
    fill(db, QStringLiteral("reckal"), 12, [&](int i, Row &r) {
        // Three rows to a recipe: rows 0 to 2 belong to recipe 0, rows 3 to 5 to recipe 1.
        r["RKod"] = recipeCode(i / 3);
        // The added i / 3 shifts the stocks per recipe: recipe 0 has stocks 0, 1, 2, recipe 1 has
        // 4, 5, 6, recipe 2 wraps round to 0, 1, 2 again. Within a recipe the three stocks differ.
        r["SKod"] = stockCode((i + i / 3) % 8);
        r["BCrp"] = i % 3 == 0 ? QStringLiteral("1") : QStringLiteral("2.5");
        // The first row of each three is the produced item, quantity 1 and "A"; the other two are
        // consumed, 2.5 each and "E".
        r["Drm"] = i % 3 == 0 ? "A" : "E";
    });

    // The parameters: line and footer discounts, three VAT rates, projects and several
    // withholding rates in use.
    writeFatparRowIfEmpty(db);
    auto par = db.openTable(QStringLiteral("fatpar"));
    par->moveFirst();
    // edit() and update() need a current row, so nothing is written when the table is still empty.
    if (!par->eof()) {
        par->edit();
        par->setValue(QStringLiteral("ProjeVar"), QStringLiteral("E"));
        par->setValue(QStringLiteral("CokluTevVar"), QStringLiteral("E"));
        par->setValue(QStringLiteral("SIsk"), QStringLiteral("E"));
        par->setValue(QStringLiteral("AIsk"), QStringLiteral("E"));
        // These are the second and third rates of stockRate, 8 and 1, and must match them. The
        // first rate is not set here.
        par->setValue(QStringLiteral("Kdv2"), 8);
        par->setValue(QStringLiteral("Kdv3"), 1);
        par->update();
    }
    fillPrintLayouts(db);
}

// Four documents of a kind, three lines each, entered as the document window enters them: the
// parameters, a new document, the customer looked up, each line's stock, amount and line
// discounts, the footer discounts, the totals of the program, and the save.
void postDocuments(Database &db, DocumentKind kind, ScriptedMessages &yes)
{
    // Each round starts from a fresh Document, so nothing of one document carries over to the
    // next.
    for (int i = 0; i < 4; ++i) {
        Document d;
        d.kind = kind;
        // Parameters are read and applied before newDocument; the flags they set,
        // LineDiscountsEnabled and FooterDiscountsEnabled, decide below how the lines and the
        // footer are filled.
        const CompanyParameters p = parametreoku(db, d);
        bool projects = false;
        parametreuygula(p, d, projects);
        newDocument(d, day(i));
        d.Text1[docbox::Number] = documentNumber(kind, i);
        d.Text1[docbox::Date] = dayText(i);
        d.Text1[docbox::Customer] = accountCode(i);
        // Works on the customer box just filled, so the code must be set first. Only an account
        // written by fillCards is found.
        if (lookupCustomer(db, d) != CustomerLookup::Found)
            throw NotPosted{QStringLiteral("customer %1").arg(accountCode(i))};
        d.Text1[docbox::Term] = QStringLiteral("30");
        d.FtTipi = i % 2 ? QStringLiteral("Kapalı") : QStringLiteral("Açık");
        d.PrjText = projectCode(i);
        d.Text7 = fullText(kWideWords, 100, i);
        // Footer discounts stand only over lines of one rate: the even documents take three
        // stocks of one rate and footer discounts, the odd ones three rates.
        const bool footer = d.FooterDiscountsEnabled && i % 2 == 0;
        for (int r = 0; r < 3; ++r) {
            // With footer discounts, document 0 takes stocks 0, 3, 6, all at 18, and document 2
            // takes 1, 4, 7, all at 8. Otherwise neighbours are taken: document 1 has stocks 1, 2,
            // 3 with rates 8, 1 and 18. Both forms stay within the eight stock cards.
            const QString code = stockCode(footer ? (i / 2) % 2 + 3 * r : (i + r) % 8);
            // Has to come before the row is filled, because the name column is copied from
            // d.StockName.
            if (!acceptStockCode(db, d, code))
                throw NotPosted{QStringLiteral("stock %1").arg(code)};
            DocumentRow &row = d.flex[size_t(r)];
            // Quantities are 125, 150 and 175; prices start at 1234.56 and rise by 111.11 per line
            // and per document.
            const double quantity = 125 + 25 * r;
            const double price = yuvarla(1234.56 + 111.11 * (i + r));
            row[doccol::Code] = code;
            row[doccol::Name] = d.StockName;
            row[doccol::Quantity] = decimalText(quantity);
            row[doccol::Price] = sayibicim(price);
            // The amount is the program's own result for this line; if it gives none, the cell
            // stays empty.
            row[doccol::Amount] = lineAmountText(d, quantity, price, rowVatRate(db, d, r)).value_or(QString());
            row[doccol::Project] = projectCode((i + r) % 6);
            if (d.LineDiscountsEnabled)
                applyLineDiscounts(d, r, {QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("2")});
            else
                noLineDiscounts(d, r);
        }
        // Totals the lines before any footer rate is entered; the loop below then enters each rate
        // against up-to-date totals.
        belgetoplam(db, d);
        if (footer)
            for (int k = 0; k < 3; ++k) {
                // The three footer rates are 3, 2 and 1. Totals are worked out again after each
                // one, as they would be when the rates are typed in turn.
                d.alt[size_t(k)] = QString::number(3 - k);
                footerRateEntered(d, k);
                belgetoplam(db, d);
            }
        evrakkaydet(db, d, yes);
        // The save's result is read from d.SavedOk, so the check must directly follow the save of
        // the same document.
        require(d.SavedOk, QStringLiteral("%1 %2").arg(d.kindInfo().headerTable.toString(), documentNumber(kind, i)), yes);
    }
}

// The cheque-out window's grid, as the picker hands the marked cheques to it.
class PickedRows : public cheques::ChequeOutGrid
{
public:
    // Holds a grid of its own that starts out empty. The picker writes into it through setRow, and
    // postChequeOut copies it into the form afterwards.
    explicit PickedRows(QString date) : date_(std::move(date)) {}
    int currentRow() const override { return 0; }
    const cheques::BordroGrid &rows() const override { return grid_; }
    void setRow(int row, const cheques::ChequeLine &line) override { grid_[size_t(row)] = line; }
    QString bordroDate() const override { return date_; }
    // Nothing to do here: postChequeOut works out the totals itself once the company's own cheques
    // are added too.
    void altToplam() override {}

private:
    QString date_;
    cheques::BordroGrid grid_;
};

// Finds the stored `ref` of customer cheque i by its number. The cheque-in bordro holding it must
// be posted already, otherwise this throws.
qint64 chequeRef(Database &db, int i)
{
    auto rs = db.openQuery(Query(QStringLiteral("cekhar")).where(F("cekn") == chequeNumber(i)));
    rs->moveFirst();
    if (rs->eof())
        throw NotPosted{QStringLiteral("cheque %1").arg(chequeNumber(i))};
    return qint64(rs->number("ref"));
}

// A cheque-out bordro: the customer cheques `picked` marked in the picker of `mode` and handed
// over, then the company's own cheques typed in the rows after them, and the save.
void postChequeOut(Database &db, const QString &mode, const QString &number, int account, int dayIndex,
                   const std::vector<int> &picked, int ownCheques, ScriptedMessages &yes)
{
    using namespace cheques;
    const QString date = dayText(dayIndex);
    PickedRows rows(date);
    if (!picked.empty()) {
        // The result of pickerMode is dereferenced without a test, so `mode` must be one it knows;
        // the callers pass "1" and "2".
        ChequePicker picker(db.shared_from_this(), *pickerMode(mode), QString());
        for (int c : picked)
            picker.toggle(chequeRef(db, c));
        if (picker.handOver(rows) != HandOver::Done)
            throw NotPosted{QStringLiteral("picker %1").arg(number)};
    }
    BordroForm f;
    f.number = number;
    f.date = date;
    f.project = projectCode(account % 6);
    f.customer = accountCode(account);
    f.customerName = cardName(40, account);
    f.grid = rows.rows();
    for (int k = 0; k < ownCheques; ++k) {
        // filledRows gives the index of the first row after the filled ones and is asked anew each
        // round, so every own cheque lands below the last: in row 2 after two picked cheques, in
        // row 0 when none were picked.
        ChequeLine &own = f.grid[size_t(filledRows(f.grid))];
        own[ColD] = QStringLiteral("A");
        own[ColDrawer] = fullText(kWideNames, 40, 20 + k);
        own[ColEndorser] = QString();
        own[ColBank] = fullText(kWideNames, 15, 20 + k);
        // Day index 4 gives 9876500041, day index 5 gives 9876500051. Numbers stay distinct for up
        // to ten own cheques per bordro, provided each bordro has its own day index.
        own[ColNumber] = QString::number(9876500001LL + 10 * dayIndex + k);
        own[ColDue] = dateText(day(dayIndex).addDays(45));
        own[ColAmount] = sayibicim(amount(20 + k));
    }
    // Must come after the last row is in the grid, since the saved form carries these totals.
    f.totals = bordroTotals(f.date, f.grid);
    require(saveChequeOutBordro(db, mode, f, BordroLookup::of(number, std::nullopt), yes) == PostingOutcome::Done,
            QStringLiteral("cheque-out %1").arg(number), yes);
}

// The order matters: customer cheques come in first, then some go out, then two are cleared. The
// days follow it too: the last cheque-in is day(3), April 13, the handovers begin on day(4), May
// 14, and the clearing is on day(6), July 16.
void postCheques(Database &db, ScriptedMessages &yes)
{
    using namespace cheques;
    // Four cheque-in bordros of three customer cheques each.
    for (int b = 0; b < 4; ++b) {
        BordroForm f;
        f.number = chequeBordroNumber(QStringLiteral("cekbor"), b);
        f.date = dayText(b);
        f.project = projectCode(b);
        f.customer = accountCode(b);
        f.customerName = cardName(40, b);
        for (int k = 0; k < 3; ++k) {
            // Bordro b holds cheques 3b to 3b + 2, so the four bring in cheques 0 to 11. Cheque 7,
            // for example, is the second row of bordro 2. Later steps name cheques by this index.
            const int i = 3 * b + k;
            f.grid[size_t(k)] = chequeLine(i % 2 ? QStringLiteral("C") : QStringLiteral("A"), cardName(40, i),
                                           cardName(40, i + 1), fullText(kWideNames, 15, i), chequeNumber(i),
                                           dateSerial(day(b).addDays(30 + 15 * k)), amount(i));
        }
        f.totals = bordroTotals(f.date, f.grid);
        require(saveChequeInBordro(db, f, BordroLookup::of(f.number, loadChequeInBordro(db, f.number)), yes)
                    == PostingOutcome::Done,
                QStringLiteral("cheque-in %1").arg(f.number), yes);
    }
    // Cheques 1 and 7 endorsed to a supplier with one of the company's own cheques; an own
    // cheque alone to another; cheques 2 and 8 given to a bank for clearing.
    postChequeOut(db, QStringLiteral("1"), chequeBordroNumber(QStringLiteral("cekcik"), 0), 1, 4, {1, 7}, 1, yes);
    postChequeOut(db, QStringLiteral("1"), chequeBordroNumber(QStringLiteral("cekcik"), 1), 5, 5, {}, 1, yes);
    postChequeOut(db, QStringLiteral("2"), chequeBordroNumber(QStringLiteral("cekban"), 0), 2, 4, {2, 8}, 0, yes);
    // Cheque 8 collected through clearing, cheque 4 bounced.
    const struct
    {
        ClearingMode mode;
        int cheque;
    } ends[] = {{ClearingMode::Collection, 8}, {ClearingMode::Bounced, 4}};
    // Cheque 8 must have gone to the bank above before it can be collected. Cheque 4 was not
    // handed on by any of the three bordros.
    for (const auto &e : ends) {
        const ChequeLookup found = lookupClearingCheque(db, e.mode, chequeNumber(e.cheque));
        if (!found.cheque || !found.accepted)
            throw NotPosted{QStringLiteral("clearing %1: %2").arg(chequeNumber(e.cheque), found.refusal)};
        require(postClearing(db, e.mode, *found.cheque, dayText(6), yes) == PostingOutcome::Done,
                QStringLiteral("clearing %1").arg(chequeNumber(e.cheque)), yes);
    }
}

// Eight entries a box for the first two boxes of each book: account receipts and payments, an
// invoice in and out, other income and expense, and in each book's first box a portfolio cheque
// cashed.
void postCashEntries(Database &db, ScriptedMessages &yes)
{
    using namespace cash;
    // The first book cashes cheque 3 and the one after it cheque 6. Both must be left untouched by
    // postCheques, which uses 1, 2, 4, 7 and 8. A third book would ask for 6 again.
    int chequeToCash = 3;
    for (const CashBookInfo &book : cashBooks()) {
        const bool bank = isBankBook(book);
        for (int box = 0; box < 2; ++box) {
            for (int k = 0; k < 8; ++k) {
                // Runs from 0 to 15 over the two boxes, so their entries differ in date, amount
                // and text. Even k is income, odd k expense.
                const int i = 8 * box + k;
                const bool income = k % 2 == 0;
                EntryHeader h{&book, bank ? bankCode(box) : cashBoxCode(box), projectCode(i % 6), dayText(i),
                              income ? kIncome : kExpense};
                // Expenses of half the incomes, so that every box keeps money in it.
                const QString money = sayibicim(income ? amount(i) : yuvarla(amount(i) / 2));
                PostingResult r;
                // Entries 0, 1 and 7 are account entries, 2 and 3 invoices, 4 and 5 other income
                // and expense. Entry 6 cashes a cheque in the first box and is an account entry in
                // the second.
                if (k < 2 || k == 7 || (k == 6 && box > 0)) {
                    const int account = i % 8;
                    AccountEntry e;
                    e.account = accountCode(account);
                    e.name = cardName(40, account);
                    e.proposed = proposeReceiptNumber(db, book);
                    // The proposed receipt number is accepted as it stands. It is asked for again
                    // at each entry, after the previous one has been posted.
                    e.number = e.proposed;
                    e.description = defaultDescription(book, e.account, e.name, h.side);
                    e.amount = money;
                    r = postAccountEntry(db, h, e, yes);
                } else if (k < 4) {
                    r = postInvoiceEntry(db, h, {documentNumber(i), fullText(kWideWords, 30, i), money, QStringLiteral("18")}, yes);
                } else if (k < 6) {
                    r = postOtherEntry(db, h, {documentNumber(i), fullText(kWideWords, 30, i), money}, yes);
                } else {
                    // A customer cheque of the portfolio cashed into the box.
                    h.side = kIncome;
                    // Number, amount, account and `ref` all come from the stored cheque, so the
                    // entry agrees with the portfolio instead of with the amount series used for
                    // the other entries.
                    const auto cheque = findCheque(db, chequeNumber(chequeToCash)).cheque;
                    if (!cheque)
                        throw NotPosted{QStringLiteral("cheque %1").arg(chequeNumber(chequeToCash))};
                    ChequeEntry e;
                    e.cheque = cheque->number;
                    e.number = documentNumber(i);
                    e.description = fullText(kWideWords, 30, i);
                    e.amount = sayibicim(cheque->amount);
                    e.account = cheque->account;
                    e.ref = cheque->ref;
                    r = postChequeEntry(db, h, e, yes);
                    chequeToCash = 6;
                }
                require(r.done(), QStringLiteral("%1 %2 entry %3").arg(book.movementTable.toString(), h.box).arg(k), yes);
            }
        }
    }
}

// Four instalment sales of three lines and three notes each, the first customer's first note
// collected in full and the second partly.
void postInstalments(Database &db, ScriptedMessages &yes)
{
    using namespace instalments;
    for (int i = 0; i < 4; ++i) {
        InstalmentSale s;
        // Called with the new number before any box is filled; the boxes, grid and discount are
        // then set on the sale it prepared.
        satisgetir(db, s, saleNumber(i));
        s.Text1[salebox::Number] = saleNumber(i);
        s.Text1[salebox::Date] = dayText(i);
        s.Text1[salebox::Customer] = accountCode(i);
        s.fadi = findCustomer(db, accountCode(i)).value_or(CustomerCard{}).name;
        s.Text1[salebox::Description] = fullText(kWideWords, 30, i);
        s.Text1[salebox::Count] = QStringLiteral("3");
        s.Text1[salebox::FirstDue] = dateText(day(i).addMonths(1));
        s.Text1[salebox::DownPayment] = sayibicim(12345.67 + i);
        // Clears the line grid before the three lines go in.
        gridbosalt(s);
        for (int r = 0; r < 3; ++r) {
            const QString code = stockCode((i + r) % 8);
            SaleLine &line = s.flex[size_t(r)];
            line[salecol::Code] = code;
            line[salecol::Name] = findStock(db, code).value_or(SaleStock{}).name;
            line[salecol::Quantity] = QString::number(12 + r);
            const double price = 12345.67 + 1111.11 * r;
            line[salecol::Price] = sayibicim(price);
            // Built from the same quantity and price as the two cells before it: the first line is
            // 12 times 12345.67, that is 148148.04.
            line[salecol::Amount] = lineTotalText(12 + r, price);
        }
        s.iskonto = sayibicim(1000 + i);
        // Needs the lines and the discount in place, and must run before the save.
        toplamhesapla(s);
        require(satiskaydet(db, s, yes) == PostingOutcome::Done, QStringLiteral("sale %1").arg(saleNumber(i)), yes);
    }
    const CollectionList open = senetlistele(db, accountCode(0));
    // Both of the first two notes are read below, so fewer than two would index past the end.
    if (open.notes.size() < 2)
        throw NotPosted{QStringLiteral("notes of %1").arg(accountCode(0))};
    // The whole first note plus a third of the second, so the list shows one note paid off and one
    // still partly open.
    const double collected = open.notes[0].tut + yuvarla(open.notes[1].tut / 3);
    require(tahsilatyaz(db, open, dayText(5), sayibicim(collected), yes) == PostingOutcome::Done,
            QStringLiteral("collection %1").arg(accountCode(0)), yes);
}

} // namespace

// Returns an empty text on success, otherwise what was not posted or the database's message.
// Everything runs within one transaction, and the commit is reached only when every step has
// succeeded.
QString fillCompany(Database &db)
{
    ScriptedMessages yes;
    // Every question a posting asks is answered with Yes unless told otherwise, so no message box
    // waits for a user.
    yes.setDefaultAnswer(mbr::Yes);
    try {
        Transaction t(db);
        fillCards(db);
        // The manual movements of the account, stock and personnel lists. An account's posts as
        // the movement dialog's save posts it, through the card postings.
        {
            CardPosting cards(db, yes);
            for (int i = 0; i < 8; ++i)
                for (const Side side : {Side::Debit, Side::Credit}) {
                    // The credit is taken three steps further on than the debit, so it is 3333.33
                    // larger and each account keeps a balance from these two movements.
                    const double money = amount(i + (side == Side::Credit ? 3 : 0));
                    AccountMovement m;
                    // The comparison adds 1 for the credit: account 0 gets E700000001 and
                    // E700000002, account 1 the next two.
                    m.eno = QStringLiteral("E%1").arg(700000001 + 2 * i + (side == Side::Credit));
                    m.tar = dateSerial(day(i + 2));
                    m.ckod = accountCode(i);
                    m.tip = side == Side::Debit ? QStringLiteral("DB") : QStringLiteral("DA");
                    m.ack = fullText(kWideWords, 30, i);
                    m.brc = side == Side::Debit ? money : 0.0;
                    m.alc = side == Side::Credit ? money : 0.0;
                    m.PrjK = projectCode(i % 6);
                    cards.postAccount(m.ckod, side, money, QString());
                    cards.addAccountMovement(m);
                }
            // Comes after the last movement and while `cards` still exists; the later postings
            // start once this block is closed.
            cards.finish();
        }
        const QStringList stockTypes = stockTypeEntries();
        for (int i = 0; i < 3; ++i)
            for (int k = 0; k < 4; ++k) {
                // Twelve entries: four types for each of the first three stocks. value(k) gives an
                // empty type instead of failing should the list be shorter than four.
                StockEntry e;
                e.project = projectCode(i % 6);
                e.type = stockTypes.value(k);
                e.date = dayText(i + k);
                e.number = QString::number(710000001 + 4 * i + k);
                e.customer = accountCode(k);
                e.description = fullText(kWideWords, 30, 4 * i + k);
                e.quantity = decimalText(250 + 125 * k);
                e.price = sayibicim(1234.56 + 11.11 * k);
                e.stock = stockCode(i);
                require(hareketkaydet(db, e, yes).saved, QStringLiteral("stokhar %1 %2").arg(e.stock, e.type), yes);
            }
        const char *salaryTypes[] = {"M1-Maaş", "M2-Mesai", "M3-Yol", "M4-Masraf", "MO-Maaş Ödeme", "AO-Avans Ödeme"};
        for (int i = 0; i < 18; ++i) {
            SalaryEntry e;
            // Six entries in a row belong to one person, one of each type, for the first three
            // personnel cards.
            e.code = personnelCode(i / 6);
            e.type = QString::fromUtf8(salaryTypes[i % 6]);
            e.date = dayText(i);
            e.number = QString::number(720000001 + i);
            e.description = fullText(kWideWords, 30, i);
            // The first four types take a quarter of the amount, the two payments a third: entry 4
            // is 127901.22 / 3 = 42633.74. What is earned therefore stays above what is paid.
            e.amount = sayibicim(yuvarla(amount(i) / (i % 6 < 4 ? 4 : 3)));
            require(harkaydet(db, e).saved, QStringLiteral("perhar %1 %2").arg(e.code, e.type), yes);
        }

        // Production runs of the first two recipes.
        for (int i = 0; i < 2; ++i) {
            ProductionRun run;
            run.typedCode = run.lookedUp = recipeCode(i);
            run.description = cardName(50, i);
            // Asked for inside the loop, after the previous run has been posted, so that run is
            // already counted.
            run.number = uretimno(db);
            run.date = dayText(i + 3);
            run.quantity = QStringLiteral("12");
            run.text = productionDescription(run.date, run.typedCode, run.quantity);
            // The items are read from the recipe rows fillCards wrote, so the recipe code must be
            // set first.
            run.items = kalemoku(db, run.typedCode, yes);
            require(uretimkaydet(db, run, yes).posted, QStringLiteral("production %1").arg(run.typedCode), yes);
        }

        for (DocumentKind kind : {DocumentKind::SalesInvoice, DocumentKind::PurchaseInvoice, DocumentKind::SalesReturn,
                                  DocumentKind::PurchaseReturn, DocumentKind::SalesWaybill, DocumentKind::PurchaseWaybill,
                                  DocumentKind::Order})
            postDocuments(db, kind, yes);
        postCheques(db, yes);
        // Must follow postCheques, because two of its entries cash customer cheques that the
        // cheque-in bordros brought in.
        postCashEntries(db, yes);
        postInstalments(db, yes);
        t.commit();
    } catch (const NotPosted &e) {
        return e.text;
    } catch (const DbError &e) {
        // A database error is reported in the same way as a refused posting, so the caller has one
        // text to test.
        return e.message();
    }
    return QString();
}

} // namespace melvork::test::look
