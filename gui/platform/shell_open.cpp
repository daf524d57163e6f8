#include "gui/platform/shell_open.h"

#include <QDesktopServices>
#include <QString>

namespace orvalo {
namespace {

// An empty function here means the desktop opener is used.
UrlOpener& Opener() {
    static UrlOpener opener;
    return opener;
}

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// `keep` lists characters left unencoded.
QByteArray Encoded(const QString& text, const QByteArray& keep = {}) {
    return QUrl::toPercentEncoding(text, keep);
}

}  // namespace

void SetUrlOpener(UrlOpener opener) { Opener() = std::move(opener); }

bool OpenUrl(const QUrl& url) {
    if (!url.isValid()) return false;
    // Any non-empty opener replaces the desktop, and its answer is returned.
    if (Opener()) return Opener()(url);
    return QDesktopServices::openUrl(url);
}

bool OpenWebLink(std::string_view address) {
    const QString text = FromUtf8(address).trimmed();
    if (text.isEmpty()) return false;
    const bool hasScheme = text.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                           text.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    return OpenUrl(QUrl(hasScheme ? text : QStringLiteral("http://") + text, QUrl::TolerantMode));
}

QUrl MailToUrl(std::string_view address, std::string_view subject, std::string_view body) {
    QByteArray url = "mailto:" + Encoded(FromUtf8(address).trimmed(), "@+");
    QByteArray query;
    QString subjectText = FromUtf8(subject);
    // Cuts to 255 UTF-16 units, or to 254 when unit 254 starts a surrogate pair, so no half pair
    // is left.
    if (subjectText.size() > 255) subjectText.truncate(subjectText.at(254).isHighSurrogate() ? 254 : 255);
    if (!subjectText.isEmpty()) query += "subject=" + Encoded(subjectText);
    if (!body.empty()) {
        // Line breaks travel as CR LF, as mail bodies expect.
        QString bodyText = FromUtf8(body);
        // First turns CR LF into LF, then every LF into CR LF, so "a\r\nb\nc" becomes
        // "a\r\nb\r\nc" without doubled CRs.
        bodyText.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\n', QLatin1String("\r\n"));
        query += QByteArray(query.isEmpty() ? "" : "&") + "body=" + Encoded(bodyText);
    }
    if (!query.isEmpty()) url += "?" + query;
    // Strict mode, because the bytes are already fully encoded.
    return QUrl::fromEncoded(url, QUrl::StrictMode);
}

bool SendMailTo(std::string_view address, std::string_view subject, std::string_view text,
                std::string_view attachment, bool showDialog) {
    (void)attachment;
    (void)showDialog;
    // A blank address returns false without opening anything.
    if (FromUtf8(address).trimmed().isEmpty()) return false;
    return OpenUrl(MailToUrl(address, subject, text));
}

}  // namespace orvalo
