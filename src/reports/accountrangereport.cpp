#include "reports/accountrangereport.h"

#include "accounts/accountcard.h"
#include "accounts/carikart.h"
#include "core/genel.h"
#include "core/state.h"
#include "data/company.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace melvork {

AccountRangeReport::AccountRangeReport(const QString &caption, int firstCaller, int lastCaller, QWidget *parent)
    : ReportWindow(caption, parent)
{
    auto *frame = new QWidget(criteriaFace());
    auto *form = new QGridLayout(frame);
    criteria_ = new ReportCriteria(this, true);
    const char *captions[] = {"İlk Cari Kodu ", "Son Cari Kodu ", "İlk Tarih ", "Son Tarih "};
    for (int i = 0; i < 6; ++i) {
        const bool name = i == 1 || i == 3;
        text2_[i] = name ? reportDisplayBox(frame) : new QLineEdit(frame);
        text2_[i]->setObjectName(QStringLiteral("Text2_%1").arg(i));
    }
    for (int r = 0; r < 4; ++r)
        form->addWidget(new QLabel(QString::fromUtf8(captions[r]), frame), r, 0);
    form->addWidget(text2_[0], 0, 1);
    form->addWidget(text2_[1], 0, 2);
    form->addWidget(text2_[2], 1, 1);
    form->addWidget(text2_[3], 1, 2);
    form->addWidget(text2_[4], 2, 1);
    form->addWidget(text2_[5], 3, 1);
    criteriaLayout()->addWidget(frame);
    const QString notFound = QStringLiteral("Aranan Cari Hesap Kaydı Bulunamadı.");
    criteria_->addCode(text2_[0], text2_[1], firstCaller,
                       notFound + QStringLiteral("\n\nCari Kart Penceresi İçin F9 Tuşunu Kullanabilirsiniz."));
    criteria_->addCode(text2_[2], text2_[3], lastCaller, notFound);
    criteria_->addDate(text2_[4]);
    criteria_->addDate(text2_[5]);
    registerAccountTarget(firstCaller, text2_[0]);
    registerAccountTarget(lastCaller, text2_[2]);
    criteria_->setLookup(accountNameLookup(db_));
    criteria_->setPicker([this](int caller, const QString &typed) { openAccountPicker(this, caller, typed); });
    criteria_->setRunKeys([this] { listeleKey(); });
    adtext_ = reportDisplayBox(listFace());

    // Load: each step may fail and the next one goes on; the first and the last account
    // stand in the code boxes, the dates stay empty.
    try {
        db_ = openCompanyDatabase(g().dataFolder);
        if (const auto ends = firstAndLastAccount(*db_)) {
            text2_[0]->setText(ends->first.code);
            text2_[1]->setText(ends->first.name);
            text2_[2]->setText(ends->second.code);
            text2_[3]->setText(ends->second.name);
        }
    } catch (const DbError &) {
    }
    text2_[0]->setFocus();
}

std::function<std::optional<QString>(const QString &)> accountNameLookup(const std::shared_ptr<Database> &db)
{
    return [&db](const QString &code) -> std::optional<QString> {
        if (!db)
            return std::nullopt;
        try {
            return accountName(*db, code);
        } catch (const DbError &) {
            return std::nullopt;
        }
    };
}

std::optional<RangeCriteria> AccountRangeReport::runCriteria()
{
    // The codes may have been typed or picked without Enter: their names are looked up
    // again, so the list and the printout show the names of the codes they use.
    const std::optional<RangeCriteria> range = criteria_->completeForRun(QDate::currentDate());
    if (range && !db_) {
        showReportFailure(reportFailure(QStringLiteral("Şirket veritabanı açılamadı.")));
        return std::nullopt;
    }
    return range;
}

void AccountRangeReport::listRowChanged(int row)
{
    // A row whose account has no card shows no name.
    QString name;
    if (queryRows() && row >= 0 && db_) {
        try {
            name = accountName(*db_, queryRows()->value(row, QStringLiteral("ckod")).toString()).value_or(QString());
        } catch (const DbError &) {
        }
    }
    adtext_->setText(name);
}

} // namespace melvork
