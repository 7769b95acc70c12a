#include "instalments/taksat.h"

#include "accounts/carikart.h"
#include "core/figurerules.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/company.h"
#include "data/tables.h"
#include "instalments/instalmentposting.h"
#include "platform/messages.h"
#include "stock/stokkart.h"
#include "ui/boxarray.h"
#include "ui/cursormodel.h"
#include "ui/editorgrid.h"
#include "ui/listgrid.h"
#include "ui/look.h"
#include "ui/numbermending.h"
#include "ui/reportwindow.h"
#include "ui/vbcolor.h"
#include "ui/windows.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace melvork::instalments {

namespace {

struct HeaderBox
{
    const char *label;
    int maxLength;
    BoxKind kind;
};
// The entry boxes `Text1(0)` .. `Text1(6)`; the number takes 9 digits, so that "S" or "P"
// before it fits the account movement's `eno`.
constexpr HeaderBox kHeader[salebox::Subtotal] = {
    {"Satış No ", kSaleNumberLength, BoxKind::Digits}, {"Tarih ", 10, BoxKind::Date},
    {"Müşteri ", 10, BoxKind::Code},                   {"Açıklama", 30, BoxKind::Text},
    {"Taksit Sayısı ", 2, BoxKind::Whole},             {"Vade Başlangıç Tarihi", 10, BoxKind::Date},
    {"Peşin Alınan Tutar ", 0, BoxKind::Amount}};

constexpr int kSaleColumnWidths[salecol::Columns] = {800, 2000, 500, 1250, 1500}; // twips

QString saleNumberEmpty()
{
    return QStringLiteral("U Y A R I -> Taksitli Satış Numarası Boş Geçilemez.");
}

QString stockNotFound()
{
    return QStringLiteral("U Y A R I -> Aranan Stok Kaydı Bulunamadı!\nYeni Bir Giriş İçin ENTER\nStok Kart Penceresi İçin F9 tuşunu kullanabilirsiniz.");
}

} // namespace

Taksat::Taksat(QWidget *parent) : WorkingWindow(parent)
{
    setUp(QStringLiteral("taksat"), QStringLiteral("Satış İşlemi"), QStringLiteral("fatura"));
    openCompany();
    build();
    startNewSale(false);
}

Taksat::~Taksat() = default;

