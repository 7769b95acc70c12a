#include "documents/satis.h"
#include "ui/sourceviews.h"

#include "accounts/carikart.h"
#include "core/genel.h"
#include "core/state.h"
#include "data/company.h"
#include "data/dberror.h"
#include "data/database.h"
#include "data/recordset.h"
#include "documents/documentactions.h"
#include "documents/documententry.h"
#include "documents/printdocument.h"
#include "documents/totals.h"
#include "parameters/codetable.h"
#include "parameters/companyparams.h"
#include "parameters/proje.h"
#include "platform/messages.h"
#include "stock/stokkart.h"
#include "ui/boxarray.h"
#include "ui/editorgrid.h"
#include "ui/listgrid.h"
#include "ui/look.h"
#include "ui/menulock.h"
#include "ui/vbcolor.h"
#include "ui/windows.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace melvork {

namespace {

QPointer<QWidget> &returnFocus()
{
    static QPointer<QWidget> w;
    return w;
}

constexpr int kGridColumnTwips[doccol::Count] = {1450, 3500, 900, 1400, 1650, 300, 300, 300, 1650, 2000};

int px(int twips)
{
    return twips / 15;
}

QLineEdit *box(QWidget *parent, const QString &name, int maxLength = 0, bool enabled = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    e->setEnabled(enabled);
    return e;
}

QLabel *caption(QWidget *parent, const QString &text, const QString &name = QString())
{
    auto *l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

QFrame *frame(QWidget *parent, const QString &name, const QString &title)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Box);
    f->setAutoFillBackground(true);
    // A frame floats over the window while it is open.
    markOverlay(f);
    auto *v = new QVBoxLayout(f);
    auto *t = caption(f, title, name + QStringLiteral("_caption"));
    t->setStyleSheet(QStringLiteral("font-weight: bold"));
    v->addWidget(t);
    f->hide();
    return f;
}

} // namespace

void Satis::setReturnFocus(QWidget *w)
{
    returnFocus() = w;
}

Satis::Satis(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("satis"));
    openedFrom_ = g().openedFrom;
    if (const DocumentKindInfo *info = documentKind(g().formMode))
        doc_.kind = info->kind;
    build();
    load();
}

Satis::~Satis() = default;

QLabel *Satis::label1(int i) const
{
    return label1_[size_t(i)];
}

QLineEdit *Satis::text2() const
{
    return flex_->editor();
}

bool Satis::entry() const
{
    return openedFrom_ == 0;
}

// ---- building ----

