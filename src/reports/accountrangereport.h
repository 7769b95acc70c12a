#pragma once
// What the account range lists (`listfat`, `listcek`) share: the criteria frame of the first
// and last account code with their names and the first and last date (Text2(0..5)), the
// account pickers of the two code boxes, the first and last account prefilled on opening, F5
// and Esc in the criteria, and the name of the current row's account under the list.
#include "ui/reportwindow.h"

#include <functional>
#include <memory>
#include <optional>

class QLineEdit;

namespace melvork {

class Database;

// A criteria box's account names, read from the window's company database `db` (a member that
// outlives the lookup) while it is open; nothing for a code without a card or a file that
// cannot be read.
std::function<std::optional<QString>(const QString &)> accountNameLookup(const std::shared_ptr<Database> &db);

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
    AccountRangeReport(const QString &caption, int firstCaller, int lastCaller, QWidget *parent);

    // The criteria of F5 (completed, the names looked up again), or nothing after the
    // refusal or the message that the company cannot be read.
    std::optional<RangeCriteria> runCriteria();
    // `cariadi`: the name of the current row's account.
    void listRowChanged(int row) override;

    std::shared_ptr<Database> db_;
    ReportCriteria *criteria_;
    QLineEdit *text2_[6];
    QLineEdit *adtext_; // placed by the window under its list
};

} // namespace melvork
