#pragma once
// The report kit: what every report window shares.
//   - the criteria face over the list face: the criteria take the keys while the list is
//     disabled; a run hides them and gives the list the focus; Esc in the list returns to the
//     criteria (or closes the window, as the report chooses);
//   - a code range with the names of its codes: Enter looks a code up (a code without a card
//     gets the report's message and keeps the focus), F9 opens the report's picker, and every
//     run looks both codes up again, so the names shown and printed are those of the codes;
//   - the date boxes with the date mask;
//   - the completion of the criteria with the report's defaults and their refusal;
//   - the list keys: Home, End, F1 (when the report has key help), F5 with the print question;
//   - the rows of a report built in memory (ReportRowsModel), for a report whose rows are not
//     those of one table.
// The rows themselves come from one query per criteria set, built by plain code beside the
// report's window.
#include "data/query.h"
#include "data/recordset.h"
#include "platform/printsurface.h"
#include "platform/reportpage.h"
#include "ui/boxarray.h"
#include "ui/cursormodel.h"
#include "ui/workingwindow.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QGridLayout;
class QLabel;
class QLineEdit;
class QTableView;
class QStackedLayout;
class QVBoxLayout;

namespace melvork {

// ---- Messages ----------------------------------------------------------------------------

namespace reportmsg {
QString incomplete();                    // "Rapor Kriterlerini Eksiksiz Doldurunuz."
QString printQuestion(bool letterSpaced); // "Rapor Yazıcıya Gönderilecek." / "Onaylıyor musunuz?"
QString noCompany();                     // the failure of a report whose company file did not open
} // namespace reportmsg

// The refusal of incomplete criteria (style 16, MessageTitle).
void refuseIncompleteCriteria();
// The print question: style 20, or 276 in its letter-spaced form. True for Yes.
bool askPrintReport(bool letterSpaced = false);

// ---- Criteria ----------------------------------------------------------------------------

// The texts shown for a code range left empty; such a range covers every code, letters
// included.
QString allCodesFirst(); // "0000000000"
QString allCodesLast();  // "9999999999"
QString allCodesName();  // "TAMAMI", the name shown for either end of such a range

struct RangeTexts
{
    QString firstCode, lastCode, firstDate, lastDate;
};

struct RangeCriteria
{
    QString firstCode, lastCode; // trimmed; ignored when allCodes
    bool allCodes = false;
    QDate firstDate, lastDate;
};

// What the header of an account range printout shows: the criteria of the list and their
// names, as the list's display boxes hold them.
struct RangePrintHeader
{
    QString firstCode, firstName, lastCode, lastName, firstDate, lastDate;
};
// The header from the list's displays 0..5 (first code and name, last code and name, first
// and last date).
RangePrintHeader rangePrintHeader(QLineEdit *const *displays);

// Where the head of an account range printout's page stands: its left edge, the page number's
// place (on a landscape page the right edge: ReportPage::pageNumber), the captions of the first
// and last account lines.
struct RangePageHead
{
    double x = 0, pageX = 0;
    QString firstCaption, lastCaption;
};
// The head of a page of an account range printout: the dates and `title` in size 10 (no line
// for an empty title), the first and last account with `pageText` beside the first, in size 9
// (the first account's line cut a blank before it), then the column headings of `columns`
// and their rules.
void printRangePageHead(ReportPage &p, const RangePageHead &at, const RangePrintHeader &h, const QString &title,
                        const QString &pageText, const QList<ReportColumn> &columns);
// The pages under that head: the first line at 1300, under its rules; `lines` a page, each
// page a document of its own.
ReportPageLayout rangePageLayout(int lines, PageOrientation orientation = PageOrientation::Portrait);

// The code range as a condition on `field`, compared through the collation; none for a
// range that covers every code.
Cond codeRange(const RangeCriteria &range, const QString &field);
// The same for the codes `first` to `last`, both included; none when `all`.
Cond codeRange(const QString &first, const QString &last, bool all, const QString &field);

// A query that could not be run: its message for the user.
QString reportFailure(const QString &engineText);
// The row count of a report's query and the sums of `fields`, read at once. When the query
// cannot be run: nothing, with the user's message in `error`.
std::optional<Recordset::Totals> reportTotals(Database &company, const Query &query, const QStringList &fields,
                                              QString &error);
// The sums of a report's query, read at once (Recordset::sums). When the query cannot be run:
// nothing, with the user's message in `error`.
std::optional<std::vector<double>> reportSums(Database &company, const Query &query, const QStringList &fields,
                                              QString &error);
std::optional<std::vector<double>> reportSums(Database &company, const Query &query,
                                              const std::vector<Recordset::SumTerm> &terms, QString &error);
// The same as the exact sums (Recordset::cardSums).
std::optional<std::vector<CardSum>> reportCardSums(Database &company, const Query &query,
                                                   const std::vector<Recordset::SumTerm> &terms, QString &error);
// Shows such a message (style 16, MessageTitle).
void showReportFailure(const QString &text);
// Runs a printout, its print jobs named `jobName` (the report's name); a printer failure, or a
// list it could not read, is shown to the user.
void printReportRows(const QString &jobName, const std::function<PrintResult()> &print);

// Esc and F5 in an option button or check box of a criteria face (one of `options`): Esc
// closes `window`, F5 calls `run`. True when the key was taken. An arrow key that moves the
// focus onto another option button of the options chooses it.
bool reportOptionKey(QObject *watched, QEvent *event, const std::vector<QObject *> &options, QWidget *window,
                     const std::function<void()> &run);

// Which cards of a file with debit and credit sums (`brc`, `alc`) a status report lists: every
// card, those whose debit is larger, those whose credit is larger, the closed ones (equal and
// both above 0), those never worked (both 0).
enum class BalanceState { All, DebitOver, CreditOver, Closed, NeverWorked };
// The condition of a state on `brc` and `alc`, compared as the decimals the totals are kept to
// (kMoneyDecimals, kQuantityDecimals), so that a sum's binary remainder never moves a card to
// another state; none for every card.
Cond balanceStateCond(BalanceState state, int decimals);

// The criteria a range list was built with, as a grid over the list: the captions of the
// first and last code in column 0 with displays 0 and 1, 2 and 3 beside them; the captions of
// the first and last date in column 3 with displays 4 and 5 beside them. With `lastDate`
// empty, `firstDate` alone stands before both dates. Each display is as wide as its field
// (codes and dates 10 characters, names 40), the room left over after the dates.
QGridLayout *rangeDisplayGrid(QWidget *parent, QLineEdit *const *displays, const QString &firstCode,
                              const QString &lastCode, const QString &firstDate, const QString &lastDate);

// A heading over a grid column: white text on dark blue.
QLabel *reportHeading(QWidget *parent, const QString &text);

// A report date: "dd.mm.yyyy", or "dd.mm" in the year of `today`; else invalid.
QDate reportDate(const QString &text, const QDate &today);

// Completes two date texts: both empty become 1 January and 31 December ("01.01", "31.12",
// the year of `today`); otherwise each must be a report date. Gives the two dates, or nothing
// when one is not valid; the defaults written stay in the texts in either case.
std::optional<std::pair<QDate, QDate>> completeDates(QString &first, QString &last, const QDate &today);

// The rows whose date field `field` falls on one of the days from `first` to `last`, both
// included, whatever time of day a row carries.
Cond daysFromTo(const QString &field, const QDate &first, const QDate &last);

// Completes the texts with the defaults of an account range report and checks them: both
// dates empty become 1 January and 31 December ("01.01", "31.12", the year of `today`); one
// code box empty puts the whole range into both. Gives the criteria, or nothing when a box is
// still empty or a date is not valid. The defaults written stay in `texts` in either case.
std::optional<RangeCriteria> completeRange(RangeTexts &texts, const QDate &today);

// A criteria code's card as its lookup finds it: the code as the card stores it, and its name.
struct FoundCard
{
    QString code, name;
};
using CardLookup = std::function<std::optional<FoundCard>(const QString &code)>;

// The boxes of a code range and a date range: codes 0 and 1 with their name boxes, dates 2
// and 3, on one BoxArray. A code found by its lookup shows as its card stores it, so that the
// report's header and printout show it so, whatever case it was typed in.
class ReportCriteria : public QObject
{
    Q_OBJECT
public:
    // `wrap`: Enter, Down and Up go round the boxes.
    ReportCriteria(QWidget *window, bool wrap);

