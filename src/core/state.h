#pragma once
// Program-wide state: the folders, the open company, the message title, the login settings,
// the hand-over variables through which one window tells the next what to do, the receipt
// settings of the cash window.
// Nothing of it is saved; one object, g(), holds it for the whole run.
#include "data/fieldrules.h"

#include <QString>
#include <QtGlobal>
#include <memory>

namespace melvork {

class Database;
class Recordset;

// A text of exactly N characters (UTF-16 units, as field sizes count them). Assigning cuts a
// longer value to its first N (one fewer when the N-th would split a character made of two
// units) and fills a shorter one up with blanks. Before the first assignment it holds N zero
// characters.
template <int N>
class FixedText
{
public:
    static constexpr int width = N;

    FixedText() : v_(N, QChar(0)) {}
    explicit FixedText(const QString &s) { *this = s; }
    FixedText &operator=(const QString &s)
    {
        v_ = cutToWidth(s, N).leftJustified(N, u' ');
        return *this;
    }

    // The raw N characters.
    const QString &value() const { return v_; }
    // Without leading and trailing blanks, the form every reader compares or builds a path
    // with. The zero characters of a never-assigned value count as blanks here, so such a
    // value reads as empty.
    QString trimmed() const
    {
        qsizetype b = 0, e = v_.size();
        while (b < e && (v_[b] == u' ' || v_[b].isNull()))
            ++b;
        while (e > b && (v_[e - 1] == u' ' || v_[e - 1].isNull()))
            --e;
        return v_.mid(b, e - b);
    }
    bool operator==(const FixedText &o) const { return v_ == o.v_; }

private:
    QString v_;
};

struct State
{
    // Folders. ParamFolder and ImageFolder end in a separator; DataFolder is empty while no
    // company is open.
    QString programFolderName;
    QString paramFolder;
    QString imageFolder;
    QString dataRoot;
    QString dataFolder;

    // The open company.
    FixedText<5> companyCode;
    FixedText<4> workingYear;

    // Title of the message boxes (zero characters until baslikyaz, so the boxes of start-up
    // and login have an empty title) and the login settings.
    FixedText<20> messageTitle;
    bool passwordRequired = false;
    QString loginPassword;

    // Hand-over between windows.
    quint8 formMode = 0;          // variant of the window being opened (document kinds 50...70)
    quint8 openedFrom = 0;        // 0 menu, 1 account movement list, 2 stock movement list
    bool addingNew = false;       // the card or row dialog adds a new record
    bool companySelectMode = false;
    FixedText<1> chequeOutMode;   // "1" ... "5"
    bool projectsEnabled = false;
    bool pickerMode = false;
    quint8 pickerCaller = 0;
    FixedText<10> pickerCode;
    FixedText<10> pickedCode;
    FixedText<15> pickedStockCode;

    // Receipt print settings of the cash entry window.
    quint8 collectionReceiptCopies = 0;
    QString collectionReceiptPaper;
    QString collectionReceiptHeight;
    QString collectionReceiptWidth;
    quint8 paymentReceiptCopies = 0;
    QString paymentReceiptPaper;
    QString paymentReceiptHeight;
    QString paymentReceiptWidth;

    // Every variable back to its start value.
    void reset();
};

// The program-wide state.
State &g();

// The fixed values.
void prgadi();    // programFolderName = "Melvork"
void paryolu();   // paramFolder = <root>/data/
void resimyolu(); // imageFolder = <root>/image/
void baslikyaz(); // messageTitle = "M E L V O R K"

// The open company's database (the data folder of g()); null when it cannot be opened, for the
// windows that open all the same and leave their database work undone. `error`, when given,
// then holds the engine's message.
std::shared_ptr<Database> openCurrentCompany(QString *error = nullptr);

} // namespace melvork
