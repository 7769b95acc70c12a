#pragma once
// The VAT breakdown of a printed document read back from its page laid out as text (the PDF's
// pdftotext -layout lines, or the text page's lines): its rate lines and the VAT total behind
// its label.
// Header-only.
#include "core/genel.h"

#include <QRegularExpression>
#include <QStringList>

namespace melvork::test {

// Every rate line of a printed page, each as "<rate> <VAT>": "<rate> <VAT>" alone on its line at
// the fixed places, "% <rate> KDV......: <VAT>" (page) or "%<rate> Kdv Toplam..: <VAT>" (text
// page) running; their sum; and the VAT total behind its label, "KDV TOPLAMI", "KDV Toplam....:"
// or "Kdv Toplam......:" (the last such line).
struct VatBreakdown
{
    QStringList lines;
    double sum = 0;
    QString total;
};
inline VatBreakdown readVatBreakdown(const QStringList &page)
{
    static const QRegularExpression rateLine(
        QStringLiteral(R"(^\s*(?:%\s?(\d+)\s+(?:KDV\.+|Kdv Toplam\.\.):|(\d+))\s+([\d,]+\.\d\d)\s*$)"));
    static const QRegularExpression totalLine(
        QStringLiteral(R"((?:KDV TOPLAMI|KDV Toplam\.+:|Kdv Toplam\.{6}:)\s+([\d,]+\.\d\d)\s*$)"));
    VatBreakdown out;
    for (const QString &line : page) {
        if (const auto m = rateLine.match(line); m.hasMatch()) {
            const QString rate = m.captured(1).isEmpty() ? m.captured(2) : m.captured(1);
            out.lines << rate + u' ' + m.captured(3);
            out.sum += readAmount(m.captured(3));
        } else if (const auto t = totalLine.match(line); t.hasMatch()) {
            out.total = t.captured(1);
        }
    }
    return out;
}

} // namespace melvork::test
