/*
 * Stores print calls as data: a list of documents, each holding pages, each holding items.
 * Starting a document adds it with one empty page, and the draw calls then append to the last page
 * of the last document, so a successful start must come before them. The queries walk the same
 * lists in printing order.
 */
#include "platform/printrecorder.h"

#include <utility>

namespace melvork {

int PrintRecorder::jobCount() const
{
    int n = 0;
    for (const PrintedDocument &d : documents_)
        n += d.ended ? 1 : 0;
    return n;
}

QVector<PrintedItem> PrintRecorder::textItems() const
{
    QVector<PrintedItem> items;
    for (const PrintedDocument &d : documents_)
        for (const auto &page : d.pages)
            for (const PrintedItem &i : page)
                if (i.kind == PrintedItem::Kind::Text)
                    items.append(i);
    return items;
}

// The pointer leads into the recorder's own lists, so it holds only until more is recorded or
// clear() is called.
const PrintedItem *PrintRecorder::findText(const QString &text) const
{
    for (const PrintedDocument &d : documents_)
        for (const auto &page : d.pages)
            for (const PrintedItem &i : page)
                if (i.kind == PrintedItem::Kind::Text && i.text == text)
                    return &i;
    return nullptr;
}

// The message doubles as the flag: an empty one arms nothing.
void PrintRecorder::failNextBegin(const QString &message)
{
    beginFailure_ = message;
}

void PrintRecorder::failNextEnd(const QString &message)
{
    endFailure_ = message;
}

PrintResult PrintRecorder::startDocument(const PageSetup &setup)
{
    // std::exchange empties the message as it is handed over, so one start fails and the next goes
    // through. No document is added on failure.
    if (!beginFailure_.isEmpty())
        return PrintResult::failure(std::exchange(beginFailure_, QString()));
    PrintedDocument d;
    d.setup = setup;
    d.jobName = jobName();
    // The first page is made here; startPage() adds only the later ones.
    d.pages.append(QVector<PrintedItem>());
    documents_.append(d);
    return PrintResult::success();
}

// Font and orientation are copied at the moment of drawing, so later changes leave recorded items
// as they were.
PrintedItem PrintRecorder::item(PrintedItem::Kind kind) const
{
    PrintedItem i;
    i.kind = kind;
    i.fontName = fontName();
    i.fontSize = fontSize();
    i.orientation = pageSetup().orientation;
    return i;
}

void PrintRecorder::add(const PrintedItem &item)
{
    documents_.last().pages.last().append(item);
}

void PrintRecorder::drawText(const TextRun &run)
{
    PrintedItem i = item(PrintedItem::Kind::Text);
    i.x = run.x;
    i.y = run.y;
    i.text = run.text;
    i.width = textWidth(run.text);
    add(i);
}

void PrintRecorder::drawBarcode(const TextRun &run, const Ean13Symbol &symbol)
{
    PrintedItem i = item(PrintedItem::Kind::Barcode);
    i.x = run.x;
    i.y = run.y;
    i.text = run.text;
    // The width comes from the symbol's bounds, not from measuring the text as drawText() does.
    i.width = symbol.bounds.width();
    i.symbol = symbol;
    add(i);
}

void PrintRecorder::drawLine(const QLineF &line)
{
    PrintedItem i = item(PrintedItem::Kind::Line);
    i.x = line.x1();
    i.y = line.y1();
    i.x2 = line.x2();
    i.y2 = line.y2();
    add(i);
}

void PrintRecorder::drawBox(const QRectF &box)
{
    PrintedItem i = item(PrintedItem::Kind::Box);
    i.x = box.left();
    i.y = box.top();
    i.x2 = box.right();
    i.y2 = box.bottom();
    add(i);
}

PrintResult PrintRecorder::startPage()
{
    documents_.last().pages.append(QVector<PrintedItem>());
    return PrintResult::success();
}

PrintResult PrintRecorder::finishDocument()
{
    // Returning before the flag is set keeps the document out of jobCount().
    if (!endFailure_.isEmpty())
        return PrintResult::failure(std::exchange(endFailure_, QString()));
    documents_.last().ended = true;
    return PrintResult::success();
}

void PrintRecorder::abandonDocument()
{
    // A document that failed to begin was never added; one that failed to end stays recorded
    // as not ended, which is how tests see that no job went out.
}

} // namespace melvork