    BoxArray &boxes() { return *boxes_; }
    // Before the codes are added: each name box follows its code box in the boxes' order,
    // locked (it takes the focus, not typing); a code found by Enter passes the focus to it.
    void setNamesTakeFocus(bool on) { namesTakeFocus_ = on; }
    // `notFound`: this box's own message for a code without a card (empty: the report's).
    void addCode(QLineEdit *box, QLineEdit *nameBox, int pickerCaller, const QString &notFound = QString());
    // A code box of its own card file (a report with ranges of two files): its length, its
    // lookup and its message instead of the window's.
    struct CodeLookup
    {
        int maxLength = 10;
        CardLookup lookup;
        QString notFound;
    };
    void addCode(QLineEdit *box, QLineEdit *nameBox, int pickerCaller, CodeLookup own);
    void addDate(QLineEdit *box);

    // The card of a code, or nothing.
    void setLookup(CardLookup lookup) { lookup_ = std::move(lookup); }
    // F9 in code box i: the picker for `caller`, given the typed code.
    void setPicker(std::function<void(int caller, const QString &typed)> pick) { pick_ = std::move(pick); }
    void setNotFoundText(const QString &text) { notFound_ = text; }
    // The style of the not-found message (16, critical, unless set).
    void setNotFoundStyle(int style) { notFoundStyle_ = style; }
    // Keys of the window (F5, Esc ...), before the boxes' own.
    void setKeyHandler(std::function<bool(int index, int key)> keys) { keys_ = std::move(keys); }
    // The usual keys: F5 runs the report, Esc closes the window.
    void setRunKeys(std::function<void()> run);

