#pragma once
// What the sales list `listtsat` and the note lists `listtak` share: the criteria boxes
// `Text1(0..5)` (first and last customer with their names, first and last date) over the list,
// the customer look-ups and pickers, F5 that checks the criteria, looks the codes up again and
// runs the list, Esc in the list back to the criteria, and the print question.
#include "instalments/instalmentlists.h"
#include "ui/reportwindow.h"

#include <memory>

class QLineEdit;

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::instalments {

class InstalmentReportWindow : public ReportWindow
{
    Q_OBJECT
public:
    InstalmentReportWindow(const QString &caption, int firstCaller, int lastCaller, QWidget *parent = nullptr);

    QLineEdit *criteriaBox(int i) const { return text1_[i]; } // Text1(0..5)
    ReportCriteria &criteria() { return *criteria_; }

    // F5 in the criteria.
    void listeleKey();

protected:
    // Builds the list of the criteria and fills the list face; false when it failed (the
    // message was shown).
    virtual bool runList(const InstalmentCriteria &c) = 0;
    // Empties the list face.
    virtual void clearList() = 0;
    void listEscape() override;
    bool askPrint() override;
    void showReportFailure(const QString &engineText);

    // A display box of the list face.
    QLineEdit *resultBox(Qt::Alignment align = Qt::AlignLeft);


private:
    ReportCriteria *criteria_;
    QLineEdit *text1_[6];
};

} // namespace melvork::instalments
