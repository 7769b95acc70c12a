#include "documents/documentform.h"

#include "core/genel.h"
#include "documents/documententry.h"
#include "ui/boxarray.h"
#include "ui/editorgrid.h"
#include "ui/listgrid.h"
#include "ui/look.h"
#include "ui/screenfit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace melvork {

namespace {

constexpr int kGridColumnTwips[doccol::Count] = {1450, 3500, 900, 1400, 1650, 300, 300, 300, 1650, 2000};

// A box that only shows what the program puts into it: readable while disabled, and as wide as
// `widest` from the start.
QLineEdit *display(QLineEdit *e, const QString &widest = QString())
{
    keepReadable(e);
    if (!widest.isEmpty())
        showsText(e, widest);
    return e;
}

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
    QFont bold = t->font();
    bold.setBold(true);
    t->setFont(bold);
    v->addWidget(t);
    f->hide();
    return f;
}

} // namespace

DocumentForm::DocumentForm(QWidget *parent) : WorkingWindow(parent)
{
    build();
}

DocumentForm::~DocumentForm() = default;

QLineEdit *DocumentForm::text2() const
{
    return flex_->editor();
}

void DocumentForm::build()
{
    // The caption is the document kind's, given by the window.
    setUp(QStringLiteral("satis"), QString(), QStringLiteral("fatura"), windowFont(8.25, true));
    // 11 px beside the window's edges, kept when its widgets move into a scrolling page (whose
    // layout's own margins are narrower): the header's columns, as wide as a name of 40 of the
    // widest letters, the card's largest totals and its risk take, stand whole within them on
    // the screen the windows are drawn for.
    auto *outer = new QVBoxLayout(this);
    {
        const QMargins m = outer->contentsMargins();
        outer->setContentsMargins(11, m.top(), 11, m.bottom());
    }

    // Text1(0..18): number, date, customer, term, seven totals, the card's values.
    const int lengths[docbox::Count] = {9, 10, 10, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < docbox::Count; ++i) {
        text1_[size_t(i)] = box(this, QStringLiteral("Text1_%1").arg(i), lengths[i], i == 0);
        // The design's "Tahoma Tur" at 10 points, in the windows' one family.
        text1_[size_t(i)]->setFont(windowFont(10));
        // The amounts and the card's totals and rates stand right.
        if ((i >= docbox::LinesTotal && i <= docbox::GrandTotal) || (i >= docbox::CardDebit && i <= docbox::CardDiscount3))
            text1_[size_t(i)]->setAlignment(Qt::AlignRight);
    }
    text1_[docbox::Term]->setAlignment(Qt::AlignRight);
    // The totals and the card's values, each as wide as the widest it shows: the document's
    // totals the largest amount, the card's totals and balance as much as a card holds.
    for (int i = docbox::LinesTotal; i <= docbox::CardBalance; ++i)
        display(text1_[size_t(i)], i >= docbox::CardDebit ? kWidestTotal : kWidestAmount);
    for (int i = docbox::CardDiscount1; i <= docbox::CardDiscount3; ++i)
        display(text1_[size_t(i)], QStringLiteral("100"));
    display(text1_[docbox::CardTerm], QStringLiteral("999 Gün"));
    display(text1_[docbox::CardRisk], QStringLiteral("Risk: 999,999,999,999.99 TL"));
    for (int i = 0; i < int(label1_.size()); ++i)
        label1_[size_t(i)] = nullptr;

    // Header rows. A caption stands 3 px after its own caption or box and its text 6 px after a
    // box it does not name (afterBox; a caption beginning with a space keeps that room itself).
    auto *head = new QGridLayout;
    head->setHorizontalSpacing(3);
    const auto afterBox = [](QLabel *l) {
        l->setContentsMargins(3, 0, 0, 0);
        return l;
    };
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
    // The customer's name right after the picker, so that the header keeps room for the
    // card's totals beside it.
    image1_ = pickerImage(this, QStringLiteral("Image1"), [this] { pickCustomer(); });
    fadi_ = display(box(this, QStringLiteral("fadi"), 40));
    auto *named = new QHBoxLayout;
    named->setSpacing(3);
    named->addWidget(image1_);
    named->addWidget(fadi_, 1);
    head->addLayout(named, 2, 2, 1, 4);
    head->addWidget(caption(this, QStringLiteral("Vade ")), 3, 0);
    head->addWidget(text1_[docbox::Term], 3, 1);
    kdvSor_ = new QComboBox(this);
    kdvSor_->setObjectName(QStringLiteral("KdvSor"));
    kdvSor_->addItems({QStringLiteral("Hariç"), QStringLiteral("Dahil")});
    kdvSor_->setEnabled(false);
    head->addWidget(caption(this, QStringLiteral(" Kdv Hariç / Dahil ")), 3, 2);
    head->addWidget(kdvSor_, 3, 3);
    head->addWidget(afterBox(caption(this, QStringLiteral("Proje Kodu "))), 3, 4);
    prjText_ = box(this, QStringLiteral("PrjText"), 15);
    head->addWidget(prjText_, 3, 5);

    // The card's values.
    const char *cardCaptions[] = {"TOPLAM BORÇ", "TOPLAM ALACAK", "BAKİYE"};
    for (int i = 0; i < 3; ++i) {
        head->addWidget(afterBox(caption(this, QString::fromUtf8(cardCaptions[i]))), i, 6);
        head->addWidget(text1_[size_t(docbox::CardDebit + i)], i, 7);
    }
    head->addWidget(afterBox(caption(this, QStringLiteral("Kart İskonto "))), 0, 8);
    auto *disc = new QHBoxLayout;
    disc->setSpacing(3);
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
    // Their texts of up to ten numbers scroll in the room the header gives them, shown from
    // their first entry when loaded or taken over.
    for (QLineEdit *e : {irsaliye_, irsaliyeTarih_, sprBox_}) {
        display(e);
        sizedByOwner(e);
        showFromStart(e);
    }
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
    second->setSpacing(6);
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
    }
    label6_ = caption(this, QStringLiteral("/"), QStringLiteral("Label6"));
    label6_->installEventFilter(this);
    tev->addWidget(tevText_[0]);
    tev->addWidget(label6_);
    tev->addWidget(tevText_[1]);
    // The description, typed in its frame, shows beside its caption, a click on which opens
    // the frame.
    label1_[29] = caption(this, QStringLiteral("Açıklama"), QStringLiteral("Label1_29"));
    label1_[29]->installEventFilter(this);
    ackText_ = display(box(this, QStringLiteral("AckText")));
    sizedByOwner(ackText_);
    tev->addSpacing(20);
    tev->addWidget(label1_[29]);
    tev->addWidget(ackText_, 1);
    outer->addLayout(tev);

    // The grid with its column titles, each over its columns.
    flex_ = new EditorGrid(doccol::Count, this);
    flex_->setObjectName(QStringLiteral("flex"));
    flex_->setEnabled(false);
    // The lines stay readable while the grid waits for the header or shows a loaded document.
    keepReadable(flex_);
    for (int c = 0; c < doccol::Count; ++c)
        flex_->setColumnWidth(c, px(kGridColumnTwips[c]));
    // Each column as wide as its field before a line comes: the stock code and name, the
    // quantity, the amounts, the discount rates, the project code.
    const int fields[doccol::Count] = {15, 50, -10, -17, -17, -2, -2, -2, -17, 15};
    for (int c = 0; c < doccol::Count; ++c)
        setColumnField(flex_, c, std::abs(fields[c]), fields[c] < 0);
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
    // The stock name takes the room the header leaves the grid beyond its columns.
    setFillColumn(flex_, doccol::Name);
    auto *row = new QHBoxLayout;
    row->addWidget(caption(this, QStringLiteral("Sıra No ")));
    label2_ = caption(this, QStringLiteral("1"), QStringLiteral("Label2"));
    row->addWidget(label2_);
    row->addStretch(1);
    outer->addLayout(row);

    // Footer: discounts, VAT rates and amounts with their buttons, totals.
    auto *foot = new QGridLayout;
    foot_ = foot;
    outer->addLayout(foot);
    foot->addWidget(caption(this, QStringLiteral("%")), 0, 1);
    foot->addWidget(caption(this, QStringLiteral("İskonto TL ")), 0, 2);
    for (int i = 0; i < 3; ++i) {
        foot->addWidget(caption(this, QStringLiteral("Fatura Altı %1.İskonto").arg(i + 1)), i + 1, 0);
        for (int j : {i, i + 3}) {
            alt_[size_t(j)] = box(this, QStringLiteral("alt_%1").arg(j));
            alt_[size_t(j)]->setAlignment(Qt::AlignRight);
        }
        display(alt_[size_t(i + 3)], kWidestAmount);
        foot->addWidget(alt_[size_t(i)], i + 1, 1);
        foot->addWidget(alt_[size_t(i + 3)], i + 1, 2);
    }
    foot->addWidget(caption(this, QStringLiteral("Kdv Oran ve Tutarları")), 0, 3, 1, 4);
    const char *plusNames[] = {"birart", "ikiart", "ucart", "dortart", "besart"};
    const char *minusNames[] = {"bireksil", "ikieksil", "uceksil", "dorteksil", "beseksil"};
    for (int k = 0; k < 5; ++k) {
        kdvBox_[size_t(k)] = display(box(this, QStringLiteral("KdvBox_%1").arg(k)), QStringLiteral("100"));
        kdvBox_[size_t(k + 5)] = display(box(this, QStringLiteral("KdvBox_%1").arg(k + 5)), kWidestAmount);
        // Rates and amounts are figures: right-aligned, as the discount boxes beside them.
        kdvBox_[size_t(k)]->setAlignment(Qt::AlignRight);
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
            // Their room is kept while they are hidden, so that the footer stays in place
            // when a VAT amount gets them.
            QSizePolicy keep = b->sizePolicy();
            keep.setRetainSizeWhenHidden(true);
            b->setSizePolicy(keep);
            b->hide();
        }
        foot->addWidget(kdvBox_[size_t(k)], k + 1, 3);
        foot->addWidget(kdvBox_[size_t(k + 5)], k + 1, 4);
        foot->addWidget(plus_[size_t(k)], k + 1, 5);
        foot->addWidget(minus_[size_t(k)], k + 1, 6);
    }
    // The rows of billed rates the five no longer list: room for two from the start, as many as
    // a change of the rates in place (8 and 18 to 10 and 20) leaves an older invoice.
    addUnlistedVatRow();
    addUnlistedVatRow();
    const char *totalCaptions[] = {"Toplam ", "Satır İskonto Toplam  ", "Ara Toplam ", "Alt İskonto Toplam ", "Ara Toplam "};
    for (int i = 0; i < 5; ++i) {
        foot->addWidget(caption(this, QString::fromUtf8(totalCaptions[i])), i, 7);
        foot->addWidget(text1_[size_t(docbox::LinesTotal + i)], i, 8);
        // The document's totals stand as one block beside the VAT amounts, not under the
        // grid's columns.
        markTotalsBlock(text1_[size_t(docbox::LinesTotal + i)]);
    }
    for (int i = 0; i < 2; ++i) {
        tevTut_[size_t(i)] = display(box(this, QStringLiteral("TevTut_%1").arg(i)), kWidestAmount);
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

    // The box arrays; the window gives them their keys.
    header_ = new BoxArray(this);
    header_->add(text1_[docbox::Number], BoxKind::Text);
    header_->add(text1_[docbox::Date], BoxKind::Date);
    header_->add(text1_[docbox::Customer], BoxKind::Code);
    header_->add(text1_[docbox::Term], BoxKind::Whole);
    header_->setWholeName(docbox::Term, QStringLiteral("V a d e"));
    project_ = new BoxArray(this);
    project_->add(prjText_, BoxKind::Code);
    misc_ = new BoxArray(this, true);
    for (QLineEdit *e : text4_)
        misc_->add(e, BoxKind::Text);
    // The discount rates and the withholding ratio are whole numbers, as the document keeps
    // them: a fraction typed is refused, never read as another rate.
    rates_ = new BoxArray(this);
    for (QLineEdit *e : text3_)
        rates_->setWholeName(rates_->add(e, BoxKind::Whole), lineDiscountRateName());
    // The footer rates' boxes keep their colours with the focus, and Up and Down do nothing in them.
    footerRates_ = new BoxArray(this);
    for (int i = 0; i < 3; ++i)
        footerRates_->setWholeName(footerRates_->add(alt_[size_t(i)], BoxKind::Whole), footerRateName());
    footerRates_->setFocusColours(false);
    footerRates_->setArrowKeys(false);
    // The ratio's boxes, as the footer rates' (the window gives Enter its meaning).
    withholding_ = new BoxArray(this);
    for (int part = 0; part < 2; ++part)
        withholding_->setWholeName(withholding_->add(tevText_[size_t(part)], BoxKind::Whole), withholdingRatioBoxName(part));
    withholding_->setFocusColours(false);
    withholding_->setArrowKeys(false);
    for (QComboBox *c : {ftTipi_, kdvSor_})
        c->installEventFilter(this);
}