void Satis::build()
{
    setFont(windowFont(8.25, true));
    loadBackgroundPicture(this, QStringLiteral("fatura"));
    auto *outer = new QVBoxLayout(this);

    // Text1(0..18): number, date, customer, term, seven totals, the card's values.
    const int lengths[docbox::Count] = {9, 10, 10, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < docbox::Count; ++i) {
        text1_[size_t(i)] = box(this, QStringLiteral("Text1_%1").arg(i), lengths[i], i == 0);
        text1_[size_t(i)]->setFont(QFont(QStringLiteral("Tahoma Tur"), 10));
        // The amounts and the card's totals and rates stand right.
        if ((i >= docbox::LinesTotal && i <= docbox::GrandTotal) || (i >= docbox::CardDebit && i <= docbox::CardDiscount3))
            text1_[size_t(i)]->setAlignment(Qt::AlignRight);
    }
    text1_[docbox::Term]->setAlignment(Qt::AlignRight);
    const int widths[] = {100, 100, 110, 45};
    for (int i = 0; i < 4; ++i)
        text1_[size_t(i)]->setMinimumWidth(widths[i]);
    for (int i = docbox::CardDebit; i < docbox::Count; ++i)
        text1_[size_t(i)]->setMinimumWidth(i >= docbox::CardDiscount1 && i <= docbox::CardDiscount3 ? 45 : 110);
    for (int i = 0; i < int(label1_.size()); ++i)
        label1_[size_t(i)] = nullptr;

    // Header rows.
    auto *head = new QGridLayout;
    outer->addLayout(head);
    label1_[0] = caption(this, QStringLiteral("Fatura No "), QStringLiteral("Label1_0"));
    head->addWidget(label1_[0], 0, 0);
    head->addWidget(text1_[docbox::Number], 0, 1);
    ftTipi_ = new QComboBox(this);
    ftTipi_->setObjectName(QStringLiteral("FtTipi"));
    ftTipi_->addItems({QStringLiteral("Açık"), QStringLiteral("Kapalı")});
    ftTipi_->setEnabled(false);
    head->addWidget(ftTipi_, 0, 2);
    head->addWidget(caption(this, QStringLiteral("Tarih ")), 1, 0);
    head->addWidget(text1_[docbox::Date], 1, 1);
    head->addWidget(caption(this, QStringLiteral("Cari Kod ")), 2, 0);
    head->addWidget(text1_[docbox::Customer], 2, 1);
    image1_ = caption(this, QStringLiteral("…"), QStringLiteral("Image1"));
    image1_->installEventFilter(this);
    head->addWidget(image1_, 2, 2);
    fadi_ = box(this, QStringLiteral("fadi"), 40);
    head->addWidget(fadi_, 2, 3, 1, 3);
    head->addWidget(caption(this, QStringLiteral("Vade ")), 3, 0);
    head->addWidget(text1_[docbox::Term], 3, 1);
    kdvSor_ = new QComboBox(this);
    kdvSor_->setObjectName(QStringLiteral("KdvSor"));
    kdvSor_->addItems({QStringLiteral("Hariç"), QStringLiteral("Dahil")});
    kdvSor_->setEnabled(false);
    head->addWidget(caption(this, QStringLiteral(" Kdv Hariç / Dahil ")), 3, 2);
    head->addWidget(kdvSor_, 3, 3);
    head->addWidget(caption(this, QStringLiteral("Proje Kodu ")), 3, 4);
    prjText_ = box(this, QStringLiteral("PrjText"), 15);
    prjText_->setMinimumWidth(120);
    fadi_->setMinimumWidth(280);
    head->addWidget(prjText_, 3, 5);

    // The card's values.
    const char *cardCaptions[] = {"TOPLAM BORÇ", "TOPLAM ALACAK", "BAKİYE"};
    for (int i = 0; i < 3; ++i) {
        head->addWidget(caption(this, QString::fromUtf8(cardCaptions[i])), i, 6);
        head->addWidget(text1_[size_t(docbox::CardDebit + i)], i, 7);
    }
    head->addWidget(caption(this, QStringLiteral("Kart İskonto ")), 0, 8);
    auto *disc = new QHBoxLayout;
    for (int i = 0; i < 3; ++i)
        disc->addWidget(text1_[size_t(docbox::CardDiscount1 + i)]);
    head->addLayout(disc, 0, 9);
    head->addWidget(text1_[docbox::CardTerm], 1, 9);
    head->addWidget(caption(this, QStringLiteral(" Müşteri Risk ")), 2, 8);
    head->addWidget(text1_[docbox::CardRisk], 2, 9);

    // Taken-over numbers and withholding.
    irsLabel_ = caption(this, QStringLiteral("İrsaliye N "), QStringLiteral("IrsLabel"));
    irsTLabel_ = caption(this, QStringLiteral("İrsaliye T "), QStringLiteral("IrsTLabel"));
    sprLabel_ = caption(this, QStringLiteral("Sipariş No "), QStringLiteral("SprLabel"));
    irsaliye_ = box(this, QStringLiteral("Irsaliye"));
    irsaliyeTarih_ = box(this, QStringLiteral("IrsaliyeTarih"));
    sprBox_ = box(this, QStringLiteral("SprBox"));
    for (QWidget *w : std::initializer_list<QWidget *>{irsLabel_, irsTLabel_, sprLabel_, irsaliye_, irsaliyeTarih_, sprBox_})
        w->hide();
    for (QLabel *l : {irsLabel_, irsTLabel_})
        l->installEventFilter(this);
    // The taken-over numbers (an order's two note lines) each across the header's width, so
    // that a long text shows whole; the order numbers of a sales invoice share the second row.
    head->addWidget(irsLabel_, 4, 0);
    head->addWidget(irsaliye_, 4, 1, 1, 9);
    head->addWidget(irsTLabel_, 5, 0);
    auto *second = new QHBoxLayout;
    second->addWidget(irsaliyeTarih_, 1);
    second->addWidget(sprLabel_);
    second->addWidget(sprBox_, 1);
    head->addLayout(second, 5, 1, 1, 9);

    tevCheck_ = new QCheckBox(QStringLiteral("Tevkifat Uygula"), this);
    tevCheck_->setObjectName(QStringLiteral("TevCheck"));
    tevCheck_->setEnabled(false);
    tevTipi_ = new QComboBox(this);
    tevTipi_->setObjectName(QStringLiteral("TevTipi"));
    tevTipi_->addItems({QStringLiteral("Yok"), QStringLiteral("Tek")});
    tevTipi_->setEnabled(false);
    auto *tev = new QHBoxLayout;
    tev->addWidget(tevCheck_);
    tev->addWidget(tevTipi_);
    for (int i = 0; i < 2; ++i) {
        tevText_[size_t(i)] = box(this, QStringLiteral("TevText_%1").arg(i), 3);
        tevText_[size_t(i)]->setText(QStringLiteral("0"));
        tevText_[size_t(i)]->setMaximumWidth(40);
        tevText_[size_t(i)]->installEventFilter(this);
    }
    label6_ = caption(this, QStringLiteral("/"), QStringLiteral("Label6"));
    label6_->installEventFilter(this);
    tev->addWidget(tevText_[0]);
    tev->addWidget(label6_);
    tev->addWidget(tevText_[1]);
    label1_[29] = caption(this, QStringLiteral("Açıklama"), QStringLiteral("Label1_29"));
    label1_[29]->installEventFilter(this);
    tev->addStretch(1);
    tev->addWidget(label1_[29]);
    outer->addLayout(tev);

    // The grid with its column titles, each over its columns.
    flex_ = new EditorGrid(doccol::Count, this);
    flex_->setObjectName(QStringLiteral("flex"));
    flex_->setEnabled(false);
    for (int c = 0; c < doccol::Count; ++c)
        flex_->setColumnWidth(c, px(kGridColumnTwips[c]));
    for (int c = doccol::Quantity; c <= doccol::Net; ++c)
        flex_->setColumnAlignment(c, Qt::AlignRight);
    flex_->setMinimumHeight(260);
    auto *titles = new ColumnHeadings(flex_, this);
    const char *titleTexts[] = {" Stok Kodu", " Stok Adı", "Miktar  ", "Birim Fiyat ", "Tutar ", "İskonto", "Toplam Tutar ", " Proje Kodu"};
    const int titleCols[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 8}, {8, 9}, {9, 10}};
    for (int t = 0; t < 8; ++t) {
        auto *l = caption(this, QString::fromUtf8(titleTexts[t]), QStringLiteral("Label1_%1").arg(1 + t));
        l->setAlignment(headingAlignment(l->text()));
        label1_[size_t(1 + t)] = titles->add(l, titleCols[t][0], titleCols[t][1] - titleCols[t][0]);
    }
    outer->addWidget(titles);
    outer->addWidget(flex_, 1);
    fitColumns(flex_);
    auto *row = new QHBoxLayout;
    row->addWidget(caption(this, QStringLiteral("Sıra No ")));
    label2_ = caption(this, QStringLiteral("1"), QStringLiteral("Label2"));
    row->addWidget(label2_);
    row->addStretch(1);
    outer->addLayout(row);

    // Footer: discounts, VAT rates and amounts with their buttons, totals.
    auto *foot = new QGridLayout;
    outer->addLayout(foot);
    foot->addWidget(caption(this, QStringLiteral("%")), 0, 1);
    foot->addWidget(caption(this, QStringLiteral("İskonto TL ")), 0, 2);
    for (int i = 0; i < 3; ++i) {
        foot->addWidget(caption(this, QStringLiteral("Fatura Altı %1.İskonto").arg(i + 1)), i + 1, 0);
        for (int j : {i, i + 3}) {
            alt_[size_t(j)] = box(this, QStringLiteral("alt_%1").arg(j));
            alt_[size_t(j)]->setAlignment(Qt::AlignRight);
            alt_[size_t(j)]->installEventFilter(this);
        }
        foot->addWidget(alt_[size_t(i)], i + 1, 1);
        foot->addWidget(alt_[size_t(i + 3)], i + 1, 2);
    }
    foot->addWidget(caption(this, QStringLiteral("Kdv Oran ve Tutarları")), 0, 3, 1, 4);
    const char *plusNames[] = {"birart", "ikiart", "ucart", "dortart", "besart"};
    const char *minusNames[] = {"bireksil", "ikieksil", "uceksil", "dorteksil", "beseksil"};
    for (int k = 0; k < 5; ++k) {
        kdvBox_[size_t(k)] = box(this, QStringLiteral("KdvBox_%1").arg(k));
        kdvBox_[size_t(k + 5)] = box(this, QStringLiteral("KdvBox_%1").arg(k + 5));
        kdvBox_[size_t(k + 5)]->setAlignment(Qt::AlignRight);
        plus_[size_t(k)] = new QToolButton(this);
        plus_[size_t(k)]->setObjectName(QString::fromLatin1(plusNames[k]));
        plus_[size_t(k)]->setText(QStringLiteral("+"));
        minus_[size_t(k)] = new QToolButton(this);
        minus_[size_t(k)]->setObjectName(QString::fromLatin1(minusNames[k]));
        minus_[size_t(k)]->setText(QStringLiteral("-"));
        for (QToolButton *b : {plus_[size_t(k)], minus_[size_t(k)]}) {
            b->setFixedSize(15, 15);
            b->setFocusPolicy(Qt::NoFocus);
            b->hide();
        }
        connect(plus_[size_t(k)], &QToolButton::clicked, this, [this, k] {
            pull();
            kdvduzelt(doc_, QStringLiteral("+"), k + 5);
            push();
        });
        connect(minus_[size_t(k)], &QToolButton::clicked, this, [this, k] {
            pull();
            kdvduzelt(doc_, QStringLiteral("-"), k + 5);
            push();
        });
        foot->addWidget(kdvBox_[size_t(k)], k + 1, 3);
        foot->addWidget(kdvBox_[size_t(k + 5)], k + 1, 4);
        foot->addWidget(plus_[size_t(k)], k + 1, 5);
        foot->addWidget(minus_[size_t(k)], k + 1, 6);
    }
    const char *totalCaptions[] = {"Toplam ", "Satır İskonto Toplam  ", "Ara Toplam ", "Alt İskonto Toplam ", "Ara Toplam "};
    for (int i = 0; i < 5; ++i) {
        foot->addWidget(caption(this, QString::fromUtf8(totalCaptions[i])), i, 7);
        foot->addWidget(text1_[size_t(docbox::LinesTotal + i)], i, 8);
    }
    for (int i = 0; i < 2; ++i) {
        tevTut_[size_t(i)] = box(this, QStringLiteral("TevTut_%1").arg(i));
        tevTut_[size_t(i)]->setAlignment(Qt::AlignRight);
    }
    foot->addWidget(caption(this, QStringLiteral("Toplam KDV ")), 0, 9);
    foot->addWidget(tevTut_[0], 0, 10);
    foot->addWidget(caption(this, QStringLiteral("Tevkif Edilen KDV ")), 1, 9);
    foot->addWidget(tevTut_[1], 1, 10);
    foot->addWidget(caption(this, QStringLiteral("Beyan Edilen KDV Toplam ")), 2, 9);
    foot->addWidget(text1_[docbox::DeclaredVat], 2, 10);
    foot->addWidget(caption(this, QStringLiteral("GENEL TOPLAM ")), 3, 9);
    foot->addWidget(text1_[docbox::GrandTotal], 3, 10);

    // Floating frames.
    fatbil_ = frame(this, QStringLiteral("fatbil"), QStringLiteral("> Lütfen Fatura Bilgilerini Giriniz. <"));
    {
        auto *g = new QGridLayout;
        const char *labels[] = {"Müşteri Adı", "Müşteri Ünvanı", "Adres", "Adres", "İlçe", "İl", "Posta Kodu", "Vergi Dairesi", "Vergi No"};
        for (int i = 0; i < 9; ++i) {
            g->addWidget(caption(fatbil_, QString::fromUtf8(labels[i]), QStringLiteral("Label4_%1").arg(i)), i, 0);
            text4_[size_t(i)] = box(fatbil_, QStringLiteral("Text4_%1").arg(i), 0, true);
            text4_[size_t(i)]->setMinimumWidth(260);
            g->addWidget(text4_[size_t(i)], i, 1);
        }
        static_cast<QVBoxLayout *>(fatbil_->layout())->addLayout(g);
    }
    auto typing = [this](const QString &name, const QString &title, QLineEdit *&edit, int maxLength) {
        QFrame *f = frame(this, name, title);
        edit = box(f, name == QLatin1String("FtAck") ? QStringLiteral("Text7") : name == QLatin1String("IrsGir") ? QStringLiteral("Text5") : QStringLiteral("Text8"), maxLength, true);
        edit->setMinimumWidth(360);
        edit->installEventFilter(this);
        f->layout()->addWidget(edit);
        return f;
    };
    irsGir_ = typing(QStringLiteral("IrsGir"), QStringLiteral("> Lütfen Irsaliye Numaralarını Giriniz  <"), text5_, 100);
    irsTGir_ = typing(QStringLiteral("IrsTGir"), QStringLiteral("> Lütfen Irsaliye Tarhlerini Giriniz  <"), text8_, 100);
    ftAck_ = typing(QStringLiteral("FtAck"), QStringLiteral("> Lütfen Açıklama Giriniz  <"), text7_, 100);

    strIsk_ = frame(this, QStringLiteral("StrIsk"), QStringLiteral("Satır İskontosu Oranları %"));
    {
        auto *h = new QHBoxLayout;
        for (int i = 0; i < 3; ++i) {
            text3_[size_t(i)] = box(strIsk_, QStringLiteral("Text3_%1").arg(i), 0, true);
            text3_[size_t(i)]->setMaximumWidth(50);
            h->addWidget(text3_[size_t(i)]);
        }
        static_cast<QVBoxLayout *>(strIsk_->layout())->addLayout(h);
    }
    stokDurum_ = frame(this, QStringLiteral("StokDurum"), QStringLiteral("Stok Alış ve Satış Fiyatları"));
    {
        auto *g = new QGridLayout;
        const char *labels[] = {"Son Alış Fiyatı   :", "Son Satış Fiyatı :", "Stokta Bulunan :"};
        for (int i = 0; i < 3; ++i) {
            g->addWidget(caption(stokDurum_, QString::fromUtf8(labels[i]), QStringLiteral("Label5_%1").arg(i)), i, 0);
            text6_[size_t(i)] = box(stokDurum_, QStringLiteral("Text6_%1").arg(i));
            text6_[size_t(i)]->setAlignment(Qt::AlignRight);
            g->addWidget(text6_[size_t(i)], i, 1);
        }
        static_cast<QVBoxLayout *>(stokDurum_->layout())->addLayout(g);
    }

    // Keys.
    header_ = new BoxArray(this);
    header_->add(text1_[docbox::Number], BoxKind::Text);
    header_->add(text1_[docbox::Date], BoxKind::Date);
    header_->add(text1_[docbox::Customer], BoxKind::Code);
    header_->add(text1_[docbox::Term], BoxKind::Count);
    header_->setKeyHandler([this](int i, int key, Qt::KeyboardModifiers) { return headerKey(i, key); });
    project_ = new BoxArray(this);
    project_->add(prjText_, BoxKind::Code);
    project_->setKeyHandler([this](int, int key, Qt::KeyboardModifiers) { return projectKey(key); });
    misc_ = new BoxArray(this, true);
    for (QLineEdit *e : text4_)
        misc_->add(e, BoxKind::Text);
    misc_->setKeyHandler([this](int i, int key, Qt::KeyboardModifiers) { return miscKey(i, key); });
    rates_ = new BoxArray(this);
    for (QLineEdit *e : text3_)
        rates_->add(e, BoxKind::Count);
    rates_->setKeyHandler([this](int i, int key, Qt::KeyboardModifiers) { return rateKey(i, key); });
    for (QComboBox *c : {ftTipi_, kdvSor_})
        c->installEventFilter(this);

    connect(tevCheck_, &QCheckBox::toggled, this, [this](bool on) { withholdingToggled(on); });

    flex_->setGridKeys([this](int key) { return gridKey(key); });
    flex_->setEditorKeys([this](int key, const QString &typed) { return editorKey(key, typed); });
    flex_->setEditorKeyUp([this](int key) { editorKeyUp(key); });
    flex_->setGridClick([this] { tevCheck_->setEnabled(true); });

    registerAccountTarget(accountcaller::Satis, text1_[docbox::Customer]);
    registerStockTarget(stockcaller::Satis, flex_->editor());
    registerProjectTarget(projectcaller::DocumentHeader, prjText_);
    registerProjectTarget(projectcaller::DocumentLine, flex_->editor());
    installHelpKey(this);
}

