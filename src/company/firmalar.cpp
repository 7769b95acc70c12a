#include "company/firmalar.h"

#include "company/companies.h"
#include "company/companyhooks.h"
#include "company/firma.h"
#include "data/dberror.h"
#include "data/recordset.h"
#include "data/tables.h"
#include "platform/messages.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "ui/cursormodel.h"
#include "ui/listgrid.h"
#include "ui/look.h"
#include "ui/menulock.h"
#include "ui/windows.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QTableView>

#include <functional>

namespace melvork {

namespace {

const QString kConfirmDelete = QStringLiteral("F i r m a   S i l i n e c e k.") + QLatin1Char('\n') +
                               QStringLiteral("O n a y l ı y o r   m u s u n u z?");
const QString kNotFound = QStringLiteral("F i r m a   D o s y a s ı   G ü n c e l l e n e m i y o r.") +
                          QLatin1Char('\n') + QStringLiteral("KRİTİK HATA");

// Calls `place` whenever the watched work area changes size; it goes with its parent.
class WorkAreaFollower : public QObject
{
public:
    WorkAreaFollower(QObject *parent, std::function<void()> place) : QObject(parent), place_(std::move(place)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            place_();
        return false;
    }

private:
    std::function<void()> place_;
};

QList<ListColumn> listColumns()
{
    QList<ListColumn> cols;
    for (const auto &[field, header] : {std::pair{"kod", "Firma Kodu"}, std::pair{"adi", "Firma Adı"},
                                        std::pair{"unv", "Firma Ünvanı"}, std::pair{"yil", "Çalışma Yılı"}}) {
        ListColumn c;
        c.field = QString::fromLatin1(field);
        c.header = QString::fromUtf8(header);
        cols << c;
    }
    return cols;
}

} // namespace

Firmalar::Firmalar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("firmalar"));
    setWindowTitle(QStringLiteral("Firma Giriş Düzeltme ve İptal"));
    setFont(windowFont());
    loadBackgroundPicture(this, QStringLiteral("firma"));

    grid_ = newListGrid(this, QStringLiteral("grid"));
    // The list shows its column titles; its rows are taller than a report's.
    grid_->horizontalHeader()->show();
    grid_->verticalHeader()->setDefaultSectionSize(grid_->fontMetrics().height() + 6);
    // As wide as its columns, whatever room the window has beside it; each column as wide as
    // its field and title (fitColumns), also after a refresh.
    grid_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    grid_->horizontalHeader()->setDefaultSectionSize(grid_->horizontalHeader()->minimumSectionSize());
    grid_->installEventFilter(this);
    grid_->viewport()->installEventFilter(this);

    // The grid stands in the middle and fills the height of the list.
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 8, 8, 8);
    row->addStretch(1);
    row->addWidget(grid_, 0);
    row->addStretch(1);

    // Load: firma.db made when missing, then its listed companies, on the last row. A file
    // that cannot be opened leaves the grid empty.
    const QString problem = firmadosyaolustur(g().dataRoot);
    if (!problem.isEmpty())
        msgbox(QStringLiteral("Genel Firma Dosyası Açılamıyor -> ") + problem, mb::OkOnly);
    try {
        db_ = openFirmaDb(g().dataRoot);
        model_ = new CursorModel(db_, listedCompaniesQuery(), listColumns(), this);
        // The rows stay as listed until the list refreshes them (after its own card saves and
        // deletions): a Delete compares the row as the user saw it with what is stored.
        model_->setHoldsRows(true);
        grid_->setModel(model_);
    } catch (const DbError &) {
        model_ = nullptr;
    }
    if (model_) {
        fitColumns(grid_);
        if (model_->rowCount() > 0)
            setCurrentRow(model_->rowCount() - 1);
    }
    setFocusProxy(grid_);
}

Firmalar::~Firmalar()
{
    release();
}

QString Firmalar::cell(const QString &field) const
{
    if (!model_)
        return QString();
    const QModelIndex cur = grid_->currentIndex();
    return cur.isValid() ? model_->value(cur.row(), field).toString() : QString();
}

qint64 Firmalar::currentBookmark() const
{
    const QModelIndex cur = grid_->currentIndex();
    return model_ && cur.isValid() ? model_->bookmark(cur.row()) : -1;
}

void Firmalar::setCurrentRow(int row)
{
    if (!model_ || model_->rowCount() == 0)
        return;
    row = std::clamp(row, 0, model_->rowCount() - 1);
    const QModelIndex i = model_->index(row, 0);
    grid_->setCurrentIndex(i);
    grid_->scrollTo(i);
}

void Firmalar::choose()
{
    if (g().companySelectMode) {
        const OpenResult r = firmaac(g().dataRoot, cell(QStringLiteral("kod")), cell(QStringLiteral("adi")),
                                     cell(QStringLiteral("yil")));
        if (r.outcome == OpenResult::Outcome::Failed)
            refuse(QStringLiteral("Firma Açılamıyor -> ") + r.error);
        firmalarkapat();
        return;
    }
    openCard(false);
}

void Firmalar::openCard(bool adding)
{
    g().addingNew = adding;
    if (!adding && grid_->currentIndex().isValid())
        sira_ = grid_->currentIndex().row();
    // The grid takes no keys while the card is open, whichever way the card was opened.
    grid_->setEnabled(false);
    showWindow<Firma>(this);
}

