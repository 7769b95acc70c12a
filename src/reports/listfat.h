#pragma once
// The document list `listfat`: the headers of one ListKind (FormMode 1 to 9: sales and
// purchase invoices, waybills not invoiced, return invoices, orders) for a range of accounts
// and dates, counted and totalled, the account name of the current row, and the printout.
#include "reports/docreports.h"
#include "ui/cursormodel.h"

#include <QPointer>

class QLineEdit;

namespace melvork {

class Listfat : public ReportWindow
{
    Q_OBJECT
public:
    explicit Listfat(QWidget *parent = nullptr);

    int kind() const { return kind_; }
    ReportCriteria &criteria() { return *criteria_; }
    QLineEdit *criteriaBox(int i) const { return text2_[i]; } // Text2(0..5)
    QLineEdit *display(int i) const { return text1_[i]; }     // Text1(0..11)
    QLineEdit *rowName() const { return adtext_; }
    const DocumentList &list() const { return list_; }

    // F5 in the criteria: completes, checks and builds the list.
    void listeleKey();

protected:
    void listEscape() override;
    void printReport() override;
    void listRowChanged(int row) override;

private:
    void firstAndLast();

    int kind_;
    std::shared_ptr<Database> db_;
    ReportCriteria *criteria_;
    QLineEdit *text2_[6];
    QLineEdit *text1_[12];
    QLineEdit *adtext_;
    QPointer<CursorModel> model_;
    DocumentList list_;
};

} // namespace melvork