// ---- the Load ----

void Satis::load()
{
    const DocumentKindInfo &info = doc_.kindInfo();
    doc_.WaybillsTakenOver = doc_.LinesTakenOver = doc_.SourcesTakenOver = false;
    doc_.MiscFrameOpen = doc_.DocumentLocked = false;
    const bool known = documentKind(g().formMode) != nullptr;
    if (known)
        setWindowTitle(info.caption.toString());
    ftTipi_->setProperty("locked", true);
    switch (doc_.kind) {
    case DocumentKind::SalesInvoice:
        ftTipi_->setProperty("locked", false);
        for (QWidget *w : std::initializer_list<QWidget *>{irsLabel_, irsTLabel_, irsaliye_, irsaliyeTarih_, sprLabel_, sprBox_})
            w->show();
        break;
    case DocumentKind::SalesWaybill:
        label1_[0]->setText(QStringLiteral("İrsaliye No "));
        irsLabel_->setText(QStringLiteral("Sip. No "));
        irsLabel_->show();
        irsaliye_->show();
        break;
    case DocumentKind::PurchaseInvoice:
        ftTipi_->setProperty("locked", false);
        for (QWidget *w : std::initializer_list<QWidget *>{irsLabel_, irsTLabel_, irsaliye_, irsaliyeTarih_})
            w->show();
        break;
    case DocumentKind::PurchaseWaybill: label1_[0]->setText(QStringLiteral("İrsaliye No ")); break;
    case DocumentKind::Order:
        label1_[0]->setText(QStringLiteral("Sipariş No "));
        irsLabel_->setText(QStringLiteral("Açıklama1"));
        irsTLabel_->setText(QStringLiteral("Açıklama2"));
        for (QWidget *w : std::initializer_list<QWidget *>{irsLabel_, irsTLabel_, irsaliye_, irsaliyeTarih_})
            w->show();
        irsGir_->findChild<QLabel *>(QStringLiteral("IrsGir_caption"))->setText(QStringLiteral("> Lütfen Sipariş Açıklamasını Giriniz (1) <"));
        irsTGir_->findChild<QLabel *>(QStringLiteral("IrsTGir_caption"))->setText(QStringLiteral("> Lütfen Sipariş Açıklamasını Giriniz (2) <"));
        break;
    default: break;
    }

    // The company's files: one database; the project file and the orders in their slots.
    try {
        db_ = openCompanyDatabase(g().dataFolder);
        g().pool.docProject.db = db_;
        g().pool.docProject.rs = db_->openTable(QStringLiteral("proje"));
        if (doc_.kind == DocumentKind::SalesInvoice) {
            g().pool.order.db = db_;
            g().pool.order.rs = db_->openTable(QStringLiteral("siparis"));
            g().pool.orderLine.db = db_;
            g().pool.orderLine.rs = db_->openTable(QStringLiteral("siphar"));
        }
    } catch (const DbError &) {
    }

    std::optional<CompanyParameters> params;
    if (db_) {
        try {
            if (entry()) {
                doc_.Text1[docbox::Date] = dateText(QDate::currentDate());
                params = parametreoku(*db_, doc_);
                yenino(doc_);
            } else {
                params = readCompanyParameters(*db_);
            }
        } catch (const DbError &) {
        }
    }
    if (params)
        parametreuygula(*params, doc_, g().projectsEnabled);
    doc_.clearGrid();
    flex_->setRowCountEmpty(doc_.RowCount);
    flex_->setCurrent(0, 0);

    if (entry()) {
        push();
        text1_[docbox::Number]->setFocus(Qt::OtherFocusReason);
        return;
    }

    // The view of a posted document.
    static const struct
    {
        int from;
        DocumentKind kind;
        const char *caption;
    } views[] = {
        {1, DocumentKind::SalesInvoice, "Müşteri Hareketlerinden Satış Faturası İzleme"},
        {1, DocumentKind::PurchaseInvoice, "Müşteri Hareketlerinden Alış Faturası İzleme"},
        {2, DocumentKind::SalesInvoice, "Stok Hareketlerinden Satış Faturası İzleme"},
        {2, DocumentKind::SalesWaybill, "Stok Hareketlerinden Satış İrsaliyesi İzleme"},
        {2, DocumentKind::PurchaseInvoice, "Stok Hareketlerinden Alış Faturası İzleme"},
        {2, DocumentKind::PurchaseWaybill, "Stok Hareketlerinden Alış İrsaliyesi İzleme"},
    };
    for (const auto &v : views)
        if (v.from == openedFrom_ && v.kind == doc_.kind)
            setWindowTitle(QString::fromUtf8(v.caption));
    // basligikilitle
    for (QWidget *w : std::initializer_list<QWidget *>{text1_[0], text1_[1], text1_[2], text1_[3], irsaliye_, kdvSor_})
        w->setEnabled(false);
    doc_.Text1[docbox::Number] = g().pickerCode.trimmed();
    belgeoku(doc_.Text1[docbox::Number]);
    if (openedFrom_ == 2)
        doc_.GridRow = viewRow(doc_, g().pickedStockCode.trimmed());
    doc_.GridCol = 0;
    push();
    flex_->setEnabled(true);
    flex_->setCurrent(doc_.GridRow, 0);
    flex_->setFocus(Qt::OtherFocusReason);
}

