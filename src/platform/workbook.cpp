#include "platform/workbook.h"

#include "platform/xlstext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStringList>

#include <freexl.h>

#include <algorithm>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace melvork {

// FreeXL parses the whole file in freexl_open, and some damaged records make it crash there.
// So the file is read in a forked child: the child parses it and sends every cell of every
// sheet back through a pipe as a stream of records, and the program keeps that stream. A child
// that dies means a damaged file; one that stops making progress is stopped (readInChild). The
// program itself never runs FreeXL on such a file (nor spends the time and memory of a second
// parse). When no child can be made, the same reading runs in the program.
//
// The stream, in the machine's own byte order (it never leaves the machine):
//   "MXL1", int32 FreeXL result (or kTextTooLong, then uint32 sheet position, its name (text),
//   uint32 row, uint32 column and uint32 length of the cell that made FreeXL give up; or
//   kNotRead); when that is FREEXL_OK: uint32 password-protected (0/1),
//   uint32 sheet count, then per sheet a byte 1 (readable) or 0 (damaged) and, when readable,
//   its name (text), uint32 rows, uint32 columns and rows x columns cell records row by row;
//   then "END!".
// A cell record is a kind byte, then for Int an int32, for Double a double, for Error the error's
// code byte, for the text kinds a text: uint32 length and that many bytes of UTF-8.
namespace {

enum Record : unsigned char { RecEmpty, RecInt, RecDouble, RecText, RecDate, RecDateTime, RecTime, RecError };

constexpr char kStreamStart[] = "MXL1";
constexpr char kStreamEnd[] = "END!";

// Results of the reading besides FreeXL's own (which are small negative numbers): FreeXL opened
// the file but could read none of it, because of a text too long for it, or for no reason found.
constexpr qint32 kTextTooLong = -1001;
constexpr qint32 kNotRead = -1000;
// A text that fits one record of the file never makes FreeXL give up: shorter ones are not
// named as the cause.
constexpr qint64 kLongestReadableText = 8192;

} // namespace

namespace detail {

// A read workbook: the stream and, per sheet, where each cell's record starts.
struct WorkbookReader
{
    struct Sheet
    {
        bool readable = false;
        QString name;
        int rows = 0;
        int columns = 0;
        std::vector<quint32> cells; // record offsets, row by row
    };
    QByteArray stream;
    bool passwordProtected = false;
    std::vector<Sheet> sheets;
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

// What a FreeXL failure says about the file, in words for the user.
QString damageReason(int rc)
{
    switch (rc) {
    case FREEXL_INVALID_CFBF_HEADER:
    case FREEXL_CFBF_INVALID_SIGNATURE:
    case FREEXL_CFBF_INVALID_SECTOR_SIZE:
        return QStringLiteral("dosyanın başlık bölümü bozuk");
    case FREEXL_CFBF_READ_ERROR:
    case FREEXL_CFBF_SEEK_ERROR:
        return QStringLiteral("dosya yarım kalmış ya da bir bölümü okunamıyor");
    case FREEXL_CFBF_EMPTY_FAT_CHAIN:
    case FREEXL_CFBF_ILLEGAL_FAT_ENTRY:
    case FREEXL_INVALID_MINI_STREAM:
    case FREEXL_CFBF_ILLEGAL_MINI_FAT_ENTRY:
        return QStringLiteral("dosyanın bölüm tablosu bozuk");
    case FREEXL_BIFF_INVALID_BOF:
        return QStringLiteral("çalışma kitabının kayıtları bozuk");
    case FREEXL_BIFF_INVALID_SST:
    case FREEXL_BIFF_ILLEGAL_SST_INDEX:
        return QStringLiteral("çalışma kitabının metin tablosu bozuk");
    case FREEXL_INVALID_CHARACTER:
        return QStringLiteral("metinlerde kitabın kod sayfasına uymayan karakterler var");
    case FREEXL_UNSUPPORTED_CHARSET:
        return QStringLiteral("kitabın kod sayfası tanınmıyor");
    case FREEXL_ILLEGAL_RK_VALUE:
        return QStringLiteral("sayı hücreleri bozuk");
    case FREEXL_BIFF_ILLEGAL_SHEET_INDEX:
    case FREEXL_BIFF_UNSELECTED_SHEET:
    case FREEXL_ILLEGAL_CELL_ROW_COL:
        return QStringLiteral("sayfa bilgileri bozuk");
    case FREEXL_CRAFTED_FILE:
        return QStringLiteral("dosyanın yapısı ağır biçimde bozulmuş");
    default:
        return QStringLiteral("dosyanın yapısı tanınmıyor");
    }
}

// Collects the stream: in memory, or sent on through a pipe in large blocks.
class StreamWriter
{
public:
    explicit StreamWriter(int fd = -1) : fd_(fd) {}

