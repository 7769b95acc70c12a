#include "platform/workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <freexl.h>

#include <charconv>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <string>
#include <string_view>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace melvork {

namespace detail {

// One FreeXL handle. FreeXL keeps one active worksheet per handle, so every read selects its
// sheet first.
struct WorkbookReader
{
    const void *handle = nullptr;

    WorkbookReader() = default;
    WorkbookReader(const WorkbookReader &) = delete;
    WorkbookReader &operator=(const WorkbookReader &) = delete;
    ~WorkbookReader()
    {
        if (handle)
            freexl_close(handle);
    }
};

} // namespace detail

namespace {

// Every OLE2 compound file, and so every .xls of Excel 97-2003, begins with these bytes.
constexpr char kCompoundFileSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";

QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

bool fail(WorkbookError kind, const QString &message, WorkbookError *lastError, QString *error)
{
    *lastError = kind;
    if (error)
        *error = message;
    return false;
}

// "YYYY-MM-DD" as FreeXL gives a date, turned into "dd.mm.yyyy".
QString dayMonthYear(const QString &iso)
{
    if (iso.size() < 10 || iso.at(4) != QLatin1Char('-') || iso.at(7) != QLatin1Char('-'))
        return iso;
    return iso.mid(8, 2) + QLatin1Char('.') + iso.mid(5, 2) + QLatin1Char('.') + iso.left(4);
}

WorkbookCell cellFrom(const FreeXL_CellValue &value)
{
    WorkbookCell cell;
    const auto utf8 = [](const char *text) { return text ? QString::fromUtf8(text) : QString(); };
    switch (value.type) {
    case FREEXL_CELL_INT:
        cell.kind = WorkbookCellKind::Number;
        cell.number = value.value.int_value;
        cell.text = QString::number(value.value.int_value);
        break;
    case FREEXL_CELL_DOUBLE:
        cell.kind = WorkbookCellKind::Number;
        cell.number = value.value.double_value;
        cell.text = workbookNumberText(value.value.double_value);
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        cell.kind = WorkbookCellKind::Text;
        cell.text = utf8(value.value.text_value);
        break;
    case FREEXL_CELL_DATE:
        cell.kind = WorkbookCellKind::Date;
        cell.text = dayMonthYear(utf8(value.value.text_value));
        break;
    case FREEXL_CELL_DATETIME: {
        // "YYYY-MM-DD HH:MM:SS"; a date-time at midnight shows as its date, as Excel's Value
        // turned into text does.
        const QString text = utf8(value.value.text_value);
        const QString time = text.mid(11);
        cell.kind = WorkbookCellKind::DateTime;
        cell.text = dayMonthYear(text.left(10));
        if (!time.isEmpty() && time != QLatin1String("00:00:00"))
            cell.text += QLatin1Char(' ') + time;
        break;
    }
    case FREEXL_CELL_TIME:
        cell.kind = WorkbookCellKind::Time;
        cell.text = utf8(value.value.text_value);
        break;
    default: // FREEXL_CELL_NULL and anything unknown
        break;
    }
    return cell;
}

// FreeXL parses the whole file in freexl_open, and some damaged records make it crash there.
// So the file is parsed once in a forked child first: a child that dies or hangs means a
// damaged file, and the program itself never runs into the fault. Only FreeXL runs in the
// child, which leaves with _exit. When no child can be made the file is opened directly.
enum class Probe { Parsed, Failed, Crashed };

Probe probeInChild(const QByteArray &fileName)
{
    const pid_t pid = fork();
    if (pid < 0)
        return Probe::Parsed;
    if (pid == 0) {
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        const void *handle = nullptr;
        _exit(freexl_open(fileName.constData(), &handle) == FREEXL_OK ? 0 : 1);
    }

    constexpr int kLimitMs = 30000; // far beyond what the largest .xls needs
    int status = 0;
    for (int waited = 0;; waited += 5) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            break;
        if (done < 0 && errno != EINTR)
            return Probe::Parsed; // the child was reaped elsewhere: no verdict, open directly
        if (waited >= kLimitMs) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return Probe::Crashed;
        }
        const timespec pause{0, 5 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    if (WIFEXITED(status))
        return WEXITSTATUS(status) == 0 ? Probe::Parsed : Probe::Failed;
    return Probe::Crashed;
}

} // namespace