void Taksat::build()
{
    boxes_ = new BoxArray(this);
    boxes_->setFocusBack(focuscolor::Back);
    for (int i = 0; i < salebox::Boxes; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        text1_.append(box);
        box->setEnabled(i == salebox::Number);
        if (i < salebox::Subtotal) {
            if (kHeader[i].maxLength > 0)
                box->setMaxLength(kHeader[i].maxLength);
            boxes_->add(box, kHeader[i].kind);
        } else {
            box->setFont(windowFont(8.25, true));
            keepReadable(box);
        }
    }
    // The notes are counted whole: a fraction typed is refused, never rounded.
    boxes_->setWholeName(salebox::Count, QStringLiteral("T a k s i t   S a y ı s ı"));
    const auto caption = [this](int i) {
        auto *label = new QLabel(QString::fromUtf8(kHeader[i].label), this);
        setCaptionBackground(label, 0x8080FF);
        return label;
    };
    fadi_ = new QLineEdit(this);
    fadi_->setObjectName(QStringLiteral("fadi"));
    fadi_->setMaxLength(40);
    fadi_->setReadOnly(true);
    fadi_->setEnabled(false);
    keepReadable(fadi_);

    // The number with the date beside it, the customer's code and name, the description: the
    // date, the name and the description end at one edge.
    auto *header = new QGridLayout;
    header->addWidget(caption(salebox::Number), 0, 0);
    header->addWidget(text1_[salebox::Number], 0, 1);
    header->addWidget(caption(salebox::Date), 0, 3);
    header->addWidget(text1_[salebox::Date], 0, 4);
    header->addWidget(caption(salebox::Customer), 1, 0);
    header->addWidget(text1_[salebox::Customer], 1, 1);
    header->addWidget(fadi_, 1, 2, 1, 3);
    header->addWidget(caption(salebox::Description), 2, 0);
    header->addWidget(text1_[salebox::Description], 2, 1, 1, 4);
    header->setColumnStretch(2, 1);
    // The count, the first due date and the down payment: three boxes of one width, as wide
    // as the largest amount.
    auto *terms = new QGridLayout;
    for (int i = salebox::Count; i <= salebox::DownPayment; ++i) {
        terms->addWidget(caption(i), i - salebox::Count, 0);
        terms->addWidget(text1_[i], i - salebox::Count, 1);
    }
    text1_[salebox::DownPayment]->setAlignment(Qt::AlignRight);
    // The down payment takes the largest amount, shown whole.
    showsAmount(text1_[salebox::DownPayment]);
    terms->setColumnStretch(2, 1);

    flex_ = new EditorGrid(salecol::Columns, this);
    flex_->setObjectName(QStringLiteral("flex"));
    flex_->setRowCountEmpty(kSaleRows);
    for (int c = 0; c < salecol::Columns; ++c)
        flex_->setColumnWidth(c, kSaleColumnWidths[c] / 15);
    // Each column as wide as its field from the start: the stock's code and name, the
    // quantity, the price and the line's total.
    const TableDecl &stock = *companyTable(tables::stok);
    const TableDecl &lines = *companyTable(tables::taksathar);
    const std::pair<const TableDecl *, const char *> fields[salecol::Columns] = {
        {&stock, "kod"}, {&stock, "adi"}, {&lines, "adet"}, {&lines, "fiy"}, {&lines, "tut"}};
    for (int c = 0; c < salecol::Columns; ++c) {
        const int chars = fieldChars(*fields[c].first->field(QString::fromLatin1(fields[c].second)));
        setColumnField(flex_, c, std::abs(chars), chars < 0);
    }
    // The price and the line's total take the largest amount, shown whole in the cell and its
    // editor from the start, so that the window keeps its width when one is entered.
    setColumnWidest(flex_, salecol::Price, kWidestAmount);
    setColumnWidest(flex_, salecol::Amount, kWidestAmount);
    flex_->setMinimumHeight(180);
    // The lines stay readable while the editor holds the grid disabled; the editor is white on
    // red throughout.
    setGridBackground(flex_, 0xFFFFFF);
    QPalette editorLook = flex_->editor()->palette();
    editorLook.setColor(QPalette::Base, vbColor(focuscolor::Back));
    editorLook.setColor(QPalette::Text, vbColor(0xFFFFFF));
    flex_->editor()->setPalette(editorLook);
    for (int c = salecol::Quantity; c <= salecol::Amount; ++c)
        flex_->setColumnAlignment(c, Qt::AlignRight);
    // The stock's code and name stand under one heading.
    ColumnHeadings *headings = columnHeadings(
        flex_, this,
        {QString(), QString(), QStringLiteral("Adet "), QStringLiteral("Birim Fiyat "), QStringLiteral("Toplam Fiyat ")},
        reportHeading);
    headings->add(reportHeading(headings, QStringLiteral(" Satılan Stok Kodu")), salecol::Code, 2);

    iskonto_ = new QLineEdit(this);
    iskonto_->setObjectName(QStringLiteral("iskonto"));
    iskonto_->setEnabled(false);
    iskonto_->setFont(windowFont(8.25, true));
    discountBox_ = new BoxArray(this);
    discountBox_->setFocusBack(focuscolor::AltBack);
    discountBox_->add(iskonto_, BoxKind::Amount);
    // The discount takes the largest amount, shown whole: its column under the lines' totals
    // is as wide.
    iskonto_->setMinimumWidth(boxWidthForWidest(iskonto_, kWidestAmount));

    // The subtotal, the discount and the grand total under the lines' totals, their red
    // captions one width and, as the header's, reading from the left.
    auto *totals = new ColumnFooter(flex_, this);
    const std::pair<const char *, QLineEdit *> rows[] = {{"Ara Toplam ", text1_[salebox::Subtotal]},
                                                         {"İskonto Toplamı ", iskonto_},
                                                         {"Genel Toplam ", text1_[salebox::GrandTotal]}};
    for (int r = 0; r < 3; ++r) {
        auto *label = new QLabel(QString::fromUtf8(rows[r].first), this);
        setCaptionBackground(label, 0xFF, 0xFFFFFF);
        totals->addCaption(label, r)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        rows[r].second->setAlignment(Qt::AlignRight);
        totals->add(rows[r].second, salecol::Amount, 1, r);
    }

    auto *page = new QVBoxLayout(this);
    page->addLayout(header);
    page->addLayout(terms);
    page->addWidget(headings);
    page->addWidget(flex_, 1);
    page->addWidget(totals);
    resize(460, 420);

    boxes_->setKeyHandler([this](int i, int key, Qt::KeyboardModifiers) { return headerKey(i, key); });
    discountBox_->setKeyHandler([this](int, int key, Qt::KeyboardModifiers) { return discountKey(key); });
    flex_->setGridKeys([this](int key) { return gridKey(key); });
    flex_->setEditorKeys([this](int key, const QString &typed) { return editorKey(key, typed); });
    flex_->setEditorKeyUp([this](int key) { editorKeyUp(key); });
    registerAccountTarget(accountcaller::Taksat, text1_[salebox::Customer]);
    registerStockTarget(stockcaller::Taksat, flex_->editor());
}

