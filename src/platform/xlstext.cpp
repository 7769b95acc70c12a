#include "platform/xlstext.h"

#include <QFile>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace melvork::detail {

namespace {

// A run of bytes read with every access checked against its end.
struct Bytes
{
    const unsigned char *data = nullptr;
    size_t size = 0;

    bool has(size_t at, size_t n) const { return at <= size && n <= size - at; }
    uint16_t u16(size_t at) const { return uint16_t(data[at] | data[at + 1] << 8); }
    uint32_t u32(size_t at) const
    {
        return uint32_t(data[at]) | uint32_t(data[at + 1]) << 8 | uint32_t(data[at + 2]) << 16
               | uint32_t(data[at + 3]) << 24;
    }
};

constexpr uint32_t kEndOfChain = 0xFFFFFFFE;

// `chars` characters of UTF-16 in little-endian byte order, or of one byte each.
QString xlsChars(const unsigned char *p, size_t chars, bool wide)
{
    QString out;
    out.reserve(qsizetype(chars));
    for (size_t i = 0; i < chars; ++i)
        out.append(wide ? QChar(char16_t(p[2 * i] | p[2 * i + 1] << 8)) : QChar(char16_t(p[i])));
    return out;
}

// The streams of an OLE2 compound file that the workbook needs: its directory and one stream,
// in regular sectors or, when it is smaller than the header's cutoff (4096 bytes), in the mini
// stream: sectors of 64 bytes chained through the MiniFAT, kept in the root entry's stream.
class CompoundFile
{
public:
    explicit CompoundFile(QByteArray file)
        : bytes_(std::move(file)), file_{reinterpret_cast<const unsigned char *>(bytes_.constData()), size_t(bytes_.size())}
    {
    }

    bool load()
    {
        static const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
        if (!file_.has(0, 512) || std::memcmp(file_.data, signature, 8) != 0)
            return false;
        const uint16_t shift = file_.u16(30);
        if (shift != 9 && shift != 12)
            return false;
        sector_ = size_t(1) << shift;
        // The FAT's sectors: 109 listed in the header, the rest in the chain of DIFAT sectors.
        std::vector<uint32_t> fatSectors;
        for (size_t i = 0; i < 109; ++i)
            fatSectors.push_back(file_.u32(76 + 4 * i));
        uint32_t difat = file_.u32(68);
        for (uint32_t n = file_.u32(72); n > 0 && difat < kEndOfChain; --n) {
            const size_t at = offsetOf(difat);
            if (!file_.has(at, sector_))
                return false;
            for (size_t i = 0; i + 1 < sector_ / 4; ++i)
                fatSectors.push_back(file_.u32(at + 4 * i));
            difat = file_.u32(at + sector_ - 4);
        }
        const uint32_t fatCount = file_.u32(44);
        for (uint32_t i = 0; i < fatCount && i < fatSectors.size(); ++i) {
            const size_t at = offsetOf(fatSectors[i]);
            if (!file_.has(at, sector_))
                return false;
            for (size_t j = 0; j < sector_ / 4; ++j)
                fat_.push_back(file_.u32(at + 4 * j));
        }
        directory_ = stream(file_.u32(48), SIZE_MAX);
        if (directory_.isEmpty())
            return false;
        // The MiniFAT, and the mini stream: the root entry's stream (the directory's first entry).
        const QByteArray miniFatBytes = stream(file_.u32(60), size_t(file_.u32(64)) * sector_);
        const Bytes miniFat{reinterpret_cast<const unsigned char *>(miniFatBytes.constData()), size_t(miniFatBytes.size())};
        for (size_t at = 0; miniFat.has(at, 4); at += 4)
            miniFat_.push_back(miniFat.u32(at));
        const Bytes dir{reinterpret_cast<const unsigned char *>(directory_.constData()), size_t(directory_.size())};
        if (dir.has(0, 128) && dir.data[66] == 5)
            miniStream_ = stream(dir.u32(116), dir.u32(120));
        return true;
    }

    // The stream of that name.
    QByteArray named(const QString &name) const
    {
        const Bytes dir{reinterpret_cast<const unsigned char *>(directory_.constData()), size_t(directory_.size())};
        for (size_t at = 0; dir.has(at, 128); at += 128) {
            const uint16_t nameBytes = dir.u16(at + 64);
            if (dir.data[at + 66] != 2 || nameBytes < 2 || nameBytes > 64)
                continue;
            const QString entry = xlsChars(dir.data + at, nameBytes / 2 - 1, true);
            if (entry.compare(name, Qt::CaseInsensitive) != 0)
                continue;
            const uint32_t size = dir.u32(at + 120);
            if (size < file_.u32(56))
                return miniStream(dir.u32(at + 116), size);
            return stream(dir.u32(at + 116), size);
        }
        return {};
    }

private:
    size_t offsetOf(uint32_t sector) const { return (size_t(sector) + 1) * sector_; }