    void bytes(const void *p, size_t n)
    {
        buf_.append(static_cast<const char *>(p), n);
        if (fd_ >= 0 && buf_.size() >= 1 << 16)
            flush();
    }
    template <typename T>
    void value(T v)
    {
        bytes(&v, sizeof v);
    }
    void text(const char *s)
    {
        const quint32 n = s ? quint32(std::strlen(s)) : 0;
        value(n);
        bytes(s, n);
    }
    // Sends what is left; false when the pipe failed.
    bool finish()
    {
        flush();
        return !failed_;
    }
    std::string &data() { return buf_; }

private:
    void flush()
    {
        if (fd_ < 0)
            return;
        size_t done = 0;
        while (done < buf_.size() && !failed_) {
            const ssize_t n = ::write(fd_, buf_.data() + done, buf_.size() - done);
            if (n > 0)
                done += size_t(n);
            else if (n < 0 && errno != EINTR)
                failed_ = true;
        }
        buf_.clear();
    }

    int fd_;
    std::string buf_;
    bool failed_ = false;
};

void writeCell(StreamWriter &out, const FreeXL_CellValue &v)
{
    switch (v.type) {
    case FREEXL_CELL_INT:
        out.value(char(RecInt));
        out.value(qint32(v.value.int_value));
        break;
    case FREEXL_CELL_DOUBLE:
        out.value(char(RecDouble));
        out.value(v.value.double_value);
        break;
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        out.value(char(RecText));
        out.text(v.value.text_value);
        break;
    case FREEXL_CELL_DATE:
        out.value(char(RecDate));
        out.text(v.value.text_value);
        break;
    case FREEXL_CELL_DATETIME:
        out.value(char(RecDateTime));
        out.text(v.value.text_value);
        break;
    case FREEXL_CELL_TIME:
        out.value(char(RecTime));
        out.text(v.value.text_value);
        break;
    default: // FREEXL_CELL_NULL and anything unknown
        out.value(char(RecEmpty));
        break;
    }
}

// A cell read from the workbook's records, written as FreeXL's reading of a cell of that value
// and format is: a formula's result reads as the same value typed in its cell does.
void writeRecordCell(StreamWriter &out, const detail::WorkbookRecordCell &cell)
{
    using Kind = detail::WorkbookRecordCell::Kind;
    switch (cell.kind) {
    case Kind::Error:
        out.value(char(RecError));
        out.value(char(cell.code));
        break;
    case Kind::Number:
        out.value(char(RecDouble));
        out.value(cell.number);
        break;
    case Kind::Boolean:
        out.value(char(RecInt));
        out.value(qint32(cell.code));
        break;
    case Kind::Text:
    case Kind::Date:
    case Kind::DateTime:
    case Kind::Time: {
        const Record kind = cell.kind == Kind::Text       ? RecText
                            : cell.kind == Kind::Date     ? RecDate
                            : cell.kind == Kind::DateTime ? RecDateTime
                                                          : RecTime;
        out.value(char(kind));
        out.text(cell.text.toUtf8().constData());
        break;
    }
    case Kind::Empty:
        out.value(char(RecEmpty));
        break;
    }
}

// Parses the workbook with FreeXL and writes the stream. `release` frees FreeXL's memory at the
// end (the child leaves that to its exit).
void readWorkbook(const char *fileName, StreamWriter &out, bool release)
{
    out.bytes(kStreamStart, 4);
    const void *handle = nullptr;
    const int rc = freexl_open(fileName, &handle);
    unsigned int password = 0;
    const bool locked = rc == FREEXL_OK && freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK
                        && password == FREEXL_BIFF_OBFUSCATED;
    unsigned int count = 0;
    if (rc == FREEXL_OK && !locked && freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK) {
        // FreeXL said the file opened but kept nothing of it: it gives up so on a text of many
        // thousands of characters, so that cell is looked for.
        const auto cell = detail::longestTextCell(fileName);
        if (cell && cell->length > kLongestReadableText) {
            out.value(kTextTooLong);
            out.value(quint32(cell->sheet));
            out.text(cell->sheetName.toUtf8().constData());
            out.value(quint32(cell->row));
            out.value(quint32(cell->column));
            out.value(quint32(cell->length));
        } else {
            out.value(kNotRead);
        }
        if (handle && release)
            freexl_close(handle);
        out.bytes(kStreamEnd, 4);
        return;
    }
    out.value(qint32(rc));
    if (rc != FREEXL_OK) {
        if (handle && release)
            freexl_close(handle);
        out.bytes(kStreamEnd, 4);
        return;
    }
    if (locked)
        count = 0;
    out.value(quint32(locked));
    out.value(quint32(count));
    // FreeXL reads an error cell as the number 1 or 0, and a formula as an empty cell: the
    // workbook's own records tell which cells hold an error and what each formula's last result
    // was, for sheets that stand where FreeXL has them.
    const std::vector<detail::WorkbookRecordSheet> recorded = count > 0 ? detail::recordCells(fileName)
                                                                        : std::vector<detail::WorkbookRecordSheet>();
    for (unsigned int s = 0; s < count; ++s) {
        const auto index = (unsigned short)s;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(handle, index) != FREEXL_OK
            || freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
            out.value(char(0));
            continue;
        }
        out.value(char(1));
        const char *name = nullptr;
        freexl_get_worksheet_name(handle, index, &name);
        out.text(name);
        out.value(quint32(rows));
        out.value(quint32(columns));
        const detail::WorkbookRecordSheet *sheetRecords =
            s < recorded.size() && recorded[s].name == QString::fromUtf8(name ? name : "") ? &recorded[s] : nullptr;
        for (unsigned int r = 0; r < rows; ++r)
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK) {
                    out.value(char(RecEmpty));
                    continue;
                }
                if ((v.type == FREEXL_CELL_INT || v.type == FREEXL_CELL_NULL) && sheetRecords) {
                    const auto cell = sheetRecords->cells.find(detail::recordCellKey(r, c));
                    if (cell != sheetRecords->cells.end()) {
                        writeRecordCell(out, cell->second);
                        continue;
                    }
                }
                writeCell(out, v);
            }
    }
    if (release)
        freexl_close(handle);
    out.bytes(kStreamEnd, 4);
}

