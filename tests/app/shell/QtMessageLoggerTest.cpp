/*
 * Checks that QtMessageLogger passes the bare message to Qt's logging, without the two names given
 * before it: info arrives as QtInfoMsg, error as QtWarningMsg.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QString>
#include <utility>
#include <vector>

#include "QtMessageLogger.h"

namespace quorelle {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Global because Qt takes a plain function as its handler, which cannot carry state of its own.
std::vector<std::pair<QtMsgType, QString>> captured;

void capture(QtMsgType type, const QMessageLogContext&, const QString& message) {
    captured.emplace_back(type, message);
}

TEST(QtMessageLoggerTest, WritesTheMessageAloneThroughQtLoggingAtItsLevel) {
    captured.clear();
    const QtMessageHandler previous = qInstallMessageHandler(capture);
    QtMessageLogger logger;

    logger.log(LogLevel::info, "Quorelle", "App", "Quorelle helper launched with pid 4242");
    logger.log(LogLevel::error, "Quorelle", "App",
               "Quorelle helper launch failed: Datei \"nicht\" gefunden – ü");

    // The handler applies to the whole process, so it is put back before the expectations.
    qInstallMessageHandler(previous);
    EXPECT_THAT(captured,
                ElementsAre(Pair(QtInfoMsg, "Quorelle helper launched with pid 4242"),
                            Pair(QtWarningMsg,
                                 "Quorelle helper launch failed: Datei \"nicht\" gefunden – ü")));
}

}  // namespace
}  // namespace quorelle
