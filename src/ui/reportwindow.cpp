/*
 * Carries a report from its criteria to its rows on screen and on paper. ReportCriteria reads
 * codes and dates from its boxes, fills the gaps, looks up the names and gives a complete range or
 * a refusal. The range becomes query conditions through codeRange and daysFromTo, and the sum
 * helpers turn database errors into a message for the user. ReportWindow stacks the criteria and
 * the list as two faces and shows one at a time, with the rows coming from whichever model is set
 * on its grid. Keys reach it through event filters, so the filtered widgets must outlive no
 * assumption about which face is showing.
 */
#include "ui/reportwindow.h"

#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/database.h"
#include "data/dates.h"
#include "platform/messages.h"
#include "ui/listgrid.h"
#include "ui/look.h"
#include "ui/windows.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace melvork {

// ---- Messages ----------------------------------------------------------------------------

QString reportmsg::incomplete()
{
    return QStringLiteral("Rapor Kriterlerini Eksiksiz Doldurunuz.");
}

QString reportmsg::printQuestion(bool letterSpaced)
{
    if (letterSpaced)
        return QStringLiteral("R a p o r   Y a z ı c ı y a   G ö n d e r i l e c e k.\n\n"
                              "O n a y l ı y o r   m u s u n u z ?");
    return QStringLiteral("Rapor Yazıcıya Gönderilecek.\nOnaylıyor musunuz?");
}

QString reportmsg::noCompany()
{
    return reportFailure(QStringLiteral("Şirket veritabanı açılamadı."));
}

void refuseIncompleteCriteria()
{
    refuse(reportmsg::incomplete());
}

bool askPrintReport(bool letterSpaced)
{
    // The spaced-out question makes its second button, No, the default, so a careless Enter does
    // not print.
    const int style = letterSpaced ? mb::YesNo | mb::Critical | mb::DefaultButton2 : mb::YesNo | mb::Critical;
    return say(reportmsg::printQuestion(letterSpaced), style) == mbr::Yes;
}

// ---- Criteria ----------------------------------------------------------------------------

QString allCodesFirst()
{
    return QStringLiteral("0000000000");
}

QString allCodesLast()
{
    return QStringLiteral("9999999999");
}

Cond codeRange(const RangeCriteria &range, const QString &field)
{
    return codeRange(range.firstCode, range.lastCode, range.allCodes, field);
}

// With all set there is no condition at all, so codes that do not sort between ten zeros and ten
// nines are reported too. Otherwise both ends belong to the range.
Cond codeRange(const QString &first, const QString &last, bool all, const QString &field)
{
    if (all)
        return Cond();
    return F(field) >= first && F(field) <= last;
}

QString allCodesName()
{
    return QStringLiteral("TAMAMI");
}

QString reportFailure(const QString &engineText)
{
    return QStringLiteral("Rapor hazırlanamadı.\n\n") + engineText;
}

namespace {

// What `read` gives; nothing when the database refuses it, with the user's message in `error`.
template <class Read>
auto readReportOrFail(const Read &read, QString &error) -> std::optional<decltype(read())>
{
    try {
        return read();
    } catch (const DbError &e) {
        // Written on failure alone; after a successful read error still holds what the caller put
        // there.
        error = reportFailure(e.message());
        return std::nullopt;
    }
}

} // namespace

// The query is opened inside the lambda, so an error on opening it and an error while adding up
// are both caught and reported the same way. The other sum functions do likewise.
std::optional<Recordset::Totals> reportTotals(Database &company, const Query &query, const QStringList &fields,
                                              QString &error)
{
    return readReportOrFail([&] { return company.openQuery(query)->totals(fields); }, error);
}

std::optional<std::vector<double>> reportSums(Database &company, const Query &query, const QStringList &fields,
                                              QString &error)
{
    return readReportOrFail([&] { return company.openQuery(query)->sums(fields); }, error);
}

std::optional<std::vector<double>> reportSums(Database &company, const Query &query,
                                              const std::vector<Recordset::SumTerm> &terms, QString &error)
{
    return readReportOrFail([&] { return company.openQuery(query)->sums(terms); }, error);
}

