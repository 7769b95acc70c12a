#include "common/qtprint.h"
#include "common/fifo.h"
#include "common/formularesults.h"
#include "common/smallworkbook.h"
#include "platform/installpaths.h"
#include "platform/workbook.h"
#include "platform/xlstext.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QtEndian>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

using namespace melvork;

namespace {

// Writes a workbook with xlwt: `body` is Python that fills the xlwt.Workbook `wb` (datetime is
// imported). Returns the path of the written file, or "" after a recorded failure.
QString writeWorkbook(const QTemporaryDir &dir, const QString &name, const QString &body)
{
    const QString out = dir.filePath(name);
    const QString script = QStringLiteral("import sys, datetime, xlwt\n"
                                          "wb = xlwt.Workbook(encoding='utf-8')\n")
                           + body + QStringLiteral("\nwb.save(sys.argv[1])\n");
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, out});
    if (!python.waitForFinished(60000) || python.exitStatus() != QProcess::NormalExit
        || python.exitCode() != 0) {
        ADD_FAILURE() << "xlwt could not write " << name.toStdString() << ": "
                      << python.readAllStandardError().toStdString()
                      << python.errorString().toStdString();
        return QString();
    }
    return out;
}

QString writeBytes(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString out = dir.filePath(name);
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << out.toStdString();
    return out;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList rowTexts(const WorkbookSheet &sheet, int row, int columns)
{
    QStringList texts;
    for (int c = 1; c <= columns; ++c)
        texts << sheet.text(row, c);
    return texts;
}

class WorkbookTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QTemporaryDir dir;
};

} // namespace

