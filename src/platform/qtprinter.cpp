#include "platform/qtprinter.h"

#include "platform/printfonts.h"
#include "platform/printsystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryFile>

namespace melvork {

namespace {

// A thin rule, as the printer drew its lines and boxes.
constexpr double kLineWidthTwips = 10;

// Sets the setup's paper and orientation on the printer: false where it refuses them.
bool setPage(QPrinter &printer, const PageSetup &setup)
{
    return printer.setPageSize(pageSizeOf(setup))
           && printer.setPageOrientation(setup.orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                                        : QPageLayout::Portrait);
}

// The printer's own printable area for its paper, as the Windows printer's origin was, but never
// nearer the sheet's edge than the common margin: a printer that prints to the edge (a PDF
// queue) declares no margin. Where the printer refuses those (a rounding below its own
// margins), its own.
void useOwnMargins(QPrinter &printer)
{
    QPageLayout layout = printer.pageLayout();
    const QMarginsF own = layout.minimumMargins();
    const QPageLayout::Unit units = layout.units();
    layout.setUnits(QPageLayout::Inch);
    if (!printer.setPageMargins(printedMargins(layout.minimumMargins()), QPageLayout::Inch))
        printer.setPageMargins(own, units);
}

// The printable area of the printer's page, in twips: the smaller of its measures in inches and
// in points, as the sheet is (commonPrintableSize).
QSizeF printableTwips(const QPrinter &printer)
{
    const QPageLayout layout = printer.pageLayout();
    return (layout.paintRect(QPageLayout::Inch).size() * kTwipsPerInch)
        .boundedTo(layout.paintRect(QPageLayout::Point).size() * (kTwipsPerInch / 72.0));
}

} // namespace

PrintTarget PrintTarget::fromEnvironment()
{
    const QString pdf = qEnvironmentVariable("MELVORK_PDF");
    return pdf.trimmed().isEmpty() ? systemPrinter() : pdfFile(pdf);
}

QtPrintSurface::QtPrintSurface(const PrintTarget &target) : target_(target) {}

QtPrintSurface::~QtPrintSurface()
{
    if (documentOpen())
        endDocument();
}

QString QtPrintSurface::nextPdfPath() const
{
    QString path = target_.pdfPath;
    if (QFileInfo(path).isDir())
        path = QDir(path).filePath(QStringLiteral("belge.pdf"));
    const QFileInfo info(path);
    if (!info.exists())
        return info.absoluteFilePath();
    const QString suffix = info.suffix().isEmpty() ? QStringLiteral("pdf") : info.suffix();
    for (int n = 2;; ++n) {
        const QString candidate =
            info.dir().filePath(QStringLiteral("%1-%2.%3").arg(info.completeBaseName()).arg(n).arg(suffix));
        if (!QFileInfo::exists(candidate))
            return QFileInfo(candidate).absoluteFilePath();
    }
}

PrintResult QtPrintSurface::startDocument(const PageSetup &setup)
{
    printer_.reset();
    spool_.reset();
    queue_.clear();
    bool ownMargins = false;
    if (target_.kind == PrintTarget::Kind::PdfFile) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        lastOutput_ = nextPdfPath();
        printer_->setOutputFileName(lastOutput_);
    } else {
        // The print system is asked first: a printer that takes no job prints nothing.
        const PrinterAnswer printer = printSystem().defaultPrinter();
        if (!printer.ok())
            return PrintResult::failure(printerRefusalMessage(printer));
        queue_ = printer.printer;
        // The pages are written to a spool file, handed to the print system at the end as one
        // job (a name without ".pdf" keeps the printer's own engine, its paper and margins).
        spool_ = std::make_unique<QTemporaryFile>(QDir(QDir::tempPath()).filePath(QStringLiteral("melvork-yazdir-XXXXXX")));
        if (!spool_->open())
            return PrintResult::failure(
                QStringLiteral("Yazdırma başlatılamadı.\nGeçici dosya yazılamıyor: %1").arg(spool_->errorString()));
        const QPrinterInfo info = QPrinterInfo::printerInfo(queue_);
        if (info.isNull()) {
            // A printer Qt does not see: a PDF with the common margins, as the service takes.
            printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer_->setOutputFormat(QPrinter::PdfFormat);
        } else {
            printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
            printer_->setOutputFormat(QPrinter::NativeFormat);
            ownMargins = true;
        }
        printer_->setOutputFileName(spool_->fileName());
    }
    printer_->setDocName(jobName());
    printer_->setFullPage(false);

    const QString refused = QStringLiteral("Yazıcı bu kağıt boyunu ya da yönünü kabul etmedi.");
    if (!setPage(*printer_, setup))
        return PrintResult::failure(refused);
    // A PDF prints to the sheet's edge: it keeps the common margins.
    if (ownMargins)
        useOwnMargins(*printer_);
    else if (!printer_->setPageMargins(printedMargins(QMarginsF()), QPageLayout::Inch))
        return PrintResult::failure(refused);