std::optional<std::vector<CardSum>> reportCardSums(Database &company, const Query &query,
                                                   const std::vector<Recordset::SumTerm> &terms, QString &error)
{
    return readReportOrFail([&] { return company.openQuery(query)->cardSums(terms); }, error);
}

Cond balanceStateCond(BalanceState state, int decimals)
{
    // Both sides are rounded before they are compared, so a remainder too small to show does not
    // count as a balance. With 2 decimals, 100.004 against 100.00 is closed and not a debit
    // balance.
    const F brc = F("brc").rounded(decimals), alc = F("alc").rounded(decimals);
    switch (state) {
    case BalanceState::All: break;
    case BalanceState::DebitOver: return brc > alc;
    case BalanceState::CreditOver: return brc < alc;
    // Closed needs movement on both sides; without the tests against zero, a card that never
    // worked would also pass as closed.
    case BalanceState::Closed: return (brc == alc) && (brc > 0.0) && (alc > 0.0);
    case BalanceState::NeverWorked: return (brc == 0.0) && (alc == 0.0);
    }
    return Cond();
}

void showReportFailure(const QString &text)
{
    refuse(text);
}

void printReportRows(const QString &jobName, const std::function<PrintResult()> &print)
{
    // The job name stands until this function returns, so it covers the whole of print().
    const PrintJobName job(jobName);
    PrintResult r;
    try {
        r = print();
    } catch (const DbError &e) {
        // A database error becomes an ordinary failed result, so both kinds of failure are shown
        // by the one test below.
        r = PrintResult::failure(reportFailure(e.message()));
    }
    if (!r)
        showReportFailure(r.message);
}

// Expects six displays in the order rangeDisplayGrid places them: first code and name, last code
// and name, first date, last date.
RangePrintHeader rangePrintHeader(QLineEdit *const *displays)
{
    return {displays[0]->text(), displays[1]->text(), displays[2]->text(),
            displays[3]->text(), displays[4]->text(), displays[5]->text()};
}

void printRangePageHead(ReportPage &p, const RangePageHead &at, const RangePrintHeader &h, const QString &title,
                        const QString &pageText, const QList<ReportColumn> &columns)
{
    p.setSize(10);
    // An empty title leaves out the whole line, dates included; the lines below keep their places.
    if (!title.isEmpty())
        p.text(at.x, 250, h.firstDate.trimmed() + QStringLiteral(" - ") + h.lastDate.trimmed() + title);
    p.setSize(9);
    const QString page = QStringLiteral("Sayfa: ") + pageText;
    // Worked out before the first code is printed, because that line is given the page number's
    // place as its right-hand limit.
    const double pageX = p.pageNumberX(at.pageX, page);
    p.textBefore(at.x, pageX, 450, at.firstCaption + h.firstCode.trimmed() + u'-' + h.firstName.trimmed());
    p.text(pageX, 450, page);
    p.text(at.x, 650, at.lastCaption + h.lastCode.trimmed() + u'-' + h.lastName.trimmed());
    p.headings(columns, 900);
    p.rules(columns, 1100);
}

ReportPageLayout rangePageLayout(int lines, PageOrientation orientation)
{
    ReportPageLayout layout;
    layout.setup.orientation = orientation;
    // Has to stay below the head: printRangePageHead puts its last rules at 1100 and the rows
    // begin 200 under them. Line n, counted from 0, stands at 1300 + 200n, so the tenth is at
    // 3100.
    layout.firstLineY = 1300;
    layout.lineStep = 200;
    layout.linesPerPage = lines;
    layout.documentPerPage = true;
    return layout;
}

