#pragma once
// The document list `listfat`: the headers of one ListKind (FormMode 1 to 9: sales and
// purchase invoices, waybills not invoiced, return invoices, orders) for a range of accounts
// and dates, counted and totalled, the account name of the current row, and the printout.
#include "accounts/accountrangereport.h"
#include "document_reports/docreports.h"

class QLineEdit;

namespace melvork {

class Listfat : public AccountRangeReport
{
    Q_OBJECT
public:
    explicit Listfat(QWidget *parent = nullptr);

    int kind() const { return kind_; }
    QLineEdit *display(int i) const { return text1_[i]; } // Text1(0..11)
    const DocumentList &list() const { return list_; }

    // F5 in the criteria: completes, checks and builds the list.
    void listeleKey() override;

protected:
    void listEscape() override;
    void printReport() override;

private:
    int kind_;
    QLineEdit *text1_[12];
    DocumentList list_;
};

} // namespace melvork
