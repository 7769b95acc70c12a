#include "documents/linewalker.h"

#include "core/genel.h"
#include "core/state.h"
#include "data/dberror.h"
#include "documents/documententry.h"
#include "documents/documentform.h"
#include "documents/totals.h"
#include "parameters/companyparams.h"
#include "parameters/proje.h"
#include "platform/messages.h"
#include "stock/stokkart.h"
#include "ui/boxarray.h"
#include "ui/editorgrid.h"
#include "ui/vbcolor.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace melvork {

LineWalker::LineWalker(DocumentForm &form, LineWalkerHost &host) : form_(form), host_(host)
{
    form_.flex()->setEditorKeys([this](int key, const QString &typed) { return editorKey(key, typed); });
    form_.flex()->setEditorKeyUp([this](int key) { editorKeyUp(key); });
    form_.rates()->setKeyHandler([this](int i, int key, Qt::KeyboardModifiers) { return rateKey(i, key); });
}

void LineWalker::showRow()
{
    form_.label2()->setText(QString::number(form_.flex()->currentRow() + 1));
}

bool LineWalker::gridKey(int key)
{
    Document &d = host_.document();
    switch (key) {
    case vbkey::Return:
        // Past the last row a new line has nowhere to go: the last line is not typed over.
        if (pastLastRow_ && d.GridRow == d.lastRow() && !d.flex[size_t(d.GridRow)][doccol::Code].isEmpty()) {
            host_.message(linesFullMessage(), mb::OkOnly | mb::Critical);
            form_.flex()->setFocus(Qt::OtherFocusReason);
            showRow();
            return true;
        }
        pastLastRow_ = false;
        keepLine(d.GridRow);
        d.GridCol = 0;
        hucreac();
        showRow();
        return true;
    case vbkey::Up:
    case vbkey::Down:
        pastLastRow_ = false;
        showRow();
        return false;
    case vbkey::Insert:
        pastLastRow_ = false;
        if (insertLine(d, d.GridRow)) {
            host_.push();
            showRow();
        } else if (d.GridRow >= 0 && d.GridRow <= d.lastRow()) {
            // The last row holds a line, which would fall off the grid.
            host_.message(linesFullMessage(), mb::OkOnly | mb::Critical);
            form_.flex()->setFocus(Qt::OtherFocusReason);
        }
        return true;
    case vbkey::Delete:
        pastLastRow_ = false;
        if (host_.ask(QStringLiteral("S a t ı r   İ p t a l   E d i l e c e k.\nO n a y l ı y o r   m u s u n u z?"),
                      mb::YesNo | mb::Critical | mb::DefaultButton2) == mbr::Yes)
            removeLine(d, d.GridRow);
        host_.totals();
        host_.push();
        form_.flex()->setFocus(Qt::OtherFocusReason);
        showRow();
        return true;
    default: return true;
    }
}

void LineWalker::hucreac()
{
    Document &d = host_.document();
    EditorGrid *flex = form_.flex();
    const int row = d.GridRow;
    const int col = d.GridCol;
    if (row < 0 || row >= int(d.flex.size()))
        return;
    const Qt::Alignment align = (col >= 2 && col <= 4) ? Qt::AlignRight : Qt::AlignLeft;
    const bool readOnly = readOnlyCell(col);
    QString text = flex->cellText(row, col);
    switch (col) {
    case doccol::Name:
        text = d.StockName;
        form_.showStockPrices(row, d);
        break;
    case doccol::Price:
        if (text.isEmpty())
            text = sayibicim(d.ProposedPrice);
        break;
    case doccol::Amount: {
        // The line's own quantity and its own stock's rate, whichever line was edited last.
        const double quantity = readAmount(flex->cellText(row, doccol::Quantity));
        int rate = 0;
        if (Database *company = host_.company()) {
            try {
                rate = rowVatRate(*company, d, row);
            } catch (const DbError &) {
            }
        }
        if (const std::optional<QString> amount = lineAmountText(d, quantity, d.EditPrice, rate))
            text = *amount;
        break;
    }
    case doccol::Project:
        if (text.trimmed().isEmpty())
            text = d.PrjText.trimmed();
        if (d.PrjText.trimmed().isEmpty()) {
            d.PrjText = text;
            form_.prjText()->setText(text);
        }
        break;
    default: break;
    }
    flex->openEditor(row, col, text, align, readOnly);
}

