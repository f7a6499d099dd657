/*
 * Runs the setxkbmap program against the given display, passing the layouts and variants as
 * separate arguments, and reports success only if the process ran and finished normally with exit
 * code 0.
 */
#include "SessionLayouts.h"

#include <QProcess>
#include <QProcessEnvironment>

namespace quorelle::test {

bool setLayouts(const QString& display, const QString& layouts, const QString& variants) {
    QProcess setxkbmap;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    setxkbmap.setProcessEnvironment(environment);
    setxkbmap.start(QStringLiteral("setxkbmap"), {"-layout", layouts, "-variant", variants});
    return setxkbmap.waitForFinished() && setxkbmap.exitStatus() == QProcess::NormalExit &&
           setxkbmap.exitCode() == 0;
}

}  // namespace quorelle::test
