#pragma once
// A print surface that keeps what was printed instead of printing it, for tests: the documents,
// their pages and every item with its font, size, orientation, position and text.
#include "platform/printsurface.h"

#include <QVector>

namespace melvork {

struct PrintedItem
{
    enum class Kind { Text, Barcode, Line, Box };
    Kind kind = Kind::Text;
    QString fontName;
    double fontSize = 0;
    PageOrientation orientation = PageOrientation::Portrait;
    double x = 0;  // text: left edge; line and box: first corner
    double y = 0;  // text: top of the text line
    double x2 = 0; // line and box: second corner
    double y2 = 0;
    QString text;       // text as printed; barcode: the text given in the barcode font
    double width = 0;   // text and barcode: measured width, twips
    Ean13Symbol symbol; // barcode only
};

struct PrintedDocument
{
    PageSetup setup;
    QString jobName; // the name the printer's queue shows
    QVector<QVector<PrintedItem>> pages;
    bool ended = false; // ended documents are the jobs handed to the printer
};

class PrintRecorder : public PrintSurface
{
public:
    const QVector<PrintedDocument> &documents() const { return documents_; }
    // Documents ended, i.e. print jobs.
    int jobCount() const;
    void clear() { documents_.clear(); }

    // All text items of every document, in printing order.
    QVector<PrintedItem> textItems() const;
    // The first text item with exactly this text, or nullptr.
    const PrintedItem *findText(const QString &text) const;

    // The next begin, or the next end, of a document fails with this message.
    void failNextBegin(const QString &message = QStringLiteral("Yazıcı hazır değil."));
    void failNextEnd(const QString &message = QStringLiteral("Belge yazıcıya gönderilemedi."));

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
    PrintedItem item(PrintedItem::Kind kind) const;
    void add(const PrintedItem &item);

    QVector<PrintedDocument> documents_;
    QString beginFailure_;
    QString endFailure_;
};

} // namespace melvork
