// Every printout of the program on rows at their widest, read back from its PDF files or from
// the text page as written: one table of printouts, one check for all. A row of the table is a
// printout's name, what prints it (on a surface: the Qt printer into PDF files, and a recorder
// for the words of its texts; or into a text page file, with the texts it placed on it), and
// the values it must print whole: the codes, numbers and dates of its rows and its figures as
// their values read. The check: every such value is a whole word of the page (as many times as
// it is listed), no two items of a line touch or print over each other, every word of the page
// is a word of a text the printout printed (nothing run together, cut at the sheet's edge or
// overprinted), nothing lies off the paper (no word of the page, and no text or barcode as
// printed past its page's printable area), every word that is a figure, number or date is
// one of the values the printout prints, a name or description it cuts keeps every word
// that holds a digit whole (no part of a number, code or date printed as if it were whole), a
// text printed in a room its report gives it prints no shorter than that room allows, every
// report's column of names or descriptions has at least its design's room on every page, and a
// trade document's VAT lines are the rates it billed and its totals re-add from its lines.
#include "account_reports/accountreports.h"
#include "cash/cashreports.h"
#include "cash/receipt.h"
#include "cheques/bordro.h"
#include "cheques/bordroprint.h"
#include "cheques/chequereports.h"
#include "common/reportcompany.h"
#include "common/vatbreakdown.h"
#include "common/widedocuments.h"
#include "common/widerows.h"
#include "company/companies.h"
#include "core/genel.h"
#include "data/codes.h"
#include "data/decimalform.h"
#include "document_reports/docreports.h"
#include "instalments/instalmentlists.h"
#include "maintenance/template.h"
#include "platform/printfonts.h"
#include "platform/qtprinter.h"
#include "stock/barkod.h"
#include "stock/labels.h"
#include "stock_movements/stockmovements.h"
#include "stock_movements/stockreports.h"

#include <QHash>
#include <QMap>
#include <QRegularExpression>

#include <array>
#include <cmath>
#include <iostream>
#include <optional>
#include <span>
#include <tuple>

using namespace melvork;
using namespace melvork::test;

namespace {

// One row of the table: a printout on the widest rows and the values it must print whole. A
// printout prints on a print surface (`print`, read back from its PDF files) or writes the text
// page file the path names (`textPage`, read back as written), giving the texts it placed;
// `composed`, the words a printout composes of several texts on purpose (the template's rulers,
// a digit a text); `figures`, the figures, numbers and dates it may print where they are known
// apart from the printout (a document's values), else those of the texts it printed;
// `cutTexts`, the names and descriptions of its rows that hold a digit where its room for them
// may end (kDigitTexts), which it may cut but never inside such a word; `lists`, the lists of
// numbers or dates each followed by "-" that it may cut for room, never without the sign that
// more follow; `roomTexts`, texts of its
// rows with the characters its report gives them, one entry a printed row, each printed as a
// text of its own at least as far as printCut keeps it in that room (and, where that keeps
// nothing, its first word whole); `declines`, a printout that cannot stand on its paper and
// must decline before anything prints, with its reason; `vat` and `chain`, a trade document's
// VAT lines as billed and its chain of totals, read off its page; `columnRooms`, a report's
// columns of names or descriptions (cut or kept), each by its heading with the characters its
// design gives it, which every page that heads it leaves it.
struct RoomText
{
    QString text;
    int room = 0;
};
struct ColumnRoom
{
    QString heading;
    int chars = 0;
};
// A trade document's VAT lines as it billed them: each rate with its VAT ("18 363,108,191.72"),
// in the order the page prints them, and the VAT total they add up to.
struct VatLines
{
    QStringList lines;
    QString total;
};
// A trade document's chain of totals as its page prints it: its lines, each found by its stock
// code (the line's amount the last figure of its line, its line discount the figure before
// it, where one is printed), then the totals under them in order, each the last figure of its
// line: "Toplam", the line discounts, "Ara Toplam", the footer discounts (their rates before
// them on their line), "Ara Toplam", one line a VAT rate billed, the VAT before withholding and
// the withheld VAT where they print, the declared VAT and the grand total. Prices without VAT
// (`vatExcluded`) with one rate: the VAT is the rate of the sub-total.
struct TotalsChain
{
    QStringList codes;
    int vatLines = 0;
    bool withholding = false;
    bool vatExcluded = false;
};
struct Printout
{
    QString name;
    std::function<PrintResult(PrintSurface &)> print;
    QStringList whole;
    QStringList composed = {};
    QSet<QString> figures = {};
    std::function<QStringList(const QString &path)> textPage = {};
    QStringList cutTexts = {};
    QStringList lists = {};
    std::vector<RoomText> roomTexts = {};
    bool declines = false;
    std::optional<VatLines> vat = {};
    std::optional<TotalsChain> chain = {};
    std::vector<ColumnRoom> columnRooms = {};
};

// A printout read back from paper or from its text page: its words; the words of the texts it
// printed, as the page writes them; the words of a line that stand too close to read apart or
// that are no word of a text it printed (run together, overprinted or cut); what lies off the
// paper; the page laid out as printed, for the messages; its documents as a recorder took them
// (a text page has none).
struct ReadBack
{
    bool printed = false;
    QStringList words;
    QSet<QString> printedWords;
    QStringList printedTexts;
    QStringList touching;
    QStringList offPaper;
    QString page;
    QVector<PrintedDocument> recorded;
};

// ---- The printable area ------------------------------------------------------------------
// The items of recorded documents that reach past the printable area of their page (the sheet
// less the common margins, as the PDF's, the frame the reports are laid out in): a text's line
// from its left edge to the end of its last character, a barcode's symbol with its quiet zones,
// a line or a box between its corners.
QStringList pastThePrintableArea(const QVector<PrintedDocument> &documents)
{
    constexpr double kSlack = 0.5; // twips
    static const QRegularExpression trailingBlanks(QStringLiteral("\\s+$"));
    QStringList out;
    for (const PrintedDocument &d : documents) {
        const QSizeF area = commonPrintableSize(d.setup);
        for (qsizetype n = 0; n < d.pages.size(); ++n)
            for (const PrintedItem &i : d.pages[n]) {
                QRectF r;
                if (i.kind == PrintedItem::Kind::Barcode) {
                    r = i.symbol.bounds;
                } else if (i.kind == PrintedItem::Kind::Text && !i.text.trimmed().isEmpty()) {
                    const QString inked = QString(i.text).remove(trailingBlanks);
                    r = QRectF(i.x, i.y, printTextWidth(i.fontName, i.fontSize, inked),
                               printFontMetrics(i.fontName, i.fontSize).height);
                } else if (i.kind == PrintedItem::Kind::Line || i.kind == PrintedItem::Kind::Box) {
                    r = QRectF(QPointF(i.x, i.y), QPointF(i.x2, i.y2)).normalized();
                } else {
                    continue;
                }
                if (r.left() < -kSlack || r.top() < -kSlack || r.right() > area.width() + kSlack ||
                    r.bottom() > area.height() + kSlack)
                    out << QStringLiteral("%1 \"%2\" at %3,%4 to %5,%6 past the printable area %7 x %8 of page %9")
                               .arg(i.kind == PrintedItem::Kind::Barcode ? QStringLiteral("barcode")
                                    : i.kind == PrintedItem::Kind::Text  ? QStringLiteral("text")
                                                                         : QStringLiteral("rule"),
                                    i.text.trimmed())
                               .arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom())
                               .arg(area.width()).arg(area.height()).arg(n + 1);
            }
    }
    return out;
}

// A printout that must decline: its print fails with a reason, and neither the recorder nor the
// PDF printer receives a document. The reason in `page`.
QStringList declineFaults(const Printout &p, QString *page)
{
    QStringList faults;
    PrintRecorder recorder;
    const PrintResult r = p.print(recorder);
    if (page)
        *page = r.message;
    if (r.ok || r.message.trimmed().isEmpty())
        faults << QStringLiteral("printed without declining");
    if (!recorder.documents().isEmpty())
        faults << QStringLiteral("a document begun before declining");
    QTemporaryDir dir;
    {
        QtPrintSurface pdf(PrintTarget::pdfFile(dir.filePath(QStringLiteral("printout.pdf"))));
        p.print(pdf);
    }
    if (!QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files).isEmpty())
        faults << QStringLiteral("a PDF written before declining");
    if (const QString path = keptPrintoutPath(p.name + QStringLiteral(".txt")); !path.isEmpty()) {
        QFile kept(path);
        if (kept.open(QIODevice::WriteOnly))
            kept.write(r.message.toUtf8() + '\n');
    }
    return faults;
}
// ---- end of the printable area ------------------------------------------------------------

ReadBack readFromPdf(const Printout &p)
{
    PrintedPdf pdf = printToPdf(p.print, kMostOfABlank, p.name);
    ReadBack out{pdf.printed, {}, pdf.printedWords, pdf.printedTexts, pdf.crowded, {}, pdf.layout, pdf.recorded};
    for (const QString &w : p.composed) {
        pdf.runTogether.removeAll(w);
        out.printedWords.insert(w);
    }
    out.touching += pdf.runTogether;
    // Every word at least the margin from its sheet's edge (the common margin, 18 points;
    // a hundredth of a point for the PDF's figures).
    const double margin = kCommonMarginInches * 72 - 0.01;
    for (const PdfWord &w : pdf.text.words) {
        out.words << w.text;
        const QSizeF sheet = pdf.text.pages.value(w.page - 1);
        if (w.xMin < margin || w.xMax > sheet.width() - margin || w.yMin < margin || w.yMax > sheet.height() - margin)
            out.offPaper << QStringLiteral("%1 at %2,%3 on page %4").arg(w.text).arg(w.xMin).arg(w.yMin).arg(w.page);
    }
    out.offPaper += pastThePrintableArea(pdf.recorded);
    return out;
}

// The text page as written: every word of the page must be a word of a text placed on it (its
// Turkish capitals made plain, as the page writes them), and every line on the page.
ReadBack readFromTextPage(const Printout &p)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rapor.prn"));
    const QStringList placed = p.textPage(path);
    ReadBack out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return out;
    out.printed = true;
    out.printedTexts = placed;
    keepPrintout(path, p.name + QStringLiteral(".prn"));
    for (const QString &t : placed)
        for (const QString &w : harfcevir(t).split(u' ', Qt::SkipEmptyParts))
            out.printedWords.insert(w);
    QStringList lines = fromCodePage1254(f.readAll())
                            .remove(QChar(kCondensedOn))
                            .remove(QChar(kCondensedOff))
                            .split(QStringLiteral("\r\n"));
    if (lines.last().isEmpty())
        lines.removeLast();
    if (lines.size() > TextPage::kMostLines)
        out.offPaper << QStringLiteral("%1 lines").arg(lines.size());
    for (const QString &line : lines) {
        if (line.size() > TextPage::kColumns)
            out.offPaper << line;
        for (const QString &w : line.split(u' ', Qt::SkipEmptyParts)) {
            out.words << w;
            if (!out.printedWords.contains(w))
                out.touching << w;
        }
        static const QRegularExpression trailingBlanks(QStringLiteral(" +$"));
        out.page += QString(line).remove(trailingBlanks) + u'\n';
    }
    return out;
}

// Whether a word of the page holds `value` whole: the word itself, or the value after a
// caption's ":" and before a name's "-" ("No:700000001", "MÜŞTERİ001-ÖZGÜR",
// "Cari:MÜŞTERİ001-ÖZGÜR").
bool holdsWhole(const QString &word, const QString &value)
{
    for (qsizetype at = word.indexOf(value); at >= 0; at = word.indexOf(value, at + 1)) {
        const qsizetype end = at + value.size();
        if ((at == 0 || word.at(at - 1) == u':') && (end == word.size() || word.at(end) == u'-'))
            return true;
    }
    return false;
}

// The words that are a figure, a number, a date or a list of them ("100000001-100000002", or
// cut for room, "100000001-100000002-...") and not of `figures`: a figure with a character
// written over it, cut, or printed as another.
QStringList unknownFigures(const QStringList &words, const QSet<QString> &figures)
{
    static const QRegularExpression figure(QStringLiteral("^%?(-?\\d[\\d.,:-]*)$"));
    QStringList out;
    for (QString word : words) {
        if (word.endsWith(u'-' + kListGoesOn))
            word.chop(kListGoesOn.size());
        const QRegularExpressionMatch m = figure.match(word);
        if (!m.hasMatch())
            continue;
        const QString w = m.captured(1);
        if (figures.contains(w))
            continue;
        const QStringList parts = w.split(u'-', Qt::SkipEmptyParts);
        if (!std::all_of(parts.begin(), parts.end(), [&](const QString &part) { return figures.contains(part); }))
            out << w;
    }
    return out;
}

// Descriptions and names of the table's rows that hold a number, a code or a date where a
// printout's room for them may end: the instalment collection's, the sales invoice's, the
// bounced cheque's and the instalment sale's descriptions, and a waybill's number running to
// the field's end.
const QStringList kDigitTexts = {
    QStringLiteral("Tahsilat ->1003->15.09.2026"), QStringLiteral("100000005 Nolu Faturamız"),
    QStringLiteral("1234500005 Nolu Karş.Çek"),    QStringLiteral("ENo:299999999"),
    QStringLiteral("Sevk İrsaliyesi 1234567890123"),
};

// The account of the run of those descriptions with a debit and a credit of ten integer digits.
constexpr int kTenDigitAccount = kWideCards + 2;

// A stock name holding a date where its 25 characters on the detailed report end.
const QString kDatedStockName = QStringLiteral("VİDA M8x40 1000 ADET 2026/12");
// The account whose invoice's lines run over the detailed report's first page: forty movements,
// then the invoice (number kGroupInvoice) with ten lines, every other one of the stock of that
// name.
constexpr int kGroupAccount = kWideCards + 4;
constexpr int kGroupMovements = 40;
constexpr int kGroupLines = 10;
const QString kGroupInvoice = wideDocumentNumber(990, 9);
// ---- The invoice at a page's foot ----
// The account whose invoice comes after as many movements as leave the detailed report's first
// page room for its row alone (or for its row and headings): `kFootMovements[i]` movements, then
// the invoice kFootInvoice(i) with three lines.
constexpr int kFootAccount = kWideCards + 5;
constexpr int kFootMovements[] = {43, 42};
constexpr int kFootLines = 3;
QString footInvoice(int i)
{
    return wideDocumentNumber(995 + i, 9);
}
// ---- end of the invoice at a page's foot ----

// The descriptions of one account's run with a single figure of ten integer digits (a
// collection): at the full room of the report's description and past it, the cash entry's own
// "code/name", a number and a date where the room ends, and a first word with digits longer than
// the room.
const QStringList kRoomTexts = {
    QStringLiteral("MÜŞTERİ008/ÖZGÜR ÇAĞDAŞ MAKİNA"), QStringLiteral("Devir 2025 Başı Bakiyesi"),
    QStringLiteral("1234567 Nolu Fatura Bedeli"),     QStringLiteral("FT2025/0001234567-12.05.2026"),
    QStringLiteral("Açılış Fişi 01.01.2026 Tarihli"), QStringLiteral("Tahsilat ->1003->15.09.2026"),
};

// The i-th customer's phone at the full width of its field: "0212 555 12 34 / 5678 901".
QString widePhone(int i)
{
    return QStringLiteral("0212 555 12 34 / 5678 9%1").arg(i + 1, 2, 10, QLatin1Char('0'));
}

// The printed texts that are a shorter beginning of one of `sources` (the text cut to its room)
// and hold a word with a digit that is no whole word of it: part of a number, a code or a date
// printed as if it were whole.
QStringList cutInsideNumbers(const QStringList &printedTexts, const QStringList &sources)
{
    QStringList out;
    for (const QString &printed : printedTexts) {
        const QString t = printed.trimmed();
        for (const QString &source : sources) {
            if (t.isEmpty() || t.size() >= source.size() || !source.startsWith(t))
                continue;
            const QStringList words = source.split(u' ', Qt::SkipEmptyParts);
            for (const QString &w : t.split(u' ', Qt::SkipEmptyParts))
                if (std::any_of(w.begin(), w.end(), [](QChar c) { return c.isDigit(); }) && !words.contains(w))
                    out << QStringLiteral("\"%1\" of \"%2\"").arg(t, source);
        }
    }
    out.removeDuplicates();
    return out;
}

// The printed texts that are a list of `lists` cut for room (after an entry at least) without
// the sign that more follow, or cut inside an entry; and the lists printed neither whole nor
// cut after a whole entry with the sign.
QStringList listsCutWithoutSign(const QStringList &printedTexts, const QStringList &lists)
{
    QStringList out;
    for (const QString &list : lists) {
        bool printed = false;
        for (const QString &p : printedTexts) {
            const QString t = p.trimmed();
            if (t == list) {
                printed = true;
            } else if (t.endsWith(kListGoesOn) && list.startsWith(t.chopped(kListGoesOn.size()))) {
                printed = true;
                if (!t.chopped(kListGoesOn.size()).endsWith(u'-'))
                    out << QStringLiteral("\"%1\" cut inside an entry of \"%2\"").arg(t, list);
            } else if (t.contains(u'-') && t.size() < list.size() && list.startsWith(t)) {
                out << QStringLiteral("\"%1\" of \"%2\"").arg(t, list);
            }
        }
        if (!printed)
            out << QStringLiteral("\"%1\" not printed").arg(list);
    }
    out.removeDuplicates();
    return out;
}

