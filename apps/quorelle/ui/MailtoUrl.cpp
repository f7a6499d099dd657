#include "MailtoUrl.h"

#include <QUrlQuery>

namespace quorelle {

namespace {

QString qString(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

// Each value is percent-encoded in full before it joins the query, so that none of its
// characters ("&", "=", "#", "+") can end a field early, start another or turn into a space.
QUrl mailtoUrl(const std::string& recipient, const std::string& subject, const std::string& body) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(qString(recipient));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("subject"),
                       QString::fromUtf8(QUrl::toPercentEncoding(qString(subject))));
    query.addQueryItem(QStringLiteral("body"),
                       QString::fromUtf8(QUrl::toPercentEncoding(qString(body))));
    url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return url;
}

bool openEmail(Workspace& workspace, const std::string& recipient, const std::string& subject,
               const std::string& body) {
    const QUrl url = mailtoUrl(recipient, subject, body);
    return url.isValid() && workspace.openURL(url.toString(QUrl::FullyEncoded).toStdString());
}

}  // namespace quorelle