// Reads the stream back; every read is checked against its end, so a cut stream is noticed.
class StreamReader
{
public:
    explicit StreamReader(const QByteArray &data) : data_(data) {}

    qsizetype position() const { return pos_; }
    bool atEnd() const { return pos_ == data_.size(); }
    bool skip(qsizetype n)
    {
        if (n < 0 || data_.size() - pos_ < n)
            return false;
        pos_ += n;
        return true;
    }
    template <typename T>
    bool value(T &v)
    {
        if (data_.size() - pos_ < qsizetype(sizeof v))
            return false;
        std::memcpy(&v, data_.constData() + pos_, sizeof v);
        pos_ += qsizetype(sizeof v);
        return true;
    }
    bool text(QString &t)
    {
        quint32 n = 0;
        if (!value(n) || data_.size() - pos_ < qsizetype(n))
            return false;
        t = QString::fromUtf8(data_.constData() + pos_, qsizetype(n));
        pos_ += qsizetype(n);
        return true;
    }
    bool tag(const char *expected)
    {
        if (data_.size() - pos_ < 4 || std::memcmp(data_.constData() + pos_, expected, 4) != 0)
            return false;
        pos_ += 4;
        return true;
    }
    // Passes over one cell record.
    bool skipCell()
    {
        char kind = 0;
        if (!value(kind))
            return false;
        switch (kind) {
        case RecEmpty: return true;
        case RecInt: return skip(sizeof(qint32));
        case RecError: return skip(1);
        case RecDouble: return skip(sizeof(double));
        case RecText:
        case RecDate:
        case RecDateTime:
        case RecTime: {
            quint32 n = 0;
            return value(n) && skip(qsizetype(n));
        }
        default: return false;
        }
    }

private:
    const QByteArray &data_;
    qsizetype pos_ = 0;
};