// The texts of `texts` that no printed text holds as far as their room allows: each must be
// matched by a printed text of its own (one a listed entry) that is a beginning of it and
// begins with what printCut keeps of it in its room, or, where that keeps nothing, with its first
// word. Each as "<printed>" of "<text>" (room n), or as nothing printed.
QStringList shortOfTheirRoom(const QStringList &printedTexts, const std::vector<RoomText> &texts)
{
    QStringList pool;
    for (const QString &t : printedTexts)
        if (!t.trimmed().isEmpty())
            pool << t.trimmed();
    QStringList out;
    for (const RoomText &r : texts) {
        const QString source = r.text.trimmed();
        QString kept = printCut(source, r.room).trimmed();
        if (kept.isEmpty())
            kept = source.section(u' ', 0, 0);
        qsizetype best = -1, shorter = -1;
        for (qsizetype i = 0; i < pool.size(); ++i) {
            if (!source.startsWith(pool[i]))
                continue;
            if (pool[i].startsWith(kept)) {
                best = i;
                break;
            }
            if (shorter < 0 || pool[i].size() > pool[shorter].size())
                shorter = i;
        }
        if (best >= 0) {
            pool.removeAt(best);
            continue;
        }
        out << (shorter >= 0 ? QStringLiteral("\"%1\" of \"%2\" (room %3)").arg(pool[shorter], source).arg(r.room)
                             : QStringLiteral("nothing of \"%1\" (room %2)").arg(source).arg(r.room));
    }
    return out;
}

// The VAT lines read off a trade document's page (laid out as printed) against those it billed:
// the same rates with the same VAT, in order, adding up to its VAT total.
QStringList vatLinesFaults(const QString &page, const VatLines &billed)
{
    const VatBreakdown read = readVatBreakdown(page.split(u'\n'));
    QStringList out;
    if (read.lines != billed.lines)
        out << QStringLiteral("printed \"%1\" where the document billed \"%2\"")
                   .arg(read.lines.join(QStringLiteral(" / ")), billed.lines.join(QStringLiteral(" / ")));
    if (sayibicim(read.sum) != billed.total)
        out << QStringLiteral("the rate lines add up to %1, the VAT total is %2").arg(sayibicim(read.sum), billed.total);
    return out;
}

// The chain of totals read off a trade document's page (laid out as printed) and re-added in
// whole cents: the lines' amounts add up to "Toplam"; their discounts (each line's amount less
// its rate, to the cent) to the line discounts, and "Toplam" less them is "Ara Toplam"; the
// footer discounts are their rates taken off "Ara Toplam" one after the other, and "Ara
// Toplam" less them is the sub-total; the VAT lines add up to the VAT before withholding (or,
// where none is withheld on the page, to the declared VAT), which less the withheld VAT is the
// declared VAT; the sub-total and the declared VAT make the grand total. Each fault names the
// figures read.
QStringList chainFaults(const QString &page, const TotalsChain &chain)
{
    static const QRegularExpression figure(QStringLiteral(R"(^-?\d[\d,]*\.\d\d$)"));
    static const QRegularExpression whole(QStringLiteral(R"(^\d+$)"));
    static const QRegularExpression rates(QStringLiteral(R"(^[\d-]+$)"));
    const auto cents = [](const QString &t) { return wholeUnits(readAmount(t), 2); };
    const auto shown = [](qint64 c) { return sayibicim(fromUnits(c, 2)); };
    const auto percent = [](qint64 c, qint64 rate) { return (c * rate + (c < 0 ? -50 : 50)) / 100; };
    const QStringList lines = page.split(u'\n');
    QStringList out;
    // The lines, in order.
    qsizetype at = 0;
    qint64 amounts = 0, discounts = 0;
    for (const QString &code : chain.codes) {
        while (at < lines.size() && !lines[at].split(u' ', Qt::SkipEmptyParts).contains(code))
            ++at;
        if (at == lines.size())
            return {QStringLiteral("no line of %1").arg(code)};
        const QStringList words = lines[at++].split(u' ', Qt::SkipEmptyParts);
        if (!figure.match(words.last()).hasMatch())
            return {QStringLiteral("the line of %1 ends without an amount").arg(code)};
        const qint64 amount = cents(words.last());
        const qint64 rate = words.size() > 1 && whole.match(words[words.size() - 2]).hasMatch() ? words[words.size() - 2].toLongLong() : 0;
        amounts += amount;
        discounts += amount - percent(amount, 100 - rate);
    }
    // The totals under them, each the last figure of its line.
    struct Read
    {
        qint64 value = 0;
        QStringList before; // the words before it
    };
    std::vector<Read> totals;
    const size_t wanted = 5 + size_t(chain.vatLines) + (chain.withholding ? 3 : 1) + 1;
    for (; at < lines.size() && totals.size() < wanted; ++at) {
        QStringList words = lines[at].split(u' ', Qt::SkipEmptyParts);
        if (!words.isEmpty() && figure.match(words.last()).hasMatch()) {
            const QString last = words.takeLast();
            totals.push_back({cents(last), words});
        }
    }
    if (totals.size() < wanted)
        return {QStringLiteral("%1 totals under the lines where the document prints %2").arg(totals.size()).arg(wanted)};
    const qint64 linesTotal = totals[0].value, lineDiscounts = totals[1].value, netLines = totals[2].value,
                 footerDiscounts = totals[3].value, subTotal = totals[4].value;
    const auto check = [&](qint64 worked, qint64 read, const QString &what) {
        if (worked != read)
            out << QStringLiteral("%1: worked out %2, printed %3").arg(what, shown(worked), shown(read));
    };
    check(amounts, linesTotal, QStringLiteral("the lines' amounts against \"Toplam\""));
    check(discounts, lineDiscounts, QStringLiteral("the lines' discounts against the line discounts"));
    check(linesTotal - lineDiscounts, netLines, QStringLiteral("\"Toplam\" less the line discounts against \"Ara Toplam\""));
    // The footer discount rates on their line ("10 5 2", or "% 10-5-2").
    qint64 left = netLines, footer = 0;
    for (const QString &w : totals[3].before)
        if (rates.match(w).hasMatch())
            for (const QString &r : w.split(u'-', Qt::SkipEmptyParts)) {
                const qint64 step = percent(left, r.toLongLong());
                footer += step;
                left -= step;
            }
    check(footer, footerDiscounts, QStringLiteral("the footer rates of \"Ara Toplam\" against the footer discounts"));
    check(netLines - footerDiscounts, subTotal, QStringLiteral("\"Ara Toplam\" less the footer discounts against the sub-total"));
    qint64 vat = 0;
    for (int k = 0; k < chain.vatLines; ++k)
        vat += totals[5 + size_t(k)].value;
    if (chain.vatExcluded && chain.vatLines == 1) {
        qint64 rate = 0;
        for (const QString &w : totals[5].before)
            if (whole.match(w).hasMatch())
                rate = w.toLongLong();
        check(percent(subTotal, rate), vat, QStringLiteral("the rate of the sub-total against its VAT line"));
    }
    const size_t after = 5 + size_t(chain.vatLines);
    qint64 declared = totals[after].value;
    if (chain.withholding) {
        check(vat, totals[after].value, QStringLiteral("the VAT lines against the VAT before withholding"));
        check(totals[after].value - totals[after + 1].value, totals[after + 2].value,
              QStringLiteral("the VAT less the withheld VAT against the declared VAT"));
        declared = totals[after + 2].value;
    } else {
        check(vat, declared, QStringLiteral("the VAT lines against the declared VAT"));
    }
    check(subTotal + declared, totals.back().value, QStringLiteral("the sub-total and the declared VAT against the grand total"));
    return out;
}

// ---- Columns in their design's room ----------------------------------------------------------

// The rules of a recorded page (texts of "-" alone), each as where it begins and ends, by the Y
// of their row.
QMap<double, QList<std::pair<double, double>>> rulesOf(const QVector<PrintedItem> &page)
{
    static const QRegularExpression dashes(QStringLiteral("^-+$"));
    QMap<double, QList<std::pair<double, double>>> out;
    for (const PrintedItem &i : page)
        if (i.kind == PrintedItem::Kind::Text && dashes.match(i.text.trimmed()).hasMatch())
            out[i.y] << std::pair{i.x, i.x + printTextWidth(i.fontName, i.fontSize, i.text)};
    for (auto &row : out)
        std::sort(row.begin(), row.end());
    return out;
}

// The columns of `rooms` that a page of recorded documents leaves less than their design's room:
// on every page that heads one (its heading, trimmed, at its left edge), each rule of the page
// that begins where the heading does (under the headings, above the totals) is its room, up to
// a blank before the next rule of its row: at least the column's characters. Each as "<heading>"
// n characters of m (page p), a heading with no rule under it, or a column no page heads.
QStringList narrowerThanTheirDesign(const QVector<PrintedDocument> &documents, const std::vector<ColumnRoom> &rooms)
{
    QStringList out;
    for (const ColumnRoom &room : rooms) {
        bool headed = false;
        int pageNumber = 0;
        for (const PrintedDocument &d : documents)
            for (const QVector<PrintedItem> &page : d.pages) {
                ++pageNumber;
                const auto rules = rulesOf(page);
                for (const PrintedItem &heading : page) {
                    if (heading.kind != PrintedItem::Kind::Text || heading.text.trimmed() != room.heading)
                        continue;
                    headed = true;
                    const double blank = printTextWidth(heading.fontName, heading.fontSize, QStringLiteral(" "));
                    bool ruled = false;
                    for (const auto &row : rules)
                        for (qsizetype k = 0; k < row.size(); ++k) {
                            if (std::abs(row[k].first - heading.x) >= 0.5)
                                continue;
                            ruled = true;
                            double end = row[k].second;
                            if (k + 1 < row.size())
                                end = std::min(end, row[k + 1].first - blank);
                            const int chars = int(std::floor((end - heading.x) / blank + 1e-6));
                            if (chars < room.chars)
                                out << QStringLiteral("\"%1\" %2 characters of %3 (page %4)")
                                           .arg(room.heading).arg(chars).arg(room.chars).arg(pageNumber);
                        }
                    if (!ruled)
                        out << QStringLiteral("\"%1\" without a rule (page %2)").arg(room.heading).arg(pageNumber);
                }
            }
        if (!headed)
            out << QStringLiteral("no column \"%1\"").arg(room.heading);
    }
    out.removeDuplicates();
    return out;
}
// ---- end of columns in their design's room ----------------------------------------------------

// The check of every printout, on paper or on its text page: printed; nothing crowded, run
// together, overprinted or off the paper; each value of `whole` held whole by words of the page
// at least as many times as it is listed (a value of several words in the text laid out as on
// the page); every figure one the printout prints; no text cut inside a number, or shorter than
// its room allows; no column of names or descriptions narrower than its design's room. The faults, one a kind, each naming what is wrong; the page laid out as
// printed in `page`.
QStringList printoutFaults(const Printout &p, QString *page = nullptr)
{
    if (p.declines)
        return declineFaults(p, page);
    const ReadBack read = p.textPage ? readFromTextPage(p) : readFromPdf(p);
    if (page)
        *page = read.page;
    if (!read.printed)
        return {QStringLiteral("nothing printed")};
    QStringList faults;
    const auto fault = [&](const char *what, const QStringList &items) {
        if (!items.isEmpty())
            faults << QString::fromUtf8(what) + QStringLiteral(":\n  ") + items.join(QStringLiteral("\n  "));
    };
    fault("touching or run together", read.touching);
    fault("off the paper", read.offPaper);
    // A text page writes the Turkish capitals plain.
    const auto shown = [&](const QString &v) { return p.textPage ? harfcevir(v) : v; };
    QHash<QString, int> wanted;
    for (const QString &w : p.whole)
        ++wanted[shown(w)];
    QStringList cut;
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const QString &value = it.key();
        qsizetype found = 0;
        if (value.contains(u' ')) {
            found = read.page.count(value);
        } else {
            for (const QString &w : read.words)
                found += holdsWhole(w, value);
        }
        if (found < it.value())
            cut << QStringLiteral("%1 (%2 of %3 times)").arg(value).arg(found).arg(it.value());
    }
    fault("not whole", cut);
    fault("figures it does not print",
          unknownFigures(read.words, p.figures.isEmpty() ? read.printedWords : p.figures));
    fault("cut inside a number, code or date", cutInsideNumbers(read.printedTexts, p.cutTexts));
    fault("a list cut for room without the sign that more follow", listsCutWithoutSign(read.printedTexts, p.lists));
    fault("shorter than its room allows", shortOfTheirRoom(read.printedTexts, p.roomTexts));
    fault("a column narrower than its design's room", narrowerThanTheirDesign(read.recorded, p.columnRooms));
    if (p.vat)
        fault("VAT lines other than billed", vatLinesFaults(read.page, *p.vat));
    if (p.chain) {
        TotalsChain chain = *p.chain;
        for (QString &code : chain.codes)
            code = shown(code);
        fault("totals that do not re-add", chainFaults(read.page, chain));
    }
    return faults;
}

// The check of one printout: no fault. One message a printout: what is wrong, then the page.
void expectWholeAndApart(const Printout &p)
{
    SCOPED_TRACE(p.name.toStdString());
    QString page;
    const QStringList faults = printoutFaults(p, &page);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString() << "\n" << page.toStdString();
}

// A quantity of nine digits, every other one negative.
double wideQuantity(int i)
{
    return std::trunc(wideAmount(i));
}

constexpr int kAccountMovements = 6; // a card's
constexpr int kStockMovements = 6;   // a card's: the named report fills a page
constexpr int kCashMovements = 28;   // a book's: every type four times
constexpr int kBordros = 4;          // a bordro file's
constexpr int kCheques = 12;
constexpr int kDocuments = 8;        // a document file's
constexpr int kSales = 8;
constexpr int kNotes = 12;

// The company's telephone and fax numbers of the full field, which the receipts print whole.
const QString kWideTelephone = QStringLiteral("0212 555 12 34 / 567");
const QString kWideFax = QStringLiteral("0212 555 12 34 98765");

// ---- Names and descriptions in their column's room -----------------------------------------

// The printed texts of recorded documents that begin a name or description of `sources` with
// at least its first word and are neither that text whole nor a beginning of it that ends with a
// whole word: a name cut inside a word. `strict`, also one printed past or short of its room:
// each whole where it fits its room, else its words that end there, its next word not fitting.
// Its room: its column's, up to the end of the nearest rule above it that begins where it does
// (a report's rule is its column's room, the same on every line; a heading's rule may span
// several columns) and a blank before that rule row's next rule (the next column); and a blank
// before the next text of its line in any case, or to the printable width.
QStringList notEndingWithAWholeWord(const QVector<PrintedDocument> &documents, const QStringList &sources, bool strict)
{
    constexpr double kSlack = 0.01; // twips
    QStringList out;
    for (const PrintedDocument &d : documents) {
        const double width = commonPrintableSize(d.setup).width();
        for (const QVector<PrintedItem> &page : d.pages) {
            const auto rules = rulesOf(page);
            for (const PrintedItem &item : page) {
                const QString t = item.text.trimmed();
                if (item.kind != PrintedItem::Kind::Text || t.isEmpty())
                    continue;
                const auto measure = [&](const QString &text) { return printTextWidth(item.fontName, item.fontSize, text); };
                const double blank = measure(QStringLiteral(" "));
                // Where the next text of the line begins (its ink), a blank before it.
                double end = width;
                for (const PrintedItem &next : page) {
                    qsizetype lead = 0;
                    while (lead < next.text.size() && next.text.at(lead).isSpace())
                        ++lead;
                    const double left = next.x + measure(next.text.left(lead));
                    if (next.kind == PrintedItem::Kind::Text && next.y == item.y && lead < next.text.size() &&
                        left > item.x + 0.5)
                        end = std::min(end, left - blank);
                }
                // Its column's rule and the next column's: the nearest rule above that begins
                // where it does, else (a heading spanning it) one that covers it.
                const auto ruled = [&](bool own) {
                    for (auto row = rules.upperBound(item.y - 0.5); row != rules.begin();) {
                        --row;
                        const auto &r = row.value();
                        const auto at = std::find_if(r.begin(), r.end(), [&](const auto &rule) {
                            return own ? std::abs(rule.first - item.x) < 0.5
                                       : rule.first <= item.x && item.x < rule.second;
                        });
                        if (at == r.end())
                            continue;
                        if (own)
                            end = std::min(end, at->second);
                        if (at + 1 != r.end())
                            end = std::min(end, (at + 1)->first - blank);
                        return true;
                    }
                    return false;
                };
                if (!ruled(true))
                    ruled(false);
                const auto fits = [&](const QString &text) { return item.x + measure(text) <= end + kSlack; };
                bool begins = false, good = false;
                for (const QString &source : sources) {
                    const QString s = source.trimmed();
                    // A beginning of its first word is a code or a number as often as a cut
                    // name (a first word longer than the room keeps what the room holds).
                    if (!s.startsWith(t) || t.size() < s.section(u' ', 0, 0).size())
                        continue;
                    begins = true;
                    if (t == s) {
                        good = good || !strict || fits(t);
                    } else if (s.at(t.size()).isSpace()) {
                        const QString next = s.mid(t.size()).trimmed().section(u' ', 0, 0);
                        good = good || !strict || (fits(t) && !fits(t + u' ' + next));
                    }
                }
                if (begins && !good)
                    out << QStringLiteral("\"%1\" at %2,%3 (room to %4)").arg(t).arg(item.x).arg(item.y).arg(end);
            }
        }
    }
    out.removeDuplicates();
    return out;
}
// ---- end of names and descriptions in their column's room ----------------------------------