namespace {

bool arrowKey(int key)
{
    return key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
}

// An option button of an exclusive group: one of its group (a QButtonGroup, or the option
// buttons beside it) is on at a time.
bool exclusiveOption(const QRadioButton *b)
{
    return b->group() ? b->group()->exclusive() : b->autoExclusive();
}

// `focus`, or, for an option button of an exclusive group that is not on, the option of its
// group that is: the focus and the choice stand together.
QWidget *optionThatIsOn(QWidget *focus)
{
    // Anything but an unchecked option of an exclusive group is returned as it came.
    auto *b = qobject_cast<QRadioButton *>(focus);
    if (!b || b->isChecked() || !exclusiveOption(b))
        return focus;
    // A button group decides alone when there is one; with nothing chosen in it the asked-for
    // button keeps the focus.
    if (QButtonGroup *group = b->group())
        return group->checkedButton() ? group->checkedButton() : focus;
    if (!b->parentWidget())
        return focus;
    // Without a group Qt makes options exclude each other among the children of one parent, so the
    // search looks at direct children and passes over grouped buttons.
    for (QRadioButton *o : b->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
        if (o->autoExclusive() && !o->group() && o->isChecked())
            return o;
    return focus;
}

} // namespace

// Meant to be called from an event filter. Esc and F5 act on the press and are consumed; arrows
// act on the release, when the press has already moved the focus, and are passed on. Events of
// widgets outside options are left alone.
bool reportOptionKey(QObject *watched, QEvent *event, const std::vector<QObject *> &options, QWidget *window,
                     const std::function<void()> &run)
{
    const bool keyPress = event->type() == QEvent::KeyPress;
    if ((!keyPress && event->type() != QEvent::KeyRelease) ||
        std::find(options.begin(), options.end(), watched) == options.end())
        return false;
    // The cast is valid because every event but a key press or release has returned above.
    auto *e = static_cast<QKeyEvent *>(event);
    if (!keyPress) {
        // An arrow key that moved the focus to another option chooses it, as the arrows do in an
        // exclusive group: the button chooses only when it moves from the option that is on.
        auto *to = qobject_cast<QRadioButton *>(QApplication::focusWidget());
        // The newly focused button must be in options as well, so an arrow that leads out of these
        // options chooses nothing.
        if (arrowKey(e->key()) && to && !to->isChecked() && exclusiveOption(to) &&
            std::find(options.begin(), options.end(), to) != options.end())
            to->click();
        return false;
    }
    if (e->key() == Qt::Key_Escape) {
        window->close();
        return true;
    }
    if (e->key() == Qt::Key_F5) {
        run();
        return true;
    }
    return false;
}

QGridLayout *rangeDisplayGrid(QWidget *parent, QLineEdit *const *displays, const QString &firstCode,
                              const QString &lastCode, const QString &firstDate, const QString &lastDate)
{
    // The codes and the names at their fields' widths, the dates as wide as a date, the room
    // left at the end.
    for (int i = 0; i < 6; ++i) {
        // Displays 1 and 3 are names of up to 40 characters, 0 and 2 codes of up to 10; 4 and 5
        // are the dates.
        if (i < 4)
            displays[i]->setMaxLength(i == 1 || i == 3 ? 40 : 10);
        else
            showsDate(displays[i]);
        keepAtField(displays[i]);
    }
    // Made without a parent, so the caller has to put it into a layout.
    auto *grid = new QGridLayout;
    grid->setColumnStretch(5, 1);
    grid->addWidget(new QLabel(firstCode, parent), 0, 0);
    grid->addWidget(displays[0], 0, 1);
    grid->addWidget(displays[1], 0, 2);
    grid->addWidget(new QLabel(lastCode, parent), 1, 0);
    grid->addWidget(displays[2], 1, 1);
    grid->addWidget(displays[3], 1, 2);
    grid->addWidget(new QLabel(firstDate, parent), 0, 3);
    grid->addWidget(displays[4], 0, 4);
    // An empty caption leaves out the label alone; the last date's display is placed all the same.
    if (!lastDate.isEmpty())
        grid->addWidget(new QLabel(lastDate, parent), 1, 3);
    grid->addWidget(displays[5], 1, 4);
    return grid;
}

QLabel *reportHeading(QWidget *parent, const QString &text)
{
    auto *l = new QLabel(text, parent);
    l->setAutoFillBackground(true);
    setCaptionBackground(l, 0x800000, 0xFFFFFF); // white on dark blue
    return l;
}

// Takes ten characters, or five with the separator third. With a dot as separator and today in
// 2024, 05.03 becomes 05.03.2024. Other lengths, such as 5.3, give an invalid date, which callers
// test for.
QDate reportDate(const QString &text, const QDate &today)
{
    const QString t = text.trimmed();
    if (t.size() == 10)
        return dateFromText(t);
    // Day and month alone stand for that day of the current year.
    if (t.size() == 5 && t.at(2) == tarihayrac().at(0))
        return dateFromText(t + tarihayrac() + QString::number(today.year()).rightJustified(4, QLatin1Char('0')));
    return QDate();
}

std::optional<std::pair<QDate, QDate>> completeDates(QString &first, QString &last, const QDate &today)
{
    // The whole current year is proposed when both dates are empty. If just one is, it stays
    // empty, reads as invalid and the result is nothing.
    if (first.trimmed().isEmpty() && last.trimmed().isEmpty()) {
        // Written back without a year, which reportDate adds when it reads the text. In 2024 the
        // pair reads as 1 January to 31 December 2024.
        first = QStringLiteral("01") + tarihayrac() + QStringLiteral("01");
        last = QStringLiteral("31") + tarihayrac() + QStringLiteral("12");
    }
    const QDate a = reportDate(first, today);
    const QDate b = reportDate(last, today);
    if (!a.isValid() || !b.isValid())
        return std::nullopt;
    return std::pair{a, b};
}

Cond daysFromTo(const QString &field, const QDate &first, const QDate &last)
{
    // The upper limit is the day after, exclusive, so a value with a time of day on the last day
    // still counts. If that day's serial is 45000, 45000.75 is in and 45001 is out.
    return F(field) >= dateSerial(first) && F(field) < dateSerial(last) + 1;
}

std::optional<RangeCriteria> completeRange(RangeTexts &texts, const QDate &today)
{
    const auto dates = completeDates(texts.firstDate, texts.lastDate, today);
    // One missing code widens the range to all codes, even if the other was typed. This comes
    // before the dates are tested, so the caller's texts are filled in even when nothing is
    // returned.
    if (texts.firstCode.trimmed().isEmpty() || texts.lastCode.trimmed().isEmpty()) {
        texts.firstCode = allCodesFirst();
        texts.lastCode = allCodesLast();
    }
    if (!dates)
        return std::nullopt;
    RangeCriteria c;
    c.firstCode = texts.firstCode.trimmed();
    c.lastCode = texts.lastCode.trimmed();
    // Typing the two limits by hand means the same as leaving the codes empty: no condition on the
    // code.
    c.allCodes = c.firstCode == allCodesFirst() && c.lastCode == allCodesLast();
    c.firstDate = dates->first;
    c.lastDate = dates->second;
    return c;
}

ReportCriteria::ReportCriteria(QWidget *window, bool wrap)
    : QObject(window), window_(window), boxes_(new BoxArray(window, wrap))
{
    // The window's own keys come first and can override F9 and Enter. Those two mean something
    // special in code boxes alone; false leaves the key to BoxArray.
    boxes_->setKeyHandler([this](int i, int key, Qt::KeyboardModifiers) {
        if (keys_ && keys_(i, key))
            return true;
        const Code *c = code(i);
        if (c && key == vbkey::F9) {
            pick(i);
            return true;
        }
        if (c && key == vbkey::Return) {
            // A code that is not found keeps the focus in its box. Enter counts as handled either
            // way, so BoxArray does not move on a second time.
            if (lookUp(i))
                boxes_->focusNext(i);
            return true;
        }
        return false;
    });
}

void ReportCriteria::setRunKeys(std::function<void()> run)
{
    setKeyHandler([this, run = std::move(run)](int, int key) {
        if (key == vbkey::Escape) {
            window_->close();
            return true;
        }
        if (key == vbkey::F5) {
            run();
            return true;
        }
        return false;
    });
}

// Searches by box index, which need not be the position in codes_, because dates and names can
// take indexes too. The pointer leads into codes_, so do not keep it across an addCode.
const ReportCriteria::Code *ReportCriteria::code(int i) const
{
    for (const Code &c : codes_)
        if (c.index == i)
            return &c;
    return nullptr;
}

int ReportCriteria::addCodeBox(QLineEdit *box, QLineEdit *nameBox)
{
    keepAtField(box);
    const int index = boxes_->add(box, BoxKind::Code);
    // A name stands beside the code it was looked up for: another code, typed or picked, shows
    // none until Enter or F5 looks it up.
    if (nameBox)
        connect(box, &QLineEdit::textChanged, nameBox, [nameBox] { nameBox->clear(); });
    // Such a name box can be reached and read but not typed in. It takes the index after its code:
    // two codes added first stand at 0 and 2, their names at 1 and 3.
    if (namesTakeFocus_ && nameBox) {
        nameBox->setReadOnly(true);
        nameBox->setFocusPolicy(Qt::StrongFocus);
        boxes_->add(nameBox, BoxKind::Text);
    }
    return index;
}

void ReportCriteria::addCode(QLineEdit *box, QLineEdit *nameBox, int pickerCaller, const QString &notFound)
{
    box->setMaxLength(10);
    // An empty notFound text makes lookUp fall back on the message shared by the whole window.
    codes_.push_back(Code{addCodeBox(box, nameBox), nameBox, pickerCaller, notFound, std::nullopt});
}

void ReportCriteria::addCode(QLineEdit *box, QLineEdit *nameBox, int pickerCaller, CodeLookup own)
{
    box->setMaxLength(own.maxLength);
    codes_.push_back(Code{addCodeBox(box, nameBox), nameBox, pickerCaller, QString(), std::move(own)});
}

std::optional<FoundCard> ReportCriteria::cardOf(const Code &c, const QString &code) const
{
    // A code's own lookup replaces the shared one entirely. An empty code, or no lookup at all,
    // counts as not found.
    const auto &look = c.own ? c.own->lookup : lookup_;
    return look && !code.isEmpty() ? look(code) : std::nullopt;
}

bool ReportCriteria::showCard(const Code &c)
{
    const std::optional<FoundCard> card = cardOf(c, boxes_->text(c.index).trimmed());
    // The code goes in before the name: changing the code box's text clears its name box, so the
    // other order would wipe the name just found.
    if (card)
        boxes_->setText(c.index, card->code);
    if (c.name)
        c.name->setText(card ? card->name : QString());
    return card.has_value();
}

void ReportCriteria::addDate(QLineEdit *box)
{
    box->setMaxLength(10);
    keepAtField(box);
    dates_.push_back(boxes_->add(box, BoxKind::ReportDate));
}

// Order of adding gives the meaning: the first code and date added are the start of the range, the
// second ones its end. A box that was not added gives an empty text.
RangeTexts ReportCriteria::texts() const
{
    const auto text = [this](size_t n, bool code) {
        const size_t have = code ? codes_.size() : dates_.size();
        return n < have ? boxes_->text(code ? codes_[n].index : dates_[n]) : QString();
    };
    return RangeTexts{text(0, true), text(1, true), text(0, false), text(1, false)};
}

// A code text that changes here empties the name beside it, so names must be filled in after this
// call.
void ReportCriteria::setTexts(const RangeTexts &t)
{
    const auto put = [this](size_t n, bool code, const QString &s) {
        if (n < (code ? codes_.size() : dates_.size()))
            boxes_->setText(code ? codes_[n].index : dates_[n], s);
    };
    put(0, true, t.firstCode);
    put(1, true, t.lastCode);
    put(0, false, t.firstDate);
    put(1, false, t.lastDate);
}

QLineEdit *ReportCriteria::nameBox(int i) const
{
    const Code *c = code(i);
    return c ? c->name.data() : nullptr;
}

bool ReportCriteria::lookUp(int i)
{
    const Code *c = code(i);
    // A box without a code has nothing to look up and counts as passed.
    if (!c)
        return true;
    if (!showCard(*c)) {
        // The message comes from the code's own lookup if it has one, then from the code itself,
        // then from the shared text.
        say(c->own ? c->own->notFound : c->notFound.isEmpty() ? notFound_ : c->notFound, notFoundStyle_);
        return false;
    }
    return true;
}

// Codes without a name box are left out, so they are not looked up here.
void ReportCriteria::refreshNames()
{
    for (const Code &c : codes_)
        if (c.name)
            showCard(c);
}

// Fills the gaps, shows the completed texts and names, and then decides. Even a refused run leaves
// the boxes completed, so the user can see what is still missing.
std::optional<RangeCriteria> ReportCriteria::completeForRun(const QDate &today)
{
    RangeTexts t = texts();
    std::optional<RangeCriteria> range = completeRange(t, today);
    setTexts(t);
    // Judged from the texts and not from range, which is empty when a date is wrong; the names are
    // then still shown correctly.
    const bool whole = t.firstCode.trimmed() == allCodesFirst() && t.lastCode.trimmed() == allCodesLast();
    if (whole) {
        for (const Code &c : codes_)
            if (c.name)
                c.name->setText(allCodesName());
    } else {
        refreshNames();
        // The report runs on the codes as their cards store them.
        if (range && !range->allCodes) {
            // The lookup may have replaced a typed code by the card's own spelling, so the texts
            // are read again. If A1 was typed and its card holds a1, the range runs on a1.
            const RangeTexts found = texts();
            range->firstCode = found.firstCode.trimmed();
            range->lastCode = found.lastCode.trimmed();
        }
    }
    // An empty name means that the code has no card, or a card without a name, and either refuses
    // the run. Codes without a name box are not tested here.
    bool named = true;
    for (const Code &c : codes_)
        if (c.name && c.name->text().trimmed().isEmpty())
            named = false;
    if (!range || !named) {
        refuseIncompleteCriteria();
        return std::nullopt;
    }
    return range;
}

void ReportCriteria::pick(int i)
{
    const Code *c = code(i);
    // The caller number is the one given to addCode, and the text in the box goes along as the
    // code to start from.
    if (c && pick_)
        pick_(c->caller, boxes_->text(i).trimmed());
}

// ---- Rows built in memory ----------------------------------------------------------------

ReportRowsModel::ReportRowsModel(int columns, QObject *parent)
    : QAbstractTableModel(parent), columns_(columns), align_(size_t(columns), Qt::AlignLeft | Qt::AlignVCenter)
{
}

int ReportRowsModel::rowCount(const QModelIndex &parent) const
{
    // A table's rows have no children, so a valid parent has none; columnCount follows the same
    // rule.
    return parent.isValid() ? 0 : int(rows_.size());
}

int ReportRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columns_;
}