void Firmalar::cardClosed(bool saved, qint64 bookmark)
{
    if (released_)
        return;
    if (saved && model_) {
        model_->refresh();
        const int row = model_->rowOf(bookmark);
        setCurrentRow(row >= 0 ? row : sira_);
    }
    grid_->setEnabled(true);
    if (model_ && grid_->currentIndex().isValid())
        grid_->setCurrentIndex(model_->index(grid_->currentIndex().row(), 0));
    grid_->setFocus();
    window()->activateWindow();
}

void Firmalar::deleteCurrent()
{
    const QModelIndex cur = grid_->currentIndex();
    sira_ = cur.isValid() ? cur.row() : 0;
    const QString code = cell(QStringLiteral("kod"));
    if (!code.trimmed().isEmpty() && db_ &&
        ask(kConfirmDelete, mb::YesNo | mb::Critical | mb::DefaultButton2)) {
        // The row as the list shows it, compared again under the list's write lock.
        const DeleteResult r = firmasil(*db_, g().dataRoot, code,
                                        model_->shownRow(cur.row(), listedCompanyPart(model_->value(cur.row(), QStringLiteral("kod")))));
        switch (r.outcome) {
        case DeleteResult::Outcome::NotFound:
            say(kNotFound);
            break;
        case DeleteResult::Outcome::InUse:
            refuse(r.error);
            break;
        case DeleteResult::Outcome::Changed:
        case DeleteResult::Outcome::Failed:
            refuse(QStringLiteral("Firma Silinemiyor -> ") + r.error);
            break;
        case DeleteResult::Outcome::Deleted:
            if (!r.leftover.isEmpty())
                say(QStringLiteral("Firma Klasörü Tamamen Silinemedi -> ") + r.leftover);
            break;
        }
        if (model_) {
            model_->refresh();
            if (r.outcome == DeleteResult::Outcome::Deleted || r.outcome == DeleteResult::Outcome::NotFound)
                setCurrentRow(sira_ != 0 ? sira_ - 1 : 0);
            else
                setCurrentRow(sira_);
        }
    }
    if (model_ && grid_->currentIndex().isValid())
        grid_->setCurrentIndex(model_->index(grid_->currentIndex().row(), 0));
    grid_->setFocus();
}

void Firmalar::firmalarkapat()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

void Firmalar::release()
{
    if (released_)
        return;
    released_ = true;
    // A card still open works on this list's file: it goes with the list, unsaved.
    if (QWidget *card = openWindow<Firma>())
        card->close();
    if (model_)
        grid_->setModel(nullptr);
    delete model_;
    model_ = nullptr;
    db_.reset();
    menuUnlock();
}

void Firmalar::closeEvent(QCloseEvent *event)
{
    release();
    event->accept();
    if (QWidget *top = mainWorkArea() ? mainWorkArea()->window() : nullptr)
        top->activateWindow();
}

bool Firmalar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        switch (ke->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            choose();
            return true;
        case Qt::Key_Escape:
            firmalarkapat();
            return true;
        case Qt::Key_Insert:
            openCard(true);
            return true;
        case Qt::Key_Delete:
            deleteCurrent();
            return true;
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_F1:
            return rowKey(vbKeyCode(ke->key(), ke->modifiers()), this);
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return false;
        default:
            // Every other key (Space, F5, letters) does nothing here.
            return true;
        }
    }
    if (watched == grid_->viewport()) {
        if (event->type() == QEvent::MouseButtonPress &&
            static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
            openCard(true);
            return true;
        }
        if (event->type() == QEvent::MouseButtonDblClick &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            const QModelIndex at = grid_->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
            if (at.isValid())
                grid_->setCurrentIndex(at);
            choose();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

Firmalar *showCompanyList()
{
    if (auto *open = openWindow<Firmalar>()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(open->parentWidget()))
            sub->mdiArea()->setActiveSubWindow(sub);
        windows::bringToFront(open);
        open->grid()->setFocus();
        return open;
    }
    auto *w = new Firmalar;
    windows::remember(typeid(Firmalar), w);
    if (QMdiArea *area = mainWorkArea()) {
        QMdiSubWindow *sub = area->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // The list stands at the top of the work area in its middle, as high as twenty rows
        // (less when the work area is lower), also when the work area takes its size after the
        // list shows (the main window maximized at start).
        const auto place = [area, sub, w] {
            const QSize room = area->viewport()->size();
            QTableView *grid = w->grid();
            const int rows = 20 * grid->verticalHeader()->defaultSectionSize() +
                             grid->horizontalHeader()->sizeHint().height() + 2 * grid->frameWidth();
            const int chrome = sub->height() - w->height();
            const int high = rows + 16 + std::max(0, chrome);
            sub->resize(std::min(room.width(), w->sizeHint().width() + 40), std::max(200, std::min(high, room.height() - 20)));
            sub->move(std::max(0, (room.width() - sub->width()) / 2), 0);
        };
        place();
        area->viewport()->installEventFilter(new WorkAreaFollower(sub, place));
        sub->show();
        area->setActiveSubWindow(sub);
    } else {
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->resize(w->sizeHint().width() + 40, 480);
        w->show();
        windows::bringToFront(w);
    }
    w->grid()->setFocus();
    return w;
}

} // namespace melvork