// ---- Figures within their rules and names cut where the next item begins ----------------------

// The recorded texts of `figures` (an amount, a total) that stand outside the rule of their
// column: of the nearest rule row above each, the rule that lies most under it must lie under
// the whole figure, from its ink's left edge to its end. Each as "<figure>" at x to x', the rule's span (page p).
QStringList figuresOutsideTheirRule(const QVector<PrintedDocument> &documents, const QStringList &figures)
{
    constexpr double kSlack = 0.5; // twips
    QStringList out;
    int pageNumber = 0;
    for (const PrintedDocument &d : documents)
        for (const QVector<PrintedItem> &page : d.pages) {
            ++pageNumber;
            const auto rules = rulesOf(page);
            for (const PrintedItem &item : page) {
                const QString t = item.text.trimmed();
                if (item.kind != PrintedItem::Kind::Text || !figures.contains(t))
                    continue;
                const auto measure = [&](const QString &text) { return printTextWidth(item.fontName, item.fontSize, text); };
                const double left = item.x + measure(item.text.left(item.text.indexOf(t)));
                const double right = left + measure(t);
                // Its column's rule: the one of the row that lies most under it.
                QString span = QStringLiteral("no rule");
                bool within = false;
                double most = 0;
                auto row = rules.upperBound(item.y - 0.5);
                if (row != rules.begin()) {
                    --row;
                    for (const auto &rule : row.value()) {
                        const double under = std::min(rule.second, right) - std::max(rule.first, left);
                        if (under <= most)
                            continue;
                        most = under;
                        span = QStringLiteral("%1 to %2").arg(rule.first).arg(rule.second);
                        within = rule.first <= left + kSlack && right <= rule.second + kSlack;
                    }
                }
                if (!within)
                    out << QStringLiteral("\"%1\" at %2 to %3, its rule %4 (page %5)")
                               .arg(t).arg(left).arg(right).arg(span).arg(pageNumber);
            }
        }
    return out;
}

// A name printed on the recorded pages (a text that begins with its first word and ends with
// `tail`, the phone the unpaid note list prints after it), as its words before the tail: the
// name whole, or its words that end where the next item of its line begins, a blank before it
// (or at the printable width), the next word and the tail not fitting there. The printed words
// of the name in `printed` (the first found), the faults as the text and its room.
QStringList cutShortOfTheNextItem(const QVector<PrintedDocument> &documents, const QString &name, const QString &tail,
                                  QString *printed)
{
    QStringList out;
    bool found = false;
    const QString first = name.section(u' ', 0, 0);
    for (const PrintedDocument &d : documents) {
        const double width = commonPrintableSize(d.setup).width();
        for (const QVector<PrintedItem> &page : d.pages)
            for (const PrintedItem &item : page) {
                const QString t = item.text.trimmed();
                if (item.kind != PrintedItem::Kind::Text || !t.startsWith(first) || !t.endsWith(tail))
                    continue;
                const QString words = t.chopped(tail.size());
                if (!name.startsWith(words))
                    continue;
                if (!found && printed)
                    *printed = words;
                found = true;
                const auto measure = [&](const QString &text) { return printTextWidth(item.fontName, item.fontSize, text); };
                const double blank = measure(QStringLiteral(" "));
                double end = width;
                for (const PrintedItem &next : page) {
                    const QString n = next.text.trimmed();
                    if (next.kind != PrintedItem::Kind::Text || next.y != item.y || n.isEmpty())
                        continue;
                    const double left = next.x + measure(next.text.left(next.text.indexOf(n)));
                    if (left > item.x + 0.5)
                        end = std::min(end, left - blank);
                }
                const auto fits = [&](const QString &text) { return item.x + measure(text) <= end + 0.01; };
                bool good = words == name && fits(t);
                if (words.size() < name.size() && name.at(words.size()).isSpace()) {
                    const QString next = name.mid(words.size()).trimmed().section(u' ', 0, 0);
                    good = fits(t) && !fits(words + u' ' + next + tail);
                }
                if (!good)
                    out << QStringLiteral("\"%1\" at %2,%3 (room to %4)").arg(t).arg(item.x).arg(item.y).arg(end);
            }
    }
    if (!found)
        out << QStringLiteral("nothing of \"%1\"").arg(name);
    return out;
}
// ---- end of figures within their rules and names cut where the next item begins ---------------

} // namespace

// A company whose every text is at its field's full width, in Turkish capitals where it is a
// name: eight customers ("MÜŞTERİ001" ... "MÜŞTERİ008", names of 40) and eight stock cards
// ("ÜRÜN-KODU-00001" ... "ÜRÜN-KODU-00008", names of 50) with card totals of nine and ten
// digits, and what the widest documents read from them (widedocuments.h); the layout rows of
// the invoices and waybills; account and stock movements, cash and bank movements of every type, bordros of every
// kind and cheques in every state, documents of every list, cash and instalment sales and
// their notes, each with document, bordro, note and cheque numbers as long as their fields
// and amounts of nine digits, every other one negative where the file can hold one; and the
// company card the receipts print.
class WidestPrintoutsTest : public ReportCompanyTest
{
protected:
    static int year() { return thisYear(); }
    static QDate day(int i) { return wideDay(year(), i); }

    static void SetUpTestSuite()
    {
        company = new TempCompany();
        Database &d = db();
        const RowFill signedFill{wideAmount, [](int i) { return day(i); }};
        const RowFill positive = positiveWideFill(year());

        fillRows(d, QStringLiteral("cari"), kWideCards, signedFill, [](int i, RowValues &r) {
            r["kod"] = wideAccountCode(i);
            r["adi"] = wideName(40, i);
            r["tel"] = widePhone(i);
            r["drm"] = QStringLiteral("2");
            r["brc"] = wideAmount(i);
            r["alc"] = wideAmount(i + 1);
            r["bak"] = wideAmount(i) - wideAmount(i + 1);
            setWideDocumentCustomer(i, r);
        });
        // The card of the account whose run carries figures of ten integer digits (below), whose
        // name the detailed report prints beside them.
        fillRows(d, QStringLiteral("cari"), 1, signedFill, [](int, RowValues &r) {
            r["kod"] = wideAccountCode(kTenDigitAccount);
            r["adi"] = wideName(40, kTenDigitAccount);
            r["tel"] = widePhone(kTenDigitAccount);
            r["drm"] = QStringLiteral("2");
        });
        fillRows(d, QStringLiteral("stok"), kWideCards, signedFill, [](int i, RowValues &r) {
            r["kod"] = wideStockCode(i);
            r["adi"] = wideName(50, i);
            setWideDocumentStock(r);
            r["brc"] = wideQuantity(i);
            r["alc"] = wideQuantity(i + 1);
            r["bak"] = wideQuantity(i) - wideQuantity(i + 1);
        });
        // Account movements, every third a sales invoice with its header and three lines.
        fillRows(d, QStringLiteral("carihar"), kWideCards * kAccountMovements, signedFill, [](int i, RowValues &r) {
            r["ckod"] = wideAccountCode(i / kAccountMovements);
            r["tip"] = invoiceMovement(i) ? QStringLiteral("SF") : QStringLiteral("TH");
            r["eno"] = invoiceMovement(i) ? QStringLiteral("S") + wideDocumentNumber(i, 9) : wideDocumentNumber(i);
            r["brc"] = i % 2 ? 0.0 : wideAmount(i);
            r["alc"] = i % 2 ? wideAmount(i) : 0.0;
            r["bak"] = -999999999.99 + i;
        });
        // The descriptions with digits where the room ends, on three accounts past the eight:
        // small amounts on the first; on the second a debit of ten integer digits, which the
        // running balance then carries; on the third a credit of ten integer digits too.
        fillRows(d, QStringLiteral("carihar"), 3 * kDigitTexts.size(), signedFill, [](int i, RowValues &r) {
            const int n = int(kDigitTexts.size());
            const int account = i / n, j = i % n;
            r["ref"] = kWideCards * kAccountMovements + i + 1;
            r["ckod"] = wideAccountCode(kWideCards + account);
            r["tip"] = QStringLiteral("TH");
            r["eno"] = wideDocumentNumber(900 + i);
            r["ack"] = kDigitTexts[j];
            r["brc"] = account > 0 && j == 0 ? 1234567890.0 : j % 2 ? 0.0 : 150.0 * (i + 1);
            r["alc"] = account == 2 && j == 1 ? 1234567890.0 : j % 2 ? 75.5 * (i + 1) : 0.0;
            r["bak"] = (account > 0 ? 1234567890.0 : 0.0) + 25.0 * (i + 1);
        });
        // The account whose invoice runs over a page of the detailed report (kGroupAccount).
        fillRows(d, QStringLiteral("stok"), 1, signedFill, [](int, RowValues &r) {
            r["kod"] = wideStockCode(kWideCards);
            r["adi"] = kDatedStockName;
            setWideDocumentStock(r);
        });
        fillRows(d, QStringLiteral("carihar"), kGroupMovements + 1, signedFill, [](int i, RowValues &r) {
            const bool invoice = i == kGroupMovements;
            r["ref"] = 1000 + i;
            r["ckod"] = wideAccountCode(kGroupAccount);
            r["tar"] = dateSerial(invoice ? QDate(year(), 12, 31) : QDate(year(), 1 + i % 11, 1 + i % 28));
            r["tip"] = invoice ? QStringLiteral("SF") : QStringLiteral("TH");
            r["eno"] = invoice ? u'S' + kGroupInvoice : wideDocumentNumber(950 + i);
            r["brc"] = i % 2 ? 0.0 : wideAmount(i);
            r["alc"] = i % 2 ? wideAmount(i) : 0.0;
        });
        fillRows(d, QStringLiteral("satis"), 1, signedFill, [](int, RowValues &r) {
            r["eno"] = kGroupInvoice;
            r["ckod"] = wideAccountCode(kGroupAccount);
            r["vade"] = QStringLiteral("365");
        });
        fillRows(d, QStringLiteral("sathar"), kGroupLines, signedFill, [](int i, RowValues &r) {
            r["ref"] = 1000 + i;
            r["eno"] = kGroupInvoice;
            r["Stkod"] = i % 2 ? wideStockCode(kWideCards) : wideStockCode(i % kWideCards);
            r["adet"] = 999999999.0 - i;
            r["tut"] = wideAmount(i);
            r["isk1"] = 0;
            r["isk2"] = 0;
            r["isk3"] = 0;
        });
        // ---- The invoice at a page's foot: two accounts ----
        for (int a = 0; a < 2; ++a) {
            const int movements = kFootMovements[a];
            fillRows(d, QStringLiteral("cari"), 1, signedFill, [&](int, RowValues &r) {
                r["kod"] = wideAccountCode(kFootAccount + a);
                r["adi"] = wideName(40, kFootAccount + a);
                r["drm"] = QStringLiteral("2");
            });
            fillRows(d, QStringLiteral("carihar"), movements + 1, signedFill, [&](int i, RowValues &r) {
                const bool invoice = i == movements;
                r["ref"] = 2000 + 100 * a + i;
                r["ckod"] = wideAccountCode(kFootAccount + a);
                r["tar"] = dateSerial(invoice ? QDate(year(), 12, 31) : QDate(year(), 1 + i % 11, 1 + i % 28));
                r["tip"] = invoice ? QStringLiteral("SF") : QStringLiteral("TH");
                r["eno"] = invoice ? u'S' + footInvoice(a) : wideDocumentNumber(1200 + 100 * a + i);
                r["brc"] = i % 2 ? 0.0 : 100.0 + i;
                r["alc"] = i % 2 ? 100.0 + i : 0.0;
            });
            fillRows(d, QStringLiteral("satis"), 1, signedFill, [&](int, RowValues &r) {
                r["eno"] = footInvoice(a);
                r["ckod"] = wideAccountCode(kFootAccount + a);
                r["vade"] = QStringLiteral("30");
            });
            fillRows(d, QStringLiteral("sathar"), kFootLines, signedFill, [&](int i, RowValues &r) {
                r["ref"] = 2000 + 100 * a + i;
                r["eno"] = footInvoice(a);
                r["Stkod"] = wideStockCode(i);
                r["adet"] = 5.0 + i;
                r["tut"] = 250.0 * (i + 1);
                r["isk1"] = 0;
                r["isk2"] = 0;
                r["isk3"] = 0;
            });
        }
        // ---- end of the invoice at a page's foot ----
        // One more account's run of those descriptions, one collection of ten integer digits
        // among small amounts.
        fillRows(d, QStringLiteral("carihar"), kRoomTexts.size(), signedFill, [](int i, RowValues &r) {
            r["ref"] = kWideCards * kAccountMovements + 3 * kDigitTexts.size() + i + 1;
            r["ckod"] = wideAccountCode(kWideCards + 3);
            r["tip"] = QStringLiteral("TH");
            r["eno"] = wideDocumentNumber(950 + i);
            r["ack"] = kRoomTexts[i];
            const bool collection = i == 2;
            r["brc"] = collection ? 0.0 : 125.0 * (i + 1);
            r["alc"] = collection ? 1234567890.55 : 0.0;
            r["bak"] = 125.0 * (i + 1);
        });
        fillRows(d, QStringLiteral("satis"), kWideCards * kAccountMovements, signedFill, [](int i, RowValues &r) {
            r["eno"] = wideDocumentNumber(i, 9);
            r["ckod"] = wideAccountCode(i / kAccountMovements);
            r["vade"] = QStringLiteral("365");
        });
        fillRows(d, QStringLiteral("sathar"), 3 * kWideCards * kAccountMovements, signedFill, [](int i, RowValues &r) {
            r["eno"] = wideDocumentNumber(i / 3, 9);
            r["Stkod"] = wideStockCode(i % kWideCards);
            r["adet"] = 999999999.0 - i;
            r["fiy"] = wideAmount(i);
            r["tut"] = wideAmount(i);
            r["isk1"] = 0;
            r["isk2"] = 0;
            r["isk3"] = 0;
        });
        fillRows(d, QStringLiteral("stokhar"), kWideCards * kStockMovements, signedFill, [](int i, RowValues &r) {
            r["eno"] = wideDocumentNumber(i);
            r["skod"] = wideStockCode(i / kStockMovements);
            r["ckod"] = wideAccountCode(i % kWideCards);
            r["tip"] = i % 2 ? QStringLiteral("ST") : QStringLiteral("AL");
            r["brc"] = i % 2 ? 0.0 : std::abs(wideQuantity(i));
            r["alc"] = i % 2 ? std::abs(wideQuantity(i)) : 0.0;
            r["bfiy"] = wideAmount(i);
            if (i < kDigitTexts.size())
                r["ack"] = kDigitTexts[i];
        });
        for (const char *table : {"kasahar", "bankahar"})
            fillRows(d, QString::fromLatin1(table), kCashMovements, positive, [&](int i, RowValues &r) {
                r["eno"] = wideDocumentNumber(i, 9);
                r["tip"] = cashType(i);
                r["ckod"] = wideAccountCode(i % kWideCards);
                r[table == QLatin1String("kasahar") ? "kkod" : "bkod"] = QStringLiteral("K01");
            });
        for (const char *table : {"cekbor", "cekcik", "cekban"})
            fillRows(d, QString::fromLatin1(table), kBordros, positive, [](int i, RowValues &r) {
                r["bno"] = wideDocumentNumber(i, 9);
                r["ckod"] = wideAccountCode(i % kWideCards);
                r["csay"] = 255;
                r["ogun"] = QStringLiteral("999");
            });
        const ChequeStatus states[] = {ChequeStatus::InPortfolio, ChequeStatus::AtBank,
                                                ChequeStatus::Endorsed, ChequeStatus::Collected,
                                                ChequeStatus::Bounced};
        fillRows(d, QStringLiteral("cekhar"), kCheques, positive, [&](int i, RowValues &r) {
            r["bno"] = wideDocumentNumber(i, 9);
            r["bno1"] = wideDocumentNumber(100 + i, 9);
            r["ckod"] = wideAccountCode(i % kWideCards);
            r["ckod1"] = wideAccountCode((i + 1) % kWideCards);
            r["tip"] = chequeKindCode(i % 2 ? ChequeKind::Debt : ChequeKind::Customer);
            r["dur"] = chequeStatusCode(states[i % 5]);
            r["drm"] = QStringLiteral("A");
            r["asl"] = wideName(40, i);
            r["cir"] = wideName(40, i + 1);
            r["bnk"] = wideName(15, i);
            r["cekn"] = wideChequeNumber(i);
            // A customer cheque and an own cheque of ten integer digits, which every one of the
            // seven reports lists.
            if (i == 8 || i == 9)
                r["tut"] = 1234567890.55 + i;
            if (i < kDigitTexts.size()) {
                r["asl"] = kDigitTexts[i];
                r["cir"] = kDigitTexts[(i + 1) % kDigitTexts.size()];
                r["bnk"] = QStringLiteral("ENo:299999999");
            }
        });
        // The documents of the other lists (the sales invoices are the account movements' own);
        // the orders serve the delivered and the undelivered lists.
        for (int kind = 2; kind <= 7; ++kind)
            fillRows(d, listKind(kind).table, kDocuments, signedFill, [&](int i, RowValues &r) {
                r["eno"] = wideDocumentNumber(kind * 10 + i, 9);
                r["ckod"] = wideAccountCode(i % kWideCards);
                r["vade"] = QStringLiteral("365");
                r["FKes"] = i % 2 ? QStringLiteral("H") : QStringLiteral("E");
            });
        // Cash and instalment sales, and their notes: due around today, so that every note list
        // has some (waiting, collected, unpaid).
        fillRows(d, QStringLiteral("taksat"), kSales, positive, [](int i, RowValues &r) {
            r["eno"] = wideDocumentNumber(i);
            r["ckod"] = wideAccountCode(i);
            r["tsay"] = i % 2 ? 50 : 0;
        });
        fillRows(d, QStringLiteral("takhar"), kNotes, positive, [](int i, RowValues &r) {
            r["bno"] = wideDocumentNumber(i % kSales);
            r["ckod"] = wideAccountCode(i % kSales);
            r["senn"] = wideDocumentNumber(500 + i);
            r["vad"] = dateSerial(noteDue(i));
            r["odenen"] = i % 4 == 1 ? 123456789.12 : 0.0;
            r["drm"] = noteStateCode(i % 3 == 2 ? NoteState::Paid : NoteState::Open);
        });
        // The layout rows the document printouts fill, each with its own layout.
        ensureLayoutRows(d);
        // The company card the receipts print their header from.
        ASSERT_TRUE(firmadosyaolustur(g().dataRoot).isEmpty());
        auto list = openFirmaDb(g().dataRoot);
        fillRows(*list, firmaTable(), 1, positive, [](int, RowValues &r) {
            r["kod"] = g().companyCode.trimmed();
            r["adi"] = wideName(40, 0);
            r["unv"] = wideName(40, 1);
            r["tel"] = kWideTelephone;
            r["fax"] = kWideFax;
        });
    }