    RangeTexts texts() const;
    void setTexts(const RangeTexts &t);
    QLineEdit *nameBox(int i) const;

    // Enter in code box i: the code as stored and the name, or the message and an emptied name.
    // True when found.
    bool lookUp(int i);
    // Looks both codes up again without a message: a code found shows as stored, with its name;
    // a code without a card shows no name.
    void refreshNames();
    // F5 in a code and date range: completes the boxes with the defaults (completeRange),
    // names the whole range "TAMAMI" or looks both codes up again, and refuses, with the
    // message, criteria still incomplete or a code without a card.
    std::optional<RangeCriteria> completeForRun(const QDate &today);
    void pick(int i);

private:
    struct Code
    {
        int index;
        QPointer<QLineEdit> name;
        int caller;
        QString notFound;
        std::optional<CodeLookup> own;
    };
    std::optional<FoundCard> cardOf(const Code &c, const QString &code) const;
    // The code and name boxes of code c from its lookup of the box's text: true when found.
    bool showCard(const Code &c);
    const Code *code(int i) const;

    QWidget *window_;
    BoxArray *boxes_;
    std::vector<Code> codes_;
    std::vector<int> dates_;
    bool namesTakeFocus_ = false;
    int addCodeBox(QLineEdit *box, QLineEdit *nameBox);
    CardLookup lookup_;
    std::function<void(int, const QString &)> pick_;
    std::function<bool(int, int)> keys_;
    QString notFound_;
    int notFoundStyle_ = 16;
};

// ---- Rows built in memory ----------------------------------------------------------------

class ReportRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ReportRowsModel(int columns, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

    void setHeaders(const QStringList &headers);
    void setAlignment(int column, Qt::Alignment a);
    // The characters a column shows (negative: digits alone), for its width before its rows
    // (kFieldWidthRole of listgrid.h).
    void setFieldChars(int column, int chars);
    // Replaces every row; each row holds one text per column (short rows are filled).
    void setRows(std::vector<QStringList> rows);
    const QStringList &row(int r) const { return rows_[size_t(r)]; }

private:
    int columns_;
    QStringList headers_;
    std::vector<Qt::Alignment> align_;
    std::vector<int> chars_;
    std::vector<QStringList> rows_;
};

// The columns of a query's list before it has rows: their headings, alignments and the widths
// of their fields (those of `table`'s declaration, or the columns' own `chars`), and no row.
// A report shows it from its set-up, so that its window is as wide when it first shows as when
// its rows come.
class ColumnsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    ColumnsModel(QList<ListColumn> columns, const TableDecl &table, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation o, int role = Qt::DisplayRole) const override;

private:
    QList<ListColumn> columns_;
    std::vector<int> chars_;
};

