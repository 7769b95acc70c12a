#pragma once
// The note correction window `senduz` ("Senet Düzeltme") and its row dialog `sduzkay`: a sale's
// notes called up by the sale number, edited a row at a time, and stored (F3) in place of the
// sale's notes while none of them is collected and they add up to the instalment base.
#include "instalments/notecorrection.h"
#include "ui/workingwindow.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <memory>

class QLineEdit;

namespace melvork {
class BoxArray;
class Database;
class EditorGrid;
} // namespace melvork

namespace melvork::instalments {

class Senduz : public WorkingWindow
{
    Q_OBJECT
public:
    explicit Senduz(QWidget *parent = nullptr);
    ~Senduz() override;

    QLineEdit *text1(int i) const { return text1_.value(i); }
    EditorGrid *flex() const { return flex_; }
    const NoteCorrection &form() const { return form_; }

    // What the row dialog works on: the grid's current row.
    int currentRow() const;
    NoteLine currentLine() const;
    void writeCurrentLine(const NoteLine &line);
    // `senetkar` and the grid back in use, when the row dialog closes.
    void rowDialogClosed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void numberFocused();
    bool numberKey(int key);
    bool gridKey(int key);
    void openRow(bool adding);
    void reset();
    void pushGrid();
    void showTotal();

    NoteCorrection form_;
    BoxArray *boxes_ = nullptr;
    QList<QLineEdit *> text1_;
    EditorGrid *flex_ = nullptr;
};

class Sduzkay : public QWidget
{
    Q_OBJECT
public:
    // Reads AddingNew: an empty row (True) or the host's current row (False).
    explicit Sduzkay(Senduz *host, QWidget *parent = nullptr);

    QLineEdit *text1(int i) const { return text1_.value(i); }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    bool key(int box, int key);
    void satiryaz();

    QPointer<Senduz> host_;
    BoxArray *boxes_ = nullptr;
    QList<QLineEdit *> text1_;
    bool closed_ = false;
};

// The menu item `senetduz`.
void openNoteCorrection();

} // namespace melvork::instalments
