/*
 * Finds the default printer and hands files to it through CUPS, reporting each outcome as a
 * PrinterAnswer that printerRefusalMessage turns into a Turkish text for the user. Each CUPS call
 * opens its own connection and closes it on return; a failed step fills in the refusal and returns
 * early. printSystem() picks the CUPS implementation unless a PrintSystemGuard has put another in
 * its place. ScriptedPrintSystem gives prepared answers and records the jobs it takes.
 */
#include "platform/printsystem.h"

#include <QFile>

#include <cups/cups.h>

#include <memory>

namespace melvork {

namespace {

// Null stands for the CUPS system. The pointer is not owned, so an installed system must outlive
// its guard.
PrintSystem *g_system = nullptr;

// How long the print service may take to answer a connection.
constexpr int kConnectTimeoutMs = 10000;

struct HttpCloser
{
    void operator()(http_t *http) const { httpClose(http); }
};
using Connection = std::unique_ptr<http_t, HttpCloser>;

struct DestFreer
{
    // cupsGetNamedDest allocates a single destination, freed as an array of one.
    void operator()(cups_dest_t *dest) const { cupsFreeDests(1, dest); }
};
using Destination = std::unique_ptr<cups_dest_t, DestFreer>;

// The server of the user's settings (a local socket or a host): its name for a message.
QString serverName()
{
    return QString::fromLocal8Bit(cupsServer());
}

// A connection to the print service, or the answer that it cannot be reached.
Connection connectToService(PrinterAnswer &refusal)
{
    Connection http(httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1,
                                 kConnectTimeoutMs, nullptr));
    // A null connection tells the caller to return the answer as filled in here; on success the
    // answer is left untouched.
    if (!http) {
        refusal.refusal = PrinterRefusal::NoService;
        refusal.detail = serverName();
    }
    return http;
}

// The print service's last error in its own words.
QString lastErrorText()
{
    return QString::fromUtf8(cupsLastErrorString()).trimmed();
}

QString destOption(const cups_dest_t &dest, const char *name)
{
    // An option that is not set reads as an empty string, so callers need no null check.
    return QString::fromUtf8(cupsGetOption(name, dest.num_options, dest.options)).trimmed();
}

// The printer's state message (why it was set not to accept jobs, as its administrator gave it).
QString stateMessage(http_t *http, const cups_dest_t &dest)
{
    char uri[HTTP_MAX_URI];
    // The printer's own address is preferred; only without it is one built from the queue name on
    // the local host.
    if (const char *supported = cupsGetOption("printer-uri-supported", dest.num_options, dest.options))
        qstrncpy(uri, supported, sizeof uri);
    else
        httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                         "/printers/%s", dest.name);
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state-message");
    // cupsDoRequest frees the request itself, so only the response is deleted below. Without a
    // response the text stays empty, and the caller falls back on the state reasons.
    ipp_t *response = cupsDoRequest(http, request, "/");
    QString text;
    if (ipp_attribute_t *a = response ? ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT) : nullptr)
        text = QString::fromUtf8(ippGetString(a, 0, nullptr)).trimmed();
    ippDelete(response);
    return text;
}

// Why the service refused what it was asked, from its status.
PrinterRefusal refusalOf(ipp_status_t status)
{
    // A status with no case of its own becomes Refused; the service's words in the answer's detail
    // then tell the reason.
    switch (status) {
    case IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS:
        return PrinterRefusal::NotAccepting;
    case IPP_STATUS_ERROR_SERVICE_UNAVAILABLE:
        return PrinterRefusal::NoService;
    default:
        return PrinterRefusal::Refused;
    }
}

QString quoted(const QString &printer)
{
    return QStringLiteral("\"%1\"").arg(printer);
}

} // namespace

PrintSystem::~PrintSystem() = default;

PrintSystem &printSystem()
{
    static CupsPrintSystem cups;
    return g_system ? *g_system : cups;
}

PrintSystemGuard::PrintSystemGuard(PrintSystem *system) : previous_(g_system)
{
    // Passing nullptr brings the CUPS system back for the guard's lifetime. Nested guards must end
    // in reverse order, as each restores what it found.
    g_system = system;
}

PrintSystemGuard::~PrintSystemGuard()
{
    g_system = previous_;
}

