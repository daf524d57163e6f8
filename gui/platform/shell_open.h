#pragma once
// Handing addresses to the desktop: web links to the browser, mail addresses
// to the mail program through a mailto: URL. Tests install their own opener
// so that nothing is launched.

#include <QUrl>

#include <functional>
#include <string_view>

namespace orvalo {

using UrlOpener = std::function<bool(const QUrl&)>;

// Replaces the desktop's opener; an empty function restores it.
void SetUrlOpener(UrlOpener opener);
bool OpenUrl(const QUrl& url);

// A web address as written in a text ("www.example.de", "http://...",
// "https://..."); an address without a scheme is opened as http.
bool OpenWebLink(std::string_view address);

// "mailto:" + address, with subject (at most 255 characters) and body as
// query fields when they are not empty; everything percent-encoded (UTF-8).
QUrl MailToUrl(std::string_view address, std::string_view subject, std::string_view body);

// Opens the mail program's composer addressed to the address. A mailto: URL
// cannot carry an attachment or send without showing the composer, so the
// attachment and showDialog are accepted for the callers' sake and the
// composer is always shown. False when the desktop could not open it.
bool SendMailTo(std::string_view address, std::string_view subject, std::string_view text,
                std::string_view attachment, bool showDialog);

}  // namespace orvalo