// ---- the document and the controls ----

void DocumentForm::pull(Document &doc) const
{
    for (int i = 0; i <= docbox::Term; ++i)
        doc.Text1[size_t(i)] = text1_[size_t(i)]->text();
    doc.PrjText = prjText_->text();
    doc.FtTipi = ftTipi_->currentText();
    doc.KdvSor = kdvSor_->currentText();
    for (int i = 0; i < 9; ++i)
        doc.Text4[size_t(i)] = text4_[size_t(i)]->text();
    doc.Text7 = text7_->text();
    for (int i = 0; i < 3; ++i)
        doc.alt[size_t(i)] = alt_[size_t(i)]->text();
    for (int i = 0; i < 2; ++i)
        doc.TevText[size_t(i)] = tevText_[size_t(i)]->text();
}

void DocumentForm::push(const Document &doc)
{
    // Whole, also past what the box takes from typing (a number proposed after the highest one
    // of the digits the box takes).
    auto set = [](QLineEdit *e, const QString &t) {
        if (e->text() != t)
            showStoredText(e, t);
    };
    for (int i = 0; i < docbox::Count; ++i)
        set(text1_[size_t(i)], doc.Text1[size_t(i)]);
    set(fadi_, doc.fadi);
    ftTipi_->setCurrentIndex(doc.FtTipi == QStringLiteral("Kapalı") ? 1 : 0);
    kdvSor_->setCurrentIndex(doc.KdvSor == QLatin1String("Dahil") ? 1 : 0);
    set(prjText_, doc.PrjText);
    {
        const QSignalBlocker block(tevCheck_);
        tevCheck_->setChecked(doc.TevCheck);
    }
    tevTipi_->setCurrentIndex(doc.TevTipi == QLatin1String("Tek") ? 1 : 0);
    for (int i = 0; i < 2; ++i) {
        set(tevText_[size_t(i)], doc.TevText[size_t(i)]);
        set(tevTut_[size_t(i)], doc.TevTut[size_t(i)]);
    }
    set(irsaliye_, doc.Irsaliye);
    set(irsaliyeTarih_, doc.IrsaliyeTarih);
    set(sprBox_, doc.SprBox);
    set(text7_, doc.Text7);
    set(ackText_, doc.Text7);
    for (int i = 0; i < 9; ++i)
        set(text4_[size_t(i)], doc.Text4[size_t(i)]);
    for (int i = 0; i < 6; ++i)
        set(alt_[size_t(i)], doc.alt[size_t(i)]);
    for (int i = 0; i < 10; ++i)
        set(kdvBox_[size_t(i)], doc.KdvBox[size_t(i)]);
    for (int k = 0; k < 5; ++k) {
        plus_[size_t(k)]->setVisible(doc.VatNudgeShown[size_t(k)]);
        minus_[size_t(k)]->setVisible(doc.VatNudgeShown[size_t(k)]);
    }
    showUnlistedVat(doc.UnlistedVat);
    if (flex_->rowCount() != int(doc.flex.size()))
        flex_->setRowCountEmpty(int(doc.flex.size()));
    for (int r = 0; r < int(doc.flex.size()); ++r)
        for (int c = 0; c < doccol::Count; ++c)
            flex_->setCellText(r, c, doc.flex[size_t(r)][size_t(c)]);
}

