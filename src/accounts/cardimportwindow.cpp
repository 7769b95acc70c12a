#include "accounts/cardimportwindow.h"

#include "data/dberror.h"
#include "platform/folders.h"
#include "platform/messages.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "ui/listgrid.h"
#include "ui/listwindow.h"
#include "ui/look.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>

#include <optional>

namespace melvork {

namespace {

// Runs of this many rows or more show their progress at once; a step of unknown length shows
// it once it has lasted this long (milliseconds).
constexpr qsizetype kLongRun = 2000;
constexpr int kUnknownLengthShownAfterMs = 300;
// The progress bar is brought up to date at most this often (milliseconds).
constexpr int kProgressStepMs = 50;

// While a listing or saving runs: the wait cursor, and the window refuses to close (the run
// still uses the file); at its end the progress bar goes.
class Running
{
public:
    Running(bool &busy, QProgressBar *progress) : busy_(busy), progress_(progress)
    {
        busy_ = true;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Running()
    {
        progress_->hide();
        QApplication::restoreOverrideCursor();
        busy_ = false;
    }
    Running(const Running &) = delete;
    Running &operator=(const Running &) = delete;

private:
    bool &busy_;
    QProgressBar *progress_;
};
} // namespace

// The listed lines as the grid shows them, read where they are kept: a listing of any length
// is shown at once. The header row stays blank until a listing puts the headings in.
class ImportLinesModel : public QAbstractTableModel
{
public:
    ImportLinesModel(const CardImportConfig &config, QObject *parent) : QAbstractTableModel(parent), config_(config) {}

    void setLines(const ImportLines &lines)
    {
        beginResetModel();
        lines_ = lines;
        headings_ = true;
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(lines_.size());
    }
    int columnCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(config_.columns.size());
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return lines_.cell(index.row(), index.column());
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= config_.columns.size())
            return {};
        return headings_ ? config_.columns[section].heading : QString();
    }

private:
    const CardImportConfig &config_;
    ImportLines lines_;
    bool headings_ = false;
};

CardImportWindow::CardImportWindow(const CardImportConfig &config, QWidget *parent) : WorkingWindow(parent), config_(config)
{
    setUp(config_.window, config_.caption);

    auto *grid = new QGridLayout(this);
    auto *label3 = new QLabel(QStringLiteral(" Dosya Adı"), this);
    label3->setObjectName(QStringLiteral("label3"));
    text1_ = new QLineEdit(QDir::toNativeSeparators(importWorkbookPath()), this);
    text1_->setObjectName(QStringLiteral("Text1"));
    text1_->setReadOnly(true);
    text1_->installEventFilter(this);
    command1_ = new QPushButton(QStringLiteral("L İ S T E   G E T İ R"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    command2_ = new QPushButton(QStringLiteral("K A Y D E T"), this);
    command2_->setObjectName(QStringLiteral("Command2"));
    liste_ = new QTableView(this);
    liste_->setObjectName(QStringLiteral("liste"));
    model_ = new ImportLinesModel(config_, liste_);
    liste_->setModel(model_);
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    setListRows(liste_);
    liste_->verticalHeader()->hide();
    liste_->installEventFilter(this);
    for (int c = 0; c < config_.columns.size(); ++c)
        liste_->setColumnWidth(c, twipsToPixels(config_.columns[c].twips));
    fitColumns(liste_);
    grid->addWidget(label3, 0, 0);
    grid->addWidget(text1_, 0, 1);
    grid->addWidget(command1_, 0, 2);
    grid->addWidget(command2_, 0, 3);
    grid->addWidget(liste_, 1, 0, 1, 4);
    // Keys alone list and save: the listing puts the focus in the grid, Tab goes from there to
    // "K A Y D E T" and Shift+Tab back to "L İ S T E   G E T İ R"; Enter presses the button.
    setTabOrder(text1_, command1_);
    setTabOrder(command1_, liste_);
    setTabOrder(liste_, command2_);
    // Shown below the grid while a long listing or saving runs.
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setTextVisible(true);
    progress_->hide();
    grid->addWidget(progress_, 2, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    resize(900, 500);
    connect(command1_, &QPushButton::clicked, this, [this] { listing(); });
    connect(command2_, &QPushButton::clicked, this, [this] { saving(); });

    // Load: the company database; saving reports it when it could not be opened.
    openCompany();
    command1_->setFocus();
}

CardImportWindow::~CardImportWindow() = default;

ImportProgress CardImportWindow::progress(const QString &label)
{
    return [this, label, run = QElapsedTimer(), painted = QElapsedTimer()](qsizetype done, qsizetype total) mutable {
        if (!run.isValid())
            run.start();
        if (total > 0 && done >= total) {
            progress_->hide();
            return;
        }
        if (total == 0 ? run.elapsed() < kUnknownLengthShownAfterMs : total < kLongRun)
            return;
        if (progress_->isVisible() && painted.isValid() && painted.elapsed() < kProgressStepMs)
            return;
        progress_->setFormat(total == 0 ? label : label + QStringLiteral("  %p%"));
        progress_->setRange(0, int(total)); // 0 to 0: a busy bar
        progress_->setValue(int(done));
        progress_->show();
        painted.start();
        // Paint the bar and answer the window system; keys and clicks wait for the end of the run.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

void CardImportWindow::listing()
{
    // Each listing shows the workbook as it is now: the lines of an earlier listing go, so
    // saving after a second listing does not meet the same rows twice.
    ImportListing listed;
    {
        const Running run(busy_, progress_);
        listed = listImportSheet(config_, importWorkbookPath(), progress(QStringLiteral("Çalışma kitabı okunuyor...")));
    }
    lines_ = std::move(listed.lines);
    model_->setLines(lines_);
    if (!listed.error.isEmpty())
        refuse(importListingFailedMessage(listed.error));
    liste_->setFocus();
}

void CardImportWindow::saving()
{
    if (ask(config_.confirmQuestion, mb::YesNo | mb::Critical | mb::DefaultButton2)) {
        ImportSaving saved;
        std::optional<QString> failure;
        try {
            const Running run(busy_, progress_);
            saved = saveImport(requireCompany(), config_, lines_, progress(QStringLiteral("Kartlar kaydediliyor...")));
        } catch (const DbError &e) {
            failure = e.message();
        }
        if (failure) {
            refuse(importSavingFailedMessage(*failure));
        } else {
            // The lines refused, in sheet-row order, then the count.
            for (const ImportDecision &d : saved.decisions)
                if (d.kind != ImportDecision::Kind::Add)
                    refuse(importDecisionMessage(config_, d, lines_.row(d.line)));
            if (saved.added != 0)
                say(importAddedMessage(config_, saved.added));
        }
    }
    liste_->setFocus();
}

bool CardImportWindow::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == liste_ || watched == text1_) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace melvork
