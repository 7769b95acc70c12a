#pragma once
// The print surface on Qt printing: the system's default printer through CUPS, or a PDF file, so
// that a user without a printer still gets the document. For the printer the print system
// (printsystem.h) is asked before a document begins whether its default printer takes jobs, and
// the document's pages are handed to it as one job named after what it prints when it ends;
// either refusal is the failure the user is shown.
#include "platform/printsurface.h"

#include <QPainter>
#include <QString>

#include <memory>

class QPrinter;
class QTemporaryFile;

namespace melvork {

// Where the Qt surface sends its documents.
struct PrintTarget
{
    enum class Kind { SystemPrinter, PdfFile };
    Kind kind = Kind::SystemPrinter;
    // PDF target: the file of the documents. Each document is one file: this path, or, when a
    // file of that name is there already, the first free "<name>-2.pdf", "<name>-3.pdf" ... so
    // no document overwrites another. A path naming a folder puts "belge.pdf" (and its
    // numbered followers) into that folder.
    QString pdfPath;

    static PrintTarget systemPrinter() { return {}; }
    static PrintTarget pdfFile(const QString &path) { return {Kind::PdfFile, path}; }
    // MELVORK_PDF set and not empty: a PDF target with that path; otherwise the system printer.
    static PrintTarget fromEnvironment();
};

class QtPrintSurface : public PrintSurface
{
public:
    explicit QtPrintSurface(const PrintTarget &target = PrintTarget::fromEnvironment());
    ~QtPrintSurface() override;

    const PrintTarget &target() const { return target_; }
    void setTarget(const PrintTarget &target) { target_ = target; }
    // The PDF file that the last document begun went to (PDF target only).
    const QString &lastOutputPath() const { return lastOutput_; }

    // On a PDF the printable area starts this far from each edge of the sheet, as on a common
    // laser printer, so layouts land on the PDF page where they land on paper: a PDF prints to
    // the edge, so it takes the common margins (printedMargins). A real printer reports its own
    // printable area, within the same margins at least.
    static constexpr double kPdfMarginInches = kCommonMarginInches;

    QSizeF printableSize() const override;
    QSizeF printableSizeFor(const PageSetup &setup) const override;

protected:
    PrintResult startDocument(const PageSetup &setup) override;
    void drawText(const TextRun &run) override;
    void drawBarcode(const TextRun &run, const Ean13Symbol &symbol) override;
    void drawLine(const QLineF &line) override;
    void drawBox(const QRectF &box) override;
    PrintResult startPage() override;
    PrintResult finishDocument() override;
    void abandonDocument() override;

private:
    void drawRun(const QString &fontName, double sizePoints, double x, double y, const QString &text);
    QString nextPdfPath() const;

    PrintTarget target_;
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QString lastOutput_;
    // System printer: the print system's printer of the open document and the file its pages are
    // written to before they are handed over.
    QString queue_;
    std::unique_ptr<QTemporaryFile> spool_;
};

} // namespace melvork
