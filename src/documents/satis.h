#pragma once
// The trade document window `satis`: one window for the seven document kinds (FormMode). It
// shows the document on screen (documents/document.h) and hands every computation to the
// plain functions beside it (documententry.h, totals.h); the save, load, delete, take-over and
// printing keys go through the document actions (documentactions.h).
//
// Entry (OpenedFrom 0): only the control being edited is enabled; the walk goes number,
// invoice type, date, customer, term, VAT mode, project, then the line grid `flex` with its
// floating editor `Text2`. View (OpenedFrom 1 or 2): the document read-only, Esc closes.
#include "documents/document.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace melvork {

class BoxArray;
class Database;
class EditorGrid;

class Satis : public QWidget
{
    Q_OBJECT
public:
    explicit Satis(QWidget *parent = nullptr);
    ~Satis() override;

    // The list a view hands the focus back to when it closes.
    static void setReturnFocus(QWidget *w);

    Document &document() { return doc_; }
    const Document &document() const { return doc_; }

    QLineEdit *text1(int i) const { return text1_[size_t(i)]; }
    QLineEdit *fadi() const { return fadi_; }
    QComboBox *ftTipi() const { return ftTipi_; }
    QComboBox *kdvSor() const { return kdvSor_; }
    QLineEdit *prjText() const { return prjText_; }
    QCheckBox *tevCheck() const { return tevCheck_; }
    QComboBox *tevTipi() const { return tevTipi_; }
    QLineEdit *tevText(int i) const { return tevText_[size_t(i)]; }
    QLineEdit *tevTut(int i) const { return tevTut_[size_t(i)]; }
    QLineEdit *irsaliye() const { return irsaliye_; }
    QLineEdit *irsaliyeTarih() const { return irsaliyeTarih_; }
    QLineEdit *sprBox() const { return sprBox_; }
    QLabel *irsLabel() const { return irsLabel_; }
    QLabel *irsTLabel() const { return irsTLabel_; }
    QLabel *sprLabel() const { return sprLabel_; }
    QLabel *label1(int i) const; // 0 the number's caption, 29 "Açıklama"
    QLabel *label2() const { return label2_; }
    QLabel *label6() const { return label6_; }
    QFrame *fatbil() const { return fatbil_; }
    QLineEdit *text4(int i) const { return text4_[size_t(i)]; }
    QFrame *irsGir() const { return irsGir_; }
    QFrame *irsTGir() const { return irsTGir_; }
    QFrame *ftAck() const { return ftAck_; }
    QLineEdit *text5() const { return text5_; }
    QLineEdit *text7() const { return text7_; }
    QLineEdit *text8() const { return text8_; }
    EditorGrid *flex() const { return flex_; }
    QLineEdit *text2() const;
    QFrame *strIsk() const { return strIsk_; }
    QLineEdit *text3(int i) const { return text3_[size_t(i)]; }
    QFrame *stokDurum() const { return stokDurum_; }
    QLineEdit *text6(int i) const { return text6_[size_t(i)]; }
    QLineEdit *alt(int i) const { return alt_[size_t(i)]; }
    QLineEdit *kdvBox(int i) const { return kdvBox_[size_t(i)]; }
    // The + (plus) or - button of VAT amount KdvBox(index), index 5 to 9.
    QToolButton *nudge(int index, bool plus) const { return (plus ? plus_ : minus_)[size_t(index - 5)]; }

    // kapat: closes the files, clears PickerMode, unlocks the menu (entry) or gives the focus
    // back to the list (view), and closes the window.
    void kapat();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void load();
    // The boxes the user types into, into the document; the document into every control.
    void pull();
    void push();
    bool entry() const;
    void moveFocus(QWidget *from, QWidget *to);
    void toGrid(bool resetCell);
    void startNewDocument();
    void belgeoku(const QString &number);
    void totals();
    void message(const QString &text, int style);
    int ask(const QString &text, int style);

    // header
    bool headerKey(int index, int key);
    void leaveTerm();
    bool comboKey(QComboBox *combo, int key);
    bool projectKey(int key);
    bool miscKey(int index, int key);
    void setTevCheck(bool on);
    void withholdingToggled(bool on);
    void labelClicked(QLabel *label);
    bool frameKey(QLineEdit *box, int key);

    // grid and editor
    bool gridKey(int key);
    // Runs a document action (a take-over, ...) on the open company, when there is one; an
    // engine error shows its message.
    void runAction(const std::function<void(Database &, Document &)> &action);
    // After a take-over: totals and grid again, the cursor on the last row it wrote, column 0.
    void showTakenOver();
    void hucreac();
    bool editorKey(int key, const QString &typed);
    void editorKeyUp(int key);
    void commonEnd(const QString &text);
    void afterAmount();
    void nextRow();
    bool rateKey(int index, int key);
    void applyRates(bool byEnter);
    bool footerKey(int index, int key);

    Document doc_;
    std::shared_ptr<Database> db_;
    quint8 openedFrom_ = 0;
    bool closed_ = false;
    QString stockCodeOfView_;

    std::array<QLineEdit *, docbox::Count> text1_{};
    std::array<QLabel *, 37> label1_{};
    QLineEdit *fadi_ = nullptr;
    QComboBox *ftTipi_ = nullptr;
    QComboBox *kdvSor_ = nullptr;
    QLineEdit *prjText_ = nullptr;
    QCheckBox *tevCheck_ = nullptr;
    QComboBox *tevTipi_ = nullptr;
    std::array<QLineEdit *, 2> tevText_{};
    std::array<QLineEdit *, 2> tevTut_{};
    QLineEdit *irsaliye_ = nullptr;
    QLineEdit *irsaliyeTarih_ = nullptr;
    QLineEdit *sprBox_ = nullptr;
    QLabel *irsLabel_ = nullptr;
    QLabel *irsTLabel_ = nullptr;
    QLabel *sprLabel_ = nullptr;
    QLabel *label2_ = nullptr;
    QLabel *label6_ = nullptr;
    QLabel *image1_ = nullptr;
    QFrame *fatbil_ = nullptr;
    std::array<QLineEdit *, 9> text4_{};
    QFrame *irsGir_ = nullptr;
    QFrame *irsTGir_ = nullptr;
    QFrame *ftAck_ = nullptr;
    QLineEdit *text5_ = nullptr;
    QLineEdit *text7_ = nullptr;
    QLineEdit *text8_ = nullptr;
    EditorGrid *flex_ = nullptr;
    QFrame *strIsk_ = nullptr;
    std::array<QLineEdit *, 3> text3_{};
    QFrame *stokDurum_ = nullptr;
    std::array<QLineEdit *, 3> text6_{};
    std::array<QLineEdit *, 6> alt_{};
    std::array<QLineEdit *, 10> kdvBox_{};
    std::array<QToolButton *, 5> plus_{};
    std::array<QToolButton *, 5> minus_{};
    BoxArray *header_ = nullptr;
    BoxArray *project_ = nullptr;
    BoxArray *misc_ = nullptr;
    BoxArray *rates_ = nullptr;
};

} // namespace melvork
