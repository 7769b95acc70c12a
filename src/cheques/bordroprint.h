#pragma once
// The printout of a bordro as it stands on screen: one page with the header (title, number,
// date, account), one line per filled grid row and the totals footer with the closing sentence.
// The cheque-in and cheque-out bordros differ only in the title, the total printed and the
// closing text.
#include "cheques/bordro.h"
#include "data/decimalform.h"
#include "platform/printsurface.h"

#include <functional>

namespace melvork::cheques {

struct BordroPrintout
{
    QString title;        // "ÇEK GİRİŞ BORDROSU"
    QString jobName;      // the print job's name before the number: "Çek Giriş Bordrosu"
    QString number;       // Text1(0)
    QString date;         // Text1(1)
    QString account;      // Text1(3)
    QString accountName;  // MusName
    BordroTotals totals;  // Text1(4) .. Text1(7) as shown
    const BordroGrid *grid = nullptr;
    // The total after "Çekler Toplamı : ": the cheque-in bordro prints its total box; the
    // cheque-out bordro passes a function of the printed amounts' sum.
    std::function<QString(const CardSum &printedTotal)> totalText;
    QString closingText;  // after the count: " Adet Çek Cari Hesabınıza ALACAK Kaydedilmiştir."
};

// The cheque-in bordro's printout of the window's texts.
BordroPrintout chequeInPrintout(const QString &number, const QString &date, const QString &account,
                                const QString &accountName, const BordroTotals &totals, const BordroGrid &grid);

// The cheque-out bordro's: "ÇEK ÇIKIŞ BORDROSU", the sum of the printed amounts grouped by
// thousands (1,500) and the "BORÇ" sentence.
BordroPrintout chequeOutPrintout(const QString &number, const QString &date, const QString &account,
                                 const QString &accountName, const BordroTotals &totals, const BordroGrid &grid);

// Prints the bordro as one document, its job named "<jobName> <number>"; a printer failure comes back as the result and the
// document is dropped.
PrintResult printBordro(PrintSurface &surface, const BordroPrintout &p);

} // namespace melvork::cheques