TEST(WorkbookNumberText, PlainFormWithFifteenDigits)
{
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {12.0, "12"},
        {-3.0, "-3"},
        {12.5, "12.5"},
        {-0.1, "-0.1"},
        {0.1 * 3, "0.3"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {1e-7, "0.0000001"},
        {5321234567.0, "5321234567"},
        {8690000000001.0, "8690000000001"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1000000000000000"},
        {1e20, "100000000000000000000"},
        {1234567.891, "1234567.891"},
        {9999999999999.99, "9999999999999.99"},
        {99999999999999.99, "100000000000000"}, // 16 digits round to 15, as Excel shows it
    };
    for (const auto &c : cases)
        EXPECT_EQ(workbookNumberText(c.value), QString::fromLatin1(c.text)) << c.value;
    EXPECT_EQ(workbookNumberText(std::nan("")), QString());
}

TEST_F(WorkbookTest, ReadsValuesAsTheyWereShown)
{
    const QString path = writeWorkbook(dir, QStringLiteral("values.xls"), QStringLiteral(R"(
ws = wb.add_sheet('Değerler')
ws.write(0, 0, 'Müşteri Ünvanı'); ws.write(0, 1, 'ığüşöçİĞÜŞÖÇ'); ws.write(0, 2, '  boşluklu  ')
ws.write(1, 0, 12); ws.write(1, 1, 12.0); ws.write(1, 2, 12.5); ws.write(1, 3, -0.1)
ws.write(1, 4, 5321234567); ws.write(1, 5, 8690000000001); ws.write(1, 6, 1e20); ws.write(1, 7, 1/3.0)
d = xlwt.easyxf(num_format_str='dd.mm.yyyy')
dt = xlwt.easyxf(num_format_str='dd.mm.yyyy hh:mm:ss')
ws.write(2, 0, datetime.date(2015, 3, 7), d)
ws.write(2, 1, datetime.datetime(2015, 12, 31, 14, 30, 5), dt)
ws.write(2, 2, datetime.datetime(2015, 1, 2, 0, 0, 0), dt)
ws.write(2, 3, datetime.time(9, 5), xlwt.easyxf(num_format_str='hh:mm'))
ws.write(2, 4, 0.18, xlwt.easyxf(num_format_str='0%'))
ws.write(2, 5, '001')
)"));
    ASSERT_FALSE(path.isEmpty());

    Workbook book;
    QString error;
    ASSERT_TRUE(book.open(path, &error)) << error.toStdString();
    EXPECT_EQ(book.lastError(), WorkbookError::None);
    EXPECT_EQ(book.path(), path);
    ASSERT_EQ(book.sheetCount(), 1);
    const WorkbookSheet sheet = book.sheet(1, &error);
    ASSERT_TRUE(sheet.isValid()) << error.toStdString();
    EXPECT_EQ(sheet.name(), QStringLiteral("Değerler"));
    EXPECT_EQ(sheet.position(), 1);
    EXPECT_EQ(sheet.usedRowCount(), 3);
    EXPECT_EQ(sheet.usedColumnCount(), 8);

    EXPECT_EQ(rowTexts(sheet, 1, 3),
              (QStringList{QStringLiteral("Müşteri Ünvanı"), QStringLiteral("ığüşöçİĞÜŞÖÇ"),
                           QStringLiteral("  boşluklu  ")}));
    EXPECT_EQ(rowTexts(sheet, 2, 8),
              (QStringList{"12", "12", "12.5", "-0.1", "5321234567", "8690000000001",
                           "100000000000000000000", "0.333333333333333"}));
    EXPECT_EQ(rowTexts(sheet, 3, 6),
              (QStringList{"07.03.2015", "31.12.2015 14:30:05", "02.01.2015", "09:05:00", "0.18",
                           "001"}));

    const WorkbookCell number = sheet.cell(2, 3);
    EXPECT_EQ(number.kind, WorkbookCellKind::Number);
    EXPECT_DOUBLE_EQ(number.number, 12.5);
    EXPECT_EQ(sheet.cell(3, 1).kind, WorkbookCellKind::Date);
    EXPECT_EQ(sheet.cell(3, 2).kind, WorkbookCellKind::DateTime);
    EXPECT_EQ(sheet.cell(3, 4).kind, WorkbookCellKind::Time);
    EXPECT_EQ(sheet.cell(3, 6).kind, WorkbookCellKind::Text);
}

// A number cell holding NaN or an infinity read as an empty text, an error cell as the number 1
// (as TRUE) and a formula whose result was an error as an empty cell: a cell that holds no value
// reads as the error Turkish Excel shows, on every sheet, while booleans stay the numbers 1
// and 0.
TEST_F(WorkbookTest, ACellHoldingNoNumberReadAsEmptyOrAsOne)
{
    const QString path = writeWorkbook(dir, QStringLiteral("errors.xls"), QStringLiteral(R"(
first = wb.add_sheet('Bir')
first.write(0, 0, 'Başlık')
ws = wb.add_sheet('İki')
ws.write(0, 0, float('nan')); ws.write(0, 1, float('inf')); ws.write(0, 2, float('-inf')); ws.write(0, 3, 2.5)
for c, e in enumerate([0x00, 0x07, 0x0F, 0x17, 0x1D, 0x24, 0x2A]):
    ws.row(1).set_cell_error(c, e)
ws.row(2).set_cell_boolean(0, True); ws.row(2).set_cell_boolean(1, False)
ws.row(2).set_cell_error(2, '#DIV/0!'); ws.write(2, 3, 1)
# Formulas whose last result was #YOK (an error) and 6 (no error): xlwt writes no result, so the
# first one's is patched in.
ws.write(3, 0, xlwt.Formula('1/0')); ws.write(3, 1, xlwt.Formula('2*3'))
import io
save = wb.save
def patched(path):
    buf = io.BytesIO()
    save(buf)
    data = buf.getvalue()
    noResult = b'\x03\x00\x00\x00\x00\x00\xff\xff'
    assert data.count(noResult) == 2
    open(path, 'wb').write(data.replace(noResult, b'\x02\x00\x2a\x00\x00\x00\xff\xff', 1))
wb.save = patched
)"));
    ASSERT_FALSE(path.isEmpty());
    Workbook book;
    QString error;
    ASSERT_TRUE(book.open(path, &error)) << error.toStdString();
    const WorkbookSheet sheet = book.sheet(2, &error);
    ASSERT_TRUE(sheet.isValid()) << error.toStdString();
    EXPECT_EQ(rowTexts(sheet, 1, 4), (QStringList{"#SAYI!", "#SAYI!", "#SAYI!", "2.5"}));
    EXPECT_EQ(rowTexts(sheet, 2, 7),
              (QStringList{"#BOŞ!", "#SAYI/0!", "#DEĞER!", "#BAŞV!", "#AD?", "#SAYI!", "#YOK"}));
    EXPECT_EQ(rowTexts(sheet, 3, 4), (QStringList{"1", "0", "#SAYI/0!", "1"}));
    EXPECT_EQ(rowTexts(sheet, 4, 2), (QStringList{"#YOK", ""})) << "xlwt's result, the empty text";
    for (const auto &[row, column] : {std::pair{1, 1}, std::pair{1, 3}, std::pair{2, 2}, std::pair{3, 3}, std::pair{4, 1}}) {
        const WorkbookCell cell = sheet.cell(row, column);
        EXPECT_EQ(cell.kind, WorkbookCellKind::Error) << row << "," << column;
        EXPECT_EQ(cell.number, 0) << row << "," << column;
        EXPECT_TRUE(workbookErrorText(cell.text));
    }
    EXPECT_EQ(sheet.cell(3, 1).kind, WorkbookCellKind::Number);
    EXPECT_EQ(sheet.cell(3, 4).kind, WorkbookCellKind::Number);
    EXPECT_FALSE(workbookErrorText(QStringLiteral("#DIV/0")));
    EXPECT_EQ(book.sheet(1).text(1, 1), QStringLiteral("Başlık"));
}

// A formula cell read as an empty cell whatever its last result (a price computed as =B2*1.18
// read as nothing). It reads as its last result: a number as the same number typed in a cell of
// the same format reads, in either date system, a text as its text (a long one across the
// records it goes on in), TRUE and FALSE as 1 and 0, the empty text as an empty cell.
TEST_F(WorkbookTest, AFormulaCellWithAResultReadAsEmpty)
{
    for (const bool dates1904 : {false, true}) {
        const QString path = writeWorkbook(dir, QStringLiteral("formulas%1.xls").arg(dates1904), test::formulaResultsPython() + QStringLiteral(R"(
wb.dates_1904 = %1
ws = wb.add_sheet('Formüller')
d = xlwt.easyxf(num_format_str='dd.mm.yyyy')
dt = xlwt.easyxf(num_format_str='dd.mm.yyyy hh:mm:ss')
t = xlwt.easyxf(num_format_str='hh:mm')
p = xlwt.easyxf(num_format_str='0%')
m = xlwt.easyxf(num_format_str='#,##0.00 [$TL]')
plain = xlwt.easyxf('')
start = datetime.datetime(1904, 1, 1) if wb.dates_1904 else datetime.datetime(1899, 12, 30)
def serial(when):
    return (when - start).total_seconds() / 86400
values = [(100, plain), (118.0, plain), (14.75, plain), (-0.1, plain), (1 / 3.0, plain), (8690000000001, plain),
          (1e20, plain), (0.18, p), (1234.5, m), (datetime.datetime(2015, 3, 7), d),
          (datetime.datetime(2015, 12, 31, 14, 30, 5), dt), (datetime.datetime(2015, 1, 2), dt),
          (datetime.datetime(2024, 2, 29), d), (datetime.time(9, 5), t)]
for c, (v, style) in enumerate(values):
    ws.write(0, c, v, style)
    number = serial(v) if isinstance(v, datetime.datetime) else (v.hour * 3600 + v.minute * 60) / 86400 if isinstance(v, datetime.time) else v
    ws.write(1, c, formula('A1+%d' % c, number), style)
long = ''.join('Çalışma kitabı %d. ' % i for i in range(300)) + 'abc ' * 3000
for c, r in enumerate(['Vida 4 mm ığüşöçİĞÜŞÖÇ', long, True, False, '', '  001  ']):
    ws.write(2, c, formula('"x"&%d' % c, r))
ws.write(2, 6, xlwt.Formula('2*3'))
)").arg(dates1904 ? QStringLiteral("True") : QStringLiteral("False")));
        ASSERT_FALSE(path.isEmpty());
        Workbook book;
        QString error;
        ASSERT_TRUE(book.open(path, &error)) << error.toStdString();
        const WorkbookSheet sheet = book.sheet(1, &error);
        ASSERT_TRUE(sheet.isValid()) << error.toStdString();

        const QStringList typed{"100", "118", "14.75", "-0.1", "0.333333333333333", "8690000000001",
                                "100000000000000000000", "0.18", "1234.5", "07.03.2015", "31.12.2015 14:30:05",
                                "02.01.2015", "29.02.2024", "09:05:00"};
        EXPECT_EQ(rowTexts(sheet, 1, 14), typed) << "typed, 1904: " << dates1904;
        EXPECT_EQ(rowTexts(sheet, 2, 14), typed) << "formulas, 1904: " << dates1904;
        for (int c = 1; c <= 14; ++c) {
            EXPECT_EQ(sheet.cell(2, c).kind, sheet.cell(1, c).kind) << c;
            EXPECT_EQ(sheet.cell(2, c).number, sheet.cell(1, c).number) << c;
        }
        EXPECT_EQ(sheet.cell(2, 2).kind, WorkbookCellKind::Number);
        EXPECT_EQ(sheet.cell(2, 2).number, 118);
        EXPECT_EQ(sheet.cell(2, 10).kind, WorkbookCellKind::Date);

        QString longText;
        for (int i = 0; i < 300; ++i)
            longText += QStringLiteral("Çalışma kitabı %1. ").arg(i);
        longText += QStringLiteral("abc ").repeated(3000);
        EXPECT_EQ(rowTexts(sheet, 3, 7),
                  (QStringList{QStringLiteral("Vida 4 mm ığüşöçİĞÜŞÖÇ"), longText, "1", "0", "", "  001  ", ""}));
        EXPECT_EQ(sheet.cell(3, 1).kind, WorkbookCellKind::Text);
        EXPECT_EQ(sheet.cell(3, 2).kind, WorkbookCellKind::Text);
        EXPECT_EQ(sheet.cell(3, 3).kind, WorkbookCellKind::Number);
        EXPECT_EQ(sheet.cell(3, 3).number, 1);
        EXPECT_TRUE(sheet.cell(3, 5).isEmpty());
        EXPECT_TRUE(sheet.cell(3, 7).isEmpty()) << "xlwt's result, the empty text";
    }
}

// In a workbook so small (under 4096 bytes of records) that the compound file keeps it in its
// mini stream, the records were not read: an error cell read as FreeXL reads it, the number 1,
// and a formula as an empty cell. They read as in a larger workbook.
TEST_F(WorkbookTest, AFormulaInASmallWorkbookReadAsEmptyAndAnErrorCellAsOne)
{
    const QString path = writeWorkbook(dir, QStringLiteral("small.xls"), test::formulaResultsPython() + QStringLiteral(R"(
ws = wb.add_sheet('Küçük')
ws.write(0, 0, 'Stok Kodu'); ws.write(0, 1, 12.5); ws.write(0, 2, datetime.datetime(2015, 3, 7), xlwt.easyxf(num_format_str='dd.mm.yyyy'))
ws.row(1).set_cell_error(0, '#DIV/0!'); ws.row(1).set_cell_boolean(1, True)
ws.write(2, 0, formula('B1*1.18', 14.75)); ws.write(2, 1, formula('"Vida "&"4 mm"', 'Vida 4 mm'))
ws.write(2, 2, formula('B1*2', 25)); ws.write(2, 3, formula('C1+1', 42071), xlwt.easyxf(num_format_str='dd.mm.yyyy'))
)") + test::smallWorkbookPython() + QStringLiteral("\nsmall_workbook()\n"));
    ASSERT_FALSE(path.isEmpty());
    const QByteArray bytes = readBytes(path);
    // The "Workbook" entry, the second of the directory in sector 1, and its size.
    ASSERT_EQ(bytes.size() > 2 * 512 + 256 ? bytes.mid(2 * 512 + 128, 16) : QByteArray(), QByteArray("W\0o\0r\0k\0b\0o\0o\0k\0", 16));
    EXPECT_LT(qFromLittleEndian<quint32>(bytes.constData() + 2 * 512 + 128 + 120), 4096u) << "the workbook lies in the mini stream";
    Workbook book;
    QString error;
    ASSERT_TRUE(book.open(path, &error)) << error.toStdString();
    const WorkbookSheet sheet = book.sheet(1, &error);
    ASSERT_TRUE(sheet.isValid()) << error.toStdString();
    EXPECT_EQ(book.sheetCount(), 1);
    EXPECT_EQ(rowTexts(sheet, 1, 3), (QStringList{"Stok Kodu", "12.5", "07.03.2015"}));
    EXPECT_EQ(rowTexts(sheet, 2, 2), (QStringList{"#SAYI/0!", "1"}));
    EXPECT_EQ(sheet.cell(2, 1).kind, WorkbookCellKind::Error);
    EXPECT_EQ(rowTexts(sheet, 3, 4), (QStringList{"14.75", "Vida 4 mm", "25", "08.03.2015"}));
    EXPECT_EQ(sheet.cell(3, 1).kind, WorkbookCellKind::Number);
    EXPECT_EQ(sheet.cell(3, 1).number, 14.75);
    EXPECT_EQ(sheet.cell(3, 2).kind, WorkbookCellKind::Text);
    EXPECT_EQ(sheet.cell(3, 4).kind, WorkbookCellKind::Date);
}

// A damaged mini stream under a small workbook is read without a crash or a hang: the records are
// cut short, and the workbook reads as FreeXL reads it (an error cell as the number 1), or is
// refused as damaged, or shows no sheet, as FreeXL finds it.
TEST_F(WorkbookTest, ASmallWorkbooksDamagedMiniChainReadsAsFreeXlReadsIt)
{
    const struct
    {
        const char *fault;
        const char *what;
        int sheets; // -1: refused as damaged
    } cases[] = {
        {"loop", "a mini sector leading back to itself", 1},
        {"past", "a mini sector past the mini stream's end", 1},
        {"root", "the mini stream starting past the file's end", -1},
        {"size", "a looping chain whose stream claims 4 GB", 0},
    };
    for (const auto &c : cases) {
        const QString path = writeWorkbook(dir, QStringLiteral("damaged-%1.xls").arg(QLatin1String(c.fault)), QStringLiteral(R"(
ws = wb.add_sheet('Küçük')
ws.write(0, 0, 'Stok Kodu'); ws.write(0, 1, 12.5)
ws.row(1).set_cell_error(0, '#DIV/0!')
)") + test::smallWorkbookPython() + QStringLiteral("\nsmall_workbook('%1')\n").arg(QLatin1String(c.fault)));
        ASSERT_FALSE(path.isEmpty());
        for (const auto &sheet : detail::recordCells(QFile::encodeName(path)))
            EXPECT_TRUE(sheet.cells.empty()) << c.what;
        EXPECT_FALSE(detail::longestTextCell(QFile::encodeName(path))) << c.what;
        Workbook book;
        QString error;
        ASSERT_EQ(book.open(path, &error), c.sheets >= 0) << c.what << ": " << error.toStdString();
        if (c.sheets < 0) {
            EXPECT_TRUE(error.startsWith(QStringLiteral("Çalışma kitabı bozuk, okunamadı"))) << error.toStdString();
            continue;
        }
        ASSERT_EQ(book.sheetCount(), c.sheets) << c.what;
        if (c.sheets == 0)
            continue;
        const WorkbookSheet sheet = book.sheet(1, &error);
        ASSERT_TRUE(sheet.isValid()) << error.toStdString();
        EXPECT_EQ(rowTexts(sheet, 1, 2), (QStringList{"Stok Kodu", "12.5"})) << c.what;
        EXPECT_EQ(rowTexts(sheet, 2, 1), (QStringList{"1"})) << c.what;
    }
}

TEST_F(WorkbookTest, BlankCellsAndRowsInsideTheUsedRange)
{
    // The shape of an import sheet: headings in row 1, a blank row between cards, blank cells
    // inside a card, and a formatted but empty cell that widens the used range to row 7.
    const QString path = writeWorkbook(dir, QStringLiteral("blanks.xls"), QStringLiteral(R"(
ws = wb.add_sheet('Stok')
for c, h in enumerate(['Stok Kodu', 'Stok Adı', 'Birim']):
    ws.write(0, c, h)
ws.write(1, 0, 'A1'); ws.write(1, 2, 'ADET')
ws.write(3, 0, '   '); ws.write(3, 1, 'kodsuz')
ws.write(4, 0, 'B2'); ws.write(4, 1, 'Vida')
ws.write(6, 1, None, xlwt.easyxf('font: bold on'))
)"));
    ASSERT_FALSE(path.isEmpty());
    Workbook book;
    ASSERT_TRUE(book.open(path));
    const WorkbookSheet sheet = book.sheet(1);
    ASSERT_TRUE(sheet.isValid());
    EXPECT_EQ(sheet.usedRowCount(), 7);
    EXPECT_EQ(sheet.usedColumnCount(), 3);

    EXPECT_TRUE(sheet.cell(2, 2).isEmpty());
    EXPECT_EQ(sheet.text(2, 2), QString());
    EXPECT_EQ(rowTexts(sheet, 3, 3), (QStringList{"", "", ""}));
    EXPECT_TRUE(sheet.cell(7, 2).isEmpty());
    // Outside the used range and below 1: empty, never a failure.
    for (const auto &[r, c] : {std::pair{8, 1}, {1, 4}, {0, 1}, {1, 0}, {-1, -1}, {70000, 300}})
        EXPECT_TRUE(sheet.cell(r, c).isEmpty()) << r << "," << c;

    // The listing loop of the card imports: rows 2..n whose column A is not blank.
    QStringList codes;
    for (int r = 2; r <= sheet.usedRowCount(); ++r)
        if (!sheet.text(r, 1).trimmed().isEmpty())
            codes << sheet.text(r, 1);
    EXPECT_EQ(codes, (QStringList{"A1", "B2"}));
}

TEST_F(WorkbookTest, SheetsByPosition)
{
    const QString path = writeWorkbook(dir, QStringLiteral("sheets.xls"), QStringLiteral(R"(
s1 = wb.add_sheet('Stok'); s1.write(0, 0, 'Stok Kodu'); s1.write(1, 0, 'S1')
s2 = wb.add_sheet('Cari'); s2.write(0, 0, 'Müşteri Kodu'); s2.write(1, 0, 'C1'); s2.write(2, 13, 4)
wb.add_sheet('Boş')
)"));
    ASSERT_FALSE(path.isEmpty());
    Workbook book;
    ASSERT_TRUE(book.open(path));
    ASSERT_EQ(book.sheetCount(), 3);

    const WorkbookSheet accounts = book.sheet(2);
    const WorkbookSheet stock = book.sheet(1);
    ASSERT_TRUE(accounts.isValid());
    ASSERT_TRUE(stock.isValid());
    EXPECT_EQ(accounts.name(), QStringLiteral("Cari"));
    EXPECT_EQ(accounts.usedRowCount(), 3);
    EXPECT_EQ(accounts.usedColumnCount(), 14);
    // Reads of two sheets taken from one workbook interleave without mixing up.
    EXPECT_EQ(accounts.text(2, 1), QStringLiteral("C1"));
    EXPECT_EQ(stock.text(2, 1), QStringLiteral("S1"));
    EXPECT_EQ(accounts.text(3, 14), QStringLiteral("4"));
    EXPECT_EQ(stock.usedRowCount(), 2);

    const WorkbookSheet empty = book.sheet(3);
    ASSERT_TRUE(empty.isValid());
    EXPECT_EQ(empty.name(), QStringLiteral("Boş"));
    EXPECT_EQ(empty.usedRowCount(), 0);
    EXPECT_TRUE(empty.cell(1, 1).isEmpty());

    for (int position : {0, 4, -1}) {
        QString error;
        const WorkbookSheet missing = book.sheet(position, &error);
        EXPECT_FALSE(missing.isValid());
        EXPECT_EQ(book.lastError(), WorkbookError::SheetMissing);
        EXPECT_TRUE(error.contains(QStringLiteral("%1. sayfa yok").arg(position))) << error.toStdString();
        EXPECT_EQ(missing.usedRowCount(), 0);
        EXPECT_EQ(missing.text(1, 1), QString());
    }

    // A sheet keeps its reader when the workbook is closed; the workbook gives no more sheets.
    book.close();
    EXPECT_FALSE(book.isOpen());
    EXPECT_EQ(book.sheetCount(), 0);
    EXPECT_EQ(accounts.text(2, 1), QStringLiteral("C1"));
    QString error;
    EXPECT_FALSE(book.sheet(1, &error).isValid());
    EXPECT_EQ(book.lastError(), WorkbookError::NotOpen);
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(WorkbookTest, RefusesWhatIsNoReadableWorkbook)
{
    const QString good = writeWorkbook(dir, QStringLiteral("good.xls"),
                                       QStringLiteral("ws = wb.add_sheet('S')\n"
                                                      "for r in range(200):\n"
                                                      "    ws.write(r, 0, 'satır %d' % r)"));
    ASSERT_FALSE(good.isEmpty());
    const QByteArray bytes = readBytes(good);
    ASSERT_GT(bytes.size(), 4096);
    QDir(dir.path()).mkdir(QStringLiteral("klasör.xls"));
    // A sheet's footer record (type 0x15, 5 bytes as xlwt writes it) whose length is overwritten
    // so that it runs into the next records: FreeXL itself crashes on this one.
    QByteArray overrun = bytes;
    const qsizetype footer = overrun.indexOf(QByteArray("\x15\x00\x05\x00", 4));
    ASSERT_GE(footer, 0);
    overrun[footer + 2] = '\x6e';

    const struct {
        QString path;
        WorkbookError kind;
        const char *words;
    } cases[] = {
        {dir.filePath(QStringLiteral("yok.xls")), WorkbookError::FileMissing, "bulunamadı"},
        {QString(), WorkbookError::FileMissing, "bulunamadı"},
        {dir.filePath(QStringLiteral("klasör.xls")), WorkbookError::Unreadable, "klasör"},
        {writeBytes(dir, QStringLiteral("metin.xls"), "Stok Kodu;Stok Adı\nA1;Vida\n"),
         WorkbookError::NotWorkbook, "(.xls) değil"},
        {writeBytes(dir, QStringLiteral("bos.xls"), QByteArray()), WorkbookError::NotWorkbook,
         "(.xls) değil"},
        {writeBytes(dir, QStringLiteral("yeni.xls"), QByteArray("PK\x03\x04", 4) + QByteArray(600, 'x')),
         WorkbookError::NotWorkbook, ".xlsx"},
        {writeBytes(dir, QStringLiteral("yarim.xls"), bytes.left(bytes.size() / 2)),
         WorkbookError::Damaged, "bozuk, okunamadı (dosya yarım kalmış"},
        {writeBytes(dir, QStringLiteral("baslik.xls"), bytes.left(8)), WorkbookError::Damaged, "bozuk"},
        {writeBytes(dir, QStringLiteral("altbilgi.xls"), overrun), WorkbookError::Damaged, "bozuk"},
    };

    Workbook book;
    for (const auto &c : cases) {
        // Each failure also closes the workbook opened before it.
        ASSERT_TRUE(book.open(good));
        QString error;
        EXPECT_FALSE(book.open(c.path, &error)) << c.path.toStdString();
        EXPECT_EQ(book.lastError(), c.kind) << c.path.toStdString();
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.words))) << error.toStdString();
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(c.path))) << error.toStdString();
        EXPECT_FALSE(error.contains(QStringLiteral("hata kodu"))) << "the reason in words: " << error.toStdString();
        EXPECT_FALSE(book.isOpen());
        EXPECT_EQ(book.sheetCount(), 0);
        EXPECT_FALSE(book.sheet(1).isValid());
        EXPECT_FALSE(book.open(c.path)); // no message asked for: no crash
    }

    // A good file opens again after all that, and the lost error is cleared.
    EXPECT_TRUE(book.open(good));
    EXPECT_EQ(book.lastError(), WorkbookError::None);
    EXPECT_EQ(book.sheet(1).text(200, 1), QStringLiteral("satır 199"));
}

// The watch of the reading child, set for a test and put back after it.
class ReadWatch
{
public:
    ReadWatch(const detail::WorkbookReadLimits &limits, detail::WorkbookReaderPace pace)
    {
        detail::setWorkbookReadWatch(limits, pace);
    }
    ~ReadWatch() { detail::setWorkbookReadWatch({}, detail::WorkbookReaderPace::Reads); }
    ReadWatch(const ReadWatch &) = delete;
    ReadWatch &operator=(const ReadWatch &) = delete;
};

// A read that took longer than 30 s of wall-clock time was stopped and told as a damaged file
// ("Çalışma kitabı bozuk, okunamadı ..."): the 65,535-row account workbook on a busy machine or
// under a profiler. The reading child is stopped only when it makes no progress (sends nothing
// and uses no processor time) for the stall limit, or past the processor-time limit, and the
// refusal says the read was stopped; a reader slow but working is read whole. The limits are
// made short here: the slow reader works for three stall limits.
TEST_F(WorkbookTest, ASlowReadWasCalledDamaged)
{
    const QString good = writeWorkbook(dir, QStringLiteral("yavas.xls"),
                                       QStringLiteral("ws = wb.add_sheet('S')\n"
                                                      "for r in range(200):\n"
                                                      "    ws.write(r, 0, 'satır %d' % r)"));
    ASSERT_FALSE(good.isEmpty());
    using Pace = detail::WorkbookReaderPace;
    {
        const ReadWatch watch({1000, 600000}, Pace::WorksLong);
        Workbook book;
        QString error;
        EXPECT_TRUE(book.open(good, &error)) << error.toStdString();
        EXPECT_EQ(book.lastError(), WorkbookError::None);
        EXPECT_EQ(book.sheet(1).text(200, 1), QStringLiteral("satır 199"));
    }
    const QString shown = QDir::toNativeSeparators(good);
    {
        // Standing still (waiting on something that does not come): stopped at the stall limit.
        const ReadWatch watch({300, 600000}, Pace::StandsStill);
        Workbook book;
        QString error;
        EXPECT_FALSE(book.open(good, &error));
        EXPECT_EQ(book.lastError(), WorkbookError::Stopped);
        EXPECT_EQ(error, QStringLiteral("Çalışma kitabının okunması durduruldu: okuma 1 saniye boyunca hiç ilerlemedi "
                                        "(bilgisayar ya da dosyanın bulunduğu yer yanıt vermiyor). Biraz sonra yeniden "
                                        "deneyin: %1")
                             .arg(shown));
        EXPECT_FALSE(book.isOpen());
    }
    {
        // Working for ever: stopped at the processor-time limit, however long the wall clock runs.
        const ReadWatch watch({600000, 300}, Pace::WorksForEver);
        Workbook book;
        QString error;
        EXPECT_FALSE(book.open(good, &error));
        EXPECT_EQ(book.lastError(), WorkbookError::Stopped);
        EXPECT_EQ(error, QStringLiteral("Çalışma kitabının okunması durduruldu: okumaya ayrılan işlem süresi (1 saniye) "
                                        "doldu, okuma bitmedi. Kitabı Excel'de açıp yeniden kaydederek yeniden deneyin: %1")
                             .arg(shown));
    }
    // The watch put back: the same workbook reads at once.
    Workbook book;
    EXPECT_TRUE(book.open(good));
}

TEST_F(WorkbookTest, ACellTooLongIsNamedByItsCellNotAsAMissingSheet)
{
    // Excel's longest text; FreeXL gives up on a workbook holding it (and on far shorter ones).
    const QString path = writeWorkbook(dir, QStringLiteral("uzun.xls"), QStringLiteral(R"(
s1 = wb.add_sheet('Stok'); s1.write(0, 0, 'Stok Kodu'); s1.write(1, 0, 'S1')
s2 = wb.add_sheet('Kartlar'); s2.write(0, 0, 'Cari Kodu')
s2.write(5, 1, 'x' * 20000)
s2.write(4, 27, 'ş' * 100 + 'a' * 32667)
)"));
    ASSERT_FALSE(path.isEmpty());
    Workbook book;
    QString error;
    EXPECT_FALSE(book.open(path, &error));
    EXPECT_EQ(book.lastError(), WorkbookError::TextTooLong);
    EXPECT_EQ(error, QStringLiteral("Çalışma kitabı okunamadı: 2. sayfanın (Kartlar) AB5 hücresindeki metin çok uzun "
                                    "(32,767 karakter). Bu hücrenin metnini kısaltıp kitabı yeniden kaydedin: %1")
                         .arg(QDir::toNativeSeparators(path)));
    EXPECT_FALSE(book.isOpen());

    // A long text the reader takes is read whole.
    const QString readable = writeWorkbook(dir, QStringLiteral("okunur.xls"),
                                           QStringLiteral("ws = wb.add_sheet('S'); ws.write(0, 0, 'ş' * 8000)"));
    ASSERT_TRUE(book.open(readable));
    EXPECT_EQ(book.sheet(1).text(1, 1), QString(8000, u'ş'));
}

TEST_F(WorkbookTest, RefusesAFifoOrADeviceAtOnce)
{
    const QString fifo = dir.filePath(QStringLiteral("Aktar.xls"));
    const test::WatchedFifo watched(fifo);
    ASSERT_TRUE(watched.made());
    for (const QString &path : {fifo, QStringLiteral("/dev/null")}) {
        Workbook book;
        QString error;
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(book.open(path, &error)) << path.toStdString();
        EXPECT_LT(timer.elapsed(), 2000) << path.toStdString() << " was waited on";
        EXPECT_EQ(book.lastError(), WorkbookError::Unreadable);
        EXPECT_TRUE(error.contains(QStringLiteral("bir dosya değil"))) << error.toStdString();
        EXPECT_TRUE(error.contains(QDir::toNativeSeparators(path))) << error.toStdString();
    }
}

TEST(ShippedImportWorkbook, HoldsTheStockAndAccountLayouts)
{
    const QString source = qEnvironmentVariable("MELVORK_TEST_SOURCE");
    const QString path = source.isEmpty()
                             ? QDir(installedDataDir()).filePath(QStringLiteral("Aktar.xls"))
                             : QDir(source).filePath(QStringLiteral("resources/Aktar.xls"));
    Workbook book;
    QString error;
    ASSERT_TRUE(book.open(path, &error)) << error.toStdString();
    ASSERT_EQ(book.sheetCount(), 2);

    const WorkbookSheet stock = book.sheet(1);
    ASSERT_TRUE(stock.isValid());
    EXPECT_EQ(stock.usedRowCount(), 1);
    EXPECT_EQ(stock.usedColumnCount(), 7);
    EXPECT_EQ(rowTexts(stock, 1, 8),
              (QStringList{"Stok Kodu", "Stok Adı", "Birim", "Satış Kdv", "Alış Kdv", "Satış Fiyatı",
                           "Alış Fiyatı", ""}));

    const WorkbookSheet accounts = book.sheet(2);
    ASSERT_TRUE(accounts.isValid());
    EXPECT_EQ(accounts.usedRowCount(), 1);
    EXPECT_EQ(accounts.usedColumnCount(), 14);
    EXPECT_EQ(rowTexts(accounts, 1, 15),
              (QStringList{"Müşteri Kodu", "Müşteri Adı", "Müşteri Ünvanı", "Adres Satırı1",
                           "Adres satırı2", "İlçe", "İl", "Vergi Dairesi", "Vergi No", "Yetkili",
                           "Telefon", "Faks", "Cep", "Tip", ""}));
}
