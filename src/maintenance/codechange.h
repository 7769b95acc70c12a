#pragma once
// Changing one account or stock code, and widening the digits of every code of a kind, in
// every file that holds such a code (the registry beside the table declarations) and on the
// cards: each run alone in the company and in one transaction. The windows `koddegis` and
// `kodgenis` ask, run and show.
#include <QString>

#include <functional>
#include <optional>

namespace melvork {
class Database;
} // namespace melvork

namespace melvork::maintenance {

enum class CodeKind { Account, Stock };

// Called with the progress line of each file before it is rewritten.
using CodeProgress = std::function<void(const QString &label)>;

// ---- Code change -------------------------------------------------------------------------

// The name of the card of `code` (trimmed), or nothing when no card has it.
std::optional<QString> codeCardName(Database &company, CodeKind kind, const QString &code);

QString oldCodeMissingText(CodeKind kind);
QString newCodeTakenText(CodeKind kind);
QString codeChangeConfirmText(CodeKind kind, const QString &oldCode, const QString &newCode);
QString codeChangeDoneText(CodeKind kind);
// The progress line while the card itself is rewritten.
QString codeCardLabel(CodeKind kind);

// Replaces the account code `oldCode` by `newCode` (both trimmed; the new one in Turkish
// capitals) in every file that holds account codes, then on the card. Both codes are checked
// again first (the old one on a card, the new one on none); a card gone at the end rolls the
// whole change back. Returns the empty text, or why nothing was changed.
QString carikoddegis(Database &company, const QString &oldCode, const QString &newCode,
                     const CodeProgress &progress = {});
// The same for a stock code.
QString stokkoddegis(Database &company, const QString &oldCode, const QString &newCode,
                     const CodeProgress &progress = {});

// ---- Widening ----------------------------------------------------------------------------

struct WidenCounts
{
    int changed = 0;
    int notChanged = 0;   // the widened code would pass 10 characters
    int codingErrors = 0; // one for each character other than a digit after the first digit
    int tooWide = 0;      // more digits than asked for
};

struct WidenResult
{
    QString error; // why nothing was changed; empty when the run committed
    WidenCounts counts;
};

QString widenConfirmText(CodeKind kind, const QString &width);
QString widenWidthRefusalText();
QString widenSummaryText(const WidenCounts &c);

// Widens the digits of every account card of `accountKind` ("1" .. "4") to `width` digits
// (1 .. 9) by zeros after the leading letters, on the cards and in every file that holds
// account codes, judging the cards as they stood when the run started. A widened code that
// another card holds already refuses the run, naming the first such code.
WidenResult carikodgenislet(Database &company, int width, const QString &accountKind,
                            const CodeProgress &progress = {});
// The same for every stock card.
WidenResult stokkodgenislet(Database &company, int width, const CodeProgress &progress = {});

} // namespace melvork::maintenance
