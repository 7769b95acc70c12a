#pragma once
// The company card `firma` ("Firma Giriş Düzeltme"): adds a company or changes a listed
// company's row. Opened only by the company list, for a new company (AddingNew) or for the
// list's current row. 18 boxes; Enter and Down go forward (the code box of a new card first
// checks its code), Up goes back, both wrap; F3 saves (a new company gets its folder and
// database first) and closes; Esc closes without saving. The save of a row another program
// changed or deleted since the card loaded it is refused, and the card stays with what was
// typed.
#include "core/loadedrows.h"
#include "data/database.h"

#include <QPointer>
#include <QWidget>

#include <optional>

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

    // F3: false when the card stays open (a refused code, a new company that could not be made,
    // an edited row changed or deleted elsewhere since it was loaded).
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
    std::optional<LoadedRow> edited_; // the row being changed; nothing when none was found
    bool saved_ = false;
    qint64 savedRow_ = -1;
};

} // namespace melvork
