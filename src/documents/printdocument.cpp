#include "documents/printdocument.h"

#include "core/state.h"
#include "core/titledmessage.h"
#include "data/dberror.h"
#include "documents/orderpage.h"
#include "documents/pageinvoice.h"
#include "documents/posting.h"
#include "documents/printrules.h"
#include "documents/textinvoice.h"
#include "platform/messages.h"
#include "platform/printsurface.h"

namespace melvork {

namespace {

const QString kToPrinter = QStringLiteral("Y a z ı c ı y a   G ö n d e r i l e c e k.\n\n"
                                          "O n a y l ı y o r   m u s u n u z?.");

bool printsByLayout(DocumentKind kind)
{
    return kind == DocumentKind::SalesInvoice || kind == DocumentKind::SalesWaybill;
}

// The page printer prints as many copies as the parameters ask for; the text page and the
// order page print one whatever they say.
bool printsNoCopy(const Document &doc)
{
    return printsByLayout(doc.kind) && !doc.TextPrinting && doc.PrintCopies <= 0;
}

PrintResult print(Database &company, Document &doc, const PrintTargets &targets)
{
    const PrintJobName job(printJobName(doc));
    PrintSurface &surface = targets.surface ? *targets.surface : printSurface();
    if (doc.kind == DocumentKind::Order)
        return siparisyaz(doc, surface);
    if (doc.TextPrinting)
        return dosfatura(company, doc, targets.paramFolder.isEmpty() ? g().paramFolder : targets.paramFolder,
                         targets.now);
    return faturayaz(company, doc, surface, targets.now);
}

// Tests the layout of the document; shows the refusal. True when the print may go on.
bool layoutUsable(Database &company, Document &doc, PrintAsker asker)
{
    const LayoutCheck check = checkLayout(company, layoutCodeFor(doc.kind, doc.TextPrinting));
    doc.LayoutInvalid = check == LayoutCheck::Invalid;
    if (check == LayoutCheck::Valid)
        return true;
    say(layoutRefusal(check, asker), mb::OkCancel | mb::Critical);
    return false;
}

bool confirmed(DocumentKind kind, PrintAsker asker)
{
    return say(printQuestion(kind, asker), printQuestionStyle(kind, asker)) == mbr::Yes;
}

PrintOutcome run(Database &company, Document &doc, PrintAsker asker, const PrintTargets &targets)
{
    const bool layout = printsByLayout(doc.kind);
    if (!layout && doc.kind != DocumentKind::Order)
        return PrintOutcome::NotAsked;
    // Nothing would be printed: nothing to ask, and a Yes would print nothing without a word.
    if (printsNoCopy(doc)) {
        say(noCopiesNotice(asker), mb::OkOnly | mb::Information);
        return PrintOutcome::NoCopies;
    }
    // F5 prints only what the books hold: a document the save's checks refuse for its paper,
    // or a stored one shown otherwise than it stores, gets its word, no paper.
    if (asker == PrintAsker::PrintKey)
        if (const QString refusal = paperRefusal(company, doc); !refusal.isEmpty()) {
            refuse(refusal);
            return PrintOutcome::Refused;
        }
    if (layout && asker == PrintAsker::PrintKey && !layoutUsable(company, doc, asker))
        return PrintOutcome::Refused;
    if (!confirmed(doc.kind, asker))
        return PrintOutcome::Declined;
    if (layout && asker == PrintAsker::AfterSave && !layoutUsable(company, doc, asker))
        return PrintOutcome::Refused;
    const PrintResult printed = print(company, doc, targets);
    if (!printed) {
        refuse(printed.message);
        return PrintOutcome::Failed;
    }
    return PrintOutcome::Printed;
}

} // namespace

QString printJobName(const Document &doc)
{
    const QString number = doc.Text1[docbox::Number].trimmed();
    switch (doc.kind) {
    case DocumentKind::SalesWaybill:
        return QStringLiteral("İrsaliye ") + number;
    case DocumentKind::Order:
        return QStringLiteral("Sipariş ") + number;
    default:
        return QStringLiteral("Fatura ") + number;
    }
}

QString printQuestion(DocumentKind kind, PrintAsker asker)
{
    const bool save = asker == PrintAsker::AfterSave;
    if (kind == DocumentKind::Order)
        return save ? QStringLiteral("S i p a r i ş   K a y d ı   Y a p ı l d ı.\n\n") + kToPrinter
                    : QStringLiteral("S i p a r i ş   ") + kToPrinter;
    if (printsByLayout(kind))
        return save ? QStringLiteral("K a y ı t   Y a p ı l d ı.\n\n") + kToPrinter : kToPrinter;
    return {};
}

QString noCopiesNotice(PrintAsker asker)
{
    const QString notice = QStringLiteral("Y a z ı c ı y a   G ö n d e r i l e c e k   K o p y a   Y o k.\n\n"
                                          "Firma Parametrelerinde Faturanın Yazıcıya Gönderiliş Sayısı 0.");
    return asker == PrintAsker::AfterSave ? QStringLiteral("K a y ı t   Y a p ı l d ı.\n\n") + notice : notice;
}

int printQuestionStyle(DocumentKind kind, PrintAsker asker)
{
    // Yes/No with No the default; F5 on an invoice or waybill has Yes the default.
    if (asker == PrintAsker::PrintKey && printsByLayout(kind))
        return mb::YesNo | mb::Critical;
    return mb::YesNo | mb::Critical | mb::DefaultButton2;
}

PrintOutcome printDocument(Database &company, Document &doc, PrintAsker asker, const PrintTargets &targets)
{
    PrintOutcome outcome = PrintOutcome::Failed;
    try {
        outcome = run(company, doc, asker, targets);
    } catch (const DbError &e) {
        refuse(e.message());
    }
    if (asker == PrintAsker::PrintKey) {
        doc.GridRow = 0;
        doc.GridCol = 0;
    }
    return outcome;
}

} // namespace melvork
