/*
 * Sends errors out as Qt warnings and every other level as info, with noquote keeping Qt from
 * adding quotation marks and escapes.
 */
#include "QtMessageLogger.h"

#include <QDebug>
#include <QString>

namespace quorelle {

void QtMessageLogger::log(LogLevel level, std::string_view, std::string_view,
                          std::string_view message) {
    const QString text = QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size()));
    if (level == LogLevel::error) {
        qWarning().noquote() << text;
    } else {
        qInfo().noquote() << text;
    }
}

}  // namespace quorelle
