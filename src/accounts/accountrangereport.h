#pragma once
// What the account range reports share.
//   - AccountRangeReport (`listfat`, `listcek`, `listnak`): the criteria frame of the first and
//     last account code with their names and the first and last date (Text2(0..5)), the
//     account pickers of the two code boxes, the first and last account prefilled on opening,
//     F5 and Esc in the criteria, and the name of the current row's account under the list;
//   - for the report windows with criteria of their own layout: the account name lookup of the
//     criteria, the first and last account put into a code range, and the current row's
//     account name.
#include "ui/reportwindow.h"

#include <functional>
#include <memory>
#include <optional>
#include <span>

class QLineEdit;

namespace melvork {

class CursorModel;
class Database;

// A criteria box's account cards (the code as stored and the name), read from the window's
// company database `db` (a member that outlives the lookup) while it is open; nothing for a
// code without a card or a file that cannot be read.
CardLookup accountNameLookup(const std::shared_ptr<Database> &db);

// The first and last account card (code and name) put into a code range's boxes; false, and
// nothing changed, without cards. A file that cannot be read throws DbError.
bool fillAccountEnds(Database &db, QLineEdit *firstCode, QLineEdit *firstName, QLineEdit *lastCode,
                     QLineEdit *lastName);

// `cariadi`: the name of the account in column `ckod` of `rows`' row `row`; empty for no row,
// an account without a card, or a file that cannot be read.
QString rowAccountName(const std::shared_ptr<Database> &db, const CursorModel *rows, int row);

// The messages of a code without a card in the two code boxes.
struct AccountRangeMessages
{
    QString notFound;
    QString pickerHint; // added under the first box's message
};
// "Aranan Cari Hesap Kaydı Bulunamadı." with the F9 hint.
AccountRangeMessages accountRangeMessages();

class AccountRangeReport : public ReportWindow
{
    Q_OBJECT
public:
    QLineEdit *criteriaBox(int i) const { return text2_[i]; } // Text2(0..5)
    QLineEdit *rowName() const { return adtext_; }
    ReportCriteria &criteria() { return *criteria_; }

    // F5 in the criteria.
    virtual void listeleKey() = 0;

protected:
    // `firstCaller`, `lastCaller`: the account picker's numbers for the two code boxes.
    AccountRangeReport(const QString &caption, int firstCaller, int lastCaller, QWidget *parent,
                       const AccountRangeMessages &messages = accountRangeMessages());

    // The criteria of F5 (completed, the names looked up again), or nothing after the
    // refusal or the message that the company cannot be read.
    std::optional<RangeCriteria> runCriteria();
    // The criteria a list was built with, into its displays 0..5: the codes and names as
    // they stand in the boxes, the dates as completed.
    void showRunCriteria(QLineEdit *const *displays, const RangeCriteria &range);
    // Esc in the list: the list's displays emptied, the criteria back on the first code.
    void backToCriteria(std::span<QLineEdit *const> displays);
    // `cariadi`: the name of the current row's account.
    void listRowChanged(int row) override;

    ReportCriteria *criteria_;
    QLineEdit *text2_[6];
    QLineEdit *adtext_; // placed by the window under its list
};

} // namespace melvork