// ---- model and widgets -------------------------------------------------------------------

void Taksat::pullBoxes()
{
    for (int i = 0; i < salebox::Boxes; ++i)
        sale_.Text1[size_t(i)] = text1_[i]->text();
    sale_.fadi = fadi_->text();
    sale_.iskonto = iskonto_->text();
}

void Taksat::pushBoxes()
{
    // Whole, also past what a box takes from typing (a number proposed after the highest one of
    // the nine digits the number box takes).
    for (int i = 0; i < salebox::Boxes; ++i)
        if (text1_[i]->text() != sale_.Text1[size_t(i)])
            showStoredText(text1_[i], sale_.Text1[size_t(i)]);
    fadi_->setText(sale_.fadi);
    iskonto_->setText(sale_.iskonto);
}

void Taksat::pushGrid()
{
    for (int r = 0; r < kSaleRows; ++r)
        for (int c = 0; c < salecol::Columns; ++c)
            flex_->setCellText(r, c, sale_.flex[size_t(r)][size_t(c)]);
}

// ---- the header --------------------------------------------------------------------------

// Only the box with the focus is enabled: the next one is enabled before it takes the focus,
// the one left is disabled after.
void Taksat::focusBox(int from, int to)
{
    text1_[to]->setEnabled(true);
    boxes_->focusBox(to);
    if (from != to)
        text1_[from]->setEnabled(false);
}

void Taksat::disableHeader()
{
    for (int i = 0; i < salebox::Subtotal; ++i)
        text1_[i]->setEnabled(false);
}

bool Taksat::headerKey(int box, int key)
{
    if (mending_ && mending_->active() && box == salebox::Number)
        return mending_->key(key);
    switch (key) {
    case vbkey::Escape:
        close();
        return true;
    case vbkey::F9:
        if (box == salebox::Customer)
            openAccountPicker(nullptr, accountcaller::Taksat, trUpper(text1_[box]->text().trimmed()));
        return true;
    case vbkey::Return:
        headerEnter(box);
        return true;
    case vbkey::Up:
        if (box > salebox::Number)
            focusBox(box, box - 1);
        return true;
    case vbkey::Down:
        return true;
    default:
        return key >= vbkey::F1 && key <= vbkey::F12;
    }
}

