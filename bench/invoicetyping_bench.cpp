// The sales invoice window driven by keys, offscreen, as a user types:
//
// 1. A 10-line invoice typed from the number box on: Enter through the header, the customer's
//    code typed, then each line's stock code and quantity typed and the rest of the line taken
//    as proposed by Enter; timed, with the grid's paints counted (goal: no more paints per
//    typed key than the build before, 103 for 109 keys).
// 2. A saved 10-line invoice loaded by its number typed into the number box and Enter; timed,
//    with the grid's paints counted (goal: no more than the build before, one).
// 3. The same invoice opened read-only as a movement list opens it: the window built, the
//    invoice loaded and shown; timed, with the grid's paints counted (information).
//
// The keys go to the widget with the focus as the keyboard sends them, each followed by the
// events it posts. For instruction counts, each measure runs in a function of its own:
//   valgrind --tool=callgrind --toggle-collect='*typeInvoice*' build/bench/invoicetyping_bench 3
//   valgrind --tool=callgrind --toggle-collect='*loadInvoice*' build/bench/invoicetyping_bench 3
//   valgrind --tool=callgrind --toggle-collect='*viewInvoice*' build/bench/invoicetyping_bench 3
//
//   build/bench/invoicetyping_bench [runs]     (default 9 runs each)
#include "platform/numericlocale.h"
#include "benchsupport.h"
#include "data/company.h"
#include "data/recordset.h"
#include "documents/documentswiring.h"
#include "documents/posting.h"
#include "documents/satis.h"
#include "parameters/companyparams.h"
#include "ui/editorgrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

using namespace melvork;