    // The sectors of a chain, at most `size` bytes; a chain that loops (no stream is larger than
    // the file) or leaves the file ends it.
    QByteArray stream(uint32_t first, size_t size) const
    {
        QByteArray out;
        for (uint32_t s = first; s < kEndOfChain && s < fat_.size() && size_t(out.size()) < size; s = fat_[s]) {
            const size_t at = offsetOf(s);
            if (size_t(out.size()) >= file_.size || !file_.has(at, sector_))
                break;
            out.append(reinterpret_cast<const char *>(file_.data + at), qsizetype(sector_));
        }
        if (size != SIZE_MAX && size_t(out.size()) > size)
            out.truncate(qsizetype(size));
        return out;
    }

    // The mini sectors of a chain in the mini stream, at most `size` bytes; a chain that loops (no
    // stream is larger than the mini stream) or leaves the mini stream ends it.
    QByteArray miniStream(uint32_t first, size_t size) const
    {
        constexpr size_t kMiniSector = 64;
        const Bytes mini{reinterpret_cast<const unsigned char *>(miniStream_.constData()), size_t(miniStream_.size())};
        QByteArray out;
        for (uint32_t s = first; s < kEndOfChain && s < miniFat_.size() && size_t(out.size()) < size; s = miniFat_[s]) {
            const size_t at = size_t(s) * kMiniSector;
            if (size_t(out.size()) >= mini.size || !mini.has(at, kMiniSector))
                break;
            out.append(reinterpret_cast<const char *>(mini.data + at), qsizetype(kMiniSector));
        }
        if (size_t(out.size()) > size)
            out.truncate(qsizetype(size));
        return out;
    }

    QByteArray bytes_;
    Bytes file_;
    size_t sector_ = 512;
    std::vector<uint32_t> fat_;
    QByteArray directory_;
    std::vector<uint32_t> miniFat_;
    QByteArray miniStream_;
};

// The character counts of the shared strings, read across the SST record and its CONTINUE
// records: a string's characters that go on in the next record start there with a new flag byte
// telling their width.
class SharedStrings
{
public:
    void addPart(const unsigned char *data, size_t size) { parts_.push_back({data, size}); }

    std::vector<uint32_t> lengths()
    {
        std::vector<uint32_t> out;
        uint32_t count = 0;
        if (!take(4) || !u32(count)) // the total count, then the count of unique strings
            return out;
        for (uint32_t i = 0; i < count; ++i) {
            uint16_t chars = 0;
            unsigned char flags = 0;
            uint16_t runs = 0;
            uint32_t extra = 0;
            if (!u16(chars) || !byte(flags) || ((flags & 8) && !u16(runs)) || ((flags & 4) && !u32(extra)))
                return out;
            bool wide = flags & 1;
            for (size_t left = chars; left > 0;) {
                if (offset_ == parts_[part_].size) {
                    if (++part_ == parts_.size() || parts_[part_].size == 0)
                        return out;
                    offset_ = 0;
                    wide = parts_[part_].data[offset_++] & 1;
                }
                const size_t width = wide ? 2 : 1;
                const size_t here = std::min(left, (parts_[part_].size - offset_) / width);
                if (here == 0)
                    return out;
                offset_ += here * width;
                left -= here;
            }
            if (!take(size_t(runs) * 4) || !take(extra))
                return out;
            out.push_back(chars);
        }
        return out;
    }

private:
    bool byte(unsigned char &b)
    {
        while (part_ < parts_.size() && offset_ == parts_[part_].size) {
            ++part_;
            offset_ = 0;
        }
        if (part_ == parts_.size())
            return false;
        b = parts_[part_].data[offset_++];
        return true;
    }
    bool u16(uint16_t &v)
    {
        unsigned char a = 0, b = 0;
        if (!byte(a) || !byte(b))
            return false;
        v = uint16_t(a | b << 8);
        return true;
    }
    bool u32(uint32_t &v)
    {
        uint16_t a = 0, b = 0;
        if (!u16(a) || !u16(b))
            return false;
        v = uint32_t(a) | uint32_t(b) << 16;
        return true;
    }
    bool take(size_t n)
    {
        unsigned char b;
        for (; n > 0; --n) {
            if (!byte(b))
                return false;
        }
        return true;
    }