void Satis::belgeoku(const QString &number)
{
    if (documentActions().load && db_) {
        try {
            documentActions().load(*db_, doc_, number);
        } catch (const DbError &e) {
            message(e.message(), mb::OkOnly | mb::Critical);
        }
    } else {
        // Not found: a new document under the typed number.
        doc_.DocumentLocked = false;
        doc_.NewDocument = true;
        baslikbosalt(doc_, QDate::currentDate());
        satirbosalt(doc_);
        doc_.Text1[docbox::Number] = number;
    }
    // The withholding switch, its ratio and the totals stay as the load set them from the
    // document: its own handling would put the parameter's ratio and fresh totals over them.
}

// ---- the document and the controls ----

void Satis::pull()
{
    for (int i = 0; i <= docbox::Term; ++i)
        doc_.Text1[size_t(i)] = text1_[size_t(i)]->text();
    doc_.PrjText = prjText_->text();
    doc_.FtTipi = ftTipi_->currentText();
    doc_.KdvSor = kdvSor_->currentText();
    for (int i = 0; i < 9; ++i)
        doc_.Text4[size_t(i)] = text4_[size_t(i)]->text();
    doc_.Text7 = text7_->text();
    for (int i = 0; i < 3; ++i)
        doc_.alt[size_t(i)] = alt_[size_t(i)]->text();
    for (int i = 0; i < 2; ++i)
        doc_.TevText[size_t(i)] = tevText_[size_t(i)]->text();
}

void Satis::push()
{
    auto set = [](QLineEdit *e, const QString &t) {
        if (e->text() != t)
            e->setText(t);
    };
    for (int i = 0; i < docbox::Count; ++i)
        set(text1_[size_t(i)], doc_.Text1[size_t(i)]);
    set(fadi_, doc_.fadi);
    ftTipi_->setCurrentIndex(doc_.FtTipi == QStringLiteral("Kapalı") ? 1 : 0);
    kdvSor_->setCurrentIndex(doc_.KdvSor == QLatin1String("Dahil") ? 1 : 0);
    set(prjText_, doc_.PrjText);
    {
        const QSignalBlocker block(tevCheck_);
        tevCheck_->setChecked(doc_.TevCheck);
    }
    tevTipi_->setCurrentIndex(doc_.TevTipi == QLatin1String("Tek") ? 1 : 0);
    for (int i = 0; i < 2; ++i) {
        set(tevText_[size_t(i)], doc_.TevText[size_t(i)]);
        set(tevTut_[size_t(i)], doc_.TevTut[size_t(i)]);
    }
    set(irsaliye_, doc_.Irsaliye);
    set(irsaliyeTarih_, doc_.IrsaliyeTarih);
    set(sprBox_, doc_.SprBox);
    set(text7_, doc_.Text7);
    for (int i = 0; i < 9; ++i)
        set(text4_[size_t(i)], doc_.Text4[size_t(i)]);
    for (int i = 0; i < 6; ++i)
        set(alt_[size_t(i)], doc_.alt[size_t(i)]);
    for (int i = 0; i < 10; ++i)
        set(kdvBox_[size_t(i)], doc_.KdvBox[size_t(i)]);
    for (int k = 0; k < 5; ++k) {
        plus_[size_t(k)]->setVisible(doc_.VatNudgeShown[size_t(k)]);
        minus_[size_t(k)]->setVisible(doc_.VatNudgeShown[size_t(k)]);
    }
    if (flex_->rowCount() != int(doc_.flex.size()))
        flex_->setRowCountEmpty(int(doc_.flex.size()));
    for (int r = 0; r < int(doc_.flex.size()); ++r)
        for (int c = 0; c < doccol::Count; ++c)
            flex_->setCellText(r, c, doc_.flex[size_t(r)][size_t(c)]);
}