// What reading the workbook gave: the stream, or why there is none.
struct ReadResult
{
    // Stalled: stopped for making no progress; OutOfTime: stopped at the processor-time limit.
    enum class Outcome { Read, Failed, Crashed, Stalled, OutOfTime } outcome = Outcome::Crashed;
    int rc = FREEXL_OK; // Failed: FreeXL's result, kTextTooLong or kNotRead
    detail::WorkbookTextCell longText; // kTextTooLong: the cell
    std::shared_ptr<detail::WorkbookReader> reader;
};

// Turns a complete stream into a reader.
ReadResult parseStream(const QByteArray &data)
{
    ReadResult out;
    auto reader = std::make_shared<detail::WorkbookReader>();
    reader->stream = data;
    StreamReader in(reader->stream);
    qint32 rc = 0;
    if (!in.tag(kStreamStart) || !in.value(rc))
        return out; // cut short: the reading stopped
    if (rc == kTextTooLong) {
        quint32 sheet = 0, row = 0, column = 0, length = 0;
        if (!in.value(sheet) || !in.text(out.longText.sheetName) || !in.value(row) || !in.value(column)
            || !in.value(length))
            return out;
        out.longText.sheet = int(sheet);
        out.longText.row = int(row);
        out.longText.column = int(column);
        out.longText.length = length;
    }
    if (rc != FREEXL_OK) {
        out.outcome = ReadResult::Outcome::Failed;
        out.rc = rc;
        return out;
    }
    quint32 locked = 0, count = 0;
    if (!in.value(locked) || !in.value(count))
        return out;
    reader->passwordProtected = locked != 0;
    reader->sheets.resize(count);
    for (auto &sheet : reader->sheets) {
        char readable = 0;
        if (!in.value(readable))
            return out;
        if (!readable)
            continue;
        quint32 rows = 0, columns = 0;
        if (!in.text(sheet.name) || !in.value(rows) || !in.value(columns))
            return out;
        const quint64 cells = quint64(rows) * columns;
        if (cells > quint64(data.size() - in.position()))
            return out; // every cell takes a byte at least
        sheet.readable = true;
        sheet.rows = int(rows);
        sheet.columns = int(columns);
        sheet.cells.resize(size_t(cells));
        for (quint32 &offset : sheet.cells) {
            offset = quint32(in.position());
            if (!in.skipCell())
                return out;
        }
    }
    if (!in.tag(kStreamEnd) || !in.atEnd())
        return out;
    out.outcome = ReadResult::Outcome::Read;
    out.reader = std::move(reader);
    return out;
}

// How the reading child is watched, and what it does before it reads (tests set them).
detail::WorkbookReadLimits gReadLimits;
detail::WorkbookReaderPace gReaderPace = detail::WorkbookReaderPace::Reads;

// Wall-clock milliseconds since `start`.
qint64 msSince(const timespec &start)
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000;
}

// The reading child's pace for the tests of the watch: it stands still (no processor, nothing
// sent) or works (the processor busy, nothing sent), for three stall limits or for ever.
void keepReaderPace(detail::WorkbookReaderPace pace, int stallMs)
{
    using Pace = detail::WorkbookReaderPace;
    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    switch (pace) {
    case Pace::Reads: return;
    case Pace::StandsStill:
        for (;;)
            pause();
    case Pace::WorksLong:
    case Pace::WorksForEver: {
        volatile quint64 work = 0;
        while (pace == Pace::WorksForEver || msSince(start) < 3 * qint64(stallMs))
            for (int i = 0; i < 100000; ++i)
                work = work + 1;
        return;
    }
    }
}

