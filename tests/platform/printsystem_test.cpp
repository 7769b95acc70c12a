// The print system behind the system printer, stood in: a printer that takes no job, a print
// service out of reach and no default printer each say why before anything is printed; a job
// the service refuses at the end is not claimed printed; every job bears the name of what it
// prints.
#include "common/qtprint.h"
#include "platform/printsystem.h"
#include "platform/qtprinter.h"

#include <gtest/gtest.h>

using namespace melvork;

namespace {

PrinterAnswer refusedWith(PrinterRefusal why, const QString &printer, const QString &detail)
{
    return {why, printer, detail, 0};
}

struct Refusal
{
    const char *name;
    PrinterAnswer answer;
    QStringList says; // what the message must hold
};

const Refusal kRefusals[] = {
    {"not accepting", refusedWith(PrinterRefusal::NotAccepting, QStringLiteral("PDF"), QStringLiteral("Kağıt bitti")),
     {QStringLiteral("\"PDF\" yazıcısı iş kabul etmiyor; belge yazdırılmadı."), QStringLiteral("Kağıt bitti")}},
    {"no service", refusedWith(PrinterRefusal::NoService, QString(), QStringLiteral("/run/cups/cups.sock")),
     {QStringLiteral("Yazdırma hizmetine ulaşılamıyor (/run/cups/cups.sock); belge yazdırılmadı.")}},
    {"no default", refusedWith(PrinterRefusal::NoDefaultPrinter, QString(), QString()),
     {QStringLiteral("sistemde varsayılan yazıcı tanımlı değil; belge yazdırılmadı.")}},
};

} // namespace

// Before the fix the refusal of the queue went unseen: the page printer said nothing, or
// "no default printer" for a service that could not be reached.
TEST(PrintSystem, APrintToAPrinterThatRefusesJobsSaysWhyAndPrintsNothing)
{
    for (const Refusal &c : kRefusals) {
        SCOPED_TRACE(c.name);
        ScriptedPrintSystem system;
        PrintSystemGuard guard(&system);
        system.answer(c.answer);
        QtPrintSurface surface(PrintTarget::systemPrinter());
        const PrintResult begun = surface.beginDocument();
        EXPECT_FALSE(begun);
        for (const QString &s : c.says)
            EXPECT_TRUE(begun.message.contains(s)) << begun.message.toStdString();
        EXPECT_FALSE(surface.documentOpen());
        surface.printAt(300, 250, QStringLiteral("hiçbir yere"));
        EXPECT_FALSE(surface.endDocument());
        EXPECT_TRUE(system.jobs().isEmpty());
    }
    // The printer takes the check but the queue refuses the job once it is handed over.
    ScriptedPrintSystem system(QStringLiteral("PDF"));
    PrintSystemGuard guard(&system);
    system.answerNextJob(refusedWith(PrinterRefusal::NotAccepting, QStringLiteral("PDF"), QString()));
    QtPrintSurface surface(PrintTarget::systemPrinter());
    ASSERT_TRUE(surface.beginDocument());
    surface.printAt(300, 250, QStringLiteral("BORDRO"));
    const PrintResult ended = surface.endDocument();
    EXPECT_FALSE(ended);
    EXPECT_TRUE(ended.message.contains(QStringLiteral("\"PDF\" yazıcısı iş kabul etmiyor"))) << ended.message.toStdString();
    EXPECT_TRUE(system.jobs().isEmpty());
}

// Every job reached the queue named "Melvork".
TEST(PrintSystem, AJobIsNamedAfterWhatItPrints)
{
    ScriptedPrintSystem system(QStringLiteral("Ofis"));
    PrintSystemGuard guard(&system);
    QtPrintSurface surface(PrintTarget::systemPrinter());
    {
        const PrintJobName report(QStringLiteral("Müşteri Hareket Raporu"));
        {
            const PrintJobName bordro(QStringLiteral("Çek Giriş Bordrosu 500000001"));
            ASSERT_TRUE(surface.beginDocument());
            surface.printAt(300, 250, QStringLiteral("ÇEK GİRİŞ BORDROSU"));
            ASSERT_TRUE(surface.endDocument());
        }
        ASSERT_TRUE(surface.beginDocument({PaperSize::A4, PageOrientation::Landscape}));
        ASSERT_TRUE(surface.endDocument());
    }
    ASSERT_TRUE(surface.beginDocument());
    ASSERT_TRUE(surface.endDocument());

    ASSERT_EQ(system.jobs().size(), 3);
    const auto &first = system.jobs().at(0);
    EXPECT_EQ(first.printer, QStringLiteral("Ofis"));
    EXPECT_EQ(first.name, QStringLiteral("Çek Giriş Bordrosu 500000001"));
    EXPECT_TRUE(first.bytes.startsWith("%PDF")) << "the pages are handed over as the file Qt wrote";
    EXPECT_TRUE(first.options.contains(PrintOption("media", "A4")));
    EXPECT_FALSE(first.options.contains(PrintOption("landscape", "")));
    EXPECT_EQ(system.jobs().at(1).name, QStringLiteral("Müşteri Hareket Raporu"));
    EXPECT_TRUE(system.jobs().at(1).options.contains(PrintOption("landscape", "")));
    EXPECT_EQ(system.jobs().at(2).name, QStringLiteral("Melvork")) << "a print without a name of its own";
}