void Satis::message(const QString &text, int style)
{
    messages().show(text, style, g().messageTitle.value());
}

int Satis::ask(const QString &text, int style)
{
    return messages().show(text, style, g().messageTitle.value());
}

void Satis::totals()
{
    if (!db_)
        return;
    try {
        belgetoplam(*db_, doc_);
    } catch (const DbError &) {
    }
}

void Satis::moveFocus(QWidget *from, QWidget *to)
{
    if (from && from != to)
        from->setEnabled(false);
    to->setEnabled(true);
    to->setFocus(Qt::OtherFocusReason);
}

// The grid enabled and focused; with resetCell its current cell becomes row 0, column 0.
void Satis::toGrid(bool resetCell)
{
    flex_->setEnabled(true);
    if (resetCell) {
        doc_.GridRow = doc_.GridCol = 0;
        flex_->setCurrent(0, 0);
    }
    flex_->setFocus(Qt::OtherFocusReason);
}

void Satis::startNewDocument()
{
    newDocument(doc_, QDate::currentDate());
    push();
    flex_->closeEditor();
    stokDurum_->hide();
    strIsk_->hide();
    flex_->setCurrent(0, 0);
    flex_->setEnabled(false);
    for (QLineEdit *e : alt_)
        e->setEnabled(false);
    text1_[docbox::Number]->setEnabled(true);
    text1_[docbox::Number]->setFocus(Qt::OtherFocusReason);
}

// ---- the header ----

bool Satis::headerKey(int index, int key)
{
    pull();
    int target = index;
    switch (key) {
    case vbkey::Tab:
        if (index == docbox::Number && db_) {
            try {
                nobul(*db_, doc_);
            } catch (const DbError &e) {
                message(e.message(), mb::OkOnly | mb::Critical);
            }
            push();
        }
        break;
    case vbkey::Return:
        if (index == docbox::Number) {
            const QString number = doc_.Text1[docbox::Number].trimmed();
            if (number.isEmpty()) {
                message(QStringLiteral("F a t u r a   N u m a r a s ı   B o ş   G e ç i l e m e z."), mb::OkOnly | mb::Critical);
                return true;
            }
            belgeoku(number);
            push();
            moveFocus(text1_[docbox::Number], ftTipi_);
            return true;
        }
        if (index == docbox::Date)
            target = doc_.Text1[docbox::Date].size() == 10 ? docbox::Customer : docbox::Date;
        else if (index == docbox::Customer)
            target = docbox::Term;
        else if (index == docbox::Term) {
            leaveTerm();
            return true;
        }
        break;
    case vbkey::Up:
        target = index > 0 ? index - 1 : 0;
        break;
    case vbkey::F9:
        if (index == docbox::Customer)
            openAccountPicker(this, accountcaller::Satis, trUpper(doc_.Text1[docbox::Customer].trimmed()));
        return true;
    case vbkey::Escape:
        kapat();
        return true;
    case vbkey::F5:
        return true;
    default:
        break;
    }

    // Step 2: the miscellaneous customer, or the lookup when the walk goes to the term box.
    if (isMiscCustomer(doc_)) {
        if (doc_.NewDocument && !doc_.MiscFrameOpen) {
            openMiscFrame(doc_);
            push();
            fatbil_->move(text1_[docbox::Customer]->mapTo(this, QPoint(0, text1_[docbox::Customer]->height())));
            fatbil_->adjustSize();
            fatbil_->show();
            fatbil_->raise();
            text4_[0]->setFocus(Qt::OtherFocusReason);
        }
    } else if (target == docbox::Term && db_) {
        try {
            const CustomerLookup r = lookupCustomer(*db_, doc_);
            push();
            if (r == CustomerLookup::NotFound) {
                message(customerNotFoundMessage(), mb::OkOnly | mb::Critical);
                target = docbox::Customer;
            } else if (r == CustomerLookup::RiskRefused) {
                message(riskRefusedMessage(), mb::OkOnly | mb::Critical);
                target = docbox::Customer;
            }
        } catch (const DbError &e) {
            message(e.message(), mb::OkOnly | mb::Critical);
            target = docbox::Customer;
        }
    }

    // Step 3.
    const bool moves = target != index;
    if (moves)
        text1_[size_t(index)]->setEnabled(false);
    if (!doc_.MiscFrameOpen) {
        text1_[size_t(target)]->setEnabled(true);
        if (moves || !text1_[size_t(target)]->hasFocus())
            text1_[size_t(target)]->setFocus(Qt::OtherFocusReason);
    }
    // Plain keys go on into the box that still has the focus.
    if (key == vbkey::Return || key == vbkey::Up || key == vbkey::Down || key == vbkey::Tab)
        return true;
    return moves || doc_.MiscFrameOpen;
}

void Satis::leaveTerm()
{
    QWidget *term = text1_[docbox::Term];
    if (doc_.VatModeSelectable) {
        moveFocus(term, kdvSor_);
    } else if (g().projectsEnabled) {
        moveFocus(term, prjText_);
    } else {
        term->setEnabled(false);
        toGrid(true);
    }
}

bool Satis::comboKey(QComboBox *combo, int key)
{
    if (combo == ftTipi_) {
        switch (key) {
        case vbkey::Return: moveFocus(ftTipi_, text1_[docbox::Date]); return true;
        case vbkey::Left: moveFocus(ftTipi_, text1_[docbox::Number]); return true;
        case vbkey::Escape: kapat(); return true;
        case vbkey::Up:
        case vbkey::Down:
            if (!ftTipi_->property("locked").toBool())
                ftTipi_->setCurrentIndex(key == vbkey::Down ? 1 : 0);
            return true;
        default: return ftTipi_->property("locked").toBool();
        }
    }
    switch (key) {
    case vbkey::Return:
        pull();
        if (g().projectsEnabled) {
            moveFocus(kdvSor_, prjText_);
        } else {
            kdvSor_->setEnabled(false);
            toGrid(false);
        }
        return true;
    case vbkey::Left: moveFocus(kdvSor_, text1_[docbox::Term]); return true;
    case vbkey::Escape: return true;
    default: return false;
    }
}

bool Satis::projectKey(int key)
{
    pull();
    const QString code = trUpper(doc_.PrjText.trimmed());
    switch (key) {
    case vbkey::Return: {
        bool goOn = false;
        if (code.isEmpty()) {
            goOn = ask(projectEmptyQuestion(), mb::YesNo | mb::Critical) == mbr::Yes;
        } else {
            std::optional<qint64> row;
            if (db_) {
                try {
                    row = storedCodeRow(*db_, projectTable(), code);
                } catch (const DbError &) {
                }
            }
            if (row) {
                goOn = true;
            } else {
                message(projectNotFound(), mb::OkOnly | mb::Critical);
                prjText_->clear();
                doc_.PrjText.clear();
            }
        }
        if (goOn) {
            prjText_->setEnabled(false);
            toGrid(true);
        }
        return true;
    }
    case vbkey::F9:
        openProjectPicker(this, projectcaller::DocumentHeader, code);
        return true;
    case vbkey::Escape:
        kapat();
        return true;
    case vbkey::Up:
    case vbkey::Down:
        return true;
    default: return false;
    }
}