QVariant ReportRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(rows_.size()))
        return {};
    if (role == Qt::DisplayRole) {
        const QStringList &r = rows_[size_t(index.row())];
        // A row with fewer texts than columns shows empty cells.
        return index.column() < r.size() ? r.at(index.column()) : QString();
    }
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(align_[size_t(index.column())]);
    return {};
}

QVariant ReportRowsModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && role == Qt::DisplayRole && section < headers_.size())
        return headers_.at(section);
    if (o == Qt::Horizontal && role == kFieldWidthRole)
        return section >= 0 && size_t(section) < chars_.size() ? chars_[size_t(section)] : 0;
    return QAbstractTableModel::headerData(section, o, role);
}

void ReportRowsModel::setHeaders(const QStringList &headers)
{
    headers_ = headers;
    emit headerDataChanged(Qt::Horizontal, 0, columns_ - 1);
}

void ReportRowsModel::setAlignment(int column, Qt::Alignment a)
{
    align_[size_t(column)] = a;
}

void ReportRowsModel::setFieldChars(int column, int chars)
{
    // Grows to the full column count at once, with zeros for columns not set. In a model of 5
    // columns, setting column 2 first gives 5 entries, and four of them are 0.
    chars_.resize(size_t(std::max(columns_, column + 1)), 0);
    chars_[size_t(column)] = chars;
}