// A new sale's number the save refused stays in its box for correction, the sale on screen as
// typed; Enter takes a number of digits as the sale's number (the save still refuses one stored
// meanwhile) and goes back to the lines, Esc goes back to them as it is. The sale is neither
// loaded nor dropped.
void Taksat::mendNumber()
{
    if (!mending_) {
        NumberMending::Rules rules;
        rules.emptyText = saleNumberEmpty();
        rules.notDigitsText = saleNumberNotDigitsMessage();
        rules.take = [this](const QString &number) {
            pullBoxes();
            sale_.LookedUp = number;
        };
        rules.back = [this] { focusGrid(EditRow, 0); };
        mending_ = std::make_unique<NumberMending>(text1_[salebox::Number], flex_, std::move(rules));
    }
    mending_->open();
}

void Taksat::headerEnter(int box)
{
    pullBoxes();
    switch (box) {
    case salebox::Number: {
        const QString number = sale_.Text1[salebox::Number].trimmed();
        if (number.isEmpty()) {
            say(saleNumberEmpty());
            boxes_->focusBox(box);
            return;
        }
        try {
            if (!db_)
                throw DbError(DbError::Code::Open, QString());
            satisgetir(*db_, sale_, number);
        } catch (const DbError &) {
            sale_.LoadFailed = true;
        }
        pushBoxes();
        pushGrid();
        flex_->setCurrent(0, 0);
        if (sale_.LoadFailed) {
            messages().show(QStringLiteral("K R İ T İ K    H A T A\n\nL ü t f e n    P r o g r a m    S a t ı c ı n ı z ı    A r a y ı n ı z."),
                            mb::OkOnly, QStringLiteral("V U K A"));
            boxes_->focusBox(box);
            return;
        }
        focusBox(box, salebox::Date);
        return;
    }
    case salebox::Date:
        if (sale_.Text1[salebox::Date].size() == 10)
            focusBox(box, salebox::Customer);
        return;
    case salebox::Customer: {
        std::optional<CustomerCard> card;
        try {
            if (db_)
                card = findCustomer(*db_, sale_.Text1[salebox::Customer]);
        } catch (const DbError &) {
        }
        if (!card) {
            // No name or title of the customer looked up before beside a code that is no card.
            fadi_->clear();
            sale_.fadi.clear();
            text1_[salebox::Description]->clear();
            sale_.Text1[salebox::Description].clear();
            say(customerNotFoundMessage());
            boxes_->focusBox(box);
            return;
        }
        // The box shows the code as the card stores it, whatever case it was typed in.
        text1_[salebox::Customer]->setText(card->code);
        sale_.Text1[salebox::Customer] = card->code;
        fadi_->setText(card->name);
        text1_[salebox::Description]->setText(card->title.trimmed());
        focusBox(box, salebox::Description);
        return;
    }
    case salebox::DownPayment: {
        QLineEdit *down = text1_[salebox::DownPayment];
        if (down->text().trimmed().isEmpty())
            down->setText(QStringLiteral("0"));
        down->setText(sayibicim(yuvarla(readAmount(down->text()))));
        flex_->setEnabled(true);
        focusGrid(flex_->currentRow() < 0 ? 0 : flex_->currentRow(), 0);
        down->setEnabled(false);
        return;
    }
    default:
        focusBox(box, box + 1);
        return;
    }
}

void Taksat::startNewSale(bool disableGrid)
{
    if (flex_->editorOpen())
        flex_->closeEditor();
    try {
        if (db_)
            newSale(*db_, sale_);
    } catch (const DbError &) {
    }
    pushBoxes();
    pushGrid();
    flex_->setCurrent(0, 0);
    iskonto_->setEnabled(false);
    text1_[salebox::Number]->setEnabled(true);
    boxes_->focusBox(salebox::Number);
    for (int i = salebox::Date; i < salebox::Subtotal; ++i)
        text1_[i]->setEnabled(false);
    flex_->setEnabled(!disableGrid);
}

void Taksat::focusGrid(int row, int col)
{
    flex_->setCurrent(row, col);
    flex_->setFocus(Qt::OtherFocusReason);
}

// ---- the grid ----------------------------------------------------------------------------

