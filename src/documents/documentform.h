#pragma once
// The widgets of the trade document window `satis` and the document they show: the header
// boxes, the line grid `flex` with its floating editor `Text2`, the footer, the floating frames
// (the miscellaneous customer, the notes, the line discounts, the stock's prices) and the box
// arrays of the boxes. `pull` reads the boxes the user types into into the document, `push`
// shows the document in every control. The form decides nothing: the window (satis.h) gives
// the keys their meaning, the line walker (linewalker.h) walks the grid. The form is the
// working window's widget tree, named, dressed and closed by the working-window base.
#include "documents/document.h"
#include "ui/workingwindow.h"

#include <array>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;

namespace melvork {

class BoxArray;
class EditorGrid;

class DocumentForm : public WorkingWindow
{
    Q_OBJECT
public:
    explicit DocumentForm(QWidget *parent = nullptr);
    ~DocumentForm() override;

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
    QLabel *label1(int i) const { return label1_[size_t(i)]; } // 0 the number's caption, 29 "Açıklama"
    QLabel *label2() const { return label2_; }
    QLabel *label6() const { return label6_; }
    QFrame *fatbil() const { return fatbil_; }
    QLineEdit *text4(int i) const { return text4_[size_t(i)]; }
    QFrame *irsGir() const { return irsGir_; }
    QFrame *irsTGir() const { return irsTGir_; }
    QFrame *ftAck() const { return ftAck_; }
    QLineEdit *text5() const { return text5_; }
    QLineEdit *text7() const { return text7_; }
    // The description as typed in its frame, shown beside its caption Label1(29).
    QLineEdit *ackText() const { return ackText_; }
    QToolButton *image1() const { return image1_; }
    QLineEdit *text8() const { return text8_; }
    EditorGrid *flex() const { return flex_; }
    QLineEdit *text2() const;
    QFrame *strIsk() const { return strIsk_; }
    QLineEdit *text3(int i) const { return text3_[size_t(i)]; }
    QFrame *stokDurum() const { return stokDurum_; }
    QLineEdit *text6(int i) const { return text6_[size_t(i)]; }
    QLineEdit *alt(int i) const { return alt_[size_t(i)]; }
    QLineEdit *kdvBox(int i) const { return kdvBox_[size_t(i)]; }
    // The rate and VAT boxes of the i-th billed rate no longer listed (Document::UnlistedVat),
    // under the five; nothing for a row never made.
    std::pair<QLineEdit *, QLineEdit *> unlistedVat(size_t i) const
    {
        return i < unlistedVat_.size() ? unlistedVat_[i] : std::pair<QLineEdit *, QLineEdit *>{};
    }
    // The + (plus) or - button of VAT amount KdvBox(index), index 5 to 9.
    QToolButton *nudge(int index, bool plus) const { return (plus ? plus_ : minus_)[size_t(index - 5)]; }
    // The line discount rates Text3(0..2).
    BoxArray *rates() const { return rates_; }
    // The footer discount rates alt(0..2): whole numbers, as the line discount rates.
    BoxArray *footerRates() const { return footerRates_; }
    // The withholding ratio TevText(0..1): whole numbers.
    BoxArray *withholding() const { return withholding_; }

    // The boxes the user types into, into the document; the document into every control.
    void pull(Document &doc) const;
    void push(const Document &doc);

    // The captions and the taken-over boxes of the document kind.
    void showKind(DocumentKind kind);
    // basligikilitle: the header boxes of the view locked.
    void lockHeader();
    // The stock's last prices and quantity on hand (of `doc`) beside the name cell of `row`.
    void showStockPrices(int row, const Document &doc);
    // The line discount frame over the discount cells of `row`, its rates from the line, the
    // grid disabled under it.
    void showLineDiscounts(int row, const DocumentRow &line);
    // One of the note frames (IrsGir, IrsTGir, FtAck) over the grid, its box holding `text`.
    void showNoteFrame(QFrame *frame, QLineEdit *box, const QString &text);
    // The miscellaneous customer's frame under the customer box.
    void showCustomerFrame();
    // The document shown for a new document: the editor and the side frames closed, the grid
    // and the footer rates disabled, the number box enabled and focused.
    void showNewDocument(const Document &doc);

protected:
    // A click on the picture beside the customer box; the window opens the account picker.
    virtual void pickCustomer() {}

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
    QToolButton *image1_ = nullptr;
    QFrame *fatbil_ = nullptr;
    std::array<QLineEdit *, 9> text4_{};
    QFrame *irsGir_ = nullptr;
    QFrame *irsTGir_ = nullptr;
    QFrame *ftAck_ = nullptr;
    QLineEdit *text5_ = nullptr;
    QLineEdit *text7_ = nullptr;
    QLineEdit *ackText_ = nullptr;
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
    std::vector<std::pair<QLineEdit *, QLineEdit *>> unlistedVat_;
    QGridLayout *foot_ = nullptr;
    BoxArray *header_ = nullptr;
    BoxArray *project_ = nullptr;
    BoxArray *misc_ = nullptr;
    BoxArray *rates_ = nullptr;
    BoxArray *footerRates_ = nullptr;
    BoxArray *withholding_ = nullptr;

private:
    void build();
    void addUnlistedVatRow();
    void showUnlistedVat(const std::vector<VatRow> &rows);
    // X of the left edge of grid column `column` as the design places it, in the form.
    int designColumnX(int column) const;
};

} // namespace melvork
