#pragma once

#include <QObject>

class QSocketNotifier;

namespace quorelle {

// Turns SIGTERM, SIGINT and SIGHUP (logging out, Ctrl-C, a closed terminal) into an orderly
// quit of the event loop, so that the application's objects are destroyed as on "Quit
// Quorelle": an open calibration screen then takes its suppression marker away instead of
// leaving the helper silenced. One per process; the handlers stay installed for its life.
class TerminationSignals : public QObject {
    Q_OBJECT

  public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

  private:
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace quorelle