    static bool invoiceMovement(int i) { return i % 3 == 0; }
    static QString cashType(int i)
    {
        static const QStringList types = {"TH", "FT", "CT", "DT", "TD", "FO", "DO"};
        return types[i % types.size()];
    }
    static QDate noteDue(int i) { return QDate::currentDate().addDays(i % 2 ? -(i + 1) : i + 1); }

    // The texts of the rows a query selects, each through its field's form: the values the
    // printout of those rows prints whole.
    using Form = std::function<QString(const Value &)>;
    static QStringList printed(const Query &q, const std::vector<std::pair<QString, Form>> &fields)
    {
        QStringList out;
        auto rs = db().openQuery(q);
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            for (const auto &[field, form] : fields) {
                const QString t = form(rs->value(field)).trimmed();
                if (!t.isEmpty())
                    out << t;
            }
        out.removeDuplicates();
        return out;
    }
    static QString text(const Value &v) { return v.isNull() ? QString() : v.toString(); }
    static QString date(const Value &v) { return storedDateText(v); }
    static QString money(const Value &v) { return v.isNull() || v.toDouble() == 0 ? QString() : formatAmount(v.toDouble()); }
    static QString quantity(const Value &v) { return v.isNull() || v.toDouble() == 0 ? QString() : quantityText(v.toDouble()); }

    // The detailed report with invoice details of the account of the invoice at a page's foot.
    static DetailCriteria footCriteria(int a)
    {
        const QString code = wideAccountCode(kFootAccount + a);
        DetailCriteria c;
        c.range = ReportCompanyTest::range(code, code, QDate(year(), 1, 1), QDate(year(), 12, 31));
        c.invoiceDetails = true;
        return c;
    }
    static DetailPrintHeader footHeader(int a)
    {
        const QString code = wideAccountCode(kFootAccount + a);
        return {dateText(QDate(year(), 1, 1)), dateText(QDate(year(), 12, 31)), code, QString(), code, QString()};
    }

    // The texts of one field over the rows of a query, each with the room its report gives it.
    static std::vector<RoomText> rooms(const Query &q, const char *field, int room)
    {
        std::vector<RoomText> out;
        for (const QString &t : column(q, field))
            out.push_back({t, room});
        return out;
    }

    // The names of the accounts of a query's rows, one a row, each with the room `room`.
    static std::vector<RoomText> nameRooms(const Query &q, int room)
    {
        QHash<QString, QString> names;
        auto cards = db().openTable(QStringLiteral("cari"));
        for (cards->moveFirst(); !cards->eof(); cards->moveNext())
            names.insert(cards->text(QStringLiteral("kod")), cards->text(QStringLiteral("adi")));
        std::vector<RoomText> out;
        for (const QString &code : column(q, "ckod"))
            out.push_back({names.value(code), room});
        return out;
    }
    // The detailed report's columns of texts: the description's 25 characters, the account
    // name's 30, and, under an invoice's line headings, the stock name's 25.
    static std::vector<ColumnRoom> detailColumns(bool lines)
    {
        std::vector<ColumnRoom> out = {{QStringLiteral("Açıklama"), 25}, {QStringLiteral("Cari Adı"), 30}};
        if (lines)
            out.push_back({QStringLiteral("Stok Adı"), 25});
        return out;
    }
    // A detailed report's rows: their descriptions in 25 characters and their account names in 30.
    static std::vector<RoomText> detailRooms(const Query &q)
    {
        std::vector<RoomText> out = rooms(q, "ack", 25);
        const std::vector<RoomText> names = nameRooms(q, 30);
        out.insert(out.end(), names.begin(), names.end());
        return out;
    }

    static QStringList stockCodes()
    {
        QStringList out;
        for (int i = 0; i < kWideCards; ++i)
            out << wideStockCode(i);
        return out;
    }

    // ---- The printouts of each subsystem --------------------------------------------------

    static std::vector<Printout> accountPrintouts()
    {
        const RangeCriteria range = widestYear(kWideCards);
        const RangePrintHeader h = widestHeader(kWideCards);
        const QStringList movements = printed(periodQuery(range, MovementSort::Date),
                                              {{"tar", date}, {"eno", text}, {"ckod", text}, {"brc", money},
                                               {"alc", money}, {"bak", money}});
        std::vector<Printout> out;
        for (const bool pageBreak : {false, true}) {
            const MovementSort sort = pageBreak ? MovementSort::Account : MovementSort::Date;
            Printout p{pageBreak ? QStringLiteral("hesap hareket raporu, hesap değişince yeni sayfa")
                                 : QStringLiteral("hesap hareket raporu"),
                       [=](PrintSurface &s) { return hareketyaz(s, db(), periodQuery(range, sort), sort, pageBreak, h); },
                       movements};
            p.roomTexts = rooms(periodQuery(range, sort), "ack", 25);
            p.columnRooms = {{QStringLiteral("Açıklama"), 25}};
            out.push_back(p);
        }
        // The descriptions with digits where the room ends: cut before such a word on a
        // portrait page of small amounts; with amounts of ten integer digits the page turns
        // landscape wherever the portrait line would leave a description less than it prints of
        // its 25 characters, and the description has room for its whole field. Their numbers
        // print whole wherever the description has room for them. The last run: descriptions of
        // the full room and past it, one a first word with digits longer than the room, beside
        // one collection of ten integer digits: every description prints at least its everyday
        // 25 characters, none empty.
        const QDate first(year(), 1, 1), last(year(), 12, 31);
        for (const int account : {0, 1, 2, 3}) {
            const QString code = wideAccountCode(kWideCards + account);
            const RangeCriteria digits = ReportCompanyTest::range(code, code, first, last);
            const RangePrintHeader dh{code, wideName(40, kWideCards + account), code, wideName(40, kWideCards + account),
                                      dateText(first), dateText(last)};
            QStringList whole = printed(periodQuery(digits, MovementSort::Date),
                                        {{"tar", date}, {"eno", text}, {"ckod", text}, {"brc", money},
                                         {"alc", money}, {"bak", money}});
            if (account == 3)
                whole += kRoomTexts;
            else
                whole << QStringLiteral("100000005 Nolu Faturamız") << QStringLiteral("1234500005 Nolu Karş.Çek")
                      << QStringLiteral("ENo:299999999");
            if (account == 1 || account == 2)
                whole << QStringLiteral("Tahsilat ->1003->15.09.2026") << QStringLiteral("Sevk İrsaliyesi 1234567890123");
            const QString names[] = {QStringLiteral("hesap hareket raporu, açıklamada sayılar"),
                                     QStringLiteral("hesap hareket raporu, on haneli tutar"),
                                     QStringLiteral("hesap hareket raporu, on haneli borç ve alacak"),
                                     QStringLiteral("hesap hareket raporu, tek on haneli tahsilat")};
            Printout p{names[account],
                       [=](PrintSurface &s) {
                           return hareketyaz(s, db(), periodQuery(digits, MovementSort::Date), MovementSort::Date, false, dh);
                       },
                       whole};
            p.cutTexts = account == 3 ? kRoomTexts : kDigitTexts;
            p.roomTexts = rooms(periodQuery(digits, MovementSort::Date), "ack", 25);
            p.columnRooms = {{QStringLiteral("Açıklama"), 25}};
            out.push_back(p);
            if (kWideCards + account == kTenDigitAccount) {
                DetailCriteria c;
                c.range = digits;
                const DetailPrintHeader h{dh.firstDate, dh.lastDate, dh.firstCode, dh.firstName, dh.lastCode, dh.lastName};
                Printout detailed{QStringLiteral("detaylı hareket raporu, açıklamada sayılar"),
                                  [=](PrintSurface &s) { return detayyaz(s, &db(), detaylistele(db(), c), h); },
                                  printed(periodQuery(digits, MovementSort::Date),
                                          {{"tar", date}, {"eno", text}, {"ckod", text}, {"brc", money}, {"alc", money}})
                                      + QStringList{QStringLiteral("100000005 Nolu Faturamız")}};
                detailed.cutTexts = kDigitTexts;
                // Beside its figures of ten digits, every name in its 30 characters.
                detailed.roomTexts = detailRooms(periodQuery(digits, MovementSort::Date));
                detailed.columnRooms = detailColumns(false);
                out.push_back(detailed);
            }
        }
        // The names in their 25 characters beside totals of ten digits.
        StatusCriteria customers;
        customers.formMode = 1;
        Printout status{QStringLiteral("genel durum raporu"),
                        [=](PrintSurface &s) {
                            return genelyaz(s, db(), statusQuery(customers), 1, BalanceOption::All, QDate(year(), 12, 31));
                        },
                        printed(statusQuery(customers), {{"kod", text}, {"brc", money}, {"alc", money}})};
        status.columnRooms = {{QStringLiteral("Adı"), 25}};
        out.push_back(status);
        // An invoice whose lines run over the first page: the second begins with the invoice's
        // number going on and the line headings; the stock name with a date at its 25
        // characters' end prints whole on every line of its stock.
        {
            const QString code = wideAccountCode(kGroupAccount);
            DetailCriteria c;
            c.range = ReportCompanyTest::range(code, code, first, last);
            c.invoiceDetails = true;
            const DetailPrintHeader gh{dateText(first), dateText(last), code, QString(), code, QString()};
            QStringList whole = printed(periodQuery(c.range, MovementSort::Date),
                                        {{"tar", date}, {"eno", text}, {"ckod", text}, {"brc", money}, {"alc", money}});
            whole << u'S' + kGroupInvoice << QStringLiteral("(Devamı)") << QStringLiteral("Stok Kodu")
                  << QStringLiteral("Stok Kodu") << QStringList(kGroupLines / 2, kDatedStockName);
            for (int i = 0; i < kGroupLines; i += 2)
                whole << wideStockCode(i % kWideCards);
            Printout p{QStringLiteral("detaylı hareket raporu, fatura satırları sayfa sonunu aşar"),
                       [=](PrintSurface &s) { return detayyaz(s, &db(), detaylistele(db(), c), gh); }, whole};
            p.cutTexts = kDigitTexts + QStringList{kDatedStockName};
            p.columnRooms = detailColumns(true);
            out.push_back(p);
        }
        // ---- The invoice at a page's foot: its row starts the next page with its lines ----
        for (int a = 0; a < 2; ++a) {
            const DetailCriteria c = footCriteria(a);
            const DetailPrintHeader fh = footHeader(a);
            QStringList whole = printed(periodQuery(c.range, MovementSort::Date),
                                        {{"tar", date}, {"eno", text}, {"ckod", text}, {"brc", money}, {"alc", money}});
            for (int i = 0; i < kFootLines; ++i)
                whole << wideStockCode(i);
            Printout p{QStringLiteral("detaylı hareket raporu, fatura sayfa sonunda (%1 hareketten sonra)")
                           .arg(kFootMovements[a]),
                       [=](PrintSurface &s) { return detayyaz(s, &db(), detaylistele(db(), c), fh); }, whole};
            p.columnRooms = detailColumns(true);
            out.push_back(p);
        }
        // ---- end of the invoice at a page's foot ----
        DetailCriteria details;
        details.range = range;
        details.invoiceDetails = true;
        details.invoiceNote = true;
        const DetailPrintHeader dh{h.firstDate, h.lastDate, h.firstCode, h.firstName, h.lastCode, h.lastName};
        // Nine-digit amounts with totals of ten and eleven: every name in its 30 characters, every
        // description in its 25, the invoice notes moved right, to the page's edge.
        Printout detailed{QStringLiteral("detaylı hareket raporu"),
                          [=](PrintSurface &s) { return detayyaz(s, &db(), detaylistele(db(), details), dh); },
                          printed(periodQuery(range, MovementSort::Date),
                                  {{"tar", date}, {"eno", text}, {"ckod", text}, {"brc", money}, {"alc", money}})
                              + stockCodes()};
        detailed.roomTexts = detailRooms(periodQuery(range, MovementSort::Date));
        detailed.columnRooms = detailColumns(true);
        out.push_back(detailed);
        return out;
    }

