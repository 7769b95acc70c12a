#pragma once
// Workbooks small enough to lie in the compound file's mini stream, for workbooks written with
// xlwt. xlwt pads every workbook stream to 4096 bytes, so it never lies there; this Python, put
// after a workbook's body, makes `wb.save(path)` write the workbook's records (under 4096 bytes
// for a few cells) into a compound file of its own: the header, one FAT sector, one directory
// sector (the root entry, whose stream is the mini stream, and the "Workbook" stream starting at
// mini sector 0), one MiniFAT sector, then the mini stream's 64-byte sectors.
//
// `small_workbook(fault)` sets that up; `fault` damages the MiniFAT chain of the workbook stream:
// 'loop' makes its second mini sector lead back to itself, 'past' to a mini sector past the mini
// stream's end; 'root' puts the mini stream's first sector past the file's end; 'size' makes the
// looping chain's stream claim 4 GB below a cutoff larger still.
#include <QString>

namespace melvork::test {

inline QString smallWorkbookPython()
{
    return QStringLiteral(R"(
import struct
def small_workbook(fault=None):
    def save(path):
        data = wb.get_biff_data()
        assert len(data) < 4096, len(data)
        end, free = 0xFFFFFFFE, 0xFFFFFFFF
        minis = (len(data) + 63) // 64
        mini = data + b'\0' * (minis * 64 - len(data))
        mini += b'\0' * (-len(mini) % 512)
        chain = [i + 1 for i in range(minis - 1)] + [end]
        if fault in ('loop', 'size'):
            chain[1] = 1
        elif fault == 'past':
            chain[1] = 500
        minifat = struct.pack('<128I', *(chain + [free] * (128 - minis)))
        # Sectors: 0 the FAT, 1 the directory, 2 the MiniFAT, 3... the mini stream.
        streamSectors = len(mini) // 512
        fat = [0xFFFFFFFD, end, end] + [3 + i + 1 for i in range(streamSectors - 1)] + [end]
        fat = struct.pack('<128I', *(fat + [free] * (128 - len(fat))))
        def entry(name, kind, child, start, size):
            n = name.encode('utf-16-le') + b'\0\0'
            return (n + b'\0' * (64 - len(n)) + struct.pack('<HBB', len(n), kind, 1)
                    + struct.pack('<III', free, free, child) + b'\0' * 16 + b'\0' * 4 + b'\0' * 16
                    + struct.pack('<IQ', start, size))
        empty = b'\0' * 64 + struct.pack('<HBB', 0, 0, 0) + struct.pack('<III', free, free, free) + b'\0' * 48
        directory = entry('Root Entry', 5, 1, 500 if fault == 'root' else 3, minis * 64) + entry('Workbook', 2, free, 0, 0xFFFFFFF0 if fault == 'size' else len(data)) + empty * 2
        header = (b'\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1' + b'\0' * 16
                  + struct.pack('<HHHHH', 0x3E, 3, 0xFFFE, 9, 6) + b'\0' * 6
                  + struct.pack('<IIIIIIIII', 0, 1, 1, 0, 0xFFFFFFFF if fault == 'size' else 4096, 2, 1, end, 0)
                  + struct.pack('<109I', 0, *([free] * 108)))
        assert len(header) == 512 and len(directory) == 512
        open(path, 'wb').write(header + fat + directory + minifat + mini)
    wb.save = save
)");
}

} // namespace melvork::test