bool Satis::miscKey(int index, int key)
{
    int next = index;
    switch (key) {
    case vbkey::Return:
    case vbkey::Down: next = (index + 1) % 9; break;
    case vbkey::Up: next = (index + 8) % 9; break;
    case vbkey::Escape: {
        pull();
        const bool kept = closeMiscFrame(doc_);
        fatbil_->hide();
        push();
        if (kept) {
            text1_[docbox::Customer]->setEnabled(false);
            toGrid(true);
        } else {
            moveFocus(nullptr, text1_[docbox::Customer]);
        }
        return true;
    }
    default: return false;
    }
    text4_[size_t(next)]->setFocus(Qt::OtherFocusReason);
    return true;
}

void Satis::setTevCheck(bool on)
{
    if (tevCheck_->isChecked() != on)
        tevCheck_->setChecked(on); // the toggled handler runs the switch's handling
    else if (doc_.TevCheck != on)
        withholdingToggled(on);
}

void Satis::withholdingToggled(bool on)
{
    pull();
    doc_.TevCheck = on;
    withholdingChanged(doc_);
    // A document's own ratio: the ratio boxes take it while the switch is on.
    const bool own = on && doc_.MultiWithholding;
    for (QLineEdit *e : tevText_)
        e->setEnabled(own);
    totals();
    push();
    QFrame *open = nullptr;
    for (QFrame *f : {irsGir_, irsTGir_, ftAck_, fatbil_})
        if (f->isVisible())
            open = f;
    if (open) {
        if (QLineEdit *e = open->findChild<QLineEdit *>())
            e->setFocus(Qt::OtherFocusReason);
    } else if (own) {
        tevText_[0]->setFocus(Qt::OtherFocusReason);
    } else if (tevCheck_->isEnabled() && flex_->isEnabled()) {
        flex_->setFocus(Qt::OtherFocusReason);
    }
}

void Satis::labelClicked(QLabel *label)
{
    const bool gridInUse = flex_->isEnabled() && !flex_->editorOpen() && !strIsk_->isVisible();
    if (!gridInUse)
        return;
    const DocumentKind k = doc_.kind;
    const bool invoice = k == DocumentKind::SalesInvoice || k == DocumentKind::PurchaseInvoice;
    const bool notes = invoice || k == DocumentKind::Order;
    auto open = [this](QFrame *f, QLineEdit *e, const QString &text) {
        e->setText(text);
        f->adjustSize();
        f->move((width() - f->width()) / 2, flex_->mapTo(this, QPoint(0, 0)).y() + 20);
        f->show();
        f->raise();
        flex_->setEnabled(false);
        e->setFocus(Qt::OtherFocusReason);
    };
    if (label == irsLabel_ && notes)
        open(irsGir_, text5_, doc_.Irsaliye.trimmed());
    else if ((label == irsTLabel_ && notes) || (label == label6_ && invoice))
        open(irsTGir_, text8_, doc_.IrsaliyeTarih.trimmed());
    else if (label == label1_[29] && entry())
        open(ftAck_, text7_, doc_.Text7);
}

bool Satis::frameKey(QLineEdit *box, int key)
{
    if (key == vbkey::Escape)
        return true; // these frames close by Enter only
    if (key != vbkey::Return)
        return false;
    if (box == text5_) {
        doc_.Irsaliye = text5_->text().trimmed();
        irsGir_->hide();
    } else if (box == text8_) {
        doc_.IrsaliyeTarih = text8_->text().trimmed();
        irsTGir_->hide();
    } else {
        doc_.Text7 = text7_->text();
        ftAck_->hide();
    }
    push();
    toGrid(false);
    return true;
}

// ---- the grid ----