bool LineWalker::readOnlyCell(int col) const
{
    // The lines a take-over wrote keep their stock and quantity until the save.
    if (col == doccol::Code || col == doccol::Name || col == doccol::Quantity)
        return host_.document().LinesTakenOver;
    return col == doccol::Amount || col == doccol::Project;
}

void LineWalker::reachCell(int row, int col)
{
    Document &d = host_.document();
    if (row < 0 || row >= int(d.flex.size()))
        return;
    EditorGrid *flex = form_.flex();
    pastLastRow_ = false;
    d.GridRow = row;
    d.GridCol = std::max(0, col);
    flex->setCurrent(d.GridRow, d.GridCol);
    flex->setFocus(Qt::OtherFocusReason);
    showRow();
    if (col < 0 || readOnlyCell(col))
        return;
    keepLine(row);
    hucreac();
}

bool LineWalker::editorKey(int key, const QString &typed)
{
    Document &d = host_.document();
    EditorGrid *flex = form_.flex();
    flex->setCurrent(d.GridRow, d.GridCol);
    QLineEdit *ed = flex->editor();
    const int col = d.GridCol;
    switch (key) {
    case vbkey::Return: break;
    case vbkey::Escape:
        // A line the walk left half changed (another stock's code beside the name, a quantity
        // beside the amount of the old one, a code not found emptied) is put back whole as it
        // stood, every cell together.
        form_.stokDurum()->hide();
        kept_.escape(*flex, d.GridRow, d.GridCol, d.flex[size_t(d.GridRow)], [this] {
            host_.totals();
            host_.push();
        });
        return true;
    case vbkey::Up:
        d.GridCol = col == doccol::Project ? doccol::Amount : col == doccol::Code ? doccol::Price : col - 1;
        hucreac();
        return true;
    case vbkey::Delete:
        if (col == doccol::Project) {
            ed->clear();
            return true;
        }
        return false;
    case vbkey::F9:
        if (!d.LinesTakenOver) {
            if (col == doccol::Code)
                openStockPicker(&form_, stockcaller::Satis, ed->text().trimmed());
            else if (col == doccol::Project)
                openProjectPicker(&form_, projectcaller::DocumentLine, ed->text().trimmed());
        }
        return true;
    default: {
        // The number columns take digits and "." (a typed "," as numberKeyPress puts it); the
        // other columns take every character as typed.
        if (typed.isEmpty() || !typed.at(0).isPrint() || ed->isReadOnly())
            return false;
        const bool number = col == doccol::Quantity || col == doccol::Price || col == doccol::Amount;
        return number && numberKeyPress(ed, typed);
    }
    }
    host_.pull();
    return enterInCell(col, ed->text());
}

