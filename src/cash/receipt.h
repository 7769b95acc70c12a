#pragma once
// Collection and payment receipts of the cash book: after an account entry is committed the
// entry window asks whether to print the receipt and, on Yes, prints as many copies as the
// receipt settings say, each one document of its own with the company's header read anew.
#include "cash/cashposting.h"
#include "parameters/companyparams.h"
#include "platform/printsurface.h"

#include <array>

namespace melvork::cash {

// The company's header of the receipt (`firmabilgi`): name, title, address, district and
// province, each cut to 50 characters (printCut) and trimmed; then "Tel: " & `tel` & " Faks: " &
// `fax`, trimmed and never cut, for a telephone or fax number prints whole or not at all (the
// receipt's line has the room). Empty when the company list or the company's row cannot be read.
struct ReceiptHeader
{
    std::array<QString, 4> lines;
    QString telephone; // "Tel: " & `tel`
    QString fax;       // " Faks: " & `fax`
    // The numbers' line in `room` twips of the surface's current font: the telephone and the fax,
    // trimmed; where it would not fit, the telephone alone, else nothing.
    QString numbersLine(const PrintSurface &surface, double room) const;
};
ReceiptHeader firmabilgi();

// What a receipt prints: the side and the entry as the window shows it.
struct ReceiptContent
{
    QString side;        // "Gelir": collection receipt; "Gider": payment receipt
    QString account;     // cari1(0)
    QString number;      // cari1(1)
    QString name;        // cari1(4)
    QString date;        // Text1(2)
    QString description; // cari1(2)
    QString amount;      // cari1(3) in display form
};

// The receipt settings of g() from the company's parameters, as the cash entry window takes them
// when it opens: each receipt's copies within the range the parameters window keeps (a count an
// earlier version stored outside it, 300 or -1, reads as the nearest in it, 9 or 0), its paper
// and its size texts.
void takeReceiptSettings(const CompanyParameters &p);

// The page of receipt kind 1 (collection) or 2 (payment) from the receipt settings of g().
PageSetup receiptPage(int kind);

// One copy (`makbuzbas`): kind 1 or 2 chooses the paper; the texts follow the side. The texts
// stand within the printable area of the sheet: at their places where it has room (on a sheet
// narrower than A4 beginning at the sheet's own margin), else laid out narrower (the number and
// the date under the texts beside them); the name, the description, the amount in words (between
// its number words) and the sentence go on on further lines, broken at a blank within the
// receipt's rules; where even that does not hold them, nothing is printed and the failure's
// message names the receipt's paper setting.
PrintResult makbuzbas(PrintSurface &surface, int kind, const ReceiptContent &content);

// After a committed account entry: in the cash book, where the receipt settings ask for copies,
// the question of the side (style 276) and, on Yes, those copies; copies 0 print no receipt and
// ask nothing. Each copy's job is named "Tahsilat Makbuzu <number>" or "Ödeme Makbuzu <number>". A
// failed copy (a printer that takes no job included) is reported and the copies after it are not printed; the posting
// stands either way. The bank book asks nothing.
void offerReceipts(const CashBookInfo &book, const ReceiptContent &content, MessageService &service = messages(),
                   PrintSurface &surface = printSurface());

QString receiptQuestion(const QString &side);

} // namespace melvork::cash
