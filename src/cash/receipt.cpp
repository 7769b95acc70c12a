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

PrintResult makbuzbas(PrintSurface &s, int kind, const ReceiptContent &c)
{
    const ReceiptHeader header = firmabilgi();
    if (PrintResult r = s.beginDocument(receiptPage(kind)); !r)
        return r;
    const bool collection = c.side.trimmed() == kIncome;
    const bool payment = c.side.trimmed() == kExpense;
    s.setFont(kFont, 9);
    for (int i = 0; i < 4; ++i)
        s.printAt(1000, 150 + 175 * i, header.lines[size_t(i)]);
    s.printAt(1000, 150 + 175 * 4, header.numbersLine(s, s.printableSize().width() - 1000));
    s.setFontSize(14);
    if (collection)
        s.printAt(4500, 1250, QStringLiteral("TAHSİLAT MAKBUZU"));
    if (payment)
        s.printAt(4500, 1250, QStringLiteral("ÖDEME MAKBUZU"));
    s.setFontSize(10);
    const QString rule(83, u'-');
    s.printAt(1000, 1750, QStringLiteral("Müşteri Kodu: ") + c.account.trimmed());
    s.printAt(8500, 1750, QStringLiteral("Makbuz No:") + c.number.trimmed());
    s.printAt(1000, 1950, QStringLiteral("Müşteri Adı : ") + c.name.trimmed());
    s.printAt(8500, 1950, QStringLiteral("Tarih    :") + c.date.trimmed());
    s.printAt(1000, 2200, rule);
    s.printAt(1000, 2400, QStringLiteral("Açıklama    :") + c.description.trimmed());
    s.printAt(1000, 2800, QStringLiteral("Tutar       :") + c.amount.trimmed());
    s.printAt(1000, 3000, rule);
    // The amount in words on as many lines, a step of 200 twips apart, as the page's width asks
    // (broken at a blank in the latter half of a line where there is one, else where the line
    // ends), so that a long amount never runs off the paper.
    QString words = QStringLiteral("YALNIZ ") + yaziyla(virgulsil(c.amount));
    for (double y = 3200; !words.isEmpty(); y += 200) {
        QString line = fittedText(s, words, s.printableSize().width() - 1000);
        if (line.isEmpty())
            line = words.left(1);
        if (line.size() < words.size() && line.lastIndexOf(u' ') >= line.size() / 2)
            line.truncate(line.lastIndexOf(u' ') + 1);
        s.printAt(1000, y, line.trimmed());
        words = words.mid(line.size()).trimmed();
    }
    if (collection)
        s.printAt(1000, 3800, QStringLiteral("YUKARIDA YAZILI TUTAR HESABINIZA ALACAK KAYDEDİLMİŞTİR"));
    if (payment) {
        s.printAt(1000, 3800, QStringLiteral("YUKARIDA YAZILI TUTAR HESABINIZA BORÇ KAYDEDİLMİŞTİR"));
        s.printAt(1000, 4500, QStringLiteral("Teslim Alan"));
        s.printAt(1000, 4700, QStringLiteral("İsim-İmza"));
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
    if (!ask(service, receiptQuestion(content.side), mb::YesNo | mb::Critical | mb::DefaultButton2))
        return;
    const int kind = collection ? 1 : 2;
    const int copies = collection ? g().collectionReceiptCopies : g().paymentReceiptCopies;
    for (int i = 0; i < copies; ++i) {
        if (const PrintResult r = makbuzbas(surface, kind, content); !r) {
            refuse(service, QStringLiteral("Makbuz yazdırılamadı; kayıt yapıldı.\n\n") + r.message);
            return;
        }
    }
}

} // namespace melvork::cash
