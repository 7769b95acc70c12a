/*
 * Maps the fields of the stock table to the texts of the card's boxes and back. One array indexed
 * by the stockbox constants gives each box its field, caption and kind, and the reading, the
 * saving and the naming of a refused box all go by it. A save checks the code and the rates first,
 * then passes writeCardRow a callback that fills the fields; a DbError becomes a message and a box
 * number. The VAT functions read the company's parameters anew on each call.
 */
#include "stock/stockcard.h"
#include "accounts/cardcode.h"

#include "data/database.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "parameters/companyparams.h"
#include "core/genel.h"

namespace melvork {

namespace {

// The kind works in both directions: stockBoxText picks the display format by it, and
// saveStockCard picks the parser that reads that format back. A change to one needs the matching
// change to the other.
enum class Shown { Text, Number, Amount, Grouped };

struct BoxInfo
{
    const char *field;
    const char *label;
    Shown shown;
};

// The position of a row is its box number, so the order must match the stockbox constants. A row
// left out would still compile, shifting the later boxes and leaving a null field name at the end.
constexpr BoxInfo kBoxes[stockbox::Count] = {
    {"kod", "Stok Kodu ", Shown::Text},
    {"adi", "Stok Adı ", Shown::Text},
    {"brm", "Birim 1 ", Shown::Text},
    {"brm2", "Birim 2 ", Shown::Text},
    {"brm2crp", "", Shown::Number},
    {"brm3", "Birim 3 ", Shown::Text},
    {"brm3crp", "", Shown::Number},
    {"kdv", "Satış Kdv % ", Shown::Number},
    {"fiy", "Satış Fiyatı 1 ", Shown::Amount},
    {"fiy2", "Satış Fiyatı 2 ", Shown::Amount},
    {"fiy3", "Satış Fiyatı 3 ", Shown::Amount},
    {"son", "Son Satış Fiyatı ", Shown::Amount},
    {"Akdv", "Alış Kdv % ", Shown::Number},
    {"Afiy", "Alış Fiyatı 1 ", Shown::Amount},
    {"Afiy2", "Alış Fiyatı 2 ", Shown::Amount},
    {"Afiy3", "Alış Fiyatı 3 ", Shown::Amount},
    {"Ason", "Son Alış Fiyatı ", Shown::Amount},
    {"gr1", "Grup 1 ", Shown::Text},
    {"gr2", "Grup 2 ", Shown::Text},
    {"min", "Min.Stok Miktarı ", Shown::Grouped},
    {"max", "Max.Stok Miktarı ", Shown::Grouped},
    {"isk1", "İskonto Oranı 1 ", Shown::Number},
    {"isk2", "İskonto Oranı 2 ", Shown::Number},
    {"isk3", "İskonto Oranı 3 ", Shown::Number},
    {"Barkod1", "Barkod 1 ", Shown::Text},
    {"Barkod2", "Barkod 2 ", Shown::Text},
    {"Barkod3", "Barkod 3 ", Shown::Text},
    {"brc", "Giren Miktar ", Shown::Grouped},
    {"alc", "Çıkan Miktar ", Shown::Grouped},
    {"bak", "Bakiye ", Shown::Grouped},
};

// The kind Number cannot replace this test, because the unit factors (boxes 4 and 6) are Numbers
// too and are not held to the range of a byte.
bool isRate(int box)
{
    return box == stockbox::SalesVat || box == stockbox::PurchaseVat ||
           (box >= stockbox::Discount1 && box <= stockbox::Discount3);
}

} // namespace

const QStringList &stockBoxFields()
{
    // Built on the first call and kept, so the reference stays valid. An index in this list is a
    // box number, which lets saveStockCard turn a field name into its box.
    static const QStringList f = [] {
        QStringList l;
        for (const BoxInfo &b : kBoxes)
            l.append(QString::fromLatin1(b.field));
        return l;
    }();
    return f;
}

QString stockBoxLabel(int box)
{
    return box >= 0 && box < stockbox::Count ? QString::fromUtf8(kBoxes[box].label) : QString();
}

const CardMessages &stockMessages()
{
    // Designated initializers must stand in the order in which CardMessages declares its members,
    // or this does not compile.
    static const CardMessages m{
        .codeUsed = QStringLiteral("G i r i l e n   S t o k   K o d u   D a h a   Ö n c e   K u l l a n ı l m ı ş.\n"
                                   "Y e n i   B i r   S t o k   K o d u   G i r i n."),
        .codeEmpty = QStringLiteral("S t o k   K o d u   B o ş   G e ç i l e m e z."),
        .notSaved = QStringLiteral("S t o k   K a r t ı   K a y d e d i l e m e d i."),
        .deleteQuestion = QStringLiteral("S t o k   K a r t ı   S i l i n e c e k.\n"
                                         "O n a y l ı y o r   m u s u n u z?"),
        .notDeleted = QStringLiteral("S t o k    K a r t ı    İ p t a l    E d i l e m e z."),
        .deleteRefusal = QStringLiteral("S t o k    K a r t ı    İ p t a l    E d i l e m e z.\n"
                                        "K a r t   İ ş l e m   G ö r m ü ş."),
    };
    return m;
}

QString stockBoxText(int box, const Value &v)
{
    if (box < 0 || box >= stockbox::Count || v.isNull())
        return v.toString();
    switch (kBoxes[box].shown) {
    case Shown::Text:
    case Shown::Number:
        return v.toString();
    case Shown::Amount:
        return sayibicim(v.toDouble());
    case Shown::Grouped:
        return binlikayir(decimalText(v.toDouble()));
    }
    return v.toString();
}

std::optional<QStringList> readStockCard(Database &company, qint64 row)
{
    auto rs = cardAt(company, tables::stok, row);
    if (!rs)
        return std::nullopt;
    QStringList boxes;
    // Appending in box order makes the list fit the stockbox constants, the same order in which
    // saveStockCard takes its boxes.
    for (int i = 0; i < stockbox::Count; ++i)
        boxes.append(stockBoxText(i, rs->value(QString::fromLatin1(kBoxes[i].field))));
    return boxes;
}

std::optional<int> defaultStockVat(Database &company)
{
    const std::optional<CompanyParameters> p = readCompanyParameters(company);
    if (!p)
        return std::nullopt;
    // A first rate of 0 is returned as 0; only a missing parameter row gives the empty result, so
    // callers can tell the two apart.
    return p->kdv[0];
}

QString stockVatNotice(Database &company, const QString &code, int salesVat, int purchaseVat)
{
    const std::optional<CompanyParameters> p = readCompanyParameters(company);
    if (!p)
        return {};
    // Both flags mean that the rate is missing from the company's rates, not that it is present.
    const bool sales = !vatRateHasBucket(p->kdv, salesVat);
    const bool purchase = !vatRateHasBucket(p->kdv, purchaseVat);
    if (!sales && !purchase)
        return {};
    const auto rate = [](const QString &which, int r) {
        return which + QStringLiteral(" Kdv Oranı (%") + QString::number(r) + u')';
    };
    // With 8 missing for both, the text is "Satış ve Alış Kdv Oranı (%8)"; with 8 and 18 missing,
    // it is "Satış Kdv Oranı (%8) ve Alış Kdv Oranı (%18)".
    QString rates;
    if (sales && purchase && salesVat == purchaseVat)
        rates = rate(QStringLiteral("Satış ve Alış"), salesVat);
    else if (sales && purchase)
        rates = rate(QStringLiteral("Satış"), salesVat) + QStringLiteral(" ve ") + rate(QStringLiteral("Alış"), purchaseVat);
    else
        rates = sales ? rate(QStringLiteral("Satış"), salesVat) : rate(QStringLiteral("Alış"), purchaseVat);
    const bool two = sales && purchase && salesVat != purchaseVat;
    // All four texts go into one arg call, which replaces the markers in a single pass. With
    // chained calls, a rate of 1 would bring "(%1)" into the text and the next call would take it
    // for a marker.
    return QStringLiteral("%1 Kodlu Stokun %2 Firma Parametrelerinde Tanımlı Değil.\n\n"
                          "Stok Kartı Kaydedildi; Ancak Bu %3 Belge Kaydedilemez. %4 Firma Parametrelerine Ekleyiniz veya "
                          "Stok Kartını Düzeltiniz.")
        .arg(code, rates, two ? QStringLiteral("Oranlarla") : QStringLiteral("Oranla"),
             two ? QStringLiteral("Oranları") : QStringLiteral("Oranı"));
}

CardSaveResult saveStockCard(Database &company, const std::optional<LoadedRow> &edited, const QStringList &boxes,
                              const QSet<int> &changed)
{
    CardSaveResult result;
    // A list shorter than the card reads as empty texts instead of running past its end.
    auto box = [&](int i) { return i < boxes.size() ? boxes[i] : QString(); };
    const QString code = storedCardCode(box(stockbox::Code));
    if (code.isEmpty())
        return result;
    // A number box of an edited card is written only when the user changed it.
    auto written = [&](int i) { return !edited || changed.contains(i); };

    // The rates are bytes: a text that reads as a number outside 0 to 255 is refused here,
    // naming its box, rather than by the file.
    for (int i = 0; i < stockbox::QuantityIn; ++i) {
        // An untouched rate of an edited card is not checked, since it is not written either; the
        // user can still save other changes.
        if (!isRate(i) || !written(i))
            continue;
        // The rate stays in 64 bits until it is checked, so "300" arrives as 300 and is refused
        // instead of being cut to a byte first.
        const qint64 rate = Value(readLenient(box(i))).toInt();
        if (rate < 0 || rate > 255) {
            result.message = stockMessages().notSaved + QStringLiteral("\n\n") +
                             QStringLiteral("\"%1\" 0 ile 255 arasında bir sayı olmalıdır.").arg(stockBoxLabel(i).trimmed());
            result.box = i;
            return result;
        }
    }

    try {
        return writeCardRow(company, tables::stok, edited, stockMessages().notSaved, code, [&](Recordset &rs) {
            // The loop stops before box 27, so the three quantities are never set here, whatever
            // their boxes contain.
            for (int i = 0; i < stockbox::QuantityIn; ++i) {
                // The last prices are the postings', as the quantities are.
                if (i == stockbox::LastSalesPrice || i == stockbox::LastPurchasePrice)
                    continue;
                const QString field = QString::fromLatin1(kBoxes[i].field);
                const QString text = box(i);
                // Text boxes are written on every save; the changed set holds back only the
                // numeric kinds.
                switch (kBoxes[i].shown) {
                case Shown::Text:
                    // The code comes from the value already tested for being empty, not from the
                    // raw box. The barcode test needs no upper bound, because the loop ends at box
                    // 26 and boxes 24 to 26 are the barcodes.
                    if (i == stockbox::Code)
                        rs.setValue(field, code);
                    else if (i == stockbox::Group1 || i == stockbox::Group2) // codes: in Turkish capitals
                        rs.setValue(field, trUpper(text.trimmed()));
                    else if (i >= stockbox::Barcode1)
                        rs.setValue(field, text.trimmed());
                    else
                        rs.setValue(field, text);
                    break;
                // Amount and Grouped boxes show thousands commas, so they need readAmount:
                // "1,234.50" must come back as 1234.50. Number boxes are shown without grouping
                // and go through readLenient.
                case Shown::Number:
                case Shown::Amount:
                case Shown::Grouped:
                    // A number the user did not touch keeps its stored value: its box shows it
                    // rounded, and writing the display back would change it.
                    if (written(i))
                        rs.setValue(field, kBoxes[i].shown == Shown::Number ? readLenient(text) : readAmount(text));
                    break;
                }
            }
        });
    } catch (const DbError &e) {
        // A duplicate is reported as a used code and points at the code box, whichever field the
        // error names.
        if (e.code() == DbError::Code::Duplicate) {
            result.message = stockMessages().codeUsed;
            result.box = stockbox::Code;
        } else {
            result.message = stockMessages().notSaved + QStringLiteral("\n\n") + e.message();
            // The error's field name leads back to its box, for example "fiy" to 8. A name that
            // belongs to no box gives -1, so callers must not use the number as an index
            // unchecked.
            const int i = int(stockBoxFields().indexOf(e.field()));
            result.box = i;
        }
    }
    return result;
}

} // namespace melvork
