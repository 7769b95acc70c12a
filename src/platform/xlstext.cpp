#include "platform/xlstext.h"

#include <QFile>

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

// The streams of an OLE2 compound file that the workbook needs: its directory and one stream
// in regular sectors (a workbook with a long text is far larger than the mini-stream limit).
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
        return !directory_.isEmpty();
    }

    // The stream of that name, when it lives in regular sectors.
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
                return {}; // in the mini stream: too small to hold a long text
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

    QByteArray bytes_;
    Bytes file_;
    size_t sector_ = 512;
    std::vector<uint32_t> fat_;
    QByteArray directory_;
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
};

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
    std::vector<Sheet> sheets;
    std::vector<uint32_t> sharedLengths;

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
    bool biff8 = true;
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

std::vector<WorkbookErrorSheet> errorCells(const QByteArray &fileName)
{
    std::vector<WorkbookErrorSheet> out;
    const std::optional<WorkbookRecords> records = readRecords(fileName);
    if (!records)
        return out;
    const Bytes w = records->bytes();
    out.resize(records->sheets.size());
    for (size_t s = 0; s < out.size(); ++s)
        out[s].name = records->sheets[s].name;
    // A BOOLERR record holds a boolean (its flag 0) or an error (its flag 1) and the value's byte;
    // a FORMULA record's result that is no number (its last two bytes FFFF) is an error when its
    // first byte is 2, the error's code in its third.
    records->eachSheetRecord([&](size_t s, uint16_t type, size_t data, uint16_t size) {
        if (type == kBoolErr && size >= 8 && w.data[data + 7] != 0)
            out[s].cells.emplace(errorCellKey(w.u16(data), w.u16(data + 2)), w.data[data + 6]);
        else if (type == kFormula && size >= 20 && w.u16(data + 12) == 0xFFFF && w.data[data + 6] == 2)
            out[s].cells.emplace(errorCellKey(w.u16(data), w.u16(data + 2)), w.data[data + 8]);
    });
    return out;
}

} // namespace melvork::detail