    std::vector<Bytes> parts_;
    size_t part_ = 0;
    size_t offset_ = 0;
};

enum : uint16_t {
    kBof = 0x0809,
    kEof = 0x000A,
    kBoundSheet = 0x0085,
    kSst = 0x00FC,
    kContinue = 0x003C,
    kLabelSst = 0x00FD,
    kLabel = 0x0204,
    kRString = 0x00D6,
    kBoolErr = 0x0205,
    kFormula = 0x0006,
    kString = 0x0207,
    kSharedFormula = 0x04BC,
    kArray = 0x0221,
    kTable = 0x0236,
    kDateMode = 0x0022,
    kFormat = 0x041E,
    kXf = 0x00E0,
};

using Kind = WorkbookRecordCell::Kind;

WorkbookRecordCell recordCell(Kind kind, unsigned char code = 0, double number = 0, const QString &text = {})
{
    return WorkbookRecordCell{kind, code, number, text};
}

// What a number format's text makes of a number, told as FreeXL tells it for a number cell: by
// the letters of date and time parts anywhere in the text.
Kind formatTextKind(const QString &format)
{
    int y = 0, m = 0, d = 0, h = 0, s = 0;
    for (const QChar c : format) {
        switch (c.unicode()) {
        case u'y': case u'Y': ++y; break;
        case u'm': case u'M': ++m; break;
        case u'd': case u'D': ++d; break;
        case u'h': case u'H': ++h; break;
        case u's': case u'S': ++s; break;
        default: break;
        }
    }
    if (y && m && d && h)
        return Kind::DateTime;
    if ((y && m) || (m && d))
        return Kind::Date;
    if ((h && m) || (m && s))
        return Kind::Time;
    return Kind::Number;
}

// Adds `days` to a date in a calendar where every fourth year is a leap year (so 1900 has the
// 29 February Excel gives it, as FreeXL counts): every four years are 1461 days from any date.
void addDays(int &year, int &month, int &day, qint64 days)
{
    year += int(days / 1461) * 4;
    days %= 1461;
    while (days > 0) {
        static const int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        const int last = month == 2 && year % 4 == 0 ? 29 : lengths[month - 1];
        if (day + days <= last) {
            day += int(days);
            break;
        }
        days -= last - day + 1;
        day = 1;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

// A date serial number as FreeXL writes a number cell of a date or time format: day 1 is
// 1 January 1900 (2 January 1904 in a workbook counting from 1904), the day's fraction its time
// to the nearest second. "" for a number no date of years 1900-9999 has.
QString serialText(double serial, Kind kind, bool date1904)
{
    const double lastDay = date1904 ? 2957003 : 2958465; // 31 December 9999
    if (!(serial >= 0 && serial < lastDay + 1))
        return QString();
    const double whole = std::floor(serial);
    int year = date1904 ? 1904 : 1900, month = 1, day = date1904 ? 2 : 1;
    if (whole >= 1)
        addDays(year, month, day, qint64(whole) - 1);
    const long seconds = std::lround((serial - whole) * 86400.0);
    const QString date = QString::asprintf("%04d-%02d-%02d", year, month, day);
    const QString time = QString::asprintf("%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60, seconds % 60);
    switch (kind) {
    case Kind::Date: return date;
    case Kind::DateTime: return date + QLatin1Char(' ') + time;
    case Kind::Time: return time;
    default: return QString();
    }
}

} // namespace

namespace {

// The workbook stream's records: where each sheet's records begin, its name, and the character
// counts of the shared strings.
struct WorkbookRecords
{
    struct Sheet
    {
        uint32_t offset;
        QString name;
    };
    QByteArray stream;
    bool biff8 = true;
    std::vector<Sheet> sheets;
    std::vector<uint32_t> sharedLengths;
    bool date1904 = false;
    std::vector<uint16_t> xfFormats; // each cell format's number format, in the XF records' order
    std::vector<std::pair<uint16_t, Kind>> dateFormats; // the workbook's own date and time formats

    // What a number in a cell of that cell format is (FreeXL knows Excel's built-in date and time
    // formats by their index).
    Kind numberKind(uint16_t xf) const
    {
        if (xf >= xfFormats.size())
            return Kind::Number;
        const uint16_t format = xfFormats[xf];
        if (format >= 14 && format <= 17)
            return Kind::Date;
        if ((format >= 18 && format <= 21) || (format >= 45 && format <= 47))
            return Kind::Time;
        if (format == 22)
            return Kind::DateTime;
        for (const auto &[index, kind] : dateFormats)
            if (index == format)
                return kind;
        return Kind::Number;
    }

    Bytes bytes() const { return {reinterpret_cast<const unsigned char *>(stream.constData()), size_t(stream.size())}; }

    // Calls `record(sheet, type, data, size)` for every record of every sheet, in file order.
    template <typename F>
    void eachSheetRecord(F &&record) const
    {
        const Bytes w = bytes();
        for (size_t s = 0; s < sheets.size(); ++s) {
            for (size_t at = sheets[s].offset; w.has(at, 4);) {
                const uint16_t type = w.u16(at), size = w.u16(at + 2);
                const size_t data = at + 4;
                if (!w.has(data, size) || (type == kEof && at > sheets[s].offset))
                    break;
                record(s, type, data, size);
                at = data + size;
            }
        }
    }
};

std::optional<WorkbookRecords> readRecords(const QByteArray &fileName)
{
    QFile file(QFile::decodeName(fileName));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    CompoundFile compound(file.readAll());
    if (!compound.load())
        return std::nullopt;
    WorkbookRecords out;
    bool &biff8 = out.biff8;
    out.stream = compound.named(QStringLiteral("Workbook"));
    if (out.stream.isEmpty()) {
        out.stream = compound.named(QStringLiteral("Book"));
        biff8 = false;
    }
    const Bytes w = out.bytes();

    // The workbook's globals: the sheets (where each begins, its name) and the shared strings.
    SharedStrings shared;
    bool inShared = false;
    for (size_t at = 0; w.has(at, 4);) {
        const uint16_t type = w.u16(at), size = w.u16(at + 2);
        const size_t data = at + 4;
        if (!w.has(data, size) || (type == kEof && at > 0))
            break;
        if (type == kBof && at == 0 && size >= 2)
            biff8 = w.u16(data) == 0x0600;
        if (type == kBoundSheet && size >= 8) {
            const size_t chars = w.data[data + 6];
            const bool wide = biff8 && (w.data[data + 7] & 1);
            const size_t from = biff8 ? data + 8 : data + 7;
            QString name;
            if (w.has(from, chars * (wide ? 2 : 1)))
                name = xlsChars(w.data + from, chars, wide);
            out.sheets.push_back({w.u32(data), name});
        }
        if (type == kDateMode && size >= 2)
            out.date1904 = w.u16(data) != 0;
        if (type == kXf && size >= 4)
            out.xfFormats.push_back(w.u16(data + 2));
        if (type == kFormat && size >= (biff8 ? 5 : 3)) {
            // BIFF8: the format's index, its text's character count, a flag byte (its width, and
            // whether rich-text runs and extra data are counted before the characters); BIFF5:
            // the index, a byte count and the bytes.
            const Bytes r{w.data + data, size};
            size_t from = 3, chars = r.data[2];
            bool wide = false;
            if (biff8) {
                const unsigned char flags = r.data[4];
                chars = r.u16(2);
                from = 5 + ((flags & 8) ? 2 : 0) + ((flags & 4) ? 4 : 0);
                wide = flags & 1;
            }
            const size_t fit = from <= r.size ? std::min(chars, (r.size - from) / (wide ? 2 : 1)) : 0;
            const Kind kind = formatTextKind(xlsChars(r.data + std::min(from, r.size), fit, wide));
            if (kind != Kind::Number)
                out.dateFormats.emplace_back(r.u16(0), kind);
        }
        inShared = type == kSst || (inShared && type == kContinue);
        if (inShared)
            shared.addPart(w.data + data, size);
        at = data + size;
    }
    out.sharedLengths = shared.lengths();
    return out;
}

} // namespace

std::optional<WorkbookTextCell> longestTextCell(const QByteArray &fileName)
{
    const std::optional<WorkbookRecords> records = readRecords(fileName);
    if (!records)
        return std::nullopt;
    const Bytes w = records->bytes();
    const std::vector<uint32_t> &sharedLengths = records->sharedLengths;

    // Each sheet's text cells: shared-string cells by their string, the others by their own count.
    std::optional<WorkbookTextCell> longest;
    records->eachSheetRecord([&](size_t s, uint16_t type, size_t data, uint16_t size) {
        qint64 length = -1;
        if (type == kLabelSst && size >= 10) {
            const uint32_t index = w.u32(data + 6);
            if (index < sharedLengths.size())
                length = sharedLengths[index];
        } else if ((type == kLabel || type == kRString) && size >= 8) {
            length = w.u16(data + 6);
        }
        if (length > (longest ? longest->length : 0))
            longest = WorkbookTextCell{int(s) + 1, records->sheets[s].name, w.u16(data) + 1, w.u16(data + 2) + 1, length};
    });
    return longest;
}

std::vector<WorkbookRecordSheet> recordCells(const QByteArray &fileName)
{
    std::vector<WorkbookRecordSheet> out;
    const std::optional<WorkbookRecords> records = readRecords(fileName);
    if (!records)
        return out;
    const Bytes w = records->bytes();
    out.resize(records->sheets.size());
    for (size_t s = 0; s < out.size(); ++s)
        out[s].name = records->sheets[s].name;

    // A formula whose result is a text is followed by a STRING record holding it (after the
    // formula's shared-formula, array or table record, when it has one); a long text goes on in
    // CONTINUE records, each starting with a flag byte that tells its characters' width.
    struct
    {
        size_t sheet = 0;
        quint32 key = 0;
        bool awaited = false; // the STRING record is due
        size_t left = 0;      // characters still due in CONTINUE records
        QString text;
    } pending;
    auto textRead = [&](size_t chars, const unsigned char *p, bool wide, size_t bytes) {
        const size_t here = std::min(chars, bytes / (wide ? 2 : 1));
        pending.text += xlsChars(p, here, wide);
        pending.left = chars - here;
        if (pending.left == 0)
            out[pending.sheet].cells.emplace(pending.key, recordCell(Kind::Text, 0, 0, pending.text));
    };

    // A BOOLERR record holds a boolean (its flag 0) or an error (its flag 1) and the value's byte.
    // A FORMULA record holds the cell format and the last result: a number (8 bytes), or, when
    // its last two bytes are FFFF, a kind in its first byte (0 a text, 1 a boolean, 2 an error,
    // 3 an empty text) and a boolean's or an error's value in its third.
    records->eachSheetRecord([&](size_t s, uint16_t type, size_t data, uint16_t size) {
        const Bytes r{w.data + data, size};
        if (pending.left > 0) {
            if (type == kContinue && s == pending.sheet && r.has(0, 1)) {
                textRead(pending.left, r.data + 1, r.data[0] & 1, r.size - 1);
                return;
            }
            pending.left = 0; // cut short: the text stays unknown
        }
        if (pending.awaited && s == pending.sheet) {
            if (type == kString && r.has(0, 3)) {
                pending.awaited = false;
                const unsigned char flags = r.data[2];
                const size_t from = 3 + ((flags & 8) ? 2 : 0) + ((flags & 4) ? 4 : 0);
                if (from <= r.size)
                    textRead(r.u16(0), r.data + from, flags & 1, r.size - from);
                return;
            }
            if (type == kSharedFormula || type == kArray || type == kTable)
                return;
        }
        pending.awaited = false;
        if (!r.has(0, 4))
            return;
        const quint32 key = recordCellKey(r.u16(0), r.u16(2));
        auto &cells = out[s].cells;
        if (type == kBoolErr && size >= 8 && r.data[7] != 0) {
            cells.emplace(key, recordCell(Kind::Error, r.data[6]));
        } else if (type == kFormula && size >= 20 && r.u16(12) != 0xFFFF) {
            WorkbookRecordCell cell = recordCell(Kind::Number);
            cell.number = std::bit_cast<double>(uint64_t(r.u32(6)) | uint64_t(r.u32(10)) << 32);
            const Kind kind = records->numberKind(r.u16(4));
            if (kind != Kind::Number) {
                cell.text = serialText(cell.number, kind, records->date1904);
                if (!cell.text.isEmpty()) {
                    cell.kind = kind;
                    cell.number = 0;
                }
            }
            cells.emplace(key, cell);
        } else if (type == kFormula && size >= 20) {
            switch (r.data[6]) {
            case 0:
                if (records->biff8) {
                    pending.sheet = s;
                    pending.key = key;
                    pending.awaited = true;
                    pending.text.clear();
                }
                break;
            case 1: cells.emplace(key, recordCell(Kind::Boolean, r.data[8] != 0 ? 1 : 0)); break;
            case 2: cells.emplace(key, recordCell(Kind::Error, r.data[8])); break;
            case 3: cells.emplace(key, recordCell(Kind::Empty)); break;
            default: break;
            }
        }
    });
    return out;
}

} // namespace melvork::detail
