/*
 * Builds the key-help sheet from two constant tables and handles its keys. The constructor lays
 * out coloured labels through the local helper Sheet: grid columns 0 and 1 hold the left list,
 * column 2 is a gap, columns 3 and 4 hold the right list. Sheet is gone when the constructor ends,
 * but the labels and the grid belong to the window and stay. After that only key presses matter.
 */
#include "shell/yardim.h"

#include "shell/flow.h"
#include "ui/look.h"
#include "ui/vbcolor.h"
#include "ui/windows.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

namespace melvork {

namespace {

// Selects the colours, alignment and minimum width that Sheet::add gives a label.
enum class Kind { Heading, Key, Description };

// Both pointers refer to zero-terminated literals, which last as long as the program; fromUtf16
// relies on that zero, as no length is stored.
struct Row
{
    const char16_t *key;
    const char16_t *description;
};

// Left column: the keys of the working windows.
const Row kProgramKeys[] = {
    {u" F3", u" Kayıt"},
    {u" F4", u" Fatura İskonto Oranları"},
    {u" F5", u" Ekran ve Yazıcı Çıktısı"},
    // F6 pressed three times also opens the lock date of a cash box or bank card.
    {u" F6", u" Toplu İptal, Kilit Tarihi Açma (3 Kez)"},
    {u" F9", u" Kayıtlı Bilgi Penceresi"},
    {u" +", u" Portföydeki Çekleri Seç"},
    {u"Esc", u" Geri Dön, Çıkış"},
    {u"Delete", u" Toplu İptal veya Satır İptal"},
    {u"Insert", u" Yeni Kayıt Penceresi, Satır Açma"},
    {u"Enter", u" Seçim veya Onay"},
    {u"Space", u" Kayıt Arama"},
    {u"Yuk.Ok", u" Yukarı, Arama Değiştiricisi"},
    {u"Aş.Ok", u" Aşağı, Arama  Değiştiricisi"},
};

// Right column: the shortcut keys of the main menu.
const Row kMenuKeys[] = {
    {u" F1", u" Yardım"},
    {u" F2", u" Firma Seçim Penceresi"},
    {u"Ctrl+F2", u" Firma Bilgileri"},
    {u"Ctrl+Y", u" Firma Yedekleme"},
    {u" F3", u" Müşteri Bilgileri"},
    {u"Ctrl+F3", u" Müşteri Hareketleri"},
    {u" F4", u" Stok Bilgileri"},
    {u"Ctrl+F4", u" Stok Hareketleri"},
    {u" F5", u" Satış Faturası"},
    {u" F6", u" Alış Faturası"},
    {u"Ctrl+F5", u" Satış İrsaliyesi"},
    {u"Ctrl+F6", u" Alış İrsaliyesi"},
    {u" F7", u" Kasa İşlemleri"},
    {u"Ctrl+F7", u" Kasa İzleme"},
    {u"Ctrl+K", u" Kasa Tanımlama ve Kilitleme"},
    {u" F8", u" Müşteri Çeki Giriş İşlemleri"},
    {u"Ctrl+C", u" Müşteriye Çek Çıkışı"},
    {u"Ctrl+T", u" Takasa Çek Çıkışı"},
    {u"Ctrl+S", u" Pogram Sonu"},
};

class Sheet
{
public:
    // A layout constructed with the window installs itself as the window's layout and is owned by
    // it, so Sheet needs no destructor. The two description columns share spare width equally; the
    // key columns and the gap do not stretch.
    explicit Sheet(QWidget *window) : window_(window), grid_(new QGridLayout(window))
    {
        grid_->setSpacing(1);
        grid_->setColumnMinimumWidth(2, 12);
        grid_->setColumnStretch(1, 1);
        grid_->setColumnStretch(4, 1);
    }