void ReportRowsModel::setRows(std::vector<QStringList> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    // Short rows are filled up inside the reset, so views see complete rows when it ends.
    for (QStringList &r : rows_)
        while (r.size() < columns_)
            r << QString();
    endResetModel();
}

// ---- The columns before the rows ---------------------------------------------------------

ColumnsModel::ColumnsModel(QList<ListColumn> columns, const TableDecl &table, QObject *parent)
    : QAbstractTableModel(parent), columns_(std::move(columns))
{
    for (const ListColumn &c : columns_) {
        const FieldDecl *f = table.field(c.field);
        // The column's own width wins, then that of the table's field, then 0 if the table has no
        // such field. One entry is added per column, so chars_ and columns_ share their indexes.
        chars_.push_back(c.chars != 0 ? c.chars : f ? fieldChars(*f) : 0);
    }
}

int ColumnsModel::rowCount(const QModelIndex &) const
{
    // Headings without rows, for showing a report's columns before it has run.
    return 0;
}

int ColumnsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant ColumnsModel::data(const QModelIndex &, int) const
{
    return {};
}

QVariant ColumnsModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o == Qt::Horizontal && section >= 0 && section < columns_.size()) {
        if (role == Qt::DisplayRole)
            return columns_[section].header;
        if (role == kFieldWidthRole)
            return chars_[size_t(section)];
        if (role == kWidestTextRole)
            return columns_[section].widest;
    }
    return QAbstractTableModel::headerData(section, o, role);
}

