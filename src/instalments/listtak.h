#pragma once
// The note lists `listtak` in their four kinds (FormMode 1 all notes, 2 waiting, 3 collected,
// 4 unpaid): the notes of a customer range and a due-date range in due-date order, the counts
// and amounts by state with the notes paid in part, and the printout.
#include "instalments/instalmentreport.h"

#include <QPointer>

class QAbstractProxyModel;

namespace melvork {
class CursorModel;
} // namespace melvork

namespace melvork::instalments {

class Listtak : public InstalmentReportWindow
{
    Q_OBJECT
public:
    explicit Listtak(QWidget *parent = nullptr);

    int kind() const { return kind_; }
    QLineEdit *heading(int i) const { return text2_[i]; } // Text2(0..6)
    QLineEdit *total(int i) const { return text3_[i]; }   // Text3(0..13)
    const NoteList &list() const { return list_; }

protected:
    bool runList(const InstalmentCriteria &c) override;
    void clearList() override;
    void printReport() override;
    void listRowChanged(int row) override;

private:
    int kind_;
    QLineEdit *text2_[7];
    QLineEdit *text3_[14];
    QLineEdit *adtext_; // the current note's customer
    QPointer<CursorModel> model_;
    QPointer<QAbstractProxyModel> view_;
    NoteList list_;
};

// The menu items `taksitlist`, `taklist1`, `taklist2`, `taklist3`, which set FormMode 1 to 4.
void openNoteList();

} // namespace melvork::instalments