void DocumentForm::addUnlistedVatRow()
{
    // Under the five; hidden until a document needs it, its room kept, so that the window and
    // its footer keep their size and place when it shows.
    const int i = int(unlistedVat_.size());
    QLineEdit *rate = display(box(this, QStringLiteral("KdvEkOran_%1").arg(i)), QStringLiteral("100"));
    QLineEdit *vat = display(box(this, QStringLiteral("KdvEkTutar_%1").arg(i)), kWidestAmount);
    for (QLineEdit *e : {rate, vat}) {
        e->setAlignment(Qt::AlignRight);
        QSizePolicy keep = e->sizePolicy();
        keep.setRetainSizeWhenHidden(true);
        e->setSizePolicy(keep);
        e->hide();
    }
    foot_->addWidget(rate, 6 + i, 3);
    foot_->addWidget(vat, 6 + i, 4);
    unlistedVat_.push_back({rate, vat});
}

void DocumentForm::showUnlistedVat(const std::vector<VatRow> &rows)
{
    // A row of boxes for each billed rate no longer listed: the window has room for two from
    // the start; a document with more makes the rows it needs (the window grows by them).
    while (unlistedVat_.size() < rows.size())
        addUnlistedVatRow();
    for (size_t i = 0; i < unlistedVat_.size(); ++i) {
        const auto &[rate, vat] = unlistedVat_[i];
        const bool shown = i < rows.size();
        rate->setText(shown ? QString::number(rows[i].rate) : QString());
        vat->setText(shown ? sayibicim(rows[i].amount) : QString());
        rate->setVisible(shown);
        vat->setVisible(shown);
    }
}