    static std::vector<Printout> stockPrintouts()
    {
        StockReportCriteria c;
        c.stocks = {wideStockCode(0), wideStockCode(kWideCards - 1), false};
        c.accounts = {wideAccountCode(0), wideAccountCode(kWideCards - 1), false};
        c.firstDate = QDate(year(), 1, 1);
        c.lastDate = QDate(year(), 12, 31);
        std::vector<Printout> out;
        const struct
        {
            const char *name;
            StockReportKind kind;
            StockPrintOptions options;
        } kinds[] = {
            {"stok hareket raporu", StockReportKind::Movement, {}},
            {"stok hareket raporu, stok adı yazsın", StockReportKind::Movement, {StockSort::Date, true, false}},
            {"stok hareket raporu, stok değişince yeni sayfa", StockReportKind::Movement, {StockSort::Stock, false, true}},
            {"stok cari hareket raporu", StockReportKind::Customer, {StockSort::Account, true, false}},
        };
        for (const auto &k : kinds) {
            StockReportCriteria kc = c;
            kc.kind = k.kind;
            kc.sort = k.options.sort;
            const QStringList whole = printed(stockReportQuery(kc), {{"tar", date}, {"eno", text}, {"skod", text},
                                                                     {"brc", quantity}, {"alc", quantity}, {"bfiy", money}})
                                      + (k.kind == StockReportKind::Customer
                                             ? QStringList{wideAccountCode(0), wideAccountCode(kWideCards - 1)}
                                             : QStringList());
            Printout p{QString::fromUtf8(k.name),
                       [=](PrintSurface &s) {
                           return raporyaz(s, db(), stockReportQuery(kc), k.options, stockReportHeader(db(), kc));
                       },
                       whole};
            p.cutTexts = kDigitTexts;
            // The description in its 27 characters beside nine-digit quantities (the portrait page
            // turned landscape). The report with the stock name is landscape already, and its line
            // of the widest codes (15 characters, their design's 10) and quantity totals (14, their
            // design's 10) is five characters short of every column's design: the name keeps what
            // the figures leave it, 34 of its 40, no less.
            p.columnRooms = {{QStringLiteral("Açıklama"), 27}};
            if (k.options.stockName)
                p.columnRooms.push_back({QStringLiteral("Stok Adı"), 34});
            out.push_back(p);
        }
        Printout status{QStringLiteral("stok genel durum raporu"),
                        [](PrintSurface &s) {
                            return sgenyaz(s, db(), stockStatusQuery(StockStatus::All), StockStatus::All, QDate(year(), 12, 31));
                        },
                        printed(stockStatusQuery(StockStatus::All),
                                {{"kod", text}, {"brc", quantity}, {"alc", quantity}, {"bak", quantity}})};
        status.columnRooms = {{QStringLiteral("Stok Adı"), 29}};
        out.push_back(status);
        // A sheet of labels of the widest barcode (13 digits, every one used) on the example
        // settings and on a full sheet of three labels a row: every label its three captions.
        QString digits = QStringLiteral("869012345678");
        const QString fontText = ean13cevir(digits);
        for (const auto &[name, layout] : {std::pair{"etiketler, örnek ayarlar", LabelLayout{2, 3, 1, 1, 3000, 1500, 24}},
                                           std::pair{"etiketler, üçlü tam sayfa", LabelLayout{8, 3, 1, 2, 3700, 1900, 24}}}) {
            QStringList captions;
            for (int i = 0; i < layout.rows * layout.perRow; ++i)
                captions << digits.left(1) << digits.mid(1, 6) << digits.mid(7, 6);
            out.push_back({QString::fromUtf8(name), [=](PrintSurface &s) { return printLabelSheet(s, layout, fontText); },
                           captions});
        }
        // ---- Label grids larger than the paper ----
        // Fourteen rows 1,300 twips apart: the rows below the sheet continue whole on a second
        // sheet, every label its three captions. Four labels 2,900 twips apart across: the row
        // does not fit the paper's width and the sheet is declined before anything prints.
        {
            const LabelLayout rows{14, 3, 1, 1, 3000, 1300, 24};
            QStringList captions;
            for (int i = 0; i < rows.rows * rows.perRow; ++i)
                captions << digits.left(1) << digits.mid(1, 6) << digits.mid(7, 6);
            out.push_back({QStringLiteral("etiketler, 14 x 3, 1.300 twip arayla"),
                           [=](PrintSurface &s) { return printLabelSheet(s, rows, fontText); }, captions});
            const LabelLayout across{8, 4, 1, 1, 2900, 1900, 24};
            Printout declined{QStringLiteral("etiketler, 8 x 4, 2.900 twip arayla"),
                              [=](PrintSurface &s) { return printLabelSheet(s, across, fontText); },
                              {}};
            declined.declines = true;
            out.push_back(declined);
        }
        // ---- end of the label grids ----
        return out;
    }

    static std::vector<Printout> cashPrintouts()
    {
        std::vector<Printout> out;
        const RangeCriteria range = widestYear(kWideCards);
        for (int kind = 1; kind <= 8; ++kind) {
            const Query q = cash::cashReportQuery(kind, range);
            out.push_back({cash::cashReportKind(kind).caption,
                           [=](PrintSurface &s) { return cash::raporbas(s, db(), kind, q, widestHeader(kWideCards)); },
                           printed(q, {{"eno", text}, {"tar", date}, {"ckod", text}, {"tut", money}})});
        }
        for (const auto &[kind, side] : {std::pair{1, cash::kIncome}, {2, cash::kExpense}}) {
            const QString amount = formatAmount(wideAmount(0));
            const cash::ReceiptContent content{side,          wideAccountCode(0),
                                               wideDocumentNumber(0, 9), wideName(40, 0),
                                               dateText(QDate(year(), 12, 31)), fullText(kWideWords, 30, 0),
                                               amount};
            // The company's telephone and fax of the full field, whole.
            out.push_back({side + QStringLiteral(" makbuzu"), [=](PrintSurface &s) { return cash::makbuzbas(s, kind, content); },
                           {wideAccountCode(0), wideDocumentNumber(0, 9), dateText(QDate(year(), 12, 31)), amount,
                            QStringLiteral("Tel: ") + kWideTelephone, QStringLiteral("Faks: ") + kWideFax}});
        }
        return out;
    }

    static std::vector<Printout> chequePrintouts()
    {
        using namespace cheques;
        std::vector<Printout> out;
        const RangeCriteria range = widestYear(kWideCards);
        for (int k = 1; k <= 3; ++k) {
            const Query q = bordrolist::query(k, range);
            out.push_back({bordrolist::kind(k).caption,
                           [=](PrintSurface &s) { return bordrolist::raporbas(s, db(), k, q, widestHeader(kWideCards)); },
                           printed(q, {{"bno", text}, {"tar", date}, {"ckod", text}, {"ovad", date}, {"tut", money}})});
        }
        const QDate first(year(), 1, 1), last(year(), 12, 31);
        const auto dayAndMonth = [](const Value &v) { return storedDateText(v).left(5); };
        for (int k = 1; k <= 7; ++k) {
            // The account whose cheques the kind lists: the giver of the customer cheques, the
            // receiver of the customer cheques, the receiver of the debt cheques.
            const int account = k == 3 ? 0 : k == 4 ? 1 : 2;
            const chequereport::Criteria c{k, 0, wideAccountCode(account), first, last};
            const chequereport::PrintHeader h{wideAccountCode(account), wideName(40, account), dateText(first),
                                              dateText(last), 0};
            const Query q = chequereport::query(c);
            Printout p{chequereport::kind(k).caption,
                       [=](PrintSurface &s) { return chequereport::raporbas(s, db(), k, q, h); },
                       printed(q, {{"bno", text}, {"ckod", text}, {"tar", dayAndMonth}, {"bno1", text},
                                   {"ckod1", text}, {"tar1", dayAndMonth}, {"cekn", text}, {"vad", date},
                                   {"tut", money}})};
            p.cutTexts = kDigitTexts;
            // The drawer and the endorser keep their 20 characters beside the wider account codes
            // and the ten-digit amounts.
            for (const auto &[field, room] : {std::pair{"asl", 20}, {"cir", 20}}) {
                const std::vector<RoomText> r = rooms(q, field, room);
                p.roomTexts.insert(p.roomTexts.end(), r.begin(), r.end());
            }
            p.columnRooms = {{QStringLiteral("Asıl Borçlu"), 20}, {QStringLiteral("Ciro Eden"), 20}, {QStringLiteral("Banka"), 8}};
            out.push_back(p);
        }
        // A cheque-in and a cheque-out bordro of their widest lines.
        auto grid = std::make_shared<BordroGrid>();
        QStringList lines{wideDocumentNumber(0, 9), wideDocumentNumber(1, 9), wideAccountCode(0), wideAccountCode(1),
                          dateText(first)};
        for (int i = 0; i < 12; ++i) {
            (*grid)[size_t(i)] = chequeLine(QStringLiteral("A"), wideName(40, i), wideName(40, i + 1), wideName(15, i),
                                            wideChequeNumber(i), dateSerial(last), std::abs(wideAmount(i)));
            lines << wideChequeNumber(i) << formatAmount(std::abs(wideAmount(i)));
        }
        lines << dateText(last);
        const BordroTotals totals = bordroTotals(dateText(first), *grid);
        out.push_back({QStringLiteral("çek giriş bordrosu"),
                       [=](PrintSurface &s) {
                           return printBordro(s, chequeInPrintout(wideDocumentNumber(0, 9), dateText(first), wideAccountCode(0),
                                                                  wideName(40, 0), totals, *grid));
                       },
                       lines.mid(0, 1) + lines.mid(2, 1) + lines.mid(4)});
        out.push_back({QStringLiteral("çek çıkış bordrosu"),
                       [=](PrintSurface &s) {
                           return printBordro(s, chequeOutPrintout(wideDocumentNumber(1, 9), dateText(first), wideAccountCode(1),
                                                                   wideName(40, 1), totals, *grid));
                       },
                       lines.mid(1, 1) + lines.mid(3)});
        for (Printout &bordro : std::span(out).last(2))
            bordro.columnRooms = {{QStringLiteral("Banka"), 8}, {QStringLiteral("Asıl Borçlu"), 25}, {QStringLiteral("Ciro Eden"), 25}};
        return out;
    }

    static std::vector<Printout> instalmentPrintouts()
    {
        using namespace instalments;
        std::vector<Printout> out;
        const InstalmentCriteria c{wideAccountCode(0), wideAccountCode(kWideCards - 1), QDate(2000, 1, 1),
                                   QDate(3000, 12, 31)};
        const SalesList sales = salesList(db(), c);
        const std::vector<SalesRow> salesRowsPrinted = salesRows(db(), sales);
        QStringList salesWhole;
        for (const SalesRow &r : salesRowsPrinted)
            for (int i : {0, 1, 2, 3, 6})
                salesWhole << r.cells[i];
        const SalesPrintHeader sh{c.firstCode, wideName(40, 0), c.lastCode, wideName(40, kWideCards - 1), "01.01.2000",
                                  "31.12.3000"};
        // The customer's name in its 25 characters (a column under the customer heading, with no
        // heading of its own: read by its texts).
        Printout salesList{QStringLiteral("peşin ve taksitli satışlar"),
                           [=](PrintSurface &s) { return raporbas(s, salesRowsPrinted, sh); }, salesWhole};
        for (const SalesRow &r : salesRowsPrinted)
            if (!r.cells[4].trimmed().isEmpty())
                salesList.roomTexts.push_back({r.cells[4], 25});
        out.push_back(salesList);
        const QDate today = QDate::currentDate();
        const NotePrintHeader nh{c.firstCode, wideName(40, 0), c.lastCode, wideName(40, kWideCards - 1), "01.01.2000",
                                 "31.12.3000", dateText(today)};
        for (int kind = 1; kind <= 4; ++kind) {
            const std::vector<ListedNote> notes = noteRows(db(), noteList(db(), kind, c, today));
            QStringList whole;
            std::vector<RoomText> names;
            for (const ListedNote &n : notes) {
                for (int i : {0, 1, 2, 3, 4, 5, 7})
                    whole << n.cells[i];
                // The unpaid list: every customer's phone whole beside a name of 40 characters;
                // the other lists: the name in its 40 (a column under the customer heading, with
                // no heading of its own: read by its texts).
                if (kind == 4)
                    whole << n.phone;
                else
                    names.push_back({n.cells[6], 40});
            }
            whole.removeAll(QString());
            Printout p{noteListKind(kind).caption, [=](PrintSurface &s) { return taksityaz(s, kind, notes, nh); }, whole};
            p.roomTexts = names;
            out.push_back(p);
        }
        return out;
    }

    static std::vector<Printout> documentReportPrintouts()
    {
        std::vector<Printout> out;
        const RangeCriteria range = widestYear(kWideCards);
        for (int kind = 1; kind <= 9; ++kind) {
            const Query q = documentListQuery(kind, range);
            std::vector<std::pair<QString, Form>> fields{{"eno", text}, {"tar", date}, {"ckod", text}};
            for (const QString &f : documentAmountFields())
                fields.push_back({f, money});
            // Every list's title after its period, the order lists' too.
            const RangePrintHeader h = widestHeader(kWideCards);
            out.push_back({listKind(kind).caption, [=](PrintSurface &s) { return raporyaz(s, db(), kind, q, h); },
                           printed(q, fields) + QStringList{h.firstDate + QStringLiteral(" - ") + h.lastDate + listKind(kind).printTitle}});
        }
        return out;
    }

    // The widest sales invoice and waybill through page-printer layouts (the filled one of the
    // window pictures, the same with the totals running on under the lines, one with room for
    // every item) and through text layouts (the filled ones, one whose rate, discount and
    // amount columns overlap, and one with the note at column 60), and the widest order page. Each writes its layout before it
    // prints; the figures it may print are the document's values.
    static std::vector<Printout> documentPrintouts()
    {
        enum Medium { Page, Text };
        // The note of 100 characters placed at column 60 of the text page, where it needs the
        // line below.
        auto noteAtColumn60 = filledLayoutValues(true);
        noteAtColumn60.push_back({QStringLiteral("Ack6Sut"), 60});
        const struct
        {
            const char *name;
            DocumentKind kind;
            Medium medium;
            std::vector<std::pair<QString, Value>> layout;
        } cases[] = {
            {"satış faturası, dolu tasarım", DocumentKind::SalesInvoice, Page, filledLayoutValues(false)},
            {"satış irsaliyesi, dolu tasarım", DocumentKind::SalesWaybill, Page, filledLayoutValues(false)},
            {"satış faturası, toplamlar satırların altında", DocumentKind::SalesInvoice, Page,
             runningTotalsLayoutValues(false)},
            {"satış faturası, geniş tasarım", DocumentKind::SalesInvoice, Page, roomyLayoutValues(false)},
            {"satış irsaliyesi, geniş tasarım, toplamlar altta", DocumentKind::SalesWaybill, Page,
             roomyLayoutValues(true)},
            {"sipariş", DocumentKind::Order, Page, {}},
            {"satış faturası, metin sayfası", DocumentKind::SalesInvoice, Text, filledLayoutValues(true)},
            {"satış irsaliyesi, metin sayfası", DocumentKind::SalesWaybill, Text, filledLayoutValues(true)},
            {"satış faturası, metin sayfası, toplamlar altta", DocumentKind::SalesInvoice, Text,
             runningTotalsLayoutValues(true)},
            {"satış faturası, metin sayfası, üst üste sütunlar", DocumentKind::SalesInvoice, Text,
             overlappingTextLayoutValues()},
            {"satış faturası, metin sayfası, açıklama 60. sütunda", DocumentKind::SalesInvoice, Text, noteAtColumn60},
        };
        std::vector<Printout> out;
        for (const auto &c : cases) {
            // Withholding where the page printer prints it.
            const Document doc = wideDocument(db(), c.kind, c.medium == Page);
            const QString code = c.kind == DocumentKind::Order ? QString() : layoutCodeFor(c.kind, c.medium == Text);
            const auto useLayout = [code, layout = c.layout] {
                if (!code.isEmpty())
                    writeLayoutRow(db(), code, layout);
            };
            Printout p{QString::fromUtf8(c.name), {}, wideDocumentWholeValues(doc), {}, wideDocumentFigures(doc)};
            // The ten taken-over waybills' numbers and dates, cut for room with the sign that
            // more follow.
            if (c.kind != DocumentKind::Order) {
                // The rates billed, each with its VAT, adding up to the VAT total (before any
                // withholding), which the page prints.
                VatLines vat{{}, doc.TevTut[0]};
                for (size_t k = 0; k < 5; ++k)
                    if (readAmount(doc.KdvBox[k + 5]) != 0)
                        vat.lines << doc.KdvBox[k] + u' ' + doc.KdvBox[k + 5];
                p.vat = vat;
                // Its lines, totals and VAT lines re-added as printed.
                TotalsChain chain{{}, int(vat.lines.size()), c.medium == Page, !doc.KdvSor.startsWith(u'D')};
                for (int r = 0; r < doc.lineCount(); ++r)
                    chain.codes << doc.flex[size_t(r)][doccol::Code];
                p.chain = chain;
                p.whole << vat.total;
                p.lists = {doc.Irsaliye, doc.IrsaliyeTarih};
                // Every word of the document's note of 100 characters on the paper, also where
                // its row is shorter than the note.
                p.whole += doc.Text7.split(u' ', Qt::SkipEmptyParts);
            }
            if (c.medium == Page) {
                p.print = [=](PrintSurface &s) {
                    useLayout();
                    return printWideDocument(db(), doc, s);
                };
            } else {
                // Every note the layout places prints whole, those on its lines past 66 too.
                for (int k : {1, 2, 3, 4, 5, 7, 8, 9, 10})
                    p.whole << fullText(kWideWords, k >= 9 ? 60 : 20, k);
                p.textPage = [=](const QString &path) {
                    useLayout();
                    QStringList placed;
                    for (const PlacedText &t : printWideDocumentToTextPage(db(), doc, path).placed)
                        placed << t.text;
                    return placed;
                };
            }
            out.push_back(p);
        }
        return out;
    }

    // ---- The order page's notes and the receipts on their sheets ------------------------------

    // The widest order with 80 lines, more than a page holds.
    static Document longOrder()
    {
        const Document notes = wideDocument(db(), DocumentKind::Order);
        Document lines = notes;
        lines.RowCount = 80;
        lines.clearGrid();
        for (int r = 0; r < lines.RowCount; ++r)
            lines.flex[size_t(r)] = notes.flex[size_t(r % kWideDocumentLines)];
        return lines;
    }

