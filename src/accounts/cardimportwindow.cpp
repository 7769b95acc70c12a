#include "accounts/cardimportwindow.h"

#include "data/company.h"
#include "platform/folders.h"
#include "platform/messages.h"
#include "core/genel.h"
#include "core/state.h"
#include "ui/listwindow.h"
#include "ui/look.h"
#include "ui/menulock.h"

#include <QCloseEvent>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace melvork {

namespace {
QString messageTitle()
{
    return g().messageTitle.value();
}
} // namespace

CardImportWindow::CardImportWindow(const CardImportConfig &config, QWidget *parent) : QWidget(parent), config_(config)
{
    setObjectName(config_.window);
    setWindowTitle(config_.caption);
    setFont(windowFont());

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
    liste_ = new QTableWidget(0, int(config_.columns.size()), this);
    liste_->setObjectName(QStringLiteral("liste"));
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->verticalHeader()->hide();
    // The header row stays blank until a listing puts the headings in.
    liste_->setHorizontalHeaderLabels(QStringList(liste_->columnCount(), QString()));
    liste_->installEventFilter(this);
    for (int c = 0; c < config_.columns.size(); ++c)
        liste_->setColumnWidth(c, twipsToPixels(config_.columns[c].twips));
    grid->addWidget(label3, 0, 0);
    grid->addWidget(text1_, 0, 1);
    grid->addWidget(command1_, 0, 2);
    grid->addWidget(command2_, 0, 3);
    grid->addWidget(liste_, 1, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    resize(900, 500);
    connect(command1_, &QPushButton::clicked, this, [this] { listing(); });
    connect(command2_, &QPushButton::clicked, this, [this] { saving(); });

    // Load: the company database; saving reports it when it could not be opened.
    try {
        db_ = openCompanyDatabase(g().dataFolder);
    } catch (const DbError &) {
        db_.reset();
    }
    command1_->setFocus();
}

CardImportWindow::~CardImportWindow() = default;

void CardImportWindow::listing()
{
    QStringList headings;
    for (const ImportColumn &c : config_.columns)
        headings.append(c.heading);
    liste_->setHorizontalHeaderLabels(headings);
    // Each listing shows the workbook as it is now: the lines of an earlier listing go, so
    // saving after a second listing does not meet the same rows twice.
    liste_->setRowCount(0);
    lines_.clear();
    rows_.clear();
    const ImportListing listed = listImportSheet(config_, importWorkbookPath());
    if (!listed.error.isEmpty()) {
        messages().show(importListingFailedMessage(listed.error), mb::OkOnly | mb::Critical, messageTitle());
    } else {
        lines_ = listed.lines;
        rows_ = listed.rows;
        liste_->setRowCount(int(lines_.size()));
        for (int r = 0; r < lines_.size(); ++r)
            for (int c = 0; c < lines_[r].size() && c < liste_->columnCount(); ++c)
                liste_->setItem(r, c, new QTableWidgetItem(lines_[r][c]));
    }
    liste_->setFocus();
}

void CardImportWindow::saving()
{
    if (messages().show(config_.confirmQuestion, mb::YesNo | mb::Critical | mb::DefaultButton2, messageTitle()) == mbr::Yes) {
        int added = 0;
        try {
            if (!db_)
                db_ = openCompanyDatabase(g().dataFolder);
            const ImportPlan plan = planImport(*db_, config_, lines_);
            for (const QString &key : plan.existing)
                messages().show(importExistsMessage(config_, key), mb::OkOnly | mb::Critical, messageTitle());
            for (int k = 0; k < plan.refused.size(); ++k) {
                const int line = plan.refused[k];
                messages().show(importRefusedMessage(rows_.value(line), importKey(config_, lines_[line]), plan.problems[k]),
                                mb::OkOnly | mb::Critical, messageTitle());
            }
            added = writeImport(*db_, config_, lines_, plan);
        } catch (const DbError &e) {
            messages().show(importSavingFailedMessage(e.message()), mb::OkOnly | mb::Critical, messageTitle());
            added = 0;
        }
        if (added != 0)
            messages().show(importAddedMessage(config_, added), mb::OkOnly, messageTitle());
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

void CardImportWindow::closeEvent(QCloseEvent *event)
{
    if (!closed_) {
        closed_ = true;
        db_.reset();
        menuUnlock();
    }
    event->accept();
}

} // namespace melvork
