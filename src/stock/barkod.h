#pragma once
// The barcode module `barkod`: turns the digits of a barcode body into a complete EAN-13 or
// EAN-8 number with its check digit, and into the text that, printed in the barcode font
// "Code EAN13", draws its bars (the print surfaces draw the bars from that text).
//
// Font text of EAN-13 (15 characters): the leading digit itself; the second digit in set A;
// the third to seventh in set A or B as the leading digit's parity pattern says; "*"; the last
// six digits in set C; "+". Of EAN-8 (11 characters): ":", four digits in set A, "*", four in
// set C, "+". Set A maps a digit d to the letter 'A' + d, set B to 'K' + d, set C to 'a' + d.
//
// Every call of barkodcevir with a non-empty code leaves the body (and, when the encoding
// succeeds, the complete number) in barcodeDigits() and the body length in
// barcodeBodyLength(); the automatic barcode assignment reads the number from there.
#include <QString>
#include <QtGlobal>

namespace melvork {

// The body of the last barkodcevir with a non-empty code, filled up with "0" on the right to
// its length; with its check digit appended when the encoding succeeded.
QString &barcodeDigits();
// 7 (EAN-8) or 12 (EAN-13): the body length of the last barkodcevir with a non-empty code.
quint8 &barcodeBodyLength();

// The font text of `code` as a barcode of `kind` (8 or 13). The code is trimmed; an empty code
// gives the empty text and changes nothing. Otherwise the body is the code filled up with "0"
// on the right to 7 or 12 characters (4711 -> 471100000000), kept in barcodeDigits(), and
// encoded there; the empty text comes back when it is not all digits, or when the code was
// longer than the body. Any other kind gives the empty text and changes nothing.
QString barkodcevir(const QString &code, int kind);

// Encodes a body of exactly 12 digits: appends its check digit to `body` (13 digits) and
// returns the EAN-13 font text. Any other body gives the empty text and stays unchanged.
QString ean13cevir(QString &body);
// The same for a body of exactly 7 digits (8 digits, EAN-8 font text).
QString ean8cevir(QString &body);

} // namespace melvork