    // The order page with its three notes of 100 characters after their labels, wider than the
    // page's line: every word of every note on the paper, as many times as the notes hold it;
    // and with more lines than a page holds, every line's code on the paper and the heading's
    // number, customer and date on both pages, with the page numbers.
    static std::vector<Printout> orderNotePrintouts()
    {
        const Document notes = wideDocument(db(), DocumentKind::Order);
        QStringList noteWords;
        for (const QString &note : {notes.Text7, notes.Irsaliye, notes.IrsaliyeTarih})
            noteWords += note.split(u' ', Qt::SkipEmptyParts);
        const Document lines = longOrder();
        std::vector<Printout> out;
        for (const auto &[name, doc] : {std::pair{"sipariş, 100 karakterlik açıklamalar", notes},
                                        std::pair{"sipariş, bir sayfadan uzun", lines}}) {
            Printout p{QString::fromUtf8(name), [doc](PrintSurface &s) { return printWideDocument(db(), doc, s); },
                       wideDocumentWholeValues(doc) + noteWords, {}, wideDocumentFigures(doc) + QSet<QString>{"1", "2"}};
            if (doc.RowCount == lines.RowCount)
                p.whole << doc.Text1[docbox::Number] << doc.Text1[docbox::Customer] << doc.Text1[docbox::Date];
            out.push_back(p);
        }
        return out;
    }

    // A receipt printed with its kind's paper setting (type, height, width) in place of the
    // company's, which it leaves as they were.
    static PrintResult receiptOnPaper(PrintSurface &s, int kind, const cash::ReceiptContent &content,
                                      const QStringList &paper)
    {
        State &st = g();
        const std::array<QString *, 3> settings =
            kind == 1 ? std::array{&st.collectionReceiptPaper, &st.collectionReceiptHeight, &st.collectionReceiptWidth}
                      : std::array{&st.paymentReceiptPaper, &st.paymentReceiptHeight, &st.paymentReceiptWidth};
        QStringList kept;
        for (int i = 0; i < 3; ++i) {
            kept << *settings[i];
            *settings[i] = paper[i];
        }
        const PrintResult r = cash::makbuzbas(s, kind, content);
        for (int i = 0; i < 3; ++i)
            *settings[i] = kept[i];
        return r;
    }

    // The receipt of the largest amount a box takes, whose words are the longest.
    static cash::ReceiptContent wideReceipt(const QString &side)
    {
        return {side, wideAccountCode(0), wideDocumentNumber(0, 9), wideName(40, 0), dateText(QDate(year(), 12, 31)),
                fullText(kWideWords, 30, 0), formatAmount(kLargestAmount)};
    }

    // The collection and the payment receipt on A4 and on a sheet of 4 x 6 inches as a receipt
    // printer takes it (paper type 2, height 6, width 4): the account code, the number, the date,
    // the amount, the title and the telephone on the paper whole.
    static std::vector<Printout> receiptSheetPrintouts()
    {
        std::vector<Printout> out;
        for (const auto &[kind, side] : {std::pair{1, cash::kIncome}, {2, cash::kExpense}})
            for (const auto &[sheet, paper] : {std::pair{"A4", QStringList{"3", "", ""}},
                                               std::pair{"4 x 6 inç", QStringList{"2", "6", "4"}}}) {
                const cash::ReceiptContent content = wideReceipt(side);
                out.push_back({side + QStringLiteral(" makbuzu, ") + QString::fromUtf8(sheet),
                               [=](PrintSurface &s) { return receiptOnPaper(s, kind, content, paper); },
                               {content.account, content.number, content.date, content.amount,
                                kind == 1 ? QStringLiteral("TAHSİLAT MAKBUZU") : QStringLiteral("ÖDEME MAKBUZU"),
                                QStringLiteral("Tel: ") + kWideTelephone}});
            }
        return out;
    }

    // ---- end of the order page's notes and the receipts on their sheets ----------------------

    static std::vector<Printout> maintenancePrintouts()
    {
        // The template's 75 rows, each the whole ruler of 110 digits.
        return {{QStringLiteral("yazıcı ayar şablonu"), [](PrintSurface &s) { return maintenance::printAlignmentTemplate(s); },
                 QStringList(75, QStringLiteral("1234567890").repeated(11)), {QStringLiteral("1234567890").repeated(11)}}};
    }

    // The table: every printout of the program.
    static std::vector<Printout> printouts()
    {
        std::vector<Printout> all;
        for (auto part : {accountPrintouts(), stockPrintouts(), cashPrintouts(), chequePrintouts(), instalmentPrintouts(),
                          documentPrintouts(), documentReportPrintouts(), maintenancePrintouts(),
                          orderNotePrintouts(), receiptSheetPrintouts()})
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }
};

TEST_F(WidestPrintoutsTest, EveryPrintoutPrintsItsValuesWholeAndApart)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftotext");
    for (const Printout &p : printouts())
        expectWholeAndApart(p);
}

// ---- The sheet's margin and the report's frame ---------------------------------------------

// A surface whose printer declares no margin, as a PDF queue that prints to the sheet's edge does,
// taken at its word: its printable area is the whole sheet.
class EdgeToEdgeRecorder : public PrintRecorder
{
public:
    QSizeF printableSize() const override { return printableSizeFor(pageSetup()); }
    QSizeF printableSizeFor(const PageSetup &setup) const override { return sheetInches(setup) * kTwipsPerInch; }
};

// Through a queue whose printer prints to the sheet's edge the landscape report's page number
// ended at 841.7 points of 842, its figures at 790; on A4 the portrait statement's balance
// column and rules and the order page's quantities ended 17.6 points from the sheet's right edge,
// inside its 18-point margin. Every item of every printout (its texts, barcodes and rules, the
// page number included) stands within the frame its report is laid out in, the sheet less the
// common margins, on a surface of the common margins and on one that declares none; the Qt
// printer never prints nearer the sheet's edge than the common margin, whatever its printer
// declares. The words of the PDFs are held to the 18 points by printoutFaults. The alignment
// template alone follows the printer's own area, by design.
TEST_F(WidestPrintoutsTest, PrintedItemsStoodInTheSheetsMarginOnAPrinterThatPrintsToTheEdge)
{
    const double m = kCommonMarginInches;
    EXPECT_EQ(printedMargins(QMarginsF()), QMarginsF(m, m, m, m));
    EXPECT_EQ(printedMargins(QMarginsF(0.1, 0.4, 0, 0.3)), QMarginsF(m, 0.4, m, 0.3));
    // A4 is 595 points wide, less than its 8.27 inches.
    EXPECT_LE(commonPrintableSize(PageSetup()).width(), (595 - 36) * 20.0);
    EXPECT_LE(commonPrintableSize({PaperSize::A4, PageOrientation::Landscape}).width(), (842 - 36) * 20.0);

    int landscape = 0;
    for (const Printout &p : printouts()) {
        if (p.textPage || p.declines || p.name == QStringLiteral("yazıcı ayar şablonu"))
            continue;
        SCOPED_TRACE(p.name.toStdString());
        PrintRecorder common;
        EdgeToEdgeRecorder edge;
        p.print(common);
        p.print(edge);
        EXPECT_FALSE(edge.documents().isEmpty());
        EXPECT_EQ(pastThePrintableArea(common.documents()), QStringList());
        EXPECT_EQ(pastThePrintableArea(edge.documents()), QStringList());
        for (const PrintedDocument &d : edge.documents())
            landscape += d.setup.orientation == PageOrientation::Landscape;
    }
    // The landscape reports, whose page number stands at the right, are among them.
    EXPECT_GT(landscape, 0);
}
// ---- end of the sheet's margin and the report's frame ------------------------------------

// ---- Names and descriptions in their column's room -----------------------------------------

// The account status report printed "İstanbul Gıda Pazarı, Ş" where the whole name had room
// before the debit total, the detailed report a stock name cut at its 25 characters in a room of
// 28, the stock movement report "Şubat Ödemesi Gün" and the stock status report a name cut
// inside a word; then, measured up to each line's next text, the stock movement report printed
// one stock's name shorter on the rows of a nine-digit quantity than on the others, and the
// status report a name across the rule of the debit column. Every report prints each name and
// description of its rows in its column's room (what the report's widest figures leave before
// the next column, its rule): whole where that room holds it, else its words that end within it,
// the next one not fitting, so the same on every line and ending before the next column's rule
// and text; the trade documents, the bordros and the receipts end each with a whole word. Read
// from the recorder, on the rows of the table and on an account and a stock of everyday names
// beside small figures.
TEST_F(WidestPrintoutsTest, ANameOrDescriptionPrintsWholeInItsColumnsRoomOrEndsWithAWholeWord)
{
    Transaction tx(db());
    const QString account = QStringLiteral("İSTANBUL"), stock = QStringLiteral("ÇAĞDAŞ-01"),
                  invoice = wideDocumentNumber(999, 9);
    const QString accountName = QStringLiteral("İstanbul Gıda Pazarı, Şişli");
    const QDate day(year(), 6, 15);
    const RowFill small{[](int i) { return 150.0 + i; }, [&](int) { return day; }};
    fillRows(db(), QStringLiteral("cari"), 1, small, [&](int, RowValues &r) {
        r["kod"] = account;
        r["adi"] = accountName;
        r["drm"] = QStringLiteral("2");
        r["brc"] = 1500.5;
        r["alc"] = 250.0;
        r["bak"] = 1250.5;
    });
    fillRows(db(), QStringLiteral("stok"), 1, small, [&](int, RowValues &r) {
        r["kod"] = stock;
        r["adi"] = QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE TİCARET LTD ŞTİ");
        setWideDocumentStock(r);
        r["brc"] = 12.0;
        r["alc"] = 2.0;
        r["bak"] = 10.0;
    });
    const QStringList descriptions = {QStringLiteral("Şubat Ödemesi Güncel Hesap"), QStringLiteral("Mart Ödemesi Güncel Hesap Notu"),
                                      QStringLiteral("Mart Ödemesi")};
    fillRows(db(), QStringLiteral("carihar"), int(descriptions.size()) + 1, small, [&](int i, RowValues &r) {
        const bool sale = i == descriptions.size();
        r["ref"] = 9000 + i;
        r["ckod"] = account;
        r["tip"] = sale ? QStringLiteral("SF") : QStringLiteral("TH");
        r["eno"] = sale ? u'S' + invoice : wideDocumentNumber(9000 + i);
        r["ack"] = sale ? QString() : descriptions[i];
        r["brc"] = i % 2 ? 0.0 : 150.0 + i;
        r["alc"] = i % 2 ? 75.0 + i : 0.0;
    });
    fillRows(db(), QStringLiteral("satis"), 1, small, [&](int, RowValues &r) {
        r["eno"] = invoice;
        r["ckod"] = account;
        r["vade"] = QStringLiteral("30");
    });
    fillRows(db(), QStringLiteral("sathar"), 2, small, [&](int i, RowValues &r) {
        r["ref"] = 9000 + i;
        r["eno"] = invoice;
        r["Stkod"] = stock;
        r["adet"] = 5.0 + i;
        r["tut"] = 250.0 * (i + 1);
        r["isk1"] = 0;
        r["isk2"] = 0;
        r["isk3"] = 0;
    });
    fillRows(db(), QStringLiteral("stokhar"), int(descriptions.size()), small, [&](int i, RowValues &r) {
        r["ref"] = 9000 + i;
        r["eno"] = wideDocumentNumber(9100 + i);
        r["skod"] = stock;
        r["ckod"] = account;
        r["tip"] = i % 2 ? QStringLiteral("ST") : QStringLiteral("AL");
        r["brc"] = i % 2 ? 0.0 : 5.0;
        r["alc"] = i % 2 ? 3.0 : 0.0;
        r["bfiy"] = 12.5;
        r["ack"] = descriptions[i];
    });

    // The names and descriptions of the company's rows.
    QStringList sources;
    for (const auto &[table, field] : {std::pair{"cari", "adi"}, {"stok", "adi"}, {"carihar", "ack"}, {"stokhar", "ack"},
                                       {"cekhar", "asl"}, {"cekhar", "cir"}, {"cekhar", "bnk"}}) {
        auto rs = db().openTable(QString::fromLatin1(table));
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            sources << rs->text(QString::fromLatin1(field));
    }
    sources.removeDuplicates();

    // The reports on the new account and stock: the detailed report with the invoice's lines,
    // the account movement report, the stock movement report with the stock's name.
    const RangeCriteria own = ReportCompanyTest::range(account, account, QDate(year(), 1, 1), QDate(year(), 12, 31));
    DetailCriteria details;
    details.range = own;
    details.invoiceDetails = true;
    const DetailPrintHeader dh{dateText(own.firstDate), dateText(own.lastDate), account, accountName, account, accountName};
    StockReportCriteria sc;
    sc.stocks = {stock, stock, false};
    sc.accounts = {account, account, false};
    sc.firstDate = own.firstDate;
    sc.lastDate = own.lastDate;
    std::vector<std::pair<QString, std::function<PrintResult(PrintSurface &)>>> reports = {
        {QStringLiteral("detaylı hareket raporu, gündelik adlar"),
         [&](PrintSurface &s) { return detayyaz(s, &db(), detaylistele(db(), details), dh); }},
        {QStringLiteral("hesap hareket raporu, gündelik adlar"),
         [&](PrintSurface &s) {
             return hareketyaz(s, db(), periodQuery(own, MovementSort::Date), MovementSort::Date, false,
                               {account, accountName, account, accountName, dateText(own.firstDate), dateText(own.lastDate)});
         }},
        {QStringLiteral("stok hareket raporu, gündelik adlar"),
         [&](PrintSurface &s) {
             return raporyaz(s, db(), stockReportQuery(sc), {StockSort::Date, true, false}, stockReportHeader(db(), sc));
         }},
    };
    // The documents keep their layout's room for a line's name: a whole word at its end.
    QSet<QString> documents;
    for (const auto &part : {documentPrintouts(), orderNotePrintouts()})
        for (const Printout &p : part)
            documents << p.name;
    for (const Printout &p : printouts())
        if (p.print && !p.declines)
            reports.push_back({p.name, p.print});

    QString statusName;
    for (const auto &[name, print] : reports) {
        SCOPED_TRACE(name.toStdString());
        PrintRecorder recorder;
        ASSERT_TRUE(print(recorder).ok);
        const QStringList faults = notEndingWithAWholeWord(recorder.documents(), sources, !documents.contains(name));
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        if (name == QStringLiteral("genel durum raporu"))
            for (const PrintedItem &i : recorder.textItems())
                if (i.text.startsWith(QStringLiteral("İstanbul")))
                    statusName = i.text;
    }
    // Beside the company's ten-digit totals the page turns landscape, where the name has the
    // room up to the figures: it prints whole.
    EXPECT_EQ(statusName, accountName);
    tx.rollback();
}
// ---- end of names and descriptions in their column's room ----------------------------------

// ---- The cash and bank report, the cheque report and the note list on the description rule ----

// The cash and bank report printed its description whole in the field's 30 characters beside an
// amount right-aligned in 15: beside 999,999,999,999.99 a description of 29 characters overlapped
// the figure's first digit, one of 30 ran a whole character under it, and its running totals ran
// left of their rule. The report is laid out as the other movement reports are: the amount
// column as wide as its widest amount and running total, the description asking for the room of
// its longest text and cut at its last whole word a blank before the amounts, the page turning
// landscape where the amounts would leave it less. Both descriptions print whole and clear of
// the amounts, every amount and total within its rule, in the cash book and in the bank book.
TEST_F(WidestPrintoutsTest, TheCashReportsLargestAmountRanIntoItsDescriptionAndItsTotalsPastTheirRule)
{
    Transaction tx(db());
    const QString code = wideAccountCode(kWideCards + 6);
    const QString thirty = QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ TİC"), twentyNine = QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE");
    ASSERT_EQ(thirty.size(), 30);
    ASSERT_EQ(twentyNine.size(), 29);
    const QStringList descriptions = {thirty, twentyNine, QStringLiteral("Kasa Tahsilatı")};
    const double amounts[] = {999999999999.99, 999999999999.99, 1250.5};
    const QDate day(year(), 6, 15);
    const RowFill fill{[](int) { return 0.0; }, [&](int) { return day; }};
    for (const char *table : {"kasahar", "bankahar"})
        fillRows(db(), QString::fromLatin1(table), 3, fill, [&](int i, RowValues &r) {
            r["ref"] = 9500 + i;
            r["eno"] = wideDocumentNumber(700 + i, 9);
            r["tip"] = QStringLiteral("TH");
            r["ckod"] = code;
            r["ack"] = descriptions[i];
            r["tut"] = amounts[i];
            r[table == QLatin1String("kasahar") ? "kkod" : "bkod"] = QStringLiteral("K01");
        });
    const RangeCriteria range = ReportCompanyTest::range(code, code, QDate(year(), 1, 1), QDate(year(), 12, 31));
    const RangePrintHeader header{code, wideName(40, 0), code, wideName(40, 0), dateText(range.firstDate),
                                  dateText(range.lastDate)};
    QStringList figures;
    double running = 0;
    for (const double a : amounts) {
        running += a;
        figures << formatAmount(a) << formatAmount(running);
    }
    for (const int kind : {1, 5}) {
        const Query q = cash::cashReportQuery(kind, range);
        Printout p{cash::cashReportKind(kind).caption + QStringLiteral(", en büyük tutar"),
                   [=](PrintSurface &s) { return cash::raporbas(s, db(), kind, q, header); },
                   printed(q, {{"eno", text}, {"tar", date}, {"ckod", text}, {"tut", money}}) + QStringList{formatAmount(running)}
                       + descriptions};
        p.roomTexts = rooms(q, "ack", 30);
        p.columnRooms = {{QStringLiteral("Açıklama"), 30}};
        expectWholeAndApart(p);
        PrintRecorder recorder;
        ASSERT_TRUE(p.print(recorder).ok);
        const QStringList outside = figuresOutsideTheirRule(recorder.documents(), figures);
        EXPECT_TRUE(outside.isEmpty()) << p.name.toStdString() << "\n" << outside.join(u'\n').toStdString();
    }
    tx.rollback();
}

