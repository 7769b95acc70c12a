/*
 * Lays out the criteria boxes of an instalment report and takes the user from them to the list.
 * The constructor ties two account codes and two dates to the criteria helper, then proposes the
 * first and last card as the range. F5 reaches listeleKey, which checks the criteria, looks the
 * names up again and passes the values to the derived window's runList; the list face is shown
 * only when that succeeds. Esc in the list empties it through clearList and goes back to the first
 * code box.
 */
#include "instalments/instalmentreport.h"

#include "accounts/accountcard.h"
#include "accounts/accountrangereport.h"
#include "accounts/carikart.h"
#include "core/genel.h"
#include "core/state.h"
#include "core/titledmessage.h"
#include "data/company.h"
#include "platform/messages.h"
#include "ui/look.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace melvork::instalments {

InstalmentReportWindow::InstalmentReportWindow(const QString &caption, int firstCaller, int lastCaller,
                                               QWidget *parent)
    : ReportWindow(caption, parent)
{
    printNeedsRows = false; // an empty list prints too
    setFont(windowFont());
    auto *frame = new QWidget(criteriaFace());
    frame->setObjectName(QStringLiteral("kriter"));
    auto *form = new QGridLayout(frame);
    for (int i = 0; i < 6; ++i) {
        text1_[i] = new QLineEdit(frame);
        text1_[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
    }
    const char *captions[] = {"İlk Müşteri ", "Son Müşteri ", "İlk Tarih ", "Son Tarih "};
    for (int r = 0; r < 4; ++r)
        form->addWidget(new QLabel(QString::fromUtf8(captions[r]), frame), r, 0);
    // Boxes 0 to 3 sit in pairs, code then name, on the first two rows, while each date has a row
    // to itself. Box numbers and grid rows therefore part: the first date is box 4 but stands on
    // row 2.
    form->addWidget(text1_[0], 0, 1);
    form->addWidget(text1_[1], 0, 2);
    form->addWidget(text1_[2], 1, 1);
    form->addWidget(text1_[3], 1, 2);
    form->addWidget(text1_[4], 2, 1);
    form->addWidget(text1_[5], 3, 1);
    criteriaLayout()->addWidget(frame);

    criteria_ = new ReportCriteria(this, true);
    criteria_->boxes().setFocusColours(false);
    // The name boxes are locked boxes of the Enter ring: a code found passes the focus on to its name.
    criteria_->setNamesTakeFocus(true);
    criteria_->setNotFoundText(QStringLiteral("U Y A R I -> Aranan Cari Hesap Kaydı Bulunamadı!\nYeni Bir Giriş İçin ENTER\n"
                                              "Cari Kart Penceresi İçin F9 tuşunu kullanabilirsiniz."));
    criteria_->setNotFoundStyle(mb::OkOnly);
    criteria_->addCode(text1_[0], text1_[1], firstCaller);
    criteria_->addCode(text1_[2], text1_[3], lastCaller);
    criteria_->addDate(text1_[4]);
    criteria_->addDate(text1_[5]);
    registerAccountTarget(firstCaller, text1_[0]);
    registerAccountTarget(lastCaller, text1_[2]);
    criteria_->setLookup(accountNameLookup(db_));
    // The window stays enabled while the picker is open.
    criteria_->setPicker([](int caller, const QString &typed) { openAccountPicker(nullptr, caller, typed); });
    criteria_->setKeyHandler([this](int, int key) {
        if (key == vbkey::Escape) {
            close();
            return true;
        }
        if (key == vbkey::F5) {
            listeleKey();
            return true;
        }
        return false;
    });

    // Load: the first and the last card proposed as the range; each step may fail.
    try {
        // With no cards, a company that does not open or a DbError, the code boxes are simply left
        // without a proposal and the window still opens. F5 then stops at the check for missing
        // criteria until both codes are given.
        if (const auto ends = openCompany() ? firstAndLastAccount(*db_) : std::nullopt) {
            text1_[0]->setText(ends->first.code);
            text1_[1]->setText(ends->first.name);
            text1_[2]->setText(ends->second.code);
            text1_[3]->setText(ends->second.name);
        }
    } catch (const DbError &) {
    }
    text1_[0]->setFocus();
}

QLineEdit *InstalmentReportWindow::resultBox(Qt::Alignment align)
{
    // The boxes the program fills keep the criteria boxes' background.
    QLineEdit *e = readOnlyBox(listFace(), align);
    setIdleBackground(e);
    return e;
}

void InstalmentReportWindow::listeleKey()
{
    const QString first = text1_[0]->text().trimmed();
    const QString last = text1_[2]->text().trimmed();
    const auto dates = criteriaDates(text1_[4]->text(), text1_[5]->text());
    // An empty code box is refused, not read as an open end of the range. The list is emptied
    // before the message, so rows of an earlier run do not stay behind criteria they do not belong
    // to.
    if (first.isEmpty() || last.isEmpty() || !dates) {
        clearList();
        say(QStringLiteral("U Y A R I -> Rapor Kriterlerini Eksiksiz Doldurunuz!"));
        return;
    }
    // Codes typed or picked without Enter: their names are looked up again.
    criteria_->refreshNames();
    if (!db_) {
        showReportFailure(QStringLiteral("Şirket veritabanı açılamadı."));
        return;
    }
    // On false the user has already been told why, so the criteria stay in front and nothing more
    // is said.
    if (!runList({first, last, dates->first, dates->second}))
        return;
    showList(0);
}

void InstalmentReportWindow::listEscape()
{
    clearList();
    showCriteria(text1_[0]);
}

bool InstalmentReportWindow::askPrint()
{
    return ask(QStringLiteral("U Y A R I -> Rapor Yazıcıya Gönderilecek!\nOnaylıyor musunuz?"));
}

void InstalmentReportWindow::showReportFailure(const QString &engineText)
{
    refuse(reportFailure(engineText));
}

} // namespace melvork::instalments