// ---- The window --------------------------------------------------------------------------

ReportWindow::ReportWindow(const QString &caption, QWidget *parent) : WorkingWindow(parent)
{
    setWindowTitle(caption);
    // The criteria lie over the report's area: one face at a time, the window as large as the
    // larger of the two, so that it keeps its size from the criteria to the report and back.
    auto *column = new QVBoxLayout(this);
    faces_ = new QStackedLayout;
    column->addLayout(faces_);
    // The criteria stand as a frame of their own size in the middle of the report's area.
    auto *criteriaArea = new QWidget(this);
    auto *centre = new QGridLayout(criteriaArea);
    // Must exist before a filter is installed below, since eventFilter asks for its parent on each
    // event it receives.
    criteria_ = new QWidget(criteriaArea);
    criteria_->setObjectName(QStringLiteral("kriter"));
    centre->addWidget(criteria_, 0, 0, Qt::AlignCenter);
    criteriaLayout_ = new QVBoxLayout(criteria_);
    criteriaLayout_->setContentsMargins(0, 0, 0, 0);

    list_ = new QWidget(this);
    listLayout_ = new QVBoxLayout(list_);
    listLayout_->setContentsMargins(0, 0, 0, 0);
    grid_ = newListGrid(list_, QStringLiteral("grid"));
    grid_->installEventFilter(this);
    listLayout_->addWidget(grid_, 1);
    // The list starts disabled because the criteria show first; showList enables it and
    // showCriteria disables it again.
    list_->setEnabled(false);
    faces_->addWidget(list_);
    faces_->addWidget(criteriaArea);
    faces_->setCurrentWidget(criteriaArea);
    // The list stays laid out behind the criteria, so that its grid knows the room it has.
    criteriaArea->installEventFilter(this);
    resize(900, 600);
}

