#include "cash/receipt.h"

#include "company/companies.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/database.h"
#include "data/lookup.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "parameters/companyparams.h"

#include <functional>
#include <optional>

namespace melvork::cash {

namespace {

const QString kFont = QStringLiteral("Courier New Tur");
constexpr double kTwipsPerInch = 1440.0;

ReceiptSetup setupOf(int kind)
{
    const State &s = g();
    if (kind == 1)
        return receiptSetup(QString::number(s.collectionReceiptCopies), s.collectionReceiptPaper,
                            s.collectionReceiptHeight, s.collectionReceiptWidth);
    if (kind == 2)
        return receiptSetup(QString::number(s.paymentReceiptCopies), s.paymentReceiptPaper, s.paymentReceiptHeight,
                            s.paymentReceiptWidth);
    return {};
}

} // namespace

void takeReceiptSettings(const CompanyParameters &p)
{
    State &s = g();
    s.collectionReceiptCopies = quint8(collectionReceipt(p).copies);
    s.collectionReceiptPaper = p.TahSTip.trimmed();
    s.collectionReceiptHeight = p.TahSYuk.trimmed();
    s.collectionReceiptWidth = p.TahSGen.trimmed();
    s.paymentReceiptCopies = quint8(paymentReceipt(p).copies);
    s.paymentReceiptPaper = p.TedSTip.trimmed();
    s.paymentReceiptHeight = p.TedSYuk.trimmed();
    s.paymentReceiptWidth = p.TedSGen.trimmed();
}

ReceiptHeader firmabilgi()
{
    ReceiptHeader h;
    const std::optional<CompanyRow> row = companyListRow(g().dataRoot, g().companyCode.trimmed());
    if (!row)
        return h;
    const CompanyRow &r = *row;
    const QString lines[4] = {r.value("adi"), r.value("unv"), r.value("adr1"), r.value("ilc") + u' ' + r.value("il")};
    for (int i = 0; i < 4; ++i)
        h.lines[size_t(i)] = printCut(lines[i], 50).trimmed();
    h.telephone = QStringLiteral("Tel: ") + r.value("tel");
    h.fax = QStringLiteral(" Faks: ") + r.value("fax");
    return h;
}

QString ReceiptHeader::numbersLine(const PrintSurface &surface, double room) const
{
    if (telephone.isEmpty() && fax.isEmpty())
        return {};
    for (const QString &line : {QString(telephone + fax).trimmed(), telephone.trimmed()})
        if (surface.textWidth(line) <= room)
            return line;
    return {};
}

PageSetup receiptPage(int kind)
{
    const ReceiptSetup r = setupOf(kind);
    PageSetup page;
    switch (r.paper) {
    case ReceiptSetup::Paper::Letter:
        page.paper = PaperSize::Letter;
        break;
    case ReceiptSetup::Paper::Legal:
        page = PageSetup::custom(r.widthTwips / kTwipsPerInch, r.heightTwips / kTwipsPerInch);
        if (page.widthInches == 8.5 && page.heightInches == 14)
            page = PageSetup{PaperSize::Legal};
        break;
    case ReceiptSetup::Paper::A4:
    case ReceiptSetup::Paper::Unchanged:
        page.paper = PaperSize::A4;
        break;
    }
    return page;
}

namespace {

// One text of a receipt as laid out on its sheet.
struct ReceiptText
{
    double size = 0;
    double x = 0;
    double y = 0;
    QString text;
};

// Where the receipt's texts stand on a sheet with room for them.
constexpr double kLeft = 1000;
constexpr double kRight = 8500;
constexpr double kTitleX = 4500;
constexpr double kWordsY = 3200;
constexpr double kSentenceY = 3800;

// The receipt's texts laid out within the printable area `area`: at their places
// where the sheet has room for them. A sheet narrower than A4 (`narrow`) has the texts begin at
// its own margin, every place moved left by the A4 indent, so that names and descriptions keep
// every word the sheet has room for. Where the sheet is narrower still, the number and the date
// go under the texts beside them, the left column moves left as far as its widest whole text (a
// code, the number, the date, the amount) needs, and the title moves in from the edge. On every
// sheet the rules are the receipt's frame: the header lines are cut at a blank where they end,
// the name and the description go on under their first line's text, broken at a blank (the name
// ends a blank before the date beside it), a sentence longer than the rules goes on on the next
// line, and the amount in words breaks between two of its number words. Wrapped and moved lines
// stand a full line apart and move what follows down. Nothing where even so a text would not
// stand whole on the sheet.
std::optional<std::vector<ReceiptText>> receiptTexts(PrintSurface &s, const QSizeF &area, bool narrow,
                                                     const ReceiptHeader &header, const ReceiptContent &c)
{
    const double indent = narrow ? 0.0 : kLeft;
    const double right = kRight - (kLeft - indent), titleX = kTitleX - (kLeft - indent);
    const auto width = [&s](double size, const QString &t) {
        s.setFontSize(size);
        return s.textWidth(t);
    };
    const auto lineHeight = [&s](double size) {
        s.setFontSize(size);
        return s.textHeight();
    };
    const bool collection = c.side.trimmed() == kIncome;
    const bool payment = c.side.trimmed() == kExpense;
    const QString code = QStringLiteral("Müşteri Kodu: ") + c.account.trimmed();
    const QString number = QStringLiteral("Makbuz No:") + c.number.trimmed();
    const QString date = QStringLiteral("Tarih    :") + c.date.trimmed();
    const QString amount = QStringLiteral("Tutar       :") + c.amount.trimmed();
    const bool numberBeside = right + width(10, number) <= area.width();
    const bool dateBeside = right + width(10, date) <= area.width();
    double widest = std::max(width(10, code), width(10, amount));
    if (!numberBeside)
        widest = std::max(widest, width(10, number));
    if (!dateBeside)
        widest = std::max(widest, width(10, date));
    const double left = std::min(indent, area.width() - widest);
    if (left < 0)
        return std::nullopt;
    // The rules under the name and the amount: 83 dashes, or as many as the line holds. They are
    // the receipt's frame: every cut or wrapped line ends within them.
    const double dash = width(10, QStringLiteral("-"));
    const QString rule(std::min(83, int((area.width() - left) / dash)), u'-');
    const double room = double(rule.size()) * dash;

    std::vector<ReceiptText> out;
    double shift = 0; // how far moved and wrapped lines have moved what follows down
    const auto put = [&](double size, double x, double y, const QString &t) { out.push_back({size, x, y + shift, t}); };
    const auto cut = [&](double size, const QString &t) {
        s.setFontSize(size);
        return fittedText(s, t, room);
    };
    // The company's header, a full line apart.
    const double line9 = lineHeight(9);
    for (int i = 0; i < 4; ++i)
        put(9, left, 150 + line9 * i, cut(9, header.lines[size_t(i)]));
    s.setFontSize(9);
    put(9, left, 150 + line9 * 4, header.numbersLine(s, room));
    const QString title = collection ? QStringLiteral("TAHSİLAT MAKBUZU")
                          : payment  ? QStringLiteral("ÖDEME MAKBUZU")
                                     : QString();
    if (const double w = width(14, title); titleX + w <= left + room)
        put(14, titleX, 1250, title);
    else
        put(14, std::max(0.0, left + (room - w) / 2), 1250, title);
    const double line10 = lineHeight(10);
    // A caption and its text (a name, a description) in `textRoom` from the line's left: the
    // text after the caption, broken at a blank where the room ends and going on under its first
    // line's text, each further line moving what follows down; `beside`, what stands to the
    // right of its first line.
    const auto captioned = [&](double y, const QString &caption, const QString &text, double textRoom,
                               const std::function<void()> &beside = {}) {
        const double captionWidth = width(10, caption);
        s.setFontSize(10);
        QStringList lines = wrappedText(s, text, textRoom - captionWidth);
        if (lines.isEmpty())
            lines << QString();
        put(10, left, y, caption + lines.first());
        if (beside)
            beside();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            shift += line10;
            put(10, left + captionWidth, y, lines[i]);
        }
    };
    put(10, left, 1750, code);
    if (numberBeside) {
        put(10, right, 1750, number);
    } else {
        shift += line10;
        put(10, left, 1750, number);
    }
    // The name ends a blank before the date beside it.
    const QString nameCaption = QStringLiteral("Müşteri Adı : ");
    if (dateBeside) {
        captioned(1950, nameCaption, c.name.trimmed(), std::min(room, right - left - width(10, QStringLiteral(" "))),
                  [&] { put(10, right, 1950, date); });
    } else {
        captioned(1950, nameCaption, c.name.trimmed(), room);
        shift += line10;
        put(10, left, 1950, date);
    }
    put(10, left, 2200, rule);
    captioned(2400, QStringLiteral("Açıklama    :"), c.description.trimmed(), room);
    put(10, left, 2800, amount);
    put(10, left, 3000, rule);
    s.setFontSize(10);
    const QStringList words =
        wrappedWords(s, QStringList{QStringLiteral("YALNIZ ")} + yaziylaWords(virgulsil(c.amount)), room);
    for (qsizetype i = 0; i < words.size(); ++i)
        put(10, left, kWordsY + line10 * double(i), words[i]);
    shift += std::max(0.0, kWordsY + line10 * double(words.size()) - kSentenceY);
    const QString sentence = collection ? QStringLiteral("YUKARIDA YAZILI TUTAR HESABINIZA ALACAK KAYDEDİLMİŞTİR")
                             : payment  ? QStringLiteral("YUKARIDA YAZILI TUTAR HESABINIZA BORÇ KAYDEDİLMİŞTİR")
                                        : QString();
    s.setFontSize(10);
    const QStringList sentenceLines = wrappedText(s, sentence, room);
    for (qsizetype i = 0; i < sentenceLines.size(); ++i)
        put(10, left, kSentenceY + line10 * double(i), sentenceLines[i]);
    shift += line10 * double(std::max<qsizetype>(sentenceLines.size() - 1, 0));
    if (payment) {
        put(10, left, 4500, QStringLiteral("Teslim Alan"));
        put(10, left, 4700, QStringLiteral("İsim-İmza"));
    }
    for (const ReceiptText &t : out)
        if (t.x + width(t.size, t.text) > area.width() || t.y + lineHeight(t.size) > area.height())
            return std::nullopt;
    return out;
}

// Why a receipt was not printed: its paper, as the company's parameters set it, is too small.
QString tooSmallPaper(int kind, const PageSetup &page)
{
    QString setting = (kind == 1 ? QStringLiteral("Tahsilat") : QStringLiteral("Tediye")) +
                      QStringLiteral(" Makbuzu Kağıt Tipi ") +
                      (kind == 1 ? g().collectionReceiptPaper : g().paymentReceiptPaper).trimmed();
    if (page.paper == PaperSize::Custom)
        setting += QStringLiteral(", Genişlik %1, Yükseklik %2 (inç)")
                       .arg(decimalText(page.widthInches), decimalText(page.heightInches));
    return QStringLiteral("Makbuz Kağıda Sığmıyor -> ") + setting +
           QStringLiteral("\nFirma Parametrelerinden makbuz kağıdını büyütün.");
}

} // namespace