    void add(Kind kind, const QString &text, int row, int column, int columnSpan = 1)
    {
        auto *l = new QLabel(text, window_);
        // The number follows the order of the add calls: the left heading is Label2_0, its 13 rows
        // take 1 to 26, the right heading is 27. A row inserted in a table shifts the names after
        // it.
        l->setObjectName(QStringLiteral("Label2_%1").arg(next_++));
        l->setFont(windowFont(8.25, true));
        // Without this the label would not paint the palette's Window colour behind its text.
        l->setAutoFillBackground(true);
        l->setFocusPolicy(Qt::NoFocus);
        QPalette p = l->palette();
        switch (kind) {
        case Kind::Heading:
            p.setColor(QPalette::Window, vbColor(0xC0));
            p.setColor(QPalette::WindowText, vbColor(0xFFFFFF));
            l->setAlignment(Qt::AlignCenter);
            break;
        case Kind::Key:
            p.setColor(QPalette::Window, vbColor(0x8080FF));
            p.setColor(QPalette::WindowText, vbColor(0x0));
            l->setAlignment(Qt::AlignCenter);
            // Measured after the font is set, because the size hint depends on it. A hint of 50
            // gives the floor of 64, a hint of 70 gives 76.
            l->setMinimumWidth(qMax(64, l->sizeHint().width() + 6));
            break;
        case Kind::Description:
            p.setColor(QPalette::Window, vbColor(0xC0C0FF));
            p.setColor(QPalette::WindowText, vbColor(0x0));
            l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            l->setMinimumWidth(qMax(200, l->sizeHint().width() + 6));
            break;
        }
        l->setPalette(p);
        grid_->addWidget(l, row, column, 1, columnSpan);
    }

    // Puts the key in `column` and its description in the column to the right. With firstRow 1 and
    // column 3, the third menu entry lands in row 3, columns 3 and 4.
    void addRows(const Row *rows, int count, int firstRow, int column)
    {
        for (int i = 0; i < count; ++i) {
            add(Kind::Key, QString::fromUtf16(rows[i].key), firstRow + i, column);
            add(Kind::Description, QString::fromUtf16(rows[i].description), firstRow + i, column + 1);
        }
    }

    QGridLayout *grid() const { return grid_; }

private:
    QWidget *window_;
    QGridLayout *grid_;
    int next_ = 0;
};

} // namespace

Yardim::Yardim(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("yardim"));
    setWindowTitle(QStringLiteral("Program Yardım Tuşları"));
    // The labels take no focus: the window itself receives the keys.
    setFocusPolicy(Qt::StrongFocus);

    Sheet sheet(this);
    // With 13 and 19 entries the left list ends in row 13 and the right one in row 19, so the
    // third heading stands in row 18 and its single entry in row 19. The left table must stay at
    // least two rows shorter than the right one, or its last rows would share cells with that
    // heading and entry.
    const int programRows = int(std::size(kProgramKeys));
    const int menuRows = int(std::size(kMenuKeys));
    sheet.add(Kind::Heading, QStringLiteral("PROGRAMDA KULLANILAN TUŞLAR"), 0, 0, 2);
    sheet.addRows(kProgramKeys, programRows, 1, 0);
    sheet.add(Kind::Heading, QStringLiteral("MENÜ HIZLI KULLANIM TUŞLARI"), 0, 3, 2);
    sheet.addRows(kMenuKeys, menuRows, 1, 3);
    // After a gap, level with the foot of the right column: the main-window gesture.
    sheet.add(Kind::Heading, QStringLiteral("ANA MENÜDE İKEN"), menuRows - 1, 0, 2);
    sheet.add(Kind::Key, QStringLiteral("Mouse Sağ Tuş"), menuRows, 0);
    sheet.add(Kind::Description, QStringLiteral(" Hızlı Giriş"), menuRows, 1);
    // Row 14 is the first one below the left list.
    sheet.grid()->setRowMinimumHeight(programRows + 1, 12);

    setFocus();
}

void Yardim::keyPressEvent(QKeyEvent *event)
{
    // Every key (re)loads the background picture; a missing one is ignored.
    loadBackgroundPicture(this, QStringLiteral("yardim"));
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Accepted here without calling the base class, so an unused key is not passed on to a parent
    // widget.
    event->accept();
}

void showHelp(QWidget *)
{
    // The opener is left as it is: neither disabled nor given the focus back later.
    showWindow<Yardim>();
}

} // namespace melvork
