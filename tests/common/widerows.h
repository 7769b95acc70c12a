#pragma once
// Rows at the widest a file can hold, and a printout read back from its PDF files. A row of
// `fillRows` has every text field at the full width of its field, its names in Turkish capitals;
// the printout tests give the amounts nine digits and a minus sign, so that no printout can
// hold a wider text than the ones it is tested on. `printToPdf` prints through the Qt
// printer to PDF files (one a print document) and tells which texts of a line run into another.
// Header-only, for any test executable that links the data layer and the print surface.
#include "common/pdftools.h"
#include "data/database.h"
#include "data/dates.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "platform/printrecorder.h"
#include "platform/qtprinter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <map>

namespace melvork::test {

// Where a printout is kept as `name`: in the folder MELVORK_KEEP_PDF names, made when it is
// not there yet; empty when the variable is not set, or when the folder cannot be made, which
// is said on the error output.
inline QString keptPrintoutPath(const QString &name)
{
    if (qEnvironmentVariableIsEmpty("MELVORK_KEEP_PDF"))
        return QString();
    const QString folder = qEnvironmentVariable("MELVORK_KEEP_PDF");
    if (!QDir().mkpath(folder)) {
        std::cerr << "MELVORK_KEEP_PDF: the folder " << folder.toStdString() << " cannot be made; "
                  << name.toStdString() << " is not kept\n";
        return QString();
    }
    // A name of the test's own, one file name whatever the test is called.
    QString file = name;
    file.replace(u'/', u'_');
    return QDir(folder).filePath(file);
}

// The test running now, as GoogleTest names it ("Suite.Test", or "Prefix/Suite.Test/Param").
inline QString currentTestName()
{
    const ::testing::TestInfo *t = ::testing::UnitTest::GetInstance()->current_test_info();
    return t ? QString::fromUtf8(t->test_suite_name()) + u'.' + QString::fromUtf8(t->name()) : QString();
}

// Keeps a copy of a printout as `name` in the folder MELVORK_KEEP_PDF names, where it is set,
// so that it can be read and looked at after the run (an older copy of that name replaced).
inline void keepPrintout(const QString &path, const QString &name)
{
    const QString kept = keptPrintoutPath(name);
    if (kept.isEmpty())
        return;
    QFile::remove(kept);
    if (!QFile::copy(path, kept))
        std::cerr << "MELVORK_KEEP_PDF: " << kept.toStdString() << " cannot be written\n";
}

// A text of exactly `size` characters: the words of `base` over and over, ending in the row
// number i + 1 so that no two rows read the same (its last digits in a field narrower than it).
inline QString fullText(const QString &base, int size, int i)
{
    const QString tail = QString::number(i + 1);
    if (tail.size() >= size)
        return tail.right(size);
    QString t;
    while (t.size() < size)
        t += base;
    t = t.left(std::max(0, size - int(tail.size()))).trimmed();
    while (t.size() + tail.size() < size)
        t += u'X';
    return t + tail;
}

// Words for names (Turkish capitals) and for descriptions.
inline const QString kWideNames = QStringLiteral("ÖZGÜR ÇAĞDAŞ MAKİNA SANAYİ VE TİCARET LİMİTED ŞİRKETİ ");
inline const QString kWideWords = QStringLiteral("Şubat Ödemesi Güncel Hesap Çıkışı İçin Açıklama ");

// A name of `size` characters in capitals, the i-th of its kind.
inline QString wideName(int size, int i)
{
    return fullText(kWideNames, size, i);
}

// The codes of the i-th card at the full width of their fields, in Turkish capitals.
inline QString wideAccountCode(int i) // "MÜŞTERİ001", 10 characters
{
    return QStringLiteral("MÜŞTERİ%1").arg(i + 1, 3, 10, QLatin1Char('0'));
}
inline QString wideStockCode(int i) // "ÜRÜN-KODU-00001", 15 characters
{
    return QStringLiteral("ÜRÜN-KODU-%1").arg(i + 1, 5, 10, QLatin1Char('0'));
}

// ---- The widest codes and numbers of the table of printouts (tests/printouts) -------------
// Eight cards of each kind, "MÜŞTERİ001" ... "MÜŞTERİ008" and "ÜRÜN-KODU-00001" ...
// "ÜRÜN-KODU-00008", and numbers as long as their fields: ten digits for document, note and
// cheque numbers, nine where a file holds nine (receipts, bordros, invoices).
inline constexpr int kWideCards = 8;

// The i-th document (or note, sale, bordro) number of `digits` digits: "7000000001" ...
inline QString wideDocumentNumber(int i, int digits = 10)
{
    return QString::number(7 * qint64(std::pow(10, digits - 1)) + i + 1);
}

// The i-th cheque number of ten digits: "4000000001" ...
inline QString wideChequeNumber(int i)
{
    return QString::number(4000000001LL + i);
}
// ---- end of the table's codes and numbers ------------------------------------------------

// The i-th of the largest amounts: nine digits before the point, every other one negative.
inline double wideAmount(int i)
{
    return (i % 2 ? -1 : 1) * (999999999.99 - 111111111.11 * (i % 8));
}

using RowValues = std::map<QString, Value>;

// What a filled row holds where its own setter says nothing: the amount and the date of row i.
struct RowFill
{
    std::function<double(int)> amount;
    std::function<QDate(int)> day;
    QString words = kWideWords;
};

// Adds `rows` rows to the table of `decl`: every field of its declaration gets a value of its type
// (texts at the full width of their field, the fill's amounts and dates), then `set` puts the
// row's own values (its codes, and whatever must agree with other files).
inline void fillRows(Database &db, const TableDecl &decl, int rows, const RowFill &fill,
                     const std::function<void(int, RowValues &)> &set)
{
    auto rs = db.openTable(decl.name);
    for (int i = 0; i < rows; ++i) {
        RowValues row;
        for (const FieldDecl &f : decl.fields) {
            switch (f.type) {
            case FieldType::Text: row[f.name] = fullText(fill.words, f.size, i); break;
            case FieldType::Double: row[f.name] = fill.amount(i); break;
            case FieldType::Date: row[f.name] = dateSerial(fill.day(i)); break;
            case FieldType::Byte: row[f.name] = 18; break;
            case FieldType::Integer: row[f.name] = 12 + i; break;
            case FieldType::Long: row[f.name] = i + 1; break;
            }
        }
        set(i, row);
        rs->addNew();
        for (const auto &[field, value] : row)
            rs->setValue(field, value);
        rs->update();
    }
}

// The same for a table of the company database, by its name.
inline void fillRows(Database &db, const QString &table, int rows, const RowFill &fill,
                     const std::function<void(int, RowValues &)> &set)
{
    fillRows(db, *companyTable(table), rows, fill, set);
}

// A day of the year `year` for row i, in every month.
inline QDate wideDay(int year, int i)
{
    return QDate(year, 1 + i % 12, 1 + i % 28);
}

// Rows of nine-digit amounts, never negative, on days of `year`.
inline RowFill positiveWideFill(int year)
{
    return RowFill{[](int i) { return std::abs(wideAmount(i)); }, [year](int i) { return wideDay(year, i); }};
}

// `accounts` customer cards at their widest: codes of 10 characters and names of 40.
inline void fillWideAccounts(Database &db, int accounts, const RowFill &fill)
{
    fillRows(db, QStringLiteral("cari"), accounts, fill, [](int i, RowValues &r) {
        r["kod"] = wideAccountCode(i);
        r["adi"] = wideName(40, i);
        r["drm"] = QStringLiteral("2");
    });
}

// A printout printed to PDF and read back: its words; the words of a line that stand closer
// than most of a blank (PdfText::crowded); the words of the texts the printout printed; the
// words that are no word of any of them, two texts run together or printed over each other so
// closely that the PDF reads them as one, or a text cut off at the sheet's edge; its text laid
// out as on the page; the texts the printout printed, as it gave them.
struct PrintedPdf
{
    PdfText text;
    QStringList crowded;
    QSet<QString> printedWords;
    QStringList printedTexts;
    QStringList runTogether;
    QString layout;
    bool printed = false;
    QVector<PrintedDocument> recorded; // the same print on a recorder
};

// Prints through `print` on the Qt printer into PDF files of an empty folder (a further print
// document goes to a further file) and reads every file back, in the order printed; prints it
// once more on a recorder for the words of its texts. `name` names the printout among the
// test's files kept by MELVORK_KEEP_PDF.
inline PrintedPdf printToPdf(const std::function<PrintResult(PrintSurface &)> &print, double minGap = kMostOfABlank,
                             const QString &name = QString())
{
    PrintedPdf out;
    QSet<QString> &printedWords = out.printedWords;
    {
        PrintRecorder recorder;
        print(recorder);
        out.recorded = recorder.documents();
        for (const PrintedDocument &d : recorder.documents())
            for (const auto &page : d.pages)
                for (const PrintedItem &i : page) {
                    // A barcode prints the digits of its captions under its bars.
                    QStringList texts{i.text};
                    if (i.kind == PrintedItem::Kind::Barcode) {
                        texts.clear();
                        for (const Ean13Caption &c : i.symbol.captions)
                            texts << c.text;
                    }
                    out.printedTexts += texts;
                    for (const QString &t : texts)
                        for (const QString &w : t.split(u' ', Qt::SkipEmptyParts))
                            printedWords.insert(w);
                }
    }
    QTemporaryDir dir;
    {
        QtPrintSurface pdf(PrintTarget::pdfFile(dir.filePath(QStringLiteral("printout.pdf"))));
        out.printed = print(pdf).ok;
    }
    QStringList files = QDir(dir.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    // printout.pdf, then printout-2.pdf, printout-3.pdf ...
    std::sort(files.begin(), files.end(), [](const QString &a, const QString &b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    for (const QString &f : files) {
        const QString path = dir.filePath(f);
        const PdfText one = readPdf(path);
        out.crowded += one.crowded(minGap);
        const int pagesBefore = int(out.text.pages.size());
        out.text.pages += one.pages;
        for (PdfWord w : one.words) {
            if (!printedWords.contains(w.text))
                out.runTogether << w.text;
            w.page += pagesBefore;
            out.text.words.append(w);
        }
        out.layout += pdfLayoutText(path);
        // Named after the test and the printout: "Suite.Test, name.pdf", "... name-2.pdf" for
        // the next print document.
        QString kept = currentTestName();
        if (!name.isEmpty())
            kept += (kept.isEmpty() ? QString() : QStringLiteral(", ")) + name;
        keepPrintout(path, kept + f.mid(QStringLiteral("printout").size()));
    }
    return out;
}

} // namespace melvork::test
