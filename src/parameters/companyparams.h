#pragma once
// The company's parameter record: the one row of table `fatpar`. Switches hold "E"/"H" (`Kdv`
// "D"/"H") and are compared exactly; any other value counts as neither code.
//
// Every window that uses the row writes a default row of its own when the table has none; the
// defaults differ by writer, so each names itself when it asks for the row.
//
// The parameters window and the postings of trade documents write the same row: the window its
// switches and boxes, a posting the last document numbers. The window's save compares only its
// own fields with what it loaded, so another workstation's change of the switches or boxes
// refuses it, while a document posted meanwhile neither refuses it nor is undone by it.
#include "core/loadedrows.h"
#include "data/codes.h"

#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace melvork {

class Database;
class Recordset;

// Who writes a default row into an empty table (each writes its own set of fields).
enum class ParameterWriter {
    CompanyOpening,   // the company list when a company is opened
    ParametersWindow, // `fatpar`
    DocumentWindow,   // `satis`
    MovementLists,    // `hargir`, `shargir`
    CashAndBordros,   // `kasagir`, `cekgir`, `cekcik`
};

// Adds the writer's default row when the table holds no row; true when it added one. Fields
// the writer does not write stay without a value. Throws DbError.
bool ensureParameterRow(Database &company, ParameterWriter writer);

// The values of the row as the readers use them: texts as stored ("" for no value), Byte
// fields as numbers (0 for no value).
struct CompanyParameters
{
    QString AIsk, SIsk, Kdv, KdvSor, risk, stok, yazne, irsbir;
    int AIskAd = 0, SIskAd = 0;
    std::array<int, 5> kdv{}; // kdv1 .. kdv5
    int FatSat = 0, FatBas = 0;
    QString ProjeVar, CokluTevVar, TevPay, TevPayda;
    QString FatNo, IrsNo, SipNo;
    QString NKasa, KKasa, HEkrTip, HOkuTip, HSeriNo;
    QString TahSGon, TahSTip, TahSYuk, TahSGen;
    QString TedSGon, TedSTip, TedSYuk, TedSGen;

    static bool yes(const QString &sw) { return sw == kYes; }
    static bool no(const QString &sw) { return sw == kNo; }

    // ProjectsEnabled from `ProjeVar`: "E" true, "H" false, anything else leaves it as it is.
    void applyProjects(bool &projectsEnabled) const;
};

// Reads the first row; nothing when the table is empty. Throws DbError.
std::optional<CompanyParameters> readCompanyParameters(Database &company);
// ensureParameterRow for the writer, then the first row. Throws DbError.
CompanyParameters loadCompanyParameters(Database &company, ParameterWriter writer);

// ---- VAT rates ------------------------------------------------------------------------------

// Whether a line at `rate` % falls into one of the VAT buckets of the five rates `kdv1` to
// `kdv5`: a rate equal to one of them; and 0, whose lines carry no VAT whatever the rates.
bool vatRateHasBucket(const std::array<int, 5> &rates, int rate);

// ---- Document numbers ----------------------------------------------------------------------

// The number proposed for a new document is nextDocumentNumber (data/codes.h) of the field.
// The parameter field that numbers new documents of a kind (`FatNo`, `IrsNo`, `SipNo`), or an
// empty text for the kinds whose numbers are typed.
QString numberField(DocumentKind kind);
// Stores the trimmed number of a new document of its kind; the kinds with typed numbers
// change nothing. Returns whether it stored. Throws DbError.
bool storeDocumentNumber(Database &company, DocumentKind kind, const QString &number);

// ---- Counts kept in the row ------------------------------------------------------------------

// A count the row keeps for a number box of the parameters window (`FatSat`, `FatBas`,
// `TahSGon`, `TedSGon` ...), read within the range that box accepts (parameterBoxes' least and
// most): a value an earlier version stored outside it reads as the nearest value in the range
// (receipt copies 300 as 9, invoice copies 300 as 99, -1 as 0), never cut to the byte a reader keeps it in. A fraction is
// dropped; no number reads as the least.
int parameterCount(const char *field, double stored);

// ---- Receipt printing ----------------------------------------------------------------------

// How a cash receipt is printed, from its four parameter texts.
struct ReceiptSetup
{
    enum class Paper { Unchanged, Letter, Legal, A4 };
    int copies = 0;          // the copies text read as a number, within the copies box's range
    Paper paper = Paper::Unchanged;
    int systemPaperSize = 0; // 1 Letter, 5 Legal, 9 A4; 0 unchanged
    // Legal only: the page size from the height and width texts (inches), in twips, rounded to
    // whole twips; a text that does not read as a number, or as more than 0, keeps Legal's 14
    // or 8.5 inches, and one outside the sizes the window takes (1 to 99 inches) reads as the
    // nearest of them.
    double heightTwips = 0;
    double widthTwips = 0;
};
ReceiptSetup receiptSetup(const QString &copies, const QString &paper, const QString &height,
                          const QString &width);
ReceiptSetup collectionReceipt(const CompanyParameters &p); // `TahS...`
ReceiptSetup paymentReceipt(const CompanyParameters &p);    // `TedS...`