void ReportWindow::setListModel(QAbstractItemModel *model)
{
    // Qt's setModel makes a new selection model and leaves the old one alive, so the old one is
    // kept here and deleted after the switch. The row-change connection belongs to the selection
    // model and has to be made anew each time.
    QItemSelectionModel *old = grid_->selectionModel();
    grid_->setModel(model);
    delete old;
    fitColumns(grid_);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &now) { listRowChanged(now.isValid() ? now.row() : -1); });
}

void ReportWindow::showColumns(QList<ListColumn> columns, const TableDecl &table)
{
    setListModel(new ColumnsModel(std::move(columns), table, this));
}

void ReportWindow::showQueryRows(std::shared_ptr<Database> db, const Query &query, QList<ListColumn> columns,
                                 qint64 count)
{
    auto *model = new CursorModel(std::move(db), query, std::move(columns), count, this);
    // The grid moves to the new model before the previous one is deleted, so it does not stand on
    // a deleted model. On the first call there is nothing to delete.
    setListModel(model);
    delete rows_.data();
    rows_ = model;
    // Row -1 is out of range, which showList takes as the last row.
    showList(-1);
}

int ReportWindow::listRowCount() const
{
    return grid_->model() ? grid_->model()->rowCount() : 0;
}

void ReportWindow::showCriteria(QWidget *focus)
{
    showingList_ = false;
    list_->setEnabled(false);
    // The face in the stack is the area around criteria_, not criteria_ itself.
    faces_->setCurrentWidget(criteria_->parentWidget());
    if (focus)
        optionThatIsOn(focus)->setFocus();
}

