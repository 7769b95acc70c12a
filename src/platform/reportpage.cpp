#include "platform/reportpage.h"

#include "platform/printfonts.h"

#include <algorithm>

namespace melvork {

ReportPage::ReportPage(PrintSurface &surface, ReportPageLayout layout, Hook header, Hook totals)
    : surface_(surface), layout_(std::move(layout)), header_(std::move(header)), totals_(std::move(totals))
{
}

void ReportPage::keep(const PrintResult &r)
{
    if (result_.ok && !r.ok)
        result_ = r;
}

void ReportPage::startDocument()
{
    keep(surface_.beginDocument(layout_.setup));
}

void ReportPage::begin()
{
    line_ = 0;
    page_ = 1;
    result_ = PrintResult::success();
    surface_.setFont(layout_.fontName, layout_.fontSize);
    startDocument();
    if (header_)
        header_(*this);
}

double ReportPage::nextLine()
{
    ++line_;
    return lineY();
}

void ReportPage::breakPage()
{
    if (totals_)
        totals_(*this);
    if (layout_.documentPerPage) {
        keep(surface_.endDocument());
        // A printer that failed gets no further document: the print ends there.
        if (result_.ok)
            startDocument();
    } else {
        keep(surface_.newPage());
    }
    line_ = 0;
    ++page_;
    if (!result_.ok)
        return;
    surface_.setFontSize(layout_.fontSize);
    if (header_)
        header_(*this);
}

void ReportPage::finish()
{
    if (!result_.ok) {
        if (surface_.documentOpen())
            surface_.endDocument();
        return;
    }
    if (totals_)
        totals_(*this);
    keep(surface_.endDocument());
}

void ReportPage::text(double x, double y, const QString &t)
{
    if (result_.ok)
        surface_.printAt(x, y, t);
}

void ReportPage::textBefore(double x, double next, double y, const QString &t)
{
    if (result_.ok)
        surface_.printAt(x, y, fitted(t, next - x - surface_.textWidth(QStringLiteral(" "))));
}

void ReportPage::right(double x, double y, int chars, const QString &t)
{
    if (!result_.ok)
        return;
    const double edge = x + surface_.textWidth(QString(chars, QLatin1Char(' ')));
    surface_.printAt(edge - surface_.textWidth(t), y, t);
}

void ReportPage::cell(const ReportColumn &c, double y, const QString &t)
{
    if (c.width > 0)
        right(c.x, y, c.width, t);
    else
        text(c.x, y, t);
}

void ReportPage::headings(const QList<ReportColumn> &cols, double y)
{
    for (const ReportColumn &c : cols)
        text(c.x, y, c.heading);
}

void ReportPage::rules(const QList<ReportColumn> &cols, double y)
{
    for (const ReportColumn &c : cols)
        text(c.x, y, QString(c.rule, QLatin1Char('-')));
}

QString ReportPage::cut(const QString &t, int n)
{
    if (t.size() <= n)
        return t;
    if (n > 0 && t.at(n - 1).isHighSurrogate())
        --n;
    return t.left(n);
}

QString ReportPage::fitted(const QString &t, double room) const
{
    return fittedText(surface_, t, room);
}

QList<ReportColumn> ReportPage::widened(QList<ReportColumn> cols, const QList<int> &chars, double gap, double points) const
{
    // Measured in the font the columns' lines are printed in.
    const double blank = printTextWidth(layout_.fontName, points > 0 ? points : layout_.fontSize, QStringLiteral(" "));
    double nextLeft = 0;
    for (qsizetype i = cols.size() - 1; i >= 0; --i) {
        ReportColumn &c = cols[i];
        const int width = std::max(c.width, int(chars.value(i)));
        double rightEdge = c.x + c.width * blank;
        if (i + 1 < cols.size())
            rightEdge = std::min(rightEdge, nextLeft - gap);
        c.x = rightEdge - width * blank;
        if (width > c.width) {
            if (c.heading.size() == c.width)
                c.heading = c.heading.rightJustified(width, u' ');
            c.rule = std::max(c.rule, width);
            c.width = width;
        }
        nextLeft = c.x;
    }
    return cols;
}

QList<ReportColumn> ReportPage::shiftedBefore(QList<ReportColumn> cols, double next, double points) const
{
    const double blank = printTextWidth(layout_.fontName, points > 0 ? points : layout_.fontSize, QStringLiteral(" "));
    for (qsizetype i = cols.size() - 1; i >= 0; --i) {
        ReportColumn &c = cols[i];
        c.x = std::min(c.x, next - blank - c.rule * blank);
        next = c.x;
    }
    return cols;
}

} // namespace melvork