namespace {

constexpr int kLines = 10;
// What the build before met: the grid's paints per typed key, and in the loading.
constexpr double kPaintsPerKeyGoal = 103.0 / 109;
constexpr int kLoadPaintsGoal = 1;
const QString kSaved = QStringLiteral("9000000");

QString stockCode(int i)
{
    return QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
}

// The new company at `folder` given one customer, ten stocks at a price and one saved 10-line
// invoice.
void fillCompany(const QString &folder)
{
    auto db = openCompanyDatabase(folder);
    ensureParameterRow(*db, ParameterWriter::DocumentWindow);
    {
        auto rs = db->openTable(QStringLiteral("cari"));
        rs->addNew();
        rs->setValue(QStringLiteral("kod"), QStringLiteral("C1"));
        rs->setValue(QStringLiteral("adi"), QStringLiteral("MÜŞTERİ"));
        rs->setValue(QStringLiteral("gun"), QStringLiteral("30"));
        rs->update();
    }
    auto rs = db->openTable(QStringLiteral("stok"));
    for (int s = 0; s < kLines; ++s) {
        rs->addNew();
        rs->setValue(QStringLiteral("kod"), stockCode(s));
        rs->setValue(QStringLiteral("adi"), QStringLiteral("STOK %1").arg(s));
        rs->setValue(QStringLiteral("kdv"), 18);
        rs->setValue(QStringLiteral("Akdv"), 18);
        rs->setValue(QStringLiteral("fiy"), 12.5 + s);
        rs->update();
    }
    Document d;
    d.kind = DocumentKind::SalesInvoice;
    d.VatRates = {18, 0, 0, 0, 0};
    d.RowCount = kLines;
    d.clearGrid();
    d.Text1[docbox::Number] = kSaved;
    d.Text1[docbox::Date] = QStringLiteral("05.01.2015");
    d.Text1[docbox::Customer] = QStringLiteral("C1");
    d.fadi = QStringLiteral("MÜŞTERİ");
    d.Text1[docbox::Term] = QStringLiteral("30");
    for (int r = 0; r < kLines; ++r)
        d.flex[size_t(r)] = {stockCode(r), QStringLiteral("STOK"), QStringLiteral("4"), QStringLiteral("10.00"),
                             QStringLiteral("40.00"), {}, {}, {}, QStringLiteral("40.00"), {}};
    d.Text1[docbox::LinesTotal] = QStringLiteral("400.00");
    d.Text1[docbox::GrandTotal] = QStringLiteral("472.00");
    d.Text1[docbox::DeclaredVat] = QStringLiteral("72.00");
    bench::AnswerAlways no(mbr::No);
    evrakkaydet(*db, d, no);
    if (!d.SavedOk) {
        std::fprintf(stderr, "the invoice to load was not saved\n");
        std::exit(2);
    }
}

// Counts the paints of one widget.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The keys sent so far.
int keysSent = 0;

// One key to the widget with the focus, pressed and released, and the events it posted run.
void key(int k, const QString &text = {})
{
    QWidget *w = QApplication::focusWidget();
    if (!w) {
        std::fprintf(stderr, "no widget has the focus\n");
        std::exit(2);
    }
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    if (QWidget *still = QApplication::focusWidget()) {
        QKeyEvent release(QEvent::KeyRelease, k, Qt::NoModifier, text);
        QApplication::sendEvent(still, &release);
    }
    ++keysSent;
    QApplication::processEvents();
}

void enter()
{
    key(Qt::Key_Return, QStringLiteral("\r"));
}

void type(const QString &text)
{
    for (QChar c : text)
        key(c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A + (c.toUpper().unicode() - 'A'), QString(c));
}

bool gridHasFocus(Satis *w)
{
    return QApplication::focusWidget() == w->flex();
}

// Enter until the grid has the focus, at most `most` times.
bool enterToGrid(Satis *w, int most)
{
    for (int i = 0; i < most && !gridHasFocus(w); ++i)
        enter();
    return gridHasFocus(w);
}

Satis *openEntry()
{
    g().formMode = 50;
    g().openedFrom = 0;
    Satis *w = showWindow<Satis>();
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    return w;
}

void closeWindow(Satis *w)
{
    w->close();
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Typed
{
    int keys = 0;
    int paints = 0;
};

// The invoice typed in the open window: the header by Enter with the customer typed, then ten
// lines, each its stock's code and a quantity typed and the rest proposed.
Q_NEVER_INLINE Typed typeInvoice(Satis *w)
{
    PaintCounter counter(w->flex()->viewport());
    const int keys0 = keysSent;
    for (int i = 0; i < 3; ++i)
        enter();
    type(QStringLiteral("C1"));
    if (!enterToGrid(w, 6)) {
        std::fprintf(stderr, "the grid never took the focus\n");
        std::exit(2);
    }
    for (int r = 0; r < kLines; ++r) {
        enter();
        type(stockCode(r));
        enter();
        enter();
        type(QString::number(r + 2));
        enter();
        if (!enterToGrid(w, 6)) {
            std::fprintf(stderr, "line %d did not end in the grid\n", r + 1);
            std::exit(2);
        }
    }
    return {keysSent - keys0, counter.paints};
}

// The saved invoice loaded by its number in the open window's number box.
Q_NEVER_INLINE int loadInvoice(Satis *w)
{
    PaintCounter counter(w->flex()->viewport());
    w->text1(docbox::Number)->setText(kSaved);
    enter();
    return counter.paints;
}

// The saved invoice opened read-only in `w`, its grid painted; the paints of its grid, from
// its first show on.
Q_NEVER_INLINE int viewInvoice(Satis *&w)
{
    w = openDocumentView(50, 1, kSaved, {}, nullptr);
    PaintCounter counter(w->flex()->viewport());
    QApplication::setActiveWindow(w);
    QApplication::processEvents();
    return counter.paints;
}

// The time of `run` in window `w` (made by `run` when none is given); then, untimed, the text of
// its box `box` taken into `shown` and the window closed.
double inWindow(Satis *w, const std::function<void(Satis *&)> &run, int box, QString &shown)
{
    const double s = bench::seconds([&] { run(w); });
    shown = w->text1(box)->text();
    closeWindow(w);
    return s;
}

// Prints "<what>: median <m> ms  (min, max, runs)".
void printTimes(const QString &what, const std::vector<double> &times)
{
    std::printf("%s: median %.1f ms  (min %.1f, max %.1f, %d runs)\n", qPrintable(what), bench::median(times) * 1000,
                *std::min_element(times.begin(), times.end()) * 1000,
                *std::max_element(times.begin(), times.end()) * 1000, int(times.size()));
}

} // namespace

int main(int argc, char **argv)
{
    bench::offscreenQuietly();
    QApplication app(argc, argv);
    melvork::keepNumericLocaleC();
    const int runs = bench::runsArg(argc, argv, 9);
    QTemporaryDir temp;
    const QString root = bench::startBenchRoot(temp.path());
    const QString folder = bench::companyFilledOnce(root, QStringLiteral("INV"), QStringLiteral("company with one saved invoice"),
                                                    fillCompany);
    g().dataFolder = withTrailingSeparator(folder);
    g().companyCode = QStringLiteral("INV");
    g().workingYear = QStringLiteral("2015");
    bench::AnswerAlways yes(mbr::Yes);
    MessageServiceGuard guard(&yes);

    std::vector<double> typing, loading, viewing;
    Typed typed;
    int loadPaints = 0, viewPaints = 0;
    QString linesTotal, loadedTotal, viewedTotal;
    // The first round warms up (fonts, styles); then rounds of the three measures in turn.
    for (int r = 0; r <= runs; ++r) {
        const auto keep = [r](std::vector<double> &into, double s) {
            if (r > 0)
                into.push_back(s);
        };
        keep(typing, inWindow(openEntry(), [&](Satis *&w) { typed = typeInvoice(w); }, docbox::LinesTotal, linesTotal));
        keep(loading, inWindow(openEntry(), [&](Satis *&w) { loadPaints = loadInvoice(w); }, docbox::GrandTotal, loadedTotal));
        keep(viewing, inWindow(nullptr, [&](Satis *&w) { viewPaints = viewInvoice(w); }, docbox::GrandTotal, viewedTotal));
    }
    const double perKey = double(typed.paints) / std::max(1, typed.keys);
    printTimes(QStringLiteral("typing a %1-line invoice (lines total %2)").arg(kLines).arg(linesTotal), typing);
    std::printf("  %d keys, %d grid paints: %.3f paints per key  (goal <= %.3f)%s\n", typed.keys, typed.paints, perKey,
                kPaintsPerKeyGoal, perKey <= kPaintsPerKeyGoal ? "" : "  OVER");
    printTimes(QStringLiteral("loading a %1-line invoice (grand total %2)").arg(kLines).arg(loadedTotal), loading);
    std::printf("  %d grid paints  (goal <= %d)%s\n", loadPaints, kLoadPaintsGoal,
                loadPaints <= kLoadPaintsGoal ? "" : "  OVER");
    printTimes(QStringLiteral("opening it read-only (grand total %1)").arg(viewedTotal), viewing);
    std::printf("  %d grid paints  (information)\n", viewPaints);
    return perKey <= kPaintsPerKeyGoal && loadPaints <= kLoadPaintsGoal ? 0 : 1;
}