// The cheque report cut a drawer at its 20 characters and the unpaid note list a customer's
// name at what its 40 characters left beside the phone, where their lines had room for more:
// they kept their old cut. A name asks for the room of its longest text, as on the other
// reports, the columns after it moving right where the line has room: it prints its words up to
// where the next item of its line begins, cut at its last whole word there, and more of them
// than its design's room held.
TEST_F(WidestPrintoutsTest, TheChequeReportAndTheNoteListKeptTheirOldCutWhereTheLineHadRoom)
{
    Transaction tx(db());
    const QString code = QStringLiteral("İSTANBUL");
    const QString name = QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE TİCARET L3");
    const QString drawer = QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA AŞ GIDA SANAYİ");
    const QString phone = widePhone(20);
    const QDate day(year(), 6, 15), today = QDate::currentDate();
    const RowFill fill{[](int) { return 1250.5; }, [&](int) { return day; }};
    fillRows(db(), QStringLiteral("cari"), 1, fill, [&](int, RowValues &r) {
        r["kod"] = code;
        r["adi"] = name;
        r["tel"] = phone;
        r["drm"] = QStringLiteral("2");
    });
    fillRows(db(), QStringLiteral("cekhar"), 1, fill, [&](int, RowValues &r) {
        r["ref"] = 9500;
        r["bno"] = wideDocumentNumber(800, 9);
        r["bno1"] = QString();
        r["ckod"] = code;
        r["ckod1"] = QString();
        r["tip"] = chequeKindCode(ChequeKind::Customer);
        r["dur"] = chequeStatusCode(ChequeStatus::InPortfolio);
        r["drm"] = QStringLiteral("A");
        r["asl"] = drawer;
        r["cir"] = QStringLiteral("AHMET YILMAZ GIDA PAZARLAMA");
        r["bnk"] = QStringLiteral("ZİRAAT");
        r["cekn"] = wideChequeNumber(80);
    });
    fillRows(db(), QStringLiteral("takhar"), 1, fill, [&](int, RowValues &r) {
        r["ref"] = 9500;
        r["bno"] = wideDocumentNumber(800);
        r["ckod"] = code;
        r["senn"] = wideDocumentNumber(800);
        r["vad"] = dateSerial(today.addDays(-10));
        r["odenen"] = 0.0;
        r["drm"] = noteStateCode(NoteState::Open);
    });

    {
        using namespace cheques::chequereport;
        const Criteria c{3, 0, code, QDate(year(), 1, 1), QDate(year(), 12, 31)};
        const PrintHeader h{code, name, dateText(c.first), dateText(c.last), 0};
        const Query q = query(c);
        PrintRecorder recorder;
        ASSERT_TRUE(raporbas(recorder, db(), 3, q, h).ok);
        QString words;
        const QStringList faults = cutShortOfTheNextItem(recorder.documents(), drawer, QString(), &words);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        EXPECT_GT(words.size(), printCut(drawer, 20).size()) << "the drawer \"" << words.toStdString()
                                                             << "\", no more than its 20 characters held";
        Printout p{kind(3).caption + QStringLiteral(", uzun keşideci"),
                   [=](PrintSurface &s) { return raporbas(s, db(), 3, q, h); }, {code, wideChequeNumber(80)}};
        p.columnRooms = {{QStringLiteral("Asıl Borçlu"), 20}, {QStringLiteral("Ciro Eden"), 20}};
        expectWholeAndApart(p);
    }
    {
        using namespace instalments;
        const InstalmentCriteria c{code, code, QDate(2000, 1, 1), QDate(3000, 12, 31)};
        const std::vector<ListedNote> notes = noteRows(db(), noteList(db(), 4, c, today));
        ASSERT_EQ(notes.size(), 1u);
        const NotePrintHeader h{code, name, code, name, "01.01.2000", "31.12.3000", dateText(today)};
        PrintRecorder recorder;
        ASSERT_TRUE(taksityaz(recorder, 4, notes, h).ok);
        const QString tail = u'-' + phone;
        QString words;
        const QStringList faults = cutShortOfTheNextItem(recorder.documents(), name, tail, &words);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        EXPECT_GT(words.size(), printCut(name, 40 - int(tail.size())).size())
            << "the name \"" << words.toStdString() << "\", no more than its 40 characters held beside the phone";
        Printout p{noteListKind(4).caption + QStringLiteral(", uzun ad"),
                   [=](PrintSurface &s) { return taksityaz(s, 4, notes, h); }, {code, phone}};
        expectWholeAndApart(p);
    }
    tx.rollback();
}
// ---- end of the cash and bank report, the cheque report and the note list ---------------------

// ---- The order page's notes and the receipts on their sheets ----------------------------------

// A receipt on a sheet too small even for its narrow layout (2 inches wide, or 3 inches high)
// printed what fell on the sheet and dropped the rest without a word. It is declined before
// anything prints, with a message naming the receipt's paper setting: no job on the printer,
// no PDF file.
TEST_F(WidestPrintoutsTest, AReceiptOnASheetTooSmallForItIsDeclinedAndNothingPrinted)
{
    for (const auto &[kind, side] : {std::pair{1, cash::kIncome}, {2, cash::kExpense}})
        for (const QStringList &paper : {QStringList{"2", "6", "2"}, QStringList{"2", "3", "4"}}) {
            SCOPED_TRACE((side + u' ' + paper.join(u'/')).toStdString());
            PrintRecorder recorder;
            const PrintResult r = receiptOnPaper(recorder, kind, wideReceipt(side), paper);
            EXPECT_FALSE(r.ok);
            EXPECT_TRUE(r.message.startsWith(QStringLiteral("Makbuz Kağıda Sığmıyor -> ") +
                                             (kind == 1 ? QStringLiteral("Tahsilat") : QStringLiteral("Tediye")) +
                                             QStringLiteral(" Makbuzu Kağıt Tipi 2, Genişlik ") + paper[2] +
                                             QStringLiteral(", Yükseklik ") + paper[1]))
                << r.message.toStdString();
            EXPECT_EQ(recorder.jobCount(), 0);
            EXPECT_TRUE(recorder.textItems().isEmpty());
            QTemporaryDir dir;
            QtPrintSurface pdf(PrintTarget::pdfFile(dir.filePath(QStringLiteral("makbuz.pdf"))));
            EXPECT_FALSE(receiptOnPaper(pdf, kind, wideReceipt(side), paper).ok);
            EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
        }
}

namespace {

// The receipt's rules: where its first one begins and where it ends.
std::pair<double, double> receiptRule(const QVector<PrintedItem> &page)
{
    for (const PrintedItem &i : page)
        if (i.kind == PrintedItem::Kind::Text && i.text.startsWith(QStringLiteral("---")))
            return {i.x, i.x + printTextWidth(i.fontName, i.fontSize, i.text)};
    return {0, 0};
}

// The text a receipt prints after `caption`: its first line after the caption, then the lines
// under it that begin where the text after the caption does (what stands beside the first line
// aside).
QStringList captionedLines(const QVector<PrintedItem> &page, const QString &caption)
{
    QStringList lines;
    for (qsizetype k = 0; k < page.size(); ++k) {
        const PrintedItem &first = page[k];
        if (first.kind != PrintedItem::Kind::Text || !first.text.startsWith(caption))
            continue;
        lines << first.text.mid(caption.size());
        const double x = first.x + printTextWidth(first.fontName, first.fontSize, caption);
        for (qsizetype j = k + 1; j < page.size(); ++j) {
            if (page[j].y == first.y)
                continue;
            if (std::abs(page[j].x - x) >= 0.5)
                break;
            lines << page[j].text;
        }
        break;
    }
    return lines;
}

} // namespace

// The receipt of 999,999,999,999.99 printed its words line to 572.1 points while its rules
// ended at 548.1. On A4 and on a sheet of 4 x 6 inches every text of the receipt (the header,
// the name, the description, the amount in words and the sentence) stands within its rules.
TEST_F(WidestPrintoutsTest, TheReceiptOfTheLargestAmountPrintedItsWordsPastItsRules)
{
    for (const auto &[kind, side] : {std::pair{1, cash::kIncome}, {2, cash::kExpense}})
        for (const QStringList &paper : {QStringList{"3", "", ""}, QStringList{"2", "6", "4"}}) {
            SCOPED_TRACE((side + u' ' + paper.join(u'/')).toStdString());
            PrintRecorder recorder;
            ASSERT_TRUE(receiptOnPaper(recorder, kind, wideReceipt(side), paper).ok);
            const QVector<PrintedItem> &page = recorder.documents().at(0).pages.at(0);
            const auto [left, right] = receiptRule(page);
            ASSERT_GT(right, left);
            bool words = false;
            for (const PrintedItem &i : page) {
                const double end = i.x + printTextWidth(i.fontName, i.fontSize, i.text.trimmed());
                EXPECT_GE(i.x, left - 0.5) << i.text.toStdString();
                EXPECT_LE(end, right + 0.5) << i.text.toStdString() << " ends at " << end << " of " << right;
                words = words || i.text.startsWith(QStringLiteral("YALNIZ"));
            }
            EXPECT_TRUE(words);
        }
}

// The 4 x 6 receipt cut the customer's name ("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE") and the description
// where its line ended. A name and a description of 40 characters go on on the lines under
// their first, broken at a blank: every word of them printed, whole, within the rules, on A4
// and on 4 x 6 inches.
TEST_F(WidestPrintoutsTest, TheFourBySixReceiptCutTheNameAndTheDescriptionWhereTheyWrap)
{
    const QString name = QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE TİCARET L3");
    const QString description = QStringLiteral("Şubat Ödemesi Güncel Hesap Çıkışı İçinX2");
    ASSERT_EQ(name.size(), 40);
    ASSERT_EQ(description.size(), 40);
    for (const auto &[kind, side] : {std::pair{1, cash::kIncome}, {2, cash::kExpense}})
        for (const QStringList &paper : {QStringList{"3", "", ""}, QStringList{"2", "6", "4"}}) {
            SCOPED_TRACE((side + u' ' + paper.join(u'/')).toStdString());
            cash::ReceiptContent content = wideReceipt(side);
            content.name = name;
            content.description = description;
            PrintRecorder recorder;
            ASSERT_TRUE(receiptOnPaper(recorder, kind, content, paper).ok);
            const QVector<PrintedItem> &page = recorder.documents().at(0).pages.at(0);
            const double right = receiptRule(page).second;
            for (const auto &[caption, text] : {std::pair{QStringLiteral("Müşteri Adı : "), name},
                                                {QStringLiteral("Açıklama    :"), description}}) {
                const QStringList lines = captionedLines(page, caption);
                EXPECT_EQ(lines.join(u' '), text) << lines.join(u'|').toStdString();
                if (paper[0] == QStringLiteral("2")) {
                    EXPECT_GT(lines.size(), 1) << text.toStdString();
                }
            }
            for (const PrintedItem &i : page)
                EXPECT_LE(i.x + printTextWidth(i.fontName, i.fontSize, i.text.trimmed()), right + 0.5)
                    << i.text.toStdString();
            // What follows the wrapped lines moved down: no two texts share a line's place.
            for (qsizetype a = 0; a < page.size(); ++a)
                for (qsizetype b = a + 1; b < page.size(); ++b)
                    if (std::abs(page[a].y - page[b].y) < 1) {
                        EXPECT_TRUE(page[a].x + printTextWidth(page[a].fontName, page[a].fontSize, page[a].text) <
                                        page[b].x ||
                                    page[b].x + printTextWidth(page[b].fontName, page[b].fontSize, page[b].text) <
                                        page[a].x)
                            << page[a].text.toStdString() << " / " << page[b].text.toStdString();
                    }
        }
}

// The second page of an 80-line order began with its lines: no title, number, customer or page
// number. Read back from the PDF, each page begins with the title and its page number, the
// order's number, the customer with its name and the dates.
TEST_F(WidestPrintoutsTest, ALongOrdersSecondPageOnPaperCarriesItsHeading)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftotext");
    const Document doc = longOrder();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("siparis.pdf"));
    {
        QtPrintSurface surface(PrintTarget::pdfFile(pdf));
        ASSERT_TRUE(printWideDocument(db(), doc, surface));
    }
    const QString title = QStringLiteral("S\\s*İ\\s*P\\s*A\\s*R\\s*İ\\s*Ş\\s+D\\s*E\\s*T\\s*A\\s*Y\\s*I");
    for (int page : {1, 2}) {
        SCOPED_TRACE(page);
        const QString n = QString::number(page);
        const QString text = runPdfTool(QStringLiteral("pdftotext"),
                                        {QStringLiteral("-layout"), QStringLiteral("-f"), n, QStringLiteral("-l"), n, pdf,
                                         QStringLiteral("-")});
        const QString heading[] = {
            QStringLiteral("^\\s*") + title + QStringLiteral("\\s+Sayfa: ") + n + QStringLiteral("\\s*$"),
            QStringLiteral("^\\s*Şipariş No: ") + doc.Text1[docbox::Number] + QStringLiteral("\\s*$"),
            QStringLiteral("^\\s*Şiparişi Veren Müşteri: ") + QRegularExpression::escape(doc.Text1[docbox::Customer] + u'-' + doc.fadi) +
                QStringLiteral("\\s*$"),
            QStringLiteral("^\\s*Şipariş Tarihi: ") + QRegularExpression::escape(doc.Text1[docbox::Date]) +
                QStringLiteral("\\s+Teslim Tarihi: ") + QRegularExpression::escape(dateText(orderDeliveryDate(doc))),
        };
        qsizetype at = 0; // in this order, one line after the other
        for (const QString &line : heading) {
            const QRegularExpressionMatch m =
                QRegularExpression(line, QRegularExpression::MultilineOption).match(text, at);
            EXPECT_TRUE(m.hasMatch()) << line.toStdString() << "\n" << text.toStdString();
            at = m.hasMatch() ? m.capturedEnd() : at;
        }
    }
}

// ---- end of the order page's notes and the receipts on their sheets --------------------------

// The check itself, on a printout made to hold the faults it must find: a description printed
// shorter than its room allows ("Devir 2025 Ba" of its 25 characters) and one printed not at
// all; a due date and a ten-digit amount that touch ("20.12.20261,234,567,890.55"), on paper and
// on the text page.
TEST(PrintoutCheck, FindsADescriptionPrintedShorterThanItsRoomAndTwoItemsThatTouch)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftotext");
    const QString date = QStringLiteral("20.12.2026"), amount = QStringLiteral("1,234,567,890.55");
    const std::vector<RoomText> rooms = {{QStringLiteral("Devir 2025 Başı Bakiyesi"), 25},
                                         {QStringLiteral("MÜŞTERİ008/ÖZGÜR ÇAĞDAŞ MAKİNA"), 25}};
    Printout paper{QStringLiteral("kâğıt"),
                   [&](PrintSurface &s) {
                       if (PrintResult r = s.beginDocument(); !r)
                           return r;
                       s.setFont(QStringLiteral("Courier New Tur"), 9);
                       s.printAt(300, 1000, QStringLiteral("Devir 2025 Ba"));
                       s.printAt(4000, 1000, date);
                       s.printAt(4000 + s.textWidth(date), 1000, amount);
                       return s.endDocument();
                   },
                   {date, amount}};
    paper.roomTexts = rooms;
    Printout textPage{QStringLiteral("metin sayfası"), {}, {date, amount}};
    textPage.textPage = [&](const QString &path) {
        TextPage page;
        page.place(1, 1, QStringLiteral("Devir 2025 Ba"));
        page.place(1, 40, date);
        page.place(1, 50, amount);
        writeTextPageFile(path, page.toPrn(TextPage::kLines, false));
        return QStringList{QStringLiteral("Devir 2025 Ba"), date, amount};
    };
    textPage.roomTexts = rooms;
    for (const Printout &p : {paper, textPage}) {
        SCOPED_TRACE(p.name.toStdString());
        const QString faults = printoutFaults(p).join(u'\n');
        EXPECT_TRUE(faults.contains(QStringLiteral("touching or run together:\n  ") + date + amount)) << faults.toStdString();
        EXPECT_TRUE(faults.contains(QStringLiteral("  %1 (0 of 1 times)").arg(date))) << faults.toStdString();
        EXPECT_TRUE(faults.contains(QStringLiteral("shorter than its room allows:\n"
                                                   "  \"Devir 2025 Ba\" of \"Devir 2025 Başı Bakiyesi\" (room 25)\n"
                                                   "  nothing of \"MÜŞTERİ008/ÖZGÜR ÇAĞDAŞ MAKİNA\" (room 25)")))
            << faults.toStdString();
    }
}