// Enter in the editor, by column.
bool LineWalker::enterInCell(int col, QString text)
{
    Document &d = host_.document();
    const int row = d.GridRow;
    // A quantity or price that does not read as one number ("48.750,00" typed the Turkish way)
    // stays in its cell for correction, with the message that says how to type it.
    if ((col == doccol::Quantity || col == doccol::Price) && !text.trimmed().isEmpty() && !readAmountBox(text)) {
        host_.message(col == doccol::Price ? amountUnreadableMessage(text) : quantityUnreadableMessage(text),
                      mb::OkOnly | mb::Critical);
        d.flex[size_t(row)][size_t(col)] = text;
        host_.push();
        hucreac();
        return true;
    }
    switch (col) {
    case doccol::Code: {
        std::optional<StockCard> card;
        if (Database *company = host_.company()) {
            try {
                card = acceptStockCode(*company, d, text);
                // A rate just added in the parameters window counts for this line and the others.
                if (card)
                    refreshVatBuckets(*company, d);
            } catch (const DbError &) {
            }
        }
        if (!card) {
            host_.message(stockNotFoundMessage(), mb::OkOnly | mb::Critical);
            d.flex[size_t(row)][doccol::Code].clear();
            host_.push();
            d.GridCol = doccol::Code;
            hucreac();
            return true;
        }
        // The cell shows the code as the card stores it, and the prints take it from there.
        text = card->code;
        if (const QString warning = stockWarning(d, *card); !warning.isEmpty())
            host_.message(warning, mb::OkOnly | mb::Critical);
        // A line keeps the rate it was billed at while it keeps its stock.
        const std::optional<int> billed = billedRate(d.flex[size_t(row)], text);
        if (billed)
            d.LineVatRate = *billed;
        // A stock whose rate has no VAT bucket: the line goes on, but the save will refuse it.
        if (!vatRateHasBucket(d.VatRates, d.LineVatRate))
            host_.message(vatRateNotice({row, trUpper(text.trimmed()), d.LineVatRate, billed.has_value()}),
                          mb::OkOnly | mb::Critical);
        commonEnd(text);
        return true;
    }
    case doccol::Quantity:
        d.EditQuantity = readAmount(text);
        if (d.EditQuantity == 0) {
            host_.message(quantityEmptyMessage(), mb::OkOnly | mb::Critical);
            d.flex[size_t(row)][doccol::Quantity] = text;
            host_.push();
            hucreac();
            return true;
        }
        commonEnd(text);
        return true;
    case doccol::Price:
        text = virgulsil(text);
        // The price is what the cell shows, in cents: the amount, the stored line and the
        // print all take it.
        d.EditPrice = yuvarla(readLenient(text));
        if (priceRequired(d.kind) && d.EditPrice == 0) {
            host_.message(priceEmptyMessage(), mb::OkOnly | mb::Critical);
            d.flex[size_t(row)][doccol::Price] = text;
            host_.push();
            hucreac();
            return true;
        }
        // A line's amount past the largest the program keeps stays unmade, the price kept.
        if (const std::optional<QString> tooLarge =
                lineAmountTooLarge(readAmount(d.flex[size_t(row)][doccol::Quantity]), d.EditPrice)) {
            host_.message(*tooLarge, mb::OkOnly | mb::Critical);
            d.flex[size_t(row)][doccol::Price] = text;
            host_.push();
            hucreac();
            return true;
        }
        if (!text.isEmpty())
            text = sayibicim(d.EditPrice);
        form_.stokDurum()->hide();
        commonEnd(text);
        return true;
    case doccol::Project:
        d.flex[size_t(row)][doccol::Project] = text;
        nextRow();
        return true;
    default:
        commonEnd(text);
        return true;
    }
}

void LineWalker::editorKeyUp(int key)
{
    if (key == vbkey::Down || key == vbkey::Up || key == vbkey::Return)
        return;
    QLineEdit *ed = form_.flex()->editor();
    if (!ed->isVisible() || ed->isReadOnly() || maskWaits(ed))
        return;
    const int col = host_.document().GridCol;
    QString out;
    if (col == doccol::Quantity)
        out = quantityBoxMask(ed->text(), key);
    else if (col == doccol::Price)
        out = amountBoxMask(ed->text(), key);
    else
        return;
    if (out != ed->text())
        ed->setText(out);
    ed->setCursorPosition(int(out.size()));
}

// The common end of Enter on columns 0 to 4.
void LineWalker::commonEnd(const QString &text)
{
    Document &d = host_.document();
    d.flex[size_t(d.GridRow)][size_t(d.GridCol)] = text;
    if (d.GridCol > 0)
        form_.flex()->editor()->hide();
    ++d.GridCol;
    host_.push();
    if (d.GridCol == 5)
        afterAmount();
    else
        hucreac();
}