// Reads the workbook in a child and collects its stream. A child that dies or sends a stream
// cut short has met a damaged file. A slow read is no damage: the child is stopped only when
// it makes no progress, neither sending a byte nor using the processor, for the stall limit of
// wall-clock time (it waits on something that does not come), or once it has used far more
// processor time than any workbook needs (it goes round in a loop); a busy machine or a
// profiler only slows it, and it reads on however long that takes.
ReadResult readInChild(const QByteArray &fileName, qint64 fileSize, const std::function<void()> &waiting)
{
    const detail::WorkbookReadLimits limits = gReadLimits;
    const detail::WorkbookReaderPace pace = gReaderPace;
    int fds[2];
    const pid_t pid = pipe2(fds, O_CLOEXEC) == 0 ? fork() : -2;
    if (pid < 0) {
        if (pid == -1) {
            close(fds[0]);
            close(fds[1]);
        }
        // No child: read in the program itself.
        StreamWriter out;
        readWorkbook(fileName.constData(), out, true);
        return parseStream(QByteArray::fromStdString(out.data()));
    }
    if (pid == 0) {
        close(fds[0]);
        const rlimit noCore{0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        signal(SIGPIPE, SIG_IGN);
        // Only regular files are read, here as in the program.
        struct stat st;
        if (stat(fileName.constData(), &st) != 0 || !S_ISREG(st.st_mode))
            _exit(2);
        keepReaderPace(pace, limits.stallMs);
        StreamWriter out(fds[1]);
        readWorkbook(fileName.constData(), out, false);
        _exit(out.finish() ? 0 : 1);
    }
    close(fds[1]);
    // A larger pipe lets the child write on while the program reads.
    fcntl(fds[0], F_SETPIPE_SZ, 1 << 20);

    // The child's processor time, in nanoseconds; -1 when it cannot be read.
    clockid_t childClock{};
    const bool clockKnown = clock_getcpuclockid(pid, &childClock) == 0;
    auto processorNs = [&]() -> qint64 {
        timespec t{};
        if (!clockKnown || clock_gettime(childClock, &t) != 0)
            return -1;
        return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
    };

    timespec start{};
    clock_gettime(CLOCK_MONOTONIC, &start);
    QByteArray data;
    data.reserve(qsizetype(std::min<qint64>(fileSize, qint64(1) << 30))); // the stream is about the file's size
    constexpr int kWaitingStepMs = 50;
    qint64 nextWaiting = kWaitingStepMs;
    qint64 lastProgress = 0;
    qint64 lastProcessor = processorNs();
    bool streamOpen = true;
    bool reaped = false;
    bool lost = false; // reaped elsewhere
    int status = 0;
    std::optional<ReadResult::Outcome> stopped; // Stalled or OutOfTime: the watch stopped it
    std::vector<char> chunk(1 << 16);
    for (;;) {
        if (streamOpen) {
            pollfd p{fds[0], POLLIN, 0};
            const int ready = poll(&p, 1, kWaitingStepMs);
            if (ready < 0 && errno != EINTR) {
                streamOpen = false;
            } else if (ready > 0) {
                const ssize_t n = read(fds[0], chunk.data(), chunk.size());
                if (n > 0) {
                    data.append(chunk.data(), n);
                    lastProgress = msSince(start);
                } else if (n == 0 || errno != EINTR) {
                    streamOpen = false; // the child has closed its end
                }
            }
        }
        if (!streamOpen) {
            // The stream is complete (or broken): the child ends.
            const pid_t done = waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                reaped = true;
                break;
            }
            if (done < 0 && errno != EINTR) {
                lost = true;
                break;
            }
            const timespec pause{0, 5 * 1000 * 1000};
            nanosleep(&pause, nullptr);
        }
        const qint64 now = msSince(start);
        const qint64 processor = processorNs();
        if (processor > lastProcessor) {
            lastProcessor = processor;
            lastProgress = now;
        }
        if (processor >= 0 && processor / 1000000 >= limits.processorMs) {
            stopped = ReadResult::Outcome::OutOfTime;
            break;
        }
        if (now - lastProgress >= limits.stallMs) {
            stopped = ReadResult::Outcome::Stalled;
            break;
        }
        if (waiting && now >= nextWaiting) {
            waiting();
            nextWaiting = msSince(start) + kWaitingStepMs;
        }
    }
    close(fds[0]);
    if (stopped) {
        kill(pid, SIGKILL);
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        ReadResult out;
        out.outcome = *stopped;
        return out;
    }
    if (lost) // reaped elsewhere: only a complete stream counts
        return parseStream(data);
    if (!reaped || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return parseStream(data);
}

// The file, opened without waiting (a FIFO opened for reading would wait for a writer) and
// kept open while it is read, so the file checked is the file read.
class OpenFile
{
public:
    explicit OpenFile(const QByteArray &name) : fd_(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    ~OpenFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;

    bool isOpen() const { return fd_ >= 0; }
    bool isRegular() const
    {
        struct stat st;
        return fd_ >= 0 && fstat(fd_, &st) == 0 && S_ISREG(st.st_mode);
    }
    QByteArray head(qsizetype n) const
    {
        QByteArray bytes(n, Qt::Uninitialized);
        qsizetype got = 0;
        while (got < n) {
            const ssize_t r = pread(fd_, bytes.data() + got, size_t(n - got), off_t(got));
            if (r > 0)
                got += r;
            else if (r == 0 || errno != EINTR)
                break;
        }
        bytes.truncate(got);
        return bytes;
    }
    // A name by which the reader opens this very file: its descriptor where /proc shows it.
    QByteArray readerName(const QByteArray &fallback) const
    {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
        return access(self.constData(), R_OK) == 0 ? self : fallback;
    }

private:
    int fd_;
};

// A limit as the messages name it: whole minutes as minutes, else seconds (rounded up).
QString durationText(qint64 ms)
{
    if (ms >= 60000 && ms % 60000 == 0)
        return QStringLiteral("%1 dakika").arg(ms / 60000);
    return QStringLiteral("%1 saniye").arg(std::max<qint64>(1, (ms + 999) / 1000));
}

// A cell's name as Excel shows it: column letters and row number ("B2", "AA10").
QString excelCellName(int row, int column)
{
    QString letters;
    for (int c = column; c > 0; c = (c - 1) / 26)
        letters.prepend(QChar(u'A' + (c - 1) % 26));
    return letters + QString::number(row);
}

// "YYYY-MM-DD" as FreeXL gives a date, turned into "dd.mm.yyyy".
QString dayMonthYear(const QString &iso)
{
    if (iso.size() < 10 || iso.at(4) != QLatin1Char('-') || iso.at(7) != QLatin1Char('-'))
        return iso;
    return iso.mid(8, 2) + QLatin1Char('.') + iso.mid(5, 2) + QLatin1Char('.') + iso.left(4);
}

// The error codes of the file format and the texts Turkish Excel shows for them.
constexpr unsigned char kNumError = 0x24;
struct ErrorName
{
    unsigned char code;
    const char *text;
};
constexpr ErrorName kErrorNames[] = {
    {0x00, "#BOŞ!"}, {0x07, "#SAYI/0!"}, {0x0F, "#DEĞER!"}, {0x17, "#BAŞV!"},
    {0x1D, "#AD?"},  {kNumError, "#SAYI!"}, {0x2A, "#YOK"},
};
constexpr char kOtherError[] = "#HATA!";

QString errorText(unsigned char code)
{
    for (const ErrorName &e : kErrorNames)
        if (e.code == code)
            return QString::fromUtf8(e.text);
    return QString::fromUtf8(kOtherError);
}

// The cell whose record starts at `offset`.
WorkbookCell cellAt(const QByteArray &stream, quint32 offset)
{
    WorkbookCell cell;
    StreamReader in(stream);
    char kind = RecEmpty;
    if (!in.skip(qsizetype(offset)) || !in.value(kind))
        return cell;
    switch (kind) {
    case RecInt: {
        qint32 v = 0;
        in.value(v);
        cell.kind = WorkbookCellKind::Number;
        cell.number = v;
        cell.text = QString::number(v);
        break;
    }
    case RecDouble: {
        double v = 0;
        in.value(v);
        // NaN or an infinity is no number: Excel shows such a value as #SAYI!.
        if (!std::isfinite(v)) {
            cell.kind = WorkbookCellKind::Error;
            cell.text = errorText(kNumError);
            break;
        }
        cell.kind = WorkbookCellKind::Number;
        cell.number = v;
        cell.text = workbookNumberText(v);
        break;
    }
    case RecError: {
        unsigned char code = 0;
        in.value(code);
        cell.kind = WorkbookCellKind::Error;
        cell.text = errorText(code);
        break;
    }
    case RecText:
        cell.kind = WorkbookCellKind::Text;
        in.text(cell.text);
        break;
    case RecDate:
        cell.kind = WorkbookCellKind::Date;
        in.text(cell.text);
        cell.text = dayMonthYear(cell.text);
        break;
    case RecDateTime: {
        // "YYYY-MM-DD HH:MM:SS"; a date-time at midnight shows as its date, as Excel's Value
        // turned into text does.
        QString text;
        in.text(text);
        const QString time = text.mid(11);
        cell.kind = WorkbookCellKind::DateTime;
        cell.text = dayMonthYear(text.left(10));
        if (!time.isEmpty() && time != QLatin1String("00:00:00"))
            cell.text += QLatin1Char(' ') + time;
        break;
    }
    case RecTime:
        cell.kind = WorkbookCellKind::Time;
        in.text(cell.text);
        break;
    default:
        break;
    }
    return cell;
}

} // namespace

void detail::setWorkbookReadWatch(const WorkbookReadLimits &limits, WorkbookReaderPace pace)
{
    gReadLimits = limits;
    gReaderPace = pace;
}

bool workbookErrorText(const QString &text)
{
    // The names read once.
    static const QStringList names = [] {
        QStringList out{QString::fromUtf8(kOtherError)};
        for (const ErrorName &e : kErrorNames)
            out << QString::fromUtf8(e.text);
        return out;
    }();
    return names.contains(text.trimmed());
}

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
    const auto &sheet = reader_->sheets[size_t(position_ - 1)];
    return cellAt(reader_->stream, sheet.cells[size_t(row - 1) * size_t(columns_) + size_t(column - 1)]);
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

bool Workbook::open(const QString &path, QString *error, const std::function<void()> &waiting)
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
    const QString notAFile = QStringLiteral("Çalışma kitabı bir dosya değil (boru, aygıt ya da soket), okunmadı: %1").arg(shown);
    if (!info.isFile())
        return fail(WorkbookError::Unreadable, notAFile, &lastError_, error);

    // Opened without waiting and checked again once open: something put in the file's place
    // meanwhile is refused too.
    const QByteArray fileName = QFile::encodeName(path);
    const OpenFile file(fileName);
    if (!file.isOpen())
        return fail(WorkbookError::Unreadable,
                    QStringLiteral("Çalışma kitabı okunamıyor (okuma izni yok): %1").arg(shown),
                    &lastError_, error);
    if (!file.isRegular())
        return fail(WorkbookError::Unreadable, notAFile, &lastError_, error);

    // Look at the first bytes ourselves: FreeXL reports a short or foreign file as a read error,
    // which would read as damage.
    const QByteArray head = file.head(8);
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

    const ReadResult read = readInChild(file.readerName(fileName), info.size(), waiting);
    switch (read.outcome) {
    case ReadResult::Outcome::Crashed:
        return fail(WorkbookError::Damaged,
                    QStringLiteral("Çalışma kitabı bozuk, okunamadı (dosyanın kayıtları okunamayacak biçimde "
                                   "bozulmuş): %1")
                        .arg(shown),
                    &lastError_, error);
    case ReadResult::Outcome::Stalled:
        return fail(WorkbookError::Stopped,
                    QStringLiteral("Çalışma kitabının okunması durduruldu: okuma %1 boyunca hiç ilerlemedi (bilgisayar ya "
                                   "da dosyanın bulunduğu yer yanıt vermiyor). Biraz sonra yeniden deneyin: %2")
                        .arg(durationText(gReadLimits.stallMs), shown),
                    &lastError_, error);
    case ReadResult::Outcome::OutOfTime:
        return fail(WorkbookError::Stopped,
                    QStringLiteral("Çalışma kitabının okunması durduruldu: okumaya ayrılan işlem süresi (%1) doldu, okuma "
                                   "bitmedi. Kitabı Excel'de açıp yeniden kaydederek yeniden deneyin: %2")
                        .arg(durationText(gReadLimits.processorMs), shown),
                    &lastError_, error);
    case ReadResult::Outcome::Failed:
        switch (read.rc) {
        case FREEXL_FILE_NOT_FOUND:
            return fail(WorkbookError::Unreadable,
                        QStringLiteral("Çalışma kitabı açılamadı: %1").arg(shown), &lastError_, error);
        case FREEXL_BIFF_WORKBOOK_NOT_FOUND:
            return fail(WorkbookError::NotWorkbook,
                        QStringLiteral("Dosya bir Excel çalışma kitabı (.xls) değil: %1").arg(shown),
                        &lastError_, error);
        case kTextTooLong: {
            const detail::WorkbookTextCell &cell = read.longText;
            const QString sheet = cell.sheetName.isEmpty() ? QStringLiteral("%1. sayfanın").arg(cell.sheet)
                                                           : QStringLiteral("%1. sayfanın (%2)").arg(cell.sheet).arg(cell.sheetName);
            return fail(WorkbookError::TextTooLong,
                        QStringLiteral("Çalışma kitabı okunamadı: %1 %2 hücresindeki metin çok uzun (%3 karakter). "
                                       "Bu hücrenin metnini kısaltıp kitabı yeniden kaydedin: %4")
                            .arg(sheet, excelCellName(cell.row, cell.column),
                                 QLocale(QLocale::English).toString(cell.length), shown),
                        &lastError_, error);
        }
        case FREEXL_INSUFFICIENT_MEMORY:
            return fail(WorkbookError::Damaged,
                        QStringLiteral("Çalışma kitabı okunurken bellek yetmedi: %1").arg(shown),
                        &lastError_, error);
        default:
            return fail(WorkbookError::Damaged,
                        QStringLiteral("Çalışma kitabı bozuk, okunamadı (%1): %2").arg(damageReason(read.rc), shown),
                        &lastError_, error);
        }
    case ReadResult::Outcome::Read:
        break;
    }

    if (read.reader->passwordProtected)
        return fail(WorkbookError::Protected,
                    QStringLiteral("Çalışma kitabı parola ile korunuyor, okunamadı. Parolasız "
                                   "kaydedip yeniden deneyin: %1")
                        .arg(shown),
                    &lastError_, error);

    reader_ = read.reader;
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
    return reader_ ? int(reader_->sheets.size()) : 0;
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
    const auto &read = reader_->sheets[size_t(position - 1)];
    if (!read.readable) {
        fail(WorkbookError::Damaged,
             QStringLiteral("Çalışma kitabının %1. sayfası bozuk, okunamadı: %2").arg(position).arg(shown),
             &lastError_, error);
        return {};
    }

    WorkbookSheet sheet;
    sheet.reader_ = reader_;
    sheet.position_ = position;
    sheet.name_ = read.name;
    // FreeXL gives the end of the used range (last row and column + 1, from the sheet's
    // dimensions), which is the count from row 1 and column A.
    sheet.rows_ = read.rows;
    sheet.columns_ = read.columns;
    return sheet;
}

WorkbookError Workbook::lastError() const
{
    return lastError_;
}

} // namespace melvork