// ---- what the form shows for the window ----

void DocumentForm::showKind(DocumentKind kind)
{
    // The number box of a kind the program numbers takes digits only, as it is typed.
    header_->setKind(docbox::Number, documentKindInfo(kind).numberParameter.isEmpty() ? BoxKind::Text : BoxKind::Digits);
    ftTipi_->setProperty("locked", true);
    switch (kind) {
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
}

void DocumentForm::lockHeader()
{
    for (QWidget *w : std::initializer_list<QWidget *>{text1_[0], text1_[1], text1_[2], text1_[3], irsaliye_, kdvSor_})
        w->setEnabled(false);
}

int DocumentForm::designColumnX(int column) const
{
    int twips = 0;
    for (int c = 0; c < column; ++c)
        twips += kGridColumnTwips[c];
    return flex_->mapTo(windows::contentOf(this), QPoint(px(twips), 0)).x();
}

void DocumentForm::showStockPrices(int row, const Document &doc)
{
    text6_[0]->setText(sayibicim(doc.LastPurchasePrice));
    text6_[1]->setText(sayibicim(doc.LastSalePrice));
    text6_[2]->setText(sayibicim(doc.StockOnHand));
    stokDurum_->adjustSize();
    stokDurum_->move(designColumnX(doccol::Quantity), flex_->rowTop(row) + 30);
    stokDurum_->show();
    stokDurum_->raise();
}

void DocumentForm::showLineDiscounts(int row, const DocumentRow &line)
{
    for (int i = 0; i < 3; ++i)
        text3_[size_t(i)]->setText(line[size_t(doccol::Disc1 + i)]);
    strIsk_->adjustSize();
    strIsk_->move(designColumnX(doccol::Disc1), flex_->rowTop(row));
    flex_->closeEditor();
    flex_->setEnabled(false);
    strIsk_->show();
    strIsk_->raise();
    text3_[0]->setFocus(Qt::OtherFocusReason);
}

void DocumentForm::showNoteFrame(QFrame *frame, QLineEdit *box, const QString &text)
{
    box->setText(text);
    frame->adjustSize();
    QWidget *content = windows::contentOf(this);
    frame->move((content->width() - frame->width()) / 2, flex_->mapTo(content, QPoint(0, 0)).y() + 20);
    frame->show();
    frame->raise();
    flex_->setEnabled(false);
    box->setFocus(Qt::OtherFocusReason);
}

void DocumentForm::showCustomerFrame()
{
    fatbil_->move(text1_[docbox::Customer]->mapTo(windows::contentOf(this), QPoint(0, text1_[docbox::Customer]->height())));
    fatbil_->adjustSize();
    fatbil_->show();
    fatbil_->raise();
    text4_[0]->setFocus(Qt::OtherFocusReason);
}

void DocumentForm::showNewDocument(const Document &doc)
{
    push(doc);
    flex_->closeEditor();
    stokDurum_->hide();
    strIsk_->hide();
    flex_->setCurrent(0, 0);
    label2_->setText(QStringLiteral("1")); // "Sıra No": the new document's first line
    flex_->setEnabled(false);
    for (QLineEdit *e : alt_)
        e->setEnabled(false);
    text1_[docbox::Number]->setEnabled(true);
    text1_[docbox::Number]->setFocus(Qt::OtherFocusReason);
}

} // namespace melvork
