/*
 * Keeps the company's parameters, one row of the table fatpar: writes its default, reads it for
 * the program, and checks and saves what the parameters window edits. Two tables, kSwitches and
 * kBoxes, describe the window's fields, and the form, the comparison, the checks and the messages
 * all work from them. readParameterForm hands out the form together with the rows as loaded;
 * saveParameterForm needs those rows back, checks the form in memory first, and writes in one
 * transaction only if nothing changed since. Stored counts passed to parameterCount are brought
 * into the range that a save would demand.
 */
#include "parameters/companyparams.h"

#include "company/fatpardefault.h"
#include "data/database.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "core/genel.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace melvork {

namespace {

// ---- Default rows ---------------------------------------------------------------------------

// The writers' default rows differ from the company opening's row only in which fields they
// write: the parameters window adds the receipt settings, the others leave some fields out.
bool among(const QString &field, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (field.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Copies the company opening's row without the named fields. Letter case does not matter, and a
// name the default row does not have is ignored.
FieldValues rowWithout(std::initializer_list<const char *> left)
{
    FieldValues row;
    for (const auto &fv : defaultFatparRow())
        if (!among(fv.first, left))
            row.push_back(fv);
    return row;
}

FieldValues defaultRow(ParameterWriter writer)
{
    switch (writer) {
    case ParameterWriter::CompanyOpening:
        return defaultFatparRow();
    // The receipt settings are added after the opening's fields. Paper type "1" is Letter in
    // receiptSetup, so the 5.5 by 8.5 sizes written here take effect only once the type becomes
    // "2".
    case ParameterWriter::ParametersWindow: {
        FieldValues row = defaultFatparRow();
        for (const char *copies : {"TahSGon", "TedSGon"})
            row.emplace_back(QLatin1String(copies), Value("1"));
        for (const char *paper : {"TahSTip", "TedSTip"})
            row.emplace_back(QLatin1String(paper), Value("1"));
        for (const char *height : {"TahSYuk", "TedSYuk"})
            row.emplace_back(QLatin1String(height), Value("5.5"));
        for (const char *width : {"TahSGen", "TedSGen"})
            row.emplace_back(QLatin1String(width), Value("8.5"));
        return row;
    }
    case ParameterWriter::DocumentWindow:
        return rowWithout({"risk", "stok", "HEkrTip", "HOkuTip", "HSeriNo"});
    case ParameterWriter::MovementLists:
        return rowWithout({"SipNo", "HEkrTip", "HOkuTip", "HSeriNo"});
    case ParameterWriter::CashAndBordros:
        return rowWithout({"risk", "stok", "CokluTevVar", "TevPay", "TevPayda", "FatNo", "IrsNo",
                           "SipNo", "NKasa", "KKasa", "HEkrTip", "HOkuTip", "HSeriNo"});
    }
    // A writer without a case above gets the company opening's row.
    return defaultFatparRow();
}

// clang-format off
constexpr std::array<ParameterSwitch, kParameterSwitches> kSwitches{{
    {"AIsk",        " Fatura Altı İskonto Uygulanacak mı?",        false},
    {"SIsk",        " Satırı İskontosu Uygulanacak mı?",           false},
    {"Kdv",         " Birim Fiyatlara Kdv Hariç mi? / Dahil mi?",  true},
    {"KdvSor",      " Her Faturada Kdv Hariç-Dahil Sorulsun mu?",  false},
    {"risk",        " Müşteri Risk Durumu Kontrol Edilsin mi?",    false},
    {"stok",        " Stok Durumu Kontrol Edilsin mi?",            false},
    {"yazne",       " Yazıcı Dos Uyumlu mu?",                      false},
    {"irsbir",      " İrsaliye Birleştirme Yapılsın mı?",          false},
    {"ProjeVar",    " Proje Uygulaması Var mı?",                   false},
    {"CokluTevVar", " Çoklu Tevkifat Var mı?",                     false},
}};

using T = ParameterTyping;
// The most a number box takes is what its digits spell: a Byte field could hold up to 255, but
// a box of two digits shows no more than 99, and its readers keep to what it shows.
constexpr int kOneDigit = 9;
constexpr int kTwoDigits = 99;
// The place of an entry is its box number, and other code counts on it: 0 and 1 are preset in
// openingParameterForm, 9 and 10 are the withholding ratio, 16 to 19 and 20 to 23 are the two
// receipts. An entry put in the middle shifts all boxes after it, so those numbers must move too.
// A least and most of -1 mean that the box has no range and parameterRangeMessage must not be
// asked for it.
constexpr std::array<ParameterBox, kParameterBoxes> kBoxes{{
    // field       label                                             len typing     byte   required  whole name                                least most
    {"AIskAd",   " Fatura Altı İskonto Adedi",                       1,  T::Whole,  true,  true,  "A l t   İ s k o n t o   A d e d i",         0, kOneDigit},
    {"SIskAd",   " Satır İskontosu Adedi",                           2,  T::Whole,  true,  true,  "S a t ı r   İ s k o n t o s u   A d e d i", 0, kTwoDigits},
    {"kdv1",     " Uygulanan Kdv Yüzdesi ->1",                       2,  T::Whole,  true,  true,  "K d v   O r a n ı",                         0, kTwoDigits},
    {"kdv2",     " Uygulanan Kdv Yüzdesi ->2",                       2,  T::Whole,  true,  true,  "K d v   O r a n ı",                         0, kTwoDigits},
    {"kdv3",     " Uygulanan Kdv Yüzdesi ->3",                       2,  T::Whole,  true,  true,  "K d v   O r a n ı",                         0, kTwoDigits},
    {"kdv4",     " Uygulanan Kdv Yüzdesi ->4",                       2,  T::Whole,  true,  true,  "K d v   O r a n ı",                         0, kTwoDigits},
    {"kdv5",     " Uygulanan Kdv Yüzdesi ->5",                       2,  T::Whole,  true,  true,  "K d v   O r a n ı",                         0, kTwoDigits},
    // A document of no line rows takes no line: every document window would open unusable.
    {"FatSat",   " Faturadaki Satır Sayısı",                         2,  T::Whole,  true,  true,  "S a t ı r   S a y ı s ı",                   1, kTwoDigits},
    // 0 prints no copy on the page printer, as the company may want.
    {"FatBas",   " Faturanın Yazıcıya Gönderiliş Sayısı",            2,  T::Whole,  true,  true,  "G ö n d e r i l i ş   S a y ı s ı",         0, kTwoDigits},
    {"TevPay",   " Tevkifat Oranı Pay/Payda",                        2,  T::Whole,  false, true,  "T e v k i f a t   O r a n ı",               0, kTwoDigits},
    {"TevPayda", "",                                                 2,  T::Whole,  false, true,  "T e v k i f a t   O r a n ı",               0, kTwoDigits},
    {"NKasa",    " Nakit Satış Kasa Kodu",                           2,  T::Digits, false, false, nullptr,                                     -1, -1},
    {"KKasa",    " Kredi Kartı Satış Kasa Kodu",                     2,  T::Digits, false, false, nullptr,                                     -1, -1},
    {"HEkrTip",  " Hızlı Satış Ekran Tipi [1] veya [2]",             1,  T::Digits, false, false, nullptr,                                     -1, -1},
    {"HOkuTip",  " Hızlı Satış Stok Okuma Tipi [K] veya [B]",        1,  T::Any,    false, false, nullptr,                                     -1, -1},
    {"HSeriNo",  " Hızlı Satış Fatura Seri",                         2,  T::Any,    false, false, nullptr,                                     -1, -1},
    {"TahSGon",  " Tahsilat Makbuzu Yazıcıya Gönderme Sayısı",       1,  T::Whole,  false, false, "G ö n d e r m e   S a y ı s ı",             0, kOneDigit},
    {"TahSTip",  " Tahsilat Makbuzu Kağıt Tipi",                     1,  T::Digits, false, false, nullptr,                                     -1, -1},
    {"TahSYuk",  " Tahsilat Makbuzu Kağıt Yüksekliği ",              10, T::Any,    false, false, nullptr,                                     -1, -1},
    {"TahSGen",  " Tahsilat Makbuzu Kağıt Genişliği",                10, T::Any,    false, false, nullptr,                                     -1, -1},
    {"TedSGon",  " Tediye Makbuzu Yazıcıya Gönderme Sayısı",         1,  T::Whole,  false, false, "G ö n d e r m e   S a y ı s ı",             0, kOneDigit},
    {"TedSTip",  " Tediye Makbuzu Kağıt Tipi",                       1,  T::Digits, false, false, nullptr,                                     -1, -1},
    {"TedSYuk",  " Tediye Makbuzu Kağıt Yüksekliği ",                10, T::Any,    false, false, nullptr,                                     -1, -1},
    {"TedSGen",  " Tediye Makbuzu Kağıt Genişliği",                  10, T::Any,    false, false, nullptr,                                     -1, -1},
}};

// The receipt boxes of each receipt: copies, paper type, height, width (Text1(16..19) and
// Text1(20..23)). Paper type "2" (Legal) prints on a sheet of the height and width given.
constexpr int kReceiptBoxes[2] = {16, 20};
constexpr int kWithholdingNumerator = 9;
// Must stay one above the numerator: the save finds the box at fault by adding the part, 0 or 1,
// to the numerator's index.
constexpr int kWithholdingDenominator = 10;
// The sizes of a receipt's sheet a printer can take, in inches.
constexpr double kLeastReceiptInches = 1;
constexpr double kMostReceiptInches = 99;
// clang-format on

QString f(const char *name)
{
    // The field names are plain ASCII, so Latin-1 is enough. The Turkish labels are not and go
    // through fromUtf8.
    return QString::fromLatin1(name);
}

// Byte fields are read as numbers, Null as 0.
int byteValue(Recordset &rs, const char *field)
{
    // A number past an int's range is kept at its edge, never cut to its low bits (4294967297
    // would read as 1); the readers keep it within their boxes' range (parameterCount).
    const qint64 v = rs.value(f(field)).toInt();
    return int(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QString textValue(Recordset &rs, const char *field)
{
    return rs.value(f(field)).toString();
}

// The text a box shows for a stored value: digits of a number, a text as stored, nothing for
// no value.
QString boxText(const Value &v)
{
    // A required field stored without a value therefore shows an empty box, and the save refuses
    // until it is filled.
    if (v.isNull())
        return QString();
    if (v.isNumber())
        return decimalText(v.toDouble());
    return v.toString();
}

} // namespace

// ---- Default rows and reading --------------------------------------------------------------

bool ensureParameterRow(Database &company, ParameterWriter writer)
{
    return writeFatparRowIfEmpty(company, defaultRow(writer));
}

void CompanyParameters::applyProjects(bool &projectsEnabled) const
{
    // A stored value that is neither yes nor no leaves the caller's flag as it was.
    if (yes(ProjeVar))
        projectsEnabled = true;
    else if (no(ProjeVar))
        projectsEnabled = false;
}

// Returns nothing only when the table has no row; a database error passes on to the caller. The
// values are copied into the result, so the recordset is not needed afterwards.
std::optional<CompanyParameters> readCompanyParameters(Database &company)
{
    auto rs = company.openTable(tables::fatpar);
    rs->moveFirst();
    if (!rs->hasCurrent())
        return std::nullopt;
    CompanyParameters p;
    Recordset &r = *rs;
    p.AIsk = textValue(r, "AIsk");
    p.SIsk = textValue(r, "SIsk");
    p.Kdv = textValue(r, "Kdv");
    p.KdvSor = textValue(r, "KdvSor");
    p.risk = textValue(r, "risk");
    p.stok = textValue(r, "stok");
    p.yazne = textValue(r, "yazne");
    p.irsbir = textValue(r, "irsbir");
    p.AIskAd = byteValue(r, "AIskAd");
    p.SIskAd = byteValue(r, "SIskAd");
    const char *rates[] = {"kdv1", "kdv2", "kdv3", "kdv4", "kdv5"};
    // The names stand in the order of the array, so kdv[0] holds kdv1 and kdv[4] holds kdv5.
    for (int i = 0; i < 5; ++i)
        p.kdv[size_t(i)] = byteValue(r, rates[i]);
    p.FatSat = byteValue(r, "FatSat");
    p.FatBas = byteValue(r, "FatBas");
    p.ProjeVar = textValue(r, "ProjeVar");
    p.CokluTevVar = textValue(r, "CokluTevVar");
    // The ratio stays as text here, unlike the counts above.
    p.TevPay = textValue(r, "TevPay");
    p.TevPayda = textValue(r, "TevPayda");
    p.FatNo = textValue(r, "FatNo");
    p.IrsNo = textValue(r, "IrsNo");
    p.SipNo = textValue(r, "SipNo");
    p.NKasa = textValue(r, "NKasa");
    p.KKasa = textValue(r, "KKasa");
    p.HEkrTip = textValue(r, "HEkrTip");
    p.HOkuTip = textValue(r, "HOkuTip");
    p.HSeriNo = textValue(r, "HSeriNo");
    p.TahSGon = textValue(r, "TahSGon");
    p.TahSTip = textValue(r, "TahSTip");
    p.TahSYuk = textValue(r, "TahSYuk");
    p.TahSGen = textValue(r, "TahSGen");
    p.TedSGon = textValue(r, "TedSGon");
    p.TedSTip = textValue(r, "TedSTip");
    p.TedSYuk = textValue(r, "TedSYuk");
    p.TedSGen = textValue(r, "TedSGen");
    return p;
}

CompanyParameters loadCompanyParameters(Database &company, ParameterWriter writer)
{
    // The row has to be ensured before it is read. Should there still be none, the caller gets
    // default-constructed parameters, not an error.
    ensureParameterRow(company, writer);
    return readCompanyParameters(company).value_or(CompanyParameters{});
}

// ---- VAT rates -------------------------------------------------------------------------------

bool vatRateHasBucket(const std::array<int, 5> &rates, int rate)
{
    // Zero passes even when no box holds it. With rates 1, 10, 20, 0 and 0, a rate of 20 passes
    // and 18 does not.
    return rate == 0 || std::find(rates.begin(), rates.end(), rate) != rates.end();
}

// ---- Document numbers -----------------------------------------------------------------------

QString numberField(DocumentKind kind)
{
    // A null parameter name marks a kind that keeps no number in this row. The empty text returned
    // for it makes storeDocumentNumber answer false.
    const QStringView field = documentKindInfo(kind).numberParameter;
    return field.isNull() ? QString() : field.toString();
}

// False means that the kind has no number field or the table has no row; nothing is written then.
// No transaction is opened and no DbError is caught here, so both are left to the caller.
bool storeDocumentNumber(Database &company, DocumentKind kind, const QString &number)
{
    const QString field = numberField(kind);
    if (field.isEmpty())
        return false;
    // The first row, that field alone read and written.
    auto rs = company.openQuery(Query(tables::fatpar).select({field}));
    rs->readAhead(1);
    rs->moveFirst();
    if (!rs->hasCurrent())
        return false;
    rs->edit();
    rs->setValue(field, Value(number.trimmed()));
    rs->update();
    return true;
}

// ---- Counts kept in the row -------------------------------------------------------------------

int parameterCount(const char *field, double stored)
{
    // The range comes from the box of that name, in any letter case, so readers and window agree
    // on one table.
    const auto box = std::find_if(kBoxes.begin(), kBoxes.end(), [field](const ParameterBox &b) {
        return QLatin1String(b.field).compare(QLatin1String(field), Qt::CaseInsensitive) == 0;
    });
    // Every count box has its range; a field of none is kept to a Byte's.
    const double least = box != kBoxes.end() && box->least >= 0 ? box->least : 0;
    const double most = box != kBoxes.end() && box->most >= 0 ? box->most : 255;
    // Clamping would let NaN through, because comparisons with it are false, and converting it to
    // int is undefined.
    if (std::isnan(stored))
        return int(least);
    // Clamping comes before the conversion, as a double beyond an int's range cannot be converted
    // safely. For FatSat a stored 0 gives 1 and 150 gives 99; a fraction is cut, so 2.9 gives 2.
    // For a field without a range, 300 gives 255.
    return int(std::clamp(stored, least, most));
}

// ---- Receipt printing -----------------------------------------------------------------------

ReceiptSetup receiptSetup(const QString &copies, const QString &paper, const QString &height,
                          const QString &width)
{
    ReceiptSetup r;
    // The copies boxes of both receipts take the same range.
    r.copies = parameterCount("TahSGon", readLenient(copies));
    // The code must match exactly. Anything but "1", "2" or "3" leaves the paper and size that a
    // fresh ReceiptSetup has.
    if (paper == u"1") {
        r.paper = ReceiptSetup::Paper::Letter;
        r.systemPaperSize = 1;
    } else if (paper == u"2") {
        r.paper = ReceiptSetup::Paper::Legal;
        r.systemPaperSize = 5;
        // A size that does not read as a number keeps Legal's own (14 x 8.5 inches), and so
        // does one of no length (an earlier version stored "0"), which no sheet has.
        const auto inches = [](const QString &text, double legal) {
            const double v = readStrict(text).value_or(legal);
            // For a height, 0 gives Legal's 14, 0.5 is raised to 1 and 120 is lowered to 99. The
            // save refuses such sizes; this covers rows that already hold them.
            return v > 0 ? std::clamp(v, kLeastReceiptInches, kMostReceiptInches) : legal;
        };
        // An inch is 1440 twips, so a height of 5.5 gives 7920 and a width of 8.5 gives 12240.
        r.heightTwips = std::round(inches(height, 14.0) * 1440);
        r.widthTwips = std::round(inches(width, 8.5) * 1440);
    } else if (paper == u"3") {
        r.paper = ReceiptSetup::Paper::A4;
        r.systemPaperSize = 9;
    }
    return r;
}

ReceiptSetup collectionReceipt(const CompanyParameters &p)
{
    return receiptSetup(p.TahSGon, p.TahSTip, p.TahSYuk, p.TahSGen);
}

ReceiptSetup paymentReceipt(const CompanyParameters &p)
{
    return receiptSetup(p.TedSGon, p.TedSTip, p.TedSYuk, p.TedSGen);
}

// ---- The parameters window's working copy ---------------------------------------------------

const std::array<ParameterSwitch, kParameterSwitches> &parameterSwitches()
{
    return kSwitches;
}

const std::array<ParameterBox, kParameterBoxes> &parameterBoxes()
{
    return kBoxes;
}

QString switchYesText(bool vatMode)
{
    return vatMode ? QStringLiteral("Dahil") : QStringLiteral("Evet");
}

QString switchNoText(bool vatMode)
{
    return vatMode ? QStringLiteral("Hariç") : QStringLiteral("Hayır");
}

QString switchText(const QString &stored, bool vatMode)
{
    // Only the exact yes code shows as yes. An empty or unknown stored value shows as no, and
    // saving the form then writes the no code in its place.
    const QStringView yesCode = vatMode ? kVatIncluded : kYes;
    return stored == yesCode ? switchYesText(vatMode) : switchNoText(vatMode);
}

// The reverse of switchText. The text must be one of the two captions of the same mode; "Evet" in
// VAT mode gives nothing, and the save then leaves the stored field alone.
std::optional<QString> switchCode(const QString &text, bool vatMode)
{
    if (text == switchYesText(vatMode))
        return (vatMode ? kVatIncluded : kYes).toString();
    if (text == switchNoText(vatMode))
        return (vatMode ? kVatExcluded : kNo).toString();
    return std::nullopt;
}

// What the window starts with when the table has no row. With a row, readParameterForm replaces
// every switch and box of it.
ParameterForm openingParameterForm()
{
    ParameterForm form;
    for (int i = 0; i < kParameterSwitches; ++i)
        form.switches[size_t(i)] = switchNoText(kSwitches[size_t(i)].vatMode);
    form.boxes[0] = QStringLiteral("3");
    form.boxes[1] = QStringLiteral("3");
    return form;
}

namespace {

// The fields of the row the window writes, as a part of what it loaded: every row of the table
// (it holds one), compared in the switches and boxes only.
LoadedPart parameterFormPart()
{
    // Fields outside the window, such as FatNo, are not compared. Another workstation changing one
    // does not block the save, which does not write them either.
    LoadedPart part{Query(tables::fatpar)};
    for (const ParameterSwitch &s : kSwitches)
        part.fields << f(s.field);
    for (const ParameterBox &b : kBoxes)
        part.fields << f(b.field);
    return part;
}

} // namespace

LoadedParameterForm readParameterForm(Database &company)
{
    // The rows for comparison are read before the row that fills the form. A change made between
    // the two reads then makes the save refuse; in the opposite order the form would hold old
    // values that pass as unchanged and overwrite the new ones.
    LoadedParameterForm loaded{openingParameterForm(), LoadedRows::read(company, {parameterFormPart()})};
    ParameterForm &form = loaded.form;
    auto rs = company.openTable(tables::fatpar);
    rs->moveFirst();
    if (!rs->hasCurrent())
        return loaded;
    for (int i = 0; i < kParameterSwitches; ++i) {
        const ParameterSwitch &s = kSwitches[size_t(i)];
        form.switches[size_t(i)] = switchText(rs->text(f(s.field)), s.vatMode);
    }
    for (int i = 0; i < kParameterBoxes; ++i)
        form.boxes[size_t(i)] = boxText(rs->value(f(kBoxes[size_t(i)].field)));
    return loaded;
}

QString incompleteParametersMessage()
{
    return QStringLiteral("Firma Parametrelerinde Boş Bırakmayınız.\nKayıt Geçersiz.");
}

QString parameterBoxName(int box)
{
    // The two boxes of the ratio need names of their own: the numerator's label speaks of both,
    // and the denominator's is empty.
    if (box == kWithholdingNumerator)
        return QStringLiteral("Tevkifat Oranı Payı");
    if (box == kWithholdingDenominator)
        return QStringLiteral("Tevkifat Oranı Paydası");
    // " Uygulanan Kdv Yüzdesi ->1": "Uygulanan Kdv Yüzdesi 1".
    return QString::fromUtf8(kBoxes[size_t(box)].label).remove(QStringLiteral("->")).trimmed();
}

QString parameterRangeMessage(int box)
{
    // Meant for a box with a range. Box 7 gives "Faturadaki Satır Sayısı 1 ile 99 Arasında Bir
    // Sayı Olmalıdır."
    const ParameterBox &b = kBoxes[size_t(box)];
    return QStringLiteral("%1 %2 ile %3 Arasında Bir Sayı Olmalıdır.\nKayıt Geçersiz.")
        .arg(parameterBoxName(box))
        .arg(b.least)
        .arg(b.most);
}

QString withholdingRatioMessage()
{
    return QStringLiteral("Tevkifat Oranı Payı Paydasından Büyük Olamaz.\nKayıt Geçersiz.");
}

// Looks for faults in a fixed order: a part that is not whole, then a negative one, then a ratio
// above one. The refusal carries the part at fault, 0 for the numerator and 1 for the denominator.
std::optional<WithholdingRatioRefusal> withholdingRatioFault(const QString &numerator, const QString &denominator)
{
    std::array<qlonglong, 2> parts{};
    const std::array<QString, 2> texts{numerator.trimmed(), denominator.trimmed()};
    for (int i = 0; i < 2; ++i) {
        const QString &t = texts[size_t(i)];
        // An empty part counts as 0, so an empty numerator over 10 passes while 5 over an empty
        // denominator is above one.
        if (t.isEmpty())
            continue;
        // The sign is taken off before the digit test, so that "-3" is reported as negative and
        // not as something that is no whole number.
        const bool minus = t.startsWith(u'-');
        bool ok = allDigits(minus ? t.mid(1) : t);
        // A number too long for 64 bits clears `ok` and is refused as not whole.
        if (ok)
            parts[size_t(i)] = t.toLongLong(&ok);
        if (!ok)
            return WithholdingRatioRefusal{WithholdingRatioFault::NotWhole, i};
    }
    // Signs are looked at only after both parts were read, so a denominator that is no number is
    // reported ahead of a negative numerator.
    for (int i = 0; i < 2; ++i)
        if (parts[size_t(i)] < 0)
            return WithholdingRatioRefusal{WithholdingRatioFault::Negative, i};
    // Equal parts pass: 10 over 10 is accepted, 11 over 10 is refused. Zero over zero passes too.
    if (parts[0] > parts[1])
        return WithholdingRatioRefusal{WithholdingRatioFault::AboveOne, 0};
    return std::nullopt;
}

QString receiptPaperSizeMessage(int box)
{
    return QStringLiteral("%1 %2 ile %3 İnç Arasında Bir Sayı Olmalıdır (Örnek: 5.5).\nKayıt Geçersiz.")
        .arg(parameterBoxName(box))
        .arg(kLeastReceiptInches)
        .arg(kMostReceiptInches);
}

QString parametersChangedMessage()
{
    return QStringLiteral("Firma Parametreleri Kaydedilemedi.\n"
                          "Parametreler başka bir iş istasyonunda değiştirilmiş; pencereyi yeniden açınız.");
}

// `loaded` must be what readParameterForm returned with this form. The first fault found ends the
// save, and `box` is set where a single box can be blamed for its content.
ParameterSaveResult saveParameterForm(Database &company, const ParameterForm &form, const LoadedRows &loaded)
{
    ParameterSaveResult result;
    for (const QString &s : form.switches)
        if (s.isEmpty()) {
            result.message = incompleteParametersMessage();
            return result;
        }
    for (int i = 0; i < kParameterBoxes; ++i)
        if (kBoxes[size_t(i)].required && form.boxes[size_t(i)].isEmpty()) {
            result.message = incompleteParametersMessage();
            return result;
        }
    // Each number within what its readers work with; a pasted text can pass the key filter.
    const auto refuseAt = [&result](int box, const QString &message) {
        result.message = message;
        result.box = box;
        return result;
    };
    for (int i = 0; i < kParameterBoxes; ++i) {
        const ParameterBox &b = kBoxes[size_t(i)];
        const QString &t = form.boxes[size_t(i)];
        // Boxes without a range are skipped, and so is an optional one left empty, such as the
        // receipt copies.
        if (b.most < 0 || (t.isEmpty() && !b.required))
            continue;
        // The length is tested before the conversion because toInt gives 0 for a number that
        // overflows, and 0 lies within most of these ranges. Leading zeros are allowed up to three
        // characters: "007" counts as 7.
        if (!allDigits(t) || t.size() > 3 || t.toInt() < b.least || t.toInt() > b.most)
            return refuseAt(i, parameterRangeMessage(i));
    }
    // Both boxes are required and have passed the range check by now, so each holds 0 to 99 and
    // the fault left to find is a numerator above the denominator.
    if (const std::optional<WithholdingRatioRefusal> fault =
            withholdingRatioFault(form.boxes[kWithholdingNumerator], form.boxes[kWithholdingDenominator])) {
        const int box = kWithholdingNumerator + fault->part;
        return refuseAt(box, fault->fault == WithholdingRatioFault::AboveOne ? withholdingRatioMessage()
                                                                             : parameterRangeMessage(box));
    }
    for (const int first : kReceiptBoxes) {
        // The box after the first of each receipt, 17 or 21, is its paper type. Only type "2" uses
        // the sizes, so for other types they are stored unchecked.
        if (form.boxes[size_t(first + 1)].trimmed() != u"2")
            continue;
        // A size left empty keeps Legal's own; one given must be a size in inches, "5.5".
        for (const int box : {first + 2, first + 3}) {
            const QString t = form.boxes[size_t(box)].trimmed();
            if (t.isEmpty())
                continue;
            // A comma is refused before the number is read, so "5,5" fails and "5.5" passes.
            const std::optional<double> inches = t.contains(u',') ? std::nullopt : readStrict(t);
            if (!inches || *inches < kLeastReceiptInches || *inches > kMostReceiptInches)
                return refuseAt(box, receiptPaperSizeMessage(box));
        }
    }

    try {
        // Comparison, default row and update belong to one transaction, so the row compared is the
        // row written. The refusal below leaves without a commit.
        Transaction tx(company);
        // This has to come before ensureParameterRow. If the table was empty at loading, the
        // default row written there would itself count as a change and the save would be refused.
        if (!loaded.unchanged(company)) {
            result.message = parametersChangedMessage();
            return result;
        }
        // Gives the edit below a row to stand on when the table is empty.
        ensureParameterRow(company, ParameterWriter::ParametersWindow);
        auto rs = company.openTable(tables::fatpar);
        rs->moveFirst();
        rs->edit();
        for (int i = 0; i < kParameterSwitches; ++i) {
            const ParameterSwitch &s = kSwitches[size_t(i)];
            // A text that is neither caption of the switch has no code, and the field keeps its
            // stored value.
            if (const std::optional<QString> code = switchCode(form.switches[size_t(i)], s.vatMode))
                rs->setValue(f(s.field), Value(*code));
        }
        for (int i = 0; i < kParameterBoxes; ++i) {
            const ParameterBox &b = kBoxes[size_t(i)];
            const QString &t = form.boxes[size_t(i)];
            // Every byte box is also required and has a range, so toInt meets only short digit
            // texts here. The other boxes are stored as typed, spaces included.
            rs->setValue(f(b.field), b.byteField ? Value(t.toInt()) : Value(t));
        }
        rs->update();
        tx.commit();
    } catch (const DbError &e) {
        result.message = QStringLiteral("Firma Parametreleri Kaydedilemedi.\n") + e.message();
        return result;
    }
    // Reached only after the commit; on each earlier way out `saved` has not been set and the
    // message says why.
    result.saved = true;
    return result;
}

} // namespace melvork