    if (!painter_.begin(printer_.get())) {
        const QString where = target_.kind == PrintTarget::Kind::PdfFile
                                  ? QStringLiteral("PDF dosyası yazılamıyor: %1").arg(lastOutput_)
                                  : QStringLiteral("Yazıcı: %1").arg(queue_);
        return PrintResult::failure(QStringLiteral("Yazdırma başlatılamadı.\n%1").arg(where));
    }
    // One unit is one twip from the printable area's origin.
    painter_.scale(printer_->logicalDpiX() / kTwipsPerInch, printer_->logicalDpiY() / kTwipsPerInch);
    painter_.setRenderHint(QPainter::Antialiasing, true);
    return PrintResult::success();
}

QSizeF QtPrintSurface::printableSize() const
{
    if (!printer_)
        return PrintSurface::printableSize();
    return printableTwips(*printer_);
}

QSizeF QtPrintSurface::printableSizeFor(const PageSetup &setup) const
{
    // A PDF keeps the common margins; the system printer tells its own area for the paper.
    if (target_.kind == PrintTarget::Kind::PdfFile)
        return PrintSurface::printableSizeFor(setup);
    const PrinterAnswer asked = printSystem().defaultPrinter();
    const QPrinterInfo info = asked.printer.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(asked.printer);
    if (info.isNull())
        return PrintSurface::printableSizeFor(setup);
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setFullPage(false);
    if (!setPage(printer, setup))
        return PrintSurface::printableSizeFor(setup);
    useOwnMargins(printer);
    return printableTwips(printer);
}

void QtPrintSurface::drawRun(const QString &fontName, double sizePoints, double x, double y,
                             const QString &text)
{
    // The reference font is scaled to the size, so the drawn width is the measured width; its
    // baseline stands one ascent below the top of the text line.
    const double scale = sizePoints * kTwipsPerPoint / kPrintReferencePixels;
    const double ascent = printFontMetrics(fontName, sizePoints).ascent;
    painter_.save();
    painter_.translate(x, y + ascent);
    painter_.scale(scale, scale);
    painter_.setFont(printReferenceFont(fontName));
    painter_.setPen(Qt::black);
    painter_.drawText(QPointF(0, 0), text);
    painter_.restore();
}

void QtPrintSurface::drawText(const TextRun &run)
{
    drawRun(run.fontName, run.fontSize, run.x, run.y, run.text);
}

void QtPrintSurface::drawBarcode(const TextRun &, const Ean13Symbol &symbol)
{
    for (const QRectF &bar : symbol.bars)
        painter_.fillRect(bar, Qt::black);
    for (const Ean13Caption &c : symbol.captions)
        drawRun(symbol.captionFont, symbol.captionSize, c.x, c.y, c.text);
}

void QtPrintSurface::drawLine(const QLineF &line)
{
    painter_.save();
    painter_.setPen(QPen(Qt::black, kLineWidthTwips));
    painter_.drawLine(line);
    painter_.restore();
}

void QtPrintSurface::drawBox(const QRectF &box)
{
    painter_.save();
    painter_.setPen(QPen(Qt::black, kLineWidthTwips));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(box);
    painter_.restore();
}

PrintResult QtPrintSurface::startPage()
{
    if (!printer_ || !printer_->newPage())
        return PrintResult::failure(QStringLiteral("Yazıcıda yeni sayfa açılamadı."));
    return PrintResult::success();
}

PrintResult QtPrintSurface::finishDocument()
{
    const bool ended = painter_.isActive() && painter_.end();
    const bool failed = !ended || !printer_ || printer_->printerState() == QPrinter::Error;
    QList<PrintOption> options;
    if (printer_) {
        // The paper and orientation the pages were laid out on, as the printer names them.
        const QPageLayout layout = printer_->pageLayout();
        options.append({QByteArrayLiteral("media"), layout.pageSize().key().toUtf8()});
        if (layout.orientation() == QPageLayout::Landscape)
            options.append({QByteArrayLiteral("landscape"), QByteArray()});
    }
    printer_.reset();
    const std::unique_ptr<QTemporaryFile> spool = std::move(spool_);
    if (failed)
        return PrintResult::failure(QStringLiteral("Belge yazıcıya gönderilemedi."));
    if (!spool)
        return PrintResult::success();
    // The job is the print system's once it has taken it; a refusal leaves nothing printed.
    const PrinterAnswer queued = printSystem().queueFile(queue_, spool->fileName(), jobName(), options);
    if (!queued.ok())
        return PrintResult::failure(printerRefusalMessage(queued));
    return PrintResult::success();
}

void QtPrintSurface::abandonDocument()
{
    const bool pdf = printer_ && target_.kind == PrintTarget::Kind::PdfFile;
    if (painter_.isActive()) {
        if (printer_)
            printer_->abort();
        painter_.end();
    }
    printer_.reset();
    spool_.reset();
    // A PDF cannot be aborted once begun: the file it wrote goes, so no half document is left.
    if (pdf)
        QFile::remove(lastOutput_);
}

} // namespace melvork