bool Taksat::gridKey(int key)
{
    EditRow = std::max(0, flex_->currentRow());
    EditCol = std::max(0, flex_->currentColumn());
    switch (key) {
    case vbkey::Return:
        kept_.keep(EditRow, sale_.flex[size_t(EditRow)]);
        lineStock(EditRow);
        hucreac();
        return true;
    case vbkey::Down:
        // The last row holds a line: a next one has no row, and the grid says so.
        if (EditRow == kSaleRows - 1 && !sale_.flex[size_t(EditRow)][salecol::Code].isEmpty()) {
            say(saleLinesFullMessage());
            focusGrid(EditRow, EditCol);
            return true;
        }
        return false;
    case vbkey::Up:
    case vbkey::Left:
    case vbkey::Right:
        return false;
    case vbkey::Insert:
        // Refused while the last row holds anything: it would fall off the grid.
        if (insertLine(sale_, EditRow))
            pushGrid();
        else
            say(saleLinesFullMessage());
        focusGrid(EditRow, 0);
        return true;
    case vbkey::Delete:
        if (say(QStringLiteral("U Y A R I -> Satır İptal Edilecek!\nOnaylıyormusunuz?"), mb::OkCancel) == mbr::Ok) {
            pullBoxes();
            sale_.flex[size_t(EditRow)].fill(QString());
            toplamhesapla(sale_);
            deleteLine(sale_, EditRow);
            pushBoxes();
            pushGrid();
        }
        focusGrid(EditRow, 0);
        discountRefused();
        return true;
    case vbkey::F1:
        openHelp(this);
        return true;
    case vbkey::F3: {
        // A discount left in its box by a click with a figure the box does not read (a third
        // decimal) is refused there, the box open on it, before the sale is read.
        if (discountBox_->refuseAnyUnread() || boxes_->refuseAnyUnread())
            return true;
        pullBoxes();
        // The totals the save charges are on screen before its questions.
        if (!sale_.Text1[salebox::GrandTotal].trimmed().isEmpty())
            toplamhesapla(sale_);
        pushBoxes();
        const PostingOutcome outcome = db_ ? satiskaydet(*db_, sale_) : PostingOutcome::Incomplete;
        if (outcome != PostingOutcome::Done)
            pushBoxes(); // the totals as the save summed them from the lines it stores
        if (outcome == PostingOutcome::Done)
            startNewSale(false);
        else if (outcome == PostingOutcome::Refused && newSaleNumberNotDigits(sale_))
            mendNumber(); // the number to correct; the sale stays as typed
        else if (outcome == PostingOutcome::Refused && notesBelowACent(sale_))
            focusBox(salebox::Count, salebox::Count); // the count to correct; Enter leads back to the lines
        else if (outcome == PostingOutcome::Refused && anyLine(sale_) && discountPastLines(sale_))
            openDiscount(); // the discount to correct
        else // nothing was written: the sale stays on screen
            focusGrid(EditRow, EditCol);
        return true;
    }
    case vbkey::F4:
        if (readAmount(text1_[salebox::Subtotal]->text()) != 0) {
            iskonto_->setEnabled(true);
            discountBox_->focusBox(0);
        }
        return true;
    case vbkey::F6:
        pullBoxes();
        if (db_)
            satisiptal(*db_, sale_);
        startNewSale(false);
        return true;
    case vbkey::Escape:
        startNewSale(true);
        return true;
    default:
        return true;
    }
}

// A walk begins with the line's own stock: the name column shows the name of the stock whose
// code the line holds, never that of another line's stock looked up before; a line without a
// card keeps its own name, an empty line has none.
void Taksat::lineStock(int row)
{
    const SaleLine &line = sale_.flex[size_t(row)];
    std::optional<SaleStock> stock;
    try {
        if (db_ && !line[salecol::Code].trimmed().isEmpty())
            stock = findStock(*db_, line[salecol::Code]);
    } catch (const DbError &) {
    }
    StockName = stock ? stock->name : line[salecol::Name];
    StockPrice = stock ? stock->price : 0;
}