QString workbookNumberText(double value)
{
    if (!std::isfinite(value))
        return QString();
    if (value == 0)
        return QStringLiteral("0");

    // 15 significant digits in scientific form: [-]d.dddddddddddddde[+-]dd (locale-free).
    char buf[48];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
    std::string_view s(buf, size_t(res.ptr - buf));
    const bool negative = s.front() == '-';
    if (negative)
        s.remove_prefix(1);
    const size_t e = s.find('e');
    std::string digits(1, s.front());
    digits.append(s.substr(2, e - 2));
    std::string_view expText = s.substr(e + 1);
    const bool negativeExp = expText.front() == '-';
    if (expText.front() == '+' || expText.front() == '-')
        expText.remove_prefix(1);
    int exponent = 0;
    std::from_chars(expText.data(), expText.data() + expText.size(), exponent);
    if (negativeExp)
        exponent = -exponent;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    // Place the decimal point: `point` digits stand before it.
    const int point = exponent + 1;
    const int count = int(digits.size());
    std::string out;
    if (negative)
        out += '-';
    if (point <= 0) {
        out += "0.";
        out.append(size_t(-point), '0');
        out += digits;
    } else if (point >= count) {
        out += digits;
        out.append(size_t(point - count), '0');
    } else {
        out.append(digits, 0, size_t(point));
        out += '.';
        out.append(digits, size_t(point), std::string::npos);
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

// ---------------------------------------------------------------------------------------------
// WorkbookSheet

WorkbookSheet::WorkbookSheet() = default;
WorkbookSheet::~WorkbookSheet() = default;
WorkbookSheet::WorkbookSheet(const WorkbookSheet &) = default;
WorkbookSheet &WorkbookSheet::operator=(const WorkbookSheet &) = default;
WorkbookSheet::WorkbookSheet(WorkbookSheet &&) noexcept = default;
WorkbookSheet &WorkbookSheet::operator=(WorkbookSheet &&) noexcept = default;

bool WorkbookSheet::isValid() const
{
    return reader_ != nullptr;
}

int WorkbookSheet::position() const
{
    return position_;
}

QString WorkbookSheet::name() const
{
    return name_;
}

int WorkbookSheet::usedRowCount() const
{
    return rows_;
}

int WorkbookSheet::usedColumnCount() const
{
    return columns_;
}

WorkbookCell WorkbookSheet::cell(int row, int column) const
{
    if (!reader_ || row < 1 || column < 1 || row > rows_ || column > columns_)
        return {};
    if (freexl_select_active_worksheet(reader_->handle, (unsigned short)(position_ - 1)) != FREEXL_OK)
        return {};
    FreeXL_CellValue value;
    if (freexl_get_cell_value(reader_->handle, unsigned(row - 1), (unsigned short)(column - 1), &value)
        != FREEXL_OK)
        return {};
    return cellFrom(value);
}

QString WorkbookSheet::text(int row, int column) const
{
    return cell(row, column).text;
}

// ---------------------------------------------------------------------------------------------
// Workbook

Workbook::Workbook() = default;
Workbook::~Workbook() = default;
Workbook::Workbook(Workbook &&) noexcept = default;
Workbook &Workbook::operator=(Workbook &&) noexcept = default;

bool Workbook::open(const QString &path, QString *error)
{
    close();
    lastError_ = WorkbookError::None;
    const QString shown = shownPath(path);

    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return fail(WorkbookError::FileMissing,
                    QStringLiteral("Çalışma kitabı bulunamadı: %1").arg(shown), &lastError_, error);
    if (info.isDir())
        return fail(WorkbookError::Unreadable,
                    QStringLiteral("Çalışma kitabı yerine bir klasör verildi: %1").arg(shown),
                    &lastError_, error);

    // Look at the first bytes ourselves: FreeXL reports a short or foreign file as a read error,
    // which would read as damage.
    QByteArray head;
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return fail(WorkbookError::Unreadable,
                        QStringLiteral("Çalışma kitabı okunamıyor (okuma izni yok): %1").arg(shown),
                        &lastError_, error);
        head = file.read(8);
    }
    if (head != QByteArray(kCompoundFileSignature, 8)) {
        if (head.startsWith("PK\x03\x04"))
            return fail(WorkbookError::NotWorkbook,
                        QStringLiteral("Dosya yeni Excel biçiminde (.xlsx); yalnız Excel 97-2003 "
                                       "çalışma kitabı (.xls) okunabilir. Dosyayı Excel 97-2003 "
                                       "biçiminde kaydedip yeniden deneyin: %1")
                            .arg(shown),
                        &lastError_, error);
        return fail(WorkbookError::NotWorkbook,
                    QStringLiteral("Dosya bir Excel çalışma kitabı (.xls) değil: %1").arg(shown),
                    &lastError_, error);
    }

    const QByteArray fileName = QFile::encodeName(path);
    if (probeInChild(fileName) == Probe::Crashed)
        return fail(WorkbookError::Damaged,
                    QStringLiteral("Çalışma kitabı bozuk, okunamadı: %1").arg(shown), &lastError_, error);

    auto reader = std::make_shared<detail::WorkbookReader>();
    const int rc = freexl_open(fileName.constData(), &reader->handle);
    if (rc != FREEXL_OK) {
        switch (rc) {
        case FREEXL_FILE_NOT_FOUND:
            return fail(WorkbookError::Unreadable,
                        QStringLiteral("Çalışma kitabı açılamadı: %1").arg(shown), &lastError_, error);
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
            return fail(WorkbookError::NotWorkbook,
                        QStringLiteral("Dosya bir Excel çalışma kitabı (.xls) değil: %1").arg(shown),
                        &lastError_, error);
        case FREEXL_INSUFFICIENT_MEMORY:
            return fail(WorkbookError::Damaged,
                        QStringLiteral("Çalışma kitabı okunurken bellek yetmedi: %1").arg(shown),
                        &lastError_, error);
        default:
            return fail(WorkbookError::Damaged,
                        QStringLiteral("Çalışma kitabı bozuk, okunamadı (hata kodu %1): %2")
                            .arg(rc)
                            .arg(shown),
                        &lastError_, error);
        }
    }

    unsigned int password = 0;
    if (freexl_get_info(reader->handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK
        && password == FREEXL_BIFF_OBFUSCATED)
        return fail(WorkbookError::Protected,
                    QStringLiteral("Çalışma kitabı parola ile korunuyor, okunamadı. Parolasız "
                                   "kaydedip yeniden deneyin: %1")
                        .arg(shown),
                    &lastError_, error);

    reader_ = std::move(reader);
    path_ = path;
    return true;
}

void Workbook::close()
{
    reader_.reset();
    path_.clear();
}

bool Workbook::isOpen() const
{
    return reader_ != nullptr;
}

QString Workbook::path() const
{
    return path_;
}

int Workbook::sheetCount() const
{
    if (!reader_)
        return 0;
    unsigned int count = 0;
    if (freexl_get_info(reader_->handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK)
        return 0;
    return int(count);
}

WorkbookSheet Workbook::sheet(int position, QString *error) const
{
    lastError_ = WorkbookError::None;
    if (!reader_) {
        fail(WorkbookError::NotOpen, QStringLiteral("Çalışma kitabı açık değil."), &lastError_, error);
        return {};
    }
    const int count = sheetCount();
    const QString shown = shownPath(path_);
    if (position < 1 || position > count) {
        fail(WorkbookError::SheetMissing,
             QStringLiteral("Çalışma kitabında %1. sayfa yok (kitapta %2 sayfa var): %3")
                 .arg(position)
                 .arg(count)
                 .arg(shown),
             &lastError_, error);
        return {};
    }

    const auto index = (unsigned short)(position - 1);
    const char *name = nullptr;
    unsigned int rows = 0;
    unsigned short columns = 0;
    if (freexl_select_active_worksheet(reader_->handle, index) != FREEXL_OK
        || freexl_worksheet_dimensions(reader_->handle, &rows, &columns) != FREEXL_OK) {
        fail(WorkbookError::Damaged,
             QStringLiteral("Çalışma kitabının %1. sayfası bozuk, okunamadı: %2").arg(position).arg(shown),
             &lastError_, error);
        return {};
    }
    freexl_get_worksheet_name(reader_->handle, index, &name);

    WorkbookSheet sheet;
    sheet.reader_ = reader_;
    sheet.position_ = position;
    sheet.name_ = name ? QString::fromUtf8(name) : QString();
    // FreeXL gives the end of the used range (last row and column + 1, from the sheet's
    // dimensions), which is the count from row 1 and column A.
    sheet.rows_ = int(rows);
    sheet.columns_ = int(columns);
    return sheet;
}

WorkbookError Workbook::lastError() const
{
    return lastError_;
}

} // namespace melvork
