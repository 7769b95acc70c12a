#pragma once
// Tests that read a printout back through the PDF tools of poppler-utils (pdftotext, pdftoppm,
// pdfinfo). In CI (the environment variable CI set) a missing tool fails the test, so that a
// build machine without them cannot pass it unseen; elsewhere the test is skipped and says which
// tools are missing.
#include <QStandardPaths>
#include <QStringList>

#include <gtest/gtest.h>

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
