#pragma once
// Formulas with a last result, for workbooks written with xlwt. xlwt keeps no result with a
// formula (it writes the empty text as every formula's result), so this Python, put before a
// workbook's body, gives it one: `formula(text, result)` makes an xlwt.Formula whose FORMULA
// record holds `result` (a number, True or False, or a text, "" the empty text) and, for a text,
// is followed by the STRING record holding it (a long text goes on in CONTINUE records, each
// part's characters 8-bit where they fit). The records are made before xlwt lays the workbook
// out, so every offset in the file stays right.
#include <QString>

namespace melvork::test {

inline QString formulaResultsPython()
{
    return QStringLiteral(R"(
import struct, xlwt.Cell
formula_results = {}
def formula(text, result):
    f = xlwt.Formula(text)
    formula_results[id(f)] = result
    return f
def _string_part(text):
    if all(ord(c) < 256 for c in text):
        return b'\x00' + text.encode('latin-1')
    return b'\x01' + text.encode('utf-16-le')
def _formula_record(cell, plain=xlwt.Cell.FormulaCell.get_biff_data):
    data = plain(cell)
    if id(cell.frmla) not in formula_results:
        return data
    r = formula_results[id(cell.frmla)]
    after = b''
    if isinstance(r, bool):
        result = bytes([1, 0, int(r), 0, 0, 0, 0xFF, 0xFF])
    elif isinstance(r, (int, float)):
        result = struct.pack('<d', r)
    elif r == '':
        result = bytes([3, 0, 0, 0, 0, 0, 0xFF, 0xFF])
    else:
        result = bytes([0, 0, 0, 0, 0, 0, 0xFF, 0xFF])
        part = _string_part(r[:4000])
        after = struct.pack('<HHH', 0x0207, 2 + len(part), len(r)) + part
        rest = r[4000:]
        while rest:
            part = _string_part(rest[:4000])
            after += struct.pack('<HH', 0x003C, len(part)) + part
            rest = rest[4000:]
    return data[:10] + result + data[18:] + after
xlwt.Cell.FormulaCell.get_biff_data = _formula_record
)");
}

} // namespace melvork::test