// `hucreac`: the editor over the cell EditRow, EditCol.
void Taksat::hucreac()
{
    // A line starts with its stock code: a row without one opens on the code, with a word, so
    // that nothing is charged for a line the save would not store.
    if (EditCol != salecol::Code && !sale_.lineFilled(EditRow)) {
        say(lineWithoutStockMessage());
        EditCol = salecol::Code;
    }
    if (EditCol == salecol::Code) {
        pullBoxes();
        toplamhesapla(sale_);
        pushBoxes();
    }
    const SaleLine &line = sale_.flex[size_t(EditRow)];
    QString text = line[size_t(EditCol)];
    switch (EditCol) {
    case salecol::Name:
        text = StockName;
        break;
    case salecol::Price:
        // The card's price proposed as the cents the sale bills, shown before it is taken.
        if (text.isEmpty())
            text = sayibicim(yuvarla(StockPrice));
        break;
    case salecol::Amount: {
        // The line's own quantity and price.
        const std::optional<int> quantity = wholeQuantity(line[salecol::Quantity]);
        const std::optional<double> price = unitPrice(line[salecol::Price]);
        if (quantity && price)
            text = lineTotalText(*quantity, *price);
        break;
    }
    default:
        break;
    }
    const bool right = EditCol == salecol::Price || EditCol == salecol::Amount;
    flex_->openEditor(EditRow, EditCol, text, right ? Qt::AlignRight : Qt::AlignLeft, EditCol == salecol::Amount);
}

bool Taksat::editorKey(int key, const QString &typed)
{
    flex_->setCurrent(EditRow, EditCol);
    QLineEdit *ed = flex_->editor();
    switch (key) {
    case vbkey::Return:
        editorEnter();
        return true;
    case vbkey::Escape:
        // A line the walk left half changed (another stock's code beside the name) is put back
        // whole as it stood.
        if (kept_.escape(*flex_, EditRow, EditCol, sale_.flex[size_t(EditRow)], [this] {
                pushGrid();
                pullBoxes();
                toplamhesapla(sale_);
                pushBoxes();
            }))
            discountRefused();
        return true;
    case vbkey::Up:
        EditCol = EditCol == salecol::Code ? salecol::Price : EditCol - 1;
        hucreac();
        return true;
    case vbkey::F9:
        if (EditCol == salecol::Code)
            openStockPicker(nullptr, stockcaller::Taksat, trUpper(ed->text().trimmed()));
        return true;
    case vbkey::Down:
        return true;
    default:
        break;
    }
    if (typed.isEmpty() || !typed.at(0).isPrint() || ed->isReadOnly())
        return false;
    if (EditCol != salecol::Quantity && EditCol != salecol::Price)
        return false;
    return numberKeyPress(ed, typed);
}

void Taksat::editorKeyUp(int key)
{
    if (key == vbkey::Return || key == vbkey::Up || key == vbkey::Down)
        return;
    QLineEdit *ed = flex_->editor();
    if (!ed->isVisible() || maskWaits(ed) || (EditCol != salecol::Quantity && EditCol != salecol::Price))
        return;
    const QString out = amountBoxMask(ed->text(), key);
    if (out != ed->text())
        ed->setText(out);
    ed->setCursorPosition(int(out.size()));
}

