/*
 * Supplies the first row of a company's `fatpar` table and writes it when the table is empty.
 * firmaac calls the writer on each opening, so a row that exists is left as it is.
 */
#include "company/fatpardefault.h"

#include "data/database.h"
#include "data/recordset.h"
#include "data/tables.h"

namespace melvork {

// Value types matter: `Kdv1` is given as the number 18, but `FatNo` as the text "100500".
const FieldValues &defaultFatparRow()
{
    static const FieldValues row = {
        {QStringLiteral("AIsk"), "H"},        {QStringLiteral("SIsk"), "H"},
        {QStringLiteral("Kdv"), "H"},         {QStringLiteral("KdvSor"), "H"},
        {QStringLiteral("risk"), "H"},        {QStringLiteral("stok"), "H"},
        {QStringLiteral("yazne"), "H"},       {QStringLiteral("irsbir"), "H"},
        {QStringLiteral("AIskAd"), 3},        {QStringLiteral("SIskAd"), 3},
        {QStringLiteral("Kdv1"), 18},         {QStringLiteral("Kdv2"), 0},
        {QStringLiteral("Kdv3"), 0},          {QStringLiteral("Kdv4"), 0},
        {QStringLiteral("Kdv5"), 0},          {QStringLiteral("FatSat"), kDefaultDocumentLines},
        {QStringLiteral("FatBas"), 1},        {QStringLiteral("ProjeVar"), "H"},
        {QStringLiteral("CokluTevVar"), "H"}, {QStringLiteral("TevPay"), "0"},
        {QStringLiteral("TevPayda"), "0"},    {QStringLiteral("FatNo"), "100500"},
        {QStringLiteral("IrsNo"), "200500"},  {QStringLiteral("SipNo"), "300500"},
        {QStringLiteral("NKasa"), ""},        {QStringLiteral("KKasa"), ""},
        {QStringLiteral("HEkrTip"), "2"},     {QStringLiteral("HOkuTip"), "B"},
        {QStringLiteral("HSeriNo"), "A"},
    };
    return row;
}

// Returns true only when it added the row. A single existing row, whatever its values, is enough
// to leave the table alone.
bool writeFatparRowIfEmpty(Database &companyDb, const FieldValues &row)
{
    auto rs = companyDb.openTable(tables::fatpar);
    if (rs->recordCount() > 0)
        return false;
    rs->addNew();
    try {
        for (const auto &[field, value] : row)
            rs->setValue(field, value);
        rs->update();
    } catch (...) {
        // Discards the half-filled new row before passing the error on; firmaac catches a DbError
        // from here and closes the company.
        rs->cancelUpdate();
        throw;
    }
    return true;
}

} // namespace melvork