PrintResult makbuzbas(PrintSurface &s, int kind, const ReceiptContent &c)
{
    const ReceiptHeader header = firmabilgi();
    const PageSetup page = receiptPage(kind);
    s.setFont(kFont, 9);
    // Laid out on the paper's printable area before the document begins, so that a receipt the
    // sheet cannot hold is declined with nothing sent to the printer; a sheet without a size is
    // refused by beginDocument.
    const bool narrow = sheetInches(page).width() < sheetInches(PageSetup{PaperSize::A4}).width();
    const std::optional<std::vector<ReceiptText>> texts = receiptTexts(s, printFrameFor(s, page), narrow, header, c);
    if (!texts && page.hasSize())
        return PrintResult::failure(tooSmallPaper(kind, page));
    if (PrintResult r = s.beginDocument(page); !r)
        return r;
    for (const ReceiptText &t : *texts) {
        s.setFontSize(t.size);
        s.printAt(t.x, t.y, t.text);
    }
    return s.endDocument();
}

QString receiptQuestion(const QString &side)
{
    if (side.trimmed() == kIncome)
        return QStringLiteral(" T a h s i l a t   M a k b u z u   Y a z ı c ı y a   G ö n d e r i l e c e k \n"
                              " O n a y l ı y o r   m u s u n u z ? ");
    return QStringLiteral("T e d i y e   M a k b u z u   Y a z ı c ı y a   G ö n d e r i l e c e k.\n"
                          "O n a y l ı y o r   m u s u n u z?");
}

void offerReceipts(const CashBookInfo &book, const ReceiptContent &content, MessageService &service,
                   PrintSurface &surface)
{
    if (isBankBook(book))
        return;
    const bool collection = content.side.trimmed() == kIncome;
    const int kind = collection ? 1 : 2;
    const int copies = collection ? g().collectionReceiptCopies : g().paymentReceiptCopies;
    // No copies set: no receipt, so nothing to ask.
    if (copies <= 0)
        return;
    if (!ask(service, receiptQuestion(content.side), mb::YesNo | mb::Critical | mb::DefaultButton2))
        return;
    const PrintJobName job((collection ? QStringLiteral("Tahsilat Makbuzu ") : QStringLiteral("Ödeme Makbuzu "))
                           + content.number.trimmed());
    for (int i = 0; i < copies; ++i) {
        if (const PrintResult r = makbuzbas(surface, kind, content); !r) {
            refuse(service, QStringLiteral("Makbuz yazdırılamadı; kayıt yapıldı.\n\n") + r.message);
            return;
        }
    }
}

} // namespace melvork::cash