QString printerRefusalMessage(const PrinterAnswer &a)
{
    QString text;
    switch (a.refusal) {
    case PrinterRefusal::None:
        return {};
    case PrinterRefusal::NoService:
        // The service's address, or its own words where it answered that it cannot serve.
        text = QStringLiteral("Yazdırma hizmetine ulaşılamıyor");
        if (!a.detail.isEmpty())
            text += QStringLiteral(" (%1)").arg(a.detail);
        text += QStringLiteral("; belge yazdırılmadı.");
        // queueFile knows its printer before it connects, defaultPrinter does not; the line
        // appears only where there is a name.
        if (!a.printer.isEmpty())
            text += QStringLiteral("\nYazıcı: ") + quoted(a.printer);
        // Returns here because the detail already stands in the brackets above; falling through
        // would print it a second time.
        return text + QStringLiteral("\nYazdırma hizmeti çalışınca yeniden yazdırın.");
    case PrinterRefusal::NoDefaultPrinter:
        text = QStringLiteral("Yazıcı bulunamadı: sistemde varsayılan yazıcı tanımlı değil; belge yazdırılmadı.");
        break;
    case PrinterRefusal::NotAccepting:
        text = quoted(a.printer) + QStringLiteral(" yazıcısı iş kabul etmiyor; belge yazdırılmadı.\n"
                                                  "Yazıcı işleri yeniden kabul edince yeniden yazdırın.");
        break;
    case PrinterRefusal::Refused:
        text = quoted(a.printer) + QStringLiteral(" yazıcısı belgeyi kabul etmedi; belge yazdırılmadı.");
        break;
    }
    if (!a.detail.isEmpty())
        text += QStringLiteral("\n\nYazdırma sisteminin yanıtı: ") + a.detail;
    return text;
}

PrinterAnswer CupsPrintSystem::defaultPrinter()
{
    PrinterAnswer a;
    const Connection http = connectToService(a);
    if (!http)
        return a;
    // A null name asks for the user's default destination.
    const Destination dest(cupsGetNamedDest(http.get(), nullptr, nullptr));
    if (!dest) {
        const ipp_status_t status = cupsLastError();
        // No destination can also mean that the service failed to answer, so that status is told
        // apart from a system without a default printer.
        a.refusal = status == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE ? PrinterRefusal::NoService
                                                                    : PrinterRefusal::NoDefaultPrinter;
        a.detail = lastErrorText();
        return a;
    }
    a.printer = QString::fromUtf8(dest->name);
    // Only an explicit "false" refuses; a printer that does not report the option is taken to
    // accept jobs.
    if (destOption(*dest, "printer-is-accepting-jobs") == QLatin1String("false")) {
        a.refusal = PrinterRefusal::NotAccepting;
        a.detail = stateMessage(http.get(), *dest);
        const QString reasons = destOption(*dest, "printer-state-reasons");
        // The state message is preferred, being meant for people. The reasons are keywords, and
        // "none" says nothing worth showing.
        if (a.detail.isEmpty() && reasons != QLatin1String("none"))
            a.detail = reasons;
    }
    return a;
}

PrinterAnswer CupsPrintSystem::queueFile(const QString &printer, const QString &path, const QString &name,
                                         const QList<PrintOption> &options)
{
    PrinterAnswer a;
    // Set before connecting, so that a refusal for want of a service still names the printer.
    a.printer = printer;
    const Connection http = connectToService(a);
    if (!http)
        return a;
    int count = 0;
    cups_option_t *list = nullptr;
    for (const PrintOption &o : options)
        count = cupsAddOption(o.first.constData(), o.second.constData(), count, &list);
    // The path goes in the file system's encoding, while the printer and job names go in UTF-8.
    a.job = cupsPrintFile2(http.get(), printer.toUtf8().constData(), QFile::encodeName(path).constData(),
                           name.toUtf8().constData(), count, list);
    cupsFreeOptions(count, list);
    // cupsPrintFile2 returns 0 when the job was not taken; the reason is then the last error CUPS
    // holds for this thread.
    if (a.job <= 0) {
        a.job = 0;
        a.refusal = refusalOf(cupsLastError());
        a.detail = lastErrorText();
    }
    return a;
}

ScriptedPrintSystem::ScriptedPrintSystem(const QString &printer)
{
    answer_.printer = printer;
}

PrinterAnswer ScriptedPrintSystem::defaultPrinter()
{
    return answer_;
}

PrinterAnswer ScriptedPrintSystem::queueFile(const QString &printer, const QString &path, const QString &name,
                                             const QList<PrintOption> &options)
{
    PrinterAnswer a = answer_;
    // The one-time answer is used up even when it refuses; the job after it gets the standing
    // answer again.
    if (nextJob_) {
        a = *nextJob_;
        nextJob_.reset();
    }
    a.printer = printer;
    // A refused job is not recorded, so jobs() holds only those that were taken.
    if (!a.ok()) {
        a.job = 0;
        return a;
    }
    QFile file(path);
    // The bytes are read now, so the record survives the file's removal; a file that cannot be
    // opened is recorded with no bytes. The job number is the count so far, 1 for the first, and
    // replaces any number in the prepared answer.
    jobs_.append(Job{printer, name, options, file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray()});
    a.job = int(jobs_.size());
    return a;
}

} // namespace melvork
