// The take-over keys of the document window: F8 takes orders over into a sales invoice (and
// takes a loaded invoice's waybills' stock movements back), F9 waybills or orders into the
// document on screen, each through the plain take-over functions of takeover.h.
#include "documents/satis.h"

#include "data/database.h"
#include "data/dberror.h"
#include "documents/takeover.h"
#include "platform/messages.h"
#include "ui/editorgrid.h"

namespace melvork {

void Satis::takeOrders()
{
    const bool emptyCell = flex_->cellText(doc_.GridRow, doc_.GridCol).isEmpty();
    if (db_) {
        // Only a loaded invoice's waybills: on a new document the save takes their movements back.
        runTakeOver([this] { irsaliyehareketsil(*db_, doc_, messages(), openedFrom_); });
        if (ordersToTakeOver(*db_, doc_)) {
            if (emptyCell) {
                runTakeOver([this] { siparisaktar(*db_, doc_, messages()); });
            } else {
                message(QStringLiteral("S i p a r i ş   B i l g i l e r i n e   U l a ş m a k   İ ç i n   B o ş   B i r   S a t ı r d a  <F8>  t u ş u n a   b a s ı n ı z."),
                        mb::OkOnly | mb::Critical);
            }
            showTakenOver();
        }
    }
    flex_->setFocus(Qt::OtherFocusReason);
}

void Satis::takeOver()
{
    const bool emptyCell = flex_->cellText(doc_.GridRow, doc_.GridCol).isEmpty();
    if (db_ && sourcesToTakeOver(*db_, doc_)) {
        if (emptyCell) {
            runTakeOver([this] { irsaliyeaktar(*db_, doc_, messages()); });
        } else if (doc_.kind == DocumentKind::SalesWaybill) {
            message(QStringLiteral("S i p a r i ş   B i l g i l e r i n e   U l a ş m a k   İ ç i n   B o ş   B i r   S a t ı r d a  <F9>  t u ş u n a   b a s ı n ı z."),
                    mb::OkOnly | mb::Critical);
        } else {
            message(QStringLiteral("İ r s a l i y e   B i l g i l e r i n e   U l a ş m a k   İ ç i n   B o ş   B i r   S a t ı r d a  <F9>  t u ş u n a   b a s ı n ı z."),
                    mb::OkOnly | mb::Critical);
        }
        showTakenOver();
    }
    flex_->setFocus(Qt::OtherFocusReason);
}

void Satis::runTakeOver(const std::function<void()> &step)
{
    try {
        step();
    } catch (const DbError &e) {
        message(e.message(), mb::OkOnly | mb::Critical);
    }
}

void Satis::showTakenOver()
{
    // The grid stays on the last row a take-over wrote, column 0.
    doc_.GridCol = 0;
    totals();
    push();
    flex_->setCurrent(doc_.GridRow, 0);
}

} // namespace melvork