void Taksat::editorEnter()
{
    QString text = flex_->editor()->text();
    // A quantity or price the save would refuse (no one number, a price past the cents the sale
    // bills) stays in the editor for correction, never rounded to another figure.
    if (EditCol == salecol::Quantity || EditCol == salecol::Price)
        if (const std::optional<QString> refusal =
                figureRefusal(text, EditCol == salecol::Price ? FigureBox::Money : FigureBox::Quantity)) {
            refuse(*refusal);
            flex_->openEditor(EditRow, EditCol, text, EditCol == salecol::Price ? Qt::AlignRight : Qt::AlignLeft, false);
            return;
        }
    // A line's amount past the largest the program keeps stays unmade, the price kept.
    if (EditCol == salecol::Price && !text.trimmed().isEmpty())
        if (const std::optional<QString> tooLarge =
                lineAmountTooLarge(readAmount(sale_.flex[size_t(EditRow)][salecol::Quantity]), yuvarla(readAmount(text)))) {
            refuse(*tooLarge);
            flex_->openEditor(EditRow, EditCol, text, Qt::AlignRight, false);
            return;
        }
    // The lines sell whole pieces: a quantity with a fraction stays for correction, never rounded.
    if (EditCol == salecol::Quantity)
        if (const std::optional<double> q = readAmountBox(text); q && *q != std::floor(*q)) {
            refuse(wholeNumberMessage(QStringLiteral("M i k t a r")));
            flex_->openEditor(EditRow, EditCol, text, Qt::AlignLeft, false);
            return;
        }
    bool accepted = true;
    switch (EditCol) {
    case salecol::Code: {
        std::optional<SaleStock> stock;
        try {
            if (db_)
                stock = findStock(*db_, text);
        } catch (const DbError &) {
        }
        if (!stock) {
            // The typed code stays in the editor; the cell keeps what it held.
            say(stockNotFound());
            flex_->openEditor(EditRow, EditCol, text, Qt::AlignLeft, false);
            return;
        }
        StockPrice = stock->price;
        StockName = stock->name;
        text = stock->code; // as the card stores it, whatever case it was typed in
        break;
    }
    case salecol::Name:
        text = StockName;
        break;
    case salecol::Quantity:
        if (const std::optional<int> q = wholeQuantity(text)) {
            text = QString::number(*q); // the whole number the line uses
        } else {
            say(quantityEmptyMessage());
            accepted = false;
        }
        break;
    case salecol::Price:
        text = virgulsil(text);
        if (const std::optional<double> p = unitPrice(text)) {
            text = sayibicim(yuvarla(*p));
        } else {
            say(priceEmptyMessage());
            accepted = false;
        }
        break;
    default:
        break;
    }
    sale_.flex[size_t(EditRow)][size_t(EditCol)] = text;
    flex_->setCellText(EditRow, EditCol, text);
    flex_->editor()->clear();
    if (!accepted) {
        hucreac();
        return;
    }
    if (EditCol < salecol::Amount) {
        ++EditCol;
        hucreac();
        return;
    }
    kept_.keep(EditRow, sale_.flex[size_t(EditRow)]);
    pullBoxes();
    toplamhesapla(sale_);
    pushBoxes();
    flex_->closeEditor();
    focusGrid(EditRow, 0);
    discountRefused();
}

// ---- the discount ------------------------------------------------------------------------

bool Taksat::discountKey(int key)
{
    switch (key) {
    case vbkey::Return:
    case vbkey::Escape:
        leaveDiscount(true);
        return true;
    case vbkey::Delete:
        leaveDiscount(false);
        return true;
    case vbkey::Up:
    case vbkey::Down:
        return true;
    default:
        return key >= vbkey::F1 && key <= vbkey::F12;
    }
}

void Taksat::leaveDiscount(bool keep)
{
    // Esc keeps the discount as Enter does: a text the box does not take (a third decimal) is
    // refused as Enter refuses it, the box open on it.
    if (keep && discountBox_->refuseUnread(0))
        return;
    pullBoxes();
    if (keep) {
        if (!applyDiscount(sale_)) {
            // The discount stays as typed in its box for mending.
            pushBoxes();
            say(discountPastLinesMessage(sale_));
            discountBox_->focusBox(0);
            return;
        }
    } else {
        sale_.iskonto.clear();
        toplamhesapla(sale_);
    }
    pushBoxes();
    focusGrid(std::max(0, flex_->currentRow()), 0);
    iskonto_->setEnabled(false);
}

// The discount box open on its text for mending.
void Taksat::openDiscount()
{
    iskonto_->setEnabled(true);
    discountBox_->focusBox(0);
}

// A line deleted or changed under a discount that it leaves past the lines: the discount is
// refused with a word and its box opens for mending.
bool Taksat::discountRefused()
{
    if (!discountPastLines(sale_))
        return false;
    say(discountPastLinesMessage(sale_));
    openDiscount();
    return true;
}

void openInstalmentSale()
{
    showWindow<Taksat>();
}

} // namespace melvork::instalments
