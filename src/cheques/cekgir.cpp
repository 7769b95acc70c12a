/*
 * Runs the cheque-in bordro on top of BordroWindow, adding the grid keys, the row dialog and the
 * posting to what the base does. Both constructors go through setup() and then start either an
 * entry or a view. In the grid, gridKey() opens Cekkayit on the current row and the dialog writes
 * its cheque into grid_. save() and cancelBordro() then hand lookup_ to the posting functions, and
 * only the outcome Done empties the window.
 */
#include "cheques/cekgir.h"

#include "data/tables.h"
#include "accounts/carikart.h"
#include "cheques/cekkayit.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "parameters/proje.h"
#include "platform/messages.h"
#include "ui/windows.h"

#include <QLineEdit>

namespace melvork::cheques {

Cekgir::Cekgir(QWidget *parent) : BordroWindow({}, parent)
{
    setup();
    startEntry();
}

// A caller without a callback gets a function that does nothing, so the base never receives the
// empty one that the menu constructor passes.
Cekgir::Cekgir(const QString &viewNumber, std::function<void()> onViewClosed, QWidget *parent)
    : BordroWindow(onViewClosed ? std::move(onViewClosed) : std::function<void()>([] {}), parent)
{
    setup();
    startView(viewNumber, QStringLiteral("Çek Giriş Bordrosu İzleme"));
}

Cekgir::~Cekgir() = default;

void Cekgir::setup()
{
    build({QStringLiteral("cekgir"), QStringLiteral("Çek Bordrosu Girişi"), chequeBordro(tables::cekbor),
           kChequeColumns, accountcaller::Cekgir, projectcaller::ChequesIn});
}

// Returns true for a handled key even when nothing came of it, such as Return on an empty row, and
// false for keys that have no case here.
bool Cekgir::gridKey(int key)
{
    auto refuseLocked = [this] {
        refuse(lockedMessage());
        focusGrid();
    };
    switch (key) {
    case vbkey::Return:
        if (locked())
            refuseLocked();
        else if (grid_[currentRow()].filled())
            openRow(false);
        return true;
    case vbkey::Insert:
        // Insert on a locked bordro is swallowed without the message that Return, F3 and F6 give.
        if (locked())
            return true;
        if (grid_[currentRow()].filled()) {
            refuse(QStringLiteral("L ü t f e n   Y e n i   B i r  K a y ı t   İ ç i n   B o ş   B i r   S a t ı r d a   INSERT  T u ş u n a    B a s ı n ı z."));
            focusGrid();
        } else {
            openRow(true);
        }
        return true;
    case vbkey::Delete:
        deleteRow();
        return true;
    case vbkey::F1:
        openHelp(this);
        return true;
    case vbkey::F3:
        if (locked())
            refuseLocked();
        else
            save();
        return true;
    case vbkey::F5:
        if (ask(QStringLiteral("Ç e k   B o r d r o s u   Y a z ı c ı y a   G ö n d e r i l e c e k.\n\nO n a y l ı y o r   m u s u n u z?"),
                kYesNoCritical))
            print();
        focusGrid();
        return true;
    case vbkey::F6:
        if (locked())
            refuseLocked();
        else
            cancelBordro();
        return true;
    case vbkey::Escape:
        emptyForNext();
        return true;
    default:
        return false;
    }
}

// The question comes before the tests, so a Yes on a locked bordro or an empty row still removes
// nothing. The row index is kept to put the grid back on that row after the redraw.
void Cekgir::deleteRow()
{
    const int answer = say(QStringLiteral("S a t ı r   İ p t a l   E d i l e c e k.\nO n a y l ı y o r   m u s u n u z?"),
                           kYesNoCriticalNo);
    const int row = currentRow();
    if (answer == mbr::Yes && !locked() && grid_[row].filled()) {
        removeRow(grid_, row);
        flex()->display(grid_);
    }
    flex()->setGridRow(row);
    focusGrid();
    if (!locked()) // a locked bordro keeps its stored totals
        altToplam();
}

void Cekgir::openRow(bool adding)
{
    g().addingNew = adding;
    showDependent<Cekkayit>(this, this, adding);
}

void Cekgir::save()
{
    // The number must have been looked up first, because the posting below receives lookup_ as it
    // stands.
    if (!db_ || !numberIsLookedUp())
        return;
    // The customer box may have been typed over and left without Enter: look it up first.
    if (!lookUpAccount())
        return;
    const PostingOutcome outcome = saveChequeInBordro(*db_, form(), lookup_);
    if (outcome != PostingOutcome::Done) {
        // Nothing was written: what was typed stays on screen, a number to mend in its box.
        afterRefusedSave();
        return;
    }
    // Printing is offered before emptyForNext(), while the saved bordro is still in the window.
    if (ask(saveDoneQuestion(), kYesNoCriticalNo))
        print();
    emptyForNext();
}

void Cekgir::cancelBordro()
{
    if (!cancelConfirmed())
        return;
    if (cancelChequeInBordro(*db_, lookup_) == PostingOutcome::Done)
        emptyForNext();
    else
        focusGrid();
}

// ---- opening ----------------------------------------------------------------------------

void openChequeIn()
{
    g().openedFrom = 0;
    showWindow<Cekgir>();
}

QWidget *openChequeInView(const QString &number, std::function<void()> onClose)
{
    // Both values are set before showWindow(), so the window's constructor already runs with them.
    // pickerCode gets the trimmed number, the window the number as given.
    g().openedFrom = 1;
    g().pickerCode = number.trimmed();
    return showWindow<Cekgir>(number, std::move(onClose));
}

} // namespace melvork::cheques