bool Satis::gridKey(int key)
{
    doc_.GridRow = std::max(0, flex_->currentRow());
    doc_.GridCol = std::max(0, flex_->currentColumn());
    auto showRow = [this] { label2_->setText(QString::number(flex_->currentRow() + 1)); };
    if (!entry()) {
        if (key == vbkey::Escape) {
            kapat();
            return true;
        }
        if (key == vbkey::Up || key == vbkey::Down) {
            showRow();
            return false;
        }
        if (key == vbkey::F5)
            flex_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    pull();
    const DocumentActions &actions = documentActions();
    const bool emptyCell = flex_->cellText(doc_.GridRow, doc_.GridCol).isEmpty();
    switch (key) {
    case vbkey::Return:
        doc_.GridCol = 0;
        hucreac();
        showRow();
        return true;
    case vbkey::Escape:
        setTevCheck(false);
        tevCheck_->setEnabled(false);
        startNewDocument();
        return true;
    case vbkey::Up:
    case vbkey::Down:
        showRow();
        return false;
    case vbkey::Insert:
        if (insertLine(doc_, doc_.GridRow)) {
            push();
            showRow();
        }
        return true;
    case vbkey::Delete:
        if (ask(QStringLiteral("S a t ı r   İ p t a l   E d i l e c e k.\nO n a y l ı y o r   m u s u n u z?"),
                mb::YesNo | mb::Critical | mb::DefaultButton2) == mbr::Yes)
            removeLine(doc_, doc_.GridRow);
        totals();
        push();
        flex_->setFocus(Qt::OtherFocusReason);
        break;
    case vbkey::F1:
        openHelp(this);
        break;
    case vbkey::F3:
        if (actions.save && db_) {
            try {
                doc_.SavedOk = actions.save(*db_, doc_);
            } catch (const DbError &e) {
                doc_.SavedOk = false;
                message(e.message(), mb::OkOnly | mb::Critical);
            }
            // The save recomputed the running balances of every account it touched.
            if (doc_.SavedOk) {
                startNewDocument();
                return true;
            }
            push();
            flex_->setFocus(Qt::OtherFocusReason);
        }
        return true;
    case vbkey::F4:
        if (!doc_.FooterDiscountsEnabled) {
            message(QStringLiteral("F i r m a   P a r a m e t r e l e r i n d e   F a t u r a   A l t ı   İ s k o n t o s u   K a p a l ı.\n"
                                   "F a t u r a   A l t ı   İ s k o n t o s u   Y a p a m a z s ı n ı z."),
                    mb::OkOnly | mb::Critical);
            flex_->setFocus(Qt::OtherFocusReason);
            break;
        }
        if (db_ && !tekkdv(*db_, doc_)) {
            message(QStringLiteral("F a t u r a   K a l e m l e r i n d e   F a r k l ı   K D V   O r a n l a r ı   V a r.\n"
                                   "F a t u r a   A l t ı   İ s k o n t o s u   Y a p a m a z s ı n ı z."),
                    mb::OkOnly | mb::Critical);
            flex_->setFocus(Qt::OtherFocusReason);
            break;
        }
        alttemizle(doc_);
        totals();
        push();
        for (int i = 0; i < 3; ++i)
            alt_[size_t(i)]->setEnabled(true);
        alt_[0]->setFocus(Qt::OtherFocusReason);
        break;
    case vbkey::F5:
        // The installed print hook, else the document printing itself; either asks its own
        // questions and leaves the grid on row 0, column 0.
        if (db_) {
            if (actions.print)
                actions.print(*db_, doc_);
            else
                printDocument(*db_, doc_, PrintAsker::PrintKey);
            push();
            flex_->setCurrent(0, 0);
            flex_->setFocus(Qt::OtherFocusReason);
        }
        break;
    case vbkey::F6:
        if (!doc_.DocumentLocked && actions.remove && db_) {
            bool deleted = false;
            try {
                deleted = actions.remove(*db_, doc_);
            } catch (const DbError &e) {
                message(e.message(), mb::OkOnly | mb::Critical);
            }
            if (deleted) {
                doc_.Text1[docbox::Number].clear();
                startNewDocument();
                return true;
            }
            push();
        }
        break;
    case vbkey::F8: {
        const DocumentKind k = doc_.kind;
        // Only a loaded invoice's waybills: on a new document the save takes their movements back.
        if ((k == DocumentKind::SalesInvoice || k == DocumentKind::PurchaseInvoice) && !doc_.Irsaliye.trimmed().isEmpty() &&
            !doc_.NewDocument && actions.dropWaybillStock && db_) {
            runAction(actions.dropWaybillStock);
        }
        bool orders = false;
        if (k == DocumentKind::SalesInvoice && db_) {
            try {
                orders = db_->openTable(QStringLiteral("siparis"))->recordCount() > 0;
            } catch (const DbError &) {
            }
        }
        if (orders) {
            if (emptyCell) {
                runAction(actions.takeOrders);
            } else {
                message(QStringLiteral("S i p a r i ş   B i l g i l e r i n e   U l a ş m a k   İ ç i n   B o ş   B i r   S a t ı r d a  <F8>  t u ş u n a   b a s ı n ı z."),
                        mb::OkOnly | mb::Critical);
            }
            showTakenOver();
        }
        flex_->setFocus(Qt::OtherFocusReason);
        break;
    }
    case vbkey::F9: {
        const std::vector<DocumentKind> sources = takeOverSources(doc_.kind);
        bool any = false;
        if (!sources.empty() && db_) {
            try {
                any = db_->openTable(documentKindInfo(sources.front()).headerTable.toString())->recordCount() > 0;
            } catch (const DbError &) {
            }
        }
        if (any) {
            if (emptyCell) {
                runAction(actions.takeOver);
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
        break;
    }
    default:
        return true;
    }
    showRow();
    return true;
}

void Satis::runAction(const std::function<void(Database &, Document &)> &action)
{
    if (!action)
        return;
    try {
        action(*db_, doc_);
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

// hucreac: the editor over the cell (GridRow, GridCol).
void Satis::hucreac()
{
    const int row = doc_.GridRow;
    const int col = doc_.GridCol;
    if (row < 0 || row >= int(doc_.flex.size()))
        return;
    const Qt::Alignment align = (col >= 2 && col <= 4) ? Qt::AlignRight : Qt::AlignLeft;
    bool readOnly = col == doccol::Amount || col == doccol::Project;
    QString text = flex_->cellText(row, col);
    switch (col) {
    case doccol::Code:
    case doccol::Quantity: readOnly = doc_.LinesTakenOver; break;
    case doccol::Name:
        readOnly = doc_.LinesTakenOver;
        text = doc_.StockName;
        text6_[0]->setText(sayibicim(doc_.LastPurchasePrice));
        text6_[1]->setText(sayibicim(doc_.LastSalePrice));
        text6_[2]->setText(sayibicim(doc_.StockOnHand));
        stokDurum_->adjustSize();
        stokDurum_->move(flex_->mapTo(this, QPoint(px(1450 + 3500 + 900), 0)).x(), flex_->rowTop(row) + 30);
        stokDurum_->show();
        stokDurum_->raise();
        break;
    case doccol::Price:
        if (text.isEmpty())
            text = sayibicim(doc_.ProposedPrice);
        break;
    case doccol::Amount: {
        // The line's own quantity and its own stock's rate, whichever line was edited last.
        const double quantity = readAmount(flex_->cellText(row, doccol::Quantity));
        int rate = 0;
        if (db_) {
            try {
                auto stok = db_->openTable(QStringLiteral("stok"));
                rate = stockVatRate(*stok, doc_.kind, flex_->cellText(row, doccol::Code)).value_or(0);
            } catch (const DbError &) {
            }
        }
        if (const std::optional<QString> amount = lineAmountText(doc_, quantity, doc_.EditPrice, rate))
            text = *amount;
        break;
    }
    case doccol::Project:
        if (text.trimmed().isEmpty())
            text = doc_.PrjText.trimmed();
        if (doc_.PrjText.trimmed().isEmpty()) {
            doc_.PrjText = text;
            prjText_->setText(text);
        }
        break;
    default: break;
    }
    flex_->openEditor(row, col, text, align, readOnly);
}

bool Satis::editorKey(int key, const QString &typed)
{
    flex_->setCurrent(doc_.GridRow, doc_.GridCol);
    QLineEdit *ed = flex_->editor();
    const int col = doc_.GridCol;
    switch (key) {
    case vbkey::Return: break;
    case vbkey::Escape:
        flex_->closeEditor();
        stokDurum_->hide();
        flex_->setCurrent(doc_.GridRow, doc_.GridCol);
        flex_->setFocus(Qt::OtherFocusReason);
        return true;
    case vbkey::Up:
        doc_.GridCol = col == doccol::Project ? doccol::Amount : col == doccol::Code ? doccol::Price : col - 1;
        hucreac();
        return true;
    case vbkey::Delete:
        if (col == doccol::Project) {
            ed->clear();
            return true;
        }
        return false;
    case vbkey::F9:
        if (!doc_.LinesTakenOver) {
            if (col == doccol::Code)
                openStockPicker(this, stockcaller::Satis, ed->text().trimmed());
            else if (col == doccol::Project)
                openProjectPicker(this, projectcaller::DocumentLine, ed->text().trimmed());
        }
        return true;
    default: {
        // The number columns take digits and "." (a typed "," becomes "."); the other columns
        // take every character as typed.
        if (typed.isEmpty() || !typed.at(0).isPrint() || ed->isReadOnly())
            return false;
        const bool number = col == doccol::Quantity || col == doccol::Price || col == doccol::Amount;
        if (!number)
            return false;
        if (typed == QLatin1String(",")) {
            ed->insert(QStringLiteral("."));
            return true;
        }
        return !(typed.size() == 1 && (typed.at(0).isDigit() || typed == QLatin1String(".")));
    }
    }

    // Enter, by column.
    pull();
    QString text = ed->text();
    const int row = doc_.GridRow;
    switch (col) {
    case doccol::Code: {
        std::optional<StockCard> card;
        if (db_) {
            try {
                card = acceptStockCode(*db_, doc_, text);
            } catch (const DbError &) {
            }
        }
        if (!card) {
            message(stockNotFoundMessage(), mb::OkOnly | mb::Critical);
            doc_.flex[size_t(row)][doccol::Code].clear();
            push();
            doc_.GridCol = doccol::Code;
            hucreac();
            return true;
        }
        if (const QString warning = stockWarning(doc_, *card); !warning.isEmpty())
            message(warning, mb::OkOnly | mb::Critical);
        commonEnd(text);
        return true;
    }
    case doccol::Quantity:
        doc_.EditQuantity = readAmount(text);
        if (doc_.EditQuantity == 0) {
            message(quantityEmptyMessage(), mb::OkOnly | mb::Critical);
            doc_.flex[size_t(row)][doccol::Quantity] = text;
            push();
            hucreac();
            return true;
        }
        commonEnd(text);
        return true;
    case doccol::Price:
        text = virgulsil(text);
        // The price is what the cell shows, in cents: the amount, the stored line and the
        // print all take it.
        doc_.EditPrice = yuvarla(readLenient(text));
        if (priceRequired(doc_.kind) && doc_.EditPrice == 0) {
            message(priceEmptyMessage(), mb::OkOnly | mb::Critical);
            doc_.flex[size_t(row)][doccol::Price] = text;
            push();
            hucreac();
            return true;
        }
        if (!text.isEmpty())
            text = sayibicim(doc_.EditPrice);
        stokDurum_->hide();
        commonEnd(text);
        return true;
    case doccol::Project:
        doc_.flex[size_t(row)][doccol::Project] = text;
        nextRow();
        return true;
    default:
        commonEnd(text);
        return true;
    }
}

void Satis::editorKeyUp(int key)
{
    if (key == vbkey::Down || key == vbkey::Up || key == vbkey::Return)
        return;
    QLineEdit *ed = flex_->editor();
    if (!ed->isVisible() || ed->isReadOnly())
        return;
    QString out;
    if (doc_.GridCol == doccol::Quantity)
        out = miktaryazim(ed->text(), key);
    else if (doc_.GridCol == doccol::Price)
        out = tutaryazim(ed->text(), key);
    else
        return;
    if (out != ed->text())
        ed->setText(out);
    ed->setCursorPosition(int(out.size()));
}

// The common end of Enter on columns 0 to 4.
void Satis::commonEnd(const QString &text)
{
    doc_.flex[size_t(doc_.GridRow)][size_t(doc_.GridCol)] = text;
    if (doc_.GridCol > 0)
        flex_->editor()->hide();
    ++doc_.GridCol;
    push();
    if (doc_.GridCol == 5)
        afterAmount();
    else
        hucreac();
}

void Satis::afterAmount()
{
    const int row = doc_.GridRow;
    if (!doc_.LineDiscountsEnabled) {
        noLineDiscounts(doc_, row);
        if (g().projectsEnabled) {
            doc_.GridCol = doccol::Project;
            push();
            hucreac();
        } else {
            nextRow();
        }
        return;
    }
    for (int i = 0; i < 3; ++i)
        text3_[size_t(i)]->setText(doc_.flex[size_t(row)][size_t(doccol::Disc1 + i)]);
    strIsk_->adjustSize();
    strIsk_->move(flex_->mapTo(this, QPoint(px(1450 + 3500 + 900 + 1400 + 1650), 0)).x(), flex_->rowTop(row));
    flex_->closeEditor();
    flex_->setEnabled(false);
    strIsk_->show();
    strIsk_->raise();
    text3_[0]->setFocus(Qt::OtherFocusReason);
}

// Column 0 of the next row (the last row stays the last), the totals, the grid in use again.
void Satis::nextRow()
{
    doc_.GridCol = 0;
    doc_.GridRow = std::min(doc_.GridRow + 1, std::max(0, doc_.RowCount - 1));
    totals();
    push();
    flex_->closeEditor();
    stokDurum_->hide();
    flex_->setCurrent(doc_.GridRow, 0);
    flex_->setFocus(Qt::OtherFocusReason);
    label2_->setText(QString::number(doc_.GridRow + 1));
}

bool Satis::rateKey(int index, int key)
{
    if (key == vbkey::Return) {
        if (index == 2)
            applyRates(true);
        else
            text3_[size_t(index + 1)]->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (key == vbkey::Escape) {
        applyRates(false);
        return true;
    }
    return key == vbkey::Up || key == vbkey::Down || key == vbkey::Tab;
}

void Satis::applyRates(bool byEnter)
{
    pull();
    flex_->setEnabled(true);
    strIsk_->hide();
    const int row = doc_.GridRow;
    applyLineDiscounts(doc_, row, {text3_[0]->text(), text3_[1]->text(), text3_[2]->text()}, !byEnter);
    if (!byEnter)
        flex_->setCurrent(row, 0);
    alttemizle(doc_);
    totals();
    push();
    if (!byEnter) {
        flex_->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!g().projectsEnabled) {
        nextRow();
        return;
    }
    doc_.GridCol = doccol::Project;
    flex_->setCurrent(row, doccol::Project);
    QString text = doc_.flex[size_t(row)][doccol::Project].trimmed();
    if (text.isEmpty())
        text = doc_.PrjText.trimmed();
    flex_->openEditor(row, doccol::Project, text, Qt::AlignLeft, false);
}

bool Satis::footerKey(int index, int key)
{
    if (key == vbkey::Escape) {
        pull();
        footerLeft(doc_);
        totals();
        push();
        for (int i = 0; i < 3; ++i)
            alt_[size_t(i)]->setEnabled(false);
        toGrid(false);
        return true;
    }
    if (key != vbkey::Return)
        return false;
    pull();
    alt_[size_t(index)]->setEnabled(false);
    footerRateEntered(doc_, index);
    totals();
    if (index == 2) {
        totals();
        push();
        for (int i = 0; i < 3; ++i)
            alt_[size_t(i)]->setEnabled(false);
        toGrid(false);
    } else {
        push();
        alt_[size_t(index + 1)]->setFocus(Qt::OtherFocusReason);
    }
    return true;
}

// ---- events ----

bool Satis::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (auto *l = qobject_cast<QLabel *>(watched)) {
            if (l == image1_) {
                if (text1_[docbox::Customer]->isEnabled())
                    openAccountPicker(this, accountcaller::Satis, trUpper(text1_[docbox::Customer]->text().trimmed()));
            } else {
                pull();
                labelClicked(l);
            }
            return true;
        }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    const int key = vbKeyCode(k->key(), k->modifiers());
    if (watched == ftTipi_ || watched == kdvSor_)
        return comboKey(static_cast<QComboBox *>(watched), key);
    if (watched == text5_ || watched == text7_ || watched == text8_)
        return frameKey(static_cast<QLineEdit *>(watched), key);
    for (int i = 0; i < 3; ++i)
        if (watched == alt_[size_t(i)])
            return footerKey(i, key);
    if (watched == tevText_[0] && key == vbkey::Return) {
        tevText_[1]->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (watched == tevText_[1] && key == vbkey::Return) {
        pull();
        totals();
        push();
        if (flex_->isEnabled())
            flex_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void Satis::kapat()
{
    if (closed_)
        return;
    closed_ = true;
    for (DbSlot *s : {&g().pool.docProject, &g().pool.order, &g().pool.orderLine})
        s->reset();
    db_.reset();
    g().pickerMode = false;
    if (openedFrom_ == 0) {
        menuUnlock();
    } else if (QWidget *list = returnFocus().data()) {
        g().openedFrom = 0;
        list->setFocus(Qt::OtherFocusReason);
    } else {
        // Opened by a movement list through its viewer: back to that list.
        sourceview::returnToList(openedFrom_);
    }
    returnFocus() = nullptr;
    close();
}

void Satis::closeEvent(QCloseEvent *event)
{
    kapat();
    event->accept();
}

} // namespace melvork