// The check itself, on lines made to hold the faults it must find: a name cut inside a word
// ("İstanbul Gıda Pazarı, Ş"), one cut at a blank though its room held it whole, one cut at a
// blank though its next word had room; and, beside them, a name whole in its room, one ending
// with the last whole word its room holds, and a code that begins a description's first word.
// Then a report's column, under a rule of 22 characters and a figure column's rule after it: a
// name whole beside a small figure far right in its field runs across that rule, one of its
// first two words is shorter than its rule allows, and its words that end in the rule pass on
// every line, beside a small figure and beside a wide one.
TEST(PrintoutCheck, FindsANameCutInsideAWordShorterThanItsRoomOrAcrossTheNextColumnsRule)
{
    const QString name = QStringLiteral("İstanbul Gıda Pazarı, Şişli");
    PrintRecorder recorder;
    recorder.setFont(QStringLiteral("Courier New Tur"), 9);
    const double blank = recorder.textWidth(QStringLiteral(" "));
    const struct
    {
        QString printed;
        int room; // characters up to the figure after it, less a blank
    } lines[] = {
        {QStringLiteral("İstanbul Gıda Pazarı, Ş"), 30}, {QStringLiteral("İstanbul Gıda"), 30},
        {QStringLiteral("İstanbul Gıda"), 22},           {name, 30},
        {QStringLiteral("İstanbul Gıda Pazarı,"), 22},   {QStringLiteral("MÜŞTERİ008"), 10},
    };
    ASSERT_TRUE(recorder.beginDocument());
    for (int i = 0; i < int(std::size(lines)); ++i) {
        const double y = 1000 + 200 * i;
        recorder.printAt(1700, y, lines[i].printed);
        recorder.printAt(1700 + (lines[i].room + 1) * blank, y, QStringLiteral("150.00"));
    }
    ASSERT_TRUE(recorder.endDocument());
    const double figures = 1700 + 23 * blank; // the figure column, 15 wide
    const QString ruled[] = {name, QStringLiteral("İstanbul Gıda"), QStringLiteral("İstanbul Gıda Pazarı,"),
                             QStringLiteral("İstanbul Gıda Pazarı,")};
    ASSERT_TRUE(recorder.beginDocument());
    recorder.printAt(1700, 800, QString(22, u'-'));
    recorder.printAt(figures, 800, QString(15, u'-'));
    for (int i = 0; i < int(std::size(ruled)); ++i) {
        const double y = 1000 + 200 * i;
        recorder.printAt(1700, y, ruled[i]);
        const QString amount = i == 3 ? QStringLiteral("999,999,999.99") : QStringLiteral("150.00");
        recorder.printAt(figures + recorder.textWidth(QString(15, u' ')) - recorder.textWidth(amount), y, amount);
    }
    ASSERT_TRUE(recorder.endDocument());
    const QStringList faults =
        notEndingWithAWholeWord(recorder.documents(), {name, QStringLiteral("MÜŞTERİ008/ÖZGÜR MAKİNA")}, true);
    QStringList found;
    for (const QString &f : faults)
        found << f.section(u'"', 1, 1) + u'@' + f.section(u',', -1).section(u' ', 0, 0);
    EXPECT_EQ(found, (QStringList{QStringLiteral("İstanbul Gıda Pazarı, Ş@1000"), QStringLiteral("İstanbul Gıda@1200"),
                                  QStringLiteral("İstanbul Gıda@1400"), name + QStringLiteral("@1000"),
                                  QStringLiteral("İstanbul Gıda@1200")}))
        << faults.join(u'\n').toStdString();
    // Without the room: only the cut inside a word.
    EXPECT_EQ(notEndingWithAWholeWord(recorder.documents(), {name}, false).size(), 1);
}

// The check itself, on pages made to hold the faults it must find. The account status report
// printed its name under a rule of 19 "-" beside ten-digit totals, where its design gives 25:
// a column whose rule is shorter than its design's room, on the second page only, and above the
// totals too; one whose rule is long enough but the next column's rule begins inside it; a
// heading with no rule under it; and a column no page heads. Beside them, a column in its room
// under the headings and above the totals passes.
TEST(PrintoutCheck, FindsANameColumnGivenLessThanItsDesignsRoom)
{
    PrintRecorder recorder;
    recorder.setFont(QStringLiteral("Courier New Tur"), 9);
    const double blank = recorder.textWidth(QStringLiteral(" "));
    ASSERT_TRUE(recorder.beginDocument());
    for (const int name : {25, 19}) {
        if (name == 19) {
            ASSERT_TRUE(recorder.newPage());
        }
        recorder.printAt(500, 900, QStringLiteral("Kodu "));
        recorder.printAt(1700, 900, QStringLiteral("Adı"));
        recorder.printAt(8000, 900, QStringLiteral("Açıklama"));
        recorder.printAt(6000, 1500, QStringLiteral("Stok Adı"));
        for (const double y : {1100.0, 1900.0}) {
            recorder.printAt(500, y, QString(10, u'-'));
            recorder.printAt(1700, y, QString(name, u'-'));
            recorder.printAt(1700 + (name + 1) * blank, y, QString(15, u'-'));
            recorder.printAt(8000, y, QString(25, u'-'));
            recorder.printAt(8000 + 20 * blank, y, QString(5, u'-'));
        }
    }
    ASSERT_TRUE(recorder.endDocument());
    const std::vector<ColumnRoom> rooms = {{QStringLiteral("Kodu"), 10}, {QStringLiteral("Adı"), 25},
                                           {QStringLiteral("Açıklama"), 25}, {QStringLiteral("Stok Adı"), 25},
                                           {QStringLiteral("Banka"), 8}};
    EXPECT_EQ(narrowerThanTheirDesign(recorder.documents(), rooms),
              (QStringList{QStringLiteral("\"Adı\" 19 characters of 25 (page 2)"),
                           QStringLiteral("\"Açıklama\" 19 characters of 25 (page 1)"),
                           QStringLiteral("\"Açıklama\" 19 characters of 25 (page 2)"),
                           QStringLiteral("\"Stok Adı\" without a rule (page 1)"),
                           QStringLiteral("\"Stok Adı\" without a rule (page 2)"), QStringLiteral("no column \"Banka\"")}));
}

// The check itself: a VAT breakdown of independent values, rates the document did not bill or a
// rate missing, and lines that do not add up to the VAT total.
TEST(PrintoutCheck, FindsVatLinesOtherThanTheDocumentBilled)
{
    const VatLines billed{{QStringLiteral("18 36.00"), QStringLiteral("8 12.00")}, QStringLiteral("48.00")};
    const struct
    {
        const char *what;
        QString page;
        int faults;
    } cases[] = {
        {"as billed", QStringLiteral("      18   36.00\n       8   12.00\n KDV TOPLAMI  48.00"), 0},
        {"a rate that billed nothing", QStringLiteral("  18   36.00\n   8   12.00\n   1    0.00"), 1},
        {"a rate missing", QStringLiteral("  18   36.00"), 2},
        {"independent widest values", QStringLiteral("  18   987,654,321.09\n   8   12.00"), 2},
    };
    for (const auto &c : cases)
        EXPECT_EQ(vatLinesFaults(c.page, billed).size(), c.faults) << c.what;
}

// The table kept invoices whose line amounts added up to 6,277,037,030.28 under an "Ara Toplam"
// of 563,950,615.41: it checked the VAT lines, not the chain of totals. The check itself, on a
// page of two lines, their discounts, a footer discount, one VAT rate and the totals: as printed
// it re-adds; each figure of the chain changed alone is found, naming what it was worked out to.
TEST(PrintoutCheck, FindsAChainOfTotalsThatDoesNotReAdd)
{
    const QStringList page = {
        QStringLiteral("A1 VİDA        1 AD 100.00   10  100.00"),
        QStringLiteral("A2 SOMUN       2 AD  50.00    5  100.00"),
        QString(),
        QStringLiteral("                                 200.00"),
        QStringLiteral("                                  15.00"),
        QStringLiteral("                                 185.00"),
        QStringLiteral("                       10 0 0     18.50"),
        QStringLiteral("                                 166.50"),
        QStringLiteral("                         18       29.97"),
        QStringLiteral("                                  29.97"),
        QString(),
        QStringLiteral("                                 196.47"),
        QStringLiteral(" YÜZDOKSANALTI TL KIRKYEDİ KR"),
    };
    const TotalsChain chain{{QStringLiteral("A1"), QStringLiteral("A2")}, 1, false, true};
    const struct
    {
        const char *what;
        int line; // the line changed, -1 none
        QString printed;
        QString fault;
    } cases[] = {
        {"as printed", -1, {}, {}},
        {"a line's amount left out of \"Toplam\"", 1, QStringLiteral("A2 SOMUN       2 AD  50.00    5  120.00"),
         QStringLiteral("the lines' amounts against \"Toplam\": worked out 220.00, printed 200.00")},
        {"line discounts other than the lines'", 4, QStringLiteral("  16.00"),
         QStringLiteral("the lines' discounts against the line discounts: worked out 15.00, printed 16.00")},
        {"\"Ara Toplam\" other than \"Toplam\" less the line discounts", 5, QStringLiteral("  563,950,615.41"),
         QStringLiteral("\"Toplam\" less the line discounts against \"Ara Toplam\": worked out 185.00, printed "
                        "563,950,615.41")},
        {"a footer discount other than its rate", 6, QStringLiteral("  10 0 0  17.50"),
         QStringLiteral("the footer rates of \"Ara Toplam\" against the footer discounts: worked out 18.50, printed 17.50")},
        {"a VAT line other than its rate of the sub-total", 8, QStringLiteral("  18  30.97"),
         QStringLiteral("the rate of the sub-total against its VAT line: worked out 29.97, printed 30.97")},
        {"a grand total other than the sub-total and the VAT", 11, QStringLiteral("  197.47"),
         QStringLiteral("the sub-total and the declared VAT against the grand total: worked out 196.47, printed 197.47")},
        {"a total missing", 11, QString(), QStringLiteral("7 totals under the lines where the document prints 8")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList printed = page;
        if (c.line >= 0)
            printed[c.line] = c.printed;
        const QStringList faults = chainFaults(printed.join(u'\n'), chain);
        if (c.fault.isEmpty())
            EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
        else
            EXPECT_TRUE(faults.contains(c.fault)) << faults.join(u'\n').toStdString();
    }
}

// ---- The paper's edge ------------------------------------------------------------------------

// An invoice's row stood alone at the detailed report's page foot (after 43 movements), or with
// its line headings and no line (after 42), its lines on the next page: it starts the next page
// with its headings and lines, and nothing goes on as "(Devamı)".
TEST_F(WidestPrintoutsTest, AnInvoiceRowStartsAPageRatherThanStandingAloneAtTheFoot)
{
    for (int a = 0; a < 2; ++a) {
        SCOPED_TRACE(kFootMovements[a]);
        PrintRecorder recorder;
        ASSERT_TRUE(detayyaz(recorder, &db(), detaylistele(db(), footCriteria(a)), footHeader(a)).ok);
        ASSERT_EQ(recorder.documents().size(), 1);
        const auto &pages = recorder.documents().first().pages;
        const auto onPage = [&](qsizetype n, const QString &t) {
            return std::any_of(pages[n].begin(), pages[n].end(),
                               [&](const PrintedItem &i) { return i.text.trimmed() == t; });
        };
        qsizetype at = -1;
        for (qsizetype n = 0; n < pages.size() && at < 0; ++n)
            if (onPage(n, u'S' + footInvoice(a)))
                at = n;
        ASSERT_EQ(at, 1) << "the invoice's row on the second page";
        for (int i = 0; i < kFootLines; ++i)
            EXPECT_TRUE(onPage(at, wideStockCode(i))) << i;
        EXPECT_TRUE(onPage(at, QStringLiteral("Stok Kodu")));
        for (qsizetype n = 0; n < pages.size(); ++n)
            EXPECT_FALSE(onPage(n, QStringLiteral("(Devamı)"))) << n;
    }
}

// The text page kept 66 lines although its layout says 72, so the notes the layout places on
// lines 67 to 71 never printed: the page has the layout's 72 lines and every note on them.
TEST_F(WidestPrintoutsTest, TheTextPageKeepsTheLinesItsLayoutSaysPast66)
{
    writeLayoutRow(db(), QStringLiteral("FD"), filledLayoutValues(true));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rapor.prn"));
    printWideDocumentToTextPage(db(), wideDocument(db(), DocumentKind::SalesInvoice), path);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QStringList lines = fromCodePage1254(f.readAll()).split(QStringLiteral("\r\n"));
    lines.removeLast();
    ASSERT_EQ(lines.size(), 72);
    const auto note = [](int k) { return harfcevir(fullText(kWideWords, k >= 9 ? 60 : 20, k)); };
    const std::pair<int, std::vector<int>> placed[] = {{67, {2, 5}}, {68, {3, 7}}, {69, {8}}, {70, {9}}, {71, {10}}};
    for (const auto &[line, notes] : placed)
        for (int k : notes)
            EXPECT_TRUE(lines[line - 1].contains(note(k))) << line << ": " << lines[line - 1].toStdString();
    if (!qEnvironmentVariableIsEmpty("MELVORK_KEEP_PDF"))
        for (int line = 67; line <= 71; ++line)
            std::cout << line << ": " << lines[line - 1].trimmed().toStdString() << "\n";
}

// The page print pulled a column back onto the paper but dropped a row below the page, and cut a
// text whose column begins right of the paper's edge to nothing: a layout (stored before the
// designer refused such places) with a note on row 80 of an A4 sheet, or at column 130, is
// declined before anything prints, naming the note and its place.
TEST_F(WidestPrintoutsTest, ThePagePrintDeclinesANoteBelowOrRightOfThePaperRatherThanDropIt)
{
    const std::tuple<const char *, double, const char *> places[] = {{"Ack9Sat", 80, "satır 80"},
                                                                     {"Ack9Sut", 130, "sütun 130"}};
    for (const auto &[field, value, named] : places) {
        auto layout = filledLayoutValues(false);
        layout.push_back({QString::fromLatin1(field), value});
        writeLayoutRow(db(), QStringLiteral("FL"), layout);
        PrintRecorder recorder;
        const PrintResult r = printWideDocument(db(), wideDocument(db(), DocumentKind::SalesInvoice), recorder);
        EXPECT_FALSE(r.ok) << field;
        EXPECT_TRUE(r.message.contains(QString::fromUtf8(named))) << r.message.toStdString();
        EXPECT_TRUE(r.message.contains(fullText(kWideWords, 60, 9).left(20))) << r.message.toStdString();
        EXPECT_TRUE(recorder.documents().isEmpty()) << field;
    }
    writeLayoutRow(db(), QStringLiteral("FL"), filledLayoutValues(false));
}
// The text page the same: a note on a line past the layout's page length, or beyond its last
// column, declines the print before rapor.prn is written.
TEST_F(WidestPrintoutsTest, TheTextPageDeclinesANoteOffThePageRatherThanDropIt)
{
    const std::pair<const char *, double> places[] = {{"Ack9Sat", 73}, {"Ack9Sut", 140}};
    for (const auto &[field, value] : places) {
        auto layout = filledLayoutValues(true);
        layout.push_back({QString::fromLatin1(field), value});
        writeLayoutRow(db(), QStringLiteral("FD"), layout);
        QTemporaryDir dir;
        Document doc = wideDocument(db(), DocumentKind::SalesInvoice);
        const PrintResult r = dosfatura(db(), doc, dir.path(), kWideDocumentTime);
        EXPECT_FALSE(r.ok) << field;
        EXPECT_TRUE(r.message.contains(fullText(kWideWords, 60, 9).left(20))) << r.message.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("rapor.prn")))) << field;
    }
    writeLayoutRow(db(), QStringLiteral("FD"), filledLayoutValues(true));
}
// The check itself: a barcode whose bars reach past the paper's right edge and a text whose
// line ends below the printable area are off the paper, though pdftotext reads every digit.
TEST(PrintoutCheck, FindsABarcodeAndATextPastThePrintableArea)
{
    MELVORK_REQUIRE_PDF_TOOLS("pdftotext");
    const QSizeF area = commonPrintableSize(PageSetup());
    Printout p{QStringLiteral("kenar"),
               [&](PrintSurface &s) {
                   if (PrintResult r = s.beginDocument(); !r)
                       return r;
                   s.setFont(QStringLiteral("Code EAN13"), 24);
                   s.printAt(area.width() - 2000, 1000, QStringLiteral("4006381333931"));
                   s.setFont(QStringLiteral("Courier New Tur"), 9);
                   s.printAt(300, area.height() - 100, QStringLiteral("SON"));
                   return s.endDocument();
               },
               {}};
    const QString faults = printoutFaults(p).join(u'\n');
    EXPECT_TRUE(faults.contains(QStringLiteral("barcode \"4006381333931\""))) << faults.toStdString();
    EXPECT_TRUE(faults.contains(QStringLiteral("text \"SON\""))) << faults.toStdString();
}
// ---- end of the paper's edge ----
