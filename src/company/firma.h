#pragma once
// The company card `firma` ("Firma Giriş Düzeltme"): adds a company or changes a listed
// company's row. Opened only by the company list, for a new company (AddingNew) or for the
// list's current row. 18 boxes; Enter and Down go forward (the code box of a new card first
// checks its code), Up goes back, both wrap; F3 saves (a new company gets its folder and
// database first) and closes; Esc closes without saving.
#include "data/database.h"

#include <QPointer>
#include <QWidget>

namespace melvork {

class BoxArray;
class Firmalar;

class Firma : public QWidget
{
    Q_OBJECT
public:
    explicit Firma(Firmalar *list, QWidget *parent = nullptr);

    BoxArray *boxes() const { return bilgi_; } // bilgi(0) .. bilgi(17)
    bool adding() const { return adding_; }

    // F3: false when the card stays open (a refused code, a new company that could not be made).
    bool save();
    void firmakapat();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool codeCheck();
    QStringList texts() const;

    QPointer<Firmalar> list_;
    std::shared_ptr<Database> db_;
    BoxArray *bilgi_;
    bool adding_;
    qint64 editedRow_ = -1; // bookmark of the row being changed; -1 when none was found
    bool saved_ = false;
    qint64 savedRow_ = -1;
};

} // namespace melvork