void LineWalker::afterAmount()
{
    Document &d = host_.document();
    const int row = d.GridRow;
    if (!d.LineDiscountsEnabled) {
        noLineDiscounts(d, row);
        keepLine(row);
        if (g().projectsEnabled) {
            d.GridCol = doccol::Project;
            host_.push();
            hucreac();
        } else {
            nextRow();
        }
        return;
    }
    form_.showLineDiscounts(row, d.flex[size_t(row)]);
}

// Column 0 of the next row (the grid's last row stays the last), the totals, the grid in use
// again.
void LineWalker::nextRow()
{
    Document &d = host_.document();
    EditorGrid *flex = form_.flex();
    d.GridCol = 0;
    pastLastRow_ = d.GridRow >= d.lastRow();
    d.GridRow = std::min(d.GridRow + 1, std::max(0, d.lastRow()));
    host_.totals();
    host_.push();
    flex->closeEditor();
    form_.stokDurum()->hide();
    flex->setCurrent(d.GridRow, 0);
    flex->setFocus(Qt::OtherFocusReason);
    form_.label2()->setText(QString::number(d.GridRow + 1));
}

bool LineWalker::rateKey(int index, int key)
{
    // Enter in the last box and Esc take all three rates: one with a fraction in it is refused
    // there, as leaving its box refuses it.
    const auto refused = [this] {
        for (int i = 0; i < 3; ++i)
            if (form_.rates()->refuseUnread(i))
                return true;
        // A rate over 100 would take more than the line's amount: the box keeps it for mending.
        for (int i = 0; i < 3; ++i)
            if (readLenient(form_.text3(i)->text()) > 100) {
                host_.message(rateOver100Message(lineDiscountRateName()), mb::OkOnly | mb::Critical);
                form_.text3(i)->setFocus(Qt::OtherFocusReason);
                form_.text3(i)->selectAll();
                return true;
            }
        return false;
    };
    if (key == vbkey::Return) {
        if (index != 2)
            form_.text3(index + 1)->setFocus(Qt::OtherFocusReason);
        else if (!refused())
            applyRates(true);
        return true;
    }
    if (key == vbkey::Escape) {
        if (!refused())
            applyRates(false);
        return true;
    }
    return key == vbkey::Up || key == vbkey::Down || key == vbkey::Tab;
}

void LineWalker::applyRates(bool byEnter)
{
    host_.pull();
    Document &d = host_.document();
    EditorGrid *flex = form_.flex();
    flex->setEnabled(true);
    form_.strIsk()->hide();
    const int row = d.GridRow;
    applyLineDiscounts(d, row, {form_.text3(0)->text(), form_.text3(1)->text(), form_.text3(2)->text()});
    keepLine(row);
    if (!byEnter)
        flex->setCurrent(row, 0);
    // The footer discounts go with a line's change; an amount that changes says so.
    const bool footerStood = footerDiscountsStand(d);
    const std::array<QString, 3> footerRates = {d.alt[0], d.alt[1], d.alt[2]};
    const QString totalBefore = d.Text1[docbox::GrandTotal];
    alttemizle(d);
    host_.totals();
    host_.push();
    if (footerStood)
        host_.message(footerRatesEmptiedNotice(footerRates, totalBefore, d.Text1[docbox::GrandTotal]),
                      mb::OkOnly | mb::Exclamation);
    if (!byEnter) {
        flex->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!g().projectsEnabled) {
        nextRow();
        return;
    }
    d.GridCol = doccol::Project;
    flex->setCurrent(row, doccol::Project);
    QString text = d.flex[size_t(row)][doccol::Project].trimmed();
    if (text.isEmpty())
        text = d.PrjText.trimmed();
    flex->openEditor(row, doccol::Project, text, Qt::AlignLeft, false);
}

void LineWalker::keepLine(int row)
{
    const Document &d = host_.document();
    if (row >= 0 && row < int(d.flex.size()))
        kept_.keep(row, d.flex[size_t(row)]);
}

} // namespace melvork