namespace {

// The row at or after `row` (before it when none follows) that the model does not disable, or
// -1.
int rowThatCanBeCurrent(const QAbstractItemModel *m, int row)
{
    const int n = m ? m->rowCount() : 0;
    const auto enabled = [m](int r) { return bool(m->flags(m->index(r, 0)) & Qt::ItemIsEnabled); };
    for (int r = std::max(0, row); r < n; ++r)
        if (enabled(r))
            return r;
    // Nothing usable follows, so the search goes back up. With 5 rows and row 9 the first loop
    // does not run and this one starts at row 4.
    for (int r = std::min(row, n) - 1; r >= 0; --r)
        if (enabled(r))
            return r;
    return -1;
}

} // namespace

void ReportWindow::showList(int row)
{
    showingList_ = true;
    list_->setEnabled(true);
    faces_->setCurrentWidget(list_);
    const int n = listRowCount();
    // A row outside the list means the last one. If no row can be current the selection has
    // nothing to signal, so listRowChanged(-1) is called directly.
    const int r = rowThatCanBeCurrent(grid_->model(), row < 0 || row >= n ? n - 1 : row);
    if (r >= 0)
        grid_->setCurrentIndex(grid_->model()->index(r, 0));
    else
        listRowChanged(-1);
    grid_->setFocus();
}

// True means the key is used up, and false leaves it to the grid. Home and End keep the current
// column, or take column 0 when there is no current cell.
bool ReportWindow::listKey(int key)
{
    QAbstractItemModel *m = grid_->model();
    const int n = listRowCount();
    switch (key) {
    case vbkey::Escape: listEscape(); return true;
    case vbkey::Home:
        // Without a model the helper gives -1, so m is not used.
        if (const int first = rowThatCanBeCurrent(m, 0); first >= 0)
            grid_->setCurrentIndex(m->index(first, qMax(0, grid_->currentIndex().column())));
        return true;
    case vbkey::End:
        // A model that gives its rows as the grid reaches them gives the rest now.
        while (m && m->canFetchMore(QModelIndex()))
            m->fetchMore(QModelIndex());
        // Counted again, because fetching may have added rows since n was taken.
        if (listRowCount() > 0)
            grid_->setCurrentIndex(m->index(listRowCount() - 1, qMax(0, grid_->currentIndex().column())));
        return true;
    case vbkey::F1:
        if (helpInList)
            openHelp(this);
        return true;
    case vbkey::F5:
        // With printNeedsRows set, an empty list is not even asked about. The grid gets the focus
        // back afterwards whether or not anything was printed.
        if ((!printNeedsRows || n > 0) && askPrint()) {
            printReport();
            if (printNeedsRows && listRowCount() > 0)
                grid_->setCurrentIndex(m->index(listRowCount() - 1, qMax(0, grid_->currentIndex().column())));
        }
        grid_->setFocus();
        return true;
    default: return false;
    }
}

void ReportWindow::setCaptionClick(const QList<QLabel *> &captions, std::function<void()> click)
{
    for (QLabel *l : captions) {
        l->installEventFilter(this);
        clickCaptions_.append(l);
    }
    // There is one click action for all captions: a second call adds its captions, and the earlier
    // ones then run the new action too.
    captionClick_ = std::move(click);
}

bool ReportWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The stack lays out the face it shows, so the hidden list is given the same rectangle by
    // hand. Once the list is visible this is left to the stack.
    if (watched == criteria_->parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Show) &&
        list_->isHidden()) {
        list_->setGeometry(criteria_->parentWidget()->geometry());
        listLayout_->setGeometry(list_->rect());
    }
    if (event->type() == QEvent::MouseButtonPress && captionClick_ && clickCaptions_.contains(watched)) {
        captionClick_();
        return true;
    }
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto *e = static_cast<QKeyEvent *>(event);
        // Keys that listKey does not use fall through to the base class and so reach the grid as
        // usual.
        if (listKey(vbKeyCode(e->key(), e->modifiers())))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace melvork
