#pragma once
// Tests that read a printout back through the PDF tools of poppler-utils (pdftotext, pdftoppm,
// pdfinfo). In CI (the environment variable CI set) a missing tool fails the test, so that a
// build machine without them cannot pass it unseen; elsewhere the test is skipped and says which
// tools are missing. The words of a PDF with their boxes (pdftotext -bbox) show where each text
// landed and whether two texts print over each other.
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QStandardPaths>
#include <QStringList>
#include <QVector>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <initializer_list>

namespace melvork::test {

// The tools of `names` that are not on the PATH, joined by ", "; empty when all are there.
inline QString missingTools(std::initializer_list<const char *> names)
{
    QStringList missing;
    for (const char *name : names)
        if (QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty())
            missing << QString::fromLatin1(name);
    return missing.join(QStringLiteral(", "));
}

// True on a CI machine.
inline bool runsInCi()
{
    return !qEnvironmentVariableIsEmpty("CI");
}

// Most of a blank of the 9-point fixed-pitch font the reports print in (5.4 points): the least
// room two texts of one line keep between them to read as two.
inline constexpr double kMostOfABlank = 4.5;

// One word of a PDF page: its box in points from the page's top-left corner.
struct PdfWord
{
    int page = 0; // from 1
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};

struct PdfText
{
    QVector<QSizeF> pages; // points
    QVector<PdfWord> words;

    // The first word reading exactly `text` (on `page` when given), or nullptr.
    const PdfWord *find(const QString &text, int page = -1) const
    {
        for (const PdfWord &w : words)
            if (w.text == text && (page < 0 || w.page == page))
                return &w;
        return nullptr;
    }

    // The words of one printed line (their tops within half a line of each other) that cover
    // one another or stand closer than `minGap` points: two texts printed over each other, or
    // run together without a blank between. Each pair as "<first> / <second>"; none on a page
    // whose texts all stand apart. A blank of a 9-point fixed-pitch font is 5.4 points.
    QStringList crowded(double minGap) const
    {
        QStringList out;
        for (qsizetype i = 0; i < words.size(); ++i)
            for (qsizetype j = i + 1; j < words.size(); ++j) {
                const PdfWord &a = words[i], &b = words[j];
                const double height = std::min(a.yMax - a.yMin, b.yMax - b.yMin);
                if (a.page == b.page && std::abs(a.yMin - b.yMin) < height / 2 && a.xMin < b.xMax + minGap
                    && b.xMin < a.xMax + minGap)
                    out << a.text + QStringLiteral(" / ") + b.text;
            }
        return out;
    }
};

inline QString unescapePdfText(QString s)
{
    s.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    s.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    s.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    s.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    s.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return s;
}

// The standard output of a PDF tool run on its arguments; empty when it fails.
inline QString runPdfTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The words of a PDF with their boxes (pdftotext -bbox).
inline PdfText readPdf(const QString &pdf)
{
    PdfText out;
    const QString html = runPdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression tag(QStringLiteral(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            out.pages.append(QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble()));
            continue;
        }
        out.words.append(PdfWord{int(out.pages.size()), m.captured(3).toDouble(), m.captured(4).toDouble(),
                                 m.captured(5).toDouble(), m.captured(6).toDouble(), unescapePdfText(m.captured(7))});
    }
    return out;
}

// The text of a PDF laid out as on the page (pdftotext -layout): one line a printed line, the
// pages parted by form feeds.
inline QString pdfLayoutText(const QString &pdf)
{
    return runPdfTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

} // namespace melvork::test

// In a test body or SetUp: fails in CI, else skips, when a PDF tool of the list is missing.
#define MELVORK_REQUIRE_PDF_TOOLS(...)                                                                \
    do {                                                                                              \
        const QString missingPdfTools = ::melvork::test::missingTools({__VA_ARGS__});                 \
        if (!missingPdfTools.isEmpty()) {                                                             \
            if (::melvork::test::runsInCi())                                                          \
                FAIL() << "poppler-utils (" << missingPdfTools.toStdString()                          \
                       << ") is not installed; in CI this test must run";                             \
            GTEST_SKIP() << "poppler-utils (" << missingPdfTools.toStdString() << ") is not installed"; \
        }                                                                                             \
    } while (false)