// ---- The parameters window's working copy ---------------------------------------------------

// The ten switches of the window, in box order (`Isk(0..9)`).
struct ParameterSwitch
{
    const char *field;
    const char *label; // the caption beside the box
    bool vatMode;      // `Kdv`: "Dahil"/"Hariç" instead of "Evet"/"Hayır"
};
inline constexpr int kParameterSwitches = 10;
const std::array<ParameterSwitch, kParameterSwitches> &parameterSwitches();

// What a parameter box takes from typing.
enum class ParameterTyping
{
    Any,    // every character
    Digits, // only "0123456789" (the cash box codes, the screen and paper types)
    Whole,  // a whole number (the rates and counts): a fraction typed is refused, not skipped
};

// The 24 text boxes, in box order (`Text1(0..23)`).
struct ParameterBox
{
    const char *field;
    const char *label;
    int maxLength;
    ParameterTyping typing;
    bool byteField;        // stored as a number of 0 to 255
    bool required;         // may not be saved empty
    const char *wholeName; // a whole number's name in its refusal, letter-spaced
    // A number box: the least and the most its readers work with (the line grid needs a row)
    // and its digits show (a box of two digits 99 at most, though a Byte field could hold 255);
    // an optional one may also stay empty. -1 for the boxes
    // that hold texts, checked by the save's own rules where a reader needs them.
    int least;
    int most;
};
inline constexpr int kParameterBoxes = 24;
const std::array<ParameterBox, kParameterBoxes> &parameterBoxes();

// The items of a switch's combo box, "Hayır" ("Hariç") first: the text it opens with.
QString switchYesText(bool vatMode); // "Evet" / "Dahil"
QString switchNoText(bool vatMode);  // "Hayır" / "Hariç"
// The text a stored code shows: the yes or no text, else the opening text.
QString switchText(const QString &stored, bool vatMode);
// The code a combo text stores; nothing for a text that is neither item.
std::optional<QString> switchCode(const QString &text, bool vatMode);

struct ParameterForm
{
    std::array<QString, kParameterSwitches> switches;
    std::array<QString, kParameterBoxes> boxes;
};

// What the window shows before the row is read.
ParameterForm openingParameterForm();

// The name of a text box in a refusal: its caption ("Faturadaki Satır Sayısı"), the two halves
// of the withholding ratio by their part ("Tevkifat Oranı Paydası").
QString parameterBoxName(int box);

// The row as the window loaded it: the form, and the digest of the fields the window writes
// (the switches and boxes, never `FatNo`, `IrsNo`, `SipNo`), read before the form.
struct LoadedParameterForm
{
    ParameterForm form;
    LoadedRows loaded;
};
// The first row in the window's form; the opening form when the table has no row.
// Throws DbError.
LoadedParameterForm readParameterForm(Database &company);

struct ParameterSaveResult
{
    bool saved = false;
    QString message; // the refusal, for a box of style 16
    int box = -1;    // the text box at fault, when one can be named
};
// Checks the form and writes it into the first row in one edit (`FatNo`, `IrsNo`, `SipNo`
// untouched); a refusal writes nothing. Besides the required boxes it refuses, naming the box,
// a value a window that reads it cannot work with: a number outside its box's range (no line
// rows for a document), a withholding ratio whose numerator passes its denominator (more VAT
// withheld than there is; over a denominator of 0, no ratio), and a Legal receipt's paper
// height or width that is no size of 1 to 99 inches. A table without a row gets the window's default row
// first. The window's fields must still be stored as `loaded` (readParameterForm; nothing
// loaded compares nothing): changed elsewhere since, the save is refused with
// parametersChangedMessage.
ParameterSaveResult saveParameterForm(Database &company, const ParameterForm &form, const LoadedRows &loaded);

// The refusal of an incomplete form.
QString incompleteParametersMessage();
// The refusals of a value the windows that read it cannot work with, naming its box: a number
// outside its box's range ("Faturadaki Satır Sayısı 1 ile 99 Arasında Bir Sayı
// Olmalıdır."), a withholding ratio above one, a receipt paper size that is no size.
QString parameterRangeMessage(int box);
QString withholdingRatioMessage();
QString receiptPaperSizeMessage(int box);
// The one rule of a withholding ratio, which the parameters window, a document's own ratio
// boxes and every save of a document ask: each part a whole number of 0 or more (an empty part
// reads 0), the numerator no larger than the denominator (a ratio above one would withhold more
// VAT than there is; over a denominator of 0 there is no ratio). Nothing when the ratio keeps
// it; else the fault and the part at fault (0 the numerator, 1 the denominator; a ratio above
// one is the numerator's).
enum class WithholdingRatioFault { NotWhole, Negative, AboveOne };
struct WithholdingRatioRefusal
{
    WithholdingRatioFault fault;
    int part;
};
std::optional<WithholdingRatioRefusal> withholdingRatioFault(const QString &numerator, const QString &denominator);
// The refusal of a save over parameters another workstation changed since the window loaded them.
QString parametersChangedMessage();

} // namespace melvork