// ---- The window --------------------------------------------------------------------------

class ReportWindow : public WorkingWindow
{
    Q_OBJECT
public:
    explicit ReportWindow(const QString &caption, QWidget *parent = nullptr);

    QWidget *criteriaFace() const { return criteria_; }
    QWidget *listFace() const { return list_; }
    QTableView *grid() const { return grid_; }
    bool showingList() const { return showingList_; }

    // Criteria shown over the disabled list; `focus` (when given) gets the focus, an option
    // button of an exclusive group on the option that is on.
    void showCriteria(QWidget *focus = nullptr);
    // Criteria hidden, the list enabled and focused on column 0 of `row` (-1: the last row).
    // A row the model disables (a blank line of the report) is never current: the next one
    // that is not, or none.
    void showList(int row = -1);

    // The list's keys, as the grid takes them (public for the windows' tests).
    bool listKey(int key);

    // A click on one of `captions` runs `click` (the reports that fill their code ranges
    // again when a caption is clicked), in either face.
    void setCaptionClick(const QList<QLabel *> &captions, std::function<void()> click);

protected:
    // Esc in the list: back to the criteria unless overridden.
    virtual void listEscape() { showCriteria(); }
    // F5 in the list after Yes.
    virtual void printReport() {}
    // The print question of F5 in the list; the kit's own unless overridden.
    virtual bool askPrint() { return askPrintReport(letterSpacedQuestion); }
    virtual void listRowChanged(int /*row*/) {}
    int listRowCount() const;

    // Options of the list keys.
    bool letterSpacedQuestion = false;
    bool printNeedsRows = true; // F5 asks only when the list has rows
    bool helpInList = false;    // F1 opens the key help

    QVBoxLayout *criteriaLayout() const { return criteriaLayout_; }
    QVBoxLayout *listLayout() const { return listLayout_; }
    // Sets the grid's model (kept by the window) and follows its current row.
    void setListModel(QAbstractItemModel *model);
    // The list's columns before the first run (ColumnsModel): the window takes its width from
    // them when it first shows.
    void showColumns(QList<ListColumn> columns, const TableDecl &table);
    // The rows of `query`, just counted as `count`, as the list (replacing the previous
    // rows), shown with the list face on the last row.
    void showQueryRows(std::shared_ptr<Database> db, const Query &query, QList<ListColumn> columns, qint64 count);
    CursorModel *queryRows() const { return rows_; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStackedLayout *faces_;
    QWidget *criteria_;
    QWidget *list_;
    QVBoxLayout *criteriaLayout_;
    QVBoxLayout *listLayout_;
    QTableView *grid_;
    QPointer<CursorModel> rows_;
    QList<QObject *> clickCaptions_;
    std::function<void()> captionClick_;
    bool showingList_ = false;
};

} // namespace melvork
